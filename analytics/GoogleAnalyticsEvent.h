/*
 * Declares the event hit, which is both the chained builder and the command: send() only hands the
 * object over as an ICommand, and the request is made when execute() runs.
 */
#pragma once

#include "analytics/GoogleAnalyticsInterfaces.h"

// An event hit: its action as "en" and its pairs as "ep." parameters.
class GoogleAnalyticsEvent final : public ICommand,
                                   public IGoogleEvent,
                                   public std::enable_shared_from_this<GoogleAnalyticsEvent>
{
public:
    explicit GoogleAnalyticsEvent(const IGoogleAnalyticsPtr& parent);
    // The object must be owned by a shared_ptr, as make_shared ensures here, because the setters,
    // send() and execute() call shared_from_this().
    static IGoogleEventPtr create(const IGoogleAnalyticsPtr& parent);

    QString action() const override { return m_action; }
    IGoogleEventPtr action(const QString& value) override;
    NameValueListPtr eventParams() const override { return m_params; }
    IGoogleEventPtr eventParams(NameValueListPtr value) override;
    IGoogleEventPtr eventParam(const QString& name, const QString& value) override;
    ICommandPtr send() override { return shared_from_this(); }
    ICommandPtr execute() override;

private:
    IGoogleAnalyticsWeak m_parent;
    QString m_action;
    // Set by the constructor, but null once eventParams is given null; execute() then passes a
    // null body.
    NameValueListPtr m_params;
};
