// The intelligence workspace's filters, visible list, map points and saved records.
#include "services/intelligence/intelligence_v3_workspace_list.h"

#include "models/intelligence/intelligence_v3_publication.h"
#include "platform/preference_store.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include <QStringMatcher>

#include <boost/json/array.hpp>

#include <algorithm>
#include <array>

// Turns the loaded entities into the workspace's visible list, map points and area names, and
// keeps the saved records. v3RebuildVisible drives the first part: it hands the index what a
// worker prepared, picks the candidates for the view, then filters, sorts and places them.
// V3SearchIndex holds search texts, title ranks and identity numbers between rebuilds and reuses
// them while a list has the same entity objects in the same order. The index must get the worker's
// preparation before it is asked for names or entries. Saved records are stored as short identity
// rows and need no index.
bool IntelligenceV3Filters::projectFiltered() const {
    return !developer.isEmpty() || ready || minimumPrice || maximumPrice || !type.isEmpty() || year || !payment.isEmpty() ||
           !availability.isEmpty();
}

// Area and location apply to any layer; the other filters are about projects, so once one is set,
// entities of other layers fail. A record that lacks a wanted field fails too, instead of passing
// as unknown.
bool IntelligenceV3Filters::matches(const IntelligenceV3Entity& entity) const {
    if (!area.isEmpty() && v3Normalize(entity.area()) != v3Normalize(area)) {
        return false;
    }
    if (mapped && !entity.location()) {
        return false;
    }
    if (!projectFiltered()) {
        return true;
    }
    if (entity.layer() != IntelligenceV3Layer::projects) {
        return false;
    }
    const boost::json::object& record = entity.record();
    if (!developer.isEmpty() && v3Normalize(entity.developer()) != v3Normalize(developer)) {
        return false;
    }
    if (ready) {
        const boost::json::value* value = record.if_contains("ready");
        if (value == nullptr || !value->is_bool() || value->get_bool() != *ready) {
            return false;
        }
    }
    const std::optional<double> price = entity.startingPrice();
    // Both bounds are inclusive and a missing price fails either: with a minimum of 1,000,000, a
    // price of exactly 1,000,000 stays.
    if (minimumPrice && (!price || *price < *minimumPrice)) {
        return false;
    }
    if (maximumPrice && (!price || *price > *maximumPrice)) {
        return false;
    }
    if (!type.isEmpty()) {
        const boost::json::value* types = record.if_contains("propertyTypes");
        // Types are normalised on both sides, and an entry that is not a string is compared by its
        // number text; payment tags further down must match exactly.
        const QString wanted = v3Normalize(type);
        if (types == nullptr || !types->is_array() ||
            std::none_of(types->get_array().begin(), types->get_array().end(), [&wanted](const boost::json::value& t) {
                return v3Normalize(t.is_string() ? v3StringOf(&t) : v3JsonNumberText(t)) == wanted;
            })) {
            return false;
        }
    }
    if (year) {
        const auto handover = v3Date(record.if_contains("handoverDate"));
        if (!handover || handover->year() != *year) {
            return false;
        }
    }
    if (!payment.isEmpty()) {
        const boost::json::value* tags = record.if_contains("paymentTags");
        const std::string wanted = payment.toStdString();
        if (tags == nullptr || !tags->is_array() ||
            std::none_of(tags->get_array().begin(), tags->get_array().end(),
                         [&wanted](const boost::json::value& t) { return t.is_string() && t.get_string() == wanted; })) {
            return false;
        }
    }
    return availability.isEmpty() || v3IsText(record.if_contains("availabilityStatus"), availability.toStdString());
}

// An area with both price bounds gives 3, and `ready` counts when set to false as well, since
// has_value is what is tested.
int IntelligenceV3Filters::count() const {
    return static_cast<int>(!area.isEmpty()) + static_cast<int>(mapped) + static_cast<int>(!developer.isEmpty()) +
           static_cast<int>(ready.has_value()) + static_cast<int>(minimumPrice.has_value()) +
           static_cast<int>(maximumPrice.has_value()) + static_cast<int>(!type.isEmpty()) +
           static_cast<int>(year.has_value()) + static_cast<int>(!payment.isEmpty()) +
           static_cast<int>(!availability.isEmpty());
}

// Builds an entity's entry on first use. The map is keyed by address, and a new entity can get the
// address of a destroyed one; the expired weak reference tells the two apart, and the entry is
// built again.
const V3SearchIndex::Entry& V3SearchIndex::of(const IntelligenceV3EntityPtr& entity) {
    auto found = m_entries.find(entity.get());
    if (found == m_entries.end() || found->first.expired()) {
        const QString identity = v3ScopeType(*entity) + QLatin1Char(':') + v3CanonicalId(*entity);
        auto known = m_identities.constFind(identity);
        if (known == m_identities.cend()) {
            // Numbers run from 0 in order of first appearance. Entities with the same scope type
            // and canonical id share one, which later gives them a single map point.
            known = m_identities.insert(identity, static_cast<std::size_t>(m_identities.size()));
        }
        const std::size_t number = *known;
        // Held by shared pointer so that the Entry keeps its address when the hash grows;
        // `prepare` stores plain pointers to it.
        auto entry = std::make_shared<const Entry>(Entry{entity->searchText(), entity->sortTitle(), number});
        found = m_entries.insert(entity.get(), {entity, std::move(entry)});
    }
    return *found->second;
}

void V3SearchIndex::prune() {
    // The entries' last references to the entities' memory are let go on a worker.
    std::vector<std::pair<std::weak_ptr<const IntelligenceV3Entity>, std::shared_ptr<const Entry>>> gone;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first.expired()) {
            gone.push_back(std::move(it.value()));
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    worker_task::release(std::move(gone));
    // The threshold follows the live entries: 10,000 of them set it to 20,000, or to kFirstPrune
    // if that is larger.
    m_pruneAt = std::max(kFirstPrune, 2 * static_cast<std::size_t>(m_entries.size()));
}

namespace {

// Compares addresses in order, not contents: a reloaded entity is a different object even with an
// equal record, so what was prepared for the old one is not reused.
bool sameEntities(const IntelligenceV3Entities& kept, const IntelligenceV3Entities& list) {
    return kept.size() == list.size() &&
           std::equal(kept.begin(), kept.end(), list.begin(), [](const auto& a, const auto& b) { return a.get() == b.get(); });
}

}  // namespace

bool V3SearchIndex::adopted(const IntelligenceV3Entities& list) const {
    return m_adopted && (m_adopted->list.get() == &list || sameEntities(*m_adopted->list, list));
}

void V3SearchIndex::adopt(std::shared_ptr<const Prepared> prepared) {
    // Also true when both are null, so rebuilds without a worker's preparation keep m_prepared and
    // m_areaList from one to the next.
    if (prepared == m_adopted) {
        return;
    }
    // What was prepared for the lists before (their entities among it) goes on a worker.
    struct Earlier {
        std::shared_ptr<const Prepared> adopted;
        IntelligenceV3Entities preparedList;
        Prepared prepared;
        IntelligenceV3Entities areaList;
    };
    worker_task::release(Earlier{std::exchange(m_adopted, std::move(prepared)), std::exchange(m_preparedList, {}),
                                 std::exchange(m_prepared, {}), std::exchange(m_areaList, {})});
    m_areaNames.clear();
}

// Answers from the adopted preparation, from the list of the last build, or by a new build. Use
// the returned reference only until the index prepares another list or adopts another preparation.
const V3SearchIndex::Prepared& V3SearchIndex::prepare(const IntelligenceV3Entities& list) {
    if (adopted(list)) {
        return *m_adopted;
    }
    if (sameEntities(m_preparedList, list)) {
        // Title ranks and the search block are left out of the first build and made when the same
        // list comes again, so a list seen once does not pay for them.
        if (m_prepared.titleRank.empty() && !list.empty()) {
            m_prepared.titleRank = v3TitleRanks(list);
            std::vector<const QString*> texts;
            texts.reserve(m_prepared.entries.size());
            for (const Entry* entry : m_prepared.entries) {
                texts.push_back(&entry->search);
            }
            m_prepared.fillSearchBlock(texts);
        }
        return m_prepared;
    }
    m_prepared = {};
    if (const auto wanted = static_cast<qsizetype>(m_entries.size() + list.size()); m_entries.capacity() < wanted) {
        m_entries.reserve(wanted);
    }
    m_prepared.entries.reserve(list.size());
    m_prepared.prices.reserve(list.size());
    m_prepared.identity.reserve(list.size());
    for (const IntelligenceV3EntityPtr& entity : list) {
        const Entry& entry = of(entity);
        m_prepared.entries.push_back(&entry);
        m_prepared.identity.push_back(entry.identity);
        m_prepared.prices.push_back(entity->startingPrice());
    }
    // Read after the loop, which may have handed out new numbers; each one in `identity` is then
    // below the bound, as the rebuild's `taken` table needs.
    m_prepared.identityBound = identities();
    // The copy also keeps the entities alive, so their entries do not expire and the pointers in
    // m_prepared.entries stay valid.
    m_preparedList = list;
    return m_prepared;
}

const QStringList& V3SearchIndex::areaNames(const IntelligenceV3Entities& list) {
    if (adopted(list)) {
        return m_adopted->areaNames;
    }
    if (sameEntities(m_areaList, list)) {
        return m_areaNames;
    }
    m_areaNames = v3AreaNames(list);
    m_areaList = list;
    return m_areaNames;
}

V3RebuildResult v3RebuildVisible(const V3RebuildInput& input, V3SearchIndex& index) {
    static const IntelligenceV3Entities kNone;
    const IntelligenceV3Entities& items = input.items != nullptr ? *input.items : kNone;
    // The worker's preparation counts only if it was made for these very entities; otherwise null
    // is adopted, which drops an earlier one as well.
    const bool itemsWhole = input.itemsPrepared && input.itemsPrepared->list &&
                            (input.itemsPrepared->list.get() == &items || sameEntities(*input.itemsPrepared->list, items));
    index.adopt(itemsWhole ? input.itemsPrepared : nullptr);
    V3RebuildResult result;
    // Taken from the loaded items before view, search and filters, so choosing an area does not
    // shrink the choice of areas.
    result.areaNames = index.areaNames(items);
    const QString query = v3Normalize(input.searchText);
    const QStringMatcher matcher(query);
    IntelligenceV3Entities merged;
    const IntelligenceV3Entities* candidates = &items;
    if (input.view == IntelligenceV3View::saved) {
        candidates = input.saved != nullptr ? input.saved : &kNone;
    } else {
        const bool searchable = input.layer == IntelligenceV3Layer::buildings || input.layer == IntelligenceV3Layer::all ||
                                input.layer == IntelligenceV3Layer::projects;
        if (searchable && !query.isEmpty() && input.searchResults != nullptr && !input.searchResults->empty()) {
            merged = items;
            QHash<QString, std::size_t> position;
            position.reserve(static_cast<qsizetype>(merged.size()));
            for (std::size_t i = 0; i < merged.size(); ++i) {
                position.insert(merged[i]->key(), i);
            }
            // A result replaces the loaded entity with the same key in its place, and a new one
            // goes to the end: items A, B with results B', C give A, B', C. Appended keys enter
            // `position` too, so a repeated result makes no second row.
            for (const IntelligenceV3EntityPtr& found : *input.searchResults) {
                if (const auto at = position.constFind(found->key()); at != position.cend()) {
                    merged[*at] = found;
                } else {
                    position.insert(found->key(), merged.size());
                    merged.push_back(found);
                }
            }
            candidates = &merged;
        }
    }
    // Rows point into the candidates; the price is read once per row and the title order falls back to
    // the candidates' order, so one sort gives both orders. The candidates' entries (and, once the same
    // list is rebuilt again, their title ranks) come prepared from the index, or whole from the worker.
    const V3SearchIndex::Prepared& prepared = index.prepare(*candidates);
    struct Row {
        const IntelligenceV3EntityPtr* entity;
        std::optional<double> price;
        std::uint32_t position;  // in the candidates
    };
    // None means no query, or that the prepared list gave no answer to it; in the second case
    // `consider` searches the text itself.
    const std::optional<std::vector<bool>> found =
        query.isEmpty() ? std::nullopt : prepared.matching(query);
    std::vector<Row> rows;
    rows.reserve(candidates->size());
    const auto consider = [&](std::uint32_t i) {
        if (found && !(*found)[i]) {
            return;
        }
        const IntelligenceV3EntityPtr& entity = (*candidates)[i];
        if (!input.filters.matches(*entity)) {
            return;
        }
        if (!found && !query.isEmpty() && matcher.indexIn(entity->searchText()) < 0) {
            return;
        }
        rows.push_back({&entity, prepared.prices[i], i});
    };
    // The name order: the prepared list's, else the one the worker made for the items.
    const bool itemRanks = prepared.titleRank.empty() && candidates == &items && input.itemRanks != nullptr &&
                           input.itemRanks->size() == items.size();
    const std::vector<std::uint32_t>& rank = itemRanks ? *input.itemRanks : prepared.titleRank;
    const auto byTitle = [&rank, candidates](const Row& a, const Row& b) {
        if (!rank.empty()) {
            return rank[a.position] < rank[b.position];
        }
        const int order = QString::compare((*candidates)[a.position]->sortTitle(), (*candidates)[b.position]->sortTitle());
        // std::sort may reorder equal elements, so equal titles are settled by position and the
        // order stays the same between rebuilds.
        return order != 0 ? order < 0 : a.position < b.position;
    };
    if (input.sort == IntelligenceV3Sort::name && prepared.titleOrder.size() == candidates->size()) {
        // Taken in the name order itself: nothing to sort.
        for (const std::uint32_t i : prepared.titleOrder) {
            consider(i);
        }
    } else {
        for (std::uint32_t i = 0; i < candidates->size(); ++i) {
            consider(i);
        }
        if (input.sort == IntelligenceV3Sort::name) {
            std::sort(rows.begin(), rows.end(), byTitle);
        } else {
            const bool low = input.sort == IntelligenceV3Sort::priceLow;
            std::sort(rows.begin(), rows.end(), [low, &byTitle](const Row& a, const Row& b) {
                // Rows with a price come first in both directions: 900,000, 1,200,000, none for
                // low and 1,200,000, 900,000, none for high. Equal or missing prices fall to the
                // title order.
                if (a.price && b.price && *a.price != *b.price) {
                    return low ? *a.price < *b.price : *a.price > *b.price;
                }
                if (a.price.has_value() != b.price.has_value()) {
                    return a.price.has_value();
                }
                return byTitle(a, b);
            });
        }
    }
    result.visible.reserve(rows.size());
    // The whole list in name order (or its located part): the worker made its points, one per identity.
    const bool namePoints = &prepared == input.itemsPrepared.get() && prepared.namePoints && query.isEmpty() &&
                            input.filters.area.isEmpty() && !input.filters.projectFiltered() &&
                            input.sort == IntelligenceV3Sort::name;
    if (namePoints) {
        for (const Row& row : rows) {
            result.visible.push_back(*row.entity);
        }
        result.points =
            v3SamePoints(input.previousPoints, prepared.namePoints) ? input.previousPoints : prepared.namePoints;
        result.whole = input.itemsPrepared;
        return result;
    }
    // The previous points are kept while every point matches them in order; a new list is made only
    // from the first difference on.
    const std::vector<V3MapPoint>* previous = input.previousPoints.get();
    std::shared_ptr<std::vector<V3MapPoint>> points;
    std::size_t same = 0;
    std::vector<bool> taken(prepared.identityBound);
    for (const Row& row : rows) {
        const IntelligenceV3Entity& entity = **row.entity;
        result.visible.push_back(*row.entity);
        const std::optional<LatLng> location = entity.location();
        // Tested before the identity is taken, so an entity without a location does not use up the
        // point of a located one with the same identity.
        if (!location) {
            continue;
        }
        const std::size_t identity = prepared.identity[row.position];
        if (taken[identity]) {
            continue;
        }
        taken[identity] = true;
        // `same` counts the leading points that match: with P1, P2, P3 before and P1, P2, P4 now
        // it reaches 2, and the new list starts as P1, P2 and then takes P4.
        if (!points) {
            if (previous != nullptr && same < previous->size()) {
                const V3MapPoint& old = (*previous)[same];
                if (old.key == entity.key() && old.lat == location->lat && old.lng == location->lng) {
                    ++same;
                    continue;
                }
            }
            points = std::make_shared<std::vector<V3MapPoint>>();
            points->reserve(rows.size());
            if (previous != nullptr) {
                points->assign(previous->begin(), previous->begin() + static_cast<std::ptrdiff_t>(same));
            }
        }
        points->push_back({entity.key(), location->lat, location->lng, entity.locationKind()});
    }
    if (points) {
        result.points = std::move(points);
    } else if (previous != nullptr && same == previous->size()) {
        result.points = input.previousPoints;
    } else {
        // The points that are left all matched but are fewer than before: P1, P2, P3 cut to P1,
        // P2. With no previous list this gives an empty list, not null.
        auto kept = std::make_shared<std::vector<V3MapPoint>>();
        if (previous != nullptr) {
            kept->assign(previous->begin(), previous->begin() + static_cast<std::ptrdiff_t>(same));
        }
        result.points = std::move(kept);
    }
    return result;
}

// ---- Saved records ----------------------------------------------------------------------------------

IntelligenceV3SavedRecords::IntelligenceV3SavedRecords(QString identity, platform::PreferenceStore* store)
    : m_identity(std::move(identity)), m_store(store) {}

QString IntelligenceV3SavedRecords::storageKey() const {
    return QStringLiteral("zelto.intelligence.v3.saved.") + m_identity;
}

// Stores a short identity instead of the whole record, so a restored entity has just these fields
// until `refresh` brings a fuller one. Null values are left out like missing ones.
QString IntelligenceV3SavedRecords::encode(const IntelligenceV3Entities& entities) {
    static constexpr std::array<std::string_view, 10> kKeys = {
        "id",          "rootId", "canonicalBuildingId", "name", "officialName", "officialAreaName", "canonicalAreaId",
        "aliasOf", "identityStatus", "cohortBuildingCount"};
    boost::json::array rows;
    for (const IntelligenceV3EntityPtr& entity : entities) {
        boost::json::object identity;
        const auto copy = [&](std::string_view key) {
            if (const boost::json::value* value = entity->record().if_contains(key); value != nullptr && !value->is_null()) {
                identity[key] = *value;
            }
        };
        std::for_each(kKeys.begin(), kKeys.end(), copy);
        if (entity->layer() == IntelligenceV3Layer::projects) {
            copy("district");
            copy("developer");
        }
        rows.push_back(boost::json::object{{"type", v3ScopeType(*entity).toStdString()}, {"identity", std::move(identity)}});
    }
    return QString::fromStdString(json_write::serialize(rows));
}

// A row without an id is skipped instead of failing the whole list, and a type other than "area"
// or "project" becomes a building.
IntelligenceV3Entities IntelligenceV3SavedRecords::decode(const QString& text) {
    const boost::json::value decoded = json_read::parse(text.toUtf8());
    IntelligenceV3Entities out;
    for (const boost::json::object& row : v3Rows(&decoded)) {
        boost::json::object identity = v3Map(row.if_contains("identity"));
        if (v3Text(identity, {"id"}).isEmpty()) {
            continue;
        }
        const IntelligenceV3Layer layer = v3IsText(row.if_contains("type"), "area")      ? IntelligenceV3Layer::areas
                                          : v3IsText(row.if_contains("type"), "project") ? IntelligenceV3Layer::projects
                                                                                          : IntelligenceV3Layer::buildings;
        out.push_back(makeV3Entity(std::move(identity), layer));
    }
    return out;
}

// m_index maps a key to its place in m_entities, so both must change together. A known key is
// replaced where it stands, which keeps the saved order.
void IntelligenceV3SavedRecords::put(const IntelligenceV3EntityPtr& entity) {
    if (const auto found = m_index.constFind(entity->key()); found != m_index.cend()) {
        m_entities[*found] = entity;
        return;
    }
    m_index.insert(entity->key(), m_entities.size());
    m_entities.push_back(entity);
}

void IntelligenceV3SavedRecords::toggle(const IntelligenceV3EntityPtr& entity) {
    if (const auto found = m_index.constFind(entity->key()); found != m_index.cend()) {
        m_entities.erase(m_entities.begin() + static_cast<std::ptrdiff_t>(*found));
        // Entities after the erased one move down by one, so the index is built anew: removing A
        // from A, B, C takes B from 1 to 0 and C from 2 to 1.
        m_index.clear();
        for (std::size_t i = 0; i < m_entities.size(); ++i) {
            m_index.insert(m_entities[i]->key(), i);
        }
    } else {
        put(entity);
    }
    persist();
}

// Swaps a saved entity for a newer object in memory and ignores unsaved ones; the store is not
// written here.
void IntelligenceV3SavedRecords::refresh(const IntelligenceV3EntityPtr& entity) {
    if (m_index.contains(entity->key())) {
        put(entity);
    }
}

// Writes the whole list. A failed or missing store sets the error but leaves the change in memory,
// and the next write that succeeds clears the error.
void IntelligenceV3SavedRecords::persist() {
    const QString text = encode(m_entities);
    const bool stored = m_store != nullptr && m_store->setText(storageKey(), text);
    m_storageError = stored ? std::nullopt : std::optional<QString>(QString::fromLatin1(kStorageError));
}

void IntelligenceV3SavedRecords::restore() {
    if (m_store == nullptr) {
        m_storageError = QString::fromLatin1(kStorageError);
        return;
    }
    const std::optional<QString> text = m_store->getText(storageKey());
    if (!text) {
        return;
    }
    try {
        // `decode` finishes before the first `put`, so text that cannot be parsed adds no records
        // at all.
        for (const IntelligenceV3EntityPtr& entity : decode(*text)) {
            put(entity);
        }
    } catch (const json_read::JsonReadError&) {
        m_storageError = QString::fromLatin1(kStorageError);
    }
}
