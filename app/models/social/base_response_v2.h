// The answer envelope of the social-publishing and media-services calls: "status", "message", the
// untouched "data" and the partial failures a generation reports beside a saved draft.
#pragma once

#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

struct BaseResponseModelV2 {
    // A JSON string or null; any other type fails the read.
    std::optional<QString> message;
    // A JSON boolean or null (not the text "true", not 1); any other type fails the read.
    std::optional<bool> status;
    // As decoded; null when absent.
    boost::json::value data;
    // Null stays absent; any other value is kept in its text form.
    std::optional<QString> imageError;
    std::optional<QString> publishError;
    std::optional<QString> videoError;
    std::optional<QString> voiceoverError;
    std::optional<QString> renderError;
    // The JSON value true only.
    bool partialSuccess = false;

    // Throws json_read::JsonReadError when "message" or "status" has another type.
    [[nodiscard]] static BaseResponseModelV2 fromJson(const boost::json::object& json);
    // All nine keys in the order above, absent values as null.
    [[nodiscard]] boost::json::object toJson() const;
    // "status" is the JSON value true.
    [[nodiscard]] bool succeeded() const { return status.value_or(false); }
    // The message, or `fallback` when it is absent or blank.
    [[nodiscard]] QString messageOr(const QString& fallback) const;
};
