#include "annexes/rgf/LayoutEstadualRgf1.h"

#include "annexes/rgf/LeituraRgf1.h"
#include "annexes/rgf/Rgf1LayoutGo.h"
#include "annexes/rgf/Rgf1LayoutMaPi.h"
#include "annexes/rgf/Rgf1LayoutRo.h"
#include "annexes/rgf/Rgf1LayoutRs.h"
#include "annexes/rgf/Rgf1LayoutSp.h"
#include "platform/SqlList.h"

#include <QRegularExpression>

namespace {

const QString kMesLiquidacao = QStringLiteral("EXTRACT(MONTH FROM A.DATAE)");

// The text of a condition on the grouped liquidations: the month of the liquidation is B.MES.
QString naLiquidacaoAgrupada(QString texto)
{
    return texto.replace(kMesLiquidacao, QLatin1String("B.MES"), Qt::CaseInsensitive);
}

} // namespace

const QString LayoutEstadualRgf1::kSql = QStringLiteral("SQL");
const QString LayoutEstadualRgf1::kSoma = QStringLiteral("SOMA");
const QString LayoutEstadualRgf1::kDespesa = QStringLiteral("DESPESA");
const QString LayoutEstadualRgf1::kRcl = QStringLiteral("RCL");

void acrescentaSql(BoundSql& consulta, const BoundSql& parte,
                   std::initializer_list<std::pair<const char*, const char*>> trocas)
{
    QString texto = parte.sql;
    for (const auto& [de, para] : trocas)
        texto.replace(QLatin1String(de), QLatin1String(para));
    consulta.sql += texto;
    consulta.values += parte.values;
}

namespace {

using FabricaRgf1 = std::unique_ptr<LayoutEstadualRgf1> (*)(const ContextoRgf1&);

template <class Layout> std::unique_ptr<LayoutEstadualRgf1> criaLayoutRgf1(const ContextoRgf1& contexto)
{
    return std::make_unique<Layout>(contexto);
}

// The state courts' layouts of the annex, by state; MA and PI share one.
const Edicao<FabricaRgf1> kLayoutsEstaduaisRgf1[] = {
    {2019, 2022, "SP", &criaLayoutRgf1<Rgf1LayoutSp>},   {2019, 2022, "RO", &criaLayoutRgf1<Rgf1LayoutRo>},
    {2019, 2022, "MA", &criaLayoutRgf1<Rgf1LayoutMaPi>}, {2019, 2022, "PI", &criaLayoutRgf1<Rgf1LayoutMaPi>},
    {2019, 2022, "GO", &criaLayoutRgf1<Rgf1LayoutGo>},   {2019, 2022, "RS", &criaLayoutRgf1<Rgf1LayoutRs>},
};

} // namespace

bool LayoutEstadualRgf1::existe(const ContextoRgf1& contexto)
{
    return edicaoDe(VarianteAnexo::de(contexto.catalogo), kLayoutsEstaduaisRgf1) != nullptr;
}

std::unique_ptr<LayoutEstadualRgf1> LayoutEstadualRgf1::para(const ContextoRgf1& contexto)
{
    const FabricaRgf1* fabrica = edicaoDe(VarianteAnexo::de(contexto.catalogo), kLayoutsEstaduaisRgf1);
    return fabrica ? (*fabrica)(contexto) : nullptr;
}

LinhaAnexo LayoutEstadualRgf1::linha(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro,
                                     const QString& secao, const char* impressao, bool indenta)
{
    QString texto = QString::fromUtf8(descricao);
    if (indenta && n3 != 0)
        texto.prepend(QStringLiteral("        "));
    else if (indenta && n2 != 0)
        texto.prepend(QStringLiteral("    "));
    return {{n1, n2, n3}, codigo, texto, filtro, secao, QString::fromLatin1(impressao), {}};
}

QVector<SomaAnexo> LayoutEstadualRgf1::somasDe(const char* listas)
{
    QVector<SomaAnexo> somas;
    const QStringList colunas = MontaAnexoRgf1::colunasSoma();
    for (const QString& item : QString::fromLatin1(listas).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        somas.append({item.section(QLatin1Char('='), 0, 0).toInt(), item.section(QLatin1Char('='), 1), {}, colunas});
    return somas;
}

BoundSql LayoutEstadualRgf1::filtroVinculos(const QString& campo, const QString& lista)
{
    const BoundSql c = SqlList::anyPrefix(campo, lista);
    if (c.isEmpty())
        return {QStringLiteral(" (") + campo + QStringLiteral(" like '-1%')"), {}};
    return BoundSql{QStringLiteral(" "), {}} + c;
}

MontaAnexoRgf1 LayoutEstadualRgf1::nacional() const
{
    ContextoRgf1 c = m_rgf;
    c.catalogo.layout = QStringLiteral("S");
    return MontaAnexoRgf1(c);
}

QString LayoutEstadualRgf1::juntaUnidade(bool unidade, const char* despes, const char* desdis)
{
    return unidade ? QStringLiteral("LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(%1.CODLO_ANT, %2.CODLO) ")
                         .arg(QLatin1String(despes), QLatin1String(desdis))
                   : QString();
}

bool LayoutEstadualRgf1::leAgrupados(bool unidade, std::initializer_list<const QString*> textos) const
{
    if (!m_agrupados || unidade)
        return false;
    static const QRegularExpression coluna(QStringLiteral("(?<![A-Z0-9_.])([AB])\\.([A-Z0-9_]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QStringList agrupadas{QStringLiteral("CATEC"),       QStringLiteral("CATEC_STN"),
                                       QStringLiteral("FONTE_STN"),   QStringLiteral("COMPFR_STN"),
                                       QStringLiteral("DT_APURACAO"), QStringLiteral("MES")};
    for (const QString* texto : textos) {
        QRegularExpressionMatchIterator it = coluna.globalMatch(naLiquidacaoAgrupada(*texto));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1).toUpper() == QLatin1String("A") || !agrupadas.contains(m.captured(2).toUpper()))
                return false;
        }
    }
    return true;
}

BoundSql LayoutEstadualRgf1::condicaoLinha(const BoundSql& filtro, bool unidade)
{
    if (unidade && filtro.sql.trimmed().isEmpty())
        return {};
    return texto(QStringLiteral(" AND (")) + filtro + QStringLiteral(") ");
}

BoundSql LayoutEstadualRgf1::mensal(const BoundSql& lc, const QDate& apuradoAntes, const QString& filtroAno,
                                    const QString& mesReferencia, bool unidade, const BoundSql& deducao) const
{
    const BoundSql periodo = MontaAnexoRgf1::apuradoAntes(apuradoAntes);
    if (leAgrupados(unidade, {&lc.sql, &deducao.sql})) {
        // The grouped liquidations (B) stand for the liquidations and their commitments.
        BoundSql c = texto(QStringLiteral("SELECT right('00'||B.MES,2) MES, (CAST(SUM(B.VALOR) AS NUMERIC(14,2))"));
        c.sql += naLiquidacaoAgrupada(deducao.sql);
        c.values += deducao.values;
        c.sql += QStringLiteral(") AS VALORMES FROM ANEXO_DESPESA_MES B INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE B.TIPO = 'L' AND C.EXTRA = "
                                "'N' ") +
                 naLiquidacaoAgrupada(lc.sql);
        c.values += lc.values;
        c.sql += QStringLiteral("AND B.MES ") + filtroAno + QStringLiteral(" ? ");
        c.values << mesReferencia.toInt();
        acrescentaSql(c, m_rgf.filtroEmpresa);
        acrescentaSql(c, periodo);
        c.sql += QStringLiteral("GROUP BY 1 ");
        return c;
    }
    BoundSql c = texto(QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, (CAST(SUM(A.VADEM) "
                                      "AS NUMERIC(14,2))"));
    acrescentaSql(c, deducao);
    c.sql += QStringLiteral(") AS VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS "
                            "C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ") +
             juntaUnidade(unidade, "B", "C") + QStringLiteral("WHERE C.EXTRA = 'N' ");
    acrescentaSql(c, lc);
    c.sql += QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + filtroAno + QStringLiteral(" ? ");
    c.values << mesReferencia.toInt();
    acrescentaSql(c, m_rgf.filtroEmpresa);
    acrescentaSql(c, periodo);
    c.sql += QStringLiteral("GROUP BY 1 ");
    return c;
}

BoundSql LayoutEstadualRgf1::restos(Forma forma, const BoundSql& lc, bool unidade) const
{
    // The subquery names its own records' entity and source (Y, Z), never the outer statement's,
    // which the database would refuse beside the outer sum.
    const BoundSql& fe = m_rgf.filtroEmpresa;
    const QString extra = extraDosRestos(forma);
    const int ano = m_rgf.anoRestos;
    const bool agrupados = leAgrupados(unidade, {&lc.sql});
    const LeituraRgf1& r = agrupados ? kLeituraAgrupada : kLeituraMovimentos;
    const QLatin1String l(r.liquidacoesZ), e(r.empenhos);
    BoundSql c{QStringLiteral("SELECT 'RE' MES, CAST(SUM(%1) AS NUMERIC(14,2)) - "
                              "    (SELECT CAST(COALESCE(SUM(%2),0) AS NUMERIC(14,2)) FROM %3 "
                              "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                              "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ")
                       .arg(QLatin1String(r.valorEmpenhos), QLatin1String(r.valorLiquidacoesZ), l) +
                   juntaUnidade(unidade, "Z", "Y") + QStringLiteral("     WHERE ") + QLatin1String(r.tipoLiquidacoesZ) +
                   QStringLiteral("Y.EXTRA = ? "),
               {extra}};
    acrescentaSql(c, lc, {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}, {"C.", "Y."}});
    c.sql += QStringLiteral("     AND %1 = ? ").arg(QLatin1String(r.anoZ));
    c.values << ano;
    if (forma == Forma::Ro2021) {
        c.sql += QStringLiteral("     AND NOT %1 = ? ").arg(QLatin1String(r.anoEmpenhoZ));
        c.values << ano - 1;
    }
    acrescentaSql(c, fe, {{"C.", "Y."}});
    c.sql += QStringLiteral(")      AS VALORMES FROM %1 INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ")
                 .arg(e) +
             juntaUnidade(unidade, "A", "C") + QStringLiteral("WHERE ") + QLatin1String(r.tipoEmpenhos) +
             QStringLiteral("C.EXTRA = ? ");
    c.values << extra;
    acrescentaSql(c, lc, {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}});
    c.sql += QStringLiteral("AND %1 = ? ").arg(QLatin1String(r.anoEmpenhos));
    c.values << ano;
    acrescentaSql(c, fe);
    return c;
}

QString LayoutEstadualRgf1::extraDosRestos(Forma forma) const
{
    return forma == Forma::F2019 || m_rgf.restosExtraorcamentarios ? QStringLiteral("S") : QStringLiteral("N");
}

BoundSql LayoutEstadualRgf1::despesa(Forma forma, const BoundSql& filtro, const QDate& apuradoAntes,
                                     const QString& filtroAno, const QString& mesReferencia, bool unidade) const
{
    return despesaDaCondicao(forma, condicaoLinha(filtro, unidade), apuradoAntes, filtroAno, mesReferencia, unidade);
}

BoundSql LayoutEstadualRgf1::despesaDaCondicao(Forma forma, const BoundSql& lc, const QDate& apuradoAntes,
                                               const QString& filtroAno, const QString& mesReferencia,
                                               bool unidade) const
{
    const BoundSql c = mensal(lc, apuradoAntes, filtroAno, mesReferencia, unidade) + QStringLiteral(" UNION ALL ") +
                       restos(forma, lc, unidade) + QStringLiteral("ORDER BY 1");
    m_ultimaAgrupada.reset();
    if (leAgrupados(unidade, {&lc.sql})) {
        // The parts as mensal and restos write them over the grouped movements.
        const BoundSql& fe = m_rgf.filtroEmpresa;
        const QString extra = extraDosRestos(forma);
        DespesaAgrupadaRgf1 d;
        d.mensal = texto(QStringLiteral("C.EXTRA = 'N' ") + naLiquidacaoAgrupada(lc.sql));
        d.mensal.values = lc.values;
        acrescentaSql(d.mensal, fe);
        d.operadorMes = filtroAno;
        d.mes = mesReferencia.toInt();
        d.apuradoAntes = apuradoAntes;
        d.liquidadas = {QStringLiteral("Y.EXTRA = ? "), {extra}};
        acrescentaSql(d.liquidadas, lc, {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}, {"C.", "Y."}});
        acrescentaSql(d.liquidadas, fe, {{"C.", "Y."}});
        d.empenhos = {QStringLiteral("C.EXTRA = ? "), {extra}};
        acrescentaSql(d.empenhos, lc, {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}});
        acrescentaSql(d.empenhos, fe);
        d.anoRestos = m_rgf.anoRestos;
        d.semAnoAnterior = forma == Forma::Ro2021;
        m_ultimaAgrupada.emplace(c, d);
    }
    return c;
}

std::optional<DespesaAgrupadaRgf1> LayoutEstadualRgf1::despesaAgrupada(int codigoLinha, bool filtroAnoAtual,
                                                                       const QString& filtroAno,
                                                                       const QString& mesReferencia) const
{
    m_ultimaAgrupada.reset();
    const BoundSql c = consultaDaLinha(codigoLinha, filtroAnoAtual, filtroAno, mesReferencia);
    // Only a line whose whole statement is the last expense statement built: any other text around it
    // (a second monthly part, a deduction, a revenue part) is the statement's own to run.
    if (!m_ultimaAgrupada || m_ultimaAgrupada->first.sql != c.sql || m_ultimaAgrupada->first.values != c.values)
        return std::nullopt;
    return m_ultimaAgrupada->second;
}

BoundSql LayoutEstadualRgf1::receita(const BoundSql& rf, const BoundSql& df, const QString& filtroAno,
                                     const QString& mesReferencia) const
{
    const BoundSql& fe = m_rgf.filtroEmpresa;
    // The grouped collections (Z) hold the month of their date; the outer join walks the sheets first
    // and reaches their few rows through the grouped table's index.
    const QString mesColeta = m_agrupados ? QStringLiteral("Z.MES") : QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN)");
    const QString coletas = m_agrupados
                                ? QStringLiteral("FROM RECDIS Y LEFT JOIN ANEXO_RECEITA_MES Z ON Z.FICHA = Y.FICHA ")
                                : QStringLiteral("FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ");
    const BoundSql mes{QStringLiteral("AND ") + mesColeta + QLatin1Char(' ') + filtroAno + QStringLiteral(" ? "),
                       {mesReferencia.toInt()}};
    BoundSql c;
    c.sql = QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||") + mesColeta +
            QStringLiteral(",2) AS MES, SUM(Z.VAREC) AS VALOR ") + coletas;
    acrescentaSql(c, fe, {{"C.", "Y."}});
    c.sql += QStringLiteral("WHERE Y.EXTRA = 'N' ");
    acrescentaSql(c, rf);
    c.sql += QStringLiteral(" ");
    acrescentaSql(c, mes);
    c.sql += QStringLiteral("GROUP BY 1 UNION ALL SELECT right('00'||") + mesColeta +
             QStringLiteral(",2) AS MES, SUM(Z.VAREC) as VALOR ") + coletas +
             QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ");
    acrescentaSql(c, fe, {{"C.", "Y."}});
    c.sql += QStringLiteral("WHERE Y.EXTRA = 'N' ");
    acrescentaSql(c, df);
    acrescentaSql(c, mes);
    c.sql += QStringLiteral(" GROUP BY 1  UNION ALL SELECT 'RE' AS MES, 0 as VALOR FROM CADCLI Y  )  "
                            "SELECT MES, SUM(VALOR) AS VALORMES FROM PREVISAO_RECEITA GROUP BY 1 ");
    return c;
}
