// Reading the map snapshot's bytes straight into its approved buildings with simdjson's On-Demand API,
// each feature's few members kept as they are read (the last of a key given twice) and turned into a
// compact building entity (its row made only when something reads it; all of a snapshot's buildings in
// one shared block), with no JSON tree of the answer built in between. A geometry beyond a point's type
// and numbers (other members, coordinates that are texts) and an area id that is a container are kept in
// the row as their JSON text.
#pragma once

#include "networks/intelligence/intelligence_v3_source.h"

#include <optional>
#include <string_view>

namespace v3_snapshot_reader {

// The snapshot read in one pass; none when the body is not a JSON object (or not JSON).
[[nodiscard]] std::optional<v3_source::SnapshotRead> read(std::string_view body);

}  // namespace v3_snapshot_reader
