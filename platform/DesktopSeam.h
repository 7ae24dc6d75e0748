#pragma once

#include <QUrl>

// Hands a file or address to the desktop's default handler (the spreadsheet program for an
// exported workbook, and so on). The program uses the desktop itself; tests install a recording
// seam so that nothing is ever launched while they run.
class DesktopSeam
{
public:
    virtual ~DesktopSeam() = default;
    // True when the desktop accepted the request.
    virtual bool openUrl(const QUrl& url) = 0;

    // The installed seam; before any is installed, the one that asks the desktop.
    static DesktopSeam& current();
    // Installs a seam (not owned); nullptr restores the desktop. Returns the one it replaces.
    static DesktopSeam* install(DesktopSeam* seam);
};
