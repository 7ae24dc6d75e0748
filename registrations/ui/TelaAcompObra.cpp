/*
 * Builds the form for following up building works: it creates the data module, binds the edit
 * controls to its fields, lays them out in rows and finally hands the module the controls it
 * drives. The contract code can also be picked through a search screen opened by the button beside
 * it.
 */
#include "registrations/ui/TelaAcompObra.h"

#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DbEdit.h"
#include "controls/ui/DbRadioGroup.h"
#include "registrations/AcompObra.h"
#include "registrations/ui/TelaLocContObra.h"

#include <QPushButton>
#include <QToolButton>

TelaAcompObra::TelaAcompObra(SqlConnection& conexao, QWidget* parent)
    : TelaFicha(QStringLiteral("FrmAcompObra"), QStringLiteral("Acompanhamento de Obras"), QSize(795, 471), parent),
      m_conexao(conexao)
{
    // Created first because the radio group below is bound directly to this module's dataset.
    m_dmAcompObra = criaFicha<AcompObra>(conexao);

    m_edtContrato = dbEdit(QStringLiteral("EdtContrato"), QStringLiteral("CODCONTOBRA"));
    QToolButton* btnLocContrato = botaoLocalizar(QStringLiteral("BtnLocContrato"));
    DbEdit* edtResponsavel = dbEdit(QStringLiteral("EdtResponsavel"), QStringLiteral("RESPONSAVEIS"));
    DBDateEdit* edDtEvento = dateEdit(QStringLiteral("EdDtEvento"), QStringLiteral("DATAEVENTO"));
    // Takes the date edit's parent, so that it sits in the same container as the other controls.
    auto* situacao = new DbRadioGroup(edDtEvento->parentWidget());
    situacao->setObjectName(QStringLiteral("DBRadioGroup1"));
    situacao->setTitle(QStringLiteral("Situação da Obra"));
    // The two lists run in parallel: choosing the third label, "3 - Em Andamento Normal", stores
    // "3" in SITOBRA. A new situation needs an entry in both, at the same position.
    situacao->setItems({QStringLiteral("1 - Contratada Aguardando"), QStringLiteral("2 - Emitido OS Augardando Inicio"),
                        QStringLiteral("3 - Em Andamento Normal"), QStringLiteral("4 - Em Andamento Lento"),
                        QStringLiteral("5 - Paralisada"), QStringLiteral("6 - Concluida"),
                        QStringLiteral("7 - Inacabada")},
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    situacao->setColumns(4);
    situacao->setDataSet(&m_dmAcompObra->cdsAcompObra());
    situacao->setDataField(QStringLiteral("SITOBRA"));
    DbEdit* justificativa = dbEdit(QStringLiteral("DBEdit2"), QStringLiteral("JUSTIFICATIVA"));

    linha({{QStringLiteral("Cod.Contrato"), m_edtContrato, btnLocContrato, 1},
           {QStringLiteral("Responsável"), edtResponsavel, nullptr, 4},
           {QStringLiteral("Data Evento"), edDtEvento, nullptr, 1}});
    linha({{QString(), situacao}});
    linha({{QStringLiteral("Justificativa"), justificativa}});
    ordemTabulacao({m_edtContrato, edtResponsavel, edDtEvento, situacao, justificativa});
    navegaComTeclas({m_edtContrato, edtResponsavel, edDtEvento, justificativa});
    ligaCodigo(m_edtContrato, btnLocContrato, [this] { btnLocContratoClick(); });

    // The members are filled by position, so this order must follow the declaration of m_tela's
    // type. It comes last because the controls must already exist.
    m_dmAcompObra->m_tela = {m_btnIncluir, m_alterar,      m_btnExcluir,  m_btnOk,        m_btnCancel,
                             m_fechar,     btnLocContrato, m_edtContrato, edtResponsavel, edDtEvento};
}

void TelaAcompObra::btnLocContratoClick()
{
    // The search screen lives only for this call, so localiza has to be done with it before
    // returning.
    TelaLocContObra localizador(m_conexao, this);
    localiza(localizador, m_edtContrato);
}
