/*
 * Shows the explanatory notes in a grid with editors for the current one, and switches the form
 * between browse and edit mode around the module's work. The grid, the number, the memo and the
 * origin link share the dataset m_dm.m_cdsNotas, so moving in the grid updates the other controls.
 * Button handlers pass the work to m_dm, and the results of alterar() and cancelar() decide
 * whether the mode changes or the window closes. The module also receives pointers to the
 * controls, so these must exist before m_tela is filled. On destruction the controls are detached
 * from the dataset first.
 */
#include "statements/ui/TelaNotaExplicativa.h"

#include "app/ui/ModoFormulario.h"
#include "controls/FieldDataLink.h"
#include "controls/ui/DbEdit.h"
#include "controls/ui/DbMemo.h"
#include "platform/ui/DbGrid.h"
#include "registrations/ui/TelaFicha.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Creates a button, names it and appends it to the row. Auto-default is turned off because a
// QDialog would otherwise let Enter press one of these buttons while the user is in another
// control.
QPushButton* botao(const char* nome, const QString& texto, QWidget* pai, QBoxLayout* layout)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

} // namespace

// m_dm is a member and is constructed before this body runs, so its dataset already exists when
// the controls are bound to it.
TelaNotaExplicativa::TelaNotaExplicativa(SqlConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dm(conexao), m_origem(new FieldDataLink(this))
{
    setObjectName(QStringLiteral("FrmNotaExplicativa"));
    setWindowTitle(QStringLiteral("  NOTAS EXPLICATIVAS"));
    // With CustomizeWindowHint the title bar gets just the parts listed here: a title and a close
    // button, with no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(860, 600);

    auto* raiz = new QVBoxLayout(this);
    auto* dados = new QGridLayout;
    dados->addWidget(new QLabel(QStringLiteral("Número Nota"), this), 0, 0);
    dados->addWidget(new QLabel(QStringLiteral("Relatório de Origem"), this), 0, 1);
    m_edNum = new DbEdit(this);
    m_edNum->setObjectName(QStringLiteral("EdNum"));
    m_edNum->setDataSet(&m_dm.m_cdsNotas);
    m_edNum->setDataField(QStringLiteral("NUMERONOTA"));
    m_edNum->setEnabled(false);
    dados->addWidget(m_edNum, 1, 0);
    m_cbOrigem = new QComboBox(this);
    m_cbOrigem->setObjectName(QStringLiteral("CbOrigem"));
    // Each item shows the description and carries the origin code as its data; mostraOrigem()
    // looks the item up by that code, so the order of the list does not matter.
    for (const NotaExplicativa::Origem& o : NotaExplicativa::origens())
        m_cbOrigem->addItem(o.descricao, o.origem);
    m_cbOrigem->setEnabled(false);
    dados->addWidget(m_cbOrigem, 1, 1);
    dados->setColumnStretch(1, 1);
    raiz->addLayout(dados);

    m_memo = new DbMemo(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    // The memo is limited to the module's own note length, so the limit has one definition.
    m_memo->setMaxLength(NotaExplicativa::kTamanhoNota);
    m_memo->setDataSet(&m_dm.m_cdsNotas);
    m_memo->setDataField(QStringLiteral("DESCR_NOTA"));
    raiz->addWidget(m_memo, 1);

    m_dbGrid1 = new DbGrid(this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setProperty("Tag", 99);
    m_dbGrid1->setOptions(DbGrid::browseOptions());
    m_dbGrid1->setColumns({{QStringLiteral("NUMERONOTA"), QStringLiteral("Número Nota"), 90, true},
                           {QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 70, true},
                           {QStringLiteral("DESCR_NOTA"), QStringLiteral("Descrição da Nota Explicativa"), 640, true}});
    // Zebra rows as on the works lists.
    m_dbGrid1->setDrawCellHook(&TelaFicha::pintaCelula);
    m_dbGrid1->setDataSet(&m_dm.m_cdsNotas);
    raiz->addWidget(m_dbGrid1, 2);

    auto* botoes = new QHBoxLayout;
    m_btnCarrega = botao("BtnCarrega", QStringLiteral("&Carregar Notas"), this, botoes);
    m_btnExcluir = botao("BtnExcluir", QStringLiteral("&Excluir"), this, botoes);
    m_btnAlterar = botao("BtnAlterar", QStringLiteral("&Alterar"), this, botoes);
    m_btnImp = botao("BtnImp", QStringLiteral("Imprimir"), this, botoes);
    botoes->addStretch();
    m_btnOk = botao("BtnOK", QStringLiteral("&Confirmar"), this, botoes);
    m_btnOk->setEnabled(false);
    m_btnCancel = botao("BtnCancel", QStringLiteral("Fechar"), this, botoes);
    raiz->addLayout(botoes);

    // Turns the ledger's rich-text documents into plain text; never shown.
    m_richEdit1 = new QTextEdit(this);
    m_richEdit1->setObjectName(QStringLiteral("RichEdit1"));
    m_richEdit1->setVisible(false);

    // The controls are passed by position, so this order has to stay in step with the members of
    // m_tela. It is filled after the last control is created, since it takes the pointers as they
    // are now.
    m_dm.m_tela = {m_edNum,      m_cbOrigem, m_memo,  m_dbGrid1,   m_btnCarrega, m_btnAlterar,
                   m_btnExcluir, m_btnImp,   m_btnOk, m_btnCancel, m_richEdit1};

    // QComboBox is not a data-aware control. This link watches ORIGEM in its place, and its
    // dataChanged signal makes mostraOrigem() select the matching item.
    m_origem->setDataSet(&m_dm.m_cdsNotas);
    m_origem->setFieldName(QStringLiteral("ORIGEM"));
    connect(m_origem, &FieldDataLink::dataChanged, this, &TelaNotaExplicativa::mostraOrigem);

    connect(m_btnCarrega, &QPushButton::clicked, this, &TelaNotaExplicativa::btnCarregaClick);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TelaNotaExplicativa::btnAlterarClick);
    connect(m_btnOk, &QPushButton::clicked, this, &TelaNotaExplicativa::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TelaNotaExplicativa::btnCancelClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TelaNotaExplicativa::btnExcluirClick);
    connect(m_btnImp, &QPushButton::clicked, this, &TelaNotaExplicativa::btnImpClick);
}

// Members are destroyed right after this body, but the child widgets and the link are deleted
// later, by the base class destructors. Without detaching them here they would still refer to a
// dataset that is already gone.
TelaNotaExplicativa::~TelaNotaExplicativa()
{
    // The controls let go of the notes before the module goes.
    m_origem->setDataSet(nullptr);
    m_edNum->setDataSet(nullptr);
    m_memo->setDataSet(nullptr);
    m_dbGrid1->setDataSet(nullptr);
}

void TelaNotaExplicativa::mostraOrigem()
{
    // Without a field, or with a code that no item carries, the index becomes -1 and the combo
    // shows nothing, so the previous note's origin does not stay on screen.
    const DataField* f = m_origem->field();
    m_cbOrigem->setCurrentIndex(f ? m_cbOrigem->findData(f->asString()) : -1);
}

void TelaNotaExplicativa::mudaModo(bool edicao)
{
    edicao ? modoEdicao(this) : modoConsulta(this);
    // This comes after the mode helper so that the combo ends up disabled in both modes, whatever
    // the helper did to it. The origin is then selected again to match the current note.
    m_cbOrigem->setEnabled(false);
    mostraOrigem();
}

void TelaNotaExplicativa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reacting to them would throw the form back into browse mode in the middle of an
    // edit.
    if (event->spontaneous())
        return;
    mudaModo(false);
    // In browse mode this button is the way to close the screen, and Esc works through it as well,
    // so it is enabled after the mode switch.
    m_btnCancel->setEnabled(true);
    m_dm.show();
}

void TelaNotaExplicativa::keyPressEvent(QKeyEvent* event)
{
    // Esc is the close button, which cancels an edit first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc is swallowed even when the button is disabled; passed on to QDialog it would reject
        // the dialog without going through cancelar().
        if (m_btnCancel->isEnabled())
            m_btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TelaNotaExplicativa::btnCarregaClick()
{
    m_dm.preencherNotas();
}

void TelaNotaExplicativa::btnAlterarClick()
{
    // When alterar() returns false the form stays in browse mode and no field is opened for
    // typing.
    if (m_dm.alterar())
        mudaModo(true);
}

void TelaNotaExplicativa::btnOkClick()
{
    mudaModo(false);
    m_dm.gravar();
}

void TelaNotaExplicativa::btnCancelClick()
{
    // One button has two roles, told apart by the module: false means there was no edit to cancel,
    // so the window closes; true means an edit was dropped, and the screen stays open in browse
    // mode.
    if (!m_dm.cancelar()) {
        close();
        return;
    }
    mudaModo(false);
    // Enabled again after the mode switch, because the next press has to be able to close the
    // window.
    m_btnCancel->setEnabled(true);
}

void TelaNotaExplicativa::btnExcluirClick()
{
    m_dm.excluir();
}

void TelaNotaExplicativa::btnImpClick()
{
    m_dm.imprimir();
}
