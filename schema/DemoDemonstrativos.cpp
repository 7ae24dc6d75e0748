#include "schema/DemoDemonstrativos.h"

#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoGeracao.h"

#include <QDate>
#include <QVariant>

qint64 DemoDemonstrativos::insere(FbDatabase& db, int ano)
{
    TransactionGuard tr(db);
    qint64 linhas = 0;
    const auto executa = [&](const char* sql, const QVariantList& valores = {}) {
        FbStatement s(tr, QString::fromUtf8(sql));
        s.execute(valores);
        ++linhas;
    };

    // The advances, other values, deposits and other obligations: one record per entity and ledger
    // account the ledger moves, with the ledger's opening, movements and closing, so that Quadro 4
    // shows what the balance sheet and the floating debt show. A record counts its increases in CREDIT
    // and its write-offs in DEBIT whatever the side of its account: the debits of an asset, the
    // credits of a liability.
    FbStatement razao(tr, QStringLiteral("SELECT UG, BALCO, SUM(IIF(IE <= 3, DEBIT - CREDI, 0)), "
                                         "SUM(IIF(IE > 3 AND IE <= 32, DEBIT, 0)), SUM(IIF(IE > 3 AND IE <= 32, "
                                         "CREDI, 0)) FROM CONDIA_JUV WHERE BALCO STARTING WITH '1131' OR BALCO "
                                         "STARTING WITH '1138' OR BALCO STARTING WITH '2188' OR BALCO STARTING WITH "
                                         "'2189' GROUP BY UG, BALCO ORDER BY BALCO, UG"));
    FbStatement extra(tr, QStringLiteral("INSERT INTO EXTRA (FICHA, EXTRA, EMPRESA, NOME, BALCO, BALCO_JUV, "
                                         "SALDO_INICIAL, CREDIT, DEBIT, SALDO) VALUES (?, ?, ?, (SELECT TITCO FROM "
                                         "CONPLA_JUV WHERE BALCO = ?), ?, ?, ?, ?, ?, ?)"));
    razao.execute();
    int ficha = 900001;
    while (razao.fetch()) {
        const QString conta = razao.value(1).toString();
        const bool ativo = conta.startsWith(QLatin1Char('1'));
        const qint64 abertura = Money::cents(razao.value(2));
        const qint64 debitos = Money::cents(razao.value(3));
        const qint64 creditos = Money::cents(razao.value(4));
        const qint64 inicial = ativo ? abertura : -abertura;
        const qint64 acrescimos = ativo ? debitos : creditos;
        const qint64 baixas = ativo ? creditos : debitos;
        extra.execute({ficha, ficha, razao.value(0), conta, conta, conta, DemoGeracao::money(inicial),
                       DemoGeracao::money(acrescimos), DemoGeracao::money(baixas),
                       DemoGeracao::money(inicial + acrescimos - baixas)});
        ++ficha;
        ++linhas;
    }
    razao.close();

    // One unpaid-commitments record per entity and kind, and the carried appropriations on it.
    executa("INSERT INTO EXTRA (FICHA, EXTRA, EMPRESA, NOME, BALCO, BALCO_JUV, RPROC) "
            "SELECT 910000 + EMPRESA * 10 + IIF(COALESCE(RPROC, 'N') = 'S', 1, 0), "
            "910000 + EMPRESA * 10 + IIF(COALESCE(RPROC, 'N') = 'S', 1, 0), EMPRESA, "
            "IIF(COALESCE(RPROC, 'N') = 'S', 'Restos a pagar processados', 'Restos a pagar não processados'), "
            "MIN(BALCO), MIN(BALCO), COALESCE(RPROC, 'N') FROM DESDIS "
            "WHERE EXTRA = 'S' AND BALCO STARTING WITH '3211' GROUP BY EMPRESA, COALESCE(RPROC, 'N')");
    executa("UPDATE DESDIS SET FICHA_EXTRA = 910000 + EMPRESA * 10 + IIF(COALESCE(RPROC, 'N') = 'S', 1, 0) "
            "WHERE EXTRA = 'S' AND BALCO STARTING WITH '3211' AND FICHA_EXTRA IS NULL");
    executa("UPDATE DESPES E SET FRG = (SELECT D.FONGRUPO FROM DESDIS D WHERE D.FICHA = E.FICHA), "
            "FRC = (SELECT D.FONCODIGO FROM DESDIS D WHERE D.FICHA = E.FICHA), "
            "FRI = COALESCE(E.FRI, (SELECT D.FONINDUSO FROM DESDIS D WHERE D.FICHA = E.FICHA)) "
            "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = E.FICHA AND D.EXTRA = 'S' AND D.BALCO STARTING "
            "WITH '3211')");

    // Decrees published the day after they were booked; bank sub-accounts on the family's cash or
    // investments account, as the court's chart books them.
    executa("UPDATE CADDECRETO SET DATAPUB = DTLAN + 1, VEICPUB = 'Diário Oficial do Município' "
            "WHERE DATAPUB IS NULL");
    executa("UPDATE DESCON SET CONTAC = LEFT(COALESCE(NUMERO, CONTA), 16), RECUR = LEFT(NOME, 16)");
    executa("UPDATE DESCON_DETALHE SET FONINDUSO = COALESCE(FONINDUSO, '1'), "
            "BALCO_BRUX = IIF(BALCO_JUV STARTING WITH '114', '3114101', '1111101')");

    // The items of the exercise's equipment commitments; an annulled commitment brought none, and the
    // carried ones were listed in the year they were made.
    executa("INSERT INTO TABCATEC (CATEC, NOME) SELECT DISTINCT E.CATEC, 'Equipamentos e material permanente' "
            "FROM DESPES E WHERE E.CATEC STARTING WITH '4.4.90.52' AND CHAR_LENGTH(E.CATEC) <= 12 "
            "AND NOT EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEC = E.CATEC)");
    executa("INSERT INTO DESPESITEM (PKEMP, ITEM, DESCR, QTD, VLUNIT, VLTOTAL) "
            "SELECT FIRST 300 E.PKEMP, 1, 'Equipamento conforme empenho ' || E.NEMPG, 1, E.VADEM, E.VADEM "
            "FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.CATEC STARTING WITH '4.4.90.52' AND "
            "E.VADEM > 0 AND D.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMPA = E.PKEMP AND "
            "A.VADEM < 0) ORDER BY E.PKEMP");

    // Real estate of the municipality.
    executa("INSERT INTO CADRUA (CODIGO, DESCRICAO) VALUES (1, 'Praça da Matriz')");
    executa("INSERT INTO CADRUA (CODIGO, DESCRICAO) VALUES (2, 'Estrada Municipal do Sertão')");
    FbStatement bem(tr, QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, NREGIS_PAT, DISCR_PAT, "
                                       "CIDADE_PAT, CODIGO_RUA_PAT, NUMERO_RUA_PAT, AREATOT_PAT, CODIGO_CPL_PAT) "
                                       "VALUES (?, ?, ?, ?, 'Vila Esperança', ?, ?, ?, ?)"));
    bem.execute({1, QStringLiteral("000101"), QStringLiteral("MAT-1.204"), QStringLiteral("PREDIO DA PREFEITURA"), 1,
                 QStringLiteral("10"), 1250.5, QStringLiteral("1232101")});
    bem.execute({2, QStringLiteral("000102"), QStringLiteral("MAT-2.331"), QStringLiteral("ESCOLA RURAL - TERRENO"), 2,
                 QStringLiteral("KM 4"), 4800, QStringLiteral("1232102")});
    bem.execute({3, QStringLiteral("000103"), QStringLiteral("MAT-3.017"), QStringLiteral("GALPAO DE MAQUINAS"), 2,
                 QStringLiteral("KM 1"), 600, QStringLiteral("1232101")});
    linhas += 3;
    FbStatement movimento(tr, QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, TIPO_MOV, "
                                             "VALOR_MOV) VALUES (?, ?, ?, ?, ?)"));
    movimento.execute({1, 1, QDate(2008, 3, 10), QStringLiteral("A"), 850000});
    movimento.execute({2, 1, QDate(ano, 6, 30), QStringLiteral("R"), 120000});
    movimento.execute({3, 2, QDate(2012, 8, 1), QStringLiteral("A"), 96000});
    movimento.execute({4, 3, QDate(2015, 2, 20), QStringLiteral("A"), 210000});
    movimento.execute({5, 3, QDate(ano, 11, 5), QStringLiteral("B"), -210000});
    linhas += 5;

    executa("INSERT INTO PPA_ACOES_EXEC (CODACAO, INDICEDEZ, JUSTIF) SELECT A.PK_PPA_ACOES, "
            "CAST(COALESCE(A.META1, 0) * 0.8 AS NUMERIC(18,2)), 'Meta executada conforme a programação financeira' "
            "FROM PPA_ACOES A");

    tr.commit();
    return linhas;
}
