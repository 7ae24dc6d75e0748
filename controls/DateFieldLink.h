#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

// What a data-aware date edit needs of the date field it is bound to, and of the dataset behind
// it. One link serves one control. A dataset layer implements the field side (reading and writing
// the field, entering edit mode, the dataset's state) and tells the link when the record or the
// state changes; the control fills in the other side: it reports that the user changed the value,
// and writes its value into the field when the link asks (before the record is posted, or when
// the user leaves the control).
//
// The write is asked only when the control reported a change since the field was last shown; a
// control may refuse it (an impossible date that must not be completed), and the dataset layer
// then abandons the post and stays in edit mode.
class DateFieldLink : public QObject
{
    Q_OBJECT
public:
    // Writes the control's value into the field; false abandons the write. May throw the field's
    // conversion error.
    using UpdateDataHandler = std::function<bool()>;

    explicit DateFieldLink(QObject* parent = nullptr);

    // ---- The field side, implemented by the dataset layer ---------------------------------------
    // A field is bound (and its dataset is open).
    virtual bool HasField() const = 0;
    // The field's date; an invalid date when the field is null.
    virtual QDate FieldDate() const = 0;
    // Writes "dd/mm/yyyy" (or an empty text, which clears the field) through the field's own text
    // conversion. Throws when the field refuses it.
    virtual void SetFieldText(const QString& text) = 0;
    // Horizontal alignment the field asks its controls for.
    virtual Qt::Alignment FieldAlignment() const { return Qt::AlignLeft; }
    // The dataset is editing or inserting a record.
    virtual bool Editing() const = 0;
    // Typing into a control may put the dataset into edit mode by itself.
    virtual bool AutoEdit() const = 0;
    // The dataset and the field may be written (apart from this link's own ReadOnly).
    virtual bool FieldWritable() const = 0;
    // Puts the dataset into edit mode when it is not editing and may (AutoEdit); true when it is
    // editing afterwards.
    virtual bool StartEdit() = 0;

    // ---- The control side -------------------------------------------------------------------------
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // The field can be changed through this link.
    bool CanModify() const { return !m_readOnly && HasField() && FieldWritable(); }
    // Asks for edit mode on behalf of the control; false when the field cannot be changed now.
    bool Edit();
    void SetUpdateDataHandler(UpdateDataHandler handler) { m_updateData = std::move(handler); }
    // The control changed the value the user sees.
    void Modified() { m_modified = true; }
    bool IsModified() const { return m_modified; }
    // Has the control write its value when it changed it; false when the control refused.
    bool UpdateRecord();
    // Shows the field's value again in the control, dropping what the user typed.
    void Reset() { NotifyDataChanged(); }

signals:
    // The record or the field's value changed: the control shows the field again.
    void dataChanged();
    // The dataset entered or left edit mode.
    void editingChanged();

protected:
    // For the dataset layer: the record moved, was reloaded, or the field was written by others.
    void NotifyDataChanged();
    // For the dataset layer: the dataset's state changed between browsing and editing.
    void NotifyEditingChanged();

private:
    bool m_readOnly = false;
    bool m_modified = false;
    UpdateDataHandler m_updateData;
};
