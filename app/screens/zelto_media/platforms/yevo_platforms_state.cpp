// The platform connections' rules, connect start, callback matching and refresh after the sign-in.
#include "screens/zelto_media/platforms/yevo_platforms_state.h"

#include "models/social/yevo_records.h"
#include "networks/configs.h"
#include "networks/failure_text.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "services/social/yevo_oauth_link_service.h"
#include "ui/presentation/design_context.h"
#include "utils/dart_values.h"

#include <QUrlQuery>

#include <stdexcept>

namespace yevo_platforms {

namespace {

// Full decoding turns percent escapes back into characters, so "access%20denied" is read as
// "access denied".
QString queryValue(const QUrlQuery& query, const char* key) {
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// `platform` wins by being present, even with an empty value; `provider` is read only when it is
// absent. Lower case makes the result comparable with the platform stored in an attempt.
QString linkPlatform(const QUrlQuery& query) {
    const QString platform = query.hasQueryItem(QStringLiteral("platform")) ? queryValue(query, "platform") : queryValue(query, "provider");
    return platform.toLower();
}

}  // namespace

Config Config::live() {
    Config config;
    // Without app information the package id stays empty, and isSupportedAppCallbackScheme() then
    // accepts just the fixed scheme.
    if (const auto* info = platform_services::get<platform::AppInfo>()) {
        config.packageId = info->describe().packageName.trimmed().toLower();
    }
    // Stored in lower case because the callback match compares it with a lower-cased link host.
    const QString host = QUrl(configs::DOMAIN_URL()).host().toLower();
    if (!host.isEmpty()) {
        config.webHosts.append(host);
    }
    return config;
}

// The given scheme is normalised here but the package id is not, so a Config built by hand must
// hold it in lower case. An empty scheme never matches.
bool isSupportedAppCallbackScheme(const QString& scheme, const Config& config) {
    const QString s = scheme.trimmed().toLower();
    return !s.isEmpty() && (s == QLatin1String("zelto") || (!config.packageId.isEmpty() && s == config.packageId));
}

// The explicit callback scheme comes first and the redirect address is the fallback. With neither,
// the scheme is empty and the answer is false.
bool PendingAttempt::supportsAppReturn(const Config& config) const {
    QString scheme = callbackScheme;
    if (scheme.isEmpty()) {
        scheme = redirectUri ? redirectUri->scheme().toLower() : QString();
    }
    return isSupportedAppCallbackScheme(scheme, config);
}

QString platformLabel(const QString& platform) {
    const QString lower = platform.toLower();
    if (lower == QLatin1String("facebook")) {
        return QStringLiteral("Facebook");
    }
    if (lower == QLatin1String("instagram")) {
        return QStringLiteral("Instagram");
    }
    if (platform.isEmpty()) {
        return platform;
    }
    // An unknown name gets one leading capital: "someSITE" becomes "Somesite".
    return platform.left(1).toUpper() + platform.mid(1).toLower();
}

// The order of the tests decides. With an attempt, a conflicting state rejects first, then the
// attempt's own redirect or scheme accepts, then a different platform rejects. What is left
// undecided, and any link without an attempt, falls to the general rules at the end.
bool matchesKnownOAuthCallback(const QUrl& link, const std::optional<PendingAttempt>& attempt, const Config& config) {
    const QString scheme = link.scheme().toLower();
    const QString host = link.host().toLower();
    const QString path = link.path().toLower();
    const QUrlQuery query(link);
    const QString platform = linkPlatform(query);
    bool carriesOAuth = false;
    for (const char* key : {"code", "state", "error", "oauth_error", "granted_scopes"}) {
        // Presence is enough; a parameter with an empty value counts too.
        carriesOAuth = carriesOAuth || query.hasQueryItem(QString::fromLatin1(key));
    }
    if (attempt) {
        const QString expected = attempt->state.trimmed();
        const QString received =
            (query.hasQueryItem(QStringLiteral("state")) ? queryValue(query, "state") : queryValue(query, "oauth_state")).trimmed();
        // Two filled-in values that differ reject the link here, before any scheme rule below
        // could accept it.
        if (!expected.isEmpty() && !received.isEmpty() && expected != received) {
            return false;
        }
        if (attempt->redirectUri && scheme == attempt->redirectUri->scheme().toLower()) {
            const QString redirectHost = attempt->redirectUri->host().toLower();
            // A redirect address without a host, as custom schemes may have, is matched by its
            // scheme alone; otherwise the hosts must be equal too.
            if (redirectHost.isEmpty() || redirectHost == host) {
                return true;
            }
        }
        if (!attempt->callbackScheme.isEmpty() && attempt->callbackScheme == scheme) {
            return true;
        }
        // With an attempt for facebook, a link carrying platform=instagram stops here unless the
        // redirect or scheme rule has already accepted it.
        if (!platform.isEmpty() && platform != attempt->platform) {
            return false;
        }
    }
    if (isSupportedAppCallbackScheme(scheme, config)) {
        return true;
    }
    if (scheme != QLatin1String("https") || !config.webHosts.contains(host)) {
        return false;
    }
    // On a known web host, "/oauth/done" passes by its path and "/news?code=1" by its parameter,
    // while a plain "/news" is not taken as a callback.
    return path.contains(QLatin1String("oauth")) || path.contains(QLatin1String("callback")) || carriesOAuth;
}

QString callbackErrorMessage(const QString& platform, const QUrl& link) {
    const QUrlQuery query(link);
    QString text;
    // The first key present settles the text, even if its value is empty; later keys are then not
    // read, and the message becomes the "was not completed" one.
    for (const char* key : {"error", "error_reason", "oauth_error", "error_message"}) {
        if (query.hasQueryItem(QString::fromLatin1(key))) {
            text = queryValue(query, key).trimmed();
            break;
        }
    }
    const QString label = platformLabel(platform);
    if (text.isEmpty()) {
        return label + QStringLiteral(" connection was not completed.");
    }
    const QString lower = text.toLower();
    // The test is by substring, so "user_cancelled" and "access_denied" both read as a
    // cancellation, while "server_error" is quoted after the general error text.
    if (lower.contains(QLatin1String("access_denied")) || lower.contains(QLatin1String("cancel")) ||
        lower.contains(QLatin1String("denied"))) {
        return label + QStringLiteral(" authorization was cancelled before YEVO could finish the connection.");
    }
    return label + QStringLiteral(" authorization returned an error: ") + text;
}

// Returns one whole English sentence pair out of four: two platforms' instructions times two
// endings. The page translates the joined text as one entry, so changing either half changes the
// key it is looked up by.
QString launchInstruction(const PendingAttempt& attempt, const Config& config) {
    const bool back = attempt.supportsAppReturn(config);
    const QString tail = back ? QStringLiteral(" ZELTO will refresh the status when you return.")
                              : QStringLiteral(" If ZELTO does not reopen automatically, come back to the app and the status will refresh.");
    if (attempt.platform == QLatin1String("instagram")) {
        return QStringLiteral("Finish the Meta login and choose the linked Instagram Professional account.") + tail;
    }
    return QStringLiteral("Finish the Meta login and choose the Facebook Page you want YEVO to publish to.") + tail;
}

// Returns the pattern and its count apart, so the caller can translate the pattern before filling
// it. An empty count means there is nothing to fill.
QPair<QString, QString> syncLine(const QString& lastSyncedAt, const QDateTime& now) {
    if (lastSyncedAt.isEmpty()) {
        return {QStringLiteral("Not synced yet"), QString()};
    }
    const std::optional<dart::DartDateTime> parsed = dart::DartDateTime::tryParse(lastSyncedAt);
    if (!parsed) {
        return {lastSyncedAt, QString()};
    }
    // Whole units are cut, not rounded: 3599 seconds gives 59 minutes and 7199 gives 1 hour. A
    // time ahead of `now` gives a negative number and so falls under "just now".
    const qint64 seconds = (now.toMSecsSinceEpoch() - parsed->millisecondsSinceEpoch()) / 1000;
    if (seconds < 60) {
        return {QStringLiteral("Synced just now"), QString()};
    }
    if (seconds < 3600) {
        return {QStringLiteral("Synced {count} min ago"), QString::number(seconds / 60)};
    }
    if (seconds < 86400) {
        return {QStringLiteral("Synced {count} hours ago"), QString::number(seconds / 3600)};
    }
    return {QStringLiteral("Synced {count} days ago"), QString::number(seconds / 86400)};
}

// Letter case is ignored and the first match wins.
YevoPlatformConnection connectionFor(const YevoOverviewData& overview, const QString& platform) {
    for (const YevoPlatformConnection& connection : overview.platforms) {
        if (connection.platform.toLower() == platform.toLower()) {
            return connection;
        }
    }
    return YevoPlatformConnection::placeholder(platform);
}

QString outcomeMessage(const QString& platform, const YevoPlatformConnection& connection, const std::optional<QUrl>& callback,
                       const QString& reason, bool hadAttempt, const QDateTime& startedAt, const QDateTime& now) {
    const QString label = platformLabel(platform);
    // The refreshed record outranks the link: an active connection is reported as connected even
    // if the callback carried an error. After it come the record's own error, the callback's
    // error, the early return, and last the general advice.
    if (connection.isActive()) {
        const QString connected = connection.connectedLabel();
        return connected.isEmpty() ? QString(label + QStringLiteral(" connected and ready for YEVO publishing."))
                                   : QString(label + QStringLiteral(" connected to ") + connected + u'.');
    }
    if (connection.hasError()) {
        QString detail = connection.lastError.trimmed();
        if (detail.isEmpty()) {
            detail = connection.syncMessage.trimmed();
        }
        return detail.isEmpty() ? QString(label + QStringLiteral(" connection needs attention."))
                                : QString(label + QStringLiteral(" connection needs attention: ") + detail);
    }
    if (callback) {
        const QUrlQuery query(*callback);
        // The two error keys count by presence alone, whereas error_reason must hold some text.
        if (query.hasQueryItem(QStringLiteral("error")) || query.hasQueryItem(QStringLiteral("oauth_error")) ||
            !queryValue(query, "error_reason").trimmed().isEmpty()) {
            return callbackErrorMessage(platform, *callback);
        }
    }
    // Whole seconds since the start are compared: back after 2 seconds gives this message, after 3
    // the general one. hadAttempt is needed because startedAt is null without an attempt, and
    // secsTo() on an invalid time returns 0, which would pass the test.
    if (reason == QLatin1String("app-resumed") && hadAttempt && startedAt.secsTo(now) < 3) {
        return QStringLiteral("Meta returned to ZELTO before ") + label +
               QStringLiteral(" finished connecting. Please try again and complete the authorization flow.");
    }
    return label + QStringLiteral(" was not connected yet. If Meta asked you to choose accounts, make sure you select the correct ") +
           (platform == QLatin1String("instagram") ? QStringLiteral("Instagram Professional account and linked Facebook Page")
                                                   : QStringLiteral("Facebook Page")) +
           QStringLiteral(", then try again.");
}

}  // namespace yevo_platforms

using namespace yevo_platforms;

YevoPlatformsState::YevoPlatformsState(YevoOverviewData overview, YevoSources sources, Config config, QObject* parent)
    : QObject(parent), m_overview(std::move(overview)), m_sources(std::move(sources)), m_config(std::move(config)) {}

namespace yevo_platforms {

TileView tileView(const YevoPlatformConnection& connection, bool connecting, const QDateTime& now) {
    TileView view;
    // The record's own connecting state counts as well, so the tile can show it when no connect
    // was started from this page.
    connecting = connecting || connection.isConnecting();
    view.action = connecting              ? QStringLiteral("Connecting...")
                  : connection.isActive() ? QStringLiteral("Reconnect")
                                          : QStringLiteral("Connect");
    // Error is tested before active here, but the action above looks at active alone. A record
    // that is both shows "Error" with a "Reconnect" button.
    view.status = connecting              ? TileView::Status::connecting
                  : connection.hasError() ? TileView::Status::error
                  : connection.isActive() ? TileView::Status::active
                                          : TileView::Status::inactive;
    // Must follow the order of TileView::Status, since the value is used as the index.
    static const char* const kStatusTexts[] = {"Connecting", "Error", "Active", "Inactive"};
    view.statusText = QString::fromLatin1(kStatusTexts[static_cast<int>(view.status)]);
    // {"Synced {count} min ago", "5"} ends as "Synced 5 min ago". "Not synced yet" also has an
    // empty count, but it differs from the empty stored time and is therefore still translated.
    const auto [pattern, count] = syncLine(connection.lastSyncedAt, now);
    // An unreadable time is shown as it came; a pattern is filled with its count.
    view.syncText = count.isEmpty() && pattern == connection.lastSyncedAt
                        ? pattern
                        : DesignContext::instance().copy(pattern).replace(QLatin1String("{count}"), count);
    return view;
}

}  // namespace yevo_platforms

// Counts over the whole overview, so active platforms without a tile on the page are included.
int YevoPlatformsState::activeCount() const {
    int count = 0;
    for (const YevoPlatformConnection& connection : m_overview.platforms) {
        count += connection.isActive() ? 1 : 0;
    }
    return count;
}

QCoro::Task<void> YevoPlatformsState::refresh(bool silent) {
    return runRefresh(QPointer<YevoPlatformsState>(this), silent);
}

QCoro::Task<void> YevoPlatformsState::runRefresh(QPointer<YevoPlatformsState> self, bool silent) {
    // While one refresh is running, a second call ends at once without reading anything.
    if (!self || self->m_refreshing) {
        co_return;
    }
    // Set before the signal, because the page rebuilds during the emit and reads this flag to
    // block its button.
    self->m_refreshing = true;
    Q_EMIT self->changed();
    try {
        QCoro::Task<YevoOverviewData> reading = self->m_sources.overview();
        YevoOverviewData data = co_await std::move(reading);
        if (self) {
            self->m_overview = std::move(data);
        }
    } catch (...) {
        // The error ends here and never reaches the awaiting caller; the previous overview stays.
        // `silent` suppresses just the toast.
        if (self && !silent) {
            Q_EMIT self->toastRequested(network_failure::text(std::current_exception()), true);
        }
    }
    if (self) {
        self->m_refreshing = false;
        Q_EMIT self->changed();
    }
}

QCoro::Task<void> YevoPlatformsState::connect(QString platform) {
    return runConnect(QPointer<YevoPlatformsState>(this), std::move(platform));
}

// These three describe one sign-in and are dropped together. The loader flag and the timer are not
// touched, so callers handle the loader themselves.
void YevoPlatformsState::clearAttempt() {
    m_connecting.reset();
    m_attempt.reset();
    m_callback.reset();
}

QCoro::Task<void> YevoPlatformsState::runConnect(QPointer<YevoPlatformsState> self, QString platform) {
    if (!self) {
        co_return;
    }
    QCoro::Task<bool> asking = yevo_sources::allowed(self->m_sources, QString::fromLatin1(kConnectKey));
    const bool allowed = co_await std::move(asking);
    // The connecting platform is tested after the gate has answered, since another connect may
    // have begun during that wait. No await lies between this test and the assignment below, so
    // two calls cannot both get through.
    if (!self || !allowed || self->m_connecting) {
        co_return;
    }
    self->m_connecting = platform;
    self->m_attempt.reset();
    self->m_callback.reset();
    self->m_loaderShown = true;
    Q_EMIT self->changed();
    try {
        QCoro::Task<BaseResponseModelV2> starting = self->m_sources.connectStart(platform);
        const BaseResponseModelV2 answer = co_await std::move(starting);
        if (!self) {
            co_return;
        }
        const YevoConnectStartData data =
            YevoConnectStartData::fromDynamic(answer.data, answer.message.value_or(QString()), answer.succeeded(), platform);
        const std::optional<QUrl> auth = data.authUri();
        const QString scheme = auth ? auth->scheme().toLower() : QString();
        // Only an http or https address with a host goes to the browser. Anything else takes the
        // same failure path as a refused request.
        if (!auth || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || auth->host().trimmed().isEmpty()) {
            throw std::runtime_error(kMissingUrl);
        }
        // Recorded before the browser opens, because matching the returning link and reacting to
        // the app's resume both depend on it. The start time feeds the early-return test in
        // outcomeMessage().
        self->m_attempt = PendingAttempt{platform.toLower(), data.state, data.parsedRedirectUri(),
                                         data.resolvedCallbackScheme().toLower(), appClock().now()};
        self->m_loaderShown = false;
        Q_EMIT self->changed();
        // A missing opener and one that reports failure are treated alike; the catch below then
        // discards the attempt just recorded.
        if (!self->m_sources.openBrowser || !self->m_sources.openBrowser(*auth)) {
            throw std::runtime_error(kCannotOpen);
        }
        // The connecting platform stays set after this success, so its tile keeps reading
        // "Connecting..." until refreshAfterOAuth() clears it.
        Q_EMIT self->toastRequested(launchInstruction(*self->m_attempt, self->m_config), false);
    } catch (...) {
        if (self) {
            self->m_loaderShown = false;
            // Cleared before the signal so that the rebuilt page no longer shows this attempt; the
            // toast follows last.
            self->clearAttempt();
            Q_EMIT self->changed();
            Q_EMIT self->toastRequested(network_failure::text(std::current_exception()), true);
        }
    }
}

void YevoPlatformsState::handleLink(const QUrl& link) {
    // A link that does not match is left unmarked and changes nothing in this state.
    if (!matchesKnownOAuthCallback(link, m_attempt, m_config)) {
        return;
    }
    YevoOAuthLinkService::instance().markConsumed(link);
    m_callback = link;
    const QUrlQuery query(link);
    QString platform = query.hasQueryItem(QStringLiteral("platform")) ? query.queryItemValue(QStringLiteral("platform"))
                                                                      : query.queryItemValue(QStringLiteral("provider"));
    // A link that names no platform is credited to the running attempt.
    if (platform.isEmpty() && m_attempt) {
        platform = m_attempt->platform;
    }
    platform = platform.toLower();
    // Covers a link that arrives with no connect started here, such as one held from before the
    // page opened. The tile then shows as connecting, and refreshAfterOAuth() has a platform to
    // name in its message.
    if (!m_connecting && !platform.isEmpty()) {
        m_connecting = platform;
        Q_EMIT changed();
    }
    schedule(kAfterCallback, QStringLiteral("oauth-callback"), link);
}

void YevoPlatformsState::applicationResumed() {
    // Without an attempt, an ordinary return to the app triggers no refresh.
    if (m_attempt) {
        schedule(kAfterResume, QStringLiteral("app-resumed"), std::nullopt);
    }
}

void YevoPlatformsState::schedule(std::chrono::milliseconds delay, const QString& reason, std::optional<QUrl> link) {
    if (m_refreshingAfterOAuth) {
        return;
    }
    // A resume passes no link and so leaves a callback already stored in place.
    if (link) {
        m_callback = std::move(link);
    }
    QPointer<YevoPlatformsState> self(this);
    // The stored callback is read when the delay ends, not when it starts. A link that comes in
    // after the resume has scheduled this is therefore still taken into account.
    m_timer = appClock().singleShot(delay, [self, reason] {
        if (self) {
            (void)refreshAfterOAuth(self, self->m_callback, reason);
        }
    });
}

QCoro::Task<void> YevoPlatformsState::refreshAfterOAuth(QPointer<YevoPlatformsState> self, std::optional<QUrl> link,
                                                          QString reason) {
    // schedule() tests the flag when the delay starts; it is tested again here because another
    // refresh may have begun by the time the delay ends.
    if (!self || self->m_refreshingAfterOAuth) {
        co_return;
    }
    self->m_refreshingAfterOAuth = true;
    Q_EMIT self->changed();
    // Copied before the await, so the message describes the attempt this refresh began with even
    // if the member changes meanwhile.
    const std::optional<PendingAttempt> attempt = self->m_attempt;
    const QString platform = attempt ? attempt->platform : self->m_connecting.value_or(QString());
    QString message;
    try {
        // Silent, so that a failed read adds no toast of its own to the closing message below.
        QCoro::Task<void> reading = self->refresh(true);
        co_await std::move(reading);
        if (!self) {
            co_return;
        }
        if (platform.isEmpty()) {
            message = QStringLiteral("Platform status updated. Check Facebook and Instagram below.");
        } else {
            // The connection is looked up after the refresh, so the message reflects the overview
            // as it stands now. Without an attempt a null start time is passed along with a false
            // flag.
            message = outcomeMessage(platform, connectionFor(self->m_overview, platform), link, reason, attempt.has_value(),
                                     attempt ? attempt->startedAt : QDateTime(), appClock().now());
        }
    } catch (...) {
        message = QStringLiteral("Could not refresh platform status after OAuth: ") + network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // The attempt and the flag are reset before the signal, so the rebuild drops the waiting hint
    // and the refresh block; the toast comes after the page has settled.
    self->clearAttempt();
    self->m_refreshingAfterOAuth = false;
    Q_EMIT self->changed();
    Q_EMIT self->toastRequested(message, false);
}
