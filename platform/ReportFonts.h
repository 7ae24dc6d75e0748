#pragma once

#include <QFont>
#include <QString>

struct ReportFont;

// The typeface of every report. Reports use only fonts shipped by the system's font packages
// (Liberation Sans, with DejaVu Sans as fallback), loaded from their files, so that a PDF embeds
// the same glyphs on every machine and never depends on whatever the desktop happens to offer.
class ReportFonts
{
public:
    // Registers the font files once (needs a QGuiApplication) and returns the family to use.
    static QString family();
    // A font for a report element: exact point size, no hinting, so measures agree across devices.
    static QFont font(const ReportFont& font);
};
