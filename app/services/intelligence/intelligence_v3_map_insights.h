// The market layers over the intelligence map (IntelligenceV3MapInsights): off, rental yield, growth
// and daily area activity. In the financial modes it follows the viewport, loads the metrics
// publications of up to 20 nearby buildings (several at once through the module API's comparison, one
// alone through the category read) 350 ms after the nearby set settles, reuses them 60 s and shows them
// up to 300 s, ranks the layouts the visible buildings publish and gives one figure per building for the
// chosen layout. In the activity mode it loads yesterday's area activity (UTC+4) and keeps it when it
// verifies. Late answers are dropped by the load's cancel token; failures end in `error`.
#pragma once

#include "models/intelligence/intelligence_v3_area_activity.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/v3_ordered_map.h"
#include "services/intelligence/intelligence_v3_workspace_source.h"
#include "utils/clock.h"

#include <QHash>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

enum class IntelligenceV3Insight { off, rentalYield, growth, activity };

struct IntelligenceV3MapValue {
    IntelligenceV3EntityPtr entity;
    std::shared_ptr<const IntelligenceV3Publication> publication;
    boost::json::object row;
    double figure = 0;
};

// A layout row of a validated publication with what the map reads of it, worked out once when the
// publication arrives: its key, both figures (rental yield, one-year growth), whether its period runs
// forwards, and the period group ("start/end/as-of") buildings are compared within.
struct IntelligenceV3LayoutFigure {
    QString key;
    boost::json::object row;
    std::optional<double> yield;
    std::optional<double> growth;
    bool periodValid = false;
    QString group;
};
[[nodiscard]] std::vector<IntelligenceV3LayoutFigure> v3LayoutFigures(
    const IntelligenceV3Publication& publication);

// What the layouts are ranked from, taken on the UI thread: the mode, the buildings shown, and the
// publications fresh at that moment by canonical id (shared, read only).
struct IntelligenceV3LayoutSnapshot {
    struct Fresh {
        std::shared_ptr<const IntelligenceV3Publication> publication;
        std::shared_ptr<const std::vector<IntelligenceV3LayoutFigure>> figures;
    };
    IntelligenceV3Insight mode = IntelligenceV3Insight::rentalYield;
    std::shared_ptr<const IntelligenceV3Entities> visible = std::make_shared<const IntelligenceV3Entities>();
    QHash<QString, Fresh> fresh;
};

// The offered layout rows (the most values first, equal counts by key), each layout's values (the
// largest period group; the later group among equals), and the shown buildings that have figures.
struct IntelligenceV3LayoutRanking {
    std::vector<boost::json::object> rows;
    std::map<QString, std::vector<IntelligenceV3MapValue>> values;
    std::vector<QString> shown;  // canonical ids, sorted
};
// Pure: safe on a worker, as it reads only what the snapshot shares.
[[nodiscard]] IntelligenceV3LayoutRanking v3RankLayouts(const IntelligenceV3LayoutSnapshot& snapshot);
// A print of which entities a list holds, whatever their order.
[[nodiscard]] std::uint64_t v3ShownSetPrint(const IntelligenceV3Entities& entities);

namespace v3_insight_texts {
inline constexpr char kActivityError[] = "activity";
inline constexpr char kFinancialError[] = "financial";
inline constexpr char kViewportChanged[] = "Viewport changed";
inline constexpr char kInsightChanged[] = "Map insight changed";
inline constexpr char kAccessChanged[] = "Access changed";
inline constexpr char kMissingComparison[] = "Missing comparison results";
}  // namespace v3_insight_texts

class IntelligenceV3MapInsights : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxNearby = 20;
    static constexpr std::size_t kChunk = 10;
    static constexpr std::size_t kMaxCached = 160;
    static constexpr std::chrono::milliseconds kDebounce{350};
    static constexpr std::int64_t kReuseMs = 60'000;
    static constexpr std::int64_t kShowMs = 300'000;
    // More buildings shown than this: their layouts are ranked on the worker pool.
    static constexpr std::size_t kWorkerThreshold = 300;

    IntelligenceV3MapInsights(std::function<bool()> canRead, IntelligenceV3Insight mode,
                              std::shared_ptr<IntelligenceV3WorkspaceSource> source, QObject* parent = nullptr);
    ~IntelligenceV3MapInsights() override;

    // The viewport: picks in priority order, the batch's snapshot version, the located entities shown.
    void observe(const IntelligenceV3Entities& picks, const QString& snapshotVersion,
                 const IntelligenceV3Entities& visible);
    // The camera moved on before the observed view's figures were asked for: the wait is dropped, and
    // the next observation (where the camera rests) asks for its own view's.
    void viewLeft();
    void setMode(IntelligenceV3Insight mode, bool manual = true);
    void followLayer(IntelligenceV3Layer layer);
    // Pins a layout, or (none) returns to the automatic choice.
    void setLayout(std::optional<QString> key);
    void retry();
    QCoro::Task<void> loadActivity(bool refresh = false);
    // After a loss of access: drops every cached value, without a notification.
    void revoke();
    void dispose();

    [[nodiscard]] bool allowed() const;
    // Yesterday in UTC+4 ("yyyy-MM-dd") on the application clock.
    [[nodiscard]] static QString requestedDate();
    // The offered layout rows, the most values first (equal counts by key). Ranked once per change of
    // the buildings shown, their publications or the mode (on the worker pool for many buildings; until
    // it answers, the ranking before stays).
    [[nodiscard]] const std::vector<boost::json::object>& layouts() const;
    [[nodiscard]] const std::vector<IntelligenceV3MapValue>& values() const;
    [[nodiscard]] const std::vector<IntelligenceV3MapValue>& valuesForLayout(const QString& key) const;
    // For tests and the bench: rankings made, worker rankings dropped because the view changed again
    // meanwhile, and publications whose layout figures were read.
    [[nodiscard]] std::uint64_t layoutPasses() const { return m_layoutPasses; }
    [[nodiscard]] std::uint64_t staleLayoutPasses() const { return m_staleLayoutPasses; }
    [[nodiscard]] std::uint64_t figuresMade() const { return m_figuresMade; }
    [[nodiscard]] bool layoutPending() const { return m_rankPending; }

    [[nodiscard]] IntelligenceV3Insight mode() const { return m_mode; }
    [[nodiscard]] bool manual() const { return m_manual; }
    [[nodiscard]] const std::optional<IntelligenceV3AreaActivity>& activity() const { return m_activity; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<QString>& layout() const { return m_layout; }
    [[nodiscard]] bool layoutPinned() const { return m_layoutPinned; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& snapshot() const { return m_snapshot; }
    [[nodiscard]] const QString& requestKey() const { return m_requestKey; }
    [[nodiscard]] const IntelligenceV3Entities& nearby() const { return m_nearby; }
    [[nodiscard]] const IntelligenceV3Entities& visibleBuildings() const { return *m_visibleBuildings; }
    [[nodiscard]] bool hasPublication(const QString& canonicalId) const { return m_publications.contains(canonicalId); }
    [[nodiscard]] std::size_t publicationCount() const { return m_publications.size(); }
    [[nodiscard]] std::size_t withheldCount() const { return m_withheldSince.size(); }

Q_SIGNALS:
    void changed();

private:
    struct Cached {
        std::int64_t at = 0;
        std::shared_ptr<const IntelligenceV3Publication> p;
        std::shared_ptr<const std::vector<IntelligenceV3LayoutFigure>> figures;
    };
    // What a ranking was made from: `view` counts the lists of buildings shown, so a later list is never
    // taken for an earlier one.
    struct LayoutInputs {
        std::uint64_t view = 0;
        IntelligenceV3Insight mode = IntelligenceV3Insight::off;
        std::uint64_t publicationRevision = 0;
        QString snapshot;
        friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
    };
    using Failures = std::shared_ptr<int>;

    QCoro::Task<void> loadFinancial(bool refresh);
    QCoro::Task<void> loadSeveral(IntelligenceV3Entities chunk, std::shared_ptr<MapsV3CancelToken> token,
                                  Failures failures);
    QCoro::Task<void> loadOne(IntelligenceV3EntityPtr building, std::shared_ptr<MapsV3CancelToken> token,
                              Failures failures, bool refresh);
    [[nodiscard]] bool isCurrent(const std::shared_ptr<MapsV3CancelToken>& token) const;
    [[nodiscard]] bool needsFinancial(const IntelligenceV3Entity& building) const;
    [[nodiscard]] std::shared_ptr<const IntelligenceV3Publication> freshPublication(
        const IntelligenceV3Entity& building) const;
    [[nodiscard]] bool sameSnapshot(const IntelligenceV3Publication& publication) const;
    void store(const QString& id, IntelligenceV3Publication publication);
    void forgetPublication(const QString& id);
    void forgetPublications();
    [[nodiscard]] LayoutInputs layoutInputs() const;
    [[nodiscard]] IntelligenceV3LayoutSnapshot layoutSnapshot(std::int64_t& staleAt) const;
    // The ranking held; ranked here first when it is out of date and few buildings are shown (for many,
    // the worker's answer replaces it).
    [[nodiscard]] const IntelligenceV3LayoutRanking& ranking() const;
    // Ranks again when what the layouts depend on changed or its figures expired (here for few
    // buildings, else on the worker), then chooses the layout. True when what is drawn changed at once.
    bool refreshLayouts();
    // Holds a ranking and, for when its first figure leaves its display window, asks for the next.
    void adoptRanking(IntelligenceV3LayoutRanking ranked, const LayoutInputs& inputs, std::int64_t staleAt);
    // Whether a new ranking shows the same buildings with the same figures as the one held.
    [[nodiscard]] bool sameFigures(const IntelligenceV3LayoutRanking& ranked,
                                   const LayoutInputs& wanted) const;
    QCoro::Task<void> rankOnWorker(IntelligenceV3LayoutSnapshot snapshot, LayoutInputs wanted,
                                   std::int64_t staleAt, std::uint64_t generation);
    void rememberUnavailable(const IntelligenceV3Publication& publication);
    void chooseLayout();
    void cancelToken(const char* reason);
    void scheduleFinancial();
    void notify();

    std::function<bool()> m_canRead;
    std::shared_ptr<IntelligenceV3WorkspaceSource> m_source;
    IntelligenceV3Insight m_mode;
    bool m_manual = false;
    std::optional<IntelligenceV3AreaActivity> m_activity;
    std::optional<QString> m_error;
    std::optional<QString> m_layout;
    bool m_layoutPinned = false;
    bool m_loading = false;
    bool m_disposed = false;
    QString m_snapshot;
    QString m_requestKey;
    IntelligenceV3Entities m_nearby;
    std::shared_ptr<const IntelligenceV3Entities> m_visibleBuildings =
        std::make_shared<const IntelligenceV3Entities>();
    std::uint64_t m_visiblePrint = 0;  // v3ShownSetPrint of an empty list
    std::uint64_t m_view = 0;          // bumped with each new list of buildings shown
    V3OrderedMap<Cached> m_publications;
    std::uint64_t m_publicationRevision = 0;
    mutable IntelligenceV3LayoutRanking m_ranked;
    mutable LayoutInputs m_rankedInputs;
    mutable std::int64_t m_rankedStaleAt = 0;
    TimerHandle m_rankedExpiry;
    LayoutInputs m_pendingInputs;
    bool m_rankPending = false;
    std::uint64_t m_rankGeneration = 0;
    mutable std::uint64_t m_layoutPasses = 0;
    std::uint64_t m_staleLayoutPasses = 0;
    std::uint64_t m_figuresMade = 0;
    V3OrderedMap<std::int64_t> m_withheldSince;
    std::shared_ptr<MapsV3CancelToken> m_token;
    TimerHandle m_debounce;
};
