#include "annexes/rreo/MontaAnexo12.h"

#include "annexes/engine/ListagemEmpenhos.h"
#include "platform/DateText.h"

#include <QStringList>

namespace {

const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

// The deduction condition's fixed part: deduction records, less the restitutions and the other
// deductions that do not reduce the base.
const char kDeducao[] = " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND "
                        "(Y.CODRE NOT LIKE '97%') ";

// Own resources counted towards the minimum: the exercise's own, or of both exercises in RO.
const char kProprios[] = "((D.FONTE_STN LIKE '1.211%')  OR ((D.FONTE_STN LIKE '1.001%') AND (D.TIPO_MSC = 'SD')))";
const char kPropriosRo[] = "((D.FONTE_STN LIKE '_.211%')  OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'SD')))";
// The other resources of health: transfers, credit, other revenue, the ordinary resources not marked
// for health, and the own resources of the previous exercise (the national layout only).
const char kOutrosComuns[] = "(D.FONTE_STN LIKE '_.212%') OR (D.FONTE_STN LIKE '_.213%') OR (D.FONTE_STN LIKE "
                             "'_.214%')  OR (D.FONTE_STN LIKE '_.215%') OR (D.FONTE_STN LIKE '_.220%') OR "
                             "(D.FONTE_STN LIKE '_.230%')  OR (D.FONTE_STN LIKE '_.240%') OR (D.FONTE_STN LIKE "
                             "'_.250%') OR (D.FONTE_STN LIKE '_.290%')  OR (D.FONTE_STN LIKE '_.560%')";
const char kOutrosAnterior[] = " OR (D.FONTE_STN LIKE '2.211%') ";
const char kOutrosOrdinarios[] = " OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N'))";
const char kOutrosAnteriorOrdinarios[] = " OR ((D.FONTE_STN LIKE '2.001%') AND (D.TIPO_MSC = 'SD'))";

const char* const kSubfuncoes = "('301','302','303','304','305','306')";

LinhaAnexo linha(int codigo, int n1, int n2, int n3, const QString& filtro, const char* impressao,
                 const QString& descricao, const QString& grupo)
{
    LinhaAnexo l;
    l.niveis = {n1, n2, n3};
    l.codigo = codigo;
    l.descricao = descricao;
    l.filtro = filtro;
    l.tipoRelatorio = grupo;
    l.tipoImpressao = QString::fromLatin1(impressao);
    return l;
}

// Every "Y." of a condition written on another alias (plain text, as the statements reuse it).
QString troca(QString texto, const char* de, const char* para)
{
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

} // namespace

MontaAnexo12::MontaAnexo12(const ContextoCatalogo& contexto, const ContextoSaude& saude)
    : CatalogoAnexo(contexto), m_saude(saude)
{
}

// --- dispatch -------------------------------------------------------------------------------

MontaAnexo12::Ramo MontaAnexo12::ramo() const
{
    const ContextoCatalogo& c = contexto();
    const QString& uf = c.uf;
    if (c.ano == 2019) {
        if (c.layoutNacional())
            return Ramo::Nacional2019;
        if (uf == QLatin1String("GO"))
            return Ramo::Go;
        if (uf == QLatin1String("RO"))
            return Ramo::Ro2019;
        return Ramo::Nenhum;
    }
    if (c.ano < 2020 || c.ano > 2022)
        return Ramo::Nenhum;
    if (c.layoutNacional())
        return c.ano == 2020 ? Ramo::Nacional2020 : c.ano == 2021 ? Ramo::Nacional2021 : Ramo::Nacional2022;
    if (uf == QLatin1String("RO"))
        return Ramo::Ro;
    if (uf == QLatin1String("GO"))
        return Ramo::Go;
    return Ramo::Nenhum;
}

MontaAnexo12::Familia MontaAnexo12::familia() const
{
    switch (ramo()) {
    case Ramo::Nenhum:
        return Familia::Nenhuma;
    case Ramo::Nacional2019:
    case Ramo::Ro2019:
    case Ramo::Go:
        return Familia::Estilo2019;
    default:
        return Familia::Estilo2020;
    }
}

bool MontaAnexo12::disponivel() const
{
    // A line of the revenue base and one of the spending on health have a statement in every variant
    // that is complete: IPTU and current basic care (2020 family), IPTU and personnel (2019 family).
    switch (familia()) {
    case Familia::Estilo2020:
        return !setLinhasRelatorio(1).isEmpty() && !getFiltro(3, Receita).isEmpty() &&
               !getFiltro(23, Despesa).isEmpty();
    case Familia::Estilo2019:
        return !setLinhasRelatorio(1).isEmpty() && !getFiltro(2, Receita).isEmpty() &&
               !getFiltro(30, Despesa).isEmpty() && !getFiltro(0, ControlePercentual).isEmpty();
    default:
        return false;
    }
}

QVector<LinhaAnexo> MontaAnexo12::linhas(const QString& secao) const
{
    QVector<LinhaAnexo> l;
    for (const LinhaAnexo& linha : setLinhasRelatorio(1))
        if (secao.isEmpty() || linha.tipoRelatorio == secao)
            l << linha;
    return l;
}

QVector<SomaAnexo> MontaAnexo12::somas(const QString& secao) const
{
    Q_UNUSED(secao);
    static const QStringList receita{"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA"};
    static const QStringList despesa{"DOT_INICIAL",    "DOT_ATUAL",         "DEMP_ACUMULADA",
                                     "DLIQ_ACUMULADA", "RP_NAO_PROCESSADO", "DPAG_ACUMULADA"};
    static const QStringList controles{"DOT_INICIAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "VALOR"};
    QVector<SomaAnexo> s;
    for (int bloco = 1; bloco <= 9; ++bloco)
        for (const SomaSaude& soma : setSomaLinhas(bloco))
            s.append(SomaAnexo{soma.alvo, soma.lista, QString(),
                               soma.operacao == SomaSaude::Receita   ? receita
                               : soma.operacao == SomaSaude::Despesa ? despesa
                                                                     : controles});
    return s;
}

QVector<LinhaAnexo> MontaAnexo12::setLinhasRelatorio(int tipoLinhas) const
{
    switch (ramo()) {
    case Ramo::Nacional2020:
    case Ramo::Nacional2021:
    case Ramo::Nacional2022:
    case Ramo::Ro:
        return tipoLinhas == 1 ? linhasSaude2020() : QVector<LinhaAnexo>();
    case Ramo::Nacional2019:
    case Ramo::Go:
        return linhasSaude2019(tipoLinhas, false);
    case Ramo::Ro2019:
        return linhasSaude2019(tipoLinhas, true);
    default:
        return {};
    }
}

QVector<SomaSaude> MontaAnexo12::setSomaLinhas(int tipoRelatorio) const
{
    switch (familia()) {
    case Familia::Estilo2020:
        return somaSaude2020(tipoRelatorio);
    case Familia::Estilo2019:
        return somaSaude2019(tipoRelatorio);
    default:
        return {};
    }
}

QString MontaAnexo12::getFiltro(int codigoLinha, int codigoTipoRelatorio) const
{
    switch (ramo()) {
    case Ramo::Nacional2020:
    case Ramo::Nacional2021:
        switch (codigoTipoRelatorio) {
        case Receita:
            return filtroReceitaSaude2020(codigoLinha);
        case Despesa:
            return filtroDespesaSaude2020(codigoLinha, false);
        case ControlePercentual:
        case ControleRestos:
            return filtroControle2020(codigoLinha, Tipo(codigoTipoRelatorio));
        }
        return {};
    case Ramo::Nacional2022:
        // RS keeps its older revenue codes whatever the variant; the expense follows the variant.
        switch (codigoTipoRelatorio) {
        case Receita:
            return filtroReceitaSaude2022(codigoLinha, contexto().uf == QLatin1String("RS") ? Variante2022::Rs
                                                       : m_saude.layout1506                 ? Variante2022::Layout1506
                                                                                            : Variante2022::Nacional);
        case Despesa:
            return filtroDespesaSaude2022(codigoLinha, m_saude.layout1506);
        case ControlePercentual:
        case ControleRestos:
            return filtroControle2020(codigoLinha, Tipo(codigoTipoRelatorio));
        }
        return {};
    case Ramo::Ro:
        switch (codigoTipoRelatorio) {
        case Receita:
            return filtroReceitaSaude2020(codigoLinha);
        case Despesa:
            return filtroDespesaSaude2020(codigoLinha, true);
        case ControlePercentual:
        case ControleRestos:
            return filtroControle2020(codigoLinha, Tipo(codigoTipoRelatorio));
        }
        return {};
    case Ramo::Nacional2019:
    case Ramo::Ro2019:
    case Ramo::Go:
        switch (codigoTipoRelatorio) {
        case Receita:
            return filtroReceitaSaude2019(codigoLinha);
        case Despesa:
            return ramo() == Ramo::Go ? filtroDespesaSaudeGo(codigoLinha)
                                      : filtroDespesaSaude2019(codigoLinha, ramo() == Ramo::Ro2019);
        case ControlePercentual:
            return filtroRestosSaude2019();
        }
        return {};
    default:
        return {};
    }
}

QString MontaAnexo12::fim() const
{
    // The program's own text of a QDate: nothing in it can break the statement.
    return QLatin1Char('\'') + DateText::forStatement(m_saude.dataFim) + QLatin1Char('\'');
}

// --- lines and sums of the 2020 family ---------------------------------------------------------

QVector<LinhaAnexo> MontaAnexo12::linhasSaude2020() const
{
    const int ano = contexto().ano;
    const QString y = QString::number(ano);
    QVector<LinhaAnexo> l;

    QString g = QStringLiteral("RECEITA_IMPOSTOS");
    l << linha(1, 1, 0, 0, kSoma, "1", QStringLiteral("RECEITA DE IMPOSTOS (I) "), g)
      << linha(2, 1, 1, 0, kSoma, "1",
               QStringLiteral("  Receita Resultante do Imposto Predial e Territorial Urbano - IPTU"), g)
      << linha(3, 1, 1, 10, kSql, "1", QStringLiteral("    IPTU"), g)
      << linha(4, 1, 1, 20, kSql, "1",
               QStringLiteral("    Multas, Juros de Mora, Divida Ativa e Outros Encargos do IPTU"), g)
      << linha(5, 1, 2, 0, kSoma, "1",
               QStringLiteral("  Receita Resultante do Imposto sobre Transmissão Inter Vivos - ITBI"), g)
      << linha(6, 1, 2, 10, kSql, "1", QStringLiteral("    ITBI"), g)
      << linha(7, 1, 2, 20, kSql, "1",
               QStringLiteral("    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI"), g)
      << linha(8, 1, 3, 0, kSoma, "1",
               QStringLiteral("  Receita Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS"), g)
      << linha(9, 1, 3, 10, kSql, "1", QStringLiteral("    ISS"), g)
      << linha(10, 1, 3, 20, kSql, "1",
               QStringLiteral("    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS"), g)
      << linha(
             11, 1, 4, 0, kSql, "1",
             QStringLiteral("  Receita Resultante do Imposto sobre a Renda e Proventos de Qualquer Natureza Retido na "
                            "Fonte – IRRF"),
             g)
      << linha(12, 2, 0, 0, kSoma, "1", QStringLiteral("RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)"), g)
      << linha(13, 2, 1, 0, kSql, "1", QStringLiteral("  Cota-Parte FPM"), g)
      << linha(14, 2, 2, 0, kSql, "1", QStringLiteral("  Cota-Parte ITR"), g)
      << linha(15, 2, 3, 0, kSql, "1", QStringLiteral("  Cota-Parte IPVA"), g)
      << linha(16, 2, 4, 0, kSql, "1", QStringLiteral("  Cota-Parte ICMS"), g)
      << linha(17, 2, 5, 0, kSql, "1", QStringLiteral("  Cota-Parte IPI-Exportação"), g)
      << linha(18, 2, 6, 0, kSoma, "1",
               QStringLiteral("  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais"),
               g)
      << linha(19, 2, 6, 10, kSql, "1", QStringLiteral("    Desoneração ICMS - LC 87/1996"), g)
      << linha(20, 2, 6, 20, kSql, "1", QStringLiteral("    Outras"), g)
      << linha(21, 3, 0, 0, kSoma, "2",
               QStringLiteral("TOTAL DAS RECEITAS RESULTANTES DE IMPOSTOS E TRANFERÊNCIAS CONSTITUCIONAIS E LEGAIS - "
                              "(III) = (I) + (II)"),
               g);

    // Seven subfunction blocks: the block's title, its current and its capital expense.
    const auto blocos = [&l](int primeiro, const QStringList& titulos, const QString& grupo) {
        for (int k = 0; k < titulos.size(); ++k) {
            const int codigo = primeiro + 3 * k;
            l << linha(codigo, k + 1, 0, 0, kSoma, "1", titulos.at(k), grupo)
              << linha(codigo + 1, k + 1, 1, 0, kSql, "1", QStringLiteral("  Despesas Correntes"), grupo)
              << linha(codigo + 2, k + 1, 2, 0, kSql, "1", QStringLiteral("  Despesas de Capital"), grupo);
        }
    };
    g = QStringLiteral("DESPESAS_ACOES");
    blocos(22,
           {QStringLiteral("ATENÇÃO BÁSICA (IV)"), QStringLiteral("ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (V)"),
            QStringLiteral("SUPORTE PROFILÁTICO E TERAPÊUTICO (VI)"), QStringLiteral("VIGILÂNCIA SANITÁRIA (VII)"),
            QStringLiteral("VIGILÂNCIA EPIDEMIOLÓGICA (VIII)"), QStringLiteral("ALIMENTAÇÃO E NUTRIÇÃO (IX)"),
            QStringLiteral("OUTRAS SUBFUNÇÕES (X)")},
           g);
    l << linha(43, 8, 0, 0, kSoma, "2", QStringLiteral("TOTAL (XI) = (IV + V + VI + VII + VIII + IX + X)"), g);

    g = QStringLiteral("APURACAO");
    l << linha(44, 1, 0, 0, kSoma, "1", QStringLiteral("Total das Despesas com ASPS (XII) = (XI)"), g)
      << linha(45, 2, 0, 0, kSoma, "1",
               QStringLiteral("(-) Restos a Pagar Não Processados Inscritos Indevidamente no Exercício sem "
                              "Disponibilidade Financeira (XIII)"),
               g)
      << linha(46, 3, 0, 0, kSql, "1",
               QStringLiteral("(-) Despesas Custeadas com Recursos Vinculados à Parcela do Percentual Mínimo que não "
                              "foi Aplicada em ASPS em Exercícios Anteriores (XIV)"),
               g)
      << linha(47, 4, 0, 0, kSql, "1",
               QStringLiteral("(-) Despesas Custeadas com Disponibilidade de Caixa Vinculada aos Restos a Pagar "
                              "Cancelados (XV)"),
               g)
      << linha(48, 5, 0, 0, kSoma, "2", QStringLiteral("(=) VALOR APLICADO EM ASPS (XVI) = (XII - XIII - XIV - XV)"), g)
      << linha(49, 6, 0, 0, kSoma, "3",
               QStringLiteral("Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x 15% (LC 141/2012)"), g)
      << linha(50, 7, 0, 0, kSoma, "4",
               QStringLiteral("Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x % (Lei Orgânica Municipal)"), g)
      << linha(51, 8, 0, 0, kSoma, "5",
               QStringLiteral("Diferença entre o Valor Aplicado e a Despesa Mínima a ser Aplicada (XVIII) = (XVI (d ou "
                              "e) - XVII)"),
               g)
      << linha(52, 9, 0, 0, kSoma, "6",
               QStringLiteral("Limite não Cumprido (XIX) = (XVIII) (Quando valor for inferior a zero)"), g)
      << linha(53, 10, 0, 0, kSoma, "7",
               QStringLiteral("PERCENTUAL DA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS APLICADO EM "
                              "ASPS (XVI / III)*100 (mínimo de 15% conforme LC n° 141/2012 ou % da Lei Orgânica "
                              "Municipal)"),
               g);

    g = QStringLiteral("CONTROLE_PERCENTUAL");
    // 2021 on the first line's closing text changed.
    const QString saldo54 =
        ano == 2020 ? QStringLiteral(" (saldo final = XIXd)") : QStringLiteral(" (saldo inicial = XIXd)");
    const QString anterior =
        QStringLiteral(" (saldo inicial igual ao saldo final do demonstrativo do exercício anterior)");
    l << linha(54, 1, 0, 0, kSoma, "1", QStringLiteral("Diferença de limite não cumprido em ") + y + saldo54, g)
      << linha(55, 2, 0, 0, kSql, "1",
               QStringLiteral("Diferença de limite não cumprido em ") + QString::number(ano - 1) + anterior, g)
      << linha(56, 3, 0, 0, kSql, "1",
               QStringLiteral("Diferença de limite não cumprido em Exercícios Anteriores") + anterior, g)
      << linha(57, 4, 0, 0, kSoma, "2",
               QStringLiteral("TOTAL DA DIFERENÇA DE LIMITE NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES (XX)"), g);

    // Typed in elsewhere: a run that replaces the bimester's rows keeps the stored ones.
    if (!m_saude.apaga) {
        g = QStringLiteral("EXECUCAO_RESTOS");
        for (int k = 0; k <= 4; ++k)
            l << linha(58 + k, 1, 0, 0, kSoma, "1",
                       QStringLiteral("Empenhos de ") + QString::number(ano - k) +
                           (k == 4 ? QStringLiteral(" e anteriores ") : QStringLiteral(" ")),
                       g);
    }

    g = QStringLiteral("TOTAL_RESTOS");
    l << linha(63, 1, 0, 0, kSql, "1",
               QStringLiteral("TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ATUAL QUE "
                              "AFETARAM O CUMPRIMENTO DO LIMITE (XXI) (soma dos saldos negativos da coluna \"v\")"),
               g)
      << linha(64, 2, 0, 0, kSoma, "1",
               QStringLiteral("TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ANTERIOR QUE "
                              "AFETARAM O CUMPRIMENTO DO LIMITE (XXII) (valor informado no demonstrativo do exercício "
                              "anterior)"),
               g)
      << linha(65, 3, 0, 0, kSoma, "1",
               QStringLiteral("TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS NO EXERCÍCIO ATUAL QUE AFETARAM O "
                              "CUMPRIMENTO DO LIMITE (XXIII) = (XXI - XXII) (Artigo 24 § 1º e 2º da LC 141/2012)"),
               g);

    g = QStringLiteral("CONTROLE_RESTOS");
    l << linha(66, 1, 0, 0, kSoma, "1",
               QStringLiteral("Restos a pagar cancelados ou prescritos em ") + y +
                   QStringLiteral(" a serem compensados (XXIV) (saldo inicial = XXIII)"),
               g)
      << linha(67, 2, 0, 0, kSql, "1",
               QStringLiteral("Restos a pagar cancelados ou prescritos em ") + QString::number(ano - 1) +
                   QStringLiteral(" a serem compensados (XXV)") + anterior,
               g)
      << linha(68, 3, 0, 0, kSql, "2",
               QStringLiteral("Restos a pagar cancelados ou prescritos em exercícios anteriores a serem compensados "
                              "(XXVI)") +
                   anterior,
               g)
      << linha(69, 4, 0, 0, kSoma, "3",
               QStringLiteral("TOTAL DE RESTOS A PAGAR CANCELADOS OU PRESCRITOS A COMPENSAR (XXVII)"), g);

    g = QStringLiteral("RECEITA_FINANCIAMENTO");
    l << linha(70, 1, 0, 0, kSoma, "1", QStringLiteral("RECEITAS DE TRANSFERÊNCIAS PARA A SAÚDE (XXVIII) "), g)
      << linha(71, 1, 1, 0, kSql, "1", QStringLiteral("  Proveniente da União"), g)
      << linha(72, 1, 2, 0, kSql, "1", QStringLiteral("  Proveniente dos Estados"), g)
      << linha(73, 1, 3, 0, kSql, "1", QStringLiteral("  Proveniente de outros Municípios"), g)
      << linha(74, 2, 0, 0, kSql, "1",
               QStringLiteral("RECEITA DE OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS VINCULADAS A SAÚDE (XXIX)"), g)
      << linha(75, 3, 0, 0, kSql, "1", QStringLiteral("OUTRAS RECEITAS (XXX)"), g)
      << linha(
             76, 4, 0, 0, kSoma, "2",
             QStringLiteral("TOTAL DE RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE (XXXI) = (XXVIII + XXIX + XXX)"),
             g);

    g = QStringLiteral("DESPESAS_NAO_COMPUTADAS");
    blocos(77,
           {QStringLiteral("ATENÇÃO BÁSICA (XXXII)"), QStringLiteral("ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XXXIII)"),
            QStringLiteral("SUPORTE PROFILÁTICO E TERAPÊUTICO (XXXIV)"), QStringLiteral("VIGILÂNCIA SANITÁRIA (XXXV)"),
            QStringLiteral("VIGILÂNCIA EPIDEMIOLÓGICA (XXXVI)"), QStringLiteral("ALIMENTAÇÃO E NUTRIÇÃO (XXXVII)"),
            QStringLiteral("OUTRAS SUBFUNÇÕES (XXXVIII)")},
           g);
    l << linha(
        98, 8, 0, 0, kSoma, "2",
        QStringLiteral("TOTAL DAS DESPESAS NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO (XXXIX) = (XXXII + XXXIII + XXXIV "
                       "+ XXXV + XXXVI + XXXVII + XXXVIII) "),
        g);

    g = QStringLiteral("DESPESA_TOTAIS");
    l << linha(99, 1, 0, 0, kSql, "1", QStringLiteral("ATENÇÃO BÁSICA (XL) = (IV + XXXII)"), g)
      << linha(100, 2, 0, 0, kSql, "1", QStringLiteral("ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XLI) = (V + XXXIII)"), g)
      << linha(101, 3, 0, 0, kSql, "1", QStringLiteral("SUPORTE PROFILÁTICO E TERAPÊUTICO (XLII) = (VI + XXXIV)"), g)
      << linha(102, 4, 0, 0, kSql, "1", QStringLiteral("VIGILÂNCIA SANITÁRIA (XLIII) = (VII + XXXV)"), g)
      << linha(103, 5, 0, 0, kSql, "1", QStringLiteral("VIGILÂNCIA EPIDEMIOLÓGICA (XLIV) = (VIII + XXXVI)"), g)
      << linha(104, 6, 0, 0, kSql, "1", QStringLiteral("ALIMENTAÇÃO E NUTRIÇÃO (XLV) = (XIX + XXXVII)"), g)
      << linha(105, 7, 0, 0, kSql, "1", QStringLiteral("OUTRAS SUBFUNÇÕES (XLVI) = (X + XXXVIII)"), g)
      << linha(106, 8, 0, 0, kSoma, "2", QStringLiteral("TOTAL DAS DESPESAS COM SAÚDE (XLVII) = (XI + XXXIX)"), g)
      << linha(107, 9, 0, 0, kSql, "3",
               QStringLiteral("(-) Despesas executadas com recursos provenientes das transferências de recursos de "
                              "outros entes)"),
               g)
      << linha(108, 10, 0, 0, kSoma, "4",
               QStringLiteral("TOTAL DAS DESPESAS EXECUTADAS COM RECURSOS PRÓPRIOS (XLVIII)"), g);
    return l;
}

QVector<SomaSaude> MontaAnexo12::somaSaude2020(int bloco) const
{
    using S = SomaSaude;
    switch (bloco) {
    case 1:
        return {{S::Receita, 2, "3+4+"},      {S::Receita, 5, "6+7+"},    {S::Receita, 8, "9+10+"},
                {S::Receita, 1, "2+5+8+11+"}, {S::Receita, 18, "19+20+"}, {S::Receita, 12, "13+14+15+16+17+18+"},
                {S::Receita, 21, "1+12+"}};
    case 2:
        return {{S::Despesa, 22, "23+24+"}, {S::Despesa, 25, "26+27+"},
                {S::Despesa, 28, "29+30+"}, {S::Despesa, 31, "32+33+"},
                {S::Despesa, 34, "35+36+"}, {S::Despesa, 37, "38+39+"},
                {S::Despesa, 40, "41+42+"}, {S::Despesa, 43, "22+25+28+31+34+37+40+"}};
    case 3:
        return {{S::Despesa, 44, "43+"}, {S::Despesa, 48, "44+45-46-47-"}};
    case 4:
        return {{S::Controles, 57, "54+55+56+"}};
    case 6:
        return {{S::Controles, 69, "66+67+68+"}};
    case 7:
        return {{S::Receita, 70, "71+72+73+"}, {S::Receita, 76, "70+74+75+"}};
    case 8:
        return {{S::Despesa, 77, "78+79+"}, {S::Despesa, 80, "81+82+"},
                {S::Despesa, 83, "84+85+"}, {S::Despesa, 86, "87+88+"},
                {S::Despesa, 89, "90+91+"}, {S::Despesa, 92, "93+94+"},
                {S::Despesa, 95, "96+97+"}, {S::Despesa, 98, "77+80+83+86+89+92+95+"}};
    case 9:
        return {{S::Despesa, 99, "22+77+"},  {S::Despesa, 100, "25+80+"}, {S::Despesa, 101, "28+83+"},
                {S::Despesa, 102, "31+86+"}, {S::Despesa, 103, "34+89+"}, {S::Despesa, 104, "37+92+"},
                {S::Despesa, 105, "40+95+"}, {S::Despesa, 106, "43+98+"}, {S::Despesa, 108, "106+107-"}};
    default:
        return {};
    }
}

// --- statements of the 2020 family --------------------------------------------------------------

QString MontaAnexo12::filtroReceitaSaude2020(int codigo) const
{
    QString r;
    switch (codigo) {
    case 3:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.01.1.1%') ");
        break;
    case 4:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.01.1%') AND (Y.CODRE NOT LIKE '1118.01.1.1%') ");
        break;
    case 6:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.01.4.1%') ");
        break;
    case 7:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.01.4%') AND (Y.CODRE NOT LIKE '1118.01.4.1%')  ");
        break;
    case 9:
        r = QStringLiteral("AND ((Y.CODRE LIKE '1118.02.3.1%') OR (Y.CODRE LIKE '1118.02.4.1%'))  ");
        break;
    case 10:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '1118.02.3%') OR (Y.CODRE LIKE '1118.02.4%')) AND (Y.CODRE NOT LIKE "
                           "'1118.02.3.1%') AND (Y.CODRE NOT LIKE '1118.02.4.1%')  ");
        break;
    case 11:
        r = QStringLiteral(" AND (Y.CODRE LIKE '1113.03%') ");
        break;
    case 13:
        r = QStringLiteral(" AND (Y.CODRE LIKE '1718.01.2.1%') ");
        break;
    case 14:
        r = QStringLiteral("AND (Y.CODRE LIKE '1718.01.5.1%') ");
        break;
    case 15:
        r = QStringLiteral("AND (Y.CODRE LIKE '1728.01.2.1%') ");
        break;
    case 16:
        r = QStringLiteral("AND (Y.CODRE LIKE '1728.01.1.1%') ");
        break;
    case 17:
        r = QStringLiteral("AND (Y.CODRE LIKE '1728.01.3.1%') ");
        break;
    case 19:
        r = QStringLiteral("AND (Y.CODRE LIKE '1718.06.1.1%') ");
        break;
    case 20:
        r = QStringLiteral("AND (Y.CODRE LIKE '-1') "); // the model has no such revenue yet: always 0
        break;
    case 71:
        r = QStringLiteral(" AND (((Y.CODRE LIKE '1718.03%') OR (Y.CODRE LIKE '1718.04%')  OR (Y.CODRE LIKE "
                           "'2418.03%') OR (Y.CODRE LIKE '2418.04%'))   AND ((Y.FONTE_STN LIKE '1.214%') OR "
                           "(Y.FONTE_STN LIKE '1.215%'))) ");
        break;
    case 72:
        r = QStringLiteral(" AND (((Y.CODRE LIKE '1728.03%') OR (Y.CODRE LIKE '2428.03%'))  AND (Y.FONTE_STN LIKE "
                           "'1.213%')) ");
        break;
    case 73:
        r = QStringLiteral(" AND (Y.CODRE LIKE '1738.01%')  AND (Y.FONTE_STN LIKE '1.212%') ");
        break;
    case 74:
        r = QStringLiteral(" AND (((Y.CODRE LIKE '2118.01.2%') OR (Y.CODRE LIKE '2128.01.2%%'))  AND (Y.FONTE_STN "
                           "LIKE '1.230%')) ");
        break;
    case 75:
        r = QStringLiteral(" AND ((((Y.CODRE LIKE '1718.10.1%') OR (Y.CODRE LIKE '2418.10.1%') OR (Y.CODRE LIKE "
                           "'1728.10.1%')  OR (Y.CODRE LIKE '2428.10.1%') OR (Y.CODRE LIKE '1738.10.1%') OR (Y.CODRE "
                           "LIKE '2438.10.1%'))  AND (Y.FONTE_STN LIKE '1.220%'))    OR ((Y.CODRE LIKE '1321%') AND "
                           "(Y.FONTE_STN LIKE '1.2%'))  OR ((Y.FONTE_STN LIKE '1.240%') OR (Y.FONTE_STN LIKE "
                           "'1.290%') OR (Y.FONTE_STN LIKE '1.560%'))) ");
        break;
    default:
        return {};
    }
    return receita(r);
}

QString MontaAnexo12::filtroDespesaSaude2020(int codigo, bool ro) const
{
    const QString proprios = QString::fromLatin1(ro ? kPropriosRo : kProprios);
    // RO leaves the previous exercise's own resources with the minimum.
    const QString outros = QStringLiteral("(") + QString::fromLatin1(kOutrosComuns) +
                           (ro ? QString() : QString::fromLatin1(kOutrosAnterior)) +
                           QString::fromLatin1(kOutrosOrdinarios) +
                           (ro ? QString() : QString::fromLatin1(kOutrosAnteriorOrdinarios)) + QStringLiteral(")");
    const auto classe = [](bool corrente) {
        return corrente ? QStringLiteral("  AND (Y.CATEC_STN LIKE '3%') ")
                        : QStringLiteral("  AND (Y.CATEC_STN LIKE '4%') ");
    };
    const auto programa = [](int subfuncao) {
        return QStringLiteral(" (D.CFPRO LIKE '10.%1%') AND ").arg(300 + subfuncao);
    };
    const QString outrasSubfuncoes =
        QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.SUBFUNCAO NOT IN %1) ").arg(QLatin1String(kSubfuncoes));

    QString c;
    if (codigo >= 23 && codigo <= 39 && (codigo - 22) % 3 != 0) {
        // Blocks 301 to 306 of the spending counted towards the minimum.
        const int bloco = (codigo - 22) / 3 + 1;
        c = programa(bloco) + proprios + classe((codigo - 22) % 3 == 1);
    } else if (codigo == 41 || codigo == 42) {
        c = outrasSubfuncoes + QStringLiteral(" AND ") + proprios + classe(codigo == 41);
    } else if (codigo == 46) {
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('36','46','76','96'))  AND ") + proprios +
            QStringLiteral(" ");
    } else if (codigo == 47) {
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('35','45','75','95'))  AND ") + proprios +
            QStringLiteral(" ");
    } else if (codigo >= 78 && codigo <= 94 && (codigo - 77) % 3 != 0) {
        const int bloco = (codigo - 77) / 3 + 1;
        c = programa(bloco) + outros + classe((codigo - 77) % 3 == 1);
    } else if (codigo == 96 || codigo == 97) {
        c = outrasSubfuncoes + QStringLiteral("AND ") + outros + classe(codigo == 96);
    } else if (codigo == 107) {
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '_.212%') OR (D.FONTE_STN LIKE '_.213%') OR "
                           "(D.FONTE_STN LIKE '_.214%')  OR (D.FONTE_STN LIKE '_.215%') OR (D.FONTE_STN LIKE "
                           "'_.220%') OR (D.FONTE_STN LIKE '_.230%')   OR (D.FONTE_STN LIKE '_.240%') OR (D.FONTE_STN "
                           "LIKE '_.250%') OR (D.FONTE_STN LIKE '_.290%')   OR (D.FONTE_STN LIKE '_.560%') )  AND "
                           "((Y.CATEC_STN LIKE '3%') OR (Y.CATEC_STN LIKE '4%'))");
    } else {
        return {};
    }
    return despesaPorFicha(c);
}

QString MontaAnexo12::filtroControle2020(int codigo, Tipo tipo) const
{
    const QString y1 = QString::number(contexto().ano - 1);
    const QString y2 = QString::number(contexto().ano - 2);
    QString k;
    if (tipo == ControlePercentual && codigo == 55)
        k = QStringLiteral("D.modalidade IN ('36','46','76','96')  AND Y.ANO_REF = '%1' ").arg(y1);
    else if (tipo == ControlePercentual && codigo == 56)
        k = QStringLiteral("D.modalidade IN ('36','46','76','96')  AND Y.ANO_REF <= '%1' ").arg(y2);
    else if (tipo == ControleRestos && codigo == 67)
        k = QStringLiteral("D.modalidade IN ('35','45','75','95')  AND Y.ANO_REF = '%1' ").arg(y1);
    else if (tipo == ControleRestos && codigo == 68)
        k = QStringLiteral("D.modalidade IN ('35','45','75','95') AND Y.ANO_REF <= '%1' ").arg(y2);
    else
        return {};
    return controle(k);
}

// --- statement texts --------------------------------------------------------------------------

QString MontaAnexo12::retornaFiltro(const QString& filtroDespesa) const
{
    const bool go = totalGo();
    // GO's statements total all records in one row: there is no record B to tie the payments to.
    const QString vinculo = go ? QString() : QStringLiteral("AND Y.FICHA = B.FICHA ");
    return QStringLiteral(",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           filtroDespesa + QStringLiteral(" ") +
           (go ? QStringLiteral(" AND V.DTLAN <= ") : QStringLiteral(" AND V.DTLAN + 0 <= ")) + fim() +
           QStringLiteral(" ") + vinculo + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ");
}

// The revenue and expense statements per account sum its movements in sub-selects that reach them
// through the account's key; their dates are compared as "+ 0" so that Firebird does not also walk the
// date index, which for a period up to December marks every movement of the year again for each
// account. GO's totals, tied to no account, keep the date index.
QString MontaAnexo12::receita(const QString& r) const
{
    const QString f = fim();
    const QString d = QString::fromLatin1(kDeducao) + troca(r, "Y.", "X.");
    // Both row sets are kept whole (UNION ALL): two deductions with the same amounts each count.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           r + QStringLiteral(" AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Y.EXTRA = 'N' ") +
           r + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A WHERE A.EXTRA = 'N' ") + troca(r, "Y.", "A.") +
           QStringLiteral("GROUP BY A.FICHA UNION ALL ") +
           // The deductions: the deduction record A against the revenue record B.FICHA it reduces.
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z "
                          "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ "
                          "WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan + 0 <= ") + f +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
                          "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           troca(troca(d, "Y.", "A."), "X.", "C.") +
           QStringLiteral(" GROUP BY A.FICHA, B.FICHA )  SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + "
                          "ALTERACAO) as VlAtualizado, sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM "
                          "PREVISAO_RECEITA ");
}

bool MontaAnexo12::totalGo() const
{
    return contexto().layout == QLatin1String("N") && contexto().uf == QLatin1String("GO");
}

QString MontaAnexo12::despesaPorFicha(const QString& c, const QString& categoriaDaConta) const
{
    const QString f = fim();
    QString empenhada;
    QString liquidada;
    QString pago;
    const auto agrupadas = totalGo() ? std::nullopt
                                     : DespesaAgrupada::somas(m_saude.agrupadas, c, QStringLiteral("B.FICHA"),
                                                              m_saude.dataFim, !m_saude.comDespesaPessoal.isEmpty());
    if (agrupadas) {
        empenhada = agrupadas->empenhada;
        liquidada = agrupadas->liquidada;
        pago = QStringLiteral(", ") + agrupadas->paga + QStringLiteral(" AS DESPESA_PAGA_ACUMULADA ");
    } else {
        empenhada = QStringLiteral(" COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = "
                                   "Y.FICHA  WHERE ") +
                    c + QStringLiteral("  ") + m_saude.comDespesaPessoal + QStringLiteral("  AND Y.DATAE + 0 <= ") + f +
                    QStringLiteral("  AND D.EXTRA = 'N'  AND Y.FICHA = B.FICHA ),0)");
        liquidada = QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = "
                                   "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
                    c + QStringLiteral("  AND V.DATAE + 0 <= ") + f +
                    QStringLiteral("  AND D.EXTRA = 'N'  AND Y.FICHA = B.FICHA ),0)");
        pago = retornaFiltro(c);
    }
    // The records' class is the federal one where they have it; the commitments' their own.
    const QString doRegistroD = troca(troca(c, "Y.CATEC_STN", "COALESCE(D.CATEC_STN, D.CATEC)"), "Y.", "D.");
    const QString doRegistroB =
        troca(QString(c).replace(categoriaDaConta, QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)")), "D.", "B.");
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           doRegistroD + QStringLiteral(" AND Z.FICHA = B.FICHA  AND D.EXTRA = 'N'  AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral("),0),0) AS VlAtualizado, ") + empenhada + QStringLiteral(" as DESPESA_EMP_ACUMULADA, ") +
           liquidada + QStringLiteral(" AS DESPESA_LIQ_ACUMULADA  ") + pago + QStringLiteral(" FROM DESDIS B WHERE ") +
           doRegistroB +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                          "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                          "SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           m_saude.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

QString MontaAnexo12::algum(const QString& coluna, const QStringList& prefixos)
{
    QStringList t;
    for (const QString& p : prefixos)
        t << QStringLiteral("(") + coluna + QStringLiteral(" LIKE '") + p + QStringLiteral("%')");
    return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString MontaAnexo12::nenhum(const QString& coluna, const QStringList& prefixos)
{
    QStringList t;
    for (const QString& p : prefixos)
        t << QStringLiteral("(") + coluna + QStringLiteral(" NOT LIKE '") + p + QStringLiteral("%')");
    return QStringLiteral("(") + t.join(QStringLiteral(" AND ")) + QStringLiteral(")");
}

QString MontaAnexo12::controle(const QString& k) const
{
    const QString f = fim();
    // CADCLI holds the one row that carries the three sums.
    return QStringLiteral("WITH RECURSIVE CONTROLE_PERCENTUAL AS (select '' as TIPO,  COALESCE((SELECT SUM(Y.VADEM) "
                          "FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           k + QStringLiteral("  AND Y.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           k + QStringLiteral("  AND V.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           k + QStringLiteral("  AND V.DTLAN <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) AS DESPESA_PAGA_ACUMULADA  FROM CADCLI) select "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA from CONTROLE_PERCENTUAL");
}

// --- statements of the national layout of 2022 --------------------------------------------------

namespace {

const QString kCodre = QStringLiteral("Y.CODRE");
const QString kFonteReceita = QStringLiteral("Y.FONTE_STN");

// A revenue code of the list with a source of the list.
QString codigoEFonte(const QStringList& codigos, const QStringList& fontes)
{
    return QStringLiteral("(") + MontaAnexo12::algum(kCodre, codigos) + QStringLiteral(" AND ") +
           MontaAnexo12::algum(kFonteReceita, fontes) + QStringLiteral(")");
}

QString ou(const QStringList& partes)
{
    return QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// A code without its first sub-item: "1112.50.0" but not "1112.50.0.1".
QString semPrimeiro(const QStringList& grupos)
{
    QStringList primeiros;
    for (const QString& g : grupos)
        primeiros << g + QStringLiteral(".1");
    return QStringLiteral("(") + MontaAnexo12::algum(kCodre, grupos) + QStringLiteral(" AND ") +
           MontaAnexo12::nenhum(kCodre, primeiros) + QStringLiteral(")");
}

// The subfunctions of health outside 301 to 306 the ledger and LAYOUT1506 recognise.
QStringList outrasSubfuncoes2022()
{
    QStringList s{"031", "032", "061", "062", "091", "092"};
    const auto faixa = [&s](int de, int ate) {
        for (int c = de; c <= ate; ++c)
            s << QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
    };
    faixa(121, 131);
    faixa(151, 153);
    faixa(181, 183);
    faixa(211, 212);
    faixa(241, 244);
    faixa(271, 274);
    faixa(331, 334);
    faixa(361, 368);
    faixa(391, 392);
    faixa(421, 423);
    faixa(451, 453);
    faixa(481, 482);
    faixa(511, 512);
    faixa(541, 545);
    faixa(571, 573);
    faixa(605, 609);
    faixa(631, 632);
    faixa(661, 665);
    faixa(691, 695);
    faixa(721, 722);
    faixa(751, 754);
    faixa(781, 785);
    faixa(811, 813);
    faixa(841, 847);
    return s;
}

} // namespace

QString MontaAnexo12::filtroReceitaSaude2022(int codigo, Variante2022 variante) const
{
    const bool rs = variante == Variante2022::Rs;
    QString c;
    switch (codigo) {
    case 3:
        c = algum(kCodre, {rs ? "1118.01.1.1" : "1112.50.0.1"});
        break;
    case 4:
        c = semPrimeiro({rs ? "1118.01.1" : "1112.50.0"});
        break;
    case 6:
        c = algum(kCodre, {rs ? "1118.01.4.1" : "1112.53.0.1"});
        break;
    case 7:
        c = semPrimeiro({rs ? "1118.01.4" : "1112.53.0"});
        break;
    case 9:
        c = rs ? algum(kCodre, {"1118.02.3.1", "1118.02.4.1"}) : algum(kCodre, {"1114.51.1.1", "1114.51.2.1"});
        break;
    case 10:
        c = rs ? semPrimeiro({"1118.02.3", "1118.02.4"}) : semPrimeiro({"1114.51.1", "1114.51.2"});
        break;
    case 11:
        c = algum(kCodre, {"1113.03"});
        break;
    case 13:
        c = algum(kCodre, {rs ? "1718.01.2.1" : "1711.51.1.1"});
        break;
    case 14:
        c = algum(kCodre, {rs ? "1718.01.5.1" : "1711.52.0"});
        break;
    case 15:
        c = algum(kCodre, {rs ? "1728.01.2.1" : "1721.51.0"});
        break;
    case 16:
        c = algum(kCodre, {rs ? "1728.01.1.1" : "1721.50.0"});
        break;
    case 17:
        c = algum(kCodre, {rs ? "1728.01.3.1" : "1721.52.0"});
        break;
    case 19:
        c = algum(kCodre, {rs ? "1718.06.1.1" : "1719.51.0"});
        break;
    case 20:
        c = QStringLiteral("(Y.CODRE LIKE '-1')"); // no revenue code is such: always 0
        break;
    default:
        break;
    }
    if (c.isEmpty() && variante == Variante2022::Nacional) {
        switch (codigo) {
        case 71:
            c = codigoEFonte({"1713.50", "1713.51", "2411.50", "2411.51", "1321"},
                             {"1.601", "1.602", "1.600", "1.603"});
            break;
        case 72:
            c = codigoEFonte({"1723.50", "2421.50", "1321"}, {"1.621"});
            break;
        case 73:
            c = codigoEFonte({"1731.50", "1321"}, {"1.622"});
            break;
        case 74:
            c = codigoEFonte({"2115.51", "2122.51", "1321"}, {"1.634"});
            break;
        case 75:
            c = ou({codigoEFonte({"1717.50", "1724.50", "1732.50", "2422.50", "2414.50", "2432.50"},
                                 {"1.631", "1.632", "1.633", "1.636"}),
                    codigoEFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635", "1.659", "1.707"}),
                    QStringLiteral("(") +
                        nenhum(kCodre, {"1713.50", "1713.51", "1723.50", "1731.50", "2411.50", "2411.51", "2421.50"}) +
                        QStringLiteral(" AND ") + algum(kFonteReceita, {"1.635", "1.659"}) + QStringLiteral(")"),
                    codigoEFonte({"1922.01", "1922.06", "1922.50"},
                                 {"1.600", "1.601", "1.602", "1.603", "1.621", "1.631", "1.632", "1.659", "1.707"})});
            break;
        default:
            break;
        }
    } else if (c.isEmpty() && variante == Variante2022::Layout1506) {
        const QStringList transferidas{"1321.01", "1321.02", "1321.03", "1321.05", "1329.99"};
        switch (codigo) {
        case 71:
            c = ou({algum(kCodre, {"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}),
                    codigoEFonte(transferidas + QStringList{"1713.99", "1922.50", "2411.99"},
                                 {"1.600", "1.601", "1.602", "1.603", "1.604", "1.631"}),
                    codigoEFonte({"1922.01"}, {"1.631"})});
            break;
        case 72:
            c = ou({codigoEFonte(transferidas + QStringList{"1723.50", "1724.50", "2421.50", "2422.50", "1922.50"},
                                 {"1.621", "1.632"}),
                    codigoEFonte({"1922.01"}, {"1.632"})});
            break;
        case 73:
            c = ou({codigoEFonte(transferidas + QStringList{"1731.50", "1732.50", "2431.50", "2432.50", "1922.50"},
                                 {"1.622", "1.633"}),
                    codigoEFonte({"1922.01"}, {"1.633"})});
            break;
        case 74:
            c = codigoEFonte({"1922.99", "2112.51", "2122.51"}, {"1.634"});
            break;
        case 75:
            c = ou({codigoEFonte({"163", "1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52", "1741.50",
                                  "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"},
                                 {"1.635"}),
                    codigoEFonte({"1321", "1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99", "1922.99"},
                                 {"1.636", "1.659"}),
                    codigoEFonte({"1922.01"}, {"1.636"}), codigoEFonte({"1311"}, {"1.659"})});
            break;
        default:
            break;
        }
    } else if (c.isEmpty() && rs) {
        switch (codigo) {
        case 71:
            c = codigoEFonte({"1718.03", "1718.04", "2418.03", "2418.04"}, {"1.601", "1.602", "1.600", "1.603"});
            break;
        case 72:
            c = codigoEFonte({"1728.03", "2428.03"}, {"1.621"});
            break;
        case 73:
            c = codigoEFonte({"1738.01"}, {"1.622"});
            break;
        case 74:
            c = codigoEFonte({"2118.01.2", "2128.01.2"}, {"1.634"});
            break;
        case 75:
            c = ou({codigoEFonte({"1718.10.1", "2418.10.1", "1728.10.1", "2428.10.1", "1738.10.1", "2438.10.1"},
                                 {"1.631", "1.632", "1.633", "1.636"}),
                    codigoEFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635"}),
                    algum(kFonteReceita, {"1.635", "1.659", "1.707"})});
            break;
        default:
            break;
        }
    }
    if (c.isEmpty())
        return {};
    // The deduction branch tests the same condition on the deducted line (X).
    return receita(QStringLiteral(" AND ") + c + QStringLiteral(" "));
}

QString MontaAnexo12::propriosSaude2022(bool qualquerExercicio)
{
    return QStringLiteral("((D.FONTE_STN LIKE '%1.500%') AND (D.COMPFR_STN LIKE '1002%'))")
        .arg(qualquerExercicio ? QStringLiteral("_") : QStringLiteral("1"));
}

QString MontaAnexo12::filtroDespesaSaude2022(int codigo, bool layout1506) const
{
    if (layout1506 && codigo == 107)
        return despesaRazao2022();

    const QString fonte = QStringLiteral("D.FONTE_STN");
    const QString proprios = propriosSaude2022(layout1506);
    const QStringList transferencias{"_.600", "_.601", "_.602", "_.603", "_.621", "_.622", "_.631",
                                     "_.632", "_.633", "_.634", "_.635", "_.659", "_.707"};
    // The other resources: transfers and credit, or the source 500 under another complement (a record
    // without a complement is not an own resource of health either).
    const QString outros = layout1506
                               ? QStringLiteral("(NOT ((COALESCE(D.FONTE_STN, '') LIKE '_.500%') AND "
                                                "(COALESCE(D.COMPFR_STN, '') LIKE '1002%')))")
                               : QStringLiteral("(") + algum(fonte, transferencias) +
                                     QStringLiteral(" OR ((D.FONTE_STN LIKE '_.500%') AND (COALESCE(D.COMPFR_STN, "
                                                    "'') NOT LIKE '1002%')))");
    const QString categoria =
        layout1506 ? QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)") : QStringLiteral("Y.CATEC_STN");
    // The current or capital class, less (LAYOUT1506) the transfers within the government.
    const auto classe = [&](bool corrente, bool contados) {
        QString t = QStringLiteral(" AND (") + categoria +
                    (corrente ? QStringLiteral(" LIKE '3%') ") : QStringLiteral(" LIKE '4%') "));
        if (!layout1506)
            return t;
        QStringList fora;
        if (corrente) {
            for (const char* g : {"3.1", "3.2", "3.3"})
                for (const char* m : {"71", "73", "74"})
                    fora << QStringLiteral("%1.%2").arg(QLatin1String(g), QLatin1String(m));
            if (contados) {
                // Personnel that is not health spending: pensions, retirements and court orders.
                fora << QStringList{"3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
                                    "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19",
                                    "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30",
                                    "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03",
                                    "3.1.90.92.59", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};
            }
        } else {
            for (const char* g : {"4.4", "4.5", "4.6"})
                for (const char* m : {"71", "73", "74"})
                    fora << QStringLiteral("%1.%2").arg(QLatin1String(g), QLatin1String(m));
        }
        return t + QStringLiteral(" AND ") + nenhum(categoria, fora) + QStringLiteral(" ");
    };
    const auto programa = [](int subfuncao) {
        return QStringLiteral(" (D.CFPRO LIKE '10.%1%') AND ").arg(300 + subfuncao);
    };
    const QString outrasSubfuncoes =
        QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.SUBFUNCAO NOT IN %1) AND ").arg(QLatin1String(kSubfuncoes));
    QStringList programas;
    for (const QString& s : outrasSubfuncoes2022())
        programas << QStringLiteral("10.") + s;
    const QString outrasListadas =
        QStringLiteral(" ") + algum(QStringLiteral("D.CFPRO"), programas) + QStringLiteral(" AND ");

    QString c;
    if (codigo >= 23 && codigo <= 39 && (codigo - 22) % 3 != 0) {
        c = programa((codigo - 22) / 3 + 1) + proprios + classe((codigo - 22) % 3 == 1, true);
    } else if (codigo == 41 || codigo == 42) {
        c = outrasSubfuncoes + proprios + classe(codigo == 41, true);
    } else if (codigo == 46) {
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('36','46','76','96'))  AND ") + proprios +
            QStringLiteral(" ");
    } else if (codigo == 47) {
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('35','45','75','95'))  AND ") + proprios +
            QStringLiteral(" ");
    } else if (codigo >= 78 && codigo <= 94 && (codigo - 77) % 3 != 0) {
        c = programa((codigo - 77) / 3 + 1) + outros + classe((codigo - 77) % 3 == 1, false);
    } else if (codigo == 96 || codigo == 97) {
        c = (layout1506 ? outrasListadas : outrasSubfuncoes) + outros + classe(codigo == 96, false);
    } else if (codigo == 107) {
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ") + algum(fonte, transferencias) +
            QStringLiteral(" AND ((Y.CATEC_STN LIKE '3%') OR (Y.CATEC_STN LIKE '4%'))");
    } else {
        return {};
    }
    return despesaPorFicha(c, categoria);
}

QString MontaAnexo12::despesaRazao2022() const
{
    // The spending paid with transfers of other governments, from the ledger in the court's chart:
    // each column from the movements of its accounts, by the budget record they belong to.
    const QString categoria = QStringLiteral("COALESCE(REPLACE(CDCATEC_STN, '.', ''), REPLACE(CDCATEC, '.', ''))");
    QStringList subfuncoes{"301", "302", "303", "304", "305", "306"};
    subfuncoes << outrasSubfuncoes2022();
    const QString c = QStringLiteral(" (CDFUNCAO = '10') AND (CDSUBFUNCAO IN ('") +
                      subfuncoes.join(QStringLiteral("','")) + QStringLiteral("')) AND ") +
                      algum(QStringLiteral("FONTE_STN"), {"_.600", "_.601", "_.602", "_.603", "_.604", "_.621", "_.622",
                                                          "_.631", "_.632", "_.633", "_.636", "_.706", "_.710"}) +
                      QStringLiteral(" AND ((") + categoria + QStringLiteral(" LIKE '3%' AND ") +
                      nenhum(categoria, {"3171", "3173", "3174", "3271", "3273", "3274", "3371", "3373", "3374"}) +
                      QStringLiteral(") OR (") + categoria + QStringLiteral(" LIKE '4%' AND ") +
                      nenhum(categoria, {"4471", "4473", "4474", "4571", "4573", "4574", "4671", "4673", "4674"}) +
                      QStringLiteral(")) ");
    const QString f = fim();
    const QStringList colunas{"DOTACAO_INICIAL", "VLATUALIZADO", "DESPESA_EMP_ACUMULADA", "DESPESA_LIQ_ACUMULADA",
                              "DESPESA_PAGA_ACUMULADA"};
    const QVector<QStringList> contas{{"52211", "7531"},
                                      {"52211", "52212", "52219", "7531"},
                                      {"62213", "8532"},
                                      {"6221303", "6221304", "6221307", "85323", "85324", "85327"},
                                      {"6221304", "85324"}};
    QStringList selects;
    for (int i = 0; i < colunas.size(); ++i) {
        // Appropriations are debit balances, execution credit balances.
        const QString saldo =
            i < 2 ? QStringLiteral("SUM(DEBIT) - SUM(CREDI)") : QStringLiteral("SUM(CREDI) - SUM(DEBIT)");
        QStringList campos{QStringLiteral("FICHA_DES AS FICHA")};
        for (int k = 0; k < colunas.size(); ++k)
            campos << (k == i ? QStringLiteral("CAST(") + saldo + QStringLiteral(" AS NUMERIC(14,2))")
                              : QStringLiteral("CAST(0 AS NUMERIC(14,2))")) +
                          QStringLiteral(" AS ") + colunas.at(k);
        selects << QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM CONDIA_JUV WHERE") + c +
                       QStringLiteral("AND FICHA_DES IS NOT NULL AND DATAE <= ") + f + QStringLiteral(" AND ") +
                       algum(QStringLiteral("BALCO"), contas.at(i)) + QStringLiteral(" GROUP BY FICHA_DES");
    }
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (") + selects.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") select sum(DOTACAO_INICIAL) as DOT_INICIAL, sum(VLATUALIZADO) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           m_saude.sqlRpNaoProcessado + QStringLiteral(" FROM PREVISAO_DESPESA");
}

// --- the 2019 family: lists and sums -------------------------------------------------------------

QVector<LinhaAnexo> MontaAnexo12::linhasSaude2019(int tipoLinhas, bool ro) const
{
    QVector<LinhaAnexo> l;
    if (tipoLinhas == 1) {
        QString g = QStringLiteral("RECEITA_APLICACAO");
        l << linha(1, 1, 0, 0, kSoma, "1", QStringLiteral("RECEITA DE IMPOSTOS LÍQUIDA (I)"), g)
          << linha(2, 1, 1, 0, kSql, "1", QStringLiteral("  Imposto Predial e Territorial Urbano - IPTU"), g)
          << linha(3, 1, 2, 0, kSql, "1", QStringLiteral("  Imposto sobre Transmissão de Bens Intervivos - ITBI"), g)
          << linha(4, 1, 3, 0, kSql, "1", QStringLiteral("  Imposto sobre Serviços de Qualquer Natureza - ISS"), g)
          << linha(5, 1, 4, 0, kSql, "1", QStringLiteral("  Imposto de Renda Retido na Fonte - IRRF"), g)
          << linha(6, 1, 5, 0, kSoma, "1", QStringLiteral("  Imposto Territorial Rural - ITR"), g)
          << linha(7, 1, 6, 0, kSql, "1", QStringLiteral("  Multas, Juros de Mora e Outros Encargos dos Impostos"), g)
          << linha(8, 1, 7, 0, kSql, "1", QStringLiteral("  Dívida Ativa dos Impostos"), g)
          << linha(9, 1, 8, 0, kSql, "1", QStringLiteral("  Multas, Juros de Mora e Outros Encargos da Dívida Ativa"),
                   g)
          << linha(10, 2, 0, 0, kSoma, "1", QStringLiteral("RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)"),
                   g)
          << linha(11, 2, 1, 0, kSql, "1", QStringLiteral("  Cota-Parte FPM"), g)
          << linha(12, 2, 2, 0, kSql, "1", QStringLiteral("  Cota-Parte ITR"), g)
          << linha(13, 2, 3, 0, kSql, "1", QStringLiteral("  Cota-Parte IPVA"), g)
          << linha(14, 2, 4, 0, kSql, "1", QStringLiteral("  Cota-Parte ICMS"), g)
          << linha(15, 2, 5, 0, kSql, "1", QStringLiteral("  Cota-Parte IPI-Exportação"), g)
          << linha(
                 16, 2, 6, 0, kSoma, "1",
                 QStringLiteral("  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais"),
                 g)
          << linha(17, 2, 6, 10, kSql, "1", QStringLiteral("    Desoneração ICMS (LC 87/96)"), g)
          << linha(18, 2, 6, 20, kSql, "1", QStringLiteral("    Outras"), g)
          << linha(19, 3, 0, 0, kSoma, "2",
                   QStringLiteral("TOTAL DAS RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE "
                                  "SAÚDE (III) = I + II"),
                   g);

        g = QStringLiteral("RECEITAS_ADICIONAIS");
        l << linha(20, 1, 0, 0, kSoma, "1", QStringLiteral("TRANSFERÊNCIA DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE-SUS"),
                   g)
          << linha(21, 1, 10, 0, kSql, "1", QStringLiteral("  Provenientes da União"), g)
          << linha(22, 1, 20, 0, kSql, "1", QStringLiteral("  Provenientes dos Estados"), g)
          << linha(23, 1, 30, 0, kSql, "1", QStringLiteral("  Provenientes de Outros Municípios"), g)
          << linha(24, 1, 40, 0, kSql, "1", QStringLiteral("  Outras Receitas do SUS"), g)
          << linha(25, 2, 0, 0, kSql, "1", QStringLiteral("TRANSFERÊNCIAS VOLUNTÁRIAS"), g)
          << linha(26, 3, 0, 0, kSql, "1", QStringLiteral("RECEITAS DE OPERAÇÕES DE CRÉDITO VINCULADAS À SAÚDE"), g)
          << linha(27, 4, 0, 0, kSql, "1", QStringLiteral("OUTRAS RECEITAS PARA FINANCIAMENTO DA SAÚDE"), g)
          << linha(28, 5, 0, 0, kSoma, "2", QStringLiteral("TOTAL RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE"), g);

        g = QStringLiteral("DESPESA_SAUDE");
        l << linha(29, 1, 0, 0, kSoma, "1", QStringLiteral("DESPESAS CORRENTES"), g)
          << linha(30, 1, 10, 0, kSql, "1", QStringLiteral("  Pessoal e Encargos Sociais"), g)
          << linha(31, 1, 20, 0, kSql, "1", QStringLiteral("  Juros e Encargos da Dívida"), g)
          << linha(32, 1, 30, 0, kSql, "1", QStringLiteral("  Outras Despesas Correntes"), g)
          << linha(33, 2, 0, 0, kSoma, "1", QStringLiteral("DESPESAS DE CAPITAL"), g)
          << linha(34, 2, 10, 0, kSql, "1", QStringLiteral("  Investimentos"), g)
          << linha(35, 2, 20, 0, kSql, "1", QStringLiteral("  Inversões Financeiras"), g)
          << linha(36, 2, 30, 0, kSql, "1", QStringLiteral("  Amortização da Dívida"), g)
          << linha(37, 3, 0, 0, kSoma, "2", QStringLiteral("TOTAL DAS DESPESAS COM SAÚDE (IV)"), g);

        g = QStringLiteral("DESPESA_NAO_COMPUTADAS");
        l << linha(38, 1, 0, 0, kSql, "1", QStringLiteral("DESPESAS COM INATIVOS E PENSIONISTAS"), g)
          << linha(39, 2, 0, 0, kSql, "1",
                   QStringLiteral("DESPESA COM ASSISTÊNCIA À SAÚDE QUE NÃO ATENDE AO PRINCÍPIO DE ACESSO UNIVERSAL"), g)
          << linha(40, 3, 0, 0, kSoma, "1", QStringLiteral("DESPESAS CUSTEADAS COM OUTROS RECURSOS"), g)
          << linha(41, 3, 10, 0, kSql, "1",
                   QStringLiteral("  Recursos de Transferência do Sistema Único de Saúde - SUS"), g)
          << linha(42, 3, 20, 0, kSql, "1", QStringLiteral("  Recursos de Operações de Crédito"), g)
          << linha(43, 3, 30, 0, kSql, "1", QStringLiteral("  Outros Recursos"), g)
          << linha(44, 4, 0, 0, kSql, "1", QStringLiteral("OUTRAS AÇÕES E SERVIÇOS NÃO COMPUTADOS"), g)
          << linha(45, 5, 0, 0, kSoma, "1",
                   QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS INDEVIDAMENTE NO EXERCÍCIO SEM "
                                  "DISPONIBILIDADE FINANCEIRA"),
                   g)
          << linha(46, 6, 0, 0, ro ? kSql : kSoma, "1",
                   QStringLiteral("DESPESAS CUSTEADAS COM DISPONIBILIDADE DE CAIXA VINCULADA AOS RESTOS A PAGAR "
                                  "CANCELADOS"),
                   g)
          << linha(47, 7, 0, 0, kSql, "1",
                   QStringLiteral("DESPESAS CUSTEADAS COM RECURSOS VINCULADOS À PARCELA DO PERCENTUAL MÍNIMO QUE NÃO "
                                  "FOI APLICADA EM AÇÕES E SERVIÇOS DE SAÚDE EM EXERCÍCIOS ANTERIORES"),
                   g)
          << linha(48, 8, 0, 0, kSoma, "2", QStringLiteral("TOTAL DAS DESPESAS COM NÃO COMPUTADAS (V)"), g)
          << linha(49, 9, 0, 0, kSoma, "3",
                   QStringLiteral("TOTAL DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (VI) = (IV - V)"), g);

        // The sixth bimester measures on the committed amount (h), the others on the liquidated (i).
        const QString coluna = m_saude.bimestre == QLatin1String("6") ? QStringLiteral("h") : QStringLiteral("i");
        l << linha(50, 1, 0, 0, kSoma, "1",
                   QStringLiteral("PERCENTUAL DE APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE SOBRE A RECEITA DE "
                                  "IMPOSTOS LÍQUIDA E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (VII%) = (VI(") +
                       coluna + QStringLiteral(") / IIIb x 100)6 - LIMITE CONSTITUCIONAL"),
                   QStringLiteral("PERCENTUAL_APLICACAO"))
          << linha(51, 1, 0, 0, kSoma, "1",
                   QStringLiteral("VALOR REFERENTE À DIFERENÇA ENTRE O VALOR EXECUTADO E O LIMITE MÍNIMO "
                                  "CONSTITUCIONAL [VI(") +
                       coluna + QStringLiteral(") - (15 x IIIb)/100]"),
                   QStringLiteral("VALOR_REFERENTE"));
    } else if (tipoLinhas == 2) {
        // No fixed codes: the module numbers them on from its own lines.
        QString g = QStringLiteral("RP_CANCELADOS");
        l << linha(0, 1, 0, 0, kSql, "1", QStringLiteral("Restos a Pagar Cancelados ou Prescritos em.."), g)
          << linha(0, 2, 0, 0, kSoma, "1", QStringLiteral("TOTAL(VIII)"), g);
        g = QStringLiteral("CONTROLE_DESPESA_RECURSOS");
        l << linha(0, 1, 0, 0, kSql, "1", QStringLiteral("Diferença de limite não cumprido em.."), g)
          << linha(0, 2, 0, 0, kSoma, "1", QStringLiteral("TOTAL(IX)"), g);
        g = QStringLiteral("DESPESA_SUBFUNCAO");
        const QStringList subfuncoes{QStringLiteral("Atenção Básica"),
                                     QStringLiteral("Assistência Hospitalar e Ambulatorial"),
                                     QStringLiteral("Suporte Profilático e Terapêutico"),
                                     QStringLiteral("Vigilância Sanitária"),
                                     QStringLiteral("Vigilância Epidemiológica"),
                                     QStringLiteral("Alimentação e Nutrição"),
                                     QStringLiteral("Outras Subfunções"),
                                     QStringLiteral("TOTAL")};
        for (int k = 0; k < subfuncoes.size(); ++k)
            l << linha(0, k + 1, 0, 0, kSql, k == 7 ? "2" : "1", subfuncoes.at(k), g);
    }
    return l;
}

QVector<SomaSaude> MontaAnexo12::somaSaude2019(int bloco) const
{
    using S = SomaSaude;
    switch (bloco) {
    case 1:
        // Line 16 before line 10, which contains it.
        return {{S::Receita, 1, "2+3+4+5+6+7+8+9+"},
                {S::Receita, 16, "17+18+"},
                {S::Receita, 10, "11+12+13+14+15+16+"},
                {S::Receita, 19, "1+10+"}};
    case 2:
        return {{S::Receita, 20, "21+22+23+24+"}, {S::Receita, 28, "20+25+26+27+"}};
    case 3:
        return {{S::Despesa, 29, "30+31+32+"}, {S::Despesa, 33, "34+35+36+"}, {S::Despesa, 37, "29+33+"}};
    case 4:
        return {{S::Despesa, 40, "41+42+43+"}, {S::Despesa, 48, "38+39+40+44+45+46+47+"}, {S::Despesa, 49, "37+48-"}};
    default:
        return {};
    }
}

// --- the 2019 family: statements ---------------------------------------------------------------

QString MontaAnexo12::filtroReceitaSaude2019(int codigo) const
{
    const auto padroes = [](const QStringList& p) {
        QStringList t;
        for (const QString& x : p)
            t << QStringLiteral("(Y.CODRE LIKE '") + x + QStringLiteral("%')");
        return t.join(QStringLiteral(" OR "));
    };
    QString r;
    switch (codigo) {
    case 2:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.01.1.1%') ");
        break;
    case 3:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.01.4.1%') ");
        break;
    case 4:
        r = QStringLiteral("AND (Y.CODRE LIKE '1118.02.3.1%') ");
        break;
    case 5:
        r = QStringLiteral("AND (Y.CODRE LIKE '1113.03._.1%') ");
        break;
    case 6:
        r = QStringLiteral("AND (Y.CODRE LIKE '1112.01.1.1%') ");
        break;
    case 7:
        r = QStringLiteral("AND (") +
            padroes({"1112.01.1.2", "1112.01.1.5", "1112.01.1.6", "1118.01.1.2", "1118.01.1.5", "1118.01.1.6",
                     "1118.01.4.2", "1118.01.4.5", "1118.01.4.6", "1118.02.3.2", "1118.02.3.5", "1118.02.3.6",
                     "1113.03._.2", "1113.03._.5", "1113.03._.6"}) +
            QStringLiteral(") ");
        break;
    case 8:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '1112.01.1.3%') OR (Y.CODRE LIKE '1113.03._.3%') OR (Y.CODRE LIKE "
                           "'1118.01.1.3%')  OR (Y.CODRE LIKE '1118.01.4.3%') OR (Y.CODRE LIKE '1118.02.3.3%')) ");
        break;
    case 9: {
        QStringList p;
        for (const char* grupo : {"1112.01.1", "1118.01.1", "1118.01.4", "1118.02.3", "1113.03._"})
            for (const char* item : {"4", "7", "8", "9"})
                p << QStringLiteral("%1.%2").arg(QLatin1String(grupo), QLatin1String(item));
        r = QStringLiteral(" AND (") + padroes(p) + QStringLiteral(") ");
        break;
    }
    case 11:
        r = QStringLiteral("AND (Y.CODRE LIKE '1718.01.2.1%') ");
        break;
    case 12:
        r = QStringLiteral("AND (Y.CODRE LIKE '1718.01.5.1%') ");
        break;
    case 13:
        r = QStringLiteral("AND (Y.CODRE LIKE '1728.01.2.1%') ");
        break;
    case 14:
        r = QStringLiteral("AND (Y.CODRE LIKE '1728.01.1.1%') ");
        break;
    case 15:
        r = QStringLiteral("AND (Y.CODRE LIKE '1728.01.3.1%') ");
        break;
    case 17:
        r = QStringLiteral("AND (Y.CODRE LIKE '1718.06.1.1%') ");
        break;
    case 18:
        r = QStringLiteral("AND (Y.CODRE LIKE '1718.01.8.1%') ");
        break;
    case 21:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '1718.03%') OR (Y.CODRE LIKE '1718.04%')  OR (Y.CODRE LIKE "
                           "'2418.03%') OR (Y.CODRE LIKE '2418.04%'))  ");
        break;
    case 22:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '1728.03%') OR (Y.CODRE LIKE '2428.03%')) ");
        break;
    case 23:
        r = QStringLiteral(" AND (Y.CODRE LIKE '1738.01%') ");
        break;
    case 24:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '163%') OR (Y.CODRE LIKE '19%') OR (Y.CODRE LIKE '1321%'))  AND "
                           "((Y.FONTE_STN LIKE '1.212%') OR (Y.FONTE_STN LIKE '1.213%')  OR (Y.FONTE_STN LIKE "
                           "'1.214%') OR (Y.FONTE_STN LIKE '1.215%')) ");
        break;
    case 25:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '1718.10.1%') OR (Y.CODRE LIKE '1728.10.1%') OR (Y.CODRE LIKE "
                           "'1738.10.1%')  OR (Y.CODRE LIKE '1748.01.1%') OR (Y.CODRE LIKE '1768.01.1%') OR (Y.CODRE "
                           "LIKE '2418.10.1%')  OR (Y.CODRE LIKE '2428.10.1%') OR (Y.CODRE LIKE '2438.10.1%') OR "
                           "(Y.CODRE LIKE '2448.01.1%')  OR (Y.CODRE LIKE '2468.01.1%')) ");
        break;
    case 26:
        r = QStringLiteral(" AND ((Y.CODRE LIKE '2118.01.2%') OR (Y.CODRE LIKE '2128.01.2%')) AND (Y.FONTE_STN LIKE "
                           "'1.230%') ");
        break;
    case 27:
        r = QStringLiteral(" AND ((Y.FONTE_STN LIKE '1.240%') OR (Y.FONTE_STN LIKE '1.250%') OR (Y.FONTE_STN LIKE "
                           "'1.290%') OR ((Y.CODRE LIKE '1321%') AND ((Y.FONTE_STN LIKE '1.220%') OR (Y.FONTE_STN "
                           "LIKE '1.230%'))))");
        break;
    default:
        return {};
    }
    return receita(r);
}

namespace {

// The sub-function lines of the 2019 family, asked by NIVEL_1 (8: the whole function 10).
QString subfuncao2019(int nivel)
{
    if (nivel >= 1 && nivel <= 6)
        return QStringLiteral(" (D.FUNCAO = '10') AND (D.SUBFUNCAO = '%1') ").arg(300 + nivel);
    if (nivel == 7)
        return QStringLiteral(" (D.FUNCAO = '10') AND (D.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE "
                              "(DESDIS.FUNCAO = '10')  AND D.SUBFUNCAO NOT IN ('301', '302', '303', '304', '305', "
                              "'306'))) ");
    if (nivel == 8)
        return QStringLiteral(" (D.FUNCAO = '10') AND ((D.SUBFUNCAO IN ('301', '302', '303', '304', '305', '306') OR "
                              "D.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE DESDIS.FUNCAO = '10'))) ");
    return {};
}

// The economic class of lines 30 to 36 (33 is a total).
QString classe2019(int codigo)
{
    switch (codigo) {
    case 30:
        return QStringLiteral("3.1%");
    case 31:
        return QStringLiteral("3.2%");
    case 32:
        return QStringLiteral("3.3%");
    case 34:
        return QStringLiteral("4.4%");
    case 35:
        return QStringLiteral("4.5%");
    case 36:
        return QStringLiteral("4.6%");
    default:
        return {};
    }
}

// GO classifies sources by group, code and tie of the record.
const QString kFonteGo = QStringLiteral("(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO)");

QString fonteGo(const QStringList& prefixos)
{
    QStringList t;
    for (const QString& p : prefixos)
        t << QStringLiteral("(") + kFonteGo + QStringLiteral(" LIKE '") + p + QStringLiteral("%')");
    return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

} // namespace

QString MontaAnexo12::filtroDespesaSaude2019(int codigo, bool ro) const
{
    // Asked by NIVEL_1 (1 to 8) these are the sub-function lines; no line of list 1 has such a code
    // asked with this kind.
    QString c = subfuncao2019(codigo);
    if (c.isEmpty()) {
        const QString classe = classe2019(codigo);
        if (!classe.isEmpty()) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (Y.CATEC_STN LIKE '") + classe + QStringLiteral("') ");
        } else if (codigo == 38) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.ELEMENTO = '01') OR (D.ELEMENTO = '03'))  AND "
                               "(D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N') ");
        } else if (codigo == 39) {
            c = QStringLiteral(" (D.CATEC LIKE '-1') "); // matches nothing
        } else if (codigo == 41) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '_.212%') OR (D.FONTE_STN LIKE "
                               "'_.213%')  OR (D.FONTE_STN LIKE '_.214%') OR (D.FONTE_STN LIKE '_.215%')) ");
        } else if (codigo == 42) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.FONTE_STN LIKE '_.230%') ");
        } else if (codigo == 43) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '_.220%')  OR (D.FONTE_STN LIKE "
                               "'_.240%') OR (D.FONTE_STN LIKE '_.250%') OR (D.FONTE_STN LIKE '_.290%')) ");
        } else if (codigo == 44 && ro) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.ELEMENTO <> '01') AND (D.ELEMENTO <> '03')) AND "
                               "(D.MODALIDADE NOT IN('35','36','45', '46', '75', '76', '95', '96'))  AND "
                               "(((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N')) OR (D.FONTE_STN LIKE '2.001%') "
                               "OR (D.FONTE_STN LIKE '2.211%'))");
        } else if (codigo == 44) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.ELEMENTO <> '01') AND (D.ELEMENTO <> '03'))  AND "
                               "(((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N')) OR (D.FONTE_STN LIKE "
                               "'_.990%')) ");
        } else if (codigo == 46 && ro) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('35', '45', '75', '95'))  AND "
                               "((D.FONTE_STN LIKE '_.001%') OR (D.FONTE_STN LIKE '_.211%')) ");
        } else if (codigo == 46) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (((D.FONTE_STN LIKE '_.001%')  AND (D.TIPO_MSC = 'SD')) OR "
                               "(D.FONTE_STN LIKE '_.211%'))  ");
        } else if (codigo == 47 && ro) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('36', '46', '76', '96'))  AND "
                               "((D.FONTE_STN LIKE '_.001%') OR (D.FONTE_STN LIKE '_.211%')) ");
        } else if (codigo == 47) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '2.211%')  OR ((D.FONTE_STN LIKE "
                               "'2.001%') AND (D.TIPO_MSC = 'SD')))  ");
        }
    }
    if (c.isEmpty())
        return {};
    return despesaPorFicha(c);
}

QString MontaAnexo12::filtroDespesaSaudeGo(int codigo) const
{
    QString c = subfuncao2019(codigo);
    if (c.isEmpty()) {
        const QString classe = classe2019(codigo);
        if (!classe.isEmpty()) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (Y.CATEC LIKE '") + classe + QStringLiteral("') AND ") +
                fonteGo({"114", "131", "121", "125", "190023", "191027", "112", "100", "102"}) + QStringLiteral(" ");
        } else if (codigo == 38) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ((D.ELEMENTO = '01') OR (D.ELEMENTO = '03') OR (D.ELEMENTO = "
                               "'05'))  AND ") +
                fonteGo({"102"}) +
                QStringLiteral("  AND D.SUBFUNCAO NOT IN ('241', '242', '243', '244', '511', '512', '451', '541', "
                               "'542', '543', '544', '545')");
        } else if (codigo == 39) {
            c = QStringLiteral(" (D.CATEC LIKE '-1') ");
        } else if (codigo == 41) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ") + fonteGo({"114", "131", "121", "125"}) +
                QStringLiteral(" ");
        } else if (codigo == 42) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ") + fonteGo({"190023", "191027"}) + QStringLiteral(" ");
        } else if (codigo == 43) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%')  AND ") + fonteGo({"112"}) + QStringLiteral(" ");
        } else if (codigo == 44) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (Y.CATEC LIKE '3.3.90.30.07%') AND ") + fonteGo({"102"}) +
                QStringLiteral(" ");
        } else if (codigo == 46 || codigo == 47) {
            c = QStringLiteral(" (D.CFPRO LIKE '10%')  AND ") + fonteGo({"_02"}) +
                QStringLiteral("  AND (D.MODALIDADE = '%1') ").arg(codigo == 46 ? 95 : 96);
        }
    }
    if (c.isEmpty())
        return {};
    return despesaTotalGo(c);
}

QString MontaAnexo12::despesaTotalGo(const QString& c) const
{
    const QString f = fim();
    const QString pago = retornaFiltro(c);
    const QString doRegistroD = troca(troca(c, "Y.CATEC", "D.CATEC"), "Y.", "D.");
    const QString doRegistroB = troca(troca(c, "Y.CATEC", "B.CATEC"), "D.", "B.");
    // One row: the matching records' appropriations and the line's execution in total.
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           doRegistroD + QStringLiteral("  AND D.EXTRA = 'N'  AND Z.DTLAN <= ") + f +
           QStringLiteral("),0),0) AS VlAtualizado, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  "
                          "WHERE ") +
           c + QStringLiteral("  ") + m_saude.comDespesaPessoal + QStringLiteral("  AND Y.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           c + QStringLiteral("  AND V.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA  ") + pago +
           QStringLiteral(" FROM DESDIS B WHERE ") + doRegistroB +
           QStringLiteral("AND B.EXTRA = 'N') select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS "
                          "DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) "
                          "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           m_saude.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

QString MontaAnexo12::filtroRestosSaude2019() const
{
    const QString f = fim();
    const QString ano = QStringLiteral("COALESCE(DESPES.ANO_RESTO, EXTRACT(YEAR FROM DESPES.DATAE))");
    // The unpaid, unprocessed health commitments of own resources, of the row's year of inscription.
    const QString saude =
        QStringLiteral(" (DESDIS.EXTRA = 'S'      AND DESDIS.BALCO LIKE '3211%')      AND (DESPES.CFPRO_ANT LIKE "
                       "'10%')  AND ((DESPES.FONTE_STN LIKE '_.211%') OR ((DESPES.FONTE_STN LIKE '_.001%') AND "
                       "(DESPES.TIPO_MSC = 'SD')))      AND (DESDIS.RPROC = 'N')  AND ") +
        ano + QStringLiteral(" = R.ANO ");
    const QString despes = QStringLiteral(" FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE ");
    const auto aPagar = [&](const QString& data) {
        return QStringLiteral("(SELECT COALESCE(SUM(CALCULA_APAGAR.APAGAR), 0) FROM CALCULA_APAGAR(") + data +
               QStringLiteral(") INNER JOIN DESPES ON DESPES.PKEMP = CALCULA_APAGAR.PKEMP INNER JOIN DESDIS ON "
                              "DESDIS.FICHA = DESPES.FICHA WHERE ") +
               saude + QStringLiteral(")");
    };
    return QStringLiteral("SELECT R.ANO AS \"ANO\", (SELECT CAST(COALESCE(SUM(DESPES.VADEM), 0) AS DOUBLE PRECISION)") +
           despes + saude + QStringLiteral(" AND EXTRACT(YEAR FROM DESPES.DATAE) <= '") +
           QString::number(contexto().ano - 1) +
           QStringLiteral("') AS \"INSCRITOS\", (SELECT CAST(COALESCE(SUM(DESPES.VADEM * -1), 0) AS DOUBLE "
                          "PRECISION)") +
           despes + saude + QStringLiteral(" AND (DESPES.VADEM < 0) AND DESPES.DATAE <= ") + f +
           QStringLiteral(") AS \"CANCELADOS\", (SELECT COALESCE(SUM(RATEIO_PAGAMENTO.VALOR), 0) FROM "
                          "RATEIO_PAGAMENTO INNER JOIN DESPES ON DESPES.PKEMP = RATEIO_PAGAMENTO.PKEMP INNER JOIN "
                          "DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE ") +
           saude + QStringLiteral(" AND RATEIO_PAGAMENTO.DTLAN <= ") + f + QStringLiteral(") AS \"PAGOS\", ") +
           aPagar(f) + QStringLiteral(" AS \"APAGAR\", ") +
           // What was still to pay at the end of the year of inscription.
           aPagar(QStringLiteral("'31.12.' || R.ANO")) +
           QStringLiteral(" AS \"PARCELA\" FROM (SELECT COALESCE(XE.ANO_RESTO, EXTRACT(YEAR FROM XE.DATAE)) AS ANO "
                          "FROM DESPES XE INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE (XD.EXTRA = 'S') AND "
                          "(XD.BALCO LIKE '3211%') AND (XE.CFPRO_ANT LIKE '10%') AND ((XE.FONTE_STN LIKE '_.211%') OR "
                          "((XE.FONTE_STN LIKE '_.001%') AND (XE.TIPO_MSC = 'SD'))) AND (XD.RPROC = 'N') GROUP BY 1) "
                          "R ORDER BY 1");
}

// --- listing of health commitments ----------------------------------------------------------------

QString MontaAnexo12::retornaSaudeFiltro(int linha, const QString& dataFim) const
{
    const int ano = contexto().ano;
    const QString saude = QStringLiteral("(DESDIS.CFPRO LIKE '10%') AND ");
    const QString fonte = QStringLiteral("DESDIS.FONTE_STN");
    const QString categoria = QStringLiteral("DESPES.CATEC_STN");
    const QString correnteOuCapital = algum(categoria, {"3", "4"});
    QString c;
    if (linha == 1) {
        if (ano == 2019)
            c = saude + algum(categoria, {"3.1", "3.2", "3.3", "4.4", "4.5", "4.6"});
        else if (ano == 2020 || ano == 2021)
            c = saude +
                QStringLiteral("((DESDIS.FONTE_STN LIKE '1.211%') OR ((DESDIS.FONTE_STN LIKE '1.001%') AND "
                               "(DESDIS.TIPO_MSC = 'SD'))) AND ") +
                correnteOuCapital;
        else if (ano == 2022)
            c = saude +
                QStringLiteral("((DESDIS.FONTE_STN LIKE '1.500%') OR ((DESDIS.FONTE_STN LIKE '1.501%') AND "
                               "(DESDIS.COMPFR_STN = '1002'))) AND ") +
                correnteOuCapital;
    } else if (linha == 2) {
        if (ano == 2019)
            c = saude + QStringLiteral("(((DESDIS.FONTE_STN LIKE '_.001%') AND (DESDIS.TIPO_MSC = 'N')) OR ") +
                algum(fonte,
                      {"_.212", "_.213", "_.214", "_.215", "_.230", "_.220", "_.240", "_.250", "_.290", "2.211"}) +
                QStringLiteral(" OR ((DESDIS.FONTE_STN LIKE '2.001%') AND (DESDIS.TIPO_MSC = 'SD')))");
        else if (ano == 2020 || ano == 2021)
            c = saude + QStringLiteral("(") +
                algum(fonte,
                      {"_.212", "_.213", "_.214", "_.215", "_.220", "_.230", "_.240", "_.250", "_.290", "2.211"}) +
                QStringLiteral(" OR ((DESDIS.FONTE_STN LIKE '_.001%') AND (DESDIS.TIPO_MSC = 'N')) OR "
                               "((DESDIS.FONTE_STN LIKE '2.001%') AND (DESDIS.TIPO_MSC = 'SD'))) AND ") +
                correnteOuCapital;
        else if (ano == 2022)
            c = saude + QStringLiteral("(") +
                algum(fonte, {"_.600", "_.621", "_.622", "_.601", "_.603", "_.631", "_.632", "_.633", "_.636", "_.634",
                              "_.635", "_.500", "_.659"}) +
                QStringLiteral(" OR (") + algum(fonte, {"_.500", "_.501"}) +
                QStringLiteral(" AND (DESDIS.COMPFR_STN NOT IN ('1070','1001','1002'))) OR (") +
                algum(fonte, {"2.500", "2.501"}) + QStringLiteral(" AND (DESDIS.COMPFR_STN = '1002'))) AND ") +
                correnteOuCapital;
    }
    // The end date as a text literal: a quote inside it cannot end the literal.
    return ListagemEmpenhos::selecao() + QStringLiteral("DESPES.DATAE <= '") +
           QString(dataFim).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'") +
           QStringLiteral(" AND ") + c;
}
