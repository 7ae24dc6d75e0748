/*
 * Compares a Firebird test database with what the program expects of it, mostly by reading the
 * RDB$ system tables. Tables, columns and numeric types are looked up there, while the program's
 * longer statements are only prepared, so the server resolves their names without touching rows.
 * Two tests do run code in the database: one inserts rows without keys, the other calls a
 * procedure and reads back the session value it set. Each test function opens its own
 * TestDatabase, so none depends on rows or session values left by another.
 */
#include "support/TestDatabase.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// The database that schema/ builds: the tables and columns the program reads and writes, and the
// behaviour the DDL itself promises (keys filled by the database, numeric comparisons, context).
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void holdsEveryTable();
    void clientHoldsEveryColumn();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void statementsOfTheProgramPrepare_data();
    void statementsOfTheProgramPrepare();
    void comparedColumnsAreNumeric_data();
    void comparedColumnsAreNumeric();
    void surrogateKeysComeFromTheDatabase();
    void setContextoSetsTheSessionValue();
};

namespace {

// Returns the column names of a table, or an empty list when the table does not exist, which
// holdsEveryTable relies on. The name must be in upper case, as Firebird stores unquoted
// identifiers that way and this comparison is exact. TRIM removes the blanks that pad names in the
// system tables.
QStringList columnsOf(TestDatabase& db, const QString& table)
{
    TransactionGuard tr(db.db());
    FbStatement st(tr,
                   QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"));
    st.execute({table});
    QStringList names;
    while (st.fetch())
        names << st.value(0).toString();
    return names;
}

} // namespace

void TestSchema::holdsEveryTable()
{
    TestDatabase db;
    // The adjacent literals join into one string that is split at each blank, so every piece
    // except the last must end with exactly one. Without it two names merge into one; with two, an
    // empty name appears. Either way the test reports a missing table.
    const QStringList expected =
        QStringLiteral(
            "CADCLI TABEMPRESA VERSAO CONFIG_BRUX XMLFORFILES FONINDUSO FONGRUPO FONCODIGO CADCONV CADCONVMOV DESCON "
            "DESCON_DETALHE DESDIS DESORC EXTRA PPA_ACOES RECDIS RECORC VINCODIGO NOTA PARAMSTN PARAMRELATORIO "
            "PARAMORC "
            "PARAMEDU LC101_NOTA PPA_LDO_NOTA LDO_META STN_SQL ANEXO_RREO_01 ANEXO_RREO_03 ANEXO_RREO_04 "
            "ANEXO_RREO_04_AUXILIAR ANEXO_RREO_06 ANEXO_RREO_07 ANEXO_RREO_11 RECEIT RECALP RECORC_DEDUCOES DESALD "
            "DESPES "
            "VIEWLIQ RATEIO_PAGAMENTO CONDIA_JUV CONPLA_JUV ORDCAI TABPODER TABORGAO DESFOR")
            .split(QLatin1Char(' '));
    // Collects all the absent names before failing, so one run shows the whole gap instead of
    // stopping at the first table.
    QStringList missing;
    for (const QString& table : expected)
        if (columnsOf(db, table).isEmpty())
            missing << table;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TestSchema::clientHoldsEveryColumn()
{
    TestDatabase db;
    // Every column the client dataset declares, plus the ones the settings accessor adds when an
    // older database lacks them.
    const QStringList expected =
        QStringLiteral(
            "CGC CLNT1 CLNT2 CLNT3 CID ENDERE MEXER CADAUT EMPREQ PRE PREN DFI DFIN TES TESN CON CONN ODE ODEN ALM "
            "ALMN "
            "SEC SECN PES PESN LAN LANN TIMB VIEM TIPIMP TAFO MFIO MVM SEN DTMOE CORZER NOVVEL AUTORIZN AUTORIZC "
            "CONTABN "
            "CONTABC DEPEDU VALIDO PRINTEMP RECMAT FORNEC PROC ALTANTER EST ESTADO CHAVE ALMOXARIFE ORCAMENTO "
            "EMPPADRAO "
            "SUBPADRAO SEN0 ALMOLIC ALMOEMP SEN2 RESTO RODAPE ULTEMPGERLICIT CPFPRE CPFCON BLOQUEIO RESERVA "
            "CONTROLE_RESERVA DOTACAO_RESERVA ALMOLICBLOQ ALMOFICEMP ALMODESDOBRO EMPRESA BAIXA ESTOQUE_SETOR "
            "ANULAREPNUM "
            "LIQUIDACAO BLOQUEIOC BLOQUEIOP ORDIMP ORDCRE ATU_CHAVE ALMOFICLIC ALMODESDOBROLIC BLOQUEIO_CONDIA "
            "DIGITO_EMP "
            "TRAVA PRITEMEMP DESDOBRO_EMPENHO TRAVADIARIO PGVINCODIGO LIQEMP PRINT_REC EMP_DIG DATA_EMPLIQ BAIXA_EXTRA "
            "FCUSTO LIQPADRAO TRAVAFINAL ALMLIQENTRADA N_VER_INCONS PGTO_SEM_SALDO PLANO_PADRAO FORMATO_EMP COD_MUNIC "
            "CARREGA_XML BLOQBANCO BLOQNOME BLOQMSG SUPLEMENTA_NO_EMP INCORPA_EMP CODBARRASREC CONVRECEBIMENTO "
            "PEDIDO_EMP "
            "CODIF_REC DATAHORAREL VINC_EMPENHO DTANT_EMP IMPTRANSF IMPORTAITEM OBRIG_DIARIA_LIQ CEP "
            "PERM_LIQUIDAR_NOTA_EMPENHO_DIF CONTAJUV BAIXAEMP_SALDOFICHAEXTRA BAIXAEMP_QTDE_AD BAIXAEMP_PERM_AD "
            "DTEMP_MENOR_DTPEDIDO SIA_GERA_GUIA SIA_CONSULTA CONCAUTO HABITANTES CIDADE_IBGE LICNAOENT TRANSP_WEB "
            "BAIXAEMP_EMPENHAR SEMXML CICLO_PPA PCASP")
            .split(QLatin1Char(' '));
    const QStringList present = columnsOf(db, QStringLiteral("CADCLI"));
    // The check goes one way: a listed column that is absent fails, while extra columns in CADCLI
    // pass. A new column that the program needs must therefore be added to the list above to be
    // covered.
    QStringList missing;
    for (const QString& column : expected)
        if (!present.contains(column))
            missing << column;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

// Statements the program runs as they stand: each must prepare against the schema (every table and
// column it names exists). They are prepared only, inside a transaction that is rolled back.
void TestSchema::statementsOfTheProgramPrepare_data()
{
    QTest::addColumn<QString>("sql");
    // Removes the sources that none of eleven tables refers to. Each subquery names a different
    // table, so this one row fails if any of them, or its foncodigo column, is gone.
    QTest::newRow("source fix-up delete")
        << "delete from foncodigo f where not exists(select '' from cadconv c where c.foncodigo=f.foncodigo) and not "
           "exists(select '' from cadconvmov cm where cm.foncodigo=f.foncodigo) and not exists(select '' from descon d "
           "where d.foncodigo=f.foncodigo) and not exists(select '' from descon_detalhe dd where "
           "dd.foncodigo=f.foncodigo) and not exists(select '' from desdis de where de.foncodigo=f.foncodigo) and not "
           "exists(select '' from desorc dc where dc.foncodigo=f.foncodigo) and not exists(select '' from extra e "
           "where e.foncodigo=f.foncodigo) and not exists(select '' from ppa_acoes pa where pa.foncodigo=f.foncodigo) "
           "and not exists(select '' from recdis rd where rd.foncodigo=f.foncodigo) and not exists(select '' from "
           "recorc rc where rc.foncodigo=f.foncodigo) and not exists(select '' from vincodigo v where "
           "v.foncodigo=f.foncodigo)";
    QTest::newRow("client settings")
        << "select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, ENDERE, PCASP, CIDADE_IBGE "
           "from cadcli";
    QTest::newRow("client with entity")
        << "select CADCLI.*, TABEMPRESA.NOME AS ENTIDADENOME, TABEMPRESA.ENDERECO, TABEMPRESA.BAIRRO from CADCLI "
           "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CADCLI.EMPRESA";
    QTest::newRow("invoice keys") << "select pkemp, numsub, chave_nota, nfe_chave_acesso from nota";
    QTest::newRow("discount-detail parameters")
        << "SELECT A.* FROM CONFIG_BRUX A WHERE A.modulo = 'CONTAS' AND A.parametro = 'RECEITA_DETALHE'";
    // The first two branches give amounts per month and the third gives forecasts under an empty
    // MES, so the outer query returns them as a separate row. Months become two-digit text so that
    // they sort properly: 3 gives '003', whose last two characters are '03'. All three branches
    // must keep the same three columns in the same order for UNION ALL.
    QTest::newRow("annex 3 line")
        << "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, "
           "SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
           "INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND ((Y.CODRE LIKE '171%') AND "
           "(Y.COMPFR_STN LIKE '3110')) AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) AND "
           "(Y.VINGRUPO||Y.VINCODIGO) LIKE '800%' AND T.TIPO = 8 AND EXTRACT(MONTH FROM Z.DTLAN) <= '12' GROUP BY 1 "
           "UNION ALL SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, SUM(Z.VAREC) as VALOR, 0 AS "
           "VALOR_DOTACAO FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = "
           "Z.FICHADEDUZ WHERE Y.EXTRA = 'N' AND (X.CODRE LIKE '1118.01.1%') AND EXTRACT(MONTH FROM Z.DTLAN) <= "
           "'12' GROUP BY 1 UNION ALL SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.TOTOR) + COALESCE((SELECT "
           "SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS X ON X.FICHA = Z.FICHA WHERE X.EXTRA = 'N' AND "
           "EXTRACT(MONTH FROM Z.DTLAN) <= '12' AND Y.FICHA = Z.FICHA), 0), 0) as VALOR_DOTACAO FROM RECDIS Y WHERE "
           "Y.EXTRA = 'N' GROUP BY Y.FICHA) SELECT MES, SUM(VALOR) AS VALOR, SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
           "FROM PREVISAO_RECEITA GROUP BY 1";
    QTest::newRow("annex 3 stored months")
        << "select MES1, MES12, TOTAL, DOT_ATUAL from ANEXO_RREO_03 where codigo = 3 AND ANO = '2019' AND "
           "LAYOUT_STN = 'S' AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA')";
    // Grouping by both FICHA columns while selecting only the first can return the same A.FICHA
    // several times, once for each B.FICHA joined to it.
    QTest::newRow("deduction forecasts")
        << "SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
           "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA TB ON TB.EMPRESA = A.EMPRESA WHERE "
           "A.EXTRA = 'N' AND TB.TIPO_PLANO_PREV = 'P' GROUP BY A.FICHA, B.FICHA";
    // In LIKE '_.930%' the underscore stands for any one character, so both 1.930 and 2.930 match.
    // COALESCE on PKEMPA turns null into 0, because null NOT IN a non-empty list is unknown and
    // would drop the row.
    QTest::newRow("expense execution")
        << "SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS D "
           "ON D.FICHA = Z.FICHA WHERE COALESCE(Z.CATEC_STN, Z.CATEC_ANT) LIKE '3.1%' AND D.BALCO LIKE '3211%' AND "
           "COALESCE(D.RPROC, 'N') = 'S' AND COALESCE(D.FONTE_STN, Z.FONTE_STN) LIKE '_.930%' AND D.FUNCAO = '99' "
           "AND D.SUBFUNCAO = '997' AND NOT Z.TPEM = 'RD' AND COALESCE(Z.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM "
           "DESPES A WHERE A.TPEM = 'RD') AND V.DTLAN <= '31.12.2020'";
    // MES is compared with the quoted '4', which works by number only while the column is numeric:
    // month 10 is then left out, but as text '10' <= '4' would hold. The rows of
    // comparedColumnsAreNumeric guard this for MES and IE.
    QTest::newRow("ledger balance")
        << "SELECT CAST(COALESCE(SUM(P.CREDI) - SUM(P.DEBIT), 0) AS NUMERIC(14,2)) FROM CONDIA_JUV P INNER JOIN "
           "CONPLA_JUV C ON C.BALCO = P.BALCO INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG LEFT JOIN RECDIS R ON "
           "R.FICHA = P.FICHA_REC LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES, STN_SQL WHERE STN_SQL.BALCO = P.BALCO "
           "AND STN_SQL.ANEXO = 'RREO05' AND STN_SQL.EXERCICIO = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI) AND "
           "STN_SQL.ITEM = 190 AND STN_SQL.TIPO in ('U', 'S') AND STN_SQL.SUBTRAIR IS NULL AND P.IE NOT IN ('33', "
           "'34') AND (COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'F') AND coalesce(replace(P.CDCATEC_STN, '.', "
           "''), replace(P.CDCATEC, '.', '')) LIKE '31%' AND P.MES <= '4' AND P.CODRE LIKE '11%' AND P.FONTE_STN "
           "LIKE '_.410%' AND P.CATEC LIKE '3%' AND T.TIPO <> 8";
    // CODLO_ANT is cut by position: characters 1 and 2 match PODER, and 3 and 4 match ORGAO. A
    // value starting with 0102 joins PODER 01 and ORGAO 02. TABORGAO is joined on both parts,
    // since the second alone need not be unique.
    QTest::newRow("unpaid commitments by body")
        << "SELECT DISTINCT SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) AS ORGAO, TP.NOME, T.NOME FROM DESPES Z INNER JOIN "
           "DESDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABPODER TP ON TP.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
           "INNER JOIN TABORGAO T ON T.PODER = TP.PODER AND T.ORGAO = SUBSTRING(Z.CODLO_ANT FROM 3 FOR 2) INNER JOIN "
           "TABEMPRESA TB ON TB.EMPRESA = Y.EMPRESA INNER JOIN DESFOR ON DESFOR.CODIF = Z.CODIF WHERE Y.BALCO LIKE "
           "'3211%' AND SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) <> '91'";
    QTest::newRow("cash of a source")
        << "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS DOT_ATUAL FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
           "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN = '01.01.2020' AND (D.FONTE_STN LIKE '_.930%') "
           "AND OD.NOME LIKE UPPER('Saldo de Balanco')";
    QTest::newRow("appropriation changes")
        << "SELECT COALESCE(SUM(VALOR), 0) AS \"SALDO\" FROM DESALD WHERE IE=3 AND COALESCE(DESALD.REAB_SALDO,'N')='N' "
           "AND DTLAN <= '31.12.2020'";
    // The tables are listed without join conditions, so executing this would return no row if one
    // of them were empty. Preparing it does not depend on their contents.
    QTest::newRow("report parameters")
        << "SELECT P.BRASAO_STN, P.IRRF, P.PACS, P.PACS_RE_DESP, P.CONTR, R.CPF13, R.CPF5, R.ASSINA5, O.INDICE, "
           "E.RD, N.NOTAEXPLICATIVA, PN.NOTAEXPLICATIVA, M.VCRRA FROM PARAMSTN P, PARAMRELATORIO R, PARAMORC O, "
           "PARAMEDU E, LC101_NOTA N, PPA_LDO_NOTA PN, LDO_META M WHERE N.TIPO = 'RRE' AND N.ANEXO like 'ANEXO III "
           "-%' AND N.PERIODO = '4' AND M.COD = 5";
    QTest::newRow("pension breakdown")
        << "SELECT COALESCE(SUM(Y.DOT_INICIAL + Y.DOT_ALTER_1 + Y.DOT_ALTER_6), 0) FROM ANEXO_RREO_04_AUXILIAR Y "
           "WHERE Y.CATEC_DESDOBRO LIKE '3.1.90.91%' AND Y.TIPO_PLANO = 'P'";
}

void TestSchema::statementsOfTheProgramPrepare()
{
    QFETCH(QString, sql);
    TestDatabase db;
    TransactionGuard tr(db.db());
    // Building the statement is what prepares it, so only the constructor needs to be inside the
    // try. The statement is destroyed at the end of the block, before the rollback. On an error
    // QFAIL records the database's message and returns from the function at once.
    try {
        FbStatement st(tr, sql);
    } catch (const FbError& e) {
        QFAIL(qPrintable(e.text()));
    }
    tr.rollback();
}

// Columns the annex SQL compares with numbers must be numeric: as text, '10' <= '3' holds.
void TestSchema::comparedColumnsAreNumeric_data()
{
    // The column names and types given here must match the QFETCH calls in
    // comparedColumnsAreNumeric, which look the values up by name.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("ledger kind of entry") << "CONDIA_JUV"
                                          << "IE";
    QTest::newRow("ledger month") << "CONDIA_JUV"
                                  << "MES";
    QTest::newRow("appropriation change kind") << "DESALD"
                                               << "IE";
    QTest::newRow("entity kind") << "TABEMPRESA"
                                 << "TIPO";
    // The annex 3 statement tests FONRO against the unquoted numbers 9, 10 and 11.
    QTest::newRow("resource code") << "RECDIS"
                                   << "FONRO";
}

void TestSchema::comparedColumnsAreNumeric()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    TestDatabase db;
    // 7 SMALLINT, 8 INTEGER, 16 BIGINT, with no scale.
    const QVariant type = db.scalar(QStringLiteral("SELECT F.RDB$FIELD_TYPE * 100 - F.RDB$FIELD_SCALE FROM "
                                                   "RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                                   "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND "
                                                   "R.RDB$FIELD_NAME = ?"),
                                    {table, column});
    // Type and scale are packed into one number. Firebird stores a scale as zero or negative, so
    // subtracting it adds the decimals: a plain INTEGER gives 8 * 100 - 0 = 800, while a
    // NUMERIC(9,2) held as INTEGER gives 800 + 2 = 802 and fails. A VARCHAR, type 37, gives 3700
    // and fails too.
    QVERIFY2(QList<int>({700, 800, 1600}).contains(type.toInt()), qPrintable(type.toString()));
}

void TestSchema::surrogateKeysComeFromTheDatabase()
{
    TestDatabase db;
    // Every PK_ column that keys its table has its generator and a before-insert trigger that fills it
    // (a PK_ column may also refer to another table's key, as DESPES.PK_AD_REQ does).
    TransactionGuard tr(db.db());
    // Each row holds table, column, number of generators named GEN_ plus the table name, and
    // number of triggers of type 1, before insert, whose source mentions the column. CONTAINING
    // ignores case, so a trigger written in lower case still counts. STARTING WITH takes the
    // underscore literally, unlike LIKE. The EXISTS keeps only columns that belong to the table's
    // primary key.
    FbStatement keys(
        tr,
        QStringLiteral(
            "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(R.RDB$FIELD_NAME), "
            "(SELECT COUNT(*) FROM RDB$GENERATORS G WHERE G.RDB$GENERATOR_NAME = 'GEN_' || TRIM(R.RDB$RELATION_NAME)), "
            "(SELECT COUNT(*) FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND "
            "T.RDB$TRIGGER_TYPE = 1 AND T.RDB$TRIGGER_SOURCE CONTAINING TRIM(R.RDB$FIELD_NAME)) "
            "FROM RDB$RELATION_FIELDS R WHERE R.RDB$FIELD_NAME STARTING WITH 'PK_' AND R.RDB$SYSTEM_FLAG = 0 AND "
            "EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
            "C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND C.RDB$CONSTRAINT_TYPE = "
            "'PRIMARY KEY' AND S.RDB$FIELD_NAME = R.RDB$FIELD_NAME)"));
    keys.execute();
    int count = 0;
    while (keys.fetch()) {
        ++count;
        const QString where = keys.value(0).toString() + QLatin1Char('.') + keys.value(1).toString();
        QVERIFY2(keys.value(2).toInt() == 1, qPrintable(where + QStringLiteral(": no generator")));
        // The count must be exactly one, so a second before-insert trigger that mentions the key
        // column also fails, with the same message.
        QVERIFY2(keys.value(3).toInt() == 1, qPrintable(where + QStringLiteral(": no before-insert trigger")));
    }
    // The loop checks nothing when the query returns no rows, so this lower limit keeps a mistake
    // in the filter from passing unnoticed.
    QVERIFY(count > 20);
    tr.rollback();

    // And they work: rows inserted without the key get distinct keys.
    db.exec(QStringLiteral("INSERT INTO CONFIG_BRUX (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'A', 'S')"));
    db.exec(QStringLiteral("INSERT INTO CONFIG_BRUX (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'B', 'N')"));
    // COUNT(DISTINCT) ignores nulls, so 2 means that both rows received a key and that the keys
    // differ. It also requires that the table held no rows before these inserts.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT PK_CONFIG_BRUX) FROM CONFIG_BRUX")).toInt(), 2);
}

void TestSchema::setContextoSetsTheSessionValue()
{
    TestDatabase db;
    TransactionGuard tr(db.db());
    // The value is written and read through the same transaction, hence the same connection. That
    // matters because USER_SESSION variables belong to one connection and another would not see
    // them.
    FbStatement(tr, QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '3')")).execute();
    // RDB$DATABASE has exactly one row, which makes it the usual source for selecting a single
    // expression.
    FbStatement get(tr, QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE"));
    get.execute();
    QVERIFY(get.fetch());
    // Context variables are kept as text, so the comparison is with the string 3 and not the
    // number.
    QCOMPARE(get.value(0).toString(), QStringLiteral("3"));
}

// Creates a QCoreApplication without the GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_Schema.moc"
