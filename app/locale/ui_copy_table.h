// The built-in Arabic UI copy: English text → Arabic text, compiled in from locale/data/ui_copy_ar.json.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ui_copy_table {

// A row names its two texts by where they sit in the table's two blocks of text (every English key
// in one, every Arabic text in the other), not by pointers: the table needs no relocation as the
// library loads, stays in read-only pages, and a program shown in English never touches its texts.
struct Row {
    std::uint32_t englishAt;
    std::uint32_t arabicAt;
    std::uint16_t englishSize;
    std::uint16_t arabicSize;

    [[nodiscard]] std::u16string_view english() const noexcept;
    [[nodiscard]] std::u16string_view arabic() const noexcept;
};

// Every row, sorted by the UTF-16 code units of the English key (the order find() searches in).
[[nodiscard]] std::span<const Row> rows() noexcept;

// The row whose English key is exactly `english` (case, blanks and punctuation count), or nullptr.
[[nodiscard]] const Row* find(std::u16string_view english) noexcept;

}  // namespace ui_copy_table
