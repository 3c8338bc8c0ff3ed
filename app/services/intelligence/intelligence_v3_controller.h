// The state of one market-intelligence workspace (IntelligenceV3Controller): the layer and view shown,
// the latest catalogue batch of each layer, filters, order and search text, the directory matches, the
// selection, the saved records of the account and the records picked for comparison, and the visible
// list with its map points. Loads run one at a time through the workspace source; a late answer is
// dropped by the load generation and the cancel token, and a cohort change (or a 409) in the first
// attempt drops the layer's batch, forgets the catalogue progress and loads once more.
//
// Every change ends with `changed()`, never after `dispose()`. Failures end in the error fields.
#pragma once

#include "networks/intelligence/v3_ordered_map.h"
#include "services/intelligence/intelligence_v3_workspace_list.h"
#include "services/intelligence/intelligence_v3_workspace_source.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class PreferenceStore;
}

namespace v3_controller_texts {
inline constexpr char kLoadError[] = "Some approved records could not be loaded. Retry.";
inline constexpr char kSearchError[] = "Some search results are unavailable";
inline constexpr char kLayerChanged[] = "layer changed";
inline constexpr char kQueryChanged[] = "query changed";
inline constexpr char kMapView[] = "Map does not need the full directory";
inline constexpr char kAccessChanged[] = "access changed";
inline constexpr char kDisposed[] = "disposed";
}  // namespace v3_controller_texts

struct IntelligenceV3ControllerOptions {
    // The live client over the shared read cache when none.
    std::shared_ptr<IntelligenceV3WorkspaceSource> source;
    // The platform's preference store when none.
    platform::PreferenceStore* preferences = nullptr;
};

class IntelligenceV3Controller : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxCompared = 4;

    using Options = IntelligenceV3ControllerOptions;

    // Restores the saved records of `identity` at once.
    explicit IntelligenceV3Controller(QString identity, Options options = {}, QObject* parent = nullptr);
    ~IntelligenceV3Controller() override;

    // Loads the current layer (the map catalogue in the map view, else the full one). Never fails; a
    // second call while one runs does nothing.
    QCoro::Task<void> load(bool refresh = false);
    // Completes after the load it starts (none when the layer's catalogue is complete already).
    QCoro::Task<void> setLayer(IntelligenceV3Layer layer);
    void setView(IntelligenceV3View view);
    void setFilters(const IntelligenceV3Filters& filters);
    void setSort(IntelligenceV3Sort sort);
    void setSearch(const QString& text);
    void select(const IntelligenceV3EntityPtr& entity);
    void toggleFavorite(const IntelligenceV3EntityPtr& entity);
    // Whether the set changed: at most four records, all of the first one's layer.
    bool toggleComparison(const IntelligenceV3EntityPtr& entity);
    void clearComparisons();
    // After a loss of access: drops every private record held and blocks further changes for good.
    void clearPrivateData();
    void dispose();

    [[nodiscard]] const QString& identity() const { return m_identity; }
    [[nodiscard]] IntelligenceV3WorkspaceSource& source() const { return *m_source; }
    [[nodiscard]] const std::shared_ptr<IntelligenceV3WorkspaceSource>& sharedSource() const { return m_source; }
    [[nodiscard]] IntelligenceV3Layer layer() const { return m_layer; }
    [[nodiscard]] IntelligenceV3View view() const { return m_view; }
    [[nodiscard]] IntelligenceV3Sort sort() const { return m_sort; }
    [[nodiscard]] const IntelligenceV3Filters& filters() const { return m_filters; }
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    [[nodiscard]] const std::optional<QString>& selectedKey() const { return m_selectedKey; }
    [[nodiscard]] const std::optional<QString>& storageError() const { return m_storageError; }
    [[nodiscard]] bool searching() const { return m_searching; }
    [[nodiscard]] const std::optional<QString>& searchError() const { return m_searchError; }
    [[nodiscard]] const IntelligenceV3Entities& searchResults() const { return m_searchResults; }
    [[nodiscard]] bool isSaved(const IntelligenceV3Entity& entity) const;
    [[nodiscard]] const IntelligenceV3Entities& savedEntities() const;
    // The batch of the current layer, or none; `items` its entities (empty when none).
    [[nodiscard]] const IntelligenceV3Batch* batch() const;
    [[nodiscard]] const IntelligenceV3Entities& items() const;
    [[nodiscard]] IntelligenceV3Entities comparisons() const;
    [[nodiscard]] bool isCompared(const IntelligenceV3Entity& entity) const;
    [[nodiscard]] const IntelligenceV3Entities& visible() const { return m_visible; }
    // The located entities of `visible` by key when the worker made that index (the whole batch shown in
    // name order), else none.
    [[nodiscard]] const QHash<QString, IntelligenceV3EntityPtr>* visibleLocatedByKey() const {
        return m_visibleWhole ? &m_visibleWhole->locatedByKey : nullptr;
    }
    [[nodiscard]] const QStringList& areaNames() const { return m_areaNames; }
    [[nodiscard]] const V3MapPoints& points() const { return m_points; }
    [[nodiscard]] int pointCount() const { return static_cast<int>(m_points->size()); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return m_loadError; }
    [[nodiscard]] int loadGeneration() const { return m_loadGeneration; }
    [[nodiscard]] bool cleared() const { return m_cleared; }
    [[nodiscard]] bool disposed() const { return m_disposed; }

    // "area", a colon and the server id for an area; the scope type, a colon and the canonical id otherwise.
    [[nodiscard]] static QString compareKey(const IntelligenceV3Entity& entity);

Q_SIGNALS:
    void changed();

private:
    bool takeBatch(int generation, const std::shared_ptr<MapsV3CancelToken>& token, IntelligenceV3Layer layer,
                   const IntelligenceV3Batch& batch);
    QCoro::Task<void> searchDirectory(QString text);
    // Stops the running load (its delivered items stay).
    void stopLoad(const char* reason);
    void rebuild();
    void notify();

    QString m_identity;
    std::shared_ptr<IntelligenceV3WorkspaceSource> m_source;
    std::unique_ptr<IntelligenceV3SavedRecords> m_saved;
    IntelligenceV3Layer m_layer = IntelligenceV3Layer::buildings;
    IntelligenceV3View m_view = IntelligenceV3View::map;
    IntelligenceV3Sort m_sort = IntelligenceV3Sort::name;
    IntelligenceV3Filters m_filters;
    QString m_searchText;
    std::optional<QString> m_selectedKey;
    std::optional<QString> m_storageError;
    bool m_searching = false;
    std::optional<QString> m_searchError;
    std::shared_ptr<MapsV3CancelToken> m_searchToken;
    IntelligenceV3Entities m_searchResults;
    std::map<IntelligenceV3Layer, IntelligenceV3Batch> m_batches;
    V3OrderedMap<IntelligenceV3EntityPtr> m_compared;
    IntelligenceV3Entities m_visible;
    std::shared_ptr<const V3PreparedList> m_visibleWhole;
    QStringList m_areaNames;
    V3MapPoints m_points;
    V3SearchIndex m_index;
    bool m_prunePending = false;
    bool m_loading = false;
    bool m_refreshing = false;
    // The running load has delivered the approved locations (the map needs no other load).
    bool m_loadLocated = false;
    std::optional<QString> m_loadError;
    std::shared_ptr<MapsV3CancelToken> m_loadToken;
    int m_loadGeneration = 0;
    bool m_cleared = false;
    bool m_disposed = false;
};
