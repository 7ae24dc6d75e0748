#pragma once

#include "platform/ClientDataSet.h"

#include <QString>

class SqlConnection;

// What the two maintenance screens that write when they are left share (liquidation numbers and
// local unit codes): one list with one court column the user types into, whose changes stay in the
// dataset until the screen is left and are then written together in one transaction.
class RelacaoAoSair
{
public:
    RelacaoAoSair(const RelacaoAoSair&) = delete;
    RelacaoAoSair& operator=(const RelacaoAoSair&) = delete;
    virtual ~RelacaoAoSair() = default;

    ClientDataSet& cdsRestos() { return m_cdsRestos; }
    const QString& campoJuv() const { return m_campoJuv; }

    // Reads the list.
    virtual void show();
    // The court value of the current row, or of every row shown, cleared (written on leaving);
    // clearing every row asks first.
    void limparCampoAtual();
    void limparTodosCampos();
    // Leaving the screen: writes the changes (Relacao::gravaAoSair). Returns the number of refused
    // rows, each explained already; the screen closes all the same.
    int gravar();

protected:
    RelacaoAoSair(SqlConnection& conexao, const QString& campoJuv);

    SqlConnection& m_conexao;
    ClientDataSet m_cdsRestos;
    QString m_campoJuv;
};
