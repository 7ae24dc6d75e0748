/*
 * Checks the annex 8 catalogue for 2021 and 2022 at two depths: its fixed content (lines, levels,
 * sums) and the SQL its rules produce, run on a real Firebird test database. A catalogue is built
 * for a year, state, bimester and period end, a line's group is mapped to a rule kind, and the
 * rule found for code and kind gives a statement with its bound values. One database, created
 * before the first test, serves the whole class. The data cases insert their rows and query them
 * in a single transaction that is then rolled back, so no case sees another's rows.
 */
#include "annexes/rreo/MontaAnexo8.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The national layout's catalogue, of the permanent FUNDEB's form from 2021.
MontaAnexo8 catalogo(int ano, const QString& uf = "SP", bool depuracao = false, const QString& bimestre = "3",
                     const QString& fim = {}, const QString& tipoConta = "N")
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = "S";
    c.uf = uf;
    c.depuracao = depuracao;
    const QString dataFim = fim.isEmpty() ? QStringLiteral("30.06.%1").arg(ano) : fim;
    // Year, state and bimester go both to the catalogue and to the SQL pieces handed to it. They
    // must be the same values, or the rules would be assembled from pieces meant for another
    // period or state.
    return MontaAnexo8(c, dataFim, bimestre, RreoAnexo8::pecasSql(bimestre, "S", uf, ano, tipoConta));
}

// What the module runs for a line: its rule's statement.
BoundSql consultaDaLinha(const MontaAnexo8& c, int codigo, int tipo)
{
    if (const std::optional<regras::Regra> r = c.regra(codigo, tipo))
        return r->consulta();
    return BoundSql();
}

// The catalogue's lines carry a group name, while rules are looked up by a numeric kind, and this
// table joins the two. Several groups share one kind, for instance the three revenue groups. A
// group missing from the table gives 0, so a new group in the catalogue needs an entry here before
// its SQL lines can be tested.
int tipoDoGrupo(const QString& grupo)
{
    using C = MontaAnexo8;
    static const QMap<QString, int> tipos{{"RECEITA_IMPOSTOS", C::Receita},
                                          {"RECEITA_FUNDEB", C::Receita},
                                          {"RECEITA_ADICIONAIS", C::Receita},
                                          {"DESPESA_REC_FUNDEB", C::Despesa},
                                          {"DESPESA_FUNDEB", C::Despesa},
                                          {"TIPICAS_MDE", C::Despesa},
                                          {"DESPESAS_RECEITAS", C::Despesa},
                                          {"TOTAL_GERAL", C::Despesa},
                                          {"RESTOS", C::Restos},
                                          {"DISPONIBILIDADE", C::Disponibilidade},
                                          {"RECURSOS_RECEBIDOS", C::RecursosRecebidos},
                                          {"INDICADOR_FUNDEB_25", C::IndicadorFundeb},
                                          {"DESPESA_EDUCACAO", C::Consorcio}};
    return tipos.value(grupo, 0);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. A slot ending in _data supplies the rows for the slot of the same name
// without that suffix, so the two must be renamed together.
class TestMontaAnexo8FundebPermanente : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_base.reset(); }
    void listas_data();
    void listas();
    void descricoesENiveis();
    void somas();
    void enunciadosPreparam_data();
    void enunciadosPreparam();
    void enunciadosNaBase_data();
    void enunciadosNaBase();
    void listagemDeEmpenhos();

private:
    // Created once in initTestCase and released in cleanupTestCase, because all the tests share
    // it. A test that writes must undo its own rows, or the later cases would add them to their
    // totals.
    std::unique_ptr<TestDatabase> m_base;
    QSet<QString> m_executados; // the statements that already ran on the empty exercise: once is enough
};

void TestMontaAnexo8FundebPermanente::initTestCase()
{
    m_base = std::make_unique<TestDatabase>();
    // The inserted rows further down carry EMPRESA 1, which is this entity.
    TableSeed(*m_base).entity(1, "Prefeitura", {{"TIPO", 1}});
}

void TestMontaAnexo8FundebPermanente::listas_data()
{
    QTest::addColumn<bool>("depuracao");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("sql");
    // The debug switch adds 25 lines (108 to 133), 19 of them calculated by SQL (67 to 86). The
    // same two SQL totals are repeated at the end of enunciadosPreparam and must change along with
    // these.
    QTest::newRow("comum") << false << 108 << 67;
    QTest::newRow("depuração") << true << 133 << 86;
}

// The two years insert one list; the consortium group only with the debug switch.
void TestMontaAnexo8FundebPermanente::listas()
{
    QFETCH(bool, depuracao);
    QFETCH(int, total);
    QFETCH(int, sql);
    // The two catalogues differ in state as well as in year, so the comparison also shows that SP
    // and RS share one list. Only the statements behind the lines may differ.
    const QVector<LinhaAnexo> l2021 = catalogo(2021, "SP", depuracao).linhas();
    const QVector<LinhaAnexo> l2022 = catalogo(2022, "RS", depuracao).linhas();
    QCOMPARE(l2021.size(), total);
    QCOMPARE(l2022.size(), total);
    int sqls = 0;
    for (int i = 0; i < l2021.size(); ++i) {
        const LinhaAnexo& a = l2021.at(i);
        const LinhaAnexo& b = l2022.at(i);
        // Codes run from 1 without gaps and in list order, so a line inserted in the middle shifts
        // the codes after it, along with the sums and rules that refer to them.
        QCOMPARE(a.codigo, i + 1);
        QCOMPARE(a.niveis, b.niveis);
        QCOMPARE(a.descricao, b.descricao);
        QCOMPARE(a.filtro, b.filtro);
        QCOMPARE(a.tipoRelatorio, b.tipoRelatorio);
        QCOMPARE(a.tipoImpressao, QString("1"));
        // This compares two yes/no answers, so it holds in both directions: codes 109 and above
        // must belong to the group, and codes up to 108 must not. Without the debug switch both
        // sides are false for the entire list.
        QCOMPARE(a.tipoRelatorio == "DESPESA_EDUCACAO", a.codigo > 108);
        sqls += a.filtro == "SQL";
    }
    QCOMPARE(sqls, sql);
    // A year without an edition has nothing; 2020's is the temporary FUNDEB's list.
    QVERIFY(catalogo(2023).linhas().isEmpty());
    QVERIFY(!catalogo(2023).disponivel());
    QCOMPARE(catalogo(2020).linhas().size(), 115);
    QVERIFY(!catalogo(2020).fundebPermanente());
    QVERIFY(catalogo(2021).fundebPermanente());
    QVERIFY(catalogo(2021).regra(2, MontaAnexo8::Receita));
    QVERIFY(!catalogo(2023).regra(2, MontaAnexo8::Receita));
    // The value kinds of the temporary FUNDEB are none of this form's.
    QVERIFY(!catalogo(2021).regra(58, MontaAnexo8::APagarNaData));
    QVERIFY(!catalogo(2021).regra(68, MontaAnexo8::ControleRecursos));
}

void TestMontaAnexo8FundebPermanente::descricoesENiveis()
{
    // Indexed by code so that the checks can name lines directly. Reading a code that is absent
    // yields a default line, whose text then fails the comparison.
    QMap<int, LinhaAnexo> l;
    for (const LinhaAnexo& x : catalogo(2021, "SP", true).linhas())
        l.insert(x.codigo, x);
    QCOMPARE(l[20].descricao, QString("  6.1 - FUNDEB - Impostos e Transferências de Impostos "));
    QCOMPARE(l[33].descricao, QString("9 -  TOTAL DOS RECURSOS DO FUNDEB DISPONÍVEIS PARA UTILIZAÇÃO (6 +8) "));
    QCOMPARE(l[74].descricao, QString("35 - RECEITA DE TRANSFERÊNCIA DO FNDE (INCLUINDO RENDIMENTOS DE APLICAÇÃO "
                                      "FINANCEIRA"));
    QCOMPARE(l[111].descricao, QString("      55.1.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e "
                                       "Transferências de Impostos"));
    for (int c = 30; c <= 33; ++c)
        QCOMPARE(l[c].niveis.at(1), 1);
    QCOMPARE(l[30].niveis, (QVector<int>{8, 1, 0}));
    QCOMPARE(l[33].niveis, (QVector<int>{9, 1, 0}));
    QVector<int> nivel1;
    for (int c = 109; c <= 133; ++c)
        nivel1 << l[c].niveis.at(0);
    QVector<int> esperado;
    for (int n = 55; n <= 80; ++n)
        if (n != 62)
            esperado << n;
    QCOMPARE(nivel1, esperado);
    QCOMPARE(l[84].tipoRelatorio, QString("RECEITA_ADICIONAIS"));
    QCOMPARE(l[108].tipoRelatorio, QString("DISPONIBILIDADE"));
}

void TestMontaAnexo8FundebPermanente::somas()
{
    const MontaAnexo8 c = catalogo(2021);
    const QVector<SomaAnexo> b5 = c.somasDoBloco(5);
    QCOMPARE(b5.size(), 3);
    QCOMPARE(b5.at(0).alvo, 56);
    QCOMPARE(b5.at(0).lista, QString("56+"));
    QCOMPARE(b5.at(1).lista, QString("57+"));
    QCOMPARE(b5.at(2).lista, QString("56+57+"));
    QCOMPARE(b5.at(0).leitura, LeituraSoma::SoMais);
    QCOMPARE(c.somasDoBloco(9).at(1).lista, QString("74+80+81+82+83+84+"));
    QCOMPARE(c.somasDoBloco(2).last().lista, QString("21+17-"));
    // Block 12 adds up a different set of columns from block 7, so the columns belong to each sum
    // and are not common to the annex.
    QCOMPARE(c.somasDoBloco(12).at(0).colunas, MontaAnexo8::colunasSomaDisponibilidade());
    QCOMPARE(c.somasDoBloco(7).at(0).colunas, MontaAnexo8::colunasSoma());
    // Blocks 0 and 14 have no sums, and asking for them gives an empty list, not an error. Block
    // 13 exists only with the debug switch, where it has six sums, so the total of 32 below is for
    // the ordinary catalogue.
    QVERIFY(c.somasDoBloco(0).isEmpty());
    QVERIFY(c.somasDoBloco(14).isEmpty());
    QVERIFY(c.somasDoBloco(13).isEmpty());
    QCOMPARE(catalogo(2021, "SP", true).somasDoBloco(13).size(), 6);
    QCOMPARE(c.somas().size(), 32);
}

void TestMontaAnexo8FundebPermanente::enunciadosPreparam_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<QString>("tipoConta");
    QTest::addColumn<bool>("depuracao");
    // Each variant in bimesters 1 and 6, with each kind of bank account and the debug switch on and
    // off at least once: what changes the statements' text.
    struct Caso
    {
        int ano;
        const char* uf;
        const char* bimestre;
        const char* tipoConta;
        bool depuracao;
    };
    const Caso casos[] = {{2021, "SP", "1", "N", true},  {2021, "SP", "6", "S", false}, {2022, "SP", "1", "S", true},
                          {2022, "SP", "6", "N", false}, {2022, "RS", "1", "N", false}, {2022, "RS", "6", "S", true}};
    for (const Caso& c : casos)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 b%3 %4%5")
                                     .arg(c.ano)
                                     .arg(QLatin1String(c.uf), QLatin1String(c.bimestre), QLatin1String(c.tipoConta),
                                          c.depuracao ? QStringLiteral(" depuração") : QString())))
            << c.ano << QString(c.uf) << QString(c.bimestre) << QString(c.tipoConta) << c.depuracao;
}

// What the module runs for every "SQL" line, its rule's statement or a cash line's own, runs on Firebird
// (an empty exercise: each must prepare).
void TestMontaAnexo8FundebPermanente::enunciadosPreparam()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, bimestre);
    QFETCH(QString, tipoConta);
    QFETCH(bool, depuracao);
    // Only bimesters 1 and 6 occur in the data, so every bimester other than 6 is given the end of
    // February. A row for another bimester would need its own end date here.
    const QString fim = bimestre == "6" ? QStringLiteral("31.12.%1").arg(ano) : QStringLiteral("28.02.%1").arg(ano);
    const MontaAnexo8 c = catalogo(ano, uf, depuracao, bimestre, fim, tipoConta);
    TransactionGuard tr(m_base->db());
    int enunciados = 0;
    for (const LinhaAnexo& l : c.linhas()) {
        if (l.filtro != "SQL")
            continue;
        const int tipo = tipoDoGrupo(l.tipoRelatorio);
        const BoundSql consulta = consultaDaLinha(c, l.codigo, tipo);
        const QString& texto = consulta.sql;
        QVERIFY2(!texto.isEmpty(), qPrintable(QString::number(l.codigo)));
        // The period's dates, and the days and years worked out from it, are bound, never written in.
        static const QRegularExpression data(QStringLiteral("'\\d\\d[./]\\d\\d[./]\\d{4}'|'(19|20)\\d\\d'"));
        QVERIFY2(!texto.contains(data), qPrintable(texto));
        // Values are bound by position, so one placeholder too many or too few would shift or lose
        // a value. The count covers the entire text, which means a question mark inside a literal
        // would also upset it.
        QCOMPARE(texto.count(QLatin1Char('?')), consulta.values.size());
        // The set lives in the class, so a text that ran for one data row is skipped in later ones
        // too. The checks above still apply to each line, because they come before this skip.
        if (!m_executados.contains(texto)) {
            try {
                SqlQuery q(tr, texto, consulta.values);
                // A row is required even though there is no data, so each statement has to return
                // a result on an empty exercise, as an aggregate without grouping does. One that
                // yields no rows would fail here.
                QVERIFY(q.next());
            } catch (const FbError& e) {
                // The catch adds the line's code and the full statement to the database's message.
                // Without it the failure would not say which of the many generated statements was
                // refused.
                QFAIL(qPrintable(QString::number(l.codigo) + ": " + e.text() + "\n" + texto));
            }
            m_executados << texto;
        }
        // For expense lines the last value of the rule is NPROCESSADA in bimester 6 and something
        // else in bimester 1. The rule can be dereferenced because a line without one has already
        // failed on its empty text.
        if (tipo == MontaAnexo8::Despesa)
            QCOMPARE(c.regra(l.codigo, tipo)->valores.last().nome == "NPROCESSADA", bimestre == "6");
        ++enunciados;
    }
    // Guards the loop itself: if the "SQL" marker changed or lines went missing, fewer statements
    // would be checked and the test would otherwise still pass.
    QCOMPARE(enunciados, depuracao ? 86 : 67);
}

void TestMontaAnexo8FundebPermanente::enunciadosNaBase_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<double>("esperado");
    QTest::addColumn<QStringList>("dados");

    // Each case names a line, the column to read, the expected amount and the inserts that produce
    // it. The inserts run in list order, so parent rows stand before the rows that refer to them.
    auto caso = [](const char* nome, int ano, const char* uf, const char* fim, int codigo, int tipo, const char* coluna,
                   double esperado, const QStringList& dados) {
        QTest::newRow(nome) << ano << QString(uf) << QString(fim) << codigo << tipo << QString(coluna) << esperado
                            << dados;
    };
    // Revenue: compensations (line 15) exist from 2022 on, except for RS.
    const QStringList compensacao{
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, FONTE_STN) VALUES (1, 1, '1719.61.0.1.00', 1000, "
        "'N', '1.718.0000')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2021-03-01', 400)"};
    caso("15 de 2021 fica 0", 2021, "SP", "30.06.2021", 15, 1, "VlAcumulado", 0, compensacao);
    caso("15 de 2022", 2022, "SP", "30.06.2022", 15, 1, "VlAcumulado", 400, compensacao);
    caso("15 de 2022 RS fica 0", 2022, "RS", "30.06.2022", 15, 1, "VlAtualizado", 0, compensacao);
    // Line 17: the FUNDEB's deduction accounts turned positive; nothing after the period's end.
    const QStringList destinado{
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, FONTE_STN) VALUES (1, 1, '9517.18.01.2.1.00', "
        "-1000, 'N', '1.100.0000')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2021-03-01', -300)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2021-06-30', -20)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2021-07-01', -50)"};
    caso("17 atualizado positivo", 2021, "SP", "30.06.2021", 17, 1, "VlAtualizado", 1000, destinado);
    caso("17 arrecadado positivo até o dia", 2021, "SP", "30.06.2021", 17, 1, "VlAcumulado", 320, destinado);
    // Expense of 2022: the complement 1070 tells the professionals' lines apart.
    const QString creche = "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, TIPO_BRUX, FONTE_STN, COMPFR_STN, CATEC, DOTAC, "
                           "EXTRA) VALUES (10, 1, '12.365.0001.2001', 'CR', '1.540.0000', '%1', '3.1.90.11.00', 100, "
                           "'N')";
    caso("36 de 2022 com 1070", 2022, "SP", "30.06.2022", 36, 2, "DOT_ATUAL", 100, {creche.arg("1070")});
    caso("36 de 2022 com 1001", 2022, "SP", "30.06.2022", 36, 2, "DOT_ATUAL", 0, {creche.arg("1001")});
    // Line 46 of 2022: committed, liquidated and paid by the commitment's own nature.
    const QStringList natureza{
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, TIPO_BRUX, FONTE_STN, CATEC, DOTAC, EXTRA) VALUES (10, 1, "
        "'12.361.0001.2001', 'EF', '1.540.0000', '3.1.90.11.00', 100, 'N')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (1, 10, '2022-03-01', 50, 'OR', "
        "'3.1.90.01.00')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (2, 10, '2022-03-01', 30, 'OR', "
        "'3.1.90.11.00')",
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (1, 1, '2022-03-02', 50, 50)",
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (2, 1, '2022-03-02', 20, 20)",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (1, 1, '2022-03-03', 50)",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (2, 2, '2022-03-03', 10)",
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (3, 2, '2022-07-01', 5)"};
    caso("46 de 2022 empenhado", 2022, "SP", "30.06.2022", 46, 2, "DEMP_ACUMULADA", 30, natureza);
    caso("46 de 2022 liquidado", 2022, "SP", "30.06.2022", 46, 2, "DLIQ_ACUMULADA", 20, natureza);
    caso("46 de 2022 pago até o dia", 2022, "SP", "30.06.2022", 46, 2, "DPAG_ACUMULADA", 10, natureza);
    caso("46 de 2022 dotação", 2022, "SP", "30.06.2022", 46, 2, "DOT_ATUAL", 100, natureza);
    caso("86 de 2022 inativos em qualquer fonte", 2022, "SP", "30.06.2022", 86, 2, "DOT_ATUAL", 70,
         {"INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, TIPO_BRUX, FONTE_STN, CATEC, DOTAC, EXTRA) VALUES (10, 1, "
          "'12.365.0001.2001', 'CR', '1.001.0000', '3.1.90.01.00', 70, 'N')"});
    // Unpaid commitments: an 'AN' commitment adds nothing; a negative one counts with its sign and as cancelled.
    const QStringList restos{
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FONTE_STN, DOTAC, EXTRA, BALCO) VALUES (20, 1, "
        "'12.361.0001.2002', '2.113.0000', 0, 'S', '321110201')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (1, 20, '2021-01-05', 500, 'OR', "
        "'1.113.0000')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (2, 20, '2021-01-06', 200, 'AN', "
        "'1.113.0000')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (3, 20, '2021-03-01', -150, 'OR', "
        "'1.113.0000')"};
    caso("restos AN fora e negativo com sinal", 2021, "SP", "30.06.2021", 72, MontaAnexo8::Restos, "EMPENHADA", 350,
         restos);
    caso("restos negativo cancelado", 2021, "SP", "30.06.2021", 72, MontaAnexo8::Restos, "CANCELADA", 150, restos);
    // The surplus compares with 1 January of the period's year.
    const QStringList superavit{
        "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FONTE_STN, DOTAC, EXTRA, BALCO) VALUES (20, 1, "
        "'12.361.0001.2002', '1.112.0000', 0, 'S', '321110201')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (1, 20, '2021-01-01', 100, 'OR', "
        "'1.112.0000')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (2, 20, '2021-01-02', 50, 'OR', "
        "'1.112.0000')",
        "INSERT INTO DESCON (CONTA, NOME, TIPO) VALUES (1, 'FUNDEB', 'FU')",
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONTE_STN) VALUES (1, 1, 'FUNDEB', '1.112.0000')",
        "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 1, 1, '2021-01-01', 400)",
        "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI) VALUES (2, 1, 1, '2021-01-02', 999)"};
    caso("superávit empenhado em 1º de janeiro", 2021, "SP", "30.06.2021", 31, MontaAnexo8::RecursosRecebidos,
         "DESPESA_EMP_ACUMULADA", 100, superavit);
    caso("superávit saldo em 1º de janeiro", 2021, "SP", "30.06.2021", 31, MontaAnexo8::RecursosRecebidos, "SALDO", 400,
         superavit);
    // The first months' liquidations of the surplus, by range.
    const QString fichaFonte = "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FONTE_STN, CATEC, DOTAC, EXTRA) VALUES (%1, "
                               "1, '12.361.0001.2002', '%2', '3.3.90.39.00', 0, 'N')";
    const QString empenho = "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (%1, %2, '%3', %4, 'OR')";
    // The third placeholder appears twice, and a single arg call replaces both, so VADEM and VALOR
    // always receive the same amount.
    const QString liquidacao = "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (%1, 1, '%2', %3, %3)";
    // The liquidations of 10 and 31 March add up to 150 over two sources, and that of 10 April
    // gives the other column its 20. The row on 31 March pins the boundary to the quarter's last
    // day.
    const QStringList meses2021{fichaFonte.arg(30).arg("2.114.0000"),
                                fichaFonte.arg(31).arg("2.118.0000"),
                                empenho.arg(1).arg(30).arg("2021-01-10").arg(100),
                                empenho.arg(2).arg(31).arg("2021-01-10").arg(50),
                                empenho.arg(3).arg(31).arg("2021-04-10").arg(20),
                                liquidacao.arg(1).arg("2021-03-10").arg(100),
                                liquidacao.arg(2).arg("2021-03-31").arg(50),
                                liquidacao.arg(3).arg("2021-04-10").arg(20)};
    caso("2021 janeiro a março", 2021, "SP", "30.06.2021", 57, MontaAnexo8::IndicadorFundeb, "VLATUALIZADO", 150,
         meses2021);
    caso("2021 de abril ao fim", 2021, "SP", "30.06.2021", 57, MontaAnexo8::IndicadorFundeb, "VLACUMULADO", 20,
         meses2021);
    // In the first bimester the early range stops at the period's end: 70 + 30 = 100 by 28
    // February. The 10 liquidated on 1 March is in neither column, so the later range gives 0.
    const QStringList meses2022{fichaFonte.arg(30).arg("2.540.0000"),
                                fichaFonte.arg(31).arg("2.540.0001"),
                                empenho.arg(1).arg(30).arg("2022-01-10").arg(70),
                                empenho.arg(2).arg(31).arg("2022-01-10").arg(40),
                                liquidacao.arg(1).arg("2022-02-10").arg(70),
                                liquidacao.arg(2).arg("2022-02-28").arg(30),
                                "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (2, 2, '2022-03-01', "
                                "10, 10)"};
    caso("2022 1º bimestre até fevereiro", 2022, "SP", "28.02.2022", 56, MontaAnexo8::IndicadorFundeb, "VLATUALIZADO",
         100, meses2022);
    caso("2022 1º bimestre sem o resto", 2022, "SP", "28.02.2022", 56, MontaAnexo8::IndicadorFundeb, "VLACUMULADO", 0,
         meses2022);
    // Cash.
    const QStringList abertura{
        "INSERT INTO DESCON (CONTA, NOME, TIPO) VALUES (1, 'FUNDEB', 'FU')",
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONTE_STN) VALUES (1, 1, 'FUNDEB', '1.540.0000')",
        "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI) VALUES (1, 1, 1, '2022-01-01', 500)",
        "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI) VALUES (2, 1, 1, '2022-01-02', 70)"};
    caso("102 saldo de abertura", 2022, "SP", "31.08.2022", 102, MontaAnexo8::Disponibilidade, "FUNDEB", 500, abertura);
    // Lines 106 and 107: a row without payments keeps its receipts and bank entries; two equal rows
    // both count.
    const QStringList contas{
        "INSERT INTO DESCON (CONTA, NOME, TIPO) VALUES (1, 'FUNDEB', 'FU')",
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONTE_STN) VALUES (1, 1, 'FUNDEB', '1.112.0000')",
        "INSERT INTO DESCON (CONTA, NOME, TIPO) VALUES (3, 'SALARIO', 'QE')",
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONTE_STN) VALUES (3, 1, 'SALARIO', '1.120.0000')"};
    caso("106 retenção sem pagamentos", 2021, "SP", "30.06.2021", 106, MontaAnexo8::Disponibilidade, "FUNDEB", 40,
         contas + QStringList{"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, FONTE_STN) VALUES (1, 1, "
                              "'1111.01', 0, 'S', '1.112.0000')",
                              "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CONTA, CONTAD, BALCO_PATRIM) VALUES (1, "
                              "'2021-05-01', 40, 1, 1, '218810101')"});
    // A bank debit of 25 and a payment of 25 on the same account come out as identical rows. Both
    // must be kept for the total of 50; a UNION that removes duplicates would leave 25.
    caso("107 duas linhas iguais", 2021, "SP", "30.06.2021", 107, MontaAnexo8::Disponibilidade, "SALARIO_EDUCACAO", 50,
         contas +
             QStringList{"INSERT INTO ORDCAIBANCO (PK_ORDCAIBANCO, CONTA, DEBIT, DTCONCILIA, DTCONTABILIZADO) "
                         "VALUES (1, 3, 25, '2021-06-30', '2021-07-02')",
                         "INSERT INTO EXTRA (FICHA, EMPRESA, EXTRA, BALCO_JUV) VALUES (1, 1, 7, '113810101')",
                         "INSERT INTO DESDIS (FICHA, EMPRESA, FONTE_STN, DOTAC, EXTRA, FICHA_EXTRA) VALUES (40, 1, "
                         "'1.120.0000', 0, 'S', 7)",
                         "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 40, '2021-05-01', 25, "
                         "'OR')",
                         "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR, CONTA, CONTAD) "
                         "VALUES (1, 1, '2021-05-02', 25, 3, 1)"});
    // Both entries are reconciled on 30 June, but only the one booked on 1 July counts, for 10.
    // The entry of 7 was already booked by the period's end and is left out.
    caso("banco conciliado no último dia", 2021, "SP", "30.06.2021", 106, MontaAnexo8::Disponibilidade, "FUNDEB", 10,
         contas + QStringList{"INSERT INTO ORDCAIBANCO (PK_ORDCAIBANCO, CONTA, CREDI, DTCONCILIA, DTCONTABILIZADO) "
                              "VALUES (1, 1, 10, '2021-06-30', '2021-07-01')",
                              "INSERT INTO ORDCAIBANCO (PK_ORDCAIBANCO, CONTA, CREDI, DTCONCILIA, DTCONTABILIZADO) "
                              "VALUES (2, 1, 7, '2021-06-30', '2021-06-30')"});
}

// What the module runs for each line, on a small exercise of its own (rolled back afterwards).
void TestMontaAnexo8FundebPermanente::enunciadosNaBase()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, fim);
    QFETCH(int, codigo);
    QFETCH(int, tipo);
    QFETCH(QString, coluna);
    QFETCH(double, esperado);
    QFETCH(QStringList, dados);
    // The bimester comes from the month in the dd.mm.yyyy date, with integer division: 06 gives 7
    // / 2 = 3, 02 gives 1 and 08 gives 4. The end date must therefore keep that layout.
    const QString bimestre = QString::number((fim.mid(3, 2).toInt() + 1) / 2);
    // The inserts and the query have to share this transaction, because the rows are never
    // committed and would not be visible from another one.
    TransactionGuard tr(m_base->db());
    for (const QString& sql : dados) {
        FbStatement s(tr, sql);
        s.execute();
    }
    const BoundSql texto = consultaDaLinha(catalogo(ano, uf, false, bimestre, fim), codigo, tipo);
    SqlQuery q(tr, texto.sql, texto.values);
    QVERIFY(q.next());
    // The column is read by name, so the case also fixes the alias the rule gives to its result.
    QCOMPARE(AnnexModule::paraDouble(q.value(coluna)), esperado);
    tr.rollback();
}

// The listing nobody runs: the year's conditions and the period's end, every code bound.
void TestMontaAnexo8FundebPermanente::listagemDeEmpenhos()
{
    const BoundSql l1 = MontaAnexo8::retornaEnsinoFiltro(1, QDate(2021, 6, 30));
    QVERIFY(l1.sql.startsWith("SELECT DESPES.*"));
    QVERIFY(l1.sql.contains("DESPES.DATAE <= ?"));
    // The period's end is the first bound value, so its placeholder must stay ahead of those for
    // the sources.
    QCOMPARE(l1.values.value(0).toDate(), QDate(2021, 6, 30));
    // The sources and complements are bound values.
    QVERIFY(l1.sql.contains("DESDIS.FONTE_STN LIKE CAST(? AS VARCHAR(256))"));
    // In a LIKE pattern the underscore stands for exactly one character, so "_.111%" takes in both
    // 1.111.0000 and 2.111.0000.
    QVERIFY(l1.values.contains(QVariant(QStringLiteral("_.111%"))));
    const BoundSql l4 = MontaAnexo8::retornaEnsinoFiltro(4, QDate(2022, 12, 31));
    QVERIFY(l4.sql.contains("COALESCE(DESDIS.COMPFR_STN, '')"));
    QVERIFY(l4.values.contains(QVariant(QStringLiteral("1070"))));
    QVERIFY(!l4.values.contains(QVariant(QStringLiteral("_.112%"))));
    const BoundSql l3 = MontaAnexo8::retornaEnsinoFiltro(3, QDate(2021, 6, 30));
    QCOMPARE(l3.sql.count("UNION ALL"), 1);
    QVERIFY(l3.sql.contains("D2.FONTE_STN"));
    QVERIFY(l3.values.contains(QVariant(QStringLiteral("2.111"))));
    const BoundSql fimDoAno = MontaAnexo8::retornaEnsinoFiltro(3, QDate(2022, 12, 31));
    // The listing up to 31 December 2022 has one more part than the one up to June 2021. That part
    // reads CALCULA_APAGAR, which takes the period's end as a bound value like the rest.
    QCOMPARE(fimDoAno.sql.count("UNION ALL"), 2);
    QVERIFY(fimDoAno.sql.contains("CALCULA_APAGAR(?)"));
    QVERIFY(fimDoAno.values.contains(QVariant(QDate(2022, 12, 31))));
    // It reads what the family's database holds.
    for (const QDate& fim : {QDate(2021, 6, 30), QDate(2022, 12, 31)})
        for (int linha = 1; linha <= 7; ++linha) {
            const BoundSql listagem = MontaAnexo8::retornaEnsinoFiltro(linha, fim);
            QCOMPARE(listagem.sql.count(QLatin1Char('?')), listagem.values.size());
            SqlQuery q(m_base->db(), listagem.sql, listagem.values);
            // The result is ignored on purpose of the check: with no commitments stored a listing
            // may be empty, and what matters is that Firebird accepts and runs all seven for both
            // dates.
            q.next();
        }
}

// Supplies the main function that runs the slots. The class is declared in this source file, so
// its generated moc code has to be included after it.
QTEST_MAIN(TestMontaAnexo8FundebPermanente)
#include "tst_MontaAnexo8FundebPermanente.moc"
