// The CRM entry against the loopback back end: the loading page first, the shell once loaded (with its
// badges, page switching, sync and layouts), the load error with "Reload", the skipped-records notice.
#include "kivo/pages/clamped_text.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/crm/entry/real_estate_crm_app.h"
#include "screens/crm/shell/app_shell.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/crm/shell/crm_shell_widgets.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include "screens/crm/crm_screen_support.h"

#include <QBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

// Runs the whole CRM entry in a real window, from the first frame to a working shell. A test first
// sets the answers of the back end, then open() shows the app, whose gate loads the data behind a
// loading page and ends with either a shell or the load error. waitForShell() carries a test over
// that wait, and tile() finds the navigation entries to press or inspect. The window width decides
// the layout, and later changes to the answers take effect at the next sync or reload.
class CrmEntry : public CrmScreenFixture {
protected:
    // Builders are registered outside the fixture and would carry over into the next test. One of
    // them also holds a reference to a local counter of its test, so it has to be gone once the
    // body has ended. This runs before m_window is destroyed.
    ~CrmEntry() override { crm_pages::setBuilder(crm_pages::leads, {}); }

    // A window of the given size holding the CRM; waits for the gate to finish booting.
    RealEstateCrmApp* open(int width, int height = 900) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, height);
        auto* layout = new QVBoxLayout(m_window.get());
        // Without margins the app gets the full window width, so the width passed to open() is the
        // one the layout is chosen by.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* app = new RealEstateCrmApp(m_window.get());
        layout->addWidget(app);
        m_window->show();
        // Returns straight after show(), with the gate still booting. That lets a test look at the
        // loading page; the waiting is done by waitForShell() or by the test itself.
        return app;
    }

    AppShell* waitForShell(RealEstateCrmApp* app) {
        // If no shell appears in time this records a failure and null is returned, which is why
        // callers check the pointer before going on.
        EXPECT_TRUE(waitFor([app] { return app->gate()->shell() != nullptr; }));
        AppShell* shell = app->gate()->shell();
        // Lets events already queued for the new shell run before a test examines it.
        QCoreApplication::processEvents();
        return shell;
    }

    template <class T>
    T* tile(QWidget* root, const QString& name) {
        for (T* each : root->findChildren<T*>()) {
            // Visibility counts as well as the name, so an entry that is present but hidden is
            // passed over. The result is null when no visible one matches.
            if (each->accessibleName() == name && each->isVisible()) {
                return each;
            }
        }
        return nullptr;
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(CrmEntry, LoadsBehindTheLoadingPageThenShowsTheShellOnTheDashboard) {
    // The answer must be in place before open(), because loading begins once the app is shown.
    backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(4));
    RealEstateCrmApp* app = open(1440);
    // The first frame is the loading page; nothing is requested before it.
    EXPECT_TRUE(app->gate()->booting());
    EXPECT_NE(app->findChild<CrmLoadingPage*>(), nullptr);
    AppShell* shell = waitForShell(app);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->layoutKind(), CrmShellLayout::desktop);
    EXPECT_EQ(shell->selectedIndex(), 0);
    auto* leads = tile<PremiumModuleTile>(shell, QStringLiteral("Leads"));
    ASSERT_NE(leads, nullptr);
    EXPECT_EQ(leads->badge(), std::optional<QString>(QStringLiteral("4")));
    // No clients are set up in this test, and the tile then has no badge at all rather than a "0".
    EXPECT_EQ(tile<PremiumModuleTile>(shell, QStringLiteral("Clients"))->badge(), std::nullopt);
    auto* brand = shell->findChild<PremiumBrandBlock*>();
    ASSERT_NE(brand, nullptr);
    EXPECT_EQ(brand->countsText(), QStringLiteral("4 leads • 0 deals"));
}

TEST_F(CrmEntry, SwitchesPagesFromTheSidebarAndShowsAnHonestPageWithoutABuilder) {
    // The text contains the number of leads, so the page can only read "leads page with 2" if the
    // builder was given the loaded state.
    crm_pages::setBuilder(crm_pages::leads, [](AppState& state, QWidget* parent) {
        auto* page =
            new QLabel(QStringLiteral("leads page with ") + QString::number(state.leads().size()), parent);
        page->setObjectName(QStringLiteral("fake_leads_page"));
        return page;
    });
    backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(2));
    AppShell* shell = waitForShell(open(1440));
    ASSERT_NE(shell, nullptr);
    tile<PremiumModuleTile>(shell, QStringLiteral("Leads"))->activate();
    // Index and page are waited for together, since the press only asks for the change and the
    // page is built later.
    ASSERT_TRUE(waitFor([shell] {
        return shell->selectedIndex() == 1 && shell->findChild<QLabel*>(QStringLiteral("fake_leads_page"));
    }));
    EXPECT_EQ(shell->findChild<QLabel*>(QStringLiteral("fake_leads_page"))->text(),
              QStringLiteral("leads page with 2"));
    EXPECT_TRUE(tile<PremiumModuleTile>(shell, QStringLiteral("Leads"))->isSelected());
    // No builder is registered for Deals here, so the shell puts up a page that names the missing
    // section instead of an empty one.
    tile<PremiumModuleTile>(shell, QStringLiteral("Deals"))->activate();
    ASSERT_TRUE(
        waitFor([shell] { return qobject_cast<FeatureUnavailablePage*>(shell->currentPage()) != nullptr; }));
    EXPECT_EQ(qobject_cast<FeatureUnavailablePage*>(shell->currentPage())->message(),
              QStringLiteral("Deals is not available in this version yet"));
    // Out of range: the dashboard at the next build.
    AppShell::goToIndex(shell->currentPage(), 9);
    // The request above was made through the current page, not the shell: the static goToIndex()
    // takes a widget inside the shell.
    ASSERT_TRUE(waitFor([shell] { return shell->selectedIndex() == 0; }));
}

// A page change: the two tiles turn over 190 ms (the rail's buttons over 180 ms), the leaving page's
// picture fades out over the incoming page, which fades in; all of it settles.
TEST_F(CrmEntry, APageChangeCrossFadesThePagesAndTurnsTheTiles) {
    AppShell* shell = waitForShell(open(1440));
    ASSERT_NE(shell, nullptr);
    tile<PremiumModuleTile>(shell, QStringLiteral("Leads"))->activate();
    // The leaving page exists only during the cross-fade. As the test moves the clock itself, the
    // fade cannot run out before the checks below.
    ASSERT_TRUE(waitFor([shell] { return shell->selectedIndex() == 1 && shell->leavingPage() != nullptr; }));
    auto* leads = tile<PremiumModuleTile>(shell, QStringLiteral("Leads"));
    // The accessible name is the translated title, so it is looked up through the same copy table.
    auto* dashboard = tile<PremiumModuleTile>(shell, design::context().copy(crm_pages::title(crm_pages::dashboard)));
    ASSERT_TRUE(leads != nullptr && dashboard != nullptr);
    EXPECT_TRUE(leads->isSelected());
    EXPECT_LT(leads->shownSelection(), 1.0) << "the new tile is still turning";
    EXPECT_GT(dashboard->shownSelection(), 0.0) << "the old one too";
    EXPECT_NE(shell->currentPage()->graphicsEffect(), nullptr) << "the incoming page fades in";
    // Past the cross-fade (the clock is the test's).
    for (int step = 0; step < 20; ++step) {
        clock.advance(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitFor([shell] { return shell->leavingPage() == nullptr; }, 2000));
    // The fade effect must be removed at the end, not merely left at full opacity.
    EXPECT_EQ(shell->currentPage()->graphicsEffect(), nullptr);
    EXPECT_EQ(shell->currentPage()->geometry(), shell->currentPage()->parentWidget()->rect()) << "slid home";
    EXPECT_DOUBLE_EQ(leads->shownSelection(), 1.0);
    EXPECT_DOUBLE_EQ(dashboard->shownSelection(), 0.0);

    m_window->resize(900, 900);
    // 900 pixels is too narrow for the sidebar, so the same shell switches to the rail, whose
    // buttons are a different type from the tiles.
    ASSERT_TRUE(waitFor([shell] { return shell->layoutKind() == CrmShellLayout::medium; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->leavingPage(), nullptr) << "a change of layout does not cross-fade";
    shell->goToIndex(crm_pages::projects);
    // Kept outside the lambda so that each try looks the button up afresh and the last one found
    // is still there for the checks after the wait.
    CompactNavButton* projects = nullptr;
    ASSERT_TRUE(waitFor([&] {
        projects = tile<CompactNavButton>(shell, design::context().copy(crm_pages::title(crm_pages::projects)));
        return projects != nullptr && projects->isSelected();
    }));
    EXPECT_LT(projects->shownSelection(), 1.0);
    // 14 steps of 16 ms make 224 ms, enough for the 180 ms turn of the rail's buttons.
    for (int step = 0; step < 14; ++step) {
        clock.advance(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
    }
    EXPECT_DOUBLE_EQ(projects->shownSelection(), 1.0) << "turned within 180 ms";
}

TEST_F(CrmEntry, AChangeOfTheStoreKeepsThePageAndUpdatesTheSidebarInPlace) {
    int builds = 0;
    // Counting the calls reveals a rebuilt page even if the new one looks the same as the old.
    crm_pages::setBuilder(crm_pages::leads, [&builds](AppState&, QWidget* parent) {
        ++builds;
        return new QLabel(QStringLiteral("leads"), parent);
    });
    backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(2));
    AppShell* shell = waitForShell(open(1440));
    ASSERT_NE(shell, nullptr);
    tile<PremiumModuleTile>(shell, QStringLiteral("Leads"))->activate();
    ASSERT_TRUE(waitFor([shell] { return shell->selectedIndex() == 1 && qobject_cast<QLabel*>(shell->currentPage()); }));
    ASSERT_EQ(builds, 1);
    // Page, sidebar and tile are remembered before the sync. Afterwards the first two are compared
    // by address, and the badge is read through the old tile pointer, so all three have to survive
    // the update.
    QWidget* page = shell->currentPage();
    auto* sidebar = shell->findChild<CrmDesktopSidebar*>();
    auto* leads = tile<PremiumModuleTile>(shell, QStringLiteral("Leads"));
    EXPECT_EQ(leads->badge(), std::optional<QString>(QStringLiteral("2")));
    // The third lead appears only in the back end's answer; nothing changes in the app until the
    // sync asks for it.
    backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(3));
    shell->findChild<TapControl*>(QStringLiteral("crm_sync_button"))->activate();
    ASSERT_TRUE(waitFor([this] { return toasted(QStringLiteral("Sync completed.")); }));
    // The toast tells that the sync is done; this lets updates still queued reach the sidebar
    // before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(builds, 1) << "the page is not built again";
    EXPECT_EQ(shell->currentPage(), page);
    EXPECT_EQ(shell->findChild<CrmDesktopSidebar*>(), sidebar);
    EXPECT_EQ(leads->badge(), std::optional<QString>(QStringLiteral("3")));
    EXPECT_EQ(shell->findChild<PremiumBrandBlock*>()->countsText(), QStringLiteral("3 leads • 0 deals"));
}

TEST_F(CrmEntry, SyncFromTheCommandBarToastsOnlyAfterARealSync) {
    AppShell* shell = waitForShell(open(1440));
    ASSERT_NE(shell, nullptr);
    // Drops the requests made by the first load, so the count below covers the sync alone.
    backend.clearRequests();
    auto* sync = shell->findChild<TapControl*>(QStringLiteral("crm_sync_button"));
    ASSERT_NE(sync, nullptr);
    sync->activate();
    sync->activate();  // a second press while the first runs is ignored
    ASSERT_TRUE(waitFor([this] { return toasted(QStringLiteral("Sync completed.")); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/api/crm/leads").size(), 1);
    // One request could still have produced two toasts, so the messages shown are counted as well.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), QStringLiteral("Sync completed.")), 1);
    // Only the leads request fails from here on. The failure has a text of its own, so the earlier
    // success toast cannot satisfy the wait below.
    backend.respondJson("GET", "/api/crm/leads", 503, R"({"message":"down"})");
    ASSERT_NE(shell->findChild<TapControl*>(QStringLiteral("crm_sync_button")), nullptr);
    shell->findChild<TapControl*>(QStringLiteral("crm_sync_button"))->activate();
    ASSERT_TRUE(waitFor([this] {
        return toasted(QStringLiteral("Unable to sync CRM. Your current data is still available."));
    }));
}

TEST_F(CrmEntry, ALoadFailureShowsReloadWhichLoadsAgain) {
    // One failing request is enough to keep the whole CRM from opening, even when the others
    // succeed.
    backend.respondJson("GET", "/api/crm/deals", 500, R"({"message":"boom"})");
    RealEstateCrmApp* app = open(1440);
    // Waits for the end of booting rather than for a shell, because a failed load never yields
    // one.
    ASSERT_TRUE(waitFor([app] { return !app->gate()->booting(); }));
    ASSERT_NE(app->findChild<QWidget*>(QStringLiteral("crm_load_error")), nullptr);
    auto* feedback = app->findChild<ZeltoFeedback*>();
    ASSERT_NE(feedback, nullptr);
    const QStringList texts = [feedback] {
        QStringList out;
        for (const QLabel* label : feedback->findChildren<QLabel*>()) {
            out.append(label->text());
        }
        return out;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("Unable to load CRM")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Check your connection and try again.")));
    ASSERT_NE(feedback->actionButton(), nullptr);
    // The working answer has to be set before the press, or the reload would meet the same 500. An
    // empty list counts as a successful load.
    backend.respondJson("GET", "/api/crm/deals", 200, "[]");
    feedback->actionButton()->activate();
    // Checked with no events processed in between: the press itself puts the gate back into
    // booting.
    EXPECT_TRUE(app->gate()->booting());
    EXPECT_NE(waitForShell(app), nullptr);
}

TEST_F(CrmEntry, SaysHowManyRecordsCouldNotBeRead) {
    // The second record has an object where the name should be text. It alone is left out; the
    // readable one still loads and the shell opens.
    backend.respondJson("GET", "/api/crm/leads", 200,
                        R"([{"id":1,"name":"Good"},{"id":2,"name":{"first":"Bad"}}])");
    RealEstateCrmApp* app = open(1440);
    ASSERT_NE(waitForShell(app), nullptr);
    EXPECT_EQ(app->state().leads().size(), 1U);
    // The count goes into one fixed sentence, so a single record also reads "1 records".
    EXPECT_EQ(app->gate()->skippedNotice(), QStringLiteral("1 records could not be read and were left out."));
    EXPECT_NE(app->findChild<QWidget*>(QStringLiteral("crm_skipped_notice")), nullptr);
}

TEST_F(CrmEntry, NarrowPanesGetTheRailOrTheBottomBar) {
    AppShell* shell = waitForShell(open(900));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->layoutKind(), CrmShellLayout::medium);
    EXPECT_NE(shell->findChild<CrmNavRail*>(), nullptr);
    // The rail replaces the sidebar; the two are never expected side by side.
    EXPECT_EQ(shell->findChild<CrmDesktopSidebar*>(), nullptr);

    m_window->resize(350, 800);
    ASSERT_TRUE(waitFor([shell] { return shell->layoutKind() == CrmShellLayout::mobile; }));
    shell->goToIndex(crm_pages::projects);  // not one of the three bar entries
    // The projects page has no entry of its own in the bottom bar, so "more" is marked as selected
    // in its place. It is looked up on every try because the bar may not exist until the new
    // layout is built.
    ASSERT_TRUE(waitFor([shell] {
        auto* more = shell->findChild<CrmMoreAction*>();
        return more != nullptr && more->isSelected() && shell->selectedIndex() == crm_pages::projects;
    }));
    EXPECT_EQ(shell->findChild<CrmCommandBar*>(), nullptr);
}

TEST_F(CrmEntry, BusyOverlayCoversTheCrmWhileTheStoreWorks) {
    RealEstateCrmApp* app = open(1440);
    ASSERT_NE(waitForShell(app), nullptr);
    // The busy state is driven directly, without any request, so the overlay is expected at once
    // and no waiting is needed.
    app->state().busy().start(QStringLiteral("Saving lead"));
    EXPECT_TRUE(app->busyScope()->overlayShown());
    EXPECT_EQ(app->busyScope()->overlay()->labelText(), QStringLiteral("Saving lead"));
    // Two overlapping operations: the later label shows, and a long one is cut after two lines.
    const QString longLabel = QStringLiteral("Importing leads from the spreadsheet ").repeated(6).trimmed();
    app->state().busy().start(longLabel);
    auto* label = app->busyScope()->overlay()->findChild<ClampedText*>(QStringLiteral("crm_busy_label"));
    ASSERT_NE(label, nullptr);
    // The label keeps its full text; shortening happens only when the lines are laid out for a
    // width.
    EXPECT_EQ(label->text(), longLabel);
    // Six repeats make 221 characters, too long for two lines at a width of 300, so the second
    // line must end in an ellipsis.
    const QStringList lines = label->linesAt(300);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    // Two starts need two ends: the first end leaves one operation running and the overlay up, and
    // the second takes it away.
    app->state().busy().end();
    EXPECT_TRUE(app->busyScope()->overlayShown()) << "up until the last operation ends";
    app->state().busy().end();
    EXPECT_FALSE(app->busyScope()->overlayShown());
}

}  // namespace
