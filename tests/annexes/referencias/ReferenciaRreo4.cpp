#include "tests/annexes/referencias/ReferenciaRreo4.h"

#include "platform/SqlList.h"

#include <stdexcept>

// Annex 4's statements as they were written by hand, each line's sum in SQL from its row of the
// catalogue (the same row its rule is built from), the national layout's and SP's court's: the
// reference the rules are compared with.
// Nothing here is run by the program.
namespace {

using regras::Coluna;
using regras::Condicao;

// A line's pattern (see MontaAnexo4.cpp) as an SQL condition on `coluna`, its codes as literals.
QString parte(const QString& coluna, const QString& valor, bool nega)
{
    if (valor.startsWith(QLatin1Char('=')))
        return coluna + (nega ? QStringLiteral(" <> ") : QStringLiteral(" = ")) + SqlList::literal(valor.mid(1));
    return coluna + (nega ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
           SqlList::literal(valor + QLatin1Char('%'));
}

// One alternative "p&!q&!r": (col LIKE 'p%' AND col NOT LIKE 'q%' AND ...).
QString alternativa(const QString& coluna, const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('&'));
    QStringList c;
    for (const QString& p : partes)
        c << (p.startsWith(QLatin1Char('!')) ? parte(coluna, p.mid(1), true) : parte(coluna, p, false));
    return c.size() == 1 ? c.first() : QStringLiteral("(") + c.join(QStringLiteral(" AND ")) + QStringLiteral(")");
}

QString condicao(const QString& coluna, const QString& padrao)
{
    QStringList sim;
    QStringList nao;
    for (const QString& item : padrao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const bool exclui = item.startsWith(QLatin1Char('!'));
        for (const QString& e : MontaAnexo4::alternativasDoItem(exclui ? item.mid(1) : item))
            (exclui ? nao : sim) << alternativa(coluna, e);
    }
    QString c = sim.isEmpty() ? QStringLiteral("(1 = 1)")
                              : QStringLiteral("(") + sim.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    for (const QString& n : nao)
        c += QStringLiteral(" AND NOT ") + n;
    return QStringLiteral("(") + c + QStringLiteral(")");
}

Condicao entidadesDoPlanoP()
{
    return MontaAnexo4::entidadesDoPlanoP();
}

// A plan condition (on an expense sheet's columns, see EstadoAnexo4::filtroPrevidencia) in a statement,
// with a leading AND: the record's columns on the alias `registro`, its entity's on `empresa`. Its
// values are the catalogue's own patterns and codes, written as literals because the statements are
// texts; a blank where it admits every record.
QString naConsulta(const Condicao& c, const QString& registro, const QString& empresa)
{
    if (c.sempre())
        return QStringLiteral(" ");
    QVariantList valores;
    const QString sql = c.sql(
        [&](Coluna coluna) {
            switch (coluna) {
            case Coluna::FonteDespesa:
                return registro + QStringLiteral(".FONTE_STN");
            case Coluna::SubfuncaoDespesa:
                return registro + QStringLiteral(".SUBFUNCAO");
            case Coluna::TipoEntidadeDespesa:
                return empresa + QStringLiteral(".TIPO");
            case Coluna::PlanoEntidadeDespesa:
                return empresa + QStringLiteral(".TIPO_PLANO_PREV");
            default:
                throw std::invalid_argument("a plan condition tests a record's source, subfunction and entity");
            }
        },
        valores);
    return QStringLiteral(" AND ") + SqlList::inlined({sql, valores}) + QLatin1Char(' ');
}

// Revenue: the forecast of the records the pattern takes and, deducted, that of the deduction records
// (9-codes) on them, each with its updates and its collections up to the date.
QString consultaReceita(const QString& p, const QString& pDeducao, const Condicao& c, const QString& data)
{
    const QString d = SqlList::literal(data);
    const QString pd = pDeducao.isEmpty() ? p : pDeducao;
    const QString deducaoY = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND ") + condicao(QStringLiteral("X.CODRE"), pd);
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS ( ") +
           QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN TABEMPRESA TY ON TY.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND ") +
           condicao(QStringLiteral("Y.CODRE"), p) + naConsulta(c, QStringLiteral("Y"), QStringLiteral("TY")) +
           QStringLiteral("AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN TABEMPRESA TY ON TY.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND ") +
           condicao(QStringLiteral("Y.CODRE"), p) + naConsulta(c, QStringLiteral("Y"), QStringLiteral("TY")) +
           QStringLiteral("AND Y.FICHA = A.FICHA AND Z.DTLAN <= ") + d +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
           QStringLiteral(
               "FROM RECDIS A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' AND ") +
           condicao(QStringLiteral("A.CODRE"), p) + naConsulta(c, QStringLiteral("A"), QStringLiteral("TABEMPRESA")) +
           QStringLiteral("GROUP BY A.FICHA ") + QStringLiteral("UNION ALL ") +
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ INNER JOIN TABEMPRESA TY ON TY.EMPRESA = "
                          "Y.EMPRESA WHERE Y.EXTRA = 'N' ") +
           naConsulta(c, QStringLiteral("Y"), QStringLiteral("TY")) + deducaoY +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ INNER JOIN TABEMPRESA TY ON TY.EMPRESA = "
                          "Y.EMPRESA WHERE Y.EXTRA = 'N' ") +
           naConsulta(c, QStringLiteral("Y"), QStringLiteral("TY")) + deducaoY +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan <= ") + d +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
           QStringLiteral("FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                          "INNER JOIN TABEMPRESA TB ON TB.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' ") +
           naConsulta(c, QStringLiteral("A"), QStringLiteral("TB")) + QStringLiteral(" AND (A.CODRE LIKE '9%') AND ") +
           condicao(QStringLiteral("C.CODRE"), pd) + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) ") +
           QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                          "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// What an expense statement is built from besides its patterns.
struct FormaDespesa
{
    QString colunaExecucao = QStringLiteral("Y.CATEC_STN"); // the commitment's classification, on Y
    bool auxiliar = false;                                  // the breakdown's branch ("DESPESA" only)
    bool pago = false;                                      // DPAG_ACUMULADA (2021 on)
};

QString naExecucao(const QString& coluna, const QString& alias)
{
    return QString(coluna).replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

QString fimDespesa(const EstadoAnexo4& estado, bool pago)
{
    return QStringLiteral(") select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA") +
           (pago ? QStringLiteral(", sum(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") : QStringLiteral(" ")) +
           estado.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

// Expense: commitments, liquidations and payments up to the date of the commitments whose
// classification the execution pattern takes; appropriations and their changes of the records the
// budget pattern takes; and, for the pension expense, the appropriation split in the breakdown.
QString consultaDespesa(const EstadoAnexo4& estado, const QString& e, const QString& o, const Condicao& c,
                        const FormaDespesa& forma)
{
    const QString d = SqlList::literal(estado.dataFim);
    const QString eB = condicao(naExecucao(forma.colunaExecucao, QStringLiteral("B")), e);
    const QString eY = condicao(forma.colunaExecucao, e);
    const QString oB = condicao(QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"), o);
    const QString oD = condicao(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"), o);
    QString sql =
        QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( ") +
        QStringLiteral("SELECT B.FICHA, 0 as DOTACAO_INICIAL, 0 as VLATUALIZADO, COALESCE(SUM(B.VADEM),0)  as "
                       "DESPESA_EMP_ACUMULADA, ") +
        QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                       "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA INNER JOIN TABEMPRESA TY ON TY.EMPRESA = D.EMPRESA "
                       "WHERE ") +
        eY + naConsulta(c, QStringLiteral("D"), QStringLiteral("TY")) + QStringLiteral(" AND V.DATAE <= ") + d +
        QStringLiteral(" AND D.EXTRA = 'N' AND Y.FICHA = B.FICHA),0) AS DESPESA_LIQ_ACUMULADA, ") +
        QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                       "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA INNER JOIN TABEMPRESA TY ON TY.EMPRESA = "
                       "D.EMPRESA WHERE ") +
        eY + QStringLiteral(" AND V.DTLAN <= ") + d + QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ") +
        naConsulta(c, QStringLiteral("D"), QStringLiteral("TY")) + QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ") +
        QStringLiteral("FROM DESPES B INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = D.EMPRESA WHERE ") +
        eB + naConsulta(c, QStringLiteral("D"), QStringLiteral("TABEMPRESA")) + QStringLiteral(" AND B.DATAE <= ") + d +
        QStringLiteral(" AND D.EXTRA = 'N' GROUP BY B.FICHA ") + QStringLiteral("UNION ALL ") +
        QStringLiteral("SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC),0) + "
                       "COALESCE((SELECT SUM(Z.valor) FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.ficha INNER "
                       "JOIN TABEMPRESA TY ON TY.EMPRESA = D.EMPRESA WHERE ") +
        oD + naConsulta(c, QStringLiteral("D"), QStringLiteral("TY")) +
        QStringLiteral(" AND D.EXTRA = 'N' AND Z.FICHA = B.FICHA AND Z.DTLAN <= ") + d +
        QStringLiteral("),0) AS VLATUALIZADO, 0 as DESPESA_EMP_ACUMULADA, 0 as DESPESA_LIQ_ACUMULADA, 0 as "
                       "DESPESA_PAGA_ACUMULADA ") +
        QStringLiteral("FROM DESDIS B INNER JOIN TABEMPRESA TB ON TB.EMPRESA = B.EMPRESA WHERE ") + oB +
        naConsulta(c, QStringLiteral("B"), QStringLiteral("TB")) +
        QStringLiteral("AND B.EXTRA = 'N' GROUP BY B.FICHA ");
    if (forma.auxiliar) {
        sql += QStringLiteral("UNION ALL SELECT 0, COALESCE(SUM(Y.DOT_INICIAL), 0) AS DOTACAO_INICIAL, "
                              "COALESCE(SUM(Y.DOT_INICIAL ") +
               estado.filtroDotacaoAltAuxiliar +
               QStringLiteral(" ), 0) as VLATUALIZADO, 0, 0, 0 FROM ANEXO_RREO_04_AUXILIAR Y WHERE ") +
               condicao(
                   QString(forma.colunaExecucao).replace(QStringLiteral("CATEC_STN"), QStringLiteral("CATEC_DESDOBRO")),
                   e) +
               QStringLiteral(" AND Y.TIPO_PLANO = ") +
               SqlList::literal(estado.plano == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("F")) +
               QLatin1Char(' ');
    }
    return sql + fimDespesa(estado, forma.pago);
}

// The previous year's expense by appropriation record: one branch per record the pattern takes (on its
// own classification), with its commitments, liquidations and payments up to the date.
QString consultaDespesaPorFicha(const EstadoAnexo4& estado, const QString& padrao, const Condicao& c)
{
    const QString d = SqlList::literal(estado.dataFim);
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( ") +
           QStringLiteral("SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC),0) + "
                          "COALESCE((SELECT SUM(Z.valor) FROM DESALD Z WHERE Z.FICHA = B.FICHA AND Z.DTLAN <= ") +
           d + QStringLiteral("),0) AS VLATUALIZADO, ") +
           QStringLiteral("COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y WHERE Y.FICHA = B.FICHA AND Y.DATAE <= ") + d +
           QStringLiteral("),0) AS DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "WHERE Y.FICHA = B.FICHA AND V.DATAE <= ") +
           d + QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP WHERE Y.FICHA = B.FICHA AND V.DTLAN <= ") +
           d + QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ") +
           QStringLiteral("FROM DESDIS B INNER JOIN TABEMPRESA TB ON TB.EMPRESA = B.EMPRESA WHERE ") +
           condicao(QStringLiteral("B.CATEC"), padrao) + naConsulta(c, QStringLiteral("B"), QStringLiteral("TB")) +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY B.FICHA ") + fimDespesa(estado, false);
}

// Contributions: the credits less the debits of the accounts up to the date, from the exercise's
// entries (IE up to 32).
QString consultaAporte(const QString& contas, const Condicao& c, const QString& data, bool semEncerramento)
{
    return QStringLiteral("SELECT COALESCE(SUM(CREDI-DEBIT),0) AS ACUMULADA FROM CONDIA_JUV inner join TABEMPRESA on "
                          "TABEMPRESA.EMPRESA = CONDIA_JUV.UG WHERE ") +
           condicao(QStringLiteral("balco"), contas) +
           (semEncerramento ? QStringLiteral(" AND (IE <> '34') ") : QStringLiteral(" ")) +
           QStringLiteral(" AND IE <= 32 ") +
           naConsulta(c, QStringLiteral("CONDIA_JUV"), QStringLiteral("TABEMPRESA")) + QStringLiteral("and datae <= ") +
           SqlList::literal(data) + QLatin1Char(' ');
}

// The scheme's periodic contributions collected as revenue (plan 'P', code 2, up to 2020).
QString consultaAporteReceita(const Condicao& c, const QString& data)
{
    return QStringLiteral("SELECT SUM(Z.VAREC) AS ACUMULADA  FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND (Y.CODRE "
                          "like '1990.01.1%' or Y.CODRE like '7990.01.1%') ") +
           naConsulta(c, QStringLiteral("Y"), QStringLiteral("TABEMPRESA")) + QStringLiteral("AND Z.DTLAN <= ") +
           SqlList::literal(data) + QLatin1Char(' ');
}

// Holdings: the debits less the credits of the accounts up to the date (opening balances included) of
// the entries the condition `c` admits (their entity, their source).
QString consultaDireito(const QString& contas, const Condicao& c, const QString& data)
{
    return QStringLiteral("SELECT COALESCE(SUM(DEBIT-CREDI),0) AS ACUMULADA FROM CONDIA_JUV INNER JOIN TABEMPRESA on "
                          "TABEMPRESA.EMPRESA = CONDIA_JUV.UG WHERE ") +
           condicao(QStringLiteral("balco"), contas) +
           naConsulta(c, QStringLiteral("CONDIA_JUV"), QStringLiteral("TABEMPRESA")) +
           QStringLiteral(" AND DATAE <= ") + SqlList::literal(data) + QLatin1Char(' ');
}

// The budget reserve: the appropriation of the reserve function (porEntidade: of the capitalised
// plan's entities).
QString consultaReserva(bool porEntidade)
{
    return QStringLiteral("SELECT COALESCE(SUM(DOTAC),0) AS VLPREVISTO FROM DESDIS D INNER JOIN TABEMPRESA ON "
                          "TABEMPRESA.EMPRESA = D.EMPRESA WHERE (D.funcao = '99')  and (D.subfuncao = '997')  and "
                          "coalesce(D.catec_stn,D.catec) like '9.9.99%'") +
           (porEntidade ? naConsulta(entidadesDoPlanoP(), QStringLiteral("D"), QStringLiteral("TABEMPRESA"))
                        : QString());
}

// The scheme's funds of earlier years: the forecast of the 999-records and of their deductions
// (porEntidade: of the capitalised plan's entities).
QString consultaFundos(bool porEntidade)
{
    const Condicao plano = porEntidade ? entidadesDoPlanoP() : Condicao();
    return QStringLiteral("with recursive PREVISAO_RECEITA_RPPS_ANT as ( select A.FICHA, SUM(A.TOTOR) AS VALORINICIAL "
                          "from RECDIS A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA where A.EXTRA = 'N' "
                          "and (A.CODRE like '999%') ") +
           naConsulta(plano, QStringLiteral("A"), QStringLiteral("TABEMPRESA")) +
           QStringLiteral("GROUP BY A.FICHA union all select A.FICHA, SUM(B.VALOR) "
                          "VALORINICIAL from RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA TB ON TB.EMPRESA = "
                          "A.EMPRESA where A.EXTRA = 'N' and (C.CODRE like '999%') ") +
           naConsulta(plano, QStringLiteral("A"), QStringLiteral("TB")) +
           QStringLiteral("GROUP BY A.FICHA, B.FICHA ) select sum(VALORINICIAL) as VLPREVISTO "
                          "from PREVISAO_RECEITA_RPPS_ANT");
}

// SP's court layout reads the court's ledger: revenue by the collection code the entries carry,
// expense by their category, of the capitalised plan's entities.
const char* const kLedgerSp = " FROM CONDIA_JUV INNER JOIN CONPLA_JUV ON CONPLA_JUV.BALCO = CONDIA_JUV.BALCO "
                              "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_JUV.UG WHERE "
                              "(TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = 'P') AND ";

// One branch of the ledger's revenue: the column `coluna` of four gets the expression.
QString ramoSp(const char* expressao, int coluna, const QString& contas, const QString& condicaoLinha,
               const QString& data)
{
    QStringList c;
    for (int i = 0; i < 4; ++i)
        c << (i == coluna ? QStringLiteral("CAST(COALESCE(SUM(%1),0) AS NUMERIC(14,2))").arg(QLatin1String(expressao))
                          : QStringLiteral("CAST(0 AS NUMERIC(14,2))"));
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(", ")) + QLatin1Char(' ') + QLatin1String(kLedgerSp) +
           condicao(QStringLiteral("CONDIA_JUV.BALCO"), contas) + QStringLiteral(" AND ") + condicaoLinha +
           QStringLiteral(" AND CONDIA_JUV.DATAE <= ") + data;
}

QString receitaNoLedgerSp(const QString& ramos)
{
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA (C1, C2, C3, C4) AS ( ") + ramos +
           QStringLiteral(") SELECT SUM(C1) AS VlPrevisto, SUM(C2) AS VlAtualizado, SUM(C3) AS VlPrevistoBim, "
                          "SUM(C4) AS VlAcumulado FROM PREVISAO_RECEITA");
}

// Revenue: the forecast and its updates up to the year's end, the forecast of the bimester and the
// collections up to the date, of the entries whose collection code the pattern takes.
QString consultaReceitaSp(const QString& codigos, const EstadoAnexo4& estado, int ano)
{
    const QString d = SqlList::literal(estado.dataFim);
    const QString fim = SqlList::literal(QStringLiteral("31.12.%1").arg(ano));
    const QString linha = condicao(QStringLiteral("REPLACE(CONDIA_JUV.CODRE, '.', '')"), codigos);
    return receitaNoLedgerSp(ramoSp("CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI", 0, QStringLiteral("5211"), linha, fim) +
                             QStringLiteral(" UNION ALL ") +
                             ramoSp("CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI", 1, QStringLiteral("5211;5212"), linha, fim) +
                             QStringLiteral(" UNION ALL ") +
                             ramoSp("CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI", 2, QStringLiteral("5211;5212"), linha, d) +
                             QStringLiteral(" UNION ALL ") +
                             ramoSp("CONDIA_JUV.CREDI - CONDIA_JUV.DEBIT", 3, QStringLiteral("6212"), linha, d));
}

// The transfers for the deficit and the other contributions reach the plan as ledger entries of its
// contribution accounts, as in the national layout.
QString consultaAporteSp(const QString& contas, const EstadoAnexo4& estado)
{
    return receitaNoLedgerSp(ramoSp("CONDIA_JUV.CREDI - CONDIA_JUV.DEBIT", 3, QStringLiteral("4"),
                                    condicao(QStringLiteral("CONDIA_JUV.BALCO"), contas),
                                    SqlList::literal(estado.dataFim)));
}

// Expense: the appropriation, the commitments and the liquidations of the entries of the categories.
QString consultaDespesaSp(const QString& categorias, const EstadoAnexo4& estado)
{
    return QStringLiteral("SELECT CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '52211%' THEN "
                          "CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI ELSE 0 END),0) AS NUMERIC(14,2)) AS DOT_INICIAL, "
                          "CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '5221%' THEN CONDIA_JUV.DEBIT - "
                          "CONDIA_JUV.CREDI ELSE 0 END),0) AS NUMERIC(14,2)) AS DOT_ATUAL, "
                          "CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '62213%' THEN CONDIA_JUV.CREDI - "
                          "CONDIA_JUV.DEBIT ELSE 0 END),0) AS NUMERIC(14,2)) AS DEMP_ACUMULADA, "
                          "CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '6221303%' OR CONDIA_JUV.BALCO LIKE "
                          "'6221304%' THEN CONDIA_JUV.CREDI - CONDIA_JUV.DEBIT ELSE 0 END),0) AS NUMERIC(14,2)) AS "
                          "DLIQ_ACUMULADA") +
           QLatin1String(kLedgerSp) + condicao(QStringLiteral("CONDIA_JUV.CATEC"), categorias) +
           QStringLiteral(" AND CONDIA_JUV.DATAE <= ") + SqlList::literal(estado.dataFim);
}

// The statement of a line of SP's court layout from its row: the court's ledger by the entries'
// collection code without its points and their category. Empty for any other row.
QString razaoSp(const ConsultaDeclarada& d, const EstadoAnexo4& estado, int ano)
{
    switch (d.tipo) {
    case TipoConsulta::ReceitaSp:
        return consultaReceitaSp(d.padrao, estado, ano);
    case TipoConsulta::AporteSp:
        return consultaAporteSp(d.padrao, estado);
    case TipoConsulta::DespesaSp:
        return consultaDespesaSp(d.padrao, estado);
    default:
        return {};
    }
}

// The statement of a line from its row; `data` is the date the holdings are taken at.
QString consultaDaLinha(const ConsultaDeclarada& d, const EstadoAnexo4& estado, int ano, const QString& data)
{
    const Condicao c = MontaAnexo4::condicaoDaDeclarada(d.condicao, estado, ano);
    switch (d.tipo) {
    case TipoConsulta::Receita:
        return consultaReceita(d.padrao, d.segundo, c, estado.dataFim);
    case TipoConsulta::Despesa: {
        FormaDespesa forma;
        if (d.execucao.comCatec)
            forma.colunaExecucao = QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)");
        forma.auxiliar = d.execucao.auxiliar;
        forma.pago = d.execucao.pago;
        return consultaDespesa(estado, d.padrao, d.segundo, c, forma);
    }
    case TipoConsulta::DespesaPorFicha:
        return consultaDespesaPorFicha(estado, d.padrao, c);
    case TipoConsulta::Aporte:
        return consultaAporte(d.padrao, c, estado.dataFim, d.semEncerramento);
    case TipoConsulta::AporteReceita:
        return consultaAporteReceita(c, estado.dataFim);
    case TipoConsulta::Reserva:
        return consultaReserva(d.porEntidade);
    case TipoConsulta::Fundos:
        return consultaFundos(d.porEntidade);
    case TipoConsulta::Direito:
        return consultaDireito(d.padrao, MontaAnexo4::condicaoDoDireito(d, c), data);
    case TipoConsulta::ReceitaSp:
    case TipoConsulta::AporteSp:
    case TipoConsulta::DespesaSp:
    case TipoConsulta::Nenhuma:
        break;
    }
    return {};
}

} // namespace

namespace referencias {

QString rreo4(const MontaAnexo4& catalogo, int codigoLinha, int codigoTipoRelatorio, bool ant, const QString& data)
{
    const std::optional<ConsultaDeclarada> d = catalogo.declarada(codigoLinha, codigoTipoRelatorio, ant);
    if (!d)
        return {};
    if (const QString sp = razaoSp(*d, catalogo.estado(), catalogo.contexto().ano); !sp.isEmpty())
        return sp;
    return consultaDaLinha(*d, catalogo.estado(), catalogo.contexto().ano, data);
}

BoundSql desdobramentoRreo4(const DesdobramentoAnexo4& desdobramento)
{
    QString atual = QStringLiteral("Y.DOT_INICIAL");
    for (int b : desdobramento.alteracoes) {
        if (b < 1 || b > 6)
            throw std::invalid_argument("a breakdown's change is of a bimester 1 to 6");
        atual += QStringLiteral(" + Y.DOT_ALTER_%1").arg(b);
    }
    BoundSql c;
    const QString linha = desdobramento.condicao.sql(
        [](Coluna coluna) {
            if (coluna == Coluna::ClasseEmpenho)
                return QStringLiteral("Y.CATEC_DESDOBRO");
            if (coluna == Coluna::ClasseDoEmpenho)
                return QStringLiteral("COALESCE(Y.CATEC_DESDOBRO, Y.CATEC)");
            throw std::invalid_argument("a breakdown row has a sub-element's class alone");
        },
        c.values);
    c.sql = QStringLiteral("SELECT COALESCE(SUM(Y.DOT_INICIAL), 0) AS DOT_INICIAL, COALESCE(SUM(") + atual +
            QStringLiteral("), 0) AS DOT_ATUAL FROM ANEXO_RREO_04_AUXILIAR Y WHERE ") +
            (linha.isEmpty() ? QStringLiteral("1 = 1") : linha) + QStringLiteral(" AND Y.TIPO_PLANO = ?");
    c.values << desdobramento.plano;
    return c;
}

} // namespace referencias
