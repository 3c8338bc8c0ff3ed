// The member names a reader keeps, found by a key's length, then its first and last letters: each key of
// a large answer is told in a few comparisons, without hashing it.
#pragma once

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

class KeyIndex {
public:
    // Files `name` (not empty) under `number`.
    void add(std::string_view name, int number) {
        if (m_byLength.size() <= name.size()) {
            m_byLength.resize(name.size() + 1);
        }
        m_byLength[name.size()].emplace_back(name, number);
    }
    // The number of `key`, or -1.
    [[nodiscard]] int find(std::string_view key) const {
        if (key.empty() || key.size() >= m_byLength.size()) {
            return -1;
        }
        for (const auto& [name, number] : m_byLength[key.size()]) {
            if (name.front() == key.front() && name.back() == key.back() &&
                std::memcmp(name.data(), key.data(), key.size()) == 0) {
                return number;
            }
        }
        return -1;
    }

private:
    std::vector<std::vector<std::pair<std::string_view, int>>> m_byLength;
};
