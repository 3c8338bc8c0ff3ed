// The project explorer's text formats: money, price and area ranges, month-and-year dates, coordinates
// and payment-plan percentages.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <boost/json/fwd.hpp>

#include <cstdint>

#include <optional>

namespace project_explorer_page {

// "AED 1,250,000": English grouping, no decimals.
[[nodiscard]] QString formatMoney(double amount);
// "Price on request", "Up to …", "From …" or "low - high" (also when equal).
[[nodiscard]] QString formatPriceRange(std::optional<double> low, std::optional<double> high);
// Whole square feet (halves away from zero), grouped: "Area not available", "Up to 900 sqft",
// "From 851 sqft", "851 - 1,200 sqft".
[[nodiscard]] QString formatAreaRange(std::optional<double> smallest, std::optional<double> largest);
// An ISO 8601 date or date-time as "Dec 2027"; none or blank gives the empty text; anything else is
// returned unchanged.
[[nodiscard]] QString formatIsoDate(const std::optional<QString>& text);
// Exactly five decimals: 25.2 → "25.20000".
[[nodiscard]] QString formatCoordinate(double degrees);
// 30 → "30%", 2.5 → "2.5%".
[[nodiscard]] QString formatPercent(double percent);

// A developer-network file's size: "size hidden" (none or not positive), "1023 B", "2 KB" (whole, halves
// away from zero), "1.0 MB" (one decimal).
[[nodiscard]] QString formatFileSize(std::optional<std::int64_t> bytes);
// A manager's contact addresses; none when nothing usable is left. The phone link keeps the value as
// stored; the click-to-chat link takes the digits alone; the profile drops the handle's first "@".
[[nodiscard]] std::optional<QUrl> phoneLink(const QString& mobile);
[[nodiscard]] std::optional<QUrl> whatsappLink(const QString& whatsapp);
[[nodiscard]] std::optional<QUrl> emailLink(const QString& email);
[[nodiscard]] std::optional<QUrl> instagramLink(const QString& instagram);

// One card of the explorer's units tab: title ("type.name", "layout.name", "name", "number", else
// "Unit"), the unit number line ("Unit " and the number; empty without one), the price (formatMoney, or
// "-") and the area (whole square feet without grouping, or "-"). Paths are read as JsonX::str and
// JsonX::num2 read them.
struct ExplorerUnitCard {
    QString title;
    QString numberLine;
    QString price;
    QString area;
    friend bool operator==(const ExplorerUnitCard&, const ExplorerUnitCard&) = default;
};
inline constexpr qsizetype kMaxUnitCards = 24;
// The cards of the first 24 units, in order.
[[nodiscard]] QList<ExplorerUnitCard> explorerUnitCards(const QList<boost::json::object>& units);

// The hero gallery's counter: the page on screen plus one, "/", the number of images ("3/12"); empty
// without images. An index past a shortened list shows the last page.
[[nodiscard]] QString galleryCounter(qsizetype currentIndex, qsizetype imageCount);
// A description longer than 260 UTF-16 code units offers "See more" / "See less".
inline constexpr qsizetype kDescriptionToggleLength = 260;
[[nodiscard]] bool descriptionHasToggle(const QString& text);

}  // namespace project_explorer_page
