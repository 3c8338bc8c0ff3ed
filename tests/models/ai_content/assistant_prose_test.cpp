// Prose lines of an answer: the direction each line reads in and the side it keeps.
#include "models/ai_content/assistant_prose.h"

#include <gtest/gtest.h>

namespace {

TEST(AssistantProseDirections, ListItemsKeepTheViewsSideAndReadInTheirOwnDirection) {
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    const Qt::LayoutDirection rtl = Qt::RightToLeft;
    struct Case {
        const char* text;
        Qt::LayoutDirection view;
        AssistantLineDirections expected;
        bool isolated;
    };
    for (const Case c : {
             // An Arabic project name in an English list: read right to left, the bullet on the left.
             Case{"- **حي السدر** from AED 1.2M", ltr, {ltr, rtl}, true},
             Case{"- **Marina Vista** from AED 1.85M", ltr, {ltr, ltr}, false},
             // An English name in an Arabic list keeps the list on the right.
             Case{"- **Marina Vista** من 1.85 مليون", rtl, {rtl, ltr}, true},
             Case{"2. 6.2 %", rtl, {rtl, ltr}, true},  // digits alone read left to right
             Case{"- ...", ltr, {ltr, ltr}, false},     // punctuation keeps the view's direction
             // Other lines stand on the side of their own direction.
             Case{"حي السدر يضم ثلاث وحدات", ltr, {rtl, rtl}, false},
             Case{"## Summary", rtl, {ltr, ltr}, false},
         }) {
        const QList<AssistantProseLine> lines = assistantProseLines(QString::fromUtf8(c.text), false);
        ASSERT_EQ(lines.size(), 1) << c.text;
        const AssistantLineDirections got = assistantLineDirections(lines.front(), false, c.view);
        EXPECT_EQ(got, c.expected) << c.text;
        const auto [open, close] = assistantLineIsolates(got);
        EXPECT_EQ(!open.isEmpty() && !close.isEmpty(), c.isolated) << c.text;
        if (c.isolated) {
            EXPECT_EQ(open.front().unicode(), got.reading == rtl ? 0x2067 : 0x2066) << c.text;
            EXPECT_EQ(close.front().unicode(), 0x2069) << c.text;
        }
    }
}

TEST(AssistantProseRuns, DoubleAsterisksAndBackticksAreDrawnNotShown) {
    const QList<AssistantInlineRun> runs =
        assistantInlineRuns(QString::fromUtf8("Yield **6.2 %** in `JVC` per [the index](https://x.example)"), false);
    const QList<AssistantInlineRun> expected = {{QStringLiteral("Yield "), false, false},
                                                {QStringLiteral("6.2 %"), true, false},
                                                {QStringLiteral(" in "), false, false},
                                                {QStringLiteral("JVC"), false, true},
                                                {QStringLiteral(" per the index"), false, false}};
    EXPECT_EQ(runs, expected);
}

}  // namespace
