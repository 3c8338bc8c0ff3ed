// Internal to the calculators: reading a page's texts and writing its lines.
#pragma once

#include "services/tools/calculator_specs.h"

namespace calculator_reading {

// The text under `key`; none when the page sent no such key.
[[nodiscard]] inline std::optional<QString> text(const ToolValues& values, const char* key) {
    const auto found = values.constFind(QString::fromLatin1(key));
    return found == values.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

[[nodiscard]] inline QString pick(bool arabic, const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
}

// An amount line: "AED " and the amount to the cent.
[[nodiscard]] inline ResultLine amount(const QString& label, const ToolDecimal& x, bool highlighted = false,
                                       bool warning = false) {
    return {label, real_estate_tools_screen::aed(x), highlighted, warning};
}

[[nodiscard]] inline ToolField numberField(const QString& key, const QString& label, const QString& hint) {
    return {key, label, hint, ToolFieldType::number, {}};
}

[[nodiscard]] inline ToolDecimal orElse(const std::optional<ToolDecimal>& value, const char* fallback) {
    return value ? *value : ToolDecimal(fallback);
}

}  // namespace calculator_reading
