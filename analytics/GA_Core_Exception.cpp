/*
 * Builds an exception hit through chained setters and, on Execute(), sends it through its client
 * if that still exists. The description and the fatal flag go in a separate list, which
 * SendRequest() merges in.
 */
#include "analytics/GA_Core_Exception.h"

#include "analytics/NameValueList.h"

IGoogleExceptionPtr TGoogleAnalyticsException::New(const IGoogleAnalyticsPtr& AParent)
{
    return std::make_shared<TGoogleAnalyticsException>(AParent);
}

IGoogleExceptionPtr TGoogleAnalyticsException::Description(const QString& Value)
{
    FDescription = Value;
    return shared_from_this();
}

IGoogleExceptionPtr TGoogleAnalyticsException::isFatal(bool Value)
{
    FisFatal = Value;
    return shared_from_this();
}

ICommandPtr TGoogleAnalyticsException::Execute()
{
    if (IGoogleAnalyticsPtr parent = FParent.lock()) {
        NameValueList params;
        parent->PrepareParams(params);
        params.setValue(QStringLiteral("en"), QStringLiteral("error"));
        NameValueList body;
        body.setValue(QStringLiteral("description"), FDescription);
        // The flag travels as text, "-1" for true, and reaches the query as "ep.fatal".
        body.setValue(QStringLiteral("fatal"), FisFatal ? QStringLiteral("-1") : QStringLiteral("0"));
        parent->SendRequest(params, &body);
    }
    return shared_from_this();
}
