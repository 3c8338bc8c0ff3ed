// Filter and rank of the leads list as the user types: reads the store's search keys and cached
// scores, and narrows the matches of the text typed before when the new text extends it. The matches
// of the texts typed on the way are kept, so erasing a letter returns the shorter text's matches.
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
    // The texts typed on the way to the last one are kept this far back.
    static constexpr std::size_t kTrail = 16;
    struct Step {
        QString needle;
        std::vector<int> ranked;
    };
    const AppState* m_state;
    std::uint64_t m_generation = 0;
    // Shortest first, each text starting with the one before it.
    std::vector<Step> m_trail;
};
