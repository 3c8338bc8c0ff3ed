// The native briefing's layout: the stage and the information column (the details, then on the
// Recordings tab the recordings) side by side or stacked, each scrolling by itself where the page is tall
// enough, else one scrolling column.
#include "networks/network_task_driver.h"
#include "networks/network_test_support.h"

#include "kivo/controls/bottom_nav.h"
#include "ui/controls/tap_control.h"
#include "screens/briefings/briefing_recording_sections.h"
#include "screens/briefings/native_briefing_workspace.h"
#include "services/briefings/briefing_controller.h"
#include "services/briefings/briefing_test_doubles.h"
#include "ui/controls/app_icons.h"
#include "kivo/pages/section_card.h"
#include "ui/presentation/design_context.h"

#include "support/loopback/loopback_server.h"
#include "support/loopback/streaming_server.h"

#include <QAccessible>
#include <QLabel>
#include <QSlider>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using briefing_tests::FakeBriefingApi;
using briefing_tests::FakeMedia;
using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

// Shows whole workspaces and checks where their widgets stand and what they say, finding them by
// object name. The layout and control tests run the controller over a fake API and fake media,
// while the failure tests put the real client against a local server. The controller is moved into
// the workspace and reached again through it. Loading and layout both need the event loop, so the
// usual order is to show, pump until the controller has settled, process the remaining events, and
// then measure.
std::unique_ptr<NativeBriefingWorkspace> shownWorkspace(bool library, int width, bool arabic) {
    auto api = std::make_unique<FakeBriefingApi>();
    api->recordingsAnswer = [] {
        std::vector<BriefingRecording> all;
        for (int index = 0; index < 6; ++index) {
            auto recording = briefing_tests::recording(QStringLiteral("v%1").arg(index));
            // Whole-number division pairs the recordings: indexes 0 and 1 give e0, 2 and 3 give
            // e1, 4 and 5 give e2. So there are six recordings in three events.
            recording.eventId = QStringLiteral("e%1").arg(index / 2);
            all.push_back(recording);
        }
        return all;
    };
    auto controller = std::make_unique<BriefingController>(std::move(api), std::make_unique<FakeMedia>(), std::make_unique<FakeMedia>());
    auto workspace = std::make_unique<NativeBriefingWorkspace>(library, std::nullopt, std::move(controller));
    // Set before the first show, so the first layout is already mirrored for Arabic.
    workspace->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    workspace->resize(width, 900);
    workspace->show();
    return workspace;
}

// `inner`'s rectangle in `outer`'s coordinates.
QRect placed(const QWidget* inner, const QWidget* outer) { return QRect(inner->mapTo(outer, QPoint(0, 0)), inner->size()); }

}  // namespace

TEST(NativeBriefingWorkspaceLayout, TheRecordingsStandInTheInformationColumnOfEachArrangement) {
    // The three arrangements: the two parts beside each other, the stage above the information, or
    // both inside one scroll area.
    enum class Shape { sideBySide, stacked, oneColumn };
    struct Case {
        int width;
        int height;
        Shape shape;
    };
    // The body's size decides: tall enough for the stage and its information, they scroll apart.
    for (const char* language : {"en", "ar"}) {
        // The design context is one object for the whole process, so the language set here
        // outlasts the loop and is put back at the end of the test.
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        // Made a std::string first, because comparing two char pointers would compare addresses
        // and not text.
        const bool arabic = std::string(language) == "ar";
        // Both widths appear with a tall and a low height. 1440 is side by side at 1100 but one
        // column at 560; 900 is stacked at 1400 but one column at 700. So the width picks the
        // arrangement, and too little height takes either to the single column.
        for (const Case& c : {Case{1440, 1100, Shape::sideBySide}, Case{900, 1400, Shape::stacked}, Case{900, 700, Shape::oneColumn},
                              Case{1440, 560, Shape::oneColumn}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(language)).arg(c.width).arg(c.height).toStdString());
            auto library = shownWorkspace(true, c.width, arabic);
            // The workspace was first shown 900 high, so this also checks that the arrangement
            // follows a resize.
            library->resize(c.width, c.height);
            auto* sections = library->findChild<BriefingRecordingSections*>();
            ASSERT_NE(sections, nullptr);
            // The sections widget is found before its recordings have come, so finding it is not
            // enough: the wait covers the data and the visibility.
            ASSERT_TRUE(pumpUntil([&] { return library->controller().recordings().size() == 6 && sections->isVisible(); }));
            QCoreApplication::processEvents();
            auto* info = library->findChild<QWidget*>(QStringLiteral("briefing_info"));
            auto* stage = library->findChild<SectionCard*>(QStringLiteral("briefing_stage"));
            auto* details = library->findChild<SectionCard*>(QStringLiteral("briefing_details"));
            ASSERT_TRUE(info != nullptr && stage != nullptr && details != nullptr);
            EXPECT_TRUE(info->isAncestorOf(sections)) << "the recordings are part of the information column";
            // QRect::bottom() is the last row inside the rectangle. With details from 0 to 99, a
            // gap of 20 puts the recordings at 120, which meets the bound of 119.
            EXPECT_GE(placed(sections, info).top(), placed(details, info).bottom() + 20) << "20 under the details";
            EXPECT_EQ(sections->width(), info->width());
            auto* infoScroll = library->findChild<QScrollArea*>(QStringLiteral("briefing_info_scroll"));
            auto* stageScroll = library->findChild<QScrollArea*>(QStringLiteral("briefing_stage_scroll"));
            auto* single = library->findChild<QScrollArea*>(QStringLiteral("briefing_single_scroll"));
            ASSERT_TRUE(infoScroll != nullptr && stageScroll != nullptr && single != nullptr);
            // Both rectangles are taken in the workspace's coordinates, since the two widgets may
            // stand in different scroll areas and their own positions could not be compared.
            const QRect stageAt = placed(stage, library.get());
            const QRect infoAt = placed(info, library.get());
            switch (c.shape) {
            case Shape::sideBySide:
                EXPECT_EQ(infoScroll->widget(), info) << "the information scrolls by itself";
                // The information is itself the widget its area scrolls, while the stage stands
                // somewhere inside the widget of its own area; hence the two different checks.
                EXPECT_TRUE(stageScroll->widget()->isAncestorOf(stage));
                EXPECT_EQ(stageAt.top(), infoAt.top());
                EXPECT_NEAR(stageAt.width(), 3 * infoAt.width(), 30) << "three to one";
                {
                    // Sorts the two areas from left to right, as Arabic puts the information on
                    // the left. The gap can then be computed in one way for both directions.
                    const QRect first = arabic ? infoScroll->geometry() : stageScroll->geometry();
                    const QRect second = arabic ? stageScroll->geometry() : infoScroll->geometry();
                    // right() is the last column inside, so one more is taken off: an area from 0
                    // to 99 and the next one at 120 give 120 - 99 - 1 = 20.
                    EXPECT_EQ(second.left() - first.right() - 1, 20) << "20 apart";
                }
                // Compared with `arabic` itself, so one line demands the stage on the right in
                // Arabic and on the left in English.
                EXPECT_EQ(stageAt.left() > infoAt.left(), arabic) << "the stage at the start edge";
                EXPECT_EQ(BriefingRecordingSections::columnsFor(sections->width()), 1) << "a quarter of the width holds one column";
                break;
            case Shape::stacked:
                EXPECT_EQ(infoScroll->widget(), info);
                EXPECT_GE(infoAt.top(), stageAt.bottom() + 16) << "the information under the stage";
                EXPECT_EQ(stageScroll->width(), infoScroll->width()) << "both C wide";
                break;
            case Shape::oneColumn:
                EXPECT_TRUE(single->widget()->isAncestorOf(stage));
                EXPECT_TRUE(single->widget()->isAncestorOf(info)) << "one scroll view for both";
                // Measured inside the scrolled widget, where the positions do not depend on how
                // far the area has scrolled. mapTo needs an ancestor, which the two checks above
                // establish.
                EXPECT_GE(placed(info, single->widget()).top(), placed(stage, single->widget()).bottom() + 16);
                // The cap matters for the 1440 case; at a width of 900 the page itself is already
                // narrower.
                EXPECT_LE(stage->width(), 1200);
                break;
            }
        }
    }
    // Puts the shared language back to English for the tests that run after this one.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST(NativeBriefingWorkspaceLayout, TheLiveTabShowsNoRecordings) {
    auto live = shownWorkspace(false, 1200, false);
    ASSERT_TRUE(pumpUntil([&] { return live->controller().active(); }));
    QCoreApplication::processEvents();
    // The Live tab has the recordings widget too, but hidden, so the check is on its visibility
    // and not on its absence.
    EXPECT_FALSE(live->findChild<BriefingRecordingSections*>()->isVisible());
    EXPECT_TRUE(live->findChild<QWidget*>(QStringLiteral("briefing_open_recordings"))->isVisible());
}

TEST(NativeBriefingWorkspaceLayout, TheTabsAreTheFloatingBottomNavigationWithTheirIcons) {
    auto live = shownWorkspace(false, 1200, false);
    auto* tabs = live->findChild<KivoBottomNav*>(QStringLiteral("briefing_tabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0) << "Live first";
    // The portrait carries a progress indicator exactly while the briefing loads or opens.
    QCoreApplication::processEvents();
    // Compared with the controller and not with a fixed value, since the load may or may not have
    // ended after one round of events.
    EXPECT_EQ(live->findChild<QWidget*>(QStringLiteral("briefing_stage_progress"))->isVisibleTo(live.get()),
              live->controller().loading() || live->controller().opening());
    ASSERT_TRUE(pumpUntil([&] { return live->controller().active() && !live->controller().loading(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(live->findChild<QWidget*>(QStringLiteral("briefing_stage_progress"))->isVisibleTo(live.get()));
    ASSERT_EQ(tabs->slotControls().size(), 2);
    // Works the second tab through its own control, so the whole path from the tab to the
    // controller's library state is covered.
    tabs->slotControls().at(1)->activate();
    ASSERT_TRUE(pumpUntil([&] { return live->controller().library(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // The selection pill slides to Recordings.
    QTest::qWait(450);
    const QRectF pill = tabs->pillGeometry();
    const QRect slot = tabs->slotControls().at(1)->geometry();
    EXPECT_NEAR(pill.center().x(), slot.center().x(), 6);
    // Checks that the icon set knows these names, since a name alone would not show that there is
    // something to draw.
    EXPECT_TRUE(app_icons::has(QStringLiteral("sensors")));
    EXPECT_TRUE(app_icons::has(QStringLiteral("video_library")));
    EXPECT_TRUE(app_icons::has(QStringLiteral("stop")));
}

namespace {

// Runs the workspace over the real client, so that answers which cannot be read pass through its
// actual parsing. The media stay fakes, as these tests play nothing.
class NativeBriefingReadFailureTest : public network_tests::NetworkFixture {
protected:
    // The live workspace over the real client against `base`, once its first read has ended.
    std::unique_ptr<NativeBriefingWorkspace> liveWorkspaceOn(const QString& base) {
        // The base is configured before transport() is called, so the transport is first asked for
        // with this server's address in place.
        configure(base);
        (void)transport();
        auto api = std::make_unique<NativeBriefingApi>(QUrl(base + QStringLiteral("/api/")), QStringList());
        auto controller =
            std::make_unique<BriefingController>(std::move(api), std::make_unique<FakeMedia>(), std::make_unique<FakeMedia>());
        auto workspace = std::make_unique<NativeBriefingWorkspace>(false, std::nullopt, std::move(controller));
        workspace->resize(1200, 900);
        workspace->show();
        // An EXPECT, because a gtest ASSERT returns without a value and cannot stand in a function
        // that returns one. The limit of ten seconds also covers the answer that does not end,
        // which the client must give up by itself.
        EXPECT_TRUE(pumpUntil([&] { return workspace->controller().active() && !workspace->controller().loading(); }, 10s));
        QCoreApplication::processEvents();
        return workspace;
    }

    // The failure panel's text when it shows with its Retry, else nothing.
    static std::optional<QString> failureShown(NativeBriefingWorkspace& workspace) {
        auto* panel = workspace.findChild<QWidget*>(QStringLiteral("briefing_failure"));
        auto* retry = workspace.findChild<QWidget*>(QStringLiteral("briefing_retry"));
        // The text counts only when the panel and its Retry are both on screen. A panel without a
        // way to try again gives nullopt, and the caller's check fails.
        if (panel == nullptr || !panel->isVisible() || retry == nullptr || !retry->isVisible()) {
            return std::nullopt;
        }
        QStringList texts;
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        // The labels are joined into one string, so a test can look for a sentence without knowing
        // which label holds it.
        return texts.join(u'|');
    }
};

}  // namespace

TEST_F(NativeBriefingReadFailureTest, AnUnreadableCurrentBriefingShowsTheFailureWithRetry) {
    const QString path = QStringLiteral("/api/mobile/v1/briefing/current");
    // Five ways to be unreadable: JSON cut short, an item that is an array, an item that is text,
    // a list at the top, and an object with no item. The status is 200 each time, so the failure
    // must come from reading the body.
    for (const char* body : {"{", R"({"item":[1]})", R"({"item":"soon"})", R"([])", R"({"other":{}})"}) {
        SCOPED_TRACE(body);
        LoopbackServer backend;
        backend.respond("GET", path, ScriptedResponse::text(200, QByteArray(body), "application/json"));
        backend.start();
        auto workspace = liveWorkspaceOn(backend.baseUrl());
        const std::optional<QString> shown = failureShown(*workspace);
        ASSERT_TRUE(shown.has_value()) << "no failure panel";
        EXPECT_TRUE(shown->contains(QStringLiteral("Briefing is temporarily unavailable. Try again."))) << shown->toStdString();
        // The workspace goes before its server stops, so it does not see the connection close
        // while it is being checked.
        workspace.reset();
        backend.stop();
    }
    // Opens a title string and does not close it, so the answer cannot become complete JSON
    // however long the client reads.
    StreamingServer endless({StreamingServer::Kind::Endless, QByteArray(R"({"item":{"title":")"), {}, 0});
    endless.start();
    auto workspace = liveWorkspaceOn(endless.baseUrl());
    EXPECT_TRUE(failureShown(*workspace).has_value()) << "an endless answer shows the failure too";
    workspace.reset();
    endless.stop();

    // The next good answer clears it.
    LoopbackServer backend;
    // A null item is a good answer meaning there is no briefing, unlike the object with no item
    // above, which is a failure. The difference is between null and absent.
    backend.respond("GET", path, ScriptedResponse::json(200, R"({"item":null})"));
    backend.start();
    // This is a new workspace on a new server, so it shows that a good answer leaves no failure
    // panel up.
    auto recovered = liveWorkspaceOn(backend.baseUrl());
    EXPECT_FALSE(failureShown(*recovered).has_value());
    recovered.reset();
    backend.stop();
}

TEST(NativeBriefingWorkspaceControls, ARecordingsSliderSeeksAtEveryChangeAndReadsItsSeconds) {
    auto api = std::make_unique<FakeBriefingApi>();
    const BriefingRecording chosen = briefing_tests::recording(QStringLiteral("v1"));
    api->recordingsAnswer = [chosen] { return std::vector<BriefingRecording>{chosen}; };
    auto video = std::make_unique<FakeMedia>();
    // Taken before the pointer is moved into the controller. It stays usable as long as the
    // workspace, which owns the controller, is alive.
    FakeMedia* media = video.get();
    auto controller = std::make_unique<BriefingController>(std::move(api), std::make_unique<FakeMedia>(), std::move(video));
    NativeBriefingWorkspace workspace(true, chosen, std::move(controller));
    workspace.resize(1200, 900);
    workspace.show();
    // Opened from the academy with a recording: the list loads, then it plays by itself.
    ASSERT_TRUE(pumpUntil([&] { return workspace.controller().recording().has_value() && !workspace.controller().opening(); }));
    QCoreApplication::processEvents();
    auto* slider = workspace.findChild<QSlider*>(QStringLiteral("briefing_position"));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisible()) << "a recording shows its slider, not Live now";
    EXPECT_EQ(slider->maximum(), 3600) << "up to its duration in whole seconds";
    // A key step (not a drag) seeks too, and the slider reads the position in seconds.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(media->position(), std::chrono::milliseconds(std::chrono::seconds(slider->value())));
    // Shows that the key really moved the slider; without it the comparison above would also pass
    // with both sides at 0.
    EXPECT_GT(slider->value(), 0);
    QAccessibleInterface* readout = QAccessible::queryAccessibleInterface(slider);
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->text(QAccessible::Value), QString::number(slider->value()) + QStringLiteral(" seconds"));
    // Space toggles the video.
    ASSERT_TRUE(media->playing());
    // Sent to the workspace and not to the slider, so the shortcut belongs to the page. The video
    // was checked to be playing first, so the stop can be put down to the key.
    QTest::keyClick(&workspace, Qt::Key_Space);
    EXPECT_FALSE(media->playing());
}
