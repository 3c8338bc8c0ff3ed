// The detail sheet's, category panel's, research panel's and project sheet's states over a scripted
// source on a manual clock: tabs, the location block, the compare refusal, Load more only for a
// validated page with a next page and a generation, a next page from another generation or pointing
// back refused, the rebuild at access expiry, research shown until it expires with its citations, an
// answer for another project id refused, what a loss of access drops, and the project sheet's save and
// compare row, its text Retry and its centred access text.
#include "screens/intelligence_map/sheets/v3_detail_states.h"
#include "screens/intelligence_map/sheets/v3_project_sheet.h"

#include "services/intelligence/intelligence_v3_controller.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "v3_fake_sheet_source.h"

#include "ui/controls/tap_control.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr char kSheetIdentity[] = "7:3:provider";

// Member order matters here. The clock override takes clock by reference and the controller takes
// workspace and the address of store, so each must be declared after what it uses. Destruction
// runs in reverse, so the controller goes before the store it points to, and the override ends
// while the clock still exists.
struct Sheets {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<v3_fake::FakeSource> workspace = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kSheetIdentity),
                                        {workspace, &store}};
    std::shared_ptr<v3_fake::FakeSheetSource> source = std::make_shared<v3_fake::FakeSheetSource>();
    // Flipping this sends no signal by itself. The tests follow it with controller.changed(), and
    // that is when the states are expected to look at it again.
    bool readable = true;

    // The lambda captures this and the result holds a raw pointer to the controller, so declare
    // the fixture before any state built from it. States made from one fixture share its source,
    // which means the source's call lists mix their requests and back() is the latest request from
    // any of them.
    IntelligenceV3SheetInputs inputs(IntelligenceV3EntityPtr entity) {
        return {std::move(entity), source, &controller, [this] { return readable; }};
    }
};

// With located false, lat and lng are left out altogether and not sent as null. The id is pasted
// in without escaping, so it must not contain quotes or backslashes.
IntelligenceV3EntityPtr sheetBuilding(const char* id = "b1", bool located = true) {
    const std::string json = std::string("{\"canonicalBuildingId\":\"") + id + "\",\"name\":\"Marina Tower\",\"area\":\"Dubai Marina\"" +
                             (located ? ",\"lat\":25.08,\"lng\":55.14" : "") + "}";
    return v3_fake::entity(json.c_str());
}

// Builds a page with a single record. The number only names that record, so page 0 holds r0 and
// page 1 holds r1. The next argument is pasted as raw JSON: "1" becomes a number, "null" a null
// and "1.5" a fraction. The generation is put in quotes, so "" gives an empty string and not a
// missing member. Anything passed as extra must be whole members ending in a comma, because
// "records" follows directly.
IntelligenceV3Publication sheetPage(std::int64_t number, const char* next, const char* generation = "g1",
                               const char* extra = "") {
    const std::string json = std::string("{\"status\":\"validated\",\"snapshotVersion\":\"s1\",\"asOfDate\":\"2024-02-28\",") +
                             "\"scope\":{\"type\":\"building\",\"id\":\"b1\"},\"generation\":\"" + generation +
                             "\",\"nextPage\":" + next + "," + extra + "\"records\":[{\"id\":\"r" + std::to_string(number) +
                             "\",\"date\":\"2024-01-01\",\"amountAED\":1}]}";
    return IntelligenceV3Publication(json_read::parse(json).as_object(), QStringLiteral("building"), QStringLiteral("b1"), 200);
}

TEST(V3DetailSheetState, BuildingsHaveEightTabsAndAreasSevenAndTheLocationDecidesTheIntroduction) {
    Sheets sheets;
    IntelligenceV3DetailSheetState located(sheets.inputs(sheetBuilding()));
    EXPECT_EQ(located.tabCount(), 8);
    EXPECT_TRUE(located.loading());  // the first frame already shows the loading state
    EXPECT_FALSE(located.showsIntroduction());
    IntelligenceV3DetailSheetState area(sheets.inputs(v3_fake::entity(R"({"id":"a1","name":"Marina"})", IntelligenceV3Layer::areas)));
    EXPECT_EQ(area.tabCount(), 7);
    EXPECT_TRUE(area.showsIntroduction());
    EXPECT_EQ(area.reference(), QStringLiteral("a1"));

    // This building has no coordinates, so the introduction shows until the detail answer brings
    // an approved location. That answer alone then hides it, though the entity itself still has no
    // lat or lng.
    IntelligenceV3DetailSheetState unlocated(sheets.inputs(sheetBuilding("b2", false)));
    unlocated.start();
    EXPECT_TRUE(unlocated.showsIntroduction());
    // The checks below run without an event loop turning in between, so the state has to handle
    // the answer inside resolve().
    sheets.source->details.back()->outcome->resolve(
        {v3_fake::json(R"({"approvedLocation":{"locationStatus":"approved_building_point"},"metrics":{}})")});
    EXPECT_FALSE(unlocated.loading());
    EXPECT_FALSE(unlocated.showsIntroduction());
    ASSERT_TRUE(unlocated.metrics());
    // The answer names no building, so b2 can only have come from the entity the sheet was opened
    // with.
    EXPECT_EQ(unlocated.metrics()->scopeId(), QStringLiteral("b2"));
}

TEST(V3DetailSheetState, AFailedDetailRetriesWithRefreshAndALateAnswerAfterAccessEndsIsDropped) {
    Sheets sheets;
    IntelligenceV3DetailSheetState state(sheets.inputs(sheetBuilding()));
    state.start();
    sheets.source->details.back()->fail(std::runtime_error("down"));
    EXPECT_TRUE(state.failed());
    // The retry is started and not awaited, which keeps it in flight while the test takes read
    // access away. The argument asks for a refresh here, as the next check shows.
    [[maybe_unused]] QCoro::Task<void> retry = state.load(true);
    EXPECT_EQ(sheets.source->detailRefresh.back(), true);
    sheets.readable = false;
    Q_EMIT sheets.controller.changed();
    // back() is now the retry's call, since the first one has already failed. Its token must be
    // cancelled with the reason, and no detail may be left.
    EXPECT_TRUE(sheets.source->details.back()->token->isCancelled());
    EXPECT_EQ(sheets.source->details.back()->token->reason(), QStringLiteral("access changed"));
    EXPECT_FALSE(state.detail());
}

TEST(V3DetailSheetState, TheFifthCompareIsRefused) {
    Sheets sheets;
    // Fills the comparison through the controller itself, so the sheet states below meet a list
    // that already holds four buildings.
    for (const char* id : {"c1", "c2", "c3", "c4"}) {
        ASSERT_TRUE(sheets.controller.toggleComparison(sheetBuilding(id)));
    }
    IntelligenceV3DetailSheetState state(sheets.inputs(sheetBuilding("c5")));
    EXPECT_FALSE(state.toggleComparison());
    // c1 is already in the comparison, so its toggle is a removal. It must come after the refusal
    // of c5, because removing c1 first would free a place.
    IntelligenceV3DetailSheetState compared(sheets.inputs(sheetBuilding("c1")));
    EXPECT_TRUE(compared.toggleComparison());  // removing always succeeds
}

TEST(V3CategoryPanelState, LoadsMoreOnlyForAValidatedPageWithANextPageAndAGeneration) {
    // Only the first row meets both conditions. The next three break the page number (null,
    // negative, not a whole number) and the last has a good number but an empty generation.
    const struct {
        const char* next;
        const char* generation;
        bool more;
    } cases[] = {{"1", "g1", true}, {"null", "g1", false}, {"-1", "g1", false}, {"1.5", "g1", false}, {"1", "", false}};
    for (const auto& c : cases) {
        // A new fixture for each row keeps one page's state and calls from reaching the next.
        Sheets sheets;
        IntelligenceV3CategoryPanelState state(sheets.inputs(sheetBuilding()), IntelligenceV3Category::sales);
        state.start();
        sheets.source->categories.back().call->outcome->resolve(sheetPage(0, c.next, c.generation));
        EXPECT_EQ(state.offersMore(), c.more) << c.next << " " << c.generation;
    }
}

TEST(V3CategoryPanelState, AppendsTheNextPageAndRefusesOneThatPointsBackOrComesFromAnotherGeneration) {
    Sheets sheets;
    IntelligenceV3CategoryPanelState state(sheets.inputs(sheetBuilding()), IntelligenceV3Category::sales);
    state.start();
    sheets.source->categories.back().call->outcome->resolve(sheetPage(0, "1"));
    // The first argument of this panel's load asks for the next page. The page number and the
    // generation it sends both come from the page before, here 1 and g1.
    [[maybe_unused]] QCoro::Task<void> more = state.load(true);
    EXPECT_EQ(sheets.source->categories.back().page, 1);
    EXPECT_EQ(sheets.source->categories.back().generation, QStringLiteral("g1"));
    sheets.source->categories.back().call->outcome->resolve(sheetPage(1, "2"));
    EXPECT_EQ(state.records().size(), 2u);
    EXPECT_FALSE(state.failed());
    // Page 2 names page 1 as its next one: the list would loop.
    [[maybe_unused]] QCoro::Task<void> back = state.load(true);
    // The refused page carries r2, yet the count stays at two: r0 and r1 are kept and nothing from
    // the bad page is added.
    sheets.source->categories.back().call->outcome->resolve(sheetPage(2, "1"));
    EXPECT_TRUE(state.failed());
    EXPECT_EQ(state.records().size(), 2u);
    EXPECT_FALSE(state.offersMore());

    Sheets other;
    IntelligenceV3CategoryPanelState moved(other.inputs(sheetBuilding()), IntelligenceV3Category::sales);
    moved.start();
    other.source->categories.back().call->outcome->resolve(sheetPage(0, "1"));
    [[maybe_unused]] QCoro::Task<void> next = moved.load(true);
    // A change of generation is treated more strictly than a loop. Page 0 had already given r0
    // under g1, but when g2 arrives the list is emptied, so records of two generations are never
    // shown together.
    other.source->categories.back().call->outcome->resolve(sheetPage(1, "2", "g2"));
    EXPECT_TRUE(moved.failed());
    EXPECT_TRUE(moved.records().empty());
    // Refresh starts over from page 0 and forgets what was read.
    [[maybe_unused]] QCoro::Task<void> again = moved.load(false, true);
    EXPECT_EQ(other.source->categories.back().page, 0);
    EXPECT_EQ(other.source->forgotten, QStringList{QStringLiteral("b1")});
}

TEST(V3CategoryPanelState, RebuildsWhenAccessExpiresAndDropsEverythingWhenReadingEnds) {
    Sheets sheets;
    IntelligenceV3CategoryPanelState state(sheets.inputs(sheetBuilding()), IntelligenceV3Category::sales);
    state.start();
    sheets.source->categories.back().call->outcome->resolve(sheetPage(0, "1", "g1", "\"accessExpiresAt\":\"2024-03-01T12:02:00Z\","));
    ASSERT_TRUE(state.expiryPending());
    EXPECT_TRUE(state.publication()->validated());
    // The spy is created after the page has loaded, so it counts only the signal sent at expiry.
    QSignalSpy rebuilt(&state, &IntelligenceV3CategoryPanelState::changed);
    // The clock starts at 12:00 and access ends at 12:02, so 120 seconds lands exactly on the
    // expiry moment, which already counts as expired.
    sheets.clock.advance(120s);
    EXPECT_EQ(rebuilt.count(), 1);
    // Expiry and loss of access end differently. After expiry there is still a publication, only
    // no longer validated; once reading ends, the publication and the records are both gone.
    EXPECT_FALSE(state.publication()->validated());
    EXPECT_FALSE(state.offersMore());
    sheets.readable = false;
    Q_EMIT sheets.controller.changed();
    EXPECT_FALSE(state.publication());
    EXPECT_TRUE(state.records().empty());
}

// The sources are listed as s1, s2 while the claim cites s2 before s1, so a test can tell claim
// order from source order. The identityHash is the same 64 characters as in evidenceJson; change
// both together.
boost::json::object researchJson(const char* generatedAt) {
    const std::string json = std::string(R"({"status":"available","buildingId":"b1","identityHash":")") +
                             std::string(64, 'a') + R"(","checker":{"approved":true},"generatedAt":")" + generatedAt +
                             R"(","sources":[{"id":"s1","title":"One","url":"https://one.example/a"},)"
                             R"({"id":"s2","title":"Two","url":"https://two.example/b"}],)"
                             R"("summary":[{"text":"Near the metro","sourceIds":["s2","s1"]}],"highlights":[],"considerations":[]})";
    return json_read::parse(json).as_object();
}

boost::json::object evidenceJson() {
    return json_read::parse(std::string(R"({"schemaVersion":"building-research-v1","identity":{"buildingId":"b1","rootId":"b1","identityStatus":"verified"},"identityHash":")") +
                            std::string(64, 'a') + "\"}")
        .as_object();
}

TEST(V3ResearchState, ShowsResearchUntilItExpiresWithCitationsInTheClaimsOrder) {
    Sheets sheets;
    IntelligenceV3ResearchState state(sheets.inputs(sheetBuilding()));
    state.start();
    // Generated 6 days and 23 hours before the clock's now (2024-03-01 12:00 UTC).
    const auto research = IntelligenceV3BuildingResearch::parse(researchJson("2024-02-23T13:00:00Z"), evidenceJson(), QStringLiteral("b1"),
                                                                dart::DartDateTime::fromQDateTime(sheets.clock.now()));
    ASSERT_TRUE(research);
    sheets.source->researches.back()->outcome->resolve(research);
    ASSERT_TRUE(state.research());
    // Citations are the sources' positions counted from 1, in the order the claim names them: s2
    // is second and s1 first, giving {2, 1}. sourceUrl takes the same numbers.
    EXPECT_EQ(state.citations(state.research()->claims("summary").front()), (std::vector<int>{2, 1}));
    EXPECT_EQ(state.sourceUrl(2), QStringLiteral("https://two.example/b"));
    // At 59 minutes the research is 6 days, 23 hours and 59 minutes old and still shown. One more
    // minute makes exactly 7 days, and it is gone. The sum counts 29 February, as 2024 is a leap
    // year.
    sheets.clock.advance(59min);
    EXPECT_TRUE(state.research());
    sheets.clock.advance(1min);
    EXPECT_FALSE(state.research());
}

TEST(V3ResearchState, RefusedResearchFailsAndTheLinksCarryTheAddress) {
    Sheets sheets;
    IntelligenceV3ResearchState state(sheets.inputs(v3_fake::entity(R"({"canonicalBuildingId":"b1","name":"Tower A"})")));
    state.start();
    [[maybe_unused]] QCoro::Task<void> second = state.load(true);  // refused while loading
    // The first load is still waiting for its answer, so the second call must not reach the
    // source.
    EXPECT_EQ(sheets.source->researches.size(), 1u);
    sheets.source->researches.back()->fail(IntelligenceV3Error::format("Unverified building research"));
    EXPECT_TRUE(state.failed());
    // The entity has only an id and a name. The empty middle part keeps its comma, and the maps
    // link carries the same text.
    EXPECT_EQ(state.address(), QStringLiteral("Tower A, , Dubai"));
    EXPECT_EQ(state.mapsLink().toString(QUrl::FullyDecoded),
              QStringLiteral("https://www.google.com/maps/search/?api=1&query=Tower A, , Dubai"));
    EXPECT_EQ(state.webLink().path(), QStringLiteral("/search"));
    // The three characters are what the UTF-8 bytes E2 80 91 of U+2011, the non-breaking hyphen,
    // become when read as Windows-1252. They are put back together as that one character.
    EXPECT_EQ(v3_links::mendHyphen(QString::fromUtf16(u"well\u00E2\u20AC\u2018known")), QString::fromUtf16(u"well\u2011known"));
    EXPECT_FALSE(v3_links::openOutside(QUrl(QStringLiteral("http://plain.example/"))));
}

TEST(V3ProjectSheetState, AnAnswerForAnotherIdOrANumericIdIsAFailure) {
    // The sheet asks for the string "42". The first answer has the number 42, which is not
    // accepted as equal, and the second has a different string.
    const char* answers[] = {R"({"id":42,"name":"P"})", R"({"id":"other","name":"P"})"};
    for (const char* answer : answers) {
        Sheets sheets;
        IntelligenceV3ProjectSheetState state(sheets.inputs(v3_fake::entity(R"({"id":"42","name":"P"})", IntelligenceV3Layer::projects)));
        state.start();
        ASSERT_EQ(sheets.source->modules.back().path, QStringLiteral("/projects/42"));
        sheets.source->modules.back().call->outcome->resolve(v3_fake::json(answer));
        EXPECT_TRUE(state.failed()) << answer;
        EXPECT_FALSE(state.project());
    }
    Sheets sheets;
    IntelligenceV3ProjectSheetState state(sheets.inputs(v3_fake::entity(R"({"id":"42","name":"P"})", IntelligenceV3Layer::projects)));
    state.start();
    sheets.source->modules.back().call->outcome->resolve(v3_fake::json(R"({"id":"42","name":"P"})"));
    EXPECT_TRUE(state.project());
    // In this state the first argument of load means refresh, unlike the category panel, where it
    // asks for the next page.
    [[maybe_unused]] QCoro::Task<void> retry = state.load(true);
    EXPECT_TRUE(sheets.source->modules.back().refresh);
}

}  // namespace

namespace {

TEST(V3ProjectSheet, SaveAndCompareAreOneWrappingRowOfTextButtonsAndTheFailureOffersATextRetry) {
    Sheets sheets;
    // The sheet starts its own load: nothing here calls start(), yet the source already has a call
    // to answer below.
    IntelligenceV3ProjectSheet sheet(sheets.inputs(v3_fake::entity(R"({"id":"42","name":"P"})", IntelligenceV3Layer::projects)), {});
    V3Blocks blocks = sheet.blocks();
    ASSERT_FALSE(blocks.empty());
    ASSERT_EQ(blocks.front().kind, V3Block::Kind::wrap);
    ASSERT_EQ(blocks.front().children.size(), 2U);
    EXPECT_EQ(blocks.front().columns, 12);  // the gap
    for (const V3Block& button : blocks.front().children) {
        EXPECT_TRUE(button.flat) << button.title.toStdString();
    }
    EXPECT_EQ(blocks.front().children[0].title, QStringLiteral("Save"));
    EXPECT_EQ(blocks.front().children[1].title, QStringLiteral("Add to compare"));

    // The id 7 does not match the requested 42, so this answer leads to the failure block. The
    // blocks are then fetched again, because the earlier copy still describes the loading sheet.
    sheets.source->modules.back().call->outcome->resolve(v3_fake::json(R"({"id":7})"));
    blocks = sheet.blocks();
    const V3Block* failure = v3_blocks::find(blocks, QStringLiteral("Project temporarily unavailable"));
    ASSERT_NE(failure, nullptr);
    ASSERT_EQ(failure->children.size(), 1U);
    EXPECT_EQ(failure->children[0].id, QStringLiteral("retry"));
    EXPECT_TRUE(failure->children[0].flat);
}

TEST(V3ProjectSheet, WithoutReadAccessOnlyTheCentredAccessTextShows) {
    Sheets sheets;
    IntelligenceV3ProjectSheet sheet(sheets.inputs(v3_fake::entity(R"({"id":"42","name":"P"})", IntelligenceV3Layer::projects)), {});
    sheets.readable = false;
    Q_EMIT sheets.controller.changed();
    // Widgets passed to deleteLater() stay children until their delete event is handled, and no
    // event loop runs here. Without this line the old body's buttons could still be found and
    // counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the body shown before
    const auto* text = sheet.findChild<QLabel*>(QStringLiteral("v3-project-access-changed"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Access changed"));
    // Tests only the horizontal flag, so the vertical alignment may be anything.
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(sheet.findChildren<TapControl*>().size(), 1) << "only the frame's close button";
}

}  // namespace
