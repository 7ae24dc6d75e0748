/*
 * Checks how the program finds its settings file, derives data paths and connection parameters
 * from it, and turns database and other errors into explained dialogs. Before each test a fresh
 * temporary folder is declared as the executable's folder, so the functions under test read the
 * settings written there. Tests that raise dialogs first create a RecordingDialogSeam and then
 * inspect the messages it collected. The last three tests drop that folder and use AmbienteBrux,
 * so that the error texts come from a real Firebird database. The environment variables, the
 * reconnection callback and the termination request outlive a single test, so the tests set or
 * clear them before relying on them.
 */
#include "AmbienteBrux.h"
#include "app/ModuloDados.h"
#include "app/ConvertError.h"
#include "app/uAppException.h"
#include "platform/DataSetError.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "support/RecordingDialogSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes the bytes as given, without text mode, so the CRLF breaks and the encoding reach the disk
// unchanged. Earlier content is truncated, which lets a test rewrite its settings midway, and the
// file is closed when f goes out of scope, before the caller reads it.
void gravaIni(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// contaReconexao is a plain function without arguments, so its count has to live outside it; the
// test sets it to zero before use.
int g_reconexoes = 0;
void contaReconexao()
{
    ++g_reconexoes;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test, and for table-driven tests around
// each row. A row therefore starts with an empty executable folder and has to write its own
// settings file.
class TestUAppException : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pastaIniSemTerminalServices();
    void pastaIniCopiaPorUsuario();
    void retornaCaminhoLocal_data();
    void retornaCaminhoLocal();
    void retornaCaminhoServidor_data();
    void retornaCaminhoServidor();
    void retornaCaminhoFalhas();
    void parametrosConexao();
    void traduzErroBanco_data();
    void traduzErroBanco();
    void appException_data();
    void appException();
    void appExceptionReconecta();
    void textoErroIB();
    void trataErroBanco_data();
    void trataErroBanco();
    void trataErroBancoComErrosReais();
    void trataErroBancoBloqueioDeManutencao();
    void trataErroBancoConflitoDeAtualizacao();

private:
    // Ends with a slash because callers append a file name directly. It reads m_dir, so it must
    // not be called after cleanup().
    QString exe() const { return m_dir->path() + "/exe/"; }
    // Owns the temporary folder, which is deleted from disk on reset; null between cleanup() and
    // the next init().
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestUAppException::init()
{
    m_dir.reset(new QTemporaryDir);
    QDir().mkpath(exe());
    definePastaExecutavel(exe());
    // Removes any value from the host, so that the per-user folder falls back to the configuration
    // folder set on the next line.
    qunsetenv("APPDATA");
    // Keeps per-user copies inside the temporary folder and away from the real user's
    // configuration.
    qputenv("XDG_CONFIG_HOME", (m_dir->path() + "/xdg").toLocal8Bit());
}

void TestUAppException::cleanup()
{
    // The executable folder is cleared before the directory it names is deleted. A second call is
    // harmless, which the database tests rely on: they call cleanup() themselves and Qt calls it
    // again afterwards.
    definePastaExecutavel(QString());
    m_dir.reset();
}

void TestUAppException::pastaIniSemTerminalServices()
{
    // With no settings file at all, the answer is the executable's own folder.
    QCOMPARE(pastaINI(), exe());
    // The file is written in lower case but asked for as BRUX.INI, so the lookup must ignore case,
    // and arquivoBruxIni must return the name as it is on disk. The spaces around N must not
    // matter either.
    gravaIni(exe() + "brux.ini", "[BRUX]\r\nano=2020\r\nTERMINAL_SERVICES= N \r\n");
    QCOMPARE(pastaINI("BRUX.INI", false), exe());
    QCOMPARE(arquivoBruxIni(), exe() + "brux.ini");
    QVERIFY(!terminalServices());
    // Without terminal services nothing may be created in the user's configuration folder.
    QVERIFY(!QFileInfo::exists(m_dir->path() + "/xdg/Dunmoral"));
}

void TestUAppException::pastaIniCopiaPorUsuario()
{
    // Section and key are in lower case and the value has a leading space; the setting must still
    // be recognised as on.
    gravaIni(exe() + "Brux.ini", "[brux]\r\nAno=2020\r\nterminal_services= S\r\n");
    QVERIFY(terminalServices());

    // Without APPDATA the per-user root is the platform's configuration folder.
    const QString xdg = m_dir->path() + "/xdg/Dunmoral/BRUX_8/";
    // Asking for the folder has a side effect: it creates the per-user folder and copies the
    // settings file into it, as the next check shows.
    QCOMPARE(pastaINI(), xdg);
    QVERIFY(QFileInfo::exists(xdg + "Brux.ini"));

    // The user's copy is kept: a later change beside the executable does not overwrite it.
    gravaIni(xdg + "Brux.ini", "[BRUX]\r\nAno=2031\r\nTERMINAL_SERVICES=S\r\n");
    QCOMPARE(pastaINI(), xdg);
    gravaIni(exe() + "Brux.ini", "[BRUX]\r\nAno=2020\r\nTERMINAL_SERVICES=S\r\nCaminho_Base_Dados=/x/\r\n");
    QCOMPARE(pastaINI(), xdg);
    // The year 2031 comes from the user's copy. The missing /x/ prefix shows that the base path
    // was not read from the file beside the executable either.
    QCOMPARE(retornaCaminho("B"), QStringLiteral("ARQ2031/"));

    // Once APPDATA is set it takes precedence over the configuration folder.
    qputenv("APPDATA", (m_dir->path() + "/appdata").toLocal8Bit());
    QCOMPARE(pastaINI(), m_dir->path() + "/appdata/Dunmoral/BRUX_8/");
}

void TestUAppException::retornaCaminhoLocal_data()
{
    // Without a server in the settings, codes D and B lead to the same local folder.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("D") << "D"
                       << "/dados/brux_8/cidades/ARQ2020/";
    QTest::newRow("B") << "B"
                       << "/dados/brux_8/cidades/ARQ2020/";
    // The A suffix means the year before, so 2020 gives 2019; a number sets the distance, so BA2
    // gives 2020 - 2 = 2018. Case is ignored.
    QTest::newRow("BA") << "BA"
                        << "/dados/brux_8/cidades/ARQ2019/";
    QTest::newRow("ba minusculo") << "ba"
                                  << "/dados/brux_8/cidades/ARQ2019/";
    QTest::newRow("BA2") << "BA2"
                         << "/dados/brux_8/cidades/ARQ2018/";
    QTest::newRow("da") << "da"
                        << "/dados/brux_8/cidades/ARQ2019/";
    // TABDEF sits beside the cidades folder, not below it: the path is cut back to the program's
    // root, which comes out in upper case.
    QTest::newRow("TD raiz") << "TD"
                             << "/dados/BRUX_8/TABDEF/";
    QTest::newRow("EXE") << "EXE"
                         << "/dados/BRUX_8/";
    // The base path as configured, without a year folder.
    QTest::newRow("AP") << "AP"
                        << "/dados/brux_8/cidades/";
    // Locally an unknown code falls back to the TABDEF folder; with a server configured the result
    // is empty instead.
    QTest::newRow("outro codigo") << "XYZ"
                                  << "/dados/BRUX_8/TABDEF/";
}

void TestUAppException::retornaCaminhoLocal()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados=/dados/brux_8/cidades/\r\n");
    QCOMPARE(retornaCaminho(codigo), esperado);
}

void TestUAppException::retornaCaminhoServidor_data()
{
    QTest::addColumn<QString>("so");
    QTest::addColumn<QString>("codigo");
    // Qt fills this table before init() creates the folder for a row, so the real path is not
    // available yet.
    QTest::addColumn<QString>("esperado"); // $T is the temporary folder
    // With a server, D codes use the shared folder from Diretorio_Servidor, while B codes give a
    // Firebird connection string: host, colon, and the path as the server sees it.
    QTest::newRow("D") << ""
                       << "D"
                       << "$T/share/BRUX_8/ARQ2020/";
    QTest::newRow("B") << ""
                       << "B"
                       << "srv:C:\\BRUX_8\\ARQ2020\\";
    QTest::newRow("BA") << ""
                        << "BA"
                        << "srv:C:\\BRUX_8\\ARQ2019\\";
    // The number may also stand before the A: 2020 - 3 = 2017.
    QTest::newRow("B3A") << ""
                         << "B3A"
                         << "srv:C:\\BRUX_8\\ARQ2017\\";
    QTest::newRow("DA2") << ""
                         << "DA2"
                         << "$T/share/BRUX_8/ARQ2018/";
    // Asking for TD or DE creates the folder when it is missing, which the test confirms on disk.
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
    // LINUX changes just the closing separator; the backslashes before it are copied from the
    // configured path.
    QTest::newRow("LINUX B") << "LINUX"
                             << "B"
                             << "srv:C:\\BRUX_8\\ARQ2020/";
    QTest::newRow("LINUX D") << "linux"
                             << "D"
                             << "$T/share/BRUX_8/ARQ2020/";
}

void TestUAppException::retornaCaminhoServidor()
{
    QFETCH(QString, so);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    const QString share = m_dir->path() + "/share/BRUX_8/";
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nServidor=srv\r\nCaminho_Base_Dados=C:\\BRUX_8\\\r\n"
                                 "Diretorio_Servidor=" +
                                     share.toLocal8Bit() + "\r\nSO_Servidor=" + so.toLatin1() + "\r\n");
    // QFETCH gives a local copy, so the placeholder can be replaced in place.
    esperado.replace("$T", m_dir->path());
    QCOMPARE(retornaCaminho(codigo), esperado);
    if (codigo == "TD" || codigo == "DE")
        QVERIFY(QFileInfo(esperado).isDir());
}

void TestUAppException::retornaCaminhoFalhas()
{
    // The year is pasted as text for D, so "vinte" passes through. BA has to subtract from it,
    // which needs a number and raises ConvertError.
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=vinte\r\nCaminho_Base_Dados=/dados/\r\n");
    QCOMPARE(retornaCaminho("D"), QStringLiteral("/dados/ARQvinte/"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, retornaCaminho("BA"));

    // The proc file system refuses new folders even to root, so the creation fails whatever rights
    // the test runs with.
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados=/proc/sem_acesso/\r\n");
    try {
        retornaCaminho("DE");
        // QFAIL records the failure and returns; it is reached when no exception was thrown.
        QFAIL("a folder that cannot be created must be reported");
    } catch (const std::runtime_error& e) {
        // The exception carries UTF-8 bytes, so the accented text must be decoded as such before
        // comparing.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Não é possível criar o diretório: /proc/sem_acesso/ARQ2020/EXPORTA/"));
    }
}

void TestUAppException::parametrosConexao()
{
    // No settings file exists yet, so these values are the built-in defaults.
    FbConnectParams p = ::parametrosConexao();
    QCOMPARE(p.user, QStringLiteral("DUNBRUX8"));
    QCOMPARE(p.password, QStringLiteral("wodz"));
    QCOMPARE(p.role, QStringLiteral("RoleName"));
    // RoleName is present but empty. That must give an empty role and not bring the default back,
    // so a missing key and an empty key are different cases.
    gravaIni(exe() + "BRUX.INI", "[BRUX]\r\nuser_name=SYSDBA\r\npassword=segredo\r\nRoleName=\r\n");
    p = ::parametrosConexao();
    QCOMPARE(p.user, QStringLiteral("SYSDBA"));
    QCOMPARE(p.password, QStringLiteral("segredo"));
    QCOMPARE(p.role, QString());
}

void TestUAppException::traduzErroBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    // The text before the colon is taken as the table name and the quoted word as the field.
    QTest::newRow("campo ausente")
        << "cdsCliente: Field 'NOME' not found"
        << "ERRO DE ESTRUTURA"
        << "O Campo \"NOME\" não foi encontrado na tabela cdsCliente!! \rAtualize a estrutura dos arquivos!!!\r"
           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
           "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.";
    QTest::newRow("valor obrigatorio") << "Field 'NOME' must have a value"
                                       << "Atenção"
                                       << "O Campo 'NOME' deve ser preenchido!!";
    // The bare message has its own text; when anything follows it, the next row's text is used and
    // the original message is appended.
    QTest::newRow("violacao de chave") << "Key violation"
                                       << "Atenção"
                                       << "Não foi possível inserir este Registro. Violação de Chave!!";
    QTest::newRow("violacao de chave com texto") << "Key violation. X"
                                                 << "Atenção"
                                                 << "Violação de chave primária! Código já existe! Verifique! \r"
                                                    "Key violation. X";
    QTest::newRow("data") << "'31/02' is not a valid date"
                          << "Atenção"
                          << "Data inválida, favor redigitá-la.";
    QTest::newRow("field value required") << "Field value required. Field: NOME"
                                          << "Atenção"
                                          << "O Campo NOME deve ser preenchido!!";
    QTest::newRow("tabela inexistente") << "Table does not exist. File: CADX"
                                        << "Atenção"
                                        << "O Arquivo não existe. -> CADX";
    // The field name is replaced by a readable caption, and a percent sign is added to the value
    // and the upper limit, but not to the lower one.
    QTest::newRow("faixa") << "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
                           << "Atenção"
                           << "O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>"
                              "  deve estar entre  <0>  e  <100%>";
    // An unrecognised message is returned unchanged, and so is an empty one.
    QTest::newRow("outro") << "Algo estranho"
                           << "Atenção"
                           << "Algo estranho";
    QTest::newRow("vazio") << ""
                           << "Atenção"
                           << "";
}

void TestUAppException::traduzErroBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    const CaixaErro c = ::traduzErroBanco(mensagem);
    QCOMPARE(c.titulo, titulo);
    QCOMPARE(c.texto, texto);
}

void TestUAppException::appException_data()
{
    QTest::addColumn<int>("tipo"); // 0 runtime_error, 1 ConvertError, 2 unknown kind, 3 DataSetError
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titulo");
    // Holds just the beginning of the expected text, since the structure messages go on with
    // longer advice.
    QTest::addColumn<QString>("inicio");
    // The table name is the line that follows "Table unknown" in the Firebird message.
    QTest::newRow("tabela desconhecida")
        << 0 << "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nCADXYZ\nAt line 1, column 15"
        << "ERRO DE ESTRUTURA"
        << "A Tabela \"CADXYZ\" não foi encontrada no banco de dados !! \r";
    // The server names the column but not its table, so the sentence has no table name before the
    // exclamation marks.
    QTest::newRow("coluna desconhecida")
        << 0 << "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNOMEX\nAt line 1, column 8"
        << "ERRO DE ESTRUTURA"
        << "O Campo \"NOMEX\" não foi encontrado na tabela !! \r";
    QTest::newRow("generico") << 0 << "disk full"
                              << "Atenção"
                              << "O seguinte erro ocorreu...\rErro:disk full";
    // The exception type decides here: a ConvertError gets this explanation, whereas a
    // runtime_error with no known text gets the generic one.
    QTest::newRow("conversao") << 1 << "'x' is not a valid integer value"
                               << "Atenção"
                               << "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                  "permitida! O seguinte Erro Ocorreu:'x' is not a valid integer value";
    QTest::newRow("conjunto de dados") << 3 << "Field 'NOME' must have a value"
                                       << "Atenção"
                                       << "O Campo 'NOME' deve ser preenchido!!";
    // The dataset layer's own Portuguese texts get the same explained messages.
    QTest::newRow("valor obrigatorio do conjunto") << 3 << "Campo 'NOME' deve ter um valor"
                                                   << "Atenção"
                                                   << "O Campo 'NOME' deve ser preenchido!!";
    QTest::newRow("campo ausente do conjunto") << 3 << "Campo 'NOMEX' não encontrado"
                                               << "ERRO DE ESTRUTURA"
                                               << "O Campo \"NOMEX\" não foi encontrado na tabela !! \r";
    QTest::newRow("conjunto fechado") << 3 << "Operação não permitida em um conjunto de dados fechado"
                                      << "Atenção"
                                      << "Um Arquivo utilizado por esta janela não está Aberto!!";
    QTest::newRow("conjunto vazio") << 3 << "Operação não permitida em um conjunto de dados vazio"
                                    << "Atenção"
                                    << "Operação inválida em uma tabela vazia!!";
    QTest::newRow("fora de edicao") << 3 << "O conjunto de dados não está em modo de edição ou inserção"
                                    << "Atenção"
                                    << "O Arquivo não está em modo edição ou inserção!!";
    QTest::newRow("data do conjunto") << 3 << "'31/02/2020' não é uma data válido para o campo DATA"
                                      << "Atenção"
                                      << "Data inválida, favor redigitá-la.";
    QTest::newRow("numero do conjunto") << 3 << "'1,2,3' não é um valor de ponto flutuante válido para o campo VALOR"
                                        << "Atenção"
                                        << "Número inválido favor redigitá-lo!";
    // The thrown object is an int, which has no message to show, so the text ends right after
    // "Erro:".
    QTest::newRow("tipo desconhecido") << 2 << ""
                                       << "Atenção"
                                       << "O seguinte erro ocorreu...\rErro:";
}

void TestUAppException::appException()
{
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    QFETCH(QString, inicio);
    // Must exist before appException runs, so that the dialog is recorded instead of waiting for a
    // user.
    RecordingDialogSeam seam;
    std::exception_ptr e;
    // make_exception_ptr wraps the object without a throw and keeps its static type, which is what
    // appException later tells apart.
    if (tipo == 0)
        e = std::make_exception_ptr(std::runtime_error(mensagem.toStdString()));
    else if (tipo == 1)
        e = std::make_exception_ptr(ConvertError(mensagem));
    else if (tipo == 3)
        e = std::make_exception_ptr(DataSetError(mensagem));
    else
        e = std::make_exception_ptr(42);
    ::appException(e);
    // One error must give exactly one dialog; this check also guards the index used below.
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].caption, titulo);
    QVERIFY2(seam.messages()[0].text.startsWith(inicio), qPrintable(seam.messages()[0].text));
}

void TestUAppException::appExceptionReconecta()
{
    RecordingDialogSeam seam;
    g_reconexoes = 0;
    // The lost-connection message must lead to the registered callback as well as to a dialog.
    registraReconexao(&contaReconexao);
    ::appException(std::make_exception_ptr(std::runtime_error("Unable to complete network request to host \"srv\"")));
    // Unregistered before the checks, since a failing check returns early and would leave the
    // callback in place for later tests.
    registraReconexao(nullptr);
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].text,
             QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""));
    QCOMPARE(g_reconexoes, 1);
}

void TestUAppException::textoErroIB()
{
    // This code has a fixed text and ignores the detail passed in, the next one appends it, and a
    // code without a text gives an empty string.
    QCOMPARE(::textoErroIB(335544451, "x"),
             QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                            "atualizado por outro Usuário"));
    QCOMPARE(::textoErroIB(335544722, " (rede)"), QStringLiteral("Erro na Conexão de Rede Local  (rede)"));
    QCOMPARE(::textoErroIB(335544347, "x"), QString());
}

void TestUAppException::trataErroBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    // One entry per expected dialog, in order, each holding the beginning of its text.
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<bool>("termina");
    const QString fk = "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\"";
    // The constraint name is cut from the message starting at FK_, which is why the closing quote
    // is still attached.
    QTest::newRow("chave estrangeira")
        << fk
        << QStringList{"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                       "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESPES_1\""}
        << false;
    // The two checks are independent: a message with both FK_ and PK_ gives two dialogs, the
    // foreign key one first.
    QTest::newRow("estrangeira e primaria")
        << "FK_A \"x\" PK_B" << QStringList{"Atenção!!! \r\rExistem Registros", "Atenção!!! \r\rViolação de Chave"}
        << false;
    // This text contains "deadlock" too, so the conflict has to be recognised first; otherwise the
    // user would be told that the program is ending.
    QTest::newRow("conflito de atualizacao")
        << "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 42"
        << QStringList{"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                       "atualizado por outro Usuário"}
        << false;
    // A deadlock without an update conflict is the one row that requests termination.
    QTest::newRow("deadlock") << "deadlock"
                              << QStringList{"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente!"}
                              << true;
    // The original message is shown in upper case here, but the name on the next line was already
    // in capitals.
    QTest::newRow("coluna") << "Column unknown\nX"
                            << QStringList{"Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                                           "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                                           "do Exercicio Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nX"}
                            << false;
    QTest::newRow("nao tratado") << "arithmetic exception"
                                 << QStringList{"Ocorreram Problemas...\rarithmetic exception"} << false;
}

void TestUAppException::trataErroBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QStringList, textos);
    QFETCH(bool, termina);
    RecordingDialogSeam seam;
    // The request is global and the deadlock row sets it, so it must be cleared before each row.
    limpaSolicitacaoTerminacao();
    // The function returns true for each of these rows, even the one whose error it does not
    // recognise.
    QVERIFY(::trataErroBanco(mensagem));
    // Checked before the loop, because the loop indexes both lists with the same counter.
    QCOMPARE(seam.messages().size(), textos.size());
    for (int i = 0; i < textos.size(); ++i)
        QVERIFY2(seam.messages()[i].text.startsWith(textos[i]), qPrintable(seam.messages()[i].text));
    QCOMPARE(terminacaoSolicitada(), termina);
}

namespace {

// The text of the error Firebird raises for a statement run on its own.
QString erroDe(FbDatabase& db, const QString& sql)
{
    try {
        db.executeImmediate(sql);
    } catch (const FbError& e) {
        return e.text();
    }
    // An empty result means the statement succeeded, so callers must check that they really got an
    // error.
    return QString();
}

} // namespace

void TestUAppException::trataErroBancoComErrosReais()
{
    cleanup(); // the environment below brings its own executable folder
    AmbienteBrux ambiente;
    // This row makes the next insert a duplicate of key 1. The other two errors come from a parent
    // row that does not exist and from a required column left out.
    ambiente.atual.executeImmediate("insert into tabempresa (empresa, nome) values (1, 'Prefeitura')");
    const QString unico = erroDe(ambiente.atual, "insert into tabempresa (empresa, nome) values (1, 'Outra')");
    const QString estrangeira = erroDe(ambiente.atual, "insert into taborgao (poder, orgao, nome) values (9, 1, 'X')");
    const QString nulo = erroDe(ambiente.atual, "insert into tabempresa (empresa) values (2)");
    // Without this check a statement that passed would hand an empty text to trataErroBanco and
    // blur the cause of the failure.
    QVERIFY(!unico.isEmpty() && !estrangeira.isEmpty() && !nulo.isEmpty());

    RecordingDialogSeam seam;
    ::trataErroBanco(unico);
    ::trataErroBanco(estrangeira);
    ::trataErroBanco(nulo);
    const QStringList textos = seam.messageTexts();
    QCOMPARE(textos.size(), 3);
    QVERIFY2(textos[0].startsWith("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação "
                                  "será cancelada.\r"),
             qPrintable(textos[0]));
    QVERIFY(textos[0].contains("PK_TABEMPRESA"));
    // The real server message has the same layout as the sample text in the table above, closing
    // quote included.
    QVERIFY2(textos[1].endsWith(" Erro de chave estrangeira:\nFK_TABORGAO_1\""), qPrintable(textos[1]));
    QCOMPARE(textos[2],
             QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    for (const DialogSeam::Message& m : seam.messages()) {
        QCOMPARE(m.caption, QStringLiteral("Erro"));
        QCOMPARE(m.icon, DialogSeam::Critical);
    }
}

void TestUAppException::trataErroBancoBloqueioDeManutencao()
{
    cleanup();
    AmbienteBrux ambiente;
    // Imitates the maintenance lock: the trigger raises this exception on any insert into
    // tabempresa.
    ambiente.atual.executeImmediate("create exception e_bloqueio 'Operação não permitida, banco de dados bloqueado!'");
    ambiente.atual.executeImmediate("create trigger tabempresa_bloqueio for tabempresa before insert as "
                                    "begin exception e_bloqueio; end");
    // The explanation is read from this row: the lock flag, the person responsible and their
    // message. The trigger is on another table, so this insert goes through.
    ambiente.atual.executeImmediate("insert into cadcli (cgc, bloqbanco, bloqnome, bloqmsg) values "
                                    "('1', 'S', 'Maria José', 'Fechamento do mês')");
    const QString erro = erroDe(ambiente.atual, "insert into tabempresa (empresa, nome) values (1, 'X')");
    QVERIFY2(erro.contains("Operação não permitida"), qPrintable(erro));

    RecordingDialogSeam seam;
    ::trataErroBanco(erro);
    // The same error text is used again, so the different second dialog can come only from the
    // cleared flag; the error is then shown as it is.
    ambiente.atual.executeImmediate("update cadcli set bloqbanco = 'N'");
    ::trataErroBanco(erro);
    const QStringList textos = seam.messageTexts();
    QCOMPARE(textos.size(), 2);
    QCOMPARE(textos[0],
             "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
             "será cancelada.\r\rUsuário responsável pelo bloqueio: Maria José\rMensagem do usuário: "
             "Fechamento do mês\r\rErro:" +
                 erro);
    QCOMPARE(textos[1], erro);

    // Without the database the lock cannot be explained: the generic text.
    ambiente.gravaIni("[BRUX]\r\nano=1999\r\n");
    // Drops the first two messages so that the third can be compared on its own.
    seam.clear();
    ::trataErroBanco(erro);
    QCOMPARE(seam.messageTexts(), QStringList{"Ocorreram Problemas...\r" + erro});
}

void TestUAppException::trataErroBancoConflitoDeAtualizacao()
{
    cleanup();
    AmbienteBrux ambiente;
    // Gives both competing transactions a row to update.
    ambiente.atual.executeImmediate("insert into tabempresa (empresa, nome) values (1, 'Prefeitura')");
    limpaSolicitacaoTerminacao();
    ModuloDados dm;
    // The program's transaction has work of its own when another user's change collides.
    dm.m_conexao.startTransaction(transacao);
    // Leaves unfinished work in the program's own transaction, so that the check after the error
    // can tell whether it was ended.
    FbStatement(*dm.m_conexao.transaction(), "insert into tabempresa (empresa, nome) values (2, 'Câmara')").execute();

    FbTransaction outro(ambiente.atual);
    outro.start();
    // Not committed, so this transaction holds the new version of row 1 until the rollback at the
    // end of the test.
    FbStatement(outro, "update tabempresa set nome = 'Outro usuário' where empresa = 1").execute();

    FbTransactionOptions semEspera;
    // With waiting on, the update below would block for good: the transaction that holds the row
    // is ended later by this same thread. Without waiting, Firebird reports the conflict at once.
    semEspera.wait = false;
    FbTransaction conflito(dm.m_conexao.database(), semEspera);
    conflito.start();
    QString erro;
    try {
        FbStatement(conflito, "update tabempresa set nome = 'Programa' where empresa = 1").execute();
    } catch (const FbError& e) {
        erro = e.text();
    }
    // Ends the failed attempt separately, so that the program's transaction is the one left for
    // trataErroBanco to deal with.
    conflito.rollback();
    QVERIFY2(erro.contains("update conflicts with concurrent update"), qPrintable(erro));

    RecordingDialogSeam seam;
    ::trataErroBanco(erro);
    QCOMPARE(seam.messageTexts(), QStringList{::textoErroIB(335544451, erro)});
    // Reporting the conflict also closes the program's transaction, discarding the need for the
    // caller to do so, yet it does not request termination.
    QVERIFY(!dm.m_conexao.inTransaction());
    QVERIFY(!terminacaoSolicitada());
    outro.rollback();
}

// A GUI is not needed, because the dialogs go to the recording seam.
QTEST_GUILESS_MAIN(TestUAppException)
#include "tst_uAppException.moc"
