#include "screens/zelto_media/v2/yevo_v2_dashboard_state.h"

#include "networks/failure_text.h"
#include "networks/social/yevo_api.h"
#include "networks/social/yevo_v2_api.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "utils/checked_integer.h"

#include <cmath>

namespace yevo_v2_dashboard {

QString Pill::filled(const QString& translated) const {
    return count ? QString(translated).replace(QStringLiteral("{count}"), QString::number(*count)) : translated;
}

Pill creditsPill(const YevoCreditsSummary& credits) {
    const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
    if (credits.isUnlimited) {
        return {QStringLiteral("Unlimited credits"), std::nullopt, accent};
    }
    return {QStringLiteral("{count} credits"),
            checked_integer::clamped<long long>(credits.availableBalance.value_or(0.0),
                                                checked_integer::Rounding::nearest),
            accent};
}

Pill platformsPill(int connected) {
    if (connected <= 0) {
        return {QStringLiteral("No platforms connected"), std::nullopt, QColor::fromRgba(yevo_v2_kit::kAmber)};
    }
    const QString pattern = connected == 1 ? QStringLiteral("{count} platform connected")
                                           : QStringLiteral("{count} platforms connected");
    return {pattern, connected, QColor::fromRgba(yevo_v2_kit::kGreen)};
}

QList<NavCard> navCards(bool briefFinished, bool anyConnected) {
    return {
        {Destination::carousel, QStringLiteral("view_list"), QStringLiteral("Trend Carousels"),
         QStringLiteral("Today's hot topics as multi-slide posts, branded to you"), QColor::fromRgba(0xFF7E6CF2),
         QStringLiteral("New")},
        {Destination::studio, QStringLiteral("auto_awesome"), QStringLiteral("Content Studio"),
         QStringLiteral("One post — AI image, or your own photo"), QColor::fromRgba(0xFFFF5A1F), {}},
        {Destination::queue, QStringLiteral("inbox"), QStringLiteral("Content Queue"),
         QStringLiteral("Everything you've made, and where it went"), QColor::fromRgba(0xFF44BBA4), {}},
        {Destination::brief, QStringLiteral("campaign"), QStringLiteral("Agent Brief"),
         briefFinished ? QStringLiteral("Update how ZELTO writes as you") : QStringLiteral("Not finished yet"),
         QColor::fromRgba(0xFFD4AF37), briefFinished ? QString() : QStringLiteral("Todo")},
        {Destination::platforms, QStringLiteral("hub"), QStringLiteral("Platforms"),
         QStringLiteral("Facebook, Instagram and LinkedIn"), QColor::fromRgba(0xFF0A66C2),
         anyConnected ? QString() : QStringLiteral("Connect")},
        {Destination::brandStudio, QStringLiteral("image"), QStringLiteral("Brand Studio"),
         QStringLiteral("Edit a photo with your brand overlay"), QColor::fromRgba(0xFFE63946), {}},
    };
}

}  // namespace yevo_v2_dashboard

YevoV2DashboardSources YevoV2DashboardSources::live() {
    return {&rest_apis::yevoOverview, &rest_apis::yevoV2Platforms};
}

YevoV2DashboardState::YevoV2DashboardState(YevoV2DashboardSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)) {}

QString YevoV2DashboardState::failureMessage() const {
    return m_errorText.isEmpty() ? QStringLiteral("Something went wrong.") : m_errorText;
}

QStringList YevoV2DashboardState::connectedTargets() const {
    return m_platforms ? m_platforms->connectedTargets() : QStringList();
}

bool YevoV2DashboardState::briefFinished() const { return m_data && m_data->profile.onboardingCompleted; }

QString YevoV2DashboardState::brandName() const {
    const QString name = m_data ? m_data->profile.displayName() : QString();
    return name.isEmpty() ? QStringLiteral("Your brand") : name;
}

bool YevoV2DashboardState::hasBrandName() const { return m_data && !m_data->profile.displayName().isEmpty(); }

std::optional<YevoBrandProfile> YevoV2DashboardState::profile() const {
    return m_data ? std::optional<YevoBrandProfile>(m_data->profile) : std::nullopt;
}

yevo_v2_dashboard::Pill YevoV2DashboardState::creditsPill() const {
    return yevo_v2_dashboard::creditsPill(m_data ? m_data->credits : YevoCreditsSummary{});
}

yevo_v2_dashboard::Pill YevoV2DashboardState::platformsPill() const {
    return yevo_v2_dashboard::platformsPill(static_cast<int>(connectedTargets().size()));
}

QList<yevo_v2_dashboard::NavCard> YevoV2DashboardState::cards() const {
    return yevo_v2_dashboard::navCards(briefFinished(), !connectedTargets().isEmpty());
}

bool YevoV2DashboardState::canOpen(yevo_v2_dashboard::Destination destination) const {
    using D = yevo_v2_dashboard::Destination;
    const bool needsProfile = destination == D::carousel || destination == D::studio || destination == D::brief;
    return !needsProfile || m_data.has_value();
}

QCoro::Task<void> YevoV2DashboardState::load(bool silent) { return run(QPointer<YevoV2DashboardState>(this), silent); }

QCoro::Task<void> YevoV2DashboardState::run(QPointer<YevoV2DashboardState> self, bool silent) {
    if (!self || !self->m_sources.overview || !self->m_sources.platforms) {
        co_return;
    }
    if (!silent) {
        self->m_loading = true;
        Q_EMIT self->changed();
    }
    try {
        QCoro::Task<YevoOverviewData> overviewCall = self->m_sources.overview();
        YevoOverviewData overview = co_await std::move(overviewCall);
        if (!self) {
            co_return;
        }
        QCoro::Task<YevoV2PlatformsData> platformsCall = self->m_sources.platforms();
        YevoV2PlatformsData platforms = co_await std::move(platformsCall);
        if (!self) {
            co_return;
        }
        self->m_data = std::move(overview);
        self->m_platforms = std::move(platforms);
        self->m_loading = false;
        self->m_errorText.clear();
    } catch (...) {
        const QString message = network_failure::text(std::current_exception());
        if (!self) {
            co_return;
        }
        self->m_loading = false;
        if (!silent) {
            self->m_errorText = message;
        }
    }
    Q_EMIT self->changed();
}
