// Small rules of the chat page's frames.
#include "screens/ai_chat/chat_page_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace chat_panel_geometry {

// The panel is anchored to the bottom edge. With h = 800 and a factor of 0.6 it is 480 high and
// starts at y = 320.
QRect panelRect(QSize available, bool expanded, bool keyboardOpen, double heightFactor, bool rightToLeft) {
    const int w = available.width();
    const int h = available.height();
    const bool wide = w >= kWideFrom;
    // Below `kWideFrom`, or when expanded, the panel takes the full width. The min keeps the
    // compact panel from being wider than the area it sits in.
    const int width = (expanded || !wide) ? w : std::min(kCompactWidth, w);
    // An open keyboard gives the full height but does not touch the width, so a compact panel
    // stays compact.
    const int height = (expanded || keyboardOpen) ? h : static_cast<int>(std::lround(h * heightFactor));
    int x = (w - width) / 2;
    // A wide area puts the panel at the trailing edge: right, or left in a right-to-left layout.
    // When the panel is full width, both give 0, as does the centring above on a narrow area.
    if (wide) {
        x = rightToLeft ? 0 : w - width;
    }
    return QRect(x, h - height, width, height);
}

// An expanded panel covers the whole area in panelRect(), so it has no free corners to round.
int cornerRadius(bool expanded) {
    return expanded ? 0 : 26;
}

double dragged(double heightFactor, double dy, double height, bool expanded) {
    // An expanded panel ignores the factor, so dragging must not change it unseen. The height test
    // also keeps the division below away from zero.
    if (expanded || height <= 0) {
        return heightFactor;
    }
    // A positive `dy` makes the panel smaller. With a factor of 0.6, a `dy` of 80 and a height of
    // 800, the result is 0.5 before the limits are applied.
    return std::clamp(heightFactor - dy / height, kMinHeightFactor, kMaxHeightFactor);
}

}  // namespace chat_panel_geometry

namespace ai_workspace {

QList<Suggestion> suggestions(const QString& modeKey) {
    // Each entry is title, prompt, icon name, in that order. All three are strings, so a swapped
    // pair would still compile. Each mode returns four entries.
    if (modeKey == QLatin1String("law")) {
        return {{QStringLiteral("Understand a rule"),
                 QStringLiteral("Explain the real-estate rule I am asking about, its jurisdiction and what I should verify with a qualified professional."),
                 QStringLiteral("gavel")},
                {QStringLiteral("Review a checklist"),
                 QStringLiteral("Help me prepare a due-diligence checklist for an off-plan purchase. Ask me for the emirate and missing details first."),
                 QStringLiteral("checklist")},
                {QStringLiteral("Rental questions"),
                 QStringLiteral("Help me understand a rental agreement question. Ask for the emirate and the relevant clause before advising."),
                 QStringLiteral("description")},
                {QStringLiteral("Explain the next step"),
                 QStringLiteral("Explain the usual next steps in a property transaction and distinguish general guidance from legal advice."),
                 QStringLiteral("route")}};
    }
    if (modeKey == QLatin1String("maps")) {
        return {{QStringLiteral("Find a project"),
                 QStringLiteral("Help me find live projects that match my budget and preferred area. Ask me for the missing criteria first."),
                 QStringLiteral("map")},
                {QStringLiteral("Compare locations"),
                 QStringLiteral("Compare two areas for my client using available project data. Ask which areas and explain any data gaps."),
                 QStringLiteral("compare_arrows")},
                {QStringLiteral("Explore a developer"),
                 QStringLiteral("Help me explore projects from a developer. Ask which developer and show only supported project facts."),
                 QStringLiteral("apartment")},
                {QStringLiteral("Match a client brief"),
                 QStringLiteral("Help me turn my client brief into practical project search criteria and explain which facts still need checking."),
                 QStringLiteral("manage_search")}};
    }
    // The square brackets are part of the prompt text; nothing here fills them in.
    if (modeKey == QLatin1String("image")) {
        return {{QStringLiteral("Property campaign"),
                 QStringLiteral("Create a polished real-estate campaign visual for [property], aimed at [audience], in [format], using [brand colors]."),
                 QStringLiteral("campaign")},
                {QStringLiteral("Interior concept"),
                 QStringLiteral("Create an interior concept for [room type], in [style], using [colors], in [format]."), QStringLiteral("chair")},
                {QStringLiteral("Building concept"),
                 QStringLiteral("Create an architectural concept visual for [building style], with [location mood], in [format]."),
                 QStringLiteral("apartment")},
                {QStringLiteral("Social creative"),
                 QStringLiteral("Create a real-estate social media visual about [message], for [audience], using [brand colors], in [aspect ratio]."),
                 QStringLiteral("auto_awesome")}};
    }
    // The general set serves every other key, so "chat", "agent" and a key this function does not
    // know still get suggestions.
    return {{QStringLiteral("Compare my options"),
             QStringLiteral("Help me compare my property options. Ask for the options, budget and priorities, then explain the trade-offs."),
             QStringLiteral("compare_arrows")},
            {QStringLiteral("Work through the numbers"),
             QStringLiteral("Help me work through a property investment scenario using my assumptions. Ask for price, rent, costs and financing, and show the calculation assumptions."),
             QStringLiteral("calculate")},
            {QStringLiteral("Draft a client message"),
             QStringLiteral("Help me draft a clear client follow-up. Ask for the context and tone. Prepare a draft for me to review; do not send it."),
             QStringLiteral("sticky_note_2")},
            {QStringLiteral("Make a clear plan"),
             QStringLiteral("Help me break my real-estate question into a practical plan. Ask for the missing details and suggest one useful next step."),
             QStringLiteral("route")}};
}

int columns(int width) {
    return width >= 600 ? 2 : 1;
}

// Takes the 10-pixel gaps off before dividing. A width of 600 gives two tiles of 295, and 599
// gives one of 599. The division rounds down, so 601 also gives 295 and leaves one pixel over
// rather than overflowing the row.
int tileWidth(int width) {
    const int count = columns(width);
    return (width - 10 * (count - 1)) / count;
}

}  // namespace ai_workspace

namespace chat_history {

QString initials(const QString& name, const QString& email) {
    // The name wins, and the email is used only when the name is blank. Both are trimmed, so a
    // name of spaces counts as blank.
    QString source = name.trimmed();
    if (source.isEmpty()) {
        source = email.trimmed();
    }
    if (source.isEmpty()) {
        return QStringLiteral("U");
    }
    // Static, so the pattern is built once and not on each call. It splits names and email
    // addresses alike: "first.last@host" gives first, last, host and so "FL", while "sales@host"
    // gives "SH".
    static const QRegularExpression separators(QStringLiteral("[\\s@._]+"));
    const QStringList parts = source.split(separators, Qt::SkipEmptyParts);
    // Text made only of separators, such as "@.", passes the blank test above but leaves no parts,
    // and at(0) would then fail.
    if (parts.isEmpty()) {
        return QStringLiteral("U");
    }
    QString out = parts.at(0).left(1);
    // Parts after the second are ignored, so the result stays short for long names.
    if (parts.size() >= 2) {
        out += parts.at(1).left(1);
    }
    return out.toUpper();
}

QString savedIcon(const QString& type) {
    if (type == QLatin1String("conversation")) {
        return QStringLiteral("forum");
    }
    if (type == QLatin1String("project")) {
        return QStringLiteral("location_city");
    }
    // Types without an icon of their own, unknown ones included, get the bookmark, so a row is not
    // left without one.
    return QStringLiteral("bookmark_border");
}

}  // namespace chat_history
