/*
 * Sums ledger entries per account in SQL and turns them into rows of an in-memory dataset, one
 * batch per group of accounts. carregaSaldos first looks in m_lidos; on a miss it runs the
 * statement, appending rows while it fetches, and on a hit it appends from the kept sums. Batches
 * pile up until esvazia clears both the dataset and the kept sums.
 */
#include "export/xml/SaldosContas.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"

namespace {

// Every sum of an account in one pass over its entries of the exercise.
const char kSaldos[] =
    "SELECT CONDIA_JUV.BALCO, "
    "SUM(CASE WHEN CONDIA_JUV.DATAE = ? THEN CONDIA_JUV.CREDI END), "
    "SUM(CASE WHEN CONDIA_JUV.DATAE = ? THEN CONDIA_JUV.DEBIT END), "
    "SUM(CASE WHEN CONDIA_JUV.IE <= 33 AND CONDIA_JUV.DATAE > ? AND CONDIA_JUV.DATAE <= ? "
    "THEN CONDIA_JUV.CREDI END), "
    "SUM(CASE WHEN CONDIA_JUV.IE <= 33 AND CONDIA_JUV.IE <> 10 AND CONDIA_JUV.DATAE > ? AND CONDIA_JUV.DATAE <= ? "
    "THEN CONDIA_JUV.DEBIT END), "
    "SUM(CASE WHEN CONDIA_JUV.IE = 10 AND CONDIA_JUV.DATAE > ? AND CONDIA_JUV.DATAE <= ? THEN CONDIA_JUV.DEBIT END) "
    "FROM CONDIA_JUV INNER JOIN CONPLA_JUV ON CONPLA_JUV.BALCO = CONDIA_JUV.BALCO "
    "WHERE CONDIA_JUV.DATAE >= ? AND (%1) GROUP BY CONDIA_JUV.BALCO, CONPLA_JUV.TITCO "
    "ORDER BY CONDIA_JUV.BALCO, CONPLA_JUV.TITCO";

const Decimal kZero(0, 2);

// SUM gives NULL when no entry of the account meets its CASE, so a null column counts as 0.00 and
// the row's arithmetic can go on.
Decimal soma(const FbStatement& st, int coluna)
{
    return st.isNull(coluna) ? kZero : st.value(coluna).value<Decimal>();
}

} // namespace

SaldosContas::SaldosContas()
{
    m_cdsAtivo.addField(QStringLiteral("BALCO"), FieldType::String, 21);
    m_cdsAtivo.addField(QStringLiteral("NOME2"), FieldType::String, 60);
    m_cdsAtivo.addField(QStringLiteral("N1"), FieldType::String, 13);
    m_cdsAtivo.addField(QStringLiteral("NOME1"), FieldType::String, 60);
    m_cdsAtivo.addField(QStringLiteral("INICIO"), FieldType::FmtBcd, 2, true, 18);
    for (const char* campo : {"CREDI", "DEBIT", "SALDO", "CANCELAMENTO"})
        m_cdsAtivo.addField(QLatin1String(campo), FieldType::FmtBcd, 2, false, 18);
}

void SaldosContas::esvazia()
{
    // Without this a later load with the same key would repeat the old sums instead of reading the
    // ledger again.
    m_lidos.clear();
    if (m_cdsAtivo.isActive())
        m_cdsAtivo.emptyDataSet();
    else
        m_cdsAtivo.createDataSet();
}

void SaldosContas::carregaSaldos(FbTransaction& tr, const QDate& primeiroDia, const QDate& ultimoDia,
                                 const QString& condicao, const QString& numero, const QString& nome)
{
    if (!m_cdsAtivo.isActive())
        m_cdsAtivo.createDataSet();
    const auto insere = [&](const Saldo& s) {
        m_cdsAtivo.append();
        m_cdsAtivo.field(QStringLiteral("N1")).setString(numero);
        m_cdsAtivo.field(QStringLiteral("NOME1")).setString(nome);
        m_cdsAtivo.field(QStringLiteral("INICIO")).setDecimal(s.inicio);
        m_cdsAtivo.field(QStringLiteral("CREDI")).setDecimal(s.credi);
        m_cdsAtivo.field(QStringLiteral("DEBIT")).setDecimal(s.debit);
        m_cdsAtivo.field(QStringLiteral("CANCELAMENTO")).setDecimal(s.cancelamento);
        // With INICIO 100.00, CREDI 50.00, DEBIT 30.00 and CANCELAMENTO 5.00 the balance is
        // 120.00.
        m_cdsAtivo.field(QStringLiteral("SALDO")).setDecimal(s.inicio + s.credi - s.debit);
        m_cdsAtivo.post();
    };

    // condicao goes in last because each further arg scans the text already filled in and would
    // take a %1 inside the condition for a place marker.
    const QString chave = QStringLiteral("%1|%2|%3|%4")
                              .arg(quintptr(&tr))
                              .arg(primeiroDia.toJulianDay())
                              .arg(ultimoDia.toJulianDay())
                              .arg(condicao);
    auto lido = m_lidos.constFind(chave);
    if (lido == m_lidos.constEnd()) {
        FbStatement st(tr, QString::fromLatin1(kSaldos).arg(condicao));
        // Bound in the order of the question marks: the first day for both opening sums, three
        // pairs of first and last day, then the WHERE.
        st.execute({primeiroDia, primeiroDia, primeiroDia, ultimoDia, primeiroDia, ultimoDia, primeiroDia, ultimoDia,
                    primeiroDia});
        QVector<Saldo> contas;
        while (st.fetch()) {
            contas.append({soma(st, 1) - soma(st, 2), soma(st, 3), soma(st, 4), soma(st, 5)});
            insere(contas.constLast());
        }
        st.close();
        if (contas.isEmpty())
            insere({kZero, kZero, kZero, kZero});
        // Kept only once read to its end: a failure leaves nothing for the next group to take.
        m_lidos.insert(chave, contas);
        return;
    }
    for (const Saldo& s : *lido)
        insere(s);
    // An empty list is a kept result too: no account matched, and this group gets its row of zeros
    // without a new read.
    if (lido->isEmpty())
        insere({kZero, kZero, kZero, kZero});
}
