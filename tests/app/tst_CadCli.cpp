/*
 * Checks CadCli, which gives the program the values of its client row in CADCLI, reads and writes
 * single columns, and builds the filter for databases that hold several entities. Tests seed rows
 * through the installation's own attachment, then use the CadCli of a ModuloDados, or one built
 * for a chosen entity, on the program's connection. Values are usually loaded by refreshConnection
 * after the connection opens. Reading back through the seeding attachment shows whether a write
 * was really committed.
 */
#include "app/CadCli.h"
#include "app/ModuloDados.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestInstallation.h"

#include <QTest>

namespace {

// One value read on the given attachment (so that session context is visible).
QVariant le(FbDatabase& db, const QString& sql)
{
    TransactionGuard tr(db);
    FbStatement st(tr, sql);
    st.execute();
    // No row gives an invalid QVariant, for which isNull() is also true, as it is for a NULL
    // column.
    const QVariant v = st.fetch() ? st.value(0) : QVariant();
    // The cursor is closed while its transaction is still active.
    st.close();
    tr.commit();
    return v;
}

// The entity number goes into EMPRESA, DB and the client's name, so a test can tell which row was
// read.
void insereCliente(FbDatabase& db, const QString& cgc, int entidade, const QString& ano)
{
    TableSeed(db).client({{"CGC", cgc},
                          {"CLNT1", QStringLiteral("Prefeitura de Exemplo %1").arg(entidade)},
                          {"MEXER", ano},
                          {"EST", "PE"},
                          {"CID", "Exemplo"},
                          {"ENDERE", "Rua A, 10"},
                          {"SEMXML", "S"},
                          {"CICLO_PPA", 2022},
                          {"CONTROLE_RESERVA", "N"},
                          {"PCASP", "S"},
                          {"CIDADE_IBGE", "2600000"},
                          {"EMPRESA", entidade},
                          {"CHAVE", "CH-1"},
                          {"DB", entidade}});
}

} // namespace

class TestCadCli : public QObject
{
    Q_OBJECT

private slots:
    void carregaValoresEContexto();
    void estruturaMultiEntidade_data();
    void estruturaMultiEntidade();
    void adicionaColunasAusentes();
    void leEGravaColunas();
    void travaAtualizaCache();
    void gravaDentroDaTransacaoAberta();
    void cadcliVazioDaValoresVazios();
    void conexaoFechadaNaoConsulta();
};

void TestCadCli::carregaValoresEContexto()
{
    TestInstallation ambiente;
    // The client row points to this entity through EMPRESA = 1, and empresaTipo() must return its
    // TIPO.
    TableSeed(ambiente.current).entity(1, "Prefeitura", {{"TIPO", 1}});
    insereCliente(ambiente.current, "12.345.678/0001-90", 1, "2020");
    ModuloDados dm;
    dm.m_conexao.open();
    dm.m_cadCli->refreshConnection(-1);
    const CadCli& c = *dm.m_cadCli;
    QCOMPARE(c.exercicio(), QStringLiteral("2020"));
    QCOMPARE(c.estado(), QStringLiteral("PE"));
    QCOMPARE(c.cnpj(), QStringLiteral("12.345.678/0001-90"));
    QVERIFY(c.semXml());
    QCOMPARE(c.clnt1(), QStringLiteral("Prefeitura de Exemplo 1"));
    QCOMPARE(c.cicloPpa(), 2022);
    QVERIFY(!c.controleReserva());
    QCOMPARE(c.cidade(), QStringLiteral("Exemplo"));
    QCOMPARE(c.endereco(), QStringLiteral("Rua A, 10"));
    QVERIFY(c.pcasp());
    QCOMPARE(c.cidadeIbge(), QStringLiteral("2600000"));
    QCOMPARE(dm.m_cadCli->empresa(), QStringLiteral("1"));
    QCOMPARE(dm.m_cadCli->empresaTipo(), QStringLiteral("1"));
    QCOMPARE(dm.m_cadCli->chave(), QStringLiteral("CH-1"));
    // USER_SESSION variables belong to one attachment, so this must be read on the program's
    // connection. The -1 is the value given to refreshConnection.
    QCOMPARE(le(dm.m_conexao.database(), "select rdb$get_context('USER_SESSION', '_DB') from rdb$database").toString(),
             QStringLiteral("-1"));
}

void TestCadCli::estruturaMultiEntidade_data()
{
    QTest::addColumn<int>("script");
    QTest::addColumn<bool>("multi");
    // The two rows sit on either side of the limit: script 15343 still means one entity, 15344
    // means several.
    QTest::newRow("15343 uma entidade") << 15343 << false;
    QTest::newRow("15344 varias") << 15344 << true;
}

void TestCadCli::estruturaMultiEntidade()
{
    QFETCH(int, script);
    QFETCH(bool, multi);
    TestInstallation ambiente;
    insereCliente(ambiente.current, "1", 1, "2020");
    // The two clients have different years, so reading 2021 later shows that the row of entity 3
    // was chosen.
    insereCliente(ambiente.current, "3", 3, "2021");
    ModuloDados dm;
    dm.m_conexao.open();
    CadCli c(&dm.m_conexao, 3);
    // An empty VERSAO is asked again at the next question.
    QVERIFY(!c.estruturaDB());
    QCOMPARE(c.nroScript(), -1);

    ambiente.current.executeImmediate(QStringLiteral("insert into versao (nroscript) values (%1)").arg(script));
    QCOMPARE(c.estruturaDB(), multi);
    // The object was built for entity 3, but a single-entity structure still answers -1.
    QCOMPARE(c.db(), multi ? 3 : -1);
    c.refreshConnection(3);
    if (multi) {
        QCOMPARE(c.filtraDB("CADCLI", "WHERE"), QStringLiteral("  WHERE CADCLI.DB = 3 "));
        // An empty table name drops the qualifier, and blanks around the connective make no
        // difference: " AND " is spaced just like "WHERE".
        QCOMPARE(c.filtraDB("", " AND "), QStringLiteral("  AND DB = 3 "));
        QCOMPARE(c.filtraDB("", ""), QStringLiteral(" DB = 3 "));
        QCOMPARE(c.exercicio(), QStringLiteral("2021"));
        QCOMPARE(c.getCampo("clnt1"), QStringLiteral("Prefeitura de Exemplo 3"));
        QCOMPARE(
            le(dm.m_conexao.database(), "select rdb$get_context('USER_SESSION', '_DB') from rdb$database").toString(),
            QStringLiteral("3"));
    } else {
        QCOMPARE(c.filtraDB("CADCLI", "WHERE"), QString());
    }
}

void TestCadCli::adicionaColunasAusentes()
{
    TestInstallation ambiente;
    // Takes the database back to a state without these four columns; refreshConnection has to add
    // them before it can read the row.
    for (const char* coluna : {"SEMXML", "CICLO_PPA", "PCASP", "CIDADE_IBGE"})
        ambiente.current.executeImmediate(QStringLiteral("alter table cadcli drop %1").arg(coluna));
    TableSeed(ambiente.current).client({{"CGC", "1"}, {"CLNT1", TableSeed::omit}, {"EMPRESA", TableSeed::omit}});
    ModuloDados dm;
    dm.m_conexao.open();
    dm.m_cadCli->refreshConnection(-1);
    QCOMPARE(dm.m_cadCli->exercicio(), QStringLiteral("2020"));
    QCOMPARE(dm.m_cadCli->estado(), QStringLiteral("SP"));
    QVERIFY(!dm.m_cadCli->pcasp());
    // Asked of the system tables on the other attachment, so the new columns must be committed and
    // not just visible to the program's connection.
    QCOMPARE(le(ambiente.current, "select count(*) from rdb$relation_fields where rdb$relation_name = 'CADCLI' and "
                                  "rdb$field_name in ('SEMXML', 'CICLO_PPA', 'PCASP', 'CIDADE_IBGE')")
                 .toInt(),
             4);
}

void TestCadCli::leEGravaColunas()
{
    TestInstallation ambiente;
    insereCliente(ambiente.current, "1", 1, "2020");
    ModuloDados dm;
    dm.m_conexao.open();
    CadCli& c = *dm.m_cadCli;
    c.refreshConnection(-1);

    try {
        // An unknown column raises an error that names it, not an empty value that could pass for
        // real data.
        c.getCampo("NAOEXISTE");
        QFAIL("an unknown column must be reported");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Campo: NAOEXISTE não encontrado na tabela cadcli.\r\nPor favor atualizar o sistema ou "
                                "entra em contato com o nosso suporte"));
    }

    // The column name works in either case, and the apostrophe would end a literal early if the
    // value were pasted into the statement.
    c.setCampo("clnt2", "Câmara d'Oeste");
    QCOMPARE(c.getCampo("CLNT2"), QStringLiteral("Câmara d'Oeste"));
    c.setCampo("CLNT2", "");
    // Empty text is stored as NULL, not as an empty string.
    QVERIFY(le(ambiente.current, "select clnt2 from cadcli").isNull());
    c.setCampo("EMPRESA", "7");
    QCOMPARE(c.getCampo("EMPRESA"), QStringLiteral("7"));
    // A date is given as day/month/year text, stored as a real date and read back in the same
    // form.
    c.setCampo("BLOQUEIO", "31/12/2020");
    QCOMPARE(le(ambiente.current, "select bloqueio from cadcli").toDate(), QDate(2020, 12, 31));
    QCOMPARE(c.getCampo("BLOQUEIO"), QStringLiteral("31/12/2020"));

    // Only a column name of the table reaches the statement.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.setCampo("CLNT1 = 'x', CLNT2", "y"));
    // The refused name contained an assignment to CLNT1; the unchanged value shows that none of it
    // ran.
    QCOMPARE(c.getCampo("CLNT1"), QStringLiteral("Prefeitura de Exemplo 1"));
}

void TestCadCli::travaAtualizaCache()
{
    TestInstallation ambiente;
    insereCliente(ambiente.current, "1", 1, "2020");
    ambiente.current.executeImmediate("update cadcli set trava = '2020-01-31'");
    ModuloDados dm;
    dm.m_conexao.open();
    CadCli& c = *dm.m_cadCli;
    // Read without calling refreshConnection first: trava() fetches its value by itself.
    QCOMPARE(c.trava(), QStringLiteral("31/01/2020"));
    c.setTrava("28/02/2020");
    QCOMPARE(c.trava(), QStringLiteral("28/02/2020"));
    QCOMPARE(c.travaDiario(), QString());
    // The ISO form is accepted as well, and reads back as day/month/year.
    c.setTravaDiario("2020-03-31");
    QCOMPARE(c.travaDiario(), QStringLiteral("31/03/2020"));
}

// A write while the program holds its transaction joins it instead of waiting on its locks.
void TestCadCli::gravaDentroDaTransacaoAberta()
{
    TestInstallation ambiente;
    insereCliente(ambiente.current, "1", 1, "2020");
    ModuloDados dm;
    // The guard is on the connection itself, not on its database, so this is the transaction the
    // program holds and setCampo must join.
    TransactionGuard aberta(dm.m_conexao);
    // The uncommitted update locks the client row; a write from a separate transaction would run
    // into that lock.
    FbStatement(aberta, "update cadcli set clnt2 = 'na transação'").execute();
    dm.m_cadCli->setCampo("CLNT2", "depois");
    QCOMPARE(dm.m_cadCli->getCampo("CLNT2"), QStringLiteral("depois"));
    aberta.rollback();
    // The rollback takes both writes with it, so setCampo did not commit on its own.
    QVERIFY(le(ambiente.current, "select clnt2 from cadcli").isNull());
}

void TestCadCli::cadcliVazioDaValoresVazios()
{
    TestInstallation ambiente;
    ModuloDados dm;
    dm.m_conexao.open();
    CadCli& c = *dm.m_cadCli;
    c.refreshConnection(-1);
    // With no row in CADCLI every value asked here is empty or zero, and nothing throws.
    QCOMPARE(c.exercicio(), QString());
    QCOMPARE(c.cicloPpa(), 0);
    QCOMPARE(c.empresa(), QString());
    QCOMPARE(c.getCampo("CLNT1"), QString());
    QCOMPARE(c.trava(), QString());
}

void TestCadCli::conexaoFechadaNaoConsulta()
{
    TestInstallation ambiente;
    insereCliente(ambiente.current, "1", 1, "2020");
    ModuloDados dm;
    CadCli& c = *dm.m_cadCli;
    QCOMPARE(c.empresa(), QString());
    QCOMPARE(c.getCampo("CLNT1"), QString());
    // A write on a closed connection is dropped quietly: it neither opens the connection nor
    // raises an error, and the stored name stays as seeded.
    c.setCampo("CLNT1", "outro");
    QVERIFY(!dm.m_conexao.isOpen());
    QCOMPARE(le(ambiente.current, "select clnt1 from cadcli").toString(), QStringLiteral("Prefeitura de Exemplo 1"));
}

QTEST_GUILESS_MAIN(TestCadCli)
#include "tst_CadCli.moc"
