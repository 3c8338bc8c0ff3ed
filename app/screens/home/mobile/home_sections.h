// Which sections each form of the mobile home shows, in which order: the ids of the main page
// ("v2-header" … "v2-property-insights") and of the More page ("quick-actions" … "bottom-banner").
#pragma once

#include "models/dashboard/dashboard_response.h"
#include "screens/home/mobile/provider_home_state.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace home_sections {

struct Conditions {
    bool employeeMode = false;
    // ProviderHomeState::employeeCan.
    std::function<bool(const QString& key)> employeeCan;
    // The dashboard's "has_booking_kyc" or "has_enrolled_booking_kyc".
    bool bookingKyc = false;
    // canShowPartnerTeamHomeShortcut for this mode.
    bool partnerTeamShortcut = false;
    // The placement has at least one block (loaded, not dismissed).
    std::function<bool(const QString& placement)> hasBlocks;
    // A promotion scope lies above the page with a promotion for the placement "home".
    bool homePromotions = false;
    std::optional<LeadStoreSummary> leadStore;
    provider_home::LoadStatus leadAlerts = provider_home::LoadStatus::loading;
    bool anyLeadAlert = false;
    provider_home::LoadStatus finance = provider_home::LoadStatus::loading;
    int financeOpenCount = 0;
    bool showHowToCard = false;
    // A card another feature provides is installed in this version (unset: all are).
    std::function<bool(const QString& sectionId)> installed;
};

// The conditions a page state gives; the rest (blocks, promotions, the partner shortcut, installed
// cards) stay to be filled by the page.
[[nodiscard]] Conditions fromState(const ProviderHomeState& state);

// Main page: "v2-header", "employee-access", "v2-highlights", "v2-home-promotions", "v2-booking-kyc",
// "v2-partner-team", "top-banner", "v2-modules", "v2-property-insights", those whose condition holds.
[[nodiscard]] QStringList mainSections(const Conditions& conditions);
// More page: "quick-actions", "lead-progress", "lead-alerts", "before-subscription",
// "finance-requests", "weekly-briefings", "wallet", "guide", "after-services", "zelto-monitor",
// "bottom-banner". The lead alerts and the financing card also show when their load failed (they
// then say so).
[[nodiscard]] QStringList moreSections(const Conditions& conditions);

}  // namespace home_sections
