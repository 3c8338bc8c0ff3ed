// The second-generation publishing dashboard: the target picker's taps, the credits and platforms pills
// (singular, plural, rounding), the brief banner and badges, loads (failure panel only without data, the
// platforms failing stores neither, silent loads say nothing), the page offscreen with its Platforms
// card behind its own control, and a card pressed while a silent reload answers: the same widget,
// updated in place, keeps its focus and opens its page on release.
#include "services/module_controls_test_support.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/status_pill.h"
#include "screens/zelto_media/v2/yevo_v2_dashboard_page.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "support/test_gate.h"
#include "ui/presentation/design_context.h"
#include "kivo/indicators/loaders.h"
#include "screens/zelto_media/v2/yevo_v2_widgets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/measure_size.h"
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace module_controls_test;

namespace {

// Tests the dashboard from the inside out: the kit's controls and rules, then the state object
// with scripted sources, then the whole page, and last the page inside a navigator. The sources
// return finished, failing or gated tasks, and lambdas that read local flags let one test change
// the answer between loads. The dashRowTitles(), dashPillTexts() and dashBadgeNames() helpers read
// the widget tree as a user would see it, leaving out what is hidden. Page tests call dashSettle()
// after each action, since loads and rebuilds finish through the event loop.
template <typename T>
QCoro::Task<T> dashReady(T value) {
    co_return value;
}

// Answers once `gate` opens.
template <typename T>
QCoro::Task<T> dashHeld(const TestGate* gate, T value) {
    // The value was copied into the coroutine when the source was called, so what is answered is
    // fixed then, not when the gate opens. The gate is held by pointer and must outlive the task.
    co_await gate->opened();
    co_return value;
}

template <typename T>
QCoro::Task<T> dashFailing(QString message) {
    // Stored in the task because the co_return below makes this a coroutine, so the load meets the
    // failure when it awaits the overview or the platforms.
    throw std::runtime_error(message.toStdString());
    co_return T{};
}

void dashSettle(int turns = 40) {
    for (int turn = 0; turn < turns; ++turn) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Each turn also carries out deferred deletions, which processEvents() leaves pending when
        // called outside a running loop. Replaced widgets would otherwise still turn up in the
        // searches below. The one-millisecond sleep gives timers a chance to fall due.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// Expiry is set apart from the status, so a connection can say "active" and still be expired.
YevoV2Connection dashConnection(const char* platform, const char* status, bool expired = false) {
    YevoV2Connection c;
    c.platform = QString::fromLatin1(platform);
    c.status = QString::fromLatin1(status);
    c.isExpired = expired;
    return c;
}

// An empty balance is not the same input as 0.0, though the pill shows "0 credits" for a missing
// balance.
YevoOverviewData dashOverview(bool briefDone, std::optional<double> balance) {
    YevoOverviewData data;
    data.profile.brandName = QStringLiteral("Layla Haddad");
    data.profile.onboardingCompleted = briefDone;
    data.credits.availableBalance = balance;
    return data;
}

YevoV2DashboardSources dashSources(YevoOverviewData data, YevoV2PlatformsData platforms) {
    // Both lambdas hold copies, so the page may load again after the caller's objects are gone and
    // gets the same answer each time. The overview comes first, the platforms second.
    return {[data] { return dashReady(data); }, [platforms] { return dashReady(platforms); }};
}

// The banner and the navigation cards shown, in their order.
QStringList dashRowTitles(const QWidget* root) {
    QStringList titles;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        // Asks whether the widget would show if root did, so a hidden parent in between counts
        // too. This is how a card that is still in the tree but switched off drops out of the
        // list.
        if (!widget->isVisibleTo(root)) {
            continue;
        }
        if (const auto* row = qobject_cast<const ListRow*>(widget)) {
            titles.append(row->titleLabel()->text());
        } else if (const auto* card = qobject_cast<const YevoV2NavCard*>(widget)) {
            titles.append(card->titleLabel()->text());
        }
    }
    return titles;
}

QStringList dashPillTexts(const QWidget* root) {
    QStringList texts;
    for (const YevoV2Pill* pill : root->findChildren<YevoV2Pill*>()) {
        // The page keeps pills for badges that are not in use, and findChildren() returns these as
        // well; the visibility check leaves them out.
        if (pill->isVisibleTo(root)) {
            texts.append(pill->text());
        }
    }
    return texts;
}

// The connected platforms' badges under the pills, in their order.
QStringList dashBadgeNames(const QWidget* root) {
    QStringList names;
    for (const QWidget* badge : root->findChildren<QWidget*>(QStringLiteral("yevo-v2-target-badge"))) {
        if (badge->isVisibleTo(root)) {
            names.append(badge->accessibleName());
        }
    }
    return names;
}

YevoV2NavCard* dashRow(const QWidget* root, const QString& title) {
    for (YevoV2NavCard* row : root->findChildren<YevoV2NavCard*>()) {
        // Matches the exact accessible name and, unlike the title list, also finds hidden cards.
        // Callers must check for null.
        if (row->accessibleName() == title) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace

TEST(YevoV2Kit, TargetPickerTaps) {
    const QStringList connected{QStringLiteral("facebook"), QStringLiteral("instagram")};
    QStringList chosen;
    // Starts from no choice: the first tap gives facebook alone, the second adds instagram behind
    // it. Tapping facebook again below takes it out and leaves instagram.
    for (const char* key : {"facebook", "instagram"}) {
        const yevo_v2_kit::TargetTap tap = yevo_v2_kit::tapTarget(chosen, connected, QString::fromLatin1(key));
        ASSERT_TRUE(tap.changed.has_value());
        chosen = *tap.changed;
    }
    EXPECT_EQ(chosen, connected);
    EXPECT_EQ(*yevo_v2_kit::tapTarget(chosen, connected, QStringLiteral("facebook")).changed,
              QStringList{QStringLiteral("instagram")});
    // Chosen but not connected: only the notice, the choice stays.
    const yevo_v2_kit::TargetTap linkedin =
        yevo_v2_kit::tapTarget({QStringLiteral("linkedin")}, connected, QStringLiteral("linkedin"));
    EXPECT_FALSE(linkedin.changed.has_value());
    EXPECT_EQ(linkedin.toast, QStringLiteral("Connect LinkedIn first"));
    // A platform the kit has no entry for keeps its key, unchanged in case, as its label, so it
    // still gets a readable name.
    EXPECT_EQ(yevo_v2_kit::platformLook(QStringLiteral("tiktok")).label, QStringLiteral("tiktok"));
}

// The kit's button: enabled only with a tap action and while not busy; else dimmed and deaf to taps
// (busy shows the indicator alone).
TEST(YevoV2Kit, ButtonStates) {
    struct Case {
        bool hasTap;
        bool busy;
        bool reacts;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "tap " << c.hasTap << " busy " << c.busy);
        int taps = 0;
        YevoV2Button button(QStringLiteral("Create post"), QStringLiteral("auto_awesome"),
                            c.hasTap ? std::function<void()>([&taps] { ++taps; }) : std::function<void()>(), c.busy);
        button.resize(240, YevoV2Button::kHeight);
        button.show();
        button.activate();
        // activate() is called directly, so the refusal of a busy button has to come from the
        // button itself and not from mouse handling.
        EXPECT_EQ(taps, c.reacts ? 1 : 0);
        EXPECT_DOUBLE_EQ(button.opacity(), c.reacts ? 1.0 : 0.5);
        EXPECT_EQ(button.findChild<ZeltoActivityIndicator*>()->isVisibleTo(&button), c.busy);
    }
    YevoV2Button outlined(QStringLiteral("Try again"), QStringLiteral("refresh"), [] {}, false, true);
    // An outlined button draws its ink on the card surface, so the contrast is measured against
    // that colour and must reach the level for normal text.
    EXPECT_GE(text_contrast::ratio(outlined.inkColor(), design::palette().surfaceCard), text_contrast::kNormalText);
}

// A pill without a colour draws in the on-surface colour at 70 %; a chip chosen but not connected is
// tinted yet has the faint glyph and label; the picker's glyphs are the platforms' own.
TEST(YevoV2Kit, PillChipsAndField) {
    YevoV2Pill plain(QStringLiteral("Draft"));
    EXPECT_EQ(plain.color(), colors::withOpacity(design::palette().textPrimary, 0.70));
    // The first list is the choice, the second the connected platforms. That gives three cases at
    // once: linkedin chosen only, facebook chosen and connected, instagram connected only.
    YevoV2TargetPicker picker({QStringLiteral("linkedin"), QStringLiteral("facebook")}, {QStringLiteral("facebook"), QStringLiteral("instagram")}, {});
    YevoV2TargetChip* linkedin = picker.chip(QStringLiteral("linkedin"));
    YevoV2TargetChip* facebook = picker.chip(QStringLiteral("facebook"));
    YevoV2TargetChip* instagram = picker.chip(QStringLiteral("instagram"));
    EXPECT_TRUE(linkedin->isSelected());
    EXPECT_EQ(linkedin->glyphColor(), design::palette().textTertiary);
    EXPECT_EQ(linkedin->labelColor(), design::palette().textTertiary);
    EXPECT_NE(facebook->glyphColor(), instagram->glyphColor()) << "the accent for chosen and connected, dimmed for connected";
    EXPECT_EQ(instagram->glyphColor(), design::palette().textSecondary);
    EXPECT_EQ((QStringList{facebook->glyph(), instagram->glyph(), linkedin->glyph()}),
              (QStringList{QStringLiteral("facebook"), QStringLiteral("photo_camera"), QStringLiteral("work")}));
    EXPECT_EQ(yevo_v2_kit::platformLook(QStringLiteral("tiktok")).glyph, QStringLiteral("public"));

    QString seen;
    YevoV2Field topic(QStringLiteral("Topic"), QStringLiteral("Marina"), 1, 10, [&seen](const QString& text) { seen = text; });
    EXPECT_EQ(topic.counter()->text(), QStringLiteral("6/10"));
    // The limit is 10 and "Marina" uses 6, so of the twelve typed characters only the first four,
    // a space and "Gat", are kept. The callback has seen the shortened text, not the raw input.
    QTest::keyClicks(topic.lineEdit(), QStringLiteral(" Gate towers"));
    EXPECT_EQ(topic.text(), QStringLiteral("Marina Gat"));
    EXPECT_EQ(seen, topic.text());
    EXPECT_EQ(topic.counter()->text(), QStringLiteral("10/10"));
    YevoV2Field brief(QStringLiteral("Brief"), QString(), 4, 5, {});
    // A multi-line field uses QPlainTextEdit, which has no length limit of its own, so the field
    // has to cut the text itself. Setting it from code is covered too: seven characters come back
    // as the first five.
    brief.textEdit()->setPlainText(QStringLiteral("one two"));
    EXPECT_EQ(brief.text(), QStringLiteral("one t"));
    EXPECT_EQ(brief.counter()->text(), QStringLiteral("5/5"));
}

// Before its header is measured the list starts 72 × s + 16 × s + 8 × s down; then below the height.
TEST(YevoV2Kit, ListStartsBelowTheFloatingHeader) {
    EXPECT_DOUBLE_EQ(yevo_v2_ui::listTop(0, 1.0), 96.0);
    // A height of zero or below means "not measured yet" and falls back to 72. The result is 96 ×
    // 1.1 = 105.6; taking -3 at face value would slide the list under the header.
    EXPECT_DOUBLE_EQ(yevo_v2_ui::listTop(-3, 1.1), (72 + 16 + 8) * 1.1);
    // The third argument is extra room on top of the fixed gaps: 80 + 16 + 10 + 8 gives 114.
    EXPECT_DOUBLE_EQ(yevo_v2_ui::listTop(80, 1.0, 10), 80 + 16 + 10 + 8);
    // The header height is shared state outside the scaffold. It is cleared here so that a height
    // from an earlier test cannot hide the fallback, and again at the end for the tests that
    // follow.
    setDashboardOverlayHeaderHeight(0);
    auto* body = new QLabel(QStringLiteral("Body"));
    YevoV2Scaffold scaffold(QStringLiteral("Content Queue"), QStringLiteral("view_list"), {body});
    EXPECT_EQ(scaffold.listTop(), static_cast<int>(std::lround(96 * scaffold.scale())));
    scaffold.resize(900, 700);
    scaffold.show();
    // The height is known only once the scaffold is shown and laid out, so the test waits for a
    // value above zero before it compares the position.
    ASSERT_TRUE(QTest::qWaitFor([] { return dashboardOverlayHeaderHeight() > 0; }));
    EXPECT_EQ(scaffold.listTop(), static_cast<int>(std::lround(yevo_v2_ui::listTop(dashboardOverlayHeaderHeight(), scaffold.scale()))));
    setDashboardOverlayHeaderHeight(0);
}

TEST(YevoV2DashboardRules, CreditsAndPlatformsPills) {
    YevoCreditsSummary credits;
    // A missing balance shows as zero. Below, 12.6 rounds to 13, and the unlimited flag wins
    // although that balance is still set.
    EXPECT_EQ(yevo_v2_dashboard::creditsPill(credits).text(), QStringLiteral("0 credits"));
    credits.availableBalance = 12.6;
    EXPECT_EQ(yevo_v2_dashboard::creditsPill(credits).text(), QStringLiteral("13 credits"));
    credits.isUnlimited = true;
    EXPECT_EQ(yevo_v2_dashboard::creditsPill(credits).text(), QStringLiteral("Unlimited credits"));

    // Zero has a sentence and a colour of its own, and one needs the singular; from two on the
    // count goes into the plural text.
    const struct {
        int connected;
        const char* text;
        QRgb color;
    } cases[] = {{0, "No platforms connected", yevo_v2_kit::kAmber},
                 {1, "1 platform connected", yevo_v2_kit::kGreen},
                 {2, "2 platforms connected", yevo_v2_kit::kGreen}};
    for (const auto& c : cases) {
        const yevo_v2_dashboard::Pill pill = yevo_v2_dashboard::platformsPill(c.connected);
        EXPECT_EQ(pill.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(pill.color, QColor::fromRgba(c.color));
    }
    // The pattern is translated whole, then filled.
    EXPECT_EQ(yevo_v2_dashboard::platformsPill(3).filled(QStringLiteral("{count} X")), QStringLiteral("3 X"));
}

TEST(YevoV2DashboardRules, BriefAndConnectBadges) {
    // Collects the badges by position: index 3 is the brief and index 4 the platforms, the two
    // that depend on the arguments. The "New" on the first card does not change, and an empty
    // string means no badge.
    const auto badges = [](bool brief, bool connected) {
        QStringList out;
        for (const yevo_v2_dashboard::NavCard& card : yevo_v2_dashboard::navCards(brief, connected)) {
            out.append(card.badge);
        }
        return out;
    };
    EXPECT_EQ(badges(false, false), (QStringList{QStringLiteral("New"), {}, {}, QStringLiteral("Todo"),
                                                 QStringLiteral("Connect"), {}}));
    EXPECT_EQ(badges(true, true), (QStringList{QStringLiteral("New"), {}, {}, {}, {}, {}}));
    EXPECT_EQ(yevo_v2_dashboard::navCards(false, true)[3].subtitle, QStringLiteral("Not finished yet"));
    EXPECT_EQ(yevo_v2_dashboard::navCards(true, true)[3].subtitle, QStringLiteral("Update how ZELTO writes as you"));
}

class YevoV2DashboardTest : public ModuleControlsFixture {
protected:
    // The expected texts in these tests are English, so the language is set before a page is
    // built.
    YevoV2DashboardTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
};

TEST_F(YevoV2DashboardTest, LoadsRulesAndFailures) {
    YevoV2PlatformsData platforms;
    // Three connections, of which two count: "ACTIVE" is accepted whatever its case, and instagram
    // is dropped because it has expired. The targets later come out as facebook, linkedin, which
    // is not the order given here.
    platforms.connections = {dashConnection("linkedin", "active"), dashConnection("facebook", "ACTIVE"),
                             dashConnection("instagram", "active", true)};
    bool platformsFail = false;
    bool overviewFails = true;
    YevoV2DashboardSources s;
    // The flags are read at each load, so the same state object can be taken through failure, half
    // failure and success in turn.
    s.overview = [&] {
        return overviewFails ? dashFailing<YevoOverviewData>(QStringLiteral("The request could not be completed."))
                             : dashReady(dashOverview(false, 4.0));
    };
    s.platforms = [&] { return platformsFail ? dashFailing<YevoV2PlatformsData>(QStringLiteral("down")) : dashReady(platforms); };
    YevoV2DashboardState state(s);
    // True before load() has been called: with neither data nor an error, the state already counts
    // as waiting.
    EXPECT_TRUE(state.showsSpinner());
    QCoro::waitFor(state.load());
    EXPECT_TRUE(state.showsFailure());
    EXPECT_EQ(state.failureMessage(), QStringLiteral("The request could not be completed."));
    // Without a loaded overview the studio stays closed, while the queue can be opened regardless.
    EXPECT_FALSE(state.canOpen(yevo_v2_dashboard::Destination::studio));
    EXPECT_TRUE(state.canOpen(yevo_v2_dashboard::Destination::queue));

    // The overview arrives but the platforms fail: neither is stored.
    overviewFails = false;
    platformsFail = true;
    QCoro::waitFor(state.load(true));
    // The overview did arrive, but it is kept back until the platforms have answered too, so the
    // page never pairs a new overview with missing platforms.
    EXPECT_FALSE(state.data().has_value());
    EXPECT_EQ(state.errorText(), QStringLiteral("The request could not be completed."));  // silent: kept as it was

    platformsFail = false;
    // A load that is not silent and succeeds stores both answers and clears the old error text.
    QCoro::waitFor(state.load());
    ASSERT_TRUE(state.data().has_value());
    EXPECT_TRUE(state.errorText().isEmpty());
    EXPECT_EQ(state.connectedTargets(), (QStringList{QStringLiteral("facebook"), QStringLiteral("linkedin")}));
    EXPECT_EQ(state.platformsPill().text(), QStringLiteral("2 platforms connected"));
    EXPECT_EQ(state.brandName(), QStringLiteral("Layla Haddad"));

    // A failed reload while a dashboard shows keeps it and shows no panel.
    overviewFails = true;
    // This failing load is not silent, yet the panel stays away because there is data to show: the
    // failure panel needs an error and no dashboard.
    QCoro::waitFor(state.load());
    EXPECT_FALSE(state.showsFailure());
    EXPECT_TRUE(state.data().has_value());
}

TEST_F(YevoV2DashboardTest, PageShowsBrandPillsBannerAndCards) {
    YevoV2PlatformsData platforms;
    platforms.connections = {dashConnection("facebook", "active")};
    YevoV2DashboardPage page(nullptr, dashSources(dashOverview(false, 12.6), platforms));
    page.resize(900, 1400);
    page.show();
    dashSettle();
    // Seven titles: the banner, shown because the brief is not done, and then the six cards in the
    // order of navCards().
    EXPECT_EQ(dashRowTitles(&page), (QStringList{QStringLiteral("Start with your Agent Brief"), QStringLiteral("Trend Carousels"),
                                             QStringLiteral("Content Studio"), QStringLiteral("Content Queue"),
                                             QStringLiteral("Agent Brief"), QStringLiteral("Platforms"),
                                             QStringLiteral("Brand Studio")}));
    const QStringList pills = dashPillTexts(&page);
    EXPECT_TRUE(pills.contains(QStringLiteral("13 credits")));
    EXPECT_TRUE(pills.contains(QStringLiteral("1 platform connected")));
    EXPECT_EQ(dashBadgeNames(&page), QStringList{QStringLiteral("Facebook")});
    EXPECT_TRUE(pills.contains(QStringLiteral("Todo")));
    EXPECT_FALSE(pills.contains(QStringLiteral("Connect")));

    // Marks the platforms module as hidden while the page is open. The card must disappear without
    // a new page, leaving the banner and five cards.
    serve(R"([{"module_key":"zelto_media.yevo_v2.platforms","status":"hidden"}])");
    refreshNow();
    dashSettle();
    EXPECT_FALSE(dashRowTitles(&page).contains(QStringLiteral("Platforms")));
    EXPECT_EQ(dashRowTitles(&page).size(), 6);
}

TEST_F(YevoV2DashboardTest, FirstLoadFailureShowsThePanelAndTryAgainReloads) {
    int calls = 0;
    YevoV2DashboardSources s;
    s.overview = [&] {
        ++calls;
        // Only the first call fails, so the counter both picks the answer and shows how many loads
        // were really started. The empty optional stands for a missing balance.
        return calls == 1 ? dashFailing<YevoOverviewData>(QStringLiteral("<b>offline</b>")) : dashReady(dashOverview(true, {}));
    };
    s.platforms = [] { return dashReady(YevoV2PlatformsData{}); };
    YevoV2DashboardPage page(nullptr, s);
    page.resize(900, 1400);
    page.show();
    dashSettle();
    YevoV2EmptyState* panel = page.findChild<YevoV2EmptyState*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleLabel()->text(), QStringLiteral("YEVO could not load"));
    // The message holds markup on purpose: as plain text the tags are shown as written, whereas
    // QLabel's automatic detection could render them as bold.
    EXPECT_EQ(panel->messageLabel()->textFormat(), Qt::PlainText);
    // The header's Reload (the pull-down's stand-in) does nothing without a dashboard.
    auto* scaffold = page.findChild<YevoV2Scaffold*>();
    ASSERT_NE(scaffold, nullptr);
    // The counter still reads 1 afterwards, which proves that this refresh did not start a load;
    // the panel's own button is the way to retry.
    scaffold->refresh();
    dashSettle();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(panel->actionButton(), nullptr);
    panel->actionButton()->activate();
    dashSettle();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(dashRowTitles(&page).contains(QStringLiteral("Start with your Agent Brief")));
    EXPECT_TRUE(dashPillTexts(&page).contains(QStringLiteral("No platforms connected")));
    EXPECT_TRUE(dashPillTexts(&page).contains(QStringLiteral("0 credits")));
    // With the dashboard shown it reloads silently: the dashboard stays while the load runs.
    scaffold->refresh();
    // Checked before the event loop runs again: loading() stays false from the start of a silent
    // reload, so the spinner cannot replace the dashboard.
    EXPECT_FALSE(page.state().loading());
    dashSettle();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scaffold->refreshing());
}

TEST_F(YevoV2DashboardTest, ACardPressedWhileASilentReloadAnswersStaysAndOpensItsPage) {
    // Declared before the navigator, as are the flag and the sources, so they are destroyed after
    // it and the page's lambdas never point at locals that are gone.
    TestGate gate;
    bool held = false;
    YevoV2PlatformsData one;
    one.connections = {dashConnection("facebook", "active")};
    YevoV2PlatformsData two = one;
    two.connections.append(dashConnection("linkedin", "active"));
    YevoV2DashboardSources s;
    // Which answer a load gets is decided when it calls the source. The first load finishes at
    // once; after held is set, the overview waits at the gate and carries the finished brief and
    // 20 credits.
    s.overview = [&] { return held ? dashHeld(&gate, dashOverview(true, 20.0)) : dashReady(dashOverview(false, 12.6)); };
    s.platforms = [&] { return dashReady(held ? two : one); };
    AppNavigator navigator;
    auto* page = new YevoV2DashboardPage(nullptr, s);
    navigator.push(page, QStringLiteral("/yevo-v2"));
    navigator.resize(900, 1400);
    navigator.show();
    // Qt gives keyboard focus only to widgets in the active window, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&navigator);
    dashSettle();

    YevoV2NavCard* queue = dashRow(page, QStringLiteral("Content Queue"));
    YevoV2NavCard* brief = dashRow(page, QStringLiteral("Agent Brief"));
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(brief, nullptr);
    // Turns null if the card is destroyed. The raw pointer could not show this, and comparing it
    // alone might match a new card at the same address.
    const QPointer<YevoV2NavCard> kept(queue);
    queue->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), queue);

    held = true;
    // A QCoro task starts running when it is called, so the silent reload is already waiting at
    // the gate when the mouse goes down. The task is kept to check later that the load has
    // finished.
    QCoro::Task<void> reload = page->state().load(true);
    QTest::mousePress(queue, Qt::LeftButton, {}, queue->rect().center());
    // The order is the point of the test: the answer arrives and the widgets are updated between
    // press and release.
    gate.open();
    dashSettle();
    // Without this check the identity tests below could pass simply because the reload had not
    // come through yet.
    ASSERT_TRUE(reload.isReady());
    ASSERT_TRUE(kept) << "the reload must not replace the card under the press";
    EXPECT_EQ(dashRow(page, QStringLiteral("Content Queue")), queue);
    EXPECT_EQ(dashRow(page, QStringLiteral("Agent Brief")), brief);
    EXPECT_EQ(QApplication::focusWidget(), queue);
    // What the answer changed shows on the widgets that stayed.
    EXPECT_EQ(brief->subtitleLabel()->accessibleName(), QStringLiteral("Update how ZELTO writes as you"));
    EXPECT_FALSE(dashRowTitles(page).contains(QStringLiteral("Start with your Agent Brief")));
    const QStringList pills = dashPillTexts(page);
    EXPECT_TRUE(pills.contains(QStringLiteral("20 credits")));
    EXPECT_TRUE(pills.contains(QStringLiteral("2 platforms connected")));
    EXPECT_TRUE(dashBadgeNames(page).contains(QStringLiteral("LinkedIn")));
    EXPECT_EQ(dashBadgeNames(page).size(), 2);
    EXPECT_FALSE(pills.contains(QStringLiteral("Todo")));
    // Built once: credits, platforms, and the badge pills of the banner and the six cards.
    EXPECT_EQ(page->findChildren<YevoV2Pill*>().size(), 2 + 1 + 6);

    // A click needs press and release on the same widget. If the reload had replaced the card or
    // reset its pressed state, this release would open nothing and the depth would stay at 1.
    QTest::mouseRelease(queue, Qt::LeftButton, {}, queue->rect().center());
    dashSettle();
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.routeNames().value(1), QStringLiteral("/yevo-v2-queue"));
}
