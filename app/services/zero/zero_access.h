// Who may use the opportunity feed (`permitted`, `allowed`), which account it serves (`identity`, a
// snapshot compared after every wait) and opening its entry page, one at a time.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class TeamPermissions;

// The session facts the rules read; `live()` takes them from the session store and the module controls.
struct ZeroAccessFacts {
    bool signedIn = false;
    QString userType;
    std::function<bool(QStringView feature)> canAccessTeamFeature;
    std::function<bool(const QString& moduleKey)> moduleEnabled;
    qint64 userId = 0;
    qint64 providerId = 0;
    std::optional<QString> teamRole;
    std::function<QString()> permissionsJson;

    [[nodiscard]] static ZeroAccessFacts live();
};

// What `open` needs of the shell; bound by the wiring (tests give their own). Must not be capturing
// lambda coroutines: return a coroutine function's task.
struct ZeroOpenHooks {
    // ZeroAccessFacts::live() when empty.
    std::function<ZeroAccessFacts()> facts;
    // The calling screen is still open (empty counts as gone).
    std::function<bool()> isMounted;
    // The module controls' answer for the key (they show their own blocked sheet on a refusal).
    std::function<QCoro::Task<bool>(QString moduleKey)> canOpen;
    // Pushes the feed page and completes once it is closed.
    std::function<QCoro::Task<void>()> pushPage;
};

namespace ZeroAccess {

inline constexpr char kModuleKey[] = "workspace.zeltoZero";

[[nodiscard]] bool permitted(const ZeroAccessFacts& facts);
[[nodiscard]] bool permitted();
// `permitted`, and the module "workspace.zeltoZero" enabled (asked only when permitted).
[[nodiscard]] bool allowed(const ZeroAccessFacts& facts);
[[nodiscard]] bool allowed();
// User id, provider id, user type, team role and the team permissions as compact JSON in ascending
// key order, joined with ":"; a missing type or role reads "null".
[[nodiscard]] QString identity(const ZeroAccessFacts& facts);
[[nodiscard]] QString identity();
// The permissions' compact JSON with the keys in ascending UTF-16 order.
[[nodiscard]] QString sortedPermissionsJson(const TeamPermissions& permissions);
// An `open` or the page it opened is on screen.
[[nodiscard]] bool opening();
// Opens the feed page when permitted and no other `open` runs; after the module check the feed must
// still be allowed for the same account. An error clears `opening` and reaches the caller.
QCoro::Task<void> open(ZeroOpenHooks hooks);

}  // namespace ZeroAccess
