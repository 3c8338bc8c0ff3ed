// The map's promotion index and session.
#include "screens/maps_v3/maps_v3_promotions.h"

#include "services/maps_v3/maps_v3_filters.h"
#include "services/promotions/home_promotion_controller.h"
#include "utils/worker_task.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <initializer_list>
#include <limits>

#include <utility>

namespace {

// Matches promotion campaigns to the map's projects and keeps their pins, shortcuts and
// per-cluster counts current. The session owns the feed, the timers and the index; a new catalogue
// and a changed feed both end in updateIndex, which matches at once or first has the catalogue's
// lookup tables worked out on a worker. Workers get shared read-only data and copies, and their
// results enter the index back in the session, where an overtaken one is dropped by comparing
// catalogues or versions. Version numbers tell whether the promoted set or the clusters have moved
// on since a count.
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

// Lookup tables for one project list, not changed once derived, which is what lets threads share
// them. Positions index *list, so the tables hold the list itself; comparing list tells which
// catalogue they belong to.
struct MapsV3PromotionCatalogue {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    MapsV3ProjectList list;
    std::shared_ptr<const MapsV3DeveloperIdentity> identity;
    std::vector<QString> keys;               // each record's developer key, by position
    std::vector<std::uint32_t> nextWithId;   // the next record with the same id; kNone for none
    std::unordered_map<QString, std::uint32_t> firstById;
    std::unordered_map<QString, std::vector<std::uint32_t>> byKey;  // non-empty keys only
};

// Reads nothing but its arguments, so it can run on a worker. Neither argument may be null, and
// the identity must have a key for each position of the list.
std::shared_ptr<const MapsV3PromotionCatalogue> MapsV3PromotionIndex::deriveCatalogue(
    const MapsV3ProjectList& catalogue, std::shared_ptr<const MapsV3DeveloperIdentity> identity) {
    auto side = std::make_shared<MapsV3PromotionCatalogue>();
    side->list = catalogue;
    side->identity = std::move(identity);
    const MapsV3ProjectSequence& records = *catalogue;
    side->keys.reserve(records.size());
    side->nextWithId.assign(records.size(), MapsV3PromotionCatalogue::kNone);
    side->firstById.reserve(records.size());
    for (std::uint32_t position = 0; position < records.size(); ++position) {
        const MapsV3Project& project = records[position];
        const QString& key = side->identity->keyAt(position);
        if (!key.isEmpty()) {
            side->byKey[key].push_back(position);
        }
        side->keys.push_back(key);
        const auto [first, added] = side->firstById.try_emplace(project.id, position);
        // A repeated id is hung on the end of its chain, which keeps catalogue order: for ids a,
        // b, a, a the first position of a is 0, then 0 leads to 2 and 2 to 3.
        if (!added) {
            std::uint32_t last = first->second;
            while (side->nextWithId[last] != MapsV3PromotionCatalogue::kNone) {
                last = side->nextWithId[last];
            }
            side->nextWithId[last] = position;
        }
    }
    return side;
}

void MapsV3PromotionIndex::keepCatalogue(std::shared_ptr<const MapsV3PromotionCatalogue> side) {
    if (m_kept != nullptr) {
        worker_task::release(std::exchange(m_kept, nullptr));
    }
    m_kept = std::move(side);
}

bool MapsV3PromotionIndex::hasCatalogue(const MapsV3ProjectList& catalogue) const {
    return (m_catalogue != nullptr && m_catalogue->list == catalogue) || (m_kept != nullptr && m_kept->list == catalogue);
}

MapsV3PromotionIndex::MapsV3PromotionIndex() = default;
MapsV3PromotionIndex::~MapsV3PromotionIndex() = default;

// Needs m_catalogue in place when a campaign targets a developer, as the alias is resolved there.
// Campaigns are taken in feed order and the first for a target wins.
MapsV3PromotionIndex::Feed MapsV3PromotionIndex::feedFor(const QList<HomePromotion>& campaigns) const {
    Feed feed;
    feed.campaigns = campaigns;
    for (int i = 0; i < campaigns.size(); ++i) {
        const HomePromotion& campaign = campaigns.at(i);
        feed.ids.append(campaign.id());
        feed.position[feed.ids.back()] = i;
        if (campaign.targetType() == u"project") {
            feed.byProject.try_emplace(campaign.targetId(), i);
        } else if (campaign.targetType() == u"developer") {
            const QString alias = maps_v3_filters::normalizeMapsV3Facet(campaign.targetId());
            const auto& keysByAlias = m_catalogue->identity->keysByAlias;
            const auto keys = keysByAlias.find(alias);
            // An alias shared by several developers, or known for none, promotes nobody.
            if (keys != keysByAlias.end() && keys->second.size() == 1) {
                feed.byDeveloper.try_emplace(*keys->second.begin(), i);
            }
        }
    }
    return feed;
}

// Gives an index into the feed's campaigns, or -1. Of the project's own campaign and its
// developer's, the one earlier in the feed is shown: own 3 and developer 1 give 1, own 0 and
// developer 2 give 0. On equal positions the developer's wins.
int MapsV3PromotionIndex::shownAt(std::uint32_t position) const {
    const MapsV3Project& project = (*m_catalogue->list)[position];
    const auto own = m_feed.byProject.find(project.id);
    const QString& key = m_catalogue->keys[position];
    const auto developer = key.isEmpty() ? m_feed.byDeveloper.end() : m_feed.byDeveloper.find(key);
    int shown = own != m_feed.byProject.end() ? own->second : -1;
    if (developer != m_feed.byDeveloper.end() &&
        (shown < 0 || m_feed.position.at(m_feed.ids.at(shown)) >= m_feed.position.at(m_feed.ids.at(developer->second)))) {
        shown = developer->second;
    }
    return shown;
}

// The pointer leads into m_feed, so it holds until the next synchronize that changes anything.
const HomePromotion* MapsV3PromotionIndex::promotionFor(const QString& projectId) const {
    if (m_catalogue == nullptr || m_feed.campaigns.isEmpty()) {
        return nullptr;
    }
    const auto first = m_catalogue->firstById.find(projectId);
    if (first == m_catalogue->firstById.end()) {
        return nullptr;
    }
    // Of records sharing an id, the first in the catalogue that shows a campaign.
    for (std::uint32_t position = first->second; position != MapsV3PromotionCatalogue::kNone;
         position = m_catalogue->nextWithId[position]) {
        if (const int shown = shownAt(position); shown >= 0) {
            return &m_feed.campaigns.at(shown);
        }
    }
    return nullptr;
}

bool MapsV3PromotionIndex::promoted(const QString& projectId) const {
    return promotionFor(projectId) != nullptr;
}

// Asks against the current m_feed, so the new feed has to be in place first. The set and the flag
// are touched just when the answer differs, which makes repeated calls for one id harmless.
void MapsV3PromotionIndex::recheck(const QString& projectId) {
    const bool now = promoted(projectId);
    if (now != m_promoted.contains(projectId)) {
        now ? void(m_promoted.insert(projectId)) : void(m_promoted.remove(projectId));
        m_promotedChanged = true;
    }
}

// Returns false when list, feed and host-dependent addresses are as before. True means the
// shortcuts were rebuilt; whether any pin changed is told by the promoted version instead.
bool MapsV3PromotionIndex::synchronize(const MapsV3ProjectList& catalogue, const QList<HomePromotion>& campaigns,
                                       const QString& mapsHost) {
    QString signature = signatureOf(campaigns, mapsHost);
    if (m_synchronized && catalogue == m_list && signature == m_signature) {
        return false;
    }
    m_synchronized = true;
    m_list = catalogue;
    m_signature = std::move(signature);
    m_promotedChanged = false;
    if (campaigns.isEmpty() || catalogue == nullptr) {
        // Tables for the same list stay, so campaigns that come back later need no new derivation.
        if (m_catalogue != nullptr && m_catalogue->list != catalogue) {
            m_catalogue.reset();
        }
        m_feed = Feed{};
        m_promotedChanged = !m_promoted.isEmpty();
        m_promoted.clear();
    } else if (m_catalogue == nullptr || m_catalogue->list != catalogue) {
        // Another catalogue: its keys once, then every project the feed names or whose developer it names.
        std::shared_ptr<const MapsV3PromotionCatalogue> side =
            m_kept != nullptr && m_kept->list == catalogue
                ? std::exchange(m_kept, nullptr)
                : deriveCatalogue(catalogue, maps_v3_filters::mapsV3DeveloperIdentity(catalogue));
        if (m_catalogue != nullptr) {
            worker_task::release(std::exchange(m_catalogue, nullptr));  // much to free: not on this thread
        }
        m_catalogue = std::move(side);
        ++m_catalogueDerivations;
        // Comes after m_catalogue is replaced, because developer aliases are resolved through it.
        m_feed = feedFor(campaigns);
        QSet<QString> promoted;
        for (const auto& [key, campaign] : m_feed.byDeveloper) {
            for (const std::uint32_t position : m_catalogue->byKey.at(key)) {
                promoted.insert((*catalogue)[position].id);
            }
        }
        for (const auto& [id, campaign] : m_feed.byProject) {
            if (m_catalogue->firstById.contains(id)) {
                promoted.insert(id);
            }
        }
        m_promotedChanged = promoted != m_promoted;
        m_promoted = std::move(promoted);
    } else {
        // Another feed over the same catalogue: a project's pin can change only when a project campaign
        // names it (before or now) or when its developer gained or lost its campaign.
        const Feed before = std::exchange(m_feed, feedFor(campaigns));
        // Both feeds are walked, since a project named in the old one may lose its pin and one
        // named in the new may gain it.
        for (const Feed* feed : std::initializer_list<const Feed*>{&before, &m_feed}) {
            for (const auto& [id, campaign] : feed->byProject) {
                recheck(id);
            }
        }
        using Pair = std::pair<const Feed*, const Feed*>;
        // Run once for developers lost and once for those gained. From A, B to B, C the projects
        // of A and C are rechecked; those of B stay promoted whichever campaign names it.
        for (const auto& [was, now] : std::initializer_list<Pair>{{&before, &m_feed}, {&m_feed, &before}}) {
            for (const auto& [key, campaign] : was->byDeveloper) {
                if (!now->byDeveloper.contains(key)) {
                    for (const std::uint32_t position : m_catalogue->byKey.at(key)) {
                        recheck((*catalogue)[position].id);
                    }
                }
            }
        }
    }
    rebuildShortcuts();
    // Counts depend on the promoted set, so they go with it; the raised version makes keepCounts
    // refuse a count begun with the old set.
    if (m_promotedChanged) {
        ++m_promotedVersion;
        m_countedVersion.reset();
        m_counts.clear();
    }
    return true;
}

void MapsV3PromotionIndex::rebuildShortcuts() {
    m_shortcuts.clear();
    if (m_feed.campaigns.isEmpty()) {
        return;
    }
    // A campaign matched when a listed project is its target or its developer's projects are listed.
    QSet<QString> matched;
    // These maps hold the campaign that came first for its target. A later one with an id of its
    // own is not matched and gives no shortcut, even when the first asks for none.
    for (const auto& [id, campaign] : m_feed.byProject) {
        if (m_catalogue->firstById.contains(id)) {
            matched.insert(m_feed.ids.at(campaign));
        }
    }
    for (const auto& [key, campaign] : m_feed.byDeveloper) {
        matched.insert(m_feed.ids.at(campaign));
    }
    QSet<QString> targets;
    for (int i = 0; i < m_feed.campaigns.size(); ++i) {
        const HomePromotion& campaign = m_feed.campaigns.at(i);
        const QString target = campaign.targetType() + QChar(u'\0') + campaign.targetId();
        if (campaign.mapShowShortcut() && matched.contains(m_feed.ids.at(i)) && !targets.contains(target)) {
            targets.insert(target);
            m_shortcuts.append(campaign);
        }
    }
}

// Ids a, b, c against promoted b, c, z count 2. With nothing promoted the result is empty, so a
// cluster missing from it stands for zero.
MapsV3PromotionIndex::Counts MapsV3PromotionIndex::count(const std::vector<MapsV3Cluster>& clusters,
                                                          const QSet<QString>& promoted) {
    Counts counts;
    if (promoted.isEmpty()) {
        return counts;
    }
    for (const MapsV3Cluster& cluster : clusters) {
        int members = 0;
        for (const QString& id : cluster.ids) {
            members += promoted.contains(id) ? 1 : 0;
        }
        counts[cluster.key] = members;
    }
    return counts;
}

// Recounts when the version differs from the counted one, so clusters must not change under an
// unchanged version. The reference shows new numbers after the next count.
const MapsV3PromotionIndex::Counts& MapsV3PromotionIndex::countsFor(const std::vector<MapsV3Cluster>& clusters,
                                                                    quint64 clustersVersion) {
    if (m_countedVersion == clustersVersion) {
        return m_counts;
    }
    m_countedVersion = clustersVersion;
    m_counts = count(clusters, m_promoted);
    ++m_recounts;
    return m_counts;
}

const MapsV3PromotionIndex::Counts* MapsV3PromotionIndex::counted(quint64 clustersVersion) const {
    return m_countedVersion == clustersVersion ? &m_counts : nullptr;
}

// Takes a worker's result unless the promoted set has changed or counts as new are already there:
// with 7 held, 8 is kept while 7 and 6 are refused.
bool MapsV3PromotionIndex::keepCounts(quint64 clustersVersion, quint64 promotedVersion, Counts counts) {
    if (promotedVersion != m_promotedVersion || (m_countedVersion && *m_countedVersion >= clustersVersion)) {
        return false;
    }
    m_countedVersion = clustersVersion;
    m_counts = std::move(counts);
    return true;
}

// The identity is read through the stored provider and the feed works on the raw repository
// pointer. The members must therefore be declared with the provider before the identity and the
// repository before the feed, whatever order is written here.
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
    // Null becomes an empty list, as the derivation dereferences it.
    m_catalog = projects ? projects : makeProjectList();
    updateIndex();
}

// While held, updates are merely noted; letting go runs one, however many were asked for.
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
    if (!campaigns.isEmpty() && !m_index.hasCatalogue(m_catalog)) {
        // Matched once its keys are kept; meanwhile the index shows what it showed.
        if (m_workingOut == nullptr) {
            // One job at a time: a newer catalogue waits, and the running job starts it when it
            // calls updateIndex at its end. The mark is set before the call because the coroutine
            // runs at once up to its first suspension.
            m_workingOut = m_catalog;
            [[maybe_unused]] QCoro::Task<void> working = catalogueOnWorker(m_catalog);
        }
        return;
    }
    if (m_index.synchronize(m_catalog, campaigns, mapsHost())) {
        Q_EMIT changed();
    }
}

// The list is taken by value so that it lives in the coroutine's frame across suspensions. The
// session may be disposed of or destroyed during each of them, hence the check after every
// co_await before anything of it is touched.
QCoro::Task<void> MapsV3PromotionSession::catalogueOnWorker(MapsV3ProjectList catalogue) {
    const QPointer<MapsV3PromotionSession> self(this);
    // The identity is the filters' too: kept for them as it arrives (a developer shortcut then filters at once).
    QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> identifying =
        maps_v3_filters::workOutMapsV3DeveloperIdentity(catalogue);
    std::shared_ptr<const MapsV3DeveloperIdentity> identity = co_await std::move(identifying);
    if (!self || self->m_disposed) {
        co_return;
    }
    std::shared_ptr<const MapsV3PromotionCatalogue> side;
    if (self->m_catalog == catalogue) {
        auto job = [catalogue, identity = std::move(identity)] {
            return MapsV3PromotionIndex::deriveCatalogue(catalogue, identity);
        };
        QCoro::Task<std::shared_ptr<const MapsV3PromotionCatalogue>> deriving = worker_task::run(std::move(job));
        side = co_await std::move(deriving);
        if (!self || self->m_disposed) {
            co_return;
        }
        // Kept in a turn of its own, however soon the worker was done.
        QCoro::Task<void> nextTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await std::move(nextTurn);
        if (!self || self->m_disposed) {
            co_return;
        }
    }
    // Cleared before updateIndex, which would otherwise take this job as still running and not
    // start the next.
    self->m_workingOut.reset();
    if (side != nullptr && self->m_catalog == catalogue) {
        self->m_index.keepCatalogue(std::move(side));
    } else if (side != nullptr) {
        worker_task::release(std::move(side));  // overtaken: dropped
    }
    self->updateIndex();  // the kept catalogue matched, or the latest one worked out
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
    // Stored before clear(), so a change signal raised inside it finds the identity current and
    // does not clear again.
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
    // Cancelled before the early return, so going inactive stops both timers and a repeated call
    // does not start a second pair.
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
    // Set again before the feed is touched: if a signal from it leads to setActive(false) or
    // dispose(), the new timer is there to be cancelled.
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
    // Noted before the load, so a failed one waits out kRefreshAfter as well.
    m_lastRefreshAt = now;
    startLoad();
}

void MapsV3PromotionSession::startLoad() {
    ++m_loadsStarted;
    // The feed drops a load overtaken by clear() or dispose(); the task keeps itself alive.
    [[maybe_unused]] QCoro::Task<void> load = m_feed->load();
}

// Ignores the interval and the active state, yet counts as the last load and so puts off the next
// automatic one. No member is touched after the await, so no check follows it.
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

// The identity is checked first, so that a campaign loaded for the previous one is cleared and not
// returned.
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

void MapsV3PromotionSession::countPromoted(const std::vector<MapsV3Cluster>& clusters, quint64 clustersVersion) {
    if (m_disposed) {
        return;
    }
    // Counted here when that costs little: numbers already there, or nothing promoted. The signal
    // goes out either way.
    if (m_index.counted(clustersVersion) != nullptr || m_index.promotedIds().isEmpty()) {
        [[maybe_unused]] const auto& counts = m_index.countsFor(clusters, clustersVersion);
        Q_EMIT promotedCounted(clustersVersion);
        return;
    }
    // The promoted version is part of what names the job: the same clusters against a changed set
    // are a new count.
    const std::pair<quint64, quint64> what{clustersVersion, m_index.promotedVersion()};
    if (m_counting == what) {
        return;  // on its way
    }
    m_counting = what;
    [[maybe_unused]] QCoro::Task<void> counting = countOnWorker(clusters, clustersVersion);
}

QCoro::Task<void> MapsV3PromotionSession::countOnWorker(std::vector<MapsV3Cluster> clusters, quint64 clustersVersion) {
    // The clusters' id lists and the promoted set are shared with the worker, not copied.
    const quint64 promotedVersion = m_index.promotedVersion();
    // The set is captured in the same turn as its version above, before the first suspension, so
    // keepCounts can tell whether that set still holds.
    auto job = [clusters = std::move(clusters), promoted = m_index.promotedIds()] {
        return MapsV3PromotionIndex::count(clusters, promoted);
    };
    const QPointer<MapsV3PromotionSession> self(this);
    QCoro::Task<MapsV3PromotionIndex::Counts> counting = worker_task::run(std::move(job));
    MapsV3PromotionIndex::Counts counts = co_await std::move(counting);
    if (!self || self->m_disposed) {
        co_return;
    }
    if (self->m_counting == std::pair{clustersVersion, promotedVersion}) {
        self->m_counting.reset();
    }
    if (self->m_index.keepCounts(clustersVersion, promotedVersion, std::move(counts))) {
        Q_EMIT self->promotedCounted(clustersVersion);
    }
}

void MapsV3PromotionSession::dispose() {
    if (m_disposed) {
        return;
    }
    // Set first, so calls and coroutines that come back during the teardown stop at their checks.
    // The feed is disconnected before it is disposed of, so its last signals do not reach the
    // session.
    m_disposed = true;
    m_tickTimer.cancel();
    m_refreshTimer.cancel();
    disconnect(m_feed.get(), nullptr, this, nullptr);
    m_repository->dispose();
    m_feed->dispose();
}
