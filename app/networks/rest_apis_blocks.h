// The dynamic-block calls: the blocks of several placements in one request, and the impression, click
// and dismiss events of one block.
#pragma once

#include "models/home_blocks/app_dynamic_block.h"
#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

namespace rest_apis {

// "app-blocks?placements[]=<id>&…&platform=…&language=…&app_version=…": each id and each usable
// context value (trimmed) in query-component encoding (a space becomes "+"); "app-blocks" when there
// is no part. Ids are not trimmed here.
[[nodiscard]] QString appDynamicBlocksPath(const QStringList& placements,
                                           const std::optional<QString>& platform,
                                           const std::optional<QString>& language,
                                           const std::optional<QString>& appVersion);

// GET "app-blocks": placement id → its blocks as the server sent them (placements the answer did not
// name are not in the map). A malformed answer fails the whole call with json_read::JsonReadError;
// transport failures and refusals pass as ZeltoNetworkException.
[[nodiscard]] QCoro::Task<AppDynamicBlocksByPlacement> getAppDynamicBlocks(
    QStringList placements, std::optional<QString> platform = std::nullopt,
    std::optional<QString> language = std::nullopt, std::optional<QString> appVersion = std::nullopt);

// The event body: "event_type" always, then "placement", "platform", "language" and "app_version"
// each only when usable, as given (not trimmed).
[[nodiscard]] boost::json::object appDynamicBlockEventBody(const QString& eventType,
                                                           const std::optional<QString>& placement,
                                                           const std::optional<QString>& platform,
                                                           const std::optional<QString>& language,
                                                           const std::optional<QString>& appVersion);

// POST "app-blocks/<id>/event" ("impression", "click" or "dismiss"). An answer that is not a JSON
// object fails with json_read::JsonReadError.
[[nodiscard]] QCoro::Task<CommonResponseModel> trackAppDynamicBlockEvent(
    qint64 blockId, QString eventType, std::optional<QString> placement = std::nullopt,
    std::optional<QString> platform = std::nullopt, std::optional<QString> language = std::nullopt,
    std::optional<QString> appVersion = std::nullopt);

}  // namespace rest_apis
