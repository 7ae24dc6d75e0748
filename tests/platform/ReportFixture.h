/*
 * Supplies a fixed set of five table rows and a routine that lays out a whole report around them.
 * The two functions meet only through field names: the columns, level fields and style field set
 * in build must match the column names that annexLines declares. A caller fills a Report by
 * passing it to build with a row source, either these rows or another one with the same field
 * names.
 */
#pragma once

#include "platform/Report.h"
#include "platform/ReportTable.h"

#include <QImage>

// A small annex-like report: header with entity, titles, period and unit; a section over a table
// of lines with levels, print styles and amounts under spanning heads; signers; a note; page footer.
namespace ReportFixture {

inline std::shared_ptr<ReportTable> annexLines()
{
    // Cells are given by position, so each append below must list seven values in exactly this
    // order.
    auto t = std::make_shared<ReportTable>(QStringList{
        QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"), QStringLiteral("DESCRICAO"),
        QStringLiteral("DOT_ATUAL"), QStringLiteral("TOTAL"), QStringLiteral("TIPO_IMPRESSAO")});
    // 2675.0 / 1000 is the double nearest to 2.675, which lies slightly below it, so two-decimal
    // rounding differs between the binary value (2.67) and its decimal text (2.68).
    t->append({1, 0, 0, QStringLiteral("RECEITAS CORRENTES (I)"), 1234567.891, 2675.0 / 1000, QStringLiteral("2")});
    t->append({1, 1, 0, QStringLiteral("  Impostos, Taxas e Contribuições de Melhoria"), 1000.5, -2.675,
               QStringLiteral("1")});
    t->append({1, 1, 1, QStringLiteral("    IPTU"), 0.1 + 0.2, 1e9, QStringLiteral("1")});
    // Style 9 is mapped to a hidden style in build, so this row and its 99s are there to be left
    // out.
    t->append({1, 1, 2, QStringLiteral("    Linha oculta"), 99, 99, QStringLiteral("9")});
    // -0.004 rounds to zero at two decimals while still negative, and the invalid QVariant stands
    // for a missing amount rather than 0.
    t->append({2, 0, 0, QStringLiteral("RECEITA CORRENTE LÍQUIDA (I)-(II)"), -0.004, QVariant(), QStringLiteral("2")});
    return t;
}

inline void build(Report& r, std::shared_ptr<ReportRowSource> rows)
{
    r.name = QStringLiteral("AnexoTeste");
    r.title = QStringLiteral("RREO - Anexo de teste");
    r.output.author = QStringLiteral("Autor de Teste");
    r.output.xlsApplication = QStringLiteral("BRUX 8.0");
    // Right-hand items are placed back from this width: the unit label starts at w - 40 and is 40
    // wide, so it ends exactly at the margin.
    const double w = r.printableWidthMm();
    ReportFont big;
    big.pointSize = 11;
    big.bold = true;
    ReportFont bold;
    bold.bold = true;
    // Leaves room under the lowest labels, which start at 17 and are 4 high, ending at 21.
    r.pageHeader.height = 24;
    r.pageHeader.addImage(QStringLiteral("LogoBrasao1"), QRectF(0, 0, 18, 18), QImage());
    r.pageHeader.addLabel(QStringLiteral("ppCliente"), QRectF(0, 0, w, 5),
                          QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), big, ReportAlign::Center);
    r.pageHeader.addLabel(QString(), QRectF(0, 6, w, 4), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                          bold, ReportAlign::Center);
    r.pageHeader.addLabel(QStringLiteral("ppPERI"), QRectF(0, 11, w, 4), QStringLiteral("PERIODO:"), {},
                          ReportAlign::Center);
    r.pageHeader.addLabel(QString(), QRectF(0, 17, 100, 4), QStringLiteral("RREO - ANEXO 3 (LRF, Art. 53, inciso I)"));
    r.pageHeader.addLabel(QStringLiteral("ppunid"), QRectF(w - 40, 17, 40, 4), QStringLiteral("R$ 1"), {},
                          ReportAlign::Right);

    ReportSection& s = r.addSection(QStringLiteral("receita"));
    // The pointer is moved into the section, so rows must not be used below this line.
    s.rows = std::move(rows);
    s.columns = {{QStringLiteral("DESCRICAO"), 150, ReportAlign::Left, -1, true, true},
                 {QStringLiteral("DOT_ATUAL"), 35, ReportAlign::Right, 2},
                 {QStringLiteral("TOTAL"), 35, ReportAlign::Right, 2}};
    // The numbers are row, column, columns spanned and rows spanned: hEsp at 0, 0 covers one
    // column and both head rows, while hGrupo covers columns 1 and 2 above hDot and hTot.
    s.heads = {{QStringLiteral("hEsp"), 0, 0, 1, 2, QStringLiteral("ESPECIFICAÇÃO")},
               {QStringLiteral("hGrupo"), 0, 1, 2, 1, QStringLiteral("EVOLUÇÃO DA RECEITA")},
               {QStringLiteral("hDot"), 1, 1, 1, 1, QStringLiteral("PREVISÃO\nATUALIZADA")},
               {QStringLiteral("hTot"), 1, 2, 1, 1, QStringLiteral("TOTAL")}};
    s.levelFields = {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    ReportRowStyle hidden;
    hidden.hidden = true;
    // Keys are compared with the text in TIPO_IMPRESSAO; the value 1 has no entry here, so those
    // rows get no style of their own.
    s.styles.insert(QStringLiteral("2"), total);
    s.styles.insert(QStringLiteral("9"), hidden);

    // Three places are requested and two are filled, which leaves the third as the region created
    // it. Element names end in the place's number.
    ReportBand& signers = r.addSignerRegion(QStringLiteral("ppRegAss2"), 3);
    signers.element(QStringLiteral("NOME1"))->text = QStringLiteral("MARIA DA SILVA");
    signers.element(QStringLiteral("CARGO1"))->text = QStringLiteral("Prefeita");
    signers.element(QStringLiteral("CPF1"))->text = QStringLiteral("CPF: 123.456.789-09");
    signers.element(QStringLiteral("NOME2"))->text = QStringLiteral("JOSÉ SANTOS");
    signers.element(QStringLiteral("CARGO2"))->text = QStringLiteral("Contador");
    signers.element(QStringLiteral("CPF2"))->text = QStringLiteral("CPF: 987.654.321-00");
    ReportBand& note = r.addNoteRegion(QStringLiteral("ppRegionNota"), QStringLiteral("Nota Explicativa"));
    note.element(QStringLiteral("TEXTO"))->text = QStringLiteral("Valores conforme balancete do período.");

    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PrintDate, QStringLiteral("data"), QRectF(0, 1, 60, 4)).text =
        QStringLiteral("Emitido em ");
    ReportElement& page =
        r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("pagina"), QRectF(w - 60, 1, 60, 4));
    page.align = ReportAlign::Right;
}

} // namespace ReportFixture
