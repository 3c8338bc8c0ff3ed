// The console's Limits and Credits tabs.
#include "screens/ai_chat/admin/chat_admin_wallet_state.h"

#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "services/ai/zelto_chat_repository.h"

#include <QUuid>

namespace {

QString freshIdempotencyKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

// ---- Limits ----

void ChatAdminLimitsState::load() {
    m_loading = true;
    notify();
    loadObject(&ZeltoChatRepository::adminLimits, [this](std::optional<boost::json::object> answer) {
        m_loading = false;
        m_failed = !answer.has_value();
        if (answer) {
            m_limits = zelto_chat_admin::objectsOf(*answer, "limits");
            m_enforced = chat_admin::isSet(*answer, "enabled_env");
        }
        notify();
    });
}

void ChatAdminLimitsState::save() {
    const bool user = scope == QLatin1String("user");
    const auto limitOf = [](const QString& text) -> std::optional<std::int64_t> {
        if (text.trimmed().isEmpty()) {
            return 0;
        }
        const auto value = chat_admin::wholeNumber(text);
        return value && *value >= 0 ? value : std::nullopt;
    };
    const auto dailyLimit = limitOf(daily);
    const auto monthlyLimit = limitOf(monthly);
    if (!dailyLimit || !monthlyLimit) {
        say(QStringLiteral("Limits must be whole numbers of 0 or more"));
        return;
    }
    // A user limit without a whole-number user id goes with "user_id" null: the service decides.
    const std::optional<std::int64_t> user_id = user ? chat_admin::wholeNumber(userId) : std::nullopt;
    ++m_saving;
    notify();
    QCoro::Task<bool> saving = repository().adminUpdateLimit(
        {user ? scope : QStringLiteral("global"), user_id, *dailyLimit, *monthlyLimit, enabled}, freshIdempotencyKey());
    QCoro::Task<void> running = runSave(life(), this, std::move(saving));
    (void)running;
}

QCoro::Task<void> ChatAdminLimitsState::runSave(std::weak_ptr<int> life, ChatAdminLimitsState* self,
                                                QCoro::Task<bool> saving) {
    bool saved = false;
    try {
        saved = co_await std::move(saving);
    } catch (const std::exception&) {
        saved = false;
    }
    if (life.expired()) {
        co_return;
    }
    --self->m_saving;
    self->say(saved ? QStringLiteral("Limit saved") : QStringLiteral("Save failed"));
    self->load();
}

// ---- Credits ----

void ChatAdminCreditsState::load() {
    m_loading = true;
    notify();
    loadObject(&ZeltoChatRepository::adminCredits, [this](std::optional<boost::json::object> answer) {
        m_loading = false;
        m_failed = !answer.has_value();
        if (answer) {
            m_wallets = zelto_chat_admin::objectsOf(*answer, "wallets");
            m_ledger = zelto_chat_admin::objectsOf(*answer, "ledger");
        }
        notify();
    });
}

void ChatAdminCreditsState::grant() {
    if (m_granting) {
        return;
    }
    const auto user = chat_admin::wholeNumber(userId);
    const auto amount = chat_admin::wholeNumber(credits);
    if (!user || !amount || *amount <= 0) {
        say(QStringLiteral("Enter a user ID and amount"));
        return;
    }
    m_granting = true;
    notify();
    QCoro::Task<bool> granting = repository().adminGrantCredits(*amount, *user, freshIdempotencyKey());
    QCoro::Task<void> running = runGrant(life(), this, std::move(granting));
    (void)running;
}

QCoro::Task<void> ChatAdminCreditsState::runGrant(std::weak_ptr<int> life, ChatAdminCreditsState* self,
                                                  QCoro::Task<bool> granting) {
    bool granted = false;
    try {
        granted = co_await std::move(granting);
    } catch (const std::exception&) {
        granted = false;
    }
    if (life.expired()) {
        co_return;
    }
    self->m_granting = false;
    self->say(granted ? QStringLiteral("Credits granted") : QStringLiteral("Grant failed"));
    self->load();
}
