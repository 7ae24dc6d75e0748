#include "schema/DemoContasAnuais.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QHash>

#include <map>

namespace {

// A line of the budget balance filled from the exercise: a revenue class (its first two digits) or
// an expense group (the second digit of the nature).
struct LinhaBalanco
{
    int numero;
    const char* descricao;
    const char* classe;
    const char* grupo;
};

const LinhaBalanco kLinhas[] = {
    {1, "RECEITAS CORRENTES", nullptr, nullptr},
    {2, "Receita Tributária", "11", nullptr},
    {6, "Receita de Contribuições", "12", nullptr},
    {10, "Receita Patrimonial", "13", nullptr},
    {18, "Receita Agropecuária", "14", nullptr},
    {22, "Receita Industrial", "15", nullptr},
    {27, "Receita de Serviços", "16", nullptr},
    {28, "Transferências Correntes", "17", nullptr},
    {35, "Outras Receitas Correntes", "19", nullptr},
    {41, "RECEITAS DE CAPITAL", nullptr, nullptr},
    {42, "Operações de Crédito", "21", nullptr},
    {45, "Alienação de Bens", "22", nullptr},
    {48, "Amortização de Empréstimos", "23", nullptr},
    {49, "Transferências de Capital", "24", nullptr},
    {57, "Outras Receitas de Capital", "25", nullptr},
    {77, "DESPESAS CORRENTES", nullptr, nullptr},
    {78, "Pessoal e Encargos Sociais", nullptr, "1"},
    {79, "Juros e Encargos da Dívida", nullptr, "2"},
    {80, "Outras Despesas Correntes", nullptr, "3"},
    {81, "DESPESAS DE CAPITAL", nullptr, nullptr},
    {82, "Investimentos", nullptr, "4"},
    {83, "Inversões Financeiras", nullptr, "5"},
    {84, "Amortização da Dívida", nullptr, "6"},
    {85, "RESERVA DE CONTINGÊNCIA", nullptr, "9"},
};

// Estimated, updated and collected revenue of the year per class; appropriated, updated,
// committed, liquidated and paid expense per group.
const char kReceitas[] =
    "SELECT SUBSTRING(B.CODRE FROM 1 FOR 2), SUM(A.ORCADA_INICIAL), SUM(A.ORCADA_ATUAL), SUM(A.ATUAL) "
    "FROM RECEITA_NIVEL(?, ?) A INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' GROUP BY 1";
const char kDespesas[] =
    "SELECT SUBSTRING(B.CATEC FROM 3 FOR 1), SUM(A.DOTAC), SUM(A.DOTAC + A.ALTDO), SUM(A.EMPATUAL), "
    "SUM(A.LIQATUAL), SUM(A.PAGOATUAL) FROM DESPESA_NIVEL(?, ?) A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' GROUP BY 1";

// The notes of the balance statements: origin, ledger document number, note number and text, as
// the notes screen copies them (cleaned: upper case, no accents).
struct Nota
{
    const char* origem;
    int numero;
    const char* texto;
};

const Nota kNotas[] = {
    {"BL12", 12,
     "O BALANCO ORCAMENTARIO DEMONSTRA AS RECEITAS PREVISTAS E AS DESPESAS FIXADAS EM CONFRONTO COM AS "
     "REALIZADAS."},
    {"BL13", 13, "O BALANCO FINANCEIRO EVIDENCIA OS INGRESSOS E DISPENDIOS ORCAMENTARIOS E EXTRAORCAMENTARIOS."},
    {"BL14", 14, "O BALANCO PATRIMONIAL APRESENTA OS ATIVOS E PASSIVOS PELO VALOR DE AQUISICAO."},
    {"BL14C", 114, "O SUPERAVIT FINANCEIRO APURADO NO BALANCO PATRIMONIAL ESTA DEMONSTRADO POR FONTE DE RECURSOS."},
    {"BL15", 15, "A DEMONSTRACAO DAS VARIACOES PATRIMONIAIS REGISTRA AS VARIACOES AUMENTATIVAS E DIMINUTIVAS."},
    {"BL18", 18, "O DEMONSTRATIVO DOS FLUXOS DE CAIXA EVIDENCIA AS ENTRADAS E SAIDAS DE CAIXA DO EXERCICIO."},
};

double real(const QVariant& valor)
{
    return valor.userType() == qMetaTypeId<Decimal>() ? valor.value<Decimal>().toDouble() : valor.toDouble();
}

// The amounts of a query's rows by their first column.
std::map<QString, QVariantList> porCodigo(FbTransaction& tr, const char* sql, const QVariantList& valores)
{
    std::map<QString, QVariantList> linhas;
    FbStatement st(tr, QString::fromLatin1(sql));
    st.execute(valores);
    while (st.fetch()) {
        QVariantList v;
        for (int i = 1; i < st.columns().size(); ++i)
            v << st.value(i);
        linhas[st.value(0).toString()] = v;
    }
    return linhas;
}

} // namespace

qint64 DemoContasAnuais::insere(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    qint64 linhas = 0;

    {
        FbStatement n2(
            tr, QStringLiteral("UPDATE RECTAB R SET N2 = (SELECT FIRST 1 T.CODRE FROM RECTAB T WHERE T.NIVEL = 2 "
                               "AND T.CODRE STARTING WITH SUBSTRING(R.CODRE FROM 1 FOR 2) ORDER BY T.CODRE)"));
        n2.execute();
        linhas += n2.rowsAffected();
    }

    const QVariantList periodo = {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const std::map<QString, QVariantList> receitas = porCodigo(tr, kReceitas, periodo);
    const std::map<QString, QVariantList> despesas = porCodigo(tr, kDespesas, periodo);

    ClientDataSet balanco;
    balanco.addField(QStringLiteral("LINHA_NUMERO"), FieldType::Int32);
    balanco.addField(QStringLiteral("LINHA_DESCRICAO"), FieldType::String, 100);
    for (int n = 1; n <= 5; ++n)
        balanco.addField(QStringLiteral("LINHA_VALOR%1").arg(n), FieldType::Currency);
    balanco.createDataSet();
    for (const LinhaBalanco& l : kLinhas) {
        balanco.append();
        balanco.field(QStringLiteral("LINHA_NUMERO")).setInteger(l.numero);
        balanco.field(QStringLiteral("LINHA_DESCRICAO")).setString(QString::fromUtf8(l.descricao));
        QVariantList valores;
        if (l.classe)
            valores =
                receitas.count(QLatin1String(l.classe)) ? receitas.at(QLatin1String(l.classe)) : QVariantList{0, 0, 0};
        else if (l.grupo)
            valores = despesas.count(QLatin1String(l.grupo)) ? despesas.at(QLatin1String(l.grupo))
                                                             : QVariantList{0, 0, 0, 0, 0};
        for (int n = 0; n < valores.size(); ++n)
            balanco.field(QStringLiteral("LINHA_VALOR%1").arg(n + 1)).setFloat(real(valores.at(n)));
        balanco.post();
        ++linhas;
    }
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({QStringLiteral("BG_ANEXO_12.XML"), DataPacket::write(balanco, true)});

    FbStatement nota(tr, QStringLiteral("INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, NUMERONOTA, DESCR_NOTA, "
                                        "ORIGEM) VALUES (?, 1000, '1', ?, ?, ?)"));
    for (const Nota& n : kNotas) {
        nota.execute({n.numero, n.numero, QString::fromLatin1(n.texto), QString::fromLatin1(n.origem)});
        ++linhas;
    }

    tr.commit();
    return linhas + 1;
}
