// make_demo <folder> [--seed N] [--scale F] [--year Y]
// Builds the demo installation (settings, the databases of the exercises 2019 to 2022 and of 2018,
// the court's code tables) under <folder>; with --year, only that exercise and the one before it.
// Scale 1 is the small demo; 500 gives about a million revenue and a million expense movements in
// each exercise, for benchmarks.
#include "schema/DemoFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);

    QString folder;
    DemoDatabase::Options options;
    int first = DemoFolder::kFirstYear;
    int last = DemoFolder::kLastYear;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--seed") && i + 1 < args.size())
            options.seed = args.at(++i).toULongLong(&ok);
        else if (a == QLatin1String("--scale") && i + 1 < args.size())
            options.scale = args.at(++i).toDouble(&ok);
        else if (a == QLatin1String("--year") && i + 1 < args.size())
            first = last = args.at(++i).toInt(&ok);
        else if (!a.startsWith(QLatin1String("--")) && folder.isEmpty())
            folder = a;
        else
            ok = false;
        if (!ok || options.scale <= 0 || first < 1900) {
            err << "uso: make_demo <pasta> [--seed N] [--scale F] [--year ANO]\n";
            return 2;
        }
    }
    if (folder.isEmpty()) {
        err << "uso: make_demo <pasta> [--seed N] [--scale F] [--year ANO]\n";
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    DemoFolder::Result result;
    QString error;
    const bool ok = DemoFolder::build(folder, first, last, options, &result, &error,
                                      [&](const QString& step) { out << step << Qt::endl; });
    if (!ok) {
        err << error << Qt::endl;
        return 1;
    }
    QStringList exercicios;
    for (auto it = result.exercises.cbegin(); it != result.exercises.cend(); ++it)
        exercicios << QStringLiteral("%1 (receita %2, despesa %3)")
                          .arg(it.key())
                          .arg(it.value().revenueMovements)
                          .arg(it.value().expenseMovements);
    out << QStringLiteral("Concluído em %1 s: %2")
               .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1)
               .arg(exercicios.join(QStringLiteral(", ")))
        << Qt::endl;
    return 0;
}
