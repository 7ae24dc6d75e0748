#include "annexes/engine/Regra.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/Guardado.h"
#include "platform/TrailingBlanks.h"

#include <QHashFunctions>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace regras {

namespace {

// The aliases of the statements: R the revenue sheet, X the sheet a deduction reduces, D the expense
// sheet, E the commitment, M the movement, T the expense sheet's entity, C a bank account's detail,
// B its bank account, V the account's entity, L a ledger entry, U its entity.
const QString kSemData;

// The kind of an entity (Coluna::NaturezaEntidadeDespesa and its kin) from the TIPO of its row,
// joined as `entidade`. An entity there is not, or of no TIPO, is another; no entity at all is
// another only while no entity is of TIPO 2 (`semEntidade`, where the entity may be missing).
QString naturezaDaEntidade(const QString& entidade, const QString& semEntidade = {})
{
    QString caso =
        QStringLiteral("CASE WHEN %1.TIPO = 2 THEN 'CAMARA' WHEN %1.TIPO = 11 THEN 'CONSORCIO' ").arg(entidade);
    if (semEntidade.isEmpty())
        return caso + QStringLiteral("ELSE 'OUTRA' END");
    return caso + QStringLiteral("WHEN %1 IS NOT NULL OR NOT EXISTS (SELECT 1 FROM TABEMPRESA K WHERE K.TIPO = 2) "
                                 "THEN 'OUTRA' END")
                      .arg(semEntidade);
}

// Whether `valor` matches `padrao` as LIKE without ESCAPE reads it: '%' any run of characters, none
// included, '_' any one character, every other character itself, trailing blanks included; with
// `aberto`, as LIKE reads `padrao` followed by a '%'. A '%' takes as few characters as it can, and one
// more each time what follows it fails; only the last '%' met needs to take more, since any run the
// earlier ones could take it can take too.
bool casaComoLike(QStringView valor, QStringView padrao, bool aberto)
{
    qsizetype v = 0;
    qsizetype p = 0;
    qsizetype depoisDoCoringa = -1; // in the pattern, just after the last '%' met
    qsizetype retomada = 0;         // in the value, where that '%' stops taking characters
    while (v < valor.size()) {
        if (aberto && p == padrao.size())
            return true;
        if (p < padrao.size() && padrao.at(p) == QLatin1Char('%')) {
            depoisDoCoringa = ++p;
            retomada = v;
        } else if (p < padrao.size() && (padrao.at(p) == QLatin1Char('_') || padrao.at(p) == valor.at(v))) {
            ++p;
            ++v;
        } else if (depoisDoCoringa >= 0) {
            p = depoisDoCoringa;
            v = ++retomada;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao.at(p) == QLatin1Char('%'))
        ++p;
    return p == padrao.size();
}

// Whether one of `padroes` holds a '%' of its own.
bool algumCoringa(const QStringList& padroes)
{
    return std::any_of(padroes.cbegin(), padroes.cend(), [](const QString& p) { return p.contains(QLatin1Char('%')); });
}

// Whether `valor` starts with `prefixo`, '_' standing for any one character: LIKE 'prefixo%', which
// is all a rule's prefix asks. A prefix that may hold a '%' of its own is casaComoLike's.
bool comecaCom(const QString& valor, const QString& prefixo)
{
    if (valor.size() < prefixo.size())
        return false;
    for (int i = 0; i < prefixo.size(); ++i)
        if (prefixo.at(i) != QLatin1Char('_') && prefixo.at(i) != valor.at(i))
            return false;
    return true;
}

// The lengths a bound pattern or list of prefixes is declared with: a value takes the first that holds
// it, so that statements that differ only in their values' lengths (or in how many prefixes a list
// has) share one text.
constexpr int kTamanhosDaLista[] = {256, 2048, kMaiorTextoLigado};

} // namespace

// A mark for `valor` against a column, declared with a length of its own. A bare mark takes the
// column's width, and a value longer than the column (a prefix, mask, value of IN or bound of "<=" that
// it holds no match for, or that every value of it is below) would not fit it: where a literal is just
// compared, the bound value would be refused. A number column compares such a text as a number, and
// its index still serves the test.
QString marcaDeTexto(const QString& valor)
{
    int declarado = kTamanhosDaLista[std::size(kTamanhosDaLista) - 1];
    for (int tamanho : kTamanhosDaLista)
        if (valor.size() <= tamanho) {
            declarado = tamanho;
            break;
        }
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(declarado);
}

namespace {

// The test that `coluna` starts with `prefixo` in SQL, its value appended to `valores`. A prefix of plain
// characters is STARTING WITH, which the column's index serves (a LIKE whose pattern is a parameter
// never is); both read a null as unknown and compare the characters as they are, trailing blanks
// included. A prefix with '_' or '%' stays a LIKE, and so does the empty one: every value that is not
// null is a walk over the whole index, which reads no fewer rows than the table. A prefix longer than
// the column matches no value, as in memory, unless a '%' of its own takes no character.
QString comecaComNoSql(const QString& coluna, const QString& prefixo, QVariantList& valores)
{
    if (prefixo.isEmpty() || prefixo.contains(QLatin1Char('_')) || prefixo.contains(QLatin1Char('%'))) {
        valores << prefixo + QLatin1Char('%');
        return coluna + QStringLiteral(" LIKE ") + marcaDeTexto(valores.last().toString());
    }
    valores << prefixo;
    return coluna + QStringLiteral(" STARTING WITH ") + marcaDeTexto(prefixo);
}

// The separator of a list of prefixes bound as one value ("|4.4|4.5|"): a prefix holding it is tested
// on its own, so that no bound list can hold it but between its prefixes.
const QChar kSeparadorDePrefixos = QLatin1Char('|');

// The test that `coluna` starts with one of `prefixos` in SQL, its values appended to `valores`. Plain
// prefixes of one length, two or more, are one test: the column's first characters, between
// separators, found in the list of those prefixes bound as one value,
// POSITION('|' || LEFT(coluna, n) || '|' IN '|4.4|4.5|') > 0. LEFT keeps the characters as they
// are, a CHAR's padding included, as STARTING WITH compares them; a value shorter than the prefixes
// (its first characters fewer than theirs) is found in none; a null is unknown. Each remaining prefix
// is a test of its own (comecaComNoSql). A statement prepares much longer than its text grows, and a
// chain of tests, one per prefix, repeated in every term of a line, made statements of tens of
// kilobytes, and a text for each count of prefixes. `peloIndice`: every prefix a test of its own, which
// the column's index serves.
QString algumPrefixoNoSql(const QString& coluna, const QStringList& prefixos, bool peloIndice, QVariantList& valores)
{
    QMap<int, QStringList> porTamanho;
    QStringList sos;
    for (const QString& p : prefixos) {
        if (peloIndice || p.isEmpty() || p.contains(QLatin1Char('_')) || p.contains(QLatin1Char('%')) ||
            p.contains(kSeparadorDePrefixos))
            sos << p;
        else if (!porTamanho[int(p.size())].contains(p))
            porTamanho[int(p.size())] << p;
    }
    QStringList alternativas;
    for (auto t = porTamanho.cbegin(); t != porTamanho.cend(); ++t) {
        if (t.value().size() == 1) {
            sos.prepend(t.value().first());
            continue;
        }
        // A list longer than the longest declaration is split into lists that fit it.
        const int maximo = kTamanhosDaLista[std::size(kTamanhosDaLista) - 1];
        const int porLista = std::max(1, (maximo - 1) / (t.key() + 1));
        for (qsizetype i = 0; i < t.value().size(); i += porLista) {
            const QString lista =
                kSeparadorDePrefixos + t.value().mid(i, porLista).join(kSeparadorDePrefixos) + kSeparadorDePrefixos;
            valores << lista;
            alternativas << QStringLiteral("POSITION('|' || LEFT(%1, %2) || '|' IN %3) > 0")
                                .arg(coluna)
                                .arg(t.key())
                                .arg(marcaDeTexto(lista));
        }
    }
    for (const QString& p : sos)
        alternativas << comecaComNoSql(coluna, p, valores);
    return alternativas.size() == 1 ? alternativas.first()
                                    : QLatin1Char('(') + alternativas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The columns of tables of many rows whose index finds the rows of a prefix (the ledger's account, the
// commitment's federal class): their prefixes stay tests the index serves, where a list of them would
// read the whole table.
bool prefixoPeloIndice(Coluna coluna)
{
    return coluna == Coluna::ContaRazao || coluna == Coluna::ClasseEmpenho;
}

// Whether `valor` is, whole, `mascara` ('_' standing for any one character): LIKE 'mascara'. A mask
// that may hold a '%' of its own is casaComoLike's.
bool casaMascara(const QString& valor, const QString& mascara)
{
    return valor.size() == mascara.size() && comecaCom(valor, mascara);
}

// Two texts ordered as the database orders them: without their trailing blanks, character by
// character by their codes, and a text that goes on past another after it ('9\t' after '9 ').
// Negative, zero or positive.
int comparaComoOBanco(const QString& a, const QString& b)
{
    return semBrancosFinais(a).compare(semBrancosFinais(b));
}

} // namespace

QStringView semBrancosFinais(const QString& texto)
{
    return withoutTrailingBlanks(texto);
}

struct Condicao::No
{
    enum Tipo { Sempre, Prefixos, Em, E, Ou, Nao, Nulo, Menor, Mascaras, AteTexto, FichaComEmpenho } tipo = Sempre;
    Coluna coluna = Coluna::CodigoReceita;
    qint64 limite = 0;    // of Menor
    QDate ate;            // of FichaComEmpenho, whose one part is the condition on the commitment
    QStringList valores;  // the prefixes, the values of IN, the masks, or AteTexto's bound
    QStringList excecoes; // the prefixes left out
    // Whether a prefix, exception or mask holds a '%', which only the slower matcher reads: the others
    // keep the plain comparison, which the readings make for every group of rows.
    bool coringa = false;
    QVector<Condicao> partes;
    // The condition's key (Condicao::chave) and the columns it tests (Condicao::colunas), worked out
    // the first time they are asked for: the readings and the statements ask for them over and over.
    Guardado<QString> chave;
    Guardado<QVector<Coluna>> colunas;
    Guardado<size_t> hash;

    // A test of one column (not a combination of conditions).
    bool testaColuna() const
    {
        return tipo == Prefixos || tipo == Em || tipo == Nulo || tipo == Menor || tipo == Mascaras || tipo == AteTexto;
    }
};

// Every row is one node: conditions are split into "every row" and the rest by the thousand.
Condicao::Condicao()
    : m_no([] {
          static const std::shared_ptr<const No> todas = std::make_shared<No>();
          return todas;
      }())
{
}

Condicao::Condicao(std::shared_ptr<const No> no) : m_no(std::move(no)) {}

Condicao Condicao::prefixos(Coluna coluna, const QStringList& prefixos, const QStringList& excecoes)
{
    auto no = std::make_shared<No>();
    no->tipo = No::Prefixos;
    no->coluna = coluna;
    no->coringa = algumCoringa(prefixos) || algumCoringa(excecoes);
    no->valores = prefixos.isEmpty() ? QStringList{QString()} : prefixos;
    no->excecoes = excecoes;
    return Condicao(no);
}

Condicao Condicao::mascaras(Coluna coluna, const QStringList& mascaras)
{
    if (mascaras.isEmpty())
        throw std::invalid_argument("a mask test needs a mask");
    auto no = std::make_shared<No>();
    no->tipo = No::Mascaras;
    no->coluna = coluna;
    no->coringa = algumCoringa(mascaras);
    no->valores = mascaras;
    return Condicao(no);
}

Condicao Condicao::em(Coluna coluna, const QStringList& valores)
{
    if (valores.isEmpty())
        throw std::invalid_argument("IN needs a value");
    auto no = std::make_shared<No>();
    no->tipo = No::Em;
    no->coluna = coluna;
    no->valores = valores;
    return Condicao(no);
}

Condicao Condicao::nulo(Coluna coluna)
{
    auto no = std::make_shared<No>();
    no->tipo = No::Nulo;
    no->coluna = coluna;
    return Condicao(no);
}

Condicao Condicao::menor(Coluna coluna, qint64 limite)
{
    auto no = std::make_shared<No>();
    no->tipo = No::Menor;
    no->coluna = coluna;
    no->limite = limite;
    return Condicao(no);
}

Condicao Condicao::ateTexto(Coluna coluna, const QString& limite)
{
    auto no = std::make_shared<No>();
    no->tipo = No::AteTexto;
    no->coluna = coluna;
    no->valores = {limite};
    return Condicao(no);
}

Condicao Condicao::fichaComEmpenho(const Condicao& doEmpenho, const QDate& ate)
{
    if (!ate.isValid())
        throw std::invalid_argument("a test of the sheet's commitments needs their last day");
    if (!doEmpenho.testesDasFichas().isEmpty())
        throw std::invalid_argument("a test of the sheet's commitments holds none of its own");
    const QVector<Coluna> doEmpenhoESuaFicha = colunasDaOrigem(Origem::EmpenhoPorEmpenho);
    for (Coluna c : doEmpenho.colunas())
        if (!doEmpenhoESuaFicha.contains(c))
            throw std::invalid_argument("a test of the sheet's commitments tests their columns and the sheet's alone");
    auto no = std::make_shared<No>();
    no->tipo = No::FichaComEmpenho;
    no->ate = ate;
    no->partes = {doEmpenho};
    return Condicao(no);
}

Condicao Condicao::e(const QVector<Condicao>& partes)
{
    QVector<Condicao> restantes;
    for (const Condicao& c : partes)
        if (!c.sempre())
            restantes << c;
    if (restantes.size() <= 1)
        return restantes.isEmpty() ? Condicao() : restantes.first();
    auto no = std::make_shared<No>();
    no->tipo = No::E;
    no->partes = restantes;
    return Condicao(no);
}

Condicao Condicao::ou(const QVector<Condicao>& partes)
{
    if (partes.isEmpty())
        throw std::invalid_argument("OR needs a part");
    for (const Condicao& c : partes)
        if (c.sempre())
            return Condicao();
    if (partes.size() == 1)
        return partes.first();
    auto no = std::make_shared<No>();
    no->tipo = No::Ou;
    no->partes = partes;
    return Condicao(no);
}

Condicao Condicao::nao(const Condicao& parte)
{
    if (parte.sempre())
        throw std::invalid_argument("NOT of every row admits none");
    auto no = std::make_shared<No>();
    no->tipo = No::Nao;
    no->partes = {parte};
    return Condicao(no);
}

bool Condicao::sempre() const
{
    return m_no->tipo == No::Sempre;
}

QVector<Coluna> Condicao::colunas() const
{
    return m_no->colunas.valor([this] {
        QVector<bool> usadas(kNumeroDeColunas, false);
        const No& no = *m_no;
        if (no.tipo == No::FichaComEmpenho) {
            // The commitment found is another row's: only the sheet, the row's own, is tested on it.
            const QVector<Coluna> daFicha = colunasDaOrigem(Origem::Dotacao);
            for (Coluna k : no.partes.first().colunas())
                if (daFicha.contains(k))
                    usadas[int(k)] = true;
        } else {
            if (no.testaColuna())
                usadas[int(no.coluna)] = true;
            for (const Condicao& p : no.partes)
                for (Coluna k : p.colunas())
                    usadas[int(k)] = true;
        }
        QVector<Coluna> colunas;
        for (int i = 0; i < usadas.size(); ++i)
            if (usadas.at(i))
                colunas << Coluna(i);
        return colunas;
    });
}

QString Condicao::sql(const std::function<QString(Coluna)>& expressao, QVariantList& valores) const
{
    const No& no = *m_no;
    switch (no.tipo) {
    case No::Sempre:
        return QStringLiteral("1 = 1");
    case No::Prefixos: {
        const QString c = expressao(no.coluna);
        const bool peloIndice = prefixoPeloIndice(no.coluna);
        const QString texto = algumPrefixoNoSql(c, no.valores, peloIndice, valores);
        if (no.excecoes.isEmpty())
            return texto;
        return QLatin1Char('(') + texto + QStringLiteral(" AND NOT ") +
               algumPrefixoNoSql(c, no.excecoes, peloIndice, valores) + QLatin1Char(')');
    }
    case No::Mascaras: {
        const QString c = expressao(no.coluna);
        QStringList alternativas;
        for (const QString& m : no.valores) {
            alternativas << c + QStringLiteral(" LIKE ") + marcaDeTexto(m);
            valores << m;
        }
        return alternativas.size() == 1
                   ? alternativas.first()
                   : QLatin1Char('(') + alternativas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    case No::Em: {
        // Each value declared with a length of its own, as a prefix is: one longer than the column
        // matches nothing (but for trailing blanks, which "=" drops) instead of being refused.
        QStringList marcas;
        for (const QString& v : no.valores) {
            valores << v;
            marcas << marcaDeTexto(v);
        }
        return expressao(no.coluna) + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case No::E:
    case No::Ou: {
        QStringList partes;
        for (const Condicao& p : no.partes)
            partes << p.sql(expressao, valores);
        return QLatin1Char('(') + partes.join(no.tipo == No::E ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
               QLatin1Char(')');
    }
    case No::Nao:
        return QStringLiteral("NOT ") + no.partes.first().sql(expressao, valores);
    case No::Nulo:
        return expressao(no.coluna) + QStringLiteral(" IS NULL");
    case No::Menor:
        valores << no.limite;
        return expressao(no.coluna) + QStringLiteral(" < ?");
    case No::AteTexto:
        valores << no.valores.first();
        return expressao(no.coluna) + QStringLiteral(" <= ") + marcaDeTexto(no.valores.first());
    case No::FichaComEmpenho: {
        // The commitment sought is EX, the sheet the row's own D; its date's index is kept out of the
        // plan, so that the sheet's commitments are found through the sheet's.
        valores << no.ate;
        const QString doEmpenho = no.partes.first().sql(
            [&expressao](Coluna c) { return comApelidos(expressao(c), QString(), QStringLiteral("EX")); }, valores);
        return QStringLiteral("EXISTS (SELECT 1 FROM DESPES EX WHERE EX.FICHA = D.FICHA AND EX.DATAE + 0 <= ? AND ") +
               doEmpenho + QLatin1Char(')');
    }
    }
    return {};
}

namespace {

// A test of one column is unknown where the column is null, as SQL reads it; otherwise `teste` tells.
template <typename Teste> std::optional<bool> seNaoNulo(const QVariant& valor, Teste teste)
{
    if (AnnexModule::nulo(valor))
        return std::nullopt;
    return teste(valor);
}

// Whether `texto` starts with one of `prefixos` and with none of `excecoes` (as LIKE 'p%' reads each
// where `coringa`).
bool casaPrefixos(const QString& texto, const QStringList& prefixos, const QStringList& excecoes, bool coringa)
{
    const auto comeca = [coringa, &texto](const QString& p) {
        return coringa ? casaComoLike(texto, p, true) : comecaCom(texto, p);
    };
    return std::any_of(prefixos.cbegin(), prefixos.cend(), comeca) &&
           std::none_of(excecoes.cbegin(), excecoes.cend(), comeca);
}

// Whether `texto` matches one of `mascaras` (as LIKE reads each where `coringa`).
bool casaAlgumaMascara(const QString& texto, const QStringList& mascaras, bool coringa)
{
    return std::any_of(mascaras.cbegin(), mascaras.cend(), [coringa, &texto](const QString& m) {
        return coringa ? casaComoLike(texto, m, false) : casaMascara(texto, m);
    });
}

// Whether `lido` is one of `valores`, trailing blanks aside, as IN compares them.
bool estaEntre(const QString& lido, const QStringList& valores)
{
    const QStringView texto = semBrancosFinais(lido);
    return std::any_of(valores.cbegin(), valores.cend(),
                       [texto](const QString& e) { return texto == semBrancosFinais(e); });
}

// AND (`decide` false) or OR (`decide` true) of three-valued parts: a part that is `decide` decides;
// otherwise an unknown part leaves the whole unknown, and none leaves it !`decide`.
template <typename Avalia>
std::optional<bool> combinaPartes(const QVector<Condicao>& partes, bool decide, Avalia avalia)
{
    bool desconhecido = false;
    for (const Condicao& p : partes) {
        const std::optional<bool> r = avalia(p);
        if (!r)
            desconhecido = true;
        else if (*r == decide)
            return decide;
    }
    return desconhecido ? std::nullopt : std::optional<bool>(!decide);
}

} // namespace

std::optional<bool> Condicao::avalia(const std::function<QVariant(Coluna)>& valor,
                                     const FichaComEmpenho& fichaComEmpenho) const
{
    const No& no = *m_no;
    const auto parte = [&valor, &fichaComEmpenho](const Condicao& p) { return p.avalia(valor, fichaComEmpenho); };
    switch (no.tipo) {
    case No::Sempre:
        return true;
    case No::Prefixos:
        return seNaoNulo(valor(no.coluna), [&no](const QVariant& v) {
            return casaPrefixos(v.toString(), no.valores, no.excecoes, no.coringa);
        });
    case No::Mascaras:
        return seNaoNulo(valor(no.coluna),
                         [&no](const QVariant& v) { return casaAlgumaMascara(v.toString(), no.valores, no.coringa); });
    case No::Em:
        return seNaoNulo(valor(no.coluna), [&no](const QVariant& v) { return estaEntre(v.toString(), no.valores); });
    case No::Menor:
        return seNaoNulo(valor(no.coluna), [&no](const QVariant& v) { return v.toLongLong() < no.limite; });
    case No::AteTexto:
        return seNaoNulo(valor(no.coluna),
                         [&no](const QVariant& v) { return comparaComoOBanco(v.toString(), no.valores.first()) <= 0; });
    case No::Nulo:
        return AnnexModule::nulo(valor(no.coluna));
    case No::E:
        // False wins over unknown, unknown over true.
        return combinaPartes(no.partes, false, parte);
    case No::Ou:
        return combinaPartes(no.partes, true, parte);
    case No::Nao: {
        const std::optional<bool> r = parte(no.partes.first());
        return r ? std::optional<bool>(!*r) : std::nullopt;
    }
    case No::FichaComEmpenho:
        if (!fichaComEmpenho)
            throw std::logic_error("a test of the sheet's commitments needs a reading that knows the row's sheet");
        return fichaComEmpenho(*this);
    }
    return std::nullopt;
}

QVector<Condicao> Condicao::testesDasFichas() const
{
    QVector<Condicao> testes;
    QStringList chaves;
    const std::function<void(const Condicao&)> junta = [&](const Condicao& c) {
        if (c.m_no->tipo == No::FichaComEmpenho) {
            const QString k = c.chave();
            if (!chaves.contains(k)) {
                chaves << k;
                testes << c;
            }
            return;
        }
        for (const Condicao& p : c.m_no->partes)
            junta(p);
    };
    junta(*this);
    return testes;
}

const Condicao& Condicao::doEmpenho() const
{
    if (m_no->tipo != No::FichaComEmpenho)
        throw std::logic_error("not a test of the sheet's commitments");
    return m_no->partes.first();
}

QDate Condicao::ateDoEmpenho() const
{
    return m_no->ate;
}

Condicao Condicao::sobre(const QVector<Coluna>& colunas) const
{
    const No& no = *m_no;
    switch (no.tipo) {
    case No::Sempre:
        return *this;
    case No::Prefixos:
    case No::Em:
    case No::Nulo:
    case No::Menor:
    case No::Mascaras:
    case No::AteTexto:
        return colunas.contains(no.coluna) ? *this : Condicao();
    case No::E:
    case No::Ou: {
        // A condition whose parts all stand as they are is itself (its key and columns already known).
        QVector<Condicao> partes;
        bool iguais = true;
        for (const Condicao& p : no.partes) {
            partes << p.sobre(colunas);
            iguais = iguais && partes.last().m_no == p.m_no;
        }
        if (iguais)
            return *this;
        return no.tipo == No::E ? e(partes) : ou(partes);
    }
    case No::Nao:
        for (Coluna c : no.partes.first().colunas())
            if (!colunas.contains(c))
                return Condicao();
        if (!no.partes.first().testesDasFichas().isEmpty())
            return Condicao();
        return *this;
    case No::FichaComEmpenho: {
        // The commitment found is of the row's sheet: the sheet passes what the condition asks of it.
        QVector<Coluna> daFicha;
        for (Coluna c : colunasDaOrigem(Origem::Dotacao))
            if (colunas.contains(c))
                daFicha << c;
        return no.partes.first().sobre(daFicha);
    }
    }
    return Condicao();
}

QVector<Condicao> Condicao::partesDoE() const
{
    QVector<Condicao> partes;
    const std::function<void(const Condicao&)> junta = [&](const Condicao& c) {
        if (c.m_no->tipo == No::E)
            for (const Condicao& p : c.m_no->partes)
                junta(p);
        else if (!c.sempre())
            partes << c;
    };
    junta(*this);
    return partes;
}

QVector<Condicao> Condicao::partesDoOu() const
{
    QVector<Condicao> partes;
    const std::function<void(const Condicao&)> junta = [&](const Condicao& c) {
        if (c.m_no->tipo == No::Ou)
            for (const Condicao& p : c.m_no->partes)
                junta(p);
        else
            partes << c;
    };
    junta(*this);
    return partes;
}

std::pair<Condicao, Condicao> Condicao::separa(const QVector<Coluna>& colunas) const
{
    const QVector<Condicao> partes = partesDoE();
    QVector<Condicao> dentro;
    QVector<Condicao> fora;
    for (const Condicao& p : partes) {
        bool so = true;
        for (Coluna c : p.colunas())
            so = so && colunas.contains(c);
        (so ? dentro : fora) << p;
    }
    // The whole condition on one side is itself there, where no inner AND was opened to split it.
    const bool semEInterno = m_no->tipo != No::E || m_no->partes.size() == partes.size();
    if (semEInterno && fora.isEmpty())
        return {*this, Condicao()};
    if (semEInterno && dentro.isEmpty())
        return {Condicao(), *this};
    return {e(dentro), e(fora)};
}

Condicao Condicao::comColuna(Coluna de, Coluna para) const
{
    if (m_no->tipo == No::Sempre)
        return *this;
    auto no = std::make_shared<No>(*m_no);
    if (no->testaColuna() && no->coluna == de)
        no->coluna = para;
    for (Condicao& p : no->partes)
        p = p.comColuna(de, para);
    return Condicao(no);
}

QString Condicao::chave() const
{
    return m_no->chave.valor([this] {
        const No& no = *m_no;
        // Each text with its length before it, so that no value can pass for a separator. The lists
        // are sets (any of the prefixes, masks or values passes), sorted and each value once; the
        // parts of AND and OR keep their order, as the statements write them.
        QString k;
        const auto junta = [&k](QStringList lista) {
            lista.sort();
            lista.removeDuplicates();
            k += QLatin1Char('[');
            for (const QString& v : lista)
                k += QString::number(v.size()) + QLatin1Char(':') + v;
            k += QLatin1Char(']');
        };
        k = QString::number(int(no.tipo)) + QLatin1Char(',');
        if (no.testaColuna())
            k += QString::number(int(no.coluna)) + QLatin1Char(',');
        if (no.tipo == No::Menor)
            k += QString::number(no.limite) + QLatin1Char(',');
        if (no.tipo == No::FichaComEmpenho)
            k += QString::number(no.ate.toJulianDay()) + QLatin1Char(',');
        if (no.testaColuna())
            junta(no.valores);
        if (no.tipo == No::Prefixos)
            junta(no.excecoes);
        k += QLatin1Char('(');
        for (const Condicao& p : no.partes)
            k += p.chave() + QChar(0x1f);
        k += QLatin1Char(')');
        return k;
    });
}

namespace {

// The columns of the commitment a movement belongs to (not of its sheet).
const QVector<Coluna>& colunasDoEmpenho()
{
    static const QVector<Coluna> colunas{
        Coluna::ClasseEmpenho,         Coluna::ClasseRestos,         Coluna::FonteRestos,
        Coluna::FonteEmpenho,          Coluna::ComplementoEmpenho,   Coluna::EmpenhoRd,
        Coluna::ClasseAnteriorEmpenho, Coluna::ClasseDoEmpenho,      Coluna::EmpenhoForaDosMinimos,
        Coluna::ReferenciaEmpenho,     Coluna::TipoMscEmpenho,       Coluna::ProgramaAnteriorEmpenho,
        Coluna::TipoEmpenho,           Coluna::AnoRestoEmpenho,      Coluna::ClassePropriaEmpenho,
        Coluna::VinculoEmpenho,        Coluna::FonteTribunalEmpenho, Coluna::GrupoFonteEmpenho,
        Coluna::CodigoFonteEmpenho,    Coluna::RoFonteEmpenho,       Coluna::VinculoGrupoEmpenho,
        Coluna::GrupoFonteDoEmpenho};
    return colunas;
}

} // namespace

const QVector<Coluna>& colunasDaReceita()
{
    static const QVector<Coluna> colunas{Coluna::CodigoReceita,       Coluna::FonteReceita,
                                         Coluna::ExtraReceita,        Coluna::ComplementoReceita,
                                         Coluna::TipoReceita,         Coluna::FonteCodigoReceita,
                                         Coluna::FonteRoReceita,      Coluna::FonteGrupoReceita,
                                         Coluna::VinculoGrupoReceita, Coluna::VinculoReceita,
                                         Coluna::TipoEntidadeReceita, Coluna::PlanoEntidadeReceita,
                                         Coluna::EntidadeReceita,     Coluna::NaturezaEntidadeReceita};
    return colunas;
}

const QVector<Coluna>& colunasDaDeduzida()
{
    static const QVector<Coluna> colunas{
        Coluna::CodigoDeduzida,       Coluna::FonteDeduzida,       Coluna::ExtraDeduzida,   Coluna::ComplementoDeduzida,
        Coluna::TipoDeduzida,         Coluna::FonteCodigoDeduzida, Coluna::FonteRoDeduzida, Coluna::FonteGrupoDeduzida,
        Coluna::VinculoGrupoDeduzida, Coluna::VinculoDeduzida};
    return colunas;
}

namespace {

// The columns of an expense sheet, its entity's included.
const QVector<Coluna>& colunasDaDespesa()
{
    static const QVector<Coluna> colunas{Coluna::ClasseDespesa,        Coluna::FonteDespesa,
                                         Coluna::ExtraDespesa,         Coluna::EntidadeDespesa,
                                         Coluna::ContaDespesa,         Coluna::TipoEntidadeDespesa,
                                         Coluna::ProcessadoDespesa,    Coluna::ProcessadoGravadoDespesa,
                                         Coluna::ComplementoDespesa,   Coluna::NaturezaEntidadeDespesa,
                                         Coluna::SubfuncaoDespesa,     Coluna::ProgramaDespesa,
                                         Coluna::FuncaoDespesa,        Coluna::PlanoEntidadeDespesa,
                                         Coluna::ClassePropriaDespesa, Coluna::TipoMscDespesa,
                                         Coluna::ModalidadeDespesa,    Coluna::FonteCodigoDespesa,
                                         Coluna::FonteRoDespesa,       Coluna::EtapaDespesa,
                                         Coluna::FamiliaFonteDespesa,  Coluna::ComplementoGravadoDespesa,
                                         Coluna::ElementoDespesa,      Coluna::VinculoDespesa,
                                         Coluna::UnidadeDespesa,       Coluna::FonteTribunalDespesa,
                                         Coluna::GrupoFonteDespesa};
    return colunas;
}

// The columns only the origins whose row is a commitment of its own have: its previous-year place,
// its date, its accrual and what is left of it.
const QVector<Coluna>& colunasDoEmpenhoProprio()
{
    static const QVector<Coluna> colunas{Coluna::PoderAnterior,
                                         Coluna::OrgaoAnterior,
                                         Coluna::ModalidadeAnterior,
                                         Coluna::AnoEmpenho,
                                         Coluna::SinalEmpenho,
                                         Coluna::MesApuracao,
                                         Coluna::ClasseSubdesdobroEmpenho,
                                         Coluna::TribunalUnidadeEmpenho,
                                         Coluna::ClasseCompletaEmpenho,
                                         Coluna::MesEmpenho,
                                         Coluna::SaldoAbertoEmpenho};
    return colunas;
}

// The columns of a bank account's detail, its account's entity included.
const QVector<Coluna>& colunasDaConta()
{
    static const QVector<Coluna> colunas{Coluna::FonteConta,         Coluna::ComplementoConta,
                                         Coluna::ContaContabilConta, Coluna::NaturezaEntidadeConta,
                                         Coluna::TipoMscConta,       Coluna::FamiliaFonteConta,
                                         Coluna::EntidadeConta,      Coluna::FonteCadastradaConta,
                                         Coluna::FonteTribunalConta, Coluna::GrupoFonteConta,
                                         Coluna::CodigoFonteConta,   Coluna::RoFonteConta};
    return colunas;
}

// The columns of a payment from a bank account's detail: the detail's, then the paid commitment's
// sheet (its entity is not joined), then whether the payment has its order.
QVector<Coluna> colunasDoPagamentoPelaConta()
{
    QVector<Coluna> colunas = colunasDaConta();
    for (Coluna c : colunasDaDespesa())
        if (c != Coluna::TipoEntidadeDespesa && c != Coluna::NaturezaEntidadeDespesa &&
            c != Coluna::PlanoEntidadeDespesa)
            colunas << c;
    colunas << Coluna::OrdemDoPagamento;
    return colunas;
}

// The columns of a ledger entry of an entity there is.
const QVector<Coluna>& colunasDoRazao()
{
    static const QVector<Coluna> colunas{
        Coluna::FonteRazao,        Coluna::ComplementoRazao,   Coluna::ContaRazao,  Coluna::NaturezaEntidadeRazao,
        Coluna::TipoEntidadeRazao, Coluna::PlanoEntidadeRazao, Coluna::EventoRazao, Coluna::FonteTribunalRazao,
        Coluna::GrupoFonteRazao,   Coluna::CodigoFonteRazao,   Coluna::RoFonteRazao};
    return colunas;
}

// The columns of any ledger entry, with the sheets it names; with `doItem`, the item it is mapped to.
QVector<Coluna> colunasDoLancamento(bool doItem)
{
    QVector<Coluna> lancamento{
        Coluna::FonteRazao,         Coluna::ComplementoRazao, Coluna::ContaRazao,     Coluna::TipoEntidadeRazao,
        Coluna::PlanoEntidadeRazao, Coluna::EventoRazao,      Coluna::EntidadeRazao,  Coluna::ContaNoPlanoRazao,
        Coluna::SuperavitRazao,     Coluna::MesRazao,         Coluna::ReceitaRazao,   Coluna::ClasseRazao,
        Coluna::ClasseStnRazao,     Coluna::FuncaoRazao,      Coluna::SubfuncaoRazao, Coluna::FichaDespesaRazao};
    lancamento << Coluna::ClassePropriaRazao << Coluna::MesGravadoRazao << Coluna::ReceitaDaFichaRazao
               << Coluna::ClasseStnDaFichaRazao << Coluna::ClasseDaFichaRazao << Coluna::FuncaoDaFichaRazao
               << Coluna::SubfuncaoDaFichaRazao << Coluna::VinculoGrupoRazao << Coluna::ReceitaSemPontosRazao
               << Coluna::CategoriaRazao;
    if (doItem)
        lancamento << Coluna::AnexoStn << Coluna::ItemStn;
    return lancamento;
}

} // namespace

QVector<Coluna> colunasDaOrigem(Origem origem)
{
    const QVector<Coluna>& receita = colunasDaReceita();
    const QVector<Coluna>& deduzida = colunasDaDeduzida();
    const QVector<Coluna>& despesa = colunasDaDespesa();
    const QVector<Coluna>& empenho = colunasDoEmpenho();
    switch (origem) {
    case Origem::AlteracaoReceita:
        return receita + QVector<Coluna>{Coluna::MesAlteracao};
    case Origem::PrevisaoReceita:
    case Origem::Arrecadacao:
    case Origem::AlteracaoReceitaSemData:
        return receita;
    case Origem::PrevisaoDeducao:
    case Origem::AlteracaoDeducao:
    case Origem::ArrecadacaoDeducao:
    case Origem::AlteracaoDeducaoSemData:
    case Origem::ArrecadacaoPelaDeduzida:
        return receita + deduzida;
    case Origem::ArrecadacaoPorMovimento:
        return receita + deduzida +
               QVector<Coluna>{Coluna::MesArrecadacao, Coluna::CodigoSemPontosReceita, Coluna::DeducaoPrevista,
                               Coluna::AnoArrecadacao};
    case Origem::Dotacao:
        return despesa;
    case Origem::AlteracaoDotacao:
        return despesa +
               QVector<Coluna>{Coluna::MesAlteracao, Coluna::TipoAlteracaoDotacao, Coluna::ReaberturaAlteracaoDotacao};
    case Origem::Empenho:
    case Origem::Liquidacao:
    case Origem::LiquidacaoValor:
    case Origem::Pagamento:
    case Origem::LiquidacaoRestos:
    case Origem::PagamentoRestos:
    case Origem::LiquidacaoNoAno:
    case Origem::PagamentoNoAno:
        return despesa + empenho;
    case Origem::EmpenhoPorEmpenho:
    case Origem::LiquidacaoPorEmpenho:
    case Origem::PagamentoPorEmpenho:
    case Origem::EmpenhoContado:
    case Origem::APagar:
    case Origem::APagarProcessado:
    case Origem::APagarNaoProcessado:
        return despesa + empenho + colunasDoEmpenhoProprio();
    case Origem::LiquidacaoPorMovimento:
        return despesa + empenho + colunasDoEmpenhoProprio() +
               QVector<Coluna>{Coluna::MesLiquidacao, Coluna::AnoLiquidacao};
    case Origem::SaldoAbertura:
        return {Coluna::FonteConta};
    case Origem::MovimentoCaixa:
    case Origem::MovimentoCaixaDatado:
        return colunasDaConta();
    case Origem::PagamentoPelaConta:
        return colunasDoPagamentoPelaConta();
    case Origem::Razao:
        return colunasDoRazao();
    case Origem::LancamentoRazao:
    case Origem::LancamentoRazaoSemData:
        return colunasDoLancamento(false);
    case Origem::LancamentoDoItem:
    case Origem::LancamentoDoItemSemData:
        return colunasDoLancamento(true);
    case Origem::RazaoMensal:
    case Origem::RazaoMensalContado:
        return {Coluna::ContaRazaoMensal, Coluna::MesRazaoMensal, Coluna::TipoContaRazaoMensal};
    case Origem::ConciliacaoCredito:
    case Origem::ConciliacaoDebito:
        return {Coluna::GrupoConciliacao, Coluna::TipoContaConciliacao};
    case Origem::PagamentoDaExtra:
        return {Coluna::ContaExtra, Coluna::ExtraDaEntidade, Coluna::TipoConta, Coluna::FonteConta};
    case Origem::ArrecadacaoDaExtra:
        return {Coluna::ContaExtra, Coluna::TipoConta, Coluna::FonteConta};
    case Origem::ArrecadacaoPorConta:
        return {Coluna::ContaDaArrecadacao, Coluna::TipoConta, Coluna::FonteConta};
    case Origem::ExtratoCredito:
    case Origem::ExtratoDebito:
        return {Coluna::TipoConta};
    }
    return {};
}

namespace {

// A column and its expression in the statements of the origins that have it.
struct ExpressaoDeColuna
{
    Coluna coluna;
    QString sql;
};

// The revenue sheet R, the sheet X a deduction reduces, and R's entity TR.
QVector<ExpressaoDeColuna> expressoesDaReceita()
{
    return {
        {Coluna::CodigoReceita, QStringLiteral("R.CODRE")},
        {Coluna::FonteReceita, QStringLiteral("R.FONTE_STN")},
        {Coluna::ExtraReceita, QStringLiteral("R.EXTRA")},
        {Coluna::CodigoDeduzida, QStringLiteral("X.CODRE")},
        {Coluna::FonteDeduzida, QStringLiteral("X.FONTE_STN")},
        {Coluna::ExtraDeduzida, QStringLiteral("X.EXTRA")},
        {Coluna::TipoEntidadeReceita, QStringLiteral("TR.TIPO")},
        {Coluna::PlanoEntidadeReceita, QStringLiteral("TR.TIPO_PLANO_PREV")},
        {Coluna::CodigoSemPontosReceita, QStringLiteral("REPLACE(R.CODRE, '.', '')")},
        {Coluna::ComplementoReceita, QStringLiteral("R.COMPFR_STN")},
        {Coluna::TipoReceita, QStringLiteral("R.TIPO")},
        {Coluna::ComplementoDeduzida, QStringLiteral("X.COMPFR_STN")},
        {Coluna::TipoDeduzida, QStringLiteral("X.TIPO")},
        {Coluna::FonteCodigoReceita, QStringLiteral("R.FONCODIGO")},
        {Coluna::FonteRoReceita, QStringLiteral("R.FONRO")},
        {Coluna::FonteGrupoReceita, QStringLiteral("R.FONGRUPO")},
        {Coluna::VinculoGrupoReceita, QStringLiteral("R.VINGRUPO")},
        {Coluna::VinculoReceita, QStringLiteral("(R.VINGRUPO || R.VINCODIGO)")},
        {Coluna::FonteCodigoDeduzida, QStringLiteral("X.FONCODIGO")},
        {Coluna::FonteRoDeduzida, QStringLiteral("X.FONRO")},
        {Coluna::FonteGrupoDeduzida, QStringLiteral("X.FONGRUPO")},
        {Coluna::VinculoGrupoDeduzida, QStringLiteral("X.VINGRUPO")},
        {Coluna::VinculoDeduzida, QStringLiteral("(X.VINGRUPO || X.VINCODIGO)")},
        {Coluna::EntidadeReceita, QStringLiteral("R.EMPRESA")},
        {Coluna::NaturezaEntidadeReceita, naturezaDaEntidade(QStringLiteral("TR"))},
    };
}

// The expense sheet D and its entity T.
QVector<ExpressaoDeColuna> expressoesDaDespesa()
{
    return {
        {Coluna::ClasseDespesa, QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)")},
        {Coluna::FonteDespesa, QStringLiteral("D.FONTE_STN")},
        {Coluna::ExtraDespesa, QStringLiteral("D.EXTRA")},
        {Coluna::EntidadeDespesa, QStringLiteral("D.EMPRESA")},
        {Coluna::ContaDespesa, QStringLiteral("D.BALCO")},
        {Coluna::TipoEntidadeDespesa, QStringLiteral("T.TIPO")},
        {Coluna::ProcessadoDespesa, QStringLiteral("COALESCE(D.RPROC, 'N')")},
        {Coluna::ComplementoDespesa, QStringLiteral("COALESCE(D.COMPFR_STN, '')")},
        {Coluna::NaturezaEntidadeDespesa, naturezaDaEntidade(QStringLiteral("T"))},
        {Coluna::SubfuncaoDespesa, QStringLiteral("D.SUBFUNCAO")},
        {Coluna::ProgramaDespesa, QStringLiteral("D.CFPRO")},
        {Coluna::FuncaoDespesa, QStringLiteral("D.FUNCAO")},
        {Coluna::PlanoEntidadeDespesa, QStringLiteral("T.TIPO_PLANO_PREV")},
        {Coluna::ClassePropriaDespesa, QStringLiteral("D.CATEC")},
        {Coluna::TipoMscDespesa, QStringLiteral("D.TIPO_MSC")},
        {Coluna::ModalidadeDespesa, QStringLiteral("D.MODALIDADE")},
        {Coluna::EtapaDespesa, QStringLiteral("D.TIPO_BRUX")},
        {Coluna::FamiliaFonteDespesa, QStringLiteral("(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO)")},
        {Coluna::ComplementoGravadoDespesa, QStringLiteral("D.COMPFR_STN")},
        {Coluna::ElementoDespesa, QStringLiteral("D.ELEMENTO")},
        {Coluna::FonteCodigoDespesa, QStringLiteral("D.FONCODIGO")},
        {Coluna::FonteRoDespesa, QStringLiteral("D.FONRO")},
        {Coluna::FonteTribunalDespesa, QStringLiteral("(D.FONGRUPO || D.FONCODIGO || D.FONRO)")},
        {Coluna::GrupoFonteDespesa, QStringLiteral("D.FONGRUPO")},
        {Coluna::ProcessadoGravadoDespesa, QStringLiteral("D.RPROC")},
        {Coluna::VinculoDespesa, QStringLiteral("(D.VINGRUPO || D.VINCODIGO)")},
        {Coluna::UnidadeDespesa, QStringLiteral("D.CODLO")},
    };
}

// The commitment E (with, where it falls back on them, its sheet D).
QVector<ExpressaoDeColuna> expressoesDoEmpenho()
{
    return {
        {Coluna::ClasseEmpenho, QStringLiteral("E.CATEC_STN")},
        {Coluna::ClasseRestos, QStringLiteral("COALESCE(E.CATEC_STN, E.CATEC_ANT)")},
        {Coluna::FonteRestos, QStringLiteral("COALESCE(D.FONTE_STN, E.FONTE_STN)")},
        {Coluna::PoderAnterior, QStringLiteral("SUBSTRING(E.CODLO_ANT FROM 1 FOR 2)")},
        {Coluna::OrgaoAnterior, QStringLiteral("SUBSTRING(E.CODLO_ANT FROM 1 FOR 4)")},
        {Coluna::ModalidadeAnterior, QStringLiteral("SUBSTRING(E.CATEC_ANT FROM 5 FOR 2)")},
        {Coluna::AnoEmpenho, QStringLiteral("EXTRACT(YEAR FROM E.DATAE)")},
        {Coluna::SinalEmpenho, QStringLiteral("SIGN(E.VADEM)")},
        {Coluna::FonteEmpenho, QStringLiteral("E.FONTE_STN")},
        {Coluna::ComplementoEmpenho, QStringLiteral("COALESCE(E.COMPFR_STN, '')")},
        {Coluna::ClasseDoEmpenho, QStringLiteral("COALESCE(E.CATEC_STN, E.CATEC)")},
        {Coluna::ClassePropriaEmpenho, QStringLiteral("E.CATEC")},
        {Coluna::MesApuracao,
         QStringLiteral("(EXTRACT(YEAR FROM E.DT_APURACAO) * 100 + EXTRACT(MONTH FROM E.DT_APURACAO))")},
        // The reinforced commitment is reached by its key, once per commitment.
        {Coluna::EmpenhoRd, QStringLiteral("IIF(E.TPEM = 'RD' OR EXISTS (SELECT 1 FROM DESPES K WHERE K.PKEMP = "
                                           "E.PKEMPA AND K.TPEM = 'RD'), 'S', 'N')")},
        {Coluna::ClasseAnteriorEmpenho, QStringLiteral("E.CATEC_ANT")},
        {Coluna::EmpenhoForaDosMinimos,
         QStringLiteral("IIF(E.TPEM IS NULL OR E.TPEM = 'RD' OR EXISTS (SELECT 1 FROM DESPES K WHERE K.PKEMP = "
                        "COALESCE(E.PKEMPA, 0) AND K.TPEM = 'RD'), 'S', 'N')")},
        {Coluna::FonteTribunalEmpenho, QStringLiteral("(E.FRG || E.FRC || E.FONRO)")},
        {Coluna::GrupoFonteEmpenho, QStringLiteral("E.FRG")},
        {Coluna::CodigoFonteEmpenho, QStringLiteral("E.FRC")},
        {Coluna::RoFonteEmpenho, QStringLiteral("E.FONRO")},
        {Coluna::ReferenciaEmpenho, QStringLiteral("E.ANO_REF")},
        {Coluna::TipoMscEmpenho, QStringLiteral("E.TIPO_MSC")},
        {Coluna::ProgramaAnteriorEmpenho, QStringLiteral("E.CFPRO_ANT")},
        {Coluna::TipoEmpenho, QStringLiteral("E.TPEM")},
        {Coluna::AnoRestoEmpenho, QStringLiteral("E.ANO_RESTO")},
        {Coluna::VinculoEmpenho, QStringLiteral("(E.VINGRUPO || E.VINCODIGO)")},
        {Coluna::VinculoGrupoEmpenho, QStringLiteral("E.VINGRUPO")},
        {Coluna::GrupoFonteDoEmpenho, QStringLiteral("COALESCE(E.FRG, D.FONGRUPO)")},
        {Coluna::ClasseSubdesdobroEmpenho, QStringLiteral("(E.CATEC || '.' || E.SUBDESDOBRO)")},
        // TABUNIDADE's key: one unit at most.
        {Coluna::TribunalUnidadeEmpenho,
         QStringLiteral("(SELECT UO.CODJUV FROM TABUNIDADE UO WHERE UO.CODLO = COALESCE(E.CODLO_ANT, D.CODLO))")},
        {Coluna::ClasseCompletaEmpenho, QStringLiteral("(COALESCE(E.CATEC, E.CATEC_ANT) || '.' || E.SUBDESDOBRO)")},
        {Coluna::MesEmpenho, QStringLiteral("EXTRACT(MONTH FROM E.DATAE)")},
        // Null where a part is: neither comparison is true.
        {Coluna::SaldoAbertoEmpenho, QStringLiteral("CASE WHEN E.VADEM - E.ANULA - E.SUBEMPENHADO > 0 THEN 'S' WHEN "
                                                    "E.VADEM - E.ANULA - E.SUBEMPENHADO <= 0 THEN 'N' END")},
    };
}

// The movement M itself: a liquidation, a collection, a payment, an update.
QVector<ExpressaoDeColuna> expressoesDoMovimento()
{
    return {
        {Coluna::MesLiquidacao, QStringLiteral("EXTRACT(MONTH FROM M.DATAE)")},
        {Coluna::AnoLiquidacao, QStringLiteral("EXTRACT(YEAR FROM M.DATAE)")},
        {Coluna::MesArrecadacao, QStringLiteral("EXTRACT(MONTH FROM M.DTLAN)")},
        {Coluna::AnoArrecadacao, QStringLiteral("EXTRACT(YEAR FROM M.DTLAN)")},
        {Coluna::DeducaoPrevista, QStringLiteral("IIF(EXISTS (SELECT 1 FROM RECORC_DEDUCOES B WHERE B.CODRE_REF = "
                                                 "R.CODRE AND B.FICHA = M.FICHADEDUZ), 'S', 'N')")},
        // ORDPG is ORDPAG's key: an inner join on it keeps each payment once where its order is a row,
        // and drops it where it is not, as this test tells.
        {Coluna::OrdemDoPagamento,
         QStringLiteral("IIF(EXISTS (SELECT 1 FROM ORDPAG OP WHERE OP.ORDPG = M.ORDPG), 'S', 'N')")},
        {Coluna::MesAlteracao, QStringLiteral("EXTRACT(MONTH FROM M.DTLAN)")},
        {Coluna::TipoAlteracaoDotacao, QStringLiteral("M.IE")},
        {Coluna::ReaberturaAlteracaoDotacao, QStringLiteral("COALESCE(M.REAB_SALDO, 'N')")},
    };
}

// A bank account's detail C, its bank account B and the account's entity V.
QVector<ExpressaoDeColuna> expressoesDaConta()
{
    return {
        {Coluna::FonteConta, QStringLiteral("C.FONTE_STN")},
        // FONTE_STN is the table's key: one row at most.
        {Coluna::FonteCadastradaConta,
         QStringLiteral("(SELECT CS.FONTE_STN FROM FONTE_STN CS WHERE CS.FONTE_STN = C.FONTE_STN)")},
        {Coluna::ComplementoConta, QStringLiteral("COALESCE(C.COMPFR_STN, '')")},
        {Coluna::ContaContabilConta, QStringLiteral("C.BALCO_JUV")},
        {Coluna::NaturezaEntidadeConta, naturezaDaEntidade(QStringLiteral("V"), QStringLiteral("B.EMPRESA"))},
        {Coluna::FonteTribunalConta, QStringLiteral("(C.FONGRUPO || C.FONCODIGO || C.FONRO)")},
        {Coluna::GrupoFonteConta, QStringLiteral("C.FONGRUPO")},
        {Coluna::CodigoFonteConta, QStringLiteral("C.FONCODIGO")},
        {Coluna::RoFonteConta, QStringLiteral("C.FONRO")},
        {Coluna::TipoMscConta, QStringLiteral("C.TIPO_MSC")},
        {Coluna::FamiliaFonteConta, QStringLiteral("(C.FONGRUPO || C.FONCODIGO || C.VINGRUPO)")},
        {Coluna::EntidadeConta, QStringLiteral("B.EMPRESA")},
    };
}

// A ledger entry L, its entity U, its account Q in the court's chart and its item S.
QVector<ExpressaoDeColuna> expressoesDoRazao()
{
    return {
        {Coluna::FonteRazao, QStringLiteral("L.FONTE_STN")},
        {Coluna::ComplementoRazao, QStringLiteral("COALESCE(L.COMPFR_STN, '')")},
        {Coluna::ContaRazao, QStringLiteral("L.BALCO")},
        {Coluna::NaturezaEntidadeRazao, naturezaDaEntidade(QStringLiteral("U"))},
        {Coluna::TipoEntidadeRazao, QStringLiteral("U.TIPO")},
        {Coluna::PlanoEntidadeRazao, QStringLiteral("U.TIPO_PLANO_PREV")},
        {Coluna::EventoRazao, QStringLiteral("L.IE")},
        {Coluna::EntidadeRazao, QStringLiteral("U.EMPRESA")},
        {Coluna::ContaNoPlanoRazao, QStringLiteral("Q.BALCO")},
        {Coluna::SuperavitRazao, QStringLiteral("COALESCE(L.ISF, Q.IDENTIFICADOR_SUP_FINAN)")},
        {Coluna::MesRazao, QStringLiteral("EXTRACT(MONTH FROM L.DATAE)")},
        {Coluna::ReceitaRazao, QStringLiteral("L.CODRE")},
        {Coluna::ClasseRazao, QStringLiteral("COALESCE(REPLACE(L.CDCATEC_STN, '.', ''), REPLACE(L.CDCATEC, '.', ''))")},
        {Coluna::ClasseStnRazao, QStringLiteral("L.CDCATEC_STN")},
        {Coluna::FuncaoRazao, QStringLiteral("L.CDFUNCAO")},
        {Coluna::SubfuncaoRazao, QStringLiteral("L.CDSUBFUNCAO")},
        {Coluna::FichaDespesaRazao, QStringLiteral("L.FICHA_DES")},
        {Coluna::ClassePropriaRazao, QStringLiteral("L.CDCATEC")},
        {Coluna::MesGravadoRazao, QStringLiteral("L.MES")},
        {Coluna::ReceitaSemPontosRazao, QStringLiteral("REPLACE(L.CODRE, '.', '')")},
        {Coluna::CategoriaRazao, QStringLiteral("L.CATEC")},
        // The sheets are read by their keys, one row at most: an entry of no sheet, or of one there is not,
        // keeps its row with the column null, as an outer join would.
        {Coluna::ReceitaDaFichaRazao, QStringLiteral("(SELECT LR.CODRE FROM RECDIS LR WHERE LR.FICHA = L.FICHA_REC)")},
        {Coluna::ClasseStnDaFichaRazao,
         QStringLiteral("(SELECT LD.CATEC_STN FROM DESDIS LD WHERE LD.FICHA = L.FICHA_DES)")},
        {Coluna::ClasseDaFichaRazao,
         QStringLiteral("(SELECT COALESCE(LD.CATEC_STN, LD.CATEC) FROM DESDIS LD WHERE LD.FICHA = L.FICHA_DES)")},
        {Coluna::FuncaoDaFichaRazao, QStringLiteral("(SELECT LD.FUNCAO FROM DESDIS LD WHERE LD.FICHA = L.FICHA_DES)")},
        {Coluna::SubfuncaoDaFichaRazao,
         QStringLiteral("(SELECT LD.SUBFUNCAO FROM DESDIS LD WHERE LD.FICHA = L.FICHA_DES)")},
        {Coluna::AnexoStn, QStringLiteral("S.ANEXO")},
        {Coluna::ItemStn, QStringLiteral("S.ITEM")},
        {Coluna::FonteTribunalRazao, QStringLiteral("(L.FONGRUPO || L.FONCODIGO || L.FONRO)")},
        {Coluna::GrupoFonteRazao, QStringLiteral("L.FONGRUPO")},
        {Coluna::CodigoFonteRazao, QStringLiteral("L.FONCODIGO")},
        {Coluna::RoFonteRazao, QStringLiteral("L.FONRO")},
        {Coluna::VinculoGrupoRazao, QStringLiteral("L.VINGRUPO")},
    };
}

// A row N of the court chart's monthly ledger and its account NP.
QVector<ExpressaoDeColuna> expressoesDoRazaoMensal()
{
    return {
        {Coluna::ContaRazaoMensal, QStringLiteral("N.BALCO")},
        {Coluna::MesRazaoMensal, QStringLiteral("N.MES")},
        {Coluna::TipoContaRazaoMensal, QStringLiteral("NP.TIPO")},
    };
}

// A row A of the bank reconciliation and its bank account B, joined while open at the procedure's day.
QVector<ExpressaoDeColuna> expressoesDaConciliacao()
{
    return {
        {Coluna::GrupoConciliacao, QStringLiteral("A.GRUPO")},
        {Coluna::TipoContaConciliacao, QStringLiteral("B.TIPO")},
    };
}

// A movement M of a bank account B (its detail C) and the extra-budget record XE of its sheet D.
QVector<ExpressaoDeColuna> expressoesDaExtra()
{
    return {
        {Coluna::ContaExtra, QStringLiteral("XE.BALCO_JUV")},
        // A null entity on either side compares to no truth: 'N'.
        {Coluna::ExtraDaEntidade, QStringLiteral("IIF(XE.EMPRESA = D.EMPRESA, 'S', 'N')")},
        {Coluna::ContaDaArrecadacao, QStringLiteral("COALESCE(XE.BALCO_JUV, M.BALCO_PATRIM)")},
        {Coluna::TipoConta, QStringLiteral("B.TIPO")},
    };
}

// Every column's expression, indexed by the column: each family above gives each of its columns once.
const QVector<QString>& expressoesDasColunas()
{
    static const QVector<QString> expressoes = [] {
        QVector<QString> e(kNumeroDeColunas);
        for (const QVector<ExpressaoDeColuna>& familia :
             {expressoesDaReceita(), expressoesDaDespesa(), expressoesDoEmpenho(), expressoesDoMovimento(),
              expressoesDaConta(), expressoesDoRazao(), expressoesDoRazaoMensal(), expressoesDaConciliacao(),
              expressoesDaExtra()})
            for (const ExpressaoDeColuna& c : familia) {
                Q_ASSERT(e.at(int(c.coluna)).isEmpty());
                e[int(c.coluna)] = c.sql;
            }
        return e;
    }();
    return expressoes;
}

} // namespace

QString expressaoDaColuna(Coluna coluna)
{
    const int i = int(coluna);
    return i >= 0 && i < kNumeroDeColunas ? expressoesDasColunas().at(i) : QString();
}

QString comApelidos(QString expressao, const QString& ficha, const QString& empenho)
{
    static const QRegularExpression kFicha(QStringLiteral("\\bD\\."));
    static const QRegularExpression kEmpenho(QStringLiteral("\\bE\\."));
    if (!ficha.isEmpty())
        expressao.replace(kFicha, ficha + QLatin1Char('.'));
    if (!empenho.isEmpty())
        expressao.replace(kEmpenho, empenho + QLatin1Char('.'));
    return expressao;
}

QString DefinicaoOrigem::de() const
{
    if (movimentos.isEmpty())
        return fichas;
    // Movements that need joins of their own (a commitment's liquidations) are joined as one.
    const QString mov =
        movimentos.contains(QStringLiteral(" JOIN ")) ? QLatin1Char('(') + movimentos + QLatin1Char(')') : movimentos;
    return fichas + QStringLiteral(" LEFT JOIN ") + mov + QStringLiteral(" ON ") + ligacao;
}

namespace {

// The ledger entries of LancamentoRazao and LancamentoDoItem, alone: their entity and their account in
// the court's chart are joined, outer, only where a condition tests them.
const QString kLancamentos = QStringLiteral("CONDIA_JUV L");
// The unpaid commitments at a day, the procedure's one argument, each with its commitment and sheet.
const QString kAPagar = QStringLiteral("CALCULA_APAGAR(?) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                       "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP");
const QString kLancamentosDoItem =
    QStringLiteral("STN_SQL S INNER JOIN CONDIA_JUV L ON L.BALCO = S.BALCO AND S.EXERCICIO = "
                   "(SELECT FIRST 1 K.MEXER FROM CADCLI K) AND S.TIPO IN ('U', 'S') AND S.SUBTRAIR IS NULL");

QString lancamentosDaLeitura(const QString& fichas, const QVector<Coluna>& colunas)
{
    QString de = fichas;
    for (Coluna c : {Coluna::TipoEntidadeRazao, Coluna::PlanoEntidadeRazao, Coluna::EntidadeRazao})
        if (colunas.contains(c)) {
            de += QStringLiteral(" LEFT JOIN TABEMPRESA U ON U.EMPRESA = L.UG");
            break;
        }
    if (colunas.contains(Coluna::ContaNoPlanoRazao) || colunas.contains(Coluna::SuperavitRazao))
        de += QStringLiteral(" LEFT JOIN CONPLA_JUV Q ON Q.BALCO = L.BALCO");
    return de;
}

} // namespace

QString fichasDaLeitura(const QString& fichas, const QVector<Coluna>& colunas)
{
    if (fichas == kLancamentos || fichas == kLancamentosDoItem)
        return lancamentosDaLeitura(fichas, colunas);
    // Every sheet has one entity (a key of TABEMPRESA, never null): the join neither drops nor repeats
    // a sheet, and is made only where a condition tests the entity's kind.
    const QString ficha = QStringLiteral("DESDIS D");
    const bool daEntidade = colunas.contains(Coluna::TipoEntidadeDespesa) ||
                            colunas.contains(Coluna::NaturezaEntidadeDespesa) ||
                            colunas.contains(Coluna::PlanoEntidadeDespesa);
    if (fichas.startsWith(ficha)) {
        if (!daEntidade)
            return fichas;
        return QString(fichas).insert(ficha.size(),
                                      QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"));
    }
    if (fichas == kAPagar)
        return daEntidade ? fichas + QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA") : fichas;
    // The revenue sheet R is joined before whatever follows it: its entity is joined last.
    if ((colunas.contains(Coluna::TipoEntidadeReceita) || colunas.contains(Coluna::PlanoEntidadeReceita) ||
         colunas.contains(Coluna::NaturezaEntidadeReceita)) &&
        (fichas == QLatin1String("RECDIS R") || fichas.contains(QLatin1String(" RECDIS R "))))
        return fichas + QStringLiteral(" INNER JOIN TABEMPRESA TR ON TR.EMPRESA = R.EMPRESA");
    return fichas;
}

QString tabelasDaLeitura(Origem origem, const QVector<Coluna>& colunas)
{
    DefinicaoOrigem o = definicaoDaOrigem(origem);
    o.fichas = fichasDaLeitura(o.fichas, colunas);
    return o.de();
}

namespace {

const QString kMovimentoDatado = QStringLiteral("M.DTLAN");

// The revenue origins: the sheets R (with, for a deduction, the sheet X it reduces) and their forecasts,
// updates and collections.
DefinicaoOrigem definicaoDaReceita(Origem origem)
{
    // The forecast pairs, each once: a pair's movements count once however many forecasts it has.
    const QString pares = QStringLiteral("(SELECT DISTINCT CODRE_REF, FICHA FROM RECORC_DEDUCOES) P "
                                         "INNER JOIN RECDIS R ON R.CODRE = P.CODRE_REF "
                                         "INNER JOIN RECDIS X ON X.FICHA = P.FICHA");
    const QString receita = QStringLiteral("RECDIS R");
    const QString daFicha = QStringLiteral("M.FICHA = R.FICHA");
    switch (origem) {
    case Origem::PrevisaoReceita:
        return {receita, QString(), QString(), QStringLiteral("R.TOTOR"), kSemData};
    case Origem::AlteracaoReceita:
        return {receita, QStringLiteral("RECALP M"), daFicha, QStringLiteral("M.VALOR"), kMovimentoDatado};
    case Origem::AlteracaoReceitaSemData:
        return {receita, QStringLiteral("RECALP M"), daFicha, QStringLiteral("M.VALOR"), kSemData};
    case Origem::AlteracaoDeducaoSemData:
        return {pares, QStringLiteral("RECALP M"), QStringLiteral("M.FICHA = R.FICHA AND M.FICHA_DEDUZ = X.FICHA"),
                QStringLiteral("M.VALOR"), kSemData};
    case Origem::Arrecadacao:
        return {receita, QStringLiteral("RECEIT M"), daFicha, QStringLiteral("M.VAREC"), kMovimentoDatado};
    case Origem::PrevisaoDeducao:
        // Each forecast is a row of its own, with its two sheets.
        return {QStringLiteral("RECORC_DEDUCOES M INNER JOIN RECDIS R ON R.CODRE = M.CODRE_REF "
                               "INNER JOIN RECDIS X ON X.FICHA = M.FICHA"),
                QString(), QString(), QStringLiteral("M.VALOR"), kSemData};
    case Origem::AlteracaoDeducao:
        return {pares, QStringLiteral("RECALP M"), QStringLiteral("M.FICHA = R.FICHA AND M.FICHA_DEDUZ = X.FICHA"),
                QStringLiteral("M.VALOR"), kMovimentoDatado};
    case Origem::ArrecadacaoDeducao:
        return {pares, QStringLiteral("RECEIT M"), QStringLiteral("M.FICHA = R.FICHA AND M.FICHADEDUZ = X.FICHA"),
                QStringLiteral("M.VAREC"), kMovimentoDatado};
    case Origem::ArrecadacaoPorMovimento:
        // The collection is the row; one without a deducted sheet keeps its row, with that sheet's
        // columns null.
        return {QStringLiteral("RECEIT M INNER JOIN RECDIS R ON R.FICHA = M.FICHA "
                               "LEFT JOIN RECDIS X ON X.FICHA = M.FICHADEDUZ"),
                QString(), QString(), QStringLiteral("M.VAREC"), kSemData};
    case Origem::ArrecadacaoPelaDeduzida: {
        // The collection is the row, with its own sheet and the sheet it reduces.
        DefinicaoOrigem o{QStringLiteral("RECEIT M INNER JOIN RECDIS R ON R.FICHA = M.FICHA "
                                         "INNER JOIN RECDIS X ON X.FICHA = M.FICHADEDUZ"),
                          QString(), QString(), QStringLiteral("M.VAREC"), kMovimentoDatado};
        o.lidaPelaConsulta = true;
        return o;
    }
    default:
        return {};
    }
}

// The expense origins read by sheet D: its appropriation and updates, and its commitments' amounts,
// liquidations and payments summed by the commitment E and the sheet.
DefinicaoOrigem definicaoDaDespesa(Origem origem)
{
    const QString despesa = QStringLiteral("DESDIS D");
    switch (origem) {
    case Origem::Dotacao:
        return {despesa, QString(), QString(), QStringLiteral("D.DOTAC"), kSemData};
    case Origem::AlteracaoDotacao:
        return {despesa, QStringLiteral("DESALD M"), QStringLiteral("M.FICHA = D.FICHA"), QStringLiteral("M.VALOR"),
                kMovimentoDatado};
    case Origem::Empenho:
        return {despesa, QStringLiteral("DESPES E"), QStringLiteral("E.FICHA = D.FICHA"), QStringLiteral("E.VADEM"),
                QStringLiteral("E.DATAE")};
    case Origem::Liquidacao:
        return {despesa, QStringLiteral("DESPES E INNER JOIN VIEWLIQ M ON M.PKEMP = E.PKEMP"),
                QStringLiteral("E.FICHA = D.FICHA"), QStringLiteral("M.VADEM"), QStringLiteral("M.DATAE")};
    case Origem::LiquidacaoValor: {
        DefinicaoOrigem o = definicaoDaDespesa(Origem::Liquidacao);
        o.valor = QStringLiteral("M.VALOR");
        return o;
    }
    case Origem::Pagamento:
        return {despesa, QStringLiteral("DESPES E INNER JOIN RATEIO_PAGAMENTO M ON M.PKEMP = E.PKEMP"),
                QStringLiteral("E.FICHA = D.FICHA"), QStringLiteral("M.VALOR"), kMovimentoDatado};
    case Origem::LiquidacaoRestos:
    case Origem::PagamentoRestos: {
        // The window bounds the commitment's date, not the movement's.
        DefinicaoOrigem o =
            definicaoDaDespesa(origem == Origem::LiquidacaoRestos ? Origem::Liquidacao : Origem::Pagamento);
        o.data = QStringLiteral("E.DATAE");
        o.janela = DefinicaoOrigem::Janela::AntesDoAno;
        return o;
    }
    case Origem::LiquidacaoNoAno:
    case Origem::PagamentoNoAno: {
        DefinicaoOrigem o =
            definicaoDaDespesa(origem == Origem::LiquidacaoNoAno ? Origem::Liquidacao : Origem::Pagamento);
        o.janela = DefinicaoOrigem::Janela::DoAnoAteOFim;
        return o;
    }
    default:
        return {};
    }
}

// The expense origins whose row is a commitment (or a liquidation) of its own, with its sheet; and the
// unpaid commitments at a day.
DefinicaoOrigem definicaoPorEmpenho(Origem origem)
{
    switch (origem) {
    case Origem::EmpenhoPorEmpenho:
    case Origem::LiquidacaoPorEmpenho:
    case Origem::PagamentoPorEmpenho:
    case Origem::EmpenhoContado: {
        DefinicaoOrigem o{QStringLiteral("DESDIS D INNER JOIN DESPES E ON E.FICHA = D.FICHA"), QString(), QString(),
                          origem == Origem::EmpenhoContado ? QStringLiteral("1") : QStringLiteral("E.VADEM"),
                          QStringLiteral("E.DATAE")};
        if (origem == Origem::LiquidacaoPorEmpenho)
            o = {o.fichas, QStringLiteral("VIEWLIQ M"), QStringLiteral("M.PKEMP = E.PKEMP"), QStringLiteral("M.VADEM"),
                 QStringLiteral("M.DATAE")};
        else if (origem == Origem::PagamentoPorEmpenho)
            o = {o.fichas, QStringLiteral("RATEIO_PAGAMENTO M"), QStringLiteral("M.PKEMP = E.PKEMP"),
                 QStringLiteral("M.VALOR"), kMovimentoDatado};
        return o;
    }
    case Origem::LiquidacaoPorMovimento:
        // The liquidation is the row: its amount is the row's own.
        return {QStringLiteral("DESDIS D INNER JOIN DESPES E ON E.FICHA = D.FICHA "
                               "INNER JOIN VIEWLIQ M ON M.PKEMP = E.PKEMP"),
                QString(), QString(), QStringLiteral("M.VADEM"), QStringLiteral("M.DATAE")};
    case Origem::APagar:
    case Origem::APagarProcessado:
    case Origem::APagarNaoProcessado: {
        DefinicaoOrigem o{kAPagar, QString(), QString(),
                          origem == Origem::APagar             ? QStringLiteral("A.APAGAR")
                          : origem == Origem::APagarProcessado ? QStringLiteral("A.PROCESSADO")
                                                               : QStringLiteral("A.NPROCESSADO"),
                          kSemData};
        o.naData = true;
        return o;
    }
    default:
        return {};
    }
}

// The cash origins: the cash book's entries by the bank account's detail C, and the payments made from
// each detail.
DefinicaoOrigem definicaoDoCaixa(Origem origem)
{
    switch (origem) {
    case Origem::SaldoAbertura: {
        // The cash book's opening entries of each bank account's detail.
        DefinicaoOrigem o{QStringLiteral("DESCON_DETALHE C"), QStringLiteral("ORDCAI M"),
                          QStringLiteral("M.CONTA = C.CONTA AND M.CONTAD = C.CONTAD AND "
                                         "M.NOME LIKE 'SALDO DE BALANCO'"),
                          QStringLiteral("M.CREDI - M.DEBIT"), kMovimentoDatado};
        o.abertura = true;
        return o;
    }
    case Origem::MovimentoCaixa:
        // Every bank account's detail has its account (a key of DESCON): the joins drop none.
        return {QStringLiteral("DESCON_DETALHE C INNER JOIN DESCON B ON B.CONTA = C.CONTA "
                               "LEFT JOIN TABEMPRESA V ON V.EMPRESA = B.EMPRESA"),
                QStringLiteral("ORDCAI M"), QStringLiteral("M.CONTA = C.CONTA AND M.CONTAD = C.CONTAD"),
                QStringLiteral("M.CREDI - M.DEBIT"), kSemData};
    case Origem::MovimentoCaixaDatado: {
        DefinicaoOrigem o = definicaoDoCaixa(Origem::MovimentoCaixa);
        o.data = kMovimentoDatado;
        return o;
    }
    case Origem::ConciliacaoCredito:
    case Origem::ConciliacaoDebito: {
        // Each account (DESCON's key) is joined once, and only while it is open at the procedure's day.
        DefinicaoOrigem o{QStringLiteral("CONCILIA(?) A LEFT JOIN DESCON B ON B.CONTA = A.CONTA AND "
                                         "(B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= ?)"),
                          QString(), QString(),
                          origem == Origem::ConciliacaoCredito ? QStringLiteral("A.CREDI") : QStringLiteral("A.DEBIT"),
                          kSemData};
        o.naData = true;
        o.lidaPelaConsulta = true;
        return o;
    }
    case Origem::PagamentoDaExtra:
    case Origem::ArrecadacaoDaExtra:
    case Origem::ArrecadacaoPorConta: {
        // The bank account (DESCON's key) and its detail (unique by CONTA and CONTAD) of each movement,
        // each joined once at most. The few extra-budget records of a line's accounts lead the payments
        // and collections of their sheets; the collections by their own account are every collection.
        const QString contas = QStringLiteral(" LEFT JOIN DESCON B ON B.CONTA = M.CONTA LEFT JOIN DESCON_DETALHE C "
                                              "ON C.CONTA = M.CONTA AND C.CONTAD = M.CONTAD");
        QString fichas;
        QString valor = QStringLiteral("M.VAREC");
        if (origem == Origem::PagamentoDaExtra) {
            // An outer join keeps the commitments leading their payments, found by the commitment's key; the
            // date's test drops the commitments without payments.
            fichas = QStringLiteral("EXTRA XE INNER JOIN DESDIS D ON D.FICHA_EXTRA = XE.EXTRA INNER JOIN DESPES E ON "
                                    "E.FICHA = D.FICHA LEFT JOIN RATEIO_PAGAMENTO M ON M.PKEMP = E.PKEMP");
            valor = QStringLiteral("M.VALOR");
        } else if (origem == Origem::ArrecadacaoDaExtra) {
            fichas = QStringLiteral("EXTRA XE INNER JOIN RECDIS R ON R.FICHA_EXTRA = XE.EXTRA INNER JOIN RECEIT M ON "
                                    "M.FICHA = R.FICHA");
        } else {
            fichas = QStringLiteral("RECEIT M INNER JOIN RECDIS R ON R.FICHA = M.FICHA LEFT JOIN EXTRA XE ON XE.EXTRA "
                                    "= R.FICHA_EXTRA AND XE.EMPRESA = R.EMPRESA");
        }
        DefinicaoOrigem o{fichas + contas, QString(), QString(), valor, kMovimentoDatado};
        o.lidaPelaConsulta = true;
        return o;
    }
    case Origem::ExtratoCredito:
    case Origem::ExtratoDebito: {
        // The entries of the accounts there are, reconciled by the day and not posted by then.
        DefinicaoOrigem o{QStringLiteral("ORDCAIBANCO M INNER JOIN DESCON B ON B.CONTA = M.CONTA AND M.DTCONCILIA "
                                         "<= ? AND (M.DTCONTABILIZADO > ? OR M.DTCONTABILIZADO IS NULL)"),
                          QString(), QString(),
                          origem == Origem::ExtratoCredito ? QStringLiteral("M.CREDI") : QStringLiteral("M.DEBIT"),
                          kSemData};
        o.naData = true;
        o.lidaPelaConsulta = true;
        return o;
    }
    case Origem::PagamentoPelaConta: {
        // The few details of a line's sources lead, each one's payments found through the account's
        // index; every payment has its commitment (a key of DESPES).
        DefinicaoOrigem o = definicaoDoCaixa(Origem::MovimentoCaixa);
        o.movimentos = QStringLiteral("RATEIO_PAGAMENTO M INNER JOIN DESPES E ON E.PKEMP = M.PKEMP "
                                      "INNER JOIN DESDIS D ON D.FICHA = E.FICHA");
        o.soDasAdmitidas = true;
        o.valor = QStringLiteral("M.VALOR");
        o.data = kMovimentoDatado;
        return o;
    }
    default:
        return {};
    }
}

// The ledger origins: the entries L of the court's ledger, and the rows N of its monthly ledger.
DefinicaoOrigem definicaoDoRazao(Origem origem)
{
    switch (origem) {
    case Origem::Razao:
        // Each entry is a row of its own; an entry of an entity there is not counts for none.
        return {QStringLiteral("CONDIA_JUV L INNER JOIN TABEMPRESA U ON U.EMPRESA = L.UG"), QString(), QString(),
                QStringLiteral("L.CREDI - L.DEBIT"), kSemData};
    case Origem::LancamentoRazao:
        // The fiscal-management annexes' balances have no end, and count every entry; a rule with an
        // end counts the entries dated up to it.
        return {kLancamentos, QString(), QString(), QStringLiteral("L.CREDI - L.DEBIT"), QStringLiteral("L.DATAE")};
    case Origem::LancamentoDoItem:
        return {kLancamentosDoItem, QString(), QString(), QStringLiteral("L.CREDI - L.DEBIT"),
                QStringLiteral("L.DATAE")};
    case Origem::LancamentoRazaoSemData:
    case Origem::LancamentoDoItemSemData: {
        DefinicaoOrigem o = definicaoDoRazao(origem == Origem::LancamentoRazaoSemData ? Origem::LancamentoRazao
                                                                                      : Origem::LancamentoDoItem);
        o.data = kSemData;
        return o;
    }
    case Origem::RazaoMensal:
    case Origem::RazaoMensalContado:
        // Each row is an account's month; the chart's account (its key) is joined, outer, for its type.
        return {QStringLiteral("CONPLA_JUV_MES N LEFT JOIN CONPLA_JUV NP ON NP.BALCO = N.BALCO"), QString(), QString(),
                origem == Origem::RazaoMensal ? QStringLiteral("N.CREDI - N.DEBIT") : QStringLiteral("1"), kSemData};
    default:
        return {};
    }
}

} // namespace

DefinicaoOrigem definicaoDaOrigem(Origem origem)
{
    switch (origem) {
    case Origem::PrevisaoReceita:
    case Origem::AlteracaoReceita:
    case Origem::AlteracaoReceitaSemData:
    case Origem::Arrecadacao:
    case Origem::PrevisaoDeducao:
    case Origem::AlteracaoDeducao:
    case Origem::AlteracaoDeducaoSemData:
    case Origem::ArrecadacaoDeducao:
    case Origem::ArrecadacaoPorMovimento:
    case Origem::ArrecadacaoPelaDeduzida:
        return definicaoDaReceita(origem);
    case Origem::Dotacao:
    case Origem::AlteracaoDotacao:
    case Origem::Empenho:
    case Origem::Liquidacao:
    case Origem::LiquidacaoValor:
    case Origem::Pagamento:
    case Origem::LiquidacaoRestos:
    case Origem::PagamentoRestos:
    case Origem::LiquidacaoNoAno:
    case Origem::PagamentoNoAno:
        return definicaoDaDespesa(origem);
    case Origem::EmpenhoPorEmpenho:
    case Origem::LiquidacaoPorEmpenho:
    case Origem::PagamentoPorEmpenho:
    case Origem::EmpenhoContado:
    case Origem::LiquidacaoPorMovimento:
    case Origem::APagar:
    case Origem::APagarProcessado:
    case Origem::APagarNaoProcessado:
        return definicaoPorEmpenho(origem);
    case Origem::SaldoAbertura:
    case Origem::MovimentoCaixa:
    case Origem::MovimentoCaixaDatado:
    case Origem::PagamentoPelaConta:
    case Origem::ConciliacaoCredito:
    case Origem::ConciliacaoDebito:
    case Origem::PagamentoDaExtra:
    case Origem::ArrecadacaoDaExtra:
    case Origem::ArrecadacaoPorConta:
    case Origem::ExtratoCredito:
    case Origem::ExtratoDebito:
        return definicaoDoCaixa(origem);
    case Origem::Razao:
    case Origem::LancamentoRazao:
    case Origem::LancamentoDoItem:
    case Origem::LancamentoRazaoSemData:
    case Origem::LancamentoDoItemSemData:
    case Origem::RazaoMensal:
    case Origem::RazaoMensalContado:
        return definicaoDoRazao(origem);
    }
    return {};
}

QString janelaDaOrigem(Origem origem, const QDate& ate, QVariantList& valores)
{
    return janelaDaOrigem(origem, QDate(), ate, valores);
}

QString janelaDaOrigem(Origem origem, const QDate& desde, const QDate& ate, QVariantList& valores)
{
    const DefinicaoOrigem o = definicaoDaOrigem(origem);
    if (desde.isValid() && (o.abertura || o.naData || o.janela != DefinicaoOrigem::Janela::AteOFim))
        throw std::invalid_argument("a window's first day counts only for the origins read up to its end");
    if (o.naData && !ate.isValid())
        throw std::invalid_argument("the unpaid commitments are read at a day: a rule on them needs an end");
    if (o.data.isEmpty() || !ate.isValid())
        return {};
    // The opening entries are few and all of one day: their date's index finds them.
    if (o.abertura) {
        valores << QDate(ate.year(), 1, 1);
        return o.data + QStringLiteral(" = ?");
    }
    // "+ 0" keeps the date's index out of the plan: the sheets, and their link to the movements, lead
    // the reading.
    const QDate inicioDoAno(ate.year(), 1, 1);
    switch (o.janela) {
    case DefinicaoOrigem::Janela::AntesDoAno:
        valores << inicioDoAno;
        return o.data + QStringLiteral(" + 0 < ?");
    case DefinicaoOrigem::Janela::DoAnoAteOFim:
        valores << inicioDoAno << ate;
        return o.data + QStringLiteral(" + 0 >= ? AND ") + o.data + QStringLiteral(" + 0 <= ?");
    case DefinicaoOrigem::Janela::AteOFim:
        break;
    }
    if (desde.isValid()) {
        valores << desde << ate;
        return o.data + QStringLiteral(" + 0 >= ? AND ") + o.data + QStringLiteral(" + 0 <= ?");
    }
    valores << ate;
    return o.data + QStringLiteral(" + 0 <= ?");
}

namespace {

// The origins whose rows are commitments (or their liquidations one by one), grouped by every column
// in memory and chosen by the sheets' columns alone.
bool porEmpenho(Origem origem)
{
    return origem == Origem::EmpenhoPorEmpenho || origem == Origem::LiquidacaoPorEmpenho ||
           origem == Origem::PagamentoPorEmpenho || origem == Origem::LiquidacaoPorMovimento ||
           origem == Origem::EmpenhoContado || origem == Origem::APagar || origem == Origem::APagarProcessado ||
           origem == Origem::APagarNaoProcessado;
}

} // namespace

QVector<Coluna> colunasDasFichas(Origem origem)
{
    // A payment's sheet is the payment's column: the bank account's details are the sheets read.
    if (origem == Origem::PagamentoPelaConta)
        return colunasDaOrigem(Origem::MovimentoCaixa);
    QVector<Coluna> colunas = colunasDaOrigem(origem);
    if (porEmpenho(origem))
        return colunas;
    for (Coluna doEmpenho : colunasDoEmpenho())
        colunas.removeAll(doEmpenho);
    for (Coluna daAlteracao : {Coluna::MesAlteracao, Coluna::TipoAlteracaoDotacao, Coluna::ReaberturaAlteracaoDotacao})
        colunas.removeAll(daAlteracao);
    return colunas;
}

QVector<Coluna> colunasDaAdmissao(Origem origem)
{
    // The ledger entries are chosen by what a line is (its accounts, item, codes and classes), not by
    // what sets its values apart (the kind of entry, its month, its entity): a line's values differ in
    // those, and their disjunction, tested on every entry of the line's accounts, cost the database more
    // than reading the line's entries once and grouping them by those columns in memory.
    if (origem == Origem::LancamentoRazao || origem == Origem::LancamentoDoItem ||
        origem == Origem::LancamentoRazaoSemData || origem == Origem::LancamentoDoItemSemData) {
        QVector<Coluna> linha{Coluna::FonteRazao,         Coluna::ComplementoRazao,      Coluna::ContaRazao,
                              Coluna::ReceitaRazao,       Coluna::ClasseRazao,           Coluna::ClasseStnRazao,
                              Coluna::FuncaoRazao,        Coluna::SubfuncaoRazao,        Coluna::FichaDespesaRazao,
                              Coluna::ClassePropriaRazao, Coluna::ReceitaSemPontosRazao, Coluna::CategoriaRazao};
        if (origem == Origem::LancamentoDoItem || origem == Origem::LancamentoDoItemSemData)
            linha << Coluna::AnexoStn << Coluna::ItemStn;
        // The entries read whatever their date are a period's opening balances beside its entries: of a
        // line's entries of every day, only its few opening ones are read, by their kind.
        if (origem == Origem::LancamentoRazaoSemData || origem == Origem::LancamentoDoItemSemData)
            linha << Coluna::EventoRazao;
        return linha;
    }
    // The months of a window choose no collections of their own: a reading of the window reads the
    // collections its lines admit in every month, once, and the month splits them in memory.
    if (origem == Origem::ArrecadacaoPorMovimento) {
        QVector<Coluna> colunas = colunasDasFichas(origem);
        colunas.removeAll(Coluna::MesArrecadacao);
        colunas.removeAll(Coluna::AnoArrecadacao);
        return colunas;
    }
    // So with the months of the monthly ledger.
    if (origem == Origem::RazaoMensal || origem == Origem::RazaoMensalContado)
        return {Coluna::ContaRazaoMensal, Coluna::TipoContaRazaoMensal};
    if (!porEmpenho(origem))
        return colunasDasFichas(origem);
    return colunasDasFichas(Origem::Empenho);
}

QVector<Parcela> previsaoAtualizada(const Condicao& receita, const Condicao& deducao)
{
    return {{Origem::PrevisaoReceita, receita},
            {Origem::AlteracaoReceita, receita},
            {Origem::PrevisaoDeducao, deducao},
            {Origem::AlteracaoDeducao, deducao}};
}

QVector<Parcela> arrecadacao(const Condicao& receita, const Condicao& deducao, const QDate& desde)
{
    return {{Origem::Arrecadacao, receita, 1, desde}, {Origem::ArrecadacaoDeducao, deducao, 1, desde}};
}

void Parcela::exigeColunasDaOrigem() const
{
    if (!condicao.testesDasFichas().isEmpty() && origem != Origem::EmpenhoPorEmpenho &&
        origem != Origem::LiquidacaoPorEmpenho && origem != Origem::PagamentoPorEmpenho &&
        origem != Origem::EmpenhoContado)
        throw std::invalid_argument("only the commitments one by one test their sheet's other commitments");
    if (dia.isValid() && !definicaoDaOrigem(origem).naData)
        throw std::invalid_argument("only the unpaid commitments are read at a day of their own");
    const QVector<Coluna> daOrigem = colunasDaOrigem(origem);
    for (Coluna c : condicao.colunas() + chave)
        if (!daOrigem.contains(c))
            throw std::invalid_argument("a rule tests a column its origin does not have");
}

bool colunaSoDaConsulta(Coluna coluna)
{
    return int(coluna) >= int(Coluna::FonteTribunalDespesa) && int(coluna) <= int(Coluna::RoFonteRazao);
}

namespace {

// What the sheets alone must pass of `condicao`, apart, so that it bounds the reading before the
// movements: the tests of `condicao.sobre()` that are not already tests of the condition's own AND (a
// test written twice bounds no more, and makes the statement longer to prepare). Every row where there
// is none.
Condicao soDasFichas(const Condicao& condicao, Origem origem)
{
    const Condicao dasFichas = condicao.sobre(colunasDasFichas(origem));
    if (dasFichas.sempre() || dasFichas.chave() == condicao.chave())
        return Condicao();
    QStringList feitos;
    for (const Condicao& p : condicao.partesDoE())
        feitos << p.chave();
    QVector<Condicao> faltam;
    for (const Condicao& p : dasFichas.partesDoE())
        if (!feitos.contains(p.chave()))
            faltam << p;
    return Condicao::e(faltam);
}

} // namespace

BoundSql Regra::consultaDaParcela(const Parcela& parcela, const QDate& ate)
{
    parcela.exigeColunasDaOrigem();
    const DefinicaoOrigem o = definicaoDaOrigem(parcela.origem);
    BoundSql c;
    QStringList onde;
    if (!parcela.condicao.sempre())
        onde << parcela.condicao.sql(expressaoDaColuna, c.values);
    if (const Condicao dasFichas = soDasFichas(parcela.condicao, parcela.origem); !dasFichas.sempre())
        onde << dasFichas.sql(expressaoDaColuna, c.values);
    const QDate fim = o.naData ? parcela.diaDaChamada(ate) : ate;
    if (const QString janela = janelaDaOrigem(parcela.origem, parcela.desde, fim, c.values); !janela.isEmpty())
        onde << janela;
    // The procedure's day is bound first, at the marks of the statement's FROM.
    for (int i = 0; i < o.marcasDoDia(); ++i)
        c.values.prepend(fim);
    // The sheets lead the reading and their movements are joined to them (an outer join keeps that
    // order whatever the bound values), so that the sheets' conditions bound what is read.
    c.sql = QStringLiteral("SELECT SUM(") + o.valor + QStringLiteral(") FROM ") +
            tabelasDaLeitura(parcela.origem, parcela.condicao.colunas());
    if (!onde.isEmpty())
        c.sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    return c;
}

namespace {

// The same texts in the same order, a null one apart from an empty one: a null value is bound as NULL.
bool mesmosTextos(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}

bool mesmosTextos(const QStringList& a, const QStringList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QString& x, const QString& y) { return mesmosTextos(x, y); });
}

} // namespace

bool Condicao::operator==(const Condicao& outra) const
{
    if (m_no == outra.m_no)
        return true;
    const No& a = *m_no;
    const No& b = *outra.m_no;
    if (a.tipo != b.tipo || a.coluna != b.coluna || a.limite != b.limite || a.ate != b.ate ||
        a.partes.size() != b.partes.size() || hash() != outra.hash())
        return false;
    return mesmosTextos(a.valores, b.valores) && mesmosTextos(a.excecoes, b.excecoes) && a.partes == b.partes;
}

size_t Condicao::hash() const
{
    return m_no->hash.valor([this] {
        const No& no = *m_no;
        size_t h = qHashMulti(0, int(no.tipo), int(no.coluna), no.limite, no.ate);
        h = qHashRange(no.valores.begin(), no.valores.end(), h);
        h = qHashRange(no.excecoes.begin(), no.excecoes.end(), h ^ no.excecoes.size());
        for (const Condicao& p : no.partes)
            h = qHashMulti(h, p.hash());
        return h;
    });
}

size_t qHash(const Condicao& condicao, size_t seed)
{
    return condicao.hash() ^ seed;
}

bool operator==(const Parcela& a, const Parcela& b)
{
    return a.origem == b.origem && a.sinal == b.sinal && a.desde == b.desde && a.dia == b.dia && a.chave == b.chave &&
           a.condicao == b.condicao;
}

bool operator==(const EscolhaPorGrupo& a, const EscolhaPorGrupo& b)
{
    return a.por == b.por && a.preferidas == b.preferidas && a.outras == b.outras && a.comLinhas == b.comLinhas;
}

bool operator==(const ValorRegra& a, const ValorRegra& b)
{
    return mesmosTextos(a.nome, b.nome) && a.parcelas == b.parcelas && a.descontoSePositivo == b.descontoSePositivo &&
           a.escolhas == b.escolhas;
}

bool operator==(const Regra& a, const Regra& b)
{
    return a.ate == b.ate && a.valores == b.valores;
}

size_t qHash(const Parcela& parcela, size_t seed)
{
    size_t h =
        qHashMulti(seed, int(parcela.origem), parcela.sinal, parcela.desde, parcela.dia, parcela.condicao.hash());
    for (Coluna c : parcela.chave)
        h = qHashMulti(h, int(c));
    return h;
}

size_t qHash(const Regra& regra, size_t seed)
{
    size_t h = qHashMulti(seed, regra.ate, regra.valores.size());
    for (const ValorRegra& v : regra.valores) {
        h = qHashMulti(h, v.nome, v.parcelas.size(), v.descontoSePositivo.size(), v.escolhas.size());
        for (const Parcela& p : v.parcelas)
            h = qHash(p, h);
        for (const Parcela& p : v.descontoSePositivo)
            h = qHash(p, h);
        for (const EscolhaPorGrupo& e : v.escolhas) {
            for (Coluna c : e.por)
                h = qHashMulti(h, int(c));
            for (const Parcela& p : e.preferidas + e.outras + e.comLinhas)
                h = qHash(p, h);
        }
    }
    return h;
}

namespace {

// The columns of a movement's date (its month, its year): a term that tests them sums a part of its
// origin's movements as a window does, and shares its reading with the terms that differ from it in
// them and in their first day alone.
const QVector<Coluna>& colunasDaData()
{
    static const QVector<Coluna> colunas{Coluna::MesArrecadacao, Coluna::MesAlteracao,    Coluna::MesRazao,
                                         Coluna::MesLiquidacao,  Coluna::AnoLiquidacao,   Coluna::MesRazaoMensal,
                                         Coluna::MesEmpenho,     Coluna::MesGravadoRazao, Coluna::AnoArrecadacao};
    return colunas;
}

// Whether the terms of origins `a` and `b` read the same rows: the same tables, joins, tie to the
// sheets, date and window, and the same columns of the sheets, so that one reading sums the amount of
// each (a commitment's value and its count, the unpaid commitments' parts).
bool lemAsMesmasLinhas(Origem a, Origem b)
{
    if (a == b)
        return true;
    const DefinicaoOrigem da = definicaoDaOrigem(a);
    const DefinicaoOrigem db = definicaoDaOrigem(b);
    return da.fichas == db.fichas && da.movimentos == db.movimentos && da.ligacao == db.ligacao && da.data == db.data &&
           da.abertura == db.abertura && da.janela == db.janela && da.naData == db.naData &&
           colunasDasFichas(a) == colunasDasFichas(b);
}

// One reading of a rule's statement: the terms of origins that read the same rows (lemAsMesmasLinhas),
// with one condition (but for the tests of their movements' date) and day, each distinct part of them
// (an amount, a test of the date and a first day) a sum of its own.
struct LeituraDaConsulta
{
    struct Parte
    {
        QString valor;
        Condicao daData;
        QDate desde;
        QString chave;
    };
    Origem origem = Origem::PrevisaoReceita;
    Condicao comum;
    QDate fim;
    QString chave;
    QVector<Parte> partes;

    // The index of the part of a term of `deOrigem`, added where it is new.
    int parte(Origem deOrigem, const Condicao& daData, const QDate& desde)
    {
        const QString valor = definicaoDaOrigem(deOrigem).valor;
        const QString k = valor + QChar(0x1f) + daData.chave() + QChar(0x1f) + desde.toString(Qt::ISODate);
        for (int i = 0; i < partes.size(); ++i)
            if (partes.at(i).chave == k)
                return i;
        partes.append({valor, daData, desde, k});
        return int(partes.size()) - 1;
    }

    // SELECT SUM(CASE WHEN <part 1> THEN <amount 1> END) AS V1, ... FROM <tables> WHERE <common
    // condition>: the movements of every part read once. The window of the WHERE is the widest of the
    // parts' (they all end on `fim`), and a part tests in its CASE only what the WHERE does not already
    // bound to it. Where the parts test the date alike, the WHERE tests it; where they differ, each
    // part's CASE does, and a row that no part's test admits adds to no sum: the WHERE need not repeat
    // their disjunction.
    BoundSql sql() const
    {
        const DefinicaoOrigem o = definicaoDaOrigem(origem);
        // The widest window: none where a part has no first day, else the earliest first day.
        QDate maisCedo = partes.first().desde;
        QVector<Condicao> datas;
        bool umaSoData = true;
        for (const Parte& p : partes) {
            if (!p.desde.isValid() || !maisCedo.isValid())
                maisCedo = QDate();
            else if (p.desde < maisCedo)
                maisCedo = p.desde;
            datas << p.daData;
            umaSoData = umaSoData && p.daData.chave() == partes.first().daData.chave();
        }

        BoundSql c;
        QStringList somas;
        for (int i = 0; i < partes.size(); ++i) {
            const Parte& p = partes.at(i);
            QStringList testes;
            if (!umaSoData && !p.daData.sempre())
                testes << QLatin1Char('(') + p.daData.sql(expressaoDaColuna, c.values) + QLatin1Char(')');
            if (p.desde != maisCedo)
                if (const QString janela = janelaDaOrigem(origem, p.desde, fim, c.values); !janela.isEmpty())
                    testes << janela;
            const QString coluna = QStringLiteral(" AS V%1").arg(i + 1);
            somas << (testes.isEmpty() ? QStringLiteral("SUM(") + p.valor + QLatin1Char(')')
                                       : QStringLiteral("SUM(CASE WHEN ") + testes.join(QStringLiteral(" AND ")) +
                                             QStringLiteral(" THEN ") + p.valor + QStringLiteral(" END)")) +
                         coluna;
        }
        // The procedure's day is bound at the marks of the reading's FROM, after those of its sums.
        for (int i = 0; i < o.marcasDoDia(); ++i)
            c.values << fim;
        const Condicao todas = umaSoData ? Condicao::e({comum, partes.first().daData}) : comum;
        QStringList onde;
        if (!todas.sempre())
            onde << todas.sql(expressaoDaColuna, c.values);
        if (const Condicao dasFichas = soDasFichas(todas, origem); !dasFichas.sempre())
            onde << dasFichas.sql(expressaoDaColuna, c.values);
        if (const QString janela = janelaDaOrigem(origem, maisCedo, fim, c.values); !janela.isEmpty())
            onde << janela;
        // The sheets lead the reading and their movements are joined to them (an outer join keeps that
        // order whatever the bound values), so that the sheets' conditions bound what is read. The
        // tables are those that every part's tests need.
        c.sql = QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                tabelasDaLeitura(origem, Condicao::e({comum, Condicao::ou(datas)}).colunas());
        if (!onde.isEmpty())
            c.sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
        return c;
    }
};

} // namespace

BoundSql Regra::consulta() const
{
    // Each term is a sum of one reading; the terms that differ only in the window (their first day,
    // the month or year of their movements) or in the amount of rows read alike share the reading of
    // their origin and condition.
    QVector<LeituraDaConsulta> leituras;
    // The sum of `parcelas`, each a sum of its reading; empty for no term.
    const auto somaDe = [&](const QVector<Parcela>& parcelas) {
        QString soma;
        for (const Parcela& p : parcelas) {
            p.exigeColunasDaOrigem();
            const QDate fim = definicaoDaOrigem(p.origem).naData ? p.diaDaChamada(ate) : ate;
            const auto [daData, comum] = p.condicao.separa(colunasDaData());
            const QString chave = fim.toString(Qt::ISODate) + QChar(0x1f) + comum.chave();
            auto leitura = std::find_if(leituras.begin(), leituras.end(), [&](const LeituraDaConsulta& l) {
                return l.chave == chave && lemAsMesmasLinhas(l.origem, p.origem);
            });
            if (leitura == leituras.end()) {
                leituras.append({p.origem, comum, fim, chave, {}});
                leitura = std::prev(leituras.end());
            }
            const int parte = leitura->parte(p.origem, daData, p.desde);
            if (!soma.isEmpty() || p.sinal < 0)
                soma += p.sinal < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
            soma +=
                QStringLiteral("COALESCE(G%1.V%2, 0)").arg(std::distance(leituras.begin(), leitura) + 1).arg(parte + 1);
        }
        return soma;
    };
    QStringList colunas;
    QVector<BoundSql> escolhas;
    for (const ValorRegra& v : valores) {
        QString soma = somaDe(v.parcelas);
        if (soma.isEmpty())
            soma = QStringLiteral("0");
        // The deduction is taken off only where its sum is above zero.
        // Each choice is a one-row reading of its own, after the terms' (the order of its marks).
        for (const EscolhaPorGrupo& e : v.escolhas) {
            escolhas << e.consulta(ate);
            soma += QStringLiteral(" + COALESCE(E%1.V, 0)").arg(escolhas.size());
        }
        if (const QString d = somaDe(v.descontoSePositivo); !d.isEmpty())
            soma += QStringLiteral(" - CASE WHEN (") + d + QStringLiteral(") > 0 THEN (") + d +
                    QStringLiteral(") ELSE 0 END");
        colunas << QStringLiteral("CAST(") + soma + QStringLiteral(" AS NUMERIC(18,2)) AS ") + v.nome;
    }
    BoundSql c;
    QStringList de;
    for (int i = 0; i < leituras.size(); ++i) {
        const BoundSql l = leituras.at(i).sql();
        de << QLatin1Char('(') + l.sql + QStringLiteral(") G") + QString::number(i + 1);
        c.values += l.values;
    }
    for (int i = 0; i < escolhas.size(); ++i) {
        de << QLatin1Char('(') + escolhas.at(i).sql + QStringLiteral(") E") + QString::number(i + 1);
        c.values += escolhas.at(i).values;
    }
    if (de.isEmpty())
        de << QStringLiteral("RDB$DATABASE");
    c.sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            de.join(QStringLiteral(" CROSS JOIN "));
    return c;
}

namespace {

// The reading of a term split by its key, marked with its number `numero`: its rows, each movement
// joined to its sheet, summed by the key's columns (CHAVE1 ...) as V, and with `conta` counted as N;
// its values appended to `valores`.
QString leituraPorChave(const Parcela& parcela, const QDate& ate, int numero, QVariantList& valores, bool conta = false)
{
    parcela.exigeColunasDaOrigem();
    const DefinicaoOrigem o = definicaoDaOrigem(parcela.origem);
    QVariantList v;
    QStringList onde;
    if (!parcela.condicao.sempre())
        onde << parcela.condicao.sql(expressaoDaColuna, v);
    const QDate fim = o.naData ? parcela.diaDaChamada(ate) : ate;
    if (const QString janela = janelaDaOrigem(parcela.origem, parcela.desde, fim, v); !janela.isEmpty())
        onde << janela;
    for (int i = 0; i < o.marcasDoDia(); ++i)
        v.prepend(fim);
    // An inner join: a sheet without movements has no key of the term's.
    QString de = fichasDaLeitura(o.fichas, parcela.condicao.colunas() + parcela.chave);
    if (!o.movimentos.isEmpty())
        de += QStringLiteral(" INNER JOIN ") +
              (o.movimentos.contains(QStringLiteral(" JOIN ")) ? QLatin1Char('(') + o.movimentos + QLatin1Char(')')
                                                               : o.movimentos) +
              QStringLiteral(" ON ") + o.ligacao;
    QStringList colunas{QStringLiteral("%1 AS T").arg(numero)};
    QStringList porChave;
    for (int i = 0; i < parcela.chave.size(); ++i) {
        porChave << expressaoDaColuna(parcela.chave.at(i));
        colunas << porChave.last() + QStringLiteral(" AS CHAVE") + QString::number(i + 1);
    }
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(", SUM(") + o.valor +
                  QStringLiteral(") AS V") + (conta ? QStringLiteral(", COUNT(*) AS N") : QString()) +
                  QStringLiteral(" FROM ") + de;
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    valores += v;
    // Without a key, one row: the term's sum, null where it has no rows.
    return porChave.isEmpty() ? sql : sql + QStringLiteral(" GROUP BY ") + porChave.join(QStringLiteral(", "));
}

// The keys CHAVE1 .. CHAVEn, joined by ", ".
QString chaves(qsizetype n)
{
    QStringList chave;
    for (qsizetype i = 1; i <= n; ++i)
        chave << QStringLiteral("CHAVE") + QString::number(i);
    return chave.join(QStringLiteral(", "));
}

} // namespace

BoundSql Regra::consultaPorChave() const
{
    // Each term is summed by its key in a reading of its own, marked with its number; the readings'
    // rows, one after another, are summed by key into each value, a term's rows with its sign.
    BoundSql c;
    QStringList leituras;
    QStringList colunas;
    qsizetype chaves = -1;
    int numero = 0;
    for (const ValorRegra& v : valores) {
        if (!v.descontoSePositivo.isEmpty() || !v.escolhas.isEmpty())
            throw std::invalid_argument("a rule split by key takes no deduction and no choice");
        QString casos;
        for (const Parcela& p : v.parcelas) {
            if (chaves < 0)
                chaves = p.chave.size();
            if (p.chave.isEmpty() || p.chave.size() != chaves)
                throw std::invalid_argument("every term of a rule split by key names as many key columns");
            ++numero;
            casos += QStringLiteral(" WHEN %1 THEN %2V").arg(numero).arg(p.sinal < 0 ? QStringLiteral("-") : QString());
            leituras << leituraPorChave(p, ate, numero, c.values);
        }
        colunas << (casos.isEmpty() ? QStringLiteral("CAST(0 AS NUMERIC(18,2))")
                                    : QStringLiteral("CAST(COALESCE(SUM(CASE T") + casos +
                                          QStringLiteral(" END), 0) AS NUMERIC(18,2))")) +
                       QStringLiteral(" AS ") + v.nome;
    }
    if (leituras.isEmpty())
        throw std::invalid_argument("a rule split by key needs a term");
    const QString porChave = ::regras::chaves(chaves);
    c.sql = QStringLiteral("SELECT ") + porChave + QStringLiteral(", ") + colunas.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM (") + leituras.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") GROUP BY ") +
            porChave + QStringLiteral(" ORDER BY ") + porChave;
    return c;
}

BoundSql EscolhaPorGrupo::consulta(const QDate& ate) const
{
    // The terms' rows summed by group in readings of their own, marked with their numbers, one after
    // another; each group's sums (and rows of comLinhas), then the choice of each group, added up.
    BoundSql c;
    QStringList leituras;
    QString casos[3];
    const bool pelasLinhas = !comLinhas.isEmpty();
    int numero = 0;
    for (int lado = 0; lado < 3; ++lado)
        for (Parcela p : lado == 0 ? preferidas : lado == 1 ? outras : comLinhas) {
            p.chave = por;
            ++numero;
            casos[lado] += QStringLiteral(" WHEN %1 THEN %2")
                               .arg(numero)
                               .arg(lado == 2     ? QStringLiteral("N")
                                    : p.sinal < 0 ? QStringLiteral("-V")
                                                  : QStringLiteral("V"));
            leituras << leituraPorChave(p, ate, numero, c.values, pelasLinhas);
        }
    const auto somaDoLado = [&casos](int lado, const char* nome) {
        return (casos[lado].isEmpty() ? QStringLiteral("CAST(NULL AS NUMERIC(18,2))")
                                      : QStringLiteral("SUM(CASE T") + casos[lado] + QStringLiteral(" END)")) +
               QStringLiteral(" AS ") + QLatin1String(nome);
    };
    QString grupos = QStringLiteral("SELECT ");
    if (!por.isEmpty())
        grupos += chaves(por.size()) + QStringLiteral(", ");
    grupos += somaDoLado(0, "P") + QStringLiteral(", ") + somaDoLado(1, "O");
    if (pelasLinhas)
        grupos += QStringLiteral(", ") + somaDoLado(2, "N");
    if (leituras.isEmpty())
        grupos += QStringLiteral(" FROM RDB$DATABASE");
    else
        grupos +=
            QStringLiteral(" FROM (") + leituras.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") LEITURAS");
    if (!por.isEmpty())
        grupos += QStringLiteral(" GROUP BY ") + chaves(por.size());
    c.sql = (pelasLinhas ? QStringLiteral("SELECT SUM(CASE WHEN N > 0 THEN COALESCE(P, 0) ELSE COALESCE(O, 0) END)")
                         : QStringLiteral("SELECT SUM(CASE WHEN P <> 0 THEN P ELSE COALESCE(O, 0) END)")) +
            QStringLiteral(" AS V FROM (") + grupos + QStringLiteral(") GRUPOS");
    return c;
}

Condicao entidadeDoLancamentoExiste()
{
    return Condicao::nao(Condicao::nulo(Coluna::EntidadeRazao));
}

Condicao contaDoLancamentoNoPlano()
{
    return Condicao::nao(Condicao::nulo(Coluna::ContaNoPlanoRazao));
}

Regra execucaoDaDespesa(const QDate& ate, const Condicao& fichas, const Condicao& movimentos, bool semFolha,
                        bool naoProcessada)
{
    const Condicao empenhado =
        semFolha ? Condicao::e({movimentos, Condicao::em(Coluna::EmpenhoForaDosMinimos, {QStringLiteral("N")})})
                 : movimentos;
    Regra r;
    r.ate = ate;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {{Origem::Dotacao, fichas}}},
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, fichas}, {Origem::AlteracaoDotacao, fichas}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, empenhado}}},
        {QStringLiteral("DLIQ_ACUMULADA"), {{Origem::Liquidacao, movimentos}}},
        {QStringLiteral("DPAG_ACUMULADA"), {{Origem::Pagamento, movimentos}}},
    };
    if (naoProcessada)
        r.valores.append(
            {QStringLiteral("NPROCESSADA"), {{Origem::Empenho, empenhado}, {Origem::Liquidacao, movimentos, -1}}});
    return r;
}

} // namespace regras
