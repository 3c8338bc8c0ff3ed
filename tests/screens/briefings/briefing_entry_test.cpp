// The briefing page's outer gates: the module control of "workspace.weeklyBrief", the session it
// follows and the access page's "Sign in".
#include "services/module_controls_test_support.h"

#include "screens/briefings/native_briefing_page.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QLabel>

using module_controls_test::ModuleControlsFixture;
using network_tests::pumpUntil;

namespace {

// Fixes the language to English because the tests compare the access page's texts literally, and
// adds the helpers that script the module control and read the access page.
class BriefingEntryTest : public ModuleControlsFixture {
protected:
    BriefingEntryTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    // The opener is static, and the second test's lambda captures that test's local variables by
    // reference. Clearing it here also covers a test that a failed ASSERT ended early, so a later
    // access page can't call into a dead stack frame.
    ~BriefingEntryTest() override { BriefingAccessPage::setSignInOpener({}); }
    // The reply is put in place before the refresh, so the new control entry, or the empty list,
    // already applies when a guarded page is built next.
    void controls(std::string_view json) {
        serve(json);
        refreshNow();
    }
    // Gives an empty string when the label is absent, so an empty result also tells that the
    // access page has gone. The wait after signing in relies on this.
    static QString message(const QWidget* root) {
        const auto* label = root->findChild<QLabel*>(QStringLiteral("briefing_access_message"));
        return label != nullptr ? label->text() : QString();
    }
};

}  // namespace

TEST_F(BriefingEntryTest, TheModuleControlGuardsThePageAndTheSessionRebuildsIt) {
    controls(R"([{"module_key":"workspace.weeklyBrief","status":"maintenance"}])");
    std::unique_ptr<QWidget> blocked(briefing_pages::guarded());
    auto* boundary = qobject_cast<WorkspaceModuleBoundary*>(blocked.get());
    ASSERT_NE(boundary, nullptr);
    EXPECT_FALSE(boundary->showsContent());
    EXPECT_EQ(blocked->findChild<NativeBriefingPage*>(), nullptr) << "maintenance keeps the page from being built";

    controls("[]");
    std::unique_ptr<QWidget> open(briefing_pages::guarded());
    ASSERT_NE(open->findChild<NativeBriefingPage*>(), nullptr);
    open.reset();

    auto page = std::make_unique<NativeBriefingPage>();
    EXPECT_EQ(message(page.get()), QStringLiteral("Sign in to watch your briefing."));

    // Signed in: the eligibility check replaces the access page.
    ASSERT_TRUE(run(main::appStore().setUserId(42)).ok());
    ASSERT_TRUE(run(main::appStore().setLoggedIn(true)).ok());
    // The store writes have finished by now, but the page follows in later event-loop passes,
    // hence a wait rather than a direct check.
    ASSERT_TRUE(pumpUntil([&] { return message(page.get()).isEmpty(); }));

    // Signed out again: the sign-in message comes back.
    ASSERT_TRUE(run(main::appStore().setLoggedIn(false)).ok());
    ASSERT_TRUE(pumpUntil([&] { return message(page.get()) == QStringLiteral("Sign in to watch your briefing."); }));
}

TEST_F(BriefingEntryTest, SignInOpensThePageAndRunsTheReturnOnlyWhileTheAccessPageIsShown) {
    QPointer<QWidget> openedFrom;
    std::function<void()> closed;
    BriefingAccessPage::setSignInOpener([&](QWidget* from, std::function<void()> whenClosed) {
        openedFrom = from;
        closed = std::move(whenClosed);
    });
    int returns = 0;
    auto page = std::make_unique<BriefingAccessPage>(
        BriefingAccessPage::Options{true, QStringLiteral("BRIEFING_EMAIL_UNVERIFIED"), 401, [] {}, [&] { ++returns; }});
    EXPECT_EQ(message(page.get()), QStringLiteral("Your account email must be verified before watching this briefing."));
    auto* signIn = page->findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_sign_in"));
    ASSERT_NE(signIn, nullptr);
    ASSERT_NE(page->findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_check_again")), nullptr);
    signIn->activate();
    ASSERT_TRUE(closed);
    EXPECT_EQ(openedFrom.data(), page.get());
    closed();
    EXPECT_EQ(returns, 1);

    // This second activation hands over a fresh callback that outlives the page. Called after
    // page.reset() it must do nothing, so returns stays at 1 instead of reaching 2.
    signIn->activate();
    page.reset();
    closed();
    EXPECT_EQ(returns, 1) << "nothing runs once the access page is gone";

    BriefingAccessPage signedIn({false, std::nullopt, 403, {}, {}});
    EXPECT_EQ(signedIn.findChild<ZeltoLiquidButton*>(QStringLiteral("briefing_sign_in")), nullptr);
}
