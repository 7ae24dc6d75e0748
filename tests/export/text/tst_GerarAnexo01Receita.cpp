#include "ContextoExecucao.h"

#include "annexes/rreo/RreoAnexo1.h"
#include "export/text/GerarAnexo01Receita.h"
#include "platform/ClientDataSet.h"
#include "support/AnnexRequest.h"
#include "support/GoldenFile.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"

#include <QMap>
#include <QTest>

#include <array>
#include <cmath>

class TestGerarAnexo01Receita : public QObject
{
    Q_OBJECT

private slots:
    void arquivoCompleto_data();
    void arquivoCompleto();
    void deducaoEReceitaNegativa();
    void deducoesUmaVez_data();
    void deducoesUmaVez();
    void deducoesPorFonte_data();
    void deducoesPorFonte();
    void igualAoAnexo1_data();
    void igualAoAnexo1();
    void entidadeOuFundo_data();
    void entidadeOuFundo();
    void codigoReceita_data();
    void codigoReceita();

private:
    // The demo municipality's exercises the file is compared with annex 1 on, each seeded once.
    SharedDatabase m_demo2021{[](TestDatabase& base) {
                                  base.seedDemo(2021, {3, 0.05});
                                  return true;
                              },
                              QStringLiteral("BRUX2021.FDB")};
    SharedDatabase m_demo2022{[](TestDatabase& base) {
                                  base.seedDemo(2022, {3, 0.05});
                                  return true;
                              },
                              QStringLiteral("BRUX2022.FDB")};
};

namespace {

const QString kArquivo = QStringLiteral("A1R_202001.TXT");
const QString kLog = QStringLiteral("log_erro_A1R_202001.dat");

// A revenue record's court code: nine characters, more when the code is longer.
QByteArray codigo(const QByteArray& registro)
{
    return registro.mid(2, 9 + registro.size() - 318).trimmed();
}

QByteArray operacao(const QByteArray& registro)
{
    return registro.mid(registro.size() - 240, 2);
}

// The revenue record of a court code and operation.
QByteArray receita(const QList<QByteArray>& registros, const QByteArray& cod, const QByteArray& op)
{
    for (const QByteArray& l : doTipo(registros, "2 "))
        if (codigo(l) == cod && operacao(l) == op)
            return l;
    return {};
}

// The four amounts of a revenue record in cents: the forecasts and the revenue of the bimester and of
// the year.
std::array<qint64, 4> valores(const QByteArray& registro)
{
    const int inicio = 2 + 9 + int(registro.size()) - 318;
    std::array<qint64, 4> v{};
    for (int c = 0; c < 4; ++c)
        v[size_t(c)] = registro.mid(inicio + 14 * c, 14).toLongLong();
    return v;
}

// The revenue of operation "90" less the deductions of operation "95", column by column.
std::array<qint64, 4> receitaLiquida(const QList<QByteArray>& registros)
{
    std::array<qint64, 4> r{};
    for (const QByteArray& l : doTipo(registros, "2 ")) {
        const qint64 sinal = operacao(l) == "95" ? -1 : 1;
        const std::array<qint64, 4> v = valores(l);
        for (size_t c = 0; c < 4; ++c)
            r[c] += sinal * v[c];
    }
    return r;
}

// The operations and the court codes of the revenue records in file order: "90: ... 95: ...".
QByteArray operacoes(const QList<QByteArray>& registros)
{
    QByteArray lidas;
    QByteArray anterior;
    for (const QByteArray& r : doTipo(registros, "2 ")) {
        if (operacao(r) != anterior) {
            anterior = operacao(r);
            lidas += ' ' + anterior + ':';
        }
        lidas += ' ' + (codigo(r).isEmpty() ? QByteArray("(blank)") : codigo(r));
    }
    return lidas.trimmed();
}

// Annex 1's total revenue (TOTAL DAS RECEITAS) of the exercise's bimester in cents, of the period
// and up to it; false when the annex cannot be computed or says anything.
bool receitaDoAnexo1(FbDatabase& db, int ano, int bimestre, std::array<qint64, 2>& receita)
{
    RecordingDialogSeam seam;
    const QDate inicio(ano, 2 * bimestre - 1, 1);
    SqlConnection conexao(db);
    RreoAnexo1 anexo1(annexRequest(conexao, inicio, inicio.addMonths(2).addDays(-1), bimestre));
    if (!anexo1.executa(false, true).ok() || !seam.messageTexts().isEmpty())
        return false;
    ClientDataSet& linhas = anexo1.linhas();
    linhas.setFiltered(false);
    if (!linhas.locate(QStringLiteral("CODIGO"), 74)) // TOTAL DAS RECEITAS (V) = (III + IV)
        return false;
    const auto centavos = [&](const char* coluna) {
        return qint64(std::llround(linhas.field(coluna).asFloat() * 100));
    };
    receita = {centavos("PERIODO"), centavos("ACUMULADA")};
    return true;
}

} // namespace

// The whole file and its log with the FUNDEB deduction named by its record's code, and again with a
// deduction code no record carries: the FUNDEB record is then a (negative) revenue of operation "90",
// and the deduction reported under FPM has its forecast only.
void TestGerarAnexo01Receita::arquivoCompleto_data()
{
    QTest::addColumn<QString>("codigoDeducao");
    QTest::addColumn<QString>("pasta");
    QTest::newRow("deduction named") << QStringLiteral("9517.18.01.2.1.00") << QStringLiteral("A1R_202001");
    QTest::newRow("deduction code of no record")
        << QStringLiteral("9717.18.01.2.1.00") << QStringLiteral("A1R_202001_97");
}

void TestGerarAnexo01Receita::arquivoCompleto()
{
    QFETCH(QString, codigoDeducao);
    QFETCH(QString, pasta);

    ContextoExecucao c;
    c.base.exec("UPDATE RECORC_DEDUCOES SET CODRE_REF = ?", {codigoDeducao});
    GerarAnexo01Receita escritor;
    c.gera(escritor);

    const QList<QByteArray> registros = c.registros(kArquivo);
    for (const QByteArray& r : registros) {
        // A court code of eleven digits makes its record two characters longer.
        const int esperado = !r.startsWith("2 ") ? 419 : r.startsWith("2 11210101000") ? 320 : 318;
        QCOMPARE(r.size(), esperado);
    }
    QCOMPARE(registros.last().left(2), QByteArray("9 "));
    QCOMPARE(registros.last().right(10).toInt(), registros.size());
    const QString golden = QStringLiteral("export/text/golden/") + pasta + QLatin1Char('/');
    QVERIFY(GoldenFile::matches(c.le(kArquivo), golden + kArquivo));
    QVERIFY(GoldenFile::matches(c.le(kLog), golden + kLog));
}

// The deduction is written as magnitudes under the code it deducts, with its forecast updates and
// the entries of the bimester; a revenue below zero (a restitution) keeps its sign.
void TestGerarAnexo01Receita::deducaoEReceitaNegativa()
{
    ContextoExecucao c;
    GerarAnexo01Receita escritor;
    c.gera(escritor);
    const QList<QByteArray> registros = c.registros(kArquivo);

    const QByteArray deducao = receita(registros, "17180121", "95");
    QCOMPARE(deducao.mid(11, 56), QByteArray("00000004000000000000042000000000000060000000000000600000"));
    QCOMPARE(deducao.mid(68, 8), QByteArray("01000001"));
    const QByteArray fpm = receita(registros, "17180121", "90");
    QCOMPARE(fpm.mid(11, 56), QByteArray("00000020000000000000210000000000000300000000000003000000"));
    const QByteArray restituicao = receita(registros, "91118011", "90");
    QCOMPARE(restituicao.mid(39, 28), QByteArray("-0000000015000-0000000015000"));
    QVERIFY(receita(registros, "95178012", "90").isEmpty());
}

// Only the entity's or the fund's records; the sources follow the condition in upper case, so a
// fund typed in lower case lists its sources (its revenue, compared as typed, finds nothing); a
// fund code written to break the statements finds nothing and breaks nothing.
void TestGerarAnexo01Receita::entidadeOuFundo_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("fundo");
    QTest::addColumn<QByteArray>("fontes");
    QTest::addColumn<QByteArray>("receitas");
    QTest::newRow("consolidated") << 0 << QString() << QByteArray("0 01000001 01000002")
                                  << QByteArray("90: (blank) 11180111 11210101000 17180121 91118011 95: 17180121");
    QTest::newRow("town hall") << 1 << QString() << QByteArray("01000001 01000002")
                               << QByteArray("90: 11180111 11210101000 17180121 91118011 95: 17180121");
    QTest::newRow("chamber") << 2 << QString() << QByteArray("0") << QByteArray("90: (blank)");
    QTest::newRow("fund") << 0 << QStringLiteral("FS") << QByteArray("01000002") << QByteArray("90: 11210101000");
    QTest::newRow("fund in lower case") << 0 << QStringLiteral("fs") << QByteArray("01000002") << QByteArray();
    QTest::newRow("fund typed to break the statements")
        << 0 << QStringLiteral("1' OR '1'='1") << QByteArray() << QByteArray();
}

void TestGerarAnexo01Receita::entidadeOuFundo()
{
    QFETCH(int, empresa);
    QFETCH(QString, fundo);
    QFETCH(QByteArray, fontes);
    QFETCH(QByteArray, receitas);

    ContextoExecucao c;
    GerarAnexo01Receita escritor;
    c.gera(escritor, empresa, fundo);
    const QList<QByteArray> registros = c.registros(kArquivo);
    QList<QByteArray> codigos;
    for (const QByteArray& f : doTipo(registros, "1 "))
        codigos << f.mid(2, 8).trimmed();
    QCOMPARE(codigos.join(' '), fontes);
    QCOMPARE(operacoes(registros), receitas);
}

// Every record whose code RECORC_DEDUCOES names as a deduction leaves operation "90", whatever its
// first digits, and its collections are reported once in operation "95" under the code they deduct;
// a negative record no deduction names stays a revenue. Either way operation "90" less operation
// "95" is what the records realised: restitution 150.00 and FUNDEB 6,000.00 of IPTU 15,000.00, FPM
// 30,000.00, fees 250.50 and the chamber's 40.00.
void TestGerarAnexo01Receita::deducoesUmaVez_data()
{
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QByteArray>("receitas");
    QTest::addColumn<QByteArray>("iptu"); // IPTU's deduction: forecast, updated, bimester, year
    const QString restituicao = QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR, CODRE) VALUES "
                                               "('9111.18.01.1.1.00', %1, -500.00, '%2')");
    QTest::newRow("FUNDEB's 95 alone") << QStringList()
                                       << QByteArray("90: (blank) 11180111 11210101000 17180121 91118011 95: 17180121")
                                       << QByteArray();
    // The restitution's code comes first: it once chose "97" and left both deductions in "90" too.
    QTest::newRow("restitution's 91 and FUNDEB's 95")
        << QStringList{restituicao.arg(20).arg(QStringLiteral("1118.01.1.1.00.00"))}
        << QByteArray("90: (blank) 11180111 11210101000 17180121 95: 11180111 17180121")
        << QByteArray("00000000050000000000000500000000000001500000000000015000");
    // FPM with both deductions: its entries once, not once per deduction.
    QTest::newRow("two deductions of one record")
        << QStringList{restituicao.arg(21).arg(QStringLiteral("1718.01.2.1.00.00")),
                       QStringLiteral("UPDATE RECEIT SET FICHADEDUZ = 21 WHERE FICHA = 24")}
        << QByteArray("90: (blank) 11180111 11210101000 17180121 95: 17180121") << QByteArray();
}

void TestGerarAnexo01Receita::deducoesUmaVez()
{
    QFETCH(QStringList, comandos);
    QFETCH(QByteArray, receitas);
    QFETCH(QByteArray, iptu);

    ContextoExecucao c;
    for (const QString& comando : comandos)
        c.base.exec(comando);
    GerarAnexo01Receita escritor;
    c.gera(escritor);
    const QList<QByteArray> registros = c.registros(kArquivo);

    QCOMPARE(operacoes(registros), receitas);
    if (!iptu.isEmpty())
        QCOMPARE(receita(registros, "11180111", "95").mid(11, 56), iptu);
    const std::array<qint64, 4> liquida = receitaLiquida(registros);
    QCOMPARE(liquida[2], qint64(3914050));
    QCOMPARE(liquida[3], qint64(3914050));
}

// FPM has a second record, of another source, with a FUNDEB deduction of its own, and IPTU a
// restitution (91...) beside its FUNDEB deduction: each source's deduction row carries its forecast,
// updates and entries alone, and the file's revenue less its deductions is still annex 1's. A source
// whose link VINCODIGO does not know is a source of its own.
void TestGerarAnexo01Receita::deducoesPorFonte_data()
{
    QTest::addColumn<QString>("vincodigo"); // the link of the second FPM record and of its deduction
    QTest::addColumn<QByteArray>("fonte");  // that source as the file writes it
    QTest::newRow("second source") << QStringLiteral("002") << QByteArray("01000002");
    QTest::newRow("link VINCODIGO does not know") << QStringLiteral("009") << QByteArray("00");
}

void TestGerarAnexo01Receita::deducoesPorFonte()
{
    QFETCH(QString, vincodigo);
    QFETCH(QByteArray, fonte);

    ContextoExecucao c;
    TableSeed seed(c.base);
    for (const auto& [ficha, codre, totor] :
         {std::tuple{27, "1718.01.2.1.00.00", 100000}, std::tuple{28, "9517.18.01.2.1.00", -20000}})
        seed.revenueSheet(ficha, codre,
                          {{"TOTOR", totor}, {"FONINDUSO", "0"}, {"VINGRUPO", "100"}, {"VINCODIGO", vincodigo}});
    c.base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR, CODRE) VALUES ('9517.18.01.2.1.00', 27, "
                "-20000.00, '1718.01.2.1.00.00')");
    c.base.exec("INSERT INTO RECALP (FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (28, 27, '2020-02-12', -1000.00)");
    c.base.exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (27, '2020-01-20', 10000.00)");
    c.base.exec("INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (28, 27, '2020-01-20', -2000.00)");
    c.base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR, CODRE) VALUES ('9111.18.01.1.1.00', 20, "
                "-500.00, '1118.01.1.1.00.00')");
    seed.client({{"CLNT1", "Prefeitura Municipal Ipuã"}});
    GerarAnexo01Receita escritor;
    c.gera(escritor);
    const QList<QByteArray> registros = c.registros(kArquivo);

    // FPM by operation and source: forecast, updated forecast, bimester, year.
    QMap<QByteArray, QByteArray> fpm;
    for (const QByteArray& r : doTipo(registros, "2 "))
        if (codigo(r) == "17180121")
            fpm.insert(operacao(r) + ' ' + r.mid(68, 8).trimmed(), r.mid(11, 56));
    QCOMPARE(fpm, (QMap<QByteArray, QByteArray>{
                      {"90 01000001", "00000020000000000000210000000000000300000000000003000000"},
                      {"90 " + fonte, "00000010000000000000100000000000000100000000000001000000"},
                      {"95 01000001", "00000004000000000000042000000000000060000000000000600000"},
                      {"95 " + fonte, "00000002000000000000021000000000000020000000000000200000"}}));

    const std::array<qint64, 4> liquida = receitaLiquida(registros);
    QCOMPARE(liquida[2], qint64(4714050));
    QCOMPARE(liquida[3], qint64(4714050));
    std::array<qint64, 2> anexo1{};
    QVERIFY(receitaDoAnexo1(c.base.db(), 2020, 1, anexo1));
    QCOMPARE(liquida[2], anexo1[0]);
    QCOMPARE(liquida[3], anexo1[1]);
}

// On the demo, the consolidated file's revenue less its deductions is annex 1's total revenue, to the
// cent, in the bimester and in the year: every deduction once, whatever its prefix (the demo has
// restitutions 91... and FUNDEB 95...), and the revenue codes of 2022 as well as the earlier ones.
void TestGerarAnexo01Receita::igualAoAnexo1_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("bimestre");
    QTest::newRow("2021, sixth bimester") << 2021 << 6;
    QTest::newRow("2022, third bimester") << 2022 << 3;
}

void TestGerarAnexo01Receita::igualAoAnexo1()
{
    QFETCH(int, ano);
    QFETCH(int, bimestre);
    std::unique_ptr<TestDatabase> base = (ano == 2021 ? m_demo2021 : m_demo2022).copy();
    QVERIFY(base);

    QTemporaryDir saida;
    CourtTextFile arquivo;
    ListaArquivos lista;
    ContextoEscritor::Ligacoes ligacoes;
    ligacoes.conexao = &base->db();
    ligacoes.arquivo = &arquivo;
    ligacoes.lista = &lista;
    IdentidadeCabecalho identidade;
    identidade.tipo = QStringLiteral("O");
    identidade.codOrgao = QStringLiteral("0001");
    identidade.nomeOrgao = QStringLiteral("Prefeitura Municipal de Exemplo");
    EscolhasGeracao escolhas;
    escolhas.vLocal = saida.path();
    const QString ano4 = QString::number(ano);
    ContextoEscritor ctx(ligacoes, PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre), identidade, escolhas);
    GerarAnexo01Receita escritor;
    escritor.gera(ctx);
    QFile f(
        QDir(saida.path()).filePath(QStringLiteral("A1R_%1%2.TXT").arg(ano4).arg(bimestre, 2, 10, QLatin1Char('0'))));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<QByteArray> registros = f.readAll().split('\n');
    registros.removeLast();
    for (QByteArray& r : registros)
        r.chop(1);
    const std::array<qint64, 4> liquida = receitaLiquida(registros);

    std::array<qint64, 2> anexo1{};
    QVERIFY(receitaDoAnexo1(base->db(), ano, bimestre, anexo1));
    QVERIFY(anexo1[1] > 0);
    QCOMPARE(liquida[2], anexo1[0]);
    QCOMPARE(liquida[3], anexo1[1]);
}

void TestGerarAnexo01Receita::codigoReceita_data()
{
    QTest::addColumn<QString>("codJuv");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("digits filled") << QStringLiteral("1.1.1.8.01.1.1") << QStringLiteral("11180111 ");
    QTest::newRow("nine") << QStringLiteral("1.7.1.8.01.2.1.0") << QStringLiteral("171801210");
    QTest::newRow("longer, never cut") << QStringLiteral("1.1.2.1.01.0.1.000") << QStringLiteral("11210101000");
    QTest::newRow("none") << QString() << QStringLiteral("         ");
}

void TestGerarAnexo01Receita::codigoReceita()
{
    QFETCH(QString, codJuv);
    QFETCH(QString, codigo);
    QCOMPARE(GerarAnexo01Receita::codigoReceita(codJuv), codigo);
}

QTEST_GUILESS_MAIN(TestGerarAnexo01Receita)
#include "tst_GerarAnexo01Receita.moc"
