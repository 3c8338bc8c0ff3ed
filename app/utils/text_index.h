// A table from texts to values for tens of thousands of keys made at once (a catalogue's ids and keys):
// boost::unordered_flat_map (open addressing, the entries in one flat array; QHash keeps each entry in a
// node of its own), looked up by a text view without a copy of the key.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <boost/unordered/unordered_flat_map.hpp>

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

namespace text_index_detail {

// The standard library's hash of the text's UTF-16 units (eight bytes a step), the same for a QString
// and a view of it.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const {
        return std::hash<std::u16string_view>()(
            std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
    }
    std::size_t operator()(const QString& text) const { return (*this)(QStringView(text)); }
};

struct Equal {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

}  // namespace text_index_detail

template <typename V>
class TextIndex {
public:
    [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(m_map.size()); }
    [[nodiscard]] bool isEmpty() const { return m_map.empty(); }
    void clear() { m_map.clear(); }
    // Room for `count` entries without growing.
    void reserve(qsizetype count) { m_map.reserve(static_cast<std::size_t>(count)); }

    // The value of `key`, or null.
    [[nodiscard]] const V* find(QStringView key) const {
        if (m_map.empty()) {
            return nullptr;  // no key to hash
        }
        const auto found = m_map.find(key);
        return found == m_map.end() ? nullptr : &found->second;
    }
    [[nodiscard]] bool contains(QStringView key) const { return m_map.contains(key); }
    [[nodiscard]] V value(QStringView key, const V& fallback = V()) const {
        const V* found = find(key);
        return found != nullptr ? *found : fallback;
    }

    // Adds `key` unless it is there (a key already there keeps its value): the value held, and true when
    // added.
    std::pair<V*, bool> emplace(QString key, V value) {
        auto [at, added] = m_map.emplace(std::move(key), std::move(value));
        return {&at->second, added};
    }
    // Adds `key`, or gives the one there the new value.
    void insert(QString key, V value) { m_map.insert_or_assign(std::move(key), std::move(value)); }

    // Every entry, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (const auto& [key, value] : m_map) {
            visit(key, value);
        }
    }

private:
    boost::unordered_flat_map<QString, V, text_index_detail::Hash, text_index_detail::Equal> m_map;
};
