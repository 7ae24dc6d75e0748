#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

// Kinds of control the focus colour marks.
enum FocusControl {
    fcEdit = 0x01,     // line edits and spin boxes (the date edits among them)
    fcMemo = 0x02,     // plain-text editors
    fcComboBox = 0x04, // combo boxes
    fcListBox = 0x08,  // list views
    fcRichEdit = 0x10, // rich-text editors
    fcTreeView = 0x20, // tree views
    fcListView = 0x40, // table views
};
Q_DECLARE_FLAGS(FocusControls, FocusControl)
Q_DECLARE_OPERATORS_FOR_FLAGS(FocusControls)

// Marks the control that holds the input focus, application-wide: whenever the focus moves, the
// control it leaves gets back the background colour and font it had, and the control it reaches,
// when of an accepted kind, takes color() and font(). One control at most is marked at any time,
// whatever the number of components; the last one created that still lives follows the focus.
//
// Neither side dangles: a marked control that is destroyed is simply forgotten. Creating or
// destroying a component gives the marked control its own look back; from the next move of the
// focus on, the component that now follows it marks.
//
// A control whose dynamic property "Tag" equals a non-zero skipTag is never marked.
class FocusColor : public QObject
{
    Q_OBJECT
public:
    // sender is the component; clearing change leaves the new control unmarked.
    using ChangingEvent = std::function<void(QObject* sender, QWidget* newControl, bool& change)>;

    // The focus font starts as a copy of the owner's font (the application's when the owner is not a
    // widget).
    explicit FocusColor(QObject* owner = nullptr);
    ~FocusColor() override;

    bool changeColor() const { return m_changeColor; }
    void setChangeColor(bool value);
    bool changeFont() const { return m_changeFont; }
    void setChangeFont(bool value);
    QColor color() const { return m_color; }
    void setColor(const QColor& value);
    FocusControls controls() const { return m_controls; }
    void setControls(FocusControls value) { m_controls = value; }
    QFont font() const { return m_font; }
    void setFont(const QFont& value);
    int skipTag() const { return m_skipTag; }
    void setSkipTag(int value) { m_skipTag = value; }
    // Class names (any case) of further controls to mark.
    QStringList specialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList& value);
    void setOnChangeControl(ChangingEvent handler) { m_onChangeControl = std::move(handler); }

    // The control now marked, if any.
    static QWidget* markedControl();

private:
    void activeControlChanged();
    bool isFocusControl(const QWidget* control) const;

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    FocusControls m_controls = fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit;
    QFont m_font;
    int m_skipTag = 0;
    QStringList m_specialControls;
    ChangingEvent m_onChangeControl;
};
