#pragma once

#include "ProcessSettings.h"
#include "TestFolder.h"
#include "app/Caminhos.h"

#include <QDir>

// Makes `folder` the executable's folder the program sees until `settings` goes.
inline void setExecutableFolder(ProcessSettings& settings, const QString& folder)
{
    definePastaExecutavel(folder);
    settings.undoWith([] { definePastaExecutavel(QString()); });
}

// An empty installation in a temporary folder: its exe/ (without BRUX.INI) is the executable's
// folder the program sees, and the per-user settings folder ($XDG_CONFIG_HOME, no $APPDATA, no
// $USERDOMAIN) lies in
// the temporary folder too. The executable's folder and the environment are the process's own
// again once it is gone. For the application's tests (they link app).
class EmptyInstallation
{
public:
    EmptyInstallation()
    {
        QDir().mkpath(exe());
        setExecutableFolder(m_settings, exe());
        m_settings.unsetEnvironment("APPDATA");
        m_settings.unsetEnvironment("USERDOMAIN");
        m_settings.setEnvironment("XDG_CONFIG_HOME", (root() + "/xdg").toLocal8Bit());
    }
    EmptyInstallation(const EmptyInstallation&) = delete;
    EmptyInstallation& operator=(const EmptyInstallation&) = delete;

    QString root() const { return m_dir.path(); }
    QString exe() const { return m_dir.path() + "/exe/"; }
    // Further changes a test makes to the process's settings, undone with the installation's.
    ProcessSettings& settings() { return m_settings; }

private:
    TestFolder m_dir;
    ProcessSettings m_settings; // after the folder: undone before the folder goes
};
