#pragma once

#include "registrations/FichaCadastro.h"

// The data module of the works amendments: the amendments of a works contract in JUVYK_ADITOBRA,
// with their number, date, terms, values, ART and reason. The contract (CODCONTOBRA) is looked up
// when its edit is left; an unknown one stays typed while the contract finder opens. Required
// fields are warned of, failures shown as errors.
class AditObra : public FichaCadastro
{
public:
    // The screen's controls the module drives.
    struct Tela
    {
        QObject* btnIncluir = nullptr;
        QObject* btnAlterar = nullptr;
        QObject* btnExcluir = nullptr;
        QObject* btnConfirmar = nullptr;
        QObject* btnFechar = nullptr;
        QObject* btnCancelar = nullptr;
        QObject* edcontrato = nullptr;
        QObject* edNumAdit = nullptr;
        QObject* btnLocAditContrato = nullptr;
    };

    // The connection must outlive the module.
    explicit AditObra(SqlConnection& conexao);

    Tela m_tela;

    // "SELECT * FROM JUVYK_ADITOBRA ORDER BY CODIGO DESC", updated by its key.
    ClientDataSet& cdsAditObra() { return cds(); }

protected:
    QVector<Obrigatorio> obrigatorios() const override;
    QObject* editCodigo() const override { return m_tela.edcontrato; }
    QObject* botaoLocalizar() const override { return m_tela.btnLocAditContrato; }
};
