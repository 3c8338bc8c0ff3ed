// LeadSearch: incremental narrowing over precomputed keys; sorting reads scores from an array.
#include "services/crm/lead_search.h"

#include "services/crm/crm_state.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

const std::vector<int>& LeadSearch::run(const QString& text) {
    const QString needle = text.trimmed().toLower();
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = needle.split(spaces, Qt::SkipEmptyParts);
    const bool narrows =
        m_hasResult && m_generation == m_state->leadsGeneration() && needle.startsWith(m_lastText);
    std::vector<int> candidates;
    if (narrows) {
        candidates.swap(m_matches);
    } else {
        candidates.resize(m_state->leads().size());
        std::iota(candidates.begin(), candidates.end(), 0);
    }
    m_matches.clear();
    m_matches.reserve(candidates.size());
    for (int index : candidates) {
        const QString& key = m_state->searchKeyAt(static_cast<std::size_t>(index));
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&key](const QString& word) { return key.contains(word); });
        if (all) {
            m_matches.push_back(index);
        }
    }
    m_generation = m_state->leadsGeneration();
    m_lastText = needle;
    m_hasResult = true;
    const std::vector<int>& scores = m_state->scores();
    m_ranked = m_matches;
    std::stable_sort(m_ranked.begin(), m_ranked.end(), [&scores](int a, int b) {
        return scores[static_cast<std::size_t>(a)] > scores[static_cast<std::size_t>(b)];
    });
    return m_ranked;
}
