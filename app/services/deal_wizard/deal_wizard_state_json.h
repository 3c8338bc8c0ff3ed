// A text field of a deal record's JSON, shared by the wizard state's files.
#pragma once

#include "utils/json_read.h"

#include <QString>

#include <boost/json/object.hpp>

#include <string_view>

namespace deal_wizard_json {

// The field's text form; empty when it is missing or null.
inline QString textOf(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    return json_read::textForm(*value);
}

}  // namespace deal_wizard_json
