// The promotion feed's loader and holder.
#include "services/promotions/home_promotion_controller.h"

#include "networks/network_utils.h"
#include "services/ai/zelto_ai_config.h"
#include "utils/clock.h"

#include <QLoggingCategory>
#include <QPointer>

#include <stdexcept>

// Fetches the promotion feed, hands its status and body to the feed reader, and holds the last
// good list together with the offset between the server's clock and the app clock. Queries by
// placement or id test eligibility against that corrected clock at the moment of the call, so a
// promotion can start or expire without a new load. A generation counter raised by load, clear and
// dispose keeps an overtaken answer from replacing newer state. Listeners learn of new contents
// through changed() and then ask again.
Q_LOGGING_CATEGORY(lcPromotions, "zelto.promotions")

namespace {

QCoro::Task<std::pair<int, QByteArray>> fetchThroughRouting(QString path, QList<QPair<QString, QString>> headers) {
    RequestOptions options;
    HeaderMap map;
    for (const auto& [name, value] : headers) {
        map.insert(name, value);
    }
    options.header = map;
    options.recoverSessionOnUnauthorized = false;
    // Each back-end server gets the bound of its own: a hung one leaves the next its full time. The
    // transport ends the exchange itself; a late answer never arrives.
    options.attemptBound = HomePromotionRepository::kTimeout;
    options.timeoutMessage = QStringLiteral("Promotion feed timed out");
    const HttpResponse response = co_await network_utils::buildHttpResponse(path, options);
    co_return std::make_pair(response.statusCode, response.body);
}

}  // namespace

HomePromotionRepository::HomePromotionRepository(bool forMapPins, Fetch fetch)
    : m_forMapPins(forMapPins), m_fetch(std::move(fetch)) {}

QString HomePromotionRepository::path() const {
    return m_forMapPins ? QStringLiteral("v1/home-promotions?placement=map_pin") : QStringLiteral("v1/home-promotions");
}

QCoro::Task<HomePromotionFeed> HomePromotionRepository::load() {
    const QString token = ZeltoAiConfig::instance().bearerToken();
    if (token.isEmpty()) {
        throw std::runtime_error("No session");
    }
    QList<QPair<QString, QString>> headers{{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token},
                                           {QStringLiteral("Accept"), QStringLiteral("application/json")}};
    Fetch fetch = m_fetch ? m_fetch : Fetch(&fetchThroughRouting);
    auto request = fetch(path(), headers);
    const std::pair<int, QByteArray> reply = co_await std::move(request);
    co_return home_promotion_feed::read(reply.first, reply.second, appClock().now());
}

HomePromotionController::HomePromotionController(HomePromotionRepository* repository, QObject* parent)
    : QObject(parent), m_repository(repository) {}

HomePromotionController::~HomePromotionController() = default;

QCoro::Task<void> HomePromotionController::load() {
    if (m_loading || m_disposed) {
        co_return;
    }
    m_loading = true;
    // The number is kept across the await. When clear() or dispose() has raised the counter
    // meanwhile, the comparison below fails and the answer is dropped.
    const int generation = ++m_generation;
    QPointer<HomePromotionController> self(this);
    std::optional<HomePromotionFeed> feed;
    try {
        auto loading = m_repository->load();
        feed = co_await std::move(loading);
    } catch (const std::exception& error) {
        qCInfo(lcPromotions) << "promotion feed failed:" << error.what();
    } catch (...) {
        qCInfo(lcPromotions) << "promotion feed failed";
    }
    // The controller may be destroyed during the await, so self is tested before a member is read.
    // An overtaken load also leaves m_loading alone: clear() has already reset it, and a newer
    // load may hold it by now.
    if (!self || m_disposed || generation != m_generation) {
        co_return;
    }
    if (feed) {
        m_items = feed->items;
        // Positive when the server is ahead: a server time of 12:00:05 against a local 12:00:00
        // stores 5000, which now() adds back. A failed load keeps the previous offset.
        m_serverOffsetMs = appClock().now().toUTC().msecsTo(feed->serverTime);
    } else {
        m_items.clear();
    }
    m_loading = false;
    Q_EMIT changed();
}

QDateTime HomePromotionController::now() const {
    return appClock().now().toUTC().addMSecs(m_serverOffsetMs);
}

QList<HomePromotion> HomePromotionController::forPlacement(const QString& placement) const {
    const QDateTime instant = now();
    QList<HomePromotion> placedNow;
    for (const HomePromotion& promotion : m_items) {
        if (promotion.placed(placement) && promotion.eligible(instant)) {
            placedNow.append(promotion);
        }
    }
    return placedNow;
}

std::optional<HomePromotion> HomePromotionController::find(const QString& id) const {
    const QDateTime instant = now();
    for (const HomePromotion& promotion : m_items) {
        if (promotion.id() == id) {
            // The first entry with this id decides; a later duplicate is not tried even when this
            // one is not eligible.
            return promotion.eligible(instant) ? std::optional<HomePromotion>(promotion) : std::nullopt;
        }
    }
    return std::nullopt;
}

void HomePromotionController::tick() {
    const QDateTime instant = now();
    QStringList parts;
    for (const HomePromotion& promotion : m_items) {
        if (promotion.eligible(instant)) {
            // Eligible promotions a at revision 2 and b at revision 1 give "a:2|b:1", so a start,
            // an expiry or a new revision alters the signature.
            parts << promotion.id() + u':' + QString::number(promotion.revision());
        }
    }
    if (m_disposed) {
        return;
    }
    const QString signature = parts.join(u'|');
    if (signature != m_signature) {
        m_signature = signature;
        Q_EMIT changed();
    }
}

void HomePromotionController::clear() {
    // Overtakes a running load and frees the flag at once, so a new load can start before the old
    // one returns.
    ++m_generation;
    m_loading = false;
    m_items.clear();
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void HomePromotionController::dispose() {
    m_disposed = true;
    ++m_generation;
    disconnect(this, &HomePromotionController::changed, nullptr, nullptr);
}
