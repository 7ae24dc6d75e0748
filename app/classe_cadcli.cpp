/*
 * Keeps the CADCLI settings row in memory, reads and writes its single columns, and converts
 * between database values and the texts the program shows or receives. Table reads and writes go
 * through naTransacao, which joins the connection's open transaction or makes a short one.
 * FiltraDB supplies the row filter and depends on the script number that EstruturaDB takes from
 * VERSAO, so building a filter can itself run a query. refreshConnection sets the index, then the
 * entity context, then reloads the fields; SetCampo empties a cached TRAVA or TRAVADIARIO so that
 * leCache reads it again.
 */
#include "app/classe_cadcli.h"

#include "app/EConvertError.h"
#include "app/funcoes.h"
#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

QString ValorComoTexto(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return valor.toDate().toString(u"dd/MM/yyyy");
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A timestamp at exactly midnight is shown as a plain date: 5 March 2024 00:00:00 gives
        // "05/03/2024", while 10:30:00 on that day keeps its time.
        return dt.time() == QTime(0, 0) ? dt.toString(u"dd/MM/yyyy") : dt.toString(u"dd/MM/yyyy hh:mm:ss");
    }
    case QMetaType::QTime:
        return valor.toTime().toString(u"hh:mm:ss");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStrBR(valor.toDouble());
    default:
        break;
    }
    // Decimal is a custom type whose id is assigned at run time, so it cannot be a case label
    // above. Its own text is adapted instead of going through a double, which would round long
    // values: 1234.50 becomes "1234,50".
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toString().replace(QLatin1Char('.'), QLatin1Char(','));
    return valor.toString();
}

namespace {

QString ErroCampo(const QString& campo)
{
    return QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.\r\n") +
           QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte");
}

// Only the text before the first space is read, so a time after the date is ignored. The formats
// are tried in order and the day comes before the month in the slash forms: "5/3/2024" is 5 March.
// Empty or unmatched text throws EConvertError quoting the input as typed.
QDate LeData(const QString& texto)
{
    const QString t = texto.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    throw EConvertError(QLatin1Char('\'') + texto + QLatin1String("' is not a valid date"));
}

// The typed text converted to what the column holds.
QVariant ValorParaColuna(const FbColumn& coluna, const QString& valor)
{
    switch (coluna.type) {
    case FbColumn::Date:
        return LeData(valor);
    case FbColumn::Timestamp: {
        const QDateTime dt = QDateTime::fromString(valor.trimmed(), u"dd/MM/yyyy hh:mm:ss");
        // The full form with seconds is tried first; a date alone then goes through LeData and
        // becomes the start of that day.
        return dt.isValid() ? QVariant(dt) : QVariant(LeData(valor).startOfDay());
    }
    case FbColumn::SmallInt:
    case FbColumn::Integer:
    case FbColumn::BigInt: {
        bool ok = false;
        const qint64 n = valor.trimmed().toLongLong(&ok);
        // Empty, fractional or non-numeric text leaves ok false, so "12,5" throws instead of being
        // cut to 12.
        if (!ok)
            throw EConvertError(QLatin1Char('\'') + valor + QLatin1String("' is not a valid integer value"));
        return n;
    }
    case FbColumn::Float:
    case FbColumn::Double:
        return StrToFloatBR(valor);
    case FbColumn::Numeric:
        // Bound as fixed-point text with the column's own number of decimals: with scale 2,
        // "1234,5" is sent as "1234.50".
        return QString::number(StrToFloatBR(valor), 'f', coluna.scale);
    default:
        return valor;
    }
}

} // namespace

// With an index of 0 or more this also opens a closed connection, so constructing the object can
// run queries and throw.
TCadCli::TCadCli(SqlConnection* _Conexao, int _db) : FConexao(_Conexao), FDB(_db)
{
    refreshConnection(_db);
}

TCadCli::~TCadCli() = default;

bool TCadCli::conectado() const
{
    return FConexao && FConexao->isOpen();
}

// In a joined transaction nothing is committed here and escreve has no effect; the owner decides
// when the work is kept.
void TCadCli::naTransacao(bool escreve, const std::function<void(FbTransaction&)>& f)
{
    if (FbTransaction* aberta = FConexao->transaction()) {
        f(*aberta);
        return;
    }
    FbTransactionOptions o;
    o.readOnly = !escreve;
    FbTransaction tr(FConexao->database(), o);
    FbTransactionGuard guarda(tr);
    f(tr);
    // Reached only when f returns normally; an exception from f skips the commit and goes on to
    // the caller.
    guarda.commit();
}

void TCadCli::refreshConnection(int _db)
{
    // Set before anything else, because setContextoDB sends this index and FiltraDB writes it into
    // the SQL of the reload.
    FDB = _db;
    // Forgetting the script number makes EstruturaDB query VERSAO again. A negative index opens
    // nothing, but a connection that is already open is still reloaded below.
    if (_db <= -1)
        NROSCRIPT = -1;
    else if (FConexao && !FConexao->isOpen())
        FConexao->open();
    if (conectado()) {
        setContextoDB(FConexao);
        Carregar();
    }
}

void TCadCli::setContextoDB(SqlConnection* _Conexao)
{
    if (!_Conexao || !_Conexao->isOpen())
        return;
    try {
        // Uses the connection passed in and a transaction of its own, so the call is committed
        // apart from any work open on that connection.
        FbTransaction tr(_Conexao->database());
        FbTransactionGuard guarda(tr);
        FbStatement st(tr, QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(?, ?)"));
        st.execute({QStringLiteral("_DB"), QString::number(FDB).trimmed()});
        guarda.commit();
    } catch (const FbError&) {
        // Databases without the procedure work with a single entity.
    }
}

void TCadCli::Carregar()
{
    // FiltraDB runs here, outside the try below, so a failure while reading VERSAO is not taken
    // for a missing column.
    const QString sql = QStringLiteral("select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, "
                                       "ENDERE, PCASP, CIDADE_IBGE from cadcli ") +
                        FiltraDB(QString(), QStringLiteral("WHERE"));
    auto le = [&] {
        naTransacao(false, [&](FbTransaction& tr) {
            FbStatement st(tr, sql);
            st.execute();
            const bool linha = st.fetch();
            auto texto = [&](const char* coluna) {
                // Without a row every text is empty, which also turns the "S" flags false; fields
                // from an earlier load are therefore overwritten, not kept.
                return linha ? ValorComoTexto(st.value(QLatin1String(coluna))) : QString();
            };
            FExercicio = texto("mexer");
            FEstado = texto("est");
            FCNPJ = texto("cgc");
            FSEMXML = texto("SEMXML") == QLatin1String("S");
            FCLNT1 = texto("CLNT1");
            FCicloPPA = linha ? st.value(QStringLiteral("CICLO_PPA")).toInt() : 0;
            FCONTROLE_RESERVA = texto("CONTROLE_RESERVA") == QLatin1String("S");
            FCidade = texto("cid");
            FENDERECO = texto("endere");
            FPCASP = texto("PCASP") == QLatin1String("S");
            FCidade_IBGE = texto("CIDADE_IBGE");
            st.close();
        });
    };
    try {
        le();
        return;
    } catch (const FbError&) {
        // An older database lacks the newer columns: add them and read again.
    }
    // Each statement has its own try so that one existing column does not stop the rest: if only
    // PCASP is missing, three fail and one adds it.
    for (const char* ddl :
         {"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
          "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7);"}) {
        try {
            FConexao->database().executeImmediate(QLatin1String(ddl));
        } catch (const FbError&) {
            // The column is there already.
        }
    }
    // Outside any try: when the second read fails too, the FbError reaches the caller.
    le();
}

QString TCadCli::leTexto(const QString& sql)
{
    if (!conectado())
        return QString();
    QString r;
    naTransacao(false, [&](FbTransaction& tr) {
        FbStatement st(tr, sql);
        st.execute();
        r = st.fetch() ? ValorComoTexto(st.value(0)) : QString();
        st.close();
    });
    return r;
}

bool TCadCli::EstruturaDB()
{
    // A script number of 0 or more counts as already read. If VERSAO has no row the number stays
    // -1 and the next call queries again.
    if (!conectado() || NROSCRIPT >= 0)
        return FEstruturaDB;
    FEstruturaDB = false;
    naTransacao(false, [&](FbTransaction& tr) {
        FbStatement st(tr, QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
        st.execute();
        if (st.fetch()) {
            NROSCRIPT = st.value(0).toInt();
            // Strictly above: script 15343 is still single-entity, 15344 is multi-entity.
            FEstruturaDB = NROSCRIPT > 15343;
        }
        st.close();
    });
    return FEstruturaDB;
}

int TCadCli::DB()
{
    return EstruturaDB() ? FDB : -1;
}

// The keyword is the caller's because the filter may start a condition or extend one. With ALIAS
// "B", TPFILTRO "AND" and index 3 the result is "  AND B.DB = 3 "; the outer spaces let it be
// joined to SQL on either side.
QString TCadCli::FiltraDB(const QString& ALIAS, const QString& TPFILTRO)
{
    const int db = DB();
    if (db < 0)
        return QString();
    QString prefixo;
    if (!TPFILTRO.trimmed().isEmpty())
        prefixo = QLatin1Char(' ') + TPFILTRO.trimmed() + QLatin1Char(' ');
    if (!ALIAS.trimmed().isEmpty())
        prefixo += ALIAS.trimmed() + QLatin1Char('.');
    return QLatin1Char(' ') + prefixo + QStringLiteral("DB = ") + QString::number(db) + QLatin1Char(' ');
}

QString TCadCli::Empresa()
{
    return leTexto(QStringLiteral("select empresa from cadcli ") +
                   FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")));
}

QString TCadCli::EmpresaTipo()
{
    // The query has no WHERE, so the filter is added with AND to the join condition.
    return leTexto(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ") +
                   FiltraDB(QStringLiteral("B"), QStringLiteral("AND")));
}

QString TCadCli::CHAVE()
{
    return leTexto(QStringLiteral("select CHAVE FROM CADCLI ") + FiltraDB(QString(), QStringLiteral("WHERE")));
}

QString TCadCli::leCache(QString& cache, const QString& coluna)
{
    // Blank counts as not cached, so a column that is NULL or only spaces is queried at each call.
    // While disconnected, the last cached text is returned.
    if (conectado() && cache.trimmed().isEmpty())
        cache = leTexto(QStringLiteral("select ") + coluna + QStringLiteral(" FROM CADCLI ") +
                        FiltraDB(QString(), QStringLiteral("WHERE")));
    return cache;
}

QString TCadCli::TRAVA()
{
    return leCache(FTRAVA, QStringLiteral("TRAVA"));
}

void TCadCli::setTRAVA(const QString& valor)
{
    // No new value is put in the cache here; SetCampo clears it and the next TRAVA call reads the
    // stored one.
    SetCampo(QStringLiteral("TRAVA"), valor);
}

QString TCadCli::TRAVADIARIO()
{
    return leCache(FTRAVADIARIO, QStringLiteral("TRAVADIARIO"));
}

void TCadCli::setTRAVADIARIO(const QString& valor)
{
    SetCampo(QStringLiteral("TRAVADIARIO"), valor);
}

QString TCadCli::GetCampo(const QString& campo)
{
    if (!conectado())
        return QString();
    // Built before naTransacao starts, since FiltraDB may need a transaction for its own read of
    // VERSAO.
    const QString filtro = FiltraDB(QString(), QStringLiteral("WHERE"));
    QString r;
    naTransacao(false, [&](FbTransaction& tr) {
        FbStatement st(tr, QStringLiteral("select * from cadcli ") + filtro);
        // The name is looked up among the statement's columns and never enters the SQL; an unknown
        // one throws before the query is executed.
        const int coluna = st.columnIndex(campo.trimmed());
        if (coluna < 0)
            throw std::runtime_error(ErroCampo(campo).toStdString());
        st.execute();
        r = st.fetch() ? ValorComoTexto(st.value(coluna)) : QString();
        st.close();
    });
    return r;
}

void TCadCli::SetCampo(const QString& campo, const QString& valor)
{
    if (!conectado())
        return;
    const QString nome = MaiusculasAscii(campo.trimmed());
    const QString filtro = FiltraDB(QString(), QStringLiteral("WHERE"));
    naTransacao(true, [&](FbTransaction& tr) {
        // The column must be one of the table's: its name is the only text that reaches the SQL.
        FbColumn coluna;
        {
            // Prepared only to learn the columns and never executed. The inner block ends this
            // statement before the UPDATE is prepared, and the column description is copied out
            // for use after it.
            FbStatement colunas(tr, QStringLiteral("select * from cadcli"));
            const int i = colunas.columnIndex(nome);
            // The index alone is not enough: the underlying field must have the requested name
            // too, and it is that field's name that goes into the UPDATE.
            if (i < 0 || colunas.columns().at(i).field.compare(nome, Qt::CaseInsensitive) != 0)
                throw std::runtime_error(ErroCampo(campo).toStdString());
            coluna = colunas.columns().at(i);
        }
        FbStatement st(tr, QStringLiteral("UPDATE CADCLI SET ") + coluna.field + QStringLiteral(" = ? ") + filtro);
        // Conversion errors are thrown here, before the UPDATE runs. An empty text skips
        // conversion, so it clears date and number columns as well.
        st.execute({valor.isEmpty() ? QVariant() : ValorParaColuna(coluna, valor)});
    });
    // Runs only after the write succeeded; if it threw, the cached text stays.
    if (nome == QLatin1String("TRAVA"))
        FTRAVA.clear();
    else if (nome == QLatin1String("TRAVADIARIO"))
        FTRAVADIARIO.clear();
}
