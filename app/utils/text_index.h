// A table from texts to values for tens of thousands of keys made at once (a catalogue's ids and keys):
// the entries in one array in the order they came, found through an open-addressed array of slots that
// each hold a hash beside the entry's place, so a look-up reads one small array and compares a text
// only when the hashes agree (QHash compares the text of every occupied slot it passes, and keeps each
// entry in a node of its own). Copies share their data until one of them changes, as Qt's containers
// do: the same rules for threads (a const table may be read from several threads at once).
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace text_index_detail {

// A quick seeded hash of bytes: 32 at a time in four lanes, then eight at a time.
inline std::uint64_t hashBytes(const void* data, std::size_t size) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    constexpr std::uint64_t kLanes[4] = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL,
                                         0xD6E8FEB86659FD93ULL};
    static const std::uint64_t seed =
        static_cast<std::uint64_t>(qGlobalQHashSeed()) * kMultiplier + 0x2545F4914F6CDD1DULL;
    std::uint64_t lane[4] = {seed ^ (static_cast<std::uint64_t>(size) * kMultiplier), seed + kLanes[1],
                             seed + kLanes[2], seed + kLanes[3]};
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t left = size;
    auto step = [](std::uint64_t& h, std::uint64_t word, std::uint64_t multiplier) {
        h = (h ^ word) * multiplier;
        h ^= h >> 29;
    };
    while (left >= 32) {
        for (int i = 0; i < 4; ++i) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + 8 * i, 8);
            step(lane[i], word, kLanes[i]);
        }
        bytes += 32;
        left -= 32;
    }
    std::uint64_t h = lane[0] ^ ((lane[1] << 21) | (lane[1] >> 43)) ^ ((lane[2] << 42) | (lane[2] >> 22)) ^
                      (lane[3] >> 7) ^ (lane[3] << 57);
    while (left >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        step(h, word, kMultiplier);
        bytes += 8;
        left -= 8;
    }
    if (left > 0) {
        // The last one to seven bytes in one word, read without a copy of unknown length (whose store
        // the load after it would wait for): the word that ends with them, shifted, when the text has
        // eight bytes; else two overlapping halves or single bytes.
        std::uint64_t word = 0;
        if (size >= 8) {
            std::memcpy(&word, bytes + left - 8, 8);
            word >>= 8 * (8 - left);
        } else if (left >= 4) {
            std::uint32_t low = 0;
            std::uint32_t high = 0;
            std::memcpy(&low, bytes, 4);
            std::memcpy(&high, bytes + left - 4, 4);
            word = low | (static_cast<std::uint64_t>(high) << 32);
        } else {
            word = bytes[0] | (static_cast<std::uint64_t>(bytes[left / 2]) << 8) |
                   (static_cast<std::uint64_t>(bytes[left - 1]) << 16);
        }
        step(h, word, kMultiplier);
    }
    h ^= h >> 32;
    h *= kMultiplier;
    h ^= h >> 29;
    return h;
}

// The same of UTF-16 text.
inline std::uint64_t hash(QStringView text) {
    return hashBytes(text.utf16(), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
}

}  // namespace text_index_detail

template <typename V>
class TextIndex {
public:
    struct Entry {
        QString key;
        V value;
    };

    TextIndex() = default;

    [[nodiscard]] qsizetype size() const { return m_d ? static_cast<qsizetype>(m_d->entries.size()) : 0; }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    void clear() { m_d.reset(); }
    // Room for `count` entries without growing (the slots are made for them when the first is put, or
    // at seal()).
    void reserve(qsizetype count) {
        detach();
        m_d->entries.reserve(static_cast<std::size_t>(count));
        m_d->hashes.reserve(static_cast<std::size_t>(count));
    }

    // Adds `key` without looking for it: the slots are made all at once by seal(), which is faster for
    // thousands of keys added in a row (the slots stay in the cache while they are made). Only seal()
    // may follow a run of append() calls.
    void append(QString key, V value) {
        detach();
        m_d->sealed = false;
        m_d->hashes.push_back(text_index_detail::hash(key));
        m_d->entries.push_back(Entry{std::move(key), std::move(value)});
    }
    // Makes the slots for what was appended: false when two keys are the same (the table is then empty).
    bool seal() {
        if (!m_d || m_d->sealed) {
            return true;
        }
        detach();
        if (!rehash(slotsFor(m_d->entries.size()), true)) {
            m_d.reset();
            return false;
        }
        m_d->sealed = true;
        return true;
    }

    // The value of `key`, or null.
    [[nodiscard]] const V* find(QStringView key) const {
        if (!m_d || m_d->entries.empty()) {
            return nullptr;
        }
        Q_ASSERT(m_d->sealed);
        const std::uint64_t h = text_index_detail::hash(key);
        const std::size_t at = locate(*m_d, key, h);
        const std::uint64_t slot = m_d->slots[at];
        return slot == 0 ? nullptr : &m_d->entries[entryOf(slot)].value;
    }
    [[nodiscard]] bool contains(QStringView key) const { return find(key) != nullptr; }
    [[nodiscard]] V value(QStringView key, const V& fallback = V()) const {
        const V* found = find(key);
        return found != nullptr ? *found : fallback;
    }

    // Adds `key` unless it is there: true when added (a key already there keeps its value).
    bool emplace(QString key, V value) { return put(std::move(key), std::move(value), false); }
    // Adds `key`, or gives the one there the new value.
    void insert(QString key, V value) { put(std::move(key), std::move(value), true); }

    // The entries in the order their keys came.
    [[nodiscard]] const std::vector<Entry>& entries() const {
        static const std::vector<Entry> kNone;
        return m_d ? m_d->entries : kNone;
    }

private:
    struct Data {
        std::vector<Entry> entries;
        // 0: empty; else the hash's high half and the entry's place + 1.
        std::vector<std::uint64_t> slots;
        // Each entry's hash, so the slots are made again without reading the texts.
        std::vector<std::uint64_t> hashes;
        bool sealed = true;
    };

    static std::size_t slotsFor(std::size_t count) {
        std::size_t slots = 16;
        while (slots < count * 2) {
            slots *= 2;
        }
        return slots;
    }
    static std::size_t entryOf(std::uint64_t slot) {
        return static_cast<std::size_t>(slot & 0xFFFFFFFFU) - 1;
    }
    static std::uint64_t slotOf(std::uint64_t h, std::size_t entry) {
        return (h & 0xFFFFFFFF00000000ULL) | static_cast<std::uint64_t>(entry + 1);
    }

    // The slot of `key`, or the empty slot where it would go.
    static std::size_t locate(const Data& d, QStringView key, std::uint64_t h) {
        const std::size_t mask = d.slots.size() - 1;
        std::size_t at = static_cast<std::size_t>(h) & mask;
        const std::uint64_t high = h & 0xFFFFFFFF00000000ULL;
        for (;;) {
            const std::uint64_t slot = d.slots[at];
            if (slot == 0 || ((slot & 0xFFFFFFFF00000000ULL) == high &&
                              QStringView(d.entries[entryOf(slot)].key) == key)) {
                return at;
            }
            at = (at + 1) & mask;
        }
    }

    void detach() {
        if (!m_d || m_d.use_count() > 1) [[unlikely]] {
            detachNow();
        }
    }
    [[gnu::noinline]] void detachNow() {
        if (!m_d) {
            m_d = std::make_shared<Data>();
            m_d->slots.assign(16, 0);
        } else {
            m_d = std::make_shared<Data>(*m_d);
        }
    }

    // Makes `slots` slots for the entries; with `check`, false when two keys are the same.
    bool rehash(std::size_t slots, bool check = false) {
        m_d->slots.assign(slots, 0);
        const std::size_t mask = slots - 1;
        for (std::size_t i = 0; i < m_d->entries.size(); ++i) {
            const std::uint64_t h = m_d->hashes[i];
            std::size_t at = static_cast<std::size_t>(h) & mask;
            while (m_d->slots[at] != 0) {
                if (check && (m_d->slots[at] & 0xFFFFFFFF00000000ULL) == (h & 0xFFFFFFFF00000000ULL) &&
                    m_d->entries[entryOf(m_d->slots[at])].key == m_d->entries[i].key) {
                    return false;
                }
                at = (at + 1) & mask;
            }
            m_d->slots[at] = slotOf(h, i);
        }
        return true;
    }

    bool put(QString key, V value, bool replace) {
        detach();
        Q_ASSERT(m_d->sealed);
        const std::uint64_t h = text_index_detail::hash(key);
        std::size_t at = locate(*m_d, key, h);
        if (m_d->slots[at] != 0) {
            if (replace) {
                m_d->entries[entryOf(m_d->slots[at])].value = std::move(value);
            }
            return false;
        }
        if (slotsFor(m_d->entries.size() + 1) > m_d->slots.size()) {
            rehash(slotsFor(std::max(m_d->entries.size() + 1, m_d->entries.capacity())));
            at = locate(*m_d, key, h);
        }
        m_d->slots[at] = slotOf(h, m_d->entries.size());
        m_d->hashes.push_back(h);
        m_d->entries.push_back(Entry{std::move(key), std::move(value)});
        return true;
    }

    std::shared_ptr<Data> m_d;
};
