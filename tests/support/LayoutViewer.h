#pragma once

#include "platform/ReportLayout.h"
#include "platform/ReportPdfWriter.h"
#include "platform/ReportViewer.h"
#include "support/ScopedSeam.h"

#include <QFile>

#include <functional>

// The preview of a test, installed for as long as it lives: it lays every report shown out as the
// preview would (so the report's header steps run), counts the shows and keeps the last layout;
// `onShow`, when set, looks at the report before the test goes on.
class LayoutViewer final : public ReportViewer
{
public:
    LayoutViewer() : m_installed(*this) {}
    void show(Report& report) override
    {
        ++shown;
        layout = ReportLayout::build(report);
        if (onShow)
            onShow(report);
    }

    // Writes the last layout to `path` as the print to file does; empty when the file is a PDF/A,
    // otherwise what went wrong.
    QString gravaPdfA(const Report& report, const QString& path) const
    {
        QString erro;
        if (!ReportPdfWriter::writeFile(report, layout, path, &erro))
            return erro;
        QFile arquivo(path);
        if (!arquivo.open(QIODevice::ReadOnly))
            return arquivo.errorString();
        return arquivo.readAll().contains("pdfaid:part") ? QString() : QStringLiteral("sem a marca PDF/A");
    }

    ReportLayout layout;
    int shown = 0;
    std::function<void(Report&)> onShow;

private:
    ScopedSeam<ReportViewer> m_installed;
};
