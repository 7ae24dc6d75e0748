#pragma once

#include "platform/ReportLayout.h"

class QIODevice;

// Writes a laid-out report as PDF. With the report's pdfA setting on (the house default) the file
// is PDF/A-1b: fonts embedded (they always are: reports use only the packaged fonts), XMP metadata
// with the PDF/A identification, and no transparency anywhere (fills are opaque, images flattened).
class ReportPdfWriter
{
public:
    // Writes to an open device. False with a message in *error when the device fails.
    static bool write(const Report& report, const ReportLayout& layout, QIODevice& device, QString* error = nullptr);
    // Writes the file through a temporary, so a failed export never leaves a half-written file
    // under the chosen name.
    static bool writeFile(const Report& report, const ReportLayout& layout, const QString& path,
                          QString* error = nullptr);
};
