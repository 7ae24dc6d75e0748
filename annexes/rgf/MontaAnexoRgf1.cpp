/*
 * Declares RGF annex 1 edition by edition and turns each line into rules over the expense and
 * ledger movements. The context's year and layout pick an EdicaoRgf1, which gives the printed
 * lines, the sums and a few switches. The year's condition table gives each national line one
 * classification list for the exercise and one for the previous exercise. A line's condition is
 * built by regraDaEdicao, wrapped with scope, months and unpaid commitments by regraDeDespesa, and
 * returned by regraDaLinha. State layouts are handed over to LayoutEstadualRgf1 at each of these
 * points, after disponivel has confirmed that one exists. The commitment listing reuses the same
 * condition tables, sometimes those of another year.
 */
#include "annexes/rgf/MontaAnexoRgf1.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/ListagemEmpenhos.h"
#include "annexes/engine/PeriodoAnexo.h"
#include "annexes/rgf/LayoutEstadualRgf1.h"
#include "annexes/rgf/Rgf1LayoutGo.h"
#include "annexes/rgf/Rgf1LayoutRs.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------

using Linhas = QVector<LinhaAnexo>;

// SQL and SOMA go into a line's filter, DESPESA and RCL into its report type. The report type is
// what linhas(secao) compares with the section asked for, so a line declared with another text
// would appear only when no section is given.
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kRcl = QStringLiteral("RCL");

using LinhasRgf1 = EdicaoDeTabela<LinhaDeclarada>;
using MudancaLinhaRgf1 = Mudanca<LinhaDeclarada>;

// The three numbers are the line's position by level, with 0 for a level not used: (1, 1, 10) is
// the tenth position under 1.1, and (1, 0, 0) a heading.
LinhaDeclarada linhaRgf1(int n1, int n2, int n3, const char* descricao, const QString& filtro,
                         const QString& tipoRelatorio, const char* impressao = "1")
{
    // The descriptions carry accented letters and must be decoded as UTF-8; the print type is a
    // plain digit, for which Latin-1 is enough.
    return {{n1, n2, n3}, filtro, QString::fromLatin1(impressao), QString::fromUtf8(descricao), tipoRelatorio};
}

// The national expense lines and the month-label line (code 0).
const LinhasRgf1 kDespesaRgf1De2019{
    {1, linhaRgf1(1, 0, 0, "DESPESA BRUTA COM PESSOAL(I)", kSoma, kDespesa)},
    {2, linhaRgf1(1, 1, 0, "    Pessoal Ativo", kSoma, kDespesa)},
    {3, linhaRgf1(1, 1, 10, "        Vencimentos, Vantagens e Outras Despesas Variáveis", kSql, kDespesa)},
    {4, linhaRgf1(1, 1, 20, "        Obrigações Patronais", kSql, kDespesa)},
    {5, linhaRgf1(1, 1, 30, "        Benefícios Previdênciários", kSql, kDespesa)},
    {6, linhaRgf1(1, 2, 0, "    Pessoal Inativo e Pensionistas", kSoma, kDespesa)},
    {7, linhaRgf1(1, 2, 10, "        Aposentadorias, Reserva e Reformas", kSql, kDespesa)},
    {8, linhaRgf1(1, 2, 20, "        Pensões", kSql, kDespesa)},
    {9, linhaRgf1(1, 2, 30, "        Outros Benefícios Previdenciários", kSql, kDespesa)},
    {10, linhaRgf1(1, 3, 0,
                   "    Outras despesas de pessoal decorrentes de contratos de terceirização (§1º do art. 18 da LRF)",
                   kSql, kDespesa)},
    {11, linhaRgf1(2, 0, 0, "DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)", kSoma, kDespesa)},
    {12, linhaRgf1(2, 1, 0, "    Indenizações por Demissão e Incentivos à Demissão Voluntária", kSql, kDespesa)},
    {13, linhaRgf1(2, 2, 0, "    Decorrentes de Decisão Judicial de período anterior ao da apuração", kSql, kDespesa)},
    {14,
     linhaRgf1(2, 3, 0, "    Despesas de Exercícios Anteriores de período anterior ao da apuração", kSql, kDespesa)},
    {15, linhaRgf1(2, 4, 0, "    Inativos e Pensionistas com Recursos Vinculados", kSql, kDespesa)},
    {16, linhaRgf1(3, 0, 0, "DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)", kSoma, kDespesa, "2")},
    {0, linhaRgf1(0, 0, 0, "MESES", QStringLiteral("MES"), kDespesa)},
};

// Shared by the 2021 and 2022 tables, so that the line keeps its text when its filter changes from
// MANUAL to SQL.
const char* const kNaoExecutada = "    Despesa com Pessoal não Executada Orçamentariamente";

// 2021: the expense not executed through the budget, after line 10; nothing computes it.
const LinhasRgf1 kDespesaRgf1De2021{
    kDespesaRgf1De2019,
    {MudancaLinhaRgf1::insereApos(10, 25, linhaRgf1(1, 4, 0, kNaoExecutada, QStringLiteral("MANUAL"), kDespesa))}};

// 2022: without lines 5 and 9; line 25 is read from the ledger.
const LinhasRgf1 kDespesaRgf1De2022{kDespesaRgf1De2021,
                                    {
                                        MudancaLinhaRgf1::troca(25, linhaRgf1(1, 4, 0, kNaoExecutada, kSql, kDespesa)),
                                        MudancaLinhaRgf1::retira(5),
                                        MudancaLinhaRgf1::retira(9),
                                    }};

// The revenue and limit lines, keyed by what they hold: 1 the net current revenue, 2 the transfers
// for individual amendments, 3 those for the states' benches, 4 the adjusted revenue, 5 the total
// expense, 6 to 8 the maximum, prudential and alert limits. A layout numbers them one after the
// other from a code of its own, each on the first level of its position (linhasDaRcl).
const LinhasRgf1 kRclRgf1De2019{
    {1, linhaRgf1(0, 0, 0, "RECEITA CORRENTE LÍQUIDA - RCL (IV)", kSoma, kRcl)},
    {2, linhaRgf1(0, 0, 0,
                  "(-) Transferências obrigatórias da União relativas às emendas individuais(V) (§13, art. 166 da CF)",
                  kSoma, kRcl)},
    {4, linhaRgf1(0, 0, 0, "=RECEITA CORRENTE LÍQUIDA AJUSTADA (VI)", kSoma, kRcl)},
    {5, linhaRgf1(0, 0, 0, "DESPESA TOTAL COM PESSOAL - DTP (VII) = (III a + III b)", kSoma, kRcl, "2")},
    {6, linhaRgf1(0, 0, 0, "LIMITE MÁXIMO (VIII) (incisos I, II e III, art. 20 da LRF)", kSoma, kRcl, "3")},
    {7, linhaRgf1(0, 0, 0, "LIMITE PRUDENCIAL (IX) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)", kSoma, kRcl,
                  "4")},
    {8, linhaRgf1(0, 0, 0, "LIMITE DE ALERTA (X) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)", kSoma, kRcl,
                  "5")},
};

// 2020: the bench amendments' transfers after the individual ones; the numerals of the lines after
// them move on.
const LinhasRgf1 kRclRgf1De2020{
    kRclRgf1De2019,
    {
        MudancaLinhaRgf1::troca(
            2, linhaRgf1(0, 0, 0,
                         "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, "
                         "da CF) (V) ",
                         kSoma, kRcl)),
        MudancaLinhaRgf1::insereApos(
            2, 3,
            linhaRgf1(0, 0, 0,
                      "(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § 16 da CF) "
                      "(VI)",
                      kSoma, kRcl)),
        MudancaLinhaRgf1::troca(4,
                                linhaRgf1(0, 0, 0,
                                          "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                          "PESSOAL (VII) = (IV - V - VI)",
                                          kSoma, kRcl)),
        MudancaLinhaRgf1::troca(
            5, linhaRgf1(0, 0, 0, "DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)", kSoma, kRcl, "2")),
        MudancaLinhaRgf1::troca(
            6, linhaRgf1(0, 0, 0, "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)", kSoma, kRcl, "3")),
        MudancaLinhaRgf1::troca(7, linhaRgf1(0, 0, 0,
                                             "LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)",
                                             kSoma, kRcl, "4")),
        MudancaLinhaRgf1::troca(
            8, linhaRgf1(0, 0, 0, "LIMITE DE ALERTA (XI) =  (0,90 x IX) (inciso II do §1º do art. 59 da LRF)", kSoma,
                         kRcl, "5")),
    }};

// The lines of a revenue table, numbered from `primeiro`, the n-th on level n.
Linhas linhasDaRclDe(const LinhasRgf1& tabela, int primeiro)
{
    // Codes and levels come from the running count, not from the table's key. The 2019 table has
    // no key 3, yet its seven lines get the codes 17 to 23 without a gap when `primeiro` is 17;
    // the eight lines of 2020 get 17 to 24, which leaves 25 free for the expense line added in
    // 2021.
    Linhas l;
    int n = 0;
    for (const auto& [chave, d] : tabela.linhas()) {
        Q_UNUSED(chave);
        l << LinhaAnexo{{n + 1, 0, 0}, primeiro + n, d.descricao, d.filtro, d.tipoRelatorio, d.tipoImpressao, {}};
        ++n;
    }
    return l;
}

// The code of the national net current revenue line; the revenue lines follow it.
constexpr int kPrimeiraLinhaRcl = 17;

QVector<SomaAnexo> somasNacionais(bool comLinha25)
{
    // All five sums cover the same columns, the twelve months as well as TOTAL and RNPROC, so the
    // total column is summed down the lines like a month.
    const QStringList colunas = MontaAnexoRgf1::colunasSoma();
    return {
        {2, QStringLiteral("3+4+5+"), {}, colunas},
        {6, QStringLiteral("7+8+9+"), {}, colunas},
        {1, comLinha25 ? QStringLiteral("2+6+10+25+") : QStringLiteral("2+6+10+"), {}, colunas},
        {11, QStringLiteral("12+13+14+15+"), {}, colunas},
        {16, QStringLiteral("1+11-"), {}, colunas},
    };
}

// ---------------------------------------------------------------------------------------------
// Line conditions
// ---------------------------------------------------------------------------------------------

const char* const kL3 =
    "3.1.20 3.1.22 3.1.31 3.1.32 3.1.35 3.1.36 3.1.40 3.1.41 3.1.42 3.1.45 3.1.46 3.1.50 3.1.60 3.1.67 3.1.71 3.1.72 "
    "3.1.73 3.1.74 3.1.75 3.1.76 3.1.93 3.1.94 3.1.99 3.1.__.04 3.1.__.11 3.1.90.12 3.1.__.16 3.1.90.17 3.1.__.41 "
    "3.1.__.67 3.1.90.91.01 3.1.90.91.02 3.1.90.91.08 3.1.90.91.11 3.1.90.91.14 3.1.90.91.17 3.1.90.91.20 "
    "3.1.90.91.25 3.1.90.91.26 3.1.90.91.27 3.1.90.91.97 3.1.90.91.99 3.1.90.92.04 3.1.90.92.11 3.1.90.92.12 "
    "3.1.90.92.16 3.1.90.92.17 3.1.90.92.91 3.1.90.92.94 3.1.90.92.96 3.1.90.92.98 3.1.90.92.99 3.1.90.94.01 "
    "3.1.90.94.02 3.1.90.94.14 3.1.90.94.15 3.1.90.94.98 3.1.90.94.99 3.1.__.96 3.1.__.99 3.1.91.91.99 3.1.91.92.04 "
    "3.1.91.92.91 3.1.91.92.96 3.1.91.92.98 3.1.91.92.99 3.1.91.94.98 3.1.91.94.99 3.1.95.91 3.1.95.92 3.1.95.94 "
    "3.1.96.91 3.1.96.92 3.1.96.94";
const char* const kL4 = "3.1.__.07 3.1.__.13 3.1.90.92.07 3.1.90.92.13 3.1.91.91.51 3.1.91.91.52 3.1.91.91.53 "
                        "3.1.91.91.54 3.1.91.92.13 3.1.91.94.51 3.1.91.92.05 3.1.91.92.06 3.1.91.92.07 3.1.91.92.08 "
                        "3.1.91.92.09 3.1.91.92.10 3.1.91.92.11 3.1.91.92.12 3.1.91.92.51";
const char* const kL7 = "3.1.90.01 3.1.90.91.09 3.1.90.91.12 3.1.90.91.15 3.1.90.91.18 3.1.90.91.23 3.1.90.91.24 "
                        "3.1.90.91.28 3.1.90.91.29 3.1.90.92.01 3.1.90.94.03 3.1.90.94.04";
const char* const kL8 = "3.1.90.03 3.1.90.91.10 3.1.90.91.13 3.1.90.91.16 3.1.90.91.19 3.1.90.91.30 3.1.90.91.31 "
                        "3.1.90.91.36 3.1.90.91.37 3.1.90.92.59 3.1.90.94.06 3.1.90.94.13 3.1.90.92.03";
const char* const kL10 = "3.3.__.34 3.3.90.92.34";

const char* const kL5Atual2020 = "3.1.90.05.01 3.1.90.05.03 3.1.90.04.04 3.1.90.05.09 3.1.90.05.10 3.1.90.92.05";
const char* const kL5Anterior2020 =
    "3.1.90.05.01 3.1.90.05.03 3.1.90.04.04 3.1.90.05.09 3.1.90.05.10 3.1.90.05.98 3.1.90.05.99 3.1.90.92.05";
const char* const kL9Atual2020 = "3.1.90.05.05 3.1.90.05.06 3.1.90.05.07 3.1.90.05.08 3.1.90.05.98 3.1.90.05.99";
const char* const kL9Anterior2020 = "3.1.90.05.05 3.1.90.05.06 3.1.90.05.07 3.1.90.05.08";

QString l(const char* lista)
{
    return QString::fromLatin1(lista);
}

} // namespace

// ---------------------------------------------------------------------------------------------

MontaAnexoRgf1::MontaAnexoRgf1(const ContextoRgf1& contexto) : CatalogoAnexo(contexto.catalogo), m_rgf(contexto) {}

// Fourteen names: MES1 to MES12, then TOTAL and RNPROC. The months are not padded here, unlike the
// MES01 to MES12 of valorDoMes, so the two sets of names match only from October on.
QStringList MontaAnexoRgf1::colunasSoma()
{
    QStringList c;
    for (int n = 1; n <= 12; ++n)
        c << QStringLiteral("MES%1").arg(n);
    c << QStringLiteral("TOTAL") << QStringLiteral("RNPROC");
    return c;
}

// One edition of the annex: the national layout of a year, with what its statements read, or the
// state courts' layouts, whose lines, sums and statements are each state's (LayoutEstadualRgf1).
struct EdicaoRgf1
{
    // When this is true the two table pointers stay null, so code that reads `despesa` or `rcl`
    // has to test it, or the pointer, first. The editions are initialised by position and most
    // members are bool: a member inserted in the middle would shift the later values without a
    // compile error.
    bool estadual = false;
    // Points to a table with static lifetime; several editions may share one, as 2019 and 2020 do,
    // so an edit to it reaches all of them.
    const LinhasRgf1* despesa = nullptr; // the expense lines
    const LinhasRgf1* rcl = nullptr;     // the revenue and limit lines, from kPrimeiraLinhaRcl
    bool somasComLinha25 = false;
    bool condicaoVaziaSemTermo = false;    // an empty condition adds no "AND ()" to the statement
    // Chooses the source column given to regraDaEdicao for the unpaid commitments: the sheet's
    // when true, the commitment's own when false. The monthly part reads the sheet's source in
    // both cases.
    bool fonteNaDotacao = false;           // the unpaid commitments' source is their appropriation's (Y)
    bool complemento = false;              // the source's complement is read on each part's own alias
    bool restosExtraorcamentarios = false; // unpaid commitments of extra-budget items, whatever the context says
    // With unpaid commitments of 2021, the liquidations of commitments made in 2020 are not
    // subtracted. Only that one year is left out.
    bool semAnoAnterior = false;           // the unpaid commitments leave out those made in the year before theirs
    int linhaDoRazao = 0;                  // the line read from the ledger, without unpaid commitments (0: none)
    const char* contaDoRazao = "";         // the prefix of that line's accounts
};

// The state edition covers every year in kEdicoesRgf1, so finding it proves nothing about the
// state or the year; LayoutEstadualRgf1 decides. The other methods dereference edicao() and
// LayoutEstadualRgf1::para only after this has returned true.
bool MontaAnexoRgf1::disponivel() const
{
    const EdicaoRgf1* e = edicao();
    return e && (!e->estadual || LayoutEstadualRgf1::existe(m_rgf));
}

// An edition that is not available gives an empty list. The national list holds the expense lines
// first and then the revenue lines, numbered from 17; a state layout supplies its whole list
// itself. The section filter then works the same way on both.
QVector<LinhaAnexo> MontaAnexoRgf1::linhas(const QString& secao) const
{
    if (!disponivel())
        return {};
    const EdicaoRgf1& e = *edicao();
    const Linhas todas = e.estadual ? LayoutEstadualRgf1::para(m_rgf)->linhas()
                                    : linhasDaEdicao(*e.despesa, [](const QString& t) { return t; }) +
                                          linhasDaRclDe(*e.rcl, kPrimeiraLinhaRcl);
    // An empty section asks for the whole annex, not for lines without a report type.
    if (secao.isEmpty())
        return todas;
    Linhas da;
    for (const LinhaAnexo& linhaAnexo : todas)
        if (linhaAnexo.tipoRelatorio == secao)
            da << linhaAnexo;
    return da;
}

// Sums exist only for the expense section. The revenue lines are marked SOMA too, but asking for
// the RCL section gives no sums here.
QVector<SomaAnexo> MontaAnexoRgf1::somas(const QString& secao) const
{
    if ((!secao.isEmpty() && secao != kDespesa) || !disponivel())
        return {};
    const EdicaoRgf1& e = *edicao();
    return e.estadual ? LayoutEstadualRgf1::para(m_rgf)->somas() : somasNacionais(e.somasComLinha25);
}

namespace {

// The years whose lines of ANEXO_RGF_01_EXECUTADA are grouped apart from the catalogue's codes.
const Edicao<bool> kExecutadasRgf1[] = {
    {2021, 2022, layouts::kTodos, true},
};

} // namespace

// Translates a catalogue code into the code or codes under which the executed lines are grouped.
// For 2021 and 2022, "16" gives "6", "15" gives "7,8" and "28" gives "25"; in 2020 "15" stays
// "15". The answer can therefore be a comma-separated list and must not be converted to a single
// number.
QString MontaAnexoRgf1::cadDespesa(const QString& codigo, const QString& layout, const QString& exercicio)
{
    // The flag serves two conversions in turn. It has to be tested for the exercise before the
    // code's conversion overwrites it; an exercise that is not a number returns the code
    // unchanged.
    bool ok = false;
    const VarianteAnexo variante = VarianteAnexo::de(exercicio.toInt(&ok), layout, {});
    const bool* executadas = edicaoDe(variante, kExecutadasRgf1);
    if (!ok || !executadas || !*executadas)
        return codigo;
    const int linhaAnexo = codigo.toInt(&ok);
    // A code that is not a number becomes -1, which no case matches, so the text comes back as it
    // was given.
    switch (ok ? linhaAnexo : -1) {
    case 6:
    case 16:
        return QStringLiteral("6");
    case 15:
        return QStringLiteral("7,8");
    case 28:
        return QStringLiteral("25");
    default:
        return codigo;
    }
}

// ---------------------------------------------------------------------------------------------
// The national lines' conditions
// ---------------------------------------------------------------------------------------------

namespace {

using regras::Coluna;
using regras::Condicao;

using Forma = MontaAnexoRgf1::Forma;
using ParteDaLinha = MontaAnexoRgf1::ParteDaLinha;
using CondicaoDaLinha = MontaAnexoRgf1::CondicaoDaLinha;

// Lista is the default form and the only one that understands "|" between alternatives; the other
// forms pass their list to regraDaLista, where a "|" would be taken for a prefix.
ParteDaLinha parte(const QString& lista, Forma forma = Forma::Lista)
{
    return {forma, lista};
}

// For the lines that read the same classes on the exercise and on the previous one. The flag
// belongs to the line as a whole, so it holds for both parts.
CondicaoDaLinha nasDuas(const ParteDaLinha& p, bool apuradoAntes = false)
{
    return {p, p, apuradoAntes};
}

// A prefix that no classification begins with. It keeps the line in the table, so that
// regraDaEdicao reports it as existing, while selecting nothing. An empty list would not do the
// same: it would leave the OR without any term.
const QString kNenhuma = QStringLiteral("-1");
// An exclusion binds only the alternative it is written in. 3.1.90.92.01 is refused by the first
// alternative, 3.1.90.92.11 is accepted by it, and 3.3.90.92.34 comes in through the second.
const QString kLinha14 = QStringLiteral("3.1.__.92 !3.1.90.92.01 !3.1.90.92.03 | 3.3.90.92.34");

using CondicoesRgf1 = EdicaoDeTabela<CondicaoDaLinha>;
using MudancaRgf1 = Mudanca<CondicaoDaLinha>;

const CondicoesRgf1 kCondicoes2019{
    {3,
     {parte(l(kL3)),
      parte(QStringLiteral("c:3.1.__.04 c:3.1.__.07 c:3.1.__.08 c:3.1.__.11 c:3.1.90.12 c:3.1.__.16 c:3.1.90.17 "
                           "c:3.1.__.67 c:3.1.__.96 c:3.1.__.99 3.1.__.91.01 3.1.__.91.02 3.1.__.91.08 3.1.__.91.11 "
                           "3.1.__.91.14 3.1.__.91.17 3.1.__.91.20 3.1.__.91.25 3.1.__.91.26 3.1.__.91.27 "
                           "3.1.__.91.97 3.1.__.91.99 3.1.__.94.01 3.1.__.94.02 3.1.__.94.14 3.1.__.94.15 "
                           "3.1.__.94.99 3.1.71.70 3.1.__.92 !3.1.__.92.01 !3.1.__.92.03 !3.1.__.92.05 "
                           "!3.1.__.92.13 !3.1.__.92.59"))}},
    {4, {parte(l(kL4)), parte(QStringLiteral("c:3.1.__.13 3.1.__.91.5 3.1.__.92.13 3.1.__.94.51"))}},
    {5,
     {parte(l(kL5Anterior2020)), parte(QStringLiteral("3.1.__.05.01 3.1.__.05.03 3.1.__.05.04 3.1.__.05.09 "
                                                      "3.1.__.05.99 c:3.1.__.09 3.1.__.92.05"))}},
    {7,
     {parte(l(kL7)), parte(QStringLiteral("c:3.1.__.01 3.1.__.91.09 3.1.__.91.12 3.1.__.91.15 3.1.__.91.18 "
                                          "3.1.__.91.23 3.1.__.91.24 3.1.__.91.28 3.1.__.91.29 3.1.__.92.01 "
                                          "3.1.__.92.03 3.1.__.94.03 3.1.__.94.04"))}},
    {8,
     {parte(l(kL8)), parte(QStringLiteral("c:3.1.__.03 3.1.__.91.10 3.1.__.91.13 3.1.__.91.16 3.1.__.91.19 "
                                          "3.1.__.91.3 3.1.__.92.59 3.1.__.94.06 3.1.__.94.13"))}},
    {9, {parte(l(kL9Anterior2020)), parte(QStringLiteral("3.1.__.05.05 3.1.__.05.06 3.1.__.05.07 3.1.__.05.08"))}},
    {10, nasDuas(parte(l(kL10)))},
    {12, nasDuas(parte(QStringLiteral("3.1.__.94")))},
    {13, nasDuas(parte(QStringLiteral("3.1.__.91")))},
    {14, nasDuas(parte(QStringLiteral("3.1.__.92")), true)},
    {15,
     {parte(QStringLiteral("3.1.90.01 3.1.90.03 3.1.90.05"), Forma::S410),
      parte(QStringLiteral("c:3.1.__.01 c:3.1.__.03 c:3.1.__.09 c:3.1.__.05"), Forma::PrevidenciaPropria)}},
};

// Besides its own year, this table is the base that 2021 edits and, through it, 2022. The
// commitment listing of 2019, 2020 and 2021 also takes its classes from here, so a change made for
// the 2020 annex reaches those listings as well.
const CondicoesRgf1 kCondicoes2020{
    {3, nasDuas(parte(l(kL3)))},
    {4, nasDuas(parte(l(kL4)))},
    {5, {parte(l(kL5Atual2020)), parte(l(kL5Anterior2020))}},
    {7, nasDuas(parte(l(kL7)))},
    {8, nasDuas(parte(l(kL8)))},
    {9, {parte(l(kL9Atual2020)), parte(l(kL9Anterior2020))}},
    {10, nasDuas(parte(l(kL10)))},
    {12, nasDuas(parte(QStringLiteral("3.1.__.94")))},
    {13, nasDuas(parte(QStringLiteral("3.1.__.91")))},
    {14, {parte(QStringLiteral("3.1.__.92 3.3.90.92.34")), parte(QStringLiteral("3.1.__.92")), true}},
    {15,
     {parte(QStringLiteral("3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.92.01 3.1.90.92.03 3.1.90.92.05"), Forma::S410),
      parte(QStringLiteral("3.1.90.01 3.1.90.03 3.1.90.05"), Forma::S410)}},
};

// 2021: 3.3.90.04 in line 3; lines 5 and 9 empty on the exercise; line 14 without the retirements and
// pensions of 3.1.90.92; line 15 without 3.1.90.05 on the exercise.
const CondicoesRgf1 kCondicoes2021{
    kCondicoes2020,
    {
        MudancaRgf1::troca(3, {parte(l(kL3) + QStringLiteral(" 3.3.90.04")), parte(l(kL3))}),
        MudancaRgf1::troca(5, {parte(kNenhuma), parte(l(kL5Atual2020))}),
        MudancaRgf1::troca(9, {parte(kNenhuma), parte(l(kL9Atual2020))}),
        MudancaRgf1::troca(14, {parte(kLinha14), parte(QStringLiteral("3.1.__.92 3.3.90.92.34")), true}),
        MudancaRgf1::troca(
            15, {parte(QStringLiteral("3.1.90.01 3.1.90.03 3.1.90.92.01 3.1.90.92.03"), Forma::S410),
                 parte(QStringLiteral("3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.92.01 3.1.90.92.03 3.1.90.92.05"),
                       Forma::S410)}),
    }};

// 2022: the contributions of 3.1.90.04.15 move from line 3 to line 4; lines 5 and 9 empty; the pension
// scheme's retirements, pensions and linked expense by the power of their complement.
const CondicoesRgf1 kCondicoes2022{
    kCondicoes2021,
    {
        MudancaRgf1::troca(3, {parte(l(kL3) + QStringLiteral(" 3.1.92 3.3.90.04 !3.1.90.04.15")),
                               parte(l(kL3) + QStringLiteral(" 3.3.90.04"))}),
        MudancaRgf1::troca(4, {parte(l(kL4) + QStringLiteral(" 3.1.90.04.15")), parte(l(kL4))}),
        MudancaRgf1::troca(5, nasDuas(parte(kNenhuma))),
        MudancaRgf1::troca(7, {parte(l(kL7), Forma::PorPoder), parte(l(kL7))}),
        MudancaRgf1::troca(8, {parte(l(kL8), Forma::PorPoder), parte(l(kL8))}),
        MudancaRgf1::troca(9, nasDuas(parte(kNenhuma))),
        MudancaRgf1::troca(12, {parte(QStringLiteral("3.1.__.94"), Forma::SemFontesDaPrevidencia),
                                parte(QStringLiteral("3.1.__.94"))}),
        MudancaRgf1::troca(14, nasDuas(parte(kLinha14), true)),
        MudancaRgf1::troca(
            15, {parte(QStringLiteral("3.1.__.91 3.1.__.92 3.1.__.94 3.1.__.01 3.1.__.03"), Forma::PrevidenciaDoPoder),
                 parte(QStringLiteral("3.1.90.01 3.1.90.03 3.1.90.92.01 3.1.90.92.03"), Forma::S410)}),
    }};

// Each edition covers a single year. For a year outside 2019 to 2022 the lookup gives null, and
// regraDaEdicao then answers with `existe` false.
const Edicao<const CondicoesRgf1*> kCondicoesRgf1[] = {
    {2019, 2019, layouts::kTodos, &kCondicoes2019},
    {2020, 2020, layouts::kTodos, &kCondicoes2020},
    {2021, 2021, layouts::kTodos, &kCondicoes2021},
    {2022, 2022, layouts::kTodos, &kCondicoes2022},
};

// A list written "p1 c:p2 !p3" over the commitment's classes: p a prefix of the classification (the
// national chart's when the commitment has one), "c:" a prefix of its own classification, "!" a prefix
// the classification must not have. The prefixes are ORed, the exclusions follow with AND.
Condicao regraDaLista(const QString& lista)
{
    QStringList prefixos;
    QStringList proprios;
    QVector<Condicao> exclusoes;
    // Empty parts are skipped because splitting on "|" leaves a blank at the edges of each
    // alternative, and an empty item would become a prefix that matches everything.
    for (const QString& item : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (item.startsWith(QLatin1Char('!')))
            exclusoes << Condicao::nao(Condicao::prefixos(Coluna::ClasseDoEmpenho, {item.mid(1)}));
        else if (item.startsWith(QLatin1String("c:")))
            proprios << item.mid(2);
        else
            prefixos << item;
    }
    QVector<Condicao> ou;
    // A column without entries adds no term to the OR, so a list made only of "c:" entries never
    // tests the other classification.
    if (!prefixos.isEmpty())
        ou << Condicao::prefixos(Coluna::ClasseDoEmpenho, prefixos);
    if (!proprios.isEmpty())
        ou << Condicao::prefixos(Coluna::ClassePropriaEmpenho, proprios);
    // The exclusions stay outside the OR and therefore also apply to what a "c:" entry has
    // accepted.
    return Condicao::e(QVector<Condicao>{Condicao::ou(ou)} + exclusoes);
}

// The same over a list's alternatives, ORed.
Condicao regraDasAlternativas(const QString& lista)
{
    // Each alternative is read as a complete list with its own exclusions; a text without "|"
    // gives a single alternative, so plain lists can come through here too.
    QVector<Condicao> ou;
    for (const QString& alternativa : lista.split(QLatin1Char('|')))
        ou << regraDaLista(alternativa);
    return Condicao::ou(ou);
}

// Only splits at blanks, for the rows of codes below; "c:", "!" and "|" have no meaning here, and
// an empty text gives an empty list.
QStringList lista(const char* prefixos)
{
    return QString::fromLatin1(prefixos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

using Dado = MontaAnexoRgf1::DadoDaForma;

// The sources and complements the forms read, one row each.
const EdicaoDeTabela<const char*> kDadosDasFormas{
    {int(Dado::FontesVinculadas), "_.410 _.420"},
    {int(Dado::FontesDaPrevidencia), "_.800 _.801 _.802 _.803"},
    {int(Dado::FontesDaPrevidenciaDaCamara), "_.800 _.801 _.802"},
    {int(Dado::ComplementosDaCamara), "1121 2121"},
    {int(Dado::ComplementosDoExecutivo), "1111 2111 1151 2151"},
    {int(Dado::FontesDaTerceirizacaoAnterior), "_.800 _.801"},
};

// The commitments paid from the linked pension sources, of the classes of `lista`.
Condicao regraS410(const QString& lista, const MontaAnexoRgf1::ColunasDaParte& k)
{
    // The source column comes from the caller, so one table row can test the sheet's source for
    // the months and the commitment's for the unpaid commitments.
    return Condicao::e(
        {regraDaLista(lista), Condicao::prefixos(k.fonte, MontaAnexoRgf1::dadoDaForma(Dado::FontesVinculadas))});
}

Condicao doTipo(const char* tipo)
{
    return Condicao::em(Coluna::TipoEntidadeDespesa, {QString::fromLatin1(tipo)});
}

} // namespace

// Collects the inconsistencies of the tables this annex depends on, each message headed by the
// edition's year or the table's name; an empty list means none was found. The edited tables refer
// to one another by line code, which the compiler cannot check, so this is worth running after any
// change to them.
QStringList MontaAnexoRgf1::problemasDasCondicoes()
{
    QStringList p;
    for (const Edicao<const CondicoesRgf1*>& e : kCondicoesRgf1)
        for (const QString& problema : e.valor->problemas())
            p << QStringLiteral("%1: %2").arg(e.de).arg(problema);
    for (const QString& problema : kDadosDasFormas.problemas())
        p << QStringLiteral("kDadosDasFormas: %1").arg(problema);
    // The state layouts' tables of codes, and the lines the commitment listing reads.
    p << Rgf1LayoutGo::problemasDasTabelas() << Rgf1LayoutRs::problemasDasTabelas() << problemasDaListagem();
    return p;
}

// A row absent from the table gives an empty list rather than an error, which would leave a form
// with a source or complement condition that has no prefixes.
QStringList MontaAnexoRgf1::dadoDaForma(DadoDaForma dado)
{
    return lista(kDadosDasFormas.valor(int(dado)).value_or(""));
}

// Looks only at the national tables. It gives nothing both when the year has no table and when the
// table lacks the line, and the caller cannot tell the two apart.
std::optional<MontaAnexoRgf1::CondicaoDaLinha> MontaAnexoRgf1::condicaoDaTabela(int ano, int codigoLinha)
{
    const CondicoesRgf1* const* tabela = edicaoDe(VarianteAnexo::de(ano, layouts::kNacional, {}), kCondicoesRgf1);
    // The lookup returns the address of a table entry that is itself a pointer, hence the double
    // indirection, and null when no edition matches.
    return tabela ? (*tabela)->valor(codigoLinha) : std::nullopt;
}

// Padded to two digits: 3 gives MES03 and 11 gives MES11.
QString MontaAnexoRgf1::valorDoMes(int mes)
{
    return QStringLiteral("MES%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// With `ate` the months run from January to the reference month, otherwise from the reference
// month to December, both ends included: 4 gives 1 to 4 or 4 to 12. The exercise up to August and
// the previous one from September therefore make twelve months.
QVector<int> MontaAnexoRgf1::mesesDaRegra(bool ate, int mesReferencia)
{
    QVector<int> meses;
    for (int mes = ate ? 1 : mesReferencia; mes <= (ate ? mesReferencia : 12); ++mes)
        meses << mes;
    return meses;
}

// The order of the tests matters. "E" at a client that is not a chamber excludes the chambers;
// "L", or anything but "UG" at a chamber client, keeps only TIPO 2, which also catches "E" and "C"
// there. After that "C" has no restriction, and whatever remains is limited to one entity.
Condicao MontaAnexoRgf1::escopoDaEntidade(const QString& tipoEntidade, bool clienteCamara, const QString& entidade)
{
    if (tipoEntidade == QLatin1String("E") && !clienteCamara)
        // "not in the entities of TIPO 2": an entity of no TIPO is not one of them.
        return Condicao::nao(Condicao::em(Coluna::NaturezaEntidadeDespesa, {QStringLiteral("CAMARA")}));
    if (tipoEntidade == QLatin1String("L") || (tipoEntidade != QLatin1String("UG") && clienteCamara))
        return doTipo("2");
    if (tipoEntidade == QLatin1String("C"))
        return Condicao();
    // Going through an integer drops leading zeros, "007" becoming "7"; a text that is not a
    // number becomes entity 0.
    return Condicao::em(Coluna::EntidadeDespesa, {QString::number(entidade.toInt())});
}

// Gives code outside the unnamed namespace the same list notation, with "|" included.
Condicao MontaAnexoRgf1::regraDaListaDeClasses(const QString& lista)
{
    return regraDasAlternativas(lista);
}

MontaAnexoRgf1::CondicaoDaRegra MontaAnexoRgf1::regraDaEdicao(int codigoLinha, bool atual,
                                                              const ColunasDaParte& k) const
{
    return regraDaEdicao(contexto().ano, codigoLinha, atual, k);
}

// The year is a parameter because the commitment listing reads the conditions of an edition other
// than its own. The entity type still comes from the context, so the forms that depend on it
// follow the current run whatever year is asked for.
MontaAnexoRgf1::CondicaoDaRegra MontaAnexoRgf1::regraDaEdicao(int ano, int codigoLinha, bool atual,
                                                              const ColunasDaParte& k) const
{
    const CondicoesRgf1* const* tabela = edicaoDe(VarianteAnexo::de(ano, layouts::kNacional, {}), kCondicoesRgf1);
    const std::optional<CondicaoDaLinha> linhaDaTabela =
        tabela ? (*tabela)->valor(codigoLinha) : std::optional<CondicaoDaLinha>();
    CondicaoDaRegra r;
    if (!linhaDaTabela)
        return r;
    // Set before the form is read: a line whose list selects nothing still exists, which is
    // different from a line the table does not have.
    r.existe = true;
    const ParteDaLinha& p = atual ? linhaDaTabela->atual : linhaDaTabela->anterior;
    r.apuradoAntes = linhaDaTabela->apuradoAntes;
    const QString& tipo = m_rgf.tipoEntidade;
    // True also for a "UG" whose unit type is 2. The forms below test this first, so such a unit
    // takes the chamber's branch and not the one for "UG".
    const bool camara = tipo == QLatin1String("L") || m_rgf.tipoUg == QLatin1String("2");
    const auto complemento = [&k](Dado dado) { return Condicao::prefixos(k.complemento, dadoDaForma(dado)); };
    const auto fontes = [&k](Dado dado) { return Condicao::prefixos(k.fonte, dadoDaForma(dado)); };
    switch (p.forma) {
    case Forma::Lista:
        r.condicao = regraDasAlternativas(p.lista);
        break;
    case Forma::S410:
        r.condicao = regraS410(p.lista, k);
        break;
    case Forma::PrevidenciaPropria:
        if (tipo == QLatin1String("C") || tipo == QLatin1String("E") ||
            (tipo == QLatin1String("UG") && m_rgf.tipoUg == QLatin1String("8")))
            r.condicao = Condicao::e({regraDaLista(p.lista), doTipo("8")});
        else
            r.condicao = Condicao::em(Coluna::ClassePropriaEmpenho, {kNenhuma});
        break;
    // Divides the TIPO 8 entity's expense between the powers by its complement: with 1121 it goes
    // to the chamber, with 1111 to the executive. Where the condition names the entities itself
    // the general scope is switched off; ANDed with it, a scope of TIPO 2 would remove the TIPO 8
    // rows again.
    case Forma::PorPoder: {
        const Condicao x = regraDaLista(p.lista);
        if (camara) {
            r.escopo = false;
            r.condicao = Condicao::ou({Condicao::e({x, doTipo("2")}),
                                       Condicao::e({x, doTipo("8"), complemento(Dado::ComplementosDaCamara)})});
        } else if (tipo == QLatin1String("E")) {
            r.escopo = false;
            // The null test is a term of its own so that an entity without a TIPO counts as
            // neither 2 nor 8 and stays with the executive.
            const Condicao nemCamaraNemPrevidencia = Condicao::ou(
                {Condicao::nulo(Coluna::TipoEntidadeDespesa),
                 Condicao::nao(Condicao::em(Coluna::TipoEntidadeDespesa, {QStringLiteral("2"), QStringLiteral("8")}))});
            r.condicao = Condicao::ou({Condicao::e({x, nemCamaraNemPrevidencia}),
                                       Condicao::e({x, doTipo("8"), complemento(Dado::ComplementosDoExecutivo)})});
        } else if (tipo == QLatin1String("UG")) {
            // A single unit keeps the general scope, which already limits it to its own entity,
            // and needs no split by complement.
            r.condicao = x;
        } else if (tipo == QLatin1String("C")) {
            r.escopo = false;
            r.condicao = x;
        }
        break;
    }
    case Forma::SemFontesDaPrevidencia:
        r.condicao = Condicao::e({regraDaLista(p.lista), Condicao::nao(fontes(Dado::FontesDaPrevidencia))});
        break;
    case Forma::PrevidenciaDoPoder: {
        const Condicao classes = regraDaLista(p.lista);
        // The chamber's branch has to name TIPO 8 and drop the scope, as the scope would keep only
        // its own entities. It also reads one source fewer, without _.803. The other branch leaves
        // the entity to the general scope and tells the expense by the executive's complements.
        if (camara) {
            r.escopo = false;
            r.condicao = Condicao::e({classes, fontes(Dado::FontesDaPrevidenciaDaCamara),
                                      complemento(Dado::ComplementosDaCamara), doTipo("8")});
        } else {
            r.condicao =
                Condicao::e({classes, fontes(Dado::FontesDaPrevidencia), complemento(Dado::ComplementosDoExecutivo)});
        }
        break;
    }
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------------

namespace {

// The national lines with a statement, in the order of their positions 1 .. 11.
const int kLinhasNacionais[] = {3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15};

// Positions start at 1 so that 0 can mean "no such line": 3 gives 1, 7 gives 4 and 25 gives 0. The
// bound of the loop must be changed together with the array.
int posicaoDaLinha(int codigoLinha)
{
    for (int i = 0; i < 11; ++i)
        if (kLinhasNacionais[i] == codigoLinha)
            return i + 1;
    return 0;
}

} // namespace

namespace {

// The lines' conditions are the year's (kCondicoesRgf1).
constexpr EdicaoRgf1 kRgf1Nacional2019{
    false, &kDespesaRgf1De2019, &kRclRgf1De2019, false, false, false, false, true, false, 0};
// Keeps the expense lines of 2019 with the revenue lines of 2020; the one switch that is on makes
// the unpaid commitments read the sheet's source.
constexpr EdicaoRgf1 kRgf1Nacional2020{
    false, &kDespesaRgf1De2019, &kRclRgf1De2020, false, false, true, false, false, false, 0};
constexpr EdicaoRgf1 kRgf1Nacional2021{
    false, &kDespesaRgf1De2021, &kRclRgf1De2020, true, false, false, false, false, true, 0};
constexpr EdicaoRgf1 kRgf1Nacional2022{
    false, &kDespesaRgf1De2022, &kRclRgf1De2020, true, true, false, true, false, true, 25, "86331"};
constexpr EdicaoRgf1 kRgf1Estadual{true};

// The state courts' layouts say themselves which states and years they have.
const Edicao<const EdicaoRgf1*> kEdicoesRgf1[] = {
    {2019, 2019, layouts::kNacional, &kRgf1Nacional2019}, {2020, 2020, layouts::kNacional, &kRgf1Nacional2020},
    {2021, 2021, layouts::kNacional, &kRgf1Nacional2021}, {2022, 2022, layouts::kNacional, &kRgf1Nacional2022},
    {0, kSemFim, layouts::kEstaduais, &kRgf1Estadual},
};

} // namespace

// Lets a caller place the revenue lines after its own: for 2021, `primeiro` 30 gives the codes 30
// to 37, for 2019 only 30 to 36. A year without a national edition gives an empty list.
QVector<LinhaAnexo> MontaAnexoRgf1::linhasDaRcl(int ano, int primeiro)
{
    const EdicaoRgf1* const* e = edicaoDe(VarianteAnexo::doAno(ano), kEdicoesRgf1);
    return e && (*e)->rcl ? linhasDaRclDe(*(*e)->rcl, primeiro) : Linhas();
}

// State editions are skipped because their table pointers are null. A table shared by two editions
// is checked once for each, so a problem in the 2019 expense lines appears under both 2019 and
// 2020.
QStringList MontaAnexoRgf1::problemasDasLinhas()
{
    QStringList p;
    for (const Edicao<const EdicaoRgf1*>& e : kEdicoesRgf1) {
        if (e.valor->estadual)
            continue;
        for (const QString& problema : e.valor->despesa->problemas() + e.valor->rcl->problemas())
            p << QStringLiteral("%1: %2").arg(e.de).arg(problema);
    }
    return p;
}

const EdicaoRgf1* MontaAnexoRgf1::edicao() const
{
    const EdicaoRgf1* const* e = edicaoDe(VarianteAnexo::de(contexto()), kEdicoesRgf1);
    return e ? *e : nullptr;
}

// Builds the rule of one line for one part of the window. `filtroAno` must be "<=" (January to the
// reference month) or ">=" (the reference month to December), blanks around it aside; any other
// text gives no rule for a national line. A state layout receives the text as it came and judges
// it itself.
std::optional<regras::Regra> MontaAnexoRgf1::regraDaLinha(int codigoLinha, bool atual, const QString& filtroAno,
                                                          int mesReferencia) const
{
    if (!disponivel())
        return std::nullopt;
    const EdicaoRgf1& e = *edicao();
    if (e.estadual)
        return LayoutEstadualRgf1::para(m_rgf)->regraDaLinha(codigoLinha, atual, filtroAno, mesReferencia);
    const bool ate = filtroAno.trimmed() == QLatin1String("<=");
    if (!ate && filtroAno.trimmed() != QLatin1String(">="))
        return std::nullopt;
    if (e.linhaDoRazao != 0 && codigoLinha == e.linhaDoRazao)
        return regraDoRazao(QString::fromLatin1(e.contaDoRazao), ate, mesReferencia);
    if (posicaoDaLinha(codigoLinha) == 0)
        return std::nullopt;

    // The monthly part reads the sheet's source and complement; the unpaid commitments' parts the
    // commitment's, where the edition says so.
    const CondicaoDaRegra mensal =
        regraDaEdicao(codigoLinha, atual, {Coluna::FonteDespesa, Coluna::ComplementoDespesa});
    // The same table row is read a second time because only the columns differ; the flags
    // `apuradoAntes` and `escopo` come out equal in both results, so they are taken from the
    // monthly one.
    const CondicaoDaRegra restos =
        regraDaEdicao(codigoLinha, atual,
                      {e.fonteNaDotacao ? Coluna::FonteDespesa : Coluna::FonteEmpenho,
                       e.complemento ? Coluna::ComplementoEmpenho : Coluna::ComplementoDespesa});
    DespesaDaRegra d;
    d.mensal = mensal.condicao;
    d.restos = restos.condicao;
    d.apuradoAntes = mensal.apuradoAntes;
    d.escopo = mensal.escopo;
    // The context can switch extra-budget items on for an edition that leaves them off, but cannot
    // switch them off for 2019. It is one or the other: with "S" the ordinary sheets are not read
    // for the unpaid commitments.
    d.extraDosRestos =
        e.restosExtraorcamentarios || m_rgf.restosExtraorcamentarios ? QStringLiteral("S") : QStringLiteral("N");
    d.semAnoAnterior = e.semAnoAnterior;
    return regraDeDespesa(d, ate, mesReferencia);
}

// Gives one value for each month, then RESTOS and EMPENHOS for the year of the unpaid commitments.
// The months only read sheets whose EXTRA is "N"; `extraDosRestos` affects the last two values
// alone.
regras::Regra MontaAnexoRgf1::regraDeDespesa(const DespesaDaRegra& d, bool ate, int mesReferencia) const
{
    using regras::Origem;
    // Every part joins the sheet's entity: a sheet of an entity there is not counts for none.
    const Condicao entidade =
        Condicao::em(Coluna::NaturezaEntidadeDespesa,
                     {QStringLiteral("CAMARA"), QStringLiteral("CONSORCIO"), QStringLiteral("OUTRA")});
    const Condicao escopo = d.escopo ? m_rgf.escopo : Condicao();

    Condicao doMes =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), d.mensal, entidade, escopo});
    if (d.apuradoAntes) {
        // Year times 100 plus month keeps the order of time in one number: for a window starting
        // in May 2021 the limit is 202105, so 202104 and 202012 are before it and 202105 itself is
        // not. Only the monthly values are limited this way, not the unpaid commitments.
        const QDate inicio = m_rgf.janela().inicio();
        doMes = Condicao::e({doMes, Condicao::menor(Coluna::MesApuracao, inicio.year() * 100 + inicio.month())});
    }
    regras::Regra r;
    for (int mes : mesesDaRegra(ate, mesReferencia))
        r.valores.append({valorDoMes(mes),
                          {{Origem::LiquidacaoPorMovimento,
                            Condicao::e({doMes, Condicao::em(Coluna::MesLiquidacao, {QString::number(mes)})})}}});

    const int anoRestos = m_rgf.anoRestos;
    const Condicao dosRestos =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {d.extraDosRestos}), d.restos, entidade, escopo});
    // Liquidations count by the year of the liquidation. Unless the edition excludes them below,
    // those of older commitments are subtracted too, although their commitments are not among the
    // ones added.
    Condicao liquidados = Condicao::e({dosRestos, Condicao::em(Coluna::AnoLiquidacao, {QString::number(anoRestos)})});
    if (d.semAnoAnterior)
        liquidados = Condicao::e(
            {liquidados, Condicao::nao(Condicao::em(Coluna::AnoEmpenho, {QString::number(anoRestos - 1)}))});
    const Condicao empenhados =
        Condicao::e({dosRestos, Condicao::em(Coluna::AnoEmpenho, {QString::number(anoRestos)})});
    // The -1 subtracts: commitments of 1,000.00 with 700.00 liquidated in the year leave 300.00.
    r.valores.append({QStringLiteral("RESTOS"),
                      {{Origem::EmpenhoPorEmpenho, empenhados}, {Origem::LiquidacaoPorMovimento, liquidados, -1}}});
    // Counts the same commitments that RESTOS adds up, so that a balance of zero can be told from
    // a year without commitments.
    r.valores.append({QStringLiteral("EMPENHOS"), {{Origem::EmpenhoContado, empenhados}}});
    return r;
}

// Joins the two parts to the twelve-month window: the exercise up to the reference month, and the
// previous exercise from its first month in the window. When the window does not reach the
// previous year that part has no rule, and neither has any other type.
std::optional<regras::Regra> MontaAnexoRgf1::regraDoTipo(int codigo, int tipo) const
{
    const JanelaDozeMeses janela = m_rgf.janela();
    if (tipo == DoExercicio)
        return regraDaLinha(codigo, true, QStringLiteral("<="), janela.mesReferencia());
    if (tipo == DoExercicioAnterior && janela.alcancaAnterior())
        return regraDaLinha(codigo, false, QStringLiteral(">="), janela.primeiroMesAnterior());
    return std::nullopt;
}

Condicao MontaAnexoRgf1::escopoDoRazao() const
{
    // The scope names the entry's entity by its TIPO (an entity of none is not the chamber's).
    const QString& tipo = m_rgf.tipoEntidade;
    // The context's chamber flag is deduced: a scope different from the one a non-chamber client
    // would have means a chamber client. This holds only while the context's scope comes from
    // escopoDaEntidade with the same type and entity. For "L" and "UG" both scopes are equal, but
    // those types are decided without the flag.
    const bool clienteCamara = m_rgf.escopo != escopoDaEntidade(tipo, false, m_rgf.entidade);
    if (tipo == QLatin1String("E") && !clienteCamara)
        return Condicao::ou({Condicao::nulo(Coluna::TipoEntidadeRazao),
                             Condicao::nao(Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("2")}))});
    if (tipo == QLatin1String("L") || (tipo != QLatin1String("UG") && clienteCamara))
        return Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("2")});
    // Reuses the expense scope with its column replaced, so the unit is chosen by the same entity
    // number in the ledger.
    if (tipo == QLatin1String("UG"))
        return m_rgf.escopo.comColuna(Coluna::EntidadeDespesa, Coluna::EntidadeRazao);
    return Condicao();
}

regras::Regra MontaAnexoRgf1::regraDoRazao(const QString& conta, bool ate, int mesReferencia) const
{
    using regras::Origem;
    // The entries of an entity there is and of an account of the court's chart, of any year, in the
    // scope.
    const Condicao escopo = escopoDoRazao();
    const Condicao lancamentos =
        Condicao::e({Condicao::prefixos(Coluna::ContaRazao, {conta}), regras::entidadeDoLancamentoExiste(),
                     regras::contaDoLancamentoNoPlano(), escopo});
    // The rule has monthly values only: a ledger line gets neither RESTOS nor EMPENHOS.
    regras::Regra r;
    for (int mes : mesesDaRegra(ate, mesReferencia))
        r.valores.append({valorDoMes(mes),
                          {{Origem::LancamentoRazao,
                            Condicao::e({lancamentos, Condicao::em(Coluna::MesRazao, {QString::number(mes)})})}}});
    return r;
}

// Tells whether any part of the rule reads ledger entries; one such part is enough. The parts
// inside the choices by group are searched in all three of their lists, so a new list added to a
// choice must be searched here too.
bool MontaAnexoRgf1::lidaPelaConsulta(const regras::Regra& regra)
{
    for (const regras::ValorRegra& v : regra.valores) {
        for (const regras::Parcela& p : v.todasAsParcelas())
            if (p.origem == regras::Origem::LancamentoRazao)
                return true;
        for (const regras::EscolhaPorGrupo& e : v.escolhas)
            for (const regras::Parcela& p : e.preferidas + e.outras + e.comLinhas)
                if (p.origem == regras::Origem::LancamentoRazao)
                    return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Commitment listing
// ---------------------------------------------------------------------------------------------

namespace {

// What the commitment listing takes of a year: the classes of the national lines `kLinhasDaListagem`
// as the edition `anoDasLinhas` of kCondicoesRgf1 reads them on the previous exercise, line 14's of
// the exercise too where `terceirizacao` (its outsourcing of earlier periods), and line 15's of the
// exercise of the edition `anoDasPensoes` (the pensions paid from the linked sources); or, without
// `anoDasLinhas`, the classes of the chart `classes`, and the outsourcing of earlier periods
// `terceirizacaoAnterior` paid from the sources that row of the forms' table names.
struct ListagemRgf1
{
    // Zero selects the second way of describing a listing, by `classes` and
    // `terceirizacaoAnterior`; with a year here those two texts are not read.
    int anoDasLinhas = 0;
    bool terceirizacao = false;
    int anoDasPensoes = 0;
    const char* classes = "";
    const char* terceirizacaoAnterior = "";
};

// The national lines except 15, which is added apart because it is read on the exercise and from
// an edition of its own.
const int kLinhasDaListagem[] = {3, 4, 5, 7, 8, 9, 10, 12, 13, 14};

// The last row covers every year, 2019 to 2021 included, so those years depend on the lookup
// preferring the rows above it. The years before 2019 and from 2022 on use its chart.
const Edicao<ListagemRgf1> kListagensRgf1[] = {
    {2019, 2019, layouts::kTodos, {2020, false, 2019}},
    {2020, 2021, layouts::kTodos, {2020, true, 2020}},
    {0,
     kSemFim,
     layouts::kTodos,
     {0, false, 0,
      "3.1.20 3.1.22 3.1.30.41 3.1.70.41 3.1.71 3.1.73 3.1.74 3.1.80.04 3.1.__.01 3.1.__.04 3.1.__.07 3.1.__.11 "
      "3.1.__.13 3.1.__.16 3.1.90.01 3.1.90.03 3.1.90.04 3.1.90.12 3.1.90.13 3.1.90.17 3.1.__.41 3.1.__.67 "
      "3.1.__.91 3.1.__.92 3.1.__.94 3.1.__.96 3.1.90.91.01 3.1.90.91.02 3.1.90.91.08 3.1.90.91.11 3.1.90.91.12 "
      "3.1.90.91.14 3.1.90.91.15 3.1.90.91.16 3.1.90.91.20 3.1.90.91.23 3.1.90.91.25 3.1.90.91.26 3.1.90.91.28 "
      "3.1.90.91.30 3.1.90.91.36 3.1.90.91.43 3.1.90.91.45 3.1.90.91.47 3.1.90.91.51 3.1.90.91.53 3.1.90.91.54 "
      "3.1.90.91.55 3.1.90.91.56 3.1.90.91.57 3.1.90.91.58 3.1.90.91.59 3.1.90.91.60 3.1.90.91.97 3.1.90.91.99 "
      "3.1.90.92.01 3.1.90.92.03 3.1.90.92.04 3.1.90.92.05 3.1.90.92.07 3.1.90.92.11 3.1.90.92.12 3.1.90.92.13 "
      "3.1.90.92.16 3.1.90.92.17 3.1.90.92.59 3.1.90.92.91 3.1.90.92.94 3.1.90.92.96 3.1.90.92.98 3.1.90.92.99 "
      "3.1.90.94.01 3.1.90.94.02 3.1.90.94.03 3.1.90.94.04 3.1.90.94.06 3.1.90.94.13 3.1.90.94.14 3.1.90.94.15 "
      "3.1.90.94.98 3.1.90.94.99 3.1.91.04 3.1.91.13 3.1.91.91.51 3.1.91.91.52 3.1.91.91.53 3.1.91.91.54 "
      "3.1.91.91.99 3.1.91.92.04 3.1.91.92.05 3.1.91.92.06 3.1.91.92.07 3.1.91.92.08 3.1.91.92.09 3.1.91.92.10 "
      "3.1.91.92.11 3.1.91.92.12 3.1.91.92.13 3.1.91.92.51 3.1.91.92.91 3.1.91.92.96 3.1.91.92.98 3.1.91.92.99 "
      "3.1.91.94.51 3.1.91.94.98 3.1.91.94.99 3.1.95.04 3.1.95.07 3.1.95.13 3.1.95.16 3.1.95.67 3.1.95.91 "
      "3.1.95.92 3.1.95.94 3.1.96.04 3.1.96.11 3.1.96.13 3.1.96.16 3.1.96.67 3.1.96.91 3.1.96.92 3.1.96.94 "
      "3.3.__.34",
      "3.3.90.92.34"}},
};

} // namespace

// Checks that each line a listing borrows is in the edition it names. Without this a wrong year
// would go unnoticed, since regraDaEdicao returns an empty condition for a missing line; naming
// 2023 for the lines, for example, gives ten messages.
QStringList MontaAnexoRgf1::problemasDaListagem()
{
    QStringList p;
    for (const Edicao<ListagemRgf1>& e : kListagensRgf1) {
        QVector<std::pair<int, int>> linhas; // edition, line
        if (e.valor.anoDasLinhas != 0)
            for (int linha : kLinhasDaListagem)
                linhas.append({e.valor.anoDasLinhas, linha});
        if (e.valor.anoDasPensoes != 0)
            linhas.append({e.valor.anoDasPensoes, 15});
        for (const auto& [ano, linha] : linhas)
            if (!condicaoDaTabela(ano, linha))
                p << QStringLiteral("kListagensRgf1 (%1): a linha %2 de %3 não está em kCondicoesRgf1")
                         .arg(e.de)
                         .arg(linha)
                         .arg(ano);
    }
    return p;
}

// Lists the commitments of one month whose class belongs to the annex. A text that is not read as
// a month, or a variant without a listing, gives an empty statement, which the caller has to
// expect.
BoundSql MontaAnexoRgf1::retornaRgfFiltro(const QString& mes) const
{
    const ListagemRgf1* listagem = edicaoDe(VarianteAnexo::de(contexto()), kListagensRgf1);
    const int doMes = PeriodoAnexo::mesDoTexto(mes);
    if (!listagem || doMes == 0)
        return {};
    // The listing always reads the sheet's source and complement, even in years whose unpaid
    // commitments use the commitment's own.
    const ColunasDaParte daFicha{Coluna::FonteDespesa, Coluna::ComplementoDespesa};
    QVector<Condicao> classes;
    if (listagem->anoDasLinhas != 0) {
        for (int linha : kLinhasDaListagem)
            classes << regraDaEdicao(listagem->anoDasLinhas, linha, false, daFicha).condicao;
        if (listagem->terceirizacao)
            classes << regraDaEdicao(listagem->anoDasLinhas, 14, true, daFicha).condicao;
    } else {
        // 3.3.90.92.34 is accepted only when paid from the sources _.800 or _.801, while the
        // classes of the chart are accepted from any source.
        classes << regraDaLista(QString::fromLatin1(listagem->classes))
                << Condicao::e({regraDaLista(QString::fromLatin1(listagem->terceirizacaoAnterior)),
                                Condicao::prefixos(Coluna::FonteDespesa,
                                                   dadoDaForma(DadoDaForma::FontesDaTerceirizacaoAnterior))});
    }
    if (listagem->anoDasPensoes != 0)
        classes << regraDaEdicao(listagem->anoDasPensoes, 15, true, daFicha).condicao;
    // The classes are ORed first, so a commitment that fits several lines still meets one
    // condition; the month is that of the commitment, and extra-budget sheets are left out.
    return ListagemEmpenhos::de(ListagemEmpenhos::condicao(
        Condicao::e({Condicao::ou(classes), Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}),
                     Condicao::em(Coluna::MesEmpenho, {QString::number(doMes)})})));
}
