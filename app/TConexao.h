#pragma once

#include "platform/FbDatabase.h"

#include <QString>
#include <functional>

// A named database connection of the data module: the location and client library are set by
// its before-connect handler, which runs on every opening, also when a user reopens a closed
// connection on demand through banco(). User, password and role come from the settings file.
class TConexao
{
public:
    explicit TConexao(const QString& nome);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    const QString& nome() const { return m_nome; }

    // "server:path" or a plain path (opened embedded).
    QString Database;
    // The client library named in the settings; this platform always uses libfbclient.
    QString VendorLib;
    std::function<void()> BeforeConnect;
    // Runs before the attachment goes, so its owner can end what lives on it.
    std::function<void()> BeforeDisconnect;

    bool Connected() const;
    // Runs BeforeConnect and attaches. Throws what the handler or the attachment throws; the
    // connection stays closed then.
    void Open();
    // Detaches; a connection already gone (lost server) closes without error.
    void Close();
    // The attachment, opened first when the connection is closed.
    FbDatabase& banco();

private:
    QString m_nome;
    FbDatabase m_db;
};
