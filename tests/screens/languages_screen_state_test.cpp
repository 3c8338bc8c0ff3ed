// Tests for the languages screen state: cards, layout by width, applying a choice, failures and double taps.
#include "screens/languages/languages_screen_state.h"
#include "locale/language_fixture.h"
#include "locale/languages.h"
#include "locale/qstring_printer.h"
#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Stands in for the session store: keeps the choice at once, switches after a while.
QCoro::Task<void> storeThenSwitchAfterADelay(platform::PreferenceStore* preferences, ManualClock* clock,
                                             QString code) {
    // The write comes before the first suspension, so the choice is already stored when the call
    // returns. A refused write throws here, which ends the task with that error before the
    // language is touched.
    if (!preferences->setText(QStringLiteral("selected_language_code"), code)) {
        throw std::runtime_error("the language choice was not stored");
    }
    // The task stays suspended here until a test advances the clock by 100 ms. That gap is where
    // tests look at the half-applied state.
    co_await clock_utils::delay(*clock, 100ms);
    app_language::set(code);
}

// The unreachable co_return is what makes this function a coroutine. Without it the exception
// would leave the call itself instead of being kept in the task for whoever awaits it.
QCoro::Task<void> failingSwitch(QString code) {
    Q_UNUSED(code);
    throw std::runtime_error("switch failed");
    co_return;
}

// Takes the task by value so the coroutine frame owns it while awaiting. The two pointers refer to
// the caller's variables, which must live until done is set; done is set after success and failure
// alike.
QCoro::Task<void> observe(QCoro::Task<void> task, std::exception_ptr* error, bool* done) {
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

// Completes a task that has already finished, rethrowing its failure (QCoro::waitFor would not).
void finish(QCoro::Task<void> task) {
    std::exception_ptr error;
    bool done = false;
    // A QCoro task runs at once until it first suspends, so observing a finished task reaches the
    // end of observe before this call returns. If done is still false, the task is waiting for
    // something, such as a clock nobody advanced.
    QCoro::Task<void> observer = observe(std::move(task), &error, &done);
    ASSERT_TRUE(done) << "the task had not finished";
    if (error) {
        std::rethrow_exception(error);
    }
}

class LanguagesScreenStateTest : public EnglishFirst {
protected:
    // Start-up offers the languages of the list; a state built before that offers none.
    LanguagesScreenStateTest() {
        // Members are built before the constructor body runs, so the fake platform exists by the
        // time its registry is installed globally.
        platform_services::setRegistry(&platform.registry());
        common::setSelectableLanguages(common::languageList());
    }
    // Runs before the members are destroyed, so the global registry pointer is cleared while the
    // platform it points into still exists.
    ~LanguagesScreenStateTest() override {
        common::setSelectableLanguages({});
        platform_services::setRegistry(nullptr);
    }

    // Both hooks capture the fixture, so a state and its tasks must not outlive it. The second one
    // counts each attempt to close and answers with canClose, which is false unless a test sets
    // it.
    LanguagesScreenState::Collaborators collaborators() {
        return {[this](QString code) { return storeThenSwitchAfterADelay(&platform.preferences(), &clock, std::move(code)); },
                [this] {
                    ++closed;
                    return canClose;
                }};
    }
    // An unknown code gives a default-built option rather than a failure, so a mistyped code shows
    // up only in the later expectations.
    static LanguageOption option(const char* code) {
        for (const LanguageOption& option : common::languageList()) {
            if (option.languageCode == QLatin1String(code)) {
                return option;
            }
        }
        return {};
    }
    [[nodiscard]] std::optional<QString> storedChoice() {
        return platform.preferences().getText(QStringLiteral("selected_language_code"));
    }

    fakes::FakePlatform platform;
    ManualClock clock;
    int closed = 0;
    bool canClose = false;
};

}  // namespace

TEST_F(LanguagesScreenStateTest, CardsListEnglishThenArabicAndMarkTheLanguageInUse) {
    LanguagesScreenState state;
    QList<LanguageCard> cards = state.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].id, QStringLiteral("language-en"));
    EXPECT_EQ(cards[1].id, QStringLiteral("language-ar"));
    EXPECT_TRUE(cards[0].selected);
    EXPECT_FALSE(cards[1].selected);
    // The other name is written in the other language: the English card carries an Arabic word,
    // hence its right-to-left flag, and the Arabic card carries an English one.
    EXPECT_EQ(cards[0].otherName, QStringLiteral("الإنجليزية"));
    EXPECT_TRUE(cards[0].otherNameRightToLeft);
    EXPECT_EQ(cards[1].otherName, QStringLiteral("Arabic"));
    EXPECT_EQ(cards[1].nameFont, QStringLiteral("Almarai"));
    EXPECT_TRUE(cards[1].nameRightToLeft);
    EXPECT_EQ(state.title(), QStringLiteral("Choose your language"));

    app_language::set(u"ar");  // a change made elsewhere shows at the next build
    cards = state.cards();
    EXPECT_FALSE(cards[0].selected);
    EXPECT_TRUE(cards[1].selected);
    EXPECT_EQ(state.title(), LanguageAr().chooseYourLanguage());
    EXPECT_EQ(state.subtitle(), LanguageAr().chooseLanguageSubtitle());
    EXPECT_EQ(state.appBarTitle(), LanguageAr().appLanguage());
}

TEST(LanguagesScreenLayout, ColumnsCardWidthsAndMarginsByWidth) {
    EXPECT_EQ(LanguagesScreenState::columns(679), 1);
    EXPECT_DOUBLE_EQ(LanguagesScreenState::cardWidth(679), 679);
    EXPECT_EQ(LanguagesScreenState::columns(680), 2);
    // Two columns share the width left after a gap of 20: (680 - 20) / 2 = 330. One pixel less
    // gives a single card the full 679.
    EXPECT_DOUBLE_EQ(LanguagesScreenState::cardWidth(680), 330);
    // Each pair of widths sits on both sides of a breakpoint, showing that the breakpoint itself
    // belongs to the wider layout: 599 gives 8, 600 gives 10.
    const std::pair<double, int> margins[] = {{599, 8},   {600, 10},  {1099, 10},
                                              {1100, 12}, {1599, 12}, {1600, 16}};
    for (const auto& [width, margin] : margins) {
        EXPECT_EQ(LanguagesScreenState::outerMargin(width), margin) << width;
    }
}

TEST_F(LanguagesScreenStateTest, ChoosingALanguageStoresItSwitchesAndCloses) {
    canClose = true;
    LanguagesScreenState state(collaborators());
    int changes = 0;
    platform::Subscription subscription = state.onChanged([&] { ++changes; });

    // Returns at the delay inside the switch, so the next four checks see the choice stored and
    // the cards locked while the old language is still in use.
    QCoro::Task<void> task = state.selectLanguage(option("ar"));
    EXPECT_TRUE(state.saving());
    EXPECT_FALSE(state.cards()[0].enabled);
    EXPECT_EQ(storedChoice(), QStringLiteral("ar"));
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("en"));  // still switching

    clock.advance(100ms);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("ar"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(state.saving());
    // Counts the whole run: two notifications, while saving goes from false to true and back.
    EXPECT_EQ(changes, 2);
}

TEST_F(LanguagesScreenStateTest, ASecondTapWhileApplyingIsIgnored) {
    LanguagesScreenState state(collaborators());
    QCoro::Task<void> first = state.selectLanguage(option("ar"));
    // This call ends at once without reaching the store hook. Had it got there, "en" would have
    // replaced "ar" in the preferences and the close count could have reached 2.
    QCoro::Task<void> second = state.selectLanguage(option("en"));
    EXPECT_TRUE(second.isReady());

    clock.advance(100ms);
    EXPECT_TRUE(first.isReady());
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("ar"));
    EXPECT_EQ(storedChoice(), QStringLiteral("ar"));
    EXPECT_EQ(closed, 1);
    // Could not close (no page to return to): usable again.
    EXPECT_FALSE(state.saving());
    EXPECT_TRUE(state.cards()[0].enabled);
}

TEST_F(LanguagesScreenStateTest, TappingTheLanguageInUseAppliesItAgainAndCloses) {
    LanguagesScreenState state(collaborators());
    // English is already in use, yet there is no shortcut: the choice is stored and the screen
    // closes once, as for a different language.
    QCoro::Task<void> task = state.selectLanguage(option("en"));
    clock.advance(100ms);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(storedChoice(), QStringLiteral("en"));
    EXPECT_EQ(closed, 1);
}

TEST_F(LanguagesScreenStateTest, AFailedPreferenceWriteKeepsTheLanguageReEnablesAndReachesTheCaller) {
    platform.preferences().failWrites();
    LanguagesScreenState state(collaborators());
    // The refused write throws before the delay, so the task is finished without advancing the
    // clock, as finish requires.
    EXPECT_THROW(finish(state.selectLanguage(option("ar"))), std::runtime_error);
    EXPECT_FALSE(state.saving());
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("en"));
    EXPECT_EQ(closed, 0);
}

TEST_F(LanguagesScreenStateTest, AFailedSwitchReEnablesAndReachesTheCaller) {
    // This close hook would report success on its first call, so a count of 0 afterwards shows
    // that it was not called after the failure.
    LanguagesScreenState state({failingSwitch, [this] { return ++closed > 0; }});
    EXPECT_THROW(finish(state.selectLanguage(option("ar"))), std::runtime_error);
    EXPECT_FALSE(state.saving());
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("en"));
    EXPECT_EQ(closed, 0);
}

TEST_F(LanguagesScreenStateTest, AScreenClosedWhileApplyingIsLeftAlone) {
    auto state = std::make_unique<LanguagesScreenState>(collaborators());
    QCoro::Task<void> task = state->selectLanguage(option("ar"));
    // Destroys the state while its coroutine is suspended in the switch. The clock and platform
    // belong to the fixture, so the switch still completes, but the resumed coroutine must not use
    // the state or call its close hook.
    state.reset();
    clock.advance(100ms);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("ar"));
    EXPECT_EQ(closed, 0);
}
