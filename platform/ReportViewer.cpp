#include "platform/ReportViewer.h"

#include "platform/ReportLayout.h"

#include <QGuiApplication>

namespace {

class SilentReportViewer final : public ReportViewer
{
public:
    void show(Report& report) override
    {
        // Laying out measures text, which needs a GUI application; without one only the report's
        // own print handler runs.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            ReportLayout::build(report);
        else if (report.beforePrint)
            report.beforePrint(report);
    }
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
