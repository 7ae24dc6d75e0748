#pragma once

#include <QDialog>
#include <QStringList>

class QShowEvent;

// Page names of forms that never report a page view: the backdrops shown behind modal dialogs
// and the please-wait form. Compared exactly, letter case included.
extern const QStringList kExcludedForms;

// Base of the program's forms that report their showing to usage analytics. Each time such a
// form becomes visible (modeless, modal or made visible again; not when the window system merely
// restores it), it first runs its own show handling and then asks the analytics client for a page
// view whose page and title are the form's page name, unless that name is on kExcludedForms.
//
// The page name is the one the form's own class declares with Q_CLASSINFO("pageName", ...), else
// its class name. The reports keep the names the forms have always had ("TfrmAppException"),
// whatever the classes are called in the code. A derived form declares Q_OBJECT (and its
// pageName), so that its own name is the one reported. Nothing analytics does can fail the
// showing of the form: its errors are dropped here.
class TrackedForm : public QDialog
{
    Q_OBJECT

public:
    explicit TrackedForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The name page views of this form report.
    QString pageName() const;

signals:
    // The form's own show handling, raised before the page view is asked for.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
    // Runs the form's own show handling, then reports the page view.
    virtual void doShow();
};
