#include "platform/ui/WidgetDialogSeam.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon boxIcon(DialogSeam::Icon icon)
{
    switch (icon) {
    case DialogSeam::Information:
        return QMessageBox::Information;
    case DialogSeam::Warning:
        return QMessageBox::Warning;
    case DialogSeam::Critical:
        return QMessageBox::Critical;
    case DialogSeam::Question:
        return QMessageBox::Question;
    case DialogSeam::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ends the local loop when the window hides or goes away.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

} // namespace

QString WidgetDialogSeam::displayText(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

DialogSeam::Button WidgetDialogSeam::showMessage(const Message& m)
{
    const auto buttons = QMessageBox::StandardButtons(m.buttons ? m.buttons : int(Ok));
    QMessageBox box(boxIcon(m.icon), m.caption, displayText(m.text), buttons, QApplication::activeWindow());
    if (m.defaultButton != NoButton)
        box.setDefaultButton(QMessageBox::StandardButton(m.defaultButton));
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    if (pressed != QMessageBox::NoButton)
        return Button(pressed);
    // Closed without a choice.
    return (buttons & QMessageBox::Cancel) ? Cancel : No;
}

QString WidgetDialogSeam::chooseOpenFile(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString WidgetDialogSeam::chooseSaveFile(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString WidgetDialogSeam::chooseSaveFileAndType(const QString& caption, const QString& dir, const QString& filter,
                                                QString* type)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter, type,
                                        QFileDialog::DontConfirmOverwrite);
}

QString WidgetDialogSeam::chooseDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

int WidgetDialogSeam::runModal(QObject* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    auto* widget = qobject_cast<QWidget*>(window);
    if (!widget)
        return 0;
    QPointer<QWidget> guard(widget);
    QEventLoop loop;
    HideWatcher watcher(loop);
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    widget->installEventFilter(&watcher);
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return 0;
    widget->removeEventFilter(&watcher);
    return widget->property("modalResult").toInt();
}
