// The social-publishing ("yevo/…") and media-services ("zelto-media/…") calls of the main API: thin
// wrappers over the shared request function and response handler. They keep no state and never retry.
// Every answer must be a JSON object. Failures: ZeltoNetworkException from the request layer (a refused
// status, "status": false, a time-out, an expired session), json_read::JsonReadError for an answer of the
// wrong shape (an envelope whose "status" is not a boolean, a record field of the wrong type).
#pragma once

#include "models/social/base_response_v2.h"
#include "models/social/yevo_overview.h"
#include "models/social/yevo_records.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <memory>

class CancelHandle;

namespace rest_apis {

// GET "yevo/overview": the overview's data (YevoOverviewResponse::data); absent or null "data" gives the
// empty overview.
[[nodiscard]] QCoro::Task<YevoOverviewData> yevoOverview();
// POST "yevo/profile" with the brand brief the caller built.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> yevoSaveProfile(boost::json::object brief);
// POST "yevo/profile/logo" with {"image": the bytes in standard Base64}: the updated profile from "data".
[[nodiscard]] QCoro::Task<YevoBrandProfile> yevoUploadLogo(QByteArray imageBytes);
// POST "yevo/platforms/connect-start" with {"platform": "facebook" or "instagram"}; read its data with
// YevoConnectStartData::fromDynamic.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> yevoConnectStart(QString platform);
// POST "yevo/generate" with the generation request the caller built.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> yevoGeneratePost(boost::json::object request);
// The same with a cancel handle: cancelling withdraws the request at once ("request_cancelled"); the
// back end may still have created the draft.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> yevoGeneratePost(boost::json::object request,
                                                               std::shared_ptr<CancelHandle> cancel);
// POST "yevo/posts/<id>/image/retry", no body.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> yevoRetryPostImage(std::int64_t postId);
// POST "yevo/posts/<id>/publish", no body.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> yevoPublishPost(std::int64_t postId);
// POST "yevo/images/edit" with the edit request the caller built: the result from "data".
[[nodiscard]] QCoro::Task<YevoImageEditResult> yevoEditImage(boost::json::object request);
// GET "zelto-media/services": the catalogue is read by zelto_media::catalogueOf.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> zeltoMediaServices();
// POST "zelto-media/prepare-order" with the booking request: the order and its card-payment intent
// (ZeltoMediaPrepareResult::fromJson of the answer's toJson()).
[[nodiscard]] QCoro::Task<BaseResponseModelV2> zeltoMediaPrepareOrder(boost::json::object booking);
// POST "zelto-media/confirm-payment" with {"order_id", "payment_intent_id"}.
[[nodiscard]] QCoro::Task<BaseResponseModelV2> zeltoMediaConfirmPayment(std::int64_t orderId, QString paymentIntentId);

}  // namespace rest_apis
