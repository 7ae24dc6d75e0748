#include "annexes/engine/ListagemReceitas.h"

namespace {

// The collections M of the revenue sheets R, with the sheets X they reduce where `comDeduzida`, that
// `condicao` admits, summed by entry and sheet.
BoundSql somados(const regras::Condicao& condicao, bool comDeduzida)
{
    BoundSql s{QStringLiteral("SELECT M.NLANC, R.CODRE, R.FICHA, R.NOMRE, SUM(M.VAREC) AS REALIZADA FROM RECEIT M "
                              "INNER JOIN RECDIS R ON R.FICHA = M.FICHA ") +
                   (comDeduzida ? QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = M.FICHADEDUZ ") : QString()) +
                   QStringLiteral("WHERE ("),
               {}};
    s.sql += condicao.sql(regras::expressaoDaColuna, s.values);
    s.sql += QStringLiteral(") GROUP BY 1, 2, 3, 4");
    return s;
}

} // namespace

BoundSql ListagemReceitas::porLancamento(const regras::Condicao& receitas, const regras::Condicao& deducoes)
{
    return QStringLiteral("WITH RECURSIVE RECEITA AS( ") + somados(receitas, false) + QStringLiteral(" UNION ALL ") +
           somados(deducoes, true) +
           QStringLiteral(
               " ) SELECT NLANC, CODRE, FICHA, NOMRE, SUM(REALIZADA) REALIZADA FROM RECEITA GROUP BY 1, 2, 3, 4");
}
