// Reading and writing the configuration's role-and-permission object.
#include "store/app_configuration/roles_and_permission_model.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

RolesAndPermissionModel RolesAndPermissionModel::fromJsonMap(const boost::json::object& json) {
    RolesAndPermissionModel model;
    for (const RoleFlag flag : role_flags::all()) {
        const std::string key = role_flags::jsonKey(flag).toStdString();
        std::optional<qint64> value = json_read::integer(json, key);
        if (!value && role_flags::readsNullAsZero(flag)) {
            value = 0;
        }
        model.setValue(flag, value);
    }
    model.promotionalBanner = json_read::boolean(json, "promotional_banner");
    return model;
}

boost::json::object RolesAndPermissionModel::toJson() const {
    boost::json::object json;
    for (const RoleFlag flag : role_flags::all()) {
        std::optional<qint64> held = value(flag);
        if (!held && role_flags::readsNullAsZero(flag)) {
            held = 0;
        }
        json[role_flags::writtenKey(flag).toStdString()] =
            held ? boost::json::value(static_cast<std::int64_t>(*held)) : boost::json::value(nullptr);
    }
    json["promotional_banner"] =
        promotionalBanner ? boost::json::value(*promotionalBanner) : boost::json::value(nullptr);
    return json;
}
