// The RFP workspace as state: one controller for one app account, the e-mail and code steps with their
// rules, the list's counts and filter, the detail's shortlisted-only switch and what it allows, the
// 30 s refresh while the app is in the foreground (never while the composer is open), and the request
// changes handed to the controller.
#pragma once

#include "screens/rfp/rfp_copy.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class RfpBrief;
class RfpController;
class RfpPrivateStore;
class RfpReply;
class RfpRepository;

namespace rfp_workspace {

inline constexpr auto kRefreshEvery = std::chrono::seconds(30);
inline constexpr const char* kFilters[] = {"all", "open", "closed", "expired"};

// "^[^\s@]+@[^\s@]+\.[^\s@]+$" on the trimmed text.
[[nodiscard]] bool validEmail(const QString& text);
// Six digits after folding.
[[nodiscard]] bool validCode(const QString& text);

struct Counts {
    qint64 open = 0;
    qint64 proposals = 0;
    qint64 shortlisted = 0;
};
[[nodiscard]] Counts countsOf(const std::vector<RfpBrief>& briefs, const QDateTime& now);
// The briefs of a filter ("all", or a status at `now`), in the controller's order.
[[nodiscard]] std::vector<const RfpBrief*> visible(const std::vector<RfpBrief>& briefs, const QString& filter,
                                                   const QDateTime& now);
// All replies, or the shortlisted ones.
[[nodiscard]] std::vector<const RfpReply*> visibleReplies(const std::vector<RfpReply>& replies, bool shortlistedOnly);
// The letter of a representative's avatar: the first user-perceived character of the name (upper-cased),
// "Q" (for QOVA) when the name is empty.
[[nodiscard]] QString avatarLetter(const QString& name);

}  // namespace rfp_workspace

class RfpWorkspaceState final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The client of the account (a ZeltoRfpApi on the secure store when empty).
        std::shared_ptr<RfpRepository> api;
        std::shared_ptr<RfpPrivateStore> store;
        // The account allowed to use RFP now, empty when none.
        std::function<QString()> currentAccount;
        // The confirmation dialog: true only when confirmed.
        std::function<QCoro::Task<bool>(QString title, QString message, QString confirm)> confirm;
        // Opens the composer over the window and completes when it closes.
        std::function<QCoro::Task<void>(RfpController& controller)> compose;
        // Opens a proposal's project (the destination), completes when its page closes.
        std::function<QCoro::Task<void>(QString account, QString projectId)> openProject;
    };

    RfpWorkspaceState(QString account, QString email, Hooks hooks, RfpCopy copy, QObject* parent = nullptr);
    ~RfpWorkspaceState() override;

    [[nodiscard]] RfpController& controller() const { return *m_controller; }
    [[nodiscard]] const RfpCopy& copy() const { return m_copy; }
    [[nodiscard]] const QString& account() const { return m_account; }

    // Starts the controller and the timer.
    void start();
    void dispose();
    // The app's lifecycle: foreground restarts the timer and, when signed in, invalidates and refreshes;
    // anything else stops the timer and invalidates.
    void setForeground(bool foreground);
    [[nodiscard]] bool timerRunning() const { return m_timer.isPending(); }
    // A tick of the 30 s timer (a rebuild, then a refresh unless busy, composing or signed out).
    void tick();

    // Verification.
    [[nodiscard]] const QString& email() const { return m_email; }
    void setEmail(const QString& email) { m_email = email; }
    [[nodiscard]] const QString& code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }
    [[nodiscard]] const std::optional<QString>& emailError() const { return m_emailError; }
    [[nodiscard]] const std::optional<QString>& codeError() const { return m_codeError; }
    // The main button: sends the code or verifies it when the field is valid.
    QCoro::Task<void> submit();
    // Back to the e-mail step with an empty code.
    void anotherEmail();
    QCoro::Task<void> disconnect();

    // The list.
    [[nodiscard]] const QString& filter() const { return m_filter; }
    void setFilter(const QString& filter);
    [[nodiscard]] QString newButtonLabel() const;
    [[nodiscard]] bool canCompose() const;
    [[nodiscard]] bool composing() const { return m_composing; }
    QCoro::Task<void> compose();

    // The detail.
    [[nodiscard]] bool shortlistedOnly() const { return m_shortlistedOnly; }
    void setShortlistedOnly(bool on);
    [[nodiscard]] bool actionsAllowed() const;
    QCoro::Task<void> extend();
    // Closes an open request, else reopens a closed one still ahead of its deadline (asks first).
    QCoro::Task<void> closeOrReopen();
    QCoro::Task<void> rate(QString replyId, std::optional<QString> rating);
    QCoro::Task<void> toggleShortlist(QString replyId);
    QCoro::Task<void> callIntention(QString replyId);
    QCoro::Task<void> viewProject(QString projectId);

Q_SIGNALS:
    // The view rebuilds (the controller changed, or a tick).
    void changed();

private:
    void startTimer();
    [[nodiscard]] QDateTime now() const { return appClock().now(); }
    [[nodiscard]] std::optional<bool> shortlistedOf(const QString& replyId) const;
    static QCoro::Task<void> submitSteps(QPointer<RfpWorkspaceState> self);
    static QCoro::Task<void> askThenMutate(QPointer<RfpWorkspaceState> self, QString title, QString message,
                                           QString confirm, std::function<QCoro::Task<void>(RfpRepository&, QString)> change);
    static QCoro::Task<void> disconnectSteps(QPointer<RfpWorkspaceState> self);
    static QCoro::Task<void> composeSteps(QPointer<RfpWorkspaceState> self);

    QString m_account;
    QString m_email;
    QString m_code;
    std::optional<QString> m_emailError;
    std::optional<QString> m_codeError;
    Hooks m_hooks;
    RfpCopy m_copy;
    RfpController* m_controller;
    QString m_filter = QStringLiteral("all");
    bool m_shortlistedOnly = false;
    bool m_composing = false;
    bool m_started = false;
    TimerHandle m_timer;
};
