#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// ./run.sh builds what the program needs and ./test.sh everything, in the same build folder with the
// same configuration, so that neither rebuilds what the other built.
class TestScripts : public QObject
{
    Q_OBJECT

private:
    static QString script(const QString& name)
    {
        QFile f(QDir(qEnvironmentVariable("BRUX_SCHEMA_DIR")).absoluteFilePath(QStringLiteral("../") + name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QStringList lines(const QString& text, const QString& start)
    {
        QStringList found;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(start))
                found << line.trimmed();
        return found;
    }

private slots:
    void runBuildsOnlyTheProgram()
    {
        const QString run = script(QStringLiteral("run.sh"));
        const QString test = script(QStringLiteral("test.sh"));
        QVERIFY(!run.isEmpty() && !test.isEmpty());

        QCOMPARE(lines(run, QStringLiteral("cmake -S")), lines(test, QStringLiteral("cmake -S")));
        QCOMPARE(lines(run, QStringLiteral("cmake -S")).size(), 1);

        const QStringList builds = lines(run, QStringLiteral("cmake --build"));
        QCOMPARE(builds.size(), 1);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("--target\\s+(.*)$")).match(builds.first());
        QVERIFY2(m.hasMatch(), qPrintable(builds.first()));
        const QStringList targets = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(targets, QStringList({QStringLiteral("juvyk8_2020"), QStringLiteral("make_demo")}));
        QVERIFY(lines(test, QStringLiteral("cmake --build")).first().indexOf(QLatin1String("--target")) < 0);

        // The targets are the files the script goes on to run, as this build made them.
        const QString buildDir = QFileInfo(qEnvironmentVariable("BRUX_TEST_TEMPLATE_DIR")).absolutePath();
        for (const QString& path :
             {QStringLiteral("build/app/exe/juvyk8_2020"), QStringLiteral("build/schema/make_demo")}) {
            QVERIFY2(run.contains(path), qPrintable(path));
            QVERIFY2(targets.contains(QFileInfo(path).fileName()), qPrintable(path));
            QVERIFY2(QFileInfo(buildDir + path.mid(5)).isExecutable(), qPrintable(buildDir + path.mid(5)));
        }
    }
};

QTEST_GUILESS_MAIN(TestScripts)
#include "tst_Scripts.moc"
