/*
 * Builds the title, button panels and buttons of the registration screens and gives their grids a
 * common look. preparaGrade installs pintaCelula as the grid's draw hook, so cell colours are
 * decided at each painting and not stored.
 */
#include "registrations/ui/EstiloCadastro.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace EstiloCadastro {

QLabel* painelTitulo(const QString& texto, QWidget* parent)
{
    auto* titulo = new QLabel(texto, parent);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setMinimumHeight(41);
    titulo->setStyleSheet(QStringLiteral("QLabel { color: white; font-family: Tahoma; font-size: 15px; "
                                         "font-weight: bold; background: qlineargradient(x1: 0, y1: 0, x2: 0, "
                                         "y2: 1, stop: 0 #53A6A7, stop: 1 black); }"));
    return titulo;
}

QFrame* painelBotoes(const QString& nome, QWidget* parent)
{
    auto* painel = new QFrame(parent);
    painel->setObjectName(nome);
    // Without this the frame would not fill itself with the palette's window colour set below.
    painel->setAutoFillBackground(true);
    QPalette cores = painel->palette();
    cores.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    painel->setPalette(cores);
    return painel;
}

QPushButton* botao(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    // In a dialog, an auto-default button can be pressed by Enter typed in another control.
    b->setAutoDefault(false);
    return b;
}

void preparaGrade(DbGrid* grade)
{
    grade->setFont(QFont(QStringLiteral("Verdana"), 8));
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; font-weight: bold; padding: 2px; border: none; "
                       "border-right: 1px solid #408080; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                       "stop: 0 #53A6A7, stop: 1 #408080); }"));
    // The base colour is read inside the hook, so a later palette change reaches the even rows.
    grade->setDrawCellHook(
        [grade](DbGrid::CellPaint& celula) { pintaCelula(celula, grade->palette().color(QPalette::Base)); });
}

void pintaCelula(DbGrid::CellPaint& celula, const QColor& corJanela)
{
    celula.foreground = Qt::black;
    // Selection and focus are tested first and so override the stripes; otherwise record 1 is
    // tinted and record 2 takes `corJanela`.
    if (celula.state & (DbGrid::Selected | DbGrid::Focused))
        celula.background = QColor(0xFF, 0xCC, 0x66);
    else
        celula.background = celula.recNo % 2 == 1 ? QColor(0xD7, 0xE8, 0xE3) : corJanela;
}

} // namespace EstiloCadastro
