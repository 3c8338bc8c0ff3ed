// The insight views offscreen: the home slider's cards, carousel keys and disabled actions, the brief
// dialog (its switches, and a failed save that opens it again with what was typed), and the insight
// page's hand-off to the agent.
#include "screens/insights/insight_preferences_dialog.h"
#include "screens/insights/property_insight_page.h"
#include "screens/insights/property_insights_home_slider.h"
#include "support/shown_dialogs.h"

#include "components/home/home_cards.h"
#include "components/home/home_carousel_chrome.h"
#include "components/home/home_insight_disclosure.h"
#include "platform/platform_services.h"
#include "services/insights/insight_test_support.h"
#include "services/insights/property_insight_controller.h"
#include "services/insights/property_insight_home_cache.h"
#include "shell/app_lifecycle.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "kivo/controls/icon_button.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace insight_views_tests {
using namespace insight_tests;
namespace {

const char* kInsight = R"({"ok":true,"insight":{"id":"0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21","revision":"4",
    "title":{"en":"Below similar buildings"},"summary":{"en":"Cheaper than nearby"},"confidence":"supported",
    "subject":{"name":"Marina Gate","area":"Dubai Marina"},"analysis":{"reason":{"en":"Priced under the median"}},
    "evidence":[{"field":"relative_gap","value":-8,"unit":"%"}],"expires_at":"2099-01-01T00:00:00Z"}})";

class InsightViewsTest : public ::testing::Test {
protected:
    fakes::FakePlatform platform;
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    ScopedToken token;
    ScriptedServer server;
    PropertyInsightHomeCache cache;
    bool allowed = true;
    QString identity = QStringLiteral("42:7:provider");

    InsightViewsTest() {
        platform_services::setRegistry(&platform.registry());
        AppLifecycle::instance().resetForTests();
    }
    ~InsightViewsTest() override { platform_services::setRegistry(nullptr); }

    InsightSliderEnvironment environment() {
        InsightSliderEnvironment env;
        env.allowed = [this] { return allowed; };
        env.identity = [this] { return identity; };
        env.session = [] { return QStringLiteral("token-1"); };
        env.makeRepository = [this] { return std::make_unique<PropertyInsightRepository>(server.sender()); };
        env.cache = &cache;
        env.foreground = [] { return true; };
        return env;
    }

    void advance(std::chrono::milliseconds step) {
        settle();
        clock.advance(step);
        settle();
    }
};

TEST_F(InsightViewsTest, TheSliderShowsItsCardsAndTheCarouselTakesArrowKeys) {
    server.answers = {{200, feedBody("ready", 3)}};
    PropertyInsightsHomeSlider slider({}, nullptr, environment());
    slider.resize(720, 420);
    slider.show();
    QTest::qWait(10);
    advance(50ms);
    EXPECT_FALSE(slider.refreshButton()->isEnabled()) << "no refresh while a load runs";
    EXPECT_FALSE(slider.busyRow()->isHidden());
    EXPECT_TRUE(slider.emptyCard()->isHidden());
    advance(1s);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(slider.refreshButton()->isEnabled());
    ASSERT_NE(slider.carousel(), nullptr);
    EXPECT_EQ(slider.carousel()->count(), 3);
    EXPECT_EQ(slider.findChild<QWidget*>(QStringLiteral("home-insights-toggle")), nullptr) << "the desktop block does not fold";

    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(slider.carousel()->handleKey(&right));
    EXPECT_EQ(slider.carousel()->index(), 1);
    slider.carousel()->setLayoutDirection(Qt::RightToLeft);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_TRUE(slider.carousel()->handleKey(&left));
    EXPECT_EQ(slider.carousel()->index(), 2) << "right to left: left shows the next card";
    EXPECT_TRUE(slider.carousel()->handleKey(&left)) << "an arrow at the end is taken";
    EXPECT_EQ(slider.carousel()->index(), 2);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    EXPECT_FALSE(slider.carousel()->handleKey(&repeat)) << "held keys do not repeat";

    // The same insights again keep the page.
    (void)slider.state().controller()->load({.refresh = true});
    advance(1s);
    EXPECT_EQ(slider.carousel()->index(), 2);

    allowed = false;
    advance(1s);
    EXPECT_TRUE(slider.disclosure()->isHidden()) << "without access the block shows nothing";
}

TEST(InsightIcons, EveryIconTheInsightViewsDrawIsInTheIconSet) {
    for (const char* name : {"shield", "auto_awesome", "explore", "schedule", "history", "hub", "expand_more", "expand_less",
                             "tune", "refresh"}) {
        EXPECT_TRUE(app_icons::has(QString::fromLatin1(name))) << name;
    }
}

TEST_F(InsightViewsTest, TheMobileBlockStartsFoldedAndDoesNotLoadUntilOpened) {
    PropertyInsightsHomeSlider slider({.stacked = false, .compact = true, .collapsible = true, .startCollapsed = true}, nullptr,
                                      environment());
    slider.resize(380, 300);
    slider.show();
    advance(2s);
    const auto* toggle = slider.findChild<KivoIconButton*>(QStringLiteral("home-insights-toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->icon(), QStringLiteral("expand_more")) << "a folded block offers to open below";
    EXPECT_TRUE(server.requests.isEmpty());
    slider.state().refresh();
    advance(1s);
    EXPECT_FALSE(slider.state().expanded() == false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the folded header is gone
    const auto* fold = slider.findChild<KivoIconButton*>(QStringLiteral("home-insights-toggle"));
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(fold->icon(), QStringLiteral("expand_less"));
    ASSERT_FALSE(server.requests.isEmpty());
}

QDialog* openDialog() {
    for (int turn = 0; turn < 20; ++turn) {
        QApplication::processEvents();
        if (QDialog* dialog = shown_dialogs::named(QStringLiteral("insight_preferences_dialog"))) {
            return dialog;
        }
    }
    return nullptr;
}

TEST_F(InsightViewsTest, AFailedSaveReopensTheBriefWithWhatWasTypedAndTheFailure) {
    server.answers = {{503, R"({"ok":false})"}, {200, R"({"ok":true,"status":"generating","items":[]})"}};
    PropertyInsightRepository repository(server.sender());
    PropertyInsightController controller(&repository, [this] { return allowed; }, [this] { return identity; }, std::nullopt,
                                         [] { return true; }, std::nullopt);
    QWidget host;
    host.resize(600, 600);
    host.show();
    QCoro::Task<void> showing = property_insight_preferences::showPropertyInsightPreferences(&host, &controller);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<InsightPreferencesView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->brief().notifications);
    EXPECT_FALSE(view->brief().push);
    EXPECT_FALSE(view->pushRow()->isEnabled() == false) << "push may be turned on while notifications are on";
    view->areasField()->lineEdit()->setText(QStringLiteral("Marina, JVC"));
    view->budgetField()->lineEdit()->setText(QStringLiteral("١٬٥٠٠٬٠٠٠"));
    Q_EMIT view->pushRow()->toggled(true);
    Q_EMIT view->notificationsRow()->toggled(false);
    EXPECT_FALSE(view->brief().push) << "notifications off turns push off";
    EXPECT_FALSE(view->pushRow()->isEnabled());
    dialog->findChild<TapControl*>(QStringLiteral("insight_brief_save"))->activate();
    advance(1s);

    QDialog* again = openDialog();
    ASSERT_NE(again, nullptr) << "the dialog opens again after the failed save";
    auto* second = again->findChild<InsightPreferencesView*>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->areasField()->text(), u"Marina, JVC");
    EXPECT_EQ(second->budgetField()->text(), u"١٬٥٠٠٬٠٠٠");
    EXPECT_FALSE(second->brief().notifications);
    EXPECT_FALSE(second->failureLine()->isHidden());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, u"v1/property-insights/preferences");

    // Too many areas keep the dialog open with the area message; a valid brief is sent once.
    second->areasField()->lineEdit()->setText(QStringLiteral("a,b,c,d,e,f,g,h,i,j,k"));
    again->findChild<TapControl*>(QStringLiteral("insight_brief_save"))->activate();
    settle();
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(second->areasField()->error(), u"Use up to ten short area names.");
    second->areasField()->lineEdit()->setText(QStringLiteral("Marina"));
    again->findChild<TapControl*>(QStringLiteral("insight_brief_save"))->activate();
    advance(1s);
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(InsightViewsTest, SigningOutClosesTheBriefWithoutSaving) {
    PropertyInsightRepository repository(server.sender());
    PropertyInsightController controller(&repository, [this] { return allowed; }, [this] { return identity; }, std::nullopt,
                                         [] { return true; }, std::nullopt);
    QWidget host;
    host.show();
    QCoro::Task<void> showing = property_insight_preferences::showPropertyInsightPreferences(&host, &controller);
    ASSERT_NE(openDialog(), nullptr);
    identity = QStringLiteral("43:7:provider");
    QTest::qWait(400);
    settle();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(InsightViewsTest, AskZeltoOpensTheAgentBoundToTheInsight) {
    struct Opened {
        QString id, revision, label, prompt;
    };
    std::optional<Opened> opened;
    PropertyInsightPage::setAgentOpener([&](QWidget*, const QString& id, const QString& revision, const QString& label,
                                            const QString& prompt) { opened = Opened{id, revision, label, prompt}; });
    server.answers = {{200, kInsight}};
    PropertyInsightRepository repository(server.sender());
    InsightPageEnvironment env;
    env.allowed = [this] { return allowed; };
    env.identity = [this] { return identity; };
    env.detail = [&repository](QString id) { return repository.detail(std::move(id)); };
    PropertyInsightPage page(QStringLiteral("0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21"), nullptr, env);
    page.resize(900, 800);
    page.show();
    advance(1s);
    ASSERT_NE(page.askButton(), nullptr);
    EXPECT_TRUE(page.askButton()->isEnabled());
    const auto labels = page.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == u"8% below similar buildings"; }));
    page.askButton()->activate();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, u"0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21");
    EXPECT_EQ(opened->revision, u"4");
    EXPECT_EQ(opened->label, u"Marina Gate · Dubai Marina");
    EXPECT_EQ(opened->prompt, u"Help me assess this opportunity and its risks.");

    // After a sign-out the page says so and the hand-off does nothing.
    opened.reset();
    allowed = false;
    page.state().accessChanged();
    settle();
    EXPECT_NE(page.findChild<QLabel*>(QStringLiteral("insight_access_gone")), nullptr);
    page.askZelto();
    EXPECT_FALSE(opened);
    PropertyInsightPage::setAgentOpener({});
}


TEST_F(InsightViewsTest, AFailureOffersRetryCentredAndTheDataDetailsFoldByTheirHeader) {
    server.answers = {{410, R"({"ok":false})"}, {200, kInsight}};
    PropertyInsightRepository repository(server.sender());
    InsightPageEnvironment env;
    env.allowed = [this] { return allowed; };
    env.identity = [this] { return identity; };
    env.detail = [&repository](QString id) { return repository.detail(std::move(id)); };
    PropertyInsightPage page(QStringLiteral("0b5c8e9a-1f2d-4c3b-9a8e-7d6c5b4a3f21"), nullptr, env);
    page.resize(900, 800);
    page.show();
    advance(1s);
    auto* message = page.findChild<QLabel*>(QStringLiteral("insight_error"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), u"This insight has expired. Refresh your Home insights.");
    auto* retry = page.findChild<KivoTextButton*>(QStringLiteral("insight_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->label(), u"Retry");
    // The message and its button stand in the middle of the body, not at its top.
    EXPECT_GT(message->mapTo(&page, QPoint(0, 0)).y(), 300);
    retry->activate();
    advance(1s);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("insight_error")), nullptr);
    ASSERT_NE(page.askButton(), nullptr);
    EXPECT_EQ(page.askButton()->icon(), u"hub");

    // About this data starts folded; its header (the whole row, by keyboard too) unfolds it.
    auto* header = page.findChild<TapControl*>(QStringLiteral("insight_data_details_toggle"));
    ASSERT_NE(header, nullptr);
    const auto coverageLine = [&page] {
        const auto labels = page.findChildren<QLabel*>();
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [](QLabel* l) { return l->text() == u"Data coverage was not provided."; });
        return found == labels.end() ? nullptr : *found;
    };
    ASSERT_NE(coverageLine(), nullptr);
    EXPECT_FALSE(coverageLine()->isVisibleTo(&page));
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_TRUE(coverageLine()->isVisibleTo(&page));
    header->activate();
    EXPECT_FALSE(coverageLine()->isVisibleTo(&page));
}

}  // namespace
}  // namespace insight_views_tests
