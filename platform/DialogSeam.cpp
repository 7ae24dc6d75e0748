#include "platform/DialogSeam.h"

#include "platform/StopRequest.h"

#include <QObject>

namespace {

class SilentDialogSeam final : public DialogSeam
{
protected:
    Button showMessage(const Message& m) override { return defaultAnswer(m); }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseDirectory(const QString&, const QString&) override { return {}; }
    int runModal(QObject*) override { return 0; }
};

// Asks `ask` only while the program is not ending, and does not take what comes back as the user's
// answer when the request arrived meanwhile: the box or window was closed on the way out.
template <class Ask> auto askUnlessStopping(const QString& what, Ask ask)
{
    StopRequest::check(what);
    auto answer = ask();
    StopRequest::check(what);
    return answer;
}

QString unanswered(const QString& question)
{
    return QStringLiteral("pergunta não respondida: \"%1\"").arg(question);
}

QString notChosen(const QString& caption)
{
    return QStringLiteral("escolha não feita: \"%1\"").arg(caption);
}

} // namespace

DialogSeam::Button DialogSeam::message(const Message& m)
{
    if (!isQuestion(m))
        return showMessage(m);
    return askUnlessStopping(unanswered(m.text), [&] { return showMessage(m); });
}

QString DialogSeam::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return askUnlessStopping(notChosen(caption), [&] { return chooseOpenFile(caption, dir, filter); });
}

QString DialogSeam::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return askUnlessStopping(notChosen(caption), [&] { return chooseSaveFile(caption, dir, filter); });
}

QString DialogSeam::saveFileNameAndType(const QString& caption, const QString& dir, const QString& filter,
                                        QString* type)
{
    return askUnlessStopping(notChosen(caption), [&] { return chooseSaveFileAndType(caption, dir, filter, type); });
}

QString DialogSeam::existingDirectory(const QString& caption, const QString& dir)
{
    return askUnlessStopping(notChosen(caption), [&] { return chooseDirectory(caption, dir); });
}

int DialogSeam::execModal(QObject* window)
{
    const QString name = window ? window->objectName() : QString();
    return askUnlessStopping(QStringLiteral("janela \"%1\" fechada sem resposta").arg(name),
                             [&] { return runModal(window); });
}

QString DialogSeam::chooseSaveFileAndType(const QString& caption, const QString& dir, const QString& filter, QString*)
{
    return chooseSaveFile(caption, dir, filter);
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

bool DialogSeam::isQuestion(const Message& m)
{
    int offered = 0;
    for (Button b : {Ok, Yes, Cancel, No, Close, Abort, Retry, Ignore, YesToAll, NoToAll, Help})
        if (m.buttons & b)
            ++offered;
    return offered > 1;
}

template <> DialogSeam& ProcessSeam<DialogSeam>::fallback()
{
    static SilentDialogSeam silent;
    return silent;
}
