// The native briefing's layout: the Live tab's stage beside the details where the page is wide, and the
// Recordings tab's library across the whole content width at every width.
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

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using briefing_tests::FakeBriefingApi;
using briefing_tests::FakeMedia;
using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

std::unique_ptr<NativeBriefingWorkspace> shownWorkspace(bool library, int width, bool arabic) {
    auto api = std::make_unique<FakeBriefingApi>();
    api->recordingsAnswer = [] {
        std::vector<BriefingRecording> all;
        for (int index = 0; index < 6; ++index) {
            auto recording = briefing_tests::recording(QStringLiteral("v%1").arg(index));
            recording.eventId = QStringLiteral("e%1").arg(index / 2);
            all.push_back(recording);
        }
        return all;
    };
    auto controller = std::make_unique<BriefingController>(std::move(api), std::make_unique<FakeMedia>(), std::make_unique<FakeMedia>());
    auto workspace = std::make_unique<NativeBriefingWorkspace>(library, std::nullopt, std::move(controller));
    workspace->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    workspace->resize(width, 900);
    workspace->show();
    return workspace;
}

// `inner`'s rectangle in `outer`'s coordinates.
QRect placed(const QWidget* inner, const QWidget* outer) { return QRect(inner->mapTo(outer, QPoint(0, 0)), inner->size()); }

}  // namespace

TEST(NativeBriefingWorkspaceLayout, RecordingsSpanTheContentWidthAndLiveKeepsTheStageBeside) {
    for (const char* language : {"en", "ar"}) {
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        for (const int width : {1440, 900}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(language)).arg(width).toStdString());
            auto library = shownWorkspace(true, width, std::string(language) == "ar");
            auto* sections = library->findChild<BriefingRecordingSections*>();
            ASSERT_NE(sections, nullptr);
            ASSERT_TRUE(pumpUntil([&] { return library->controller().recordings().size() == 6 && sections->isVisible(); }));
            QCoreApplication::processEvents();
            const auto* content = library->findChild<QScrollArea*>()->widget();
            EXPECT_EQ(sections->width(), content->width()) << "the library fills the content width";
            EXPECT_GT(content->width(), width - 60);
            EXPECT_EQ(BriefingRecordingSections::columnsFor(sections->width()), width >= 1440 ? 2 : 1);

            auto live = shownWorkspace(false, width, std::string(language) == "ar");
            ASSERT_TRUE(pumpUntil([&] { return live->controller().active(); }));
            QCoreApplication::processEvents();
            const auto* liveContent = live->findChild<QScrollArea*>()->widget();
            const QRect stage = placed(live->findChild<SectionCard*>(QStringLiteral("briefing_stage")), liveContent);
            const QRect details = placed(live->findChild<SectionCard*>(QStringLiteral("briefing_details")), liveContent);
            EXPECT_FALSE(live->findChild<BriefingRecordingSections*>()->isVisible());
            if (width >= 1440) {
                EXPECT_EQ(stage.top(), details.top()) << "side by side";
                EXPECT_NEAR(stage.width(), 3 * details.width(), 30) << "three to one";
                EXPECT_EQ(stage.left() > details.left(), std::string(language) == "ar") << "the stage at the start edge";
            } else {
                EXPECT_GT(details.top(), stage.bottom()) << "stacked";
                EXPECT_EQ(stage.width(), liveContent->width());
            }
        }
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST(NativeBriefingWorkspaceLayout, TheTabsAreTheFloatingBottomNavigationWithTheirIcons) {
    auto live = shownWorkspace(false, 1200, false);
    auto* tabs = live->findChild<KivoBottomNav*>(QStringLiteral("briefing_tabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0) << "Live first";
    // The portrait carries a progress indicator exactly while the briefing loads or opens.
    QCoreApplication::processEvents();
    EXPECT_EQ(live->findChild<QWidget*>(QStringLiteral("briefing_stage_progress"))->isVisibleTo(live.get()),
              live->controller().loading() || live->controller().opening());
    ASSERT_TRUE(pumpUntil([&] { return live->controller().active() && !live->controller().loading(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(live->findChild<QWidget*>(QStringLiteral("briefing_stage_progress"))->isVisibleTo(live.get()));
    ASSERT_EQ(tabs->slotControls().size(), 2);
    tabs->slotControls().at(1)->activate();
    ASSERT_TRUE(pumpUntil([&] { return live->controller().library(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // The selection pill slides to Recordings.
    QTest::qWait(450);
    const QRectF pill = tabs->pillGeometry();
    const QRect slot = tabs->slotControls().at(1)->geometry();
    EXPECT_NEAR(pill.center().x(), slot.center().x(), 6);
    EXPECT_TRUE(app_icons::has(QStringLiteral("sensors")));
    EXPECT_TRUE(app_icons::has(QStringLiteral("video_library")));
    EXPECT_TRUE(app_icons::has(QStringLiteral("stop")));
}

namespace {

class NativeBriefingReadFailureTest : public network_tests::NetworkFixture {
protected:
    // The live workspace over the real client against `base`, once its first read has ended.
    std::unique_ptr<NativeBriefingWorkspace> liveWorkspaceOn(const QString& base) {
        configure(base);
        (void)transport();
        auto api = std::make_unique<NativeBriefingApi>(QUrl(base + QStringLiteral("/api/")), QStringList());
        auto controller =
            std::make_unique<BriefingController>(std::move(api), std::make_unique<FakeMedia>(), std::make_unique<FakeMedia>());
        auto workspace = std::make_unique<NativeBriefingWorkspace>(false, std::nullopt, std::move(controller));
        workspace->resize(1200, 900);
        workspace->show();
        EXPECT_TRUE(pumpUntil([&] { return workspace->controller().active() && !workspace->controller().loading(); }, 10s));
        QCoreApplication::processEvents();
        return workspace;
    }

    // The failure panel's text when it shows with its Retry, else nothing.
    static std::optional<QString> failureShown(NativeBriefingWorkspace& workspace) {
        auto* panel = workspace.findChild<QWidget*>(QStringLiteral("briefing_failure"));
        auto* retry = workspace.findChild<QWidget*>(QStringLiteral("briefing_retry"));
        if (panel == nullptr || !panel->isVisible() || retry == nullptr || !retry->isVisible()) {
            return std::nullopt;
        }
        QStringList texts;
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts.join(u'|');
    }
};

}  // namespace

TEST_F(NativeBriefingReadFailureTest, AnUnreadableCurrentBriefingShowsTheFailureWithRetry) {
    const QString path = QStringLiteral("/api/mobile/v1/briefing/current");
    for (const char* body : {"{", R"({"item":[1]})", R"({"item":"soon"})", R"([])", R"({"other":{}})"}) {
        SCOPED_TRACE(body);
        LoopbackServer backend;
        backend.respond("GET", path, ScriptedResponse::text(200, QByteArray(body), "application/json"));
        backend.start();
        auto workspace = liveWorkspaceOn(backend.baseUrl());
        const std::optional<QString> shown = failureShown(*workspace);
        ASSERT_TRUE(shown.has_value()) << "no failure panel";
        EXPECT_TRUE(shown->contains(QStringLiteral("Briefing is temporarily unavailable. Try again."))) << shown->toStdString();
        workspace.reset();
        backend.stop();
    }
    StreamingServer endless({StreamingServer::Kind::Endless, QByteArray(R"({"item":{"title":")"), {}, 0});
    endless.start();
    auto workspace = liveWorkspaceOn(endless.baseUrl());
    EXPECT_TRUE(failureShown(*workspace).has_value()) << "an endless answer shows the failure too";
    workspace.reset();
    endless.stop();

    // The next good answer clears it.
    LoopbackServer backend;
    backend.respond("GET", path, ScriptedResponse::json(200, R"({"item":null})"));
    backend.start();
    auto recovered = liveWorkspaceOn(backend.baseUrl());
    EXPECT_FALSE(failureShown(*recovered).has_value());
    recovered.reset();
    backend.stop();
}
