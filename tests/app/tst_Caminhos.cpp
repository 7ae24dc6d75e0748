#include "app/Caminhos.h"
#include "app/ConvertError.h"
#include "platform/FbDatabase.h"
#include "support/EmptyInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

void gravaIni(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

} // namespace

class TestCaminhos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pastaIniSemTerminalServices();
    void pastaIniCopiaPorUsuario();
    void pastaIniPorDominio_data();
    void pastaIniPorDominio();
    void retornaCaminhoLocal_data();
    void retornaCaminhoLocal();
    void retornaCaminhoServidor_data();
    void retornaCaminhoServidor();
    void retornaCaminhoFalhas();
    void pastasDaMaquinaNaGrafiaExistente();
    void parametrosConexao();
    void versaoExe();

private:
    QString exe() const { return m_instalacao->exe(); }
    std::unique_ptr<EmptyInstallation> m_instalacao;
};

void TestCaminhos::init()
{
    m_instalacao = std::make_unique<EmptyInstallation>();
}

void TestCaminhos::cleanup()
{
    m_instalacao.reset();
}

void TestCaminhos::pastaIniSemTerminalServices()
{
    QCOMPARE(pastaINI(), exe());
    gravaIni(exe() + "brux.ini", "[BRUX]\r\nano=2020\r\nTERMINAL_SERVICES= N \r\n");
    QCOMPARE(pastaINI("BRUX.INI", false), exe());
    QCOMPARE(arquivoBruxIni(), exe() + "brux.ini");
    QVERIFY(!terminalServices());
    QVERIFY(!QFileInfo::exists(m_instalacao->root() + "/xdg/Dunmoral"));
}

void TestCaminhos::pastaIniCopiaPorUsuario()
{
    gravaIni(exe() + "Brux.ini", "[brux]\r\nAno=2020\r\nterminal_services= S\r\n");
    QVERIFY(terminalServices());

    // Without APPDATA the per-user root is the platform's configuration folder.
    const QString xdg = m_instalacao->root() + "/xdg/Dunmoral/BRUX_8/";
    QCOMPARE(pastaINI(), xdg);
    QVERIFY(QFileInfo::exists(xdg + "Brux.ini"));

    // The user's copy is kept: a later change beside the executable does not overwrite it.
    gravaIni(xdg + "Brux.ini", "[BRUX]\r\nAno=2031\r\nTERMINAL_SERVICES=S\r\n");
    QCOMPARE(pastaINI(), xdg);
    gravaIni(exe() + "Brux.ini", "[BRUX]\r\nAno=2020\r\nTERMINAL_SERVICES=S\r\nCaminho_Base_Dados=/x/\r\n");
    QCOMPARE(pastaINI(), xdg);
    QCOMPARE(retornaCaminho("B"), QStringLiteral("ARQ2031/"));

    m_instalacao->settings().setEnvironment("APPDATA", (m_instalacao->root() + "/appdata").toLocal8Bit());
    QCOMPARE(pastaINI(), m_instalacao->root() + "/appdata/Dunmoral/BRUX_8/");
}

// On the maker's domain the copy goes under the name of the folder above the executable's, its
// blanks as "_"; any other domain keeps the plain folder.
void TestCaminhos::pastaIniPorDominio_data()
{
    QTest::addColumn<QString>("dominio");
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("dominio da casa") << " dcDunmoral "
                                     << "Cidade Alta/bin"
                                     << "/Dunmoral/Cidade_Alta/BRUX_8/";
    QTest::newRow("outro dominio") << "DCOUTRO"
                                   << "Cidade Alta/bin"
                                   << "/Dunmoral/BRUX_8/";
}

void TestCaminhos::pastaIniPorDominio()
{
    QFETCH(QString, dominio);
    QFETCH(QString, exe);
    QFETCH(QString, esperado);
    const QString pasta = m_instalacao->root() + "/" + exe + "/";
    QVERIFY(QDir().mkpath(pasta));
    setExecutableFolder(m_instalacao->settings(), pasta);
    gravaIni(pasta + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nTERMINAL_SERVICES=S\r\n");
    m_instalacao->settings().setEnvironment("USERDOMAIN", dominio.toLocal8Bit());
    const QString porUsuario = m_instalacao->root() + "/xdg" + esperado;
    QCOMPARE(pastaINI(), porUsuario);
    QVERIFY(QFileInfo::exists(porUsuario + "BRUX.INI"));
}

void TestCaminhos::retornaCaminhoLocal_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("D") << "D"
                       << "/dados/brux_8/cidades/ARQ2020/";
    QTest::newRow("B") << "B"
                       << "/dados/brux_8/cidades/ARQ2020/";
    QTest::newRow("BA") << "BA"
                        << "/dados/brux_8/cidades/ARQ2019/";
    QTest::newRow("ba minusculo") << "ba"
                                  << "/dados/brux_8/cidades/ARQ2019/";
    QTest::newRow("BA2") << "BA2"
                         << "/dados/brux_8/cidades/ARQ2018/";
    QTest::newRow("da") << "da"
                        << "/dados/brux_8/cidades/ARQ2019/";
    QTest::newRow("TD raiz") << "TD"
                             << "/dados/BRUX_8/TABDEF/";
    QTest::newRow("EXE") << "EXE"
                         << "/dados/BRUX_8/";
    QTest::newRow("AP") << "AP"
                        << "/dados/brux_8/cidades/";
    QTest::newRow("outro codigo") << "XYZ"
                                  << "/dados/BRUX_8/TABDEF/";
    QTest::newRow("B2A") << "B2A"
                         << "/dados/brux_8/cidades/ARQ2018/";
    // No local folder of their own: the table-definition folder, as for any other code.
    QTest::newRow("DS") << "DS"
                        << "/dados/BRUX_8/TABDEF/";
    QTest::newRow("BS") << "BS"
                        << "/dados/BRUX_8/TABDEF/";
    QTest::newRow("BS com anos") << "BS2"
                                 << "/dados/BRUX_8/TABDEF/";
    QTest::newRow("B5A") << "B5A"
                         << "/dados/BRUX_8/TABDEF/";
}

void TestCaminhos::retornaCaminhoLocal()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados=/dados/brux_8/cidades/\r\n");
    QCOMPARE(retornaCaminho(codigo), esperado);
}

void TestCaminhos::retornaCaminhoServidor_data()
{
    QTest::addColumn<QString>("so");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado"); // $T is the temporary folder
    QTest::newRow("D") << ""
                       << "D"
                       << "$T/share/BRUX_8/ARQ2020/";
    QTest::newRow("B") << ""
                       << "B"
                       << "srv:C:\\BRUX_8\\ARQ2020\\";
    QTest::newRow("BA") << ""
                        << "BA"
                        << "srv:C:\\BRUX_8\\ARQ2019\\";
    QTest::newRow("B3A") << ""
                         << "B3A"
                         << "srv:C:\\BRUX_8\\ARQ2017\\";
    QTest::newRow("DA2") << ""
                         << "DA2"
                         << "$T/share/BRUX_8/ARQ2018/";
    QTest::newRow("TD criado") << ""
                               << "TD"
                               << "$T/share/BRUX_8/TABDEF/";
    QTest::newRow("TB") << ""
                        << "TB"
                        << "srv:C:\\BRUX_8\\TABDEF\\";
    QTest::newRow("DE criado") << ""
                               << "DE"
                               << "$T/share/BRUX_8/ARQ2020/EXPORTA/";
    QTest::newRow("desconhecido") << ""
                                  << "XYZ"
                                  << "";
    QTest::newRow("LINUX B") << "LINUX"
                             << "B"
                             << "srv:C:\\BRUX_8\\ARQ2020/";
    QTest::newRow("LINUX D") << "linux"
                             << "D"
                             << "$T/share/BRUX_8/ARQ2020/";
}

void TestCaminhos::retornaCaminhoServidor()
{
    QFETCH(QString, so);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    const QString share = m_instalacao->root() + "/share/BRUX_8/";
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nServidor=srv\r\nCaminho_Base_Dados=C:\\BRUX_8\\\r\n"
                                 "Diretorio_Servidor=" +
                                     share.toLocal8Bit() + "\r\nSO_Servidor=" + so.toLatin1() + "\r\n");
    esperado.replace("$T", m_instalacao->root());
    QCOMPARE(retornaCaminho(codigo), esperado);
    if (codigo == "TD" || codigo == "DE")
        QVERIFY(QFileInfo(esperado).isDir());
}

void TestCaminhos::retornaCaminhoFalhas()
{
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=vinte\r\nCaminho_Base_Dados=/dados/\r\n");
    QCOMPARE(retornaCaminho("D"), QStringLiteral("/dados/ARQvinte/"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, retornaCaminho("BA"));

    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados=/proc/sem_acesso/\r\n");
    try {
        retornaCaminho("DE");
        QFAIL("a folder that cannot be created must be reported");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Não é possível criar o diretório: /proc/sem_acesso/ARQ2020/EXPORTA/"));
    }

    // Saved in UTF-8, an accented folder comes out garbled: where it is not found, the encoding is
    // named.
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados=/proc/espa\xc3\xa7o/\r\n");
    try {
        retornaCaminho("DE");
        QFAIL("a folder that cannot be created must be reported");
    } catch (const std::runtime_error& e) {
        const QString texto = QString::fromUtf8(e.what());
        QVERIFY2(texto.startsWith(QStringLiteral("Não é possível criar o diretório: /proc/espaÃ§o/")) &&
                     texto.contains(QStringLiteral("%1BRUX.INI está gravado em UTF-8").arg(exe())),
                 qPrintable(texto));
    }
    QString motivo;
    QVERIFY(!baseDadosExiste(QStringLiteral("BRUX2020.FDB"), QStringLiteral("D"), &motivo));
    QVERIFY2(motivo.startsWith(QStringLiteral("/proc/espaÃ§o/ARQ2020/BRUX2020.FDB")) &&
                 motivo.contains(QStringLiteral("está gravado em UTF-8")),
             qPrintable(motivo));

    // A line too long for the file: no path is given from it, and the key is named.
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=" + QByteArray(IniFile::kMaxLine, ' ') + "2020\r\n");
    for (const char* codigo : {"D", "B", "TD"}) {
        try {
            retornaCaminho(QString::fromLatin1(codigo));
            QFAIL("a path from a line too long");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("O valor da chave \"Ano\" da seção [BRUX] do arquivo de configuração %1BRUX.INI "
                                    "passa de 4096 caracteres; corrija-o.")
                         .arg(exe()));
        }
    }
}

// A folder of this machine spelled in small letters is the folder the codes lead to; a folder
// that does not exist yet is written as the settings name it.
void TestCaminhos::pastasDaMaquinaNaGrafiaExistente()
{
    const QString raiz = m_instalacao->root();
    QVERIFY(QDir().mkpath(raiz + "/local/brux_8/cidades"));
    QVERIFY(QDir().mkpath(raiz + "/local/brux_8/tabdef"));
    gravaIni(exe() + "BRUX.INI",
             "[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados=" + raiz.toLocal8Bit() + "/local/BRUX_8/cidades/\r\n");
    QCOMPARE(retornaCaminho("TD"), raiz + "/local/brux_8/tabdef/");
    QCOMPARE(retornaCaminho("EXE"), raiz + "/local/brux_8/");

    QVERIFY(QDir().mkpath(raiz + "/share/brux_8"));
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nServidor=srv\r\nCaminho_Base_Dados=C:\\brux_8\\\r\n"
                                 "Diretorio_Servidor=" +
                                     raiz.toLocal8Bit() + "/share/BRUX_8/\r\n");
    QCOMPARE(retornaCaminho("TD"), raiz + "/share/brux_8/TABDEF/");
    QVERIFY(QFileInfo(raiz + "/share/brux_8/TABDEF").isDir());
    QVERIFY(!QFileInfo::exists(raiz + "/share/BRUX_8"));
    QCOMPARE(retornaCaminho("EXE"), raiz + "/share/brux_8/");
    // As the server sees its folders, the root keeps the settings' own form.
    QCOMPARE(retornaCaminho("TB"), QStringLiteral("srv:C:\\BRUX_8\\TABDEF\\"));
}

void TestCaminhos::parametrosConexao()
{
    FbConnectParams p = ::parametrosConexao();
    QCOMPARE(p.user, QStringLiteral("DUNBRUX8"));
    QCOMPARE(p.password, QStringLiteral("wodz"));
    QCOMPARE(p.role, QStringLiteral("RoleName"));
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nuser_name=SYSDBA\r\npassword=segredo\r\nRoleName=\r\n");
    p = ::parametrosConexao();
    QCOMPARE(p.user, QStringLiteral("SYSDBA"));
    QCOMPARE(p.password, QStringLiteral("segredo"));
    QCOMPARE(p.role, QString());
}

void TestCaminhos::versaoExe()
{
    QCoreApplication::setApplicationVersion(QString());
    QCOMPARE(::versaoExe(), QString());
    QCoreApplication::setApplicationVersion("8.0.1");
    QCOMPARE(::versaoExe(), QStringLiteral("8.0.1.0"));
    QCOMPARE(::versaoExe("  "), QStringLiteral("8.0.1.0"));
    QCOMPARE(::versaoExe("STN"), QStringLiteral("STN (8.0.1.0)"));
}

QTEST_GUILESS_MAIN(TestCaminhos)
#include "tst_Caminhos.moc"
