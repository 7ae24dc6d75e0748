#include "app/CadCli.h"
#include "app/ConvertError.h"
#include "app/FuncoesTexto.h"
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/FbTransaction.h"
#include "platform/IniFile.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoFolder.h"
#include "support/FullDisk.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

#include <QTest>

class TestModuloDados : public QObject
{
    Q_OBJECT

private slots:
    void init() { limpaSolicitacaoTerminacao(); }
    void conectaAnoAtualEAnterior();
    void baseAusenteAvisaETermina();
    void baseQueNaoAbreDizPorque_data();
    void baseQueNaoAbreDizPorque();
    void anoInvalidoNaoAbreAnterior();
    void reconciliaErroDeAtualizacao();
    void criaCadCliComConexaoFechada();
    void conectaNasBasesDeDemonstracao();
    void reconectaAposPerderALigacao();
    void erroDoArmazemMostradoUmaVez();
};

void TestModuloDados::conectaAnoAtualEAnterior()
{
    TestInstallation ambiente;
    RecordingDialogSeam seam;
    ModuloDados dm;
    QCOMPARE(moduloDados, &dm);
    QVERIFY(!dm.m_conexao.isOpen());

    dm.m_conexao.open();
    QCOMPARE(dm.m_conexao.location(), ambiente.databasePath(2020));
    QCOMPARE(dm.m_mexer, QStringLiteral("2020"));
    TransactionGuard aberta(dm.m_conexao);

    // The previous year opens beside the current one: its open work survives.
    dm.m_conexaoAnt.open();
    QCOMPARE(dm.m_conexaoAnt.location(), ambiente.databasePath(2019));
    QVERIFY(dm.m_conexaoAnt.isOpen());
    QVERIFY(dm.m_conexao.isOpen());
    QVERIFY(dm.m_conexao.inTransaction());
    QVERIFY(dm.transacaoAberta());
    QVERIFY(!dm.reconectaSePerdida());
    aberta.commit();

    // A closed connection reopens on its next use, through its before-connect handler.
    dm.m_conexao.close();
    ambiente.writeIni(QByteArray("[BRUX]\r\nano=2019\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.root.toLocal8Bit() + "BRUX_8/\r\n");
    dm.m_conexao.database();
    QCOMPARE(dm.m_conexao.location(), ambiente.databasePath(2019));
    QCOMPARE(dm.m_mexer, QStringLiteral("2019"));
    QVERIFY(seam.messages().isEmpty());
    QVERIFY(!terminacaoSolicitada());
}

void TestModuloDados::baseAusenteAvisaETermina()
{
    TestInstallation ambiente("");
    ambiente.writeIni(QByteArray("[BRUX]\r\nano=2021\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.root.toLocal8Bit() + "BRUX_8/\r\n");
    RecordingDialogSeam seam;
    ModuloDados dm;
    QVERIFY_THROWS_EXCEPTION(FbError, dm.m_conexao.open());
    QVERIFY(!dm.m_conexao.isOpen());
    QCOMPARE(seam.messages().size(), 1);
    const DialogSeam::Message m = seam.messages().first();
    QCOMPARE(m.caption, QStringLiteral("Erro na Base de Dados"));
    // The engine's reason follows the message: here, no file at all.
    QCOMPARE(m.text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r") +
                         ambiente.databasePath(2021) + QStringLiteral("\rO arquivo não existe."));
    QCOMPARE(m.icon, DialogSeam::Critical);
    QVERIFY(terminacaoSolicitada());
    QVERIFY(terminacaoPorFalha());
    // "DA" reads as "BA": one year before the settings' year.
    QVERIFY(!baseDadosExiste("BRUX2021.FDB", "D"));
    QVERIFY(baseDadosExiste("BRUX2020.FDB", "DA"));
    QVERIFY(!baseDadosExiste("BRUX2019.FDB", "DA"));
}

// A database that is there but cannot be opened is told apart from a missing one by the reason
// that follows the start-up message: a file that is no database, a database of another on-disk
// version, one on a disk that can only be read.
void TestModuloDados::baseQueNaoAbreDizPorque_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("not a database") << "lixo"
                                    << "O arquivo não é um banco de dados do sistema";
    QTest::newRow("another on-disk version") << "versao"
                                             << "O arquivo é de outra versão do banco de dados (estrutura 13.0;";
    QTest::newRow("read-only disk")
        << "leitura"
        << "O banco de dados só pode ser lido (arquivo, pasta ou disco somente para leitura)";
}

void TestModuloDados::baseQueNaoAbreDizPorque()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    TestInstallation ambiente;
    ambiente.writeIni(QByteArray("[BRUX]\r\nano=2021\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.root.toLocal8Bit() + "BRUX_8/\r\n");
    const QString pasta = ambiente.root + QStringLiteral("BRUX_8/ARQ2021");
    std::unique_ptr<FullDisk> disco;
    if (caso == QLatin1String("leitura")) {
        disco = std::make_unique<FullDisk>(32 * 1024 * 1024);
        if (!disco->skipReason().isEmpty())
            QSKIP(qPrintable(disco->skipReason()));
        ambiente.previous.detach();
        QVERIFY(QFile::copy(ambiente.databasePath(2019), disco->filePath(QStringLiteral("BRUX2021.FDB"))));
        QVERIFY(disco->makeReadOnly());
        QVERIFY(QFile::link(disco->path(), pasta));
    } else {
        QVERIFY(QDir().mkpath(pasta));
        QFile f(pasta + QStringLiteral("/BRUX2021.FDB"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (caso == QLatin1String("lixo")) {
            f.write(QByteArray(20000, 'x'));
        } else {
            ambiente.previous.detach();
            QFile modelo(ambiente.databasePath(2019));
            QVERIFY(modelo.open(QIODevice::ReadOnly));
            QByteArray bytes = modelo.readAll();
            bytes[18] = char(0x0D); // the header's on-disk structure, 13 (a later engine's)
            f.write(bytes);
        }
    }
    RecordingDialogSeam seam;
    QString texto;
    QVERIFY(!baseDadosExiste(QStringLiteral("BRUX2021.FDB"), QStringLiteral("D"), &texto));
    QVERIFY2(texto.contains(motivo), qPrintable(texto));
    QVERIFY(seam.messages().isEmpty());
}

void TestModuloDados::anoInvalidoNaoAbreAnterior()
{
    TestInstallation ambiente;
    ambiente.writeIni("[BRUX]\r\nano=vinte\r\nUser_Name=SYSDBA\r\n");
    ModuloDados dm;
    QVERIFY_THROWS_EXCEPTION(ConvertError, dm.m_conexaoAnt.open());
    QVERIFY(!dm.m_conexaoAnt.isOpen());
}

// An attachment ended under the program (another attachment deletes it from the monitoring tables,
// as a server going down ends it) raises "connection shutdown": the box, then a new attachment.
void TestModuloDados::reconectaAposPerderALigacao()
{
    TestInstallation ambiente;
    RecordingDialogSeam seam;
    ModuloDados dm;
    ClientDataSet& cds = dm.m_cdsAux;
    cds.setCommandText(QStringLiteral("select current_connection as ID from rdb$database"));
    cds.open();
    const qint64 id = cds.field(QStringLiteral("ID")).asInteger();
    cds.close();
    ambiente.current.executeImmediate(
        QStringLiteral("delete from mon$attachments where mon$attachment_id = %1").arg(id));

    std::exception_ptr erro;
    try {
        cds.open();
    } catch (...) {
        erro = std::current_exception();
    }
    QVERIFY(erro);
    appException(erro);
    QCOMPARE(seam.messages().size(), 1);
    cds.open();
    QVERIFY(cds.field(QStringLiteral("ID")).asInteger() != id);
    cds.close();

    // With work open on the connection nothing is reopened under it.
    cds.open();
    const qint64 novo = cds.field(QStringLiteral("ID")).asInteger();
    cds.close();
    TransactionGuard aberta(dm.m_conexaoAnt);
    ambiente.current.executeImmediate(
        QStringLiteral("delete from mon$attachments where mon$attachment_id = %1").arg(novo));
    appException(std::make_exception_ptr(FbError(QStringLiteral("connection shutdown"), {335544856})));
    QCOMPARE(seam.messages().size(), 2);
    QVERIFY_THROWS_EXCEPTION(DataSetError, cds.open());
    aberta.rollback();
}

// A refusal of the datapacket store reaches the user once, in the translation's words.
void TestModuloDados::erroDoArmazemMostradoUmaVez()
{
    TestInstallation ambiente;
    ambiente.current.executeImmediate(QStringLiteral("create exception E_TRAVA 'base bloqueada'"));
    ambiente.current.executeImmediate(
        QStringLiteral("create trigger XML_TRAVA for XMLFORFILES before insert as begin exception E_TRAVA; end"));
    RecordingDialogSeam seam;
    ModuloDados dm;
    ClientDataSet ds;
    ds.addField(QStringLiteral("MES"), FieldType::String, 10);
    ds.createDataSet();
    ds.append();
    ds.field(QStringLiteral("MES")).setString(QStringLiteral("01"));
    ds.post();
    std::exception_ptr erro;
    try {
        dm.saveXmlDb(ds, QStringLiteral("TRAVADO.XML"));
    } catch (...) {
        erro = std::current_exception();
    }
    QVERIFY(erro);
    appException(erro);
    QCOMPARE(seam.messages().size(), 1);
    const QString texto = seam.messages().first().text;
    QVERIFY2(texto.startsWith(QStringLiteral("Ocorreram Problemas...\r")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("base bloqueada")), qPrintable(texto));
    QCOMPARE(ds.changeCount(), 1);
}

void TestModuloDados::criaCadCliComConexaoFechada()
{
    TestInstallation ambiente;
    ModuloDados dm;
    QVERIFY(dm.m_cadCli);
    QVERIFY(!dm.m_conexao.isOpen());
    QCOMPARE(dm.m_cadCli->exercicio(), QString());
    QCOMPARE(dm.m_cadCli->filtraDB("", "WHERE"), QString());
    dm.dataModuleCreate();
    QVERIFY(dm.m_cadCli);
    QVERIFY(!dm.m_conexao.isOpen());
}

void TestModuloDados::conectaNasBasesDeDemonstracao()
{
    QTemporaryDir dir;
    QString erro;
    QVERIFY2(DemoFolder::build(dir.path(), 2020, {3, 0.05}, nullptr, &erro, {}, TestDatabase::templatePath()),
             qPrintable(erro));
    // The demo databases belong to SYSDBA; an installation names its account in the settings.
    IniFile ini(IniFile::findNoCase(dir.path(), "BRUX.INI"));
    QVERIFY(ini.writeString("BRUX", "User_Name", "SYSDBA"));
    ProcessSettings settings;
    setExecutableFolder(settings, dir.path());
    RecordingDialogSeam seam;
    {
        ModuloDados dm;
        dm.m_conexao.open();
        dm.m_conexaoAnt.open();
        QCOMPARE(dm.m_conexao.location(), dir.path() + "/BRUX_8/ARQ2020/BRUX2020.FDB");
        QCOMPARE(dm.m_conexaoAnt.location(), dir.path() + "/BRUX_8/ARQ2019/BRUX2019.FDB");
        dm.m_cadCli->refreshConnection(-1);
        QCOMPARE(dm.m_cadCli->exercicio(), QStringLiteral("2020"));

        // The client and report-header datasets read the demo's client row.
        dm.m_qrCliente.open();
        QCOMPARE(dm.m_qrCliente.recordCount(), 1);
        QCOMPARE(dm.m_qrCliente.field("MEXER").asString(), QStringLiteral("2020"));
        dm.m_cdscliente.open();
        QCOMPARE(dm.m_cdscliente.fieldCount(), 138);
        QVERIFY(!dm.m_cdscliente.field("ENTIDADENOME").asString().isEmpty());
        dm.m_cdsCabRel.open();
        const QString cgc = soNumeros(dm.m_cdsCabRel.field("CGC").asString());
        QCOMPARE(dm.m_cdsCabRel.field("END_CGC").asString(),
                 dm.m_cdsCabRel.field("ENDERE").asString() + "  -  CNPJ: " + cgc.left(2) + "." + cgc.mid(2, 3) + "." +
                     cgc.mid(5, 3) + "/" + cgc.mid(8, 4) + "-" + cgc.mid(12, 2));
        QCOMPARE(dm.m_cdsCabRel.field("ANO").asString(),
                 QStringLiteral("Orçamento Programa     -     Exercício de  2020"));
    }
    QVERIFY(seam.messages().isEmpty());
}

void TestModuloDados::reconciliaErroDeAtualizacao()
{
    TestInstallation ambiente;
    TableSeed(ambiente.current).entity(1, "Prefeitura");
    RecordingDialogSeam seam;
    ModuloDados dm;
    dm.m_cdsAux.setCommandText("select empresa, nome from tabempresa");
    dm.m_cdsAux.open();
    dm.m_cdsAux.append();
    dm.m_cdsAux.field("EMPRESA").setValue(1);
    dm.m_cdsAux.field("NOME").setValue("Repetida");
    dm.m_cdsAux.post();
    QCOMPARE(dm.m_cdsAux.applyUpdates(-1), 1);
    dm.cdsXMLReconcileError(dm.m_cdsAux.updateErrors().first());
    QCOMPARE(seam.messages().size(), 1);
    QVERIFY2(seam.messageTexts().first().contains("Violação de Chave Primária! Registro já Existe..."),
             qPrintable(seam.messageTexts().first()));
}

QTEST_GUILESS_MAIN(TestModuloDados)
#include "tst_ModuloDados.moc"
