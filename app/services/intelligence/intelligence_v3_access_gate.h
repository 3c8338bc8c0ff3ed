// The third-generation intelligence map's way in and its read right. IntelligenceV3Access opens the map
// page once at a time, for the account that asked only (its identity is compared after the module
// check's wait). IntelligenceV3PageAccess is the page's read check: it captures the account identity at
// first use and turns to "revoked" for good once the module is switched off, the entry right fails or
// the identity changes; the page shows its access-changed screen from then on.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class IntelligenceV3Controller;

// What `open` needs of the shell; bound by the wiring (tests give their own). Must not be capturing
// lambda coroutines: return a coroutine function's task.
struct IntelligenceV3OpenHooks {
    // IntelligenceV2Access::permitted() and identity() when empty.
    std::function<bool()> permitted;
    std::function<QString()> identity;
    // The calling view is still on screen (empty counts as gone).
    std::function<bool()> isMounted;
    // The module gate's answer for "workspace.intelligenceMap" (shows its blocked sheet on a refusal).
    std::function<QCoro::Task<bool>(QString moduleKey)> canOpen;
    // Pushes the page in its module boundary and completes once the route is popped again.
    std::function<QCoro::Task<void>()> pushPage;
};

namespace IntelligenceV3Access {

inline constexpr char kModuleKey[] = "workspace.intelligenceMap";

// IntelligenceV2Access::permitted().
[[nodiscard]] bool allowed();
// True from the moment an `open` passed its first permission test until it ends (its page closed).
[[nodiscard]] bool opening();
// Opens the page when allowed; a second call while one runs does nothing. An error of the module check
// or the navigation reaches the caller after `opening` was cleared.
QCoro::Task<void> open(IntelligenceV3OpenHooks hooks);

// Whether the workspace's header shows a back control: only below 1100 logical pixels of window width
// (1099 yes, 1100 no), and then when forced, when an `onBack` is given, or when the route can pop.
[[nodiscard]] bool showBack(bool allowCompactBack, bool forceCompactBack, bool hasOnBack, bool canPop,
                            double windowWidth);

}  // namespace IntelligenceV3Access

namespace intelligence_open {
// The one-at-a-time open of an intelligence map page (the second and third generations each keep their
// own `flag`): permitted, the module check, the same account after the wait, then the page until it closes.
QCoro::Task<void> openOnce(bool* flag, IntelligenceV3OpenHooks hooks);
}  // namespace intelligence_open

// The page's read check (`_canRead`), its `_revoked` flag and the steps of its lifecycle. The page
// widget owns it with the controller and the session observer (`_accessReaction`).
class IntelligenceV3PageAccess {
public:
    struct Facts {
        // IntelligenceV2Access::permitted() / identity() when empty.
        std::function<bool()> permitted;
        std::function<QString()> identity;
        // The status of the module control "workspace.intelligenceMap", none without a control
        // (the module gate service's when empty).
        std::function<std::optional<QString>()> moduleStatus;
    };

    explicit IntelligenceV3PageAccess(Facts facts = {});

    // Page start: revoked when the entry right or the module is missing; otherwise the identity is
    // captured now. True when the page may create its controller.
    bool start();
    // `_canRead`: never true again once revoked; else the module enabled, the right held and the
    // identity unchanged.
    [[nodiscard]] bool canRead() const;
    // The module is enabled: no control, or a control whose status is exactly "enabled".
    [[nodiscard]] bool moduleEnabled() const;
    // The watched text: the entry right ("true"/"false"), ":" and the current identity.
    [[nodiscard]] QString accessKey() const;
    // The session observer's test (`_accessReaction`): true when the access key differs from the one
    // seen at start or at the last call, so the observer's step runs on changes only, never at start.
    bool accessKeyChanged();
    // After a module-control change or a change of the access key: when reading is no longer allowed,
    // revokes and clears the controller's private data. True when it revoked just now.
    bool recheck(IntelligenceV3Controller* controller);
    // Page close: revokes and clears the controller's private data (the page then disposes of it).
    void close(IntelligenceV3Controller* controller);

    [[nodiscard]] bool revoked() const { return m_revoked; }
    // Empty until captured.
    [[nodiscard]] const std::optional<QString>& identity() const { return m_identity; }

private:
    [[nodiscard]] bool permitted() const;
    [[nodiscard]] QString currentIdentity() const;
    const QString& capturedIdentity() const;

    Facts m_facts;
    mutable std::optional<QString> m_identity;
    QString m_lastKey;
    bool m_revoked = false;
};
