#pragma once

#include <QApplication>

// The program's application object. Exceptions never cross Qt's event loop: one that escapes an
// event handler is caught in notify() and shown by the exception form, and the program goes on.
// It gives every window the program's icon and Qt's own dialogs the Portuguese of Brazil.
// A SIGTERM (a logout, a service stop) does not kill the process: it becomes terminacaoPedida at
// the next turn of the event loop, so the program ends by its own exit path.
class Aplicacao : public QApplication
{
    Q_OBJECT

public:
    Aplicacao(int& argc, char** argv);
    ~Aplicacao() override;

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The system asked the program to end (SIGTERM).
    void terminacaoPedida();

private:
    void instalaSinalTerminacao();
};

// Installs Qt's Brazilian Portuguese catalogue (Debian's Qt translations) into app; false when it is
// not installed.
bool instalaTraducaoQt(QCoreApplication& app);
