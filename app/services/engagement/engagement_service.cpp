// The usage tracker: sessions, events, their delivery, the policy copy and the planned notifications.
#include "services/engagement/engagement_service.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_apis.h"
#include "platform/local_notifications.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

// Records what a signed-in user does, delivers it to the back end and plans local notifications.
// An entry point usually opens a session, then passes an event to the tracking step, which
// throttles it, stores it in a per-user queue and starts a flush; the flush posts batches and
// removes an event once its post succeeded. Counters, queue, policy copy and plan live in the
// preference store under a per-user prefix, while session, throttle times and the current policy
// live in memory. Sign-out cleanup needs the account still signed in, because delivery and prefix
// both depend on it.
Q_LOGGING_CATEGORY(lcEngagement, "zelto.engagement")

namespace {

// These two keys carry no user prefix, so the device identifier and the push switch are shared by
// the accounts on this machine.
const QString kDeviceIdKey = QStringLiteral("zelto_engagement_device_id");
const QString kPushSwitchKey = QStringLiteral("IS_SUBSCRIBED_FOR_PUSH_NOTIFICATION");
// Smallest gap between two unforced policy requests: 900 seconds, or 15 minutes.
constexpr qint64 kPolicySpacingSeconds = 900;

// Can be null when no store is registered, so callers check it first. Reads then give defaults and
// writes do nothing.
platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

bool signedIn() {
    return main::appStore().isLoggedIn();
}

// A missing value and a missing store both read as 0, which is why the stored times are tested
// with ">= 1" before they are used.
qint64 readInt(const QString& key) {
    const platform::PreferenceStore* store = preferences();
    return store != nullptr ? store->getInt(key).value_or(0) : 0;
}

QString readText(const QString& key) {
    const platform::PreferenceStore* store = preferences();
    return store != nullptr ? store->getText(key).value_or(QString()) : QString();
}

// A failed write is logged and not reported to the caller, so tracking goes on without the stored
// value.
void writeText(const QString& key, const QString& value) {
    if (platform::PreferenceStore* store = preferences(); store != nullptr && !store->setText(key, value)) {
        qCDebug(lcEngagement).noquote() << "Engagement preference not written:" << key << store->lastError();
    }
}

// The byte array needs a name: the view passed to the parser points into it, and a temporary would
// be gone before the parse.
std::optional<boost::json::value> decode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return json_read::tryParse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString toText(const boost::json::value& value) {
    return QString::fromStdString(json_write::serialize(value));
}

boost::json::string jsonText(const QString& text) {
    return boost::json::string(text.toStdString());
}

}  // namespace

ZeltoEngagementService& ZeltoEngagementService::instance() {
    static ZeltoEngagementService service;
    return service;
}

// ---- Public operations ---------------------------------------------------------------------------

QCoro::Task<void> ZeltoEngagementService::initialize() {
    // The flag is set before the first suspension, so a second call returns at once even while the
    // first is still waiting on its requests.
    if (m_initialized) {
        co_return;
    }
    m_initialized = true;
    _initTimezone();
    _initLocalNotifications();
    // The platform gives no application version on this desktop: appVersion stays none.
    _loadCachedPolicy();
    // Comes after the cached policy is loaded, so the first event already uses that policy's
    // throttle and account state.
    QCoro::Task<void> opened = trackAppOpened(QStringLiteral("app_launch"));
    co_await std::move(opened);
}

// Counts the opening first and rebuilds the plan last, because the plan's snapshot reads the
// counters back from the store. With a stored count of 1, this opening writes 2, and the
// "new_user_30m" notification is then left out.
QCoro::Task<void> ZeltoEngagementService::trackAppOpened(QString source) {
    _ensureFirstOpen();
    const QString prefix = _prefix();
    const qint64 count = readInt(prefix + QStringLiteral("open_count")) + 1;
    if (platform::PreferenceStore* store = preferences()) {
        const qint64 nowMs = _now().toMSecsSinceEpoch();
        // Count and time go into one batch, so they are handed to the store together. If it fails,
        // the opening is still tracked with the new count.
        const bool saved = store->batch([&] {
            (void)store->setInt(prefix + QStringLiteral("open_count"), count);
            (void)store->setInt(prefix + QStringLiteral("last_open_ms"), nowMs);
        });
        if (!saved) {
            qCDebug(lcEngagement).noquote() << "Engagement opening not saved:" << store->lastError();
        }
    }
    // The session starts before the event is tracked so that "app_opened" can carry its
    // identifier.
    QCoro::Task<void> session = startSession(source);
    co_await std::move(session);
    boost::json::object properties{{"source", jsonText(source)}, {"open_count", count}};
    QCoro::Task<void> tracked = _track(QStringLiteral("app_opened"), false, std::move(properties));
    co_await std::move(tracked);
    // Runs detached: neither the plan nor the caller waits for the answer, and the plan is built
    // from the snapshot without the policy.
    rest_apis::startDetached(_refreshPolicyIfStale(false), "engagement policy refresh");
    QCoro::Task<void> rebuild = _rebuildEngagementPlan();
    co_await std::move(rebuild);
}

QCoro::Task<void> ZeltoEngagementService::trackAppBackgrounded() {
    if (!signedIn()) {
        co_return;
    }
    // Tracked before the session ends, since ending it clears the identifier this event should
    // carry. It is critical, so the throttle cannot drop it.
    QCoro::Task<void> tracked = _track(QStringLiteral("app_backgrounded"), true, {});
    co_await std::move(tracked);
    QCoro::Task<void> ended = endSession();
    co_await std::move(ended);
}

// Sign-in changes the preference prefix, so the first-open time is made sure of again for this
// user. An already open session is kept, because starting one is then a no-op.
QCoro::Task<void> ZeltoEngagementService::identifyLoggedInUser() {
    _ensureFirstOpen();
    QCoro::Task<void> session = startSession(QStringLiteral("login"));
    co_await std::move(session);
    QCoro::Task<void> tracked =
        _track(QStringLiteral("user_identified"), true, boost::json::object{{"source", "login"}});
    co_await std::move(tracked);
    // Forced, because the 15-minute spacing may have been started by an earlier request and the
    // signed-in user needs a policy of their own.
    rest_apis::startDetached(_refreshPolicyIfStale(true), "engagement policy refresh");
    QCoro::Task<void> rebuild = _rebuildEngagementPlan();
    co_await std::move(rebuild);
}

// Sends two facts from the form: the user type and whether a contact number was given. The number
// itself stays out of the event.
QCoro::Task<void> ZeltoEngagementService::trackSignupCompleted(boost::json::object signupFields) {
    _ensureFirstOpen();
    boost::json::object properties;
    const boost::json::value* userType = signupFields.if_contains("user_type");
    // Absent and null both become null. A string is passed on as it is, and another type becomes
    // its JSON text, so the number 3 is sent as "3".
    if (userType == nullptr || userType->is_null()) {
        properties["user_type"] = nullptr;
    } else if (userType->is_string()) {
        properties["user_type"] = userType->get_string();
    } else {
        properties["user_type"] = json_write::serialize(*userType);
    }
    const boost::json::value* contact = signupFields.if_contains("contact_number");
    bool hasContact = false;
    if (contact != nullptr && !contact->is_null()) {
        // Non-string values are judged by their JSON text, so a numeric contact counts as present,
        // while a string of spaces trims to nothing and gives false.
        const QString text = contact->is_string()
                                 ? QString::fromUtf8(contact->get_string().data(),
                                                     static_cast<qsizetype>(contact->get_string().size()))
                                 : QString::fromStdString(json_write::serialize(*contact));
        hasContact = !text.trimmed().isEmpty();
    }
    properties["has_contact_number"] = hasContact;
    QCoro::Task<void> tracked = _track(QStringLiteral("signup_completed"), true, std::move(properties));
    co_await std::move(tracked);
    QCoro::Task<void> rebuild = _rebuildEngagementPlan();
    co_await std::move(rebuild);
}

// Not critical, so repeated taps within the throttle interval can be dropped.
QCoro::Task<void> ZeltoEngagementService::trackNotificationOpened() {
    QCoro::Task<void> tracked = _track(QStringLiteral("notification_opened"), false,
                                       boost::json::object{{"source", "engagement_local_push"}});
    co_await std::move(tracked);
}

// Does nothing when signed out or when a session is already open, so callers may ask for one
// without checking first.
QCoro::Task<void> ZeltoEngagementService::startSession(QString source) {
    if (!signedIn() || m_sessionId) {
        co_return;
    }
    const QDateTime now = _now();
    const QString id = QStringLiteral("ses-%1-%2").arg(now.toMSecsSinceEpoch()).arg(_randomHex(12));
    // Stored before the post suspends: a second call meanwhile sees an open session, and events
    // can already name it. The post's result is ignored, so the session stays open locally even if
    // the request fails.
    m_sessionId = id;
    m_sessionStartedAt = now;
    boost::json::object body;
    body["session_id"] = jsonText(id);
    body["user_type"] = jsonText(main::appStore().userType());
    body["state"] = jsonText(zelto_engagement_policy::accountStateName(_accountState()));
    body["started_at"] = jsonText(zelto_engagement_policy::utcIso(now));
    body["app_version"] =
        m_appVersion ? boost::json::value(jsonText(*m_appVersion)) : boost::json::value(nullptr);
    body["platform"] = "windows";
    body["properties"] = boost::json::object{{"source", jsonText(source)}};
    QCoro::Task<bool> post = _postJson(QStringLiteral("zelto-engagement/session/start"), std::move(body));
    (void)co_await std::move(post);
}

// Without a session or a signed-in user there is nothing to post, and whatever is left of the
// session is just forgotten.
QCoro::Task<void> ZeltoEngagementService::endSession() {
    if (!m_sessionId || !signedIn()) {
        m_sessionId.reset();
        m_sessionStartedAt.reset();
        co_return;
    }
    // Copied out and cleared before the post, so a second call during the wait finds no session
    // and does not end it twice.
    const QString id = *m_sessionId;
    const std::optional<QDateTime> startedAt = m_sessionStartedAt;
    m_sessionId.reset();
    m_sessionStartedAt.reset();
    const QDateTime now = _now();
    boost::json::object body;
    body["session_id"] = jsonText(id);
    body["ended_at"] = jsonText(zelto_engagement_policy::utcIso(now));
    if (startedAt) {
        // Whole seconds, the rest cut off: 90,999 ms gives 90.
        body["duration_seconds"] = startedAt->msecsTo(now) / 1000;
    }
    QCoro::Task<bool> post = _postJson(QStringLiteral("zelto-engagement/session/end"), std::move(body));
    (void)co_await std::move(post);
}

// Has to run while the account is still signed in. Afterwards the session end and the flush would
// return without sending, and the notification list would be looked up under the "anon" prefix.
// Events that could not be delivered stay in the user's stored queue.
QCoro::Task<void> ZeltoEngagementService::resetForLogout() {
    QCoro::Task<void> ended = endSession();
    co_await std::move(ended);
    // A failing flush must not stop the steps below, which cancel this user's notifications and
    // forget their policy.
    try {
        QCoro::Task<void> flush = _flushQueue();
        co_await std::move(flush);
    } catch (const std::exception& error) {
        qCDebug(lcEngagement).noquote() << "Engagement flush at sign-out skipped:" << error.what();
    }
    _cancelScheduledEngagementPushes();
    m_remotePolicy.reset();
    m_lastPolicyFetchAt.reset();
    // Makes the number of a policy request still under way outdated, so its answer is dropped and
    // does not bring back the policy just cleared.
    ++m_policyRequests;
    // Throttle times are keyed by event name alone, so keeping them would hold back the next
    // user's events.
    m_lastEventAt.clear();
}

QCoro::Task<void> ZeltoEngagementService::flushQueue() {
    try {
        QCoro::Task<void> flush = _flushQueue();
        co_await std::move(flush);
    } catch (const std::exception& error) {
        qCDebug(lcEngagement).noquote() << "Engagement flush skipped:" << error.what();
    }
}

// Hashes the key to a number that is the same in every run, so a notification planned earlier can
// be cancelled after a restart. For "ab": 97, then 97 * 31 + 98 = 3105, added to the first
// identifier. The mask keeps the hash below 2^31, so the multiplication fits in 64 bits. The
// result lies within 100,000 identifiers from the first.
int ZeltoEngagementService::_notificationId(QStringView key) {
    qint64 hash = 0;
    for (const QChar unit : key) {
        hash = (hash * 31 + unit.unicode()) & 0x7FFFFFFF;
    }
    return kFirstNotificationId + static_cast<int>(hash % 100'000);
}

// Separates the stored data of different users: id 42 gives "zelto_engagement_42_", and ids below
// 1 share "zelto_engagement_anon_". The value follows the current user, so code that suspends
// keeps its own copy and compares it afterwards.
QString ZeltoEngagementService::_prefix() const {
    const qint64 userId = main::appStore().userId();
    return QStringLiteral("zelto_engagement_") +
           (userId < 1 ? QStringLiteral("anon") : QString::number(userId)) + u'_';
}

// Clears the state in memory; the preferences stay as they are. The request counter goes up
// instead of back to 0, so that an answer from before the reset cannot match a later number.
void ZeltoEngagementService::resetForTests() {
    m_initialized = false;
    m_timezoneReady = false;
    m_flushing = false;
    m_sessionId.reset();
    m_sessionStartedAt.reset();
    m_appVersion.reset();
    m_lastEventAt.clear();
    m_remotePolicy.reset();
    m_lastPolicyFetchAt.reset();
    ++m_policyRequests;
    m_tapSubscription.reset();
}

// ---- Events and their queue ----------------------------------------------------------------------

QCoro::Task<void> ZeltoEngagementService::_track(QString event, bool critical,
                                                 boost::json::object properties) {
    try {
        // Events of signed-out users are dropped here, not queued for later.
        if (!signedIn()) {
            co_return;
        }
        const QDateTime now = _now();
        // Critical events skip the throttle check, but their time is still recorded below.
        if (!critical) {
            const auto found = m_lastEventAt.find(event);
            const std::optional<QDateTime> last =
                found != m_lastEventAt.end() ? std::optional<QDateTime>(found->second) : std::nullopt;
            if (!ZeltoEngagementPolicy::shouldSendEvent(event, last, now, m_remotePolicy)) {
                co_return;
            }
        }
        // Set when the event is accepted, not when it is delivered, so a failing network does not
        // loosen the throttle.
        m_lastEventAt[event] = now;
        boost::json::object object;
        object["event"] = jsonText(event);
        object["user_type"] = jsonText(main::appStore().userType());
        object["occurred_at"] = jsonText(zelto_engagement_policy::utcIso(now));
        object["state"] = jsonText(zelto_engagement_policy::accountStateName(_accountState()));
        // Left out when no session is open, unlike the session start request, where a missing
        // application version is sent as null.
        if (m_sessionId) {
            object["session_id"] = jsonText(*m_sessionId);
        }
        object["device_id"] = jsonText(_deviceId());
        if (m_appVersion) {
            object["app_version"] = jsonText(*m_appVersion);
        }
        object["platform"] = "windows";
        object["properties"] = std::move(properties);
        // The flush finds sent events in the queue by this key. Two events in the same millisecond
        // share the number but get different random digits.
        object["idempotency_key"] =
            jsonText(QStringLiteral("evt-%1-%2").arg(now.toMSecsSinceEpoch() * 1000).arg(_randomHex(8)));
        // Stored before the flush, so the event survives a failed request and waits for the next
        // one.
        _enqueueEvent(std::move(object));
        QCoro::Task<void> flush = _flushQueue();
        co_await std::move(flush);
    } catch (const std::exception& error) {
        qCDebug(lcEngagement).noquote()
            << "Engagement event skipped: " + event + " (" + QString::fromUtf8(error.what()) + ")";
    }
}

// Read, append, cut to the newest 100, save: an event is stored the moment it is queued, whatever a
// running flush is doing.
void ZeltoEngagementService::_enqueueEvent(boost::json::object event) {
    // Nothing suspends between this read and the save, so another coroutine on the same thread
    // cannot slip in and lose its event.
    const QString prefix = _prefix();
    boost::json::array events = _readQueue(prefix);
    events.emplace_back(std::move(event));
    // New events go to the back, so the oldest ones at the front are cut. One event over the limit
    // removes exactly the first.
    if (events.size() > static_cast<std::size_t>(kQueueLimit)) {
        events.erase(events.begin(),
                     events.begin() + static_cast<std::ptrdiff_t>(events.size() - kQueueLimit));
    }
    _saveQueue(prefix, events);
}

// Missing, blank or unreadable text gives an empty queue. Elements that are not objects are
// dropped, and the flush relies on this when it calls get_object() on each entry.
boost::json::array ZeltoEngagementService::_readQueue(const QString& prefix) const {
    const QString text = readText(prefix + QStringLiteral("event_queue_v1"));
    boost::json::array events;
    if (text.trimmed().isEmpty()) {
        return events;
    }
    const std::optional<boost::json::value> decoded = decode(text);
    if (!decoded || !decoded->is_array()) {
        return events;
    }
    for (const boost::json::value& element : decoded->get_array()) {
        if (element.is_object()) {
            events.push_back(element);
        }
    }
    return events;
}

void ZeltoEngagementService::_saveQueue(const QString& prefix, const boost::json::array& events) {
    writeText(prefix + QStringLiteral("event_queue_v1"), toText(events));
}

// Posts the stored queue batch by batch until it is empty, a post fails or the user changes.
QCoro::Task<void> ZeltoEngagementService::_flushQueue() {
    // One flush at a time, otherwise two could post the same events. A caller turned away here
    // loses nothing: its event is already stored, and the running loop reads the queue again after
    // each successful batch.
    if (m_flushing || !signedIn()) {
        co_return;
    }
    m_flushing = true;
    const QString prefix = _prefix();
    try {
        // The user can change while a post is awaited, so the prefix is compared again before each
        // batch; one user's queue must not go out under another's account.
        while (_prefix() == prefix) {
            const boost::json::array events = _readQueue(prefix);
            if (events.empty()) {
                break;
            }
            // At least 1, since a policy value of 0 would give an empty batch that removes nothing
            // and never ends the loop. With a limit of 50, 70 queued events go out as 50 and then
            // 20.
            const qint64 limit = m_remotePolicy ? std::max<qint64>(1, m_remotePolicy->maxEventsPerBatch) : 50;
            const auto count = static_cast<std::ptrdiff_t>(std::min<std::size_t>(events.size(), limit));
            boost::json::array batch(events.begin(), events.begin() + count);
            // Collected before the batch is moved into the request body, after which its events
            // can no longer be read here.
            std::unordered_set<std::string> sentKeys;
            for (const boost::json::value& sent : batch) {
                if (const boost::json::value* key = sent.get_object().if_contains("idempotency_key");
                    key != nullptr && key->is_string()) {
                    sentKeys.emplace(key->get_string());
                }
            }
            const bool single = batch.size() == 1;
            // A lone event is posted as a bare object to the single-event path; several are
            // wrapped as {"events": [...]} for the batch path.
            boost::json::value body =
                single ? boost::json::value(batch.front())
                       : boost::json::value(boost::json::object{{"events", std::move(batch)}});
            const QString path = single ? QStringLiteral("zelto-engagement/events")
                                        : QStringLiteral("zelto-engagement/events/batch");
            QCoro::Task<bool> post = _postJson(path, std::move(body));
            // The unsent events stay in the store, and a later flush starts with them again.
            if (!co_await std::move(post)) {
                break;
            }
            // Removed from a fresh read: events queued while the batch was on its way stay; only the sent
            // ones leave, also when the user changed meanwhile (the loop then ends).
            boost::json::array current = _readQueue(prefix);
            // Matched by key and not by position: an event queued during the post may have pushed
            // the oldest ones out of a full queue, and removing the first entries by count would
            // then take unsent events.
            const auto removed =
                std::remove_if(current.begin(), current.end(), [&sentKeys](const boost::json::value& item) {
                    const boost::json::value* key = item.get_object().if_contains("idempotency_key");
                    return key != nullptr && key->is_string() &&
                           sentKeys.contains(std::string(key->get_string()));
                });
            current.erase(removed, current.end());
            _saveQueue(prefix, current);
        }
    } catch (...) {
        m_flushing = false;
        throw;
    }
    m_flushing = false;
}

// Turns a failed request into false, so callers need no exception handling of their own. True
// means that neither the request nor the response handling threw.
QCoro::Task<bool> ZeltoEngagementService::_postJson(QString path, boost::json::value body) {
    try {
        RequestOptions options;
        options.method = RequestMethod::Post;
        options.recoverSessionOnUnauthorized = false;
        options.request = network_utils::jsonBody(std::move(body));
        QCoro::Task<HttpResponse> request = network_utils::buildHttpResponse(path, std::move(options));
        const HttpResponse response = co_await std::move(request);
        (void)network_utils::handleResponse(response);
        co_return true;
    } catch (const std::exception& error) {
        qCDebug(lcEngagement).noquote()
            << "Engagement request skipped (" + path + "): " + QString::fromUtf8(error.what());
    }
    co_return false;
}

// ---- Policy --------------------------------------------------------------------------------------

QCoro::Task<void> ZeltoEngagementService::_refreshPolicyIfStale(bool force) {
    if (!signedIn()) {
        co_return;
    }
    const QDateTime now = _now();
    // Unforced requests are spaced by the last attempt: one made 899 seconds ago still blocks, one
    // made 900 seconds ago does not.
    if (!force && m_lastPolicyFetchAt && m_lastPolicyFetchAt->secsTo(now) < kPolicySpacingSeconds) {
        co_return;
    }
    // Set before the request, so a failed attempt also counts and an unreachable back end is not
    // asked at each opening.
    m_lastPolicyFetchAt = now;
    const QString prefix = _prefix();
    // Numbers this request. The answer is accepted only if the counter still has this value when
    // it arrives.
    const quint64 asked = ++m_policyRequests;
    try {
        RequestOptions options;
        options.recoverSessionOnUnauthorized = false;
        QCoro::Task<HttpResponse> request =
            network_utils::buildHttpResponse(QStringLiteral("zelto-engagement/policy"), std::move(options));
        const HttpResponse response = co_await std::move(request);
        // A sign-out, another user or a newer request while this one ran: its answer is no longer theirs.
        if (asked != m_policyRequests || _prefix() != prefix) {
            qCDebug(lcEngagement) << "Engagement policy answer dropped: overtaken while it was asked for";
            co_return;
        }
        const std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
        const boost::json::object* answer = decoded ? decoded->if_object() : nullptr;
        const boost::json::value* data = answer != nullptr ? answer->if_contains("data") : nullptr;
        // An answer without an object under "data" leaves the current policy and its stored copy
        // unchanged.
        if (data == nullptr || !data->is_object()) {
            co_return;
        }
        m_remotePolicy = ZeltoEngagementRemotePolicy::fromJson(data->get_object(), _now());
        writeText(prefix + QStringLiteral("remote_policy_json"), toText(m_remotePolicy->toJson()));
    } catch (const std::exception& error) {
        qCDebug(lcEngagement).noquote()
            << "Engagement policy refresh skipped: " + QString::fromUtf8(error.what());
    }
}

// Gives the service a policy before the first answer arrives. No fetch time is passed, so a
// readable stored one is kept and a restart does not make an old copy look new. Blank or
// unreadable text leaves the policy unset.
void ZeltoEngagementService::_loadCachedPolicy() {
    const QString text = readText(_prefix() + QStringLiteral("remote_policy_json"));
    if (text.trimmed().isEmpty()) {
        return;
    }
    const std::optional<boost::json::value> decoded = decode(text);
    if (decoded && decoded->is_object()) {
        m_remotePolicy = ZeltoEngagementRemotePolicy::fromJson(decoded->get_object());
    }
}

// ---- Counters and identifiers --------------------------------------------------------------------

void ZeltoEngagementService::_ensureFirstOpen() {
    const QString prefix = _prefix();
    if (readInt(prefix + QStringLiteral("first_open_ms")) >= 1) {
        return;
    }
    platform::PreferenceStore* store = preferences();
    if (store == nullptr) {
        return;
    }
    const qint64 nowMs = _now().toMSecsSinceEpoch();
    const bool saved = store->batch([&] {
        (void)store->setInt(prefix + QStringLiteral("first_open_ms"), nowMs);
        (void)store->setInt(prefix + QStringLiteral("last_open_ms"), nowMs);
    });
    if (!saved) {
        qCDebug(lcEngagement).noquote() << "Engagement first opening not saved:" << store->lastError();
    }
}

// Created at first use and then reused; a stored value of blanks counts as missing.
QString ZeltoEngagementService::_deviceId() {
    const QString stored = readText(kDeviceIdKey);
    if (!stored.trimmed().isEmpty()) {
        return stored;
    }
    const QString created = QStringLiteral("dev-") + _randomHex(24);
    writeText(kDeviceIdKey, created);
    return created;
}

ZeltoAccountState ZeltoEngagementService::_accountState() const {
    return ZeltoEngagementPolicy::accountState(signedIn(), m_remotePolicy);
}

// Session lengths, throttling, policy spacing and planned times all read this one clock, so they
// stay comparable.
QDateTime ZeltoEngagementService::_now() const {
    return appClock().now();
}

QString ZeltoEngagementService::_randomHex(int count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    QString text;
    text.reserve(count);
    // The operating system's generator needs no seeding. Each digit carries 4 random bits, so 12
    // digits give 48 and 24 give 96; bounded(16) yields 0 to 15 and never reaches the array's
    // terminator.
    QRandomGenerator* source = QRandomGenerator::system();
    for (int index = 0; index < count; ++index) {
        text.append(QChar::fromLatin1(kDigits[source->bounded(16)]));
    }
    return text;
}

// ---- Planned notifications -----------------------------------------------------------------------

void ZeltoEngagementService::_initTimezone() {
    // Scheduling calls this again, so the zone is there even if initialize has not run; later
    // calls stop here.
    if (m_timezoneReady) {
        return;
    }
    m_zone = QTimeZone(QByteArrayLiteral("Asia/Dubai"));
    if (!m_zone.isValid()) {
        // Dubai keeps UTC+4 all year; a machine without the zone database still schedules the same instant.
        m_zone = QTimeZone(4 * 3600);
    }
    m_timezoneReady = true;
}

// Without a notification facility no subscription is made, and tracking works as before.
void ZeltoEngagementService::_initLocalNotifications() {
    auto* notifications = platform_services::get<platform::LocalNotifications>();
    if (notifications == nullptr) {
        return;
    }
    // Push displays share the facility; only payloads of the type "zelto_engagement" are handled here.
    m_tapSubscription = notifications->onSelected([this](const platform::LocalNotification& notification) {
        _handleNotificationPayload(notification.payload);
    });
}

QCoro::Task<void> ZeltoEngagementService::_rebuildEngagementPlan() {
    const ZeltoEngagementSnapshot snapshot = _snapshot();
    const QList<ZeltoEngagementAction> actions =
        ZeltoEngagementPolicy::enforcePushFrequency(snapshot, ZeltoEngagementPolicy::pushPlan(snapshot));
    // Must come before scheduling, which overwrites the list of planned identifiers. In the other
    // order the old ones would be lost and the new ones cancelled.
    _cancelScheduledEngagementPushes();
    _schedulePushes(snapshot, actions);
    co_return;
}

ZeltoEngagementSnapshot ZeltoEngagementService::_snapshot() const {
    const QString prefix = _prefix();
    const QDateTime now = _now();
    const qint64 firstMs = readInt(prefix + QStringLiteral("first_open_ms"));
    const qint64 lastMs = readInt(prefix + QStringLiteral("last_open_ms"));
    ZeltoEngagementSnapshot snapshot;
    snapshot.now = now;
    // Missing times fall back step by step: no first opening means now, and no last opening means
    // the first one, so both dates are always set.
    snapshot.firstOpenAt = firstMs >= 1 ? QDateTime::fromMSecsSinceEpoch(firstMs) : now;
    snapshot.lastOpenAt = lastMs >= 1 ? QDateTime::fromMSecsSinceEpoch(lastMs) : snapshot.firstOpenAt;
    snapshot.openCount = readInt(prefix + QStringLiteral("open_count"));
    snapshot.signedIn = signedIn();
    return snapshot;
}

// Withdraws what the current user's stored list names, which works across restarts because the
// identifiers are stored and not just held in memory.
void ZeltoEngagementService::_cancelScheduledEngagementPushes() {
    const QString key = _prefix() + QStringLiteral("scheduled_pushes");
    const QString text = readText(key);
    if (text.trimmed().isEmpty()) {
        return;
    }
    auto* notifications = platform_services::get<platform::LocalNotifications>();
    const std::optional<boost::json::value> decoded = decode(text);
    if (decoded && decoded->is_array()) {
        for (const boost::json::value& element : decoded->get_array()) {
            const boost::json::object* entry = element.if_object();
            const boost::json::value* id = entry != nullptr ? entry->if_contains("id") : nullptr;
            if (id == nullptr || id->is_null()) {
                continue;
            }
            if (!id->is_int64()) {
                break;
            }
            if (notifications != nullptr) {
                notifications->cancel(QString::number(id->get_int64()));
            }
        }
    }
    // Emptied so that the next call does not cancel the same identifiers again.
    writeText(key, QStringLiteral("[]"));
}

// Leaves out keys recorded as sent. The 30-minute notification is for someone who has not
// returned: an open count of 1 keeps it, 2 drops it.
bool ZeltoEngagementService::_shouldSkipAction(const ZeltoEngagementSnapshot& snapshot,
                                               const ZeltoEngagementAction& action,
                                               const QSet<QString>& sentKeys) const {
    return sentKeys.contains(action.key) || (action.key == u"new_user_30m" && snapshot.openCount >= 2);
}

void ZeltoEngagementService::_schedulePushes(const ZeltoEngagementSnapshot& snapshot,
                                             const QList<ZeltoEngagementAction>& actions) {
    const platform::PreferenceStore* store = preferences();
    // A switch that was never stored counts as on. When it is off, the earlier plan has already
    // been cancelled and nothing replaces it.
    if (store != nullptr && !store->getBool(kPushSwitchKey).value_or(true)) {
        return;
    }
    const QString prefix = _prefix();
    const QSet<QString> sentKeys = _stringSet(prefix + QStringLiteral("push_sent_keys"));
    boost::json::array record;
    for (const ZeltoEngagementAction& action : actions) {
        if (_shouldSkipAction(snapshot, action, sentKeys)) {
            continue;
        }
        // Times in the past or less than a minute ahead are dropped. At 10:00:00, a notification
        // for 10:00:59 is skipped and one for 10:01:00 is kept.
        if (action.sendAt < _now().addSecs(60)) {
            continue;
        }
        _scheduleLocalPush(action);
        record.push_back(boost::json::object{
            {"key", jsonText(action.key)},
            {"id", _notificationId(action.key)},
            {"scheduled_at", jsonText(zelto_engagement_policy::localIso(action.sendAt))}});
    }
    // Written even when nothing was planned; the next rebuild reads this list to know what to
    // cancel.
    writeText(prefix + QStringLiteral("scheduled_pushes"), toText(record));
}

// Throws when the facility is missing or refuses the notification, so the caller does not record
// an entry that was never planned.
void ZeltoEngagementService::_scheduleLocalPush(const ZeltoEngagementAction& action) {
    _initTimezone();
    auto* notifications = platform_services::get<platform::LocalNotifications>();
    if (notifications == nullptr) {
        throw std::runtime_error("local notifications are not available");
    }
    // The tap handler recognises its own notifications by this "type", so both places must use the
    // same text.
    boost::json::object payload{
        {"type", "zelto_engagement"}, {"key", jsonText(action.key)}, {"route", "home"}};
    platform::LocalNotification notification;
    // Must be the same number that goes into the stored list, since cancelling uses that number as
    // text.
    notification.id = QString::number(_notificationId(action.key));
    notification.title = QStringLiteral("ZELTO AI");
    notification.body = action.message;
    // Changes the zone, not the instant: 05:30 UTC becomes 09:30 in Dubai.
    notification.at = action.sendAt.toTimeZone(m_zone);
    notification.payload = toText(payload);
    if (!notifications->schedule(notification)) {
        throw std::runtime_error("the planned notification could not be scheduled");
    }
}

// Reads a stored JSON array as a set, so duplicates collapse. Elements that are not strings are
// kept as their JSON text, 7 as "7"; missing or unreadable text gives an empty set.
QSet<QString> ZeltoEngagementService::_stringSet(const QString& key) const {
    QSet<QString> set;
    const QString text = readText(key);
    if (text.trimmed().isEmpty()) {
        return set;
    }
    const std::optional<boost::json::value> decoded = decode(text);
    if (!decoded || !decoded->is_array()) {
        return set;
    }
    for (const boost::json::value& element : decoded->get_array()) {
        if (element.is_string()) {
            set.insert(QString::fromUtf8(element.get_string().data(),
                                         static_cast<qsizetype>(element.get_string().size())));
        } else {
            set.insert(toText(element));
        }
    }
    return set;
}

// Payloads that are blank, unreadable or of another type are ignored, because other notifications
// arrive through the same subscription.
void ZeltoEngagementService::_handleNotificationPayload(const QString& payload) {
    if (payload.trimmed().isEmpty()) {
        return;
    }
    const std::optional<boost::json::value> decoded = decode(payload);
    const boost::json::object* object = decoded ? decoded->if_object() : nullptr;
    const boost::json::value* type = object != nullptr ? object->if_contains("type") : nullptr;
    if (type != nullptr && type->is_string() && type->get_string() == "zelto_engagement") {
        // This callback is not a coroutine and cannot wait, so the event is tracked detached.
        rest_apis::startDetached(trackNotificationOpened(), "engagement notification opened");
    }
}
