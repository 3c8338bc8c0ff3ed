#include "screens/zelto_media/v2/yevo_v2_dashboard_page.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/social/yevo_brand_colors.h"
#include "networks/configs.h"
#include "networks/social/media_image_fetch.h"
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
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

using yevo_v2_dashboard::Destination;

// The brand's own name as it is, the English stand-in through the UI copy.
QString brandHeading(const YevoV2DashboardState& state) {
    return state.hasBrandName() ? state.brandName() : DesignContext::instance().copy(state.brandName());
}

}  // namespace

// The brand's square tile: a gradient of its palette, the logo fitted inside, or a sparkle while there is
// no logo or it cannot be had.
class YevoV2BrandLogoTile final : public QWidget {
public:
    explicit YevoV2BrandLogoTile(QWidget* parent) : QWidget(parent) {
        setFixedSize(kSize, kSize);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brand logo")));
    }
    void setProfile(const std::optional<YevoBrandProfile>& profile) {
        m_palette = yevoBrandPalette(profile);
        const QString address = profile ? profile->logoUrl.trimmed() : QString();
        if (address != m_address) {
            m_address = address;
            m_logo = QImage();
            if (!address.isEmpty() && media_image_fetch::isFetchable(QUrl(address), QUrl(configs::DOMAIN_URL()))) {
                QPointer<YevoV2BrandLogoTile> self(this);
                (void)cached_image::loadNetworkImage(address, cached_image::decodeWidth(kSize, devicePixelRatioF()), this,
                                                     [self, address](const QImage& image) {
                                                         if (self && self->m_address == address) {
                                                             self->m_logo = image;
                                                             self->update();
                                                         }
                                                     });
            }
        }
        update();
    }
    [[nodiscard]] bool showsLogo() const { return !m_logo.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QLinearGradient gradient = yevoV2PaletteGradient(m_palette, box.topLeft(), box.bottomRight());
        const qsizetype stops = m_palette.size();
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(box, 16, 16);
        if (!m_logo.isNull()) {
            const QRectF inner = box.adjusted(7, 7, -7, -7);
            p.drawImage(cached_image::fitRect(QSizeF(m_logo.size()), inner, ImageFit::contain), m_logo);
            return;
        }
        const QColor middle = stops > 0 ? QColor::fromRgba(m_palette[stops / 2]) : design::palette().surfaceInset;
        app_icons::paint(p, box.adjusted(15, 15, -15, -15), u"auto_awesome",
                         text_contrast::atLeast(QColor(Qt::white), {middle}, 3.0));
    }

private:
    static constexpr int kSize = 56;
    QList<std::uint32_t> m_palette;
    QString m_address;
    QImage m_logo;
};

// A connected platform's small badge: a tile in the platform's colour with its glyph, named by the platform.
class YevoV2TargetBadge final : public QWidget {
public:
    YevoV2TargetBadge(const yevo_v2_kit::PlatformLook& look, QWidget* parent) : QWidget(parent), m_look(look) {
        setObjectName(QStringLiteral("yevo-v2-target-badge"));
        setFixedSize(28, 28);
        setAccessibleName(yevo_v2_ui::shown(look.label));
        setToolTip(accessibleName());
    }
    [[nodiscard]] const QString& label() const { return m_look.label; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(m_look.color);
        p.drawRoundedRect(box, 8, 8);
        app_icons::paint(p, box.adjusted(6, 6, -6, -6), m_look.glyph,
                         text_contrast::atLeast(QColor(Qt::white), {m_look.color}, 3.0));
    }

private:
    yevo_v2_kit::PlatformLook m_look;
};

namespace {

// The pull-down's desktop stand-in: the header's Reload runs a silent load while the dashboard is shown.
QCoro::Task<void> dashboardRefresh(QPointer<YevoV2DashboardState> state) {
    if (state && state->data()) {
        QCoro::Task<void> loading = state->load(true);
        co_await std::move(loading);
    }
}

}  // namespace

YevoV2DashboardPage::YevoV2DashboardPage(QWidget* parent, std::optional<YevoV2DashboardSources> sources)
    : QWidget(parent),
      m_state(new YevoV2DashboardState(sources ? std::move(*sources) : YevoV2DashboardSources::live(), this)),
      m_content(new QWidget(this)),
      m_column(new QVBoxLayout(m_content)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    QPointer<YevoV2DashboardState> state(m_state);
    auto* scaffold = new YevoV2Scaffold(QStringLiteral("YEVO"), QStringLiteral("rocket_launch"), {m_content},
                                        [state] { return dashboardRefresh(state); });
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
        // Only a centred activity indicator while the first load runs.
        m_spinner = yevoV2Spinner(m_content);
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
    m_brand = SectionCard::panel(m_dashboard, 12, 22);
    m_brand->setObjectName(QStringLiteral("yevo-v2-brand"));
    auto* identity = new QHBoxLayout();
    identity->setSpacing(14);
    m_logo = new YevoV2BrandLogoTile(m_brand);
    identity->addWidget(m_logo, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    m_brandName = page_text::label(brandHeading(*m_state), page_text::Role::heading, m_brand, true);
    names->addWidget(m_brandName);
    names->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Social Autopilot")),
                                      page_text::Role::secondary, m_brand));
    identity->addLayout(names, 1);
    m_brand->body()->addLayout(identity);
    m_pills = new QHBoxLayout();
    m_pills->setSpacing(8);
    m_credits = new YevoV2Pill({}, std::nullopt, QStringLiteral("bolt"), m_brand);
    m_platformsPill = new YevoV2Pill({}, std::nullopt, QStringLiteral("hub"), m_brand);
    m_pills->addWidget(m_credits);
    m_pills->addWidget(m_platformsPill);
    m_pills->addStretch(1);
    m_brand->body()->addLayout(m_pills);
    // One small badge per connected platform, under the pills.
    m_badges = new QHBoxLayout();
    m_badges->setSpacing(6);
    m_badges->addStretch(1);
    m_brand->body()->addLayout(m_badges);
    column->addWidget(m_brand);

    // The brief banner: tinted with the accent, a voice glyph, its title and line, and a chevron.
    m_banner = new YevoV2NavCard(QStringLiteral("mic"), QStringLiteral("Start with your Agent Brief"),
                                 QStringLiteral("A few questions about you. Every post ZELTO writes comes from these answers."),
                                 QColor::fromRgba(yevo_v2_kit::kAccent),
                                 [self = QPointer<YevoV2DashboardPage>(this)] {
                                     if (self) {
                                         self->open(Destination::brief);
                                     }
                                 },
                                 {}, m_dashboard);
    m_banner->setObjectName(QStringLiteral("yevo-v2-brief-banner"));
    m_banner->setTinted(true);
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
    if (const QString heading = brandHeading(*m_state); m_brandName->text() != heading) {
        page_text::setText(m_brandName, heading);
    }
    m_logo->setProfile(m_state->profile());
    const yevo_v2_dashboard::Pill credits = m_state->creditsPill();
    m_credits->setLabel(credits.filled(DesignContext::instance().copy(credits.pattern)));
    m_credits->setColor(credits.color);
    const yevo_v2_dashboard::Pill platforms = m_state->platformsPill();
    m_platformsPill->setLabel(platforms.filled(DesignContext::instance().copy(platforms.pattern)));
    m_platformsPill->setColor(platforms.color);

    const QStringList targets = m_state->connectedTargets();
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const yevo_v2_kit::PlatformLook look = yevo_v2_kit::platformLook(targets[i]);
        const auto at = static_cast<std::size_t>(i);
        if (at < m_targets.size() && m_targets[at]->label() == look.label) {
            m_targets[at]->show();
            continue;
        }
        // A platform new in this place: its own glyph and colour.
        auto* badge = new YevoV2TargetBadge(look, m_brand);
        if (at < m_targets.size()) {
            m_badges->replaceWidget(m_targets[at], badge);
            m_targets[at]->deleteLater();
            m_targets[at] = badge;
        } else {
            m_badges->insertWidget(static_cast<int>(i), badge);  // before the stretch
            m_targets.push_back(badge);
        }
        badge->show();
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
