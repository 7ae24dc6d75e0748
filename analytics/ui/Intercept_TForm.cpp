#include "analytics/ui/Intercept_TForm.h"

#include <QShowEvent>

#include "analytics/ui/GoogleAnalytics.h"

const QStringList ExcludedForms = {
    QStringLiteral("TfrmAguardeVista"), QStringLiteral("TFrmFundo"),  QStringLiteral("TFrmFundo2"),
    QStringLiteral("TFrmFundo3"),       QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5"),
};

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        DoShow();
}

void TForm::DoShow()
{
    emit shown();
    const QString name = QString::fromLatin1(metaObject()->className());
    if (ExcludedForms.contains(name, Qt::CaseSensitive))
        return;
    try {
        GetGoogleAnalytics()->PageView(name, name);
    } catch (...) {
        // A page view that cannot be queued (no property configured, no thread to be had) is
        // not the user's concern.
    }
}
