/*
 * Sends an exception hit: the common parameters and the event name go in one list, the description
 * and the fatal flag in a second one that becomes the body.
 */
#include "analytics/GoogleAnalyticsException.h"

#include "analytics/NameValueList.h"

IGoogleExceptionPtr GoogleAnalyticsException::create(const IGoogleAnalyticsPtr& parent)
{
    return std::make_shared<GoogleAnalyticsException>(parent);
}

IGoogleExceptionPtr GoogleAnalyticsException::description(const QString& value)
{
    m_description = value;
    return shared_from_this();
}

IGoogleExceptionPtr GoogleAnalyticsException::isFatal(bool value)
{
    m_isFatal = value;
    return shared_from_this();
}

ICommandPtr GoogleAnalyticsException::execute()
{
    if (IGoogleAnalyticsPtr parent = m_parent.lock()) {
        NameValueList params;
        parent->prepareParams(params);
        params.setValue(QStringLiteral("en"), QStringLiteral("error"));
        NameValueList body;
        // An empty description adds no pair, so the body then holds "fatal" alone.
        body.setValue(QStringLiteral("description"), m_description);
        // Neither text is empty, so setValue always keeps the pair: true gives "-1", false gives
        // "0".
        body.setValue(QStringLiteral("fatal"), m_isFatal ? QStringLiteral("-1") : QStringLiteral("0"));
        parent->sendRequest(params, &body);
    }
    return shared_from_this();
}
