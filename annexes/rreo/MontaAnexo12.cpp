#include "annexes/rreo/MontaAnexo12.h"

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
    // Line 3 (2020 family: IPTU) and line 23 (current basic care) have a statement in every variant
    // that is complete.
    return !setLinhasRelatorio(1).isEmpty() && !getFiltro(3, Receita).isEmpty() && !getFiltro(23, Despesa).isEmpty();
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
    if (tipoLinhas != 1)
        return {};
    switch (ramo()) {
    case Ramo::Nacional2020:
    case Ramo::Nacional2021:
    case Ramo::Nacional2022:
    case Ramo::Ro:
        return linhasSaude2020();
    default:
        return {};
    }
}

QVector<SomaSaude> MontaAnexo12::setSomaLinhas(int tipoRelatorio) const
{
    if (familia() != Familia::Estilo2020)
        return {};
    return somaSaude2020(tipoRelatorio);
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
        // The controls of earlier exercises are those of 2020. The revenue and expense of 2022 are
        // classified by the new codes and sources (RS's revenue apart, LAYOUT1506's variant), which are
        // not here yet: until they are, the year is not available.
        if (codigoTipoRelatorio == ControlePercentual || codigoTipoRelatorio == ControleRestos)
            return filtroControle2020(codigoLinha, Tipo(codigoTipoRelatorio));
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
    default:
        return {};
    }
}

QString MontaAnexo12::retornaSaudeFiltro(int linha, const QString& dataFim) const
{
    Q_UNUSED(linha);
    Q_UNUSED(dataFim);
    return {};
}

QString MontaAnexo12::fim() const
{
    // The program's own text of a QDate: nothing in it can break the statement.
    return QLatin1Char('\'') + m_saude.dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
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
    const bool go = contexto().layout == QLatin1String("N") && contexto().uf == QLatin1String("GO");
    // GO's statements total all records in one row: there is no record B to tie the payments to.
    const QString vinculo = go ? QString() : QStringLiteral("AND Y.FICHA = B.FICHA ");
    return QStringLiteral(",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           filtroDespesa + QStringLiteral(" ") + QStringLiteral(" AND V.DTLAN <= ") + fim() + QStringLiteral(" ") +
           vinculo + QStringLiteral(" AND D.EXTRA = 'N' ") + QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ");
}

QString MontaAnexo12::receita(const QString& r) const
{
    const QString f = fim();
    const QString d = QString::fromLatin1(kDeducao) + troca(r, "Y.", "X.");
    // Both row sets are kept whole (UNION ALL): two deductions with the same amounts each count.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           r + QStringLiteral(" AND Z.DTLAN <= ") + f + QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Y.EXTRA = 'N' ") +
           r + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN <= ") + f +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A WHERE A.EXTRA = 'N' ") + troca(r, "Y.", "A.") +
           QStringLiteral("GROUP BY A.FICHA UNION ALL ") +
           // The deductions: the deduction record A against the revenue record B.FICHA it reduces.
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z "
                          "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ "
                          "WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Z.DTLAN <= ") + f +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan <= ") + f +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
                          "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           troca(troca(d, "Y.", "A."), "X.", "C.") +
           QStringLiteral(" GROUP BY A.FICHA, B.FICHA )  SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + "
                          "ALTERACAO) as VlAtualizado, sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM "
                          "PREVISAO_RECEITA ");
}

QString MontaAnexo12::despesaPorFicha(const QString& c) const
{
    const QString f = fim();
    const QString pago = retornaFiltro(c);
    // The records' class is the federal one where they have it; the commitments' their own.
    const QString doRegistroD = troca(troca(c, "Y.CATEC_STN", "COALESCE(D.CATEC_STN, D.CATEC)"), "Y.", "D.");
    const QString doRegistroB = troca(troca(c, "Y.CATEC_STN", "COALESCE(B.CATEC_STN, B.CATEC)"), "D.", "B.");
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           doRegistroD + QStringLiteral(" AND Z.FICHA = B.FICHA  AND D.EXTRA = 'N'  AND Z.DTLAN <= ") + f +
           QStringLiteral("),0),0) AS VlAtualizado, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  "
                          "WHERE ") +
           c + QStringLiteral("  ") + m_saude.comDespesaPessoal + QStringLiteral("  AND Y.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N'  AND Y.FICHA = B.FICHA ),0) as DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           c + QStringLiteral("  AND V.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N'  AND Y.FICHA = B.FICHA ),0) AS DESPESA_LIQ_ACUMULADA  ") + pago +
           QStringLiteral(" FROM DESDIS B WHERE ") + doRegistroB +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                          "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                          "SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           m_saude.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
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
