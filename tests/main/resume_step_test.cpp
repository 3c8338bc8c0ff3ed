// The UI script's "resume": a page that follows the lifecycle sees the application leave and come back.
#include "main/app_driver.h"
#include "shell/app_lifecycle.h"
#include "ui_script/ui_script_verbs.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page that refreshes when the application comes back, as the pages that wait for the browser do.
class ReturningPage : public QWidget {
public:
    ReturningPage() {
        connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
            seen.push_back(state);
            refreshes += state == AppLifecycleState::resumed ? 1 : 0;
        });
    }
    std::vector<AppLifecycleState> seen;
    int refreshes = 0;
};

TEST(ResumeStep, APageThatFollowsTheLifecycleSeesTheReturn) {
    AppLifecycle::instance().resetForTests();
    ReturningPage page;
    page.show();
    const ui_script::Verb* resume = ui_script::verbNamed("resume");
    ASSERT_NE(resume, nullptr);
    ui_script::StepContext context{.window = &page, .app = &app_driver::appReach()};
    EXPECT_EQ(resume->run(context, QString()), ui_script::Outcome::done);
    EXPECT_EQ(page.seen, (std::vector<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::resumed}));
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_TRUE(AppLifecycle::instance().isForeground());
    AppLifecycle::instance().resetForTests();
}

}  // namespace
