#include "controls/ui/DbEdit.h"

#include "controls/FieldDataLink.h"
#include "platform/ClientDataSet.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {

// What a field of the type takes as typed text; an empty pattern takes anything.
QString entryPattern(const DataField& field)
{
    const FieldType type = field.dataType();
    if (DataField::isIntegerType(type) || type == FieldType::AutoInc)
        return QStringLiteral("[+-]?\\d{0,19}");
    if (DataField::isDecimalType(type)) {
        const int decimals = field.size();
        const int digits = field.precision() > decimals ? field.precision() - decimals : 18;
        return decimals > 0 ? QStringLiteral("-?\\d{0,%1}(,\\d{0,%2})?").arg(digits).arg(decimals)
                            : QStringLiteral("-?\\d{0,%1}").arg(digits);
    }
    if (DataField::isFloatType(type))
        return QStringLiteral("-?\\d*(,\\d*)?");
    return {};
}

bool isNumeric(FieldType type)
{
    return DataField::isIntegerType(type) || type == FieldType::AutoInc || DataField::isDecimalType(type) ||
           DataField::isFloatType(type);
}

} // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), m_dataLink(new FieldDataLink(this))
{
    // Writable only while the dataset edits.
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, m_dataLink, &FieldDataLink::modified);
    connect(m_dataLink, &FieldDataLink::dataChanged, this, [this] { fieldDataChanged(); });
    connect(m_dataLink, &FieldDataLink::editingChanged, this, [this] { setReadOnly(!m_dataLink->editing()); });
    m_dataLink->setUpdateDataHandler([this] { return writeFieldValue(); });
}

DbEdit::~DbEdit()
{
    // The link goes first, so that the dataset never reaches a half-destroyed edit.
    m_dataLink->setUpdateDataHandler(nullptr);
    m_dataLink->disconnect(this);
    delete m_dataLink;
}

ClientDataSet* DbEdit::dataSet() const
{
    return m_dataLink->dataSet();
}

void DbEdit::setDataSet(ClientDataSet* dataSet)
{
    m_dataLink->setDataSet(dataSet);
}

QString DbEdit::dataField() const
{
    return m_dataLink->fieldName();
}

void DbEdit::setDataField(const QString& fieldName)
{
    m_dataLink->setFieldName(fieldName);
}

DataField* DbEdit::field() const
{
    return m_dataLink->field();
}

void DbEdit::fieldDataChanged()
{
    const DataField* f = m_dataLink->field();
    fitField(f);
    setText(f ? f->asString() : QString());
    if (hasFocus() && !m_dataLink->editing())
        selectAll();
}

void DbEdit::fitField(const DataField* f)
{
    // Fields are rebuilt when a dataset without declared fields reopens: fit again then.
    if (f == m_fitted)
        return;
    m_fitted = f;
    const bool text = f && DataField::isTextType(f->dataType()) && f->size() > 0;
    setMaxLength(text ? f->size() : 32767);
    const QString pattern = f ? entryPattern(*f) : QString();
    delete validator();
    setValidator(pattern.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(pattern), this));
    setAlignment((f && isNumeric(f->dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

bool DbEdit::writeFieldValue()
{
    // An empty text clears a number or a date; a text field keeps what was typed as it is.
    m_dataLink->field()->setString(text());
    return true;
}

void DbEdit::focusOutEvent(QFocusEvent* event)
{
    // Another window taking the activation (a message box, a finder) is no exit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    try {
        if (!m_dataLink->updateField())
            return;
    } catch (const DataSetError& e) {
        // The field refused the text: the user stays in the edit to correct it.
        selectAll();
        setFocus(Qt::OtherFocusReason);
        showFieldError(e);
        return;
    }
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void DbEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Brings the field's value back, and the window still gets the key (its cancel button).
        m_dataLink->reset();
        selectAll();
        event->ignore();
        return;
    }
    if (keyChangesText(event))
        m_dataLink->edit();
    QLineEdit::keyPressEvent(event);
}
