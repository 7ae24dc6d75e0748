#pragma once

#include "platform/ProcessSeam.h"

class Report;

// Shows a report to the user. The program installs the preview window (platform/ui/ReportPreview)
// at start; until one is installed, a report is laid out (its print handlers run) and nothing is
// shown, which is what a data module's test wants (without a GUI application only the report's
// beforePrint runs, as laying out measures text).
class ReportViewer : public ProcessSeam<ReportViewer>
{
public:
    virtual ~ReportViewer() = default;
    // Shows the report and returns when the user is done with it.
    virtual void show(Report& report) = 0;
};

template <> ReportViewer& ProcessSeam<ReportViewer>::fallback();
