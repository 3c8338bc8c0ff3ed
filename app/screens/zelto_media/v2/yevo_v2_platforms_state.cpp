/*
 * Runs loads and connections as coroutines that announce their results through changed and toast.
 * Both are static and hold a guarded pointer, since the object may be destroyed during a wait, and
 * they test it again after each one. A connection passes the gate, fetches an address and opens
 * it, leaving m_connecting set. The return to the foreground finds it set and starts a delayed
 * silent load, which clears it.
 */
#include "screens/zelto_media/v2/yevo_v2_platforms_state.h"

#include "networks/failure_text.h"
#include "networks/social/yevo_v2_api.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/zelto_media/v2/yevo_v2_platforms_rules.h"

#include <stdexcept>

namespace {

QCoro::Task<bool> allowAll(QString) { co_return true; }

// A missing launcher counts as not opened, which runConnect reports as a failure.
bool openInBrowser(const QUrl& url) {
    platform::UrlLauncher* launcher = platform_services::get<platform::UrlLauncher>();
    return launcher != nullptr && launcher->launch(url);
}

}  // namespace

YevoV2PlatformsSources YevoV2PlatformsSources::live() {
    return {&rest_apis::yevoV2Platforms, &rest_apis::yevoV2ConnectStart, &allowAll, &openInBrowser};
}

YevoV2PlatformsState::YevoV2PlatformsState(YevoV2PlatformsSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)) {}

QCoro::Task<void> YevoV2PlatformsState::load(bool silent, bool clearConnecting) {
    return runLoad(QPointer<YevoV2PlatformsState>(this), silent, clearConnecting);
}

QCoro::Task<void> YevoV2PlatformsState::runLoad(QPointer<YevoV2PlatformsState> self, bool silent, bool clearConnecting) {
    if (!self || !self->m_sources.platforms) {
        co_return;
    }
    if (!silent) {
        self->m_loading = true;
        Q_EMIT self->changed();
    }
    QString failure;
    std::optional<YevoV2PlatformsData> loaded;
    try {
        QCoro::Task<YevoV2PlatformsData> call = self->m_sources.platforms();
        loaded = co_await std::move(call);
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    self->m_loading = false;
    // A failed load keeps the stored list, so showsFailure stays false once anything has loaded; a
    // silent failure also leaves the earlier error text alone.
    if (loaded) {
        self->m_platforms = std::move(loaded);
        self->m_errorText.clear();
    } else if (!silent) {
        self->m_errorText = failure;
    }
    // Done after a failed load as well, otherwise the button would stay busy and further
    // connections would be refused.
    if (clearConnecting) {
        self->m_connecting.clear();
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> YevoV2PlatformsState::connectPlatform(QString platform) {
    return runConnect(QPointer<YevoV2PlatformsState>(this), std::move(platform));
}

QCoro::Task<void> YevoV2PlatformsState::runConnect(QPointer<YevoV2PlatformsState> self, QString platform) {
    if (!self) {
        co_return;
    }
    if (self->m_sources.canOpen) {
        QCoro::Task<bool> asking = self->m_sources.canOpen(yevo_v2_platforms::connectGateKey(platform));
        const bool allowed = co_await std::move(asking);
        if (!self || !allowed) {
            co_return;
        }
    }
    // Tested after the gate's wait, not before it: two taps can both be waiting there. The first
    // to return sets m_connecting with no wait in between, so the second stops here.
    if (!self->m_connecting.isEmpty() || !self->m_sources.connectStart) {
        co_return;
    }
    self->m_connecting = platform;
    Q_EMIT self->changed();
    QString failure;
    try {
        QCoro::Task<YevoConnectStartData> starting = self->m_sources.connectStart(platform);
        const YevoConnectStartData started = co_await std::move(starting);
        if (!self) {
            co_return;
        }
        const std::optional<QUrl> address = started.authUri();
        if (!address || !yevo_v2_platforms::isOpenableAuthUrl(*address)) {
            throw std::runtime_error(yevo_v2_platforms::invalidLinkText(platform).toStdString());
        }
        if (!self->m_sources.openUrl || !self->m_sources.openUrl(*address)) {
            throw std::runtime_error("Could not open the authorization page");
        }
        // m_connecting is kept on success: onResumed looks for it, and until a refresh clears it
        // no other connection starts.
        Q_EMIT self->toast(QStringLiteral("Finish the ") + yevo_v2_models::platformLabel(platform) +
                           QStringLiteral(" login, then come back — ZELTO will refresh automatically."));
        co_return;
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Cleared before changed, so that the rebuild draws the button free again.
    self->m_connecting.clear();
    Q_EMIT self->changed();
    Q_EMIT self->toast(failure);
}

void YevoV2PlatformsState::onResumed() {
    if (!m_connecting.isEmpty()) {
        scheduleRefresh();
    }
}

void YevoV2PlatformsState::scheduleRefresh() {
    m_refresh = appClock().singleShot(kRefreshDelay, [self = QPointer<YevoV2PlatformsState>(this)] {
        // Silent, so the cards stay up, and clearing, so the button is freed whether or not the
        // login was finished.
        if (self) {
            (void)self->load(true, true);
        }
    });
}
