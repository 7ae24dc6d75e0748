#pragma once

#include "platform/DialogSeam.h"

#include <QList>

// Records every message box and answers with a scripted button (the default one otherwise).
class SeamGravador : public DialogSeam
{
public:
    SeamGravador() { m_anterior = DialogSeam::install(this); }
    ~SeamGravador() override { DialogSeam::install(m_anterior); }

    QList<Message> mensagens;
    QList<Button> respostas;

    Button message(const Message& m) override
    {
        mensagens << m;
        if (!respostas.isEmpty())
            return respostas.takeFirst();
        return m.defaultButton != NoButton ? m.defaultButton : Ok;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(const QString&, const QString&) override { return {}; }
    int execModal(QObject*) override { return 0; }

private:
    DialogSeam* m_anterior = nullptr;
};
