// The desktop home page.
#include "screens/home/desktop/desktop_home_page.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "screens/home/desktop/desktop_home_content.h"
#include "screens/home/desktop/desktop_home_page_support.h"
#include "screens/home/desktop/desktop_home_widgets.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/team/partner_team_home_shortcut.h"
#include "screens/workspace/desktop/desktop_shell.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/notification_routes.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "store/roles_and_permission_store.h"
#include "ui/controls/layout_items.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTimer>

using S = ProviderSectionId;

namespace desktop_home_slots {
namespace {
// A function-local static exists from its first use, so a builder may be set while other globals
// are still being initialised. Until a setter runs it is an empty builder.
Builder& briefing() {
    static Builder value;
    return value;
}
Builder& insights() {
    static Builder value;
    return value;
}
}  // namespace

void setBriefingCard(Builder builder) {
    briefing() = std::move(builder);
}
// A builder set after a page has made its slider does not replace that slider: `rebuild` calls the
// builder only while the page has none.
void setPropertyInsightsSlider(Builder builder) {
    insights() = std::move(builder);
}
const Builder& briefingCard() {
    return briefing();
}
const Builder& propertyInsightsSlider() {
    return insights();
}
}  // namespace desktop_home_slots

namespace {

QCoro::Task<void> openTeam(QPointer<QWidget> page) {
    if (!page) {
        co_return;
    }
    auto opening = partner_team_home_shortcut::openPartnerTeamFromHome(page.data());
    co_await std::move(opening);
}

}  // namespace

using namespace desktop_home_page_support;

ProviderDesktopHomeDashboardPage::ProviderDesktopHomeDashboardPage(QWidget* parent)
    : ProviderDesktopHomeDashboardPage(Inputs{}, DesktopHomeState::Collaborators{}, parent) {}

ProviderDesktopHomeDashboardPage::ProviderDesktopHomeDashboardPage(
    Inputs inputs, DesktopHomeState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("provider_desktop_home"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    // A caller's own `selectSection` is kept. The default holds a guarded pointer, not `this`,
    // because a selection can be asked for or still be running when the page is gone.
    if (!collaborators.selectSection) {
        collaborators.selectSection = [self](ProviderSectionId section) { return selectVia(self, section); };
    }
    m_state = std::make_unique<DesktopHomeState>(std::move(collaborators));

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("desktop_home_body"));
    m_column = columnOf(m_body, kGap);
    // The column layout depends on the body's width, which can change after the page's own resize
    // event; `eventFilter` catches that.
    m_body->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ProviderPageScaffold(m_body, this));

    // Set before `start()` so that no change it reports is missed. It holds a bare `this`, which
    // is why the destructor takes the callback back.
    m_state->setOnChanged([this](unsigned changes) { onStateChanged(changes); });
    attachPromotionsAndWhatsNew();
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setLayoutDirection(DesignContext::instance().layoutDirection());
        scheduleRebuild();
    });
    // The session, the configuration, the roles and the module controls the cards read.
    reactive::observe(this, [this] {
        // Only the reads matter, not the values: they are what makes this function run again when
        // one of them changes.
        const AppStore& store = main::appStore();
        (void)store.userName();
        (void)store.userWalletAmount();
        (void)store.userType();
        (void)store.isTeamManager();
        (void)main::appConfigurationStore().onlinePaymentStatus();
        (void)main::rolesAndPermissionStore().helpDeskList();
        (void)ZeltoModuleGateService::instance().revision();
        // The six sections whose entitlement the cards look up. A card that calls `inputs.access`
        // for another section needs that section here too, or its chip and lock would wait for
        // some other rebuild.
        for (const S section :
             {S::buyLeads, S::wallet, S::zeltoLeads, S::closeDeal, S::weeklyBrief, S::zeltoMedia}) {
            (void)sectionAccess(section);
        }
        if (m_started) {
            scheduleRebuild();
        }
    });
    // Changes reported while `m_started` is false all become a scheduled rebuild, as there are no
    // slots to fill yet. `rebuildNow()` then builds at once and clears the pending flag, so a
    // timer left over from `start()` does nothing.
    m_state->start();
    m_started = true;
    rebuildNow();
}

ProviderDesktopHomeDashboardPage::~ProviderDesktopHomeDashboardPage() {
    // Members are destroyed after this body, so without this line the state could still call into
    // a page that is partly gone.
    m_state->setOnChanged({});
}

// Tries the injected handler, then the shell around the page; with neither, the selection has no
// effect. The page is not used after either `co_await`, since it may be gone by then.
QCoro::Task<void> ProviderDesktopHomeDashboardPage::selectVia(QPointer<ProviderDesktopHomeDashboardPage> page,
                                                              ProviderSectionId section) {
    if (!page) {
        co_return;
    }
    if (page->m_inputs.onSelectSection) {
        auto selecting = page->m_inputs.onSelectSection(section);
        co_await std::move(selecting);
        co_return;
    }
    ProviderDesktopShell* shell = ProviderDesktopShell::of(page.data());
    if (shell == nullptr) {
        co_return;
    }
    auto selecting = shell->selectBySection(section);
    co_await std::move(selecting);
}

// Asks in the same order as `selectVia`: the injected rule, then the shell. Outside a shell the
// rules are built from the live environment at each call, so a page on its own still gets its
// entitlements.
ProviderDesktopSectionEntitlement ProviderDesktopHomeDashboardPage::sectionAccess(
    ProviderSectionId section) const {
    if (m_inputs.sectionEntitlement) {
        return m_inputs.sectionEntitlement(section);
    }
    if (const ProviderDesktopShell* shell = ProviderDesktopShell::of(this)) {
        return shell->entitlementForSection(section);
    }
    const SectionEnvironment environment = SectionEnvironment::live();
    return SectionAccessRules(environment, provider_sections::buildItems(environment))
        .entitlementForSection(section);
}

// A snapshot for one build, except for `sectionAccess`: it captures `this` and asks at each call,
// so the result must not outlive the page.
DesktopHomeInputs ProviderDesktopHomeDashboardPage::inputs() const {
    const AppStore& store = main::appStore();
    DesktopHomeInputs in;
    in.userName = store.userName();
    in.userWalletAmount = store.userWalletAmount().toDouble();
    in.userType = store.userType();
    in.isTeamManager = store.isTeamManager();
    in.onlinePaymentStatus = main::appConfigurationStore().onlinePaymentStatus();
    in.helpDeskList = main::rolesAndPermissionStore().helpDeskList();
    in.now = m_state->now();
    in.financeLoaded = m_state->financeLoaded();
    in.financeFailed = m_state->financeFailed();
    in.financeOpenCount = m_state->financeOpenCount();
    in.sectionAccess = [this](ProviderSectionId section) { return sectionAccess(section); };
    return in;
}

// Nothing waits for the selection: the task is dropped here and runs on by itself.
void ProviderDesktopHomeDashboardPage::select(ProviderSectionId section) {
    [[maybe_unused]] auto selecting = m_state->selectSection(section);
}

// A section wins over a new ticket, and a default tap with neither does nothing. The new ticket
// goes to the injected opener, then to the installed screen, and ends in a toast when there is
// none.
void ProviderDesktopHomeDashboardPage::tap(const DesktopHomeTap& tap) {
    if (tap.section) {
        select(*tap.section);
        return;
    }
    if (!tap.newTicket) {
        return;
    }
    if (m_inputs.openNewTicket) {
        m_inputs.openNewTicket(this);
        return;
    }
    if (const workspace_openers::PageBuilder& builder = workspace_openers::newTicketScreen()) {
        desktop_navigation::desktopPush(this, builder, QStringLiteral("Add help desk"));
        return;
    }
    common::showAppToast(notification_routes::unavailableMessage());
}

// A dashboard change rebuilds everything, so the other flags need no look. Otherwise each flag
// refreshes its own part, which keeps a clock tick from rebuilding the whole page. The tests are
// separate because one call may carry several flags.
void ProviderDesktopHomeDashboardPage::onStateChanged(unsigned changes) {
    if (!m_started || (changes & DesktopHomeState::dashboardChanged) != 0U) {
        scheduleRebuild();
        return;
    }
    if ((changes & DesktopHomeState::financeChanged) != 0U) {
        fillCommandCenter();
    }
    if ((changes & DesktopHomeState::alertsChanged) != 0U) {
        fillLeadAlerts();
    }
    if ((changes & DesktopHomeState::weatherChanged) != 0U) {
        fillWeather();
    }
    if ((changes & DesktopHomeState::clockChanged) != 0U) {
        refreshClock();
    }
}

void ProviderDesktopHomeDashboardPage::attachPromotionsAndWhatsNew() {
    // The home promotions over this page and what's new, when those features are installed.
    const ProviderHomeOpeners& openers = home_openers::get();
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    // All three are needed: the host to hold the promotions, the slider to draw them and the test
    // used in the callback. `rebuild` relies on this when it calls `promotionSlider` without
    // testing it.
    if (openers.promotionHost && openers.promotionSlider && openers.hasHomePromotions) {
        const AppStore& store = main::appStore();
        const QString scope = store.isLoggedIn() ? QString::number(store.userId()) : QString();
        m_promotions = openers.promotionHost(this, scope, [self] {
            if (!self) {
                return;
            }
            // The carousel follows the promotions itself; the page changes only when it comes or goes.
            const bool has = home_openers::get().hasHomePromotions(self->m_promotions);
            if (has != self->m_hasPromotions) {
                self->m_hasPromotions = has;
                self->scheduleRebuild();
            }
        });
    }
}

void ProviderDesktopHomeDashboardPage::offerWhatsNew() {
    // Each time the page comes on screen (a section page may be built hidden and kept alive).
    if (const auto& offer = home_openers::get().offerWhatsNew) {
        QPointer<ProviderDesktopHomeDashboardPage> self(this);
        offer(this, [self] { return !self.isNull(); });
    }
}

void ProviderDesktopHomeDashboardPage::scheduleRebuild() {
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    // The flag stays set without a timer, and `showEvent` does the work. When the window itself is
    // hidden, the timer is still used.
    if (window()->isVisible() && !isVisible()) {
        // Another section is in front: the page rebuilds once, when it comes on screen again.
        return;
    }
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    // Runs after the current event, so a widget that caused the change, such as the retry button,
    // is not cleared away while its handler is still running. With `this` as context the timer is
    // dropped together with the page.
    QTimer::singleShot(0, this, [self] {
        // `showEvent` or `rebuildNow` may have built the page in the meantime.
        if (self && self->m_rebuildPending) {
            self->rebuild();
        }
    });
}

void ProviderDesktopHomeDashboardPage::rebuildNow() {
    rebuild();
}

void ProviderDesktopHomeDashboardPage::rebuild() {
    // Cleared first, so a change that arrives during the build can schedule another one.
    m_rebuildPending = false;
    // The briefing card loads by itself: it is kept across rebuilds rather than made again.
    if (m_briefing) {
        // Moved out of the body before the column is cleared, or it would go with the other cards.
        m_briefing->setParent(this);
        m_briefing->hide();
    }
    if (m_insights) {
        m_insights->setParent(this);
        m_insights->hide();
    }
    layout_items::clear(m_column);
    // These point into the cards just cleared. The loading and error views leave them null, and
    // `applyColumns` and `columnsSideBySide` test for a missing layout.
    m_commandSlot = nullptr;
    m_alertsSlot = nullptr;
    m_weatherSlot = nullptr;
    m_clockLabel = nullptr;
    m_weatherDate = nullptr;
    m_columns = nullptr;
    m_columnsLayout = nullptr;
    switch (m_state->view()) {
        case DesktopHomeState::View::loading:
            m_column->addWidget(buildLoading(m_body));
            showAdded(m_column);
            return;
        case DesktopHomeState::View::error:
            m_column->addWidget(buildErrorCard(m_state->dashboardError().value_or(QString()), m_body));
            showAdded(m_column);
            return;
        case DesktopHomeState::View::content:
            break;
    }
    const DashboardResponse data = m_state->dataOrEmpty();
    const DesktopHomeInputs in = inputs();
    m_column->addWidget(buildHero(data, in, m_body));
    m_column->addWidget(buildMetrics(data, in, m_body));
    if (const desktop_home_slots::Builder& slider = desktop_home_slots::propertyInsightsSlider()) {
        // Made on the first build that finds none and reused afterwards; the builder may return
        // null, hence the second test.
        if (!m_insights) {
            m_insights = slider(m_body);
        }
        if (m_insights) {
            m_insights->setParent(m_body);
            m_column->addWidget(m_insights);
            // Needed because Qt hides a widget when its parent changes.
            m_insights->show();
        }
    }
    if (desktop_home::showsTeamShortcut(in)) {
        QPointer<QWidget> self(this);
        auto* shortcut =
            new PartnerTeamHomeShortcut([self] { [[maybe_unused]] auto opening = openTeam(self); }, m_body);
        m_column->addWidget(shortcut);
    }
    m_column->addWidget(buildCommandCenter(in, m_body));

    auto* columns = new QWidget(m_body);
    columns->setObjectName(QStringLiteral("desktop_home_columns"));
    auto* row = new QBoxLayout(QBoxLayout::TopToBottom, columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    // Side by side, the stretch factors share the width 8 to 5: 1300 px left after the gap give
    // 800 and 500, as far as the contents' minimum widths allow. Top alignment keeps the shorter
    // column from being stretched to the height of the longer one.
    row->addWidget(buildPrimaryColumn(data, columns), 8, Qt::AlignTop);
    row->addWidget(buildSecondaryColumn(data, in, columns), 5, Qt::AlignTop);
    m_columns = columns;
    m_columnsLayout = row;
    applyColumns();
    m_column->addWidget(columns);
    // The promotions carousel under the page's own sections.
    if (m_hasPromotions) {
        if (QWidget* slider = home_openers::get().promotionSlider(m_body, m_promotions)) {
            m_column->addWidget(slider);
        }
    }
    showAdded(m_column);
}

bool ProviderDesktopHomeDashboardPage::columnsSideBySide() const {
    return m_columnsLayout && m_columnsLayout->direction() == QBoxLayout::LeftToRight;
}

void ProviderDesktopHomeDashboardPage::applyColumns() {
    if (!m_columnsLayout) {
        return;
    }
    const bool side = desktop_home::columnsSideBySide(m_body->width());
    const QBoxLayout::Direction wanted = side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it differs, so the repeated calls from both resize handlers
    // cause no needless relayout.
    if (m_columnsLayout->direction() != wanted) {
        m_columnsLayout->setDirection(wanted);
    }
}

bool ProviderDesktopHomeDashboardPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) {
        applyColumns();
    }

    return QWidget::eventFilter(watched, event);
}

void ProviderDesktopHomeDashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_rebuildPending) {
        rebuild();
    }
    // After this turn, the page on screen by then; once more after an attempt that another (hidden) home
    // page may hold has ended.
    for (const int delayMs : {0, 6000, 12000}) {
        // Visibility is tested when each timer fires, not now, as the user may have moved to
        // another section by then. With `this` as context, timers still waiting end with the page.
        QTimer::singleShot(delayMs, this, [this] {
            if (isVisible()) {
                offerWhatsNew();
            }
        });
    }
}

void ProviderDesktopHomeDashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumns();
}

// ---- Loading and failure ---------------------------------------------------------------------------

QWidget* ProviderDesktopHomeDashboardPage::buildLoading(QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("desktop_home_loading"));
    view->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    QVBoxLayout* column = columnOf(view, kGap);
    column->addWidget(new DesktopLoadingBlock(176, view));
    for (const int height : {146, 138}) {
        QList<QWidget*> blocks;
        for (int i = 0; i < 4; ++i) {
            blocks.append(new DesktopLoadingBlock(height, nullptr));
        }
        column->addWidget(new ProviderAdaptiveGrid(blocks, 4, 2, 1, kGridSpacing, height, view));
    }
    column->addWidget(new DesktopLoadingBlock(220, view));
    column->addWidget(new DesktopLoadingBlock(220, view));
    return view;
}

QWidget* ProviderDesktopHomeDashboardPage::buildErrorCard(const QString& failure, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 8);
    column->addWidget(page_text::label(english("Unable to load your desktop dashboard right now."),
                                       page_text::Role::heading, body, true));
    // The text is empty when the state has no error to give, and the card then shows only its
    // title and the button.
    if (!failure.isEmpty()) {
        QLabel* reason = page_text::label(failure, page_text::Role::caption, body, true);
        reason->setObjectName(QStringLiteral("desktop_home_error_text"));
        column->addWidget(reason);
    }
    column->addSpacing(4);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    auto* retry = new DesktopActionButton(
        DesignContext::instance().copy(QStringLiteral("Try again")), QStringLiteral("refresh"),
        DesktopActionButton::Style::filled,
        [self] {
            if (self) {
                self->m_state->retry();
            }
        },
        body);
    retry->setObjectName(QStringLiteral("desktop_home_retry"));
    auto* row = new QHBoxLayout();
    row->addWidget(retry);
    // Takes up the rest of the row, so the button keeps its own width at the leading edge.
    row->addStretch(1);
    column->addLayout(row);
    auto* card = new ProviderSectionCard(body, std::nullopt, std::nullopt, {}, parent);
    card->setObjectName(QStringLiteral("desktop_home_error"));
    card->setAccessibleName(english("Unable to load your desktop dashboard right now."));
    return card;
}
