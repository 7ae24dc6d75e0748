#include "analytics/ui/TrackedForm.h"

#include <QMetaClassInfo>
#include <QShowEvent>

#include "analytics/ui/GoogleAnalyticsSources.h"

const QStringList kExcludedForms = {
    QStringLiteral("TfrmAguardeVista"), QStringLiteral("TFrmFundo"),  QStringLiteral("TFrmFundo2"),
    QStringLiteral("TFrmFundo3"),       QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5"),
};

TrackedForm::TrackedForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

QString TrackedForm::pageName() const
{
    const QMetaObject* meta = metaObject();
    const int info = meta->indexOfClassInfo("pageName");
    // A base class's pageName is not the derived form's.
    if (info >= meta->classInfoOffset())
        return QString::fromLatin1(meta->classInfo(info).value());
    return QString::fromLatin1(meta->className());
}

void TrackedForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        doShow();
}

void TrackedForm::doShow()
{
    emit shown();
    const QString name = pageName();
    if (kExcludedForms.contains(name, Qt::CaseSensitive))
        return;
    try {
        getGoogleAnalytics()->pageView(name, name);
    } catch (...) {
        // A page view that cannot be queued (no property configured, no thread to be had) is
        // not the user's concern.
    }
}
