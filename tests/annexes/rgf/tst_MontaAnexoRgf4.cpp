/*
 * Checks the annex that MontaAnexoRgf4 builds for a year, a state and a period given by its number
 * and its first and last month. The tests follow the way a figure is made: the printed lines and
 * sums, the condition of accounts and revenue codes behind a line, the rule that turns it into two
 * balances, and the SQL that runs on Firebird. Conditions and rules are checked on plain values
 * and single entries, and only regrasPreparam() opens a database. Years without the annex are
 * tested too, and must give no lines, sums or rules.
 */
#include "LancamentoNaRegra.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf4.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The state defaults to "MG", so tests that do not depend on it can leave it out; those that
// compare states pass it themselves.
ContextoCatalogo contexto(int ano, const QString& uf = "MG")
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = "S";
    c.uf = uf;
    return c;
}

// Keeps the order of the lines, so that joining the result with spaces tests sequence as well as
// content, such as 32 before 31 in 2022.
QStringList codigos(const QVector<LinhaAnexo>& linhas)
{
    QStringList c;
    for (const LinhaAnexo& l : linhas)
        c << QString::number(l.codigo);
    return c;
}

} // namespace

class TestMontaAnexoRgf4 : public QObject
{
    Q_OBJECT

private slots:
    void variantes_data();
    void variantes();
    void condicoes();
    void regrasDasLinhas_data();
    void regrasDasLinhas();
    void regrasPreparam();
    void edicoesCoerentes();
};

void TestMontaAnexoRgf4::variantes_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("apuracao");
    QTest::addColumn<QString>("outras");
    QTest::addColumn<QString>("somaOutras");
    QTest::addColumn<QString>("limites");
    QTest::newRow("2018") << 2018 << ""
                          << ""
                          << ""
                          << "";
    QTest::newRow("2019") << 2019 << "18 19 20 21 22 23 24"
                          << "25 26 27 28 29"
                          << "26+27+28+"
                          << "21:16 22:14.4 24:7";
    QTest::newRow("2020") << 2020 << "18 19 20 21 22 23 24 25 26"
                          << "27 28 29 30 31"
                          << "28+29+30+"
                          << "23:16 24:14.4 26:7";
    QTest::newRow("2021") << 2021 << "18 19 20 21 22 23 24 25 26"
                          << "27 28 29 30 31"
                          << "28+29+30+"
                          << "23:16 24:14.4 26:7";
    QTest::newRow("2022") << 2022 << "18 19 20 21 22 23 24 25 26"
                          << "27 28 29 30 32 31"
                          << "28+29+30+32+"
                          << "23:16 24:14.4 26:7";
    QTest::newRow("2023") << 2023 << ""
                          << ""
                          << ""
                          << "";
}

// The lines of each exercise in their sections and order (line 32 of 2022 before line 31), their
// texts and levels, and the sum lists over the two amount columns only.
void TestMontaAnexoRgf4::variantes()
{
    QFETCH(int, ano);
    QFETCH(QString, apuracao);
    QFETCH(QString, outras);
    QFETCH(QString, somaOutras);
    QFETCH(QString, limites);
    const MontaAnexoRgf4 c(contexto(ano), 2, "05", "08");
    // The limits stand on the lines that print them, in the year's numbering.
    QStringList doAno;
    // Rebuilds the limits in the form of the data column, for example "21:16 22:14.4 24:7" for
    // 2019. Their order matters, as the joined texts are compared whole.
    for (const auto& [codigo, percentual] : MontaAnexoRgf4::limites(VarianteAnexo::de(contexto(ano))))
        doAno << QStringLiteral("%1:%2").arg(codigo).arg(percentual);
    QCOMPARE(doAno.join(' '), limites);
    QStringList linhasDeLimite;
    for (const LinhaAnexo& l : c.linhas(MontaAnexoRgf4::kApuracao))
        if (l.descricao.startsWith("LIMITE"))
            linhasDeLimite << QString::number(l.codigo);
    // Removing ":" and the number after it turns "21:16 22:14.4 24:7" into "21 22 24", the codes
    // of the lines whose text starts with LIMITE. A copy is made because remove() changes the
    // string it is called on. This ties the limits to the printed lines, so renumbering one
    // without the other fails.
    QCOMPARE(linhasDeLimite.join(' '), QString(limites).remove(QRegularExpression(":[0-9.]+")));
    QCOMPARE(c.disponivel(), !apuracao.isEmpty());
    QCOMPARE(codigos(c.linhas(MontaAnexoRgf4::kApuracao)).join(' '), apuracao);
    QCOMPARE(codigos(c.linhas(MontaAnexoRgf4::kOutrasOperacoes)).join(' '), outras);
    // An unavailable year ends here, after checking that it gives no sums and no rule. Going on
    // would call first() and at() on empty lists.
    if (apuracao.isEmpty()) {
        QVERIFY(c.somas().isEmpty());
        QVERIFY(!c.regraDoTipo(2, 0));
        return;
    }
    const QVector<LinhaAnexo> oc = c.linhas(MontaAnexoRgf4::kOperacoesCredito);
    QCOMPARE(oc.size(), 17);
    QCOMPARE(oc.at(5).descricao, QString("    Empréstimos"));
    QCOMPARE(oc.at(5).niveis, (QVector<int>{2, 1, 10}));
    QCOMPARE(oc.at(13).descricao, QString("    Antecipações de Receitas pela Venda a Termo de Bens e Serviços"));
    QCOMPARE(oc.at(16).descricao, QString("TOTAL (III)"));
    const QVector<LinhaAnexo> ap = c.linhas(MontaAnexoRgf4::kApuracao);
    QCOMPARE(ap.first().descricao, QString("RECEITA CORRENTE LÍQUIDA – RCL (IV)"));
    QCOMPARE(ap.at(ano == 2019 ? 4 : 6).descricao,
             QString("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <14.4%>"));
    // The last print type equals the number of lines in the section: 7 in 2019 and 9 in the later
    // years.
    QCOMPARE(ap.last().tipoImpressao, QString::number(ap.size()));
    const QVector<SomaAnexo> somas = c.somas();
    QCOMPARE(somas.size(), 6);
    for (const SomaAnexo& s : somas) {
        QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
        QCOMPARE(s.colunas, (QStringList{"NO_QUAD", "ATE_QUAD"}));
    }
    QCOMPARE(somas.at(3).alvo, 4);
    // The closing "+" belongs to the list format: a list ends each term with its sign, and
    // bemFormada() has to accept it in that form.
    QCOMPARE(somas.at(4).lista, QString("1+4+"));
    QCOMPARE(somas.last().lista, somaOutras);
    QCOMPARE(somas.last().tipoRelatorio, MontaAnexoRgf4::kOutrasOperacoes);
}

// Every "SQL" line has a condition and a rule, and only they; the revenue codes of 2022 by state;
// line 6 widened by the operations by anticipation of revenue in period 3 only.
void TestMontaAnexoRgf4::condicoes()
{
    for (int ano : {2019, 2020, 2021, 2022}) {
        // The loop variable is a QString by value because the list holds character literals, and
        // each one is converted to a new string.
        for (const QString uf : {"RS", "MG"}) {
            const MontaAnexoRgf4 c(contexto(ano, uf), 3, "09", "12");
            for (const LinhaAnexo& l : c.linhas()) {
                // Both checks are equivalences, so a query line without a condition fails just as
                // a condition on a line that is not a query does.
                QCOMPARE(c.condicao(l.codigo).vazia(), l.filtro != "SQL");
                QCOMPARE(bool(c.regraDoTipo(l.codigo, 0)), l.filtro == "SQL");
            }
        }
    }
    const auto condicao = [](int ano, const QString& uf, int periodo, int codigo) {
        return MontaAnexoRgf4(contexto(ano, uf), periodo, "01", "04").condicao(codigo);
    };
    // Compares the three lists with their order, so two conditions with the same codes in another
    // order count as different.
    const auto igual = [](const MontaAnexoRgf4::Condicao& a, const MontaAnexoRgf4::Condicao& b) {
        return a.contas == b.contas && a.receitas == b.receitas && a.outrasContas == b.outrasContas;
    };
    const MontaAnexoRgf4::Condicao dez = condicao(2020, "MG", 1, 10);
    QCOMPARE(dez.contas, (QStringList{"6212", "6213"}));
    QCOMPARE(dez.receitas, QStringList{"2118015"});
    QVERIFY(dez.outrasContas.isEmpty());
    QCOMPARE(condicao(2020, "MG", 1, 9).contas, (QStringList{"89313", "8536"}));
    QVERIFY(condicao(2020, "MG", 1, 9).receitas.isEmpty());
    QVERIFY(igual(condicao(2019, "MG", 1, 19), condicao(2020, "MG", 1, 21)));
    QVERIFY(igual(condicao(2019, "MG", 1, 26), condicao(2020, "MG", 1, 28)));
    QVERIFY(condicao(2022, "RS", 1, 2).receitas.contains("211100"));
    QVERIFY(condicao(2022, "MG", 1, 2).receitas.contains("211101"));
    QVERIFY(!condicao(2022, "MG", 1, 2).receitas.contains("211100"));
    QVERIFY(condicao(2022, "RS", 1, 6).receitas.contains("2118017"));
    QVERIFY(!condicao(2022, "MG", 1, 6).receitas.contains("2118017"));
    QVERIFY(igual(condicao(2022, "RS", 1, 7), condicao(2022, "MG", 1, 7)));
    QVERIFY(condicao(2022, "MG", 1, 32).contas.contains("863150199"));
    // A code that the year does not have gives an empty condition and no error, so callers can ask
    // for it freely.
    QVERIFY(condicao(2021, "MG", 1, 32).vazia());
    for (int ano : {2020, 2022}) {
        for (int periodo : {1, 2, 3}) {
            const QStringList aro = condicao(ano, "MG", periodo, 6).outrasContas;
            QCOMPARE(aro.contains("212150205"), periodo == 3);
            // Uses count() because repeats are kept in the list: in period 3 this account stands
            // once in 2020 and twice in 2022, and in periods 1 and 2 not at all.
            QCOMPARE(aro.count("212110205"), periodo == 3 ? (ano == 2022 ? 2 : 1) : 0);
        }
    }
}

// Each row is one entry and what it should add to the two balances, 1 if it counts and 0 if not.
// The rows change one thing at a time from a matching entry, so a failing row points to the part
// of the rule that broke. The first row has the longer revenue code "211801501" and must still
// match 2118015, which shows that revenue codes are compared by prefix, like the accounts.
void TestMontaAnexoRgf4::regrasDasLinhas_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("evento");
    QTest::addColumn<bool>("entidade");
    QTest::addColumn<int>("noPeriodo");
    QTest::addColumn<int>("ateOPeriodo");

    // Line 10 of 2020: accounts 6212 and 6213 with revenue code 2118015; period 2, May to August.
    QTest::newRow("in the period") << 10 << "621201"
                                   << "211801501" << 5 << 10 << true << 1 << 1;
    QTest::newRow("its last month") << 10 << "621301"
                                    << "2118015" << 8 << 10 << true << 1 << 1;
    QTest::newRow("the month after") << 10 << "621201"
                                     << "2118015" << 9 << 10 << true << 0 << 0;
    // April comes before the period but after January, so only the balance up to the period takes
    // it.
    QTest::newRow("a month before") << 10 << "621201"
                                    << "2118015" << 4 << 10 << true << 0 << 1;
    // Kind 2 is the last of the opening kinds and kind 3 the first beyond them. The opening is
    // left out of the period's own balance but stays in the accumulated one, so the pair gives 0
    // and 1, then 1 and 1.
    QTest::newRow("opening, kind 2") << 10 << "621201"
                                     << "2118015" << 5 << 2 << true << 0 << 1;
    QTest::newRow("kind 3") << 10 << "621201"
                            << "2118015" << 5 << 3 << true << 1 << 1;
    // Kinds 34 and 33 test the closing limit from both sides: 34 drops out of both balances
    // although its month fits, while 33 still counts in both.
    QTest::newRow("closing, kind 34") << 10 << "621201"
                                      << "2118015" << 8 << 34 << true << 0 << 0;
    QTest::newRow("closing, kind 33") << 10 << "621201"
                                      << "2118015" << 8 << 33 << true << 1 << 1;
    // An entry without an entity counts in full here, unlike in the rules of MontaAnexoRgf3, where
    // a missing entity gives 0.
    QTest::newRow("no entity there is") << 10 << "621201"
                                        << "2118015" << 5 << 10 << false << 1 << 1;
    QTest::newRow("another revenue code") << 10 << "621201"
                                          << "2118016" << 5 << 10 << true << 0 << 0;
    // When a line names revenue codes, the account alone is not enough: an entry without a code is
    // left out of both balances.
    QTest::newRow("no revenue code") << 10 << "621201"
                                     << "" << 5 << 10 << true << 0 << 0;
    QTest::newRow("another account") << 10 << "621401"
                                     << "2118015" << 5 << 10 << true << 0 << 0;
    // Line 9: accounts alone, whatever the revenue code.
    QTest::newRow("accounts alone") << 9 << "853601"
                                    << "" << 6 << 10 << true << 1 << 1;
}

// A line's rule: the credit balance of the period's months without the opening (kinds 0 to 2) and
// closing (34) entries, and from January up to the period's last month without the closing entries;
// the entries of its accounts, with one of its revenue codes where it names them, whatever the entity.
void TestMontaAnexoRgf4::regrasDasLinhas()
{
    QFETCH(int, linha);
    QFETCH(QString, conta);
    QFETCH(QString, receita);
    QFETCH(int, mes);
    QFETCH(int, evento);
    QFETCH(bool, entidade);
    QFETCH(int, noPeriodo);
    QFETCH(int, ateOPeriodo);

    // The year and period are the same for all rows, so the months in the data are to be read
    // against May to August.
    const std::optional<regras::Regra> r = MontaAnexoRgf4(contexto(2020), 2, "05", "08").regraDoTipo(linha, 0);
    QVERIFY(r);
    LancamentoNaRegra l(conta, mes, evento);
    // An empty text in the data becomes a null value, so the rule is tested on a missing code and
    // not on an empty string.
    l.com(regras::Coluna::ReceitaRazao, receita.isEmpty() ? QVariant() : QVariant(receita));
    // Both the entity and its type are set to null; clearing only one would leave part of the
    // entity on the entry.
    if (!entidade)
        l.com(regras::Coluna::EntidadeRazao, {}).com(regras::Coluna::TipoEntidadeRazao, {});
    QCOMPARE(l.em(*r, "SALDO_NO_QUADRIMESTRE"), noPeriodo);
    QCOMPARE(l.em(*r, "SALDO_ATE_QUADRIMESTRE"), ateOPeriodo);
}

// Every rule's statement of every exercise, state variant and period kind prepares and runs on
// Firebird and gives its two columns; line 6 of period 3 also takes the anticipations' accounts.
void TestMontaAnexoRgf4::regrasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    // Three four-month periods and two six-month ones. The numbers 1 and 2 occur in both kinds
    // with other months, so the number alone does not give the length of a period.
    const struct
    {
        int periodo;
        const char* inicio;
        const char* fim;
    } periodos[] = {{1, "01", "04"}, {2, "05", "08"}, {3, "09", "12"}, {1, "01", "06"}, {2, "07", "12"}};
    QSet<QString> vistas; // a text run once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString uf : {"RS", "SP"}) {
            for (const auto& p : periodos) {
                const MontaAnexoRgf4 c(contexto(ano, uf), p.periodo, p.inicio, p.fim);
                for (const LinhaAnexo& l : c.linhas()) {
                    if (l.filtro != "SQL")
                        continue;
                    const BoundSql consulta = c.regraDoTipo(l.codigo, 0)->consulta();
                    // The key is the SQL text without its bound values, so combinations that
                    // differ only in those values run once. This keeps the four nested loops from
                    // repeating the same statement.
                    if (vistas.contains(consulta.sql))
                        continue;
                    vistas << consulta.sql;
                    FbStatement st(tr, consulta.sql);
                    st.execute(consulta.values);
                    QVERIFY(st.fetch());
                    QVERIFY(st.columnIndex("SALDO_NO_QUADRIMESTRE") >= 0);
                    QVERIFY(st.columnIndex("SALDO_ATE_QUADRIMESTRE") >= 0);
                }
            }
        }
    }
    const std::optional<regras::Regra> seis = MontaAnexoRgf4(contexto(2020), 3, "09", "12").regraDoTipo(6, 0);
    QVERIFY(seis);
    QCOMPARE(LancamentoNaRegra("21215020501", 10).em(*seis, "SALDO_NO_QUADRIMESTRE"), 1);
    const std::optional<regras::Regra> seisAntes = MontaAnexoRgf4(contexto(2020), 2, "05", "08").regraDoTipo(6, 0);
    // June lies within May to August, so the 0 comes from the account missing in period 2 and not
    // from the month.
    QCOMPARE(LancamentoNaRegra("21215020501", 6).em(*seisAntes, "SALDO_NO_QUADRIMESTRE"), 0);
}

// Every change of an edition of the condition tables (the national chart's and RS's) names a line
// the table it changes has.
void TestMontaAnexoRgf4::edicoesCoerentes()
{
    QCOMPARE(MontaAnexoRgf4::problemasDasEdicoes(), QStringList());
}

// The .moc include has to follow the class, as the generated code needs its full definition.
QTEST_MAIN(TestMontaAnexoRgf4)
#include "tst_MontaAnexoRgf4.moc"
