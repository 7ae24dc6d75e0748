/*
 * Declares an exception hit that is its own builder and its own command: Send() merely hands the
 * same object over as a command, and the work waits for Execute(). Objects must be owned by a
 * shared_ptr.
 */
#pragma once

#include "analytics/GA_Interfaces.h"

// An exception hit: event "error" with its description and whether it was fatal.
class TGoogleAnalyticsException final : public ICommand,
                                        public IGoogleException,
                                        public std::enable_shared_from_this<TGoogleAnalyticsException>
{
public:
    explicit TGoogleAnalyticsException(const IGoogleAnalyticsPtr& AParent) : FParent(AParent) {}
    static IGoogleExceptionPtr New(const IGoogleAnalyticsPtr& AParent);

    QString Description() const override { return FDescription; }
    IGoogleExceptionPtr Description(const QString& Value) override;
    bool isFatal() const override { return FisFatal; }
    IGoogleExceptionPtr isFatal(bool Value) override;
    ICommandPtr Send() override { return shared_from_this(); }
    ICommandPtr Execute() override;

private:
    // Locked only while the hit executes, so a pending hit does not prolong the client's life.
    IGoogleAnalyticsWeak FParent;
    QString FDescription;
    bool FisFatal = false;
};
