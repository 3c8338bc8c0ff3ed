// How a prose part of an answer reads: its reading direction, its lines (gaps, headings, list items)
// and the bold and code runs inside a line. Pure functions; the content view draws what they give.
#pragma once

#include <QList>
#include <QString>

#include <Qt>

// The reading direction of a text by its first strong letter (Hebrew or Arabic script against Latin,
// Greek, Cyrillic and the other left-to-right scripts); digits alone read left to right; neither
// gives `fallback`.
[[nodiscard]] Qt::LayoutDirection assistantContentDirection(const QString& text, Qt::LayoutDirection fallback);

struct AssistantProseLine {
    enum class Kind { gap, plain, heading, item };
    Kind kind = Kind::plain;
    QString marker;   // a list item's marker as shown: "•" for "-" and "*", else as written
    QString content;  // the line without its marker or heading marks (links reduced to their labels)

    bool operator==(const AssistantProseLine&) const = default;
};

struct AssistantInlineRun {
    QString text;
    bool bold = false;
    bool code = false;

    bool operator==(const AssistantInlineRun&) const = default;
};

// The lines of a prose text; with `arabic`, a line that is one of the assistant's fixed phrases is
// replaced by its Arabic wording first.
[[nodiscard]] QList<AssistantProseLine> assistantProseLines(const QString& text, bool arabic);
// The runs of one line's content: links become their labels, **bold** and `code` runs lose their
// delimiters (and, with `arabic`, a run that is a fixed phrase is worded in Arabic).
[[nodiscard]] QList<AssistantInlineRun> assistantInlineRuns(const QString& content, bool arabic);
// The direction one prose line reads in: a list item in the view's (the answer's language), so that
// its bullet, its bold name and the rest keep the order of the other items whatever the name's script;
// any other line in the direction of its own first strong letter.
[[nodiscard]] Qt::LayoutDirection assistantLineDirection(const AssistantProseLine& line, bool arabic,
                                                         Qt::LayoutDirection viewDirection);
// A bold or code run as it stands in its line: in a first-strong isolate, so that a name in another
// script reads in its own direction without reordering what is around it ("**حي السدر** from AED 490K"
// keeps the name first in an English line); other runs as they are.
[[nodiscard]] QString assistantIsolatedRun(const AssistantInlineRun& run);

// The direction of a whole answer text: that of the first line of its first prose part.
[[nodiscard]] Qt::LayoutDirection assistantTextDirection(const QString& firstProse, bool arabic,
                                                         Qt::LayoutDirection fallback);
