/*
 * Loads the sync log for the current filters and keeps what the page draws from: entries, error
 * and loading flag. Both filter setters store their value and go through load(), which signals
 * once when it starts and once when its answer is accepted. The rules above it turn raw status and
 * direction values into labels, colours and icons.
 */
#include "screens/crm/sheets/google_sheets_logs_state.h"

#include "networks/zelto_network_exception.h"

#include <QPointer>

namespace google_sheets_logs_rules {

// The match is exact and case-sensitive. Whatever is not named here, "skipped" included, falls
// through to the blue-grey look.
SyncLogLook lookOf(const QString& status) {
    if (status == QLatin1String("success")) {
        return {QStringLiteral("green"), QStringLiteral("check_circle"), QColor(0xFF4CAF50)};
    }
    if (status == QLatin1String("duplicate")) {
        return {QStringLiteral("orange"), QStringLiteral("content_copy"), QColor(0xFFFF9800)};
    }
    if (status == QLatin1String("failed")) {
        return {QStringLiteral("red"), QStringLiteral("error_outline"), QColor(0xFFF44336)};
    }
    if (status == QLatin1String("retrying")) {
        return {QStringLiteral("amber"), QStringLiteral("sync"), QColor(0xFFFFC107)};
    }
    return {QStringLiteral("bluegrey"), QStringLiteral("skip_next"), blueGrey()};
}

QColor blueGrey() {
    return QColor(0xFF607D8B);
}

// Built on first use and kept for the program's life, so the returned reference stays valid.
const std::vector<std::pair<QString, QString>>& statusFilters() {
    static const std::vector<std::pair<QString, QString>> items{
        {QStringLiteral("All statuses"), QString()},         {QStringLiteral("Success"), QStringLiteral("success")},
        {QStringLiteral("Failed"), QStringLiteral("failed")}, {QStringLiteral("Retrying"), QStringLiteral("retrying")},
        {QStringLiteral("Duplicate"), QStringLiteral("duplicate")}, {QStringLiteral("Skipped"), QStringLiteral("skipped")},
    };
    return items;
}

const std::vector<std::pair<QString, QString>>& directionFilters() {
    static const std::vector<std::pair<QString, QString>> items{
        {QStringLiteral("Both directions"), QString()},
        {QStringLiteral("Sheets to ZELTO"), QStringLiteral("inbound")},
        {QStringLiteral("ZELTO to Sheets"), QStringLiteral("outbound")},
    };
    return items;
}

QString titleOf(const GoogleSheetsSyncLog& log) {
    return log.leadName && !log.leadName->isEmpty() ? *log.leadName : QStringLiteral("Lead sync");
}

}  // namespace google_sheets_logs_rules

GoogleSheetsSyncLogsState::GoogleSheetsSyncLogsState(GoogleSheetsSend send, QObject* parent)
    : QObject(parent), m_service(std::move(send)) {}

QCoro::Task<void> GoogleSheetsSyncLogsState::load() {
    QPointer<GoogleSheetsSyncLogsState> self(this);
    // A local copy, so the request does not lean on a member of an object that may be destroyed
    // while it waits.
    const GoogleSheetsIntegrationService service = m_service;
    // Numbers this load. If load 1 is waiting when a filter change starts load 2, answer 1 finds
    // the counter at 2 and is dropped, and the loading flag stays set until load 2 ends.
    const std::uint64_t generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    std::optional<std::vector<GoogleSheetsSyncLog>> entries;
    std::optional<QString> error;
    try {
        // An empty filter is sent as no filter at all, not as an empty string.
        auto reading = service.getLogs(m_direction.isEmpty() ? std::nullopt : std::optional<QString>(m_direction),
                                       m_status.isEmpty() ? std::nullopt : std::optional<QString>(m_status));
        entries = co_await std::move(reading);
    } catch (const ZeltoNetworkException& failure) {
        // Failures go into a local first, since the object may be gone by now; members are touched
        // only after the check below.
        error = failure.message();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!self || generation != m_generation) {
        co_return;  // closed, or a newer load for other filters is under way
    }
    // A failed load leaves the earlier entries in place next to the error.
    if (entries) {
        m_entries = std::move(*entries);
    }
    m_error = error;
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<void> GoogleSheetsSyncLogsState::setStatusFilter(QString status) {
    // Must be stored before load() is called, because load() reads the filters straight away to
    // build its request.
    m_status = std::move(status);
    auto loading = load();
    co_await std::move(loading);
}

QCoro::Task<void> GoogleSheetsSyncLogsState::setDirectionFilter(QString direction) {
    m_direction = std::move(direction);
    auto loading = load();
    co_await std::move(loading);
}
