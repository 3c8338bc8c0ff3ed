// The project page's Units and Media tabs and the brochure bar offscreen: the count, search and chips,
// "Load more units" with its refusal, the unit cards' tray buttons with their refusals; the photo grid at
// 1000 px, the documents' buttons while a download runs, and the bar's button through the media load.
#include "kivo/content/zoom_pan_view.h"
#include "kivo/controls/icon_button.h"
#include "kivo/map/maps_v3_public_image.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/virtual_list.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "screens/maps_v3/project/maps_v3_media_tab.h"
#include "screens/maps_v3/project/maps_v3_units_tab.h"
#include "services/maps_v3/maps_v3_document_downloads.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "services/maps_v3/maps_v3_units.h"
#include "support/fakes/memory_preference_store.h"
#include "support/maps_v3_fake_http.h"
#include "ui/controls/liquid_button.h"

#include <boost/json.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Malformed text or a root that is not an object throws here, so a mistyped fixture stops its test
// instead of passing as an empty answer.
boost::json::object tabJson(std::string_view text) {
    return boost::json::parse(text).as_object();
}

// The search goes through all levels below root and needs both the name and the type T to match.
// It gives null when nothing does, and most callers dereference the result at once, so a renamed
// control ends the test run at that line.
template <class T>
T* named(QWidget& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
}

// isVisibleTo asks whether a label would show once root is shown, so a label inside a hidden panel
// is left out whether or not root is on screen. The texts come in object tree order, so the tests
// check them with contains and not by position.
QStringList visibleLabels(QWidget& root) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&root)) {
            texts << label->text();
        }
    }
    return texts;
}

// Members are destroyed in reverse order, so tab stays last: it goes first, while the state and
// the selection store it was given still exist. The hooks capture this and write to messages and
// retries, which are also declared above it.
struct UnitsTabFixture : ::testing::Test {
    // Only the cursor "c1" gets a page, and that page names "c1" as its next cursor again. This
    // sets up the refusal of a repeated cursor. Any other request gets a 404.
    std::shared_ptr<FakeMapsV3Http> http = std::make_shared<FakeMapsV3Http>([](const QUrl& url) {
        const QString cursor = QUrlQuery(url).queryItemValue(QStringLiteral("cursor"));
        if (cursor == QLatin1String("c1")) {
            return FakeMapsV3Http::json(200, R"({"items":[{"id":"u3","type":"Villa","status":"available","stock":"resale"}],
                                               "page":{"nextCursor":"c1"}})");
        }
        return FakeMapsV3Http::json(404, "{}");
    });
    MapsV3Api api{http, QStringLiteral("https://maps.example/api/maps/v2")};
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore selection{preferences, QStringLiteral("7")};
    MapsV3UnitsState state{api, QStringLiteral("p1"), MapsV3CancelToken::create()};
    boost::json::object project;
    QStringList messages;
    int retries = 0;
    std::unique_ptr<MapsV3UnitsTab> tab;

    void SetUp() override {
        selection.load();
        // The first page is handed to the state directly, so it costs no request and the fake's
        // list holds only what "Load more units" sends. Its first unit has no id on purpose, and
        // its total of 245 is far above the three rows given.
        state.setFirstPage(tabJson(R"({"items":[
            {"unitNumber":"A-1","type":"2BR Apartment","status":"available","stock":"developer"},
            {"id":"u1","unitNumber":"A-1203","type":"Studio","bedrooms":0,"status":"available","stock":"developer","price":900000},
            {"id":"u2","unitNumber":"B-7","status":"availability_review","stock":"developer"}],
            "page":{"total":245,"nextCursor":"c1"}})"));
        MapsV3UnitsTab::Hooks hooks;
        hooks.selection = &selection;
        hooks.projectId = QStringLiteral("p1");
        // The hook reads the member at each call, so a test can restrict the project after the tab
        // is built and the next press sees it.
        hooks.projectRaw = [this] { return project; };
        hooks.retryUnits = [this] { ++retries; };
        hooks.message = [this](const QString& text) { messages << text; };
        tab = std::make_unique<MapsV3UnitsTab>(state, hooks);
        tab->resize(700, 900);
        tab->show();
    }

    QStringList keys() const { return tab->list()->cards()->keys(); }
    // The row is dereferenced without a check, so the key must be in the list as it is filtered
    // now. The tests look the card up again after each press instead of keeping the reference,
    // because the card's label and state follow the tray.
    const VirtualCard& card(const char* key) const {
        return tab->list()->cards()->card(*tab->list()->cards()->rowOf(QString::fromLatin1(key)));
    }
    // Emits the list's own signal in place of a mouse click, so the tab's handler runs without the
    // card having to be scrolled into view or hit at the right point.
    void press(const char* key) { Q_EMIT tab->list()->actionTriggered(QString::fromLatin1(key), MapsV3UnitsTab::kTrayAction, {}); }
};

}  // namespace

TEST_F(UnitsTabFixture, CountSearchChipsAndLoadMore) {
    EXPECT_TRUE(visibleLabels(*tab).contains(QStringLiteral("3 / 245 recorded units")));
    // A unit with an id uses it as its key. The one without gets "row-" and its index, here 0, so
    // it can still be listed and found.
    EXPECT_EQ(keys(), QStringList({"row-0", "u1", "u2"}));
    EXPECT_TRUE(card("row-0").actions.empty()) << "a unit without id has no tray button";
    ASSERT_EQ(card("u1").actions.size(), 1u);
    EXPECT_EQ(card("u1").actions[0].label, QStringLiteral("Select unit for tray"));
    EXPECT_EQ(card("u1").subtitle.at(0).text, QStringLiteral("AED 900,000"));
    EXPECT_TRUE(card("u1").subtitle.at(0).large) << "the price in large heavy type";
    QStringList facts;
    for (const VirtualCardTile& fact : card("u1").facts) {
        facts << fact.label + QLatin1Char('=') + fact.value;
    }
    // Bedrooms 0 reads "Studio" and not "0" or a missing value. The price is not repeated here,
    // since it already stands in the subtitle.
    EXPECT_EQ(facts, QStringList({"Property type=Studio", "Bedrooms=Studio", "Availability=Available"}))
        << "the facts stand in the card's grid, those without a value left out";
    EXPECT_TRUE(card("u1").lines.empty());

    QStringList chips;
    for (const SelectChip* chip : tab->findChildren<SelectChip*>()) {
        chips << chip->label();
    }
    // The chips come from the statuses present in the units: three units with two different
    // statuses give two chips after "All", so "available" appears once although two units have it.
    EXPECT_EQ(chips, QStringList({"All", "Available", "Availability review"}));

    // Only row-0 has the type "2BR Apartment", so this shows that the search covers the type and
    // ignores case.
    named<QLineEdit>(*tab, "maps_v3_units_search")->setText(QStringLiteral("2br"));
    EXPECT_EQ(keys(), QStringList({"row-0"}));
    // The search text is still "2br", and both filters must hold. The only unit under review is
    // u2, which does not match the text, so nothing is left and the message takes the list's
    // place.
    named<SelectChip>(*tab, "maps_v3_units_status_availability_review")->tapped();
    EXPECT_TRUE(tab->list()->isHidden());
    EXPECT_TRUE(visibleLabels(*tab).contains(QStringLiteral("No units match your search.")));
    named<SelectChip>(*tab, "maps_v3_units_status_all")->tapped();
    // Going back to "All" lifts the status filter only. The search text still applies, so one row
    // returns and not three.
    EXPECT_EQ(keys(), QStringList({"row-0"}));
    named<QLineEdit>(*tab, "maps_v3_units_search")->clear();

    auto* more = named<ZeltoLiquidButton>(*tab, "maps_v3_units_more");
    ASSERT_TRUE(more->isVisibleTo(tab.get()));
    // The load runs on the state and not through the button, so the new count also shows that the
    // tab follows the state's changes. One unit joins the three: 4 of 245. The cursor is
    // dereferenced, so it must be present here.
    maps_v3_test::wait(state.loadMore(*state.moreCursor()));
    EXPECT_TRUE(visibleLabels(*tab).contains(QStringLiteral("4 / 245 recorded units")));
    EXPECT_TRUE(more->isVisibleTo(tab.get())) << "the page named its own cursor again";
    // The cursor is "c1" a second time. Following it would fetch the same page for ever, so the
    // state refuses it. The request count stays at 1, the button goes and the error panel with
    // Retry appears.
    maps_v3_test::wait(state.loadMore(*state.moreCursor()));
    EXPECT_EQ(http->requests.size(), 1u) << "refused without a request";
    EXPECT_FALSE(more->isVisibleTo(tab.get()));
    EXPECT_TRUE(named<QWidget>(*tab, "maps_v3_units_error")->isVisibleTo(tab.get()));
    named<KivoTextButton>(*tab, "maps_v3_units_retry")->activate();
    EXPECT_EQ(retries, 1) << "Retry reloads the sheet's units";
}

TEST_F(UnitsTabFixture, UnitButtonsJoinTheTrayOrSayWhyNot) {
    press("u1");
    EXPECT_TRUE(messages.isEmpty());
    // The tray's units are kept per project, so the id is looked up under "p1", the project id
    // given in the hooks.
    EXPECT_EQ(selection.brochureUnits(QStringLiteral("p1")), QStringList({"u1"}));
    EXPECT_EQ(card("u1").actions[0].label, QStringLiteral("Unit selected for tray")) << "the card follows the tray";
    EXPECT_TRUE(card("u1").actions[0].on);
    EXPECT_TRUE(card("u1").actions[0].flat) << "a text button, not a filled pill";

    press("u2");
    // The press on u1 gave no message, so this refusal is the first one. value(0) returns an empty
    // string when the list is empty, so a missing message fails the comparison and does not crash.
    EXPECT_EQ(messages.value(0), QString::fromLatin1(maps_v3_units::kUnderReview));
    // The restriction comes only once u1 is in the tray. It would matter for adding, but this
    // press removes, so it must go through and leave the message count at 1.
    project = tabJson(R"({"verificationStatus":"restricted"})");
    press("u1");
    EXPECT_EQ(messages.size(), 1) << "a unit in the tray can always be removed";
    EXPECT_TRUE(selection.brochureUnits(QStringLiteral("p1")).isEmpty());
}

TEST(MapsV3MediaTab, PhotoGridAndDocumentButtons) {
    QWidget window;
    window.resize(1000, 800);
    const auto cancel = MapsV3CancelToken::create();
    // Held leaves the request open without an answer. The download started below therefore stays
    // in progress for as long as the buttons are checked.
    auto held = std::make_shared<FakeMapsV3Http>([](const QUrl&) { return FakeMapsV3Http::Reply(FakeMapsV3Http::Held{}); });
    MapsV3DocumentDownloads downloads(cancel, held);
    maps_v3_media::Hooks hooks;
    hooks.downloads = &downloads;
    hooks.projectRaw = [] { return tabJson(R"({"brochure":"/media/docs/brochure.pdf"})"); };
    hooks.projectName = [] { return QStringLiteral("Marina Heights"); };
    auto* tab = new MapsV3MediaTab(tabJson(R"({"cover":"/media/p/1.png","photos":["/media/p/1.png","/media/p/2.png"],
                                               "floorPlans":["/media/plans/a"]})"),
                                   hooks, {}, &window);
    window.show();
    tab->resize(1000, 800);
    // The answer names three pictures, but the cover is the same path as the first photo, so it
    // counts once and two remain.
    EXPECT_EQ(tab->photos().size(), 2);
    EXPECT_EQ(tab->columns(), 4);
    // Only direct children are the tiles. A deeper search would also return the widgets inside
    // each tile. The empty name matches every child.
    const QList<QWidget*> tiles = tab->findChild<QWidget*>(QStringLiteral("maps_v3_media_photos"))->findChildren<QWidget*>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(tiles.isEmpty());
    // Four tiles of 232 px take 928 of the 1000 px, which leaves 72 px for the space around them.
    // A change to the columns or the spacing shows up here.
    EXPECT_EQ(tiles.front()->size(), QSize(232, 167));

    QStringList names;
    QList<ZeltoLiquidButton*> buttons = tab->findChildren<ZeltoLiquidButton*>(QStringLiteral("maps_v3_document_download"));
    for (const ZeltoLiquidButton* button : buttons) {
        names << button->accessibleName();
    }
    // The floor plan comes from the media answer and has no title, so it is named after the
    // project and numbered from 1. The brochure comes from the project record through projectRaw
    // and is named after its file.
    EXPECT_EQ(names, QStringList({"Download: Marina Heights · Floor plan 1", "Download: brochure.pdf"}));
    EXPECT_EQ(tab->findChild<ZeltoLiquidButton*>(QStringLiteral("maps_v3_document_download"))->icon(), QStringLiteral("download"));
    // View and Share are text buttons beside the outlined Download.
    for (const auto& [name, icon] : {std::pair{"maps_v3_document_view", "open_in_new"}, std::pair{"maps_v3_document_share", "share"}}) {
        const auto* button = tab->findChild<KivoTextButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->icon(), QString::fromLatin1(icon));
    }

    // A tile opens the viewer: the photo in a pan-and-zoom view, zoom out (off while fitted), zoom in, close.
    QTest::mouseClick(tiles.front(), Qt::LeftButton);
    auto* viewer = window.findChild<ZoomPanView*>(QStringLiteral("maps_v3_photo_view"));
    ASSERT_NE(viewer, nullptr);
    // qobject_cast gives null for any other class, so this checks the type of the shown widget and
    // not just that there is one.
    EXPECT_NE(qobject_cast<MapsV3PublicImage*>(viewer->content()), nullptr);
    auto* zoomIn = window.findChild<TapControl*>(QStringLiteral("maps_v3_photo_zoom_in"));
    auto* zoomOut = window.findChild<TapControl*>(QStringLiteral("maps_v3_photo_zoom_out"));
    ASSERT_NE(zoomIn, nullptr);
    ASSERT_NE(zoomOut, nullptr);
    EXPECT_EQ(zoomIn->accessibleName(), QStringLiteral("Zoom in"));
    EXPECT_FALSE(zoomOut->isEnabled());
    zoomIn->tapped();
    EXPECT_NEAR(viewer->view().scale, 1.25, 1e-9);
    EXPECT_TRUE(zoomOut->isEnabled());
    // Zooming resizes the content widget itself, so at scale 1.25 it is wider than the view that
    // shows it.
    EXPECT_GT(viewer->content()->width(), viewer->width());
    // QPointer turns null when the object is deleted. The plain viewer pointer would be left
    // dangling after the close and could not be tested.
    const QPointer<ZoomPanView> open(viewer);
    window.findChild<TapControl*>(QStringLiteral("maps_v3_photo_close"))->tapped();
    // A deleteLater only takes effect when its event is delivered, and no event loop runs in this
    // test. Sending the deferred deletes by hand makes the viewer go now, so viewer, zoomIn and
    // zoomOut must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "the viewer goes with its dialog";

    buttons.front()->activate();
    EXPECT_TRUE(downloads.busy());
    for (const ZeltoLiquidButton* button : buttons) {
        EXPECT_FALSE(button->isUsable()) << "every Download waits for the running one";
    }
    // The held request never gets an answer, so the token ends the download before the test's
    // locals are destroyed.
    cancel->cancel(QStringLiteral("closed"));
}

TEST(MapsV3MediaTab, NothingToShowGivesThePanel) {
    maps_v3_media::Hooks hooks;
    // The only document lies on another host and is left out, so with no photos either the tab has
    // nothing to show. The hooks are all unset, so the tab must reach the panel without them.
    MapsV3MediaTab tab(tabJson(R"({"photos":[],"documents":["https://elsewhere.example/a.pdf"]})"), hooks,
                       [](const QString& text) { return new QLabel(QStringLiteral("panel: ") + text); });
    // The callback returns a label without a parent. Finding it below the tab shows that the tab
    // has taken it in, so it is deleted with the tab.
    EXPECT_NE(tab.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(tab.findChild<QLabel*>()->text(), QStringLiteral("panel: No official media is available."));
}

TEST(MapsV3BrochureBar, FollowsTheMediaLoadTheDownloadAndTheTray) {
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore selection(preferences, QStringLiteral("7"));
    selection.load();
    const auto cancel = MapsV3CancelToken::create();
    auto held = std::make_shared<FakeMapsV3Http>([](const QUrl&) { return FakeMapsV3Http::Reply(FakeMapsV3Http::Held{}); });
    MapsV3DocumentDownloads downloads(cancel, held);
    boost::json::object project = tabJson("{}");
    QStringList messages;
    int retries = 0;
    MapsV3BrochureBar::Hooks hooks;
    hooks.media.downloads = &downloads;
    // Captured by reference, so the restriction set near the end reaches the bar without building
    // it again.
    hooks.media.projectRaw = [&] { return project; };
    hooks.media.projectName = [] { return QStringLiteral("Marina Heights"); };
    hooks.media.message = [&](const QString& text) { messages << text; };
    hooks.selection = &selection;
    hooks.projectId = QStringLiteral("p1");
    hooks.retryMedia = [&] { ++retries; };
    // The bar comes after everything its hooks point to or capture, so it is destroyed before
    // them.
    MapsV3BrochureBar bar(hooks);
    ZeltoLiquidButton* button = bar.downloadButton();

    // The labels are read as UTF-8 because two of them hold an ellipsis character, which Latin-1
    // would turn into other characters.
    const auto shows = [&](const char* label, bool enabled) {
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(label));
        EXPECT_EQ(button->isUsable(), enabled) << label;
    };
    // No setMedia call has been made yet, so a new bar counts as loading and its button cannot be
    // pressed.
    shows("Loading brochure…", false);
    bar.setMedia(MapsV3BrochureBar::MediaLoad::failed, std::nullopt);
    shows("Retry brochure", true);
    button->activate();
    EXPECT_EQ(retries, 1);
    // A finished load is not enough: neither this answer nor the project record, "{}", names a
    // brochure, so the button is off and offers no retry.
    bar.setMedia(MapsV3BrochureBar::MediaLoad::finished, tabJson(R"({"photos":[]})"));
    shows("Brochure unavailable", false);
    // The brochure is an object with a url here, while the media tab's test gives it as plain
    // text. Both forms have to be understood.
    bar.setMedia(MapsV3BrochureBar::MediaLoad::finished, tabJson(R"({"brochure":{"url":"/media/b/marina.pdf"}})"));
    shows("Download brochure", true);
    EXPECT_EQ(button->icon(), QStringLiteral("download"));
    button->activate();
    shows("Downloading…", false);
    EXPECT_EQ(button->icon(), QStringLiteral("hourglass_empty"));
    // No events are processed after activate(), so the request must have been sent before that
    // call returned. On an empty list front() would be undefined.
    EXPECT_EQ(held->requests.front().path(), QStringLiteral("/media/b/marina.pdf"));

    KivoIconButton* tray = bar.trayButton();
    EXPECT_EQ(tray->objectName(), QStringLiteral("maps-v3-toggle-brochure-tray"));
    // The numbers are the projects in the tray and its limit, so the name changes with every add
    // and remove.
    EXPECT_EQ(tray->accessibleName(), QStringLiteral("Add to brochure tray (0/10)"));
    tray->tapped();
    EXPECT_EQ(messages.value(0), QStringLiteral("Added to brochure tray"));
    EXPECT_EQ(tray->accessibleName(), QStringLiteral("Remove from brochure tray (1/10)"));
    // With the project restricted, the first tap still removes it. The second would add it again
    // and is refused, so the count ends at 0.
    project = tabJson(R"({"restricted":true})");
    tray->tapped();
    EXPECT_EQ(messages.value(1), QStringLiteral("Removed from brochure tray"));
    tray->tapped();
    EXPECT_EQ(messages.value(2), QString::fromLatin1(maps_v3_units::kRestricted));
    EXPECT_EQ(selection.brochureCount(), 0);
    cancel->cancel(QStringLiteral("closed"));
}
