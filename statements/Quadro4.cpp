#include "statements/Quadro4.h"

#include "app/ImprimeRelatorio.h"
#include "platform/SqlConnection.h"
#include "statements/RelatorioDemonstrativo.h"

#include <QDate>

namespace RD = RelatorioDemonstrativo;

namespace {

QString contasExtra(const char* conta)
{
    return QStringLiteral("SELECT a.BALCO_JUV, conpla_juv.TITCO, SUM(a.SALDO_INICIAL) inicial, SUM(a.CREDIT) incricao, "
                          "SUM(a.DEBIT) baixa, SUM(a.SALDO) atual \r\n"
                          "from extra a left join conpla_juv on conpla_juv.balco=a.balco_juv where a.extra<>0\r\n"
                          "AND a.BALCO_JUV LIKE '%1' GROUP BY 1,2")
        .arg(QLatin1String(conta));
}

const QStringList kValores = {QStringLiteral("INICIAL"), QStringLiteral("INCRICAO"), QStringLiteral("BAIXA"),
                              QStringLiteral("ATUAL")};

void declaraValores(ClientDataSet& cds)
{
    for (const QString& campo : kValores)
        cds.addField(campo, FieldType::Float);
}

void declaraContas(ClientDataSet& cds, bool comConta)
{
    if (comConta)
        cds.addField(QStringLiteral("BALCO_JUV"), FieldType::String, 21);
    cds.addField(QStringLiteral("TITCO"), FieldType::String, 90);
    declaraValores(cds);
}

// Title column and the four amounts, in the page header's columns.
constexpr double kTitulo = 124;
constexpr double kValor = 40;

// The carried commitments' balance at the opening date (row source %1), per year of origin and unit.
const QString kRPagarSaldoAnterior = QStringLiteral(
    "SELECT coalesce(a.ANO_RESTO,a.ANO) ANO_RESTO, coalesce(a.CODLO_ANT,desdis.CODLO) codlo, "
    "SUM(CASE WHEN COALESCE(EXTRA.RPROC,'N')='N' THEN a.apagar ELSE 0 END) SALDOANT_NPROC, "
    "SUM(CASE WHEN COALESCE(EXTRA.RPROC,'N')='S' THEN a.apagar ELSE 0 END) SALDOANT_PROC, 0 INSCR_NPROC, 0 "
    "INSCR_PROC, 0 PAGO_NPROC, 0 PAGO_PROC, 0 ANU_NPROC, 0 ANU_PROC, 0 TRANSF \r\n"
    "FROM (SELECT a.FICHA, a.ANO_RESTO, EXTRACT(YEAR FROM a.DATAE) ANO, a.CODLO_ANT, SUM(a.APAGAR) APAGAR "
    "FROM %1 a GROUP BY 1, 2, 3, 4) a \r\n"
    "INNER JOIN desdis ON desdis.ficha=a.ficha \r\n"
    "INNER JOIN extra ON extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa \r\n"
    "WHERE EXTRA.balco LIKE '3211%' \r\n"
    "  AND COALESCE(EXTRA.RPROC,'N') IN ('N','S') \r\n"
    "GROUP BY 1, 2 \r\n");

// What the budget commitments registered at the close (row source %2), not restored ones (kind RD) nor
// those that annul a restored one.
const QString kRPagarInscritos = QStringLiteral(
    "SELECT a.ANO, coalesce(a.CODLO_ANT,desdis.CODLO) codlo,0,0,SUM(a.NPROCESSADO),SUM(a.PROCESSADO),0,0,0,0,0 \r\n"
    "FROM (SELECT a.FICHA, EXTRACT(YEAR FROM a.DATAE) ANO, a.CODLO_ANT, a.PKEMPA, SUM(a.NPROCESSADO) NPROCESSADO, "
    "SUM(a.PROCESSADO) PROCESSADO FROM %2 a WHERE NOT a.TPEM = 'RD' GROUP BY 1, 2, 3, 4) a \r\n"
    "INNER JOIN desdis ON desdis.ficha=a.ficha \r\n"
    "WHERE DESDIS.EXTRA = 'N' \r\n"
    " AND NOT EXISTS (SELECT 1 FROM DESPES M WHERE COALESCE(a.PKEMPA, 0) = M.PKEMP AND M.TPEM = 'RD') \r\n"
    "GROUP BY 1, 2 \r\n");

// The payments and the negative commitments of the carried commitments up to the close.
const QString kRPagarPagosAnulados = QStringLiteral(
    "SELECT coalesce(despes.ano_RESTO,extract(year from despes.datae)), coalesce(despes.CODLO_ANT,desdis.CODLO) "
    "codlo,0,0,0,0,SUM(CASE WHEN COALESCE(EXTRA.RPROC,'N')='N' THEN a.VAPAG ELSE 0 END),"
    "SUM(CASE WHEN COALESCE(EXTRA.RPROC,'N')='S' THEN a.VAPAG ELSE 0 END),0,0,0 \r\n"
    "FROM VIEWVAPAG a \r\n"
    "INNER JOIN despes ON despes.pkemp=a.pkemp \r\n"
    "INNER JOIN desdis ON desdis.ficha=despes.ficha \r\n"
    "INNER JOIN extra ON extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa \r\n"
    "WHERE EXTRA.balco LIKE '3211%' \r\n"
    " AND a.DTPAG + 0 <= :termino\r\n"
    " AND COALESCE(EXTRA.RPROC,'N') IN ('N','S') \r\n"
    "GROUP BY 1, 2 \r\n"
    "UNION \r\n"
    "SELECT coalesce(A.ano_RESTO,extract(year from A.datae)), coalesce(a.CODLO_ANT,desdis.CODLO) "
    "codlo,0,0,0,0,0,0,SUM(CASE WHEN COALESCE(EXTRA.RPROC,'N')='N' THEN a.VADEM ELSE 0 END),"
    "SUM(CASE WHEN COALESCE(EXTRA.RPROC,'N')='S' THEN a.VADEM ELSE 0 END),0 \r\n"
    "FROM DESPES a \r\n"
    "INNER JOIN desdis ON desdis.ficha=A.ficha \r\n"
    "INNER JOIN extra ON extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa \r\n"
    "WHERE A.VADEM < 0 \r\n"
    " AND a.DATAE + 0 <= :termino\r\n"
    "  AND EXTRA.balco LIKE '3211%' \r\n"
    "  AND COALESCE(EXTRA.RPROC,'N') IN ('N','S') \r\n"
    "GROUP BY 1, 2 \r\n");

// What was processed at the close (row source %2) of the carried commitments not processed.
const QString kRPagarTransferidos = QStringLiteral(
    "SELECT coalesce(a.ANO_RESTO,a.ANO), coalesce(a.CODLO_ANT,desdis.CODLO) codlo,"
    "0,0,0,0,0,0,0,0,sum(a.PROCESSADO) \r\n"
    "FROM (SELECT a.FICHA, a.ANO_RESTO, EXTRACT(YEAR FROM a.DATAE) ANO, a.CODLO_ANT, SUM(a.PROCESSADO) PROCESSADO "
    "FROM %2 a GROUP BY 1, 2, 3, 4) a \r\n"
    "INNER JOIN desdis ON desdis.ficha=a.ficha \r\n"
    "INNER JOIN extra ON extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa \r\n"
    "WHERE EXTRA.balco LIKE '3211%'\r\n"
    " AND COALESCE(EXTRA.RPROC,'N') = 'N' \r\n"
    "GROUP BY 1, 2 ) \r\n");

// The rows of TABELA summed per year and unit, with the unit's name.
const QString kRPagarPorUnidade = QStringLiteral(
    "SELECT CAST(ANO_RESTO AS INTEGER) ANO, tabela.codlo, tabunidade.nome, \r\n"
    "       CAST(SUM(SALDOANT_NPROC+SALDOANT_PROC) AS DOUBLE PRECISION) INICIAL, \r\n"
    "       CAST(SUM(INSCR_NPROC+INSCR_PROC) AS DOUBLE PRECISION) INCRICAO, \r\n"
    "       CAST(SUM(PAGO_NPROC+PAGO_PROC+(ANU_NPROC * -1)+(ANU_PROC * -1)) AS DOUBLE PRECISION) BAIXA, \r\n"
    "       CAST(SUM(SALDOANT_NPROC+SALDOANT_PROC) + SUM(INSCR_NPROC+INSCR_PROC) - SUM(PAGO_NPROC+PAGO_PROC+(ANU_NPROC "
    "* -1)+(ANU_PROC * -1)) AS DOUBLE PRECISION) ATUAL \r\n"
    "FROM TABELA \r\n"
    "join tabunidade on tabunidade.codlo = tabela.codlo\r\n"
    "GROUP BY 1, 2, 3 order by 1, 2");

const QString kUniao = QStringLiteral("UNION \r\n");

// The unpaid commitments at both dates are summed per expense record, year and carried unit (and
// annulled commitment, for the test on restored ones) before the records are looked up: a few thousand
// groups instead of a lookup of the record and its extra-budget record per commitment. The payments and
// the negative commitments of the carried commitments are reached from their few extra-budget records,
// the date tested on the rows found (`+ 0`): by the date's index Firebird walked every payment of the
// year, or every commitment up to the date once per record. Each kind of movement is read once, its
// processed and not processed amounts summed side by side.
const QString kSqlRPagarFontes = QStringLiteral("WITH RECURSIVE TABELA AS (\r\n") + kRPagarSaldoAnterior + kUniao +
                                 kRPagarInscritos + kUniao + kRPagarPagosAnulados + kUniao + kRPagarTransferidos +
                                 kRPagarPorUnidade;

// The three parts of kSqlRPagarFontes that read the unpaid commitments (the balance at the opening
// date, what the budget registered and what was processed at the close) from one reading of both
// dates: the rows are summed once per date, record, year, unit, annulled commitment and kind, each
// group is taken once for each part its date feeds (PARTE 1, 2 and 3 for the three), and each part
// keeps its own conditions and its own sums. Its rows are those the three parts give, so the union
// with the other parts removes the same repeated rows. The left joins keep the grouped reading as
// the outer stream, read once, and keep a part that needs no extra-budget record from being
// multiplied by one; `K.PARTE <> 2` asks for the extra-budget record only where it is needed.
const QString kRPagarDaSituacao = QStringLiteral(
    "WITH RECURSIVE SITUACAO AS (\r\n"
    "SELECT a.DATA, a.FICHA, a.ANO_RESTO, EXTRACT(YEAR FROM a.DATAE) ANO, a.CODLO_ANT, a.PKEMPA, "
    "CASE WHEN NOT a.TPEM = 'RD' THEN 1 ELSE 0 END NAO_RD, SUM(a.APAGAR) APAGAR, "
    "SUM(a.NPROCESSADO) NPROCESSADO, SUM(a.PROCESSADO) PROCESSADO \r\n"
    "FROM %1 a GROUP BY 1, 2, 3, 4, 5, 6, 7), \r\n"
    "PARTES AS (SELECT 1 PARTE FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE "
    "UNION ALL SELECT 3 FROM RDB$DATABASE), \r\n"
    "DA_SITUACAO AS (\r\n"
    "SELECT K.PARTE, CASE WHEN K.PARTE = 2 THEN a.ANO ELSE coalesce(a.ANO_RESTO,a.ANO) END ANO_RESTO, "
    "coalesce(a.CODLO_ANT,desdis.CODLO) codlo, "
    "SUM(CASE WHEN K.PARTE = 1 AND COALESCE(EXTRA.RPROC,'N')='N' THEN a.APAGAR ELSE 0 END) SALDOANT_NPROC, "
    "SUM(CASE WHEN K.PARTE = 1 AND COALESCE(EXTRA.RPROC,'N')='S' THEN a.APAGAR ELSE 0 END) SALDOANT_PROC, "
    "SUM(CASE WHEN K.PARTE = 2 THEN a.NPROCESSADO ELSE 0 END) INSCR_NPROC, "
    "SUM(CASE WHEN K.PARTE = 2 THEN a.PROCESSADO ELSE 0 END) INSCR_PROC, 0 PAGO_NPROC, 0 PAGO_PROC, "
    "0 ANU_NPROC, 0 ANU_PROC, SUM(CASE WHEN K.PARTE = 3 THEN a.PROCESSADO ELSE 0 END) TRANSF \r\n"
    "FROM SITUACAO a \r\n"
    "LEFT JOIN PARTES K ON (K.PARTE = 1 AND a.DATA = :inicio) OR (K.PARTE > 1 AND a.DATA = :termino) \r\n"
    "LEFT JOIN desdis ON desdis.ficha=a.ficha \r\n"
    "LEFT JOIN extra ON K.PARTE <> 2 AND extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa \r\n"
    "WHERE desdis.ficha IS NOT NULL AND ("
    "(K.PARTE = 1 AND EXTRA.balco LIKE '3211%' AND COALESCE(EXTRA.RPROC,'N') IN ('N','S')) \r\n"
    " OR (K.PARTE = 2 AND a.NAO_RD = 1 AND DESDIS.EXTRA = 'N' \r\n"
    "  AND NOT EXISTS (SELECT 1 FROM DESPES M WHERE COALESCE(a.PKEMPA, 0) = M.PKEMP AND M.TPEM = 'RD')) \r\n"
    " OR (K.PARTE = 3 AND EXTRA.balco LIKE '3211%' AND COALESCE(EXTRA.RPROC,'N') = 'N')) \r\n"
    "GROUP BY 1, 2, 3), \r\n"
    "TABELA AS (\r\n"
    "SELECT ANO_RESTO, codlo, SALDOANT_NPROC, SALDOANT_PROC, INSCR_NPROC, INSCR_PROC, PAGO_NPROC, PAGO_PROC, "
    "ANU_NPROC, ANU_PROC, TRANSF FROM DA_SITUACAO \r\n");

// CALCULA_APAGAR's rows at the date parameter `data` with the commitment's columns the statement
// groups them by, as SituacaoEmpenhos::aPagar gives them.
QString apagarComEmpenho(const char* data)
{
    return QStringLiteral("(SELECT D.FICHA, P.PKEMP, P.APAGAR, P.PROCESSADO, P.NPROCESSADO, D.DATAE, D.CODLO_ANT, "
                          "D.ANO_RESTO, D.TPEM, D.PKEMPA FROM calcula_apagar(%1) P INNER JOIN DESPES D ON D.PKEMP = "
                          "P.PKEMP)")
        .arg(QLatin1String(data));
}

} // namespace

const QString Quadro4::kSqlAdiantamento = contasExtra("1131%");
const QString Quadro4::kSqlOValores = contasExtra("1138%");
const QString Quadro4::kSqlRPagar = Quadro4::sqlRPagar(apagarComEmpenho(":inicio"), apagarComEmpenho(":termino"));
const QString Quadro4::kSqlDepositos = contasExtra("2188%");
const QString Quadro4::kSqlOObrigacoes = contasExtra("2189%");
const QString Quadro4::kSqlDTesouraria = QStringLiteral(
    "WITH RECURSIVE TEMP AS\r\n"
    "(\r\n"
    "\tSELECT BALCO, 0 AS INICIAL, 0 AS INSCRICAO, 0 AS BAIXA, 0 AS ATUAL FROM CONPLA_JUV WHERE (LEFT(BALCO,3) = '113' "
    "AND LEFT(BALCO,5) <> '11311') AND TIPO = 'A'\r\n"
    ")\r\n"
    "SELECT P.TITCO, cast(SUM(INICIAL) AS DOUBLE PRECISION) INICIAL, cast(SUM(INSCRICAO) AS DOUBLE PRECISION) "
    "INCRICAO, cast(SUM(BAIXA) AS DOUBLE PRECISION) BAIXA, cast(SUM(ATUAL) AS DOUBLE PRECISION) ATUAL \r\n"
    "FROM TEMP \r\n"
    "JOIN CONPLA_JUV P ON P.BALCO = TEMP.BALCO\r\n"
    "GROUP BY 1\r\n"
    "HAVING SUM(INICIAL) + SUM(INSCRICAO) + SUM(BAIXA) + SUM(ATUAL) <> 0");

QString Quadro4::sqlRPagar(const QString& inicio, const QString& termino)
{
    return kSqlRPagarFontes.arg(inicio, termino);
}

QString Quadro4::sqlRPagarNasDatas(const QString& nasDuasDatas)
{
    return kRPagarDaSituacao.arg(nasDuasDatas) + kUniao + kRPagarPagosAnulados + QStringLiteral(") \r\n") +
           kRPagarPorUnidade;
}

Quadro4::Quadro4(SqlConnection& conexao) : m_conexao(conexao)
{
    const std::pair<ClientDataSet*, const QString*> cadeias[] = {
        {&m_cdsAdiantamento, &kSqlAdiantamento},
        {&m_cdsOValores, &kSqlOValores},
        {&m_cdsRPagar, &kSqlRPagar},
        {&m_cdsDepositos, &kSqlDepositos},
        {&m_cdsDTesouraria, &kSqlDTesouraria},
        {&m_cdsOObrigacoes, &kSqlOObrigacoes},
    };
    for (const auto& [cds, sql] : cadeias) {
        cds->setConnection(&m_conexao);
        cds->setCommandText(*sql);
    }
    declaraContas(m_cdsAdiantamento, false);
    declaraContas(m_cdsOValores, false);
    m_cdsRPagar.addField(QStringLiteral("ANO"), FieldType::Int32);
    m_cdsRPagar.addField(QStringLiteral("CODLO"), FieldType::String, 8);
    m_cdsRPagar.addField(QStringLiteral("NOME"), FieldType::String, 60);
    declaraValores(m_cdsRPagar);
    declaraContas(m_cdsDepositos, true);
    declaraContas(m_cdsDTesouraria, false);
    declaraContas(m_cdsOObrigacoes, true);
    montaRelatorio();
}

void Quadro4::imprimir()
{
    m_cdsAdiantamento.close();
    m_cdsAdiantamento.open();
    m_cdsOValores.close();
    m_cdsOValores.open();

    m_cdsRPagar.close();
    const int ano = RD::exercicio(m_conexao).toInt();
    m_cdsRPagar.setParam(QStringLiteral("inicio"), QDate(ano, 1, 1));
    m_cdsRPagar.setParam(QStringLiteral("termino"), QDate(ano, 12, 31));
    m_cdsRPagar.open();

    for (ClientDataSet* cds : {&m_cdsDepositos, &m_cdsDTesouraria, &m_cdsOObrigacoes}) {
        cds->close();
        cds->open();
    }
    if (ReportElement* e = m_relQuadro4.element(QStringLiteral("nomeEnt")))
        e->text = RD::nomeEntidade(m_conexao);
    imprimeRelatorio(m_relQuadro4);
}

void Quadro4::montaRelatorio()
{
    Report& r = m_relQuadro4;
    r.name = QStringLiteral("relQuadro4");
    RD::cabecalhoQuadro(r, QStringLiteral("QUADRO Nº 4"),
                        QStringLiteral("DEMONSTRAÇÃO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO"));
    const double w = r.printableWidthMm();
    const ReportFont cabeca = RD::fonte(6.5, true);
    r.pageHeader.height = 30;
    r.pageHeader.addLabel(QStringLiteral("ppTitulos"), QRectF(0, 17, kTitulo, 12), QStringLiteral("Títulos"), cabeca,
                          ReportAlign::Center);
    r.pageHeader.addLabel(QStringLiteral("ppMovimento"), QRectF(kTitulo, 17, 4 * kValor, 4),
                          QStringLiteral("MOVIMENTO DO EXERCÍCIO"), cabeca, ReportAlign::Center);
    const QString cabecas[] = {QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR (a)"), QStringLiteral("INSCRIÇÃO (b)"),
                               QStringLiteral("BAIXA (c)"),
                               QStringLiteral("SALDO PARA O EXERCÍCIO SEGUINTE (a+ b - c)")};
    for (int i = 0; i < 4; ++i)
        r.pageHeader.addMemo(QStringLiteral("ppCab%1").arg(i + 1), QRectF(kTitulo + i * kValor, 21, kValor, 8),
                             cabecas[i], cabeca);
    r.pageHeader.addRule(QStringLiteral("ppLinhaCab"), QRectF(0, 29.5, w, 0));

    struct Bloco
    {
        const char* nome;
        QStringList titulos;
        ClientDataSet* dados;
    };
    const Bloco blocos[] = {
        {"subAdiantamento",
         {QStringLiteral("APLICAÇÕES (CONTAS DO ATIVO)"), QStringLiteral("ADIANTAMENTOS")},
         &m_cdsAdiantamento},
        {"subOValores", {QStringLiteral("OUTROS VALORES")}, &m_cdsOValores},
        {"subRPagar", {QStringLiteral("ORIGENS (CONTAS DO PASSIVO)"), QStringLiteral("RESTOS A PAGAR")}, &m_cdsRPagar},
        {"subDepositos", {QStringLiteral("DEPÓSITOS")}, &m_cdsDepositos},
        {"subDTesouraria", {QStringLiteral("DÉBITOS DE TESOURARIA")}, &m_cdsDTesouraria},
        {"subOObrigacoes", {QStringLiteral("OUTRAS OBRIGAÇÕES")}, &m_cdsOObrigacoes},
    };
    for (const Bloco& b : blocos) {
        ReportSection& s = r.addSection(QString::fromLatin1(b.nome));
        s.rows = RD::linhas(*b.dados);
        s.font = RD::fonte(6.5);
        s.gridLines = false;
        s.title.height = 4.5 * b.titulos.size();
        for (int i = 0; i < b.titulos.size(); ++i)
            s.title.addLabel(QStringLiteral("%1Titulo%2").arg(QString::fromLatin1(b.nome)).arg(i + 1),
                             QRectF(0, 0.5 + 4.5 * i, w, 4), b.titulos.at(i), RD::fonte(7, true));
        if (b.dados == &m_cdsRPagar) {
            s.columns.push_back(RD::texto(QStringLiteral("CODLO"), 24, false));
            s.columns.push_back(RD::texto(QStringLiteral("NOME"), kTitulo - 24));
            ReportGroup ano;
            ano.field = QStringLiteral("ANO");
            ano.headerField = QStringLiteral("ANO");
            ano.headerPrefix = QStringLiteral("EXERCÍCIO:");
            ano.sumFields = kValores;
            ano.ruleAfter = false;
            // The year's line goes with the commitments it sums.
            ano.keepTogether = true;
            s.groups.push_back(ano);
        } else {
            s.columns.push_back(RD::texto(QStringLiteral("TITCO"), kTitulo));
        }
        for (const QString& campo : kValores)
            s.columns.push_back(RD::valor(campo, kValor));
        s.summary.visible = false;
    }
}
