/*
 * Checks the printed form of annex 2 by writing stored rows straight into ANEXO_RGF_02 and
 * printing them, without running the annex's computation. Each test builds its own database, opens
 * the 2022 exercise on it, inserts the rows of a period, creates a module for that period and
 * calls imprimir(). The results are then read from two sides: the texts and dialogs recorded
 * during the print, and the report model that the module keeps. The rows and the module must name
 * the same period and kind, since printing selects by them.
 */
#include "ExercicioRgf.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/MontaAnexoRgf2.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "platform/ReportLayout.h"
#include "platform/ReportTable.h"
#include "platform/SqlConnection.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// The stored lines of the national 2022 catalogue for the period, each amount its code (debt) or
// ten times it (other values).
void linhas(TestDatabase& base, const QString& quad, const QString& semestral)
{
    // Levels, codes, descriptions, filters and print blocks come from the module's own catalogue,
    // so the rows keep in step with it. The layout "S" set here has to match the literal 'S'
    // stored in LAYOUT_STN below.
    ContextoRgf2 c;
    c.catalogo.ano = 2022;
    c.catalogo.layout = "S";
    for (const LinhaAnexo& l : MontaAnexoRgf2(c).linhas())
        base.exec("INSERT INTO ANEXO_RGF_02 (NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, CODIGO, QUADRIMESTRE, DESCRICAO, "
                  "SALDO_ANTERIOR, QUAD_1, QUAD_2, QUAD_3, TIPO_RELATORIO, FILTRO, TIPO_IMPRESSAO, LAYOUT_STN, "
                  "SEMESTRAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?)",
                  {l.niveis.at(0), l.niveis.at(1), l.niveis.at(2), l.niveis.at(3), l.codigo, quad, l.descricao,
                   l.codigo, l.codigo, l.codigo, l.codigo, l.tipoRelatorio, l.filtro, l.tipoImpressao, semestral});
}

// Holds what a module needs to print. The tests declare it before the module, so the exercise and
// the connection are destroyed after it.
struct Impressao
{
    explicit Impressao(TestDatabase& base) : exercicio(base.db(), 2022), conexao(base.db()) {}
    std::unique_ptr<RgfAnexo2> modulo(const QString& quad, const QString& semestral, const OpcoesAnexo& o = {})
    {
        return std::make_unique<RgfAnexo2>(ledgerRequest(conexao, nullptr, nullptr, o),
                                           RgfAnexo2::Periodo{quad, semestral});
    }
    // Members are initialised in declaration order, so the exercise is set up on the database
    // before the connection is wrapped around it.
    ExercicioRgf exercicio;
    SqlConnection conexao;
};

// Hidden heads are left out, so a six-monthly report yields five texts where a four-monthly one
// yields six. The section must exist, as its pointer is not checked.
QStringList heads(Report& r, const QString& secao)
{
    QStringList t;
    for (const ReportHead& h : r.section(secao)->heads)
        if (h.visible)
            t << h.text;
    return t;
}

} // namespace

// QTest runs the slots in declaration order and calls periodos() once for each row of
// periodos_data().
class TestRgfAnexo2Impressao : public QObject
{
    Q_OBJECT

private slots:
    void periodos_data();
    void periodos();
    void ordemEBlocos();
    void notaErrataEAssinantes();
};

void TestRgfAnexo2Impressao::periodos_data()
{
    QTest::addColumn<QString>("quad");
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QStringList>("cabecalhos");
    QTest::addColumn<QString>("unidade");

    // Period 1 of four months ends in month 1 x 4, April. All three period heads are still
    // expected, although only the first period has been reached.
    QTest::newRow("1st four months") << "1"
                                     << "N" << 1 << "JANEIRO/2022 A ABRIL/2022"
                                     << QStringList{"DÍVIDA CONSOLIDADA",
                                                    "SALDO DO   EXERCÍCIO ANTERIOR",
                                                    "SALDO DO EXERCÍCIO DE 2022",
                                                    "1º Quadrimestre",
                                                    "2º Quadrimestre",
                                                    "3º Quadrimestre"}
                                     << "R$ 1";
    // The same number "2" counts halves here, so the period ends in month 2 x 6, December, and not
    // in August. The divisor 1000 also changes the unit's text.
    QTest::newRow("2nd half, thousands") << "2"
                                         << "S" << 1000 << "JANEIRO/2022 A DEZEMBRO/2022"
                                         << QStringList{"DÍVIDA CONSOLIDADA", "SALDO DO   EXERCÍCIO ANTERIOR",
                                                        "SALDO DO EXERCÍCIO DE 2022", "1º Semestre", "2º Semestre"}
                                         << "R$ Milhares";
}

// The header of the period: its months, the year's head, the period heads of its kind (the third
// column hidden six-monthly) and the unit; the PDF is PDF/A.
void TestRgfAnexo2Impressao::periodos()
{
    QFETCH(QString, quad);
    QFETCH(QString, semestral);
    QFETCH(int, divisor);
    QFETCH(QString, periodo);
    QFETCH(QStringList, cabecalhos);
    QFETCH(QString, unidade);

    TestDatabase base;
    Impressao imp(base);
    linhas(base, quad, semestral);
    // Neither object is passed to the module, yet both record what it does, so they have to exist
    // before imprimir() is called.
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    OpcoesAnexo o;
    o.divisor = divisor;
    auto m = imp.modulo(quad, semestral, o);
    m->imprimir();
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(seam.messageTexts(), QStringList());
    const QStringList t = visualizador.layout.texts();
    // The list's contains() compares whole texts, so each expected string must be printed as one
    // complete text, not as part of a longer one.
    for (const QString& esperado :
         {periodo, QString("RGF – ANEXO 2 (LRF, art. 55, inciso I, alínea \"b\")"),
          QString("RELATÓRIO DE GESTÃO FISCAL"), QString("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA"), unidade,
          QString("Prefeitura de Teste"), QString("OUTROS VALORES NÃO INTEGRANTES DA DC")})
        QVERIFY2(t.contains(esperado), qPrintable(esperado));
    Report& r = m->relatorio();
    QCOMPARE(heads(r, "divida"), cabecalhos);
    QCOMPARE(r.section("outros")->column("QUAD_3")->visible, semestral == "N");
    QCOMPARE(r.section("divida")->column("QUAD_3")->visible, semestral == "N");
    QCOMPARE(r.section("outros")->rows->rowCount(), 7);

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(r, base.filePath("anexo2.pdf")), QString());
}

// The rows in outline order (line 42 after 23, before 24; lines 8 and 9 as inserted), a rule after
// each print block of the debt, only the period's rows.
void TestRgfAnexo2Impressao::ordemEBlocos()
{
    TestDatabase base;
    Impressao imp(base);
    // Two full sets of rows that differ only in the period: if the print ignored it, the debt
    // section would hold 66 rows instead of 33.
    linhas(base, "3", "N");
    linhas(base, "2", "N");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    auto m = imp.modulo("3", "N");
    m->imprimir();
    const auto& rows = m->relatorio().section("divida")->rows;
    QStringList codigos;
    for (int i = 0; i < rows->rowCount(); ++i)
        codigos << rows->value(i, "CODIGO").toString();
    QCOMPARE(codigos.size(), 33);
    // The search compares whole entries, so "8" below cannot match "18" or "28".
    QCOMPARE(codigos.mid(codigos.indexOf("23"), 3), (QStringList{"23", "42", "24"}));
    QCOMPARE(codigos.indexOf("9"), codigos.indexOf("8") + 1);
    const auto& grupos = m->relatorio().section("divida")->groups;
    // A failed QCOMPARE leaves the test function, so front() is reached only when there is a
    // group.
    QCOMPARE(int(grupos.size()), 1);
    QCOMPARE(grupos.front().field, QString("TIPO_IMPRESSAO"));
    QVERIFY(grupos.front().ruleAfter);
    QVERIFY(m->relatorio().section("outros")->groups.empty());
}

// The note of the period and kind, the errata's warning, the signers of the client's entity with
// signer 4 at 71.226 mm when signer 5 does not sign; the header is filled once per module.
void TestRgfAnexo2Impressao::notaErrataEAssinantes()
{
    TestDatabase base;
    Impressao imp(base);
    linhas(base, "2", "S");
    // The two notes share annex and period number and differ only in SEMESTRAL, so printing the
    // right one proves that the kind is part of the lookup.
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, SEMESTRAL, NOTAEXPLICATIVA) VALUES ('RGF', 'ANEXO II - "
              "Dívida Consolidada', '2', 'S', 'Nota do segundo semestre')");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, SEMESTRAL, NOTAEXPLICATIVA) VALUES ('RGF', 'ANEXO II - "
              "Dívida Consolidada', '2', 'N', 'Nota do quadrimestre')");
    for (const auto& [id, nome] : {std::pair{1, "Prefeito"}, {2, "Presidente"}})
        base.exec("INSERT INTO PARAMRELATORIO (ID, NOME1, CARGO1, ASSINA1, NOME4, CARGO4, ASSINA4, ASSINA5) VALUES "
                  "(?, ?, 'Cargo', 'S', 'Contador', 'Contador', 'S', 'N')",
                  {id, QString::fromUtf8(nome)});
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    auto m = imp.modulo("2", "S", OpcoesAnexo{true, 1, true, true});
    m->imprimir();
    // The errata's warning must be the only message; a note is stored for this period and kind, so
    // none about a missing note may join it.
    QCOMPARE(seam.messageTexts(), QStringList{ImpressaoAnexo::kMsgErrataAusente});
    const QStringList t = visualizador.layout.texts();
    QVERIFY(t.contains("Nota do segundo semestre"));
    QVERIFY(!t.contains("Nota do quadrimestre"));
    QVERIFY(t.contains("Prefeito"));
    QVERIFY(!t.contains("Presidente"));
    ReportBand* assinaturas = m->relatorio().band(ImpressaoAnexo::kAssinatura5);
    QVERIFY(assinaturas && assinaturas->visible);
    QCOMPARE(assinaturas->element("NOME4")->rect.left(), 71.226);
    QVERIFY(!assinaturas->element("NOME5")->visible);

    // Without clearing, the first print's warning would still be listed and the second print could
    // not be judged on its own.
    seam.clear();
    m->imprimir();
    QCOMPARE(seam.messageTexts(), QStringList());
    QVERIFY(m->passou());
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// here, after the class.
QTEST_MAIN(TestRgfAnexo2Impressao)
#include "tst_RgfAnexo2Impressao.moc"
