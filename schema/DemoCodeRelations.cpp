/*
 * Fills the tables that pair the demo's local classification codes with the court's codes:
 * natures, functions, subfunctions, revenue classes and units. The codes come from the records
 * themselves, so those records must be in the database first. A code is left unrelated by a null
 * in its court column; for units, by CODJUV staying null. One Run carries the transaction and the
 * row count through classifications, and seed commits once everything has been written.
 */
#include "schema/DemoCodeRelations.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoCatalogo.h"
#include "schema/DemoDatabase.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace {

// The names below carry accents, so the literals are read as UTF-8; a Latin-1 conversion would
// break them.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Holds the caller's transaction by reference and must not outlive it. Every statement of a run
// goes through the same tr, so the later queries see the rows the earlier ones inserted.
struct Run
{
    FbTransaction& tr;
    DemoCodeRelations::Counts counts;

    // Runs a statement and counts the rows it wrote.
    qint64 exec(const QString& sql, const QVariantList& values = {})
    {
        FbStatement st(tr, sql);
        st.execute(values);
        // Rows affected are counted, not calls: one INSERT ... SELECT can add many, and the
        // closing UPDATE of TABUNIDADE adds the rows it changed.
        const qint64 n = st.rowsAffected();
        st.close();
        counts.rows += n;
        return n;
    }

    // Reads the whole first column into memory and closes the statement, so the callers' loops
    // insert with no cursor left open on the tables they read.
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
        {u("3.1.90.01"), u("Aposentadorias, Reserva Remunerada e Reformas")},
        {u("3.1.90.03"), u("Pensões")},
        {u("3.1.90.11"), u("Vencimentos e Vantagens Fixas - Pessoal Civil")},
        {u("3.1.90.91"), u("Sentenças Judiciais")},
        {u("3.1.91.13"), u("Obrigações Patronais - Intraorçamentária")},
        {u("3.2.90.21"), u("Juros sobre a Dívida por Contrato")},
        {u("3.3.90.30"), u("Material de Consumo")},
        {u("3.3.90.36"), u("Outros Serviços de Terceiros - Pessoa Física")},
        {u("3.3.90.39"), u("Outros Serviços de Terceiros - Pessoa Jurídica")},
        {u("3.3.90.39.50"), u("Serviço Médico-Hospitalar, Odontológico e Laboratorial")},
        {u("3.3.90.40"), u("Serviços de Tecnologia da Informação e Comunicação")},
        {u("4.4.90.51"), u("Obras e Instalações")},
        {u("4.4.90.52"), u("Equipamentos e Material Permanente")},
        {u("4.6.90.71"), u("Principal da Dívida Contratual Resgatado")},
        {u("9.9.99.99"), u("Reserva de Contingência")},
    };
    return names.value(catec, u("Natureza ") + catec);
}

const QHash<QString, QString>& functionNames()
{
    static const QHash<QString, QString> names = {
        {u("01"), u("Legislativa")},        {u("04"), u("Administração")},      {u("06"), u("Segurança Pública")},
        {u("08"), u("Assistência Social")}, {u("09"), u("Previdência Social")}, {u("10"), u("Saúde")},
        {u("12"), u("Educação")},           {u("15"), u("Urbanismo")},          {u("26"), u("Transporte")},
        {u("27"), u("Desporto e Lazer")},   {u("28"), u("Encargos Especiais")}, {u("99"), u("Reserva de Contingência")},
    };
    return names;
}

const QHash<QString, QString>& subfunctionNames()
{
    static const QHash<QString, QString> names = {
        {u("031"), u("Ação Legislativa")},
        {u("122"), u("Administração Geral")},
        {u("123"), u("Administração Financeira")},
        {u("182"), u("Defesa Civil")},
        {u("244"), u("Assistência Comunitária")},
        {u("272"), u("Previdência do Regime Estatutário")},
        {u("301"), u("Atenção Básica")},
        {u("302"), u("Assistência Hospitalar e Ambulatorial")},
        {u("361"), u("Ensino Fundamental")},
        {u("365"), u("Educação Infantil")},
        {u("451"), u("Infra-Estrutura Urbana")},
        {u("452"), u("Serviços Urbanos")},
        {u("782"), u("Transporte Rodoviário")},
        {u("812"), u("Desporto Comunitário")},
        {u("843"), u("Serviço da Dívida Interna")},
        {u("846"), u("Outros Encargos Especiais")},
        {u("997"), u("Reserva do RPPS")},
        {u("999"), u("Reserva de Contingência")},
    };
    return names;
}

// The local classifications with the court's code beside them, but for what only the chamber uses:
// the legislative function and subfunction, the nature of its services of persons and its revenue
// class, left for the relation screens. The legislative units stay unrelated too.
void classifications(Run& run)
{
    // A nature listed here is still inserted with its name, but its COD_JUV is null.
    const QStringList unrelatedNatures = {u("3.3.90.36")};
    // UNION drops duplicates, so a nature used both in DESDIS and in DESPES is inserted once.
    for (const QString& catec :
         run.column(u("SELECT CATEC FROM DESDIS WHERE CATEC IS NOT NULL UNION SELECT CATEC FROM DESPES WHERE CATEC "
                      "IS NOT NULL")))
        run.exec(u("INSERT INTO TABCATEC (CATEC, NOME, COD_JUV) VALUES (?, ?, ?)"),
                 {catec, natureName(catec), unrelatedNatures.contains(catec) ? QVariant() : QVariant(catec)});
    // Function 01 gets a null court code; the others are related to themselves. A function missing
    // from functionNames is named by its code, 13 as "Função 13".
    for (const QString& funcao : run.column(u("SELECT DISTINCT FUNCAO FROM DESDIS WHERE FUNCAO IS NOT NULL")))
        run.exec(u("INSERT INTO TABFUNCAO (FUNCAO, NOME, FUNCAO_JUV) VALUES (?, ?, ?)"),
                 {funcao, functionNames().value(funcao, u("Função ") + funcao),
                  funcao == u("01") ? QVariant() : QVariant(funcao)});
    for (const QString& sub : run.column(u("SELECT DISTINCT SUBFUNCAO FROM DESDIS WHERE SUBFUNCAO IS NOT NULL")))
        run.exec(
            u("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME, SUBFUNCAO_JUV) VALUES (?, ?, ?)"),
            {sub, subfunctionNames().value(sub, u("Subfunção ") + sub), sub == u("031") ? QVariant() : QVariant(sub)});
    // A class is related as the automatic relation would: to the longest court code whose digits begin
    // its own.
    const QList<QPair<QString, QString>> court = DemoDatabase::courtRevenueCodes();
    // Several RECDIS rows can share one CODRE; grouping with MIN gives one name, entity and EXTRA
    // flag per class, and so one RECTAB row.
    FbStatement classes(run.tr, u("SELECT CODRE, MIN(NOMRE), MIN(EMPRESA), MIN(EXTRA) FROM RECDIS GROUP BY CODRE "
                                  "ORDER BY CODRE"));
    classes.execute();
    struct Classe
    {
        QString codre;
        QString nomre;
        // False when the class's lowest entity is 2 or its lowest EXTRA is not "N". A class with
        // rows of entities 1 and 2 has the minimum 1 and can still be related.
        bool relate;
    };
    QList<Classe> rows;
    while (classes.fetch())
        rows.append({classes.value(0).toString(), classes.value(1).toString(),
                     classes.value(2).toInt() != 2 && classes.value(3).toString() == u("N")});
    classes.close();
    for (const Classe& c : rows) {
        // CODRENUMERO keeps the digits of the full code, the deduction's first two included; only
        // the matching below drops them.
        const QString number = DemoCatalogo::soDigitos(c.codre);
        // A deduction takes the court code of the revenue it reduces: its digits after the two of its
        // kind.
        const QString base = c.codre.startsWith(QLatin1Char('9')) ? number.mid(2) : number;
        // Stays null, and is stored so, when the class is not to be related or no court code
        // begins its digits.
        QVariant juv;
        // Keeps the longest match whatever the order of the court's list. For base 11125001, with
        // 1112 and 111250 both in the list, 111250 is kept because six digits beat four; between
        // equal lengths the first one stays.
        if (c.relate)
            for (const auto& k : court)
                if (base.startsWith(DemoCatalogo::soDigitos(k.first)) &&
                    DemoCatalogo::soDigitos(k.first).size() > DemoCatalogo::soDigitos(juv.toString()).size())
                    juv = k.first;
        run.exec(u("INSERT INTO RECTAB (CODRE, COD_JUV, NOMRE, CODRENUMERO) VALUES (?, ?, ?, ?)"),
                 {c.codre, juv, c.nomre.left(60), number});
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
    // Runs after the insert above so that the units it added are covered too. A CODJUV already set
    // is kept, and units beginning with 02 are left out.
    run.exec(u("UPDATE TABUNIDADE SET CODJUV = CODLO WHERE CODLO STARTING WITH '02' AND CODJUV IS NULL"));
}

} // namespace

DemoCodeRelations::Counts DemoCodeRelations::seed(FbDatabase& db, int year)
{
    // The statements take whatever records the database holds, without filtering by year.
    Q_UNUSED(year);
    TransactionGuard tr(db);
    Run run{tr, {}};
    classifications(run);
    // The single commit comes after the last statement, so an exception thrown in classifications
    // skips it.
    tr.commit();
    return run.counts;
}
