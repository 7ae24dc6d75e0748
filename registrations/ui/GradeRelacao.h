#pragma once

#include "platform/ui/DbGrid.h"

// A relation grid: the grid on which the user types the court's code beside a local one. It edits
// cell by cell and:
// - paints every cell in black on #EAF4EA for an odd record number and on the window colour for an
//   even one; while its dataset is open, the cells of the current record and every selected cell on
//   #F7DE9C; the cells of the court's column always on the window colour;
// - takes as typed characters only the digits, Backspace, Enter and Ctrl+C, Ctrl+V, Ctrl+X (what is
//   pasted is not filtered); keys that type nothing, Tab and Esc keep working.
class GradeRelacao : public DbGrid
{
    Q_OBJECT

public:
    // `campoJuv`: the field of the court's column, matched without regard to letter case.
    explicit GradeRelacao(const QString& campoJuv, QWidget* parent = nullptr);

    const QString& campoJuv() const { return m_campoJuv; }

    static bool aceitaTecla(QChar tecla);
    void pintaCelula(CellPaint& celula) const;

private:
    QString m_campoJuv;
};
