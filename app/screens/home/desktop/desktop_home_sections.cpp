// The desktop home page's sections: the hero, the metrics and command centre, and the columns (current
// deals, lead store, weekly briefing, lead alerts, weather, signals, radio).
#include "screens/home/desktop/desktop_home_page.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "screens/home/desktop/desktop_home_content.h"
#include "screens/home/desktop/desktop_home_page_support.h"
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

using namespace desktop_home_page_support;

// ---- Hero, metrics, command centre ---------------------------------------------------------------

QWidget* ProviderDesktopHomeDashboardPage::buildHero(const DashboardResponse& data,
                                                     const DesktopHomeInputs& in, QWidget* parent) {
    // The hero is put together from the inside out: the greeting and the pills go into a wrap row,
    // the row into `body`, and `body` into the section card. `body` has no parent until it is
    // handed to that card at the end.
    auto* body = new QWidget;
    auto* welcome = new QWidget(body);
    QVBoxLayout* text = columnOf(welcome, 6);
    QLabel* greeting =
        page_text::label(desktop_home::welcomeLabel(in.userName), page_text::Role::title, welcome);
    greeting->setObjectName(QStringLiteral("desktop_home_welcome"));
    text->addWidget(greeting);
    text->addWidget(page_text::label(desktop_home::heroSubtitle(), page_text::Role::caption, welcome));
    // `heroPill` hands back the label inside the pill through this pointer. It has to be filled in
    // by the call, as the object name is set on it straight afterwards.
    QLabel* clock = nullptr;
    QWidget* clockPill = desktop_home_ui::heroPill(QStringLiteral("schedule"),
                                                   desktop_home::clockPillText(in.now), &clock, nullptr);
    clock->setObjectName(QStringLiteral("desktop_home_clock"));
    // Kept so that `refreshClock` can change the time in place, without building the hero again.
    // As a QPointer it turns null when the old hero is deleted, and the next `buildHero` points it
    // at the new label.
    m_clockLabel = clock;
    // Unlike the clock, this label goes into no member: the count shown in the pill comes from
    // `data` at build time, and `refreshClock` leaves it alone.
    QLabel* alerts = nullptr;
    QWidget* alertsPill = desktop_home_ui::heroPill(QStringLiteral("notifications_active"),
                                                    desktop_home::alertsPillText(data), &alerts, nullptr);
    alerts->setObjectName(QStringLiteral("desktop_home_alerts"));
    auto* pills = new DesktopWrapRow({clockPill, alertsPill}, 10, false, nullptr);
    QVBoxLayout* column = columnOf(body, 0);
    column->addWidget(new DesktopWrapRow({welcome, pills}, 16, true, body));
    // The card gets neither title nor description, so the accessible name below is taken from the
    // greeting. Otherwise a screen reader would have no name for it from here.
    auto* card = new ProviderSectionCard(body, std::nullopt, std::nullopt, {}, parent);
    card->setObjectName(QStringLiteral("desktop_home_hero"));
    card->setAccessibleName(greeting->text());
    return card;
}

// Makes one card for each metric model and lays the cards out in an adaptive grid. A card's tap
// goes back through the page's `tap`, so the cards need to know nothing about sections or the
// shell.
QWidget* ProviderDesktopHomeDashboardPage::buildMetrics(const DashboardResponse& data,
                                                        const DesktopHomeInputs& in, QWidget* parent) {
    const QList<DesktopMetricCardModel> models =
        desktop_home::overviewMetrics(data, in, DesignContext::instance().isArabic());
    QList<QWidget*> cards;
    // The callbacks hold a guarded pointer instead of `this`: if one runs after the page is
    // destroyed, the pointer is null and the tap does nothing.
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    for (const DesktopMetricCardModel& model : models) {
        // Copied out of the model because the callback outlives `models`, which is gone when this
        // method returns. Capturing a reference to the model would leave the callback with a
        // dangling one.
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
    // The middle column count is worked out from the number of cards, whereas the command centre's
    // grid passes a fixed 2. The cast is there because the helper is given an int and not the
    // list's own size type.
    auto* grid =
        new ProviderAdaptiveGrid(cards, 4, desktop_home::metricTabletColumns(static_cast<int>(cards.size())),
                                 1, kGridSpacing, 146, parent);
    grid->setObjectName(QStringLiteral("desktop_home_metrics"));
    return grid;
}

// Builds only the frame of the card; `fillCommandCenter` puts the tools in. The inputs parameter
// is unnamed because the fill calls `inputs()` itself, so a later fill works from current values
// and not from those of the last rebuild.
QWidget* ProviderDesktopHomeDashboardPage::buildCommandCenter(const DesktopHomeInputs&, QWidget* parent) {
    auto* body = new QWidget;
    // Must be set before `fillCommandCenter` is called below: with a null slot that method returns
    // at once and the card would stay empty.
    m_commandSlot = columnOf(body, 0);
    QWidget* card = sectionCard(body, "Command Center", "Find the tools and services you need.", parent,
                                "desktop_home_command_center");
    fillCommandCenter();
    return card;
}

// Replaces the tools inside the existing card, so they can change while the rest of the page stays
// as it is. It can be called at any time: before the card is built, or after it is deleted, the
// slot is null and nothing happens.
void ProviderDesktopHomeDashboardPage::fillCommandCenter() {
    if (!m_commandSlot) {
        return;
    }
    // Emptied first, or a second call would put another grid below the one already there.
    layout_items::clear(m_commandSlot);
    // The widget that the slot's layout is installed on. It becomes the parent of the new grid,
    // and `showAdded` looks at its visibility.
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
    // Matters when the card is already on screen. During the first build the holder is not visible
    // yet, so this shows nothing and the grid appears together with the page.
    showAdded(m_commandSlot);
}

// ---- Columns -------------------------------------------------------------------------------------

QWidget* ProviderDesktopHomeDashboardPage::buildPrimaryColumn(const DashboardResponse& data,
                                                              QWidget* parent) {
    // The first three cards are built once per call, from top to bottom. The lead alerts get a
    // plain holder instead, because that card comes and goes with the state: `fillLeadAlerts` can
    // fill or empty the holder without touching the cards above it.
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("desktop_home_primary"));
    QVBoxLayout* layout = columnOf(column, kGap);
    layout->addWidget(buildCurrentDeals(data, column));
    layout->addWidget(buildLeadStore(data, column));
    layout->addWidget(buildWeeklyBriefing(column));
    auto* alerts = new QWidget(column);
    m_alertsSlot = columnOf(alerts, 0);
    layout->addWidget(alerts);
    // Comes after `m_alertsSlot` is set, since the fill does nothing without a slot. With no
    // alerts to show, the holder simply stays empty.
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
    // The wallet card exists only while online payment is on. With it off the column has three
    // cards (weather, signals, radio) instead of four, and a change of the setting shows only when
    // the column is built again.
    if (in.onlinePaymentStatus) {
        layout->addWidget(buildWallet(data, in, column));
    }
    layout->addWidget(buildSignals(data, column));
    layout->addWidget(buildRadio(column));
    return column;
}

// Shows one row per deal, or the empty state with a button to create one. The "Open deals" button
// at the foot is there in both cases.
QWidget* ProviderDesktopHomeDashboardPage::buildCurrentDeals(const DashboardResponse& data, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 10);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    // Makes the click handler for a given section: `selectIn(S::deals)` returns a callable that
    // runs `select(S::deals)`. The inner lambda copies both the guarded page pointer and the
    // section, so it stays valid after this helper and the method's other locals are gone.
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
    auto* open = new DesktopActionButton(DesignContext::instance().copy(QStringLiteral("Open deals")),
                                         QStringLiteral("arrow_forward"), DesktopActionButton::Style::text,
                                         selectIn(S::deals), body);
    column->addWidget(desktop_home_ui::atEnd(open, body));
    return sectionCard(body, "Current Deals", "Your latest tracked deals and upcoming booking activity.",
                       parent, "desktop_home_current_deals");
}

// `model.hasLeads` picks one of two bodies: the three figures with the progress bar and the latest
// line, or an empty state. The figures arrive ready for display in the model; nothing is
// calculated here.
QWidget* ProviderDesktopHomeDashboardPage::buildLeadStore(const DashboardResponse& data, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 12);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    // Shared by the empty state's button and the one at the foot of the card, so both lead to the
    // same section.
    const auto openBuyLeads = [self] {
        if (self) {
            self->select(S::buyLeads);
        }
    };
    const DesktopLeadStoreModel model = desktop_home::leadStore(data);
    if (model.hasLeads) {
        // Each figure is added with stretch 1, so the three share the row's width evenly. The
        // layout itself gets its owner only from `addLayout`, while the figures are children of
        // `body` from the start.
        auto* stats = new QHBoxLayout();
        stats->setSpacing(10);
        stats->addWidget(desktop_home_ui::miniStat(english("Purchases"), model.purchases, body), 1);
        stats->addWidget(desktop_home_ui::miniStat(english("Delivered"), model.delivered, body), 1);
        stats->addWidget(desktop_home_ui::miniStat(english("Remaining"), model.remaining, body), 1);
        column->addLayout(stats);
        column->addWidget(new DesktopProgressBar(model.progress, body));
        column->addWidget(page_text::label(model.latestLine, page_text::Role::caption, body, true));
    } else {
        column->addWidget(desktop_home_ui::emptyState(
            english("No purchased leads yet"),
            english("When your team buys leads or CRM pushes arrive, the progress will show here."),
            DesignContext::instance().copy(QStringLiteral("Open Buy Leads")), openBuyLeads, body));
    }
    auto* open = new DesktopActionButton(DesignContext::instance().copy(QStringLiteral("Open Buy Leads")),
                                         QStringLiteral("arrow_forward"), DesktopActionButton::Style::text,
                                         openBuyLeads, body);
    column->addWidget(desktop_home_ui::atEnd(open, body));
    return sectionCard(body, "Purchased Leads",
                       "See how many leads were purchased, delivered, and still waiting.", parent,
                       "desktop_home_lead_store");
}

// Picks one of three bodies, in this order: the locked notice, the installed briefing card, or the
// message that the feature is unavailable. The lock is tested first, so a locked section does not
// show the briefing card even when a builder is installed.
QWidget* ProviderDesktopHomeDashboardPage::buildWeeklyBriefing(QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 8);
    // Asked on each build and not stored, so a section that was locked or unlocked since then
    // shows correctly after the next rebuild.
    const ProviderDesktopSectionEntitlement access = sectionAccess(S::weeklyBrief);
    if (access.locked) {
        // Switched off by the back end's module controls: the section's state instead of the card.
        column->addWidget(desktop_home_ui::cardChip(access.label.isEmpty() ? english("Locked") : access.label,
                                                    true, DesktopAccent::indigo, body),
                          0, Qt::AlignLeading);
        column->addWidget(page_text::label(english("Weekly briefings are switched off for now."),
                                           page_text::Role::caption, body, true));
    } else if (const desktop_home_slots::Builder& builder = desktop_home_slots::briefingCard()) {
        // The builder runs only when there is no card to reuse, that is the first time or after
        // the card was deleted. If an old `body` is deleted with the card still inside it, the
        // QPointer turns null and a new card is built, losing whatever the old one had loaded.
        if (!m_briefing) {
            m_briefing = builder(body);
        }
        // Tested again because a builder may return null. The section then keeps its title and
        // description but has nothing below them.
        if (m_briefing) {
            // Moves a reused card out of the body of the previous build and into this one.
            m_briefing->setParent(body);
            column->addWidget(m_briefing);
            // Needed after the move: `setParent` hides a widget, even when the parent stays the
            // same, and a card hidden this way would not come back by itself when the page is
            // shown.
            m_briefing->show();
        }
    } else {
        // Reached when the section is open but no builder was installed.
        column->addWidget(page_text::label(notification_routes::unavailableMessage(),
                                           page_text::Role::caption, body, true));
    }
    return sectionCard(body, "Weekly Briefings",
                       "Keep the desktop dashboard anchored to the same briefing flow used on mobile.",
                       parent, "desktop_home_weekly_briefings");
}

// Rebuilds the whole alerts card, title included, inside its holder. The command centre keeps its
// frame and changes only the contents, but here the frame too must vanish when there is nothing to
// show.
void ProviderDesktopHomeDashboardPage::fillLeadAlerts() {
    if (!m_alertsSlot) {
        return;
    }
    layout_items::clear(m_alertsSlot);
    // Checked after the clearing, not before it. The other way round, the last card would stay on
    // screen once the alerts are gone.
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
        // Connected with the page as context, so the connection ends when either the row or the
        // page is destroyed. The alert is captured by value, which lets the handler work even
        // after the state's list has changed.
        connect(row, &TapControl::tapped, this, [self, alert] {
            if (self) {
                // The result goes into a local that is never read: the handler does not wait for
                // the alert to open, nor does it look at the outcome.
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

// The heading, date and refresh button are built once here, while the reading sits in a slot of
// its own. `fillWeather` can therefore move between loading, notice and reading without disturbing
// the rest of the card.
QWidget* ProviderDesktopHomeDashboardPage::buildWeatherCard(QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 12);
    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    // Read at build time: the tile is given a finished colour for the current theme.
    const bool dark = DesignContext::instance().darkMode();
    header->addWidget(new DesktopIconTile(QStringLiteral("wb_sunny"),
                                          desktop_home::accentColour(DesktopAccent::orange, dark), 40, body));
    auto* place = new QVBoxLayout();
    place->setSpacing(2);
    place->addWidget(page_text::label(english("Dubai, UAE"), page_text::Role::heading, body));
    QLabel* date =
        page_text::label(desktop_home::weatherDateText(m_state->now()), page_text::Role::caption, body);
    date->setObjectName(QStringLiteral("desktop_home_weather_date"));
    // Kept for `refreshClock`, which rewrites the date from the same `m_state->now()` used here,
    // so the date can move on at midnight without a rebuild.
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
        DesignContext::instance().copy(QStringLiteral("Refresh weather")), QStringLiteral("refresh"),
        DesktopActionButton::Style::text,
        [self] {
            if (self) {
                // Only asks the state to load. This handler draws nothing; the reading area
                // changes when `fillWeather` runs again.
                self->m_state->loadWeather();
            }
        },
        body);
    refresh->setObjectName(QStringLiteral("desktop_home_weather_refresh"));
    column->addWidget(desktop_home_ui::atEnd(refresh, body));
    // Called once the slot is in place, so the new card starts with whatever the state has now: a
    // loading strip, a notice or a reading.
    fillWeather();
    return sectionCard(body, "Weather", "Dubai conditions for today, with graceful fallback on desktop.",
                       parent, "desktop_home_weather");
}

// Draws exactly one of three things, tested in this order: loading, no reading, reading. As
// loading comes first, a reading the state may still hold is covered by the strip while a new load
// is under way.
void ProviderDesktopHomeDashboardPage::fillWeather() {
    if (!m_weatherSlot) {
        return;
    }
    layout_items::clear(m_weatherSlot);
    QWidget* holder = m_weatherSlot->parentWidget();
    if (m_state->weatherLoading()) {
        auto* strip = new QWidget(holder);
        strip->setObjectName(QStringLiteral("desktop_home_weather_loading"));
        // The indicator comes with no text beside it, so this name tells a screen reader what is
        // going on.
        strip->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
        // With the row's margins at zero, the 28 px indicator centred in 36 px has 4 px free above
        // and below it.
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
    // Not loading and nothing held: the card says so in place of the reading, and the refresh
    // button below it remains available for another try.
    if (!weather) {
        QLabel* notice = page_text::label(
            english("Weather is currently unavailable. The dashboard will keep working normally."),
            page_text::Role::caption, holder, true);
        notice->setObjectName(QStringLiteral("desktop_home_weather_notice"));
        m_weatherSlot->addWidget(notice);
        showAdded(m_weatherSlot);
        return;
    }
    auto* row = new QWidget(holder);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    QLabel* temperature = page_text::label(weather->temperatureLabel(), page_text::Role::value, row);
    temperature->setObjectName(QStringLiteral("desktop_home_weather_temperature"));
    line->addWidget(temperature);
    auto* detail = new QVBoxLayout();
    detail->setSpacing(2);
    QLabel* condition = page_text::label(weather->label, page_text::Role::heading, row);
    condition->setObjectName(QStringLiteral("desktop_home_weather_label"));
    detail->addWidget(condition);
    QLabel* wind = page_text::label(weather->windLabel(), page_text::Role::caption, row);
    wind->setObjectName(QStringLiteral("desktop_home_weather_wind"));
    detail->addWidget(wind);
    // The stretch gives the spare width to the label and wind, so the temperature keeps its own
    // width at the leading edge.
    line->addLayout(detail, 1);
    m_weatherSlot->addWidget(row);
    showAdded(m_weatherSlot);
}

// Updates the two texts that depend on the time, and nothing else. Each label is checked
// separately because they belong to different cards, and either may be missing before the first
// build or after its card was deleted.
void ProviderDesktopHomeDashboardPage::refreshClock() {
    if (m_clockLabel) {
        page_text::setText(m_clockLabel, desktop_home::clockPillText(m_state->now()));
    }
    if (m_weatherDate) {
        page_text::setText(m_weatherDate, desktop_home::weatherDateText(m_state->now()));
    }
}

// Called only when online payment is on. The amount is worked out from both the dashboard data and
// the page inputs, while the payout line needs the data and the language.
QWidget* ProviderDesktopHomeDashboardPage::buildWallet(const DashboardResponse& data,
                                                       const DesktopHomeInputs& in, QWidget* parent) {
    auto* body = new QWidget;
    QVBoxLayout* column = columnOf(body, 8);
    QLabel* amount = page_text::label(desktop_home::price(desktop_home::walletAmount(data, in)),
                                      page_text::Role::value, body);
    amount->setObjectName(QStringLiteral("desktop_home_wallet_amount"));
    column->addWidget(amount);
    column->addWidget(
        page_text::label(desktop_home::remainingPayoutLine(data, DesignContext::instance().isArabic()),
                         page_text::Role::caption, body, true));
    column->addSpacing(4);
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    const auto selectIn = [self](S section) {
        return [self, section] {
            if (self) {
                self->select(section);
            }
        };
    };
    // Both buttons are made without a parent and passed to the wrap row, which is itself a child
    // of `body`.
    auto* wallet =
        new DesktopActionButton(DesignContext::instance().copy(QStringLiteral("Open wallet")),
                                QStringLiteral("account_balance_wallet"),
                                DesktopActionButton::Style::outlined, selectIn(S::wallet), nullptr);
    auto* history = new DesktopActionButton(
        DesignContext::instance().copy(QStringLiteral("History")), QStringLiteral("receipt_long"),
        DesktopActionButton::Style::outlined, selectIn(S::walletHistory), nullptr);
    column->addWidget(new DesktopWrapRow({wallet, history}, 10, false, body));
    return sectionCard(body, "Wallet Snapshot",
                       "Balance, remaining payout, and quick access to wallet history.", parent,
                       "desktop_home_wallet");
}

// The count is turned into plain digits without grouping, whatever the app's language: 1234 is
// passed on as "1234". It is a snapshot of `data`, so a new count needs a new build.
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
    // The panel looks the same in the light and the dark theme, so its texts are coloured
    // explicitly. The theme's usual text colour could be unreadable on it.
    const QColor onPanel(Qt::white);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(new DesktopIconTile(QStringLiteral("radio"), onPanel, 40, panel), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout();
    text->setSpacing(4);
    QLabel* title = page_text::label(english("Audio market room"), page_text::Role::heading, panel);
    page_text::setColor(title, onPanel);
    text->addWidget(title);
    // The lock changes only the text beside the icon: a chip with an optional reason, or an
    // invitation to open the section. The bars and the button below are added in both cases.
    const ProviderDesktopSectionEntitlement access = sectionAccess(S::zeltoMedia);
    if (access.locked) {
        // "Locked" in pink: the light shade, as the panel is the same in both themes.
        auto* chip = desktop_home_ui::statusChip(english("Locked"),
                                                 desktop_home::accentColour(DesktopAccent::pink, true),
                                                 QStringLiteral("lock"), panel);
        chip->setObjectName(QStringLiteral("desktop_home_radio_locked"));
        // Tells the chip which colour lies behind it, since it stands on the panel and not on an
        // ordinary card.
        chip->setBackdrop(DesktopRadioPanel::middle());
        text->addWidget(chip, 0, Qt::AlignLeading);
        // The chip has a fixed text, so the entitlement's own label gets a line below it and is
        // left out when empty. In the Weekly Briefings card the label replaces the chip's text
        // instead.
        if (!access.label.isEmpty()) {
            QLabel* status = page_text::label(access.label, page_text::Role::caption, panel, true);
            page_text::setColor(status, onPanel);
            text->addWidget(status);
        }
    } else {
        QLabel* line = page_text::label(english("Open Zelto Media to continue with radio-style content."),
                                        page_text::Role::caption, panel, true);
        page_text::setColor(line, onPanel);
        text->addWidget(line);
    }
    top->addLayout(text, 1);
    column->addLayout(top);
    column->addWidget(new DesktopRadioBars(onPanel, panel));
    QPointer<ProviderDesktopHomeDashboardPage> self(this);
    auto* open = new DesktopActionButton(
        DesignContext::instance().copy(QStringLiteral("Open Zelto Media")), QStringLiteral("play_arrow"),
        DesktopActionButton::Style::filled,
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
