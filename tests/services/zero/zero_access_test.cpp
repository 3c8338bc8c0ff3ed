// Who may use the opportunity feed, the account identity, and one open at a time.
#include "services/zero/zero_access.h"

#include "models/team_permissions.h"
#include "support/manual_clock.h"
#include "zero_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zero_access_tests {
namespace {

using zero_tests::settle;

// Checks the access rules as plain decisions on a set of facts, and then the opening of the page
// as a coroutine under a manual clock. The helper here builds a signed-in account, and Shell turns
// such an account into the hooks that ZeroAccess::open calls. An open checks the account, awaits
// canOpen, and pushes the page only if nothing relevant changed meanwhile. The opening flag is
// shared by all callers, so a test has to let its page close before it ends.
ZeroAccessFacts facts(const QString& type, QStringList granted = {}, bool module = true) {
    ZeroAccessFacts result;
    result.signedIn = true;
    result.userType = type;
    result.canAccessTeamFeature = [granted](QStringView feature) { return granted.contains(feature.toString()); };
    // Only this one key can be switched off; any other key is reported as enabled.
    result.moduleEnabled = [module](const QString& key) { return !(key == u"workspace.zeltoZero" && !module); };
    return result;
}

TEST(ZeroAccessRules, PermittedAndAllowedByAccountAndModule) {
    // The permitted column depends on the account alone, and allowed adds the module. A provider
    // needs no granted features, a handyman needs both, and a customer is refused even with both.
    const struct {
        const char* name;
        ZeroAccessFacts facts;
        bool permitted;
        bool allowed;
    } cases[] = {
        {"agent", facts(QStringLiteral("provider")), true, true},
        {"agent, module off", facts(QStringLiteral("provider"), {}, false), true, false},
        {"employee with both", facts(QStringLiteral("handyman"), {"intelligence_map", "ai"}), true, true},
        {"employee without ai", facts(QStringLiteral("handyman"), {"intelligence_map"}), false, false},
        {"employee without map", facts(QStringLiteral("handyman"), {"ai"}), false, false},
        {"customer", facts(QStringLiteral("customer"), {"intelligence_map", "ai"}), false, false},
        {"signed out", ZeroAccessFacts{}, false, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ZeroAccess::permitted(row.facts), row.permitted) << row.name;
        EXPECT_EQ(ZeroAccess::allowed(row.facts), row.allowed) << row.name;
    }
    // The second right is not asked once the first is refused; the module only when permitted.
    QStringList asked;
    ZeroAccessFacts employee = facts(QStringLiteral("handyman"));
    employee.canAccessTeamFeature = [&asked](QStringView feature) {
        asked.append(feature.toString());
        return false;
    };
    bool moduleAsked = false;
    // The assignment records the call and also yields true, so a wrong question would be noticed
    // without itself causing a refusal.
    employee.moduleEnabled = [&moduleAsked](const QString&) { return moduleAsked = true; };
    EXPECT_FALSE(ZeroAccess::allowed(employee));
    EXPECT_EQ(asked, QStringList{"intelligence_map"});
    EXPECT_FALSE(moduleAsked);
}

TEST(ZeroAccessRules, IdentityHasFivePartsWithSortedPermissions) {
    TeamPermissions permissions;
    permissions.set(QStringLiteral("crm"), true);
    permissions.set(QStringLiteral("ai"), false);
    permissions.set(QStringLiteral("Zeta"), true);
    // The keys were set as crm, ai, Zeta. Sorting goes by character code, which puts the capital Z
    // before the small letters, so equal permissions give equal text whatever the order of
    // setting.
    EXPECT_EQ(ZeroAccess::sortedPermissionsJson(permissions), R"({"Zeta":true,"ai":false,"crm":true})");

    ZeroAccessFacts account = facts(QStringLiteral("handyman"));
    account.userId = 7;
    account.providerId = 42;
    account.teamRole = QStringLiteral("agent");
    // The callback reads the permissions by reference at each call, so the change to crm below
    // reaches the next identity.
    account.permissionsJson = [&permissions] { return ZeroAccess::sortedPermissionsJson(permissions); };
    // The parts are user id, provider id, user type, team role and permissions. The JSON has
    // colons of its own, so the text suits comparing, not splitting.
    EXPECT_EQ(ZeroAccess::identity(account), R"(7:42:handyman:agent:{"Zeta":true,"ai":false,"crm":true})");
    const QString before = ZeroAccess::identity(account);
    permissions.set(QStringLiteral("crm"), false);
    EXPECT_NE(ZeroAccess::identity(account), before);

    ZeroAccessFacts bare;
    // With nothing set, the ids are 0, type and role read "null" and the permissions are an empty
    // object.
    EXPECT_EQ(ZeroAccess::identity(bare), u"0:0:null:null:{}");
}

// The shell's side of an open, driven by the test.
struct Shell {
    ZeroAccessFacts account = facts(QStringLiteral("provider"));
    bool answer = true;
    bool mounted = true;
    bool throwOnPush = false;
    // Counts every push and never goes down, so a second opening shows as 2.
    int pages = 0;
    // Stays true while the page is shown; a test closes the page by clearing it.
    bool pageOpen = false;
    // Runs after the delay but before the answer, so it can change the account while the open is
    // waiting.
    std::function<void()> duringCheck;

    static QCoro::Task<bool> check(Shell* shell) {
        co_await clock_utils::delay(std::chrono::milliseconds(100));
        if (shell->duringCheck) {
            shell->duringCheck();
        }
        co_return shell->answer;
    }
    static QCoro::Task<void> push(Shell* shell) {
        // The throw happens inside the coroutine, so it reaches whoever awaits the push.
        if (shell->throwOnPush) {
            throw std::runtime_error("navigation failed");
        }
        ++shell->pages;
        shell->pageOpen = true;
        // The page looks every 100 ms whether it was closed, so closing takes effect only when the
        // clock moves.
        while (shell->pageOpen) {
            co_await clock_utils::delay(std::chrono::milliseconds(100));
        }
    }
    ZeroOpenHooks hooks() {
        ZeroOpenHooks hooks;
        // Returns a copy of the account as it is at the moment of the call, so asking again after
        // the check sees the changes made during it.
        hooks.facts = [this] { return account; };
        hooks.isMounted = [this] { return mounted; };
        hooks.canOpen = [this](QString) { return check(this); };
        hooks.pushPage = [this] { return push(this); };
        return hooks;
    }
};

class ZeroOpenTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Declared after the clock it refers to, so the override is undone before the clock is
    // destroyed.
    ScopedClockOverride clockOverride{clock};
    Shell shell;

    void advance() {
        // Settling first lets a coroutine reach its delay before time moves. Three steps make 300
        // ms, enough for the 100 ms check and for a page to notice that it was closed.
        for (int step = 0; step < 3; ++step) {
            settle();
            clock.advance(std::chrono::milliseconds(100));
        }
        settle();
    }
};

TEST_F(ZeroOpenTest, OnePageAtATimeAndAgainOnceClosed) {
    ZeroAccess::open(shell.hooks());
    ZeroAccess::open(shell.hooks());
    // The flag is already set before any time passes, which is what turns the second call away.
    EXPECT_TRUE(ZeroAccess::opening());
    advance();
    EXPECT_EQ(shell.pages, 1);
    // The check is long finished, but the page is still shown, and that too counts as opening.
    ZeroAccess::open(shell.hooks());
    advance();
    EXPECT_EQ(shell.pages, 1);
    shell.pageOpen = false;
    advance();
    EXPECT_FALSE(ZeroAccess::opening());
    ZeroAccess::open(shell.hooks());
    advance();
    EXPECT_EQ(shell.pages, 2);
    shell.pageOpen = false;
    advance();
    EXPECT_FALSE(ZeroAccess::opening());
}

TEST_F(ZeroOpenTest, RefusalsAndChangesDuringTheCheckOpenNothing) {
    const struct {
        const char* name;
        std::function<void(Shell&)> arrange;
    } cases[] = {
        {"module refused", [](Shell& s) { s.answer = false; }},
        {"screen closed", [](Shell& s) { s.mounted = false; }},
        {"permission flipped", [](Shell& s) {
             // A provider stays permitted whatever this text says, so only the difference between
             // the identity before and after the check can stop the page.
             s.account.permissionsJson = [] { return QStringLiteral("{}"); };
             s.duringCheck = [&s] { s.account.permissionsJson = [] { return QStringLiteral(R"({"ai":false})"); }; };
         }},
        {"module switched off", [](Shell& s) {
             // The module is on when the open starts and is not part of the identity, so the
             // module has to be asked again after the check.
             s.duringCheck = [&s] { s.account.moduleEnabled = [](const QString&) { return false; }; };
         }},
        {"not permitted", [](Shell& s) { s.account = ZeroAccessFacts{}; }},
    };
    for (const auto& row : cases) {
        // Assigning in place keeps the address, so the hooks and the captured references still
        // point at the fixture's shell.
        shell = Shell{};
        row.arrange(shell);
        ZeroAccess::open(shell.hooks());
        advance();
        EXPECT_EQ(shell.pages, 0) << row.name;
        // A flag left set would make the next row pass for the wrong reason, since its open would
        // be turned away at once.
        EXPECT_FALSE(ZeroAccess::opening()) << row.name;
    }
}

TEST_F(ZeroOpenTest, AnErrorClearsOpeningAndReachesTheCaller) {
    shell.throwOnPush = true;
    bool failed = false;
    // The lambda captures nothing; the task and the pointer are parameters and therefore live in
    // the coroutine's frame after the call returns.
    auto watch = [](QCoro::Task<void> task, bool* into) -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (const std::runtime_error&) {
            *into = true;
        }
    };
    watch(ZeroAccess::open(shell.hooks()), &failed);
    advance();
    EXPECT_TRUE(failed);
    // The flag has to be cleared on the error path too, or no page could be opened again.
    EXPECT_FALSE(ZeroAccess::opening());
}

}  // namespace
}  // namespace zero_access_tests
