/*
 * Keeps a number with its validity under a rule function that the subclass supplies, and applies
 * the same rule to an associated edit when the focus leaves it. The two uses are independent:
 * guarding an edit never touches FNumber or FValid.
 */
#include "controls/ui/EvCheckNumber.h"

#include <QApplication>
#include <QFocusEvent>

TEvCheckNumber::TEvCheckNumber(Rule rule, QObject* parent) : QObject(parent), m_rule(rule) {}

TEvCheckNumber::~TEvCheckNumber()
{
    SetAssociate(nullptr);
}

void TEvCheckNumber::SetAssociate(QLineEdit* edit)
{
    if (edit == FAssociate)
        return;
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = edit;
    if (FAssociate)
        FAssociate->installEventFilter(this);
}

void TEvCheckNumber::SetValid(bool)
{
    // The argument is ignored, so validity cannot be forced from outside.
    FValid = m_rule(FNumber);
}

void TEvCheckNumber::SetNumber(const QString& number)
{
    if (number == FNumber)
        return;
    FNumber = number;
    FValid = m_rule(FNumber);
}

bool TEvCheckNumber::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == FAssociate) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the activation is not leaving the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            return AssociateExit(FAssociate);
    }
    return QObject::eventFilter(watched, event);
}

bool TEvCheckNumber::AssociateExit(QLineEdit* edit)
{
    if (m_rule(edit->text()))
        return false;
    if (FOnError)
        FOnError(edit);
    else
        QApplication::beep();
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}
