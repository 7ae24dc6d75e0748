/*
 * Turns a procedure and a period into a source for a FROM clause, running the procedure once per
 * transaction and period where the working tables exist. le first compares the server's
 * transaction number with the remembered one and drops its keys and the answer about the tables
 * when they differ. It then returns either the bare procedure call or a subquery on the rows
 * stored under one CHAVE.
 */
#include "export/xml/ExecucaoPorFicha.h"

#include "platform/DateText.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlList.h"

namespace {

struct NivelLido
{
    // The column list serves as the INSERT's target, as the SELECT from the procedure and as the
    // SELECT handed to the caller, so each name must exist in both the procedure and its working
    // table.
    const char* nome;
    const char* tabela;
    const char* colunas;
};

NivelLido nivelLido(ExecucaoPorFicha::Procedimento procedimento)
{
    if (procedimento == ExecucaoPorFicha::Procedimento::Despesa)
        return {"DESPESA_NIVEL", "ANEXO_DESPESA_NIVEL",
                "FICHA, DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL, CATEC"};
    return {"RECEITA_NIVEL", "ANEXO_RECEITA_NIVEL", "FICHA, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL, N2, NOME2"};
}

QVariant dataOuNulo(const QDate& data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

// A date of the period written into the call of an older schema's statement: the program's own value.
QString dataNoTexto(const QDate& data)
{
    return data.isValid() ? SqlList::literal(DateText::forStatement(data)) : QStringLiteral("NULL");
}

} // namespace

QString ExecucaoPorFicha::le(FbTransaction& tr, Procedimento procedimento, const QDate& inicio, const QDate& fim)
{
    const NivelLido nivel = nivelLido(procedimento);
    {
        FbStatement numero(tr, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        numero.execute();
        const qint64 transacao = numero.fetch() ? numero.value(0).toLongLong() : -1;
        if (transacao != m_transacao) {
            // Another transaction: what the last one read is gone with it.
            m_chaves.clear();
            m_temTabelas = -1;
            m_transacao = transacao;
        }
    }
    if (!temTabelas(tr))
        return QStringLiteral("%1(%2, %3)").arg(QLatin1String(nivel.nome), dataNoTexto(inicio), dataNoTexto(fim));

    // An invalid date gives an empty ISO text, so a period with a null bound has a key of its own.
    const QString chamada =
        QStringLiteral("%1 %2 %3")
            .arg(QLatin1String(nivel.nome), inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate));
    // QHash::value answers 0 for an absent key, so 0 means not read yet and real keys start at 1.
    // Entries are only added until the next clear, which makes size + 1 a free number: with two
    // periods stored the next gets 3. Both tables share this numbering.
    int chave = m_chaves.value(chamada);
    if (chave == 0) {
        chave = int(m_chaves.size()) + 1;
        FbStatement insere(tr, QStringLiteral("INSERT INTO %1 (CHAVE, %2) SELECT %3, %2 FROM %4(?, ?)")
                                   .arg(QLatin1String(nivel.tabela), QLatin1String(nivel.colunas))
                                   .arg(chave)
                                   .arg(QLatin1String(nivel.nome)));
        insere.execute({dataOuNulo(inicio), dataOuNulo(fim)});
        // Remembered only after the INSERT has run: if it throws, the next request reads the
        // procedure again instead of selecting from rows that are not there.
        m_chaves.insert(chamada, chave);
    }
    return QStringLiteral("(SELECT %1 FROM %2 WHERE CHAVE = %3)")
        .arg(QLatin1String(nivel.colunas), QLatin1String(nivel.tabela))
        .arg(chave);
}

bool ExecucaoPorFicha::temTabelas(FbTransaction& tr)
{
    if (m_temTabelas < 0) {
        FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                         "('ANEXO_DESPESA_NIVEL', 'ANEXO_RECEITA_NIVEL')"));
        q.execute();
        // Both tables are required: a count of 1 sends both procedures down the path of the direct
        // call.
        m_temTabelas = q.fetch() && q.value(0).toInt() == 2 ? 1 : 0;
    }
    return m_temTabelas == 1;
}
