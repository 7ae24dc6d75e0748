/*
 * Declares the screen-view hit: the caller sets the screen name and takes the command from send(),
 * and the request is made when execute() runs.
 */
#pragma once

#include "analytics/GoogleAnalyticsInterfaces.h"

// A screen-view hit: the application's name and the screen's as event parameters.
class GoogleAnalyticsScreenView final : public ICommand,
                                        public IGoogleScreenView,
                                        public std::enable_shared_from_this<GoogleAnalyticsScreenView>
{
public:
    explicit GoogleAnalyticsScreenView(const IGoogleAnalyticsPtr& parent) : m_parent(parent) {}
    static IGoogleScreenViewPtr create(const IGoogleAnalyticsPtr& parent);

    QString screenName() const override { return m_screenName; }
    IGoogleScreenViewPtr screenName(const QString& value) override;
    ICommandPtr send() override { return shared_from_this(); }
    ICommandPtr execute() override;

private:
    IGoogleAnalyticsWeak m_parent;
    // Read by execute() without a lock, so it must be set before the command is started on another
    // thread.
    QString m_screenName;
};
