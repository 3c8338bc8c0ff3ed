// Prose lines of assistant answers: direction, list items, headings and inline runs.
#include "models/ai_content/assistant_prose.h"

#include "models/ai_content/assistant_content_texts.h"

#include <QRegularExpression>

namespace {

// Splits prose into typed lines and styled runs and works out which way each piece reads.
// assistantProseLines classifies whole lines, and assistantInlineRuns then breaks a line's content
// into plain, bold and code runs, which assistantIsolatedRun can wrap for display. The direction
// functions share one scan for the first strong letter and differ in the text they feed it and in
// their fallback. Fixed phrases are translated before a line is classified or measured, so the
// result fits the text the user sees.
bool proseRightToLeftLetter(char16_t c) {
    // The gaps between the ranges leave out Arabic vowel marks and digits, which must not decide a
    // direction by themselves.
    return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x066F) ||
           (c >= 0x0671 && c <= 0x06D3) || c == 0x06D5 || (c >= 0x06E5 && c <= 0x06E6) ||
           (c >= 0x06EE && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FC) || c == 0x06FF ||
           (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08C9);
}

bool proseLeftToRightLetter(char16_t c) {
    // The last range stops just below the UTF-16 surrogates at 0xD800, so an emoji stored as a
    // surrogate pair decides nothing.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x00C0 && c <= 0x02AF) ||
           (c >= 0x0370 && c <= 0x058F) || (c >= 0x0900 && c <= 0x1FFF) || (c >= 0x2C00 && c <= 0xD7FF);
}

bool proseDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

}  // namespace

Qt::LayoutDirection assistantContentDirection(const QString& text, Qt::LayoutDirection fallback) {
    bool digit = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (proseRightToLeftLetter(c)) {
            return Qt::RightToLeft;
        }
        if (proseLeftToRightLetter(c)) {
            return Qt::LeftToRight;
        }
        // A digit is only remembered, as a letter further on outranks it: "3 شقق" reads right to
        // left, "12%" left to right, and "..." or an empty text takes the fallback.
        digit = digit || proseDigit(c);
    }
    return digit ? Qt::LeftToRight : fallback;
}

QList<AssistantProseLine> assistantProseLines(const QString& text, bool arabic) {
    // White space is required after the marker, so "-5%", "3.5 rooms" and "**Name**" are not taken
    // for list items, while "12) Fees" gives the marker "12)" and the content "Fees".
    static const QRegularExpression item(
        QStringLiteral(R"(^\s*([-*•]|[0-9\x{0660}-\x{0669}\x{06F0}-\x{06F9}]+[.)])\s+(\S.*)$)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heading(QStringLiteral(R"(^#{1,6}\s+)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QList<AssistantProseLine> lines;
    // Empty pieces are kept, so a blank line becomes a gap and an empty text gives a single gap
    // line.
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = assistantInterfaceCopy(raw.trimmed(), arabic);
        if (line.isEmpty()) {
            lines.append({AssistantProseLine::Kind::gap, {}, {}});
            continue;
        }
        if (const QRegularExpressionMatch match = item.match(line); match.hasMatch()) {
            QString marker = match.captured(1);
            if (marker == QLatin1String("-") || marker == QLatin1String("*")) {
                marker = QString(QChar(0x2022));
            }
            lines.append({AssistantProseLine::Kind::item, marker, match.captured(2)});
            continue;
        }
        if (const QRegularExpressionMatch match = heading.match(line); match.hasMatch()) {
            lines.append({AssistantProseLine::Kind::heading, {}, line.mid(match.capturedEnd())});
            continue;
        }
        lines.append({AssistantProseLine::Kind::plain, {}, line});
    }
    return lines;
}

QList<AssistantInlineRun> assistantInlineRuns(const QString& content, bool arabic) {
    static const QRegularExpression link(QStringLiteral(R"(\[([^\]]+)\]\([^)]+\))"));
    static const QRegularExpression runs(QStringLiteral(R"(\*\*(.+?)\*\*|`([^`]+)`)"));
    // Links go first, so that a link inside bold still yields a bold label. Every position below
    // refers to this shortened text, not to `content`.
    const QString text = QString(content).replace(link, QStringLiteral("\\1"));
    QList<AssistantInlineRun> out;
    qsizetype position = 0;
    QRegularExpressionMatchIterator matches = runs.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > position) {
            out.append({text.mid(position, match.capturedStart() - position), false, false});
        }
        // An alternative that took no part has a captured start of -1, so group 1 tells bold from
        // code.
        const bool bold = match.capturedStart(1) >= 0;
        out.append({assistantInterfaceCopy(match.captured(bold ? 1 : 2), arabic), bold, !bold});
        position = match.capturedEnd();
    }
    if (position < text.size()) {
        out.append({text.mid(position), false, false});
    }
    return out;
}

Qt::LayoutDirection assistantTextDirection(const QString& firstProse, bool arabic, Qt::LayoutDirection fallback) {
    QString first = firstProse.section(QLatin1Char('\n'), 0, 0);
    // Bold marks would keep a line such as "**Approve**" from matching the phrase table, and its
    // direction would then come from the English word.
    first.remove(QStringLiteral("**"));
    return assistantContentDirection(assistantInterfaceCopy(first.trimmed(), arabic), fallback);
}

Qt::LayoutDirection assistantLineDirection(const AssistantProseLine& line, bool arabic,
                                           Qt::LayoutDirection viewDirection) {
    if (line.kind == AssistantProseLine::Kind::item) {
        return viewDirection;
    }
    QString bare = line.content;
    bare.remove(QStringLiteral("**"));
    return assistantContentDirection(assistantInterfaceCopy(bare.trimmed(), arabic), viewDirection);
}

QString assistantIsolatedRun(const AssistantInlineRun& run) {
    // The isolates are invisible but real characters: a wrapped run is two longer than run.text,
    // so offsets into one don't fit the other.
    if (!run.bold && !run.code) {
        return run.text;
    }
    // FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE.
    return QChar(0x2068) + run.text + QChar(0x2069);
}
