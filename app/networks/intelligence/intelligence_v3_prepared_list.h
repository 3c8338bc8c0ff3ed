// A list of entities prepared for the workspace's rebuild of its visible list: each entity's starting
// price and map-point identity, the name order both ways, every search text in one block, and the list's
// area names. A large batch's list is prepared whole on the worker that decoded it, so the UI thread only
// takes the finished, shared, immutable result; the workspace's search index prepares other lists
// entry by entry in the same shape.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One map point: the entity's key, its location and how it was obtained; the signal is always "unavailable".
struct V3MapPoint {
    QString key;
    double lat = 0;
    double lng = 0;
    IntelligenceV3LocationKind locationKind = IntelligenceV3LocationKind::api;
};
using V3MapPoints = std::shared_ptr<const std::vector<V3MapPoint>>;

// The normalised texts of one entity as the search index keeps them.
struct V3ListEntry {
    QString search;        // title, area and server id
    QString title;         // the name order's text
    std::size_t identity;  // the number of its scope type and canonical id: one map point per identity
};

struct V3PreparedList {
    // The list when prepared whole (none when the search index prepares it entry by entry).
    std::shared_ptr<const IntelligenceV3Entities> list;
    // Each position's entry (prepared entry by entry only; empty when prepared whole).
    std::vector<const V3ListEntry*> entries;
    std::vector<std::optional<double>> prices;
    // Each position's identity number, every one below `identityBound`.
    std::vector<std::size_t> identity;
    std::size_t identityBound = 0;
    // Prepared whole only: the number of each identity text handed out (a later list grown from this one
    // numbers its new entities on from it).
    QHash<QString, std::size_t> identityNumbers;
    // Always filled when prepared whole; from the list's second rebuild on when entry by entry:
    std::vector<std::uint32_t> titleRank;  // each position's place in the order by title, then position
    QString searchBlock;                   // each entry's search text followed by a U+0000
    std::vector<qsizetype> searchStarts;   // where each entry's text starts in the block
    // Prepared whole only:
    std::vector<std::uint32_t> titleOrder;  // the positions in the order by title, then position
    QStringList areaNames;                  // the distinct non-empty area names, sorted
    // The map points in name order, one per identity (its first located entity): the workspace's points
    // when it shows the whole list in name order with no search and no area or project filter. The very
    // `previous` points given to v3PrepareList when they hold the same keys and locations.
    V3MapPoints namePoints;
    // The located entities by key (a key that comes twice: the later one in name order), as the map's
    // markers look the whole list's entities up.
    QHash<QString, IntelligenceV3EntityPtr> locatedByKey;

    // Whether the block and the ranks are filled.
    [[nodiscard]] bool complete() const { return !titleRank.empty() || prices.empty(); }
    // The positions of the entries whose search text contains `query`; none when the block is not
    // filled yet or the query holds a U+0000 (the caller then matches entry by entry).
    [[nodiscard]] std::optional<std::vector<bool>> matching(const QString& query) const;
    // Appends each search text (in list order) and its separator to the block.
    void fillSearchBlock(const std::vector<const QString*>& texts);
};

// Prepares `list` whole (its entities warmed, as a worker leaves them): for the worker. `previous`: the
// name-order points of the list prepared before, kept when the new ones are the same.
[[nodiscard]] std::shared_ptr<const V3PreparedList> v3PrepareList(std::shared_ptr<const IntelligenceV3Entities> list,
                                                                 V3MapPoints previous = {});

// Prepares `list` whole from `before`, the whole preparation of an earlier list of the same stream that
// `list` grew from: its entities in the same positions, some of them replaced by newer ones of the same
// key, new ones after them (each key once in the list, as a stream's lists hold them). Only the new and
// replaced entities are read; the name order is merged, not sorted again. Any other `list` is prepared as
// by v3PrepareList. For the worker.
[[nodiscard]] std::shared_ptr<const V3PreparedList> v3PrepareGrown(std::shared_ptr<const IntelligenceV3Entities> list,
                                                                  const std::shared_ptr<const V3PreparedList>& before,
                                                                  V3MapPoints previous = {});

// Whether two point lists hold the same keys and locations in the same order.
[[nodiscard]] bool v3SamePoints(const V3MapPoints& a, const V3MapPoints& b);

// The distinct non-empty area names of a list, sorted.
[[nodiscard]] QStringList v3AreaNames(const IntelligenceV3Entities& list);
