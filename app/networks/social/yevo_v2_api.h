// The second-generation publishing studio's calls under "yevo/v2/": one request each through the shared
// request function and response handler; no state, no cache, no retry. Failures: ZeltoNetworkException
// from the request layer, json_read::JsonReadError for an answer of the wrong shape (a body that is not
// an object, "data" of the wrong kind, an id sent as text); nothing partial is returned.
#pragma once

#include "models/social/yevo_records.h"
#include "models/social/yevo_v2_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <memory>

class CancelHandle;

namespace rest_apis {

[[nodiscard]] QCoro::Task<YevoV2PlatformsData> yevoV2Platforms();
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2PostDetail(std::int64_t postId);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2Generate(boost::json::object body);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2GenerateFromImage(boost::json::object body);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2GenerateCarousel(boost::json::object body);
// The same three generations withdrawn at once when `cancel` is cancelled (the post may have been made
// before that).
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2Generate(boost::json::object body, std::shared_ptr<CancelHandle> cancel);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2GenerateFromImage(boost::json::object body, std::shared_ptr<CancelHandle> cancel);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2GenerateCarousel(boost::json::object body, std::shared_ptr<CancelHandle> cancel);
[[nodiscard]] QCoro::Task<QList<YevoTrendTopic>> yevoV2Trends();
// The whole envelope read with YevoConnectStartData::fromDynamic.
[[nodiscard]] QCoro::Task<YevoConnectStartData> yevoV2ConnectStart(QString platform);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2PublishPost(std::int64_t postId, QStringList targets);
[[nodiscard]] QCoro::Task<YevoV2Post> yevoV2RetrySlideImage(std::int64_t postId, std::int64_t slideId);
// The first page of 20; `format` ("carousel", "single", "user_image") only when not empty.
[[nodiscard]] QCoro::Task<QList<YevoV2Post>> yevoV2Posts(QString format);

}  // namespace rest_apis

namespace yevo_v2_api {

// "yevo/v2/posts?page=1&per_page=20[&format=…]".
[[nodiscard]] QString postsEndpoint(const QString& format);

}  // namespace yevo_v2_api
