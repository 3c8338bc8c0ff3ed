// Rental ROI, rent versus buy, property flip and seller net proceeds.
#include "services/tools/calculator_reading.h"

namespace calculator_specs {

using namespace calculator_reading;
using namespace real_estate_tools_screen;

namespace {

// Expects a value already multiplied by 100: the callers pass 8.23, not 0.0823.
QString percentText(const ToolDecimal& x) {
    return money2(x) + u'%';
}

}  // namespace

// With 900,000, a rent of 6,500, costs of 24,000 and 95 % occupancy, the annual rent is 74,100 and
// the net income 50,100, which gives yields of about 8.23 % and 5.57 %.
CalculatorSpec rentalRoi(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Rental ROI Calculator", "حاسبة عائد الاستثمار الإيجاري");
    spec.subtitle = pick(arabic, "Calculate gross and net rental yield.", "احسب إجمالي وصافي عائد الإيجار.");
    spec.icon = QStringLiteral("trending_up");
    spec.fields = {
        numberField("price", pick(arabic, "Price", "السعر"), "e.g. 900000"),
        numberField("rent", pick(arabic, "Monthly Rent", "الإيجار الشهري"), "e.g. 6500"),
        numberField("costs", pick(arabic, "Annual Costs", "التكاليف السنوية"), "e.g. 24000"),
        numberField("occupancy", pick(arabic, "Occupancy %", "نسبة الإشغال %"), "e.g. 95"),
    };
    spec.defaults = {{"costs", "0"}, {"occupancy", "100"}};
    spec.compute = [arabic](const ToolValues& values) {
        const auto price = positive(text(values, "price"));
        const auto rent = positive(text(values, "rent"));
        // The field opens with 100, but there is no fallback behind it: clearing it gives an
        // error, while 0 is accepted and yields no rent.
        const auto occupancy = nonNegative(text(values, "occupancy"));
        if (!price || !rent || !occupancy) {
            return ToolResult::error(pick(arabic, "Enter valid price, rent, costs, and occupancy.",
                                          "أدخل سعرًا وإيجارًا وتكاليف ونسبة إشغال صحيحة."));
        }
        if (*occupancy > 100) {
            return ToolResult::error(
                pick(arabic, "Occupancy cannot exceed 100%.", "لا يمكن أن تتجاوز نسبة الإشغال 100٪."));
        }
        // Missing or rejected costs count as 0 and do not stop the calculation.
        const ToolDecimal costs = orElse(nonNegative(text(values, "costs")), "0");
        // Occupancy already reduces this figure, so the gross yield below is also after vacancy;
        // only the costs separate gross from net.
        const ToolDecimal annualRent = *rent * 12 * (*occupancy / 100);
        const ToolDecimal netIncome = annualRent - costs;
        // Costs above the rent are not an error: net income and net yield are then shown as
        // negative.
        return ToolResult::success({
            amount(pick(arabic, "Annual Rent", "الإيجار السنوي"), annualRent),
            amount(pick(arabic, "Net Income", "صافي الدخل"), netIncome),
            {pick(arabic, "Gross ROI", "العائد الإجمالي"), percentText(annualRent / *price * 100), false,
             false},
            {pick(arabic, "Net yield", "العائد الصافي"), percentText(netIncome / *price * 100), true, false},
        });
    };
    return spec;
}

// Compares the rent paid over the stay with what owning costs once the property's value at exit,
// less the loan still owed, is credited back. Both sides use the same rounded number of years.
CalculatorSpec rentVsBuy() {
    CalculatorSpec spec;
    spec.title = QStringLiteral("Rent vs Buy");
    spec.subtitle = QStringLiteral("Net cost of owning vs renting over your stay");
    spec.icon = QStringLiteral("compare_arrows");
    spec.fields = {
        numberField("price", "Property price (AED)", "e.g. 1500000"),
        numberField("rent", "Monthly rent (AED)", "e.g. 8000"),
        numberField("down_pct", "Down payment %", "e.g. 20"),
        numberField("rate", "Mortgage rate %", "e.g. 4.25"),
        numberField("years", "Years you will stay", "e.g. 5"),
        numberField("appreciation", "Annual appreciation %", "e.g. 4"),
    };
    spec.defaults = {{"down_pct", "20"}, {"rate", "4.25"}, {"years", "5"}, {"appreciation", "4"}};
    spec.compute = [](const ToolValues& values) {
        const auto price = positive(text(values, "price"));
        const auto rent = positive(text(values, "rent"));
        if (!price || !rent) {
            return ToolResult::error(QStringLiteral("Enter a valid price and monthly rent."));
        }
        const ToolDecimal downPct = orElse(nonNegative(text(values, "down_pct")), "20");
        const ToolDecimal rate = orElse(nonNegative(text(values, "rate")), "4.25");
        // Rounded once, before any use, so that the rent, the payments, the loan balance and the
        // appreciation all cover the same whole years, and powWhole gets a whole exponent.
        const ToolDecimal years = roundHalfAway(orElse(positive(text(values, "years")), "5"));
        // An emptied appreciation counts as none, whatever the field opened with.
        const ToolDecimal appreciation = orElse(nonNegative(text(values, "appreciation")), "0");
        const ToolDecimal down = downPct * *price / 100;
        const ToolDecimal loan = *price - down;
        // The 300 months must match the fixed term inside remainingBalance; otherwise the balance
        // at exit would belong to a different loan than these payments. The years typed by the
        // user are the length of the stay, not the loan term.
        const ToolDecimal payment = annuityPayment(loan, rate / 100 / 12, ToolDecimal(300));
        const ToolDecimal balanceAtExit = remainingBalance(years, loan, rate);
        const ToolDecimal valueAtExit = *price * powWhole(1 + appreciation / 100, years);
        // The 0.07 of the price is a one-time buying cost. A stay of 0.4 years rounds to 0: there
        // are no payments, the price and the loan are unchanged, and the down payment cancels
        // against the equity. A price of 1,500,000 then costs 105,000 to own.
        const ToolDecimal netCostToOwn =
            down + ToolDecimal("0.07") * *price + payment * 12 * years - (valueAtExit - balanceAtExit);
        const ToolDecimal totalRent = *rent * 12 * years;
        // A tie counts as a win for renting, with a difference of 0.
        const bool buyingWins = netCostToOwn < totalRent;
        // The last line shows the gap without a sign, as its label names the cheaper side; it is
        // marked as a warning when that side is renting.
        return ToolResult::success({
            amount(QStringLiteral("Total rent paid"), totalRent),
            amount(QStringLiteral("Net cost to own"), netCostToOwn),
            amount(QStringLiteral("Est. property value at exit"), valueAtExit),
            amount(buyingWins ? QStringLiteral("Buying wins by") : QStringLiteral("Renting wins by"),
                   abs(totalRent - netCostToOwn), true, !buyingWins),
        });
    };
    return spec;
}

// Buying at 1,200,000 with 150,000 of renovation and 35,000 of fees invests 1,385,000; a sale at
// 1,650,000 makes 265,000, about 19.13 %.
CalculatorSpec propertyFlip(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Property Flip Calculator", "حاسبة تقليب العقارات");
    spec.subtitle =
        pick(arabic, "Estimate profit from buy-renovate-sell.", "تقدير الربح من الشراء-التجديد-البيع.");
    spec.icon = QStringLiteral("currency_exchange");
    spec.fields = {
        numberField("buy", pick(arabic, "Purchase Price", "سعر الشراء"), "e.g. 1200000"),
        numberField("reno", pick(arabic, "Renovation Cost", "تكلفة التجديد"), "e.g. 150000"),
        numberField("fees", pick(arabic, "Other Fees", "رسوم أخرى"), "e.g. 35000"),
        numberField("sell", pick(arabic, "Expected Selling Price", "سعر البيع المتوقع"), "e.g. 1650000"),
    };
    spec.defaults = {{"fees", "0"}};
    spec.compute = [arabic](const ToolValues& values) {
        const auto buy = positive(text(values, "buy"));
        // Renovation has neither an opening text nor a fallback, so a flip without any work needs
        // an explicit 0.
        const auto reno = nonNegative(text(values, "reno"));
        const auto sell = positive(text(values, "sell"));
        if (!buy || !reno || !sell) {
            return ToolResult::error(pick(arabic,
                                          "Enter valid purchase, renovation, fees, and selling price.",
                                          "أدخل سعر شراء وتجديد ورسوم وسعر بيع صحيح."));
        }
        // Missing or rejected fees count as 0. The purchase price is above 0 and the other parts
        // cannot be negative, so the total is always above 0 and the ROI below can divide by it.
        const ToolDecimal total = *buy + *reno + orElse(nonNegative(text(values, "fees")), "0");
        const ToolDecimal profit = *sell - total;
        // ROI is measured against everything spent, not the purchase price alone. A loss keeps its
        // negative sign in both lines, but only the profit line carries the warning mark.
        return ToolResult::success({
            amount(pick(arabic, "Total Investment", "إجمالي الاستثمار"), total),
            amount(pick(arabic, "Estimated Profit", "الربح التقديري"), profit, true, profit < 0),
            {pick(arabic, "ROI", "العائد"), percentText(profit / total * 100), false, false},
        });
    };
    return spec;
}

// A sale at 1,500,000 with 600,000 owed, 2 % commission and 5,000 of other fees pays 30,000
// commission and 1,500 VAT, which leaves the seller 863,500.
CalculatorSpec sellerNet(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Seller Net Proceeds", "صافي عائدات البائع");
    spec.subtitle = pick(arabic, "Estimate seller take-home after mortgage and fees.",
                         "تقدير ما يحصل عليه البائع بعد الرهن العقاري والرسوم.");
    spec.icon = QStringLiteral("payments");
    spec.fields = {
        numberField("selling_price", pick(arabic, "Selling Price", "سعر البيع"), "e.g. 1500000"),
        numberField("mortgage", pick(arabic, "Outstanding Mortgage", "الرهن المتبقي"), "e.g. 600000"),
        numberField("agency", pick(arabic, "Agency Commission %", "عمولة الوكالة %"), "e.g. 2"),
        numberField("extra", pick(arabic, "Other Fees", "رسوم أخرى"), "e.g. 5000"),
    };
    spec.defaults = {{"agency", "2"}, {"extra", "0"}};
    spec.compute = [arabic](const ToolValues& values) {
        const auto price = positive(text(values, "selling_price"));
        if (!price) {
            return ToolResult::error(pick(arabic, "Enter a valid selling price.", "أدخل سعر بيع صحيح."));
        }
        // This field opens empty, and leaving it so means there is no loan to pay off. The
        // fallbacks for commission and other fees repeat their opening texts instead.
        const ToolDecimal mortgageLeft = orElse(nonNegative(text(values, "mortgage")), "0");
        const ToolDecimal agencyPct = orElse(nonNegative(text(values, "agency")), "2");
        const ToolDecimal extra = orElse(nonNegative(text(values, "extra")), "0");
        const ToolDecimal commissionAmount = agencyPct * *price / 100;
        // VAT falls on the commission only; the other fees are deducted exactly as typed.
        const ToolDecimal vat = ToolDecimal("0.05") * commissionAmount;
        // Can fall below 0 when the mortgage and fees exceed the price. The shortfall is then
        // shown as a negative amount with a warning, not refused as an error.
        const ToolDecimal net = *price - mortgageLeft - commissionAmount - vat - extra;
        return ToolResult::success({
            amount(pick(arabic, "Selling Price", "سعر البيع"), *price),
            amount(pick(arabic, "Mortgage Payoff", "سداد الرهن"), mortgageLeft),
            amount(pick(arabic, "Agency + VAT", "الوكالة + الضريبة"), commissionAmount + vat),
            amount(pick(arabic, "Other Fees", "رسوم أخرى"), extra),
            amount(pick(arabic, "Estimated Net to Seller", "الصافي التقديري للبائع"), net, true, net < 0),
        });
    };
    return spec;
}

}  // namespace calculator_specs
