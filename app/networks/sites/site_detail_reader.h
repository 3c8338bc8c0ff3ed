// Reading a site's answer straight into ZeltoSiteDetail with simdjson's On-Demand API: each member lands
// in its record as it is read, with no JSON tree of the whole answer built in between. The record is the
// one ZeltoSiteDetail::fromJson gives for the answer's data (the same rules, the last of a key given
// twice, numbers and texts read as Boost.JSON reads them). A section's content and settings, the bulk of
// a site, are checked whole as the tree's parser would check them and kept as their JSON text; the site's
// and pages' small nested objects are read into trees.
#pragma once

#include "models/sites/zelto_sites_models.h"

#include <optional>
#include <string_view>

namespace site_detail_reader {

// Where the site is in the answer's "data": the data itself (read from its non-null "site" when it has
// one), or, for a generation, the data's non-null "data" read that way, else the data read that way.
enum class Nesting { data, generation };

// The site in `body` (the bytes of a successful answer), or none when the answer must be read from its
// JSON tree instead: a body that is not one JSON object, whose "data" is not an object, or whose
// "status" is false (the shared response handler then decides, failing as it does). Throws
// json_read::JsonParseError naming the member it was reading for text that is not JSON.
[[nodiscard]] std::optional<ZeltoSiteDetail> read(std::string_view body, Nesting nesting);

}  // namespace site_detail_reader
