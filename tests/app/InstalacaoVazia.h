#pragma once

#include "app/Caminhos.h"

#include <QDir>
#include <QTemporaryDir>

// An empty installation in a temporary folder: its exe/ (without BRUX.INI) is the executable's
// folder the program sees, and the per-user settings folder ($XDG_CONFIG_HOME, no $APPDATA) lies in
// the temporary folder too. The real executable's folder is the program's again once it is gone.
class InstalacaoVazia
{
public:
    InstalacaoVazia()
    {
        QDir().mkpath(exe());
        definePastaExecutavel(exe());
        qunsetenv("APPDATA");
        qputenv("XDG_CONFIG_HOME", (raiz() + "/xdg").toLocal8Bit());
    }
    ~InstalacaoVazia() { definePastaExecutavel(QString()); }
    InstalacaoVazia(const InstalacaoVazia&) = delete;
    InstalacaoVazia& operator=(const InstalacaoVazia&) = delete;

    QString raiz() const { return m_dir.path(); }
    QString exe() const { return m_dir.path() + "/exe/"; }

private:
    QTemporaryDir m_dir;
};
