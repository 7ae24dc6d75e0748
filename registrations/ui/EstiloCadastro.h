#pragma once

#include "platform/ui/DbGrid.h"

#include <QColor>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The look the grid-edited registrations (entities, funds) share.
namespace EstiloCadastro {

// The title panel: white bold Tahoma 15 px on a vertical gradient from #53A6A7 to black.
QLabel* painelTitulo(const QString& texto, QWidget* parent);
// A panel of buttons, in #ECE9D8.
QFrame* painelBotoes(const QString& nome, QWidget* parent);
// A button that Enter in the grid does not press.
QPushButton* botao(const QString& nome, const QString& texto, QWidget* parent);
// Verdana, white bold titles on a gradient from #53A6A7 to #408080, cells painted by pintaCelula.
void preparaGrade(DbGrid* grade);
// Black text on #D7E8E3 for an odd record and on `corJanela` for an even one; a selected or
// focused cell on #FFCC66.
void pintaCelula(DbGrid::CellPaint& celula, const QColor& corJanela);

} // namespace EstiloCadastro
