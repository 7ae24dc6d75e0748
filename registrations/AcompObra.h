#pragma once

#include "registrations/FichaCadastro.h"

// The data module of the works follow-up: the dated events of a works contract in JUVYK_ACOMPOBRA,
// with the persons responsible, the work's situation (SITOBRA '1' to '7') and a justification. The
// contract (CODCONTOBRA) is looked up when its edit is left; an unknown one is cleared and the
// contract finder opens. Its `Editar` is alterar: with nothing to alter the screen stays in browse
// mode.
class AcompObra : public FichaCadastro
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
        QObject* btnLocContrato = nullptr;
        QObject* edtContrato = nullptr;
        QObject* edtResponsavel = nullptr;
        QObject* edDtEvento = nullptr;
    };

    // The connection must outlive the module.
    explicit AcompObra(SqlConnection& conexao);

    Tela m_tela;

    // "SELECT * FROM JUVYK_ACOMPOBRA ORDER BY CODIGO DESC", updated by its key.
    ClientDataSet& cdsAcompObra() { return cds(); }

protected:
    QVector<Obrigatorio> obrigatorios() const override;
    QObject* editCodigo() const override { return m_tela.edtContrato; }
    QObject* botaoLocalizar() const override { return m_tela.btnLocContrato; }
    // A new event starts at "1 - Contratada Aguardando".
    void preencheNovo() override;
};
