#include "schema/DemoLoa.h"

#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

namespace {

const char* const kGrupos[][2] = {
    {"1", "Pessoal e Encargos Sociais"}, {"2", "Juros e Encargos da Dívida"},
    {"3", "Outras Despesas Correntes"},  {"4", "Investimentos"},
    {"5", "Inversões Financeiras"},      {"6", "Amortização da Dívida"},
    {"9", "Reserva de Contingência"},
};

// The level-2 classes ("origins") of the demo's revenue codes, by their first two digits.
const char* const kClasses[][2] = {
    {"11", "Impostos, Taxas e Contribuições de Melhoria"},
    {"12", "Contribuições"},
    {"13", "Receita Patrimonial"},
    {"14", "Receita Agropecuária"},
    {"15", "Receita Industrial"},
    {"16", "Receita de Serviços"},
    {"17", "Transferências Correntes"},
    {"19", "Outras Receitas Correntes"},
    {"21", "Operações de Crédito"},
    {"22", "Alienação de Bens"},
    {"24", "Transferências de Capital"},
    {"72", "Contribuições - Intraorçamentárias"},
    {"91", "Deduções da Receita - Restituições"},
    {"95", "Deduções da Receita para Formação do FUNDEB"},
};

// The pension scheme's program and actions, which the plan does not name; its administration has
// no kind.
const char* const kAcoesPrevidencia[][3] = {
    {"2007", "Pagamento de Aposentadorias e Pensões", "2"},
    {"2008", "Administração do Instituto de Previdência", nullptr},
    {"2009", "Benefícios do Plano Financeiro", "2"},
    {"9998", "Reserva do RPPS", "3"},
};

QVariant texto(const char* valor)
{
    return valor ? QVariant(QString::fromUtf8(valor)) : QVariant();
}

} // namespace

qint64 DemoLoa::insere(FbDatabase& db)
{
    TransactionGuard tr(db);
    qint64 linhas = 0;
    const auto executa = [&](const char* sql, const QVariantList& valores = {}) {
        FbStatement st(tr, QString::fromLatin1(sql));
        st.execute(valores);
        linhas += st.rowsAffected();
    };

    executa("UPDATE DESORC SET PODER = SUBSTRING(CODLO FROM 1 FOR 2), ORGAO = SUBSTRING(CODLO FROM 3 FOR 2), "
            "UNIDADE = SUBSTRING(CODLO FROM 5 FOR 3), FUNCAO = SUBSTRING(CFPRO FROM 1 FOR 2), "
            "SUBFUNCAO = SUBSTRING(CFPRO FROM 4 FOR 3), PROGRAMA = SUBSTRING(CFPRO FROM 8 FOR 4), "
            "PROJATIV = SUBSTRING(CFPRO FROM 13 FOR 4), GRUPO = SUBSTRING(CATEC FROM 3 FOR 1), "
            "VINGRUPO = '100', VINCODIGO = FONCODIGO");
    executa("UPDATE RECORC SET TOTOR = VALOR");
    for (const auto& g : kGrupos)
        executa("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES (?, ?)", {texto(g[0]), texto(g[1])});

    // The classes the records use, once each, beside the classes the records are booked on.
    for (const auto& c : kClasses)
        executa("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO, NIVEL) "
                "SELECT FIRST 1 CAST(? AS VARCHAR(2)) || '00.00.0.0.00.00', CAST(? AS VARCHAR(60)), "
                "CAST(? AS VARCHAR(2)) || '0000000000', 2 FROM RECDIS WHERE CODRE STARTING WITH ? "
                "AND NOT EXISTS (SELECT 1 FROM RECTAB T WHERE T.NIVEL = 2 AND T.CODRE STARTING WITH ?)",
                {texto(c[0]), texto(c[1]), texto(c[0]), texto(c[0]), texto(c[0])});

    executa("UPDATE VINCODIGO SET TIPO = IIF(VINCODIGO = '000', 'R', 'V') WHERE VINCODIGO <> '122'");

    executa("UPDATE OR INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0007', ?) MATCHING (PROGRAMA)",
            {texto("Previdência Municipal")});
    for (const auto& a : kAcoesPrevidencia)
        executa("UPDATE OR INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (?, ?, ?) MATCHING (PROJATIV)",
                {texto(a[0]), texto(a[1]), texto(a[2])});

    tr.commit();
    return linhas;
}
