// Texts of a page by their role: one font and one readable colour a role, plain text only, held at the
// interface's start edge and read in their own paragraph's direction.
#pragma once

#include <QColor>
#include <QString>

class ClampedText;
class QFont;
class QLabel;
class QWidget;
struct TextStyle;

namespace page_text {

enum class Role {
    title,      // a page or card title
    heading,    // a section heading
    value,      // a large figure
    body,       // running text
    bodyLarge,  // running text in the large body size (a fact's value)
    strong,     // running text, bold
    secondary,  // running text, muted
    caption,    // small muted text under a title
    label,      // a field's or a figure's label
    small,      // the smallest muted text
    accent,     // text in the brand colour
    danger,     // an error's text
    success,    // a success's text
};

[[nodiscard]] TextStyle style(Role role);
[[nodiscard]] QFont font(Role role);
// The role's colour, readable at 4.5:1 on the theme's card surface.
[[nodiscard]] QColor color(Role role);

// A label in the role's font and colour (`color` replaces it when valid): Qt::PlainText, its accessible
// name its text, held at the start edge; `wrap` breaks long texts into lines. Like setText, it cuts the
// text to the shown length (utils/shown_text). Given less room than its text needs, it ends its line
// (or its last wrapped line that fits) in an ellipsis instead of being clipped mid-word; its text and
// accessible name stay whole; it asks for the room its glyphs take past the font's line
// (ui/controls/fitting_label.h). Every label of this kit does.
[[nodiscard]] QLabel* label(const QString& text, Role role, QWidget* parent, bool wrap = false,
                            const QColor& color = {});
// A label in `style`'s font and colour (a screen that sizes its texts by the type scale itself): the same
// rules, the text cut to the shown length (utils/shown_text).
[[nodiscard]] QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap = false);
// `label` with `objectName` set (how tests and style sheets find it), for use inside a layout call.
QLabel* named(QLabel* label, const QString& objectName);
// Changes a label's text together with its accessible name and paragraph direction, the text cut to
// the shown length (utils/shown_text).
void setText(QLabel* label, const QString& text);
void setColor(QLabel* label, const QColor& color);
// The role's text cut to at most `maxLines` lines (0: no limit), the last ending in an ellipsis.
[[nodiscard]] ClampedText* clamped(const QString& text, Role role, int maxLines, QWidget* parent);

// `colour` pushed towards black or white until it reads at `ratio` on `background` as the strokes of a
// small text in the current language show it (a translucent background counts as drawn over white; a
// translucent colour as drawn over the background).
[[nodiscard]] QColor readable(const QColor& colour, const QColor& background, double ratio = 4.5);

// An icon of the app's set as a `size` px picture in the primary text colour, a decoration that
// assistive technologies pass over.
[[nodiscard]] QLabel* glyph(const QString& icon, int size, QWidget* parent);

}  // namespace page_text
