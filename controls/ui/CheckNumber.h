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
class CheckNumber : public QObject
{
    Q_OBJECT
public:
    using Rule = bool (*)(const QString&);
    // sender is the guarded edit.
    using NotifyEvent = std::function<void(QObject* sender)>;

    ~CheckNumber() override;

    QLineEdit* associate() const { return m_associate; }
    void setAssociate(QLineEdit* edit);
    // The validity of the number last written.
    bool valid() const { return m_valid; }
    // Writing any value recomputes it from the stored number.
    void setValid(bool);
    void setOnError(NotifyEvent handler) { m_onError = std::move(handler); }

protected:
    CheckNumber(Rule rule, QObject* parent);

    const QString& number() const { return m_number; }
    // Stores a different text and recomputes valid(); an equal text changes nothing.
    void setNumber(const QString& number);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool associateExit(QLineEdit* edit);

    Rule m_rule;
    QString m_number;
    QPointer<QLineEdit> m_associate;
    bool m_valid = false;
    NotifyEvent m_onError;
};
