#include "platform/ReportViewer.h"

#include "platform/ReportLayout.h"

namespace {

class SilentReportViewer final : public ReportViewer
{
public:
    void show(Report& report) override { ReportLayout::build(report); }
};

SilentReportViewer g_silent;
ReportViewer* g_current = &g_silent;

} // namespace

ReportViewer& ReportViewer::current()
{
    return *g_current;
}

ReportViewer* ReportViewer::install(ReportViewer* viewer)
{
    ReportViewer* previous = g_current == &g_silent ? nullptr : g_current;
    g_current = viewer ? viewer : &g_silent;
    return previous;
}
