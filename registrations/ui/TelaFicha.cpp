/*
 * Provides the frame for screens that edit one record at a time. The constructor reshapes the
 * inherited window, and usaFicha then connects it to a data module that takes the clicks and calls
 * back to switch modes. Subclasses fill the data panel through helpers that bind edits, build rows
 * and set up the keyboard. The helpers that bind or look up need the module, so it has to be
 * created before they are used.
 */
#include "registrations/ui/TelaFicha.h"

#include "app/ui/ModoFormulario.h"
#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DbEdit.h"
#include "platform/DialogSeam.h"
#include "registrations/FichaCadastro.h"
#include "registrations/ui/TelaLocalizar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TelaFicha::TelaFicha(const QString& nome, const QString& titulo, const QSize& tamanho, QWidget* parent)
    : TelaCadastro(nome, titulo, tamanho, parent)
{
    // Replaces the caption set by the base class; the screen's own title stays in the title panel.
    setWindowTitle(QStringLiteral("JUV - YK"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // The frame's button panel holds "Alterar"; "Incluir" goes before it and "Excluir" after it.
    m_alterar->setObjectName(QStringLiteral("BtnAlterar"));
    m_alterar->setText(QStringLiteral("Alterar"));
    auto* panel1 = static_cast<QHBoxLayout*>(m_alterar->parentWidget()->layout());
    m_btnIncluir = criaBotao(QStringLiteral("BtnIncluir"), QStringLiteral("Incluir"), m_alterar->parentWidget());
    m_btnExcluir = criaBotao(QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"), m_alterar->parentWidget());
    panel1->insertWidget(0, m_btnIncluir);
    // With "Incluir" at 0 and "Alterar" at 1, position 2 lies just before the stretch, which keeps
    // the three buttons at the left.
    panel1->insertWidget(2, m_btnExcluir);

    QFrame* pnDados = criaPainelBotoes(QStringLiteral("PnDados"), this);
    // A widget holds one layout at a time, so the horizontal one has to go before a vertical one
    // can be installed.
    delete pnDados->layout();
    new QVBoxLayout(pnDados);
    m_pnDados = pnDados;
    // Position 2 falls after the title (0) and the upper panel (1), and pushes the grid down to 3.
    static_cast<QBoxLayout*>(layout())->insertWidget(2, pnDados);

    m_dbGrid1->setOptions(DbGrid::browseOptions());
    // Takes the place of the hook set by the base constructor, so these lists get their own
    // colours.
    m_dbGrid1->setDrawCellHook([](DbGrid::CellPaint& celula) { pintaCelula(celula); });

    m_btnOk = adicionaBotao(QStringLiteral("BtnOk"), QStringLiteral("Confirmar"));
    m_btnCancel = adicionaBotao(QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"));
    m_fechar = adicionaBotao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
    // The frame starts in browse mode, with nothing to confirm or cancel.
    m_btnOk->setEnabled(false);
    m_btnCancel->setEnabled(false);
}

// FichaCadastro is complete here but only declared in the header, and deleting it through
// unique_ptr needs the full type.
TelaFicha::~TelaFicha() = default;

void TelaFicha::pintaCelula(DbGrid::CellPaint& celula)
{
    celula.foreground = Qt::black;
    if (celula.state & (DbGrid::Selected | DbGrid::Focused))
        celula.background = QColor(0xF7, 0xDE, 0x9C);
    else
        celula.background = celula.recNo % 2 == 1 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
}

// Takes ownership of the module and wires the frame to it. The lambdas keep a raw pointer, which
// stays good because the frame owns the module and criaFicha is called once; a second call would
// leave them pointing at a deleted module and double the connections.
void TelaFicha::usaFicha(std::unique_ptr<FichaCadastro> ficha)
{
    m_ficha = std::move(ficha);
    FichaCadastro* f = m_ficha.get();
    // The module asks for a mode through this callback, so it needs no knowledge of the frame's
    // class.
    f->mudaModo = [this](bool edicao) { edicao ? modoEdicao(this) : modoConsulta(this); };
    m_dbGrid1->setDataSet(&f->cds());
    connect(m_btnIncluir, &QPushButton::clicked, this, [f] { f->incluir(); });
    connect(m_alterar, &QPushButton::clicked, this, [f] { f->alterar(); });
    connect(m_btnExcluir, &QPushButton::clicked, this, [f] { f->excluir(); });
    connect(m_btnOk, &QPushButton::clicked, this, [f] { f->confirmar(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [f] { f->cancelar(); });
    // Goes through close(), so the button meets the same podeFecharJanela question as the window's
    // own close button.
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);
    // Pressing the button rather than calling the module means a double click does nothing while
    // "Alterar" is disabled.
    connect(m_dbGrid1, &DbGrid::doubleClicked, m_alterar, &QPushButton::click);
}

DbEdit* TelaFicha::dbEdit(const QString& nome, const QString& campo)
{
    auto* e = new DbEdit(m_pnDados);
    e->setObjectName(nome);
    e->setDataSet(&m_ficha->cds());
    e->setDataField(campo);
    return e;
}

DBDateEdit* TelaFicha::dateEdit(const QString& nome, const QString& campo)
{
    auto* e = new DBDateEdit(m_pnDados);
    e->setObjectName(nome);
    e->setShowButton(true);
    e->setDataSet(&m_ficha->cds());
    e->setDataField(campo);
    return e;
}

QToolButton* TelaFicha::botaoLocalizar(const QString& nome)
{
    auto* b = new QToolButton(m_pnDados);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    // Clicking the button does not move the focus to it, so the click itself does not take the
    // user out of the code's edit, whose exit starts a lookup.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TelaFicha::ligaCodigo(DbEdit* edit, QToolButton* botao, const std::function<void()>& abre)
{
    FichaCadastro* f = m_ficha.get();
    connect(edit, &DbEdit::exited, this, [f] { f->validaCodigo(); });
    connect(botao, &QToolButton::clicked, this, abre);
}

void TelaFicha::linha(const QVector<Campo>& campos)
{
    auto* linha = new QHBoxLayout;
    for (const Campo& c : campos) {
        auto* coluna = new QVBoxLayout;
        coluna->setSpacing(1);
        // A field without a label gets no empty QLabel above its control.
        if (!c.rotulo.isEmpty())
            coluna->addWidget(new QLabel(c.rotulo, m_pnDados));
        auto* controles = new QHBoxLayout;
        controles->setSpacing(2);
        controles->addWidget(c.controle, 1);
        if (c.aoLado)
            controles->addWidget(c.aoLado, c.aoLado->inherits("QLineEdit") ? 1 : 0);
        coluna->addLayout(controles);
        // The width is a stretch factor: in a row of 1 and 5 the first column gets about a sixth.
        linha->addLayout(coluna, c.largura);
    }
    static_cast<QVBoxLayout*>(m_pnDados->layout())->addLayout(linha);
}

void TelaFicha::ordemTabulacao(const QVector<QWidget*>& controles)
{
    QVector<QWidget*> ordem{m_btnIncluir, m_alterar, m_btnExcluir};
    ordem << controles << m_dbGrid1 << m_btnOk << m_btnCancel << m_fechar;
    // Links each widget to the one before it, hence the start at 1. Nine controls make 16 stops
    // with the three upper buttons, the list and the three lower ones, so 15 links.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
}

void TelaFicha::navegaComTeclas(const QVector<QWidget*>& controles)
{
    for (QWidget* c : controles) {
        c->installEventFilter(this);
        m_navegaveis << c;
    }
}

bool TelaFicha::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the edit does. Other watched objects and event types fall
    // through to the base class.
    if (event->type() == QEvent::KeyPress && m_navegaveis.contains(watched)) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // The key still reaches the edit afterwards.
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            break;
        case Qt::Key_Up:
            focusNextPrevChild(false);
            break;
        default:
            break;
        }
    }
    // An Enter that travels on to the dialog presses no button, because criaBotao turns
    // autoDefault off.
    return TelaCadastro::eventFilter(watched, event);
}

void TelaFicha::localiza(TelaLocalizar& localizador, QWidget* editCodigo)
{
    // A cancelled finder leaves the record as it was.
    if (DialogSeam::current().execModal(&localizador) == QDialog::Accepted)
        m_ficha->escolhe(localizador.codigo());
    if (editCodigo->isEnabled())
        editCodigo->setFocus();
}

void TelaFicha::formShow()
{
    m_ficha->show();
}

bool TelaFicha::podeFecharJanela()
{
    return m_ficha->podeFechar();
}
