#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf4.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

ContextoCatalogo contexto(int ano, const QString& uf = "MG")
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = "S";
    c.uf = uf;
    return c;
}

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
    void consultasPreparam();
    void edicoesCoerentes();
};

void TestMontaAnexoRgf4::variantes_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("apuracao");
    QTest::addColumn<QString>("outras");
    QTest::addColumn<QString>("somaOutras");
    QTest::newRow("2018") << 2018 << ""
                          << ""
                          << "";
    QTest::newRow("2019") << 2019 << "18 19 20 21 22 23 24"
                          << "25 26 27 28 29"
                          << "26+27+28+";
    QTest::newRow("2020") << 2020 << "18 19 20 21 22 23 24 25 26"
                          << "27 28 29 30 31"
                          << "28+29+30+";
    QTest::newRow("2021") << 2021 << "18 19 20 21 22 23 24 25 26"
                          << "27 28 29 30 31"
                          << "28+29+30+";
    QTest::newRow("2022") << 2022 << "18 19 20 21 22 23 24 25 26"
                          << "27 28 29 30 32 31"
                          << "28+29+30+32+";
    QTest::newRow("2023") << 2023 << ""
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
    const MontaAnexoRgf4 c(contexto(ano), 2, "05", "08");
    QCOMPARE(c.disponivel(), !apuracao.isEmpty());
    QCOMPARE(codigos(c.linhas(MontaAnexoRgf4::kApuracao)).join(' '), apuracao);
    QCOMPARE(codigos(c.linhas(MontaAnexoRgf4::kOutrasOperacoes)).join(' '), outras);
    if (apuracao.isEmpty()) {
        QVERIFY(c.somas().isEmpty());
        QVERIFY(c.consulta(2, MontaAnexoRgf4::kOperacoesCredito).isEmpty());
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
    QCOMPARE(ap.last().tipoImpressao, QString::number(ap.size()));
    const QVector<SomaAnexo> somas = c.somas();
    QCOMPARE(somas.size(), 6);
    for (const SomaAnexo& s : somas) {
        QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
        QCOMPARE(s.colunas, (QStringList{"NO_QUAD", "ATE_QUAD"}));
    }
    QCOMPARE(somas.at(3).alvo, 4);
    QCOMPARE(somas.at(4).lista, QString("1+4+"));
    QCOMPARE(somas.last().lista, somaOutras);
    QCOMPARE(somas.last().tipoRelatorio, MontaAnexoRgf4::kOutrasOperacoes);
}

// Every "SQL" line has a condition and only they have statements; the revenue codes of 2022 by
// state; line 6 widened by the operations by anticipation of revenue in period 3 only.
void TestMontaAnexoRgf4::condicoes()
{
    for (int ano : {2019, 2020, 2021, 2022}) {
        for (const QString& uf : {"RS", "MG"}) {
            const MontaAnexoRgf4 c(contexto(ano, uf), 3, "09", "12");
            for (const LinhaAnexo& l : c.linhas()) {
                QCOMPARE(c.condicao(l.codigo).vazia(), l.filtro != "SQL");
                QCOMPARE(c.consulta(l.codigo, l.tipoRelatorio).isEmpty(), l.filtro != "SQL");
            }
        }
    }
    const auto texto = [](int ano, const QString& uf, int periodo, int codigo) {
        const MontaAnexoRgf4 c(contexto(ano, uf), periodo, "01", "04");
        return MontaAnexoRgf4::textoCondicao(c.condicao(codigo));
    };
    QCOMPARE(texto(2020, "MG", 1, 10),
             QString(" (((P.BALCO LIKE '6212%') OR (P.BALCO LIKE '6213%')) AND ((P.CODRE LIKE '2118015%'))) "));
    QCOMPARE(texto(2020, "MG", 1, 9), QString(" ((P.BALCO LIKE '89313%') OR (P.BALCO LIKE '8536%')) "));
    QCOMPARE(texto(2019, "MG", 1, 19), texto(2020, "MG", 1, 21));
    QCOMPARE(texto(2019, "MG", 1, 26), texto(2020, "MG", 1, 28));
    QCOMPARE(texto(2022, "RS", 1, 2).contains("'211100%'"), true);
    QCOMPARE(texto(2022, "MG", 1, 2).contains("'211101%'"), true);
    QCOMPARE(texto(2022, "MG", 1, 2).contains("'211100%'"), false);
    QVERIFY(texto(2022, "RS", 1, 6).contains("'2118017%'"));
    QVERIFY(!texto(2022, "MG", 1, 6).contains("'2118017%'"));
    QCOMPARE(texto(2022, "RS", 1, 7), texto(2022, "MG", 1, 7));
    QVERIFY(texto(2022, "MG", 1, 32).contains("'863150199%'"));
    QVERIFY(MontaAnexoRgf4(contexto(2021), 1, "01", "04").condicao(32).vazia());
    for (int ano : {2020, 2022}) {
        for (int periodo : {1, 2, 3}) {
            const QString seis = texto(ano, "MG", periodo, 6);
            QCOMPARE(seis.contains("212150205"), periodo == 3);
            QCOMPARE(seis.count("212110205"), periodo == 3 ? (ano == 2022 ? 2 : 1) : 0);
        }
    }
    const QString sql = MontaAnexoRgf4(contexto(2020), 2, "05", "08").consulta(6, MontaAnexoRgf4::kOperacoesCredito);
    QVERIFY(sql.contains("BETWEEN '05' AND '08'"));
    QVERIFY(sql.contains("<= '08'"));
    QVERIFY(sql.contains("NOT IN (0, 1, 2, 34)"));
    QVERIFY(sql.contains("P.IE <> 34"));
}

// Every statement of every exercise, state variant and period kind prepares and runs on Firebird
// and gives its two columns.
void TestMontaAnexoRgf4::consultasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    const struct
    {
        int periodo;
        const char* inicio;
        const char* fim;
    } periodos[] = {{1, "01", "04"}, {2, "05", "08"}, {3, "09", "12"}, {1, "01", "06"}, {2, "07", "12"}};
    QSet<QString> vistas; // a text run once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString& uf : {"RS", "SP"}) {
            for (const auto& p : periodos) {
                const MontaAnexoRgf4 c(contexto(ano, uf), p.periodo, p.inicio, p.fim);
                for (const LinhaAnexo& l : c.linhas()) {
                    if (l.filtro != "SQL")
                        continue;
                    const QString sql = c.consulta(l.codigo, l.tipoRelatorio);
                    if (vistas.contains(sql))
                        continue;
                    vistas << sql;
                    FbStatement st(tr, sql);
                    st.execute();
                    QVERIFY(st.fetch());
                    QVERIFY(st.columnIndex("SALDO_NO_QUADRIMESTRE") >= 0);
                    QVERIFY(st.columnIndex("SALDO_ATE_QUADRIMESTRE") >= 0);
                }
            }
        }
    }
}

// Every change of an edition of the condition tables (the national chart's and RS's) names a line
// the table it changes has.
void TestMontaAnexoRgf4::edicoesCoerentes()
{
    QCOMPARE(MontaAnexoRgf4::problemasDasEdicoes(), QStringList());
}

QTEST_MAIN(TestMontaAnexoRgf4)
#include "tst_MontaAnexoRgf4.moc"
