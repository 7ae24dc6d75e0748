/*
 * Decides whether a line's expense sums can come from monthly grouped rows, and writes those sums
 * as SQL. The condition's text and the closing date are tested first, then the run is asked
 * whether its movements are grouped. Only when both agree are the three sub-selects built;
 * otherwise the caller gets nothing. No state is kept between calls.
 */
#include "annexes/engine/DespesaAgrupada.h"

#include <QRegularExpression>
#include <QSet>

bool DespesaAgrupada::serve(const QString& condicao, const QDate& fim)
{
    // 28 February passes in 2023 but not in 2024, whose February has 29 days; a null date is
    // refused too.
    if (!fim.isValid() || fim.day() != fim.daysInMonth())
        return false;
    // The names outside the quoted literals ('_.112%' is a pattern, not a column).
    QString nomes = condicao;
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    nomes.replace(literal, QStringLiteral("''"));
    if (nomes.contains(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return false;
    static const QSet<QString> doEmpenho{QStringLiteral("CATEC"), QStringLiteral("CATEC_STN"),
                                         QStringLiteral("FONTE_STN"), QStringLiteral("COMPFR_STN"),
                                         QStringLiteral("FICHA")};
    // Only names written with a table prefix are examined, so a condition must qualify its
    // columns.
    static const QRegularExpression coluna(
        QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)\\s*\\.\\s*([A-Za-z_][A-Za-z0-9_$]*)"));
    QRegularExpressionMatchIterator it = coluna.globalMatch(nomes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString tabela = m.captured(1).toUpper();
        if (tabela == QLatin1String("D"))
            continue;
        // Y.CATEC = '1' goes on to the next name, while Y.VADEM > 0 refuses the whole condition.
        if (tabela != QLatin1String("Y") || !doEmpenho.contains(m.captured(2).toUpper()))
            return false;
    }
    return true;
}

bool DespesaAgrupada::usa(const Agrupadas& agrupadas, const QString& condicao, const QDate& fim)
{
    if (!agrupadas || !serve(condicao, fim))
        return false;
    // Asked after the text test because the question itself may group the movements; the first
    // refusal ends it.
    for (const AnnexModule::Despesa tipo :
         {AnnexModule::Despesa::Empenhos, AnnexModule::Despesa::Liquidacoes, AnnexModule::Despesa::Pagamentos})
        if (!agrupadas(tipo))
            return false;
    return true;
}

// The parentheses around the condition keep an OR inside it from bypassing the other filters.
BoundSql DespesaAgrupada::soma(AnnexModule::Despesa tipo, const BoundSql& condicao, const QString& ficha,
                               const QDate& fim, bool semFolha)
{
    // Indexed by the enum's numeric value, so the letters must follow its order.
    static const char* const tipos[] = {"E", "L", "P"};
    // For liquidations and payments semFolha has no effect.
    const QString folha =
        semFolha && tipo == AnnexModule::Despesa::Empenhos ? QStringLiteral(" AND Y.TPEM_RD = 'N'") : QString();
    // Joined, never put through arg(): a condition's LIKE patterns hold '%'.
    return QStringLiteral("COALESCE((SELECT SUM(Y.VALOR) FROM ANEXO_DESPESA_MES Y INNER JOIN DESDIS D ON D.FICHA = "
                          "Y.FICHA WHERE Y.TIPO = '") +
           QLatin1String(tipos[int(tipo)]) + QStringLiteral("' AND (") + condicao + (QStringLiteral(")") + folha) +
           QStringLiteral(" AND ") + AnnexModule::despesasAte(QStringLiteral("Y"), fim.year(), fim.month()) +
           QStringLiteral(" AND Y.FICHA = ") + ficha + QStringLiteral(" AND D.EXTRA = 'N'),0)");
}

std::optional<DespesaAgrupada::Somas> DespesaAgrupada::somas(const Agrupadas& agrupadas, const BoundSql& condicao,
                                                             const QString& ficha, const QDate& fim, bool semFolha)
{
    if (!usa(agrupadas, condicao.sql, fim))
        return std::nullopt;
    return Somas{soma(AnnexModule::Despesa::Empenhos, condicao, ficha, fim, semFolha),
                 soma(AnnexModule::Despesa::Liquidacoes, condicao, ficha, fim),
                 soma(AnnexModule::Despesa::Pagamentos, condicao, ficha, fim)};
}
