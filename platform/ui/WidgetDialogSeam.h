#pragma once

#include "platform/DialogSeam.h"

// The program's own seam: real message boxes, file and folder dialogs and modal windows, parented
// to the active window. main() installs it; tests never do.
class WidgetDialogSeam final : public DialogSeam
{
public:
    Button message(const Message& m) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileNameAndType(const QString& caption, const QString& dir, const QString& filter,
                                QString* type) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    // A QDialog runs with exec(); any other widget is shown application-modal until it hides, and
    // its "modalResult" property is the result.
    int execModal(QObject* window) override;

    // The text as a box shows it: CR LF and a lone CR become line breaks.
    static QString displayText(const QString& text);
};
