// The standard curriculum's client and records.
#include "networks/academy/zelto_standard_api.h"

#include "networks/academy/academy_http.h"
#include "networks/failure_text.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QUrl>

namespace {

// A missing or null value, and the exact text "null", give the empty text; else the trimmed text form.
QString standardString(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    // The match is exact and comes before trimming, so only the bare word counts: "null" gives the
    // empty text, while "Null" or "null " goes on as ordinary text.
    if (value->is_string() && value->get_string() == "null") {
        return {};
    }
    return json_read::textForm(*value).trimmed();
}

// Numbers are taken by their stored kind; any other value goes through standardString and must
// read as a whole decimal number. So "12" and " 12 " give 12, while "12.5", "abc", null and a
// missing value give 0. A caller cannot tell a sent 0 from a value that could not be read.
std::int64_t standardInteger(const boost::json::value* value) {
    if (value != nullptr) {
        if (value->is_int64()) {
            return value->get_int64();
        }
        if (value->is_uint64()) {
            return static_cast<std::int64_t>(value->get_uint64());
        }
        if (value->is_double()) {
            return json_read::JsonNumber(value->get_double()).toInt64();
        }
    }
    bool ok = false;
    const qint64 parsed = standardString(value).toLongLong(&ok);
    return ok ? parsed : 0;
}

// The result is a reference, so the fallback is a static object that outlives the call; a local
// one would leave the caller with a dangling reference. Otherwise the result points into the
// caller's JSON and lives only as long as that does.
const boost::json::object& standardMap(const boost::json::value* value) {
    static const boost::json::object empty;
    return value != nullptr && value->is_object() ? value->get_object() : empty;
}

}  // namespace

// Filled by position: the order here has to follow the order of the fields in the struct. All
// three are QString, so a swap would still compile and put the wrong text in each place.
ZeltoStandardTrainer ZeltoStandardTrainer::fromJson(const boost::json::object& json) {
    return {standardString(json.if_contains("name")), standardString(json.if_contains("title")),
            standardString(json.if_contains("bio"))};
}

ZeltoStandardLesson ZeltoStandardLesson::fromJson(const boost::json::object& json) {
    ZeltoStandardLesson lesson;
    lesson.id = standardInteger(json.if_contains("id"));
    lesson.partNumber = standardInteger(json.if_contains("part_number"));
    lesson.title = standardString(json.if_contains("title"));
    lesson.subtitle = standardString(json.if_contains("subtitle"));
    lesson.summary = standardString(json.if_contains("summary"));
    lesson.body = standardString(json.if_contains("body"));
    if (const auto* outcomes = json.if_contains("learning_outcomes"); outcomes != nullptr && outcomes->is_array()) {
        for (const auto& outcome : outcomes->get_array()) {
            const QString text = standardString(&outcome);
            // Null, blank and "null" entries have become empty by now and are dropped: [" Plan ",
            // null, "", "Risk"] leaves "Plan" and "Risk".
            if (!text.isEmpty()) {
                lesson.learningOutcomes.append(text);
            }
        }
    }
    lesson.videoUrl = standardString(json.if_contains("video_url"));
    lesson.thumbnailUrl = standardString(json.if_contains("thumbnail_url"));
    lesson.durationSeconds = standardInteger(json.if_contains("duration_seconds"));
    return lesson;
}

std::int64_t ZeltoStandardLesson::durationMinutes() const {
    // Adding 59 before the whole-number division rounds up: 60 gives 119 / 60 = 1, and 3601 gives
    // 3660 / 60 = 61. Zero and negative durations are caught first.
    return durationSeconds > 0 ? (durationSeconds + 59) / 60 : 0;
}

QString ZeltoStandardLesson::durationLabel() const {
    return durationSeconds > 0 ? QString::number(durationMinutes()) + QStringLiteral(" min") : QString();
}

// fromJson has trimmed the summary, so one of only spaces counts as empty here and the subtitle
// takes its place.
QString ZeltoStandardLesson::displaySummary() const { return summary.isEmpty() ? subtitle : summary; }

ZeltoStandardSeries ZeltoStandardSeries::fromJson(const boost::json::object& json) {
    ZeltoStandardSeries series;
    // Without a trainer object this reads the empty map, so the trainer is still there, with three
    // empty texts.
    series.trainer = ZeltoStandardTrainer::fromJson(standardMap(json.if_contains("trainer")));
    series.eyebrow = standardString(json.if_contains("eyebrow"));
    series.title = standardString(json.if_contains("title"));
    series.shortTitle = standardString(json.if_contains("short_title"));
    series.description = standardString(json.if_contains("description"));
    series.badgeText = standardString(json.if_contains("badge_text"));
    series.estimatedHours = standardInteger(json.if_contains("estimated_hours"));
    series.heroImageUrl = standardString(json.if_contains("hero_image_url"));
    series.trailerVideoUrl = standardString(json.if_contains("trailer_video_url"));
    series.publicUrl = standardString(json.if_contains("public_url"));
    if (const auto* lessons = json.if_contains("lessons"); lessons != nullptr && lessons->is_array()) {
        for (const auto& lesson : lessons->get_array()) {
            // An entry that is not an object is skipped and does not fail the series. The others
            // keep the order of the answer; partNumber plays no part in it.
            if (lesson.is_object()) {
                series.lessons.push_back(ZeltoStandardLesson::fromJson(lesson.get_object()));
            }
        }
    }
    return series;
}

QString ZeltoStandardApi::address() const {
    QString base = m_baseUrl;
    if (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + QStringLiteral("/api/zelto-standard");
}

ZeltoStandardSeries ZeltoStandardApi::seriesOf(const QByteArray& body) {
    // A body that is not JSON fails with the decoder's own error, as it arrives.
    const boost::json::value decoded = json_read::parse(body);
    if (!decoded.is_object()) {
        throw ZeltoStandardException(kUnexpected);
    }
    const auto* status = decoded.get_object().if_contains("status");
    const auto* data = decoded.get_object().if_contains("data");
    // Only the boolean true counts as success: the text "true", the number 1 and a missing status
    // are refused like false. The null tests come first because if_contains gives a null pointer
    // for a missing key.
    if (status == nullptr || !status->is_bool() || !status->get_bool() || data == nullptr || !data->is_object()) {
        throw ZeltoStandardException(kUnexpected);
    }
    return ZeltoStandardSeries::fromJson(data->get_object());
}

QCoro::Task<ZeltoStandardSeries> ZeltoStandardApi::load() const {
    const QUrl url(address(), QUrl::StrictMode);
    // A relative address can be a valid QUrl, so scheme and host are tested as well. An empty base
    // gives just "/api/zelto-standard", which has neither, and is refused before anything is sent.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        throw std::invalid_argument("The ZELTO Standard address is not a valid address.");
    }
    academy_http::Answer answer;
    try {
        auto sending = academy_http::get(url, m_timeout);
        answer = co_await std::move(sending);
    } catch (const academy_http::NoAnswer& failure) {
        switch (failure.cause()) {
            case academy_http::NoAnswer::Cause::timeout:
                throw ZeltoStandardException(kTimedOut);
            case academy_http::NoAnswer::Cause::insecure:
                // The session is withheld from plain http to another computer: say why.
                throw ZeltoStandardException(network_failure::httpsRequired().toStdString());
            case academy_http::NoAnswer::Cause::tooLarge:
                throw ZeltoStandardException(kUnavailable);
            // Goes on to the throw after the switch, which ends every path that has not thrown
            // yet.
            case academy_http::NoAnswer::Cause::connection:
                break;
        }
        throw ZeltoStandardException(kUnreachable);
    }
    if (answer.status < 200 || answer.status > 299) {
        throw ZeltoStandardException(kUnavailable);
    }
    // No field of this object is read after the wait, only constants and the static seriesOf. Its
    // errors pass through unchanged, so a caller of load() can also meet the decoder's
    // JsonParseError.
    co_return seriesOf(answer.body);
}
