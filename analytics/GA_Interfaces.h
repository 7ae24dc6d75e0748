#pragma once

#include <memory>

#include <QString>

class NameValueList;

// The interfaces of usage analytics. Every object of the subsystem is shared (reference counted)
// and reached only through one of these; setters return the interface they belong to, so that
// values can be set in a chain (PageView(client)->Page(p)->Title(t)->Send()).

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
    virtual ICommandPtr Execute() = 0;
};

class IInvoker
{
public:
    virtual ~IInvoker() = default;
    virtual IInvokerPtr Add(ICommandPtr Value) = 0;
    // Starts every command added, each on a detached thread, and returns at once.
    virtual IInvokerPtr Execute() = 0;
};

// What a hit says about the application. Written by the user-interface thread while hit threads
// may be reading it, so implementations are safe to share between threads.
class IGoogleAppInfo
{
public:
    virtual ~IGoogleAppInfo() = default;
    virtual QString AppName() const = 0;
    virtual IGoogleAppInfoPtr AppName(const QString& Value) = 0;
    virtual QString AppVersion() const = 0;
    virtual IGoogleAppInfoPtr AppVersion(const QString& Value) = 0;
    virtual QString AppID() const = 0;
    virtual IGoogleAppInfoPtr AppID(const QString& Value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual IGoogleAppInfoPtr AppInstalerID(const QString& Value) = 0;
    virtual QString AppLicense() const = 0;
    virtual IGoogleAppInfoPtr AppLicense(const QString& Value) = 0;
    virtual QString AppEdition() const = 0;
    virtual IGoogleAppInfoPtr AppEdition(const QString& Value) = 0;
    // Sets "an" to the name and version separated by a blank.
    virtual void PrepareParams(NameValueList& Params) const = 0;
};

// The analytics client. Hit operations run on the user-interface thread, check the property
// identifier (throwing EGoogleAnalytics when it is blank), start the hit's thread and return the
// client at once; PrepareParams and SendRequest are called by the hit on its own thread.
class IGoogleAnalytics
{
public:
    virtual ~IGoogleAnalytics() = default;
    virtual QString GooglePropertyID() const = 0;
    virtual IGoogleAnalyticsPtr GooglePropertyID(const QString& Value) = 0;
    virtual QString ClienteID() const = 0;
    virtual IGoogleAnalyticsPtr ClienteID(const QString& Value) = 0;
    virtual QString UserID() const = 0;
    virtual IGoogleAnalyticsPtr UserID(const QString& Value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual IGoogleAnalyticsPtr URL(const QString& Value) = 0;
    virtual IGoogleAppInfoPtr AppInfo() const = 0;
    // AParams is handed to the hit as it is (no copy) and may be null.
    virtual IGoogleAnalyticsPtr Event(const QString& AAction, NameValueListPtr AParams = nullptr) = 0;
    virtual IGoogleAnalyticsPtr Exception(const QString& ADescription, bool AIsFatal) = 0;
    virtual IGoogleAnalyticsPtr ScreenView(const QString& AScreenName) = 0;
    virtual IGoogleAnalyticsPtr PageView(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalyticsPtr FirstVisit(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalyticsPtr FormOpen(const QString& pFormName) = 0;
    virtual IGoogleAnalyticsPtr StartSession(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalyticsPtr EndSession() = 0;
    // Fills the parameters every hit carries, in their fixed order; any thread.
    virtual void PrepareParams(NameValueList& Params) = 0;
    // Sends one hit, its body pairs as "ep." parameters; any thread. Never throws for a failure
    // of the network; the answer of the service is ignored. Both lists belong to the caller.
    virtual void SendRequest(NameValueList& Params, const NameValueList* body) = 0;
};

class IGoogleEvent
{
public:
    virtual ~IGoogleEvent() = default;
    virtual QString Action() const = 0;
    virtual IGoogleEventPtr Action(const QString& Value) = 0;
    virtual NameValueListPtr EventParams() const = 0;
    // Makes the given list itself the event's list.
    virtual IGoogleEventPtr EventParams(NameValueListPtr Value) = 0;
    // Appends the pair, also when the name is present or the value is empty.
    virtual IGoogleEventPtr EventParam(const QString& Name, const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

class IGoogleException
{
public:
    virtual ~IGoogleException() = default;
    virtual QString Description() const = 0;
    virtual IGoogleExceptionPtr Description(const QString& Value) = 0;
    virtual bool isFatal() const = 0;
    virtual IGoogleExceptionPtr isFatal(bool Value) = 0;
    virtual ICommandPtr Send() = 0;
};

class IGoogleScreenView
{
public:
    virtual ~IGoogleScreenView() = default;
    virtual QString ScreenName() const = 0;
    virtual IGoogleScreenViewPtr ScreenName(const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

// DocumentHostName is kept with the hit but is not part of what it sends.
class IGooglePageView
{
public:
    virtual ~IGooglePageView() = default;
    virtual QString DocumentHostName() const = 0;
    virtual IGooglePageViewPtr DocumentHostName(const QString& Value) = 0;
    virtual QString Page() const = 0;
    virtual IGooglePageViewPtr Page(const QString& Value) = 0;
    virtual QString Title() const = 0;
    virtual IGooglePageViewPtr Title(const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

class IGoogleFirstVisit
{
public:
    virtual ~IGoogleFirstVisit() = default;
    virtual QString DocumentHostName() const = 0;
    virtual IGoogleFirstVisitPtr DocumentHostName(const QString& Value) = 0;
    virtual QString Page() const = 0;
    virtual IGoogleFirstVisitPtr Page(const QString& Value) = 0;
    virtual QString Title() const = 0;
    virtual IGoogleFirstVisitPtr Title(const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

// Builds hits whose parent is the given client. Keeps nothing between calls.
class IGoogleAnalyticsFactory
{
public:
    virtual ~IGoogleAnalyticsFactory() = default;
    virtual IGoogleAppInfoPtr AppInfo() = 0;
    virtual IGoogleScreenViewPtr ScreeView(const IGoogleAnalyticsPtr& AParent) = 0;
    virtual IGooglePageViewPtr PageView(const IGoogleAnalyticsPtr& AParent) = 0;
    virtual IGoogleFirstVisitPtr FirstVisit(const IGoogleAnalyticsPtr& AParent) = 0;
    virtual IGoogleEventPtr Event(const IGoogleAnalyticsPtr& AParent) = 0;
    virtual IGoogleExceptionPtr Exception(const IGoogleAnalyticsPtr& AParent) = 0;
};
