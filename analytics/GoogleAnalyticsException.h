/*
 * Declares the exception hit, whose chained setters fill the two values that execute() reads
 * later, when the command runs.
 */
#pragma once

#include "analytics/GoogleAnalyticsInterfaces.h"

// An exception hit: event "error" with its description and whether it was fatal.
class GoogleAnalyticsException final : public ICommand,
                                       public IGoogleException,
                                       public std::enable_shared_from_this<GoogleAnalyticsException>
{
public:
    explicit GoogleAnalyticsException(const IGoogleAnalyticsPtr& parent) : m_parent(parent) {}
    static IGoogleExceptionPtr create(const IGoogleAnalyticsPtr& parent);

    QString description() const override { return m_description; }
    IGoogleExceptionPtr description(const QString& value) override;
    bool isFatal() const override { return m_isFatal; }
    IGoogleExceptionPtr isFatal(bool value) override;
    // Sends nothing by itself: it returns this same object as a command, so a setter called before
    // execute() still changes what is reported.
    ICommandPtr send() override { return shared_from_this(); }
    ICommandPtr execute() override;

private:
    // Weak, so a waiting hit does not keep the client alive; execute() sends nothing once the
    // client is gone.
    IGoogleAnalyticsWeak m_parent;
    QString m_description;
    bool m_isFatal = false;
};
