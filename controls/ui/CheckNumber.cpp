/*
 * Applies one rule function in two separate places: to the stored number, whose result is kept,
 * and to the text of the guarded edit, tested each time the focus leaves it.
 */
#include "controls/ui/CheckNumber.h"

#include <QApplication>
#include <QFocusEvent>

CheckNumber::CheckNumber(Rule rule, QObject* parent) : QObject(parent), m_rule(rule) {}

CheckNumber::~CheckNumber()
{
    setAssociate(nullptr);
}

void CheckNumber::setAssociate(QLineEdit* edit)
{
    if (edit == m_associate)
        return;
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (m_associate)
        m_associate->installEventFilter(this);
}

void CheckNumber::setValid(bool)
{
    m_valid = m_rule(m_number);
}

void CheckNumber::setNumber(const QString& number)
{
    if (number == m_number)
        return;
    m_number = number;
    m_valid = m_rule(m_number);
}

bool CheckNumber::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_associate) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the activation is not leaving the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            return associateExit(m_associate);
    }
    return QObject::eventFilter(watched, event);
}

bool CheckNumber::associateExit(QLineEdit* edit)
{
    // Tests the edit's current text; the stored number and valid() are not touched.
    if (m_rule(edit->text()))
        return false;
    if (m_onError)
        m_onError(edit);
    else
        QApplication::beep();
    // Comes after the handler, which may have moved the focus itself, for example by showing a
    // message.
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}
