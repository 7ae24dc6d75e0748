#pragma once

#include "platform/ProcessSeam.h"

#include <QUrl>

// Hands a file or address to the desktop's default handler (the spreadsheet program for an
// exported workbook, and so on). The program uses the desktop itself; tests install a recording
// seam so that nothing is ever launched while they run.
class DesktopSeam : public ProcessSeam<DesktopSeam>
{
public:
    virtual ~DesktopSeam() = default;
    // True when the desktop accepted the request.
    virtual bool openUrl(const QUrl& url) = 0;
};

// Until a seam is installed, the desktop itself answers.
template <> DesktopSeam& ProcessSeam<DesktopSeam>::fallback();
