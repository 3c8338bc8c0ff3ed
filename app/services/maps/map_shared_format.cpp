// The project map's shared texts.
#include "services/maps/map_shared_format.h"

#include <cmath>

namespace map_shared {

namespace {

// Builds the map's short texts for amounts, quarters, ranges, statuses and cluster sizes, and
// picks status tones. Numbers go through `fixed` and dates through quarterOf, so single values and
// ranges look alike. The functions keep no state, and missing values have their own wording
// instead of an error.
QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Integer division groups the months by three: November gives (11 - 1) / 3 + 1 = 4, so "Q4 2027".
QString quarterOf(const dart::DartDateTime& date) {
    return QStringLiteral("Q%1 %2").arg((date.month() - 1) / 3 + 1).arg(date.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace

QString formatMoneyCompact(std::optional<double> amount) {
    if (!amount) {
        return QStringLiteral("AED");
    }
    const double x = *amount;
    if (x >= 1'000'000) {
        const double millions = x / 1'000'000;
        // Two decimals below ten million and one from there on: 1,250,000 gives "1.25M" and
        // 12,500,000 gives "12.5M". Thousands have none, so 850,000 gives "850K".
        return fixed(millions, millions >= 10 ? 1 : 2) + u'M';
    }
    if (x >= 1'000) {
        return fixed(x / 1'000, 0) + u'K';
    }
    return fixed(x, 0);
}

QString formatMoney(double amount) {
    return QStringLiteral("AED ") + formatMoneyCompact(amount);
}

QString formatMoneyRange(std::optional<double> min, std::optional<double> max) {
    if (!min && !max) {
        return QStringLiteral("Price on request");
    }
    // Equal bounds are not written twice: 2,000,000 for both gives "From AED 2.00M", while
    // 1,000,000 and 2,500,000 give "AED 1.00M - AED 2.50M".
    if (min && max && *min != *max) {
        return formatMoney(*min) + QStringLiteral(" - ") + formatMoney(*max);
    }
    return QStringLiteral("From ") + formatMoney(min ? *min : *max);
}

QString formatDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    const std::optional<dart::DartDateTime> date = dart::DartDateTime::tryParse(*text);
    // Text that does not parse as a date is shown as it came, so a free wording from the data is
    // not lost.
    return date ? quarterOf(*date) : *text;
}

QString formatDateRange(const std::optional<dart::DartDateTime>& from, const std::optional<dart::DartDateTime>& to) {
    if (!from && !to) {
        return QStringLiteral("Any");
    }
    // At least one end is set from here on, which is what makes reading the other one without a
    // check valid in the two branches below.
    if (!from) {
        return QStringLiteral("Until ") + quarterOf(*to);
    }
    if (!to) {
        return QStringLiteral("From ") + quarterOf(*from);
    }
    return quarterOf(*from) + QStringLiteral(" \u2013 ") + quarterOf(*to);
}

QString shortRange(std::optional<double> min, std::optional<double> max, const QString& suffix) {
    // Equal bounds keep the two-sided form, so 2 and 2 give "2 - 2" and the suffix. The suffix
    // follows directly, so any space before it must be part of it.
    if (min && max) {
        return fixed(*min, 0) + QStringLiteral(" - ") + fixed(*max, 0) + suffix;
    }
    if (min) {
        return QStringLiteral("From ") + fixed(*min, 0) + suffix;
    }
    if (max) {
        return QStringLiteral("Up to ") + fixed(*max, 0) + suffix;
    }
    return QStringLiteral("-");
}

QString statusLabel(const QString& status) {
    if (status == QLatin1String("available")) {
        return QStringLiteral("Available");
    }
    if (status == QLatin1String("sold_out")) {
        return QStringLiteral("Sold out");
    }
    if (status == QLatin1String("launch")) {
        return QStringLiteral("Launch");
    }
    return status;
}

MapStatusTone getStatusColor(const QString& status) {
    if (status == QLatin1String("available")) {
        return MapStatusTone::green;
    }
    if (status == QLatin1String("sold_out")) {
        return MapStatusTone::red;
    }
    if (status == QLatin1String("launch")) {
        return MapStatusTone::blue;
    }
    return MapStatusTone::grey;
}

// The answer is the trimmed text. No list, an empty list and a list of blanks all give none.
std::optional<QString> firstNonEmpty(const std::optional<QStringList>& texts) {
    if (!texts) {
        return std::nullopt;
    }
    for (const QString& text : *texts) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return std::nullopt;
}

// Each limit belongs to the higher step: 9 gives 1 star, 10 gives 2, 25 gives 3, 50 gives 4 and
// 100 gives 5.
int clusterStars(int count) {
    if (count < 10) {
        return 1;
    }
    if (count < 25) {
        return 2;
    }
    if (count < 50) {
        return 3;
    }
    return count < 100 ? 4 : 5;
}

// Exact up to 9, then the lower limit of the step. There is no step at 25 as there is for the
// stars: 12 and 40 both read "10+" but have 2 and 3 stars.
QString clusterCountLabel(int count) {
    if (count < 10) {
        return QString::number(count);
    }
    if (count < 50) {
        return QStringLiteral("10+");
    }
    return count < 100 ? QStringLiteral("50+") : QStringLiteral("100+");
}

}  // namespace map_shared
