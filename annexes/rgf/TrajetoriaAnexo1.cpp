/*
 * Keeps the rows of ANEXO_RGF_01_TRAJETORIA in step with the share found at the end of a period. A
 * run first copies the preceding year's rows from the other database, in a transaction of its own.
 * It then reads the latest row of the current year for the scope and layout, compares the share
 * with the limit and picks one outcome: nothing, insert, rewrite, delete or complete. Old and new
 * row go together to a single writer. Rows travel as maps keyed by column name, and one column
 * list drives both the reading and the INSERT.
 */
#include "annexes/rgf/TrajetoriaAnexo1.h"

#include "app/ErrosBanco.h"
#include "app/FuncoesNumero.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QStringList>

namespace {

// The order here is the order of the INSERT's columns and of its bound values. A name added here
// must exist in the table and be set by valores(), or new rows store it as null.
const QStringList kColunas{QStringLiteral("QUAD"),  QStringLiteral("ANO"),        QStringLiteral("ENTIDADE"),
                           QStringLiteral("PRAZO"), QStringLiteral("DTP_E"),      QStringLiteral("DTP_M"),
                           QStringLiteral("EXED"),  QStringLiteral("RM"),         QStringLiteral("DTP_L"),
                           QStringLiteral("DTP_2"), QStringLiteral("RR"),         QStringLiteral("DTP_3"),
                           QStringLiteral("PIB"),   QStringLiteral("LAYOUT_STN"), QStringLiteral("SEMESTRAL")};

double r2(double v)
{
    return Money::round(v, 2);
}

QVariantMap leLinha(const SqlQuery& q)
{
    // Only the listed columns are picked from a SELECT *. As a row is changed by delete and
    // insert, a table column missing from the list would lose its value.
    QVariantMap m;
    for (const QString& c : kColunas)
        m.insert(c, q.value(c));
    return m;
}

QString insercao()
{
    // One marker per column, so the statement always takes as many values as insere() binds.
    QStringList marcas;
    for (int i = 0; i < kColunas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ANEXO_RGF_01_TRAJETORIA (") + kColunas.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariantList chave(const QVariantMap& m)
{
    // Same order as the markers of kApagaChave; the two must change together.
    return {m.value(QStringLiteral("QUAD")), m.value(QStringLiteral("ANO")), m.value(QStringLiteral("ENTIDADE")),
            m.value(QStringLiteral("LAYOUT_STN"))};
}

const QString kApagaChave = QStringLiteral("DELETE FROM ANEXO_RGF_01_TRAJETORIA WHERE QUAD = ? AND ANO = ? AND "
                                           "ENTIDADE = ? AND LAYOUT_STN = ?");

void insere(FbTransaction& tr, const QVariantMap& m)
{
    // Runs in the caller's transaction and does not commit, so that it stands or falls with the
    // delete before it.
    QVariantList v;
    for (const QString& c : kColunas)
        v << m.value(c);
    FbStatement st(tr, insercao());
    st.execute(v);
}

} // namespace

// Both databases are referred to, not owned, and must outlive the object; a null `anterior` turns
// the import off.
TrajetoriaAnexo1::TrajetoriaAnexo1(FbDatabase& conexao, FbDatabase* anterior, const Situacao& situacao,
                                   Participacao participacao)
    : m_conexao(conexao), m_anterior(anterior), m_s(situacao), m_participacao(std::move(participacao))
{
}

int TrajetoriaAnexo1::periodo(int mes, bool semestral)
{
    switch (mes) {
    case 4:
        return 1;
    case 6:
        // June counts only in six-monthly mode, while April, August and December give 1, 2 and 3
        // in either mode.
        return semestral ? 1 : 0;
    case 8:
        return 2;
    case 12:
        return 3;
    default:
        return 0;
    }
}

QString TrajetoriaAnexo1::prazo(int p, int ano, const QString& pib)
{
    // The text has fixed positions that atualiza() reads back: period at 0, year at 1 to 4, "/" at
    // 5, period at 6, year at 7 to 10. For p = 2 and 2023 the plain rule gives "32023/12024" and
    // "S" gives "12024/22024".
    const QString y = QString::number(ano);
    const QString y1 = QString::number(ano + 1);
    if (pib == QLatin1String("S")) {
        switch (p) {
        case 1:
            return QStringLiteral("3") + y + QStringLiteral("/1") + y1;
        case 2:
            return QStringLiteral("1") + y1 + QStringLiteral("/2") + y1;
        case 3:
            return QStringLiteral("2") + y1 + QStringLiteral("/3") + y1;
        }
    } else if (pib.isEmpty() || pib == QLatin1String("N")) {
        switch (p) {
        case 1:
            return QStringLiteral("2") + y + QStringLiteral("/3") + y;
        case 2:
            return QStringLiteral("3") + y + QStringLiteral("/1") + y1;
        case 3:
            return QStringLiteral("1") + y1 + QStringLiteral("/2") + y1;
        }
    }
    return QString();
}

QString TrajetoriaAnexo1::percentual(double valor)
{
    return floatToStrBR(r2(valor)) + QLatin1Char('%');
}

double TrajetoriaAnexo1::lePercentual(const QString& texto)
{
    // "56,73%" loses its sign, becomes "56.73" and reads as 56.73; an empty text fails the
    // conversion and gives 0.
    QString t = texto;
    t.remove(QLatin1Char('%'));
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? r2(v) : 0.0;
}

QVariantMap TrajetoriaAnexo1::valores(int p, double pct) const
{
    const double lim = m_s.limite;
    // With a share of 56.00 and a limit of 54.00 the excess is 2.00, the third rounds to 0.67 and
    // DTP_L becomes 55.33.
    const double terco = r2((pct - lim) / 3);
    QVariantMap m;
    m.insert(QStringLiteral("QUAD"), p);
    m.insert(QStringLiteral("ANO"), m_s.ano);
    m.insert(QStringLiteral("ENTIDADE"), m_s.escopo);
    m.insert(QStringLiteral("PRAZO"), prazo(p, m_s.ano, m_s.pib));
    m.insert(QStringLiteral("DTP_E"), percentual(pct));
    m.insert(QStringLiteral("DTP_M"), percentual(lim));
    m.insert(QStringLiteral("EXED"), percentual(pct - lim));
    m.insert(QStringLiteral("RM"), percentual(terco));
    // The share to reach in the first return period: a third of the excess below the share found.
    m.insert(QStringLiteral("DTP_L"), percentual(pct - terco));
    // Null until a return period closes; atualiza() takes an empty DTP_2 as "first period not yet
    // found".
    m.insert(QStringLiteral("DTP_2"), QVariant());
    m.insert(QStringLiteral("RR"), QVariant());
    m.insert(QStringLiteral("DTP_3"), QVariant());
    m.insert(QStringLiteral("PIB"), m_s.pib);
    m.insert(QStringLiteral("LAYOUT_STN"), m_s.layout);
    m.insert(QStringLiteral("SEMESTRAL"), m_s.semestral ? QStringLiteral("S") : QStringLiteral("N"));
    return m;
}

bool TrajetoriaAnexo1::grava(const std::optional<QVariantMap>& antigo, const std::optional<QVariantMap>& novo)
{
    // With only `novo` it inserts, with only `antigo` it deletes, with both it replaces. The
    // delete goes by the old row's key, which may differ from the new one's when the period
    // changes.
    try {
        TransactionGuard tr(m_conexao);
        if (antigo) {
            FbStatement apaga(tr, kApagaChave);
            apaga.execute(chave(*antigo));
        }
        if (novo)
            insere(tr, *novo);
        tr.commit();
        return true;
    } catch (const FbError& e) {
        trataErroBanco(e.text());
        return false;
    }
}

bool TrajetoriaAnexo1::importa()
{
    if (!m_anterior)
        return true;
    // Rows are read in full before the write transaction opens. The filter is the year alone, so
    // every scope and layout of that year is copied.
    QVector<QVariantMap> linhas;
    try {
        SqlQuery q(*m_anterior, QStringLiteral("SELECT * FROM ANEXO_RGF_01_TRAJETORIA WHERE ANO = ?"), {m_s.ano - 1});
        while (q.next())
            linhas << leLinha(q);
    } catch (const FbError& e) {
        trataErroBanco(e.text());
        return false;
    }
    if (linhas.isEmpty())
        return true;
    try {
        TransactionGuard tr(m_conexao);
        // Deleting the key first makes the copy repeatable: a second run replaces the rows instead
        // of adding them again. Rows here whose key the source lacks are left alone.
        for (const QVariantMap& l : linhas) {
            FbStatement apaga(tr, kApagaChave);
            apaga.execute(chave(l));
            insere(tr, l);
        }
        tr.commit();
        return true;
    } catch (const FbError& e) {
        trataErroBanco(e.text());
        return false;
    }
}

bool TrajetoriaAnexo1::atualiza()
{
    const int p = periodo(m_s.mes, m_s.semestral);
    if (p == 0)
        return true;
    // The month is asked for as two digits: 4 becomes "04".
    const std::optional<double> lido = m_participacao(QString::number(m_s.mes).rightJustified(2, QLatin1Char('0')));
    // A share that is not stored counts as 0. Share and limit are both rounded before they are
    // compared, so 54.004 against 54 is no excess.
    const double pct = r2(lido.value_or(0.0));
    const double lim = r2(m_s.limite);

    std::optional<QVariantMap> linha;
    try {
        // Only the first row is used: the highest QUAD of the year.
        SqlQuery q(m_conexao,
                   QStringLiteral("SELECT * FROM ANEXO_RGF_01_TRAJETORIA WHERE ANO = ? AND ENTIDADE = ? AND "
                                  "LAYOUT_STN = ? ORDER BY QUAD DESC"),
                   {m_s.ano, m_s.escopo, m_s.layout});
        if (q.next())
            linha = leLinha(q);
    } catch (const FbError& e) {
        trataErroBanco(e.text());
        return false;
    }

    if (!linha) {
        // A share equal to the limit opens no row.
        if (pct > lim)
            return grava(std::nullopt, valores(p, pct));
        return true;
    }

    const int quad = linha->value(QStringLiteral("QUAD")).toInt();
    const bool mesmoModo = linha->value(QStringLiteral("SEMESTRAL")).toString() ==
                           (m_s.semestral ? QLatin1String("S") : QLatin1String("N"));
    // The row is recomputed when it belongs to this period or a later one, as when an earlier
    // month is printed again, or when it was stored in the other mode. Printing April over a row
    // of QUAD 2 deletes that row and stores one of QUAD 1.
    if ((quad >= p && linha->value(QStringLiteral("ANO")).toInt() == m_s.ano) || !mesmoModo) {
        if (pct < lim && quad == p)
            return grava(linha, std::nullopt);
        return grava(linha, valores(p, pct));
    }

    // A period of the return: the share found in it.
    const QString prazoLinha = linha->value(QStringLiteral("PRAZO")).toString();
    const QString ano = QString::number(m_s.ano);
    const QString periodoAtual = QString::number(p);
    // A row of period 1 of 2024 under the plain rule holds "22024/32024": August (2) matches the
    // first half, December (3) the second. When neither matches, the row stays untouched.
    const bool primeiro = prazoLinha.mid(0, 1) == periodoAtual && prazoLinha.mid(1, 4) == ano;
    const bool segundo = prazoLinha.mid(6, 1) == periodoAtual && prazoLinha.mid(7, 4) == ano;
    if (!primeiro && !segundo)
        return true;
    // Starting from a copy keeps the share, limit and excess first recorded; only the return
    // columns change.
    QVariantMap novo = *linha;
    if (primeiro) {
        novo.insert(QStringLiteral("DTP_2"), percentual(pct));
        novo.insert(QStringLiteral("RR"), percentual(pct - lim));
    }
    if (segundo) {
        novo.insert(QStringLiteral("DTP_3"), percentual(pct));
        if (novo.value(QStringLiteral("DTP_2")).toString().isEmpty()) {
            const double abril = r2(m_participacao(QStringLiteral("04")).value_or(0.0));
            if (abril > 0) {
                novo.insert(QStringLiteral("DTP_2"), percentual(abril));
                novo.insert(QStringLiteral("RR"), percentual(abril - lim));
            }
        }
    }
    return grava(linha, novo);
}

bool TrajetoriaAnexo1::executa()
{
    // A failed import stops the update; a failed update does not undo an import already committed.
    return importa() && atualiza();
}
