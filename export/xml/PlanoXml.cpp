/*
 * Supplies SQL pieces for queries on the multi-year plan and converts columns of a current row to
 * text, money or whole units. The pieces share table aliases, so they must be combined with those
 * aliases unchanged.
 */
#include "export/xml/PlanoXml.h"

#include "export/xml/FormatoXml.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"

// Ends with a space so that a WHERE can follow directly. It defines the alias B that
// valorDoExercicio refers to.
const char PlanoXml::kMetasDoPrograma[] = "FROM ppa_metas A INNER JOIN ppa_cadastro B ON B.codlei = A.codlei "
                                          "INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG ";

const char PlanoXml::kAcoesDoPrograma[] = "FROM PPA_ACOES A "
                                          "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
                                          "INNER JOIN ppa_cadastro B ON B.codlei = A.codlei "
                                          "INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
                                          "INNER JOIN TABPROJATIV D ON D.PROJATIV = A.PROJATIV ";

QString PlanoXml::valorDoExercicio(const char* coluna)
{
    // For "A.META", an exercise of 2023 in a plan starting in 2022 differs by 1 and selects
    // A.META2. There is no ELSE, so a difference outside 0 to 3 yields null.
    QString caso = QStringLiteral("CASE");
    for (int ano = 0; ano < 4; ++ano)
        caso += QStringLiteral(" WHEN CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(B.ANOINI AS INTEGER) = %1 "
                               "THEN %2%3")
                    .arg(ano)
                    .arg(QLatin1String(coluna))
                    .arg(ano + 1);
    return caso + QStringLiteral(" END");
}

QString PlanoXml::texto(const FbStatement& st, const char* coluna)
{
    return st.value(QString::fromLatin1(coluna)).toString();
}

QString PlanoXml::dinheiro(const FbStatement& st, const char* coluna)
{
    return FormatoXml::dinheiro(st.value(QString::fromLatin1(coluna)).value<Decimal>());
}

qint64 PlanoXml::unidades(const FbStatement& st, const char* coluna)
{
    return FormatoXml::unidades(st.value(QString::fromLatin1(coluna)));
}
