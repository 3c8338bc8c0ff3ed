// Reading an amount the user typed: "1,500,000", "1500000.5", "١٬٥٠٠٬٠٠٠" or "١٥٠٠٠٠٠٫٥" (Western or
// Arabic-Indic digits, with or without group separators). Anything that is not such a number is
// refused, never read as 0, and decimals are kept.
#pragma once

#include <QString>

#include <optional>

namespace amount_input {

struct Reading {
    enum class Outcome { empty, number, invalid };
    Outcome outcome = Outcome::empty;
    double value = 0;

    [[nodiscard]] bool isNumber() const { return outcome == Outcome::number; }
};

// Surrounding spaces are ignored. Group separators ("," "٬" and the thin or no-break spaces) must
// stand between groups of three digits after a first group of one to three; one decimal point ("."
// or "٫") may follow. A leading minus is refused unless `allowNegative`.
[[nodiscard]] Reading read(const QString& typed, bool allowNegative = false);

// The message shown next to a field whose text is not a number.
[[nodiscard]] QString invalidMessage();

}  // namespace amount_input
