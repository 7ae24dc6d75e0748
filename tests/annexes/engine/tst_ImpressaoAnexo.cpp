/*
 * Runs ImpressaoAnexo against a fixture database and checks what preencheCabecalho and imprime
 * leave in the report. Each test builds a report with montaAnexo3, constructs an ImpressaoAnexo
 * over it, sets fields of m_cabecalho and then calls preencheCabecalho, which fills the heading
 * and shows or hides the signature, note and errata regions. That order matters, because settings
 * changed after the first fill have no effect. The last test goes further: imprime hands the
 * report to the installed Viewer, whose layout is then written to a PDF and read back as text.
 */
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "platform/ReportLayout.h"
#include "platform/ReportPdfWriter.h"
#include "platform/ReportViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTest>

namespace {

// Lays the report out as the preview would and keeps the result.
class Viewer final : public ReportViewer
{
public:
    // Kept after show() returns, because printsStoredRowsToPdf hands it to ReportPdfWriter
    // together with the report it was built from.
    ReportLayout layout;
    // Counts the calls, so that a test can tell one showing from none or from several.
    int shown = 0;
    void show(Report& report) override
    {
        ++shown;
        layout = ReportLayout::build(report);
    }
};

// Builds the report shared by the tests: title lines, annex label and one section with a text
// column and two amount columns. It must run before preencheCabecalho, which works on the regions
// created here. The section name "receita" is also the key by which imprime receives the rows.
void montaAnexo3(Report& r)
{
    r.name = QStringLiteral("RREO_Anexo3");
    // This call also creates the signature regions: fourthSignerInFifthsPlace reads LINHA4 of the
    // five-signer region before any ImpressaoAnexo exists.
    ImpressaoAnexo::montaRelatorio(r,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                    QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"),
                                    QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                                   QStringLiteral("RREO – ANEXO 3 (LRF, Art. 53, inciso I)"));
    ReportSection& s = r.addSection(QStringLiteral("receita"));
    // Both amount columns start with 2 decimals. headerOnceWithUnitAndCoatOfArms depends on it,
    // since it checks that TOTAL goes from 2 to 0.
    s.columns = {{QStringLiteral("DESCRICAO"), 160, ReportAlign::Left, -1, true},
                 {QStringLiteral("TOTAL"), 40, ReportAlign::Right, 2},
                 {QStringLiteral("DOT_ATUAL"), 40, ReportAlign::Right, 2}};
    s.heads = {{QStringLiteral("h0"), 0, 0, 1, 1, QStringLiteral("ESPECIFICAÇÃO")},
               {QStringLiteral("h1"), 0, 1, 1, 1, QStringLiteral("TOTAL")},
               {QStringLiteral("h2"), 0, 2, 1, 1, QStringLiteral("PREVISÃO ATUALIZADA")}};
    // The value of this field in a row is the key into styles, so a row with TIPO_IMPRESSAO "2"
    // takes the bold style inserted below.
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    s.styles.insert(QStringLiteral("2"), total);
}

// Gives an element's text as a reader of the page would meet it; a missing or hidden element gives
// <oculto>. Without regiao the element is looked up in the report itself, otherwise in the named
// band, which must exist. Only the element's own flag counts: text inside a hidden band is still
// returned, so tests check the band separately.
QString texto(Report& r, const QString& elemento, const QString& regiao = {})
{
    ReportElement* e = regiao.isEmpty() ? r.element(elemento) : r.band(regiao)->element(elemento);
    return e && e->visible ? e->text : QStringLiteral("<oculto>");
}

} // namespace

// QTest runs init before every data row and cleanup after it, so a row that changes PARAMRELATORIO
// or PARAMSTN leaves nothing behind for the next one.
class TestImpressaoAnexo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<RecordingDialogSeam> m_dialogs;
    Viewer m_viewer;
    // Declared after m_viewer, which it refers to, so it is destroyed before it.
    std::unique_ptr<ScopedSeam<ReportViewer>> m_viewerInstalled;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_db->loadFixture(QStringLiteral("annexes/engine/fixtures/impressao.sql"));
        m_dialogs = std::make_unique<RecordingDialogSeam>();
        // The member outlives the single tests, so its count and layout have to go back to their
        // starting values here.
        m_viewer = Viewer();
        // The seam works on m_viewer itself and not on a copy; the tests read shown and layout
        // from the member afterwards.
        m_viewerInstalled = std::make_unique<ScopedSeam<ReportViewer>>(m_viewer);
    }
    void cleanup()
    {
        // Taken down in the reverse order of init, so that the database is the last to go.
        m_viewerInstalled.reset();
        m_dialogs.reset();
        m_db.reset();
    }

    void signerRegionFollowsTheFlags_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("region");
        // The length of the list also decides how many NOMEn elements are compared, so it must
        // match the number of places in the region. A signer who does not sign keeps an empty
        // place: NOME2 is hidden while signers 3 and 4 stay in theirs.
        QTest::addColumn<QStringList>("names"); // as shown in the region, <oculto> when hidden
        QTest::newRow("ASSINA4: four signers")
            << QString() << 1 << ImpressaoAnexo::kAssinatura4
            << QStringList{"ANA PREFEITA", "<oculto>", "CARLA CONTADORA", "DANIEL CONTROLE"};
        QTest::newRow("ASSINA5 wins over ASSINA4")
            << "UPDATE PARAMRELATORIO SET ASSINA5 = 'S'" << 1 << ImpressaoAnexo::kAssinatura5
            << QStringList{"ANA PREFEITA", "<oculto>", "CARLA CONTADORA", "DANIEL CONTROLE", "EVA QUINTA"};
        QTest::newRow("neither: three signers")
            << "UPDATE PARAMRELATORIO SET ASSINA4 = 'N'" << 1 << ImpressaoAnexo::kAssinatura3
            << QStringList{"ANA PREFEITA", "<oculto>", "CARLA CONTADORA"};
        QTest::newRow("entity without signers")
            << QString() << 7 << ImpressaoAnexo::kAssinatura3 << QStringList{"<oculto>", "<oculto>", "<oculto>"};
    }

    // Applies the row's update before anything reads the signers, fills the header and compares
    // the chosen region. With ASSINA5 set to 'S' the list has five names, so NOME1 to NOME5 are
    // read from the five-signer region and NOME2 has to come out as <oculto>.
    void signerRegionFollowsTheFlags()
    {
        QFETCH(QString, update);
        QFETCH(int, empresa);
        QFETCH(QString, region);
        QFETCH(QStringList, names);
        if (!update.isEmpty())
            m_db->exec(update);
        Report r;
        montaAnexo3(r);
        ParametrosStn dmSTN(m_db->db());
        ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
        impressao.m_cabecalho.empresa = empresa;
        impressao.preencheCabecalho();

        // Exactly one of the three regions may be visible; two at once would print the signers
        // twice.
        for (const QString& other :
             {ImpressaoAnexo::kAssinatura5, ImpressaoAnexo::kAssinatura4, ImpressaoAnexo::kAssinatura3})
            QCOMPARE(r.band(other)->visible, other == region);
        QStringList shown;
        for (int n = 1; n <= names.size(); ++n)
            shown << texto(r, QStringLiteral("NOME%1").arg(n), region);
        QCOMPARE(shown, names);
        // Entity 7 has no third signer and skips this check. The size is tested first because
        // at(2) needs three entries.
        if (names.size() >= 3 && names.at(2) != QLatin1String("<oculto>")) // signer 3's CPF is CPF13
            QCOMPARE(texto(r, QStringLiteral("CPF3"), region), QStringLiteral("CPF: 333.333.333-33"));
        // The signature line of signer 2 has to disappear along with the name, or the page would
        // show a line with nobody under it.
        QCOMPARE(texto(r, QStringLiteral("LINHA2"), region), QStringLiteral("<oculto>"));
    }

    // Signer 4 signs and signer 5 does not: with the option, the five-signer region, signer 4 in the
    // middle of the second row; once signer 5 signs, both keep their places.
    void fourthSignerInFifthsPlace()
    {
        // Each pass needs its own report and ImpressaoAnexo, because a header is filled once per
        // object and the fill moves elements of the report.
        for (const bool quintoAssina : {false, true}) {
            m_db->exec("UPDATE PARAMRELATORIO SET ASSINA5 = ?", {quintoAssina ? "S" : "N"});
            Report r;
            montaAnexo3(r);
            // Read before the fill: this is the place LINHA4 must still have when signer 5 signs.
            const double linha4 = r.band(ImpressaoAnexo::kAssinatura5)->element("LINHA4")->rect.left();
            ParametrosStn dmSTN(m_db->db());
            ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
            impressao.m_cabecalho.empresa = 1;
            // The fixture has ASSINA4 on for entity 1, so with ASSINA5 off the four-signer region
            // would be chosen without this option.
            impressao.m_cabecalho.quartoNoLugarDoQuinto = true;
            impressao.preencheCabecalho();

            ReportBand* cinco = r.band(ImpressaoAnexo::kAssinatura5);
            QVERIFY(cinco->visible);
            QVERIFY(!r.band(ImpressaoAnexo::kAssinatura4)->visible);
            QCOMPARE(texto(r, "NOME4", ImpressaoAnexo::kAssinatura5), QStringLiteral("DANIEL CONTROLE"));
            QCOMPARE(texto(r, "NOME5", ImpressaoAnexo::kAssinatura5),
                     quintoAssina ? QStringLiteral("EVA QUINTA") : QStringLiteral("<oculto>"));
            const double meio = r.printableWidthMm() / 2;
            for (const char* parte : {"LINHA4", "NOME4", "CARGO4", "CPF4"})
                QCOMPARE(qAbs(cinco->element(parte)->rect.center().x() - meio) < 0.01, !quintoAssina);
            if (quintoAssina)
                QCOMPARE(cinco->element("LINHA4")->rect.left(), linha4);
        }
    }

    // RGF options: the one five-signer region whatever the switches, signer 4 moved to the annex's
    // left edge when signer 5 does not sign; the row of the annex's rule, else the first by ID.
    void rgfSignerRule_data()
    {
        // A null id becomes std::nullopt in the test, meaning that the rule gives no row; 7 is an
        // ID that has no row. The column primeira matters for the second kind only: the last data
        // row falls back to the first signers even though it is false.
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<bool>("primeira");
        QTest::addColumn<QString>("signer1");
        QTest::newRow("rule's row") << QVariant(1) << true << "ANA PREFEITA";
        QTest::newRow("no row: the first by ID") << QVariant(7) << true << "ZECA PRIMEIRO";
        QTest::newRow("no row, no fallback") << QVariant(7) << false << "<oculto>";
        QTest::newRow("no rule's row: the first by ID") << QVariant() << false << "ZECA PRIMEIRO";
    }

    void rgfSignerRule()
    {
        QFETCH(QVariant, id);
        QFETCH(bool, primeira);
        QFETCH(QString, signer1);
        // ID 0 sorts ahead of the fixture's row 1, so a fallback to the first by ID shows ZECA
        // PRIMEIRO and cannot be mistaken for a hit on row 1, which shows ANA PREFEITA.
        m_db->exec("INSERT INTO PARAMRELATORIO (ID, NOME1, ASSINA1) VALUES (0, 'ZECA PRIMEIRO', 'S')");
        Report r;
        montaAnexo3(r);
        // Read before the fill and compared with 12.5 at the end. If the element stood at 12.5
        // from the start, the position checks would pass without any move.
        const double antes = r.band(ImpressaoAnexo::kAssinatura5)->element(QStringLiteral("NOME4"))->rect.left();
        ParametrosStn dmSTN(m_db->db());
        ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
        impressao.m_cabecalho.regraAssinantes = true;
        impressao.m_cabecalho.idAssinantes = id.isNull() ? std::nullopt : std::optional<int>(id.toInt());
        impressao.m_cabecalho.primeiraSeVazio = primeira;
        impressao.m_cabecalho.regiaoUnicaAssinantes = true;
        impressao.m_cabecalho.esquerdaAssinante4 = 12.5;
        impressao.preencheCabecalho();
        QVERIFY(r.band(ImpressaoAnexo::kAssinatura5)->visible);
        QVERIFY(!r.band(ImpressaoAnexo::kAssinatura4)->visible);
        QCOMPARE(texto(r, QStringLiteral("NOME1"), ImpressaoAnexo::kAssinatura5), signer1);
        ReportBand& cinco = *r.band(ImpressaoAnexo::kAssinatura5);
        QCOMPARE(cinco.element(QStringLiteral("NOME4"))->rect.left(), 12.5);
        QCOMPARE(cinco.element(QStringLiteral("CARGO4"))->rect.left(), 12.5);
        QVERIFY(antes != 12.5);
    }

    // RGF notes are kept per period and six-monthly mode.
    void rgfNoteBySemester()
    {
        // The two notes agree in type, annex and period and differ in SEMESTRAL, so a lookup that
        // ignored that column could not give the right text in both passes.
        m_db->exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, SEMESTRAL, NOTAEXPLICATIVA) VALUES "
                   "(10, 'RGF', 'ANEXO II - Dívida', '2', 'N', 'Segundo quadrimestre')");
        m_db->exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, SEMESTRAL, NOTAEXPLICATIVA) VALUES "
                   "(11, 'RGF', 'ANEXO II - Dívida', '2', 'S', 'Segundo semestre')");
        for (const auto& [semestral, nota] : {std::pair{"S", "Segundo semestre"}, {"N", "Segundo quadrimestre"}}) {
            Report r;
            montaAnexo3(r);
            ParametrosStn dmSTN(m_db->db());
            ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
            impressao.m_cabecalho.tipo = QStringLiteral("RGF");
            impressao.m_cabecalho.notaExp = true;
            // The stored ANEXO is a whole title, "ANEXO II - Dívida", while the header gets the
            // bare numeral; the note must be found all the same.
            impressao.m_cabecalho.numeralAnexo = QStringLiteral("II");
            impressao.m_cabecalho.periodoNota = QStringLiteral("2");
            impressao.m_cabecalho.semestralNota = QString::fromLatin1(semestral);
            impressao.preencheCabecalho();
            QCOMPARE(r.band(ImpressaoAnexo::kRegiaoNota)->element(QStringLiteral("TEXTO"))->text,
                     QString::fromLatin1(nota));
        }
        // Both notes were found, so neither pass may have reported a missing one.
        QCOMPARE(m_dialogs->messageTexts(), QStringList());
    }

    void noteAndErrataRegions_data()
    {
        QTest::addColumn<bool>("notaExp");
        QTest::addColumn<bool>("errata");
        QTest::addColumn<QString>("numeral");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("nota"); // <oculto> when the region is hidden
        QTest::addColumn<QString>("textoErrata");
        QTest::addColumn<QStringList>("messages");
        const QString hidden = QStringLiteral("<oculto>");
        QTest::newRow("both off: hidden, silent") << false << false << "III"
                                                  << "4" << hidden << hidden << QStringList{};
        QTest::newRow("both found") << true << true << "III"
                                    << "4"
                                    << "Receitas conferidas com o balancete de abril."
                                    << "Onde se lê 10, leia-se 100." << QStringList{};
        // Annex III has a note for period 4, as the row above shows, but none for 2. The errata is
        // switched off, so its absence brings no second message.
        QTest::newRow("note of another period")
            << true << false << "III"
            << "2" << hidden << hidden << QStringList{ImpressaoAnexo::kMsgNotaAusente};
        // Both texts are asked for and both are missing. The messages are compared as an ordered
        // list, the note's before the errata's.
        QTest::newRow("annex without note nor errata")
            << true << true << "VII"
            << "4" << hidden << hidden
            << QStringList{ImpressaoAnexo::kMsgNotaAusente, ImpressaoAnexo::kMsgErrataAusente};
    }

    void noteAndErrataRegions()
    {
        QFETCH(bool, notaExp);
        QFETCH(bool, errata);
        QFETCH(QString, numeral);
        QFETCH(QString, periodo);
        QFETCH(QString, nota);
        QFETCH(QString, textoErrata);
        QFETCH(QStringList, messages);
        Report r;
        montaAnexo3(r);
        ParametrosStn dmSTN(m_db->db());
        ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
        impressao.m_cabecalho.notaExp = notaExp;
        impressao.m_cabecalho.errata = errata;
        impressao.m_cabecalho.numeralAnexo = numeral;
        impressao.m_cabecalho.periodoNota = periodo;
        impressao.preencheCabecalho();

        // Looks at the visibility of the band, where texto looks at that of the element, because
        // here the region is shown or hidden as a whole.
        const auto region = [&r](const QString& name) {
            ReportBand* b = r.band(name);
            return b->visible ? b->element(QStringLiteral("TEXTO"))->text : QStringLiteral("<oculto>");
        };
        QCOMPARE(region(ImpressaoAnexo::kRegiaoNota), nota);
        QCOMPARE(region(ImpressaoAnexo::kRegiaoErrata), textoErrata);
        QCOMPARE(m_dialogs->messageTexts(), messages);
        // A missing note or errata is a piece of information and not an error, and the icon has to
        // say so.
        for (const DialogSeam::Message& m : m_dialogs->messages())
            QCOMPARE(m.icon, DialogSeam::Information);
    }

    // Fills the same header twice with a changed period in between. The second call must do
    // nothing: the callback count stays at 1, the first period stays printed and the message about
    // the missing note is not repeated. A second report then covers the case without a coat of
    // arms.
    void headerOnceWithUnitAndCoatOfArms()
    {
        Report r;
        montaAnexo3(r);
        ParametrosStn dmSTN(m_db->db());
        ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
        impressao.m_cabecalho.nomeCliente = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
        impressao.m_cabecalho.periodo = QStringLiteral("PERIODO: MAI/2019 A ABR/2020");
        // A divisor of 1000 makes the unit read "R$ Milhares". Together with formataValores it
        // also takes the decimals off the amount columns.
        impressao.m_cabecalho.divisor = 1000;
        impressao.m_cabecalho.formataValores = true;
        impressao.m_cabecalho.notaExp = true; // no note for this annex: one message, once
        impressao.m_cabecalho.numeralAnexo = QStringLiteral("XI");
        int own = 0;
        // The callback lets an annex add its own filling; it runs as part of the fill and
        // therefore once.
        impressao.preencheCabecalho([&own] { ++own; });
        QVERIFY(impressao.passou());
        QCOMPARE(texto(r, ImpressaoAnexo::kUnidade), QStringLiteral("R$ Milhares"));
        QCOMPARE(texto(r, ImpressaoAnexo::kCliente), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
        QVERIFY(r.element(ImpressaoAnexo::kBrasao)->visible);
        QCOMPARE(r.section(QStringLiteral("receita"))->column(QStringLiteral("TOTAL"))->decimals, 0);

        impressao.m_cabecalho.periodo = QStringLiteral("outro");
        impressao.preencheCabecalho([&own] { ++own; });
        QCOMPARE(own, 1);
        QCOMPARE(texto(r, ImpressaoAnexo::kPeriodo), QStringLiteral("PERIODO: MAI/2019 A ABR/2020"));
        QCOMPARE(m_dialogs->messages().size(), 1);

        // The coat of arms is taken from this column. The same dmSTN serves the second report, so
        // an image remembered from the first would make the check fail.
        m_db->exec(QStringLiteral("UPDATE PARAMSTN SET BRASAO_STN = NULL"));
        Report semBrasao;
        montaAnexo3(semBrasao);
        ImpressaoAnexo outra(m_db->db(), dmSTN, semBrasao);
        // With m_cabecalho left at its defaults the unit is "R$ 1", and no period or note is
        // needed.
        outra.preencheCabecalho();
        QVERIFY(!semBrasao.element(ImpressaoAnexo::kBrasao)->visible);
        QCOMPARE(texto(semBrasao, ImpressaoAnexo::kUnidade), QStringLiteral("R$ 1"));
    }

    void periodUpToMonth_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("periodo");
        QTest::newRow("bimester 1") << 2 << "PERIODO: Janeiro a Fevereiro";
        QTest::newRow("accented month") << 3 << "PERIODO: Janeiro a Março";
        QTest::newRow("bimester 6") << 12 << "PERIODO: Janeiro a Dezembro";
        // A month without a name gives an empty name and no failure, so the text ends in "a " with
        // its trailing space.
        QTest::newRow("no such month") << 13 << "PERIODO: Janeiro a ";
    }

    void periodUpToMonth()
    {
        QFETCH(int, mes);
        QFETCH(QString, periodo);
        QCOMPARE(ImpressaoAnexo::periodoAte(mes), periodo);
    }

    // The whole road: stored annex rows, header, signers and note, to a PDF/A file whose text
    // a reader extracts.
    void printsStoredRowsToPdf()
    {
        Report r;
        montaAnexo3(r);
        ParametrosStn dmSTN(m_db->db());
        ImpressaoAnexo impressao(m_db->db(), dmSTN, r);
        impressao.m_cabecalho.nomeCliente = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
        impressao.m_cabecalho.periodo = QStringLiteral("PERIODO: MAI/2019 A ABR/2020");
        impressao.m_cabecalho.empresa = 1;
        impressao.m_cabecalho.notaExp = true;
        impressao.m_cabecalho.numeralAnexo = QStringLiteral("III");
        impressao.m_cabecalho.periodoNota = QStringLiteral("4");
        // Fills the header while imprime is preparing the report, not beforehand. The lambda holds
        // impressao by reference, so the object must be alive whenever r is printed.
        r.beforePrint = [&impressao](Report&) { impressao.preencheCabecalho(); };
        // Ties the section "receita" to its query. The values fill the question marks in order,
        // giving MES '04', LAYOUT_STN 'S' and ANO '2020'; the last list names the fields that set
        // the row order checked at the end.
        impressao.imprime({{QStringLiteral("receita"),
                            QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = ? AND "
                                           "LAYOUT_STN = ? AND ANO = ?"),
                            {QStringLiteral("04"), QStringLiteral("S"), QStringLiteral("2020")},
                            {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")}}});
        QCOMPARE(m_viewer.shown, 1);
        QCOMPARE(r.output.author.isEmpty(), false); // the house settings were applied

        const QString path = m_db->filePath(QStringLiteral("anexo3.pdf"));
        QString error;
        // Writes the layout captured by the viewer, so the file holds the same pages that were
        // shown.
        QVERIFY2(ReportPdfWriter::writeFile(r, m_viewer.layout, path, &error), qPrintable(error));
        QProcess p;
        // Needs the pdftotext program on the search path. The final "-" sends the text to standard
        // output, and -layout keeps the columns side by side.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Fails as well when the program could not be started, not only after 30 seconds.
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* expected : {"PREFEITURA MUNICIPAL DE TESTE", "DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA",
                                     "PERIODO: MAI/2019 A ABR/2020", "R$ 1", "RECEITAS CORRENTES (I)", "1.234.567,89",
                                     "150.000,26", "ANA PREFEITA", "DANIEL CONTROLE", "CPF: 333.333.333-33",
                                     "Nota Explicativa", "Receitas conferidas com o balancete de abril."})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QLatin1String("BRUNO AUSENTE")));
        // The query asks for month '04', so a March row in the output would mean that the
        // parameters were not applied.
        QVERIFY(!text.contains(QLatin1String("LINHA DE MARÇO")));
        // Ordered by the levels, not by insertion.
        QVERIFY(text.indexOf(QLatin1String("RECEITAS CORRENTES")) < text.indexOf(QLatin1String("Impostos, Taxas")));
        QVERIFY(text.indexOf(QLatin1String("Impostos, Taxas")) < text.indexOf(QLatin1String("IPTU")));
    }
};

QTEST_MAIN(TestImpressaoAnexo)
#include "tst_ImpressaoAnexo.moc"
