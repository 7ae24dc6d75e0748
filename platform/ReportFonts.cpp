/*
 * Chooses one typeface for the whole process, from the first font set that loads, and builds every
 * report font on it.
 */
#include "platform/ReportFonts.h"

#include "platform/Report.h"

#include <QFile>
#include <QFontDatabase>

namespace {

const char* const kLiberation[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
};
const char* const kDejaVu[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};

QString registerFamily(const char* const (&files)[4])
{
    QString family;
    // The loop goes on once the family is known, so that the bold and italic files are registered
    // as well; a missing or unreadable file is skipped.
    for (const char* path : files) {
        if (!QFile::exists(QString::fromLatin1(path)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

QString ReportFonts::family()
{
    // The static runs this once, and its result, even the generic fallback, holds until the
    // process ends. The first call must therefore come after the QGuiApplication exists.
    static const QString chosen = [] {
        QString f = registerFamily(kLiberation);
        if (f.isEmpty())
            f = registerFamily(kDejaVu);
        return f.isEmpty() ? QStringLiteral("Sans Serif") : f;
    }();
    return chosen;
}

QFont ReportFonts::font(const ReportFont& f)
{
    QFont font(family());
    // The size stays fractional because the layout shrinks wide cells to sizes that are seldom
    // whole points.
    font.setPointSizeF(f.pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}
