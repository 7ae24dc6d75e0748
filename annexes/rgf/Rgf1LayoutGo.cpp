/*
 * Lays out the GO court's personnel expense table and chooses, line by line, which commitments
 * count. The edition found for variante() steers both linhas and condicaoDaDespesa: before 2022
 * the staff lines test class lists joined from those of RO and MA/PI, and from 2022 they use short
 * tests on the own class and on the pension scheme's units. somas ties the codes that linhas
 * assigns into totals, so a code must mean the same line in all three methods.
 */
#include "annexes/rgf/Rgf1LayoutGo.h"

#include "annexes/rgf/Rgf1LayoutMaPi.h"
#include "annexes/rgf/Rgf1LayoutRo.h"

namespace {

// The editions of the layout: from 2022 the transfer lines before the adjusted revenue, and every
// line tested on the expense code alone (kGo2022); in 2019 the lines and limits of that year, the
// previous exercise read by the old national lists.
struct EdicaoGoRgf1
{
    bool transferencias = false;
    bool soCodigo = false;
    bool de2019 = false;
};
// The last row covers the years the others leave out, such as 2020 and 2021, so that edicaoDe,
// whose result is dereferenced without a check, has a row for them. Its range also contains the
// years of the narrower rows, which stand ahead of it.
const Edicao<EdicaoGoRgf1> kEdicoesGoRgf1[] = {
    {2019, 2019, layouts::kTodos, {false, false, true}},
    {2022, kSemFim, layouts::kTodos, {true, true, false}},
    {0, kSemFim, layouts::kTodos, {false, false, false}},
};

QString listaAtual2()
{
    return Rgf1LayoutMaPi::listaNova3() + QLatin1Char(' ') + Rgf1LayoutRo::listaNova(4) + QLatin1Char(' ') +
           Rgf1LayoutRo::listaNova(5);
}

QString listaAtual3()
{
    return Rgf1LayoutRo::listaNova(7) + QLatin1Char(' ') + Rgf1LayoutRo::listaNova(8) + QLatin1Char(' ') +
           Rgf1LayoutRo::listaNova(9);
}

} // namespace

QString Rgf1LayoutGo::listaDaLinha(int codigoLinha, bool atual, bool ano2019)
{
    if (codigoLinha == 2) {
        if (ano2019 && !atual)
            return Rgf1LayoutRo::listaAntiga(3).section(QStringLiteral(" !"), 0, 0) + QLatin1Char(' ') +
                   Rgf1LayoutRo::listaAntiga(4) + QLatin1Char(' ') + Rgf1LayoutRo::listaAntiga(5) +
                   QStringLiteral(" !3.1.__.92.01 !3.1.__.92.03 !3.1.__.92.59");
        return listaAtual2();
    }
    if (codigoLinha == 3) {
        if (ano2019 && !atual)
            return Rgf1LayoutRo::listaAntiga(7) + QLatin1Char(' ') + Rgf1LayoutRo::listaAntiga(8) + QLatin1Char(' ') +
                   Rgf1LayoutRo::listaAntiga(9);
        if (!ano2019 && !atual)
            return listaAtual3() + QStringLiteral(" 3.1.90.05.98 3.1.90.05.99");
        return listaAtual3();
    }
    return {};
}

QVector<LinhaAnexo> Rgf1LayoutGo::linhas() const
{
    // The fourth argument is the line's code, the number that somas and condicaoDaDespesa go by.
    QVector<LinhaAnexo> l{
        linha(1, 0, 0, 1, "DESPESA BRUTA COM PESSOAL(I)", kSoma, kDespesa),
        linha(1, 1, 0, 2, "Pessoal Ativo", kSql, kDespesa),
        linha(1, 2, 0, 3, "Pessoal Inativo e Pensionistas", kSql, kDespesa),
        linha(1, 3, 0, 4,
              "Outras despesas de pessoal decorrentes de contratos de terceirização (§1º do art. 18 da LRF)", kSql,
              kDespesa),
        linha(2, 0, 0, 5, "DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)", kSoma, kDespesa),
        linha(2, 1, 0, 6, "Indenizações por Demissão e Incentivos à Demissão Voluntária", kSql, kDespesa),
        linha(2, 2, 0, 7, "Decorrentes de Decisão Judicial", kSql, kDespesa),
        linha(2, 3, 0, 8, "Despesas de Exercícios Anteriores", kSql, kDespesa),
        linha(2, 4, 0, 9, "Inativos e Pensionistas com Recursos Vinculados", kSql, kDespesa),
        linha(3, 0, 0, 10, "DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)", kSoma, kDespesa, "2"),
        linha(0, 0, 0, 0, "MESES", QStringLiteral("MES"), kDespesa),
        linha(1, 0, 0, 11, "RECEITA CORRENTE LÍQUIDA - RCL (IV)", kSoma, kRcl),
    };
    const EdicaoGoRgf1& edicao = *edicaoDe(variante(), kEdicoesGoRgf1);
    if (edicao.transferencias) {
        // Codes 16 to 18 come between 11 and 12: the position in the list gives the order, and the
        // code only identifies the line.
        l << linha(2, 0, 0, 16,
                   "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da "
                   "CF) (V) ",
                   kSoma, kRcl)
          << linha(3, 0, 0, 17,
                   "(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § 16 da CF) "
                   "(VI)",
                   kSoma, kRcl)
          << linha(4, 0, 0, 18,
                   "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL (VII) = (IV - V "
                   "- VI)",
                   kSoma, kRcl);
    }
    if (edicao.de2019) {
        l << linha(4, 0, 0, 12, "DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)", kSoma, kRcl, "2")
          << linha(5, 0, 0, 13, "LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)", kSoma, kRcl, "3")
          << linha(6, 0, 0, 14, "LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)", kSoma,
                   kRcl, "4")
          << linha(7, 0, 0, 15, "LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)", kSoma,
                   kRcl, "5");
    } else {
        l << linha(4, 0, 0, 12, "DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)", kSoma, kRcl, "2")
          << linha(5, 0, 0, 13, "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)", kSoma, kRcl, "3")
          << linha(6, 0, 0, 14, "LIMITE PRUDENCIAL (X) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)", kSoma,
                   kRcl, "4")
          << linha(7, 0, 0, 15, "LIMITE DE ALERTA (XI) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)", kSoma,
                   kRcl, "5");
    }
    return l;
}

QVector<SomaAnexo> Rgf1LayoutGo::somas() const
{
    return somasDe("1=2+3+4+;5=6+7+8+9+;10=1+5-");
}

std::optional<LayoutEstadualRgf1::CondicaoDaDespesa> Rgf1LayoutGo::condicaoDaDespesa(int codigoLinha, bool atual, int,
                                                                                     const Colunas& k) const
{
    using regras::Coluna;
    using regras::Condicao;
    const EdicaoGoRgf1& edicao = *edicaoDe(variante(), kEdicoesGoRgf1);
    const bool periodo = codigoLinha == 8 || (edicao.soCodigo && codigoLinha == 7);
    const auto classes = [](const char* prefixos) {
        return Condicao::prefixos(Coluna::ClasseDoEmpenho, QString::fromLatin1(prefixos).split(QLatin1Char(' ')));
    };
    // SkipEmptyParts matters for the default exception list: splitting an empty text would
    // otherwise give one empty prefix, and every class begins with that.
    const auto proprias = [](const char* prefixos, const char* excecoes = "") {
        return Condicao::prefixos(Coluna::ClassePropriaEmpenho, QString::fromLatin1(prefixos).split(QLatin1Char(' ')),
                                  QString::fromLatin1(excecoes).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    };
    const auto lista = [](const QString& itens) { return MontaAnexoRgf1::regraDaListaDeClasses(itens); };
    if (edicao.soCodigo) {
        // 2022: the own class alone; the pension scheme's personnel groups count as inactive staff.
        const Condicao grupos = proprias("3.1.__.01 3.1.__.03 3.1.__.08 3.1.__.09 3.1.__.91 3.1.__.92 3.1.__.94");
        Condicao c = nenhuma();
        switch (codigoLinha) {
        case 2:
            c = Condicao::e({proprias("3.1", "3.1.__.13.04"), Condicao::nao(Condicao::e({grupos, daPrevidencia()}))});
            break;
        case 3:
            c = Condicao::ou({proprias("3.1.__.13.04"),
                              Condicao::e({Condicao::ou({proprias("3.3.__.97"), grupos}), daPrevidencia()})});
            break;
        case 4:
            c = proprias("3.3.__.34", "3.3.__.34.03");
            break;
        case 6:
            c = proprias("3.1.__.94");
            break;
        case 7:
            c = proprias("3.1.__.91");
            break;
        case 8:
            c = proprias("3.1.__.92");
            break;
        case 9:
            c = Condicao::e({grupos, daPrevidencia()});
            break;
        default:
            break;
        }
        return CondicaoDaDespesa{Forma::F2020, c, periodo};
    }
    const bool ano2019 = edicao.de2019;
    const Forma forma = ano2019 ? Forma::F2019 : Forma::F2020;
    // Codes without a case, such as the totals 1, 5 and 10, keep this condition, which admits
    // nothing.
    Condicao c = nenhuma();
    switch (codigoLinha) {
    case 2:
    case 3:
        c = lista(listaDaLinha(codigoLinha, atual, ano2019));
        break;
    case 4: {
        QVector<Condicao> partes{classes("3.3.__.34 3.3.90.92.34"), Condicao::nao(proprias("3.1.__.34.03"))};
        if (!ano2019 && !atual)
            partes << Condicao::nao(proprias("3.3.__.34.03"));
        c = Condicao::e(partes);
        break;
    }
    case 6:
        c = classes("3.1.__.94");
        break;
    case 7:
        c = classes("3.1.__.91");
        break;
    case 8:
        c = !ano2019 && !atual ? classes("3.1.__.92 3.3.90.92.34") : classes("3.1.__.92");
        break;
    case 9:
        if (!ano2019 && !atual)
            c = Condicao::e({classes("3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.92.01 3.1.90.92.03 3.1.90.92.05"),
                             Condicao::prefixos(
                                 k.fonte, MontaAnexoRgf1::dadoDaForma(MontaAnexoRgf1::DadoDaForma::FontesVinculadas))});
        else
            c = daEdicaoNacional(forma, 2019, 15, atual, k).condicao;
        break;
    default:
        break;
    }
    return CondicaoDaDespesa{forma, c, periodo};
}
