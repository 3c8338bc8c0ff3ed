// A list of entities prepared for the workspace's rebuild, whole (on a worker) or entry by entry.
#include "networks/intelligence/intelligence_v3_prepared_list.h"

#include "models/intelligence/intelligence_v3_publication.h"

#include <QHash>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>

std::optional<std::vector<bool>> V3PreparedList::matching(const QString& query) const {
    if (searchStarts.size() != prices.size() || query.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    std::vector<bool> found(prices.size());
    const QStringMatcher matcher(query);
    qsizetype from = 0;
    for (qsizetype at = matcher.indexIn(searchBlock, from); at >= 0; at = matcher.indexIn(searchBlock, from)) {
        // A match never runs over an entry's end: the separator is not in the query.
        const auto next = std::upper_bound(searchStarts.begin(), searchStarts.end(), at);
        const auto position = static_cast<std::size_t>(next - searchStarts.begin()) - 1;
        found[position] = true;
        if (next == searchStarts.end()) {
            break;
        }
        from = *next;
    }
    return found;
}

void V3PreparedList::fillSearchBlock(const std::vector<const QString*>& texts) {
    qsizetype length = 0;
    for (const QString* text : texts) {
        length += text->size() + 1;
    }
    searchBlock.reserve(searchBlock.size() + length);
    searchStarts.reserve(searchStarts.size() + texts.size());
    for (const QString* text : texts) {
        searchStarts.push_back(searchBlock.size());
        searchBlock.append(*text);
        searchBlock.append(QChar(u'\0'));
    }
}

namespace {

QString identityText(const IntelligenceV3Entity& entity) {
    return v3ScopeType(entity) + QLatin1Char(':') + v3CanonicalId(entity);
}

std::size_t numberOf(QHash<QString, std::size_t>& numbers, const IntelligenceV3Entity& entity) {
    const QString identity = identityText(entity);
    auto known = numbers.constFind(identity);
    if (known == numbers.cend()) {
        known = numbers.insert(identity, static_cast<std::size_t>(numbers.size()));
    }
    return *known;
}

// The name order by title, then position.
bool titleBefore(const IntelligenceV3Entities& entities, std::uint32_t a, std::uint32_t b) {
    const int order = QString::compare(entities[a]->sortTitle(), entities[b]->sortTitle());
    return order != 0 ? order < 0 : a < b;
}

// The ranks, the search block and the name-order points of a list whose prices, identities and name
// order are set; the located entities by key too when `byKey`. `searchKept` entries at the list's
// start already have their search texts in `prepared`'s block.
void finish(V3PreparedList& prepared, const IntelligenceV3Entities& entities, V3MapPoints previous, bool byKey,
            std::size_t searchKept = 0) {
    prepared.titleRank.resize(entities.size());
    for (std::uint32_t rank = 0; rank < prepared.titleOrder.size(); ++rank) {
        prepared.titleRank[prepared.titleOrder[rank]] = rank;
    }
    std::vector<const QString*> texts;
    texts.reserve(entities.size() - searchKept);
    for (std::size_t i = searchKept; i < entities.size(); ++i) {
        texts.push_back(&entities[i]->searchText());
    }
    prepared.fillSearchBlock(texts);
    auto points = std::make_shared<std::vector<V3MapPoint>>();
    points->reserve(entities.size());
    std::vector<bool> taken(prepared.identityBound);
    if (byKey) {
        prepared.locatedByKey.reserve(static_cast<qsizetype>(entities.size()));
    }
    for (const std::uint32_t position : prepared.titleOrder) {
        const IntelligenceV3Entity& entity = *entities[position];
        const std::optional<LatLng> location = entity.location();
        if (location && byKey) {
            prepared.locatedByKey.insert(entity.key(), entities[position]);
        }
        if (!location || taken[prepared.identity[position]]) {
            continue;
        }
        taken[prepared.identity[position]] = true;
        points->push_back({entity.key(), location->lat, location->lng, entity.locationKind()});
    }
    V3MapPoints made = std::move(points);
    prepared.namePoints = v3SamePoints(previous, made) ? std::move(previous) : std::move(made);
}

}  // namespace

std::shared_ptr<const V3PreparedList> v3PrepareList(std::shared_ptr<const IntelligenceV3Entities> list,
                                                    V3MapPoints previous) {
    auto prepared = std::make_shared<V3PreparedList>();
    const IntelligenceV3Entities& entities = *list;
    prepared->prices.reserve(entities.size());
    prepared->identity.reserve(entities.size());
    prepared->identityNumbers.reserve(static_cast<qsizetype>(entities.size()));
    for (const IntelligenceV3EntityPtr& entity : entities) {
        prepared->prices.push_back(entity->startingPrice());
        prepared->identity.push_back(numberOf(prepared->identityNumbers, *entity));
    }
    prepared->identityBound = static_cast<std::size_t>(prepared->identityNumbers.size());
    prepared->titleOrder.resize(entities.size());
    const std::vector<std::uint32_t> ranks = v3TitleRanks(entities);
    for (std::uint32_t position = 0; position < ranks.size(); ++position) {
        prepared->titleOrder[ranks[position]] = position;
    }
    prepared->areaNames = v3AreaNames(entities);
    finish(*prepared, entities, std::move(previous), true);
    prepared->list = std::move(list);
    return prepared;
}

std::shared_ptr<const V3PreparedList> v3PrepareGrown(std::shared_ptr<const IntelligenceV3Entities> list,
                                                     const std::shared_ptr<const V3PreparedList>& before,
                                                     V3MapPoints previous) {
    if (!before || !before->list || before->titleOrder.size() != before->list->size() ||
        before->prices.size() != before->list->size() || before->list->size() > list->size()) {
        return v3PrepareList(std::move(list), std::move(previous));
    }
    const IntelligenceV3Entities& old = *before->list;
    const IntelligenceV3Entities& entities = *list;
    // The positions whose entity is new: replaced (the same key) or added after the earlier list.
    std::vector<std::uint32_t> changed;
    bool areasKept = true;
    for (std::uint32_t i = 0; i < old.size(); ++i) {
        if (entities[i].get() == old[i].get()) {
            continue;
        }
        if (entities[i]->key() != old[i]->key()) {
            return v3PrepareList(std::move(list), std::move(previous));
        }
        areasKept = areasKept && entities[i]->area() == old[i]->area();
        changed.push_back(i);
    }
    for (auto i = static_cast<std::uint32_t>(old.size()); i < entities.size(); ++i) {
        changed.push_back(i);
    }
    auto prepared = std::make_shared<V3PreparedList>();
    prepared->prices = before->prices;
    prepared->identity = before->identity;
    prepared->identityNumbers = before->identityNumbers;
    prepared->prices.resize(entities.size());
    prepared->identity.resize(entities.size());
    std::vector<bool> moved(entities.size());
    for (const std::uint32_t i : changed) {
        prepared->prices[i] = entities[i]->startingPrice();
        prepared->identity[i] = numberOf(prepared->identityNumbers, *entities[i]);
        moved[i] = true;
    }
    prepared->identityBound = static_cast<std::size_t>(prepared->identityNumbers.size());
    // The name order: the kept entities in their earlier order, merged with the new ones sorted.
    const auto before_ = [&entities](std::uint32_t a, std::uint32_t b) { return titleBefore(entities, a, b); };
    std::sort(changed.begin(), changed.end(), before_);
    std::vector<std::uint32_t> kept;
    kept.reserve(old.size());
    for (const std::uint32_t position : before->titleOrder) {
        if (!moved[position]) {
            kept.push_back(position);
        }
    }
    // Each new entry goes where a merge would put it, found by bisection (the order is strict, so no two
    // entries tie): a few comparisons each, rather than one for every kept entry.
    prepared->titleOrder.reserve(entities.size());
    auto from = kept.cbegin();
    for (const std::uint32_t position : changed) {
        const auto at = std::lower_bound(from, kept.cend(), position, before_);
        prepared->titleOrder.insert(prepared->titleOrder.end(), from, at);
        prepared->titleOrder.push_back(position);
        from = at;
    }
    prepared->titleOrder.insert(prepared->titleOrder.end(), from, kept.cend());
    // The area names: the earlier ones with the new entities' added, unless a replaced entity moved area.
    if (areasKept) {
        prepared->areaNames = before->areaNames;
        for (const std::uint32_t i : changed) {
            const QString& area = entities[i]->area();
            if (area.isEmpty()) {
                continue;
            }
            const auto at = std::lower_bound(prepared->areaNames.begin(), prepared->areaNames.end(), area);
            if (at == prepared->areaNames.end() || *at != area) {
                prepared->areaNames.insert(at, area);
            }
        }
    } else {
        prepared->areaNames = v3AreaNames(entities);
    }
    // The located entities by key: the earlier ones, with each new entity in its key's place.
    prepared->locatedByKey = before->locatedByKey;
    for (const std::uint32_t i : changed) {
        if (entities[i]->location()) {
            prepared->locatedByKey.insert(entities[i]->key(), entities[i]);
        } else {
            prepared->locatedByKey.remove(entities[i]->key());
        }
    }
    // The search block: the earlier one with the added entries' texts, unless a replaced entity's text changed.
    const bool searchKept =
        before->searchStarts.size() == old.size() &&
        std::all_of(changed.cbegin(), changed.cend(), [&old, &entities](std::uint32_t i) {
            return i >= old.size() || entities[i]->searchText() == old[i]->searchText();
        });
    if (searchKept) {
        prepared->searchBlock = before->searchBlock;
        prepared->searchStarts = before->searchStarts;
    }
    finish(*prepared, entities, std::move(previous), false, searchKept ? old.size() : 0);
    prepared->list = std::move(list);
    return prepared;
}

bool v3SamePoints(const V3MapPoints& a, const V3MapPoints& b) {
    if (a == b) {
        return true;
    }
    if (!a || !b || a->size() != b->size()) {
        return false;
    }
    return std::equal(a->begin(), a->end(), b->begin(), [](const V3MapPoint& x, const V3MapPoint& y) {
        return x.lat == y.lat && x.lng == y.lng && x.key == y.key;
    });
}

QStringList v3AreaNames(const IntelligenceV3Entities& list) {
    QStringList names;
    QSet<QString> seen;
    for (const IntelligenceV3EntityPtr& entity : list) {
        const QString& area = entity->area();
        if (area.isEmpty()) {
            continue;
        }
        const qsizetype before = seen.size();
        seen.insert(area);
        if (seen.size() != before) {
            names.append(area);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
