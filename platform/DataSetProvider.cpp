/*
 * Runs a ClientDataSet's SQL against Firebird and sends its record changes back as INSERT, UPDATE
 * and DELETE statements. Opening reads the whole result into new fields and records, then hands
 * them over along with the table name, column origins and key flags. Applying builds its
 * statements from those origins and flags, so they must be in place before changes can be written.
 * Each record also remembers what was already sent, which lets a later apply in the same
 * transaction continue from there. A transaction started here is committed here on success; a
 * borrowed one is left to its owner.
 */
#include "platform/DataSetProvider.h"

#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/KeyRule.h"
#include "platform/SqlConnection.h"
#include "platform/SqlList.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

DataSetError fromFb(const FbError& e)
{
    return DataSetError(e.text(), e.gdsCodes());
}

// A digit cannot open a name, so the colon in 10:30 is not taken for a parameter.
bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Doubles inner quotes, so A"B becomes "A""B". A quoted identifier is case-sensitive in Firebird,
// so callers must pass names spelled as the catalogue has them.
QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The size output has two meanings: the scale for Bcd and the declared length for text; the other
// types leave it at 0. open() later passes the same number to stored() as the scale, where only
// the Bcd case uses it.
FieldType typeOf(const FbColumn& c, int& size, int& precision)
{
    size = 0;
    precision = 0;
    switch (c.type) {
    case FbColumn::SmallInt:
        return FieldType::Int16;
    case FbColumn::Integer:
        return FieldType::Int32;
    case FbColumn::BigInt:
        return FieldType::Int64;
    case FbColumn::Numeric:
        size = c.scale;
        // Precision follows the storage width: up to 2 bytes gives 4 digits, up to 4 bytes gives
        // 9, anything wider 18. A 4-byte column with scale 2 ends with precision 9 and size 2.
        precision = c.length <= 2 ? 4 : c.length <= 4 ? 9 : 18;
        return FieldType::Bcd;
    case FbColumn::Float:
    case FbColumn::Double:
        return FieldType::Float;
    case FbColumn::Char:
        size = c.length;
        return FieldType::FixedChar;
    case FbColumn::VarChar:
        size = c.length;
        return FieldType::String;
    case FbColumn::Date:
        return FieldType::Date;
    case FbColumn::Time:
        return FieldType::Time;
    case FbColumn::Timestamp:
        return FieldType::SqlTimeStamp;
    case FbColumn::BlobText:
        return FieldType::Memo;
    case FbColumn::BlobBinary:
        return FieldType::Blob;
    case FbColumn::Boolean:
        return FieldType::Boolean;
    }
    return FieldType::String;
}

// The statement's value in the stored form of its field (see FieldType).
QVariant stored(const QVariant& v, FieldType type, int scale)
{
    // Every kind of null becomes an invalid QVariant, whatever the type of the column.
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
        // All integer widths are held as 64-bit values, so the type inside the QVariant does not
        // depend on the column's width.
        return QVariant::fromValue(v.toLongLong());
    case FieldType::Bcd:
        if (v.userType() == qMetaTypeId<Decimal>())
            return QVariant::fromValue(v.value<Decimal>().rescaled(scale));
        // A whole number that did not arrive as a Decimal still gets the field's scale: 5 with
        // scale 2 is held as 5.00.
        return QVariant::fromValue(Decimal::fromInt(v.toLongLong()).rescaled(scale));
    default:
        return v;
    }
}

struct TableInfo
{
    QStringList key;      // key columns after the key rule
    QStringList computed; // computed columns: read, never written
};

// Primary key (or, without one, the first unique constraint) and computed columns of a table.
TableInfo tableInfo(FbTransaction& tr, const QString& table)
{
    TableInfo info;
    // The sort puts the primary key's rows before the unique ones, then goes by constraint name
    // and by position in the index. "First unique constraint" therefore means first by name, and
    // key columns keep their index order.
    FbStatement keys(
        tr, QStringLiteral(
                "select trim(rc.RDB$CONSTRAINT_TYPE), trim(rc.RDB$CONSTRAINT_NAME), trim(s.RDB$FIELD_NAME) "
                "from RDB$RELATION_CONSTRAINTS rc join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                "where rc.RDB$RELATION_NAME = ? and rc.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE') "
                "order by 1, 2, s.RDB$FIELD_POSITION"));
    keys.execute({table});
    std::map<QString, QStringList> unique;
    QStringList primary;
    QStringList uniqueOrder;
    while (keys.fetch()) {
        const QString kind = keys.value(0).toString();
        const QString column = keys.value(2).toString();
        // Covered columns are never part of a key while the rule is in force.
        if (KeyRule::exempts(column))
            continue;
        if (kind == QLatin1String("PRIMARY KEY")) {
            primary << column;
        } else {
            const QString name = keys.value(1).toString();
            if (!unique.count(name))
                uniqueOrder << name;
            unique[name] << column;
        }
    }
    info.key = primary;
    // Runs only when the primary key yielded no column, which is also the case when the key rule
    // exempts all of its columns. A constraint enters uniqueOrder only together with a column that
    // is not exempt, so its first entry gives a usable key.
    for (int i = 0; info.key.isEmpty() && i < uniqueOrder.size(); ++i)
        info.key = unique[uniqueOrder[i]];

    FbStatement comp(tr, QStringLiteral("select trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf "
                                        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                        "where rf.RDB$RELATION_NAME = ? and f.RDB$COMPUTED_BLR is not null"));
    comp.execute({table});
    while (comp.fetch())
        info.computed << comp.value(0).toString();
    return info;
}

// Binds by position: a name used twice in the SQL appears twice in names and gets its value at
// both marks. The first value whose name matches in any letter case wins, and a null value counts
// as found. A name with no entry throws before the statement runs.
void bindParams(FbStatement& st, const QStringList& names, const ClientDataSet& ds,
                const QVector<QPair<QString, QVariant>>& values)
{
    for (int i = 0; i < names.size(); ++i) {
        bool found = false;
        for (const auto& p : values)
            if (p.first.compare(names[i], Qt::CaseInsensitive) == 0) {
                st.setParam(i, p.second);
                found = true;
                break;
            }
        if (!found)
            throw DataSetError(QStringLiteral("Parâmetro '%1' sem valor").arg(names[i]));
    }
    Q_UNUSED(ds)
}

// The connection's open transaction, or else a new one of our own (started, kept in `own`).
FbTransaction* transactionFor(SqlConnection& connection, std::unique_ptr<FbTransaction>& own, bool readOnly)
{
    FbDatabase& db = connection.database();
    // An open transaction is used as it is, so readOnly affects only a new one. Callers learn
    // which case applies from own: when it stays empty the transaction is borrowed and they must
    // not commit it.
    if (FbTransaction* tr = connection.transaction())
        return tr;
    FbTransactionOptions options;
    options.readOnly = readOnly;
    own = std::make_unique<FbTransaction>(db, options);
    own->start();
    return own.get();
}

} // namespace

// Copies the SQL, replacing each :name with a mark and adding the name to names, so that names[i]
// belongs to the i-th mark. Quoted parts and comments are copied whole: "ID = :id and N = ':x'"
// becomes "ID = ? and N = ':x'" with the single name id.
QString DataSetProvider::positional(const QString& sql, QStringList& names)
{
    QString out;
    out.reserve(sql.size());
    names.clear();
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a quoted text or identifier, its doubled quotes included
            int j = i + 1;
            // A doubled quote is skipped as a pair, so the scan of 'it''s' passes the middle
            // quotes and stops on the last one. If the text is never closed, j reaches the end and
            // the rest is copied unchanged.
            while (j < n && !(sql[j] == c && (j + 1 >= n || sql[j + 1] != c)))
                j += (sql[j] == c) ? 2 : 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The copy stops before the line break, which the next pass adds as ordinary text; a
            // comment on the last line runs to the end.
            const int j = sql.indexOf(QLatin1Char('\n'), i);
            const int end = j < 0 ? n : j;
            out += sql.mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            const int end = j < 0 ? n : j + 2;
            out += sql.mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && identStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && identChar(sql[j]))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            out += QLatin1Char('?');
            // Steps back by one because the loop's own increment follows; the character after the
            // name, such as a closing parenthesis, is then examined normally.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Works in a given transaction even when the dataset has no connection. Fields and rows are
// collected in local containers first, so a failure while preparing, binding or fetching leaves
// the dataset's current contents in place.
void DataSetProvider::open(ClientDataSet& ds, FbTransaction* transaction)
{
    if (!ds.m_connection && !transaction)
        throw DataSetError(QStringLiteral("Conjunto de dados sem conexão"));
    if (ds.m_commandText.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Conjunto de dados sem comando SQL"));
    QStringList names;
    const QString sql = positional(ds.m_commandText, names);
    try {
        std::unique_ptr<FbTransaction> own;
        FbTransaction* tr = transaction ? transaction : transactionFor(*ds.m_connection, own, true);
        FbStatement st(*tr, sql);
        bindParams(st, names, ds, ds.m_params);
        const QVector<FbColumn>& columns = st.columns();
        // The column list is known from the prepared statement, so a command without a result set
        // is refused before it is executed.
        if (columns.isEmpty())
            throw DataSetError(QStringLiteral("O comando não retorna registros"));

        // The table as the catalogue spells it: the one named by the caller (in any letter case), or
        // else the table of the first column that has one.
        QString table;
        // Expression columns have no relation and are passed over: for "select 1, A from T" the
        // second column supplies T. If the caller names a table that no column comes from, the
        // name stays empty and every field becomes read-only.
        for (int i = 0; table.isEmpty() && i < columns.size(); ++i)
            if (ds.m_updateTable.isEmpty() ||
                columns[i].relation.compare(ds.m_updateTable.trimmed(), Qt::CaseInsensitive) == 0)
                table = columns[i].relation;
        TableInfo info;
        if (!table.isEmpty())
            info = tableInfo(*tr, table);
        QStringList keyNames;
        if (!ds.m_keyOverride.isEmpty()) {
            for (const QString& k : ds.m_keyOverride.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                keyNames << k.trimmed();
        } else {
            keyNames = info.key;
        }

        std::vector<std::unique_ptr<DataField>> fields;
        QVector<FieldType> types;
        QVector<int> scales;
        for (const FbColumn& c : columns) {
            int size = 0, precision = 0;
            const FieldType type = typeOf(c, size, precision);
            auto f = std::unique_ptr<DataField>(new DataField(&ds, c.name, type, size, FieldKind::Data));
            f->m_precision = precision;
            f->m_index = int(fields.size());
            // Only columns of the chosen table get an origin, and apply() skips fields without
            // one. In a join, the other table's columns can thus be shown but never written.
            const bool ofTable = !c.relation.isEmpty() && c.relation == table && !c.field.isEmpty();
            // The database's NOT NULL, except for the columns the key rule covers.
            f->m_required = ofTable && !c.nullable && !KeyRule::exempts(c.name);
            if (ofTable) {
                f->m_origin = c.field;
                f->m_readOnly = info.computed.contains(c.field);
                // Catalogue keys are matched against the column's real name, while keys given by
                // the caller are matched, in any letter case, against the name the column has in
                // the result.
                f->m_key = ds.m_keyOverride.isEmpty()
                               ? keyNames.contains(c.field)
                               : std::any_of(keyNames.begin(), keyNames.end(), [&](const QString& k) {
                                     return k.compare(c.name, Qt::CaseInsensitive) == 0;
                                 });
            } else {
                f->m_readOnly = true;
            }
            types << type;
            scales << size;
            fields.push_back(std::move(f));
        }

        std::vector<std::unique_ptr<ClientDataSet::Record>> records;
        const int count = int(columns.size());
        st.execute();
        while (st.fetch()) {
            auto r = std::make_unique<ClientDataSet::Record>();
            r->values.resize(count);
            for (int i = 0; i < count; ++i)
                r->values[i] = stored(st.value(i), types[i], scales[i]);
            records.push_back(std::move(r));
        }
        st.close();
        if (own)
            own->commit();
        // The old contents are dropped only now, after all rows were fetched and a transaction of
        // our own was committed.
        ds.close();
        ds.m_updateTableResolved = table;
        ds.adopt(std::move(fields), std::move(records));
    } catch (const FbError& e) {
        throw fromFb(e);
    }
}

// For commands whose result is not read. The commit happens only for a transaction started here;
// in a borrowed one the effect waits for its owner's commit.
void DataSetProvider::execute(ClientDataSet& ds)
{
    if (!ds.m_connection)
        throw DataSetError(QStringLiteral("Conjunto de dados sem conexão"));
    QStringList names;
    const QString sql = positional(ds.m_commandText, names);
    try {
        std::unique_ptr<FbTransaction> own;
        FbTransaction* tr = transactionFor(*ds.m_connection, own, false);
        FbStatement st(*tr, sql);
        bindParams(st, names, ds, ds.m_params);
        st.execute();
        st.close();
        if (own)
            own->commit();
    } catch (const FbError& e) {
        throw fromFb(e);
    }
}

// Sends the pending changes and returns how many failed. A negative maxErrors sets no limit;
// otherwise one failure beyond the limit undoes this whole call. Up to the limit, the rows that
// succeeded are kept and the failures are listed in m_updateErrors.
int DataSetProvider::apply(ClientDataSet& ds, int maxErrors)
{
    using Record = ClientDataSet::Record;
    using Mode = ClientDataSet::UpdateMode;
    ds.checkBrowseMode();
    ds.m_updateErrors.clear();

    std::vector<Record*> changed;
    for (const auto& r : ds.m_records)
        if (ds.isChanged(r.get()))
            changed.push_back(r.get());
    if (changed.empty())
        return 0;
    // Changes go out in the order they were made, not in record order, since a later change may
    // depend on an earlier one, such as a key value freed by a delete and used again by an insert.
    std::stable_sort(changed.begin(), changed.end(),
                     [](const Record* a, const Record* b) { return a->changeSeq < b->changeSeq; });
    if (!ds.m_connection)
        throw DataSetError(QStringLiteral("Conjunto de dados sem conexão"));
    const QString table = ds.m_updateTableResolved.isEmpty() ? ds.m_updateTable : ds.m_updateTableResolved;
    if (table.isEmpty())
        throw DataSetError(QStringLiteral("Não há tabela para gravar as alterações"));

    std::vector<const DataField*> writable, keys;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const DataField& f = ds.fieldAt(i);
        if (f.kind() != FieldKind::Data || f.m_origin.isEmpty() || f.dataType() == FieldType::Nested)
            continue;
        if (!f.isReadOnly())
            writable.push_back(&f);
        // A read-only field can still be a key: it helps to find the row but is never written.
        if (f.isKey())
            keys.push_back(&f);
    }
    if (writable.empty())
        throw DataSetError(QStringLiteral("Nenhum campo da tabela %1 para gravar as alterações").arg(table));
    const bool needsKey = ds.m_updateMode != Mode::WhereAll;
    // A row not yet in the table needs no key to be inserted, so only changes to rows already read
    // or sent are refused here. WhereAll finds rows by their values and skips the check.
    if (needsKey && keys.empty())
        for (const Record* r : changed)
            if (!r->inserted || r->applied)
                throw DataSetError(
                    QStringLiteral("Nenhum campo chave para gravar as alterações na tabela %1").arg(table));

    // Two nulls count as equal, and a null differs from any value, including an empty text or
    // zero.
    const auto same = [](const QVariant& a, const QVariant& b) {
        return a.isNull() == b.isNull() && (a.isNull() || a == b);
    };

    int errors = 0;
    bool undone = false;
    struct Mark
    {
        Record* r;
        bool applied, exists;
        QVector<QVariant> values;
    };
    // Declared outside the try block so that the handler at the end can still put the records
    // back.
    std::vector<Mark> marks;

    try {
        // A borrowed transaction may hold earlier work, so undoing must go back to a savepoint
        // rather than roll everything back. Without an error limit nothing is undone, and no
        // savepoint is needed.
        const bool savepoint = ds.m_connection->inTransaction() && maxErrors >= 0;
        std::unique_ptr<FbTransaction> own;
        FbTransaction* tr = transactionFor(*ds.m_connection, own, false);
        // Declared after the transaction so that its statements go first.
        QHash<QString, std::shared_ptr<FbStatement>> cache;
        // Statements are prepared once per SQL text and reused for later rows with the same text.
        // Rows that write different columns, or compare with a null, produce another text and
        // their own statement.
        const auto run = [&](const QString& sql, const QVariantList& values) {
            std::shared_ptr<FbStatement>& st = cache[sql];
            if (!st)
                st = std::make_shared<FbStatement>(*tr, sql);
            st->execute(values);
            const int rows = st->rowsAffected();
            st->close();
            return rows;
        };
        if (savepoint)
            run(QStringLiteral("SAVEPOINT BRUX_APPLY"), {});
        // A change the table does not see (a row added and deleted again, a value of a column of
        // another table) is settled with the rest, so that it does not stay pending for ever.
        const auto nothingToSend = [&](Record* r, bool exists) {
            marks.push_back({r, r->applied, r->appliedExists, r->appliedValues});
            r->applied = true;
            r->appliedExists = exists;
            r->appliedValues = r->values;
        };

        for (Record* r : changed) {
            // Tells whether the table holds the row now. A row inserted by an earlier apply and
            // edited since counts as existing, so it goes out as an UPDATE and not as a second
            // INSERT.
            const bool exists = r->applied ? r->appliedExists : !r->inserted;
            // The values the table is expected to hold: those last sent, else those first read,
            // else the current ones when the row has no original. Both the changed columns and the
            // WHERE are worked out against this image.
            const QVector<QVariant>& image =
                r->applied ? r->appliedValues : (r->original.isEmpty() ? r->values : r->original);
            QString sql;
            QVariantList values;
            bool checkRows = false;
            ClientDataSet::UpdateStatus kind = ClientDataSet::UpdateStatus::Modified;
            // Appends to values as it builds the text, so it must be called after any SET values
            // were added. A null takes no mark, because "= ?" with NULL never matches in SQL.
            // Using the old image also finds a row whose key was edited.
            const auto where = [&](const std::vector<const DataField*>& fields) {
                QStringList parts;
                for (const DataField* f : fields) {
                    const QVariant& old = image.at(f->index());
                    if (old.isNull()) {
                        parts << quoted(f->m_origin) + QStringLiteral(" IS NULL");
                    } else {
                        parts << quoted(f->m_origin) + QStringLiteral(" = ?");
                        values << old;
                    }
                }
                return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
            };
            std::vector<const DataField*> changedFields;
            for (const DataField* f : writable)
                if (!exists || !same(r->values.at(f->index()), image.at(f->index())))
                    changedFields.push_back(f);
            // The WHERE finds the row and proves that nobody changed, since we read it, what this
            // save would overwrite: every column read for the all-values mode and for a delete (it
            // loses the whole row), the key and the columns it writes for the other modes, so a change
            // made meanwhile to another column does not block it. Floating-point and BLOB columns
            // compare like any other: their values travel in binary and come back unchanged.
            std::vector<const DataField*> whereFields = keys;
            // Keeps each column once, since a key that is itself changed would otherwise be
            // compared twice.
            const auto compare = [&](const DataField* f) {
                if (std::find(whereFields.begin(), whereFields.end(), f) == whereFields.end())
                    whereFields.push_back(f);
            };
            if (ds.m_updateMode == Mode::WhereAll || r->deleted) {
                whereFields.clear();
                for (const DataField* f : writable)
                    compare(f);
                for (const DataField* f : keys)
                    compare(f);
            } else {
                for (const DataField* f : changedFields)
                    compare(f);
            }

            if (r->deleted) {
                if (!exists) {
                    nothingToSend(r, exists);
                    continue;
                }
                kind = ClientDataSet::UpdateStatus::Deleted;
                sql = QStringLiteral("DELETE FROM ") + quoted(table) + where(whereFields);
                checkRows = true;
            } else if (!exists) {
                kind = ClientDataSet::UpdateStatus::Inserted;
                QStringList cols;
                for (const DataField* f : writable) {
                    const QVariant& v = r->values.at(f->index());
                    // Columns left empty are not named, so the table's defaults and triggers fill them.
                    if (v.isNull())
                        continue;
                    cols << quoted(f->m_origin);
                    values << v;
                }
                // With every writable column empty there is no column list to give, so the row is
                // made entirely from defaults and triggers.
                if (cols.isEmpty()) {
                    sql = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" DEFAULT VALUES");
                } else {
                    sql = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") +
                          cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                          SqlList::marks(int(cols.size())) + QLatin1Char(')');
                }
            } else {
                if (changedFields.empty()) {
                    nothingToSend(r, exists);
                    continue;
                }
                QStringList sets;
                for (const DataField* f : changedFields) {
                    sets << quoted(f->m_origin) + QStringLiteral(" = ?");
                    values << r->values.at(f->index());
                }
                sql = QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", "));
                // Changing PRICE from 10 to 12 in the row with ID 7 gives SET "PRICE" = ? WHERE
                // "ID" = ? AND "PRICE" = ? with the values 12, 7, 10. Had the old price been null,
                // the last test would be IS NULL and the values 12, 7.
                sql += where(whereFields);
                checkRows = true;
            }

            try {
                const int rows = run(sql, values);
                // Matching no row is not an error to the database, so it is raised here and
                // handled like any other failure of this row.
                if (checkRows && rows == 0)
                    throw FbError(QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
                // The previous state is saved before it is overwritten. The new state makes the
                // sent values the image for the next apply.
                marks.push_back({r, r->applied, r->appliedExists, r->appliedValues});
                r->applied = true;
                r->appliedExists = !r->deleted;
                r->appliedValues = r->values;
            } catch (const FbError& e) {
                ++errors;
                ds.m_updateErrors.append({ClientDataSet::Bookmark{r->id}, kind, e.text(), e.gdsCodes(), e.sqlCode()});
                // With maxErrors 0 the first failure stops the loop; with 2, the third does. A
                // failed row gets no mark and keeps its earlier applied state.
                if (maxErrors >= 0 && errors > maxErrors) {
                    undone = true;
                    break;
                }
            }
        }

        const auto restoreMarks = [&] {
            for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
                it->r->applied = it->applied;
                it->r->appliedExists = it->exists;
                it->r->appliedValues = it->values;
            }
        };
        if (undone) {
            restoreMarks();
            // The cached statements belong to the transaction and are let go before it is rolled
            // back. The savepoint case then prepares its command afresh, as the transaction itself
            // goes on.
            cache.clear();
            if (own)
                own->rollback();
            else if (savepoint)
                run(QStringLiteral("ROLLBACK TO SAVEPOINT BRUX_APPLY"), {});
            return errors;
        }
        // ONLY releases just this savepoint and leaves any set after it in place; the work done
        // since stays in the transaction.
        if (savepoint)
            run(QStringLiteral("RELEASE SAVEPOINT BRUX_APPLY ONLY"), {});
        cache.clear();
        if (own) {
            try {
                own->commit();
            } catch (...) {
                // A failed commit means none of the rows reached the table, so the records must
                // not count as sent, whatever the type of the exception.
                restoreMarks();
                throw;
            }
            ds.transactionEnded(true);
        } else {
            // In a borrowed transaction the rows are sent but not yet final, so the dataset is
            // only flagged as waiting for the outcome.
            ds.m_pendingCommit = true;
        }
    } catch (const FbError& e) {
        // Repeats the restoring because restoreMarks is out of scope here. After a failed commit
        // this runs a second time and sets the same values again, with no further effect.
        for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
            it->r->applied = it->applied;
            it->r->appliedExists = it->exists;
            it->r->appliedValues = it->values;
        }
        throw fromFb(e);
    }
    return errors;
}
