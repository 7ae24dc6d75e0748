#include "annexes/rreo/RreoAnexo7.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/rreo/LeituraAnexo7.h"
#include "platform/ClientDataSet.h"
#include "platform/DateText.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <array>

namespace {

const QString kExceto = QStringLiteral("EXCETO");

// The amounts a query row gives, by the column that stores them (in the table's order of the
// printed columns: a, b, c, d, then f, g, h, i, j).
struct Montante
{
    const char* coluna;
    const char* consulta;
};
const Montante kMontantes[] = {
    {"RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANOS_ANTERIORES"},
    {"RESTOS_PROC_ANO_ANTERIOR", "RESTOS_PROC_ANO_ANTERIOR"},
    {"RESTOS_PROC_PAGOS", "PAGO_RESTOS_PROC"},
    {"RESTOS_PROC_CANCELADOS", "CANCELADO_RESTOS_PROC"},
    {"RESTOS_NPROC_ANOS_ANTERIORES", "RESTOS_NPROC_ANOS_ANTERIORES"},
    {"RESTOS_NPROC_ANO_ANTERIOR", "RESTOS_NPROC_ANO_ANTERIOR"},
    {"RESTOS_NPROC_LIQUIDADOS", "LIQUIDADO_RESTOS_NPROC"},
    {"RESTOS_NPROC_PAGOS", "PAGO_RESTOS_NPROC"},
    {"RESTOS_NPROC_CANCELADOS", "CANCELADO_RESTOS_NPROC"},
};

QString q(const QString& texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

} // namespace

RreoAnexo7::RreoAnexo7(const PedidoAnexo& pedido)
    : AnexoBimestral(pedido, QStringLiteral("ANEXO_RREO_07"), colunasValores())
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO7"));
    usaMovimentosAgrupados(true);
    montaRelatorio();
}

RreoAnexo7::~RreoAnexo7() = default;

QStringList RreoAnexo7::colunasValores()
{
    return {QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"),
            QStringLiteral("RESTOS_PROC_PAGOS"),           QStringLiteral("RESTOS_PROC_CANCELADOS"),
            QStringLiteral("RESTOS_PROC_SALDO"),           QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES"),
            QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR"),   QStringLiteral("RESTOS_NPROC_LIQUIDADOS"),
            QStringLiteral("RESTOS_NPROC_PAGOS"),          QStringLiteral("RESTOS_NPROC_CANCELADOS"),
            QStringLiteral("RESTOS_NPROC_SALDO"),          QStringLiteral("RESTOS_SALDO_TOTAL")};
}

QString RreoAnexo7::preparar()
{
    return recusaDoPeriodo(QStringLiteral("ANEXO VII - RREO"));
}

// --- the statement --------------------------------------------------------------------------

// The powers and bodies met among the carried commitments, in three blocks: section 1 per body,
// section 1 per power and section 2 per power. The year and the date are the program's own text of
// the period's last day, a date it holds, so nothing typed reaches the statement.
QString RreoAnexo7::consultaRestos() const
{
    const QDate& fim = m_dataFim;
    const QString anoAnterior = q(QString::number(fim.year() - 1));
    const QString data = q(DateText::forStatement(fim));

    const QString poder = QStringLiteral("(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) = A.PODER)");
    const QString doOrgao = QStringLiteral("(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) = A.ORGAO) AND ") + poder;
    const QString processado = QStringLiteral("(COALESCE(Y.RPROC, 'N') = 'S')");
    const QString naoProcessado = QStringLiteral("(COALESCE(Y.RPROC, 'N') <> 'S')");
    // A commitment without a previous-year category is no intra-budget one: it counts in section 1
    // only, so that the total does not count it twice.
    const QString exceto = QStringLiteral("((SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) <> '91') OR (Z.CATEC_ANT IS NULL))");
    const QString intra = QStringLiteral("(SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) = '91')");

    const QString empenhos = QStringLiteral("DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString liquidacoes =
        QStringLiteral("VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString pagamentos = QStringLiteral(
        "RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString anosAnteriores = QStringLiteral("(EXTRACT(YEAR FROM Z.DATAE) < ") + anoAnterior + QLatin1Char(')');
    const QString anoAnteriorCond = QStringLiteral("(EXTRACT(YEAR FROM Z.DATAE) = ") + anoAnterior + QLatin1Char(')');
    const QString cancelados = QStringLiteral("(Z.DATAE <= ") + data + QStringLiteral(") AND (Z.VADEM < 0)");

    const auto soma = [](const QString& expressao, const QString& de, const QString& local, const QString& tipo,
                         const QString& modalidade, const QString& condicao, const QString& nome) {
        return QStringLiteral("COALESCE((SELECT ") + expressao + QStringLiteral(" FROM ") + de +
               QStringLiteral(" WHERE (Y.BALCO LIKE '3211%') AND ") + local + QStringLiteral(" AND ") + tipo +
               QStringLiteral(" AND ") + modalidade + QStringLiteral(" AND ") + condicao + QStringLiteral("), 0) AS ") +
               nome;
    };
    const auto montantes = [&](const QString& local, const QString& modalidade) {
        const QStringList m{
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, processado, modalidade, anosAnteriores,
                 QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES")),
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, processado, modalidade, anoAnteriorCond,
                 QStringLiteral("RESTOS_PROC_ANO_ANTERIOR")),
            soma(QStringLiteral("SUM(Z.VADEM) * -1"), empenhos, local, processado, modalidade, cancelados,
                 QStringLiteral("CANCELADO_RESTOS_PROC")),
            soma(QStringLiteral("SUM(V.VALOR)"), pagamentos, local, processado, modalidade,
                 QStringLiteral("(V.DTLAN <= ") + data + QLatin1Char(')'), QStringLiteral("PAGO_RESTOS_PROC")),
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, naoProcessado, modalidade, anosAnteriores,
                 QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES")),
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, naoProcessado, modalidade, anoAnteriorCond,
                 QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")),
            soma(QStringLiteral("SUM(Z.VADEM) * -1"), empenhos, local, naoProcessado, modalidade, cancelados,
                 QStringLiteral("CANCELADO_RESTOS_NPROC")),
            soma(QStringLiteral("SUM(V.VADEM)"), liquidacoes, local, naoProcessado, modalidade,
                 QStringLiteral("(V.DATAE <= ") + data + QLatin1Char(')'), QStringLiteral("LIQUIDADO_RESTOS_NPROC")),
            soma(QStringLiteral("SUM(V.VALOR)"), pagamentos, local, naoProcessado, modalidade,
                 QStringLiteral("(V.DTLAN <= ") + data + QLatin1Char(')'), QStringLiteral("PAGO_RESTOS_NPROC")),
        };
        return m.join(QStringLiteral(", "));
    };

    return QStringLiteral(
               "WITH RECURSIVE RESTOS_PAGAR AS ( SELECT DISTINCT SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) AS PODER, "
               "SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) AS ORGAO, TP.NOME AS NOME_PODER, T.NOME AS NOME_ORGAO, "
               "CASE WHEN ((TB.TIPO = 2) OR (TP.NOME LIKE '%LEGIS%')) THEN 'L' ELSE 'E' END AS TIPO "
               "FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN TABPODER TP ON TP.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
               "INNER JOIN TABORGAO T ON T.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
               "AND T.ORGAO = SUBSTRING(Z.CODLO_ANT FROM 3 FOR 2) "
               "INNER JOIN TABEMPRESA TB ON TB.EMPRESA = Y.EMPRESA "
               "WHERE Y.BALCO LIKE '3211%') ") +
           QStringLiteral("SELECT 'EXCETO' AS MODALIDADE, A.PODER, A.ORGAO, A.NOME_ORGAO AS NOME, A.TIPO, ") +
           montantes(doOrgao, exceto) + QStringLiteral(" FROM RESTOS_PAGAR A UNION ALL ") +
           QStringLiteral("SELECT 'EXCETO' AS MODALIDADE, A.PODER, '' AS ORGAO, A.NOME_PODER AS NOME, A.TIPO, ") +
           montantes(poder, exceto) + QStringLiteral(" FROM RESTOS_PAGAR A GROUP BY 1, 2, 3, 4, 5 UNION ALL ") +
           QStringLiteral("SELECT 'INTRA' AS MODALIDADE, A.PODER, '' AS ORGAO, A.NOME_PODER AS NOME, A.TIPO, ") +
           montantes(poder, intra) + QStringLiteral(" FROM RESTOS_PAGAR A GROUP BY 1, 2, 3, 4, 5 ") +
           // Within a power: its power rows first ('EXCETO' before 'INTRA'), then its bodies.
           QStringLiteral("ORDER BY 2, 3, 1");
}

// --- the run --------------------------------------------------------------------------------

void RreoAnexo7::linhaFixa(int nivel1, const QString& descricao, const QString& modalidade)
{
    ClientDataSet& cds = linhas();
    acrescentaLinha();
    cds.field(QStringLiteral("NIVEL_1")).setInteger(nivel1);
    cds.field(QStringLiteral("NIVEL_2")).setInteger(0);
    cds.field(QStringLiteral("NIVEL_3")).setInteger(0);
    cds.field(QStringLiteral("DESCRICAO")).setString(descricao);
    cds.field(QStringLiteral("TIPO_MODALIDADE")).setString(modalidade);
    cds.field(QStringLiteral("AJUDA")).setString(QString());
    cds.post();
}

void RreoAnexo7::calcular()
{
    linhaFixa(1, QStringLiteral("RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"), QStringLiteral("SOMA1"));
    linhaFixa(2, QStringLiteral("RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"), QStringLiteral("SOMA1"));
    linhaFixa(3, QStringLiteral("TOTAL (III) = (I + II)"), QStringLiteral("SOMA"));

    ClientDataSet& cds = linhas();
    // Per section: the number of the last power met and of the next body of that power.
    std::array<int, 2> poderes{0, 0};
    std::array<int, 2> orgaos{10, 10};
    QString ultimoTipo;
    for (const LinhaRestos& r : restos()) {
        const int s = r.modalidade == kExceto ? 0 : 1;
        acrescentaLinha();
        cds.field(QStringLiteral("NIVEL_1")).setInteger(s + 1);
        if (r.orgao.isEmpty()) {
            ++poderes[size_t(s)];
            orgaos[size_t(s)] = 10;
            cds.field(QStringLiteral("NIVEL_2")).setInteger(poderes[size_t(s)]);
            cds.field(QStringLiteral("NIVEL_3")).setInteger(0);
            cds.field(QStringLiteral("ORGAO")).setString(r.poder);
        } else {
            cds.field(QStringLiteral("NIVEL_2")).setInteger(poderes[size_t(s)]);
            cds.field(QStringLiteral("NIVEL_3")).setInteger(orgaos[size_t(s)]);
            orgaos[size_t(s)] += 10;
            cds.field(QStringLiteral("ORGAO")).setString(r.orgao);
        }
        double lidos[std::size(kMontantes)];
        for (size_t i = 0; i < std::size(kMontantes); ++i) {
            lidos[i] = paraDouble(r.valores[i]);
            cds.field(QLatin1String(kMontantes[i].coluna)).setFloat(valorLido(lidos[i]));
        }
        // The balances are taken on the amounts as read, then divided and rounded like them; the
        // total adds the two balances as stored.
        const double saldoProcessados = valorLido((lidos[0] + lidos[1]) - (lidos[3] + lidos[2]));
        const double saldoNaoProcessados = valorLido((lidos[4] + lidos[5]) - (lidos[8] + lidos[7]));
        cds.field(QStringLiteral("RESTOS_PROC_SALDO")).setFloat(saldoProcessados);
        cds.field(QStringLiteral("RESTOS_NPROC_SALDO")).setFloat(saldoNaoProcessados);
        cds.field(QStringLiteral("RESTOS_SALDO_TOTAL"))
            .setFloat(Money::round(saldoProcessados + saldoNaoProcessados, 2));
        cds.field(QStringLiteral("DESCRICAO")).setString(r.nome);
        cds.field(QStringLiteral("TIPO_MODALIDADE")).setString(r.modalidade);
        ultimoTipo = r.tipo;
        cds.field(QStringLiteral("TIPO_ENTIDADE")).setString(ultimoTipo);
        cds.post();
    }

    // The section lines add their power rows (bodies are inside them already); the total adds the
    // two section lines.
    somaSecao(1, kExceto, ultimoTipo);
    somaSecao(2, QStringLiteral("INTRA"), ultimoTipo);
    somaSecao(3, QStringLiteral("SOMA1"), ultimoTipo);
}

// The powers and bodies: from one reading of the carried commitments, or, without the option, from
// the statement (the reference the reading is compared with).
QVector<LinhaRestos> RreoAnexo7::restos()
{
    if (agrupaMovimentos())
        return LeituraAnexo7(leitura(conexao()), m_dataFim).linhas();
    QVector<LinhaRestos> lidas;
    SqlQuery q(leitura(conexao()), consultaRestos());
    while (q.next()) {
        LinhaRestos l{q.text(QStringLiteral("MODALIDADE")), q.text(QStringLiteral("PODER")),
                      q.text(QStringLiteral("ORGAO")),      q.value(QStringLiteral("NOME")).toString(),
                      q.text(QStringLiteral("TIPO")),       {}};
        for (size_t i = 0; i < std::size(kMontantes); ++i)
            l.valores[i] = q.value(QLatin1String(kMontantes[i].consulta));
        lidas << l;
    }
    return lidas;
}

void RreoAnexo7::somaSecao(int nivel1, const QString& modalidade, const QString& tipoEntidade)
{
    ClientDataSet& cds = linhas();
    const QStringList colunas = colunasValores();
    QVector<double> totais(colunas.size(), 0.0);
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.field(QStringLiteral("NIVEL_3")).asInteger() != 0 ||
            cds.field(QStringLiteral("TIPO_MODALIDADE")).asString() != modalidade)
            continue;
        for (int c = 0; c < colunas.size(); ++c)
            totais[c] += cds.field(colunas.at(c)).asFloat();
    }
    // The fixed line is the first of its section: it was appended before every other row.
    if (!cds.locate(QStringLiteral("NIVEL_1;NIVEL_3"), QVariantList{nivel1, 0}))
        return;
    cds.edit();
    for (int c = 0; c < colunas.size(); ++c)
        cds.field(colunas.at(c)).setFloat(Money::round(totais.at(c), 2));
    cds.field(QStringLiteral("TIPO_ENTIDADE")).setString(tipoEntidade);
    cds.post();
}

bool RreoAnexo7::verificaRestos()
{
    const QString sql =
        QStringLiteral("SELECT DESPES.* FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA INNER JOIN DESFOR "
                       "ON DESFOR.CODIF=DESPES.CODIF WHERE DESDIS.BALCO LIKE '3211%' AND VADEM>=0 AND "
                       "(DESPES.%1 IS NULL OR SUBSTRING(DESPES.%1 FROM 5 FOR 2) = '') ");
    return SqlQuery::exists(conexao(), sql.arg(QStringLiteral("CODLO_ANT"))) ||
           SqlQuery::exists(conexao(), sql.arg(QStringLiteral("CATEC_ANT")));
}

// --- report ---------------------------------------------------------------------------------

void RreoAnexo7::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(m_relatorio,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                    QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO"),
                                    QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                                   QStringLiteral("RREO – Anexo 7 (LRF, art. 53, inciso V)"));
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 7 - Restos a Pagar por Poder e Órgão");

    ReportSection& restos = m_relatorio.addSection(QStringLiteral("restos"));
    // A body's code and name sit 1.56 mm to the right of a power's (3.148 and 12.937 mm against
    // 1.588 and 11.377 mm); the code column is as wide as the distance between code and name.
    restos.columns.push_back({QStringLiteral("ORGAO"), 9.789, ReportAlign::Left, -1, false, true});
    restos.columns.push_back({QStringLiteral("DESCRICAO"), 58.0, ReportAlign::Left, -1, true, true});
    // The amounts print in the order of their letters, a to L.
    const QStringList valores = colunasValores();
    const double largura = (m_relatorio.printableWidthMm() - 9.789 - 58.0) / valores.size();
    for (const QString& v : valores)
        restos.columns.push_back({v, largura, ReportAlign::Right, 2});

    const auto cabeca = [&restos](const QString& nome, int linha, int coluna, int span, int linhas,
                                  const QString& texto) {
        restos.heads.push_back({nome, linha, coluna, span, linhas, texto});
    };
    cabeca(QStringLiteral("ppPoderOrgao"), 0, 0, 2, 4, QStringLiteral("PODER / ORGÃO"));
    cabeca(QStringLiteral("ppProcessados"), 0, 2, 5, 1,
           QStringLiteral("RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS LIQUIDADOS EM EXERCÍCIOS ANTERIORES"));
    cabeca(QStringLiteral("ppNaoProcessados"), 0, 7, 6, 1, QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS"));
    cabeca(QStringLiteral("ppSaldoTotal"), 0, 13, 1, 3, QStringLiteral("SALDO TOTAL"));
    cabeca(QStringLiteral("ppInscritosProc"), 1, 2, 2, 1, QStringLiteral("Inscritos"));
    cabeca(QStringLiteral("ppPagosProc"), 1, 4, 1, 2, QStringLiteral("Pagos"));
    cabeca(QStringLiteral("ppCanceladosProc"), 1, 5, 1, 2, QStringLiteral("Cancelados"));
    cabeca(QStringLiteral("ppSaldoProc"), 1, 6, 1, 2, QStringLiteral("Saldo"));
    cabeca(QStringLiteral("ppInscritosNProc"), 1, 7, 2, 1, QStringLiteral("Inscritos"));
    cabeca(QStringLiteral("ppLiquidadosNProc"), 1, 9, 1, 2, QStringLiteral("Liquidados"));
    cabeca(QStringLiteral("ppPagosNProc"), 1, 10, 1, 2, QStringLiteral("Pagos"));
    cabeca(QStringLiteral("ppCanceladosNProc"), 1, 11, 1, 2, QStringLiteral("Cancelados"));
    cabeca(QStringLiteral("ppSaldoNProc"), 1, 12, 1, 2, QStringLiteral("Saldo"));
    cabeca(QStringLiteral("ppAnterioresProc"), 2, 2, 1, 1, QStringLiteral("Em Exercícios Anteriores"));
    cabeca(QStringLiteral("ppDezembroProc"), 2, 3, 1, 1, QStringLiteral("Em 31 de Dezembro"));
    cabeca(QStringLiteral("ppAnterioresNProc"), 2, 7, 1, 1, QStringLiteral("Em Exercícios Anteriores"));
    cabeca(QStringLiteral("ppDezembroNProc"), 2, 8, 1, 1, QStringLiteral("Em 31 de Dezembro"));
    const QStringList letras{QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(c)"), QStringLiteral("(d)"),
                             // Too wide for its column: broken where the formula allows.
                             QStringLiteral("e = (a + b) -\n(c + d)"), QStringLiteral("(f)"), QStringLiteral("(g)"),
                             QStringLiteral("(h)"), QStringLiteral("(i)"), QStringLiteral("(j)"),
                             QStringLiteral("k = (f + g) - (i + j)"), QStringLiteral("L = (e + k)")};
    for (int c = 0; c < letras.size(); ++c)
        cabeca(QStringLiteral("ppLetra%1").arg(c + 1), 3, c + 2, 1, 1, letras.at(c));
    restos.headRowHeight = 4.5;
    restos.font.pointSize = 6.0;

    restos.levelFields = QStringList{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_3")};
    restos.indentPerLevel = 12.937 - 11.377;
    restos.beforeRow = [this](int linha, ReportRowStyle& estilo) { detalhe1BeforePrint(linha, estilo); };

    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RreoAnexo7::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        ReportSection& restos = *m_relatorio.section(QStringLiteral("restos"));
        const QString dezembro = QStringLiteral("Em 31 de Dezembro ") + QString::number(ano() - 1);
        restos.head(QStringLiteral("ppDezembroProc"))->text = dezembro;
        restos.head(QStringLiteral("ppDezembroNProc"))->text = dezembro;
    });
}

void RreoAnexo7::detalhe1BeforePrint(int linha, ReportRowStyle& estilo)
{
    const ReportSection& restos = *m_relatorio.section(QStringLiteral("restos"));
    // Bodies print plain; powers, section lines and the total on the shaded band.
    const bool orgao = restos.rows->value(linha, QStringLiteral("NIVEL_3")).toInt() != 0;
    estilo.background = orgao ? QColor() : QColor(0xD9, 0xD9, 0xD9);
}

void RreoAnexo7::imprimir()
{
    cabecalho(QStringLiteral("VII"));
    m_impressao->imprime({{QStringLiteral("restos"),
                           QStringLiteral("select * from ANEXO_RREO_07 where bimestre = ?"),
                           {m_bimestre},
                           {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")}}});
    definePassou(m_impressao->passou());
}
