// The second-generation filter sheet's values: the typed yield's check (Arabic digits and separators,
// the 0–100 bounds, 1e999), the yield's text form, the area entries and one price-movement chip at most.
#include "services/intelligence/intelligence_v2_filter_form.h"

#include <gtest/gtest.h>

namespace {

const QLocale kFormEnglish(QLocale::English);

// Each row types a text into a fresh form and checks the outcome, and for accepted texts also the
// minimum that filters() hands on. The locale is English throughout, so the Arabic and Persian
// digits and the decimal comma have to be read without help from it.
TEST(V2FilterForm, YieldTextIsCheckedOnlyAsANumberFrom0To100) {
    struct Case {
        const char16_t* typed;
        std::optional<double> applied;  // none: no minimum
        bool passes;
    };
    // Blank text passes with no minimum, which is not the same as "0": that passes with a minimum
    // of 0. Both ends of the range belong to it, so 100 passes and 100.01 fails, and 1e999 is too
    // large for a double and fails too.
    const Case cases[] = {
        {u"", std::nullopt, true},       {u"  ", std::nullopt, true},     {u"٧٫٥", 7.5, true},
        {u"۱۲", 12, true},                {u"7,5", 7.5, true},              {u"100", 100, true},
        {u"0", 0, true},                  {u"100.01", {}, false},           {u"-1", {}, false},
        {u"abc", {}, false},              {u"1e999", {}, false},
    };
    for (const Case& c : cases) {
        V2FilterForm form{IntelligenceV2Filters{}};
        form.yieldText = QString::fromUtf16(c.typed);
        const auto error = form.yieldError(kFormEnglish);
        EXPECT_EQ(!error.has_value(), c.passes) << form.yieldText.toStdString();
        if (c.passes) {
            EXPECT_EQ(form.filters().minYield, c.applied) << form.yieldText.toStdString();
        } else {
            EXPECT_EQ(*error, QStringLiteral("Enter a number from 0 to 100"));
        }
    }
    // The other direction, from stored filters to text: a whole number gets one decimal, so 5
    // shows as "5.0", while 7.25 keeps both of its decimals.
    IntelligenceV2Filters five;
    five.minYield = 5;
    EXPECT_EQ(V2FilterForm(five).yieldText, QStringLiteral("5.0"));
    five.minYield = 7.25;
    EXPECT_EQ(V2FilterForm(five).yieldText, QStringLiteral("7.25"));
}

TEST(V2FilterForm, AreaEntriesKeepAVanishedAreaAndChipsAreExclusive) {
    IntelligenceV2Filters current;
    current.area = QStringLiteral("Old Town");
    V2FilterForm form(current);
    // The empty entry leads and the selected area follows it. "Old Town" is then left out at its
    // own place in the list, so it appears once and the other areas keep their order.
    EXPECT_EQ(form.areaEntries({QStringLiteral("JVC"), QStringLiteral("Old Town"), QStringLiteral("Marina")}),
              (QStringList{QString(), QStringLiteral("Old Town"), QStringLiteral("JVC"), QStringLiteral("Marina")}));
    form.toggleSignal(IntelligenceV2Signal::rising);
    form.toggleSignal(IntelligenceV2Signal::falling);
    EXPECT_EQ(form.signal, IntelligenceV2Signal::falling);
    form.toggleSignal(IntelligenceV2Signal::falling);
    EXPECT_FALSE(form.signal);
}

}  // namespace
