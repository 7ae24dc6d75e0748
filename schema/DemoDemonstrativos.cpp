#include "schema/DemoDemonstrativos.h"

#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QVariant>

namespace {

struct Conta
{
    const char* balco;
    const char* titco;
    double inicial;
    double credito;
    double debito;
};

const Conta kContas[] = {
    {"1131101", "Adiantamentos concedidos a servidores", 1500, 24000, 23100},
    {"1131102", "Suprimentos de fundos", 0, 8000, 7400},
    {"1138101", "Outros créditos a receber", 3200, 1200, 2500},
    {"2188101", "Depósitos e cauções de terceiros", 18500, 42000, 39700},
    {"2189101", "Outras obrigações a pagar", 7300, 15000, 16200},
};

struct LinhaAnexo8
{
    int linha;
    int seq;
    const char* nome;
    double acumulado;
};

// The annex's lines the Quadro 6 reads, with the amounts of the year.
const LinhaAnexo8 kAnexo8[] = {
    {3, 3, "IPTU", 812400.55},
    {4, 4, "Multas e juros do IPTU", 12800.10},
    {5, 5, "Dívida ativa do IPTU", 64300.00},
    {9, 9, "ITBI", 231500.00},
    {15, 15, "ISS", 1045200.35},
    {21, 21, "IRRF", 388100.00},
    {33, 33, "Cota-parte do FPM", 9812000.00},
    {36, 36, "Cota-parte do ICMS", 6120400.00},
    {37, 37, "ICMS - desoneração", 41000.00},
    {38, 38, "Cota-parte do IPI-exportação", 58300.00},
    {39, 39, "Cota-parte do ITR", 17800.00},
    {40, 40, "Cota-parte do IPVA", 1290500.00},
    {50, 50, "Receita de aplicação financeira de convênios", 8400.00},
    {52, 49, "RECEITAS DESTINADAS AO FUNDEB", 3625400.00},
    {54, 51, "Transferências ao FUNDEB", 3625400.00},
    {55, 52, "Cota-parte do FPM destinada ao FUNDEB", 1962400.00},
    {61, 58, "RECEITAS RECEBIDAS DO FUNDEB", 4210300.00},
    {62, 59, "Transferências de recursos do FUNDEB", 4180100.00},
    {63, 60, "Complementação da União ao FUNDEB", 0},
    {64, 61, "Receita de aplicação financeira do FUNDEB", 30200.00},
    {68, 68, "PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", 2940500.00},
    {69, 69, "Com educação infantil", 820300.00},
    {70, 70, "Com ensino fundamental", 2120200.00},
    {82, 82, "Educação infantil", 1210400.00},
    {83, 83, "Despesas custeadas com recursos do FUNDEB", 820300.00},
    {84, 84, "Despesas custeadas com outros recursos de impostos", 390100.00},
    {85, 85, "Ensino fundamental", 3860500.00},
    {86, 86, "Despesas custeadas com recursos do FUNDEB", 3120200.00},
    {87, 87, "Despesas custeadas com outros recursos de impostos", 740300.00},
    {98, 98, "Restos a pagar não processados inscritos", 152000.00},
    {99, 99, "Cancelamento de restos a pagar processados", 4100.00},
};

} // namespace

qint64 DemoDemonstrativos::insere(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    qint64 linhas = 0;
    const auto executa = [&](const char* sql, const QVariantList& valores = {}) {
        FbStatement s(tr, QString::fromUtf8(sql));
        s.execute(valores);
        ++linhas;
    };

    FbStatement conta(tr, QStringLiteral("UPDATE OR INSERT INTO CONPLA_JUV (BALCO, TITCO, TIPO) VALUES (?, ?, 'A') "
                                         "MATCHING (BALCO)"));
    FbStatement extra(tr, QStringLiteral("INSERT INTO EXTRA (FICHA, EXTRA, EMPRESA, NOME, BALCO, BALCO_JUV, "
                                         "SALDO_INICIAL, CREDIT, DEBIT, SALDO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    int ficha = 900001;
    for (const Conta& c : kContas) {
        const QString titco = QString::fromUtf8(c.titco);
        conta.execute({QString::fromLatin1(c.balco), titco});
        extra.execute({ficha, ficha, titco, QString::fromLatin1(c.balco), QString::fromLatin1(c.balco), c.inicial,
                       c.credito, c.debito, c.inicial + c.credito - c.debito});
        ++ficha;
        linhas += 2;
    }

    // One unpaid-commitments record per entity and kind, and the carried appropriations on it.
    executa("INSERT INTO EXTRA (FICHA, EXTRA, EMPRESA, NOME, BALCO, BALCO_JUV, RPROC) "
            "SELECT 910000 + EMPRESA * 10 + IIF(COALESCE(RPROC, 'N') = 'S', 1, 0), "
            "910000 + EMPRESA * 10 + IIF(COALESCE(RPROC, 'N') = 'S', 1, 0), EMPRESA, "
            "IIF(COALESCE(RPROC, 'N') = 'S', 'Restos a pagar processados', 'Restos a pagar não processados'), "
            "MIN(BALCO), MIN(BALCO), COALESCE(RPROC, 'N') FROM DESDIS "
            "WHERE EXTRA = 'S' AND BALCO STARTING WITH '3211' GROUP BY EMPRESA, COALESCE(RPROC, 'N')");
    executa("UPDATE DESDIS SET FICHA_EXTRA = 910000 + EMPRESA * 10 + IIF(COALESCE(RPROC, 'N') = 'S', 1, 0) "
            "WHERE EXTRA = 'S' AND BALCO STARTING WITH '3211' AND FICHA_EXTRA IS NULL");
    executa("UPDATE DESPES E SET FRG = (SELECT D.FONGRUPO FROM DESDIS D WHERE D.FICHA = E.FICHA), "
            "FRC = (SELECT D.FONCODIGO FROM DESDIS D WHERE D.FICHA = E.FICHA), "
            "FRI = COALESCE(E.FRI, (SELECT D.FONINDUSO FROM DESDIS D WHERE D.FICHA = E.FICHA)) "
            "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = E.FICHA AND D.EXTRA = 'S' AND D.BALCO STARTING "
            "WITH '3211')");

    // Decrees published the day after they were booked; bank sub-accounts on the cash ledger
    // account, every fourth account invested.
    executa("UPDATE CADDECRETO SET DATAPUB = DTLAN + 1, VEICPUB = 'Diário Oficial do Município' "
            "WHERE DATAPUB IS NULL");
    executa("UPDATE DESCON SET CONTAC = LEFT(COALESCE(NUMERO, CONTA), 16), RECUR = LEFT(NOME, 16)");
    executa("UPDATE DESCON_DETALHE SET FONINDUSO = COALESCE(FONINDUSO, '1'), "
            "BALCO_BRUX = IIF(MOD(CONTA, 4) = 0, '3114101', '1111101')");

    // The items of the equipment commitments.
    executa("INSERT INTO TABCATEC (CATEC, NOME) SELECT DISTINCT E.CATEC, 'Equipamentos e material permanente' "
            "FROM DESPES E WHERE E.CATEC STARTING WITH '4.4.90.52' AND CHAR_LENGTH(E.CATEC) <= 12 "
            "AND NOT EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEC = E.CATEC)");
    executa("INSERT INTO DESPESITEM (PKEMP, ITEM, DESCR, QTD, VLUNIT, VLTOTAL) "
            "SELECT FIRST 300 E.PKEMP, 1, 'Equipamento conforme empenho ' || E.NEMPG, 1, E.VADEM, E.VADEM "
            "FROM DESPES E WHERE E.CATEC STARTING WITH '4.4.90.52' AND E.VADEM > 0 ORDER BY E.PKEMP");

    // Real estate of the municipality.
    executa("INSERT INTO CADRUA (CODIGO, DESCRICAO) VALUES (1, 'Praça da Matriz')");
    executa("INSERT INTO CADRUA (CODIGO, DESCRICAO) VALUES (2, 'Estrada Municipal do Sertão')");
    FbStatement bem(tr, QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, NREGIS_PAT, DISCR_PAT, "
                                       "CIDADE_PAT, CODIGO_RUA_PAT, NUMERO_RUA_PAT, AREATOT_PAT, CODIGO_CPL_PAT) "
                                       "VALUES (?, ?, ?, ?, 'Vila Esperança', ?, ?, ?, ?)"));
    bem.execute({1, QStringLiteral("000101"), QStringLiteral("MAT-1.204"), QStringLiteral("PREDIO DA PREFEITURA"), 1,
                 QStringLiteral("10"), 1250.5, QStringLiteral("1232101")});
    bem.execute({2, QStringLiteral("000102"), QStringLiteral("MAT-2.331"), QStringLiteral("ESCOLA RURAL - TERRENO"), 2,
                 QStringLiteral("KM 4"), 4800, QStringLiteral("1232102")});
    bem.execute({3, QStringLiteral("000103"), QStringLiteral("MAT-3.017"), QStringLiteral("GALPAO DE MAQUINAS"), 2,
                 QStringLiteral("KM 1"), 600, QStringLiteral("1232101")});
    linhas += 3;
    FbStatement movimento(tr, QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, TIPO_MOV, "
                                             "VALOR_MOV) VALUES (?, ?, ?, ?, ?)"));
    movimento.execute({1, 1, QDate(2008, 3, 10), QStringLiteral("A"), 850000});
    movimento.execute({2, 1, QDate(ano, 6, 30), QStringLiteral("R"), 120000});
    movimento.execute({3, 2, QDate(2012, 8, 1), QStringLiteral("A"), 96000});
    movimento.execute({4, 3, QDate(2015, 2, 20), QStringLiteral("A"), 210000});
    movimento.execute({5, 3, QDate(ano, 11, 5), QStringLiteral("B"), -210000});
    linhas += 5;

    // The chamber's twelfths.
    FbStatement repasse(tr, QStringLiteral("EXECUTE BLOCK (ANO INTEGER = ?) AS DECLARE VARIABLE E INTEGER; "
                                           "DECLARE VARIABLE M INTEGER; BEGIN "
                                           "FOR SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2 INTO :E DO BEGIN M = 1; "
                                           "WHILE (M <= 12) DO BEGIN INSERT INTO TRANSFENTIDADE "
                                           "(DTLAN, ENTIDADEORIGEM, ENTIDADEDESTINO, VALOR) VALUES "
                                           "(CAST(:ANO || '-' || :M || '-20' AS DATE), 1, :E, 185000 + :M * 100); "
                                           "M = M + 1; END END END"));
    repasse.execute({ano});
    linhas += 12;

    executa("INSERT INTO PPA_ACOES_EXEC (CODACAO, INDICEDEZ, JUSTIF) SELECT A.PK_PPA_ACOES, "
            "CAST(COALESCE(A.META1, 0) * 0.8 AS NUMERIC(18,2)), 'Meta executada conforme a programação financeira' "
            "FROM PPA_ACOES A");

    ClientDataSet anexo8;
    anexo8.addField(QStringLiteral("LINHA_YK"), FieldType::Int32);
    anexo8.addField(QStringLiteral("SEQ"), FieldType::Int32);
    anexo8.addField(QStringLiteral("NOME"), FieldType::String, 250);
    anexo8.addField(QStringLiteral("ACUMULADO"), FieldType::Currency);
    anexo8.createDataSet();
    for (const LinhaAnexo8& l : kAnexo8) {
        anexo8.append();
        anexo8.field(QStringLiteral("LINHA_YK")).setInteger(l.linha);
        anexo8.field(QStringLiteral("SEQ")).setInteger(l.seq);
        anexo8.field(QStringLiteral("NOME")).setString(QString::fromUtf8(l.nome));
        anexo8.field(QStringLiteral("ACUMULADO")).setFloat(l.acumulado);
        anexo8.post();
    }
    FbStatement guarda(tr, QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"));
    guarda.execute({QStringLiteral("RREO_ANEXO08.XML"), DataPacket::write(anexo8, true)});
    ++linhas;

    tr.commit();
    return linhas;
}
