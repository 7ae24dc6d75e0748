/*
 * Builds the catalogue of RGF annex 4 for one exercise: the printed lines, the sum lists, the
 * limit percentages and, for a computed line, the ledger rule behind its two balances. The year
 * selects an EdicaoRgf4 from kEdicoesRgf4, which points at the condition tables, the limits and
 * the numbering in force. Those tables are keyed by the line codes of 2020, so condicao translates
 * a code on its way in and limites on its way out. regraDoTipo takes the accounts and revenue
 * codes from condicao and turns them into a rule. Without an edition the results are empty.
 */
#include "annexes/rgf/MontaAnexoRgf4.h"

#include "annexes/rgf/RegrasDoRazaoRgf.h"

// These keys go into tipoRelatorio of the lines and sums, and linhas and somas select by the same
// values.
const QString MontaAnexoRgf4::kOperacoesCredito = QStringLiteral("OPERACOES_CREDITO");
const QString MontaAnexoRgf4::kApuracao = QStringLiteral("APURACAO");
const QString MontaAnexoRgf4::kOutrasOperacoes = QStringLiteral("OUTRAS_OPERACOES");

namespace {

// A line marked kSql needs an entry under its 2020 code in the condition tables, or regraDoTipo
// gives it no rule. The kSoma lines have no entry there, so this class gives no ledger rule for
// them.
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");
// Account prefixes shared by the lines that are told apart by revenue code; operacoes pairs them
// with those codes.
const QStringList kOperacoes{QStringLiteral("6212"), QStringLiteral("6213")};

// n1 to n3 place the line in the outline, 0 standing for a level not reached: (2, 1, 10) lies
// under (2, 1, 0), which lies under (2, 0, 0).
LinhaAnexo linha(int codigo, const QString& secao, int n1, int n2, int n3, const QString& descricao,
                 const QString& filtro, const QString& grupo)
{
    LinhaAnexo l;
    l.niveis = {n1, n2, n3};
    l.codigo = codigo;
    l.descricao = descricao;
    l.filtro = filtro;
    l.tipoRelatorio = secao;
    l.tipoImpressao = grupo;
    return l;
}

// lista holds line codes in the year's own numbering, each followed by a plus sign, the last one
// included. The same list serves both columns, the period's and the accumulated one.
SomaAnexo soma(int alvo, const QString& lista, const QString& secao)
{
    SomaAnexo s;
    s.alvo = alvo;
    s.lista = lista;
    s.tipoRelatorio = secao;
    s.colunas = {QStringLiteral("NO_QUAD"), QStringLiteral("ATE_QUAD")};
    return s;
}

QVector<LinhaAnexo> operacoesCredito()
{
    const QString& s = MontaAnexoRgf4::kOperacoesCredito;
    const QString um = QStringLiteral("1");
    const QString assuncao = QStringLiteral("    Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)");
    const QString aquisicao = QStringLiteral("    Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro");
    return {
        linha(1, s, 1, 0, 0, QStringLiteral("Mobiliária"), kSoma, um),
        linha(2, s, 1, 1, 0, QStringLiteral("  Interna"), kSql, um),
        linha(3, s, 1, 2, 0, QStringLiteral("  Externa"), kSql, um),
        linha(4, s, 2, 0, 0, QStringLiteral("Contratual"), kSoma, um),
        linha(5, s, 2, 1, 0, QStringLiteral("  Interna"), kSoma, um),
        linha(6, s, 2, 1, 10, QStringLiteral("    Empréstimos"), kSql, um),
        linha(7, s, 2, 1, 20, aquisicao, kSql, um),
        linha(8, s, 2, 1, 30, QStringLiteral("    Antecipação de Receita pela Venda a Termo de Bens e Serviços"), kSql,
              um),
        linha(9, s, 2, 1, 40, assuncao, kSql, um),
        linha(10, s, 2, 1, 50,
              QStringLiteral("    Operações de crédito não sujeitas ao limite para fins de contratação 1 (I)"), kSql,
              um),
        linha(11, s, 2, 2, 0, QStringLiteral("  Externa"), kSoma, um),
        linha(12, s, 2, 2, 10, QStringLiteral("    Empréstimos"), kSql, um),
        linha(13, s, 2, 2, 20, aquisicao, kSql, um),
        linha(14, s, 2, 2, 30, QStringLiteral("    Antecipações de Receitas pela Venda a Termo de Bens e Serviços"),
              kSql, um),
        linha(15, s, 2, 2, 40, assuncao, kSql, um),
        linha(16, s, 2, 2, 50,
              QStringLiteral("    Operações de crédito não sujeitas ao limite para fins de contratação 1 (II)"), kSql,
              um),
        linha(17, s, 3, 0, 0, QStringLiteral("TOTAL (III)"), kSoma, um),
    };
}

const QString kLimiteGeral = QStringLiteral("LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES "
                                            "DE CRÉDITO INTERNAS E EXTERNAS");
// The 14.4 is fixed in this text, while limites takes its figure from kLimites; a change of the
// percentage has to touch both.
const QString kLimiteAlerta = QStringLiteral("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <14.4%>");
const QString kAro = QStringLiteral("OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA");
const QString kLimiteAro = QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE "
                                          "CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA");
// This line keeps the numeral IV in both layouts of the section. The numerals after it shift with
// the adjusted revenue (V becomes VII for the prohibited operations), so those texts are written
// inside apuracao.
const QString kRcl = QStringLiteral("RECEITA CORRENTE LÍQUIDA – RCL (IV)");

QVector<LinhaAnexo> apuracao(bool semRclAjustada)
{
    const QString& s = MontaAnexoRgf4::kApuracao;
    if (semRclAjustada) {
        return {
            linha(18, s, 1, 0, 0, kRcl, kSoma, QStringLiteral("1")),
            linha(19, s, 2, 0, 0, QStringLiteral("OPERAÇÕES VEDADAS (V)"), kSql, QStringLiteral("2")),
            linha(20, s, 3, 0, 0,
                  QStringLiteral("TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (VI)= (IIIa + V - "
                                 "Ia - IIa)"),
                  kSoma, QStringLiteral("3")),
            linha(21, s, 4, 0, 0, kLimiteGeral, kSoma, QStringLiteral("4")),
            linha(22, s, 5, 0, 0, kLimiteAlerta, kSoma, QStringLiteral("5")),
            linha(23, s, 6, 0, 0, kAro, kSql, QStringLiteral("6")),
            linha(24, s, 7, 0, 0, kLimiteAro, kSoma, QStringLiteral("7")),
        };
    }
    // The first three lines share the levels 1, 0, 0; the code and the print group tell them
    // apart.
    return {
        linha(18, s, 1, 0, 0, kRcl, kSoma, QStringLiteral("1")),
        linha(19, s, 1, 0, 0,
              QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas individuais  (§ 1º, art. "
                             "166-A da CF)  (V)"),
              kSoma, QStringLiteral("2")),
        linha(20, s, 1, 0, 0,
              QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (VI) = (IV - "
                             "V)"),
              kSoma, QStringLiteral("3")),
        linha(21, s, 2, 0, 0, QStringLiteral("OPERAÇÕES VEDADAS (VII)"), kSql, QStringLiteral("4")),
        linha(22, s, 3, 0, 0,
              QStringLiteral("TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (VIII) = (IIIa + VII - "
                             "Ia - IIa)"),
              kSoma, QStringLiteral("5")),
        linha(23, s, 4, 0, 0, kLimiteGeral, kSoma, QStringLiteral("6")),
        linha(24, s, 5, 0, 0, kLimiteAlerta, kSoma, QStringLiteral("7")),
        linha(25, s, 6, 0, 0, kAro, kSql, QStringLiteral("8")),
        linha(26, s, 7, 0, 0, kLimiteAro, kSoma, QStringLiteral("9")),
    };
}

// Lines 27 to 31 (2019: 25 to 29), with line 32 before the last in 2022.
QVector<LinhaAnexo> outrasOperacoes(int primeiro, bool comLinha32)
{
    // The codes run on from primeiro, but the extra line is fixed at 32. With primeiro 27 and the
    // extra line, the order is 27, 28, 29, 30, 32, 31.
    const QString& s = MontaAnexoRgf4::kOutrasOperacoes;
    const QString um = QStringLiteral("1");
    QVector<LinhaAnexo> l{
        linha(primeiro, s, 1, 0, 0, QStringLiteral("Parcelamentos de Dívidas"), kSoma, um),
        linha(primeiro + 1, s, 1, 1, 0, QStringLiteral("  Tributos"), kSql, um),
        linha(primeiro + 2, s, 1, 2, 0, QStringLiteral("  Contribuições Previdenciárias"), kSql, um),
        linha(primeiro + 3, s, 1, 3, 0, QStringLiteral("  FGTS"), kSql, um),
    };
    // Added before the last line because it is the fourth child of the instalments (levels 1, 4),
    // while primeiro + 4 opens level 2.
    if (comLinha32)
        l << linha(32, s, 1, 4, 0, QStringLiteral("  Demais Contribuições Sociais"), kSql, um);
    l << linha(primeiro + 4, s, 2, 0, 0,
               QStringLiteral("Operações de reestruturação e recomposição do principal de dívidas"), kSql, um);
    return l;
}

// receitas must not be empty: regraDoTipo adds the revenue filter just for a list with entries, so
// an empty one would take everything in 6212 and 6213.
MontaAnexoRgf4::Condicao operacoes(const QStringList& receitas)
{
    return {kOperacoes, receitas, {}};
}

// The empty revenue list means no restriction, so the line takes the accounts as a whole.
MontaAnexoRgf4::Condicao contas(const QStringList& contas)
{
    return {contas, {}, {}};
}

// Operations by anticipation of budget revenue: their own line, and in the last period also the
// internal loans (line 6), whose movement they join when the exercise closes.
const QStringList kContasAro{QStringLiteral("212110205"), QStringLiteral("212130205"), QStringLiteral("212140205"),
                             QStringLiteral("212150205")};

} // namespace

// The period affects the ledger side alone: condicao reads the period number and regraDoTipo the
// months. Lines, sums and limits depend on the context's edition.
MontaAnexoRgf4::MontaAnexoRgf4(const ContextoCatalogo& contexto, int quadrimestre, const QString& mesIni,
                               const QString& mesFim)
    : CatalogoAnexo(contexto), m_quadrimestre(quadrimestre), m_mesIni(mesIni), m_mesFim(mesFim)
{
}

// The sections are joined in the order of their codes, and daSecao then narrows the result to the
// one asked for.
QVector<LinhaAnexo> MontaAnexoRgf4::linhas(const QString& secao) const
{
    const EdicaoRgf4* e = edicao();
    if (!e)
        return {};
    QVector<LinhaAnexo> l = operacoesCredito();
    l << apuracao(e->numeracao2019);
    l << outrasOperacoes(e->primeiraOutras, e->linha32);
    return daSecao(l, secao);
}

QVector<SomaAnexo> MontaAnexoRgf4::somas(const QString& secao) const
{
    const EdicaoRgf4* e = edicao();
    if (!e)
        return {};
    QVector<SomaAnexo> s;
    const QString& oc = kOperacoesCredito;
    if (secao.isEmpty() || secao == oc) {
        s << soma(1, QStringLiteral("2+3+"), oc) << soma(5, QStringLiteral("6+7+8+9+10+"), oc)
          << soma(11, QStringLiteral("12+13+14+15+16+"), oc) << soma(4, QStringLiteral("5+11+"), oc)
          << soma(17, QStringLiteral("1+4+"), oc);
    }
    if (secao.isEmpty() || secao == kOutrasOperacoes) {
        s << soma(e->primeiraOutras, QString::fromLatin1(e->somaOutras), kOutrasOperacoes);
    }
    return s;
}

namespace {

using Condicoes = EdicaoDeTabela<MontaAnexoRgf4::Condicao>;
using MudancaDeCondicao = Mudanca<MontaAnexoRgf4::Condicao>;

// The conditions of the lines, by their code in the numbering of 2020, as the charts of 2019 to 2021
// have them.
const Condicoes kCondicoes{
    {2, operacoes({"21110010"})},
    {3, operacoes({"21210010"})},
    {6, operacoes({"2118011", "2118012", "2118013", "2118014", "2118017", "2112001", "2119001"})},
    {7, contas({"89311"})},
    {8, contas({"89312"})},
    {9, contas({"89313", "8536"})},
    {10, operacoes({"2118015"})},
    {12, operacoes({"2128011", "2128012", "2128013", "2128014", "2122001", "2129001"})},
    {13, contas({"89321"})},
    {14, contas({"89322"})},
    {15, contas({"89323"})},
    {16, operacoes({"2128015"})},
    {21, contas({"8934"})},
    {25, contas(kContasAro)},
    {28, contas({"8933101"})},
    {29, contas({"8933102"})},
    {30, contas({"8933103"})},
    {31, operacoes({"2111002", "2118016", "2121002", "2128016"})},
};

// 2022's chart: other revenue codes of the operations and other control accounts, and the other
// social contributions' line 32.
const Condicoes kCondicoes2022(
    kCondicoes,
    {
        MudancaDeCondicao::troca(2, operacoes({"211101"})),
        MudancaDeCondicao::troca(3, operacoes({"212101"})),
        MudancaDeCondicao::troca(6, operacoes({"211201", "211250", "211251", "211252", "211253", "211256", "211999"})),
        MudancaDeCondicao::troca(7, contas({"8631101"})),
        MudancaDeCondicao::troca(8, contas({"8631102"})),
        MudancaDeCondicao::troca(9, contas({"8631103", "8536"})),
        MudancaDeCondicao::troca(10, operacoes({"211254"})),
        MudancaDeCondicao::troca(12, operacoes({"212201", "212250", "212251", "212252", "212253", "212999"})),
        MudancaDeCondicao::troca(13, contas({"8631201"})),
        MudancaDeCondicao::troca(14, contas({"8631202"})),
        MudancaDeCondicao::troca(15, contas({"8631203"})),
        MudancaDeCondicao::troca(16, operacoes({"212254"})),
        MudancaDeCondicao::troca(21, contas({"86314"})),
        MudancaDeCondicao::troca(28, contas({"863150101"})),
        MudancaDeCondicao::troca(29, contas({"863150102"})),
        MudancaDeCondicao::troca(30, contas({"863150103"})),
        MudancaDeCondicao::troca(31, operacoes({"211102", "211255", "212102", "212255"})),
        MudancaDeCondicao::acrescenta(32, contas({"863150199"})),
    });

// 2022's lines for the clients of RS, whose chart keeps the older revenue codes of the operations.
const Condicoes kCondicoesRs2022(
    kCondicoes2022,
    {
        MudancaDeCondicao::troca(2, operacoes({"211100"})),
        MudancaDeCondicao::troca(3, operacoes({"212100"})),
        MudancaDeCondicao::troca(6, operacoes({"211200", "2118011", "2118012", "2118013", "2118014", "2118017",
                                               "211900"})),
        MudancaDeCondicao::troca(10, operacoes({"2118015"})),
        MudancaDeCondicao::troca(12, operacoes({"212201", "2128011", "2128012", "2128013", "2128014", "212900"})),
        MudancaDeCondicao::troca(16, operacoes({"2128015"})),
        MudancaDeCondicao::troca(31, operacoes({"211100", "2118016", "212100", "2128016"})),
    });

// The accounts the internal loans' line 6 takes in the last period. 2022's list names the first
// account twice; the sum is the same.
const QStringList kAroAte2021 = kContasAro;
const QStringList kAro2022 = QStringList{QStringLiteral("212110205")} + kContasAro;

// The clients of RS keep the state's chart of accounts, whatever the layout they report in.
const Edicao<bool> kPlanoContasRs[] = {
    {0, kSemFim, "RS", true},
};

} // namespace

namespace {

// The general limit of the internal and external operations, the alert limit at nine tenths of it,
// and the limit of the operations by anticipation of budget revenue.
const EdicaoDeTabela<double> kLimites{
    {23, 16},
    {24, 14.4},
    {26, 7},
};

constexpr EdicaoRgf4 kRgf42019{true, 25, false, "26+27+28+", &kCondicoes, &kCondicoes, &kLimites, &kAroAte2021};
constexpr EdicaoRgf4 kRgf42020{false, 27, false, "28+29+30+", &kCondicoes, &kCondicoes, &kLimites, &kAroAte2021};
// Here the two condition tables differ. The earlier editions point both fields at kCondicoes, so
// the state makes no difference in them.
constexpr EdicaoRgf4 kRgf42022{false,     27,       true, "28+29+30+32+", &kCondicoes2022, &kCondicoesRs2022,
                               &kLimites, &kAro2022};

// 2019 numbers the lines after 18 two codes earlier: it has no adjusted revenue.
int codigoNaNumeracaoDe2020(const EdicaoRgf4& e, int codigo)
{
    // In 2019, 19 becomes 21, 23 becomes 25 and 29 becomes 31, while 18 and below stay. In the
    // other editions the code passes unchanged.
    return e.numeracao2019 && codigo > 18 ? codigo + 2 : codigo;
}

int codigoNaNumeracaoDoAno(const EdicaoRgf4& e, int codigo)
{
    return e.numeracao2019 && codigo > 20 ? codigo - 2 : codigo;
}

// The first two values are the first and last exercise of the row. A year outside these rows has
// no edition, which leaves the annex without lines, sums, limits or rules.
const Edicao<const EdicaoRgf4*> kEdicoesRgf4[] = {
    {2019, 2019, layouts::kTodos, &kRgf42019},
    {2020, 2021, layouts::kTodos, &kRgf42020},
    {2022, 2022, layouts::kTodos, &kRgf42022},
};

} // namespace

// Each table is handed over with its name, so that a problem can be traced to it. The list is kept
// by hand: a new table is checked once it is added here.
QStringList MontaAnexoRgf4::problemasDasEdicoes()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kCondicoes", kCondicoes.problemas());
    de("kCondicoes2022", kCondicoes2022.problemas());
    de("kCondicoesRs2022", kCondicoesRs2022.problemas());
    de("kLimites", kLimites.problemas());
    return p;
}

// The values of the table are themselves pointers, so the search gives a pointer to a pointer,
// which may be read just after the null test.
const EdicaoRgf4* MontaAnexoRgf4::edicao(const VarianteAnexo& variante)
{
    const EdicaoRgf4* const* e = edicaoDe(variante, kEdicoesRgf4);
    return e ? *e : nullptr;
}

// For 2019 the result is 21 with 16, 22 with 14.4 and 24 with 7; from 2020 on the codes are 23, 24
// and 26.
QVector<QPair<int, double>> MontaAnexoRgf4::limites(const VarianteAnexo& variante)
{
    QVector<QPair<int, double>> l;
    const EdicaoRgf4* e = edicao(variante);
    if (!e)
        return l;
    for (const auto& [codigo, percentual] : e->limites->linhas())
        l.append({codigoNaNumeracaoDoAno(*e, codigo), percentual});
    return l;
}

// The edition is looked up again on each call from the context's variant; nothing is cached.
const EdicaoRgf4* MontaAnexoRgf4::edicao() const
{
    return edicao(VarianteAnexo::de(contexto()));
}

MontaAnexoRgf4::Condicao MontaAnexoRgf4::condicao(int codigo) const
{
    const EdicaoRgf4* e = edicao();
    if (!e)
        return {};
    const int c = codigoNaNumeracaoDe2020(*e, codigo);
    // The state's chart is looked up by year and state, apart from the variant that chose the
    // edition, because it holds whatever layout the client reports in.
    const bool* rs = edicaoDe(VarianteAnexo::doEstado(contexto().ano, contexto().uf), kPlanoContasRs);
    Condicao r = (rs && *rs ? e->condicoesRs : e->condicoes)->valor(c).value_or(Condicao());
    if (c == 6 && m_quadrimestre == 3 && !r.vazia())
        r.outrasContas = *e->aroNoUltimoPeriodo;
    return r;
}

// The condition is built as (accounts and revenue codes) or further accounts, and both balances
// start from it. The months are required because they bound the two balances.
std::optional<regras::Regra> MontaAnexoRgf4::regraDoTipo(int codigo, int tipo) const
{
    Q_UNUSED(tipo);
    const Condicao c = condicao(codigo);
    // A line without a condition has no rule: it would sum the whole ledger.
    if (c.vazia() || m_mesIni.isEmpty() || m_mesFim.isEmpty())
        return std::nullopt;
    using regras::Coluna;
    // Every entry of the line's accounts, whatever its entity, as a credit balance.
    regras::Condicao linha = razaoRgf::contas(c.contas);
    // This must come before the further accounts are joined: applied afterwards, the revenue
    // filter would also cut the entries of those accounts.
    if (!c.receitas.isEmpty())
        linha = regras::Condicao::e({linha, regras::Condicao::prefixos(Coluna::ReceitaRazao, c.receitas)});
    if (!c.outrasContas.isEmpty())
        linha = regras::Condicao::ou({linha, razaoRgf::contas(c.outrasContas)});
    // toInt reads base 10, so a month such as "08" becomes 8 despite its leading zero.
    const int fim = m_mesFim.toInt();
    // Fixes the ledger as origin and the credit side, so that the two values differ in their
    // condition alone.
    const auto saldo = [](const regras::Condicao& condicao) {
        return razaoRgf::saldo(regras::Origem::LancamentoRazao, razaoRgf::Saldo::Credor, condicao);
    };
    regras::Regra r;
    // For the months "05" to "08" the first value covers months 5 to 8 and the second runs up to
    // 8. Events 0, 1 and 2 are dropped from the first value but kept in the second, so the
    // accumulated balance need not equal the sum of the period balances.
    r.valores = {
        {QStringLiteral("SALDO_NO_QUADRIMESTRE"),
         {saldo(regras::Condicao::e(
             {linha, razaoRgf::semEventos({"0", "1", "2", "34"}), razaoRgf::entreMeses(m_mesIni.toInt(), fim)}))}},
        {QStringLiteral("SALDO_ATE_QUADRIMESTRE"),
         {saldo(regras::Condicao::e({linha, razaoRgf::semEventos({"34"}), razaoRgf::ateOMes(fim)}))}},
    };
    return r;
}
