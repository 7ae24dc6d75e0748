/*
 * Builds the works form on the shared record frame: one list of bound edits feeds the rows, the
 * tab order and the key navigation. The entity's code is the exception with a life of its own,
 * since leaving it starts a lookup in the module and its button opens the entity finder. The
 * module also receives the controls it has to reach directly.
 */
#include "registrations/ui/TelaCadObra.h"

#include "controls/ui/DbEdit.h"
#include "registrations/CadObra.h"
#include "registrations/ui/TelaLocEmpresa.h"

#include <QPushButton>
#include <QToolButton>

TelaCadObra::TelaCadObra(SqlConnection& conexao, QWidget* parent)
    : TelaFicha(QStringLiteral("FrmCadObra"), QStringLiteral("Cadastro de Obras"), QSize(795, 471), parent),
      m_conexao(conexao)
{
    // Creates the dataset that every dbEdit below binds to, so no edit can be made before it.
    m_dmCadObra = criaFicha<CadObra>(conexao);

    m_dbEdit4 = dbEdit(QStringLiteral("DBEdit4"), QStringLiteral("EMPRESA"));
    QToolButton* locempresa = botaoLocalizar(QStringLiteral("locempresa"));
    // The rows and the module's controls pick edits by position, so a field inserted in the middle
    // shifts every later index used below.
    const QVector<QWidget*> edits{
        m_dbEdit4,
        dbEdit(QStringLiteral("DBEdit1"), QStringLiteral("DESCRICAO")),
        dbEdit(QStringLiteral("DBEdit2"), QStringLiteral("OBJETIVO")),
        dbEdit(QStringLiteral("DBEdit3"), QStringLiteral("LOCALIZACAO")),
        dbEdit(QStringLiteral("DBEdit5"), QStringLiteral("CODCIDADE")),
        dbEdit(QStringLiteral("DBEdit6"), QStringLiteral("FONTE1")),
        dbEdit(QStringLiteral("DBEdit7"), QStringLiteral("VLR_FONTE1")),
        dbEdit(QStringLiteral("DBEdit8"), QStringLiteral("FONTE2")),
        dbEdit(QStringLiteral("DBEdit9"), QStringLiteral("VLR_FONTE2")),
        dbEdit(QStringLiteral("DBEdit10"), QStringLiteral("FONTE3")),
        dbEdit(QStringLiteral("DBEdit11"), QStringLiteral("VLR_FONTE3")),
        dbEdit(QStringLiteral("DBEdit12"), QStringLiteral("VLRORCAMENTO")),
        dbEdit(QStringLiteral("DBEdit13"), QStringLiteral("PROJETOEXISTENTE")),
        dbEdit(QStringLiteral("DBEdit14"), QStringLiteral("OBS")),
        dbEdit(QStringLiteral("DBEdit15"), QStringLiteral("MES")),
        dbEdit(QStringLiteral("DBEdit16"), QStringLiteral("ANO")),
    };
    linha({{QStringLiteral("Entidade"), edits[0], locempresa, 1},
           {QStringLiteral("Descrição da Obra"), edits[1], nullptr, 5}});
    linha({{QStringLiteral("Objetivo da Obra"), edits[2], nullptr, 3},
           {QStringLiteral("Localização"), edits[3], nullptr, 3},
           {QStringLiteral("IdCidade"), edits[4], nullptr, 1}});
    // The widths add up to 11: each source has 1 and each amount 2, so an amount gets about two
    // elevenths of the row.
    linha({{QStringLiteral("Fonte1"), edits[5]},
           {QStringLiteral("Valor Fonte1"), edits[6], nullptr, 2},
           {QStringLiteral("Fonte2"), edits[7]},
           {QStringLiteral("Valor Fonte2"), edits[8], nullptr, 2},
           {QStringLiteral("Fonte3"), edits[9]},
           {QStringLiteral("Valor Fonte3"), edits[10], nullptr, 2},
           {QStringLiteral("Orçamento Base"), edits[11], nullptr, 2}});
    linha({{QStringLiteral("Projetos Existentes"), edits[12], nullptr, 4},
           {QStringLiteral("Observações"), edits[13], nullptr, 3},
           {QStringLiteral("Mês/Ano Refer."), edits[14], edits[15], 1}});
    // The list already runs in the order of the rows, from the entity at 0 to the year at 15, so
    // it serves as tab order unchanged.
    ordemTabulacao(edits);
    navegaComTeclas(edits);
    ligaCodigo(m_dbEdit4, locempresa, [this] { locempresaClick(); });

    // Besides the buttons and the entity, the module gets the objective (2), location (3), city
    // (4), month (14) and year (15).
    m_dmCadObra->m_tela = {m_btnIncluir, m_alterar, m_btnExcluir, m_btnOk,   m_fechar,  m_btnCancel, m_dbEdit4,
                           edits[2],     edits[3],  edits[4],     edits[14], edits[15], locempresa};
}

void TelaCadObra::locempresaClick()
{
    TelaLocEmpresa localizador(m_conexao, this);
    localiza(localizador, m_dbEdit4);
}
