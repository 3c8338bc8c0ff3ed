// The shared vocabulary of the intelligence screens: the bilingual copy choice, whole values, financial
// numbers (Western digits, "," groups, "." decimals in both languages; a left-to-right mark before the
// minus in Arabic), date labels and layer labels. Pure functions of their arguments and the UI locale.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The Arabic text for an Arabic UI locale, else the English one (the rule of insightCopy).
[[nodiscard]] QString v3Copy(const QLocale& locale, QStringView english, QStringView arabic);
// A count or whole amount: "1,250,000"; "Unavailable" / "غير متوفر" for none.
[[nodiscard]] QString v3Value(const QLocale& locale, std::optional<double> value);
// At most two decimals, none forced: 1234567.891 → "1,234,567.89", 7.0 → "7".
[[nodiscard]] QString v3FinancialNumber(const QLocale& locale, double value);
// The abbreviated-month date in local time; "Date unavailable" / "التاريخ غير متوفر" for none.
[[nodiscard]] QString v3DateLabel(const QLocale& locale, const std::optional<dart::DartDateTime>& date);
[[nodiscard]] QString v3LayerLabel(const QLocale& locale, IntelligenceV3Layer layer);

// A typed number: trimmed, "٫" and every "," read as ".", Arabic-Indic and Persian digits folded; none
// when empty, malformed or not finite.
[[nodiscard]] std::optional<double> v2InputNumber(const QString& typed);
