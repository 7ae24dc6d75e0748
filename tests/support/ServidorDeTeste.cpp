#include "ServidorDeTeste.h"

#include "platform/FbError.h"

#include <QFileInfo>
#include <QSettings>
#include <QTest>

const ServidorDeTeste& ServidorDeTeste::atual()
{
    static const ServidorDeTeste servidor = [] {
        const QString pasta = qEnvironmentVariable("BRUX_TEST_SERVIDOR");
        const QString arquivo = pasta + QStringLiteral("/servidor.ini");
        if (pasta.isEmpty() || !QFileInfo::exists(arquivo))
            throw FbError(QStringLiteral("O servidor Firebird de teste não está no ar (%1 não existe): "
                                         "o ctest o inicia pelo teste servidor/inicia; veja a saída dele.")
                              .arg(arquivo));
        const QSettings ini(arquivo, QSettings::IniFormat);
        ServidorDeTeste s;
        s.m_porta = ini.value(QStringLiteral("Servidor/Porta")).toInt();
        s.m_senhaAdministrador = ini.value(QStringLiteral("Servidor/SenhaAdministrador")).toString();
        s.m_usuarioPrograma = ini.value(QStringLiteral("Servidor/UsuarioPrograma")).toString();
        s.m_senhaPrograma = ini.value(QStringLiteral("Servidor/SenhaPrograma")).toString();
        s.m_outraConta = ini.value(QStringLiteral("Servidor/OutraConta")).toString();
        s.m_senhaOutraConta = ini.value(QStringLiteral("Servidor/SenhaOutraConta")).toString();
        if (s.m_porta <= 0 || s.m_senhaAdministrador.isEmpty())
            throw FbError(QStringLiteral("O arquivo %1 do servidor Firebird de teste está incompleto.").arg(arquivo));
        return s;
    }();
    return servidor;
}

QString ServidorDeTeste::local(const QString& arquivo) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_porta).arg(QFileInfo(arquivo).absoluteFilePath());
}

FbConnectParams ServidorDeTeste::administrador() const
{
    FbConnectParams p;
    p.user = QStringLiteral("SYSDBA");
    p.password = m_senhaAdministrador;
    return p;
}

FbConnectParams ServidorDeTeste::programa() const
{
    FbConnectParams p;
    p.user = m_usuarioPrograma;
    p.password = m_senhaPrograma;
    return p;
}

FbConnectParams ServidorDeTeste::outraConta() const
{
    FbConnectParams p;
    p.user = m_outraConta;
    p.password = m_senhaOutraConta;
    return p;
}

void linhasDeAcesso()
{
    QTest::addColumn<Acesso>("acesso");
    QTest::newRow("embutido") << Acesso::Embutido;
    QTest::newRow("servidor") << Acesso::Servidor;
}
