/*
 * Fills in columns of budget rows that are already loaded, deriving each from the row's own codes
 * or from the record with the same FICHA. The five updates share one transaction and one running
 * row count; no update reads a column another one writes.
 */
#include "schema/DemoExecucao.h"

#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

namespace {

// The health fund of the demo (CADFUNDO), its body and the source of the SUS transfers.
const char kFundo[] = "1";
const char kOrgaoSaude[] = "0204";
const char kFonteSus[] = "014";

} // namespace

qint64 DemoExecucao::insere(FbDatabase& db)
{
    TransactionGuard tr(db);
    qint64 linhas = 0;
    const auto executa = [&](const char* sql, const QVariantList& valores = {}) {
        FbStatement st(tr, QString::fromLatin1(sql));
        st.execute(valores);
        linhas += st.rowsAffected();
    };

    // CODLO is cut by position: 0204001 gives power 02, body 04 and unit 001, so the prefix 0204
    // below selects one body of one power.
    executa("UPDATE DESDIS SET PODER = SUBSTRING(CODLO FROM 1 FOR 2), ORGAO = SUBSTRING(CODLO FROM 3 FOR 2), "
            "UNIDADE = SUBSTRING(CODLO FROM 5 FOR 3) WHERE CODLO IS NOT NULL");
    executa("UPDATE DESDIS SET FUNDO = ? WHERE CODLO STARTING WITH ?",
            {QString::fromLatin1(kFundo), QString::fromLatin1(kOrgaoSaude)});
    executa("UPDATE RECDIS SET FUNDO = ? WHERE FONCODIGO = ?",
            {QString::fromLatin1(kFundo), QString::fromLatin1(kFonteSus)});
    // The filter keeps other commitments untouched; without it, those with no matching record
    // would be set to null.
    executa("UPDATE DESPES A SET VINGRUPO = (SELECT B.VINGRUPO FROM DESDIS B WHERE B.FICHA = A.FICHA), "
            "VINCODIGO = (SELECT B.VINCODIGO FROM DESDIS B WHERE B.FICHA = A.FICHA) "
            "WHERE A.FICHA IN (SELECT B.FICHA FROM DESDIS B WHERE B.BALCO STARTING WITH '3211')");
    executa("UPDATE RECORC_DEDUCOES C SET CODRE = (SELECT B.CODRE FROM RECDIS B WHERE B.FICHA = C.FICHA)");

    tr.commit();
    return linhas;
}
