/*
 * Replaces calls of three stored procedures in a statement's text with reads of rows copied into
 * working tables. reescreve() finds the calls by pattern, checks that the transaction is still the
 * one its keys belong to and that the tables exist, then turns each call's arguments into text.
 * chaveDaChamada() gives the call a number, running the procedure the first time, and that number
 * goes into the new text as CHAVE. A rewritten statement therefore has to run in the transaction
 * of m_leitura.
 */
#include "annexes/engine/ProcedimentosLidos.h"

#include "platform/DateText.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace {

// colunas serves both as the insert list and as the select list, so a working table names its
// columns as its procedure does, plus CHAVE.
struct Procedimento
{
    const char* nome;
    const char* tabela;
    const char* colunas;
    int argumentos;
};

// The same names stand in the pattern of chamada(), and the tables, with their count, in
// temTabelas(); a new entry has to go into all three places.
const Procedimento kProcedimentos[] = {
    {"CALCULA_APAGAR", "ANEXO_APAGAR", "FICHA, PKEMP, APAGAR, PROCESSADO, NPROCESSADO", 1},
    {"DESPESA_NIVEL", "ANEXO_DESPESA_NIVEL",
     "FICHA, DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL, CATEC", 2},
    {"RECEITA_NIVEL", "ANEXO_RECEITA_NIVEL", "FICHA, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL, N2, NOME2", 2},
};

const Procedimento* procedimento(const QString& nome)
{
    for (const Procedimento& p : kProcedimentos)
        if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// A call whose arguments are all quoted literals without quotes inside or marks: the name, not part
// of a longer name nor a qualified column (CALCULA_APAGAR.APAGAR has no parenthesis after it).
const QRegularExpression& chamada()
{
    static const QRegularExpression re(
        QStringLiteral("(?<![\\w$.\"])(CALCULA_APAGAR|DESPESA_NIVEL|RECEITA_NIVEL)\\s*\\(\\s*((?:'[^']*'|\\?)(?:\\s*,"
                       "\\s*(?:'[^']*'|\\?))*)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Where each mark of `sql` is, outside its quoted literals, in order.
QVector<int> marcas(const QString& sql)
{
    QVector<int> posicoes;
    bool citado = false;
    for (int i = 0; i < sql.size(); ++i) {
        // A doubled quote inside a literal flips the state twice, so the scan is still inside the
        // literal after it.
        if (sql.at(i) == QLatin1Char('\''))
            citado = !citado;
        else if (!citado && sql.at(i) == QLatin1Char('?'))
            posicoes << i;
    }
    return posicoes;
}

// A bound value as the text of the literal it stands for: a date in the statement form.
QString comoLiteral(const QVariant& valor)
{
    if (valor.metaType().id() == QMetaType::QDate)
        return DateText::forStatement(valor.toDate());
    return valor.toString();
}

// What may follow a table of a FROM without being its alias.
bool palavraReservada(const QString& palavra)
{
    static const QSet<QString> palavras = {
        QStringLiteral("INNER"), QStringLiteral("LEFT"),   QStringLiteral("RIGHT"), QStringLiteral("FULL"),
        QStringLiteral("OUTER"), QStringLiteral("JOIN"),   QStringLiteral("CROSS"), QStringLiteral("NATURAL"),
        QStringLiteral("WHERE"), QStringLiteral("ON"),     QStringLiteral("GROUP"), QStringLiteral("ORDER"),
        QStringLiteral("UNION"), QStringLiteral("HAVING"), QStringLiteral("PLAN"),  QStringLiteral("ROWS"),
        QStringLiteral("FOR"),   QStringLiteral("WITH"),   QStringLiteral("USING"), QStringLiteral("WINDOW")};
    return palavras.contains(palavra.toUpper());
}

// Whether an alias follows position `depois`: \G ties the match to that position, so a word
// further on does not count. After a call, "A" and "AS A" are aliases and WHERE is not, while a
// quoted name is one even when it spells a reserved word.
bool temAlias(const QString& sql, int depois)
{
    static const QRegularExpression re(QStringLiteral("\\G\\s*(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_$]*|\"[^\"]+\")"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql, depois);
    return m.hasMatch() && (m.captured(1).startsWith(QLatin1Char('"')) || !palavraReservada(m.captured(1)));
}

} // namespace

ProcedimentosLidos::ProcedimentosLidos(FbTransaction& leitura) : m_leitura(leitura) {}

ProcedimentosLidos& ProcedimentosLidos::para(std::unique_ptr<ProcedimentosLidos>& atual, FbTransaction& leitura)
{
    if (!atual || &atual->m_leitura != &leitura)
        atual = std::make_unique<ProcedimentosLidos>(leitura);
    return *atual;
}

QString ProcedimentosLidos::reescreve(const QString& sql)
{
    return reescreve(BoundSql{sql, {}}).sql;
}

BoundSql ProcedimentosLidos::reescreve(const BoundSql& consulta)
{
    const QString& sql = consulta.sql;
    QRegularExpressionMatchIterator it = chamada().globalMatch(sql);
    if (!it.hasNext())
        return consulta;
    const qint64 transacao = transacaoAtual();
    if (transacao != m_transacao) {
        // Another transaction: what the last one read is gone with it.
        m_chaves.clear();
        m_temTabelas = -1;
        m_transacao = transacao;
    }
    if (!temTabelas())
        return consulta;
    const QVector<int> posicoes = marcas(sql);
    QVector<bool> retirado(consulta.values.size(), false);
    QString resultado;
    int copiado = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const Procedimento* p = procedimento(m.captured(1));
        QStringList argumentos;
        QVector<int> marcasDaChamada;
        static const QRegularExpression argumento(QStringLiteral("'([^']*)'|\\?"));
        QRegularExpressionMatchIterator a = argumento.globalMatch(m.captured(2));
        bool todos = true;
        while (a.hasNext()) {
            const QRegularExpressionMatch arg = a.next();
            if (arg.captured(0) != QLatin1String("?")) {
                argumentos << arg.captured(1);
                continue;
            }
            // The place of a mark among all marks is the index of its value. In SELECT ? FROM
            // CALCULA_APAGAR(?) the marks are at 7 and 29, so the call's argument is the value at
            // index 1.
            const int marca = posicoes.indexOf(m.capturedStart(2) + arg.capturedStart());
            if (marca < 0 || marca >= consulta.values.size() || consulta.values.at(marca).isNull()) {
                todos = false;
                break;
            }
            argumentos << comoLiteral(consulta.values.at(marca));
            marcasDaChamada << marca;
        }
        // A call given up here leaves copiado where it was, so its text goes out with the next
        // piece copied and its marks keep their values.
        if (!todos || argumentos.size() != p->argumentos)
            continue;
        const int chave = chaveDaChamada(QLatin1String(p->nome), argumentos);
        for (int marca : marcasDaChamada)
            retirado[marca] = true;
        resultado += sql.mid(copiado, m.capturedStart() - copiado);
        resultado += QStringLiteral("(SELECT %1 FROM %2 WHERE CHAVE = %3)")
                         .arg(QLatin1String(p->colunas), QLatin1String(p->tabela))
                         .arg(chave);
        if (!temAlias(sql, m.capturedEnd()))
            resultado += QLatin1Char(' ') + QLatin1String(p->nome);
        copiado = m.capturedEnd();
    }
    BoundSql reescrita{resultado + sql.mid(copiado), {}};
    // Marks and values pair by position: the replaced calls took their marks out of the text, so
    // exactly those values must go too.
    for (int i = 0; i < consulta.values.size(); ++i)
        if (!retirado.at(i))
            reescrita.values << consulta.values.at(i);
    return reescrita;
}

int ProcedimentosLidos::chaveDaChamada(const QString& nome, const QStringList& argumentos)
{
    // The separator keeps apart argument lists that a comma would merge, such as 'a,b' with 'c'
    // and 'a' with 'b,c'. Two spellings of one date count as two calls and are read separately.
    const QString chamada = nome + QLatin1Char('(') + argumentos.join(QLatin1Char('\x1f')) + QLatin1Char(')');
    const auto achada = m_chaves.constFind(chamada);
    if (achada != m_chaves.constEnd())
        return achada.value();
    const Procedimento* p = procedimento(nome);
    // Numbers run 1, 2, 3 across the three tables together, since one map holds the calls of all.
    const int chave = m_chaves.size() + 1;
    QStringList marcas;
    QVariantList valores;
    for (const QString& argumento : argumentos) {
        // As text, so the procedure converts it exactly as it converts the literal.
        marcas << QStringLiteral("CAST(? AS VARCHAR(40))");
        valores << argumento;
    }
    // Each arg() fills the lowest markers left: %1 and both %2 first, then %3 with the key, then
    // %4 and %5 with the procedure and its parameters.
    FbStatement insere(m_leitura, QStringLiteral("INSERT INTO %1 (CHAVE, %2) SELECT %3, %2 FROM %4(%5)")
                                      .arg(QLatin1String(p->tabela), QLatin1String(p->colunas))
                                      .arg(chave)
                                      .arg(QLatin1String(p->nome), marcas.join(QStringLiteral(", "))));
    insere.execute(valores);
    // Noted only after the insert went through, so a call whose insert throws is not taken as
    // read.
    m_chaves.insert(chamada, chave);
    return chave;
}

qint64 ProcedimentosLidos::transacaoAtual()
{
    FbStatement q(m_leitura, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    q.execute();
    return q.fetch() ? q.value(0).toLongLong() : -1;
}

bool ProcedimentosLidos::temTabelas()
{
    // All three tables must be there; with only some of them every call stays as written. The
    // answer is kept until the transaction number changes.
    if (m_temTabelas < 0) {
        FbStatement q(m_leitura, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                                "('ANEXO_APAGAR', 'ANEXO_DESPESA_NIVEL', 'ANEXO_RECEITA_NIVEL')"));
        q.execute();
        m_temTabelas = q.fetch() && q.value(0).toInt() == 3 ? 1 : 0;
    }
    return m_temTabelas == 1;
}
