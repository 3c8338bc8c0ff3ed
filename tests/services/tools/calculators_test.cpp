// The fifteen calculators: the figures of worked examples, the fallbacks of emptied fields, the messages of
// unusable input, and amounts that binary doubles would round to another cent.
#include "services/tools/calculator_specs.h"

#include <gtest/gtest.h>

namespace calculators_tests {

struct Expected {
    QString label;
    QString value;
    // Both flags default to false, so an expected row names them only when set: a third value
    // means highlighted, a fourth means warning.
    bool highlighted = false;
    bool warning = false;
};

// Runs `spec` on its opening texts overlaid with `typed`.
ToolResult run(const CalculatorSpec& spec, const ToolValues& typed) {
    ToolValues values;
    for (const ToolField& field : spec.fields) {
        values.insert(field.key, tool_fields::initialValue(field, spec.defaults));
    }
    for (auto it = typed.constBegin(); it != typed.constEnd(); ++it) {
        // insert() replaces the opening text. Typing "" therefore acts like a cleared field, while
        // leaving the key out keeps the opening text; many cases below depend on this difference.
        values.insert(it.key(), it.value());
    }
    return spec.compute(values);
}

void expectLines(const ToolResult& result, const QList<Expected>& expected) {
    ASSERT_TRUE(result.ok) << result.message.value_or(QString()).toStdString();
    // The sizes are asserted before the loop because it indexes both lists by the same position. A
    // failed ASSERT leaves this helper, and the calling test goes on.
    ASSERT_EQ(result.lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.lines[i].label, expected[i].label) << i;
        EXPECT_EQ(result.lines[i].value, expected[i].value) << expected[i].label.toStdString();
        EXPECT_EQ(result.lines[i].highlighted, expected[i].highlighted) << expected[i].label.toStdString();
        EXPECT_EQ(result.lines[i].warning, expected[i].warning) << expected[i].label.toStdString();
    }
}

QString valueOf(const ToolResult& result, const QString& label) {
    for (const ResultLine& line : result.lines) {
        if (line.label == label) {
            return line.value;
        }
    }
    // A missing label yields a marker text that names it, so a comparison with an expected amount
    // fails with a readable reason.
    return QStringLiteral("<no line ") + label + u'>';
}

void expectError(const ToolResult& result, const char* message) {
    EXPECT_FALSE(result.ok);
    // An unusable input gives no partial lines, just the message.
    EXPECT_TRUE(result.lines.isEmpty());
    EXPECT_EQ(result.message.value_or(QString()), QString::fromUtf8(message));
}

TEST(MortgageCalculators, MortgagePaymentAndTotals) {
    const CalculatorSpec spec = calculator_specs::mortgage(false);
    EXPECT_TRUE(spec.defaults.isEmpty());
    // The loan is 1,500,000 − 300,000 = 1,200,000 over 300 payments. The totals come from the
    // unrounded payment: 300 × 6500.86 would be 1,950,258.00, not the 1,950,257.16 expected here.
    expectLines(
        run(spec,
            {{"property_price", "1,500,000"}, {"down_payment", "300000"}, {"rate", "4.25"}, {"years", "25"}}),
        {{"Loan Amount", "AED 1200000.00"},
         {"Monthly payment", "AED 6500.86", true},
         {"Total Interest", "AED 750257.16"},
         {"Total Paid", "AED 1950257.16"}});
    // At zero interest the usual annuity formula would divide zero by zero, so the payment is
    // simply 1,200,000 / 300 = 4000.
    const ToolResult free = run(
        spec, {{"property_price", "1500000"}, {"down_payment", "300000"}, {"rate", "0"}, {"years", "25"}});
    EXPECT_EQ(valueOf(free, "Monthly payment"), "AED 4000.00");
    EXPECT_EQ(valueOf(free, "Total Interest"), "AED 0.00");
    const ToolResult tooShort =
        run(spec,
            {{"property_price", "1500000"}, {"down_payment", "300000"}, {"rate", "4.25"}, {"years", "0.04"}});
    // 0.04 years is 0.48 of a month, too short for a single payment. The calculator answers with
    // zeros and not with an error.
    EXPECT_EQ(valueOf(tooShort, "Monthly payment"), "AED 0.00");
    EXPECT_EQ(valueOf(tooShort, "Total Interest"), "AED 0.00");
    EXPECT_EQ(valueOf(tooShort, "Total Paid"), "AED 0.00");
    expectError(
        run(spec,
            {{"property_price", "1500000"}, {"down_payment", "1500000"}, {"rate", "4"}, {"years", "25"}}),
        "Loan amount must be greater than zero.");
    // The rate has no opening text, so leaving it out gives the same message as unreadable text
    // does below.
    expectError(run(spec, {{"property_price", "1500000"}, {"down_payment", "300000"}, {"years", "25"}}),
                "Enter valid property price, down payment, rate, and term.");
    expectError(run(spec, {{"property_price", "abc"}, {"down_payment", "3"}, {"rate", "4"}, {"years", "25"}}),
                "Enter valid property price, down payment, rate, and term.");
    const ToolResult arabic =
        run(calculator_specs::mortgage(true),
            {{"property_price", "1500000"}, {"down_payment", "1500000"}, {"rate", "4"}, {"years", "25"}});
    expectError(arabic, "يجب أن يكون مبلغ القرض أكبر من صفر.");
    // A huge price stays exact to the cent.
    const ToolResult huge = run(spec, {{"property_price", "123456789012345678901234.56"},
                                       {"down_payment", "0.01"},
                                       {"rate", "0"},
                                       {"years", "1"}});
    // The price has 26 significant digits, while a double holds about 16, so the subtracted cent
    // would be lost without decimal arithmetic.
    EXPECT_EQ(valueOf(huge, "Loan Amount"), "AED 123456789012345678901234.55");
}

TEST(MortgageCalculators, AffordabilityBuyerCheckAndEquityRelease) {
    const ToolResult afford = run(calculator_specs::affordability(), {{"income", "30000"}});
    // Half of the 30,000 income may go to payments, and no debts reduce it here.
    EXPECT_EQ(valueOf(afford, "Max monthly payment"), "AED 15000.00");
    // The loan whose payment over 300 months at 4.25 % is 15,000.
    EXPECT_EQ(valueOf(afford, "Max loan amount"), "AED 2768865.61");
    // Clearing the rate and the term falls back to their usual values and is not an error, so the
    // loan matches the one above.
    const ToolResult cleared =
        run(calculator_specs::affordability(), {{"income", "30000"}, {"rate", ""}, {"years", ""}});
    EXPECT_EQ(valueOf(cleared, "Max loan amount"), valueOf(afford, "Max loan amount"));
    // Debts of 15,000 equal the 50% limit exactly. Nothing is left for a payment, so reaching the
    // limit already counts as exceeding it.
    expectError(run(calculator_specs::affordability(), {{"income", "30000"}, {"debts", "15000"}}),
                "Existing debts already exceed the 50% DBR limit.");
    expectError(run(calculator_specs::affordability(), {}), "Enter a valid monthly income.");

    const CalculatorSpec buyer = calculator_specs::buyerQualification(false);
    // The required cash is 26% of the budget. Having exactly that amount qualifies, with a buffer
    // of zero.
    expectLines(run(buyer, {{"budget", "1000000"}, {"cash", "260000"}}),
                {{"Required Cash", "AED 260000.00"},
                 {"Available Cash", "AED 260000.00"},
                 {"Pre-Qualified", "Yes - AED 0.00 buffer", true}});
    // 260,000 required less 200,000 available leaves 60,000 missing, shown as a warning.
    EXPECT_EQ(run(buyer, {{"budget", "1000000"}, {"cash", "200000"}}).lines.last().value,
              "AED 60000.00 needed");
    EXPECT_TRUE(run(buyer, {{"budget", "1000000"}, {"cash", "200000"}}).lines.last().warning);
    expectError(run(buyer, {{"budget", "1000000"}}), "Enter valid budget and available cash.");

    const CalculatorSpec refinance = calculator_specs::refinance();
    const ToolResult over = run(refinance, {{"value", "1000000"}, {"outstanding", "900000"}});
    // 80% of 1,000,000 allows 800,000, so 900,000 outstanding is 100,000 too much. The new payment
    // is worked out on the 800,000 limit, not on the debt, which is why a mortgage of that size
    // gives the expected figure.
    expectLines(
        over,
        {{"Max borrowing (80.0% LTV)", "AED 800000.00"},
         {"Over-leveraged by", "AED 100000.00", true, true},
         {"New monthly payment",
          valueOf(
              run(calculator_specs::mortgage(false),
                  {{"property_price", "800000"}, {"down_payment", "0"}, {"rate", "4.25"}, {"years", "25"}}),
              "Monthly payment")}});
    EXPECT_EQ(run(refinance, {{"value", "1000000"}, {"max_ltv", "72.5"}}).lines.first().label,
              "Max borrowing (72.5% LTV)");
    // The term is rounded to whole years here: 0.4 becomes 0 and gives no payment, although it
    // would be almost five months. Below, 24.6 becomes 25 and matches the default term.
    EXPECT_EQ(valueOf(run(refinance, {{"value", "1000000"}, {"years", "0.4"}}), "New monthly payment"),
              "AED 0.00");
    EXPECT_EQ(valueOf(run(refinance, {{"value", "1000000"}, {"years", "24.6"}}), "New monthly payment"),
              valueOf(run(refinance, {{"value", "1000000"}}), "New monthly payment"));
}

TEST(MortgageCalculators, RemainingBalance) {
    using real_estate_tools_screen::remainingBalance;
    const ToolDecimal principal(1200000);
    // Before any payment the whole principal is still owed.
    EXPECT_EQ(remainingBalance(0, principal, ToolDecimal("4.25")), principal);
    EXPECT_EQ(remainingBalance(25, principal, 0), ToolDecimal(0));
    // Past the 25-year term the balance stops at zero and does not turn negative.
    EXPECT_EQ(remainingBalance(40, principal, 0), ToolDecimal(0));
    // With interest, the division and power steps leave a tiny decimal remainder at the end of the
    // term, so this is a bound and not an equality.
    EXPECT_LT(remainingBalance(25, principal, ToolDecimal("4.25")), ToolDecimal("0.000001"));
    // Without interest the debt falls evenly: 5 of 25 years repay a fifth, leaving 960,000.
    EXPECT_EQ(real_estate_tools_screen::money2(remainingBalance(5, principal, 0)), "960000.00");
}

TEST(InvestmentCalculators, RentalRoiFlipAndSellerNet) {
    const CalculatorSpec roi = calculator_specs::rentalRoi(false);
    // Rent is 6,500 × 12 × 95% = 74,100, and costs of 24,000 leave 50,100. The gross figure
    // already includes the vacancy: 74,100 / 900,000 is 8.23%, and 50,100 / 900,000 is 5.57%.
    expectLines(run(roi, {{"price", "900,000"}, {"rent", "6,500"}, {"costs", "24000"}, {"occupancy", "95"}}),
                {{"Annual Rent", "AED 74100.00"},
                 {"Net Income", "AED 50100.00"},
                 {"Gross ROI", "8.23%"},
                 {"Net yield", "5.57%", true}});
    // A cleared occupancy is refused, whereas cleared costs are accepted in the next check.
    expectError(run(roi, {{"price", "900000"}, {"rent", "6500"}, {"occupancy", ""}}),
                "Enter valid price, rent, costs, and occupancy.");
    EXPECT_TRUE(run(roi, {{"price", "900000"}, {"rent", "6500"}, {"costs", ""}}).ok);
    expectError(run(roi, {{"price", "900000"}, {"rent", "6500"}, {"occupancy", "100.5"}}),
                "Occupancy cannot exceed 100%.");
    // Zero occupancy is valid input and differs from an empty field: it gives no rent, not an
    // error.
    EXPECT_EQ(run(roi, {{"price", "900000"}, {"rent", "6500"}, {"occupancy", "0"}}).lines.first().value,
              "AED 0.00");

    // Costs add up to 1,385,000, so selling at 1,650,000 earns 265,000. The ROI divides this by
    // the total investment, not by the purchase price.
    expectLines(run(calculator_specs::propertyFlip(false),
                    {{"buy", "1200000"}, {"reno", "150000"}, {"fees", "35000"}, {"sell", "1650000"}}),
                {{"Total Investment", "AED 1385000.00"},
                 {"Estimated Profit", "AED 265000.00", true},
                 {"ROI", "19.13%"}});
    // The renovation amount must be given, even as 0. The loss case below enters it and leaves out
    // just the fees, which is accepted.
    expectError(run(calculator_specs::propertyFlip(false), {{"buy", "1200000"}, {"sell", "1650000"}}),
                "Enter valid purchase, renovation, fees, and selling price.");
    const ToolResult loss =
        run(calculator_specs::propertyFlip(false), {{"buy", "100"}, {"reno", "0"}, {"sell", "50"}});
    // The minus sign stands between the currency and the amount.
    EXPECT_EQ(loss.lines[1].value, "AED -50.00");
    EXPECT_TRUE(loss.lines[1].warning);

    const ToolResult net = run(calculator_specs::sellerNet(false),
                               {{"selling_price", "1500000"}, {"mortgage", "600000"}, {"extra", "5000"}});
    // The agency takes 2% of 1,500,000, which is 30,000, and 5% VAT on that makes 31,500. Taking
    // off the mortgage, this fee and the extra 5,000 leaves 863,500.
    EXPECT_EQ(valueOf(net, "Agency + VAT"), "AED 31500.00");
    EXPECT_EQ(valueOf(net, "Estimated Net to Seller"), "AED 863500.00");
    const ToolResult under =
        run(calculator_specs::sellerNet(true), {{"selling_price", "100"}, {"mortgage", "600"}});
    EXPECT_EQ(under.lines.last().label, QString::fromUtf8("الصافي التقديري للبائع"));
    // A mortgage larger than the price gives a negative net, which is still a result but carries a
    // warning.
    EXPECT_TRUE(under.lines.last().warning);
}

TEST(InvestmentCalculators, RentVersusBuy) {
    const CalculatorSpec spec = calculator_specs::rentVsBuy();
    // The opening values are a five-year stay and 4% growth: rent is 8,000 × 60 = 480,000 and the
    // value is 1,500,000 × 1.04^5. The last line is the difference of the two costs, 480,000 −
    // 19,893.68.
    expectLines(run(spec, {{"price", "1500000"}, {"rent", "8000"}}),
                {{"Total rent paid", "AED 480000.00"},
                 {"Net cost to own", "AED 19893.68"},
                 {"Est. property value at exit", "AED 1824979.35"},
                 {"Buying wins by", "AED 460106.32", true}});
    // A cleared appreciation means no growth; it does not bring back the opening 4%.
    EXPECT_EQ(valueOf(run(spec, {{"price", "1500000"}, {"rent", "8000"}, {"appreciation", ""}}),
                      "Est. property value at exit"),
              "AED 1500000.00");
    // A stay of 0.4 years rounds to none: the owner's cost is the 7 % of buying, and renting wins by it.
    expectLines(run(spec, {{"price", "1500000"}, {"rent", "8000"}, {"years", "0.4"}}),
                {{"Total rent paid", "AED 0.00"},
                 {"Net cost to own", "AED 105000.00"},
                 {"Est. property value at exit", "AED 1500000.00"},
                 {"Renting wins by", "AED 105000.00", true, true}});
    expectError(run(spec, {{"price", "1500000"}}), "Enter a valid price and monthly rent.");
}

TEST(FeeCalculators, DldFeesWithTheTrusteeStep) {
    const CalculatorSpec spec = calculator_specs::dldFees(false);
    // VAT is 5% of the 30,000 commission, not of the price. The five lines add up to 96,280.
    expectLines(run(spec, {{"price", "1500000"}}), {{"DLD 4%", "AED 60000.00"},
                                                    {"Trustee Fee", "AED 4200.00"},
                                                    {"Title Deed", "AED 580.00"},
                                                    {"Commission", "AED 30000.00"},
                                                    {"VAT on Agency", "AED 1500.00"},
                                                    {"Estimated Total Fees", "AED 96280.00", true}});
    // The trustee fee steps up at exactly 500,000: one fil-sized cent below it still pays the
    // lower fee.
    EXPECT_EQ(valueOf(run(spec, {{"price", "499999.99"}}), "Trustee Fee"), "AED 2100.00");
    EXPECT_EQ(valueOf(run(spec, {{"price", "500000"}}), "Trustee Fee"), "AED 4200.00");
    // 16,000 + 2,100 + 580 + 8,000 + 400 = 27,080, which shows that the total uses the lower
    // trustee fee.
    EXPECT_EQ(valueOf(run(spec, {{"price", "400000"}}), "Estimated Total Fees"), "AED 27080.00");
    expectError(run(spec, {{"price", "0"}}), "Enter a valid property price.");
}

TEST(FeeCalculators, CashToClose) {
    const CalculatorSpec spec = calculator_specs::closingCost();
    const ToolResult financed = run(spec, {{"price", "1500000"}});
    // The registration is 0.25% of the 1,200,000 loan plus a fixed 290, so 3,290. Trustee and
    // title deed are 4,200 + 580.
    expectLines(financed, {{"Down payment (20.0%)", "AED 300000.00"},
                           {"DLD transfer (4%)", "AED 60000.00"},
                           {"Agency + 5% VAT", "AED 31500.00"},
                           {"Trustee + title deed", "AED 4780.00"},
                           {"Mortgage registration", "AED 3290.00"},
                           {"Total cash needed", "AED 399570.00", true}});
    const ToolResult cash = run(spec, {{"price", "1500000"}, {"mortgage", "No"}});
    EXPECT_EQ(cash.lines.size(), 5);
    // The total falls by exactly the 3,290 registration; the down payment line stays at 20% even
    // for a cash purchase.
    EXPECT_EQ(valueOf(cash, "Total cash needed"), "AED 396280.00");
    // A down payment of 100% with the mortgage still chosen leaves a loan of zero, so just the
    // fixed 290 remains and the line is kept.
    EXPECT_EQ(valueOf(run(spec, {{"price", "1500000"}, {"down_pct", "100"}}), "Mortgage registration"),
              "AED 290.00");
    EXPECT_EQ(run(spec, {{"price", "1500000"}, {"down_pct", "12.5"}}).lines.first().label,
              "Down payment (12.5%)");
    // An empty choice is a cash purchase; no choice sent at all is a financed one.
    EXPECT_EQ(run(spec, {{"price", "1500000"}, {"mortgage", ""}}).lines.size(), 5);
    // Passed straight to compute(), because run() would fill in the opening text for the missing
    // choice.
    ToolValues withoutChoice = {{"price", "1500000"}, {"down_pct", "20"}, {"agency_pct", "2"}};
    EXPECT_EQ(spec.compute(withoutChoice).lines.size(), 6);
}

TEST(FeeCalculators, CommissionGoldenVisaAndArea) {
    const CalculatorSpec spec = calculator_specs::commission(false);
    // The gross is 2% of the price, and the opening split gives the agent 90% of it.
    expectLines(run(spec, {{"price", "1500000"}}), {{"Gross Commission", "AED 30000.00"},
                                                    {"Your Commission", "AED 27000.00", true},
                                                    {"Broker / Platform Share", "AED 3000.00"}});
    // A share of exactly 100% is allowed; the next check shows that 100.01 is already refused.
    EXPECT_EQ(valueOf(run(spec, {{"price", "1500000"}, {"agent_split", "100"}}), "Broker / Platform Share"),
              "AED 0.00");
    expectError(run(spec, {{"price", "1500000"}, {"agent_split", "100.01"}}),
                "Your share cannot exceed 100%.");
    // 100.25 × 2 % is 2.005: a double holds 2.00499… and would write 2.00.
    EXPECT_EQ(valueOf(run(spec, {{"price", "100.25"}, {"agent_split", "100"}}), "Gross Commission"),
              "AED 2.01");

    const CalculatorSpec visa = calculator_specs::goldenVisa(false);
    EXPECT_EQ(run(visa, {{"property_value", "2100000"}}).lines.last().label, "Potentially Eligible");
    const ToolResult gap = run(visa, {{"property_value", "2500000"}, {"mortgage_outstanding", "600000"}});
    // The test is on equity, not on value: 2,500,000 − 600,000 = 1,900,000 falls 100,000 short of
    // 2,000,000 although the property is worth more.
    expectLines(gap, {{"Property Value", "AED 2500000.00"},
                      {"Estimated Equity", "AED 1900000.00"},
                      {"Cash gap", "AED 100000.00", true, true}});
    // With 500,000 outstanding the equity is exactly 2,000,000, and the threshold itself
    // qualifies.
    EXPECT_EQ(
        run(visa, {{"property_value", "2500000"}, {"mortgage_outstanding", "500000"}}).lines.last().value,
        "Yes - AED 2M+ value/equity");

    const CalculatorSpec area = calculator_specs::sqftConverter(false);
    expectLines(run(area, {{"sqft", "1000"}}),
                {{"Square Feet", "1000.00 sqft", true}, {"Square Meters", "92.90 sqm"}});
    // Either unit may be typed and the other is derived from it; the square feet line comes first
    // and is highlighted in both cases.
    expectLines(run(area, {{"sqm", "100"}}),
                {{"Square Feet", "1076.39 sqft", true}, {"Square Meters", "100.00 sqm"}});
    // Zeros count as not entered, so they give the same message as two untouched fields.
    expectError(run(area, {{"sqft", "0"}, {"sqm", "0"}}), "Enter either square feet or square meters.");
    expectError(run(area, {}), "Enter either square feet or square meters.");
}

TEST(PaymentPlanCalculators, OffPlanPlan) {
    const CalculatorSpec spec = calculator_specs::offPlanPlan();
    // 20% down and 40% at handover leave 40%, or 720,000, for construction, split into 8
    // installments of 90,000. The 4% fee is charged on the full price, outside this split.
    expectLines(run(spec, {{"price", "1800000"}}), {{"Down payment (20.0%)", "AED 360000.00", true},
                                                    {"DLD fee (4%, on booking)", "AED 72000.00"},
                                                    {"8 installments of", "AED 90000.00"},
                                                    {"During-construction total", "AED 720000.00"},
                                                    {"Handover (40.0%)", "AED 720000.00"}});
    // 60% down plus the opening 40% at handover is exactly 100%. That is allowed and leaves
    // nothing for the installments; 70% makes 110% and is refused below.
    const ToolResult none = run(spec, {{"price", "1800000"}, {"down_pct", "60"}});
    EXPECT_EQ(valueOf(none, "During-construction total"), "AED 0.00");
    EXPECT_EQ(valueOf(none, "8 installments of"), "AED 0.00");
    expectError(run(spec, {{"price", "1800000"}, {"down_pct", "70"}}),
                "Down payment + handover cannot exceed 100%.");
    // The label shows a whole number, but the division keeps the fraction: 720,000 / 8.4 =
    // 85,714.29.
    EXPECT_EQ(valueOf(run(spec, {{"price", "1800000"}, {"installments", "8.4"}}), "8 installments of"),
              "AED 85714.29");
    // A cleared count falls back to the opening 8.
    EXPECT_EQ(valueOf(run(spec, {{"price", "1800000"}, {"installments", ""}}), "8 installments of"),
              "AED 90000.00");
}

TEST(PaymentPlanCalculators, ChequePlanner) {
    const CalculatorSpec spec = calculator_specs::chequePlanner();
    EXPECT_EQ(tool_fields::initialValue(spec.fields[1], spec.defaults), "1");
    // Move-in cash holds one cheque, not the year's rent: 24,000 + 5,040 + 4,800 + 220 = 34,060.
    // The agency fee is 5% of the rent with 5% VAT on top.
    expectLines(run(spec, {{"annual_rent", "96000"}, {"cheques", "4"}}),
                {{"Per cheque", "AED 24000.00"},
                 {"Agency fee + 5% VAT", "AED 5040.00"},
                 {"Security deposit (5%)", "AED 4800.00"},
                 {"Ejari", "AED 220.00"},
                 {"Move-in cash needed", "AED 34060.00", true}});
    // The form opens with one cheque, so the full 96,000 is due at once and the sum is 106,060.
    EXPECT_EQ(valueOf(run(spec, {{"annual_rent", "96000"}}), "Move-in cash needed"), "AED 106060.00");
    // Clearing the field is not the same as leaving it alone: the fallback is 4 cheques, so each
    // is 24,000, while the untouched form uses 1.
    EXPECT_EQ(valueOf(run(spec, {{"annual_rent", "96000"}, {"cheques", ""}}), "Per cheque"), "AED 24000.00");
    expectError(run(spec, {{"annual_rent", ""}}), "Enter a valid annual rent.");
}

}  // namespace calculators_tests
