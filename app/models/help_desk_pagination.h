// The fuller paging block of the help-desk lists and the bank account list: every count -1 when it is
// not an integer, the page links as given.
#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>

struct HelpDeskPagination {
    std::int64_t totalItems = -1;
    std::int64_t perPage = -1;
    std::int64_t currentPage = -1;
    std::int64_t totalPages = -1;
    std::int64_t from = -1;
    std::int64_t to = -1;
    std::optional<boost::json::value> nextPage;
    std::optional<boost::json::value> previousPage;

    // Never fails on an object.
    [[nodiscard]] static HelpDeskPagination fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
