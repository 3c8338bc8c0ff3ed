// The derived state of the intelligence workspace: the filter record, the search index of an entity
// (normalised once per entity), the rebuild that turns the loaded entities into the visible list, the
// area names and the map points (the points keep their list object when no point changed, so the map
// clusters again only on a real change), and the saved records kept per account in the preferences.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "networks/intelligence/intelligence_v3_prepared_list.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class PreferenceStore;
}

enum class IntelligenceV3View { map, grid, saved };
enum class IntelligenceV3Sort { name, priceLow, priceHigh };

struct IntelligenceV3Filters {
    QString area;
    bool mapped = false;
    QString developer;
    std::optional<bool> ready;
    std::optional<double> minimumPrice;
    std::optional<double> maximumPrice;
    QString type;
    std::optional<int> year;
    QString payment;
    QString availability;

    [[nodiscard]] bool projectFiltered() const;
    [[nodiscard]] bool matches(const IntelligenceV3Entity& entity) const;
    // The set fields among all ten (the badge of the filter button).
    [[nodiscard]] int count() const;
};

// The normalised search and title texts of entities, computed once per entity object and dropped with it.
class V3SearchIndex {
public:
    using Entry = V3ListEntry;
    // The entry stays where it is while the entity lives (the index may grow meanwhile).
    [[nodiscard]] const Entry& of(const IntelligenceV3EntityPtr& entity);
    // Forgets entries whose entity is gone (their entities' memory, which the entries' weak references
    // keep, is let go on a worker).
    void prune();
    // The entries have doubled since the last prune: pruning now keeps the entries of batches let go
    // bounded at about twice what is alive. The owner prunes outside the step that adds them.
    [[nodiscard]] bool wantsPrune() const { return size() >= m_pruneAt; }
    // How many entries it holds (alive or not yet pruned).
    [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(m_entries.size()); }
    // How many identity numbers were handed out (every entry's identity is below it).
    [[nodiscard]] std::size_t identities() const { return static_cast<std::size_t>(m_identities.size()); }

    // A list of entities prepared for the rebuild: each one's entry, identity and starting price, in list
    // order, and (from the list's second rebuild on) each one's rank in the order by normalised title, then
    // list position, and all search texts in one block. Kept while the same entities come again in the
    // same order (every keystroke, every sort change), so a rebuild over an unchanged list neither looks
    // entries up nor compares titles again, and a search reads one block instead of every entry's text.
    // The list adopted last answers from its whole preparation.
    using Prepared = V3PreparedList;
    [[nodiscard]] const Prepared& prepare(const IntelligenceV3Entities& list);
    // A list prepared whole elsewhere (on a worker), or none: prepare() and areaNames() of that list answer
    // from it without a look-up. Whatever was prepared for an earlier list is let go on a worker.
    void adopt(std::shared_ptr<const Prepared> prepared);
    // The distinct non-empty area names of a list, sorted; kept while the same list comes again.
    [[nodiscard]] const QStringList& areaNames(const IntelligenceV3Entities& list);

private:
    [[nodiscard]] bool adopted(const IntelligenceV3Entities& list) const;

    std::shared_ptr<const Prepared> m_adopted;
    // Held (not only pointed at) so that an entity of the kept list cannot die and its address be reused
    // by another one that would then pass for it.
    IntelligenceV3Entities m_preparedList;
    Prepared m_prepared;
    IntelligenceV3Entities m_areaList;
    QStringList m_areaNames;
    QHash<const IntelligenceV3Entity*, std::pair<std::weak_ptr<const IntelligenceV3Entity>, std::shared_ptr<const Entry>>>
        m_entries;
    QHash<QString, std::size_t> m_identities;
    std::size_t m_pruneAt = kFirstPrune;
    static constexpr std::size_t kFirstPrune = 4096;
};

struct V3RebuildInput {
    const IntelligenceV3Entities* items = nullptr;          // the current layer's batch
    const IntelligenceV3Entities* searchResults = nullptr;  // directory matches
    const IntelligenceV3Entities* saved = nullptr;          // saved entities in saving order
    const std::vector<std::uint32_t>* itemRanks = nullptr;  // v3TitleRanks of `items`, when known
    // `items` prepared whole (on the worker that decoded them), when known.
    std::shared_ptr<const V3PreparedList> itemsPrepared;
    IntelligenceV3Layer layer = IntelligenceV3Layer::buildings;
    IntelligenceV3View view = IntelligenceV3View::map;
    QString searchText;
    IntelligenceV3Filters filters;
    IntelligenceV3Sort sort = IntelligenceV3Sort::name;
    V3MapPoints previousPoints;
};

struct V3RebuildResult {
    IntelligenceV3Entities visible;
    QStringList areaNames;
    V3MapPoints points;  // the previous object when no point changed
    // The items' whole preparation when `visible` is the whole list in name order (or its located part).
    std::shared_ptr<const V3PreparedList> whole;
};

[[nodiscard]] V3RebuildResult v3RebuildVisible(const V3RebuildInput& input, V3SearchIndex& index);

// The saved records of one account: "zelto.intelligence.v3.saved." + identity in the preferences.
class IntelligenceV3SavedRecords {
public:
    static constexpr char kStorageError[] = "Device storage unavailable";

    // `store` may be null (no preference service): every write then fails with the storage error.
    IntelligenceV3SavedRecords(QString identity, platform::PreferenceStore* store);

    [[nodiscard]] QString storageKey() const;
    [[nodiscard]] const IntelligenceV3Entities& entities() const { return m_entities; }
    [[nodiscard]] bool contains(const QString& key) const { return m_index.contains(key); }
    [[nodiscard]] const std::optional<QString>& storageError() const { return m_storageError; }

    // Saves or unsaves the entity and writes the whole list at once.
    void toggle(const IntelligenceV3EntityPtr& entity);
    // A catalogue entity with a saved key takes the restored one's place.
    void refresh(const IntelligenceV3EntityPtr& entity);
    // Reads the stored list; a damaged value sets the storage error and keeps what is in memory.
    void restore();

    // The preference value of a list of entities, and the entities of a value (rows without an id skipped).
    [[nodiscard]] static QString encode(const IntelligenceV3Entities& entities);
    [[nodiscard]] static IntelligenceV3Entities decode(const QString& text);

private:
    void persist();
    void put(const IntelligenceV3EntityPtr& entity);

    QString m_identity;
    platform::PreferenceStore* m_store;
    IntelligenceV3Entities m_entities;
    QHash<QString, std::size_t> m_index;
    std::optional<QString> m_storageError;
};
