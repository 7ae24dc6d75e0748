#pragma once

#include "ScopedSeam.h"
#include "platform/DialogSeam.h"

#include <QQueue>
#include <QVector>

#include <functional>

// The seam tests install: it records every message box, file or folder dialog and modal window
// the code under test asks for, and answers from scripted queues (one per kind) without ever
// blocking. With no scripted answer left a message gets its default button (or the first of
// Ok, Yes, Cancel, No, ... it has), a file or folder dialog is cancelled and a modal returns 0.
// Installs itself on construction and puts the previous seam back on destruction.
class RecordingDialogSeam final : public DialogSeam
{
public:
    enum Kind { MessageBox, OpenFile, SaveFile, Directory, Modal };

    struct Request
    {
        Kind kind = MessageBox;
        Message message; // MessageBox
        QString caption; // file and folder dialogs (the message's caption for a MessageBox)
        QString dir;
        QString filter;
        QString windowClass; // Modal: the window's class and objectName when it was shown
        QString windowName;
        int answer = 0; // the button or result code given back
        QString path;   // the path given back (empty: cancelled)
    };

    // Runs against the modal window (to inspect or fill it) and returns its result code.
    using ModalScript = std::function<int(QObject* window)>;
    // Runs while the box would wait for the user (what may happen meanwhile) and returns the button.
    using MessageScript = std::function<Button(const Message& m)>;

    RecordingDialogSeam();
    ~RecordingDialogSeam() override;
    RecordingDialogSeam(const RecordingDialogSeam&) = delete;
    RecordingDialogSeam& operator=(const RecordingDialogSeam&) = delete;

    void answerMessage(Button button);
    void answerMessage(MessageScript script) { m_buttons.enqueue(std::move(script)); }
    // For the next open, save or folder dialog, whichever comes; empty cancels.
    void answerPath(const QString& path) { m_paths.enqueue(path); }
    void answerModal(int resultCode);
    void answerModal(ModalScript script) { m_modals.enqueue(std::move(script)); }

    const QVector<Request>& requests() const { return m_requests; }
    QVector<Message> messages() const;
    QStringList messageTexts() const;
    // Scripted answers nobody asked for; a test usually expects 0.
    int unusedAnswers() const { return int(m_buttons.size() + m_paths.size() + m_modals.size()); }
    void clear();

protected:
    Button showMessage(const Message& m) override;
    QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseDirectory(const QString& caption, const QString& dir) override;
    int runModal(QObject* window) override;

private:
    QString pathRequest(Kind kind, const QString& caption, const QString& dir, const QString& filter);

    QVector<Request> m_requests;
    QQueue<MessageScript> m_buttons;
    QQueue<QString> m_paths;
    QQueue<ModalScript> m_modals;
    ScopedSeam<DialogSeam> m_installed; // last: installed once the queues exist
};
