#include "Licitacoes.h"

#include "platform/ComandoTela.h"
#include "platform/IniFile.h"
#include "platform/WorkbookReader.h"
#include "statements/LicitacaoEnvioMes.h"
#include "support/ScopedSeam.h"
#include "support/WorkbookParts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The screen of the tests: plain objects under the controls' names, whose texts the commands read.
class TelaGravada final : public ComandoTela::Backend
{
public:
    TelaGravada() : m_instalada(*this) {}
    void executa(const QString&, const QString& comando, QVariant& retorno, const QVariant&, QObject* controle) override
    {
        if (comando == QLatin1String("PEGA_TEXTO"))
            retorno = textos.value(controle->objectName()).trimmed();
    }
    QObject* controle(const char* nome)
    {
        auto* c = new QObject(&m_controles);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    }
    QHash<QString, QString> textos;

private:
    QObject m_controles;
    ScopedSeam<ComandoTela::Backend> m_instalada;
};

// Four bids as the list holds them: MODALIDADE is fixed-width text, DTHOM a timestamp.
void lista(ClientDataSet& ds)
{
    ds.addField(QStringLiteral("PROCLIC"), FieldType::String, 9);
    ds.addField(QStringLiteral("NUMLIC"), FieldType::Int32, 0, true);
    ds.addField(QStringLiteral("MODALIDADE"), FieldType::FixedChar, 25);
    ds.addField(QStringLiteral("NUMPRO"), FieldType::Int32);
    ds.addField(QStringLiteral("DTHOM"), FieldType::SqlTimeStamp);
    ds.createDataSet();
    const struct
    {
        const char* proclic;
        int numlic;
        const char* modalidade;
        int numpro;
        QDateTime dthom;
    } linhas[] = {
        {"000010/20", 10, "PREGÃO PRESENCIAL        ", 1, QDateTime(QDate(2020, 3, 2), QTime(10, 30), Qt::UTC)},
        {"000011/20", 11, "PREGÃO PRESENCIAL        ", 2, QDateTime(QDate(2020, 3, 2), QTime(0, 0), Qt::UTC)},
        {"000101/20", 101, "DISPENSA                 ", 2, QDateTime(QDate(2020, 6, 10), QTime(0, 0), Qt::UTC)},
        {"000102/20", 102, "DISPENSA                 ", 3, QDateTime()},
    };
    for (const auto& l : linhas) {
        ds.append();
        ds.field(QStringLiteral("PROCLIC")).setString(QString::fromUtf8(l.proclic));
        ds.field(QStringLiteral("NUMLIC")).setInteger(l.numlic);
        ds.field(QStringLiteral("MODALIDADE")).setString(QString::fromUtf8(l.modalidade));
        ds.field(QStringLiteral("NUMPRO")).setInteger(l.numpro);
        if (l.dthom.isValid())
            ds.field(QStringLiteral("DTHOM")).setDateTime(l.dthom);
        ds.post();
    }
}

QList<int> visiveis(ClientDataSet& ds)
{
    QList<int> out;
    for (ds.first(); !ds.eof(); ds.next())
        out << int(ds.field(QStringLiteral("NUMLIC")).asInteger());
    return out;
}

const QStringList kCabecalhos{
    "NumeroLote",           "DescricaoLote",           "OrdemClassificatoria",
    "ValorProposta",        "NomeParticipante",        "TipoDocumento",
    "NumeroDocumento",      "UnidadeMedida",           "QuantidadeItens",
    "ValorPrecoReferencia", "QuantidadeParticipantes", QStringLiteral("MPE - Aplicação da LCN 123/06 ")};

} // namespace

class TestLicitacaoEnvioMes : public QObject
{
    Q_OBJECT

private:
    BaseLicitacoes m_bd;
    std::unique_ptr<LicitacaoEnvioMes> m_dm;
    QTemporaryDir m_pasta;
    QList<bool> m_aguarde;

private slots:
    void init()
    {
        m_bd.abre();
        m_dm = std::make_unique<LicitacaoEnvioMes>(*m_bd.conexao, m_bd.base->folder().path() + QLatin1Char('/'));
        m_dm->m_caminho = m_pasta.path() + QLatin1Char('/');
        m_aguarde.clear();
        m_dm->m_aguarde = [this](bool mostra) { m_aguarde << mostra; };
    }
    void cleanup()
    {
        m_dm.reset();
        m_bd.fecha();
    }

    // Each control's text, then the bids the filter lets through.
    void filtro_data()
    {
        QTest::addColumn<QStringList>("controles"); // proclic, numlic, modalidade, numpro, dthom
        QTest::addColumn<bool>("ativo");
        QTest::addColumn<QList<int>>("numlics");
        const QList<int> todas{10, 11, 101, 102};
        QTest::newRow("nothing") << QStringList{"______/__", "", "", "", "__/__/____"} << false << todas;
        QTest::newRow("empty mask") << QStringList{"/", "", "", "", "/  /"} << false << todas;
        QTest::newRow("bid number without year") << QStringList{"000101/__", "", "", "", ""} << true << QList<int>{101};
        QTest::newRow("bid number") << QStringList{"000010/20", "", "", "", ""} << true << QList<int>{10};
        QTest::newRow("code") << QStringList{"", "11", "", "", ""} << true << QList<int>{11};
        QTest::newRow("code not whole") << QStringList{"", "1.5", "", "", ""} << true << QList<int>{};
        QTest::newRow("code with letters") << QStringList{"", "10a", "", "", ""} << true << QList<int>{};
        QTest::newRow("modality, fixed width")
            << QStringList{"", "", "DISPENSA", "", ""} << true << QList<int>{101, 102};
        QTest::newRow("modality and number")
            << QStringList{"", "", QStringLiteral("PREGÃO PRESENCIAL"), "2", ""} << true << QList<int>{11};
        QTest::newRow("quote") << QStringList{"", "", "D'ÁGUA", "", ""} << true << QList<int>{};
        QTest::newRow("number not whole") << QStringList{"", "", "", "x", ""} << true << QList<int>{};
        QTest::newRow("homologation day, any time")
            << QStringList{"", "", "", "", "02/03/2020"} << true << QList<int>{10, 11};
        QTest::newRow("no date") << QStringList{"", "", "", "", "30/12/1899"} << false << todas;
        QTest::newRow("impossible date") << QStringList{"", "", "", "", "31/02/2020"} << true << QList<int>{};
    }
    void filtro()
    {
        QFETCH(QStringList, controles);
        QFETCH(bool, ativo);
        QFETCH(QList<int>, numlics);
        ClientDataSet ds;
        lista(ds);
        TelaGravada tela;
        LicitacaoEnvioMes dm(*m_bd.conexao, m_pasta.path());
        dm.m_tela.edtLic = tela.controle("EdtLic");
        dm.m_tela.edNumLic = tela.controle("EdNumlic");
        dm.m_tela.cbModal = tela.controle("CbModal");
        dm.m_tela.edNumMod = tela.controle("edtnummod");
        dm.m_tela.dtHom = tela.controle("DtHom");
        const char* nomes[] = {"EdtLic", "EdNumlic", "CbModal", "edtnummod", "DtHom"};
        for (int i = 0; i < 5; ++i)
            tela.textos.insert(QString::fromLatin1(nomes[i]), controles[i]);

        bool foi = false;
        ds.setFilter(
            LicitacaoEnvioMes::filtro({controles[0], controles[1], controles[2], controles[3], controles[4]}, &foi));
        ds.setFiltered(true);
        QCOMPARE(foi, ativo);
        if (ativo)
            QCOMPARE(visiveis(ds), numlics);

        // The screen's search applies the same filter to the exercise's list.
        dm.show();
        dm.pesquisar();
        QCOMPARE(dm.cdsLicitacaoXLS().isFiltered(), ativo);
    }

    void listaHomologadasDoExercicio()
    {
        m_dm->show();
        ClientDataSet& l = m_dm->cdsLicitacaoXLS();
        // Bid 11 is open and bid 12 was closed in 2019; the list is ordered by modality.
        QCOMPARE(visiveis(l), (QList<int>{13, 10}));
        l.first();
        QCOMPARE(l.field(QStringLiteral("MODALIDADE")).asString().trimmed(), QStringLiteral("DISPENSA"));
        QCOMPARE(l.field(QStringLiteral("COMP")).asString().trimmed(), QStringLiteral("Homologada"));
        QCOMPARE(l.field(QStringLiteral("GERAR")).asString(), QString());
        m_dm->ordena(QStringLiteral("PROCLIC"));
        QCOMPARE(visiveis(l), (QList<int>{10, 13}));
    }

    void planilhaDosParticipantes()
    {
        RecordingDialogSeam caixas;
        m_dm->participantesLicitacao(10);
        QCOMPARE(caixas.messageTexts(), QStringList{QStringLiteral("Arquivo NUMLIC_10.XLS exportado com sucesso!")});
        QCOMPARE(caixas.messages().at(0).caption, QStringLiteral("Aviso"));
        QCOMPARE(caixas.messages().at(0).icon, DialogSeam::Information);
        QCOMPARE(m_aguarde, (QList<bool>{true, false}));

        const QString caminho = m_pasta.filePath(QStringLiteral("NUMLIC_10.XLS"));
        WorkbookReader r;
        QString erro;
        QVERIFY2(r.open(caminho, &erro), qPrintable(erro));
        for (int c = 0; c < 12; ++c)
            QCOMPARE(r.text(QString(QChar(u'A' + c)) + QLatin1Char('1')), kCabecalhos[c]);
        // The three classified items, in item order; the second place of item 1 was disqualified.
        QCOMPARE(r.text(QStringLiteral("A2")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("A4")), QStringLiteral("3"));
        QCOMPARE(r.text(QStringLiteral("A5")), QString());
        QCOMPARE(r.text(QStringLiteral("B2")), QStringLiteral("Papel sulfite A4"));
        QCOMPARE(r.text(QStringLiteral("B3")), QStringLiteral("Corretivo à base d água"));
        QCOMPARE(r.text(QStringLiteral("B4")).size(), 499);
        QVERIFY(r.text(QStringLiteral("B4")).startsWith(QStringLiteral("Papel xxx")));
        QCOMPARE(r.text(QStringLiteral("C2")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("E2")), QStringLiteral("Papelaria Central Ltda"));
        QCOMPARE(r.text(QStringLiteral("F2")), QStringLiteral("CNPJ"));
        QCOMPARE(r.text(QStringLiteral("G2")), QStringLiteral("01234567000189"));
        QCOMPARE(r.value(QStringLiteral("G2")), QVariant(QStringLiteral("01234567000189")));
        QCOMPARE(r.text(QStringLiteral("H2")), QStringLiteral("Pacote"));
        QCOMPARE(r.text(QStringLiteral("H3")), QStringLiteral("FRASCO"));
        QCOMPARE(r.text(QStringLiteral("K2")), QStringLiteral("2"));
        QCOMPARE(r.text(QStringLiteral("K3")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("L2")), QStringLiteral("1"));
        // Amounts and quantities are numbers rounded to the cent, half away from zero.
        QCOMPARE(r.value(QStringLiteral("D2")), QVariant(4980.81));
        QCOMPARE(r.value(QStringLiteral("J2")), QVariant(24.9));
        QCOMPARE(r.value(QStringLiteral("I2")), QVariant(200.0));
        QCOMPARE(r.value(QStringLiteral("I3")), QVariant(50.01));

        const auto estilos = WorkbookParts::cellStyles(caminho);
        QVERIFY(estilos.value(QStringLiteral("A1")).bold);
        QVERIFY(estilos.value(QStringLiteral("L1")).bold);
        QVERIFY(estilos.value(QStringLiteral("G2")).text);
        QVERIFY(!estilos.value(QStringLiteral("A2")).text && !estilos.value(QStringLiteral("A2")).bold);
        // The amounts and quantities show their two decimals.
        for (const char* numero : {"D2", "I2", "J2", "I3"})
            QCOMPARE(estilos.value(QLatin1String(numero)).format, QStringLiteral("#,##0.00"));
        const QMap<int, double> larguras = WorkbookParts::columnWidths(caminho);
        const double esperadas[] = {20, 60, 20, 20, 60, 20, 40, 40, 40, 40, 40, 60};
        for (int c = 0; c < 12; ++c)
            QVERIFY2(larguras.value(c) >= esperadas[c] && larguras.value(c) < esperadas[c] + 1,
                     qPrintable(QString::number(c)));
    }

    void semParticipantesMantemArquivoAnterior()
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("NUMLIC_13.XLS"));
        QVERIFY(escreveArquivo(caminho, "anterior"));
        RecordingDialogSeam caixas;
        m_dm->participantesLicitacao(13);
        QCOMPARE(caixas.messageTexts(), QStringList{QStringLiteral("Sem dados para exportar")});
        QCOMPARE(caixas.messages().at(0).caption, QStringLiteral("Aviso"));
        QCOMPARE(caixas.messages().at(0).icon, DialogSeam::Information);
        QCOMPARE(m_aguarde, (QList<bool>{true, false}));
        QCOMPARE(leArquivo(caminho), QByteArray("anterior"));
    }

    void falhaNaGravacaoMantemArquivoAnterior()
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("NUMLIC_10.XLS"));
        QVERIFY(escreveArquivo(caminho, "anterior"));
        QVERIFY(QDir(m_pasta.path()).mkdir(QStringLiteral(".~NUMLIC_10.XLS")));
        RecordingDialogSeam caixas;
        m_dm->participantesLicitacao(10);
        QCOMPARE(caixas.messageTexts(),
                 QStringList{
                     QStringLiteral("Aconteceu um erro desconhecido durante a conversão da tabela para o Ms-Excel")});
        QCOMPARE(caixas.messages().at(0).icon, DialogSeam::Critical);
        QCOMPARE(m_aguarde, (QList<bool>{true, false}));
        QCOMPARE(leArquivo(caminho), QByteArray("anterior"));
        QDir(m_pasta.path()).rmdir(QStringLiteral(".~NUMLIC_10.XLS"));
    }

    void pastaDoParametro()
    {
        QCOMPARE(m_dm->caminhoXls(), QString());
        m_dm->gravaCaminhoXls(QStringLiteral("/dados/planilhas/"));
        QCOMPARE(m_dm->caminhoXls(), QStringLiteral("/dados/planilhas/"));
        QCOMPARE(IniFile(m_bd.base->folder().filePath(QStringLiteral("JUVYKPARAM.INI")))
                     .readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOXLS")),
                 QStringLiteral("/dados/planilhas/"));
    }
};

QTEST_MAIN(TestLicitacaoEnvioMes)
#include "tst_LicitacaoEnvioMes.moc"
