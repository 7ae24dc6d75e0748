/*
 * Checks the data module TDM: how its current-year and previous-year connections find their
 * databases from BRUX.INI, what happens when a database or the year is unusable, and how the
 * module's datasets and its CadCli behave. Most tests build an AmbienteBrux with databases and
 * settings, then a TDM on top of it, and open the connections explicitly because building the
 * module leaves them closed. The demonstration test builds a whole demo folder instead. Dialogs
 * are caught by RecordingDialogSeam, so a test can count and read them.
 */
#include "AmbienteBrux.h"
#include "app/BaseDados.h"
#include "app/EConvertError.h"
#include "app/classe_cadcli.h"
#include "app/funcoes.h"
#include "platform/FbError.h"
#include "platform/FbTransaction.h"
#include "platform/IniFile.h"
#include "schema/DemoFolder.h"
#include "support/RecordingDialogSeam.h"

#include <QtTest>

class TestBaseDados : public QObject
{
    Q_OBJECT

private slots:
    void init() { LimpaSolicitacaoTerminacao(); }
    void conectaAnoAtualEAnterior();
    void baseAusenteAvisaETermina();
    void anoInvalidoNaoAbreAnterior();
    void reconciliaErroDeAtualizacao();
    void criaCadCliComConexaoFechada();
    void conectaNasBasesDeDemonstracao();
};

void TestBaseDados::conectaAnoAtualEAnterior()
{
    AmbienteBrux ambiente;
    RecordingDialogSeam seam;
    TDM dm;
    // Constructing the module also sets the global DM pointer to it.
    QCOMPARE(DM, &dm);
    QVERIFY(!dm.Conexao.isOpen());

    dm.Conexao.open();
    QCOMPARE(dm.Conexao.location(), ambiente.arquivo(2020));
    QCOMPARE(dm.MEXER, QStringLiteral("2020"));
    // Left open on purpose, so the checks after the previous year's opening can show that this
    // transaction is still running.
    dm.Conexao.startTransaction(Transacao);

    // The previous year opens beside the current one: its open work survives.
    dm.ConexaoAnt.open();
    QCOMPARE(dm.ConexaoAnt.location(), ambiente.arquivo(2019));
    QVERIFY(dm.ConexaoAnt.isOpen());
    QVERIFY(dm.Conexao.isOpen());
    QVERIFY(dm.Conexao.inTransaction());
    QVERIFY(dm.TransacaoAberta());
    // False here means there was nothing to reconnect, as the connection was never lost.
    QVERIFY(!dm.ReconectaSePerdida());
    dm.Conexao.commit();

    // A closed connection reopens on its next use, through its before-connect handler.
    dm.Conexao.close();
    // Changing the year while the connection is closed makes the reread visible: location and
    // MEXER must both move from 2020 to 2019.
    ambiente.gravaIni(QByteArray("[BRUX]\r\nano=2019\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.raiz.toLocal8Bit() + "BRUX_8/\r\n");
    dm.Conexao.database();
    QCOMPARE(dm.Conexao.location(), ambiente.arquivo(2019));
    QCOMPARE(dm.MEXER, QStringLiteral("2019"));
    QVERIFY(seam.messages().isEmpty());
    QVERIFY(!TerminacaoSolicitada());
}

void TestBaseDados::baseAusenteAvisaETermina()
{
    AmbienteBrux ambiente("");
    // The settings ask for 2021, a year for which there is no database.
    ambiente.gravaIni(QByteArray("[BRUX]\r\nano=2021\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.raiz.toLocal8Bit() + "BRUX_8/\r\n");
    RecordingDialogSeam seam;
    TDM dm;
    // The open fails twice over: the user gets one critical message and a termination request, and
    // the caller still gets the exception, so it cannot go on with a closed connection.
    QVERIFY_THROWS_EXCEPTION(FbError, dm.Conexao.open());
    QVERIFY(!dm.Conexao.isOpen());
    QCOMPARE(seam.messages().size(), 1);
    const DialogSeam::Message m = seam.messages().first();
    QCOMPARE(m.caption, QStringLiteral("Erro na Base de Dados"));
    QCOMPARE(m.text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    QCOMPARE(m.icon, DialogSeam::Critical);
    QVERIFY(TerminacaoSolicitada());
    // "DA" reads as "BA": one year before the settings' year.
    QVERIFY(!BaseDadosExiste("BRUX2021.FDB", "D"));
    QVERIFY(BaseDadosExiste("BRUX2020.FDB", "DA"));
    // From the settings' 2021, "DA" leads to 2020. BRUX2020.FDB is found there, but BRUX2019.FDB
    // is not.
    QVERIFY(!BaseDadosExiste("BRUX2019.FDB", "DA"));
}

void TestBaseDados::anoInvalidoNaoAbreAnterior()
{
    AmbienteBrux ambiente;
    // The previous year is calculated from this text, so a word in place of a number must stop the
    // opening with a conversion error.
    ambiente.gravaIni("[BRUX]\r\nano=vinte\r\nUser_Name=SYSDBA\r\n");
    TDM dm;
    QVERIFY_THROWS_EXCEPTION(EConvertError, dm.ConexaoAnt.open());
    QVERIFY(!dm.ConexaoAnt.isOpen());
}

void TestBaseDados::criaCadCliComConexaoFechada()
{
    AmbienteBrux ambiente;
    TDM dm;
    QVERIFY(dm.CadCli);
    QVERIFY(!dm.Conexao.isOpen());
    // With the connection closed these answer with empty text and do not open it.
    QCOMPARE(dm.CadCli->Exercicio(), QString());
    QCOMPARE(dm.CadCli->FiltraDB("", "WHERE"), QString());
    // Running the creation handler on a module already built must leave it with a CadCli and still
    // not connect.
    dm.DataModuleCreate();
    QVERIFY(dm.CadCli);
    QVERIFY(!dm.Conexao.isOpen());
}

void TestBaseDados::conectaNasBasesDeDemonstracao()
{
    QTemporaryDir dir;
    QString erro;
    QVERIFY2(DemoFolder::build(dir.path(), 2020, {3, 0.05}, nullptr, &erro), qPrintable(erro));
    // The demo databases belong to SYSDBA; an installation names its account in the settings.
    IniFile ini(IniFile::findNoCase(dir.path(), "BRUX.INI"));
    QVERIFY(ini.writeString("BRUX", "User_Name", "SYSDBA"));
    // A process-wide setting, so it is cleared again at the end of the test.
    DefinePastaExecutavel(dir.path());
    RecordingDialogSeam seam;
    {
        // The inner block destroys the module before the executable folder is cleared.
        TDM dm;
        dm.Conexao.open();
        dm.ConexaoAnt.open();
        QCOMPARE(dm.Conexao.location(), dir.path() + "/BRUX_8/ARQ2020/BRUX2020.FDB");
        QCOMPARE(dm.ConexaoAnt.location(), dir.path() + "/BRUX_8/ARQ2019/BRUX2019.FDB");
        dm.CadCli->refreshConnection(-1);
        QCOMPARE(dm.CadCli->Exercicio(), QStringLiteral("2020"));

        // The client and report-header datasets read the demo's client row.
        dm.qrCliente.open();
        QCOMPARE(dm.qrCliente.recordCount(), 1);
        QCOMPARE(dm.qrCliente.field("MEXER").asString(), QStringLiteral("2020"));
        dm.cdscliente.open();
        QCOMPARE(dm.cdscliente.fieldCount(), 138);
        QVERIFY(!dm.cdscliente.field("ENTIDADENOME").asString().isEmpty());
        dm.cdsCabRel.open();
        const QString cgc = SoNumeros(dm.cdsCabRel.field("CGC").asString());
        // The expected text is rebuilt from the bare digits in groups of 2, 3, 3, 4 and 2:
        // 12345678000190 becomes 12.345.678/0001-90.
        QCOMPARE(dm.cdsCabRel.field("END_CGC").asString(),
                 dm.cdsCabRel.field("ENDERE").asString() + "  -  CNPJ: " + cgc.left(2) + "." + cgc.mid(2, 3) + "." +
                     cgc.mid(5, 3) + "/" + cgc.mid(8, 4) + "-" + cgc.mid(12, 2));
        QCOMPARE(dm.cdsCabRel.field("ANO").asString(),
                 QStringLiteral("Orçamento Programa     -     Exercício de  2020"));
    }
    DefinePastaExecutavel(QString());
    QVERIFY(seam.messages().isEmpty());
}

void TestBaseDados::reconciliaErroDeAtualizacao()
{
    AmbienteBrux ambiente;
    // Stored directly in the database, so the dataset's later insert of the same key has something
    // to collide with.
    ambiente.atual.executeImmediate("insert into tabempresa (empresa, nome) values (1, 'Prefeitura')");
    RecordingDialogSeam seam;
    TDM dm;
    dm.CdsAux.setCommandText("select empresa, nome from tabempresa");
    dm.CdsAux.open();
    dm.CdsAux.append();
    dm.CdsAux.field("EMPRESA").setValue(1);
    dm.CdsAux.field("NOME").setValue("Repetida");
    // Posting only records the row in the dataset; the primary key is checked when applyUpdates
    // sends it.
    dm.CdsAux.post();
    QCOMPARE(dm.CdsAux.applyUpdates(-1), 1);
    // The handler is called directly with the recorded error, and must turn the engine's text into
    // the one message about a repeated key.
    dm.CdsXMLReconcileError(dm.CdsAux.updateErrors().first());
    QCOMPARE(seam.messages().size(), 1);
    QVERIFY2(seam.messageTexts().first().contains("Violação de Chave Primária! Registro já Existe..."),
             qPrintable(seam.messageTexts().first()));
}

QTEST_GUILESS_MAIN(TestBaseDados)
#include "tst_BaseDados.moc"
