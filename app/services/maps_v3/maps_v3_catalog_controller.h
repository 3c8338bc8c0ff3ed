// Everything the third-generation map page shows about its catalogue: the whole list, the list that
// survives the search and the filters, the view mode, the load state with its message, the announced
// total and the payment metadata flag. One load at a time through the shared repository: the snapshot
// and the partial deliveries show while the scan runs; the final list replaces them, each once the search
// over it is prepared on a worker (the list shown stays meanwhile).
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "networks/single_flight.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "utils/dart_values.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class MapsV3Api;
class MapsV3CatalogRepository;
class MapsV3CancelToken;

enum class MapsV3LoadState { idle, loading, ready, stale, error };
enum class MapsV3ViewMode { map, list, grid, saved };

class MapsV3CatalogController : public QObject {
    Q_OBJECT
public:
    // `repository` must outlive the controller (the shared one when none is given).
    explicit MapsV3CatalogController(MapsV3CatalogRepository* repository = nullptr, QObject* parent = nullptr);
    ~MapsV3CatalogController() override;

    // Completes when the load ends; never fails. Returns the load in flight when there is one.
    QCoro::Task<void> load();
    // The first call starts the load; later calls wait for the one in flight, if any.
    QCoro::Task<void> ensureLoaded();
    void setViewMode(MapsV3ViewMode mode);
    // Always recomputes and notifies. A developer filter over a list whose developer identity is not kept
    // yet keeps the visible list as it was and is answered once the identity, worked out on a worker, is.
    void setFilters(const MapsV3Filters& filters);
    // Recomputes only when the text differs.
    void setSearch(const QString& search);
    // Merges every project's payment plans; throws MapsV3ApiException (the page shows it).
    QCoro::Task<void> ensurePaymentFilters();
    // Cancels the load with "V3 disposed."; nothing more is notified. The shared fetch keeps running.
    void dispose();

    [[nodiscard]] MapsV3LoadState state() const { return m_state; }
    [[nodiscard]] MapsV3ViewMode viewMode() const { return m_viewMode; }
    [[nodiscard]] const MapsV3ProjectList& projects() const { return m_projects; }
    [[nodiscard]] const MapsV3ProjectList& visibleProjects() const { return m_visibleProjects; }
    [[nodiscard]] const MapsV3Filters& filters() const { return m_filters; }
    [[nodiscard]] const QString& search() const { return m_search; }
    [[nodiscard]] const std::optional<dart::DartDateTime>& updatedAt() const { return m_updatedAt; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] std::optional<qint64> expectedTotal() const { return m_expectedTotal; }
    [[nodiscard]] bool paymentMetadataLoading() const { return m_paymentMetadataLoading; }
    [[nodiscard]] bool loadStarted() const { return m_loadStarted; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] bool loading() const { return m_loadInFlight != nullptr; }
    // Whether the visible list waits for the developer identity of the list (tests).
    [[nodiscard]] bool identifying() const { return m_identifying != nullptr; }
    [[nodiscard]] MapsV3Api& api() const;
    [[nodiscard]] MapsV3CatalogRepository& repository() const { return *m_repository; }

Q_SIGNALS:
    void changed();

private:
    class Load;
    QCoro::Task<void> loadCatalog();
    QCoro::Task<void> cacheStep(std::shared_ptr<MapsV3CancelToken> token);
    void onPartial(const std::shared_ptr<MapsV3CancelToken>& token, const MapsV3ProjectList& projects,
                   std::optional<qint64> total);
    void fail(const QString& message);
    // Shows `projects` once the search over them is prepared on a worker (the list shown stays meanwhile);
    // false when a newer list was shown first or the controller is gone or disposed.
    QCoro::Task<bool> takeIn(MapsV3ProjectList projects);
    // A partial delivery's list, shown (and answered) once prepared unless a newer list was shown first.
    QCoro::Task<void> showPartial(MapsV3ProjectList projects);
    // Shows `projects` as list `version`; the previous list's records are freed on a worker.
    void show(MapsV3ProjectList projects, quint64 version);
    void recompute();
    QCoro::Task<void> recomputeWhenIdentified(MapsV3ProjectList projects);
    void notify();

    MapsV3CatalogRepository* m_repository;
    MapsV3LoadState m_state = MapsV3LoadState::idle;
    MapsV3ViewMode m_viewMode = MapsV3ViewMode::map;
    MapsV3ProjectList m_projects;
    MapsV3ProjectList m_visibleProjects;
    MapsV3Filters m_filters;
    QString m_search;
    std::optional<dart::DartDateTime> m_updatedAt;
    std::optional<QString> m_errorMessage;
    std::optional<qint64> m_expectedTotal;
    bool m_paymentMetadataLoading = false;
    bool m_loadStarted = false;
    bool m_disposed = false;
    std::shared_ptr<MapsV3CancelToken> m_loadToken;
    std::shared_ptr<SharedOutcome<void>> m_loadInFlight;
    std::shared_ptr<Load> m_working;
    // Each list handed in takes the next version; an older one prepared after a newer one was shown is dropped.
    quint64 m_listVersion = 0;
    quint64 m_shownVersion = 0;
    // The list whose developer identity is being worked out for the visible list (one at a time).
    MapsV3ProjectList m_identifying;
};

// The status strip's line: absent when the catalogue is neither busy nor stale.
struct MapsV3StatusLine {
    bool shown = false;
    bool busy = false;
    bool stale = false;
    // "Checking payment filters", "Saved projects · 1450", "Updating · 120 / 1450", "Loading projects".
    QString text;
    // "Cached availability may be outdated. Open a project to check." over a cached catalogue, else the text.
    QString tooltip;
};
// `languageCode` "ar" gives the Arabic "Saved projects" and "Updating"; the other texts go through the copy.
[[nodiscard]] MapsV3StatusLine mapsV3StatusLine(const MapsV3CatalogController& controller, const QString& languageCode);

// The five orders of the list, grid and saved views, in menu order.
enum class MapsV3Sort { recommended, priceLow, priceHigh, handover, name };
namespace maps_v3_sort {
// "Recommended", "Price: low to high", "Price: high to low", "Handover date", "Project name".
[[nodiscard]] QString label(MapsV3Sort sort);
// Both missing 0, only `a` missing 1, only `b` missing -1, else a against b (b against a when descending).
template <class T>
[[nodiscard]] int compareNullable(const std::optional<T>& a, const std::optional<T>& b, bool descending = false) {
    if (!a && !b) {
        return 0;
    }
    if (!a) {
        return 1;
    }
    if (!b) {
        return -1;
    }
    const auto& first = descending ? *b : *a;
    const auto& second = descending ? *a : *b;
    return first < second ? -1 : (second < first ? 1 : 0);
}
// `recommended` gives the same list; the others a sorted copy (projects without the value last).
[[nodiscard]] MapsV3ProjectList ordered(const MapsV3ProjectList& projects, MapsV3Sort sort);
}  // namespace maps_v3_sort
