// Reading a site's answer straight into ZeltoSiteDetail with simdjson's On-Demand API: each member lands
// in its record as it is read, with no JSON tree of the whole answer built in between, by the tolerant
// readers' rules (a key given twice: its last value; a wrong kind: the default). A section's content and
// settings, the bulk of a site, are kept as their JSON text (checked as they are passed, since a save
// sends them back); the site's and pages' small nested objects are read into trees.
#pragma once

#include "models/sites/zelto_sites_models.h"

#include <optional>
#include <string_view>

namespace site_detail_reader {

// Where the site is in the answer's "data": the data itself (read from its non-null "site" when it has
// one), or, for a generation, the data's non-null "data" read that way, else the data read that way.
enum class Nesting { data, generation };

// The site in `body` (the bytes of a successful answer): the data's (read from its non-null "site" when
// it has one); the defaults when the answer or its "data" is not an object (a generation's data must be
// one: json_read::JsonReadError otherwise). None when the answer's "status" is false: the shared response
// handler fails for it. Throws json_read::JsonParseError for text that is not JSON, wherever it breaks.
[[nodiscard]] std::optional<ZeltoSiteDetail> read(std::string_view body, Nesting nesting);

}  // namespace site_detail_reader
