/*
 * Builds the contract amendment form and joins its controls to the data module behind them. The
 * constructor works in a fixed order: the module, the edits bound to its dataset, the rows, the
 * keyboard order, the code lookup and last the controls handed to the module. From then on the
 * screen only opens the contract finder, and the frame passes the pick on to the module.
 */
#include "registrations/ui/TelaAditObra.h"

#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DbEdit.h"
#include "registrations/AditObra.h"
#include "registrations/ui/TelaLocContObra.h"

#include <QPushButton>
#include <QToolButton>

TelaAditObra::TelaAditObra(SqlConnection& conexao, QWidget* parent)
    : TelaFicha(QStringLiteral("FrmAditObra"), QStringLiteral("Cadastro de Aditivos de Contrato"), QSize(795, 471),
                parent),
      m_conexao(conexao)
{
    // Must come before the first dbEdit or dateEdit call, since both bind to the dataset of the
    // module made here.
    m_dmAditObra = criaFicha<AditObra>(conexao);

    m_edContrato = dbEdit(QStringLiteral("EdContrato"), QStringLiteral("CODCONTOBRA"));
    QToolButton* btnLocAditContrato = botaoLocalizar(QStringLiteral("BtnLocAditContrato"));
    DbEdit* edNumAdit = dbEdit(QStringLiteral("EdNumAdit"), QStringLiteral("NUMEROADITIVO"));
    DBDateEdit* data = dateEdit(QStringLiteral("EvDBDateEdit1"), QStringLiteral("DATAADITIVO"));
    const QVector<QWidget*> edits{
        m_edContrato,
        edNumAdit,
        dbEdit(QStringLiteral("DBEdit2"), QStringLiteral("PRAZO")),
        dbEdit(QStringLiteral("DBEdit3"), QStringLiteral("PRAZOADITADO")),
        dbEdit(QStringLiteral("DBEdit5"), QStringLiteral("VALOR")),
        dbEdit(QStringLiteral("DBEdit7"), QStringLiteral("VALORADITADO")),
        dbEdit(QStringLiteral("DBEdit8"), QStringLiteral("ART")),
        dbEdit(QStringLiteral("DBEdit12"), QStringLiteral("MOTIVO")),
    };
    linha({{QStringLiteral("Cod.Contrato"), edits[0], btnLocAditContrato, 1},
           {QStringLiteral("Número Aditivo"), edits[1], nullptr, 1},
           {QStringLiteral("Data Aditivo"), data, nullptr, 1}});
    linha({{QStringLiteral("Prazo"), edits[2]}, {QStringLiteral("Prazo Aditado"), edits[3]}});
    // Widths 1, 1 and 2 give ART about half of the row.
    linha({{QStringLiteral("Valor Aditivo"), edits[4]},
           {QStringLiteral("Valor Aditado"), edits[5]},
           {QStringLiteral("ART"), edits[6], nullptr, 2}});
    linha({{QStringLiteral("Motivo"), edits[7]}});
    // The date is not in `edits`, so it is placed by hand after the amendment number; otherwise
    // Tab would not follow the rows.
    ordemTabulacao({edits[0], edits[1], data, edits[2], edits[3], edits[4], edits[5], edits[6], edits[7]});
    // Every edit but the date's moves on with Enter and the arrows.
    navegaComTeclas(edits);
    ligaCodigo(m_edContrato, btnLocAditContrato, [this] { btnLocAditContratoClick(); });

    m_dmAditObra->m_tela = {m_btnIncluir, m_alterar,    m_btnExcluir, m_btnOk,           m_fechar,
                            m_btnCancel,  m_edContrato, edNumAdit,    btnLocAditContrato};
}

void TelaAditObra::btnLocAditContratoClick()
{
    TelaLocContObra localizador(m_conexao, this);
    localiza(localizador, m_edContrato);
}
