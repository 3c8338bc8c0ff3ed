// The demo back end's server-driven blocks read by the app's own reader: every placement of the home
// and profile pages is filled, every card kind appears, and the events are accepted.
#include "demo_backend_process.h"

#include "models/home_blocks/app_dynamic_block.h"
#include "networks/rest_apis_blocks.h"

#include <set>

using namespace demo_backend_tests;

// One request asks for all placements at once and the answer is split up by placement name. Each
// page placement needs at least one block, while the five kinds only have to appear across all
// placements together.
TEST(DemoBlocks, EveryPagePlacementIsFilledWithEveryKindOfCard) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // The last name belongs to no page. The answer must still list it, with no blocks, instead of
    // leaving it out or failing the whole request.
    const QStringList placements = {
        QStringLiteral("home_top_banner"),
        QStringLiteral("home_quick_actions"),
        QStringLiteral("home_before_subscription"),
        QStringLiteral("home_after_services"),
        QStringLiteral("home_bottom_banner"),
        QStringLiteral("profile_top_banner"),
        QStringLiteral("profile_quick_actions"),
        QStringLiteral("profile_account_section"),
        QStringLiteral("profile_support_section"),
        QStringLiteral("profile_bottom_banner"),
        QStringLiteral("nowhere"),
    };
    const Answer answer =
        backend.call("GET", rest_apis::appDynamicBlocksPath(placements, QStringLiteral("desktop"),
                                                            QStringLiteral("en"), std::nullopt));
    ASSERT_EQ(answer.status, 200);
    const AppDynamicBlocksByPlacement read = app_dynamic_blocks::placementsFromAnswer(answer.object());
    std::set<std::string> kinds;
    for (const QString& placement : placements) {
        // Fatal because the at() calls below need the entry to exist.
        ASSERT_TRUE(read.contains(placement)) << placement.toStdString();
        if (placement == u"nowhere") {
            EXPECT_TRUE(read.at(placement).empty());
            continue;
        }
        EXPECT_FALSE(read.at(placement).empty()) << placement.toStdString();
        for (const AppDynamicBlock& block : read.at(placement)) {
            // The first test that holds decides, so a block counts for exactly one kind; "card" is
            // what remains when none of the four holds.
            kinds.insert(block.isBannerLike()  ? "banner"
                         : block.isAlertLike() ? "alert"
                         : block.isTileLike()  ? "tile"
                         : block.isImageLike() ? "image"
                                               : "card");
            // The request asked for English, yet every block must have a title to show in Arabic
            // too.
            EXPECT_FALSE(block.localizedTitle(QStringLiteral("ar")).isEmpty());
        }
    }
    // Compares whole sets, so one missing kind fails the test.
    EXPECT_EQ(kinds, (std::set<std::string>{"alert", "banner", "card", "image", "tile"}));

    const Answer event =
        backend.call("POST", QStringLiteral("app-blocks/9101/event"), R"({"event_type":"click"})");
    EXPECT_EQ(event.status, 200);
    EXPECT_TRUE(event.object().at("status").as_bool());
}
