// The demo back end's weekly briefings: 140 slots over the past six months and the next ten weeks in
// Dubai time, served by the current source in numbered pages and by the legacy briefing back end
// ("/briefing-legacy", cursors, an API key of the product's form); which source and which experience are
// in force (a switch for tests flips the experience and raises its revision); the native briefing's
// current event (announced, the host not started), eligibility (an employee without "home" is refused)
// and 26 published recordings in 11 briefings with playback addresses on this origin, valid 600 s.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <array>

namespace {

// Seeds one "briefings" record at installation with both slot lists, the recordings, the next
// event and the two modes, and the routes then answer from that record. The clock is read once for
// the seeding, so dates and past or future statuses stay as they were at start-up. The slot routes
// page through lists already in time order, and the native routes first pass a shared viewer
// check. Of the routes here, only the demo switch changes the record.
constexpr int kBriefingSlots = 140;
// With 140 slots this makes six pages, the last holding 15.
constexpr int kBriefingV2Page = 25;
// With 140 slots this makes five pages, the last holding 20. It differs from the other source's
// page size, so a client cannot carry a position from one source to the other.
constexpr int kBriefingLegacyPage = 30;

ScriptedResponse briefingJson(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The milliseconds and the Z are fixed text in the pattern, so the time must be converted to UTC
// first or a local time would be labelled as UTC.
std::string briefingStamp(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000Z")).toStdString();
}

// The index is written in decimal and padded with zeros to 12 digits, so 7 ends in 000000000007.
// Ids are therefore the same on every run.
std::string briefingUuid(int index) {
    return QStringLiteral("6f1c2a40-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0')).toStdString();
}

// The MD5 digest in hex gives 32 lowercase characters, the exact form the playback route's pattern
// accepts; another hash or upper case would make the recordings unreachable there. The same index
// gives the same id on every run.
std::string briefingVideoId(int index) {
    const QByteArray seed = QByteArray("zelto-briefing-") + QByteArray::number(index);
    return QCryptographicHash::hash(seed, QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// These lists are read with the index modulo their size, so entries can be added or removed
// without touching the code that uses them, as long as no list becomes empty.
const std::array<const char*, 6> kBriefingHosts{{"Layla Haddad", "Omar Al Kaabi", "Sara Nasser", "Daniel Brooks",
                                                  "Maryam Saeed", "Karim Farouk"}};
const std::array<const char*, 5> kBriefingDevelopers{{"Emaar Properties", "Sobha Realty", "DAMAC", "Nakheel", "Ellington"}};
const std::array<const char*, 5> kBriefingMembers{{"Aisha Rahman", "Yusuf Khan", "Noor Hamdan", "Ravi Menon", ""}};
const std::array<const char*, 6> kBriefingTitles{{"Off-plan launch briefing", "Dubai Marina market update",
                                                   "Payment plans explained", "Creek Harbour handover review",
                                                   "Golden visa and investors", "Secondary market pricing"}};

// One slot in both sources' forms: the legacy record (date and times in Dubai) and the current one.
boost::json::object briefingSlot(int index, const QDateTime& startUtc, const QDateTime& nowUtc, bool current) {
    // Dubai is four hours ahead of UTC all year, so a fixed offset is enough. The result is still
    // marked as UTC and serves only for reading the local date and clock time; the stamps below
    // use startUtc.
    const QDateTime dubai = startUtc.addSecs(4 * 3600);
    // A slot counts as past from the moment it starts, even while its hour is still running.
    const bool past = startUtc < nowUtc;
    const bool cancelled = index % 9 == 4;
    const bool inPerson = index % 5 == 2;
    // Cancellation wins over everything else. Slot 4 is cancelled (4 % 9 is 4), slot 6 is closed
    // when past and open when ahead, and slot 7 is booked either way.
    const std::string status = cancelled ? "cancelled" : past ? (index % 3 == 0 ? "closed" : "booked")
                                                              : (index % 2 == 0 ? "open" : "booked");
    // The two sources name the same slot differently: index 7 is "slot-7" in the legacy list and
    // "qova:" plus its UUID in the current one. Capacity runs from 20 to 40 in steps of five, so
    // index 7 gets 30 (7 % 5 is 2).
    boost::json::object slot{
        {"_id", current ? "qova:" + briefingUuid(index) : "slot-" + std::to_string(index)},
        {"date", dubai.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
        {"startTime", dubai.time().toString(QStringLiteral("HH:mm")).toStdString()},
        {"endTime", dubai.addSecs(3600).time().toString(QStringLiteral("HH:mm")).toStdString()},
        {"timezone", "Asia/Dubai"},
        {"title", kBriefingTitles[static_cast<std::size_t>(index) % kBriefingTitles.size()]},
        {"slotType", index % 4 == 0 ? "developer" : "weekly"},
        {"status", status},
        {"bookedByName", kBriefingHosts[static_cast<std::size_t>(index) % kBriefingHosts.size()]},
        {"contact", boost::json::object{{"company_name", kBriefingDevelopers[static_cast<std::size_t>(index) % kBriefingDevelopers.size()]}}},
        {"maxAttendees", 20 + index % 5 * 5},
    };
    // A host with no member text leaves out both the name and the phone, so clients must cope with
    // the two keys being absent.
    if (const char* member = kBriefingMembers[static_cast<std::size_t>(index) % kBriefingMembers.size()]; *member != '\0') {
        slot["bookedForMemberName"] = member;
        // The modulo applies to the product before the addition, which keeps the number at seven
        // digits: index 2 adds 15838 to 1000000 and gives 1015838.
        slot["bookedForMemberPhone"] = "+97150" + std::to_string(1000000 + index * 7919 % 9000000);
    }
    // A slot has either a location or the Zoom fields, never both; one in five is held in person.
    if (inPerson) {
        slot["location"] = "ZELTO HQ, Bay Square, Business Bay";
    } else {
        // The number does not fit in 32 bits, hence the 64-bit type. Index 3 gives 81234503039,
        // used both in the join address and as the JSON number, so the two agree.
        const std::int64_t meeting = 81234500000LL + index * 1013;
        slot["zoomJoinUrl"] = "https://zoom.example.com/j/" + std::to_string(meeting);
        slot["zoomMeetingId"] = meeting;
        slot["zoomMeetingPassword"] = "brief" + std::to_string(100 + index);
    }
    // Only the current form has absolute UTC times; a reader of the legacy form has to combine
    // date, startTime and timezone.
    if (current) {
        slot["source"] = "qova_v2";
        slot["startsAt"] = briefingStamp(startUtc);
        slot["endsAt"] = briefingStamp(startUtc.addSecs(3600));
    }
    return slot;
}

}  // namespace

void DemoBackend::installBriefings(StubServer& server) {
    // Replaces whatever the record held before. The routes below do not keep this reference but
    // look the record up by name on each call.
    boost::json::object& store = m_seed.records["briefings"].emplace_object();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Monday to Thursday (10:00 Dubai time, Wednesdays 14:00), from six months back: ten weeks ahead.
    QDate day = now.addDays(-182).date();
    boost::json::array legacy;
    boost::json::array current;
    // The day advances on every turn but the index only when a slot is made, so skipped days leave
    // no gaps in the numbering. At four slots a week, 140 slots cover 35 weeks.
    for (int index = 0; index < kBriefingSlots; day = day.addDays(1)) {
        const int weekday = day.dayOfWeek();
        // Qt counts Monday as 1, so this skips Friday to Sunday; the loop header still moves the
        // day on.
        if (weekday > 4) {
            continue;
        }
        // Hours are in UTC: 6 is 10:00 in Dubai, and 10 on Wednesday (day 3) is 14:00.
        const QDateTime start(day, QTime(weekday == 3 ? 10 : 6, 0), Qt::UTC);
        // Both lists get the same index and start, so entry n of one describes the same slot as
        // entry n of the other. They grow in time order, which the paging below passes on to
        // clients.
        legacy.push_back(briefingSlot(index, start, now, false));
        current.push_back(briefingSlot(index, start, now, true));
        ++index;
    }
    store["legacy"] = std::move(legacy);
    store["current"] = std::move(current);
    store["source"] = "legacy";
    store["experience"] = "native";
    // Starts at 1 and is raised by each call to the switch, so a client can tell a new decision
    // from one it has already seen.
    store["revision"] = 1;

    boost::json::array recordings;
    int recordingIndex = 0;
    for (int briefing = 0; briefing < 11; ++briefing) {
        // Briefing 0 was held a week ago and each later one a week earlier, so the recordings are
        // listed with the newest briefing first.
        const QDateTime held = QDateTime(now.date().addDays(-7 * (briefing + 1)), QTime(6, 0), Qt::UTC);
        // Four briefings of three parts and seven of two give 12 + 14 = 26 recordings, which is
        // exactly the limit in the loop below. Change the counts here and that limit together.
        const int parts = briefing < 4 ? 3 : 2;
        for (int part = 0; part < parts && recordingIndex < 26; ++part, ++recordingIndex) {
            // The developer follows the briefing and is the same for all its parts, while the
            // presenter's name below follows the recording and changes from part to part.
            const auto developer = kBriefingDevelopers[static_cast<std::size_t>(briefing) % kBriefingDevelopers.size()];
            // Parts start 25 minutes apart (1500 s), so a third part is stamped 06:50 UTC.
            // Durations range from 1200 to 3599 s: recording 7 gets 1200 + 2779 % 2400 = 1579.
            // Parts of one briefing share an eventId, by which a client can group them.
            recordings.push_back(boost::json::object{
                {"id", briefingVideoId(recordingIndex)},
                {"eventId", "briefing-" + std::to_string(briefing + 1)},
                {"title", std::string(kBriefingTitles[static_cast<std::size_t>(briefing) % kBriefingTitles.size()]) +
                              (parts > 1 ? " · Part " + std::to_string(part + 1) : std::string())},
                {"summary", "Weekly market briefing with the latest launches, prices and payment plans."},
                {"recordedAt", briefingStamp(held.addSecs(part * 1500))},
                {"durationSeconds", 1200 + (recordingIndex * 397) % 2400},
                {"presenters", boost::json::array{boost::json::object{
                                   {"name", kBriefingHosts[static_cast<std::size_t>(recordingIndex) % kBriefingHosts.size()]},
                                   {"developer", developer},
                                   {"projectName", part == 0 ? "Creek Vista" : "Marina Gate"}}}},
            });
        }
    }
    store["recordings"] = std::move(recordings);
    // Adding 8 minus the weekday gives the coming Monday and never today: a Monday adds 7 days and
    // a Sunday 1. The event runs from 06:00 to 07:00 UTC, 10:00 to 11:00 in Dubai.
    store["event"] = boost::json::object{{"id", "briefing-next"},
                                         {"title", "ZELTO weekly market briefing"},
                                         {"summary", "Launches of the week, pricing and the developers' payment plans."},
                                         {"status", "scheduled"},
                                         {"startsAt", briefingStamp(QDateTime(now.date().addDays(8 - now.date().dayOfWeek()), QTime(6, 0), Qt::UTC))},
                                         {"endsAt", briefingStamp(QDateTime(now.date().addDays(8 - now.date().dayOfWeek()), QTime(7, 0), Qt::UTC))},
                                         {"live", false}};

    // Handlers take a copy of this lambda, which looks the record up anew each time and so sees
    // changes made by the switch.
    const auto briefings = [this]() -> boost::json::object& { return m_seed.records.at("briefings").as_object(); };

    server.on("GET", QStringLiteral("/api/zelto/briefings/source"), [this, briefings](const RecordedRequest&) {
        const std::string source(briefings().at("source").as_string());
        // Boost.JSON turns nested braces into an object when every item is a pair starting with a
        // string, so "data" becomes an object here and not an array.
        return finish(briefingJson(200, boost::json::object{{"data", {{"mode", source}, {"v2_available", true}}}}));
    });
    server.on("GET", QStringLiteral("/api/zelto/briefings/experience"), [this, briefings](const RecordedRequest&) {
        auto& state = briefings();
        return finish(briefingJson(200, boost::json::object{
                                            {"data", {{"mode", state.at("experience")}, {"revision", state.at("revision")}}}}));
    });
    // For tests and demonstrations: {"mode": "legacy" | "native"} (or none to flip), the revision raised.
    server.on("POST", QStringLiteral("/demo/briefings/experience"), [this, briefings](const RecordedRequest& request) {
        auto& state = briefings();
        // The opposite of the current mode is the default; it stands unless the body holds a
        // string "mode".
        std::string wanted = state.at("experience").as_string() == "native" ? "legacy" : "native";
        try {
            const auto body = boost::json::parse(std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())));
            if (const auto* mode = body.is_object() ? body.as_object().if_contains("mode") : nullptr; mode && mode->is_string()) {
                wanted = std::string(mode->as_string());
            }
        } catch (const std::exception&) {
        }
        state["experience"] = wanted;
        // Rises even when the mode stays the same: asking for "native" while native is in force
        // takes revision 1 to 2.
        state["revision"] = state.at("revision").as_int64() + 1;
        return finish(briefingJson(200, boost::json::object{{"data", {{"mode", wanted}, {"revision", state.at("revision")}}}}));
    });

    server.on("GET", QStringLiteral("/api/zelto/briefings/v2/slots"), [this, briefings](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(briefingJson(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        const auto& all = briefings().at("current").as_array();
        // A missing or non-numeric page converts to 0 and is raised to 1, as are negative numbers.
        const int page = std::max(1, request.queryItem(u"page").toInt());
        // Rounds up: (140 + 24) / 25 gives 6, so the partly filled last page is counted.
        const int last = static_cast<int>((all.size() + kBriefingV2Page - 1) / kBriefingV2Page);
        boost::json::array data;
        // Page 6 covers indexes 125 to 139. A page past the end gets an empty list with status
        // 200, and last_page tells the client where to stop.
        for (std::size_t index = static_cast<std::size_t>(page - 1) * kBriefingV2Page;
             index < all.size() && index < static_cast<std::size_t>(page) * kBriefingV2Page; ++index) {
            data.push_back(all[index]);
        }
        return finish(briefingJson(200, boost::json::object{{"data", std::move(data)}, {"current_page", page}, {"last_page", last}}));
    });
    server.onPrefix("GET", QStringLiteral("/api/zelto/briefings/v2/slots/"), [this, briefings](const RecordedRequest& request) {
        // The path has the bare UUID, while stored ids have the source prefix, so it is added
        // before comparing.
        const auto wanted = "qova:" + request.path.mid(QStringLiteral("/api/zelto/briefings/v2/slots/").size()).toStdString();
        for (const auto& slot : briefings().at("current").as_array()) {
            if (slot.at("_id").as_string() == wanted) {
                return finish(briefingJson(200, boost::json::object{{"data", slot}}));
            }
        }
        return finish(briefingJson(404, boost::json::object{{"message", "Briefing slot not found."}}));
    });

    // Tests only the form of the key, after trimming spaces: "zelto_" and 32 lowercase hex digits.
    // Upper-case hex fails.
    const auto keyAccepted = [](const RecordedRequest& request) {
        static const QRegularExpression form(QStringLiteral("^zelto_[0-9a-f]{32}$"));
        return form.match(QString::fromUtf8(request.header("X-API-Key").trimmed())).hasMatch();
    };
    server.on("GET", QStringLiteral("/briefing-legacy/api/v1/briefing-slots"), [this, briefings, keyAccepted](const RecordedRequest& request) {
        if (!keyAccepted(request)) {
            return finish(briefingJson(401, boost::json::object{{"error", "Invalid API key"}}));
        }
        const auto& all = briefings().at("legacy").as_array();
        const auto cursor = request.queryItem(u"cursor");
        // "c30" starts at slot 30. A missing cursor, one without the leading c or one with no
        // number after it starts from the beginning.
        const std::size_t first = cursor.startsWith(QLatin1Char('c')) ? cursor.mid(1).toULongLong() : 0;
        boost::json::array data;
        for (std::size_t index = first; index < all.size() && index < first + kBriefingLegacyPage; ++index) {
            data.push_back(all[index]);
        }
        const std::size_t next = first + kBriefingLegacyPage;
        boost::json::object pagination{{"isDone", next >= all.size()}};
        // nextCursor is sent only while slots remain: from 90 the next is "c120", and from 120 the
        // sum 150 passes the 140 slots, so isDone is true and the key is absent.
        if (next < all.size()) {
            pagination["nextCursor"] = "c" + std::to_string(next);
        }
        return finish(briefingJson(200, boost::json::object{{"data", std::move(data)}, {"pagination", pagination}}));
    });
    server.onPrefix("GET", QStringLiteral("/briefing-legacy/api/v1/briefing-slots/"), [this, briefings, keyAccepted](const RecordedRequest& request) {
        if (!keyAccepted(request)) {
            return finish(briefingJson(401, boost::json::object{{"error", "Invalid API key"}}));
        }
        // Unlike the current source, the legacy id is taken from the path whole, as in "slot-7".
        const auto wanted = request.path.mid(QStringLiteral("/briefing-legacy/api/v1/briefing-slots/").size()).toStdString();
        for (const auto& slot : briefings().at("legacy").as_array()) {
            if (slot.at("_id").as_string() == wanted) {
                return finish(briefingJson(200, boost::json::object{{"data", slot}}));
            }
        }
        return finish(briefingJson(404, boost::json::object{{"error", "Not found"}}));
    });

    // The native experience: every call needs a signed-in account.
    const auto refusedViewer = [this](const RecordedRequest& request) -> std::optional<ScriptedResponse> {
        const demo_seed::Account* viewer = signedIn(request);
        if (viewer == nullptr) {
            return briefingJson(401, boost::json::object{{"code", "BRIEFING_SIGN_IN_REQUIRED"}});
        }
        if (viewer->user.at("user_type").as_string() == "handyman") {
            const auto* permissions = viewer->user.if_contains("team_permissions");
            const auto* home = permissions && permissions->is_object() ? permissions->as_object().if_contains("home") : nullptr;
            // Only a boolean true opens the module to this user type: missing permissions, a
            // missing "home" or a value of another type are all refused with 403. Other user types
            // skip this test.
            if (!home || !home->is_bool() || !home->as_bool()) {
                return briefingJson(403, boost::json::object{{"code", "BRIEFING_MODULE_ACCESS_REQUIRED"}});
            }
        }
        return std::nullopt;
    };
    server.on("GET", QStringLiteral("/api/mobile/v1/briefing/current"), [this, briefings, refusedViewer](const RecordedRequest& request) {
        if (auto refused = refusedViewer(request)) {
            return finish(*refused);
        }
        return finish(briefingJson(200, boost::json::object{{"item", briefings().at("event")}}));
    });
    server.on("GET", QStringLiteral("/api/mobile/v1/briefing/eligibility"), [this, refusedViewer](const RecordedRequest& request) {
        if (auto refused = refusedViewer(request)) {
            return finish(*refused);
        }
        // Refusal is told by status 401 or 403 and a code, so a reply with an item always says
        // allowed.
        return finish(briefingJson(200, boost::json::object{{"item", {{"allowed", true}}}}));
    });
    server.on("GET", QStringLiteral("/api/mobile/v1/academy/briefings"), [this, briefings, refusedViewer](const RecordedRequest& request) {
        if (auto refused = refusedViewer(request)) {
            return finish(*refused);
        }
        // All recordings go out in one reply, without pages.
        return finish(briefingJson(200, boost::json::object{{"items", briefings().at("recordings")}}));
    });
    server.on("POST", QStringLiteral("/api/mobile/v1/briefing/live/playback"), [this, refusedViewer](const RecordedRequest& request) {
        if (auto refused = refusedViewer(request)) {
            return finish(*refused);
        }
        // The seeded event is not live, so even an accepted viewer gets this conflict.
        return finish(briefingJson(409, boost::json::object{{"code", "BRIEFING_HOST_NOT_STARTED"}}));
    });
    server.onPrefix("POST", QStringLiteral("/api/mobile/v1/academy/briefings/"), [this, briefings, refusedViewer](const RecordedRequest& request) {
        if (auto refused = refusedViewer(request)) {
            return finish(*refused);
        }
        static const QRegularExpression path(QStringLiteral("^/api/mobile/v1/academy/briefings/([a-f0-9]{32})/playback$"));
        // A malformed path and a well-formed but unknown id fall through to the same 404 below.
        const auto match = path.match(request.path);
        if (match.hasMatch()) {
            for (const auto& recording : briefings().at("recordings").as_array()) {
                if (recording.at("id").as_string() == match.captured(1).toStdString()) {
                    // Built from the request's Host header, so the address points to the host and
                    // port by which the client reached the server.
                    const std::string address = "http://" + request.header("host").toStdString() + "/briefing-media/" +
                                                match.captured(1).toStdString() + "/manifest/video.m3u8";
                    return finish(briefingJson(200, boost::json::object{{"item", {{"hlsUrl", address}, {"expiresInSeconds", 600}}}}));
                }
            }
        }
        return finish(briefingJson(404, boost::json::object{{"code", "BRIEFING_RECORDING_NOT_FOUND"}}));
    });
}
