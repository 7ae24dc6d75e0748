#include "controls/ui/FocusColor.h"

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

#include <algorithm>
#include <vector>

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

// The components alive, in the order they were created; the last one follows the focus.
std::vector<FocusColor*>& components()
{
    static std::vector<FocusColor*> alive;
    return alive;
}

FocusColor* activeComponent()
{
    return components().empty() ? nullptr : components().back();
}

// The focus of an editable combo box or a spin box sits in its inner line edit, and that of an open
// combo box in its list; the control the user sees is the box.
QWidget* visibleControl(QWidget* w)
{
    if (w) {
        QWidget* list = w->window();
        if (auto* combo = qobject_cast<QComboBox*>(list->parentWidget()); combo && combo->view()->window() == list)
            return combo;
    }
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

FocusColor::FocusColor(QObject* owner) : QObject(owner)
{
    auto* ownerWidget = qobject_cast<QWidget*>(owner);
    m_font = ownerWidget ? ownerWidget->font() : QApplication::font();
    m_color = QApplication::palette().color(QPalette::ToolTipBase);
    // The control an earlier component marked gets its own look back; this one marks from now on.
    restoreMarked();
    static bool hooked = false;
    if (!hooked && qApp) {
        hooked = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            // The application losing the activation is not a change of control.
            if (!now && !QApplication::activeWindow())
                return;
            // Nor is the focus moving into an open combo box's list and back.
            if (now && visibleControl(now) == markState().control)
                return;
            if (FocusColor* component = activeComponent())
                component->activeControlChanged();
        });
    }
    components().push_back(this);
}

FocusColor::~FocusColor()
{
    // Nothing stays marked by a component that is gone; the one created before it, if any, follows
    // the focus again.
    restoreMarked();
    auto& alive = components();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

QWidget* FocusColor::markedControl()
{
    return markState().control;
}

void FocusColor::setChangeColor(bool value)
{
    if (value == m_changeColor)
        return;
    m_changeColor = value;
    activeControlChanged();
}

void FocusColor::setChangeFont(bool value)
{
    if (value == m_changeFont)
        return;
    m_changeFont = value;
    activeControlChanged();
}

void FocusColor::setColor(const QColor& value)
{
    if (value == m_color)
        return;
    m_color = value;
    activeControlChanged();
}

void FocusColor::setFont(const QFont& value)
{
    m_font = value;
    activeControlChanged();
}

void FocusColor::setSpecialControls(const QStringList& value)
{
    m_specialControls = value;
    activeControlChanged();
}

void FocusColor::activeControlChanged()
{
    restoreMarked();

    QWidget* control = QApplication::focusWidget();
    if (control)
        control = visibleControl(control);
    if (!isFocusControl(control))
        return;
    if (!m_changeColor && !m_changeFont)
        return;
    bool change = !(m_skipTag != 0 && control->property("Tag").toInt() == m_skipTag);
    if (change && m_onChangeControl) {
        const QPointer<QWidget> guard = control;
        m_onChangeControl(this, control, change);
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
    if (m_changeColor) {
        QPalette pal = control->palette();
        pal.setColor(QPalette::Base, m_color);
        if (qobject_cast<QComboBox*>(control))
            pal.setColor(QPalette::Button, m_color);
        control->setPalette(pal);
    }
    if (m_changeFont)
        control->setFont(m_font);
    control->update();
}

bool FocusColor::isFocusControl(const QWidget* control) const
{
    if (!control)
        return false;
    if (qobject_cast<const QTextEdit*>(control))
        return m_controls & fcRichEdit;
    if (qobject_cast<const QPlainTextEdit*>(control))
        return m_controls & fcMemo;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return m_controls & fcEdit;
    if (qobject_cast<const QComboBox*>(control))
        return m_controls & fcComboBox;
    if (qobject_cast<const QListView*>(control))
        return m_controls & fcListBox;
    if (qobject_cast<const QTreeView*>(control))
        return m_controls & fcTreeView;
    if (qobject_cast<const QTableView*>(control))
        return m_controls & fcListView;
    return m_specialControls.contains(QString::fromLatin1(control->metaObject()->className()), Qt::CaseInsensitive);
}
