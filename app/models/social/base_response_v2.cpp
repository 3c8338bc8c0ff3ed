/*
 * Converts the answer envelope from JSON to a struct and back. Reading treats an absent key and a
 * null alike for the five error fields, and writing turns both into null, so a round trip can add
 * keys. An error sent as an object or number comes back as a string, because only its text form is
 * kept.
 */
#include "models/social/base_response_v2.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

std::optional<QString> envelopeError(const boost::json::object& json, std::string_view key) {
    // Only null and absence mean "no error" here; a false or a 0 still counts as a present value.
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

boost::json::value envelopeText(const std::optional<QString>& text) {
    if (!text) {
        return nullptr;
    }
    // The byte array is a named local because the string_view points into it until
    // boost::json::string has copied the bytes.
    const QByteArray utf8 = text->toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

BaseResponseModelV2 BaseResponseModelV2::fromJson(const boost::json::object& json) {
    BaseResponseModelV2 answer;
    answer.message = json_read::text(json, "message");
    answer.status = json_read::boolean(json, "status");
    if (const boost::json::value* data = json.if_contains("data")) {
        answer.data = *data;
    }
    answer.imageError = envelopeError(json, "image_error");
    answer.publishError = envelopeError(json, "publish_error");
    answer.videoError = envelopeError(json, "video_error");
    answer.voiceoverError = envelopeError(json, "voiceover_error");
    answer.renderError = envelopeError(json, "render_error");
    const boost::json::value* partial = json.if_contains("partial_success");
    // The kind is tested first because get_bool expects a boolean; a 1 or "true" therefore reads
    // as false.
    answer.partialSuccess = partial != nullptr && partial->is_bool() && partial->get_bool();
    return answer;
}

boost::json::object BaseResponseModelV2::toJson() const {
    boost::json::object json;
    json["message"] = envelopeText(message);
    json["status"] = status ? boost::json::value(*status) : boost::json::value(nullptr);
    json["data"] = data;
    json["image_error"] = envelopeText(imageError);
    json["publish_error"] = envelopeText(publishError);
    json["video_error"] = envelopeText(videoError);
    json["voiceover_error"] = envelopeText(voiceoverError);
    json["render_error"] = envelopeText(renderError);
    json["partial_success"] = partialSuccess;
    return json;
}

QString BaseResponseModelV2::messageOr(const QString& fallback) const {
    // Trimming serves the test only; a message that is used keeps its own blanks.
    return message && !message->trimmed().isEmpty() ? *message : fallback;
}
