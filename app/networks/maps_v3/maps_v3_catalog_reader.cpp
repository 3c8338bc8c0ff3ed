// The third-generation map's whole catalogue read with simdjson's On-Demand API: each item read into its
// record's fields, its raw text the item's own (the heavy keys left out), with no tree of the answer, nor
// of any item, in between.
#include "networks/maps_v3/maps_v3_api.h"

#include "models/maps_v3/maps_v3_project_reader.h"
#include "utils/json_ondemand.h"

#include <QString>

#include <algorithm>
#include <iterator>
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
        return;
    }
    items.isArray = true;
    json_ondemand::forEachElement(value, "items", [&items, &reader](od::value& item) {
        ++items.size;
        // Past an invalid item the catalogue fails: the rest is only checked.
        if (items.invalid || json_ondemand::typeOf(item, "items") != od::json_type::object) {
            items.invalid = true;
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

// Throws json_read::JsonParseError, naming the member, for text that is not JSON; the catalogue's own
// failures only once the whole answer has been read.
MapsV3ProjectList readOnDemand(const QByteArray& body) {
    json_ondemand::Document document(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    od::object root;
    if (document.root().get_object().get(root) != simdjson::SUCCESS) {
        (void)json_read::parse(document.text());  // not JSON, or JSON that is not an object (below)
        throw failure(maps_v3_messages::kCatalogueIncomplete);
    }
    Items items;
    MapsV3ProjectReader reader(document, isHeavyKey);
    std::optional<Scalar> count;
    json_ondemand::forEachMember(root, "the catalogue", [&](std::string_view key, od::value& value) {
        if (key == "items") {
            readItems(value, items, reader);  // the last given counts, as in the tree
        } else if (key == "count") {
            count = json_ondemand::read(value, key);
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

bool isHeavyKey(std::string_view key) {
    static constexpr std::string_view kHeavyKeys[] = {"description", "projectFacts", "units",
                                                      "paymentPlan", "media",        "documents",
                                                      "floorPlans",  "publicMedia",  "amenities"};
    // Most keys are told apart by their length alone.
    switch (key.size()) {
        case 5:
        case 9:
        case 10:
        case 11:
        case 12:
            return std::find(std::begin(kHeavyKeys), std::end(kHeavyKeys), key) != std::end(kHeavyKeys);
        default:
            return false;
    }
}

MapsV3ProjectList parseMarkerCatalog(const QByteArray& body) {
    try {
        return readOnDemand(body);
    } catch (const json_read::JsonReadError&) {
        throw failure(maps_v3_messages::kMalformed);
    }
}

}  // namespace maps_v3_api
