// A list filled page by page by the classic paged requests, 25 rows a page from page 1. Pages are
// applied in the order they were asked for: page 1 starts a new generation (the list is emptied when
// its answer is applied), an answer of an older generation is dropped, an answer that overtakes an
// earlier one of its generation waits for it, and a page applied once in a generation is never
// appended again. So a late or repeated answer can neither duplicate nor reorder rows.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

template <class T>
class PagedList {
public:
    static constexpr int kPageSize = 25;

    // One request's place in the order.
    struct Ticket {
        std::uint64_t generation = 0;
        std::uint64_t sequence = 0;
        int page = 1;
    };

    [[nodiscard]] const std::vector<T>& rows() const { return m_rows; }
    [[nodiscard]] std::uint64_t generation() const { return m_generation; }
    // Changes whenever rows are taken out (page 1 applied, reset), and differs between lists: within one
    // epoch rows are only ever appended, so what was made for the row at an index of an epoch still
    // stands for it.
    [[nodiscard]] std::uint64_t epoch() const { return m_epoch; }
    // Requests of the current generation not yet applied or failed.
    [[nodiscard]] bool hasPending() const { return m_expected < m_nextSequence; }

    // Called before a page is requested.
    [[nodiscard]] Ticket begin(int page) {
        if (page <= 1) {
            ++m_generation;
            m_nextSequence = 0;
            m_expected = 0;
            m_waiting.clear();
            m_appliedPages.clear();
        }
        return Ticket{m_generation, m_nextSequence++, page};
    }

    // Hands over a page's rows; `applied` runs once they are in the list (now, or when the earlier
    // requests of the generation have ended). False when the answer belongs to an older generation.
    bool deliver(const Ticket& ticket, std::vector<T> rows, std::function<void()> applied = {}) {
        if (ticket.generation != m_generation) {
            return false;
        }
        m_waiting.emplace(ticket.sequence, Waiting{ticket.page, std::move(rows), std::move(applied)});
        flush();
        return true;
    }

    // A request that failed: it no longer holds back the requests after it.
    void abandon(const Ticket& ticket) {
        if (ticket.generation != m_generation) {
            return;
        }
        m_waiting.emplace(ticket.sequence, Waiting{ticket.page, std::nullopt, {}});
        flush();
    }

    // Empties the rows and forgets every request in flight.
    void reset() {
        ++m_generation;
        m_nextSequence = 0;
        m_expected = 0;
        m_waiting.clear();
        m_appliedPages.clear();
        m_rows.clear();
        m_epoch = nextEpoch();
    }

private:
    struct Waiting {
        int page = 1;
        std::optional<std::vector<T>> rows;
        std::function<void()> applied;
    };

    void flush() {
        for (auto next = m_waiting.find(m_expected); next != m_waiting.end();
             next = m_waiting.find(m_expected)) {
            Waiting waiting = std::move(next->second);
            m_waiting.erase(next);
            ++m_expected;
            if (!waiting.rows || !m_appliedPages.insert(waiting.page).second) {
                continue;
            }
            if (waiting.page <= 1) {
                m_rows.clear();
                m_epoch = nextEpoch();
            }
            for (T& row : *waiting.rows) {
                m_rows.push_back(std::move(row));
            }
            if (waiting.applied) {
                waiting.applied();
            }
        }
    }

    std::vector<T> m_rows;
    std::uint64_t m_generation = 0;
    static std::uint64_t nextEpoch() {
        static std::atomic<std::uint64_t> epochs{0};
        return ++epochs;
    }

    std::uint64_t m_epoch = nextEpoch();
    std::uint64_t m_nextSequence = 0;
    std::uint64_t m_expected = 0;
    std::map<std::uint64_t, Waiting> m_waiting;
    std::set<int> m_appliedPages;
};
