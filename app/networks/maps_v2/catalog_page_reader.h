// Reading one answer of the launch catalogue straight into catalogue records with simdjson's On-Demand
// API: each item's members land in its record as they are read, with no JSON tree built in between,
// by Project::fromJson's rules (aliases in their order, the last of a key given twice, numbers read
// correctly rounded) and CatalogProject::from's. A record keeps the answer's bytes with
// the item's place in them, so its full project is read from the item's own bytes when it is asked for.
// The texts that repeat over a page (statuses, places, developers, unit names) are made once with their
// keys and shared by its records.
#pragma once

#include "models/maps_v2/catalog_project.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

struct CatalogPageRecords {
    // One entry per object item of the page's list ("data", else "items"), in order: its key ("project_id",
    // else "id", as text; empty when neither is there) and the position of its record in `records` (-1
    // when it could not be read).
    std::vector<QString> keys;
    // Where each of those items' JSON text is in the answer's bytes.
    struct Span {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<Span> texts;
    std::vector<std::ptrdiff_t> recordOf;
    // The records of the items that could be read, in item order.
    std::vector<CatalogProject> records;
    // "pagination"'s "nextCursor" as text (none when missing or null); the page is the last unless
    // "pagination" is an object giving a cursor that is not empty and not saying it is done ("isDone",
    // "is_done").
    std::optional<QString> nextCursor;
    bool last = true;
    // "savedAt" as text (empty when missing): the catalogue file is a page of this form with its time.
    QString savedAt;

    // The record of the item at `item`, or null when it could not be read.
    [[nodiscard]] const CatalogProject* record(std::size_t item) const {
        return recordOf[item] < 0 ? nullptr : &records[static_cast<std::size_t>(recordOf[item])];
    }
};

namespace catalog_page_reader {

// The page in `body` (JSON text: an answer, or the catalogue file); a body that is not JSON, or not an
// object, gives a last page without items. `dates`, when given, answers the handover texts read before.
[[nodiscard]] CatalogPageRecords read(const QByteArray& body, HandoverDates* dates = nullptr);

}  // namespace catalog_page_reader
