/*
 * Feeds typed texts to amount_input::read and compares the outcome, and the value where a number
 * is expected. A table covers the unsigned reading, and a second test covers the argument that
 * admits a minus sign.
 */
#include "locale/amount_input.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using Outcome = amount_input::Reading::Outcome;

struct Case {
    const char16_t* typed;
    Outcome outcome;
    // Compared only when the outcome is a number; the 0 in the other rows is a filler.
    double value;
};

TEST(AmountInput, ReadsGroupedAndArabicIndicAmountsAndRefusesTheRest) {
    // The refused comma rows fix the grouping: "1500,000" has too long a first group, "1,50" too
    // short a last one.
    const Case cases[] = {
        {u"1,500,000", Outcome::number, 1500000},
        {u"  1500000 ", Outcome::number, 1500000},
        {u"1,500,000.75", Outcome::number, 1500000.75},
        {u"0.5", Outcome::number, 0.5},
        {u"١٬٥٠٠٬٠٠٠", Outcome::number, 1500000},
        {u"١٥٠٠٠٠٠٫٢٥", Outcome::number, 1500000.25},
        {u"۱,۲۰۰", Outcome::number, 1200},
        {u"1\u00A0250\u00A0000", Outcome::number, 1250000},
        {u"", Outcome::empty, 0},
        {u"   ", Outcome::empty, 0},
        {u"abc", Outcome::invalid, 0},
        {u"1,5,00", Outcome::invalid, 0},
        {u"1500,000", Outcome::invalid, 0},
        {u"1,50", Outcome::invalid, 0},
        {u",500", Outcome::invalid, 0},
        {u"12.", Outcome::invalid, 0},
        {u"1.2.3", Outcome::invalid, 0},
        {u"AED 1,000", Outcome::invalid, 0},
        {u"-5", Outcome::invalid, 0},
        {u"1e6", Outcome::invalid, 0},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const amount_input::Reading reading = amount_input::read(typed);
        EXPECT_EQ(reading.outcome, c.outcome) << typed.toStdString();
        if (c.outcome == Outcome::number) {
            EXPECT_DOUBLE_EQ(reading.value, c.value) << typed.toStdString();
        }
    }
}

TEST(AmountInput, NegativeAmountsOnlyWhenAllowed) {
    // Exact comparison works because 1000.5 has an exact binary form.
    EXPECT_EQ(amount_input::read(QStringLiteral("-1,000.5"), true).value, -1000.5);
    EXPECT_EQ(amount_input::read(QStringLiteral("-1,000.5")).outcome, Outcome::invalid);
}

}  // namespace
