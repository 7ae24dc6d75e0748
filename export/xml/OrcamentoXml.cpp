/*
 * Builds the SQL that walks the budget appropriations level by level, and the key values that link
 * one level to the next. A level's statement is assembled from its fixed parts plus a WHERE with
 * one placeholder per code, and chave reads those same codes, in the same order, from a row of the
 * level above. Both sides take their counts from kCodigos and their names from kChave, so the
 * placeholders and the bound values stay in step. The remaining statements add up appropriations
 * by group, by function, or by program in two columns.
 */
#include "export/xml/OrcamentoXml.h"

#include "export/xml/PlanoXml.h"

#include <QStringList>

namespace {

// The codes that lead from a body down to an action.
const char* const kChave[] = {"PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA"};

// How many codes of kChave the statement of a level takes, in the order of OrcamentoXml::Nivel.
const int kCodigos[] = {0, 2, 3, 4, 5, 6};

// The fixed parts of one level's statement. The WHERE from onde goes after selecao and brings its
// own spaces, so selecao ends without one, while agrupamento and ordem end with one when not
// empty.
struct Nivel
{
    const char* selecao;
    const char* agrupamento;
    const char* ordem;
};

// In the order of OrcamentoXml::Nivel.
const Nivel kNiveis[] = {
    {"SELECT DISTINCT A.PODER, A.ORGAO, B.NOME AS ORGAONOME FROM DESORC A "
     "INNER JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO",
     "", "ORDER BY 1, 2 "},
    {"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, B.NOME AS UNIDADENOME FROM DESORC A "
     "INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE",
     "", "ORDER BY 3 "},
    {"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO FROM DESORC A", "", "ORDER BY 4 "},
    {"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO FROM DESORC A", "", "ORDER BY 5 "},
    {"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, B.NOME AS PROGRAMANOME "
     "FROM DESORC A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA",
     "", "ORDER BY 6 "},
    {"SELECT B.TIPO, A.PROJATIV, B.NOME AS PROJATIVNOME, SUM(A.DOTAC) AS DOTAC FROM DESORC A "
     "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV",
     "GROUP BY 1, 2, 3 ", "ORDER BY 2 "},
};

// " WHERE A.PODER = ? AND A.ORGAO = ? ": the appropriations of an item whose key has n codes,
// with one more condition when given.
QString onde(int n, const char* condicao)
{
    // With n = 2 and the condition "A.FUNCAO <> '99'" the result is " WHERE A.PODER = ? AND
    // A.ORGAO = ? AND A.FUNCAO <> '99' ". The condition is joined with AND as it stands, so one
    // containing OR must bring its own parentheses.
    QStringList partes;
    for (int i = 0; i < n; ++i)
        partes << QStringLiteral("A.") + QLatin1String(kChave[i]) + QStringLiteral(" = ?");
    if (condicao)
        partes << QLatin1String(condicao);
    // Even without conditions a space is returned, to keep the neighbouring parts of the statement
    // apart.
    return partes.isEmpty() ? QStringLiteral(" ")
                            : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
}

} // namespace

// The first half gives every group a row of 0, so a group without appropriations still appears;
// for the others the outer SUM adds 0 to the real total.
const char OrcamentoXml::kDespesasPorGrupo[] =
    "WITH RECURSIVE TABELA AS ( "
    "SELECT B.GRUPO, B.NOME, 0 AS ORCADO FROM TABGRUPO B "
    "UNION ALL "
    "SELECT B.GRUPO, D.NOME, SUM(DOTAC) AS ORCADO FROM DESORC B INNER JOIN TABGRUPO D ON D.GRUPO = B.GRUPO "
    "GROUP BY 1, 2 "
    ") SELECT GRUPO, NOME, SUM(ORCADO) AS ORCADO FROM TABELA GROUP BY 1, 2 ";

// In SQL a null TIPO satisfies neither = '1' nor <> '1', so the explicit IS NULL is what keeps
// such actions in the second column.
const OrcamentoXml::Divisao OrcamentoXml::kProjetosAtividades{"INNER JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV",
                                                              "VALORPROJETO", "C.TIPO = '1'", "VALORATIVIDADE",
                                                              "(C.TIPO <> '1' OR C.TIPO IS NULL)"};

// Here the null kind is claimed by the first condition, and the plain <> 'R' of the second does
// not match it, so no amount is counted twice.
const OrcamentoXml::Divisao OrcamentoXml::kOrdinariosVinculados{
    "INNER JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO", "VALORORDINARIO",
    "(C.TIPO = 'R' OR C.TIPO IS NULL)", "VALORVINCULADO", "C.TIPO <> 'R'"};

QString OrcamentoXml::consulta(Nivel nivel, const char* condicao)
{
    // Inside the class, Nivel means the enum; the leading :: picks the struct of this file.
    const ::Nivel& n = kNiveis[int(nivel)];
    return QLatin1String(n.selecao) + onde(kCodigos[int(nivel)], condicao) + QLatin1String(n.agrupamento) +
           QLatin1String(n.ordem);
}

QVariantList OrcamentoXml::chave(const FbStatement& st, Nivel nivel)
{
    QVariantList valores;
    // The + 1 asks for the codes the level below needs: for Orgaos, kCodigos[1] is 2, giving PODER
    // and ORGAO. Acoes has no level below, and passing it would read past the end of kCodigos.
    for (int i = 0; i < kCodigos[int(nivel) + 1]; ++i)
        valores << st.value(QLatin1String(kChave[i]));
    return valores;
}

QString OrcamentoXml::codigoUnidade(const FbStatement& st)
{
    return PlanoXml::texto(st, "PODER") + PlanoXml::texto(st, "ORGAO") + PlanoXml::texto(st, "UNIDADE");
}

QString OrcamentoXml::dotacaoPorFuncao()
{
    // Takes the same three codes as the Funcoes level, so chave(row, Nivel::Unidades) supplies its
    // values.
    return QStringLiteral("SELECT A.FUNCAO, SUM(A.DOTAC) AS DOTAC FROM DESORC A") +
           onde(kCodigos[int(Nivel::Funcoes)], nullptr) + QStringLiteral("GROUP BY 1 ");
}

QString OrcamentoXml::consultaDivisao(const Divisao& d)
{
    const QString c1 = QLatin1String(d.coluna1);
    const QString c2 = QLatin1String(d.coluna2);
    // Each branch holds its own pair of placeholders, so the whole statement takes four values:
    // function, subfunction, function, subfunction.
    const auto ramo = [&](const QString& valores, const char* condicao) {
        return QStringLiteral("SELECT A.PROGRAMA, B.NOME AS PROGRAMANOME, ") + valores +
               QStringLiteral(" FROM DESORC A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA ") +
               QLatin1String(d.juncao) + QStringLiteral(" WHERE ") + QLatin1String(condicao) +
               QStringLiteral(" AND A.FUNCAO = ? AND A.SUBFUNCAO = ? GROUP BY 1, 2 ");
    };
    // Each branch fills one amount column and sets the other to 0, and the outer SUM folds them
    // into one row per program: (300, 0) and (0, 200) become 300 and 200. The last arg call
    // applies to the final literal alone, as the branches have had their names filled in already.
    return QStringLiteral("WITH RECURSIVE TABELA AS ( ") +
           ramo(QStringLiteral("SUM(A.DOTAC) AS %1, 0 AS %2").arg(c1, c2), d.condicao1) + QStringLiteral("UNION ALL ") +
           ramo(QStringLiteral("0 AS %1, SUM(A.DOTAC) AS %2").arg(c1, c2), d.condicao2) +
           QStringLiteral(") SELECT PROGRAMA, PROGRAMANOME, SUM(%1) AS %1, SUM(%2) AS %2 FROM TABELA GROUP BY 1, 2 "
                          "ORDER BY 1 ")
               .arg(c1, c2);
}
