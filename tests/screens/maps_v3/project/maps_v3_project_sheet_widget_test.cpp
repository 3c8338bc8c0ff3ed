// The project page offscreen: the header at text scale 2 on a narrow page, every load failing while the
// header and the location still work, the tab menu, the save toggle, the overview, developer, amenities,
// payment, intelligence and contacts tabs from their answers, the contacts retry, the location without
// a position, the message strip and the Arabic labels.
#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/map/map_view.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "screens/maps_v3/project/maps_v3_project_kit.h"
#include "screens/maps_v3/project/maps_v3_project_sheet.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "support/fakes/fake_platform.h"
#include "support/maps_v3_fake_http.h"
#include "support/no_map_tiles.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <boost/json/parse.hpp>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace project_sheet_widget_test {

using Reply = FakeMapsV3Http::Reply;

// The page opens on this record before an answer arrives. It has no description, layouts,
// amenities or payment plan, so a test that finds those knows they came from a load. Developer,
// district and emirate are joined in the header's place line.
const char kRecord[] =
    R"({"id":"p1","name":"Marina Vista","developer":"Emaar","district":"Dubai Marina","emirate":"Dubai",)"
    R"("availabilityStatus":"available","startingPriceAed":1250000,"coordinates":{"latitude":25.08,"longitude":55.14}})";

// Picks the answer by the end of the path, so the base URL does not matter. A path not named here
// gets an empty list with status 200: that load succeeds with nothing in it, which the page treats
// differently from a failure.
Reply fullAnswer(const QUrl& url) {
    const QString path = url.path();
    if (path.endsWith(QLatin1String("/projects/p1"))) {
        // This answer carries no developer, price or coordinates; what the page still shows of
        // those comes from the opening record. The payment summary has an unusable middle part:
        // "20%|n/a|80%" is expected on the page as "20% · 80%".
        return FakeMapsV3Http::json(200, R"({"id":"p1","name":"Marina Vista","description":"Homes by the water.",)"
                                         R"("verificationStatus":"verified","constructionStatus":"UNDER_CONSTRUCTION",)"
                                         R"("layouts":["1BR","2BR"],"amenities":["Pool","Gym"],"paymentPlanSummary":"20%|n/a|80%"})");
    }
    if (path.endsWith(QLatin1String("/payment-plans"))) {
        // The two plan items are empty on purpose: with no name of their own they are expected as
        // "Installment 1" and "Installment 2", numbered from one.
        return FakeMapsV3Http::json(200, R"({"summary":"10% on booking | 90% on handover","plans":[{"name":"Standard","items":[{},{}]}]})");
    }
    if (path.endsWith(QLatin1String("/intelligence"))) {
        return FakeMapsV3Http::json(200, R"({"status":"available","projectSales":[{"valueAed":1850000}],"areaSales":[{"valueAed":900000}]})");
    }
    if (path.endsWith(QLatin1String("/contacts"))) {
        return FakeMapsV3Http::json(200, R"({"items":[{"name":"Mariam","kind":"seller","phone":"+9714","whatsapp":"+971 50 1"}]})");
    }
    return FakeMapsV3Http::json(200, R"({"items":[]})");
}

// Runs a fixed number of rounds, because handling one event can post another, as when an answer
// resumes a coroutine that then rebuilds a tab. It does not wait for time to pass, so an animation
// may still be running when it returns.
void pumpSheet() {
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
    }
}

// Gathers what a widget tree says from three sources. The result is grouped by widget type and not
// by place on the page, so tests ask whether it contains a text and do not rely on its order.
// Hidden labels count too, as findChildren ignores visibility.
QStringList labelsUnder(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    for (const ClampedText* clamped : root->findChildren<ClampedText*>()) {
        texts << clamped->text();
    }
    // List rows are read from the card model because they are not child labels. This includes rows
    // scrolled out of view, so a test can look for the last of thousands of records.
    for (const VirtualList* list : root->findChildren<VirtualList*>()) {
        for (int row = 0; row < list->cards()->rowCount(); ++row) {
            const VirtualCard& card = list->cards()->card(row);
            texts << card.title;
            for (const VirtualCardLine& line : card.subtitle) {
                texts << line.text;
            }
        }
    }
    return texts;
}

// Members are destroyed in reverse order, so the platform must stay declared before the selection
// store, which is built on its preferences. The pages are locals of the test bodies and go before
// the fixture, which matters because they hold a plain pointer to the store.
struct MapsV3ProjectSheetWidget : ::testing::Test {
    fakes::FakePlatform platform;
    // Shared with the page's API object, so a test can count the requests or release a held answer
    // after the page is open. Each call of open() replaces it.
    std::shared_ptr<FakeMapsV3Http> http;
    std::unique_ptr<MapsV3SelectionStore> selection;

    void SetUp() override {
        selection = std::make_unique<MapsV3SelectionStore>(platform.preferences(), QStringLiteral("7"));
        selection->load();
    }

    // Builds and shows a page, then pumps events so that the opening loads have been answered,
    // except those the handler holds. The width decides between narrow and wide layouts, and an
    // empty contacts function leaves the contacts answer as the back end gave it. Variables that a
    // handler captures by reference must be declared before the page.
    std::unique_ptr<MapsV3ProjectSheet> open(FakeMapsV3Http::Handler handler, int width = 1000, const char* record = kRecord,
                                             MapsV3ProjectSheetState::ContactsMerge contacts = {}) {
        http = std::make_shared<FakeMapsV3Http>(std::move(handler));
        MapsV3ProjectSheetInputs inputs;
        inputs.project = MapsV3Project::fromJson(boost::json::parse(record).as_object());
        inputs.api = std::make_shared<MapsV3Api>(http, QStringLiteral("http://127.0.0.1:9/api/maps/v2"));
        // The page borrows the store; the fixture keeps ownership.
        inputs.selection = selection.get();
        auto sheet = std::make_unique<MapsV3ProjectSheet>(std::move(inputs), std::move(contacts), std::make_shared<NoMapTiles>());
        // Size and show come before the pumping so that the layout is done for this width by the
        // time the tests measure heights and positions.
        sheet->resize(width, 800);
        sheet->show();
        pumpSheet();
        return sheet;
    }

    // The shown tab's texts.
    static QStringList tabTexts(MapsV3ProjectSheet& sheet, int index) {
        // The tab is made current and events are run before its view is read, so the texts are
        // those of the tab after it was shown.
        sheet.setCurrentTab(index);
        pumpSheet();
        return labelsUnder(sheet.tabView(index));
    }
};

}  // namespace project_sheet_widget_test

using namespace project_sheet_widget_test;

TEST_F(MapsV3ProjectSheetWidget, TextScaleTwoOnANarrowPageGivesTheCompactHeader) {
    ViewEnvironment scaled = DesignContext::instance().environment();
    // The scale in effect is the device's scale times the appearance's own. Dividing by the latter
    // makes the product 2 whatever the appearance says: with 1.25 there, the device scale becomes
    // 1.6, and 1.6 × 1.25 = 2.
    scaled.deviceTextScale = 2.0 / DesignContext::instance().appearance().textScale;
    DesignContext::instance().setEnvironment(scaled);
    struct Restore {
        // DesignContext is shared by the whole process, so the reset sits in a destructor that
        // also runs when an ASSERT leaves the test early. It is declared before the page, so the
        // page is destroyed first.
        ~Restore() { DesignContext::instance().setEnvironment({}); }
    } restore;
    // The heights below hold for this scale alone, so the test stops here if the scale was not
    // reached.
    ASSERT_NEAR(DesignContext::instance().textScale(), 2.0, 1e-9);
    auto sheet = open(&fullAnswer, 500);
    EXPECT_EQ(sheet->hero()->height(), 340);
    EXPECT_EQ(sheet->tabBar()->height(), 74);
    // findChild also finds hidden widgets, so a null result means that the compact header has no
    // availability or place widget at all, not that they are merely invisible.
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("v3-project-availability")), nullptr);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("v3-project-place")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("v3-project-name")), nullptr);
    // Back to the usual text size while the page is open: the full header again.
    DesignContext::instance().setEnvironment({});
    // The header is rebuilt by the change of environment, so events are run before the new heights
    // are read.
    pumpSheet();
    EXPECT_EQ(sheet->hero()->height(), 222);
    EXPECT_EQ(sheet->tabBar()->height(), 52);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("v3-project-place")), nullptr);
}

TEST_F(MapsV3ProjectSheetWidget, EveryLoadFailingLeavesTheHeaderAndLocation) {
    int overviewCalls = 0;
    auto sheet = open([&](const QUrl& url) -> Reply {
        // The counter rises for overview requests alone, because && skips it when the path
        // differs. The first overview request falls through to the 404 and the second, made by the
        // Retry at the end, is held.
        if (url.path().endsWith(QLatin1String("/projects/p1")) && ++overviewCalls > 1) {
            // A held request stays unanswered, so the waiting state can be checked without racing
            // the reply.
            return FakeMapsV3Http::Held{};
        }
        return FakeMapsV3Http::json(404, "{}");
    });
    // No load has succeeded, so this height and the texts below come from the opening record.
    EXPECT_EQ(sheet->hero()->height(), 282);
    const QStringList header = labelsUnder(sheet->hero());
    EXPECT_TRUE(header.contains(QStringLiteral("Emaar · Dubai Marina · Dubai"))) << header.join(u'|').toStdString();
    // 1,250,000 is 1.25 million, shown rounded to one decimal as 1.3M.
    EXPECT_TRUE(header.contains(QStringLiteral("Starting from AED 1.3M"))) << header.join(u'|').toStdString();
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("v3-project-availability")), nullptr);
    // Location (5) is left out because it needs no load and is checked further down; Investment
    // (9) is not checked in this test.
    for (const int index : {0, 1, 2, 3, 4, 6, 7, 8}) {
        sheet->setCurrentTab(index);
        pumpSheet();
        auto* panel = sheet->tabView(index)->findChild<MapsV3Unavailable*>();
        ASSERT_NE(panel, nullptr) << index;
        EXPECT_EQ(panel->messageLabel()->text(), QStringLiteral("This information is currently unavailable.")) << index;
        ASSERT_NE(panel->retryButton(), nullptr) << index;
        EXPECT_TRUE(panel->retryButton()->outlineLook()) << index;
        EXPECT_EQ(panel->retryButton()->icon(), QStringLiteral("refresh")) << index;
    }
    // The panel's icon takes the new theme's colour when the theme changes.
    sheet->setCurrentTab(0);
    pumpSheet();
    auto* icon = sheet->tabView(0)->findChild<QWidget*>(QStringLiteral("v3-unavailable-icon"));
    ASSERT_NE(icon, nullptr);
    const bool wasDark = DesignContext::instance().darkMode();
    // Grabbing paints the widget there and then, so the two images compare the colours before and
    // after the theme change with no event loop in between.
    const QImage before = icon->grab().toImage();
    DesignContext::instance().setDarkMode(!wasDark);
    EXPECT_NE(icon->grab().toImage(), before);
    // The theme is shared by later tests too. The comparison above is an EXPECT, so even when it
    // fails this line still puts the theme back.
    DesignContext::instance().setDarkMode(wasDark);
    sheet->setCurrentTab(5);
    pumpSheet();
    EXPECT_NE(sheet->tabView(5)->findChild<MapView*>(QStringLiteral("v3-project-map")), nullptr);
    EXPECT_TRUE(labelsUnder(sheet->tabView(5)).contains(QStringLiteral("25.08, 55.14")));
    // The one marker is a 54 by 54 box centred on the project's point (not standing on it).
    auto* map = sheet->tabView(5)->findChild<MapView*>(QStringLiteral("v3-project-map"));
    // A map that was not laid out would have its middle near a corner, and the offsets below would
    // test nothing.
    ASSERT_GT(map->width(), 100);
    // The map is centred on the project, so the middle of the widget is the project's point.
    const QPointF point(map->width() / 2.0, map->height() / 2.0);
    // Half of 54 is 27, so a distance of 24 from the centre is still inside the box. The offset of
    // 24 downwards tells a centred marker from one standing on the point, which would not reach
    // below it.
    for (const QPointF offset : {QPointF(0, 0), QPointF(0, 24), QPointF(0, -24), QPointF(-24, 0)}) {
        EXPECT_EQ(map->hitTest(point + offset).kind, MapView::Hit::Kind::Marker) << offset.x() << "," << offset.y();
    }
    // 40 lies beyond the half height of 27, so the marker must not answer here.
    EXPECT_EQ(map->hitTest(point + QPointF(0, 40)).kind, MapView::Hit::Kind::None);
    // The six requests are those of opening the page. Nine tabs have been shown since then, and
    // the count has not moved.
    EXPECT_EQ(http->requests.size(), 6U) << "switching tabs loads nothing";

    // Retry of the Developer tab reloads the overview: the Overview tab waits as well.
    sheet->setCurrentTab(8);
    // The button is known to exist from the loop above. No events are run after it, so the waiting
    // state and the loading widget of the other tab must appear within the call itself.
    sheet->tabView(8)->findChild<MapsV3Unavailable*>()->retryButton()->activate();
    EXPECT_TRUE(sheet->state().load(QStringLiteral("overview")).waiting());
    EXPECT_NE(sheet->tabView(0)->findChild<QWidget*>(QStringLiteral("v3-tab-loading")), nullptr);
}

TEST_F(MapsV3ProjectSheetWidget, TabMenuJumpsToInvestmentAndSaveToggles) {
    auto sheet = open(&fullAnswer);
    // Starting away from the first tab and from the target makes the jump a real change.
    sheet->setCurrentTab(3);
    sheet->openTabMenu();
    auto* menu = sheet->findChild<QMenu*>(QStringLiteral("v3-project-tab-menu-list"));
    ASSERT_NE(menu, nullptr);
    // The actions stand in tab order, so an action's position is also the tab's index: 5 is
    // Location and 9 is Investment.
    ASSERT_EQ(menu->actions().size(), 10);
    EXPECT_EQ(menu->actions().at(5)->text(), QStringLiteral("Location / Transit"));
    EXPECT_EQ(menu->actionGeometry(menu->actions().at(0)).height(), 48);
    menu->actions().at(9)->trigger();
    EXPECT_EQ(sheet->currentTab(), 9);
    // The page and the bar each keep a current index; both must follow a choice made in the menu.
    EXPECT_EQ(sheet->tabBar()->currentIndex(), 9);
    menu->close();

    EXPECT_EQ(sheet->saveButton()->accessibleName(), QStringLiteral("Save"));
    sheet->saveButton()->activate();
    // Favourites are kept by project id, here the id of the opening record. The button's name is
    // read without running events, so it must change as soon as the store does.
    EXPECT_TRUE(selection->isFavorite(QStringLiteral("p1")));
    EXPECT_EQ(sheet->saveButton()->accessibleName(), QStringLiteral("Remove saved"));
    selection->toggleFavorite(QStringLiteral("p1"));  // from the map: the toggle follows
    EXPECT_EQ(sheet->saveButton()->accessibleName(), QStringLiteral("Save"));
    EXPECT_EQ(sheet->backButton()->accessibleName(), QStringLiteral("Back to map"));
}

TEST_F(MapsV3ProjectSheetWidget, OnAWideWindowTheTabBarAndTheTabStayCentredAndAtMost1120Wide) {
    auto sheet = open(&fullAnswer, 1600);
    pumpSheet();
    // Gives a widget's middle in the page's coordinates, so that widgets with different parents
    // can be compared. The integer division can lose half a pixel, hence a tolerance in the checks
    // below.
    const auto centre = [&](const QWidget* widget) {
        return widget->mapTo(sheet.get(), QPoint(0, 0)).x() + widget->width() / 2;
    };
    // The window is 1600 px wide, so without the limit the bar could be wider than 1120.
    EXPECT_EQ(sheet->tabBar()->width(), 1120);
    EXPECT_NEAR(centre(sheet->tabBar()), centre(sheet->hero()), 2);
    auto* facts = sheet->tabView(0)->findChild<QWidget*>(QStringLiteral("v3-key-facts"));
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->width(), 1120 - 2 * 20);  // the column's 20 px margin inside the 1120
    EXPECT_NEAR(centre(facts), centre(sheet->hero()), 10);
}

TEST_F(MapsV3ProjectSheetWidget, ChangingTabSlidesThePagesUnlessReducedMotionIsAsked) {
    auto sheet = open(&fullAnswer);
    // Looks the slide up again on each call, because it is deleted when it ends and a kept pointer
    // would then dangle.
    const auto slide = [&] { return sheet->findChild<QWidget*>(QStringLiteral("v3-project-page-slide")); };
    // Events are deliberately not run after this, so the slide can be seen before it has had time
    // to finish.
    sheet->setCurrentTab(8);
    QWidget* moving = slide();
    ASSERT_NE(moving, nullptr);
    EXPECT_TRUE(moving->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the new page takes the pointer at once";
    EXPECT_TRUE(sheet->tabView(8)->isVisible());
    EXPECT_FALSE(sheet->tabView(0)->isVisible());
    // Waits up to three seconds with events running, as the fixed pumping does not wait for an
    // animation. From here on the pointer taken above must not be used.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slide() == nullptr; }, 3000)) << "the slide ends and leaves the page";

    ViewEnvironment reduced = DesignContext::instance().environment();
    reduced.disableAnimations = true;
    // Read from the context and not from the changed copy, so it still holds the settings from
    // before the test's change.
    const ViewEnvironment before = DesignContext::instance().environment();
    DesignContext::instance().setEnvironment(reduced);
    sheet->setCurrentTab(2);
    EXPECT_EQ(slide(), nullptr) << "reduced motion jumps";
    EXPECT_TRUE(sheet->tabView(2)->isVisible());
    // Only EXPECT checks stand between the change and this line, so a failure among them still
    // reaches the restore.
    DesignContext::instance().setEnvironment(before);
}

TEST_F(MapsV3ProjectSheetWidget, OverviewDeveloperAmenitiesPaymentAndIntelligenceShowTheirAnswers) {
    auto sheet = open(&fullAnswer, 700);
    const QStringList overview = tabTexts(*sheet, 0);
    // Some texts are made from the answer: UNDER_CONSTRUCTION loses its underscore, and the
    // layouts and the payment parts are joined with a middle dot. The "not recorded" texts stand
    // for values the answer does not have.
    for (const char* text : {"Verified", "Freshness not recorded", "UNDER CONSTRUCTION", "Not recorded", "Layouts", "1BR · 2BR",
                             "About this project", "Homes by the water.", "20% · 80%", "Pool"}) {
        EXPECT_TRUE(overview.contains(QString::fromUtf8(text))) << text << " in " << overview.join(u'|').toStdString();
    }
    // A missing service charge leaves its row out instead of showing it as not recorded.
    EXPECT_FALSE(overview.contains(QStringLiteral("Service charge")));
    auto* facts = sheet->tabView(0)->findChild<QWidget*>(QStringLiteral("v3-key-facts"));
    ASSERT_NE(facts, nullptr);
    // Direct children only, so a nested widget of the same name would not be counted. They come in
    // the order they were added, which the position checks below rely on.
    const QList<QWidget*> cards = facts->findChildren<QWidget*>(QStringLiteral("v3-key-fact"), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(cards[0]->y(), cards[1]->y());  // two rows of two on a page 700 px wide
    EXPECT_LT(cards[1]->y(), cards[2]->y());

    const QStringList developer = tabTexts(*sheet, 8);
    // The overview answer names no developer, so this shows that the opening record's value
    // survives an answer without one.
    EXPECT_TRUE(developer.contains(QStringLiteral("Emaar")));
    EXPECT_FALSE(developer.contains(QStringLiteral("Seller")));
    EXPECT_TRUE(developer.contains(QStringLiteral("Sales contacts are available in the Contacts tab.")));
    EXPECT_TRUE(tabTexts(*sheet, 7).contains(QStringLiteral("Amenities & features")));
    const QStringList payment = tabTexts(*sheet, 2);
    // These come from the payment plans' own answer. Its summary differs from the one in the
    // overview (10% and 90% against 20% and 80%), so a tab reading the wrong load would fail here.
    for (const char* text : {"10% on booking · 90% on handover", "Standard", "Installment 1", "Installment 2"}) {
        EXPECT_TRUE(payment.contains(QString::fromUtf8(text))) << text;
    }
    const QStringList intelligence = tabTexts(*sheet, 4);
    // Sale values are written in full with separators, unlike the header's rounded price.
    for (const char* text : {"1 project sale records in the connected period", "Project sales", "AED 1,850,000", "Area sales",
                             "AED 900,000"}) {
        EXPECT_TRUE(intelligence.contains(QString::fromUtf8(text))) << text;
    }
    const QStringList contacts = tabTexts(*sheet, 6);
    EXPECT_TRUE(contacts.contains(QStringLiteral("Mariam")));
    EXPECT_TRUE(contacts.contains(QStringLiteral("Non-QOVA")));
    QStringList buttons;
    for (const ZeltoLiquidButton* button : sheet->tabView(6)->findChildren<ZeltoLiquidButton*>()) {
        buttons << button->accessibleName();
    }
    // Comparing the whole list also fixes the order and shows that there are no further buttons.
    // The contact has a phone and a WhatsApp number, which gives these two.
    EXPECT_EQ(buttons, (QStringList{"Call", "WhatsApp"}));
    auto* name = sheet->tabView(6)->findChild<QLabel*>(QStringLiteral("v3-contact-name"));
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->font().weight(), QFont::ExtraBold);  // the name in heavy type
    EXPECT_EQ(sheet->tabBar()->indicatorWeight(), 2.0);
}

TEST_F(MapsV3ProjectSheetWidget, ManySalesArePaintedCardsOfOneListNotAWidgetEach) {
    auto sheet = open([](const QUrl& url) -> Reply {
        if (url.path().endsWith(QLatin1String("/intelligence"))) {
            std::string sales;
            // Values run from 1,000,000 to 1,001,999. Each is different, so finding the last one
            // proves that the whole list reached the model.
            for (int i = 0; i < 2000; ++i) {
                // The comma goes before each entry but the first, which keeps the JSON valid. The
                // std::string is needed because two character pointers cannot be added.
                sales += (i == 0 ? "" : ",") + std::string(R"({"valueAed":)") + std::to_string(1000000 + i) +
                         R"(,"date":"2025-01-02","bedrooms":"2"})";
            }
            return FakeMapsV3Http::json(200, "{\"status\":\"available\",\"projectSales\":[" + sales + "]}");
        }
        return FakeMapsV3Http::json(200, "{}");
    });
    const QStringList texts = tabTexts(*sheet, 4);
    EXPECT_TRUE(texts.contains(QStringLiteral("AED 1,001,999")));
    // Date and bedrooms of a sale are joined into one line of its card.
    EXPECT_TRUE(texts.contains(QStringLiteral("2025-01-02 · 2")));
    QWidget* tab = sheet->tabView(4);
    auto* list = tab->findChild<VirtualList*>(QStringLiteral("v3-project-sales"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cards()->rowCount(), 2000);
    EXPECT_FALSE(list->accessibleName().isEmpty());
    // The answer has no area sales, and then no empty list is built for them.
    EXPECT_EQ(tab->findChild<VirtualList*>(QStringLiteral("v3-area-sales")), nullptr);
    // The tab's widgets do not grow with the records.
    EXPECT_LT(tab->findChildren<QWidget*>().size(), 200);
}

TEST_F(MapsV3ProjectSheetWidget, EmptyAmenitiesAndNoPositionShowTheirPanelsWithoutRetry) {
    auto sheet = open(
        [](const QUrl& url) -> Reply {
            // The answers succeed but hold nothing to show. That is a different case from a failed
            // load: asking again would not help, so the panels below come without Retry.
            if (url.path().endsWith(QLatin1String("/projects/p2"))) {
                return FakeMapsV3Http::json(200, R"({"id":"p2","name":"Bare"})");
            }
            return FakeMapsV3Http::json(200, "{}");
        },
        1000, R"({"id":"p2","name":"Bare"})");
    for (const auto& [index, message] : {std::pair{7, "No amenities recorded."}, std::pair{5, "Location is not recorded."},
                                         std::pair{2, "No payment plan recorded."}, std::pair{6, "No recorded contact is available."}}) {
        sheet->setCurrentTab(index);
        pumpSheet();
        auto* panel = sheet->tabView(index)->findChild<MapsV3Unavailable*>();
        // findChild searches below a widget and never returns the widget itself. Without a
        // position the Location view may itself be the panel, so the view is tried as well.
        if (panel == nullptr && index == 5) {
            panel = qobject_cast<MapsV3Unavailable*>(sheet->tabView(index));
        }
        ASSERT_NE(panel, nullptr) << index;
        EXPECT_EQ(panel->messageLabel()->text(), QString::fromUtf8(message));
        EXPECT_EQ(panel->retryButton(), nullptr);
    }
    EXPECT_FALSE(tabTexts(*sheet, 0).contains(QStringLiteral("Amenities")));
}

TEST_F(MapsV3ProjectSheetWidget, ContactsNoticeRetryWaitsForTheLoadAgain) {
    int contactCalls = 0;
    auto sheet = open(
        [&](const QUrl& url) -> Reply {
            // The first contacts request is answered as usual and the second is held, so the tab
            // stays in its loading state after Retry.
            if (url.path().endsWith(QLatin1String("/contacts")) && ++contactCalls > 1) {
                return FakeMapsV3Http::Held{};
            }
            return fullAnswer(url);
        },
        1000, kRecord,
        [](boost::json::object, std::optional<QString>) -> QCoro::Task<boost::json::object> {
            // Takes the place of the contacts answer and ignores its arguments, so the list is
            // empty. The notice is the text shown above the contacts, and the retry flag
            // accompanies the button looked up below.
            co_return boost::json::object{
                {"items", boost::json::array()},
                {"qova_retry", true},
                {"qova_notice", "Official QOVA contacts are temporarily unavailable. Other project contacts are shown."}};
        });
    sheet->setCurrentTab(6);
    pumpSheet();
    EXPECT_TRUE(labelsUnder(sheet->tabView(6))
                    .contains(QStringLiteral("Official QOVA contacts are temporarily unavailable. Other project contacts are shown.")));
    auto* retry = sheet->tabView(6)->findChild<KivoTextButton*>(QStringLiteral("v3-contacts-retry"));
    ASSERT_NE(retry, nullptr);
    retry->activate();
    pumpSheet();
    EXPECT_NE(sheet->tabView(6)->findChild<QWidget*>(QStringLiteral("v3-tab-loading")), nullptr);
    // Exactly one more request: opening the page made the first and Retry made the second.
    EXPECT_EQ(contactCalls, 2);
}

TEST_F(MapsV3ProjectSheetWidget, MessagesShowAtTheBottomAndArabicLabelsAreTranslated) {
    auto sheet = open(&fullAnswer);
    sheet->state().message(QStringLiteral("Added to brochure tray"));
    pumpSheet();
    EXPECT_EQ(sheet->messageText(), QStringLiteral("Added to brochure tray"));
    // Read back without running events: a new message replaces the one still showing at once and
    // does not queue behind it.
    sheet->state().message(QStringLiteral("Brochure tray is limited to 10 projects."),
                           MapsV3MessageAction{QStringLiteral("OK"), [] {}});
    EXPECT_EQ(sheet->messageText(), QStringLiteral("Brochure tray is limited to 10 projects."));
    // The English page is destroyed before the language changes, so no page lives through the
    // switch.
    sheet.reset();

    app_language::set(u"ar");
    struct Restore {
        // The language is shared by the whole process. Being declared before the Arabic page, this
        // puts English back after that page is gone, also when a check ends the test early.
        ~Restore() { app_language::set(u"en"); }
    } restore;
    auto arabic = open(&fullAnswer);
    EXPECT_EQ(arabic->backButton()->accessibleName(), QStringLiteral("العودة إلى الخريطة"));
    EXPECT_EQ(arabic->menuButton()->accessibleName(), QStringLiteral("كل تبويبات المشروع"));
    QStringList tabs;
    for (const TapControl* tab : arabic->tabBar()->tabControls()) {
        tabs << tab->accessibleName();
    }
    EXPECT_EQ(tabs.size(), 10);
    // value() gives an empty string for an index out of range, so a short list fails the
    // comparison instead of reading past its end.
    EXPECT_EQ(tabs.value(2), QStringLiteral("دفعة"));
    EXPECT_EQ(tabs.value(9), QStringLiteral("الاستثمار"));
}


TEST_F(MapsV3ProjectSheetWidget, ALateOverviewChangesTheHeaderWithoutReloadingTabs) {
    // The overview alone is held back; the other loads are answered at opening, so their tabs are
    // already settled when the late answer comes.
    auto sheet = open([](const QUrl& url) -> Reply {
        if (url.path().endsWith(QLatin1String("/projects/p1"))) {
            return FakeMapsV3Http::Held{};
        }
        return fullAnswer(url);
    });
    sheet->setCurrentTab(1);
    pumpSheet();
    EXPECT_TRUE(labelsUnder(sheet->hero()).contains(QStringLiteral("Starting from AED 1.3M")));
    // Kept for comparing addresses only. If the late answer rebuilt the tabs, the view found later
    // would be another widget.
    QWidget* payment = sheet->tabView(2);
    // Answers the held request with a new price and a photo. The header moves from 1.3M to 2.5M,
    // while the request count, the current tab and the built views must stay as they were.
    http->release({200, R"({"id":"p1","name":"Marina Vista","startingPriceAed":2500000,"photo":"/media/p1.png"})"});
    pumpSheet();
    EXPECT_TRUE(labelsUnder(sheet->hero()).contains(QStringLiteral("Starting from AED 2.5M")));
    EXPECT_EQ(http->requests.size(), 6U);
    EXPECT_EQ(sheet->currentTab(), 1);
    EXPECT_EQ(sheet->tabView(2), payment);
    // The project list kept for shortcuts must take the late price too, or it would go on with the
    // opening record's 1,250,000.
    EXPECT_EQ(sheet->state().shortcutProjects()->back().startingPriceAed, 2500000);
}

TEST_F(MapsV3ProjectSheetWidget, ABackLabelReplacesBackToMap) {
    // Built by hand because open() passes the fixture's store and has no way to set a back label.
    // The page is never shown, so its labels must be right straight after construction.
    http = std::make_shared<FakeMapsV3Http>(&fullAnswer);
    MapsV3ProjectSheetInputs inputs;
    inputs.project = MapsV3Project::fromJson(boost::json::parse(kRecord).as_object());
    inputs.api = std::make_shared<MapsV3Api>(http, QStringLiteral("http://127.0.0.1:9/api/maps/v2"));
    inputs.backLabel = QStringLiteral("Back to proposals");
    MapsV3ProjectSheet sheet(std::move(inputs), {}, std::make_shared<NoMapTiles>());
    EXPECT_EQ(sheet.backButton()->accessibleName(), QStringLiteral("Back to proposals"));
    EXPECT_EQ(sheet.backButton()->toolTip(), QStringLiteral("Back to proposals"));
    // Without a selection store the save toggle does nothing.
    sheet.saveButton()->activate();
    EXPECT_EQ(sheet.saveButton()->accessibleName(), QStringLiteral("Save"));
}
