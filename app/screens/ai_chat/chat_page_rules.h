// Small rules of the chat page's frames: the embedded panel's size and place, the start panel's
// suggestions by mode and its columns, and the history panel's initials.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace chat_panel_geometry {

inline constexpr double kStartHeightFactor = 0.72;
inline constexpr double kMinHeightFactor = 0.45;
inline constexpr double kMaxHeightFactor = 0.94;
inline constexpr int kWideFrom = 900;
inline constexpr int kCompactWidth = 480;

// Where the panel sits inside the available area: full width below 900 or when expanded, else 480 wide
// at the bottom trailing corner; full height when expanded or while the keyboard is open, else the
// height factor of it.
[[nodiscard]] QRect panelRect(QSize available, bool expanded, bool keyboardOpen, double heightFactor, bool rightToLeft);
// Corner radius: 26 compact, square expanded.
[[nodiscard]] int cornerRadius(bool expanded);
// The height factor after a vertical drag of `dy` (up is negative) over an area `height` tall, clamped to
// 0.45–0.94; unchanged while expanded.
[[nodiscard]] double dragged(double heightFactor, double dy, double height, bool expanded);

}  // namespace chat_panel_geometry

namespace ai_workspace {

struct Suggestion {
    QString label;
    QString prompt;
    QString icon;  // an icon keyword

    [[nodiscard]] bool operator==(const Suggestion&) const = default;
};
// The four suggestions of a mode key: "law", "maps" and "image" have their own, any other key the
// general ones (English; the panel shows them through the UI copy).
[[nodiscard]] QList<Suggestion> suggestions(const QString& modeKey);
// Two columns from 600 wide, else one; 10 between tiles.
[[nodiscard]] int columns(int width);
[[nodiscard]] int tileWidth(int width);

}  // namespace ai_workspace

namespace chat_history {

// The avatar's initials: the name's (else the e-mail's) first letters of its first two parts, split at
// white space, "@", "." and "_", upper-cased; "U" when nothing is left.
[[nodiscard]] QString initials(const QString& name, const QString& email);
// A saved item's icon by its type: two speech bubbles for "conversation", city buildings for "project",
// a bookmark outline for any other.
[[nodiscard]] QString savedIcon(const QString& type);

}  // namespace chat_history
