/*
 * Sets up a relation grid by handing DbGrid two hooks, one choosing the colours of each cell and
 * one filtering typed characters.
 */
#include "registrations/ui/GradeRelacao.h"

namespace {

const QColor kLinhaImpar(0xEA, 0xF4, 0xEA);
const QColor kLinhaAtual(0xF7, 0xDE, 0x9C);

} // namespace

GradeRelacao::GradeRelacao(const QString& campoJuv, QWidget* parent) : DbGrid(parent), m_campoJuv(campoJuv)
{
    setOptions(editingOptions());
    setDrawCellHook([this](CellPaint& celula) { pintaCelula(celula); });
    setKeyPressHook(&GradeRelacao::aceitaTecla);
}

bool GradeRelacao::aceitaTecla(QChar tecla)
{
    // Ctrl with a letter arrives as the letter's place in the alphabet: C is the third, hence
    // 0x03.
    switch (tecla.unicode()) {
    case u'\b':
    case u'\r':
    case 0x03: // Ctrl+C
    case 0x16: // Ctrl+V
    case 0x18: // Ctrl+X
    // Tab moves to the next cell and Esc leaves the cell or the screen: they navigate here.
    case u'\t':
    case 0x1B:
        return true;
    default:
        return tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9');
    }
}

void GradeRelacao::pintaCelula(CellPaint& celula) const
{
    const QColor janela = palette().color(QPalette::Base);
    celula.foreground = Qt::black;
    // Returning here keeps the current-row and selection colours off the court's column.
    if (columns().value(celula.column).fieldName.compare(m_campoJuv, Qt::CaseInsensitive) == 0) {
        celula.background = janela;
        return;
    }
    const ClientDataSet* ds = dataSet();
    // A record counts as current only while the dataset is open; without one the stripes still
    // apply.
    if (ds && ds->isActive() && (celula.recNo == ds->recNo() || (celula.state & Selected)))
        celula.background = kLinhaAtual;
    else
        celula.background = celula.recNo % 2 == 1 ? kLinhaImpar : janela;
}
