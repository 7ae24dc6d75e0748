/*
 * Fills the shared statement dialog with two monthly grids and an agreements tab, and ties its
 * buttons to the data module m_dm. The constructor builds the widgets, hands their pointers to the
 * module through m_tela and then connects the buttons. A click either goes straight to the module
 * or passes through a handler here that also switches the controls between browse and edit mode.
 * In most handlers the module's boolean answer, or an exception from it, decides which mode the
 * controls end up in.
 */
#include "statements/ui/TelaQuadro09_012_2016.h"

#include "app/ui/ModoFormulario.h"
#include "controls/ui/DateEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TelaQuadro09_012_2016::TelaQuadro09_012_2016(SqlConnection& conexao, XmlDataPacketStore& store,
                                             const QString& pastaDados, QWidget* parent)
    : TelaQuadroPrevidencia(QStringLiteral("FrmQuadro09_012_2016"),
                            QStringLiteral("Digitação do Anexo 9 - Demonstrativo de Recolhimento das Contribuições "
                                           "ao RGPS"),
                            parent),
      m_dm(conexao, store, pastaDados)
{
    // Here "Confirmar" and the bottom button act in browse mode too.
    m_btnOk->setProperty("Tag", 2);
    m_btnCancel->setProperty("Tag", 2);

    // The eight titles follow the column order of gradeMensal. Only index 2 varies: block A passes
    // RETIDA and block B passes DEVIDA, and the same word is also the name of the field shown in
    // that column.
    const auto titulos = [](const QString& segundo) {
        return QStringList{QStringLiteral("COMPETÊNCIA"),
                           QStringLiteral("VALOR"),
                           segundo,
                           QStringLiteral("CONTABILIZADA"),
                           QStringLiteral("BENEFÍCIOS PAGOS DIRETAMENTE"),
                           QStringLiteral("RECOLHIDA"),
                           QStringLiteral("DATA VENCIMENTO"),
                           QStringLiteral("DATA REPASSE")};
    };
    m_gradeA =
        gradeMensal("GridA", m_dm.m_cdsBlocoA, QStringLiteral("RETIDA"), titulos(QStringLiteral("RETIDA")), true);
    aba(QStringLiteral("TabA"), QStringLiteral("Quadro A"), QStringLiteral("Contribuição dos Segurados (RGPS)"))
        ->addWidget(m_gradeA);
    m_gradeB =
        gradeMensal("GridB", m_dm.m_cdsBlocoB, QStringLiteral("DEVIDA"), titulos(QStringLiteral("DEVIDA")), true);
    aba(QStringLiteral("TabB"), QStringLiteral("Quadro B"), QStringLiteral("Contribuição do Município (RGPS)"))
        ->addWidget(m_gradeB);
    // The six names become object names of the widgets; the remaining edits get fixed names inside
    // the call. It also creates the edits, buttons and label listed in m_tela below, so it has to
    // run before that assignment.
    abaParcelamentos({"EdId", "EdTermo", "EdDataTermo", "EdAcrecimos", "DbGrid2", "DbGrid3"},
                     QStringLiteral("Quadro C"),
                     QStringLiteral("Parcelamento de Dívida Previdenciária - Demonstrativo de Recolhimento (RGPS)"),
                     m_dm.m_cdsBlocoC, m_dm.m_cdsBlocoC2);

    // The list is matched by position. Many neighbours share a pointer type, so two swapped
    // buttons would still compile and the module would work on the wrong one.
    m_dm.m_tela = {m_btnIncluir,      m_btnAlterar,    m_btnExcluir,
                   m_btnImp,          m_btnCancel,     m_btnOk,
                   m_gradeA,          m_gradeB,        m_gradeParcelamentos,
                   m_gradePagamentos, m_edId,          m_edTermo,
                   m_edDataTermo,     m_edContr,       m_edAcrescimos,
                   m_edTotalParc,     m_edIndice,      m_edContrSeg,
                   m_edConfessado,    m_edDataVenc,    m_edOrigem,
                   m_edParcela,       m_edDataRepasse, m_edValor,
                   m_edSaldo,         m_btnInc,        m_btnRem,
                   m_btnInc2,         m_btnRem2,       m_lblCod};

    connect(m_btnIncluir, &QPushButton::clicked, this, [this] { m_dm.incluir(); });
    connect(m_btnAlterar, &QPushButton::clicked, this, &TelaQuadro09_012_2016::btnAlterarClick);
    connect(m_btnOk, &QPushButton::clicked, this, &TelaQuadro09_012_2016::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TelaQuadro09_012_2016::btnCancelClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TelaQuadro09_012_2016::btnExcluirClick);
    connect(m_btnImp, &QPushButton::clicked, this, [this] { m_dm.imprimir(); });
    connect(m_btnInc, &QPushButton::clicked, this, [this] { m_dm.incluirParcelamento(); });
    connect(m_btnRem, &QPushButton::clicked, this, &TelaQuadro09_012_2016::btnRemClick);
    connect(m_btnInc2, &QPushButton::clicked, this, [this] { m_dm.incluirPagamento(); });
    connect(m_btnRem2, &QPushButton::clicked, this, [this] { m_dm.removerPagamento(); });
}

void TelaQuadro09_012_2016::habilitaDatas(bool habilitar)
{
    m_edDataTermo->setEnabled(habilitar);
    m_edDataRepasse->setEnabled(habilitar);
    m_edDataVenc->setEnabled(habilitar);
}

void TelaQuadro09_012_2016::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Going on would put the screen back in browse mode in the middle of an edit.
    if (event->spontaneous())
        return;
    modoConsulta(this);
    habilitaDatas(false);
    m_dm.show();
}

void TelaQuadro09_012_2016::btnAlterarClick()
{
    // A refusal leaves the controls in the mode they had.
    if (!m_dm.editar())
        return;
    modoEdicao(this);
    habilitaDatas(true);
    m_btnCancel->setEnabled(true);
    m_btnOk->setEnabled(true);
}

void TelaQuadro09_012_2016::btnOkClick()
{
    // The controls leave edit mode before the module stores. If gravar() throws, btnAlterarClick()
    // goes through editar() to open them again, and the exception still travels on to the caller.
    // The date edits are disabled only after a successful store.
    modoConsulta(this);
    try {
        m_dm.gravar();
    } catch (...) {
        // Nothing was stored: the typed values stay open for another try.
        btnAlterarClick();
        throw;
    }
    habilitaDatas(false);
}

void TelaQuadro09_012_2016::btnCancelClick()
{
    if (m_dm.cancelar())
        modoConsulta(this);
    else
        close();
}

void TelaQuadro09_012_2016::btnExcluirClick()
{
    if (!m_dm.excluir())
        return;
    modoEdicao(this);
    // The base class creates this button disabled. Enabling it after modoEdicao() makes this
    // setting the last word.
    m_btnIncluir->setEnabled(true);
}

void TelaQuadro09_012_2016::btnRemClick()
{
    modoConsulta(this);
    m_dm.removerParcelamento();
}
