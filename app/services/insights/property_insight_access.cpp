// Property insight access, push parsing and opening.
#include "services/insights/property_insight_access.h"

#include "services/agent/agent_launcher.h"
#include "services/intelligence/intelligence_access.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <QRegularExpression>

namespace property_insight_access {
namespace {

// Lets an id arrive as a number or as text: 42 and "42" both give "42". Booleans, fractions,
// arrays and objects give an empty text, the same as a missing value.
QString textOf(const boost::json::value* value) {
    if (!value || value->is_null()) {
        return {};
    }
    if (const auto* text = value->if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    if (value->is_int64()) {
        return QString::number(value->get_int64());
    }
    // Boost.JSON parses integers as int64 and turns to uint64 only for those above its maximum, so
    // both kinds need a branch.
    if (value->is_uint64()) {
        return QString::number(value->get_uint64());
    }
    return {};
}

// "additional_data" as a map: an object as it is, a text decoded to an object; none when the text is
// not JSON or not an object (`strict`) or when it is not JSON (otherwise).
std::optional<boost::json::object> additionalData(const boost::json::object& data, bool strict) {
    const auto* extra = data.if_contains("additional_data");
    // A missing key gives an empty object rather than none, so a push with all its fields at the
    // top level still works.
    if (!extra) {
        return boost::json::object{};
    }
    if (const auto* object = extra->if_object()) {
        return *object;
    }
    if (const auto* text = extra->if_string()) {
        const std::optional<boost::json::value> decoded =
            json_read::tryParse(std::string_view(text->data(), text->size()));
        if (!decoded) {
            return std::nullopt;
        }
        if (const auto* object = decoded->if_object()) {
            return *object;
        }
        // For a text such as "[1]", notificationId (not strict) can still use the top-level
        // fields, while openNotification (strict) stops.
        return strict ? std::nullopt : std::optional<boost::json::object>(boost::json::object{});
    }
    return boost::json::object{};
}

// Presence decides, not usability: a top-level "insight_id" of null hides the one in `extra` and
// reads as empty text. The pointer refers into the two objects, which must outlive it.
const boost::json::value* firstOf(const boost::json::object& top, const boost::json::object& extra,
                                  std::string_view key) {
    if (const auto* value = top.if_contains(key)) {
        return value;
    }
    return extra.if_contains(key);
}

}  // namespace

bool validId(const QString& id) {
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    // In this regular expression `$` also matches before a final line break, so 36 good characters
    // followed by one would pass without the second test.
    return uuid.match(id).hasMatch() && !id.contains(u'\n');
}

std::optional<QString> notificationId(const boost::json::object& data) {
    const std::optional<boost::json::object> extra = additionalData(data, false);
    if (!extra) {
        return std::nullopt;
    }
    const boost::json::value* kind = data.if_contains("notification_type");
    // The first key present wins, even if its value is null, because only the pointer is tested.
    // The nested object is searched after every top-level name has failed.
    for (const auto* key : {"notification-type", "type"}) {
        if (!kind) {
            kind = data.if_contains(key);
        }
    }
    for (const auto* key : {"notification-type", "type"}) {
        if (!kind) {
            kind = extra->if_contains(key);
        }
    }
    const QString id = textOf(firstOf(data, *extra, "insight_id"));
    if (textOf(kind) != kNotificationType || !validId(id)) {
        return std::nullopt;
    }
    return id;
}

// Values stay texts, so "additional_data" takes the decoding branch of additionalData and a
// recipient such as "42" is converted later in openNotification.
boost::json::object pushData(const QMap<QString, QString>& data) {
    boost::json::object object;
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        object[it.key().toStdString()] = it.value().toStdString();
    }
    return object;
}

}  // namespace property_insight_access

using namespace property_insight_access;

PropertyInsightAccess& PropertyInsightAccess::instance() {
    static PropertyInsightAccess access;
    return access;
}

void PropertyInsightAccess::setEnvironment(Environment environment) {
    m_environment = std::move(environment);
}

// An installed check replaces the session's answer entirely; without one, both rights are
// required.
bool PropertyInsightAccess::allowed() const {
    if (m_environment.allowed) {
        return m_environment.allowed();
    }
    return IntelligenceV2Access::permitted() && ZeltoAgentLauncher::permitted();
}

std::optional<qint64> PropertyInsightAccess::signedInUserId() const {
    if (m_environment.signedInUserId) {
        return m_environment.signedInUserId();
    }
    const AppStore& store = main::appStore();
    return store.isLoggedIn() ? std::optional<qint64>(store.userId()) : std::nullopt;
}

// Requires `pushPage` as well, so a tap that arrives before the shell has installed it waits
// instead of being used up by an open() that does nothing.
bool PropertyInsightAccess::navigatorReady() const {
    return m_environment.navigatorReady && m_environment.navigatorReady() && m_environment.pushPage;
}

QCoro::Task<void> PropertyInsightAccess::openNotification(boost::json::object data) {
    const std::optional<QString> id = notificationId(data);
    if (!id) {
        co_return;
    }
    // Counted only after the push proved valid, so an unrelated push does not end a waiting tap.
    // If one tap holds 1 and a second raises the counter to 2, the first leaves its loop at the
    // next check.
    const int generation = ++m_tapGeneration;
    const std::optional<boost::json::object> extra = additionalData(data, true);
    if (!extra) {
        co_return;
    }
    std::optional<qint64> recipient;
    bool parsed = false;
    const qint64 value = textOf(firstOf(data, *extra, "recipient_user_id")).trimmed().toLongLong(&parsed);
    if (parsed) {
        recipient = value;
    }
    // A waiting tap pauses after each failed attempt, so it gives up after about 30 seconds.
    for (int attempt = 0; attempt < kAttempts && generation == m_tapGeneration; ++attempt) {
        const std::optional<qint64> user = signedInUserId();
        // Repeated on each attempt because the account can change during the wait. Nobody signed
        // in is not a mismatch, so the tap goes on waiting for a sign-in.
        if (user && recipient && *user != *recipient) {
            co_return;
        }
        if (navigatorReady() && allowed()) {
            // One call to open() uses up the tap, even when open() declines because another page
            // is showing.
            auto opening = open(*id);
            co_await std::move(opening);
            co_return;
        }
        // Without a recipient, a later sign-in could not be checked against the right account, so
        // there is no waiting.
        if (!recipient) {
            co_return;
        }
        co_await clock_utils::delay(kRetryDelay);
    }
}

QCoro::Task<void> PropertyInsightAccess::open(QString id) {
    if (m_opening || !validId(id) || !allowed() || !m_environment.pushPage) {
        co_return;
    }
    // Set before the first suspension, so a second call made while the page is showing finds the
    // flag and returns.
    m_opening = true;
    try {
        auto showing = m_environment.pushPage(id);
        co_await std::move(showing);
    } catch (...) {
        // Without this reset a page that failed would leave the flag set, and no insight could be
        // opened again.
        m_opening = false;
        throw;
    }
    m_opening = false;
}
