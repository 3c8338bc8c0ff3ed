// Reading one answer of the launch catalogue straight into catalogue records: a page of the usual shape
// is read by a fast lane with the pull scanner (json_scan::Scanner), which learns the few ways the page
// writes its items and reads an item written as one before by comparing the bytes between its values,
// any other page through Boost.JSON's streaming parser; each item's members land in its record as they
// are read, with no JSON tree built in between. A record keeps the values CatalogProject::from takes from
// `projects::Project::fromJson`'s project of the item, and the answer's bytes with the item's place in
// them, so its full project is read from the item's own bytes when it is asked for. An item of an unusual
// shape (a container where a text is expected, a key given twice, a nested alias that is not an object, a
// first key with escapes, …) is read by those readers from the page's JSON tree instead, built only for such
// a page. The texts that repeat over a page (statuses, places, developers, list entries) and its equal text
// lists are made once and shared by its records, and the keys and handover dates made from a shared text
// are made once.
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
    std::vector<std::ptrdiff_t> recordOf;
    // The records of the items that could be read, in item order.
    std::vector<CatalogProject> records;
    // As CatalogPageAnswer's.
    std::optional<QString> nextCursor;
    bool last = true;

    // The record of the item at `item`, or null when it could not be read.
    [[nodiscard]] const CatalogProject* record(std::size_t item) const {
        return recordOf[item] < 0 ? nullptr : &records[static_cast<std::size_t>(recordOf[item])];
    }
};

namespace catalog_page_reader {

// The page in `body` (JSON text); a body that is not JSON, or not an object, gives a last page without items.
// `dates`, when given, answers the handover texts read before.
[[nodiscard]] CatalogPageRecords read(const QByteArray& body, HandoverDates* dates = nullptr);

// The two ways read() reads a page, each to be held to the other. The fast lane reads a page of the
// usual shape ({"data": [objects], "pagination": {…}} with texts without escapes and numbers read
// exactly) with the pull scanner, and gives none for any other page, or any item the general reader
// treats specially; read() then reads it with the general reader (Boost.JSON's streaming parser, and the
// JSON tree for what it cannot read), which decides for every input.
[[nodiscard]] std::optional<CatalogPageRecords> readUsualPage(const QByteArray& body, HandoverDates* dates = nullptr);
[[nodiscard]] CatalogPageRecords readAnyPage(const QByteArray& body, HandoverDates* dates = nullptr);

}  // namespace catalog_page_reader
