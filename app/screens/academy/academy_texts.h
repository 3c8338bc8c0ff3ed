// The academy screens' shared text rules: the copy in the current language, money, failure texts, the
// plural suffix and two-digit part numbers.
#pragma once

#include "locale/ui_copy.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

namespace academy_texts {

// The English text through the UI copy table in the current language.
[[nodiscard]] QString copy(const QString& english);
// The template looked up, then its placeholders filled.
[[nodiscard]] QString format(const QString& englishTemplate, const ui_copy::Values& values);
[[nodiscard]] bool arabic();

// "AED 1200", "AED 1250.50": the currency, a blank and the amount (two decimals only when it lies 0.001
// or more from a whole number); no grouping.
[[nodiscard]] QString money(double amount, const QString& currency = QStringLiteral("AED"));
// The text with its first "Exception: " removed, trimmed.
[[nodiscard]] QString withoutException(const QString& text);
// A failure's text for a screen: its text form without the first "Exception: ", or "Something went
// wrong. Please try again." when that is blank.
[[nodiscard]] QString failureText(const std::exception& error);
[[nodiscard]] QString failureText(std::exception_ptr error);
// "s" for a number other than 1 in English; empty in Arabic.
[[nodiscard]] QString pluralSuffix(std::int64_t count, bool arabic);
// 7 → "07", 12 → "12".
[[nodiscard]] QString twoDigits(std::int64_t number);

inline constexpr char kSomethingWrong[] = "Something went wrong. Please try again.";

}  // namespace academy_texts
