// Prose lines of an answer: the direction each line reads in and the side it keeps.
#include "models/ai_content/assistant_prose.h"

#include <gtest/gtest.h>

namespace {

TEST(AssistantProseDirections, ListItemsReadInTheAnswersDirectionOtherLinesInTheirOwn) {
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    const Qt::LayoutDirection rtl = Qt::RightToLeft;
    struct Case {
        const char* text;
        Qt::LayoutDirection view;
        Qt::LayoutDirection expected;
    };
    for (const Case c : {
             // An Arabic project name in an English list: the item stays an English line.
             Case{"- **حي السدر** from AED 1.2M", ltr, ltr}, Case{"- حي السدر", ltr, ltr},
             // An English name in an Arabic list keeps the list Arabic.
             Case{"- **Marina Vista** من 1.85 مليون", rtl, rtl}, Case{"2. 6.2 %", rtl, rtl},
             // Other lines stand in their own direction; digits alone read left to right.
             Case{"حي السدر يضم ثلاث وحدات", ltr, rtl}, Case{"## Summary", rtl, ltr}, Case{"6.2 %", rtl, ltr},
             Case{"...", rtl, rtl},  // punctuation keeps the view's direction
         }) {
        const QList<AssistantProseLine> lines = assistantProseLines(QString::fromUtf8(c.text), false);
        ASSERT_EQ(lines.size(), 1) << c.text;
        EXPECT_EQ(assistantLineDirection(lines.front(), false, c.view), c.expected) << c.text;
    }
}

TEST(AssistantProseRuns, BoldAndCodeRunsStandInFirstStrongIsolates) {
    const QList<AssistantInlineRun> runs =
        assistantInlineRuns(QString::fromUtf8("**حي السدر** from `JVC`"), false);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(assistantIsolatedRun(runs.at(0)), QString::fromUtf8("\u2068حي السدر\u2069"));
    EXPECT_EQ(assistantIsolatedRun(runs.at(1)), QStringLiteral(" from "));
    EXPECT_EQ(assistantIsolatedRun(runs.at(2)), QStringLiteral("\u2068JVC\u2069"));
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
