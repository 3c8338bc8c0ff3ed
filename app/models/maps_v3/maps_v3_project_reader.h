// The one reader of a project record, with simdjson's On-Demand API (a bulk answer's items, the snapshot
// file's objects, and MapsV3Project::fromJson, which reads an object's text): each member of a project
// object read into its field (a key given twice: its last value), the members without a field passed over
// (checked as they are passed), and the object's own JSON text kept as the record's raw text. One reader
// per document, on one thread.
#pragma once

#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project.h"
#include "utils/json_ondemand.h"

#include <string_view>
#include <utility>
#include <vector>

class MapsV3ProjectReader {
public:
    using KeyTest = bool (*)(std::string_view key);

    // `dropped`, when given, names the keys a record leaves out: neither read nor kept in its raw text
    // (the rest keeps its order).
    explicit MapsV3ProjectReader(json_ondemand::Document& document, KeyTest dropped = nullptr)
        : m_document(document), m_dropped(dropped) {}

    // The record of the object `item`, read whole. Throws MapsV3FormatError (once the object has been
    // read) when "id" or "name" reads as absent, and json_read::JsonParseError for text simdjson does not
    // take.
    [[nodiscard]] MapsV3Project read(simdjson::ondemand::value& item);

private:
    json_ondemand::Document& m_document;
    KeyTest m_dropped;
    maps_v3_models::ValueMemo m_memo;
    // The runs of kept members of the object being read, when it has dropped ones: from a run's first
    // key's opening quote to where the next member (or the closing brace) starts.
    std::vector<std::pair<const char*, const char*>> m_runs;
};
