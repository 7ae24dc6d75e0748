#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo12.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRreo12.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The first year after the catalogue's last national edition, which no edition covers yet: adding a
// year's edition moves it on instead of breaking the checks that such a year is refused.
int anoSemEdicaoNacional()
{
    int ano = 2019;
    while (MontaAnexo12::edicaoPara(VarianteAnexo::doAno(ano)))
        ++ano;
    return ano;
}

MontaAnexo12 catalogo(int ano, const QString& layout = "S", const QString& uf = "SP", bool apaga = true,
                      const QString& bimestre = "3", bool layout1506 = false)
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    ContextoSaude s;
    s.dataFim = QDate(ano, 6, 30);
    s.bimestre = bimestre;
    s.apaga = apaga;
    s.layout1506 = layout1506;
    s.semFolha = true;
    s.naoProcessada = bimestre == "6";
    return MontaAnexo12(c, s);
}

const LinhaAnexo* linha(const QVector<LinhaAnexo>& l, int codigo)
{
    for (const LinhaAnexo& x : l)
        if (x.codigo == codigo)
            return &x;
    return nullptr;
}

// The kinds a line of a group is asked with (both families).
int tipoDoGrupo(const LinhaAnexo& l)
{
    if (l.tipoRelatorio == "RECEITA_IMPOSTOS" || l.tipoRelatorio == "RECEITA_FINANCIAMENTO" ||
        l.tipoRelatorio == "RECEITA_APLICACAO" || l.tipoRelatorio == "RECEITAS_ADICIONAIS")
        return MontaAnexo12::Receita;
    if (l.tipoRelatorio == "DESPESAS_ACOES" || l.tipoRelatorio == "APURACAO" ||
        l.tipoRelatorio == "DESPESAS_NAO_COMPUTADAS" || l.tipoRelatorio == "DESPESA_SAUDE" ||
        l.tipoRelatorio == "DESPESA_NAO_COMPUTADAS" || l.codigo == 107)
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
    void edicoesCoerentes();
    void linhas2020();
    void consultasPreparam();
    void consultas2019();
    void consultas2022();
    void listagemSaude();
    void valores2022_data();
    void valores2022();
    void somas();
    void vinculoDoPagamento();
};

namespace {
const int e2019 = int(MontaAnexo12::Calculo::PorClasse);
const int e2020 = int(MontaAnexo12::Calculo::PorSubfuncao);
const int nenhuma = int(MontaAnexo12::Calculo::Nenhum);
} // namespace

void TestMontaAnexo12::despacho_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("familia");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("disponivel");
    QTest::newRow("2018") << 2018 << "S"
                          << "SP" << nenhuma << 0 << false;
    QTest::newRow("2019 nacional") << 2019 << "S"
                                   << "SP" << e2019 << 51 << true;
    QTest::newRow("2019 RO") << 2019 << "N"
                             << "RO" << e2019 << 51 << true;
    QTest::newRow("2019 GO") << 2019 << "N"
                             << "GO" << e2019 << 51 << true;
    QTest::newRow("2019 SP estadual") << 2019 << "N"
                                      << "SP" << nenhuma << 0 << false;
    QTest::newRow("2020 nacional") << 2020 << "S"
                                   << "GO" << e2020 << 103 << true;
    QTest::newRow("2021 nacional") << 2021 << "S"
                                   << "SP" << e2020 << 103 << true;
    QTest::newRow("2022 nacional") << 2022 << "S"
                                   << "SP" << e2020 << 103 << true;
    QTest::newRow("2022 RS") << 2022 << "S"
                             << "RS" << e2020 << 103 << true;
    QTest::newRow("2022 RO") << 2022 << "N"
                             << "RO" << e2020 << 103 << true;
    QTest::newRow("2021 GO") << 2021 << "N"
                             << "GO" << e2019 << 51 << true;
    QTest::newRow("2022 GO") << 2022 << "N"
                             << "GO" << e2019 << 51 << true;
    QTest::newRow("2020 SP estadual") << 2020 << "N"
                                      << "SP" << nenhuma << 0 << false;
    QTest::newRow("ano sem edição") << anoSemEdicaoNacional() << "S"
                                    << "SP" << nenhuma << 0 << false;
}

// Which year, layout and state have lines, sums and statements, and of which family.
void TestMontaAnexo12::despacho()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, familia);
    QFETCH(int, linhas);
    QFETCH(bool, disponivel);
    const MontaAnexo12 c = catalogo(ano, layout, uf);
    QCOMPARE(int(c.calculo()), familia);
    QCOMPARE(c.linhasDaLista(1).size(), linhas);
    QCOMPARE(c.linhasDaLista(2).size(), familia == e2019 ? 12 : 0);
    QCOMPARE(c.disponivel(), disponivel);
    QCOMPARE(c.somasDoBloco(1).isEmpty(), familia == nenhuma);
    QCOMPARE(c.somasDoBloco(5).isEmpty(), true);
    // Kinds 3 and 4 are the controls of the 2020 family; the 2019 family reads its unpaid commitments
    // by year apart (regraDosRestos).
    QCOMPARE(bool(c.regra(55, MontaAnexo12::ControlePercentual)), familia == e2020);
    QCOMPARE(bool(c.regra(67, MontaAnexo12::ControleRestos)), familia == e2020);
    QVERIFY(!c.regra(55, MontaAnexo12::SemCaixa));
}

// Every change an edition makes (and the statements written by hand theirs) finds the row it changes: a
// mistyped code would otherwise leave the line of the edition it follows in place without a word.
void TestMontaAnexo12::edicoesCoerentes()
{
    const QStringList problemas = MontaAnexo12::problemasDasEdicoes() + referencias::problemasDasReferenciasRreo12();
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

// The 2020 list: 108 lines with deletion off, captions built from the year, line 54's text by year.
void TestMontaAnexo12::linhas2020()
{
    const QVector<LinhaAnexo> l = catalogo(2020, "S", "SP", false).linhasDaLista(1);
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

    const QVector<LinhaAnexo> l2021 = catalogo(2021).linhasDaLista(1);
    QVERIFY(!linha(l2021, 58));
    QCOMPARE(linha(l2021, 54)->descricao, QString("Diferença de limite não cumprido em 2021 (saldo inicial = XIXd)"));
    QCOMPARE(linha(catalogo(2022, "N", "RO").linhasDaLista(1), 66)->descricao.left(47),
             QString("Restos a pagar cancelados ou prescritos em 2022"));
}

// Every statement written by hand that a rule is compared with is valid SQL for Firebird and gives its
// columns: 2020 and 2021 national, the three 2022 variants, RO, the 2019 family (national, RO, GO in
// 2019 and 2021), in a bimester with and without NPROCESSADA.
void TestMontaAnexo12::consultasPreparam()
{
    TestDatabase base;
    TableSeed(base).client({{"CGC", "0"}, {"CLNT1", "Teste"}, {"EMPRESA", TableSeed::omit}});
    TransactionGuard tr(base.db());
    int consultas = 0;
    QSet<QString> vistas; // a text checked once for the same columns is enough
    // The period's dates, and the years worked out from it, are bound, never written in.
    static const QRegularExpression data(QStringLiteral("'\\d\\d[./]\\d\\d[./]\\d{4}'|'(19|20)\\d\\d'"));
    const auto confere = [&](const BoundSql& consulta, int tipo, bool umaLinha, bool nprocessada, const QString& onde) {
        const QString& sql = consulta.sql;
        QVERIFY2(!sql.isEmpty(), qPrintable(onde));
        QVERIFY2(!sql.contains(data), qPrintable(onde + ": " + sql));
        QCOMPARE(sql.count(QLatin1Char('?')), consulta.values.size());
        ++consultas;
        const QString chave = QString("%1 %2 %3 ").arg(tipo).arg(umaLinha).arg(nprocessada) + sql;
        if (vistas.contains(chave))
            return;
        vistas << chave;
        FbStatement st(tr, sql);
        st.execute(consulta.values);
        if (umaLinha)
            QVERIFY2(st.fetch(), qPrintable(onde));
        const QStringList colunas =
            tipo == MontaAnexo12::Receita ? QStringList{"VLPREVISTO", "VLATUALIZADO", "VLACUMULADO"}
            : tipo == MontaAnexo12::Despesa
                ? QStringList{"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"}
            : umaLinha ? QStringList{"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"}
                       : QStringList{"ANO", "INSCRITOS", "CANCELADOS", "PAGOS", "APAGAR", "PARCELA"};
        for (const QString& coluna : colunas)
            QVERIFY2(st.columnIndex(coluna) >= 0, qPrintable(onde + " " + coluna));
        if (tipo == MontaAnexo12::Despesa)
            QVERIFY2((st.columnIndex("NPROCESSADA") >= 0) == nprocessada, qPrintable(onde));
    };
    struct Contexto
    {
        int ano;
        const char* layout;
        const char* uf;
        bool layout1506;
    };
    for (const Contexto& x : {Contexto{2020, "S", "SP", false},
                              {2021, "S", "SP", false},
                              {2020, "N", "RO", false},
                              {2022, "N", "RO", false},
                              {2022, "S", "SP", false},
                              {2022, "S", "SP", true},
                              {2022, "S", "RS", true},
                              {2019, "S", "SP", false},
                              {2019, "N", "RO", false},
                              {2019, "N", "GO", false},
                              {2021, "N", "GO", false}}) {
        for (const QString bimestre : {"3", "6"}) {
            const MontaAnexo12 c = catalogo(x.ano, x.layout, x.uf, true, bimestre, x.layout1506);
            // GO's state layout always carries the unprocessed commitments.
            const bool nprocessada = bimestre == "6" || QString(x.uf) == "GO";
            const MontaAnexo12 cGo =
                nprocessada && bimestre != "6" ? catalogo(x.ano, x.layout, x.uf, true, "6", x.layout1506) : c;
            const QString onde = QString("%1 %2 %3 %4 ").arg(x.ano).arg(x.layout, x.uf).arg(x.layout1506);
            for (const LinhaAnexo& l : c.linhasDaLista(1)) {
                const int tipo = tipoDoGrupo(l);
                if (l.filtro != "SQL" || tipo == 0 || (l.tipoRelatorio == "DESPESA_TOTAIS" && l.codigo != 107))
                    continue;
                confere(referencias::rreo12(cGo, l.codigo, tipo), tipo, true, nprocessada,
                        onde + QString::number(l.codigo));
            }
            if (c.calculo() == MontaAnexo12::Calculo::PorClasse) {
                for (int nivel = 1; nivel <= 8; ++nivel)
                    confere(referencias::rreo12(cGo, nivel, MontaAnexo12::Despesa), MontaAnexo12::Despesa, true,
                            nprocessada, onde + "subfunção " + QString::number(nivel));
                confere(referencias::rreo12(c, 0, MontaAnexo12::ControlePercentual), MontaAnexo12::ControlePercentual,
                        false, false, onde + "restos");
            }
        }
    }
    QVERIFY(consultas > 700);
    // Lines without a case have no statement, nor a rule: the catalogue never runs a whole table for them.
    const MontaAnexo12 c = catalogo(2020);
    QVERIFY(referencias::rreo12(c, 63, MontaAnexo12::Despesa).isEmpty());
    QVERIFY(referencias::rreo12(c, 12, MontaAnexo12::Receita).isEmpty());
    QVERIFY(referencias::rreo12(c, 99, MontaAnexo12::Despesa).isEmpty());
    QVERIFY(referencias::rreo12(c, 57, MontaAnexo12::ControlePercentual).isEmpty());
    QVERIFY(referencias::rreo12(catalogo(2019), 37, MontaAnexo12::Despesa).isEmpty());
    QVERIFY(referencias::rreo12(catalogo(2022), 72, MontaAnexo12::Despesa).isEmpty());
    for (const auto& [codigo, tipo] : {std::pair{63, 2}, {12, 1}, {99, 2}, {57, 3}})
        QVERIFY(!c.regra(codigo, tipo));
    QVERIFY(!catalogo(2019).regra(37, MontaAnexo12::Despesa));
    QVERIFY(!catalogo(2022).regra(72, MontaAnexo12::Despesa));
    // RO counts the previous exercise's own resources with the minimum; the national layout apart.
    QVERIFY(referencias::rreo12(catalogo(2020, "N", "RO"), 23, 2).sql.contains("'_.211%'"));
    QVERIFY(!referencias::rreo12(c, 23, 2).sql.contains("'_.211%'"));
    QVERIFY(referencias::rreo12(c, 78, 2).sql.contains("'2.211%'"));
    QVERIFY(!referencias::rreo12(catalogo(2020, "N", "RO"), 90, 2).sql.contains("'2.211%'"));
    const BoundSql anterior = referencias::rreo12(catalogo(2021), 55, 3);
    QVERIFY(anterior.sql.contains("Y.ANO_REF = ?"));
    QVERIFY(anterior.values.contains(QVariant(QStringLiteral("2020"))));
    const BoundSql maisAntigos = referencias::rreo12(catalogo(2021), 56, 3);
    QVERIFY(maisAntigos.sql.contains("Y.ANO_REF <= ?"));
    QVERIFY(maisAntigos.values.contains(QVariant(QStringLiteral("2019"))));
    QVERIFY(referencias::rreo12(c, 75, 1).sql.contains("(X.FONTE_STN LIKE '1.560%')"));
}

// The texts the 2019 family's statements are told apart by.
void TestMontaAnexo12::consultas2019()
{
    const MontaAnexo12 nacional = catalogo(2019);
    // Line 9: the twenty patterns of fines and interest on the active debt, each once.
    const QString linha9 = referencias::rreo12(nacional, 9, MontaAnexo12::Receita).sql;
    // The condition stands twice on the revenue record Y (alterations, collections).
    QCOMPARE(linha9.count("(Y.CODRE LIKE '1"), 2 * 20);
    QCOMPARE(linha9.count("(Y.CODRE LIKE '1112.01.1.8%')"), 2);
    QVERIFY(linha9.contains("(X.CODRE LIKE '1113.03._.9%')"));
    // Line 26: the source of credit operations for revenue and deductions alike.
    QVERIFY(referencias::rreo12(nacional, 26, 1).sql.contains("(Y.FONTE_STN LIKE '1.230%')"));
    QVERIFY(referencias::rreo12(nacional, 26, 1).sql.contains("(X.FONTE_STN LIKE '1.230%')"));
    // Per record in the national layout, one total without a record link in GO's.
    const QString d2019 = referencias::rreo12(nacional, 30, 2).sql;
    QVERIFY(d2019.contains("GROUP BY FICHA"));
    QVERIFY(d2019.contains("AND Y.FICHA = B.FICHA"));
    QVERIFY(d2019.contains("COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1%'"));
    const QString go = referencias::rreo12(catalogo(2021, "N", "GO"), 30, 2).sql;
    QVERIFY(!go.contains("GROUP BY FICHA"));
    QVERIFY(!go.contains("B.FICHA"));
    QVERIFY(go.contains("(B.CATEC LIKE '3.1%')"));
    QVERIFY(go.contains("(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO) LIKE '190023%'"));
    // RO's lines 44, 46 and 47 by modality; line 8 the whole function.
    const MontaAnexo12 ro = catalogo(2019, "N", "RO");
    QVERIFY(referencias::rreo12(ro, 46, 2).sql.contains("(D.MODALIDADE IN ('35', '45', '75', '95'))"));
    QVERIFY(referencias::rreo12(ro, 47, 2).sql.contains("(D.MODALIDADE IN ('36', '46', '76', '96'))"));
    QVERIFY(referencias::rreo12(ro, 44, 2).sql.contains("'2.211%'"));
    QVERIFY(!referencias::rreo12(nacional, 47, 2).sql.contains("MODALIDADE"));
    QVERIFY(referencias::rreo12(nacional, 8, 2)
                .sql.contains("D.SUBFUNCAO IN ('301', '302', '303', '304', '305', '306') OR"));
    // Unpaid commitments: inscribed up to the previous exercise, the part at its year's end.
    const BoundSql restos = referencias::rreo12(nacional, 0, MontaAnexo12::ControlePercentual);
    QVERIFY(restos.sql.contains("EXTRACT(YEAR FROM DESPES.DATAE) <= ?"));
    QVERIFY(restos.values.contains(QVariant(2018)));
    QVERIFY(restos.sql.contains("CALCULA_APAGAR('31.12.' || R.ANO)"));

    // List 1: the texts of lines 50 and 51 by bimester; RO asks line 46.
    const QVector<LinhaAnexo> l3 = nacional.linhasDaLista(1);
    QVERIFY(linha(l3, 50)->descricao.endsWith("(VI(i) / IIIb x 100)6 - LIMITE CONSTITUCIONAL"));
    QVERIFY(linha(l3, 51)->descricao.endsWith("[VI(i) - (15 x IIIb)/100]"));
    const QVector<LinhaAnexo> l6 = catalogo(2019, "S", "SP", true, "6").linhasDaLista(1);
    QVERIFY(linha(l6, 50)->descricao.contains("(VI(h) / IIIb x 100)"));
    QVERIFY(linha(l6, 51)->descricao.contains("[VI(h) - (15 x IIIb)/100]"));
    QCOMPARE(linha(l3, 46)->filtro, QString("SOMA"));
    QCOMPARE(linha(ro.linhasDaLista(1), 46)->filtro, QString("SQL"));
    QCOMPARE(linha(l3, 17)->niveis, (QVector<int>{2, 6, 10}));
    QCOMPARE(linha(l3, 19)->tipoImpressao, QString("2"));
    const QVector<LinhaAnexo> l2 = nacional.linhasDaLista(2);
    QCOMPARE(l2.first().tipoRelatorio, QString("RP_CANCELADOS"));
    QCOMPARE(l2.last().descricao, QString("TOTAL"));
    QCOMPARE(l2.last().niveis.first(), 8);
    QCOMPARE(nacional.somasDoBloco(4).last().lista, QString("37+48-"));
    QCOMPARE(nacional.somasDoBloco(1).at(1).alvo, 16);
}

// The 2022 routines: RS keeps its revenue codes whatever LAYOUT1506, which chooses the expense.
void TestMontaAnexo12::consultas2022()
{
    QVERIFY(referencias::rreo12(catalogo(2022), 3, 1).sql.contains("(Y.CODRE LIKE '1112.50.0.1%')"));
    QVERIFY(referencias::rreo12(catalogo(2022, "S", "SP", true, "3", true), 3, 1).sql.contains("'1112.50.0.1%'"));
    const MontaAnexo12 rs = catalogo(2022, "S", "RS", true, "3", true);
    QVERIFY(referencias::rreo12(rs, 3, 1).sql.contains("(Y.CODRE LIKE '1118.01.1.1%')"));
    QVERIFY(referencias::rreo12(rs, 71, 1).sql.contains("(Y.FONTE_STN LIKE '1.601%')"));
    QVERIFY(referencias::rreo12(rs, 71, 1).sql.contains("(X.CODRE LIKE '1718.03%')"));
    QVERIFY(referencias::rreo12(rs, 107, 2).sql.contains("CONDIA_JUV"));
    QVERIFY(!referencias::rreo12(catalogo(2022, "S", "RS"), 107, 2).sql.contains("CONDIA_JUV"));
    // LAYOUT1506 rewrites the category of the records it selects; 96 lists its subfunctions.
    const MontaAnexo12 l1506 = catalogo(2022, "S", "SP", true, "3", true);
    QVERIFY(
        referencias::rreo12(l1506, 23, 2).sql.contains("(COALESCE(B.CATEC_STN, B.CATEC) NOT LIKE '3.1.90.94.13%')"));
    QVERIFY(!referencias::rreo12(l1506, 23, 2).sql.contains("COALESCE(B.CATEC_STN, Y.CATEC)"));
    QCOMPARE(referencias::rreo12(l1506, 96, 2).sql.count("(D.CFPRO LIKE '10."), 103 * 4);
    QVERIFY(!referencias::rreo12(catalogo(2022), 23, 2).sql.contains("NOT LIKE '3.1.71%'"));
}

// The commitment listing of each exercise's lines 1 and 2: the end day and every code bound, none
// written into the text, and the database takes it; another line, or an exercise without a listing,
// leaves the text ending in " AND ".
void TestMontaAnexo12::listagemSaude()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    const QDate dia(2022, 6, 30);
    // The text's literals, in order: none holds a digit.
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    const auto temCodigo = [](const QString& texto) {
        for (auto m = literal.globalMatch(texto); m.hasNext();)
            if (m.next().captured().contains(QRegularExpression(QStringLiteral("\\d"))))
                return true;
        return false;
    };
    for (int ano : {2019, 2020, 2021, 2022})
        for (int linha : {1, 2}) {
            const BoundSql l = catalogo(ano).retornaSaudeFiltro(linha, dia);
            QVERIFY(l.sql.startsWith("SELECT DESPES.*"));
            const QString condicao = l.sql.mid(l.sql.indexOf("WHERE DESPES.DATAE <= ? AND ("));
            const QString onde = QString("%1, linha %2: ").arg(ano).arg(linha) + condicao;
            QVERIFY2(condicao.contains("DESDIS.CFPRO"), qPrintable(onde));
            QVERIFY2(!temCodigo(condicao), qPrintable(onde));
            QCOMPARE(l.values.value(0), QVariant(dia));
            QCOMPARE(l.sql.count(QLatin1Char('?')), l.values.size());
            FbStatement st(tr, l.sql);
            st.execute(l.values);
        }
    const auto valores = [](const BoundSql& l) {
        QStringList v;
        for (const QVariant& x : l.values)
            v << x.toString();
        return v.join(QLatin1Char(' '));
    };
    QVERIFY(valores(catalogo(2022).retornaSaudeFiltro(1, dia)).contains("1002"));
    const BoundSql l2019 = catalogo(2019).retornaSaudeFiltro(2, dia);
    QVERIFY(valores(l2019).contains("_.290"));
    QVERIFY(!l2019.sql.contains("DESPES.CATEC_STN"));
    // A line without a listing, or an exercise without one, asks for nothing rather than for a
    // statement the database refuses.
    QVERIFY(catalogo(2020).retornaSaudeFiltro(3, dia).sql.isEmpty());
    QVERIFY(catalogo(anoSemEdicaoNacional()).retornaSaudeFiltro(1, dia).sql.isEmpty());
}

void TestMontaAnexo12::valores2022_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<bool>("layout1506");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QVector<double>>("esperado");
    const int r = MontaAnexo12::Receita;
    const int d = MontaAnexo12::Despesa;
    // Revenue: forecast, updated forecast, collected; the deduction of IPTU counted through its account.
    QTest::newRow("IPTU 2022") << "SP" << false << 3 << r << QVector<double>{900, 900, 360};
    QTest::newRow("IPTU 1506") << "SP" << true << 3 << r << QVector<double>{900, 900, 360};
    QTest::newRow("IPTU RS com 1506") << "RS" << true << 3 << r << QVector<double>{700, 700, 0};
    QTest::newRow("União 2022") << "SP" << false << 71 << r << QVector<double>{500, 500, 0};
    QTest::newRow("União 1506 sem fonte") << "SP" << true << 71 << r << QVector<double>{1000, 1000, 0};
    QTest::newRow("União RS") << "RS" << false << 71 << r << QVector<double>{400, 400, 0};
    // Expense: initial and updated appropriation, committed, liquidated, paid.
    QTest::newRow("107 por ficha") << "SP" << false << 107 << d << QVector<double>{2000, 2000, 500, 0, 0};
    // Committed: every sub-account of 62213 (to liquidate, liquidated, paid).
    QTest::newRow("107 do razão") << "SP" << true << 107 << d << QVector<double>{1000, 1000, 950, 350, 250};
    QTest::newRow("46 sem categoria") << "SP" << false << 46 << d << QVector<double>{100, 100, 80, 0, 0};
    QTest::newRow("46 sem categoria 1506") << "SP" << true << 46 << d << QVector<double>{100, 100, 80, 0, 0};
    QTest::newRow("47 sem categoria") << "SP" << false << 47 << d << QVector<double>{50, 50, 40, 0, 0};
}

// The 2022 rules read a small exercise: the revenue lines per variant (RS takes its older
// codes even with LAYOUT1506; LAYOUT1506 takes some transfer codes whatever their source), line 107
// per record and from the ledger (movements without a budget record, of an intra-budget category or
// after the period left out; the paid account counted as liquidated too), lines 46 and 47 without a
// category test.
void TestMontaAnexo12::valores2022()
{
    QFETCH(QString, uf);
    QFETCH(bool, layout1506);
    QFETCH(int, codigo);
    QFETCH(int, tipo);
    QFETCH(QVector<double>, esperado);
    TestDatabase base;
    base.loadFixture("annexes/rreo/fixtures/anexo12_2022.sql");
    TransactionGuard tr(base.db());
    const std::optional<regras::Regra> regra = catalogo(2022, "S", uf, true, "3", layout1506).regra(codigo, tipo);
    QVERIFY(regra);
    const BoundSql sql = regra->consulta();
    FbStatement st(tr, sql.sql);
    st.execute(sql.values);
    QVERIFY(st.fetch());
    const QStringList colunas =
        tipo == MontaAnexo12::Receita
            ? QStringList{"VLPREVISTO", "VLATUALIZADO", "VLACUMULADO"}
            : QStringList{"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"};
    for (int i = 0; i < colunas.size(); ++i) {
        const QVariant v = st.value(st.columnIndex(colunas.at(i)));
        QCOMPARE(AnnexModule::paraDouble(v), esperado.at(i));
    }
}

// Every list is well formed; block 3 takes the deductions from the total; block 5 has none.
void TestMontaAnexo12::somas()
{
    const MontaAnexo12 c = catalogo(2020);
    int total = 0;
    for (int bloco = 0; bloco <= 10; ++bloco) {
        for (const SomaSaude& s : c.somasDoBloco(bloco)) {
            QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
            ++total;
        }
    }
    QCOMPARE(total, 7 + 8 + 2 + 1 + 1 + 2 + 8 + 9);
    QVERIFY(c.somasDoBloco(5).isEmpty());
    const QVector<SomaSaude> b3 = c.somasDoBloco(3);
    QCOMPARE(b3.at(1).alvo, 48);
    QCOMPARE(SomaDeLinhas::termos(b3.at(1).lista),
             (QVector<SomaDeLinhas::Termo>{{44, 1}, {45, -1}, {46, -1}, {47, -1}}));
    QCOMPARE(c.somasDoBloco(9).last().lista, QString("106+107-"));
    QCOMPARE(catalogo(2020, "N", "RO").somasDoBloco(9).size(), 9);
}

// The statements by record tie the payments to the record; GO's single totals have no record to tie them
// to.
void TestMontaAnexo12::vinculoDoPagamento()
{
    const QString porFicha = referencias::rreo12(catalogo(2020), 23, 2).sql;
    QVERIFY(porFicha.contains("V.DTLAN + 0 <= ? AND Y.FICHA = B.FICHA "));
    const QString go = referencias::rreo12(catalogo(2020, "N", "GO"), 30, 2).sql;
    QVERIFY(go.contains("V.DTLAN <= ? "));
    QVERIFY(!go.contains("B.FICHA"));
}

QTEST_MAIN(TestMontaAnexo12)
#include "tst_MontaAnexo12.moc"
