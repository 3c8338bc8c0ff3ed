// The in-memory home feed of property insights.
#include "services/insights/property_insight_home_cache.h"

#include "utils/clock.h"

// Holds one snapshot for the process, created at first use. read() binds the cache to an account
// and session, and save() stores only under that binding, so a read must come before the first
// save and after each clear().
PropertyInsightHomeCache& PropertyInsightHomeCache::shared() {
    static PropertyInsightHomeCache cache;
    return cache;
}

std::optional<PropertyInsightHomeSnapshot> PropertyInsightHomeCache::read(const QString& identity,
                                                                          const QString& token) {
    if (m_identity != identity || m_token != token || token.isEmpty()) {
        clear();
        m_identity = identity;
        m_token = token;
    }
    // At 119,999 ms the snapshot is still returned, at 120,000 ms it is not.
    if (!m_snapshot || m_snapshot->loadedAt.msecsTo(appClock().now()) >= kFreshFor.count()) {
        return std::nullopt;
    }
    return m_snapshot;
}

void PropertyInsightHomeCache::save(const QString& identity, const QString& token, PropertyInsightFeed feed,
                                    QDateTime loadedAt) {
    // A feed requested for one account that arrives after a read for another is dropped here.
    if (token.isEmpty() || m_identity != identity || m_token != token) {
        return;
    }
    m_snapshot = PropertyInsightHomeSnapshot{std::move(feed), std::move(loadedAt)};
}

void PropertyInsightHomeCache::clear() {
    m_identity.reset();
    m_token.reset();
    m_snapshot.reset();
}
