// The sites list's search, filter and sort over keys prepared once.
#include "models/sites/zelto_sites_list_index.h"

#include <algorithm>

ZeltoSitesListIndex::Sort ZeltoSitesListIndex::sortFromKey(const QString& key) {
    if (key == QLatin1String("leads")) {
        return Sort::leads;
    }
    if (key == QLatin1String("published")) {
        return Sort::published;
    }
    return Sort::updated;
}

// m_keys[i] is built from m_sites[i], and visible() indexes both with one row number, so the two
// must keep the same length and order. The loop reads m_sites because the parameter has already
// been moved from.
ZeltoSitesListIndex::ZeltoSitesListIndex(QList<ZeltoSiteSummary> sites) : m_sites(std::move(sites)) {
    m_keys.reserve(static_cast<std::size_t>(m_sites.size()));
    for (const ZeltoSiteSummary& site : m_sites) {
        const std::optional<QDateTime> updated = site.updatedTime();
        m_keys.push_back(Key{site.name.toLower(), site.slug.toLower(), updated ? updated->toMSecsSinceEpoch() : 0,
                             site.isPublished()});
    }
}

std::vector<int> ZeltoSitesListIndex::visible(const QString& search, const QString& filter, Sort sort) const {
    const QString needle = search.trimmed().toLower();
    const bool everyStatus = filter == QLatin1String("all");
    std::vector<int> rows;
    rows.reserve(m_keys.size());
    for (int row = 0; row < static_cast<int>(m_keys.size()); ++row) {
        const Key& key = m_keys[static_cast<std::size_t>(row)];
        // An empty filter is not "all": it matches just the sites whose status is itself empty.
        if (!everyStatus && m_sites[row].status != filter) {
            continue;
        }
        // A site drops out when neither its name nor its slug holds the needle; a blank search
        // trims to nothing and skips the test.
        if (!needle.isEmpty() && !key.name.contains(needle) && !key.slug.contains(needle)) {
            continue;
        }
        rows.push_back(row);
    }
    const auto keyOf = [this](int row) -> const Key& { return m_keys[static_cast<std::size_t>(row)]; };
    switch (sort) {
        case Sort::leads:
            // rows starts in ascending order and the sort is stable, so ties keep the order of
            // sites(): leads of 3, 7, 3 give rows 1, 0, 2. The comparison must stay strict; with
            // >= equal rows would each come before the other, which the sort does not allow.
            std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
                return m_sites[a].leadsCount > m_sites[b].leadsCount;
            });
            break;
        case Sort::published:
            std::stable_sort(rows.begin(), rows.end(), [&keyOf](int a, int b) {
                const Key& left = keyOf(a);
                const Key& right = keyOf(b);
                // The time decides just within a group: a published site updated at 100 ms comes
                // before a draft updated at 900 ms.
                if (left.published != right.published) {
                    return left.published;
                }
                return left.updatedMs > right.updatedMs;
            });
            break;
        case Sort::updated:
            std::stable_sort(rows.begin(), rows.end(),
                             [&keyOf](int a, int b) { return keyOf(a).updatedMs > keyOf(b).updatedMs; });
            break;
    }
    return rows;
}
