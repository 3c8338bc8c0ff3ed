// Fuzz target: the bulk readers (simdjson's On-Demand reader) against the tree readers for the same bytes.
// The launch catalogue's page reader must give the tree's keys, page end and records; the map snapshot's
// reader, when it reads an answer, the tree's buildings; the site answer's reader, when it reads an
// answer (as a site and as a generation), the tree's site record, sections' content and settings as the
// trees a save sends; the third-generation map's catalogue reader the tree's failure or records (fields
// alike, raw texts holding the same objects member for member), and its snapshot file's reader the tree's
// snapshot and, read from its project texts, the tree's records; the intelligence directory pages' reader
// (as a catalogue page of buildings and of areas, and as a search page), when it reads an answer, the
// tree's page, rows and entities (their records made whole too); the second-generation catalogue's page
// reader (as pages of buildings, transactions and market rows) the tree's failure or page and records.
// Any difference aborts.
#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/intelligence_v2_page_reader.h"
#include "networks/intelligence/intelligence_v3_directory_reader.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/sites/site_detail_reader.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "support/intelligence_v2_page_text.h"
#include "support/maps_v3_record_text.h"
#include "support/site_detail_text.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

void expect(bool same) {
    if (!same) {
        std::abort();
    }
}

void compareCatalogue(const QByteArray& body) {
    const CatalogPageRecords page = catalog_page_reader::read(body);
    const CatalogPageAnswer tree = MapsV2Api::decodePage(body);
    expect(page.keys == tree.keys && page.nextCursor == tree.nextCursor && page.last == tree.last);
    expect(page.recordOf.size() == tree.items.size());
    for (std::size_t i = 0; i < tree.items.size(); ++i) {
        std::optional<CatalogProject> expected;
        try {
            expected = CatalogProject::from(projects::Project::fromJson(tree.items[i]));
        } catch (const std::exception&) {
        }
        const CatalogProject* record = page.record(i);
        expect((record != nullptr) == expected.has_value());
        if (record == nullptr) {
            continue;
        }
        expect(record->name == expected->name && record->status == expected->status &&
               record->developerName == expected->developerName && record->districtName == expected->districtName &&
               record->emirate == expected->emirate && record->ownershipType == expected->ownershipType &&
               record->stableId == expected->stableId && record->thumbnail == expected->thumbnail &&
               record->unitTypes == expected->unitTypes && record->unitLayouts == expected->unitLayouts &&
               record->minPrice == expected->minPrice && record->location == expected->location &&
               record->hasBrochure == expected->hasBrochure && record->hasPaymentPlan == expected->hasPaymentPlan &&
               record->syncArchived == expected->syncArchived && record->pricePerSqft == expected->pricePerSqft &&
               record->handoverDate == expected->handoverDate && record->nameKey == expected->nameKey &&
               record->statusKey == expected->statusKey);
        expect(record->project() == expected->project());
    }
}

void compareSnapshot(std::string_view body) {
    const std::optional<v3_source::SnapshotRead> read = v3_snapshot_reader::read(body);
    if (!read) {
        return;  // left to the tree readers
    }
    boost::json::value answer;
    try {
        answer = json_read::parse(body);
    } catch (const json_read::JsonReadError&) {
        std::abort();  // the reader took text the tree's parser refuses
    }
    expect(answer.is_object());
    const v3_source::SnapshotRead tree = v3_source::readSnapshot(answer.get_object());
    expect(read->version == tree.version && read->cohort == tree.cohort && read->profiles == tree.profiles &&
           read->generatedAt == tree.generatedAt);
    expect(read->entities.size() == tree.entities.size());
    for (std::size_t i = 0; i < tree.entities.size(); ++i) {
        const IntelligenceV3Entity& a = *read->entities[i];
        const IntelligenceV3Entity& b = *tree.entities[i];
        expect(a.key() == b.key() && a.title() == b.title() && a.area() == b.area() &&
               json_write::serialize(a.record()) == json_write::serialize(b.record()));
    }
}

void compareSite(std::string_view body, site_detail_reader::Nesting nesting) {
    std::optional<ZeltoSiteDetail> read;
    try {
        read = site_detail_reader::read(body, nesting);
    } catch (const json_read::JsonParseError&) {
        return;  // text the reader does not take: left to the tree's parser, which decides
    }
    if (!read) {
        return;  // left to the tree readers
    }
    const std::optional<ZeltoSiteDetail> tree = site_detail_text::treeSite(body, nesting == site_detail_reader::Nesting::generation);
    expect(tree.has_value());
    expect(site_detail_text::describe(*read) == site_detail_text::describe(*tree));
}

// The third-generation map's catalogue: the failure's message, or the records.
template <typename Reader>
std::pair<std::optional<QString>, MapsV3ProjectList> mapsV3Read(Reader reader) {
    try {
        return {std::nullopt, reader()};
    } catch (const MapsV3ApiException& error) {
        return {error.message(), nullptr};
    }
}

bool sameNumber(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b || (std::isnan(*a) && std::isnan(*b)));
}

void compareMapsV3Catalogue(const QByteArray& body) {
    const auto read = mapsV3Read([&body] { return maps_v3_api::readMarkerCatalog(body); });
    const auto tree = mapsV3Read([&body] { return maps_v3_api::parseMarkerCatalog(maps_v3_api::decodeBody(body)); });
    expect(read.first == tree.first && (read.second == nullptr) == (tree.second == nullptr));
    if (!read.second) {
        return;
    }
    expect(read.second->size() == tree.second->size());
    for (std::size_t i = 0; i < tree.second->size(); ++i) {
        expect(!maps_v3_record_text::difference((*read.second)[i], (*tree.second)[i]).has_value());
    }
}

void compareMapsV3Snapshot(const QByteArray& body) {
    std::optional<MapsV3Snapshot> tree;
    boost::json::value parsed;
    try {
        parsed = json_read::parse(body);
        tree = MapsV3Snapshot::tryParse(parsed);
    } catch (const json_read::JsonReadError&) {
    }
    const std::optional<MapsV3Snapshot> read = maps_v3_cache_native::decodeSnapshot(body);
    expect(read.has_value() == tree.has_value());
    if (!read) {
        return;
    }
    expect(read->savedAt == tree->savedAt && read->projects.size() == tree->projects.size());
    for (std::size_t i = 0; i < tree->projects.size(); ++i) {
        expect(maps_v3_record_text::serialised(*read->projects[i]) == *tree->projects[i]);
    }
    // The cached objects' records, from their texts, are the tree's records of its objects.
    MapsV3ProjectsById expected;
    for (const boost::json::value& element : parsed.as_object().at("projects").as_array()) {
        if (element.is_object()) {
            try {
                expected.put(MapsV3Project::fromJson(element.get_object()));
            } catch (const MapsV3FormatError&) {
            }
        }
    }
    const MapsV3ProjectList records = maps_v3_catalog_repository::parseCachedProjects(read->projects);
    expect(records->size() == expected.values().size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        expect(!maps_v3_record_text::difference((*records)[i], expected.values()[i]).has_value());
    }
}

// A directory entity's every answer, its fast ones read before its record is made whole.
std::string describeDirectoryEntity(const IntelligenceV3Entity& entity) {
    const auto number = [](std::optional<double> value) { return value ? v3NumberText(*value).toStdString() : "-"; };
    const auto location = entity.location();
    std::string out = entity.key().toStdString() + "|" + entity.serverId().toStdString() + "|" + entity.title().toStdString() +
                      "|" + entity.area().toStdString() + "|" + entity.developer().toStdString() + "|" +
                      number(entity.amount()) + "|" + number(entity.startingPrice()) + "|" +
                      (location ? number(location->lat) + "," + number(location->lng) : "-") + "|" +
                      (entity.flag("mapYieldAvailable") ? "y" : "-") + (entity.flag("mapGrowthAvailable") ? "g" : "-") +
                      "|" + v3CanonicalId(entity).toStdString() + "|" + entity.memberText("aliasOf").toStdString() + "|" +
                      number(entity.memberNumber("cohortBuildingCount"));
    entity.warm();
    return out + "|" + entity.searchText().toStdString() + "|" + json_write::serialize(entity.record());
}

// The directory pages' reader: each entity of a page answers everything, made in one block as one by one.
void compareDirectory(std::string_view body, V3DirectoryKind kind, IntelligenceV3Layer layer) {
    const std::optional<V3DirectoryPage> read = v3_directory::read(body, kind, layer, true);
    if (!read) {
        return;
    }
    // Approved locations under the ids a fuzzed row most likely names.
    static const V3LocatedRows located = [] {
        V3LocatedRows rows;
        rows.insert(QStringLiteral("b-1"),
                    makeV3Entity(boost::json::object{{"id", "b-1"},
                                                     {"geometry", {{"type", "Point"}, {"coordinates", {55.2, 25.1}}}},
                                                     {"mapYieldAvailable", true}},
                                 IntelligenceV3Layer::buildings));
        return rows;
    }();
    const IntelligenceV3Entities entities = v3_directory::entitiesOf(read->rows, located, layer, kind);
    expect(entities.size() == read->rows.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        expect(describeDirectoryEntity(*entities[i]) ==
               describeDirectoryEntity(*v3_directory::entityOf(read->rows[i].second, located, layer, kind)));
    }
}

}  // namespace

void compareV2Page(std::string_view body, const IntelligenceEndpoint& endpoint, IntelligenceV2Layer layer) {
    using intelligence_v2_page_text::described;
    const std::vector<std::string> tree =
        described([&] { return v2_page::readTree(v2_page::parseTree(body), endpoint, layer); });
    expect(described([&] { return v2_page::decode(body, endpoint, layer); }) == tree);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    compareCatalogue(body);
    compareSnapshot(std::string_view(body.constData(), size));
    compareSite(std::string_view(body.constData(), size), site_detail_reader::Nesting::data);
    compareSite(std::string_view(body.constData(), size), site_detail_reader::Nesting::generation);
    compareMapsV3Catalogue(body);
    compareMapsV3Snapshot(body);
    compareDirectory(std::string_view(body.constData(), size), V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings);
    compareDirectory(std::string_view(body.constData(), size), V3DirectoryKind::catalogue, IntelligenceV3Layer::areas);
    compareDirectory(std::string_view(body.constData(), size), V3DirectoryKind::search, IntelligenceV3Layer::buildings);
    compareV2Page(std::string_view(body.constData(), size), intelligence_endpoints::publishedMarketBuildings(),
                  IntelligenceV2Layer::buildings);
    compareV2Page(std::string_view(body.constData(), size), intelligence_endpoints::transactions(),
                  IntelligenceV2Layer::transactions);
    compareV2Page(std::string_view(body.constData(), size), intelligence_endpoints::market(), IntelligenceV2Layer::market);
    return 0;
}
