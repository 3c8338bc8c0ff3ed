// State of the employee profile tab: availability, experience, the commission card, the commission split
// proposal with its decision, and the account record behind them.
#pragma once

#include "models/dashboard/dashboard_response.h"
#include "models/user_data.h"
#include "screens/profile/profile_state.h"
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
        // The "App Notifications" switch (hosted services, topics); its toast without hosted services is
        // the tab's own.
        PushSwitchState::Collaborators push;
    };
    static constexpr char kPushUnavailable[] =
        "Push notifications are not available on this desktop build yet.";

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
    // Approve or reject, then the account record again (not the settings), under the busy flag.
    QCoro::Task<void> decideSplit(bool approve);
    // "App Notifications": on only with hosted services, a hosted user and the stored choice.
    [[nodiscard]] bool pushShown() const { return m_push.shownValue(); }
    QCoro::Task<void> togglePush(bool wanted);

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
    // The account record (load step 6): kept on success; a failure clears the busy flag and keeps the
    // previous record.
    QCoro::Task<void> loadAccount();

    Collaborators m_collaborators;
    PushSwitchState m_push;
    std::optional<EmployeeAccount> m_account;
    bool m_forceUpdate = false;
    bool m_biometricAvailable = false;
    bool m_biometricLockEnabled = false;
    QString m_biometricLabel = QStringLiteral("Biometric unlock");
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
