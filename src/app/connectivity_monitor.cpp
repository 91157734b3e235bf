/*
 * Reports whether the machine is online from Qt's shared network information object, by signal on
 * a change and on request through connected(), with one rule for both.
 */
#include "app/connectivity_monitor.h"

#include <QNetworkInformation>

namespace quillora {

namespace {

// Unknown, Local and Site reachability all count as connected.
bool reachable(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

SystemConnectivityMonitor::SystemConnectivityMonitor(QObject* parent) : ConnectivityMonitor(parent)
{
    // instance() stays null until a backend is loaded, so loading comes before connecting.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (QNetworkInformation* information = QNetworkInformation::instance()) {
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    emit connectivityChanged(reachable(reachability));
                });
    }
}

bool SystemConnectivityMonitor::connected() const
{
    const QNetworkInformation* information = QNetworkInformation::instance();
    return !information || reachable(information->reachability());
}

} // namespace quillora
