// The rules of the second-generation filter sheet's price and handover ranges.
#include "services/maps_v2/filter_ranges_v2.h"

#include "services/maps/map_shared_format.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace price_range_v2 {

double bound(double upper) {
    return upper > 0 ? upper : 1;
}

std::pair<double, double> thumbs(double bound, std::optional<double> min, std::optional<double> max) {
    return {std::clamp(min.value_or(0), 0.0, bound), std::clamp(max.value_or(bound), 0.0, bound)};
}

bool isAny(std::optional<double> min, std::optional<double> max) {
    return !min && !max;
}

QString label(double bound, std::optional<double> min, std::optional<double> max, bool money) {
    if (isAny(min, max)) {
        return QStringLiteral("Any");
    }
    const auto text = [money](double value) {
        return money ? map_shared::formatMoneyCompact(value) : QString::number(value, 'f', 0);
    };
    const QString low = text(std::clamp(min.value_or(0), 0.0, bound));
    const QString high = max ? text(std::clamp(*max, 0.0, bound)) : QStringLiteral("Any");
    return low + QStringLiteral(" — ") + high;
}

Range reported(double bound, double start, double end) {
    return {start > 0 ? std::optional<double>(start) : std::nullopt,
            end < bound ? std::optional<double>(end) : std::nullopt};
}

}  // namespace price_range_v2

namespace handover_range_v2 {

namespace {

dart::DartDateTime localDay(int year, int month, int day) {
    return dart::DartDateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(0, 0)));
}

}  // namespace

dart::DartDateTime firstDay(int year) {
    return localDay(year, 1, 1);
}

dart::DartDateTime lastDay(int year) {
    return localDay(year, 12, 31);
}

int currentYear() {
    return dart::DartDateTime::now().year();
}

QList<int> years(int firstYear) {
    QList<int> list;
    for (int offset = 0; offset < kYears; ++offset) {
        list.append(firstYear + offset);
    }
    return list;
}

bool isSelected(int year, const Range& range) {
    const auto& [from, to] = range;
    if (!from && !to) {
        return false;
    }
    const dart::DartDateTime start = from.value_or(firstDay(1900));
    const dart::DartDateTime end = to.value_or(firstDay(2999));
    return !(lastDay(year).isBefore(start) || firstDay(year).isAfter(end));
}

Range tapped(int year, const Range& range) {
    const auto& [from, to] = range;
    if (!from && !to) {
        return {firstDay(year), lastDay(year)};
    }
    const int fromYear = from ? from->year() : year;
    const int toYear = to ? to->year() : year;
    if (fromYear == year && toYear == year) {
        return {std::nullopt, std::nullopt};
    }
    if (year < fromYear) {
        return {firstDay(year), to};
    }
    if (year > toYear) {
        return {from, lastDay(year)};
    }
    return {firstDay(year), lastDay(year)};
}

}  // namespace handover_range_v2
