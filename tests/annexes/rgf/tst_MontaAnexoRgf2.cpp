#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf2.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

MontaAnexoRgf2 catalogo(int ano, const QString& layout = "S", const QString& uf = "MG", int quad = 3,
                        bool semestral = false)
{
    ContextoRgf2 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = layout;
    c.catalogo.uf = uf;
    c.quadrimestre = quad;
    c.semestral = semestral;
    return MontaAnexoRgf2(c);
}

QString descricao(const MontaAnexoRgf2& m, int codigo)
{
    for (const LinhaAnexo& l : m.linhas())
        if (l.codigo == codigo)
            return l.descricao;
    return "<none>";
}

QStringList codigos(const QVector<LinhaAnexo>& linhas)
{
    QStringList c;
    for (const LinhaAnexo& l : linhas)
        c << QString::number(l.codigo);
    return c;
}

} // namespace

class TestMontaAnexoRgf2 : public QObject
{
    Q_OBJECT

private slots:
    void catalogos_data();
    void catalogos();
    void textos();
    void somas();
    void encerramentoPorColuna_data();
    void encerramentoPorColuna();
    void filtrosDosItens();
    void consultasPreparam();
    void edicoesCoerentes();
};

void TestMontaAnexoRgf2::catalogos_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("divida");
    QTest::addColumn<QString>("outros");

    QTest::newRow("N2019") << 2019 << "S"
                           << "SP" << 30 << "31 32 33 34 35 36 37 38 39";
    QTest::newRow("N2020") << 2020 << "S"
                           << "SP" << 32 << "33 34 35 36 37 38 39 40 41";
    QTest::newRow("N2020, 2021 and layout N of RO") << 2021 << "N"
                                                    << "RO" << 32 << "33 34 35 36 37 38 39 40 41";
    QTest::newRow("N2022") << 2022 << "S"
                           << "MG" << 33 << "33 34 35 38 39 40 41";
    QTest::newRow("SP2019") << 2019 << "N"
                            << "SP" << 22 << "23 24 25 26 27 28";
    QTest::newRow("SP2019, 2021") << 2021 << "N"
                                  << "SP" << 22 << "23 24 25 26 27 28";
    QTest::newRow("SP2022") << 2022 << "N"
                            << "SP" << 23 << "23 24 26 27 28";
    QTest::newRow("2023") << 2023 << "S"
                          << "MG" << 0 << "";
}

void TestMontaAnexoRgf2::catalogos()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, divida);
    QFETCH(QString, outros);

    const MontaAnexoRgf2 m = catalogo(ano, layout, uf);
    QCOMPARE(m.linhas(MontaAnexoRgf2::kDivida).size(), divida);
    QCOMPARE(codigos(m.linhas(MontaAnexoRgf2::kOutros)).join(' '), outros);
    QCOMPARE(m.disponivel(), divida > 0);
    if (divida == 0) {
        QVERIFY(m.somas().isEmpty());
        QVERIFY(m.consultaDaLinha(2).isEmpty());
    }
}

// The texts as printed, character for character.
void TestMontaAnexoRgf2::textos()
{
    const MontaAnexoRgf2 n2022 = catalogo(2022);
    QCOMPARE(descricao(n2022, 42), QString("    (-) Depósitos Restituíves e Valores Vinculados"));
    QCOMPARE(descricao(n2022, 39), QString("ANTECIPAÇÕES DE RECEITA ORÇAMENTÁRIA \u2013 ARO"));
    QCOMPARE(descricao(n2022, 31), QString("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <120%>"));
    QCOMPARE(descricao(n2022, 32), QString("LIMITE DE ALERTA (inciso III do § 1º do art. 59 da LRF) - <108%>"));
    QCOMPARE(descricao(n2022, 25), QString("DÍVIDA CONSOLIDADA LÍQUIDA² (DCL) (III) = (I - II)"));
    QCOMPARE(descricao(n2022, 5), QString("      Internos"));
    // Line 42 follows line 23 in insertion order, with the levels 2 1 3 0.
    const QStringList ordem = codigos(n2022.linhas());
    QCOMPARE(ordem.indexOf("42"), ordem.indexOf("23") + 1);
    for (const LinhaAnexo& l : n2022.linhas())
        if (l.codigo == 42)
            QCOMPARE(l.niveis, (QVector<int>{2, 1, 3, 0}));

    const MontaAnexoRgf2 n2019 = catalogo(2019);
    QCOMPARE(descricao(n2019, 27), QString("% da DC sobre a RCL (I/RCL)"));
    QCOMPARE(descricao(n2019, 33), QString("PASSIVO ATUARIAL"));
    QCOMPARE(descricao(n2019, 34), QString("INSUFICIÊNCIA FINANCEIRA"));

    const MontaAnexoRgf2 sp = catalogo(2022, "N", "SP");
    QCOMPARE(descricao(sp, 29), QString(" (-) Depósitos Restituíves e Valores Vinculados"));
    QCOMPARE(descricao(sp, 28), QString(" Antecipação de Receita Orçamentária  - ARO"));
    QCOMPARE(descricao(sp, 13), QString("% da DCL sobre a RCL "));
    QCOMPARE(descricao(sp, 19), QString("     Previdenciárias"));
    QCOMPARE(codigos(sp.linhas()).indexOf("29"), codigos(sp.linhas()).indexOf("9") + 1);
}

// Every list is well formed and names lines of its own section; the insufficiency step of each
// variant.
void TestMontaAnexoRgf2::somas()
{
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString& layout : {QString("S"), QString("N")}) {
            const MontaAnexoRgf2 m = catalogo(ano, layout, "SP");
            for (const SomaAnexo& s : m.somas()) {
                QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
                const QStringList daSecao = codigos(m.linhas(s.tipoRelatorio));
                QVERIFY(daSecao.contains(QString::number(s.alvo)));
                // SP 2022 keeps the insufficiency (25) in its total of the other values without the line.
                for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(s.lista))
                    QVERIFY2(daSecao.contains(QString::number(t.codigo)) || (m.estadualSp() && t.codigo == 25),
                             qPrintable(s.lista));
            }
        }
    }
    QCOMPARE(catalogo(2022).somas(MontaAnexoRgf2::kDivida).at(5).lista, QString("22+23-42-"));
    QCOMPARE(catalogo(2022, "N", "SP").somas(MontaAnexoRgf2::kDivida).at(1).lista, QString("7+8+9-29-"));
    const auto insuf = [](const MontaAnexoRgf2& m) {
        const auto i = m.insuficiencia();
        return QString("%1 %2 %3 %4").arg(i.secao).arg(i.depoisDe).arg(i.origem).arg(i.alvo);
    };
    QCOMPARE(insuf(catalogo(2019)), QString("DIVIDA_CONSOLIDADA 6 21 34"));
    QCOMPARE(insuf(catalogo(2021)), QString("DIVIDA_CONSOLIDADA 6 21 36"));
    QCOMPARE(insuf(catalogo(2022)), QString("DIVIDA_CONSOLIDADA 6 21 0"));
    QCOMPARE(insuf(catalogo(2020, "N", "SP")), QString("OUTROS_VALORES 0 6 25"));
    QCOMPARE(insuf(catalogo(2022, "N", "SP")), QString("OUTROS_VALORES 0 6 0"));
}

void TestMontaAnexoRgf2::encerramentoPorColuna_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("quad");
    QTest::addColumn<bool>("semestral");
    QTest::addColumn<int>("exclusoes");

    QTest::newRow("2019: none") << 2019 << 23 << 3 << false << 0;
    QTest::newRow("debt, period 1") << 2020 << 2 << 1 << false << 1;
    QTest::newRow("debt, period 2") << 2020 << 2 << 2 << false << 1;
    QTest::newRow("debt, period 3") << 2020 << 2 << 3 << false << 2;
    QTest::newRow("processed RP, four months 2") << 2020 << 23 << 2 << false << 2;
    QTest::newRow("processed RP, half 2") << 2020 << 23 << 2 << true << 1;
    QTest::newRow("unprocessed RP, four months 2") << 2021 << 38 << 2 << false << 2;
}

// The closing entries (kinds 33 and 34) are left out of the first column, of the second in the
// third period, and of the second in period 2 for the unpaid commitments' lines unless it closes
// in December.
void TestMontaAnexoRgf2::encerramentoPorColuna()
{
    QFETCH(int, ano);
    QFETCH(int, linha);
    QFETCH(int, quad);
    QFETCH(bool, semestral);
    QFETCH(int, exclusoes);

    const QString sql = catalogo(ano, "S", "MG", quad, semestral).consultaDaLinha(linha);
    QVERIFY(!sql.isEmpty());
    QCOMPARE(sql.count("P.IE NOT IN ('33', '34')"), exclusoes);
}

// The item filters seeded into STN_SQL: the list of items, items without accounts, the year's
// variants.
void TestMontaAnexoRgf2::filtrosDosItens()
{
    const QStringList itens = MontaAnexoRgf2::getStnCodigo(2021);
    QCOMPARE(itens.size(), 29);
    QCOMPARE(itens.first(), QString("0001"));
    QVERIFY(!itens.contains("0023"));
    QCOMPARE(itens.mid(21).join(' '), QString("0022 0024 0025 0120 0121 0125 0170 0180"));
    QCOMPARE(MontaAnexoRgf2::getStnCodigo(2022), itens);

    for (const char* vazio : {"0001", "0003", "0004", "0008", "0011", "0020", "0021", "0025", "0023", "9999"})
        QVERIFY2(MontaAnexoRgf2::getStnFiltro(2022, vazio).isEmpty(), vazio);
    QCOMPARE(MontaAnexoRgf2::getStnFiltro(2021, "0015"), QString("((BALCO LIKE '2214103%'))"));
    QCOMPARE(MontaAnexoRgf2::getStnFiltro(2022, "0015"),
             QString("((BALCO LIKE '2114109%') OR (BALCO LIKE '2214103%'))"));
    QCOMPARE(MontaAnexoRgf2::getStnFiltro(2022, "0006"),
             QString("((BALCO LIKE '2122102%') OR (BALCO LIKE '2122103%') OR (BALCO LIKE '2126101%') OR (BALCO LIKE "
                     "'2126102%') OR (BALCO LIKE '2222102%') OR (BALCO LIKE '2222103%') OR (BALCO LIKE '2226101%') OR "
                     "(BALCO LIKE '2226102%')) AND (BALCO NOT LIKE '2129101%') AND (BALCO NOT LIKE '2229101%')"));
    QVERIFY(MontaAnexoRgf2::getStnFiltro(2022, "0024").contains("'1135108%'"));
    QVERIFY(!MontaAnexoRgf2::getStnFiltro(2021, "0024").contains("'1135108%'"));
    QVERIFY(MontaAnexoRgf2::getStnFiltro(2021, "0024").contains("NOT LIKE '11491%'"));
    QCOMPARE(MontaAnexoRgf2::getStnFiltro(2021, "0180"),
             QString("((BALCO LIKE '212110205%') OR (BALCO LIKE '212130205%'))"));
}

// Every statement of every "SQL" line prepares on Firebird: each year, the national layout and SP's,
// each period kind; the seeding's chart query of each item too.
void TestMontaAnexoRgf2::consultasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    struct Periodo
    {
        int quad;
        bool semestral;
    };
    const Periodo periodos[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}};
    int preparadas = 0;
    QSet<QString> vistas; // a text prepared once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString& layout : {QString("S"), QString("N")}) {
            for (const Periodo& p : periodos) {
                const MontaAnexoRgf2 m = catalogo(ano, layout, "SP", p.quad, p.semestral);
                for (const LinhaAnexo& l : m.linhas()) {
                    const QString sql = m.consultaDaLinha(l.codigo);
                    QCOMPARE(sql.isEmpty(), l.filtro != "SQL");
                    if (sql.isEmpty())
                        continue;
                    ++preparadas;
                    if (vistas.contains(sql))
                        continue;
                    vistas << sql;
                    try {
                        FbStatement st(tr, sql);
                        QCOMPARE(st.columns().size(), 4);
                    } catch (const FbError& e) {
                        QFAIL(qPrintable(QString("%1 %2 %3/%4 line %5: %6\n%7")
                                             .arg(ano)
                                             .arg(layout)
                                             .arg(p.quad)
                                             .arg(p.semestral)
                                             .arg(l.codigo)
                                             .arg(e.text(), sql)));
                    }
                }
            }
        }
        for (const QString& item : MontaAnexoRgf2::getStnCodigo(ano)) {
            const QString filtro = MontaAnexoRgf2::getStnFiltro(ano, item);
            if (!filtro.isEmpty())
                FbStatement st(tr, "select BALCO, TITCO, TIPO from CONPLA_JUV where " + filtro + " order by 2, 3");
        }
    }
    QVERIFY(preparadas > 500);
}

// Every change of an edition of the account tables (SP's lines, the items, the national lines' own
// accounts) names a row the table it changes has.
void TestMontaAnexoRgf2::edicoesCoerentes()
{
    QCOMPARE(MontaAnexoRgf2::problemasDasEdicoes(), QStringList());
}

QTEST_GUILESS_MAIN(TestMontaAnexoRgf2)
#include "tst_MontaAnexoRgf2.moc"
