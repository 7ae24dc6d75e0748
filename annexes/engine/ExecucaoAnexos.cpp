#include "annexes/engine/ExecucaoAnexos.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/DespesasPorChave.h"
#include "annexes/engine/ReceitasAgrupadas.h"
#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <limits>

using namespace regras;

namespace {

// Appends to `chave` the column `i` of the current row as stored: null or not, and its value, so
// that rows with equal keys are equal in that column (rows equal in value may still differ in key,
// which only splits a group).
void acrescentaAChave(const FbStatement& st, int i, const FbColumn& coluna, QByteArray& chave)
{
    qint64 inteiro = 0;
    QByteArrayView bytes;
    switch (coluna.type) {
    case FbColumn::SmallInt:
    case FbColumn::Integer:
    case FbColumn::BigInt:
    case FbColumn::Numeric:
    case FbColumn::Date:
        // Each value tagged, and of a fixed length or led by its length, so that the columns' parts
        // of a key never run into each other; the bytes go in as stored, with no text made per row.
        if (coluna.type == FbColumn::Date ? st.julianDay(i, inteiro) : st.integer(i, inteiro)) {
            chave += 'i';
            chave.append(reinterpret_cast<const char*>(&inteiro), sizeof inteiro);
        } else {
            chave += '-';
        }
        return;
    case FbColumn::Char:
    case FbColumn::VarChar:
        if (st.bytes(i, bytes)) {
            const qint32 tamanho = qint32(bytes.size());
            chave += 't';
            chave.append(reinterpret_cast<const char*>(&tamanho), sizeof tamanho);
            chave.append(bytes.data(), bytes.size());
        } else {
            chave += '-';
        }
        return;
    default:
        break;
    }
    const QVariant v = st.value(i);
    if (AnnexModule::nulo(v)) {
        chave += '-';
        return;
    }
    const QByteArray texto = v.toString().toUtf8();
    chave += 'v' + QByteArray::number(texto.size()) + ':' + texto;
}

// Reads the rows of `st` into groups of rows equal in their first `n` columns, each group with the sums
// of the next `m` columns in cents: `grupos` gets each group's columns as values, `centavos` its sums.
// The rows are many and their groups few: a row's group is found by its columns as stored and its
// sums read as stored, and only a new group's columns become values.
void agrupaLinhas(FbStatement& st, int n, int m, QVector<QVector<QVariant>>& grupos, QVector<QVector<qint64>>& centavos)
{
    const QVector<FbColumn>& tipos = st.columns();
    QHash<QByteArray, int> indices;
    QByteArray chave;
    while (st.fetch()) {
        chave.clear();
        for (int i = 0; i < n; ++i)
            acrescentaAChave(st, i, tipos.at(i), chave);
        auto g = indices.constFind(chave);
        if (g == indices.constEnd()) {
            QVector<QVariant> linha(n);
            for (int i = 0; i < n; ++i)
                linha[i] = st.value(i);
            g = indices.insert(chave, int(grupos.size()));
            grupos << linha;
            centavos << QVector<qint64>(m, 0);
        }
        QVector<qint64>& somas = centavos[*g];
        for (int j = 0; j < m; ++j) {
            const FbColumn& c = tipos.at(n + j);
            qint64 lido = 0;
            if (c.type == FbColumn::Numeric && c.scale == 2)
                somas[j] += st.integer(n + j, lido) ? lido : 0;
            else
                somas[j] += Money::cents(st.value(n + j));
        }
    }
}

// The origins whose rows are commitments or their movements: read from the walk of the commitments.
bool daCaminhada(Origem origem)
{
    switch (origem) {
    case Origem::EmpenhoPorEmpenho:
    case Origem::LiquidacaoPorEmpenho:
    case Origem::PagamentoPorEmpenho:
    case Origem::LiquidacaoRestos:
    case Origem::PagamentoRestos:
    case Origem::LiquidacaoNoAno:
    case Origem::PagamentoNoAno:
    case Origem::LiquidacaoPorMovimento:
    case Origem::EmpenhoContado:
        return true;
    default:
        return false;
    }
}

// The origins of the commitments summed by sheet, which the walk answers as well once a run has
// walked the commitments: read by sheet, their movements would be read again.
bool tambemDaCaminhada(Origem origem)
{
    return origem == Origem::Empenho || origem == Origem::Liquidacao || origem == Origem::Pagamento;
}

DespesasPorChave::Tipo tipoDaCaminhada(Origem origem)
{
    switch (origem) {
    case Origem::Empenho:
    case Origem::EmpenhoPorEmpenho:
    case Origem::EmpenhoContado:
        return DespesasPorChave::Tipo::Empenhos;
    case Origem::Pagamento:
    case Origem::PagamentoPorEmpenho:
    case Origem::PagamentoRestos:
    case Origem::PagamentoNoAno:
        return DespesasPorChave::Tipo::Pagamentos;
    default:
        return DespesasPorChave::Tipo::Liquidacoes;
    }
}

// The origins whose rows are the unpaid commitments at a day (CALCULA_APAGAR), and which of the
// procedure's amounts each sums.
bool daProcedimento(Origem origem)
{
    return origem == Origem::APagar || origem == Origem::APagarProcessado || origem == Origem::APagarNaoProcessado;
}

int valorAPagar(Origem origem)
{
    return origem == Origem::APagar ? 0 : origem == Origem::APagarProcessado ? 1 : 2;
}

bool deRestos(Origem origem)
{
    return origem == Origem::LiquidacaoRestos || origem == Origem::PagamentoRestos;
}

// The columns of the movement itself (its month and year), not of its commitment's class.
bool doMovimento(Coluna c)
{
    return c == Coluna::MesLiquidacao || c == Coluna::AnoLiquidacao;
}

// Whether a term tests the commitment's month or open balance, which the walk keeps only for such terms.
bool testaMesESaldo(const Parcela& p)
{
    const QVector<Coluna> colunas = p.condicao.colunas();
    return colunas.contains(Coluna::MesEmpenho) || colunas.contains(Coluna::SaldoAbertoEmpenho);
}

// The columns read from the sheet's entity: a statement that tests them joins the entity, and so
// leaves out a sheet whose entity is not a row of TABEMPRESA.
bool daEntidade(Coluna c)
{
    return c == Coluna::TipoEntidadeDespesa || c == Coluna::NaturezaEntidadeDespesa;
}

// Whether the walk's months answer the window of `parcela` ending on `ate`: every movement, a
// window of whole months, or the commitments' years alone (the carried commitments).
bool porMeses(const Parcela& parcela, const QDate& ate)
{
    // A test of the sheet's commitments counts those of the months up to its last day.
    for (const Condicao& t : parcela.condicao.testesDasFichas())
        if (t.ateDoEmpenho().day() != t.ateDoEmpenho().daysInMonth())
            return false;
    if (!ate.isValid() || deRestos(parcela.origem))
        return true;
    return ate.day() == ate.daysInMonth() && (!parcela.desde.isValid() || parcela.desde.day() == 1);
}

// The last day of the movements a term of the walk ending on `ate` can sum: null for every movement,
// where no window bounds their dates (the carried commitments, whose window bounds the commitment's).
QDate ultimoDia(const Parcela& parcela, const QDate& ate)
{
    return deRestos(parcela.origem) ? QDate() : ate;
}

// What a term of the walk asks of the sheets alone: which sheets' commitments it needs.
Condicao admissao(const Parcela& parcela)
{
    return parcela.condicao.sobre(colunasDaOrigem(Origem::Dotacao));
}

// Bits 1 to 12 of a mask of months (Termo::meses).
constexpr unsigned kMesesDoAno = 0x1FFEu;

int mesDe(const QDate& d)
{
    return d.year() * 100 + d.month();
}

// The columns of a ledger entry (LancamentoRazao, LancamentoDoItem) that its entity gives, and those
// its account in the court's chart gives: read from those tables in memory, not joined to every entry.
bool daEntidadeDoLancamento(Coluna c)
{
    return c == Coluna::EntidadeRazao || c == Coluna::TipoEntidadeRazao || c == Coluna::PlanoEntidadeRazao;
}

bool doPlanoDoLancamento(Coluna c)
{
    return c == Coluna::ContaNoPlanoRazao || c == Coluna::SuperavitRazao;
}

// The columns of a ledger entry that its expense sheet (FICHA_DES) gives, in the order the sheets are
// read below.
int daDespesaDoLancamento(Coluna c)
{
    switch (c) {
    case Coluna::ClasseStnDaFichaRazao:
        return 0;
    case Coluna::ClasseDaFichaRazao:
        return 1;
    case Coluna::FuncaoDaFichaRazao:
        return 2;
    case Coluna::SubfuncaoDaFichaRazao:
        return 3;
    default:
        return -1;
    }
}

// The rows of `sql` (a key first, then the columns) by their key, a whole number.
QHash<qint64, QVector<QVariant>> porChave(FbTransaction& tr, const QString& sql)
{
    QHash<qint64, QVector<QVariant>> linhas;
    FbStatement st(tr, sql);
    st.execute();
    const int n = int(st.columns().size());
    while (st.fetch()) {
        qint64 chave = 0;
        if (!st.integer(0, chave))
            continue;
        QVector<QVariant> linha;
        for (int i = 1; i < n; ++i)
            linha << (st.isNull(i) ? QVariant() : st.value(i));
        linhas.insert(chave, linha);
    }
    return linhas;
}

// `subconsulta` (a sub-select of the statement's select list, as the engine writes it) with each of its
// outer references (a column of an alias none of its own FROMs declares) replaced by what `externa`
// gives for it. Quoted texts are left as they are.
QString comReferenciasExternas(const QString& subconsulta, const std::function<QString(const QString&)>& externa)
{
    static const QRegularExpression declarado(QStringLiteral("(?:FROM|JOIN) +[A-Z_][A-Z0-9_$]* +([A-Z][A-Z0-9_]*)\\b"));
    static const QRegularExpression coluna(QStringLiteral("\\b([A-Z][A-Z0-9_]*)\\.[A-Z_][A-Z0-9_$]*"));
    const QStringList partes = subconsulta.split(QLatin1Char('\''));
    QSet<QString> proprios;
    for (int p = 0; p < partes.size(); p += 2)
        for (auto m = declarado.globalMatch(partes.at(p)); m.hasNext();)
            proprios.insert(m.next().captured(1));
    QString texto;
    for (int p = 0; p < partes.size(); ++p) {
        if (p > 0)
            texto += QLatin1Char('\'');
        if (p % 2 == 1) {
            texto += partes.at(p);
            continue;
        }
        const QString& parte = partes.at(p);
        qsizetype desde = 0;
        for (auto m = coluna.globalMatch(parte); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            if (proprios.contains(c.captured(1)))
                continue;
            texto += parte.mid(desde, c.capturedStart() - desde) + externa(c.captured());
            desde = c.capturedEnd();
        }
        texto += parte.mid(desde);
    }
    return texto;
}

// Whether the rows of the sheets' FROM `fichas` are the sheets' commitments (or their liquidations),
// many to a sheet, rather than the sheets.
bool dosEmpenhos(const QString& fichas)
{
    return fichas == definicaoDaOrigem(Origem::EmpenhoPorEmpenho).fichas ||
           fichas == definicaoDaOrigem(Origem::LiquidacaoPorMovimento).fichas;
}

// The OR of a reading's admissions as its statement writes it. Where every admission is a test of the
// ledger entry's account AND other tests, the admissions of one account are written as that account
// AND the OR of their other tests, each test once: the same entries, in a text that the database
// prepares far sooner than one repeating the account, and the same tests of the source, for each of
// the many lines of one account. Otherwise the OR of the admissions as they are.
Condicao escritaDasAdmitidas(const QVector<Condicao>& admitidas)
{
    QVector<Condicao> contas;
    QVector<QVector<Condicao>> demais; // of each account, its admissions' other tests (none: every entry)
    QHash<QString, int> daConta;
    for (const Condicao& c : admitidas) {
        const auto [conta, resto] = c.separa({Coluna::ContaRazao});
        if (conta.sempre())
            return Condicao::ou(admitidas);
        auto i = daConta.constFind(conta.chave());
        if (i == daConta.constEnd()) {
            i = daConta.insert(conta.chave(), int(contas.size()));
            contas << conta;
            demais.append(QVector<Condicao>());
        }
        QVector<Condicao>& testes = demais[*i];
        if (resto.sempre() || (!testes.isEmpty() && testes.first().sempre())) {
            testes = {Condicao()};
            continue;
        }
        for (const Condicao& t : resto.partesDoOu())
            if (std::none_of(testes.cbegin(), testes.cend(), [&](const Condicao& u) { return u.chave() == t.chave(); }))
                testes << t;
    }
    QVector<Condicao> escritas;
    for (int i = 0; i < contas.size(); ++i)
        escritas << Condicao::e({contas.at(i), Condicao::ou(demais.at(i))});
    return Condicao::ou(escritas);
}

bool doRazao(const QString& fichas)
{
    return fichas == definicaoDaOrigem(Origem::LancamentoRazao).fichas ||
           fichas == definicaoDaOrigem(Origem::LancamentoDoItem).fichas;
}

// The end of the reading a term of `origem`, of a rule ending on `ate`, is read in. The ledger's entries are the rows
// themselves, bounded by one window: a term that reads them whatever their date is read apart from the
// terms of the same rule that read them up to its end. Other sheets keep their undated amounts (a
// forecast, an appropriation) beside the sums of their dated movements.
QDate janelaDaLeitura(Origem origem, const QDate& ate)
{
    const DefinicaoOrigem o = definicaoDaOrigem(origem);
    return !o.data.isEmpty() || !doRazao(o.fichas) ? ate : QDate();
}

// A text SUBSTRING gives: never null where the text is not.
QVariant trecho(const QVariant& texto, int inicio, int tamanho)
{
    if (!texto.isValid())
        return {};
    const QString t = texto.toString().mid(inicio, tamanho);
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

// The tests of the sheet's commitments (Condicao::fichaComEmpenho) of `condicao`, each by its place in
// a reading's tests (`chaves`, their chave()); -1 for one the reading lacks.
QVector<std::pair<Condicao, int>> lugaresDosTestes(const Condicao& condicao, const QStringList& chaves)
{
    QVector<std::pair<Condicao, int>> lugares;
    for (const Condicao& t : condicao.testesDasFichas())
        lugares.append({t, int(chaves.indexOf(t.chave()))});
    return lugares;
}

// Whether a reading whose tests are `chaves` holds every test of the sheet's commitments `condicao` makes.
bool temOsTestes(const Condicao& condicao, const QStringList& chaves)
{
    for (const auto& [teste, lugar] : lugaresDosTestes(condicao, chaves))
        if (lugar < 0)
            return false;
    return true;
}

// The answer to the tests of `lugares` on a group whose value of the test at place i is valor(i).
Condicao::FichaComEmpenho testesNoGrupo(const QVector<std::pair<Condicao, int>>& lugares,
                                        const std::function<bool(int)>& valor)
{
    return [&lugares, valor](const Condicao& teste) {
        for (const auto& [t, lugar] : lugares)
            if (t.mesmoTeste(teste))
                return valor(lugar);
        throw std::logic_error("a test of the sheet's commitments the reading does not hold");
    };
}

// The key columns of a row of the sheets' FROM `fichas`, where the sheets are the rows and a whole
// number or two tells each apart (the revenue sheet, the pair of a deduction sheet and the sheet it
// reduces, the expense sheet); nothing for other sheets (bank details, ledger entries, commitments).
// What a reading of these sheets admits is decided on the rows in memory and bound to the reading
// (ANEXO_FICHA_ADMITIDA), rather than written into it.
QStringList chavesDaFicha(const QString& fichas)
{
    if (fichas == QLatin1String("RECDIS R") || fichas == QLatin1String("DESDIS D"))
        return {fichas.right(1) + QStringLiteral(".FICHA")};
    if (fichas == definicaoDaOrigem(Origem::ArrecadacaoDeducao).fichas ||
        fichas == definicaoDaOrigem(Origem::PrevisaoDeducao).fichas)
        return {QStringLiteral("R.FICHA"), QStringLiteral("X.FICHA")};
    return {};
}

// The sums of a reading whose guard bits fit ANEXO_FICHA_ADMITIDA.GUARDAS (a BIGINT), bit i for sum i.
constexpr int kGuardasLigadas = 62;

// Where the sheets a reading admits, and the guard of each of its sums, are written for the reading
// (`leitura`), each sheet a fixed-width entry of the bound text: its key, the second key (0 where
// there is none) and the bits of the guards it passes. One text for every reading, prepared once a
// session and kept (it is selectable), however many sheets and whatever conditions.
constexpr int kLarguraChave = 11;
constexpr int kLarguraGuardas = 20;
constexpr int kLarguraEntrada = 2 * kLarguraChave + kLarguraGuardas;
constexpr int kEntradasPorTexto = 32000 / kLarguraEntrada;
const char* const kGravaAdmitidas =
    "EXECUTE BLOCK (LEITURA INTEGER = ?, LISTA VARCHAR(32000) CHARACTER SET ASCII = ?) RETURNS (N INTEGER) AS "
    "DECLARE I INTEGER = 1; "
    "BEGIN "
    "N = 0; "
    "WHILE (I + 41 <= CHAR_LENGTH(LISTA)) DO BEGIN "
    "INSERT INTO ANEXO_FICHA_ADMITIDA (LEITURA, FICHA, PAR, GUARDAS) VALUES (:LEITURA, "
    "CAST(SUBSTRING(:LISTA FROM :I FOR 11) AS INTEGER), CAST(SUBSTRING(:LISTA FROM :I + 11 FOR 11) AS INTEGER), "
    "CAST(SUBSTRING(:LISTA FROM :I + 22 FOR 20) AS BIGINT)); "
    "I = I + 42; "
    "N = N + 1; "
    "END "
    "SUSPEND; "
    "END";
static_assert(kLarguraEntrada == 42, "kGravaAdmitidas reads entries of 42 characters");

// A number for each reading whose admitted sheets are written, unique in the process: the rows of the
// readings of one transaction stay apart until it ends.
std::atomic<int> g_leiturasLigadas{0};

// The conditions of a reading's admissions and guards, each once (guards share the reading's
// admissions), by number, and the sheets' columns they test.
struct CondicoesDaLeitura
{
    QVector<Condicao> condicoes;
    QVector<int> daLeitura;           // the admissions' numbers
    QVector<QVector<int>> dasGuardas; // of each guard, its conditions' numbers
    QVector<Coluna> colunas;
};

CondicoesDaLeitura numeraCondicoes(const QVector<Condicao>& admitidas, const QVector<QVector<Condicao>>& guardas)
{
    CondicoesDaLeitura d;
    QVector<Condicao>& condicoes = d.condicoes;
    QHash<QString, int> lugar;
    const auto numero = [&](const Condicao& c) {
        auto l = lugar.constFind(c.chave());
        if (l == lugar.cend()) {
            l = lugar.insert(c.chave(), int(condicoes.size()));
            condicoes << c;
        }
        return *l;
    };
    for (const Condicao& c : admitidas)
        d.daLeitura << numero(c);
    for (const QVector<Condicao>& g : guardas) {
        QVector<int> numeros;
        for (const Condicao& c : g)
            numeros << numero(c);
        d.dasGuardas << numeros;
    }
    for (const Condicao& c : std::as_const(condicoes))
        for (Coluna coluna : c.colunas())
            if (!d.colunas.contains(coluna))
                d.colunas << coluna;
    return d;
}

// Reads the sheets of `fichas` and writes, of each one admitted, its entry: the texts to bind, each of
// kEntradasPorTexto entries at most.
QByteArrayList entradasAdmitidas(FbTransaction& tr, const QString& fichas, const QStringList& chaves, bool todas,
                                 const CondicoesDaLeitura& d)
{
    const QVector<Condicao>& condicoes = d.condicoes;
    const QVector<int>& daLeitura = d.daLeitura;
    const QVector<QVector<int>>& dasGuardas = d.dasGuardas;
    const QVector<Coluna>& colunas = d.colunas;
    QStringList expressoes = chaves;
    for (Coluna c : std::as_const(colunas))
        expressoes << expressaoDaColuna(c);
    FbStatement st(tr, QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                           fichasDaLeitura(fichas, colunas));
    st.execute();
    const int k = int(chaves.size());
    QSet<QPair<qint64, qint64>> vistas;
    QByteArrayList textos{QByteArray()};
    int entradas = 0;
    std::vector<signed char> passa(size_t(condicoes.size()));
    while (st.fetch()) {
        qint64 ficha = 0, par = 0;
        if (!st.integer(0, ficha) || (k > 1 && !st.integer(1, par)))
            continue; // a null key joins no sheet
        if (vistas.contains({ficha, par}))
            continue;
        vistas.insert({ficha, par});
        // -1 not yet evaluated, else whether the row passes the condition.
        std::fill(passa.begin(), passa.end(), -1);
        const auto passaA = [&](int c) {
            if (passa[size_t(c)] < 0) {
                const std::optional<bool> v =
                    condicoes.at(c).avalia([&](Coluna coluna) { return st.value(k + int(colunas.indexOf(coluna))); });
                passa[size_t(c)] = v && *v ? 1 : 0;
            }
            return passa[size_t(c)] == 1;
        };
        if (!todas && std::none_of(daLeitura.cbegin(), daLeitura.cend(), passaA))
            continue;
        qint64 bits = 0;
        for (int i = 0; i < dasGuardas.size(); ++i)
            if (std::any_of(dasGuardas.at(i).cbegin(), dasGuardas.at(i).cend(), passaA))
                bits |= qint64(1) << i;
        if (entradas == kEntradasPorTexto) {
            textos << QByteArray();
            entradas = 0;
        }
        textos.last() += QByteArray::number(ficha).rightJustified(kLarguraChave, ' ') +
                         QByteArray::number(par).rightJustified(kLarguraChave, ' ') +
                         QByteArray::number(bits).rightJustified(kLarguraGuardas, ' ');
        ++entradas;
    }
    st.close();
    return textos;
}

// Decides, on the rows of `fichas` in memory, which sheets a reading admits (every one where `todas`,
// else those that pass one of `admitidas`) and, of each, which of the guards of `guardas` it passes
// (bit i for guardas[i], none where guardas[i] is empty), as the database would (an unknown
// condition admits nothing), and writes them in ANEXO_FICHA_ADMITIDA for a new reading, whose number
// it returns.
int gravaAdmitidas(FbTransaction& tr, const QString& fichas, const QStringList& chaves, bool todas,
                   const QVector<Condicao>& admitidas, const QVector<QVector<Condicao>>& guardas)
{
    const QByteArrayList textos = entradasAdmitidas(tr, fichas, chaves, todas, numeraCondicoes(admitidas, guardas));
    const int leitura = ++g_leiturasLigadas;
    for (const QByteArray& texto : std::as_const(textos)) {
        if (texto.isEmpty())
            continue;
        FbStatement grava(tr, QString::fromLatin1(kGravaAdmitidas));
        grava.execute({leitura, QString::fromLatin1(texto)});
        while (grava.fetch()) {
        }
    }
    return leitura;
}

} // namespace

// The walk of a database's commitments (DespesasPorChave::porClasse) and its sheets.
struct ExecucaoAnexos::Empenhos
{
    // Whether the commitments were walked (the sheets are read first, to choose).
    bool caminhados = false;
    DespesasPorChave::PorClasse porClasse;
    // The sheets' columns of every sheet, in colunasDaOrigem(Dotacao)'s order, and whether its entity
    // is a row of TABEMPRESA.
    QVector<Coluna> colunasDaFicha;
    QVector<int> posicaoNaFicha; // by column, or -1
    QVector<QVector<QVariant>> fichas;
    QVector<bool> comEntidade;
    QHash<int, int> linhaDaFicha;   // FICHA -> fichas
    std::vector<int> fichaDaClasse; // index into fichas, or -1 for a sheet there is not
    // TABUNIDADE's court code (CODJUV, null where it has none) by the unit's key without its trailing
    // blanks, read once the commitments' columns of the unit are walked.
    QHash<QString, QVariant> tribunalDaUnidade;
    bool unidadesLidas = false;
    // By column, the number of the value each class has in it, made when a grouping first tests the
    // column: by class, or, of the columns the commitment's marks decide (porMarca), under each of its
    // commitments' marks (kMarcas * class + mark). Kept for the run's later groupings.
    std::map<Coluna, std::vector<int>> numeros;
    static bool porMarca(Coluna c) { return c == Coluna::EmpenhoRd || c == Coluna::EmpenhoForaDosMinimos; }
    std::vector<std::unique_ptr<PorEmpenho>> porEmpenho;

    // A commitment's marks: of the payroll (EmpenhoRd), left out of the minimums (EmpenhoForaDosMinimos).
    static constexpr int kRd = 1;
    static constexpr int kFora = 2;
    static constexpr int kMarcas = 4;
    static int marca(const DespesasPorChave::SomaDaClasse& s) { return (s.rd ? kRd : 0) | (s.fora ? kFora : 0); }

    // The column `c` of a class of commitments with the marks `marca`: what the class holds itself, or
    // else what it takes from its sheet.
    QVariant valor(Coluna c, int classe, int marca) const;
    // The columns that read the class's sheet, alone or beside the commitment's own value.
    QVariant valorComAFicha(Coluna c, int classe) const;
    QVariant daFicha(Coluna c, int classe) const;
    const std::vector<int>& numerosDe(Coluna c);
};

// The walk's classes grouped by the columns of a set of terms, each group with its movements' sums by
// kind and month.
struct ExecucaoAnexos::PorEmpenho
{
    QVector<Coluna> colunas; // of the classes (not of the movements), in the enumeration's order
    QVector<int> posicao;    // by column, its place in colunas, or -1
    // The tests of the sheet's commitments of its terms (their chave()), whose values split the groups.
    QStringList testes;
    bool comAno = false;      // split by the commitment's year (the carried commitments' window)
    bool comEntidade = false; // split by whether the sheet's entity is there
    // The movements summed into the groups: the kinds the walk had read, each up to its last day
    // (null: every movement).
    bool tipos[3] = {};
    QDate ate[3];
    struct Mes
    {
        int mes = -1; // year * 100 + month; -1 for no date
        qint64 centavos = 0;
        qint64 quantos = 0;
    };
    struct Grupo
    {
        QVector<QVariant> valores; // by colunas
        QVector<bool> testes;      // by testes
        int anoEmpenho = -1;
        bool semEntidade = false;
        QVector<Mes> meses[3]; // by DespesasPorChave::Tipo
    };
    QVector<Grupo> grupos;

    bool cobre(const Parcela& parcela, const QDate& ate) const
    {
        // A term whose window reaches past the movements summed is not answered from them.
        const int tipo = int(tipoDaCaminhada(parcela.origem));
        const QDate ultimo = ultimoDia(parcela, ate);
        if (!tipos[tipo] || (this->ate[tipo].isValid() && (!ultimo.isValid() || ultimo > this->ate[tipo])))
            return false;
        for (Coluna c : parcela.condicao.colunas()) {
            if (doMovimento(c))
                continue;
            if (posicao.at(int(c)) < 0 || (daEntidade(c) && !comEntidade))
                return false;
        }
        if (!temOsTestes(parcela.condicao, testes))
            return false;
        return comAno || !deRestos(parcela.origem);
    }
    qint64 soma(const Parcela& parcela, const QDate& ate) const;
};

// A database's collections read by the run, and their sheets.
struct ExecucaoAnexos::Coletas
{
    int ano = 0; // the database's exercise (CADCLI.MEXER); 0 where it tells none
    // By sheet, the columns of daReceita() as read.
    QHash<qint64, QVector<QVariant>> fichas;
    Agrupada agrupada;
    QVector<int> mesDoGrupo; // of each group of agrupada, its month
    // The deductions' pairs of sheets with a forecast (ArrecadacaoDeducao's rows), each with how many
    // times the origin's sheets give it; read on first use.
    bool paresLidos = false;
    QHash<quint64, int> pares;
    // The pairs of a sheet and a deducted sheet that have a forecast (the sheet's code and the deducted
    // sheet in RECORC_DEDUCOES, whether that sheet exists or not), each once: DeducaoPrevista's 'S'.
    QSet<quint64> previstas;
    // The groups of the months read for agrupada by the run's own readings (not from the kept
    // collections), every one of them as read, and those months.
    ReceitasAgrupadas::Agrupadas lidas;
    unsigned mesesLidos = 0;
};

namespace {

// Every column of a revenue sheet a rule can test, read with the sheets; the deducted sheet's
// (colunasDaDeduzida) are the first of them, in the same order.
const QVector<Coluna>& daReceita()
{
    static const QVector<Coluna> colunas = colunasDaReceita() + QVector<Coluna>{Coluna::CodigoSemPontosReceita};
    return colunas;
}

// A group of the collections in cents.
qint64 centavosDaColeta(const ReceitasAgrupadas::Agrupadas& agrupadas, const ReceitasAgrupadas::Grupo& g)
{
    return agrupadas.escala == 2 ? g.valor : Money::cents(QVariant::fromValue(Decimal(g.valor, agrupadas.escala)));
}

// A sheet and the sheet it deducts from, as one key.
quint64 parDeFichas(qint64 ficha, qint64 deduzida)
{
    return quint64(quint32(ficha)) << 32 | quint32(deduzida);
}

// Adds `linha` (a row of the columns of `grupos`) with its sums to the group of the rows equal to it in
// every column, found through `porValores`, or as a new group.
void acrescentaPorValores(const QVector<QVariant>& linha, const QVector<qint64>& somas,
                          QHash<QByteArray, int>& porValores, QVector<QVector<QVariant>>& grupos,
                          QVector<QVector<qint64>>& centavos)
{
    QByteArray chave;
    for (const QVariant& v : linha) {
        if (AnnexModule::nulo(v)) {
            chave += '-';
            continue;
        }
        const QByteArray texto = v.toString().toUtf8();
        chave += 'v' + QByteArray::number(texto.size()) + ':' + texto;
    }
    auto k = porValores.constFind(chave);
    if (k == porValores.cend()) {
        k = porValores.insert(chave, int(grupos.size()));
        grupos << linha;
        centavos << QVector<qint64>(somas.size(), 0);
    }
    QVector<qint64>& soma = centavos[*k];
    for (int i = 0; i < somas.size(); ++i)
        soma[i] += somas.at(i);
}

} // namespace

QVariant ExecucaoAnexos::Empenhos::daFicha(Coluna c, int classe) const
{
    const int f = fichaDaClasse[size_t(classe)];
    const int j = posicaoNaFicha.at(int(c));
    return f >= 0 && j >= 0 ? fichas.at(f).at(j) : QVariant();
}

namespace {

// The first value where there is one (a COALESCE of values read).
QVariant primeiroValido(const QVariant& a, const QVariant& b)
{
    return a.isValid() ? a : b;
}

} // namespace

QVariant ExecucaoAnexos::Empenhos::valorComAFicha(Coluna c, int classe) const
{
    const DespesasPorChave::ClasseDoEmpenho& k = *porClasse.classes[size_t(classe)];
    const auto t = [this](DespesasPorChave::Texto texto) -> const QVariant& { return porClasse.texto(texto); };
    switch (c) {
    case Coluna::FonteRestos: {
        const QVariant d = daFicha(Coluna::FonteDespesa, classe);
        return AnnexModule::nulo(d) ? t(k.fonteStn) : d;
    }
    case Coluna::GrupoFonteDoEmpenho:
        return primeiroValido(t(k.grupoFonte), daFicha(Coluna::GrupoFonteDespesa, classe));
    case Coluna::TribunalUnidadeEmpenho: {
        // The key of TABUNIDADE compared as "=" does, without trailing blanks.
        const QVariant unidade = primeiroValido(t(k.codloAnt), daFicha(Coluna::UnidadeDespesa, classe));
        if (AnnexModule::nulo(unidade))
            return {};
        return tribunalDaUnidade.value(semBrancosFinais(unidade.toString()).toString());
    }
    default:
        return daFicha(c, classe);
    }
}

QVariant ExecucaoAnexos::Empenhos::valor(Coluna c, int classe, int marca) const
{
    const DespesasPorChave::ClasseDoEmpenho& k = *porClasse.classes[size_t(classe)];
    const auto t = [this](DespesasPorChave::Texto texto) -> const QVariant& { return porClasse.texto(texto); };
    switch (c) {
    case Coluna::ClasseEmpenho:
        return t(k.catecStn);
    case Coluna::ClasseRestos:
        return primeiroValido(t(k.catecStn), t(k.catecAnt));
    case Coluna::FonteEmpenho:
        return t(k.fonteStn);
    case Coluna::ComplementoEmpenho:
        return primeiroValido(t(k.compfrStn), QVariant(QStringLiteral("")));
    case Coluna::EmpenhoRd:
        return marca & kRd ? QStringLiteral("S") : QStringLiteral("N");
    case Coluna::EmpenhoForaDosMinimos:
        return marca & kFora ? QStringLiteral("S") : QStringLiteral("N");
    case Coluna::ClasseAnteriorEmpenho:
        return t(k.catecAnt);
    case Coluna::PoderAnterior:
        return trecho(t(k.orgaoAnt), 0, 2);
    case Coluna::OrgaoAnterior:
        return t(k.orgaoAnt);
    case Coluna::ModalidadeAnterior:
        return trecho(t(k.catecAnt), 4, 2);
    case Coluna::AnoEmpenho:
        return k.anoEmpenho >= 0 ? QVariant(k.anoEmpenho) : QVariant();
    case Coluna::SinalEmpenho:
        return k.sinal == DespesasPorChave::kSemSinal ? QVariant() : QVariant(k.sinal);
    case Coluna::ClasseDoEmpenho:
        return primeiroValido(t(k.catecStn), t(k.catec));
    case Coluna::ClassePropriaEmpenho:
        return t(k.catec);
    case Coluna::ReferenciaEmpenho:
        return t(k.anoRef);
    case Coluna::TipoMscEmpenho:
        return t(k.tipoMsc);
    case Coluna::ProgramaAnteriorEmpenho:
        return t(k.cfproAnt);
    case Coluna::TipoEmpenho:
        return t(k.tpem);
    case Coluna::AnoRestoEmpenho:
        return t(k.anoResto);
    case Coluna::VinculoEmpenho:
        return t(k.vinculo);
    case Coluna::VinculoGrupoEmpenho:
        return t(k.vinculoGrupo);
    case Coluna::ClasseSubdesdobroEmpenho:
        return t(k.catec).isValid() && t(k.subdesdobro).isValid()
                   ? QVariant(t(k.catec).toString() + QLatin1Char('.') + t(k.subdesdobro).toString())
                   : QVariant();
    case Coluna::MesApuracao:
        return k.apuracao.isValid() ? QVariant(mesDe(k.apuracao)) : QVariant();
    case Coluna::ClasseCompletaEmpenho: {
        const QVariant classe = primeiroValido(t(k.catec), t(k.catecAnt));
        return classe.isValid() && t(k.subdesdobro).isValid()
                   ? QVariant(classe.toString() + QLatin1Char('.') + t(k.subdesdobro).toString())
                   : QVariant();
    }
    case Coluna::MesEmpenho:
        return k.mesEmpenho >= 0 ? QVariant(k.mesEmpenho) : QVariant();
    case Coluna::SaldoAbertoEmpenho:
        return t(k.saldoAberto);
    default:
        return valorComAFicha(c, classe);
    }
}

const std::vector<int>& ExecucaoAnexos::Empenhos::numerosDe(Coluna c)
{
    const size_t porClasseLida = porMarca(c) ? kMarcas : 1;
    auto lidos = numeros.find(c);
    if (lidos != numeros.end()) {
        // Made before the commitments read since: made again.
        if (lidos->second.size() == porClasseLida * porClasse.classes.size())
            return lidos->second;
        numeros.erase(lidos);
    }
    std::vector<int> n(porClasseLida * porClasse.classes.size(), 0);
    QHash<QString, int> vistos;
    const auto numero = [&vistos](const QVariant& v) {
        const QString chave = AnnexModule::nulo(v) ? QStringLiteral("-") : QStringLiteral("v") + v.toString();
        return *vistos.insert(chave, vistos.value(chave, int(vistos.size())));
    };
    for (size_t i = 0; i < porClasse.classes.size(); ++i)
        for (size_t m = 0; m < porClasseLida; ++m)
            n[porClasseLida * i + m] = numero(valor(c, int(i), int(m)));
    return numeros.emplace(c, std::move(n)).first->second;
}

qint64 ExecucaoAnexos::PorEmpenho::soma(const Parcela& parcela, const QDate& ate) const
{
    const int tipo = int(tipoDaCaminhada(parcela.origem));
    const bool contado = parcela.origem == Origem::EmpenhoContado;
    const bool restos = deRestos(parcela.origem);
    const QVector<Coluna> testadas = parcela.condicao.colunas();
    const bool testaEntidade = std::any_of(testadas.cbegin(), testadas.cend(), daEntidade);
    const bool testaMovimento = std::any_of(testadas.cbegin(), testadas.cend(), doMovimento);
    // The months of the window, where it bounds the movements' dates (a movement without a date is in
    // none of them).
    const bool janela = ate.isValid() && !restos;
    int primeiro = std::numeric_limits<int>::min();
    if (janela && (parcela.origem == Origem::LiquidacaoNoAno || parcela.origem == Origem::PagamentoNoAno))
        primeiro = ate.year() * 100 + 1;
    else if (janela && parcela.desde.isValid())
        primeiro = mesDe(parcela.desde);
    const int ultimo = janela ? mesDe(ate) : std::numeric_limits<int>::max();
    const QVector<std::pair<Condicao, int>> lugares = lugaresDosTestes(parcela.condicao, testes);

    qint64 total = 0;
    for (const Grupo& g : grupos) {
        if (testaEntidade && g.semEntidade)
            continue;
        // The carried commitments are those dated before the window's year.
        if (restos && ate.isValid() && (g.anoEmpenho < 0 || g.anoEmpenho >= ate.year()))
            continue;
        const Mes* mes = nullptr;
        const auto valor = [&](Coluna c) -> QVariant {
            if (doMovimento(c)) {
                if (mes->mes < 0)
                    return {};
                return c == Coluna::MesLiquidacao ? mes->mes % 100 : mes->mes / 100;
            }
            const int j = posicao.at(int(c));
            return j >= 0 ? g.valores.at(j) : QVariant();
        };
        const Condicao::FichaComEmpenho testesDaFicha = testesNoGrupo(lugares, [&g](int i) { return g.testes.at(i); });
        if (!testaMovimento) {
            const std::optional<bool> passa = parcela.condicao.avalia(valor, testesDaFicha);
            if (!passa || !*passa)
                continue;
        }
        for (const Mes& m : g.meses[tipo]) {
            if (janela && (m.mes < 0 || m.mes < primeiro || m.mes > ultimo))
                continue;
            if (testaMovimento) {
                mes = &m;
                const std::optional<bool> passa = parcela.condicao.avalia(valor, testesDaFicha);
                if (!passa || !*passa)
                    continue;
            }
            // A commitment counted is a unit of the sum, as SUM(1) is.
            total += contado ? 100 * m.quantos : m.centavos;
        }
    }
    return total;
}

ExecucaoAnexos::ExecucaoAnexos(qint64 linhasLidasInteiras) : m_linhasLidasInteiras(linhasLidasInteiras) {}

ExecucaoAnexos::~ExecucaoAnexos() = default;

ExecucaoAnexos::Empenhos& ExecucaoAnexos::fichas(FbDatabase& db, FbTransaction& tr)
{
    std::unique_ptr<Empenhos>& e = m_empenhos[&db];
    if (e)
        return *e;
    e = std::make_unique<Empenhos>();
    // The sheets, each with every column of its own a rule can test (read as the statements read
    // them), and whether its entity is there, which the statements' join asks.
    e->colunasDaFicha = colunasDaOrigem(Origem::Dotacao);
    e->posicaoNaFicha.fill(-1, kNumeroDeColunas);
    QStringList expressoes{QStringLiteral("D.FICHA"), QStringLiteral("T.EMPRESA")};
    for (int i = 0; i < e->colunasDaFicha.size(); ++i) {
        e->posicaoNaFicha[int(e->colunasDaFicha.at(i))] = i;
        expressoes << expressaoDaColuna(e->colunasDaFicha.at(i));
    }
    FbStatement st(tr, QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM DESDIS D LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"));
    st.execute();
    const int n = int(e->colunasDaFicha.size());
    while (st.fetch()) {
        qint64 ficha = 0;
        if (!st.integer(0, ficha))
            continue;
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i)
            linha[i] = st.value(2 + i);
        e->linhaDaFicha.insert(int(ficha), int(e->fichas.size()));
        e->fichas << linha;
        e->comEntidade << !st.isNull(1);
    }
    ++m_leituras;
    return *e;
}

namespace {

// The expense sheets of `fichas` by key: [0] those `condicao` does not admit, [1] those it admits.
std::array<std::vector<qint64>, 2> fichasPorAdmissao(FbTransaction& tr, const QString& condicao, const QString& fichas,
                                                     const QVariantList& valores)
{
    std::array<std::vector<qint64>, 2> porAdmissao;
    FbStatement st(tr, QStringLiteral("SELECT D.FICHA, IIF(") + condicao + QStringLiteral(", 1, 0) FROM ") + fichas);
    st.execute(valores);
    while (st.fetch()) {
        qint64 ficha = 0, admitida = 0;
        if (st.integer(0, ficha) && st.integer(1, admitida))
            porAdmissao[admitida ? 1 : 0].push_back(ficha);
    }
    return porAdmissao;
}

// The commitments of the sheets `chaves` (sorted here), estimated as their number times the mean of a
// sample spread over their keys, each counted by `conta`.
double empenhosEstimados(FbStatement& conta, std::vector<qint64>& chaves)
{
    constexpr size_t kAmostra = 16;
    std::sort(chaves.begin(), chaves.end());
    const size_t passo = std::max<size_t>(1, (chaves.size() + kAmostra - 1) / kAmostra);
    qint64 contados = 0, amostras = 0;
    for (size_t i = passo / 2; i < chaves.size(); i += passo) {
        conta.execute({chaves[i]});
        qint64 n = 0;
        if (conta.fetch() && conta.integer(0, n))
            contados += n;
        conta.close();
        ++amostras;
    }
    return amostras ? double(contados) / double(amostras) * double(chaves.size()) : 0.0;
}

} // namespace

bool ExecucaoAnexos::valeCaminhar(FbTransaction& tr, const QVector<Parcela>& parcelas, bool comPagamentos)
{
    // Reading the commitments of the sheets admitted, and each commitment's movements through the index
    // that ties them to it, costs the database more a row than reading each table whole: RGF 1's
    // liquidations of December, 84 % of them, read so took twice what every commitment and liquidation
    // read whole took. A run that sums payments walks once its terms admit two thirds of the
    // commitments or more (RREO 7's carried commitments are a fifth of them); one that sums none, whose
    // walk reads one table less, from a third (RGF 1's budget sheets in December hold three quarters of
    // the commitments). Below that, the commitments are read by sheet.
    //
    // Sheets are not alike: the budget's hold most commitments (four fifths of them, in under half of
    // the sheets), the carried commitments' few each. The sheets are counted first (one reading of the
    // sheets, where counting every commitment would read them all), and where the sheets admitted are
    // enough, that decides. Otherwise the commitments are estimated from a sample of the sheets,
    // admitted and not, spread over their keys, each sample's commitments counted through the sheet's
    // index.
    QVector<Condicao> admissoes;
    QSet<QString> vistas;
    for (const Parcela& p : parcelas) {
        const Condicao a = admissao(p);
        if (a.sempre())
            return true;
        if (!vistas.contains(a.chave())) {
            vistas.insert(a.chave());
            admissoes << a;
        }
    }
    if (admissoes.isEmpty())
        return false;
    const Condicao admitidas = Condicao::ou(admissoes);
    QVariantList valores;
    const QString condicao = admitidas.sql(expressaoDaColuna, valores);
    const QString fichas = fichasDaLeitura(QStringLiteral("DESDIS D"), admitidas.colunas());
    const auto basta = [comPagamentos](double quantas, double todas) {
        return comPagamentos ? 3 * quantas >= 2 * todas : 3 * quantas >= todas;
    };
    {
        FbStatement st(tr, QStringLiteral("SELECT COUNT(*), SUM(IIF(") + condicao + QStringLiteral(", 1, 0)) FROM ") +
                               fichas);
        st.execute(valores);
        ++m_leituras;
        qint64 todas = 0, quantas = 0;
        if (!st.fetch() || !st.integer(0, todas) || !st.integer(1, quantas) || quantas == 0)
            return false;
        if (basta(double(quantas), double(todas)))
            return true;
    }
    std::array<std::vector<qint64>, 2> porAdmissao = fichasPorAdmissao(tr, condicao, fichas, valores);

    // The commitments of each kind of sheet: its sheets' number times the mean of its sample.
    FbStatement conta(tr, QStringLiteral("SELECT COUNT(*) FROM DESPES E WHERE E.FICHA = ?"));
    double empenhos[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        if (!porAdmissao[k].empty())
            empenhos[k] = empenhosEstimados(conta, porAdmissao[k]);
    return empenhos[1] > 0 && basta(empenhos[1], empenhos[0] + empenhos[1]);
}

namespace {

// The last day of the commitments a walk reads by their date for terms summing the kinds `tipos` marks,
// each up to its day in `ate`: the latest of those days (null where one is, or none is marked). A
// movement is seldom dated before its commitment: those that are have theirs read by key.
QDate ultimoDosEmpenhos(const bool tipos[3], const QDate ate[3])
{
    QDate ultimo;
    for (int k = 0; k < 3; ++k) {
        if (!tipos[k])
            continue;
        if (!ate[k].isValid())
            return QDate();
        ultimo = std::max(ultimo, ate[k]);
    }
    return ultimo;
}

} // namespace

void ExecucaoAnexos::caminha(Empenhos& e, FbTransaction& tr, const bool tipos[3], const QDate ate[3], unsigned colunas)
{
    if (e.caminhados && colunas) {
        // Walked again with more of the commitment's columns: what the walk had read, read again with
        // them, before the kinds and days `tipos` and `ate` ask for. The groupings made before keep their
        // values; the numbers of the classes are the new walk's.
        e.porClasse = DespesasPorChave(tr).comColunas(std::move(e.porClasse), colunas);
        e.numeros.clear();
        e.fichaDaClasse.clear();
    } else {
        e.porClasse = DespesasPorChave(tr).porClasse({}, ultimoDosEmpenhos(tipos, ate), colunas);
    }
    e.caminhados = true;
    ++m_leituras;
    leTipos(e, tr, tipos, ate);
}

void ExecucaoAnexos::leTipos(Empenhos& e, FbTransaction& tr, const bool tipos[3], const QDate ate[3])
{
    // The commitments first: the movements then find theirs, and few are read by key.
    const QDate ultimo = ultimoDosEmpenhos(tipos, ate);
    if (!DespesasPorChave::tem(e.porClasse, DespesasPorChave::Tipo::Empenhos, ultimo)) {
        DespesasPorChave(tr).somaPorClasse(e.porClasse, DespesasPorChave::Tipo::Empenhos, ultimo);
        ++m_leituras;
    }
    for (const DespesasPorChave::Tipo tipo : {DespesasPorChave::Tipo::Liquidacoes, DespesasPorChave::Tipo::Pagamentos})
        if (tipos[int(tipo)] && !DespesasPorChave::tem(e.porClasse, tipo, ate[int(tipo)])) {
            DespesasPorChave(tr).somaPorClasse(e.porClasse, tipo, ate[int(tipo)]);
            ++m_leituras;
        }
    // The classes of the commitments read since, with their sheets.
    for (size_t i = e.fichaDaClasse.size(); i < e.porClasse.classes.size(); ++i)
        e.fichaDaClasse.push_back(e.linhaDaFicha.value(e.porClasse.classes[i]->ficha, -1));
}

const ExecucaoAnexos::PorEmpenho* ExecucaoAnexos::porEmpenho(FbDatabase& db, const Parcela& parcela,
                                                             const QDate& ate) const
{
    const auto e = m_empenhos.find(&db);
    if (e == m_empenhos.end() || !e->second->caminhados)
        return nullptr;
    for (const auto& p : e->second->porEmpenho)
        if (p->cobre(parcela, ate))
            return p.get();
    return nullptr;
}

bool ExecucaoAnexos::caminhou(FbDatabase& db) const
{
    const auto e = m_empenhos.find(&db);
    return e != m_empenhos.end() && e->second->caminhados;
}

int ExecucaoAnexos::Agrupada::soma(const Termo& termo, const QDate& janela) const
{
    if (termo.comData && janela != ate)
        return -1;
    if ((termo.meses & ~meses) != 0)
        return -1;
    for (Coluna c : termo.dasFichas.colunas())
        if (!colunas.contains(c))
            return -1;
    if (!temOsTestes(termo.dasFichas, testes))
        return -1;
    if (!todas && !admitidas.contains(termo.chaveAdmissao))
        return -1;
    for (int i = 0; i < somas.size(); ++i) {
        const Soma& s = somas.at(i);
        if (s.origem == termo.origem && s.movimentos == termo.chaveMovimentos && s.desde == termo.desde &&
            (s.todas || s.admitidas.contains(termo.chaveAdmissao)))
            return i;
    }
    return -1;
}

void ExecucaoAnexos::Agrupada::deTodasAsFichas(QVector<Coluna> daOrigem)
{
    colunas = std::move(daOrigem);
    std::sort(colunas.begin(), colunas.end());
    posicao.fill(-1, kNumeroDeColunas);
    for (int i = 0; i < colunas.size(); ++i)
        posicao[int(colunas.at(i))] = i;
    todas = true;
}

std::optional<std::pair<const ExecucaoAnexos::Agrupada*, int>>
ExecucaoAnexos::cobertura(FbDatabase& db, const Termo& termo, const QDate& ate) const
{
    if (termo.origem == Origem::ArrecadacaoPorMovimento) {
        const auto coletas = m_coletas.find(&db);
        if (coletas != m_coletas.end())
            if (const int i = coletas->second->agrupada.soma(termo, ate); i >= 0)
                return std::make_pair(&coletas->second->agrupada, i);
        return std::nullopt;
    }
    const auto lidas = m_agrupadas.find({&db, definicaoDaOrigem(termo.origem).fichas});
    if (lidas != m_agrupadas.end())
        for (const Agrupada& a : lidas->second)
            if (const int i = a.soma(termo, ate); i >= 0)
                return std::make_pair(&a, i);
    return std::nullopt;
}

namespace {

// Refuses (std::invalid_argument) a rule with a term split by key, or one that tests a column the
// reading does not read: such a rule is its statement's.
void exigeLeitura(const Regra& regra)
{
    for (const ValorRegra& v : regra.valores)
        for (const Parcela& p : v.todasAsParcelas()) {
            const QVector<Coluna> testadas = p.condicao.colunas();
            if (!p.chave.isEmpty() || std::any_of(testadas.cbegin(), testadas.cend(), colunaSoDaConsulta))
                throw std::invalid_argument("a term split by key, or testing a resource source of the court, is "
                                            "read by its rule's statement");
        }
}

} // namespace

ExecucaoAnexos::Termo ExecucaoAnexos::termo(const Parcela& parcela)
{
    parcela.exigeColunasDaOrigem();
    const QVector<Coluna> fichas = colunasDasFichas(parcela.origem);
    Termo t;
    t.origem = parcela.origem;
    t.comData = !definicaoDaOrigem(parcela.origem).data.isEmpty();
    if (t.comData)
        t.desde = parcela.desde;
    std::tie(t.dasFichas, t.dosMovimentos) = parcela.condicao.separa(fichas);
    t.admissao = parcela.condicao.sobre(colunasDaAdmissao(parcela.origem));
    t.chaveMovimentos = t.dosMovimentos.chave();
    t.chaveAdmissao = t.admissao.chave();
    if (parcela.origem == Origem::ArrecadacaoPorMovimento) {
        // The months a collection may be of to pass the condition (the weakest condition on the month
        // alone is true for it), and whether one without a date may.
        const Condicao doMes = parcela.condicao.sobre({Coluna::MesArrecadacao});
        for (int m = 0; m <= 12; ++m) {
            const std::optional<bool> passa = doMes.avalia([m](Coluna) { return m ? QVariant(m) : QVariant(); });
            if (passa && *passa)
                t.meses |= 1u << m;
        }
    }
    return t;
}

ExecucaoAnexos::Termo ExecucaoAnexos::termoDe(const Parcela& parcela)
{
    // The term's sign and procedure's day make no difference to it.
    const Parcela chave{parcela.origem, parcela.condicao, 1, parcela.desde, {}};
    if (const auto feito = m_termos.constFind(chave); feito != m_termos.constEnd())
        return *feito;
    if (m_termos.size() >= kTermosGuardados)
        m_termos.clear();
    return *m_termos.insert(chave, termo(chave));
}

void ExecucaoAnexos::prepara(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras)
{
    for (const Regra& r : regras)
        exigeLeitura(r);
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const EscolhaPorGrupo& e : v.escolhas)
                somaDaEscolha(db, tr, e, r.ate);
    // The terms of the commitments the walk would answer that no grouping of it covers yet.
    QVector<Parcela> porEmpenhoFaltam;
    const bool poucasLiquidacoes = caminhaOsEmpenhos(db, tr, regras, porEmpenhoFaltam);
    const bool caminhados = caminhou(db);
    leColetasDosTermos(db, tr, regras);
    leOsAPagar(db, tr, regras);
    leOsTermosDescobertos(db, tr, regras, caminhados, poucasLiquidacoes);
    if (caminhados && !porEmpenhoFaltam.isEmpty())
        agrupaOsEmpenhosDescobertos(db, tr, porEmpenhoFaltam);
}

void ExecucaoAnexos::juntaOsTermosDaCaminhada(FbDatabase& db, const QVector<Regra>& regras,
                                              QVector<Parcela>& daCaminhada, QVector<Parcela>& porEmpenhoFaltam,
                                              bool tipos[3], QDate ate[3]) const
{
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const Parcela& p : v.todasAsParcelas())
                if (::daCaminhada(p.origem) || tambemDaCaminhada(p.origem)) {
                    confereJanela(p, r.ate);
                    if (porMeses(p, r.ate) && !porEmpenho(db, p, r.ate)) {
                        porEmpenhoFaltam << p;
                        const int tipo = int(tipoDaCaminhada(p.origem));
                        const QDate ultimo = ultimoDia(p, r.ate);
                        if (!tipos[tipo])
                            ate[tipo] = ultimo;
                        else if (ate[tipo].isValid())
                            ate[tipo] = ultimo.isValid() ? std::max(ate[tipo], ultimo) : QDate();
                        tipos[tipo] = true;
                        // The commitments a test of the sheet's commitments seeks are read up to its day.
                        for (const Condicao& t : p.condicao.testesDasFichas()) {
                            const int empenhos = int(DespesasPorChave::Tipo::Empenhos);
                            if (!tipos[empenhos])
                                ate[empenhos] = t.ateDoEmpenho();
                            else if (ate[empenhos].isValid())
                                ate[empenhos] = std::max(ate[empenhos], t.ateDoEmpenho());
                            tipos[empenhos] = true;
                        }
                        if (::daCaminhada(p.origem))
                            daCaminhada << p;
                    }
                }
}

unsigned ExecucaoAnexos::colunasDoEmpenhoTestadas(const QVector<Parcela>& porEmpenhoFaltam)
{
    // The commitment's columns that only the carried commitments' rules test are walked only for them.
    const bool doResto = std::any_of(porEmpenhoFaltam.cbegin(), porEmpenhoFaltam.cend(), [](const Parcela& p) {
        const QVector<Coluna> colunas = p.condicao.colunas();
        return colunas.contains(Coluna::TipoMscEmpenho) || colunas.contains(Coluna::ProgramaAnteriorEmpenho) ||
               colunas.contains(Coluna::TipoEmpenho) || colunas.contains(Coluna::AnoRestoEmpenho) ||
               colunas.contains(Coluna::VinculoEmpenho) || colunas.contains(Coluna::ClasseSubdesdobroEmpenho) ||
               colunas.contains(Coluna::TribunalUnidadeEmpenho) || colunas.contains(Coluna::ClasseCompletaEmpenho) ||
               colunas.contains(Coluna::VinculoGrupoEmpenho) || colunas.contains(Coluna::GrupoFonteDoEmpenho);
    });
    // The commitment's month and open balance likewise: they split the classes by month.
    const bool doSaldo = std::any_of(porEmpenhoFaltam.cbegin(), porEmpenhoFaltam.cend(), testaMesESaldo);
    return (doResto ? DespesasPorChave::kColunasDoResto : 0u) | (doSaldo ? DespesasPorChave::kMesESaldo : 0u);
}

bool ExecucaoAnexos::caminhaOsEmpenhos(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras,
                                       QVector<Parcela>& porEmpenhoFaltam)
{
    QVector<Parcela> daCaminhada;
    // The kinds of movement those terms sum, and the last day each kind's terms reach (null: every
    // movement): the walk reads no movement after it.
    bool tipos[3] = {};
    QDate ate[3];
    juntaOsTermosDaCaminhada(db, regras, daCaminhada, porEmpenhoFaltam, tipos, ate);
    // The commitments are walked once for the run, where the terms read by commitment admit most
    // sheets; the commitments summed by sheet join a walk there is. The walk reads only the kinds of
    // movement its terms sum, up to the last day they reach; a kind, or later days, that a later set of
    // terms sums is read then. Where the commitments are few enough to be read whole, a term of the
    // commitments by sheet that tests the commitment's own columns would read every commitment, joined
    // to its sheet, with its movements summed through the index for each: the walk reads the same rows,
    // a table at a time, for less, and serves every later term of the commitments in the run.
    const unsigned colunasDoEmpenho = colunasDoEmpenhoTestadas(porEmpenhoFaltam);
    // Where the terms admit too few of the commitments to walk them, the liquidations one by one are read
    // of the sheets they admit alone: read whole, every liquidation would be read, each joined to its
    // commitment and sheet, which is more than the walk the run declined would read.
    bool poucasLiquidacoes = false;
    if (!caminhou(db)) {
        const bool leriaOsEmpenhos =
            std::any_of(porEmpenhoFaltam.cbegin(), porEmpenhoFaltam.cend(), testaOEmpenho) && empenhosInteiros(db, tr);
        if (leriaOsEmpenhos ||
            (!daCaminhada.isEmpty() && valeCaminhar(tr, daCaminhada, tipos[int(DespesasPorChave::Tipo::Pagamentos)])))
            caminha(fichas(db, tr), tr, tipos, ate, colunasDoEmpenho);
        else
            poucasLiquidacoes = !daCaminhada.isEmpty();
    } else if (colunasDoEmpenho & ~m_empenhos.at(&db)->porClasse.colunas) {
        caminha(*m_empenhos.at(&db), tr, tipos, ate, colunasDoEmpenho);
    } else if (!porEmpenhoFaltam.isEmpty()) {
        leTipos(*m_empenhos.at(&db), tr, tipos, ate);
    }
    return poucasLiquidacoes;
}

void ExecucaoAnexos::leColetasDosTermos(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras)
{
    // The collections one by one are grouped once per database for the run, by month: the months the
    // terms admit that the run has not read yet are read then, every sheet's, so that the rows read are
    // the groups, not the collections. A term that admits a collection without a date runs its own
    // statement.
    unsigned mesesDasColetas = 0;
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const Parcela& p : v.todasAsParcelas())
                if (p.origem == Origem::ArrecadacaoPorMovimento)
                    mesesDasColetas |= termoDe(p).meses;
    leColetas(db, tr, mesesDasColetas & kMesesDoAno);
}

void ExecucaoAnexos::leOsAPagar(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras)
{
    // The unpaid commitments of each day are read once, with the columns every term of that day tests.
    std::map<QDate, QVector<Coluna>> testadasNoDia;
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const Parcela& p : v.todasAsParcelas())
                if (daProcedimento(p.origem)) {
                    confereJanela(p, p.diaDaChamada(r.ate));
                    QVector<Coluna>& testadas = testadasNoDia[p.diaDaChamada(r.ate)];
                    for (Coluna c : p.condicao.colunas())
                        if (!testadas.contains(c))
                            testadas << c;
                }
    for (const auto& [dia, testadas] : testadasNoDia)
        aPagar(db, tr, dia, testadas);
}

void ExecucaoAnexos::leOsTermosDescobertos(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras,
                                           bool caminhados, bool poucasLiquidacoes)
{
    // The terms no reading covers, by table of sheets and window; those of the collections the run
    // keeps, by origin and window.
    std::map<std::pair<QString, QDate>, QVector<Termo>> faltam;
    std::map<std::pair<Origem, QDate>, QVector<Termo>> dasGuardadas;
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const Parcela& p : v.todasAsParcelas()) {
                if (daProcedimento(p.origem))
                    continue;
                if (caminhados && (::daCaminhada(p.origem) || tambemDaCaminhada(p.origem)) && porMeses(p, r.ate))
                    continue;
                if (p.origem == Origem::ArrecadacaoPorMovimento)
                    continue;
                const Termo t = termoDe(comoLida(db, tr, p));
                if (cobertura(db, t, r.ate))
                    continue;
                if (dasColetasGuardadas(db, t, r.ate))
                    dasGuardadas[{t.origem, r.ate}] << t;
                else if (definicaoDaOrigem(t.origem).lidaPelaConsulta)
                    somaPelaConsulta(db, tr, p, r.ate);
                else
                    faltam[{definicaoDaOrigem(t.origem).fichas, janelaDaLeitura(t.origem, r.ate)}] << t;
            }
    // The collections the run keeps are not read again.
    for (const auto& [k, termos] : dasGuardadas)
        m_agrupadas[{&db, definicaoDaOrigem(k.first).fichas}] << deColetasGuardadas(db, tr, k.first, k.second, termos);
    for (const auto& [k, termos] : faltam) {
        const bool inteira =
            !(poucasLiquidacoes && k.first == definicaoDaOrigem(Origem::LiquidacaoPorMovimento).fichas) &&
            leInteira(db, tr, k.first, termos);
        m_agrupadas[{&db, k.first}] << le(tr, k.first, k.second, termos, inteira);
        ++m_leituras;
    }
}

void ExecucaoAnexos::agrupaOsEmpenhosDescobertos(FbDatabase& db, FbTransaction& tr,
                                                 const QVector<Parcela>& porEmpenhoFaltam)
{
    Empenhos& e = *m_empenhos.at(&db);
    const bool daUnidade = std::any_of(porEmpenhoFaltam.cbegin(), porEmpenhoFaltam.cend(), [](const Parcela& p) {
        return p.condicao.colunas().contains(Coluna::TribunalUnidadeEmpenho);
    });
    if (daUnidade && !e.unidadesLidas) {
        FbStatement st(tr, QStringLiteral("SELECT CODLO, CODJUV FROM TABUNIDADE"));
        st.execute();
        while (st.fetch())
            e.tribunalDaUnidade.insert(semBrancosFinais(st.value(0).toString()).toString(),
                                       st.isNull(1) ? QVariant() : st.value(1));
        e.unidadesLidas = true;
        ++m_leituras;
    }
    // The terms that test the commitment's month or open balance are grouped apart: split by them,
    // the groups every other term goes through would be up to twelve times as many.
    QVector<Parcela> porMes, demais;
    for (const Parcela& p : std::as_const(porEmpenhoFaltam))
        (testaMesESaldo(p) ? porMes : demais) << p;
    for (const QVector<Parcela>* parte : {&demais, &porMes})
        if (!parte->isEmpty())
            agrupaEmpenhos(e, *parte);
}

void ExecucaoAnexos::confereJanela(const Parcela& parcela, const QDate& ate)
{
    // Refused as the term's statement refuses it.
    parcela.exigeColunasDaOrigem();
    QVariantList valores;
    janelaDaOrigem(parcela.origem, parcela.desde, ate, valores);
}

void ExecucaoAnexos::agrupaEmpenhos(Empenhos& e, const QVector<Parcela>& parcelas)
{
    auto p = std::make_unique<PorEmpenho>();
    const QVector<Condicao> testes = juntaAsColunasDosTermos(*p, parcelas);
    agrupaAsClasses(e, *p, fichasDosTestes(e, testes));
    e.porEmpenho.push_back(std::move(p));
}

QVector<Condicao> ExecucaoAnexos::juntaAsColunasDosTermos(PorEmpenho& p, const QVector<Parcela>& parcelas)
{
    QVector<Condicao> testes;
    for (const Parcela& parcela : parcelas) {
        for (const Condicao& t : parcela.condicao.testesDasFichas())
            if (!p.testes.contains(t.chave())) {
                p.testes << t.chave();
                testes << t;
            }
        for (Coluna c : parcela.condicao.colunas()) {
            if (doMovimento(c))
                continue;
            if (!p.colunas.contains(c))
                p.colunas << c;
            p.comEntidade = p.comEntidade || daEntidade(c);
        }
        p.comAno = p.comAno || deRestos(parcela.origem);
    }
    std::sort(p.colunas.begin(), p.colunas.end());
    p.posicao.fill(-1, kNumeroDeColunas);
    for (int i = 0; i < p.colunas.size(); ++i)
        p.posicao[int(p.colunas.at(i))] = i;
    return testes;
}

std::vector<std::vector<bool>> ExecucaoAnexos::fichasDosTestes(const Empenhos& e, const QVector<Condicao>& testes)
{
    // Of each test of the sheet's commitments, the sheets (by their row in e.fichas) with a commitment
    // it admits, dated in a month up to its day's: a commitment without a date is dated in none.
    std::vector<std::vector<bool>> fichasDoTeste;
    for (const Condicao& t : testes) {
        std::vector<bool> tem(size_t(e.fichas.size()), false);
        std::vector<signed char> admite(Empenhos::kMarcas * e.porClasse.classes.size(), -1);
        const int ultimo = mesDe(t.ateDoEmpenho());
        for (const DespesasPorChave::SomaDaClasse& s : e.porClasse.somas[int(DespesasPorChave::Tipo::Empenhos)]) {
            const int f = e.fichaDaClasse[size_t(s.classe)];
            if (f < 0 || tem[size_t(f)] || s.quantos <= 0 || s.ano < 0 || s.ano * 100 + s.mes > ultimo)
                continue;
            signed char& a = admite[Empenhos::kMarcas * size_t(s.classe) + size_t(Empenhos::marca(s))];
            if (a < 0) {
                const std::optional<bool> passa =
                    t.doEmpenho().avalia([&](Coluna c) { return e.valor(c, s.classe, Empenhos::marca(s)); });
                a = passa && *passa ? 1 : 0;
            }
            if (a == 1)
                tem[size_t(f)] = true;
        }
        fichasDoTeste.push_back(std::move(tem));
    }
    return fichasDoTeste;
}

void ExecucaoAnexos::agrupaAsClasses(Empenhos& e, PorEmpenho& p, const std::vector<std::vector<bool>>& fichasDoTeste)
{
    QVector<std::pair<const std::vector<int>*, bool>> numeros; // and whether by mark
    for (Coluna c : p.colunas)
        numeros << std::make_pair(&e.numerosDe(c), Empenhos::porMarca(c));

    // Each class, under each of its commitments' marks, is found in its group once.
    const size_t classes = e.porClasse.classes.size();
    std::vector<int> grupoDe(Empenhos::kMarcas * classes, -1);
    QHash<QByteArray, int> grupos;
    QByteArray chave;
    const auto grupo = [&](int classe, int marca) {
        const size_t u = Empenhos::kMarcas * size_t(classe) + size_t(marca);
        if (grupoDe[u] >= 0)
            return grupoDe[u];
        const DespesasPorChave::ClasseDoEmpenho& k = *e.porClasse.classes[size_t(classe)];
        const int f = e.fichaDaClasse[size_t(classe)];
        const bool semEntidade = f < 0 || !e.comEntidade.at(f);
        chave.clear();
        for (const auto& [n, daMarca] : numeros)
            chave.append(reinterpret_cast<const char*>(&(*n)[daMarca ? u : size_t(classe)]), sizeof(int));
        const int ano = p.comAno ? k.anoEmpenho : 0;
        chave.append(reinterpret_cast<const char*>(&ano), sizeof ano);
        chave.append(p.comEntidade && semEntidade ? '1' : '0');
        QVector<bool> testesDaFicha;
        for (const std::vector<bool>& tem : fichasDoTeste)
            testesDaFicha << (f >= 0 && tem[size_t(f)]);
        for (bool t : testesDaFicha)
            chave.append(t ? '1' : '0');
        auto g = grupos.constFind(chave);
        if (g == grupos.cend()) {
            PorEmpenho::Grupo novo;
            for (Coluna c : p.colunas)
                novo.valores << e.valor(c, classe, marca);
            novo.anoEmpenho = k.anoEmpenho;
            novo.semEntidade = semEntidade;
            novo.testes = testesDaFicha;
            g = grupos.insert(chave, int(p.grupos.size()));
            p.grupos << novo;
        }
        grupoDe[u] = *g;
        return *g;
    };
    for (int tipo = 0; tipo < 3; ++tipo) {
        p.tipos[tipo] = e.porClasse.lidos[tipo];
        p.ate[tipo] = e.porClasse.ate[tipo];
        // (group, month) -> its place in the group's months
        QHash<quint64, int> lugar;
        for (const DespesasPorChave::SomaDaClasse& s : e.porClasse.somas[tipo]) {
            // A commitment of a sheet there is not joins nothing, as in the statements.
            if (e.fichaDaClasse[size_t(s.classe)] < 0)
                continue;
            const int g = grupo(s.classe, Empenhos::marca(s));
            const int mes = s.ano < 0 ? -1 : s.ano * 100 + s.mes;
            QVector<PorEmpenho::Mes>& meses = p.grupos[g].meses[tipo];
            const quint64 k = (quint64(quint32(g)) << 32) | quint32(mes + 1);
            auto l = lugar.constFind(k);
            if (l == lugar.cend()) {
                l = lugar.insert(k, int(meses.size()));
                meses << PorEmpenho::Mes{mes, 0, 0};
            }
            meses[*l].centavos += s.centavos;
            meses[*l].quantos += s.quantos;
        }
    }
}

void ExecucaoAnexos::guardaColetas()
{
    guardaColetas(ReceitasAgrupadas::Amostra());
}

void ExecucaoAnexos::guardaColetas(const ReceitasAgrupadas::Amostra& amostra)
{
    m_guardaColetas = true;
    m_amostra = amostra;
}

const ReceitasAgrupadas::Agrupadas* ExecucaoAnexos::coletasGuardadas(FbTransaction& tr)
{
    if (!m_guardaColetas)
        return nullptr;
    const auto [guardada, primeira] = m_coletasGuardadas.try_emplace(tr.database().location());
    if (primeira) {
        guardada->second = ReceitasAgrupadas::todas(tr, m_amostra);
        ++m_leituras;
    }
    return guardada->second.get();
}

bool ExecucaoAnexos::guardouColetas(const FbDatabase& db) const
{
    const auto guardada = m_coletasGuardadas.find(db.location());
    return guardada != m_coletasGuardadas.end() && guardada->second;
}

ExecucaoAnexos::Coletas& ExecucaoAnexos::coletas(FbDatabase& db, FbTransaction& tr)
{
    std::unique_ptr<Coletas>& lidas = m_coletas[&db];
    if (lidas)
        return *lidas;
    lidas = std::make_unique<Coletas>();
    // The exercise, whose months the date index reads where the window takes a few of them.
    FbStatement exercicio(tr, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
    exercicio.execute();
    if (exercicio.fetch()) {
        bool ok = false;
        const int ano = exercicio.value(0).toString().trimmed().toInt(&ok);
        lidas->ano = ok && ano > 0 && ano <= 9999 ? ano : 0;
    }
    QStringList expressoes{QStringLiteral("R.FICHA")};
    for (Coluna c : daReceita())
        expressoes << expressaoDaColuna(c);
    // Every sheet has its entity (a key of TABEMPRESA): the outer join drops and adds none.
    FbStatement st(tr, QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM RECDIS R LEFT JOIN TABEMPRESA TR ON TR.EMPRESA = R.EMPRESA"));
    st.execute();
    while (st.fetch()) {
        qint64 ficha = 0;
        if (!st.integer(0, ficha))
            continue;
        QVector<QVariant> linha(daReceita().size());
        for (int i = 0; i < daReceita().size(); ++i)
            linha[i] = st.value(1 + i);
        lidas->fichas.insert(ficha, linha);
    }
    // With the sheets, the pairs of them with a forecast, as the sheets' codes join RECORC_DEDUCOES.
    FbStatement previstas(tr, QStringLiteral("SELECT R.FICHA, B.FICHA FROM RECDIS R "
                                             "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = R.CODRE"));
    previstas.execute();
    while (previstas.fetch()) {
        qint64 ficha = 0;
        qint64 deduzida = 0;
        if (previstas.integer(0, ficha) && previstas.integer(1, deduzida))
            lidas->previstas.insert(parDeFichas(ficha, deduzida));
    }
    ++m_leituras;
    return *lidas;
}

void ExecucaoAnexos::leColetas(FbDatabase& db, FbTransaction& tr, unsigned meses)
{
    const Origem origem = Origem::ArrecadacaoPorMovimento;
    if (!meses)
        return;
    Coletas& lidas = coletas(db, tr);
    Agrupada& a = lidas.agrupada;
    if (a.somas.isEmpty()) {
        a.deTodasAsFichas(colunasDaOrigem(origem));
        a.somas << Agrupada::Soma{origem, Condicao().chave(), QDate(), true, {}};
    }
    unsigned faltam = meses & ~a.meses;
    if (!faltam)
        return;

    // The groups of the months missing, each run of them in one reading; where the run keeps every
    // collection of the database grouped, every month from there.
    const auto acrescenta = [&](const ReceitasAgrupadas::Agrupadas& agrupadas) {
        const QVector<QVariant> semFicha(daReceita().size());
        for (const ReceitasAgrupadas::Grupo& g : agrupadas.grupos) {
            if (g.semFicha || !g.temValor || g.mes < 1 || g.mes > 12 || !(faltam & (1u << g.mes)))
                continue;
            // A collection of a sheet there is not joins nothing, as in the statements.
            const auto r = lidas.fichas.constFind(g.ficha);
            if (r == lidas.fichas.cend())
                continue;
            const auto x = g.semDeduz ? lidas.fichas.cend() : lidas.fichas.constFind(g.fichaDeduz);
            const QVector<QVariant>& deduzida = x == lidas.fichas.cend() ? semFicha : *x;
            QVector<QVariant> linha(a.colunas.size());
            for (int i = 0; i < a.colunas.size(); ++i) {
                const Coluna coluna = a.colunas.at(i);
                if (coluna == Coluna::MesArrecadacao)
                    linha[i] = g.mes;
                else if (coluna == Coluna::AnoArrecadacao)
                    linha[i] = g.ano;
                else if (coluna == Coluna::DeducaoPrevista)
                    linha[i] = !g.semDeduz && lidas.previstas.contains(parDeFichas(g.ficha, g.fichaDeduz))
                                   ? QStringLiteral("S")
                                   : QStringLiteral("N");
                else if (const int j = int(daReceita().indexOf(coluna)); j >= 0)
                    linha[i] = r->at(j);
                else if (const int k = int(colunasDaDeduzida().indexOf(coluna)); k >= 0)
                    linha[i] = deduzida.at(k);
            }
            a.grupos << linha;
            lidas.mesDoGrupo << g.mes;
            a.centavos << QVector<qint64>{centavosDaColeta(agrupadas, g)};
        }
    };
    if (const ReceitasAgrupadas::Agrupadas* guardadas = coletasGuardadas(tr)) {
        faltam = kMesesDoAno & ~a.meses;
        acrescenta(*guardadas);
    } else {
        for (int m = 1; m <= 12; ++m) {
            if (!(faltam & (1u << m)))
                continue;
            int ultimo = m;
            while (ultimo < 12 && (faltam & (1u << (ultimo + 1))))
                ++ultimo;
            const std::unique_ptr<ReceitasAgrupadas::Agrupadas> agrupadas =
                ReceitasAgrupadas::dosMeses(tr, lidas.ano, m, ultimo);
            acrescenta(*agrupadas);
            // Kept as read, for the grouped table of the same months (coletasLidas): one scale, VAREC's.
            lidas.lidas.escala = agrupadas->escala;
            lidas.lidas.grupos.insert(lidas.lidas.grupos.end(), agrupadas->grupos.cbegin(), agrupadas->grupos.cend());
            for (int k = m; k <= ultimo; ++k)
                lidas.mesesLidos |= 1u << k;
            ++m_leituras;
            m = ultimo;
        }
    }
    a.meses |= faltam;
}

const ReceitasAgrupadas::Agrupadas* ExecucaoAnexos::coletasLidas(const FbDatabase& db, int primeiroMes,
                                                                 int ultimoMes) const
{
    // The key is only looked up.
    const auto lidas = m_coletas.find(const_cast<FbDatabase*>(&db));
    if (lidas == m_coletas.end() || !lidas->second || primeiroMes < 1 || ultimoMes > 12 || primeiroMes > ultimoMes)
        return nullptr;
    unsigned meses = 0;
    for (int m = primeiroMes; m <= ultimoMes; ++m)
        meses |= 1u << m;
    return (lidas->second->mesesLidos & meses) == meses ? &lidas->second->lidas : nullptr;
}

bool ExecucaoAnexos::dasColetasGuardadas(const FbDatabase& db, const Termo& termo, const QDate& ate) const
{
    // The kept groups know a collection's month, not its day, and hold none without a date.
    return (termo.origem == Origem::Arrecadacao || termo.origem == Origem::ArrecadacaoDeducao ||
            termo.origem == Origem::ArrecadacaoPelaDeduzida) &&
           ate.isValid() && ate.day() == ate.daysInMonth() && (!termo.desde.isValid() || termo.desde.day() == 1) &&
           termo.dosMovimentos.sempre() && guardouColetas(db);
}

ExecucaoAnexos::Agrupada ExecucaoAnexos::deColetasGuardadas(FbDatabase& db, FbTransaction& tr, Origem origem,
                                                            const QDate& ate, const QVector<Termo>& termos)
{
    const ReceitasAgrupadas::Agrupadas& guardadas = *coletasGuardadas(tr);
    Coletas& c = coletas(db, tr);
    // A collection against the sheet it reduces counts once for each forecast of its pair
    // (ArrecadacaoDeducao), or once whatever the pair's forecast (ArrecadacaoPelaDeduzida).
    const bool previstos = origem == Origem::ArrecadacaoDeducao;
    const bool deducao = previstos || origem == Origem::ArrecadacaoPelaDeduzida;
    if (previstos && !c.paresLidos) {
        // The pairs as the origin's sheets join them: a pair given twice counts its collections twice.
        FbStatement st(tr, QStringLiteral("SELECT R.FICHA, X.FICHA FROM ") + definicaoDaOrigem(origem).fichas);
        st.execute();
        while (st.fetch()) {
            qint64 ficha = 0;
            qint64 deduzida = 0;
            if (st.integer(0, ficha) && st.integer(1, deduzida))
                ++c.pares[parDeFichas(ficha, deduzida)];
        }
        c.paresLidos = true;
        ++m_leituras;
    }

    Agrupada a;
    a.ate = ate;
    a.deTodasAsFichas(colunasDasFichas(origem));
    // A sum for each first day the terms ask for, of the months from its own up to the window's end.
    QVector<int> desde;
    for (const Termo& t : termos)
        if (std::none_of(a.somas.cbegin(), a.somas.cend(),
                         [&t](const Agrupada::Soma& s) { return s.desde == t.desde; })) {
            a.somas << Agrupada::Soma{origem, t.chaveMovimentos, t.desde, true, {}};
            desde << (t.desde.isValid() ? t.desde.year() * 16 + t.desde.month() : std::numeric_limits<int>::min());
        }
    const int ateMes = ate.year() * 16 + ate.month();

    // Each sheet's (each pair's) sums first, then the sheets alike in every column are one group.
    QHash<quint64, QVector<qint64>> porFicha;
    for (const ReceitasAgrupadas::Grupo& g : guardadas.grupos) {
        const int anoMes = g.ano * 16 + g.mes;
        if (g.semFicha || !g.temValor || anoMes > ateMes)
            continue;
        int vezes = 1;
        if (deducao) {
            if (g.semDeduz)
                continue;
            if (previstos)
                vezes = c.pares.value(parDeFichas(g.ficha, g.fichaDeduz));
            if (!vezes)
                continue;
        }
        QVector<qint64>& somas = porFicha[deducao ? parDeFichas(g.ficha, g.fichaDeduz) : quint64(quint32(g.ficha))];
        if (somas.isEmpty())
            somas.fill(0, a.somas.size());
        const qint64 centavos = centavosDaColeta(guardadas, g) * vezes;
        for (int i = 0; i < desde.size(); ++i)
            if (anoMes >= desde.at(i))
                somas[i] += centavos;
    }
    QHash<QByteArray, int> porValores;
    for (auto f = porFicha.cbegin(); f != porFicha.cend(); ++f) {
        // A collection of a sheet there is not joins nothing, as in the statements.
        const auto r = c.fichas.constFind(qint32(deducao ? f.key() >> 32 : f.key()));
        if (r == c.fichas.cend())
            continue;
        const auto x = deducao ? c.fichas.constFind(qint32(f.key() & 0xFFFFFFFFu)) : c.fichas.cend();
        if (deducao && x == c.fichas.cend())
            continue;
        QVector<QVariant> linha(a.colunas.size());
        for (int i = 0; i < a.colunas.size(); ++i) {
            if (const int j = int(daReceita().indexOf(a.colunas.at(i))); j >= 0)
                linha[i] = r->at(j);
            else if (const int k = int(colunasDaDeduzida().indexOf(a.colunas.at(i))); k >= 0 && deducao)
                linha[i] = x->at(k);
        }
        acrescentaPorValores(linha, *f, porValores, a.grupos, a.centavos);
    }
    return a;
}

bool ExecucaoAnexos::leInteira(FbDatabase& db, FbTransaction& tr, const QString& fichas, const QVector<Termo>& termos)
{
    if (!basePequena(db))
        return false;
    // Read whole, every sum reads the movements of every sheet, and every sheet's row is handed over.
    qint64 total = linhas(db, tr, fichas, limiteDeFichas());
    if (total > limiteDeFichas())
        return false;
    QSet<QString> somas;
    for (const Termo& t : termos) {
        if (total > m_linhasLidasInteiras)
            return false;
        const DefinicaoOrigem o = definicaoDaOrigem(t.origem);
        const QString soma = QString::number(int(t.origem)) + QChar(0x1f) + t.desde.toString(Qt::ISODate) +
                             QChar(0x1f) + t.chaveMovimentos;
        // A sum read only for the sheets its terms admit touches, in a reading of every sheet, what it
        // touches in a reading of those sheets.
        if (o.movimentos.isEmpty() || o.soDasAdmitidas || somas.contains(soma))
            continue;
        somas.insert(soma);
        total += linhas(db, tr, o.movimentos, m_linhasLidasInteiras);
    }
    return total <= m_linhasLidasInteiras;
}

Parcela ExecucaoAnexos::comoLida(FbDatabase& db, FbTransaction& tr, const Parcela& parcela)
{
    Origem porEmpenho;
    switch (parcela.origem) {
    case Origem::Empenho:
        porEmpenho = Origem::EmpenhoPorEmpenho;
        break;
    case Origem::Liquidacao:
        porEmpenho = Origem::LiquidacaoPorEmpenho;
        break;
    case Origem::Pagamento:
        porEmpenho = Origem::PagamentoPorEmpenho;
        break;
    default:
        return parcela;
    }
    if (!testaOEmpenho(parcela) || !empenhosInteiros(db, tr))
        return parcela;
    Parcela lida = parcela;
    lida.origem = porEmpenho;
    return lida;
}

bool ExecucaoAnexos::testaOEmpenho(const Parcela& parcela)
{
    return tambemDaCaminhada(parcela.origem) &&
           !parcela.condicao.separa(colunasDasFichas(parcela.origem)).second.sempre();
}

bool ExecucaoAnexos::empenhosInteiros(FbDatabase& db, FbTransaction& tr)
{
    const auto decidido = m_empenhosInteiros.find(&db);
    if (decidido != m_empenhosInteiros.end())
        return decidido->second;
    bool inteiros = false;
    if (basePequena(db)) {
        // A row for each commitment, and the liquidations and payments of each summed by the database.
        qint64 total = linhas(db, tr, definicaoDaOrigem(Origem::EmpenhoPorEmpenho).fichas, limiteDeFichas());
        inteiros = total <= limiteDeFichas();
        for (Origem o : {Origem::LiquidacaoPorEmpenho, Origem::PagamentoPorEmpenho})
            if (inteiros && total <= m_linhasLidasInteiras)
                total += linhas(db, tr, definicaoDaOrigem(o).movimentos, m_linhasLidasInteiras);
        inteiros = inteiros && total <= m_linhasLidasInteiras;
    }
    m_empenhosInteiros[&db] = inteiros;
    return inteiros;
}

bool ExecucaoAnexos::basePequena(FbDatabase& db)
{
    if (m_linhasLidasInteiras <= 0)
        return false;
    // Counting the tables of a large database costs, for every run, more than a small annex itself.
    const auto sabida = m_basesPequenas.find(&db);
    if (sabida != m_basesPequenas.end())
        return sabida->second;
    const bool pequena = db.allocatedBytes() <= kBaseLidaInteira;
    m_basesPequenas[&db] = pequena;
    return pequena;
}

namespace {

// The table counted for the rows of `de`: the commitments joined to their sheets are counted alone, and
// the liquidations or payments joined to their commitments (and sheets) alike. Each of those rows joins
// at most one row of the table it belongs to, by that table's key, so the table alone never counts
// fewer rows than the join, and counts as many where each row has its own (as the foreign keys hold
// them); more rows only have a reading read by sheet, with the same figures. Joined, every row counted
// is fetched through the key's index as well, and a text counted for one origin is not counted again
// for another that reads the same table.
QString contadaSozinha(const QString& de)
{
    static const std::array<std::pair<QString, QString>, 4> kSozinhas = {
        {{definicaoDaOrigem(Origem::EmpenhoPorEmpenho).fichas, QStringLiteral("DESPES E")},
         {definicaoDaOrigem(Origem::LiquidacaoPorMovimento).fichas, QStringLiteral("VIEWLIQ M")},
         {definicaoDaOrigem(Origem::Liquidacao).movimentos, QStringLiteral("VIEWLIQ M")},
         {definicaoDaOrigem(Origem::Pagamento).movimentos, QStringLiteral("RATEIO_PAGAMENTO M")}}};
    for (const auto& [unidas, so] : kSozinhas)
        if (de == unidas)
            return so;
    return de;
}

} // namespace

qint64 ExecucaoAnexos::linhas(FbDatabase& db, FbTransaction& tr, const QString& de, qint64 limite)
{
    // Counted no further than the limit: a large table costs no more to tell apart than a small one.
    // The count is kept with the attachment, so that a later run of the same database does not count
    // again; the text, limit included, is its key.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS UM FROM %2) N")
                            .arg(limite + 1)
                            .arg(contadaSozinha(de));
    std::map<QString, qint64>& contadas = db.kept();
    const auto contada = contadas.find(sql);
    if (contada != contadas.end())
        return contada->second;
    FbStatement st(tr, sql);
    st.execute();
    qint64 n = 0;
    if (!st.fetch() || !st.integer(0, n))
        n = 0;
    contadas[sql] = n;
    return n;
}

// One reading of the sheets for a set of terms, written step by step: which sheets and sums it reads,
// how each sum is guarded, the statement's text with its values in the order they are bound, and the
// groups it makes of the rows.
struct ExecucaoAnexos::Leitura
{
    Leitura(FbTransaction& tr, const QString& fichas, const QDate& ate, bool inteira)
        : tr(tr), fichas(fichas), ate(ate), inteira(inteira)
    {
        a.ate = ate;
    }

    FbTransaction& tr;
    const QString& fichas;
    const QDate& ate;
    const bool inteira;
    Agrupada a;
    QVector<Condicao> admitidas;
    QVector<Condicao> dosMovimentos;
    QVector<QVector<Condicao>> guardas;
    QVector<Condicao> testes;
    std::map<QString, QVector<int>> porData; // by table of movements, its sums
    QVector<bool> lidaPorData;
    QVector<bool> guardada;
    QStringList chavesLigadas;
    bool ligadas = false;
    int leituraLigada = 0;
    bool comMarcas = false;
    QStringList dasFichas;         // the derived table's columns (comMarcas)
    QVariantList valoresDasFichas; // their values, which come after those of the sums in the text
    QVariantList valores;
    QHash<QString, QString> externas;
    QVector<Condicao> marcas;
    QHash<QString, int> marcaDaAdmissao; // by the admission's key, its mark's number in `marcas`
    QStringList expressoes;
    QStringList chaves; // read by date, the sheets' keys, each a column of its own first

    void juntaTermos(const QVector<Termo>& termos);
    void escolheAsLidasPorData();
    void escolheAsGuardadas();
    void ligaAsAdmitidas();
    QVariantList& valoresDaFicha() { return comMarcas ? valoresDasFichas : valores; }
    QString daFicha(const QString& expressao, QChar prefixo = QLatin1Char('C'));
    QString externa(const QString& expressao);
    QString marcadas(const QVector<Condicao>& admissoes);
    void escreveAsColunas();
    QString expressaoDaSoma(int i);
    QString escreveAConsulta(const QVector<Termo>& termos);
    void agrupaPorData(FbStatement& st, int lidas);
    void marcaOsTestesDoEmpenho();
};

// The columns, tests of the commitments, admissions and sums of every term, each once.
void ExecucaoAnexos::Leitura::juntaTermos(const QVector<Termo>& termos)
{
    for (const Termo& t : termos) {
        for (Coluna c : t.dasFichas.colunas())
            if (!a.colunas.contains(c))
                a.colunas << c;
        for (const Condicao& teste : t.dasFichas.testesDasFichas())
            if (!a.testes.contains(teste.chave())) {
                a.testes << teste.chave();
                testes << teste;
                for (Coluna c : teste.doEmpenho().colunas())
                    if (!a.colunas.contains(c))
                        a.colunas << c;
            }
        if (inteira || t.admissao.sempre())
            a.todas = true;
        else if (!a.admitidas.contains(t.chaveAdmissao)) {
            a.admitidas.insert(t.chaveAdmissao);
            admitidas << t.admissao;
        }
        auto s = std::find_if(a.somas.begin(), a.somas.end(), [&t](const Agrupada::Soma& s) {
            return s.origem == t.origem && s.movimentos == t.chaveMovimentos && s.desde == t.desde;
        });
        if (s == a.somas.end()) {
            a.somas << Agrupada::Soma{t.origem, t.chaveMovimentos, t.desde, false, {}};
            dosMovimentos << t.dosMovimentos;
            guardas << QVector<Condicao>();
            s = a.somas.end() - 1;
        }
        const int i = int(s - a.somas.begin());
        if (t.admissao.sempre() || (inteira && !definicaoDaOrigem(t.origem).soDasAdmitidas))
            s->todas = true;
        else if (!s->admitidas.contains(t.chaveAdmissao)) {
            s->admitidas.insert(t.chaveAdmissao);
            guardas[i] << t.admissao;
        }
    }
    std::sort(a.colunas.begin(), a.colunas.end());
    a.posicao.fill(-1, kNumeroDeColunas);
    for (int i = 0; i < a.colunas.size(); ++i)
        a.posicao[int(a.colunas.at(i))] = i;
}

// The sums of one table of movements tied to the sheet by its key alone, with no condition of their
// own and no guard, are read by the movements' date where two or more of them (the period's, from its
// first day, and the amount up to its end) would each read every movement of every sheet through the
// sheet's index, whatever its date: one statement reads the movements of the window once, through the
// date's index and in the order of the sheet's (no sort), and each sheet takes its sums from it. RREO
// 1's collections in the second bimester, a third of the year's, cost so less than half of what the
// two readings by sheet cost.
void ExecucaoAnexos::Leitura::escolheAsLidasPorData()
{
    if (!inteira)
        for (int i = 0; i < a.somas.size(); ++i) {
            const Agrupada::Soma& s = a.somas.at(i);
            const DefinicaoOrigem o = definicaoDaOrigem(s.origem);
            const bool semGuarda = s.todas || !(a.todas || s.admitidas != a.admitidas);
            if (!o.movimentos.isEmpty() && !o.movimentos.contains(QLatin1String(" JOIN ")) &&
                !o.ligacao.contains(QLatin1String(" AND ")) && !o.data.isEmpty() && !o.abertura && !o.naData &&
                o.janela == DefinicaoOrigem::Janela::AteOFim && ate.isValid() && dosMovimentos.at(i).sempre() &&
                semGuarda)
                porData[o.movimentos + QLatin1Char('\x1f') + o.ligacao] << i;
        }
    for (auto it = porData.begin(); it != porData.end();)
        it = it->second.size() < 2 ? porData.erase(it) : std::next(it);
    lidaPorData.fill(false, a.somas.size());
    for (const auto& [tabela, somas] : porData)
        for (int i : somas)
            lidaPorData[i] = true;
}

// The sums its terms do not ask for on every sheet read: each is guarded by the admissions of the
// terms that ask for it, so that the movements of the other sheets are not read for nothing.
void ExecucaoAnexos::Leitura::escolheAsGuardadas()
{
    guardada.fill(false, a.somas.size());
    for (int i = 0; i < a.somas.size(); ++i) {
        Agrupada::Soma& s = a.somas[i];
        if (!lidaPorData.at(i) && !definicaoDaOrigem(s.origem).movimentos.isEmpty() && !s.todas &&
            (a.todas || s.admitidas != a.admitidas))
            guardada[i] = true;
        else
            s.todas = true;
    }
}

// Preparing a text costs the database by its length, and more than in proportion to it: the same
// disjunction of admissions written in the WHERE and again in the guard of each sum (a sheet's
// amounts, its commitments, liquidations and payments, often under the same admissions) made texts of
// 100 KB that took seconds to prepare. Where a sum is guarded, the sheets are read in a derived table,
// each admission written there once as a mark (1 where the sheet passes it, else 0), and the WHERE
// and the guards test the marks. Each sum still reads its sheet's movements through their index, by
// the keys the derived table carries.
// Only where the rows are the sheets: where they are the sheets' commitments, the admissions in the
// WHERE choose the sheets through their indexes before their commitments are joined, and marks would
// have every commitment of every sheet read (RREO 7's carried commitments: twice the pages).
// Where the rows are the sheets themselves and a number tells each apart, neither the admissions nor
// the marks are written: the sheets a reading admits, and the guards each passes, are decided in
// memory over the sheets (a few thousand rows) and bound to the reading through ANEXO_FICHA_ADMITIDA,
// which it joins. The reading's text then holds its sums alone, and serves every run, period and
// catalogue whose sums are the same: prepared with every admission written in it, a revenue reading
// took up to half a second.
void ExecucaoAnexos::Leitura::ligaAsAdmitidas()
{
    chavesLigadas = chavesDaFicha(fichas);
    ligadas = !chavesLigadas.isEmpty() && (!a.todas || guardada.contains(true)) && a.somas.size() <= kGuardasLigadas;
    if (ligadas) {
        QVector<QVector<Condicao>> dasGuardas;
        for (int i = 0; i < a.somas.size(); ++i)
            dasGuardas << (guardada.at(i) ? guardas.at(i) : QVector<Condicao>());
        leituraLigada = gravaAdmitidas(tr, fichas, chavesLigadas, a.todas, admitidas, dasGuardas);
    }
    comMarcas = !ligadas && guardada.contains(true) && !dosEmpenhos(fichas);
}

// An expression of the sheet's row: read as a column of the derived table where there is one.
QString ExecucaoAnexos::Leitura::daFicha(const QString& expressao, QChar prefixo)
{
    if (!comMarcas)
        return expressao;
    const QString nome = prefixo + QString::number(dasFichas.size());
    dasFichas << expressao + QStringLiteral(" AS ") + nome;
    return QStringLiteral("F.") + nome;
}

// A sheet's column a sum's movements are tied to, or tested against: one column of the derived table
// for every sum that reads it.
QString ExecucaoAnexos::Leitura::externa(const QString& expressao)
{
    if (!comMarcas)
        return expressao;
    auto e = externas.constFind(expressao);
    if (e == externas.cend())
        e = externas.insert(expressao, daFicha(expressao, QLatin1Char('K')));
    return *e;
}

// The marks a sheet must have one of to pass any of `admissoes`.
QString ExecucaoAnexos::Leitura::marcadas(const QVector<Condicao>& admissoes)
{
    QStringList teste;
    for (const Condicao& c : admissoes) {
        auto m = marcaDaAdmissao.constFind(c.chave());
        if (m == marcaDaAdmissao.cend()) {
            m = marcaDaAdmissao.insert(c.chave(), int(marcas.size()));
            marcas << c;
        }
        teste << QStringLiteral("F.A%1 = 1").arg(*m);
    }
    return teste.join(QStringLiteral(" OR "));
}

// The columns of the reading, in the order the groups take them: the keys of the sheets read by date,
// the sheets' columns, the tests of the commitments and the sums.
void ExecucaoAnexos::Leitura::escreveAsColunas()
{
    // Read by date, each sheet is a row of its own first, by its key.
    for (const auto& [tabela, somas] : porData) {
        const QString chave =
            definicaoDaOrigem(a.somas.at(somas.first()).origem).ligacao.section(QStringLiteral(" = "), 1);
        if (!chaves.contains(chave))
            chaves << chave;
    }
    for (const QString& chave : std::as_const(chaves))
        expressoes << daFicha(chave);
    for (Coluna c : a.colunas)
        expressoes << daFicha(expressaoDaColuna(c));
    // The rows are the commitments of the sheets read, every one of them (a term's admission tests the
    // sheet alone). Each test of the sheet's commitments is a column after them, read as whether the
    // row's commitment is dated up to the test's day, and the sheet's key after those: the groups are
    // then the sheets' own, and each test's column becomes, in memory, whether the group's sheet has a
    // commitment so dated that the test's condition admits. An EXISTS in each row would seek the
    // sheet's commitments again for every one of them.
    for (const Condicao& teste : testes) {
        expressoes << daFicha(QStringLiteral("IIF(E.DATAE + 0 <= ?, 1, 0)"));
        valoresDaFicha() << teste.ateDoEmpenho();
    }
    if (!testes.isEmpty())
        expressoes << daFicha(QStringLiteral("D.FICHA"));
    for (int i = 0; i < a.somas.size(); ++i)
        expressoes << expressaoDaSoma(i);
}

// The column of sum `i`: the row's own amount, or a subquery of its movements under its guard (empty
// where it is read by date).
QString ExecucaoAnexos::Leitura::expressaoDaSoma(int i)
{
    const Agrupada::Soma& s = a.somas.at(i);
    const DefinicaoOrigem o = definicaoDaOrigem(s.origem);
    if (lidaPorData.at(i))
        return QStringLiteral("CAST(NULL AS NUMERIC(18, 2))");
    if (o.movimentos.isEmpty()) {
        // The amount is the row's own: the terms' conditions choose the rows, and the window its
        // date, where it has one.
        const QString janela = janelaDaOrigem(s.origem, s.desde, ate, valoresDaFicha());
        return daFicha(janela.isEmpty() ? o.valor
                                        : QStringLiteral("CASE WHEN ") + janela + QStringLiteral(" THEN ") + o.valor +
                                              QStringLiteral(" END"));
    }
    QString guarda;
    if (guardada.at(i) && ligadas)
        guarda = QStringLiteral("CASE WHEN BIN_AND(G.GUARDAS, %1) <> 0 THEN ").arg(qint64(1) << i);
    else if (guardada.at(i))
        guarda = QStringLiteral("CASE WHEN ") +
                 (comMarcas ? marcadas(guardas.at(i)) : Condicao::ou(guardas.at(i)).sql(expressaoDaColuna, valores)) +
                 QStringLiteral(" THEN ");
    QStringList onde{o.ligacao};
    if (!dosMovimentos.at(i).sempre())
        onde << dosMovimentos.at(i).sql(expressaoDaColuna, valores);
    if (const QString janela = janelaDaOrigem(s.origem, s.desde, ate, valores); !janela.isEmpty())
        onde << janela;
    QString soma = QStringLiteral("(SELECT SUM(") + o.valor + QStringLiteral(") FROM ") + o.movimentos +
                   QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    // The sheet's columns the sum reads (the tie to its sheet, a condition on the sheet's columns) are
    // the derived table's, where there is one.
    if (comMarcas)
        soma = comReferenciasExternas(soma, [this](const QString& expressao) { return externa(expressao); });
    return guarda.isEmpty() ? soma : guarda + soma + QStringLiteral(" END");
}

// The reading's text, from the columns written: over the derived table of marks, joined to the
// admitted sheets bound to it, or over the sheets with the admissions in its WHERE.
QString ExecucaoAnexos::Leitura::escreveAConsulta(const QVector<Termo>& termos)
{
    // A condition of the movements may test a sheet's column too (an outer reference): the sheets'
    // tables are those every term's columns need.
    QVector<Coluna> testadas;
    for (const Termo& t : termos)
        testadas << t.dasFichas.colunas() << t.dosMovimentos.colunas();
    QString sql;
    if (comMarcas) {
        const QString onde = a.todas ? QString() : QStringLiteral(" WHERE ") + marcadas(admitidas);
        for (int m = 0; m < marcas.size(); ++m)
            dasFichas << QStringLiteral("IIF(") + marcas.at(m).sql(expressaoDaColuna, valoresDasFichas) +
                             QStringLiteral(", 1, 0) AS A") + QString::number(m);
        sql = QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") +
              dasFichas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + fichasDaLeitura(fichas, testadas) +
              QStringLiteral(") F") + onde;
        valores << valoresDasFichas;
    } else if (ligadas) {
        sql = QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
              fichasDaLeitura(fichas, testadas) +
              QStringLiteral(" INNER JOIN ANEXO_FICHA_ADMITIDA G ON G.LEITURA = ? AND G.FICHA = %1 AND G.PAR = %2")
                  .arg(chavesLigadas.first(), chavesLigadas.size() > 1 ? chavesLigadas.at(1) : QStringLiteral("0"));
        valores << leituraLigada;
    } else {
        sql = QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
              fichasDaLeitura(fichas, testadas);
        if (!a.todas)
            sql += QStringLiteral(" WHERE ") + escritaDasAdmitidas(admitidas).sql(expressaoDaColuna, valores);
    }
    return sql;
}

// The rows of `st`, each a sheet with its key first, and the sums read by date, each a statement of
// the window's movements grouped by the sheet's key, added to the sheets they belong to; then grouped
// by the columns the terms test.
void ExecucaoAnexos::Leitura::agrupaPorData(FbStatement& st, int lidas)
{
    const int nChaves = int(chaves.size());
    QVector<QVector<QVariant>> fichasLidas;
    QVector<QVector<qint64>> somasLidas;
    agrupaLinhas(st, nChaves + lidas, int(a.somas.size()), fichasLidas, somasLidas);
    st.close();
    for (const auto& [tabela, somas] : porData) {
        const DefinicaoOrigem o = definicaoDaOrigem(a.somas.at(somas.first()).origem);
        const int chave = int(chaves.indexOf(o.ligacao.section(QStringLiteral(" = "), 1)));
        const QString chaveDoMovimento = o.ligacao.section(QStringLiteral(" = "), 0, 0);
        QStringList colunas{chaveDoMovimento};
        QVariantList doPeriodo;
        for (int i : somas) {
            const QDate desde = a.somas.at(i).desde;
            if (desde.isValid()) {
                colunas << QStringLiteral("SUM(CASE WHEN ") + o.data + QStringLiteral(" >= ? THEN ") + o.valor +
                               QStringLiteral(" END)");
                doPeriodo << desde;
            } else {
                colunas << QStringLiteral("SUM(") + o.valor + QLatin1Char(')');
            }
        }
        doPeriodo << ate;
        FbStatement m(tr, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                              o.movimentos + QStringLiteral(" WHERE ") + o.data + QStringLiteral(" <= ? GROUP BY ") +
                              chaveDoMovimento);
        m.execute(doPeriodo);
        QVector<QVector<QVariant>> porChave;
        QVector<QVector<qint64>> centavosPorChave;
        agrupaLinhas(m, 1, int(somas.size()), porChave, centavosPorChave);
        m.close();
        QHash<qint64, int> linhaDaChave;
        for (int c = 0; c < porChave.size(); ++c)
            if (!AnnexModule::nulo(porChave.at(c).first()))
                linhaDaChave.insert(porChave.at(c).first().toLongLong(), c);
        for (int f = 0; f < fichasLidas.size(); ++f) {
            const QVariant& daFicha = fichasLidas.at(f).at(chave);
            if (AnnexModule::nulo(daFicha))
                continue;
            const auto c = linhaDaChave.constFind(daFicha.toLongLong());
            if (c == linhaDaChave.cend())
                continue;
            for (int j = 0; j < somas.size(); ++j)
                somasLidas[f][somas.at(j)] += centavosPorChave.at(*c).at(j);
        }
    }
    QHash<QByteArray, int> porValores;
    for (int f = 0; f < fichasLidas.size(); ++f)
        acrescentaPorValores(fichasLidas.at(f).mid(nChaves), somasLidas.at(f), porValores, a.grupos, a.centavos);
}

// Each test's column, read as whether the row's commitment is dated up to the test's day, becomes
// whether the group's sheet has a commitment so dated that the test's condition admits.
void ExecucaoAnexos::Leitura::marcaOsTestesDoEmpenho()
{
    const int n = int(a.colunas.size());
    const int k = int(a.testes.size());
    for (int i = 0; i < k; ++i) {
        QSet<qint64> comEmpenho;
        for (const QVector<QVariant>& g : std::as_const(a.grupos)) {
            if (g.at(n + i).toInt() != 1)
                continue;
            const std::optional<bool> passa = testes.at(i).doEmpenho().avalia([&](Coluna c) {
                const int j = a.posicao.at(int(c));
                return j >= 0 ? g.at(j) : QVariant();
            });
            if (passa && *passa)
                comEmpenho.insert(g.at(n + k).toLongLong());
        }
        for (QVector<QVariant>& g : a.grupos)
            g[n + i] = comEmpenho.contains(g.at(n + k).toLongLong()) ? 1 : 0;
    }
}

ExecucaoAnexos::Agrupada ExecucaoAnexos::le(FbTransaction& tr, const QString& fichas, const QDate& ate,
                                            const QVector<Termo>& termos, bool inteira)
{
    // The sheets read are those any term admits; each sum, of an origin's amounts a condition on the
    // movements admits, is taken only for the sheets of the terms that ask for it. Read whole, every
    // sheet and every sum: a sheet no term admits has no movement any term's condition passes (a
    // term's admission is weaker than its condition), so the groups give each term what it sums. The
    // sums of an origin read only for the sheets admitted (DefinicaoOrigem::soDasAdmitidas) keep
    // their guard there too.
    Leitura l(tr, fichas, ate, inteira);
    l.juntaTermos(termos);

    // The ledger's entries are the rows themselves, each with its amount: one sum, of every entry read.
    if (doRazao(fichas) && l.a.somas.size() == 1 && l.dosMovimentos.first().sempre()) {
        l.a.somas.first().todas = true;
        leLancamentos(tr, fichas, l.a, l.admitidas);
        return std::move(l.a);
    }

    l.escolheAsLidasPorData();
    l.escolheAsGuardadas();
    l.ligaAsAdmitidas();
    l.escreveAsColunas();
    const QString sql = l.escreveAConsulta(termos);

    // The sheets equal in every column the terms test are one group to them.
    FbStatement st(tr, sql);
    st.execute(l.valores);
    const int k = int(l.a.testes.size());
    const int lidas = int(l.a.colunas.size()) + k + (k > 0 ? 1 : 0);
    if (l.porData.empty())
        agrupaLinhas(st, lidas, int(l.a.somas.size()), l.a.grupos, l.a.centavos);
    else
        l.agrupaPorData(st, lidas);
    l.marcaOsTestesDoEmpenho();
    return std::move(l.a);
}

// The ledger's entries as read: the columns read from each entry itself, and the entity's, account's
// and sheets' columns an entry takes from their tables, each read once.
struct ExecucaoAnexos::Lancamentos
{
    QStringList brutas;    // the entry's own columns read
    QVector<int> daBruta;  // by column of the groups, the entry's column it is, or -1
    int unidade = -1;      // the entry's unit, where a column of its entity is tested
    int conta = -1;        // its account, where a column of the chart is tested
    int isf = -1;          // its own mark of surplus
    int fichaReceita = -1; // its revenue sheet
    int fichaDespesa = -1; // its expense sheet
    // The entities by EMPRESA: TIPO and TIPO_PLANO_PREV; the chart's accounts by BALCO (as "=" compares
    // it, without trailing blanks): BALCO and IDENTIFICADOR_SUP_FINAN.
    QHash<qint64, std::pair<QVariant, QVariant>> entidades;
    QHash<QString, std::pair<QVariant, QVariant>> plano;
    QHash<qint64, QVector<QVariant>> receitas;
    QHash<qint64, QVector<QVariant>> despesas;

    explicit Lancamentos(const QVector<Coluna>& colunas);
    int bruta(const QString& expressao);
    void leOsCadastros(FbTransaction& tr);
    QVector<QVariant> linha(const QVector<Coluna>& colunas, const QVector<QVariant>& bruto) const;
};

// The entry's columns each of `colunas` reads.
ExecucaoAnexos::Lancamentos::Lancamentos(const QVector<Coluna>& colunas) : daBruta(int(colunas.size()), -1)
{
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna c = colunas.at(i);
        if (daEntidadeDoLancamento(c)) {
            unidade = bruta(QStringLiteral("L.UG"));
        } else if (c == Coluna::ReceitaDaFichaRazao) {
            fichaReceita = bruta(QStringLiteral("L.FICHA_REC"));
        } else if (daDespesaDoLancamento(c) >= 0) {
            fichaDespesa = bruta(QStringLiteral("L.FICHA_DES"));
        } else if (doPlanoDoLancamento(c)) {
            conta = bruta(QStringLiteral("L.BALCO"));
            if (c == Coluna::SuperavitRazao)
                isf = bruta(QStringLiteral("L.ISF"));
        } else {
            daBruta[i] = bruta(expressaoDaColuna(c));
        }
    }
}

// The place of `expressao` among the entry's columns read, added where it is not yet.
int ExecucaoAnexos::Lancamentos::bruta(const QString& expressao)
{
    int i = int(brutas.indexOf(expressao));
    if (i < 0) {
        i = int(brutas.size());
        brutas << expressao;
    }
    return i;
}

// Reads the entities, the chart and the sheets whose columns the entries take, those alone.
void ExecucaoAnexos::Lancamentos::leOsCadastros(FbTransaction& tr)
{
    if (unidade >= 0) {
        FbStatement e(tr, QStringLiteral("SELECT EMPRESA, TIPO, TIPO_PLANO_PREV FROM TABEMPRESA"));
        e.execute();
        while (e.fetch()) {
            qint64 empresa = 0;
            if (e.integer(0, empresa))
                entidades.insert(empresa, {e.value(1), e.value(2)});
        }
    }
    if (conta >= 0) {
        FbStatement q(tr, QStringLiteral("SELECT BALCO, IDENTIFICADOR_SUP_FINAN FROM CONPLA_JUV"));
        q.execute();
        while (q.fetch()) {
            const QVariant balco = q.value(0);
            if (!AnnexModule::nulo(balco))
                plano.insert(semBrancosFinais(balco.toString()).toString(), {balco, q.value(1)});
        }
    }
    if (fichaReceita >= 0)
        receitas = porChave(tr, QStringLiteral("SELECT FICHA, CODRE FROM RECDIS"));
    if (fichaDespesa >= 0)
        despesas = porChave(tr, QStringLiteral("SELECT FICHA, CATEC_STN, COALESCE(CATEC_STN, CATEC), "
                                               "FUNCAO, SUBFUNCAO FROM DESDIS"));
}

// The group's row of `colunas` for the entries read as `bruto`.
QVector<QVariant> ExecucaoAnexos::Lancamentos::linha(const QVector<Coluna>& colunas,
                                                     const QVector<QVariant>& bruto) const
{
    const auto daFicha = [](const QHash<qint64, QVector<QVariant>>& fichas, const QVariant& ficha, int coluna) {
        if (AnnexModule::nulo(ficha))
            return QVariant();
        const auto f = fichas.constFind(ficha.toLongLong());
        return f != fichas.cend() ? f->at(coluna) : QVariant();
    };
    std::optional<std::pair<QVariant, QVariant>> entidade;
    if (unidade >= 0 && !AnnexModule::nulo(bruto.at(unidade)))
        if (const auto e = entidades.constFind(bruto.at(unidade).toLongLong()); e != entidades.cend())
            entidade = *e;
    std::optional<std::pair<QVariant, QVariant>> daConta;
    if (conta >= 0 && !AnnexModule::nulo(bruto.at(conta)))
        if (const auto q = plano.constFind(semBrancosFinais(bruto.at(conta).toString()).toString()); q != plano.cend())
            daConta = *q;
    const int n = int(colunas.size());
    QVector<QVariant> linha(n);
    for (int i = 0; i < n; ++i) {
        switch (colunas.at(i)) {
        case Coluna::EntidadeRazao:
            linha[i] = entidade ? bruto.at(unidade) : QVariant();
            break;
        case Coluna::TipoEntidadeRazao:
            linha[i] = entidade ? entidade->first : QVariant();
            break;
        case Coluna::PlanoEntidadeRazao:
            linha[i] = entidade ? entidade->second : QVariant();
            break;
        case Coluna::ContaNoPlanoRazao:
            linha[i] = daConta ? daConta->first : QVariant();
            break;
        case Coluna::SuperavitRazao:
            linha[i] = !AnnexModule::nulo(bruto.at(isf)) ? bruto.at(isf) : daConta ? daConta->second : QVariant();
            break;
        case Coluna::ReceitaDaFichaRazao:
            linha[i] = daFicha(receitas, bruto.at(fichaReceita), 0);
            break;
        case Coluna::ClasseStnDaFichaRazao:
        case Coluna::ClasseDaFichaRazao:
        case Coluna::FuncaoDaFichaRazao:
        case Coluna::SubfuncaoDaFichaRazao:
            linha[i] = daFicha(despesas, bruto.at(fichaDespesa), daDespesaDoLancamento(colunas.at(i)));
            break;
        default:
            linha[i] = bruto.at(daBruta.at(i));
        }
    }
    return linha;
}

void ExecucaoAnexos::leLancamentos(FbTransaction& tr, const QString& fichas, Agrupada& a,
                                   const QVector<Condicao>& admitidas)
{
    // Joined to every entry, the entity and the chart cost the database more than the entries
    // themselves: the entries are read with their unit and account, grouped by what they are, and
    // each group takes its entity's and account's columns from the two tables, read once. Both are
    // read by their keys (TABEMPRESA.EMPRESA, CONPLA_JUV.BALCO), as the outer joins would: an entry
    // whose unit or account is not there has those columns null. So with the entry's revenue and
    // expense sheets (RECDIS, DESDIS by FICHA), which a statement reads by a sub-select on each entry.
    Lancamentos l(a.colunas);
    QVariantList valores;
    const Condicao admissao = a.todas ? Condicao() : escritaDasAdmitidas(admitidas);
    QString sql = QStringLiteral("SELECT ") + l.brutas.join(QStringLiteral(", ")) +
                  (l.brutas.isEmpty() ? QString() : QStringLiteral(", ")) +
                  definicaoDaOrigem(Origem::LancamentoRazao).valor + QStringLiteral(" FROM ") +
                  fichasDaLeitura(fichas, admissao.colunas());
    QStringList onde;
    if (!admissao.sempre())
        onde << admissao.sql(expressaoDaColuna, valores);
    // The window bounds the entries read, whole or not: an entry after it is in no term's sum.
    const Agrupada::Soma& soma = a.somas.first();
    if (const QString janela = janelaDaOrigem(soma.origem, soma.desde, a.ate, valores); !janela.isEmpty())
        onde << janela;
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    FbStatement st(tr, sql);
    st.execute(valores);
    QVector<QVector<QVariant>> lidos;
    QVector<QVector<qint64>> centavosLidos;
    agrupaLinhas(st, int(l.brutas.size()), 1, lidos, centavosLidos);
    st.close();
    l.leOsCadastros(tr);

    // Groups of entries alike in every column the terms test are one group to them.
    QHash<QByteArray, int> porValores;
    for (int g = 0; g < lidos.size(); ++g)
        acrescentaPorValores(l.linha(a.colunas, lidos.at(g)), {centavosLidos.at(g).at(0)}, porValores, a.grupos,
                             a.centavos);
}

namespace {

// The sum of centavos(g) over the groups g (each a row of the columns at `posicao`, -1 for a column
// not read) that `condicao` admits, with SQL's three-valued logic; centavos(g) may refuse a group
// (nullopt) before its condition is tested.
// The tests of the sheet's commitments the reading holds (`testes`, their chave()) are each group's
// columns from `primeiroTeste` on, 1 where the test is true.
template <typename Centavos>
qint64 somaDosGrupos(const QVector<QVector<QVariant>>& grupos, const QVector<int>& posicao, const Condicao& condicao,
                     Centavos centavos, const QStringList& testes = {}, int primeiroTeste = 0)
{
    const QVector<std::pair<Condicao, int>> lugares = lugaresDosTestes(condicao, testes);
    qint64 total = 0;
    for (int g = 0; g < grupos.size(); ++g) {
        const std::optional<qint64> valor = centavos(g);
        if (!valor)
            continue;
        const QVector<QVariant>& grupo = grupos.at(g);
        // A condition without tests of the sheet's commitments asks for none: no answer is made for
        // each group.
        const std::optional<bool> passa = condicao.avalia(
            [&](Coluna c) {
                const int j = posicao.at(int(c));
                return j >= 0 ? grupo.at(j) : QVariant();
            },
            lugares.isEmpty() ? Condicao::FichaComEmpenho() : testesNoGrupo(lugares, [&](int i) {
                return grupo.at(primeiroTeste + i).toInt() == 1;
            }));
        if (passa && *passa)
            total += *valor;
    }
    return total;
}

} // namespace

qint64 ExecucaoAnexos::somaPelaConsulta(FbDatabase& db, FbTransaction& tr, const Parcela& parcela, const QDate& ate)
{
    const BoundSql c = Regra::consultaDaParcela(parcela, ate);
    QStringList chave{c.sql};
    for (const QVariant& v : c.values)
        chave << v.toString();
    const auto [lida, nova] = m_pelaConsulta.try_emplace({&db, chave.join(QChar(0x1f))}, 0);
    if (nova) {
        FbStatement st(tr, c.sql);
        st.execute(c.values);
        ++m_leituras;
        if (st.fetch())
            lida->second = Money::cents(st.value(0));
    }
    return lida->second;
}

qint64 ExecucaoAnexos::somaDasColetas(FbDatabase& db, const Termo& termo) const
{
    // Only the groups of the months the term admits are tested: a line's month is one of twelve.
    const Coletas& c = *m_coletas.at(&db);
    return somaDosGrupos(c.agrupada.grupos, c.agrupada.posicao, termo.dasFichas, [&](int g) -> std::optional<qint64> {
        if (!(termo.meses & (1u << c.mesDoGrupo.at(g))))
            return std::nullopt;
        return c.agrupada.centavos.at(g).at(0);
    });
}

qint64 ExecucaoAnexos::soma(const Agrupada& a, int indice, const Termo& termo)
{
    return somaDosGrupos(
        a.grupos, a.posicao, termo.dasFichas,
        [&](int g) -> std::optional<qint64> { return a.centavos.at(g).at(indice); }, a.testes, int(a.colunas.size()));
}

QVariantMap ExecucaoAnexos::valores(FbDatabase& db, FbTransaction& tr, const Regra& regra)
{
    exigeLeitura(regra);
    // A term's amount, in cents, with its sign.
    const auto parteDe = [&](const Parcela& p) -> qint64 {
        qint64 parte = 0;
        if (daProcedimento(p.origem)) {
            confereJanela(p, p.diaDaChamada(regra.ate));
            parte = somaAPagar(aPagar(db, tr, p.diaDaChamada(regra.ate), p.condicao.colunas()), p);
            return p.sinal < 0 ? -parte : parte;
        }
        std::optional<std::pair<const Agrupada*, int>> lida;
        const PorEmpenho* doPasso = nullptr;
        std::optional<Termo> t;
        if (daCaminhada(p.origem) || tambemDaCaminhada(p.origem)) {
            confereJanela(p, regra.ate);
            if (porMeses(p, regra.ate))
                doPasso = porEmpenho(db, p, regra.ate);
        }
        if (!doPasso) {
            t = termoDe(comoLida(db, tr, p));
            lida = cobertura(db, *t, regra.ate);
        }
        if (doPasso) {
            parte = doPasso->soma(p, regra.ate);
        } else if (lida) {
            parte = t->origem == Origem::ArrecadacaoPorMovimento ? somaDasColetas(db, *t)
                                                                 : soma(*lida->first, lida->second, *t);
        } else if (definicaoDaOrigem(p.origem).lidaPelaConsulta) {
            parte = somaPelaConsulta(db, tr, p, regra.ate);
        } else {
            const BoundSql c = Regra::consultaDaParcela(p, regra.ate);
            FbStatement st(tr, c.sql);
            st.execute(c.values);
            ++m_leituras;
            if (st.fetch())
                parte = Money::cents(st.value(0));
        }
        return p.sinal < 0 ? -parte : parte;
    };
    QVariantMap resultado;
    for (const ValorRegra& v : regra.valores) {
        qint64 total = 0;
        for (const Parcela& p : v.parcelas)
            total += parteDe(p);
        // The deduction is taken off only where its sum is above zero.
        qint64 desconto = 0;
        for (const Parcela& p : v.descontoSePositivo)
            desconto += parteDe(p);
        if (desconto > 0)
            total -= desconto;
        for (const EscolhaPorGrupo& e : v.escolhas)
            total += somaDaEscolha(db, tr, e, regra.ate);
        resultado.insert(v.nome.toUpper(), QVariant::fromValue(Decimal(total, 2)));
    }
    return resultado;
}

qint64 ExecucaoAnexos::somaDaEscolha(FbDatabase& db, FbTransaction& tr, const EscolhaPorGrupo& escolha,
                                     const QDate& ate)
{
    const BoundSql c = escolha.consulta(ate);
    QStringList chave{c.sql};
    for (const QVariant& v : c.values)
        chave << v.toString();
    const auto k = std::make_pair(&db, chave.join(QChar(0x1f)));
    if (const auto lida = m_escolhas.find(k); lida != m_escolhas.end())
        return lida->second;
    FbStatement st(tr, c.sql);
    st.execute(c.values);
    ++m_leituras;
    const qint64 soma = st.fetch() ? Money::cents(st.value(0)) : 0;
    m_escolhas.emplace(k, soma);
    return soma;
}

const ExecucaoAnexos::APagarLido& ExecucaoAnexos::aPagar(FbDatabase& db, FbTransaction& tr, const QDate& data,
                                                         const QVector<Coluna>& testadas)
{
    const auto chave = std::make_pair(&db, data);
    const auto lido = m_aPagar.find(chave);
    if (lido != m_aPagar.end() &&
        std::all_of(testadas.begin(), testadas.end(), [&](Coluna c) { return lido->second.posicao.at(int(c)) >= 0; }))
        return lido->second;
    // The columns the terms test, with those an earlier reading of the day read: the procedure is
    // called again only for a term that tests a column no reading of its day has (the terms prepared
    // together ask once, for all of theirs). Reading every column a rule could test would cost a
    // lookup of the commitment's reinforced one for each row, and many columns, for nothing.
    APagarLido a;
    for (Coluna c : colunasDaOrigem(Origem::APagar))
        if (testadas.contains(c) || (lido != m_aPagar.end() && lido->second.posicao.at(int(c)) >= 0))
            a.colunas << c;
    a.posicao.fill(-1, kNumeroDeColunas);
    for (int i = 0; i < a.colunas.size(); ++i)
        a.posicao[int(a.colunas.at(i))] = i;
    // The sheet's columns, and its entity's presence, come from the run's sheets (read once, with the
    // same expressions): the procedure's rows are joined to their commitment alone, for its own columns,
    // and to their sheet only where one of those falls back on the sheet's. A join per row to the sheet
    // and its entity cost the reading about a fifth more, and grouping the rows by every text column
    // about as much again; the rows are grouped by sheet and the commitment's columns instead, and each
    // group takes its sheet's columns after.
    Empenhos& e = fichas(db, tr);
    QVector<int> doEmpenho; // places in a.colunas of the commitment's own columns, in the statement's order
    QStringList expressoes{QStringLiteral("A.FICHA")};
    bool comFicha = false;
    for (int i = 0; i < a.colunas.size(); ++i) {
        if (e.posicaoNaFicha.at(int(a.colunas.at(i))) >= 0)
            continue;
        const QString expressao = expressaoDaColuna(a.colunas.at(i));
        comFicha = comFicha || expressao.contains(QStringLiteral("D."));
        doEmpenho << i;
        expressoes << expressao;
    }
    expressoes << QStringLiteral("A.APAGAR") << QStringLiteral("A.PROCESSADO") << QStringLiteral("A.NPROCESSADO");
    FbStatement st(tr, QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM CALCULA_APAGAR(?) A INNER JOIN DESPES E ON E.PKEMP = A.PKEMP") +
                           (comFicha ? QStringLiteral(" INNER JOIN DESDIS D ON D.FICHA = A.FICHA") : QString()));
    st.execute({data});
    ++m_leituras;
    QVector<QVector<QVariant>> porFicha;
    QVector<QVector<qint64>> centavosPorFicha;
    agrupaLinhas(st, 1 + int(doEmpenho.size()), 3, porFicha, centavosPorFicha);
    // A row of a sheet there is not joins nothing, as in the join with the sheets. Groups alike in every
    // column (of sheets alike in those tested) stay apart: a term sums them all the same.
    for (int g = 0; g < porFicha.size(); ++g) {
        const QVector<QVariant>& lida = porFicha.at(g);
        const auto linha =
            lida.at(0).isNull() ? e.linhaDaFicha.constEnd() : e.linhaDaFicha.constFind(lida.at(0).toInt());
        if (linha == e.linhaDaFicha.constEnd())
            continue;
        const QVector<QVariant>& ficha = e.fichas.at(*linha);
        QVector<QVariant> grupo(a.colunas.size());
        for (int i = 0; i < a.colunas.size(); ++i) {
            const int naFicha = e.posicaoNaFicha.at(int(a.colunas.at(i)));
            if (naFicha >= 0)
                grupo[i] = ficha.at(naFicha);
        }
        for (int j = 0; j < doEmpenho.size(); ++j)
            grupo[doEmpenho.at(j)] = lida.at(1 + j);
        a.grupos << grupo;
        a.centavos << centavosPorFicha.at(g);
        a.comEntidade << e.comEntidade.at(*linha);
    }
    m_aPagar[chave] = std::move(a);
    return m_aPagar.at(chave);
}

qint64 ExecucaoAnexos::somaAPagar(const APagarLido& a, const Parcela& parcela)
{
    const QVector<Coluna> testadas = parcela.condicao.colunas();
    const bool testaEntidade = std::any_of(testadas.begin(), testadas.end(), [](Coluna c) {
        return c == Coluna::TipoEntidadeDespesa || c == Coluna::NaturezaEntidadeDespesa ||
               c == Coluna::PlanoEntidadeDespesa;
    });
    const int valor = valorAPagar(parcela.origem);
    return somaDosGrupos(a.grupos, a.posicao, parcela.condicao, [&](int g) -> std::optional<qint64> {
        if (testaEntidade && !a.comEntidade.at(g))
            return std::nullopt;
        return a.centavos.at(g).at(valor);
    });
}
