#include "support/TestInstallation.h"

#include "app/Inicializacao.h"
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/DataField.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"

#include <QTest>
#include <memory>

namespace {

QVariant scalar(FbDatabase& db, const QString& sql)
{
    TransactionGuard tr(db);
    FbStatement st(tr, sql);
    st.execute();
    return st.fetch() ? st.value(0) : QVariant();
}

void exec(FbDatabase& db, const QString& sql)
{
    db.executeImmediate(sql);
}

} // namespace

class TestInicializacao : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestInstallation> m_env;
    std::unique_ptr<ModuloDados> m_dm;

    QStringList args(const QString& second = QString())
    {
        QStringList a{QStringLiteral("juvyk8_2020"), QStringLiteral("x")};
        if (!second.isEmpty())
            a[1] = QStringLiteral("usuario"), a << second;
        return a;
    }

private slots:
    void init()
    {
        limpaSolicitacaoTerminacao();
        m_env = std::make_unique<TestInstallation>();
        QDir().mkpath(m_env->root + QStringLiteral("BRUX_8/TABDEF"));
        QFile table(m_env->root + QStringLiteral("BRUX_8/TABDEF/JUVYK_RECEITAS_2020.XML"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"/>");
        m_dm = std::make_unique<ModuloDados>();
    }
    void cleanup()
    {
        m_dm.reset();
        m_env.reset();
        limpaSolicitacaoTerminacao();
    }

    void emptyClientRow()
    {
        RecordingDialogSeam seam;
        seam.answerMessage(DialogSeam::No);
        // The window gets the client's pane before the fix-up question, not after the fix-ups.
        Inicializacao inicio;
        int perguntasAntes = -1;
        inicio.m_clienteLido = [&](const Inicializacao::Resultado&) { perguntasAntes = seam.messages().size(); };
        const Inicializacao::Resultado r = inicio.executa(args());
        QCOMPARE(perguntasAntes, 0);
        QVERIFY(r.concluida);
        QCOMPARE(anoExercicio, 0);
        QCOMPARE(empresaAtual, QString());
        QCOMPARE(estadoAtual, QString());
        QCOMPARE(r.cliente, QStringLiteral("Liberado para "));
        QVERIFY(!r.ajustesSistema);
        QVERIFY(!r.modoOculto);
        // The fix-up was offered and refused: nothing was written.
        QCOMPARE(seam.messages().size(), 1);
        QCOMPARE(seam.messages().first().caption,
                 QStringLiteral(" Fontes de Recursos do QULT - Modelo VIII / Anexo 01 -DESPESA "));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT COUNT(*) FROM FONCODIGO")).toInt(), 0);
    }

    void clientValuesAndHiddenGroups_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<bool>("oculto");
        QTest::newRow("maker, dadize") << QStringLiteral("51726403/2607-84") << QStringLiteral("dadize") << true
                                       << true;
        QTest::newRow("client, DADIZE") << QStringLiteral("11222333000181") << QStringLiteral("DADIZE") << false
                                        << false;
    }
    void clientValuesAndHiddenGroups()
    {
        QFETCH(QString, cgc);
        QFETCH(QString, arg);
        QFETCH(bool, ajustes);
        QFETCH(bool, oculto);
        TableSeed(m_env->current).client({{"CGC", cgc}, {"CLNT1", "Município de São João"}});
        exec(m_env->current,
             QStringLiteral(
                 "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOJUV) VALUES ('122', 'x', '122')"));
        RecordingDialogSeam seam;
        const Inicializacao::Resultado r = Inicializacao().executa(args(arg));
        QVERIFY(r.concluida);
        QCOMPARE(anoExercicio, 2020);
        QCOMPARE(empresaAtual, QStringLiteral("1"));
        QCOMPARE(estadoAtual, QStringLiteral("SP"));
        QCOMPARE(r.cliente, QStringLiteral("Liberado para Município de São João"));
        QCOMPARE(r.ajustesSistema, ajustes);
        QCOMPARE(r.modoOculto, oculto);
        QVERIFY(seam.messages().isEmpty()); // code 122 carries its court code: nothing asked
    }

    void resourceSourcesFixUp()
    {
        exec(m_env->current,
             QStringLiteral(
                 "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOJUV) VALUES ('999', 'Em uso', '999')"));
        exec(m_env->current,
             QStringLiteral(
                 "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOJUV) VALUES ('998', 'Sem uso', '998')"));
        exec(m_env->current,
             QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO) VALUES ('000', 'Antiga', 'N')"));
        exec(m_env->current,
             QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, FONCODIGO) VALUES ('1', '1', '999')"));
        exec(m_env->current, QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('0', 'velha')"));
        RecordingDialogSeam seam;
        seam.answerMessage(DialogSeam::Yes);
        QVERIFY(Inicializacao().executa(args()).concluida);

        QCOMPARE(scalar(m_env->current,
                        QStringLiteral("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGOJUV = FONCODIGO AND TIPO = 'P'"))
                     .toInt(),
                 62);
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '042'"))
                     .toString(),
                 QStringLiteral("Transferência de Recursos do Sistema Único de Saúde – SUS – Estado"));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '000'"))
                     .toString(),
                 QStringLiteral("Recursos Ordinários"));
        // A code in use survives without a court code; an unused one is gone.
        QVERIFY(scalar(m_env->current, QStringLiteral("SELECT FONCODIGOJUV FROM FONCODIGO WHERE FONCODIGO = '999'"))
                    .isNull());
        QCOMPARE(
            scalar(m_env->current, QStringLiteral("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO = '998'")).toInt(),
            0);
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT COUNT(*) FROM FONINDUSO")).toInt(), 8);
        QCOMPARE(
            scalar(m_env->current, QStringLiteral("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '0'")).toString(),
            QStringLiteral("Recursos não destinados à contrapartida"));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPOJUV = FONGRUPO"))
                     .toInt(),
                 3);
        QVERIFY(!Inicializacao::fontesRecursoPendentes());
    }

    void failedFixUpLeavesEverything()
    {
        exec(m_env->current, QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('0', 'velha')"));
        exec(m_env->current,
             QStringLiteral(
                 "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOJUV) VALUES ('001', 'antes', '001')"));
        exec(m_env->current, QStringLiteral("CREATE EXCEPTION E_TESTE 'falha forcada'"));
        exec(m_env->current, QStringLiteral("CREATE TRIGGER T_FALHA FOR FONCODIGO BEFORE INSERT AS BEGIN "
                                            "IF (NEW.FONCODIGO = '063') THEN EXCEPTION E_TESTE; END"));
        RecordingDialogSeam seam;
        seam.answerMessage(DialogSeam::Yes);
        QVERIFY(Inicializacao().executa(args()).concluida);
        QVERIFY(seam.messages().size() >= 2); // the question, then the explained error
        QCOMPARE(
            scalar(m_env->current, QStringLiteral("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '0'")).toString(),
            QStringLiteral("velha"));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT COUNT(*) FROM FONINDUSO")).toInt(), 1);
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT FONCODIGOJUV FROM FONCODIGO WHERE FONCODIGO = '001'"))
                     .toString(),
                 QStringLiteral("001"));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT COUNT(*) FROM FONCODIGO")).toInt(), 1);
        QVERIFY(Inicializacao::fontesRecursoPendentes());
    }

    void missingRevenueTableStopsBeforeAnyWrite()
    {
        QFile::remove(m_env->root + QStringLiteral("BRUX_8/TABDEF/JUVYK_RECEITAS_2020.XML"));
        exec(m_env->current, QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, CHAVE_NOTA) VALUES (1, 1, '35-20')"));
        RecordingDialogSeam seam;
        QVERIFY(!Inicializacao().executa(args()).concluida);
        QVERIFY(terminacaoSolicitada());
        QVERIFY(terminacaoPorFalha());
        QCOMPARE(seam.messages().size(), 1);
        QVERIFY(seam.messages().first().text.startsWith(QStringLiteral("Arquivo ")));
        QVERIFY(
            seam.messages().first().text.endsWith(QStringLiteral(" não Encontrado!!!\rO Sistema será Finalizado!!!")));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT CHAVE_NOTA FROM NOTA")).toString(),
                 QStringLiteral("35-20"));
    }

    // A table named in small letters is the table: the start-up goes on.
    void revenueTableInAnyCase()
    {
        const QString pasta = m_env->root + QStringLiteral("BRUX_8/TABDEF/");
        QVERIFY(QFile::rename(pasta + QStringLiteral("JUVYK_RECEITAS_2020.XML"),
                              pasta + QStringLiteral("juvyk_receitas_2020.xml")));
        exec(m_env->current,
             QStringLiteral(
                 "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOJUV) VALUES ('122', 'x', '122')"));
        RecordingDialogSeam seam;
        QVERIFY(Inicializacao().executa(args()).concluida);
        QVERIFY(!terminacaoSolicitada());
        QCOMPARE(seam.messages().size(), 0);
    }

    // Only the invoices whose key is due are read: the table's other rows are left unread.
    void invoiceFixUpReadsOnlyDueRows()
    {
        exec(m_env->current, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 400) DO BEGIN "
                                            "INSERT INTO NOTA (PKEMP, NUMSUB) VALUES (3, :I); I = I + 1; END END"));
        exec(m_env->current, QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, CHAVE_NOTA) VALUES (1, 1, '35-20')"));
        exec(m_env->current, QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, CHAVE_NOTA) VALUES (1, 2, 'AB-CD')"));
        const QString leituras = QStringLiteral(
            "SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) FROM MON$ATTACHMENTS A "
            "JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
            "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
            "WHERE T.MON$TABLE_NAME = 'NOTA' AND A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        ClientDataSet& cds = moduloDados->m_cdsAuxiliar;
        auto lidas = [&] {
            cds.close();
            cds.setCommandText(leituras);
            cds.open();
            const qint64 n = cds.fieldAt(0).asInteger();
            cds.close();
            return n;
        };
        const qint64 antes = lidas();
        Inicializacao::atualizaChavesNota();
        const qint64 depois = lidas();
        // One pass over the table finds the due rows; a second one would read all 402 again.
        QVERIFY2(depois - antes < 402 + 100, qPrintable(QString::number(depois - antes)));
        QCOMPARE(
            scalar(m_env->current, QStringLiteral("SELECT NFE_CHAVE_ACESSO FROM NOTA WHERE NUMSUB = 1 AND PKEMP = 1"))
                .toString(),
            QStringLiteral("3520"));
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT CHAVE_NOTA FROM NOTA WHERE NUMSUB = 2 AND PKEMP = 1"))
                     .toString(),
                 QStringLiteral("AB-CD"));
    }

    void invoiceKeysMove()
    {
        exec(m_env->current,
             QStringLiteral(
                 "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOJUV) VALUES ('122', 'x', '122')"));
        exec(m_env->current,
             QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, CHAVE_NOTA) VALUES (1, 1, '3520 01AB-12 34')"));
        exec(m_env->current, QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, CHAVE_NOTA) VALUES (1, 2, '7')"));
        exec(m_env->current, QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, CHAVE_NOTA) VALUES (2, 1, '%1')")
                                 .arg(QString(50, QLatin1Char('9'))));
        RecordingDialogSeam seam;
        QVERIFY(Inicializacao().executa(args()).concluida);
        QCOMPARE(
            scalar(m_env->current, QStringLiteral("SELECT NFE_CHAVE_ACESSO FROM NOTA WHERE NUMSUB = 1 AND PKEMP = 1"))
                .toString(),
            QStringLiteral("3520011234"));
        QCOMPARE(scalar(m_env->current,
                        QStringLiteral("SELECT COALESCE(CHAVE_NOTA, '') FROM NOTA WHERE NUMSUB = 1 AND PKEMP = 1"))
                     .toString(),
                 QString());
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT CHAVE_NOTA FROM NOTA WHERE NUMSUB = 2")).toString(),
                 QStringLiteral("7"));
        // 50 digits do not fit the new column: the row keeps its key where it was.
        QCOMPARE(scalar(m_env->current, QStringLiteral("SELECT CHAVE_NOTA FROM NOTA WHERE PKEMP = 2")).toString(),
                 QString(50, QLatin1Char('9')));
    }
};

QTEST_MAIN(TestInicializacao)
#include "tst_Inicializacao.moc"
