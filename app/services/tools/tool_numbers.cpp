// The calculators' decimal readers and writers.
#include "services/tools/tool_numbers.h"

#include <QRegularExpression>

#include <string>

namespace real_estate_tools_screen {
namespace {

using boost::multiprecision::isfinite;

// Turns typed text into decimals, decimals back into display text, and works out loan payments.
// Reading goes through parseDouble, which refuses whatever is not a plain number below the limit
// held here; positive and nonNegative narrow its result by sign. Writing goes through
// roundHalfAway and wholeDigits into money2, while shortDecimal writes digits without rounding to
// cents. annuityPayment builds on powWhole and may return a value that is not finite, which the
// writers turn into a zero text.
const ToolDecimal& readLimit() {
    static const ToolDecimal limit("1e50");
    return limit;
}

// Digits of a whole, finite decimal (an integer value), without sign.
std::string wholeDigits(const ToolDecimal& whole) {
    std::string digits = abs(whole).str(0, std::ios_base::fixed);
    // The argument is whole, so cutting at the point loses nothing of its value.
    if (const auto point = digits.find('.'); point != std::string::npos) {
        digits.erase(point);
    }
    return digits.empty() ? std::string("0") : digits;
}

}  // namespace

std::optional<ToolDecimal> parseDouble(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    QString cleaned = *text;
    // Commas go wherever they stand, with no check of the grouping: "1,2,3" reads as 123.
    cleaned.remove(u',');
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    // The pattern decides before the decimal type sees the text, since that type's own parser also
    // accepts spellings such as "nan" and "inf". "5.", ".5" and "1e3" pass; a lone "." does not.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]{1,6})?$)"));
    if (!number.match(cleaned).hasMatch()) {
        return std::nullopt;
    }
    ToolDecimal value;
    try {
        value = ToolDecimal(cleaned.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The pattern lets through exponents far beyond the limit, so the size is checked on the
    // value. The limit itself is refused.
    if (!isfinite(value) || abs(value) >= readLimit()) {
        return std::nullopt;
    }
    return value;
}

std::optional<ToolDecimal> positive(const std::optional<QString>& text) {
    auto value = parseDouble(text);
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<ToolDecimal> nonNegative(const std::optional<QString>& text) {
    auto value = parseDouble(text);
    return value && *value >= 0 ? value : std::nullopt;
}

ToolDecimal roundHalfAway(const ToolDecimal& x) {
    if (!isfinite(x)) {
        return x;
    }
    // Negative numbers are mirrored, because floor rounds downwards: floor(-2.5 + 0.5) gives -2,
    // while -floor(2.5 + 0.5) gives -3.
    return x < 0 ? ToolDecimal(-floor(-x + ToolDecimal("0.5"))) : ToolDecimal(floor(x + ToolDecimal("0.5")));
}

QString money2(const ToolDecimal& x) {
    if (!isfinite(x)) {
        return QStringLiteral("0.00");
    }
    const ToolDecimal cents = roundHalfAway(x * 100);
    std::string digits = wholeDigits(cents);
    // Amounts below one unit need leading zeros before the point can go in: 5 cents become "005"
    // and then "0.05".
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    digits.insert(digits.size() - 2, 1, '.');
    // The sign comes from the rounded cents, not from x, so -0.004 is written "0.00" without a
    // minus.
    if (cents < 0) {
        digits.insert(0, 1, '-');
    }
    return QString::fromStdString(digits);
}

QString aed(const ToolDecimal& x) {
    return QStringLiteral("AED ") + money2(x);
}

QString shortDecimal(const ToolDecimal& x) {
    if (!isfinite(x)) {
        return QStringLiteral("0.0");
    }
    // Fixed notation with every digit the type holds, then the trailing zeros dropped.
    std::string text = abs(x).str(std::numeric_limits<ToolDecimal>::digits10, std::ios_base::fixed);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    // The zero right after the point stays: "80.000" ends as "80.0" and "72.500" as "72.5".
    while (text.back() == '0' && text[text.size() - 2] != '.') {
        text.pop_back();
    }
    if (x < 0 && text != "0.0") {
        text.insert(0, 1, '-');
    }
    return QString::fromStdString(text);
}

ToolDecimal powWhole(ToolDecimal base, ToolDecimal n) {
    ToolDecimal result = 1;
    n = floor(n);
    // Walks the binary digits of n from the lowest. For n = 5 the result takes base, skips base^2
    // and takes base^4. A negative n never enters the loop and gives 1.
    while (n > 0) {
        const ToolDecimal half = floor(n / 2);
        if (n - half * 2 != 0) {
            result *= base;
        }
        n = half;
        // No squaring after the last digit, so a base that is no longer needed cannot overflow and
        // spoil a finished result.
        if (n > 0) {
            base *= base;
        }
        if (!isfinite(result) || !isfinite(base)) {
            return std::numeric_limits<ToolDecimal>::infinity();
        }
    }
    return result;
}

ToolDecimal annuityPayment(const ToolDecimal& principal, const ToolDecimal& monthlyRate,
                           const ToolDecimal& months) {
    // At rate 0 the growth is 1 and the formula below would divide by 0.
    if (monthlyRate == 0) {
        return months == 0 ? std::numeric_limits<ToolDecimal>::quiet_NaN() : ToolDecimal(principal / months);
    }
    const ToolDecimal growth = powWhole(1 + monthlyRate, months);
    return principal * monthlyRate * growth / (growth - 1);
}

}  // namespace real_estate_tools_screen
