// Number reading and fixed-point writing of the deal wizard.
#include "services/deal_wizard/deal_numbers.h"

#include "utils/dart_values.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace deal_numbers {

// Each digit block is ten consecutive code points, so the offset from the block's zero is the
// digit: U+0665 minus U+0660 is 5, which gives "5".
QString normalizeDigits(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) {
            out.append(QChar(u'0' + (u - 0x0660)));
        } else if (u >= 0x06F0 && u <= 0x06F9) {
            out.append(QChar(u'0' + (u - 0x06F0)));
        } else if (u == 0x066B) {
            out.append(QLatin1Char('.'));
        } else if (u == 0x066C) {
            out.append(QLatin1Char(','));
        } else {
            out.append(c);
        }
    }
    return out;
}

// The pattern captures the sign, the whole part and the decimals. For "-.5" the whole part matches
// as empty, becomes "0", and the result is "-0.5". "5." is refused because a point needs a digit
// after it.
std::optional<QString> canonicalAmount(const QString& text) {
    // Groups of three after the first group, or no separator at all; decimals after a point.
    static const QRegularExpression grouped(
        QStringLiteral("^([-+]?)(\\d{1,3}(?:,\\d{3})+|\\d+|(?=\\.\\d))((?:\\.\\d+)?)$"));
    // Digits are converted before matching, since \d in this pattern matches Western digits only.
    const QString normalized = normalizeDigits(text).trimmed();
    const QRegularExpressionMatch match = grouped.match(normalized);
    if (normalized.isEmpty() || !match.hasMatch()) {
        return std::nullopt;
    }
    QString whole = match.captured(2);
    whole.remove(QLatin1Char(','));
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    // A leading plus is accepted but not written back.
    const QString sign = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    return sign + whole + match.captured(3);
}

std::optional<double> parseAmount(const QString& text) {
    const std::optional<QString> canonical = canonicalAmount(text);
    if (!canonical) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = canonical->toDouble(&ok);
    // A digit string beyond the range of a double counts as no number, not as infinity.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> parsePercent(const QString& text) {
    QString trimmed = text.trimmed();
    // One sign is cut at most. "5 %" leaves "5 ", and canonicalAmount trims the rest.
    if (trimmed.endsWith(QLatin1Char('%')) || trimmed.endsWith(QChar(0x066A))) {
        trimmed.chop(1);
    }
    return parseAmount(trimmed);
}

// Looser than canonicalAmount, as the number may stand anywhere: "AED 1,500.50" gives "1500.50".
// The commas go first, or the match would end after the "1".
QString onlyNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("[-+]?\\d*\\.?\\d+"));
    QString cleaned = normalizeDigits(text);
    cleaned.remove(QLatin1Char(','));
    cleaned = cleaned.trimmed();
    const QRegularExpressionMatch match = pattern.match(cleaned);
    return match.hasMatch() ? match.captured(0) : QString();
}

// A written 0 and a text without a number look the same here; firstNumber keeps them apart.
double numberIn(const QString& text) {
    return tryParseDouble(onlyNumber(text)).value_or(0.0);
}

std::optional<double> tryParseDouble(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (!plain.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> firstNumber(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString number = onlyNumber(*text);
    return number.isEmpty() ? std::nullopt : tryParseDouble(number);
}

QString fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    decimals = std::max(0, decimals);
    // The shortest decimal text that reads back as `value`, in plain positional form.
    char buffer[400];
    // Called without a precision, to_chars gives the shortest digits, so 1.005 is written as
    // "1.005" and not as its longer binary value. Even the largest and smallest doubles need fewer
    // than 400 characters in this form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    const bool negative = std::signbit(value) && value != 0.0;
    std::string whole = digits;
    std::string fraction;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    bool roundUp = false;
    if (static_cast<int>(fraction.size()) > decimals) {
        // Only the first dropped digit decides. For 1.005 with 2 decimals the fraction is "005",
        // its third digit is "5", so "00" is kept and rounded up.
        roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
        fraction.resize(static_cast<std::size_t>(decimals));
    }
    fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    std::string all = whole + fraction;
    if (roundUp) {
        int index = static_cast<int>(all.size()) - 1;
        // Carries through trailing nines. 9.996 with 2 decimals arrives as "999" and becomes
        // "000"; the index runs below 0, a "1" goes in front, and "1000" is split again into
        // "10.00".
        while (index >= 0) {
            if (all[static_cast<std::size_t>(index)] == '9') {
                all[static_cast<std::size_t>(index)] = '0';
                --index;
            } else {
                ++all[static_cast<std::size_t>(index)];
                break;
            }
        }
        if (index < 0) {
            all.insert(all.begin(), '1');
        }
    }
    // Counted from the right, because the carry may have made the whole part one digit longer.
    const std::size_t wholeLength = all.size() - static_cast<std::size_t>(decimals);
    std::string out = all.substr(0, wholeLength);
    if (decimals > 0) {
        out += '.';
        out += all.substr(wholeLength);
    }
    // A negative value that rounds to zero loses its sign: -0.004 with 2 decimals gives "0.00".
    const bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero) {
        out.insert(out.begin(), '-');
    }
    return QString::fromStdString(out);
}

double rounded(double value, int decimals) {
    bool ok = false;
    const double back = fixed(value, decimals).toDouble(&ok);
    return ok ? back : 0.0;
}

QString percentText(std::optional<double> percent) {
    if (!percent) {
        return QStringLiteral("-");
    }
    if (std::floor(*percent) == *percent) {
        return QString::number(static_cast<qint64>(*percent)) + QLatin1Char('%');
    }
    return fixed(*percent, 2) + QLatin1Char('%');
}

QString decimalText(double value) {
    return dart::doubleToQString(value);
}

}  // namespace deal_numbers
