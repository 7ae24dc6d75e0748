#include "schema/DemoSaude.h"

#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QString>
#include <QVariant>

int demoExecucaoRestosSaude(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    FbStatement insere(
        tr, QStringLiteral("INSERT INTO ANEXO_RREO_12 (BIMESTRE, NIVEL_1, NIVEL_2, NIVEL_3, CODIGO, DESCRICAO, "
                           "DOT_INICIAL, DOT_ATUAL, ACUMULADA, PERC1, PERC2, PERC3, DEMP_ACUMULADA, DLIQ_ACUMULADA, "
                           "DPAG_ACUMULADA, RP_NAO_PROCESSADO, VALOR, INSCRITOS, CANCELADOS, PAGOS, APAGAR, "
                           "PARCELA, FILTRO, TIPO_RELATORIO, TIPO_IMPRESSAO, LAYOUT_STN) VALUES (?, 1, 0, 0, ?, "
                           "?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, 'SOMA', 'EXECUCAO_RESTOS', '1', "
                           "'S')"));
    int linhas = 0;
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        for (int k = 0; k <= 4; ++k) {
            // Commitments of year ano - k: what was inscribed, cancelled and paid up to the bimester,
            // what is still to pay and the part of the minimum they had counted for.
            const double inscritos = 48000.0 - 9000.0 * k;
            const double cancelados = k == 0 ? 0.0 : 1200.0 * k + 150.0 * bimestre;
            const double pagos = inscritos * bimestre / 8.0;
            const double apagar = inscritos - cancelados - pagos;
            const double parcela = inscritos * 0.4;
            // The cancelled amount beyond what the minimum left uncounted (3 % of the inscribed).
            const double saldo = inscritos * 0.03 - cancelados;
            const QString descricao = QStringLiteral("Empenhos de ") + QString::number(ano - k) +
                                      (k == 4 ? QStringLiteral(" e anteriores ") : QStringLiteral(" "));
            insere.execute(
                {QString::number(bimestre), 58 + k, descricao, saldo, inscritos, cancelados, pagos, apagar, parcela});
            ++linhas;
        }
    }
    tr.commit();
    return linhas;
}
