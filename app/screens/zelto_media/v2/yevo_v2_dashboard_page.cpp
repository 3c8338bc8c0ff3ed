#include "screens/zelto_media/v2/yevo_v2_dashboard_page.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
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

// The brand's own name as it is, the English stand-in through the UI copy.
QString brandHeading(const YevoV2DashboardState& state) {
    return state.hasBrandName() ? state.brandName() : DesignContext::instance().copy(state.brandName());
}

}  // namespace

YevoV2DashboardPage::YevoV2DashboardPage(QWidget* parent, std::optional<YevoV2DashboardSources> sources)
    : QWidget(parent),
      m_state(new YevoV2DashboardState(sources ? std::move(*sources) : YevoV2DashboardSources::live(), this)),
      m_content(new QWidget(this)),
      m_column(new QVBoxLayout(m_content)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("YEVO"), QStringLiteral("campaign"), {m_content});
    auto* gate = new ZeltoModuleScreenGate(QString::fromLatin1(yevo_v2_dashboard::kModuleKey), scaffold,
                                           QStringLiteral("YEVO"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gate);
    connect(m_state, &YevoV2DashboardState::changed, this, &YevoV2DashboardPage::apply);
    apply();
    (void)m_state->load();
}

void YevoV2DashboardPage::apply() {
    const bool spinner = m_state->showsSpinner();
    const bool failure = !spinner && m_state->showsFailure();
    if (spinner && !m_spinner) {
        m_spinner = new LoadingState(LoadingState::Style::line, {}, 3, m_content);
        m_column->insertWidget(0, m_spinner);
    }
    if (failure && !m_failure) {
        m_failure = new YevoV2EmptyState(DesignContext::instance().copy(QStringLiteral("YEVO could not load")), m_state->failureMessage(),
                                   QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Try again")),
                                   [state = QPointer<YevoV2DashboardState>(m_state)] {
                                       if (state) {
                                           (void)state->load();
                                       }
                                   },
                                   m_content);
        m_failure->messageLabel()->setTextFormat(Qt::PlainText);
        m_column->insertWidget(0, m_failure);
    }
    if (m_failure && failure && m_failure->messageLabel()->text() != m_state->failureMessage()) {
        m_failure->messageLabel()->setText(m_state->failureMessage());
        m_failure->messageLabel()->setAccessibleName(m_state->failureMessage());
    }
    if (!spinner && !failure) {
        if (!m_dashboard) {
            buildDashboard();
        }
        updateDashboard();
    }
    if (m_spinner) {
        m_spinner->setVisible(spinner);
    }
    if (m_failure) {
        m_failure->setVisible(failure);
    }
    if (m_dashboard) {
        m_dashboard->setVisible(!spinner && !failure);
    }
}

void YevoV2DashboardPage::buildDashboard() {
    m_dashboard = new QWidget(m_content);
    auto* column = new QVBoxLayout(m_dashboard);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_brand = new SectionCard(brandHeading(*m_state), DesignContext::instance().copy(QStringLiteral("Social Autopilot")), m_dashboard);
    m_pills = new QHBoxLayout();
    m_pills->setSpacing(8);
    m_credits = new YevoV2Pill({}, std::nullopt, QStringLiteral("bolt"), m_brand);
    m_platformsPill = new YevoV2Pill({}, std::nullopt, QStringLiteral("hub"), m_brand);
    m_pills->addWidget(m_credits);
    m_pills->addWidget(m_platformsPill);
    m_pills->addStretch(1);
    m_brand->body()->addLayout(m_pills);
    column->addWidget(m_brand);

    m_banner = new ListRow(DesignContext::instance().copy(QStringLiteral("Start with your Agent Brief")),
                           DesignContext::instance().copy(QStringLiteral("A few questions about you. Every post ZELTO writes comes from these answers.")),
                           QStringLiteral("campaign"),
                           [self = QPointer<YevoV2DashboardPage>(this)] {
                               if (self) {
                                   self->open(Destination::brief);
                               }
                           },
                           m_dashboard);
    column->addWidget(m_banner);
    // The six cards are the same on every load; only their subtitles and badges change.
    for (const yevo_v2_dashboard::NavCard& card : m_state->cards()) {
        auto* row = new YevoV2NavCard(card.glyph, card.title, card.subtitle, card.color,
                                      [self = QPointer<YevoV2DashboardPage>(this), destination = card.destination] {
                                          if (self) {
                                              self->open(destination);
                                          }
                                      },
                                      card.badge, m_dashboard);
        if (card.destination == Destination::platforms) {
            column->addWidget(new ZeltoModuleGate(QString::fromLatin1(yevo_v2_dashboard::kPlatformsKey), row, m_dashboard));
        } else {
            column->addWidget(row);
        }
        m_cards.push_back({card.destination, row});
    }
    m_column->insertWidget(0, m_dashboard);
    m_column->addStretch(1);
}

void YevoV2DashboardPage::updateDashboard() {
    if (const QString heading = brandHeading(*m_state); m_brand->headingLabel()->text() != heading) {
        page_text::setText(m_brand->headingLabel(), heading);
    }
    const yevo_v2_dashboard::Pill credits = m_state->creditsPill();
    m_credits->setLabel(credits.filled(DesignContext::instance().copy(credits.pattern)));
    m_credits->setColor(credits.color);
    const yevo_v2_dashboard::Pill platforms = m_state->platformsPill();
    m_platformsPill->setLabel(platforms.filled(DesignContext::instance().copy(platforms.pattern)));
    m_platformsPill->setColor(platforms.color);

    const QStringList targets = m_state->connectedTargets();
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const yevo_v2_kit::PlatformLook look = yevo_v2_kit::platformLook(targets[i]);
        if (static_cast<std::size_t>(i) == m_targets.size()) {
            auto* pill = new YevoV2Pill(look.label, look.color, look.glyph, m_brand);
            m_pills->insertWidget(static_cast<int>(2 + i), pill);  // after credits and platforms, before the stretch
            m_targets.push_back(pill);
        }
        YevoV2Pill* pill = m_targets[static_cast<std::size_t>(i)];
        if (pill->text() != yevo_v2_ui::shown(look.label)) {
            // Another platform in this place: its own glyph and colour.
            auto* fresh = new YevoV2Pill(look.label, look.color, look.glyph, m_brand);
            m_pills->replaceWidget(pill, fresh);
            pill->deleteLater();
            m_targets[static_cast<std::size_t>(i)] = fresh;
            pill = fresh;
        }
        pill->show();
    }
    for (std::size_t i = static_cast<std::size_t>(targets.size()); i < m_targets.size(); ++i) {
        m_targets[i]->hide();
    }

    m_banner->setVisible(!m_state->briefFinished());
    const QList<yevo_v2_dashboard::NavCard> cards = m_state->cards();
    for (const CardView& view : m_cards) {
        for (const yevo_v2_dashboard::NavCard& card : cards) {
            if (card.destination != view.destination) {
                continue;
            }
            view.row->setTitle(card.title);
            view.row->setSubtitle(card.subtitle);
            view.row->setBadge(card.badge);
        }
    }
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
