#pragma once

#include "platform/ui/DbGrid.h"

#include <QDialog>

class QPushButton;

// The frame of the finders of the public works screens: a fixed dialog with its title panel, the
// list `DBGrid1` painted as the works lists are, and the buttons "Confirmar" (result Accepted) and
// "Cancelar" (result Rejected, also Esc and the window's close box). A double click in the list
// presses "Confirmar". A finder lives for one pick: it reads its list when it is made and answers
// the code of the row the list is on.
class TelaLocalizar : public QDialog
{
    Q_OBJECT

public:
    // The code of the current row as text, empty when the list is empty.
    virtual QString codigo() const = 0;

protected:
    TelaLocalizar(const QString& nome, const QString& legenda, const QString& titulo, const QSize& tamanho,
                  const QString& nomeConfirmar, const QString& nomeCancelar, QWidget* parent);

    DbGrid* m_dbGrid1 = nullptr;
    QPushButton* m_confirmar = nullptr;
    QPushButton* m_cancelar = nullptr;
};
