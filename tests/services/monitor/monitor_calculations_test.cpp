// The monitor's investment formulas: results in decimal arithmetic and the bounds each input is held to.
#include "services/monitor/monitor_calculations.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

namespace calc = MonitorCalculations;
using real_estate_tools_screen::money2;

// Amounts are built from text so that 0.1 is exactly a tenth and never passes through a binary
// double.
ToolDecimal d(const char* text) { return ToolDecimal(text); }

TEST(MonitorCalculations, FormulasGiveThePartsFigures) {
    // The two rates add up to 6.1%, which is 61,000 of the price, and the 5,000 is a flat amount
    // on top.
    EXPECT_EQ(money2(calc::calculateTotalAcquisitionCost(d("1000000"), d("4"), d("2.1"), d("5000"))), "1066000.00");
    // At rate 0 the loan is simply spread over the months, 800,000 / 300. The usual annuity
    // formula would divide by zero here.
    EXPECT_EQ(money2(calc::calculateMortgage(d("800000"), d("0"), d("300"))), "2666.67");
    EXPECT_EQ(money2(calc::calculateMortgage(d("800000"), d("4.5"), d("300"))), "4446.66");
    EXPECT_EQ(money2(calc::calculateMortgage(d("0"), d("4.5"), d("1"))), "0.00");
    EXPECT_EQ(money2(calc::calculateRentalYield(d("60000"), d("1000000"))), "6.00");
    // A vacancy of 100% leaves no rent, so only the costs of 6,000 count against the 1,066,000:
    // the yield may be negative.
    EXPECT_EQ(money2(calc::calculateRentalYield(d("60000"), d("1066000"), d("6000"), d("100"))), "-0.56");
    // The last argument is monthly: 60,000 less 10% is 54,000, less 6,000 of costs is 48,000, less
    // 12 times 1,000 is 36,000.
    EXPECT_EQ(money2(calc::calculateCashFlow(d("60000"), d("10"), d("6000"), d("1000"))), "36000.00");
    EXPECT_EQ(money2(calc::calculateCapitalAppreciation(d("1000000"), d("1200000"))), "20.00");
    // The gain of 134,000 is reduced by the third argument to 114,000, and that is divided by the
    // invested 1,066,000.
    EXPECT_EQ(money2(calc::calculateROI(d("1200000"), d("1066000"), d("20000"))), "10.69");
    EXPECT_EQ(money2(calc::calculatePricePerSqft(d("2000000"), d("1000"))), "2000.00");
    // Decimal, not binary: 0.1 + 0.2 of a million is exactly 3,000 of fees.
    EXPECT_EQ(calc::calculateTotalAcquisitionCost(d("1000000"), d("0.1"), d("0.2"), d("0")), d("1003000"));
}

// When several inputs are out of bounds, the order of the checks decides the name. A principal of
// -1 is reported before the rate of 101 and the 0 months that come with it, and a vacancy of 101
// before costs of -1, although costs come earlier in the argument list.
TEST(MonitorCalculations, InputsOutOfBoundsRaiseNamingTheFirstOne) {
    const ToolDecimal nan = std::numeric_limits<ToolDecimal>::quiet_NaN();
    // The name is the argument the error must blame; a null message means that only the name is
    // compared.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* name;
        const char* message;
    } cases[] = {
        {"0 months", [] { (void)calc::calculateMortgage(d("0"), d("0"), d("0")); }, "months", nullptr},
        {"601 months", [] { (void)calc::calculateMortgage(d("0"), d("0"), d("601")); }, "months", nullptr},
        {"rate 100.5", [] { (void)calc::calculateMortgage(d("1"), d("100.5"), d("12")); }, "annualRate", "Maximum 100%"},
        {"negative principal", [] { (void)calc::calculateMortgage(d("-1"), d("101"), d("0")); }, "principal",
         "Must be finite and nonnegative"},
        {"price 0", [] { (void)calc::calculateTotalAcquisitionCost(d("0"), d("0"), d("0"), d("0")); }, "price",
         "Must be finite and positive"},
        {"price below 1e-9", [] { (void)calc::calculatePricePerSqft(d("0.0000000001"), d("1")); }, "price",
         "Must be finite and positive"},
        {"cost above 1e12", [] { (void)calc::calculateRentalYield(d("1"), d("1000000000001")); }, "price", nullptr},
        {"not a number", [nan] { (void)calc::calculateCashFlow(nan, d("0"), d("0"), d("0")); }, "annualRent", nullptr},
        {"vacancy tested before costs", [] { (void)calc::calculateRentalYield(d("1"), d("1"), d("-1"), d("101")); },
         "vacancyRate", nullptr},
        {"current before initial", [] { (void)calc::calculateCapitalAppreciation(d("0"), d("-1")); }, "current", nullptr},
        {"invested last", [] { (void)calc::calculateROI(d("1"), d("0"), d("1")); }, "invested", nullptr},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            // Reached only if the formula accepted its input; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const MonitorInvalidArgument& error) {
            EXPECT_EQ(error.name(), QString::fromLatin1(c.name)) << c.what;
            if (c.message != nullptr) {
                EXPECT_EQ(error.message(), QString::fromLatin1(c.message)) << c.what;
            }
        }
    }
}

}  // namespace
