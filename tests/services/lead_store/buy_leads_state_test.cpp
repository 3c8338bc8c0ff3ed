// The purchase flow's rules without a window: ranking sync, language options, step tests, the bottom bar
// and the purchase (checkout result, video, toast, the pending purchase reused after a left checkout).
#include "services/lead_store/buy_leads_state.h"

#include "networks/zelto_network_exception.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Holds the answers the fake backend functions give and records what the last purchase was created
// with. The backend is built from plain functions that capture nothing, so they reach this data
// through store().
struct FakeStore {
    bool checkout = true;
    std::vector<LeadStoreProject> projects;
    LeadStoreSettings settings;
    std::vector<LeadStorePackage> packages;
    std::vector<LeadStoreLanguageOption> languages;
    bool languagesFail = false;
    bool projectsFail = false;
    bool packagesMisread = false;
    // Counts created purchases, which is how the tests tell a reused pending purchase from a new
    // one.
    int created = 0;
    LeadStoreCreatePurchaseResponse answer;
    QStringList lastLanguages;
    std::vector<std::int64_t> lastRanking;
};

// One instance lives for the whole test run, so changes would leak into the next test if SetUp did
// not reset it.
FakeStore& store() {
    static FakeStore instance;
    return instance;
}

QCoro::Task<bool> fakeCheckout() {
    // The answer is read when the call is made, so a test can change the store after SetUp and see
    // the change at the next load.
    auto copy = store().checkout;
    co_return copy;
}
QCoro::Task<std::vector<LeadStoreProject>> fakeProjects(std::function<void(const LeadStoreSettings&)> onSettings) {
    // The settings are delivered before the possible failure, so a failing project list still
    // passes them on.
    onSettings(store().settings);
    if (store().projectsFail) {
        throw ZeltoNetworkException(QStringLiteral("service_temporarily_unavailable"), QStringLiteral("Try later."));
    }
    auto copy = store().projects;
    co_return copy;
}
QCoro::Task<std::vector<LeadStorePackage>> fakePackages() {
    if (store().packagesMisread) {
        // What the list reader raises for an element of the wrong kind.
        throw json_read::JsonReadError("data item", "an object", "a number");
    }
    auto copy = store().packages;
    co_return copy;
}
QCoro::Task<std::vector<LeadStoreLanguageOption>> fakeLanguages() {
    if (store().languagesFail) {
        throw std::runtime_error("down");
    }
    auto copy = store().languages;
    co_return copy;
}
// The package id is left unnamed because it is not recorded; the tests check the package through
// the checkout request instead.
QCoro::Task<LeadStoreCreatePurchaseResponse> fakeCreate(QStringList languages, std::vector<std::int64_t> ranking,
                                                        std::int64_t) {
    ++store().created;
    store().lastLanguages = languages;
    store().lastRanking = ranking;
    auto copy = store().answer;
    co_return copy;
}

// Sets just the fields the ranking and language rules use. The language is stored untrimmed so
// that tests can pass padded values.
LeadStoreProject project(std::int64_t id, const QString& name, const QString& language, bool active = true) {
    LeadStoreProject p;
    p.id = id;
    p.name = name;
    p.language = language;
    p.canPurchase = active;
    return p;
}

// The fields are filled by position: id, title, leads, price.
LeadStorePackage package(std::int64_t id, const QString& title, std::int64_t leads, double price) {
    return {id, title, leads, price};
}

// Records what the page asks of its window through the hooks. The results are an input: they are
// the outcomes of the coming checkouts, in order.
struct Checkout {
    std::vector<LeadCheckoutRequest> opened;
    std::vector<bool> results;
    std::vector<QString> videos;
    QStringList toasts;
    int closed = 0;
};

Checkout& checkout() {
    static Checkout instance;
    return instance;
}

// Takes the next planned outcome from the front of the list. With none left the checkout counts as
// left without payment, so a test that forgets to plan one does not look paid.
QCoro::Task<bool> fakeOpenCheckout(LeadCheckoutRequest request) {
    checkout().opened.push_back(request);
    const bool paid = checkout().results.empty() ? false : checkout().results.front();
    if (!checkout().results.empty()) {
        checkout().results.erase(checkout().results.begin());
    }
    co_return paid;
}
QCoro::Task<void> fakeVideo(QString url) {
    checkout().videos.push_back(url);
    co_return;
}

class BuyLeadsStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both records outlive a test, so they are replaced before anything else is set up.
        store() = FakeStore{};
        checkout() = Checkout{};
        // Chosen to cover the language and ranking rules: two spellings of English that differ in
        // spaces, a paused project whose language must not appear, and one lower-case language.
        store().projects = {project(1, QStringLiteral("Marina"), QStringLiteral("English")),
                            project(2, QStringLiteral("Grove"), QStringLiteral(" English ")),
                            project(3, QStringLiteral("Paused"), QStringLiteral("Hindi"), false),
                            project(4, QStringLiteral("Aljada"), QStringLiteral("russian"))};
        // The prices per lead are 1500 / 25 = 60 and 3000 / 60 = 50. The third package has no
        // leads, so it tests the division by zero case.
        store().packages = {package(31, QStringLiteral("Leads 25"), 25, 1500), package(32, QStringLiteral("Growth"), 60, 3000),
                            package(33, QStringLiteral("Free"), 0, 0)};
        // Both counts are 9, which matches no local count, so a test can see whether the options
        // were built from this list or from the projects.
        store().languages = {{QStringLiteral("Hindi"), 9}, {QStringLiteral("English"), 9}};
        state = std::make_unique<BuyLeadsRankedState>(
            LeadStoreBackend{&fakeCheckout, &fakeProjects, &fakePackages, &fakeLanguages, &fakeCreate});
        BuyLeadsHooks hooks;
        hooks.openCheckout = &fakeOpenCheckout;
        hooks.playVideo = &fakeVideo;
        hooks.toast = [](const QString& text) { checkout().toasts.push_back(text); };
        hooks.close = [] { ++checkout().closed; };
        // The hooks are set before the first load, because a failing load already reports through
        // the toast hook.
        state->setHooks(std::move(hooks));
    }
    // waitFor runs an event loop until the task has finished, so the checks after it see the final
    // state.
    void load() { QCoro::waitFor(state->load()); }
    // Walks to the last step without paying. The package has to be chosen before the first press,
    // which would otherwise toast and stay on step 0; the second press passes because loading has
    // already ranked the projects.
    void readyToPay() {
        load();
        state->selectPackage(32);
        state->primaryPressed();
        state->primaryPressed();
        state->toggleLanguage(QStringLiteral("English"));
    }
    std::unique_ptr<BuyLeadsRankedState> state;
};

// The two defaults differ: purchases count as enabled until the settings say otherwise, while
// checkout stays off until it is confirmed.
TEST_F(BuyLeadsStateTest, BeforeTheProjectsArrivePurchasesAreEnabledAndCheckoutIsOff) {
    EXPECT_TRUE(state->loading());
    EXPECT_TRUE(state->settings().purchasesEnabled);
    EXPECT_FALSE(state->checkoutAvailable());
    EXPECT_TRUE(state->primaryDisabled());
}

// Project 3 cannot be purchased, so the ranking is 1, 2, 4 in list order. Languages keep their own
// case, hence "russian" in lower case.
TEST_F(BuyLeadsStateTest, LoadRanksActiveProjectsAndBuildsLanguagesFromThem) {
    load();
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(state->rankedProjectIds(), (std::vector<std::int64_t>{1, 2, 4}));
    ASSERT_EQ(state->languages().size(), 2u);
    // Trimmed values are one option, counted locally; the inactive project's Hindi does not appear.
    EXPECT_EQ(state->languages()[0].language, QStringLiteral("English"));
    EXPECT_EQ(state->languages()[0].projectCount, 2);
    EXPECT_EQ(state->languages()[1].language, QStringLiteral("russian"));
}

// From 9, 1, 7, 2 the sync drops 1, which is no longer listed, and 7, which is inactive. It keeps
// 9 before 2 as the user ranked them and then appends the new 5, giving 9, 2, 5.
TEST_F(BuyLeadsStateTest, RankingSyncKeepsOrderDropsGoneAndAppendsNew) {
    std::vector<LeadStoreProject> projects = {project(5, {}, {}), project(2, {}, {}), project(7, {}, {}, false),
                                              project(9, {}, {})};
    EXPECT_EQ(BuyLeadsRankedState::syncedRanking({9, 1, 7, 2}, projects), (std::vector<std::int64_t>{9, 2, 5}));
}

// The options are still the two built from the projects, so the flow can go on without this list
// and the user is not told.
TEST_F(BuyLeadsStateTest, AFailingLanguageListIsSwallowed) {
    store().languagesFail = true;
    load();
    EXPECT_EQ(state->languages().size(), 2u);
    EXPECT_TRUE(checkout().toasts.isEmpty());
}

// The exception carries a text meant for the user, which is shown as it is. The packages stay
// empty although the store has three, and the checkout answer is kept despite the failure.
TEST_F(BuyLeadsStateTest, AFailingProjectsLoadToastsAndSkipsTheRest) {
    store().projectsFail = true;
    load();
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(checkout().toasts, QStringList{QStringLiteral("Try later.")});
    EXPECT_TRUE(state->packages().empty());
    EXPECT_TRUE(state->checkoutAvailable());
}

// Unlike the network exception above, a reader error describes the data format, so the page
// replaces it with its own text.
TEST_F(BuyLeadsStateTest, AMisreadPackageListToastsThePagesOwnTextNotTheReadersError) {
    store().packagesMisread = true;
    load();
    EXPECT_FALSE(state->loading());
    ASSERT_EQ(checkout().toasts.size(), 1);
    EXPECT_EQ(checkout().toasts.front(), QStringLiteral("The lead store could not be loaded. Please try again."));
    EXPECT_FALSE(checkout().toasts.front().contains(QStringLiteral("JSON")));
    EXPECT_TRUE(state->packages().empty());
}

TEST_F(BuyLeadsStateTest, StepsNeedAPackageAndTheWholeRanking) {
    load();
    // The press is accepted without a package: it explains itself with a toast and leaves the step
    // at 0.
    state->primaryPressed();
    EXPECT_EQ(state->step(), 0);
    EXPECT_EQ(checkout().toasts.last(), QStringLiteral("Please choose one package to continue"));
    EXPECT_EQ(state->bottomTitle(), QStringLiteral("Choose a package to unlock the next step"));
    state->selectPackage(31);
    EXPECT_EQ(state->bottomTitle(), QStringLiteral("25 leads selected"));
    state->primaryPressed();
    EXPECT_EQ(state->step(), 1);
    EXPECT_EQ(state->bottomTitle(), QStringLiteral("3 active projects ranked"));
    // Loading ranked all three active projects, so this press moves on without any further action.
    state->primaryPressed();
    EXPECT_EQ(state->step(), 2);
    EXPECT_EQ(state->bottomTitle(), QStringLiteral("1500 AED total"));
    EXPECT_EQ(state->bottomSubtitle(), QStringLiteral("Choose and rank at least one language your team can handle."));
    // A missing language disables the button on the last step, and choosing one enables it again.
    EXPECT_TRUE(state->primaryDisabled());
    state->toggleLanguage(QStringLiteral("English"));
    EXPECT_FALSE(state->primaryDisabled());
    EXPECT_EQ(state->primaryLabel(), QStringLiteral("Continue to payment"));
}

// The setting is changed before load because the state takes it from there. A package is chosen so
// that its absence cannot explain the disabled first step, and goToStep reaches each step without
// the disabled button.
TEST_F(BuyLeadsStateTest, PausedPurchasesDisableEveryStep) {
    store().settings.purchasesEnabled = false;
    load();
    state->selectPackage(31);
    for (int step = 0; step < 3; ++step) {
        state->goToStep(step);
        EXPECT_TRUE(state->primaryDisabled()) << step;
        EXPECT_EQ(state->primaryLabel(), QStringLiteral("Purchases paused"));
        EXPECT_EQ(state->bottomSubtitle(), QStringLiteral("You can still view projects. Existing orders continue normally."));
    }
}

TEST_F(BuyLeadsStateTest, BestValueIsExactEqualityOfTheLowestPerLeadPrice) {
    load();
    // The free package (0 leads) has per-lead price 0, the lowest.
    EXPECT_TRUE(state->isBestValue(state->packages()[2]));
    // This package costs 60 per lead, more than both others.
    EXPECT_FALSE(state->isBestValue(state->packages()[0]));
}

TEST_F(BuyLeadsStateTest, MovesStayWithinBounds) {
    load();
    // The second argument is the target index, not an offset. Targets -1 and 3 lie outside the
    // three entries and 1 to 1 is no move, so the order stays 1, 2, 4.
    state->moveProject(0, -1);
    state->moveProject(2, 3);
    state->moveProject(1, 1);
    EXPECT_EQ(state->rankedProjectIds(), (std::vector<std::int64_t>{1, 2, 4}));
    // Moves the entry at index 2, project 4, to index 1, which pushes project 2 to the end.
    state->moveProject(2, 1);
    EXPECT_EQ(state->rankedProjectIds(), (std::vector<std::int64_t>{1, 4, 2}));
    EXPECT_EQ(state->topTitle(), QStringLiteral("Marina +2 more"));
}

// The empty limit message selects the standard confirmation text, and a full link makes the video
// play. The paying flag must be cleared at the end even though the page closes.
TEST_F(BuyLeadsStateTest, PaidPurchasePlaysTheVideoToastsAndCloses) {
    store().answer = {77, QString(), QStringLiteral("https://video.example/handover.mp4")};
    checkout().results = {true};
    readyToPay();
    QCoro::waitFor(state->buyNow());
    ASSERT_EQ(checkout().opened.size(), 1u);
    EXPECT_EQ(checkout().opened[0].purchaseId, 77);
    EXPECT_EQ(checkout().opened[0].packageLabel, QStringLiteral("Growth"));
    EXPECT_DOUBLE_EQ(checkout().opened[0].amount, 3000);
    EXPECT_EQ(store().lastLanguages, QStringList{QStringLiteral("English")});
    EXPECT_EQ(checkout().videos.size(), 1u);
    EXPECT_EQ(checkout().toasts.last(),
              QStringLiteral("Payment confirmed. Your leads will start arriving based on your ranked preferences."));
    EXPECT_EQ(checkout().closed, 1);
    EXPECT_FALSE(state->paying());
}

// A bare file name is no playable link, so the video is left out without stopping the
// confirmation. The limit message replaces the standard sentence after "Payment confirmed."
TEST_F(BuyLeadsStateTest, AVideoWithoutSchemeOrHostIsSkippedAndTheLimitMessageIsShown) {
    store().answer = {78, QStringLiteral("Only 3 slots left."), QStringLiteral("handover.mp4")};
    checkout().results = {true};
    readyToPay();
    QCoro::waitFor(state->buyNow());
    EXPECT_TRUE(checkout().videos.empty());
    EXPECT_EQ(checkout().toasts.last(), QStringLiteral("Payment confirmed. Only 3 slots left."));
}

TEST_F(BuyLeadsStateTest, ALeftCheckoutKeepsTheChoicesAndPayingAgainReusesThePendingPurchase) {
    store().answer = {79, {}, {}};
    // The first checkout is left and the second is paid.
    checkout().results = {false, true};
    readyToPay();
    QCoro::waitFor(state->buyNow());
    EXPECT_EQ(checkout().closed, 0);
    // Leaving is the user's choice and not an error, so it brings no toast, and the page stays
    // open on the last step.
    EXPECT_TRUE(checkout().toasts.isEmpty());
    EXPECT_EQ(state->step(), 2);
    EXPECT_EQ(state->selectedLanguages(), QStringList{QStringLiteral("English")});
    QCoro::waitFor(state->buyNow());
    // The count stays at 1 although checkout opened twice, both times for purchase 79. Creating
    // again would leave a second unpaid purchase behind.
    EXPECT_EQ(store().created, 1);
    ASSERT_EQ(checkout().opened.size(), 2u);
    EXPECT_EQ(checkout().opened[1].purchaseId, 79);
    EXPECT_EQ(checkout().closed, 1);
}

// The pending purchase belongs to the choices it was made with, so another language calls for a
// new one. The languages are sent in the order they were chosen, as that order is their rank.
TEST_F(BuyLeadsStateTest, ChangedChoicesAfterALeftCheckoutCreateANewPurchase) {
    checkout().results = {false, false};
    readyToPay();
    QCoro::waitFor(state->buyNow());
    state->toggleLanguage(QStringLiteral("russian"));
    QCoro::waitFor(state->buyNow());
    EXPECT_EQ(store().created, 2);
    EXPECT_EQ(store().lastLanguages, (QStringList{QStringLiteral("English"), QStringLiteral("russian")}));
}

TEST_F(BuyLeadsStateTest, PurchaseChecksComeInOrder) {
    load();
    // The state keeps the answer from its last load, so this change is not seen until load runs
    // again below. The missing package and language are reported first.
    store().checkout = false;
    QCoro::waitFor(state->buyNow());
    EXPECT_EQ(checkout().toasts.last(), QStringLiteral("Please choose a package first"));
    state->selectPackage(31);
    QCoro::waitFor(state->buyNow());
    EXPECT_EQ(checkout().toasts.last(), QStringLiteral("Please choose at least one language"));
    state->toggleLanguage(QStringLiteral("English"));
    // Loading again picks up the closed checkout and keeps the chosen package and language;
    // otherwise the next toast would ask for a package again.
    QCoro::waitFor(state->load());
    QCoro::waitFor(state->buyNow());
    EXPECT_EQ(checkout().toasts.last(),
              QStringLiteral("Stripe payment is not available. Please check payment gateway settings."));
    EXPECT_EQ(store().created, 0);
}

// Refresh clears the choices, whereas a plain load keeps them. The ranking is filled again from
// the reloaded projects, so it has three entries and is not empty.
TEST_F(BuyLeadsStateTest, RefreshForgetsChoicesAndReturnsToTheFirstStep) {
    readyToPay();
    QCoro::waitFor(state->refresh());
    EXPECT_EQ(state->step(), 0);
    EXPECT_FALSE(state->selectedPackage().has_value());
    EXPECT_TRUE(state->selectedLanguages().isEmpty());
    EXPECT_EQ(state->rankedProjectIds().size(), 3u);
}

}  // namespace
