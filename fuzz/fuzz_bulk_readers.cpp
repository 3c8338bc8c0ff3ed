// Fuzz target: the bulk readers on simdjson's On-Demand API, each compiled here with AddressSanitizer and
// UndefinedBehaviorSanitizer, over the same bytes: the launch catalogue's pages (each record's whole
// project read again from its item's text), the map snapshot, a website (as a site and as a generation;
// every section text it keeps is JSON), the third-generation map's catalogue and its snapshot file (its
// project texts read back into records), the intelligence directory pages (as catalogue pages of
// buildings and of areas, and as a search page; each entity made in a page's block as alone), the
// second-generation catalogue's pages (of buildings, transactions and market rows) and the intelligence
// disk cache's file (each entry read as its page). Every record is read whole, every field asked for. A
// text that is not JSON (by the tree's parser's full check) must be refused by every reader, wherever it
// breaks. A read past a buffer, undefined behaviour or a broken promise aborts.
#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_v2_page_reader.h"
#include "networks/intelligence/intelligence_v3_directory_reader.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/sites/site_detail_reader.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "support/maps_v3_record_text.h"
#include "support/site_detail_text.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string numberText(std::optional<double> value) {
    return value ? v3NumberText(*value).toStdString() : "-";
}

// A record's tree written out (a number past the double's range has no JSON text: its tree is enough).
void writeOut(const boost::json::object& record) {
    try {
        (void)json_write::serialize(record);
    } catch (const json_write::JsonWriteError&) {
    }
}

// Whether the bytes are JSON, by the tree's parser's full check: what each reader must refuse otherwise.
bool isJson = false;

void readCatalogue(const QByteArray& body) {
    const CatalogPageRecords page = catalog_page_reader::read(body);
    expect(isJson || (page.keys.empty() && page.last && page.savedAt.isEmpty()));
    expect(page.recordOf.size() == page.keys.size() && page.texts.size() == page.keys.size());
    for (std::size_t i = 0; i < page.recordOf.size(); ++i) {
        const CatalogPageRecords::Span& text = page.texts[i];
        expect(text.offset + text.size <= static_cast<std::size_t>(body.size()) &&
               body[static_cast<qsizetype>(text.offset)] == '{');
        if (const CatalogProject* record = page.record(i)) {
            (void)record->project();
        }
    }
}

void readSnapshot(std::string_view body) {
    const std::optional<v3_source::SnapshotRead> read = v3_snapshot_reader::read(body);
    if (!read) {
        return;
    }
    expect(isJson);
    expect(static_cast<std::size_t>(read->located->size()) == read->entities.size());
    for (const IntelligenceV3EntityPtr& entity : read->entities) {
        expect(read->located->find(entity->serverId()) != nullptr && entity->location().has_value());
        writeOut(entity->record());
    }
}

void readSite(std::string_view body, site_detail_reader::Nesting nesting) {
    std::optional<ZeltoSiteDetail> read;
    try {
        read = site_detail_reader::read(body, nesting);
    } catch (const json_read::JsonReadError&) {
        return;
    }
    expect(isJson);
    if (!read) {
        return;
    }
    // Every section text a site keeps is JSON: a save sends it back.
    for (const ZeltoSitePage& page : read->pages) {
        for (const ZeltoSiteSection& section : page.sections) {
            expect(section.contentJson.isEmpty() ||
                   json_read::tryParse(section.contentJson.text()).has_value());
            expect(section.settingsJson.isEmpty() ||
                   json_read::tryParse(section.settingsJson.text()).has_value());
        }
    }
    (void)site_detail_text::describe(*read);
}

void readMapsV3Records(const MapsV3ProjectList& records) {
    for (const MapsV3Project& project : *records) {
        (void)maps_v3_record_text::fields(project);
        writeOut(project.raw());
    }
}

void readMapsV3Catalogue(const QByteArray& body) {
    try {
        readMapsV3Records(maps_v3_api::parseMarkerCatalog(body));
        expect(isJson);
    } catch (const MapsV3ApiException&) {
    }
}

void readMapsV3Snapshot(const QByteArray& body) {
    const std::optional<MapsV3Snapshot> read = maps_v3_cache_native::decodeSnapshot(body);
    if (read) {
        expect(isJson);
        readMapsV3Records(maps_v3_catalog_repository::parseCachedProjects(read->projects));
    }
}

// A directory entity's every answer, its fast ones read before its record is made whole.
std::string describeDirectoryEntity(const IntelligenceV3Entity& entity) {
    const auto location = entity.location();
    std::string out = entity.key().toStdString() + "|" + entity.serverId().toStdString() + "|" +
                      entity.title().toStdString() + "|" + entity.area().toStdString() + "|" +
                      entity.developer().toStdString() + "|" + numberText(entity.amount()) + "|" +
                      numberText(entity.startingPrice()) + "|" +
                      (location ? numberText(location->lat) + "," + numberText(location->lng) : "-") + "|" +
                      (entity.flag("mapYieldAvailable") ? "y" : "-") +
                      (entity.flag("mapGrowthAvailable") ? "g" : "-") + "|" +
                      v3CanonicalId(entity).toStdString() + "|" + entity.memberText("aliasOf").toStdString() +
                      "|" + numberText(entity.memberNumber("cohortBuildingCount"));
    entity.warm();
    writeOut(entity.record());
    return out + "|" + entity.searchText().toStdString();
}

void readDirectory(std::string_view body, V3DirectoryKind kind, IntelligenceV3Layer layer) {
    const std::optional<V3DirectoryPage> read = v3_directory::read(body, kind, layer, true);
    if (!read) {
        return;
    }
    expect(isJson);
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

void readV2Page(std::string_view body, const IntelligenceEndpoint& endpoint,
                std::optional<IntelligenceV2Layer> layer) {
    IntelligencePageData page;
    try {
        page = v2_page::read(body, endpoint, layer);
    } catch (const IntelligenceApiFailure&) {
        return;
    }
    expect(isJson);
    for (const boost::json::object& item : page.items) {
        writeOut(item);
    }
    for (const IntelligenceV2EntityPtr& record : page.records) {
        for (std::size_t f = 0; f < kIntelligenceV2Texts; ++f) {
            (void)record->text(static_cast<IntelligenceV2Text>(f));
        }
        for (std::size_t f = 0; f < kIntelligenceV2Numbers; ++f) {
            (void)record->number(static_cast<IntelligenceV2Number>(f));
        }
        (void)record->key();
        (void)record->searchText();
        (void)record->titleKey();
        (void)record->transactionDate();
        (void)record->apiLocation();
        writeOut(record->record());
    }
}

void readDiskCache(const QByteArray& body, const IntelligenceEndpoint& endpoint) {
    static const dart::DartDateTime now =
        dart::DartDateTime::fromMillisecondsSinceEpoch(1'767'000'000'000, true);
    const QHash<QString, IntelligenceCacheEntry> entries = decodeIntelligenceCacheFile(body, now);
    expect(isJson || entries.isEmpty());
    for (const IntelligenceCacheEntry& entry : entries) {
        // Every entry's text is JSON, read as the repository reads it.
        QByteArray text;
        try {
            text = entry.text ? *entry.text : json_write::toBytes(*entry.payload);
        } catch (const json_write::JsonWriteError&) {
            continue;  // a number past the double's range, kept as its tree: no text
        }
        readV2Page(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), endpoint,
                   std::nullopt);
    }
}

IntelligenceEndpoint endpoint(const char* name, QStringList contract) {
    return IntelligenceEndpoint{QString::fromLatin1(name),
                                QStringLiteral("/api/v1/fuzz"),
                                IntelligenceCacheClass::live,
                                std::move(contract),
                                {},
                                {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string_view text(body.constData(), size);
    static const IntelligenceEndpoint buildings =
        endpoint("buildings", {QStringLiteral("buildingId"), QStringLiteral("id")});
    static const IntelligenceEndpoint any = endpoint("any", {});
    isJson = json_read::tryParse(text).has_value();
    readCatalogue(body);
    readSnapshot(text);
    readSite(text, site_detail_reader::Nesting::data);
    readSite(text, site_detail_reader::Nesting::generation);
    readMapsV3Catalogue(body);
    readMapsV3Snapshot(body);
    readDirectory(text, V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings);
    readDirectory(text, V3DirectoryKind::catalogue, IntelligenceV3Layer::areas);
    readDirectory(text, V3DirectoryKind::search, IntelligenceV3Layer::buildings);
    readV2Page(text, buildings, IntelligenceV2Layer::buildings);
    readV2Page(text, any, IntelligenceV2Layer::transactions);
    readV2Page(text, any, IntelligenceV2Layer::market);
    readV2Page(text, any, std::nullopt);
    readDiskCache(body, any);
    return 0;
}
