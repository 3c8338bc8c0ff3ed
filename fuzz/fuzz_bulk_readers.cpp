// Fuzz target: the bulk readers (simdjson's On-Demand reader) against the tree readers for the same bytes.
// The launch catalogue's page reader must give the tree's keys, page end and records; the map snapshot's
// reader, when it reads an answer, the tree's buildings; the site answer's reader, when it reads an
// answer (as a site and as a generation), the tree's site record, sections' content and settings as the
// trees a save sends. Any difference aborts.
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/sites/site_detail_reader.h"
#include "support/site_detail_text.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    compareCatalogue(body);
    compareSnapshot(std::string_view(body.constData(), size));
    compareSite(std::string_view(body.constData(), size), site_detail_reader::Nesting::data);
    compareSite(std::string_view(body.constData(), size), site_detail_reader::Nesting::generation);
    return 0;
}
