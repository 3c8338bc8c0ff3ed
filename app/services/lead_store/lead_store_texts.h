// The lead store's texts that rules decide: package labels and summaries, language names, the
// checkout's projects title; every one in the current language through the UI copy table.
#pragma once

#include "locale/ui_copy.h"

#include <QString>

#include <cstdint>

namespace lead_store_texts {

// The current language's copy of an English text; templates are looked up first and filled after.
[[nodiscard]] QString tr(const QString& english);
[[nodiscard]] QString trFormat(const QString& englishTemplate, const ui_copy::Values& values);

// A generic title: "lead" or "leads", blanks, a number (trimmed, any case).
[[nodiscard]] bool isGenericPackageTitle(const QString& title);
// "{count} leads" for a generic title (the count, not the number in the title); else the title's copy.
[[nodiscard]] QString leadPackageLabel(const QString& title, std::int64_t leadCount);
// The label for a generic title; else "{package} • {count} leads".
[[nodiscard]] QString leadPackageSummary(const QString& title, std::int64_t leadCount);
// The value trimmed, its first character upper-cased, then through the copy table.
[[nodiscard]] QString languageName(const QString& value);
// A whole amount of dirhams without decimals ("1500"); two decimals when `decimals` is 2.
[[nodiscard]] QString amount(double value, int decimals = 0);

}  // namespace lead_store_texts
