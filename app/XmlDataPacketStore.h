#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>

class ClientDataSet;
class DataSetError;
class SqlConnection;

// The XML datapacket store of the application data module: client datasets kept as datapackets in
// table XMLFORFILES (NOMEARQUIVO key, ARQUIVO blob) under the upper-cased name of a file, and the
// writer of the bound XML documents.
//
// Names. "C:\Temp\x.xml", "/dados/X.XML" and "x.xml" all address the row "X.XML": the stored name is
// the file-name part, its letters a-z upper-cased. A disk file of that name (matched in its folder
// without regard to letter case) is imported once: it is read and checked, then moved to
// "_IMPORTADO_" + its name in the same folder, replacing the copy of an earlier delivery, and stored.
// A file that is no datapacket, or larger than a packet may be, keeps its own name and is refused
// with a DataSetError naming it, at this call and every later one, until it is replaced or removed;
// what is stored stays as it was. When it cannot be moved a warning is shown and nothing is
// imported, so an old disk copy never overwrites newer stored data; when storing it fails it is
// moved back, to be imported at the next call.
//
// Concurrent users. A dataset that loaded or saved a packet remembers what it saw stored. Saving it
// again under that name while the stored packet has been changed by someone else (or stored by
// someone else where there was none) overwrites nothing: the save fails with the update conflict
// and the dataset's changes stay pending. The stored row is locked from that check to the write.
//
// Transactions. A write runs inside the current connection's open transaction when there is one
// (the caller commits or rolls it back) and otherwise in one the store starts, commits and, on a
// failure, rolls back itself. Failures throw DataSetError carrying the database's message, passed
// through the error translator when one is set; a translated failure is an ErroExplicado, which the
// exception handler shows as it is.
//
// The connections are not owned; both must outlive the store.
class XmlDataPacketStore
{
public:
    using ErrorTranslator = std::function<QString(const DataSetError&)>;

    explicit XmlDataPacketStore(SqlConnection& current, SqlConnection* previous = nullptr);
    ~XmlDataPacketStore();
    XmlDataPacketStore(const XmlDataPacketStore&) = delete;
    XmlDataPacketStore& operator=(const XmlDataPacketStore&) = delete;

    void setPreviousConnection(SqlConnection* previous) { m_previous = previous; }
    // Turns a database error into the message the user sees (the database-error translation).
    void setErrorTranslator(ErrorTranslator translator) { m_translate = std::move(translator); }

    // Stores dados's data (a pending edit posted when a field was written and dropped otherwise, change
    // log merged into the data) under arquivo's name, then moves a disk file of that name to its import
    // name without reading it. Does nothing when dados then has no visible record. Its change log is
    // merged once the packet is stored; it stays pending when the store fails or the stored packet was
    // changed by someone else since dados saw it.
    void saveXmlDb(ClientDataSet& dados, const QString& arquivo);
    // The same, also for an empty dataset.
    void saveXmlDbVazio(ClientDataSet& dados, const QString& arquivo);
    // Imports a disk file of that name into the current year's database, then replaces dados's fields,
    // data and change log with the stored packet. With mudaConexao the packet is read from the
    // previous year's database and no disk file is imported. dados is left as it was when the name is
    // not stored; a malformed packet, or one larger than a packet may be (never fetched), throws
    // naming it and also leaves it as it was.
    void loadXmlDb(ClientDataSet& dados, const QString& arquivo, bool mudaConexao = false);
    // Imports a disk file of that name, then tells whether the name is stored.
    bool xmlDbExiste(const QString& arquivo);
    // Deletes the stored row; false when the database refused (nothing shown).
    bool xmlDbDelete(const QString& arquivo);

    // Writes a bound XML document's lines to a file: the bare declaration gets encoding="ISO-8859-1",
    // empty default namespaces (xmlns="") go, a decimal comma becomes a point in text that is wholly
    // a number (an element's text or an attribute value, "1234,56"), never elsewhere ("Rua A,10").
    // Written in ISO-8859-1 for real, characters beyond it as numeric character references, each line
    // ended by CR LF, no byte-order mark. The file is replaced only when fully written; a failure
    // throws DataSetError with the system's text. tipoArquivo is not used.
    static void salvaArquivo(const QStringList& xml, const QString& arquivo, const QString& tipoArquivo = QString());

    // "X.XML" for ".../x.xml" (letters a-z upper-cased only, as the family stores names).
    static QString storedName(const QString& arquivo);
    // The existing disk file that arquivo names, matched without regard to letter case (an exact match
    // first); empty when there is none.
    static QString diskFile(const QString& arquivo);
    // folder + "/_IMPORTADO_" + name, the name in its own letter case.
    static QString importName(const QString& path);

private:
    class Watch;
    // Digests of the packets a dataset may find stored under a name without anyone else having
    // changed them; the empty digest stands for "not stored".
    using Seen = QSet<QByteArray>;

    void importDiskFile(const QString& arquivo);
    bool moveToImportName(const QString& file, QString* moved);
    // Opens cds on the stored row of that name (empty when not stored).
    void lookup(SqlConnection& conn, const QString& name, ClientDataSet& cds) const;
    // Writes the packet; with `seen`, only over a stored packet (or its absence) that `seen` holds.
    // `found` receives the digest of what was stored before. Returns whether it committed a
    // transaction of its own.
    bool store(const QString& name, const QByteArray& packet, const Seen* seen = nullptr, QByteArray* found = nullptr);
    [[noreturn]] void throwTranslated(const DataSetError& e) const;
    Seen* seenBy(const ClientDataSet& dados, const QString& name);
    void remember(ClientDataSet& dados, const QString& name, const Seen& seen);
    void forget(const ClientDataSet* dados);

    SqlConnection& m_current;
    SqlConnection* m_previous;
    ErrorTranslator m_translate;
    std::unordered_map<const ClientDataSet*, std::unique_ptr<Watch>> m_watches;
    std::unordered_map<const ClientDataSet*, QHash<QString, Seen>> m_seen;
};
