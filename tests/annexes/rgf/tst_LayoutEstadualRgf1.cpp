#include "annexes/engine/PeriodoAnexo.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/LayoutEstadualRgf1.h"
#include "annexes/rgf/Rgf1LayoutRs.h"
#include "annexes/rgf/Rgf1LayoutSp.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRgf1.h"

#include <QTest>

namespace {

// Read only when the rows of todasAsConsultasPreparam are built, where a state added here falls
// into the last group. todaLinhaTemRegra spells out its own list, so a new state has to be added
// there too.
const QStringList kEstados{"SP", "RO", "MA", "PI", "GO", "RS"};

// The context the module hands the catalogue: a state layout, a month and a scope ("UG 8" is the
// pension scheme's unit), every switch on and link lists of two prefixes.
ContextoRgf1 contexto(const QString& uf, int ano, const QString& mes, const QString& escopo = QStringLiteral("E"),
                      const QString& layout = QStringLiteral("N"))
{
    // Fields not set below keep their defaults, among them filtroMesReferencia and pacsReDesp,
    // which the tests that need them set on the returned copy.
    ContextoRgf1 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = layout;
    c.catalogo.uf = uf;
    c.mes = mes;
    // Splits the scope at the blank: "UG 8" gives type "UG" and unit type "8", while "E" gives an
    // empty unit type because section() returns an empty string past the last field.
    c.tipoEntidade = escopo.section(' ', 0, 0);
    c.tipoUg = escopo.section(' ', 1, 1);
    // "E" leaves out the TIPO 2 companies and "L" keeps only those. "C" matches no branch and so
    // goes on with no company filter at all.
    if (c.tipoEntidade == "E")
        c.filtroEmpresa.sql = "AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    else if (c.tipoEntidade == "L")
        c.filtroEmpresa.sql = "AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    else if (c.tipoEntidade == "UG") {
        // The filter text has one placeholder and carries one value, the same "3" as the entity;
        // the two must stay paired or the parameter count check in todasAsConsultasPreparam fails.
        c.entidade = "3";
        c.filtroEmpresa = {"AND C.EMPRESA = ? ", {"3"}};
    }
    // December takes the unpaid commitments of the year itself and turns the extra-budgetary ones
    // off; other months take the previous year's. For 04/2021 this gives 2020, the year
    // listasDeVinculos expects among the bound values.
    const bool dezembro = mes == "12";
    c.anoRestos = dezembro ? ano : ano - 1;
    c.restosExtraorcamentarios = !dezembro;
    c.estadual.irrf = c.estadual.pacs = c.estadual.verbas = "S";
    // The three lists share no prefix, so a bound value such as "0303%" tells which list a
    // statement has read.
    c.estadual.vinculosPacs2018 = QStringList{"101", "102"};
    c.estadual.vinculosPiNovo = QStringList{"0101", "0202"};
    c.estadual.vinculosPiAntigo = QStringList{"0303"};
    // Four-monthly period of the closing month: "04" gives "1 - Janeiro a Abril" and "12" gives "3
    // - Setembro a Dezembro".
    c.estadual.periodoAnexoIIRs = Rgf1LayoutRs::periodoAnexoII(mes.toInt(), false);
    return c;
}

} // namespace

class TestLayoutEstadualRgf1 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, and pairs a slot with its rows through the _data
    // suffix; a data slot renamed on its own would no longer feed its test.
    void todasAsConsultasPreparam_data();
    void todasAsConsultasPreparam();
    void catalogos_data();
    void catalogos();
    void descricoes_data();
    void descricoes();
    void periodoDoAnexoIIRs_data();
    void periodoDoAnexoIIRs();
    void contasDoConsorcioPorPeriodo();
    void listasDeVinculos();
    void todaLinhaTemRegra();
    void edicoesCoerentes();
};

namespace {

// "code:n1.n2.n3" of each line, in the catalogue's order.
QString linhasDe(const MontaAnexoRgf1& catalogo)
{
    // Neither sorts nor removes duplicates, so a line that moves or appears twice changes the text
    // and fails the comparison. Code 3 with levels 1, 1 and 10 reads "3:1.1.10".
    QStringList l;
    for (const LinhaAnexo& linha : catalogo.linhas())
        l << QString("%1:%2.%3.%4").arg(linha.codigo).arg(linha.niveis[0]).arg(linha.niveis[1]).arg(linha.niveis[2]);
    return l.join(' ');
}

// "a:n1.n2.n3 b:..." for the codes de .. ate.
QString faixa(int de, int ate, const QString& niveis)
{
    // Both ends are included, so faixa(3, 32, "2.1.0") yields thirty entries. The result has no
    // blank at either end, and the caller supplies the separators.
    QStringList l;
    for (int c = de; c <= ate; ++c)
        l << QString("%1:%2").arg(c).arg(niveis);
    return l.join(' ');
}

// Opening block shared by the RO, MA and PI rows. Its levels mirror the sums 2=3+4+5+, 6=7+8+9+
// and 1=2+6+10+.
const char* const kRo1a10 = "1:1.0.0 2:1.1.0 3:1.1.10 4:1.1.20 5:1.1.30 6:1.2.0 7:1.2.10 8:1.2.20 9:1.2.30 10:1.3.0";

} // namespace

void TestLayoutEstadualRgf1::catalogos_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("variante"); // layout, scope, "ref" with the reference-month rule
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("somas");
    const QString ro = kRo1a10;
    const QString roSomas = "2=3+4+5+ 6=7+8+9+ 1=2+6+10+ 11=12+13+14+15+16+17+18+ 19=1+11-";
    // After the "0:0.0.0" entry the levels start again at 1.0.0, so levels alone do not identify a
    // line; the code does.
    QTest::newRow("RO 2019") << "RO" << 2019 << "N"
                             << ro + " 11:2.0.0 12:2.1.0 13:2.2.0 14:2.3.0 15:2.5.0 16:2.6.0 17:2.7.0 18:2.8.0 "
                                     "19:3.0.0 0:0.0.0 20:1.0.0 21:2.0.0 22:3.0.0 23:4.0.0 24:5.0.0 25:6.0.0 26:7.0.0"
                             << roSomas;
    QTest::newRow("RO 2020") << "RO" << 2020 << "N"
                             << ro + " 28:1.4.0 11:2.0.0 12:2.1.0 13:2.2.0 14:2.3.0 15:2.5.0 16:2.6.0 17:2.7.0 "
                                     "18:2.8.0 19:3.0.0 0:0.0.0 20:1.0.0 21:2.0.0 22:3.0.0 23:4.0.0 24:5.0.0 25:6.0.0 "
                                     "26:7.0.0 27:8.0.0"
                             << roSomas;
    // The lines are the same as in 2020; what changes is the list of 11, which now ends in "28+".
    QTest::newRow("RO 2022") << "RO" << 2022 << "N"
                             << ro + " 28:1.4.0 11:2.0.0 12:2.1.0 13:2.2.0 14:2.3.0 15:2.5.0 16:2.6.0 17:2.7.0 "
                                     "18:2.8.0 19:3.0.0 0:0.0.0 20:1.0.0 21:2.0.0 22:3.0.0 23:4.0.0 24:5.0.0 25:6.0.0 "
                                     "26:7.0.0 27:8.0.0"
                             << "2=3+4+5+ 6=7+8+9+ 1=2+6+10+ 11=12+13+14+15+16+17+18+28+ 19=1+11-";
    const QString maSomas = "2=3+4+5+ 6=7+8+9+ 1=2+6+10+ 11=12+13+14+15+16+ 17=1+11-";
    const QString ma = ro + " 11:2.0.0 12:2.1.0 13:2.2.0 14:2.3.0 15:2.4.0 16:2.5.0 17:3.0.0 0:0.0.0 18:1.0.0 "
                            "19:2.0.0 20:3.0.0 21:4.0.0 22:5.0.0 23:6.0.0 24:7.0.0";
    QTest::newRow("MA 2019") << "MA" << 2019 << "N" << ma << maSomas;
    QTest::newRow("PI 2021") << "PI" << 2021 << "N" << ma + " 25:8.0.0" << maSomas;
    const QString goSomas = "1=2+3+4+ 5=6+7+8+9+ 10=1+5-";
    const QString go = "1:1.0.0 2:1.1.0 3:1.2.0 4:1.3.0 5:2.0.0 6:2.1.0 7:2.2.0 8:2.3.0 9:2.4.0 10:3.0.0 0:0.0.0 "
                       "11:1.0.0";
    QTest::newRow("GO 2020") << "GO" << 2020 << "N" << go + " 12:4.0.0 13:5.0.0 14:6.0.0 15:7.0.0" << goSomas;
    QTest::newRow("GO 2022") << "GO" << 2022 << "N"
                             << go + " 16:2.0.0 17:3.0.0 18:4.0.0 12:4.0.0 13:5.0.0 14:6.0.0 15:7.0.0" << goSomas;
    QTest::newRow("RS") << "RS" << 2021 << "N"
                        << "1:1.0.0 2:2.0.0 " + faixa(3, 32, "2.1.0") +
                               " 35:3.1.0 40:5.1.0 41:4.1.0 50:6.0.0 51:6.0.0 52:6.0.0 53:6.0.0 60:1.0.0 61:2.0.0 "
                               "62:5.0.0 63:4.0.0 64:3.0.0"
                        << "2=3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30+31+32+ "
                           "35=1+2- 40=41+ 50=51+ 52=53+";
    // Builds "1:1.1.0 2:1.2.0 " and so on up to "12:1.12.0 ", as a single arg() call fills both %1
    // marks. The blank at the end lets the next piece be appended directly.
    QString sp;
    for (int c = 1; c <= 12; ++c)
        sp += QString("%1:1.%1.0 ").arg(c);
    const QString spSomas = "12=1+2+3+4+5+6+7+8+9+10+11+ 17=13+14+15+16+ 18=12+17-";
    const QString rcl2019 = " 18:3.0.0 0:0.0.0 19:1.0.0 20:2.0.0 21:3.0.0 22:4.0.0 23:5.0.0";
    const QString rcl2021 = " 18:3.0.0 0:0.0.0 19:1.0.0 20:2.0.0 21:3.0.0 22:4.0.0 23:5.0.0 24:6.0.0 25:7.0.0 26:8.0.0";
    QTest::newRow("SP 2019") << "SP" << 2019 << "N" << sp + "13:2.1.0 14:2.2.0 15:2.3.0 16:2.4.0 17:2.5.0" + rcl2019
                             << spSomas;
    QTest::newRow("SP 2020 N") << "SP" << 2020 << "N" << sp + "13:2.1.0 14:2.1.0 15:2.2.0 16:2.3.0 17:2.4.0" + rcl2019
                               << spSomas;
    QTest::newRow("SP 2020 X") << "SP" << 2020 << "X" << sp + "14:2.1.0 15:2.2.0 16:2.3.0 17:2.4.0" + rcl2019
                               << "12=1+2+3+4+5+6+7+8+9+10+11+ 17=14+15+16+ 18=12+17-";
    QTest::newRow("SP 2021") << "SP" << 2021 << "N" << sp + "14:2.1.0 15:2.2.0 16:2.3.0 17:2.4.0" + rcl2021 << spSomas;
    QTest::newRow("SP 2021, reference-month rule")
        << "SP" << 2021 << "N ref" << QString(sp).remove("7:1.7.0 ") + "14:2.1.0 15:2.2.0 16:2.3.0 17:2.4.0" + rcl2021
        << spSomas;
    const QString sp2022 = QString(sp).replace("7:1.7.0 ", "27:1.7.0 ");
    const QString sp2022Somas = "12=1+2+3+4+5+6+7+8+9+10+11+27+ 17=13+14+15+16+28+29+ 18=12+17-";
    QTest::newRow("SP 2022") << "SP" << 2022 << "N" << sp2022 + "28:2.3.0 15:2.3.0 16:2.4.0 29:2.5.0 17:2.6.0" + rcl2021
                             << sp2022Somas;
    QTest::newRow("SP 2022, chamber") << "SP" << 2022 << "N L"
                                      << sp2022 + "28:2.3.0 15:2.3.0 16:2.4.0 17:2.6.0" + rcl2021 << sp2022Somas;
    // A state without a layout, like a year past the last edition in the row below, gives no lines
    // and no sums, and catalogos() then expects disponivel() to be false.
    QTest::newRow("BA") << "BA" << 2020 << "N"
                        << ""
                        << "";
    QTest::newRow("SP 2023") << "SP" << 2023 << "N"
                             << ""
                             << "";
}

// Per state and year: the lines in the catalogue's order with their levels, and the sum lists in the
// order they run.
void TestLayoutEstadualRgf1::catalogos()
{
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(QString, variante);
    QFETCH(QString, linhas);
    QFETCH(QString, somas);
    // The first word of the variant is the layout and the rest are switches: "N L" means layout N
    // with scope L, and "N ref" means layout N with scope E and the reference-month filter on.
    ContextoRgf1 c = contexto(uf, ano, "12", variante.contains(" L") ? "L" : "E", variante.section(' ', 0, 0));
    c.filtroMesReferencia = variante.contains("ref");
    const MontaAnexoRgf1 catalogo(c);
    QCOMPARE(linhasDe(catalogo), linhas);
    QStringList listas;
    for (const SomaAnexo& s : catalogo.somas()) {
        listas << QString("%1=%2").arg(s.alvo).arg(s.lista);
        // Checked list by list before the joined comparison below, so a malformed list fails here
        // first. An empty catalogue skips the loop and is judged by the two comparisons after it.
        QVERIFY(SomaDeLinhas::bemFormada(s.lista));
        QCOMPARE(s.colunas, MontaAnexoRgf1::colunasSoma());
    }
    QCOMPARE(listas.join(' '), somas);
    QCOMPARE(catalogo.disponivel(), !linhas.isEmpty());
}

void TestLayoutEstadualRgf1::descricoes_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("texto"); // description|kind|print|section
    QTest::newRow("SP subtotal") << "SP" << 2019 << 12 << "  SUBTOTAL ( I )|SOMA|2|DESPESA";
    QTest::newRow("SP total") << "SP" << 2019 << 18 << "  TOTAL LÍQUIDO (III) = ( I - II )|SOMA|4|DESPESA";
    QTest::newRow("SP 2022 line 27") << "SP" << 2022 << 27
                                     << " Despesa com Pessoal não Executada Orçamentariamente|SQL|1|DESPESA";
    QTest::newRow("SP 2021 amendments")
        << "SP" << 2021 << 20
        << "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da CF) "
           "(V) |SOMA|1|RCL";
    QTest::newRow("SP 2021 alert") << "SP" << 2021 << 26
                                   << "LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da "
                                      "LRF)|SOMA|5|RCL";
    QTest::newRow("RO third level") << "RO" << 2019 << 3
                                    << "        Vencimentos, Vantagens e Outras Despesas Variáveis|SQL|1|DESPESA";
    QTest::newRow("RO income tax") << "RO" << 2019 << 16
                                   << "    IRRF Pessoal ativo(Parecer Prévio nº056/2002/JUV-RO)|SQL|1|DESPESA";
    QTest::newRow("RO 2019 adjusted") << "RO" << 2019 << 22 << "=RECEITA CORRENTE LÍQUIDA AJUSTADA (VI)|SOMA|1|RCL";
    QTest::newRow("RO 2020 amendments, trailing blank")
        << "RO" << 2020 << 21
        << "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da CF) "
           "(V) |SOMA|1|RCL";
    // A MANUAL line has no query, so the two tests that walk the "SQL" lines pass over it.
    QTest::newRow("RO 2020 typed line") << "RO" << 2020 << 28
                                        << "    Despesa com Pessoal não Executada Orçamentariamente|MANUAL|1|DESPESA";
    QTest::newRow("MA decision") << "MA" << 2019 << 16 << "    Decisão PL –JUV nº 15/2004|SQL|1|DESPESA";
    QTest::newRow("PI programmes") << "PI" << 2020 << 16
                                   << "    Programas com Saúde(Acordão 1.153/2014 JUV-PI)|SQL|1|DESPESA";
    QTest::newRow("GO active staff") << "GO" << 2019 << 2 << "    Pessoal Ativo|SQL|1|DESPESA";
    QTest::newRow("GO judicial") << "GO" << 2019 << 7 << "    Decorrentes de Decisão Judicial|SQL|1|DESPESA";
    QTest::newRow("GO 2020 prudential")
        << "GO" << 2020 << 14
        << "LIMITE PRUDENCIAL (X) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)|SOMA|4|RCL";
    QTest::newRow("RS deduction")
        << "RS" << 2019 << 3
        << "Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares (com recursos "
           "do RPPS)|SQL|1|DESPESA";
    QTest::newRow("RS maximum") << "RS" << 2020 << 64
                                << "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)|SOMA|6|RCL";
    // The one line whose statement is also executed, by contasDoConsorcioPorPeriodo.
    QTest::newRow("RS control") << "RS" << 2022 << 53
                                << "INFORMAÇÃO DA EXECUÇÃO DO CONSÓRCIO PARA CONSOLIDAÇÃO|SQL|1|DESPESA";
}

// Descriptions character for character (leading and trailing blanks included), kinds, print styles
// and sections.
void TestLayoutEstadualRgf1::descricoes()
{
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    // Stays empty when the catalogue has no line with the code, which then fails against the
    // expected text instead of passing unnoticed.
    QString lido;
    for (const LinhaAnexo& l : MontaAnexoRgf1(contexto(uf, ano, "12")).linhas())
        if (l.codigo == codigo)
            lido = l.descricao + '|' + l.filtro + '|' + l.tipoImpressao + '|' + l.tipoRelatorio;
    QCOMPARE(lido, texto);
}

void TestLayoutEstadualRgf1::periodoDoAnexoIIRs_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("semestral");
    QTest::addColumn<QString>("periodo");
    // The rows sit on the edges of the periods: 4 and 5, 8 and 9, and for the six-monthly report 6
    // and 7. Month 0 gives an empty name.
    QTest::newRow("1, four-monthly") << 1 << false << "1 - Janeiro a Abril";
    QTest::newRow("4, four-monthly") << 4 << false << "1 - Janeiro a Abril";
    QTest::newRow("5, four-monthly") << 5 << false << "2 - Maio a Agosto";
    QTest::newRow("8, four-monthly") << 8 << false << "2 - Maio a Agosto";
    QTest::newRow("9, four-monthly") << 9 << false << "3 - Setembro a Dezembro";
    QTest::newRow("12, four-monthly") << 12 << false << "3 - Setembro a Dezembro";
    QTest::newRow("6, six-monthly") << 6 << true << "1 - Janeiro a Junho";
    QTest::newRow("7, six-monthly") << 7 << true << "2 - Julho a Dezembro";
    QTest::newRow("no month") << 0 << false << "";
}

void TestLayoutEstadualRgf1::periodoDoAnexoIIRs()
{
    QFETCH(int, mes);
    QFETCH(bool, semestral);
    QFETCH(QString, periodo);
    QCOMPARE(Rgf1LayoutRs::periodoAnexoII(mes, semestral), periodo);
}

// RS line 53: the consortium's control accounts of the report period in the monthly ledger; an
// unnamed period matches no account.
void TestLayoutEstadualRgf1::contasDoConsorcioPorPeriodo()
{
    TestDatabase base;
    // Each amount is a different power of ten, so a total shows which accounts were matched: 1001
    // can only be 853240101 plus 853240201. The last account is outside the group and would add
    // 100000 if it slipped in.
    const QList<QPair<QString, int>> movimentos{{"853240101", 1},    {"853240102", 10},    {"853240103", 100},
                                                {"853240201", 1000}, {"853240205", 10000}, {"111110101", 100000}};
    int pk = 0;
    for (const auto& [conta, valor] : movimentos) {
        base.exec("INSERT INTO CONPLA_JUV (BALCO, TIPO) VALUES (?, 'A')", {conta});
        // Month 3 lies within the "<= 12" bound the query is given below, so only the period can
        // exclude an account.
        base.exec("INSERT INTO CONPLA_JUV_MES (PK_CONPLA_JUV_MES, BALCO, MES, CREDI) VALUES (?, ?, 3, ?)",
                  {++pk, conta, valor});
    }
    // Account 853240201 counts in every named period. The leading number does not settle the
    // choice: "2 - Maio a Agosto" gives 1000 + 100, but "2 - Julho a Dezembro" gives 1000 + 10000.
    const QList<QPair<QString, double>> casos{{"1 - Janeiro a Abril", 1001},      {"2 - Maio a Agosto", 1100},
                                              {"3 - Setembro a Dezembro", 11000}, {"1 - Janeiro a Junho", 1010},
                                              {"2 - Julho a Dezembro", 11000},    {"", 0}};
    for (const auto& [periodo, esperado] : casos) {
        ContextoRgf1 c = contexto("RS", 2020, "12");
        // Replaces the period contexto() derived from December, which would otherwise be the third
        // four-month one in all cases.
        c.estadual.periodoAnexoIIRs = periodo;
        const BoundSql q = referencias::rgf1(MontaAnexoRgf1(c), 53, true, "<=", "12");
        // Declared before the statement, so that the statement is destroyed first, while its
        // transaction still exists.
        TransactionGuard tr(base.db());
        FbStatement st(tr, q.sql);
        st.execute(q.values);
        // Adds the second column of the rows not marked "RE". With no rows it stays 0, the result
        // expected for the unnamed period.
        double soma = 0;
        while (st.fetch())
            if (st.value(0).toString() != "RE")
                soma += st.value(1).toDouble();
        QCOMPARE(soma, esperado);
    }
}

// A stored link list reaches the statement as bound prefixes, one LIKE each, empty items skipped;
// an empty list matches nothing.
void TestLayoutEstadualRgf1::listasDeVinculos()
{
    // The items come out trimmed and in upper case, and the blank one and the one after the last
    // semicolon vanish. The quote in "0'2" travels as a value, so the SQL text needs no escaping
    // for it.
    const BoundSql dois = referencias::filtroVinculosRgf1("(B.VINGRUPO||B.VINCODIGO)", " 01a; ;0'2;");
    QCOMPARE(dois.sql, QString(" ((B.VINGRUPO||B.VINCODIGO) LIKE CAST(? AS VARCHAR(4)) OR (B.VINGRUPO||B.VINCODIGO) "
                               "LIKE CAST(? AS VARCHAR(4)))"));
    QCOMPARE(dois.values, QVariantList({"01A%", "0'2%"}));
    // With no item left there is nothing to bind, so the condition carries a literal pattern and
    // the value list must be empty too.
    const BoundSql vazia = referencias::filtroVinculosRgf1("(B.VINGRUPO||B.VINCODIGO)", ";;");
    QCOMPARE(vazia.sql, QString(" ((B.VINGRUPO||B.VINCODIGO) like '-1%')"));
    QVERIFY(vazia.values.isEmpty());
    // PI line 16 on the previous exercise carries its own list's values in every part of the statement,
    // the month bound after the monthly part's, and the appropriations' kind and the year of the
    // unpaid commitments bound in both of their parts.
    ContextoRgf1 c = contexto("PI", 2021, "04");
    const BoundSql q = referencias::rgf1(MontaAnexoRgf1(c), 16, false, ">=", "05");
    QCOMPARE(q.values, QVariantList({"0303%", 5, "S", "0303%", 2020, "S", "0303%", 2020}));
    // The year may appear among the bound values only, never spliced into the text.
    QVERIFY(!q.sql.contains("2020"));

    // Items with a '%' of their own are bound as they are, closed by the list's '%'; the lines that read
    // the lists are rules all the same, which bind the same patterns: RO's PACS/PSF of 2018 by the
    // expense and by the revenue, PI's line 16 on both exercises.
    const QStringList comPorcento{"0%1", "%", "1_%2"};
    const QVariantList padroes{"0%1%", "%%", "1_%2%"};
    QCOMPARE(referencias::filtroVinculosRgf1("(B.VINGRUPO||B.VINCODIGO)", comPorcento).values, padroes);
    const struct
    {
        const char* uf;
        int ano;
        int linha;
        bool atual;
        const char* pacsReDesp;
    } linhas[] = {{"RO", 2019, 17, false, "D"},
                  {"RO", 2019, 17, false, "R"},
                  {"PI", 2021, 16, true, "D"},
                  {"PI", 2021, 16, false, "D"}};
    for (const auto& l : linhas) {
        ContextoRgf1 v = contexto(l.uf, l.ano, "04");
        // Chooses between the expense and the revenue rule of the RO line; the PI rows carry "D".
        v.estadual.pacsReDesp = l.pacsReDesp;
        // All three lists get the same items, so each case holds whichever of them the line reads.
        v.estadual.vinculosPacs2018 = v.estadual.vinculosPiNovo = v.estadual.vinculosPiAntigo = comPorcento;
        const std::optional<regras::Regra> r =
            MontaAnexoRgf1(v).regraDaLinha(l.linha, l.atual, l.atual ? "<=" : ">=", l.atual ? 4 : 5);
        const QString caso = QString("%1 %2 %3").arg(l.uf).arg(l.linha).arg(l.atual);
        // Has to come before r is dereferenced: a line without a rule returns an empty optional.
        // The values are then searched rather than compared whole, because the rule may bind
        // others besides the patterns.
        QVERIFY2(r, qPrintable(caso));
        const QVariantList valores = r->consulta().values;
        for (const QVariant& p : padroes)
            QVERIFY2(valores.contains(p), qPrintable(caso + " " + p.toString()));
    }
}

// Every statement of every state, year, layout, line and pass prepares against the schema, for
// each scope and a window inside the exercise and one reaching into the previous; the values it
// binds match its placeholders.
// One row per closing month and group of states, each about a third of the month's statements: the
// months share no statement, the states few but MA's and PI's, which go together; ctest runs the rows
// side by side. The last group holds every state the first two leave.
void TestLayoutEstadualRgf1::todasAsConsultasPreparam_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("estados");
    // The empty third group is filled below with the states the other two do not name, here RO, MA
    // and PI. It must stay last, since grupos.last() receives them.
    QList<QStringList> grupos{{"RS"}, {"SP", "GO"}, {}};
    for (const QString& uf : kEstados)
        if (!grupos.at(0).contains(uf) && !grupos.at(1).contains(uf))
            grupos.last() << uf;
    for (const char* mes : {"04", "12"})
        for (const QStringList& grupo : grupos)
            QTest::addRow("%s %s", mes, qPrintable(grupo.join(' '))) << QString(mes) << grupo;
}

void TestLayoutEstadualRgf1::todasAsConsultasPreparam()
{
    QFETCH(QString, mes);
    QFETCH(QStringList, estados);
    TestDatabase base;
    // One transaction serves all the statements of the row, which are prepared but not executed.
    TransactionGuard tr(base.db());
    QSet<QString> falhas;
    QSet<QString> vistas; // a text prepared once for the same values is enough
    int preparadas = 0;
    for (const QString& uf : estados) {
        // The years 2019 to 2022 are repeated in todaLinhaTemRegra; a new edition has to be added
        // in both loops to be covered.
        for (int ano = 2019; ano <= 2022; ++ano) {
            for (const QString layout : {"N", "X"}) {
                if (layout == QLatin1String("X") && uf != QLatin1String("SP"))
                    continue; // the same statements as "N"
                // "C" runs without a company filter; "UG 2" and "UG 8" share one filter and differ
                // only in the unit type.
                for (const QString escopo : {"E", "L", "C", "UG 2", "UG 8"}) {
                    {
                        for (const QString reDesp : {"", "R"}) {
                            if (!reDesp.isEmpty() && uf != QLatin1String("RO"))
                                continue;
                            ContextoRgf1 c = contexto(uf, ano, mes, escopo, layout);
                            c.estadual.pacsReDesp = reDesp;
                            const MontaAnexoRgf1 catalogo(c);
                            // Without this check an unavailable catalogue would offer no lines and
                            // its context would pass untested.
                            QVERIFY(catalogo.disponivel());
                            for (const LinhaAnexo& l : catalogo.linhas()) {
                                if (l.filtro != "SQL")
                                    continue;
                                for (const bool atual : {true, false}) {
                                    const BoundSql q = referencias::rgf1(
                                        catalogo, l.codigo, atual, atual ? "<=" : ">=",
                                        atual ? mes : PeriodoAnexo::doisDigitos(c.janela().primeiroMesAnterior()));
                                    const QString onde = QString("%1 %2 %3 %4 %5 line %6 (%7)")
                                                             .arg(uf)
                                                             .arg(ano)
                                                             .arg(layout, escopo, mes)
                                                             .arg(l.codigo)
                                                             .arg(atual ? "current" : "previous");
                                    // The number of values is part of the key because the same
                                    // text with another count of values must be checked again for
                                    // its parameters.
                                    const QString chave = QString::number(q.values.size()) + ' ' + q.sql;
                                    if (vistas.contains(chave))
                                        continue;
                                    // Recorded before the attempt, so a failing statement is
                                    // reported once, under the first context that produced it.
                                    vistas << chave;
                                    try {
                                        // Constructing the statement prepares it, and a text the
                                        // schema rejects surfaces as an FbError. Failures are
                                        // collected instead of ending the test, so one run shows
                                        // them together.
                                        FbStatement st(tr, q.sql);
                                        if (st.paramCount() != q.values.size())
                                            falhas << onde + ": parameters";
                                        ++preparadas;
                                    } catch (const FbError& e) {
                                        falhas << e.text().simplified().right(60) + " | " + onde + "\n" + q.sql;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // A set has no fixed order, so the failures are sorted to make the first fifteen shown the
    // same from run to run.
    QStringList lista(falhas.begin(), falhas.end());
    lista.sort();
    QVERIFY2(lista.isEmpty(), qPrintable(QString::number(lista.size()) + " failures\n" + lista.mid(0, 15).join("\n")));
    // Keeps a row from passing when it has prepared nothing, for instance if no line were of kind
    // "SQL".
    QVERIFY(preparadas > 0);
}

// Each edition of the SP court's lists changes only lines the one it follows has.
void TestLayoutEstadualRgf1::edicoesCoerentes()
{
    // Compared with an empty list rather than tested for emptiness, so a failure shows the first
    // problem found.
    QCOMPARE(Rgf1LayoutSp::problemasDasListas(), QStringList());
}

// Every "SQL" line of each state court's layout has a rule on both exercises' databases, in every
// year and scope: the program writes no statement of a line by hand.
void TestLayoutEstadualRgf1::todaLinhaTemRegra()
{
    // Needs no database: it only asks whether a rule exists. The gaps are gathered and compared as
    // text, so a failure names state, year, scope and line.
    QStringList semRegra;
    for (const char* uf : {"SP", "RO", "MA", "PI", "GO", "RS"})
        for (int ano = 2019; ano <= 2022; ++ano)
            for (const char* escopo : {"E", "L", "C"})
                for (const char* mes : {"04", "12"}) {
                    const MontaAnexoRgf1 catalogo(contexto(uf, ano, mes, escopo));
                    for (const LinhaAnexo& l : catalogo.linhas()) {
                        if (l.filtro != "SQL")
                            continue;
                        // The previous exercise is asked from month 5 for both closing months, as
                        // only the presence of a rule matters here, not its window.
                        for (const bool atual : {true, false})
                            if (!catalogo.regraDaLinha(l.codigo, atual,
                                                       atual ? "<=" : ">=", atual ? QString(mes).toInt() : 5))
                                semRegra << QString("%1 %2 %3 %4").arg(uf).arg(ano).arg(escopo).arg(l.codigo);
                    }
                }
    QCOMPARE(semRegra.join(", "), QString());
}

// The test class is declared with Q_OBJECT in a source file, so the moc output has to be included
// after it; without that its meta-object code would be missing at link time.
QTEST_MAIN(TestLayoutEstadualRgf1)
#include "tst_LayoutEstadualRgf1.moc"
