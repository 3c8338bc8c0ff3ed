// State of the employee profile tab: availability, experience, the commission card, the commission split
// proposal with its decision, and the account record behind them.
#pragma once

#include "models/dashboard/dashboard_response.h"
#include "models/user_data.h"
#include "utils/dart_values.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

// The employee's account record with the one field the shared record does not carry.
struct EmployeeAccount {
    UserData user;
    std::optional<json_read::JsonNumber> planCommissionPercent;
    [[nodiscard]] static EmployeeAccount fromJson(const boost::json::object& record);
};

class HandymanProfileState {
public:
    struct Collaborators {
        // GET "user-detail?id=…" by default, with the busy flag held while it runs.
        std::function<QCoro::Task<EmployeeAccount>(std::int64_t)> loadAccount;
        // POST "employee-split/approve" / "reject"; their answers' messages.
        std::function<QCoro::Task<QString>(bool approve)> decideSplit;
        // POST "handyman-update-available-status"; its answer's message.
        std::function<QCoro::Task<QString>(boost::json::object)> sendAvailability;
        // The session (AppStore by default).
        std::function<std::int64_t()> userId;
        std::function<bool()> isTester;
        std::function<std::int64_t()> availability;
        std::function<void(std::int64_t)> setAvailability;
        std::function<void(bool)> setBusy;
        std::function<void(const QString&)> toast;
        std::function<void()> changed;
        // The settings steps of the load before the account record (wallet amount, forced update,
        // biometric lock); the session's and the preference store's by default.
        std::function<QCoro::Task<void>(HandymanProfileState&)> loadSettings;
    };

    explicit HandymanProfileState(Collaborators collaborators = {});
    ~HandymanProfileState();
    HandymanProfileState(const HandymanProfileState&) = delete;
    HandymanProfileState& operator=(const HandymanProfileState&) = delete;

    [[nodiscard]] const std::optional<EmployeeAccount>& account() const { return m_account; }
    [[nodiscard]] bool available() const { return m_collaborators.availability() == 1; }

    // The wallet amount (not awaited), the forced-update and biometric settings, then the account
    // record; a failure keeps the previous record and shows nothing.
    QCoro::Task<void> load();
    [[nodiscard]] bool forceUpdate() const { return m_forceUpdate; }
    [[nodiscard]] bool biometricAvailable() const { return m_biometricAvailable; }
    [[nodiscard]] bool biometricLockEnabled() const { return m_biometricLockEnabled; }
    [[nodiscard]] const QString& biometricLabel() const { return m_biometricLabel; }
    // Through the demo-account guard; the switch follows the store at once and flips back on failure.
    QCoro::Task<void> toggleAvailability(bool on);
    QCoro::Task<void> decideSplit(bool approve);

    // "45 Day", "2 Year"; empty for a creation time that cannot be read.
    [[nodiscard]] static QString experienceText(const QString& createdAt, const dart::DartDateTime& now, bool arabic);
    [[nodiscard]] bool showsProposal() const;
    [[nodiscard]] QString proposalText() const;

    struct CommissionLines {
        QString typeValue;
        QString commissionValue;  // bold
        QString suffix;           // after the value in the secondary style (" (Villa)" of a fixed amount)
        QString planLine;         // empty when the record has no plan commission
    };
    [[nodiscard]] static CommissionLines commissionLines(const Commission& commission,
                                                        const std::optional<EmployeeAccount>& account,
                                                        const QString& currencySymbol, bool arabic);
    // The stored "DASHBOARD_COMMISSION"; none when it is empty or unreadable.
    [[nodiscard]] static std::optional<Commission> storedCommission(const QString& text);

private:
    void notify();

    Collaborators m_collaborators;
    std::optional<EmployeeAccount> m_account;
    bool m_forceUpdate = false;
    bool m_biometricAvailable = false;
    bool m_biometricLockEnabled = false;
    QString m_biometricLabel = QStringLiteral("Biometric unlock");
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
