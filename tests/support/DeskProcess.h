#pragma once

#include "platform/FbDatabase.h"

#include <QProcessEnvironment>
#include <QString>

// A second desk a test starts as a process of its own: the test hands it the password in the
// environment, never on the command line where any user of the machine could read it, and the desk
// attaches with it.
namespace DeskProcess {

inline const QString kPasswordVariable = QStringLiteral("BRUX_SENHA");

// The test's own environment with `password` for the desk.
inline QProcessEnvironment environment(const QString& password)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(kPasswordVariable, password);
    return ambiente;
}

// In the desk: attaches `db` to `local` as `user` with the password the test left in the
// environment. Throws FbError when the attachment fails.
inline void attach(FbDatabase& db, const QString& local, const QString& user)
{
    FbConnectParams params;
    params.user = user;
    params.password = qEnvironmentVariable(qPrintable(kPasswordVariable));
    db.attach(local, params);
}

} // namespace DeskProcess
