/*
 * Lays out the common registration window, top to bottom: title, upper button panel, grid and
 * lower button panel. Subclasses add their buttons to the lower panel and supply two hooks, one
 * run when the window is shown and one that decides whether it may close. The static builders make
 * the single pieces, so other windows can reuse the look without this layout.
 */
#include "registrations/ui/TelaCadastro.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* TelaCadastro::criaTitulo(const QString& titulo, QWidget* parent)
{
    auto* pnTitulo = new QLabel(titulo, parent);
    pnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    pnTitulo->setMinimumHeight(41);
    pnTitulo->setStyleSheet(QStringLiteral("QLabel { color: white; font-family: Tahoma; font-size: 15px; "
                                           "font-weight: bold; background: qlineargradient(x1: 0, y1: 0, x2: 0, "
                                           "y2: 1, stop: 0 #53A6A7, stop: 1 black); }"));
    return pnTitulo;
}

QFrame* TelaCadastro::criaPainelBotoes(const QString& nome, QWidget* parent)
{
    auto* painel = new QFrame(parent);
    painel->setObjectName(nome);
    // A child widget does not paint its Window colour by itself; without this the palette set
    // below would not show.
    painel->setAutoFillBackground(true);
    QPalette cores = painel->palette();
    cores.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    painel->setPalette(cores);
    // The constructor installs the layout on the panel, and callers fetch it again through
    // layout().
    new QHBoxLayout(painel);
    return painel;
}

QPushButton* TelaCadastro::criaBotao(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false); // Enter in the grid presses nothing
    return b;
}

DbGrid* TelaCadastro::criaGrade(QWidget* parent)
{
    auto* grade = new DbGrid(parent);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setFont(QFont(QStringLiteral("Verdana"), 8));
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; font-weight: bold; padding: 2px; border: none; "
                       "border-right: 1px solid #408080; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                       "stop: 0 #53A6A7, stop: 1 #408080); }"));
    return grade;
}

TelaCadastro::TelaCadastro(const QString& nome, const QString& titulo, const QSize& tamanho, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
    // The title may carry leading blanks, which indent it in the title panel but are cut from the
    // window's caption.
    setWindowTitle(titulo.trimmed());
    // CustomizeWindowHint drops the default decorations, leaving just the caption and the close
    // button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tamanho);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(criaTitulo(titulo, this));

    QFrame* panel1 = criaPainelBotoes(QStringLiteral("Panel1"), this);
    m_alterar = criaBotao(QStringLiteral("Alterar"), QStringLiteral("&Alterar"), panel1);
    panel1->layout()->addWidget(m_alterar);
    // QLayout has no addStretch; the cast holds because criaPainelBotoes installs a QHBoxLayout.
    static_cast<QHBoxLayout*>(panel1->layout())->addStretch();
    layout->addWidget(panel1);

    m_dbGrid1 = criaGrade(this);
    // The palette is read at each painting, so even records follow a later change of the grid's
    // colours.
    m_dbGrid1->setDrawCellHook(
        [this](DbGrid::CellPaint& celula) { pintaCelula(celula, m_dbGrid1->palette().color(QPalette::Base)); });
    layout->addWidget(m_dbGrid1, 1);

    QFrame* panel2 = criaPainelBotoes(QStringLiteral("Panel2"), this);
    // The stretch goes in first, so buttons appended later gather at the right edge.
    static_cast<QHBoxLayout*>(panel2->layout())->addStretch();
    layout->addWidget(panel2);
    m_panel2 = panel2;
}

void TelaCadastro::pintaCelula(DbGrid::CellPaint& celula, const QColor& corJanela)
{
    celula.foreground = Qt::black;
    // The state is a set of flags, and either one is enough to override the striping.
    if (celula.state & (DbGrid::Selected | DbGrid::Focused))
        celula.background = QColor(0xFF, 0xCC, 0x66);
    else
        celula.background = celula.recNo % 2 == 1 ? QColor(0xD7, 0xE8, 0xE3) : corJanela;
}

QPushButton* TelaCadastro::adicionaBotao(const QString& nome, const QString& texto)
{
    QPushButton* b = criaBotao(nome, texto, m_panel2);
    m_panel2->layout()->addWidget(b);
    return b;
}

void TelaCadastro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and must not run formShow again.
    if (!event->spontaneous())
        formShow();
}

void TelaCadastro::closeEvent(QCloseEvent* event)
{
    if (podeFecharJanela())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TelaCadastro::keyPressEvent(QKeyEvent* event)
{
    // Esc presses `Fechar`, the screen's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_fechar) {
        // click() does nothing on a disabled button, so Esc then has no effect. Returning here
        // keeps QDialog from rejecting the dialog on its own.
        m_fechar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
