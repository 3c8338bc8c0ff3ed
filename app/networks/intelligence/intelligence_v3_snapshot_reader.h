// Reading the map snapshot's bytes straight into its approved buildings with simdjson's On-Demand API,
// each feature's few members kept as they are read (the last of a key given twice, as in the tree) and
// turned into a compact building entity (its row made only when something reads it; all of a
// snapshot's buildings in one shared block), with no JSON tree built in between. The result is the one
// v3_source::readSnapshot gives for the same answer's tree; an answer with a kept building its compact row
// cannot hold (a point's geometry with other members or coordinates that are not numbers, an area id that
// is a container) is left to the tree readers, as is a body that is not one JSON object.
#pragma once

#include "networks/intelligence/intelligence_v3_source.h"

#include <optional>
#include <string_view>

namespace v3_snapshot_reader {

// The snapshot read in one pass, or none when the answer must be read from its JSON tree instead.
[[nodiscard]] std::optional<v3_source::SnapshotRead> read(std::string_view body);

}  // namespace v3_snapshot_reader
