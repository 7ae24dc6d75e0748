#pragma once

#include "platform/FbDatabase.h"

#include <QMetaType>
#include <QString>

// The private Firebird server of the test run (tests/servidor starts it before the first test that
// names this class and stops it after the last): where it listens and the run's credentials.
class ServidorDeTeste
{
public:
    // The running server; throws FbError saying why when it is not running.
    static const ServidorDeTeste& atual();

    int porta() const { return m_porta; }
    // "127.0.0.1/porta:arquivo": the file through the server.
    QString local(const QString& arquivo) const;
    // SYSDBA with the run's password.
    FbConnectParams administrador() const;
    // The program's own account on the server, the family's one that the schema grants to.
    QString usuarioPrograma() const { return m_usuarioPrograma; }
    QString senhaPrograma() const { return m_senhaPrograma; }
    FbConnectParams programa() const;
    // Another account of the server, which the schema grants nothing.
    FbConnectParams outraConta() const;

private:
    int m_porta = 0;
    QString m_senhaAdministrador, m_usuarioPrograma, m_senhaPrograma, m_outraConta, m_senhaOutraConta;
};

// How a test reaches its database: the file opened by the embedded engine of the test's own
// process, or the same file through the private server, as several desks share one database.
enum class Acesso {
    Embutido,
    Servidor,
};
Q_DECLARE_METATYPE(Acesso)

// Adds the column "acesso" and a row for each way to the data of a test that runs both.
void linhasDeAcesso();
