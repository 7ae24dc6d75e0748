#pragma once

#include "platform/ReportLayout.h"
#include "platform/ReportViewer.h"
#include "support/ScopedSeam.h"

// The report viewer of a test, installed while it lives: every report shown is laid out as the
// preview would lay it out, and the last layout is kept for the test to read.
class LaidOutViewer final : public ReportViewer
{
public:
    LaidOutViewer() : m_installed(*this) {}
    void show(Report& report) override
    {
        ++shown;
        layout = ReportLayout::build(report);
    }
    ReportLayout layout;
    int shown = 0;

private:
    ScopedSeam<ReportViewer> m_installed;
};
