// The developer logo catalogue: one for the process, built from the public maps service's marker
// catalogue and keyed by normalised developer names; and the resolution of a logo view's address.
#pragma once

#include "utils/maps_media.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <boost/json/value.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>


class DealDeveloperCatalog final : public QObject {
    Q_OBJECT
public:
    // Gives the decoded body of GET "/map-catalogue?view=markers", or throws.
    using Fetch = std::function<QCoro::Task<boost::json::value>()>;

    static constexpr std::chrono::seconds kLifetime{600};
    static constexpr std::chrono::seconds kRefusalBackdate{540};

    explicit DealDeveloperCatalog(QString mapsHost, Fetch fetch = {}, QObject* parent = nullptr);
    ~DealDeveloperCatalog() override;

    // The process-wide catalogue (host from ZELTO_PUBLIC_MAPS_HOST, else "maps.zelto.ae").
    [[nodiscard]] static DealDeveloperCatalog& shared();

    [[nodiscard]] static QString normalize(const QString& text);
    // The developer's logo address, fetching the catalogue first when it is stale.
    [[nodiscard]] QCoro::Task<std::optional<QString>> logo(QString developerName);
    // The answer of the current maps, without fetching.
    [[nodiscard]] std::optional<QString> cachedLogo(const QString& developerName) const;
    [[nodiscard]] const QString& mapsHost() const { return m_mapsHost; }
    [[nodiscard]] int fetchCount() const { return m_fetchCount; }

    // The address a logo view shows at once (its own reference), or none; `needsLookup` tells whether
    // the catalogue is to be asked with the developer name.
    struct Resolution {
        std::optional<QString> address;
        bool needsLookup = false;
    };
    [[nodiscard]] Resolution resolveView(const std::optional<QString>& logoReference,
                                         const std::optional<QString>& developerName, bool lookup) const;

Q_SIGNALS:
    void fetchFinished();

private:
    [[nodiscard]] bool isStale() const;
    QCoro::Task<void> fetch();
    // False when the answer is refused.
    bool accept(const boost::json::value& answer);

    QString m_mapsHost;
    Fetch m_fetch;
    bool m_fetching = false;
    std::optional<std::chrono::milliseconds> m_lastFetchAt;
    std::map<QString, std::set<QString>> m_keysByAlias;
    std::map<QString, QString> m_logoByKey;
    int m_fetchCount = 0;
};
