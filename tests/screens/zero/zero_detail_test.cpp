// The opportunity's pages offscreen on a scripted back end and fake app hooks: the detail page (fetch,
// sections, score parts, actions, failures, access), the evidence list, the market brief page and the
// intelligence evidence page.
#include "screens/zero/zero_detail_page.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/pages/page_states.h"
#include "screens/zero/zero_detail_state.h"
#include "screens/zero/zero_evidence.h"
#include "screens/zero/zero_intelligence_evidence.h"
#include "screens/zero/zero_report_page.h"
#include "screens/zero/zero_shell.h"
#include "services/zero/zero_controller.h"
#include "services/zero/zero_test_support.h"
#include "support/manual_clock.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "zero_screen_fakes.h"

#include <gtest/gtest.h>

namespace zero_detail_tests {
namespace {

using zero_screen_tests::FakeApp;
using zero_screen_tests::opportunity;
using zero_screen_tests::shownChild;
using zero_screen_tests::shownTexts;
using zero_tests::Answer;
using zero_tests::ScopedToken;
using zero_tests::ScriptedServer;
using zero_tests::settle;

// The values are picked to show rules of the page. The score lies above 100, "momentum" is a part
// without a label of its own, "potential_value" is absent, and the three actions fix the order of
// the bar's slots: project 0, report 1, agent 2.
constexpr char kItem[] =
    R"({"id":"z-1","kind":"market_activity","title":{"en":"Buyers return to Marina","ar":"عودة المشترين"},)"
    R"("reason":{"en":"Sales rose 18%.","ar":"ارتفعت المبيعات."},"score":130.7,"expires_at":"2099-01-01T00:00:00Z",)"
    R"("subject":{"type":"building","id":42,"name":"Marina Gate","area":"Dubai Marina","layout":"2br|apartment"},)"
    R"("score_components":{"evidence":12.5,"freshness":8,"momentum":3},"actions":["project","report","agent"],)"
    R"("evidence":[{"label":{"en":"Median price"},"value":1250000,"unit":"AED","source":"DLD","verification":"recorded",)"
    R"("as_of":"2025-02-01","snapshot":"dld-202502","source_url":"https://dubailand.gov.ae/open-data"}]})";

// Wraps the item in the successful reply the fetch expects. The item goes in as raw JSON.
QByteArray answerWith(const QByteArray& item) {
    return R"({"ok":true,"item":)" + item + "}";
}

// Cuts the closing brace off kItem, appends the given text and closes the object again. The text
// may hold several pairs separated by commas. A name that kItem already has then appears twice,
// and the test with "actions":[] counts on the later one winning.
QByteArray withField(const char* field) {
    QByteArray item(kItem);
    item.chop(1);
    return item + "," + field + "}";
}

// Members are declared in the order they depend on each other: the repository sends through the
// server, and the controller uses the repository and reads the fake app. Destruction runs the
// other way round. Pages are locals of each test and so go before all of them.
class ZeroDetailTest : public ::testing::Test {
protected:
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate)};
    ScopedClockOverride clockOverride{clock};
    ScopedToken token;
    ScriptedServer server;
    ZeroRepository repository{server.sender(), [] { return std::optional<QString>(); }};
    FakeApp app;
    ZeroController controller{[this] { return app.allowed; }, [this] { return app.identity; }, &repository};

    // Two rounds of event handling with one second in between. The manual clock does not move by
    // itself, so anything timed on it within that second falls due at the advance and is completed
    // in the second round.
    void finish() {
        settle();
        clock.advance(std::chrono::seconds(1));
        settle();
    }
    // Returns the page with its fetch still under way; call finish() to let the answer in. The
    // opportunity passed has nothing but an id, so any card text seen later must come from the
    // scripted answer.
    std::unique_ptr<QWidget> openDetail(const QByteArray& answer, int status = 200) {
        // Set before the page exists, because building the page starts the request.
        server.answers = {Answer{status, answer}};
        ZeroScreenHooks hooks = app.hooksWithGate();
        hooks.controller = &controller;
        return std::unique_ptr<QWidget>(makeZeroDetailPage(opportunity(R"({"id":"z-1"})"), hooks));
    }
    // Null means that the page shows no action bar, which several tests expect while loading,
    // after a failure or once access is gone.
    static KivoBottomNav* bar(const QWidget* page) {
        return shownChild<KivoBottomNav>(page, QStringLiteral("zero-liquid-navigation"));
    }
};

TEST_F(ZeroDetailTest, FetchesAfreshThenShowsItsSectionsScorePartsAndActions) {
    auto page = openDetail(answerWith(kItem));
    // Nothing of the card before the answer: the progress line only, and no bar.
    EXPECT_NE(shownChild<LoadingState>(page.get()), nullptr);
    EXPECT_FALSE(shownTexts(page.get()).contains(QStringLiteral("What happened?")));
    EXPECT_EQ(bar(page.get()), nullptr);
    finish();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].path.contains(QStringLiteral("/z-1")));
    EXPECT_EQ(shownChild<LoadingState>(page.get()), nullptr);

    const QStringList texts = shownTexts(page.get());
    // The score of 130.7 is capped and shown as "100/100". Score parts lose needless decimals, 8
    // becoming "+8" while 12.5 stays "+12.5", and a part without a known label appears under its
    // raw key. The amount 1250000 gets thousands separators and its unit.
    for (const char* expected : {"Buyers return to Marina", "Marina Gate · Dubai Marina", "What happened?", "Why does it matter?",
                                 "Explainable priority", "100/100", "Evidence: +12.5", "Source freshness: +8", "momentum: +3",
                                 "Potential business value", "What is the evidence?", "1,250,000 AED"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    // Without "potential_value" the value panel repeats the reason; no analysis, nothing expired.
    EXPECT_EQ(texts.count(QStringLiteral("Sales rose 18%.")), 2);
    EXPECT_FALSE(texts.contains(QStringLiteral("ZELTO AI interpretation")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Refresh required")));

    // The feed's own frame and navigation (which folds to three entries and More when narrow).
    EXPECT_NE(page->findChild<ZeroShell*>(), nullptr);
    EXPECT_NE(page->findChild<ZeroNavigation*>(), nullptr);
    KivoBottomNav* nav = bar(page.get());
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->slotControls().size(), 3);
    // The slots are buttons for actions, not places the user is at, so none is marked as selected.
    EXPECT_EQ(nav->selectedIndex(), -1);
    // Slot 2 is the third entry of "actions", the agent. The press must reach the gate with both
    // the key and the opportunity's id.
    nav->slotControls().at(2)->activate();
    settle();
    ASSERT_EQ(app.actions.size(), 1);
    EXPECT_EQ(app.actions[0], std::make_pair(QStringLiteral("agent"), QStringLiteral("z-1")));
}

TEST_F(ZeroDetailTest, AnExpiredOpportunityShowsRefreshRequiredAndItsActionsDisabled) {
    QByteArray expired(kItem);
    // One month before the clock's time. Only this copy changes; kItem stays live for the other
    // tests.
    expired.replace("2099-01-01T00:00:00Z", "2025-02-01T00:00:00Z");
    auto page = openDetail(answerWith(expired));
    finish();
    EXPECT_TRUE(shownTexts(page.get()).contains(QStringLiteral("Refresh required")));
    KivoBottomNav* nav = bar(page.get());
    ASSERT_NE(nav, nullptr);
    // The bar stays visible on an expired opportunity, so the test presses a slot and checks that
    // nothing reaches the gate.
    nav->slotControls().at(0)->activate();
    settle();
    EXPECT_TRUE(app.actions.isEmpty());
}

TEST_F(ZeroDetailTest, AnalysisAndValueAndNoActions) {
    auto page = openDetail(answerWith(withField(
        R"("actions":[],"potential_value":{"en":"A commission on one unit."},"analysis":{"en":"Momentum is building."})")));
    finish();
    const QStringList texts = shownTexts(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("A commission on one unit.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ZELTO AI interpretation")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Momentum is building.")));
    // The page has loaded, so the bar is missing because of the empty action list and not because
    // an answer is outstanding.
    EXPECT_EQ(bar(page.get()), nullptr);
}

TEST_F(ZeroDetailTest, AFailedFetchOffersRetryAndARetryThatSucceedsShowsTheEvidence) {
    auto page = openDetail(R"({"ok":false})");
    finish();
    EXPECT_TRUE(shownTexts(page.get()).contains(QStringLiteral("Evidence could not be verified. Try again.")));
    // The reply came with HTTP status 200 but "ok" false. The controller treats that as a failure
    // and reports 503.
    EXPECT_EQ(controller.error(), 503);
    EXPECT_EQ(bar(page.get()), nullptr);
    // The next answer has to be in place before Retry is pressed, since the press starts the
    // fetch.
    server.answers = {Answer{200, answerWith(kItem)}};
    // Found by type alone, so a second button of this type on the failed page could be picked up
    // instead.
    auto* retry = shownChild<ZeltoLiquidButton>(page.get());
    ASSERT_NE(retry, nullptr);
    retry->activate();
    // While loading: no Retry and no reload action.
    EXPECT_EQ(shownChild<ErrorState>(page.get()), nullptr);
    // Checked before any events are handled: the press itself must put the page into loading, so
    // that a second reload cannot start beside the first.
    EXPECT_FALSE(qobject_cast<ZeroDetailPage*>(page.get())->state().canReload());
    finish();
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(shownTexts(page.get()).contains(QStringLiteral("What happened?")));
}

// Two ways to lose access, a 401 on the fetch and a change of account on a loaded page. Both must
// end in the access message, which replaces the retry message or the card.
TEST_F(ZeroDetailTest, A401OrAnotherAccountLeavesOnlyTheAccessMessage) {
    auto page = openDetail(R"({"ok":false})", 401);
    finish();
    EXPECT_TRUE(controller.revoked());
    EXPECT_TRUE(shownTexts(page.get()).contains(QStringLiteral("Access changed. Reopen ZERO.")));
    EXPECT_FALSE(shownTexts(page.get()).contains(QStringLiteral("Evidence could not be verified. Try again.")));

    // The first controller is revoked by now, so the account change is tried on a new one that
    // shares the repository.
    ZeroController other{[this] { return app.allowed; }, [this] { return app.identity; }, &repository};
    server.answers = {Answer{200, answerWith(kItem)}};
    ZeroScreenHooks hooks = app.hooksWithGate();
    hooks.controller = &other;
    std::unique_ptr<QWidget> second(makeZeroDetailPage(opportunity(R"({"id":"z-1"})"), hooks));
    finish();
    // Stops here if the card never appeared; its absence further down would otherwise pass for the
    // wrong reason.
    ASSERT_TRUE(shownTexts(second.get()).contains(QStringLiteral("What happened?")));
    app.identity = QStringLiteral("7:7:provider:null:{}");
    // Changing the fake's identity notifies nobody. This call makes the controller compare
    // accounts, and the open page then follows it.
    other.checkAccessIfNeeded();
    settle();
    EXPECT_TRUE(shownTexts(second.get()).contains(QStringLiteral("Access changed. Reopen ZERO.")));
    EXPECT_FALSE(shownTexts(second.get()).contains(QStringLiteral("What happened?")));
    EXPECT_EQ(bar(second.get()), nullptr);
}

TEST_F(ZeroDetailTest, TheWorkspaceClosingTakesTheEvidenceAway) {
    // Held by pointer so that the controller can be destroyed while the page is still open.
    auto owned = std::make_unique<ZeroController>([this] { return app.allowed; }, [this] { return app.identity; }, &repository);
    server.answers = {Answer{200, answerWith(kItem)}};
    ZeroScreenHooks hooks = app.hooksWithGate();
    hooks.controller = owned.get();
    std::unique_ptr<QWidget> page(makeZeroDetailPage(opportunity(R"({"id":"z-1"})"), hooks));
    finish();
    ASSERT_TRUE(shownTexts(page.get()).contains(QStringLiteral("What happened?")));
    // Nothing refreshes the page by hand after this. It has to notice the controller's end itself
    // and clear the evidence.
    owned.reset();
    settle();
    EXPECT_TRUE(shownTexts(page.get()).contains(QStringLiteral("Access changed. Reopen ZERO.")));
    EXPECT_FALSE(shownTexts(page.get()).contains(QStringLiteral("What happened?")));
}

TEST_F(ZeroDetailTest, AStaleFeedRefusesWithoutARequestAndAClosedPageDropsItsAnswer) {
    // The first load succeeds and the second gets a 500. That leaves a feed whose latest refresh
    // failed, which is the stale state asserted below.
    server.answers = {Answer{200, zero_tests::page({zero_tests::item("a")})}, Answer{500, "{}"}};
    QCoro::Task<void> first = controller.load(true);
    finish();
    QCoro::Task<void> second = controller.load(true);
    finish();
    ASSERT_TRUE(controller.stale());
    // Compared with the count after the page has opened. An equal number shows the refusal came
    // before anything was sent, not from a failed reply.
    const qsizetype before = server.requests.size();
    ZeroScreenHooks hooks = app.hooksWithGate();
    hooks.controller = &controller;
    std::unique_ptr<QWidget> page(makeZeroDetailPage(opportunity(R"({"id":"z-1"})"), hooks));
    finish();
    EXPECT_EQ(server.requests.size(), before);
    EXPECT_TRUE(shownTexts(page.get()).contains(QStringLiteral("Evidence could not be verified. Try again.")));

    // A new controller without the stale feed, so that this time the request really goes out.
    ZeroController fresh{[this] { return app.allowed; }, [this] { return app.identity; }, &repository};
    server.answers = {Answer{200, answerWith(kItem)}};
    hooks.controller = &fresh;
    std::unique_ptr<QWidget> closing(makeZeroDetailPage(opportunity(R"({"id":"z-1"})"), hooks));
    // The page is destroyed while its request is pending. The answer handled in finish() must not
    // touch it.
    closing.reset();
    finish();  // the answer arrives after the page has gone
    // There is no value left to compare; the test passes by getting here without a crash.
    SUCCEED();
}

TEST_F(ZeroDetailTest, ArabicTextsAndActionLabels) {
    app.language = QStringLiteral("ar");
    auto page = openDetail(answerWith(kItem));
    finish();
    const QStringList texts = shownTexts(page.get());
    // Labels change with the language while the numbers keep their form, as in "+12.5".
    for (const char* expected : {"عودة المشترين", "ماذا حدث؟", "أولوية قابلة للتفسير", "الأدلة: +12.5", "ما الأدلة؟"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_EQ(zero_detail::actionLook(QStringLiteral("qova"), QStringLiteral("ar")).label, QStringLiteral("QOVA"));
    EXPECT_EQ(zero_detail::actionLook(QStringLiteral("report"), QStringLiteral("ar")).label, QStringLiteral("موجز السوق"));
    // A key without an entry of its own falls back to the agent's label instead of an empty one.
    EXPECT_EQ(zero_detail::actionLook(QStringLiteral("anything"), QStringLiteral("en")).label, QStringLiteral("ZELTO Agent"));
}

// The two DLD rows share source, verification and snapshot, so they sit under one heading. The
// Listings row has no verification and no snapshot: it reads "Unverified" and gets no reference
// toggle.
TEST(ZeroEvidenceView, GroupsBySourceFoldsTheReferenceAndEndsWithLimitationsAndCaution) {
    const ZeroOpportunity item = opportunity(
        R"({"id":"z","historical":true,"limitations":{"en":"Sales only."},"evidence":[)"
        R"({"label":{"en":"Median"},"value":1250000,"unit":"AED","source":"DLD","verification":"recorded","snapshot":"s-1"},)"
        R"({"label":{"en":"Deals"},"value":14,"source":"DLD","verification":"recorded","snapshot":"s-1"},)"
        R"({"label":{"en":"Rent"},"value":95000,"unit":"AED","source":"Listings"}]})");
    ZeroEvidence view(item, QStringLiteral("en"));
    const QStringList texts = shownTexts(&view);
    EXPECT_EQ(texts.count(QStringLiteral("DLD · Source recorded")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Listings · Unverified")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Source reference")), 1);  // only the group with a snapshot
    // The snapshot id is folded away until the toggle is pressed. The texts are read again after
    // the press, because this list was taken before it.
    EXPECT_FALSE(texts.contains(QStringLiteral("s-1")));
    auto* toggle = view.findChild<TapControl*>(QStringLiteral("zero-source-reference-toggle"));
    ASSERT_NE(toggle, nullptr);
    toggle->activate();
    EXPECT_TRUE(shownTexts(&view).contains(QStringLiteral("s-1")));
    // Uses the list taken before unfolding. The limitation and the caution must be the last two
    // texts, in that order.
    EXPECT_EQ(texts.at(texts.size() - 2), QStringLiteral("Sales only."));
    EXPECT_EQ(texts.last(), zeroEvidenceCaution(item, QStringLiteral("en")));
    auto* value = view.findChild<QLabel*>(QStringLiteral("zero-evidence-value"));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Plain text keeps a value containing markup from being rendered as rich text; it is shown as
    // received.
    EXPECT_EQ(value->textFormat(), Qt::PlainText);

    ZeroEvidence none(opportunity(R"({"id":"z"})"), QStringLiteral("ar"));
    // Without evidence the view has no headings or rows, yet the caution still appears.
    EXPECT_EQ(shownTexts(&none), QStringList{zeroEvidenceCaution(opportunity(R"({"id":"z"})"), QStringLiteral("ar"))});
}

// These pages take the finished opportunity and fetch nothing, so the fixture has no server and no
// controller.
class ZeroReportTest : public ::testing::Test {
protected:
    ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate)};
    ScopedClockOverride clockOverride{clock};
    FakeApp app;
    ZeroOpportunity item = opportunity(withField(R"("potential_value":{"en":"A commission on one unit."})").constData());

    // Returns void because ASSERT_NE needs that. A failed assertion leaves this helper but not the
    // calling test, which goes on to its own expectations.
    static void tap(QWidget* page, int index) {
        KivoBottomNav* nav = shownChild<KivoBottomNav>(page, QStringLiteral("zero-liquid-navigation"));
        ASSERT_NE(nav, nullptr);
        nav->slotControls().at(index)->activate();
        settle();
    }
};

TEST_F(ZeroReportTest, ShowsTheBriefCopiesItAndHandsItToTheAgent) {
    ZeroReportPage page(item, app.hooks());
    const QStringList texts = shownTexts(&page);
    for (const char* expected : {"ZELTO ZERO", "Buyers return to Marina", "The opportunity", "How to use this insight",
                                 "A commission on one unit.", "Market evidence", "1,250,000 AED",
                                 "Review the source and verify current availability before sharing this brief with a client."}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    // The title in the small headline, bold; the use heading in the small title style.
    const KivoTextTheme& type = design::theme().text;
    auto* title = page.findChild<QLabel*>(QStringLiteral("zero-brief-title"));
    auto* use = page.findChild<QLabel*>(QStringLiteral("zero-brief-use-heading"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(title->font(), design::font(type.headlineSmall.withWeight(700)));
    EXPECT_EQ(use->font(), design::font(type.titleSmall));
    // The slots have a fixed order on this page: 0 copies, 1 opens the agent, 2 starts the media
    // service. They do not follow the item's "actions".
    tap(&page, 0);
    // What is copied must equal the opportunity's own report text, not a version put together by
    // the page.
    EXPECT_EQ(app.copied, QStringList{item.report(QStringLiteral("en"))});
    EXPECT_EQ(app.toasts, QStringList{QStringLiteral("Market brief copied")});
    tap(&page, 1);
    ASSERT_EQ(app.agent.size(), 1);
    EXPECT_TRUE(app.agent[0].prompt.startsWith(QStringLiteral("Prepare a useful market briefing")));
    EXPECT_TRUE(app.agent[0].stillAllowedAtOpen);
    tap(&page, 2);
    EXPECT_EQ(app.started, QList<ServiceKey>{ServiceKey::zeltoMedia});
}

TEST_F(ZeroReportTest, AnotherAccountTurnsItIntoTheAccessMessageAndCopyingStops) {
    ZeroReportPage page(item, app.hooks());
    app.identity = QStringLiteral("8:8:provider:null:{}");
    // False already before refresh(): the page compares the account on each call and does not wait
    // for a rebuild.
    EXPECT_FALSE(page.allowed());
    page.refresh();
    EXPECT_EQ(shownTexts(&page).filter(QStringLiteral("Access changed")).size(), 1);
    EXPECT_EQ(shownChild<KivoBottomNav>(&page, QStringLiteral("zero-liquid-navigation")), nullptr);
    // With the bar gone, copying is called directly. It has to make its own check, as a call could
    // still come from elsewhere.
    page.copyBrief();
    EXPECT_TRUE(app.copied.isEmpty());
    // Expiry is seen at the next rebuild too.
    app.identity = QStringLiteral("1:2:provider:null:{}");
    // This is 700,800 hours or 29,200 days, which takes the clock from March 2025 to February
    // 2105, past the item's expiry in 2099.
    clock.advance(std::chrono::hours(24 * 365 * 80));
    EXPECT_FALSE(page.allowed());
}

TEST_F(ZeroReportTest, ArabicBrief) {
    app.language = QStringLiteral("ar");
    ZeroReportPage page(item, app.hooks());
    const QStringList texts = shownTexts(&page);
    EXPECT_TRUE(texts.contains(QStringLiteral("الفرصة")));
    EXPECT_TRUE(texts.contains(QStringLiteral("أدلة السوق")));
    tap(&page, 0);
    EXPECT_EQ(app.toasts, QStringList{QStringLiteral("تم نسخ موجز السوق")});
    // value(0) gives an empty string when nothing was copied, so a failure shows up as a failed
    // expectation and not as an index out of range.
    EXPECT_TRUE(app.copied.value(0).startsWith(QStringLiteral("ZELTO ZERO — موجز السوق\nعودة المشترين")));
}

TEST_F(ZeroReportTest, IntelligenceEvidenceEmbedsTheSubjectsSheetUntilTheAccountChanges) {
    ZeroIntelligenceEvidence page(item, app.hooks());
    // Building the page creates exactly one sheet, before any refresh.
    ASSERT_EQ(app.sheets.size(), 1);
    EXPECT_EQ(app.sheets[0]->layer(), IntelligenceV3Layer::buildings);
    // The numeric id stays a number in the record, and the subject's "area" arrives under
    // "officialAreaName".
    EXPECT_EQ(app.sheets[0]->record().at("id").as_int64(), 42);
    EXPECT_EQ(app.sheets[0]->record().at("officialAreaName").as_string(), "Dubai Marina");
    EXPECT_NE(page.sheet(), nullptr);
    tap(&page, 0);
    EXPECT_EQ(app.intelligenceMapOpened, 1);

    app.identity = QStringLiteral("3:3:provider:null:{}");
    // The rebuild must remove the embedded sheet as well as the bar, or the first account's data
    // would stay on screen.
    page.refresh();
    EXPECT_TRUE(shownTexts(&page).contains(QStringLiteral("Access changed. Reopen ZERO.")));
    EXPECT_FALSE(shownTexts(&page).contains(QStringLiteral("intelligence sheet")));
    EXPECT_EQ(shownChild<KivoBottomNav>(&page, QStringLiteral("zero-liquid-navigation")), nullptr);
    // For good, even when the first account comes back.
    app.identity = QStringLiteral("1:2:provider:null:{}");
    EXPECT_FALSE(page.allowed());

    // An area gets the areas layer. A project shares the buildings layer with a building, and its
    // text id "p-1" is found under "canonicalBuildingId".
    const auto area = zero_intelligence::entity(opportunity(R"({"subject":{"type":"area","id":"a-9","name":"JVC"}})"));
    EXPECT_EQ(area->layer(), IntelligenceV3Layer::areas);
    const auto project = zero_intelligence::entity(opportunity(R"({"subject":{"type":"project","id":"p-1"}})"));
    EXPECT_EQ(project->layer(), IntelligenceV3Layer::buildings);
    EXPECT_EQ(project->record().at("canonicalBuildingId").as_string(), "p-1");
}

}  // namespace
}  // namespace zero_detail_tests
