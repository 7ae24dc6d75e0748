/*
 * Checks what programs sharing one Firebird database depend on: values surviving the trip, errors
 * reported as errors, isolation between attachments, refusal of conflicting edits, and connecting
 * from the settings file. Most slots take the access kind as a data row and so run once on the
 * embedded engine and once on a server. Each test builds its own TestDatabase; where two users
 * matter, OutraLigacao attaches a second time to the same database. The last slot instead has
 * another process hold the file, which only concerns the embedded engine.
 */
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "support/EmptyInstallation.h"
#include "support/RecordingDialogSeam.h"
#include "support/ServidorDeTeste.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTest>

namespace {

// A small table of its own for what crosses the connection.
void criaTabela(TestDatabase& base)
{
    base.exec("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(4), "
              "VALOR NUMERIC(18,2), TAXA DOUBLE PRECISION)");
}

// Another attachment to the test's database, the same way the test's own is made.
struct OutraLigacao
{
    FbDatabase db;
    explicit OutraLigacao(TestDatabase& base) { db.attach(base.local(), base.parametros()); }
};

// Counts inside the caller's transaction, so the result depends on what that transaction's
// isolation lets it see.
int conta(FbTransaction& tr)
{
    FbStatement st(tr, QStringLiteral("SELECT COUNT(*) FROM T"));
    st.execute();
    st.fetch();
    return st.value(0).toInt();
}

} // namespace

// What several desks sharing one database rely on, through the embedded engine and through a
// Firebird server alike.
class TestBancoCompartilhado : public QObject
{
    Q_OBJECT

private slots:
    // The termination request outlives a single test, and the last slot checks that none was made.
    void init() { limpaSolicitacaoTerminacao(); }
    void valoresAtravessamALigacao_data() { linhasDeAcesso(); }
    void valoresAtravessamALigacao();
    void nuloEmColunaObrigatoriaRecusado_data() { linhasDeAcesso(); }
    void nuloEmColunaObrigatoriaRecusado();
    void erroNoMeioDaLeitura_data() { linhasDeAcesso(); }
    void erroNoMeioDaLeitura();
    void isolamentoEntreDuasLigacoes_data();
    void isolamentoEntreDuasLigacoes();
    void alteracaoConcorrenteRecusada_data() { linhasDeAcesso(); }
    void alteracaoConcorrenteRecusada();
    void conectaComAsConfiguracoes_data() { linhasDeAcesso(); }
    void conectaComAsConfiguracoes();
    void bancoEmUsoPorOutroProcesso();
};

// Exact decimals at both ends of their range, NULLs and Windows-1252 text come back as they went.
void TestBancoCompartilhado::valoresAtravessamALigacao()
{
    QFETCH(Acesso, acesso);
    TestDatabase base(acesso);
    criaTabela(base);
    // Œ, €, ‰ and the curly quotes exist in Windows-1252 but not in Latin-1, so a conversion
    // through the wrong one of the two would lose them.
    const QString texto = QStringLiteral("Ação Œuvre € ‰ “São João” ñ");
    // The largest 18-digit value for NUMERIC(18,2). A double carries about 17 significant digits
    // and would round it, so it travels as a Decimal.
    base.exec("INSERT INTO T (ID, NOME, SIGLA, VALOR, TAXA) VALUES (?, ?, ?, ?, ?)",
              {1, texto, QStringLiteral("é"), QVariant::fromValue(Decimal::fromString("9999999999999999.99")), 0.1});
    base.exec("INSERT INTO T (ID, VALOR) VALUES (?, ?)", {2, QVariant::fromValue(Decimal::fromString("-0.01"))});

    // Reading through a second attachment shows that the values reached the database and were not
    // just kept by the writing side.
    OutraLigacao outra(base);
    TransactionGuard tr(outra.db);
    FbStatement st(tr, QStringLiteral("SELECT NOME, SIGLA, VALOR, TAXA, CHAR_LENGTH(NOME) FROM T ORDER BY ID"));
    st.execute();
    QVERIFY(st.fetch());
    QCOMPARE(st.value(0).toString(), texto);
    // CHAR(4) comes back padded with blanks, so the one-letter value is trimmed before comparing.
    QCOMPARE(st.value(1).toString().trimmed(), QStringLiteral("é"));
    QCOMPARE(st.value(2).value<Decimal>().toString(), QStringLiteral("9999999999999999.99"));
    QCOMPARE(st.value(3).toDouble(), 0.1);
    // The engine counts the characters itself. UTF-8 bytes stored as if each were a character
    // would give a larger number than the text's size.
    QCOMPARE(st.value(4).toInt(), texto.size());
    QVERIFY(st.fetch());
    QVERIFY(st.isNull(0));
    QVERIFY(!st.value(1).isValid());
    QCOMPARE(st.value(2).value<Decimal>().toString(), QStringLiteral("-0.01"));
    QVERIFY(!st.fetch());
}

void TestBancoCompartilhado::nuloEmColunaObrigatoriaRecusado()
{
    QFETCH(Acesso, acesso);
    TestDatabase base(acesso);
    criaTabela(base);
    try {
        base.exec("INSERT INTO T (ID, NOME) VALUES (?, ?)", {QVariant(), QStringLiteral("sem chave")});
        QFAIL("a NULL key was stored");
    } catch (const FbError& e) {
        QVERIFY2(e.hasGdsCode(335544347), qPrintable(e.text())); // validation error for column
    }
    // The refusal must also leave nothing behind: the table is still empty.
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM T").toInt(), 0);
}

// A row that fails to compute ends the reading with the error, never as the end of the data, and
// the attachment goes on working.
void TestBancoCompartilhado::erroNoMeioDaLeitura()
{
    QFETCH(Acesso, acesso);
    TestDatabase base(acesso);
    criaTabela(base);
    base.exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
              "INSERT INTO T (ID) VALUES (:I); I = I + 1; END END");
    TransactionGuard tr(base.db());
    // The divisor is 2500 - ID, so row 2500 divides by zero while 500 rows still follow it.
    // Stopping there without an error would look like a normal, shorter result.
    FbStatement st(tr, QStringLiteral("SELECT ID, 1 / (2500 - ID) FROM T ORDER BY ID"));
    int lidas = 0;
    try {
        st.execute();
        while (st.fetch())
            ++lidas;
        QFAIL("the division by zero was taken for the end of the data");
    } catch (const FbError& e) {
        QVERIFY2(e.hasGdsCode(335544321) || e.hasGdsCode(335544778), qPrintable(e.text())); // arithmetic exception
    }
    // At most 2499 rows come before the failing one in ID order.
    QVERIFY(lidas < 2500);
    // Ends the transaction of the failed query; the count of all 3000 rows then shows that the
    // same attachment still runs statements.
    tr.rollback();
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM T").toInt(), 3000);
}

void TestBancoCompartilhado::isolamentoEntreDuasLigacoes_data()
{
    QTest::addColumn<Acesso>("acesso");
    QTest::addColumn<int>("isolamento");
    QTest::addColumn<int>("vistasDepois");
    // After another attachment commits one row, an open read committed transaction sees 1, while a
    // snapshot still sees the 0 it started with.
    for (auto [nome, acesso] : {std::pair{"embutido", Acesso::Embutido}, std::pair{"servidor", Acesso::Servidor}}) {
        QTest::addRow("%s, read committed", nome) << acesso << int(FbTransactionOptions::ReadCommitted) << 1;
        QTest::addRow("%s, snapshot", nome) << acesso << int(FbTransactionOptions::Snapshot) << 0;
    }
}

void TestBancoCompartilhado::isolamentoEntreDuasLigacoes()
{
    QFETCH(Acesso, acesso);
    QFETCH(int, isolamento);
    QFETCH(int, vistasDepois);
    TestDatabase base(acesso);
    criaTabela(base);
    FbTransactionOptions opcoes;
    opcoes.isolation = FbTransactionOptions::Isolation(isolamento);
    // The reader starts before the insert and stays open across it; started later, even a snapshot
    // would include the row.
    TransactionGuard leitor(base.db(), opcoes);
    QCOMPARE(conta(leitor), 0);

    OutraLigacao outra(base);
    outra.db.executeImmediate(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    QCOMPARE(conta(leitor), vistasDepois);
    leitor.commit();
    // A transaction begun after the commit sees the row in both modes, so the snapshot's 0 came
    // from its age and not from a lost insert.
    TransactionGuard nova(base.db(), opcoes);
    QCOMPARE(conta(nova), 1);
}

// Two desks edit one row read at the same time: the first save stands; the second is refused with
// the update-conflict message and keeps its change pending, whatever the column's type.
void TestBancoCompartilhado::alteracaoConcorrenteRecusada()
{
    QFETCH(Acesso, acesso);
    TestDatabase base(acesso);
    criaTabela(base);
    base.exec("INSERT INTO T (ID, NOME, TAXA) VALUES (1, 'Original', 0.5)");
    OutraLigacao outra(base);
    SqlConnection conexaoA(base.db()), conexaoB(outra.db);
    ClientDataSet a, b;
    // Both datasets are opened before either one saves, so each holds the same original row with
    // TAXA 0.5.
    for (auto [ds, conexao] : {std::pair{&a, &conexaoA}, std::pair{&b, &conexaoB}}) {
        ds->setConnection(conexao);
        ds->setCommandText(QStringLiteral("SELECT * FROM T"));
        // With WhereAll the update looks for the row by its original column values. B changes only
        // NOME, yet its search still includes TAXA = 0.5, which no longer matches once A has
        // stored 0.75.
        ds->setUpdateMode(ClientDataSet::UpdateMode::WhereAll);
        ds->open();
    }
    a.edit();
    a.field("TAXA").setFloat(0.75);
    a.post();
    QCOMPARE(a.applyUpdates(0), 0);

    b.edit();
    b.field("NOME").setString(QStringLiteral("Outra estação"));
    b.post();
    // The result is the number of failed updates: 0 for A, 1 for B.
    QCOMPARE(b.applyUpdates(0), 1);
    QCOMPARE(b.updateErrors().at(0).message, QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
    QCOMPARE(b.changeCount(), 1);
    QCOMPARE(base.scalar("SELECT NOME FROM T").toString(), QStringLiteral("Original"));
    QCOMPARE(base.scalar("SELECT TAXA FROM T").toDouble(), 0.75);
}

// The program's connection takes the location, the account, its password and its role from BRUX.INI.
void TestBancoCompartilhado::conectaComAsConfiguracoes()
{
    QFETCH(Acesso, acesso);
    EmptyInstallation instalacao;
    // The relative path must agree with the settings below: the base folder ends in BRUX_8/ and
    // the year 2020 selects ARQ2020/BRUX2020.FDB.
    TestDatabase base(acesso, QStringLiteral("BRUX_8/ARQ2020/BRUX2020.FDB"));
    base.exec("CREATE ROLE CONTABIL");
    // Firebird gives a session a role only if it was granted to the user; otherwise CURRENT_ROLE
    // would not be CONTABIL.
    base.exec("GRANT CONTABIL TO DUNBRUX8");
    const bool servidor = acesso == Acesso::Servidor;
    // The embedded engine does not check passwords, so any text will do there; the server needs
    // the account's real one.
    const QString senha = servidor ? ServidorDeTeste::atual().senhaPrograma() : QStringLiteral("qualquer");
    QByteArray ini = "[BRUX]\r\nano=2020\r\nSO_Servidor=LINUX\r\nUser_Name=DUNBRUX8\r\nPassword=" + senha.toUtf8() +
                     "\r\nRoleName=CONTABIL\r\nCaminho_Base_Dados=" + base.folder().path().toUtf8() + "/BRUX_8/\r\n";
    // Only the server row names a host, written as address/port; without this line the same
    // settings lead to the embedded engine.
    if (servidor)
        ini += "Servidor=127.0.0.1/" + QByteArray::number(ServidorDeTeste::atual().porta()) + "\r\n";
    QFile arquivo(instalacao.exe() + QStringLiteral("BRUX.INI"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(ini);
    arquivo.close();

    RecordingDialogSeam seam;
    ModuloDados dm;
    dm.m_conexao.open();
    QCOMPARE(dm.m_conexao.location(), base.local());
    TransactionGuard tr(dm.m_conexao.database());
    FbStatement st(tr, QStringLiteral("SELECT CURRENT_USER, CURRENT_ROLE FROM RDB$DATABASE"));
    st.execute();
    QVERIFY(st.fetch());
    QCOMPARE(st.value(0).toString().trimmed(), QStringLiteral("DUNBRUX8"));
    QCOMPARE(st.value(1).toString().trimmed(), QStringLiteral("CONTABIL"));
    QVERIFY(seam.messages().isEmpty());
}

// The embedded engine serves one process at a time: a file another program holds open is
// reported as in use, by name, and not as missing; nothing is opened or written.
void TestBancoCompartilhado::bancoEmUsoPorOutroProcesso()
{
    EmptyInstallation instalacao;
    TestDatabase base(QStringLiteral("BRUX_8/ARQ2020/BRUX2020.FDB"));
    // The test's own attachment must let go of the file first, or isql could not open it.
    base.db().detach();
    QProcess outro;
    outro.start(QStringLiteral("isql-fb"),
                {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), base.path()});
    QVERIFY2(outro.waitForStarted(), qPrintable(outro.errorString()));
    // isql holds its output back but not its errors: one shows the file is open.
    outro.write("SELECT * FROM SO_PARA_MOSTRAR_QUE_ABRIU;\n");
    QByteArray erros;
    // Each read returns only the new bytes, so they are accumulated until the table name appears,
    // even if it arrives in pieces.
    QTRY_VERIFY_WITH_TIMEOUT((erros += outro.readAllStandardError()).contains("SO_PARA_MOSTRAR_QUE_ABRIU"), 20000);

    const QString esperado = QStringLiteral("O banco de dados %1 está em uso por outro programa deste computador. "
                                            "Feche o outro programa e tente de novo.")
                                 .arg(base.path());
    FbDatabase segundo;
    try {
        segundo.attach(base.path());
        QFAIL("a file held by another process was opened");
    } catch (const FbError& e) {
        QCOMPARE(e.text(), esperado);
    }

    // The same refusal is now checked through the program's own connection, which finds the held
    // file from the settings.
    QFile arquivo(instalacao.exe() + QStringLiteral("BRUX.INI"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("[BRUX]\r\nano=2020\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=" +
                  base.folder().path().toUtf8() + "/BRUX_8/\r\n");
    arquivo.close();
    RecordingDialogSeam seam;
    ModuloDados dm;
    try {
        dm.m_conexao.open();
        QFAIL("the program opened a file held by another process");
    } catch (const FbError& e) {
        QCOMPARE(e.text(), esperado);
    }
    QVERIFY(seam.messages().isEmpty()); // not "Base de Dados do sistema não encontrada"
    QVERIFY(!terminacaoSolicitada());

    // End of input makes isql quit and release the file. The attach that was refused must then
    // succeed on the same object, so the refusal leaves it usable.
    outro.closeWriteChannel();
    QVERIFY(outro.waitForFinished(20000));
    segundo.attach(base.path());
}

QTEST_GUILESS_MAIN(TestBancoCompartilhado)
#include "tst_BancoCompartilhado.moc"
