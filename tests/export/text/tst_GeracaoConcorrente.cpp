/*
 * Seeds a server database, starts two generator processes against it, waits for both and compares
 * what they leave behind. The processes share the database and the folder of code tables, but each
 * writes to its own output folder, so the two files can be set side by side.
 */
#include "GeracaoDeTeste.h"
#include "support/DeskProcess.h"
#include "support/ServidorDeTeste.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QProcess>
#include <QTest>

// Two desks on one database served by Firebird: each computes annex 3 of the same period and
// writes A03_ at the same time, in processes of their own.
class TestGeracaoConcorrente : public QObject
{
    Q_OBJECT

private slots:
    void doisProcessosNoMesmoPeriodo();
};

void TestGeracaoConcorrente::doisProcessosNoMesmoPeriodo()
{
    TestDatabase base(Acesso::Servidor);
    GeracaoDeTeste::prefeitura(base);
    TableSeed seed(base);
    seed.revenueSheet(1, "1118.01.1.1.01.00", {{"TOTOR", 1000}});
    // Collections of 200, 500 and 1100; only the November one falls in the bimester that closes in
    // month 12.
    for (int mes : {2, 5, 11})
        seed.collection(1, QDate(2020, mes, 10), mes * 100);

    TestFolder tabelas, saidaA, saidaB;
    QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));

    const ServidorDeTeste& servidor = ServidorDeTeste::atual();
    const QProcessEnvironment ambiente = DeskProcess::environment(servidor.administrador().password);
    QProcess a, b;
    // Both processes start before either is waited for; waiting inside this loop would run them
    // one after the other.
    for (auto [p, saida] : {std::pair{&a, &saidaA}, std::pair{&b, &saidaB}}) {
        p->setProcessEnvironment(ambiente);
        p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/gera_a03_processo"),
                 {base.local(), QStringLiteral("SYSDBA"), saida->path(), tabelas.path()});
    }
    for (QProcess* p : {&a, &b}) {
        QVERIFY2(p->waitForFinished(240000), qPrintable(p->errorString()));
        // The exit code means nothing after a crash, so the exit status is tested with it, and the
        // process's own error output becomes the failure message.
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(p->readAllStandardError())));
    }

    // One set of lines for the period, whoever stored last.
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE MES = '12' AND ANO = '2020' AND CODIGO = 3").toInt(),
             1);
    const QStringList arquivosA = QDir(saidaA.path()).entryList({QStringLiteral("A03_*")}, QDir::Files);
    const QStringList arquivosB = QDir(saidaB.path()).entryList({QStringLiteral("A03_*")}, QDir::Files);
    QCOMPARE(arquivosA.size(), 1);
    // Equal lists mean the same file name on both sides, and the size check above makes first()
    // valid for both.
    QCOMPARE(arquivosB, arquivosA);
    QFile fa(QDir(saidaA.path()).filePath(arquivosA.first()));
    QFile fb(QDir(saidaB.path()).filePath(arquivosB.first()));
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray conteudo = fa.readAll();
    // Two empty files would also compare equal, so a line end must be present first.
    QVERIFY(conteudo.contains("\r\n"));
    QCOMPARE(fb.readAll(), conteudo);
}

QTEST_GUILESS_MAIN(TestGeracaoConcorrente)
#include "tst_GeracaoConcorrente.moc"
