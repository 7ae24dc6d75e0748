#pragma once

#include "platform/DataField.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class SqlConnection;

// An in-memory table with a cursor, an edit buffer and a change log, optionally fed by a SELECT on a
// SqlConnection and written back to the database with applyUpdates().
//
// Life cycle. A dataset is inactive until open() (provider side), createDataSet() (from declared
// fields) or a packet load (DataPacket::read) makes it active. Fields added with addField() and
// addCalculatedField() before that are "declared": they survive close() and every reopen, and an open
// or load must bring each declared data field (matched by name without regard to case). Without
// declared fields an open or load creates the fields afresh from what it reads.
//
// Cursor. recordCount() counts the visible records: not deleted, accepted by the filter while
// filtered, in the order of indexFieldNames() (or in the order they were read and added). Moving the
// cursor while editing first posts the edit (when a field was written) or cancels it.
//
// Editing. append(), insert() and edit() open the edit buffer; fields write into it; post() checks
// required fields (throwing DataSetError and staying in edit mode when one is null) and stores the
// record; cancel() drops the buffer. Every posted change is kept in the change log until
// mergeChangeLog(), cancelUpdates() or a successful applyUpdates() whose transaction commits.
//
// Failures throw DataSetError with a Portuguese message; a failed call leaves the dataset as it was.
// Not thread-safe; one thread uses a dataset.
class ClientDataSet
{
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    // How applyUpdates finds the row of an update: by the key fields; by every old value (NULL as
    // IS NULL); by the key and the old values of the fields that changed. A save never overwrites
    // unseen what another user changed after the read: the key modes also compare the old values
    // of the fields the update writes (so the two behave alike, and a change to another column does
    // not block the save), and a delete compares every old value. A row that no longer matches is
    // refused with "Registro não encontrado ou alterado por outro usuário".
    enum class UpdateMode { WhereKeyOnly, WhereAll, WhereChanged };
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };

    // Identifies one record for as long as it exists in this dataset.
    struct Bookmark
    {
        quint64 id = 0;
        bool isValid() const { return id != 0; }
        bool operator==(const Bookmark& o) const { return id == o.id; }
    };

    // A row the database refused while applying updates; it stays in the change log.
    struct UpdateError
    {
        Bookmark bookmark;
        UpdateStatus kind = UpdateStatus::Unmodified;
        QString message;        // the database's own text
        QVector<long> gdsCodes; // the status vector's codes, for the error translation
        int sqlCode = 0;
    };

    // What data-aware controls and grids hear from a dataset. Handlers may read the dataset and call
    // its methods; a listener must be removed before it is destroyed, and hears when the dataset goes.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The current record or what is visible changed: the cursor moved, records were read, loaded,
        // added, deleted, filtered or reordered (field nullptr); or one field of the current record
        // was written (that field).
        virtual void dataSetChanged(const DataField* field) { Q_UNUSED(field) }
        // state() changed.
        virtual void stateChanged() {}
        // A post is about to store the record: write pending values into the fields. Throwing stops
        // the post (the dataset stays in edit mode).
        virtual void updateRecord() {}
        // The dataset is being destroyed; the listener is already removed.
        virtual void dataSetDestroyed() {}
    };

    using FilterFunction = std::function<bool(const ClientDataSet&)>;
    using CalcFunction = std::function<void(ClientDataSet&)>;

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    // ---- Structure --------------------------------------------------------------------------------
    // Declares a data field; only while inactive. size: characters of text fields (0 unlimited),
    // decimals of Bcd/FmtBcd; precision: total digits of Bcd/FmtBcd. Throws on a duplicate name.
    DataField& addField(const QString& name, FieldType type, int size = 0, bool required = false, int precision = 0);
    // Declares a calculated field, filled by the calculation handler.
    DataField& addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Called with the dataset positioned on a record after it is read, loaded or posted; it may write
    // only the calculated fields.
    void setCalcFieldsHandler(CalcFunction handler) { m_calc = std::move(handler); }
    // Makes an empty active dataset from the declared fields (throws when there is none).
    void createDataSet();
    int fieldCount() const { return int(m_fields.size()); }
    DataField& fieldAt(int index) const { return *m_fields[size_t(index)]; }
    // Case-insensitive; nullptr when absent.
    DataField* findField(const QString& name) const;
    // Case-insensitive; throws DataSetError "Campo 'X' não encontrado" when absent.
    DataField& field(const QString& name) const;

    // ---- Provider side (reading and writing a Firebird database) ---------------------------------
    // The connection is not owned and must outlive the dataset's use of it.
    void setConnection(SqlConnection* connection);
    SqlConnection* connection() const { return m_connection; }
    // A statement with named parameters (":NOME"); values are always bound, never inlined.
    void setCommandText(const QString& sql);
    const QString& commandText() const { return m_commandText; }
    // Value of a named parameter (case-insensitive), kept across opens until changed.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    UpdateMode updateMode() const { return m_updateMode; }
    // Table that applyUpdates writes; by default the table of the first column that has one.
    void setUpdateTableName(const QString& table) { m_updateTable = table; }
    const QString& updateTableName() const { return m_updateTable; }
    // Overrides the key taken from the table's primary key ("A;B"); empty restores it.
    void setKeyFields(const QString& names) { m_keyOverride = names; }

    // Runs the command text and reads every row, inside the connection's open transaction or else a
    // read-only transaction of its own. Fields carry type, size, required flag and key membership from
    // the database (see KeyRule). Throws DataSetError carrying the database error; stays inactive then.
    void open();
    // Drops records and change log; declared fields stay, others go.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Runs the command text as a statement without result (UPDATE, DELETE, ...), inside the
    // connection's open transaction or else committed on its own.
    void execute();

    // Posts a pending edit, then writes every change of the log as a bound INSERT, UPDATE or DELETE
    // on the update table. Returns the number of rows the database refused; those rows stay in the
    // log, each with its UpdateError. maxErrors: -1 tries every row; otherwise the apply stops and is
    // undone once more than maxErrors rows fail.
    // Inside the connection's open transaction the changes stay in the log (and changeCount() stays)
    // until that transaction commits; a rollback leaves every change pending, ready to apply again.
    // Without an open transaction the apply runs in one of its own, committed unless it was undone.
    int applyUpdates(int maxErrors = -1);
    // Errors of the last applyUpdates, in the order the rows were tried.
    const QVector<UpdateError>& updateErrors() const { return m_updateErrors; }

    // ---- Navigation -------------------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return int(m_view.size()); }
    // 1-based position in the visible records; 0 when empty.
    int recNo() const { return m_view.empty() ? 0 : m_cursor + 1; }
    void setRecNo(int recNo);
    // The stored value of a field in the visible record at 1-based position recNo, read without
    // moving the cursor (the edit buffer for the record being edited or inserted): what a grid paints
    // with. An invalid QVariant for a position outside the visible records.
    QVariant valueAt(int recNo, const DataField& field) const;
    Bookmark bookmark() const;
    // False (cursor unchanged) when the record no longer exists or is not visible.
    bool gotoBookmark(const Bookmark& bookmark);
    // Moves to the first visible record whose fields ("A;B") equal the values, each value converted to
    // its field's type (text compared as text). False (cursor unchanged) when none matches or a value
    // does not convert.
    bool locate(const QString& fieldNames, const QVariantList& values, int options = 0);
    bool locate(const QString& fieldName, const QVariant& value, int options = 0)
    {
        return locate(fieldName, QVariantList{value}, options);
    }
    // Orders the visible records by these fields ("A;B"), ascending, nulls first, text by character
    // code; ties keep their natural order. Empty restores the natural order. Throws on an unknown field.
    void setIndexFieldNames(const QString& names);
    const QString& indexFieldNames() const { return m_indexNames; }
    // Visible records are those the predicate accepts (while filtered). The predicate reads fields as
    // usual: the dataset is positioned on the record being tested. No text is ever parsed as a filter.
    // The predicate stays set across close and reopen; one that holds DataField references must be set
    // again when the reopen rebuilds the fields (a dataset without declared fields).
    void setFilter(FilterFunction predicate);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }

    // ---- Editing ----------------------------------------------------------------------------------
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // Deletes the current record (an unposted new record is just dropped).
    void deleteRecord();
    // True after a field was written since append/insert/edit.
    bool isModified() const { return m_modified; }
    // Runs in post() once the listeners have written their pending values, before the required
    // fields are checked; it may change fields of the record. Throwing stops the post and leaves
    // the dataset in edit mode (AbortError: a refusal already explained to the user).
    void setBeforePostHandler(std::function<void()> handler) { m_beforePost = std::move(handler); }
    // Runs at the end of a post that stored the record, the dataset browsing on it.
    void setAfterPostHandler(std::function<void()> handler) { m_afterPost = std::move(handler); }
    // Has the listeners write their pending values into the record being edited, as a post does
    // first; nothing happens while browsing. A listener's refusal is thrown.
    void updateRecord();
    // Ends an edit under way as moving the cursor does: listeners write their pending values, then the
    // record is posted when a field was written and cancelled otherwise. Throws on a closed dataset.
    void checkBrowseMode();

    // ---- Change log -------------------------------------------------------------------------------
    // Records changed since the last merge: inserted, modified (values differ from the originals) or deleted.
    int changeCount() const;
    UpdateStatus updateStatus() const;
    // The current record's value before its changes (its own value when unmodified, null when inserted).
    QVariant oldValue(const DataField& field) const;
    // Undoes every change: inserted records go, deleted ones return, modified ones get their originals.
    void cancelUpdates();
    // Makes the current values the originals and forgets deleted records.
    void mergeChangeLog();

    // Replaces structure, data and change log with a copy of another dataset's (filter and order
    // are not copied). Declared fields of this dataset are dropped.
    void copyFrom(const ClientDataSet& other);
    // Removes every record and the change log; the structure stays.
    void emptyDataSet();

    // ---- Listeners -------------------------------------------------------------------------------
    // Not owned. Adding one twice has no effect.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // ---- Packet properties, kept for the XML datapacket ----------------------------------------
    // Locale id written in the packet (1046, Brazilian Portuguese, unless a loaded packet said otherwise).
    int lcid() const { return m_lcid; }
    void setLcid(int lcid) { m_lcid = lcid; }

private:
    friend class DataField;
    friend class DataPacket;
    friend class DataPacketWriter;
    friend class DataPacketReader;
    friend class DataSetProvider;
    friend class SqlConnection;

    struct Record
    {
        QVector<QVariant> values;
        QVector<QVariant> original; // database image; empty for an inserted record
        bool inserted = false;      // not in the database image yet
        bool modified = false;      // values differ from original
        bool deleted = false;
        quint64 id = 0;
        quint64 changeSeq = 0; // order of the first change, for the packet's change log
        // Sent inside a transaction still open: what the database holds once it commits.
        bool applied = false;
        bool appliedExists = false;
        QVector<QVariant> appliedValues;
    };
    using RecordPtr = std::unique_ptr<Record>;

    // Structure helpers
    DataField& createField(const QString& name, FieldType type, int size, FieldKind kind, int precision);
    void rebuildFieldIndex();
    void dropUndeclaredFields();
    // Installs new fields and records (from a query or a packet) in one step.
    void adopt(std::vector<std::unique_ptr<DataField>> fields, std::vector<RecordPtr> records);
    // Reorders/creates fields so that declared data fields bind to those of the incoming structure.
    // Returns, for each incoming field, the index of the dataset field that receives it.
    std::vector<std::unique_ptr<DataField>> bindStructure(std::vector<std::unique_ptr<DataField>> incoming,
                                                          QVector<int>& map) const;
    Record* newRecord();
    void beginInsert(Record* r);

    // Values as fields see them
    const QVector<QVariant>& currentValues() const;
    Record* currentRecord() const;
    void writeField(int index, const QVariant& storedValue);
    void checkActive() const;
    void calculate(Record* record);

    // View helpers
    void rebuildView(Record* keepOn = nullptr);
    bool accepts(Record* record) const;
    bool lessThan(const Record* a, const Record* b) const;
    void placeInView(Record* record);
    void setCursor(int position);
    void removeRecord(Record* record);

    // Listener helpers
    void setState(State state);
    void notifyStateChanged();
    void notifyChanged(const DataField* field = nullptr);

    // Change log helpers
    bool isChanged(const Record* r) const { return r->inserted || r->deleted || r->modified; }
    void noteChange(Record* r);
    bool differsFromOriginal(const Record* r) const;
    void transactionEnded(bool committed);

    std::vector<std::unique_ptr<DataField>> m_fields;
    QHash<QString, int> m_fieldByName; // upper-cased name -> index
    int m_calcCount = 0;
    std::vector<RecordPtr> m_records; // natural order, deleted records included
    std::vector<Record*> m_view;      // visible records in view order
    int m_cursor = 0;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_buffer;  // edit buffer
    Record* m_editing = nullptr; // record being edited or inserted
    bool m_newRecord = false;    // m_editing was created by append/insert
    bool m_modified = false;
    const Record* m_probe = nullptr; // record a filter or calculation is looking at
    bool m_calculating = false;
    quint64 m_nextId = 1;
    quint64 m_nextChangeSeq = 1;

    QString m_indexNames;
    QVector<int> m_indexFields;
    FilterFunction m_filter;
    bool m_filtered = false;
    CalcFunction m_calc;
    std::function<void()> m_beforePost;
    std::function<void()> m_afterPost;
    int m_lcid = 1046;
    QVector<QPair<QString, QString>> m_packetParams; // other PARAMS attributes of a loaded packet

    std::vector<Listener*> m_listeners;
    SqlConnection* m_connection = nullptr;
    QString m_commandText;
    QVector<QPair<QString, QVariant>> m_params;
    UpdateMode m_updateMode = UpdateMode::WhereAll;
    QString m_updateTable;
    QString m_updateTableResolved; // the table the last open found
    QString m_keyOverride;
    QVector<UpdateError> m_updateErrors;
    bool m_pendingCommit = false; // applied rows wait for the connection's transaction
};

Q_DECLARE_METATYPE(std::shared_ptr<ClientDataSet>)
