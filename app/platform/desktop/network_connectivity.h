// Connectivity from Qt's network-information backend.
#pragma once

#include "platform/connectivity.h"

#include <QObject>
#include <QPointer>

class QNetworkInformation;

namespace platform::desktop {

// Follows QNetworkInformation's reachability: reaching the internet (or a site) is online, reaching
// nothing or only the local network is offline. Without a backend (none loads, e.g. no
// NetworkManager) the status stays unknown and no change is ever reported. The backend loads on the
// first question or subscription, not with the service: the host registers it before the first frame.
class NetworkConnectivity final : public QObject, public Connectivity {
    Q_OBJECT
public:
    NetworkConnectivity();
    ~NetworkConnectivity() override;

    [[nodiscard]] ConnectivityStatus status() const override;
    QCoro::Task<ConnectivityStatus> check() override;
    Subscription onStatusChanged(std::function<void(ConnectivityStatus)> listener) override;

    // Loads the backend when nobody has asked yet.
    [[nodiscard]] bool hasBackend() const;

private:
    QNetworkInformation* information() const;

    mutable bool m_loadTried = false;
    mutable QPointer<QNetworkInformation> m_information;
    ConnectivityStatus m_lastReported = ConnectivityStatus::unknown;
    Listeners<ConnectivityStatus> m_listeners;
};

}  // namespace platform::desktop
