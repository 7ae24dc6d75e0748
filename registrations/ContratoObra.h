#pragma once

#include "registrations/FichaCadastro.h"

// The data module of the works contracts: the contracts of JUVYK_CONTOBRA, each signed for a work of
// JUVYK_OBRA (CODOBRA, looked up when its edit is left, picked in the works finder otherwise). The
// follow-up events and amendments refer to a contract by its CODIGO.
class ContratoObra : public FichaCadastro
{
public:
    // The screen's controls the module drives.
    struct Tela
    {
        QObject* btnIncluir = nullptr;
        QObject* btnAlterar = nullptr;
        QObject* btnExcluir = nullptr;
        QObject* btnOk = nullptr;
        QObject* btnCancel = nullptr;
        QObject* btnFechar = nullptr;
        QObject* edtObra = nullptr;
        QObject* edtMes = nullptr;
        QObject* edtAno = nullptr;
        QObject* locContrato = nullptr;
    };

    // The connection must outlive the module.
    explicit ContratoObra(SqlConnection& conexao);

    Tela m_tela;

    // "SELECT * FROM JUVYK_CONTOBRA ORDER BY CODIGO DESC", updated by its key.
    ClientDataSet& cdsContObra() { return cds(); }
    // The nineteen fields of a contract, as this screen and the contract finder read them.
    static void declaraCampos(ClientDataSet& cds);

protected:
    QVector<Obrigatorio> obrigatorios() const override;
    QObject* editCodigo() const override { return m_tela.edtObra; }
    QObject* botaoLocalizar() const override { return m_tela.locContrato; }
};
