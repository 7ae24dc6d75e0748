#pragma once

#include <QDomDocument>
#include <QMap>
#include <QProcess>
#include <QString>

// What a spreadsheet program would show of a workbook's looks, read from the package's own parts
// through the archive tool: which cells are bold, their number formats, and column widths.
// The values themselves are read back through WorkbookReader.
namespace WorkbookParts {

inline QByteArray part(const QString& workbook, const QString& name)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, name});
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

struct Style
{
    bool bold = false;
    bool text = false;
    QString format; // the number format's code ("#,##0.00", "dd/mm/yyyy"); empty for the general one
};

// Cell reference ("A1") -> style, for every cell the first sheet writes (blank styled cells too).
inline QMap<QString, Style> cellStyles(const QString& workbook)
{
    QDomDocument styles;
    styles.setContent(part(workbook, QStringLiteral("xl/styles.xml")));
    // The built-in formats a workbook names by number only.
    QMap<int, QString> codes{{1, QStringLiteral("0")},
                             {2, QStringLiteral("0.00")},
                             {3, QStringLiteral("#,##0")},
                             {4, QStringLiteral("#,##0.00")},
                             {49, QStringLiteral("@")}};
    const QDomNodeList numFmts = styles.elementsByTagName(QStringLiteral("numFmt"));
    for (int i = 0; i < numFmts.size(); ++i) {
        const QDomElement e = numFmts.at(i).toElement();
        codes.insert(e.attribute(QStringLiteral("numFmtId")).toInt(), e.attribute(QStringLiteral("formatCode")));
    }
    QVector<bool> boldFonts;
    const QDomElement fonts = styles.documentElement().firstChildElement(QStringLiteral("fonts"));
    for (QDomElement f = fonts.firstChildElement(QStringLiteral("font")); !f.isNull();
         f = f.nextSiblingElement(QStringLiteral("font")))
        boldFonts << !f.firstChildElement(QStringLiteral("b")).isNull();
    QVector<Style> xfs;
    const QDomElement cellXfs = styles.documentElement().firstChildElement(QStringLiteral("cellXfs"));
    for (QDomElement x = cellXfs.firstChildElement(QStringLiteral("xf")); !x.isNull();
         x = x.nextSiblingElement(QStringLiteral("xf"))) {
        Style s;
        s.bold = boldFonts.value(x.attribute(QStringLiteral("fontId")).toInt());
        s.format = codes.value(x.attribute(QStringLiteral("numFmtId")).toInt());
        s.text = s.format == QLatin1String("@");
        xfs << s;
    }
    QDomDocument sheet;
    sheet.setContent(part(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    QMap<QString, Style> out;
    const QDomNodeList c = sheet.elementsByTagName(QStringLiteral("c"));
    for (int i = 0; i < c.size(); ++i) {
        const QDomElement e = c.at(i).toElement();
        out.insert(e.attribute(QStringLiteral("r")), xfs.value(e.attribute(QStringLiteral("s")).toInt()));
    }
    return out;
}

// Zero-based column -> width in characters, for the columns the first sheet sizes.
inline QMap<int, double> columnWidths(const QString& workbook)
{
    QDomDocument sheet;
    sheet.setContent(part(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    QMap<int, double> out;
    const QDomNodeList cols = sheet.elementsByTagName(QStringLiteral("col"));
    for (int i = 0; i < cols.size(); ++i) {
        const QDomElement e = cols.at(i).toElement();
        for (int c = e.attribute(QStringLiteral("min")).toInt(); c <= e.attribute(QStringLiteral("max")).toInt(); ++c)
            out.insert(c - 1, e.attribute(QStringLiteral("width")).toDouble());
    }
    return out;
}

// How the first sheet prints: the attributes of its pageSetup and pageMargins elements (margins as
// "left", "right", "top", "bottom", in inches), and "fitToPage" from its sheet properties. Attributes
// the sheet leaves out are absent (a spreadsheet program then takes fitToWidth and fitToHeight as 1).
inline QMap<QString, QString> pageSetup(const QString& workbook)
{
    QDomDocument sheet;
    sheet.setContent(part(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    QMap<QString, QString> out;
    for (const char* tag : {"pageSetup", "pageMargins", "pageSetUpPr"}) {
        const QDomNamedNodeMap a = sheet.elementsByTagName(QString::fromLatin1(tag)).item(0).attributes();
        for (int i = 0; i < a.size(); ++i)
            out.insert(a.item(i).nodeName(), a.item(i).nodeValue());
    }
    return out;
}

} // namespace WorkbookParts
