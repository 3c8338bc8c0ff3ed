// The developer logo catalogue.
#include "services/deal_wizard/deal_developer_catalog.h"

#include "networks/bounded_reply.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

namespace {

// Monotonic readings are used for the catalogue's age, so a change of the wall clock does not make
// it look older or newer.
std::chrono::milliseconds nowMs() {
    return appClock().monotonic();
}

QCoro::Task<boost::json::value> fetchOverNetwork(QString mapsHost) {
    // A client of its own: no sign-in token, no failover; 10 s to receive the catalogue.
    QNetworkAccessManager manager;
    manager.setTransferTimeout(10000);
    QUrl url(maps_media::originFor(mapsHost) + QStringLiteral("/api/maps/v2/map-catalogue"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("view"), QStringLiteral("markers"));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = manager.get(request);
    // Declared after `manager` and therefore destroyed before it, on the throwing path as well.
    const transport_wire::ReplyRelease release(reply);
    // 14 s in all, and no more than the map's own catalogue may be.
    bounded_reply::Bounds bounds;
    bounds.maxBytes = MapsV3Api::kCatalogueMaxBytes;
    bounds.timeout = std::chrono::seconds(14);
    auto finishing = bounded_reply::finish(reply, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    // An HTTP error status also sets the reply's error, so such an answer ends here and reaches
    // the catch block in `fetch`.
    if (ending.kind != bounded_reply::Ending::Kind::answered || ending.error != QNetworkReply::NoError) {
        throw std::runtime_error("map catalogue unavailable");
    }
    const QByteArray& body = ending.body;
    co_return json_read::parse(body);
}

}  // namespace

DealDeveloperCatalog::DealDeveloperCatalog(QString mapsHost, Fetch fetch, QObject* parent)
    : QObject(parent), m_mapsHost(std::move(mapsHost)), m_fetch(std::move(fetch)) {
    if (!m_fetch) {
        // Uses the member because the parameter has already been moved from. The lambda holds its
        // own copy of the host and does not depend on `this`.
        m_fetch = [host = m_mapsHost]() { return fetchOverNetwork(host); };
    }
}

DealDeveloperCatalog::~DealDeveloperCatalog() = default;

// Created on first use and never deleted, so the reference stays valid until the process ends.
DealDeveloperCatalog& DealDeveloperCatalog::shared() {
    static DealDeveloperCatalog* catalog = [] {
        return new DealDeveloperCatalog(maps_media::publicMapsHost());
    }();
    return *catalog;
}

// Aliases and looked-up names must both pass through here to match. For example, "  Blue   Sky
// Homes " becomes "blue sky homes".
QString DealDeveloperCatalog::normalize(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString key = text.trimmed().toLower();
    key.replace(spaces, QStringLiteral(" "));
    return key;
}

// A catalogue never fetched is stale. One aged exactly 600 s is still fresh, as the comparison is
// strict.
bool DealDeveloperCatalog::isStale() const {
    return !m_lastFetchAt || nowMs() - *m_lastFetchAt > std::chrono::milliseconds(kLifetime);
}

// Builds both maps aside and replaces the members only at the end, so a refused answer leaves the
// earlier catalogue in use.
bool DealDeveloperCatalog::accept(const boost::json::value& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const boost::json::object& object = answer.get_object();
    const auto* items = object.if_contains("items");
    const auto* count = object.if_contains("count");
    if (items == nullptr || !items->is_array() || count == nullptr) {
        return false;
    }
    // The stated count must equal the number of items: a count of 42 with 41 items refuses the
    // whole answer. A count written as 42.0 is refused too, since it is not an integer.
    if (!count->is_int64() || count->get_int64() != static_cast<std::int64_t>(items->get_array().size())) {
        return false;
    }
    std::map<QString, std::set<QString>> aliases;
    std::map<QString, QString> logos;
    for (const boost::json::value& item : items->get_array()) {
        // A malformed entry is skipped on its own and does not refuse the rest.
        if (!item.is_object()) {
            continue;
        }
        const boost::json::object& entry = item.get_object();
        const auto* developer = entry.if_contains("developer");
        if (developer == nullptr || !developer->is_string()) {
            continue;
        }
        const auto textAt = [&entry](const char* key) -> std::optional<QString> {
            const auto* value = entry.if_contains(key);
            return value != nullptr && value->is_string() ? std::optional<QString>(json_read::textForm(*value))
                                                          : std::nullopt;
        };
        const std::optional<QString> brand = textAt("developerBrandId");
        // The brand id is preferred, so "Blue Sky" and "Blue Sky Homes" with the brand id "b-12"
        // share one key. The dereference is valid because "developer" was checked to be a string
        // above.
        const QString key = brand && !brand->trimmed().isEmpty() ? normalize(*brand) : normalize(*textAt("developer"));
        if (key.isEmpty()) {
            continue;
        }
        if (const std::optional<QString> logo = textAt("developerLogo")) {
            // The first logo that resolves to an address is kept for a key; later ones are
            // ignored.
            if (const auto address = maps_media::resolve(*logo, m_mapsHost); address && !logos.contains(key)) {
                logos[key] = *address;
            }
        }
        for (const char* aliasKey : {"developer", "developerSourceName", "developerBrandId"}) {
            if (const std::optional<QString> alias = textAt(aliasKey)) {
                const QString normal = normalize(*alias);
                if (!normal.isEmpty()) {
                    // An alias collects every key it is seen with. Two keys under one alias make
                    // it ambiguous, and `cachedLogo` then gives no logo.
                    aliases[normal].insert(key);
                }
            }
        }
    }
    m_keysByAlias = std::move(aliases);
    m_logoByKey = std::move(logos);
    return true;
}

QCoro::Task<void> DealDeveloperCatalog::fetch() {
    QPointer<DealDeveloperCatalog> self(this);
    m_fetching = true;
    ++m_fetchCount;
    const auto started = nowMs();
    // Backdated by 540 s of the 600 s lifetime, so a refused answer becomes stale about 60 s after
    // the start. An accepted one overwrites this and lasts the full lifetime.
    m_lastFetchAt = started - std::chrono::milliseconds(kRefusalBackdate);
    try {
        auto fetching = m_fetch();
        const boost::json::value answer = co_await std::move(fetching);
        // The catalogue may have been destroyed during the wait, so no member may be touched
        // before this check.
        if (!self) {
            co_return;
        }
        if (accept(answer)) {
            m_lastFetchAt = nowMs();
        }
    } catch (...) {
        if (!self) {
            co_return;
        }
        // After a failure the 60 s are counted from the failure, not from the start of the
        // request.
        m_lastFetchAt = nowMs() - std::chrono::milliseconds(kRefusalBackdate);
    }
    // Cleared before the signal so that callers it wakes do not see a fetch still running.
    // Success, refusal and failure all come through here, so those waiting in `logo` are released
    // in each case.
    m_fetching = false;
    Q_EMIT fetchFinished();
}

// Answers only when the name leads to exactly one key and that key has a logo. It does not check
// the age, so older maps still answer after a failed refresh.
std::optional<QString> DealDeveloperCatalog::cachedLogo(const QString& developerName) const {
    const auto aliases = m_keysByAlias.find(normalize(developerName));
    if (aliases == m_keysByAlias.end() || aliases->second.size() != 1) {
        return std::nullopt;
    }
    const auto logo = m_logoByKey.find(*aliases->second.begin());
    return logo == m_logoByKey.end() ? std::nullopt : std::optional<QString>(logo->second);
}

QCoro::Task<std::optional<QString>> DealDeveloperCatalog::logo(QString developerName) {
    QPointer<DealDeveloperCatalog> self(this);
    if (normalize(developerName).isEmpty()) {
        co_return std::nullopt;
    }
    // Callers arriving during a fetch wait for that one instead of starting another.
    if (m_fetching) {
        co_await qCoro(this, &DealDeveloperCatalog::fetchFinished);
    } else if (isStale()) {
        co_await fetch();
    }
    if (!self) {
        co_return std::nullopt;
    }
    co_return cachedLogo(developerName);
}

DealDeveloperCatalog::Resolution DealDeveloperCatalog::resolveView(const std::optional<QString>& logoReference,
                                                                   const std::optional<QString>& developerName,
                                                                   bool lookup) const {
    // Without `lookup` the result is empty, even when a logo reference was given.
    if (!lookup) {
        return {};
    }
    if (logoReference) {
        if (const auto address = maps_media::resolve(*logoReference, m_mapsHost)) {
            return {address, false};
        }
    }
    // Reached when there is no reference or it does not resolve; a lookup is then asked for only
    // if the developer name is not blank.
    return {std::nullopt, developerName && !developerName->trimmed().isEmpty()};
}
