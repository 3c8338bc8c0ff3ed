// The engagement policy record and the pure rules of the engagement plan.
#include "services/engagement/engagement_policy.h"

#include "utils/checked_integer.h"
#include "utils/clock.h"

#include <boost/json.hpp>

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// In seconds: 86,400 is 24 hours and 21,600 is 6 hours.
constexpr qint64 kDaySeconds = 86'400;
constexpr qint64 kFreshSeconds = 21'600;

const boost::json::value* member(const boost::json::object& object, std::string_view key) {
    return object.if_contains(key);
}

// Anything but a string gives an empty text, so callers that must tell an empty string from
// another type check the type first. The size is passed along because the text is not read up to a
// terminator.
QString textOf(const boost::json::value& value) {
    if (const auto* text = value.if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    return {};
}

// Builds push actions only. Keys are plain ASCII, while messages are decoded as UTF-8 because
// several contain emoji.
ZeltoEngagementAction action(const char* key, const QDateTime& at, int priority, const char* message) {
    return {QString::fromLatin1(key), ZeltoEngagementChannel::push, QString::fromUtf8(message), at, priority};
}

}  // namespace

namespace zelto_engagement_policy {

// Absent and unrecognised names both become unknown, which accountState later treats as no
// information. Matching ignores case and outer spaces, so " Guest " is guest.
ZeltoAccountState zeltoAccountStateFromName(const std::optional<QString>& name) {
    if (!name) {
        return ZeltoAccountState::unknown;
    }
    const QString normalised = name->trimmed().toLower();
    if (normalised == u"guest") {
        return ZeltoAccountState::guest;
    }
    if (normalised == u"subscriber") {
        return ZeltoAccountState::subscriber;
    }
    return ZeltoAccountState::unknown;
}

// The inverse of zeltoAccountStateFromName; toJson writes these names and fromJson reads them, so
// both functions must change together.
QString accountStateName(ZeltoAccountState state) {
    switch (state) {
        case ZeltoAccountState::guest:
            return QStringLiteral("guest");
        case ZeltoAccountState::subscriber:
            return QStringLiteral("subscriber");
        case ZeltoAccountState::unknown:
            break;
    }
    return QStringLiteral("unknown");
}

// Carries no offset, so it must be read back as local time, which is how fromJson's ISO parse
// takes a text without one.
QString localIso(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// The "Z" is a quoted literal in the format, correct only because the time is converted to UTC
// first.
QString utcIso(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

}  // namespace zelto_engagement_policy

// Accepts numbers and numeric strings and never throws. The text " 30 " gives 30, whereas "30.5",
// a boolean, an array or an object gives the fallback.
qint64 ZeltoEngagementRemotePolicy::_asInt(const boost::json::value* value, qint64 fallback) {
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (const auto* whole = value->if_int64()) {
        return *whole;
    }
    if (const auto* unsignedWhole = value->if_uint64()) {
        // Checked before the cast, since a value above the signed maximum would otherwise turn
        // negative.
        return *unsignedWhole > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? fallback
                   : static_cast<qint64>(*unsignedWhole);
    }
    if (const auto* real = value->if_double()) {
        return checked_integer::inRange<qint64>(*real).value_or(fallback);
    }
    QString text;
    if (value->is_string()) {
        text = textOf(*value);
    } else if (value->is_bool()) {
        text = value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    } else {
        return fallback;
    }
    bool ok = false;
    const qint64 parsed = text.trimmed().toLongLong(&ok, 10);
    return ok ? parsed : fallback;
}

// Tolerates absent or wrongly typed members, so a partial answer still gives a usable record. It
// reads both a fresh answer, with fetchedAt given, and a record written by toJson, which carries
// its own time.
ZeltoEngagementRemotePolicy ZeltoEngagementRemotePolicy::fromJson(const boost::json::object& json,
                                                                  std::optional<QDateTime> fetchedAt) {
    ZeltoEngagementRemotePolicy policy;
    const boost::json::value* state = member(json, "state");
    std::optional<QString> stateText;
    if (state != nullptr && !state->is_null()) {
        // A state that is not a string is serialised, so a number such as 5 becomes "5" and ends
        // as unknown.
        stateText =
            state->is_string() ? textOf(*state) : QString::fromStdString(boost::json::serialize(*state));
    }
    policy.state = zelto_engagement_policy::zeltoAccountStateFromName(stateText);
    // Only a JSON true sets a flag; the string "true" or the number 1 leaves it false.
    const auto flag = [&json](std::string_view key) {
        const boost::json::value* value = member(json, key);
        return value != nullptr && value->is_bool() && value->get_bool();
    };
    policy.shouldAskForReview = flag("should_ask_for_review");
    policy.shouldShowOnboardingTip = flag("should_show_onboarding_tip");
    const boost::json::value* cooldowns = member(json, "cooldowns");
    // Without a cooldowns object the field keeps the record's own default; with the object but
    // without a usable member it becomes 14. The limits below work the same way.
    if (cooldowns != nullptr && cooldowns->is_object()) {
        policy.reviewPromptDays = _asInt(cooldowns->get_object().if_contains("review_prompt_days"), 14);
    }
    const boost::json::value* limits = member(json, "limits");
    if (limits != nullptr && limits->is_object()) {
        const boost::json::object& object = limits->get_object();
        policy.maxEventsPerBatch = _asInt(object.if_contains("max_events_per_batch"), 50);
        policy.minEventIntervalSeconds = _asInt(object.if_contains("min_event_interval_seconds"), 15);
    }
    // The caller's time wins over the stored one. A missing or unreadable "fetched_at" falls back
    // to the present, so such a record starts out fresh.
    if (fetchedAt) {
        policy.fetchedAt = *fetchedAt;
    } else {
        QDateTime parsed;
        if (const boost::json::value* stored = member(json, "fetched_at");
            stored != nullptr && stored->is_string()) {
            parsed = QDateTime::fromString(textOf(*stored), Qt::ISODateWithMs);
        }
        policy.fetchedAt = parsed.isValid() ? parsed : appClock().now();
    }
    return policy;
}

// The member names must match those fromJson reads, as a renamed one would silently come back as
// its default.
boost::json::object ZeltoEngagementRemotePolicy::toJson() const {
    boost::json::object json;
    json["state"] = zelto_engagement_policy::accountStateName(state).toStdString();
    json["should_ask_for_review"] = shouldAskForReview;
    json["should_show_onboarding_tip"] = shouldShowOnboardingTip;
    json["cooldowns"] = boost::json::object{{"review_prompt_days", reviewPromptDays}};
    json["limits"] = boost::json::object{{"max_events_per_batch", maxEventsPerBatch},
                                         {"min_event_interval_seconds", minEventIntervalSeconds}};
    json["fetched_at"] = zelto_engagement_policy::localIso(fetchedAt).toStdString();
    return json;
}

bool ZeltoEngagementRemotePolicy::isFresh() const {
    // The limit is exclusive: a record 21,599 seconds old is fresh, one 21,600 seconds old is not.
    return fetchedAt.secsTo(appClock().now()) < kFreshSeconds;
}

// The local sign-in decides first, so a cached policy cannot make a signed-out user a subscriber.
// For a signed-in user the result is never unknown: a stale, absent or undecided policy gives
// subscriber.
ZeltoAccountState ZeltoEngagementPolicy::accountState(
    bool signedIn, const std::optional<ZeltoEngagementRemotePolicy>& policy) {
    if (!signedIn) {
        return ZeltoAccountState::guest;
    }
    if (policy && policy->isFresh() && policy->state != ZeltoAccountState::unknown) {
        return policy->state;
    }
    return ZeltoAccountState::subscriber;
}

// The three named events and the first occurrence of an event skip the interval, so they are sent
// even right after another.
bool ZeltoEngagementPolicy::shouldSendEvent(const QString& event, const std::optional<QDateTime>& lastAt,
                                            const QDateTime& now,
                                            const std::optional<ZeltoEngagementRemotePolicy>& policy) {
    if (event == u"signup_completed" || event == u"user_identified" || event == u"deal_create_completed" ||
        !lastAt) {
        return true;
    }
    const qint64 interval = policy ? policy->minEventIntervalSeconds : 15;
    // Compared in milliseconds so that no fraction is rounded away: with 15 seconds, 14,999 ms is
    // refused and 15,000 ms passes.
    return lastAt->msecsTo(now) >= interval * 1000;
}

// Lists the candidates without regard to the present, so some may lie in the past or crowd the
// same day; enforcePushFrequency sorts that out. Times counted from lastOpenAt move later with
// each new opening, while those from firstOpenAt stay fixed.
QList<ZeltoEngagementAction> ZeltoEngagementPolicy::pushPlan(const ZeltoEngagementSnapshot& snapshot) {
    const QDateTime& first = snapshot.firstOpenAt;
    const QDateTime& last = snapshot.lastOpenAt;
    const auto days = [](qint64 count) { return count * kDaySeconds; };
    if (snapshot.signedIn) {
        const char* weekly = "New opportunities inside ZELTO 👀 Stay active. Stay ahead";
        return {
            action("subscriber_now", snapshot.now.addSecs(60), 100,
                   "You're in 🤝 Now let's make your first move"),
            action("subscriber_day_1", first.addSecs(days(1)), 80, "Start simple. One action is enough"),
            action("subscriber_day_3_inactive", last.addSecs(days(3)), 85,
                   "Don't let your subscription sit idle"),
            action("subscriber_weekly_1", first.addSecs(days(7)), 60, weekly),
            action("subscriber_weekly_2", first.addSecs(days(10)), 60, weekly),
        };
    }
    return {
        action("new_user_30m", first.addSecs(1'800), 40, "You're in 👋 ZELTO is ready when you are"),
        action("new_user_4h", first.addSecs(14'400), 45,
               "ZELTO is about closing deals, not browsing listings"),
        action("new_user_10h", first.addSecs(36'000), 46, "Up to 90% commission changes the math 👀"),
        action("active_day_2", first.addSecs(days(2)), 50, "Agents inside ZELTO are already moving deals"),
        action("active_day_3", first.addSecs(days(3)), 50, "No cold calls. No chasing. Just structure"),
        action("inactive_day_3", last.addSecs(days(3)), 55,
               "Still here 🤝 Come back when you want your next move"),
        action("inactive_day_7", last.addSecs(days(7)), 55, "You downloaded for a reason... don't lose it"),
    };
}

// Keeps at most three pushes in the 24 hours after the first opening and one per local calendar
// day after that. For a guest whose first and last opening are both now, the three first-day
// pushes stay, "inactive_day_3" (55) beats "active_day_3" (50) at the same time, and six of the
// seven remain.
QList<ZeltoEngagementAction> ZeltoEngagementPolicy::enforcePushFrequency(
    const ZeltoEngagementSnapshot& snapshot, const QList<ZeltoEngagementAction>& actions) {
    QList<ZeltoEngagementAction> sorted;
    for (const ZeltoEngagementAction& candidate : actions) {
        // The comparison is strict, so an action due exactly now is dropped together with the past
        // ones.
        if (candidate.channel == ZeltoEngagementChannel::push && candidate.sendAt > snapshot.now) {
            sorted.append(candidate);
        }
    }
    // At equal times the higher priority comes first, which also decides who gets the last free
    // place of the first day.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) {
        if (left.sendAt != right.sendAt) {
            return left.sendAt < right.sendAt;
        }
        return left.priority > right.priority;
    });
    const QDateTime boundary = snapshot.firstOpenAt.addSecs(kDaySeconds);
    QList<ZeltoEngagementAction> firstDay;
    std::map<QString, qsizetype> dayIndex;
    QList<ZeltoEngagementAction> perDay;
    for (const ZeltoEngagementAction& candidate : sorted) {
        // An action exactly at the boundary falls under the daily rule: "subscriber_day_1", sent
        // 24 hours after the first opening, does not use up a first-day place.
        if (candidate.sendAt < boundary) {
            if (firstDay.size() < 3) {
                firstDay.append(candidate);
            }
            // First-day actions never enter dayIndex, so the calendar day on which the boundary
            // falls can still take one action from the daily rule.
            continue;
        }
        const QString day = _dayKey(candidate.sendAt);
        const auto found = dayIndex.find(day);
        if (found == dayIndex.end()) {
            // Stores a position instead of a pointer, because perDay may move its elements as it
            // grows. Replacing in place keeps that position valid.
            dayIndex.emplace(day, perDay.size());
            perDay.append(candidate);
        } else if (candidate.priority > perDay[found->second].priority) {
            perDay[found->second] = candidate;
        }
    }
    // Position in the step-2 order keeps equal times stable after the merge.
    const auto rank = [&sorted](const ZeltoEngagementAction& item) {
        for (qsizetype index = 0; index < sorted.size(); ++index) {
            if (sorted[index].key == item.key && sorted[index].sendAt == item.sendAt) {
                return index;
            }
        }
        return sorted.size();
    };
    QList<ZeltoEngagementAction> result = firstDay + perDay;
    std::stable_sort(result.begin(), result.end(), [&rank](const auto& left, const auto& right) {
        if (left.sendAt != right.sendAt) {
            return left.sendAt < right.sendAt;
        }
        return rank(left) < rank(right);
    });
    return result;
}

// Uses the local date, so the daily limit follows the user's midnight: 23:30 and 00:30 are
// different days although only an hour apart.
QString ZeltoEngagementPolicy::_dayKey(const QDateTime& time) {
    return time.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}
