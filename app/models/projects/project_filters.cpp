// The filter values' count, status sync and the reading of project dates.
#include "models/projects/project_filters.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace projects {

namespace {

bool isSetText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

// QDate has no year 0, so "0000" passes the four-digit patterns below and still ends as none here.
std::optional<dart::DartDateTime> localMidnight(int year, int month) {
    const QDate date(year, month, 1);
    if (!date.isValid()) {
        return std::nullopt;
    }
    try {
        return dart::DartDateTime::fromQDateTime(QDateTime(date, QTime(0, 0), Qt::LocalTime));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int ProjectFilters::activeCount() const {
    int count = 0;
    // The loops walk pointers, so no optional or list is copied. A new filter field has to join
    // the group of its type, or activeCount and hasFilters ignore it.
    for (const auto* bound : {&minPrice, &maxPrice, &minArea, &maxArea, &minPricePerSqft, &maxPricePerSqft,
                              &minDownPaymentPercent, &minServiceCharge, &maxServiceCharge}) {
        count += bound->has_value() ? 1 : 0;
    }
    for (const auto* date : {&handoverFrom, &handoverTo, &salesStartFrom, &salesStartTo}) {
        count += date->has_value() ? 1 : 0;
    }
    for (const auto* list : {&statuses, &amenities, &unitTypes, &unitLayouts, &finishes, &saleTypes}) {
        count += list->isEmpty() ? 0 : 1;
    }
    for (const bool flag : {includeSoldOut, hasBrochure, hasPaymentPlan}) {
        count += flag ? 1 : 0;
    }
    for (const auto* text : {&district, &developer, &ownershipType}) {
        count += isSetText(*text) ? 1 : 0;
    }
    return count;
}

void ProjectFilters::syncStatusFromList() {
    // Has to run again after each change to `statuses`. A lone "sold_out" then adds two to
    // activeCount: one for the list, one for the flag.
    status = statuses.size() == 1 ? std::optional<QString>(statuses.constFirst()) : std::nullopt;
    if (statuses.contains(QStringLiteral("sold_out"))) {
        includeSoldOut = true;
    }
}

std::optional<dart::DartDateTime> ProjectFilters::parseProjectDate(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (auto parsed = dart::DartDateTime::tryParse(trimmed)) {
        return parsed;
    }
    // Groups 1 and 2 hold quarter then year, groups 3 and 4 year then quarter. The leftmost match
    // wins, so "2025 Q4 2026" reads as the fourth quarter of 2025.
    static const QRegularExpression quarter(QStringLiteral(R"(Q\s*([1-4]).*?([0-9]{4})|([0-9]{4}).*?Q\s*([1-4]))"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = quarter.match(trimmed); match.hasMatch()) {
        // A group of the alternative that did not match has length 0, so group 1 tells which pair
        // to read.
        const bool quarterFirst = match.capturedLength(1) > 0;
        const int q = match.captured(quarterFirst ? 1 : 4).toInt();
        const int year = match.captured(quarterFirst ? 2 : 3).toInt();
        // First month of the quarter: 1 gives 1, 2 gives 4, 4 gives 10.
        return localMidnight(year, 3 * q - 2);
    }
    static const QRegularExpression bareYear(QStringLiteral(R"(^[0-9]{4}$)"));
    // The anchors demand exactly four ASCII digits, so toInt cannot fail.
    if (bareYear.match(trimmed).hasMatch()) {
        return localMidnight(trimmed.toInt(), 1);
    }
    return std::nullopt;
}

}  // namespace projects
