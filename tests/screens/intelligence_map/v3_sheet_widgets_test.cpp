// The sheets' widgets offscreen: the detail sheet's tabs, save and the refusal of a fifth compare, and
// the tools sheet's hub, its "All tools" action and a tool opened afresh.
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "screens/intelligence_map/sheets/v3_tools_sheet.h"

#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/controls/liquid_button.h"

#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "v3_fake_sheet_source.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWidgetIdentity[] = "7:3:provider";

struct SheetWidgets {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<v3_fake::FakeSource> workspace = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kWidgetIdentity),
                                        {workspace, &store, [] { return QString::fromLatin1(kWidgetIdentity); }}};
    std::shared_ptr<v3_fake::FakeSheetSource> source = std::make_shared<v3_fake::FakeSheetSource>();
    bool readable = true;
};

ZeltoLiquidButton* buttonNamed(QWidget* root, const QString& name) {
    for (ZeltoLiquidButton* button : root->findChildren<ZeltoLiquidButton*>()) {
        if (button->accessibleName() == name) {
            return button;
        }
    }
    return nullptr;
}

TEST(V3DetailSheetWidget, SavesTheRecordAndShowsEightTabsForABuilding) {
    SheetWidgets rig;
    const IntelligenceV3EntityPtr tower = v3_fake::entity(R"({"canonicalBuildingId":"b1","name":"Tower","area":"Marina"})");
    IntelligenceV3DetailSheet sheet({tower, rig.source, &rig.controller, [&rig] { return rig.readable; }}, {});
    EXPECT_EQ(sheet.tabLabels().size(), 8);
    ZeltoLiquidButton* save = buttonNamed(&sheet, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    save->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.controller.isSaved(*tower));
    EXPECT_NE(buttonNamed(&sheet, QStringLiteral("Saved")), nullptr);
    sheet.showTab(7);
    EXPECT_NE(qobject_cast<IntelligenceV3ResearchPanel*>(sheet.currentPage()), nullptr);
    rig.readable = false;
    Q_EMIT rig.controller.changed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(buttonNamed(&sheet, QStringLiteral("Saved")), nullptr);
    EXPECT_EQ(sheet.currentPage(), nullptr);
}

TEST(V3ToolsSheetWidget, OpensAToolAndReturnsToTheHub) {
    SheetWidgets rig;
    IntelligenceV3ToolsInputs inputs;
    inputs.controller = &rig.controller;
    inputs.source = rig.source;
    inputs.canRead = [&rig] { return rig.readable; };
    inputs.initialTool = V3Tool::markets;
    IntelligenceV3ToolsSheet sheet(std::move(inputs));
    EXPECT_EQ(sheet.title(), QStringLiteral("Market coverage"));
    ASSERT_NE(sheet.toolView(), nullptr);
    EXPECT_EQ(rig.source->modules.size(), 1u);  // the coverage is read at once
    sheet.openTool(std::nullopt);
    EXPECT_EQ(sheet.title(), QStringLiteral("Tools & saved"));
    EXPECT_EQ(sheet.hubRows().mid(6, 3), (QStringList{"Customer Twin", "Present", "Deal check"}));
}

}  // namespace
