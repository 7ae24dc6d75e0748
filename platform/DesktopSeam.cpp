#include "platform/DesktopSeam.h"

#include <QDesktopServices>

namespace {

class SystemDesktopSeam final : public DesktopSeam
{
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

SystemDesktopSeam g_system;
DesktopSeam* g_current = &g_system;

} // namespace

DesktopSeam& DesktopSeam::current()
{
    return *g_current;
}

DesktopSeam* DesktopSeam::install(DesktopSeam* seam)
{
    DesktopSeam* previous = g_current == &g_system ? nullptr : g_current;
    g_current = seam ? seam : &g_system;
    return previous;
}
