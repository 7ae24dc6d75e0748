#include "AmbienteBrux.h"
#include "app/BaseDados.h"
#include "app/EConvertError.h"
#include "app/classe_cadcli.h"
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
    void bibliotecaDoCliente();
    void criaCadCliComConexaoFechada();
    void conectaNasBasesDeDemonstracao();
};

void TestBaseDados::conectaAnoAtualEAnterior()
{
    AmbienteBrux ambiente;
    RecordingDialogSeam seam;
    TDM dm;
    QCOMPARE(DM, &dm);
    QVERIFY(!dm.Conexao.Connected());

    dm.Conexao.Open();
    QCOMPARE(dm.Conexao.Database, ambiente.arquivo(2020));
    QCOMPARE(dm.MEXER, QStringLiteral("2020"));
    FbTransaction& tr = dm.Transacao();
    tr.start();

    // The previous year opens beside the current one: its open work survives.
    dm.ConexaoAnt.Open();
    QCOMPARE(dm.ConexaoAnt.Database, ambiente.arquivo(2019));
    QVERIFY(dm.ConexaoAnt.Connected());
    QVERIFY(dm.Conexao.Connected());
    QVERIFY(tr.isActive());
    QVERIFY(dm.TransacaoAberta());
    QVERIFY(!dm.ReconectaSePerdida());
    tr.commit();

    // A closed connection reopens on its next use, through its before-connect handler.
    dm.Conexao.Close();
    ambiente.gravaIni(QByteArray("[BRUX]\r\nano=2019\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.raiz.toLocal8Bit() + "BRUX_8/\r\n");
    dm.Conexao.banco();
    QCOMPARE(dm.Conexao.Database, ambiente.arquivo(2019));
    QCOMPARE(dm.MEXER, QStringLiteral("2019"));
    QVERIFY(seam.messages().isEmpty());
    QVERIFY(!TerminacaoSolicitada());
}

void TestBaseDados::baseAusenteAvisaETermina()
{
    AmbienteBrux ambiente("");
    ambiente.gravaIni(QByteArray("[BRUX]\r\nano=2021\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.raiz.toLocal8Bit() + "BRUX_8/\r\n");
    RecordingDialogSeam seam;
    TDM dm;
    QVERIFY_THROWS_EXCEPTION(FbError, dm.Conexao.Open());
    QVERIFY(!dm.Conexao.Connected());
    QCOMPARE(seam.messages().size(), 1);
    const DialogSeam::Message m = seam.messages().first();
    QCOMPARE(m.caption, QStringLiteral("Erro na Base de Dados"));
    QCOMPARE(m.text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    QCOMPARE(m.icon, DialogSeam::Critical);
    QVERIFY(TerminacaoSolicitada());
    // "DA" reads as "BA": one year before the settings' year.
    QVERIFY(!BaseDadosExiste("BRUX2021.FDB", "D"));
    QVERIFY(BaseDadosExiste("BRUX2020.FDB", "DA"));
    QVERIFY(!BaseDadosExiste("BRUX2019.FDB", "DA"));
}

void TestBaseDados::anoInvalidoNaoAbreAnterior()
{
    AmbienteBrux ambiente;
    ambiente.gravaIni("[BRUX]\r\nano=vinte\r\nUser_Name=SYSDBA\r\n");
    TDM dm;
    QVERIFY_THROWS_EXCEPTION(EConvertError, dm.ConexaoAnt.Open());
    QVERIFY(!dm.ConexaoAnt.Connected());
}

void TestBaseDados::bibliotecaDoCliente()
{
    AmbienteBrux ambiente;
    TDM dm;
    dm.Conexao.Open();
    dm.ConexaoAnt.Open();
    QCOMPARE(dm.Conexao.VendorLib, QStringLiteral("gds32.DLL"));
    QCOMPARE(dm.ConexaoAnt.VendorLib, QStringLiteral("FBCLIENT.DLL"));
    dm.Conexao.Close();
    dm.ConexaoAnt.Close();
    ambiente.gravaIni(QByteArray("[BRUX]\r\nano=2020\r\nDLL=fbclient.dll\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                      ambiente.raiz.toLocal8Bit() + "BRUX_8/\r\n");
    dm.Conexao.Open();
    dm.ConexaoAnt.Open();
    QCOMPARE(dm.Conexao.VendorLib, QStringLiteral("fbclient.dll"));
    QCOMPARE(dm.ConexaoAnt.VendorLib, QStringLiteral("fbclient.dll"));
}

void TestBaseDados::criaCadCliComConexaoFechada()
{
    AmbienteBrux ambiente;
    TDM dm;
    QVERIFY(dm.CadCli);
    QVERIFY(!dm.Conexao.Connected());
    QCOMPARE(dm.CadCli->Exercicio(), QString());
    QCOMPARE(dm.CadCli->FiltraDB("", "WHERE"), QString());
    dm.DataModuleCreate();
    QVERIFY(dm.CadCli);
    QVERIFY(!dm.Conexao.Connected());
}

void TestBaseDados::conectaNasBasesDeDemonstracao()
{
    QTemporaryDir dir;
    QString erro;
    QVERIFY2(DemoFolder::build(dir.path(), 2020, {3, 0.05}, nullptr, &erro), qPrintable(erro));
    // The demo databases belong to SYSDBA; an installation names its account in the settings.
    IniFile ini(IniFile::findNoCase(dir.path(), "BRUX.INI"));
    QVERIFY(ini.writeString("BRUX", "User_Name", "SYSDBA"));
    DefinePastaExecutavel(dir.path());
    RecordingDialogSeam seam;
    {
        TDM dm;
        dm.Conexao.Open();
        dm.ConexaoAnt.Open();
        QCOMPARE(dm.Conexao.Database, dir.path() + "/BRUX_8/ARQ2020/BRUX2020.FDB");
        QCOMPARE(dm.ConexaoAnt.Database, dir.path() + "/BRUX_8/ARQ2019/BRUX2019.FDB");
        dm.CadCli->refreshConnection(-1);
        QCOMPARE(dm.CadCli->Exercicio(), QStringLiteral("2020"));
    }
    DefinePastaExecutavel(QString());
    QVERIFY(seam.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestBaseDados)
#include "tst_BaseDados.moc"
