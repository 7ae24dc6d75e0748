/*
 * Completes the demo's expense categories and budget actions in one transaction, adding only rows
 * that are missing. Categories come from a constant list, actions from the project codes found in
 * DESDIS, so the appropriations must be in place before the call.
 */
#include "schema/DemoQuadro7.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

namespace {

// Code and name; the code is written to both CATEC and COD_JUV.
const char* const kCategorias[][2] = {
    {"3.3.90.36.25", "Serviços de Limpeza e Conservação - Pessoa Física"},
    {"3.3.90.37.02", "Limpeza e Conservação - Locação de Mão de Obra"},
    {"3.3.90.39.78", "Limpeza e Conservação - Pessoa Jurídica"},
    {"3.3.90.36.30", "Serviços Médicos e Odontológicos - Pessoa Física"},
    {"3.3.90.39.34", "Serviços de Assistência Médica a Servidores"},
    {"3.3.90.39.50", "Serviço Médico-Hospitalar, Odontológico e Laboratorial"},
    {"3.3.90.39.56", "Serviços de Plano de Saúde"},
    {"3.3.91.39.50", "Serviço Médico-Hospitalar - Intraorçamentário"},
    {"3.3.90.39.44", "Serviços de Água e Esgoto"},
};

} // namespace

int DemoQuadro7::insere(FbDatabase& db)
{
    TransactionGuard tr(db);
    int linhas = 0;
    // RDB$DATABASE holds exactly one row, so the SELECT yields one row or, when the category
    // exists, none.
    FbStatement categoria(tr, QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, COD_JUV) SELECT ?, ?, ? FROM "
                                             "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TABCATEC WHERE CATEC = ?)"));
    for (const auto& c : kCategorias) {
        const QString catec = QString::fromUtf8(c[0]);
        categoria.execute({catec, QString::fromUtf8(c[1]), catec, catec});
        linhas += categoria.rowsAffected();
    }
    // Touches each appropriation, but the updates stay out of the count, which covers inserted
    // rows only.
    FbStatement acoes(tr, QStringLiteral("UPDATE DESDIS SET ACAO = PROJATIV"));
    acoes.execute();
    // The name is built from the code, as in 'Ação 2003', and DISTINCT gives one row per code
    // however many appropriations share it.
    FbStatement tabela(tr, QStringLiteral("INSERT INTO TABACAO (PROJATIV, NOME, ACAO) "
                                          "SELECT DISTINCT D.PROJATIV, 'Ação ' || D.PROJATIV, D.PROJATIV FROM DESDIS D "
                                          "WHERE D.PROJATIV IS NOT NULL AND NOT EXISTS "
                                          "(SELECT 1 FROM TABACAO T WHERE T.PROJATIV = D.PROJATIV)"));
    tabela.execute();
    linhas += tabela.rowsAffected();
    // Fills actions that were in the table before and had no ACAO; the rows just inserted already
    // have theirs.
    FbStatement semAcao(tr, QStringLiteral("UPDATE TABACAO SET ACAO = PROJATIV WHERE ACAO IS NULL"));
    semAcao.execute();
    tr.commit();
    return linhas;
}
