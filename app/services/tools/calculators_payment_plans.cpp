// The off-plan payment plan and the rent cheque planner.
#include "services/tools/calculator_reading.h"

namespace calculator_specs {

using namespace calculator_reading;
using namespace real_estate_tools_screen;

// Builds the specs of two calculators, each holding its input fields, its default texts and a
// compute function that turns the typed texts into result lines. Compute reads the main amount
// first and returns an error when it is missing, unreadable, zero or negative. The other inputs
// fall back to fixed texts, so a blank one still gives a result. The compute functions capture
// nothing and work in ToolDecimal from the typed text to the finished line, so the outcome depends
// on the values map alone.
CalculatorSpec offPlanPlan() {
    CalculatorSpec spec;
    spec.title = QStringLiteral("Off-Plan Plan");
    spec.subtitle = QStringLiteral("Construction-linked payment schedule");
    spec.icon = QStringLiteral("apartment");
    spec.fields = {
        numberField("price", "Property price (AED)", "e.g. 1800000"),
        numberField("down_pct", "Down payment %", "e.g. 20"),
        numberField("handover_pct", "Handover payment %", "e.g. 40"),
        numberField("installments", "Construction installments", "e.g. 8"),
    };
    // These texts match the fallbacks in compute, so clearing a field gives the same result as
    // leaving its default; change both together. The price has no default, so its field opens
    // empty.
    spec.defaults = {{"down_pct", "20"}, {"handover_pct", "40"}, {"installments", "8"}};
    spec.compute = [](const ToolValues& values) {
        const auto price = positive(text(values, "price"));
        if (!price) {
            return ToolResult::error(QStringLiteral("Enter a valid property price."));
        }
        // A typed 0 is kept, because nonNegative accepts it; blank, unreadable or negative text
        // takes the fallback.
        const ToolDecimal downPct = orElse(nonNegative(text(values, "down_pct")), "20");
        const ToolDecimal handoverPct = orElse(nonNegative(text(values, "handover_pct")), "40");
        const ToolDecimal installments = orElse(positive(text(values, "installments")), "8");
        // Construction takes what the other two percentages leave, so the three parts add up to
        // the full price: 100 - 20 - 40 = 40. A remainder of exactly 0 is accepted.
        const ToolDecimal constructionPct = 100 - downPct - handoverPct;
        if (constructionPct < 0) {
            return ToolResult::error(QStringLiteral("Down payment + handover cannot exceed 100%."));
        }
        // For 1,800,000 with 40 % left this is 720,000, and 8 installments make 90,000 each.
        const ToolDecimal constructionTotal = constructionPct * *price / 100;
        // The label counts whole instalments; the amount divides by the count as entered.
        const QString count = money2(roundHalfAway(installments)).chopped(3);
        return ToolResult::success({
            amount(QStringLiteral("Down payment (") + shortDecimal(downPct) + QStringLiteral("%)"),
                   *price * downPct / 100, true),
            amount(QStringLiteral("DLD fee (4%, on booking)"), ToolDecimal("0.04") * *price),
            amount(count + QStringLiteral(" installments of"), constructionTotal / installments),
            amount(QStringLiteral("During-construction total"), constructionTotal),
            amount(QStringLiteral("Handover (") + shortDecimal(handoverPct) + QStringLiteral("%)"),
                   *price * handoverPct / 100),
        });
    };
    return spec;
}

CalculatorSpec chequePlanner() {
    CalculatorSpec spec;
    spec.title = QStringLiteral("Cheque Planner");
    spec.subtitle = QStringLiteral("Split annual rent + upfront move-in cost");
    spec.icon = QStringLiteral("event_repeat");
    spec.fields = {
        numberField("annual_rent", "Annual rent (AED)", "e.g. 96000"),
        {"cheques", "Number of cheques", QString(), ToolFieldType::select, {"1", "2", "4", "6", "12"}},
        numberField("agency_pct", "Agency fee %", "e.g. 5"),
    };
    // With no default for cheques, tool_fields::initialValue opens that select on its first
    // option, "1".
    spec.defaults = {{"agency_pct", "5"}};
    spec.compute = [](const ToolValues& values) {
        const auto rent = positive(text(values, "annual_rent"));
        if (!rent) {
            return ToolResult::error(QStringLiteral("Enter a valid annual rent."));
        }
        // The division below needs a divisor other than 0. The select's options are all above 0,
        // so parseDouble is enough for them; a new option must keep to that.
        const ToolDecimal cheques = orElse(parseDouble(text(values, "cheques")), "4");
        const ToolDecimal agencyPct = orElse(nonNegative(text(values, "agency_pct")), "5");
        const ToolDecimal perCheque = *rent / cheques;
        const ToolDecimal agency = agencyPct * *rent / 100;
        // VAT is charged on the agency fee, not on the rent. The rate is built from text because a
        // binary 0.05 is not exactly 0.05.
        const ToolDecimal vat = ToolDecimal("0.05") * agency;
        const ToolDecimal deposit = ToolDecimal("0.05") * *rent;
        const ToolDecimal ejari(220);
        // Move-in cash counts one cheque, not the year's rent. For 96,000 in 4 cheques at 5 %:
        // 24,000 + 4,800 + 240 + 4,800 + 220 = 34,060.
        return ToolResult::success({
            amount(QStringLiteral("Per cheque"), perCheque),
            amount(QStringLiteral("Agency fee + 5% VAT"), agency + vat),
            amount(QStringLiteral("Security deposit (5%)"), deposit),
            amount(QStringLiteral("Ejari"), ejari),
            amount(QStringLiteral("Move-in cash needed"), perCheque + agency + vat + deposit + ejari, true),
        });
    };
    return spec;
}

}  // namespace calculator_specs
