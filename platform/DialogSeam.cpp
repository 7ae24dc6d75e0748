#include "platform/DialogSeam.h"

namespace {

class SilentDialogSeam final : public DialogSeam
{
public:
    Button message(const Message& m) override { return defaultAnswer(m); }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(const QString&, const QString&) override { return {}; }
    int execModal(QObject*) override { return 0; }
};

} // namespace

QString DialogSeam::saveFileNameAndType(const QString& caption, const QString& dir, const QString& filter, QString*)
{
    return saveFileName(caption, dir, filter);
}

DialogSeam::Button DialogSeam::defaultAnswer(const Message& m)
{
    if (m.defaultButton != NoButton)
        return m.defaultButton;
    for (Button b : {Ok, Yes, Cancel, No, Close, Abort, Retry, Ignore, YesToAll, NoToAll, Help})
        if (m.buttons & b)
            return b;
    return Ok;
}

template <> DialogSeam& ProcessSeam<DialogSeam>::fallback()
{
    static SilentDialogSeam silent;
    return silent;
}
