// The "role_and_permission" object of a configuration answer, as read.
#pragma once

#include "models/role_flags.h"

#include <boost/json/fwd.hpp>

#include <array>
#include <optional>

// One optional whole number per flag key (1 grants) and the optional "promotional_banner" switch,
// which no flag takes.
class RolesAndPermissionModel {
public:
    // Strict: a flag key holding anything but a whole number (true, "1", 1.0, a list …), or a
    // "promotional_banner" that is not a boolean, throws json_read::JsonReadError. The three page
    // links read a missing or null value as 0; every other missing key stays absent.
    [[nodiscard]] static RolesAndPermissionModel fromJsonMap(const boost::json::object& json);
    // Every key under its written name (role_flags::writtenKey) with the number or null, then
    // "promotional_banner".
    [[nodiscard]] boost::json::object toJson() const;

    [[nodiscard]] std::optional<qint64> value(RoleFlag flag) const {
        return m_values.at(role_flags::index(flag));
    }
    void setValue(RoleFlag flag, std::optional<qint64> value) {
        m_values.at(role_flags::index(flag)) = value;
    }
    // The flag the value stands for: exactly the number 1.
    [[nodiscard]] bool grants(RoleFlag flag) const { return value(flag) == 1; }

    std::optional<bool> promotionalBanner;

private:
    std::array<std::optional<qint64>, role_flags::kCount> m_values{};
};
