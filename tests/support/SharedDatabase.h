#pragma once

#include "TestDatabase.h"

#include <QDir>
#include <QString>

#include <functional>
#include <memory>

// A database a test program prepares once (a fixture seeded, an annex computed on it) and hands to
// each case that asks as a copy of its own, with the databases the preparation added: a case may
// change anything without the others seeing it, and the cases run in any order. The preparation
// runs at the first copy asked for; when it fails (returns false or throws) every copy is null, so
// each case that relies on it fails.
class SharedDatabase
{
public:
    using Preparation = std::function<bool(TestDatabase&)>;

    explicit SharedDatabase(Preparation prepare, const QString& fileName = QStringLiteral("BRUX2020.FDB"))
        : m_prepare(std::move(prepare)), m_fileName(fileName)
    {
    }

    std::unique_ptr<TestDatabase> copy()
    {
        if (!m_prepared) {
            m_prepared = true;
            auto source = std::make_unique<TestDatabase>(m_fileName);
            if (!m_prepare(*source))
                return nullptr;
            m_folder = source->filePath(QStringLiteral("preparada"));
            QDir().mkpath(m_folder);
            source->saveCopy(m_folder);
            m_source = std::move(source);
        }
        if (!m_source)
            return nullptr;
        return TestDatabase::copyOf(m_folder, m_fileName, m_source->addedNames());
    }

private:
    Preparation m_prepare;
    QString m_fileName;
    bool m_prepared = false;
    std::unique_ptr<TestDatabase> m_source;
    QString m_folder;
};
