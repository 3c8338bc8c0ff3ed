// Outside text on its way to a widget: cut to a length a label can lay out at once, and HTML from the
// back end stripped of everything that would make Qt open a file or address.
#pragma once

#include <QString>

namespace shown_text {

// The most characters of one outside text a widget is given: a few screens' worth. A longer text
// (names, subjects, descriptions of up to the 8 MB an answer may hold) would take the UI thread for
// minutes to lay out.
inline constexpr qsizetype kLimit = 4096;

// `text` when it is at most `limit` characters, otherwise its first `limit` characters (never half a
// surrogate pair) followed by "…".
[[nodiscard]] QString clipped(const QString& text, qsizetype limit = kLimit);

// `html` without pictures, style sheets, background images and any url(...) of a style: what is left
// is shown as rich text without Qt loading a resource (a local file such as /dev/zero or a pipe would
// freeze the window).
[[nodiscard]] QString withoutResources(const QString& html);

}  // namespace shown_text
