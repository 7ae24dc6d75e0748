#include "annexes/rgf/Rgf1LayoutSp.h"

#include "annexes/engine/EdicaoDeTabela.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The modality sets of the court's classification.
QString modalidades(const QString& nome)
{
    if (nome == QLatin1String("M3"))
        return QStringLiteral("90 95 96");
    if (nome == QLatin1String("M4"))
        return QStringLiteral("90 91 95 96");
    if (nome == QLatin1String("M7"))
        return QStringLiteral("71 72 73 74 90 95 96");
    return QStringLiteral("71 72 73 74 90 91 95 96"); // M8
}

// "3.1.M3.11" -> "3.1.90.11 3.1.95.11 3.1.96.11"; other items as they are.
QStringList expande(const QString& lista)
{
    static const QRegularExpression conjunto(QStringLiteral("\\.(M[3478])\\."));
    QStringList itens;
    for (const QString& item : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = conjunto.match(item);
        if (!m.hasMatch()) {
            itens << item;
            continue;
        }
        for (const QString& mod : modalidades(m.captured(1)).split(QLatin1Char(' ')))
            itens << QString(item).replace(m.capturedStart(1), 2, mod);
    }
    return itens;
}

// Whether a list has no item that admits a class (exclusions alone, or nothing): it matches nothing.
bool semItens(const QString& lista)
{
    for (const QString& item : expande(lista))
        if (!item.startsWith(QLatin1Char('!')))
            return false;
    return true;
}

// The items of an SP list on the commitment's own class: prefixes and whole codes ("=p") ORed, less
// the excluded prefixes ("!p"); a list of no item that admits a class matches nothing.
regras::Condicao regraDosItens(const QString& lista)
{
    using regras::Coluna;
    using regras::Condicao;
    if (semItens(lista))
        return Condicao::mascaras(Coluna::ClassePropriaEmpenho, {QStringLiteral("-1")});
    QStringList prefixos;
    QStringList exatos;
    QVector<Condicao> partes;
    for (const QString& item : expande(lista)) {
        if (item.startsWith(QLatin1Char('!')))
            partes << Condicao::nao(Condicao::prefixos(Coluna::ClassePropriaEmpenho, {item.mid(1)}));
        else if (item.startsWith(QLatin1Char('=')))
            exatos << item.mid(1);
        else
            prefixos << item;
    }
    QVector<Condicao> ou;
    if (!prefixos.isEmpty())
        ou << Condicao::prefixos(Coluna::ClassePropriaEmpenho, prefixos);
    if (!exatos.isEmpty())
        ou << Condicao::mascaras(Coluna::ClassePropriaEmpenho, exatos);
    partes.prepend(Condicao::ou(ou));
    return Condicao::e(partes);
}

// The pension accounts whose credits net of debits the court deducts from line 16.
const char* const kContasVinculadas = "4513201 4511201 4511202 4511203 451320201 451320299";
// The executed-expense accounts the ledger's lines read, and the pension codes of the chamber's.
const char* const kExecutadas = "6221303 6221304";
const char* const kEstreita = "3.1.90.01 3.1.90.03 3.1.90.05";
// The pension scheme's transfers received, which line 16 of the ledger adds.
const char* const kRepasses = "3513201 351320201 351320299";

QStringList itens(const char* lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The prefixes of the 22 pension codes of the executed-expense accounts of every scope but the
// chamber's.
QStringList codigosLargos()
{
    QStringList prefixos;
    for (const QString& e : {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05")})
        for (const QString& m : modalidades(QStringLiteral("M7")).split(QLatin1Char(' ')))
            prefixos << QStringLiteral("3.1.%1.%2").arg(m, e);
    prefixos << QStringLiteral("3.3.71.05");
    return prefixos;
}

// The court chart's ledger entries (of an account of the chart and an entity there is) in the
// executed-expense accounts, dated in the month `mes` of any year.
regras::Condicao executadasDoMes(int mes)
{
    using regras::Coluna;
    using regras::Condicao;
    return Condicao::e({Condicao::prefixos(Coluna::ContaRazao, itens(kExecutadas)),
                        regras::entidadeDoLancamentoExiste(), regras::contaDoLancamentoNoPlano(),
                        Condicao::em(Coluna::MesRazao, {QString::number(mes)})});
}

} // namespace

namespace {

using ListaSp = Rgf1LayoutSp::Lista;

// The lists of one line of the SP court's layout. Items name the court's modality sets (M3, M4 in its
// former classification, M7, M8 in the one that replaced it), which condicaoSp expands.
struct ListasSp
{
    ListaSp anterior; // on the previous exercise's database
    ListaSp atual;    // on the exercise's own
    // On the exercise's own for the months after August, when the edition switches classification
    // there; otherwise `atual` all year.
    std::optional<ListaSp> aposAgosto;
    // On the exercise's own under the reference-month rule; otherwise `atual`.
    std::optional<ListaSp> comMesReferencia;
};

using ListasDaLinhaSp = EdicaoDeTabela<ListasSp>;
using MudancaSp = Mudanca<ListasSp>;

// The same list on both exercises' databases.
ListasSp ambas(const char* itens, bool daPrevidencia = false)
{
    const ListaSp l{QString::fromLatin1(itens), daPrevidencia};
    return {l, l, std::nullopt, std::nullopt};
}

// One list on the previous exercise's database, another on the exercise's own.
ListasSp porExercicio(const char* anterior, const char* atual)
{
    return {{QString::fromLatin1(anterior)}, {QString::fromLatin1(atual)}, std::nullopt, std::nullopt};
}

// The former classification up to August on both databases, the new one after August on the
// exercise's own.
ListasSp ateAgosto(const char* antes, const char* depois)
{
    const ListaSp l{QString::fromLatin1(antes)};
    return {l, l, ListaSp{QString::fromLatin1(depois)}, std::nullopt};
}

const char* const kAntigos4Sp = "=3.1.90.11.60 =3.1.95.11.60 =3.1.96.11.60";
const char* const kNovos4Sp = "=3.1.71.11.75 =3.1.72.11.75 =3.1.73.11.75 =3.1.74.11.75 =3.1.90.11.75";
const char* const kPensoesSp16 =
    "3.1.90.01 3.1.90.03 3.1.90.05 3.1.95.01 3.1.95.03 3.1.95.05 3.1.96.01 3.1.96.03 3.1.96.05";

const ListasDaLinhaSp kListasSp2019{
    {1, ambas("3.1.M3.11 !_._.__.__.60")},
    {2, ambas("3.1.M3.04")},
    {3, ambas("3.1.M3.34 3.3.M3.34")},
    {4, ambas(kAntigos4Sp)},
    {5, ambas("3.1.M4.07 3.1.M4.13")},
    {6, ambas("3.1.M3.01 3.1.M3.03 3.1.M3.05")},
    {7, ambas("3.1.M3.08")},
    {8, ambas("3.1.M3.16 3.1.M3.67 3.1.M3.96 3.1.20.01.01 3.1.20.03.01")},
    {9, ambas("3.1.M3.92")},
    {10, ambas("3.1.M3.91")},
    {11, ambas("3.1.M3.94")},
    {13, ambas("3.1.M3.94.15")},
    {14, ambas("3.1.M3.94.16 3.1.M3.13.11")},
    {15, ambas("3.1.M3.91 3.1.M3.92")},
    // The previous exercise's pensions are the pension scheme's.
    {16,
     {{QStringLiteral("3.1.90.92.02 3.1.90.92.06 3.1.90.92.12 3.1.90.01 3.1.90.03 3.1.90.09 3.1.90.05"), true},
      {QString::fromLatin1(kPensoesSp16)},
      std::nullopt,
      std::nullopt}},
};

// The court's new classification on the exercise's own database; the dismissal indemnities leave
// it.
const ListasDaLinhaSp kListasSp2020(
    kListasSp2019,
    {
        MudancaSp::troca(1, porExercicio("3.1.M3.11 !_._.__.__.60", "3.1.M7.11 !_._.__.__.75")),
        MudancaSp::troca(2, ambas("3.1.M7.04")),
        MudancaSp::troca(3, ambas("3.1.M7.34 3.3.M7.34")),
        MudancaSp::troca(4, porExercicio(kAntigos4Sp, kNovos4Sp)),
        MudancaSp::troca(5, ambas("3.1.M8.07 3.1.M8.13")),
        MudancaSp::troca(6, ambas("3.1.M7.01 3.1.M7.03 3.1.M7.05")),
        MudancaSp::troca(7, ambas("3.1.M7.08")),
        MudancaSp::troca(8, ambas("3.1.M3.16 3.1.M3.67 3.1.M3.96 3.1.20.01.01 3.1.20.03.01 3.1.71.70.0 3.1.73.70.0 "
                                  "3.1.74.70.0")),
        MudancaSp::troca(9, ambas("3.1.M7.92")),
        MudancaSp::troca(10, ambas("3.1.M7.91")),
        MudancaSp::troca(11, ambas("3.1.M7.94")),
        MudancaSp::troca(13, porExercicio("3.1.M3.94.15", "")),
        MudancaSp::troca(14, porExercicio("3.1.M3.94.16 3.1.M3.13.11", "3.1.M7.94.98 3.1.M7.13.11")),
        MudancaSp::troca(15, ambas("3.1.M7.91 3.1.M7.92")),
        MudancaSp::troca(16, ambas("3.1.M7.01 3.1.M7.03 3.1.M7.05", true)),
    });

// 2020's "N" form: the former classification up to August, the new one after it.
const ListasDaLinhaSp kListasSp2020N(
    kListasSp2020,
    {
        MudancaSp::troca(1, {{QStringLiteral("3.1.M3.11 !_._.__.__.60"), {}},
                             {QStringLiteral("3.1.M3.11 !_._.__.__.75"), {}},
                             ListaSp{QStringLiteral("3.1.M7.11 !_._.__.__.75")},
                             std::nullopt}),
        MudancaSp::troca(2, ateAgosto("3.1.M3.04", "3.1.M7.04")),
        MudancaSp::troca(3, ateAgosto("3.1.M3.34 3.3.M3.34", "3.1.M7.34 3.3.M7.34")),
        MudancaSp::troca(4, {{QString::fromLatin1(kAntigos4Sp), {}},
                             {QStringLiteral("=3.1.90.11.75"), {}},
                             ListaSp{QString::fromLatin1(kNovos4Sp)},
                             std::nullopt}),
        MudancaSp::troca(5, ateAgosto("3.1.M4.07 3.1.M4.13", "3.1.M8.07 3.1.M8.13")),
        MudancaSp::troca(6, ateAgosto("3.1.M3.01 3.1.M3.03 3.1.M3.05", "3.1.M7.01 3.1.M7.03 3.1.M7.05")),
        MudancaSp::troca(7, ateAgosto("3.1.M3.08", "3.1.M7.08")),
        MudancaSp::troca(8, ateAgosto("3.1.M3.16 3.1.M3.67 3.1.M3.96 3.1.20.01.01 3.1.20.03.01 3.1.71.70.0 "
                                      "3.1.73.70.0 3.1.74.70.0",
                                      "3.1.M7.16 3.1.M7.67 3.1.M7.96 3.1.20.01.01 3.1.20.03.01 3.1.71.70.0 "
                                      "3.1.73.70.0 3.1.74.70.0")),
        MudancaSp::troca(9, ateAgosto("3.1.M3.92", "3.1.M7.92")),
        MudancaSp::troca(10, ateAgosto("3.1.M3.91", "3.1.M7.91")),
        MudancaSp::troca(11, ateAgosto("3.1.M3.94", "3.1.M7.94")),
        MudancaSp::troca(14, {{QStringLiteral("3.1.M3.94.16 3.1.M3.13.11"), {}},
                              {QStringLiteral("3.1.M3.94.98 3.1.M3.13.11"), {}},
                              ListaSp{QStringLiteral("3.1.M7.94.98 3.1.M7.13.11"), {}},
                              std::nullopt}),
        MudancaSp::troca(15, ateAgosto("3.1.M3.91 3.1.M3.92", "3.1.M7.91 3.1.M7.92")),
        MudancaSp::troca(16, ambas(kPensoesSp16, true)),
    });

// The previous exercise's database holds 2020's codes; the other assistance benefits are read only
// under the reference-month rule, and line 13 has no list.
const ListasDaLinhaSp kListasSp2021(
    kListasSp2020,
    {
        MudancaSp::troca(1, porExercicio("3.1.M3.11 !_._.__.__.75", "3.1.M7.11 !_._.__.__.75")),
        MudancaSp::troca(2, porExercicio("3.1.M3.04", "3.1.M7.04")),
        MudancaSp::troca(3, porExercicio("3.1.M3.34 3.3.M3.34", "3.1.M7.34 3.3.M7.34")),
        MudancaSp::troca(4, porExercicio("=3.1.90.11.75", kNovos4Sp)),
        MudancaSp::troca(5, porExercicio("3.1.M4.07 3.1.M4.13", "3.1.M8.07 3.1.M8.13")),
        MudancaSp::troca(6, porExercicio("3.1.M3.01 3.1.M3.03 3.1.M3.05", "3.1.M7.01 3.1.M7.03 3.1.M7.05")),
        MudancaSp::troca(
            7,
            {{QStringLiteral("3.1.M3.08"), {}}, {}, std::nullopt, ListaSp{QStringLiteral("3.1.M7.08 3.3.M7.08"), {}}}),
        MudancaSp::troca(8, porExercicio("3.1.M3.16 3.1.M3.67 3.1.M3.96 3.1.20.01.01 3.1.20.03.01 3.1.71.70 3.1.73.70 "
                                         "3.1.74.70",
                                         "3.1.M7.16 3.1.M7.67 3.1.M7.96 3.1.20.01.01 3.1.20.03.01 3.1.71.70 3.1.73.70 "
                                         "3.1.74.70")),
        MudancaSp::troca(9, porExercicio("3.1.M3.92", "3.1.M7.92")),
        MudancaSp::troca(10, porExercicio("3.1.M3.91", "3.1.M7.91")),
        MudancaSp::troca(11, porExercicio("3.1.M3.94", "3.1.M7.94")),
        MudancaSp::retira(13),
        MudancaSp::troca(14, porExercicio("3.1.M3.94.98 3.1.M3.13.11", "3.1.M7.94.98 3.1.M7.13.11")),
        MudancaSp::troca(15, porExercicio("3.1.M3.91 3.1.M3.92", "3.1.M7.91 3.1.M7.92")),
        MudancaSp::troca(16, ambas("3.1.M3.01 3.1.M3.03 3.1.M3.05", true)),
    });

// The new classification on both databases; lines 14 and 16 give way to lines 28 and the ledger's.
const ListasDaLinhaSp kListasSp2022(
    kListasSp2021,
    {
        MudancaSp::troca(1, ambas("3.1.M7.11 !_._.__.__.75")),
        MudancaSp::troca(2, ambas("3.1.M7.04")),
        MudancaSp::troca(3, ambas("3.1.M7.34 3.3.M7.34")),
        MudancaSp::troca(4, ambas(kNovos4Sp)),
        MudancaSp::troca(5, ambas("3.1.M8.07 3.1.M8.13")),
        MudancaSp::troca(6, ambas("3.1.M7.01 3.1.M7.03 3.1.M7.05")),
        MudancaSp::troca(7, ambas("3.1.M7.08")),
        MudancaSp::troca(8, porExercicio("3.1.M7.16 3.1.M7.67 3.1.M7.96 3.1.20.01.01 3.1.20.03.01 3.1.71.70 3.1.73.70 "
                                         "3.1.74.70",
                                         "3.1.M7.16 3.1.M7.67 3.1.M7.96 3.1.71.70 3.1.73.70 3.1.74.70")),
        MudancaSp::troca(9, porExercicio("3.1.M7.92", "3.1.M8.92")),
        MudancaSp::troca(10, ambas("3.1.M7.91")),
        MudancaSp::troca(11, ambas("3.1.M7.94")),
        MudancaSp::retira(14),
        MudancaSp::troca(15, porExercicio("3.1.M7.91 3.1.M7.92", "3.1.M7.91 3.1.M8.92")),
        MudancaSp::retira(16),
        MudancaSp::acrescenta(28, ambas("3.1.M7.94.98 3.1.M7.13.11")),
    });

// The editions of the SP court's layout. 2020 has two: "N" switches to the court's new
// classification after August, the other form uses it all year.
struct EdicaoSpRgf1
{
    const ListasDaLinhaSp* listas;
    const char* somas;
    bool de2019;  // group 2 numbered from 1 with line 13; line 16 less the linked pension accounts
    bool linha13; // the dismissal indemnities apart
    bool linha7;  // the other assistance benefits (2021: only without the reference-month rule)
    bool linha7SemMesReferencia;
    bool de2020;         // the statements of 2020
    bool setembro;       // the old lists up to August, the new ones after
    bool transferencias; // the Union's transfers before the adjusted revenue
    bool linha16Pensao;  // line 16 of the previous exercise from the pension statement
    bool restosPorCatec; // the chamber's unpaid pensions tested on B.CATEC alone
    bool de2022;         // lines 27 to 29, and lines 6 and 16 from the ledger in both exercises
};

const char* const kSomasSp = "12=1+2+3+4+5+6+7+8+9+10+11+;17=13+14+15+16+;18=12+17-";
// Each row: listas, somas, de2019, linha13, linha7, linha7SemMesReferencia, de2020, setembro,
// transferencias, linha16Pensao, restosPorCatec, de2022.
const Edicao<EdicaoSpRgf1> kEdicoesSpRgf1[] = {
    {2019,
     2019,
     layouts::kTodos,
     {&kListasSp2019, kSomasSp, true, true, true, false, false, false, false, false, false, false}},
    {2020, 2020, "SP/N", {&kListasSp2020N, kSomasSp, false, true, true, false, true, true, false, false, false, false}},
    {2020,
     2020,
     layouts::kTodos,
     {&kListasSp2020, "12=1+2+3+4+5+6+7+8+9+10+11+;17=14+15+16+;18=12+17-", false, false, true, false, true, false,
      false, false, false, false}},
    {2021,
     2021,
     layouts::kTodos,
     {&kListasSp2021, kSomasSp, false, false, false, true, false, false, true, true, true, false}},
    {0,
     kSemFim,
     layouts::kTodos,
     {&kListasSp2022, "12=1+2+3+4+5+6+7+8+9+10+11+27+;17=13+14+15+16+28+29+;18=12+17-", false, false, false, false,
      false, false, true, false, false, true}},
};

const EdicaoSpRgf1& edicaoSp(const VarianteAnexo& variante)
{
    return *edicaoDe(variante, kEdicoesSpRgf1);
}

} // namespace

Rgf1LayoutSp::Lista Rgf1LayoutSp::lista(int codigo, bool atual, bool segunda) const
{
    const std::optional<ListasSp> l = edicaoSp(variante()).listas->valor(codigo);
    if (!l)
        return {};
    if (!atual)
        return l->anterior;
    if (segunda && l->aposAgosto)
        return *l->aposAgosto;
    if (rgf().filtroMesReferencia && l->comMesReferencia)
        return *l->comMesReferencia;
    return l->atual;
}

QStringList Rgf1LayoutSp::problemasDasListas()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kListasSp2019", kListasSp2019.problemas());
    de("kListasSp2020", kListasSp2020.problemas());
    de("kListasSp2020N", kListasSp2020N.problemas());
    de("kListasSp2021", kListasSp2021.problemas());
    de("kListasSp2022", kListasSp2022.problemas());
    return p;
}

QVector<LinhaAnexo> Rgf1LayoutSp::linhas() const
{
    const auto l = [](int n1, int n2, int codigo, const char* descricao, const QString& filtro,
                      const char* impressao = "1") {
        return linha(n1, n2, 0, codigo, descricao, filtro, kDespesa, impressao, false);
    };
    const EdicaoSpRgf1& edicao = edicaoSp(variante());
    const bool linha13 = edicao.linha13;
    const bool linha7 = edicao.linha7 || (edicao.linha7SemMesReferencia && !rgf().filtroMesReferencia);
    QVector<LinhaAnexo> r{
        l(1, 1, 1, "Venctos.e Vantagens Fixas - Pessoal ativo", kSql),
        l(1, 2, 2, "Contratação Temporária", kSql),
        l(1, 3, 3, "Terceirização de Mão-de-Obra (art.18, pár.1º da L.R.F.)", kSql),
        l(1, 4, 4, "Remuneração de Agentes Políticos", kSql),
        l(1, 5, 5, "Encargos Sociais", kSql),
        l(1, 6, 6, "Inativos, Pensionistas e Outros Benefícios Previdênciários", kSql),
    };
    if (linha7)
        r << l(1, 7, 7, "Outros Benefícios Assistênciais", kSql);
    if (edicao.de2022)
        r << l(1, 7, 27, " Despesa com Pessoal não Executada Orçamentariamente", kSql);
    r << l(1, 8, 8, "Outras Despesas e Obrigações (variáveis)", kSql)
      << l(1, 9, 9, "Despesas de Exerc.Anteriores", kSql) << l(1, 10, 10, "Sentenças Judiciais", kSql)
      << l(1, 11, 11, "Indenizações e Restituições Trabalhistas", kSql) << l(1, 12, 12, "  SUBTOTAL ( I )", kSoma, "2");
    if (edicao.de2022) {
        r << l(2, 3, 28, "Indenizações por Demissão e Incentivos à Demissão Voluntária", kSql)
          << l(2, 3, 15, "Decorrentes Decisão Judicial e Exercício Anteriores", kSql)
          << l(2, 4, 16, "Despesa com Inativos e pensionistas custeadas com recursos vinculados", kSql);
        if (rgf().tipoEntidade != QLatin1String("L") && rgf().tipoUg != QLatin1String("2"))
            r << l(2, 5, 29,
                   "Vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias (EC 120/2022)",
                   kSql);
        r << l(2, 6, 17, "  SUBTOTAL ( II )", kSoma, "3");
    } else {
        // 2019 numbers group 2 one to five; later years move it up where line 13 is gone.
        const int n = edicao.de2019 ? 0 : -1;
        if (linha13)
            r << l(2, 1, 13, "Indenização por demissões", kSql);
        r << l(2, edicao.de2019 ? 2 : 1, 14, "Incentivo à demissão voluntária", kSql)
          << l(2, 3 + n, 15, "Decorrentes Decisão Judicial e Exercício Anteriores", kSql)
          << l(2, 4 + n, 16, "Despesa com Inativos e pensionistas custeadas com recursos vinculados", kSql)
          << l(2, 5 + n, 17, "  SUBTOTAL ( II )", kSoma, "3");
    }
    r << l(3, 0, 18, "  TOTAL LÍQUIDO (III) = ( I - II )", kSoma, "4")
      << linha(0, 0, 0, 0, "MESES", QStringLiteral("MES"), kDespesa, "1", false);

    const auto rcl = [](int n1, int codigo, const char* descricao, const char* impressao = "1") {
        return linha(n1, 0, 0, codigo, descricao, kSoma, kRcl, impressao, false);
    };
    int n1 = 1;
    int codigo = 19;
    r << rcl(n1++, codigo++, "RECEITA CORRENTE LÍQUIDA - RCL (IV)");
    if (edicao.transferencias) {
        r << rcl(n1++, codigo++,
                 "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da CF) "
                 "(V) ");
        r << rcl(
            n1++, codigo++,
            "(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § 16 da CF) (VI)");
        r << rcl(n1++, codigo++,
                 "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL (VII) = (IV - V - "
                 "VI)");
    }
    r << rcl(n1, codigo, "DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)", "2")
      << rcl(n1 + 1, codigo + 1, "LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)", "3")
      << rcl(n1 + 2, codigo + 2, "LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)", "4")
      << rcl(n1 + 3, codigo + 3, "LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)", "5");
    return r;
}

QVector<SomaAnexo> Rgf1LayoutSp::somas() const
{
    return somasDe(edicaoSp(variante()).somas);
}

// Line 6 from the ledger: the pension expense booked in the executed-expense accounts, by month,
// account and code. The pension scheme's amounts prefer those of its linked groups 603 and 605; the
// unpaid commitments of the pension codes as any line's.
regras::Regra Rgf1LayoutSp::razaoLinha6(bool ate, int mesReferencia) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    const ContextoRgf1& r = rgf();
    const bool camara = r.tipoEntidade == QLatin1String("L");
    const MontaAnexoRgf1 n = nacional();
    MontaAnexoRgf1::DespesaDaRegra d;
    d.mensal = nenhuma();
    if (!camara)
        d.restos = Condicao::prefixos(Coluna::ClassePropriaEmpenho, codigosLargos());
    // The chamber's unpaid pensions by the national class, or (restosPorCatec) by its own.
    else if (edicaoSp(variante()).restosPorCatec)
        d.restos = Condicao::prefixos(Coluna::ClassePropriaEmpenho, itens(kEstreita));
    else
        d.restos = Condicao::prefixos(Coluna::ClasseDoEmpenho, itens(kEstreita));
    d.extraDosRestos = extraDosRestos(Forma::F2020);
    regras::Regra regra = n.regraDeDespesa(d, ate, mesReferencia);

    // The executive's and the consolidated statements split the pension scheme's units from the
    // others; one unit (or a chamber's database) is read once, on its own scope.
    const bool dividido = (r.tipoEntidade == QLatin1String("C") || r.tipoEntidade == QLatin1String("E")) &&
                          r.estadual.tipoEntidadeCliente != 2;
    const Condicao tipo8 = Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("8")});
    const Condicao outras = Condicao::ou(
        {Condicao::nulo(Coluna::TipoEntidadeRazao),
         Condicao::nao(Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("8"), QStringLiteral("2")}))});
    for (regras::ValorRegra& v : regra.valores) {
        if (!v.nome.startsWith(QLatin1String("MES")))
            continue;
        const Condicao executadas = executadasDoMes(v.nome.mid(3).toInt());
        v.parcelas.clear();
        if (camara) {
            v.parcelas.append(
                {Origem::LancamentoRazao,
                 Condicao::e({executadas, Condicao::prefixos(Coluna::ClassePropriaRazao, itens(kEstreita)),
                              Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("2")}), n.escopoDoRazao()})});
            continue;
        }
        const Condicao largos =
            Condicao::e({executadas, Condicao::prefixos(Coluna::ClassePropriaRazao, codigosLargos())});
        const Condicao primeiro = Condicao::e({largos, dividido ? tipo8 : n.escopoDoRazao()});
        v.escolhas.append({{Coluna::ContaRazao, Coluna::ClassePropriaRazao},
                           {{Origem::LancamentoRazao,
                             Condicao::e({primeiro, Condicao::em(Coluna::VinculoGrupoRazao,
                                                                 {QStringLiteral("603"), QStringLiteral("605")})})}},
                           {{Origem::LancamentoRazao, primeiro}}});
        if (dividido)
            v.parcelas.append({Origem::LancamentoRazao, Condicao::e({largos, outras})});
    }
    return regra;
}

// Line 16 from the ledger: for each month the pension scheme's executed pension expense of its
// linked groups when there is any, else of all its groups (the chamber's: its linked groups alone),
// plus the transfers received; whatever the calculation's scope, and without unpaid commitments.
regras::Regra Rgf1LayoutSp::razaoLinha16(bool ate, int mesReferencia) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    const bool camara = rgf().tipoEntidade == QLatin1String("L");
    // The exercise's own entries, up to those of its closing.
    const Condicao doExercicio = Condicao::menor(Coluna::EventoRazao, 34);
    const Condicao executada =
        Condicao::e({Condicao::prefixos(Coluna::ClassePropriaRazao, camara ? itens(kEstreita) : codigosLargos()),
                     Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("8")}), doExercicio});
    const Condicao ligada =
        Condicao::e({executada, Condicao::em(Coluna::VinculoGrupoRazao,
                                             camara ? QStringList{"604", "606"} : QStringList{"603", "605"})});
    // The chamber receives no transfers.
    const Condicao repasses =
        Condicao::e({Condicao::prefixos(Coluna::ContaRazao, itens(kRepasses)), regras::entidadeDoLancamentoExiste(),
                     regras::contaDoLancamentoNoPlano(),
                     Condicao::nao(Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("2")})), doExercicio});
    regras::Regra r;
    for (int mes : MontaAnexoRgf1::mesesDaRegra(ate, mesReferencia)) {
        const Condicao executadas = executadasDoMes(mes);
        regras::ValorRegra v{MontaAnexoRgf1::valorDoMes(mes), {}};
        v.escolhas.append({{},
                           {{Origem::LancamentoRazao, Condicao::e({executadas, ligada})}},
                           {{Origem::LancamentoRazao, Condicao::e({executadas, camara ? ligada : executada})}}});
        if (!camara)
            v.parcelas.append({Origem::LancamentoRazao,
                               Condicao::e({repasses, Condicao::em(Coluna::MesRazao, {QString::number(mes)})})});
        r.valores.append(v);
    }
    return r;
}

namespace {

// An SP list as condicaoSp writes it, on the commitment's own class.
regras::Condicao regraSp(const Rgf1LayoutSp::Lista& l)
{
    const regras::Condicao itens = regraDosItens(l.itens);
    if (semItens(l.itens))
        return itens;
    if (l.daPrevidencia)
        return regras::Condicao::e({itens, LayoutEstadualRgf1::daPrevidencia()});
    return itens;
}

} // namespace

std::optional<regras::Regra> Rgf1LayoutSp::regraDeOutraOrigem(int codigoLinha, bool atual, bool ate,
                                                              int mesReferencia) const
{
    using regras::Coluna;
    using regras::Condicao;
    const EdicaoSpRgf1& edicao = edicaoSp(variante());
    const QString filtroAno = ate ? QStringLiteral("<=") : QStringLiteral(">=");
    // Line 27, the personnel expense not executed through the budget, is the national layout's ledger line.
    if (edicao.de2022 && codigoLinha == 27)
        return nacional().regraDaLinha(25, atual, filtroAno, mesReferencia);
    // Lines 6 and 16 from the ledger: 2021 on the exercise's database, 2022 on both.
    if ((codigoLinha == 6 || codigoLinha == 16) && !edicao.de2019 && !edicao.de2020 && (edicao.de2022 || atual))
        return codigoLinha == 6 ? razaoLinha6(ate, mesReferencia) : razaoLinha16(ate, mesReferencia);
    // Line 16 of 2019, of 2020, and of 2021's previous exercise but for the chamber: each month's
    // liquidations of the line's classes less the credits net of debits of that month's entries, of any
    // year, in the linked pension accounts (but those of kinds 14 and 34); 2019 takes them off only in
    // the months that have a liquidation of the line. The unpaid commitments as any line's.
    const bool pensao =
        codigoLinha == 16 && (edicao.de2019 || edicao.de2020 ||
                              (edicao.linha16Pensao && !atual && rgf().tipoEntidade != QLatin1String("L")));
    if (!pensao)
        return std::nullopt;
    const Condicao classes = regraSp(lista(codigoLinha, atual));
    const MontaAnexoRgf1 n = nacional();
    MontaAnexoRgf1::DespesaDaRegra d;
    d.mensal = classes;
    d.restos = classes;
    d.extraDosRestos = extraDosRestos(edicao.de2020 && !edicao.setembro ? Forma::F2020 : Forma::F2019);
    regras::Regra r = n.regraDeDespesa(d, ate, mesReferencia);
    const Condicao vinculadas =
        Condicao::e({Condicao::prefixos(Coluna::ContaRazao, itens(kContasVinculadas)),
                     Condicao::nao(Condicao::em(Coluna::EventoRazao, {QStringLiteral("14"), QStringLiteral("34")})),
                     regras::entidadeDoLancamentoExiste(), n.escopoDoRazao()});
    for (regras::ValorRegra& v : r.valores) {
        if (!v.nome.startsWith(QLatin1String("MES")))
            continue;
        const regras::Parcela deducao{
            regras::Origem::LancamentoRazao,
            Condicao::e({vinculadas, Condicao::em(Coluna::MesRazao, {QString::number(v.nome.mid(3).toInt())})}), -1};
        if (edicao.de2019)
            v.escolhas.append({{}, {deducao}, {}, v.parcelas});
        else
            v.parcelas.append(deducao);
    }
    return r;
}

std::optional<LayoutEstadualRgf1::CondicaoDaDespesa>
Rgf1LayoutSp::condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia, const Colunas&) const
{
    const EdicaoSpRgf1& edicao = edicaoSp(variante());
    const auto comum = [&](Forma forma) -> std::optional<CondicaoDaDespesa> {
        return CondicaoDaDespesa{forma, regraSp(lista(codigoLinha, atual)), false};
    };
    // The pension lines 16 of 2019 to 2021 and the ledger's lines are regraDeOutraOrigem's.
    if (edicao.de2019)
        return codigoLinha == 16 ? std::nullopt : comum(Forma::F2019);
    if (edicao.de2020) {
        if (codigoLinha == 16)
            return std::nullopt;
        if (edicao.setembro && atual && mesReferencia >= 9) {
            // January to August on the old lists, September on (and the unpaid commitments) on the new.
            using regras::Condicao;
            const Condicao antiga = regraSp(lista(codigoLinha, atual));
            const Condicao nova = regraSp(lista(codigoLinha, atual, true));
            const Condicao ateAgosto = Condicao::menor(regras::Coluna::MesLiquidacao, 9);
            return CondicaoDaDespesa{
                Forma::F2020,
                Condicao::ou({Condicao::e({ateAgosto, antiga}), Condicao::e({Condicao::nao(ateAgosto), nova})}), false,
                nova};
        }
        return comum(Forma::F2020);
    }
    if ((codigoLinha == 6 || codigoLinha == 16) && (edicao.de2022 || atual))
        return std::nullopt;
    if (edicao.linha16Pensao && codigoLinha == 16)
        return rgf().tipoEntidade == QLatin1String("L") ? comum(Forma::F2020) : std::nullopt;
    if (edicao.de2022 && codigoLinha == 27)
        return std::nullopt;
    if (edicao.de2022 && codigoLinha == 29) {
        if (!atual || rgf().tipoEntidade == QLatin1String("L") || rgf().tipoUg == QLatin1String("2"))
            return CondicaoDaDespesa{
                Forma::F2020, regras::Condicao::mascaras(regras::Coluna::ClassePropriaEmpenho, {QStringLiteral("-1")}),
                false};
        // The community health agents of the executive: the commitments of source group 05 (the
        // commitment's, else its sheet's) and binding group 313..., of personnel classes but the
        // retirements and pensions (the element within the class, '01' and '03') or of the listed ones.
        using regras::Coluna;
        using regras::Condicao;
        QStringList pessoal;
        for (const QString& mod : modalidades(QStringLiteral("M7")).split(QLatin1Char(' ')))
            pessoal << QStringLiteral("3.1.") + mod;
        const Condicao elemento = Condicao::prefixos(Coluna::ClassePropriaEmpenho,
                                                     {QStringLiteral("_______01"), QStringLiteral("_______03")});
        return CondicaoDaDespesa{
            Forma::F2020,
            Condicao::e(
                {Condicao::em(Coluna::GrupoFonteDoEmpenho, {QStringLiteral("05")}),
                 Condicao::prefixos(Coluna::VinculoGrupoEmpenho, {QStringLiteral("313")}),
                 Condicao::ou({Condicao::e({regraDosItens(pessoal.join(QLatin1Char(' '))), Condicao::nao(elemento)}),
                               regraDosItens(QStringLiteral("3.3.M7.34 3.3.71.13 3.3.71.04 3.1.91.07 3.1.91.13"))})}),
            false};
    }
    return comum(Forma::F2020);
}
