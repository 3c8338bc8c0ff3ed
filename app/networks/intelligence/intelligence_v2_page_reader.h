// The second-generation catalogue's pages (the buildings, areas, transactions, projects and market rows
// the workspace and the market monitor load) read with simdjson's On-Demand API: the page's shape and
// paging read as the repository's page rules read them, each row's members read where they stand into
// the fields its entity shows, the row itself kept as its JSON text, whose tree is made only when
// something reads the whole record (a detail, a save). The records are the ones the page's tree gives
// (the same rules, the last of a key given twice, numbers and texts as Boost.JSON reads them); the tree
// is read instead for text simdjson does not take and for the page forms the back end does not send.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/intelligence/intelligence_map_repository.h"

#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string_view>

namespace v2_page {

// Reads an answer's bytes as `endpoint`'s page of `layer`'s records: `records` filled (`items` left
// empty), `payload` an object of the answer's own "source", "dataSource", "provenance", "updatedAt",
// "lastUpdated", "pagination", "isDone", "hasMore" and "has_more" (the members the sources read of it). None when the page is left to its tree: an answer
// that is not an object, an "error" answer, rows given as a map's members or as the answer itself, or a
// first row the endpoint refuses. Throws json_read::JsonParseError for text simdjson does not take (and
// for nesting near the tree's limit, which the tree's parser decides).
[[nodiscard]] std::optional<IntelligencePageData> read(std::string_view body, const IntelligenceEndpoint& endpoint,
                                                       IntelligenceV2Layer layer);

// The same page through the answer's tree (the page rules, each row made an entity); throws
// IntelligenceApiFailure as the page rules do.
[[nodiscard]] IntelligencePageData readTree(std::shared_ptr<const boost::json::value> payload,
                                            const IntelligenceEndpoint& endpoint, IntelligenceV2Layer layer);

// An answer's tree, parsed as deep as the disk cache keeps; throws IntelligenceApiFailure ("Intelligence
// returned an unreadable answer.") when it cannot be.
[[nodiscard]] std::shared_ptr<const boost::json::value> parseTree(std::string_view body);

// read(), else the tree: parsed as deep as the disk cache keeps ("Intelligence returned an unreadable
// answer." when it cannot be), then readTree.
[[nodiscard]] IntelligencePageData decode(std::string_view body, const IntelligenceEndpoint& endpoint,
                                          IntelligenceV2Layer layer);

}  // namespace v2_page
