// The personal agent's name for the signed-in account: shows the locally cached name at once, refreshes
// it from the server, saves a new one, and forgets everything when the account changes, so one
// account's name never shows for another. One instance for the run (`instance`); every change of
// profile or status emits changed().
//
// Cache: the preference "zelto_agent_display_name_v1:<account id>" holds the last known name.
#pragma once

#include "models/ai_chat/agent_records.h"
#include "networks/single_flight.h"
#include "platform/preference_store.h"
#include "services/ai/zelto_chat_repository.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

enum class AgentProfileStatus { idle, loading, ready, unavailable };

namespace agent_profile_status {
// The status's text form: "AgentProfileStatus." followed by its name.
[[nodiscard]] QString text(AgentProfileStatus status);
}  // namespace agent_profile_status

class ZeltoAgentIdentity : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1String kCachePrefix{"zelto_agent_display_name_v1:"};

    struct Options {
        // Default: an own client with the identity's 8 s time-out.
        std::shared_ptr<ZeltoChatRepository> repository;
        // True when the session is signed in as that account. Default: the session store.
        std::function<bool(qint64 account)> isCurrentAccount;
        // Default: the registry's preference store (none: no cache).
        std::function<platform::PreferenceStore*()> store;
    };

    explicit ZeltoAgentIdentity(Options options = {}, QObject* parent = nullptr);
    [[nodiscard]] static ZeltoAgentIdentity& instance();

    [[nodiscard]] std::optional<qint64> account() const { return m_account; }
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] const std::optional<ZeltoAgentProfile>& profile() const { return m_profile; }
    [[nodiscard]] AgentProfileStatus status() const { return m_status; }
    // The naming dialog was offered to this account in this run (set by the one-time offer).
    [[nodiscard]] bool offered() const { return m_offered; }
    void setOffered(bool offered) { m_offered = offered; }
    [[nodiscard]] bool loadPending() const { return m_pending && !m_pending->isSettled(); }

    // The agent's name to show to `signedInUser` (none when signed out): the profile's name when this
    // identity belongs to that user, else none (callers then show "Zelto Agent").
    [[nodiscard]] std::optional<QString> displayNameFor(std::optional<qint64> signedInUser) const;

    // An id below 1 counts as none. A different account resets profile, status (idle) and offered,
    // raises the generation, emits changed() and, with an account, starts load().
    void syncAccount(std::optional<qint64> account);
    // Completes when the current load (started here or already running: one request) has finished; at
    // once without an account or when ready.
    QCoro::Task<void> load();
    // Saves the name (normalised) for the current account. Fails with ZeltoChatStateError "Invalid
    // account or name" or "Account changed", or with the server's failure; then nothing changes.
    QCoro::Task<void> save(QString name);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runLoad(qint64 account, int generation, std::shared_ptr<SharedOutcome<void>> done);
    [[nodiscard]] bool isCurrent(qint64 account, int generation) const;
    [[nodiscard]] platform::PreferenceStore* store() const;
    [[nodiscard]] static QString cacheKey(qint64 account);
    void writeCache(qint64 account, const std::optional<ZeltoAgentProfile>& profile);

    Options m_options;
    std::optional<qint64> m_account;
    int m_generation = 0;
    std::optional<ZeltoAgentProfile> m_profile;
    AgentProfileStatus m_status = AgentProfileStatus::idle;
    bool m_offered = false;
    // The pending load, settled when it has finished; none when no load is pending.
    std::shared_ptr<SharedOutcome<void>> m_pending;
};
