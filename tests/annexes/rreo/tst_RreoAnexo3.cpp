#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/MontaAnexo3.h"
#include "annexes/rreo/RreoAnexo3.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/ReportLayout.h"
#include "platform/ReportViewer.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRreo3.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <optional>
#include <thread>

namespace {

// The request of annex 3 for the month `mes` ("01" .. "12") in the layout, on `conexao` and the previous
// exercise's `anterior` (may be null), both of which must outlive the module.
PedidoAnexo pedidoAnexo3(SqlConnection& conexao, SqlConnection* anterior, const QString& mes, const QString& layout,
                         const OpcoesAnexo& opcoes = {}, const QString& anoReferencia = {})
{
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.conexaoAnterior = anterior;
    pedido.periodo.mes = mes.toInt();
    pedido.layoutStn = layout;
    pedido.opcoes = opcoes;
    pedido.anoReferencia = anoReferencia;
    return pedido;
}

// A municipality (entity 1) with its pension fund (entity 2, type 8), budget sheets and entries.
class Exercicio
{
public:
    Exercicio(FbDatabase& db, int ano, const QString& uf = QStringLiteral("SP")) : m_db(db), m_ano(ano)
    {
        TableSeed(m_db)
            .client({{"MEXER", QString::number(ano)}, {"EST", uf}, {"EMPRESA", TableSeed::omit}})
            .entity(1, "Prefeitura", {{"TIPO", 1}})
            .entity(2, "Instituto de Previdência", {{"TIPO", 8}});
    }

    // A budget sheet; returns its number.
    int ficha(const QString& codre, double previsao = 0, const QString& extra = QStringLiteral("N"), int empresa = 1)
    {
        const int f = ++m_fichas;
        TableSeed(m_db).revenueSheet(
            f, codre, {{"EMPRESA", empresa}, {"TOTOR", QString::number(previsao, 'f', 2)}, {"EXTRA", extra}});
        return f;
    }
    void vinculo(int ficha, const QString& grupo, const QString& codigo)
    {
        exec("UPDATE RECDIS SET VINGRUPO = ?, VINCODIGO = ? WHERE FICHA = ?", {grupo, codigo, ficha});
    }
    void lanca(int ficha, int mes, double valor, const QVariant& deduz = QVariant())
    {
        TableSeed(m_db).collection(ficha, QDate(m_ano, mes, 10), QString::number(valor, 'f', 2),
                                   {{"FICHADEDUZ", deduz}});
    }
    void atualizaPrevisao(int ficha, int mes, double valor)
    {
        exec("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (?, ?, ?)",
             {ficha, QDate(m_ano, mes, 5), QString::number(valor, 'f', 2)});
    }
    void exec(const QString& sql, const QVariantList& p = {}) { executa(m_db, sql, p); }
    static void executa(FbDatabase& db, const QString& sql, const QVariantList& p = {})
    {
        TransactionGuard tr(db);
        FbStatement st(tr, sql);
        st.execute(p);
        tr.commit();
    }

private:
    FbDatabase& m_db;
    int m_ano;
    int m_fichas = 0;
};

struct Linha
{
    QVector<double> meses; // MES1 .. MES12
    double total = 0;
    double dotacao = 0;
    bool existe = false;
};

Linha linhaGravada(FbDatabase& db, int codigo, const QString& mes, const QString& ano)
{
    TransactionGuard tr(db);
    FbStatement q(tr, "SELECT * FROM ANEXO_RREO_03 WHERE CODIGO = ? AND MES = ? AND ANO = ? AND LAYOUT_STN = 'S' "
                      "AND TIPO_RELATORIO = 'RECEITA'");
    q.execute({codigo, mes, ano});
    Linha l;
    if (q.fetch()) {
        l.existe = true;
        for (int n = 1; n <= 12; ++n)
            l.meses << q.value(QStringLiteral("MES%1").arg(n)).toDouble();
        l.total = q.value("TOTAL").toDouble();
        l.dotacao = q.value("DOT_ATUAL").toDouble();
    }
    return l;
}

int contaLinhas(FbDatabase& db, const QString& where, const QVariantList& p = {})
{
    TransactionGuard tr(db);
    FbStatement q(tr, "SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE " + where);
    q.execute(p);
    q.fetch();
    return q.value(0).toInt();
}

// A value of a line the module kept in its line set (naoSalva).
double valor(RreoAnexo3& dm, int codigo, const QString& coluna)
{
    return dm.linhas().locate("CODIGO", codigo) ? dm.linhas().field(coluna).asFloat() : -1.0;
}

ContextoCatalogo contexto(int ano, const QString& layout, const QString& uf)
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    return c;
}

QVector<double> meses(std::initializer_list<double> v)
{
    return QVector<double>(v);
}

} // namespace

class TestRreoAnexo3 : public QObject
{
    Q_OBJECT

private slots:
    void dezembro();
    void marcoComBaseAnterior();
    void marcoComValoresDigitados();
    void recusas_data();
    void recusas();
    void falhaAoGravarMantemOResultadoAnterior();
    void naoSalvaNemApaga();
    void vinculosDoPiaui();
    void listaDoPiauiCriada();
    void divisor();
    void exercicioAnteriorPorReferencia();
    void todasAsConsultasPreparam();
    void demonstracao();
    void todosOsLayoutsCalculam();
    void relatorio_data();
    void relatorio();
    void linhasDoMesmoNivelNaOrdemDosCodigos();
    void coletasAgrupadasIguaisPorLinha_data();
    void coletasAgrupadasIguaisPorLinha();
    void vinculosComPorcento_data();
    void vinculosComPorcento();
    void recusaDeixaOModuloReutilizavel();
    void duasExecucoesDoMesmoPeriodo_data() { linhasDeAcesso(); }
    void duasExecucoesDoMesmoPeriodo();
    void garanteAnexo();

private:
    // The demo municipality's 2020, seeded once with its 2019 beside it (added database 0); the cases
    // of December alone leave 2019 aside.
    SharedDatabase m_demo{[](TestDatabase& base) {
        base.seedDemo(2020, {});
        base.seedDemo(base.addDatabase("BRUX2019.FDB"), 2019, {});
        return true;
    }};
};

// December: the whole window in the exercise, the deduction booked against IPTU reduces it, the
// Fundeb deductions are negated into line 28, and intra-budget, extra-budget and 999 sheets count
// nowhere.
void TestRreoAnexo3::dezembro()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    const int iptu = ex.ficha("1118.01.1.1.01.00", 5000);
    const int deducaoIptu = ex.ficha("9118.01.1.1.01.00");
    const int fpm = ex.ficha("1718.01.2.1.00.00", 12000);
    const int fundeb = ex.ficha("9517.18.01.2.00.00");
    const int intra = ex.ficha("7218.01.1.1.00.00");
    const int intra8 = ex.ficha("8118.01.1.1.00.00");
    const int extra = ex.ficha("1118.01.1.1.02.00", 0, "S");
    const int rpps = ex.ficha("9999.00.0.0.00.00");
    ex.atualizaPrevisao(iptu, 3, 500);
    ex.atualizaPrevisao(iptu, 12, 250); // dated in the reference month: counts
    for (int m = 1; m <= 12; ++m) {
        ex.lanca(iptu, m, 100 * m);
        ex.lanca(fpm, m, 1000);
        ex.lanca(fundeb, m, -200, fpm);
        ex.lanca(intra, m, 77);
        ex.lanca(intra8, m, 88);
        ex.lanca(extra, m, 55);
        ex.lanca(rpps, m, -33, iptu);
    }
    ex.lanca(deducaoIptu, 4, -40, iptu);
    // Rows typed in for the month by another module.
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES1) "
            "VALUES (30, '12', '2020', 'S', 'TRANSF', 123)");

    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "S"));
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());

    const Linha l3 = linhaGravada(base.db(), 3, "12", "2020");
    QCOMPARE(l3.meses, meses({100, 200, 300, 360, 500, 600, 700, 800, 900, 1000, 1100, 1200}));
    QCOMPARE(l3.total, 7760.0);
    QCOMPARE(l3.dotacao, 5750.0);

    const Linha l28 = linhaGravada(base.db(), 28, "12", "2020");
    QCOMPARE(l28.meses, QVector<double>(12, 200));
    QCOMPARE(l28.total, 2400.0);
    QCOMPARE(linhaGravada(base.db(), 16, "12", "2020").total, 12000.0);
    QCOMPARE(linhaGravada(base.db(), 1, "12", "2020").total, 7760.0 + 12000.0);
    QCOMPARE(linhaGravada(base.db(), 25, "12", "2020").total, 2400.0);
    QCOMPARE(linhaGravada(base.db(), 29, "12", "2020").total, 7760.0 + 12000.0 - 2400.0);
    QCOMPARE(linhaGravada(base.db(), 33, "12", "2020").total, 7760.0 + 12000.0 - 2400.0);

    const Linha cabecalho = linhaGravada(base.db(), 0, "12", "2020");
    QCOMPARE(cabecalho.meses.first(), 12020.0);
    QCOMPARE(cabecalho.meses.last(), 122020.0);

    // A second run replaces the month's rows and spares the typed ones.
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(contaLinhas(base.db(), "MES = '12' AND ANO = '2020' AND TIPO_RELATORIO = 'RECEITA'"), 34);
    QCOMPARE(contaLinhas(base.db(), "TIPO_RELATORIO = 'TRANSF' AND MES1 = 123"), 1);
}

// March with the previous exercise's database: April to December come from it.
void TestRreoAnexo3::marcoComBaseAnterior()
{
    TestDatabase base;
    FbDatabase& anterior = base.addDatabase("BRUX2019.FDB");
    Exercicio atual(base.db(), 2020);
    Exercicio ex2019(anterior, 2019);
    const int iss = atual.ficha("1118.02.3.1.00.00");
    const int iss19 = ex2019.ficha("1118.02.3.1.00.00");
    const int fundeb19 = ex2019.ficha("9517.18.01.2.00.00");
    const int fpm19 = ex2019.ficha("1718.01.2.1.00.00");
    for (int m = 1; m <= 12; ++m) {
        atual.lanca(iss, m, 10 * m);
        ex2019.lanca(iss19, m, m);
        ex2019.lanca(fundeb19, m, -m, fpm19);
    }

    // The data module's connections: the previous exercise's opens on demand.
    SqlConnection conexao(base.db());
    SqlConnection conexaoAnt;
    conexaoAnt.setLocation(base.filePath("BRUX2019.FDB"));
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(conexao, &conexaoAnt, "03", "S"));
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QVERIFY(conexaoAnt.isOpen());
    QCOMPARE(linhaGravada(base.db(), 4, "03", "2020").meses, meses({4, 5, 6, 7, 8, 9, 10, 11, 12, 10, 20, 30}));
    QCOMPARE(linhaGravada(base.db(), 4, "03", "2020").total, 132.0);
    QCOMPARE(linhaGravada(base.db(), 28, "03", "2020").meses, meses({4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}));
    const Linha cabecalho = linhaGravada(base.db(), 0, "03", "2020");
    QCOMPARE(cabecalho.meses.first(), 42019.0);
    QCOMPARE(cabecalho.meses.at(8), 122019.0);
    QCOMPARE(cabecalho.meses.last(), 32020.0);
}

// March without the previous database: the stored December row of 2019 gives April to December,
// with the sign it was stored with.
void TestRreoAnexo3::marcoComValoresDigitados()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    const int fundeb = ex.ficha("9517.18.01.2.00.00");
    const int fpm = ex.ficha("1718.01.2.1.00.00");
    ex.lanca(fundeb, 1, -50, fpm);
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES1, MES4, MES9, MES12) "
            "VALUES (28, '12', '2019', 'S', 'RECEITA', 1, 4, 9, 12)");
    // Another month's row and a typed transfer of 2019 must not be taken for December's.
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12) "
            "VALUES (28, '06', '2019', 'S', 'RECEITA', 666)");
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12) "
            "VALUES (28, '12', '2019', 'S', 'TRANSF', 777)");

    SqlConnection conexao(base.db());
    SqlConnection conexaoAnt; // the previous exercise's database does not exist
    conexaoAnt.setLocation(base.filePath("BRUX2019.FDB"));
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(conexao, &conexaoAnt, "03", "S"));
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(linhaGravada(base.db(), 28, "03", "2020").meses, meses({4, 0, 0, 0, 0, 9, 0, 0, 12, 50, 0, 0}));
    QCOMPARE(linhaGravada(base.db(), 28, "03", "2020").total, 75.0);
    QCOMPARE(linhaGravada(base.db(), 3, "03", "2020").meses, QVector<double>(12, 0));
}

void TestRreoAnexo3::recusas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QByteArray>("listaPI");
    QTest::newRow("previous year missing")
        << 2020 << "SP"
        << "S"
        << "03"
        << "A base de 2019, bem como os valores digitados não foram encontrados.\rPor favor, digite os valores do ano "
           "anterior DO ANEXO III na aba Digitação -> Digitação para Preenchimento de Dados do Exercício Anterior."
        << QByteArray();
    QTest::newRow("PI without its link list")
        << 2020 << "PI"
        << "N"
        << "12"
        << "Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do layout do Piauí no ANEXO III "
           "- RREO e ANEXO I - RGF."
        << QByteArray();
    QTest::newRow("PI without its link list nor the previous year")
        << 2020 << "PI"
        << "N"
        << "03"
        << "Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do layout do Piauí no ANEXO III "
           "- RREO e ANEXO I - RGF."
        << QByteArray();
    QTest::newRow("PI with an unreadable link list") << 2020 << "PI"
                                                     << "N"
                                                     << "12"
                                                     << "A lista de vínculos DESPSA_PESSOAL_PI.XML não pôde ser lida: "
                                                     << QByteArray("<DATAPACKET Version=\"2.0\"><ROWDATA><ROW");
    QTest::newRow("year without a catalogue")
        << 2023 << "SP"
        << "S"
        << "12"
        << "O ANEXO III - RREO não está disponível para o exercício de 2023 no layout "
           "nacional (STN)."
        << QByteArray();
    QTest::newRow("state without a variant")
        << 2020 << "MG"
        << "N"
        << "12"
        << "O ANEXO III - RREO não está disponível para o exercício de 2020 no layout "
           "do Tribunal de Contas - MG."
        << QByteArray();
    QTest::newRow("state variant without statements")
        << 2022 << "RS"
        << "N"
        << "12"
        << "O ANEXO III - RREO não está disponível para o exercício de 2022 no layout "
           "do Tribunal de Contas - RS."
        << QByteArray();
}

// A refusal is shown once, gives false and leaves the period's rows as they were.
void TestRreoAnexo3::recusas()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(QString, mes);
    QFETCH(QString, mensagem);
    QFETCH(QByteArray, listaPI);

    TestDatabase base;
    Exercicio ex(base.db(), ano, uf);
    if (!listaPI.isNull())
        ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_PI.XML', ?)", {listaPI});
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES1) "
            "VALUES (29, ?, ?, ?, 'RECEITA', 42)",
            {mes, QString::number(ano), layout});
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, mes, layout));
    QVERIFY(!dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().first().startsWith(mensagem), qPrintable(seam.messageTexts().first()));
    QCOMPARE(seam.messages().first().icon, DialogSeam::Warning);
    QCOMPARE(contaLinhas(base.db(), "MES1 = 42"), 1);
    QCOMPARE(contaLinhas(base.db(), "1 = 1"), 1);
}

// The database refuses a row while the new lines are stored: nothing of the run is kept and the
// previous result stays.
void TestRreoAnexo3::falhaAoGravarMantemOResultadoAnterior()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    ex.lanca(ex.ficha("1118.01.1.1.01.00"), 5, 300);
    RecordingDialogSeam seam;
    {
        RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "S"));
        QVERIFY(dm.executa(false, false).ok());
    }
    const int antes = contaLinhas(base.db(), "MES = '12'");
    QCOMPARE(antes, 34);
    ex.lanca(ex.ficha("1118.02.3.1.01.00"), 6, 900);
    base.db().executeImmediate("CREATE EXCEPTION E_TESTE 'linha recusada'");
    base.db().executeImmediate("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_03 BEFORE INSERT AS BEGIN "
                               "IF (NEW.CODIGO = 20) THEN EXCEPTION E_TESTE; END");

    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "S"));
    QVERIFY(!dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().first().contains("linha recusada"), qPrintable(seam.messageTexts().first()));
    QCOMPARE(contaLinhas(base.db(), "MES = '12'"), antes);
    QCOMPARE(linhaGravada(base.db(), 3, "12", "2020").total, 300.0);
    QCOMPARE(linhaGravada(base.db(), 4, "12", "2020").total, 0.0);
}

// naoSalva: the lines stay with the module and the stored ones are not touched.
void TestRreoAnexo3::naoSalvaNemApaga()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    ex.lanca(ex.ficha("1118.01.4.1.00.00"), 2, 80);
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) "
            "VALUES (5, '12', '2020', 'S', 'RECEITA')");
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "S"));
    QVERIFY(dm.executa(false, true).ok());
    QCOMPARE(contaLinhas(base.db(), "1 = 1"), 1);
    QCOMPARE(dm.linhas().recordCount(), 34);
    QCOMPARE(valor(dm, 5, "MES2"), 80.0);
}

// PI's health-programme line takes the sheets of the stored link list, a whole link code among its
// prefixes; an empty item of the list never widens it to every sheet.
void TestRreoAnexo3::vinculosDoPiaui()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020, "PI");
    const int psf = ex.ficha("1718.03.1.1.00.00");
    const int outra = ex.ficha("1718.03.1.1.01.00");
    const int inteira = ex.ficha("1718.03.1.1.02.00");
    ex.vinculo(psf, "0101", "0042");
    ex.vinculo(outra, "0202", "0001");
    ex.vinculo(inteira, "0303", "0007");
    ex.lanca(psf, 11, 500);
    ex.lanca(outra, 11, 70);
    ex.lanca(inteira, 11, 30);
    const QByteArray lista = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/><FIELD attrname=\"DESCRICAO\" "
                             "fieldtype=\"string\" WIDTH=\"80\"/><FIELD attrname=\"CONTAS\" fieldtype=\"string\" "
                             "WIDTH=\"255\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW SEQ=\"1\" "
                             "DESCRICAO=\"Receitas PSF e PACS\" CONTAS=\"0101;;03030007\"/></ROWDATA></DATAPACKET>";
    ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_PI.XML', ?)", {lista});

    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "N"));
    QVERIFY(dm.executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(valor(dm, 29, "MES11"), 530.0);
    QCOMPARE(valor(dm, 23, "MES11"), 600.0);
}

// The PI list is created once, with no prefixes: PI's line then takes nothing, and a list the user
// has filled is never replaced.
void TestRreoAnexo3::listaDoPiauiCriada()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020, "PI");
    ex.lanca(ex.ficha("1718.03.1.1.00.00"), 3, 90);
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "N"));
    dm.criaXmlPi();
    QVERIFY(dm.executa(false, true).ok());
    QCOMPARE(valor(dm, 29, "TOTAL"), 0.0);
    QCOMPARE(valor(dm, 23, "TOTAL"), 90.0);

    ex.exec("UPDATE XMLFORFILES SET ARQUIVO = 'alterado' WHERE NOMEARQUIVO = 'DESPSA_PESSOAL_PI.XML'");
    dm.criaXmlPi();
    QCOMPARE(base.scalar("SELECT ARQUIVO FROM XMLFORFILES").toByteArray(), QByteArray("alterado"));
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRreoAnexo3::divisor()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    ex.lanca(ex.ficha("1118.01.4.1.00.00"), 12, 1234567.89);
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "S", OpcoesAnexo{true, 1000, false, false}));
    QVERIFY(dm.executa(false, true).ok());
    QCOMPARE(valor(dm, 5, "MES12"), 1234.57);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RreoAnexo3(pedidoAnexo3(base.connection(), nullptr, "12", "S",
                                                                            OpcoesAnexo{true, 0, false, false})));
}

// December of the previous exercise, computed from its database and stored under its year; the
// exercise's own rows stay.
void TestRreoAnexo3::exercicioAnteriorPorReferencia()
{
    TestDatabase base;
    FbDatabase& anterior = base.addDatabase("BRUX2019.FDB");
    Exercicio atual(base.db(), 2020);
    Exercicio ex2019(anterior, 2019);
    ex2019.lanca(ex2019.ficha("1118.01.4.1.00.00"), 7, 70);
    atual.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) "
               "VALUES (5, '12', '2020', 'S', 'RECEITA')");
    RecordingDialogSeam seam;
    SqlConnection conexaoAnterior(anterior);
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), &conexaoAnterior, "12", "S", {}, "2019"));
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(linhaGravada(base.db(), 5, "12", "2019").meses.at(6), 70.0);
    QCOMPARE(linhaGravada(base.db(), 0, "12", "2019").meses.first(), 12019.0);
    QCOMPARE(contaLinhas(base.db(), "ANO = '2020'"), 1);

    // Without that database the run for its December is refused and its stored rows stay.
    FbDatabase semBase;
    SqlConnection conexaoSemBase(semBase);
    RreoAnexo3 semAnterior(pedidoAnexo3(base.connection(), &conexaoSemBase, "12", "S", {}, "2019"));
    QVERIFY(!semAnterior.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{"A base de 2019 não foi encontrada."});
    QCOMPARE(contaLinhas(base.db(), "ANO = '2019'"), 34);
}

// Every calculated line of every year, layout and state has its rule on both databases, and the rules'
// statements and the hand-written ones they are compared with prepare against the schema.
void TestRreoAnexo3::todasAsConsultasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    const QStringList layouts{"S PI", "S SP", "N SP", "N RO", "N GO", "N PI", "N RS"};
    int preparadas = 0;
    QSet<QString> vistas; // a text prepared once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString& par : layouts) {
            const QString layout = par.section(' ', 0, 0);
            for (int variante = 0; variante < 2; ++variante) {
                FiltrosAnexo3 f;
                if (variante)
                    f.contribuicoesSemPatronais = false;
                f.irrfRo = variante ? "S" : "N";
                f.pacsRo = variante ? "S" : "N";
                f.pacsReDespRo = variante ? "D" : "R";
                const QStringList vinculo = variante ? QStringList{"0101", "0202"} : QStringList{};
                f.vinculoPacsRo = f.vinculoPi = f.vinculoPiAnterior = vinculo;
                const QString uf = par.section(' ', 1, 1);
                const MontaAnexo3 catalogo(contexto(ano, layout, uf), f);
                if (!catalogo.disponivel())
                    continue;
                for (const LinhaAnexo& l : catalogo.linhas()) {
                    if (l.filtro != "SQL")
                        continue;
                    for (bool atual : {true, false}) {
                        const std::optional<regras::Regra> regra =
                            catalogo.regraDaLinha(l.codigo, atual, atual, atual ? 6 : 7);
                        QVERIFY2(regra, qPrintable(QString("%1 %2 line %3").arg(ano).arg(par).arg(l.codigo)));
                        for (int forma = 0; forma < 3; ++forma) {
                            const BoundSql c =
                                forma == 0 ? regra->consulta()
                                           : referencias::rreo3(catalogo, l.codigo, atual,
                                                                atual ? "<=" : ">=", atual ? "06" : "7", forma == 2);
                            const QString& sql = c.sql;
                            ++preparadas;
                            if (vistas.contains(sql))
                                continue;
                            vistas << sql;
                            try {
                                FbStatement st(tr, sql);
                                // A value for every mark, in the statement's every part.
                                QCOMPARE(st.paramCount(), int(c.values.size()));
                            } catch (const FbError& e) {
                                QFAIL(qPrintable(QString("%1 %2 line %3 (%4): %5\n%6")
                                                     .arg(ano)
                                                     .arg(uf)
                                                     .arg(l.codigo)
                                                     .arg(atual ? "current" : "previous")
                                                     .arg(e.text(), sql)));
                            }
                        }
                    }
                }
            }
        }
        const BoundSql rcl = MontaAnexo3(contexto(ano, "S", "")).retornaRclFiltro("06");
        FbStatement detalhe(tr, rcl.sql);
        QCOMPARE(detalhe.paramCount(), int(rcl.values.size()));
    }
    QVERIFY(preparadas > 1000);
}

// The demo municipality's December 2020: every revenue group and the deductions are filled, and the
// net current revenue is the revenue less the deductions.
void TestRreoAnexo3::demonstracao()
{
    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    RecordingDialogSeam seam;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "S"));
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    for (int codigo : {1, 2, 3, 4, 8, 9, 15, 16, 17, 25, 28, 29}) {
        const Linha l = linhaGravada(base.db(), codigo, "12", "2020");
        QVERIFY2(l.total > 0, qPrintable(QString::number(codigo)));
    }
    const double receitas = linhaGravada(base.db(), 1, "12", "2020").total;
    const double deducoes = linhaGravada(base.db(), 25, "12", "2020").total;
    QVERIFY(qAbs(linhaGravada(base.db(), 29, "12", "2020").total - (receitas - deducoes)) < 0.005);
}

// Every year, layout and state runs its statements on both exercises' demo data (June: the window
// reaches into the previous exercise) and keeps its sum lists consistent.
void TestRreoAnexo3::todosOsLayoutsCalculam()
{
    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    FbDatabase& anterior = base.added(0);
    SqlConnection conexaoAnterior(anterior);
    base.exec("UPDATE PARAMSTN SET IRRF = 'S', PACS = 'S', PACS_RE_DESP = 'D'");
    RecordingDialogSeam seam;
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const char* par : {"S ", "N SP", "N RO", "N GO", "N PI", "N RS"}) {
            const QString layout = QString(par).section(' ', 0, 0);
            const QString uf = QString(par).section(' ', 1, 1);
            const MontaAnexo3 catalogo(contexto(ano, layout, uf));
            if (!catalogo.disponivel())
                continue;
            const QString caso = QString("%1 %2 %3").arg(ano).arg(layout, uf);
            base.exec("UPDATE CADCLI SET MEXER = ?, EST = ?", {QString::number(ano), uf});
            RreoAnexo3 dm(pedidoAnexo3(base.connection(), &conexaoAnterior, "06", layout));
            if (uf == "PI")
                dm.criaXmlPi();
            QVERIFY2(dm.executa(false, true).ok(), qPrintable(caso + ": " + seam.messageTexts().join('|')));
            QCOMPARE(dm.linhas().recordCount(), catalogo.linhas().size());
            for (const SomaAnexo& soma : catalogo.somas()) {
                double esperado = 0;
                for (const QString& termo : soma.lista.split(QRegularExpression("(?<=[+-])"), Qt::SkipEmptyParts))
                    esperado += (termo.endsWith('-') ? -1 : 1) * valor(dm, termo.chopped(1).toInt(), "TOTAL");
                QVERIFY2(qAbs(valor(dm, soma.alvo, "TOTAL") - esperado) < 0.005,
                         qPrintable(caso + " line " + QString::number(soma.alvo)));
            }
        }
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRreoAnexo3::relatorio_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    QTest::newRow("national") << "S"
                              << QStringList{"PREVISÃO", "ATUALIZADA", "IPTU", "RECEITA CORRENTE LÍQUIDA (I)-(II)"}
                              << QStringList{"TOTAL (ULTIMOS 12 MESES)"};
    QTest::newRow("SP court") << "N" << QStringList{"TOTAL (ULTIMOS 12 MESES)", "Receita Tributária"}
                              << QStringList{"PREVISÃO", "IPTU"};
}

// The stored December of the demo, read back for the report: the month heads of the window, the
// period, the lines and, outside SP's court layout, the forecast column; the PDF is PDF/A.
void TestRreoAnexo3::relatorio()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);

    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    base.exec("UPDATE CADCLI SET EST = 'SP'");
    // The note of another month is not this one's.
    base.exec("DELETE FROM LC101_NOTA");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO III - RCL', "
              "'12', 'Nota de dezembro')");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO III - RCL', "
              "'11', 'Nota de novembro')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", layout, OpcoesAnexo{true, 1, true, false}));
    QVERIFY(dm.executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);
    QVERIFY(dm.passou());

    const QStringList textos = visualizador.layout.texts();
    const QString todos = textos.join('\n');
    for (const QString& t : QStringList{"JAN/2020", "JUN/2020", "DEZ/2020", "PERIODO: JAN/2020 A DEZ/2020",
                                        "EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES", "ESPECIFICAÇÃO",
                                        "RREO – ANEXO 3 (LRF, Art. 53, inciso I)", "R$ 1", "Nota de dezembro",
                                        DemoDatabase::clientName()} +
                                presentes)
        QVERIFY2(todos.contains(t), qPrintable(t));
    for (const QString& t : ausentes)
        QVERIFY2(!todos.contains(t), qPrintable(t));
    QVERIFY2(!textos.contains("MESES"), "the month-header row is not a printed line");
    QVERIFY(!todos.contains("Nota de novembro"));

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(dm.relatorio(), base.filePath("anexo3.pdf")), QString());
}

// RS's result lines share one outline position: stored in any order, they print in the order of
// their codes.
void TestRreoAnexo3::linhasDoMesmoNivelNaOrdemDosCodigos()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020, "RS");
    for (const auto& [codigo, descricao] : {std::pair{54, "VII - AJUSTADA"}, {52, "V - RCL"}, {50, "III - SUBTOTAL"}})
        ex.exec("INSERT INTO ANEXO_RREO_03 (NIVEL_1, NIVEL_2, NIVEL_3, CODIGO, DESCRICAO, FILTRO, MES, ANO, "
                "LAYOUT_STN, TIPO_RELATORIO, TIPO_IMPRESSAO) VALUES (3, 0, 0, ?, ?, 'SOMA', '12', '2020', 'N', "
                "'RECEITA', '2')",
                {codigo, QString::fromLatin1(descricao)});
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RreoAnexo3 dm(pedidoAnexo3(base.connection(), nullptr, "12", "N"));
    dm.imprimir();
    const QStringList textos = visualizador.layout.texts();
    QVERIFY(textos.contains("III - SUBTOTAL"));
    QVERIFY(textos.indexOf("III - SUBTOTAL") < textos.indexOf("V - RCL"));
    QVERIFY(textos.indexOf("V - RCL") < textos.indexOf("VII - AJUSTADA"));
}

namespace {

// Every line of a run kept in memory: code -> the fourteen value columns.
QMap<int, QVector<double>> linhasCalculadas(RreoAnexo3& dm)
{
    QMap<int, QVector<double>> linhas;
    ClientDataSet& cds = dm.linhas();
    for (cds.first(); !cds.eof(); cds.next()) {
        QVector<double> valores;
        for (const QString& c : RreoAnexo3::colunasValores())
            valores << cds.field(c).asFloat();
        linhas.insert(int(cds.field("CODIGO").asInteger()), valores);
    }
    return linhas;
}

// The month's lines computed both ways, kept in memory.
QPair<QMap<int, QVector<double>>, QMap<int, QVector<double>>> doisCaminhos(FbDatabase& db, FbDatabase* anterior,
                                                                           const QString& mes, const QString& layout,
                                                                           const QString& anoReferencia = {})
{
    QMap<int, QVector<double>> resultado[2];
    for (int agrupado = 0; agrupado < 2; ++agrupado) {
        SqlConnection conexao(db);
        std::unique_ptr<SqlConnection> conexaoAnterior =
            anterior ? std::make_unique<SqlConnection>(*anterior) : nullptr;
        RreoAnexo3 dm(pedidoAnexo3(conexao, conexaoAnterior.get(), mes, layout, {}, anoReferencia));
        dm.usaMovimentosAgrupados(agrupado);
        if (dm.executa(false, true).ok())
            resultado[agrupado] = linhasCalculadas(dm);
    }
    return {resultado[0], resultado[1]};
}

} // namespace

void TestRreoAnexo3::coletasAgrupadasIguaisPorLinha_data()
{
    QTest::addColumn<bool>("demonstracao");
    // "state layout month [year]", computed one after the other; a year is the previous exercise's
    // own window, read on its database.
    QTest::addColumn<QStringList>("casos");
    // RO's PACS/PSF: "R" from the revenue, "D" measured on expenditure, on some payroll sheets of the
    // programme's sources in both exercises.
    QTest::addColumn<QString>("pacs");
    QTest::newRow("demo") << true << QStringList{"SP S 12", "SP S 06", "SP N 06", "RO N 06",
                                                 "GO N 06", "PI N 06", "RS N 06", "SP S 12 2019"}
                          << "R";
    QTest::newRow("demo pela despesa") << true << QStringList{"RO N 06", "RO N 12"} << "D";
    QTest::newRow("fixture") << false << QStringList{"SP S 12", "SP S 03", "SP S 12 2019"} << "R";
}

// The grouped collections give every line the amounts the per-line statements give, to the cent:
// on the demo (every layout, a window across both exercises) and on a fixture with deductions of
// every kind the lines tell apart, the ISS and ITR deduction exceptions, intra-budget, extra-budget
// and 999 sheets and a collection dated outside its exercise.
void TestRreoAnexo3::coletasAgrupadasIguaisPorLinha()
{
    QFETCH(bool, demonstracao);
    QFETCH(QStringList, casos);
    QFETCH(QString, pacs);

    const auto copia = demonstracao ? m_demo.copy() : std::make_unique<TestDatabase>();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    FbDatabase& anterior = demonstracao ? base.added(0) : base.addDatabase("BRUX2019.FDB");
    if (demonstracao) {
        base.exec("UPDATE PARAMSTN SET IRRF = 'S', PACS = 'S', PACS_RE_DESP = ?", {pacs});
        if (pacs == "D")
            for (FbDatabase* db : {&base.db(), &anterior})
                Exercicio::executa(*db, "UPDATE DESDIS SET FONCODIGO = '07', FONRO = 9 WHERE FICHA IN (SELECT FIRST 3 "
                                        "FICHA FROM DESDIS WHERE COALESCE(CATEC_STN, CATEC) STARTING WITH '3.1' "
                                        "ORDER BY FICHA)");
        const QByteArray lista = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                                 "<FIELDS><FIELD attrname=\"CONTAS\" fieldtype=\"string\" WIDTH=\"255\"/></FIELDS>"
                                 "<PARAMS/></METADATA><ROWDATA><ROW CONTAS=\"01;02\"/></ROWDATA></DATAPACKET>";
        for (FbDatabase* db : {&base.db(), &anterior})
            Exercicio::executa(*db,
                               "INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES "
                               "('DESPSA_PESSOAL_PI.XML', ?)",
                               {lista});
    } else {
        for (auto [db, ano] : {std::pair<FbDatabase*, int>{&base.db(), 2020}, {&anterior, 2019}}) {
            Exercicio ex(*db, ano);
            const int iptu = ex.ficha("1118.01.1.1.01.00", 5000);
            const int iss = ex.ficha("1118.02.3.1.00.00");
            const int issRetido = ex.ficha("1118.02.4.1.00.00");
            const int itr = ex.ficha("1718.01.5.1.00.00");
            const int itrEstado = ex.ficha("1728.01.5.1.00.00");
            const int fpm = ex.ficha("1718.01.2.1.00.00");
            const int fundeb = ex.ficha("9517.18.01.2.00.00");
            const int deducao = ex.ficha("9118.01.1.1.01.00");
            const int deducaoIss = ex.ficha("9118.02.4.1.00.00");
            const int deducaoItr = ex.ficha("9718.01.5.1.00.00");
            const int intra = ex.ficha("7218.01.1.1.00.00");
            const int extra = ex.ficha("1118.01.1.1.02.00", 0, "S");
            const int rpps = ex.ficha("9999.00.0.0.00.00");
            for (int m = 1; m <= 12; ++m) {
                ex.lanca(iptu, m, 100.11 * m);
                ex.lanca(iptu, m, 0.07);
                ex.lanca(iss, m, 55.5 + m);
                ex.lanca(issRetido, m, 13);
                ex.lanca(itr, m, 7.25);
                ex.lanca(fpm, m, 1000);
                ex.lanca(fundeb, m, -200.01, fpm);
                ex.lanca(deducao, m, -4.4, iptu);
                ex.lanca(deducaoIss, m, -1, issRetido);
                ex.lanca(deducaoIss, m, -2, iss);
                ex.lanca(deducaoItr, m, -0.5, itrEstado);
                ex.lanca(deducaoItr, m, -0.25, itr);
                ex.lanca(intra, m, 77);
                ex.lanca(extra, m, 55);
                ex.lanca(rpps, m, -33, iptu);
            }
            // Dated in another year: both ways count it by its month.
            ex.exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (?, ?, 9.99)", {iss, QDate(ano - 1, 2, 3)});
        }
    }

    for (const QString& caso : casos) {
        const QStringList c = caso.split(' ');
        base.exec("UPDATE CADCLI SET EST = ?", {c.at(0)});
        const auto [porLinha, agrupadas] = doisCaminhos(base.db(), &anterior, c.at(2), c.at(1), c.value(3));
        QVERIFY2(!porLinha.isEmpty(), qPrintable(caso));
        QCOMPARE(agrupadas.keys(), porLinha.keys());
        double total = 0;
        for (auto it = porLinha.cbegin(); it != porLinha.cend(); ++it) {
            QVERIFY2(agrupadas.value(it.key()) == it.value(),
                     qPrintable(QString("%1: line %2").arg(caso).arg(it.key())));
            if (it.key() > 0)
                total += std::abs(it.value().at(12));
        }
        QVERIFY2(total > 0, qPrintable(caso));
        if (pacs == "D")
            QVERIFY2(porLinha.value(30).at(12) != 0 && porLinha.value(30).at(13) != 0, qPrintable(caso));
    }
}

void TestRreoAnexo3::vinculosComPorcento_data()
{
    QTest::addColumn<QString>("uf");
    // RO's PACS/PSF: "R" from the revenue, "D" measured on expenditure.
    QTest::addColumn<QString>("pacs");
    // The link lists: of the exercise (PI's) and of the previous exercise (RO's of 2018, PI's).
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("listaAnterior");
    // The line's months of June's window, July of the previous exercise first.
    QTest::addColumn<QVector<double>>("esperado");
    QTest::newRow("RO by revenue") << "RO"
                                   << "R"
                                   << ""
                                   << "0%1; 1_%2" << meses({103, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("RO by expenditure") << "RO"
                                       << "D"
                                       << ""
                                       << "0%1;1_%2" << meses({0, 820, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("RO, every link") << "RO"
                                    << "R"
                                    << ""
                                    << "%" << meses({123.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("PI") << "PI"
                        << "R"
                        << "0%1;1_%2"
                        << "%%" << meses({123.4, 0, 0, 0, 0, 0, 0, 0, 103, 0, 0, 0});
}

// A link list whose items hold a '%' of their own (any run of characters, as the statement's LIKE
// reads it) is read by the line's rule as by its statement: on both exercises' databases, sheets whose
// links pass ('0701' and '1302') and nearly pass ('1701' does not start with '0', '12' is too short
// for '1_%2'), and one without a link code, which no item takes.
void TestRreoAnexo3::vinculosComPorcento()
{
    QFETCH(QString, uf);
    QFETCH(QString, pacs);
    QFETCH(QString, lista);
    QFETCH(QString, listaAnterior);
    QFETCH(QVector<double>, esperado);
    TestDatabase base;
    FbDatabase& anterior = base.addDatabase("BRUX2018.FDB");
    const auto pacote = [](const QString& contas) {
        return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                          "<FIELDS><FIELD attrname=\"CONTAS\" fieldtype=\"string\" WIDTH=\"255\"/></FIELDS>"
                          "<PARAMS/></METADATA><ROWDATA><ROW CONTAS=\"") +
               contas.toLatin1() + "\"/></ROWDATA></DATAPACKET>";
    };
    const struct
    {
        const char* grupo;
        const char* codigo;
        double valor;
    } vinculos[] = {{"07", "01", 100}, {"17", "01", 20}, {"13", "02", 3}, {"1", "2", 0.4}, {"07", nullptr, 5000}};
    for (auto [db, ano] : {std::pair<FbDatabase*, int>{&base.db(), 2019}, {&anterior, 2018}}) {
        Exercicio ex(*db, ano, uf);
        ex.exec("INSERT INTO PARAMSTN (PK_PARAMSTN, IRRF, PACS, PACS_RE_DESP) VALUES (1, 'N', 'S', ?)", {pacs});
        const QString contas = db == &anterior ? listaAnterior : lista;
        for (const char* arquivo : {"DESPSA_PESSOAL_RO.XML", "DESPSA_PESSOAL_PI.XML"})
            ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)",
                    {QString::fromLatin1(arquivo), pacote(contas)});
        int n = 0;
        for (const auto& v : vinculos) {
            ++n;
            const QVariant codigo = v.codigo ? QVariant(QString::fromLatin1(v.codigo)) : TableSeed::null;
            // A revenue sheet with a collection in March of the exercise and in July of the previous
            // one, and a payroll sheet with a liquidation in August of the previous exercise.
            const int ficha = ex.ficha(QStringLiteral("1718.03.1.1.%1.00").arg(n, 2, 10, QLatin1Char('0')));
            ex.exec("UPDATE RECDIS SET VINGRUPO = ?, VINCODIGO = ? WHERE FICHA = ?",
                    {QString::fromLatin1(v.grupo), codigo, ficha});
            ex.lanca(ficha, ano == 2019 ? 3 : 7, v.valor);
            TableSeed(*db)
                .expenseSheet(
                    n, {{"CATEC", "3.1.90.11"}, {"VINGRUPO", QString::fromLatin1(v.grupo)}, {"VINCODIGO", codigo}})
                .commitment(n, n, QDate(ano, 8, 1), 8 * v.valor, {{"CATEC", "3.1.90.11"}, {"TPEM", "OR"}})
                .liquidation(n, 1, QDate(ano, 8, 20), 8 * v.valor - 2);
        }
    }
    const int codigo = uf == "RO" ? 30 : 29;
    const auto [porLinha, pelasRegras] = doisCaminhos(base.db(), &anterior, "06", "N");
    QVERIFY(porLinha.contains(codigo));
    QCOMPARE(porLinha.value(codigo).mid(0, 12), esperado);
    QCOMPARE(pelasRegras.keys(), porLinha.keys());
    // Compared as numbers: an empty deduction's forecast may be a negative zero one way.
    for (auto it = porLinha.cbegin(); it != porLinha.cend(); ++it) {
        const QVector<double> regra = pelasRegras.value(it.key());
        QVERIFY2(std::equal(regra.cbegin(), regra.cend(), it.value().cbegin(), it.value().cend()),
                 qPrintable(QString("line %1").arg(it.key())));
    }
}

// A refused run leaves nothing open: once the missing values are there, the same module runs.
void TestRreoAnexo3::recusaDeixaOModuloReutilizavel()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    ex.lanca(ex.ficha("1118.02.3.1.00.00"), 2, 40);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    SqlConnection conexaoAnt;
    conexaoAnt.setLocation(base.filePath("BRUX2019.FDB"));
    RreoAnexo3 dm(pedidoAnexo3(conexao, &conexaoAnt, "03", "S"));

    const ResultadoAnexo recusa = dm.executa(false, false);
    QCOMPARE(recusa.situacao(), ResultadoAnexo::Situacao::Recusado);
    QVERIFY(recusa.texto().startsWith("A base de 2019, bem como os valores digitados"));
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY(!conexao.inTransaction());

    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12) "
            "VALUES (4, '12', '2019', 'S', 'RECEITA', 9)");
    QCOMPARE(dm.executa(false, false).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(linhaGravada(base.db(), 4, "03", "2020").meses, meses({0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 40, 0}));
    // And again, over its own rows.
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(contaLinhas(base.db(), "MES = '03' AND ANO = '2020'"), 34);
}

// Two users compute one period that is not stored yet, on one file or through a server. Each run's insert of line 1
// waits in a slow trigger until the test opens the gate; by then the second run has started storing: it waits for the
// first's lock and then replaces its rows, so the period holds one set of lines, never two.
// The trigger waits on the gate's row, which the test holds changed until it rolls the change back: a wait on a lock,
// not a loop that keeps a processor busy.
void TestRreoAnexo3::duasExecucoesDoMesmoPeriodo()
{
    QFETCH(Acesso, acesso);
    TestDatabase base(acesso);
    Exercicio ex(base.db(), 2020);
    ex.lanca(ex.ficha("1118.01.1.1.01.00"), 5, 300);
    base.exec("CREATE TABLE PORTAO (ID INTEGER NOT NULL PRIMARY KEY)");
    base.exec("INSERT INTO PORTAO (ID) VALUES (1)");
    base.exec("CREATE TRIGGER T_DEVAGAR FOR ANEXO_RREO_03 BEFORE INSERT AS BEGIN IF (NEW.CODIGO = 1) THEN "
              "IN AUTONOMOUS TRANSACTION DO UPDATE PORTAO SET ID = ID WHERE ID = 1; END");
    std::optional<TransactionGuard> portao(std::in_place, base.db());
    FbStatement(*portao, QStringLiteral("UPDATE PORTAO SET ID = ID WHERE ID = 1")).execute();

    const auto executa = [&base](ResultadoAnexo* resultado) {
        FbDatabase db;
        db.attach(base.local(), base.parametros());
        SqlConnection conexao(db);
        RreoAnexo3 dm(pedidoAnexo3(conexao, nullptr, "12", "S"));
        *resultado = dm.executa(false, false);
    };
    ResultadoAnexo primeiro = ResultadoAnexo::falhou({});
    ResultadoAnexo segundo = ResultadoAnexo::falhou({});
    RecordingDialogSeam seam;
    std::thread a(executa, &primeiro);
    QThread::msleep(300);
    std::thread b(executa, &segundo);
    QThread::msleep(500);
    portao.reset();
    a.join();
    b.join();

    QVERIFY2(primeiro.situacao() == ResultadoAnexo::Situacao::Gravado, qPrintable(primeiro.texto()));
    QVERIFY2(segundo.situacao() == ResultadoAnexo::Situacao::Gravado, qPrintable(segundo.texto()));
    QCOMPARE(contaLinhas(base.db(), "MES = '12' AND ANO = '2020'"), 34);
    QCOMPARE(contaLinhas(base.db(), "CODIGO = 3 AND MES = '12'"), 1);
    QCOMPARE(linhaGravada(base.db(), 3, "12", "2020").total, 300.0);
}

// The service runs the module only for a period without computed rows and brings back its outcome;
// typed transfer rows are no computed rows.
void TestRreoAnexo3::garanteAnexo()
{
    TestDatabase base;
    Exercicio ex(base.db(), 2020);
    ex.lanca(ex.ficha("1118.01.1.1.01.00"), 5, 300);
    ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES1) "
            "VALUES (30, '04', '2020', 'S', 'TRANSF', 123)");
    RecordingDialogSeam seam;
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(base.db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo.mes = 12;

    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo3, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(contaLinhas(base.db(), "MES = '12'"), 34);
    base.exec("UPDATE ANEXO_RREO_03 SET TOTAL = 1 WHERE CODIGO = 3");
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo3, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(linhaGravada(base.db(), 3, "12", "2020").total, 1.0);

    // April has only a typed row: computed; the window reaches into 2019, which is missing.
    pedido.periodo.mes = 4;
    const ResultadoAnexo recusa = servico.garanteAnexo(Anexo::RreoAnexo3, pedido);
    QCOMPARE(recusa.situacao(), ResultadoAnexo::Situacao::Recusado);
    QVERIFY(recusa.texto().startsWith("A base de 2019"));
    QCOMPARE(seam.messageTexts().size(), 1);

    const ResultadoAnexo semModulo = servico.garanteAnexo(Anexo::RgfAnexo1, pedido);
    QCOMPARE(semModulo.situacao(), ResultadoAnexo::Situacao::Falhou);
    QVERIFY(!semModulo.texto().isEmpty());
}

QTEST_MAIN(TestRreoAnexo3)
#include "tst_RreoAnexo3.moc"
