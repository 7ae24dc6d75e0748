#include "annexes/rgf/Rgf1LayoutGo.h"

#include "annexes/rgf/Rgf1LayoutMaPi.h"
#include "annexes/rgf/Rgf1LayoutRo.h"

namespace {

const char* const kLinha4 = " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR (COALESCE(B.CATEC_STN, B.CATEC) "
                            "LIKE '3.3.90.92.34%')) AND (B.CATEC NOT LIKE '3.1.__.34.03%')) ";
const char* const kLinha4Anterior2020 =
    " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.90.92.34%')) "
    "AND (B.CATEC NOT LIKE '3.1.__.34.03%') AND (B.CATEC NOT LIKE '3.3.__.34.03%')) ";
const char* const kLinha9Anterior2020 =
    "((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.01%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.03%' OR "
    "COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.05%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.01%' OR "
    "COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.03%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.05%') AND "
    "((C.FONTE_STN LIKE '_.410%') OR (C.FONTE_STN LIKE '_.420%'))) ";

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

// 2022: the own pension scheme's personnel expense of these groups is inactive staff's.
const char* const kGo2022[] = {
    "B.CATEC LIKE '3.1%' AND B.CATEC NOT like '3.1.__.13.04%' AND not (( B.CATEC  like '3.1.__.01%' or B.CATEC  like "
    "'3.1.__.03%' or B.CATEC  like '3.1.__.08%' or B.CATEC  like '3.1.__.09%' or B.CATEC  like '3.1.__.91%' or "
    "B.CATEC  like '3.1.__.92%' or B.CATEC  like '3.1.__.94%') and C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z "
    "where Z.TIPO = 8))  ",
    "B.CATEC  LIKE '3.1.__.13.04%' OR (( B.CATEC LIKE '3.3.__.97%' OR B.CATEC  LIKE '3.1.__.01%' OR B.CATEC  LIKE "
    "'3.1.__.03%' OR B.CATEC  LIKE '3.1.__.08%' OR B.CATEC  LIKE '3.1.__.09%' OR B.CATEC  LIKE '3.1.__.91%' OR "
    "B.CATEC  LIKE '3.1.__.92%' OR B.CATEC  LIKE '3.1.__.94%') AND C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z "
    "where Z.TIPO = 8)) ",
    " (B.CATEC LIKE '3.3.__.34%') AND (B.CATEC NOT LIKE '3.3.__.34.03%') ",
    nullptr,
    " B.CATEC LIKE '3.1.__.94%' ",
    " B.CATEC LIKE '3.1.__.91%' ",
    " B.CATEC LIKE '3.1.__.92%' ",
    "(B.CATEC LIKE '3.1.__.01%' OR B.CATEC LIKE '3.1.__.03%' OR B.CATEC LIKE '3.1.__.08%' OR B.CATEC LIKE "
    "'3.1.__.09%' OR B.CATEC LIKE '3.1.__.91%' OR B.CATEC LIKE '3.1.__.92%' OR B.CATEC LIKE '3.1.__.94%') AND "
    "C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ",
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

// The class list of the active (2) and inactive (3) staff lines before 2022; empty for another line.
QString listaGo(int codigoLinha, bool atual, bool ano2019)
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

} // namespace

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

BoundSql Rgf1LayoutGo::consultaDaLinha(int codigoLinha, bool atual, const QString& filtroAno,
                                       const QString& mesReferencia) const
{
    const auto lista = [](const QString& itens) { return MontaAnexoRgf1::condicaoLista(itens); };
    const EdicaoGoRgf1& edicao = *edicaoDe(variante(), kEdicoesGoRgf1);
    const QDate periodo = codigoLinha == 8 || (edicao.soCodigo && codigoLinha == 7) ? periodoAnterior() : QDate();
    QString filtro;
    if (edicao.soCodigo) {
        if (codigoLinha >= 2 && codigoLinha <= 9 && kGo2022[codigoLinha - 2])
            filtro = QString::fromLatin1(kGo2022[codigoLinha - 2]);
        return despesa(Forma::F2020, texto(filtro.isEmpty() ? nada().sql : filtro), periodo, filtroAno, mesReferencia);
    }
    const MontaAnexoRgf1 n = nacional();
    const bool ano2019 = edicao.de2019;
    switch (codigoLinha) {
    case 2:
    case 3:
        filtro = lista(listaGo(codigoLinha, atual, ano2019));
        break;
    case 4:
        filtro = QString::fromLatin1(!ano2019 && !atual ? kLinha4Anterior2020 : kLinha4);
        break;
    case 6:
        filtro = ano2019 ? lista(QStringLiteral("3.1.__.94"))
                         : QStringLiteral(" COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.94%' ");
        break;
    case 7:
        filtro = ano2019 ? lista(QStringLiteral("3.1.__.91"))
                         : QStringLiteral(" COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.91%' ");
        break;
    case 8:
        if (ano2019)
            filtro = lista(QStringLiteral("3.1.__.92"));
        else if (!atual)
            filtro = QStringLiteral(" (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.92%'  OR COALESCE(B.CATEC_STN, "
                                    "B.CATEC) LIKE '3.3.90.92.34%' ) ");
        else
            filtro = QStringLiteral(" COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.92%' ");
        break;
    case 9:
        filtro =
            !ano2019 && !atual ? QString::fromLatin1(kLinha9Anterior2020) : n.filtroDaEdicao(2019, 15, atual).comum;
        break;
    default:
        filtro = nada().sql;
        break;
    }
    return despesa(ano2019 ? Forma::F2019 : Forma::F2020, texto(filtro), periodo, filtroAno, mesReferencia);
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
    Condicao c = nenhuma();
    switch (codigoLinha) {
    case 2:
    case 3:
        c = lista(listaGo(codigoLinha, atual, ano2019));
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
                             Condicao::prefixos(k.fonte, {QStringLiteral("_.410"), QStringLiteral("_.420")})});
        else
            c = daEdicaoNacional(forma, 2019, 15, atual, k).condicao;
        break;
    default:
        break;
    }
    return CondicaoDaDespesa{forma, c, periodo};
}
