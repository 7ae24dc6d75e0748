/*
 * Runs the RGF annex 5 against a seeded test database and checks what reaches the page: titles,
 * unit, column letters, shading, signers, the note and the PDF. A test seeds its rows, builds
 * RgfAnexo5 from ledgerRequest and calls executa, then reads the outcome from the layout kept by
 * LayoutViewer, the messages kept by RecordingDialogSeam and the report tree behind relatorio().
 * The seam and the viewer are not handed to the annex, so they must already exist when executa is
 * called. Each test builds its own TestDatabase, so no rows pass from one to another.
 */
#include "ExercicioRgf5.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/rgf/RgfAnexo5.h"
#include "platform/ReportLayout.h"
#include "platform/ReportPdfWriter.h"
#include "platform/SqlConnection.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// QColor's equality also compares alpha, so sombras does not count a fill of this grey with
// another opacity.
const QColor kSombra(217, 217, 217);

int sombras(const ReportLayout& l)
{
    int n = 0;
    for (const ReportLayout::Page& p : l.pages)
        for (const ReportLayout::Item& i : p.items)
            if (i.kind == ReportLayout::Item::Fill && i.color == kSombra)
                ++n;
    return n;
}

// The signers of PARAMRELATORIO: rows by ID with the first signer's name.
void assinantes(TestDatabase& base, const QList<QPair<int, QString>>& linhas)
{
    for (const auto& [id, nome] : linhas)
        base.exec("INSERT INTO PARAMRELATORIO (ID, NOME1, CARGO1, ASSINA1) VALUES (?, ?, 'Cargo', 'S')", {id, nome});
}

} // namespace

class TestRgfAnexo5Impressao : public QObject
{
    Q_OBJECT

private slots:
    void demonstracao();
    void cabecalhos_data();
    void cabecalhos();
    void sombraRo_data();
    void sombraRo();
    void assinantes_data();
    void assinantes();
    void quartoAssinante();
    void notaEmBranco();
};

// The executive's annex computed and printed: titles, period, unit, the first sub-report with every
// head and letter, the note of the annex and the errata warning; the PDF is PDF/A.
void TestRgfAnexo5Impressao::demonstracao()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    ex.exemplo();
    // The two notes share TIPO and ANEXO and differ in PERIODO, so only the period can decide
    // which one is printed. The second is there to be left out.
    base.exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES (1, 'RGF', "
              "'ANEXO V - Disponibilidade', '1', 'Nota do anexo cinco')");
    base.exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES (2, 'RGF', "
              "'ANEXO V - Disponibilidade', '2', 'Nota de outro período')");
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    // The second option is the divisor, 1 for whole reais. The last two are both on: the note
    // exists, so the errata message is the only one expected below.
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, OpcoesAnexo{true, 1, true, true}, "S", "E"));
    QVERIFY2(dm.executa(true, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(seam.messageTexts(), QStringList{ImpressaoAnexo::kMsgErrataAusente});
    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    // The texts are joined so that a phrase can be found inside a longer item. The new line
    // between items also stops a match from running across two of them.
    const QStringList t = visualizador.layout.texts();
    const QString todos = t.join('\n');
    for (const QString esperado :
         {"RELATÓRIO DE GESTÃO FISCAL", "ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL",
          "DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR", "Referência: JANEIRO A DEZEMBRO /2020",
          "R$ 1", "Prefeitura de Teste", "Nota do anexo cinco", "Recursos Ordinários", "DESTINAÇÃO DE RECURSOS",
          "RGF – ANEXO 5 (LRF, art. 55, Inciso III, alínea \"a\")"})
        QVERIFY2(todos.contains(esperado), qPrintable(esperado));
    QVERIFY(!todos.contains("Nota de outro período"));
    QCOMPARE(dm.subRelatorio(), QStringLiteral("ppSubReport1"));
    const ReportSection& s1 = *dm.relatorio().section("ppSubReport1");
    QVERIFY(s1.visible);
    QVERIFY(!dm.relatorio().section("ppSubReport2")->visible);
    // A head may hold several lines, and only its last one is kept: a head ending in "\n(a)" gives
    // "(a)", while a head of one line gives its whole text. That is why "Financeira)" appears as a
    // fragment.
    QStringList letras;
    for (const ReportHead& h : s1.heads)
        letras << h.text.section('\n', -1);
    QCOMPARE(letras, (QStringList{"DESTINAÇÃO DE RECURSOS", "(a)", "OBRIGAÇÕES FINANCEIRAS",
                                  "Restos a Pagar Liquidados e Não Pagos", "(b)", "(c)", "(d)", "(e)", "(f)",
                                  "(g)=(a-(b+c+d+e)-f)", "(h)", "Financeira)", "(i) = (g - h)"}));
    // The 13 heads above stand over 11 columns, so heads and columns do not pair up by index.
    QCOMPARE(s1.columns.size(), 11);
    QCOMPARE(sombras(visualizador.layout), 0);

    // A second print keeps the header of the first.
    seam.clear();
    // The seam was cleared just before, so an empty list proves that this print raises no errata
    // message again.
    dm.imprimir();
    QVERIFY(seam.messageTexts().isEmpty());

    const QString pdf = base.filePath("anexo5.pdf");
    QString erro;
    // The PDF is written from the layout the viewer already holds, not from a new run of the
    // annex.
    QVERIFY2(ReportPdfWriter::writeFile(dm.relatorio(), visualizador.layout, pdf, &erro), qPrintable(erro));
    QFile arquivo(pdf);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    // The PDF/A identification is searched for in the raw bytes, so it is found only while the
    // metadata is written uncompressed.
    QVERIFY(arquivo.readAll().contains("pdfaid:part"));
}

void TestRgfAnexo5Impressao::cabecalhos_data()
{
    // The values streamed into each row must follow the order and exact types of these columns,
    // because QFETCH looks them up by name and type.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // The absence check is a substring search, so "R$ 1" also rules out a unit such as "R$ 1.000".
    QTest::newRow("consolidated, thousands")
        << "C"
        << "S" << 1000 << "ppSubReport1"
        << QStringList{"DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR", "R$ Milhares",
                       "Prefeitura de Teste"}
        << QStringList{"R$ 1"};
    // This sub-report has one letter fewer before the result: the net value is (f) here and (g) in
    // ppSubReport1, which moves the later letters too.
    QTest::newRow("chamber, national") << "L"
                                       << "S" << 1 << "ppSubReport2"
                                       << QStringList{"Câmara Municipal", "(f)=(a-(b+c+d+e))", "(h) = (f - g)", "R$ 1"}
                                       << QStringList{"Prefeitura de Teste", "NO CONSÓRCIO"};
    // Same entity type as the row above with the other layout: it goes back to ppSubReport1, so
    // type "L" alone does not choose ppSubReport2.
    QTest::newRow("chamber, state court")
        << "L"
        << "N" << 1 << "ppSubReport1" << QStringList{"Câmara Municipal", "(g)=(a-(b+c+d+e)-f)"}
        << QStringList{"(f)=(a-(b+c+d+e))"};
}

// The title, unit, entity name and sub-report follow the entity type, layout and divisor.
void TestRgfAnexo5Impressao::cabecalhos()
{
    QFETCH(QString, tipo);
    QFETCH(QString, layout);
    QFETCH(int, divisor);
    QFETCH(QString, sub);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    ex.exemplo();
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, OpcoesAnexo{true, divisor, false, false}, layout, tipo));
    QVERIFY(dm.executa(true, false).ok());
    QCOMPARE(dm.subRelatorio(), sub);
    const QString todos = visualizador.layout.texts().join('\n');
    for (const QString& p : presentes)
        QVERIFY2(todos.contains(p), qPrintable(p));
    for (const QString& a : ausentes)
        QVERIFY2(!todos.contains(a), qPrintable(a));
}

void TestRgfAnexo5Impressao::sombraRo_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("sombreadas");
    // The 16 counts grey fill items over all pages, not report lines, so a change to the sample
    // rows or to the drawn bands can move it. The other two rows change one condition each, state
    // or layout, and expect none.
    QTest::newRow("RO, state court") << "RO"
                                     << "N" << 16;
    QTest::newRow("RO, national") << "RO"
                                  << "S" << 0;
    QTest::newRow("SP, state court") << "SP"
                                     << "N" << 0;
}

// In the RO court's layout the group and total lines are shaded, the resource-source rows are not.
void TestRgfAnexo5Impressao::sombraRo()
{
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(int, sombreadas);
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020, uf);
    ex.exemplo();
    ExercicioRgf5::relacao(base, {{"01", "01", "00", "0"}, {"01", "01", "00", "1"}});
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, layout, "E"));
    QVERIFY(dm.executa(true, false).ok());
    QCOMPARE(sombras(visualizador.layout), sombreadas);
    if (uf == "RO" && layout == "N") {
        QVERIFY(visualizador.layout.texts().join('\n').contains("(01.00.00) Recursos Ordinários"));
        // The count alone cannot tell which lines were shaded, so sombreia is asked directly about
        // one total line and one source line.
        QVERIFY(dm.sombreia("SOMA3"));
        QVERIFY(!dm.sombreia("SQL"));
    }
}

void TestRgfAnexo5Impressao::assinantes_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("comLinhaDaEntidade");
    QTest::addColumn<QString>("assinante");
    QTest::newRow("executive: entity 1") << "E" << true << "Prefeito";
    QTest::newRow("chamber: entity 2") << "L" << true << "Presidente";
    QTest::newRow("consortium: entity 4") << "O" << true << "Consorciado";
    QTest::newRow("consolidated: row 0") << "C" << true << "Consolidado";
    // Row 4 is not seeded in this case, so type "O" falls back to ID -5, which comes first both by
    // ID and by insertion.
    QTest::newRow("no row of the entity: the first") << "O" << false << "Primeiro";
}

// The signers' row by entity type, the first row when the entity has none.
void TestRgfAnexo5Impressao::assinantes()
{
    QFETCH(QString, tipo);
    QFETCH(bool, comLinhaDaEntidade);
    QFETCH(QString, assinante);
    TestDatabase base;
    ExercicioRgf5 ex(base, 2021);
    QList<QPair<int, QString>> linhas{{-5, "Primeiro"}, {0, "Consolidado"}, {1, "Prefeito"}, {2, "Presidente"}};
    // The test slot has the same name as the seeding function and hides it inside the class, hence
    // the leading :: in the call that follows.
    if (comLinhaDaEntidade)
        linhas << qMakePair(4, QStringLiteral("Consorciado"));
    ::assinantes(base, linhas);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", tipo));
    QVERIFY(dm.executa(true, false).ok());
    // Every seeded name that was printed is collected, so the comparison fails on an extra signer
    // as well as on a missing one. The match is on a whole text item, not on part of it.
    QStringList nomes;
    for (const char* n : {"Primeiro", "Consolidado", "Prefeito", "Presidente", "Consorciado"})
        if (visualizador.layout.texts().contains(QString::fromUtf8(n)))
            nomes << QString::fromUtf8(n);
    QCOMPARE(nomes, QStringList{assinante});
}

// Without the fifth signer the fourth moves to 122.767 mm.
void TestRgfAnexo5Impressao::quartoAssinante()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    // Only ASSINA5 = 'N' takes the fifth signer out; the fourth stays signed with 'S'.
    base.exec("INSERT INTO PARAMRELATORIO (ID, NOME4, CARGO4, ASSINA4, ASSINA5) VALUES (1, 'Quarto', 'Contador', 'S', "
              "'N')");
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "E"));
    QVERIFY(dm.executa(true, false).ok());
    // The element is read after executa, when the report holds its final position. The null check
    // must come before the rectangle is used.
    const ReportElement* nome4 = dm.relatorio().element("NOME4");
    QVERIFY(nome4);
    QCOMPARE(nome4->rect.left(), 122.767);
    QVERIFY(visualizador.layout.texts().contains("Quarto"));
}

// A note of blanks is no note: the region stays hidden and the user is told.
void TestRgfAnexo5Impressao::notaEmBranco()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    // The row exists and matches the period, so looking for a row is not enough: the text itself
    // has to be tested for blanks.
    base.exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES (1, 'RGF', "
              "'ANEXO V - Disponibilidade', '1', '   ')");
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, OpcoesAnexo{true, 1, true, false}, "S", "E"));
    QVERIFY(dm.executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{ImpressaoAnexo::kMsgNotaAusente});
    QVERIFY(!dm.relatorio().band(ImpressaoAnexo::kRegiaoNota)->visible);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the meta-object code is not linked.
QTEST_MAIN(TestRgfAnexo5Impressao)
#include "tst_RgfAnexo5Impressao.moc"
