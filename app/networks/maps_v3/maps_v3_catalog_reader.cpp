// The third-generation map's whole catalogue read with simdjson's On-Demand API: each item read into its
// record's fields as the tree reader reads its copy, its raw text the item's own (the heavy keys left
// out), with no tree of the answer, nor of any item, in between.
#include "networks/maps_v3/maps_v3_api.h"

#include "models/maps_v3/maps_v3_project_reader.h"
#include "utils/json_ondemand.h"

#include <QString>

#include <optional>
#include <string_view>

namespace maps_v3_api {

namespace {

namespace od = simdjson::ondemand;
using json_ondemand::Scalar;

MapsV3ApiException failure(const char* message) {
    return MapsV3ApiException(QString::fromUtf8(message), std::nullopt, false);
}

// One "items" list as read: its length, whether an item made the catalogue invalid, the records so far.
struct Items {
    bool isArray = false;
    std::size_t size = 0;
    bool invalid = false;
    MapsV3ProjectsById records;
};

void readItems(od::value& value, Items& items, MapsV3ProjectReader& reader) {
    items = Items();
    if (json_ondemand::typeOf(value, "items") != od::json_type::array) {
        json_ondemand::skip(value, "items");
        return;
    }
    items.isArray = true;
    json_ondemand::forEachElement(value, "items", [&items, &reader](od::value& item) {
        ++items.size;
        // Past an invalid item the catalogue fails: the rest is only checked.
        if (items.invalid || json_ondemand::typeOf(item, "items") != od::json_type::object) {
            items.invalid = true;
            json_ondemand::skip(item, "items");
            return;
        }
        try {
            items.records.put(reader.read(item));
        } catch (const MapsV3FormatError&) {
            items.invalid = true;
        }
    });
}

bool countIs(const std::optional<Scalar>& count, std::size_t size) {
    if (!count) {
        return false;
    }
    switch (count->kind) {
        case Scalar::Kind::int64:
            return count->int64 >= 0 && static_cast<std::uint64_t>(count->int64) == size;
        case Scalar::Kind::uint64:
            return count->uint64 == size;
        default:
            return false;
    }
}

// Throws json_read::JsonParseError, naming the member, for text simdjson does not take; the catalogue's
// own failures only once the whole answer has been read, in the tree reader's order.
MapsV3ProjectList readOnDemand(const QByteArray& body) {
    json_ondemand::Document document(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    od::object root;
    if (document.root().get_object().get(root) != simdjson::SUCCESS) {
        throw json_read::JsonParseError("the answer is not an object", 0);
    }
    Items items;
    MapsV3ProjectReader reader(document, isHeavyKey);
    std::optional<Scalar> count;
    json_ondemand::forEachMember(root, "the catalogue", [&](std::string_view key, od::value& value) {
        if (key == "items") {
            readItems(value, items, reader);  // the last given counts, as in the tree
        } else if (key == "count") {
            count = json_ondemand::read(value, key);
        } else {
            json_ondemand::skip(value, key);
        }
    });
    document.expectEnd();
    if (!items.isArray || !countIs(count, items.size)) {
        throw failure(maps_v3_messages::kCatalogueIncomplete);
    }
    if (items.invalid) {
        throw failure(maps_v3_messages::kCatalogueInvalid);
    }
    return items.records.take();
}

}  // namespace

MapsV3ProjectList readMarkerCatalog(const QByteArray& body) {
    try {
        return readOnDemand(body);
    } catch (const json_read::JsonParseError&) {
        // Text simdjson does not take (not JSON, not an object, nested deeper than the tree allows): the
        // tree's parser decides, failing with "Malformed Maps response." for text that is not JSON.
        return parseMarkerCatalog(decodeBody(body));
    }
}

}  // namespace maps_v3_api
