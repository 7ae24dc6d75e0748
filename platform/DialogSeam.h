#pragma once

#include "platform/ProcessSeam.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Every message box, file or folder dialog and modal window of the program passes through the
// one installed DialogSeam. The program installs the widget seam (platform/ui/WidgetDialogSeam)
// at start; tests install a recording seam that logs what was shown and answers from a script,
// so no test ever blocks on a modal.
class DialogSeam : public ProcessSeam<DialogSeam>
{
public:
    // Values equal to QMessageBox::StandardButton, so the widget seam converts by a cast.
    enum Button {
        NoButton = 0x0,
        Ok = 0x400,
        Help = 0x1000000,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Abort = 0x40000,
        Retry = 0x80000,
        Ignore = 0x100000,
        Close = 0x200000,
        Cancel = 0x400000,
    };
    enum Icon { NoIcon, Information, Warning, Critical, Question };

    struct Message
    {
        QString caption;
        QString text; // line breaks as the caller wrote them (a lone CR included)
        Icon icon = NoIcon;
        int buttons = Ok; // OR of Button values
        Button defaultButton = NoButton;
    };

    virtual ~DialogSeam() = default;

    // What callers ask for. A question (a box with more than one button, a file or folder dialog, a
    // modal window) is never put to the user once the program has been told to end, and one that
    // was waiting when the request came is not taken as answered: both throw
    // StopRequest::Interrupted, so that the work behind the question ends instead of going on with
    // an answer nobody gave. A plain notice (one button) is shown as ever.

    // Shows the message and returns the button pressed (Cancel, or No when there is no
    // Cancel, when the box is closed without a choice).
    Button message(const Message& m);
    // Empty when the user cancels.
    QString openFileName(const QString& caption, const QString& dir, const QString& filter);
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter);
    // A save dialog that also tells which of the filter's types the user chose: *type holds the one to
    // preselect on the way in and the chosen one on the way out (left as it is when the dialog does not
    // say). It never asks about replacing an existing file: the caller knows the final name (the
    // type's extension added) and asks itself.
    QString saveFileNameAndType(const QString& caption, const QString& dir, const QString& filter, QString* type);
    QString existingDirectory(const QString& caption, const QString& dir);
    // Runs a modal window (a QDialog, or a widget shown modally) and returns its result code.
    int execModal(QObject* window);

    // The answer of a box closed the quickest way: its default button, else the first of Ok, Yes,
    // Cancel, No, Close, Abort, Retry, Ignore, YesToAll, NoToAll, Help it has.
    static Button defaultAnswer(const Message& m);
    // Whether the box offers a choice (more than one button).
    static bool isQuestion(const Message& m);

protected:
    // What a seam does for each call above; the stop rule is applied around them.
    virtual Button showMessage(const Message& m) = 0;
    virtual QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    // By default chooseSaveFile, with the type unchanged.
    virtual QString chooseSaveFileAndType(const QString& caption, const QString& dir, const QString& filter,
                                          QString* type);
    virtual QString chooseDirectory(const QString& caption, const QString& dir) = 0;
    virtual int runModal(QObject* window) = 0;
};

// Until a seam is installed, a silent one answers every message with its default button, every
// dialog with nothing and every modal with 0.
template <> DialogSeam& ProcessSeam<DialogSeam>::fallback();
