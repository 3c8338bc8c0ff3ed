// The standard curriculum screens' rules.
#include "screens/academy/standard_state.h"

#include <QRegularExpression>
#include <QSet>

namespace academy_standard {

// The bounds are inclusive: 900 gives three columns, 899 and 580 give two, 579 gives one. The
// result is never below one.
int gridColumns(int width) {
    if (width >= 900) {
        return 3;
    }
    return width >= 580 ? 2 : 1;
}

// At 1100 wide or more this holds for text scales below 1.625, where 16 * 1.625 reaches 26.
bool wideLesson(int width, double textScale) { return width >= 1100 && 16 * textScale < 26; }

QStringList paragraphs(const ZeltoStandardLesson& lesson) {
    static const QRegularExpression blankLine(QStringLiteral("\\n\\s*\\n"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList pieces{lesson.subtitle, lesson.summary};
    // Only blank lines part the body; a single line break stays inside its paragraph.
    pieces += lesson.body.split(blankLine);
    QStringList kept;
    QSet<QString> seen;
    for (const QString& piece : pieces) {
        const QString trimmed = piece.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String(kNotesPlaceholder)) {
            continue;
        }
        // Pieces are compared without regard to case or spacing, but kept as written. If the
        // summary repeats the subtitle in capitals, only the subtitle remains.
        const QString normal = QString(trimmed).replace(spaces, QStringLiteral(" ")).toLower();
        if (seen.contains(normal)) {
            continue;
        }
        seen.insert(normal);
        kept.append(trimmed);
    }
    return kept;
}

std::optional<QUrl> browserAddress(const QString& text) {
    // A bare host name has no scheme, so it is refused like any other address that is not https.
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    // A user part ("https://zelto.ae@elsewhere.example/") would show one host and open another.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace academy_standard

LessonNavigation::LessonNavigation(ZeltoStandardLesson lesson, std::vector<ZeltoStandardLesson> lessons)
    : m_current(std::move(lesson)), m_lessons(std::move(lessons)) {
    if (m_lessons.empty()) {
        m_lessons.push_back(m_current);
    }
}

// Lessons are matched by id, and the first match counts; -1 means that the current one is not in
// the list.
int LessonNavigation::index() const {
    for (std::size_t at = 0; at < m_lessons.size(); ++at) {
        if (m_lessons[at].id == m_current.id) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

std::int64_t LessonNavigation::position() const {
    const int at = index();
    return at >= 0 ? at + 1 : m_current.partNumber;
}

bool LessonNavigation::canGoBack() const { return index() >= 1; }

bool LessonNavigation::canGoForward() const {
    const int at = index();
    return at >= 0 && at < static_cast<int>(m_lessons.size()) - 1;
}

// Without a match this compares 0 with a size of at least 1, so it is false.
bool LessonNavigation::isFinal() const { return index() + 1 == static_cast<int>(m_lessons.size()); }

// The lesson need not be in the list.
bool LessonNavigation::select(const ZeltoStandardLesson& lesson) {
    if (lesson.id == m_current.id) {
        return false;
    }
    m_current = lesson;
    return true;
}

bool LessonNavigation::previous() {
    return canGoBack() && select(m_lessons[static_cast<std::size_t>(index() - 1)]);
}

bool LessonNavigation::next() {
    return canGoForward() && select(m_lessons[static_cast<std::size_t>(index() + 1)]);
}
