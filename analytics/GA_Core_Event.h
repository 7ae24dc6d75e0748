/*
 * Declares a hit that is both the builder its caller fills in and the command that is later
 * executed. The setters return the hit itself, so it must be owned by a shared_ptr, as New()
 * arranges.
 */
#pragma once

#include "analytics/GA_Interfaces.h"

// An event hit: its action as "en" and its pairs as "ep." parameters.
class TGoogleAnalyticsEvent final : public ICommand,
                                    public IGoogleEvent,
                                    public std::enable_shared_from_this<TGoogleAnalyticsEvent>
{
public:
    explicit TGoogleAnalyticsEvent(const IGoogleAnalyticsPtr& AParent);
    static IGoogleEventPtr New(const IGoogleAnalyticsPtr& AParent);

    QString Action() const override { return FAction; }
    IGoogleEventPtr Action(const QString& Value) override;
    NameValueListPtr EventParams() const override { return FParams; }
    IGoogleEventPtr EventParams(NameValueListPtr Value) override;
    IGoogleEventPtr EventParam(const QString& Name, const QString& Value) override;
    ICommandPtr Send() override { return shared_from_this(); }
    ICommandPtr Execute() override;

private:
    // Weak, so a waiting hit does not keep its client alive; Execute() sends nothing once the
    // client is gone.
    IGoogleAnalyticsWeak FParent;
    QString FAction;
    NameValueListPtr FParams;
};
