// How a prose part of an answer reads: its reading direction, its lines (gaps, headings, list items)
// and the bold and code runs inside a line. Pure functions; the content view draws what they give.
#pragma once

#include <QList>
#include <QString>

#include <Qt>

#include <utility>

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
// How one prose line stands in its view: the direction its own text reads in, and the side it keeps.
// A list item keeps the view's side for its marker and alignment (an Arabic project name in an English
// list reads right to left, its bullet still on the left, so the list stays on one side); any other
// line stands on the side of its own direction.
struct AssistantLineDirections {
    Qt::LayoutDirection side = Qt::LeftToRight;
    Qt::LayoutDirection reading = Qt::LeftToRight;

    bool operator==(const AssistantLineDirections&) const = default;
};
[[nodiscard]] AssistantLineDirections assistantLineDirections(const AssistantProseLine& line, bool arabic,
                                                              Qt::LayoutDirection viewDirection);
// The marks that make a line's content read in its own direction inside a paragraph of the view's:
// an isolate opened before the content and closed after it, or nothing when the two agree.
[[nodiscard]] std::pair<QString, QString> assistantLineIsolates(const AssistantLineDirections& directions);

// The direction of a whole answer text: that of the first line of its first prose part.
[[nodiscard]] Qt::LayoutDirection assistantTextDirection(const QString& firstProse, bool arabic,
                                                         Qt::LayoutDirection fallback);
