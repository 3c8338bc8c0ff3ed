/*
 * Reads decoded briefing JSON into plain value records and screens the address a video is played
 * from. The record readers are lenient: a missing or unreadable field becomes an empty text, no
 * instant, false or zero, and nothing is reported. The playback reader is strict: each failed
 * check raises the same failure with status 503 and no denial code. Records keep their instants in
 * UTC, and a separate helper shifts a moment for display. The one-line descriptions are built on
 * demand from the fields stored at reading time.
 */
#include "models/briefings/native_briefing_records.h"

#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace {

// Missing and null both give an empty text, so callers can't tell them from an empty string. Other
// JSON types pass through their text form, so a numeric id is accepted.
QString recordText(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    return value && !value->is_null() ? json_read::textForm(*value) : QString();
}

// Text that doesn't parse as a date gives none, the same as a missing key. Converting to UTC here
// lets later code compare instants without regard to the offset they were sent with.
std::optional<QDateTime> recordInstant(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (!value || value->is_null()) {
        return std::nullopt;
    }
    const auto parsed = dart::DartDateTime::tryParse(json_read::textForm(*value));
    return parsed ? std::optional<QDateTime>(parsed->toQDateTime().toUTC()) : std::nullopt;
}

// A present, non-null value of `key`, else none.
const boost::json::value* presentValue(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

// Keeps the order of first appearance. Blank parts are found by trimming, but repeats are compared
// exactly, so "A" and "A " both stay unless the caller trims first.
QString joinDistinct(const QStringList& parts) {
    QStringList kept;
    for (const auto& part : parts) {
        if (!part.trimmed().isEmpty() && !kept.contains(part)) {
            kept.push_back(part);
        }
    }
    return kept.join(QStringLiteral(" \u00B7 "));
}

// Builds the fallback line from up to three parts in a fixed order: name, developer, project.
// Unlike joinDistinct it keeps repeats.
QString presenterLineOf(const boost::json::object& json) {
    const boost::json::object* nested = nullptr;
    if (const auto* presenter = json.if_contains("presenter"); presenter && presenter->is_object()) {
        nested = &presenter->get_object();
    }
    // Top-level keys win over the nested "presenter" object. The first non-null key ends the
    // search whatever its type, and the loop below then drops it if it is blank or not a string.
    // The returned pointers point into `json`, which outlives their use here.
    auto pick = [&json, nested](std::initializer_list<std::string_view> keys,
                                std::string_view nestedKey) -> const boost::json::value* {
        for (const auto key : keys) {
            if (const auto* value = presentValue(json, key)) {
                return value;
            }
        }
        return nested ? presentValue(*nested, nestedKey) : nullptr;
    };
    QStringList parts;
    for (const auto* value : {pick({"presenterName", "qovaName"}, "name"), pick({"developerName", "developer"}, "developer"),
                              pick({"projectName"}, "projectName")}) {
        if (value && value->is_string()) {
            const auto text = json_read::textForm(*value);
            if (!text.trimmed().isEmpty()) {
                parts.push_back(text);
            }
        }
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

}  // namespace

// The condition reads `code` before the move empties it. The message is built once and stored,
// because what() hands out a pointer into it.
BriefingFailure::BriefingFailure(int statusCode, std::optional<QString> code)
    : m_statusCode(statusCode),
      m_code(code && isDenialCode(*code) ? std::move(code) : std::nullopt),
      m_text("Briefing unavailable (" + std::to_string(statusCode) + ")") {}

bool BriefingFailure::isDenialCode(const QString& code) {
    static const QRegularExpression pattern(QStringLiteral("^BRIEFING_[A-Z_]{1,64}$"));
    return pattern.match(code).hasMatch();
}

BriefingEvent BriefingEvent::fromJson(const boost::json::object& json) {
    BriefingEvent event;
    event.id = recordText(json, "id");
    event.title = recordText(json, "title");
    event.summary = recordText(json, "summary");
    event.status = recordText(json, "status");
    event.startsAt = recordInstant(json, "startsAt");
    event.endsAt = recordInstant(json, "endsAt");
    const auto* live = json.if_contains("live");
    // Only a JSON true counts: the text "true" or the number 1 leaves the event not live.
    event.live = live && live->is_bool() && live->get_bool();
    return event;
}

bool BriefingEvent::waitingAt(const QDateTime& now) const {
    if (live || (status != QLatin1String("scheduled") && status != QLatin1String("live"))) {
        return false;
    }
    // An event without an end keeps waiting. One ending at 10:00 still waits at 09:59 but no
    // longer at 10:00 exactly.
    return !endsAt || *endsAt > now;
}

BriefingPresenter BriefingPresenter::fromJson(const boost::json::object& json) {
    // Filled by position, so the order must follow the struct's fields: all three are texts, and a
    // swap would still compile.
    return {recordText(json, "name"), recordText(json, "developer"), recordText(json, "projectName")};
}

QString BriefingPresenter::metadata() const {
    QStringList parts;
    for (const auto& part : {name, developer, projectName}) {
        // Trimming comes first because joinDistinct compares exactly: name "A " and developer "A"
        // then give "A" once.
        parts.push_back(part.trimmed());
    }
    return joinDistinct(parts);
}

BriefingRecording BriefingRecording::fromJson(const boost::json::object& json) {
    BriefingRecording recording;
    recording.id = recordText(json, "id");
    recording.eventId = recordText(json, "eventId");
    recording.title = recordText(json, "title");
    recording.summary = recordText(json, "summary");
    recording.recordedAt = recordInstant(json, "recordedAt");
    bool ok = false;
    // Reading through text accepts both 95 and "95". A missing key gives empty text, which fails
    // to parse and leaves 0.
    const auto seconds = recordText(json, "durationSeconds").toLongLong(&ok, 10);
    recording.durationSeconds = ok ? seconds : 0;
    if (const auto* list = json.if_contains("presenters"); list && list->is_array()) {
        for (const auto& entry : list->get_array()) {
            if (entry.is_object()) {
                recording.presenters.push_back(BriefingPresenter::fromJson(entry.get_object()));
            }
        }
    }
    // Filled even when presenters were read; metadata() decides which of the two is shown.
    recording.presenterLine = presenterLineOf(json);
    return recording;
}

// The fallback depends on the list being empty, not on its entries being blank. Repeats are
// dropped by whole line, so "A · X" and "B · X" join to "A · X · B · X".
QString BriefingRecording::metadata() const {
    if (presenters.empty()) {
        return presenterLine;
    }
    QStringList lines;
    for (const auto& presenter : presenters) {
        lines.push_back(presenter.metadata());
    }
    return joinDistinct(lines);
}

namespace native_briefing {

bool isBriefingVideoId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[a-f0-9]{32}$"));
    return pattern.match(id).hasMatch();
}

// 21:30 UTC on the 1st becomes 01:30 on the 2nd, still labelled UTC. The result is thus a
// different instant, fit for showing fields but not for comparing with real moments.
QDateTime briefingDubaiTime(const QDateTime& moment) {
    const auto utc = moment.toUTC().addSecs(4 * 3600);
    return QDateTime(utc.date(), utc.time(), Qt::UTC);
}

BriefingPlayback readPlayback(const boost::json::object& answer, const QStringList& deliveryDomains) {
    const auto* item = answer.if_contains("item");
    if (!item || !item->is_object()) {
        throw BriefingFailure(503);
    }
    const auto& fields = item->get_object();
    const auto* address = presentValue(fields, "hlsUrl");
    const auto* expiry = presentValue(fields, "expiresInSeconds");
    // Strict mode makes a malformed address invalid instead of repairing it, and a missing one
    // becomes an empty, invalid URL. Both are refused below.
    const QUrl url(address ? json_read::textForm(*address) : QString(), QUrl::StrictMode);
    bool ok = false;
    const auto seconds = expiry ? json_read::textForm(*expiry).toLongLong(&ok, 10) : 0;
    // A missing expiry never sets `ok`, so it is refused here too. Both bounds are inclusive: 30
    // and 3600 pass, 29 and 3601 don't.
    if (!url.isValid() || url.isRelative() || !url.userInfo().isEmpty() ||
        !url.path().endsWith(QLatin1String("/manifest/video.m3u8")) || !ok ||
        seconds < kMinimumValidity.count() || seconds > kMaximumValidity.count()) {
        throw BriefingFailure(503);
    }
    const auto scheme = url.scheme().toLower();
    const auto host = url.host().toLower();
    bool accepted = false;
    for (const auto& domain : deliveryDomains) {
        const auto wanted = domain.trimmed().toLower();
        // Without this skip a blank entry would leave only "." as the suffix to match.
        if (wanted.isEmpty()) {
            continue;
        }
        // Only a literal address can be loopback here; a host name such as "localhost" takes the
        // subdomain rule below.
        if (QHostAddress(wanted).isLoopback()) {
            accepted = accepted || (host == wanted && (scheme == QLatin1String("https") || scheme == QLatin1String("http")));
        } else {
            // The added dot demands a real subdomain: the bare domain fails, and so does a longer
            // name that merely ends in the same letters.
            accepted = accepted || (scheme == QLatin1String("https") && host.endsWith(QLatin1Char('.') + wanted));
        }
    }
    if (!accepted) {
        throw BriefingFailure(503);
    }
    return {url.toString(QUrl::FullyEncoded), std::chrono::seconds(seconds)};
}

}  // namespace native_briefing
