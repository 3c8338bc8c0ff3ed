// A map that keeps insertion order: storing under a present key replaces the value in its place, and
// "oldest" is the first inserted. Lookup, replacement and removal are O(1).
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <iterator>
#include <list>
#include <utility>

template <class V>
class V3OrderedMap {
public:
    using Entry = std::pair<QString, V>;

    V3OrderedMap() = default;
    // The index points into the list: a copy would point into the original.
    V3OrderedMap(const V3OrderedMap&) = delete;
    V3OrderedMap& operator=(const V3OrderedMap&) = delete;
    V3OrderedMap(V3OrderedMap&&) noexcept = default;
    V3OrderedMap& operator=(V3OrderedMap&&) noexcept = default;

    void put(const QString& key, V value) {
        if (const auto found = m_index.find(key); found != m_index.end()) {
            (*found)->second = std::move(value);
            return;
        }
        m_entries.emplace_back(key, std::move(value));
        m_index.insert(key, std::prev(m_entries.end()));
    }
    [[nodiscard]] const V* find(const QString& key) const {
        const auto found = m_index.constFind(key);
        return found == m_index.cend() ? nullptr : &(*found)->second;
    }
    [[nodiscard]] bool contains(const QString& key) const { return m_index.contains(key); }
    void remove(const QString& key) {
        if (const auto found = m_index.find(key); found != m_index.end()) {
            m_entries.erase(*found);
            m_index.erase(found);
        }
    }
    void removeIf(const std::function<bool(const QString&)>& test) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (test(it->first)) {
                m_index.remove(it->first);
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Removes the oldest entries while more than `limit` remain.
    void trimTo(std::size_t limit) {
        while (m_entries.size() > limit) {
            m_index.remove(m_entries.front().first);
            m_entries.pop_front();
        }
    }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] auto begin() const { return m_entries.cbegin(); }
    [[nodiscard]] auto end() const { return m_entries.cend(); }

private:
    std::list<Entry> m_entries;
    QHash<QString, typename std::list<Entry>::iterator> m_index;
};
