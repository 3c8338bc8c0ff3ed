// The deal case page's stage sections: the off-plan workflow (QR, reservation, down payment, SPA) and the
// secondary workflow (contracts A, B and F, trustee appointment), built anew from the page's detail at
// every layout, and the stage sheet the page shows when an off-plan deal case is shown.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class DealCaseContext;

namespace deal_stage_flows {

// The off-plan section, or an empty hidden widget when the detail has no record.
QWidget* buildOffPlanFlow(DealCaseContext& context, QWidget* parent);
// The secondary section, or an empty hidden widget when the detail has no record.
QWidget* buildSecondaryFlow(DealCaseContext& context, QWidget* parent);
// The page showed an off-plan detail: the automatic stage sheet when one is due.
void offPlanDetailShown(DealCaseContext& context);

// The commission financing page of a closed deal case ("Open Financing"); none: the button says the
// page is not available in this version yet.
void setFinancingOpener(std::function<void(QWidget* from, std::int64_t bookingId)> opener);

// Installs the two sections and the shown hook on the deal case page.
void install();

}  // namespace deal_stage_flows
