// The one client of the developer network's public endpoints: the public configuration (which source
// the directory and the map sheets use, whether applications are open; kept 30 s and loaded once for
// every caller), the official members, the contacts of a map pin's project and the raw body of any
// public network path. Unauthenticated GETs with only "Accept: application/json".
#pragma once

#include "networks/http_types.h"
#include "networks/single_flight.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct PublicQovaChoices {
    QString directorySource;  // "legacy", "zeltoai" or "hidden"
    QString mapsSource;
    bool applicationsMain = false;

    // A back end without the network.
    [[nodiscard]] static PublicQovaChoices allLegacy();
    bool operator==(const PublicQovaChoices&) const = default;
};

class PublicQovaNetwork {
public:
    using Read = std::function<QCoro::Task<HttpResponse>(QString path)>;
    using Now = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds kChoicesLifetime{30'000};

    // Empty functions: the default read (`read`) and the application clock's monotonic time.
    explicit PublicQovaNetwork(Read read = {}, Now now = {});

    // The single instance of the run.
    [[nodiscard]] static PublicQovaNetwork& shared();

    // The cached choices while under 30 s old; else the load in flight; else a new load. A 404 counts
    // as all legacy. Failures go to every caller sharing the load; the last good value stays unused.
    [[nodiscard]] QCoro::Task<PublicQovaChoices> choices();
    // Forgets the cached choices (a load in flight goes on).
    void reset();
    // "directory" or "maps"; anything else throws std::invalid_argument before any request.
    [[nodiscard]] QCoro::Task<std::vector<boost::json::object>> members(QString placement = QStringLiteral("directory"));
    // The contacts a map sheet shows for a project: {"items": […]} with "qova_notice" and "qova_retry"
    // where the official assignment says so. Never fails.
    [[nodiscard]] QCoro::Task<boost::json::object> mapContacts(boost::json::object payload,
                                                               std::optional<QString> developer);
    [[nodiscard]] QCoro::Task<boost::json::object> publicBody(QString path);
    // mapContacts of the shared instance (the map sheet's contacts step).
    [[nodiscard]] static QCoro::Task<boost::json::object> sharedMapContacts(boost::json::object payload,
                                                                            std::optional<QString> developer);
    // Whether the shared instance's configuration has applications open; any failure counts as no.
    [[nodiscard]] static QCoro::Task<bool> applicationsOpen();

    // The request every call makes: a GET on the main API without a token or renewal.
    [[nodiscard]] static QCoro::Task<HttpResponse> read(QString path);
    // The decoded object of a 200 JSON answer; anything else throws QovaFormatError.
    [[nodiscard]] static boost::json::object body(const HttpResponse& response);

    // How many loads of the choices were started (tests).
    [[nodiscard]] int loadsStarted() const;

    // Kept apart so that a load still running when its client is gone touches nothing freed.
    struct State;

private:
    std::shared_ptr<State> m_state;
};
