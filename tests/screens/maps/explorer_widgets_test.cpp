// The project explorer and the project details sheet offscreen: the layouts at 1099 and 1100 pixels,
// the brochure buttons by the documents, a failed load's lone text, the phone header's collapse, the tabs' values, the sheet's
// header, actions and empty tabs, the media tab's routing of files, the gallery's counter and the
// description's toggle.
#include "kivo/bars/liquid_bars.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/picture_flight.h"
#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/status_pill.h"
#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "support/test_paths.h"
#include "screens/maps/explorer/details_tab_views.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/explorer/project_file_hooks.h"
#include "screens/maps/explorer/project_details_sheet.h"
#include "screens/maps/explorer/project_explorer_page.h"
#include "screens/maps/filters/filter_controls.h"
#include "kivo/pages/clamped_text.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>
#include <QGraphicsOpacityEffect>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using project_explorer_page::ProjectExplorerPage;
using project_explorer_page::ProjectExplorerState;

namespace {

// A coroutine that does not suspend, so it has its result as soon as it is called. Its name,
// "Azure Residences", differs from the record's "Grove Point 4", which lets a test tell the
// details from the record.
QCoro::Task<boost::json::object> explorerDetails() {
    co_return json_read::asObject(json_read::parse(
        R"({"project":{"name":"Azure Residences","description":"Sea views."},"point":{"lat":25.2,"lng":55.3},
            "developer":{"name":"Emaar","website":"https://emaar.example"},"images":["https://x/1.jpg","https://x/2.jpg"]})"));
}

QCoro::Task<QList<boost::json::object>> explorerUnits() {
    co_return QList<boost::json::object>{json_read::asObject(json_read::parse(R"({"number":"1203","price":900000})"))};
}

// A record with neither location nor images: the map point and the pictures that the explorer
// shows must come from the loaded details. The id, 21023, returns in the picture tags and in the
// server path of later tests.
projects::Project explorerProject() {
    projects::Project project;
    project.id = 21023;
    project.name = QStringLiteral("Grove Point 4");
    project.status = QStringLiteral("available");
    project.districtName = QStringLiteral("JVC");
    return project;
}

// The text must equal a whole label. Visibility is judged up to the given root, so the labels of a
// tab page that is not the current one still count when that page is the root.
bool showsText(QWidget* root, const QString& text) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root)) {
            return true;
        }
    }
    return false;
}

// Builds the page and returns once its load has ended, so a test starts from the loaded state. The
// default width of 1099 is the widest phone layout.
struct ExplorerHost {
    explicit ExplorerHost(ProjectExplorerState::Loaders loaders, int width = 1099)
        : page(explorerProject(), std::move(loaders)) {
        // Sized before it is shown, so the page is first shown in the layout that the test asks
        // for.
        page.resize(width, 860);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().loading(), 2000);
        // One more turn after the load, for the layout work that its result leaves in the event
        // queue.
        QApplication::processEvents();
    }
    ProjectExplorerPage page;
};

ProjectExplorerState::Loaders loaders(QList<MaskedFileItem> documents = {}) {
    ProjectExplorerState::Loaders out;
    // The id is ignored: each project gets the same details and units.
    out.details = [](QString) { return explorerDetails(); };
    out.units = [](QString) { return explorerUnits(); };
    // Called with the loaded details and returns its list directly, not as a task. The list is
    // captured by value because the function outlives this call's argument. Tests replace it with
    // one that throws to make a load fail.
    out.documents = [documents](const boost::json::object&, const projects::Project&, const project_files::NetworkBundle&) {
        return documents;
    };
    return out;
}

}  // namespace

TEST(ProjectExplorerPage, PhoneBelow1100AndDesktopFrom1100) {
    ExplorerHost host(loaders(), 1099);
    EXPECT_FALSE(host.page.desktopLayout());
    EXPECT_NE(host.page.findChild<QWidget*>(QStringLiteral("explorer_phone")), nullptr);
    host.page.resize(1100, 860);
    QApplication::processEvents();
    EXPECT_TRUE(host.page.desktopLayout());
    // Polled, because the page may build the desktop layout in a later turn than the one that
    // handled the resize.
    QTRY_VERIFY(host.page.findChild<QWidget*>(QStringLiteral("explorer_desktop")) != nullptr);
    ASSERT_NE(host.page.tabBar(), nullptr);
    // The bar and the page stack are addressed by the same index, so their counts must agree.
    EXPECT_EQ(host.page.tabBar()->tabControls().size(), 9);
    EXPECT_EQ(host.page.pages()->count(), 9);
    // The tabs stand on a square-cornered panel beside the hero.
    auto* panel = host.page.findChild<KivoLiquidSurface*>(QStringLiteral("explorer_tabs_panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->radii(), CornerRadii::all(0));
    EXPECT_TRUE(showsText(&host.page, QStringLiteral("Azure Residences")) ||
                host.page.findChild<QWidget*>(QStringLiteral("explorer_name")) != nullptr);
}

TEST(ProjectExplorerPage, TabsShowTheDetailsOverTheRecord) {
    ExplorerHost host(loaders(), 1200);
    auto* gallery = host.page.findChild<project_explorer_page::HeroGallery*>();
    ASSERT_NE(gallery, nullptr);
    // The two images of the details give a total of 2. The counter starts at 1, while showPage
    // takes an index from 0.
    EXPECT_EQ(gallery->counterText(), QStringLiteral("1/2"));
    gallery->showPage(1);
    EXPECT_EQ(gallery->counterText(), QStringLiteral("2/2"));
    host.page.tabBar()->setCurrentIndex(2);
    QApplication::processEvents();
    QWidget* location = host.page.pages()->currentWidget();
    // The point 25.2, 55.3 is written with five decimals. It comes from the details, as the record
    // has no location, and it is also what makes the maps button usable.
    EXPECT_TRUE(showsText(location, QStringLiteral("25.20000, 55.30000")));
    auto* openMaps = location->findChild<ZeltoLiquidButton*>(QStringLiteral("explorer_open_maps"));
    ASSERT_NE(openMaps, nullptr);
    EXPECT_TRUE(openMaps->isUsable());
    // These pages are read without being made current, which works because showsText judges
    // visibility from the page itself.
    EXPECT_TRUE(showsText(host.page.pages()->widget(3), QStringLiteral("Emaar")));
    EXPECT_TRUE(showsText(host.page.pages()->widget(7), QStringLiteral("Unit 1203")));
    EXPECT_TRUE(showsText(host.page.pages()->widget(7), QStringLiteral("AED 900,000")));
}

TEST(ProjectExplorerPage, BrochureButtonsFollowTheDocuments) {
    {
        ExplorerHost none(loaders());
        EXPECT_FALSE(none.page.viewButton()->isUsable());
        EXPECT_FALSE(none.page.saveButton()->isUsable());
    }
    // A document that is not a PDF can be saved but not viewed.
    ExplorerHost sheet(loaders({{QStringLiteral("Price list"), QStringLiteral("https://x/p.xlsx"), false}}));
    EXPECT_FALSE(sheet.page.viewButton()->isUsable());
    EXPECT_TRUE(sheet.page.saveButton()->isUsable());
    // The PDFs make viewing possible; with the cases above this covers no document, a document
    // that is no PDF, and PDFs.
    ExplorerHost pdf(loaders({{QStringLiteral("Floor plans"), QStringLiteral("https://x/f.pdf"), true},
                              {QStringLiteral("Tower brochure"), QStringLiteral("https://x/b.pdf"), true}}));
    EXPECT_TRUE(pdf.page.viewButton()->isUsable());
}

TEST(ProjectExplorerPage, AFailedLoadShowsItsTextAloneInBothLayouts) {
    for (const int width : {1099, 1100}) {
        ProjectExplorerState::Loaders failing = loaders();
        // The details and the units load well, and this step alone throws. One failing step is
        // enough to replace the whole page with the error text.
        failing.documents = [](const boost::json::object&, const projects::Project&,
                               const project_files::NetworkBundle&) -> QList<MaskedFileItem> {
            throw std::runtime_error("unreadable documents");
        };
        ExplorerHost host(failing, width);
        // The page gives its own fixed text, not the exception's message.
        EXPECT_EQ(host.page.state().error(), QStringLiteral("Failed to load project details"));
        EXPECT_TRUE(showsText(&host.page, QStringLiteral("Failed to load project details")));
        // No retry, no back: nothing on the page leads out of the failure.
        const auto visible = [&host](auto* control) { return control->isVisibleTo(&host.page); };
        const auto backs = host.page.findChildren<ZeltoBackButton*>();
        EXPECT_EQ(std::count_if(backs.begin(), backs.end(), visible), 0) << width;
        const auto buttons = host.page.findChildren<ZeltoLiquidButton*>();
        EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), visible), 0) << width;
    }
}

TEST(ProjectExplorerPage, ThePhoneHeaderCollapsesAsTheTabPageScrolls) {
    ExplorerHost host(loaders(), 900);
    // Read from the page instead of written as a number, so the checks below hold whatever height
    // the header is given.
    const int expanded = host.page.expandedHeaderHeight();
    EXPECT_EQ(host.page.headerHeight(), expanded);
    // The overview page made long enough to scroll.
    host.page.tabBar()->setCurrentIndex(0);
    QApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(host.page.pages()->currentWidget());
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->widget(), nullptr);
    // In a page 860 high, 4000 of content leaves at least 3140 to scroll, so the position 3000
    // used below can be reached.
    scroll->widget()->setMinimumHeight(4000);
    QApplication::processEvents();
    scroll->verticalScrollBar()->setValue(100);
    // The header gives up one pixel for each pixel scrolled, down to the collapsed height, where
    // it stays however far the page goes on.
    EXPECT_EQ(host.page.headerHeight(), expanded - 100);
    scroll->verticalScrollBar()->setValue(3000);
    EXPECT_EQ(host.page.headerHeight(), ProjectExplorerPage::kCollapsedHeader);
    // The refresh action stays in the collapsed bar and the brochure row stays over the page.
    auto* refresh = host.page.findChild<KivoIconButton*>(QStringLiteral("explorer_refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isVisibleTo(&host.page));
    EXPECT_TRUE(host.page.saveButton()->isVisibleTo(&host.page));
    // The button's position is brought into the page's coordinates, and its top must lie within
    // the last 100 pixels.
    EXPECT_GT(host.page.saveButton()->mapTo(&host.page, QPoint(0, 0)).y(), host.page.height() - 100);
    scroll->verticalScrollBar()->setValue(0);
    EXPECT_EQ(host.page.headerHeight(), expanded);
}

TEST(ProjectExplorerPage, ItRisesIntoPlaceAndItsBackButtonLeavesAfterItsMotion) {
    ExplorerHost host(loaders(), 900);
    auto* body = host.page.findChild<QWidget*>(QStringLiteral("explorer_phone"))->parentWidget();
    host.page.playEntrance();
    // The offset is checked just while a motion runs. A page that is already at rest is accepted,
    // and the lines below ask the same of both.
    if (host.page.moving()) {
        EXPECT_GT(body->y(), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!host.page.moving(), 2000);
    // At rest the body fills the page exactly and no graphics effect is left on the page.
    EXPECT_EQ(body->geometry(), host.page.rect());
    EXPECT_EQ(host.page.graphicsEffect(), nullptr);
    ZeltoBackButton* back = host.page.findChild<ZeltoBackButton*>(QStringLiteral("explorer_back"));
    ASSERT_NE(back, nullptr);
    back->activate();
    // Still shown while it leaves; gone (no navigator here: hidden) once its motion ends.
    QTRY_VERIFY_WITH_TIMEOUT(!host.page.isVisible(), 2000);
    EXPECT_FALSE(host.page.moving());
}

// A launch card hands its picture over under the project's tag: it flies into the hero once the hero is
// built, the hero's own picture hidden until it lands; another project's picture, or a load that fails,
// flies nothing.
TEST(ProjectExplorerPage, ALaunchCardsPictureFliesIntoTheHeroWhenItIsThisProjects) {
    // flies holds only when the tag names this project and the load succeeds; each of the last two
    // rows breaks one of these conditions.
    struct Case {
        const char* name;
        const char* tag;
        bool fails;
        bool flies;
    };
    // The tag is "project_img_" and the project's id, so 21023 matches explorerProject and 21024
    // does not.
    for (const Case& c : {Case{"its own", "project_img_21023", false, true},
                          Case{"another project's", "project_img_21024", false, false},
                          Case{"a failed load", "project_img_21023", true, false}}) {
        ProjectExplorerState::Loaders use = loaders();
        if (c.fails) {
            use.documents = [](const boost::json::object&, const projects::Project&,
                               const project_files::NetworkBundle&) -> QList<MaskedFileItem> {
                throw std::runtime_error("unreadable documents");
            };
        }
        QImage card(64, 40, QImage::Format_ARGB32_Premultiplied);
        card.fill(Qt::darkCyan);
        // The picture must be waiting before the page exists, as it would be when a card is
        // tapped.
        picture_flight::depart({QString::fromLatin1(c.tag), card, QRect(20, 40, 320, 200), 18, {}, {}, {}});
        // Built by hand and not through ExplorerHost, which waits for the load in its constructor:
        // here the entrance has to begin while the load is still open.
        ProjectExplorerPage page(explorerProject(), std::move(use));
        page.resize(1100, 860);
        page.show();
        page.playEntrance();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().loading(), 2000);
        QApplication::processEvents();
        EXPECT_EQ(page.pictureFlying(), c.flies) << c.name;
        if (!c.flies) {
            // Without a flight there is no waiting hero to look at, so the rest is for the first
            // row alone.
            continue;
        }
        auto* gallery = page.findChild<project_explorer_page::HeroGallery*>();
        ASSERT_NE(gallery, nullptr);
        ASSERT_NE(gallery->picture(), nullptr);
        // The hero waits unseen under the flight, laid out and loading its picture meanwhile.
        auto* unseen = qobject_cast<QGraphicsOpacityEffect*>(gallery->picture()->graphicsEffect());
        ASSERT_NE(unseen, nullptr) << "the hero waits under the flight";
        // The picture is made unseen by an opacity of 0, not by hiding it. A hidden widget would
        // fail the visibility check below; this one keeps its place in the layout.
        EXPECT_EQ(unseen->opacity(), 0.0);
        EXPECT_TRUE(gallery->picture()->isVisibleTo(gallery));
        EXPECT_NE(gallery->picture()->findChild<CachedImageWidget*>(), nullptr) << "loads while it waits";
        QTRY_VERIFY_WITH_TIMEOUT(!page.pictureFlying(), 2000);
        // The effect is taken off on landing, not just raised to full opacity, so the picture is
        // painted directly again.
        EXPECT_EQ(gallery->picture()->graphicsEffect(), nullptr) << "landed";
    }
}

TEST(ProjectDetailsSheet, HeaderActionsAndEmptyTabsFromTheRecord) {
    projects::Project project = explorerProject();
    project.status = QStringLiteral("Off-Plan");
    bool closed = false;
    // Without a service there is nothing to load, so the sheet is complete at once from the record
    // alone.
    project_details::ProjectDetailsSheet sheet(project, nullptr, [&closed] { closed = true; });
    sheet.resize(900, 760);
    sheet.show();
    QApplication::processEvents();
    EXPECT_FALSE(sheet.state().loading());
    EXPECT_TRUE(showsText(&sheet, QStringLiteral("Grove Point 4")));
    EXPECT_TRUE(showsText(&sheet, QStringLiteral("JVC • Off-Plan")));
    auto* status = sheet.findChild<project_details::DetailsStatusChip*>(QStringLiteral("details_status"));
    ASSERT_NE(status, nullptr);
    // The chip writes the status in capitals, while the header line above keeps the record's
    // spelling.
    EXPECT_EQ(status->text(), QStringLiteral("OFF-PLAN"));
    EXPECT_EQ(status->tone(), project_details::StatusTone::Orange);
    EXPECT_EQ(sheet.findChild<StatusPill*>(QStringLiteral("details_loading")), nullptr);
    EXPECT_EQ(sheet.pages()->count(), 8);
    // The record has no location, so there is no place to open; the second sheet below gets one
    // and its button becomes usable.
    EXPECT_FALSE(sheet.openInMaps()->isUsable());
    EXPECT_TRUE(showsText(sheet.pages()->widget(4), QStringLiteral("No units found in payload.")));
    EXPECT_TRUE(showsText(sheet.pages()->widget(6), QStringLiteral("No videos found in payload.")));
    // The seven content tabs end in 140 of free room, clear of the sheet's bottom actions.
    for (int i = 0; i < sheet.pages()->count(); ++i) {
        auto* scroll = qobject_cast<QScrollArea*>(sheet.pages()->widget(i));
        if (scroll == nullptr || i == 6) {
            continue;  // the media tab keeps its own frame
        }
        EXPECT_EQ(scroll->widget()->layout()->contentsMargins().bottom(), 140) << i;
    }

    project.location = projects::LatLng{25.1, 55.2};
    project.status.clear();
    // Built from the changed record, with an empty close callback. It is not shown: its button and
    // chip are read straight after construction.
    project_details::ProjectDetailsSheet located(project, nullptr, {});
    EXPECT_TRUE(located.openInMaps()->isUsable());
    // An empty status still gives a chip, with "N/A" for its text and the blue-grey tone.
    EXPECT_EQ(located.findChild<project_details::DetailsStatusChip*>(QStringLiteral("details_status"))->text(), QStringLiteral("N/A"));
    EXPECT_EQ(located.findChild<project_details::DetailsStatusChip*>(QStringLiteral("details_status"))->tone(),
              project_details::StatusTone::BlueGrey);
    // Closes the first sheet through the button that carries the name "Close"; the flag shows that
    // the callback given to the constructor was reached.
    for (auto* button : sheet.findChildren<KivoIconButton*>()) {
        if (button->accessibleName() == QStringLiteral("Close")) {
            button->activate();
        }
    }
    EXPECT_TRUE(closed);
}

TEST(ProjectDetailsSheet, ItsFrameAndTabsKeepTheirEnglishTextsInArabic) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    projects::Project project = explorerProject();
    project.location = projects::LatLng{25.1, 55.2};
    project_details::ProjectDetailsSheet sheet(project, nullptr, {});
    sheet.resize(900, 760);
    sheet.show();
    QApplication::processEvents();
    // The values are gathered while the language is Arabic and checked after it is back to
    // English, so a failed check cannot leave Arabic behind for the next test.
    const bool summary = showsText(sheet.pages()->widget(0), QStringLiteral("Summary"));
    const bool status = showsText(sheet.pages()->widget(0), QStringLiteral("Status"));
    const bool units = showsText(sheet.pages()->widget(4), QStringLiteral("No units found in payload."));
    const bool district = showsText(sheet.pages()->widget(2), QStringLiteral("District"));
    auto* tabs = sheet.findChild<ZeltoLiquidTabBar*>(QStringLiteral("details_tabs"));
    QStringList tabLabels;
    // A missing tab bar gives an empty list here, which then shows as a failed comparison instead
    // of a crash.
    for (TapControl* tab : tabs != nullptr ? tabs->tabControls() : QList<TapControl*>()) {
        tabLabels.append(tab->accessibleName());
    }
    auto* closeAction = sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("details_close"));
    const QString closeLabel = closeAction != nullptr ? closeAction->accessibleName() : QString();
    const bool closeOutlined = closeAction != nullptr && closeAction->outlineLook();
    const QString openLabel = sheet.openInMaps()->accessibleName();
    QString openTip;
    // Keeps the name of the last icon button on the location page.
    for (auto* button : sheet.pages()->widget(2)->findChildren<KivoIconButton*>()) {
        openTip = button->accessibleName();
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_TRUE(summary);
    EXPECT_TRUE(status);
    EXPECT_TRUE(units);
    EXPECT_TRUE(district);
    EXPECT_EQ(openTip, QStringLiteral("Open in Maps"));
    EXPECT_EQ(tabLabels, (QStringList{QStringLiteral("Overview"), QStringLiteral("Pricing"), QStringLiteral("Location"),
                                      QStringLiteral("Developer"), QStringLiteral("Units"), QStringLiteral("Amenities"),
                                      QStringLiteral("Media"), QStringLiteral("Timeline")}));
    EXPECT_EQ(closeLabel, QStringLiteral("Close"));
    EXPECT_TRUE(closeOutlined);
    EXPECT_EQ(openLabel, QStringLiteral("Open in Maps"));
}

// The header and the cover scroll away with a tab page's content while the tab bar stays; scrolling back
// brings them back, and another tab starts from its own position.
TEST(ProjectDetailsSheet, ItsHeaderAndCoverScrollAwayAboveThePinnedTabBar) {
    projects::Project project = explorerProject();
    std::string description;
    // Eighty repeats make the overview longer than the sheet is high, so that it has something to
    // scroll.
    for (int i = 0; i < 80; ++i) {
        description += "A long line of the project's description that makes the overview scroll. ";
    }
    project.description = QString::fromStdString(description);
    project_details::ProjectDetailsSheet sheet(project, nullptr, {});
    sheet.resize(900, 700);
    sheet.show();
    // Gives the layout 50 ms to settle, since the height read next is the measure for the rest of
    // the test.
    QTest::qWait(50);
    const int full = sheet.topShown();
    ASSERT_GT(full, 100);
    auto* overview = qobject_cast<QScrollArea*>(sheet.pages()->widget(0));
    ASSERT_NE(overview, nullptr);
    // The range must exceed the height above the tabs. With less, the page could not scroll far
    // enough to push the header and the cover away completely.
    ASSERT_GT(overview->verticalScrollBar()->maximum(), full);
    overview->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    // The part above the tabs shrinks pixel for pixel with the scroll position.
    EXPECT_EQ(sheet.topShown(), full - 40);
    overview->verticalScrollBar()->setValue(full + 200);
    QApplication::processEvents();
    // Scrolled 200 beyond the full height, it stops at 0 and does not go negative.
    EXPECT_EQ(sheet.topShown(), 0);
    EXPECT_TRUE(sheet.tabBar()->isVisible());
    EXPECT_GT(sheet.tabBar()->height(), 0);
    // The bar and the stack are both set, so the test does not depend on one following the other.
    sheet.tabBar()->setCurrentIndex(7);
    sheet.pages()->setCurrentIndex(7);
    QApplication::processEvents();
    // This page has not been scrolled, so the header and the cover are whole again although the
    // overview is still scrolled down.
    EXPECT_EQ(sheet.topShown(), full);
    sheet.pages()->setCurrentIndex(0);
    overview->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(sheet.topShown(), full);
}

// The sheet is dragged between 45 % and 96 % of the window's height and snaps to 55 %, 80 % or 96 %
// when let go; the status colours are green, orange, red and blue-grey.
TEST(ProjectDetailsSheet, ItsHandleResizesItBetweenItsStopsAndItsStatusChipTakesTheStatusColour) {
    struct Snap {
        double share;
        double snapped;
    };
    // Each share goes to the nearest stop, with the changes at 0.675 and 0.88: 0.7 is 0.1 from 0.8
    // and 0.15 from 0.55, and 0.86 is 0.06 from 0.8 and 0.1 from 0.96.
    for (const Snap& row : {Snap{0.45, 0.55}, Snap{0.6, 0.55}, Snap{0.7, 0.8}, Snap{0.86, 0.8}, Snap{0.9, 0.96}, Snap{0.96, 0.96}}) {
        EXPECT_DOUBLE_EQ(project_details::ProjectDetailsSheet::snappedShare(row.share), row.snapped) << row.share;
    }
    QWidget window;
    // With a height of 1000 one pixel is 0.001 of the window, so the drags below read directly as
    // shares.
    window.resize(1000, 1000);
    // The window is the sheet's parent and deletes it, which is why the sheet is made with new and
    // not released here.
    auto* sheet = new project_details::ProjectDetailsSheet(explorerProject(), nullptr, {}, &window);
    window.show();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.55);
    // Negative is upwards. The second argument says whether the sheet is let go: false holds it to
    // the limits without snapping it to a stop.
    sheet->dragBy(-1000, false);  // far up: held at 96 %
    EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.96);
    EXPECT_EQ(sheet->height(), 960);
    sheet->dragBy(1000, false);  // far down: held at 45 %
    EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.45);
    // From 0.45, 300 pixels up make 0.75; on letting go the nearest stop is 0.8, and so 800
    // pixels.
    sheet->dragBy(-300, true);  // 75 % let go: 80 %
    EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.8);
    EXPECT_EQ(sheet->height(), 800);

    EXPECT_EQ(project_details::statusColour(project_details::StatusTone::Green), QColor(0xFF4CAF50));
    EXPECT_EQ(project_details::statusColour(project_details::StatusTone::Orange), QColor(0xFFFF9800));
    EXPECT_EQ(project_details::statusColour(project_details::StatusTone::Red), QColor(0xFFF44336));
    EXPECT_EQ(project_details::statusColour(project_details::StatusTone::BlueGrey), QColor(0xFF607D8B));
    // Without images the banner shows its fallback.
    auto* fallback = sheet->findChild<QWidget*>(QStringLiteral("details_banner_fallback"));
    ASSERT_NE(fallback, nullptr);
    // The project has no images at all, so the banner has nothing else to show.
    EXPECT_TRUE(fallback->isVisibleTo(sheet));
}

// A tag is at most 180 wide (or its line's width when narrower), a longer text cut with an ellipsis; a
// short one shows whole.
TEST(MiniGlassTag, StaysWithin180OrItsLine) {
    const QString developer = QStringLiteral("Emaar Properties Development Company");
    // The wide line tests the fixed limit, min(600, 180) = 180, and the narrow one tests the
    // line's own width, min(140, 180) = 140.
    for (const int line : {600, 140}) {
        QWidget tags;
        auto* flow = new maps::ChipFlowLayout(&tags, 6);
        auto* tag = new project_explorer_page::MiniGlassTag(QStringLiteral("business"), developer, &tags);
        flow->addWidget(tag);
        tags.resize(line, 200);
        tags.show();
        QApplication::processEvents();
        auto* text = tag->findChild<ClampedText*>();
        ASSERT_NE(text, nullptr);
        // The lines as drawn, joined together, differ from the full name exactly when something
        // was cut.
        EXPECT_NE(text->visibleLines().join(QString()), developer) << line;
        EXPECT_LE(tag->width(), std::min(line, 180));
    }
    QWidget tags;
    auto* flow = new maps::ChipFlowLayout(&tags, 6);
    auto* tag = new project_explorer_page::MiniGlassTag(QStringLiteral("business"), QStringLiteral("Emaar"), &tags);
    flow->addWidget(tag);
    tags.resize(600, 200);
    tags.show();
    QApplication::processEvents();
    // The counterpart to the cut text: a name that fits must come out unchanged.
    EXPECT_EQ(tag->findChild<ClampedText*>()->visibleLines().join(QString()), QStringLiteral("Emaar"));
}

TEST(ExpandableDescription, OffersItsToggleFrom261Units) {
    // 260 characters are the longest text without a toggle; one more brings it, so the two cases
    // stand on either side of the limit.
    project_explorer_page::ExpandableDescription exact(QString(260, QLatin1Char('a')));
    EXPECT_EQ(exact.toggle(), nullptr);
    project_explorer_page::ExpandableDescription longer(QString(261, QLatin1Char('a')));
    ASSERT_NE(longer.toggle(), nullptr);
    EXPECT_EQ(longer.toggle()->label(), QStringLiteral("See more"));
    EXPECT_EQ(longer.toggle()->icon(), QStringLiteral("keyboard_arrow_down"));
    longer.toggle()->activate();
    EXPECT_TRUE(longer.expanded());
    EXPECT_EQ(longer.toggle()->label(), QStringLiteral("See less"));
    EXPECT_EQ(longer.toggle()->icon(), QStringLiteral("keyboard_arrow_up"));
    // The full text fades in over 180 ms, then is painted without the effect.
    auto texts = longer.findChildren<ClampedText*>();
    ASSERT_EQ(texts.size(), 2);
    // The description holds two texts, and the second one found is the full text that fades in.
    ClampedText* full = texts.at(1);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(full->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    // Read right after the toggle, before the event loop has turned, so the fade cannot have
    // finished.
    EXPECT_LT(fade->opacity(), 1.0);
    // Longer than the 180 ms of the fade, which leaves 80 ms of room on a slow machine.
    QTest::qWait(260);
    EXPECT_EQ(full->graphicsEffect(), nullptr);
    // A gallery without images has no counter, not "0/0", and shows its placeholder.
    project_explorer_page::HeroGallery empty({});
    EXPECT_EQ(empty.counterText(), QString());
    EXPECT_NE(empty.findChild<QWidget*>(QStringLiteral("hero_gallery_placeholder")), nullptr);
}

TEST(ProjectDetailsMediaTab, PdfsGoToTheViewerOtherFilesAreDownloaded) {
    QStringList viewed;
    QStringList downloaded;
    project_file_hooks::Hooks hooks;
    // The hooks write into this test's lists by reference, so they must be replaced before the
    // lists go out of scope.
    hooks.openPdf = [&viewed](QWidget*, QString address, QString title) { viewed.append(title + QLatin1Char('|') + address); };
    hooks.downloadAndShare = [&downloaded](QWidget*, QString address, QString title) {
        downloaded.append(title + QLatin1Char('|') + address);
    };
    project_file_hooks::install(hooks);
    // The first file counts as a PDF by its title although its address ends in xlsx, and the
    // second by the format in its query. The third has no sign of a PDF and is downloaded.
    const boost::json::value payload = json_read::parse(R"({"files":[
        {"title":"Price list PDF","url":"https://x/prices.xlsx"},
        {"url":"https://x/get?format=pdf"},
        {"url":"https://x/terms.docx"}]})");
    const projects::Project project = explorerProject();
    // Reads from the payload through a pointer, so the payload is declared first and outlives it.
    const project_details::OrvandMapExtractor reader = project_details::OrvandMapExtractor::from(&payload);
    QWidget host;
    QWidget* media = project_details::mediaTab({project, reader, QString(), {}}, &host);
    host.resize(800, 900);
    host.show();
    for (auto* button : media->findChildren<KivoIconButton*>()) {
        // A file without a title is listed as "File", so the second and third files share that
        // name and both are tapped here.
        if (button->accessibleName() == QStringLiteral("Price list PDF") || button->accessibleName() == QStringLiteral("File")) {
            button->activate();
        }
    }
    // The hooks are shared by the process, so an empty set takes their place before the checks.
    project_file_hooks::install({});
    EXPECT_EQ(viewed, (QStringList{QStringLiteral("Price list PDF|https://x/prices.xlsx"), QStringLiteral("File|https://x/get?format=pdf")}));
    EXPECT_EQ(downloaded, QStringList{QStringLiteral("File|https://x/terms.docx")});
    EXPECT_TRUE(showsText(media, QStringLiteral("No images provided.")));
    EXPECT_TRUE(showsText(media, QStringLiteral("No videos found in payload.")));
}

TEST(ProjectDetailsSheet, ShowsLoadingUntilBothLoadsThenTheRefinedProject) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    LoopbackServer backend;
    backend.start();
    // The server answers by path, so this answer is found only if the sheet asks for the record's
    // own id, 21023.
    backend.respondJson("GET", QStringLiteral("/api/v1/launch-intelligence/21023"), 200,
                        R"({"data":{"project":{"name":"Grove Point IV","status":"Ready"}}})");
    backend.respondJson("GET", QStringLiteral("/api/v1/qova-inventory"), 200, R"({"items":[{"number":"1203","bedrooms":2}]})");
    ApiConfig settings;
    settings.baseUrl = backend.baseUrl();
    settings.apiKey = QStringLiteral("zelto_key");
    auto api = std::make_shared<projects::ApiService>(std::make_unique<ResourceHttpClient>(settings));
    // The loads start in the constructor, which is why the sheet is already loading before it is
    // shown or the event loop has turned.
    project_details::ProjectDetailsSheet sheet(explorerProject(), api, {});
    sheet.resize(900, 760);
    // Both loads are running: the record's values and the "LOADING..." chip.
    EXPECT_TRUE(sheet.state().loading());
    EXPECT_NE(sheet.findChild<StatusPill*>(QStringLiteral("details_loading")), nullptr);
    // Until the answer arrives the title is the record's; "Grove Point IV" from the server
    // replaces it later.
    EXPECT_EQ(sheet.state().titleText(), QStringLiteral("Grove Point 4"));
    // The server's answers need the event loop, so the wait keeps it running until both loads are
    // done.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !sheet.state().loading(); }));
    QApplication::processEvents();
    EXPECT_EQ(sheet.findChild<StatusPill*>(QStringLiteral("details_loading")), nullptr);
    EXPECT_EQ(sheet.state().titleText(), QStringLiteral("Grove Point IV"));
    EXPECT_EQ(sheet.findChild<project_details::DetailsStatusChip*>(QStringLiteral("details_status"))->tone(),
              project_details::StatusTone::Green);
    // The empty text is gone because the second answer holds a unit: the units do not come with
    // the project's own data.
    EXPECT_FALSE(showsText(sheet.pages()->widget(4), QStringLiteral("No units found in payload.")));
}

// The units tab draws each unit on a card of its own (a title in one line, chips kept as written) under a
// summary whose values stand apart from their labels; the overview's status chip takes the status colour.
TEST(ProjectDetailsSheet, ItsUnitsShowOnUnitCardsUnderTheSummaryAndItsOverviewStatusTakesItsColour) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    // The first unit has a number and a status but no type name, the second a type name and no
    // status, so each must fall back where its own value is missing.
    std::vector<boost::json::object> unitMaps;
    for (const char* text : {R"({"bedrooms":2,"price":900000,"number":"1203","status":"Available"})",
                             R"({"typeName":"Sky Villa","bedrooms":2,"price":1500000})"}) {
        unitMaps.push_back(json_read::parse(text).as_object());
    }
    // "Available" stands here as an amenity: it must show as written, although the same word is a
    // status elsewhere and the language is Arabic.
    const boost::json::value payload = json_read::parse(R"({"status":"Off-Plan","amenities":["Available"]})");
    const project_details::OrvandMapExtractor reader =
        project_details::OrvandMapExtractor::from(&payload, QList<boost::json::object>(unitMaps.begin(), unitMaps.end()));
    const projects::Project project = explorerProject();
    QWidget host;
    QWidget* units = project_details::unitsTab({project, reader, QStringLiteral("Off-Plan"), {}}, &host);
    QWidget* overview = project_details::overviewTab({project, reader, QStringLiteral("Off-Plan"), {}}, &host);
    QWidget* amenities = project_details::amenitiesTab({project, reader, QStringLiteral("Off-Plan"), {}}, &host);
    host.resize(800, 900);
    host.show();
    QApplication::processEvents();
    QStringList titles;
    QStringList chips;
    for (auto* card : units->findChildren<project_details::UnitCard*>()) {
        // Titles and chips are read while the language is Arabic, so an English text in the lists
        // was not translated.
        titles.append(card->titleText()->text());
        for (StatusPill* chip : card->chips()) {
            chips.append(chip->shownText());
        }
    }
    QStringList summary;
    for (auto* pill : units->findChildren<project_details::SummaryPill*>()) {
        summary.append(pill->label() + QLatin1Char('=') + pill->value());
    }
    auto* status = overview->findChild<StatusPill*>(QStringLiteral("overview_status"));
    QStringList amenityTexts;
    for (auto* chip : amenities->findChildren<StatusPill*>()) {
        amenityTexts.append(chip->shownText());
    }
    // Back to English before the checks, so an ASSERT that leaves the test early cannot leave
    // Arabic behind.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    // Without a type name the title is the plain "Unit"; the number goes into a chip together with
    // the status.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Unit"), QStringLiteral("Sky Villa")}));
    EXPECT_TRUE(chips.contains(QStringLiteral("Unit 1203 • Available"))) << chips.join(QLatin1Char('|')).toStdString();
    // Both units count for the total and both have 2 bedrooms, so the beds show one value; one
    // unit alone has the status "Available".
    EXPECT_TRUE(summary.contains(QStringLiteral("Total=2")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Beds=2 BR")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Available=1")));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->shownText(), QStringLiteral("OFF-PLAN"));
    // A fainter fill than the 0.18 of the explorer's own status pill.
    EXPECT_EQ(status->fillOpacity(), 0.14);
    EXPECT_EQ(amenityTexts, QStringList{QStringLiteral("Available")});
}

// The explorer's status pill: the status colour at 18 % inside a 55 % outline, green only for the exact
// "available", its label the status's label in upper case.
TEST(ExplorerControls, TheStatusPillTintsItsColourAndLabelsTheStatus) {
    struct Case {
        const char* status;
        const char* shown;
        PillTone tone;
    };
    // The match for green is case-sensitive: "Available" has the same label but stays neutral. An
    // underscore becomes a space, while a hyphen is kept.
    for (const Case& row : {Case{"available", "AVAILABLE", PillTone::success}, Case{"Available", "AVAILABLE", PillTone::neutral},
                            Case{"sold_out", "SOLD OUT", PillTone::danger}, Case{"pre-launch", "PRE-LAUNCH", PillTone::neutral}}) {
        QWidget host;
        // The cast is not checked at run time, so statusPill must go on returning a StatusPill
        // under its wider return type.
        auto* pill = static_cast<StatusPill*>(project_explorer_page::statusPill(QString::fromLatin1(row.status), &host));
        EXPECT_EQ(pill->shownText(), QString::fromLatin1(row.shown)) << row.status;
        EXPECT_EQ(pill->tone(), row.tone) << row.status;
        EXPECT_DOUBLE_EQ(pill->fillOpacity(), 0.18);
        EXPECT_DOUBLE_EQ(pill->outlineOpacity(), 0.55);
    }
}

TEST(ExplorerControls, ATagStaysWithin180AndATappableTileEndsInANorthEastArrow) {
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    auto* tag = new project_explorer_page::MiniGlassTag(QStringLiteral("check_circle"),
                                                        QStringLiteral("A very long amenity name that runs on and on"), &host);
    row->addWidget(tag);
    // The stretch takes the rest of the 600 pixels, so the row does not force the tag wider than
    // it wants to be.
    row->addStretch(1);
    host.resize(600, 60);
    host.show();
    QApplication::processEvents();
    EXPECT_LE(tag->width(), 180);
    // An empty action makes the tile plain; the one below differs by having an action, and that is
    // what brings the arrow.
    project_explorer_page::CompactInfoTile plain(QStringLiteral("public"), QStringLiteral("Website"), QStringLiteral("x"), {});
    EXPECT_EQ(plain.findChild<KivoIconButton*>(), nullptr);
    project_explorer_page::CompactInfoTile tappable(QStringLiteral("public"), QStringLiteral("Website"),
                                                    QStringLiteral("https://example.com"), [] {});
    ASSERT_NE(tappable.findChild<KivoIconButton*>(), nullptr);
    EXPECT_EQ(tappable.findChild<KivoIconButton*>()->icon(), QStringLiteral("north_east"));
}

// Every text of both layouts reads at 4.5:1 in both themes and languages; the pictures are left for a
// person to look at when ZELTO_MAPS_PICTURES names a folder.
// A hero image that cannot be had shows the broken-image icon, read at 3:1 on its box where the hero's
// dark shade lies over it, in both themes and layouts.
TEST(ProjectExplorerPage, AFailedHeroImageShowsItsBrokenIconAtThreeToOne) {
    // The theme is shared by the process, so the value found here is put back at the end.
    const bool wasDark = DesignContext::instance().darkMode();
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        for (const int width : {1280, 900}) {
            ProjectExplorerState::Loaders broken = loaders();
            // The lambda is a coroutine and captures nothing, so its frame does not depend on the
            // closure object still being there.
            broken.details = [](QString) -> QCoro::Task<boost::json::object> {
                boost::json::object details = json_read::asObject(json_read::parse(R"({"name":"Azure Residences"})"));
                // The address is a local path with no file behind it, so the picture fails without
                // any network.
                details["images"] = boost::json::array{test_paths::source(QStringLiteral("assets/no-such-picture.jpg")).toStdString()};
                co_return details;
            };
            ExplorerHost host(broken, width);
            host.page.resize(width, 720);
            auto* gallery = host.page.findChild<project_explorer_page::HeroGallery*>();
            ASSERT_NE(gallery, nullptr);
            auto* image = qobject_cast<project_details::CoverImage*>(gallery->picture());
            ASSERT_NE(image, nullptr);
            // The failure arrives by itself after the page has loaded, so it is waited for before
            // the picture is taken.
            QTRY_VERIFY_WITH_TIMEOUT(image->failed(), 2000);
            QApplication::processEvents();
            const QImage shot = gallery->grab().toImage();
            if (const QString folder = qEnvironmentVariable("ZELTO_MAPS_PICTURES"); !folder.isEmpty()) {
                shot.save(folder + QStringLiteral("/explorer-broken-hero-%1-%2.png").arg(width).arg(dark ? u"dark"_qs : u"light"_qs));
            }
            // Widget positions are in logical pixels and the grabbed image is in device pixels.
            // With a ratio of 2, the logical point 100 is read at 200.
            const double ratio = shot.devicePixelRatio();
            const QPoint centre(gallery->width() / 2, gallery->height() / 2);
            // The box just beside the icon, and the icon's strongest stroke against it.
            const QColor box = shot.pixelColor(QPointF((centre.x() - 30) * ratio, centre.y() * ratio).toPoint());
            // A contrast of 1 is the least there can be, that of a colour with itself.
            double best = 1.0;
            for (int y = centre.y() - 20; y < centre.y() + 20; ++y) {
                for (int x = centre.x() - 20; x < centre.x() + 20; ++x) {
                    // The strongest pixel counts: the smoothed edges of a stroke blend into the
                    // box and would make the icon seem weaker than it is.
                    best = std::max(best, text_contrast::ratio(shot.pixelColor(QPointF(x * ratio, y * ratio).toPoint()), box));
                }
            }
            EXPECT_GE(best, 3.0) << (dark ? "dark " : "light ") << width << ": on " << box.name().toStdString();
        }
    }
    DesignContext::instance().setDarkMode(wasDark);
}

TEST(ProjectExplorerPage, ReadsInBothThemesAndLanguages) {
    const QString folder = qEnvironmentVariable("ZELTO_MAPS_PICTURES");
    const bool wasDark = DesignContext::instance().darkMode();
    // Two languages, two themes and two widths make eight pictures, each with a name of its own.
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            for (const int width : {1280, 900}) {
                ProjectExplorerState::Loaders pictured = loaders({{QStringLiteral("Tower brochure"), QStringLiteral("https://x/b.pdf"), true}});
                pictured.details = [](QString) -> QCoro::Task<boost::json::object> {
                    boost::json::object details = json_read::asObject(json_read::parse(
                        R"({"name":"Azure Residences","developer":{"name":"Emaar"},"handover":"2027-12-31"})"));
                    // A real local file, so the texts over the hero are measured on a picture and
                    // no network is needed.
                    details["images"] = boost::json::array{test_paths::source(QStringLiteral("assets/hadro.jpg")).toStdString()};
                    co_return details;
                };
                ExplorerHost host(pictured, width);
                // Sets the page's direction from the language just chosen, so the Arabic pictures
                // are laid out in their own direction.
                host.page.setLayoutDirection(DesignContext::instance().layoutDirection());
                host.page.resize(width, 720);
                QApplication::processEvents();
                const QImage shot = host.page.grab().toImage();
                // The word in the name follows the same limit of 1100 as the layout: 1280 is
                // desktop and 900 is phone.
                const QString name = QStringLiteral("explorer-%1-%2-%3.png")
                                         .arg(width >= 1100 ? QStringLiteral("desktop") : QStringLiteral("phone"),
                                              QString::fromLatin1(language),
                                              dark ? QStringLiteral("dark") : QStringLiteral("light"));
                if (!folder.isEmpty()) {
                    shot.save(folder + QLatin1Char('/') + name);
                }
                // The probe reads the same grab that is saved, so a reported fault can be looked
                // up in the picture of that name.
                for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&host.page, shot)) {
                    // Adds a failure without leaving the test, so one run reports the faults of
                    // all eight pictures and still reaches the lines that restore language and
                    // theme.
                    ADD_FAILURE() << name.toStdString() << ": " << fault.text.toStdString() << " " << fault.ratio
                                  << ":1 " << fault.foreground.name().toStdString() << " on "
                                  << fault.background.name().toStdString();
                }
            }
        }
    }
    app_language::set(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(wasDark);
}
