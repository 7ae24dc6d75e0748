#pragma once

#include "platform/DialogSeam.h"

// The program's own seam: real message boxes, file and folder dialogs and modal windows, parented
// to the active window. main() installs it; tests never do.
class WidgetDialogSeam final : public DialogSeam
{
public:
    // The text as a box shows it: CR LF and a lone CR become line breaks.
    static QString displayText(const QString& text);

protected:
    Button showMessage(const Message& m) override;
    QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseSaveFileAndType(const QString& caption, const QString& dir, const QString& filter,
                                  QString* type) override;
    QString chooseDirectory(const QString& caption, const QString& dir) override;
    // A QDialog runs with exec(); any other widget is shown application-modal until it hides, and
    // its "modalResult" property is the result.
    int runModal(QObject* window) override;
};
