#pragma once

#include "registrations/FichaCadastro.h"

// The data module of the public works registration: the works of JUVYK_OBRA, each of an entity of
// TABEMPRESA (EMPRESA, looked up when its edit is left, picked in the entity finder otherwise).
// The works contracts refer to a work by its CODIGO.
class CadObra : public FichaCadastro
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
        QObject* dbEdit4 = nullptr;
        QObject* dbEdit2 = nullptr;
        QObject* dbEdit3 = nullptr;
        QObject* dbEdit5 = nullptr;
        QObject* dbEdit15 = nullptr;
        QObject* dbEdit16 = nullptr;
        QObject* locempresa = nullptr;
    };

    // The connection must outlive the module.
    explicit CadObra(SqlConnection& conexao);

    Tela m_tela;

    // "SELECT * FROM JUVYK_OBRA ORDER BY CODIGO DESC", updated by its key.
    ClientDataSet& cdsObra() { return cds(); }
    // The seventeen fields of a work, as this screen and the works finder read them.
    static void declaraCampos(ClientDataSet& cds);

protected:
    QVector<Obrigatorio> obrigatorios() const override;
    QObject* editCodigo() const override { return m_tela.dbEdit4; }
    QObject* botaoLocalizar() const override { return m_tela.locempresa; }
};
