// Promotion pins of the third-generation map: the index that matches the "map_pin" campaigns of the
// promotion feed to the catalogue (the campaign on each project's pin, the shortcuts beside the map,
// the promoted count of each cluster) and the session that keeps the feed fresh while the map shows:
// a 1 s tick (account check, eligibility) and a 60 s refresh check, on appClock().
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_cluster_engine.h"
#include "services/promotions/home_promotion.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

class HomePromotionController;
class HomePromotionRepository;
class MapsV3DeveloperIdentity;

// What the index derives once for each catalogue: every project's developer key, and the projects by id
// and by developer key (records in catalogue order).
struct MapsV3PromotionCatalogue;

class MapsV3PromotionIndex {
public:
    MapsV3PromotionIndex();
    ~MapsV3PromotionIndex();
    MapsV3PromotionIndex(const MapsV3PromotionIndex&) = delete;
    MapsV3PromotionIndex& operator=(const MapsV3PromotionIndex&) = delete;

    // True when the index changed. `campaigns`: the eligible "map_pin" campaigns in feed order. Another
    // catalogue derives its projects' developer keys once; another feed over the same catalogue looks again
    // only at the projects whose campaign could have changed (those a project campaign names, before or
    // now, and those of a developer that gained or lost its campaign).
    // A catalogue whose keys were kept (keepCatalogue) takes them; another has them derived here.
    bool synchronize(const MapsV3ProjectList& catalogue, const QList<HomePromotion>& campaigns,
                     const QString& mapsHost);
    // The catalogue side of `catalogue` under its developer identity; pure (runs on a worker).
    [[nodiscard]] static std::shared_ptr<const MapsV3PromotionCatalogue> deriveCatalogue(
        const MapsV3ProjectList& catalogue, std::shared_ptr<const MapsV3DeveloperIdentity> identity);
    // Keeps a catalogue side derived elsewhere for the next synchronize over its catalogue (one step).
    void keepCatalogue(std::shared_ptr<const MapsV3PromotionCatalogue> side);
    // Whether synchronize over `catalogue` finds its catalogue side ready (the one in use or a kept one).
    [[nodiscard]] bool hasCatalogue(const MapsV3ProjectList& catalogue) const;

    // The campaign shown on the pin of the project with that id (the earlier in the feed of the project's
    // own and its developer's); none when its pin shows none. Valid until the next synchronize.
    [[nodiscard]] const HomePromotion* promotionFor(const QString& projectId) const;
    // The ids of the projects whose pins show a campaign.
    [[nodiscard]] const QSet<QString>& promotedIds() const { return m_promoted; }
    [[nodiscard]] const QList<HomePromotion>& shortcuts() const { return m_shortcuts; }
    using Counts = std::unordered_map<QString, int>;  // cluster key -> promoted members

    // The counts of a cluster list (`clustersVersion`, rising with every new list); counted here only for
    // another list or after the promoted projects changed, unless counts made elsewhere were kept.
    [[nodiscard]] const Counts& countsFor(const std::vector<MapsV3Cluster>& clusters, quint64 clustersVersion);
    // The counts of that list when they were made under the promoted projects as they are; none otherwise.
    [[nodiscard]] const Counts* counted(quint64 clustersVersion) const;
    // Rises whenever the promoted projects change.
    [[nodiscard]] quint64 promotedVersion() const { return m_promotedVersion; }
    // Keeps counts made on a worker of list `clustersVersion` under promoted projects `promotedVersion`:
    // false (and nothing kept) when those changed since, when a later list is counted, or when that list
    // is already counted.
    bool keepCounts(quint64 clustersVersion, quint64 promotedVersion, Counts counts);
    // The counts of `clusters` under `promoted`; pure (runs on a worker).
    [[nodiscard]] static Counts count(const std::vector<MapsV3Cluster>& clusters, const QSet<QString>& promoted);
    // Counts made here (tests).
    [[nodiscard]] int recounts() const { return m_recounts; }
    // How many catalogues had their developer keys derived or taken from a kept side (tests).
    [[nodiscard]] int catalogueDerivations() const { return m_catalogueDerivations; }

private:
    // The campaigns of one feed as the matching reads them, for one catalogue's developer identity.
    struct Feed {
        QList<HomePromotion> campaigns;
        QStringList ids;                               // campaign ids, by feed position
        std::unordered_map<QString, int> byProject;    // project id -> its first campaign
        std::unordered_map<QString, int> byDeveloper;  // developer key -> its first campaign
        std::unordered_map<QString, int> position;     // campaign id -> its last feed position
    };

    [[nodiscard]] Feed feedFor(const QList<HomePromotion>& campaigns) const;
    // The campaign the record at `position` shows under the current feed, as a feed index; -1 for none.
    [[nodiscard]] int shownAt(std::uint32_t position) const;
    [[nodiscard]] bool promoted(const QString& projectId) const;
    // Puts the project in the promoted set or takes it out, as the current feed says.
    void recheck(const QString& projectId);
    void rebuildShortcuts();

    MapsV3ProjectList m_list;  // the catalogue last synchronized
    std::shared_ptr<const MapsV3PromotionCatalogue> m_catalogue;  // derived while campaigns exist
    std::shared_ptr<const MapsV3PromotionCatalogue> m_kept;       // handed in for a coming catalogue
    Feed m_feed;
    QString m_signature;
    bool m_synchronized = false;
    QSet<QString> m_promoted;
    bool m_promotedChanged = false;
    QList<HomePromotion> m_shortcuts;
    quint64 m_promotedVersion = 0;
    std::optional<quint64> m_countedVersion;
    Counts m_counts;
    int m_recounts = 0;
    int m_catalogueDerivations = 0;
};

class MapsV3PromotionSession final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTick{1000};
    static constexpr std::chrono::milliseconds kRefreshCheck{60'000};
    static constexpr std::chrono::milliseconds kRefreshAfter{60'000};

    using IdentityProvider = std::function<QString()>;

    // `repository`: the feed's source (a map-pin repository over the transport unless a test gives one).
    MapsV3PromotionSession(IdentityProvider identity, bool foreground,
                           std::unique_ptr<HomePromotionRepository> repository = {}, QObject* parent = nullptr);
    ~MapsV3PromotionSession() override;

    // While campaigns are there, a new catalogue has its developer identity and keys worked out on a
    // worker (one catalogue at a time; one overtaken on its way is dropped and the latest worked out):
    // until they are kept the index shows what it showed (the pins, the shortcuts), then it matches the
    // latest catalogue and feed in one step and announces a change.
    void setCatalog(const MapsV3ProjectList& projects);
    // While held (the map's camera moves) a new catalogue or feed is kept but not matched, and nothing is
    // announced: letting go matches the latest once (and announces it when the index changed).
    void hold(bool held);
    [[nodiscard]] bool held() const { return m_held; }
    void setActive(bool active);
    void onLifecycleChange(bool resumed);
    // An immediate reload (the map's "Check for updates"); no activity condition.
    QCoro::Task<void> refresh();
    // The campaign with that id while it is eligible now and placed on "map_pin"; none signed out.
    [[nodiscard]] std::optional<HomePromotion> current(const QString& id);
    // Has the promoted members of `clusters` (list `clustersVersion`) counted on a worker, unless they are
    // counted already or nothing is promoted (then at once); promotedCounted follows once they are kept,
    // not when another list or another set of promoted projects came meanwhile (that one counts itself).
    void countPromoted(const std::vector<MapsV3Cluster>& clusters, quint64 clustersVersion);
    bool checkIdentity();
    void refreshIfDue();
    void dispose();

    [[nodiscard]] MapsV3PromotionIndex& index() { return m_index; }
    [[nodiscard]] const QString& identity() const { return m_identity; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool timersRunning() const { return m_tickTimer.isPending() || m_refreshTimer.isPending(); }
    [[nodiscard]] HomePromotionController& feed() { return *m_feed; }
    // Feed loads started (tests).
    [[nodiscard]] int loadsStarted() const { return m_loadsStarted; }
    // Whether a catalogue's keys are being worked out (tests).
    [[nodiscard]] bool workingOutCatalogue() const { return m_workingOut != nullptr; }
    // The public maps host the campaigns' logo addresses resolve against.
    [[nodiscard]] static QString mapsHost();

Q_SIGNALS:
    void changed();
    void promotedCounted(quint64 clustersVersion);

private:
    void updateIndex();
    void onFeedChanged();
    void onTick();
    void onRefreshTimer();
    void startLoad();
    QCoro::Task<void> countOnWorker(std::vector<MapsV3Cluster> clusters, quint64 clustersVersion);
    QCoro::Task<void> catalogueOnWorker(MapsV3ProjectList catalogue);

    IdentityProvider m_identityProvider;
    QString m_identity;
    std::unique_ptr<HomePromotionRepository> m_repository;
    std::unique_ptr<HomePromotionController> m_feed;
    MapsV3PromotionIndex m_index;
    MapsV3ProjectList m_catalog = makeProjectList();
    bool m_active = false;
    bool m_foreground = true;
    bool m_disposed = false;
    bool m_held = false;
    bool m_indexDue = false;
    TimerHandle m_tickTimer;
    TimerHandle m_refreshTimer;
    std::optional<std::chrono::milliseconds> m_lastRefreshAt;
    int m_loadsStarted = 0;
    // The catalogue whose keys are being worked out.
    MapsV3ProjectList m_workingOut;
    // The cluster list and promoted projects being counted on a worker.
    std::optional<std::pair<quint64, quint64>> m_counting;
};
