// The market-intelligence service's directory pages (the catalogue's pages of buildings or areas, and the
// building directory search) read with simdjson's On-Demand API: each row's members read where they
// stand into the fields its entity shows, the row itself kept as its JSON text, whose tree is made only
// when something reads the whole record (a detail, a save). A key given twice is read as its last value,
// as the record's tree keeps it.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "networks/intelligence/intelligence_v3_read_cache.h"
#include "utils/text_index.h"

#include <QByteArray>
#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Canonical building id → the located building (its record is the located row).
using V3LocatedRows = TextIndex<IntelligenceV3EntityPtr>;

// The two kinds of directory page: the catalogue's ("meta", "items", "nextCursor"; each row joined with
// the approved locations and its "name" taken from "officialName" when missing) and the search's
// ("cohortSha256", "records", "total"; each row given its canonical id and approved point).
enum class V3DirectoryKind { catalogue, search };

struct V3DirectoryRow {
    // The row's JSON text: a place in its page's padded copy, which the page's rows share.
    QByteArray block;
    qsizetype offset = 0;
    qsizetype size = 0;
    // The entity's fields for its kind and layer (the title with the catalogue's "name" in place), but
    // its point and key, which its join gives; its order and search texts when the reader was asked for them.
    V3EntityFields fields;
    // v3Text of "rootId", "id" (buildings: the record's "canonicalBuildingId"), else of
    // "canonicalBuildingId", "rootId", "id": the entity's canonical id.
    QString canonicalId;
    // "locationStatus" is the text "approved_building_point".
    bool approved = false;
    // The catalogue's row has no "name" (or a null one): its record's is its "officialName".
    bool nameFromOfficial = false;
    // The row's members a map point is read from ("lat", "location", "geometry", …), when it has any.
    std::shared_ptr<const boost::json::object> pointMembers;
    // The row's own "mapYieldAvailable" and "mapGrowthAvailable" are true.
    bool yieldAvailable = false;
    bool growthAvailable = false;
    // "aliasOf" and "cohortBuildingCount" as given (null when missing): the catalogue's cards read them.
    boost::json::value aliasOf;
    boost::json::value cohortBuildingCount;

    [[nodiscard]] std::string_view text() const {
        return {block.constData() + offset, static_cast<std::size_t>(size)};
    }
};

// One directory page as read.
struct V3DirectoryPage {
    // The catalogue's "meta" "cohort", or the search's "cohortSha256" (v3Text).
    QString cohort;
    // The catalogue's "meta" "identityCheckedAt" (v3Date).
    std::optional<dart::DartDateTime> updatedAt;
    // The catalogue's "nextCursor" (v3Text).
    QString nextCursor;
    // The search's "total" (v3Number).
    std::optional<double> total;
    // The elements of the rows' list (a list: "items" or "records"; 0 for anything else), and how many of
    // them are objects.
    std::size_t elements = 0;
    std::size_t objects = 0;
    // The rows whose "id" (v3Text) is not empty, with that id, in order.
    std::vector<std::pair<QString, V3DirectoryRowPtr>> rows;
};

namespace v3_directory {

// Reads a page's bytes; none when the body is not a JSON object (or not JSON). `warm`: also the rows'
// order and search texts.
[[nodiscard]] std::optional<V3DirectoryPage> read(std::string_view body, V3DirectoryKind kind,
                                                  IntelligenceV3Layer layer, bool warm);

// The page's answer as the read cache holds it: the page behind an empty object.
[[nodiscard]] V3Json answerOf(V3DirectoryPage page);
// The page behind an answer made by answerOf (null for any other answer).
[[nodiscard]] const V3DirectoryPage* pageOf(const V3Json& answer);

// A row's entity: for the catalogue its located row (joined with the approved location of its
// building), for the search its row with its canonical id and approved point.
[[nodiscard]] IntelligenceV3EntityPtr entityOf(const V3DirectoryRowPtr& row, const V3LocatedRows& located,
                                               IntelligenceV3Layer layer, V3DirectoryKind kind);

// The same for each of a page's rows, in order (the entities made together, living while any of them does).
[[nodiscard]] IntelligenceV3Entities entitiesOf(std::span<const std::pair<QString, V3DirectoryRowPtr>> rows,
                                                const V3LocatedRows& located, IntelligenceV3Layer layer,
                                                V3DirectoryKind kind);

}  // namespace v3_directory
