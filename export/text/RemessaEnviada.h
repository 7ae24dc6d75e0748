#pragma once

#include <QPair>
#include <QSet>
#include <QString>

class FbDatabase;

// The rows behind the elements of one annex-14 pair: the commitments and their annulments
// (DESPES), the liquidations and their annulments (VIEWLIQ), the payments (DESSUB) and the revenue
// entries of the retentions (RECEIT). The writer adds each row as it exports it, so the marking
// stamps exactly what the pair holds and "Regeração" later leaves out exactly that.
class RemessaEnviada
{
public:
    void empenho(qint64 pkemp) { m_empenhos.insert(pkemp); }
    void liquidacao(qint64 pkemp, qint64 numsub) { m_liquidacoes.insert({pkemp, numsub}); }
    void pagamento(qint64 pkemp, qint64 numsub) { m_pagamentos.insert({pkemp, numsub}); }
    void receita(qint64 pkReceit) { m_receitas.insert(pkReceit); }
    // Keys of the database's LIST() of one grouped row ("12,15,31").
    void empenhos(const QString& lista);
    void receitas(const QString& lista);

    int quantidade() const;
    const QSet<qint64>& empenhos() const { return m_empenhos; }
    const QSet<QPair<qint64, qint64>>& liquidacoes() const { return m_liquidacoes; }
    const QSet<QPair<qint64, qint64>>& pagamentos() const { return m_pagamentos; }
    const QSet<qint64>& receitas() const { return m_receitas; }

    // Sets DTENVIO_JUV to the server's current date on every row, in one transaction, whether or
    // not it was stamped before. Throws FbError when a row cannot be stamped, and then stamps none.
    // The rows go kLote to a statement, in the order of their keys; a key no row has stamps nothing.
    void marcaRemessaEnviada(FbDatabase& db) const;

    // Keys stamped by one statement: a busy month's hundred thousand rows take some five hundred
    // statements instead of one each.
    static constexpr int kLote = 200;

private:
    QSet<qint64> m_empenhos;
    QSet<QPair<qint64, qint64>> m_liquidacoes;
    QSet<QPair<qint64, qint64>> m_pagamentos;
    QSet<qint64> m_receitas;
};
