// The rules of the brand colour picker and the chip input, without a window. Both controls are
// controlled: they never change the list they were given, they hand a new one to their owner.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace yevo_color_picker_rules {

// What adding a colour does: a new list for the owner, or a toast, or nothing.
struct Added {
    std::optional<QStringList> colors;
    QString toast;  // "Up to <maximum> brand colors" when the list is full
};
// The colour's text is appended unless a held text, upper-cased, equals it; a full list shows the toast.
[[nodiscard]] Added add(const QStringList& current, std::uint32_t argb, int maximum);
// Every held text not exactly equal to `text` (case-sensitive).
[[nodiscard]] QStringList remove(const QStringList& current, const QString& text);
// The custom colour: opaque, the slider's hue in degrees, saturation 0.85, value 0.95.
[[nodiscard]] std::uint32_t customColor(double hueDegrees);
// A chip of this colour has a black label (WCAG relative luminance above 0.6), else the theme's foreground.
[[nodiscard]] bool wantsBlackLabel(std::uint32_t argb);

}  // namespace yevo_color_picker_rules

namespace yevo_chip_rules {

inline constexpr int kMaxLength = 60;
inline constexpr int kMaxSuggestions = 6;

// What adding a typed value does: a new list for the owner (none for a blank or a duplicate), and
// whether the field is cleared (it is, unless the text was blank).
struct Added {
    std::optional<QStringList> values;
    bool clearField = false;
};
// The trimmed text is appended as typed unless a value equals it ignoring letter case.
[[nodiscard]] Added add(const QStringList& current, const QString& typed);
// Every value not exactly equal to `value`.
[[nodiscard]] QStringList remove(const QStringList& current, const QString& value);
// The suggestions not yet chosen (ignoring letter case), in their order, at most six.
[[nodiscard]] QStringList visibleSuggestions(const QStringList& suggestions, const QStringList& values);

}  // namespace yevo_chip_rules
