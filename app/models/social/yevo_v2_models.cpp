/*
 * Builds the studio's records from JSON and answers status questions about them. Each fromJson
 * goes through the small field readers below, which give defaults for absent or null members; a
 * wrong kind fails for numbers and lists, while flags read it as false. Statuses are stored as
 * sent and normalised at each question, so a getter follows the current fields and nothing derived
 * is stored. A post's state combines its own image with its slides, and the connected targets are
 * found by matching connections against the fixed target list.
 */
#include "models/social/yevo_v2_models.h"

#include "models/record_json.h"
#include "utils/checked_integer.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <cmath>

namespace {

QString textField(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value == nullptr || value->is_null() ? QString() : json_read::textForm(*value);
}

// A JSON number or null; a real truncates toward zero; any other kind fails the read.
std::int64_t integerField(const boost::json::object& json, std::string_view key, std::int64_t fallback = 0) {
    // Boost.JSON's parser stores an integer as int64 when it fits and as uint64 only above that
    // range, and anything with a fraction or exponent as a double, so all three kinds must be
    // handled. As examples, 2.9 gives 2, -2.9 gives -2, and the text "7" fails.
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        // Past the 64-bit range: held to it, as a real that large is.
        return checked_integer::clamped<std::int64_t>(value->get_uint64());
    }
    if (value->is_double()) {
        return json_read::JsonNumber(value->get_double()).toInt64();  // held to the 64-bit range
    }
    // Must not return: there is no value to give back after it.
    record_json::fail(key, "number", *value);
}

bool flagField(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    // The type test comes first because get_bool is only valid on a boolean; the number 1 or the
    // text "true" therefore reads as false.
    return value != nullptr && value->is_bool() && value->get_bool();
}

// Null stands for an absent or null member, an empty array for one sent empty. The pointer borrows
// from `json`, so it is valid only as long as that object lives unchanged.
const boost::json::array* listField(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    return &json_read::asArray(*value, key);
}

// Every element in its text form, null included ("null").
QStringList textListField(const boost::json::object& json, std::string_view key) {
    QStringList out;
    if (const boost::json::array* rows = listField(json, key)) {
        for (const boost::json::value& row : *rows) {
            // Blank elements stay, unlike in yevo_read::textList: ["a", " ", null] gives three
            // entries.
            out.append(json_read::textForm(row));
        }
    }
    return out;
}

// `Record` needs a static fromJson taking a JSON object. The rows keep their order, and one
// element that is not an object fails the whole list instead of being skipped.
template <typename Record>
QList<Record> recordListField(const boost::json::object& json, std::string_view key) {
    QList<Record> out;
    if (const boost::json::array* rows = listField(json, key)) {
        for (const boost::json::value& row : *rows) {
            out.append(Record::fromJson(json_read::asObject(row, key)));
        }
    }
    return out;
}

QString normalised(const QString& status) { return status.trimmed().toLower(); }

// The shared test for posts and slides. A blank or unknown status is not working, so it counts as
// neither in progress nor failed.
bool isWorkingStatus(const QString& status) {
    const QString s = normalised(status);
    return s == QLatin1String("pending") || s == QLatin1String("processing");
}

}  // namespace

namespace yevo_v2_models {

YevoPostFormat yevoPostFormatFrom(const QString& text) {
    const QString word = normalised(text);
    if (word == QLatin1String("carousel")) {
        return YevoPostFormat::carousel;
    }
    if (word == QLatin1String("user_image")) {
        return YevoPostFormat::userImage;
    }
    return YevoPostFormat::single;
}

QString formatText(YevoPostFormat format) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a format is added. Until then such a value would come out as the single format.
    switch (format) {
        case YevoPostFormat::carousel:
            return QStringLiteral("YevoPostFormat.carousel");
        case YevoPostFormat::userImage:
            return QStringLiteral("YevoPostFormat.userImage");
        case YevoPostFormat::single:
            break;
    }
    return QStringLiteral("YevoPostFormat.single");
}

const QStringList& publishTargets() {
    // The order matters beyond display: connectedTargets walks this list, so its result follows
    // it. The keys are compared exactly, in lower case.
    static const QStringList targets{QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("linkedin")};
    return targets;
}

QString platformLabel(const QString& key) {
    if (key == QLatin1String("facebook")) {
        return QStringLiteral("Facebook");
    }
    if (key == QLatin1String("instagram")) {
        return QStringLiteral("Instagram");
    }
    if (key == QLatin1String("linkedin")) {
        return QStringLiteral("LinkedIn");
    }
    return key;
}

}  // namespace yevo_v2_models

YevoPostSlide YevoPostSlide::fromJson(const boost::json::object& json) {
    YevoPostSlide slide;
    slide.id = integerField(json, "id");
    slide.position = integerField(json, "position");
    slide.slideText = textField(json, "slide_text");
    slide.imageUrl = textField(json, "image_url");
    slide.imageGenerationStatus = textField(json, "image_generation_status");
    slide.imageError = textField(json, "image_error");
    return slide;
}

bool YevoPostSlide::isWorking() const { return isWorkingStatus(imageGenerationStatus); }

bool YevoPostSlide::isDone() const {
    // Both conditions count: "done" with a blank address is neither done, working nor failed.
    return normalised(imageGenerationStatus) == QLatin1String("done") && !imageUrl.trimmed().isEmpty();
}

bool YevoPostSlide::isFailed() const { return normalised(imageGenerationStatus) == QLatin1String("failed"); }

YevoPublishResult YevoPublishResult::fromJson(const boost::json::object& json, const QString& target) {
    // Filled by position, so the order must match the struct's fields. Swapping the two texts
    // there would still compile and exchange target and error.
    return YevoPublishResult{target, flagField(json, "ok"), textField(json, "error")};
}

YevoV2Post YevoV2Post::fromJson(const boost::json::object& json) {
    YevoV2Post post;
    post.id = integerField(json, "id");
    const boost::json::value* format = json.if_contains("post_format");
    // An absent format takes the same path as an unknown word, and both end as a single post.
    post.format = yevo_v2_models::yevoPostFormatFrom(
        format == nullptr || format->is_null() ? QStringLiteral("single") : json_read::textForm(*format));
    post.topic = textField(json, "topic");
    post.headline = textField(json, "headline");
    post.caption = textField(json, "caption");
    post.hashtags = textListField(json, "hashtags");
    post.callToAction = textField(json, "call_to_action");
    post.imageUrl = textField(json, "image_url");
    post.imageGenerationStatus = textField(json, "image_generation_status");
    post.imageError = textField(json, "image_error");
    post.publishStatus = textField(json, "publish_status");
    post.scheduleAt = textField(json, "schedule_at");
    post.sourceImageMode = textField(json, "source_image_mode");
    post.publishTargets = textListField(json, "publish_targets");
    post.slides = recordListField<YevoPostSlide>(json, "slides");
    // Looser than the lists above: a value that is not an object leaves the results empty, and a
    // member that is not an object is skipped, without failing the post.
    if (const boost::json::value* results = json.if_contains("publish_results"); results != nullptr && results->is_object()) {
        for (const auto& member : results->get_object()) {
            if (member.value().is_object()) {
                const std::string_view key = member.key();
                // The target's name is the member's key, not a field inside it: {"facebook":
                // {"ok": true}} gives one result with target "facebook". The key's length is
                // passed because a string view need not end in a null character.
                post.publishResults.append(YevoPublishResult::fromJson(
                    member.value().get_object(), QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))));
            }
        }
    }
    return post;
}

bool YevoV2Post::isImageWorking() const { return isWorkingStatus(imageGenerationStatus); }

// True while the post's own image or at least one slide is pending or processing, so a finished
// cover does not end it while a slide is still in work.
bool YevoV2Post::isGenerating() const {
    if (isImageWorking()) {
        return true;
    }
    for (const YevoPostSlide& slide : slides) {
        if (slide.isWorking()) {
            return true;
        }
    }
    return false;
}

bool YevoV2Post::hasCompletedImage() const {
    // Here the word is "completed"; the "done" of a slide would not count.
    return !imageUrl.trimmed().isEmpty() && normalised(imageGenerationStatus) == QLatin1String("completed");
}

bool YevoV2Post::isImageFailed() const { return normalised(imageGenerationStatus) == QLatin1String("failed"); }

bool YevoV2Post::isPublished() const { return normalised(publishStatus) == QLatin1String("published"); }

int YevoV2Post::slidesCompleted() const {
    int done = 0;
    for (const YevoPostSlide& slide : slides) {
        done += slide.isDone() ? 1 : 0;
    }
    return done;
}

bool YevoV2Post::canPublish() const {
    if (format == YevoPostFormat::carousel) {
        // Counts finished slides only, not the slides planned: with five slides, two done are
        // enough and one is not. The caption and the post's own image play no part for a carousel.
        return slidesCompleted() >= 2;
    }
    // One of the two is enough for the other formats, so a post with a caption passes even when
    // its image failed or is still being made.
    return hasCompletedImage() || !caption.trimmed().isEmpty();
}

QString YevoV2Post::formatLabel() const {
    switch (format) {
        case YevoPostFormat::carousel:
            // The number covers all slides, finished or not, so it can exceed slidesCompleted.
            return QStringLiteral("Carousel · %1 slides").arg(slides.size());
        case YevoPostFormat::userImage:
            // Compared exactly, without the trimming and lower-casing used for statuses: "Enhance"
            // gives the plain photo label.
            return sourceImageMode == QLatin1String("enhance") ? QStringLiteral("Your photo · AI enhanced")
                                                               : QStringLiteral("Your photo");
        case YevoPostFormat::single:
            break;
    }
    return QStringLiteral("Single post");
}

YevoV2Connection YevoV2Connection::fromJson(const boost::json::object& json) {
    YevoV2Connection connection;
    connection.platform = textField(json, "platform");
    connection.pageName = textField(json, "page_name");
    connection.status = textField(json, "status");
    connection.tokenExpiresAt = textField(json, "token_expires_at");
    connection.isExpired = flagField(json, "is_expired");
    return connection;
}

// The expiry flag is the one sent with the connection; tokenExpiresAt is not consulted, so this
// answer does not change as time passes.
bool YevoV2Connection::isActive() const { return normalised(status) == QLatin1String("active") && !isExpired; }

std::optional<int> YevoV2Connection::daysUntilExpiry(const QDateTime& now) const {
    const QString text = tokenExpiresAt.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QDateTime expiry = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!expiry.isValid()) {
        // Tried only when the first form gave no valid date-time; if both fail, the expiry is
        // unknown, which differs from zero days.
        expiry = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!expiry.isValid()) {
        return std::nullopt;
    }
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    // Integer division drops the part day: 36 hours ahead is 129600 / 86400 = 1, and 36 hours past
    // is -1. Zero covers anything under a day on either side, so it does not tell whether the
    // expiry has passed.
    return static_cast<int>(now.secsTo(expiry) / kSecondsPerDay);
}

YevoV2PlatformsData YevoV2PlatformsData::fromJson(const boost::json::object& json) {
    YevoV2PlatformsData data;
    data.connections = recordListField<YevoV2Connection>(json, "connections");
    data.linkedinConfigured = flagField(json, "linkedin_configured");
    return data;
}

std::optional<YevoV2Connection> YevoV2PlatformsData::forPlatform(const QString& key) const {
    for (const YevoV2Connection& connection : connections) {
        // Exact match, and the first one wins: with two rows for a platform, the earlier alone
        // decides isConnected. The result is a copy, so changing it leaves the list as it was.
        if (connection.platform == key) {
            return connection;
        }
    }
    return std::nullopt;
}

bool YevoV2PlatformsData::isConnected(const QString& key) const {
    const std::optional<YevoV2Connection> connection = forPlatform(key);
    return connection.has_value() && connection->isActive();
}

QStringList YevoV2PlatformsData::connectedTargets() const {
    QStringList out;
    // Walking the known targets rather than the connections fixes the order and leaves out other
    // platforms and duplicates: active "linkedin" and "facebook" rows give facebook, then
    // linkedin.
    for (const QString& key : yevo_v2_models::publishTargets()) {
        if (isConnected(key)) {
            out.append(key);
        }
    }
    return out;
}

YevoTrendTopic YevoTrendTopic::fromJson(const boost::json::object& json) {
    YevoTrendTopic topic;
    topic.id = integerField(json, "id");
    topic.topic = textField(json, "topic");
    topic.angle = textField(json, "angle");
    topic.hook = textField(json, "hook");
    // Five applies only when the count is absent or null; a sent 0 stays 0.
    topic.suggestedSlideCount = integerField(json, "suggested_slide_count", 5);
    return topic;
}
