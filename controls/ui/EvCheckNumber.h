#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>

// What the CPF and CNPJ validators share: the number they hold with its validity, and the guard
// they can put on an edit. A guarded edit cannot be left with an invalid number: leaving it beeps
// (or calls OnError), selects its text and keeps the focus in it, and the edit's own focus-out
// handling does not run; a valid or empty number leaves as usual.
//
// The guard is an event filter on the edit. It goes away with either side: a validator destroyed
// first removes itself from the edit, an edit destroyed first is forgotten.
class TEvCheckNumber : public QObject
{
    Q_OBJECT
public:
    using Rule = bool (*)(const QString&);
    // Sender is the guarded edit.
    using NotifyEvent = std::function<void(QObject* sender)>;

    ~TEvCheckNumber() override;

    QLineEdit* Associate() const { return FAssociate; }
    void SetAssociate(QLineEdit* edit);
    // The validity of the number last written.
    bool Valid() const { return FValid; }
    // Writing any value recomputes it from the stored number.
    void SetValid(bool);
    void SetOnError(NotifyEvent handler) { FOnError = std::move(handler); }

protected:
    TEvCheckNumber(Rule rule, QObject* parent);

    const QString& Number() const { return FNumber; }
    // Stores a different text and recomputes Valid; an equal text changes nothing.
    void SetNumber(const QString& number);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AssociateExit(QLineEdit* edit);

    Rule m_rule;
    QString FNumber;
    QPointer<QLineEdit> FAssociate;
    bool FValid = false;
    NotifyEvent FOnError;
};
