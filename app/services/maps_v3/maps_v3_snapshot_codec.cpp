// The third-generation map's snapshot file's text, and the records read back from its project texts.
#include "services/maps_v3/maps_v3_catalog_repository.h"

#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_reader.h"
#include "utils/json_ondemand.h"
#include "utils/json_read.h"

#include <QLoggingCategory>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <string_view>

Q_LOGGING_CATEGORY(lcMapsV3Cache, "zelto.maps.v3.catalogue")

namespace maps_v3_cache_native {

namespace {

namespace od = simdjson::ondemand;

// "schemaVersion" the number 1 (an integer or a real).
bool isVersionOne(const json_ondemand::Scalar& version) {
    switch (version.kind) {
        case json_ondemand::Scalar::Kind::int64:
            return version.int64 == MapsV3Snapshot::kSchemaVersion;
        case json_ondemand::Scalar::Kind::uint64:
            return version.uint64 == MapsV3Snapshot::kSchemaVersion;
        case json_ondemand::Scalar::Kind::real:
            return version.real == MapsV3Snapshot::kSchemaVersion;
        default:
            return false;
    }
}

// The snapshot read with simdjson's On-Demand API, each project object kept as its text (the last of a
// member given twice counts). Throws json_read::JsonParseError for text that is not JSON.
std::optional<MapsV3Snapshot> decodeOnDemand(const QByteArray& text) {
    json_ondemand::Document document(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    od::object root;
    if (document.root().get_object().get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    bool versionOne = false;
    std::optional<dart::DartDateTime> savedAt;
    std::optional<std::vector<MapsV3RawJson>> projects;
    json_ondemand::forEachMember(root, "the snapshot", [&](std::string_view key, od::value& value) {
        if (key == "projects") {
            projects.reset();
            if (json_ondemand::typeOf(value, key) != od::json_type::array) {
                return;
            }
            projects.emplace();
            json_ondemand::forEachElement(value, key, [&projects, &document, key](od::value& element) {
                if (json_ondemand::typeOf(element, key) == od::json_type::object) {
                    projects->push_back(std::make_shared<const std::string>(document.textOf(element, key)));
                }
            });
        } else if (key == "schemaVersion") {
            versionOne = isVersionOne(json_ondemand::read(value, key));
        } else if (key == "savedAt") {
            const boost::json::value at = json_ondemand::tree(value, key);
            savedAt = maps_v3_models::mapsV3Date(&at);
        }
    });
    document.expectEnd();
    if (!versionOne || !savedAt || !projects) {
        return std::nullopt;
    }
    MapsV3Snapshot snapshot;
    snapshot.savedAt = *savedAt;
    snapshot.projects = std::move(*projects);
    return snapshot;
}

}  // namespace

std::optional<MapsV3Snapshot> decodeSnapshot(const QByteArray& text) {
    try {
        return decodeOnDemand(text);
    } catch (const json_read::JsonReadError&) {
        return std::nullopt;  // not JSON
    }
}

QByteArray encodeSnapshot(const MapsV3Snapshot& snapshot) {
    std::string text =
        R"({"schemaVersion":)" + std::to_string(snapshot.schemaVersion) + R"(,"savedAt":)" +
        boost::json::serialize(boost::json::value(snapshot.savedAt.toUtc().toIso8601String().toStdString())) +
        R"(,"projects":[)";
    std::size_t size = text.size() + 2;
    for (const MapsV3RawJson& project : snapshot.projects) {
        size += project->size() + 1;
    }
    text.reserve(size);
    for (std::size_t i = 0; i < snapshot.projects.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += *snapshot.projects[i];
    }
    text += "]}";
    // A record keeps its object's text as the answer spelled it: the white space between its tokens goes.
    QByteArray minified(static_cast<qsizetype>(text.size() + simdjson::SIMDJSON_PADDING), '\0');
    std::size_t length = 0;
    if (simdjson::minify(text.data(), text.size(), minified.data(), length) != simdjson::SUCCESS) {
        return QByteArray::fromStdString(text);
    }
    minified.truncate(static_cast<qsizetype>(length));
    return minified;
}

}  // namespace maps_v3_cache_native

namespace maps_v3_catalog_repository {

namespace {

// The records of the objects of the list `list` (JSON text), put in `records`; the objects left out (no
// id or name) said in the log once. Throws json_read::JsonParseError for text that is not JSON.
void readRecords(const std::string& list, MapsV3ProjectsById& records) {
    json_ondemand::Document document(list);
    simdjson::ondemand::array array;
    json_ondemand::check(document.root().get_array().get(array), "the projects");
    MapsV3ProjectReader reader(document);
    std::size_t dropped = 0;
    QString firstReason;
    json_ondemand::forEachElement(array, "the projects", [&](simdjson::ondemand::value& element) {
        if (json_ondemand::typeOf(element, "the projects") != simdjson::ondemand::json_type::object) {
            return;
        }
        try {
            records.put(reader.read(element));
        } catch (const MapsV3FormatError& refused) {
            firstReason = dropped++ == 0 ? QString::fromUtf8(refused.what()) : firstReason;
        }
    });
    document.expectEnd();
    if (dropped > 0) {
        qCInfo(lcMapsV3Cache).noquote()
            << "left out" << dropped << "cached projects, the first:" << firstReason;
    }
}

}  // namespace

MapsV3ProjectList parseCachedProjects(const std::vector<MapsV3RawJson>& objects) {
    std::string list = "[";
    for (const MapsV3RawJson& object : objects) {
        if (list.size() > 1) {
            list += ',';
        }
        list += *object;
    }
    list += ']';
    MapsV3ProjectsById records;
    try {
        readRecords(list, records);
    } catch (const json_read::JsonReadError& failure) {
        // The objects come from a file checked whole as it was read: one that is not JSON was changed
        // since, and none of them is trusted.
        qCWarning(lcMapsV3Cache).noquote()
            << "the cached projects are not JSON, none is kept:" << failure.what();
        return MapsV3ProjectsById().take();
    }
    return records.take();
}

}  // namespace maps_v3_catalog_repository
