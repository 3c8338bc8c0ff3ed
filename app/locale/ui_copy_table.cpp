// Binary search over the generated Arabic UI copy table.
#include "locale/ui_copy_table.h"

#include <algorithm>

namespace ui_copy_table {
namespace {

// Filled in by the build from the data file; see ui_copy_table_gen. Its two blocks of text are one
// literal each, longer than the 65,536 characters every compiler must take; clang and GCC take them whole.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverlength-strings"
#include "locale/ui_copy_table_rows.inc"
#pragma GCC diagnostic pop

}  // namespace

std::u16string_view Row::english() const noexcept {
    return {kGeneratedEnglish + englishAt, englishSize};
}

std::u16string_view Row::arabic() const noexcept {
    return {kGeneratedArabic + arabicAt, arabicSize};
}

std::span<const Row> rows() noexcept {
    return kGeneratedRows;
}

const Row* find(std::u16string_view english) noexcept {
    const std::span<const Row> all = rows();
    const auto it =
        std::lower_bound(all.begin(), all.end(), english,
                         [](const Row& row, std::u16string_view key) { return row.english() < key; });
    if (it == all.end() || it->english() != english) {
        return nullptr;
    }
    return &*it;
}

}  // namespace ui_copy_table
