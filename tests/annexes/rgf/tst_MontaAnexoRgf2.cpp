#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf2.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <memory>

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

// A 2020 ledger: debt account 212110101 (item 2) with an opening credit of 100 and credits of 10 on
// 30 April, 1 on 1 May, 20 on 31 August, 2 on 1 September and 40 on 31 December: each period's last
// day and the day after. The pension scheme's unit (kind 8) books 1000 on the same account, and a unit
// missing from TABEMPRESA 5000. Cash 111110101 (item 22, mapped twice): a debit of 7 in March.
// Deposits 218810101: an opening credit of 5 and a credit of 3 in March. Item 2 also maps 212110102,
// and has a row to be subtracted and one of another exercise, both left out. Two client rows, so that
// a line summed over the client table would count twice.
void razao(TestDatabase& base)
{
    TableSeed(base)
        .client({{"CGC", "1"}, {"CLNT1", "Prefeitura"}})
        .client({{"CGC", "2"}, {"CLNT1", "Prefeitura"}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .entity(3, "Instituto", {{"TIPO", 8}});
    for (const char* conta : {"212110101", "111110101", "218810101"})
        base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO) VALUES (?, 'Conta')", {QString::fromLatin1(conta)});
    int pk = 0;
    const auto lanca = [&](int ug, const char* conta, const QDate& data, int ie, double debito, double credito) {
        base.exec("INSERT INTO CONDIA_JUV (PK_CONDIA_JUV, UG, BALCO, DATAE, MES, IE, DEBIT, CREDI) VALUES (?, ?, ?, "
                  "?, ?, ?, ?, ?)",
                  {++pk, ug, QString::fromLatin1(conta), data, data.month(), ie, debito, credito});
    };
    lanca(1, "212110101", QDate(2020, 1, 1), 3, 0, 100);
    lanca(1, "212110101", QDate(2020, 4, 30), 10, 0, 10);
    lanca(1, "212110101", QDate(2020, 5, 1), 10, 0, 1);
    lanca(1, "212110101", QDate(2020, 8, 31), 10, 0, 20);
    lanca(1, "212110101", QDate(2020, 9, 1), 10, 0, 2);
    lanca(1, "212110101", QDate(2020, 12, 31), 10, 0, 40);
    lanca(3, "212110101", QDate(2020, 5, 1), 10, 0, 1000);
    lanca(9, "212110101", QDate(2020, 5, 1), 10, 0, 5000);
    lanca(1, "111110101", QDate(2020, 3, 1), 10, 7, 0);
    lanca(1, "218810101", QDate(2020, 1, 1), 3, 0, 5);
    lanca(1, "218810101", QDate(2020, 3, 1), 10, 0, 3);
    const auto item = [&](const char* exercicio, int item, const char* tipo, const QVariant& subtrair,
                          const char* conta) {
        base.exec(
            "INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, SUBTRAIR, BALCO) VALUES ('RGF02', ?, ?, ?, ?, ?)",
            {QString::fromLatin1(exercicio), item, QString::fromLatin1(tipo), subtrair, QString::fromLatin1(conta)});
    };
    item("2020", 2, "S", {}, "212110101");
    item("2020", 2, "U", {}, "212110102");
    item("2020", 2, "S", QStringLiteral("S"), "212110101");
    item("2019", 2, "S", {}, "212110101");
    item("2020", 22, "S", {}, "111110101");
    item("2020", 22, "U", {}, "111110101");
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
    void saldosPelaRegra_data();
    void saldosPelaRegra();
    void filtrosDosItens();
    void contasDosItens_data();
    void contasDosItens();
    void regrasPreparam();
    void edicoesCoerentes();

private:
    std::unique_ptr<TestDatabase> m_razao;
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
        QVERIFY(!m.regraDoTipo(2, 0));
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
// in December; never out of the opening balance.
void TestMontaAnexoRgf2::encerramentoPorColuna()
{
    QFETCH(int, ano);
    QFETCH(int, linha);
    QFETCH(int, quad);
    QFETCH(bool, semestral);
    QFETCH(int, exclusoes);

    const std::optional<regras::Regra> r = catalogo(ano, "S", "MG", quad, semestral).regraDoTipo(linha, 0);
    QVERIFY(r);
    int semEncerramento = 0;
    for (const regras::ValorRegra& v : r->valores)
        for (const regras::Parcela& p : v.parcelas) {
            // The column's condition on the entry's kind alone.
            const regras::Condicao evento = p.condicao.sobre({regras::Coluna::EventoRazao});
            const auto admite = [&evento](int ie) {
                return evento.avalia([ie](regras::Coluna) { return QVariant(ie); }).value_or(false);
            };
            QCOMPARE(admite(33), admite(34));
            // The opening balance takes the opening entries alone; a period column every kind but the
            // closing ones where it leaves them out.
            QCOMPARE(admite(3), true);
            QCOMPARE(admite(10), v.nome != "SALDO_ANT");
            if (v.nome != "SALDO_ANT" && !admite(34))
                ++semEncerramento;
        }
    QCOMPARE(semEncerramento, exclusoes);
}

void TestMontaAnexoRgf2::saldosPelaRegra_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("quad");
    QTest::addColumn<bool>("semestral");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QVector<double>>("esperado");

    QTest::newRow("item, 1st period") << 2020 << "S" << 1 << false << 2 << QVector<double>{100, 110, 0, 0};
    QTest::newRow("item, 2nd period") << 2020 << "S" << 2 << false << 2 << QVector<double>{100, 110, 131, 0};
    QTest::newRow("item, 3rd period") << 2020 << "S" << 3 << false << 2 << QVector<double>{100, 110, 131, 173};
    QTest::newRow("item, 2019, six-monthly 2nd, every entity")
        << 2019 << "S" << 2 << true << 2 << QVector<double>{100, 1111, 1173, 0};
    QTest::newRow("own accounts, once") << 2020 << "N" << 2 << true << 2 << QVector<double>{100, 111, 173, 0};
    QTest::newRow("item nobody mapped: a row of zeros")
        << 2020 << "S" << 3 << false << 5 << QVector<double>{0, 0, 0, 0};
    QTest::newRow("an account mapped twice counts twice")
        << 2020 << "S" << 1 << false << 22 << QVector<double>{0, 14, 0, 0};
    QTest::newRow("no opening balance: SP's deposits of 2022")
        << 2022 << "N" << 1 << false << 29 << QVector<double>{0, 8, 0, 0};
}

// The balance at the opening and at the end of each period reached (an entry of its last day in,
// of the next day out), 0 after it; an item's accounts one by one, its subtracted and other
// exercises' rows left out; only units of TABEMPRESA count. The rule's statement and the run's
// grouped reading give the same.
void TestMontaAnexoRgf2::saldosPelaRegra()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(int, quad);
    QFETCH(bool, semestral);
    QFETCH(int, linha);
    QFETCH(QVector<double>, esperado);

    if (!m_razao) {
        m_razao = std::make_unique<TestDatabase>();
        razao(*m_razao);
    }
    const std::optional<regras::Regra> r = catalogo(ano, layout, "SP", quad, semestral).regraDoTipo(linha, 0);
    QVERIFY(r);
    const QStringList colunas{"SALDO_ANT", "SALDO_QUADRIMESTRE_1", "SALDO_QUADRIMESTRE_2", "SALDO_QUADRIMESTRE_3"};
    QStringList nomes;
    for (const regras::ValorRegra& v : r->valores)
        nomes << v.nome;
    QCOMPARE(nomes, colunas);

    FbTransaction tr(m_razao->db());
    tr.start();
    const BoundSql consulta = r->consulta();
    FbStatement st(tr, consulta.sql);
    st.execute(consulta.values);
    QVERIFY(st.fetch());
    ExecucaoAnexos execucao;
    execucao.prepara(m_razao->db(), tr, {*r});
    const QVariantMap lidos = execucao.valores(m_razao->db(), tr, *r);
    QVector<double> pelaConsulta;
    QVector<double> pelaLeitura;
    for (const QString& c : colunas) {
        pelaConsulta << Money::cents(st.value(c)) / 100.0;
        pelaLeitura << Money::cents(lidos.value(c)) / 100.0;
    }
    QCOMPARE(pelaConsulta, esperado);
    QCOMPARE(pelaLeitura, esperado);
}

// The item filters seeded into STN_SQL: the list of items, items without accounts, the year's
// variants, every prefix bound.
void TestMontaAnexoRgf2::filtrosDosItens()
{
    const QStringList itens = MontaAnexoRgf2::getStnCodigo(2021);
    QCOMPARE(itens.size(), 29);
    QCOMPARE(itens.first(), QString("0001"));
    QVERIFY(!itens.contains("0023"));
    QCOMPARE(itens.mid(21).join(' '), QString("0022 0024 0025 0120 0121 0125 0170 0180"));
    QCOMPARE(MontaAnexoRgf2::getStnCodigo(2022), itens);

    for (const char* vazio : {"0001", "0003", "0004", "0008", "0011", "0020", "0021", "0025", "0023", "9999"})
        QVERIFY2(MontaAnexoRgf2::getStnFiltro(2022, vazio).sql.isEmpty(), vazio);
    const auto prefixos = [](int ano, const char* item) {
        QStringList p;
        for (const QVariant& v : MontaAnexoRgf2::getStnFiltro(ano, item).values)
            p << v.toString();
        return p;
    };
    QCOMPARE(prefixos(2021, "0015"), QStringList{"2214103"});
    QCOMPARE(prefixos(2022, "0015"), (QStringList{"2114109", "2214103"}));
    QCOMPARE(prefixos(2022, "0006"), (QStringList{"2122102", "2122103", "2126101", "2126102", "2222102", "2222103",
                                                  "2226101", "2226102", "2129101", "2229101"}));
    QVERIFY(prefixos(2022, "0024").contains("1135108"));
    QVERIFY(!prefixos(2021, "0024").contains("1135108"));
    QVERIFY(prefixos(2021, "0024").contains("11491"));
    QCOMPARE(prefixos(2021, "0180"), (QStringList{"212110205", "212130205"}));
    for (const QString& item : itens)
        QVERIFY2(!MontaAnexoRgf2::getStnFiltro(2022, item).sql.contains('\''), qPrintable(item));
}

void TestMontaAnexoRgf2::contasDosItens_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("contas");

    QTest::newRow("2021, 0015") << 2021 << "0015" << QStringList{"221410301"};
    QTest::newRow("2022, 0015") << 2022 << "0015" << QStringList{"211410901", "221410301"};
    QTest::newRow("2021, 0024") << 2021 << "0024" << QStringList{"1141101", "114110101"};
    QTest::newRow("2022, 0024: with 1135108 and 1149101")
        << 2022 << "0024" << QStringList{"113510801", "1141101", "114110101", "114910101"};
}

// The accounts of the chart each item's filter finds, as the seeding reads them: an account that
// begins with one of the item's prefixes, the prefix itself included, and none shorter or merely near.
void TestMontaAnexoRgf2::contasDosItens()
{
    QFETCH(int, ano);
    QFETCH(QString, item);
    QFETCH(QStringList, contas);

    TestDatabase base;
    for (const char* conta :
         {"211410901", "221410301", "221410", "113510801", "114110101", "114910101", "2214104", "1141101"})
        base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO) VALUES (?, ?)",
                  {QString::fromLatin1(conta), QString::fromLatin1(conta)});
    const BoundSql filtro = MontaAnexoRgf2::getStnFiltro(ano, item);
    TransactionGuard tr(base.db());
    FbStatement st(tr, "select BALCO from CONPLA_JUV where " + filtro.sql + " order by 1");
    st.execute(filtro.values);
    QStringList achadas;
    while (st.fetch())
        achadas << st.value(0).toString().trimmed();
    QCOMPARE(achadas, contas);
}

// Exactly the "SQL" lines have a rule, with its four values, and each rule's statement prepares on
// Firebird: each year, the national layout and SP's, each period kind.
void TestMontaAnexoRgf2::regrasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    struct Periodo
    {
        int quad;
        bool semestral;
    };
    const Periodo periodos[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}};
    int comRegra = 0;
    QSet<QString> vistas; // a text prepared once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString& layout : {QString("S"), QString("N")}) {
            for (const Periodo& p : periodos) {
                const MontaAnexoRgf2 m = catalogo(ano, layout, "SP", p.quad, p.semestral);
                for (const LinhaAnexo& l : m.linhas()) {
                    const std::optional<regras::Regra> r = m.regraDoTipo(l.codigo, 0);
                    QCOMPARE(bool(r), l.filtro == "SQL");
                    if (!r)
                        continue;
                    ++comRegra;
                    QCOMPARE(r->valores.size(), 4);
                    const QString sql = r->consulta().sql;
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
    }
    QVERIFY(comRegra > 500);
}

// Every change of an edition of the account tables (SP's lines, the items, the national lines' own
// accounts) names a row the table it changes has.
void TestMontaAnexoRgf2::edicoesCoerentes()
{
    QCOMPARE(MontaAnexoRgf2::problemasDasEdicoes(), QStringList());
}

QTEST_GUILESS_MAIN(TestMontaAnexoRgf2)
#include "tst_MontaAnexoRgf2.moc"
