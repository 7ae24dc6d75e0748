#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo4.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRreo4.h"

#include <QSet>
#include <QTest>

namespace {

MontaAnexo4 catalogo(int ano, const QString& plano = "P", const QString& layout = "S", const QString& uf = "MG")
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    EstadoAnexo4 e;
    e.plano = plano;
    e.dataIni = "01.01." + QString::number(ano);
    e.dataFim = ano == 2020 ? "29.02.2020" : QStringLiteral("28.02.%1").arg(ano);
    e.filtroPrevidencia = MontaAnexo4::filtroPrevidencia(ano, plano);
    e.sqlRpNaoProcessado = ", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                           "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ";
    e.filtroDotacaoAltAuxiliar = "+ Y.DOT_ALTER_1 + Y.DOT_ALTER_2";
    return MontaAnexo4(c, e);
}

const LinhaAnexo* linha(const QVector<LinhaAnexo>& l, const QString& secao, int codigo)
{
    for (const LinhaAnexo& x : l)
        if (x.tipoRelatorio == secao && x.codigo == codigo)
            return &x;
    return nullptr;
}

} // namespace

class TestMontaAnexo4 : public QObject
{
    Q_OBJECT

private slots:
    void listas_data();
    void listas();
    void textosExatos();
    void somasBemFormadas();
    void resultados();
    void todasAsConsultasPreparam();
    void variantesDasConsultas();
    void edicoesCoerentes();
};

void TestMontaAnexo4::listas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("plano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<QStringList>("secoes");
    const QStringList rd{"RECEITA", "DESPESA"};
    QTest::newRow("2019 P") << 2019 << "P"
                            << "S"
                            << "MG" << 59 << rd + QStringList{"APORTE", "RPPS_ORC", "RPPS_ANT", "DIREITO_RPPS"};
    QTest::newRow("2019 F") << 2019 << "F"
                            << "S"
                            << "MG" << 51 << rd + QStringList{"APORTE"};
    QTest::newRow("2020 P") << 2020 << "P"
                            << "S"
                            << "MG" << 55 << rd + QStringList{"APORTE", "RPPS_ORC", "RPPS_ANT", "DIREITO_RPPS"};
    QTest::newRow("2020 F") << 2020 << "F"
                            << "N"
                            << "MG" << 53 << rd + QStringList{"APORTE", "REC_ADM", "DESP_ADM"};
    QTest::newRow("2021 P") << 2021 << "P"
                            << "S"
                            << "MG" << 48 << rd + QStringList{"RPPS_ANT",     "RPPS_ORC",     "APORTE",
                                                              "DIREITO_RPPS", "REC_PREV_TES", "DESP_PREV_TES"};
    QTest::newRow("2021 F") << 2021 << "F"
                            << "S"
                            << "MG" << 40 << rd + QStringList{"APORTE", "REC_ADM", "DESP_ADM"};
    QTest::newRow("2022 P") << 2022 << "P"
                            << "S"
                            << "SP" << 48 << rd + QStringList{"RPPS_ANT",     "RPPS_ORC",     "APORTE",
                                                              "DIREITO_RPPS", "REC_PREV_TES", "DESP_PREV_TES"};
    QTest::newRow("2022 F") << 2022 << "F"
                            << "S"
                            << "MG" << 46
                            << rd + QStringList{"APORTE", "DIREITO_RPPS", "REC_ADM", "DESP_ADM", "DIREITO_ADM"};
    QTest::newRow("2022 SP P") << 2022 << "P"
                               << "N"
                               << "SP" << 41 << rd;
    QTest::newRow("2022 SP F") << 2022 << "F"
                               << "N"
                               << "SP" << 41 << rd;
    QTest::newRow("2021 court") << 2021 << "P"
                                << "N"
                                << "SP" << 0 << QStringList();
    QTest::newRow("2022 MG court") << 2022 << "P"
                                   << "N"
                                   << "MG" << 0 << QStringList();
    QTest::newRow("2023") << 2023 << "P"
                          << "S"
                          << "MG" << 0 << QStringList();
    QTest::newRow("2018") << 2018 << "P"
                          << "S"
                          << "MG" << 0 << QStringList();
}

// How many lines each year, plan and layout lists, in which sections (in list order), every code
// once per section, and the levels the report orders by.
void TestMontaAnexo4::listas()
{
    QFETCH(int, ano);
    QFETCH(QString, plano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, quantas);
    QFETCH(QStringList, secoes);
    const MontaAnexo4 c = catalogo(ano, plano, layout, uf);
    const QVector<LinhaAnexo> l = c.linhas();
    QCOMPARE(l.size(), quantas);
    QCOMPARE(c.disponivel(), quantas > 0);
    QStringList vistas;
    QSet<QPair<QString, int>> chaves;
    for (const LinhaAnexo& x : l) {
        if (!vistas.contains(x.tipoRelatorio))
            vistas << x.tipoRelatorio;
        QVERIFY2(!chaves.contains({x.tipoRelatorio, x.codigo}), qPrintable(x.descricao));
        chaves.insert({x.tipoRelatorio, x.codigo});
        QCOMPARE(x.niveis.size(), 4);
        QVERIFY(x.filtro == "SQL" || x.filtro == "SOMA");
    }
    QCOMPARE(vistas, secoes);
    QCOMPARE(c.linhas("APORTE").size(),
             int(std::count_if(l.begin(), l.end(), [](const LinhaAnexo& x) { return x.tipoRelatorio == "APORTE"; })));
}

// The captions are the statement's own, oddities included.
void TestMontaAnexo4::textosExatos()
{
    const QVector<LinhaAnexo> f2021 = catalogo(2021, "F").linhas();
    QCOMPARE(linha(f2021, "REC_ADM", 2)->descricao, QStringLiteral("TOTAL DAS RECEITAS DA ADMINISTRAÇÃOP RPPS (XII) "));
    QCOMPARE(linha(f2021, "DESPESA", 8)->descricao,
             QStringLiteral("RESULTADO PREVIDENCÍARIO - FUNDO EM REPARTIÇÃO (XI) = (IX - X) "));
    QCOMPARE(linha(f2021, "DESPESA", 5)->descricao, QStringLiteral("    Compensação Previdencíaria entre os Regimes"));
    QCOMPARE(linha(f2021, "DESP_ADM", 6)->niveis, (QVector<int>{8, 0, 0, 0}));
    const QVector<LinhaAnexo> p2021 = catalogo(2021, "P").linhas();
    QCOMPARE(linha(p2021, "DESPESA", 8)->descricao,
             QStringLiteral("RESULTADO PREVIDENCIÁRIO - FUNDO EM CAPITALIZAÇÃO (VI) = (IV \u2013 V) "));
    QCOMPARE(linha(p2021, "RPPS_ANT", 1)->descricao, QStringLiteral("VALOR "));
    QCOMPARE(linha(p2021, "DESP_PREV_TES", 1)->descricao, QStringLiteral("Aposentadorias  "));
    const QVector<LinhaAnexo> f2020 = catalogo(2020, "F").linhas();
    QCOMPARE(linha(f2020, "DESP_ADM", 4)->descricao,
             QStringLiteral("RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII \u2013 XV)"));
    QCOMPARE(linha(f2020, "RECEITA", 4)->descricao, QStringLiteral("      Ativo"));
    QVERIFY(!linha(f2020, "RECEITA", 27)); // the aportes line is plan 'P''s
    const QVector<LinhaAnexo> p2019 = catalogo(2019, "P").linhas();
    QCOMPARE(linha(p2019, "DIREITO_RPPS", 2)->descricao, QStringLiteral("Investimentos e Aplicações"));
    QCOMPARE(linha(p2019, "RECEITA", 27)->niveis, (QVector<int>{1, 5, 2, 0}));
    const QVector<LinhaAnexo> f2022 = catalogo(2022, "F").linhas();
    QCOMPARE(linha(f2022, "RECEITA", 16)->descricao, QStringLiteral("    Compensação Financeira entre os Regimes"));
    QCOMPARE(linha(f2022, "DESPESA", 5)->descricao, QStringLiteral("    Compensação Financeira entre os Regimes"));
    QCOMPARE(linha(f2022, "DIREITO_RPPS", 1)->niveis.first(), 7);
    QCOMPARE(linha(f2022, "REC_ADM", 1)->niveis.first(), 8);
    QCOMPARE(linha(f2022, "DESP_ADM", 5)->niveis.first(), 9);
    QCOMPARE(linha(f2022, "DESP_ADM", 6)->niveis.first(), 10);
    QCOMPARE(linha(f2022, "DIREITO_ADM", 3)->descricao, QStringLiteral("Outros Bens e Direitos "));
    const QVector<LinhaAnexo> sp = catalogo(2022, "F", "N", "SP").linhas();
    QCOMPARE(linha(sp, "RECEITA", 26)->descricao, QStringLiteral("DEDUÇÕES DE RECEITA ORÇAMENTÁRIA  IV"));
    QCOMPARE(linha(sp, "DESPESA", 41)->filtro, QStringLiteral("SOMA"));
}

// Every list reads as codes each with its sign, names lines of its own section, and targets a line
// the plan has; the revenue total of plan 'P' subtracts the aportes line, which plan 'F' lacks.
void TestMontaAnexo4::somasBemFormadas()
{
    const std::tuple<int, const char*, const char*> casos[] = {
        {2019, "S", "MG"}, {2020, "S", "MG"}, {2021, "S", "MG"}, {2022, "S", "MG"}, {2022, "N", "SP"}};
    int listas = 0;
    for (const auto& [ano, layout, uf] : casos) {
        for (const char* plano : {"P", "F"}) {
            const MontaAnexo4 c = catalogo(ano, plano, layout, uf);
            const QVector<LinhaAnexo> l = c.linhas();
            for (int t = 1; t <= 6; ++t) {
                for (const SomaAnexo& s : c.somasDoNumero(t)) {
                    ++listas;
                    QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
                    QCOMPARE(MontaAnexo4::somaDaSecao(s.tipoRelatorio), t);
                    QCOMPARE(s.colunas, MontaAnexo4::colunasDaSecao(s.tipoRelatorio));
                    // The treasury's lines are plan 'P''s; the other targets exist in every plan.
                    if (plano == QLatin1String("P") || t <= 4)
                        QVERIFY2(linha(l, s.tipoRelatorio, s.alvo) || (t >= 3 && plano == QLatin1String("P")),
                                 qPrintable(QStringLiteral("%1 %2 %3").arg(ano).arg(s.tipoRelatorio).arg(s.alvo)));
                }
            }
        }
    }
    QCOMPARE(listas, 2 * (11 + 6) + 2 * (11 + 4 + 1 + 1) + 2 * 2 * (7 + 3 + 1 + 2 + 1 + 1) + 2 * (8 + 4));
    QCOMPARE(catalogo(2019).somasDoNumero(1).last().lista, QStringLiteral("1+29+27-"));
    QCOMPARE(catalogo(2022).somasDoNumero(1).last().lista, QStringLiteral("1+19+17-"));
    QVERIFY(!linha(catalogo(2022, "F").linhas(), "RECEITA", 17));
    QVERIFY(catalogo(2021).somasDoNumero(7).isEmpty());
    QVERIFY(catalogo(2019).somasDoNumero(3).isEmpty());
    QCOMPARE(MontaAnexo4::colunasDaSecao("DESPESA").last(), QStringLiteral("DPAG_ACUMULADA"));
    QCOMPARE(MontaAnexo4::colunasDaSecao("REC_ADM").last(), QStringLiteral("DOT_PREV"));
    QVERIFY(MontaAnexo4::colunasDaSecao("APORTE").isEmpty());
}

void TestMontaAnexo4::resultados()
{
    const auto r = [](int ano, int t) {
        const std::optional<MontaAnexo4::Resultado> x = catalogo(ano).calculaResultado(t);
        return x ? QStringLiteral("%1 %2 %3 %4")
                       .arg(x->secaoReceita, x->secaoDespesa)
                       .arg(x->totalReceita)
                       .arg(x->totalDespesa)
                 : QString();
    };
    QCOMPARE(r(2019, 2), QStringLiteral("RECEITA DESPESA 33 16"));
    QCOMPARE(r(2019, 4), QString());
    QCOMPARE(r(2020, 2), QStringLiteral("RECEITA DESPESA 33 12"));
    QCOMPARE(r(2020, 4), QStringLiteral("REC_ADM DESP_ADM 2 3"));
    QCOMPARE(r(2021, 2), QStringLiteral("RECEITA DESPESA 23 7"));
    QCOMPARE(r(2022, 4), QStringLiteral("REC_ADM DESP_ADM 2 5"));
    QCOMPARE(r(2022, 6), QStringLiteral("REC_PREV_TES DESP_PREV_TES 3 4"));
    QCOMPARE(r(2022, 1), QString());
}

// Every statement the catalogue can give (years, plans, sections, both variants, RS, SP) prepares
// on the schema: a misspelt column or a broken fragment fails here, not in a user's run.
void TestMontaAnexo4::todasAsConsultasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    const std::tuple<int, const char*, const char*> casos[] = {{2019, "S", "MG"}, {2020, "S", "MG"}, {2021, "S", "MG"},
                                                               {2022, "S", "MG"}, {2022, "S", "RS"}, {2022, "N", "SP"}};
    QSet<QString> textos;
    for (const auto& [ano, layout, uf] : casos) {
        for (const char* plano : {"P", "F"}) {
            const MontaAnexo4 c = catalogo(ano, plano, layout, uf);
            for (int secao = 0; secao <= 11; ++secao)
                for (int codigo = 0; codigo <= 42; ++codigo)
                    for (bool ant : {false, true}) {
                        const QString sql = referencias::rreo4(c, codigo, secao, ant, "31.12.2019");
                        if (sql.isEmpty() || textos.contains(sql))
                            continue;
                        textos.insert(sql);
                        try {
                            FbStatement st(tr, sql);
                        } catch (const FbError& e) {
                            QFAIL(qPrintable(QStringLiteral("%1 %2 %3 secao %4 codigo %5: %6\n%7")
                                                 .arg(ano)
                                                 .arg(uf, plano)
                                                 .arg(secao)
                                                 .arg(codigo)
                                                 .arg(e.text(), sql)));
                        }
                    }
        }
    }
    QVERIFY2(textos.size() > 350, qPrintable(QString::number(textos.size())));
    tr.rollback();
}

// What distinguishes the variants: the previous-year patterns of 2019, the RS revenue of 2022, the
// plan's own sources in 2022, the sixth bimester's column and the holdings' date.
void TestMontaAnexo4::variantesDasConsultas()
{
    const MontaAnexo4 c2019 = catalogo(2019);
    QVERIFY(referencias::rreo4(c2019, 4, 1, false, {}).contains("LIKE '7218.01.1%'"));
    QVERIFY(referencias::rreo4(c2019, 4, 1, true, {}).contains("LIKE '1210.04.2%'"));
    QVERIFY(referencias::rreo4(c2019, 17, 1, true, {}).contains("X.CODRE LIKE '1218.02.1.1%'"));
    QVERIFY(referencias::rreo4(c2019, 6, 2, true, {}).contains("B.CATEC LIKE '3._.90.01%'"));
    QVERIFY(referencias::rreo4(c2019, 1, 3, false, {}).contains("balco LIKE '312312312%'"));
    QVERIFY(referencias::rreo4(c2019, 1, 5, false, "31.12.2018").contains("DATAE <= '31.12.2018'"));
    QVERIFY(referencias::rreo4(c2019, 1, 5, false, "x")
                .contains("TABEMPRESA.TIPO_PLANO_PREV IN (CAST('P' AS VARCHAR(256)))"));
    QVERIFY(referencias::rreo4(c2019, 2, 4, false, {}).contains("PREVISAO_RECEITA_RPPS_ANT"));
    QVERIFY(referencias::rreo4(c2019, 1, 4, false, {}).contains("'9.9.99%'"));
    QVERIFY(referencias::rreo4(c2019, 6, 1, false, {}).contains("TY.TIPO_PLANO_PREV IN (CAST('P' AS VARCHAR(256)))"));
    QVERIFY(referencias::rreo4(c2019, 1, 6, false, {}).isEmpty());

    const MontaAnexo4 c2020 = catalogo(2020, "F");
    QVERIFY(referencias::rreo4(c2020, 2, 2, false, {}).contains("COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.01%'"));
    QVERIFY(referencias::rreo4(c2020, 2, 2, true, {}).contains("COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.01%'"));
    QVERIFY(referencias::rreo4(c2020, 2, 2, false, {}).contains("Y.CATEC_DESDOBRO LIKE '3.1.90.91.09%'"));
    QVERIFY(referencias::rreo4(c2020, 2, 2, false, {}).contains("Y.TIPO_PLANO = 'F'"));
    QVERIFY(referencias::rreo4(c2020, 2, 2, false, {}).contains("+ Y.DOT_ALTER_1 + Y.DOT_ALTER_2"));
    QVERIFY(referencias::rreo4(c2020, 2, 2, false, {}).contains("NPROCESSADA"));
    QVERIFY(!referencias::rreo4(c2020, 2, 2, false, {}).contains("DPAG_ACUMULADA"));
    QVERIFY(referencias::rreo4(c2020, 2, 2, false, {}).contains("D.FONTE_STN LIKE CAST('_.420%' AS VARCHAR(256))"));
    QVERIFY(referencias::rreo4(c2020, 2, 3, false, {}).contains("= '-1'"));
    QVERIFY(!referencias::rreo4(c2020, 1, 7, false, {}).contains("ANEXO_RREO_04_AUXILIAR"));
    QVERIFY(referencias::rreo4(c2020, 1, 7, false, {}).contains("'_.430%'"));

    const MontaAnexo4 c2021 = catalogo(2021);
    QVERIFY(referencias::rreo4(c2021, 2, 2, false, {}).contains("DPAG_ACUMULADA"));
    QVERIFY(referencias::rreo4(c2021, 6, 2, false, {}).contains("'3.3.91.39%'"));
    QVERIFY(!referencias::rreo4(c2021, 6, 2, true, {}).contains("'3.3.91.39%'"));
    QVERIFY(referencias::rreo4(c2021, 3, 1, false, {}).contains("'1218.01.1%'"));
    QVERIFY(!referencias::rreo4(c2021, 3, 1, false, {}).contains("'7218.01.1%'"));
    QVERIFY(referencias::rreo4(c2021, 1, 4, false, {}).contains("PREVISAO_RECEITA_RPPS_ANT"));
    QVERIFY(referencias::rreo4(c2021, 2, 4, false, {}).contains("'9.9.99%'"));
    QVERIFY(referencias::rreo4(c2021, 1, 9, false, {}).isEmpty());

    ContextoCatalogo rs;
    rs.ano = 2022;
    rs.layout = "S";
    rs.uf = "RS";
    EstadoAnexo4 e;
    e.plano = "F";
    e.dataFim = "28.02.2022";
    e.filtroPrevidencia = regras::Condicao::prefixos(regras::Coluna::FonteDespesa, {"_.999"});
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 3, 1, false, {}).contains("'1218.01.1%'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 3, 1, false, {}).contains("'_.999%'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 2, 2, false, {}).contains("'_.801%'"));
    rs.uf = "MG";
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 3, 1, false, {}).contains("'1215.01.1%'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 3, 1, false, {}).contains("'_.801%'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 1, 3, false, {}).contains("'_.801%'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 3, 5, false, "x").contains("balco = '112410706'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 3, 5, false, "x").contains("balco LIKE '11241070%'"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 1, 10, false, {})
                .contains("SUBFUNCAO IN (CAST('274' AS VARCHAR(256)))"));
    QVERIFY(referencias::rreo4(MontaAnexo4(rs, e), 2, 9, false, {}).contains("TY.TIPO IN (CAST('8' AS VARCHAR(256)))"));

    QVERIFY(referencias::rreo4(catalogo(2022, "P", "N", "SP"), 3, 1, false, {}).contains("VlPrevistoBim"));
    QVERIFY(referencias::rreo4(catalogo(2022, "P", "N", "MG"), 3, 1, false, {}).isEmpty());
}

// Every change of an edition's tables names a line, sum or statement the table it changes has.
void TestMontaAnexo4::edicoesCoerentes()
{
    const QStringList problemas = MontaAnexo4::problemasDasEdicoes();
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestMontaAnexo4)
#include "tst_MontaAnexo4.moc"
