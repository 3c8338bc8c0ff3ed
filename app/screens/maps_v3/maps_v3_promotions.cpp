// The map's promotion index and session.
#include "screens/maps_v3/maps_v3_promotions.h"

#include "services/maps_v3/maps_v3_filters.h"
#include "services/promotions/home_promotion_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <utility>

namespace {

QString signatureOf(const QList<HomePromotion>& campaigns, const QString& mapsHost) {
    QJsonArray rows;
    for (const HomePromotion& campaign : campaigns) {
        const std::optional<QString> logo = campaign.developerLogoUrl(mapsHost);
        rows.append(QJsonArray{campaign.id(), campaign.revision(), campaign.targetType(), campaign.targetId(),
                               campaign.targetName(), logo ? QJsonValue(*logo) : QJsonValue(QJsonValue::Null),
                               campaign.mapShowShortcut()});
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

}  // namespace

bool MapsV3PromotionIndex::synchronize(const MapsV3ProjectList& catalogue, const QList<HomePromotion>& campaigns,
                                       const QString& mapsHost) {
    QString signature = signatureOf(campaigns, mapsHost);
    if (m_synchronized && catalogue == m_catalogue && signature == m_signature) {
        return false;
    }
    m_synchronized = true;
    m_catalogue = catalogue;
    m_signature = std::move(signature);
    m_countedVersion.reset();
    m_counts.clear();
    m_projectPromotions.clear();
    m_shortcuts.clear();
    if (campaigns.isEmpty() || catalogue == nullptr) {
        return true;
    }

    const std::shared_ptr<const MapsV3DeveloperIdentity> identity = maps_v3_filters::mapsV3DeveloperIdentity(catalogue);
    std::unordered_map<QString, int> byProject;    // project id -> campaign index
    std::unordered_map<QString, int> byDeveloper;  // developer key -> campaign index
    std::unordered_map<QString, int> position;     // campaign id -> last feed position
    for (int i = 0; i < campaigns.size(); ++i) {
        const HomePromotion& campaign = campaigns.at(i);
        position[campaign.id()] = i;
        if (campaign.targetType() == u"project") {
            byProject.try_emplace(campaign.targetId(), i);
        } else if (campaign.targetType() == u"developer") {
            const QString alias = maps_v3_filters::normalizeMapsV3Facet(campaign.targetId());
            const auto keys = identity->keysByAlias.find(alias);
            if (keys != identity->keysByAlias.end() && keys->second.size() == 1) {
                byDeveloper.try_emplace(*keys->second.begin(), i);
            }
        }
    }
    QSet<QString> matched;
    for (const MapsV3Project& project : *catalogue) {
        const auto own = byProject.find(project.id);
        const auto developer = byDeveloper.find(identity->keyFor(project));
        const HomePromotion* ownCampaign = own != byProject.end() ? &campaigns.at(own->second) : nullptr;
        const HomePromotion* developerCampaign =
            developer != byDeveloper.end() ? &campaigns.at(developer->second) : nullptr;
        if (ownCampaign != nullptr) {
            matched.insert(ownCampaign->id());
        }
        if (developerCampaign != nullptr) {
            matched.insert(developerCampaign->id());
        }
        const HomePromotion* shown = ownCampaign;
        if (developerCampaign != nullptr &&
            (ownCampaign == nullptr || position[ownCampaign->id()] >= position[developerCampaign->id()])) {
            shown = developerCampaign;
        }
        if (shown != nullptr) {
            m_projectPromotions.emplace(project.id, *shown);
        }
    }
    QSet<QString> targets;
    for (const HomePromotion& campaign : campaigns) {
        const QString target = campaign.targetType() + QChar(u'\0') + campaign.targetId();
        if (campaign.mapShowShortcut() && matched.contains(campaign.id()) && !targets.contains(target)) {
            targets.insert(target);
            m_shortcuts.append(campaign);
        }
    }
    return true;
}

const std::unordered_map<QString, int>& MapsV3PromotionIndex::countsFor(const std::vector<MapsV3Cluster>& clusters,
                                                                        quint64 clustersVersion) {
    if (m_countedVersion == clustersVersion) {
        return m_counts;
    }
    m_countedVersion = clustersVersion;
    m_counts.clear();
    ++m_recounts;
    if (m_projectPromotions.empty()) {
        return m_counts;
    }
    for (const MapsV3Cluster& cluster : clusters) {
        int count = 0;
        for (const QString& id : cluster.ids) {
            count += m_projectPromotions.contains(id) ? 1 : 0;
        }
        m_counts[cluster.key] = count;
    }
    return m_counts;
}

MapsV3PromotionSession::MapsV3PromotionSession(IdentityProvider identity, bool foreground,
                                               std::unique_ptr<HomePromotionRepository> repository, QObject* parent)
    : QObject(parent),
      m_identityProvider(std::move(identity)),
      m_identity(m_identityProvider()),
      m_repository(repository ? std::move(repository) : std::make_unique<HomePromotionRepository>(true)),
      m_feed(std::make_unique<HomePromotionController>(m_repository.get())),
      m_foreground(foreground) {
    connect(m_feed.get(), &HomePromotionController::changed, this, &MapsV3PromotionSession::onFeedChanged);
}

MapsV3PromotionSession::~MapsV3PromotionSession() {
    dispose();
}

QString MapsV3PromotionSession::mapsHost() {
    return qEnvironmentVariable("ZELTO_PUBLIC_MAPS_HOST", QStringLiteral("maps.zelto.ae"));
}

void MapsV3PromotionSession::setCatalog(const MapsV3ProjectList& projects) {
    m_catalog = projects ? projects : makeProjectList();
    updateIndex();
}

void MapsV3PromotionSession::hold(bool held) {
    m_held = held;
    if (!held && std::exchange(m_indexDue, false)) {
        updateIndex();
    }
}

void MapsV3PromotionSession::updateIndex() {
    if (m_disposed) {
        return;
    }
    if (m_held) {
        m_indexDue = true;  // matched when let go
        return;
    }
    const QList<HomePromotion> campaigns =
        m_identity.isEmpty() ? QList<HomePromotion>{} : m_feed->forPlacement(QStringLiteral("map_pin"));
    if (m_index.synchronize(m_catalog, campaigns, mapsHost())) {
        Q_EMIT changed();
    }
}

void MapsV3PromotionSession::onFeedChanged() {
    if (m_disposed) {
        return;
    }
    if (checkIdentity()) {
        refreshIfDue();
    }
    updateIndex();
}

bool MapsV3PromotionSession::checkIdentity() {
    const QString identity = m_identityProvider();
    if (identity == m_identity) {
        return false;
    }
    m_identity = identity;
    m_lastRefreshAt.reset();
    m_feed->clear();
    return true;
}

void MapsV3PromotionSession::setActive(bool active) {
    if (m_disposed) {
        return;
    }
    m_active = active;
    checkIdentity();
    m_tickTimer.cancel();
    m_refreshTimer.cancel();
    if (!m_active || !m_foreground) {
        return;
    }
    m_feed->tick();
    refreshIfDue();
    m_tickTimer = appClock().singleShot(kTick, [this] { onTick(); });
    m_refreshTimer = appClock().singleShot(kRefreshCheck, [this] { onRefreshTimer(); });
}

void MapsV3PromotionSession::onTick() {
    m_tickTimer = appClock().singleShot(kTick, [this] { onTick(); });
    if (checkIdentity()) {
        refreshIfDue();
    }
    if (!m_identity.isEmpty()) {
        m_feed->tick();
    }
}

void MapsV3PromotionSession::onRefreshTimer() {
    m_refreshTimer = appClock().singleShot(kRefreshCheck, [this] { onRefreshTimer(); });
    refreshIfDue();
}

void MapsV3PromotionSession::onLifecycleChange(bool resumed) {
    m_foreground = resumed;
    setActive(m_active);
}

void MapsV3PromotionSession::refreshIfDue() {
    if (!m_active || !m_foreground || m_disposed || m_identity.isEmpty()) {
        return;
    }
    const std::chrono::milliseconds now = appClock().monotonic();
    if (m_lastRefreshAt && now - *m_lastRefreshAt < kRefreshAfter) {
        return;
    }
    m_lastRefreshAt = now;
    startLoad();
}

void MapsV3PromotionSession::startLoad() {
    ++m_loadsStarted;
    // The feed drops a load overtaken by clear() or dispose(); the task keeps itself alive.
    [[maybe_unused]] QCoro::Task<void> load = m_feed->load();
}

QCoro::Task<void> MapsV3PromotionSession::refresh() {
    if (m_disposed) {
        co_return;
    }
    checkIdentity();
    if (m_identity.isEmpty()) {
        co_return;
    }
    m_lastRefreshAt = appClock().monotonic();
    ++m_loadsStarted;
    QCoro::Task<void> load = m_feed->load();
    co_await std::move(load);
}

std::optional<HomePromotion> MapsV3PromotionSession::current(const QString& id) {
    checkIdentity();
    if (m_identity.isEmpty()) {
        return std::nullopt;
    }
    std::optional<HomePromotion> found = m_feed->find(id);
    if (!found || !found->placed(QStringLiteral("map_pin"))) {
        return std::nullopt;
    }
    return found;
}

void MapsV3PromotionSession::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_tickTimer.cancel();
    m_refreshTimer.cancel();
    disconnect(m_feed.get(), nullptr, this, nullptr);
    m_repository->dispose();
    m_feed->dispose();
}
