#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

// Kinds of control the focus colour marks.
enum TEvFocusControl {
    fcEdit = 0x01,     // line edits and spin boxes (the date edits among them)
    fcMemo = 0x02,     // plain-text editors
    fcComboBox = 0x04, // combo boxes
    fcListBox = 0x08,  // list views
    fcRichEdit = 0x10, // rich-text editors
    fcTreeView = 0x20, // tree views
    fcListView = 0x40, // table views
};
Q_DECLARE_FLAGS(TEvFocusControls, TEvFocusControl)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusControls)

// Marks the control that holds the input focus, application-wide: whenever the focus moves, the
// control it leaves gets back the background colour and font it had, and the control it reaches,
// when of an accepted kind, takes Color and Font. One control at most is marked at any time,
// whatever the number of components; the last one created follows the focus.
//
// Neither side dangles: a marked control that is destroyed is simply forgotten, and a component
// that is destroyed stops following the focus (the control it marked keeps its look until it is
// restyled by its own code).
//
// A control whose dynamic property "Tag" equals a non-zero SkipTag is never marked.
class TEvFocusColor : public QObject
{
    Q_OBJECT
public:
    // Sender is the component; clearing change leaves the new control unmarked.
    using ChangingEvent = std::function<void(QObject* sender, QWidget* newControl, bool& change)>;

    // The focus font starts as a copy of the owner's font (the application's when the owner is not a
    // widget).
    explicit TEvFocusColor(QObject* owner = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return FChangeColor; }
    void SetChangeColor(bool value);
    bool ChangeFont() const { return FChangeFont; }
    void SetChangeFont(bool value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    TEvFocusControls Controls() const { return FControls; }
    void SetControls(TEvFocusControls value) { FControls = value; }
    QFont Font() const { return FFont; }
    void SetFont(const QFont& value);
    int SkipTag() const { return FSkipTag; }
    void SetSkipTag(int value) { FSkipTag = value; }
    // Class names (any case) of further controls to mark.
    QStringList SpecialControls() const { return FSpecialControls; }
    void SetSpecialControls(const QStringList& value);
    void SetOnChangeControl(ChangingEvent handler) { FOnChangeControl = std::move(handler); }

    // The control now marked, if any.
    static QWidget* MarkedControl();

private:
    void ActiveControlChanged();
    bool IsFocusControl(const QWidget* control) const;

    bool FChangeColor = true;
    bool FChangeFont = true;
    QColor FColor;
    TEvFocusControls FControls = fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit;
    QFont FFont;
    int FSkipTag = 0;
    QStringList FSpecialControls;
    ChangingEvent FOnChangeControl;
};
