#pragma once

#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"

#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;

// Binds one data-aware control to one field of a ClientDataSet. The link tells the control when
// the record or the field changes (dataChanged) and when the dataset starts or stops editing
// (editingChanged); the control reports that the user changed the value (modified()) and writes it
// into the field when the link asks: before the dataset posts the record, and when the control
// asks itself (updateField, on leaving it). The write is asked only after a change by the user.
//
// Neither side dangles: a dataset destroyed first is forgotten (the control shows no field), and a
// link destroyed first stops listening to its dataset.
class FieldDataLink : public QObject, private ClientDataSet::Listener
{
    Q_OBJECT
public:
    // Writes the control's value into the field; false refuses the write (the control has told the
    // user why). May throw the field's DataSetError.
    using UpdateDataHandler = std::function<bool()>;

    explicit FieldDataLink(QObject* parent = nullptr);
    ~FieldDataLink() override;

    ClientDataSet* dataSet() const { return m_dataSet; }
    void setDataSet(ClientDataSet* dataSet);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    // The bound field while the dataset is open; nullptr otherwise.
    DataField* field() const;

    // Typing into the control puts a browsing dataset into edit mode (default on).
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // Read-only through this link, whatever the dataset allows.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // The field may be written through this link.
    bool canModify() const;
    // The dataset edits (or inserts) a record and the field may be written.
    bool editing() const;
    // Puts the dataset into edit mode when it browses and may edit by itself; true when the field
    // can be written afterwards.
    bool edit();

    void setUpdateDataHandler(UpdateDataHandler handler) { m_updateData = std::move(handler); }
    // The user changed the value shown by the control.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Has the control write its value when the user changed it; false when it refused.
    bool updateField();
    // Shows the field's value in the control again, dropping what the user typed.
    void reset() { notifyDataChanged(); }

signals:
    void dataChanged();
    void editingChanged();

private:
    void dataSetChanged(const DataField* field) override;
    void stateChanged() override;
    void updateRecord() override;
    void dataSetDestroyed() override;

    void notifyDataChanged();

    ClientDataSet* m_dataSet = nullptr;
    QString m_fieldName;
    bool m_autoEdit = true;
    bool m_readOnly = false;
    bool m_modified = false;
    UpdateDataHandler m_updateData;
};

// Thrown into a post when a control refused to write what the user typed; the control has already
// told the user (a beep or its own error handler), so a screen may show nothing more for it. The
// record stays in edit mode.
class FieldEntryRefused : public DataSetError
{
public:
    explicit FieldEntryRefused(const QString& fieldName);
};

// Tells the user, in the program's error box, why a field refused what was typed into a control.
void showFieldError(const DataSetError& error);

// Whether a key typed into a text control changes its text (a character, Backspace, Delete, paste or
// cut), so that the dataset must be put into edit mode first.
bool keyChangesText(const QKeyEvent* event);
