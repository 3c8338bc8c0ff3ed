// The second-generation catalogue's pages (the buildings, areas, transactions, projects and market rows
// the workspace and the market monitor load) read with simdjson's On-Demand API: the page's shape and
// paging read as the repository's page rules read them, each row's members read where they stand into
// the fields its entity shows, the row itself kept as its JSON text, whose tree is made only when
// something reads the whole record (a detail, a save). A key given twice is read as its last value.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/intelligence/intelligence_map_repository.h"

#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string_view>

namespace v2_page {

// Reads an answer's bytes as `endpoint`'s page by the page rules, every page of the endpoints, fresh or
// from the disk cache. Of `layer`'s records: `records` filled (`items` left empty), `payload` an object of
// the answer's own "source", "dataSource", "provenance", "updatedAt", "lastUpdated", "pagination",
// "isDone", "hasMore" and "has_more" (the members the sources read of it). With no layer: `items` the rows'
// trees and `payload` the whole answer's tree. The rows are a list ("data", or the first list of "data" or
// of the answer), the answer itself when it is a list, or the members of "data" (or of the answer) when it
// holds none. Throws IntelligenceApiFailure as the page rules do: for an "error" answer, a shape without
// rows, a first row the endpoint refuses, and text that is not JSON ("Intelligence returned an unreadable
// answer.").
[[nodiscard]] IntelligencePageData read(std::string_view body, const IntelligenceEndpoint& endpoint,
                                        std::optional<IntelligenceV2Layer> layer);

}  // namespace v2_page
