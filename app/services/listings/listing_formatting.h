// The listing screens' shared texts and widths: money, labels, the desktop tests and the content cap.
#pragma once

#include <QString>

#include <optional>

namespace ZeltoListingFormatting {

// The currency, one space, and the amount with exactly `decimals` decimals, no digit grouping
// ("AED 7", "AED 12.50").
[[nodiscard]] QString money(double amount, const QString& currency = QStringLiteral("AED"), int decimals = 0);
// Trimmed, every "_" a space; "-" when nothing is left.
[[nodiscard]] QString label(const QString& text);

}  // namespace ZeltoListingFormatting

namespace listing_layout {

// A window at least 1100 wide (logical pixels, not scaled).
[[nodiscard]] bool isDesktop(int windowWidth);
// At least 1440 wide (the detail screen's wider left column).
[[nodiscard]] bool isWideDesktop(int windowWidth);
// The cap on a listing screen's content width by window width: ≥ 1600 → 1680, ≥ 1280 → 1440,
// ≥ 1100 → width − 48, ≥ 700 → 900; narrower: no cap.
[[nodiscard]] std::optional<int> maxContentWidth(int windowWidth);
// The side padding of a body `width` wide under that cap: half the excess plus 16, else 16 (16 times
// the UI scale `scale`).
[[nodiscard]] int sidePadding(int width, std::optional<int> cap, double scale = 1.0);
// Cards per row of the list by its available width: 3 above 1040, 2 above 650, else 1.
[[nodiscard]] int listColumns(int width);
// The list's gap between cards, across and down, and the margin under its last row that keeps it clear
// of the floating button.
inline constexpr int kCardGap = 12;
inline constexpr int kListBottomMargin = 110;

}  // namespace listing_layout
