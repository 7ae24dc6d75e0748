#pragma once

#include "app/Caminhos.h"

#include <QCoreApplication>

// The names the program gives itself at start-up, for the tests that drive its generators: the build's
// version, no organisation, and the title the main window takes as the application's name (a slash and
// blanks in it). A generator that builds a path or a caption from them fails here as it would for the
// user. The names before come back when the object goes.
class ProgramNames
{
public:
    ProgramNames()
        : m_name(QCoreApplication::applicationName()), m_version(QCoreApplication::applicationVersion()),
          m_organization(QCoreApplication::organizationName()), m_domain(QCoreApplication::organizationDomain())
    {
        QCoreApplication::setApplicationVersion(QStringLiteral(BRUX_VERSAO));
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setOrganizationDomain(QString());
        QCoreApplication::setApplicationName(tituloPrograma());
    }
    ~ProgramNames()
    {
        QCoreApplication::setApplicationName(m_name);
        QCoreApplication::setApplicationVersion(m_version);
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setOrganizationDomain(m_domain);
    }
    ProgramNames(const ProgramNames&) = delete;
    ProgramNames& operator=(const ProgramNames&) = delete;

private:
    const QString m_name;
    const QString m_version;
    const QString m_organization;
    const QString m_domain;
};
