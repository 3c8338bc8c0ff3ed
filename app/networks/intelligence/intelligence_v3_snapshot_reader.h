// Reading the map snapshot's bytes straight into its approved buildings in one pass, each feature's few
// members kept as it is read and turned into a compact building
// entity (its row made only when something reads it; all of a snapshot's buildings in one shared block,
// their ids, keys and names in shared text blocks), with no JSON tree built in between. The result is
// the one v3_source::readSnapshot gives for the same answer's tree; an answer of a shape the pass does not
// take (a member it reads given twice, a container where it expects a value, a point with other members,
// a building id given twice, a body that is not one JSON object, …) is left to the tree readers.
// The usual snapshot is read by a scanner that asks for its members in the order they come; a text it
// does not take (an escape in a string, a long number near the end, anything the pass treats specially)
// goes through Boost.JSON's streaming parser, whose events give the same result.
#pragma once

#include "networks/intelligence/intelligence_v3_source.h"

#include <optional>
#include <string_view>

namespace v3_snapshot_reader {

// The snapshot read in one pass, or none when the answer must be read from its JSON tree instead.
[[nodiscard]] std::optional<v3_source::SnapshotRead> read(std::string_view body);
// The scanner's lane alone: none for a text it leaves to the event parser.
[[nodiscard]] std::optional<v3_source::SnapshotRead> readUsual(std::string_view body);
// The same through Boost.JSON's streaming parser alone.
[[nodiscard]] std::optional<v3_source::SnapshotRead> readByEvents(std::string_view body);

}  // namespace v3_snapshot_reader
