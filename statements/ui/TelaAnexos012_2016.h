#pragma once

#include "analytics/ui/TrackedForm.h"
#include "statements/Anexos012_2016.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The statement list of resolution 012/2016, opened by the main window as an MDI child: the title
// panel `PnTitulo`, the list `lstMensais` (one row per statement, "DEMONSTRATIVO" and "DESCRIÇÃO DO
// DEMONSTRATIVO") and the close button `fechar`, which Esc presses. A click on the list hands the
// selected row (none on the empty area) to the list module, which opens the row's screen modally or
// prints its report; handled rows get their state image.
class TelaAnexos012_2016 : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmAnexos012_2016")

public:
    explicit TelaAnexos012_2016(const ContextoAnexos012_2016& contexto, QWidget* parent = nullptr);

    // Role of a row holding its state image index (-1: none, 0: the first).
    static constexpr int kEstadoRole = Qt::UserRole + 1;

    Anexos012_2016 m_anexos;
    QLabel* m_pnTitulo;
    QTreeWidget* m_lstMensais;
    QPushButton* m_fechar;

    void lstMensaisClick();
    void fecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mostraEstados();
};
