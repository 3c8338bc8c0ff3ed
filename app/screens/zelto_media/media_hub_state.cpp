// The media hub's state and rules.
#include "screens/zelto_media/media_hub_state.h"

#include "models/social/yevo_brand_colors.h"
#include "networks/social/media_image_fetch.h"
#include "networks/social/yevo_api.h"
#include "ui/controls/page_metrics.h"

namespace media_hub {

double hubScale(const QSizeF& screen) {
    return page_metrics::uiScale(screen);
}

// The comparison is strict: 359.9 is compact, while exactly 360 keeps the full sizes.
bool compactCard(double width) {
    return width < 360.0;
}

// The AI studio and the brief work on a loaded overview, so without one those actions lead to the
// dashboard instead. The other actions ignore `hasOverview`.
Destination destination(Action action, bool hasOverview) {
    switch (action) {
        case Action::newPost:
            return hasOverview ? Destination::aiStudio : Destination::yevoDashboard;
        case Action::brandBrief:
        case Action::setUpBrand:
            return hasOverview ? Destination::brief : Destination::yevoDashboard;
        case Action::yevoCard:
            return Destination::yevoDashboard;
        case Action::editPhoto:
        case Action::brandStudioCard:
            return Destination::brandStudio;
        case Action::servicesCard:
            return Destination::services;
    }
    return Destination::yevoDashboard;
}

// Two actions carry a key. The default branch also catches an action added later, which then opens
// unasked until it gets a case here.
QString gateKey(Action action) {
    switch (action) {
        case Action::newPost:
            return QString::fromLatin1(kYevoStudioKey);
        case Action::yevoCard:
            return QString::fromLatin1(kYevoOpenKey);
        default:
            return {};
    }
}

}  // namespace media_hub

MediaHubSources MediaHubSources::live() {
    MediaHubSources s;
    s.overview = [] { return rest_apis::yevoOverview(); };
    s.fetchBytes = [](QString url) { return media_image_fetch::fetchBytes(std::move(url)); };
    return s;
}

MediaHubState::MediaHubState(MediaHubSources sources, QObject* parent) : QObject(parent), m_sources(std::move(sources)) {}

std::optional<YevoBrandProfile> MediaHubState::profile() const {
    if (!m_overview) {
        return std::nullopt;
    }
    return m_overview->profile;
}

// The name is trimmed before the test, so one made of spaces counts as missing and gives the
// fallback.
QString MediaHubState::brandName() const {
    const QString name = m_overview ? m_overview->profile.displayName().trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("ZELTO Media Studio") : name;
}

QString MediaHubState::statusLine() const {
    // m_loading starts true and nothing sets it again once a load has ended, so a later reload
    // keeps the current line on show instead of going back to the loading text.
    if (m_loading) {
        return QStringLiteral("Loading your brand…");
    }
    if (m_overview && m_overview->profile.onboardingCompleted) {
        return QStringLiteral("Brand profile ready");
    }
    return QStringLiteral("Finish your brand brief to personalize everything");
}

QList<QColor> MediaHubState::brandColors() const {
    QList<QColor> colours;
    if (!m_overview) {
        return colours;
    }
    for (const std::uint32_t argb : yevoBrandPalette(profile())) {
        if (colours.size() == 5) {
            break;
        }
        // A palette of seven gives its first five. fromRgba keeps the alpha byte, which fromRgb
        // would replace with full opacity.
        colours.append(QColor::fromRgba(argb));
    }
    return colours;
}

// A missing overview counts as not onboarded, so the prompt also appears after a first load that
// failed.
bool MediaHubState::showsSetUp() const {
    return !m_loading && !(m_overview && m_overview->profile.onboardingCompleted);
}

QString MediaHubState::logoUrl() const {
    return m_overview ? m_overview->profile.logoUrl.trimmed() : QString();
}

QCoro::Task<void> MediaHubState::load() {
    // The coroutine gets a guarded pointer instead of `this`, because the hub may be closed and
    // this object destroyed while the request is under way.
    return run(QPointer<MediaHubState>(this));
}

QCoro::Task<void> MediaHubState::run(QPointer<MediaHubState> self) {
    if (!self || !self->m_sources.overview) {
        co_return;
    }
    try {
        QCoro::Task<YevoOverviewData> loading = self->m_sources.overview();
        YevoOverviewData overview = co_await std::move(loading);
        if (self) {
            self->m_overview = std::move(overview);
            const QString logo = self->logoUrl();
            // Only a changed address drops the old image and fetches again. A reload with the same
            // address keeps the logo, or its failed mark.
            if (logo != self->m_logoUrl) {
                self->m_logoUrl = logo;
                self->m_logo = QImage();
                self->m_logoFailed = false;
                if (!logo.isEmpty()) {
                    (void)fetchLogo(self, logo);
                }
            }
        }
    } catch (...) {
        // The hub falls back silently: the previous overview (or none) stays.
    }
    // Reached after success and failure alike, so the loading state ends either way.
    if (self) {
        self->m_loading = false;
        Q_EMIT self->changed();
    }
}

QCoro::Task<void> MediaHubState::fetchLogo(QPointer<MediaHubState> self, QString url) {
    if (!self || !self->m_sources.fetchBytes) {
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> fetching = self->m_sources.fetchBytes(url);
    const std::optional<QByteArray> bytes = co_await std::move(fetching);
    // The address may have changed during the download. If A was asked for and B has since
    // replaced it, the late bytes of A are dropped here.
    if (!self || self->m_logoUrl != url) {
        co_return;
    }
    QImage image;
    if (bytes) {
        image.loadFromData(*bytes);
    }
    // Missing bytes and bytes that do not decode both leave a null image, so one test covers both
    // failures.
    self->m_logo = image;
    self->m_logoFailed = image.isNull();
    Q_EMIT self->changed();
}
