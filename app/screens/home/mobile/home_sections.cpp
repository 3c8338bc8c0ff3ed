// The mobile home's sections by form.
#include "screens/home/mobile/home_sections.h"

namespace home_sections {
namespace {

// Turns the state of a home page into the ordered list of section ids it shows. fromState copies
// plain values out of the state, the caller fills in the remaining fields, and mainSections or
// moreSections then runs a fixed sequence of add calls, each pairing an id with its condition. The
// order of those calls is the order of the result. The small helpers give an unset callback a
// fixed answer.
bool can(const Conditions& c, const char* key) {
    return !c.employeeCan || c.employeeCan(QString::fromLatin1(key));
}
// An unset hasBlocks counts as no blocks, the opposite of can and installed, where an unset
// callback lets everything through.
bool blocks(const Conditions& c, const char* placement) {
    return c.hasBlocks && c.hasBlocks(QString::fromLatin1(placement));
}
bool installed(const Conditions& c, const QString& id) {
    return !c.installed || c.installed(id);
}

}  // namespace

Conditions fromState(const ProviderHomeState& state) {
    Conditions c;
    c.employeeMode = state.employeeMode();
    // Keeps a reference to the state, so the Conditions must not outlive it.
    c.employeeCan = [&state](const QString& key) { return state.employeeCan(key); };
    const std::optional<DashboardResponse>& dashboard = state.dashboard();
    if (dashboard) {
        c.bookingKyc = dashboard->hasBookingKyc || dashboard->hasEnrolledBookingKyc;
        c.leadStore = dashboard->leadStoreSummary;
    }
    c.leadAlerts = state.leadAlertsStatus();
    c.anyLeadAlert = !state.leadAlerts().empty();
    c.finance = state.financeStatus();
    c.financeOpenCount = state.financeOpenCount();
    c.showHowToCard = state.showHowToCard();
    return c;
}

QStringList mainSections(const Conditions& c) {
    QStringList ids;
    const auto add = [&](const char* id, bool shown) {
        const QString name = QString::fromLatin1(id);
        // installed can only take a section away: an id whose condition is false stays out
        // whatever it answers.
        if (shown && installed(c, name)) {
            ids.append(name);
        }
    };
    add("v2-header", true);
    add("employee-access", c.employeeMode);
    add("v2-highlights", true);
    add("v2-home-promotions", c.homePromotions);
    add("v2-booking-kyc", c.bookingKyc && can(c, "deals"));
    add("v2-partner-team", !c.employeeMode && c.partnerTeamShortcut);
    add("top-banner", blocks(c, "home_top_banner"));
    add("v2-modules", true);
    add("v2-property-insights", true);
    return ids;
}

QStringList moreSections(const Conditions& c) {
    using provider_home::LoadStatus;
    QStringList ids;
    const auto add = [&](const char* id, bool shown) {
        const QString name = QString::fromLatin1(id);
        if (shown && installed(c, name)) {
            ids.append(name);
        }
    };
    add("quick-actions", blocks(c, "home_quick_actions"));
    // The test of leadStore must stay before the access to it. A summary with 0 leads hides the
    // section just as a missing one does.
    add("lead-progress", can(c, "lead_store") && c.leadStore && c.leadStore->totalLeads >= 1);
    add("lead-alerts", can(c, "lead_store") && ((c.leadAlerts == LoadStatus::loaded && c.anyLeadAlert) ||
                                                c.leadAlerts == LoadStatus::failed));
    add("before-subscription", blocks(c, "home_before_subscription"));
    // While the requests load, or once they loaded with 0 open, the section stays out; after a
    // failure the count does not matter.
    add("finance-requests",
        can(c, "finance") &&
            ((c.finance == LoadStatus::loaded && c.financeOpenCount > 0) || c.finance == LoadStatus::failed));
    add("weekly-briefings", true);
    add("wallet", can(c, "finance"));
    add("guide", c.showHowToCard);
    add("after-services", blocks(c, "home_after_services"));
    add("zelto-monitor", true);
    add("bottom-banner", blocks(c, "home_bottom_banner"));
    return ids;
}

}  // namespace home_sections
