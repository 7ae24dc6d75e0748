#include "tests/annexes/referencias/ReferenciaRreo8.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/Regra.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QDate>
#include <QRegularExpression>

#include <stdexcept>

// Annex 8's statements as they were written by hand, each line's sums in SQL: the reference its rules
// are compared with. Nothing here is run by the program.
namespace {

using regras::Coluna;
using regras::Condicao;

QString troca(QString texto, const QString& de, const QString& para)
{
    return texto.replace(de, para, Qt::CaseSensitive);
}

QString l(const char* a)
{
    return QString::fromLatin1(a);
}

// A value bound to its mark: a date, a year.
BoundSql marca(const QVariant& valor)
{
    return {QStringLiteral("?"), {valor}};
}

// Text alone, to start a statement that binds values further on.
BoundSql texto(const QString& t)
{
    return {t, {}};
}

BoundSql texto(const BoundSql& t)
{
    return t;
}

// The FUNDEB's sources of any exercise on the sheet or account D.
const char* const kFontesFundeb = "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE "
                                  "'_.114%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR "
                                  "(D.FONTE_STN LIKE '_.117%')) ";

// GO's court's resource code of the expense sheet D.
QString codigoGo(const char* padrao)
{
    return QStringLiteral("((D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '%1%')").arg(l(padrao));
}

// (campo LIKE 'a') OR (campo LIKE 'b') ..., in parentheses.
QString emConjunto(const QString& campo, const QStringList& padroes)
{
    QStringList partes;
    for (const QString& p : padroes)
        partes << QStringLiteral("(%1 LIKE '%2')").arg(campo, p);
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString ou(const QString& campo, std::initializer_list<const char*> padroes)
{
    QStringList p;
    for (const char* x : padroes)
        p << l(x);
    return emConjunto(campo, p);
}

// Leaves out the commitments of the payroll and those that refer to one.
const char* const kComDespesaPessoal = "AND NOT Y.TPEM = 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = "
                                       "COALESCE(Y.PKEMPA, 0) AND A.TPEM = 'RD') ";
// What is committed and not liquidated.
const char* const kNaoProcessada = ", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                                   "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ";

QString naoProcessada(const MontaAnexo8& c)
{
    return c.pecas().naoProcessada ? l(kNaoProcessada) : QString();
}

// ---------------------------------------------------------------------------------------------
// The statements' own tables, by edition
// ---------------------------------------------------------------------------------------------

using Condicoes = EdicaoDeTabela<QString>;
using MudancaDeCondicao = Mudanca<QString>;

const QString kFonteDaFicha = QStringLiteral("D.FONTE_STN");

// The FUNDEB's surplus (lines 31 and 32): the sources of the exercise's and of earlier exercises' cash.
const Condicoes kSuperavit2021{
    {31, ou(kFonteDaFicha, {"1.112%", "1.113%", "1.114%", "1.115%", "1.116%", "1.117%", "1.118%", "1.119%", "1.129%"})},
    {32, ou(kFonteDaFicha, {"2.112%", "2.113%", "2.114%", "2.115%", "2.116%", "2.117%", "2.118%", "2.119%", "2.129%"})},
};

const Condicoes kSuperavit2022(kSuperavit2021,
                               {
                                   MudancaDeCondicao::troca(31, ou(kFonteDaFicha, {"1.540%", "1.541%", "1.542%"})),
                                   MudancaDeCondicao::troca(32, ou(kFonteDaFicha, {"2.540%", "2.541%", "2.542%"})),
                               });

struct EdicaoReferencia8
{
    const Condicoes* superavit = nullptr;
    // GO's line 61: the committed expense, not the liquidated.
    bool empenhadoGo = false;
    // GO's line 72: the payments of the budget's commitments, by the source the table of sources has.
    bool rateadoGo = false;
};

const Edicao<EdicaoReferencia8> kEdicoesReferencia8[] = {
    {2019, 2019, "GO", {}},
    {2020, 2020, "GO", {nullptr, true}},
    {2021, 2021, "GO", {nullptr, true, true}},
    {2021, 2021, layouts::kNacional, {&kSuperavit2021}},
    {2022, 2022, layouts::kNacional, {&kSuperavit2022}},
};

EdicaoReferencia8 edicao(const MontaAnexo8& c)
{
    const EdicaoReferencia8* e = edicaoDe(VarianteAnexo::de(c.contexto()), kEdicoesReferencia8);
    return e ? *e : EdicaoReferencia8();
}

// ---------------------------------------------------------------------------------------------
// Revenue
// ---------------------------------------------------------------------------------------------

// A revenue condition in a statement, with a leading AND (nothing where it admits every sheet): the
// revenue sheet's columns on `ficha`, those of the sheet a deduction reduces on `deduzida`.
BoundSql eNaReceita(const Condicao& c, const QString& ficha, const QString& deduzida = QStringLiteral("X"))
{
    if (c.sempre())
        return {};
    BoundSql s;
    const QString texto = c.sql(
        [&](Coluna coluna) {
            switch (coluna) {
            case Coluna::CodigoReceita:
                return ficha + QStringLiteral(".CODRE");
            case Coluna::FonteReceita:
                return ficha + QStringLiteral(".FONTE_STN");
            case Coluna::CodigoDeduzida:
                return deduzida + QStringLiteral(".CODRE");
            case Coluna::FonteDeduzida:
                return deduzida + QStringLiteral(".FONTE_STN");
            default:
                throw std::invalid_argument("a revenue line tests only codes and sources");
            }
        },
        s.values);
    s.sql = QStringLiteral(" AND ") + texto + QLatin1Char(' ');
    return s;
}

// The collections up to the period's end on `alias`.
BoundSql arrecadadoAte(const MontaAnexo8& c, const QString& alias = QStringLiteral("Z"))
{
    return texto(alias + QStringLiteral(".DTLAN + 0 <= ")) + marca(c.fim());
}

// The revenue, expense and unpaid-commitment statements sum each account's movements in sub-selects
// that reach them through the account's key; their dates are compared as "+ 0" so that Firebird does
// not also walk the date index, which for a period up to December marks every movement of the year
// again for each account.
BoundSql receitaTemporario(const MontaAnexo8& catalogo, int codigo)
{
    const MontaAnexo8::CondicoesDaReceita c = catalogo.condicoesDaReceita(codigo);
    const BoundSql r = eNaReceita(c.receita, QStringLiteral("Y"));
    const BoundSql d = eNaReceita(c.deducoes, QStringLiteral("Y"));
    const BoundSql naConta = eNaReceita(c.receita, QStringLiteral("A"));
    const BoundSql naDeducao = eNaReceita(c.deducoes, QStringLiteral("A"), QStringLiteral("C"));
    const BoundSql p = marca(catalogo.fim());
    const BoundSql ate = arrecadadoAte(catalogo);
    return texto(QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                                "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                                "WHERE Y.EXTRA = 'N' ") +
                 r + QStringLiteral("AND Z.DTLAN + 0 <= ")) +
           p +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           r + QStringLiteral("AND Y.FICHA = A.FICHA AND ") + ate +
           (QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A WHERE A.EXTRA = 'N' ") + naConta +
            QStringLiteral("GROUP BY A.FICHA "
                           "UNION ALL "
                           "SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, "
                           "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                           "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
            d + QStringLiteral("AND Z.DTLAN + 0 <= ")) +
           p +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER "
                          "JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND ") + ate +
           (QStringLiteral("),0) AS ARRECADACAO_ACUMULADA "
                           "FROM RECDIS A "
                           "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                           "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                           "WHERE A.EXTRA = 'N' ") +
            naDeducao +
            QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) "
                           "SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                           "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA "));
}

// The permanent FUNDEB's line whose figures are what goes to the fund: its deduction accounts alone.
constexpr int kDestinadoAoFundeb = 17;

BoundSql receitaPermanente(const MontaAnexo8& catalogo, int codigo)
{
    const MontaAnexo8::CondicoesDaReceita condicoes = catalogo.condicoesDaReceita(codigo);
    const Condicao& c = condicoes.receita;
    const BoundSql r = eNaReceita(c, QStringLiteral("Y"));
    const BoundSql naConta = eNaReceita(c, QStringLiteral("A"));
    const BoundSql p = marca(catalogo.fim());
    const BoundSql ate = arrecadadoAte(catalogo);
    // Line 17, what goes to the FUNDEB: its deduction accounts alone, turned positive.
    const bool destinado = codigo == kDestinadoAoFundeb;
    const BoundSql receita =
        QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR)%1 AS VALORINICIAL, "
                       "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                       "Y.EXTRA = 'N' ")
            .arg(destinado ? QStringLiteral(" * -1") : QString()) +
        r + QStringLiteral(" AND Z.DTLAN + 0 <= ") + p +
        QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, COALESCE((SELECT SUM(Z.VAREC)%1 FROM ")
            .arg(destinado ? QStringLiteral(" * -1") : QString()) +
        QStringLiteral("RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") + r +
        QStringLiteral(" AND Y.FICHA = A.FICHA AND ") + ate +
        QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A WHERE A.EXTRA = 'N' ") + naConta +
        QStringLiteral(" GROUP BY A.FICHA ");
    BoundSql deducao;
    if (!destinado) {
        const BoundSql d = eNaReceita(condicoes.deducoes, QStringLiteral("Y"));
        const BoundSql naDeducao = eNaReceita(condicoes.deducoes, QStringLiteral("A"), QStringLiteral("C"));
        deducao = QStringLiteral("UNION ALL SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
                                 "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                                 "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
                  d + QStringLiteral(" AND Z.DTLAN + 0 <= ") + p +
                  QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, "
                                 "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                                 "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
                  d + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND ") + ate +
                  QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A "
                                 "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                                 "INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
                  naDeducao + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ");
    }
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (") + receita + deducao +
           QStringLiteral(") SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                          "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// ---------------------------------------------------------------------------------------------
// Expense
// ---------------------------------------------------------------------------------------------

// The expense sheets' columns a line's condition tests, and the commitment's own nature.
QString naFichaDaDespesa(Coluna coluna, const QString& ficha, const QString& empenho)
{
    switch (coluna) {
    case Coluna::ClasseDoEmpenho:
        return QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)").arg(empenho);
    case Coluna::ExtraDespesa:
    case Coluna::ProgramaDespesa:
    case Coluna::FonteDespesa:
    case Coluna::EtapaDespesa:
    case Coluna::TipoMscDespesa:
    case Coluna::ClasseDespesa:
    case Coluna::ClassePropriaDespesa:
    case Coluna::ComplementoDespesa:
    case Coluna::ComplementoGravadoDespesa:
    case Coluna::FamiliaFonteDespesa:
        return regras::expressaoDaColuna(coluna).replace(QLatin1String("D."), ficha + QLatin1Char('.'));
    default:
        throw std::invalid_argument("an expense line tests only its sheet's columns and its commitment's nature");
    }
}

// A line's condition in a statement, in parentheses, its values bound: the sheet's columns on
// `ficha`, the commitment's nature on `empenho`. A line without a condition totals every sheet.
BoundSql naDespesa(const Condicao& c, const QString& ficha, const QString& empenho = QStringLiteral("Y"))
{
    if (c.sempre())
        return texto(QStringLiteral("(1 = 1)"));
    BoundSql s;
    s.sql = QLatin1Char('(') +
            c.sql([&](Coluna coluna) { return naFichaDaDespesa(coluna, ficha, empenho); }, s.values) + QLatin1Char(')');
    return s;
}

// The committed (without the payroll's commitments), liquidated and paid sums of a line's sheet
// B.FICHA that meet `condicao` (on D and Y), up to `fim`, bound, over the sheet's movements.
struct SomasDaDespesa
{
    BoundSql empenhada;
    BoundSql liquidada;
    BoundSql paga;
};

SomasDaDespesa somasDaDespesa(const BoundSql& condicao, const QDate& fim)
{
    const BoundSql ate =
        texto(QStringLiteral(" + 0 <= ")) + marca(fim) + QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N'),0)");
    return {
        QStringLiteral("COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
            condicao + (QLatin1Char(' ') + l(kComDespesaPessoal) + QStringLiteral(" AND Y.DATAE")) + ate,
        QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                       "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
            condicao + QStringLiteral(" AND V.DATAE") + ate,
        QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                       "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
            condicao + QStringLiteral(" AND V.DTLAN") + ate};
}

BoundSql despesaTemporario(const MontaAnexo8& catalogo, int codigo, int tipo)
{
    const Condicao c = catalogo.condicaoDaDespesa(codigo, tipo).value_or(Condicao());
    const BoundSql filtro = naDespesa(c, QStringLiteral("D"));
    const SomasDaDespesa somas = somasDaDespesa(filtro, catalogo.fim());
    const BoundSql naConta = naDespesa(c, QStringLiteral("B"));
    const QString somaLiquidada = MontaAnexo8::apuracaoPara(catalogo.contexto()).deducoesLegais
                                      ? QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA")
                                      : QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA");
    return texto(QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS "
                                "DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                                "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
                 filtro + QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= ")) +
           marca(catalogo.fim()) + QStringLiteral("),0),0) AS VlAtualizado, ") + somas.empenhada +
           QStringLiteral(" as DESPESA_EMP_ACUMULADA, ") + somas.liquidada +
           QStringLiteral(" AS DESPESA_LIQ_ACUMULADA ,") + somas.paga +
           (QStringLiteral(" AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + naConta +
            QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA) "
                           "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                           "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, ") +
            somaLiquidada + QStringLiteral(", SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
            naoProcessada(catalogo) + QStringLiteral(" from PREVISAO_DESPESA"));
}

BoundSql despesaPermanente(const MontaAnexo8& catalogo, int codigo, int tipo)
{
    const bool naturezaDoEmpenho = catalogo.naturezasDeEnsino() && tipo == MontaAnexo8::Despesa;
    const Condicao c = catalogo.condicaoDaDespesa(codigo, tipo).value_or(Condicao());
    const BoundSql filtro = naDespesa(c, QStringLiteral("D"));
    // The committed, liquidated and paid amounts judged by the commitment's own nature; the
    // appropriation keeps the budget line's.
    const BoundSql doEmpenho =
        naturezaDoEmpenho ? naDespesa(c.comColuna(Coluna::ClasseDespesa, Coluna::ClasseDoEmpenho), QStringLiteral("D"))
                          : filtro;
    const BoundSql p = marca(catalogo.fim());
    const SomasDaDespesa somas = somasDaDespesa(doEmpenho, catalogo.fim());
    const BoundSql naConta = naDespesa(c, QStringLiteral("B"));
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(B.DOTAC),0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z INNER JOIN DESDIS D "
                          "ON D.ficha = Z.ficha WHERE ") +
           filtro + QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= ") + p +
           QStringLiteral("),0) AS VlAtualizado, ") + somas.empenhada + QStringLiteral(" as DESPESA_EMP_ACUMULADA, ") +
           somas.liquidada + QStringLiteral(" AS DESPESA_LIQ_ACUMULADA, ") + somas.paga +
           QStringLiteral(" AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE B.EXTRA = 'N' AND ") + naConta +
           QStringLiteral(" GROUP BY B.FICHA) "
                          "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           naoProcessada(catalogo) + QStringLiteral(" from PREVISAO_DESPESA");
}

// ---------------------------------------------------------------------------------------------
// Unpaid commitments of earlier exercises
// ---------------------------------------------------------------------------------------------

// A carried-over line's condition in a statement, in parentheses, its values bound: the commitment's
// columns on the alias `empenho`, its sheet's on `ficha`.
BoundSql naDespesaDoResto(const Condicao& c, const QString& empenho, const QString& ficha)
{
    if (c.sempre())
        return texto(QStringLiteral("(1 = 1)"));
    static const QRegularExpression alias(QStringLiteral("\\b([DE])\\."));
    const auto emAlias = [&](Coluna coluna) {
        QString expressao = regras::expressaoDaColuna(coluna);
        QString r;
        qsizetype de = 0;
        for (auto m = alias.globalMatch(expressao); m.hasNext();) {
            const QRegularExpressionMatch achado = m.next();
            r += expressao.mid(de, achado.capturedStart() - de) +
                 (achado.captured(1) == QLatin1String("E") ? empenho : ficha) + QLatin1Char('.');
            de = achado.capturedEnd();
        }
        return r + expressao.mid(de);
    };
    BoundSql s;
    s.sql = QLatin1Char('(') + c.sql(emAlias, s.values) + QLatin1Char(')');
    return s;
}

BoundSql restosTemporario(const MontaAnexo8& catalogo, int codigo)
{
    const Condicao condicao = catalogo.condicaoDosRestos(codigo);
    const BoundSql c = naDespesaDoResto(condicao, QStringLiteral("Y"), QStringLiteral("D"));
    const BoundSql naConta = naDespesaDoResto(condicao, QStringLiteral("DE"), QStringLiteral("X"));
    const BoundSql p = marca(catalogo.fim());
    return texto(QStringLiteral(
               "WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(DE.VADEM),0) AS DESPESA_EMP_ACUMULADA, "
               "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
               "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.BALCO LIKE '3211%' AND ")) +
           c + QStringLiteral(" AND Y.FICHA = DE.FICHA AND V.DTLAN + 0 <= ") + p +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, "
                          "    COALESCE((SELECT SUM(Y.VADEM)*-1 FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = "
                          "Y.FICHA WHERE D.BALCO LIKE '3211%' AND ") +
           c + QStringLiteral(" AND Y.VADEM < 0   AND Y.FICHA = DE.FICHA       AND Y.DATAE + 0 <= ") + p +
           QStringLiteral("),0) AS DESPESA_CANCELADA "
                          "from DESPES DE "
                          "INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                          "WHERE X.BALCO LIKE '3211%' AND ") +
           naConta + QStringLiteral(" AND DE.DATAE + 0 <= ") + p +
           QStringLiteral(" GROUP BY DE.FICHA) "
                          "SELECT (SUM(DESPESA_EMP_ACUMULADA) - SUM(DESPESA_PAGA_ACUMULADA)) AS VALOR1, "
                          "SUM(DESPESA_CANCELADA) AS CANCELADA FROM PREVISAO_RESTOS");
}

BoundSql restosPermanente(const MontaAnexo8& catalogo, int codigo)
{
    const Condicao condicao = catalogo.condicaoDosRestos(codigo);
    const BoundSql c = QStringLiteral(" AND ") + naDespesaDoResto(condicao, QStringLiteral("Y"), QStringLiteral("D"));
    const BoundSql naConta =
        QStringLiteral(" AND ") + naDespesaDoResto(condicao, QStringLiteral("DE"), QStringLiteral("X"));
    const BoundSql p = marca(catalogo.fim());
    return QStringLiteral("WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(X.DOTAC),0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.BALCO LIKE '3211%' ") +
           c + QStringLiteral(" AND Y.FICHA = DE.FICHA AND V.DTLAN + 0 <= ") + p +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE 1 = 1 ") +
           c + QStringLiteral(" AND V.DATAE + 0 <= ") + p +
           QStringLiteral(" AND Y.FICHA = DE.FICHA),0) AS DESPESA_LIQ_ACUMULADA, "
                          "COALESCE((SELECT SUM(Y.VADEM) * -1 FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                          "WHERE D.BALCO LIKE '3211%' ") +
           c + QStringLiteral(" AND Y.VADEM < 0 AND Y.FICHA = DE.FICHA AND Y.DATAE + 0 <= ") + p +
           QStringLiteral("),0) AS DESPESA_CANCELADA "
                          "FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA WHERE X.BALCO LIKE '3211%' ") +
           naConta + QStringLiteral(" AND DE.DATAE + 0 <= ") + p +
           QStringLiteral(" AND DE.TPEM <> 'AN' GROUP BY DE.FICHA) "
                          "SELECT SUM(DOTACAO_INICIAL) AS INICIAL, SUM(DESPESA_EMP_ACUMULADA) AS EMPENHADA, "
                          "SUM(DESPESA_LIQ_ACUMULADA) AS LIQUIDADA, SUM(DESPESA_PAGA_ACUMULADA) AS PAGA, "
                          "SUM(DESPESA_CANCELADA) AS CANCELADA FROM PREVISAO_RESTOS");
}

// ---------------------------------------------------------------------------------------------
// The FUNDEB's resources of earlier exercises
// ---------------------------------------------------------------------------------------------

// Lines 31 and 32: the cash of the line's sources on 1 January, and the carried commitments of the same
// sources dated up to it.
BoundSql recursosRecebidos(const MontaAnexo8& catalogo, int codigo)
{
    const EdicaoReferencia8 e = edicao(catalogo);
    if (!e.superavit)
        return {};
    const std::optional<QString> s = e.superavit->valor(codigo);
    if (!s)
        return {};
    const BoundSql j = marca(QDate(catalogo.fim().year(), 1, 1));
    const QString c = QStringLiteral(" AND ") + *s + QLatin1Char(' ');
    return QStringLiteral("WITH RECURSIVE SALDO_CONTA AS (SELECT COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
                          "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
                          "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= ") +
           j + c +
           QStringLiteral("),0) AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                          "WHERE X.BALCO LIKE '3211%' AND DE.DATAE + 0 <= ") +
           j +
           (troca(c, QStringLiteral("D."), QStringLiteral("DE.")) +
            QStringLiteral(") SELECT DESPESA_EMP_ACUMULADA, SALDO_CONTAS  AS SALDO FROM SALDO_CONTA "));
}

// The temporary FUNDEB's line 68 (GO's 71), the FUNDEB's resources of the previous exercise left unused:
// the cash of its sources on 1 January less its carried commitments dated up to it; line 69 (GO's
// 72), what the accounts of its sources of earlier exercises paid up to 31 March.
BoundSql controleRecursos(const MontaAnexo8& catalogo, int codigo)
{
    const bool go = MontaAnexo8::apuracaoPara(catalogo.contexto()).deducoesLegais;
    const int c = go ? codigo - 3 : codigo;
    const int ano = catalogo.fim().year();
    if (c == 68) {
        const QString fontes = l(kFontesFundeb);
        const BoundSql inicioDoAno = marca(QDate(ano, 1, 1));
        return texto(QStringLiteral("WITH RECURSIVE SALDO_CONTA AS  (  SELECT COALESCE(SUM(DE.VADEM), 0) AS "
                                    "DESPESA_EMP_ACUMULADA, (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) FROM ORDCAI "
                                    "OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA "
                                    "WHERE OD.DTLAN <= ")) +
               inicioDoAno +
               (QStringLiteral(" AND ") + fontes +
                QStringLiteral(") AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON X.FICHA = DE.FICHA  WHERE "
                               "X.BALCO LIKE '3211%'  AND DE.DATAE + 0 <= ")) +
               inicioDoAno +
               (QStringLiteral(" AND ") + troca(fontes, "D.", "DE.") +
                QStringLiteral(")SELECT (SALDO_CONTAS - DESPESA_EMP_ACUMULADA) AS SALDO FROM SALDO_CONTA "));
    }
    if (c != 69)
        return {};
    const QString fontes =
        QStringLiteral("AND ((%1 LIKE '2.112%') OR (%1 LIKE '2.113%') OR (%1 LIKE '2.114%') OR (%1 LIKE '2.115%') "
                       "OR (%1 LIKE '2.116%') OR (%1 LIKE '2.117%')) ");
    // The first trimester of the exercise.
    const BoundSql trimestre = marca(QDate(ano, 3, 31));
    if (edicao(catalogo).rateadoGo)
        return texto(QStringLiteral("SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V INNER JOIN "
                                    "DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA  LEFT JOIN "
                                    "FONTE_STN FONTE_STN_CONTA            ON FONTE_STN_CONTA.FONTE_STN = DE.FONTE_STN "
                                    "  INNER JOIN DESPES                             ON DESPES.PKEMP=V.PKEMP          "
                                    "             INNER JOIN DESDIS                             ON "
                                    "DESDIS.FICHA=DESPES.FICHA                WHERE V.DTLAN <= ")) +
               trimestre +
               (QStringLiteral("  AND DESDIS.EXTRA = 'N' ") + fontes.arg(QStringLiteral("FONTE_STN_CONTA.FONTE_STN")));
    return texto(QStringLiteral("SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V INNER JOIN "
                                "DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA WHERE V.DTLAN <= ")) +
           trimestre + (QStringLiteral(" ") + fontes.arg(QStringLiteral("DE.FONTE_STN")));
}

// GO's FUNDEB deductions read from its movements: lines 61 and 62, the liquidated (from 2020 line 61's
// committed) expense of its families 218 and 219; 64 and 65, that of 118 and 119 in the elements the
// FUNDEB law does not admit.
BoundSql deducaoFundebGo(const MontaAnexo8& catalogo, int codigo)
{
    const QString funcoes3 =
        QStringLiteral("((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.361%'))");
    const QString soElementos =
        QStringLiteral("  AND ((DESPES.CATEC LIKE '_._.__.30.07%') OR (DESPES.CATEC LIKE '_._.__.01%') OR "
                       "(DESPES.CATEC LIKE '_._.__.03%') OR (DESPES.CATEC  LIKE '_._.__.34.01%') OR (DESPES.CATEC  "
                       "LIKE '_._.__.34.02%'))  ");
    auto familia = [](const char* f) { return QStringLiteral(" AND (") + codigoGo(f) + QLatin1Char(')'); };
    QString s1;
    switch (codigo) {
    case 61:
    case 62:
        s1 = QStringLiteral("AND ") + funcoes3 + familia(codigo == 61 ? "218" : "219") + QStringLiteral("  ");
        break;
    case 64:
    case 65:
        s1 = QStringLiteral("AND ") + funcoes3 + familia(codigo == 64 ? "118" : "119") + soElementos;
        break;
    default:
        return {};
    }
    const BoundSql p = marca(catalogo.fim());
    if (edicao(catalogo).empenhadoGo && codigo == 61)
        return texto(QStringLiteral("SELECT COALESCE(SUM(DESPES.VADEM), 0) AS FUNDEB FROM DESPES INNER JOIN DESDIS D "
                                    "ON D.FICHA = DESPES.FICHA WHERE (DESPES.DATAE <= ")) +
               p + (QStringLiteral(") AND D.EXTRA = 'N' ") + s1);
    return texto(QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) AS FUNDEB FROM VIEWLIQ A INNER JOIN DESPES ON "
                                "DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA WHERE (A.DATAE "
                                "<= ")) +
           p + (QStringLiteral(") AND D.EXTRA = 'N' ") + s1);
}

// ---------------------------------------------------------------------------------------------
// The surplus spent in the first months
// ---------------------------------------------------------------------------------------------

BoundSql indicadorFundeb(const MontaAnexo8& catalogo, int codigo)
{
    if (codigo != 56 && codigo != 57)
        return {};
    QDate fim1;
    QDate ini2;
    catalogo.mesesDoIndicador(fim1, ini2);
    const int a = catalogo.fim().year();
    const BoundSql fontes = naDespesa(catalogo.fontesDoIndicador(codigo), QStringLiteral("D"));
    // Only the natures of education spending, judged on the budget line.
    const BoundSql natureza =
        catalogo.naturezasDeEnsino()
            ? QStringLiteral(" AND ") + naDespesa(MontaAnexo8::naturezaDeEnsino(), QStringLiteral("DESDIS"))
            : BoundSql();
    auto liquidado = [&](const QDate& de, const QDate& ate) {
        return BoundSql{QStringLiteral("(SELECT COALESCE(SUM(N.LIQMES), 0) FROM DESPESA_NIVEL(?, ?) N INNER JOIN "
                                       "DESDIS ON DESDIS.FICHA = N.FICHA WHERE DESDIS.FONTE_STN = F.FONTE_STN"),
                        {de, ate}} +
               natureza + QStringLiteral(")");
    };
    return texto(QStringLiteral("WITH RECURSIVE FONTE AS (SELECT DISTINCT D.FONTE_STN FROM DESDIS D WHERE ")) + fontes +
           QStringLiteral(") SELECT COALESCE(SUM(") + liquidado(QDate(a, 1, 1), fim1) +
           QStringLiteral("), 0) AS VLATUALIZADO, COALESCE(SUM(") + liquidado(ini2, catalogo.fim()) +
           QStringLiteral("), 0) AS VLACUMULADO FROM FONTE F");
}

// ---------------------------------------------------------------------------------------------
// Cash
// ---------------------------------------------------------------------------------------------

// A condition on the columns of the sheets of a statement written as the engine writes its columns (R
// the revenue sheet, X the sheet a deduction reduces), in parentheses.
BoundSql naConsulta(const Condicao& c)
{
    BoundSql s;
    s.sql = QLatin1Char('(') + c.sql(regras::expressaoDaColuna, s.values) + QLatin1Char(')');
    return s;
}

// A receipt that is a deduction of the budget's (its code 9..., but not 95... nor 97...) against a sheet
// of `deduzida`, tested on the sheet it reduces.
Condicao deducaoDe(const Condicao& deduzida)
{
    return Condicao::e(
        {Condicao::prefixos(Coluna::CodigoReceita, {QStringLiteral("9")}, {QStringLiteral("95"), QStringLiteral("97")}),
         deduzida.comColuna(Coluna::CodigoReceita, Coluna::CodigoDeduzida)
             .comColuna(Coluna::FonteReceita, Coluna::FonteDeduzida)});
}

// A revenue sheet within the budget, or one that does not say.
Condicao doOrcamentoOuSemMarca()
{
    return Condicao::ou(
        {Condicao::nulo(Coluna::ExtraReceita), Condicao::em(Coluna::ExtraReceita, {QStringLiteral("N")})});
}

// The temporary FUNDEB's cash lines of receipts: the FUNDEB's and the salário-educação's receipts
// (104), and the income of their investments (108), by their national codes; the sheets are the
// catalogue's (receitasDoCaixa).
BoundSql receitasDoCaixaTemporario(const MontaAnexo8& catalogo, int codigo, int c)
{
    const std::optional<MontaAnexo8::ReceitasDoCaixa> receitas = catalogo.receitasDoCaixa(codigo);
    if (!receitas)
        return {};
    const bool ingresso = c == 104;
    // Income from investments has no extra-budget test; the salário-educação receipts neither where the
    // deductions count.
    const bool deducoes = receitas->deducoes;
    const bool extraFundeb = ingresso;
    const bool extraSalario = ingresso && !deducoes;
    const QString nome = ingresso ? QStringLiteral("RECURSO") : QStringLiteral("APLICACAO");
    // The receipts are reached through their sheets' keys and the date is tested on the rows found,
    // not also walked in its index. The deductions booked against the line's sheets are summed apart
    // from the sheets' own receipts: tested in one condition with them, a deduction's target sheet
    // is known only once the deduction is read, so every deduction of the year would be read; apart,
    // each part starts from its own few sheets. No receipt is in both parts: a deduction's code
    // begins with 9, the line's sheets' codes with 1.
    const QString de = QStringLiteral("FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA ");
    const BoundSql ate =
        texto(QStringLiteral("WHERE A.DTLAN + 0 <= ")) + marca(catalogo.fim()) + QStringLiteral(" AND ");
    auto recebidos = [&](const Condicao& proprio, bool extra) {
        const auto daParte = [extra](const Condicao& parte) {
            return naConsulta(extra ? Condicao::e({parte, doOrcamentoOuSemMarca()}) : parte);
        };
        const BoundSql doProprio = ate + daParte(proprio);
        if (!deducoes)
            return texto(de) + doProprio;
        return texto(QStringLiteral("FROM (SELECT A.VAREC ") + de) + doProprio +
               (QStringLiteral(" UNION ALL SELECT A.VAREC ") + de +
                QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ ")) +
               ate + daParte(deducaoDe(proprio)) + QStringLiteral(") A ");
    };
    return texto(QStringLiteral("WITH RECURSIVE %1 AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, "
                                "(SELECT COALESCE(SUM(A.VAREC),0) ")
                     .arg(nome)) +
           recebidos(receitas->salario, extraSalario) + QStringLiteral(") AS SALARIO_EDUCACAO ") +
           recebidos(receitas->fundeb, extraFundeb) + (QStringLiteral(")SELECT * FROM ") + nome);
}

// The bank accounts of the FUNDEB's and of the salário-educação's resources as the withholding lines'
// statements told them apart (PARAMSTN.TIPO_CONTA): by DESCON.TIPO, or by the detail's source; and the
// join to the account of the payment or collection R.
struct PecasDoCaixa
{
    QString filtroTipoContaFu;
    QString filtroTipoContaQe;
    QString filtroInnerTipoConta;
};

struct ContasPorFonteAMao
{
    const char* qe;
    const char* fu;
    const char* fuFim;
};

const char* const kContasQe2021 = "(D.FONTE_STN LIKE '_.120%')";
const char* const kContasFu2021 =
    " ((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%')  OR (D.FONTE_STN "
    "LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%')";

const Edicao<ContasPorFonteAMao> kContasPorFonteAMao[] = {
    {2022,
     2022,
     layouts::kTodos,
     {"(D.FONTE_STN LIKE '_.550%')",
      " ((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE '_.542%')) ", ""}},
    {0,
     2021,
     layouts::kNacional,
     {kContasQe2021, kContasFu2021,
      " OR (D.FONTE_STN LIKE '_.118%') OR (D.FONTE_STN LIKE '_.119%') OR (D.FONTE_STN LIKE '_.129%')) "}},
    {0, 2021, layouts::kEstaduais, {kContasQe2021, kContasFu2021, ") "}},
};

PecasDoCaixa pecasDoCaixa(const MontaAnexo8& catalogo)
{
    PecasDoCaixa pecas;
    if (catalogo.pecas().contasPorTipo) {
        pecas.filtroTipoContaFu = QStringLiteral(" D.TIPO IN ('FU', 'FA') ");
        pecas.filtroTipoContaQe = QStringLiteral(" (D.TIPO IN ('QE')) ");
        pecas.filtroInnerTipoConta = QStringLiteral("    INNER JOIN DESCON D ON D.CONTA = R.CONTA ");
        return pecas;
    }
    pecas.filtroInnerTipoConta =
        QStringLiteral("    INNER JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD AND D.CONTA = R.CONTA ");
    if (const ContasPorFonteAMao* contas = edicaoDe(VarianteAnexo::de(catalogo.contexto()), kContasPorFonteAMao)) {
        pecas.filtroTipoContaQe = QLatin1String(contas->qe);
        pecas.filtroTipoContaFu = QLatin1String(contas->fu) + QLatin1String(contas->fuFim);
    }
    return pecas;
}

// The temporary FUNDEB's withholdings and amounts to recover (111 to 113), by their national codes: the
// collections and payments of the extra-budget records of the line's accounts through the bank accounts
// of the resources.
BoundSql retencoesTemporario(const MontaAnexo8& catalogo, int c)
{
    const PecasDoCaixa k = pecasDoCaixa(catalogo);
    const BoundSql p = marca(catalogo.fim());
    switch (c) {
    case 111:
    case 112:
    case 113: {
        QString balco;
        int sinalPagamento = -1;
        if (c == 111)
            balco = QStringLiteral("(EXTRA.BALCO_JUV LIKE '2188_01%')");
        else if (c == 112) {
            balco = QStringLiteral("(EXTRA.BALCO_JUV LIKE '1138%')");
            sinalPagamento = 1;
        } else
            balco = QStringLiteral("(EXTRA.BALCO_JUV LIKE '2188%' AND EXTRA.BALCO_JUV NOT LIKE '2188_01%')");
        const QString menos = sinalPagamento < 0 ? QStringLiteral("-") : QString();
        const QString mais = sinalPagamento < 0 ? QString() : QStringLiteral("-");
        // The few withholding sheets lead: their payments through the commitments' keys, never a walk
        // of every payment of the year (the outer join keeps that order; the date test drops the
        // commitments without payments as the inner join did). The receipts likewise through their
        // sheet's key, not also through the date index.
        auto coluna = [](const QString& filtro, const QString& valor, const QString& nome) {
            return QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END AS %3").arg(filtro, valor, nome);
        };
        return texto(
                   QStringLiteral("WITH RECURSIVE RETENCOES AS (SELECT ") +
                   coluna(k.filtroTipoContaFu, menos + QStringLiteral("R.VALOR"), QStringLiteral("FUNDEB")) +
                   QStringLiteral(", ") +
                   coluna(k.filtroTipoContaQe, menos + QStringLiteral("R.VALOR"), QStringLiteral("SALARIO_EDUCACAO")) +
                   QStringLiteral(" FROM EXTRA INNER JOIN DESDIS F ON F.FICHA_EXTRA = EXTRA.EXTRA INNER JOIN DESPES "
                                  "E ON E.FICHA = F.FICHA LEFT JOIN RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP ") +
                   k.filtroInnerTipoConta + QStringLiteral(" WHERE R.DTLAN <= ")) +
               p +
               (QStringLiteral(" AND ") + balco + QStringLiteral(" UNION ALL SELECT ") +
                coluna(k.filtroTipoContaFu, mais + QStringLiteral("R.VAREC"), QStringLiteral("FUNDEB")) +
                QStringLiteral(", ") +
                coluna(k.filtroTipoContaQe, mais + QStringLiteral("R.VAREC"), QStringLiteral("SALARIO_EDUCACAO")) +
                QStringLiteral("    FROM RECEIT R ") + k.filtroInnerTipoConta +
                QStringLiteral("    INNER JOIN RECDIS F ON F.FICHA = R.FICHA     INNER JOIN EXTRA ON EXTRA.EXTRA = "
                               "F.FICHA_EXTRA WHERE R.DTLAN + 0 <= ")) +
               p +
               (QStringLiteral(" AND ") + balco +
                QStringLiteral(")SELECT sum(FUNDEB) AS FUNDEB, sum(SALARIO_EDUCACAO) AS SALARIO_EDUCACAO FROM "
                               "RETENCOES"));
    }
    default:
        return {};
    }
}

// The permanent FUNDEB's withholdings (106) and amounts to recover (107): the collections by the
// record's account, else their own, and the payments of the extra-budget records of the sheet's entity,
// through the bank accounts of the resources, and the bank statement's entries not yet posted.
BoundSql retencoesPermanente(const MontaAnexo8& catalogo, int codigo)
{
    const PecasDoCaixa k = pecasDoCaixa(catalogo);
    const BoundSql p = marca(catalogo.fim());
    switch (codigo) {
    case 106:
    case 107: {
        const bool positivos = codigo == 106;
        const QString prefixo = positivos ? QStringLiteral("'2188%'") : QStringLiteral("'1138%'");
        const QString m = positivos ? QStringLiteral("CREDI") : QStringLiteral("DEBIT");
        const QString s = positivos ? QString() : QStringLiteral("(-1)*");
        const QString t = positivos ? QStringLiteral(" - ") : QStringLiteral(" + ");
        auto recebido = [&](const QString& filtroConta, bool contaAntes) {
            const QString conta = k.filtroInnerTipoConta;
            return QStringLiteral("COALESCE((SELECT CAST(SUM(%1R.VAREC) AS NUMERIC(14,2)) FROM RECEIT R ").arg(s) +
                   (contaAntes ? conta : QString()) + QStringLiteral(" INNER JOIN RECDIS A ON A.FICHA=R.FICHA ") +
                   (contaAntes ? QString() : conta) +
                   QStringLiteral(" LEFT JOIN EXTRA EE ON EE.EXTRA=A.FICHA_EXTRA AND EE.EMPRESA=A.EMPRESA WHERE ") +
                   filtroConta + QStringLiteral(" AND R.DTLAN <= ") + p +
                   QStringLiteral(" AND COALESCE(EE.BALCO_JUV,R.BALCO_PATRIM) LIKE ") + prefixo +
                   QStringLiteral("), 0)");
        };
        auto naoContabilizado = [&](const QString& tipos) {
            return BoundSql{QStringLiteral("COALESCE((SELECT CAST(SUM(O.%1) AS NUMERIC(14, 2)) FROM ORDCAIBANCO O "
                                           "INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE D.TIPO IN (%2) AND "
                                           "O.DTCONCILIA <= ? AND (O.DTCONTABILIZADO > ? OR O.DTCONTABILIZADO IS NULL) "
                                           "AND O.%1 <> 0), 0)")
                                .arg(m, tipos),
                            {catalogo.fim(), catalogo.fim()}};
        };
        // A row without payments keeps its receipts and unposted bank entries (the payments count 0),
        // and the two rows are added whatever they hold.
        const QString pagos = t + QStringLiteral("COALESCE(SUM(COALESCE(R.VALOR, 0)), 0)");
        // The few withholding sheets lead: their payments through the commitments' keys, never a walk of
        // every payment of the year (the outer join keeps that order; the date test drops the
        // commitments without payments as the inner join did).
        auto de = [&](const QString& filtroConta) {
            return QStringLiteral(" FROM EXTRA INNER JOIN DESDIS F ON F.FICHA_EXTRA = EXTRA.EXTRA AND "
                                  "EXTRA.EMPRESA=F.EMPRESA INNER JOIN DESPES E ON E.FICHA = F.FICHA LEFT JOIN "
                                  "RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP ") +
                   k.filtroInnerTipoConta + QStringLiteral(" WHERE ") + filtroConta +
                   QStringLiteral(" AND R.DTLAN <= ") + p + QStringLiteral(" AND EXTRA.BALCO_JUV LIKE ") + prefixo;
        };
        return BoundSql{QStringLiteral("WITH RECURSIVE RETENCOES AS (SELECT ("), {}} +
               recebido(k.filtroTipoContaFu, false) + QStringLiteral(" + ") +
               naoContabilizado(QStringLiteral("'FU', 'FA'")) + pagos + QStringLiteral(") AS FUNDEB, (") +
               naoContabilizado(QStringLiteral("'QE'")) +
               QStringLiteral(" + CAST(0 AS NUMERIC(14,2))) AS SALARIO_EDUCACAO") + de(k.filtroTipoContaFu) +
               QStringLiteral(" UNION ALL SELECT CAST(0 AS NUMERIC(14,2)) AS FUNDEB, (") +
               recebido(k.filtroTipoContaQe, true) + pagos + QStringLiteral(") AS SALARIO_EDUCACAO") +
               de(k.filtroTipoContaQe) +
               QStringLiteral(") select sum(FUNDEB) as FUNDEB, sum(SALARIO_EDUCACAO) as SALARIO_EDUCACAO from "
                              "RETENCOES");
    }
    default:
        return {};
    }
}

// The temporary FUNDEB's cash lines 103 (on 1 January), 106 and 107 (the payments of the budget's and
// of the carried-over sheets), those of receipts, the withholdings and the bank reconciliation (114), by
// their national codes.
BoundSql disponibilidadeTemporario(const MontaAnexo8& catalogo, int codigo, int c)
{
    if (c >= 111 && c <= 113)
        return retencoesTemporario(catalogo, c);
    const BoundSql p = marca(catalogo.fim());
    const QString fundeb = l(kFontesFundeb);
    switch (c) {
    case 104:
    case 108:
        return receitasDoCaixaTemporario(catalogo, codigo, c);
    case 103: {
        const BoundSql saldo = texto(QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = "
                                                    "OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= ")) +
                               marca(QDate(catalogo.fim().year(), 1, 1)) + QStringLiteral(" ");
        return texto(QStringLiteral("WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
                                    "(SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) ")) +
               saldo + QStringLiteral("    AND (D.FONTE_STN LIKE '_.120%') ) AS SALARIO_EDUCACAO ") + saldo +
               (QStringLiteral("AND ") + fundeb + QStringLiteral(") SELECT * FROM DISPO "));
    }
    case 106:
    case 107: {
        // The few bank accounts of the sources lead, their payments found through the account's index;
        // the date is tested on the payments found, never walked in its own index.
        const QString fim = c == 106 ? QStringLiteral(" (F.EXTRA = 'N')") : QStringLiteral(" (F.BALCO LIKE '321%')");
        const BoundSql de = texto(QStringLiteral("FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = "
                                                 "R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = "
                                                 "R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA WHERE R.DTLAN + 0 "
                                                 "<= ")) +
                            p;
        return texto(QStringLiteral(
                   "WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE "
                   "PRECISION) AS FUNDEB, (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) ")) +
               de +
               (QStringLiteral(" AND (DE.FONTE_STN LIKE '_.120%') AND ") + fim +
                QStringLiteral(") AS SALARIO_EDUCACAO ")) +
               de +
               (QStringLiteral(" AND  ") + troca(fundeb, "D.", "DE.") + QStringLiteral("AND ") + fim +
                QStringLiteral(")SELECT * FROM PAGAMENTO"));
    }
    case 114: {
        // The bank reconciliation, by group of entry.
        const QString item = QStringLiteral(
            "SUM(COALESCE(            CASE              WHEN (A.GRUPO = 1) THEN -A.CREDI              WHEN (A.GRUPO "
            "= 2) THEN A.DEBIT              WHEN (A.GRUPO = 3) THEN -A.DEBIT              WHEN (A.GRUPO = 4) THEN "
            "A.CREDI              ELSE 0            END, 0))");
        auto de = [&p](const QString& tipos) {
            return texto(QStringLiteral("    FROM CONCILIA(")) + p +
                   (QStringLiteral(") A     LEFT JOIN DESCON B ON (B.CONTA = A.CONTA)     LEFT JOIN BANCOS C ON "
                                   "(C.BANCO = B.BANCO)     WHERE A.GRUPO NOT IN (0, 5)     AND B.TIPO IN (") +
                    tipos + QStringLiteral(")     AND (B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= ")) +
                   p + QStringLiteral(")");
        };
        return texto(QStringLiteral("WITH RECURSIVE CONCILIACAO AS (SELECT ") + item +
                     QStringLiteral(" as FUNDEB, (SELECT ") + item) +
               de(QStringLiteral("'QE'")) + QStringLiteral(") AS SALARIO_EDUCACAO ") +
               de(QStringLiteral("'FU', 'FA'")) +
               QStringLiteral(")SELECT COALESCE(SUM(FUNDEB), 0) as FUNDEB, SUM(SALARIO_EDUCACAO) AS SALARIO_EDUCACAO "
                              "FROM CONCILIACAO");
    }
    default:
        return {};
    }
}

// The permanent FUNDEB's cash lines 102 (on 1 January), 103 (the receipts), 104 (the payments of the
// budget's and of the carried-over sheets) and the withholdings (106 and 107).
BoundSql disponibilidadePermanente(const MontaAnexo8& catalogo, int codigo)
{
    if (codigo == 106 || codigo == 107)
        return retencoesPermanente(catalogo, codigo);
    const MontaAnexo8::ConjuntosDeCaixa& k = *catalogo.conjuntosDeCaixa();
    switch (codigo) {
    case 103: {
        // The receipts of the line's codes and sources, and the deductions booked against such sheets.
        const MontaAnexo8::ReceitasDoCaixa receitas = *catalogo.receitasDoCaixa(codigo);
        const BoundSql p = marca(catalogo.fim());
        const QString de =
            QStringLiteral("FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
                           "X.FICHA = A.FICHADEDUZ WHERE ");
        auto ingresso = [](const Condicao& proprio) { return naConsulta(Condicao::ou({proprio, deducaoDe(proprio)})); };
        return QStringLiteral("WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, "
                              "COALESCE((SELECT SUM(A.VAREC) ") +
               de + ingresso(receitas.salario) + QStringLiteral(" AND A.DTLAN <= ") + p +
               QStringLiteral("),0) AS SALARIO_EDUCACAO ") + de + ingresso(receitas.fundeb) +
               QStringLiteral(" AND (R.EXTRA IS NULL OR R.EXTRA = 'N') AND A.DTLAN <= ") + p +
               QStringLiteral(")SELECT * FROM RECURSO");
    }
    case 102: {
        const BoundSql saldo = QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND "
                                              "D.CONTA = OD.CONTA WHERE OD.DTLAN <= ") +
                               marca(QDate(catalogo.fim().year(), 1, 1)) + QStringLiteral(" AND ");
        return QStringLiteral("WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
                              "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) ") +
               saldo + emConjunto(QStringLiteral("D.FONTE_STN"), k.fontesSalario) +
               QStringLiteral("),0) AS SALARIO_EDUCACAO ") + saldo +
               emConjunto(QStringLiteral("D.FONTE_STN"), k.fontesFundeb) + QStringLiteral(") SELECT * FROM DISPO ");
    }
    case 104: {
        // As in the temporary FUNDEB's line 106: the sources' bank accounts lead, the date is tested on the
        // payments found.
        const BoundSql de = QStringLiteral("FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = "
                                           "R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
                                           "INNER JOIN DESDIS F ON F.FICHA = E.FICHA WHERE ((F.EXTRA = 'N') OR "
                                           "((F.BALCO LIKE '3211%') AND (F.EXTRA = 'S'))) AND R.DTLAN + 0 <= ") +
                            marca(catalogo.fim()) + QStringLiteral(" AND ");
        return QStringLiteral("WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) "
                              "AS FUNDEB, (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) ") +
               de + emConjunto(QStringLiteral("DE.FONTE_STN"), k.fontesSalario) +
               QStringLiteral(") AS SALARIO_EDUCACAO ") + de +
               emConjunto(QStringLiteral("DE.FONTE_STN"), k.fontesFundeb) + QStringLiteral(")SELECT * FROM PAGAMENTO");
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// The deductions for the constitutional limit
// ---------------------------------------------------------------------------------------------

// Up to the period's end, as VALOR: line 86 (GO's 89; none in PI's layout), the Union's complement,
// committed in bimester 6 and liquidated in the others; line 88 outside GO's layout, the payments from
// the accounts of the taxes' own education resources of earlier exercises, and with the join on the
// payment order as COM_ORDEM; line 90 (GO's 93), the cancellations of the carried-over education
// commitments; GO's 90 and 91, the liquidations of its families 218/219 and 201/200; GO's 94, the
// commitments of the elements the FUNDEB law does not admit.
BoundSql deducaoDoLimite(const MontaAnexo8& catalogo, int codigo)
{
    const MontaAnexo8::Apuracao apuracao = MontaAnexo8::apuracaoPara(catalogo.contexto());
    const bool go = apuracao.deducoesLegais;
    const QDate& fim = catalogo.fim();
    if (codigo == (go ? 89 : 86) && !apuracao.complementacaoPelasReceitas) {
        const QString sql =
            ((fim.month() + 1) / 2 == 6
                 ? QStringLiteral("SELECT CAST(coalesce(SUM(V.VADEM),0) AS DOUBLE PRECISION) AS VALOR FROM DESPES V "
                                  "INNER JOIN DESDIS D ON D.FICHA = V.FICHA WHERE V.DATAE <= ?")
                 : QStringLiteral("SELECT CAST(coalesce(SUM(V.VADEM),0) AS DOUBLE PRECISION) AS VALOR FROM VIEWLIQ V "
                                  "INNER JOIN DESPES DE ON DE.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
                                  "DE.FICHA WHERE V.DATAE <= ?")) +
            " AND ((D.FONTE_STN LIKE '1.114%') OR (D.FONTE_STN LIKE '1.115%') OR (D.FONTE_STN LIKE '1.117%'))";
        return {sql, {fim}};
    }
    if (!go && codigo == 88) {
        const auto pagos = [](bool comOrdpag) {
            return QStringLiteral("(SELECT COALESCE(SUM(V.VALOR),0) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES ON "
                                  "DESPES.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA INNER JOIN "
                                  "DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA ") +
                   (comOrdpag ? QStringLiteral("INNER JOIN ORDPAG ON ORDPAG.ORDPG = V.ORDPG ") : QString()) +
                   QStringLiteral("WHERE V.DTLAN <= ? AND D.EXTRA = 'N' AND ((DE.FONTE_STN LIKE '2.111%') OR "
                                  "((DE.FONTE_STN LIKE '2.001%') AND (COALESCE(DE.TIPO_MSC, 'N') = 'ED'))))");
        };
        return {QStringLiteral("SELECT ") + pagos(false) + QStringLiteral(" AS VALOR, ") + pagos(true) +
                    QStringLiteral(" AS COM_ORDEM FROM RDB$DATABASE"),
                {fim, fim}};
    }
    const QString programasGo = "D.EXTRA = 'N' AND ((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.361%') OR (D.CFPRO "
                                "LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%')) ";
    QString sql;
    if (codigo == (go ? 93 : 90))
        sql = "SELECT COALESCE(SUM(A.VADEM)*-1,0) AS VALOR FROM DESPES A INNER JOIN DESDIS D ON D.FICHA=A.FICHA WHERE "
              "D.BALCO LIKE '3211%' AND A.VADEM < 0 AND A.DATAE + 0 <= ? AND ((D.FONTE_STN LIKE '_.111%') OR "
              "(D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR "
              "(D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%') OR "
              "((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED') AND ((COALESCE(D.CFPRO, "
              "A.CFPRO_ANT) LIKE '12.361%') OR (COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.365%') OR (COALESCE(D.CFPRO, "
              "A.CFPRO_ANT) LIKE '12.366%') OR (COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.367%') OR "
              "(COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.368%') OR (COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE "
              "'12.122%'))))";
    else if (go && (codigo == 90 || codigo == 91))
        sql = "SELECT COALESCE(SUM(V.VADEM),0) AS VALOR FROM VIEWLIQ V INNER JOIN DESPES DE ON DE.PKEMP = V.PKEMP "
              "INNER JOIN DESDIS D ON D.FICHA = DE.FICHA WHERE V.DATAE <= ? AND " +
              programasGo + "AND (" + codigoGo(codigo == 90 ? "218" : "201") + " OR " +
              codigoGo(codigo == 90 ? "219" : "200") + ")";
    else if (go && codigo == 94)
        sql = "SELECT COALESCE(SUM(DESPES.VADEM),0) AS VALOR FROM DESPES INNER JOIN DESDIS D ON D.FICHA = "
              "DESPES.FICHA WHERE DESPES.DATAE <= ? AND " +
              programasGo + "AND (" + codigoGo("118") + " OR " + codigoGo("119") + " OR " + codigoGo("101") + " OR " +
              codigoGo("100") +
              ") AND ((DESPES.CATEC LIKE '_._.__.30.07%') OR (DESPES.CATEC LIKE '_._.__.01%') OR (DESPES.CATEC LIKE "
              "'_._.__.03%') OR (DESPES.CATEC LIKE '_._.__.34.01%') OR (DESPES.CATEC LIKE '_._.__.34.02%'))";
    else
        return {};
    return {sql, {fim}};
}

} // namespace

namespace referencias {

BoundSql rreo8(const MontaAnexo8& catalogo, int codigo, int tipo)
{
    using C = MontaAnexo8;
    if (!catalogo.disponivel())
        return {};
    if (catalogo.fundebPermanente()) {
        switch (tipo) {
        case C::Receita:
            return receitaPermanente(catalogo, codigo);
        case C::Despesa:
        case C::Consorcio:
            return despesaPermanente(catalogo, codigo, tipo);
        case C::Restos:
            return restosPermanente(catalogo, codigo);
        case C::Disponibilidade:
            return disponibilidadePermanente(catalogo, codigo);
        case C::RecursosRecebidos:
            return recursosRecebidos(catalogo, codigo);
        case C::IndicadorFundeb:
            return indicadorFundeb(catalogo, codigo);
        default:
            return {};
        }
    }
    const bool go = C::apuracaoPara(catalogo.contexto()).deducoesLegais;
    switch (tipo) {
    case C::Receita:
        return receitaTemporario(catalogo, codigo);
    case C::Despesa:
    case C::Consorcio:
        if (!catalogo.condicaoDaDespesa(codigo, tipo))
            return {};
        return despesaTemporario(catalogo, codigo, tipo);
    case C::DeducaoFundeb:
        return go ? deducaoFundebGo(catalogo, codigo) : BoundSql();
    case C::ControleRecursos:
        return controleRecursos(catalogo, codigo);
    case C::Restos:
        return restosTemporario(catalogo, codigo);
    case C::Disponibilidade:
        // GO's codes are the national ones moved by four.
        return disponibilidadeTemporario(catalogo, codigo, go ? codigo - 4 : codigo);
    case C::DeducaoDoLimite:
        return deducaoDoLimite(catalogo, codigo);
    default:
        return {};
    }
}

QStringList problemasDasReferenciasRreo8()
{
    QStringList p;
    ProblemasDasTabelas de(p);
    for (const Edicao<EdicaoReferencia8>& e : kEdicoesReferencia8)
        de(e.nome() + QStringLiteral(" superávit"), e.valor.superavit);
    return p;
}

} // namespace referencias
