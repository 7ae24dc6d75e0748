#include "annexes/rgf/Rgf1LayoutGo.h"

#include "annexes/engine/EdicaoDeTabela.h"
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
const Edicao<EdicaoGoRgf1> kEdicoesGoRgf1[] = {
    {2019, 2019, layouts::kTodos, {false, false, true}},
    {2022, kSemFim, layouts::kTodos, {true, true, false}},
    {0, kSemFim, layouts::kTodos, {false, false, false}},
};

// The classes the lines' rules read, one row each, as prefixes ('_' any digit of the modality).
enum class ClassesGo {
    Pessoal = 1,                   // the personnel expense (2022's active staff)
    ContribuicaoDoInativo,         // 2022: the inactive staff's contribution, counted as inactive staff
    GruposDaPrevidencia,           // 2022: the groups the own pension scheme's expense counts as inactive
    OutrasDaPrevidencia,           // 2022: the pension scheme's other expenses, inactive staff too
    Terceirizacao,                 // line 4
    TerceirizacaoAnterior,         // line 4's outsourcing of earlier exercises (line 8's too before 2022)
    TerceirizacaoExcluida,         // taken off line 4: of personnel always
    TerceirizacaoExcluidaAnterior, // and of other current expense: from 2022, or on the previous exercise's database
    Indenizacoes,                  // line 6
    DecisaoJudicial,               // line 7
    ExerciciosAnteriores,          // line 8
    InativosVinculados,            // line 9 on the previous exercise's database from 2020, with the linked sources
    ExclusoesDoAtivoDe2019,        // 2019, the previous exercise: taken off the active staff
    InativosAnterioresDe2020,      // from 2020, the previous exercise: added to the inactive staff
};
const EdicaoDeTabela<const char*> kClassesGo{
    {int(ClassesGo::Pessoal), "3.1"},
    {int(ClassesGo::ContribuicaoDoInativo), "3.1.__.13.04"},
    {int(ClassesGo::GruposDaPrevidencia), "3.1.__.01 3.1.__.03 3.1.__.08 3.1.__.09 3.1.__.91 3.1.__.92 3.1.__.94"},
    {int(ClassesGo::OutrasDaPrevidencia), "3.3.__.97"},
    {int(ClassesGo::Terceirizacao), "3.3.__.34"},
    {int(ClassesGo::TerceirizacaoAnterior), "3.3.90.92.34"},
    {int(ClassesGo::TerceirizacaoExcluida), "3.1.__.34.03"},
    {int(ClassesGo::TerceirizacaoExcluidaAnterior), "3.3.__.34.03"},
    {int(ClassesGo::Indenizacoes), "3.1.__.94"},
    {int(ClassesGo::DecisaoJudicial), "3.1.__.91"},
    {int(ClassesGo::ExerciciosAnteriores), "3.1.__.92"},
    {int(ClassesGo::InativosVinculados), "3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.92.01 3.1.90.92.03 3.1.90.92.05"},
    {int(ClassesGo::ExclusoesDoAtivoDe2019), "3.1.__.92.01 3.1.__.92.03 3.1.__.92.59"},
    {int(ClassesGo::InativosAnterioresDe2020), "3.1.90.05.98 3.1.90.05.99"},
};

QStringList classesGo(std::initializer_list<ClassesGo> linhas)
{
    QStringList l;
    for (ClassesGo linha : linhas)
        l << QString::fromLatin1(kClassesGo.valor(int(linha)).value_or("")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return l;
}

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
                   QStringLiteral(" !") + classesGo({ClassesGo::ExclusoesDoAtivoDe2019}).join(QStringLiteral(" !"));
        return listaAtual2();
    }
    if (codigoLinha == 3) {
        if (ano2019 && !atual)
            return Rgf1LayoutRo::listaAntiga(7) + QLatin1Char(' ') + Rgf1LayoutRo::listaAntiga(8) + QLatin1Char(' ') +
                   Rgf1LayoutRo::listaAntiga(9);
        if (!ano2019 && !atual)
            return listaAtual3() + QLatin1Char(' ') +
                   classesGo({ClassesGo::InativosAnterioresDe2020}).join(QLatin1Char(' '));
        return listaAtual3();
    }
    return {};
}

QStringList Rgf1LayoutGo::problemasDasTabelas()
{
    QStringList p;
    for (const QString& problema : kClassesGo.problemas())
        p << QStringLiteral("kClassesGo: %1").arg(problema);
    return p;
}

QVector<LinhaAnexo> Rgf1LayoutGo::linhas() const
{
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
    const auto doEmpenho = [](std::initializer_list<ClassesGo> linhas) {
        return Condicao::prefixos(Coluna::ClasseDoEmpenho, classesGo(linhas));
    };
    const auto proprias = [](std::initializer_list<ClassesGo> linhas, std::initializer_list<ClassesGo> excecoes = {}) {
        return Condicao::prefixos(Coluna::ClassePropriaEmpenho, classesGo(linhas), classesGo(excecoes));
    };
    const auto lista = [](const QString& itens) { return MontaAnexoRgf1::regraDaListaDeClasses(itens); };
    if (edicao.soCodigo) {
        // 2022: the own class alone; the pension scheme's personnel groups count as inactive staff.
        const Condicao grupos = proprias({ClassesGo::GruposDaPrevidencia});
        Condicao c = nenhuma();
        switch (codigoLinha) {
        case 2:
            c = Condicao::e({proprias({ClassesGo::Pessoal}, {ClassesGo::ContribuicaoDoInativo}),
                             Condicao::nao(Condicao::e({grupos, daPrevidencia()}))});
            break;
        case 3:
            c = Condicao::ou(
                {proprias({ClassesGo::ContribuicaoDoInativo}),
                 Condicao::e({Condicao::ou({proprias({ClassesGo::OutrasDaPrevidencia}), grupos}), daPrevidencia()})});
            break;
        case 4:
            c = proprias({ClassesGo::Terceirizacao}, {ClassesGo::TerceirizacaoExcluidaAnterior});
            break;
        case 6:
            c = proprias({ClassesGo::Indenizacoes});
            break;
        case 7:
            c = proprias({ClassesGo::DecisaoJudicial});
            break;
        case 8:
            c = proprias({ClassesGo::ExerciciosAnteriores});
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
    Condicao c = nenhuma();
    switch (codigoLinha) {
    case 2:
    case 3:
        c = lista(listaDaLinha(codigoLinha, atual, ano2019));
        break;
    case 4: {
        QVector<Condicao> partes{doEmpenho({ClassesGo::Terceirizacao, ClassesGo::TerceirizacaoAnterior}),
                                 Condicao::nao(proprias({ClassesGo::TerceirizacaoExcluida}))};
        if (!ano2019 && !atual)
            partes << Condicao::nao(proprias({ClassesGo::TerceirizacaoExcluidaAnterior}));
        c = Condicao::e(partes);
        break;
    }
    case 6:
        c = doEmpenho({ClassesGo::Indenizacoes});
        break;
    case 7:
        c = doEmpenho({ClassesGo::DecisaoJudicial});
        break;
    case 8:
        c = !ano2019 && !atual ? doEmpenho({ClassesGo::ExerciciosAnteriores, ClassesGo::TerceirizacaoAnterior})
                               : doEmpenho({ClassesGo::ExerciciosAnteriores});
        break;
    case 9:
        if (!ano2019 && !atual)
            c = Condicao::e({doEmpenho({ClassesGo::InativosVinculados}),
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
