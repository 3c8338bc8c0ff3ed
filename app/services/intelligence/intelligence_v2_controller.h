// The observable state of the second-generation intelligence workspace (IntelligenceV2Controller): layer,
// view, order, filters and search text; the last batch of each layer; the records saved in this session;
// and, derived from them, the visible list and the map points. One catalogue load runs at a time through
// its own CurrentIntelligenceV2Source; a load overtaken by a layer change, a clearing of private data or
// disposal drops what it still receives (generation and cancel token). Every change ends with changed(),
// never after dispose().
#pragma once

#include "networks/intelligence/intelligence_v2_source.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <vector>

enum class IntelligenceV2View { map, list, grid, saved };
enum class IntelligenceV2Sort { name, priceLow, priceHigh, recent };

struct IntelligenceV2Filters {
    QString area;
    std::optional<IntelligenceV2Signal> signal;
    std::optional<double> minYield;
    bool onlyLocated = false;

    // Active fields, 0 to 4 (the header's badge).
    [[nodiscard]] int count() const;
    [[nodiscard]] bool matches(const IntelligenceV2Entity& entity) const;
    bool operator==(const IntelligenceV2Filters&) const = default;
};

namespace v2_controller_texts {
inline constexpr char kPartialRefresh[] = "Showing loaded records. Some data could not be refreshed.";
inline constexpr char kUnavailable[] = "Map data is unavailable. Retry to load it.";
inline constexpr char kLayerChanged[] = "layer changed";
inline constexpr char kAccessChanged[] = "access changed";
inline constexpr char kDisposed[] = "disposed";
}  // namespace v2_controller_texts

// One map point of a visible located record.
struct IntelligenceV2Point {
    QString key;
    LatLng location;
    IntelligenceV2Signal signal = IntelligenceV2Signal::unavailable;
    IntelligenceV2LocationKind locationKind = IntelligenceV2LocationKind::unavailable;
};

// Sorts in place by the order (titles normalised once per entity through `normalisedTitle`).
void v2SortEntities(IntelligenceV2Entities& entities, IntelligenceV2Sort sort,
                    const std::function<QString(const IntelligenceV2EntityPtr&)>& normalisedTitle);

class IntelligenceV2Controller : public QObject {
    Q_OBJECT
public:
    explicit IntelligenceV2Controller(std::shared_ptr<CurrentIntelligenceV2Source> source = {},
                                      QObject* parent = nullptr);
    ~IntelligenceV2Controller() override;

    // Loads the current layer's catalogue; nothing while one runs or after dispose(). Never fails.
    QCoro::Task<void> load(bool refresh = false);
    QCoro::Task<void> setLayer(IntelligenceV2Layer layer);
    void setView(IntelligenceV2View view);
    void setSearch(const QString& text);
    void setFilters(IntelligenceV2Filters filters);
    void setSort(IntelligenceV2Sort sort);
    void toggleFavorite(const IntelligenceV2EntityPtr& entity);
    void clearPrivateData();
    void dispose();
    // While held (the map's camera moves) the batches a load delivers wait: letting go takes them in, in
    // order, with one rebuild. A batch of a load replaced meanwhile is dropped.
    void hold(bool held);
    [[nodiscard]] bool held() const { return m_held; }

    [[nodiscard]] IntelligenceV2Layer layer() const { return m_layer; }
    [[nodiscard]] IntelligenceV2View view() const { return m_view; }
    [[nodiscard]] IntelligenceV2Sort sort() const { return m_sort; }
    [[nodiscard]] const IntelligenceV2Filters& filters() const { return m_filters; }
    [[nodiscard]] const QString& search() const { return m_search; }
    [[nodiscard]] const IntelligenceV2Batch* batch() const;
    [[nodiscard]] const IntelligenceV2Batch* batchOf(IntelligenceV2Layer layer) const;
    [[nodiscard]] const IntelligenceV2Entities& items() const;
    [[nodiscard]] bool isSaved(const QString& key) const { return m_savedRecords.contains(key); }
    [[nodiscard]] IntelligenceV2Entities savedRecords() const;
    // Replaced as a whole on every rebuild (the screen compares the pointer).
    [[nodiscard]] const std::shared_ptr<const IntelligenceV2Entities>& visible() const { return m_visible; }
    // The visible list the current one grew from, when the last rebuild only took new records in (a page
    // of the catalogue): the current list holds every record of it, in the same order, with the new
    // ones among them. Null after any other rebuild. Lets a reader of the lists take in the new records
    // alone.
    [[nodiscard]] const std::shared_ptr<const IntelligenceV2Entities>& grewFrom() const { return m_grewFrom; }
    // The points of the visible located records, in the visible order. A list handed out by
    // sharedPoints() is never changed (a worker may read it): while one is held, a rebuild makes a new
    // list; otherwise a page merged in puts its points in place.
    [[nodiscard]] const std::vector<IntelligenceV2Point>& points() const { return *m_points; }
    [[nodiscard]] std::shared_ptr<const std::vector<IntelligenceV2Point>> sharedPoints() const { return m_points; }
    // Moves on whenever a record is saved or unsaved (a card showing the saved mark is then out of date).
    [[nodiscard]] quint64 savedRevision() const { return m_savedRevision; }
    [[nodiscard]] const QStringList& areas() const { return m_areas; }
    [[nodiscard]] int mappedCount() const { return m_mappedCount; }
    [[nodiscard]] int areaLocatedCount() const { return m_areaLocatedCount; }
    [[nodiscard]] int projectLocatedCount() const { return m_projectLocatedCount; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] CurrentIntelligenceV2Source& source() const { return *m_source; }

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    // The points (and their counts) of `visible`: those of the last visible list taken over when
    // `visible` grew from it, only the new records' made.
    void rebuildPoints(const IntelligenceV2Entities& visible, bool grew);
    void notify();
    bool mergeBatch(IntelligenceV2Layer layer, const IntelligenceV2Batch& batch);
    // What the last visible list was filtered and sorted for.
    struct SortedFor {
        IntelligenceV2Layer layer;
        IntelligenceV2View view;
        IntelligenceV2Sort sort;
        IntelligenceV2Filters filters;
        QString query;
        bool operator==(const SortedFor&) const = default;
    };
    // Sorts `visible` by merging its new records into the last list when it only extends it.
    bool appendSorted(IntelligenceV2Entities& visible, const SortedFor& sortedFor) const;
    // The last visible list with `fresh` (records it does not hold) sorted into it.
    [[nodiscard]] IntelligenceV2Entities mergedIntoVisible(IntelligenceV2Entities fresh) const;
    // Whether `a` comes before `b` in the current sort (as v2SortEntities orders them).
    [[nodiscard]] bool before(const IntelligenceV2EntityPtr& a, const IntelligenceV2EntityPtr& b) const;
    // How many records both lists begin with, the same records at the same places.
    [[nodiscard]] static std::size_t sharedPrefix(const IntelligenceV2Entities& held, const IntelligenceV2Entities& given);
    std::optional<SortedFor> m_sortedFor;
    struct HeldBatch {
        quint64 generation = 0;
        IntelligenceV2Layer layer = IntelligenceV2Layer::buildings;
        IntelligenceV2Batch batch;
    };
    bool m_held = false;
    std::vector<HeldBatch> m_heldBatches;
    // The records the last rebuild read, and the areas it found in them.
    std::shared_ptr<const IntelligenceV2Entities> m_builtItems;
    IntelligenceV2Layer m_builtLayer = IntelligenceV2Layer::buildings;
    QSet<QString> m_areaSet;

    std::shared_ptr<CurrentIntelligenceV2Source> m_source;
    IntelligenceV2Layer m_layer = IntelligenceV2Layer::buildings;
    IntelligenceV2View m_view = IntelligenceV2View::map;
    IntelligenceV2Sort m_sort = IntelligenceV2Sort::name;
    IntelligenceV2Filters m_filters;
    QString m_search;
    std::map<IntelligenceV2Layer, IntelligenceV2Batch> m_batches;
    // Each layer's batch records by key, kept between deliveries so a page merges without a rebuild.
    std::map<IntelligenceV2Layer, IntelligenceV2EntityList> m_merged;
    IntelligenceV2EntityList m_saved;
    QHash<QString, bool> m_savedRecords;
    std::shared_ptr<const IntelligenceV2Entities> m_visible =
        std::make_shared<const IntelligenceV2Entities>();
    std::shared_ptr<const IntelligenceV2Entities> m_grewFrom;
    // Shared with a clustering pass on a worker while it reads them (then copied into a new list when the
    // list grows; grown in place otherwise).
    std::shared_ptr<std::vector<IntelligenceV2Point>> m_points = std::make_shared<std::vector<IntelligenceV2Point>>();
    // The record of each point (the points of a grown list are taken over from the list before).
    std::vector<const IntelligenceV2Entity*> m_pointRecords;
    quint64 m_savedRevision = 0;
    QStringList m_areas;
    int m_mappedCount = 0;
    int m_areaLocatedCount = 0;
    int m_projectLocatedCount = 0;
    bool m_loading = false;
    bool m_refreshing = false;
    std::optional<QString> m_error;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    quint64 m_generation = 0;
    bool m_disposed = false;
};
