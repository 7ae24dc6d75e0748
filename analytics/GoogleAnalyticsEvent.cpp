/*
 * Builds an event hit through chained setters and, when the hit runs, hands the client two lists
 * to send: the common parameters with the action, and the event's own pairs.
 */
#include "analytics/GoogleAnalyticsEvent.h"

#include "analytics/NameValueList.h"

GoogleAnalyticsEvent::GoogleAnalyticsEvent(const IGoogleAnalyticsPtr& parent)
    : m_parent(parent), m_params(std::make_shared<NameValueList>())
{
}

IGoogleEventPtr GoogleAnalyticsEvent::create(const IGoogleAnalyticsPtr& parent)
{
    return std::make_shared<GoogleAnalyticsEvent>(parent);
}

IGoogleEventPtr GoogleAnalyticsEvent::action(const QString& value)
{
    m_action = value;
    return shared_from_this();
}

IGoogleEventPtr GoogleAnalyticsEvent::eventParams(NameValueListPtr value)
{
    m_params = std::move(value);
    return shared_from_this();
}

IGoogleEventPtr GoogleAnalyticsEvent::eventParam(const QString& name, const QString& value)
{
    // The list is null after eventParams was given null, so the next pair starts a fresh one.
    if (!m_params)
        m_params = std::make_shared<NameValueList>();
    m_params->add(name, value);
    return shared_from_this();
}

ICommandPtr GoogleAnalyticsEvent::execute()
{
    // Locking the weak pointer keeps the client alive until the request is done.
    if (IGoogleAnalyticsPtr parent = m_parent.lock()) {
        NameValueList params;
        parent->prepareParams(params);
        // An empty action leaves no "en" in the query, since setValue drops empty values.
        params.setValue(QStringLiteral("en"), m_action);
        parent->sendRequest(params, m_params.get());
    }
    return shared_from_this();
}
