// Reading and writing the fuller paging block.
#include "models/help_desk_pagination.h"

#include "models/record_json.h"

#include <boost/json.hpp>

HelpDeskPagination HelpDeskPagination::fromJson(const boost::json::object& json) {
    HelpDeskPagination paging;
    paging.totalItems = record_json::integerOr(json, "total_items", -1);
    paging.perPage = record_json::integerOr(json, "per_page", -1);
    paging.currentPage = record_json::integerOr(json, "currentPage", -1);
    paging.totalPages = record_json::integerOr(json, "totalPages", -1);
    paging.from = record_json::integerOr(json, "from", -1);
    paging.to = record_json::integerOr(json, "to", -1);
    if (const auto* next = json.if_contains("next_page")) {
        paging.nextPage = *next;
    }
    if (const auto* previous = json.if_contains("previous_page")) {
        paging.previousPage = *previous;
    }
    return paging;
}

boost::json::object HelpDeskPagination::toJson() const {
    boost::json::object json{{"total_items", totalItems}, {"per_page", perPage}, {"currentPage", currentPage},
                             {"totalPages", totalPages},  {"from", from},        {"to", to}};
    record_json::putAny(json, "next_page", nextPage);
    record_json::putAny(json, "previous_page", previousPage);
    return json;
}
