#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo12.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

const QString kNprocessada =
    QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                   "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");

MontaAnexo12 catalogo(int ano, const QString& layout = "S", const QString& uf = "SP", bool apaga = true,
                      const QString& bimestre = "3")
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    ContextoSaude s;
    s.dataFim = QDate(ano, 6, 30);
    s.bimestre = bimestre;
    s.apaga = apaga;
    s.comDespesaPessoal = "AND NOT Y.TPEM = 'RD' ";
    s.sqlRpNaoProcessado = bimestre == "6" ? kNprocessada : QString();
    return MontaAnexo12(c, s);
}

const LinhaAnexo* linha(const QVector<LinhaAnexo>& l, int codigo)
{
    for (const LinhaAnexo& x : l)
        if (x.codigo == codigo)
            return &x;
    return nullptr;
}

// The kinds a line of a 2020-family group is asked with.
int tipoDoGrupo(const LinhaAnexo& l)
{
    if (l.tipoRelatorio == "RECEITA_IMPOSTOS" || l.tipoRelatorio == "RECEITA_FINANCIAMENTO")
        return MontaAnexo12::Receita;
    if (l.tipoRelatorio == "DESPESAS_ACOES" || l.tipoRelatorio == "APURACAO" ||
        l.tipoRelatorio == "DESPESAS_NAO_COMPUTADAS" || l.codigo == 107)
        return MontaAnexo12::Despesa;
    if (l.tipoRelatorio == "CONTROLE_PERCENTUAL")
        return MontaAnexo12::ControlePercentual;
    if (l.tipoRelatorio == "CONTROLE_RESTOS")
        return MontaAnexo12::ControleRestos;
    return 0;
}

} // namespace

class TestMontaAnexo12 : public QObject
{
    Q_OBJECT

private slots:
    void despacho_data();
    void despacho();
    void linhas2020();
    void consultasPreparam();
    void somas();
    void vinculoDoPagamento();
};

void TestMontaAnexo12::despacho_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("familia");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("disponivel");
    const int e2019 = int(MontaAnexo12::Familia::Estilo2019);
    const int e2020 = int(MontaAnexo12::Familia::Estilo2020);
    const int nenhuma = int(MontaAnexo12::Familia::Nenhuma);
    QTest::newRow("2018") << 2018 << "S"
                          << "SP" << nenhuma << 0 << false;
    QTest::newRow("2019 nacional") << 2019 << "S"
                                   << "SP" << e2019 << 0 << false;
    QTest::newRow("2019 SP estadual") << 2019 << "N"
                                      << "SP" << nenhuma << 0 << false;
    QTest::newRow("2020 nacional") << 2020 << "S"
                                   << "GO" << e2020 << 103 << true;
    QTest::newRow("2021 nacional") << 2021 << "S"
                                   << "SP" << e2020 << 103 << true;
    QTest::newRow("2022 nacional") << 2022 << "S"
                                   << "SP" << e2020 << 103 << false;
    QTest::newRow("2022 RO") << 2022 << "N"
                             << "RO" << e2020 << 103 << true;
    QTest::newRow("2021 GO") << 2021 << "N"
                             << "GO" << e2019 << 0 << false;
    QTest::newRow("2020 SP estadual") << 2020 << "N"
                                      << "SP" << nenhuma << 0 << false;
    QTest::newRow("2023") << 2023 << "S"
                          << "SP" << nenhuma << 0 << false;
}

// Which year, layout and state have lines and statements: the 2022 revenue and expense and the
// 2019 family are not here, and such contexts are not available.
void TestMontaAnexo12::despacho()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, familia);
    QFETCH(int, linhas);
    QFETCH(bool, disponivel);
    const MontaAnexo12 c = catalogo(ano, layout, uf);
    QCOMPARE(int(c.familia()), familia);
    QCOMPARE(c.setLinhasRelatorio(1).size(), linhas);
    QVERIFY(c.setLinhasRelatorio(2).isEmpty());
    QCOMPARE(c.disponivel(), disponivel);
    QCOMPARE(c.setSomaLinhas(1).isEmpty(), familia != int(MontaAnexo12::Familia::Estilo2020));
    // The controls of earlier exercises exist in every 2020-family context, 2022 national included.
    QCOMPARE(c.getFiltro(55, MontaAnexo12::ControlePercentual).isEmpty(),
             familia != int(MontaAnexo12::Familia::Estilo2020));
    QVERIFY(c.getFiltro(55, 5).isEmpty());
}

// The 2020 list: 108 lines with deletion off, captions built from the year, line 54's text by year.
void TestMontaAnexo12::linhas2020()
{
    const QVector<LinhaAnexo> l = catalogo(2020, "S", "SP", false).setLinhasRelatorio(1);
    QCOMPARE(l.size(), 108);
    for (int i = 0; i < l.size(); ++i)
        QCOMPARE(l.at(i).codigo, i + 1);
    QCOMPARE(linha(l, 54)->descricao, QString("Diferença de limite não cumprido em 2020 (saldo final = XIXd)"));
    QCOMPARE(linha(l, 55)->descricao.left(41), QString("Diferença de limite não cumprido em 2019 "));
    QCOMPARE(linha(l, 58)->descricao, QString("Empenhos de 2020 "));
    QCOMPARE(linha(l, 62)->descricao, QString("Empenhos de 2016 e anteriores "));
    QVERIFY(linha(l, 63)->descricao.endsWith("(soma dos saldos negativos da coluna \"v\")"));
    QCOMPARE(linha(l, 104)->descricao, QString("ALIMENTAÇÃO E NUTRIÇÃO (XLV) = (XIX + XXXVII)"));
    QCOMPARE(linha(l, 40)->descricao, QString("OUTRAS SUBFUNÇÕES (X)"));
    QCOMPARE(linha(l, 97)->niveis, (QVector<int>{7, 2, 0}));
    QCOMPARE(linha(l, 108)->tipoImpressao, QString("4"));
    QCOMPARE(linha(l, 98)->tipoRelatorio, QString("DESPESAS_NAO_COMPUTADAS"));

    const QVector<LinhaAnexo> l2021 = catalogo(2021).setLinhasRelatorio(1);
    QVERIFY(!linha(l2021, 58));
    QCOMPARE(linha(l2021, 54)->descricao, QString("Diferença de limite não cumprido em 2021 (saldo inicial = XIXd)"));
    QCOMPARE(linha(catalogo(2022, "N", "RO").setLinhasRelatorio(1), 66)->descricao.left(47),
             QString("Restos a pagar cancelados ou prescritos em 2022"));
}

// Every statement the calculation asks for is valid SQL for Firebird and gives its columns: 2020
// and 2021 national, RO, the controls of 2022, in a bimester with and without NPROCESSADA.
void TestMontaAnexo12::consultasPreparam()
{
    TestDatabase base;
    base.exec("INSERT INTO CADCLI (CGC, CLNT1, MEXER, EST) VALUES ('0', 'Teste', '2020', 'SP')");
    FbTransaction tr(base.db());
    tr.start();
    int consultas = 0;
    for (const auto& [ano, layout, uf] :
         {std::tuple{2020, "S", "SP"}, {2021, "S", "SP"}, {2020, "N", "RO"}, {2022, "N", "RO"}, {2022, "S", "SP"}}) {
        for (const QString bimestre : {"3", "6"}) {
            const MontaAnexo12 c = catalogo(ano, layout, uf, true, bimestre);
            for (const LinhaAnexo& l : c.setLinhasRelatorio(1)) {
                const int tipo = tipoDoGrupo(l);
                if (l.filtro != "SQL" || tipo == 0 || (l.tipoRelatorio == "DESPESA_TOTAIS" && l.codigo != 107))
                    continue;
                const QString sql = c.getFiltro(l.codigo, tipo);
                // 2022 national: only the controls until its revenue and expense codes are in.
                const bool espera = !(ano == 2022 && QString(layout) == "S") || tipo >= 3;
                QVERIFY2(sql.isEmpty() != espera,
                         qPrintable(QString("%1 %2 linha %3").arg(ano).arg(layout).arg(l.codigo)));
                if (sql.isEmpty())
                    continue;
                FbStatement st(tr, sql);
                st.execute();
                QVERIFY(st.fetch());
                const QStringList colunas =
                    tipo == MontaAnexo12::Receita ? QStringList{"VLPREVISTO", "VLATUALIZADO", "VLACUMULADO"}
                    : tipo == MontaAnexo12::Despesa
                        ? QStringList{"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"}
                        : QStringList{"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"};
                for (const QString& coluna : colunas)
                    QVERIFY2(st.columnIndex(coluna) >= 0, qPrintable(coluna));
                if (tipo == MontaAnexo12::Despesa)
                    QCOMPARE(st.columnIndex("NPROCESSADA") >= 0, bimestre == "6");
                ++consultas;
            }
        }
    }
    QVERIFY(consultas > 300);
    // Lines without a case have no statement; the catalogue never runs a whole table for them.
    const MontaAnexo12 c = catalogo(2020);
    QVERIFY(c.getFiltro(63, MontaAnexo12::Despesa).isEmpty());
    QVERIFY(c.getFiltro(12, MontaAnexo12::Receita).isEmpty());
    QVERIFY(c.getFiltro(99, MontaAnexo12::Despesa).isEmpty());
    QVERIFY(c.getFiltro(57, MontaAnexo12::ControlePercentual).isEmpty());
    // RO counts the previous exercise's own resources with the minimum; the national layout apart.
    QVERIFY(catalogo(2020, "N", "RO").getFiltro(23, 2).contains("'_.211%'"));
    QVERIFY(!c.getFiltro(23, 2).contains("'_.211%'"));
    QVERIFY(c.getFiltro(78, 2).contains("'2.211%'"));
    QVERIFY(!catalogo(2020, "N", "RO").getFiltro(90, 2).contains("'2.211%'"));
    QVERIFY(catalogo(2021).getFiltro(55, 3).contains("Y.ANO_REF = '2020'"));
    QVERIFY(catalogo(2021).getFiltro(56, 3).contains("Y.ANO_REF <= '2019'"));
    QVERIFY(c.getFiltro(75, 1).contains("(X.FONTE_STN LIKE '1.560%')"));
}

// Every list is well formed; block 3 takes the deductions from the total; block 5 has none.
void TestMontaAnexo12::somas()
{
    const MontaAnexo12 c = catalogo(2020);
    int total = 0;
    for (int bloco = 0; bloco <= 10; ++bloco) {
        for (const SomaSaude& s : c.setSomaLinhas(bloco)) {
            QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
            ++total;
        }
    }
    QCOMPARE(total, 7 + 8 + 2 + 1 + 1 + 2 + 8 + 9);
    QVERIFY(c.setSomaLinhas(5).isEmpty());
    const QVector<SomaSaude> b3 = c.setSomaLinhas(3);
    QCOMPARE(b3.at(1).alvo, 48);
    QCOMPARE(SomaDeLinhas::termos(b3.at(1).lista),
             (QVector<SomaDeLinhas::Termo>{{44, 1}, {45, -1}, {46, -1}, {47, -1}}));
    QCOMPARE(c.setSomaLinhas(9).last().lista, QString("106+107-"));
    QCOMPARE(catalogo(2020, "N", "RO").setSomaLinhas(9).size(), 9);
}

// The payments are tied to the statement's record, except in GO's state layout.
void TestMontaAnexo12::vinculoDoPagamento()
{
    QVERIFY(catalogo(2020).retornaFiltro(" (D.CFPRO LIKE '10%') ").contains("AND Y.FICHA = B.FICHA "));
    QVERIFY(!catalogo(2020, "N", "GO").retornaFiltro(" (D.CFPRO LIKE '10%') ").contains("B.FICHA"));
    QVERIFY(catalogo(2020).getFiltro(23, 2).contains("AND Y.FICHA = B.FICHA "));
}

QTEST_MAIN(TestMontaAnexo12)
#include "tst_MontaAnexo12.moc"
