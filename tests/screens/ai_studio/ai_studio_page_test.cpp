// The AI Studio page offscreen: hosted in the workspace it has no header, bar or chat button, pushed on
// its own it has all three; the bell's badge; the tool grid with its stars; the overview selector's
// sections; the pushed studio's bar and support sheet; and the support card's tiles reaching the new-ticket screen and the calls page's seam.
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/status_pill.h"
#include "locale/main.h"
#include "screens/ai_studio/ai_studio_pages.h"
#include "screens/ai_studio/ai_studio_sections.h"
#include "screens/ai_studio/ai_studio_views.h"
#include "screens/ai_studio/ai_subscription_dashboard.h"
#include "screens/home/modules/home_module_card.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "services/startup_test_support.h"
#include "shell/app_navigator.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "support/fakes/recording_services.h"
#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/page_metrics.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QUrlQuery>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

// Handling one event can post another, such as a rebuild after a source has answered, so six
// rounds are run instead of one. The fixture's clock does not move here: a test that waits for
// timed motion advances it itself. Widgets given to deleteLater may also still be around
// afterwards, and tests that need them gone send those events explicitly.
void settleStudioPage() {
    for (int turn = 0; turn < 6; ++turn) {
        QApplication::processEvents();
    }
}

// The value is taken by copy so that the coroutine frame owns it and nothing depends on the
// caller's temporary. With no co_await inside, the task has its result as soon as its body has
// run.
template <typename T>
QCoro::Task<T> studioReady(T value) {
    co_return value;
}

// Records the whole list passed in, one entry for each save. The ids are owned by the coroutine,
// but saves is a plain pointer, so the list must outlive every page or state that can still store
// favourites.
QCoro::Task<void> studioStored(QList<QStringList>* saves, QStringList ids) {
    saves->append(ids);
    co_return;
}

// Gives each source a fixed answer that later checks count on: 120 of 500 credits becomes "120 of
// 500 left", and the one conversation is titled "New chat". The language is read from the design
// context at each call, so a test that switches it is followed. The saves pointer is kept inside
// the returned sources.
AiStudioSources studioScripted(QList<QStringList>* saves) {
    AiStudioSources s;
    s.credits = [] { return studioReady(CreditInfo{true, 120, 500}); };
    s.conversations = [] {
        ChatConversation conversation;
        conversation.id = QStringLiteral("c1");
        conversation.title = QStringLiteral("New chat");
        return studioReady(QList<ChatConversation>{conversation});
    };
    s.overview = [] { return studioReady(YevoOverviewData{}); };
    s.sites = [] { return studioReady(ZeltoSitesDashboard{}); };
    // The user id is ignored and "brand" is already a favourite, so a test that stars "chat" ends
    // with brand, then chat.
    s.loadFavorites = [](qint64) { return studioReady(QStringList{QStringLiteral("brand")}); };
    s.saveFavorites = [saves](qint64, QStringList ids) { return studioStored(saves, std::move(ids)); };
    s.userId = [] { return qint64{42}; };
    s.languageCode = [] { return DesignContext::instance().languageCode(); };
    return s;
}

// Looks for a QLabel whose text matches exactly. Visibility is judged relative to the window, so a
// label under a hidden parent does not count, while a page whose window is not on screen can still
// be searched.
bool studioHasLabel(const QWidget* root, const QString& text) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root->window())) {
            return true;
        }
    }
    return false;
}

// Builds studio pages on scripted sources, either alone through make or inside a navigator through
// onNavigator. The clock, the platform fakes and start come from the base fixture. Both builders
// hand out the address of saves, so a page must not outlive the fixture; the tests hold their
// pages and navigators as locals of the test body.
class AiStudioPageTest : public startup_test::StartupFixture {
protected:
    // The greeting depends on the time of day: 9:30 is what makes "Good morning" the expected
    // text.
    AiStudioPageTest() { clock.setNow(QDateTime(QDate(2026, 12, 18), QTime(9, 30))); }
    // Openers set by a test capture counters local to its body, and the store is shared by all
    // tests, so both are put back before the next test can touch them.
    void TearDown() override {
        ai_studio_pages::resetForTests();
        workspace_openers::resetForTests();
        (void)main::appStore().setNotificationCount(json_read::JsonNumber(std::int64_t{0}));
    }
    // The page stands alone with no navigator and belongs to the caller. It is sized before it is
    // shown, so its first layout already has 1100 by 900, and the settling lets the scripted
    // answers arrive before any check.
    std::unique_ptr<AiSubscriptionDashboard> make(bool inWorkspace, bool fullscreen = false) {
        AiSubscriptionDashboard::Options options;
        options.inWorkspace = inWorkspace;
        options.fullscreen = fullscreen;
        options.sources = studioScripted(&saves);
        auto page = std::make_unique<AiSubscriptionDashboard>(std::move(options));
        page->resize(1100, 900);
        page->show();
        settleStudioPage();
        return page;
    }
    // The navigator as the root one until the returned handle goes.
    static std::shared_ptr<void> asRoot(AppNavigator& navigator) {
        AppNavigator::setRoot(&navigator);
        // A shared_ptr holding null still runs its deleter when its last owner goes, which makes
        // it a scope guard. Declare the handle after the navigator: locals are destroyed in
        // reverse order, so the root is cleared while the navigator still exists.
        return {nullptr, [](void*) { AppNavigator::setRoot(nullptr); }};
    }
    // The studio as the navigator's page, shown 1100 wide.
    QPointer<AiSubscriptionDashboard> onNavigator(AppNavigator& navigator, bool inWorkspace) {
        AiSubscriptionDashboard::Options options;
        options.inWorkspace = inWorkspace;
        options.sources = studioScripted(&saves);
        // The QPointer only watches the page and turns null if the page is deleted; it does not
        // keep it alive. The page is handed to the navigator on the next line, so callers must not
        // delete it.
        QPointer<AiSubscriptionDashboard> page(new AiSubscriptionDashboard(std::move(options)));
        navigator.replaceAll(page, QStringLiteral("AI Studio"));
        navigator.resize(1100, 900);
        navigator.show();
        settleStudioPage();
        return page;
    }
    // One entry for each save, holding the full list of favourites at that moment, not just the id
    // that changed.
    QList<QStringList> saves;
};

}  // namespace

// Compares three forms of the page: hosted, hosted but fullscreen, and pushed. The parts are found
// by object name, so a null result means that the part was not built at all, not merely hidden.
TEST_F(AiStudioPageTest, HostedItHasNoChromePushedOnItsOwnItHasHeaderBarAndChatButton) {
    auto hosted = make(true);
    EXPECT_EQ(hosted->findChild<QWidget*>(QStringLiteral("studio-notifications")), nullptr);
    EXPECT_EQ(hosted->findChild<QWidget*>(QStringLiteral("studio-nav")), nullptr);
    EXPECT_EQ(hosted->findChild<QWidget*>(QStringLiteral("studio-chat-fab")), nullptr);
    EXPECT_TRUE(studioHasLabel(hosted.get(), QStringLiteral("Good morning"))) << "no first name: no comma part";

    // Fullscreen inside the workspace is the form in between: the header with its bell comes back,
    // the studio's own bar does not.
    auto fullscreen = make(true, true);
    EXPECT_NE(fullscreen->findChild<QWidget*>(QStringLiteral("studio-notifications")), nullptr);
    EXPECT_EQ(fullscreen->findChild<QWidget*>(QStringLiteral("studio-nav")), nullptr);

    (void)main::appStore().setNotificationCount(json_read::JsonNumber(std::int64_t{150}));
    // The count was raised to 150 before this page is built, so the badge must take it from the
    // store at construction; above 99 it is shown as "99+".
    auto pushed = make(false);
    settleStudioPage();
    auto* bell = pushed->findChild<AiHeaderActionButton*>(QStringLiteral("studio-notifications"));
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->toolTip(), QStringLiteral("Notifications"));
    auto* badges = qobject_cast<AiBadgeStack*>(bell->child());
    ASSERT_NE(badges, nullptr);
    EXPECT_TRUE(badges->showsBadge());
    EXPECT_EQ(badges->countText(), QStringLiteral("99+"));
    (void)main::appStore().setNotificationCount(json_read::JsonNumber(std::int64_t{0}));
    // The same badge object is asked again below, so the bell has to follow the store in place,
    // without the page building a new header.
    settleStudioPage();
    EXPECT_FALSE(badges->showsBadge()) << "no badge at 0";
    auto* profile = pushed->findChild<AiProfileButton*>(QStringLiteral("studio-profile"));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->accessibleName(), QStringLiteral("Profile"));
    EXPECT_NE(pushed->findChild<QWidget*>(QStringLiteral("studio-nav")), nullptr);
    auto* fab = pushed->findChild<QWidget*>(QStringLiteral("studio-chat-fab"));
    ASSERT_NE(fab, nullptr);
    EXPECT_EQ(fab->accessibleName(), QStringLiteral("AI Chat"));
    // 56 × the window's UI scale factor (1.25 for a window 900 high).
    auto* chat = qobject_cast<AiChatFab*>(fab);
    ASSERT_NE(chat, nullptr);
    // With the 1.25 named above, 56 becomes 70. The expectation takes the scale from the window's
    // real size, so it stays right if the window is not given the size asked for.
    EXPECT_EQ(chat->diameter(), qRound(56 * page_metrics::uiScale(QSizeF(pushed->window()->size()))));
}

// Starring is followed from the button to the state, to the save and then to the favourites view.
// The widgets are looked up again after each change, because the page may have rebuilt its grid
// and an older pointer could be to a retired tile.
TEST_F(AiStudioPageTest, TheGridShowsSixToolsAndAStarTogglesTheFavouritesView) {
    AppNavigator navigator;
    const std::shared_ptr<void> unsetRoot = asRoot(navigator);
    const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, true);
    auto* grid = page->findChild<AdaptiveGrid*>(QStringLiteral("studio-tools"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->tiles().size(), 6);
    EXPECT_EQ(grid->columns(), 4);
    auto* star = page->findChild<KivoIconButton*>(QStringLiteral("studio-favorite-chat"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->accessibleName(), QStringLiteral("Add AI Chat to favorites"));
    star->activate();
    settleStudioPage();
    EXPECT_EQ(page->state().favorites(), QStringList({QStringLiteral("brand"), QStringLiteral("chat")}));
    // Exactly one save for one toggle: loading the stored favourites must not write them back.
    ASSERT_EQ(saves.size(), 1);
    auto* starred = page->findChild<KivoIconButton*>(QStringLiteral("studio-favorite-chat"));
    ASSERT_NE(starred, nullptr);
    EXPECT_EQ(starred->accessibleName(), QStringLiteral("Remove AI Chat from favorites"));

    page->state().setView(AiSubscriptionDashboardState::favoriteTools);
    settleStudioPage();
    grid = page->findChild<AdaptiveGrid*>(QStringLiteral("studio-tools"));
    ASSERT_NE(grid, nullptr);
    // Only "brand" from the store and "chat" from the click remain, in the order they were added,
    // so brand is the first tile.
    ASSERT_EQ(grid->tiles().size(), 2);
    EXPECT_EQ(grid->tiles()[0]->objectName(), QStringLiteral("studio-tool-brand"));
}

// Checks both forms of the card and that the star inside it keeps its click to itself. It then
// empties the favourites to reach the panel that leads back to all the tools.
TEST_F(AiStudioPageTest, EachToolIsAHomeModuleCardInItsGridOrListFormWhoseStarTakesItsOwnClick) {
    AppNavigator navigator;
    const std::shared_ptr<void> unsetRoot = asRoot(navigator);
    const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, true);
    settleStudioPage();
    // The cards of the grid shown now (a rebuilt grid's old cards wait for their deletion).
    const auto shownCard = [&page]() -> ZeltoHomeModuleCard* {
        // Several cards can carry the same object name after a rebuild, so findChild alone might
        // return a retired one. The visible one is taken, and null when there is none.
        for (auto* each : page->findChildren<ZeltoHomeModuleCard*>(QStringLiteral("studio-tool-chat"))) {
            if (each->isVisibleTo(page.data())) {
                return each;
            }
        }
        return nullptr;
    };
    auto* card = shownCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->data().grid);
    EXPECT_EQ(card->accessibleName(), QStringLiteral("AI Chat, Open"));
    auto* star = card->findChild<KivoIconButton*>(QStringLiteral("studio-favorite-chat"));
    ASSERT_NE(star, nullptr);
    const int depth = navigator.depth();
    // A real mouse event is sent instead of calling activate(), because only an event can travel
    // on from the star to the card beneath it. An unchanged navigator depth shows that it did not.
    QTest::mouseClick(star, Qt::LeftButton, {}, star->rect().center());
    settleStudioPage();
    EXPECT_TRUE(page->state().isFavorite(QStringLiteral("chat")));
    EXPECT_EQ(navigator.depth(), depth);  // the star's click opened nothing
    // One column: the list form.
    navigator.resize(320, 900);
    // The narrower page chooses its form again while settling, so the card must be fetched anew
    // before its data is read.
    settleStudioPage();
    auto* listCard = shownCard();
    ASSERT_NE(listCard, nullptr);
    EXPECT_FALSE(listCard->data().grid);

    // No favourite left: the empty panel's text button with the grid icon leads back to every tool.
    const QStringList starred = page->state().favorites();
    // The loop walks a copy, since toggleFavorite changes the state's own list. Here it removes
    // "brand" from the store and "chat" from the click above, which leaves nothing.
    for (const QString& id : starred) {
        page->state().toggleFavorite(id);
    }
    page->state().setView(AiSubscriptionDashboardState::favoriteTools);
    settleStudioPage();
    // Delivers the deletions that settling can leave pending, so that the search below does not
    // meet widgets of an earlier view.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* allTools = page->findChild<KivoTextButton*>(QStringLiteral("studio-favorites-all-tools"));
    ASSERT_NE(allTools, nullptr);
    EXPECT_EQ(allTools->icon(), QStringLiteral("apps"));
    allTools->activate();
    settleStudioPage();
    EXPECT_EQ(page->state().view(), AiSubscriptionDashboardState::allTools);
}

// Replaces the two screens that support can open with counters, then activates each tile and
// checks that its own opener ran once. The credits text comes straight from the scripted source.
TEST_F(AiStudioPageTest, TheOverviewShowsTheChosenSectionAndSupportReachesTheTicketAndCalls) {
    int tickets = 0;
    int calls = 0;
    workspace_openers::setNewTicketScreen([&tickets](QWidget* parent) {
        ++tickets;
        return new QWidget(parent);
    });
    ai_studio_pages::setCallsBuilder([&calls](QWidget* parent) {
        ++calls;
        return new QWidget(parent);
    });
    AppNavigator navigator;
    const std::shared_ptr<void> unsetRoot = asRoot(navigator);
    const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, true);
    page->state().setView(AiSubscriptionDashboardState::overview);
    settleStudioPage();
    EXPECT_NE(page->findChild<GlassDropdownField*>(QStringLiteral("studio-overview-selector")), nullptr);
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("studio-usage")), nullptr);
    EXPECT_TRUE(studioHasLabel(page.data(), QStringLiteral("120 of 500 left")));

    page->state().setSection(AiSubscriptionDashboardState::chats);
    settleStudioPage();
    EXPECT_TRUE(studioHasLabel(page.data(), QStringLiteral("Recent AI chats")));

    page->state().setSection(AiSubscriptionDashboardState::support);
    settleStudioPage();
    auto* ticket = page->findChild<TapControl*>(QStringLiteral("studio-support-helpdesk"));
    auto* phone = page->findChild<TapControl*>(QStringLiteral("studio-support-calls"));
    // Both tiles are checked before either is used, as the test stops here if one is missing.
    ASSERT_TRUE(ticket && phone);
    ticket->activate();
    settleStudioPage();
    EXPECT_EQ(tickets, 1);
    // A successful pop shows that the ticket screen was really pushed, and it brings the studio
    // back to the front before the second tile is used.
    EXPECT_TRUE(navigator.maybePop());
    settleStudioPage();
    phone->activate();
    settleStudioPage();
    EXPECT_EQ(calls, 1);
}

// One page is resized from wide to narrow, so the summary has to rearrange itself in place. Which
// arrangement to expect is worked out from the measured body, not from the window's width.
TEST_F(AiStudioPageTest, TheSummaryPutsTheHeroBesideFourMetricsWhenWideAndOverTwoWhenNarrow) {
    AppNavigator navigator;
    const std::shared_ptr<void> unsetRoot = asRoot(navigator);
    const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, true);
    page->state().setView(AiSubscriptionDashboardState::overview);
    page->state().setSection(AiSubscriptionDashboardState::summary);
    for (const int width : {1280, 600}) {
        navigator.resize(width, 900);
        settleStudioPage();
        auto* body = page->findChild<QWidget*>(QStringLiteral("studio-summary-body"));
        ASSERT_NE(body, nullptr);
        // The limit of 760 applies to the width of the summary body, which the page's surroundings
        // can make smaller than the window. Everything below is compared with this one flag.
        const bool wide = body->width() >= 760;
        // Two of the metrics are dropped in the narrow form, while "AI chats" stays in both.
        EXPECT_EQ(studioHasLabel(page.data(), QStringLiteral("KOLVARIS")), wide) << width;
        EXPECT_EQ(studioHasLabel(page.data(), QStringLiteral("Platforms")), wide) << width;
        EXPECT_TRUE(studioHasLabel(page.data(), QStringLiteral("AI chats"))) << width;
        auto* hero = page->findChild<QWidget*>(QStringLiteral("studio-summary-hero"));
        ASSERT_NE(hero, nullptr);
        // Beside the metrics when wide, above them when narrow.
        EXPECT_EQ(hero->width() < body->width() * 0.7, wide) << width;
    }
    // A metric: its value above its label.
    auto* metric = page->findChild<QWidget*>(QStringLiteral("studio-metric"));
    ASSERT_NE(metric, nullptr);
    auto* value = metric->findChild<QLabel*>(QStringLiteral("studio-metric-value"));
    auto* label = metric->findChild<QLabel*>(QStringLiteral("studio-metric-label"));
    ASSERT_TRUE(value && label);
    // y() is measured from the parent widget, so this comparison holds as long as both labels sit
    // in the same one.
    EXPECT_LT(value->y(), label->y());
}

// Follows the pushed studio through its bar, its WhatsApp fallback and its support sheet. The last
// part is about order: the ticket opener itself counts the support sheets still visible at the
// moment it is called.
TEST_F(AiStudioPageTest, PushedItsSupportSheetClosesBeforeTheTicketOpensAndStudioReturnsToAllTools) {
    AppNavigator navigator;
    const std::shared_ptr<void> unsetRoot = asRoot(navigator);
    int tickets = 0;
    // Starts at -1 so that a final 0 can only mean that the opener ran and saw no support sheet.
    // Starting at 0 would look the same as never having run.
    int sheetsShownAtTicket = -1;
    workspace_openers::setNewTicketScreen([&](QWidget* parent) {
        ++tickets;
        sheetsShownAtTicket = 0;
        for (const ZeltoBottomSheet* sheet : navigator.window()->findChildren<ZeltoBottomSheet*>()) {
            // The studio's first-visit guide is a sheet too: only the support sheet counts.
            const bool support = sheet->findChild<QWidget*>(QStringLiteral("studio-support-sheet")) != nullptr;
            sheetsShownAtTicket += support && sheet->isVisible() ? 1 : 0;
        }
        return new QWidget(parent);
    });
    const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, false);

    page->state().setView(AiSubscriptionDashboardState::overview);
    settleStudioPage();
    TapControl* studioTab = nullptr;
    for (TapControl* control : page->findChild<QWidget*>(QStringLiteral("studio-nav"))->findChildren<TapControl*>()) {
        // A slot may show its name as text or only as a tooltip, so either one identifies the
        // Studio tab.
        if (control->accessibleName() == QStringLiteral("Studio") || control->toolTip() == QStringLiteral("Studio")) {
            studioTab = control;
        }
    }
    ASSERT_NE(studioTab, nullptr);
    studioTab->activate();
    settleStudioPage();
    EXPECT_EQ(page->state().view(), AiSubscriptionDashboardState::allTools);

    // The fallback toast depends on there being no helpline number, so this is asserted first;
    // otherwise the call would take the path that opens a chat.
    ASSERT_TRUE(main::appConfigurationStore().helplineNumber().isEmpty());
    // The toast centre is given the application as its context for this one check and is released
    // again below, so later tests do not inherit it.
    toasts::center().setToastContext(qApp);
    page->openWhatsAppSupport();
    ASSERT_TRUE(toasts::center().appToast().has_value());
    EXPECT_EQ(toasts::center().appToast()->message, QStringLiteral("Support number is not available right now."));
    toasts::center().setToastContext(nullptr);

    page->showSupportSheet();
    settleStudioPage();
    // Three quick action tiles in their accents: the messaging service's green, then light blue twice.
    QStringList tiles;
    for (const QuickActionBtn* tile : navigator.window()->findChildren<QuickActionBtn*>()) {
        tiles.append(tile->label() + QLatin1Char(' ') + tile->accent().name());
    }
    // QColor::name() gives lower-case #rrggbb, so label, accent and order are all compared in one
    // list.
    EXPECT_EQ(tiles, (QStringList{QStringLiteral("WhatsApp #25d366"), QStringLiteral("Email #40c4ff"),
                                  QStringLiteral("Ticket #40c4ff")}));
    const QWidget* handle = navigator.window()->findChild<QWidget*>(QStringLiteral("studio-support-handle"));
    ASSERT_NE(handle, nullptr);
    const double scale = page_metrics::uiScale(QSizeF(navigator.window()->size()));
    // The handle is 44 by 4 before scaling; at a scale of 1.25 that is 55 by 5.
    EXPECT_EQ(handle->size(), QSize(qRound(44 * scale), qRound(4 * scale)));
    TapControl* ticket = nullptr;
    for (TapControl* control : navigator.window()->findChildren<TapControl*>()) {
        // Other controls may carry the same name without being on screen, so visibility is part of
        // the match.
        if (control->accessibleName() == QStringLiteral("Ticket") && control->isVisible()) {
            ticket = control;
        }
    }
    ASSERT_NE(ticket, nullptr);
    ticket->activate();
    // The sheet's closing follows the fixture's clock, so time is moved in steps of 50 ms, for at
    // most 20 steps or one second. The loop ends as soon as the opener has run, and settling after
    // each step lets the page react.
    for (int i = 0; i < 20 && tickets == 0; ++i) {
        clock.advance(milliseconds(50));
        settleStudioPage();
    }
    EXPECT_EQ(tickets, 1);
    EXPECT_EQ(sheetsShownAtTicket, 0) << "the sheet closes before the new-ticket screen opens";
}

// Support links go to a fake launcher that records each address instead of opening it, so the test
// can take the host, path and message apart.
TEST_F(AiStudioPageTest, WhatsAppCarriesTheHelplineDigitsAndTheStudiosMessageAndEmailOpensTheMailbox) {
    const std::unique_ptr<AiSubscriptionDashboard> page = make(false);
    const std::shared_ptr<startup_test::Outcome> stored =
        start(main::appConfigurationStore().setHelplineNumber(QStringLiteral("+971 50-123 4567")));
    settleStudioPage();
    // Storing the number is a task, so it is settled and then confirmed here; without it the page
    // would show its toast and launch nothing.
    ASSERT_EQ(main::appConfigurationStore().helplineNumber(), QStringLiteral("+971 50-123 4567"));
    page->openWhatsAppSupport();
    ASSERT_EQ(platform.urlLauncher().launched().size(), 1);
    const QUrl chat = platform.urlLauncher().launched()[0];
    EXPECT_EQ(chat.host(), QStringLiteral("wa.me"));
    EXPECT_EQ(chat.path(), QStringLiteral("/971501234567")) << "the plus, spaces and dashes are dropped";
    // A user without a first name keeps the line, with nothing after "Here is: ".
    EXPECT_EQ(QUrlQuery(chat).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Hi ZELTO support,\nHere is: \nid: ") +
                  QString::number(main::appStore().userId()) + QStringLiteral("\nI need help."));
    page->openEmailSupport();
    // The launcher keeps the earlier chat address as well, so the mail address is the second
    // entry.
    ASSERT_EQ(platform.urlLauncher().launched().size(), 2);
    EXPECT_EQ(platform.urlLauncher().launched()[1], QUrl(QStringLiteral("mailto:support@zelto.ae")));
}

TEST_F(AiStudioPageTest, AtATextScaleOf14TheTitleHintGridAndBarShrink) {
    DesignContext& design = DesignContext::instance();
    const ViewEnvironment before = design.environment();
    // Puts the earlier environment back when the test ends, including when an ASSERT returns
    // early. It holds its own copy of that environment and, being declared before the page, runs
    // after the page is gone.
    const std::shared_ptr<void> restore(nullptr, [before](void*) { DesignContext::instance().setEnvironment(before); });
    ViewEnvironment large = before;
    // The total scale is the device's part times the rest, so dividing the device's part out
    // leaves the rest, and 1.4 over that is the device scale needed. With a total of 1.2 and a
    // device scale of 1.0, it becomes 1.4 / 1.2, about 1.167.
    large.deviceTextScale = 1.4 / (design.textScale() / before.deviceTextScale);
    design.setEnvironment(large);
    ASSERT_NEAR(design.textScale(), 1.4, 1e-9);

    auto page = make(false);
    EXPECT_TRUE(studioHasLabel(page.get(), QStringLiteral("Tools and favorites")));
    EXPECT_TRUE(studioHasLabel(page.get(), QStringLiteral("Studio")));
    auto* grid = page->findChild<AdaptiveGrid*>(QStringLiteral("studio-tools"));
    ASSERT_NE(grid, nullptr);
    // At the same 1100 width the normal text scale gives four columns, so the drop to one comes
    // from the text scale alone.
    EXPECT_EQ(grid->columns(), 1);
    QStringList tips;
    for (const TapControl* slot : page->findChild<QWidget*>(QStringLiteral("studio-nav"))->findChildren<TapControl*>()) {
        tips.append(slot->toolTip());
    }
    // Only the first five are compared, so further controls in the bar would not matter. The
    // tooltips keep the full names whatever the slots show.
    EXPECT_EQ(tips.mid(0, 5), QStringList({QStringLiteral("Studio"), QStringLiteral("AI Chat"), QStringLiteral("Autopilot"),
                                           QStringLiteral("Sites"), QStringLiteral("Support")}));
}

namespace {

// Writes pictures for a person to look at, and is skipped unless the environment variable names a
// folder. It checks only that each file could be saved, not what it shows.
TEST_F(AiStudioPageTest, WritesPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    (void)app_fonts::loadBundledFonts(QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    (void)main::appStore().setNotificationCount(json_read::JsonNumber(std::int64_t{7}));
    for (const auto& [english, dark] :
         {std::pair{true, false}, std::pair{true, true}, std::pair{false, false}, std::pair{false, true}}) {
        // Language and theme are set before the navigator and page exist, so each round builds
        // everything anew in its own combination.
        DesignContext::instance().setLanguageCode(english ? QStringLiteral("en") : QStringLiteral("ar"));
        DesignContext::instance().setDarkMode(dark);
        AppNavigator navigator;
        const std::shared_ptr<void> unsetRoot = asRoot(navigator);
        navigator.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
        // The window's theme, as the application gives its window.
        presentation::applyTheme(&navigator);
        const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, false);
        // onNavigator has already shown the page at 1100 by 900, so the picture size is set after
        // it and needs its own settling.
        navigator.resize(1280, 720);
        settleStudioPage();
        // Gives endings such as "-en-dark.png", so the four rounds do not overwrite each other's
        // pictures.
        const QString suffix =
            QStringLiteral("-%1-%2.png").arg(english ? u"en" : u"ar", dark ? u"dark" : u"light");
        EXPECT_TRUE(navigator.grab().save(QDir(pictures).filePath(QStringLiteral("ai-studio-pushed") + suffix)));
        page->state().setView(AiSubscriptionDashboardState::overview);
        page->state().setSection(AiSubscriptionDashboardState::summary);
        settleStudioPage();
        EXPECT_TRUE(navigator.grab().save(QDir(pictures).filePath(QStringLiteral("ai-studio-summary") + suffix)));
        // Back to the tool grid first, so that the sheet is pictured over it and not over the
        // summary.
        page->state().setView(AiSubscriptionDashboardState::allTools);
        settleStudioPage();
        page->showSupportSheet();
        // Moves the fixture's clock by 30 steps of 20 ms, 600 ms in all, so that the sheet's
        // entrance can play before the picture is taken.
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(milliseconds(20));
            settleStudioPage();
        }
        EXPECT_TRUE(navigator.grab().save(QDir(pictures).filePath(QStringLiteral("ai-studio-support-sheet") + suffix)));
    }
    // Both settings live in a shared instance and would otherwise carry the last round's Arabic
    // and dark mode into later tests.
    DesignContext::instance().setDarkMode(false);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

}  // namespace

namespace {

// The co_return after the throw is not reached, but it makes this function a coroutine. The
// exception is therefore kept in the task and comes out where the task is awaited, as with a
// failing request, and not at the call.
template <typename T>
QCoro::Task<T> studioRefused() {
    throw std::runtime_error("HTTP 500");
    co_return T{};
}

// A state whose sources answer at once, the overview and the sites dashboard refused when not given.
struct StudioSectionsFixture {
    // An empty optional means that the request fails; a default-made value means that it succeeded
    // with nothing in it. The sections must show these two cases differently.
    std::optional<YevoOverviewData> overview;
    std::optional<ZeltoSitesDashboard> sites;
    QList<ChatConversation> conversations;
    QString language = QStringLiteral("en");

    // Builds on the scripted sources and replaces those a section test varies. Each lambda copies
    // its field, so the state does not refer to the fixture and may outlive it, even when the
    // fixture is a temporary. The state is started and settled before it is returned, so callers
    // see the loaded or failed result.
    std::unique_ptr<AiSubscriptionDashboardState> state() const {
        QList<QStringList> unused;
        AiStudioSources s = studioScripted(&unused);
        s.conversations = [list = conversations] { return studioReady(list); };
        s.overview = [data = overview] {
            return data ? studioReady(*data) : studioRefused<YevoOverviewData>();
        };
        s.sites = [data = sites] { return data ? studioReady(*data) : studioRefused<ZeltoSitesDashboard>(); };
        // Clears the one source that holds a pointer to the local list above, which is gone once
        // this method returns.
        s.saveFavorites = {};
        s.languageCode = [code = language] { return code; };
        auto made = std::make_unique<AiSubscriptionDashboardState>(std::move(s));
        made->start();
        settleStudioPage();
        return made;
    }
};

// The labels the section shows, in order.
QStringList studioSectionTexts(int section, const AiSubscriptionDashboardState& state) {
    QWidget host;
    host.resize(900, 1400);
    // The section is built directly on a state, without a page around it and with default actions.
    // The host owns it, and both go at the end of this function, so only copied strings leave.
    auto* built = ai_studio_sections::build(section, state, {}, &host);
    built->resize(900, 1400);
    host.show();
    settleStudioPage();
    QStringList texts;
    for (const QWidget* widget : built->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&host)) {
            continue;
        }
        // Text can sit in three kinds of widget, and each gives it out through a different call.
        // Labels with no text are left out, so they do not show up as blank entries.
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label != nullptr && !label->text().isEmpty()) {
            texts.append(label->text());
        } else if (const auto* clamped = dynamic_cast<const ClampedText*>(widget)) {
            texts.append(clamped->text());
        } else if (const auto* pill = qobject_cast<const StatusPill*>(widget)) {
            texts.append(pill->shownText());
        }
    }
    return texts;
}

// Runs the same sections on two states: one whose overview and sites requests both failed, and one
// where both succeeded but hold nothing. A failure must show its banner and not the text for a
// summary that is not ready.
TEST_F(AiStudioPageTest, SectionsShowTheirFailureBannersEmptyStatesAndALoadedSitesDashboardWithoutSites) {
    const StudioSectionsFixture failed;
    const auto refused = failed.state();
    const QStringList sites = studioSectionTexts(AiSubscriptionDashboardState::sites, *refused);
    EXPECT_TRUE(sites.contains(
        QStringLiteral("KOLVARIS summary could not load. You can still open the full workspace.")));
    EXPECT_TRUE(sites.contains(QStringLiteral("Launch your first AI website")))
        << "the banner and the create empty state";
    const QStringList autopilot = studioSectionTexts(AiSubscriptionDashboardState::autopilot, *refused);
    EXPECT_TRUE(autopilot.contains(
        QStringLiteral("YEVO summary could not load. You can still open the full workspace.")));
    EXPECT_FALSE(autopilot.contains(QStringLiteral("YEVO summary is not ready yet")))
        << "only the error banner";
    EXPECT_TRUE(studioSectionTexts(AiSubscriptionDashboardState::chats, *refused)
                    .contains(QStringLiteral("No AI conversations yet")));

    StudioSectionsFixture loaded;
    // Default-made values are set on purpose: the optionals now hold something, so the sources
    // answer instead of throwing.
    loaded.sites = ZeltoSitesDashboard{};
    loaded.overview = YevoOverviewData{};
    const auto bare = loaded.state();
    const QStringList empty = studioSectionTexts(AiSubscriptionDashboardState::sites, *bare);
    EXPECT_TRUE(empty.contains(QStringLiteral("0 · unlimited")));
    EXPECT_TRUE(empty.contains(QStringLiteral("0 AI this month")));
    // A count of zero leads gets no text of its own, though the "Site leads" entry checked below
    // is still there.
    EXPECT_FALSE(empty.contains(QStringLiteral("0 new leads")));
    EXPECT_FALSE(empty.contains(QStringLiteral("Live website")) ||
                 empty.contains(QStringLiteral("Draft website")))
        << "no site tiles";
    EXPECT_TRUE(empty.contains(QStringLiteral("Site leads")));
    EXPECT_TRUE(studioSectionTexts(AiSubscriptionDashboardState::autopilot, *bare)
                    .contains(QStringLiteral("No generated content yet")));

    // A reader hears each usage bar as a meter: its label, then its value text.
    QWidget host;
    // The host is not shown: the bars exist once the section is built, and their accessible
    // interface can be asked for without a window on screen.
    auto* built = ai_studio_sections::build(AiSubscriptionDashboardState::sites, *bare, {}, &host);
    QStringList heard;
    for (AiUsageBar* bar : built->findChildren<AiUsageBar*>()) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), QAccessible::ProgressBar);
        heard.append(reader->text(QAccessible::Name) + QStringLiteral(": ") +
                     reader->text(QAccessible::Value));
    }
    // Comparing the whole list fixes the number of bars and their order as well as their texts.
    EXPECT_EQ(heard, QStringList({QStringLiteral("Websites: 0 · unlimited"),
                                  QStringLiteral("AI generations this month: 0 · unlimited")}));
}

// The stored title is the English "New chat"; the list must show it in Arabic. The fixture's
// language source and the shared design context are both switched, so the state and the widgets
// agree.
TEST_F(AiStudioPageTest, InArabicAListTileGivesAConversationsTitleItsArabicForm) {
    StudioSectionsFixture arabic;
    arabic.language = QStringLiteral("ar");
    ChatConversation conversation;
    conversation.id = QStringLiteral("c9");
    conversation.title = QStringLiteral("New chat");
    arabic.conversations = {conversation};
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    const auto state = arabic.state();
    const QStringList texts = studioSectionTexts(AiSubscriptionDashboardState::chats, *state);
    // The texts are already copied out as strings, so the language can go back before they are
    // checked.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("محادثة جديدة")))
        << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("New chat")));

    // The empty state's action arrow points along the reading direction.
    const auto empty = StudioSectionsFixture{}.state();
    QWidget host;
    // The language is English again by now, so right-to-left comes from the host's layout
    // direction alone.
    host.setLayoutDirection(Qt::RightToLeft);
    auto* built = ai_studio_sections::build(AiSubscriptionDashboardState::chats, *empty, {}, &host);
    QList<bool> forwardArrows;
    for (const KivoIconButton* glyph : built->findChildren<KivoIconButton*>()) {
        if (glyph->icon() == QLatin1String("arrow_forward")) {
            forwardArrows.append(glyph->iconFollowsDirection());
        }
    }
    // The list must hold exactly one true: a missing arrow, a second one, or one that does not
    // follow the direction would each fail.
    EXPECT_EQ(forwardArrows, QList<bool>{true});
}

// Pictures the chats and sites sections twice, inside the full page with scripted data and then
// bare with nothing loaded. It is skipped in the same way when no folder is named.
TEST_F(AiStudioPageTest, WritesSectionPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    (void)app_fonts::loadBundledFonts(
        QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    for (const bool english : {true, false}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setLanguageCode(english ? QStringLiteral("en") : QStringLiteral("ar"));
            DesignContext::instance().setDarkMode(dark);
            AppNavigator navigator;
            const std::shared_ptr<void> unsetRoot = asRoot(navigator);
            navigator.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
            const QPointer<AiSubscriptionDashboard> page = onNavigator(navigator, false);
            navigator.resize(1280, 720);
            page->state().setView(AiSubscriptionDashboardState::overview);
            const QString suffix = QStringLiteral("-%1-%2.png")
                                       .arg(english ? QStringLiteral("en") : QStringLiteral("ar"),
                                            dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (const auto& [section, name] :
                 {std::pair{int(AiSubscriptionDashboardState::chats), "chats"},
                  std::pair{int(AiSubscriptionDashboardState::sites), "sites"}}) {
                // The same page is switched between sections, so each needs settling before its
                // picture is taken.
                page->state().setSection(section);
                settleStudioPage();
                EXPECT_TRUE(navigator.grab().save(QDir(pictures).filePath(
                    QStringLiteral("ai-studio-") + QString::fromLatin1(name) + suffix)));
            }
            // The sections with nothing loaded: their banners and empty states.
            StudioSectionsFixture nothing;
            nothing.language = english ? QStringLiteral("en") : QStringLiteral("ar");
            const auto state = nothing.state();
            // Declared after the state, so the host and the sections built from that state are
            // destroyed before it.
            QWidget host;
            host.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
            host.resize(1280, 720);
            auto* column = new QVBoxLayout(&host);
            column->addWidget(
                ai_studio_sections::build(AiSubscriptionDashboardState::chats, *state, {}, &host));
            column->addWidget(
                ai_studio_sections::build(AiSubscriptionDashboardState::sites, *state, {}, &host));
            // The stretch takes up the spare height, so the two sections keep to the top instead
            // of being spread over the picture.
            column->addStretch(1);
            host.show();
            settleStudioPage();
            EXPECT_TRUE(
                host.grab().save(QDir(pictures).filePath(QStringLiteral("ai-studio-empty") + suffix)));
        }
    }
    DesignContext::instance().setDarkMode(false);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Each label starts as an English key and is read back from a real tile. "WhatsApp" stays the same
// in Arabic while the other two change, and all three must remain different from one another.
TEST(QuickActionBtnTest, TheSupportTilesKeepThreeDistinctLabelsInEitherLanguage) {
    const struct {
        const char* language;
        QStringList labels;
    } cases[] = {
        {"en", {QStringLiteral("WhatsApp"), QStringLiteral("Email"), QStringLiteral("Ticket")}},
        {"ar", {QStringLiteral("WhatsApp"), QString::fromUtf8("البريد الإلكتروني"), QString::fromUtf8("تذكرة")}},
    };
    for (const auto& c : cases) {
        // Set before the tiles are made, as each one is built and read under the language then in
        // force.
        DesignContext::instance().setLanguageCode(QString::fromLatin1(c.language));
        QStringList shown;
        for (const char* label : {"WhatsApp", "Email", "Ticket"}) {
            // The tile is a temporary that is gone at the end of this statement; only its label is
            // kept.
            shown.append(QuickActionBtn(1.0, QStringLiteral("chat_bubble"), QString::fromLatin1(label), Qt::green).label());
        }
        EXPECT_EQ(shown, c.labels) << c.language;
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

}  // namespace
