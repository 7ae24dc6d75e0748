#include "platform/DesktopSeam.h"

#include <QDesktopServices>

namespace {

class SystemDesktopSeam final : public DesktopSeam
{
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

template <> DesktopSeam& ProcessSeam<DesktopSeam>::fallback()
{
    static SystemDesktopSeam system;
    return system;
}
