// Decimal amounts of the finance pages, written through the calculators' money2.
#include "screens/finance/finance_amounts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace finance_amounts {

Decimal of(double value) {
    if (!std::isfinite(value)) {
        return Decimal(0);
    }
    return real_estate_tools_screen::parseDouble(QString::number(value, 'g', QLocale::FloatingPointShortest))
        .value_or(Decimal(0));
}

QString fixed(const Decimal& value, int decimals) {
    const int kept = std::clamp(decimals, 0, 2);
    const Decimal scale = kept == 0 ? Decimal(1) : kept == 1 ? Decimal(10) : Decimal(100);
    // Rounded to `kept` decimals first, so that money2's own rounding to the cent changes nothing.
    const QString cents = real_estate_tools_screen::money2(real_estate_tools_screen::roundHalfAway(value * scale) / scale);
    const qsizetype cut = kept == 0 ? 3 : 2 - kept;
    return cents.left(cents.size() - cut);
}

QString aed(const Decimal& value) {
    return real_estate_tools_screen::aed(value);
}

double toReal(const Decimal& value) {
    return real_estate_tools_screen::money2(value).toDouble();
}

Decimal percentOf(const Decimal& percent, const Decimal& amount) {
    return percent / 100 * amount;
}

}  // namespace finance_amounts
