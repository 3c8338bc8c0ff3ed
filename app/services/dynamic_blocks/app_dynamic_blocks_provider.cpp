// The dynamic blocks provider.
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"

#include "networks/rest_apis_blocks.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QLoggingCategory>
#include <QUrl>

#include <stdexcept>

// Keeps server-driven blocks per placement for the signed-in account and serves them to observing
// views. A load filters the ids, marks them as loading, awaits one request and stores the answer
// only if the account generation is still the one it started with. Most entry points call
// syncAccount first, because the maps and marks are only meaningful for the account they were
// filled for. State changes that views must see end in notify, which raises the revision that the
// observed reads subscribe to. Dismissals live both in memory and in the preference store, while
// events are sent apart from the block state and their failures are only logged.
Q_LOGGING_CATEGORY(lcDynamicBlocks, "zelto.dynamic_blocks")

namespace {

// May be null, so callers check it before use; the lookup is repeated on each call rather than
// cached.
platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

// Rethrows the stored exception to reach its type. The pointer must not be null, since rethrowing
// a null one is undefined; callers test it first.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Started without anyone waiting for it (trackClick, dismissBlock) or awaited (impressions); logs and
// swallows every failure.
QCoro::Task<void> sendEventSafely(qint64 blockId, QString eventType, QString placement,
                                  std::optional<QString> platform, std::optional<QString> language,
                                  std::optional<QString> appVersion) {
    std::exception_ptr failure;
    try {
        // These arguments are the coroutine's own copies, held in its frame, so they stay valid
        // when a caller that does not wait has already returned.
        auto request = rest_apis::trackAppDynamicBlockEvent(blockId, eventType, placement, platform, language,
                                                            appVersion);
        (void)co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCWarning(lcDynamicBlocks).noquote() << QStringLiteral("Dynamic block ") + eventType +
                                                    QStringLiteral(" tracking failed: ") +
                                                    failureText(failure);
    }
}

}  // namespace

AppDynamicBlocksProvider& AppDynamicBlocksProvider::instance() {
    static AppDynamicBlocksProvider provider;
    return provider;
}

// Ids that another call is already loading are left out, so without forceRefresh this can complete
// before their blocks arrive; views learn of those through the revision. The ids " home ", "home"
// and "" come down to the single id "home".
QCoro::Task<void> AppDynamicBlocksProvider::ensurePlacements(QStringList ids, bool forceRefresh) {
    QStringList wanted;
    for (const QString& id : ids) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !wanted.contains(trimmed)) {
            wanted.append(trimmed);
        }
    }
    if (wanted.isEmpty()) {
        co_return;
    }
    // Must come before the m_loaded test: marks left by a previous account would otherwise
    // suppress the load for the new one.
    syncAccount();
    ensureContext();
    if (!forceRefresh) {
        wanted.removeIf(
            [this](const QString& id) { return m_loaded.contains(id) || m_loading.contains(id); });
        if (wanted.isEmpty()) {
            co_return;
        }
    }
    // Set before the first suspension, so that an overlapping call finds the marks and does not
    // request the same ids again.
    for (const QString& id : wanted) {
        m_loading.insert(id);
    }
    notify();

    const std::uint64_t generation = m_generation;
    std::optional<AppDynamicBlocksByPlacement> answer;
    std::exception_ptr failure;
    try {
        auto request = rest_apis::getAppDynamicBlocks(wanted, m_platform, m_language, m_appVersion);
        answer = co_await std::move(request);
    } catch (...) {
        // The failure is carried out of the handler so that the steps below, above all removing
        // the loading marks, run on both paths.
        failure = std::current_exception();
    }
    if (failure) {
        qCWarning(lcDynamicBlocks).noquote()
            << QStringLiteral("Dynamic app blocks failed to load: ") + failureText(failure);
    }
    // The account may have changed while the request was suspended. Without this second look the
    // generation would move only if some other call had happened to notice the change.
    syncAccount();
    // The early return leaves m_loading alone: the generation change already emptied it, and marks
    // found there now belong to newer requests.
    if (generation != m_generation) {
        // Another account (or a reset) since the request left: its answer belongs to nobody now.
        co_return;
    }
    if (answer) {
        for (const QString& id : wanted) {
            const auto found = answer->find(id);
            // A placement missing from the answer gets an empty list and still counts as loaded,
            // so it is not requested again unless a refresh is forced.
            m_blocks[id] = found != answer->end() ? found->second : std::vector<AppDynamicBlock>{};
            m_loaded.insert(id);
        }
    }
    // Runs after a failure too. An id that was not loaded before is then in neither set, and the
    // next ensurePlacements tries it again.
    for (const QString& id : wanted) {
        m_loading.remove(id);
    }
    notify();
}

// The forced load would ignore the loaded marks anyway. Removing them matters when the refresh
// fails: a later ordinary ensurePlacements then tries again instead of taking the old blocks as
// current.
QCoro::Task<void> AppDynamicBlocksProvider::refreshPlacements(QStringList ids) {
    for (const QString& id : ids) {
        m_loaded.remove(id.trimmed());
    }
    auto load = ensurePlacements(std::move(ids), true);
    co_await std::move(load);
}

// The revision is read before the early return, so a view that finds no blocks yet is still
// subscribed and runs again when they arrive.
std::vector<AppDynamicBlock> AppDynamicBlocksProvider::blocksForPlacement(const QString& placement) {
    syncAccount();
    (void)m_revision.get();
    std::vector<AppDynamicBlock> shown;
    const auto found = m_blocks.find(placement);
    if (found == m_blocks.end()) {
        return shown;
    }
    for (const AppDynamicBlock& block : found->second) {
        if (!isDismissed(block)) {
            shown.push_back(block);
        }
    }
    return shown;
}

// False while a placement that already has blocks is being refreshed, so the old blocks need not
// give way to a loading state.
bool AppDynamicBlocksProvider::isLoadingPlacement(const QString& placement) {
    syncAccount();
    (void)m_revision.get();
    if (!m_loading.contains(placement)) {
        return false;
    }
    const auto found = m_blocks.find(placement);
    return found == m_blocks.end() || found->second.empty();
}

std::uint64_t AppDynamicBlocksProvider::accountGeneration() {
    syncAccount();
    return m_generation;
}

QCoro::Task<void> AppDynamicBlocksProvider::dismissBlock(AppDynamicBlock block, QString placement) {
    syncAccount();
    const QString key = dismissKey(block);
    // Recorded in memory before the store is tried, so the block disappears even when there is no
    // store or the write fails.
    m_dismissedThisRun.insert(key);
    m_runDismissalsAccount = m_accountId;
    if (platform::PreferenceStore* store = preferences()) {
        const qint64 account = m_accountId.value_or(0);
        const bool saved = store->batch([&] {
            (void)store->setBool(key, true);
            // With nobody signed in no owner is written. If no other owner is stored, such
            // dismissals therefore carry over to the next account that signs in.
            if (account != 0) {
                (void)store->setInt(kDismissOwnerKey, account);
            }
        });
        if (!saved) {
            qCWarning(lcDynamicBlocks).noquote()
                << "Dynamic block dismissal kept for this run only:" << store->lastError();
        }
    }
    notify();
    sendEvent(block, QStringLiteral("dismiss"), placement);
    co_return;
}

void AppDynamicBlocksProvider::trackClick(const AppDynamicBlock& block, const QString& placement) {
    sendEvent(block, QStringLiteral("click"), placement);
}

QCoro::Task<void> AppDynamicBlocksProvider::trackImpressionOnce(AppDynamicBlock block, QString placement) {
    syncAccount();
    const QString key = placement + u'_' + QString::number(block.id) + QStringLiteral("_impression");
    if (m_trackedImpressions.contains(key)) {
        co_return;
    }
    // Marked before the send, so two overlapping calls produce one event. The key holds the
    // placement, as in "home_7_impression", so the same block in a second placement is counted
    // separately.
    m_trackedImpressions.insert(key);
    auto send = sendEventSafely(block.id, QStringLiteral("impression"), placement, m_platform, m_language,
                                m_appVersion);
    co_await std::move(send);
}

// A block with the key "summer sale" gives the prefix followed by "summer%20sale"; one without a
// key and with id 7 gives the prefix followed by "7". Changing this form would orphan the
// dismissals already stored.
QString AppDynamicBlocksProvider::dismissKey(const AppDynamicBlock& block) {
    if (block.key) {
        return kDismissPrefix + QString::fromLatin1(QUrl::toPercentEncoding(*block.key));
    }
    return kDismissPrefix + QString::number(block.id);
}

bool AppDynamicBlocksProvider::isDismissed(const AppDynamicBlock& block) const {
    // A stored dismissal has no effect once the server sends the block as not dismissible.
    if (!block.isDismissible) {
        return false;
    }
    const QString key = dismissKey(block);
    if (m_dismissedThisRun.contains(key)) {
        return true;
    }
    const platform::PreferenceStore* store = preferences();
    return store != nullptr && store->getBool(key).value_or(false);
}

void AppDynamicBlocksProvider::resetForTests() {
    // Raised rather than set to zero: a load that started at generation 0 would otherwise still
    // match and write into the cleared state.
    ++m_generation;
    m_blocks.clear();
    m_loading.clear();
    m_loaded.clear();
    m_trackedImpressions.clear();
    m_dismissedThisRun.clear();
    m_runDismissalsAccount.reset();
    m_platform.reset();
    m_language.reset();
    m_appVersion.reset();
    m_accountId.reset();
    m_revision.set(0);
}

// Compares the store's user id with the last one seen; 0 stands for nobody. If account 12
// dismisses a block, signs out and returns, the dismissal stays; if account 34 signs in instead,
// it is cleared.
void AppDynamicBlocksProvider::syncAccount() {
    qint64 account = 0;
    try {
        account = main::appStore().userId();
    } catch (...) {
        // No session store yet (no preference store): nobody is signed in.
        account = 0;
    }
    if (m_accountId && *m_accountId == account) {
        return;
    }
    // The first account seen has no predecessor, so nothing is dropped and the generation stays as
    // it is.
    const bool first = !m_accountId;
    m_accountId = account;
    if (!first) {
        dropAccountState();
    }
    // Sign-out ends here, before the owner check, which is what keeps the dismissals for the same
    // account's return.
    if (account == 0) {
        return;
    }
    const platform::PreferenceStore* store = preferences();
    const std::optional<qint64> owner = store != nullptr ? store->getInt(kDismissOwnerKey) : std::nullopt;
    const bool storedForAnother = owner && *owner != account;
    // Covers dismissals whose owner could not be written to the store; those made with nobody
    // signed in (0) are not treated as another account's.
    const bool runForAnother =
        m_runDismissalsAccount && *m_runDismissalsAccount != 0 && *m_runDismissalsAccount != account;
    if (storedForAnother || runForAnother) {
        clearStoredDismissals();
    }
}

void AppDynamicBlocksProvider::dropAccountState() {
    ++m_generation;
    m_blocks.clear();
    m_loading.clear();
    m_loaded.clear();
    m_trackedImpressions.clear();
}

void AppDynamicBlocksProvider::clearStoredDismissals() {
    m_dismissedThisRun.clear();
    m_runDismissalsAccount.reset();
    platform::PreferenceStore* store = preferences();
    if (store == nullptr) {
        return;
    }
    // The key list is taken before the batch, so the removals do not alter what is being iterated.
    // The owner key does not start with the dismissal prefix and needs its own removal.
    const QStringList keys = store->keys();
    const bool cleared = store->batch([&] {
        for (const QString& key : keys) {
            if (key.startsWith(kDismissPrefix)) {
                (void)store->remove(key);
            }
        }
        (void)store->remove(kDismissOwnerKey);
    });
    if (!cleared) {
        qCWarning(lcDynamicBlocks).noquote()
            << "Dynamic block dismissals of another account not cleared:" << store->lastError();
    }
}

// Fills only what is still missing; platform and language then stay the same for later requests.
// An empty version leaves m_appVersion unset, so the next load looks it up again.
void AppDynamicBlocksProvider::ensureContext() {
    if (m_platform && m_language && m_appVersion) {
        return;
    }
    if (!m_platform) {
        m_platform = QString(kPlatform);
    }
    if (!m_language) {
        QString code;
        try {
            // Read untracked, so an observer that triggers a load does not become dependent on the
            // language.
            code = reactive::untracked([] { return main::appStore().selectedLanguageCode(); });
        } catch (...) {
            code.clear();
        }
        code = code.trimmed().toLower();
        m_language = code.isEmpty() ? QStringLiteral("en") : code;
    }
    try {
        const auto* info = platform_services::get<platform::AppInfo>();
        if (info == nullptr) {
            throw std::runtime_error("no application information on this platform");
        }
        const QString version = info->describe().version.trimmed();
        m_appVersion = version.isEmpty() ? std::nullopt : std::optional<QString>(version);
    } catch (const std::exception& error) {
        qCWarning(lcDynamicBlocks).noquote()
            << QStringLiteral("Dynamic block version lookup failed: ") + QString::fromUtf8(error.what());
    }
}

void AppDynamicBlocksProvider::notify() {
    // Uses peek because a tracked read here would subscribe a running observer to the very value
    // being changed.
    m_revision.set(m_revision.peek() + 1);
}

void AppDynamicBlocksProvider::sendEvent(const AppDynamicBlock& block, const QString& eventType,
                                         const QString& placement) {
    // The task runs on by itself; dropping its handle does not cancel it.
    [[maybe_unused]] auto task =
        sendEventSafely(block.id, eventType, placement, m_platform, m_language, m_appVersion);
}
