// The desktop home page.
#include "screens/home/desktop/desktop_home_page.h"

#include "kivo/indicators/loaders.h"
#include "screens/home/desktop/desktop_home_content.h"
#include "screens/home/desktop/desktop_home_widgets.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/team/partner_team_home_shortcut.h"
#include "screens/workspace/desktop/desktop_shell.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/notification_routes.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "store/roles_and_permission_store.h"
#include "ui/controls/layout_items.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QTimer>

using desktop_home_ui::TextRole;
using S = ProviderSectionId;

namespace desktop_home_slots {
namespace {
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

constexpr int kGap = 18;
constexpr int kGridSpacing = 14;

QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

QString english(const char* text) {
    return QString::fromUtf8(text);
}

QVBoxLayout* columnOf(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* sectionCard(QWidget* body, const char* title, const char* description, QWidget* parent,
                     const char* objectName) {
    auto* card = new ProviderSectionCard(body, english(title), english(description), {}, parent);
    card->setObjectName(QString::fromLatin1(objectName));
    card->setAccessibleName(english(title));
    return card;
}

// Shows what a rebuild put into `layout` at once (a layout shows new children only on the next turn of
// the event loop, which would leave a frame without them).
void showAdded(QLayout* layout) {
    if (layout == nullptr) {
        return;
    }
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (widget != nullptr && widget->parentWidget() != nullptr && widget->parentWidget()->isVisible()) {
            widget->show();
        }
    }
}

QCoro::Task<void> openTeam(QPointer<QWidget> page) {
    if (!page) {
        co_return;
    }
    auto opening = partner_team_home_shortcut::openPartnerTeamFromHome(page.data());
    co_await std::move(opening);
}

}  // namespace

ProviderDesktopHomeDashboardPage::ProviderDesktopHomeDashboardPage(QWidget* parent)
    : ProviderDesktopHomeDashboardPage(Inputs{}, DesktopHomeState::Collaborators{}, parent) {}

ProviderDesktopHomeDashboardPage::ProviderDesktopHomeDashboardPage(
    Inputs inputs, DesktopHomeState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("provider_desktop_home"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    if (!collaborators.selectSection) {
        collaborators.selectSection = [self](ProviderSectionId section) { return selectVia(self, section); };
    }
    m_state = std::make_unique<DesktopHomeState>(std::move(collaborators));

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("desktop_home_body"));
    m_column = columnOf(m_body, kGap);
    m_body->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ProviderPageScaffold(m_body, this));

    m_state->setOnChanged([this](unsigned changes) { onStateChanged(changes); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setLayoutDirection(DesignContext::instance().layoutDirection());
        scheduleRebuild();
    });
    // The session, the configuration, the roles and the module controls the cards read.
    reactive::observe(this, [this] {
        const AppStore& store = app_stores::appStore();
        (void)store.userName();
        (void)store.userWalletAmount();
        (void)store.userType();
        (void)store.isTeamManager();
        (void)app_stores::appConfigurationStore().onlinePaymentStatus();
        (void)app_stores::rolesAndPermissionStore().helpDeskList();
        (void)ZeltoModuleGateService::instance().revision();
        for (const S section :
             {S::buyLeads, S::wallet, S::zeltoLeads, S::closeDeal, S::weeklyBrief, S::zeltoMedia}) {
            (void)sectionAccess(section);
        }
        if (m_started) {
            scheduleRebuild();
        }
    });
    m_state->start();
    m_started = true;
    rebuildNow();
}

ProviderDesktopHomeDashboardPage::~ProviderDesktopHomeDashboardPage() {
    m_state->setOnChanged({});
}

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

DesktopHomeInputs ProviderDesktopHomeDashboardPage::inputs() const {
    const AppStore& store = app_stores::appStore();
    DesktopHomeInputs in;
    in.userName = store.userName();
    in.userWalletAmount = store.userWalletAmount().toDouble();
    in.userType = store.userType();
    in.isTeamManager = store.isTeamManager();
    in.onlinePaymentStatus = app_stores::appConfigurationStore().onlinePaymentStatus();
    in.helpDeskList = app_stores::rolesAndPermissionStore().helpDeskList();
    in.now = m_state->now();
    in.financeLoaded = m_state->financeLoaded();
    in.financeFailed = m_state->financeFailed();
    in.financeOpenCount = m_state->financeOpenCount();
    in.sectionAccess = [this](ProviderSectionId section) { return sectionAccess(section); };
    return in;
}

void ProviderDesktopHomeDashboardPage::select(ProviderSectionId section) {
    [[maybe_unused]] auto selecting = m_state->selectSection(section);
}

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
    toasts::showAppToast(notification_routes::unavailableMessage());
}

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

void ProviderDesktopHomeDashboardPage::scheduleRebuild() {
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_rebuildPending) {
            self->rebuild();
        }
    });
}

void ProviderDesktopHomeDashboardPage::rebuildNow() {
    rebuild();
}

void ProviderDesktopHomeDashboardPage::rebuild() {
    m_rebuildPending = false;
    // The briefing card loads by itself: it is kept across rebuilds rather than made again.
    if (m_briefing) {
        m_briefing->setParent(this);
        m_briefing->hide();
    }
    layout_items::clear(m_column);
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
    if (m_state->dashboardError() && !m_state->dashboardInFlight()) {
        // The last request failed: its error above the data the page had, which stays.
        m_column->addWidget(buildErrorCard(*m_state->dashboardError(), m_body));
    }
    m_column->addWidget(buildHero(data, in, m_body));
    m_column->addWidget(buildMetrics(data, in, m_body));
    if (const desktop_home_slots::Builder& slider = desktop_home_slots::propertyInsightsSlider()) {
        if (QWidget* insights = slider(m_body)) {
            m_column->addWidget(insights);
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
    row->addWidget(buildPrimaryColumn(data, columns), 8, Qt::AlignTop);
    row->addWidget(buildSecondaryColumn(data, in, columns), 5, Qt::AlignTop);
    m_columns = columns;
    m_columnsLayout = row;
    applyColumns();
    m_column->addWidget(columns);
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

void ProviderDesktopHomeDashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumns();
}

// ---- Loading and failure ---------------------------------------------------------------------------

QWidget* ProviderDesktopHomeDashboardPage::buildLoading(QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("desktop_home_loading"));
    view->setAccessibleName(copy("Loading"));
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
    column->addWidget(desktop_home_ui::label(english("Unable to load your desktop dashboard right now."),
                                             TextRole::title, body, true));
    if (!failure.isEmpty()) {
        QLabel* reason = desktop_home_ui::label(failure, TextRole::muted, body, true);
        reason->setObjectName(QStringLiteral("desktop_home_error_text"));
        column->addWidget(reason);
    }
    column->addSpacing(4);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    auto* retry = new DesktopActionButton(
        copy("Try again"), QStringLiteral("refresh"), DesktopActionButton::Style::filled,
        [self] {
            if (self) {
                self->m_state->retry();
            }
        },
        body);
    retry->setObjectName(QStringLiteral("desktop_home_retry"));
    auto* row = new QHBoxLayout();
    row->addWidget(retry);
    row->addStretch(1);
    column->addLayout(row);
    auto* card = new ProviderSectionCard(body, std::nullopt, std::nullopt, {}, parent);
    card->setObjectName(QStringLiteral("desktop_home_error"));
    card->setAccessibleName(english("Unable to load your desktop dashboard right now."));
    return card;
}

// ---- Hero, metrics, command centre ---------------------------------------------------------------

QWidget* ProviderDesktopHomeDashboardPage::buildHero(const DashboardResponse& data,
                                                     const DesktopHomeInputs& in, QWidget* parent) {
    auto* body = new QWidget;
    auto* welcome = new QWidget(body);
    QVBoxLayout* text = columnOf(welcome, 6);
    QLabel* greeting =
        desktop_home_ui::label(desktop_home::welcomeLabel(in.userName), TextRole::heading, welcome);
    greeting->setObjectName(QStringLiteral("desktop_home_welcome"));
    text->addWidget(greeting);
    text->addWidget(desktop_home_ui::label(desktop_home::heroSubtitle(), TextRole::muted, welcome));
    QLabel* clock = nullptr;
    QWidget* clockPill = desktop_home_ui::heroPill(QStringLiteral("schedule"),
                                                   desktop_home::clockPillText(in.now), &clock, nullptr);
    clock->setObjectName(QStringLiteral("desktop_home_clock"));
    m_clockLabel = clock;
    QLabel* alerts = nullptr;
    QWidget* alertsPill = desktop_home_ui::heroPill(QStringLiteral("notifications_active"),
                                                    desktop_home::alertsPillText(data), &alerts, nullptr);
    alerts->setObjectName(QStringLiteral("desktop_home_alerts"));
    auto* pills = new DesktopWrapRow({clockPill, alertsPill}, 10, false, nullptr);
    QVBoxLayout* column = columnOf(body, 0);
    column->addWidget(new DesktopWrapRow({welcome, pills}, 16, true, body));
    auto* card = new ProviderSectionCard(body, std::nullopt, std::nullopt, {}, parent);
    card->setObjectName(QStringLiteral("desktop_home_hero"));
    card->setAccessibleName(greeting->text());
    return card;
}

QWidget* ProviderDesktopHomeDashboardPage::buildMetrics(const DashboardResponse& data,
                                                        const DesktopHomeInputs& in, QWidget* parent) {
    const QList<DesktopMetricCardModel> models =
        desktop_home::overviewMetrics(data, in, DesignContext::instance().isArabic());
    QList<QWidget*> cards;
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    for (const DesktopMetricCardModel& model : models) {
        const DesktopHomeTap target = model.tap;
        cards.append(desktop_home_ui::metricCard(
            model,
            [self, target] {
                if (self) {
                    self->tap(target);
                }
            },
            nullptr));
    }
    auto* grid =
        new ProviderAdaptiveGrid(cards, 4, desktop_home::metricTabletColumns(static_cast<int>(cards.size())),
                                 1, kGridSpacing, 146, parent);
    grid->setObjectName(QStringLiteral("desktop_home_metrics"));
    return grid;
}

QWidget* ProviderDesktopHomeDashboardPage::buildCommandCenter(const DesktopHomeInputs&, QWidget* parent) {
    auto* body = new QWidget;
    m_commandSlot = columnOf(body, 0);
    QWidget* card = sectionCard(body, "Command Center", "Find the tools and services you need.", parent,
                                "desktop_home_command_center");
    fillCommandCenter();
    return card;
}

void ProviderDesktopHomeDashboardPage::fillCommandCenter() {
    if (!m_commandSlot) {
        return;
    }
    layout_items::clear(m_commandSlot);
    QWidget* holder = m_commandSlot->parentWidget();
    QList<QWidget*> cards;
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    for (const DesktopCommandCardModel& model :
         desktop_home::commandCards(inputs(), DesignContext::instance().isArabic())) {
        const DesktopHomeTap target = model.tap;
        cards.append(desktop_home_ui::commandCard(
            model,
            [self, target] {
                if (self) {
                    self->tap(target);
                }
            },
            nullptr));
    }
    auto* grid = new ProviderAdaptiveGrid(cards, 4, 2, 1, kGridSpacing, 138, holder);
    grid->setObjectName(QStringLiteral("desktop_home_commands"));
    m_commandSlot->addWidget(grid);
    showAdded(m_commandSlot);
}

// ---- Columns -------------------------------------------------------------------------------------

QWidget* ProviderDesktopHomeDashboardPage::buildPrimaryColumn(const DashboardResponse& data,
                                                              QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("desktop_home_primary"));
    QVBoxLayout* layout = columnOf(column, kGap);
    layout->addWidget(buildCurrentDeals(data, column));
    layout->addWidget(buildLeadStore(data, column));
    layout->addWidget(buildWeeklyBriefing(column));
    auto* alerts = new QWidget(column);
    m_alertsSlot = columnOf(alerts, 0);
    layout->addWidget(alerts);
    fillLeadAlerts();
    return column;
}

QWidget* ProviderDesktopHomeDashboardPage::buildSecondaryColumn(const DashboardResponse& data,
                                                                const DesktopHomeInputs& in,
                                                                QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("desktop_home_secondary"));
    QVBoxLayout* layout = columnOf(column, kGap);
    layout->addWidget(buildWeatherCard(column));
    if (in.onlinePaymentStatus) {
        layout->addWidget(buildWallet(data, in, column));
    }
    layout->addWidget(buildSignals(data, column));
    layout->addWidget(buildRadio(column));
    return column;
}

QWidget* ProviderDesktopHomeDashboardPage::buildCurrentDeals(const DashboardResponse& data, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 10);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    const auto selectIn = [self](S section) {
        return [self, section] {
            if (self) {
                self->select(section);
            }
        };
    };
    const QList<DesktopDealRowModel> rows = desktop_home::currentDealRows(data);
    for (const DesktopDealRowModel& row : rows) {
        column->addWidget(desktop_home_ui::dealRow(row, body));
    }
    if (rows.isEmpty()) {
        column->addWidget(desktop_home_ui::emptyState(
            english("No current deals yet"),
            english("Your upcoming and active deals will appear here as soon as they start moving."),
            english("Create Deal"), selectIn(S::closeDeal), body));
    }
    auto* open = new DesktopActionButton(copy("Open deals"), QStringLiteral("arrow_forward"),
                                         DesktopActionButton::Style::text, selectIn(S::deals), body);
    column->addWidget(desktop_home_ui::atEnd(open, body));
    return sectionCard(body, "Current Deals", "Your latest tracked deals and upcoming booking activity.",
                       parent, "desktop_home_current_deals");
}

QWidget* ProviderDesktopHomeDashboardPage::buildLeadStore(const DashboardResponse& data, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 12);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    const auto openBuyLeads = [self] {
        if (self) {
            self->select(S::buyLeads);
        }
    };
    const DesktopLeadStoreModel model = desktop_home::leadStore(data);
    if (model.hasLeads) {
        auto* stats = new QHBoxLayout();
        stats->setSpacing(10);
        stats->addWidget(desktop_home_ui::miniStat(english("Purchases"), model.purchases, body), 1);
        stats->addWidget(desktop_home_ui::miniStat(english("Delivered"), model.delivered, body), 1);
        stats->addWidget(desktop_home_ui::miniStat(english("Remaining"), model.remaining, body), 1);
        column->addLayout(stats);
        column->addWidget(new DesktopProgressBar(model.progress, body));
        column->addWidget(desktop_home_ui::label(model.latestLine, TextRole::muted, body, true));
    } else {
        column->addWidget(desktop_home_ui::emptyState(
            english("No purchased leads yet"),
            english("When your team buys leads or CRM pushes arrive, the progress will show here."),
            copy("Open Buy Leads"), openBuyLeads, body));
    }
    auto* open = new DesktopActionButton(copy("Open Buy Leads"), QStringLiteral("arrow_forward"),
                                         DesktopActionButton::Style::text, openBuyLeads, body);
    column->addWidget(desktop_home_ui::atEnd(open, body));
    return sectionCard(body, "Purchased Leads",
                       "See how many leads were purchased, delivered, and still waiting.", parent,
                       "desktop_home_lead_store");
}

QWidget* ProviderDesktopHomeDashboardPage::buildWeeklyBriefing(QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 8);
    const ProviderDesktopSectionEntitlement access = sectionAccess(S::weeklyBrief);
    if (access.locked) {
        // Switched off by the back end's module controls: the section's state instead of the card.
        column->addWidget(desktop_home_ui::cardChip(access.label.isEmpty() ? english("Locked") : access.label,
                                                    true, DesktopAccent::indigo, body),
                          0, Qt::AlignLeading);
        column->addWidget(desktop_home_ui::label(english("Weekly briefings are switched off for now."),
                                                 TextRole::muted, body, true));
    } else if (const desktop_home_slots::Builder& builder = desktop_home_slots::briefingCard()) {
        if (!m_briefing) {
            m_briefing = builder(body);
        }
        if (m_briefing) {
            m_briefing->setParent(body);
            column->addWidget(m_briefing);
            m_briefing->show();
        }
    } else {
        column->addWidget(
            desktop_home_ui::label(notification_routes::unavailableMessage(), TextRole::muted, body, true));
    }
    return sectionCard(body, "Weekly Briefings",
                       "Keep the desktop dashboard anchored to the same briefing flow used on mobile.",
                       parent, "desktop_home_weekly_briefings");
}

void ProviderDesktopHomeDashboardPage::fillLeadAlerts() {
    if (!m_alertsSlot) {
        return;
    }
    layout_items::clear(m_alertsSlot);
    if (!m_state->showsLeadAlerts()) {
        return;
    }
    QWidget* holder = m_alertsSlot->parentWidget();
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 10);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    for (const LeadHomeAlert& alert : desktop_home::shownAlerts(m_state->leadAlerts())) {
        auto* row = new DesktopLeadAlertRow(alert, body);
        row->setObjectName(QStringLiteral("desktop_home_lead_alert"));
        connect(row, &TapControl::tapped, this, [self, alert] {
            if (self) {
                [[maybe_unused]] auto opening = self->m_state->openLeadAlert(alert);
            }
        });
        column->addWidget(row);
    }
    m_alertsSlot->addWidget(sectionCard(body, "Lead Alerts",
                                        "Fresh purchased-lead alerts ready to hand off into CRM.", holder,
                                        "desktop_home_lead_alerts"));
    showAdded(m_alertsSlot);
}

QWidget* ProviderDesktopHomeDashboardPage::buildWeatherCard(QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 12);
    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    const bool dark = DesignContext::instance().darkMode();
    header->addWidget(new DesktopIconTile(QStringLiteral("wb_sunny"),
                                          desktop_home::accentColour(DesktopAccent::orange, dark), 40, body));
    auto* place = new QVBoxLayout();
    place->setSpacing(2);
    place->addWidget(desktop_home_ui::label(english("Dubai, UAE"), TextRole::title, body));
    QLabel* date =
        desktop_home_ui::label(desktop_home::weatherDateText(m_state->now()), TextRole::muted, body);
    date->setObjectName(QStringLiteral("desktop_home_weather_date"));
    m_weatherDate = date;
    place->addWidget(date);
    header->addLayout(place, 1);
    column->addLayout(header);
    auto* reading = new QWidget(body);
    reading->setObjectName(QStringLiteral("desktop_home_weather_reading"));
    m_weatherSlot = columnOf(reading, 0);
    column->addWidget(reading);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    auto* refresh = new DesktopActionButton(
        copy("Refresh weather"), QStringLiteral("refresh"), DesktopActionButton::Style::text,
        [self] {
            if (self) {
                self->m_state->loadWeather();
            }
        },
        body);
    refresh->setObjectName(QStringLiteral("desktop_home_weather_refresh"));
    column->addWidget(desktop_home_ui::atEnd(refresh, body));
    fillWeather();
    return sectionCard(body, "Weather", "Dubai conditions for today, with graceful fallback on desktop.",
                       parent, "desktop_home_weather");
}

void ProviderDesktopHomeDashboardPage::fillWeather() {
    if (!m_weatherSlot) {
        return;
    }
    layout_items::clear(m_weatherSlot);
    QWidget* holder = m_weatherSlot->parentWidget();
    if (m_state->weatherLoading()) {
        auto* strip = new QWidget(holder);
        strip->setObjectName(QStringLiteral("desktop_home_weather_loading"));
        strip->setAccessibleName(copy("Loading"));
        strip->setFixedHeight(36);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        auto* indicator = new ZeltoActivityIndicator(std::nullopt, strip);
        indicator->setFixedSize(28, 28);
        row->addWidget(indicator, 0, Qt::AlignCenter);
        m_weatherSlot->addWidget(strip);
        showAdded(m_weatherSlot);
        return;
    }
    const std::optional<DesktopWeatherSnapshot>& weather = m_state->weather();
    if (!weather) {
        QLabel* notice = desktop_home_ui::label(
            english("Weather is currently unavailable. The dashboard will keep working normally."),
            TextRole::muted, holder, true);
        notice->setObjectName(QStringLiteral("desktop_home_weather_notice"));
        m_weatherSlot->addWidget(notice);
        showAdded(m_weatherSlot);
        return;
    }
    auto* row = new QWidget(holder);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    QLabel* temperature = desktop_home_ui::label(weather->temperatureLabel(), TextRole::value, row);
    temperature->setObjectName(QStringLiteral("desktop_home_weather_temperature"));
    line->addWidget(temperature);
    auto* detail = new QVBoxLayout();
    detail->setSpacing(2);
    QLabel* condition = desktop_home_ui::label(weather->label, TextRole::title, row);
    condition->setObjectName(QStringLiteral("desktop_home_weather_label"));
    detail->addWidget(condition);
    QLabel* wind = desktop_home_ui::label(weather->windLabel(), TextRole::muted, row);
    wind->setObjectName(QStringLiteral("desktop_home_weather_wind"));
    detail->addWidget(wind);
    line->addLayout(detail, 1);
    m_weatherSlot->addWidget(row);
    showAdded(m_weatherSlot);
}

void ProviderDesktopHomeDashboardPage::refreshClock() {
    if (m_clockLabel) {
        desktop_home_ui::setText(m_clockLabel, desktop_home::clockPillText(m_state->now()));
    }
    if (m_weatherDate) {
        desktop_home_ui::setText(m_weatherDate, desktop_home::weatherDateText(m_state->now()));
    }
}

QWidget* ProviderDesktopHomeDashboardPage::buildWallet(const DashboardResponse& data,
                                                       const DesktopHomeInputs& in, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 8);
    QLabel* amount = desktop_home_ui::label(desktop_home::price(desktop_home::walletAmount(data, in)),
                                            TextRole::value, body);
    amount->setObjectName(QStringLiteral("desktop_home_wallet_amount"));
    column->addWidget(amount);
    column->addWidget(
        desktop_home_ui::label(desktop_home::remainingPayoutLine(data, DesignContext::instance().isArabic()),
                               TextRole::muted, body, true));
    column->addSpacing(4);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    const auto selectIn = [self](S section) {
        return [self, section] {
            if (self) {
                self->select(section);
            }
        };
    };
    auto* wallet =
        new DesktopActionButton(copy("Open wallet"), QStringLiteral("account_balance_wallet"),
                                DesktopActionButton::Style::outlined, selectIn(S::wallet), nullptr);
    auto* history =
        new DesktopActionButton(copy("History"), QStringLiteral("receipt_long"),
                                DesktopActionButton::Style::outlined, selectIn(S::walletHistory), nullptr);
    column->addWidget(new DesktopWrapRow({wallet, history}, 10, false, body));
    return sectionCard(body, "Wallet Snapshot",
                       "Balance, remaining payout, and quick access to wallet history.", parent,
                       "desktop_home_wallet");
}

QWidget* ProviderDesktopHomeDashboardPage::buildSignals(const DashboardResponse& data, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 0);
    QWidget* row =
        desktop_home_ui::detailRow(QStringLiteral("notifications_active"), english("Unread notifications"),
                                   QString::number(desktop_home::unreadCount(data)), body);
    row->setObjectName(QStringLiteral("desktop_home_unread"));
    column->addWidget(row);
    return sectionCard(body, "Overview Signals",
                       "The same dashboard signals you expect, arranged for desktop scanning.", parent,
                       "desktop_home_signals");
}

QWidget* ProviderDesktopHomeDashboardPage::buildRadio(QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* outer = columnOf(body, 0);
    auto* panel = new DesktopRadioPanel(body);
    panel->setObjectName(QStringLiteral("desktop_home_radio_panel"));
    panel->setAccessibleName(english("Audio market room"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    const QColor onPanel(Qt::white);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(new DesktopIconTile(QStringLiteral("radio"), onPanel, 40, panel), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout();
    text->setSpacing(4);
    QLabel* title = desktop_home_ui::label(english("Audio market room"), TextRole::title, panel);
    desktop_home_ui::setColour(title, onPanel);
    text->addWidget(title);
    const ProviderDesktopSectionEntitlement access = sectionAccess(S::zeltoMedia);
    if (access.locked) {
        auto* chip =
            new DesktopStatusChip(english("Locked"), QColor(0xFB, 0xCF, 0xE8), QStringLiteral("lock"), panel);
        chip->setBackdrop(DesktopRadioPanel::middle());
        text->addWidget(chip, 0, Qt::AlignLeading);
        if (!access.label.isEmpty()) {
            QLabel* status = desktop_home_ui::label(access.label, TextRole::muted, panel, true);
            desktop_home_ui::setColour(status, onPanel);
            text->addWidget(status);
        }
    } else {
        QLabel* line = desktop_home_ui::label(
            english("Open Zelto Media to continue with radio-style content."), TextRole::muted, panel, true);
        desktop_home_ui::setColour(line, onPanel);
        text->addWidget(line);
    }
    top->addLayout(text, 1);
    column->addLayout(top);
    column->addWidget(new DesktopRadioBars(onPanel, panel));
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    auto* open = new DesktopActionButton(
        copy("Open Zelto Media"), QStringLiteral("play_arrow"), DesktopActionButton::Style::filled,
        [self] {
            if (self) {
                self->select(S::zeltoMedia);
            }
        },
        panel);
    column->addWidget(desktop_home_ui::atEnd(open, panel));
    outer->addWidget(panel);
    return sectionCard(body, "ZELTO Radio",
                       "Desktop-ready audio briefing entry point, routed safely into Zelto Media.", parent,
                       "desktop_home_radio");
}
