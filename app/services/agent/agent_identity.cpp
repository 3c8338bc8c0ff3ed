// The agent identity: account switches, the shared load with its cache, and the save.
#include "services/agent/agent_identity.h"

#include "models/ai_chat/chat_errors.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QPointer>

// Keeps one agent profile bound to one account and guards it against answers that arrive late.
// syncAccount() starts a new generation and a load; load() lets concurrent callers share a single
// request through m_pending; runLoad() shows the cached name first and then the server's answer.
// save() waits for a pending load before it sends the new name. Code that resumes after a request
// checks that the object still exists and that account and generation still match before it
// touches the profile.
QString agent_profile_status::text(AgentProfileStatus status) {
    switch (status) {
        case AgentProfileStatus::idle:
            return QStringLiteral("AgentProfileStatus.idle");
        case AgentProfileStatus::loading:
            return QStringLiteral("AgentProfileStatus.loading");
        case AgentProfileStatus::ready:
            return QStringLiteral("AgentProfileStatus.ready");
        case AgentProfileStatus::unavailable:
            return QStringLiteral("AgentProfileStatus.unavailable");
    }
    return {};
}

ZeltoAgentIdentity::ZeltoAgentIdentity(Options options, QObject* parent) : QObject(parent), m_options(std::move(options)) {
    // Missing options get defaults here, except the preference store, which store() looks up at
    // each use.
    if (!m_options.repository) {
        m_options.repository = std::make_shared<ZeltoChatRepository>(ZeltoChatRepository::kIdentityTimeout);
    }
    if (!m_options.isCurrentAccount) {
        m_options.isCurrentAccount = [](qint64 account) {
            const AppStore& session = main::appStore();
            return session.isLoggedIn() && session.userId() == account;
        };
    }
}

ZeltoAgentIdentity& ZeltoAgentIdentity::instance() {
    // Created on first use and never destroyed, so it stays usable while other statics are torn
    // down.
    static auto* identity = new ZeltoAgentIdentity();
    return *identity;
}

std::optional<QString> ZeltoAgentIdentity::displayNameFor(std::optional<qint64> signedInUser) const {
    if (!signedInUser || m_account != signedInUser || !m_profile) {
        return std::nullopt;
    }
    return m_profile->displayName;
}

platform::PreferenceStore* ZeltoAgentIdentity::store() const {
    return m_options.store ? m_options.store() : platform_services::get<platform::PreferenceStore>();
}

QString ZeltoAgentIdentity::cacheKey(qint64 account) {
    return QString(kCachePrefix) + QString::number(account);
}

bool ZeltoAgentIdentity::isCurrent(qint64 account, int generation) const {
    // The generation catches what the account alone misses: switching 5, 6, 5 raises it twice, so
    // an answer to the first load for 5 is refused although the account matches again. The session
    // check catches a sign-out that syncAccount() has not been told about yet.
    return m_generation == generation && m_account == account && m_options.isCurrentAccount(account);
}

void ZeltoAgentIdentity::syncAccount(std::optional<qint64> account) {
    if (account && *account < 1) {
        account.reset();
    }
    // Makes repeated syncs free; it also means that syncing the same account does not retry a
    // failed load.
    if (account == m_account) {
        return;
    }
    m_account = account;
    ++m_generation;
    m_profile.reset();
    m_status = AgentProfileStatus::idle;
    m_offered = false;
    // Lets the new account start its own request instead of joining the old one, which keeps its
    // own reference and still settles it. All of the reset precedes changed(), so listeners cannot
    // read the former account's name.
    m_pending.reset();
    Q_EMIT changed();
    if (m_account) {
        // Nobody waits here; the load reports through changed().
        QCoro::connect(load(), this, [] {});
    }
}

QCoro::Task<void> ZeltoAgentIdentity::load() {
    if (loadPending()) {
        co_await SharedOutcome<void>::Awaiter(m_pending);
        co_return;
    }
    // Both idle and unavailable pass, so calling load() after a failure tries again.
    if (!m_account || m_status == AgentProfileStatus::ready) {
        co_return;
    }
    auto done = std::make_shared<SharedOutcome<void>>();
    // Set before runLoad() starts, because that emits changed() straight away and a listener
    // calling load() must join this request, not begin a second one.
    m_pending = done;
    QCoro::Task<void> loading = runLoad(*m_account, m_generation, done);
    co_await std::move(loading);
}

QCoro::Task<void> ZeltoAgentIdentity::runLoad(qint64 account, int generation, std::shared_ptr<SharedOutcome<void>> done) {
    // The object may be destroyed during the request, so self is tested before any member is used
    // again; the copied repository pointer keeps the client alive meanwhile.
    QPointer<ZeltoAgentIdentity> self(this);
    const std::shared_ptr<ZeltoChatRepository> repository = m_options.repository;
    m_status = AgentProfileStatus::loading;
    Q_EMIT changed();
    if (platform::PreferenceStore* preferences = store()) {
        const std::optional<QString> cached = preferences->getText(cacheKey(account));
        // The account is checked even before any waiting, since a listener of the changed() above
        // may have switched it. The status stays loading while the cached name shows.
        if (cached && validAgentName(*cached) && isCurrent(account, generation)) {
            m_profile = ZeltoAgentProfile{normalizeAgentName(*cached)};
            Q_EMIT changed();
        }
    }
    if (isCurrent(account, generation)) {
        try {
            QCoro::Task<std::optional<ZeltoAgentProfile>> asking = repository->agentProfile();
            const std::optional<ZeltoAgentProfile> answer = co_await std::move(asking);
            if (self && isCurrent(account, generation)) {
                // An empty answer is a valid result: it removes a cached name from view, and
                // writeCache() then deletes the stored one.
                m_profile = answer;
                m_status = AgentProfileStatus::ready;
                Q_EMIT changed();
                writeCache(account, answer);
            }
        } catch (...) {
            if (self && isCurrent(account, generation)) {
                // Only the status changes, so a name taken from the cache stays visible after a
                // failed request.
                m_status = AgentProfileStatus::unavailable;
                Q_EMIT changed();
            }
        }
    }
    // After an account switch m_pending may already belong to a newer load, which must not be
    // dropped here.
    if (self && m_pending == done && m_generation == generation) {
        m_pending.reset();
    }
    // Reached also when the object is gone or the account has changed, so that waiting callers
    // resume.
    done->resolve(std::monostate{});
}

void ZeltoAgentIdentity::writeCache(qint64 account, const std::optional<ZeltoAgentProfile>& profile) {
    platform::PreferenceStore* preferences = store();
    if (preferences == nullptr) {
        return;
    }
    // Cache failures are not reported: the identity then works without it.
    if (profile) {
        (void)preferences->setText(cacheKey(account), profile->displayName);
    } else {
        (void)preferences->remove(cacheKey(account));
    }
}

QCoro::Task<void> ZeltoAgentIdentity::save(QString name) {
    if (!m_account || !validAgentName(name)) {
        throw ZeltoChatStateError(QStringLiteral("Invalid account or name"));
    }
    // Taken before the first wait, so the checks below compare with the account the user was
    // naming.
    const qint64 account = *m_account;
    const int generation = m_generation;
    QPointer<ZeltoAgentIdentity> self(this);
    const std::shared_ptr<ZeltoChatRepository> repository = m_options.repository;
    // Without this wait, a load that finishes after the save could put the older name back.
    if (loadPending()) {
        QCoro::Task<void> waiting = load();
        co_await std::move(waiting);
    }
    if (!self || !isCurrent(account, generation)) {
        throw ZeltoChatStateError(QStringLiteral("Account changed"));
    }
    QCoro::Task<ZeltoAgentProfile> saving = repository->saveAgentProfile(normalizeAgentName(name));
    const ZeltoAgentProfile stored = co_await std::move(saving);
    // The server has already answered here; the error means that profile and cache stay untouched
    // for the new account.
    if (!self || !isCurrent(account, generation)) {
        throw ZeltoChatStateError(QStringLiteral("Account changed"));
    }
    // Shows the name as the server returned it, not as it was typed.
    m_profile = stored;
    m_status = AgentProfileStatus::ready;
    Q_EMIT changed();
    writeCache(account, stored);
}
