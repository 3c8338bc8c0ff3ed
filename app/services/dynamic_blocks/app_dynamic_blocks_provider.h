// The one holder of the run's server-driven blocks: loads several placements in one request, keeps
// the blocks of each placement, hides what the user dismissed and sends the block events.
#pragma once

#include "models/home_blocks/app_dynamic_block.h"
#include "store/reactive.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Everything runs on the UI thread. Views read blocksForPlacement / isLoadingPlacement inside a
// reactive observer and re-run on every change (a load, a dismissal, another account).
//
// The blocks, the load marks and the impressions already sent belong to the signed-in account: when
// the account changes (sign-out, another sign-in) they are dropped and an answer still on its way is
// ignored. Dismissals are kept in the preference store under "zelto_dynamic_block_dismissed_" and the
// block's key (percent-encoded) or id, for the account that made them: across restarts and sign-outs
// of that account, and cleared when another account signs in. No failure reaches the caller.
class AppDynamicBlocksProvider {
public:
    static constexpr QLatin1String kDismissPrefix{"zelto_dynamic_block_dismissed_"};
    // The user id the stored dismissals belong to (outside the dismissal keys' own prefix).
    static constexpr QLatin1String kDismissOwnerKey{"zelto_dynamic_block_dismissals_account"};
    static constexpr QLatin1String kPlatform{"desktop"};

    [[nodiscard]] static AppDynamicBlocksProvider& instance();
    AppDynamicBlocksProvider(const AppDynamicBlocksProvider&) = delete;
    AppDynamicBlocksProvider& operator=(const AppDynamicBlocksProvider&) = delete;

    // Loads the ids (trimmed, blanks and repeats dropped) that are neither loaded nor loading (all of
    // them with `forceRefresh`) in one request. Completes when that load is over; never fails. A
    // failure keeps the blocks shown so far and leaves the placements to be tried again.
    [[nodiscard]] QCoro::Task<void> ensurePlacements(QStringList ids, bool forceRefresh = false);
    // Marks the ids for reload and loads them again (their blocks stay until the answer replaces them).
    [[nodiscard]] QCoro::Task<void> refreshPlacements(QStringList ids);

    // Observed reads.
    // The placement's blocks in the server's order without the dismissed ones.
    [[nodiscard]] std::vector<AppDynamicBlock> blocksForPlacement(const QString& placement);
    // A request for the placement runs and it has no block yet (dismissals do not count).
    [[nodiscard]] bool isLoadingPlacement(const QString& placement);
    // Counts account changes; a view that loaded for an older one loads again.
    [[nodiscard]] std::uint64_t accountGeneration();
    [[nodiscard]] qint64 revision() const { return m_revision.get(); }

    // Stores the dismissal, hides the block in every placement at once, then sends "dismiss".
    [[nodiscard]] QCoro::Task<void> dismissBlock(AppDynamicBlock block, QString placement);
    // Sends "click" in the background.
    void trackClick(const AppDynamicBlock& block, const QString& placement);
    // Sends "impression" once per placement and block id for the account (never retried).
    [[nodiscard]] QCoro::Task<void> trackImpressionOnce(AppDynamicBlock block, QString placement);

    // The preference key of a block's dismissal: the prefix and the key percent-encoded (UTF-8; only
    // letters, digits, "-._~" and "%XX" remain), or the id in decimal when the block has no key.
    [[nodiscard]] static QString dismissKey(const AppDynamicBlock& block);
    [[nodiscard]] bool isDismissed(const AppDynamicBlock& block) const;

    // The request context as it stands (none before the first load).
    [[nodiscard]] const std::optional<QString>& platform() const { return m_platform; }
    [[nodiscard]] const std::optional<QString>& language() const { return m_language; }
    [[nodiscard]] const std::optional<QString>& appVersion() const { return m_appVersion; }
    [[nodiscard]] bool isLoaded(const QString& placement) const { return m_loaded.contains(placement); }

    // Back to a fresh process (the stored dismissals stay). A load still running ends without
    // touching the new state.
    void resetForTests();

private:
    AppDynamicBlocksProvider() = default;

    // Follows the signed-in account (the session store's user id).
    void syncAccount();
    void dropAccountState();
    void clearStoredDismissals();
    void ensureContext();
    void notify();
    void sendEvent(const AppDynamicBlock& block, const QString& eventType, const QString& placement);

    std::map<QString, std::vector<AppDynamicBlock>> m_blocks;
    QSet<QString> m_loading;
    QSet<QString> m_loaded;
    QSet<QString> m_trackedImpressions;
    // Dismissals of this run, so a block stays hidden when the preference file cannot be written.
    QSet<QString> m_dismissedThisRun;
    std::optional<QString> m_platform;
    std::optional<QString> m_language;
    std::optional<QString> m_appVersion;
    std::optional<qint64> m_accountId;
    // The account whose dismissals m_dismissedThisRun holds.
    std::optional<qint64> m_runDismissalsAccount;
    std::uint64_t m_generation = 0;
    reactive::Observable<qint64> m_revision{QStringLiteral("AppDynamicBlocksProvider.revision"), 0};
};
