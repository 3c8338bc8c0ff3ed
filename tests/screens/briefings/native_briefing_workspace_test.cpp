// The native briefing's layout: the Live tab's stage beside the details where the page is wide, and the
// Recordings tab's library across the whole content width at every width.
#include "networks/network_task_driver.h"

#include "screens/briefings/briefing_recording_sections.h"
#include "screens/briefings/native_briefing_workspace.h"
#include "services/briefings/briefing_controller.h"
#include "services/briefings/briefing_test_doubles.h"
#include "kivo/pages/section_card.h"
#include "ui/presentation/design_context.h"

#include <QScrollArea>

#include <gtest/gtest.h>

using briefing_tests::FakeBriefingApi;
using briefing_tests::FakeMedia;
using network_tests::pumpUntil;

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
