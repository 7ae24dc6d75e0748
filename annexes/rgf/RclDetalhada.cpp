/*
 * Fills the month columns MES1 to MES12 of the caller's net revenue rows in place and returns a
 * separate row with personnel expense as a percentage of revenue. The case picks a list of steps,
 * one string per row position, and the characters of a string run left to right on that row. The
 * steps share a cursor into the annex 3 rows and the transfers stored so far, so their order
 * decides which figures a later row sees.
 */
#include "annexes/rgf/RclDetalhada.h"

#include "annexes/engine/AnnexModule.h"
#include "platform/Money.h"

#include <QStringList>
#include <functional>

namespace {

QString mesColuna(int n)
{
    return QStringLiteral("MES%1").arg(n);
}

double r2(double v)
{
    return Money::round(v, 2);
}

// One step per character: A copy the current annex-3 row, T transfers, J revenue less transfers,
// D the total personnel expense and its share, M, P, L the limits, + the next annex-3 row, - nothing.
QStringList posicoes(RclDetalhada::Caso caso)
{
    switch (caso) {
    case RclDetalhada::Caso::Sp2019:
        return {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("P"),
                QStringLiteral("L")};
    case RclDetalhada::Caso::Outro2019:
        return {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("J"), QStringLiteral("D"),
                QStringLiteral("M"), QStringLiteral("P"), QStringLiteral("L")};
    case RclDetalhada::Caso::Sp:
        return {QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("M"),
                QStringLiteral("P"), QStringLiteral("D"), QStringLiteral("L")};
    case RclDetalhada::Caso::Outro:
        break;
    }
    // The cursor starts at 0, so the first four rows show annex 3 rows 0, 1, 3 and 4: the leading
    // + of the third string skips row 2. The expense and the limits then read row 4, where the
    // cursor stays.
    return {QStringLiteral("A+"), QStringLiteral("A+"), QStringLiteral("+A+"), QStringLiteral("A"),
            QStringLiteral("D"),  QStringLiteral("M"),  QStringLiteral("P"),   QStringLiteral("L")};
}

} // namespace

std::optional<QVariantMap> RclDetalhada::preenche(Caso caso, QVector<QVariantMap>& rcl,
                                                  const QVector<QVariantMap>& anexo3,
                                                  const QVector<double>& transferencias, const QVector<double>& despesa,
                                                  const Limites& limites)
{
    // The transfers count from the position that puts them on.
    QVector<double> guardadas(13, 0.0);
    // Zero until a T step has run, so cases without T subtract nothing in D.
    const auto transf = [&](int k) { return guardadas.at(k); };
    // Months index the vector directly: element 0 is not read, and a month past the end counts as
    // zero.
    const auto gasto = [&](int k) { return k < despesa.size() ? despesa.at(k) : 0.0; };
    int atual = 0;
    const auto valorA3 = [&](int k) {
        return atual < anexo3.size() ? AnnexModule::paraDouble(anexo3.at(atual).value(mesColuna(k))) : 0.0;
    };

    std::optional<QVariantMap> participacao;
    const QStringList passos = posicoes(caso);
    // Stops at the shorter of the two lists: surplus rows stay untouched, and if the D position is
    // not reached the result is empty.
    for (int pos = 0; pos < passos.size() && pos < rcl.size(); ++pos) {
        QVariantMap& linha = rcl[pos];
        const auto preenche = [&](const std::function<double(int)>& valor) {
            for (int k = 1; k <= 12; ++k)
                linha.insert(mesColuna(k), valor(k));
        };
        for (const QChar passo : passos.at(pos)) {
            switch (passo.toLatin1()) {
            case '+':
                ++atual;
                break;
            case 'A':
                preenche([&](int k) { return r2(valorA3(k)); });
                break;
            case 'T':
                for (int k = 1; k <= 12; ++k)
                    guardadas[k] = k < transferencias.size() ? transferencias.at(k) : 0.0;
                preenche(transf);
                break;
            case 'J':
                preenche([&](int k) { return r2(r2(valorA3(k)) - transf(k)); });
                break;
            case 'D': {
                // The line of the total personnel expense shows its months, the share's numerator.
                preenche([&](int k) { return r2(gasto(k)); });
                QVariantMap d;
                d.insert(QStringLiteral("DESCRICAO"), QStringLiteral("% DA DESPESA SOBRE A RCL"));
                for (int k = 1; k <= 12; ++k) {
                    const double base = valorA3(k) - transf(k);
                    // The base is unrounded; only the percentage is rounded. Expense 50 on revenue
                    // 120 with transfers 20 gives 50 / 100 * 100 = 50. A zero base yields 0
                    // instead of a division by zero.
                    d.insert(mesColuna(k), gasto(k) == 0 || base == 0 ? 0.0 : r2(gasto(k) / base * 100));
                }
                participacao = d;
                break;
            }
            case 'M':
                preenche([&](int k) { return r2(valorA3(k) * limites.maximo / 100); });
                break;
            case 'P':
                preenche([&](int k) { return r2(valorA3(k) * limites.prudencial / 100); });
                break;
            case 'L':
                preenche([&](int k) { return r2(valorA3(k) * limites.alerta / 100); });
                break;
            // The - step lands here and leaves the row as the caller passed it.
            default:
                break;
            }
        }
    }
    return participacao;
}
