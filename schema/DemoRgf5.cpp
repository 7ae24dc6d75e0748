/*
 * Fills the court's cash account where a bank detail has none, then stores the lines of annex 13
 * for the six bimesters. Both steps share one transaction that is committed at the end, so a
 * failure in the inserts also takes back the update. The result counts the inserted lines only: 6
 * bimesters of 18 lines, 108 rows.
 */
#include "schema/DemoRgf5.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QString>

namespace {

// Annex 13's lines: 1 to 11 the exercise's (appropriation of the previous exercise, the bimester's
// and the year's amounts), 12 to 18 the next exercises'. Lines 14, 17 and 18 are totals the court
// file leaves out.
const char* const kLinhas13[] = {
    "Despesas de PPP contratadas",
    "Despesas com contratos de concessão",
    "Despesas com serviços de iluminação",
    "Despesas com serviços de saneamento",
    "Despesas com serviços de saúde",
    "Despesas com serviços de educação",
    "Despesas com serviços de transporte",
    "Outras despesas de PPP",
    "Total das despesas consideradas para o limite",
    "Receita corrente líquida",
    "Total das despesas / RCL",
    "Despesas de PPP do consórcio",
    "Despesas de PPP das estatais não dependentes",
    "Total das despesas de PPP",
    "Contraprestações previstas",
    "Aportes previstos",
    "Total das despesas previstas",
    "Total das despesas / RCL projetada",
};

} // namespace

int DemoRgf5::insere(FbDatabase& db, int year)
{
    Q_UNUSED(year);
    TransactionGuard tr(db);
    int linhas = 0;
    // Details that already name an account keep it, and a second run finds nothing to change.
    FbStatement caixa(tr, QStringLiteral("UPDATE DESCON_DETALHE SET BALCO_JUV = '111110100' WHERE BALCO_JUV IS NULL"));
    caixa.execute();
    FbStatement anexo13(tr, QStringLiteral("INSERT INTO ANEXO_RREO_13 (BIMESTRE, CODIGO, DESCRICAO, DOT_EXERCICIO_ANT, "
                                           "DOT_EXERCICIO_CORRENTE, ACUMULADA, PERIODO, VALOR_ANO_1, VALOR_ANO_2, "
                                           "VALOR_ANO_3, VALOR_ANO_4, VALOR_ANO_5, VALOR_ANO_6, VALOR_ANO_7, "
                                           "VALOR_ANO_8, VALOR_ANO_9) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?)"));
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        // The code is the label's position counted from 1, so a label put in the middle renumbers
        // those after it and moves the tests on `codigo` below.
        for (int codigo = 1; codigo <= int(sizeof(kLinhas13) / sizeof(kLinhas13[0])); ++codigo) {
            // Only the contracted concession (line 2) and the lighting service (line 3) carry amounts.
            const double base = codigo == 2 ? 120000.0 : codigo == 3 ? 45000.0 : 0.0;
            QVariantList v{
                QString::number(bimestre), codigo, QString::fromUtf8(kLinhas13[codigo - 1]), base * 5.5, base * 6,
                base * bimestre,           base};
            for (int ano = 1; ano <= 9; ++ano)
                v << (codigo > 11 ? base * (6 + ano * 0.25) : 0.0);
            anexo13.execute(v);
            linhas += anexo13.rowsAffected();
        }
    }
    tr.commit();
    return linhas;
}
