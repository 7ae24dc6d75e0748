/*
 * Exercises the reading and writing of INI files byte by byte, in temporary folders and on a small
 * disk that can be filled. Reading ignores the case of file, section and key names and decodes
 * Windows-1252. Writing changes one key in place, and is refused when the text doesn't fit the
 * format, the disk is full or the file could not be read whole. The refusal cases compare the
 * file's bytes before and after, since keeping the other keys is the rule they guard.
 */
#include "platform/IniFile.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file BRUX.INI of `dir` holding `contents`.
QString writeIni(const QTemporaryDir& dir, const QByteArray& contents)
{
    // Returns an empty string when the contents can't be written in full, which the callers check
    // before they go on.
    const QString path = dir.filePath(QStringLiteral("BRUX.INI"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
        return QString();
    return path;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void readsWithoutRegardToCase()
    {
        QTemporaryDir dir;
        // Written as Brux.ini and opened below as BRUX.INI, so on a file system that tells case
        // apart the name itself must be matched without regard to case.
        QFile f(dir.filePath(QStringLiteral("Brux.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second key has spaces around its equals sign and one after the final backslash, all
        // of which must be trimmed. The byte E3 is ã in Windows-1252.
        f.write("; comment\r\n[BRUX]\r\nAno=2020\r\nCaminho_Base_Dados = C:\\BRUX_8\\ \r\n[analytics]\r\ncidade=S\xe3o "
                "Paulo\r\n");
        f.close();

        IniFile ini(dir.filePath(QStringLiteral("BRUX.INI")));
        QVERIFY(ini.exists());
        QCOMPARE(ini.readString(QStringLiteral("brux"), QStringLiteral("ANO")), QStringLiteral("2020"));
        QCOMPARE(ini.readString(QStringLiteral("BRUX"), QStringLiteral("caminho_base_dados")),
                 QStringLiteral("C:\\BRUX_8\\"));
        QCOMPARE(ini.readString(QStringLiteral("ANALYTICS"), QStringLiteral("Cidade")), QStringLiteral("São Paulo"));
        // The key exists, but under [analytics], so the lookup in [BRUX] must give the default.
        QCOMPARE(ini.readString(QStringLiteral("BRUX"), QStringLiteral("cidade"), QStringLiteral("x")),
                 QStringLiteral("x"));
        QCOMPARE(ini.readInteger(QStringLiteral("BRUX"), QStringLiteral("ano"), 0), 2020);
    }

    // JUVYKPARAM.INI, written by every desk on every run, never loses its keys to a full disk: the
    // write is refused with the system's reason and the file stays as it was.
    void fullDiskKeepsEveryKey()
    {
        FullDisk disk;
        // Where such a disk can't be set up, the case is skipped with the reason instead of
        // failing.
        if (!disk.skipReason().isEmpty())
            QSKIP(qPrintable(disk.skipReason()));
        const QString path = disk.filePath(QStringLiteral("JUVYKPARAM.INI"));
        IniFile ini(path);
        // Two sections are written while there is still room, so that there is a second key to
        // lose when the later write fails.
        QVERIFY(ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), QStringLiteral("/saida/TXT/")));
        QVERIFY(
            ini.writeString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS"), QStringLiteral("/usr/bin/ed")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        // The same QFile is opened again after the refused write, and opening one that is already
        // open fails.
        f.close();
        QVERIFY(disk.fill());

        // The new value is shorter than the old one, 7 characters against 11, and still must be
        // refused: what counts is that the disk has no room, not that the text would fit in the
        // old place.
        QVERIFY(!ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), QStringLiteral("/outra/")));
        QVERIFY2(ini.errorString().contains(QLatin1String("No space left on device")), qPrintable(ini.errorString()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The object that failed to write must go on answering for the other section.
        QCOMPARE(ini.readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS")),
                 QStringLiteral("/usr/bin/ed"));
    }

    void writesInPlaceAndKeepsTheRest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("JUVYKPARAM.INI"));
        IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), QStringLiteral("/tmp/a b/")));
        QVERIFY(
            ini.writeString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS"), QStringLiteral("/usr/bin/ed")));
        // The lower-case section name must find [JUVYK] and not add a second section. The key is
        // new, so it goes at the end of that section, spelled as given here.
        QVERIFY(ini.writeString(QStringLiteral("juvyk"), QStringLiteral("caminhoxml"), QStringLiteral("Relatório")));
        // This key exists as CAMINHOTXT: only its value changes, while its spelling and its place
        // in the file stay.
        QVERIFY(ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("caminhotxt"), QStringLiteral("/dados/")));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The exact bytes show CRLF line ends, one blank line between the sections and ó stored as
        // the single byte F3.
        QCOMPARE(f.readAll(), QByteArray("[JUVYK]\r\nCAMINHOTXT=/dados/"
                                         "\r\ncaminhoxml=Relat\xf3rio\r\n\r\n[PJUVYK]\r\nBLOCO_NOTAS=/usr/bin/ed\r\n"));
    }

    void refusesWhatTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        const QString control = QStringLiteral("o texto contém caracteres de controle (quebra de linha, tabulação...)");
        // Written as it is, this value would end its line and add a second [PJUVYK] section with a
        // key of its own.
        QTest::newRow("line break and another section")
            << QStringLiteral("JUVYK") << QStringLiteral("/tmp\r\n[PJUVYK]\r\nBLOCO_NOTAS=/bin/sh")
            << QStringLiteral("[JUVYK] CAMINHOTXT não foi gravado: ") + control + QLatin1Char('.');
        QTest::newRow("tab") << QStringLiteral("JUVYK") << QStringLiteral("a\tb")
                             << QStringLiteral("[JUVYK] CAMINHOTXT não foi gravado: ") + control + QLatin1Char('.');
        // The euro sign has a place in Windows-1252 and isn't named in the error. The two
        // characters without one are listed once each, although the first occurs twice.
        QTest::newRow("outside the code page")
            << QStringLiteral("JUVYK") << QStringLiteral("/dados/€ 中文 中")
            << QStringLiteral("[JUVYK] CAMINHOTXT não foi gravado: o texto contém caracteres que o arquivo de "
                              "configuração não comporta: 中文.");
        // The section's name is held to the same rule as the value, and the message repeats it as
        // given, line break included.
        QTest::newRow("in the section's name")
            << QStringLiteral("JUVYK]\n[X") << QStringLiteral("/dados")
            << QStringLiteral("[JUVYK]\n[X] CAMINHOTXT não foi gravado: ") + control + QLatin1Char('.');
    }

    // A value that would break its line, or that the code page would turn into another character,
    // is refused with the reason; the file stays as it was.
    void refusesWhatTheFileCannotHold()
    {
        QFETCH(QString, section);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("JUVYKPARAM.INI"));
        IniFile ini(path);
        // A valid write comes first, so there is a file to compare; its ç and € also prove that
        // accented text and the euro sign are accepted.
        QVERIFY(ini.writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), QStringLiteral("/dados/ç€")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        QVERIFY(!ini.writeString(section, QStringLiteral("CAMINHOTXT"), value));
        QCOMPARE(ini.errorString(), error);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The two characters take one byte each, E7 and 80, which is Windows-1252 and not UTF-8.
        QCOMPARE(before, QByteArray("[JUVYK]\r\nCAMINHOTXT=/dados/\xe7\x80\r\n"));
    }

    // A line longer than a line may be is left out and named by its key, the other keys still read;
    // a file larger than the file may be is not read at all. Either way the file is never written,
    // so nothing of it is lost.
    void aFileNotReadWholeIsNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("ano");
        // One character over the limit, so a line that holds it is too long whatever else stands
        // on it.
        const QByteArray longo(IniFile::kMaxLine + 1, 'x');
        QTest::newRow("long value") << "[BRUX]\r\nano=2020\r\nCaminho_Base_Dados=" + longo + "\r\n"
                                    << "O valor da chave \"Caminho_Base_Dados\" da seção [BRUX] do arquivo de "
                                       "configuração %1 passa de 4096 caracteres; corrija-o."
                                    << "2020";
        // A comment line has no key to name, so the error gives its number, counted from 1: the
        // section's line is 1 and this one is 2.
        QTest::newRow("long line without a key")
            << "[BRUX]\r\n;" + longo + "\r\nano=2020\r\n"
            << "A linha 2 do arquivo de configuração %1 passa de 4096 caracteres; corrija-a."
            << "2020";
        // The digits come after kMaxSize spaces, beyond the part that is read. The error must
        // still be the one for the long line, with its key, and not the one for a large file; the
        // value reads as empty.
        QTest::newRow("long value past the end of what is read")
            << "[BRUX]\r\nano=" + QByteArray(IniFile::kMaxSize, ' ') + "2020\r\n"
            << "O valor da chave \"ano\" da seção [BRUX] do arquivo de configuração %1 passa de 4096 caracteres; "
               "corrija-o."
            << "";
        // The filler lines have 3 bytes each and end at most 2 bytes short of kMaxSize; the 18
        // bytes of the other two lines carry the file past it. No line is long, so only the file's
        // size can be the cause, and even the short key at the end reads as empty.
        QTest::newRow("too large") << "[BRUX]\r\n" + QByteArray(";\r\n").repeated(IniFile::kMaxSize / 3) +
                                          "ano=2020\r\n"
                                   << "O arquivo de configuração %1 passa de 1024 KB; não foi lido."
                                   << "";
    }
    void aFileNotReadWholeIsNeverWritten()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QFETCH(QString, ano);
        QTemporaryDir dir;
        const QString path = writeIni(dir, contents);
        QVERIFY(!path.isEmpty());

        IniFile ini(path);
        // The expected texts hold %1 where the message names the file, filled in here because the
        // folder is new for each row.
        QCOMPARE(ini.readError(), error.arg(path));
        QCOMPARE(ini.readString(QStringLiteral("BRUX"), QStringLiteral("ano")), ano);
        // The new value is harmless in itself; it is refused because a rewrite would drop what was
        // not read. The write error then repeats the read error.
        QVERIFY(!ini.writeString(QStringLiteral("BRUX"), QStringLiteral("ano"), QStringLiteral("2021")));
        QCOMPARE(ini.errorString(), error.arg(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contents);
    }

    void encodingHint_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("hint");
        // The same ç is C3 A7 in UTF-8 and E7 in Windows-1252. Plain ASCII is the same in both, so
        // it gives no ground for a hint.
        QTest::newRow("UTF-8 with an accent")
            << QByteArray("[BRUX]\r\nCaminho_Base_Dados=/dados/espa\xc3\xa7o/\r\n") << true;
        QTest::newRow("Windows-1252") << QByteArray("[BRUX]\r\nCaminho_Base_Dados=/dados/espa\xe7o/\r\n") << false;
        QTest::newRow("ASCII") << QByteArray("[BRUX]\r\nCaminho_Base_Dados=/dados/espaco/\r\n") << false;
    }
    // A file saved in UTF-8 is still read in Windows-1252, as every desk of the family reads it; the
    // hint tells the user why its accented folders come out garbled.
    void encodingHint()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, hint);
        QTemporaryDir dir;
        const QString path = writeIni(dir, contents);
        QVERIFY(!path.isEmpty());
        const IniFile ini(path);
        // The hint is kept apart from errors: a file in UTF-8 still counts as read.
        QVERIFY(ini.readError().isEmpty());
        // Latin-1 can stand in for Windows-1252 here, as the two differ only in the bytes 80 to 9F
        // and these rows use C3, A7 and E7. In the first row, ç is therefore expected to come out
        // as two characters.
        QCOMPARE(ini.readString(QStringLiteral("BRUX"), QStringLiteral("Caminho_Base_Dados")),
                 QString::fromLatin1(contents.mid(contents.indexOf('=') + 1).trimmed()));
        QCOMPARE(!ini.encodingHint().isEmpty(), hint);
        // The text is checked only for the file's path and the name of the encoding, so its
        // wording may change freely.
        if (hint)
            QVERIFY2(ini.encodingHint().contains(path) && ini.encodingHint().contains(QLatin1String("UTF-8")),
                     qPrintable(ini.encodingHint()));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
