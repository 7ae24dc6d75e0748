#include "RecordingDialogSeam.h"

#include <QObject>

RecordingDialogSeam::RecordingDialogSeam() : m_installed(*this) {}

RecordingDialogSeam::~RecordingDialogSeam() = default;

void RecordingDialogSeam::answerMessage(Button button)
{
    m_buttons.enqueue([button](const Message&) { return button; });
}

void RecordingDialogSeam::answerModal(int resultCode)
{
    m_modals.enqueue([resultCode](QObject*) { return resultCode; });
}

QVector<DialogSeam::Message> RecordingDialogSeam::messages() const
{
    QVector<Message> result;
    for (const Request& r : m_requests)
        if (r.kind == MessageBox)
            result << r.message;
    return result;
}

QStringList RecordingDialogSeam::messageTexts() const
{
    QStringList result;
    for (const Request& r : m_requests)
        if (r.kind == MessageBox)
            result << r.message.text;
    return result;
}

void RecordingDialogSeam::clear()
{
    m_requests.clear();
    m_buttons.clear();
    m_paths.clear();
    m_modals.clear();
}

DialogSeam::Button RecordingDialogSeam::showMessage(const Message& m)
{
    // Recorded before the script runs, so that what the script sets off is recorded after it.
    Request r;
    r.kind = MessageBox;
    r.message = m;
    r.caption = m.caption;
    m_requests << r;
    const int index = m_requests.size() - 1;
    const Button answer = m_buttons.isEmpty() ? defaultAnswer(m) : m_buttons.dequeue()(m);
    m_requests[index].answer = answer;
    return answer;
}

QString RecordingDialogSeam::pathRequest(Kind kind, const QString& caption, const QString& dir, const QString& filter)
{
    Request r;
    r.kind = kind;
    r.caption = caption;
    r.dir = dir;
    r.filter = filter;
    r.path = m_paths.isEmpty() ? QString() : m_paths.dequeue();
    m_requests << r;
    return r.path;
}

QString RecordingDialogSeam::chooseOpenFile(const QString& caption, const QString& dir, const QString& filter)
{
    return pathRequest(OpenFile, caption, dir, filter);
}

QString RecordingDialogSeam::chooseSaveFile(const QString& caption, const QString& dir, const QString& filter)
{
    return pathRequest(SaveFile, caption, dir, filter);
}

QString RecordingDialogSeam::chooseDirectory(const QString& caption, const QString& dir)
{
    return pathRequest(Directory, caption, dir, QString());
}

int RecordingDialogSeam::runModal(QObject* window)
{
    // Recorded before the script runs: the script may change or close the window.
    m_requests.append(Request());
    const int index = m_requests.size() - 1;
    m_requests[index].kind = Modal;
    if (window) {
        m_requests[index].windowClass = QString::fromLatin1(window->metaObject()->className());
        m_requests[index].windowName = window->objectName();
    }
    const int result = m_modals.isEmpty() ? 0 : m_modals.dequeue()(window);
    m_requests[index].answer = result;
    return result;
}
