#include "controls/ui/EFocCol.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace {

// What the marked control looked like before, shared by every component: only one control is
// marked at a time.
struct MarkState
{
    QPointer<QWidget> control;
    // The control's class when it was marked; a widget in the middle of its destruction answers
    // with a base class (its derived parts are gone) and must not be touched.
    const QMetaObject* meta = nullptr;
    QPalette palette;
    bool ownPalette = false;
    QFont font;
    bool ownFont = false;
};

MarkState& markState()
{
    static MarkState state;
    return state;
}

// The component that follows the focus: the last one created, while it lives.
QPointer<TEvFocusColor>& activeComponent()
{
    static QPointer<TEvFocusColor> component;
    return component;
}

// The focus of an editable combo box or a spin box sits in its inner line edit; the control the
// user sees is the box.
QWidget* visibleControl(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QWidget* parent = edit->parentWidget();
        if (auto* combo = qobject_cast<QComboBox*>(parent); combo && combo->lineEdit() == edit)
            return combo;
        if (qobject_cast<QAbstractSpinBox*>(parent))
            return parent;
    }
    return w;
}

void restoreMarked()
{
    MarkState& s = markState();
    QWidget* w = s.control;
    s.control = nullptr;
    if (!w || w->metaObject() != s.meta)
        return;
    // A control that never had a palette or font of its own goes back to inheriting them.
    w->setPalette(s.ownPalette ? s.palette : QPalette());
    if (!s.ownPalette)
        w->setAttribute(Qt::WA_SetPalette, false);
    w->setFont(s.ownFont ? s.font : QFont());
    if (!s.ownFont)
        w->setAttribute(Qt::WA_SetFont, false);
    w->update();
}

} // namespace

TEvFocusColor::TEvFocusColor(QObject* owner) : QObject(owner)
{
    auto* ownerWidget = qobject_cast<QWidget*>(owner);
    FFont = ownerWidget ? ownerWidget->font() : QApplication::font();
    FColor = QApplication::palette().color(QPalette::ToolTipBase);
    markState() = MarkState();
    static bool hooked = false;
    if (!hooked && qApp) {
        hooked = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            // The application losing the activation is not a change of control.
            if (!now && !QApplication::activeWindow())
                return;
            if (TEvFocusColor* component = activeComponent())
                component->ActiveControlChanged();
        });
    }
    activeComponent() = this;
}

TEvFocusColor::~TEvFocusColor()
{
    markState() = MarkState();
}

QWidget* TEvFocusColor::MarkedControl()
{
    return markState().control;
}

void TEvFocusColor::SetChangeColor(bool value)
{
    if (value == FChangeColor)
        return;
    FChangeColor = value;
    ActiveControlChanged();
}

void TEvFocusColor::SetChangeFont(bool value)
{
    if (value == FChangeFont)
        return;
    FChangeFont = value;
    ActiveControlChanged();
}

void TEvFocusColor::SetColor(const QColor& value)
{
    if (value == FColor)
        return;
    FColor = value;
    ActiveControlChanged();
}

void TEvFocusColor::SetFont(const QFont& value)
{
    FFont = value;
    ActiveControlChanged();
}

void TEvFocusColor::SetSpecialControls(const QStringList& value)
{
    FSpecialControls = value;
    ActiveControlChanged();
}

void TEvFocusColor::ActiveControlChanged()
{
    restoreMarked();

    QWidget* control = QApplication::focusWidget();
    if (control)
        control = visibleControl(control);
    if (!IsFocusControl(control))
        return;
    if (!FChangeColor && !FChangeFont)
        return;
    bool change = !(FSkipTag != 0 && control->property("Tag").toInt() == FSkipTag);
    if (change && FOnChangeControl) {
        const QPointer<QWidget> guard = control;
        FOnChangeControl(this, control, change);
        if (!guard)
            return;
    }
    if (!change)
        return;

    MarkState& s = markState();
    s.control = control;
    s.meta = control->metaObject();
    s.ownPalette = control->testAttribute(Qt::WA_SetPalette);
    s.palette = control->palette();
    s.ownFont = control->testAttribute(Qt::WA_SetFont);
    s.font = control->font();
    if (FChangeColor) {
        QPalette pal = control->palette();
        pal.setColor(QPalette::Base, FColor);
        if (qobject_cast<QComboBox*>(control))
            pal.setColor(QPalette::Button, FColor);
        control->setPalette(pal);
    }
    if (FChangeFont)
        control->setFont(FFont);
    control->update();
}

bool TEvFocusColor::IsFocusControl(const QWidget* control) const
{
    if (!control)
        return false;
    if (qobject_cast<const QTextEdit*>(control))
        return FControls & fcRichEdit;
    if (qobject_cast<const QPlainTextEdit*>(control))
        return FControls & fcMemo;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return FControls & fcEdit;
    if (qobject_cast<const QComboBox*>(control))
        return FControls & fcComboBox;
    if (qobject_cast<const QListView*>(control))
        return FControls & fcListBox;
    if (qobject_cast<const QTreeView*>(control))
        return FControls & fcTreeView;
    if (qobject_cast<const QTableView*>(control))
        return FControls & fcListView;
    return FSpecialControls.contains(QString::fromLatin1(control->metaObject()->className()), Qt::CaseInsensitive);
}
