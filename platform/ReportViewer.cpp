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

} // namespace

template <> ReportViewer& ProcessSeam<ReportViewer>::fallback()
{
    static SilentReportViewer silent;
    return silent;
}
