#pragma once

#include <memory>

#include <QString>

class NameValueList;

// The interfaces of usage analytics. Every object of the subsystem is shared (reference counted)
// and reached only through one of these; setters return the interface they belong to, so that
// values can be set in a chain (pageView(client)->page(p)->title(t)->send()).

class ICommand;
class IInvoker;
class IGoogleAppInfo;
class IGoogleAnalytics;
class IGoogleEvent;
class IGoogleException;
class IGoogleScreenView;
class IGooglePageView;
class IGoogleFirstVisit;
class IGoogleAnalyticsFactory;

using ICommandPtr = std::shared_ptr<ICommand>;
using IInvokerPtr = std::shared_ptr<IInvoker>;
using IGoogleAppInfoPtr = std::shared_ptr<IGoogleAppInfo>;
using IGoogleAnalyticsPtr = std::shared_ptr<IGoogleAnalytics>;
using IGoogleAnalyticsWeak = std::weak_ptr<IGoogleAnalytics>;
using IGoogleEventPtr = std::shared_ptr<IGoogleEvent>;
using IGoogleExceptionPtr = std::shared_ptr<IGoogleException>;
using IGoogleScreenViewPtr = std::shared_ptr<IGoogleScreenView>;
using IGooglePageViewPtr = std::shared_ptr<IGooglePageView>;
using IGoogleFirstVisitPtr = std::shared_ptr<IGoogleFirstVisit>;
using IGoogleAnalyticsFactoryPtr = std::shared_ptr<IGoogleAnalyticsFactory>;
using NameValueListPtr = std::shared_ptr<NameValueList>;

// One hit, run on a thread of its own by an invoker.
class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual ICommandPtr execute() = 0;
};

class IInvoker
{
public:
    virtual ~IInvoker() = default;
    virtual IInvokerPtr add(ICommandPtr value) = 0;
    // Starts every command added, each on a detached thread, and returns at once.
    virtual IInvokerPtr execute() = 0;
};

// What a hit says about the application. Written by the user-interface thread while hit threads
// may be reading it, so implementations are safe to share between threads.
class IGoogleAppInfo
{
public:
    virtual ~IGoogleAppInfo() = default;
    virtual QString appName() const = 0;
    virtual IGoogleAppInfoPtr appName(const QString& value) = 0;
    virtual QString appVersion() const = 0;
    virtual IGoogleAppInfoPtr appVersion(const QString& value) = 0;
    virtual QString appID() const = 0;
    virtual IGoogleAppInfoPtr appID(const QString& value) = 0;
    virtual QString appInstalerID() const = 0;
    virtual IGoogleAppInfoPtr appInstalerID(const QString& value) = 0;
    virtual QString appLicense() const = 0;
    virtual IGoogleAppInfoPtr appLicense(const QString& value) = 0;
    virtual QString appEdition() const = 0;
    virtual IGoogleAppInfoPtr appEdition(const QString& value) = 0;
    // Sets "an" to the name and version separated by a blank.
    virtual void prepareParams(NameValueList& params) const = 0;
};

// The analytics client. Hit operations run on the user-interface thread, check the property
// identifier (throwing GoogleAnalyticsError when it is blank), start the hit's thread and return the
// client at once; prepareParams and sendRequest are called by the hit on its own thread.
class IGoogleAnalytics
{
public:
    virtual ~IGoogleAnalytics() = default;
    virtual QString googlePropertyID() const = 0;
    virtual IGoogleAnalyticsPtr googlePropertyID(const QString& value) = 0;
    virtual QString clienteID() const = 0;
    virtual IGoogleAnalyticsPtr clienteID(const QString& value) = 0;
    virtual QString userID() const = 0;
    virtual IGoogleAnalyticsPtr userID(const QString& value) = 0;
    virtual QString systemPlatform() const = 0;
    virtual QString screenResolution() const = 0;
    virtual QString url() const = 0;
    virtual IGoogleAnalyticsPtr url(const QString& value) = 0;
    virtual IGoogleAppInfoPtr appInfo() const = 0;
    // params is handed to the hit as it is (no copy) and may be null.
    virtual IGoogleAnalyticsPtr event(const QString& action, NameValueListPtr params = nullptr) = 0;
    virtual IGoogleAnalyticsPtr exception(const QString& description, bool isFatal) = 0;
    virtual IGoogleAnalyticsPtr screenView(const QString& screenName) = 0;
    virtual IGoogleAnalyticsPtr pageView(const QString& page, const QString& title) = 0;
    virtual IGoogleAnalyticsPtr firstVisit(const QString& page, const QString& title) = 0;
    virtual IGoogleAnalyticsPtr formOpen(const QString& pFormName) = 0;
    virtual IGoogleAnalyticsPtr startSession(const QString& page, const QString& title) = 0;
    virtual IGoogleAnalyticsPtr endSession() = 0;
    // Fills the parameters every hit carries, in their fixed order; any thread.
    virtual void prepareParams(NameValueList& params) = 0;
    // Sends one hit, its body pairs as "ep." parameters; any thread. Never throws for a failure
    // of the network; the answer of the service is ignored. Both lists belong to the caller.
    virtual void sendRequest(NameValueList& params, const NameValueList* body) = 0;
};

class IGoogleEvent
{
public:
    virtual ~IGoogleEvent() = default;
    virtual QString action() const = 0;
    virtual IGoogleEventPtr action(const QString& value) = 0;
    virtual NameValueListPtr eventParams() const = 0;
    // Makes the given list itself the event's list.
    virtual IGoogleEventPtr eventParams(NameValueListPtr value) = 0;
    // Appends the pair, also when the name is present or the value is empty.
    virtual IGoogleEventPtr eventParam(const QString& name, const QString& value) = 0;
    virtual ICommandPtr send() = 0;
};

class IGoogleException
{
public:
    virtual ~IGoogleException() = default;
    virtual QString description() const = 0;
    virtual IGoogleExceptionPtr description(const QString& value) = 0;
    virtual bool isFatal() const = 0;
    virtual IGoogleExceptionPtr isFatal(bool value) = 0;
    virtual ICommandPtr send() = 0;
};

class IGoogleScreenView
{
public:
    virtual ~IGoogleScreenView() = default;
    virtual QString screenName() const = 0;
    virtual IGoogleScreenViewPtr screenName(const QString& value) = 0;
    virtual ICommandPtr send() = 0;
};

// documentHostName is kept with the hit but is not part of what it sends.
class IGooglePageView
{
public:
    virtual ~IGooglePageView() = default;
    virtual QString documentHostName() const = 0;
    virtual IGooglePageViewPtr documentHostName(const QString& value) = 0;
    virtual QString page() const = 0;
    virtual IGooglePageViewPtr page(const QString& value) = 0;
    virtual QString title() const = 0;
    virtual IGooglePageViewPtr title(const QString& value) = 0;
    virtual ICommandPtr send() = 0;
};

class IGoogleFirstVisit
{
public:
    virtual ~IGoogleFirstVisit() = default;
    virtual QString documentHostName() const = 0;
    virtual IGoogleFirstVisitPtr documentHostName(const QString& value) = 0;
    virtual QString page() const = 0;
    virtual IGoogleFirstVisitPtr page(const QString& value) = 0;
    virtual QString title() const = 0;
    virtual IGoogleFirstVisitPtr title(const QString& value) = 0;
    virtual ICommandPtr send() = 0;
};

// Builds hits whose parent is the given client. Keeps nothing between calls.
class IGoogleAnalyticsFactory
{
public:
    virtual ~IGoogleAnalyticsFactory() = default;
    virtual IGoogleAppInfoPtr appInfo() = 0;
    virtual IGoogleScreenViewPtr screeView(const IGoogleAnalyticsPtr& parent) = 0;
    virtual IGooglePageViewPtr pageView(const IGoogleAnalyticsPtr& parent) = 0;
    virtual IGoogleFirstVisitPtr firstVisit(const IGoogleAnalyticsPtr& parent) = 0;
    virtual IGoogleEventPtr event(const IGoogleAnalyticsPtr& parent) = 0;
    virtual IGoogleExceptionPtr exception(const IGoogleAnalyticsPtr& parent) = 0;
};
