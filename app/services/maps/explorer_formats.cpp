// The project explorer's text formats.
#include "services/maps/explorer_formats.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace project_explorer_page {

namespace {

const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString wholeGrouped(double value) {
    return english().toString(static_cast<qlonglong>(std::llround(value)));
}

}  // namespace

QString formatMoney(double amount) {
    return QStringLiteral("AED ") + wholeGrouped(amount);
}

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
    QDate date = QDate::fromString(*text, Qt::ISODate);
    if (!date.isValid()) {
        date = QDateTime::fromString(*text, Qt::ISODateWithMs).date();
    }
    if (!date.isValid()) {
        return *text;
    }
    return QLocale::c().toString(date, QStringLiteral("MMM yyyy"));
}

QString formatCoordinate(double degrees) {
    return QString::number(degrees, 'f', 5);
}

QString formatPercent(double percent) {
    const bool whole = std::floor(percent) == percent;
    return QString::number(percent, 'f', whole ? 0 : 1) + QLatin1Char('%');
}

}  // namespace project_explorer_page
