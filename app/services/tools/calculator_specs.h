// The fifteen calculators of the tools hub as data: each page's title, subtitle, glyph, inputs, opening
// texts and its calculation, a pure function of the typed texts. Every amount is decimal (tool_numbers.h).
//
// The first nine of the hub (mortgage, rental ROI, flip, DLD fees, commission, buyer check, seller net,
// sqft / sqm, golden visa) speak English or Arabic by `arabic`, chosen when the page opens; the other six
// are English, and the page shows their title, labels and messages through the UI copy table.
#pragma once

#include "services/tools/tool_numbers.h"
#include "services/tools/tool_records.h"

#include <functional>

struct CalculatorSpec {
    QString title;
    QString subtitle;
    QString icon;  // the glyph's name in the app's icon set
    QList<ToolField> fields;
    ToolValues defaults;
    std::function<ToolResult(const ToolValues&)> compute;
};

namespace calculator_specs {

// Mortgage and financing.
[[nodiscard]] CalculatorSpec mortgage(bool arabic);
[[nodiscard]] CalculatorSpec affordability();
[[nodiscard]] CalculatorSpec buyerQualification(bool arabic);
[[nodiscard]] CalculatorSpec refinance();
// Investment and sale.
[[nodiscard]] CalculatorSpec rentalRoi(bool arabic);
[[nodiscard]] CalculatorSpec rentVsBuy();
[[nodiscard]] CalculatorSpec propertyFlip(bool arabic);
[[nodiscard]] CalculatorSpec sellerNet(bool arabic);
// Fees, commission, visa and units.
[[nodiscard]] CalculatorSpec dldFees(bool arabic);
[[nodiscard]] CalculatorSpec closingCost();
[[nodiscard]] CalculatorSpec commission(bool arabic);
[[nodiscard]] CalculatorSpec goldenVisa(bool arabic);
[[nodiscard]] CalculatorSpec sqftConverter(bool arabic);
// Payment plans.
[[nodiscard]] CalculatorSpec offPlanPlan();
[[nodiscard]] CalculatorSpec chequePlanner();

}  // namespace calculator_specs

namespace real_estate_tools_screen {

// The balance still owed after `years` whole years (k = years × 12 months, clamped to 0 … 300) of a
// 300-month annuity of `principal` at `annualRatePercent`: straight-line at 0 %, never below 0.
[[nodiscard]] ToolDecimal remainingBalance(const ToolDecimal& years, const ToolDecimal& principal,
                                           const ToolDecimal& annualRatePercent);

}  // namespace real_estate_tools_screen
