/*
 * Fetches the briefing mode and its revision, keeps the last accepted pair and signals when the
 * mode changes. Views hold the service with retain() and release(); while at least one holds it in
 * the foreground, a timer keeps calling refresh(). Concurrent refreshes go through one shared
 * flight into refreshOnce(), which validates the answer before touching any state. A change to
 * native also withdraws the planned slot reminders.
 */
#include "services/briefings/briefing_experience_service.h"

#include "networks/network_utils.h"
#include "networks/single_flight.h"
#include "services/briefings/briefing_reminders.h"
#include "utils/json_read.h"

#include <QPointer>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <stdexcept>

struct BriefingExperienceService::Flight {
    ZeltoSingleFlight<bool> flight;
};

namespace {

// Not owned: whoever sets it must keep the object alive until it is replaced or cleared.
BriefingExperienceService* g_experienceOverride = nullptr;

class ExperienceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

BriefingExperienceService::BriefingExperienceService(Request request, CancelReminders cancelReminders, QObject* parent)
    : QObject(parent),
      m_request(request ? std::move(request) : Request(&BriefingExperienceService::requestExperience)),
      m_cancelReminders(cancelReminders ? std::move(cancelReminders)
                                        : CancelReminders(&BriefingSlotNotificationService::cancelQuietly)),
      m_flight(std::make_shared<Flight>()) {}

BriefingExperienceService::~BriefingExperienceService() { dispose(); }

BriefingExperienceService& BriefingExperienceService::instance() {
    if (g_experienceOverride) {
        return *g_experienceOverride;
    }
    // Created on first use and never deleted, so it is not torn down with the other statics at
    // exit.
    static auto* service = new BriefingExperienceService();
    return *service;
}

void BriefingExperienceService::setInstance(BriefingExperienceService* service) { g_experienceOverride = service; }

QCoro::Task<boost::json::object> BriefingExperienceService::requestExperience() {
    auto base = network_utils::buildBaseUrl(QString()).toString();
    // Without the trailing slash, resolving would replace the last path segment: a base path of
    // /api would lose api, while /api/ keeps it.
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    const QUrl url = QUrl(base).resolved(QUrl(QStringLiteral("zelto/briefings/experience")));
    RequestOptions options;
    options.header = HeaderMap{{QStringLiteral("Accept"), QStringLiteral("application/json")},
                               {QStringLiteral("Cache-Control"), QStringLiteral("no-cache")}};
    options.recoverSessionOnUnauthorized = false;
    options.bound = kRequestBound;
    const auto response = co_await network_utils::buildHttpResponse(url.toString(QUrl::FullyEncoded), std::move(options));
    // Revision 1 is the lowest one accepted, so this fallback cannot replace a mode already stored
    // with a higher revision.
    if (response.statusCode == 404 || response.statusCode == 405) {
        co_return boost::json::object{{"mode", "legacy"}, {"revision", 1}};
    }
    if (response.statusCode != 200) {
        throw std::runtime_error("Briefing experience unavailable");
    }
    const auto json = json_read::parse(response.body);
    const auto* object = json.if_object();
    const auto* data = object ? object->if_contains("data") : nullptr;
    if (!data || !data->is_object()) {
        throw ExperienceFormatError("Invalid briefing experience");
    }
    co_return data->get_object();
}

void BriefingExperienceService::retain() {
    if (m_disposed) {
        return;
    }
    // Only the first holder starts the timer, but each new holder asks for a refresh.
    if (m_retainCount++ == 0) {
        poll();
    }
    QCoro::connect(refresh(), this, [] {});
}

void BriefingExperienceService::release() {
    // A surplus release is ignored, so the count cannot go negative and upset a later retain().
    if (m_retainCount == 0) {
        return;
    }
    if (--m_retainCount == 0) {
        m_timer.cancel();
    }
}

void BriefingExperienceService::poll() {
    m_timer.cancel();
    if (m_retainCount <= 0 || !m_foreground || m_disposed) {
        return;
    }
    QPointer<BriefingExperienceService> self(this);
    m_timer = appClock().singleShot(kPoll, [self] {
        if (self) {
            self->poll();
            QCoro::connect(self->refresh(), self.data(), [] {});
        }
    });
}

void BriefingExperienceService::didChangeAppLifecycleState(AppLifecycleState state) {
    // Recorded even with no holders, so that a later retain() knows whether polling may start.
    m_foreground = state == AppLifecycleState::resumed;
    if (m_retainCount == 0) {
        return;
    }
    if (m_foreground) {
        poll();
        QCoro::connect(refresh(), this, [] {});
    } else {
        m_timer.cancel();
    }
}

QCoro::Task<void> BriefingExperienceService::refresh() {
    // The local copy keeps the flight alive while this coroutine is suspended, even if the service
    // is destroyed.
    auto flight = m_flight;
    (void)co_await flight->flight.run([this] { return refreshOnce(); });
}

QCoro::Task<bool> BriefingExperienceService::refreshOnce() {
    QPointer<BriefingExperienceService> self(this);
    try {
        // Copied into the coroutine frame because the callable must outlive the wait, which the
        // member may not.
        auto request = m_request;
        const auto answer = co_await request();
        // The service may have been destroyed or disposed during the wait, so this comes before
        // any member is used.
        if (!self || m_disposed) {
            co_return false;
        }
        const auto* mode = answer.if_contains("mode");
        std::optional<BriefingExperienceMode> read;
        if (mode && mode->is_string() && mode->get_string() == "legacy") {
            read = BriefingExperienceMode::legacy;
        } else if (mode && mode->is_string() && mode->get_string() == "native") {
            read = BriefingExperienceMode::native;
        } else {
            throw ExperienceFormatError("Invalid briefing experience");
        }
        const auto* revision = answer.if_contains("revision");
        // The parser yields an unsigned value only above the signed range, and that is capped at
        // INT64_MAX. A revision written as 2.0 is a double and is rejected.
        std::optional<std::int64_t> number;
        if (revision && revision->is_int64()) {
            number = revision->get_int64();
        } else if (revision && revision->is_uint64()) {
            number = static_cast<std::int64_t>(std::min<std::uint64_t>(revision->get_uint64(), INT64_MAX));
        }
        if (!number || *number < 1) {
            throw ExperienceFormatError("Invalid briefing revision");
        }
        // With revision 3 stored, an answer of 2 is dropped, while another 3 is accepted and may
        // change the mode. The stored value starts at 0, so the first valid answer passes.
        if (*number < m_revision) {
            co_return false;
        }
        const bool differs = m_mode != read;
        const bool wasUnavailable = m_unavailable;
        m_unavailable = false;
        m_mode = read;
        m_revision = *number;
        // A higher revision with the same mode is stored without a signal. The fields are set
        // first, so listeners read the new state.
        if (differs || wasUnavailable) {
            Q_EMIT changed();
            if (*read == BriefingExperienceMode::native) {
                // Failing to withdraw reminders is swallowed here, so it does not count as a
                // failed refresh.
                auto cancel = m_cancelReminders;
                try {
                    co_await cancel();
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
        // A failure matters only until a mode is known; after that the last accepted mode stays in
        // force.
        if (self && !m_disposed && !m_mode) {
            m_unavailable = true;
            Q_EMIT changed();
        }
    }
    co_return true;
}

void BriefingExperienceService::dispose() {
    // From here on retain() and poll() do nothing, and an answer still on its way is discarded.
    m_disposed = true;
    m_timer.cancel();
}
