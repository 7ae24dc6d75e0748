/*
 * Tests how TCadCli reads the cadcli row, caches its values, writes columns by name and restricts
 * SQL to one entity. Rows are put in with plain SQL through ambiente.atual; the object then works
 * through the connection in TDM, and Le checks the outcome past its cache. AmbienteBrux is
 * declared before TDM so that it is set up first and destroyed last. A connection that has not
 * been opened is a case of its own, in which reads give empty values and writes do nothing.
 */
#include "AmbienteBrux.h"
#include "app/BaseDados.h"
#include "app/classe_cadcli.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QtTest>

namespace {

// One value read on the given attachment (so that session context is visible).
QVariant Le(FbDatabase& db, const QString& sql)
{
    // Runs in a transaction of its own, so it sees what others have committed and not their
    // pending changes. Several tests use that to tell a committed write from an open one.
    FbTransaction tr(db);
    tr.start();
    FbStatement st(tr, sql);
    st.execute();
    // No row gives an invalid QVariant, for which isNull is true just as for a null column.
    const QVariant v = st.fetch() ? st.value(0) : QVariant();
    st.close();
    tr.commit();
    return v;
}

// The entity number goes into the name, EMPRESA and DB, so a test can tell which row was read. The
// year goes into MEXER, the column Exercicio returns; the other values are the same for every
// client.
void InsereCliente(FbDatabase& db, const QString& cgc, int entidade, const QString& ano)
{
    FbTransaction tr(db);
    FbTransactionGuard guarda(tr);
    FbStatement st(tr,
                   "insert into cadcli (cgc, clnt1, mexer, est, cid, endere, semxml, ciclo_ppa, controle_reserva, "
                   "pcasp, cidade_ibge, empresa, chave, db) values (?, ?, ?, 'PE', 'Exemplo', 'Rua A, 10', 'S', 2022, "
                   "'N', 'S', '2600000', ?, 'CH-1', ?)");
    st.execute({cgc, QStringLiteral("Prefeitura de Exemplo %1").arg(entidade), ano, entidade, entidade});
    guarda.commit();
}

} // namespace

// Each test builds its own AmbienteBrux, so rows, dropped columns and changed values do not carry
// over to the next.
class TestClasseCadCli : public QObject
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

void TestClasseCadCli::carregaValoresEContexto()
{
    AmbienteBrux ambiente;
    // EmpresaTipo comes from this table, through the EMPRESA value of the cadcli row, so the
    // client below is inserted with entity 1.
    ambiente.atual.executeImmediate("insert into tabempresa (empresa, nome, tipo) values (1, 'Prefeitura', 1)");
    InsereCliente(ambiente.atual, "12.345.678/0001-90", 1, "2020");
    TDM dm;
    dm.Conexao.open();
    // With -1 no entity is chosen: the row is found although its DB is 1, and -1 is also what the
    // session context holds at the end.
    dm.CadCli->refreshConnection(-1);
    const TCadCli& c = *dm.CadCli;
    QCOMPARE(c.Exercicio(), QStringLiteral("2020"));
    QCOMPARE(c.Estado(), QStringLiteral("PE"));
    QCOMPARE(c.cnpj(), QStringLiteral("12.345.678/0001-90"));
    QVERIFY(c.SEMXML());
    QCOMPARE(c.CLNT1(), QStringLiteral("Prefeitura de Exemplo 1"));
    QCOMPARE(c.CICLO_PPA(), 2022);
    QVERIFY(!c.CONTROLE_RESERVA());
    QCOMPARE(c.CIDADE(), QStringLiteral("Exemplo"));
    QCOMPARE(c.ENDERECO(), QStringLiteral("Rua A, 10"));
    QVERIFY(c.PCASP());
    QCOMPARE(c.Cidade_IBGE(), QStringLiteral("2600000"));
    QCOMPARE(dm.CadCli->Empresa(), QStringLiteral("1"));
    QCOMPARE(dm.CadCli->EmpresaTipo(), QStringLiteral("1"));
    QCOMPARE(dm.CadCli->CHAVE(), QStringLiteral("CH-1"));
    // USER_SESSION variables belong to one attachment, so this has to be read through the
    // connection of dm; ambiente.atual would not see it.
    QCOMPARE(Le(dm.Conexao.database(), "select rdb$get_context('USER_SESSION', '_DB') from rdb$database").toString(),
             QStringLiteral("-1"));
}

void TestClasseCadCli::estruturaMultiEntidade_data()
{
    QTest::addColumn<int>("script");
    QTest::addColumn<bool>("multi");
    // The two rows sit on either side of the boundary: script 15343 still means one entity, 15344
    // is the first tested as several.
    QTest::newRow("15343 uma entidade") << 15343 << false;
    QTest::newRow("15344 varias") << 15344 << true;
}

void TestClasseCadCli::estruturaMultiEntidade()
{
    QFETCH(int, script);
    QFETCH(bool, multi);
    AmbienteBrux ambiente;
    // Two entities with different years: in the multi-entity case the object built for 3 must
    // return 2021, not the first row's 2020.
    InsereCliente(ambiente.atual, "1", 1, "2020");
    InsereCliente(ambiente.atual, "3", 3, "2021");
    TDM dm;
    dm.Conexao.open();
    TCadCli c(&dm.Conexao, 3);
    // An empty VERSAO is asked again at the next question.
    QVERIFY(!c.EstruturaDB());
    // The unknown version must not be cached, or the script number inserted next would go
    // unnoticed by the same object.
    QCOMPARE(c.nroScript(), -1);

    ambiente.atual.executeImmediate(QStringLiteral("insert into versao (nroscript) values (%1)").arg(script));
    QCOMPARE(c.EstruturaDB(), multi);
    QCOMPARE(c.DB(), multi ? 3 : -1);
    c.refreshConnection(3);
    if (multi) {
        // The keyword is trimmed and set between fixed blanks, so "WHERE" and " AND " come out
        // alike. A table name becomes a prefix, and an empty keyword leaves the bare condition.
        QCOMPARE(c.FiltraDB("CADCLI", "WHERE"), QStringLiteral("  WHERE CADCLI.DB = 3 "));
        QCOMPARE(c.FiltraDB("", " AND "), QStringLiteral("  AND DB = 3 "));
        QCOMPARE(c.FiltraDB("", ""), QStringLiteral(" DB = 3 "));
        QCOMPARE(c.Exercicio(), QStringLiteral("2021"));
        QCOMPARE(c.GetCampo("clnt1"), QStringLiteral("Prefeitura de Exemplo 3"));
        QCOMPARE(
            Le(dm.Conexao.database(), "select rdb$get_context('USER_SESSION', '_DB') from rdb$database").toString(),
            QStringLiteral("3"));
    } else {
        // With one entity the filter is empty, so it can be appended to a statement without
        // changing it.
        QCOMPARE(c.FiltraDB("CADCLI", "WHERE"), QString());
    }
}

void TestClasseCadCli::adicionaColunasAusentes()
{
    AmbienteBrux ambiente;
    // Imitates a database from before these columns existed. By the time refreshConnection returns
    // they must be there again and the values readable.
    for (const char* coluna : {"SEMXML", "CICLO_PPA", "PCASP", "CIDADE_IBGE"})
        ambiente.atual.executeImmediate(QStringLiteral("alter table cadcli drop %1").arg(coluna));
    ambiente.atual.executeImmediate("insert into cadcli (cgc, mexer, est) values ('1', '2020', 'SP')");
    TDM dm;
    dm.Conexao.open();
    dm.CadCli->refreshConnection(-1);
    QCOMPARE(dm.CadCli->Exercicio(), QStringLiteral("2020"));
    QCOMPARE(dm.CadCli->Estado(), QStringLiteral("SP"));
    // The column was added after the row, which therefore has no value in it, and that reads as
    // false.
    QVERIFY(!dm.CadCli->PCASP());
    QCOMPARE(Le(ambiente.atual, "select count(*) from rdb$relation_fields where rdb$relation_name = 'CADCLI' and "
                                "rdb$field_name in ('SEMXML', 'CICLO_PPA', 'PCASP', 'CIDADE_IBGE')")
                 .toInt(),
             4);
}

void TestClasseCadCli::leEGravaColunas()
{
    AmbienteBrux ambiente;
    InsereCliente(ambiente.atual, "1", 1, "2020");
    TDM dm;
    dm.Conexao.open();
    TCadCli& c = *dm.CadCli;
    c.refreshConnection(-1);

    try {
        c.GetCampo("NAOEXISTE");
        QFAIL("an unknown column must be reported");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Campo: NAOEXISTE não encontrado na tabela cadcli.\r\nPor favor atualizar o sistema ou "
                                "entra em contato com o nosso suporte"));
    }

    // The apostrophe would end a quoted literal if the value were pasted into the SQL. The column
    // name is accepted in lower case.
    c.SetCampo("clnt2", "Câmara d'Oeste");
    QCOMPARE(c.GetCampo("CLNT2"), QStringLiteral("Câmara d'Oeste"));
    // An empty text is stored as null, not as an empty string.
    c.SetCampo("CLNT2", "");
    QVERIFY(Le(ambiente.atual, "select clnt2 from cadcli").isNull());
    c.SetCampo("EMPRESA", "7");
    QCOMPARE(c.GetCampo("EMPRESA"), QStringLiteral("7"));
    // Dates go in and come out as day/month/year, while the column holds a real date.
    c.SetCampo("BLOQUEIO", "31/12/2020");
    QCOMPARE(Le(ambiente.atual, "select bloqueio from cadcli").toDate(), QDate(2020, 12, 31));
    QCOMPARE(c.GetCampo("BLOQUEIO"), QStringLiteral("31/12/2020"));

    // Only a column name of the table reaches the statement.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.SetCampo("CLNT1 = 'x', CLNT2", "y"));
    // The refused name tried to set CLNT1 as well; its old value shows that no part of the
    // statement ran.
    QCOMPARE(c.GetCampo("CLNT1"), QStringLiteral("Prefeitura de Exemplo 1"));
}

void TestClasseCadCli::travaAtualizaCache()
{
    AmbienteBrux ambiente;
    InsereCliente(ambiente.atual, "1", 1, "2020");
    ambiente.atual.executeImmediate("update cadcli set trava = '2020-01-31'");
    TDM dm;
    dm.Conexao.open();
    TCadCli& c = *dm.CadCli;
    QCOMPARE(c.TRAVA(), QStringLiteral("31/01/2020"));
    // The setter has to renew the cached value along with the column, or the next call would still
    // return 31/01/2020.
    c.setTRAVA("28/02/2020");
    QCOMPARE(c.TRAVA(), QStringLiteral("28/02/2020"));
    QCOMPARE(c.TRAVADIARIO(), QString());
    // The ISO form is accepted too and comes back as day/month/year. Before this the column was
    // null, which reads as an empty text.
    c.setTRAVADIARIO("2020-03-31");
    QCOMPARE(c.TRAVADIARIO(), QStringLiteral("31/03/2020"));
}

// A write while the program holds its transaction joins it instead of waiting on its locks.
void TestClasseCadCli::gravaDentroDaTransacaoAberta()
{
    AmbienteBrux ambiente;
    InsereCliente(ambiente.atual, "1", 1, "2020");
    TDM dm;
    dm.Conexao.startTransaction(Transacao);
    // This uncommitted update locks the row. A SetCampo in a separate transaction would run into
    // that lock, which the same program holds.
    FbStatement(*dm.Conexao.transaction(), "update cadcli set clnt2 = 'na transação'").execute();
    dm.CadCli->SetCampo("CLNT2", "depois");
    QCOMPARE(dm.CadCli->GetCampo("CLNT2"), QStringLiteral("depois"));
    dm.Conexao.rollback();
    // Null after the rollback proves that SetCampo wrote in the caller's transaction and did not
    // commit it.
    QVERIFY(Le(ambiente.atual, "select clnt2 from cadcli").isNull());
}

void TestClasseCadCli::cadcliVazioDaValoresVazios()
{
    AmbienteBrux ambiente;
    TDM dm;
    dm.Conexao.open();
    TCadCli& c = *dm.CadCli;
    // With no row in cadcli the refresh must not fail; texts come back empty and numbers as 0.
    c.refreshConnection(-1);
    QCOMPARE(c.Exercicio(), QString());
    QCOMPARE(c.CICLO_PPA(), 0);
    QCOMPARE(c.Empresa(), QString());
    QCOMPARE(c.GetCampo("CLNT1"), QString());
    QCOMPARE(c.TRAVA(), QString());
}

void TestClasseCadCli::conexaoFechadaNaoConsulta()
{
    AmbienteBrux ambiente;
    InsereCliente(ambiente.atual, "1", 1, "2020");
    TDM dm;
    TCadCli& c = *dm.CadCli;
    QCOMPARE(c.Empresa(), QString());
    QCOMPARE(c.GetCampo("CLNT1"), QString());
    c.SetCampo("CLNT1", "outro");
    // Neither the reads nor the write opened the connection on their own, and the row below keeps
    // its name.
    QVERIFY(!dm.Conexao.isOpen());
    QCOMPARE(Le(ambiente.atual, "select clnt1 from cadcli").toString(), QStringLiteral("Prefeitura de Exemplo 1"));
}

QTEST_GUILESS_MAIN(TestClasseCadCli)
#include "tst_classe_cadcli.moc"
