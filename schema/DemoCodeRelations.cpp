#include "schema/DemoCodeRelations.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "schema/DemoDatabase.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

struct Run
{
    FbTransaction& tr;
    DemoCodeRelations::Counts counts;

    // Runs a statement and counts the rows it wrote.
    qint64 exec(const QString& sql, const QVariantList& values = {})
    {
        FbStatement st(tr, sql);
        st.execute(values);
        const qint64 n = st.rowsAffected();
        st.close();
        counts.rows += n;
        return n;
    }

    QStringList column(const QString& sql)
    {
        FbStatement st(tr, sql);
        st.execute();
        QStringList out;
        while (st.fetch())
            out << st.value(0).toString();
        st.close();
        return out;
    }

    QVariant scalar(const QString& sql)
    {
        FbStatement st(tr, sql);
        st.execute();
        const QVariant v = st.fetch() ? st.value(0) : QVariant();
        st.close();
        return v;
    }
};

// Names of the natures the demo's records use.
QString natureName(const QString& catec)
{
    static const QHash<QString, QString> names = {
        {u("3.1.90.01.00"), u("Aposentadorias, Reserva Remunerada e Reformas")},
        {u("3.1.90.03.00"), u("Pensões")},
        {u("3.1.90.11.00"), u("Vencimentos e Vantagens Fixas - Pessoal Civil")},
        {u("3.1.91.13.00"), u("Obrigações Patronais - Intraorçamentária")},
        {u("3.2.90.21.00"), u("Juros sobre a Dívida por Contrato")},
        {u("3.3.90.30.00"), u("Material de Consumo")},
        {u("3.3.90.39.00"), u("Outros Serviços de Terceiros - Pessoa Jurídica")},
        {u("3.3.90.40.00"), u("Serviços de Tecnologia da Informação e Comunicação")},
        {u("4.4.90.51.00"), u("Obras e Instalações")},
        {u("4.4.90.52.00"), u("Equipamentos e Material Permanente")},
        {u("4.6.90.71.00"), u("Principal da Dívida Contratual Resgatado")},
        {u("9.9.99.99.99"), u("Reserva de Contingência")},
    };
    return names.value(catec, u("Natureza ") + catec);
}

const QHash<QString, QString>& functionNames()
{
    static const QHash<QString, QString> names = {
        {u("01"), u("Legislativa")},        {u("04"), u("Administração")},
        {u("09"), u("Previdência Social")}, {u("10"), u("Saúde")},
        {u("12"), u("Educação")},           {u("15"), u("Urbanismo")},
        {u("28"), u("Encargos Especiais")}, {u("99"), u("Reserva de Contingência")},
    };
    return names;
}

const QHash<QString, QString>& subfunctionNames()
{
    static const QHash<QString, QString> names = {
        {u("031"), u("Ação Legislativa")},         {u("122"), u("Administração Geral")},
        {u("123"), u("Administração Financeira")}, {u("272"), u("Previdência do Regime Estatutário")},
        {u("301"), u("Atenção Básica")},           {u("361"), u("Ensino Fundamental")},
        {u("451"), u("Infra-Estrutura Urbana")},   {u("843"), u("Serviço da Dívida Interna")},
        {u("997"), u("Reserva do RPPS")},          {u("999"), u("Reserva de Contingência")},
    };
    return names;
}

QString digits(const QString& code)
{
    QString out;
    for (const QChar c : code)
        if (c.isDigit())
            out += c;
    return out;
}

// The local classifications with the court's code beside them. Three natures, two functions, two
// subfunctions, every other revenue class and the legislative units are left for the screens.
void classifications(Run& run)
{
    const QStringList unrelatedNatures = {u("3.3.90.30.00"), u("3.3.90.39.00"), u("4.4.90.52.00")};
    for (const QString& catec :
         run.column(u("SELECT CATEC FROM DESDIS WHERE CATEC IS NOT NULL UNION SELECT CATEC FROM DESPES WHERE CATEC "
                      "IS NOT NULL")))
        run.exec(u("INSERT INTO TABCATEC (CATEC, NOME, COD_JUV) VALUES (?, ?, ?)"),
                 {catec, natureName(catec), unrelatedNatures.contains(catec) ? QVariant() : QVariant(catec)});

    for (const QString& funcao : run.column(u("SELECT DISTINCT FUNCAO FROM DESDIS WHERE FUNCAO IS NOT NULL")))
        run.exec(u("INSERT INTO TABFUNCAO (FUNCAO, NOME, FUNCAO_JUV) VALUES (?, ?, ?)"),
                 {funcao, functionNames().value(funcao, u("Função ") + funcao),
                  funcao == u("15") || funcao == u("28") ? QVariant() : QVariant(funcao)});
    for (const QString& sub : run.column(u("SELECT DISTINCT SUBFUNCAO FROM DESDIS WHERE SUBFUNCAO IS NOT NULL")))
        run.exec(u("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME, SUBFUNCAO_JUV) VALUES (?, ?, ?)"),
                 {sub, subfunctionNames().value(sub, u("Subfunção ") + sub),
                  sub == u("123") || sub == u("843") ? QVariant() : QVariant(sub)});

    // A class is related as the automatic relation would: to the court code whose digits begin its own.
    const QList<QPair<QString, QString>> court = DemoDatabase::courtRevenueCodes();
    FbStatement classes(run.tr, u("SELECT CODRE, MIN(NOMRE) FROM RECDIS GROUP BY CODRE ORDER BY CODRE"));
    classes.execute();
    QList<QPair<QString, QString>> rows;
    while (classes.fetch())
        rows.append({classes.value(0).toString(), classes.value(1).toString()});
    classes.close();
    int n = 0;
    for (const auto& [codre, nomre] : rows) {
        const QString number = digits(codre);
        QVariant juv;
        for (const auto& c : court)
            if (n % 2 == 0 && number.startsWith(digits(c.first)) && digits(c.first).size() > juv.toString().size())
                juv = c.first;
        ++n;
        run.exec(u("INSERT INTO RECTAB (CODRE, COD_JUV, NOMRE, CODRENUMERO) VALUES (?, ?, ?, ?)"),
                 {codre, juv, nomre.left(60), number});
    }

    // Units the planning rows brought already keep their names; the legislative ones stay unrelated.
    run.exec(u("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) "
               "SELECT U.CODLO, COALESCE(O.NOME, 'Unidade ' || U.CODLO), SUBSTRING(U.CODLO FROM 1 FOR 2), "
               "SUBSTRING(U.CODLO FROM 3 FOR 2), SUBSTRING(U.CODLO FROM 5 FOR 3) "
               "FROM (SELECT CODLO FROM DESDIS WHERE CODLO IS NOT NULL UNION "
               "SELECT CODLO_ANT FROM DESPES WHERE CODLO_ANT IS NOT NULL) U "
               "LEFT JOIN TABORGAO O ON O.PODER = SUBSTRING(U.CODLO FROM 1 FOR 2) "
               "AND O.ORGAO = SUBSTRING(U.CODLO FROM 3 FOR 2) "
               "WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = U.CODLO)"));
    run.exec(u("UPDATE TABUNIDADE SET CODJUV = CODLO WHERE CODLO STARTING WITH '02' AND CODJUV IS NULL"));
}

// Extra-budget revenue records of amounts withheld from payments, each receipt tied to the payment
// it was withheld from. The income tax record comes related to the court's retention type.
void withholdings(Run& run)
{
    const struct
    {
        const char* codre;
        const char* nomre;
        const char* rate;
        const char* subtipo;
    } records[] = {
        {"2188.11.1.1.00.00", "Imposto de Renda Retido na Fonte - Servidores", "0.075", "001"},
        {"2188.12.1.1.00.00", "Imposto sobre Serviços de Qualquer Natureza Retido", "0.05", nullptr},
        {"2188.13.1.1.00.00", "Contribuição ao Regime Geral de Previdência Social Retida", "0.11", nullptr},
        {"2188.14.1.1.00.00", "Pensão Alimentícia - Consignação em Folha", "0.03", nullptr},
    };
    int ficha = run.scalar(u("SELECT MAX(FICHA) FROM RECDIS")).toInt();
    const qint64 nlanc = run.scalar(u("SELECT COALESCE(MAX(NLANC), 0) FROM RECEIT")).toLongLong();
    int k = 0;
    for (const auto& r : records) {
        ++ficha;
        ++k;
        run.exec(u("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, SUBTIPO_JUV) "
                   "VALUES (?, 1, ?, ?, 0, 'S', ?)"),
                 {ficha, u(r.codre), u(r.nomre), r.subtipo ? QVariant(u(r.subtipo)) : QVariant()});
        run.exec(u("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES (?, ?, ?)"),
                 {u(r.codre), u(r.nomre), digits(u(r.codre))});
        // One payment in forty of the executive, a different forty for each record.
        const QString payments = u(" FROM RATEIO_PAGAMENTO P WHERE P.EMPRESA = 1 AND P.NUMSUB IS NOT NULL AND "
                                   "MOD(P.ORDPG, 40) = %1")
                                     .arg(k);
        const QString amount = u("CAST(P.VALOR * %1 AS NUMERIC(18,2))").arg(QString::fromLatin1(r.rate));
        run.counts.receipts += run.exec(
            u("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTORICO, CONTA, CONTAD, PKEMP, NUMSUB) "
              "SELECT ? + P.PK_RATEIO_PAGAMENTO * 4 + %1, ?, P.DTLAN, %2, 'Retenção do pagamento ' || P.ORDPG, "
              "P.CONTA, 1, P.PKEMP, P.NUMSUB")
                    .arg(k - 1)
                    .arg(amount) +
                payments,
            {nlanc, ficha});
        run.exec(u("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) SELECT P.PKEMP, P.NUMSUB, ?, ") + amount +
                     payments,
                 {ficha});
    }
}

// The processed commitments carried from earlier exercises were liquidated then: one liquidation
// each, dated in the year before, most of them with the number the court's system gave it.
void carriedLiquidations(Run& run, int year)
{
    run.counts.liquidations = run.exec(
        u("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR, DOC, NUMSUB_JUV) "
          "SELECT P.PKEMP, 1, MINVALUE(P.DATAE + 20, CAST(? AS DATE)), P.VADEM, P.VADEM, 'NF ' || (P.PKEMP * 10), "
          "IIF(MOD(P.PKEMP, 3) = 0, NULL, CAST(P.PKEMP AS VARCHAR(7))) "
          "FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
          "WHERE D.EXTRA = 'S' AND D.RPROC = 'S' AND D.BALCO STARTING WITH '3211' AND P.VADEM > 0 "
          "AND P.DATAE < ? AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMPA = P.PKEMP) "
          "AND NOT EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = P.PKEMP)"),
        {QDate(year - 1, 12, 31), QDate(year, 1, 1)});
}

} // namespace

DemoCodeRelations::Counts DemoCodeRelations::seed(FbDatabase& db, int year)
{
    FbTransaction tr(db);
    tr.start();
    Run run{tr, {}};
    classifications(run);
    withholdings(run);
    carriedLiquidations(run, year);
    tr.commit();
    return run.counts;
}
