// What the desktop home shows, worked out without a widget.
#include "screens/home/desktop/desktop_home_content.h"

#include "components/price_widget.h"
#include "locale/formats.h"
#include "utils/dart_values.h"

#include <QRegularExpression>

#include <algorithm>

namespace desktop_home {

namespace {

using S = ProviderSectionId;

QString english(const char* text) {
    return QString::fromUtf8(text);
}

// Renders `now` in local time with English names, whatever the app's language. A formatter that
// throws leaves an empty string, so a failure blanks the pill instead of stopping the page from
// being built.
QString formatted(const QDateTime& now, const char* pattern) {
    try {
        return common::formatWithPattern(dart::DartDateTime::fromQDateTime(now.toLocalTime()),
                                          QString::fromUtf8(pattern), QStringLiteral("en"));
    } catch (const std::exception&) {
        return {};
    }
}

// Takes pointers so that the optionals are not copied into the initializer list. The order of the
// arguments is the order of preference, and `isBlank` has ruled out an absent text before the
// double dereference. An empty result means that none was usable, which `dealRow` tests to put in
// its own default.
QString firstFilled(std::initializer_list<const std::optional<QString>*> texts) {
    for (const std::optional<QString>* text : texts) {
        if (!isBlank(*text)) {
            return **text;
        }
    }
    return {};
}

DesktopMetricCardModel metric(const char* title, QString value, QString subtitle, const char* icon,
                              DesktopAccent accent, S section) {
    DesktopMetricCardModel card;
    card.title = english(title);
    card.value = std::move(value);
    card.subtitle = std::move(subtitle);
    card.icon = english(icon);
    card.accent = accent;
    card.tap = DesktopHomeTap::select(section);
    return card;
}

DesktopCommandCardModel command(const char* title, QString subtitle, const char* icon, DesktopAccent accent,
                                QString status, bool locked, DesktopHomeTap tap) {
    DesktopCommandCardModel card;
    card.title = english(title);
    card.subtitle = std::move(subtitle);
    card.icon = english(icon);
    card.accent = accent;
    card.status = std::move(status);
    card.locked = locked;
    card.tap = tap;
    return card;
}

// The chip's text and the lock come from one entitlement lookup, so they cannot disagree. A locked
// card still carries its section as the tap target.
DesktopCommandCardModel sectionCommand(const DesktopHomeInputs& inputs, const char* title,
                                       const char* subtitle, const char* icon, DesktopAccent accent,
                                       S section) {
    const ProviderDesktopSectionEntitlement access = inputs.access(section);
    return command(title, english(subtitle), icon, accent, access.label, access.locked,
                   DesktopHomeTap::select(section));
}

}  // namespace

QColor lockedAmber() {
    return QColor(245, 158, 11);
}

QColor accentColour(DesktopAccent accent, bool dark) {
    // Light shades reach 4.5:1 on the light glass, dark shades on the dark one.
    switch (accent) {
        case DesktopAccent::orange:
            return dark ? QColor(0xFF, 0x8A, 0x5B) : QColor(0xC2, 0x41, 0x0C);
        case DesktopAccent::blue:
            return dark ? QColor(0x7D, 0xB4, 0xFF) : QColor(0x1D, 0x4E, 0xD8);
        case DesktopAccent::violet:
            return dark ? QColor(0xC4, 0xA5, 0xFF) : QColor(0x6D, 0x28, 0xD9);
        case DesktopAccent::green:
            return dark ? QColor(0x6E, 0xE7, 0xA8) : QColor(0x04, 0x78, 0x57);
        case DesktopAccent::teal:
            return dark ? QColor(0x5E, 0xEA, 0xD4) : QColor(0x0F, 0x76, 0x6E);
        case DesktopAccent::pink:
            return dark ? QColor(0xF9, 0xA8, 0xD4) : QColor(0xBE, 0x18, 0x5D);
        case DesktopAccent::indigo:
            return dark ? QColor(0xA5, 0xB4, 0xFC) : QColor(0x43, 0x38, 0xCA);
        case DesktopAccent::cyan:
            return dark ? QColor(0x67, 0xE8, 0xF9) : QColor(0x0E, 0x74, 0x90);
        case DesktopAccent::rose:
            return dark ? QColor(0xFD, 0xA4, 0xAF) : QColor(0xBE, 0x12, 0x3C);
    }
    // Reached only by a value outside the enumerators. Since the switch has no default case, a
    // compiler that checks enum switches can point out an accent added without its shades.
    return dark ? QColor(Qt::white) : QColor(Qt::black);
}

QColor chipColour(bool locked, DesktopAccent accent, bool dark) {
    return locked ? lockedAmber() : accentColour(accent, dark);
}

QString welcomeLabel(const QString& userName) {
    if (userName.isEmpty() || userName == u"null") {
        return QStringLiteral("Welcome back");
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Runs of white space count as one separator and leave no empty parts: "  Jane   Doe " becomes
    // "Jane" and "Doe", and the label ends in "Jane".
    const QStringList words = userName.trimmed().split(blanks, Qt::SkipEmptyParts);
    // A name of blanks passes the check above and leaves no words; `front()` on an empty list is
    // undefined, hence the test.
    return QStringLiteral("Welcome back, ") + (words.isEmpty() ? QString() : words.front());
}

QString heroSubtitle() {
    return QStringLiteral("Track your deals, leads and account activity.");
}

QString clockPillText(const QDateTime& now) {
    return formatted(now, "EEE, d MMM • h:mm a");
}

QString alertsPillText(const DashboardResponse& dashboard) {
    return QString::number(unreadCount(dashboard)) + QStringLiteral(" alerts");
}

QString weatherDateText(const QDateTime& now) {
    return formatted(now, "EEE, d MMM");
}

bool isBlank(const std::optional<QString>& text) {
    // The presence test has to come first, as the other two dereference. Text made only of spaces
    // is not blank here, so `firstFilled` would accept it; the word "null" is matched exactly and
    // in lower case.
    return !text || text->isEmpty() || *text == u"null";
}

QString price(double amount) {
    return NumExtension::toPriceFormat(amount, price_display::settings());
}

double walletAmount(const DashboardResponse& dashboard, const DesktopHomeInputs& inputs) {
    // Tests presence, not value: a provider wallet holding 0 gives 0 and does not fall through to
    // the session's amount.
    if (dashboard.providerWallet && dashboard.providerWallet->amount) {
        return dashboard.providerWallet->amount->toDouble();
    }
    return inputs.userWalletAmount;
}

QString remainingPayoutLine(const DashboardResponse& dashboard, bool arabic) {
    const double remaining = dashboard.remainingPayout ? dashboard.remainingPayout->toDouble() : 0.0;
    return (arabic ? QStringLiteral("المبلغ المتبقي للدفع") : QStringLiteral("Remaining Payout")) +
           QStringLiteral(": ") + price(remaining);
}

QList<DesktopMetricCardModel> overviewMetrics(const DashboardResponse& dashboard,
                                              const DesktopHomeInputs& inputs, bool arabic) {
    QList<DesktopMetricCardModel> cards;
    cards.append(metric("Deals", QString::number(dashboard.totalBooking.value_or(0)),
                        english("Tracked bookings and closings"), "handshake", DesktopAccent::orange,
                        S::deals));
    // Counts the whole list, while `currentDealRows` stops at four: with seven bookings the card
    // reads 7 and there are four rows.
    const qsizetype current =
        dashboard.upcommingBooking ? static_cast<qsizetype>(dashboard.upcommingBooking->size()) : 0;
    cards.append(metric("Current Deals", QString::number(current), english("Upcoming or active deal items"),
                        "pending_actions", DesktopAccent::blue, S::deals));
    const std::int64_t purchases = dashboard.leadStoreSummary ? dashboard.leadStoreSummary->purchaseCount : 0;
    const std::int64_t remaining =
        dashboard.leadStoreSummary ? dashboard.leadStoreSummary->remainingLeads : 0;
    DesktopMetricCardModel leads = metric("Purchased Leads", QString::number(purchases),
                                          QString::number(remaining) + QStringLiteral(" leads still to work"),
                                          "groups", DesktopAccent::violet, S::buyLeads);
    // Set after `metric`, which leaves the chip empty and the card unlocked. The two deals cards
    // skip this step and so are never marked as locked.
    const ProviderDesktopSectionEntitlement leadAccess = inputs.access(S::buyLeads);
    leads.status = leadAccess.label;
    leads.locked = leadAccess.locked;
    cards.append(leads);
    if (inputs.onlinePaymentStatus) {
        DesktopMetricCardModel wallet =
            metric("Wallet", price(walletAmount(dashboard, inputs)), remainingPayoutLine(dashboard, arabic),
                   "account_balance_wallet", DesktopAccent::green, S::wallet);
        const ProviderDesktopSectionEntitlement walletAccess = inputs.access(S::wallet);
        wallet.status = walletAccess.label;
        wallet.locked = walletAccess.locked;
        cards.append(wallet);
    }
    return cards;
}

int metricTabletColumns(int cardCount) {
    // Three cards fill one row of three; four make two rows of two, so neither case leaves a gap
    // in the grid.
    return cardCount == 3 ? 3 : 2;
}

QString financeSubtitle(const DesktopHomeInputs& inputs) {
    // Loading is tested before failure: `financeFailed` has no effect until `financeLoaded` is
    // set, and the count is used only after both tests. `financeStatus` keeps the same order, so
    // the subtitle and the chip describe the same state.
    if (!inputs.financeLoaded) {
        return QStringLiteral("Checking open requests");
    }
    if (inputs.financeFailed) {
        return QStringLiteral("Open requests could not be checked");
    }
    return QString::number(inputs.financeOpenCount) + QStringLiteral(" open financing request(s)");
}

QString financeStatus(const DesktopHomeInputs& inputs) {
    if (!inputs.financeLoaded) {
        return QStringLiteral("Syncing");
    }
    return inputs.financeFailed ? QStringLiteral("Unavailable") : QStringLiteral("Live");
}

QList<DesktopCommandCardModel> commandCards(const DesktopHomeInputs& inputs, bool arabic) {
    QList<DesktopCommandCardModel> cards;
    // `command` is called directly for the cards without an entitlement check: AI Studio, Finance
    // Requests, Zelto Monitor and Support pass `locked` as false. The others go through
    // `sectionCommand`; the page's observer has to read each section used that way, or a change of
    // its entitlement would not by itself redraw the card.
    cards.append(command("AI Studio",
                         english("AI chat, autopilot, brand studio and KOLVARIS in one workspace"),
                         "dashboard_customize", DesktopAccent::violet,
                         arabic ? QStringLiteral("مفتوح") : QStringLiteral("Open"), false,
                         DesktopHomeTap::select(S::aiStudio)));
    cards.append(sectionCommand(inputs, "CRM", "CRM follow-up, pipeline, and lead management",
                                "people_outline", DesktopAccent::blue, S::zeltoLeads));
    cards.append(sectionCommand(inputs, "Deal Desk", "Create new deals and manage closing activity",
                                "handshake", DesktopAccent::orange, S::closeDeal));
    // Both texts follow the finance load, which is why the page refills the command centre when
    // only the finance state has changed.
    cards.append(command("Finance Requests", financeSubtitle(inputs), "account_balance", DesktopAccent::teal,
                         financeStatus(inputs), false, DesktopHomeTap::select(S::financeRequests)));
    cards.append(sectionCommand(inputs, "Weekly Briefings",
                                "This week schedule, meetings, and project sessions", "calendar_month",
                                DesktopAccent::indigo, S::weeklyBrief));
    cards.append(sectionCommand(inputs, "ZELTO Radio", "Audio-first market brief routed through Zelto Media",
                                "radio", DesktopAccent::pink, S::zeltoMedia));
    cards.append(command("Zelto Monitor", english("DLD monitor, rankings, and calculators"), "monitor_heart",
                         DesktopAccent::cyan, QStringLiteral("Tools"), false,
                         DesktopHomeTap::select(S::zeltoMonitor)));
    // The same switch as in `overviewMetrics`, so the wallet's metric and command cards come and
    // go together.
    if (inputs.onlinePaymentStatus) {
        cards.append(sectionCommand(inputs, "Wallet", "Payout balance, locked funds, and history",
                                    "account_balance_wallet", DesktopAccent::green, S::wallet));
    }
    // The chip and the tap change together: with `helpDeskList` the card reads "Open" and leads to
    // the help desk section, without it "Create" and the new-ticket screen. That second tap
    // carries no section, which is how the page tells the two apart.
    cards.append(command(
        "Support", english("Open tickets and help-desk support"), "support_agent", DesktopAccent::rose,
        inputs.helpDeskList ? QStringLiteral("Open") : QStringLiteral("Create"), false,
        inputs.helpDeskList ? DesktopHomeTap::select(S::helpDesk) : DesktopHomeTap::openNewTicket()));
    return cards;
}

bool showsTeamShortcut(const DesktopHomeInputs& inputs) {
    return inputs.userType == u"provider" && inputs.isTeamManager;
}

bool columnsSideBySide(int availableWidth) {
    // The bound is inclusive: 1180 gives two columns, 1179 stacks them.
    return availableWidth >= kSideBySideWidth;
}

// Fills the title, subtitle and status from the first usable field, then from a fixed default, so
// none of the three stays empty. With project name "null" and service name "Fit-out" the title is
// "Fit-out"; with neither and id 42 it is "Deal #42".
DesktopDealRowModel dealRow(const BookingData& booking) {
    DesktopDealRowModel row;
    row.title = firstFilled({&booking.projectName, &booking.serviceName});
    if (row.title.isEmpty()) {
        row.title = QStringLiteral("Deal #") + QString::number(booking.id.value_or(0));
    }
    row.subtitle = firstFilled({&booking.developerName, &booking.customerName, &booking.address});
    if (row.subtitle.isEmpty()) {
        row.subtitle = QStringLiteral("Deal activity");
    }
    row.status = firstFilled({&booking.statusLabel, &booking.status});
    if (row.status.isEmpty()) {
        row.status = QStringLiteral("Pending");
    }
    row.amount = price(booking.totalAmount ? booking.totalAmount->toDouble() : 0.0);
    return row;
}

QList<DesktopDealRowModel> currentDealRows(const DashboardResponse& dashboard) {
    QList<DesktopDealRowModel> rows;
    if (!dashboard.upcommingBooking) {
        return rows;
    }
    for (const BookingData& booking : *dashboard.upcommingBooking) {
        if (rows.size() == 4) {
            break;
        }
        rows.append(dealRow(booking));
    }
    return rows;
}

DesktopLeadStoreModel leadStore(const DashboardResponse& dashboard) {
    DesktopLeadStoreModel model;
    // Returns the default model, with `hasLeads` false and the figures at 0, for a missing summary
    // as well as for a total of 0 or below. The dereference below relies on this exit.
    if (!dashboard.leadStoreSummary || dashboard.leadStoreSummary->totalLeads <= 0) {
        return model;
    }
    const LeadStoreSummary& summary = *dashboard.leadStoreSummary;
    model.hasLeads = true;
    model.purchases = summary.purchaseCount;
    model.delivered = summary.deliveredLeads;
    model.remaining = summary.remainingLeads;
    model.progress = summary.progress();
    if (!isBlank(summary.latestProjectName)) {
        model.latestLine = QStringLiteral("Latest batch: ") + summary.latestProjectName +
                           QStringLiteral(" • ") + summary.latestStatus;
    } else {
        model.latestLine = QStringLiteral("Latest batch is syncing into CRM.");
    }
    return model;
}

QList<LeadHomeAlert> shownAlerts(const std::vector<LeadHomeAlert>& alerts) {
    QList<LeadHomeAlert> shown;
    // `std::min` needs both arguments of one type, so `std::size_t` is named for the literal 3.
    // With fewer than three alerts their own number ends the loop, and no alerts give an empty
    // list.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, alerts.size()); ++i) {
        shown.append(alerts[i]);
    }
    return shown;
}

QString alertCountText(const LeadHomeAlert& alert) {
    return QString::number(alert.deliveredCount) + u'/' + QString::number(alert.leadCount);
}

std::int64_t unreadCount(const DashboardResponse& dashboard) {
    return dashboard.notificationUnreadCount ? dashboard.notificationUnreadCount->toInt64() : 0;
}

int radioBarHeight(int index) {
    // Heights repeat every four bars: 14, 22, 30, 38, then 14 again for index 4. The index should
    // not be negative, as `%` would then give a negative remainder: -1 comes out as 6.
    return (index % 4) * 8 + 14;
}

}  // namespace desktop_home
