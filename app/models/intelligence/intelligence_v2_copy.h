// The words of the second-generation intelligence screens: values with a fixed number of decimals and a
// suffix, dates, signals with their colours, location kinds and layer names, in English or Arabic by the
// UI locale. Typed numbers are read by v2InputNumber (intelligence_v3_copy.h), shared with the third
// generation's forms.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "models/intelligence/intelligence_v3_copy.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// "Unavailable" for none; else the language's grouped decimal form with exactly `decimals` digits, then a
// space and the suffix when there is one: 6.27, 1, "%" → "6.3 %".
[[nodiscard]] QString v2Value(const QLocale& locale, std::optional<double> value, int decimals = 0,
                              const QString& suffix = {});
// The local date by the "yMMMd" skeleton ("Jan 5, 2024"); "Date unavailable" for none.
[[nodiscard]] QString v2DateLabel(const QLocale& locale, const std::optional<dart::DartDateTime>& date);
[[nodiscard]] QString v2SignalLabel(const QLocale& locale, IntelligenceV2Signal signal);
// The signal's icon name: trending up, trending down, a flat arrow, or a dash when unavailable.
[[nodiscard]] QString v2SignalIcon(IntelligenceV2Signal signal);
// ARGB: rising and falling by theme, the others `neutral` (the theme's on-surface-variant colour).
[[nodiscard]] std::uint32_t v2SignalColor(IntelligenceV2Signal signal, bool dark, std::uint32_t neutral);
[[nodiscard]] QString v2LocationLabel(const QLocale& locale, const IntelligenceV2Entity& entity);
[[nodiscard]] QString v2LayerLabel(const QLocale& locale, IntelligenceV2Layer layer);
