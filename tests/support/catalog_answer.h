// A launch catalogue answer made from items, and what the client keeps of it: its raw answer (the items'
// texts, for the catalogue file) and its records, both as catalog_page_reader gives them.
#pragma once

#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace catalog_answer {

// {"data": items}.
inline QByteArray bodyOf(boost::json::array items) {
    return json_write::toBytes(boost::json::object{{"data", std::move(items)}});
}

// The answer `body` kept whole, every item kept.
inline RawCatalog rawOf(const QByteArray& body) {
    RawAnswer answer{body, {}};
    for (const CatalogPageRecords::Span& text : catalog_page_reader::read(body).texts) {
        answer.kept.push_back({text.offset, text.size});
    }
    return RawCatalog{{std::move(answer)}};
}

inline CatalogChunk chunkOf(const QByteArray& body) {
    return std::make_shared<const std::vector<CatalogProject>>(catalog_page_reader::read(body).records);
}

}  // namespace catalog_answer
