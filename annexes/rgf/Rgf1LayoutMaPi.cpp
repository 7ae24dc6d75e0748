#include "annexes/rgf/Rgf1LayoutMaPi.h"

#include "annexes/rgf/Rgf1LayoutRo.h"

namespace {

// Line 16 of each court: MA's is the income tax withheld at source, read from the revenue; PI's the
// health programmes of its link list.
struct Linha16MaPi
{
    const char* descricao;
    bool irrf;
};
const Edicao<Linha16MaPi> kLinha16MaPi[] = {
    {0, kSemFim, "MA", {"Decisão PL –JUV nº 15/2004", true}},
    {0, kSemFim, layouts::kTodos, {"Programas com Saúde(Acordão 1.153/2014 JUV-PI)", false}},
};

// 2019: that year's revenue lines and expense form, and its national lists; from 2020 the common
// conditions of the national layout.
const Edicao<bool> kDe2019MaPi[] = {
    {2019, 2019, layouts::kTodos, true},
    {0, kSemFim, layouts::kTodos, false},
};

} // namespace

QString Rgf1LayoutMaPi::listaNova3()
{
    // The leading space of the literal keeps its first item apart from RO's last one. GO's list of
    // active staff is built on this list, so a change here reaches that layout too.
    return Rgf1LayoutRo::listaNova3() +
           QStringLiteral(" 3.1.90.92.98 3.1.90.94.98 3.1.91.92.04 3.1.91.92.98 3.1.91.94.98");
}

QVector<LinhaAnexo> Rgf1LayoutMaPi::linhas() const
{
    QVector<LinhaAnexo> l = Rgf1LayoutRo(rgf()).despesaBruta();
    l << linha(2, 0, 0, 11, "DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)", kSoma, kDespesa)
      << linha(2, 1, 0, 12, "Indenizações por Demissão e Incentivos à Demissão Voluntária", kSql, kDespesa)
      << linha(2, 2, 0, 13, "Decorrentes de Decisão Judicial de período anterior ao da apuração", kSql, kDespesa)
      << linha(2, 3, 0, 14, "Despesas de Exercícios Anteriores de período anterior ao da apuração", kSql, kDespesa)
      << linha(2, 4, 0, 15, "Inativos e Pensionistas com Recursos Vinculados", kSql, kDespesa)
      << linha(2, 5, 0, 16, edicaoDe(variante(), kLinha16MaPi)->descricao, kSql, kDespesa)
      << linha(3, 0, 0, 17, "DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)", kSoma, kDespesa, "2")
      << linha(0, 0, 0, 0, "MESES", QStringLiteral("MES"), kDespesa);
    l += MontaAnexoRgf1::linhasDaRcl(ano(), 18);
    return l;
}

QVector<SomaAnexo> Rgf1LayoutMaPi::somas() const
{
    return somasDe("2=3+4+5+;6=7+8+9+;1=2+6+10+;11=12+13+14+15+16+;17=1+11-");
}

std::optional<LayoutEstadualRgf1::CondicaoDaDespesa> Rgf1LayoutMaPi::condicaoDaDespesa(int codigoLinha, bool atual, int,
                                                                                       const Colunas& k) const
{
    const bool de2019 = *edicaoDe(variante(), kDe2019MaPi);
    const Forma forma = de2019 ? Forma::F2019 : Forma::F2020;
    const auto daLista = [forma](const QString& itens) {
        return CondicaoDaDespesa{forma, MontaAnexoRgf1::regraDaListaDeClasses(itens), false};
    };
    // Line 16 reads the revenue (MA: condicaoDaReceita) or, of the personnel classes, the commitments
    // of the links the user keeps (PI).
    if (codigoLinha == 16) {
        // No value means that the line is not read from the commitments; condicaoDaReceita tests
        // the same flag and answers instead.
        if (edicaoDe(variante(), kLinha16MaPi)->irrf)
            return std::nullopt;
        const ParametrosEstaduaisRgf1& p = rgf().estadual;
        const regras::Condicao vinculos =
            regraDosVinculos(regras::Coluna::VinculoEmpenho, atual ? p.vinculosPiNovo : p.vinculosPiAntigo);
        return CondicaoDaDespesa{
            forma,
            regras::Condicao::e(
                {vinculos, regras::Condicao::prefixos(regras::Coluna::ClasseDoEmpenho, {QStringLiteral("3.1")})}),
            false};
    }
    // From 2020 a code missing from this list, such as the totals 1, 2 and 6, admits nothing,
    // while the 2019 branch below passes each code without a list of its own to the national
    // edition.
    if (!de2019) {
        for (const int codigo : {3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15})
            if (codigo == codigoLinha)
                return daEdicaoNacional(forma, 2020, codigo, atual, k);
        return CondicaoDaDespesa{forma, nenhuma(), false};
    }
    switch (codigoLinha) {
    case 3:
        // In 2019 the two exercises are read by different lists: the current one by the new list
        // with its extra items, the previous one by the old list.
        return daLista(atual ? listaNova3() : Rgf1LayoutRo::listaAntiga(3));
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        return daLista(atual ? Rgf1LayoutRo::listaNova(codigoLinha) : Rgf1LayoutRo::listaAntiga(codigoLinha));
    case 10:
        return daLista(QStringLiteral("3.3.__.34 3.1.__.34 3.3.90.92.34"));
    default:
        return daEdicaoNacional(forma, 2019, codigoLinha, atual, k);
    }
}

std::optional<LayoutEstadualRgf1::CondicaoDaReceita> Rgf1LayoutMaPi::condicaoDaReceita(int codigoLinha, bool) const
{
    using regras::Coluna;
    using regras::Condicao;
    if (codigoLinha != 16 || !edicaoDe(variante(), kLinha16MaPi)->irrf)
        return std::nullopt;
    // MA's income tax withheld at source, net of its deduction entries; no switch.
    const QStringList irrf{QStringLiteral("1113.03")};
    // Both parts use the prefix 1113.03, one on the revenue's code and the other on the code of
    // the deducted revenue, so deductions of other revenues leave this line alone.
    return CondicaoDaReceita{Condicao::prefixos(Coluna::CodigoReceita, irrf),
                             Condicao::e({deducoes(), Condicao::prefixos(Coluna::CodigoDeduzida, irrf)})};
}
