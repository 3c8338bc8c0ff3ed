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

#include <QObject>

#include <functional>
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
    // The offered layout rows, the most values first (equal counts by key).
    [[nodiscard]] std::vector<boost::json::object> layouts() const;
    [[nodiscard]] std::vector<IntelligenceV3MapValue> values() const;
    [[nodiscard]] std::vector<IntelligenceV3MapValue> valuesForLayout(const QString& key) const;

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
    [[nodiscard]] const IntelligenceV3Entities& visibleBuildings() const { return m_visibleBuildings; }
    [[nodiscard]] bool hasPublication(const QString& canonicalId) const { return m_publications.contains(canonicalId); }
    [[nodiscard]] std::size_t publicationCount() const { return m_publications.size(); }
    [[nodiscard]] std::size_t withheldCount() const { return m_withheldSince.size(); }

Q_SIGNALS:
    void changed();

private:
    struct Cached {
        std::int64_t at = 0;
        std::shared_ptr<const IntelligenceV3Publication> p;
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
    [[nodiscard]] std::optional<double> valueOf(const IntelligenceV3Publication& publication,
                                                const boost::json::object& row) const;
    [[nodiscard]] bool sameSnapshot(const IntelligenceV3Publication& publication) const;
    void store(const QString& id, IntelligenceV3Publication publication);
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
    IntelligenceV3Entities m_visibleBuildings;
    V3OrderedMap<Cached> m_publications;
    V3OrderedMap<std::int64_t> m_withheldSince;
    std::shared_ptr<MapsV3CancelToken> m_token;
    TimerHandle m_debounce;
};
