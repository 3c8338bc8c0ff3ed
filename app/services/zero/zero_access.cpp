// Opportunity feed access and its one-at-a-time open.
#include "services/zero/zero_access.h"

#include "models/team_permissions.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <boost/json/serialize.hpp>

#include <algorithm>

namespace {

// Decides who may use the opportunity feed and runs its opening as a coroutine that waits for the
// module check and then for the page. Rights are read from a ZeroAccessFacts value, which `open`
// gathers anew for each check, so a change during the module check is noticed. This flag is shared
// by the whole process and spans both waits.
bool g_opening = false;

// Ties the flag to the coroutine frame, so each way out of `open`, a thrown error included, clears
// it.
struct OpeningGuard {
    OpeningGuard() { g_opening = true; }
    ~OpeningGuard() { g_opening = false; }
    OpeningGuard(const OpeningGuard&) = delete;
    OpeningGuard& operator=(const OpeningGuard&) = delete;
};

ZeroAccessFacts factsBy(const std::function<ZeroAccessFacts()>& facts) {
    return facts ? facts() : ZeroAccessFacts::live();
}

}  // namespace

// Plain fields are copied now, while the callbacks ask the store when they are called. A value
// kept across a wait therefore mixes old and current facts.
ZeroAccessFacts ZeroAccessFacts::live() {
    const AppStore& store = main::appStore();
    ZeroAccessFacts facts;
    facts.signedIn = store.isLoggedIn();
    facts.userType = store.userType();
    facts.canAccessTeamFeature = [](QStringView feature) {
        return main::appStore().canAccessTeamFeature(feature);
    };
    facts.moduleEnabled = [](const QString& key) { return ZeltoModuleGateService::instance().isEnabled(key); };
    facts.userId = store.userId();
    facts.providerId = store.providerId();
    if (!store.teamRole().isEmpty()) {
        facts.teamRole = store.teamRole();
    }
    facts.permissionsJson = [] { return ZeroAccess::sortedPermissionsJson(main::appStore().teamPermissions()); };
    return facts;
}

namespace ZeroAccess {

// A handyman needs both team features, and a missing callback refuses. Any other user type is
// refused.
bool permitted(const ZeroAccessFacts& facts) {
    if (!facts.signedIn) {
        return false;
    }
    if (facts.userType == u"provider") {
        return true;
    }
    if (facts.userType == u"handyman") {
        return facts.canAccessTeamFeature && facts.canAccessTeamFeature(u"intelligence_map") &&
               facts.canAccessTeamFeature(u"ai");
    }
    return false;
}

bool permitted() { return permitted(ZeroAccessFacts::live()); }

// Unlike the team feature callback, a missing `moduleEnabled` counts as enabled.
bool allowed(const ZeroAccessFacts& facts) {
    return permitted(facts) && (!facts.moduleEnabled || facts.moduleEnabled(QString::fromLatin1(kModuleKey)));
}

bool allowed() { return allowed(ZeroAccessFacts::live()); }

QString sortedPermissionsJson(const TeamPermissions& permissions) {
    QList<TeamPermissions::Entry> entries = permissions.entries();
    // The JSON object keeps insertion order, so sorting first gives equal permissions equal text,
    // whatever order the entries came in.
    std::sort(entries.begin(), entries.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
    boost::json::object json;
    for (const auto& [key, granted] : entries) {
        json[key.toStdString()] = granted;
    }
    return QString::fromStdString(boost::json::serialize(json));
}

// User 7 of provider 12, type "provider", with no role and no permissions callback, gives
// "7:12:provider:null:{}".
QString identity(const ZeroAccessFacts& facts) {
    const QString type = facts.userType.isEmpty() ? QStringLiteral("null") : facts.userType;
    const QString role = facts.teamRole ? *facts.teamRole : QStringLiteral("null");
    const QString permissions = facts.permissionsJson ? facts.permissionsJson() : QStringLiteral("{}");
    return QString::number(facts.userId) + u':' + QString::number(facts.providerId) + u':' + type + u':' + role +
           u':' + permissions;
}

QString identity() { return identity(ZeroAccessFacts::live()); }

bool opening() { return g_opening; }

QCoro::Task<void> open(ZeroOpenHooks hooks) {
    // Tests `permitted` rather than `allowed`, because a disabled module has to reach `canOpen`,
    // which shows the blocked sheet.
    if (g_opening || !permitted(factsBy(hooks.facts))) {
        co_return;
    }
    const QString snapshot = identity(factsBy(hooks.facts));
    // Must come after the early return: a refused second call would otherwise clear the flag of
    // the one still running.
    const OpeningGuard guard;
    if (!hooks.canOpen) {
        co_return;
    }
    QCoro::Task<bool> checking = hooks.canOpen(QString::fromLatin1(kModuleKey));
    const bool may = co_await std::move(checking);
    if (!may || !hooks.isMounted || !hooks.isMounted()) {
        co_return;
    }
    // The account or its rights may have changed while the module sheet was shown.
    const ZeroAccessFacts now = factsBy(hooks.facts);
    // The identity includes the permissions, so a changed permission stops the opening even when
    // the feed is still allowed.
    if (!allowed(now) || identity(now) != snapshot) {
        co_return;
    }
    if (hooks.pushPage) {
        QCoro::Task<void> shown = hooks.pushPage();
        co_await std::move(shown);
    }
}

}  // namespace ZeroAccess
