/*
 * Turns a condition's text into a tree once and then evaluates that tree for as many rows as the
 * caller asks. The constructor splits the text into symbols with simbolos, and Analise builds the
 * nodes by recursive descent while it notes the columns it meets. Any text it cannot take raises
 * std::invalid_argument, which the constructor turns into an invalid object. After that satisfaz
 * walks the tree, where avalia gives a truth value for conditions and valor gives the content of
 * operands.
 */
#include "annexes/engine/CondicaoSql.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/Regra.h"

#include <QVector>

#include <stdexcept>

namespace {

enum class Logico { Falso, Verdadeiro, Desconhecido };

// Unknown stays unknown when negated, so a row whose column is null passes neither a condition nor
// its NOT.
Logico nega(Logico v)
{
    if (v == Logico::Desconhecido)
        return v;
    return v == Logico::Verdadeiro ? Logico::Falso : Logico::Verdadeiro;
}

struct Simbolo
{
    enum Tipo { Palavra, Texto, Abre, Fecha, Virgula, Igual, Diferente, Fim } tipo = Fim;
    QString texto; // a word upper case; a literal as written, its quotes undone
};

// Words (names with their alias, keywords, numbers), quoted literals and the few signs the
// conditions use. Anything else is outside the language.
QVector<Simbolo> simbolos(const QString& s)
{
    QVector<Simbolo> r;
    qsizetype i = 0;
    // The dot belongs to a word, so "Y.CODRE" comes out as one symbol and operando can tell a
    // column by the dot inside it.
    const auto palavra = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$');
    };
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString t;
            ++i;
            for (;;) {
                if (i >= s.size())
                    throw std::invalid_argument("literal sem fim");
                if (s.at(i) == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote inside the literal: 'D''A' is read
                    // as D'A. A single quote ends it.
                    if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\'')) {
                        t += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += s.at(i++);
            }
            r.append(Simbolo{Simbolo::Texto, t});
        } else if (c == QLatin1Char('(')) {
            r.append(Simbolo{Simbolo::Abre, {}});
            ++i;
        } else if (c == QLatin1Char(')')) {
            r.append(Simbolo{Simbolo::Fecha, {}});
            ++i;
        } else if (c == QLatin1Char(',')) {
            r.append(Simbolo{Simbolo::Virgula, {}});
            ++i;
        } else if (c == QLatin1Char('=')) {
            r.append(Simbolo{Simbolo::Igual, {}});
            ++i;
        } else if (c == QLatin1Char('<') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('>')) {
            r.append(Simbolo{Simbolo::Diferente, {}});
            i += 2;
        } else if (palavra(c)) {
            const qsizetype ini = i;
            while (i < s.size() && palavra(s.at(i)))
                ++i;
            // Only words are put in upper case, which makes keywords and column names match
            // however they were typed; literals keep their case because comparisons depend on it.
            r.append(Simbolo{Simbolo::Palavra, s.mid(ini, i - ini).toUpper()});
        } else {
            throw std::invalid_argument("sinal fora da linguagem");
        }
    }
    // The closing Fim lets the parser look at the current symbol without testing for the end of
    // the list, even when the text is empty.
    r.append(Simbolo{Simbolo::Fim, {}});
    return r;
}

} // namespace

// A node: a logical connective over its children, or a comparison of operands. An operand is a
// column, a literal or a COALESCE of operands.
struct CondicaoSql::No
{
    enum Tipo { E, Ou, Nao, Like, NotLike, Igual, Diferente, Em, NaoEm, Coluna, Literal, Coalesce } tipo = E;
    QString texto; // the column's name or the literal
    // In a comparison the first child is the left side and the others the right: one for LIKE, '='
    // and '<>', the whole list for IN.
    std::vector<std::unique_ptr<No>> filhos;

    QVariant valor(const CondicaoSql::Coluna& coluna) const
    {
        switch (tipo) {
        case Coluna:
            return coluna(texto);
        case Literal:
            return texto;
        case Coalesce:
            for (const auto& f : filhos) {
                const QVariant v = f->valor(coluna);
                if (!AnnexModule::nulo(v))
                    return v;
            }
            return {};
        default:
            return {};
        }
    }

    Logico avalia(const CondicaoSql::Coluna& coluna) const
    {
        switch (tipo) {
        case E:
        case Ou: {
            // AND ends at the first false, OR at the first true; an unknown on the way makes the
            // whole unknown otherwise.
            const Logico decide = tipo == E ? Logico::Falso : Logico::Verdadeiro;
            // Starts from the opposite of the deciding value, so an E node without children is
            // true. That is how an empty condition accepts every row.
            Logico r = nega(decide);
            for (const auto& f : filhos) {
                const Logico v = f->avalia(coluna);
                if (v == decide)
                    return v;
                // An unknown is remembered but does not stop the loop, because a later child may
                // still decide: unknown AND false is false, while unknown AND true stays unknown.
                if (v == Logico::Desconhecido)
                    r = v;
            }
            return r;
        }
        case Nao:
            return nega(filhos.front()->avalia(coluna));
        case Like:
        case NotLike:
        case Igual:
        case Diferente: {
            const QVariant a = filhos.at(0)->valor(coluna);
            const QVariant b = filhos.at(1)->valor(coluna);
            if (AnnexModule::nulo(a) || AnnexModule::nulo(b))
                return Logico::Desconhecido;
            const QString x = a.toString();
            const QString y = b.toString();
            // LIKE sees the value with its trailing blanks, while '=' and '<>' drop them on both
            // sides: 'A ' equals 'A' but is not LIKE 'A'.
            const bool sim = tipo == Like || tipo == NotLike ? CondicaoSql::like(x, y)
                                                             : CondicaoSql::semBrancos(x) == CondicaoSql::semBrancos(y);
            // The negated forms flip the result here, after the null test above, so NOT LIKE and
            // '<>' on a null remain unknown instead of becoming true.
            return (sim != (tipo == NotLike || tipo == Diferente)) ? Logico::Verdadeiro : Logico::Falso;
        }
        case Em:
        case NaoEm: {
            // x IN (a, b) is x = a OR x = b; NOT IN its negation.
            const QVariant a = filhos.at(0)->valor(coluna);
            Logico r = Logico::Falso;
            // Only a match ends the search, since an unknown item can still be followed by an
            // equal one. For 'B' against 'A' and a null column the result is unknown, and NOT IN
            // then rejects the row too.
            for (std::size_t i = 1; i < filhos.size() && r != Logico::Verdadeiro; ++i) {
                const QVariant b = filhos.at(i)->valor(coluna);
                if (AnnexModule::nulo(a) || AnnexModule::nulo(b))
                    r = Logico::Desconhecido;
                else if (CondicaoSql::semBrancos(a.toString()) == CondicaoSql::semBrancos(b.toString()))
                    r = Logico::Verdadeiro;
            }
            return tipo == Em ? r : nega(r);
        }
        // Operand nodes have no truth value; the parser puts them only below a comparison or a
        // COALESCE, where valor reads them.
        default:
            return Logico::Desconhecido;
        }
    }
};

namespace {

using No = CondicaoSql::No;
using PNo = std::unique_ptr<No>;

// Recursive descent with one method per precedence level: ou calls e, e calls nao, and nao reaches
// comparacao or a parenthesis. It keeps references to the symbols and to the column list, so both
// must outlive it.
class Analise
{
public:
    Analise(const QVector<Simbolo>& s, QStringList& colunas) : m_s(s), m_colunas(colunas) {}

    PNo tudo()
    {
        // The catalogue joins its conditions with a leading AND.
        while (palavra("AND"))
            ++m_i;
        if (atual().tipo == Simbolo::Fim) {
            auto vazio = std::make_unique<No>();
            vazio->tipo = No::E;
            return vazio;
        }
        PNo r = ou();
        // A complete condition followed by more symbols, such as a stray closing parenthesis, is
        // refused here rather than silently cut short.
        if (atual().tipo != Simbolo::Fim)
            throw std::invalid_argument("sobra no fim");
        return r;
    }

private:
    const Simbolo& atual() const { return m_s.at(m_i); }
    bool palavra(const char* p) const { return atual().tipo == Simbolo::Palavra && atual().texto == QLatin1String(p); }
    void espera(Simbolo::Tipo t)
    {
        if (atual().tipo != t)
            throw std::invalid_argument("sinal inesperado");
        ++m_i;
    }

    // `primeiro` is already parsed. Without a connective after it, it is returned as it is;
    // otherwise the whole run goes into one node, so A AND B AND C has three children in written
    // order.
    PNo junta(No::Tipo tipo, PNo primeiro, const char* conectivo, PNo (Analise::*parte)())
    {
        if (!palavra(conectivo))
            return primeiro;
        auto n = std::make_unique<No>();
        n->tipo = tipo;
        n->filhos.push_back(std::move(primeiro));
        while (palavra(conectivo)) {
            ++m_i;
            n->filhos.push_back((this->*parte)());
        }
        return n;
    }

    // The parts of an OR are whole AND runs, so AND binds tighter: A OR B AND C becomes A OR (B
    // AND C).
    PNo ou() { return junta(No::Ou, e(), "OR", &Analise::e); }
    PNo e() { return junta(No::E, nao(), "AND", &Analise::nao); }

    // NOT covers only the next comparison or parenthesis: NOT A AND B is (NOT A) AND B. It calls
    // itself, so NOT may be repeated. A parenthesis here holds a condition, never a lone operand.
    PNo nao()
    {
        if (palavra("NOT")) {
            ++m_i;
            auto n = std::make_unique<No>();
            n->tipo = No::Nao;
            n->filhos.push_back(nao());
            return n;
        }
        if (atual().tipo == Simbolo::Abre) {
            ++m_i;
            PNo r = ou();
            espera(Simbolo::Fecha);
            return r;
        }
        return comparacao();
    }

    PNo comparacao()
    {
        PNo esquerdo = operando();
        auto n = std::make_unique<No>();
        bool negada = false;
        // This NOT stands between the operand and LIKE or IN. Before '=' or '<>' it is not
        // accepted, hence the !negada test below.
        if (palavra("NOT")) {
            negada = true;
            ++m_i;
        }
        if (palavra("LIKE")) {
            ++m_i;
            n->tipo = negada ? No::NotLike : No::Like;
            n->filhos.push_back(std::move(esquerdo));
            n->filhos.push_back(operando());
        } else if (palavra("IN")) {
            ++m_i;
            n->tipo = negada ? No::NaoEm : No::Em;
            n->filhos.push_back(std::move(esquerdo));
            lista(*n);
        } else if (!negada && (atual().tipo == Simbolo::Igual || atual().tipo == Simbolo::Diferente)) {
            n->tipo = atual().tipo == Simbolo::Igual ? No::Igual : No::Diferente;
            ++m_i;
            n->filhos.push_back(std::move(esquerdo));
            n->filhos.push_back(operando());
        } else {
            throw std::invalid_argument("comparação fora da linguagem");
        }
        return n;
    }

    // "(a, b, ...)": the operands, after what the node already has.
    void lista(No& n)
    {
        espera(Simbolo::Abre);
        n.filhos.push_back(operando());
        while (atual().tipo == Simbolo::Virgula) {
            ++m_i;
            n.filhos.push_back(operando());
        }
        espera(Simbolo::Fecha);
    }

    // Moves past the symbol before checking it. At Fim this steps beyond the list, which holds
    // only because the throw follows before atual is read again.
    PNo operando()
    {
        auto n = std::make_unique<No>();
        const Simbolo s = atual();
        ++m_i;
        if (s.tipo == Simbolo::Texto) {
            n->tipo = No::Literal;
            n->texto = s.texto;
            return n;
        }
        if (s.tipo != Simbolo::Palavra)
            throw std::invalid_argument("operando fora da linguagem");
        if (s.texto == QLatin1String("COALESCE")) {
            n->tipo = No::Coalesce;
            lista(*n);
            return n;
        }
        static const QStringList reservadas{QStringLiteral("AND"),  QStringLiteral("OR"),    QStringLiteral("NOT"),
                                            QStringLiteral("LIKE"), QStringLiteral("IN"),    QStringLiteral("NULL"),
                                            QStringLiteral("IS"),   QStringLiteral("SELECT")};
        // Keywords cannot stand as operands, so "Y.A = NULL" or a subquery makes the text invalid
        // instead of being read as a column.
        if (reservadas.contains(s.texto))
            throw std::invalid_argument("operando fora da linguagem");
        bool numero = false;
        s.texto.toLongLong(&numero);
        if (numero) {
            // An unquoted integer keeps its digits as text, the form in which avalia compares
            // values.
            n->tipo = No::Literal;
            n->texto = s.texto;
            return n;
        }
        // Only a column with its alias: a bare word would be something this language does not know.
        if (!s.texto.contains(QLatin1Char('.')))
            throw std::invalid_argument("coluna sem apelido");
        n->tipo = No::Coluna;
        n->texto = s.texto;
        // A column used several times is listed once, at the place of its first use.
        if (!m_colunas.contains(s.texto))
            m_colunas << s.texto;
        return n;
    }

    const QVector<Simbolo>& m_s;
    QStringList& m_colunas;
    qsizetype m_i = 0;
};

} // namespace

CondicaoSql::CondicaoSql(const QString& texto)
{
    try {
        const QVector<Simbolo> s = simbolos(texto);
        m_raiz = Analise(s, m_colunas).tudo();
        m_valida = true;
    } catch (const std::invalid_argument&) {
        // The parser may have listed columns before it failed, so they are cleared along with the
        // tree.
        m_raiz.reset();
        m_colunas.clear();
        m_valida = false;
    }
}

// Defaulted here and not in the header, because std::unique_ptr needs the complete No to destroy
// it.
CondicaoSql::~CondicaoSql() = default;
CondicaoSql::CondicaoSql(CondicaoSql&&) noexcept = default;
CondicaoSql& CondicaoSql::operator=(CondicaoSql&&) noexcept = default;

bool CondicaoSql::satisfaz(const Coluna& coluna) const
{
    // An invalid text has no tree, so m_valida is tested before m_raiz is followed. Unknown counts
    // as not passing, like false.
    return m_valida && m_raiz->avalia(coluna) == Logico::Verdadeiro;
}

// The view owns no characters, so the string given must last as long as the result is used.
QStringView CondicaoSql::semBrancos(const QString& s)
{
    return regras::semBrancosFinais(s);
}

// Consumes one mask character per call and must use up both texts. For "1112" and "11%2" the two
// ones match, then '%' tries "12" against "2", fails, and succeeds with "2".
bool CondicaoSql::like(QStringView valor, QStringView mascara)
{
    if (mascara.isEmpty())
        return valor.isEmpty();
    const QChar m = mascara.front();
    if (m == QLatin1Char('%')) {
        const QStringView resto = mascara.mid(1);
        if (resto.isEmpty())
            return true;
        // The bound includes valor.size(), so the rest of the mask is also tried on the empty
        // tail; "A" LIKE "A%%" needs that.
        for (qsizetype i = 0; i <= valor.size(); ++i)
            if (like(valor.mid(i), resto))
                return true;
        return false;
    }
    if (valor.isEmpty())
        return false;
    if (m != QLatin1Char('_') && m != valor.front())
        return false;
    return like(valor.mid(1), mascara.mid(1));
}
