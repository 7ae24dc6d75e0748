/*
 * Mirrors the platform's reachability into one atomic flag: start() loads the backend and connects
 * follow(), which updates the flag that hit threads read.
 */
#include "analytics/NetworkList.h"

#include <atomic>

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QThread>

namespace {

// Written on the user-interface thread, where the network information lives; read by hit threads.
std::atomic<bool> g_disconnected{false};
bool g_started = false;

void follow(QNetworkInformation::Reachability reachability)
{
    g_disconnected.store(reachability == QNetworkInformation::Reachability::Disconnected);
}

} // namespace

void NetworkList::start()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (g_started || !app || QThread::currentThread() != app->thread())
        return;
    // Set before loading, so a failed load is not tried again; a call turned away above for lack
    // of an application can be repeated.
    g_started = true;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return;
    // The signal reports only later changes, so the current state is taken here first.
    follow(info->reachability());
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, &follow);
}

bool NetworkList::isConnectedToInternet()
{
    return !g_disconnected.load();
}
