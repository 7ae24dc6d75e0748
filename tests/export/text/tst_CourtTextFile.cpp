/*
 * Checks the class that writes a numbered text file with its error log and keeps the file's row in
 * the list of generated files. A run goes from abre through escreveRegistro, pulaSequencia and
 * gravaLogErro to fecha, and only fecha puts the file and log in place and settles the row's
 * state. Until then, and after a failure, an older file of the same name must remain whole and the
 * row must stay at SendoPreenchido. Failures are provoked through a replaced device, a folder
 * removed halfway and a disk with no space. Some tests set m_clock or m_deviceFactory, and do so
 * before abre.
 */
#include "export/text/CourtTextFile.h"
#include "export/text/ListaArquivos.h"
#include "support/FailingDevice.h"
#include "support/FullDisk.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: the calling test goes on, though it is already marked as
// failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCourtTextFile : public QObject
{
    Q_OBJECT
private slots:
    void recordsAndRowAreExact();
    void logLinesAndStates();
    void olderFileStaysUntilTheNewIsComplete();
    void failures_data();
    void failures();
    void fullDiskKeepsTheOlderFile_data();
    void fullDiskKeepsTheOlderFile();
};

void TestCourtTextFile::recordsAndRowAreExact()
{
    TestFolder dir;
    // Declared before the file, which is handed its address, so that the list is destroyed after
    // it.
    ListaArquivos list;
    CourtTextFile file;
    file.m_clock = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3)); };
    file.abre(QStringLiteral("A03_202001"), dir.path(), &list);
    QCOMPARE(list.linha(0).estado, ListaArquivos::SendoPreenchido);

    file.escreveRegistro(QStringLiteral("0Município de São João – X"));
    for (int i = 0; i < 3; ++i)
        file.escreveRegistro(QString(180, QLatin1Char('1' + i)));
    // The three long records hold 2 to 4, this call uses up 5, and the closing record gets 6.
    file.pulaSequencia();
    file.escreveRegistro(QStringLiteral("9") + QString(149, QLatin1Char(' ')));
    file.fecha();

    // The dash becomes byte 0x96, which is its place in Windows-1252; Latin-1 has no such
    // character. Sequence number and CR LF are added by the class, not by the caller.
    QByteArray expected = "0Munic\xedpio de S\xe3o Jo\xe3o \x96 X0000000001\r\n";
    for (int i = 0; i < 3; ++i)
        expected += QByteArray(180, char('1' + i)) + "000000000" + QByteArray::number(i + 2) + "\r\n";
    expected += "9" + QByteArray(149, ' ') + "0000000006\r\n";
    QCOMPARE(readAll(file.path()), expected);

    const ListaArquivos::Linha& row = list.linha(0);
    QCOMPARE(row.arquivo, QStringLiteral("A03_202001.TXT"));
    // Counts the records written, not the last sequence number, which is 6.
    QCOMPARE(row.linhas, QStringLiteral("5"));
    QCOMPARE(row.data, QStringLiteral("05/03/2020"));
    // The first record takes 38 bytes, the three long ones 192 each and the last 162, which adds
    // up to 776.
    QCOMPARE(row.tamanho, QStringLiteral("1 Kb")); // 776 bytes round to 1
    QCOMPARE(row.estado, ListaArquivos::GeradoComSucesso);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("A03_202001.TXT")});
}

void TestCourtTextFile::logLinesAndStates()
{
    TestFolder dir;
    ListaArquivos list;
    CourtTextFile file;
    file.abre(QStringLiteral("A1R_202001"), dir.path(), &list);
    file.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio,
                      QStringLiteral("EMPENHO/FICHA - PROGRAMA NÃO INFORMADO"), QString(), 57);
    // This code has a wording of its own: the line shows no error number and carries the fourth
    // argument, 1112, as the revenue's number.
    file.gravaLogErro(QStringLiteral("2"), CourtTextFile::ReceitaNaoEncontrada, QStringLiteral("Receita"),
                      QStringLiteral("1112"), 8);
    // Nothing of the log is in place before the file is.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("log_erro_A1R_202001.dat"))));
    file.fecha();
    // A logged error alone decides this state, even with no record written.
    QCOMPARE(list.linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(list.linha(0).linhas, QStringLiteral("0"));
    QCOMPARE(list.linha(0).tamanho, QStringLiteral("0 Kb"));
    QVERIFY(file.runHadErrors());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("log_erro_A1R_202001.dat"))),
             QByteArray("Registro:1 Sequ\xeancia:57 Erro:1 Descri\xe7\xe3o do Erro: Campo "
                        "Vazio(Campo:EMPENHO/FICHA - PROGRAMA N\xc3O INFORMADO)\r\n"
                        "Registro:2 Sequ\xeancia:8 Erro: Receita N\xba 1112 Inv\xe1lido\r\n"));

    // Documents written by other means log under their own code, with no file and no row.
    file.abreSoLog(QStringLiteral("A14_202001"), dir.path());
    // The second argument is not one of the named error codes here: 345 comes out as the
    // commitment's number, the fourth argument as the XML tag, and the sequence 0 is not printed.
    file.gravaLogErro(QStringLiteral("ANEXO 14"), 345, QStringLiteral("CPF inválido"), QStringLiteral("cpf"), 0);
    file.fecha();
    QCOMPARE(readAll(dir.filePath(QStringLiteral("log_erro_A14_202001.dat"))),
             QByteArray("ANEXO 14 TAG XML:cpf Erro: CPF inv\xe1lido N\xba EMPENHO 345\r\n"));
    // Still the single row of the first file, as abreSoLog is given no list.
    QCOMPARE(list.rowCount(), 1);

    // The same code again: the old file and its log go, and a clean run leaves no log.
    file.resetRun();
    file.abre(QStringLiteral("A1R_202001"), dir.path(), &list);
    file.escreveRegistro(QStringLiteral("x"));
    file.fecha();
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("log_erro_A1R_202001.dat"))));
    // Numbering starts again at 1 with each file opened, even on the same object.
    QCOMPARE(readAll(file.path()), QByteArray("x0000000001\r\n"));
    // Opening the same code again adds a second row; the first one is not reused.
    QCOMPARE(list.linha(1).estado, ListaArquivos::GeradoComSucesso);
    QVERIFY(!file.runHadErrors());
}

// A file given up half-way (the run failed) leaves the older file and log as they were, and no
// temporary file behind.
void TestCourtTextFile::olderFileStaysUntilTheNewIsComplete()
{
    TestFolder dir;
    ListaArquivos list;
    const QString txt = dir.filePath(QStringLiteral("A03_202001.TXT"));
    const QString log = dir.filePath(QStringLiteral("log_erro_A03_202001.dat"));
    writeFile(txt, "old file\r\n");
    writeFile(log, "old log\r\n");
    {
        CourtTextFile file;
        file.abre(QStringLiteral("A03_202001"), dir.path(), &list);
        file.escreveRegistro(QStringLiteral("new"));
        file.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio, QStringLiteral("X"), QString(), 1);
        QCOMPARE(readAll(txt), QByteArray("old file\r\n"));
    }
    QCOMPARE(readAll(txt), QByteArray("old file\r\n"));
    QCOMPARE(readAll(log), QByteArray("old log\r\n"));
    // Just the older file and the older log: anything more would be a temporary left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    QCOMPARE(list.linha(0).estado, ListaArquivos::SendoPreenchido);
}

void TestCourtTextFile::failures_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("error");
    QTest::newRow("disk full while writing") << QStringLiteral("write") << QStringLiteral("Erro ao gravar o arquivo");
    QTest::newRow("device failing at close") << QStringLiteral("close") << QStringLiteral("Erro ao fechar o arquivo");
    QTest::newRow("folder removed meanwhile") << QStringLiteral("folder") << QStringLiteral("Erro ao fechar o arquivo");
}

// Every failure is an error that names the file; the row never says the file was generated, and
// an older file elsewhere is never touched.
void TestCourtTextFile::failures()
{
    QFETCH(QString, how);
    QFETCH(QString, error);
    TestFolder dir;
    const QString folder = dir.filePath(QStringLiteral("saida"));
    QDir().mkpath(folder);
    ListaArquivos list;
    CourtTextFile file;
    if (how == QLatin1String("write")) {
        // Each record is 50 characters plus 10 of sequence number and 2 of line end. Two of them
        // make 124 bytes, more than the 100 given to the device, while one alone makes 62.
        file.m_deviceFactory = [](const QString&) { return std::make_unique<FailingDevice>(100); };
    } else if (how == QLatin1String("close")) {
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        // Buffered writes succeed; the device refuses them when they are flushed at close.
        file.m_deviceFactory = [](const QString&) {
            auto f = std::make_unique<QFile>(QStringLiteral("/dev/full"));
            f->open(QIODevice::WriteOnly);
            return f;
        };
    }
    file.abre(QStringLiteral("A03_202001"), folder, &list);
    // Stays empty if nothing is thrown, and then the check on its beginning fails. A run that
    // wrongly succeeds is caught that way.
    QString message;
    try {
        file.escreveRegistro(QString(50, QLatin1Char('a')));
        file.escreveRegistro(QString(50, QLatin1Char('b')));
        // The folder goes after both records were accepted, so the loss can only show when fecha
        // puts the file in place.
        if (how == QLatin1String("folder"))
            QVERIFY(QDir(folder).removeRecursively());
        file.fecha();
    } catch (const CourtFileError& e) {
        message = e.text();
    }
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("A03_202001.TXT")));
    QCOMPARE(list.linha(0).estado, ListaArquivos::SendoPreenchido);
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("A03_202001.TXT"))));
}

// On a real disk with no space left, whether the records fit in what Qt keeps in memory (they then
// fail only when the file is finished) or not: the error names the file, the row never turns green
// and the older file and its log stay whole.
void TestCourtTextFile::fullDiskKeepsTheOlderFile_data()
{
    QTest::addColumn<int>("records");
    // A record is 200 characters plus 12, so 60 of them make 12,720 bytes and 400 make 84,800.
    QTest::newRow("within Qt's buffer") << 60;
    QTest::newRow("beyond Qt's buffer") << 400;
}

void TestCourtTextFile::fullDiskKeepsTheOlderFile()
{
    QFETCH(int, records);
    // Declared first so that it is destroyed last, after the file under test has let go of what it
    // holds on this disk.
    FullDisk disk;
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    const QString older = disk.filePath(QStringLiteral("PES_202006.TXT"));
    const QString olderLog = disk.filePath(QStringLiteral("log_erro_PES_202006.dat"));
    // The older file and log must be written before fill(), while there is still space for them.
    writeFile(older, QByteArray(21420, 'p'));
    writeFile(olderLog, "Registro:1 Sequência:2\r\n");
    QVERIFY(disk.fill());

    ListaArquivos list;
    CourtTextFile file;
    QString message;
    try {
        // Opening is inside the try as well, since on a full disk it may be the first step to
        // fail.
        file.abre(QStringLiteral("PES_202006"), disk.path(), &list);
        for (int i = 0; i < records; ++i)
            file.escreveRegistro(QString(200, QLatin1Char('a')));
        file.gravaLogErro(QStringLiteral("1"), CourtTextFile::CampoVazio, QStringLiteral("NOME"), QString(), 1);
        file.fecha();
    } catch (const CourtFileError& e) {
        message = e.text();
    }
    // The name is checked without its extension, which accepts an error on the file or on its log.
    // The other half is the system's own text for a full disk.
    QVERIFY2(message.contains(QStringLiteral("PES_202006")) && message.contains(QLatin1String("No space left")),
             qPrintable(message));
    QCOMPARE(list.linha(0).estado, ListaArquivos::SendoPreenchido);
    QCOMPARE(readAll(older), QByteArray(21420, 'p'));
    QCOMPARE(readAll(olderLog), QByteArray("Registro:1 Sequência:2\r\n"));
}

QTEST_GUILESS_MAIN(TestCourtTextFile)
#include "tst_CourtTextFile.moc"
