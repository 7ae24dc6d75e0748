#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/PeriodoAnexo.h"
#include "annexes/engine/ReceitasAgrupadas.h"
#include "annexes/rgf/BuscaRcl.h"
#include "annexes/rgf/EmendasRgf1.h"
#include "annexes/rgf/MontaAnexoRgf1.h"
#include "annexes/rgf/MontaAnexoRgf2.h"
#include "annexes/rgf/MontaAnexoRgf3.h"
#include "annexes/rgf/MontaAnexoRgf4.h"
#include "annexes/rgf/MontaAnexoRgf5.h"
#include "annexes/rgf/Rgf1LayoutRs.h"
#include "annexes/rreo/MontaAnexo1.h"
#include "annexes/rreo/MontaAnexo11.h"
#include "annexes/rreo/MontaAnexo12.h"
#include "annexes/rreo/MontaAnexo3.h"
#include "annexes/rreo/MontaAnexo4.h"
#include "annexes/rreo/MontaAnexo6.h"
#include "annexes/rreo/MontaAnexo7.h"
#include "annexes/rreo/MontaAnexo8.h"
#include "annexes/rreo/MontaAnexo9.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "platform/DateText.h"
#include "platform/FbPerfil.h"
#include "platform/FbPreparos.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"
#include "platform/SqlList.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRgf1.h"
#include "tests/annexes/referencias/ReferenciaRgf5.h"
#include "tests/annexes/referencias/ReferenciaRreo1.h"
#include "tests/annexes/referencias/ReferenciaRreo12.h"
#include "tests/annexes/referencias/ReferenciaRreo3.h"
#include "tests/annexes/referencias/ReferenciaRreo4.h"
#include "tests/annexes/referencias/ReferenciaRreo6.h"
#include "tests/annexes/referencias/ReferenciaRreo8.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <functional>
#include <memory>

namespace {

BoundSql comLiteraisLigados(const BoundSql& escrita);
BoundSql comLiteraisLigados(const QString& texto);

using regras::Coluna;
using regras::Condicao;
using regras::Regra;
using regras::ValorRegra;

// Annex 9's lines as statements written by hand, apart from the rules: what each of its rules must
// give, to the cent.
// Credit-operation revenue: the records of codes 21..., not extra-budget.
const char* const kContaCredito = "Y.EXTRA = 'N' AND (Y.CODRE LIKE '21%') ";
// The deduction records of those codes: codes 9... other than 999..., 95... and 97....
const char* const kContaDeducao = "Y.EXTRA = 'N' AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND "
                                  "(Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ";
// 2019 counted credit revenue only from the credit groups' resource sources.
const char* const kFonteCredito2019 =
    "AND (Y.FONTE_STN LIKE '_.130%' OR Y.FONTE_STN LIKE '_.230%' OR Y.FONTE_STN LIKE '_.920%' ) ";

QString noAlias(const char* condicao, const QString& alias)
{
    return QString::fromLatin1(condicao).replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

QString receitaAMao(int ano, const QDate& dataFim)
{
    // The date is the program's own text of a QDate: it cannot break the statement.
    const QString fim = QLatin1Char('\'') + dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    const QString fonteY = ano == 2019 ? QString::fromLatin1(kFonteCredito2019) : QString();
    const QString fonteA = ano == 2019 ? noAlias(kFonteCredito2019, QStringLiteral("A")) : QString();
    const QString credito = QString::fromLatin1(kContaCredito);
    const QString deducao = QString::fromLatin1(kContaDeducao);

    // Both row sets are kept whole (UNION ALL): two deductions of one record against two credit
    // records may carry the same amounts, and each counts.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS ( ") +
           // The credit-operation records.
           QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Z.FICHA = A.FICHA AND ") +
           credito + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Z.FICHA = A.FICHA AND ") +
           credito + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' AND (A.CODRE LIKE '21%') ") +
           fonteA +
           QStringLiteral("GROUP BY A.FICHA "
                          "UNION ALL ") +
           // Their deductions: the deduction record A against the credit record B.FICHA it reduces.
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ "
                          "WHERE Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA AND (X.CODRE LIKE '21%') AND ") +
           deducao + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ "
                          "WHERE Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND (X.CODRE LIKE '21%') AND ") +
           deducao + fonteY + QStringLiteral("AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A "
                          "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                          "WHERE C.EXTRA = 'N' AND (C.CODRE LIKE '21%') "
                          "AND (A.CODRE LIKE '9%') AND (A.CODRE NOT LIKE '999%') AND (A.CODRE NOT LIKE '95%') "
                          "AND (A.CODRE NOT LIKE '97%') ") +
           fonteA +
           QStringLiteral("GROUP BY A.FICHA, B.FICHA) "
                          "SELECT COALESCE(sum(VALORINICIAL),0) as VlPrevisto, "
                          "COALESCE(sum(VALORINICIAL + ALTERACAO),0) as VlAtualizado, "
                          "COALESCE(sum(ARRECADACAO_ACUMULADA),0) as VlAcumulado FROM PREVISAO_RECEITA");
}

QString despesaAMao(int codigoLinha, const QDate& dataFim)
{
    QString classe;
    switch (codigoLinha) {
    case 3:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.4%%') "); // investments
        break;
    case 4:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.5%%') "); // financial inversions
        break;
    case 5:
        classe = QStringLiteral("(Y.CATEC_STN LIKE '4.6%') "); // debt amortisation
        break;
    default:
        return {};
    }
    const QString fim = QLatin1Char('\'') + dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    // The records' class is the federal one where they have it; the commitments' their own.
    const auto doRegistro = [&classe](const char* alias) {
        return QString(classe).replace(QStringLiteral("Y.CATEC_STN"),
                                       QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)").arg(QLatin1String(alias)));
    };
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( "
                          "SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                          "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE Z.FICHA = B.FICHA AND ") +
           doRegistro("D") + QStringLiteral("AND D.EXTRA = 'N' AND Z.DTLAN <= ") + fim +
           QStringLiteral("), 0) AS VLATUALIZADO, "
                          "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                          "WHERE Y.FICHA = B.FICHA AND D.EXTRA = 'N' AND ") +
           classe + QStringLiteral("AND Y.DATAE + 0 <= ") + fim +
           QStringLiteral("), 0) AS DESPESA_EMP_ACUMULADA "
                          "FROM DESDIS B WHERE ") +
           doRegistro("B") +
           QStringLiteral("AND B.EXTRA = 'N' "
                          "GROUP BY B.FICHA) "
                          "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA "
                          "from PREVISAO_DESPESA");
}

QString anexo9AMao(const ContextoCatalogo& contexto, const QDate& fim, int codigo, int tipo)
{
    if (tipo == MontaAnexo9::Receita && codigo == 1)
        return receitaAMao(contexto.ano, fim);
    if (tipo == MontaAnexo9::Despesa)
        return despesaAMao(codigo, fim);
    return {};
}

// Annex 11's lines as statements written by hand, apart from the rules: what each of its rules must
// give, to the cent. Kind 1 (revenue) gives VlPrevisto, VlAtualizado and VlAcumulado; kind 2
// (expense) DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA, RP_PAGA and NPROCESSADA;
// line 13's opening balance (the "Saldo de Balanco" entries of 1 January in the cash book) DOT_ATUAL.
// Nothing for another kind, or a year outside 2019 to 2022.
namespace anexo11 {

// The source exclusion of the revenue lines of 2022.
const char* const kSemFontes800 =
    "and ((y.fonte_stn not like '_.800%') and (y.fonte_stn not like '_.801%') and (y.fonte_stn not like '_.802%') "
    "and (y.fonte_stn not like '_.803%')) ";
const char* const kFontes755 = "((D.FONTE_STN like '_.755%') OR (D.FONTE_STN like '_.756%'))";
const char* const kEntidadesPrevidencia = "(D.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8))";

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// "(Y.CATEC_STN LIKE 'e1%') OR (Y.CATEC_STN LIKE 'e2%') ..." in parentheses.
QString disjuncao(const QStringList& elementos)
{
    QStringList partes;
    for (const QString& e : elementos)
        partes << QStringLiteral("(Y.CATEC_STN LIKE '") + e + QStringLiteral("%')");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString condicaoReceita(int ano, int codigo)
{
    // The prefixes of the disposal revenue, and of its intra-budget form from 2020 on.
    const char* const prefixos[][2] = {{"221", "821"}, {"222", "822"}, {"223", "823"}};
    if (codigo >= 2 && codigo <= 4) {
        const char* const* p = prefixos[codigo - 2];
        // Line 4 of 2019 and 2020 was written without the blank that closes the others.
        const QString fim = codigo == 4 && ano <= 2020 ? QString() : QStringLiteral(" ");
        if (ano == 2019)
            return QStringLiteral("and (y.codre like '%1%') and (y.fonte_stn like '1.930%')").arg(s(p[0])) + fim;
        const QString codigos =
            QStringLiteral("and ((y.codre like '%1%') or (y.codre like '%2%')) ").arg(s(p[0]), s(p[1]));
        if (ano == 2020)
            return codigos + QStringLiteral("and (y.fonte_stn like '_.930%')") + fim;
        if (ano == 2021)
            return codigos;
        if (ano == 2022)
            return codigos + s(kSemFontes800);
        return {};
    }
    if (codigo == 5) {
        if (ano == 2019)
            return QStringLiteral("and (y.codre like '1321%') and (y.fonte_stn like '1.930%') ");
        if (ano == 2020 || ano == 2021)
            return QStringLiteral("and (y.codre like '1321%') and (y.fonte_stn like '_.930%') ");
        if (ano == 2022)
            return QStringLiteral("and ((y.codre like '1321%') OR (y.codre like '1329%')) and ((y.fonte_stn like "
                                  "'_.755%') OR (y.fonte_stn like '_.756%')) ");
    }
    return {};
}

QStringList elementosPrevidencia(int ano)
{
    QStringList lista{QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03")};
    if (ano <= 2021)
        lista << QStringLiteral("3.1.90.05");
    lista << QStringLiteral("3.1.90.91") << QStringLiteral("3.1.90.92") << QStringLiteral("3.1.90.94");
    if (ano >= 2022)
        lista << QStringLiteral("3.1.91.13.02");
    for (const char* e : {"3.1.91.13.08", "3.1.91.13.10", "3.1.91.13.11", "3.1.91.13.12", "3.1.91.13.20",
                          "3.1.91.13.21", "3.1.91.13.22", "3.1.91.13.23", "3.3.91.97"})
        lista << s(e);
    return lista;
}

QString condicaoDespesa(int ano, int codigo)
{
    if (ano < 2019 || ano > 2022)
        return {};
    const bool fontes755 = ano == 2022;
    switch (codigo) {
    case 8:
        return fontes755 ? QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND ") + s(kFontes755) + QLatin1Char(' ')
                         : QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND (D.FONTE_STN like '_.930%') ");
    case 9:
        if (fontes755)
            return QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND ") + s(kFontes755) + QLatin1Char(' ');
        return ano == 2019 ? QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%' ) ")
                           : QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%') ");
    case 10:
        if (fontes755)
            return QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND ") + s(kFontes755) + QLatin1Char(' ');
        return ano == 2019 ? QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '1.930%') ")
                           : QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '_.930%') ");
    case 12:
        if (ano == 2019)
            return QStringLiteral("Y.CATEC_STN LIKE '3%' AND (D.FONTE_STN like '_.930%') AND ") +
                   s(kEntidadesPrevidencia) + QLatin1Char(' ');
        if (ano == 2020)
            return disjuncao(elementosPrevidencia(ano)) + QStringLiteral(" AND (D.FONTE_STN like '_.930%') ") +
                   QStringLiteral(" AND ") + s(kEntidadesPrevidencia) + QLatin1Char(' ');
        if (ano == 2021) {
            // The second alternative (the pension entities' element 3.3.91.97, whatever its source)
            // sits inside the parentheses with the first, so that the date, budget and
            // unpaid-commitment conditions that follow restrict both.
            return QStringLiteral("(") + disjuncao(elementosPrevidencia(ano)) +
                   QStringLiteral(" AND (D.FONTE_STN like '_.930%') ") + QStringLiteral(" AND ") +
                   s(kEntidadesPrevidencia) + QStringLiteral(" or (") + s(kEntidadesPrevidencia) +
                   QStringLiteral(" AND (Y.CATEC_STN LIKE '3.3.91.97%'))) ");
        }
        return QStringLiteral("(") + disjuncao(elementosPrevidencia(ano)) + QStringLiteral(" AND ") + s(kFontes755) +
               QStringLiteral(" ") + QStringLiteral(" AND ") + s(kEntidadesPrevidencia) + QStringLiteral(") ");
    default:
        return {};
    }
}

QString getFiltro(int ano, const QDate& dataFim, int codigoLinha, int codigoTipoRelatorio)
{
    if (ano < 2019 || ano > 2022 || (codigoTipoRelatorio != 1 && codigoTipoRelatorio != 2))
        return {};
    // The program's own text of a date it holds: nothing typed reaches the statement.
    const QString d = QLatin1Char('\'') + dataFim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');

    if (codigoTipoRelatorio == 1) {
        // The conditions are written on "y."; each part of the statement reads them on its own alias.
        const QString f = condicaoReceita(ano, codigoLinha);
        const auto em = [&f](const char* alias) { return QString(f).replace(QStringLiteral("y."), s(alias)); };
        return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "WHERE Y.EXTRA = 'N' ") +
               f + QStringLiteral("AND Z.DTLAN <= ") + d + QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "WHERE Y.EXTRA = 'N' ") +
               f + QStringLiteral("AND Y.FICHA = A.FICHA ") + QStringLiteral("AND Z.DTLAN <= ") + d +
               QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") + QStringLiteral("FROM RECDIS A ") +
               QStringLiteral("WHERE A.EXTRA = 'N' ") + em("A.") + QStringLiteral("GROUP BY A.FICHA ") +
               QStringLiteral("UNION ALL ") + QStringLiteral("SELECT A.FICHA, ") +
               QStringLiteral("SUM(B.VALOR) VALORINICIAL, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
               em("X.") + QStringLiteral("AND Z.DTLAN <= ") + d +
               QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
               QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                              "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
               em("X.") + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA ") +
               QStringLiteral("AND Z.dtlan <= ") + d + QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
               QStringLiteral("FROM RECDIS A ") +
               QStringLiteral("INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE ") +
               QStringLiteral("INNER JOIN RECDIS C ON C.FICHA = B.FICHA ") + QStringLiteral("WHERE A.EXTRA = 'N' ") +
               em("C.") + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) ") +
               QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                              "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
    }

    // The expense conditions are written on the commitment (Y) and its appropriation record (D); the
    // appropriation changes read the record's category, the payments of unpaid commitments the
    // category and source the commitment carried, and the appropriations the record itself (B).
    const QString f = condicaoDespesa(ano, codigoLinha);
    const QString f1 =
        QString(f).replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    const QString f2 =
        QString(f)
            .replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC_ANT)"))
            .replace(QStringLiteral("D.FONTE_STN"), QStringLiteral("COALESCE(D.FONTE_STN, Y.FONTE_STN)"));
    const QString f3 = QString(f)
                           .replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
                           .replace(QStringLiteral("D."), QStringLiteral("B."));
    // A line without a condition of its own reads every record.
    const auto onde = [](const QString& condicao) {
        return condicao.trimmed().isEmpty() ? QStringLiteral("1 = 1 ") : condicao;
    };
    const QString pagamentos = QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                                              "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ");
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, ") +
           QStringLiteral("COALESCE(SUM(B.DOTAC),0) + COALESCE((SELECT SUM(z.valor) FROM DESALD Z INNER JOIN DESDIS D "
                          "ON D.ficha = Z.ficha WHERE ") +
           onde(f1) + QStringLiteral("AND D.EXTRA = 'N' ") + QStringLiteral("AND Z.DTLAN <= ") + d +
           QStringLiteral("),0) AS vlAtualizado, ") +
           QStringLiteral(
               "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           onde(f) + QStringLiteral(" AND Y.DATAE + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           onde(f) + QStringLiteral(" AND V.DATAE + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") + QStringLiteral("COALESCE((SELECT SUM(V.VALOR) ") +
           pagamentos + onde(f) + QStringLiteral(" AND V.DTLAN + 0 <= ") + d + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, ") + QStringLiteral("COALESCE((SELECT SUM(V.VALOR) ") +
           pagamentos + onde(f2) + QStringLiteral(" AND D.BALCO LIKE '3211%' ") +
           QStringLiteral(" AND D.EXTRA = 'S' ") + QStringLiteral(" AND V.DTLAN + 0 <= ") + d +
           QStringLiteral("),0) AS RP_PAGA ") + QStringLiteral("FROM DESDIS B ") + QStringLiteral("WHERE ") + onde(f3) +
           QStringLiteral(" AND B.EXTRA = 'N' ) ") +
           QStringLiteral("select sum (vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, ") +
           QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA, "
                          "SUM(RP_PAGA) AS RP_PAGA ") +
           QStringLiteral(" , SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                          "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA from PREVISAO_DESPESA");
}

QString saldoAnterior(int ano, const QDate& dataFim)
{
    const QString fontes = ano > 2021 ? QStringLiteral(" AND (D.FONTE_STN LIKE '_.755%' OR D.FONTE_STN LIKE '_.756%') ")
                                      : QStringLiteral(" AND (D.FONTE_STN LIKE '_.930%') ");
    return QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS DOT_ATUAL FROM ORDCAI OD INNER JOIN "
                          "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN = '01.01.") +
           QString::number(dataFim.year()) + QStringLiteral("' ") + fontes +
           QStringLiteral("AND OD.NOME LIKE UPPER('Saldo de Balanco')");
}

QString aMao(const ContextoCatalogo& contexto, const QDate& fim, int codigo, int tipo)
{
    if (contexto.ano < 2019 || contexto.ano > 2022)
        return {};
    if (tipo == MontaAnexo11::Saldo)
        return saldoAnterior(contexto.ano, fim);
    return getFiltro(contexto.ano, fim, codigo, tipo);
}

} // namespace anexo11

// Annex 7's powers and bodies as one statement written by hand, apart from the rules: each row a line
// with its nine amounts, which the line's rule must give, to the cent.
namespace anexo7 {

QString q(const QString& texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// The powers and bodies met among the carried commitments, in three blocks: section 1 per body,
// section 1 per power and section 2 per power. The year and the date are the program's own text of
// the period's last day.
QString consultaRestos(const QDate& fim)
{
    const QString anoAnterior = q(QString::number(fim.year() - 1));
    const QString data = q(DateText::forStatement(fim));

    const QString poder = QStringLiteral("(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) = A.PODER)");
    const QString doOrgao = QStringLiteral("(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) = A.ORGAO) AND ") + poder;
    const QString processado = QStringLiteral("(COALESCE(Y.RPROC, 'N') = 'S')");
    const QString naoProcessado = QStringLiteral("(COALESCE(Y.RPROC, 'N') <> 'S')");
    // A commitment without a previous-year category is no intra-budget one: it counts in section 1
    // only, so that the total does not count it twice.
    const QString exceto = QStringLiteral("((SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) <> '91') OR (Z.CATEC_ANT IS NULL))");
    const QString intra = QStringLiteral("(SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) = '91')");

    const QString empenhos = QStringLiteral("DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString liquidacoes =
        QStringLiteral("VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString pagamentos = QStringLiteral(
        "RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString anosAnteriores = QStringLiteral("(EXTRACT(YEAR FROM Z.DATAE) < ") + anoAnterior + QLatin1Char(')');
    const QString anoAnteriorCond = QStringLiteral("(EXTRACT(YEAR FROM Z.DATAE) = ") + anoAnterior + QLatin1Char(')');
    const QString cancelados = QStringLiteral("(Z.DATAE <= ") + data + QStringLiteral(") AND (Z.VADEM < 0)");

    const auto soma = [](const QString& expressao, const QString& de, const QString& local, const QString& tipo,
                         const QString& modalidade, const QString& condicao, const QString& nome) {
        return QStringLiteral("COALESCE((SELECT ") + expressao + QStringLiteral(" FROM ") + de +
               QStringLiteral(" WHERE (Y.BALCO LIKE '3211%') AND ") + local + QStringLiteral(" AND ") + tipo +
               QStringLiteral(" AND ") + modalidade + QStringLiteral(" AND ") + condicao + QStringLiteral("), 0) AS ") +
               nome;
    };
    const auto montantes = [&](const QString& local, const QString& modalidade) {
        const QStringList m{
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, processado, modalidade, anosAnteriores,
                 QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES")),
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, processado, modalidade, anoAnteriorCond,
                 QStringLiteral("RESTOS_PROC_ANO_ANTERIOR")),
            soma(QStringLiteral("SUM(Z.VADEM) * -1"), empenhos, local, processado, modalidade, cancelados,
                 QStringLiteral("CANCELADO_RESTOS_PROC")),
            soma(QStringLiteral("SUM(V.VALOR)"), pagamentos, local, processado, modalidade,
                 QStringLiteral("(V.DTLAN <= ") + data + QLatin1Char(')'), QStringLiteral("PAGO_RESTOS_PROC")),
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, naoProcessado, modalidade, anosAnteriores,
                 QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES")),
            soma(QStringLiteral("SUM(Z.VADEM)"), empenhos, local, naoProcessado, modalidade, anoAnteriorCond,
                 QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")),
            soma(QStringLiteral("SUM(Z.VADEM) * -1"), empenhos, local, naoProcessado, modalidade, cancelados,
                 QStringLiteral("CANCELADO_RESTOS_NPROC")),
            soma(QStringLiteral("SUM(V.VADEM)"), liquidacoes, local, naoProcessado, modalidade,
                 QStringLiteral("(V.DATAE <= ") + data + QLatin1Char(')'), QStringLiteral("LIQUIDADO_RESTOS_NPROC")),
            soma(QStringLiteral("SUM(V.VALOR)"), pagamentos, local, naoProcessado, modalidade,
                 QStringLiteral("(V.DTLAN <= ") + data + QLatin1Char(')'), QStringLiteral("PAGO_RESTOS_NPROC")),
        };
        return m.join(QStringLiteral(", "));
    };

    return QStringLiteral(
               "WITH RECURSIVE RESTOS_PAGAR AS ( SELECT DISTINCT SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) AS PODER, "
               "SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) AS ORGAO, TP.NOME AS NOME_PODER, T.NOME AS NOME_ORGAO, "
               "CASE WHEN ((TB.TIPO = 2) OR (TP.NOME LIKE '%LEGIS%')) THEN 'L' ELSE 'E' END AS TIPO "
               "FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN TABPODER TP ON TP.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
               "INNER JOIN TABORGAO T ON T.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
               "AND T.ORGAO = SUBSTRING(Z.CODLO_ANT FROM 3 FOR 2) "
               "INNER JOIN TABEMPRESA TB ON TB.EMPRESA = Y.EMPRESA "
               "WHERE Y.BALCO LIKE '3211%') ") +
           QStringLiteral("SELECT 'EXCETO' AS MODALIDADE, A.PODER, A.ORGAO, A.NOME_ORGAO AS NOME, A.TIPO, ") +
           montantes(doOrgao, exceto) + QStringLiteral(" FROM RESTOS_PAGAR A UNION ALL ") +
           QStringLiteral("SELECT 'EXCETO' AS MODALIDADE, A.PODER, '' AS ORGAO, A.NOME_PODER AS NOME, A.TIPO, ") +
           montantes(poder, exceto) + QStringLiteral(" FROM RESTOS_PAGAR A GROUP BY 1, 2, 3, 4, 5 UNION ALL ") +
           QStringLiteral("SELECT 'INTRA' AS MODALIDADE, A.PODER, '' AS ORGAO, A.NOME_PODER AS NOME, A.TIPO, ") +
           montantes(poder, intra) + QStringLiteral(" FROM RESTOS_PAGAR A GROUP BY 1, 2, 3, 4, 5 ") +
           // Within a power: its power rows first ('EXCETO' before 'INTRA'), then its bodies.
           QStringLiteral("ORDER BY 2, 3, 1");
}

// The hand statement's rows by line: section, power, body and kind of entity, in its order.
QVector<QPair<QString, QMap<QString, qint64>>> linhas(FbTransaction& tr, const QDate& fim)
{
    QVector<QPair<QString, QMap<QString, qint64>>> lidas;
    const BoundSql c = comLiteraisLigados(consultaRestos(fim));
    FbStatement st(tr, c.sql);
    st.execute(c.values);
    while (st.fetch()) {
        QMap<QString, qint64> valores;
        for (const QString& nome : MontaAnexo7::nomesDosValores())
            valores.insert(nome, Money::cents(st.value(nome)));
        const auto texto = [&st](const char* coluna) { return st.value(QLatin1String(coluna)).toString().trimmed(); };
        lidas << qMakePair(
            QStringList{texto("MODALIDADE"), texto("PODER"), texto("ORGAO"), texto("NOME"), texto("TIPO")}.join(
                QLatin1Char('|')),
            valores);
    }
    return lidas;
}

QString chave(const LinhaRestos& l)
{
    return QStringList{l.modalidade, l.poder, l.orgao, l.nome.trimmed(), l.tipo}.join(QLatin1Char('|'));
}

} // namespace anexo7

// The demo read for the health annex alone, in a comparison of its own: its statements on the demo's
// many rows are long.
const QString kDemoDaSaude = QStringLiteral("demo da saude");
const QString kDemoDoEnsino = QStringLiteral("demo do ensino");
// The demo again, for annex 3's lines alone: their statements read the collections once per month.
const QString kDemoDoAnexo3 = QStringLiteral("demo do anexo 3");
// The edges of the payments by the bank account they left from, which only the education annex's
// lines of those payments read: the other catalogues' edges are in their own bases.
const QString kPagamentosPelaConta = QStringLiteral("annexes/engine/fixtures/pagamentos_pela_conta.sql");
const QString kRetencoesDoEnsino = QStringLiteral("annexes/engine/fixtures/retencoes_do_ensino.sql");

// A statement written by hand with the program's constants as literals, with those it compares with
// bound instead, so that lines whose statements differ only in those values share one text, prepared
// once: its dates ('dd.MM.yyyy'), wherever they stand; the months it compares a movement's month with
// ("EXTRACT(MONTH FROM P.DATAE) <= '04'", "... BETWEEN '01' AND '04'"), as the numbers they hold, which
// the database compares the month with either way; and the codes and patterns it compares a column with,
// written plainly or as CAST('...' AS VARCHAR(n)): after LIKE, NOT LIKE, STARTING WITH, =, <>, <, <=, >
// or >=, ending the comparison (a closing parenthesis, AND, OR, THEN, GROUP, ORDER, WHERE or the end of
// the text follows), an item of an IN list, and the list POSITION(... IN CAST('|...|' AS VARCHAR(n)))
// searches. A text is bound as the rules bind theirs (marcaDeTexto), never declared shorter than it: the
// database compares it as it compared the literal (a CHAR's trailing blanks ignored by = and counted by
// LIKE alike, converted alike for a number or a date); a LIKE whose pattern is a plain prefix ('1.1.2%')
// becomes STARTING WITH the prefix, which takes the same values. A literal that gives a result (a
// selected value, a CASE's result, a function's argument), one followed by anything else (ESCAPE, ||),
// and one longer than the longest length or with characters beyond ASCII stay as written. The
// statement's own marks keep their values, in their order.
BoundSql comLiteraisLigados(const BoundSql& escrita)
{
    using Re = QRegularExpression;
    static const Re data(QStringLiteral("\\A(\\d{2})\\.(\\d{2})\\.(\\d{4})\\z"));
    // What the text written so far ends with, before a month.
    static const Re comparaMes(QStringLiteral("EXTRACT\\(MONTH FROM [\\w.]+\\)\\s*(?:<=|>=|<|>|=)\\s*$"));
    static const Re mesEntre(QStringLiteral("EXTRACT\\(MONTH FROM [\\w.]+\\)\\s*BETWEEN\\s*$"));
    // What follows a literal, from the end of its closing quote.
    static const Re outroMes(QStringLiteral("(\\s+AND\\s+)'(\\d{1,2})'"));
    static const Re fimDoCast(QStringLiteral("\\s+AS\\s+VARCHAR\\s*\\(\\s*\\d+\\s*\\)\\s*\\)"),
                              Re::CaseInsensitiveOption);
    static const QString mes = QStringLiteral("CAST(? AS SMALLINT)");
    // The texts are long and hold hundreds of literals each: the forms around a literal are read by
    // hand, character by character, and the expressions kept for the rare months, dates and CASTs.
    enum class Forma { Nenhuma, Comparacao, Like, Item, Posicao };
    const auto palavra = [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); };

    const QString& t = escrita.sql;
    BoundSql c;
    qsizetype marcasLidas = 0;
    qsizetype i = 0;
    // Where the last item of an IN list bound ends in `c.sql`, a comma following it; -1: none.
    qsizetype aposOItem = -1;
    QString valor;
    while (i < t.size()) {
        qsizetype j = i;
        while (j < t.size() && t.at(j) != QLatin1Char('\'') && t.at(j) != QLatin1Char('?'))
            ++j;
        c.sql += QStringView(t).mid(i, j - i);
        i = j;
        if (i == t.size())
            break;
        if (t.at(i) == QLatin1Char('?')) {
            c.sql += QLatin1Char('?');
            c.values << escrita.values.at(marcasLidas++);
            ++i;
            continue;
        }
        // The literal: its value ('' a quote of its own) and where it ends; the rest as written if it
        // does not close.
        qsizetype fim = -1;
        valor.clear();
        for (qsizetype desde = i + 1; fim < 0;) {
            const qsizetype fecha = t.indexOf(QLatin1Char('\''), desde);
            if (fecha < 0)
                break;
            valor += QStringView(t).mid(desde, fecha - desde);
            if (fecha + 1 < t.size() && t.at(fecha + 1) == QLatin1Char('\'')) {
                valor += QLatin1Char('\'');
                desde = fecha + 2;
            } else {
                fim = fecha + 1;
            }
        }
        if (fim < 0)
            break;
        // Enough of the text before it for the longest form that precedes a month.
        const qsizetype antes = std::max(c.sql.size() - 120, qsizetype(0));

        if (valor.size() == 10)
            if (const QRegularExpressionMatch d = data.match(valor); d.hasMatch()) {
                const QDate dia(d.captured(3).toInt(), d.captured(2).toInt(), d.captured(1).toInt());
                if (dia.isValid()) {
                    c.sql += QStringLiteral("CAST(? AS DATE)");
                    c.values << dia;
                    i = fim;
                    continue;
                }
            }
        if (!valor.isEmpty() && valor.size() <= 2 &&
            std::all_of(valor.cbegin(), valor.cend(), [](QChar ch) { return ch.isDigit() && ch.unicode() < 0x80; })) {
            if (comparaMes.match(c.sql, antes).hasMatch()) {
                c.sql += mes;
                c.values << valor.toInt();
                i = fim;
                continue;
            }
            if (mesEntre.match(c.sql, antes).hasMatch())
                if (const QRegularExpressionMatch ate =
                        outroMes.match(t, fim, Re::NormalMatch, Re::AnchorAtOffsetMatchOption);
                    ate.hasMatch()) {
                    c.sql += mes + ate.captured(1) + mes;
                    c.values << valor.toInt() << ate.captured(2).toInt();
                    i = ate.capturedEnd();
                    continue;
                }
        }

        // The form before the literal, read back from the end of the text written: an operator, LIKE,
        // the opening of an IN list or the comma after its last item bound, or the IN of POSITION;
        // perhaps a CAST( after it.
        const QStringView escrito(c.sql);
        qsizetype k = escrito.size();
        const auto pulaBrancos = [&] {
            while (k > 0 && escrito.at(k - 1).isSpace())
                --k;
        };
        const auto terminaEm = [&](QLatin1String p) {
            if (k < p.size() || escrito.mid(k - p.size(), p.size()).compare(p, Qt::CaseInsensitive) != 0 ||
                (k > p.size() && palavra(escrito.at(k - p.size() - 1))))
                return false;
            k -= p.size();
            return true;
        };
        const auto terminaEmSinal = [&](char sinal) {
            if (k == 0 || escrito.at(k - 1) != QLatin1Char(sinal))
                return false;
            --k;
            return true;
        };
        pulaBrancos();
        const qsizetype semCast = k;
        bool emCast = false;
        if (terminaEmSinal('(')) {
            pulaBrancos();
            emCast = terminaEm(QLatin1String("CAST"));
        }
        // Where the CAST the literal is written in begins: it is written anew around the mark.
        const qsizetype inicioDoCast = k;
        if (emCast)
            pulaBrancos();
        else
            k = semCast;
        Forma forma = Forma::Nenhuma;
        qsizetype like = -1;
        if (terminaEmSinal('=') || terminaEmSinal('<') || terminaEmSinal('>')) {
            forma = Forma::Comparacao;
        } else if (terminaEm(QLatin1String("LIKE"))) {
            forma = Forma::Like;
            like = k;
        } else if (terminaEm(QLatin1String("STARTING"))) {
            forma = Forma::Comparacao;
        } else if (terminaEm(QLatin1String("WITH"))) {
            pulaBrancos();
            if (terminaEm(QLatin1String("STARTING")))
                forma = Forma::Comparacao;
        } else if (emCast && terminaEm(QLatin1String("IN"))) {
            forma = Forma::Posicao;
        } else if (terminaEmSinal('(')) {
            pulaBrancos();
            if (terminaEm(QLatin1String("IN")))
                forma = Forma::Item;
        } else if (terminaEmSinal(',')) {
            pulaBrancos();
            if (k == aposOItem)
                forma = Forma::Item;
        }

        // What follows it (after the CAST's end): the end of the comparison, of the item, of POSITION.
        qsizetype depois = fim;
        if (forma != Forma::Nenhuma && emCast) {
            const QRegularExpressionMatch f = fimDoCast.match(t, fim, Re::NormalMatch, Re::AnchorAtOffsetMatchOption);
            depois = f.hasMatch() ? f.capturedEnd() : -1;
        }
        qsizetype p = depois;
        while (p >= 0 && p < t.size() && t.at(p).isSpace())
            ++p;
        const QChar seguinte = p >= 0 && p < t.size() ? t.at(p) : QChar();
        bool termina = false;
        if (p < 0) {
            termina = false;
        } else if (forma == Forma::Item) {
            termina = seguinte == QLatin1Char(',') || seguinte == QLatin1Char(')');
        } else if (forma == Forma::Posicao) {
            termina = seguinte == QLatin1Char(')');
        } else if (forma != Forma::Nenhuma) {
            qsizetype q = p;
            while (q < t.size() && palavra(t.at(q)))
                ++q;
            const QStringView w = QStringView(t).mid(p, q - p);
            termina = p == t.size() || seguinte == QLatin1Char(')');
            for (const char* fecho : {"AND", "OR", "THEN", "GROUP", "ORDER", "WHERE"})
                termina = termina || w.compare(QLatin1String(fecho), Qt::CaseInsensitive) == 0;
        }
        const bool ligavel = valor.size() <= regras::kMaiorTextoLigado &&
                             std::all_of(valor.cbegin(), valor.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
        if (!termina || !ligavel) {
            c.sql += QStringView(t).mid(i, fim - i);
            i = fim;
            continue;
        }
        if (emCast)
            c.sql.truncate(inicioDoCast);
        // A plain prefix is read by STARTING WITH, as the rules read it: LIKE 'p%' and STARTING WITH 'p'
        // take the same values, but only the latter lets the column's index serve a bound value.
        if (like >= 0 && valor.size() > 1 && valor.endsWith(QLatin1Char('%')) &&
            !QStringView(valor).chopped(1).contains(QLatin1Char('%')) && !valor.contains(QLatin1Char('_'))) {
            c.sql.replace(like, 4, QStringLiteral("STARTING WITH"));
            valor.chop(1);
        }
        c.sql += regras::marcaDeTexto(valor);
        c.values << valor;
        i = depois;
        aposOItem = forma == Forma::Item && seguinte == QLatin1Char(',') ? c.sql.size() : -1;
    }
    c.sql += QStringView(t).mid(i);
    return c;
}

BoundSql comLiteraisLigados(const QString& texto)
{
    return comLiteraisLigados(BoundSql{texto, {}});
}

// The lines of the catalogue the comparison is going through, made once for it: the catalogues ask
// for a line's section once for each of its kinds, and a catalogue makes its lines anew each time.
const CatalogoAnexo* g_catalogoLido = nullptr;
QVector<LinhaAnexo> g_linhasLidas;

// Const, so that a loop over it reads the lines kept instead of copying them all to write to them.
const QVector<LinhaAnexo> linhasLidas(const CatalogoAnexo& c)
{
    return &c == g_catalogoLido ? g_linhasLidas : c.linhas();
}

struct CatalogoLido
{
    CatalogoLido(const CatalogoAnexo& c, const QVector<LinhaAnexo>& linhas)
    {
        g_linhasLidas = linhas;
        g_catalogoLido = &c;
    }
    ~CatalogoLido()
    {
        g_catalogoLido = nullptr;
        g_linhasLidas.clear();
    }
    CatalogoLido(const CatalogoLido&) = delete;
    CatalogoLido& operator=(const CatalogoLido&) = delete;
};

// A line's values as its statement (the rule's, or the one given) gives them, in cents by name.
QMap<QString, qint64> pelaConsulta(FbTransaction& tr, const Regra& regra, const BoundSql& c)
{
    FbStatement st(tr, c.sql);
    st.execute(c.values);
    QMap<QString, qint64> valores;
    if (st.fetch())
        for (const ValorRegra& v : regra.valores)
            valores.insert(v.nome.toUpper(), Money::cents(st.value(v.nome.toUpper())));
    return valores;
}

QMap<QString, qint64> pelaConsulta(FbTransaction& tr, const Regra& regra, const QString& texto = {})
{
    return pelaConsulta(tr, regra, texto.isEmpty() ? regra.consulta() : comLiteraisLigados(texto));
}

// The last days of the six bimesters of 2020 and of its first month.
QVector<QDate> fins(int)
{
    QVector<QDate> datas{QDate(2020, 1, 31)};
    for (int b = 1; b <= 6; ++b)
        datas << QDate(2020, 2 * b, 1).addMonths(1).addDays(-1);
    return datas;
}

// Every catalogue whose lines are rules, with the kinds of rule its lines are asked for, the layouts
// and states it chooses lines by, the rule of a line (regraDoTipo, unless the catalogue keeps its
// rules beside the statements its module still runs) and, where there is one, a statement written by
// hand for a line that the line's rule must equal (the statement the module still runs, or the one
// the rule replaced).
struct CatalogoDeRegras
{
    using Referencia =
        std::function<QString(const ContextoCatalogo&, const CatalogoAnexo&, const QDate& fim, int codigo, int tipo)>;

    const char* nome = "";
    std::function<std::unique_ptr<CatalogoAnexo>(const ContextoCatalogo&, const QDate& fim)> cria{};
    QVector<int> tipos{};
    QStringList layouts{};
    QStringList ufs{};
    std::function<std::optional<Regra>(const CatalogoAnexo&, int codigo, int tipo)> regra =
        [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); };
    Referencia referencia = [](const ContextoCatalogo&, const CatalogoAnexo&, const QDate&, int, int) {
        return QString();
    };
    // The period ends of a year the catalogue is read for; none: fins().
    std::function<QVector<QDate>(int ano)> fins{};
    // A catalogue whose lines come from the data reads them here, before its lines are asked for.
    std::function<void(CatalogoAnexo&, FbTransaction&)> leLinhas{};
    // A catalogue whose hand statement gives every line at once compares the lines it read, and each
    // line's rule by its statement, with that statement's rows here.
    std::function<void(FbTransaction&, const CatalogoAnexo&, const QDate& fim)> comparaComAMao{};
    // A catalogue whose former statement gives a line in rows of its own reads them here as the
    // values of the line's rule (nothing where the line has none), and the values its rule's statement
    // gives are compared with them as comoAMao makes them.
    std::function<std::optional<QMap<QString, qint64>>(FbTransaction&, const CatalogoAnexo&, int codigo, int tipo,
                                                       const Regra&)>
        linhasAMao{};
    std::function<QMap<QString, qint64>(QMap<QString, qint64>)> comoAMao = [](QMap<QString, qint64> v) { return v; };
    // The statement written by hand sums every value once per CADCLI row.
    bool referenciaPorCliente = false;
    // A catalogue whose lines add an amount of their own to what their rule gives (a floating-point
    // table typed in for the annex) puts it, by value name, in `acrescimo`, having compared its
    // statement with its reading; the statement written by hand gives the rule's value plus it,
    // rounded to the cent.
    std::function<void(FbTransaction&, const CatalogoAnexo&, int codigo, int tipo, QVariantMap& acrescimo)> acrescimo{};
    // The databases of the test (a fixture's path, empty for the demo) the catalogue is read on.
    std::function<bool(const QString& base)> leNaBase = [](const QString& base) {
        return base != kDemoDaSaude && base != kDemoDoEnsino && base != kDemoDoAnexo3 && base != kPagamentosPelaConta;
    };
};

// RGF annex 5 of an entity scope: its rules read the whole exercise, whatever the period, and the
// national statements they replaced are the reference.
CatalogoDeRegras rgf5(const char* nome, const char* tipoEntidade)
{
    CatalogoDeRegras c{
        nome,
        [tipoEntidade](const ContextoCatalogo& contexto, const QDate&) {
            ContextoRgf5 c;
            c.catalogo = contexto;
            c.tipoEntidade = QString::fromLatin1(tipoEntidade);
            return std::make_unique<MontaAnexoRgf5>(c);
        },
        {MontaAnexoRgf5::Restos},
        // The state courts' layout takes the general catalogue's rules or none.
        {QStringLiteral("S")},
        {QStringLiteral("SP")},
    };
    c.referencia = [](const ContextoCatalogo&, const CatalogoAnexo& catalogo, const QDate&, int codigo, int) {
        return referencias::rgf5(static_cast<const MontaAnexoRgf5&>(catalogo), codigo);
    };
    c.fins = [](int ano) { return QVector<QDate>{QDate(ano, 12, 31)}; };
    c.referenciaPorCliente = true;
    c.leNaBase = [](const QString& base) { return base.isEmpty() || base.endsWith(QLatin1String("rgf5.sql")); };
    return c;
}

// RGF annex 1 of an entity scope ("UG 8 3": the unit 3, of the pension scheme's kind): its national
// lines' rules on the exercise's database and on the previous exercise's, each equal to the
// statement of the line (its "MES"/"VALORMES" rows, the "RE" row as RESTOS) the catalogue keeps.
namespace rgf1 {

ContextoRgf1 contexto(const ContextoCatalogo& catalogo, const QDate& fim, const QString& escopo)
{
    ContextoRgf1 c;
    c.catalogo = catalogo;
    c.mes = PeriodoAnexo::doisDigitos(fim.month());
    c.tipoEntidade = escopo.section(QLatin1Char(' '), 0, 0);
    c.tipoUg = escopo.section(QLatin1Char(' '), 1, 1);
    c.entidade = escopo.section(QLatin1Char(' '), 2, 2);
    if (c.tipoEntidade == QLatin1String("E"))
        c.filtroEmpresa.sql =
            QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    else if (c.tipoEntidade == QLatin1String("L"))
        c.filtroEmpresa.sql = QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    else if (c.tipoEntidade == QLatin1String("UG"))
        c.filtroEmpresa = {QStringLiteral("AND C.EMPRESA = ? "), {c.entidade}};
    c.escopo = MontaAnexoRgf1::escopoDaEntidade(c.tipoEntidade, false, c.entidade);
    const bool dezembro = fim.month() == 12;
    c.anoRestos = dezembro ? catalogo.ano : catalogo.ano - 1;
    c.restosExtraorcamentarios = !dezembro;
    // RS's consortium accounts of the four-month period of the month.
    c.estadual.periodoAnexoIIRs = Rgf1LayoutRs::periodoAnexoII(fim.month(), false);
    return c;
}

// The rows of a line's statement as the values of its rule: each month's, 0 where it has no row, and
// the "RE" row as RESTOS, absent where it is null.
QMap<QString, qint64> pelasLinhas(FbTransaction& tr, const BoundSql& c, const Regra& regra)
{
    QMap<QString, qint64> valores;
    for (const ValorRegra& v : regra.valores)
        if (v.nome.startsWith(QLatin1String("MES")))
            valores.insert(v.nome, 0);
    const BoundSql ligada = comLiteraisLigados(c);
    FbStatement st(tr, ligada.sql);
    st.execute(ligada.values);
    while (st.fetch()) {
        const QString mes = st.value(0).toString().trimmed();
        if (mes != QLatin1String("RE"))
            valores[MontaAnexoRgf1::valorDoMes(mes.toInt())] += Money::cents(st.value(1));
        else if (!AnnexModule::nulo(st.value(1)))
            valores.insert(QStringLiteral("RESTOS"), Money::cents(st.value(1)));
    }
    return valores;
}

// The rule's values as the statement's rows give them: an expense line's RESTOS only where a
// commitment is counted (a revenue line counts none, and its "RE" row is 0).
QMap<QString, qint64> comoAsLinhas(QMap<QString, qint64> valores)
{
    if (valores.contains(QStringLiteral("EMPENHOS")) && valores.take(QStringLiteral("EMPENHOS")) == 0)
        valores.remove(QStringLiteral("RESTOS"));
    return valores;
}

// The link lists the users of the RO and PI courts keep: RO's of 2018 (read in 2019's previous
// exercise), PI's of the exercise and PI's of the previous exercise, each as SqlList::prefixItems
// gives it.
struct Vinculos
{
    QStringList pacs2018;
    QStringList piNovo;
    QStringList piAntigo;
};

// A plain item, one with '_' and one longer than the link (eight characters).
const Vinculos kVinculosSimples{{"0707", "1_", "070700001"}, {"0707", "1_", "070700001"}, {"13"}};

// Items with a '%' of their own, which LIKE '<item>%' reads as any run of characters: in the middle,
// with '_', longer than the link and matching nothing here; alone; doubled, before a blank, and longer
// than the link with '%'s that take no character.
const Vinculos kVinculosComPorcento{{"0%7", "1_%2", "0%7%0%7%0"}, {"%"}, {"13%%", "%7 0", "%%%%%%%%2"}};

// `anos` the years it is read in (none: every one), on the demo (`naDemo`) or the edge cases; in the
// national layout, or in the state courts' layout "N" of `ufs`, with the RO court's switches: "S" the
// indemnity pay and the PACS/PSF staff (by the sheets' sources, or in 2019's previous exercise by the
// link list of 2018), "R" those and the income tax withheld, with the PACS/PSF staff read from the
// revenue; the RO and PI courts' link lists `vinculos`.
CatalogoDeRegras catalogo(const char* nome, const char* escopo, bool naDemo, const QVector<int>& anos = {},
                          const QStringList& ufs = {}, const char* chaves = "",
                          const Vinculos& vinculos = kVinculosSimples)
{
    CatalogoDeRegras c{
        nome,
        [escopo, chaves, vinculos](const ContextoCatalogo& catalogo, const QDate& fim) {
            ContextoRgf1 c = contexto(catalogo, fim, QString::fromLatin1(escopo));
            const bool receitas = QLatin1String(chaves) == QLatin1String("R");
            const QString ligada = receitas ? QStringLiteral("S") : QString::fromLatin1(chaves);
            c.estadual.verbas = ligada;
            c.estadual.pacs = ligada;
            if (receitas) {
                c.estadual.irrf = ligada;
                c.estadual.pacsReDesp = QStringLiteral("R");
            }
            c.estadual.vinculosPacs2018 = vinculos.pacs2018;
            c.estadual.vinculosPiNovo = vinculos.piNovo;
            c.estadual.vinculosPiAntigo = vinculos.piAntigo;
            return std::make_unique<MontaAnexoRgf1>(c);
        },
        {MontaAnexoRgf1::DoExercicio, MontaAnexoRgf1::DoExercicioAnterior},
        {ufs.isEmpty() ? QStringLiteral("S") : QStringLiteral("N")},
        ufs.isEmpty() ? QStringList{QStringLiteral("SP")} : ufs,
    };
    // April (the window reaching into the previous exercise, the accrual bound in the year before)
    // and December.
    c.fins = [anos](int ano) {
        if (!anos.isEmpty() && !anos.contains(ano))
            return QVector<QDate>();
        return QVector<QDate>{QDate(ano, 4, 30), QDate(ano, 12, 31)};
    };
    c.linhasAMao = [](FbTransaction& tr, const CatalogoAnexo& catalogo, int codigo, int tipo, const Regra& regra) {
        const auto& m = static_cast<const MontaAnexoRgf1&>(catalogo);
        const JanelaDozeMeses janela = m.contextoRgf1().janela();
        const bool atual = tipo == MontaAnexoRgf1::DoExercicio;
        const int mes = atual ? janela.mesReferencia() : janela.primeiroMesAnterior();
        return std::optional<QMap<QString, qint64>>(
            pelasLinhas(tr,
                        referencias::rgf1(m, codigo, atual, atual ? QStringLiteral("<=") : QStringLiteral(">="),
                                          PeriodoAnexo::doisDigitos(mes)),
                        regra));
    };
    // With the revenue switches, the lines that read the revenue alone (16 and, of RO, 17): the
    // others are those of "S".
    if (QLatin1String(chaves) == QLatin1String("R"))
        c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) {
            return codigo == 16 || codigo == 17 ? catalogo.regraDoTipo(codigo, tipo) : std::nullopt;
        };
    c.comoAMao = comoAsLinhas;
    c.leNaBase = [naDemo](const QString& base) {
        return naDemo ? base.isEmpty() : base.endsWith(QLatin1String("rgf1.sql"));
    };
    return c;
}

// The lines that read the link lists (RO's PACS/PSF, line 17, by the expense with `chaves` "S" or by
// the revenue with "R", in 2019's previous exercise; PI's line 16, in every year), with the lists of
// items with a '%' of their own, in the executive's scope.
CatalogoDeRegras comPorcento(const char* nome, const QVector<int>& anos, const QStringList& ufs, const char* chaves)
{
    CatalogoDeRegras c = catalogo(nome, "E", false, anos, ufs, chaves, kVinculosComPorcento);
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) {
        return codigo == 16 || codigo == 17 ? catalogo.regraDoTipo(codigo, tipo) : std::nullopt;
    };
    return c;
}

// The receipts of the amendments the limit lines take off the revenue, read beside the catalogue's
// first line: tipo 0 the individual amendments' on the exercise's database, with kBancada the bench
// amendments', with kAnterior on the previous exercise's. Each rule's months equal those of the
// statement the module summed, run up to (from) each month of the window, or in 2019's individual
// amendments those of the print's statement by month; and their sum that statement over the
// collections and over the run's grouped collections.
constexpr int kBancada = 1;
constexpr int kAnterior = 2;

CatalogoDeRegras emendas(const char* nome, bool naDemo, const QVector<int>& anos, const QStringList& ufs)
{
    CatalogoDeRegras c = catalogo(nome, "E", naDemo, anos, ufs);
    c.tipos = {0, kBancada, kAnterior, kAnterior | kBancada};
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) -> std::optional<Regra> {
        const auto& m = static_cast<const MontaAnexoRgf1&>(catalogo);
        const JanelaDozeMeses janela = m.contextoRgf1().janela();
        const bool atual = !(tipo & kAnterior);
        if (codigo != m.linhas().first().codigo || (!atual && !janela.alcancaAnterior()))
            return std::nullopt;
        return EmendasRgf1::regra(VarianteAnexo::de(m.contextoRgf1().catalogo), tipo & kBancada, atual,
                                  atual ? janela.mesReferencia() : janela.primeiroMesAnterior());
    };
    c.linhasAMao = [](FbTransaction& tr, const CatalogoAnexo& catalogo, int, int tipo, const Regra& regra) {
        const ContextoRgf1& rgf = static_cast<const MontaAnexoRgf1&>(catalogo).contextoRgf1();
        const VarianteAnexo variante = VarianteAnexo::de(rgf.catalogo);
        const bool bancada = tipo & kBancada;
        const bool atual = !(tipo & kAnterior);
        const int limite = atual ? rgf.janela().mesReferencia() : rgf.janela().primeiroMesAnterior();
        const int anoDasColetas = atual ? variante.ano : variante.ano - 1;
        const auto soma = [&tr](const BoundSql& escrita) {
            const BoundSql c = comLiteraisLigados(escrita);
            FbStatement st(tr, c.sql);
            st.execute(c.values);
            return st.fetch() ? Money::cents(st.value(0)) : 0;
        };
        const auto ate = [&](int mes) { return soma(referencias::rgf1Emendas(variante, bancada, atual, mes, false)); };
        QMap<QString, qint64> aMao;
        for (const ValorRegra& v : regra.valores)
            aMao.insert(v.nome, 0);
        if (variante.ano == 2019 && !bancada) {
            const BoundSql c = comLiteraisLigados(referencias::rgf1EmendasPorMes(anoDasColetas));
            FbStatement st(tr, c.sql);
            st.execute(c.values);
            while (st.fetch()) {
                const QString mes = MontaAnexoRgf1::valorDoMes(st.value(0).toInt());
                if (aMao.contains(mes))
                    aMao[mes] = Money::cents(st.value(1));
            }
        } else {
            for (auto m = aMao.begin(); m != aMao.end(); ++m) {
                const int mes = m.key().mid(3).toInt();
                const int vizinho = atual ? mes - 1 : mes + 1;
                m.value() = ate(mes) - (vizinho >= 1 && vizinho <= 12 ? ate(vizinho) : 0);
            }
        }
        aMao.insert(QStringLiteral("TOTAL"), ate(limite));
        FbStatement(tr, QStringLiteral("DELETE FROM ANEXO_RECEITA_MES")).execute();
        ReceitasAgrupadas::preenche(tr, anoDasColetas, atual ? 1 : limite, atual ? limite : 12);
        aMao.insert(QStringLiteral("AGRUPADAS"),
                    soma(referencias::rgf1Emendas(variante, bancada, atual, limite, true)));
        return std::optional<QMap<QString, qint64>>(aMao);
    };
    c.comoAMao = [](QMap<QString, qint64> valores) {
        qint64 total = 0;
        for (qint64 v : valores)
            total += v;
        valores.insert(QStringLiteral("TOTAL"), total);
        valores.insert(QStringLiteral("AGRUPADAS"), total);
        return valores;
    };
    return c;
}

} // namespace rgf1

// RREO annex 3: each calculated line's rule on the exercise's database (its months up to the
// reference month and the updated forecast) and on the previous exercise's (the months after it),
// equal to the rows of the line's statement written by hand (referencias::rreo3): each month's row as that
// month's value, the forecast's row as DOT_ATUAL.
namespace anexo3 {

QMap<QString, qint64> pelasLinhas(FbTransaction& tr, const BoundSql& c, const Regra& regra)
{
    QMap<QString, qint64> valores;
    for (const ValorRegra& v : regra.valores)
        valores.insert(v.nome, 0);
    const bool comPrevisao = valores.contains(QStringLiteral("DOT_ATUAL"));
    const BoundSql ligada = comLiteraisLigados(c);
    FbStatement st(tr, ligada.sql);
    st.execute(ligada.values);
    while (st.fetch()) {
        const QString mes = st.value(0).toString().trimmed();
        if (mes.isEmpty()) {
            if (comPrevisao)
                valores[QStringLiteral("DOT_ATUAL")] += Money::cents(st.value(2));
        } else {
            valores[MontaAnexo3::valorDoMes(mes.toInt())] += Money::cents(st.value(1));
        }
    }
    return valores;
}

// `anos` the years it is read in (none: every one); `meses` the reference months; in the national
// layout, or in the state courts' layout "N" of `ufs` with the courts' switches and link lists of
// `filtros`.
CatalogoDeRegras catalogo(const char* nome, bool naDemo, const QStringList& ufs, const QVector<int>& anos,
                          const QVector<int>& meses, const char* layout = "S", const FiltrosAnexo3& filtros = {})
{
    CatalogoDeRegras c{
        nome,
        [filtros](const ContextoCatalogo& contexto, const QDate& fim) {
            return std::make_unique<MontaAnexo3>(contexto, filtros, fim.month());
        },
        {MontaAnexo3::DoExercicio, MontaAnexo3::DoExercicioAnterior, MontaAnexo3::DoAnoDeReferencia},
        {QString::fromLatin1(layout)},
        ufs,
    };
    c.fins = [anos, meses](int ano) {
        QVector<QDate> datas;
        if (anos.isEmpty() || anos.contains(ano))
            for (int mes : meses)
                datas << QDate(ano, mes, 1).addMonths(1).addDays(-1);
        return datas;
    };
    c.linhasAMao = [](FbTransaction& tr, const CatalogoAnexo& catalogo, int codigo, int tipo, const Regra& regra) {
        const auto& m = static_cast<const MontaAnexo3&>(catalogo);
        // The reference month is the last month of the rule of the months up to it (the exercise's, or
        // the previous exercise's own window's, on that exercise's classification), the month before
        // the first of the previous exercise's.
        const bool ateOMes = tipo != MontaAnexo3::DoExercicioAnterior;
        const bool comPrevisao = regra.valores.last().nome == QLatin1String("DOT_ATUAL");
        const int mes = ateOMes ? regra.valores.at(regra.valores.size() - (comPrevisao ? 2 : 1)).nome.mid(3).toInt()
                                : regra.valores.first().nome.mid(3).toInt();
        return std::optional<QMap<QString, qint64>>(
            pelasLinhas(tr,
                        referencias::rreo3(m, codigo, tipo == MontaAnexo3::DoExercicio,
                                           ateOMes ? QStringLiteral("<=") : QStringLiteral(">="),
                                           ateOMes ? PeriodoAnexo::doisDigitos(mes) : QString::number(mes)),
                        regra));
    };
    c.leNaBase = [naDemo](const QString& base) {
        return naDemo ? base == kDemoDoAnexo3 : base.endsWith(QLatin1String("anexo3.sql"));
    };
    return c;
}

// The state courts' switches on (RO's IRRF and PACS/PSF by revenue) and link lists of a plain
// prefix, one with '_' and one longer than the binding's text.
FiltrosAnexo3 comChaves()
{
    FiltrosAnexo3 f;
    f.irrfRo = f.pacsRo = QStringLiteral("S");
    f.pacsReDespRo = QStringLiteral("R");
    f.vinculoPacsRo = f.vinculoPi = {QStringLiteral("800"), QStringLiteral("9_0"), QStringLiteral("313000001")};
    f.vinculoPiAnterior = {QStringLiteral("01"), QStringLiteral("3130")};
    return f;
}

// The same switches with link lists of items with a '%' of their own, which LIKE '<item>%' reads as
// any run of characters: RO's in the middle, doubled, with '_' and longer than the binding's text;
// PI's of the exercise alone, and of the previous exercise before '_' and at the end.
FiltrosAnexo3 comPorcento()
{
    FiltrosAnexo3 f = comChaves();
    f.vinculoPacsRo = {QStringLiteral("8%1"), QStringLiteral("%%02"), QStringLiteral("9_%1"),
                       QStringLiteral("3%1%3%0%0")};
    f.vinculoPi = {QStringLiteral("%")};
    f.vinculoPiAnterior = {QStringLiteral("%3%0_"), QStringLiteral("9%%2%")};
    return f;
}

// RO's PACS/PSF measured on expenditure, line 30 alone (the others are those of comChaves): by the
// sheets' source code and resource, and in 2019's previous exercise by the link list `vinculos`.
CatalogoDeRegras pelaDespesa(const char* nome, const QVector<int>& anos, const QStringList& vinculos)
{
    FiltrosAnexo3 f = comChaves();
    f.pacsReDespRo = QStringLiteral("D");
    f.vinculoPacsRo = vinculos;
    CatalogoDeRegras c = catalogo(nome, false, {QStringLiteral("RO")}, anos, {1, 6, 12}, "N", f);
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) {
        return codigo == 30 ? catalogo.regraDoTipo(codigo, tipo) : std::nullopt;
    };
    return c;
}

// The lines that read the link lists (RO's PACS/PSF from the revenue, line 30, in 2019's previous
// exercise; PI's health programmes, line 29, in both exercises) with lists of items with a '%' of
// their own.
CatalogoDeRegras vinculosComPorcento(const char* nome)
{
    CatalogoDeRegras c = catalogo(nome, false, {QStringLiteral("RO"), QStringLiteral("PI")}, {2019, 2020}, {1, 6, 12},
                                  "N", comPorcento());
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) {
        return codigo == 29 || codigo == 30 ? catalogo.regraDoTipo(codigo, tipo) : std::nullopt;
    };
    return c;
}

} // namespace anexo3

// RREO annex 1 of the bimesters 1, 3 and 6 of the years `doAno` admits: each "SQL" line's rule of its
// section's kind, and line 79's of the surplus used for additional credits, against the statement
// written by hand in the annex's reference.
CatalogoDeRegras anexo1(const char* nome, const QStringList& layouts, const QStringList& ufs,
                        std::function<bool(int)> doAno)
{
    CatalogoDeRegras c{
        nome,
        [](const ContextoCatalogo& contexto, const QDate& fim) {
            PeriodoAnexo1 p;
            p.dataIni = DateText::forStatement(QDate(fim.year(), fim.month() - 1, 1));
            p.dataFim = DateText::forStatement(fim);
            p.sextoBimestre = fim.month() == 12;
            p.temReceitaIntra = p.temDespesaIntra = true;
            return std::make_unique<MontaAnexo1>(contexto, p);
        },
        {1, 2, MontaAnexo1::kSuperavitUtilizado},
        layouts,
        ufs,
    };
    // Each line by the kind of its section; the surplus used whatever the line's section says.
    const auto doTipo = [](const CatalogoAnexo& c, int codigo, int tipo) {
        if (tipo == MontaAnexo1::kSuperavitUtilizado)
            return true;
        for (const LinhaAnexo& l : linhasLidas(c))
            if (l.codigo == codigo)
                return l.filtro == QLatin1String("SQL") &&
                       l.tipoRelatorio.startsWith(QLatin1String("RECEITA")) == (tipo == 1);
        return false;
    };
    c.regra = [doTipo](const CatalogoAnexo& c, int codigo, int tipo) {
        return doTipo(c, codigo, tipo) ? static_cast<const MontaAnexo1&>(c).regraDaLinha(codigo, tipo) : std::nullopt;
    };
    c.referencia = [doTipo](const ContextoCatalogo&, const CatalogoAnexo& c, const QDate&, int codigo, int tipo) {
        return doTipo(c, codigo, tipo) ? referencias::rreo1(static_cast<const MontaAnexo1&>(c), codigo, tipo)
                                       : QString();
    };
    c.fins = [doAno](int ano) {
        QVector<QDate> datas;
        if (doAno(ano))
            for (int b : {1, 3, 6})
                datas << QDate(ano, 2 * b, 1).addMonths(1).addDays(-1);
        return datas;
    };
    c.leNaBase = [](const QString& base) {
        return base.isEmpty() || base.endsWith(QLatin1String("anexo1.sql")) ||
               base.endsWith(QLatin1String("regras.sql"));
    };
    return c;
}

// RREO annex 1 of SP's court, balances of the court ledger: on the annex's fixture (whose ledger has
// the edges of the statements) or on the demo, in the years `anos` (none: every year). Kind 3 is a
// revenue line's forecast up to the bimester, a rule of its own against the same statement.
CatalogoDeRegras anexo1Sp(const char* nome, bool naDemo, const QVector<int>& anos = {})
{
    CatalogoDeRegras c = anexo1(nome, {QStringLiteral("N")}, {QStringLiteral("SP")},
                                [anos](int ano) { return anos.isEmpty() || anos.contains(ano); });
    c.tipos << 3;
    const auto daLinha = c.regra;
    c.regra = [daLinha](const CatalogoAnexo& catalogo, int codigo, int tipo) -> std::optional<Regra> {
        if (tipo != 3)
            return daLinha(catalogo, codigo, tipo);
        if (!daLinha(catalogo, codigo, 1))
            return std::nullopt;
        return static_cast<const MontaAnexo1&>(catalogo).regraDaPrevisaoSp(codigo, 1);
    };
    const auto referencia = c.referencia;
    c.referencia = [referencia](const ContextoCatalogo& contexto, const CatalogoAnexo& catalogo, const QDate& fim,
                                int codigo,
                                int tipo) { return referencia(contexto, catalogo, fim, codigo, tipo == 3 ? 1 : tipo); };
    c.leNaBase = [naDemo](const QString& base) {
        return naDemo ? base.isEmpty() : base.endsWith(QLatin1String("anexo1.sql"));
    };
    return c;
}

// RREO annex 6's lines, national, RO's and SP's: each rule against the statement written by hand in
// the annex's reference. The period is the bimester the end falls in (its closing entries count in the
// sixth), and SP's debt at the previous bimester's end is compared with the debt statement's VALOR_2.
CatalogoDeRegras anexo6(const char* nome, const QStringList& layouts, const QStringList& ufs)
{
    CatalogoDeRegras c{
        nome,
        [](const ContextoCatalogo& contexto, const QDate& fim) {
            const int bimestre = (fim.month() + 1) / 2;
            const QString dtf = bimestre == 1
                                    ? QStringLiteral("01.01.%1").arg(fim.year())
                                    : DateText::forStatement(QDate(fim.year(), 2 * bimestre - 1, 1).addDays(-1));
            return std::make_unique<MontaAnexo6>(
                contexto, PeriodoAnexo6{DateText::forStatement(fim), QString::number(bimestre), dtf});
        },
        {1, 2, 3, MontaAnexo6::kDividaAnteriorSp},
        layouts,
        ufs,
    };
    c.referencia = [](const ContextoCatalogo&, const CatalogoAnexo& catalogo, const QDate&, int codigo, int tipo) {
        return referencias::rreo6(static_cast<const MontaAnexo6&>(catalogo), codigo,
                                  tipo == MontaAnexo6::kDividaAnteriorSp ? 2 : tipo);
    };
    // The other annexes' fixtures hold none of its edge cases.
    c.leNaBase = [](const QString& base) {
        return base.isEmpty() || base.endsWith(QLatin1String("engine/fixtures/regras.sql")) ||
               base.endsWith(QLatin1String("anexo6.sql"));
    };
    return c;
}

// RREO annex 4's lines of a plan's pass ("P" or "F"), bimesters 1, 3 and 6: each "SQL" line's rule
// against the statement written by hand in the annex's reference. A line's kind is its section's
// statement number, and that number plus kAnterior its previous-year form (the holdings' at the end
// of the previous year).
namespace anexo4 {

constexpr int kAnterior = 100;

// The catalogue as the module sets it for the pass of `plano` in the bimester ending on `fim`.
std::unique_ptr<MontaAnexo4> cria(const ContextoCatalogo& contexto, const QDate& fim, const QString& plano)
{
    EstadoAnexo4 e;
    e.plano = plano;
    e.dataIni = DateText::forStatement(QDate(fim.year(), fim.month() - 1, 1));
    e.dataFim = DateText::forStatement(fim);
    e.filtroPrevidencia = MontaAnexo4::filtroPrevidencia(contexto.ano, plano);
    const int b = (fim.month() + 1) / 2;
    if (b == 6)
        e.sqlRpNaoProcessado =
            QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                           "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
    const FormaAnexo4* forma = MontaAnexo4::formaDe(VarianteAnexo::de(contexto));
    QStringList termos;
    for (int n = forma && forma->alteracoesDoBimestre ? b : 1; n <= b; ++n) {
        termos << QStringLiteral("+ Y.DOT_ALTER_%1").arg(n);
        e.alteracoesAuxiliar << n;
    }
    e.filtroDotacaoAltAuxiliar = termos.join(QLatin1Char(' '));
    return std::make_unique<MontaAnexo4>(contexto, e);
}

// Whether the plan's lines have line `codigo` computed by a statement in a section numbered `numero`.
bool temLinha(const CatalogoAnexo& c, int codigo, int numero)
{
    for (const LinhaAnexo& l : linhasLidas(c))
        if (l.codigo == codigo && l.filtro == QLatin1String("SQL") &&
            MontaAnexo4::numeroDaSecao(l.tipoRelatorio) == numero)
            return true;
    return false;
}

// The form a kind asks for: the section's number, whether the previous-year one, and the day the
// holdings are taken at.
struct Forma
{
    int numero = 0;
    bool anterior = false;
    QDate data;
};

std::optional<Forma> forma(const CatalogoAnexo& c, int codigo, int tipo)
{
    const auto& m = static_cast<const MontaAnexo4&>(c);
    Forma f{tipo % kAnterior, tipo > kAnterior, DateText::fromStatement(m.estado().dataFim)};
    if (!temLinha(c, codigo, f.numero))
        return std::nullopt;
    QString secao;
    for (const QString& s : MontaAnexo4::secoes())
        if (MontaAnexo4::numeroDaSecao(s) == f.numero)
            secao = s;
    const MontaAnexo4::Tipo t = MontaAnexo4::tipoDaSecao(secao);
    if (f.anterior && t != MontaAnexo4::Tipo::Receita && t != MontaAnexo4::Tipo::Despesa &&
        t != MontaAnexo4::Tipo::Direito)
        return std::nullopt;
    if (f.anterior && t == MontaAnexo4::Tipo::Direito) {
        // The holdings of the previous year are the same statement at its last day.
        f.anterior = false;
        f.data = QDate(f.data.year() - 1, 12, 31);
    }
    return f;
}

CatalogoDeRegras catalogo(const char* nome, const char* plano)
{
    QVector<int> tipos;
    for (int n = 1; n <= 10; ++n)
        tipos << n << n + kAnterior;
    CatalogoDeRegras c{
        nome,
        [plano](const ContextoCatalogo& contexto, const QDate& fim) {
            return cria(contexto, fim, QLatin1String(plano));
        },
        tipos,
        // The national layout, and the state courts' (RS's the national lines in 2019 and 2020, SP's
        // its ledger's in 2022); RS keeps 2021's revenue in 2022's national lines.
        {QStringLiteral("S"), QStringLiteral("N")},
        {QStringLiteral("RS"), QStringLiteral("SP")},
    };
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) -> std::optional<Regra> {
        const std::optional<Forma> f = forma(catalogo, codigo, tipo);
        if (!f)
            return std::nullopt;
        return static_cast<const MontaAnexo4&>(catalogo).regra(codigo, f->numero, f->anterior, f->data);
    };
    c.referencia = [](const ContextoCatalogo&, const CatalogoAnexo& catalogo, const QDate&, int codigo, int tipo) {
        const std::optional<Forma> f = forma(catalogo, codigo, tipo);
        return referencias::rreo4(static_cast<const MontaAnexo4&>(catalogo), codigo, f->numero, f->anterior,
                                  DateText::forStatement(f->data));
    };
    c.fins = [](int ano) {
        QVector<QDate> datas;
        for (int b : {1, 3, 6})
            datas << QDate(ano, 2 * b, 1).addMonths(1).addDays(-1);
        return datas;
    };
    // The pension lines add the breakdown's appropriation, by its statement equal to its reading.
    c.acrescimo = [](FbTransaction& tr, const CatalogoAnexo& catalogo, int codigo, int tipo, QVariantMap& acrescimo) {
        const std::optional<Forma> f = forma(catalogo, codigo, tipo);
        const std::optional<DesdobramentoAnexo4> d =
            static_cast<const MontaAnexo4&>(catalogo).desdobramento(codigo, f->numero, f->anterior);
        if (!d)
            return;
        const BoundSql consulta = referencias::desdobramentoRreo4(*d);
        FbStatement st(tr, consulta.sql);
        st.execute(consulta.values);
        QVERIFY(st.fetch());
        const QVariantMap lidos = d->valores(DesdobramentoAnexo4::le(tr));
        for (const char* nome : {"DOT_INICIAL", "DOT_ATUAL"}) {
            const double pelaConsulta = st.value(QLatin1String(nome)).toDouble();
            QCOMPARE(Money::round(lidos.value(QLatin1String(nome)).toDouble(), 6), Money::round(pelaConsulta, 6));
            acrescimo.insert(QLatin1String(nome), pelaConsulta);
        }
    };
    c.leNaBase = [](const QString& base) { return base.isEmpty() || base.endsWith(QLatin1String("anexo4.sql")); };
    return c;
}

} // namespace anexo4

// RREO annex 12's lines of the bimesters 1, 3 and 6, with the unprocessed commitments in the sixth:
// each line's rule against the statement written by hand in the annex's reference, with the module's
// conditions on the commitments.
namespace anexo12 {

// Read in the years `anos` (none: every year) and the bimesters `bimestres`; `naDemo`, on the demo
// alone, whose many rows make each statement long, else on the edge cases of the annex.
CatalogoDeRegras catalogo(const char* nome, const QStringList& layouts, const QStringList& ufs, bool layout1506,
                          const QVector<int>& anos = {}, const QVector<int>& bimestres = {1, 3, 6}, bool naDemo = false)
{
    CatalogoDeRegras c{
        nome,
        [layout1506](const ContextoCatalogo& contexto, const QDate& fim) {
            ContextoSaude s;
            s.dataFim = fim;
            s.bimestre = QString::number((fim.month() + 1) / 2);
            s.layout1506 = layout1506;
            s.semFolha = true;
            s.naoProcessada = fim.month() == 12;
            return std::make_unique<MontaAnexo12>(contexto, s);
        },
        {MontaAnexo12::Receita, MontaAnexo12::Despesa, MontaAnexo12::ControlePercentual, MontaAnexo12::ControleRestos,
         MontaAnexo12::SemCaixa},
        layouts,
        ufs,
    };
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) {
        return static_cast<const MontaAnexo12&>(catalogo).regra(codigo, tipo);
    };
    c.referencia = [](const ContextoCatalogo&, const CatalogoAnexo& catalogo, const QDate&, int codigo, int tipo) {
        return SqlList::inlined(referencias::rreo12(static_cast<const MontaAnexo12&>(catalogo), codigo, tipo));
    };
    c.fins = [anos, bimestres](int ano) {
        QVector<QDate> datas;
        if (anos.isEmpty() || anos.contains(ano))
            for (int b : bimestres)
                datas << QDate(ano, 2 * b, 1).addMonths(1).addDays(-1);
        return datas;
    };
    c.leNaBase = [naDemo](const QString& base) {
        return naDemo ? base == kDemoDaSaude
                      : base.contains(QLatin1String("anexo12")) || base.endsWith(QLatin1String("saude.sql"));
    };
    return c;
}

} // namespace anexo12

// RREO annex 8's lines of the bimesters 1, 3 and 6: each line's rule against the statement written by
// hand in the annex's reference, with the module's pieces of the period's layout.
namespace anexo8 {

// Read in the years `anos` (none: every year); `naDemo`, on the demo alone (a comparison of its own,
// as the annex's statements on the demo are long), else on the edge cases of the annex. `depuracao`
// adds the permanent FUNDEB's consortium lines, which only a debug context has. `tipoConta` is
// PARAMSTN.TIPO_CONTA: the bank accounts told apart by their detail's source ("N") or by their type.
CatalogoDeRegras catalogo(const char* nome, const QStringList& layouts, const QStringList& ufs,
                          const QVector<int>& anos = {}, bool naDemo = false, bool depuracao = false,
                          const QString& tipoConta = QStringLiteral("N"))
{
    CatalogoDeRegras c{
        nome,
        [depuracao, tipoConta](const ContextoCatalogo& contexto, const QDate& fim) {
            const QString bimestre = QString::number((fim.month() + 1) / 2);
            ContextoCatalogo comDepuracao = contexto;
            comDepuracao.depuracao = depuracao;
            return std::make_unique<MontaAnexo8>(
                comDepuracao, DateText::forStatement(fim), bimestre,
                RreoAnexo8::pecasSql(bimestre, contexto.layout, contexto.uf, contexto.ano, tipoConta));
        },
        {MontaAnexo8::Receita, MontaAnexo8::Despesa, MontaAnexo8::Consorcio, MontaAnexo8::Restos,
         MontaAnexo8::APagarNaData, MontaAnexo8::IndicadorFundeb, MontaAnexo8::Disponibilidade,
         MontaAnexo8::PagoPelaConta, MontaAnexo8::DeducaoDoLimite, MontaAnexo8::DeducaoFundeb,
         MontaAnexo8::ControleRecursos, MontaAnexo8::RecursosRecebidos},
        layouts,
        ufs,
    };
    if (depuracao)
        c.tipos = {MontaAnexo8::Consorcio};
    c.regra = [](const CatalogoAnexo& catalogo, int codigo, int tipo) {
        return static_cast<const MontaAnexo8&>(catalogo).regra(codigo, tipo);
    };
    c.referencia = [](const ContextoCatalogo&, const CatalogoAnexo& catalogo, const QDate&, int codigo, int tipo) {
        return SqlList::inlined(referencias::rreo8(static_cast<const MontaAnexo8&>(catalogo), codigo, tipo));
    };
    c.fins = [anos](int ano) {
        QVector<QDate> datas;
        if (anos.isEmpty() || anos.contains(ano))
            for (int b : {1, 3, 6})
                datas << QDate(ano, 2 * b, 1).addMonths(1).addDays(-1);
        return datas;
    };
    c.leNaBase = [naDemo](const QString& base) {
        return naDemo ? base == kDemoDoEnsino
                      : base.contains(QLatin1String("anexo8")) || base.endsWith(QLatin1String("ensino.sql"));
    };
    return c;
}

// The education annex's lines of the payments by the bank account they left from, alone, on the
// edges of those payments (line 88's among the deductions for the limit, line 69's among the control of
// the FUNDEB's resources).
CatalogoDeRegras pagamentos(const char* nome, const QStringList& layouts, const QStringList& ufs)
{
    CatalogoDeRegras c = catalogo(nome, layouts, ufs);
    c.tipos = {MontaAnexo8::Disponibilidade, MontaAnexo8::PagoPelaConta, MontaAnexo8::DeducaoDoLimite,
               MontaAnexo8::ControleRecursos};
    c.leNaBase = [](const QString& base) { return base == kPagamentosPelaConta; };
    return c;
}

// The cash lines with the bank accounts told apart by their type (PARAMSTN.TIPO_CONTA 'S'), on the
// edges of the withholdings, where the type and the detail's source tell different accounts.
CatalogoDeRegras porTipoDeConta(const char* nome, const QStringList& layouts, const QStringList& ufs)
{
    CatalogoDeRegras c = catalogo(nome, layouts, ufs, {}, false, false, QStringLiteral("S"));
    c.tipos = {MontaAnexo8::Disponibilidade};
    c.leNaBase = [](const QString& base) { return base == kRetencoesDoEnsino; };
    return c;
}

} // namespace anexo8

// RGF annexes 2 to 4 of the four-monthly or six-monthly periods of a year: each "SQL" line's rule
// of ledger balances against the statement of the line written by hand, in the form the catalogues
// wrote before the rules: each column a correlated sum of the court ledger CONDIA_JUV (alias P) with
// its own condition, summed once or once per STN_SQL row that maps an account to the line's item.
namespace razao {

// The period a period's last day closes: its number and kind.
int periodo(const QDate& fim, bool semestral)
{
    return fim.month() / (semestral ? 6 : 4);
}

// The closing months of the exercise's periods the period reaches: "04", "08" ... or "06", "12".
QStringList mesesAte(int periodo, bool semestral)
{
    QStringList meses;
    for (int p = 1; p <= periodo; ++p)
        meses << PeriodoAnexo::doisDigitos(p * (semestral ? 6 : 4));
    return meses;
}

// "((campo LIKE 'a%') OR (campo LIKE 'b%')) AND (campo NOT LIKE 'x%')".
QString comecaComAlgum(const QString& campo, const QStringList& inclui, const QStringList& exclui = {})
{
    QStringList testes;
    for (const QString& p : inclui)
        testes << QStringLiteral("(%1 LIKE '%2%')").arg(campo, p);
    QString texto = QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    for (const QString& p : exclui)
        texto += QStringLiteral(" AND (%1 NOT LIKE '%2%')").arg(campo, p);
    return texto;
}

// " AND (EXTRACT(MONTH FROM P.DATAE) <= 'mm')".
QString ateMes(const QString& mes)
{
    return QStringLiteral(" AND (EXTRACT(MONTH FROM P.DATAE) <= '%1')").arg(mes);
}

// The entry's unit an entity of TABEMPRESA (alias T); the same with the court's chart (alias C).
const char* const kEntidade = " INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 ";
const char* const kPlanoEntidade =
    " INNER JOIN CONPLA_JUV C ON C.BALCO = P.BALCO  INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 ";
const char* const kAbertura = " AND P.IE <= '3'";

// A column of the statement: its name, the condition after the joins ("WHERE ..."; empty: 0) and
// whether it is a debit balance.
struct ColunaAMao
{
    QString nome;
    QString condicao;
    bool devedor = false;
};

// The balance columns SALDO_QUADRIMESTRE_1 .. _3: column i, while the period reaches it, `condicao(i)`
// up to its closing month; 0 after it.
QVector<ColunaAMao> quadrimestres(const QStringList& meses, bool devedor,
                                  const std::function<QString(int coluna)>& condicao)
{
    QVector<ColunaAMao> colunas;
    for (int i = 1; i <= 3; ++i)
        colunas << ColunaAMao{QStringLiteral("SALDO_QUADRIMESTRE_%1").arg(i),
                              i <= meses.size() ? condicao(i) + ateMes(meses.at(i - 1)) : QString(), devedor};
    return colunas;
}

// The statement: one row, each column summed over a one-row source (the line names its accounts) or
// over the rows of STN_SQL of item `item` of the debt annex for the exercise of CADCLI, typed in or
// seeded and not to be subtracted, each column's condition joining them by STN_SQL.BALCO.
QString saldosAMao(const QString& juncoes, const QVector<ColunaAMao>& colunas, int item = 0)
{
    QStringList internas;
    QStringList externas;
    for (const ColunaAMao& c : colunas) {
        const QString saldo =
            c.devedor ? QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)") : QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)");
        internas << (c.condicao.isEmpty() ? QStringLiteral("0")
                                          : QStringLiteral("COALESCE((SELECT CAST(COALESCE(") + saldo +
                                                QStringLiteral(", 0) AS NUMERIC(14,2))  FROM CONDIA_JUV P ") + juncoes +
                                                QLatin1Char(' ') + c.condicao + QStringLiteral(") ,0)")) +
                        QStringLiteral(" AS ") + c.nome;
        externas << QStringLiteral("COALESCE(SUM(%1), 0) AS %1").arg(c.nome);
    }
    const QString origem =
        item ? QStringLiteral(" FROM STN_SQL  WHERE STN_SQL.ANEXO = 'RGF02'  AND STN_SQL.EXERCICIO = (SELECT FIRST 1 "
                              "CADCLI.MEXER FROM CADCLI)  AND STN_SQL.ITEM = %1  AND STN_SQL.TIPO in ('U', 'S')  AND "
                              "STN_SQL.SUBTRAIR IS NULL ")
                   .arg(item)
             : QStringLiteral(" FROM RDB$DATABASE ");
    return QStringLiteral("WITH RECURSIVE CONTAS AS (  SELECT '' AS TIPO,  ") + internas.join(QStringLiteral(",  ")) +
           QLatin1Char(' ') + origem + QStringLiteral(") SELECT ") + externas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CONTAS ");
}

// What the debt annex's statements of a year chose, as the national manual of each year set them:
// 2019 numbered the national lines from 31 on two codes earlier and took every unit and entry kind;
// 2020 took the opening balance on the period columns' condition, every unit in; from 2021 the
// processed unpaid commitments leave out the pension scheme's units in every column; in 2022 SP's
// deposits have no opening balance.
struct AnoDaDivida
{
    bool de2019 = false;
    bool aberturaDoPeriodo = false;
    bool restosSemPrevidencia = true;
    bool depositosSemAbertura = false;
};

AnoDaDivida anoDaDivida(int ano)
{
    if (ano == 2019)
        return {true, false, false, false};
    if (ano == 2020)
        return {false, true, false, false};
    return {false, false, true, ano == 2022};
}

// A national line of the debt annex: an item's accounts or its own (code in 2020's numbering: 23 and
// 38 the processed and unprocessed unpaid commitments by their expense class, 35 and 42 their accounts
// alone, 37 the financial ones); debit balances for the cash (22) and the other assets (24, financial
// or permanent).
QString dividaNacional(int ano, int codigo, const MontaAnexoRgf2::ContasDaLinha& contas, int periodo, bool semestral)
{
    const AnoDaDivida doAno = anoDaDivida(ano);
    const int c = doAno.de2019 && codigo >= 31 ? codigo + 2 : codigo;
    const bool restos = c == 23 || c == 38;
    const QString semPrevidencia = QStringLiteral(" AND T.TIPO <> 8 ");
    const auto classes = [](const char* classe) {
        return QStringLiteral(" AND ") +
               comecaComAlgum(QLatin1String(classe),
                              {QStringLiteral("31"), QStringLiteral("33"), QStringLiteral("44"), QStringLiteral("45")},
                              {QStringLiteral("__91")}) +
               QLatin1Char(' ');
    };
    QString w;
    QString wAnt;
    if (contas.item) {
        w = QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO ");
        wAnt = w;
    } else {
        const QString proprias =
            QStringLiteral("WHERE ") + comecaComAlgum(QStringLiteral("P.BALCO"), contas.inclui) + QLatin1Char(' ');
        wAnt = proprias;
        w = proprias;
        if (c == 23)
            w += classes("coalesce(replace(P.CDCATEC_STN, '.', ''), replace(P.CDCATEC, '.', ''))") +
                 (doAno.restosSemPrevidencia ? semPrevidencia : QString());
        else if (c == 38)
            w += classes("P.CDCATEC_STN");
        else if (c == 37)
            w += QStringLiteral(" AND (COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'F') ");
        if (c == 37 || (restos && !doAno.de2019))
            wAnt = w;
    }
    for (const QString& fora : contas.foraDaAbertura)
        wAnt += QStringLiteral(" AND (P.BALCO NOT LIKE '%1%') ").arg(fora);
    const QString x = c == 24 ? QStringLiteral(" AND ((COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'F') OR "
                                               "(COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'P')) ")
                              : QString();
    const QString tt = !doAno.de2019 && c != 35 && c != 41 ? semPrevidencia : QString();
    const bool devedor = c == 22 || c == 24;

    QString ant;
    if (c != 42) {
        if (doAno.de2019)
            ant = wAnt + x;
        else if (doAno.aberturaDoPeriodo)
            ant = w + x;
        else
            ant = wAnt + x + tt;
        ant += QLatin1String(kAbertura);
    }
    QVector<ColunaAMao> colunas{{QStringLiteral("SALDO_ANT"), ant, devedor}};
    colunas += quadrimestres(mesesAte(periodo, semestral), devedor, [&](int coluna) {
        if (doAno.de2019)
            return w + x;
        const bool semEncerramento =
            coluna == 1 || (coluna == 2 && periodo == 3) || (coluna == 2 && restos && !semestral);
        return w + x + tt + (semEncerramento ? QStringLiteral(" AND P.IE NOT IN ('33', '34') ") : QString());
    });
    return saldosAMao(QLatin1String(kPlanoEntidade), colunas, contas.item);
}

// A line of SP's court layout: its accounts' entries of a unit that is no pension scheme; debit
// balances for the assets (7, 8) and the unprocessed unpaid commitments (27).
QString dividaSp(int ano, int codigo, const MontaAnexoRgf2::ContasDaLinha& contas, int periodo, bool semestral)
{
    const QString w = QStringLiteral("WHERE ") +
                      comecaComAlgum(QStringLiteral("P.BALCO"), contas.inclui, contas.exclui) +
                      (contas.semEncerramento ? QStringLiteral(" AND (P.IE NOT IN ('34')) ") : QString()) +
                      QStringLiteral(" AND T.TIPO <> 8 ");
    const bool devedor = codigo == 7 || codigo == 8 || codigo == 27;
    const bool semAbertura = anoDaDivida(ano).depositosSemAbertura && codigo == 29;
    QVector<ColunaAMao> colunas{
        {QStringLiteral("SALDO_ANT"), semAbertura ? QString() : w + QLatin1String(kAbertura), devedor}};
    colunas += quadrimestres(mesesAte(periodo, semestral), devedor, [&w](int) { return w; });
    return saldosAMao(QLatin1String(kEntidade), colunas);
}

// A line of the guarantees: the debit balance of its accounts' entries of an entity there is.
QString garantias(const QStringList& contas, int periodo, bool semestral)
{
    const QString w = QStringLiteral("WHERE  ") + comecaComAlgum(QStringLiteral("P.BALCO"), contas) + QLatin1Char(' ');
    QVector<ColunaAMao> colunas{{QStringLiteral("SALDO_ANT"), w + QStringLiteral(" AND P.IE <= 3"), true}};
    colunas += quadrimestres(mesesAte(periodo, semestral), true, [&w](int) { return w; });
    return saldosAMao(QLatin1String(kEntidade), colunas);
}

// A line of the credit operations: the credit balance of every entry of its accounts (with one of its
// revenue codes, where it names them, or of its further accounts), of the period's months without
// opening and closing entries and of the year up to the period's last month without the closing ones.
QString operacoesDeCredito(const MontaAnexoRgf4::Condicao& condicao, int periodo, bool semestral)
{
    QString texto = comecaComAlgum(QStringLiteral("P.BALCO"), condicao.contas);
    if (!condicao.receitas.isEmpty())
        texto = QLatin1Char('(') + texto + QStringLiteral(" AND ") +
                comecaComAlgum(QStringLiteral("P.CODRE"), condicao.receitas) + QLatin1Char(')');
    if (!condicao.outrasContas.isEmpty())
        texto = QLatin1Char('(') + texto + QStringLiteral(" OR ") +
                comecaComAlgum(QStringLiteral("P.BALCO"), condicao.outrasContas) + QLatin1Char(')');
    const QString onde = QStringLiteral("WHERE  ") + texto + QLatin1Char(' ');
    const int meses = semestral ? 6 : 4;
    const QString inicio = PeriodoAnexo::doisDigitos(periodo == 3 ? 9 : (periodo - 1) * meses + 1);
    const QString fim = PeriodoAnexo::doisDigitos(periodo * meses);
    return saldosAMao(QString(), {{QStringLiteral("SALDO_NO_QUADRIMESTRE"),
                                   onde + QStringLiteral(" AND P.IE NOT IN (0, 1, 2, 34)  AND (EXTRACT(MONTH FROM "
                                                         "P.DATAE) BETWEEN '%1' AND '%2')")
                                              .arg(inicio, fim)},
                                  {QStringLiteral("SALDO_ATE_QUADRIMESTRE"),
                                   onde + QStringLiteral(" AND P.IE <> 34 ") + ateMes(fim)}});
}

// Read on the edge cases in every year, or on the demo (`naDemo`), whose ledger is long, in its own
// year and the last edition; `aMao` writes a line's statement by hand for the period's number.
CatalogoDeRegras catalogo(const char* nome, bool semestral,
                          std::function<std::unique_ptr<CatalogoAnexo>(const ContextoCatalogo&, int periodo)> cria,
                          std::function<QString(const CatalogoAnexo&, int codigo, int periodo)> aMao,
                          const QStringList& layouts, const QStringList& ufs, bool naDemo)
{
    CatalogoDeRegras c{
        nome,
        [cria, semestral](const ContextoCatalogo& contexto, const QDate& fim) {
            return cria(contexto, periodo(fim, semestral));
        },
        {0},
        layouts,
        ufs,
    };
    c.referencia = [aMao, semestral](const ContextoCatalogo&, const CatalogoAnexo& catalogo, const QDate& fim,
                                     int codigo, int) { return aMao(catalogo, codigo, periodo(fim, semestral)); };
    c.fins = [semestral, naDemo](int ano) {
        QVector<QDate> datas;
        if (naDemo && ano != 2020 && ano != 2022)
            return datas;
        for (int mes = semestral ? 6 : 4; mes <= 12; mes += semestral ? 6 : 4)
            datas << QDate(ano, mes, 1).addMonths(1).addDays(-1);
        return datas;
    };
    c.leNaBase = [naDemo](const QString& base) {
        return naDemo ? base.isEmpty() : base.endsWith(QLatin1String("razao.sql"));
    };
    return c;
}

// Annex 2 in the national layout and in SP's court layout ("N" in SP).
CatalogoDeRegras anexo2(const char* nome, bool semestral, bool naDemo)
{
    return catalogo(
        nome, semestral,
        [semestral](const ContextoCatalogo& contexto, int periodo) {
            ContextoRgf2 c;
            c.catalogo = contexto;
            c.quadrimestre = periodo;
            c.semestral = semestral;
            return std::make_unique<MontaAnexoRgf2>(c);
        },
        [semestral](const CatalogoAnexo& catalogo, int codigo, int periodo) {
            const auto& m = static_cast<const MontaAnexoRgf2&>(catalogo);
            const std::optional<MontaAnexoRgf2::ContasDaLinha> contas = m.contasDaLinha(codigo);
            if (!contas)
                return QString();
            const int ano = m.contexto().ano;
            return m.estadualSp() ? dividaSp(ano, codigo, *contas, periodo, semestral)
                                  : dividaNacional(ano, codigo, *contas, periodo, semestral);
        },
        {QStringLiteral("S"), QStringLiteral("N")}, {QStringLiteral("SP")}, naDemo);
}

CatalogoDeRegras anexo3(const char* nome, bool semestral, bool naDemo)
{
    return catalogo(
        nome, semestral,
        [semestral](const ContextoCatalogo& contexto, int periodo) {
            return std::make_unique<MontaAnexoRgf3>(contexto, BuscaRcl::mesesDosPeriodos(periodo, semestral));
        },
        [semestral](const CatalogoAnexo& catalogo, int codigo, int periodo) {
            return garantias(static_cast<const MontaAnexoRgf3&>(catalogo).contas(codigo), periodo, semestral);
        },
        {QStringLiteral("S")}, {QStringLiteral("SP")}, naDemo);
}

// Annex 4 of a period's months as its module gives them (period 3 starts in September either way); RS
// keeps its chart's revenue codes.
CatalogoDeRegras anexo4(const char* nome, bool semestral, bool naDemo)
{
    return catalogo(
        nome, semestral,
        [semestral](const ContextoCatalogo& contexto, int periodo) {
            const int meses = semestral ? 6 : 4;
            const int inicio = periodo == 3 ? 9 : (periodo - 1) * meses + 1;
            return std::make_unique<MontaAnexoRgf4>(contexto, periodo, PeriodoAnexo::doisDigitos(inicio),
                                                    PeriodoAnexo::doisDigitos(periodo * meses));
        },
        [semestral](const CatalogoAnexo& catalogo, int codigo, int periodo) {
            return operacoesDeCredito(static_cast<const MontaAnexoRgf4&>(catalogo).condicao(codigo), periodo,
                                      semestral);
        },
        {QStringLiteral("S")}, {QStringLiteral("SP"), QStringLiteral("RS")}, naDemo);
}

} // namespace razao

const QVector<CatalogoDeRegras>& catalogos()
{
    static const QVector<CatalogoDeRegras> todos = {
        {"RREO 9",
         [](const ContextoCatalogo& c, const QDate& fim) { return std::make_unique<MontaAnexo9>(c, fim); },
         {MontaAnexo9::Receita, MontaAnexo9::Despesa},
         {QStringLiteral("S")},
         {QStringLiteral("SP")},
         [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); },
         [](const ContextoCatalogo& contexto, const CatalogoAnexo&, const QDate& fim, int codigo, int tipo) {
             return anexo9AMao(contexto, fim, codigo, tipo);
         },
         {},
         {},
         {}},
        {"RREO 11",
         [](const ContextoCatalogo& c, const QDate& fim) { return std::make_unique<MontaAnexo11>(c, fim); },
         {MontaAnexo11::Receita, MontaAnexo11::Despesa, MontaAnexo11::Saldo},
         {QStringLiteral("S")},
         {QStringLiteral("SP")},
         [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); },
         [](const ContextoCatalogo& contexto, const CatalogoAnexo&, const QDate& fim, int codigo, int tipo) {
             return anexo11::aMao(contexto, fim, codigo, tipo);
         },
         {},
         {},
         {}},
        {"RREO 7",
         [](const ContextoCatalogo& c, const QDate& fim) { return std::make_unique<MontaAnexo7>(c, fim); },
         {MontaAnexo7::Restos},
         {QStringLiteral("S")},
         {QStringLiteral("SP")},
         [](const CatalogoAnexo& c, int codigo, int tipo) { return c.regraDoTipo(codigo, tipo); },
         [](const ContextoCatalogo&, const CatalogoAnexo&, const QDate&, int, int) { return QString(); },
         // The last days of bimesters 1, 2, 3 and 6 of the year.
         [](int ano) {
             QVector<QDate> datas;
             for (int b : {1, 2, 3, 6})
                 datas << QDate(ano, 2 * b, 1).addMonths(1).addDays(-1);
             return datas;
         },
         [](CatalogoAnexo& c, FbTransaction& tr) { static_cast<MontaAnexo7&>(c).lePoderesEOrgaos(tr); },
         // The hand statement has the catalogue's lines, in its order (powers and bodies, and within
         // one the sections), each with what the line's rule gives.
         [](FbTransaction& tr, const CatalogoAnexo& c, const QDate& fim) {
             const auto& catalogo = static_cast<const MontaAnexo7&>(c);
             const QVector<QPair<QString, QMap<QString, qint64>>> aMao = anexo7::linhas(tr, fim);
             QCOMPARE(aMao.size(), catalogo.restos().size());
             QMap<QString, QMap<QString, qint64>> porChave;
             for (const auto& [chave, valores] : aMao)
                 porChave.insert(chave, valores);
             for (int i = 0; i < aMao.size(); ++i) {
                 const LinhaRestos& l = catalogo.restos().at(i);
                 // Rows of one section of one body differ only by the kind of entity, which the
                 // statement does not order.
                 const QString lugar = QStringList{l.modalidade, l.poder, l.orgao}.join(QLatin1Char('|'));
                 QCOMPARE(aMao.at(i).first.section(QLatin1Char('|'), 0, 2), lugar);
                 QVERIFY2(porChave.contains(anexo7::chave(l)), qPrintable(anexo7::chave(l)));
                 QCOMPARE(pelaConsulta(tr, *c.regraDoTipo(i + 1, MontaAnexo7::Restos)),
                          porChave.value(anexo7::chave(l)));
             }
         }},
        rgf5("RGF 5 E", "E"),
        rgf5("RGF 5 L", "L"),
        rgf5("RGF 5 C", "C"),
        rgf5("RGF 5 O", "O"),
        // The statements of a line are long to run: the edge cases are read in every year in the
        // executive's scope and in the years whose conditions name the scope (2019's line 15, 2022's
        // lines 7, 8 and 15) in the others; the demo, whose rows are many, in the executive's scope in
        // its own year and the last edition.
        rgf1::catalogo("RGF 1 E", "E", false),
        rgf1::catalogo("RGF 1 L", "L", false, {2019, 2022}),
        rgf1::catalogo("RGF 1 C", "C", false, {2019, 2022}),
        rgf1::catalogo("RGF 1 UG 8", "UG 8 3", false, {2019, 2022}),
        rgf1::catalogo("RGF 1 E na demo", "E", true, {2020, 2022}),
        // The state courts' layouts whose expense lines have rules: each year in the executive's
        // scope, the chamber's and the consolidated in the first and last; RO with and without the
        // indemnity pay and the PACS/PSF staff; on the demo in its own year and the last edition.
        rgf1::catalogo("RGF 1 SP, MA, PI e GO E", "E", false, {}, {"SP", "MA", "PI", "GO"}),
        rgf1::catalogo("RGF 1 RO E", "E", false, {}, {"RO"}, "S"),
        rgf1::catalogo("RGF 1 RO E sem verbas", "E", false, {2019, 2022}, {"RO"}),
        // The revenue lines of RO's court (its switches on, the PACS/PSF staff from the revenue) and
        // MA's, in each scope: every year in the executive's, the others in the first and last.
        rgf1::catalogo("RGF 1 RO receitas E", "E", false, {}, {"RO"}, "R"),
        rgf1::catalogo("RGF 1 RO e MA receitas L", "L", false, {2019, 2022}, {"RO", "MA"}, "R"),
        rgf1::catalogo("RGF 1 RO e MA receitas C", "C", false, {2019, 2022}, {"RO", "MA"}, "R"),
        rgf1::catalogo("RGF 1 RO e MA receitas UG 8", "UG 8 3", false, {2019, 2022}, {"RO", "MA"}, "R"),
        rgf1::catalogo("RGF 1 RO receitas na demo", "E", true, {2020, 2022}, {"RO"}, "R"),
        // The link lists with items with a '%' of their own: RO's of 2018 by the expense and by the
        // revenue, PI's of both exercises.
        rgf1::comPorcento("RGF 1 RO e PI com %", {2019, 2020}, {"RO", "PI"}, "S"),
        rgf1::comPorcento("RGF 1 RO receitas com %", {2019}, {"RO"}, "R"),
        // RS's court (its lines of 2019 and of 2020 on): the budget unit's court code, the commitment's
        // sub-item and the revenue line.
        rgf1::catalogo("RGF 1 RS E", "E", false, {2019, 2022}, {"RS"}),
        rgf1::catalogo("RGF 1 estaduais L", "L", false, {2019, 2022}, {"SP", "RO", "PI", "GO", "RS"}),
        rgf1::catalogo("RGF 1 estaduais C", "C", false, {2019, 2022}, {"SP", "RO", "MA", "GO"}, "S"),
        rgf1::catalogo("RGF 1 estaduais na demo", "E", true, {2020, 2022}, {"SP", "RO", "MA", "GO"}, "S"),
        rgf1::emendas("RGF 1 emendas", false, {}, {}),
        rgf1::emendas("RGF 1 emendas SP e GO", false, {}, {"SP", "GO"}),
        rgf1::emendas("RGF 1 emendas na demo", true, {2020, 2021}, {}),
        rgf1::emendas("RGF 1 emendas SP e GO na demo", true, {2020, 2021}, {"SP", "GO"}),
        // January (the window all in the previous exercise but its first month), June and December;
        // SP's and PI's municipalities read 2018's codes their own way in the previous exercise of 2019.
        anexo3::catalogo("RREO 3", false, {QStringLiteral("SP"), QStringLiteral("PI"), QStringLiteral("MG")}, {},
                         {1, 6, 12}),
        anexo3::catalogo("RREO 3 na demo", true, {QStringLiteral("SP")}, {2020, 2022}, {6, 12}),
        // The state courts' layouts, with their switches on and link lists of each kind of prefix, and
        // with them off and no list (2019: RO's and PI's lists of 2018 in the previous exercise).
        anexo3::catalogo("RREO 3 estaduais", false, {"SP", "RO", "GO", "PI", "RS"}, {}, {1, 6, 12}, "N",
                         anexo3::comChaves()),
        anexo3::catalogo("RREO 3 estaduais sem chaves", false, {"RO", "PI"}, {2019, 2020}, {6}, "N"),
        anexo3::vinculosComPorcento("RREO 3 RO e PI com %"),
        anexo3::pelaDespesa("RREO 3 RO pela despesa", {}, anexo3::comChaves().vinculoPacsRo),
        anexo3::pelaDespesa("RREO 3 RO pela despesa sem lista", {2019}, {}),
        anexo3::pelaDespesa("RREO 3 RO pela despesa com %", {2019}, anexo3::comPorcento().vinculoPacsRo),
        anexo3::catalogo("RREO 3 estaduais na demo", true, {"SP", "RO", "GO", "PI", "RS"}, {2021, 2022}, {6}, "N",
                         anexo3::comChaves()),
        // The national layout and RO's court; RS keeps a code of 2021 in 2022's national lines.
        anexo1("RREO 1", {QStringLiteral("S"), QStringLiteral("N")}, {QStringLiteral("RO")}, [](int) { return true; }),
        anexo1("RREO 1 RS", {QStringLiteral("S")}, {QStringLiteral("RS")}, [](int ano) { return ano == 2022; }),
        // SP's court: each year's codes of the credit operations (2019 to 2021, and 2022's).
        anexo1Sp("RREO 1 SP", false),
        anexo1Sp("RREO 1 SP na demo", true, {2020, 2022}),
        // RO's court, the national layout under a state that changes nothing in it, and SP's court.
        anexo6("RREO 6", {QStringLiteral("S"), QStringLiteral("N")}, {QStringLiteral("RO")}),
        anexo6("RREO 6 SP", {QStringLiteral("N")}, {QStringLiteral("SP")}),
        anexo4::catalogo("RREO 4 P", "P"),
        anexo4::catalogo("RREO 4 F", "F"),
        // The national layout (RS reads its older revenue codes in 2022), RO's and GO's courts, and
        // the LAYOUT1506 variant of 2022's national layout; on the demo, both calculations of the
        // national layout and its last edition.
        anexo12::catalogo("RREO 12", {QStringLiteral("S")}, {QStringLiteral("SP")}, false),
        anexo12::catalogo("RREO 12 RS", {QStringLiteral("S")}, {QStringLiteral("RS")}, false, {2022}),
        anexo12::catalogo("RREO 12 RO e GO", {QStringLiteral("N")}, {QStringLiteral("RO"), QStringLiteral("GO")},
                          false),
        anexo12::catalogo("RREO 12 1506", {QStringLiteral("S")}, {QStringLiteral("SP")}, true, {2022}),
        anexo12::catalogo("RREO 12 na demo", {QStringLiteral("S")}, {QStringLiteral("SP")}, false, {2020, 2022}, {6},
                          true),
        anexo12::catalogo("RREO 12 1506 na demo", {QStringLiteral("S")}, {QStringLiteral("SP")}, true, {2022}, {3},
                          true),
        // The national layout (RS reads 2021's revenue codes in 2022) and the courts of GO and PI; on the
        // demo, each edition of the national layout.
        anexo8::catalogo("RREO 8", {QStringLiteral("S")}, {QStringLiteral("SP")}),
        anexo8::catalogo("RREO 8 RS", {QStringLiteral("S")}, {QStringLiteral("RS")}, {2022}),
        anexo8::catalogo("RREO 8 GO e PI", {QStringLiteral("N")}, {QStringLiteral("GO"), QStringLiteral("PI")}),
        anexo8::pagamentos("RREO 8 pagamentos", {QStringLiteral("S")}, {QStringLiteral("SP")}),
        anexo8::pagamentos("RREO 8 pagamentos GO e PI", {QStringLiteral("N")},
                           {QStringLiteral("GO"), QStringLiteral("PI")}),
        anexo8::catalogo("RREO 8 na demo", {QStringLiteral("S")}, {QStringLiteral("SP")}, {2020, 2021, 2022}, true),
        anexo8::catalogo("RREO 8 consórcio", {QStringLiteral("S")}, {QStringLiteral("SP")}, {2021, 2022}, false, true),
        anexo8::porTipoDeConta("RREO 8 contas por tipo", {QStringLiteral("S")}, {QStringLiteral("SP")}),
        anexo8::porTipoDeConta("RREO 8 contas por tipo GO e PI", {QStringLiteral("N")},
                               {QStringLiteral("GO"), QStringLiteral("PI")}),
    };
    return todos;
}

// The ledger annexes' catalogues, read apart from the others (their demo comparison is long).
const QVector<CatalogoDeRegras>& catalogosDoRazao()
{
    static const QVector<CatalogoDeRegras> todos = {
        razao::anexo2("RGF 2", false, false),        razao::anexo2("RGF 2 semestral", true, false),
        razao::anexo3("RGF 3", false, false),        razao::anexo3("RGF 3 semestral", true, false),
        razao::anexo4("RGF 4", false, false),        razao::anexo4("RGF 4 semestral", true, false),
        razao::anexo2("RGF 2 na demo", false, true), razao::anexo2("RGF 2 semestral na demo", true, true),
        razao::anexo3("RGF 3 na demo", false, true), razao::anexo3("RGF 3 semestral na demo", true, true),
        razao::anexo4("RGF 4 na demo", false, true), razao::anexo4("RGF 4 semestral na demo", true, true),
    };
    return todos;
}

QMap<QString, qint64> emCentavos(const QVariantMap& lidos)
{
    QMap<QString, qint64> valores;
    for (auto i = lidos.begin(); i != lidos.end(); ++i)
        valores.insert(i.key(), Money::cents(i.value()));
    return valores;
}

// The national layout of 2020, the fixtures' exercise.
ContextoCatalogo nacional2020()
{
    ContextoCatalogo contexto;
    contexto.ano = 2020;
    contexto.layout = QStringLiteral("S");
    return contexto;
}

// A value from SQL's three: 1 true, 0 false, -1 unknown.
int tresValores(const std::optional<bool>& v)
{
    return v ? int(*v) : -1;
}

// What a catalogue gives for one variant and period end: its lines, each line's rule and the rule's
// statement, and the statements written by hand. None of it depends on the base, but for a catalogue
// whose lines come from the data: the other catalogues' are kept, from the second base of the edge
// cases that reads them on, and served again to the next such base, the way most of the bases of the
// edge cases read the same catalogues. A catalogue read on one base alone keeps nothing.
struct RegrasDoPeriodo
{
    std::shared_ptr<CatalogoAnexo> catalogo;
    QVector<LinhaAnexo> linhas;
    QVector<QPair<QString, Regra>> regras; // a name that says where it is, and the rule
    QVector<BoundSql> consultas;           // each rule's statement
    QVector<QPair<int, int>> linhasETipos;
    QStringList referencias; // the statements written by hand, where there are
};

// A rule's statement, written once for every rule equal to it (as Regra's == reads them, field by field,
// not by the conditions' keys, which the grouped reading also goes by): most catalogues give the same
// rules in many variants and period ends, and the text is long to write. A few thousand statements are
// kept at most.
BoundSql consultaDaRegra(const Regra& regra)
{
    static QHash<Regra, BoundSql> escritas;
    if (const auto escrita = escritas.constFind(regra); escrita != escritas.constEnd())
        return *escrita;
    if (escritas.size() >= 8000)
        escritas.clear();
    return *escritas.insert(regra, regra.consulta());
}

std::shared_ptr<const RegrasDoPeriodo> regrasDoPeriodo(const CatalogoDeRegras& catalogo,
                                                       const ContextoCatalogo& contexto, const QDate& fim,
                                                       FbTransaction& tr, const QString& base)
{
    static QHash<QString, std::shared_ptr<const RegrasDoPeriodo>> guardadas;
    // The first base of the edge cases each catalogue was read on.
    static QHash<const CatalogoDeRegras*, QString> primeiraBase;
    bool guarda = false;
    if (!catalogo.leLinhas && base.endsWith(QLatin1String(".sql"))) {
        const auto primeira = primeiraBase.constFind(&catalogo);
        if (primeira == primeiraBase.constEnd())
            primeiraBase.insert(&catalogo, base);
        else
            guarda = *primeira != base;
    }
    const QString chave = QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(quintptr(&catalogo))
                              .arg(contexto.ano)
                              .arg(contexto.layout, contexto.uf, fim.toString(Qt::ISODate));
    if (guarda)
        if (const auto guardada = guardadas.constFind(chave); guardada != guardadas.constEnd())
            return *guardada;

    auto p = std::make_shared<RegrasDoPeriodo>();
    p->catalogo = catalogo.cria(contexto, fim);
    CatalogoAnexo& c = *p->catalogo;
    if (catalogo.leLinhas)
        catalogo.leLinhas(c, tr);
    p->linhas = c.linhas();
    const CatalogoLido lido(c, p->linhas);
    for (const LinhaAnexo& l : p->linhas)
        for (int tipo : catalogo.tipos)
            if (const std::optional<Regra> r = catalogo.regra(c, l.codigo, tipo)) {
                p->regras << qMakePair(QStringLiteral("%1 %2 %3 %4 linha %5 tipo %6")
                                           .arg(QLatin1String(catalogo.nome))
                                           .arg(contexto.ano)
                                           .arg(contexto.layout + contexto.uf, fim.toString(Qt::ISODate))
                                           .arg(l.codigo)
                                           .arg(tipo),
                                       *r);
                p->consultas << consultaDaRegra(*r);
                p->referencias << catalogo.referencia(contexto, c, fim, l.codigo, tipo);
                p->linhasETipos << qMakePair(l.codigo, tipo);
            }
    if (guarda)
        guardadas.insert(chave, p);
    return p;
}

} // namespace

class TestRegrasDosAnexos : public QObject
{
    Q_OBJECT

private slots:
    void consultaIgualALeitura_data();
    void consultaIgualALeitura();
    void condicaoComoOBanco_data();
    void condicaoComoOBanco();
    void regrasIguaisCampoACampo();
    void todaColunaTemExpressao();
    void literaisLigadosComoEscritos_data();
    void literaisLigadosComoEscritos();
    void execucaoCompartilhaLeituras();
    void arrecadacaoDasColetasGuardadas();
    void coletasDosMesesDaJanela_data();
    void coletasDosMesesDaJanela();
    void somaDeMovimentosSoDasFichasPedidas();
    void admissoesLigadasALeitura();
    void muitasFichasAdmitidas();
    void leituraInteiraComoAsConsultas();
    void pagamentosPelaContaSoDasAdmitidas();
    void contagemDuraAAnexacao();
    void condicaoDosMovimentosLeAFicha();
    void caminhadaDosEmpenhosComoAsConsultas();
    void caminhadaLeSoOsTiposPedidos();
    void empenhosDeBasePequenaCaminhados();
    void caminhaPelosEmpenhosAdmitidos_data();
    void caminhaPelosEmpenhosAdmitidos();
    void caminhadaLeAteOUltimoDia();
    void caminhadaComAsColunasDosRestos();
    void aPagarComoAsConsultas_data();
    void aPagarComoAsConsultas();
    void restosPorAnoComoAsConsultas_data();
    void restosPorAnoComoAsConsultas();
    void consultaSomaCadaParcela();
    void regraPorChaveRecusada();
    void escolhaPorGrupo_data();
    void escolhaPorGrupo();
    void semCaixaComoAsConsultas_data();
    void semCaixaComoAsConsultas();
    void retencoesComoAsConsultas_data();
    void retencoesComoAsConsultas();
    void razaoDasTransferenciasDaSaude_data();
    void razaoDasTransferenciasDaSaude();
    void razaoLidoPelasContas();
};

void TestRegrasDosAnexos::consultaIgualALeitura_data()
{
    QTest::addColumn<QString>("base");
    // The ledger annexes' catalogues (catalogosDoRazao) instead of the others.
    QTest::addColumn<bool>("doRazao");
    QTest::newRow("demo") << QString() << false;
    QTest::newRow("casos de borda") << QStringLiteral("annexes/engine/fixtures/regras.sql") << false;
    QTest::newRow("anexo 9") << QStringLiteral("annexes/rreo/fixtures/anexo9.sql") << false;
    QTest::newRow("anexo 11") << QStringLiteral("annexes/rreo/fixtures/anexo11.sql") << false;
    QTest::newRow("anexo 7") << QStringLiteral("annexes/rreo/fixtures/anexo7.sql") << false;
    QTest::newRow("RGF 5") << QStringLiteral("annexes/engine/fixtures/rgf5.sql") << false;
    QTest::newRow("RGF 1") << QStringLiteral("annexes/engine/fixtures/rgf1.sql") << false;
    QTest::newRow("anexo 1") << QStringLiteral("annexes/rreo/fixtures/anexo1.sql") << false;
    QTest::newRow("anexo 6") << QStringLiteral("annexes/rreo/fixtures/anexo6.sql") << false;
    QTest::newRow("anexo 4") << QStringLiteral("annexes/rreo/fixtures/anexo4.sql") << false;
    QTest::newRow("anexo 3") << QStringLiteral("annexes/rreo/fixtures/anexo3.sql") << false;
    QTest::newRow("RGF 2 a 4") << QStringLiteral("annexes/engine/fixtures/razao.sql") << true;
    QTest::newRow("demo RGF 2 a 4") << QString() << true;
    QTest::newRow("demo da saude") << kDemoDaSaude << false;
    QTest::newRow("demo do anexo 3") << kDemoDoAnexo3 << false;
    QTest::newRow("casos de borda da saude") << QStringLiteral("annexes/engine/fixtures/saude.sql") << false;
    QTest::newRow("anexo 12 de 2022") << QStringLiteral("annexes/rreo/fixtures/anexo12_2022.sql") << false;
    QTest::newRow("anexo 12 por classe") << QStringLiteral("annexes/rreo/fixtures/anexo12_porclasse.sql") << false;
    QTest::newRow("demo do ensino") << kDemoDoEnsino << false;
    QTest::newRow("casos de borda do ensino") << QStringLiteral("annexes/engine/fixtures/ensino.sql") << false;
    QTest::newRow("despesa do ensino") << QStringLiteral("annexes/engine/fixtures/despesa_do_ensino.sql") << false;
    QTest::newRow("restos do ensino") << QStringLiteral("annexes/engine/fixtures/restos_do_ensino.sql") << false;
    QTest::newRow("indicador do ensino") << QStringLiteral("annexes/engine/fixtures/indicador_do_ensino.sql") << false;
    QTest::newRow("pagamentos pela conta") << kPagamentosPelaConta << false;
    QTest::newRow("retencoes do ensino") << kRetencoesDoEnsino << false;
    QTest::newRow("anexo 8") << QStringLiteral("annexes/rreo/fixtures/anexo8.sql") << false;
    QTest::newRow("anexo 8 de 2021") << QStringLiteral("annexes/rreo/fixtures/anexo8_2021.sql") << false;
}

// Every line of every catalogue of rules, for every year, layout, state and period end: the line by
// its statement equals the line by the run's grouped reading, to the cent, and the reading answers
// every line without a statement of its own; where a line has a statement written by hand, the rule
// gives what it gives.
void TestRegrasDosAnexos::consultaIgualALeitura()
{
    QFETCH(QString, base);
    QFETCH(bool, doRazao);
    TestDatabase db;
    if (base.isEmpty() || base == kDemoDaSaude || base == kDemoDoEnsino || base == kDemoDoAnexo3)
        db.seedDemo(2020, {1, 0.5});
    else
        db.loadFixture(base);

    int linhas = 0;
    bool algumValor = false;
    // A statement with the same text and values (and the same statement by hand) reads the same rows
    // of this base again: its values are taken from the first time, and the reading compared with them.
    QHash<QString, QMap<QString, qint64>> lidasPelaConsulta;
    for (const CatalogoDeRegras& catalogo : doRazao ? catalogosDoRazao() : catalogos()) {
        if (!catalogo.leNaBase(base))
            continue;
        for (int ano = 2018; ano <= 2023; ++ano)
            for (const QString& layout : catalogo.layouts)
                for (const QString& uf : catalogo.ufs)
                    for (const QDate& fim : catalogo.fins ? catalogo.fins(ano) : fins(ano)) {
                        ContextoCatalogo contexto;
                        contexto.ano = ano;
                        contexto.layout = layout;
                        contexto.uf = uf;
                        FbTransaction tr(db.db());
                        tr.start();
                        const std::shared_ptr<const RegrasDoPeriodo> periodo =
                            regrasDoPeriodo(catalogo, contexto, fim, tr, base);
                        const CatalogoAnexo* const c = periodo->catalogo.get();
                        const CatalogoLido lido(*c, periodo->linhas);
                        const QVector<QPair<QString, Regra>>& regras = periodo->regras;
                        const QVector<QPair<int, int>>& linhasETipos = periodo->linhasETipos;
                        const QStringList& referencias = periodo->referencias;
                        if (catalogo.comparaComAMao) {
                            catalogo.comparaComAMao(tr, *c, fim);
                            if (QTest::currentTestFailed())
                                return;
                        }
                        if (regras.isEmpty())
                            continue;

                        qint64 clientes = 1;
                        if (catalogo.referenciaPorCliente) {
                            FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
                            q.execute();
                            clientes = q.fetch() ? q.value(0).toLongLong() : 0;
                        }
                        // Every other exercise reads only the sheets the terms admit, as a large
                        // database does, and the others every sheet: both readings meet the statements.
                        ExecucaoAnexos execucao(ano % 2 == 0 ? ExecucaoAnexos::kLinhasLidasInteiras : 0);
                        // Every third exercise in a run that keeps the collections grouped, as the
                        // court files' run does: the collections come from the kept groups.
                        if (ano % 3 == 0) {
                            execucao.guardaColetas();
                            execucao.coletasGuardadas(tr);
                        }
                        QVector<Regra> todas;
                        for (const auto& [nome, r] : regras)
                            todas << r;
                        execucao.prepara(db.db(), tr, todas);
                        const int lidas = execucao.leituras();
                        for (int i = 0; i < regras.size(); ++i) {
                            const auto& [nome, r] = regras.at(i);
                            const BoundSql& daRegra = periodo->consultas.at(i);
                            QStringList partesDaChave{daRegra.sql, referencias.at(i)};
                            for (const QVariant& v : daRegra.values)
                                partesDaChave << v.toString();
                            const QString chave = partesDaChave.join(QChar(0x1f));
                            auto lida = lidasPelaConsulta.constFind(chave);
                            if (lida == lidasPelaConsulta.constEnd()) {
                                const QMap<QString, qint64> consulta = pelaConsulta(tr, r, daRegra);
                                if (!referencias.at(i).isEmpty()) {
                                    QMap<QString, qint64> esperado = consulta;
                                    for (qint64& v : esperado)
                                        v *= clientes;
                                    if (catalogo.acrescimo) {
                                        QVariantMap acrescimo;
                                        const auto [codigo, tipo] = linhasETipos.at(i);
                                        catalogo.acrescimo(tr, *c, codigo, tipo, acrescimo);
                                        if (QTest::currentTestFailed())
                                            return;
                                        for (auto a = acrescimo.cbegin(); a != acrescimo.cend(); ++a)
                                            esperado[a.key()] =
                                                Money::cents(esperado.value(a.key()) / 100.0 + a.value().toDouble());
                                    }
                                    const QMap<QString, qint64> aMao = pelaConsulta(tr, r, referencias.at(i));
                                    if (aMao != esperado)
                                        qWarning() << nome << aMao << esperado;
                                    QCOMPARE(aMao, esperado);
                                }
                                lida = lidasPelaConsulta.insert(chave, consulta);
                            }
                            const QMap<QString, qint64>& consulta = *lida;
                            if (catalogo.linhasAMao) {
                                const auto [codigo, tipo] = linhasETipos.at(i);
                                if (const auto aMao = catalogo.linhasAMao(tr, *c, codigo, tipo, r)) {
                                    if (catalogo.comoAMao(consulta) != *aMao)
                                        qWarning() << nome << *aMao << consulta;
                                    QCOMPARE(catalogo.comoAMao(consulta), *aMao);
                                }
                            }
                            const QMap<QString, qint64> leitura = emCentavos(execucao.valores(db.db(), tr, r));
                            if (consulta != leitura)
                                qWarning() << nome << consulta << leitura;
                            QCOMPARE(leitura, consulta);
                            for (qint64 v : consulta)
                                algumValor = algumValor || v != 0;
                            ++linhas;
                        }
                        QCOMPARE(execucao.leituras(), lidas);
                        tr.rollback();
                    }
    }
    QVERIFY(linhas > 0);
    QVERIFY(algumValor);
}

void TestRegrasDosAnexos::condicaoComoOBanco_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("tipo");
    // A CHAR column pads its values with blanks, which the database compares and the reading drops; a
    // short column bounds the length of the values stored in it, not of the prefixes tested on it.
    // A mask (cases 6 to 8, 25, 37) is a whole value, padding included, which the reading does not see on
    // a CHAR column: masks test VARCHAR columns alone, and so do prefixes that end in a blank (case 18).
    const QVector<int> soVarchar{6, 7, 8, 18, 25, 37};
    for (int caso = 0; caso < 38; ++caso)
        for (const char* tipo : {"VARCHAR(30)", "CHAR(10)", "VARCHAR(4)"})
            if (tipo[0] != 'C' || !soVarchar.contains(caso))
                QTest::addRow("%d %s", caso, tipo) << caso << QString::fromLatin1(tipo);
}

// A condition over a row is what the database makes of its SQL, null columns, NOT and the trailing
// blanks of CHAR and VARCHAR values included.
void TestRegrasDosAnexos::condicaoComoOBanco()
{
    QFETCH(int, caso);
    QFETCH(QString, tipo);
    const Coluna c = Coluna::CodigoReceita;
    const Condicao prefixos = Condicao::prefixos(c, {"9", "21"}, {"999", "95"});
    // Plain prefixes and prefixes with '_', among the alternatives and among the exceptions.
    const Condicao misturados = Condicao::prefixos(c, {"9_1", "2", "1."}, {"9__1", "21"});
    const Condicao prefixosDeUmTamanho = Condicao::prefixos(c, {"95", "91", "21", "20"}, {"201", "951"});
    QStringList muitos;
    for (int i = 0; i < 3000; ++i)
        muitos << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    const QVector<Condicao> casos{
        prefixos,
        Condicao::nao(prefixos),
        Condicao::prefixos(c, {"_.130"}),
        Condicao::em(c, {"N", "S"}),
        Condicao::ou({Condicao::em(c, {"N"}), Condicao::nao(Condicao::prefixos(c, {"9"}))}),
        Condicao::e({Condicao::nao(Condicao::em(c, {"N"})), Condicao::prefixos(c, {})}),
        // A whole value as LIKE without '%' reads it: its trailing blanks count.
        Condicao::mascaras(c, {"N", "9_1"}),
        Condicao::nao(Condicao::mascaras(c, {"91", "_"})),
        // A mask is the whole value, trailing blanks included ('N ' is not 'N').
        Condicao::mascaras(c, {"9511", "9_", "N"}),
        misturados,
        Condicao::nao(misturados),
        // Every value that is not null; under NOT, a null stays unknown.
        Condicao::nao(Condicao::prefixos(c, {})),
        // A prefix as long as the shortest column, and one that is a whole value.
        Condicao::prefixos(c, {"9511", "N"}, {"2110"}),
        // A blank inside a prefix, and a prefix that starts with one.
        Condicao::prefixos(c, {"1 1", " 9"}),
        // Texts ordered as the database orders them: a blank, a shorter value and a blank-padded one
        // before the bound; a bound with a blank of its own, which a value going on with a tab follows.
        Condicao::ateTexto(c, QStringLiteral("2019")),
        Condicao::nao(Condicao::ateTexto(c, QStringLiteral("9 "))),
        // Prefixes of one length bound as one list, among the alternatives and among the exceptions:
        // a value shorter than them, one equal to a prefix, a prefix whose exception takes it back.
        prefixosDeUmTamanho,
        Condicao::nao(prefixosDeUmTamanho),
        // Lists of prefixes that end in a blank or hold one: the characters count as they are.
        Condicao::prefixos(c, {"N ", "9 ", "1 1", " 91"}),
        // Beside a list, a prefix with '_' and prefixes holding the lists' separator, tested on their own.
        Condicao::prefixos(c, {"2_1", "95", "21", "9|", "1|"}),
        // A list longer than one bound value holds.
        Condicao::prefixos(c, muitos),
        // Prefixes, exceptions and masks longer than the short column match none of its values, in the
        // statement as in memory: a prefix as long as the column beside a longer one, a list of long
        // prefixes of one length, long prefixes alone (under NOT, every value but a null), a long
        // exception that takes nothing back, a long mask, a long prefix with '_'.
        Condicao::prefixos(c, {"9511", "21100"}, {"95111"}),
        Condicao::prefixos(c, {"21100", "99910", "2110.00"}),
        Condicao::nao(Condicao::prefixos(c, {"21100", "2110.00"})),
        Condicao::prefixos(c, {"9", "2"}, {"99910", "2110."}),
        Condicao::mascaras(c, {"9511_", "N"}),
        Condicao::prefixos(c, {"9_11.", "2_10.00"}),
        // Values of IN and bounds of "<=" longer than the short column: a long value equals none of its
        // values, but for trailing blanks, which "=" drops; a long bound follows a value it starts with.
        Condicao::em(c, {"9511", "2110.00", "N     "}),
        Condicao::nao(Condicao::em(c, {"21100", "95"})),
        Condicao::ateTexto(c, QStringLiteral("2019.1")),
        Condicao::nao(Condicao::ateTexto(c, QStringLiteral("9    "))),
        // Prefixes with a '%' of their own, as LIKE '<prefix>%' reads them ('%' any run of characters,
        // none included): alone (every value that is not null, the empty one too), in the middle, at the
        // end (the plain prefix), doubled, with '_' on either side, one that must give back what it took
        // ("%10": the first '1' of "2110.00" is not the one that counts).
        Condicao::prefixos(c, {"%"}),
        Condicao::prefixos(c, {"9%1", "2%0", "21%"}),
        Condicao::nao(Condicao::prefixos(c, {"%%1", "N%", "%_1"})),
        Condicao::prefixos(c, {"_%9", "%10"}),
        // Beside a list of prefixes of one length and among the exceptions.
        Condicao::prefixos(c, {"95", "91", "2%1", "|%"}, {"9%1", "%.0"}),
        // Longer than the short column, which holds one's characters but its '%'s only where the '%'s
        // take none ("9511").
        Condicao::prefixos(c, {"2%1%1%0%0", "9%%%5%1%1"}),
        // Masks with '%': the whole value, trailing blanks included.
        Condicao::mascaras(c, {"%1", "N%", "9_%", "%%"}),
    };
    QCOMPARE(int(casos.size()), 38);
    const Condicao& condicao = casos.at(caso);
    const QVector<QVariant> valores{
        QVariant(),           QStringLiteral("2110.00"),  QStringLiteral("9991.01"), QStringLiteral("9511"),
        QStringLiteral("91"), QStringLiteral("1.130.00"), QStringLiteral("N"),       QStringLiteral("N "),
        QStringLiteral(""),   QStringLiteral("9 "),       QStringLiteral(" 91"),     QStringLiteral("1 1"),
        QStringLiteral("2"),  QStringLiteral("2019"),     QStringLiteral("2020"),    QStringLiteral("201 "),
        QStringLiteral("18"), QStringLiteral("9\t"),      QStringLiteral("9|1"),     QStringLiteral("95"),
        QStringLiteral("|1"), QStringLiteral("9%1")};
    const int tamanho = tipo.section(QLatin1Char('('), 1).chopped(1).toInt();

    TestDatabase db;
    FbTransaction tr(db.db());
    tr.start();
    QVariantList daCondicao;
    const QString sql = condicao.sql([](Coluna) { return QStringLiteral("V.C"); }, daCondicao);
    FbStatement st(tr, QStringLiteral("SELECT CASE WHEN ") + sql + QStringLiteral(" THEN 1 WHEN NOT ") + sql +
                           QStringLiteral(" THEN 0 ELSE -1 END, V.C FROM (SELECT CAST(? AS ") + tipo +
                           QStringLiteral(") AS C FROM RDB$DATABASE) V"));
    for (const QVariant& valor : valores) {
        if (valor.toString().size() > tamanho)
            continue;
        // The condition's values come first in the text, the row's value last.
        st.execute(daCondicao + daCondicao + QVariantList{valor});
        QVERIFY(st.fetch());
        // In memory the condition sees the value as the database hands it over.
        const QVariant lido = st.value(1);
        const int pelaMemoria = tresValores(condicao.avalia([&lido](Coluna) { return lido; }));
        const int peloBanco = st.value(0).toInt();
        QVERIFY2(pelaMemoria == peloBanco, qPrintable(QStringLiteral("'%1': %2 em memória, %3 no banco")
                                                          .arg(valor.toString())
                                                          .arg(pelaMemoria)
                                                          .arg(peloBanco)));
    }
}

void TestRegrasDosAnexos::literaisLigadosComoEscritos_data()
{
    QTest::addColumn<QString>("condicao");
    // How many of its literals are bound.
    QTest::addColumn<int>("ligados");
    const auto caso = [](const char* condicao, int ligados) {
        QTest::newRow(condicao) << QString::fromUtf8(condicao) << ligados;
    };
    // "=" drops a CHAR's trailing blanks, LIKE counts them, as with the literal.
    caso("V.C = 'N'", 1);
    caso("V.C LIKE 'N'", 1);
    caso("V.C LIKE '9_1%' OR V.C NOT LIKE '21%'", 2);
    // Plain prefixes, read by STARTING WITH: one ending in a blank, which a CHAR's padding holds.
    caso("V.C LIKE 'N %' OR V.C LIKE '2%' OR V.C LIKE '%'", 3);
    caso("(V.C STARTING WITH '9 ') AND V.C <> '9'", 2);
    caso("V.C IN ('N', 'it''s', '2110.00') AND V.C NOT IN ('03')", 4);
    caso("V.C IN (CAST('N' AS VARCHAR(1)), CAST('9511' AS VARCHAR(256)))", 2);
    caso("V.C LIKE CAST('2%' AS VARCHAR(8)) OR POSITION('|' || V.C || '|' IN CAST('|N|9511|' AS VARCHAR(256))) > 0", 2);
    // A number compared with a quoted literal: the text converted to the number either way ('03' is 3).
    caso("CHAR_LENGTH(V.C) = '03' OR CHAR_LENGTH(V.C) >= '7'", 2);
    caso("V.C <= '2019' AND V.C > '1'", 2);
    // The months of a date, compared as numbers, and the date itself.
    caso("EXTRACT(MONTH FROM V.D) BETWEEN '01' AND '04' AND EXTRACT(MONTH FROM V.D) > '2' AND V.D <= '31.03.2020'", 4);
    // Left as written: a function's argument, a CASE's result, a pattern with ESCAPE, a concatenated
    // literal, one beyond ASCII; the value compared with beside them is bound.
    caso("COALESCE(V.C, 'N') = 'N'", 1);
    caso("CASE WHEN V.C = '03' THEN 'S' ELSE 'N' END = 'S'", 2);
    caso("V.C LIKE '9!_%' ESCAPE '!' OR V.C = 'it' || '''s' OR V.C = 'ação'", 0);
}

// A statement written by hand gives, with its literals bound, what it gives as written, for values of
// a CHAR and of a VARCHAR column, and the marks it has keep their values.
void TestRegrasDosAnexos::literaisLigadosComoEscritos()
{
    QFETCH(QString, condicao);
    QFETCH(int, ligados);
    const QVariantList valores{QVariant(),
                               QStringLiteral("N"),
                               QStringLiteral("N "),
                               QStringLiteral(""),
                               QStringLiteral("9511"),
                               QStringLiteral("9 1"),
                               QStringLiteral("2110.00"),
                               QStringLiteral("it's"),
                               QStringLiteral("03"),
                               QStringLiteral("2019"),
                               QStringLiteral("9_1")};
    TestDatabase db;
    FbTransaction tr(db.db());
    tr.start();
    const auto le = [&tr](const BoundSql& c) {
        FbStatement st(tr, c.sql);
        st.execute(c.values);
        return st.fetch() ? st.value(0).toInt() : -2;
    };
    for (const char* tipo : {"CHAR(10)", "VARCHAR(30)"}) {
        // The row's value is a mark after the literals.
        const QString escrita = QStringLiteral("SELECT CASE WHEN ") + condicao + QStringLiteral(" THEN 1 WHEN NOT (") +
                                condicao +
                                QStringLiteral(") THEN 0 ELSE -1 END FROM (SELECT DATE '2020-03-15' AS D, CAST(? AS ") +
                                QLatin1String(tipo) + QStringLiteral(") AS C FROM RDB$DATABASE) V");
        for (const QVariant& valor : valores) {
            const BoundSql ligada = comLiteraisLigados(BoundSql{escrita, {valor}});
            QCOMPARE(ligada.values.size(), 2 * ligados + 1);
            QCOMPARE(ligada.values.last(), valor);
            QVERIFY2(le(ligada) == le(BoundSql{escrita, {valor}}),
                     qPrintable(QStringLiteral("%1 '%2'").arg(QLatin1String(tipo), valor.toString())));
        }
    }
}

// A second annex of a run whose terms the run has read reads nothing more; a term no reading
// covers reads alone, with the same value.
// Two rules are equal only where every field is, as written: the lists of prefixes, values and parts
// in their order (which chave() reads as sets), a null text apart from an empty one. Equal rules built
// apart share their hash and write the same statement.
// The columns' expressions are tables by family: a column left out of them, or a family left out of
// the index, would read as an empty expression and break only the statements that test it.
void TestRegrasDosAnexos::todaColunaTemExpressao()
{
    for (int c = 0; c < regras::kNumeroDeColunas; ++c)
        QVERIFY2(!regras::expressaoDaColuna(Coluna(c)).isEmpty(), qPrintable(QString::number(c)));
}

void TestRegrasDosAnexos::regrasIguaisCampoACampo()
{
    const Coluna c = Coluna::CodigoReceita;
    const QDate fim(2020, 12, 31);
    const auto regra = [&fim](const Condicao& condicao) {
        Regra r;
        r.ate = fim;
        r.valores = {{QStringLiteral("V"), {{regras::Origem::Arrecadacao, condicao}}}};
        return r;
    };
    const auto base = [c] {
        return Condicao::e({Condicao::prefixos(c, {"1", "2"}, {"19"}), Condicao::em(Coluna::ExtraReceita, {"N"})});
    };
    const auto comParcela = [&](const std::function<void(regras::Parcela&)>& muda) {
        Regra r = regra(base());
        muda(r.valores.first().parcelas.first());
        return r;
    };
    const Condicao empenho = Condicao::prefixos(Coluna::ClasseEmpenho, {"3"});
    struct Caso
    {
        const char* nome;
        Regra outra;
        bool igual;
    };
    Regra semPrefixo = regra(Condicao::prefixos(c, {}));
    Regra prefixoVazio = regra(Condicao::prefixos(c, {QStringLiteral("")}));
    Regra outroNome = regra(base());
    outroNome.valores.first().nome = QStringLiteral("W");
    Regra outroFim = regra(base());
    outroFim.ate = fim.addDays(-1);
    Regra comoDesconto = regra(base());
    std::swap(comoDesconto.valores.first().parcelas, comoDesconto.valores.first().descontoSePositivo);
    const QVector<Caso> casos{
        {"a mesma, feita de novo", regra(base()), true},
        {"prefixos em outra ordem",
         regra(Condicao::e({Condicao::prefixos(c, {"2", "1"}, {"19"}), Condicao::em(Coluna::ExtraReceita, {"N"})})),
         false},
        {"partes em outra ordem",
         regra(Condicao::e({Condicao::em(Coluna::ExtraReceita, {"N"}), Condicao::prefixos(c, {"1", "2"}, {"19"})})),
         false},
        {"excecao como prefixo",
         regra(Condicao::e({Condicao::prefixos(c, {"1", "2", "19"}), Condicao::em(Coluna::ExtraReceita, {"N"})})),
         false},
        {"outra coluna",
         regra(Condicao::e({Condicao::prefixos(Coluna::FonteReceita, {"1", "2"}, {"19"}),
                            Condicao::em(Coluna::ExtraReceita, {"N"})})),
         false},
        {"OU em vez de E",
         regra(Condicao::ou({Condicao::prefixos(c, {"1", "2"}, {"19"}), Condicao::em(Coluna::ExtraReceita, {"N"})})),
         false},
        {"mascara em vez de valor",
         regra(
             Condicao::e({Condicao::prefixos(c, {"1", "2"}, {"19"}), Condicao::mascaras(Coluna::ExtraReceita, {"N"})})),
         false},
        {"outro sinal", comParcela([](regras::Parcela& p) { p.sinal = -1; }), false},
        {"outro primeiro dia", comParcela([&fim](regras::Parcela& p) { p.desde = fim.addMonths(-1).addDays(1); }),
         false},
        {"outro dia da chamada", comParcela([&fim](regras::Parcela& p) { p.dia = fim; }), false},
        {"outra origem", comParcela([](regras::Parcela& p) { p.origem = regras::Origem::AlteracaoReceita; }), false},
        {"outro nome", outroNome, false},
        {"outro fim", outroFim, false},
        {"parcela como desconto", comoDesconto, false},
    };
    const Regra r = regra(base());
    for (const Caso& caso : casos) {
        QVERIFY2((r == caso.outra) == caso.igual, caso.nome);
        QVERIFY2((r != caso.outra) != caso.igual, caso.nome);
        if (caso.igual) {
            QVERIFY2(qHash(r) == qHash(caso.outra), caso.nome);
            QCOMPARE(caso.outra.consulta().sql, r.consulta().sql);
            QCOMPARE(caso.outra.consulta().values, r.consulta().values);
        }
    }
    // The key reads prefixes as a set; the rules still differ.
    QCOMPARE(Condicao::prefixos(c, {"1", "2"}).chave(), Condicao::prefixos(c, {"2", "1"}).chave());
    QVERIFY(Condicao::prefixos(c, {"2", "1"}) != Condicao::prefixos(c, {"1", "2"}));
    QVERIFY(semPrefixo != prefixoVazio);
    // A bound that differs, and a commitment's last day.
    QVERIFY(Condicao::menor(Coluna::AnoEmpenho, 2020) == Condicao::menor(Coluna::AnoEmpenho, 2020));
    QVERIFY(Condicao::menor(Coluna::AnoEmpenho, 2020) != Condicao::menor(Coluna::AnoEmpenho, 2019));
    QVERIFY(Condicao::fichaComEmpenho(empenho, fim) == Condicao::fichaComEmpenho(empenho, fim));
    QVERIFY(Condicao::fichaComEmpenho(empenho, fim) != Condicao::fichaComEmpenho(empenho, fim.addDays(-1)));
    QVERIFY(Condicao::nao(empenho) != Condicao::nao(Condicao::prefixos(Coluna::ClasseEmpenho, {"4"})));
}

void TestRegrasDosAnexos::execucaoCompartilhaLeituras()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    const MontaAnexo9 c(nacional2020(), QDate(2020, 6, 30));
    const Regra receita = *c.regraDoTipo(1, MontaAnexo9::Receita);
    const Regra investimentos = *c.regraDoTipo(3, MontaAnexo9::Despesa);

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {receita});
    const int lidas = execucao.leituras();
    QVERIFY(lidas > 0);
    const QVariantMap primeira = execucao.valores(db.db(), tr, receita);
    execucao.prepara(db.db(), tr, {receita});
    QCOMPARE(execucao.leituras(), lidas);
    QCOMPARE(execucao.valores(db.db(), tr, receita), primeira);
    QCOMPARE(execucao.leituras(), lidas);

    // The expense was not prepared: each of its terms runs its statement.
    const QMap<QString, qint64> sozinha = emCentavos(execucao.valores(db.db(), tr, investimentos));
    QCOMPARE(execucao.leituras(), lidas + 4);
    QCOMPARE(sozinha, pelaConsulta(tr, investimentos));
    QCOMPARE(sozinha.value("DOT_ATUAL"), qint64(620000));
    QCOMPARE(sozinha.value("DEMP_ACUMULADA"), qint64(55000));
}

// In a run that keeps the collections grouped, the collections summed by sheet and by a deduction's
// pair of sheets are answered from the kept groups: every line equals its statement, the sheets and
// the pairs are read once for every window, and the collections are not read again (deleted in the
// run's transaction, the lines stay as the groups keep them).
void TestRegrasDosAnexos::arrecadacaoDasColetasGuardadas()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/ensino.sql");
    // The collections' value of the revenue lines, at the ends of bimesters 3 and 6.
    const auto arrecadado = [](const QDate& fim) {
        const QString bimestre = QString::number(fim.month() / 2);
        const MontaAnexo8 c(nacional2020(), DateText::forStatement(fim), bimestre,
                            RreoAnexo8::pecasSql(bimestre, QStringLiteral("S"), {}, 2020, QStringLiteral("N")));
        QVector<Regra> regras;
        for (const LinhaAnexo& l : c.linhas())
            if (std::optional<Regra> r = c.regra(l.codigo, MontaAnexo8::Receita)) {
                r->valores.erase(std::remove_if(r->valores.begin(), r->valores.end(),
                                                [](const ValorRegra& v) { return v.nome != "VlAcumulado"; }),
                                 r->valores.end());
                regras << *r;
            }
        return regras;
    };
    const QVector<Regra> junho = arrecadado(QDate(2020, 6, 30));
    const QVector<Regra> dezembro = arrecadado(QDate(2020, 12, 31));
    QVERIFY(!junho.isEmpty());

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos lendo;
    ExecucaoAnexos guardando;
    guardando.guardaColetas();
    QVERIFY(guardando.coletasGuardadas(tr));
    QCOMPARE(guardando.leituras(), 1);
    QVector<qint64> antes;
    bool algumValor = false;
    for (const QVector<Regra>& regras : {junho, dezembro}) {
        const int lidas = lendo.leituras();
        lendo.prepara(db.db(), tr, regras);
        // The sheets and the deductions' pairs, by the statements: two readings for each window.
        QCOMPARE(lendo.leituras(), lidas + 2);
        guardando.prepara(db.db(), tr, regras);
        // The sheets and the pairs once, with the first window.
        QCOMPARE(guardando.leituras(), 3);
        for (const Regra& r : regras) {
            const QMap<QString, qint64> consulta = pelaConsulta(tr, r);
            QCOMPARE(emCentavos(lendo.valores(db.db(), tr, r)), consulta);
            QCOMPARE(emCentavos(guardando.valores(db.db(), tr, r)), consulta);
            antes << consulta.value("VLACUMULADO");
            algumValor = algumValor || consulta.value("VLACUMULADO") != 0;
        }
    }
    QVERIFY(algumValor);
    QCOMPARE(guardando.leituras(), 3);

    FbStatement(tr, QStringLiteral("DELETE FROM RECEIT")).execute();
    QVector<qint64> depois;
    for (const QVector<Regra>& regras : {junho, dezembro})
        for (const Regra& r : regras) {
            depois << emCentavos(guardando.valores(db.db(), tr, r)).value("VLACUMULADO");
            QCOMPARE(pelaConsulta(tr, r).value("VLACUMULADO"), qint64(0));
        }
    QCOMPARE(depois, antes);
    QCOMPARE(guardando.leituras(), 3);
    tr.rollback();
}

void TestRegrasDosAnexos::coletasDosMesesDaJanela_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("memoria");
    // June reads both parts through the date index (with a collection dated in 2019 in March), January
    // the previous exercise's eleven months by their month; in a court files' run every month is read
    // once, from the groups it keeps.
    QTest::newRow("junho") << 6 << false;
    QTest::newRow("janeiro") << 1 << false;
    QTest::newRow("junho nos arquivos") << 6 << true;
}

// The collections one by one are read for the months a run's terms ask for, once per database: a
// month no term asked for yet runs its terms' statements, and the terms that ask for it later read
// only the months missing. Every line equals its statement either way.
void TestRegrasDosAnexos::coletasDosMesesDaJanela()
{
    QFETCH(int, mes);
    QFETCH(bool, memoria);
    TestDatabase db;
    db.loadFixture("annexes/rreo/fixtures/anexo3.sql");
    const MontaAnexo3 c(nacional2020(), FiltrosAnexo3{}, mes);
    QVector<Regra> doExercicio;
    QVector<Regra> doAnterior;
    for (const LinhaAnexo& l : c.linhas())
        if (l.filtro == QLatin1String("SQL")) {
            if (const std::optional<Regra> r = c.regraDoTipo(l.codigo, MontaAnexo3::DoExercicio))
                doExercicio << *r;
            if (const std::optional<Regra> r = c.regraDoTipo(l.codigo, MontaAnexo3::DoExercicioAnterior))
                doAnterior << *r;
        }
    QVERIFY(!doExercicio.isEmpty());
    QCOMPARE(doAnterior.size(), doExercicio.size());

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    if (memoria)
        execucao.guardaColetas();
    bool algumValor = false;
    const auto conferem = [&](const QVector<Regra>& regras) {
        for (const Regra& r : regras) {
            const QMap<QString, qint64> consulta = pelaConsulta(tr, r);
            QCOMPARE(emCentavos(execucao.valores(db.db(), tr, r)), consulta);
            for (qint64 v : consulta)
                algumValor = algumValor || v != 0;
        }
    };

    execucao.prepara(db.db(), tr, doExercicio);
    int lidas = execucao.leituras();
    conferem(doExercicio);
    QCOMPARE(execucao.leituras(), lidas);
    if (!memoria) {
        // The groups of the months read are kept as read, for those months alone; the grouped table
        // written from them is the one a reading of the collections of those months writes.
        QVERIFY(execucao.coletasLidas(db.db(), 1, mes));
        if (mes < 12)
            QVERIFY(!execucao.coletasLidas(db.db(), 1, mes + 1));
        const auto tabela = [&tr] {
            FbStatement st(tr, QStringLiteral("SELECT FICHA, FICHADEDUZ, ANO, MES, VAREC FROM ANEXO_RECEITA_MES "
                                              "ORDER BY 1, 2, 3, 4"));
            st.execute();
            QStringList linhas;
            while (st.fetch()) {
                QStringList linha;
                for (int i = 0; i < 5; ++i)
                    linha << (st.isNull(i) ? QStringLiteral("~") : st.value(i).toString());
                linhas << linha.join(QLatin1Char(' '));
            }
            FbStatement(tr, QStringLiteral("DELETE FROM ANEXO_RECEITA_MES")).execute();
            return linhas;
        };
        ReceitasAgrupadas::preenche(tr, 2020, 1, mes);
        const QStringList doBanco = tabela();
        QVERIFY(!doBanco.isEmpty());
        ReceitasAgrupadas::preenche(tr, 2020, 1, mes, [&] { return execucao.coletasLidas(db.db(), 1, mes); });
        QCOMPARE(tabela(), doBanco);
        QCOMPARE(execucao.leituras(), lidas);
    }
    // A line of the months after the window's end: read with the others in a court files' run, else
    // by its terms' statements (two for each month).
    execucao.valores(db.db(), tr, doAnterior.first());
    QCOMPARE(execucao.leituras(), memoria ? lidas : lidas + 2 * (12 - mes));

    lidas = execucao.leituras();
    execucao.prepara(db.db(), tr, doAnterior);
    QCOMPARE(execucao.leituras(), memoria ? lidas : lidas + 1);
    lidas = execucao.leituras();
    conferem(doAnterior);
    conferem(doExercicio);
    execucao.prepara(db.db(), tr, doExercicio + doAnterior);
    QCOMPARE(execucao.leituras(), lidas);
    QVERIFY(algumValor);
    tr.rollback();
}

// A reading sums the movements a condition admits only on the sheets whose terms ask for them: a
// term that asks for them on another sheet the reading holds is not answered from that sum.
void TestRegrasDosAnexos::somaDeMovimentosSoDasFichasPedidas()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    const MontaAnexo9 c(nacional2020(), QDate(2020, 12, 31));

    FbTransaction tr(db.db());
    tr.start();
    // Read by the sheets the terms admit, as a large database is.
    ExecucaoAnexos execucao(0);
    execucao.prepara(db.db(), tr, {*c.regraDoTipo(3, MontaAnexo9::Despesa), *c.regraDoTipo(5, MontaAnexo9::Despesa)});
    // The sheets are read once for their appropriations, changes and commitments.
    QCOMPARE(execucao.leituras(), 1);
    // The amortisation sheet 23 holds a commitment of the investments' class.
    const Condicao amortizacao =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N"}), Condicao::prefixos(Coluna::ClasseDespesa, {"4.6"})});
    Regra cruzada;
    cruzada.ate = QDate(2020, 12, 31);
    cruzada.valores = {
        {QStringLiteral("EMPENHADO"),
         {{regras::Origem::Empenho, Condicao::e({amortizacao, Condicao::prefixos(Coluna::ClasseEmpenho, {"4.4"})})}}}};
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, cruzada));
    QCOMPARE(execucao.leituras(), 2);
    QCOMPARE(lidos, pelaConsulta(tr, cruzada));
    QCOMPARE(lidos.value("EMPENHADO"), qint64(15000));
}

// The sheets a reading admits are decided over the sheets and bound to the reading, not written into
// its text: the text holds the movements' own condition alone, and the rules of another catalogue or
// period, whose admissions differ but whose sums are the same, run the same text without preparing it
// again (prepared with every admission written in it, a revenue reading took up to half a second).
void TestRegrasDosAnexos::admissoesLigadasALeitura()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    // The source of a commitment without one of its own is its sheet's: the sum reads the sheet's.
    const auto regra = [](const Condicao& investimentos, const Condicao& inversoes, const QDate& ate) {
        const Condicao daFonte = Condicao::e(
            {Condicao::prefixos(Coluna::ClasseDespesa, {"4.4"}), Condicao::prefixos(Coluna::FonteRestos, {"1.930"})});
        Regra r;
        r.ate = ate;
        r.valores = {{QStringLiteral("EMPENHADO"), {{regras::Origem::Empenho, investimentos}}},
                     {QStringLiteral("LIQUIDADO"), {{regras::Origem::Liquidacao, investimentos}}},
                     {QStringLiteral("PAGO"), {{regras::Origem::Pagamento, investimentos}}},
                     {QStringLiteral("ALTERADO"), {{regras::Origem::AlteracaoDotacao, inversoes}}},
                     {QStringLiteral("DA_FONTE"), {{regras::Origem::Empenho, daFonte}}}};
        return r;
    };
    const Regra r = regra(
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N"}), Condicao::prefixos(Coluna::ClasseDespesa, {"4.4"})}),
        Condicao::prefixos(Coluna::ClasseDespesa, {"4.5"}), QDate(2020, 12, 31));
    // Other lists of values, of other lengths, and another end.
    const Regra outra = regra(Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N", "S"}),
                                           Condicao::prefixos(Coluna::ClasseDespesa, {"4.4", "4.6"})}),
                              Condicao::prefixos(Coluna::ClasseDespesa, {"4.5", "3", "4.4.90.52"}), QDate(2020, 6, 30));

    FbTransaction tr(db.db());
    tr.start();
    fbLigaPerfil(true);
    ExecucaoAnexos execucao(0);
    execucao.prepara(db.db(), tr, {r});
    const qint64 preparados = fbPreparos().quantidade;
    ExecucaoAnexos daOutra(0);
    daOutra.prepara(db.db(), tr, {outra});
    QCOMPARE(fbPreparos().quantidade, preparados);
    QStringList leituras;
    for (const FbPerfilConsulta& p : fbPerfil())
        if (p.sql.contains(QLatin1String("DESALD")))
            leituras << p.sql;
    fbLigaPerfil(false);
    QCOMPARE(execucao.leituras(), 1);
    QCOMPARE(leituras.size(), 1);
    QCOMPARE(leituras.first().count(QLatin1String("STARTING WITH")), 1);
    QVERIFY(leituras.first().contains(QLatin1String("ANEXO_FICHA_ADMITIDA")));
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
    QCOMPARE(lidos, pelaConsulta(tr, r));
    QCOMPARE(lidos.value("DA_FONTE"), qint64(152000));
    QCOMPARE(lidos.value("ALTERADO"), qint64(3000));
    QCOMPARE(emCentavos(daOutra.valores(db.db(), tr, outra)), pelaConsulta(tr, outra));
}

// More sheets admitted than one bound text of the admitted sheets holds (the expense sheets of a large
// municipality), with a sum guarded by an admission of its own: every sheet admitted counts, in the
// sums its admissions ask for, and no other.
void TestRegrasDosAnexos::muitasFichasAdmitidas()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    db.exec("EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 2800) DO BEGIN "
            "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (:I, 1, "
            "IIF(MOD(:I, 5) = 0, NULL, IIF(MOD(:I, 7) = 0, '3.3.90.30.00', '4.4.90.51.00')), NULL, 1.00, "
            "IIF(MOD(:I, 3) = 0, 'S', 'N')); "
            "INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (:I, '2020-05-01', 0.01 * :I); "
            "I = I + 1; END END");
    Regra r;
    r.ate = QDate(2020, 12, 31);
    const Condicao investimentos =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N"}), Condicao::prefixos(Coluna::ClasseDespesa, {"4.4"})});
    r.valores = {{QStringLiteral("ALTERADO"), {{regras::Origem::AlteracaoDotacao, investimentos}}},
                 {QStringLiteral("DOTACAO"),
                  {{regras::Origem::Dotacao, Condicao::prefixos(Coluna::ClasseDespesa, {"3.3", "4.4"})}}}};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao(0);
    execucao.prepara(db.db(), tr, {r});
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
    QCOMPARE(lidos, pelaConsulta(tr, r));
    QVERIFY(lidos.value("ALTERADO") > 0);
}

// A small database is read whole: every sheet and every sum, the commitments tested by their class one
// by one. Each term gets what its statement gives, as from the reading of the sheets admitted, and a
// term of sheets and commitments no prepared term asked for is answered without reading again.
void TestRegrasDosAnexos::leituraInteiraComoAsConsultas()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    const MontaAnexo9 c(nacional2020(), QDate(2020, 12, 31));
    const QVector<Regra> preparadas{*c.regraDoTipo(1, MontaAnexo9::Receita), *c.regraDoTipo(3, MontaAnexo9::Despesa),
                                    *c.regraDoTipo(5, MontaAnexo9::Despesa)};
    // The amortisation sheet 23 holds a commitment of the investments' class.
    const Condicao cruzada =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N"}), Condicao::prefixos(Coluna::ClasseDespesa, {"4.6"}),
                     Condicao::prefixos(Coluna::ClasseEmpenho, {"4.4"})});
    Regra outra;
    outra.ate = QDate(2020, 12, 31);
    outra.valores = {{QStringLiteral("EMPENHADO"), {{regras::Origem::Empenho, cruzada}}}};
    // Sums no prepared term asked for, read alone.
    Regra demais;
    demais.ate = outra.ate;
    demais.valores = {{QStringLiteral("LIQUIDADO"), {{regras::Origem::Liquidacao, cruzada}}},
                      {QStringLiteral("PAGO"), {{regras::Origem::Pagamento, cruzada}}}};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos inteira;
    ExecucaoAnexos admitidas(0);
    inteira.prepara(db.db(), tr, preparadas);
    admitidas.prepara(db.db(), tr, preparadas);
    const int lidas = inteira.leituras();
    for (const Regra& r : preparadas + QVector<Regra>{outra}) {
        const QMap<QString, qint64> consulta = pelaConsulta(tr, r);
        QCOMPARE(emCentavos(inteira.valores(db.db(), tr, r)), consulta);
        QCOMPARE(emCentavos(admitidas.valores(db.db(), tr, r)), consulta);
    }
    QCOMPARE(inteira.leituras(), lidas);
    QCOMPARE(emCentavos(inteira.valores(db.db(), tr, outra)).value("EMPENHADO"), qint64(15000));
    QCOMPARE(emCentavos(inteira.valores(db.db(), tr, demais)), pelaConsulta(tr, demais));
}

// A small database's whole reading of the bank details still sums the payments (each joined to its
// commitment and sheet) only for the details its terms admit: a term of other details, or of every
// detail, asked afterwards is read again, not answered with the admitted details' sums alone.
void TestRegrasDosAnexos::pagamentosPelaContaSoDasAdmitidas()
{
    TestDatabase db;
    db.loadFixture(kPagamentosPelaConta);
    // The cash of a detail admitted, of one not, and of one after the window.
    db.exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES "
            "(1, 1, 1, '2020-05-04', 500.10, 0)");
    db.exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES "
            "(2, 1, 5, '2020-05-04', 0, 70.20)");
    db.exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES "
            "(3, 2, 1, '2021-01-04', 30.40, 0)");
    const Condicao doOrcamento = Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")});
    const auto pagamentos = [&](const Condicao& detalhes) {
        Regra r;
        r.ate = QDate(2020, 12, 31);
        r.valores = {
            {QStringLiteral("PAGO"), {{regras::Origem::PagamentoPelaConta, Condicao::e({detalhes, doOrcamento})}}},
            {QStringLiteral("CAIXA"), {{regras::Origem::MovimentoCaixaDatado, detalhes}}}};
        return r;
    };
    const Regra fundeb = pagamentos(Condicao::prefixos(Coluna::FonteConta, {"_.112", "_.113"}));
    const Regra outra = pagamentos(Condicao::prefixos(Coluna::FonteConta, {"_.111", "_.120"}));
    const Regra todas = pagamentos(Condicao());

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos inteira;
    inteira.prepara(db.db(), tr, {fundeb});
    QCOMPARE(inteira.leituras(), 1);
    qint64 pagos[3];
    int i = 0;
    for (const Regra& r : {fundeb, outra, todas}) {
        const QMap<QString, qint64> consulta = pelaConsulta(tr, r);
        QCOMPARE(emCentavos(inteira.valores(db.db(), tr, r)), consulta);
        pagos[i++] = consulta.value("PAGO");
    }
    // Each set of details pays something, and the other details (1.117, 1.118, none) pay too.
    QVERIFY(pagos[0] > 0 && pagos[1] > 0);
    QVERIFY(pagos[2] > pagos[0] + pagos[1]);
}

// The tables of a small database are counted by the first run of an attachment: a later run on it
// reads as the first without counting, and the database attached again is counted again.
void TestRegrasDosAnexos::contagemDuraAAnexacao()
{
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/regras.sql");
    const MontaAnexo9 c(nacional2020(), QDate(2020, 12, 31));
    const QVector<Regra> regras{*c.regraDoTipo(1, MontaAnexo9::Receita), *c.regraDoTipo(3, MontaAnexo9::Despesa)};
    for (int vez = 0; vez < 3; ++vez) {
        if (vez == 2) {
            db.db().detach();
            db.db().attach(db.local(), db.parametros());
        }
        FbTransaction tr(db.db());
        tr.start();
        fbLigaPerfil(true);
        ExecucaoAnexos execucao;
        execucao.prepara(db.db(), tr, regras);
        qint64 contagens = 0;
        for (const FbPerfilConsulta& p : fbPerfil())
            if (p.sql.startsWith(QLatin1String("SELECT COUNT(*)")))
                contagens += p.vezes;
        fbLigaPerfil(false);
        QCOMPARE(contagens > 0, vez != 1);
        const int lidas = execucao.leituras();
        for (const Regra& r : regras)
            QCOMPARE(emCentavos(execucao.valores(db.db(), tr, r)), pelaConsulta(tr, r));
        QCOMPARE(execucao.leituras(), lidas);
    }
}

// A condition that mixes the sheet's entity with the commitment's class is the movements' part of the
// reading, and reads the entity from the sheet's row; each origin of the commitments sums what its
// statement sums, and the cash book's opening entries by the account's source too.
void TestRegrasDosAnexos::condicaoDosMovimentosLeAFicha()
{
    TestDatabase db;
    db.loadFixture("annexes/rreo/fixtures/anexo11.sql");
    const Condicao cruzada = Condicao::ou(
        {Condicao::em(Coluna::TipoEntidadeDespesa, {"8"}), Condicao::prefixos(Coluna::ClasseRestos, {"4.4"})});
    Regra r;
    r.ate = QDate(2020, 12, 31);
    r.valores = {{QStringLiteral("LIQUIDADO"), {{regras::Origem::Liquidacao, cruzada}}},
                 {QStringLiteral("PAGO"), {{regras::Origem::Pagamento, cruzada}}},
                 {QStringLiteral("EMPENHADO"), {{regras::Origem::Empenho, cruzada}}},
                 {QStringLiteral("ABERTURA"),
                  {{regras::Origem::SaldoAbertura, Condicao::nao(Condicao::prefixos(Coluna::FonteConta, {"9"}))}}}};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {r});
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
    QCOMPARE(lidos, pelaConsulta(tr, r));
    for (const char* nome : {"LIQUIDADO", "EMPENHADO"})
        QVERIFY2(lidos.value(nome) != 0, nome);
}

// The origins read by commitment come from one walk of the commitments, liquidations and payments:
// each term gives what its statement gives for every column a rule can test at its edges (trailing
// blanks, nulls, the payroll's marks, annulments, the carried commitments' years, the sheet's entity),
// in windows of whole months, from a month's first day and without an end; a window that ends within
// a month, or starts after a month's first day, is read by sheet, as the terms of a few sheets are;
// nothing is read after the run is prepared.
void TestRegrasDosAnexos::caminhadaDosEmpenhosComoAsConsultas()
{
    using regras::Origem;
    using regras::Parcela;
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/empenhos.sql");
    const QVector<Condicao> condicoes{
        Condicao(),
        // Only the commitment whose class ends with a blank; then only those whose class does not.
        Condicao::prefixos(Coluna::ClasseEmpenho, {"3.1.90.11 "}),
        Condicao::mascaras(Coluna::ClasseEmpenho, {"3.1.90.11"}),
        Condicao::nao(Condicao::prefixos(Coluna::ClasseDoEmpenho, {"3.3"})),
        Condicao::e({Condicao::em(Coluna::ComplementoEmpenho, {""}), Condicao::em(Coluna::EmpenhoRd, {"N"})}),
        Condicao::em(Coluna::EmpenhoRd, {"S"}),
        Condicao::ou({Condicao::menor(Coluna::SinalEmpenho, 1), Condicao::em(Coluna::PoderAnterior, {"03"})}),
        Condicao::ou({Condicao::nulo(Coluna::OrgaoAnterior), Condicao::em(Coluna::ModalidadeAnterior, {"", "91"})}),
        Condicao::e(
            {Condicao::prefixos(Coluna::FonteRestos, {"1.5"}), Condicao::prefixos(Coluna::ClasseRestos, {"3.3.9"})}),
        Condicao::nao(Condicao::menor(Coluna::MesApuracao, 202003)),
        Condicao::ou({Condicao::em(Coluna::TipoEntidadeDespesa, {"2"}),
                      Condicao::em(Coluna::NaturezaEntidadeDespesa, {"OUTRA"})}),
        Condicao::e({Condicao::menor(Coluna::AnoEmpenho, 2020), Condicao::em(Coluna::ProcessadoDespesa, {"S"})}),
        Condicao::prefixos(Coluna::ClasseAnteriorEmpenho, {"3.1.90.11 "}),
        Condicao::e({Condicao::em(Coluna::MesLiquidacao, {"5", "6"}), Condicao::em(Coluna::AnoLiquidacao, {"2020"})}),
        Condicao::e({Condicao::em(Coluna::EmpenhoForaDosMinimos, {"N"}), Condicao::em(Coluna::TipoMscDespesa, {"SD"})}),
        Condicao::ou({Condicao::em(Coluna::EmpenhoForaDosMinimos, {"S"}),
                      Condicao::nao(Condicao::em(Coluna::ModalidadeDespesa, {"36", "46"}))}),
    };
    // The commitments summed by sheet come from the walk too, once a run walks them.
    const Origem origens[] = {Origem::Empenho,
                              Origem::Liquidacao,
                              Origem::Pagamento,
                              Origem::EmpenhoPorEmpenho,
                              Origem::LiquidacaoPorEmpenho,
                              Origem::PagamentoPorEmpenho,
                              Origem::LiquidacaoRestos,
                              Origem::PagamentoRestos,
                              Origem::LiquidacaoNoAno,
                              Origem::PagamentoNoAno,
                              Origem::LiquidacaoPorMovimento,
                              Origem::EmpenhoContado};
    struct Janela
    {
        QDate desde;
        QDate ate;
    };
    const Janela janelas[] = {{{}, QDate(2020, 6, 30)},  {QDate(2020, 5, 1), QDate(2020, 6, 30)},
                              {{}, QDate(2020, 12, 31)}, {{}, QDate()},
                              {{}, QDate(2020, 6, 15)},  {QDate(2020, 2, 2), QDate(2020, 6, 30)}};

    // Every sheet (walked), or two of the four (read by sheet).
    const Condicao escopos[] = {Condicao(), Condicao::em(Coluna::ExtraDespesa, {"S"})};

    FbTransaction tr(db.db());
    tr.start();
    bool algumValor = false;
    for (const Condicao& escopo : escopos)
        for (const Janela& j : janelas) {
            Regra r;
            r.ate = j.ate;
            for (Origem origem : origens)
                for (int i = 0; i < condicoes.size(); ++i) {
                    const bool restos = origem == Origem::LiquidacaoRestos || origem == Origem::PagamentoRestos;
                    const bool ateOFim =
                        !restos && origem != Origem::LiquidacaoNoAno && origem != Origem::PagamentoNoAno;
                    const Parcela p{origem, Condicao::e({escopo, condicoes.at(i)}), 1, ateOFim ? j.desde : QDate()};
                    const QVector<Coluna> daOrigem = regras::colunasDaOrigem(origem);
                    const QVector<Coluna> testadas = p.condicao.colunas();
                    if (!std::all_of(testadas.cbegin(), testadas.cend(),
                                     [&daOrigem](Coluna c) { return daOrigem.contains(c); }))
                        continue;
                    r.valores << ValorRegra{QStringLiteral("V%1_%2").arg(int(origem)).arg(i), {p}};
                }
            ExecucaoAnexos execucao;
            execucao.prepara(db.db(), tr, {r});
            const int lidas = execucao.leituras();
            const QMap<QString, qint64> leitura = emCentavos(execucao.valores(db.db(), tr, r));
            // Each value by a statement of its own: one of them all joins more tables than a statement may.
            QMap<QString, qint64> consulta;
            for (const ValorRegra& v : r.valores) {
                Regra so;
                so.ate = r.ate;
                so.valores = {v};
                consulta.insert(pelaConsulta(tr, so));
            }
            for (auto v = consulta.cbegin(); v != consulta.cend(); ++v) {
                if (leitura.value(v.key()) != v.value())
                    qWarning() << j.desde << j.ate << v.key() << v.value() << leitura.value(v.key());
                algumValor = algumValor || v.value() != 0;
            }
            QCOMPARE(leitura, consulta);
            QCOMPARE(execucao.leituras(), lidas);
            if (j.ate == QDate(2020, 12, 31) && escopo.sempre()) {
                // The class that ends with a blank is a class of its own; the payroll's commitments are
                // those of type 'RD' and those that reinforce one, whatever their own type.
                const auto nome = [](Origem o, int i) { return QStringLiteral("V%1_%2").arg(int(o)).arg(i); };
                QCOMPARE(leitura.value(nome(Origem::EmpenhoPorEmpenho, 1)), qint64(20000));
                QCOMPARE(leitura.value(nome(Origem::EmpenhoPorEmpenho, 5)), qint64(40500));
            }
        }
    QVERIFY(algumValor);
}

// The walk reads only the kinds of movement its terms sum: a run that sums no payment reads no
// payment, and a later set of terms that sums them reads them then, once, without taking the groups
// made before them (which hold no payment) for theirs.
void TestRegrasDosAnexos::caminhadaLeSoOsTiposPedidos()
{
    using regras::Origem;
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/empenhos.sql");
    const Condicao folha = Condicao::em(Coluna::EmpenhoRd, {"N"});
    Regra semPagamentos;
    semPagamentos.ate = QDate(2020, 12, 31);
    semPagamentos.valores = {{QStringLiteral("EMPENHADO"), {{Origem::EmpenhoPorEmpenho, folha}}},
                             {QStringLiteral("LIQUIDADO"), {{Origem::LiquidacaoPorEmpenho, folha}}}};
    Regra pagamentos;
    pagamentos.ate = semPagamentos.ate;
    pagamentos.valores = {{QStringLiteral("PAGO"), {{Origem::PagamentoPorEmpenho, folha}}},
                          {QStringLiteral("PAGO_NA_FICHA"), {{Origem::Pagamento, Condicao()}}}};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos juntas;
    juntas.prepara(db.db(), tr, {semPagamentos, pagamentos});
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {semPagamentos});
    // One table less than the run that sums the payments too.
    QCOMPARE(execucao.leituras(), juntas.leituras() - 1);
    const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, semPagamentos));
    QCOMPARE(lidos, pelaConsulta(tr, semPagamentos));

    execucao.prepara(db.db(), tr, {pagamentos});
    QCOMPARE(execucao.leituras(), juntas.leituras());
    execucao.prepara(db.db(), tr, {pagamentos, semPagamentos});
    QCOMPARE(execucao.leituras(), juntas.leituras());
    const QMap<QString, qint64> pagos = emCentavos(execucao.valores(db.db(), tr, pagamentos));
    QCOMPARE(pagos, pelaConsulta(tr, pagamentos));
    QVERIFY(pagos.value("PAGO") != 0);
    QCOMPARE(emCentavos(execucao.valores(db.db(), tr, semPagamentos)), lidos);
    QCOMPARE(execucao.leituras(), juntas.leituras());
}

// On a database whose commitments are few enough to read whole, a term of the commitments by sheet
// that tests the commitment's own columns has the run walk the commitments: a later set of terms of
// the commitments, by sheet or one by one, is answered by that walk without reading anything more.
// Read as a large database is read (only the sheets admitted), each term gives what its statement
// gives too. A run may hand over as many commitments as a fifth of its rows read whole: with exactly
// the fixture's commitments it walks them, with one fewer it reads them by sheet, with the same figures.
void TestRegrasDosAnexos::empenhosDeBasePequenaCaminhados()
{
    using regras::Origem;
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/empenhos.sql");
    // The commitments of the personnel class on the budget's sheets: one of them ends with a blank.
    const Condicao pessoal =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"N"}), Condicao::prefixos(Coluna::ClasseEmpenho, {"3.1"})});
    Regra primeira;
    primeira.ate = QDate(2020, 12, 31);
    primeira.valores = {{QStringLiteral("EMPENHADO"), {{Origem::Empenho, pessoal}}},
                        {QStringLiteral("LIQUIDADO"), {{Origem::Liquidacao, pessoal}}}};
    Regra seguinte;
    seguinte.ate = QDate(2020, 6, 30);
    seguinte.valores = {
        {QStringLiteral("FOLHA"), {{Origem::EmpenhoPorEmpenho, Condicao::em(Coluna::EmpenhoRd, {"S"})}}},
        {QStringLiteral("EXTRA"), {{Origem::Liquidacao, Condicao::em(Coluna::ExtraDespesa, {"S"})}}},
        {QStringLiteral("ORDINARIO"), {{Origem::Empenho, Condicao::em(Coluna::EmpenhoRd, {"N"})}}}};

    FbTransaction tr(db.db());
    tr.start();
    const qint64 empenhos = db.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toLongLong();
    const std::pair<qint64, bool> limites[] = {
        {ExecucaoAnexos::kLinhasLidasInteiras, true}, {5 * empenhos, true}, {5 * empenhos - 1, false}, {0, false}};
    for (const auto& [limite, caminhados] : limites) {
        ExecucaoAnexos execucao(limite);
        execucao.prepara(db.db(), tr, {primeira});
        const int lidas = execucao.leituras();
        execucao.prepara(db.db(), tr, {seguinte});
        QVERIFY2((execucao.leituras() == lidas) == caminhados, qPrintable(QString::number(limite)));
        const int preparadas = execucao.leituras();
        for (const Regra& r : {primeira, seguinte}) {
            const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
            QCOMPARE(lidos, pelaConsulta(tr, r));
            for (auto v = lidos.cbegin(); v != lidos.cend(); ++v)
                QVERIFY2(v.value() != 0, qPrintable(v.key()));
        }
        QCOMPARE(execucao.leituras(), preparadas);
    }
}

void TestRegrasDosAnexos::caminhaPelosEmpenhosAdmitidos_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("caminha");
    // A third of the sheets each time: the budget's hold five sixths of the commitments, the others few.
    QTest::newRow("budget sheets, most commitments") << QStringLiteral("N") << true;
    QTest::newRow("carried sheets, few commitments") << QStringLiteral("S") << false;
}

// Read as a large database is read, the run walks the commitments where its terms admit most of them,
// however few the sheets that hold them: a later term of the commitments by sheet is then answered by
// the walk, reading nothing more. Terms admitting few commitments read them by sheet. Either way each
// term gives what its statement gives.
void TestRegrasDosAnexos::caminhaPelosEmpenhosAdmitidos()
{
    using regras::Origem;
    QFETCH(QString, extra);
    QFETCH(bool, caminha);
    TestDatabase db;
    TableSeed seed(db);
    seed.entity(1, "Prefeitura", {{"TIPO", 1}});
    // Sheets 1 to 3 of the budget with 10 commitments each; 4 to 9 carried, with one each, and three of
    // them (4 to 6) within the budget's share of sheets.
    int pk = 0;
    for (int ficha = 1; ficha <= 9; ++ficha) {
        const bool doOrcamento = ficha <= 3;
        seed.expenseSheet(ficha, {{"EXTRA", doOrcamento ? "N" : "S"},
                                  {"CATEC_STN", "3.3.90.39"},
                                  {"BALCO", doOrcamento || ficha <= 6 ? "321110101" : "321120101"}});
        for (int i = 0; i < (doOrcamento ? 10 : 1); ++i) {
            ++pk;
            db.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_STN) VALUES (?, ?, ?, ?, 'OR', "
                    "'3.3.90.39')",
                    {pk, ficha, QDate(2020, 1 + pk % 4, 10), 100 + pk});
            db.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, 1, '2020-03-10', ?)",
                    {pk, pk});
        }
    }
    const Condicao admitidas = Condicao::e(
        {Condicao::em(Coluna::ExtraDespesa, {extra}), Condicao::prefixos(Coluna::ContaDespesa, {"32111"}, {})});
    const Condicao fichas = extra == QLatin1String("N") ? Condicao::em(Coluna::ExtraDespesa, {extra}) : admitidas;
    Regra primeira;
    primeira.ate = QDate(2020, 4, 30);
    primeira.valores = {{QStringLiteral("EMPENHADO"), {{Origem::EmpenhoPorEmpenho, fichas}}},
                        {QStringLiteral("NO_PERIODO"), {{Origem::EmpenhoPorEmpenho, fichas, 1, QDate(2020, 3, 1)}}},
                        {QStringLiteral("PAGO"), {{Origem::PagamentoPorEmpenho, fichas}}}};
    Regra seguinte;
    seguinte.ate = QDate(2020, 4, 30);
    seguinte.valores = {{QStringLiteral("POR_FICHA"), {{Origem::Empenho, fichas}}}};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao(0);
    execucao.prepara(db.db(), tr, {primeira});
    const int lidas = execucao.leituras();
    execucao.prepara(db.db(), tr, {seguinte});
    QCOMPARE(execucao.leituras() == lidas, caminha);
    for (const Regra& r : {primeira, seguinte}) {
        const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
        QCOMPARE(lidos, pelaConsulta(tr, r));
        for (auto v = lidos.cbegin(); v != lidos.cend(); ++v)
            QVERIFY2(v.value() != 0, qPrintable(v.key()));
    }
}

// The walk reads the commitments and their movements up to the last day its terms reach: a later set
// of terms reaching further (a later end, or the carried commitments, whose movements have no end)
// reads the days it lacks then, and until it does, its terms are not answered from the shorter
// reading. A movement of the window whose commitment is dated after it (commitment 9's of June 30,
// commitment 5's of February) has its commitment read by key, and a commitment read that reinforces
// one dated after the window (15 and 5 reinforce the payroll's 3 of March 1; a commitment naming none
// is left out of the minimums by the payroll's commitment 0 of 2021) has its payroll's marks. A run
// preparing them in that order gives what the statements give, as one preparing them together does.
void TestRegrasDosAnexos::caminhadaLeAteOUltimoDia()
{
    using regras::Origem;
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/empenhos.sql");
    const QVector<Condicao> condicoes{Condicao(), Condicao::em(Coluna::EmpenhoRd, {"S"}),
                                      Condicao::em(Coluna::EmpenhoForaDosMinimos, {"N"})};
    const auto regra = [&condicoes](const QDate& ate, std::initializer_list<Origem> origens) {
        Regra r;
        r.ate = ate;
        for (Origem o : origens)
            for (int i = 0; i < condicoes.size(); ++i)
                if (i == 0 || regras::colunasDaOrigem(o).contains(condicoes.at(i).colunas().constFirst()))
                    r.valores << ValorRegra{QStringLiteral("V%1_%2").arg(int(o)).arg(i), {{o, condicoes.at(i)}}};
        return r;
    };
    const std::initializer_list<Origem> doAno{Origem::EmpenhoPorEmpenho,   Origem::LiquidacaoPorEmpenho,
                                              Origem::PagamentoPorEmpenho, Origem::Liquidacao,
                                              Origem::LiquidacaoNoAno,     Origem::LiquidacaoPorMovimento};
    // The end of 2021 is past every movement: its reading takes every one, and the carried commitments'
    // terms, whose movements have no end, read nothing more.
    const QVector<Regra> emOrdem{regra(QDate(2020, 2, 29), doAno),
                                 regra(QDate(2020, 6, 30), doAno),
                                 regra(QDate(2020, 4, 30), doAno),
                                 regra(QDate(2020, 12, 31), doAno),
                                 regra(QDate(2021, 12, 31), doAno),
                                 regra(QDate(2020, 6, 30), {Origem::LiquidacaoRestos, Origem::PagamentoRestos}),
                                 regra(QDate(), {Origem::LiquidacaoPorEmpenho, Origem::PagamentoPorEmpenho})};
    // Whether each set of terms reaches past every one before it: it reads the commitments, the
    // liquidations and the payments it lacks.
    const bool maisLonge[] = {true, true, false, true, true, false, false};

    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos juntas;
    juntas.prepara(db.db(), tr, emOrdem);
    ExecucaoAnexos execucao;
    for (int i = 0; i < emOrdem.size(); ++i) {
        const Regra& r = emOrdem.at(i);
        const QMap<QString, qint64> consulta = pelaConsulta(tr, r);
        // Commitment 5's liquidation of February is the payroll's, through commitment 3.
        if (i == 0)
            QCOMPARE(consulta.value(QStringLiteral("V%1_1").arg(int(Origem::LiquidacaoPorEmpenho))), qint64(500));
        QCOMPARE(emCentavos(juntas.valores(db.db(), tr, r)), consulta);
        if (i > 0)
            QCOMPARE(emCentavos(execucao.valores(db.db(), tr, r)), consulta);
        const int antes = execucao.leituras();
        execucao.prepara(db.db(), tr, {r});
        if (i > 0)
            QCOMPARE(execucao.leituras() - antes, maisLonge[i] ? 3 : 0);
        const int preparadas = execucao.leituras();
        for (int j = 0; j <= i; ++j)
            QCOMPARE(emCentavos(execucao.valores(db.db(), tr, emOrdem.at(j))), pelaConsulta(tr, emOrdem.at(j)));
        QCOMPARE(execucao.leituras(), preparadas);
    }
}

// The commitment's ledger mark, carried programme and kind are walked only for the terms that test
// them: a run that walked the commitments without them walks them again for such terms, reading again
// what it had read (up to a window's end, and a commitment dated after it that a payment of the window
// brought by its key), and the values of both sets of terms are then the statements'.
void TestRegrasDosAnexos::caminhadaComAsColunasDosRestos()
{
    using regras::Origem;
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/restos_do_ensino.sql");
    db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN, CATEC, TIPO_MSC) "
                           "VALUES (4060, 40, '2020-09-30', 30.00, 'OR', '2.001.0000', '3.3.90.39.00', 'ED')"));
    db.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) "
                           "VALUES (17, 4060, '2020-05-05', 12.00)"));
    Regra primeira;
    primeira.valores = {
        {QStringLiteral("EMPENHADO"),
         {{Origem::Empenho, Condicao::prefixos(Coluna::FonteEmpenho, {QStringLiteral("2.1")})}}},
        {QStringLiteral("PAGO_FONTE"),
         {{Origem::PagamentoPorEmpenho, Condicao::prefixos(Coluna::FonteEmpenho, {QStringLiteral("2.001")})}}}};
    Regra seguinte;
    seguinte.valores = {
        {QStringLiteral("ED"), {{Origem::EmpenhoPorEmpenho, Condicao::em(Coluna::TipoMscEmpenho, {"ED"})}}},
        {QStringLiteral("PROGRAMA"),
         {{Origem::EmpenhoPorEmpenho, Condicao::prefixos(Coluna::ProgramaAnteriorEmpenho, {"12.365"})}}},
        {QStringLiteral("ANULADO"), {{Origem::EmpenhoPorEmpenho, Condicao::em(Coluna::TipoEmpenho, {"AN"})}}},
        {QStringLiteral("PAGO"), {{Origem::PagamentoPorEmpenho, Condicao::em(Coluna::TipoMscEmpenho, {"ED"})}}}};

    FbTransaction tr(db.db());
    tr.start();
    // The first set's end and the second's: the year's, a bimester's, and a bimester's then the year's.
    const std::pair<QDate, QDate> janelas[] = {{QDate(2020, 12, 31), QDate(2020, 12, 31)},
                                               {QDate(2020, 6, 30), QDate(2020, 6, 30)},
                                               {QDate(2020, 6, 30), QDate(2020, 12, 31)}};
    for (const auto& [fimDaPrimeira, fimDaSeguinte] : janelas) {
        primeira.ate = fimDaPrimeira;
        seguinte.ate = fimDaSeguinte;
        for (const qint64 limite : {ExecucaoAnexos::kLinhasLidasInteiras, qint64(0)}) {
            ExecucaoAnexos execucao(limite);
            execucao.prepara(db.db(), tr, {primeira});
            execucao.prepara(db.db(), tr, {seguinte});
            for (const Regra& r : {primeira, seguinte}) {
                const QMap<QString, qint64> lidos = emCentavos(execucao.valores(db.db(), tr, r));
                QCOMPARE(lidos, pelaConsulta(tr, r));
                for (auto v = lidos.cbegin(); v != lidos.cend(); ++v)
                    QVERIFY2(v.value() != 0, qPrintable(v.key() + r.ate.toString(Qt::ISODate)));
            }
        }
    }
}

void TestRegrasDosAnexos::aPagarComoAsConsultas_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("demo") << QString();
    QTest::newRow("casos de borda") << QStringLiteral("annexes/engine/fixtures/apagar.sql");
}

// The unpaid commitments at a day as an origin: each rule gives, by its statement and by the run's
// reading, what the statement written on the procedure's call gives, at days before, within and after
// the movements that change a commitment's standing; the run calls the procedure once per day.
void TestRegrasDosAnexos::aPagarComoAsConsultas()
{
    QFETCH(QString, base);
    TestDatabase db;
    if (base.isEmpty())
        db.seedDemo(2020, {1, 0.5});
    else
        db.loadFixture(base);
    using regras::Origem;
    using regras::Parcela;
    const auto noAno = [](int ano) {
        return Condicao::e(
            {Condicao::nao(Condicao::menor(Coluna::AnoEmpenho, ano)), Condicao::menor(Coluna::AnoEmpenho, ano + 1)});
    };
    const Condicao doOrcamento = Condicao::em(Coluna::ExtraDespesa, {"N"});
    // The year's own health resources, a sheet without a mark taken as marked.
    const Condicao proprios = Condicao::ou({Condicao::prefixos(Coluna::FonteDespesa, {"1.211"}),
                                            Condicao::e({Condicao::prefixos(Coluna::FonteDespesa, {"1.001"}),
                                                         Condicao::ou({Condicao::em(Coluna::TipoMscDespesa, {"SD"}),
                                                                       Condicao::nulo(Coluna::TipoMscDespesa)})})});
    const QString propriosAMao = QStringLiteral("((D.FONTE_STN LIKE '1.211%') OR ((D.FONTE_STN LIKE '1.001%') AND "
                                                "(COALESCE(D.TIPO_MSC, 'SD') = 'SD')))");
    const Condicao restos =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {"S"}), Condicao::prefixos(Coluna::ContaDespesa, {"3211"})});
    const QString daChamada = QStringLiteral(" FROM CALCULA_APAGAR('%1') A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                             "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP ");
    struct Caso
    {
        QString aMao;
        QVector<Parcela> parcelas;
    };

    bool algumValor = false;
    for (const QDate& dia :
         {QDate(2019, 12, 31), QDate(2020, 1, 1), QDate(2020, 6, 30), QDate(2020, 12, 31), QDate(2021, 12, 31)}) {
        const int ano = dia.year();
        const QString de = daChamada.arg(DateText::forStatement(dia));
        const QString doAno = QStringLiteral("D.EXTRA = 'N' AND EXTRACT(YEAR FROM DESPES.DATAE) = %1 ").arg(ano);
        const QVector<Caso> casos{
            // The unprocessed and processed commitments of the year's own health resources.
            {QStringLiteral("SELECT SUM(COALESCE(A.NPROCESSADO, 0)) AS VALOR") + de + QStringLiteral("WHERE ") + doAno +
                 QStringLiteral("AND ") + propriosAMao,
             {{Origem::APagarNaoProcessado, Condicao::e({doOrcamento, noAno(ano), proprios})}}},
            {QStringLiteral("SELECT SUM(COALESCE(A.PROCESSADO, 0)) AS VALOR") + de + QStringLiteral("WHERE ") + doAno +
                 QStringLiteral("AND ") + propriosAMao,
             {{Origem::APagarProcessado, Condicao::e({doOrcamento, noAno(ano), proprios})}}},
            // The year's unpaid commitments, and of them the liquidated ones as the unpaid less the
            // unprocessed.
            {QStringLiteral("SELECT SUM(COALESCE(A.APAGAR, 0)) AS VALOR") + de + QStringLiteral("WHERE ") + doAno,
             {{Origem::APagar, Condicao::e({doOrcamento, noAno(ano)})}}},
            {QStringLiteral("SELECT SUM(COALESCE((A.APAGAR - A.NPROCESSADO), 0)) AS VALOR") + de +
                 QStringLiteral("WHERE ") + doAno,
             {{Origem::APagar, Condicao::e({doOrcamento, noAno(ano)})},
              {Origem::APagarNaoProcessado, Condicao::e({doOrcamento, noAno(ano)}), -1}}},
            // The carried commitments, processed or not.
            {QStringLiteral("SELECT SUM(A.APAGAR) AS VALOR") + de +
                 QStringLiteral("WHERE D.EXTRA = 'S' AND D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') = 'S'"),
             {{Origem::APagar, Condicao::e({restos, Condicao::em(Coluna::ProcessadoDespesa, {"S"})})}}},
            {QStringLiteral("SELECT SUM(A.NPROCESSADO) AS VALOR") + de +
                 QStringLiteral("WHERE D.EXTRA = 'S' AND D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') = 'N'"),
             {{Origem::APagarNaoProcessado, Condicao::e({restos, Condicao::em(Coluna::ProcessadoDespesa, {"N"})})}}},
            // The health spending's commitments (none of the payroll's), by the commitment's class;
            // the chamber's.
            {QStringLiteral("SELECT SUM(A.APAGAR) AS VALOR") + de +
                 QStringLiteral("WHERE D.EXTRA = 'N' AND D.CFPRO LIKE '10%' AND DESPES.CATEC_STN LIKE '3%' AND NOT "
                                "DESPES.TPEM = 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES K WHERE K.PKEMP = "
                                "COALESCE(DESPES.PKEMPA, 0) AND K.TPEM = 'RD')"),
             {{Origem::APagar, Condicao::e({doOrcamento, Condicao::prefixos(Coluna::ProgramaDespesa, {"10"}),
                                            Condicao::prefixos(Coluna::ClasseEmpenho, {"3"}),
                                            Condicao::em(Coluna::EmpenhoForaDosMinimos, {"N"})})}}},
            {QStringLiteral("SELECT SUM(A.APAGAR) AS VALOR") + de +
                 QStringLiteral("INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE T.TIPO = 2"),
             {{Origem::APagar, Condicao::em(Coluna::TipoEntidadeDespesa, {"2"})}}},
            // A commitment's column that falls back on its sheet's.
            {QStringLiteral("SELECT SUM(A.NPROCESSADO) AS VALOR") + de +
                 QStringLiteral("WHERE COALESCE(D.FONTE_STN, DESPES.FONTE_STN) LIKE '1.001%'"),
             {{Origem::APagarNaoProcessado, Condicao::prefixos(Coluna::FonteRestos, {"1.001"})}}},
        };

        FbTransaction tr(db.db());
        tr.start();
        ExecucaoAnexos execucao;
        QVector<Regra> regras;
        for (const Caso& c : casos) {
            Regra r;
            r.ate = dia;
            r.valores = {{QStringLiteral("VALOR"), c.parcelas}};
            regras << r;
        }
        // The run's sheets, read once, and the day's unpaid commitments.
        execucao.prepara(db.db(), tr, regras);
        QCOMPARE(execucao.leituras(), 2);
        QVector<QMap<QString, qint64>> aMao;
        for (int i = 0; i < casos.size(); ++i) {
            aMao << pelaConsulta(tr, regras.at(i), casos.at(i).aMao);
            const QString nome = QStringLiteral("caso %1 em %2").arg(i).arg(DateText::shown(dia));
            QVERIFY2(pelaConsulta(tr, regras.at(i)) == aMao.at(i), qPrintable(nome));
            QVERIFY2(emCentavos(execucao.valores(db.db(), tr, regras.at(i))) == aMao.at(i), qPrintable(nome));
            algumValor = algumValor || aMao.at(i).value(QStringLiteral("VALOR")) != 0;
        }
        QCOMPARE(execucao.leituras(), 2);

        // A run that prepared the first rule alone reads only the columns it tests: each later rule that
        // tests another column (the sheet's account, the commitment's class, the entity) reads the day
        // again, and gives its statement's value all the same.
        ExecucaoAnexos aosPoucos;
        aosPoucos.prepara(db.db(), tr, {regras.first()});
        QCOMPARE(aosPoucos.leituras(), 2);
        for (int i = 0; i < casos.size(); ++i)
            QVERIFY2(emCentavos(aosPoucos.valores(db.db(), tr, regras.at(i))) == aMao.at(i),
                     qPrintable(QStringLiteral("aos poucos, caso %1 em %2").arg(i).arg(DateText::shown(dia))));
        QVERIFY(aosPoucos.leituras() > 2);
    }
    QVERIFY(algumValor);
}

void TestRegrasDosAnexos::restosPorAnoComoAsConsultas_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::newRow("demo de 2019") << QString() << 2019 << QString();
    QTest::newRow("casos de borda, GO") << QStringLiteral("annexes/engine/fixtures/restos_saude.sql") << 2020
                                        << QStringLiteral("GO");
    QTest::newRow("casos de borda, 2019")
        << QStringLiteral("annexes/engine/fixtures/restos_saude.sql") << 2019 << QString();
}

// The health annex's unpaid commitments by year of inscription: the years the rules are asked for are
// the rows of the statement written by hand, and each year's rule gives, by its statement and by the run's
// reading, that row's figures, the unpaid commitments read once for each day (the period's end and
// the end of each year of inscription) however many years ask for it.
void TestRegrasDosAnexos::restosPorAnoComoAsConsultas()
{
    QFETCH(QString, base);
    QFETCH(int, ano);
    QFETCH(QString, uf);
    TestDatabase db;
    if (base.isEmpty())
        db.seedDemo(ano, {1, 0.5});
    else
        db.loadFixture(base);
    const QStringList colunas{"INSCRITOS", "CANCELADOS", "PAGOS", "APAGAR", "PARCELA"};
    bool algumValor = false;
    for (const QDate& fim : {QDate(ano, 6, 30), QDate(ano, 12, 31)}) {
        ContextoSaude s;
        s.dataFim = fim;
        s.bimestre = QString::number(fim.month() / 2);
        const MontaAnexo12 cat(ContextoCatalogo{ano, uf.isEmpty() ? QStringLiteral("S") : QStringLiteral("N"), uf, {}},
                               s);
        QCOMPARE(cat.calculo(), MontaAnexo12::Calculo::PorClasse);
        FbTransaction tr(db.db());
        tr.start();

        QStringList anos;
        QVector<QMap<QString, qint64>> aMao;
        {
            const BoundSql c = referencias::rreo12(cat, 0, MontaAnexo12::ControlePercentual);
            FbStatement st(tr, c.sql);
            st.execute(c.values);
            while (st.fetch()) {
                anos << st.value(QStringLiteral("ANO")).toString();
                QMap<QString, qint64> linha;
                for (const QString& coluna : colunas)
                    linha.insert(coluna, Money::cents(st.value(coluna)));
                aMao << linha;
            }
        }
        QStringList anosDasRegras;
        {
            const BoundSql c = cat.anosDeInscricao();
            FbStatement st(tr, c.sql);
            st.execute(c.values);
            while (st.fetch())
                anosDasRegras << st.value(0).toString();
        }
        QCOMPARE(anosDasRegras, anos);

        ExecucaoAnexos execucao;
        QVector<Regra> regras;
        for (const QString& a : anos)
            regras << cat.regraDosRestos(a);
        execucao.prepara(db.db(), tr, regras);
        const int preparadas = execucao.leituras();
        for (int i = 0; i < anos.size(); ++i) {
            const QString nome = QStringLiteral("%1 em %2").arg(anos.at(i), DateText::shown(fim));
            QVERIFY2(pelaConsulta(tr, regras.at(i)) == aMao.at(i), qPrintable(nome));
            QVERIFY2(emCentavos(execucao.valores(db.db(), tr, regras.at(i))) == aMao.at(i), qPrintable(nome));
            algumValor = algumValor || aMao.at(i).value(QStringLiteral("PARCELA")) != 0;
        }
        QCOMPARE(execucao.leituras(), preparadas);
    }
    QVERIFY(algumValor);
}

void TestRegrasDosAnexos::escolhaPorGrupo_data()
{
    QTest::addColumn<QVector<Coluna>>("por");
    // Whether a group takes the preferred entries where it has an entry of group 605 instead.
    QTest::addColumn<bool>("porLinhas");
    QTest::addColumn<qint64>("esperado");
    // Accounts 1 and 2 have entries of the preferred group that net to 30 and to zero, account 3 none:
    // 30 + 50 + 70 by account. As one group, the preferred entries' 30 alone.
    QTest::newRow("por conta") << QVector<Coluna>{Coluna::ContaRazao} << false << qint64(15000);
    QTest::newRow("um grupo") << QVector<Coluna>{} << false << qint64(3000);
    // Account and month: account 1's preferred entries are all of March, its other ones of April.
    QTest::newRow("por conta e mes") << QVector<Coluna>{Coluna::ContaRazao, Coluna::MesRazao} << false << qint64(16000);
    // Only account 2 has an entry of group 605: its preferred zero, the others' 40 and 70.
    QTest::newRow("por conta pelas linhas") << QVector<Coluna>{Coluna::ContaRazao} << true << qint64(11000);
    QTest::newRow("um grupo pelas linhas") << QVector<Coluna>{} << true << qint64(3000);
}

// Of each group, the preferred terms' sum where it is not zero, the others' otherwise (rows that net to
// zero, or none), or where the group has a row of other terms: by its statement and by a run, which
// reads it once, when it prepares.
void TestRegrasDosAnexos::escolhaPorGrupo()
{
    QFETCH(QVector<Coluna>, por);
    QFETCH(bool, porLinhas);
    QFETCH(qint64, esperado);
    TestDatabase db;
    db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'Prefeitura', 1)");
    const char* const lancamentos[] = {"1, '1', '2020-03-05', 0, 30.00, '603'", "2, '1', '2020-04-05', 0, 10.00, NULL",
                                       "3, '2', '2020-03-05', 0, 20.00, '603'", "4, '2', '2020-03-06', 20.00, 0, '605'",
                                       "5, '2', '2020-03-07', 0, 50.00, '100'", "6, '3', '2020-05-05', 0, 70.00, NULL",
                                       "7, '3', '2021-01-05', 0, 90.00, NULL"};
    for (const char* l : lancamentos)
        db.exec(QStringLiteral("INSERT INTO CONDIA_JUV (PK_CONDIA_JUV, BALCO, DATAE, DEBIT, CREDI, VINGRUPO, UG, IE) "
                               "VALUES (%1, 1, 10)")
                    .arg(QLatin1String(l)));
    const Condicao todos = regras::entidadeDoLancamentoExiste();
    const Condicao ligados = Condicao::e({todos, Condicao::em(Coluna::VinculoGrupoRazao, {"603", "605"})});
    Regra r;
    r.ate = QDate(2020, 12, 31);
    r.valores = {{QStringLiteral("V"), {}}};
    r.valores[0].escolhas = {
        {por, {{regras::Origem::LancamentoRazao, ligados}}, {{regras::Origem::LancamentoRazao, todos}}}};
    if (porLinhas)
        r.valores[0].escolhas[0].comLinhas = {
            {regras::Origem::LancamentoRazao, Condicao::e({todos, Condicao::em(Coluna::VinculoGrupoRazao, {"605"})})}};

    FbTransaction tr(db.db());
    tr.start();
    QCOMPARE(pelaConsulta(tr, r).value(QStringLiteral("V")), esperado);
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {r});
    const int lidas = execucao.leituras();
    QCOMPARE(emCentavos(execucao.valores(db.db(), tr, r)).value(QStringLiteral("V")), esperado);
    QCOMPARE(execucao.leituras(), lidas);
}

// The statement reads the terms of one origin and condition together, whatever their first day and
// the month or year of their movements: each value is still the sum of its terms' own statements,
// with their signs, a term admitting nothing (or a value of none) 0; terms of another origin, of
// another condition or of another day of the unpaid commitments read apart.
// A rule split by key is its statement's alone: terms that name keys of different sizes, a deduction,
// a rule without a term and a key column its origin has not are refused, and so is the run's reading of
// a term split by key or of one that tests a court's source.
void TestRegrasDosAnexos::regraPorChaveRecusada()
{
    using regras::Origem;
    using regras::Parcela;
    const auto parcela = [](Origem origem, const QVector<Coluna>& chave) {
        Parcela p{origem, Condicao::em(Coluna::ExtraDespesa, {"N"})};
        p.chave = chave;
        return p;
    };
    const QVector<Coluna> fonte{Coluna::GrupoFonteDespesa, Coluna::FonteCodigoDespesa};
    Regra r;
    r.ate = QDate(2020, 12, 31);
    r.valores = {{"A", {parcela(Origem::Empenho, fonte)}}};
    QVERIFY(r.consultaPorChave().sql.contains("GROUP BY CHAVE1, CHAVE2 ORDER BY CHAVE1, CHAVE2"));
    Regra outras = r;
    outras.valores.append({"B", {parcela(Origem::Liquidacao, {Coluna::GrupoFonteDespesa})}});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, outras.consultaPorChave());
    Regra semChave = r;
    semChave.valores.append({"B", {parcela(Origem::Liquidacao, {})}});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, semChave.consultaPorChave());
    Regra comDesconto = r;
    comDesconto.valores[0].descontoSePositivo = {parcela(Origem::Liquidacao, fonte)};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, comDesconto.consultaPorChave());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Regra{{{"A", {}}}, r.ate}.consultaPorChave());
    Regra daConta = r;
    daConta.valores[0].parcelas[0].chave = {Coluna::GrupoFonteConta, Coluna::CodigoFonteConta};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, daConta.consultaPorChave());

    TestDatabase db;
    FbTransaction tr(db.db());
    tr.start();
    ExecucaoAnexos execucao;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, execucao.valores(db.db(), tr, r));
    Regra doTribunal;
    doTribunal.ate = r.ate;
    doTribunal.valores = {{"A", {{Origem::MovimentoCaixa, Condicao::mascaras(Coluna::FonteTribunalConta, {"01%"})}}}};
    QVERIFY(!doTribunal.consulta().sql.isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, execucao.prepara(db.db(), tr, {doTribunal}));
}

void TestRegrasDosAnexos::consultaSomaCadaParcela()
{
    using regras::Origem;
    using regras::Parcela;
    TestDatabase db;
    db.loadFixture("annexes/engine/fixtures/apagar.sql");
    FbTransaction tr(db.db());
    tr.start();

    const Condicao doOrcamento = Condicao::em(Coluna::ExtraDespesa, {"N"});
    const Condicao extra = Condicao::em(Coluna::ExtraDespesa, {"S"});
    const auto doAno = [](const Condicao& c, int ano) {
        return Condicao::e({c, Condicao::em(Coluna::AnoLiquidacao, {QString::number(ano)})});
    };
    Regra r;
    r.ate = QDate(2020, 12, 31);
    // One reading: the months, the first half-year, and the liquidations from July on.
    for (int mes = 1; mes <= 12; ++mes)
        r.valores.append(
            {QStringLiteral("MES%1").arg(mes, 2, 10, QLatin1Char('0')),
             {{Origem::LiquidacaoPorMovimento,
               Condicao::e({doAno(doOrcamento, 2020), Condicao::em(Coluna::MesLiquidacao, {QString::number(mes)})})}}});
    r.valores.append(
        {QStringLiteral("SEMESTRE"),
         {{Origem::LiquidacaoPorMovimento, Condicao::e({doOrcamento, Condicao::menor(Coluna::MesLiquidacao, 7)})}}});
    r.valores.append(
        {QStringLiteral("DESDE_JULHO"), {{Origem::LiquidacaoPorMovimento, doOrcamento, 1, QDate(2020, 7, 1)}}});
    // Years alone, none of them every movement; first days alone, the earliest of them the widest.
    r.valores.append(
        {QStringLiteral("RESTOS"),
         {{Origem::LiquidacaoPorMovimento, doAno(extra, 2019)}, {Origem::LiquidacaoPorMovimento, doAno(extra, 2020)}}});
    r.valores.append({QStringLiteral("PAGO"),
                      {{Origem::Pagamento, doOrcamento, 1, QDate(2020, 3, 1)},
                       {Origem::Pagamento, doOrcamento, -1, QDate(2020, 6, 1)}}});
    // Signs, a term twice, and a first day an origin without a date does not see.
    r.valores.append({QStringLiteral("EMPENHADO"),
                      {{Origem::Empenho, doOrcamento},
                       {Origem::Empenho, doOrcamento, -1, QDate(2020, 7, 1)},
                       {Origem::Empenho, doOrcamento}}});
    r.valores.append({QStringLiteral("DOTACAO"),
                      {{Origem::Dotacao, doOrcamento, 1, QDate(2020, 7, 1)}, {Origem::Dotacao, doOrcamento}}});
    // The unpaid commitments at the rule's end and at the end of 2019: the procedure's day is a reading's.
    r.valores.append({QStringLiteral("A_PAGAR"),
                      {{Origem::APagar, doOrcamento},
                       {Origem::APagarProcessado, doOrcamento, -1},
                       {Origem::APagar, doOrcamento, 1, {}, QDate(2019, 12, 31)}}});
    // The commitments' amounts and their count: the same rows, one reading.
    r.valores.append({QStringLiteral("POR_EMPENHO"), {{Origem::EmpenhoPorEmpenho, doOrcamento}}});
    r.valores.append({QStringLiteral("CONTADOS"), {{Origem::EmpenhoContado, doOrcamento, 1, QDate(2020, 7, 1)}}});
    r.valores.append({QStringLiteral("NENHUM"),
                      {{Origem::Empenho, Condicao::prefixos(Coluna::ContaDespesa, {"9"})},
                       {Origem::Empenho, Condicao::prefixos(Coluna::ContaDespesa, {"9"}), 1, QDate(2020, 7, 1)}}});
    r.valores.append({QStringLiteral("SEM_PARCELAS"), {}});
    // A deduction taken off where positive, and one whose sum is negative, which takes nothing off.
    const Parcela maio{Origem::LiquidacaoPorMovimento,
                       Condicao::e({doAno(doOrcamento, 2020), Condicao::em(Coluna::MesLiquidacao, {"5"})})};
    r.valores.append({QStringLiteral("SEMESTRE_SEM_MAIO"), r.valores.at(12).parcelas, {maio}});
    r.valores.append({QStringLiteral("MAIO_SEM_ESTORNO"), {maio}, {{maio.origem, maio.condicao, -1}}});

    QMap<QString, qint64> esperado;
    for (const ValorRegra& v : r.valores) {
        qint64 somas[2] = {};
        for (int desconto = 0; desconto < 2; ++desconto)
            for (const Parcela& p : desconto ? v.descontoSePositivo : v.parcelas) {
                const BoundSql c = Regra::consultaDaParcela(p, r.ate);
                FbStatement st(tr, c.sql);
                st.execute(c.values);
                QVERIFY(st.fetch());
                somas[desconto] += p.sinal * Money::cents(st.value(0));
            }
        esperado.insert(v.nome, somas[0] - std::max<qint64>(0, somas[1]));
    }
    QCOMPARE(pelaConsulta(tr, r), esperado);
    // Liquidations in January, February, May and June; a carried commitment liquidated in 2019.
    QCOMPARE(esperado.value("MES05"), qint64(60000));
    QCOMPARE(esperado.value("SEMESTRE"), qint64(168000));
    QCOMPARE(esperado.value("SEMESTRE_SEM_MAIO"), qint64(108000));
    QCOMPARE(esperado.value("MAIO_SEM_ESTORNO"), qint64(60000));
    QCOMPARE(esperado.value("RESTOS"), qint64(70000));
    QVERIFY(esperado.value("PAGO") != 0 && esperado.value("EMPENHADO") != 0 && esperado.value("A_PAGAR") != 0);
    QVERIFY(esperado.value("POR_EMPENHO") != 0 && esperado.value("CONTADOS") != 0);
    // Readings: the liquidations of the budget, of the carried sheets, the payments, the commitments,
    // the appropriation, the commitments one by one with their count, the commitments admitting
    // nothing, and the unpaid ones by day (what is left and what of it was liquidated, one reading).
    static const QRegularExpression leitura(QStringLiteral("\\) G\\d+( CROSS JOIN|$)"));
    QCOMPARE(r.consulta().sql.count(leitura), 9);
}

void TestRegrasDosAnexos::retencoesComoAsConsultas_data()
{
    using regras::Origem;
    QTest::addColumn<int>("origem");
    QTest::addColumn<Condicao>("condicao");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QString>("aMao");
    QTest::addColumn<qint64>("centavos");

    const auto tipos = [](const QStringList& t) { return Condicao::em(Coluna::TipoConta, t); };
    const QString pagos = QStringLiteral(
        "SELECT SUM(R.VALOR) FROM EXTRA X INNER JOIN DESDIS F ON F.FICHA_EXTRA = X.EXTRA INNER JOIN DESPES E ON "
        "E.FICHA = F.FICHA INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP INNER JOIN DESCON D ON D.CONTA = "
        "R.CONTA WHERE R.DTLAN <= ? AND ");
    // Sheet 60's record has a namesake of another entity, whose account is one to recover; a payment
    // from a detail there is not still left its account.
    QTest::newRow("pagamentos por número")
        << int(Origem::PagamentoDaExtra)
        << Condicao::e({Condicao::prefixos(Coluna::ContaExtra, {"2188_01"}), tipos({"FU", "FA"})}) << QDate(2020, 6, 30)
        << pagos + "X.BALCO_JUV LIKE '2188_01%' AND D.TIPO IN ('FU', 'FA')" << qint64(1300);
    QTest::newRow("pagamentos de qualquer entidade")
        << int(Origem::PagamentoDaExtra)
        << Condicao::e({Condicao::prefixos(Coluna::ContaExtra, {"1138"}), tipos({"QE"})}) << QDate(2021, 12, 31)
        << pagos + "X.BALCO_JUV LIKE '1138%' AND D.TIPO = 'QE'" << qint64(2700);
    QTest::newRow("pagamentos da entidade")
        << int(Origem::PagamentoDaExtra)
        << Condicao::e({Condicao::prefixos(Coluna::ContaExtra, {"1138"}), Condicao::em(Coluna::ExtraDaEntidade, {"S"}),
                        tipos({"QE"})})
        << QDate(2021, 12, 31) << pagos + "X.BALCO_JUV LIKE '1138%' AND D.TIPO = 'QE' AND X.EMPRESA = F.EMPRESA"
        << qint64(1300);
    QTest::newRow("arrecadação pela fonte do detalhe")
        << int(Origem::ArrecadacaoDaExtra)
        << Condicao::e({Condicao::prefixos(Coluna::ContaExtra, {"2188"}, {"2188_01"}),
                        Condicao::prefixos(Coluna::FonteConta, {"_.113"})})
        << QDate(2020, 12, 31)
        << QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN DESCON_DETALHE D ON D.CONTA = R.CONTA AND "
                          "D.CONTAD = R.CONTAD INNER JOIN RECDIS F ON F.FICHA = R.FICHA INNER JOIN EXTRA X ON "
                          "X.EXTRA = F.FICHA_EXTRA WHERE R.DTLAN <= ? AND X.BALCO_JUV LIKE '2188%' AND X.BALCO_JUV "
                          "NOT LIKE '2188_01%' AND D.FONTE_STN LIKE '_.113%'")
        << qint64(700);
    // The record of no entity and the one of no account leave the collection's own account; so does a
    // sheet of no record.
    const QString porConta = QStringLiteral(
        "SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN DESCON D ON D.CONTA = R.CONTA INNER JOIN RECDIS A ON A.FICHA "
        "= R.FICHA LEFT JOIN EXTRA X ON X.EXTRA = A.FICHA_EXTRA AND X.EMPRESA = A.EMPRESA WHERE R.DTLAN <= ? AND ");
    QTest::newRow("arrecadação pela conta retida")
        << int(Origem::ArrecadacaoPorConta)
        << Condicao::e({Condicao::prefixos(Coluna::ContaDaArrecadacao, {"2188"}), tipos({"FU", "FA"})})
        << QDate(2020, 12, 31)
        << porConta + "COALESCE(X.BALCO_JUV, R.BALCO_PATRIM) LIKE '2188%' AND D.TIPO IN ('FU', 'FA')" << qint64(4500);
    QTest::newRow("arrecadação pela conta a recuperar")
        << int(Origem::ArrecadacaoPorConta)
        << Condicao::e({Condicao::prefixos(Coluna::ContaDaArrecadacao, {"1138"}), tipos({"FU", "QE"})})
        << QDate(2020, 12, 31)
        << porConta + "COALESCE(X.BALCO_JUV, R.BALCO_PATRIM) LIKE '1138%' AND D.TIPO IN ('FU', 'QE')" << qint64(2100);
    // Reconciled by the day, posted after it or not at all.
    const auto extrato = [](const char* coluna, const char* tipos) {
        return QStringLiteral("SELECT SUM(O.%1) FROM ORDCAIBANCO O INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE "
                              "D.TIPO IN (%2) AND O.DTCONCILIA <= ? AND (O.DTCONTABILIZADO > ? OR O.DTCONTABILIZADO "
                              "IS NULL)")
            .arg(QLatin1String(coluna), QLatin1String(tipos));
    };
    QTest::newRow("créditos não contabilizados") << int(Origem::ExtratoCredito) << tipos({"FU", "FA"})
                                                 << QDate(2021, 6, 30) << extrato("CREDI", "'FU', 'FA'") << qint64(400);
    QTest::newRow("créditos já contabilizados") << int(Origem::ExtratoCredito) << tipos({"FU", "FA"})
                                                << QDate(2021, 7, 1) << extrato("CREDI", "'FU', 'FA'") << qint64(0);
    QTest::newRow("débitos não contabilizados") << int(Origem::ExtratoDebito) << tipos({"FU", "QE"})
                                                << QDate(2021, 6, 30) << extrato("DEBIT", "'FU', 'QE'") << qint64(375);
}

// The payments and collections of the extra-budget records and the bank statement's entries not yet
// posted: each term's statement, and a run's reading of it, against a statement written by hand on the
// withholdings' edges, and the figure it gives.
void TestRegrasDosAnexos::retencoesComoAsConsultas()
{
    QFETCH(int, origem);
    QFETCH(Condicao, condicao);
    QFETCH(QDate, ate);
    QFETCH(QString, aMao);
    QFETCH(qint64, centavos);
    TestDatabase db;
    db.loadFixture(kRetencoesDoEnsino);
    FbTransaction tr(db.db());
    tr.start();
    Regra r;
    r.ate = ate;
    r.valores = {{QStringLiteral("V"), {{regras::Origem(origem), condicao}}}};
    FbStatement st(tr, aMao);
    st.execute(QVariantList(aMao.count(QLatin1Char('?')), ate));
    QVERIFY(st.fetch());
    QCOMPARE(Money::cents(st.value(0)), centavos);
    QCOMPARE(pelaConsulta(tr, r).value("V"), centavos);
    ExecucaoAnexos execucao;
    execucao.prepara(db.db(), tr, {r});
    QCOMPARE(emCentavos(execucao.valores(db.db(), tr, r)).value("V"), centavos);

    // The withholdings of the RPPS's contributions with the accounts told apart by their type and by
    // their detail's source: the fixture's accounts of one type and another source part them.
    const auto retencoes = [&tr](const QString& tipoConta) {
        const MontaAnexo8 c(nacional2020(), QStringLiteral("31.12.2020"), QStringLiteral("6"),
                            RreoAnexo8::pecasSql(QStringLiteral("6"), QStringLiteral("S"), {}, 2020, tipoConta));
        return pelaConsulta(tr, *c.regra(111, MontaAnexo8::Disponibilidade));
    };
    QVERIFY(retencoes(QStringLiteral("S")) != retencoes(QStringLiteral("N")));
    tr.rollback();
}

void TestRegrasDosAnexos::semCaixaComoAsConsultas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::newRow("por classe, 2019") << 2019 << QStringLiteral("S") << QStringLiteral("SP");
    QTest::newRow("por classe, GO") << 2020 << QStringLiteral("N") << QStringLiteral("GO");
    QTest::newRow("por classe, GO no leiaute nacional") << 2019 << QStringLiteral("S") << QStringLiteral("GO");
    QTest::newRow("por subfuncao, 2020") << 2020 << QStringLiteral("S") << QStringLiteral("SP");
    QTest::newRow("por subfuncao, RO") << 2020 << QStringLiteral("N") << QStringLiteral("RO");
    QTest::newRow("por subfuncao, fonte 500") << 2022 << QStringLiteral("S") << QStringLiteral("SP");
    QTest::newRow("por subfuncao, RO, fonte 500") << 2022 << QStringLiteral("N") << QStringLiteral("RO");
}

// The health annex's line 45 (the unprocessed commitments of the year's own resources the cash does not
// cover): at mid-year and at the year's end, its rule gives, by its statement and by the run's reading
// (of every sheet and of those admitted), what the statements the module wrote by hand gave, and the
// editions that leave the line alone at mid-year have no rule then.
void TestRegrasDosAnexos::semCaixaComoAsConsultas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    TestDatabase db;
    db.loadFixture(QStringLiteral("annexes/engine/fixtures/caixa_saude.sql"));
    bool algumValor = false;
    for (const QDate& fim : {QDate(ano, 6, 30), QDate(ano, 12, 31)}) {
        const ContextoCatalogo contexto{ano, layout, uf, {}};
        ContextoSaude s;
        s.dataFim = fim;
        s.bimestre = QString::number(fim.month() / 2);
        FbTransaction tr(db.db());
        tr.start();
        if (const BoundSql entidade = MontaAnexo12(contexto, s).consultaDaEntidadeDaSaude(); !entidade.isEmpty()) {
            FbStatement st(tr, entidade.sql);
            st.execute(entidade.values);
            QVERIFY(st.fetch());
            s.entidadeDaSaude = st.value(0);
            QCOMPARE(s.entidadeDaSaude.toInt(), 1);
        }
        const MontaAnexo12 cat(contexto, s);
        const bool porClasse = cat.calculo() == MontaAnexo12::Calculo::PorClasse;
        const bool go = uf == QLatin1String("GO");
        const std::optional<Regra> regra = cat.regra(45, MontaAnexo12::SemCaixa);
        QCOMPARE(bool(regra), fim.month() == 12 || (go && layout != QLatin1String("S")));
        if (!regra)
            continue;

        // The statements the module wrote by hand.
        const QDate dia = go ? fim : QDate(ano, 12, 31);
        const QString data = QLatin1Char('\'') + DateText::forStatement(dia) + QLatin1Char('\'');
        const QString deAPagar = QStringLiteral(" FROM CALCULA_APAGAR(%1) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                                "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE D.EXTRA = 'N' AND "
                                                "EXTRACT(YEAR FROM DESPES.DATAE) = %2 ")
                                     .arg(data)
                                     .arg(ano);
        QString aMao;
        if (porClasse) {
            const QString empresa =
                QStringLiteral("AND DE.EMPRESA = (SELECT FIRST 1 EMPRESA FROM DESDIS WHERE FUNCAO = '10')");
            const QString fonte =
                go ? QStringLiteral(" AND ((((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '100%') ") + empresa +
                         QStringLiteral(") OR ((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '102%')) ")
                   : QStringLiteral(" AND (((D.FONTE_STN LIKE '1.001%') AND (D.TIPO_MSC = 'SD')) OR "
                                    "(D.FONTE_STN LIKE '1.211%')) ");
            const QString empenhos = deAPagar + QStringLiteral("AND (D.CFPRO LIKE '10%') ") +
                                     QString(fonte).remove(empresa) +
                                     (go ? QStringLiteral(" AND (DESPES.CATEC NOT LIKE '3.3.90.30.07%') ") : QString());
            aMao = QStringLiteral("SELECT (SELECT SUM(COALESCE(A.NPROCESSADO, 0))") + empenhos +
                   QStringLiteral(") AS EMPENHOS, (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) FROM ORDCAI OD INNER "
                                  "JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA INNER JOIN "
                                  "DESCON DE ON DE.CONTA = D.CONTA WHERE OD.DTLAN <= ") +
                   data + fonte + QStringLiteral(") + COALESCE((SELECT SUM(COALESCE(A.PROCESSADO * -1, 0))") +
                   empenhos + QStringLiteral("), 0) AS SALDO FROM RDB$DATABASE");
        } else {
            const QString p = uf == QLatin1String("RO") ? QStringLiteral("_") : QStringLiteral("1");
            const auto fontes = [&](const char* semMarca) {
                if (ano >= 2022)
                    return QStringLiteral("AND ((D.FONTE_STN LIKE '%1.500%') AND (D.COMPFR_STN LIKE '1002%')) ").arg(p);
                return QStringLiteral("AND ((D.FONTE_STN LIKE '%1.211%') OR ((D.FONTE_STN LIKE '%1.001%') AND "
                                      "(COALESCE(D.TIPO_MSC, '%2') = 'SD'))) ")
                    .arg(p, QLatin1String(semMarca));
            };
            aMao =
                QStringLiteral("SELECT SUM(COALESCE(A.NPROCESSADO, 0)) AS EMPENHOS, (SELECT COALESCE(SUM(OD.CREDI - "
                               "OD.DEBIT), 0) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND "
                               "D.CONTA = OD.CONTA WHERE OD.DTLAN <= ") +
                data + QLatin1Char(' ') + fontes("N") +
                QStringLiteral(") - COALESCE(SUM(COALESCE(A.PROCESSADO, 0)), 0) AS SALDO") + deAPagar + fontes("SD");
        }

        const QMap<QString, qint64> esperado = pelaConsulta(tr, *regra, aMao);
        const QString nome = DateText::shown(fim);
        QVERIFY2(pelaConsulta(tr, *regra) == esperado, qPrintable(nome));
        for (const qint64 linhas : {ExecucaoAnexos::kLinhasLidasInteiras, qint64(0)}) {
            ExecucaoAnexos execucao(linhas);
            execucao.prepara(db.db(), tr, {*regra});
            const int preparadas = execucao.leituras();
            QVERIFY2(emCentavos(execucao.valores(db.db(), tr, *regra)) == esperado, qPrintable(nome));
            QCOMPARE(execucao.leituras(), preparadas);
        }
        algumValor = algumValor ||
                     (esperado.value(QStringLiteral("EMPENHOS")) != 0 && esperado.value(QStringLiteral("SALDO")) != 0);
    }
    QVERIFY(algumValor);
}

// A line's values in cents by name, as a column of a test's table.
using ValoresEmCentavos = QMap<QString, qint64>;

void TestRegrasDosAnexos::razaoDasTransferenciasDaSaude_data()
{
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<ValoresEmCentavos>("esperado");
    const auto valores = [](qint64 inicial, qint64 atual, qint64 empenhado, qint64 liquidado, qint64 pago) {
        return QMap<QString, qint64>{{"DOT_INICIAL", inicial * 100},
                                     {"DOT_ATUAL", atual * 100},
                                     {"DEMP_ACUMULADA", empenhado * 100},
                                     {"DLIQ_ACUMULADA", liquidado * 100},
                                     {"DPAG_ACUMULADA", pago * 100}};
    };
    QTest::newRow("1º bimestre") << QDate(2022, 2, 28) << valores(1300, 1300, 433, 33, 0);
    QTest::newRow("3º bimestre") << QDate(2022, 6, 30) << valores(1300, 1355, 518, 93, 0);
    QMap<QString, qint64> sexto = valores(1300, 1355, 628, 203, 110);
    sexto.insert("NPROCESSADA", 42500);
    QTest::newRow("6º bimestre") << QDate(2022, 12, 31) << sexto;
}

// Line 107 of LAYOUT1506 sums the ledger's entries by their function, subfunction and sheet, of any
// entity (99 is none), dated up to the period's end (the next year's January is not the period's
// January): the hand statement, the rule's statement and both readings of the run (whole, and only the
// entries the line admits) give the figures worked out from saude.sql. A rule with no end, as the
// fiscal-management annexes' balances are, prepared in the same run counts every entry of the
// same ledger origin, whatever its date.
void TestRegrasDosAnexos::razaoDasTransferenciasDaSaude()
{
    using regras::Origem;
    QFETCH(QDate, fim);
    QFETCH(ValoresEmCentavos, esperado);
    TestDatabase db;
    db.loadFixture(QStringLiteral("annexes/engine/fixtures/saude.sql"));
    ContextoCatalogo contexto;
    contexto.ano = 2022;
    contexto.layout = QStringLiteral("S");
    contexto.uf = QStringLiteral("SP");
    const std::unique_ptr<CatalogoAnexo> c =
        anexo12::catalogo("", {contexto.layout}, {contexto.uf}, true).cria(contexto, fim);
    const Regra regra = *static_cast<const MontaAnexo12&>(*c).regra(107, MontaAnexo12::Despesa);
    Regra semFim;
    semFim.valores = {{QStringLiteral("EMPENHADO"),
                       {{Origem::LancamentoRazao, Condicao::e({Condicao::em(Coluna::FuncaoRazao, {"10"}),
                                                               Condicao::prefixos(Coluna::ContaRazao, {"62213"})})}}}};

    FbTransaction tr(db.db());
    tr.start();
    QCOMPARE(pelaConsulta(tr, regra,
                          SqlList::inlined(
                              referencias::rreo12(static_cast<const MontaAnexo12&>(*c), 107, MontaAnexo12::Despesa))),
             esperado);
    QCOMPARE(pelaConsulta(tr, regra), esperado);
    for (const qint64 inteiras : {ExecucaoAnexos::kLinhasLidasInteiras, qint64(0)}) {
        ExecucaoAnexos execucao(inteiras);
        execucao.prepara(db.db(), tr, {regra, semFim});
        const int lidas = execucao.leituras();
        QCOMPARE(emCentavos(execucao.valores(db.db(), tr, regra)), esperado);
        // 400 + 25 + 60 + 40 + 90 on the period's edges and after it, and 14 to 24 of the near-misses
        // of function 10.
        QCOMPARE(emCentavos(execucao.valores(db.db(), tr, semFim)).value("EMPENHADO"), qint64(82400));
        QCOMPARE(execucao.leituras(), lidas);
    }
}

// A reading of the ledger's entries only for what its terms admit writes the admissions of one account
// as that account and the OR of their other tests: terms of one account that differ in the source, an
// account within another's prefix, an entity that must exist (Razao) and a null source each still sum
// only their own entries (saude.sql has account 622130101 in five sources, one null, 622100000 beside
// it, and an entity 99 that TABEMPRESA lacks); a term that names no account has its reading ask for
// every admission as it is, also where it is prepared with them.
void TestRegrasDosAnexos::razaoLidoPelasContas()
{
    using regras::Origem;
    TestDatabase db;
    db.loadFixture(QStringLiteral("annexes/engine/fixtures/saude.sql"));
    const auto conta = [](const char* prefixo) { return Condicao::prefixos(Coluna::ContaRazao, {prefixo}); };
    const auto fonte = [](const QStringList& prefixos) { return Condicao::prefixos(Coluna::FonteRazao, prefixos); };
    Regra pelaConta;
    pelaConta.ate = QDate(2022, 12, 31);
    pelaConta.valores = {
        {QStringLiteral("A"), {{Origem::LancamentoRazao, Condicao::e({conta("622130"), fonte({"1.600"})})}}},
        {QStringLiteral("B"), {{Origem::LancamentoRazao, Condicao::e({conta("622130"), fonte({"1.605", "1.710"})})}}},
        {QStringLiteral("C"),
         {{Origem::LancamentoRazao, Condicao::e({conta("6221"), Condicao::nulo(Coluna::FonteRazao)})}}},
        {QStringLiteral("D"), {{Origem::Razao, Condicao::e({conta("622130"), fonte({"1.600"})})}}},
        {QStringLiteral("F"), {{Origem::LancamentoRazao, Condicao::e({conta("6221"), fonte({"1.600"})})}}}};
    Regra semConta;
    semConta.ate = pelaConta.ate;
    semConta.valores = {{QStringLiteral("E"), {{Origem::LancamentoRazao, fonte({"1.6"})}}}};

    FbTransaction tr(db.db());
    tr.start();
    for (const qint64 inteiras : {ExecucaoAnexos::kLinhasLidasInteiras, qint64(0)})
        for (const bool juntas : {false, true}) {
            ExecucaoAnexos execucao(inteiras);
            if (juntas) {
                execucao.prepara(db.db(), tr, {pelaConta, semConta});
            } else {
                execucao.prepara(db.db(), tr, {pelaConta});
                execucao.prepara(db.db(), tr, {semConta});
            }
            const int lidas = execucao.leituras();
            for (const Regra& r : {pelaConta, semConta})
                QCOMPARE(emCentavos(execucao.valores(db.db(), tr, r)), pelaConsulta(tr, r));
            QCOMPARE(execucao.leituras(), lidas);
        }
    // The sums differ, so that a reading that lost a term's source or entity test would show.
    const QMap<QString, qint64> esperado = pelaConsulta(tr, pelaConta);
    QVERIFY(esperado.value("A") != esperado.value("D"));
    QVERIFY(esperado.value("B") != 0 && esperado.value("C") != 0 && esperado.value("F") != esperado.value("A"));
}

QTEST_MAIN(TestRegrasDosAnexos)
#include "tst_RegrasDosAnexos.moc"
