#include "screens/zelto_media/v2/yevo_v2_dashboard_page.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/zelto_media/brand_studio_page.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/v2/yevo_v2_brief_page.h"
#include "screens/zelto_media/v2/yevo_v2_carousel_builder_page.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_platforms_page.h"
#include "screens/zelto_media/v2/yevo_v2_queue_page.h"
#include "screens/zelto_media/v2/yevo_v2_studio_page.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

using yevo_v2_dashboard::Destination;

PillTone dashboardTone(const QColor& color) {
    if (color == QColor::fromRgba(yevo_v2_kit::kGreen)) {
        return PillTone::success;
    }
    if (color == QColor::fromRgba(yevo_v2_kit::kAmber)) {
        return PillTone::warning;
    }
    return PillTone::primary;
}

}  // namespace

YevoV2DashboardPage::YevoV2DashboardPage(QWidget* parent, std::optional<YevoV2DashboardSources> sources)
    : QWidget(parent),
      m_state(new YevoV2DashboardState(sources ? std::move(*sources) : YevoV2DashboardSources::live(), this)),
      m_content(new QWidget(this)),
      m_column(new QVBoxLayout(m_content)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* scaffold = new YevoInnerScaffold(QStringLiteral("YEVO"), QStringLiteral("campaign"), {m_content});
    auto* gate = new ZeltoModuleScreenGate(QString::fromLatin1(yevo_v2_dashboard::kModuleKey), scaffold,
                                           QStringLiteral("YEVO"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    connect(m_state, &YevoV2DashboardState::changed, this, &YevoV2DashboardPage::rebuild);
    rebuild();
    (void)m_state->load();
}

void YevoV2DashboardPage::rebuild() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    if (m_state->showsSpinner()) {
        m_column->addWidget(new LoadingState(LoadingState::Style::line, {}, 3, m_content));
        return;
    }
    if (m_state->showsFailure()) {
        auto* failure = new EmptyState(DesignContext::instance().copy(QStringLiteral("YEVO could not load")), m_state->failureMessage(),
                                       QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Try again")),
                                       [state = QPointer<YevoV2DashboardState>(m_state)] {
                                           if (state) {
                                               (void)state->load();
                                           }
                                       },
                                       m_content);
        failure->messageLabel()->setTextFormat(Qt::PlainText);
        m_column->addWidget(failure);
        return;
    }
    buildDashboard();
}

void YevoV2DashboardPage::buildDashboard() {
    auto* brand = new SectionCard(m_state->brandName() == QLatin1String("Your brand") ? DesignContext::instance().copy(m_state->brandName())
                                                                                     : m_state->brandName(),
                                  DesignContext::instance().copy(QStringLiteral("Social Autopilot")), m_content);
    auto* pills = new QHBoxLayout();
    pills->setSpacing(8);
    const yevo_v2_dashboard::Pill credits = m_state->creditsPill();
    pills->addWidget(new StatusPill(credits.filled(DesignContext::instance().copy(credits.pattern)), dashboardTone(credits.color), QStringLiteral("bolt"), brand));
    const yevo_v2_dashboard::Pill platforms = m_state->platformsPill();
    pills->addWidget(new StatusPill(platforms.filled(DesignContext::instance().copy(platforms.pattern)), dashboardTone(platforms.color), QStringLiteral("hub"), brand));
    for (const QString& target : m_state->connectedTargets()) {
        const yevo_v2_kit::PlatformLook look = yevo_v2_kit::platformLook(target);
        pills->addWidget(new StatusPill(look.label, PillTone::info, look.glyph, brand));
    }
    pills->addStretch(1);
    brand->body()->addLayout(pills);
    m_column->addWidget(brand);

    if (!m_state->briefFinished()) {
        m_column->addWidget(new ListRow(DesignContext::instance().copy(QStringLiteral("Start with your Agent Brief")),
                                        DesignContext::instance().copy(QStringLiteral("A few questions about you. Every post ZELTO writes comes from these answers.")),
                                        QStringLiteral("campaign"),
                                        [self = QPointer<YevoV2DashboardPage>(this)] {
                                            if (self) {
                                                self->open(Destination::brief);
                                            }
                                        },
                                        m_content));
    }
    for (const yevo_v2_dashboard::NavCard& card : m_state->cards()) {
        auto* row = new ListRow(DesignContext::instance().copy(card.title), DesignContext::instance().copy(card.subtitle), card.glyph,
                                [self = QPointer<YevoV2DashboardPage>(this), destination = card.destination] {
                                    if (self) {
                                        self->open(destination);
                                    }
                                },
                                m_content);
        if (!card.badge.isEmpty()) {
            row->addTrailing(new StatusPill(card.badge, PillTone::primary, {}, row));
        }
        if (card.destination == Destination::platforms) {
            m_column->addWidget(new ZeltoModuleGate(QString::fromLatin1(yevo_v2_dashboard::kPlatformsKey), row, m_content));
        } else {
            m_column->addWidget(row);
        }
    }
    m_column->addStretch(1);
}

void YevoV2DashboardPage::open(Destination destination) {
    if (!m_state->canOpen(destination)) {
        return;
    }
    (void)runOpen(QPointer<YevoV2DashboardPage>(this), destination);
}

QCoro::Task<void> YevoV2DashboardPage::runOpen(QPointer<YevoV2DashboardPage> self, Destination destination) {
    if (!self) {
        co_return;
    }
    if (destination == Destination::platforms) {
        QCoro::Task<void> shown = desktop_navigation::pushAndWait(
            self, [](QWidget* parent) { return new YevoV2PlatformsPage(parent); }, QStringLiteral("/yevo-v2-platforms"));
        co_await std::move(shown);
        if (self) {
            QCoro::Task<void> reload = self->m_state->load(true);
            co_await std::move(reload);
        }
        co_return;
    }
    if (destination == Destination::brief) {
        const YevoBrandProfile profile = *self->m_state->profile();
        QCoro::Task<QVariant> asked = desktop_navigation::pushForResult(
            self,
            [profile](QWidget* parent, std::function<void(QVariant)> done) {
                return new YevoV2BriefPage(profile, std::move(done), parent);
            },
            QStringLiteral("/yevo-v2-brief"));
        const QVariant answer = co_await std::move(asked);
        if (self && answer.toBool()) {
            QCoro::Task<void> reload = self->m_state->load(true);
            co_await std::move(reload);
        }
        co_return;
    }
    if (destination == Destination::studio || destination == Destination::carousel || destination == Destination::queue) {
        const YevoBrandProfile profile = self->m_state->profile().value_or(YevoBrandProfile{});
        const QStringList connected = self->m_state->connectedTargets();
        QCoro::Task<void> shown =
            destination == Destination::studio
                ? desktop_navigation::pushAndWait(
                      self, [profile, connected](QWidget* parent) { return new YevoV2StudioPage(profile, connected, parent); },
                      QStringLiteral("/yevo-v2-studio"))
            : destination == Destination::carousel
                ? desktop_navigation::pushAndWait(
                      self, [profile, connected](QWidget* parent) { return new YevoV2CarouselBuilderPage(profile, connected, parent); },
                      QStringLiteral("/yevo-v2-carousel"))
                : desktop_navigation::pushAndWait(
                      self, [connected](QWidget* parent) { return new YevoV2QueuePage(connected, parent); },
                      QStringLiteral("/yevo-v2-queue"));
        co_await std::move(shown);
        if (self) {
            QCoro::Task<void> reload = self->m_state->load(true);
            co_await std::move(reload);
        }
        co_return;
    }
    const std::optional<YevoBrandProfile> profile = self->m_state->profile();
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(
        self, [profile](QWidget* parent) { return BrandStudioPage::gated(profile, std::nullopt, parent); },
        QStringLiteral("/brand-studio"));
    co_await std::move(shown);
}
