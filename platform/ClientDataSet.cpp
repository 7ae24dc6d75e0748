/*
 * Keeps a table of records in memory that callers browse, sort, filter and edit, and logs the
 * changes so they can be applied to a database later. m_records owns the records, deleted ones
 * included while their deletion is pending; m_view holds raw pointers to those the filter accepts,
 * in index order, and m_cursor is a position in m_view. An edit works on m_buffer and reaches its
 * record only in post, which logs the change, recalculates and puts the record in its place. Field
 * reads go through currentValues, which m_probe redirects to one record while a filter or
 * calculation runs. adopt installs a new structure with its records, and transactionEnded settles
 * applied changes once the outcome is known.
 */
#include "platform/ClientDataSet.h"

#include "platform/DataSetError.h"
#include "platform/DataSetProvider.h"
#include "platform/SqlConnection.h"

#include <algorithm>

namespace {

const QVector<QVariant>& noValues()
{
    // Static because currentValues hands out a reference, which must outlive the call even when
    // there is no record to read.
    static const QVector<QVariant> v;
    return v;
}

QStringList splitNames(const QString& names)
{
    // Blank entries are dropped after trimming as well: " A; ;B " splits into " A", " " and "B ",
    // and gives A and B.
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

template <typename T> int cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Values are stored in one known form per field type (see FieldType), so they are read in place.
template <typename T> const T& as(const QVariant& v)
{
    // The cast is unchecked: the variant must already hold exactly T, which is why values are
    // converted to the field's type before they are stored or compared.
    return *static_cast<const T*>(v.constData());
}

// Orders two stored values of one field, giving -1, 0 or 1. A null sorts before a value and equals
// another null. Text compares case-sensitively and without locale rules. Types not handled here
// compare as equal, so sorting by such a field leaves the order unchanged.
int compareStored(FieldType type, const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (DataField::isTextType(type))
        return QString::compare(as<QString>(a), as<QString>(b));
    if (DataField::isIntegerType(type))
        return cmp(as<qint64>(a), as<qint64>(b));
    if (DataField::isFloatType(type))
        return cmp(as<double>(a), as<double>(b));
    if (DataField::isDecimalType(type))
        return cmp(as<Decimal>(a), as<Decimal>(b));
    switch (type) {
    case FieldType::Boolean:
        return cmp(as<bool>(a), as<bool>(b));
    case FieldType::Date:
        return cmp(as<QDate>(a), as<QDate>(b));
    case FieldType::Time:
        return cmp(as<QTime>(a), as<QTime>(b));
    case FieldType::DateTime:
    case FieldType::SqlTimeStamp:
        return cmp(as<QDateTime>(a), as<QDateTime>(b));
    case FieldType::Blob:
        return cmp(as<QByteArray>(a), as<QByteArray>(b));
    default:
        return 0;
    }
}

bool sameValue(FieldType type, const QVariant& a, const QVariant& b)
{
    // compareStored would call any two nested values equal, so these are compared by identity: the
    // same child data set object, or both null.
    if (type == FieldType::Nested)
        return a.isNull() == b.isNull() &&
               (a.isNull() || as<std::shared_ptr<ClientDataSet>>(a) == as<std::shared_ptr<ClientDataSet>>(b));
    return compareStored(type, a, b) == 0;
}

// Restores a member on scope exit (filter and calculation probes).
template <typename T> struct Restore
{
    T& ref;
    T old;
    Restore(T& r, T v) : ref(r), old(r) { ref = v; }
    ~Restore() { ref = old; }
};

} // namespace

ClientDataSet::ClientDataSet() = default;

// Disconnecting comes first because it may end a pending commit and so still notify listeners. The
// list is then moved out and cleared, so a listener that calls removeListener from
// dataSetDestroyed does not disturb the loop.
ClientDataSet::~ClientDataSet()
{
    setConnection(nullptr);
    const std::vector<Listener*> listeners = std::move(m_listeners);
    m_listeners.clear();
    for (Listener* l : listeners)
        l->dataSetDestroyed();
}

// ---- Structure ---------------------------------------------------------------------------------------

DataField& ClientDataSet::createField(const QString& name, FieldType type, int size, FieldKind kind, int precision)
{
    // Appends without checking for a duplicate name and without touching m_fieldByName or
    // m_calcCount; the caller has to run rebuildFieldIndex afterwards, as addCalculatedField does.
    auto f = std::unique_ptr<DataField>(new DataField(this, name, type, size, kind));
    f->m_precision = precision;
    f->m_index = int(m_fields.size());
    m_fields.push_back(std::move(f));
    return *m_fields.back();
}

DataField& ClientDataSet::addField(const QString& name, FieldType type, int size, bool required, int precision)
{
    // Records store values by field position, so the structure may only grow while the set is
    // closed and has no records to realign.
    if (isActive())
        throw DataSetError(
            QStringLiteral("Não é possível acrescentar o campo %1 a um conjunto de dados aberto").arg(name));
    if (findField(name))
        throw DataSetError(QStringLiteral("Campo '%1' duplicado").arg(name));
    // Calculated fields stay after the data fields.
    auto it = std::find_if(m_fields.begin(), m_fields.end(),
                           [](const std::unique_ptr<DataField>& f) { return f->kind() == FieldKind::Calculated; });
    auto f = std::unique_ptr<DataField>(new DataField(this, name, type, size, FieldKind::Data));
    f->m_precision = precision;
    f->m_required = required;
    f->m_declared = true;
    DataField& ref = *f;
    // Positions after the insertion point shift: with A, B and calculated T at 2, a new C takes 2
    // and T moves to 3, hence the renumbering that follows. References to fields handed out
    // earlier stay valid, since the vector moves only the owning pointers.
    m_fields.insert(it, std::move(f));
    rebuildFieldIndex();
    return ref;
}

DataField& ClientDataSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    if (isActive())
        throw DataSetError(
            QStringLiteral("Não é possível acrescentar o campo %1 a um conjunto de dados aberto").arg(name));
    if (findField(name))
        throw DataSetError(QStringLiteral("Campo '%1' duplicado").arg(name));
    DataField& f = createField(name, type, size, FieldKind::Calculated, 0);
    f.m_declared = true;
    rebuildFieldIndex();
    return f;
}

// Brings all that depends on field positions back in step: each field's index and owner, the
// upper-case name lookup, the count of calculated fields and the index field positions. It has to
// run after every change to m_fields.
void ClientDataSet::rebuildFieldIndex()
{
    m_fieldByName.clear();
    m_calcCount = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->m_index = int(i);
        m_fields[i]->m_dataSet = this;
        m_fieldByName.insert(m_fields[i]->fieldName().toUpper(), int(i));
        if (m_fields[i]->kind() == FieldKind::Calculated)
            ++m_calcCount;
    }
    QVector<int> index;
    for (const QString& n : splitNames(m_indexNames)) {
        const DataField* f = findField(n);
        if (!f) {
            // The new structure lacks an index field: back to the natural order.
            m_indexNames.clear();
            // One missing field drops the whole order, not just its own part, because sorting by
            // the remaining fields would be a different order from the one requested.
            index.clear();
            break;
        }
        index << f->index();
    }
    m_indexFields = index;
}

// Destroys the fields that came with loaded data, so references to them end here. An index order
// that names one of them is lost as well, through rebuildFieldIndex.
void ClientDataSet::dropUndeclaredFields()
{
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                  [](const std::unique_ptr<DataField>& f) { return !f->m_declared; }),
                   m_fields.end());
    rebuildFieldIndex();
}

DataField* ClientDataSet::findField(const QString& name) const
{
    // Names match without regard to case or surrounding blanks, because the keys were stored in
    // upper case. An unknown name gives null here and an exception in field.
    const auto it = m_fieldByName.constFind(name.trimmed().toUpper());
    return it == m_fieldByName.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

DataField& ClientDataSet::field(const QString& name) const
{
    DataField* f = findField(name);
    if (!f)
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return *f;
}

void ClientDataSet::createDataSet()
{
    if (m_fields.empty())
        throw DataSetError(QStringLiteral("Nenhum campo definido para o conjunto de dados"));
    close();
    // The state has to change before first is called, since its checkBrowseMode throws on an
    // inactive set.
    setState(State::Browse);
    first();
}

// Replaces structure and data in one step, without closing the set. Everything that can fail,
// missing declared fields and value conversions, happens on the incoming data first, so an
// exception leaves the present fields and records as they were. An edit under way is dropped
// without being posted.
void ClientDataSet::adopt(std::vector<std::unique_ptr<DataField>> incoming, std::vector<RecordPtr> records)
{
    // Declared data fields must all be present; each takes the incoming field's place (so the
    // incoming values keep their positions) and converts the values to its own type.
    std::vector<int> declaredAt(incoming.size(), -1);
    for (size_t d = 0; d < m_fields.size(); ++d) {
        const DataField& decl = *m_fields[d];
        if (!decl.m_declared || decl.kind() != FieldKind::Data)
            continue;
        size_t i = 0;
        while (i < incoming.size() && incoming[i]->fieldName().compare(decl.fieldName(), Qt::CaseInsensitive) != 0)
            ++i;
        if (i == incoming.size())
            throw DataSetError(QStringLiteral("Campo '%1' não encontrado").arg(decl.fieldName()));
        // Maps an incoming position to the declared field that takes it; -1 marks an incoming
        // field with no declaration, which is installed as it is.
        declaredAt[i] = int(d);
    }
    for (size_t i = 0; i < incoming.size(); ++i) {
        if (declaredAt[i] < 0)
            continue;
        const DataField& decl = *m_fields[size_t(declaredAt[i])];
        if (decl.dataType() == incoming[i]->dataType())
            continue; // same type: values taken as they come (a wider text widens the field below)
        // The originals are converted along with the values, because differsFromOriginal later
        // reads both in the declared type.
        for (RecordPtr& r : records) {
            r->values[int(i)] =
                DataField::convert(r->values[int(i)], decl.dataType(), decl.size(), decl.size(), decl.fieldName());
            if (!r->original.isEmpty())
                r->original[int(i)] = DataField::convert(r->original[int(i)], decl.dataType(), decl.size(), decl.size(),
                                                         decl.fieldName());
        }
    }

    // From here on nothing throws: install.
    const State before = m_state;
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse; // listeners hear of it once everything is in place
        m_editing = nullptr;
    }
    std::vector<std::unique_ptr<DataField>> calc;
    std::vector<std::unique_ptr<DataField>> final;
    for (size_t i = 0; i < incoming.size(); ++i) {
        if (declaredAt[i] < 0) {
            final.push_back(std::move(incoming[i]));
            continue;
        }
        std::unique_ptr<DataField> decl = std::move(m_fields[size_t(declaredAt[i])]);
        // A declared text size only grows: 20 against an incoming 40 becomes 40, while 40 against
        // 20 stays 40. Size 0 outranks any positive size, so an incoming 0 replaces 20 and a
        // declared 0 stays.
        if (decl->dataType() == incoming[i]->dataType() && DataField::isTextType(decl->dataType()) &&
            decl->m_size > 0 && (incoming[i]->m_size == 0 || incoming[i]->m_size > decl->m_size))
            decl->m_size = incoming[i]->m_size;
        decl->m_key = incoming[i]->m_key;
        decl->m_origin = incoming[i]->m_origin;
        decl->m_readOnly = decl->m_readOnly || incoming[i]->m_readOnly;
        decl->m_subtype = incoming[i]->m_subtype;
        decl->m_nestedTemplate = incoming[i]->m_nestedTemplate;
        final.push_back(std::move(decl));
    }
    // Declared data fields were moved out above and left null entries behind, hence the test on f.
    // Undeclared fields of the previous structure are not carried over and die when m_fields is
    // replaced.
    for (std::unique_ptr<DataField>& f : m_fields)
        if (f && f->m_declared && f->kind() == FieldKind::Calculated)
            calc.push_back(std::move(f));
    const int dataCount = int(final.size());
    for (std::unique_ptr<DataField>& f : calc)
        final.push_back(std::move(f));
    m_fields = std::move(final);
    rebuildFieldIndex();

    m_records = std::move(records);
    for (RecordPtr& r : m_records) {
        // Records get fresh ids from a counter that is not reset here, so a bookmark taken before
        // the replacement does not land on an unrelated new record.
        r->id = m_nextId++;
        // Incoming records may lack slots for the declared calculated fields. These fields come
        // last, so growing the vector adds null slots without shifting a data value.
        if (r->values.size() != int(m_fields.size()))
            r->values.resize(int(m_fields.size()));
        if (!r->original.isEmpty() && r->original.size() != int(m_fields.size()))
            r->original.resize(int(m_fields.size()));
        // Records may arrive with changes already logged; the counter moves past them, so that
        // later changes sort after. With an incoming sequence of 7, the next one is at least 8.
        if (r->changeSeq)
            m_nextChangeSeq = std::max(m_nextChangeSeq, r->changeSeq + 1);
    }
    Q_UNUSED(dataCount)
    m_updateErrors.clear();
    m_state = State::Browse;
    m_modified = false;
    m_newRecord = false;
    m_editing = nullptr;
    // Calculated values have to be ready before the view is built, since the filter and the index
    // may read them.
    for (RecordPtr& r : m_records)
        calculate(r.get());
    rebuildView();
    if (before != State::Browse)
        notifyStateChanged();
    notifyChanged();
}

// The record is owned by m_records at once but is not yet in m_view; append and insert place it
// there. Its values are all null, one slot for each field.
ClientDataSet::Record* ClientDataSet::newRecord()
{
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values.resize(int(m_fields.size()));
    Record* raw = r.get();
    m_records.push_back(std::move(r));
    return raw;
}

// ---- Values as fields see them ---------------------------------------------------------------------

const QVector<QVariant>& ClientDataSet::currentValues() const
{
    // The probe comes first, so that a filter or calculation reads the record being tested even
    // while another one is being edited. Next comes the edit buffer, then the record under the
    // cursor.
    if (m_probe)
        return m_probe->values;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer;
    if (!m_view.empty())
        return m_view[size_t(m_cursor)]->values;
    return noValues();
}

ClientDataSet::Record* ClientDataSet::currentRecord() const
{
    if (m_editing)
        return m_editing;
    return m_view.empty() ? nullptr : m_view[size_t(m_cursor)];
}

void ClientDataSet::writeField(int index, const QVariant& storedValue)
{
    // During a calculation the write goes straight into the probed record, not into m_buffer, and
    // neither marks the edit as modified nor notifies. Only calculated fields are accepted, so a
    // calculation cannot change data without it being logged.
    if (m_calculating) {
        if (m_fields[size_t(index)]->kind() != FieldKind::Calculated)
            throw DataSetError(QStringLiteral("Só campos calculados podem ser alterados no cálculo (%1)")
                                   .arg(m_fields[size_t(index)]->fieldName()));
        // The cast is valid because calculate sets m_probe from a non-const Record.
        const_cast<Record*>(m_probe)->values[index] = storedValue;
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataSetError(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    m_buffer[index] = storedValue;
    m_modified = true;
    notifyChanged(m_fields[size_t(index)].get());
}

void ClientDataSet::addListener(Listener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void ClientDataSet::removeListener(Listener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void ClientDataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    notifyStateChanged();
}

void ClientDataSet::notifyStateChanged()
{
    // Works on a copy, so listeners may register or unregister during the call. One that is
    // removed by an earlier listener in the same round is still called, and must therefore live
    // until the round ends.
    for (Listener* l : std::vector<Listener*>(m_listeners))
        l->stateChanged();
}

void ClientDataSet::notifyChanged(const DataField* field)
{
    // Silent while a probe is set: a listener reading fields then would see the probed record
    // instead of the current one.
    if (m_listeners.empty() || m_probe)
        return;
    for (Listener* l : std::vector<Listener*>(m_listeners))
        l->dataSetChanged(field);
}

void ClientDataSet::checkActive() const
{
    if (m_state == State::Inactive)
        throw DataSetError(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
}

void ClientDataSet::updateRecord()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    for (Listener* l : std::vector<Listener*>(m_listeners))
        l->updateRecord();
}

// Ends an edit before the cursor or the view changes. Listeners first hand over their pending
// input, which may set m_modified, and only then is the choice made between post and cancel. An
// untouched insert is thus discarded: two appends in a row with nothing entered leave one new
// record, not two. If post throws, the edit stays open and the caller's operation does not happen.
void ClientDataSet::checkBrowseMode()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert) {
        updateRecord();
        if (m_modified)
            post();
        else
            cancel();
    }
}

void ClientDataSet::calculate(Record* record)
{
    if (!m_calc || m_calcCount == 0)
        return;
    // Both guards put the old values back even when the callback throws; otherwise later reads and
    // writes would keep going to this record.
    Restore<const Record*> probe(m_probe, record);
    Restore<bool> calculating(m_calculating, true);
    m_calc(*this);
}

// ---- View ------------------------------------------------------------------------------------------

bool ClientDataSet::accepts(Record* record) const
{
    // Tested before the filter, and also when no filter is active: a deleted record stays in
    // m_records until its deletion is settled but must not show in the view.
    if (record->deleted)
        return false;
    if (!m_filtered || !m_filter)
        return true;
    // The predicate reads fields of the data set itself, so m_probe has to point at the candidate
    // during the call; the cast is needed because this method is const.
    auto self = const_cast<ClientDataSet*>(this);
    Restore<const Record*> probe(self->m_probe, record);
    return m_filter(*this);
}

// Compares field by field, and the first difference decides: with index "CITY;NAME", the name
// counts only between records of the same city. Full equality gives false both ways, as the sort
// and the binary search require.
bool ClientDataSet::lessThan(const Record* a, const Record* b) const
{
    for (int i : m_indexFields) {
        const int c = compareStored(m_fields[size_t(i)]->dataType(), a->values.at(i), b->values.at(i));
        if (c)
            return c < 0;
    }
    return false;
}

// Recomputes the view from m_records. keepOn is looked up by address, and the cursor falls back to
// the first record when it is null or no longer accepted.
void ClientDataSet::rebuildView(Record* keepOn)
{
    m_view.clear();
    m_view.reserve(m_records.size());
    for (RecordPtr& r : m_records)
        if (accepts(r.get()))
            m_view.push_back(r.get());
    // The sort is stable, so records with equal keys keep their order in m_records.
    if (!m_indexFields.isEmpty())
        std::stable_sort(m_view.begin(), m_view.end(),
                         [this](const Record* a, const Record* b) { return lessThan(a, b); });
    int pos = 0;
    if (keepOn) {
        const auto it = std::find(m_view.begin(), m_view.end(), keepOn);
        if (it != m_view.end())
            pos = int(it - m_view.begin());
    }
    m_cursor = pos;
    m_bof = pos == 0;
    m_eof = m_view.empty();
    notifyChanged();
}

void ClientDataSet::placeInView(Record* record)
{
    // The record is normally under the cursor, which saves a search. When it is not in the view,
    // pos ends up equal to the view's size and present is false.
    int pos = (m_cursor < int(m_view.size()) && m_view[size_t(m_cursor)] == record)
                  ? m_cursor
                  : int(std::find(m_view.begin(), m_view.end(), record) - m_view.begin());
    const bool present = pos < int(m_view.size());
    if (!accepts(record)) {
        // The record left the filter: the cursor stays where it was, now on the next record.
        if (present)
            m_view.erase(m_view.begin() + pos);
        // Clamping covers the removal of the last row: with 5 records and the one at 4 leaving,
        // the cursor goes to 3. An empty view gives 0.
        m_cursor = std::clamp(pos, 0, std::max(0, int(m_view.size()) - 1));
        m_eof = m_view.empty();
        return;
    }
    if (!m_indexFields.isEmpty()) {
        // The rest of the view is already sorted, so comparing with the two neighbours is enough.
        // With keys 10, 20, 30, changing 20 to 25 leaves the record in place; changing it to 35
        // fails against 30.
        const bool inOrder = present && (pos == 0 || !lessThan(record, m_view[size_t(pos) - 1])) &&
                             (pos + 1 == int(m_view.size()) || !lessThan(m_view[size_t(pos) + 1], record));
        if (!inOrder) {
            // A record whose key moved goes after the records it equals.
            if (present)
                m_view.erase(m_view.begin() + pos);
            // The misplaced record was taken out first because the binary search needs a sorted
            // range. In the example with 35, the search over 10 and 30 gives position 2, the end.
            const auto at = std::upper_bound(m_view.begin(), m_view.end(), record,
                                             [this](const Record* a, const Record* b) { return lessThan(a, b); });
            pos = int(at - m_view.begin());
            m_view.insert(at, record);
        }
    } else if (!present) {
        pos = std::clamp(m_cursor, 0, int(m_view.size()));
        m_view.insert(m_view.begin() + pos, record);
    }
    m_cursor = pos;
    m_eof = false;
    m_bof = false;
}

void ClientDataSet::setCursor(int position)
{
    // An empty view also gives 0, so a cursor of 0 does not prove there is a record; code that
    // uses it to read m_view checks for an empty view first.
    m_cursor = std::clamp(position, 0, std::max(0, int(m_view.size()) - 1));
}

void ClientDataSet::removeRecord(Record* record)
{
    // The view entry goes first because it is only a raw pointer; erasing from m_records destroys
    // the record, and the caller's pointer is invalid afterwards.
    m_view.erase(std::remove(m_view.begin(), m_view.end(), record), m_view.end());
    m_records.erase(
        std::remove_if(m_records.begin(), m_records.end(), [record](const RecordPtr& r) { return r.get() == record; }),
        m_records.end());
}

// ---- Navigation --------------------------------------------------------------------------------------

void ClientDataSet::first()
{
    checkBrowseMode();
    m_cursor = 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyChanged();
}

void ClientDataSet::last()
{
    checkBrowseMode();
    setCursor(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
    notifyChanged();
}

// On the last record the cursor stays where it is and only m_eof is set, without a notification. A
// loop that tests m_eof before each step therefore still visits the last record.
void ClientDataSet::next()
{
    checkBrowseMode();
    if (m_cursor + 1 < int(m_view.size())) {
        ++m_cursor;
        m_bof = false;
        notifyChanged();
    } else {
        m_eof = true;
    }
}

void ClientDataSet::prior()
{
    checkBrowseMode();
    if (m_cursor > 0) {
        --m_cursor;
        m_eof = false;
        notifyChanged();
    } else {
        m_bof = true;
    }
}

// Record numbers start at 1 and are clamped: with 5 records, 9 selects the fifth and 0 the first.
void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    setCursor(recNo - 1);
    m_bof = m_eof = m_view.empty();
    notifyChanged();
}

// Reads any row of the view without moving the cursor. The row being edited shows its buffer,
// unposted changes included. A number out of range or a field of another data set gives an invalid
// value.
QVariant ClientDataSet::valueAt(int recNo, const DataField& field) const
{
    if (recNo < 1 || recNo > int(m_view.size()) || &field.dataSet() != this)
        return {};
    const Record* r = m_view[size_t(recNo) - 1];
    const QVector<QVariant>& values = (m_editing && r == m_editing) ? m_buffer : r->values;
    return values.value(field.index());
}

ClientDataSet::Bookmark ClientDataSet::bookmark() const
{
    const Record* r = currentRecord();
    return Bookmark{r ? r->id : 0};
}

// Searches the view only, so a record that is deleted or filtered out is not found. The check
// before the search may post an edit, and with it move the cursor, even when the result is false.
bool ClientDataSet::gotoBookmark(const Bookmark& bookmark)
{
    checkBrowseMode();
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (m_view[i]->id == bookmark.id) {
            m_cursor = int(i);
            m_bof = m_eof = false;
            notifyChanged();
            return true;
        }
    }
    return false;
}

// Scans the view from its first row and stops at the first record that matches on every key;
// without a match the cursor is not moved by the search. PartialKey and CaseInsensitive affect
// text fields only: a partial "Sil" finds "Silva". The number of names and of values must agree.
bool ClientDataSet::locate(const QString& fieldNames, const QVariantList& values, int options)
{
    checkBrowseMode();
    const QStringList names = splitNames(fieldNames);
    if (names.isEmpty() || names.size() != values.size())
        throw DataSetError(QStringLiteral("Locate: %1 campos e %2 valores").arg(names.size()).arg(values.size()));
    struct Key
    {
        int index;
        FieldType type;
        QVariant value;
        QString text;
    };
    QVector<Key> keys;
    for (int k = 0; k < names.size(); ++k) {
        const DataField& f = field(names[k]);
        Key key{f.index(), f.dataType(), {}, {}};
        if (DataField::isTextType(f.dataType())) {
            // Converted with size 0 instead of the field's size, unlike the other types below.
            key.text = values[k].isNull() ? QString()
                                          : DataField::convert(values[k], f.dataType(), 0, 0, f.fieldName()).toString();
            key.value = values[k].isNull() ? QVariant() : QVariant(key.text);
        } else {
            try {
                key.value = DataField::convert(values[k], f.dataType(), f.size(), f.size(), f.fieldName());
            } catch (const DataSetError&) {
                return false; // a value that is no value of the field matches no record
            }
        }
        keys << key;
    }
    const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool partial = options & PartialKey;
    for (size_t i = 0; i < m_view.size(); ++i) {
        const QVector<QVariant>& v = m_view[i]->values;
        bool match = true;
        for (const Key& key : keys) {
            const QVariant& have = v.at(key.index);
            // A null key matches only a null value, and a null value matches only a null key, even
            // with PartialKey.
            if (key.value.isNull() || have.isNull()) {
                match = key.value.isNull() && have.isNull();
            } else if (DataField::isTextType(key.type)) {
                const QString& s = as<QString>(have);
                match = partial ? s.startsWith(key.text, cs) : s.compare(key.text, cs) == 0;
            } else {
                match = compareStored(key.type, have, key.value) == 0;
            }
            if (!match)
                break;
        }
        if (match) {
            m_cursor = int(i);
            m_bof = m_eof = false;
            notifyChanged();
            return true;
        }
    }
    return false;
}

void ClientDataSet::setIndexFieldNames(const QString& names)
{
    // All names are resolved before anything is changed, so an unknown one throws and leaves the
    // current order intact. An empty list restores the natural order of m_records.
    QVector<int> index;
    for (const QString& n : splitNames(names))
        index << field(n).index();
    if (isActive())
        checkBrowseMode();
    m_indexNames = names;
    m_indexFields = index;
    if (isActive())
        rebuildView(currentRecord());
}

// The predicate is stored even while filtering is off and takes effect once setFiltered turns it
// on. With filtering on, the rebuilt view starts at its first record.
void ClientDataSet::setFilter(FilterFunction predicate)
{
    if (isActive())
        checkBrowseMode();
    m_filter = std::move(predicate);
    if (isActive() && m_filtered)
        rebuildView();
}

void ClientDataSet::setFiltered(bool filtered)
{
    if (isActive())
        checkBrowseMode();
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (isActive())
        rebuildView();
}

// ---- Editing -----------------------------------------------------------------------------------------

void ClientDataSet::beginInsert(Record* r)
{
    // Expects r to be in the view already, at m_cursor, because cancel works out the position to
    // return to from there.
    m_editing = r;
    m_newRecord = true;
    m_buffer = r->values;
    m_modified = false;
    m_bof = m_eof = false;
    setState(State::Insert);
    notifyChanged();
}

void ClientDataSet::append()
{
    checkBrowseMode();
    Record* r = newRecord();
    m_view.push_back(r);
    m_cursor = int(m_view.size()) - 1;
    beginInsert(r);
}

void ClientDataSet::insert()
{
    checkBrowseMode();
    Record* r = newRecord(); // at the end of m_records; moved before the current record below
    // The record is also moved within m_records, not just in the view; otherwise a later
    // rebuildView without an index would show it at the end.
    if (!m_view.empty()) {
        Record* here = m_view[size_t(m_cursor)];
        RecordPtr owned = std::move(m_records.back());
        m_records.pop_back();
        const auto at =
            std::find_if(m_records.begin(), m_records.end(), [here](const RecordPtr& p) { return p.get() == here; });
        m_records.insert(at, std::move(owned));
    }
    // m_cursor needs no change: the record that was there shifts one place down, and the same
    // position now holds the new one.
    m_view.insert(m_view.begin() + (m_view.empty() ? 0 : m_cursor), r);
    beginInsert(r);
}

void ClientDataSet::edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // With nothing to edit, an edit turns into an insert, so callers may find the set in Insert
    // state afterwards.
    if (m_view.empty()) {
        insert();
        return;
    }
    m_editing = m_view[size_t(m_cursor)];
    m_newRecord = false;
    // Edits go to this copy and the record stays untouched until post, which is why cancel has no
    // values to restore.
    m_buffer = m_editing->values;
    m_modified = false;
    setState(State::Edit);
}

void ClientDataSet::post()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    for (Listener* l : std::vector<Listener*>(m_listeners))
        l->updateRecord();
    // The hook runs after listeners have delivered their input and before the required fields are
    // checked, so it can still fill them in. An exception from it or from the check leaves the
    // edit open with its buffer.
    if (m_beforePost)
        m_beforePost();
    for (const auto& f : m_fields)
        if (f->kind() == FieldKind::Data && f->isRequired() && m_buffer.at(f->index()).isNull())
            throw DataSetError(QStringLiteral("Campo '%1' deve ter um valor").arg(f->fieldName()));
    Record* r = m_editing;
    if (m_newRecord) {
        r->values = m_buffer;
        // Set before noteChange, which stores no originals for an inserted record, as there is no
        // earlier version of it.
        r->inserted = true;
        noteChange(r);
    } else if (m_modified) {
        noteChange(r); // keeps the values before this first change as the originals
        r->values = m_buffer;
        // Compared afresh on each post: a value going from 10 to 12 and later back to 10 ends as
        // unmodified. An inserted record stays marked as inserted, whatever is edited later.
        if (!r->inserted)
            r->modified = differsFromOriginal(r);
    }
    m_state = State::Browse; // listeners hear of it at the end, with the record in its place
    m_editing = nullptr;
    m_newRecord = false;
    m_modified = false;
    // Comes before the placement, because the filter and the index may depend on calculated
    // fields.
    calculate(r);
    placeInView(r);
    notifyStateChanged();
    notifyChanged();
    if (m_afterPost)
        m_afterPost();
}

void ClientDataSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Record* r = m_editing;
    const bool wasNew = m_newRecord;
    m_state = State::Browse; // listeners hear of it at the end, with the record back in place
    m_editing = nullptr;
    m_newRecord = false;
    m_modified = false;
    m_buffer.clear();
    if (wasNew) {
        const int pos = m_cursor;
        removeRecord(r);
        // After cancelling an append to 3 records, position 3 no longer exists and the cursor goes
        // to 2. After an insert at 1, it stays at 1, which is again the record that was current
        // before.
        setCursor(pos > 0 && pos >= int(m_view.size()) ? pos - 1 : pos);
        m_eof = m_view.empty();
        m_bof = m_view.empty() || m_cursor == 0;
    }
    notifyStateChanged();
    notifyChanged();
}

void ClientDataSet::deleteRecord()
{
    checkActive();
    // A record not posted yet only needs its insert cancelled; carrying on would delete the
    // neighbour that takes its place.
    if (m_state == State::Insert && m_newRecord) {
        cancel();
        return;
    }
    cancel();
    if (m_view.empty())
        throw DataSetError(QStringLiteral("Operação não permitida em um conjunto de dados vazio"));
    Record* r = m_view[size_t(m_cursor)];
    const int pos = m_cursor;
    // An added record that was not applied leaves no trace. If its insert was applied and awaits
    // the commit, the record is kept and marked as deleted, since the database may end up holding
    // it.
    if (r->inserted && !(r->applied && r->appliedExists)) {
        removeRecord(r);
    } else {
        r->deleted = true;
        noteChange(r);
        m_view.erase(m_view.begin() + pos);
    }
    // The same position now holds the next record, or the clamp moves to the new last one.
    setCursor(pos);
    m_eof = m_view.empty();
    m_bof = m_view.empty();
    notifyChanged();
}

// ---- Change log --------------------------------------------------------------------------------------

void ClientDataSet::noteChange(Record* r)
{
    // Numbered at the first change only, so the sequence follows the order in which records were
    // first changed; 0 means nothing is logged.
    if (!r->changeSeq)
        r->changeSeq = m_nextChangeSeq++;
    // Must run before the new values are stored. The originals are taken once, so several posts in
    // a row still lead back to the values before the first.
    if (r->original.isEmpty() && !r->inserted)
        r->original = r->values;
}

int ClientDataSet::changeCount() const
{
    int n = 0;
    for (const RecordPtr& r : m_records)
        if (isChanged(r.get()))
            ++n;
    return n;
}

ClientDataSet::UpdateStatus ClientDataSet::updateStatus() const
{
    // Reads the flags of the stored record, so an edit under way does not count until it is
    // posted.
    const Record* r = currentRecord();
    if (!r)
        return UpdateStatus::Unmodified;
    if (r->inserted)
        return UpdateStatus::Inserted;
    if (r->deleted)
        return UpdateStatus::Deleted;
    return r->modified ? UpdateStatus::Modified : UpdateStatus::Unmodified;
}

QVariant ClientDataSet::oldValue(const DataField& field) const
{
    const Record* r = currentRecord();
    if (!r || r->inserted)
        return {};
    // Without saved originals the stored values serve; an edit leaves these alone, so during a
    // first edit this still gives the value before it. An inserted record has no old value.
    const QVector<QVariant>& v = r->original.isEmpty() ? r->values : r->original;
    return v.value(field.index());
}

// Undoes the whole log, posted changes included: added records go, deleted ones return and changed
// ones get their originals back. An edit under way is cancelled first, so that keep cannot be a
// new record which cancel destroys.
void ClientDataSet::cancelUpdates()
{
    checkActive();
    cancel();
    Record* keep = currentRecord();
    std::vector<RecordPtr> kept;
    kept.reserve(m_records.size());
    for (RecordPtr& r : m_records) {
        if (r->inserted)
            continue;
        if (!r->original.isEmpty())
            r->values = r->original;
        r->modified = r->deleted = false;
        r->changeSeq = 0;
        r->applied = r->appliedExists = false;
        r->appliedValues.clear();
        kept.push_back(std::move(r));
    }
    const bool keepAlive =
        keep && std::any_of(kept.begin(), kept.end(), [keep](const RecordPtr& p) { return p.get() == keep; });
    m_records = std::move(kept);
    m_updateErrors.clear();
    rebuildView(keepAlive ? keep : nullptr);
}

// Takes the present state as the new baseline without contacting the database: deleted records go
// for good and no change remains to be applied. Unlike cancelUpdates, it posts a modified edit
// first.
void ClientDataSet::mergeChangeLog()
{
    checkBrowseMode();
    Record* keep = currentRecord();
    std::vector<RecordPtr> kept;
    kept.reserve(m_records.size());
    for (RecordPtr& r : m_records) {
        if (r->deleted)
            continue;
        r->original.clear();
        r->inserted = r->modified = false;
        r->changeSeq = 0;
        r->applied = r->appliedExists = false;
        r->appliedValues.clear();
        kept.push_back(std::move(r));
    }
    m_records = std::move(kept);
    m_updateErrors.clear();
    rebuildView(keep);
}

void ClientDataSet::copyFrom(const ClientDataSet& other)
{
    if (&other == this)
        return;
    std::vector<std::unique_ptr<DataField>> fields;
    for (const auto& f : other.m_fields) {
        auto c = std::unique_ptr<DataField>(new DataField(this, f->fieldName(), f->dataType(), f->size(), f->kind()));
        c->m_precision = f->m_precision;
        c->m_required = f->m_required;
        c->m_readOnly = f->m_readOnly;
        c->m_key = f->m_key;
        c->m_subtype = f->m_subtype;
        c->m_origin = f->m_origin;
        c->m_nestedTemplate = f->m_nestedTemplate;
        fields.push_back(std::move(c));
    }
    // Nested values are shared pointers, so copying the variant alone would leave both sets
    // working on the same child; each child is copied recursively.
    const auto deepCopy = [&other](QVector<QVariant> values) {
        for (int i = 0; i < values.size(); ++i) {
            if (other.m_fields[size_t(i)]->dataType() == FieldType::Nested && !values[i].isNull()) {
                auto child = std::make_shared<ClientDataSet>();
                child->copyFrom(*as<std::shared_ptr<ClientDataSet>>(values[i]));
                values[i] = QVariant::fromValue(child);
            }
        }
        return values;
    };
    std::vector<RecordPtr> records;
    records.reserve(other.m_records.size());
    for (const RecordPtr& r : other.m_records) {
        auto c = std::make_unique<Record>(*r);
        // An edit under way in the source is not part of its data.
        c->values = deepCopy(r->values);
        c->applied = c->appliedExists = false;
        c->appliedValues.clear();
        records.push_back(std::move(c));
    }
    // The unposted new record is found by id, which still works here because the copies keep the
    // source's ids until adopt renumbers them.
    if (other.m_state == State::Insert && other.m_newRecord)
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&other](const RecordPtr& r) { return r->id == other.m_editing->id; }),
                      records.end());
    // Happens after the copies are made, so an exception while copying leaves this set as it was.
    // With the fields then cleared, adopt has no declared fields to match and takes the copied
    // structure whole.
    close();
    m_fields.clear();
    m_lcid = other.m_lcid;
    m_packetParams = other.m_packetParams;
    m_indexNames.clear();
    m_indexFields.clear();
    m_calc = nullptr;
    m_filter = nullptr;
    m_filtered = false;
    adopt(std::move(fields), std::move(records));
}

// Drops the records without logging deletions, so there is nothing to apply afterwards; fields and
// open state remain.
void ClientDataSet::emptyDataSet()
{
    checkActive();
    cancel();
    m_records.clear();
    m_updateErrors.clear();
    rebuildView();
}

void ClientDataSet::close()
{
    // Drops an unfinished edit instead of posting it, and does nothing on a set that is already
    // closed, which lets createDataSet and copyFrom call close in any state.
    cancel();
    m_records.clear();
    m_view.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    setState(State::Inactive);
    m_updateErrors.clear();
    m_packetParams.clear();
    m_lcid = 1046;
    m_pendingCommit = false;
    m_updateTableResolved.clear();
    dropUndeclaredFields();
    notifyChanged();
}

// ---- Provider settings -------------------------------------------------------------------------------

void ClientDataSet::setCommandText(const QString& sql)
{
    m_commandText = sql;
}

// Names match regardless of case; a known one is overwritten in place, so the order of the list
// stays that of first assignment.
void ClientDataSet::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    m_params.append({name, value});
}

QVariant ClientDataSet::param(const QString& name) const
{
    for (const auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

void ClientDataSet::setConnection(SqlConnection* connection)
{
    if (m_connection == connection)
        return;
    if (m_connection) {
        // The old connection is detached before the new one is attached. Changes awaiting its
        // commit are treated as not committed, which leaves them pending, to be applied again.
        m_connection->detachDataSet(this);
        if (m_pendingCommit)
            transactionEnded(false); // the other connection's commit can no longer reach us
    }
    m_connection = connection;
    if (m_connection)
        m_connection->attachDataSet(this);
}

void ClientDataSet::open()
{
    if (isActive())
        return;
    DataSetProvider::open(*this);
}

void ClientDataSet::execute()
{
    DataSetProvider::execute(*this);
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    checkActive();
    return DataSetProvider::apply(*this, maxErrors);
}

// Looks at data fields only, since calculated values follow from them. Without originals there is
// nothing to differ from, which also covers inserted records.
bool ClientDataSet::differsFromOriginal(const Record* r) const
{
    if (r->original.isEmpty())
        return false;
    for (const auto& f : m_fields)
        if (f->kind() == FieldKind::Data &&
            !sameValue(f->dataType(), r->values.at(f->index()), r->original.at(f->index())))
            return true;
    return false;
}

// Settles each record that was applied within the transaction. Without a commit only the applied
// marks are cleared and the logged changes stay pending; with one, the applied values become the
// new baseline.
void ClientDataSet::transactionEnded(bool committed)
{
    m_pendingCommit = false;
    Record* keep = currentRecord();
    bool removed = false;
    for (auto it = m_records.begin(); it != m_records.end();) {
        Record* r = it->get();
        if (r->applied && committed) {
            if (!r->appliedExists) {
                // Deleted in the database: gone for good.
                if (m_editing == r)
                    cancel();
                if (keep == r)
                    keep = nullptr;
                it = m_records.erase(it);
                removed = true;
                continue;
            }
            // What the database now holds becomes the original; later edits stay pending.
            r->inserted = false;
            // Edits posted between applying and committing survive: if 5 was applied as 7 and then
            // changed to 9, the original becomes 7 and the record stays modified with 9.
            r->original = r->appliedValues;
            r->modified = differsFromOriginal(r);
            // Only a record with nothing left to send leaves the log; one deleted in the meantime
            // keeps its originals and its sequence number.
            if (!r->modified && !r->deleted) {
                r->original.clear();
                r->changeSeq = 0;
            }
        }
        r->applied = r->appliedExists = false;
        r->appliedValues.clear();
        if (r->inserted && r->deleted) {
            // Added and deleted again while its insert waited for a commit that did not come: the
            // database never held it, so there is nothing left to apply.
            if (keep == r)
                keep = nullptr;
            it = m_records.erase(it);
            removed = true;
            continue;
        }
        ++it;
    }
    if (committed) {
        // Errors are kept only for records that still exist, matched by the id in the bookmark.
        QVector<UpdateError> kept;
        for (const UpdateError& e : m_updateErrors)
            if (std::any_of(m_records.begin(), m_records.end(),
                            [&e](const RecordPtr& r) { return r->id == e.bookmark.id; }))
                kept << e;
        m_updateErrors = kept;
    }
    if (removed || committed) {
        if (m_state == State::Edit || m_state == State::Insert)
            return; // the view is rebuilt by the post that ends the edit
        rebuildView(keep);
    }
}
