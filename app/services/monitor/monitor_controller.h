// The state of one open market monitor: a page state per dataset (areas, buildings, transactions) with
// the records held by key in first-arrival order, first and further pages by cursor, a repeated cursor
// ending the paging with "pagination", a failure keeping what was loaded ("unavailable"). Bound to the
// account it was made for: once access is lost, another account signs in or the service answers 401 or
// 403, every dataset is emptied, every request cancelled and nothing loads again.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/monitor/intelligence_monitor_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class MapsV3CancelToken;

// One dataset's page state; made with the controller and never replaced.
struct MonitorSnapshot {
    IntelligenceV2EntityList byKey;
    QSet<QString> seenCursors;
    std::optional<QString> cursor;
    // "unavailable" after a failed load, "pagination" after a repeated cursor.
    std::optional<QString> error;
    bool loading = false;
    bool loaded = false;
    bool complete = false;
    bool cached = false;
    QString source;
    std::optional<dart::DartDateTime> updatedAt;
    // Counts every change of the records held (views keep prepared copies keyed by it).
    std::uint64_t revision = 0;

    // The records held, in insertion order.
    [[nodiscard]] const IntelligenceV2Entities& items() const { return byKey.list(); }
};

namespace monitor_errors {
inline constexpr char kUnavailable[] = "unavailable";
inline constexpr char kPagination[] = "pagination";
}  // namespace monitor_errors

class MonitorController final : public QObject {
    Q_OBJECT

public:
    // `source` stays the caller's and outlives the controller. `allowedCheck`: MonitorAccess::allowed;
    // `identityReader`: IntelligenceV2Access::identity (read once now as the opened identity).
    MonitorController(std::function<bool()> allowedCheck, std::function<QString()> identityReader,
                      IntelligenceMonitorSource* source, QObject* parent = nullptr);
    ~MonitorController() override;

    // Not disposed, not revoked, allowed, and still the account it was opened for.
    [[nodiscard]] bool authorized() const;
    // The first page (or the next with `more`; `refresh` skips the cache). Never throws.
    QCoro::Task<void> load(MonitorDataset dataset, bool more = false, bool refresh = false);
    // Drops every record and cancels every request for good.
    void revoke();
    // As revoke, and no notification from now on.
    void dispose();

    [[nodiscard]] const MonitorSnapshot& snapshot(MonitorDataset dataset) const;
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] bool revoked() const { return m_revoked; }
    [[nodiscard]] const QString& openedIdentity() const { return m_openedIdentity; }
    // The latest load's token of a dataset (none before its first load).
    [[nodiscard]] const std::shared_ptr<MapsV3CancelToken>& token(MonitorDataset dataset) const;

Q_SIGNALS:
    void changed();

private:
    void notify();
    MonitorSnapshot& mutableSnapshot(MonitorDataset dataset);
    void cancelAll(const QString& reason);
    void emptyAll();

    std::function<bool()> m_allowedCheck;
    std::function<QString()> m_identityReader;
    IntelligenceMonitorSource* m_source;
    QString m_openedIdentity;
    std::array<MonitorSnapshot, 3> m_snapshots;
    std::array<std::shared_ptr<MapsV3CancelToken>, 3> m_tokens;
    bool m_disposed = false;
    bool m_revoked = false;
    // Cleared by the destructor; a load resumed after it touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
