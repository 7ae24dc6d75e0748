/*
 * Holds one screen name and acts as its own command: Send only hands back the object, and the
 * request is made in Execute.
 */
#pragma once

#include "analytics/GA_Interfaces.h"

// A screen-view hit: the application's name and the screen's as event parameters.
class TGoogleAnalyticsScreenView final : public ICommand,
                                         public IGoogleScreenView,
                                         public std::enable_shared_from_this<TGoogleAnalyticsScreenView>
{
public:
    explicit TGoogleAnalyticsScreenView(const IGoogleAnalyticsPtr& AParent) : FParent(AParent) {}
    static IGoogleScreenViewPtr New(const IGoogleAnalyticsPtr& AParent);

    QString ScreenName() const override { return FScreenName; }
    IGoogleScreenViewPtr ScreenName(const QString& Value) override;
    // shared_from_this needs an object owned by a shared_ptr, which New provides.
    ICommandPtr Send() override { return shared_from_this(); }
    ICommandPtr Execute() override;

private:
    // Weak, so that a hit does not by itself keep the client alive.
    IGoogleAnalyticsWeak FParent;
    QString FScreenName;
};
