// The social-publishing pages offscreen: the brief's buttons by step and the company field, the studio's
// loader with "Cancel", the queue's cards with their actions (publish hidden by its control), and the
// platform tiles with the control centre's count.
#include "services/module_controls_test_support.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/virtual_list.h"
#include "screens/zelto_media/brief/yevo_brief_page.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/platforms/yevo_platforms_page.h"
#include "screens/zelto_media/queue/yevo_queue_page.h"
#include "screens/zelto_media/studio_ai/yevo_studio_page.h"
#include "screens/screen_pictures.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include "yevo_test_support.h"

#include <QLabel>
#include <QLineEdit>

#include "kivo/controls/icon_button.h"

#include <gtest/gtest.h>

#include <string_view>

namespace yt = yevo_test;

namespace {

// Returns the first button with exactly this label, or null. isVisibleTo asks whether the button
// would show once root does, so buttons that exist but are hidden, such as those of another step,
// do not count.
GlassButton* buttonLabelled(QWidget* root, const QString& label) {
    for (GlassButton* button : root->findChildren<GlassButton*>()) {
        if (button->label() == label && button->isVisibleTo(root)) {
            return button;
        }
    }
    return nullptr;
}

// Same search over the other button class. Keeping the two apart lets a test check which kind of
// button carries a label: one that changed its class would no longer be found here.
KivoTextButton* textButtonLabelled(QWidget* root, const QString& label) {
    for (KivoTextButton* button : root->findChildren<KivoTextButton*>()) {
        if (button->label() == label && button->isVisibleTo(root)) {
            return button;
        }
    }
    return nullptr;
}

// Compares the whole text, so a label that merely contains the wanted words does not match.
bool showsLabel(QWidget* root, const QString& text) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root)) {
            return true;
        }
    }
    return false;
}

// Keeps the card's own order, so the comparisons below fix the order of the actions too. The row
// must exist; the queue test checks the row count first.
QStringList actionIds(const VirtualList* list, int row) {
    QStringList ids;
    for (const VirtualCardAction& action : list->cards()->card(row).actions) {
        ids.append(action.id);
    }
    return ids;
}

// The base fixture provides serve and refreshNow, with which the queue test changes a module
// control while its page is open.
class YevoPagesTest : public module_controls_test::ModuleControlsFixture {
protected:
    // The design context is one shared instance and the tests find widgets by their English texts,
    // so the language is set again before each test.
    YevoPagesTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    template <typename Page>
    void showPage(Page& page) {
        // The size is set before the page is shown, so its first layout already uses it; the later
        // checks on widths and rectangles read the result of that layout.
        page.resize(900, 1400);
        page.show();
        yt::settle(30);
    }
};

}  // namespace

TEST_F(YevoPagesTest, BriefButtonsFollowTheStepsAndTheCompanyField) {
    yt::Script script;
    YevoBrandProfile profile;
    profile.accountType = QStringLiteral("company");
    profile.companyName = QStringLiteral("Al Waha Properties");
    YevoAgentBriefPage page(profile, nullptr, yt::scripted(&script));
    showPage(page);
    // The page counts questions from 1 while the state counts steps from 0, so the first step
    // reads 1 of 5.
    EXPECT_TRUE(showsLabel(&page, QStringLiteral("Question 1 of 5")));
    EXPECT_EQ(buttonLabelled(&page, QStringLiteral("Back")), nullptr);
    EXPECT_NE(textButtonLabelled(&page, QStringLiteral("Save progress and exit")), nullptr) << "a text button";
    EXPECT_NE(buttonLabelled(&page, QStringLiteral("Skip for later")), nullptr);
    bool companyField = false;
    // Hidden edits count here, since only the prefilled text matters; once one edit matches, the
    // flag stays true for the rest of the loop.
    for (const QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        companyField = companyField || (edit->accessibleName() == QStringLiteral("Company name") && edit->text() == profile.companyName);
    }
    EXPECT_TRUE(companyField);
    // The account type's two tiles: the chosen one checked; "Individual agent" hides the company name
    // and relabels the brand name, which keeps the company name typed before for the save.
    const auto tile = [&page](const char* value) -> YevoChoiceTile* {
        for (YevoChoiceTile* shown : page.findChildren<YevoChoiceTile*>(QStringLiteral("yevo-brief-account-") + QString::fromLatin1(value))) {
            if (shown->isVisibleTo(&page)) {
                return shown;
            }
        }
        return nullptr;
    };
    ASSERT_NE(tile("company"), nullptr);
    EXPECT_TRUE(tile("company")->isSelected());
    EXPECT_EQ(tile("company")->icon(), QStringLiteral("business"));
    tile("agent")->activate();
    yt::settle(10);
    ASSERT_NE(tile("agent"), nullptr);
    EXPECT_TRUE(tile("agent")->isSelected());
    EXPECT_EQ(tile("agent")->icon(), QStringLiteral("person"));
    bool companyShown = false;
    bool agentLabel = false;
    // Visibility is now part of both conditions: the company edit may still exist with its text,
    // it just must not show.
    for (const QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        companyShown = companyShown || (edit->isVisibleTo(&page) && edit->accessibleName() == QStringLiteral("Company name"));
        agentLabel = agentLabel || (edit->isVisibleTo(&page) && edit->accessibleName() == QStringLiteral("Agent or brand name"));
    }
    EXPECT_FALSE(companyShown);
    EXPECT_TRUE(agentLabel);
    // Back to "company" after the detour through "agent"; the name in the saved body at the end
    // shows that the two switches did not lose it.
    tile("company")->activate();
    yt::settle(10);
    // Four presses lead from question 1 to question 5. The button is looked up again each time,
    // and a missing one stops the test before it is dereferenced.
    for (int step = 0; step < 4; ++step) {
        ASSERT_NE(buttonLabelled(&page, QStringLiteral("Next")), nullptr);
        buttonLabelled(&page, QStringLiteral("Next"))->activate();
        yt::settle(10);
    }
    EXPECT_TRUE(showsLabel(&page, QStringLiteral("Question 5 of 5")));
    EXPECT_TRUE(showsLabel(&page, QStringLiteral("Where should leads go?")));
    EXPECT_NE(buttonLabelled(&page, QStringLiteral("Back")), nullptr);
    // Offered on the first question but gone on the last, where "Finish Brief" does the saving.
    EXPECT_EQ(textButtonLabelled(&page, QStringLiteral("Save progress and exit")), nullptr);
    ASSERT_NE(buttonLabelled(&page, QStringLiteral("Finish Brief")), nullptr);
    buttonLabelled(&page, QStringLiteral("Finish Brief"))->activate();
    yt::settle(20);
    // Exactly one body: moving through the questions saved nothing by itself.
    ASSERT_EQ(script.saved.size(), 1);
    EXPECT_TRUE(script.saved.at(0).at("onboarding_completed").as_bool());
    EXPECT_EQ(script.saved.at(0).at("company_name").as_string(), "Al Waha Properties");
}

TEST_F(YevoPagesTest, StudioLoaderCancelsAndTheButtonComesBack) {
    yt::Script script;
    // Holds the generation open so the loader is still up when it is checked; an answer that came
    // at once could close it during settle.
    script.holdGeneration = true;
    script.overviews = {YevoOverviewData{}};
    YevoAiStudioPage page(YevoOverviewData{}, nullptr, yt::scripted(&script));
    showPage(page);
    // This pointer is read again after the cancel, so the button itself has to outlive the
    // generation, not just be replaced by a similar one.
    auto* create = page.findChild<ZeltoLiquidButton*>(QStringLiteral("yevo-studio-create"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->accessibleName(), QStringLiteral("Create Content"));
    (void)page.state().generate();
    yt::settle(20);
    ASSERT_TRUE(page.loaderVisible());
    // Searched from the window and not from the page, so the layer is found wherever in the window
    // it is attached.
    QWidget* layer = page.window()->findChild<QWidget*>(QStringLiteral("yevo-modal-layer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->accessibleName(), QStringLiteral("Generating content"));
    GlassButton* cancel = buttonLabelled(layer, QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    // The held generation is never released by the test, so it is the cancel alone that takes the
    // loader down and clears generating().
    cancel->activate();
    yt::settle(30);
    EXPECT_FALSE(page.loaderVisible());
    EXPECT_FALSE(page.state().generating());
    EXPECT_EQ(create->accessibleName(), QStringLiteral("Create Content"));
}

TEST_F(YevoPagesTest, QueueCardsCarryTheirActionsAndPublishFollowsItsControl) {
    yt::Script script;
    YevoOverviewData data;
    // One post for each image state: waiting, done, failed and none. Rows count from 0 and posts
    // from 1, so row 1 is post 2.
    data.posts = {yt::post(1, "instagram", "pending"), yt::post(2, "facebook", "completed"), yt::post(3, "facebook", "failed"),
                  yt::post(4, "facebook", "")};
    // One tag comes without "#" and one with it; each must give one chip.
    data.posts[1].hashtags = {QStringLiteral("dubai"), QStringLiteral("#homes")};
    YevoContentQueuePage page(data, nullptr, yt::scripted(&script));
    showPage(page);
    const VirtualList* list = page.list();
    ASSERT_EQ(list->cards()->rowCount(), 4);
    // A waiting picture offers a refresh and the copy buttons, but no publishing. The failed one
    // in row 2 swaps refresh for retry and may still be published.
    EXPECT_EQ(actionIds(list, 0), QStringList({"refresh", "copy_caption", "copy_full"}));
    EXPECT_EQ(actionIds(list, 1), QStringList({"edit", "open", "download", "share", "copy_caption", "copy_full", "publish"}));
    EXPECT_EQ(actionIds(list, 2), QStringList({"retry", "copy_caption", "copy_full", "publish"}));
    // The header row: the headline, the image pill (none without an image state), then the publish state;
    // the meta line under it.
    const struct {
        int row;
        const char* first;
        // Null means the card must have no second pill: without an image state, "DRAFT" moves up
        // into the first place.
        const char* after;
        const char* meta;
    } headers[] = {{0, "IMAGE PENDING", "DRAFT", "INSTAGRAM | POST | lead generation"},
                   {2, "IMAGE FAILED", "DRAFT", "FACEBOOK | POST | lead generation"},
                   {3, "DRAFT", nullptr, "FACEBOOK | POST | lead generation"}};
    for (const auto& header : headers) {
        const VirtualCard& card = list->cards()->card(header.row);
        ASSERT_TRUE(card.titlePill.has_value()) << header.row;
        EXPECT_EQ(card.titlePill->text, QString::fromLatin1(header.first)) << header.row;
        // Compares presence with expectation in both directions, so a surplus pill fails just like
        // a missing one.
        EXPECT_EQ(card.titlePillAfter.has_value(), header.after != nullptr) << header.row;
        // Tests the pill again because EXPECT does not stop the test: a missing pill is reported
        // above and must not be dereferenced here.
        if (header.after != nullptr && card.titlePillAfter) {
            EXPECT_EQ(card.titlePillAfter->text, QString::fromLatin1(header.after)) << header.row;
        }
        // The states sit beside the headline, so the card's general pill list has to stay empty or
        // they would be shown twice.
        EXPECT_TRUE(card.pills.empty()) << header.row;
        EXPECT_EQ(card.subtitle.front().text, QString::fromLatin1(header.meta)) << header.row;
    }
    EXPECT_TRUE(list->cards()->card(1).banner.has_value()) << "the picture across the card";
    EXPECT_EQ(list->cards()->card(1).chips.size(), 2U) << "the hashtags after the caption";
    EXPECT_TRUE(page.state().timerRunning());

    // Top to bottom: the picture's buttons in one row, the copy buttons under the caption, then the
    // footer's "Publish now".
    const auto box = [list](const char* id) {
        return list->actionRect(QStringLiteral("2"), QString::fromLatin1(id)).value_or(QRect());
    };
    ASSERT_FALSE(box("edit").isEmpty());
    // The picture takes the top kCardPicture pixels of the card, and the button row must start at
    // or below its lower edge.
    EXPECT_GE(box("edit").top(), list->rowRect(QStringLiteral("2")).top() + yevo_queue::kCardPicture);
    for (const char* id : {"open", "download", "share"}) {
        EXPECT_EQ(box(id).top(), box("edit").top()) << id;
    }
    // QRect::bottom() is the last row inside the rectangle, so "greater" already means no overlap:
    // a button at 100 with height 40 ends at 139, and the next may start at 140.
    EXPECT_GT(box("copy_caption").top(), box("edit").bottom());
    EXPECT_EQ(box("copy_full").top(), box("copy_caption").top());
    EXPECT_GT(box("publish").top(), box("copy_caption").bottom());
    // A failed picture's box, framed in red, with its Retry image above the caption's copy buttons.
    const VirtualCard& failed = list->cards()->card(2);
    EXPECT_TRUE(failed.panelFirst);
    ASSERT_FALSE(failed.panel.empty());
    EXPECT_EQ(failed.panel.front().text, QStringLiteral("Image failed"));
    EXPECT_TRUE(failed.panelOutline.isValid());
    const auto failedBox = [list](const char* id) {
        return list->actionRect(QStringLiteral("3"), QString::fromLatin1(id)).value_or(QRect());
    };
    // This has to come before the comparison: a missing button's empty rectangle has its bottom at
    // -1, which would pass as "above the copy buttons".
    ASSERT_FALSE(failedBox("retry").isEmpty());
    EXPECT_LT(failedBox("retry").bottom(), failedBox("copy_caption").top());

    // The new control is served first and then fetched, with the page still open, so the existing
    // cards have to drop the action without the page being built again.
    serve(R"([{"module_key":"zelto_media.yevo.publish","status":"hidden"}])");
    refreshNow();
    yt::settle(20);
    EXPECT_FALSE(actionIds(list, 1).contains(QStringLiteral("publish")));
}

// Pictures of the queue's cards (the headline with its pills on one row, the meta line under it) in both
// languages and themes, where ZELTO_TEST_PICTURES names a folder.
TEST_F(YevoPagesTest, WritesTheQueueCardsWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // Page, script and data are built inside the callback, so each picture starts from fresh
    // widgets made under its own language and theme.
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        // The view compares characters; "==" on two plain char pointers would compare addresses.
        const bool arabic = std::string_view(language) == "ar";
        yt::Script script;
        YevoOverviewData data;
        data.posts = {yt::post(1, "instagram", "pending"), yt::post(2, "facebook", "failed"), yt::post(3, "facebook", "")};
        // A long headline shows in the picture how the text and its pills share one row when space
        // is short.
        data.posts[0].headline = QStringLiteral("Waterfront apartments with a view of the creek, ready this spring");
        script.overviews = {data};
        YevoContentQueuePage page(data, nullptr, yt::scripted(&script));
        page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        page.resize(1280, 1600);
        page.show();
        yt::settle(30);
        // The page's cards in a list of their own, all in view.
        std::vector<VirtualCard> cards;
        // Copies the cards out through the model, so the picture shows what the page really built,
        // headline pills and meta line included.
        for (int row = 0; row < page.list()->cards()->rowCount(); ++row) {
            cards.push_back(page.list()->cards()->card(row));
        }
        auto* list = new VirtualList();
        list->setRows(std::move(cards));
        screen_pictures::save(list, {1280, 720}, QStringLiteral("yevo-queue-cards-") + screen_pictures::variant(arabic, dark));
    });
    // Dark mode would stay on in the shared design context for the tests that follow. The language
    // needs no such reset here, as the fixture's constructor sets it each time.
    DesignContext::instance().setDarkMode(false);
}

TEST_F(YevoPagesTest, CreatedImagesArePaintedTilesOfOneListWithTrustedPicturesOnly) {
    yt::Script script;
    YevoOverviewData data;
    // Enough posts that one widget per tile would break the limit of 300 checked at the end.
    for (int i = 1; i <= 400; ++i) {
        data.posts.append(yt::post(i, "facebook", "completed"));
    }
    // Both the scheme and the host differ from the other pictures' address. The post keeps its
    // tile, but the tile must carry no address to load.
    data.posts.append(yt::post(401, "instagram", "completed", "http://elsewhere.example/p.png"));
    data.posts.append(yt::post(402, "instagram", "pending"));
    YevoContentQueuePage page(data, nullptr, yt::scripted(&script));
    showPage(page);
    // The page also has the list of queue cards, so the image strip is picked by its object name.
    const auto* strip = page.findChild<VirtualList*>(QStringLiteral("yevo-queue-images"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->accessibleName(), QStringLiteral("Created Images"));
    ASSERT_EQ(strip->cards()->rowCount(), 401);  // the pending post has no tile
    const VirtualCard& first = strip->cards()->card(0);
    EXPECT_EQ(first.title, QStringLiteral("POST"));
    EXPECT_EQ(first.subtitle.front().text, QStringLiteral("FACEBOOK"));
    EXPECT_EQ(first.picture->address, QStringLiteral("https://cdn.example/p.png"));
    // Index 400 is post 401, the last tile: the 400 ordinary ones fill 0 to 399.
    EXPECT_TRUE(strip->cards()->card(400).picture->address.isEmpty());
    // The page's widgets do not grow with the images.
    EXPECT_LT(page.findChildren<QWidget*>().size(), 300);
}

TEST_F(YevoPagesTest, PlatformTilesShowTheirStateAndTheActiveCount) {
    yt::Script script;
    YevoOverviewData data;
    YevoPlatformConnection facebook;
    facebook.platform = QStringLiteral("facebook");
    facebook.status = QStringLiteral("active");
    facebook.pageName = QStringLiteral("Al Waha Properties");
    // Only Facebook has a connection; Instagram has no entry at all and must still get a tile that
    // offers to connect.
    data.platforms = {facebook};
    YevoPlatformsPage page(data, nullptr, yt::scripted(&script), yevo_platforms::Config{});
    showPage(page);
    EXPECT_TRUE(showsLabel(&page, QStringLiteral("Platform Control Center")));
    EXPECT_NE(textButtonLabelled(&page, QStringLiteral("Reconnect")), nullptr);
    // Labels are compared whole, so "Reconnect" on the Facebook tile is not mistaken for this one.
    KivoTextButton* connect = textButtonLabelled(&page, QStringLiteral("Connect"));
    ASSERT_NE(connect, nullptr);
    // The visible label is the same for any platform, so the accessible name has to say which one
    // the button connects.
    EXPECT_EQ(connect->accessibleName(), QStringLiteral("Connect Instagram"));
    EXPECT_LE(connect->width(), 132) << "a tile's button is 104 to 132 wide";
    EXPECT_GE(connect->width(), 104);
    EXPECT_NE(textButtonLabelled(&page, QStringLiteral("Refresh status")), nullptr);
    EXPECT_EQ(page.state().activeCount(), 1);
    connect->activate();  // the scripted start has no address
    yt::settle(30);
    // A start that brings no address must not leave the state waiting for a platform; the script
    // still recorded that one start, for Instagram.
    EXPECT_FALSE(page.state().connectingPlatform());
    EXPECT_EQ(script.connectStarts, QStringList({"instagram"}));
}
