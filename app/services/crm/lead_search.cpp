// LeadSearch: incremental narrowing over precomputed keys; sorting reads scores from an array.
#include "services/crm/lead_search.h"

#include "services/crm/crm_state.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

// Answers each text from a trail of earlier answers: it drops entries the new text does not
// extend, then returns, narrows or builds a ranking and pushes it as the last step. The returned
// reference points into the trail, so it holds only until the next run. An empty text has no words
// and therefore matches every lead.
const std::vector<int>& LeadSearch::run(const QString& text) {
    const QString needle = text.trimmed().toLower();
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = needle.split(spaces, Qt::SkipEmptyParts);
    // Stored rankings are indexes into the leads list, so a new generation makes them all
    // worthless and the trail must go before it is consulted.
    if (m_generation != m_state->leadsGeneration()) {
        m_trail.clear();
        m_generation = m_state->leadsGeneration();
    }
    // Back to the longest text typed before that the new one starts with.
    while (!m_trail.empty() && !needle.startsWith(m_trail.back().needle)) {
        m_trail.pop_back();
    }
    if (!m_trail.empty() && m_trail.back().needle == needle) {
        return m_trail.back().ranked;
    }
    const auto holdsAll = [this, &words](int index) {
        const QString& key = m_state->searchKeyAt(static_cast<std::size_t>(index));
        return std::all_of(words.begin(), words.end(), [&key](const QString& word) { return key.contains(word); });
    };
    std::vector<int> ranked;
    if (!m_trail.empty()) {
        // The longer text's matches are among the shorter one's, already in rank order.
        const std::vector<int>& before = m_trail.back().ranked;
        ranked.reserve(before.size());
        std::copy_if(before.begin(), before.end(), std::back_inserter(ranked), holdsAll);
    } else {
        const std::size_t count = m_state->leads().size();
        ranked.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            if (holdsAll(static_cast<int>(index))) {
                ranked.push_back(static_cast<int>(index));
            }
        }
        const std::vector<int>& scores = m_state->scores();
        // Stable, so equal scores keep the ascending index order of the loop above; later
        // narrowing copies that order without sorting again.
        std::stable_sort(ranked.begin(), ranked.end(), [&scores](int a, int b) {
            return scores[static_cast<std::size_t>(a)] > scores[static_cast<std::size_t>(b)];
        });
    }
    // Drops the shortest text when full. This waits until the copy above is done, since `before`
    // refers into the trail.
    if (m_trail.size() == kTrail) {
        m_trail.erase(m_trail.begin());
    }
    m_trail.push_back(Step{needle, std::move(ranked)});
    return m_trail.back().ranked;
}
