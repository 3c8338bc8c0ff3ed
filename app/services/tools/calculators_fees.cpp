// DLD fees, cash to close, agent commission, the golden visa check and the sqft / sqm converter, on the
// fixed UAE fee table below.
#include "services/tools/calculator_reading.h"

namespace calculator_specs {

using namespace calculator_reading;
using namespace real_estate_tools_screen;

namespace {

// The fee table (AED).
const char* const kDldShare = "0.04";
// Charged on the agency commission, not on the price: a commission of 30,000 carries 1,500. Like
// the other shares it is kept as text, so the decimal is built from its exact digits and never
// passes through a binary floating-point value.
const char* const kVatShare = "0.05";
const char* const kTitleDeed = "580";
// Applies to the loan, which is the price less the down payment; the fixed part below is added
// once on top.
const char* const kMortgageRegistrationShare = "0.0025";
const char* const kMortgageRegistrationFixed = "290";
// Compared with equity, the value less the outstanding mortgage, and a figure exactly on the
// threshold passes.
const char* const kGoldenVisaThreshold = "2000000";
// Divides on the way to square metres and multiplies on the way back, so both directions rest on
// the same factor.
const char* const kSqftPerSqm = "10.7639";

// 4,200 from a price of 500,000, 2,100 below it.
ToolDecimal trusteeFee(const ToolDecimal& price) {
    return price >= 500000 ? ToolDecimal(4200) : ToolDecimal(2100);
}

}  // namespace

// With 1,500,000 and 2 % the lines are 60,000, 4,200, 580, 30,000 and 1,500, and the total is
// 96,280.
CalculatorSpec dldFees(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Dubai DLD Fees Calculator", "حاسبة رسوم دائرة الأراضي والأملاك بدبي");
    spec.subtitle = pick(arabic, "Estimate buyer transfer fees for Dubai property.",
                         "تقدير رسوم نقل المشتري لعقارات دبي.");
    spec.icon = QStringLiteral("price_change");
    spec.fields = {
        numberField("price", pick(arabic, "Price", "السعر"), "e.g. 1500000"),
        numberField("agency", pick(arabic, "Agency Commission %", "عمولة الوكالة %"), "e.g. 2"),
    };
    // This is only the text the field opens with. The calculation has its own fallback of 2 for a
    // missing or rejected rate, so a change to one normally needs the same change in the other.
    spec.defaults = {{"agency", "2"}};
    // The language flag is captured by value because the function object outlives this call; a
    // captured reference to the parameter would dangle by the time the page computes.
    spec.compute = [arabic](const ToolValues& values) {
        const auto price = positive(text(values, "price"));
        if (!price) {
            return ToolResult::error(pick(arabic, "Enter a valid property price.", "أدخل سعر عقار صحيح."));
        }
        const ToolDecimal agencyPct = orElse(nonNegative(text(values, "agency")), "2");
        const ToolDecimal dld = ToolDecimal(kDldShare) * *price;
        const ToolDecimal trustee = trusteeFee(*price);
        const ToolDecimal titleDeed(kTitleDeed);
        const ToolDecimal commissionAmount = *price * agencyPct / 100;
        const ToolDecimal vat = ToolDecimal(kVatShare) * commissionAmount;
        return ToolResult::success({
            amount(pick(arabic, "DLD 4%", "رسوم DLD 4٪"), dld),
            amount(pick(arabic, "Trustee Fee", "رسوم الأمين"), trustee),
            amount(pick(arabic, "Title Deed", "سند الملكية"), titleDeed),
            amount(pick(arabic, "Commission", "العمولة"), commissionAmount),
            amount(pick(arabic, "VAT on Agency", "ضريبة القيمة المضافة على الوكالة"), vat),
            amount(pick(arabic, "Estimated Total Fees", "إجمالي الرسوم التقديري"),
                   dld + trustee + titleDeed + commissionAmount + vat, true),
        });
    };
    return spec;
}

// With 1,500,000, 20 %, 2 % and a mortgage, the parts are 300,000 down, 60,000 DLD, 31,500 agency
// with VAT, 4,780 trustee with deed and 3,290 registration, 399,570 in all.
CalculatorSpec closingCost() {
    CalculatorSpec spec;
    spec.title = QStringLiteral("Cash to Close");
    spec.subtitle = QStringLiteral("Total upfront cash a buyer needs");
    spec.icon = QStringLiteral("account_balance_wallet");
    spec.fields = {
        numberField("price", "Property price (AED)", "e.g. 1500000"),
        numberField("down_pct", "Down payment %", "e.g. 20"),
        numberField("agency_pct", "Agency commission %", "e.g. 2"),
        {"mortgage", "Mortgage?", QString(), ToolFieldType::select, {"Yes", "No"}},
    };
    spec.defaults = {{"down_pct", "20"}, {"agency_pct", "2"}};
    spec.compute = [](const ToolValues& values) {
        const auto price = positive(text(values, "price"));
        if (!price) {
            return ToolResult::error(QStringLiteral("Enter a valid property price."));
        }
        const ToolDecimal downPct = orElse(nonNegative(text(values, "down_pct")), "20");
        const ToolDecimal agencyPct = orElse(nonNegative(text(values, "agency_pct")), "2");
        // A missing answer counts as financed, and so does exactly "Yes"; any other text means a
        // cash purchase. The literal must stay equal to the option in the field list, and the page
        // has to send that option untranslated.
        const bool financed = text(values, "mortgage").value_or(QStringLiteral("Yes")) == u"Yes";
        const ToolDecimal down = *price * downPct / 100;
        const ToolDecimal dld = ToolDecimal(kDldShare) * *price;
        const ToolDecimal agency = *price * agencyPct / 100;
        const ToolDecimal vat = ToolDecimal(kVatShare) * agency;
        const ToolDecimal trusteeAndDeed = trusteeFee(*price) + ToolDecimal(kTitleDeed);
        // A loan of 1,200,000 gives 3,000 + 290 = 3,290. A cash purchase gives 0, which lets the
        // total below add this value without a second check. Both branches are spelled as
        // ToolDecimal so that the conditional has one type.
        const ToolDecimal registration =
            financed ? ToolDecimal((*price - down) * ToolDecimal(kMortgageRegistrationShare) +
                                   ToolDecimal(kMortgageRegistrationFixed))
                     : ToolDecimal(0);
        // The label prints the percentage actually used, so a rejected entry shows up as the
        // fallback 20 and not as what was typed.
        QList<ResultLine> lines = {
            amount(QStringLiteral("Down payment (") + shortDecimal(downPct) + QStringLiteral("%)"), down),
            amount(QStringLiteral("DLD transfer (4%)"), dld),
            amount(QStringLiteral("Agency + 5% VAT"), agency + vat),
            amount(QStringLiteral("Trustee + title deed"), trusteeAndDeed),
        };
        // Hidden for a cash purchase instead of shown as a zero amount. It has to be appended
        // before the total, which stays the last line.
        if (financed) {
            lines.append(amount(QStringLiteral("Mortgage registration"), registration));
        }
        lines.append(amount(QStringLiteral("Total cash needed"),
                            down + dld + trusteeAndDeed + agency + vat + registration, true));
        return ToolResult::success(lines);
    };
    return spec;
}

// With 1,500,000, 2 % and a split of 90 the gross is 30,000, the agent gets 27,000 and the broker
// 3,000. No VAT enters this calculation.
CalculatorSpec commission(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Agent Commission Calculator", "حاسبة عمولة الوكيل");
    spec.subtitle =
        pick(arabic, "Calculate gross commission and your split.", "احسب إجمالي العمولة وتقسيمك الخاص.");
    spec.icon = QStringLiteral("handshake");
    spec.fields = {
        numberField("price", pick(arabic, "Price", "السعر"), "e.g. 1500000"),
        numberField("commission", pick(arabic, "Commission %", "العمولة %"), "e.g. 2"),
        numberField("agent_split", pick(arabic, "Agent split", "حصة الوسيط"), "e.g. 90"),
    };
    spec.defaults = {{"commission", "2"}, {"agent_split", "90"}};
    spec.compute = [arabic](const ToolValues& values) {
        const auto price = positive(text(values, "price"));
        if (!price) {
            return ToolResult::error(pick(arabic, "Enter a valid property price.", "أدخل سعر عقار صحيح."));
        }
        const ToolDecimal commissionPct = orElse(nonNegative(text(values, "commission")), "2");
        const ToolDecimal split = orElse(nonNegative(text(values, "agent_split")), "90");
        // A split of exactly 100 passes and leaves the broker 0; anything higher would turn the
        // broker's share negative.
        if (split > 100) {
            return ToolResult::error(
                pick(arabic, "Your share cannot exceed 100%.", "لا يمكن أن تتجاوز حصتك 100٪."));
        }
        const ToolDecimal gross = *price * commissionPct / 100;
        const ToolDecimal yours = split * gross / 100;
        // The broker's share is the remainder, not a second percentage, so the two shares add up
        // to the gross before they are formatted.
        return ToolResult::success({
            amount(pick(arabic, "Gross Commission", "العمولة الإجمالية"), gross),
            amount(pick(arabic, "Your Commission", "عمولتك"), yours, true),
            amount(pick(arabic, "Broker / Platform Share", "حصة الوسيط / المنصة"), gross - yours),
        });
    };
    return spec;
}

// A value of 2,500,000 with 700,000 outstanding leaves an equity of 1,800,000, so the result is a
// cash gap of 200,000 although the value alone is above the threshold.
CalculatorSpec goldenVisa(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Golden Visa Property Check", "فحص عقار التأشيرة الذهبية");
    spec.subtitle =
        pick(arabic, "Quick AED 2M property value check.", "فحص سريع لقيمة العقار (2 مليون درهم).");
    spec.icon = QStringLiteral("workspace_premium");
    spec.fields = {
        numberField("property_value", pick(arabic, "Property Value", "قيمة العقار"), "e.g. 2100000"),
        numberField("mortgage_outstanding", pick(arabic, "Mortgage Outstanding", "الرهن المتبقي"),
                    pick(arabic, "optional", "اختياري")),
    };
    spec.defaults = {{"mortgage_outstanding", "0"}};
    spec.compute = [arabic](const ToolValues& values) {
        const auto value = positive(text(values, "property_value"));
        if (!value) {
            return ToolResult::error(pick(arabic, "Enter a valid property value.", "أدخل قيمة عقار صحيحة."));
        }
        // Not limited at 0: a mortgage above the value gives negative equity, and the gap then
        // exceeds the threshold itself. A value of 1,000,000 with 1,200,000 owed shows -200,000
        // and a gap of 2,200,000.
        const ToolDecimal equity = *value - orElse(nonNegative(text(values, "mortgage_outstanding")), "0");
        const ToolDecimal threshold(kGoldenVisaThreshold);
        QList<ResultLine> lines = {
            amount(pick(arabic, "Property Value", "قيمة العقار"), *value),
            amount(pick(arabic, "Estimated Equity", "حقوق الملكية التقديرية"), equity),
        };
        if (equity >= threshold) {
            lines.append({pick(arabic, "Potentially Eligible", "مؤهل مبدئيًا"),
                          QStringLiteral("Yes - AED 2M+ value/equity"), true, false});
        } else {
            // Here the difference is above 0, since the other branch also takes the equal case.
            // The line is both highlighted and marked as a warning.
            lines.append(amount(pick(arabic, "Cash gap", "فجوة السيولة"), threshold - equity, true, true));
        }
        return ToolResult::success(lines);
    };
    return spec;
}

// No opening texts are set, so the user can fill in either field alone.
CalculatorSpec sqftConverter(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Sqft / Sqm Converter", "محول قدم مربع / متر مربع");
    spec.subtitle = pick(arabic, "Convert property area quickly.", "تحويل مساحة العقار بسرعة.");
    spec.icon = QStringLiteral("square_foot");
    spec.fields = {
        numberField("sqft", pick(arabic, "Square Feet", "قدم مربع"), "e.g. 1000"),
        numberField("sqm", pick(arabic, "Square Meters", "متر مربع"), pick(arabic, "optional", "اختياري")),
    };
    spec.compute = [arabic](const ToolValues& values) {
        const auto sqft = nonNegative(text(values, "sqft"));
        const auto sqm = nonNegative(text(values, "sqm"));
        // nonNegative lets a typed 0 through, so this extra test makes 0 count the same as a blank
        // field.
        const bool haveSqft = sqft && *sqft > 0;
        const bool haveSqm = sqm && *sqm > 0;
        if (!haveSqft && !haveSqm) {
            return ToolResult::error(pick(arabic, "Enter either square feet or square meters.",
                                          "أدخل القدم المربعة أو الأمتار المربعة."));
        }
        const ToolDecimal perSqm(kSqftPerSqm);
        // Each line shows the other unit's input converted whenever that input is above 0.
        const ToolDecimal metres = haveSqft ? ToolDecimal(*sqft / perSqm) : orElse(sqm, "0");
        // With only one field filled in, that input passes through unchanged on its own line:
        // 1,000 sqft stays 1,000 and gives about 92.90 sqm. The "0" fallbacks are not reached,
        // because the check above guarantees that at least one input is above 0.
        const ToolDecimal feet = haveSqm ? ToolDecimal(*sqm * perSqm) : orElse(sqft, "0");
        // These lines are built by hand because amount() would put "AED" in front of an area.
        return ToolResult::success({
            {pick(arabic, "Square Feet", "قدم مربع"), money2(feet) + QStringLiteral(" sqft"), true, false},
            {pick(arabic, "Square Meters", "متر مربع"), money2(metres) + QStringLiteral(" sqm"), false,
             false},
        });
    };
    return spec;
}

}  // namespace calculator_specs
