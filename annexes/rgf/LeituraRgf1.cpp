/*
 * Answers expense lines of annex 1 in memory instead of running their statements. The constructor
 * reads DESDIS and TABEMPRESA whole and gathers the liquidations and commitments it is given by
 * sheet, classification and sources; responde then works on that data alone. It writes the values
 * into each part's SQL condition, binds the columns to the gathered data, tests the groups and
 * filters their movements by month and year. A condition it cannot bind gives no answer rather
 * than a wrong sum.
 */
#include "annexes/rgf/LeituraRgf1.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/CondicaoSql.h"
#include "annexes/engine/TextosUnicos.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QVector>

namespace {

// A table read whole, its rows by key: the columns a condition may compare (text and whole
// numbers, which compare as Firebird compares them once written as text).
struct Tabela
{
    // Column positions by upper-case name. Other types are left out, so a condition that names,
    // say, a date column makes its Parte invalid.
    QHash<QString, int> colunas;
    QHash<qint64, QVector<QVariant>> linhas;

    void le(FbTransaction& tr, const QString& tabela, const QString& chave)
    {
        FbStatement q(tr, QStringLiteral("SELECT * FROM ") + tabela);
        q.execute();
        int indiceChave = -1;
        for (int i = 0; i < q.columns().size(); ++i) {
            const FbColumn& c = q.columns().at(i);
            if (c.name.compare(chave, Qt::CaseInsensitive) == 0)
                indiceChave = i;
            switch (c.type) {
            case FbColumn::SmallInt:
            case FbColumn::Integer:
            case FbColumn::BigInt:
            case FbColumn::Char:
            case FbColumn::VarChar:
                colunas.insert(c.name.toUpper(), i);
                break;
            default:
                break;
            }
        }
        // Every sheet repeats a few codes: their texts are kept once.
        TextosUnicos unicos;
        while (q.fetch()) {
            QVector<QVariant> linha(q.columns().size());
            for (int i = 0; i < linha.size(); ++i)
                linha[i] = unicos.unico(q.value(i));
            linhas.insert(linha.at(indiceChave).toLongLong(), linha);
        }
    }
};

// The movements of one kind that share a sheet and the commitment's classification and sources.
struct Movimento
{
    QDate apuracao;
    int anoEmpenho = -1; // -1 for null
    int ano = -1;
    int mes = -1;
    qint64 valor = 0;
    bool temValor = false;
};

// The condition reads only these fields, the sheet and its entity, so one verdict serves the whole
// group; what differs among its movements is filtered in responde.
struct Grupo
{
    int ficha = 0;
    QVariant catec, catecStn, fonteStn, compfrStn;
    QVector<Movimento> movimentos;
};

// The order is shared with the pointers in Parte::toma, which are picked by index in this list;
// change both together.
const QStringList kColunasAgrupadas{QStringLiteral("CATEC"), QStringLiteral("CATEC_STN"), QStringLiteral("FONTE_STN"),
                                    QStringLiteral("COMPFR_STN")};

// The statements' entity subqueries as the kind of the entity the part joins (D for the sheet C,
// T for Y): the sheet's entity is one row of TABEMPRESA, its key never null.
QString semSubconsultas(const QString& texto)
{
    // Group 1 is the sheet's alias, 2 an optional NOT and 3 the comparison. Only bare numbers
    // match; a subquery written otherwise stays in the text as it is.
    static const QRegularExpression subconsulta(
        QStringLiteral(
            "\\b([CY])\\.EMPRESA\\s+(NOT\\s+)?IN\\s*\\(\\s*SELECT\\s+Z\\.EMPRESA\\s+FROM\\s+TABEMPRESA\\s+Z\\s+"
            "WHERE\\s+Z\\.TIPO\\s*(=\\s*\\d+|IN\\s*\\(\\s*\\d+(?:\\s*,\\s*\\d+)*\\s*\\))\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QString r;
    qsizetype ultimo = 0;
    QRegularExpressionMatchIterator it = subconsulta.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString entidade =
            m.captured(1).toUpper() == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("T");
        // "C.EMPRESA NOT IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8)" becomes "(NOT
        // COALESCE(D.TIPO, 0) = 8)". An entity with a null TIPO is not in the subquery's set, so
        // NOT IN holds for it; without COALESCE the comparison would be unknown and leave it out.
        r += texto.mid(ultimo, m.capturedStart() - ultimo) + QStringLiteral("(") +
             (m.captured(2).isEmpty() ? QString() : QStringLiteral("NOT ")) + QStringLiteral("COALESCE(") + entidade +
             QStringLiteral(".TIPO, 0) ") + m.captured(3) + QStringLiteral(")");
        ultimo = m.capturedEnd();
    }
    return r + texto.mid(ultimo);
}

// The text with each placeholder outside a literal written as its value: a literal, or the number
// an entity code compares as. Nothing for a value that is neither text nor a whole number, or a
// count that does not match.
std::optional<QString> comValores(const BoundSql& c)
{
    static const QRegularExpression empresa(QStringLiteral("EMPRESA\\s*=\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    QString r;
    qsizetype i = 0;
    bool literal = false;
    for (const QChar ch : c.sql) {
        // A doubled quote inside a literal flips this twice, so the state is right again after it.
        if (ch == QLatin1Char('\''))
            literal = !literal;
        if (ch != QLatin1Char('?') || literal) {
            r += ch;
            continue;
        }
        if (i >= c.values.size())
            return std::nullopt;
        const QVariant& v = c.values.at(i++);
        if (AnnexModule::nulo(v) ||
            !(v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong))
            return std::nullopt;
        const QString valor = v.toString();
        // After "EMPRESA =" the text "007" is written as 7. Elsewhere even a number goes in as a
        // quoted literal, with inner quotes doubled: O'X becomes 'O''X'.
        if (empresa.match(r).hasMatch() && digitos.match(valor).hasMatch())
            r += QString::number(valor.toLongLong());
        else
            r +=
                QLatin1Char('\'') + QString(valor).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
    }
    if (i != c.values.size())
        return std::nullopt;
    return r;
}

} // namespace

struct LeituraDespesaRgf1::Dados
{
    Tabela fichas;   // DESDIS by FICHA
    Tabela empresas; // TABEMPRESA by EMPRESA
    QVector<Grupo> liquidacoes;
    QVector<Grupo> empenhos;
};

namespace {

// A part's condition over the groups of its kind, with the aliases of its movement, sheet and
// entity.
class Parte
{
public:
    // A condition whose values cannot be written in goes on as a lone "?". The three letters are
    // the aliases its text uses for movement, sheet and entity.
    Parte(const LeituraDespesaRgf1::Dados& dados, const BoundSql& condicao, QChar movimento, QChar ficha, QChar empresa)
        : m_dados(dados), m_condicao(semSubconsultas(comValores(condicao).value_or(QStringLiteral("?"))))
    {
        m_valida = m_condicao.valida();
        for (const QString& nome : m_condicao.colunas()) {
            const QChar alias = nome.at(0);
            const QString campo = nome.mid(2);
            Coluna c;
            if (nome.size() < 3 || nome.at(1) != QLatin1Char('.')) {
                m_valida = false;
            } else if (alias == movimento && kColunasAgrupadas.contains(campo)) {
                c.fonte = 0;
                c.indice = int(kColunasAgrupadas.indexOf(campo));
            } else if (alias == ficha && dados.fichas.colunas.contains(campo)) {
                c.fonte = 1;
                c.indice = dados.fichas.colunas.value(campo);
            } else if (alias == empresa && dados.empresas.colunas.contains(campo)) {
                c.fonte = 2;
                c.indice = dados.empresas.colunas.value(campo);
            } else {
                // One unknown column spoils the whole part: skipping just its test would change
                // which groups pass.
                m_valida = false;
            }
            m_colunas.insert(nome, c);
        }
        m_indiceEmpresa = dados.fichas.colunas.value(QStringLiteral("EMPRESA"), -1);
        if (m_indiceEmpresa < 0)
            m_valida = false;
    }

    bool valida() const { return m_valida; }

    // Whether the group's movements take part: their sheet and its entity join, and the condition
    // holds.
    bool toma(const Grupo& g) const
    {
        // Both joins are inner: a group whose sheet or entity is not found takes no part, whatever
        // the condition says. valida() must hold before this is called, as the entity's index may
        // be -1 otherwise.
        const auto f = m_dados.fichas.linhas.constFind(g.ficha);
        if (f == m_dados.fichas.linhas.cend())
            return false;
        const auto e = m_dados.empresas.linhas.constFind(f->at(m_indiceEmpresa).toLongLong());
        // A null code reads as 0, so without this test it could join an entity numbered 0.
        if (AnnexModule::nulo(f->at(m_indiceEmpresa)) || e == m_dados.empresas.linhas.cend())
            return false;
        const QVariant* agrupadas[] = {&g.catec, &g.catecStn, &g.fonteStn, &g.compfrStn};
        return m_condicao.satisfaz([&](const QString& nome) -> QVariant {
            const Coluna c = m_colunas.value(nome);
            switch (c.fonte) {
            case 0:
                return *agrupadas[c.indice];
            case 1:
                return f->at(c.indice);
            case 2:
                return e->at(c.indice);
            default:
                return {};
            }
        });
    }

private:
    struct Coluna
    {
        int fonte = -1; // 0 the grouped row, 1 the sheet, 2 the entity
        int indice = 0;
    };
    const LeituraDespesaRgf1::Dados& m_dados;
    CondicaoSql m_condicao;
    QHash<QString, Coluna> m_colunas;
    int m_indiceEmpresa = -1;
    bool m_valida = false;
};

QVariant texto(const QVariant& v)
{
    return AnnexModule::nulo(v) ? QVariant() : QVariant(v.toString());
}

// The grouped rows of one kind gathered by sheet, classification and sources.
void reune(const QVector<DespesasPorChave::Grupo>& lidos, QVector<Grupo>& grupos)
{
    QHash<QString, int> indices;
    for (const DespesasPorChave::Grupo& lido : lidos) {
        Grupo g;
        g.ficha = lido.ficha();
        g.catec = texto(lido.catec());
        g.catecStn = texto(lido.catecStn());
        g.fonteStn = texto(lido.fonteStn());
        g.compfrStn = texto(lido.compfrStn());
        QString chave = QString::number(g.ficha);
        // The marks keep null apart from empty text, and the separator keeps neighbouring fields
        // from running together: "1" and "23" do not give the key of "12" and "3".
        for (const QVariant* v : {&g.catec, &g.catecStn, &g.fonteStn, &g.compfrStn})
            chave += (AnnexModule::nulo(*v) ? QStringLiteral("\x1f\x01") : QStringLiteral("\x1f\x02") + v->toString());
        auto it = indices.constFind(chave);
        if (it == indices.cend()) {
            it = indices.insert(chave, int(grupos.size()));
            grupos.append(g);
        }
        Movimento m;
        m.apuracao = lido.apuracao();
        m.anoEmpenho = lido.anoEmpenho();
        m.ano = lido.ano;
        m.mes = lido.mes;
        m.temValor = true;
        m.valor = lido.centavos;
        grupos[*it].movimentos.append(m);
    }
}

} // namespace

// The transaction serves only to read the two tables. Either list may be null: without commitments
// responde never sets `restos`, and without liquidations it adds nothing to the months.
LeituraDespesaRgf1::LeituraDespesaRgf1(FbTransaction& transacao, const QVector<DespesasPorChave::Grupo>* liquidacoes,
                                       const QVector<DespesasPorChave::Grupo>* empenhos)
    : m_dados(std::make_unique<Dados>())
{
    m_dados->fichas.le(transacao, QStringLiteral("DESDIS"), QStringLiteral("FICHA"));
    m_dados->empresas.le(transacao, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA"));
    if (liquidacoes)
        reune(*liquidacoes, m_dados->liquidacoes);
    if (empenhos)
        reune(*empenhos, m_dados->empenhos);
}

// Defined here because unique_ptr needs the complete Dados to delete it, and that type is defined
// only in this file.
LeituraDespesaRgf1::~LeituraDespesaRgf1() = default;

std::optional<LeituraDespesaRgf1::Resultado> LeituraDespesaRgf1::responde(const DespesaAgrupadaRgf1& d) const
{
    const bool ate = d.operadorMes.trimmed() == QLatin1String("<=");
    if (!ate && d.operadorMes.trimmed() != QLatin1String(">="))
        return std::nullopt;
    const QDate& antes = d.apuradoAntes;
    const Parte mensal(*m_dados, d.mensal, QLatin1Char('B'), QLatin1Char('C'), QLatin1Char('D'));
    const Parte empenhos(*m_dados, d.empenhos, QLatin1Char('A'), QLatin1Char('C'), QLatin1Char('D'));
    const Parte liquidadas(*m_dados, d.liquidadas, QLatin1Char('Z'), QLatin1Char('Y'), QLatin1Char('T'));
    // The parts answer together or not at all, even if only one of them cannot be read.
    if (!mensal.valida() || !empenhos.valida() || !liquidadas.valida())
        return std::nullopt;

    Resultado r;
    qint64 liquidado = 0;
    for (const Grupo& g : m_dados->liquidacoes) {
        const bool doMes = mensal.toma(g);
        const bool dosRestos = liquidadas.toma(g);
        if (!doMes && !dosRestos)
            continue;
        for (const Movimento& m : g.movimentos) {
            // With "<=" and month 4, a movement of month 3 counts and one of month 5 does not.
            // Negative months are skipped, and under a limit an accrual on the very day, or
            // without a date, is left out.
            if (doMes && m.mes >= 0 && (ate ? m.mes <= d.mes : m.mes >= d.mes) &&
                (antes.isNull() || (m.apuracao.isValid() && m.apuracao < antes)))
                r.meses[m.mes] += m.valor;
            // With anoRestos 2021 and semAnoAnterior, liquidations of 2021 on commitments of 2020
            // stay out, and so do those with no commitment year, as a comparison with null would
            // drop them in SQL.
            if (dosRestos && m.ano == d.anoRestos &&
                (!d.semAnoAnterior || (m.anoEmpenho >= 0 && m.anoEmpenho != d.anoRestos - 1)))
                liquidado += m.valor;
        }
    }
    qint64 empenhado = 0;
    bool algumEmpenho = false;
    for (const Grupo& g : m_dados->empenhos) {
        if (!empenhos.toma(g))
            continue;
        for (const Movimento& m : g.movimentos) {
            if (m.ano == d.anoRestos && m.temValor) {
                empenhado += m.valor;
                algumEmpenho = true;
            }
        }
    }
    // Commitments of 500 and liquidations of 420 leave 80. Without a single commitment `restos`
    // stays unset, even if liquidations were found, which keeps "no row" apart from a balance of
    // zero.
    if (algumEmpenho)
        r.restos = empenhado - liquidado;
    return r;
}
