#pragma once

#include "analytics/GA_Interfaces.h"
#include "analytics/NameValueList.h"

// What the page-view and first-visit hits share: a page and a title sent as "dl" and "dt" under
// their own event name, and a document host name kept but not sent. Self is the concrete hit,
// Interface its own interface (IGooglePageView or IGoogleFirstVisit).
template <class Self, class Interface>
class TGooglePageHit : public ICommand, public Interface, public std::enable_shared_from_this<Self>
{
public:
    using InterfacePtr = std::shared_ptr<Interface>;

    explicit TGooglePageHit(const IGoogleAnalyticsPtr& AParent) : FParent(AParent) {}

    QString DocumentHostName() const override { return FHostName; }
    InterfacePtr DocumentHostName(const QString& Value) override { return set(FHostName, Value); }
    QString Page() const override { return FPage; }
    InterfacePtr Page(const QString& Value) override { return set(FPage, Value); }
    QString Title() const override { return FTitle; }
    InterfacePtr Title(const QString& Value) override { return set(FTitle, Value); }
    ICommandPtr Send() override { return this->shared_from_this(); }

    // A hit whose client is gone by the time its thread runs sends nothing.
    ICommandPtr Execute() override
    {
        if (IGoogleAnalyticsPtr parent = FParent.lock()) {
            NameValueList params;
            parent->PrepareParams(params);
            params.setValue(QStringLiteral("en"), QLatin1String(Self::EventName));
            params.setValue(QStringLiteral("dl"), FPage);
            params.setValue(QStringLiteral("dt"), FTitle);
            parent->SendRequest(params, nullptr);
        }
        return this->shared_from_this();
    }

private:
    InterfacePtr set(QString& field, const QString& value)
    {
        field = value;
        return this->shared_from_this();
    }

    IGoogleAnalyticsWeak FParent;
    QString FHostName;
    QString FPage;
    QString FTitle;
};
