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

std::shared_ptr<const V3PreparedList> v3PrepareList(std::shared_ptr<const IntelligenceV3Entities> list,
                                                    V3MapPoints previous) {
    auto prepared = std::make_shared<V3PreparedList>();
    const IntelligenceV3Entities& entities = *list;
    prepared->prices.reserve(entities.size());
    prepared->identity.reserve(entities.size());
    std::vector<const QString*> texts;
    texts.reserve(entities.size());
    QHash<QString, std::size_t> identities;
    identities.reserve(static_cast<qsizetype>(entities.size()));
    for (const IntelligenceV3EntityPtr& entity : entities) {
        prepared->prices.push_back(entity->startingPrice());
        const QString identity = v3ScopeType(*entity) + QLatin1Char(':') + v3CanonicalId(*entity);
        auto known = identities.constFind(identity);
        if (known == identities.cend()) {
            known = identities.insert(identity, static_cast<std::size_t>(identities.size()));
        }
        prepared->identity.push_back(*known);
        texts.push_back(&entity->searchText());
    }
    prepared->identityBound = static_cast<std::size_t>(identities.size());
    prepared->fillSearchBlock(texts);
    prepared->titleRank = v3TitleRanks(entities);
    prepared->titleOrder.resize(entities.size());
    for (std::uint32_t position = 0; position < prepared->titleRank.size(); ++position) {
        prepared->titleOrder[prepared->titleRank[position]] = position;
    }
    prepared->areaNames = v3AreaNames(entities);
    auto points = std::make_shared<std::vector<V3MapPoint>>();
    points->reserve(entities.size());
    std::vector<bool> taken(prepared->identityBound);
    prepared->locatedByKey.reserve(static_cast<qsizetype>(entities.size()));
    for (const std::uint32_t position : prepared->titleOrder) {
        const IntelligenceV3Entity& entity = *entities[position];
        const std::optional<LatLng> location = entity.location();
        if (location) {
            prepared->locatedByKey.insert(entity.key(), entities[position]);
        }
        if (!location || taken[prepared->identity[position]]) {
            continue;
        }
        taken[prepared->identity[position]] = true;
        points->push_back({entity.key(), location->lat, location->lng, entity.locationKind()});
    }
    V3MapPoints made = std::move(points);
    prepared->namePoints = v3SamePoints(previous, made) ? std::move(previous) : std::move(made);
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
