#include "app/XmlDataPacketStore.h"

#include "app/ErroExplicado.h"
#include "app/FuncoesTexto.h"
#include "platform/AtomicFile.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/DialogSeam.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const char* const kSelect = "select * from XMLFORFILES where NOMEARQUIVO = :NOME";
// The stored row as it is looked up: the packet's size always, its bytes only within the size a
// packet may have (a larger one is never fetched into memory).
const char* const kLookup = "select NOMEARQUIVO, octet_length(ARQUIVO) as TAMANHO, case when octet_length(ARQUIVO) "
                            "<= :LIMITE then ARQUIVO end as ARQUIVO from XMLFORFILES where NOMEARQUIVO = :NOME";

// Firebird's words and codes for two users changing one row: the error translation explains them
// with the update-conflict message.
const long kGdsDeadlock = 335544336;
const long kGdsUpdateConflict = 335544451;

QByteArray digest(const QByteArray& packet)
{
    return QCryptographicHash::hash(packet, QCryptographicHash::Sha256);
}

QString nativeSeparators(QString path)
{
    // Names may come as the family writes them ("C:\Temp\x.xml").
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Rewrites ",digit" as ".digit" in a piece of text that is wholly a number.
void fixNumber(QString& text, qsizetype from, qsizetype to)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+,\\d+\\s*$"));
    const QString piece = text.mid(from, to - from);
    if (!number.match(piece).hasMatch())
        return;
    const qsizetype comma = piece.indexOf(QLatin1Char(','));
    text[from + comma] = QLatin1Char('.');
}

// Applies fixNumber to every element text and attribute value of a document.
void fixNumbers(QString& doc)
{
    const qsizetype n = doc.size();
    qsizetype textStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (doc[i] != QLatin1Char('<'))
            continue;
        fixNumber(doc, textStart, i);
        if (doc.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = doc.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n - 1 : end + 2;
        } else if (doc.mid(i, 9) == QLatin1String("<![CDATA[")) {
            const qsizetype end = doc.indexOf(QLatin1String("]]>"), i + 9);
            i = end < 0 ? n - 1 : end + 2;
        } else {
            // Inside a tag: attribute values between quotes.
            qsizetype j = i + 1;
            while (j < n && doc[j] != QLatin1Char('>')) {
                if (doc[j] == QLatin1Char('"') || doc[j] == QLatin1Char('\'')) {
                    const QChar q = doc[j];
                    qsizetype close = doc.indexOf(q, j + 1);
                    if (close < 0)
                        close = n;
                    fixNumber(doc, j + 1, close);
                    j = close;
                }
                ++j;
            }
            i = j;
        }
        textStart = i + 1;
    }
    if (textStart < n)
        fixNumber(doc, textStart, n);
}

} // namespace

// Forgets what a dataset saw when the dataset goes.
class XmlDataPacketStore::Watch : public ClientDataSet::Listener
{
public:
    Watch(XmlDataPacketStore* store, ClientDataSet* dados) : m_store(store), m_dados(dados)
    {
        m_dados->addListener(this);
    }
    ~Watch() override
    {
        if (m_dados)
            m_dados->removeListener(this);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void dataSetDestroyed() override
    {
        const ClientDataSet* gone = m_dados;
        m_dados = nullptr;
        m_store->forget(gone);
    }

private:
    XmlDataPacketStore* m_store;
    ClientDataSet* m_dados;
};

XmlDataPacketStore::XmlDataPacketStore(SqlConnection& current, SqlConnection* previous)
    : m_current(current), m_previous(previous)
{
}

XmlDataPacketStore::~XmlDataPacketStore() = default;

XmlDataPacketStore::Seen* XmlDataPacketStore::seenBy(const ClientDataSet& dados, const QString& name)
{
    const auto it = m_seen.find(&dados);
    if (it == m_seen.end())
        return nullptr;
    const auto seen = it->second.find(name);
    return seen == it->second.end() ? nullptr : &seen.value();
}

void XmlDataPacketStore::remember(ClientDataSet& dados, const QString& name, const Seen& seen)
{
    if (!m_watches.count(&dados))
        m_watches.emplace(&dados, std::make_unique<Watch>(this, &dados));
    m_seen[&dados].insert(name, seen);
}

void XmlDataPacketStore::forget(const ClientDataSet* dados)
{
    m_seen.erase(dados);
    // Called by the dataset's own watch, which touches nothing after this returns.
    m_watches.erase(dados);
}

QString XmlDataPacketStore::storedName(const QString& arquivo)
{
    const QString path = nativeSeparators(arquivo);
    return maiusculasAscii(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString XmlDataPacketStore::diskFile(const QString& arquivo)
{
    const QString path = nativeSeparators(arquivo);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString XmlDataPacketStore::importName(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("_IMPORTADO_") + info.fileName());
}

void XmlDataPacketStore::throwTranslated(const DataSetError& e) const
{
    if (!m_translate)
        throw e;
    throw ErroExplicado(m_translate(e), e.gdsCodes());
}

bool XmlDataPacketStore::moveToImportName(const QString& file, QString* moved)
{
    const QString target = importName(file);
    // Each delivery is imported once: the copy of an earlier one gives way to it.
    if (QFileInfo(target).isFile())
        QFile::remove(target);
    if (QFile::rename(file, target)) {
        if (moved)
            *moved = target;
        return true;
    }
    DialogSeam::Message m;
    m.caption = QStringLiteral("Atenção");
    m.text = QStringLiteral("Não foi possível renomear o arquivo %1 para %2.\rO arquivo não foi importado.")
                 .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(target));
    m.icon = DialogSeam::Warning;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
    return false;
}

void XmlDataPacketStore::lookup(SqlConnection& conn, const QString& name, ClientDataSet& cds) const
{
    cds.setConnection(&conn);
    cds.setCommandText(QLatin1String(kLookup));
    cds.setParam(QStringLiteral("LIMITE"), DataPacket::kMaxSize);
    cds.setParam(QStringLiteral("NOME"), name);
    try {
        cds.open();
    } catch (const DataSetError& e) {
        throwTranslated(e);
    }
}

bool XmlDataPacketStore::store(const QString& name, const QByteArray& packet, const Seen* seen, QByteArray* found)
{
    try {
        TransactionGuard guard(m_current);
        const bool own = guard.ownsTransaction();
        ClientDataSet cds;
        cds.setConnection(&m_current);
        // Locked as it is read: nobody changes the row between the check below and the write.
        cds.setCommandText(QLatin1String(kSelect) + QLatin1String(" with lock"));
        cds.setParam(QStringLiteral("NOME"), name);
        cds.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
        cds.setKeyFields(QStringLiteral("NOMEARQUIVO"));
        cds.open();
        const QByteArray now = cds.isEmpty() ? QByteArray() : digest(cds.field(QStringLiteral("ARQUIVO")).asBytes());
        if (found)
            *found = now;
        if (seen) {
            if (!seen->contains(now))
                throw DataSetError(QStringLiteral("deadlock\nupdate conflicts with concurrent update\n"
                                                  "%1 foi alterado por outro usuário depois de lido.")
                                       .arg(name),
                                   {kGdsDeadlock, kGdsUpdateConflict});
        }
        if (cds.isEmpty()) {
            cds.append();
            cds.field(QStringLiteral("NOMEARQUIVO")).setString(name);
        } else {
            cds.edit();
        }
        cds.field(QStringLiteral("ARQUIVO")).setBytes(packet);
        cds.post();
        if (cds.applyUpdates(-1) > 0) {
            const ClientDataSet::UpdateError& u = cds.updateErrors().constFirst();
            throw DataSetError(u.message, u.gdsCodes);
        }
        guard.commit();
        return own;
    } catch (const DataSetError& e) {
        // The guard has rolled back what it started.
        throwTranslated(e);
    } catch (const std::exception& e) {
        throwTranslated(DataSetError(QString::fromLocal8Bit(e.what())));
    }
}

void XmlDataPacketStore::importDiskFile(const QString& arquivo)
{
    const QString file = diskFile(arquivo);
    if (file.isEmpty())
        return;
    // Read and checked under its own name: a delivery that cannot be read keeps it, so that every
    // later call refuses it again, naming it, until it is replaced or removed. Only a packet read
    // whole takes the import name.
    const QString native = QDir::toNativeSeparators(file);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Erro ao ler o arquivo %1: %2").arg(native, in.errorString()));
    QByteArray bytes;
    QString refusal = DataPacket::sizeRefusal(in.size());
    if (refusal.isEmpty()) {
        bytes = in.read(DataPacket::kMaxSize + 1);
        if (in.error() != QFile::NoError)
            throw DataSetError(QStringLiteral("Erro ao ler o arquivo %1: %2").arg(native, in.errorString()));
        // A file that is no datapacket must not replace what is stored under its name.
        try {
            ClientDataSet probe;
            DataPacket::read(probe, bytes);
        } catch (const DataSetError& e) {
            refusal = e.text();
        }
    }
    in.close();
    if (!refusal.isEmpty())
        throw DataSetError(QStringLiteral("O arquivo %1 não foi importado: %2").arg(native, refusal));
    QString moved;
    if (!moveToImportName(file, &moved))
        return;
    try {
        store(storedName(arquivo), bytes);
    } catch (...) {
        // Not stored: the delivery goes back under its own name, to be imported at the next call.
        QFile::rename(moved, file);
        throw;
    }
}

void XmlDataPacketStore::saveXmlDb(ClientDataSet& dados, const QString& arquivo)
{
    // A row appended but never filled in is dropped first: it must neither be stored as a blank
    // row nor, once dropped, let an empty dataset replace what is stored.
    if (dados.isActive())
        dados.checkBrowseMode();
    if (dados.isEmpty())
        return;
    saveXmlDbVazio(dados, arquivo);
}

void XmlDataPacketStore::saveXmlDbVazio(ClientDataSet& dados, const QString& arquivo)
{
    if (dados.isActive())
        dados.checkBrowseMode();
    const QString name = storedName(arquivo);
    const QByteArray packet = DataPacket::write(dados, true);
    QByteArray found;
    const bool committed = store(name, packet, seenBy(dados, name), &found);
    // Inside the caller's transaction the stored packet still goes back to what was found should
    // the caller roll back.
    Seen now{digest(packet)};
    if (!committed)
        now.insert(found);
    remember(dados, name, now);
    dados.mergeChangeLog();
    const QString file = diskFile(arquivo);
    if (!file.isEmpty())
        moveToImportName(file, nullptr);
}

void XmlDataPacketStore::loadXmlDb(ClientDataSet& dados, const QString& arquivo, bool mudaConexao)
{
    SqlConnection* conn = &m_current;
    if (mudaConexao) {
        if (!m_previous)
            throw DataSetError(QStringLiteral("Conexão com a base de dados do exercício anterior não definida"));
        conn = m_previous;
    } else {
        importDiskFile(arquivo);
    }
    const QString name = storedName(arquivo);
    ClientDataSet cds;
    lookup(*conn, name, cds);
    if (cds.isEmpty()) {
        if (!mudaConexao)
            remember(dados, name, Seen{QByteArray()});
        return;
    }
    const QString refusal = DataPacket::sizeRefusal(cds.field(QStringLiteral("TAMANHO")).asInteger());
    const QByteArray packet = cds.field(QStringLiteral("ARQUIVO")).asBytes();
    try {
        if (!refusal.isEmpty())
            throw DataSetError(refusal);
        DataPacket::read(dados, packet);
    } catch (const DataSetError& e) {
        throw DataSetError(
            QStringLiteral("O pacote %1 guardado na base de dados não foi lido: %2").arg(name, e.text()));
    }
    // What the previous year holds says nothing of what the current year's row may be.
    if (mudaConexao) {
        if (const auto it = m_seen.find(&dados); it != m_seen.end())
            it->second.remove(name);
    } else {
        remember(dados, name, Seen{digest(packet)});
    }
}

bool XmlDataPacketStore::xmlDbExiste(const QString& arquivo)
{
    importDiskFile(arquivo);
    ClientDataSet cds;
    lookup(m_current, storedName(arquivo), cds);
    return !cds.isEmpty() && !cds.field(QStringLiteral("NOMEARQUIVO")).asString().isEmpty();
}

bool XmlDataPacketStore::xmlDbDelete(const QString& arquivo)
{
    ClientDataSet cmd;
    cmd.setConnection(&m_current);
    cmd.setCommandText(QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO = :NOME"));
    cmd.setParam(QStringLiteral("NOME"), storedName(arquivo));
    try {
        cmd.execute();
    } catch (const DataSetError&) {
        return false;
    }
    return true;
}

void XmlDataPacketStore::salvaArquivo(const QStringList& xml, const QString& arquivo, const QString& tipoArquivo)
{
    Q_UNUSED(tipoArquivo)
    QStringList lines;
    lines.reserve(xml.size());
    for (QString line : xml) {
        line.replace(QLatin1String("<?xml version=\"1.0\"?>"),
                     QLatin1String("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        line.remove(QLatin1String(" xmlns=\"\""));
        lines << line;
    }
    // Line breaks are kept by the rewrite (it changes a comma into a point and nothing else), so
    // the document is rewritten whole and split again.
    QString doc = lines.join(QLatin1Char('\n'));
    fixNumbers(doc);
    // No line, no byte: an empty list makes an empty file, not a lone line break.
    lines = lines.isEmpty() ? QStringList() : doc.split(QLatin1Char('\n'));

    QByteArray out;
    out.reserve(doc.size() + lines.size() * 2);
    for (const QString& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = line[i].unicode();
            if (c <= 0xFF) {
                out += char(c);
                continue;
            }
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, line[++i].unicode());
            out += "&#" + QByteArray::number(quint32(code)) + ';';
        }
        out += "\r\n";
    }
    QString erro;
    if (!AtomicFile::write(arquivo, out, &erro))
        throw DataSetError(
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(arquivo), erro));
}
