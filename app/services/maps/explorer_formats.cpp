// The project explorer's text formats.
#include "services/maps/explorer_formats.h"

#include "models/projects/loose_project.h"
#include "utils/checked_integer.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace project_explorer_page {

namespace {

// A fixed locale, so digits and grouping commas do not follow the system's settings. The static
// object lives until the program ends, which makes returning a reference valid.
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Rounds to the nearest whole number before grouping: 1234567.6 gives "1,234,568".
QString wholeGrouped(double value) {
    return english().toString(checked_integer::clamped<qlonglong>(value, checked_integer::Rounding::nearest));
}

}  // namespace

QString formatMoney(double amount) {
    return QStringLiteral("AED ") + wholeGrouped(amount);
}

// The case with both bounds must come first, as the later tests look at one bound only. The values
// are not compared, so equal bounds are printed twice, and 0 counts as a given price: "AED 0".
QString formatPriceRange(std::optional<double> low, std::optional<double> high) {
    if (low && high) {
        return formatMoney(*low) + QStringLiteral(" - ") + formatMoney(*high);
    }
    if (high) {
        return QStringLiteral("Up to ") + formatMoney(*high);
    }
    if (low) {
        return QStringLiteral("From ") + formatMoney(*low);
    }
    return QStringLiteral("Price on request");
}

// The same order of cases as in formatPriceRange, with the unit written once after the second
// number: "850 - 1,200 sqft".
QString formatAreaRange(std::optional<double> smallest, std::optional<double> largest) {
    const QString unit = QStringLiteral(" sqft");
    if (smallest && largest) {
        return wholeGrouped(*smallest) + QStringLiteral(" - ") + wholeGrouped(*largest) + unit;
    }
    if (largest) {
        return QStringLiteral("Up to ") + wholeGrouped(*largest) + unit;
    }
    if (smallest) {
        return QStringLiteral("From ") + wholeGrouped(*smallest) + unit;
    }
    return QStringLiteral("Area not available");
}

QString formatIsoDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    // The date form is tried first and the date-time form only when that yields nothing. Text that
    // neither can read is returned as it came, so an entry such as "Q4" still shows.
    QDate date = QDate::fromString(*text, Qt::ISODate);
    if (!date.isValid()) {
        date = QDateTime::fromString(*text, Qt::ISODateWithMs).date();
    }
    if (!date.isValid()) {
        return *text;
    }
    // The C locale gives English month names whatever the system language; the day is dropped.
    return QLocale::c().toString(date, QStringLiteral("MMM yyyy"));
}

// Trailing zeros are kept: 25.2 gives "25.20000".
QString formatCoordinate(double degrees) {
    return QString::number(degrees, 'f', 5);
}

QString formatPercent(double percent) {
    // The test looks at the exact value, not the rounded one: 40 gives "40%" and 12.5 "12.5%", but
    // 39.96 gives "40.0%".
    const bool whole = std::floor(percent) == percent;
    return QString::number(percent, 'f', whole ? 0 : 1) + QLatin1Char('%');
}

// Rounds more coarsely than fmtBytes: kilobytes are whole, so 1536 bytes gives "2 KB", and
// megabytes have one decimal. Missing, zero and negative sizes share one text.
QString formatFileSize(std::optional<std::int64_t> bytes) {
    constexpr double kKilo = 1024;
    constexpr double kMega = 1024 * 1024;
    if (!bytes || *bytes <= 0) {
        return QStringLiteral("size hidden");
    }
    const auto n = static_cast<double>(*bytes);
    if (n < kKilo) {
        return QString::number(*bytes) + QStringLiteral(" B");
    }
    if (n < kMega) {
        return QString::number(std::llround(n / kKilo)) + QStringLiteral(" KB");
    }
    // Scaling by 10 rounds to one decimal with halves going up: 1.25 becomes 12.5, then 13, then
    // "1.3 MB".
    return QString::number(std::round(n / kMega * 10) / 10, 'f', 1) + QStringLiteral(" MB");
}

namespace {

std::optional<QUrl> linkOf(const QString& address) {
    const QUrl url(address);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

}  // namespace

std::optional<QUrl> phoneLink(const QString& mobile) {
    // Emptiness is tested before the scheme is added, since afterwards the address is no longer
    // empty and could pass as a link without a number. emailLink does the same.
    return mobile.isEmpty() ? std::nullopt : linkOf(QStringLiteral("tel:") + mobile);
}

// Only the digits 0–9 are kept, so "+1 (23) 4" becomes "1234"; text without a digit gives no link.
std::optional<QUrl> whatsappLink(const QString& whatsapp) {
    QString digits;
    for (const QChar c : whatsapp) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return digits.isEmpty() ? std::nullopt : linkOf(QStringLiteral("https://wa.me/") + digits);
}

std::optional<QUrl> emailLink(const QString& email) {
    return email.isEmpty() ? std::nullopt : linkOf(QStringLiteral("mailto:") + email);
}

std::optional<QUrl> instagramLink(const QString& instagram) {
    QString handle = instagram;
    if (const qsizetype at = handle.indexOf(QLatin1Char('@')); at >= 0) {
        // Removes the first "@" wherever it stands. Trimming comes afterwards, so a space between
        // "@" and the name goes too.
        handle.remove(at, 1);
    }
    handle = handle.trimmed();
    if (handle.isEmpty()) {
        return std::nullopt;
    }
    QUrl url(QStringLiteral("https://www.instagram.com/"));
    // setPath takes the handle as plain path text, so a "?" or "#" in it is encoded instead of
    // starting a query or fragment.
    url.setPath(QLatin1Char('/') + handle);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

QList<ExplorerUnitCard> explorerUnitCards(const QList<boost::json::object>& units) {
    using project_details::JsonX;
    QList<ExplorerUnitCard> cards;
    // Units beyond kMaxUnitCards are left out; the cards keep the order of the units.
    for (qsizetype i = 0; i < std::min(units.size(), kMaxUnitCards); ++i) {
        const boost::json::value unit(units.at(i));
        ExplorerUnitCard card;
        // "number" is the last choice for the title but always feeds the number line, so a unit
        // with only the number 12 shows "12" and "Unit 12".
        card.title = JsonX::str(unit, {"type.name", "layout.name", "name", "number"}).value_or(QStringLiteral("Unit"));
        if (const auto number = JsonX::str(unit, {"number"})) {
            card.numberLine = QStringLiteral("Unit ") + *number;
        }
        const auto price = JsonX::num2(unit, {"price"});
        card.price = price ? formatMoney(price->toDouble()) : QStringLiteral("-");
        const auto area = JsonX::num2(unit, {"area"});
        // Rounded but not grouped, unlike formatAreaRange: 1250.4 gives "1250 sqft". A missing
        // area or price becomes "-".
        card.area = area ? QString::number(checked_integer::clamped<qint64>(
                               area->toDouble(), checked_integer::Rounding::nearest)) +
                               QStringLiteral(" sqft")
                         : QStringLiteral("-");
        cards.append(std::move(card));
    }
    return cards;
}

QString galleryCounter(qsizetype currentIndex, qsizetype imageCount) {
    // Must precede the clamp, whose upper bound would be -1 for an empty gallery, below the lower
    // bound, which std::clamp does not allow.
    if (imageCount <= 0) {
        return {};
    }
    // An index out of range shows the nearest image: 9 of 5 gives "5/5" and -1 gives "1/5".
    const qsizetype shown = std::clamp<qsizetype>(currentIndex, 0, imageCount - 1) + 1;
    return QString::number(shown) + QLatin1Char('/') + QString::number(imageCount);
}

bool descriptionHasToggle(const QString& text) {
    // Text of exactly the limit has no toggle; the length counts UTF-16 units, not visible
    // characters.
    return text.size() > kDescriptionToggleLength;
}

}  // namespace project_explorer_page
