// The console's Limits and Credits tabs: their forms, lists and requests. A limit update and a grant
// carry an idempotency key; a grant is refused while its request runs, so a double click grants once
// (a second limit update sends the same limit again); the limits take whole numbers of 0 or more only;
// a load that failed says so instead of claiming an empty list.
#pragma once

#include "screens/ai_chat/admin/chat_admin_tab_state.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

class ChatAdminLimitsState : public ChatAdminTabState {
public:
    using ChatAdminTabState::ChatAdminTabState;

    void load();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    // The service enforces message limits ("enabled_env" true).
    [[nodiscard]] bool enforced() const { return m_enforced; }
    [[nodiscard]] const QList<boost::json::object>& limits() const { return m_limits; }

    // The form; values stay through saves and reloads.
    QString scope = QStringLiteral("global");
    QString userId;
    QString daily = QStringLiteral("0");
    QString monthly = QStringLiteral("0");
    bool enabled = true;

    // A limit update is running.
    [[nodiscard]] bool saving() const { return m_saving > 0; }
    // Sends the form unless a limit is no whole number of 0 or more ("Limits must be whole numbers of 0
    // or more"); a user limit without a whole-number user id goes with "user_id" null. Then says "Limit
    // saved" or "Save failed" and reloads. Each Save sends, also while another runs.
    void save();

private:
    static QCoro::Task<void> runSave(std::weak_ptr<int> life, ChatAdminLimitsState* self, QCoro::Task<bool> saving);

    bool m_loading = true;
    bool m_failed = false;
    bool m_enforced = false;
    int m_saving = 0;
    QList<boost::json::object> m_limits;
};

class ChatAdminCreditsState : public ChatAdminTabState {
public:
    static constexpr int kShownRows = 50;

    using ChatAdminTabState::ChatAdminTabState;

    void load();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    // The first 50 of each.
    [[nodiscard]] QList<boost::json::object> wallets() const { return m_wallets.mid(0, kShownRows); }
    [[nodiscard]] QList<boost::json::object> ledger() const { return m_ledger.mid(0, kShownRows); }

    QString userId;
    QString credits = QStringLiteral("1000");

    [[nodiscard]] bool granting() const { return m_granting; }
    // "Enter a user ID and amount" unless both are whole numbers and the credits above 0; then
    // "Credits granted" or "Grant failed" and a reload.
    void grant();

private:
    static QCoro::Task<void> runGrant(std::weak_ptr<int> life, ChatAdminCreditsState* self, QCoro::Task<bool> granting);

    bool m_loading = true;
    bool m_failed = false;
    bool m_granting = false;
    QList<boost::json::object> m_wallets;
    QList<boost::json::object> m_ledger;
};
