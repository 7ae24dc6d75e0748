#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo6.h"
#include "tests/annexes/referencias/ReferenciaRreo6.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The primary- and nominal-result catalogue as data: the lines of every year and layout, the sum
// lists and the statements' variable parts, checked without a database (the module's test prepares
// every statement on Firebird).
namespace {

MontaAnexo6 catalogoDe(int ano, const QString& layout, const QString& uf, const QString& bimestre = "3")
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    return MontaAnexo6(c, {QStringLiteral("30.06.%1").arg(ano), bimestre, QStringLiteral("30.04.%1").arg(ano)});
}

QList<int> codigos(const QVector<LinhaAnexo>& linhas)
{
    QList<int> c;
    for (const LinhaAnexo& l : linhas)
        c << l.codigo;
    return c;
}

LinhaAnexo linhaDe(const QVector<LinhaAnexo>& linhas, int codigo)
{
    for (const LinhaAnexo& l : linhas)
        if (l.codigo == codigo)
            return l;
    return {};
}

QStringList listas(const QVector<SomaAnexo>& somas)
{
    QStringList l;
    for (const SomaAnexo& s : somas)
        l << QStringLiteral("%1=%2").arg(s.alvo).arg(s.lista);
    return l;
}

} // namespace

class TestMontaAnexo6 : public QObject
{
    Q_OBJECT

private slots:
    void catalogo_data();
    void catalogo();
    void ordemDasLinhas();
    void textosGuardados();
    void somasDoSp();
    void consultasPorAno_data();
    void consultasPorAno();
    void consultasSemCadcli();
    void edicoesCoerentes();
};

void TestMontaAnexo6::catalogo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("quantidade");
    const struct
    {
        const char* layout;
        const char* uf;
        int porAno[4];
    } casos[] = {
        {"S", "SP", {81, 82, 82, 83}}, {"S", "RS", {81, 82, 82, 83}}, {"N", "RO", {81, 82, 82, 82}},
        {"N", "SP", {50, 53, 53, 54}}, {"N", "GO", {0, 0, 0, 0}},
    };
    for (const auto& c : casos)
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%d %s %s", 2019 + i, c.layout, c.uf) << 2019 + i << c.layout << c.uf << c.porAno[i];
    QTest::newRow("2018") << 2018 << "S"
                          << "SP" << 0;
    QTest::newRow("2023") << 2023 << "S"
                          << "SP" << 0;
}

// Line counts, unique codes, known sections and filters, and sum lists over lines that exist; a
// year or state court without a catalogue has no lines, no sums and no statements.
void TestMontaAnexo6::catalogo()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, quantidade);

    const MontaAnexo6 c = catalogoDe(ano, layout, uf);
    const QVector<LinhaAnexo> linhas = c.linhas();
    QCOMPARE(linhas.size(), quantidade);
    QCOMPARE(c.disponivel(), quantidade > 0);
    if (!quantidade) {
        QVERIFY(c.somas().isEmpty());
        QCOMPARE(c.consultaDoTipo(3, 1), QString());
        QCOMPARE(c.consulta(3, "RECEITA"), QString());
        return;
    }
    const QSet<QString> secoes{"RECEITA",      "DESPESA",         "META_PRIMARIA",       "JUROS_NOMINAIS",
                               "META_NOMINAL", "CALCULO_NOMINAL", "AJUSTE_METODOLOGICO", "INF_ADICIONAL"};
    QSet<int> vistos;
    for (const LinhaAnexo& l : linhas) {
        QVERIFY2(!vistos.contains(l.codigo), qPrintable(QString::number(l.codigo)));
        vistos.insert(l.codigo);
        QVERIFY(secoes.contains(l.tipoRelatorio));
        QVERIFY(l.filtro == "SQL" || l.filtro == "SOMA");
        QVERIFY(QStringList({"1", "2", "3"}).contains(l.tipoImpressao));
        QCOMPARE(l.niveis.size(), 3);
        QVERIFY(!l.descricao.isEmpty());
    }
    for (const SomaAnexo& s : c.somas()) {
        QVERIFY2(vistos.contains(s.alvo), qPrintable(QString::number(s.alvo)));
        QVERIFY(s.lista.endsWith('+') || s.lista.endsWith('-'));
        for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(s.lista))
            QVERIFY2(vistos.contains(t.codigo), qPrintable(s.lista));
        QCOMPARE(linhaDe(linhas, s.alvo).filtro, QStringLiteral("SOMA"));
    }
    // The national layout has no debt sums of its own: the module computes those lines.
    QCOMPARE(c.somasDoTipo(3).isEmpty(), layout == "S" || uf == "RO");
}

// The order lines are inserted in, which the court's file and the report follow.
void TestMontaAnexo6::ordemDasLinhas()
{
    QList<int> de1a81;
    for (int n = 1; n <= 81; ++n)
        de1a81 << n;
    QCOMPARE(codigos(catalogoDe(2019, "S", "SP").linhas()), de1a81);

    const QList<int> n2022 = codigos(catalogoDe(2022, "S", "SP").linhas());
    QCOMPARE(n2022.indexOf(83), n2022.indexOf(66) + 1);
    QCOMPARE(n2022.indexOf(67), n2022.indexOf(83) + 1);

    const QList<int> sp2022 = codigos(catalogoDe(2022, "N", "SP").linhas());
    QCOMPARE(sp2022.indexOf(54), sp2022.indexOf(47) + 1);
    QCOMPARE(sp2022.indexOf(48), sp2022.indexOf(54) + 1);
    QCOMPARE(codigos(catalogoDe(2020, "N", "SP").linhas("CALCULO_NOMINAL")),
             (QList<int>{43, 44, 45, 46, 47, 48, 49, 50, 51}));
    QCOMPARE(sp2022.mid(sp2022.size() - 3), (QList<int>{51, 52, 53}));

    // RO in 2022 takes the national lines of 2020.
    const QVector<LinhaAnexo> ro = catalogoDe(2022, "N", "RO").linhas();
    QCOMPARE(codigos(ro), codigos(catalogoDe(2020, "S", "SP").linhas()));
    QCOMPARE(linhaDe(ro, 58).descricao, QStringLiteral("JUROS E ENCARGOS ATIVOS (XXV) "));
}

// Captions as the court and the users have always seen them, misspellings included, and the
// levels that moved in 2020.
void TestMontaAnexo6::textosGuardados()
{
    const QVector<LinhaAnexo> n2019 = catalogoDe(2019, "S", "").linhas();
    const QVector<LinhaAnexo> n2020 = catalogoDe(2020, "S", "").linhas();
    const QVector<LinhaAnexo> n2021 = catalogoDe(2021, "S", "").linhas();
    QCOMPARE(linhaDe(n2019, 71).descricao, QStringLiteral("RECEITA DE ALIENAÇÃO DE INVESTIMENTOS PERMANENTESS (IX) "));
    QCOMPARE(linhaDe(n2019, 19).descricao, QStringLiteral("    Transferencias do FUNDEB "));
    QCOMPARE(linhaDe(n2019, 6).niveis, (QVector<int>{1, 1, 30}));
    QCOMPARE(linhaDe(n2020, 6).niveis, (QVector<int>{1, 1, 40}));
    QCOMPARE(linhaDe(n2020, 7).niveis, (QVector<int>{1, 1, 50}));
    QCOMPARE(linhaDe(n2019, 75).descricao, QStringLiteral("OUTROS AJUSTES (XXXVII)  "));
    QCOMPARE(linhaDe(n2020, 75).descricao, QStringLiteral("AJUSTES RELATIVOS AO RPPS (XXXVII) "));
    QCOMPARE(linhaDe(n2020, 78).tipoImpressao, QStringLiteral("3"));
    QCOMPARE(linhaDe(n2020, 81).descricao,
             QStringLiteral("  Superávit Financeiro Utilizado para Abertura e Reabertura de Créditos Adicionais "));
    QCOMPARE(linhaDe(n2020, 58).descricao, QStringLiteral("JUROS E ENCARGOS ATIVOS (XXV) "));
    QCOMPARE(linhaDe(n2021, 58).descricao, QStringLiteral("JUROS, ENCARGOS  E VARIAÇÕES MONETÁRIAS ATIVOS (XXV) "));
    QCOMPARE(linhaDe(n2021, 56).descricao,
             QStringLiteral("RESULTADO PRIMÁRIO - Acima da Linha (XXIV) = [XIIa - (XXIIIa + XXIIIb + XXIIIc)]"));
    const LinhaAnexo deposito = linhaDe(catalogoDe(2022, "S", "").linhas(), 83);
    QCOMPARE(deposito.descricao, QStringLiteral("    (-) Depósitos Restituíveis e Valores Vinculados "));
    QCOMPARE(deposito.niveis, (QVector<int>{2, 1, 20}));
    QCOMPARE(linhaDe(catalogoDe(2022, "N", "SP").linhas(), 54).descricao,
             QStringLiteral("  (-) Depósitos Restituíves e Valores Vinculados  "));
    const QVector<LinhaAnexo> sp2020 = catalogoDe(2020, "N", "SP").linhas();
    QCOMPARE(linhaDe(sp2020, 42).descricao, linhaDe(catalogoDe(2019, "N", "SP").linhas(), 39).descricao);
    QCOMPARE(linhaDe(sp2020, 51).tipoImpressao, QStringLiteral("2"));
}

// SP's 2019 statement has its own sums (the 2020 ones are numbered for three more capital lines);
// from 2022 the deposits reduce the deductions.
void TestMontaAnexo6::somasDoSp()
{
    QCOMPARE(
        listas(catalogoDe(2019, "N", "SP").somas()),
        (QStringList{"3=4+5+", "6=7+8-", "10=11+", "1=2+3+6+9+10+", "16=17+18+", "12=13+14+15+16+19+",
                     "20=12+13-14-15-", "22=1+20+21-", "23=24+25+26+", "27=23+25-", "30=31+32+33+", "28=29+30+34+",
                     "35=28+31-32-34-", "37=27+35+36+", "38=22+37-", "41=42+43+44-", "45=40+41-", "48=45+46+47-"}));
    QCOMPARE(listas(catalogoDe(2021, "N", "SP").somasDoTipo(3)),
             (QStringList{"44=45+46+47-", "48=43+44-", "51=48+49+50-"}));
    QCOMPARE(listas(catalogoDe(2022, "N", "SP").somasDoTipo(3)),
             (QStringList{"44=45+46+47-54-", "48=43+44-", "51=48+49+50-"}));
    const QVector<SomaAnexo> nacionais = catalogoDe(2020, "S", "").somasDoTipo(1);
    QCOMPARE(listas(nacionais).at(5), QStringLiteral("24=1+10-22-"));
    QCOMPARE(nacionais.first().colunas, (QStringList{"DOT_ATUAL", "PERIODO", "VALOR"}));
    QCOMPARE(catalogoDe(2020, "S", "").somasDoTipo(2).first().colunas.size(), 9);
    QCOMPARE(catalogoDe(2020, "N", "SP").somasDoTipo(3).first().colunas,
             (QStringList{"SALDO_ANT", "VALOR", "SALDO_BIM"}));
}

void TestMontaAnexo6::consultasPorAno_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("contem");
    QTest::addColumn<QStringList>("naoContem");

    QTest::newRow("IPTU 2022") << 2022 << "S"
                               << "SP"
                               << "3" << 3 << 1 << QStringList{"Y.CODRE LIKE '1112.50.0%'", "A.CODRE LIKE '1112.50.0%'"}
                               << QStringList{"1118.01.1%"};
    QTest::newRow("IPTU 2022 RS: 2021's codes")
        << 2022 << "S"
        << "RS"
        << "3" << 3 << 1 << QStringList{"Y.CODRE LIKE '1118.01.1%'"} << QStringList{"1112.50.0%"};
    QTest::newRow("deduction parts on A and C")
        << 2020 << "S"
        << "SP"
        << "3" << 8 << 1
        << QStringList{"(Y.CODRE LIKE '9%')",           "(A.CODRE LIKE '9%')",           "(C.CODRE LIKE '12%')",
                       "(C.CODRE NOT LIKE '1218.03%')", "(X.CODRE NOT LIKE '1218.04%')", "'30.06.2020'"}
        << QStringList{"(Y.CODRE NOT LIKE '1218.03%')"};
    QTest::newRow("other revenue 2022: the deduction's own exclusion")
        << 2022 << "S"
        << "SP"
        << "3" << 23 << 1 << QStringList{"(Y.CODRE NOT LIKE '1999.11%')", "(X.CODRE NOT LIKE '1999.11.0%')"}
        << QStringList{"(X.CODRE NOT LIKE '1999.11%')"};
    QTest::newRow("RO conventions") << 2021 << "N"
                                    << "RO"
                                    << "3" << 33 << 1 << QStringList{"(Y.CODRE LIKE '24_8.1%')"} << QStringList{};
    QTest::newRow("expense in four forms")
        << 2020 << "S"
        << "SP"
        << "3" << 54 << 2
        << QStringList{"COALESCE(D.CATEC_STN, D.CATEC) LIKE '9.9.99.99%'",
                       "COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '9.9.99.99%' AND (Y.FUNCAO = '99')",
                       "Z.CATEC_ANT LIKE '9.9.99.99%'", "(D.SUBFUNCAO = '999')"}
        << QStringList{};
    QTest::newRow("interest 2021") << 2021 << "S"
                                   << "SP"
                                   << "3" << 58 << 3 << QStringList{"STN_SQL.ITEM = 190", "T.TIPO <> 8"}
                                   << QStringList{};
    QTest::newRow("unpaid commitments 2020, bimester 5")
        << 2020 << "S"
        << "SP"
        << "5" << 66 << 3 << QStringList{"P.IE NOT IN ('33', '34')", "(P.BALCO LIKE '6321%')"} << QStringList{};
    QTest::newRow("unpaid commitments 2020, bimester 6")
        << 2020 << "S"
        << "SP"
        << "6" << 66 << 3 << QStringList{"(P.BALCO LIKE '6321%')"} << QStringList{"P.IE NOT IN ('33', '34')"};
    QTest::newRow("deposits 2022: no opening balance")
        << 2022 << "S"
        << "SP"
        << "3" << 83 << 3 << QStringList{"CAST(0 AS NUMERIC(14,2))  AS SALDO_ANT", "(P.BALCO LIKE '22885%')"}
        << QStringList{"P.IE <= '3'"};
    QTest::newRow("financial assets 2022: opening without the pension fund's investments")
        << 2022 << "S"
        << "SP"
        << "3" << 67 << 3 << QStringList{"P.BALCO NOT LIKE '1135108%'"} << QStringList{};
    QTest::newRow("surplus line 2019") << 2019 << "S"
                                       << "SP"
                                       << "3" << 80 << 3 << QStringList{"(P.BALCO LIKE '5221301%')"} << QStringList{};
    QTest::newRow("SP revenue codes without points")
        << 2020 << "N"
        << "SP"
        << "3" << 16 << 1 << QStringList{"(P.CODRE LIKE '22180111%')", "(P.BALCO LIKE '6212%')"} << QStringList{};
    QTest::newRow("SP 2022 agreements") << 2022 << "N"
                                        << "SP"
                                        << "3" << 20 << 1
                                        << QStringList{"(P.CODRE LIKE '244150%')", "(P.CODRE LIKE '244151%')"}
                                        << QStringList{};
    QTest::newRow("SP deductions negated")
        << 2020 << "N"
        << "SP"
        << "3" << 24 << 1 << QStringList{"*-1 AS NUMERIC(14,2)", "(P.BALCO LIKE '52112%')"} << QStringList{"*1 AS"};
    QTest::newRow("SP expense accounts") << 2020 << "N"
                                         << "SP"
                                         << "3" << 27 << 1
                                         << QStringList{"(P.BALCO LIKE '5221101%')", "(P.CDCATEC NOT LIKE '_._.91%')"}
                                         << QStringList{"52111%"};
    QTest::newRow("SP deposits 2022, bimester 1")
        << 2022 << "N"
        << "SP"
        << "1" << 54 << 2 << QStringList{"CAST(0 AS NUMERIC(14,2)) AS VALOR_1", "CAST(0 AS NUMERIC(14,2)) AS VALOR_2"}
        << QStringList{};
    QTest::newRow("SP debt up to the previous bimester")
        << 2021 << "N"
        << "SP"
        << "3" << 45 << 2 << QStringList{"(P.DATAE <= '30.04.2021')", "T.TIPO <> '8'", "P.BALCO NOT LIKE '11112%'"}
        << QStringList{};
}

// The variable parts each year, layout, state and bimester puts into a statement written by hand.
void TestMontaAnexo6::consultasPorAno()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, bimestre);
    QFETCH(int, linha);
    QFETCH(int, tipo);
    QFETCH(QStringList, contem);
    QFETCH(QStringList, naoContem);
    const QString sql = referencias::rreo6(catalogoDe(ano, layout, uf, bimestre), linha, tipo);
    for (const QString& t : contem)
        QVERIFY2(sql.contains(t), qPrintable(t + "\n" + sql));
    for (const QString& t : naoContem)
        QVERIFY2(!sql.contains(t), qPrintable(t + "\n" + sql));
}

// Every one-row source is RDB$DATABASE, never CADCLI (one row per entity in a multi-entity
// database), and SP's revenue patterns carry no points (the court's ledger codes are digits).
void TestMontaAnexo6::consultasSemCadcli()
{
    const QRegularExpression pontoNoCodigo("P\\.CODRE (NOT )?LIKE '\\d+\\.");
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const char* par : {"S SP", "N RO", "N SP"}) {
            const QString layout = QString(par).section(' ', 0, 0);
            const MontaAnexo6 c = catalogoDe(ano, layout, QString(par).section(' ', 1, 1));
            for (const LinhaAnexo& l : c.linhas()) {
                if (l.filtro != "SQL" || !c.tipoDaSecao(l.tipoRelatorio))
                    continue;
                const QString sql = referencias::rreo6(c, l.codigo, c.tipoDaSecao(l.tipoRelatorio));
                QVERIFY2(!sql.contains("FROM CADCLI "),
                         qPrintable(QString("%1 %2 %3").arg(ano).arg(par).arg(l.codigo)));
                QVERIFY2(!pontoNoCodigo.match(sql).hasMatch(), qPrintable(sql));
            }
        }
    }
}

// Every change of an edition's tables (and of the statements' written by hand) fits the table it
// changes: a line, sum or condition changed or removed that is there, a line inserted after one that is.
void TestMontaAnexo6::edicoesCoerentes()
{
    const QStringList problemas = MontaAnexo6::problemasDasEdicoes() + referencias::problemasDasReferenciasRreo6();
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestMontaAnexo6)
#include "tst_MontaAnexo6.moc"
