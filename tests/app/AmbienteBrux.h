#pragma once

#include "app/Caminhos.h"
#include "platform/FbDatabase.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <memory>

// An installation in a temporary folder: the executable's folder exe/ with its BRUX.INI (local
// mode, ano 2020, the databases under BRUX_8/ARQ2020/ and BRUX_8/ARQ2019/) and both exercises'
// databases built from the schema. `atual` and `anterior` are the test's own attachments, for
// preparing and checking data.
class AmbienteBrux
{
    TestDatabase m_base; // first: the folder outlives the attachments below

public:
    explicit AmbienteBrux(const QByteArray& iniExtra = QByteArray())
    {
        m_base.addDatabase(QStringLiteral("BRUX2019.FDB")).detach();
        m_base.db().detach();
        raiz = m_base.folder().path() + QStringLiteral("/");
        for (int ano : {2020, 2019}) {
            const QString pasta = raiz + QStringLiteral("BRUX_8/ARQ%1/").arg(ano);
            QDir().mkpath(pasta);
            QFile::rename(raiz + QStringLiteral("BRUX%1.FDB").arg(ano), pasta + QStringLiteral("BRUX%1.FDB").arg(ano));
        }
        QDir().mkpath(raiz + QStringLiteral("exe"));
        gravaIni(QByteArray("[BRUX]\r\nano=2020\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nCaminho_Base_Dados=") +
                 raiz.toLocal8Bit() + "BRUX_8/\r\n" + iniExtra);
        definePastaExecutavel(raiz + QStringLiteral("exe/"));
        atual.attach(arquivo(2020));
        anterior.attach(arquivo(2019));
    }
    ~AmbienteBrux() { definePastaExecutavel(QString()); }

    QString arquivo(int ano) const { return raiz + QStringLiteral("BRUX_8/ARQ%1/BRUX%1.FDB").arg(ano); }
    void gravaIni(const QByteArray& conteudo)
    {
        QFile f(raiz + QStringLiteral("exe/BRUX.INI"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(conteudo);
    }

    QString raiz;
    FbDatabase atual;
    FbDatabase anterior;
};
