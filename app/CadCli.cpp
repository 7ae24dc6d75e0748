/*
 * Keeps one entity's CADCLI row in members and reads or writes single columns over a connection it
 * borrows. refreshConnection stores the entity index, opens the connection when needed, sets the
 * entity context and then calls carregar, which fills the members behind the plain getters. The
 * CADCLI reads and the update take their restriction from filtraDB, which asks db() and so
 * estruturaDB(); that one reads VERSAO and remembers the script number. TRAVA and TRAVADIARIO are
 * read on first use and forgotten again once setCampo has committed a new value.
 */
#include "app/CadCli.h"

#include "app/ConvertError.h"
#include "app/FuncoesNumero.h"
#include "app/FuncoesTexto.h"
#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

QString valorComoTexto(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return valor.toDate().toString(u"dd/MM/yyyy");
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A timestamp at exactly midnight is shown as a plain date: 05/03/2024 00:00:00 gives
        // "05/03/2024", while 13:30 on that day gives "05/03/2024 13:30:00".
        return dt.time() == QTime(0, 0) ? dt.toString(u"dd/MM/yyyy") : dt.toString(u"dd/MM/yyyy hh:mm:ss");
    }
    case QMetaType::QTime:
        return valor.toTime().toString(u"hh:mm:ss");
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToStrBR(valor.toDouble());
    default:
        break;
    }
    // Decimal is a type registered at run time, so it has no constant id for the switch above and
    // is compared here. A text of 1234.50 comes out as "1234,50".
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toString().replace(QLatin1Char('.'), QLatin1Char(','));
    return valor.toString();
}

namespace {

QString erroCampo(const QString& campo)
{
    return QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.\r\n") +
           QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte");
}

// Tries the formats in turn and takes the first that gives a valid date, so "5/3/2024" is 5 March.
// An empty text throws; setCampo turns empty values into NULL before they get here.
QDate leData(const QString& texto)
{
    // Only the part before the first blank counts, so "05/03/2024 10:15:00" is read as 05/03/2024.
    const QString t = texto.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    throw ConvertError(QLatin1Char('\'') + texto + QLatin1String("' is not a valid date"));
}

// The typed text converted to what the column holds.
QVariant valorParaColuna(const FbColumn& coluna, const QString& valor)
{
    switch (coluna.type) {
    case FbColumn::Date:
        return leData(valor);
    case FbColumn::Timestamp: {
        const QDateTime dt = QDateTime::fromString(valor.trimmed(), u"dd/MM/yyyy hh:mm:ss");
        // A plain date does not match the format with the time and is stored as the start of that
        // day.
        return dt.isValid() ? QVariant(dt) : QVariant(leData(valor).startOfDay());
    }
    case FbColumn::SmallInt:
    case FbColumn::Integer:
    case FbColumn::BigInt: {
        bool ok = false;
        const qint64 n = valor.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConvertError(QLatin1Char('\'') + valor + QLatin1String("' is not a valid integer value"));
        return n;
    }
    case FbColumn::Float:
    case FbColumn::Double:
        return strToFloatBR(valor);
    case FbColumn::Numeric:
        // Goes out as text with exactly the column's decimals and a point: with a scale of 2,
        // "10,5" becomes "10.50".
        return QString::number(strToFloatBR(valor), 'f', coluna.scale);
    default:
        return valor;
    }
}

} // namespace

CadCli::CadCli(SqlConnection* conexao, int db) : m_conexao(conexao), m_db(db)
{
    // Goes through the same path as a later change of entity, so an index of 0 or more also opens
    // a connection that is still closed.
    refreshConnection(db);
}

CadCli::~CadCli() = default;

bool CadCli::conectado() const
{
    // A null connection counts as closed, which lets the methods that test this first do without a
    // null check of their own.
    return m_conexao && m_conexao->isOpen();
}

void CadCli::refreshConnection(int db)
{
    m_db = db;
    // Forgetting the script number makes estruturaDB read VERSAO again on its next call. An index
    // of 0 or more keeps the number already read.
    if (db <= -1)
        m_nroScript = -1;
    else if (m_conexao && !m_conexao->isOpen())
        m_conexao->open();
    // The context is set before the load, so the CADCLI queries of carregar already run with it.
    if (conectado()) {
        setContextoDB(m_conexao);
        carregar();
    }
}

void CadCli::setContextoDB(SqlConnection* conexao)
{
    if (!conexao || !conexao->isOpen())
        return;
    try {
        TransactionGuard guarda(conexao->database());
        FbStatement st(guarda, QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(?, ?)"));
        // Sends m_db itself and not db(), so the index goes out without looking at the database's
        // structure; after refreshConnection(-1) on an open connection the text is "-1".
        st.execute({QStringLiteral("_DB"), QString::number(m_db).trimmed()});
        guarda.commit();
    } catch (const FbError&) {
        // Databases without the procedure work with a single entity.
    }
}

void CadCli::carregar()
{
    // The text is built outside the try below, so an error from the VERSAO query inside filtraDB
    // goes to the caller and does not start the column additions.
    const QString sql = QStringLiteral("select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, "
                                       "ENDERE, PCASP, CIDADE_IBGE from cadcli ") +
                        filtraDB(QString(), QStringLiteral("WHERE"));
    // A lambda because the same read may run twice. Without a row each member is set to empty, 0
    // or false, so nothing of the entity loaded before remains.
    auto le = [&] {
        SqlQuery q(*m_conexao, sql);
        const bool linha = q.next();
        auto texto = [&](const char* coluna) {
            return linha ? valorComoTexto(q.value(QLatin1String(coluna))) : QString();
        };
        m_exercicio = texto("mexer");
        m_estado = texto("est");
        m_cnpj = texto("cgc");
        // Only "S" switches an option on; NULL, a missing row or another text means false.
        m_semXml = texto("SEMXML") == QLatin1String("S");
        m_clnt1 = texto("CLNT1");
        m_cicloPpa = linha ? q.value(QStringLiteral("CICLO_PPA")).toInt() : 0;
        m_controleReserva = texto("CONTROLE_RESERVA") == QLatin1String("S");
        m_cidade = texto("cid");
        m_endereco = texto("endere");
        m_pcasp = texto("PCASP") == QLatin1String("S");
        m_cidadeIbge = texto("CIDADE_IBGE");
    };
    try {
        le();
        return;
    } catch (const FbError&) {
        // An older database lacks the newer columns: add them and read again.
    }
    for (const char* ddl :
         {"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
          "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7);"}) {
        // Each column has its own try, so one that exists already does not keep the following ones
        // from being added.
        try {
            m_conexao->database().executeImmediate(QLatin1String(ddl));
        } catch (const FbError&) {
            // The column is there already.
        }
    }
    // Outside a try: if the first failure had another cause than these four columns, the error now
    // reaches the caller.
    le();
}

QString CadCli::leTexto(const QString& sql)
{
    if (!conectado())
        return QString();
    SqlQuery q(*m_conexao, sql);
    return q.next() ? valorComoTexto(q.value(0)) : QString();
}

bool CadCli::estruturaDB()
{
    // A script number of 0 or more means VERSAO was read already. While the connection is closed
    // the last answer stands.
    if (!conectado() || m_nroScript >= 0)
        return m_estruturaDB;
    m_estruturaDB = false;
    SqlQuery q(*m_conexao, QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    // With VERSAO empty the number stays -1, so the next call asks again.
    if (q.next()) {
        m_nroScript = q.value(0).toInt();
        // 15343 itself still counts as a single-entity structure; 15344 is the first that does
        // not.
        m_estruturaDB = m_nroScript > 15343;
    }
    return m_estruturaDB;
}

int CadCli::db()
{
    return estruturaDB() ? m_db : -1;
}

QString CadCli::filtraDB(const QString& alias, const QString& tpFiltro)
{
    const int indice = db();
    // The caller's statement then runs without a restriction.
    if (indice < 0)
        return QString();
    QString prefixo;
    if (!tpFiltro.trimmed().isEmpty())
        prefixo = QLatin1Char(' ') + tpFiltro.trimmed() + QLatin1Char(' ');
    if (!alias.trimmed().isEmpty())
        prefixo += alias.trimmed() + QLatin1Char('.');
    // With alias "B", tpFiltro "AND" and index 2, prefixo is " AND B." and the result "  AND B.DB
    // = 2 ". The blanks at both ends let callers append it to a statement directly.
    return QLatin1Char(' ') + prefixo + QStringLiteral("DB = ") + QString::number(indice) + QLatin1Char(' ');
}

QString CadCli::empresa()
{
    return leTexto(QStringLiteral("select empresa from cadcli ") +
                   filtraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

QString CadCli::empresaTipo()
{
    // The statement has no WHERE, so the filter is joined with AND and extends the join condition.
    return leTexto(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ") +
                   filtraDB(QStringLiteral("B"), QStringLiteral("AND")));
}

QString CadCli::chave()
{
    return leTexto(QStringLiteral("select CHAVE FROM CADCLI ") + filtraDB(QString(), QStringLiteral("WHERE")));
}

QString CadCli::leCache(QString& cache, const QString& coluna)
{
    // Empty means "not read yet", so a column holding NULL is queried again at each call. The
    // column name goes into the SQL as it is; both callers pass a fixed one.
    if (conectado() && cache.trimmed().isEmpty())
        cache = leTexto(QStringLiteral("select ") + coluna + QStringLiteral(" FROM CADCLI ") +
                        filtraDB(QString(), QStringLiteral("WHERE")));
    return cache;
}

QString CadCli::trava()
{
    return leCache(m_trava, QStringLiteral("TRAVA"));
}

void CadCli::setTrava(const QString& valor)
{
    // The cache is not written here: setCampo clears it after the commit and the next trava()
    // reads the stored value.
    setCampo(QStringLiteral("TRAVA"), valor);
}

QString CadCli::travaDiario()
{
    return leCache(m_travaDiario, QStringLiteral("TRAVADIARIO"));
}

void CadCli::setTravaDiario(const QString& valor)
{
    setCampo(QStringLiteral("TRAVADIARIO"), valor);
}

QString CadCli::getCampo(const QString& campo)
{
    if (!conectado())
        return QString();
    const QString filtro = filtraDB(QString(), QStringLiteral("WHERE"));
    // The column must be one of the table's before the statement runs.
    SqlQuery q(*m_conexao, QStringLiteral("select * from cadcli ") + filtro);
    // The name is looked up in the result's columns and never becomes part of the SQL. An unknown
    // column throws even when CADCLI has no row.
    if (!q.hasColumn(campo.trimmed()))
        throw std::runtime_error(erroCampo(campo).toStdString());
    return q.next() ? valorComoTexto(q.value(campo.trimmed())) : QString();
}

void CadCli::setCampo(const QString& campo, const QString& valor)
{
    if (!conectado())
        return;
    const QString nome = maiusculasAscii(campo.trimmed());
    // filtraDB may run its own VERSAO query, which here happens before the transaction of the
    // write begins.
    const QString filtro = filtraDB(QString(), QStringLiteral("WHERE"));
    TransactionGuard guarda(*m_conexao);
    FbTransaction& tr = guarda.transaction();
    // The column must be one of the table's: its name is the only text that reaches the SQL.
    FbColumn coluna;
    {
        // Not executed: only its column descriptions are used, for the check and for the type that
        // valorParaColuna needs.
        FbStatement colunas(tr, QStringLiteral("select * from cadcli"));
        const int i = colunas.columnIndex(nome);
        if (i < 0 || colunas.columns().at(i).field.compare(nome, Qt::CaseInsensitive) != 0)
            throw std::runtime_error(erroCampo(campo).toStdString());
        coluna = colunas.columns().at(i);
    }
    FbStatement st(tr, QStringLiteral("UPDATE CADCLI SET ") + coluna.field + QStringLiteral(" = ? ") + filtro);
    // A value that cannot be converted throws here, before anything is updated or committed.
    st.execute({valor.isEmpty() ? QVariant() : valorParaColuna(coluna, valor)});
    guarda.commit();
    // The caches are dropped only after the commit, so a failed write leaves them with the value
    // the table still has.
    if (nome == QLatin1String("TRAVA"))
        m_trava.clear();
    else if (nome == QLatin1String("TRAVADIARIO"))
        m_travaDiario.clear();
}
