#pragma once

#include "schema/DemoDatabase.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <map>
#include <memory>

// The demo municipality's exercises that the figures tests compare their outputs on: 2021 alone, or
// every exercise 2019 to 2022 when BRUX_FIGURAS_TODAS is set, each seeded once at the test's scale
// into a database of its own (named BRUX<year>.FDB, as the generator expects).
class DemoExercises
{
public:
    static bool all() { return qEnvironmentVariableIsSet("BRUX_FIGURAS_TODAS"); }
    static QList<int> years() { return all() ? QList<int>{2019, 2020, 2021, 2022} : QList<int>{2021}; }

    explicit DemoExercises(double scale)
    {
        QElapsedTimer t;
        t.start();
        const QList<int> y = years();
        m_base = std::make_unique<TestDatabase>(QStringLiteral("BRUX%1.FDB").arg(y.first()));
        for (int year : y) {
            FbDatabase& db =
                year == y.first() ? m_base->db() : m_base->addDatabase(QStringLiteral("BRUX%1.FDB").arg(year));
            m_base->seedDemo(db, year, {1, scale});
            m_databases[year] = &db;
        }
        qInfo("demo %d a %d na escala %g em %.1f s", y.first(), y.last(), scale, t.elapsed() / 1000.0);
    }

    FbDatabase& db(int year) const { return *m_databases.at(year); }

    // A written file's bytes, or "(ausente)" when it was not written, so that a missing file differs
    // from its reference like any other.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    }

private:
    std::unique_ptr<TestDatabase> m_base;
    std::map<int, FbDatabase*> m_databases;
};
