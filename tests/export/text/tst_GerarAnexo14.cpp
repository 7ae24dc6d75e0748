#include "ContextoDeTeste.h"
#include "app/FuncoesTexto.h"
#include "export/text/GerarAnexo14.h"
#include "export/text/RegrasAnexo14.h"
#include "export/xml/ErroXml.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/FailingDevice.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <tuple>

class TestGerarAnexo14 : public QObject
{
    Q_OBJECT

private slots:
    void parDoMes();
    void mesSemMovimento();
    void entidadeOuFundo_data();
    void entidadeOuFundo();
    void regeracaoDepoisDaMarcacao();
    void falhaNaMarcacaoNaoMarcaNada();
    void falhaAoGravarMantemParAnterior_data();
    void falhaAoGravarMantemParAnterior();
    void codigoRecusado_data();
    void codigoRecusado();
    void empenhoSemNumero();
    void pagamentoPelaFichaEUnidade();
    void empenhoPelosCatalogos();
    void pessoasDosPagamentos();
    void liquidacoesComNotas();
    void liquidacoesEmOrdemDasChaves();
    void notaSemValorNemDatas();
    void anulacoesDeMuitosEmpenhos();
    void pagamentoPelaLiquidacao();
    void pagamentosEmOrdem();
};

namespace {

const QString kPrincipal = QStringLiteral("9901_032020_Anexo14.xml");
const QString kComplementar = QStringLiteral("9901_032020_Anexo14DadosComplementares.xml");
const QString kLog = QStringLiteral("log_erro_A14_202003.dat");

// March 2020 of the fixture, for the entity's court code 9901.
struct Anexo14 : ContextoDeTeste
{
    explicit Anexo14(int mes = 3)
    {
        base.loadFixture(QStringLiteral("export/text/fixtures/anexo14.sql"));
        periodo = PeriodoAnexo::doBimestre(2020, (mes + 1) / 2, mes);
        identidade.codJurisdicionada = QStringLiteral("9901");
        identidade.empresaSoftware = QStringLiteral("BRUX 8.0");
        cria();
    }

    QDomDocument documento(const QString& nome) const
    {
        QDomDocument d;
        QString erro;
        int linha = 0;
        if (!d.setContent(le(nome), &erro, &linha))
            qWarning("%s: %s (linha %d)", qPrintable(nome), qPrintable(erro), linha);
        return d;
    }

    // The names of the root's children.
    QStringList filhos(const QString& nome) const
    {
        QStringList nomes;
        const QDomDocument d = documento(nome);
        for (QDomElement e = d.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            nomes << e.tagName();
        return nomes;
    }

    // Runs each of `linhas` on the fixture, then writes the pair.
    void geraCom(std::initializer_list<const char*> linhas)
    {
        for (const char* sql : linhas)
            base.exec(QString::fromLatin1(sql));
        GerarAnexo14 g;
        g.gera(*ctx);
    }

    int contaStamps(const char* tabela)
    {
        return base
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTENVIO_JUV = CURRENT_DATE").arg(QLatin1String(tabela)))
            .toInt();
    }
};

const QStringList kCabecalho = {QStringLiteral("CodigoUnidadeJurisdicionada"), QStringLiteral("DataPeriodoInicial"),
                                QStringLiteral("DataPeriodoFinal"), QStringLiteral("SistemaGerador")};

} // namespace

// Every list of both documents from a month that has each kind of movement and each problem the
// log knows: the bytes of the pair and of its log, and what a parser reads back from them.
void TestGerarAnexo14::parDoMes()
{
    Anexo14 c;
    GerarAnexo14 g;
    g.gera(*c.ctx);

    QVERIFY(GoldenFile::matches(c.le(kPrincipal), QStringLiteral("export/text/golden/anexo14/") + kPrincipal));
    QVERIFY(GoldenFile::matches(c.le(kComplementar), QStringLiteral("export/text/golden/anexo14/") + kComplementar));
    QVERIFY(GoldenFile::matches(c.le(kLog), QStringLiteral("export/text/golden/anexo14/") + kLog));

    QCOMPARE(c.filhos(kPrincipal),
             kCabecalho + QStringList({"ListaPessoa", "ListaEmpenho", "ListaAnulacaoEmpenho", "ListaLiquidacao",
                                       "ListaAnulacaoLiquidacao", "ListaPagamento", "ListaAnulacaoPagamento",
                                       "ListaRetencaoPagamento", "ListaAnulacaoRetencaoPagamento"}));
    // Markup in names and descriptions reads back as it was written.
    const QDomDocument complementar = c.documento(kComplementar);
    QCOMPARE(complementar.elementsByTagName(QStringLiteral("DescricaoPrograma")).at(0).toElement().text().trimmed(),
             QStringLiteral("Gestão & Administração <geral> de  todos"));
    QCOMPARE(c.documento(kPrincipal).elementsByTagName(QStringLiteral("NomePessoa")).size(), 7);

    // Nothing is marked unless the user asked for it; the rows behind the elements are known.
    QCOMPARE(c.base.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ WHERE DTENVIO_JUV IS NOT NULL")).toInt(), 0);
    QCOMPARE(g.remessa().empenhos(), (QSet<qint64>{101, 102, 103, 104, 107, 105, 106}));
    QCOMPARE(g.remessa().liquidacoes().size(), 6);
    QCOMPARE(g.remessa().pagamentos(), (QSet<QPair<qint64, qint64>>{{101, 1}, {102, 1}, {90, 1}, {91, 1}}));
    QCOMPARE(g.remessa().receitas(), (QSet<qint64>{900, 901}));
    QCOMPARE(c.passos.first(), QStringLiteral("passo"));
    QCOMPARE(c.passos.at(1), QStringLiteral("total 7"));
    QCOMPARE(c.passos.size(), 1 + 1 + 5 + 1);
}

// A month without movement: the main document holds only its header, the complementary one its
// header, the programs and their instruments; an older log of the month goes away.
void TestGerarAnexo14::mesSemMovimento()
{
    Anexo14 c(4);
    QFile velho(QDir(c.saida.path()).filePath(QStringLiteral("log_erro_A14_202004.dat")));
    QVERIFY(velho.open(QIODevice::WriteOnly) && velho.write("antigo\r\n") == 8);
    velho.close();
    GerarAnexo14().gera(*c.ctx);

    QVERIFY(GoldenFile::matches(c.le(QStringLiteral("9901_042020_Anexo14.xml")),
                                QStringLiteral("export/text/golden/anexo14/9901_042020_Anexo14.xml")));
    QCOMPARE(c.filhos(QStringLiteral("9901_042020_Anexo14DadosComplementares.xml")),
             (QStringList{"CodigoUnidadeJurisdicionada", "AnoReferencia", "SistemaGerador", "ListaPrograma",
                          "ListaInstrumentoPrograma"}));
    QVERIFY(!velho.exists());
}

void TestGerarAnexo14::entidadeOuFundo_data()
{
    QTest::addColumn<bool>("fundo");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QStringList>("empenhos");
    QTest::addColumn<int>("pagamentos");
    QTest::newRow("consolidated") << false << 0 << QStringList{"101", "102", "103", "104", "107"} << 4;
    QTest::newRow("town hall") << false << 1 << QStringList{"101", "102", "103", "104", "107"} << 4;
    QTest::newRow("chamber") << false << 2 << QStringList() << 0;
    QTest::newRow("health fund") << true << 0 << QStringList{"103"} << 0;
}

// The entity or fund limits the movements, never the persons nor the programs.
void TestGerarAnexo14::entidadeOuFundo()
{
    QFETCH(bool, fundo);
    QFETCH(int, empresa);
    QFETCH(QStringList, empenhos);
    QFETCH(int, pagamentos);
    Anexo14 c;
    c.identidade.modoFundo = fundo;
    c.identidade.fundo = QStringLiteral("1");
    c.identidade.empresa = empresa;
    c.cria();
    GerarAnexo14().gera(*c.ctx);

    const QDomDocument d = c.documento(kPrincipal);
    QStringList numeros;
    const QDomNodeList lista = d.elementsByTagName(QStringLiteral("NumeroDocumentoEmpenho"));
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).parentNode().nodeName() == QLatin1String("Empenho"))
            numeros << lista.at(i).toElement().text();
    QCOMPARE(numeros, empenhos);
    QCOMPARE(d.elementsByTagName(QStringLiteral("Pagamento")).size(), pagamentos);
    QCOMPARE(d.elementsByTagName(QStringLiteral("Pessoa")).size(), 7);
    QCOMPARE(c.documento(kComplementar).elementsByTagName(QStringLiteral("Programa")).size(), 2);
}

// An original run with the marking stamps exactly the rows it exported; the regeneration of the
// month then exports none of them, and a movement entered since is exported alone.
void TestGerarAnexo14::regeracaoDepoisDaMarcacao()
{
    Anexo14 c;
    c.escolhas.vMarcaRemessa = true;
    c.cria();
    GerarAnexo14().gera(*c.ctx);
    QCOMPARE(c.contaStamps("DESPES"), 7);
    const int pessoas = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Pessoa")).size();
    QCOMPARE(c.contaStamps("VIEWLIQ"), 6);
    QCOMPARE(c.contaStamps("DESSUB"), 4);
    QCOMPARE(c.contaStamps("RECEIT"), 2);
    QCOMPARE(c.base.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DTENVIO_JUV IS NOT NULL")).toInt(), 7);
    QCOMPARE(c.base.scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DTENVIO_JUV IS NOT NULL")).toInt(), 4);

    c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC) "
                               "VALUES (108, 108, 1, 2, '2020-03-30', 5.00, 'OR', '3.3.90.30.00')"));
    c.escolhas.vMarcaRemessa = false;
    c.escolhas.vRegeracao = true;
    c.cria();
    c.passos.clear();
    GerarAnexo14().gera(*c.ctx);
    QCOMPARE(c.filhos(kPrincipal), kCabecalho + QStringList({"ListaPessoa", "ListaEmpenho"}));
    // The persons are the month's whatever was stamped; the progress counts the new commitment alone.
    QCOMPARE(c.documento(kPrincipal).elementsByTagName(QStringLiteral("Pessoa")).size(), pessoas);
    QCOMPARE(c.passos.at(1), QStringLiteral("total 3"));
    const QDomNodeList empenhos = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Empenho"));
    QCOMPARE(empenhos.size(), 1);
    QCOMPARE(empenhos.at(0).firstChildElement(QStringLiteral("NumeroDocumentoEmpenho")).text(), QStringLiteral("108"));
}

// A row that cannot be stamped stops the marking: nothing is stamped, the error reaches the caller
// and both documents stay written.
void TestGerarAnexo14::falhaNaMarcacaoNaoMarcaNada()
{
    Anexo14 c;
    c.base.exec(QStringLiteral("ALTER TABLE RECEIT ADD CONSTRAINT CK_RECEIT_TESTE CHECK (DTENVIO_JUV IS NULL)"));
    c.escolhas.vMarcaRemessa = true;
    c.cria();
    QVERIFY_THROWS_EXCEPTION(FbError, GerarAnexo14().gera(*c.ctx));
    QCOMPARE(c.base.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DTENVIO_JUV IS NOT NULL")).toInt(), 1);
    for (const char* tabela : {"VIEWLIQ", "DESSUB", "RECEIT"})
        QCOMPARE(
            c.base
                .scalar(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTENVIO_JUV IS NOT NULL").arg(QLatin1String(tabela)))
                .toInt(),
            0);
    QVERIFY(c.le(kPrincipal).contains("<ListaRetencaoPagamento>"));
    QVERIFY(c.le(kComplementar).contains("<ListaPrograma>"));
}

void TestGerarAnexo14::falhaAoGravarMantemParAnterior_data()
{
    QTest::addColumn<QString>("falha");
    QTest::newRow("main document") << QStringLiteral("_Anexo14.xml");
    QTest::newRow("complementary document") << QStringLiteral("DadosComplementares.xml");
}

// Either document failing halfway leaves the older pair as it was and no partial file.
void TestGerarAnexo14::falhaAoGravarMantemParAnterior()
{
    QFETCH(QString, falha);
    Anexo14 c;
    const QDir pasta(c.saida.path());
    for (const QString& nome : {kPrincipal, kComplementar}) {
        QFile f(pasta.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(nome.toLatin1()) == nome.size());
    }
    GerarAnexo14 g;
    g.m_dispositivo = [falha](const QString& caminho) -> std::unique_ptr<QIODevice> {
        if (caminho.endsWith(falha))
            return std::make_unique<FailingDevice>(100);
        return nullptr;
    };
    c.escolhas.vMarcaRemessa = true;
    c.cria();
    QVERIFY_THROWS_EXCEPTION(ErroXml, g.gera(*c.ctx));
    QCOMPARE(c.le(kPrincipal), kPrincipal.toLatin1());
    QCOMPARE(c.le(kComplementar), kComplementar.toLatin1());
    QCOMPARE(pasta.entryList({QStringLiteral("*.xml*")}, QDir::Files), (QStringList{kPrincipal, kComplementar}));
    QCOMPARE(c.base.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ WHERE DTENVIO_JUV IS NOT NULL")).toInt(), 0);
}

void TestGerarAnexo14::codigoRecusado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    const QString semCodigo =
        QStringLiteral("Código Jurisdicionado não cadastrado.\rClique no menu lateral Parâmetros -> Entidades");
    QTest::newRow("null") << QString() << semCodigo;
    QTest::newRow("zero") << QStringLiteral("0000") << semCodigo;
    QTest::newRow("a path") << QStringLiteral("../9901")
                            << QStringLiteral(
                                   "Código Jurisdicionado inválido: \"../9901\". Use apenas números.\rClique "
                                   "no menu lateral Parâmetros -> Entidades");
    QTest::newRow("not a number") << QStringLiteral("12A")
                                  << QStringLiteral(
                                         "Código Jurisdicionado inválido: \"12A\". Use apenas números.\rClique "
                                         "no menu lateral Parâmetros -> Entidades");
}

// A code that names no entity, that is no number (the headers carry it padded with zeros) or that
// would lead the files out of the folder, stops the run with its message before anything is written.
void TestGerarAnexo14::codigoRecusado()
{
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    Anexo14 c;
    c.identidade.codJurisdicionada = codigo;
    c.cria();
    QVERIFY_THROWS_EXCEPTION(ExecucaoInterrompida, GerarAnexo14().gera(*c.ctx));
    QCOMPARE(c.seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(QDir(c.saida.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(c.saida.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A commitment without number or process is written as it is and logged under number 0; the run
// goes on.
void TestGerarAnexo14::empenhoSemNumero()
{
    Anexo14 c;
    c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, LICIT, "
                               "LICITACAO_JUV) VALUES (109, 1, 1, '2020-03-03', 1.00, 'OR', '3.3.90.30.00', "
                               "'OUTROS', '1')"));
    GerarAnexo14 g;
    g.gera(*c.ctx);
    QVERIFY(
        c.le(kLog).startsWith(QByteArray("ANEXO 14 TAG XML:EMPENHO Erro: PROCESSO DO EMPENHO:  N\xba EMPENHO 0\r\n")));
    const QDomElement primeiro = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Empenho")).at(0).toElement();
    QCOMPARE(primeiro.firstChildElement(QStringLiteral("NumeroDocumentoEmpenho")).text(), QString());
    QCOMPARE(primeiro.firstChildElement(QStringLiteral("ValorEmpenho")).text(), QStringLiteral("1.00"));
    QVERIFY(g.remessa().empenhos().contains(109));
}

// A liquidation, payment or annulment of a payment belongs to a record of the exercise or carried as
// unpaid and to a known unit; its institutional number is the commitment's unit or the record's
// (current) or the unit's court code (carried). Units are matched as the database compares them,
// trailing blanks aside. Each case is a commitment of its own, liquidated and paid in the month and
// part of the payment annulled, in one run.
void TestGerarAnexo14::pagamentoPelaFichaEUnidade()
{
    struct Caso
    {
        const char* nome;
        int ficha;
        QVariant codloAnt;
        QString unidade; // empty: left out
    };
    const QList<Caso> casos = {
        {"current record", 1, QVariant(), "02010"},
        {"current record, unit of the commitment", 1, QVariant("0204001"), "0204001"},
        {"carried record, court code", 3, QVariant("0201001"), "020101"},
        {"carried record, unit without court code", 3, QVariant("0204001"), "0204001"},
        {"unit named with trailing blanks", 3, QVariant("0201001   "), "020101"},
        {"unknown unit", 1, QVariant("9999999"), ""},
        {"extra-budget record not carried", 4, QVariant("0201001"), ""},
    };
    Anexo14 c;
    TableSeed(c.base).expenseSheet(
        4, {{"CODLO", "0201001"}, {"CATEC", "3.3.90.39.00"}, {"EXTRA", "S"}, {"BALCO", "218810101"}});
    for (int i = 0; i < casos.size(); ++i) {
        const int pkemp = 120 + i;
        c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, "
                                   "CODLO_ANT) VALUES (?, ?, ?, 1, '2020-02-10', 10.00, 'OR', '3.3.90.30.00', ?)"),
                    {pkemp, pkemp, casos[i].ficha, casos[i].codloAnt});
        c.base.exec(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC) "
                                   "VALUES (?, 1, '2020-03-11', 10.00, 10.00, 'RECIBO')"),
                    {pkemp});
        c.base.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (?, 1, 1, '2020-03-29')"),
                    {pkemp});
        c.base.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, "
                                   "VALOR, EMPRESA, CONTA, CHEQN) VALUES (?, ?, 1, 503, '2020-03-29', 10.00, 1, 1, ?)"),
                    {20 + i, pkemp, QStringLiteral("T%1").arg(pkemp)});
        // A part of it given back in the month: an annulment of the payment, under the same conditions.
        c.base.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, "
                                   "VALOR, EMPRESA, CONTA, CHEQN) VALUES (?, ?, 1, 503, '2020-03-30', -2.50, 1, 1, ?)"),
                    {40 + i, pkemp, QStringLiteral("A%1").arg(pkemp)});
    }
    GerarAnexo14 g;
    g.gera(*c.ctx);

    // The institutional number of the element whose `campo` is `valor`; empty when there is none.
    const QDomDocument d = c.documento(kPrincipal);
    const auto unidadeDe = [&d](const QString& elemento, const QString& campo, const QString& valor) {
        const QDomNodeList lista = d.elementsByTagName(elemento);
        for (int i = 0; i < lista.size(); ++i) {
            const QDomElement e = lista.at(i).toElement();
            if (e.firstChildElement(campo).text() == valor)
                return e.firstChildElement(QStringLiteral("NumeroClassificacaoInstitucional")).text();
        }
        return QString();
    };
    for (int i = 0; i < casos.size(); ++i) {
        const QString pkemp = QString::number(120 + i);
        const Caso& caso = casos[i];
        QVERIFY2(unidadeDe(QStringLiteral("Liquidacao"), QStringLiteral("NumeroDocumentoEmpenho"), pkemp) ==
                     caso.unidade,
                 caso.nome);
        QVERIFY2(unidadeDe(QStringLiteral("Pagamento"), QStringLiteral("NumeroDocumentoPagamento"),
                           QLatin1Char('T') + pkemp) == caso.unidade,
                 caso.nome);
        QVERIFY2(unidadeDe(QStringLiteral("AnulacaoPagamento"), QStringLiteral("NumeroDocumentoAnulacaoPagamento"),
                           QLatin1Char('A') + pkemp) == caso.unidade,
                 caso.nome);
        QVERIFY2(g.remessa().liquidacoes().contains({120 + i, 1}) == !caso.unidade.isEmpty(), caso.nome);
        QVERIFY2(g.remessa().pagamentos().contains({120 + i, 1}) == !caso.unidade.isEmpty(), caso.nome);
    }
}

// A commitment of the month is listed when its record is one of the run's of the exercise with a
// known entity, function and subfunction, its supplier is known and its current or former nature is
// catalogued; its source is the source table's own codes, and it counts once for each bid of its
// number. The run is the town hall's. Codes are matched as the database compares them, trailing blanks aside. Each case
// is a commitment number of its own, in one run.
void TestGerarAnexo14::empenhoPelosCatalogos()
{
    struct Caso
    {
        const char* nome;
        int ficha;
        QVariant codif, catec, catecAnt, vingrupo, vincodigo, numlic;
        QStringList valores; // of the elements of the number, in order; empty: left out
        QString fonte;       // CodigoClassificacaoFonte of the first
    };
    const QVariant nulo;
    const QList<Caso> casos = {
        {"current nature", 1, 1, "3.3.90.30.00", nulo, "100", "001", nulo, {"10.00"}, "100"},
        {"former nature only", 1, 1, "9.9.99.99.99", "3.3.90.39.00", nulo, nulo, nulo, {"10.00"}, ""},
        {"nature not catalogued", 1, 1, "9.9.99.99.99", nulo, nulo, nulo, nulo, {}, ""},
        {"nature with trailing blanks", 1, 1, "3.3.90.30.00   ", nulo, nulo, nulo, nulo, {"10.00"}, ""},
        {"no supplier", 1, nulo, "3.3.90.30.00", nulo, nulo, nulo, nulo, {}, ""},
        {"carried record", 3, 1, "3.3.90.30.00", nulo, nulo, nulo, nulo, {}, ""},
        {"record without a known function", 5, 1, "3.3.90.30.00", nulo, nulo, nulo, nulo, {}, ""},
        {"record of another entity", 6, 1, "3.3.90.30.00", nulo, nulo, nulo, nulo, {}, ""},
        {"source with trailing blanks", 1, 1, "3.3.90.30.00", nulo, "100 ", "001 ", nulo, {"10.00"}, "100"},
        {"unknown source", 1, 1, "3.3.90.30.00", nulo, "999", "001", nulo, {"10.00"}, ""},
        {"bid with trailing blanks", 1, 1, "3.3.90.30.00", nulo, nulo, nulo, "000001/2020 ", {"10.00"}, ""},
        {"number of two bids", 1, 1, "3.3.90.30.00", nulo, nulo, nulo, "000002/2020", {"10.00"}, ""},
        {"number of two alike bids", 1, 1, "3.3.90.30.00", nulo, nulo, nulo, "000003/2020", {"10.00"}, ""},
        {"unknown bid", 1, 1, "3.3.90.30.00", nulo, nulo, nulo, "999999/2020", {"10.00"}, ""},
    };
    Anexo14 c;
    c.identidade.empresa = 1;
    c.cria();
    TableSeed(c.base)
        .expenseSheet(5, {{"CODLO", "0201001"}, {"FUNCAO", "99"}, {"SUBFUNCAO", "122"}, {"PROJATIV", "2001"}})
        .expenseSheet(
            6, {{"EMPRESA", 2}, {"CODLO", "0101001"}, {"FUNCAO", "04"}, {"SUBFUNCAO", "122"}, {"PROJATIV", "2001"}});
    // Bids 2 and 3 share a number and differ in CARONA; bids 4 and 5 share another and agree.
    for (int numlic : {3, 2, 5, 4}) {
        c.base.exec(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (?, 1)"), {numlic});
        c.base.exec(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, CARONA) VALUES (?, ?, ?)"),
                    {numlic, numlic < 4 ? QStringLiteral("000002/2020") : QStringLiteral("000003/2020"),
                     numlic == 2 ? QStringLiteral("S") : QStringLiteral("N")});
    }
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& caso = casos[i];
        c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, "
                                   "CATEC_ANT, VINGRUPO, VINCODIGO, NUMLIC, PROC, LICIT) VALUES (?, ?, ?, ?, "
                                   "'2020-03-20', 10.00, 'OR', ?, ?, ?, ?, ?, '1/2020', 'OUTROS')"),
                    {300 + i, 300 + i, caso.ficha, caso.codif, caso.catec, caso.catecAnt, caso.vingrupo, caso.vincodigo,
                     caso.numlic});
    }
    // Two records of one number that agree in every column the court reads are one commitment.
    c.base.exec(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, PROC, "
                       "LICIT) VALUES (?, 400, 1, 1, '2020-03-20', ?, 'OR', '3.3.90.30.00', '1/2020', 'OUTROS')"),
        {400, QStringLiteral("1.25")});
    c.base.exec(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, PROC, "
                       "LICIT) VALUES (?, 400, 1, 1, '2020-03-20', ?, 'OR', '3.3.90.30.00', '1/2020', 'OUTROS')"),
        {401, QStringLiteral("2.50")});
    // Of three records of another number, the third agrees with the first and not with the second,
    // which differs in its process.
    for (const auto& [pkemp, processo, valor] :
         {std::make_tuple(410, "1/2020", "1.00"), std::make_tuple(411, "2/2020", "2.00"),
          std::make_tuple(412, "1/2020", "4.00")})
        c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, PROC, "
                                   "LICIT) VALUES (?, 410, 1, 1, '2020-03-20', ?, 'OR', '3.3.90.30.00', ?, 'OUTROS')"),
                    {pkemp, QString::fromLatin1(valor), QString::fromLatin1(processo)});
    GerarAnexo14 g;
    g.gera(*c.ctx);

    const QDomNodeList empenhos = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Empenho"));
    const auto doNumero = [&empenhos](int numero) {
        QList<QDomElement> achados;
        for (int i = 0; i < empenhos.size(); ++i) {
            const QDomElement e = empenhos.at(i).toElement();
            if (e.firstChildElement(QStringLiteral("NumeroDocumentoEmpenho")).text() == QString::number(numero))
                achados << e;
        }
        return achados;
    };
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& caso = casos[i];
        const QList<QDomElement> achados = doNumero(300 + i);
        QStringList valores;
        for (const QDomElement& e : achados)
            valores << e.firstChildElement(QStringLiteral("ValorEmpenho")).text();
        QVERIFY2(valores == caso.valores, caso.nome);
        QVERIFY2(g.remessa().empenhos().contains(300 + i) == !caso.valores.isEmpty(), caso.nome);
        if (!achados.isEmpty())
            QVERIFY2(achados.first()
                             .firstChildElement(QStringLiteral("FonteRecurso"))
                             .firstChildElement(QStringLiteral("CodigoClassificacaoFonte"))
                             .text() == caso.fonte,
                     caso.nome);
    }
    // A commitment whose number two bids share counts once, under the first bid by key: a carona.
    for (int i = 0; i < casos.size(); ++i)
        if (casos[i].nome == QLatin1String("number of two bids"))
            QCOMPARE(doNumero(300 + i).first().firstChildElement(QStringLiteral("TipoProcedimentoLicitatorio")).text(),
                     QStringLiteral("34"));
    const QList<QDomElement> somados = doNumero(400);
    QCOMPARE(somados.size(), 1);
    QCOMPARE(somados.first().firstChildElement(QStringLiteral("ValorEmpenho")).text(), QStringLiteral("3.75"));
    QVERIFY(g.remessa().empenhos().contains(400) && g.remessa().empenhos().contains(401));
    QStringList deTres;
    for (const QDomElement& e : doNumero(410))
        deTres << e.firstChildElement(QStringLiteral("NumeroProcessoDespesa")).text() + QLatin1Char(' ') +
                      e.firstChildElement(QStringLiteral("ValorEmpenho")).text();
    QCOMPARE(deTres, QStringList({"1/2020 5.00", "2/2020 2.00"}));
}

// The persons list as the database answers it: the suppliers of the month's commitments, those of
// the commitments paid in the month and the persons who attested a liquidation of the month, each
// part distinct by kind, document and name and sorted by them. Suppliers equal but for trailing
// blanks are one person; a null document and an empty one are two. A supplier paid only in another
// month is not there.
void TestGerarAnexo14::pessoasDosPagamentos()
{
    Anexo14 c;
    const struct
    {
        int codif;
        const char* nome;
        const char* tipo;
        QVariant documento;
        const char* pagamento;
    } pagos[] = {
        {11, "Dupla Ltda", "01", "22333444000155", "2020-03-20"},
        {12, "Dupla Ltda  ", "01", "22333444000155  ", "2020-03-21"},
        {13, "Sem Documento", "03", QVariant(), "2020-03-22"},
        {14, "Sem Documento", "03", "", "2020-03-23"},
        {15, "Aardvark Servicos", "02", "529.982.247-25", "2020-03-24"},
        {16, "Pago Antes", "01", "33.444.555/0001-66", "2020-02-24"},
    };
    for (const auto& p : pagos) {
        const int pkemp = 200 + p.codif;
        c.base.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (?, ?, ?, ?)"),
                    {p.codif, QString::fromUtf8(p.nome), QString::fromUtf8(p.tipo), p.documento});
        c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC) "
                                   "VALUES (?, ?, 1, ?, '2020-02-10', 10.00, 'OR', '3.3.90.30.00')"),
                    {pkemp, pkemp, p.codif});
        c.base.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, "
                                   "VALOR, EMPRESA, CONTA) VALUES (?, ?, 1, 503, ?, 10.00, 1, 1)"),
                    {pkemp, pkemp, QDate::fromString(QString::fromLatin1(p.pagamento), Qt::ISODate)});
    }
    GerarAnexo14 g;
    g.gera(*c.ctx);

    QStringList esperado;
    {
        TransactionGuard tr(c.base.db());
        const QString colunas = QStringLiteral(
            " CASE A.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 ELSE 3 END AS TIPO, A.INSMF AS DOC, A.NOME ");
        FbStatement st(tr, QStringLiteral("SELECT DISTINCT 1 AS PARTE,") + colunas +
                               QStringLiteral("FROM DESFOR A INNER JOIN DESPES D ON D.CODIF = A.CODIF "
                                              "WHERE D.DATAE BETWEEN ? AND ? UNION ALL SELECT DISTINCT 2,") +
                               colunas +
                               QStringLiteral("FROM DESFOR A INNER JOIN DESPES D ON D.CODIF = A.CODIF "
                                              "INNER JOIN RATEIO_PAGAMENTO E ON E.PKEMP = D.PKEMP "
                                              "WHERE E.DTLAN BETWEEN ? AND ? UNION ALL SELECT DISTINCT 3,") +
                               colunas +
                               QStringLiteral("FROM DESFOR A INNER JOIN VIEWLIQ E ON E.CODIF_RESPATESTO = A.CODIF "
                                              "WHERE E.DATAE BETWEEN ? AND ? ORDER BY 1, 2, 3, 4"));
        const QDate inicio(2020, 3, 1);
        const QDate fim(2020, 3, 31);
        st.execute({inicio, fim, inicio, fim, inicio, fim});
        while (st.fetch())
            esperado << st.value(1).toString() + QLatin1Char('|') + soNumeros(st.value(2).toString()) +
                            QLatin1Char('|') + limpaTextoArquivo(st.value(3).toString());
        tr.commit();
    }
    QStringList escrito;
    const QDomNodeList pessoas = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Pessoa"));
    for (int i = 0; i < pessoas.size(); ++i) {
        const QDomElement e = pessoas.at(i).toElement();
        escrito << e.firstChildElement(QStringLiteral("TipoDocumentoPessoa")).text() + QLatin1Char('|') +
                       e.firstChildElement(QStringLiteral("NumeroDocumentoPessoa")).text() + QLatin1Char('|') +
                       e.firstChildElement(QStringLiteral("NomePessoa")).text();
    }
    QCOMPARE(escrito, esperado);
    QCOMPARE(escrito.count(QStringLiteral("2|22333444000155|DUPLA LTDA")), 1);
    QCOMPARE(escrito.count(QStringLiteral("3||SEM DOCUMENTO")), 2);
    QVERIFY(!escrito.contains(QStringLiteral("2|33444555000166|PAGO ANTES")));
}

// The month's liquidations come in one reading with their invoices, several rows for a liquidation
// with several: each keeps all of them, the last liquidation read too, and an annulment's own
// invoice stays out of them.
void TestGerarAnexo14::liquidacoesComNotas()
{
    Anexo14 c;
    // 104's second liquidation, the last of the month, gets two more invoices; 101's liquidation, with
    // two, a second annulment with two invoices of its own.
    c.geraCom({
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (6, 104, 2, '100', '2020-03-30', 0.01)",
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (7, 104, 2, '101', '2020-03-30', 0.02)",
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VALOR, DOC, PRODU) "
        "VALUES (101, 4, 1, '2020-03-20', -50.00, -50.00, 'NF', 'Desconto')",
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (8, 101, 4, '102', '2020-03-20', 50.00)",
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (9, 101, 4, '103', '2020-03-20', 0.01)",
    });

    const QDomDocument principal = c.documento(kPrincipal);
    QStringList notas;
    const QDomNodeList liquidacoes = principal.elementsByTagName(QStringLiteral("Liquidacao"));
    for (int i = 0; i < liquidacoes.size(); ++i) {
        const QDomElement e = liquidacoes.at(i).toElement();
        notas << e.firstChildElement(QStringLiteral("NumeroDocumentoLiquidacao")).text() + QLatin1Char(' ') +
                     QString::number(e.elementsByTagName(QStringLiteral("NotaFiscal")).size());
    }
    QCOMPARE(notas.size(), 5);
    QVERIFY2(notas.first().endsWith(QLatin1String(" 2")), qPrintable(notas.join(QLatin1Char(','))));
    QVERIFY2(notas.last().endsWith(QLatin1String(" 3")), qPrintable(notas.join(QLatin1Char(','))));

    // The second annulment, with two invoices, goes once, with its amount once.
    QStringList anulacoes;
    const QDomNodeList anuladas = principal.elementsByTagName(QStringLiteral("AnulacaoLiquidacao"));
    for (int i = 0; i < anuladas.size(); ++i) {
        const QDomElement e = anuladas.at(i).toElement();
        anulacoes << e.firstChildElement(QStringLiteral("NumeroDocumentoAnulacaoLiquidacao")).text() +
                         QLatin1Char(' ') + e.firstChildElement(QStringLiteral("ValorAnulacaoLiquidacao")).text();
    }
    QCOMPARE(anulacoes.size(), QSet<QString>(anulacoes.begin(), anulacoes.end()).size());
    QVERIFY2(anulacoes.filter(QRegularExpression(QStringLiteral(" -?50[.,]00$"))).size() == 1,
             qPrintable(anulacoes.join(QLatin1Char(','))));
}

// An invoice entered without its amount or any of its dates is written with a zero amount and the
// liquidation's date in each of them, beside an invoice of the same liquidation that has them all.
void TestGerarAnexo14::notaSemValorNemDatas()
{
    Anexo14 c;
    c.geraCom({
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA) VALUES (10, 101, 1, '78')",
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR, DTATESTO, DATA_RECEBIMENTO_NF) "
        "VALUES (11, 101, 1, '79', '2020-03-02', 0.00, '2020-03-04', '2020-03-03')",
    });

    QStringList notas;
    const QDomNodeList todas = c.documento(kPrincipal).elementsByTagName(QStringLiteral("NotaFiscal"));
    for (int i = 0; i < todas.size(); ++i) {
        const QDomElement e = todas.at(i).toElement();
        const QString numero = e.firstChildElement(QStringLiteral("NumeroDocumentoFiscal")).text();
        if (numero != QLatin1String("000000078") && numero != QLatin1String("000000079"))
            continue;
        QStringList campos{numero};
        for (const char* campo : {"ValorDocumentoFiscal", "DataEmissaoDocumentoFiscal",
                                  "DataRecebimentoDocumentoFiscal", "DataAtestoDocumentoFiscal"})
            campos << e.firstChildElement(QString::fromLatin1(campo)).text();
        notas << campos.join(QLatin1Char(' '));
    }
    QCOMPARE(notas, QStringList({"000000078 0.00 2020-03-10 2020-03-10 2020-03-10",
                                 "000000079 0.00 2020-03-02 2020-03-03 2020-03-04"}));
}

// Liquidations and invoices entered out of the order of their keys are written in it: the
// liquidations by commitment and number, each one's invoices in the order of their keys.
void TestGerarAnexo14::liquidacoesEmOrdemDasChaves()
{
    Anexo14 c;
    c.geraCom({
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC, CODIF_RESPATESTO) "
        "VALUES (103, 3, '2020-03-05', 33.33, 33.33, 'NF', 4)",
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC, CODIF_RESPATESTO) "
        "VALUES (102, 2, '2020-03-05', 22.22, 22.22, 'NF', 4)",
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (21, 102, 2, '202', '2020-03-05', 2.22)",
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (20, 102, 2, '201', '2020-03-05', 20.00)",
    });

    QStringList escritas;
    const QDomNodeList liquidacoes = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Liquidacao"));
    for (int i = 0; i < liquidacoes.size(); ++i) {
        const QDomElement e = liquidacoes.at(i).toElement();
        QString linha = e.firstChildElement(QStringLiteral("ValorLiquidacao")).text();
        const QDomNodeList notas = e.elementsByTagName(QStringLiteral("NumeroDocumentoFiscal"));
        for (int j = 0; j < notas.size(); ++j)
            linha += QLatin1Char(' ') + notas.at(j).toElement().text();
        escritas << linha;
    }
    QCOMPARE(escritas.size(), 7);
    QCOMPARE(escritas.at(2), QStringLiteral("22.22 000000201 000000202"));
    QCOMPARE(escritas.at(4).section(QLatin1Char(' '), 0, 0), QStringLiteral("33.33"));
}

// The annulments of liquidations of more commitments than one statement looks up: each goes once,
// in the order of the keys, and is kept for the marking, whichever lot its commitment falls in.
void TestGerarAnexo14::anulacoesDeMuitosEmpenhos()
{
    Anexo14 c;
    const int quantos = 37;
    QStringList esperado;
    for (int i = 0; i < quantos; ++i) {
        const int pkemp = 300 + i;
        c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC) "
                                   "VALUES (?, ?, 1, 1, '2020-02-10', 10.00, 'OR', '3.3.90.30.00')"),
                    {pkemp, pkemp});
        c.base.exec(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC) "
                                   "VALUES (?, 1, '2020-02-11', 10.00, 10.00, 'RECIBO')"),
                    {pkemp});
        c.base.exec(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VALOR, DOC, PRODU) "
                                   "VALUES (?, 2, 1, '2020-03-15', -1.00, -1.00, 'RECIBO', 'Devolvido')"),
                    {pkemp});
        esperado << RegrasAnexo14::documentoLiquidacao(QString(), pkemp, pkemp, 2);
    }
    GerarAnexo14 g;
    g.gera(*c.ctx);

    QStringList escrito;
    const QDomNodeList anuladas = c.documento(kPrincipal).elementsByTagName(QStringLiteral("AnulacaoLiquidacao"));
    for (int i = 0; i < anuladas.size(); ++i) {
        const QString documento =
            anuladas.at(i).firstChildElement(QStringLiteral("NumeroDocumentoAnulacaoLiquidacao")).text();
        if (esperado.contains(documento))
            escrito << documento;
    }
    QCOMPARE(escrito, esperado);
    for (int i = 0; i < quantos; ++i)
        QVERIFY(g.remessa().liquidacoes().contains({300 + i, 2}));
}

// A payment names the liquidation it settles, whether that liquidation is of the month or of an
// earlier one (of an earlier exercise by the commitment's key of then); a payment whose payment record
// or liquidation is unknown, or whose amount is zero, is left out, and counts for the persons paid all
// the same. The payment record is found whatever its date, and the liquidation among others of its
// commitment. Each case is a commitment of its own, in one run.
void TestGerarAnexo14::pagamentoPelaLiquidacao()
{
    struct Caso
    {
        const char* nome;
        const char* liquidacao; // date of liquidation 1; none when empty
        QVariant numsubJuv, pkempr, numliq;
        const char* registro; // date of the payment record; no record when null, no date when empty
        QString documento;    // empty: left out
        const char* valor = "10.00";
        bool outraLiquidacao = false; // a liquidation 2 of the same day, with court number 99
    };
    const char* const dia = "2020-03-20";
    const QList<Caso> casos = {
        {"liquidation of the month", "2020-03-05", "77", QVariant(), 1, dia, "000000000000077"},
        {"liquidation of an earlier month", "2020-01-15", "88", QVariant(), 1, dia, "000000000000088"},
        {"earlier month, no court number", "2020-01-15", QVariant(), QVariant(), 1, dia, "4024021"},
        {"earlier exercise, key of then", "2019-11-10", QVariant(), 9403, 1, dia, "94034031"},
        {"earlier exercise, no key of then", "2019-11-10", QVariant(), QVariant(), 1, dia, "4044041"},
        {"unknown liquidation", "2020-03-05", QVariant(), QVariant(), 9, dia, ""},
        {"no liquidation named", "2020-03-05", QVariant(), QVariant(), QVariant(), dia, ""},
        {"no payment record", "2020-03-05", QVariant(), QVariant(), 1, nullptr, ""},
        {"liquidation of the month, key of then unused", "2020-03-06", QVariant(), 9408, 1, dia, "4084081"},
        {"payment record of another month", "2020-01-15", "55", QVariant(), 1, "2020-02-28", "000000000000055"},
        {"payment record without date", "2020-03-05", QVariant(), QVariant(), 1, "", "4104101"},
        {"earlier month, among its commitment's liquidations", "2020-01-15", "66", QVariant(), 1, dia,
         "000000000000066", "10.00", true},
        {"month, among its commitment's liquidations", "2020-03-05", "44", QVariant(), 1, dia, "000000000000044",
         "10.00", true},
        {"zero amount", "2020-03-05", QVariant(), QVariant(), 1, dia, "", "0.00"},
    };
    Anexo14 c;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& caso = casos[i];
        const int pkemp = 400 + i;
        c.base.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC, PKEMPR) "
                                   "VALUES (?, ?, 1, 1, '2019-10-10', 10.00, 'OR', '3.3.90.30.00', ?)"),
                    {pkemp, pkemp, caso.pkempr});
        const QVariant liquidacao = QDate::fromString(QString::fromLatin1(caso.liquidacao), Qt::ISODate);
        c.base.exec(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC, NUMSUB_JUV) "
                                   "VALUES (?, 1, ?, 10.00, 10.00, 'RECIBO', ?)"),
                    {pkemp, liquidacao, caso.numsubJuv});
        if (caso.outraLiquidacao)
            c.base.exec(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC, NUMSUB_JUV) "
                                       "VALUES (?, 2, ?, 10.00, 10.00, 'RECIBO', '99')"),
                        {pkemp, liquidacao});
        if (caso.registro)
            c.base.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (?, 1, ?, ?)"),
                        {pkemp, caso.numliq,
                         *caso.registro ? QVariant(QDate::fromString(QString::fromLatin1(caso.registro), Qt::ISODate))
                                        : QVariant()});
        c.base.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, "
                                   "VALOR, EMPRESA, CONTA, CHEQN) VALUES (?, ?, 1, 503, '2020-03-20', ?, 1, 1, ?)"),
                    {60 + i, pkemp, QString::fromLatin1(caso.valor), QStringLiteral("P%1").arg(pkemp)});
    }
    GerarAnexo14 g;
    g.gera(*c.ctx);

    QHash<QString, QString> documentos;
    const QDomNodeList pagos = c.documento(kPrincipal).elementsByTagName(QStringLiteral("Pagamento"));
    for (int i = 0; i < pagos.size(); ++i) {
        const QDomElement e = pagos.at(i).toElement();
        documentos.insert(e.firstChildElement(QStringLiteral("NumeroDocumentoPagamento")).text(),
                          e.firstChildElement(QStringLiteral("NumeroDocumentoLiquidacao")).text());
    }
    for (int i = 0; i < casos.size(); ++i) {
        const QString cheque = QStringLiteral("P%1").arg(400 + i);
        QVERIFY2(documentos.contains(cheque) == !casos[i].documento.isEmpty(), casos[i].nome);
        QVERIFY2(documentos.value(cheque) == casos[i].documento, casos[i].nome);
        QVERIFY2(g.remessa().pagamentos().contains({400 + i, 1}) == !casos[i].documento.isEmpty(), casos[i].nome);
    }
}

// Payments entered out of the order of their keys are written in it: by commitment, payment number,
// date and key; an annulment goes to its own list, after the payments, whatever its place among them.
void TestGerarAnexo14::pagamentosEmOrdem()
{
    Anexo14 c;
    c.geraCom({
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC) "
        "VALUES (501, 501, 1, 1, '2020-01-10', 90.00, 'OR', '3.3.90.30.00')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC) "
        "VALUES (500, 500, 1, 1, '2020-01-10', 90.00, 'OR', '3.3.90.30.00')",
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC) VALUES (501, 1, '2020-01-15', 90.00, 90.00, "
        "'RECIBO')",
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC) VALUES (500, 1, '2020-03-01', 90.00, 90.00, "
        "'RECIBO')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (501, 1, 1, '2020-03-10')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (500, 2, 1, '2020-03-05')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (500, 1, 1, '2020-03-02')",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CHEQN) "
        "VALUES (793, 501, 1, 503, '2020-03-10', 5.00, 1, 1, 'Q5')",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CHEQN) "
        "VALUES (795, 500, 2, 503, '2020-03-06', -3.00, 1, 1, 'Q6')",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CHEQN) "
        "VALUES (792, 500, 2, 503, '2020-03-05', 4.00, 1, 1, 'Q4')",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CHEQN) "
        "VALUES (791, 500, 1, 503, '2020-03-25', 3.00, 1, 1, 'Q3')",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CHEQN) "
        "VALUES (790, 500, 1, 503, '2020-03-25', 2.00, 1, 1, 'Q2')",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CHEQN) "
        "VALUES (794, 500, 1, 503, '2020-03-02', 1.00, 1, 1, 'Q1')",
    });

    const QDomDocument principal = c.documento(kPrincipal);
    const auto cheques = [&principal](const char* elemento, const char* numero) {
        QStringList escritos;
        const QDomNodeList nos = principal.elementsByTagName(QString::fromLatin1(elemento));
        for (int i = 0; i < nos.size(); ++i) {
            const QString cheque = nos.at(i).firstChildElement(QString::fromLatin1(numero)).text();
            if (cheque.startsWith(QLatin1Char('Q')))
                escritos << cheque;
        }
        return escritos;
    };
    QCOMPARE(cheques("Pagamento", "NumeroDocumentoPagamento"), QStringList({"Q1", "Q2", "Q3", "Q4", "Q5"}));
    QCOMPARE(cheques("AnulacaoPagamento", "NumeroDocumentoPagamentoOriginal"), QStringList({"Q6"}));
}

QTEST_GUILESS_MAIN(TestGerarAnexo14)
#include "tst_GerarAnexo14.moc"
