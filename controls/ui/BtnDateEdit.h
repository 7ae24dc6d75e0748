#pragma once

#include <QPixmap>
#include <QToolButton>

// The small calendar button at the right edge of a date edit. Drawn as a raised button with a
// two-pixel 3-D frame while it is up.
class BtnDateEdit : public QToolButton
{
    Q_OBJECT
public:
    explicit BtnDateEdit(QWidget* parent = nullptr);

    // The default picture: two 13 by 13 images side by side, enabled and disabled.
    static QPixmap defaultGlyph();
    // Shows a glyph holding width div height images side by side (up to 4, else one): the first
    // for the enabled button, the second (when there is one) for the disabled button.
    void setGlyph(const QPixmap& glyph);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The calendar button of the data-aware date edit.
class BtnDBDateEdit : public BtnDateEdit
{
    Q_OBJECT
public:
    using BtnDateEdit::BtnDateEdit;
};
