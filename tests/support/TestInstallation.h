#pragma once

#include "EmptyInstallation.h"
#include "TestDatabase.h"
#include "platform/FbDatabase.h"

#include <QDir>
#include <QFile>

// An installation in a temporary folder: the executable's folder exe/ with its BRUX.INI (local
// mode, ano 2020, the databases under BRUX_8/ARQ2020/ and BRUX_8/ARQ2019/) and both exercises'
// databases built from the schema. `current` and `previous` are the test's own attachments, for
// preparing and checking data. For the application's tests (they link app).
class TestInstallation
{
    TestDatabase m_base; // first: the folder outlives the attachments below

public:
    explicit TestInstallation(const QByteArray& iniExtra = QByteArray())
    {
        m_base.addDatabase(QStringLiteral("BRUX2019.FDB")).detach();
        m_base.db().detach();
        root = m_base.folder().path() + QStringLiteral("/");
        for (int year : {2020, 2019}) {
            const QString folder = root + QStringLiteral("BRUX_8/ARQ%1/").arg(year);
            QDir().mkpath(folder);
            QFile::rename(root + QStringLiteral("BRUX%1.FDB").arg(year),
                          folder + QStringLiteral("BRUX%1.FDB").arg(year));
        }
        QDir().mkpath(root + QStringLiteral("exe"));
        writeIni(QByteArray("[BRUX]\r\nano=2020\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                 root.toLocal8Bit() + "BRUX_8/\r\n" + iniExtra);
        setExecutableFolder(m_settings, root + QStringLiteral("exe/"));
        current.attach(databasePath(2020));
        previous.attach(databasePath(2019));
    }
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    QString databasePath(int year) const { return root + QStringLiteral("BRUX_8/ARQ%1/BRUX%1.FDB").arg(year); }
    void writeIni(const QByteArray& contents)
    {
        QFile f(root + QStringLiteral("exe/BRUX.INI"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(contents);
    }

    QString root;
    FbDatabase current;
    FbDatabase previous;

private:
    ProcessSettings m_settings;
};
