// The calculators' decimal readers and writers: what a typed text reads as, and how an amount is written.
#include "services/tools/tool_numbers.h"

#include <gtest/gtest.h>

namespace tool_numbers_tests {

using namespace real_estate_tools_screen;

// The readers under test take an optional text. This helper fills it even for "", so an empty text
// and no text at all are separate cases; the second is passed as std::nullopt at the end of the
// first test.
std::optional<QString> typed(const char* s) {
    return QString::fromUtf8(s);
}

TEST(ToolNumbers, ParseReadsTypedTextWithCommasAndBlanks) {
    struct Row {
        const char* typed;
        const char* expected;  // nullptr: none
    };
    // Commas and outer blanks are dropped, but a blank between digits refuses the text. A digit on
    // one side of the point is enough, so "5." and ".5" read while "." does not. "1e50" is well
    // formed and still gives no value, while "1.5e3" reads as 1500.
    const Row rows[] = {
        {"1,800,000", "1800000"},
        {" 1,250.5 ", "1250.5"},
        {"5.", "5"},
        {".5", "0.5"},
        {"-3", "-3"},
        {"+2", "2"},
        {"1.5e3", "1500"},
        {"0", "0"},
        {"", nullptr},
        {"   ", nullptr},
        {"1.2.3", nullptr},
        {"abc", nullptr},
        {"NaN", nullptr},
        {"Infinity", nullptr},
        {"0x10", nullptr},
        {"1e", nullptr},
        {"12 34", nullptr},
        {"1e50", nullptr},
        {"-", nullptr},
        {".", nullptr},
    };
    for (const Row& row : rows) {
        const auto value = parseDouble(typed(row.typed));
        if (row.expected == nullptr) {
            EXPECT_FALSE(value.has_value()) << row.typed;
        } else {
            // ASSERT leaves the test here, because the next line would otherwise dereference an
            // empty optional. The other checks let the remaining rows run.
            ASSERT_TRUE(value.has_value()) << row.typed;
            EXPECT_EQ(*value, ToolDecimal(row.expected)) << row.typed;
        }
    }
    EXPECT_FALSE(parseDouble(std::nullopt).has_value());
}

// Zero is where the two readers part: positive refuses it and nonNegative returns it.
TEST(ToolNumbers, PositiveAndNonNegativeBoundsAtZero) {
    EXPECT_FALSE(positive(typed("0")).has_value());
    EXPECT_FALSE(positive(typed("-1")).has_value());
    EXPECT_EQ(*positive(typed("0.01")), ToolDecimal("0.01"));
    EXPECT_EQ(*nonNegative(typed("0")), ToolDecimal(0));
    EXPECT_FALSE(nonNegative(typed("-0.5")).has_value());
    EXPECT_FALSE(nonNegative(typed("x")).has_value());
}

TEST(ToolNumbers, Money2RoundsHalfAwayFromZeroToTwoDecimals) {
    struct Row {
        const char* amount;
        const char* written;
    };
    // 0.005 is exactly half a cent and moves away from zero to 0.01, as -0.005 does to -0.01.
    // 1.004999 lies just under the half and stays 1.00. -0.001 rounds to zero and must lose its
    // minus sign.
    const Row rows[] = {
        {"2500.5", "2500.50"},
        {"-3", "-3.00"},
        {"96000", "96000.00"},
        {"0.005", "0.01"},
        {"-0.005", "-0.01"},
        {"2.005", "2.01"},
        {"1.004999", "1.00"},
        {"-0.001", "0.00"},
        {"0", "0.00"},
        {"0.1", "0.10"},
        // Beyond a double's 15 to 17 digits, and still to the cent.
        {"123456789012345678901234567.125", "123456789012345678901234567.13"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(money2(ToolDecimal(row.amount)), QString::fromUtf8(row.written)) << row.amount;
    }
    // Values that are not finite are written as zero, which the annuity test below relies on for a
    // loan without months.
    EXPECT_EQ(money2(std::numeric_limits<ToolDecimal>::infinity()), QStringLiteral("0.00"));
    EXPECT_EQ(money2(-std::numeric_limits<ToolDecimal>::infinity()), QStringLiteral("0.00"));
    EXPECT_EQ(money2(std::numeric_limits<ToolDecimal>::quiet_NaN()), QStringLiteral("0.00"));
    EXPECT_EQ(aed(ToolDecimal(96000)), QStringLiteral("AED 96000.00"));
}

TEST(ToolNumbers, DecimalArithmeticKeepsCentsThatDoublesLose) {
    // 100.25 × 2 ÷ 100 is 2.005 exactly; as a double it is 2.00499… and would be written 2.00.
    const ToolDecimal commission = *parseDouble(typed("100.25")) * *parseDouble(typed("2")) / 100;
    EXPECT_EQ(money2(commission), QStringLiteral("2.01"));
    // The nearest double to 1.005 lies slightly below it and would round to 1.00.
    EXPECT_EQ(money2(*parseDouble(typed("1.005")) * 1), QStringLiteral("1.01"));
    // Compared without a tolerance: in doubles 0.1 + 0.2 is not equal to 0.3.
    EXPECT_EQ(*parseDouble(typed("0.1")) + *parseDouble(typed("0.2")), ToolDecimal("0.3"));
}

// One digit is the minimum, not a limit: 80 gains ".0", 12.50 loses its last zero, and 0.125 keeps
// all three digits.
TEST(ToolNumbers, ShortDecimalKeepsOneDigitAfterThePoint) {
    EXPECT_EQ(shortDecimal(ToolDecimal(80)), QStringLiteral("80.0"));
    EXPECT_EQ(shortDecimal(ToolDecimal("72.5")), QStringLiteral("72.5"));
    EXPECT_EQ(shortDecimal(ToolDecimal("12.50")), QStringLiteral("12.5"));
    EXPECT_EQ(shortDecimal(ToolDecimal("0.125")), QStringLiteral("0.125"));
    EXPECT_EQ(shortDecimal(ToolDecimal(-3)), QStringLiteral("-3.0"));
    EXPECT_EQ(shortDecimal(ToolDecimal(0)), QStringLiteral("0.0"));
}

TEST(ToolNumbers, RoundingAndWholePowers) {
    EXPECT_EQ(roundHalfAway(ToolDecimal("0.5")), ToolDecimal(1));
    EXPECT_EQ(roundHalfAway(ToolDecimal("-0.5")), ToolDecimal(-1));
    EXPECT_EQ(roundHalfAway(ToolDecimal("0.48")), ToolDecimal(0));
    EXPECT_EQ(roundHalfAway(ToolDecimal("295.2")), ToolDecimal(295));
    // The power is exact: 1.0816, 1.124864, 1.16985856, then 1.2166529024.
    EXPECT_EQ(powWhole(ToolDecimal("1.04"), ToolDecimal(5)), ToolDecimal("1.2166529024"));
    EXPECT_EQ(powWhole(ToolDecimal(7), ToolDecimal(0)), ToolDecimal(1));
    // An exponent this large must end as a value that is not finite, and must end at all: one
    // multiplication per step would never get through 1e30 steps.
    EXPECT_FALSE(isfinite(powWhole(ToolDecimal(10), ToolDecimal("1e30"))));
}

TEST(ToolNumbers, AnnuityPaymentWithAndWithoutInterest) {
    const ToolDecimal i = ToolDecimal("4.25") / 100 / 12;
    EXPECT_EQ(money2(annuityPayment(ToolDecimal(1200000), i, ToolDecimal(300))), QStringLiteral("6500.86"));
    // At a zero rate the usual annuity formula divides zero by zero, so the payment has to be the
    // plain share: 1200000 / 300 = 4000.
    EXPECT_EQ(money2(annuityPayment(ToolDecimal(1200000), 0, ToolDecimal(300))), QStringLiteral("4000.00"));
    // No months: no finite payment, written as 0.00.
    EXPECT_EQ(money2(annuityPayment(ToolDecimal(1200000), i, 0)), QStringLiteral("0.00"));
    EXPECT_EQ(money2(annuityPayment(ToolDecimal(1200000), 0, 0)), QStringLiteral("0.00"));
}

}  // namespace tool_numbers_tests
