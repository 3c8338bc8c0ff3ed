// Filter and rank of the leads list as the user types: reads the store's search keys and cached
// scores, and narrows its previous matches when the new text extends the old one.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class AppState;

class LeadSearch {
public:
    explicit LeadSearch(const AppState& state) : m_state(&state) {}

    // Indexes into state.leads() whose search key holds every word of `text` (any case), highest
    // score first (ties keep list order).
    [[nodiscard]] const std::vector<int>& run(const QString& text);

private:
    const AppState* m_state;
    std::uint64_t m_generation = 0;
    bool m_hasResult = false;
    QString m_lastText;
    std::vector<int> m_matches;  // list order
    std::vector<int> m_ranked;
};
