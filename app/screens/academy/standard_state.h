// The standard curriculum screens' rules without a window: the lesson grid's columns, the lesson
// screen's list, position and moves (lessons compared by id), the notes' paragraphs, and the addresses
// the screens hand to the browser (https only).
#pragma once

#include "networks/academy/zelto_standard_api.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace academy_standard {

// 3 columns from 900, 2 from 580, else 1.
[[nodiscard]] int gridColumns(int width);
// The lesson content's wide form: 1100 wide or more while 16 points stay under 26 at the text scale.
[[nodiscard]] bool wideLesson(int width, double textScale);
// The notes: subtitle, summary, then the body's blank-line pieces; trimmed, the empty and the
// placeholder dropped, and a piece already seen (ignoring case and spacing) dropped.
[[nodiscard]] QStringList paragraphs(const ZeltoStandardLesson& lesson);
// A video, trailer or public page opens only over https; none for anything else.
[[nodiscard]] std::optional<QUrl> browserAddress(const QString& text);

inline constexpr char kNotesPlaceholder[] =
    "Use the ZELTO Academy admin studio to add the full lesson notes, learning outcomes, thumbnail and video.";

}  // namespace academy_standard

// The lesson screen's position in the curriculum.
class LessonNavigation {
public:
    LessonNavigation(ZeltoStandardLesson lesson, std::vector<ZeltoStandardLesson> lessons);

    [[nodiscard]] const ZeltoStandardLesson& current() const { return m_current; }
    [[nodiscard]] const std::vector<ZeltoStandardLesson>& lessons() const { return m_lessons; }
    // The first lesson with the current id, -1 when none.
    [[nodiscard]] int index() const;
    // "current" of "Lesson {current} of {total}".
    [[nodiscard]] std::int64_t position() const;
    [[nodiscard]] bool canGoBack() const;
    [[nodiscard]] bool canGoForward() const;
    [[nodiscard]] bool isFinal() const;
    // False when the lesson is the current one (same id): nothing changes.
    bool select(const ZeltoStandardLesson& lesson);
    bool previous();
    bool next();

private:
    ZeltoStandardLesson m_current;
    std::vector<ZeltoStandardLesson> m_lessons;
};
