// Decimal amounts of the finance pages.
#include "screens/finance/finance_amounts.h"

#include <QLocale>

#include <cmath>
#include <string>

namespace finance_amounts {

Decimal of(double value) {
    if (!std::isfinite(value)) {
        return Decimal(0);
    }
    const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    return Decimal(text.toStdString());
}

QString fixed(const Decimal& value, int decimals) {
    using boost::multiprecision::floor;
    using boost::multiprecision::isfinite;
    if (!isfinite(value)) {
        return fixed(Decimal(0), decimals);
    }
    Decimal scale = 1;
    for (int step = 0; step < decimals; ++step) {
        scale *= 10;
    }
    const bool negative = value < 0;
    const Decimal magnitude = negative ? Decimal(-value) : value;
    const Decimal rounded = floor(magnitude * scale + Decimal("0.5"));
    std::string digits = rounded.str(0, std::ios_base::fixed);
    if (const auto point = digits.find('.'); point != std::string::npos) {
        digits.erase(point);
    }
    while (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(digits.begin(), '0');
    }
    QString text = QString::fromStdString(digits);
    if (decimals > 0) {
        text.insert(text.size() - decimals, QLatin1Char('.'));
    }
    const bool zero = rounded == 0;
    return negative && !zero ? QLatin1Char('-') + text : text;
}

QString aed(const Decimal& value) {
    return QStringLiteral("AED ") + fixed(value, 2);
}

double toReal(const Decimal& value) {
    return fixed(value, 2).toDouble();
}

Decimal percentOf(const Decimal& percent, const Decimal& amount) {
    return percent / 100 * amount;
}

}  // namespace finance_amounts
