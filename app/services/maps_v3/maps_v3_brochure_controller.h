// One collection-brochure job for the brochure page: discovers the service, submits the request under a
// fresh idempotency key that is stored (with the request and, once known, the job id) before the
// service is called, polls the job every 3 s while the application is in the foreground, and fetches the
// finished PDF once per job. A page opened later, or after a crash, re-attaches to the stored job or
// re-sends the stored request under the same key. Every step checks, before and after each wait, that the
// controller is alive and the account unchanged, so a late answer is never applied.
#pragma once

#include "networks/maps_v3/maps_v3_brochure_api.h"
#include "networks/single_flight.h"
#include "utils/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class PreferenceStore;
}

class MapsV3BrochureController final : public QObject {
    Q_OBJECT
public:
    // The signed-in account's id, or none when nobody is signed in.
    using AccountSource = std::function<std::optional<QString>()>;

    static constexpr std::chrono::seconds kPollInterval{3};
    static constexpr char kRecordPrefix[] = "maps_v3_generated_brochure_v1_";

    // `api` and `preferences` must outlive the controller; `origin` is the service's scheme, host and port.
    MapsV3BrochureController(QString accountId, std::shared_ptr<MapsV3BrochureApi> api,
                             AccountSource currentAccount, QString origin,
                             platform::PreferenceStore& preferences, QObject* parent = nullptr);
    ~MapsV3BrochureController() override;

    // The request rules: language, currency, 1 to 10 distinct projects with at most 100 distinct units
    // each (ids of 1 to 100 letters, digits, "_" and "-"), the three branding flags.
    [[nodiscard]] static bool validRequest(const boost::json::object& request);
    // "maps_v3_generated_brochure_v1_" + the origin percent-encoded + "_" + the account id.
    [[nodiscard]] QString recordKey() const;

    // Restore the stored record, discover, then re-read the stored job or re-send the stored request.
    QCoro::Task<void> initialize();
    QCoro::Task<void> submit(boost::json::object request);
    // One status poll.
    QCoro::Task<void> refresh();
    // Starts over with the same request under a new key when the job cannot go on; else initialises.
    QCoro::Task<void> retry();
    // Forgets the request, its key, the job and the PDF (the stored record too).
    void reset();
    // The PDF of the ready job (its status re-read first); concurrent callers share one load.
    QCoro::Task<QByteArray> pdf();
    void setForeground(bool foreground);
    // No notices, no polls and no PDF from here on; steps still running end quietly.
    void dispose();

    // A new job may replace the current one.
    [[nodiscard]] bool replaceable() const;
    // A submitted request whose outcome is still open.
    [[nodiscard]] bool unresolved() const;

    [[nodiscard]] const QString& accountId() const { return m_accountId; }
    [[nodiscard]] const std::optional<MapsV3BrochureJob>& job() const { return m_job; }
    [[nodiscard]] const std::optional<MapsV3BrochureException>& error() const { return m_error; }
    [[nodiscard]] const std::optional<boost::json::object>& request() const { return m_request; }
    // Grows each time `request` becomes another request (submitted or restored).
    [[nodiscard]] quint64 requestRevision() const { return m_requestRevision; }
    [[nodiscard]] const std::optional<QString>& key() const { return m_key; }
    [[nodiscard]] const std::optional<QString>& jobId() const { return m_jobId; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool available() const { return m_available; }
    [[nodiscard]] bool foreground() const { return m_foreground; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool polling() const { return m_pollTimer.isPending(); }
    [[nodiscard]] bool hasPdf() const { return m_pdfBytes.has_value(); }
    // The signed-in account right now.
    [[nodiscard]] std::optional<QString> currentAccount() const;

Q_SIGNALS:
    void changed();

private:
    void notify();
    // Throws REQUEST_CANCELLED after disposal and SESSION_EXPIRED when the account changed.
    void check() const;
    void failed(const std::exception_ptr& failure);
    void schedule();
    void restore();
    void store();
    void setRequest(boost::json::object request);
    // Stores the record, creates the job under the stored key and stores its id.
    QCoro::Task<void> createStored();
    // The end of an initialisation or submission: the failure recorded, not busy, notified, polled.
    void finishBusy(const std::exception_ptr& failure);
    QCoro::Task<QByteArray> loadPdf(std::shared_ptr<SharedOutcome<QByteArray>> load);

    QString m_accountId;
    std::shared_ptr<MapsV3BrochureApi> m_api;
    AccountSource m_currentAccount;
    QString m_origin;
    platform::PreferenceStore& m_preferences;

    std::optional<MapsV3BrochureJob> m_job;
    std::optional<MapsV3BrochureException> m_error;
    std::optional<boost::json::object> m_request;
    quint64 m_requestRevision = 0;
    std::optional<QString> m_key;
    std::optional<QString> m_jobId;
    bool m_busy = false;
    bool m_available = false;
    bool m_foreground = true;
    bool m_disposed = false;
    bool m_refreshing = false;
    TimerHandle m_pollTimer;
    std::optional<QByteArray> m_pdfBytes;
    std::shared_ptr<SharedOutcome<QByteArray>> m_pdfLoad;
};
