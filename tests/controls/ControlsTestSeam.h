#pragma once

#include "platform/DialogSeam.h"

#include <QWidget>

#include <functional>

// Answers modal windows from the test: the window is shown (so it takes input), the scripted
// action runs, the window is hidden again. Installed for the lifetime of the object.
class ControlsTestSeam final : public DialogSeam
{
public:
    ControlsTestSeam() { m_previous = DialogSeam::install(this); }
    ~ControlsTestSeam() override { DialogSeam::install(m_previous); }

    std::function<void(QWidget*)> onModal;
    QList<QObject*> modals;
    QList<Message> messages;

    Button message(const Message& m) override
    {
        messages << m;
        return m.defaultButton != NoButton ? m.defaultButton : Ok;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(const QString&, const QString&) override { return {}; }
    int execModal(QObject* window) override
    {
        modals << window;
        auto* widget = qobject_cast<QWidget*>(window);
        if (widget) {
            widget->show();
            if (onModal)
                onModal(widget);
            widget->hide();
        }
        return 0;
    }

private:
    DialogSeam* m_previous = nullptr;
};
