#include "app/TConexao.h"

#include "app/uAppException.h"

TConexao::TConexao(const QString& nome) : m_nome(nome) {}

TConexao::~TConexao()
{
    Close();
}

bool TConexao::Connected() const
{
    return m_db.isAttached();
}

void TConexao::Open()
{
    if (Connected())
        return;
    if (BeforeConnect)
        BeforeConnect();
    m_db.attach(Database, ParametrosConexao());
}

void TConexao::Close()
{
    if (!Connected())
        return;
    if (BeforeDisconnect)
        BeforeDisconnect();
    try {
        m_db.detach();
    } catch (...) {
        // A lost attachment cannot be detached cleanly; it is gone either way.
    }
}

FbDatabase& TConexao::banco()
{
    Open();
    return m_db;
}
