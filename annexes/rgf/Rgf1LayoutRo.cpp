#include "annexes/rgf/Rgf1LayoutRo.h"

namespace {

const char* const kAntiga3 =
    "c:3.1.__.04 c:3.1.__.07 c:3.1.__.08 c:3.1.__.11 c:3.1.90.12 c:3.1.__.16 c:3.1.90.17 c:3.1.__.67 c:3.1.__.96 "
    "c:3.1.__.99 3.1.__.91.01 3.1.__.91.02 3.1.__.91.08 3.1.__.91.11 3.1.__.91.14 3.1.__.91.17 3.1.__.91.20 "
    "3.1.__.91.25 3.1.__.91.26 3.1.__.91.27 3.1.__.91.97 3.1.__.91.99 3.1.__.94.01 3.1.__.94.02 3.1.__.94.14 "
    "3.1.__.94.15 3.1.__.94.99 3.1.71.70 3.1.__.92 !3.1.__.92.01 !3.1.__.92.03 !3.1.__.92.05 !3.1.__.92.13 "
    "!3.1.__.92.59";
const char* const kNova3 =
    "3.1.20 3.1.22 3.1.31 3.1.32 3.1.35 3.1.36 3.1.40 3.1.41 3.1.42 3.1.45 3.1.46 3.1.50 3.1.60 3.1.67 3.1.71 3.1.72 "
    "3.1.73 3.1.74 3.1.75 3.1.76 3.1.93 3.1.94 3.1.99 3.1.__.04 3.1.__.11 3.1.90.12 3.1.__.16 3.1.90.17 3.1.__.41 "
    "3.1.__.67 3.1.90.91.01 3.1.90.91.02 3.1.90.91.08 3.1.90.91.11 3.1.90.91.14 3.1.90.91.17 3.1.90.91.20 "
    "3.1.90.91.25 3.1.90.91.26 3.1.90.91.27 3.1.90.91.97 3.1.90.91.99 3.1.90.92.04 3.1.90.92.11 3.1.90.92.12 "
    "3.1.90.92.16 3.1.90.92.17 3.1.90.92.91 3.1.90.92.94 3.1.90.92.96 3.1.90.92.99 3.1.90.94.01 3.1.90.94.02 "
    "3.1.90.94.14 3.1.90.94.15 3.1.90.94.99 3.1.__.96 3.1.__.99 3.1.91.91.99 3.1.91.92.91 3.1.91.92.96 3.1.91.92.99 "
    "3.1.91.94.99 3.1.95.91 3.1.95.92 3.1.95.94 3.1.96.91 3.1.96.92 3.1.96.94";
const char* const kNova4Curta = "3.1.__.07 3.1.__.13 3.1.90.92.07 3.1.90.92.13 3.1.91.91.51 3.1.91.91.52 "
                                "3.1.91.91.53 3.1.91.91.54 3.1.91.92.13 3.1.91.94.51";
// Begins with a space because listaNova appends it directly to the short list.
const char* const kNova4Longa = " 3.1.91.92.05 3.1.91.92.06 3.1.91.92.07 3.1.91.92.08 3.1.91.92.09 3.1.91.92.10 "
                                "3.1.91.92.11 3.1.91.92.12 3.1.91.92.51";

QString t(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

QString Rgf1LayoutRo::listaNova3()
{
    return t(kNova3);
}

QString Rgf1LayoutRo::listaNova4Curta()
{
    return t(kNova4Curta);
}

QString Rgf1LayoutRo::listaAntiga(int codigoLinha)
{
    switch (codigoLinha) {
    case 3:
        return t(kAntiga3);
    case 4:
        return QStringLiteral("c:3.1.__.13 3.1.__.91.5 3.1.__.92.13 3.1.__.94.51");
    case 5:
        return QStringLiteral("3.1.__.05.01 3.1.__.05.03 3.1.__.05.04 3.1.__.05.09 3.1.__.05.99 c:3.1.__.09 "
                              "3.1.__.92.05");
    case 7:
        return QStringLiteral("c:3.1.__.01 3.1.__.91.09 3.1.__.91.12 3.1.__.91.15 3.1.__.91.18 3.1.__.91.23 "
                              "3.1.__.91.24 3.1.__.91.28 3.1.__.91.29 3.1.__.92.01 3.1.__.92.03 3.1.__.94.03 "
                              "3.1.__.94.04");
    case 8:
        return QStringLiteral("c:3.1.__.03 3.1.__.91.10 3.1.__.91.13 3.1.__.91.16 3.1.__.91.19 3.1.__.91.3 "
                              "3.1.__.92.59 3.1.__.94.06 3.1.__.94.13");
    case 9:
        return QStringLiteral("3.1.__.05.05 3.1.__.05.06 3.1.__.05.07 3.1.__.05.08");
    // The other codes are totals or lines without a list here, and get an empty text.
    default:
        return {};
    }
}

QString Rgf1LayoutRo::listaNova(int codigoLinha)
{
    switch (codigoLinha) {
    case 3:
        return t(kNova3);
    case 4:
        return t(kNova4Curta) + t(kNova4Longa);
    case 5:
        return QStringLiteral("3.1.90.05.01 3.1.90.05.03 3.1.90.04.04 3.1.90.05.09 3.1.90.05.10 3.1.90.05.98 "
                              "3.1.90.05.99 3.1.90.92.05");
    case 7:
        return QStringLiteral("3.1.90.01 3.1.90.91.09 3.1.90.91.12 3.1.90.91.15 3.1.90.91.18 3.1.90.91.23 "
                              "3.1.90.91.24 3.1.90.91.28 3.1.90.91.29 3.1.90.92.01 3.1.90.94.03 3.1.90.94.04");
    case 8:
        return QStringLiteral("3.1.90.03 3.1.90.91.10 3.1.90.91.13 3.1.90.91.16 3.1.90.91.19 3.1.90.91.30 "
                              "3.1.90.91.31 3.1.90.91.36 3.1.90.91.37 3.1.90.92.59 3.1.90.94.06 3.1.90.94.13 "
                              "3.1.90.92.03");
    case 9:
        return QStringLiteral("3.1.90.05.05 3.1.90.05.06 3.1.90.05.07 3.1.90.05.08");
    default:
        return {};
    }
}

namespace {

// The editions of the RO court's layout: 2019 with that year's revenue lines and national lists;
// from 2020 the expense not executed through the budget (line 28) and the PACS sources by code;
// from 2021 line 28 in the sums, the form that leaves out the commitments of the year before, the
// three deductions refused in the exercise's months and line 15 on the conditions of 2021. Every
// edition prints the national layout's gross expense lines of 2019.
struct EdicaoRoRgf1
{
    bool de2019 = false;
    bool desde2020 = false;
    bool desde2021 = false;
    int despesaBruta = 2019;         // the national edition whose lines 1 to 10 the layout prints
    int listasNacionais = 2020;      // the national edition whose lists the common lines take
    int listaNacionalLinha15 = 2020; // the same for line 15
};
const Edicao<EdicaoRoRgf1> kEdicoesRoRgf1[] = {
    {2019, 2019, layouts::kTodos, {true, false, false, 2019, 2019, 2019}},
    {2020, 2020, layouts::kTodos, {false, true, false, 2019, 2020, 2020}},
    {2021, kSemFim, layouts::kTodos, {false, true, true, 2019, 2020, 2021}},
    {0, kSemFim, layouts::kTodos, {false, false, false, 2019, 2020, 2020}},
};

const EdicaoRoRgf1& edicaoRo(const VarianteAnexo& variante)
{
    return *edicaoDe(variante, kEdicoesRoRgf1);
}

} // namespace

QVector<LinhaAnexo> Rgf1LayoutRo::despesaBruta() const
{
    // The national layout's gross expense, lines 1 to 10.
    ContextoRgf1 c = rgf();
    // Layout and year are changed on a copy, so the context of this object, or of the MA/PI layout
    // that calls through a temporary, stays as it was.
    c.catalogo.layout = QStringLiteral("S");
    c.catalogo.ano = edicaoRo(variante()).despesaBruta;
    QVector<LinhaAnexo> l;
    for (const LinhaAnexo& linhaNacional : MontaAnexoRgf1(c).linhas())
        if (linhaNacional.codigo >= 1 && linhaNacional.codigo <= 10)
            l << linhaNacional;
    return l;
}

QVector<LinhaAnexo> Rgf1LayoutRo::linhas() const
{
    const EdicaoRoRgf1& edicao = edicaoRo(variante());
    QVector<LinhaAnexo> l = despesaBruta();
    if (edicao.desde2020)
        l << linha(1, 4, 0, 28, "Despesa com Pessoal não Executada Orçamentariamente", QStringLiteral("MANUAL"),
                   kDespesa);
    l << linha(2, 0, 0, 11, "DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)", kSoma, kDespesa)
      << linha(2, 1, 0, 12, "Indenizações por Demissão e Incentivos à Demissão Voluntária", kSql, kDespesa)
      << linha(2, 2, 0, 13, "Decorrentes de Decisão Judicial de período anterior ao da apuração", kSql, kDespesa)
      << linha(2, 3, 0, 14, "Despesas de Exercícios Anteriores de período anterior ao da apuração", kSql, kDespesa)
      << linha(2, 5, 0, 15, "Inativos e Pensionistas com Recursos Vinculados", kSql, kDespesa)
      << linha(2, 6, 0, 16, "IRRF Pessoal ativo(Parecer Prévio nº056/2002/JUV-RO)", kSql, kDespesa)
      << linha(2, 7, 0, 17, "PACS/PSF (Parecer Prévio nº177/2003/JUV-RO)", kSql, kDespesa)
      << linha(2, 8, 0, 18, "Verbas Indenizadoras (Subs, abono, férias, licençam 1/3 de férias)", kSql, kDespesa)
      << linha(3, 0, 0, 19, "DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)", kSoma, kDespesa, "2")
      << linha(0, 0, 0, 0, "MESES", QStringLiteral("MES"), kDespesa);
    l += MontaAnexoRgf1::linhasDaRcl(ano(), 20);
    return l;
}

QVector<SomaAnexo> Rgf1LayoutRo::somas() const
{
    if (!edicaoRo(variante()).desde2021)
        return somasDe("2=3+4+5+;6=7+8+9+;1=2+6+10+;11=12+13+14+15+16+17+18+;19=1+11-");
    return somasDe("2=3+4+5+;6=7+8+9+;1=2+6+10+;11=12+13+14+15+16+17+18+28+;19=1+11-");
}

std::optional<LayoutEstadualRgf1::CondicaoDaDespesa> Rgf1LayoutRo::condicaoDaDespesa(int codigoLinha, bool atual, int,
                                                                                     const Colunas& k) const
{
    using regras::Coluna;
    using regras::Condicao;
    const ParametrosEstaduaisRgf1& p = rgf().estadual;
    const EdicaoRoRgf1& edicao = edicaoRo(variante());
    const Forma forma = edicao.desde2021 ? Forma::Ro2021 : Forma::F2019;
    const bool semDeducoes = edicao.desde2021 && atual;
    const auto daLista = [forma](const QString& itens) {
        return CondicaoDaDespesa{forma, MontaAnexoRgf1::regraDaListaDeClasses(itens), false};
    };

    switch (codigoLinha) {
    case 16: // the income tax withheld, from the revenue
        return std::nullopt;
    case 17: {
        // The PACS/PSF staff from the revenue, or by the sources or links the switch names.
        if (p.pacsReDesp == QLatin1String("R"))
            return std::nullopt;
        // Unlike the missing value above, which leaves the line to the revenue, this answers for
        // the expense with a condition that admits nothing.
        if (p.pacs != QLatin1String("S") || semDeducoes)
            return CondicaoDaDespesa{forma, nenhuma(), false};
        // Sources and links say nothing about the kind of expense, so the 3.1 classes narrow them
        // to personnel.
        const Condicao pessoal = Condicao::prefixos(Coluna::ClassePropriaEmpenho, {QStringLiteral("3.1")});
        // The previous exercise of 2019 takes the links the user keeps.
        if (!edicao.desde2020 && !atual) {
            const Condicao vinculos = regraDosVinculos(Coluna::VinculoDespesa, p.vinculosPacs2018);
            return CondicaoDaDespesa{forma, Condicao::e({vinculos, pessoal}), false};
        }
        return CondicaoDaDespesa{forma, Condicao::e({fontesDoPacs(false), pessoal}), false};
    }
    case 18: {
        if (p.verbas != QLatin1String("S") || semDeducoes)
            return CondicaoDaDespesa{forma, nenhuma(), false};
        const QStringList verbas{QStringLiteral("3.1.90.11.42"), QStringLiteral("3.1.90.11.44"),
                                 QStringLiteral("3.1.90.11.45"), QStringLiteral("3.1.90.11.47")};
        return CondicaoDaDespesa{forma, Condicao::prefixos(Coluna::ClassePropriaEmpenho, verbas), false};
    }
    case 10:
        // Comes before the choice by year, so this line reads the same two groups in every edition
        // and in both exercises.
        return daLista(QStringLiteral("3.3.__.34 3.1.__.34"));
    default:
        break;
    }

    if (edicao.de2019) {
        if (codigoLinha == 3 || codigoLinha == 4)
            return daLista(atual ? (codigoLinha == 3 ? listaNova3() : listaNova4Curta()) : listaAntiga(codigoLinha));
        return daEdicaoNacional(forma, edicao.listasNacionais, codigoLinha, atual, k);
    }
    if (codigoLinha == 4)
        return daLista(atual ? listaNova(4) : listaNova4Curta());
    for (const int codigo : {3, 5, 7, 8, 9, 12, 13, 14, 15})
        if (codigo == codigoLinha)
            return daEdicaoNacional(forma, codigo == 15 ? edicao.listaNacionalLinha15 : edicao.listasNacionais, codigo,
                                    atual, k);
    return CondicaoDaDespesa{forma, nenhuma(), false};
}

regras::Condicao Rgf1LayoutRo::fontesDoPacs(bool receita)
{
    using regras::Coluna;
    using regras::Condicao;
    // Both tests must pass: code 27 with RO source 10 is admitted, code 27 with RO source 12 is
    // not. The values are texts, with a leading zero in "07" but none in "9". The flag only
    // changes the columns, so revenue and expense are chosen by the same sources.
    return Condicao::e({Condicao::em(receita ? Coluna::FonteCodigoReceita : Coluna::FonteCodigoDespesa,
                                     {QStringLiteral("07"), QStringLiteral("27"), QStringLiteral("28")}),
                        Condicao::em(receita ? Coluna::FonteRoReceita : Coluna::FonteRoDespesa,
                                     {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")})});
}

std::optional<LayoutEstadualRgf1::CondicaoDaReceita> Rgf1LayoutRo::condicaoDaReceita(int codigoLinha, bool atual) const
{
    using regras::Coluna;
    using regras::Condicao;
    const ParametrosEstaduaisRgf1& p = rgf().estadual;
    const EdicaoRoRgf1& edicao = edicaoRo(variante());
    const bool semDeducoes = edicao.desde2021 && atual;
    // A part on the reduced sheet's columns: the deduction sheets against the sheets it admits.
    const auto contra = [](const Condicao& reduzida) { return Condicao::e({deducoes(), reduzida}); };
    switch (codigoLinha) {
    case 16: {
        // The income tax withheld on active staff pay, net of its deduction entries.
        if (p.irrf != QLatin1String("S") || semDeducoes)
            return CondicaoDaReceita{};
        // Narrower than MA's 1113.03: only the branch 1113.03.1 is read.
        const QStringList irrf{QStringLiteral("1113.03.1")};
        return CondicaoDaReceita{Condicao::prefixos(Coluna::CodigoReceita, irrf),
                                 contra(Condicao::prefixos(Coluna::CodigoDeduzida, irrf))};
    }
    case 17: {
        // The PACS/PSF staff read from the revenue: every sheet of its sources or, in the previous
        // exercise of 2019, of the links the user keeps.
        if (p.pacsReDesp != QLatin1String("R"))
            return std::nullopt;
        if (p.pacs != QLatin1String("S") || semDeducoes)
            return CondicaoDaReceita{};
        if (edicao.desde2020 || atual) {
            const Condicao fontes = fontesDoPacs(true);
            // Both columns have to be replaced: the deduction part applies the same source values
            // to the columns of the deducted revenue, and a column left over would still test the
            // revenue's own source.
            return CondicaoDaReceita{fontes,
                                     contra(fontes.comColuna(Coluna::FonteCodigoReceita, Coluna::FonteCodigoDeduzida)
                                                .comColuna(Coluna::FonteRoReceita, Coluna::FonteRoDeduzida))};
        }
        // The same stored links as on the expense side, here matched against the revenue's link
        // column.
        const Condicao vinculos = regraDosVinculos(Coluna::VinculoReceita, p.vinculosPacs2018);
        return CondicaoDaReceita{vinculos, contra(vinculos.comColuna(Coluna::VinculoReceita, Coluna::VinculoDeduzida))};
    }
    default:
        return std::nullopt;
    }
}
