#include "annexes/rgf/SaldosRazaoRgf.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ContextoCatalogo.h"

#include <algorithm>

// "P.UG + 0": the handful of entities would otherwise lead the join and intersect a third of the
// ledger's unit index with the accounts' entries, for every entity; the account index alone is the
// cheap path.
const QString SaldosRazaoRgf::kJuncaoEntidade = QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 ");
const QString SaldosRazaoRgf::kJuncaoPlanoEntidade =
    QStringLiteral(" INNER JOIN CONPLA_JUV C ON C.BALCO = P.BALCO  INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 ");
const QString SaldosRazaoRgf::kAbertura = QStringLiteral(" AND P.IE <= '3'");

namespace {

// RDB$DATABASE has exactly one row in every database, so a line that names its accounts is summed
// once even where the client table holds more than one row.
const QString kUmaLinha = QStringLiteral(" FROM RDB$DATABASE ");

QString expressaoSaldo(SaldosRazaoRgf::Saldo saldo)
{
    return saldo == SaldosRazaoRgf::Saldo::Devedor ? QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)")
                                                   : QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)");
}

// The top-level terms of a column's condition joined by AND ("WHERE a AND (b OR c) AND d" gives a,
// (b OR c) and d), blanks outside quotes collapsed so that alike terms compare equal. A condition
// with an OR outside parentheses is one term: AND binds first, so its parts are no terms of it.
QStringList termos(const QString& condicao)
{
    QString texto;
    bool aspas = false;
    for (const QChar ch : condicao) {
        if (ch == QLatin1Char('\''))
            aspas = !aspas;
        if (!aspas && ch.isSpace()) {
            if (!texto.isEmpty() && !texto.endsWith(QLatin1Char(' ')))
                texto += QLatin1Char(' ');
            continue;
        }
        texto += ch;
    }
    texto = texto.trimmed();
    if (texto.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive))
        texto = texto.mid(6);
    else if (texto.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0)
        texto.clear();

    // The key word at i, a whole word.
    const auto nome = [](QChar ch) {
        return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('.') || ch == QLatin1Char('$');
    };
    const auto palavra = [&](int i, QLatin1String chave) {
        const int fim = i + int(chave.size());
        return (i == 0 || !nome(texto.at(i - 1))) && (fim >= texto.size() || !nome(texto.at(fim))) &&
               QStringView(texto).mid(i, chave.size()).compare(chave, Qt::CaseInsensitive) == 0;
    };
    QStringList partes;
    int inicio = 0;
    int nivel = 0;
    bool entre = false; // a BETWEEN waits for its AND
    aspas = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar ch = texto.at(i);
        if (ch == QLatin1Char('\''))
            aspas = !aspas;
        if (aspas)
            continue;
        if (ch == QLatin1Char('('))
            ++nivel;
        else if (ch == QLatin1Char(')'))
            --nivel;
        if (nivel != 0)
            continue;
        if (palavra(i, QLatin1String("OR")))
            return {texto};
        if (palavra(i, QLatin1String("BETWEEN"))) {
            entre = true;
        } else if (palavra(i, QLatin1String("AND"))) {
            if (entre) {
                entre = false;
                continue;
            }
            partes << texto.mid(inicio, i - inicio).trimmed();
            inicio = i + 3;
        }
    }
    partes << texto.mid(inicio).trimmed();
    partes.removeAll(QString());
    return partes;
}

} // namespace

SaldosRazaoRgf::SaldosRazaoRgf(Saldo saldo) : m_saldo(saldo), m_juncoes(kJuncaoEntidade) {}

SaldosRazaoRgf& SaldosRazaoRgf::juncoes(const QString& juncoes)
{
    m_juncoes = juncoes;
    return *this;
}

SaldosRazaoRgf::Coluna& SaldosRazaoRgf::coluna(const QString& nome)
{
    for (Coluna& c : m_colunas)
        if (c.nome == nome)
            return c;
    m_colunas.append({nome, {}, m_saldo, {}});
    return m_colunas.last();
}

SaldosRazaoRgf& SaldosRazaoRgf::soma(const QString& nome, const QString& condicao)
{
    return soma(nome, condicao, m_saldo);
}

SaldosRazaoRgf& SaldosRazaoRgf::soma(const QString& nome, const QString& condicao, Saldo saldo)
{
    Coluna& c = coluna(nome);
    c.condicao = condicao;
    c.saldo = saldo;
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::zero(const QString& nome)
{
    coluna(nome).condicao.clear();
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::quadrimestres(const QStringList& meses,
                                              const std::function<QString(int coluna)>& condicao)
{
    for (int i = 1; i <= 3; ++i) {
        if (i <= meses.size())
            soma(colunaQuadrimestre(i), condicao(i) + ateMes(meses.at(i - 1)));
        else
            zero(colunaQuadrimestre(i));
    }
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::total(const QString& nome, const QString& constante)
{
    coluna(nome).total = constante;
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::itemStn(const QString& anexo, int item)
{
    m_anexoStn = anexo;
    m_itemStn = item;
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::umaLeitura(bool umaLeitura)
{
    m_umaLeitura = umaLeitura;
    return *this;
}

bool SaldosRazaoRgf::umaLeituraDoModulo(const ContextoCatalogo& contexto)
{
    return contexto.modulo && contexto.modulo->agrupaMovimentos();
}

QString SaldosRazaoRgf::ateMes(const QString& mes)
{
    return QStringLiteral(" AND (EXTRACT(MONTH FROM P.DATAE) <= '%1')").arg(mes);
}

QString SaldosRazaoRgf::prefixos(const QString& campo, const QStringList& inclui, const QStringList& exclui)
{
    QStringList testes;
    for (const QString& p : inclui)
        testes << QStringLiteral("(%1 LIKE '%2%')").arg(campo, p);
    QString texto = QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    for (const QString& p : exclui)
        texto += QStringLiteral(" AND (%1 NOT LIKE '%2%')").arg(campo, p);
    return texto;
}

QString SaldosRazaoRgf::colunaQuadrimestre(int i)
{
    return QStringLiteral("SALDO_QUADRIMESTRE_%1").arg(i);
}

QStringList SaldosRazaoRgf::colunas() const
{
    QStringList nomes;
    for (const Coluna& c : m_colunas)
        nomes << c.nome;
    return nomes;
}

// The item's rows of STN_SQL, after "WHERE".
QString SaldosRazaoRgf::origemItem() const
{
    return QStringLiteral("STN_SQL.ANEXO = '%1'  AND STN_SQL.EXERCICIO = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)  "
                          "AND STN_SQL.ITEM = %2  AND STN_SQL.TIPO in ('U', 'S')  AND STN_SQL.SUBTRAIR IS NULL ")
        .arg(m_anexoStn)
        .arg(m_itemStn);
}

QString SaldosRazaoRgf::sql() const
{
    return m_umaLeitura ? sqlUmaLeitura() : sqlPorColuna();
}

QString SaldosRazaoRgf::sqlPorColuna() const
{
    QStringList internas;
    QStringList externas;
    for (const Coluna& c : m_colunas) {
        const QString expressao = c.condicao.isEmpty()
                                      ? QStringLiteral("0")
                                      : QStringLiteral("COALESCE((SELECT CAST(COALESCE(") + expressaoSaldo(c.saldo) +
                                            QStringLiteral(", 0) AS NUMERIC(14,2))  FROM CONDIA_JUV P ") + m_juncoes +
                                            QLatin1Char(' ') + c.condicao + QStringLiteral(") ,0)");
        internas << expressao + QStringLiteral(" AS ") + c.nome;
        externas << (c.total.isEmpty() ? QStringLiteral("COALESCE(SUM(%1), 0)").arg(c.nome) : c.total) +
                        QStringLiteral(" AS ") + c.nome;
    }
    const QString origem = m_itemStn ? QStringLiteral(" FROM STN_SQL  WHERE ") + origemItem() : kUmaLinha;
    return QStringLiteral("WITH RECURSIVE CONTAS AS (  SELECT '' AS TIPO,  ") + internas.join(QStringLiteral(",  ")) +
           QLatin1Char(' ') + origem + QStringLiteral(") SELECT ") + externas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CONTAS ");
}

// One pass over the line's entries, each column summing those that meet its own condition. The
// terms every column's condition has select the entries (the account's prefixes or its STN_SQL row,
// so the account index leads), and each column tests only the rest; with no term in common, the
// entries that meet any column's condition. An item's accounts are joined row by row, so an account
// mapped twice counts twice, as it does per column.
QString SaldosRazaoRgf::sqlUmaLeitura() const
{
    QVector<QStringList> condicoes;
    for (const Coluna& c : m_colunas)
        if (c.total.isEmpty() && !c.condicao.isEmpty())
            condicoes << termos(c.condicao);
    QStringList comuns;
    if (!condicoes.isEmpty())
        for (const QString& t : condicoes.first())
            if (std::all_of(condicoes.cbegin(), condicoes.cend(),
                            [&t](const QStringList& c) { return c.contains(t); }) &&
                !comuns.contains(t))
                comuns << t;

    const auto juntos = [](const QStringList& lista) {
        return lista.isEmpty() ? QStringLiteral("(1 = 1)")
                               : QLatin1Char('(') + lista.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    };
    QStringList expressoes;
    QStringList qualquer;
    for (const Coluna& c : m_colunas) {
        QString expressao;
        if (!c.total.isEmpty()) {
            expressao = c.total;
        } else if (c.condicao.isEmpty()) {
            expressao = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
        } else {
            QStringList proprios = termos(c.condicao);
            const QString todos = juntos(proprios);
            if (!qualquer.contains(todos))
                qualquer << todos;
            for (const QString& t : comuns)
                proprios.removeAll(t);
            const QString valor =
                c.saldo == Saldo::Devedor ? QStringLiteral("P.DEBIT - P.CREDI") : QStringLiteral("P.CREDI - P.DEBIT");
            const QString soma = proprios.isEmpty()
                                     ? valor
                                     : QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(juntos(proprios), valor);
            expressao = QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS NUMERIC(18,2))").arg(soma);
        }
        expressoes << expressao + QStringLiteral(" AS ") + c.nome;
    }
    const QString selecao = QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", "));
    if (qualquer.isEmpty())
        return selecao + kUmaLinha;
    const QString onde =
        comuns.isEmpty() ? QLatin1Char('(') + qualquer.join(QStringLiteral(" OR ")) + QLatin1Char(')') : juntos(comuns);
    if (!m_itemStn)
        return selecao + QStringLiteral(" FROM CONDIA_JUV P ") + m_juncoes + QStringLiteral(" WHERE ") + onde;
    return selecao + QStringLiteral(" FROM STN_SQL INNER JOIN CONDIA_JUV P ON P.BALCO = STN_SQL.BALCO ") + m_juncoes +
           QStringLiteral(" WHERE ") + origemItem() + QStringLiteral(" AND ") + onde;
}
