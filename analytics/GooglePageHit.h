#pragma once

#include "analytics/GoogleAnalyticsInterfaces.h"
#include "analytics/NameValueList.h"

// What the page-view and first-visit hits share: a page and a title sent as "dl" and "dt" under
// their own event name, and a document host name kept but not sent. Self is the concrete hit,
// Interface its own interface (IGooglePageView or IGoogleFirstVisit).
template <class Self, class Interface>
class GooglePageHit : public ICommand, public Interface, public std::enable_shared_from_this<Self>
{
public:
    using InterfacePtr = std::shared_ptr<Interface>;

    explicit GooglePageHit(const IGoogleAnalyticsPtr& parent) : m_parent(parent) {}

    QString documentHostName() const override { return m_hostName; }
    InterfacePtr documentHostName(const QString& value) override { return set(m_hostName, value); }
    QString page() const override { return m_page; }
    InterfacePtr page(const QString& value) override { return set(m_page, value); }
    QString title() const override { return m_title; }
    InterfacePtr title(const QString& value) override { return set(m_title, value); }
    ICommandPtr send() override { return this->shared_from_this(); }

    // A hit whose client is gone by the time its thread runs sends nothing.
    ICommandPtr execute() override
    {
        if (IGoogleAnalyticsPtr parent = m_parent.lock()) {
            NameValueList params;
            parent->prepareParams(params);
            params.setValue(QStringLiteral("en"), QLatin1String(Self::kEventName));
            params.setValue(QStringLiteral("dl"), m_page);
            params.setValue(QStringLiteral("dt"), m_title);
            parent->sendRequest(params, nullptr);
        }
        return this->shared_from_this();
    }

private:
    InterfacePtr set(QString& field, const QString& value)
    {
        field = value;
        return this->shared_from_this();
    }

    IGoogleAnalyticsWeak m_parent;
    QString m_hostName;
    QString m_page;
    QString m_title;
};
