// The last home feed of property insights, in memory for the whole run, so that a home view made again
// within 120 s of the feed's arrival shows it at once. Bound to one account identity and session token;
// asking for another forgets everything.
#pragma once

#include "models/insights/property_insight_models.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

struct PropertyInsightHomeSnapshot {
    PropertyInsightFeed feed;
    QDateTime loadedAt;  // when the feed arrived from the back end
};

class PropertyInsightHomeCache {
public:
    static constexpr std::chrono::milliseconds kFreshFor{120'000};

    [[nodiscard]] static PropertyInsightHomeCache& shared();

    // Re-binds to `identity` and `token` (forgetting everything) when either differs or the token is
    // empty; then the snapshot when it arrived less than 120 s ago by the app clock.
    [[nodiscard]] std::optional<PropertyInsightHomeSnapshot> read(const QString& identity, const QString& token);
    // Stores a snapshot only for the bound identity and a non-empty bound token.
    void save(const QString& identity, const QString& token, PropertyInsightFeed feed, QDateTime loadedAt);
    void clear();

private:
    std::optional<QString> m_identity;
    std::optional<QString> m_token;
    std::optional<PropertyInsightHomeSnapshot> m_snapshot;
};
