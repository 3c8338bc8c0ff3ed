// What the desktop home shows, worked out without a widget: the welcome line and hero pills, the overview
// metrics, the command centre, the column cards' rows and texts, and the layout rules by width.
#pragma once

#include "models/dashboard/dashboard_response.h"
#include "screens/home/desktop/home_feeds.h"
#include "screens/workspace/desktop/section_access.h"
#include "screens/workspace/desktop/section_catalogue.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the blocks read besides the dashboard: the session, the configuration, the roles, the page's own
// state and the sections' entitlements.
struct DesktopHomeInputs {
    QString userName;
    double userWalletAmount = 0;
    QString userType;
    bool isTeamManager = false;
    bool onlinePaymentStatus = false;
    bool helpDeskList = false;
    QDateTime now;
    // The finance count has finished loading; `financeFailed` when that load failed.
    bool financeLoaded = false;
    bool financeFailed = false;
    int financeOpenCount = 0;
    std::function<ProviderDesktopSectionEntitlement(ProviderSectionId)> sectionAccess;

    [[nodiscard]] ProviderDesktopSectionEntitlement access(ProviderSectionId section) const {
        return sectionAccess ? sectionAccess(section) : ProviderDesktopSectionEntitlement{};
    }
};

// Each card's own accent; the widgets pick its shade for the theme.
enum class DesktopAccent { orange, blue, violet, green, teal, pink, indigo, cyan, rose };

// A tap of a home card: a section, or the new-ticket screen.
struct DesktopHomeTap {
    std::optional<ProviderSectionId> section;
    bool newTicket = false;

    [[nodiscard]] static DesktopHomeTap select(ProviderSectionId id) { return {id, false}; }
    [[nodiscard]] static DesktopHomeTap openNewTicket() { return {std::nullopt, true}; }
    friend bool operator==(const DesktopHomeTap&, const DesktopHomeTap&) = default;
};

struct DesktopMetricCardModel {
    QString title;
    QString value;
    QString subtitle;
    QString icon;
    DesktopAccent accent = DesktopAccent::orange;
    QString status;
    bool locked = false;
    DesktopHomeTap tap;
};

struct DesktopCommandCardModel {
    QString title;
    QString subtitle;
    QString icon;
    DesktopAccent accent = DesktopAccent::orange;
    QString status;
    bool locked = false;
    DesktopHomeTap tap;
};

struct DesktopDealRowModel {
    QString title;
    QString subtitle;
    QString status;
    QString amount;
    friend bool operator==(const DesktopDealRowModel&, const DesktopDealRowModel&) = default;
};

struct DesktopLeadStoreModel {
    // Total leads above 0: the three figures, the bar and the latest line; otherwise the empty state.
    bool hasLeads = false;
    std::int64_t purchases = 0;
    std::int64_t delivered = 0;
    std::int64_t remaining = 0;
    double progress = 0;
    QString latestLine;
};

namespace desktop_home {

// The amber of a locked card's chip (245, 158, 11).
[[nodiscard]] QColor lockedAmber();
// The accent's shade in the light or dark theme.
[[nodiscard]] QColor accentColour(DesktopAccent accent, bool dark);
// The chip's colour: amber while locked, else the accent.
[[nodiscard]] QColor chipColour(bool locked, DesktopAccent accent, bool dark);

// "Welcome back" for an absent, empty or "null" name; otherwise "Welcome back, " and the first word of
// the trimmed name (a name of blanks only gives "Welcome back, " alone).
[[nodiscard]] QString welcomeLabel(const QString& userName);
// "Track your deals, leads and account activity."
[[nodiscard]] QString heroSubtitle();
// `now` as "EEE, d MMM • h:mm a" (English).
[[nodiscard]] QString clockPillText(const QDateTime& now);
// The unread count as a whole number (fraction dropped, absent 0) and " alerts".
[[nodiscard]] QString alertsPillText(const DashboardResponse& dashboard);
// `now` as "EEE, d MMM" (English).
[[nodiscard]] QString weatherDateText(const QDateTime& now);

// A text counts as empty when absent, empty or "null".
[[nodiscard]] bool isBlank(const std::optional<QString>& text);
// The amount as a price in the configured format.
[[nodiscard]] QString price(double amount);
// "amount" of "provider_wallet", else the session's wallet amount.
[[nodiscard]] double walletAmount(const DashboardResponse& dashboard, const DesktopHomeInputs& inputs);
// "Remaining Payout" (Arabic "المبلغ المتبقي للدفع"), ": " and the price of "remaining_payout".
[[nodiscard]] QString remainingPayoutLine(const DashboardResponse& dashboard, bool arabic);

// Deals, Current Deals, Purchased Leads and, while online payment is on, Wallet.
[[nodiscard]] QList<DesktopMetricCardModel> overviewMetrics(const DashboardResponse& dashboard,
                                                            const DesktopHomeInputs& inputs, bool arabic);
// The metric grid's columns at medium widths: 3 for exactly 3 cards, else 2.
[[nodiscard]] int metricTabletColumns(int cardCount);
// The nine command cards (eight without online payment).
[[nodiscard]] QList<DesktopCommandCardModel> commandCards(const DesktopHomeInputs& inputs, bool arabic);
// The Finance Requests card's subtitle and chip: before the count "Checking open requests" / "Syncing";
// after a failed load "Open requests could not be checked" / "Unavailable"; else "<n> open financing
// request(s)" / "Live".
[[nodiscard]] QString financeSubtitle(const DesktopHomeInputs& inputs);
[[nodiscard]] QString financeStatus(const DesktopHomeInputs& inputs);

// The team command centre shortcut: an agent ("provider") who is a team manager.
[[nodiscard]] bool showsTeamShortcut(const DesktopHomeInputs& inputs);
// The columns stand side by side from 1180 px of available width.
inline constexpr int kSideBySideWidth = 1180;
[[nodiscard]] bool columnsSideBySide(int availableWidth);

// The first four entries of "upcomming_booking", in order.
[[nodiscard]] QList<DesktopDealRowModel> currentDealRows(const DashboardResponse& dashboard);
[[nodiscard]] DesktopDealRowModel dealRow(const BookingData& booking);
[[nodiscard]] DesktopLeadStoreModel leadStore(const DashboardResponse& dashboard);
// The first three alerts.
[[nodiscard]] QList<LeadHomeAlert> shownAlerts(const std::vector<LeadHomeAlert>& alerts);
// "<delivered>/<leads>".
[[nodiscard]] QString alertCountText(const LeadHomeAlert& alert);
// "notification_unread_count" as a whole number (fraction dropped, absent 0).
[[nodiscard]] std::int64_t unreadCount(const DashboardResponse& dashboard);
// The radio card's bar i (from 0): (i mod 4) × 8 + 14 px high.
[[nodiscard]] int radioBarHeight(int index);

}  // namespace desktop_home
