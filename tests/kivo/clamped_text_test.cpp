// Clamped text: where the lines break, where the ellipsis falls, and the room the widget asks for.
#include "kivo/pages/clamped_text.h"
#include "ui/controls/painted_text.h"

#include "ui/presentation/design_context.h"

#include <QFontMetricsF>

#include <cmath>

#include <gtest/gtest.h>

namespace {

QFont bodyFont() {
    return design::font(design::theme().text.bodyMedium);
}

}  // namespace

TEST(ClampedTextLines, BreakAtTheLimitWithAnEllipsis) {
    const QFont font = bodyFont();
    const QString words = QStringLiteral("one two three four five six seven eight nine ten");
    const double narrow = QFontMetricsF(font).horizontalAdvance(QStringLiteral("three four")) + 2;
    struct Case {
        const char* name;
        QString text;
        int maxLines;
        qsizetype lines;
        bool lastElided;
    };
    const QList<Case> cases = {
        {"empty has no lines", QString(), 2, 0, false},
        {"short fits on one", QStringLiteral("one"), 1, 1, false},
        {"one line cut", words, 1, 1, true},
        {"two lines cut", words, 2, 2, true},
        {"no limit runs on", words, 0, 5, false},
        {"a line break in the rest reads as a space", QStringLiteral("one two\nthree four five six"), 1, 1,
         true},
        {"a line break of the text's own starts a line", QStringLiteral("one\ntwo"), 0, 2, false},
    };
    for (const Case& c : cases) {
        const QStringList lines = painted_text::lines(font, c.text, narrow, c.maxLines);
        if (c.maxLines == 0) {
            EXPECT_GE(lines.size(), c.lines) << c.name;
        } else {
            EXPECT_EQ(lines.size(), c.lines) << c.name;
        }
        if (!lines.isEmpty()) {
            EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.lastElided) << c.name;
            EXPECT_FALSE(lines.last().contains(u'\n')) << c.name;
        }
        for (const QString& line : lines) {
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), narrow + 0.5) << c.name;
        }
    }
}

TEST(ClampedTextWidget, AsksForItsLinesAndIsNamedByItsText) {
    const QString words = QStringLiteral("one two three four five six seven eight nine ten");
    ClampedText text(words, design::theme().text.bodyMedium, Qt::black, 2);
    EXPECT_EQ(text.accessibleName(), words);
    const int line = static_cast<int>(std::ceil(QFontMetricsF(bodyFont()).lineSpacing()));
    EXPECT_EQ(text.heightForWidth(2000), line);
    EXPECT_EQ(text.heightForWidth(60), 2 * line);
    EXPECT_EQ(text.linesAt(60).size(), 2);

    ClampedText empty(QString(), design::theme().text.bodyMedium, Qt::black, 3);
    EXPECT_EQ(empty.heightForWidth(200), 0);
    EXPECT_EQ(empty.minimumSizeHint().height(), 0);
}
