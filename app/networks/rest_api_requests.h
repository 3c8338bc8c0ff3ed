// The few request shapes the classic API functions share: GET or POST a relative endpoint through the
// shared request function and response handler, and take the decoded object or list.
#pragma once

#include "networks/http_types.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

namespace rest_requests {

// A decimal id or value as it goes into a path or a query: percent-encoded.
[[nodiscard]] QString encoded(const QString& value);
[[nodiscard]] QString encoded(qint64 value);

// The decoded answer as an object; an empty body reads as an empty object; anything else that is not
// an object fails with json_read::JsonReadError.
[[nodiscard]] QCoro::Task<boost::json::object> getObject(QString endpoint,
                                                         std::optional<HeaderMap> headers = {});
[[nodiscard]] QCoro::Task<boost::json::object> postObject(QString endpoint,
                                                          std::optional<boost::json::object> body);
// The most bytes one page of a list takes (notifications, deals, the lead store's packages): far more
// than a page holds, far less than the transport's 8 MiB, so a page full of oversized texts fails as
// "response_too_large" before it is read.
inline constexpr qint64 kListPageMaxBytes = 1LL * 1024 * 1024;
// getObject and postObject for one page of a list: an answer over kListPageMaxBytes fails.
[[nodiscard]] QCoro::Task<boost::json::object> getListPage(QString endpoint);
[[nodiscard]] QCoro::Task<boost::json::object> postListPage(QString endpoint, std::optional<boost::json::object> body);
// The decoded answer as a list; an empty body or another JSON kind fails with json_read::JsonReadError.
[[nodiscard]] QCoro::Task<boost::json::array> getArray(QString endpoint);
[[nodiscard]] QCoro::Task<boost::json::array> postArray(QString endpoint,
                                                        std::optional<boost::json::object> body);

}  // namespace rest_requests
