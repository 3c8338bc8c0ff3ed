// The website builder's client on the wire: bodies and paths of its calls, answers without "data" or
// with data of the wrong kind, the generation's own 130 s bound, the one retry of a refused design mode,
// withdrawing a generation, and the fallbacks of presets and styles.
#include "networks/network_test_support.h"

#include "networks/sites/zelto_sites_api.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <boost/json.hpp>

#include <atomic>

namespace {

using namespace network_tests;
namespace api = ZeltoSitesApi;

// The tests that get this answer look for its id 7 and its single page, so a change here has to be
// made in their checks too.
constexpr char kSite[] = R"({"status":true,"data":{"id":7,"name":"Marina","pages":[{"id":1,"sections":[]}]}})";

// Comparing parsed bodies makes the order of the keys irrelevant, since Boost.JSON objects are
// equal when they hold the same keys and values. Tests that care about the order compare the raw
// body instead.
boost::json::value bodyOf(const RecordedRequest& request) {
    return json_read::parse(request.body);
}

// Each test gets a loopback server of its own and the hand-moved clock of the base fixture. Time
// limits follow that clock, while the server's own waiting is in real time, so a test can let 130
// seconds pass in a few milliseconds.
class ZeltoSitesApiTest : public NetworkFixture {
protected:
    // The order matters: the server is started before its address is passed to configure, and the
    // transport is first asked for when that address is in place.
    ZeltoSitesApiTest() {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    // The flag is raised before the server is stopped, so a route still holding its answer returns
    // at its next look and does not keep the stop waiting.
    ~ZeltoSitesApiTest() override {
        released = true;
        backend.stop();
    }

    // The generation route holds its answer until the test lets it go, whatever the hand clock says.
    void holdGeneration(std::int64_t siteId) {
        // The handler reads the fixture's flag through this, which holds because the destructor
        // stops the server while the members are still alive.
        backend.on("POST", QStringLiteral("/api/zelto-sites/%1/generate").arg(siteId), [this](const RecordedRequest&) {
            // The wait is bounded at 4000 rounds of 2 ms, about 8 seconds of real time, so a test
            // that ends early without raising the flag cannot hang for good.
            for (int waited = 0; !released.load() && waited < 4000; ++waited) {
                QThread::msleep(2);
            }
            return ScriptedResponse::json(200, kSite);
        });
    }

    // Starts a call without waiting for it. The outcome is shared between the running task and the
    // test, so the test can ask isSettled() in the middle of the call, move the clock or cancel,
    // and collect the result later with settled().
    template <class T>
    std::shared_ptr<SharedOutcome<T>> start(QCoro::Task<T> task) {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        SharedOutcome<T>::settleFrom(outcome, std::move(task));
        return outcome;
    }

    // Turns the event loop until the started call has ended and then takes its outcome. The check
    // is an EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    template <class T>
    Outcome<T> settled(const std::shared_ptr<SharedOutcome<T>>& outcome) {
        EXPECT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
        return drive(SharedOutcome<T>::wait(outcome), clock);
    }

    LoopbackServer backend;
    // Atomic because the test changes it while a held route is looking at it. Within one test it
    // is set back to false before each further call that should be held.
    std::atomic<bool> released{false};
};

}  // namespace

// The four texts of a brief go out differently by mode. A full generation sends the first as it is
// and nothing else. A designed site also leaves the first and the key untrimmed, but trims the
// second into "custom_design_prompt". A theme trims the first as well. The third text is in none
// of these bodies; it counts only when a brief is merged.
TEST(ZeltoSitesApiBodies, GenerationBodiesByMode) {
    struct Case {
        const char* name;
        api::GenerationMode mode;
        api::DesignBrief input;
        const char* body;
    };
    // Blank texts are left out, with one exception: a designed site sends "brief" even when it is
    // empty, while a theme with a brief of two blanks has no "brief" at all.
    const Case cases[] = {
        {"full", api::GenerationMode::full, {QStringLiteral(" Villas "), {}, {}, {}}, R"({"brief":" Villas ","mode":"full"})"},
        {"designed, everything", api::GenerationMode::fullSiteAiDesign,
         {QStringLiteral(" Villas "), QStringLiteral("  gold accents "), QStringLiteral("ignored"), QStringLiteral(" lux ")},
         R"({"mode":"full_site_ai_design","brief":" Villas ","design_prompt_key":" lux ","custom_design_prompt":"gold accents"})"},
        {"designed, empty brief and key", api::GenerationMode::fullSiteAiDesign,
         {QString(), QStringLiteral("   "), {}, QString()}, R"({"mode":"full_site_ai_design","brief":""})"},
        {"theme, blank brief", api::GenerationMode::themeOnly, {QStringLiteral("  "), {}, {}, QStringLiteral("noir")},
         R"({"mode":"theme_only","design_prompt_key":"noir"})"},
        {"theme, brief trimmed", api::GenerationMode::themeOnly, {QStringLiteral(" Villas "), QStringLiteral("notes"), {}, {}},
         R"({"mode":"theme_only","brief":"Villas","custom_design_prompt":"notes"})"},
    };
    for (const Case& c : cases) {
        // Comparing the serialized text fixes the order of the keys too: "brief" comes before
        // "mode" in a full generation and after it in the other modes.
        EXPECT_EQ(json_write::serialize(api::generationBody(c.mode, c.input)), c.body) << c.name;
    }
}

TEST(ZeltoSitesApiBodies, MergedBriefAndPaths) {
    struct MergeCase {
        api::DesignBrief input;
        const char* merged;
    };
    // Each part is trimmed, and a blank part goes together with its label, so no lone "Design
    // direction:" is left. The parts that remain are joined by an empty line. The key is never
    // merged: the last row has nothing but a key and gives the empty text.
    const MergeCase merges[] = {
        {{QStringLiteral(" Villas "), QStringLiteral(" gold "), QStringLiteral(" Refined "), {}},
         "Villas\n\nDesign direction: Refined\n\nCustom design notes: gold"},
        {{QStringLiteral(" "), {}, QStringLiteral("Refined"), {}}, "Design direction: Refined"},
        {{{}, QStringLiteral("gold"), {}, {}}, "Custom design notes: gold"},
        {{QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral(" "), QStringLiteral("key")}, ""},
    };
    for (const MergeCase& c : merges) {
        EXPECT_EQ(api::mergedDesignBrief(c.input), QString::fromUtf8(c.merged));
    }

    // A blank becomes a plus sign and the capitals stay as typed.
    EXPECT_EQ(api::slugCheckPath(QStringLiteral("Al Waha")), QStringLiteral("zelto-sites/slug-check?slug=Al+Waha"));
    // The ampersand and the equals sign must be escaped, or the server would see a slug of "a" and
    // a second parameter "b".
    EXPECT_EQ(api::slugCheckPath(QStringLiteral("a&b=c")), QStringLiteral("zelto-sites/slug-check?slug=a%26b%3Dc"));

    struct LeadsCase {
        int page;
        const char* search;
        std::optional<QString> status;
        const char* path;
    };
    // The page is in every path. The status is left out both when it is not given and when it is
    // empty, and a search of blanks is left out too. Otherwise the search is trimmed, so " Omar
    // Ali " goes out as Omar+Ali. The status comes before the search.
    const LeadsCase leads[] = {
        {1, "", std::nullopt, "zelto-sites/leads?page=1"},
        {2, "   ", QStringLiteral("new"), "zelto-sites/leads?page=2&status=new"},
        {1, " Omar Ali ", QString(), "zelto-sites/leads?page=1&search=Omar+Ali"},
        {3, "050", QStringLiteral("read"), "zelto-sites/leads?page=3&status=read&search=050"},
    };
    for (const LeadsCase& c : leads) {
        EXPECT_EQ(api::allLeadsPath(c.page, QString::fromLatin1(c.search), c.status), QString::fromLatin1(c.path));
    }

    // The section is hidden and has content and settings of its own, so each value in the bodies
    // below shows whether it came from the section or from an argument.
    ZeltoSiteSection section;
    section.id = 4;
    section.type = QStringLiteral("hero");
    section.isVisible = false;
    section.contentJson = ZeltoSiteJsonText(R"({"title":"Old"})");
    section.settingsJson = ZeltoSiteJsonText(R"({"align":"center"})");
    // With neither argument given the body still holds all four members, filled from the section
    // itself.
    EXPECT_EQ(json_write::serialize(api::updateSectionBody(section, std::nullopt, std::nullopt)),
              R"({"type":"hero","content":{"title":"Old"},"settings":{"align":"center"},"is_visible":false})");
    // New content replaces the old object as a whole. The settings are still the section's own,
    // and the given true overrides its false.
    EXPECT_EQ(json_write::serialize(api::updateSectionBody(section, boost::json::object{{"title", "New"}}, true)),
              R"({"type":"hero","content":{"title":"New"},"settings":{"align":"center"},"is_visible":true})");

    EXPECT_EQ(api::uploadedAssetUrl(json_read::parse(R"({"data":{"url":"https://cdn/a.png"}})")), QStringLiteral("https://cdn/a.png"));
    // A "data" of null counts as absent, so the link is taken from the top level of the answer.
    EXPECT_EQ(api::uploadedAssetUrl(json_read::parse(R"({"data":null,"url":"https://cdn/b.png"})")), QStringLiteral("https://cdn/b.png"));
    // No answer at all gives an empty link and no failure.
    EXPECT_EQ(api::uploadedAssetUrl(std::nullopt), QString());
}

TEST_F(ZeltoSitesApiTest, CallsSendTheirMethodsPathsAndBodies) {
    backend.respondJson("POST", QStringLiteral("/api/zelto-sites"), 200, kSite);
    // The fields are filled by position: language, name, settings, slug and template key. The
    // first, second, fourth and last are all texts, so two of them swapped would still compile and
    // only the body checked below would show it.
    api::NewSite site{QStringLiteral("both"), QStringLiteral("Al Waha"), {{"template_key_hint", 1}}, QStringLiteral("al-waha"),
                      QStringLiteral("luxury")};
    const auto created = run(api::createSite(site));
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(created.value->id, 7);
    EXPECT_EQ(backend.lastRequest().body,
              R"({"template_key":"luxury","name":"Al Waha","slug":"al-waha","language":"both","settings":{"template_key_hint":1}})");

    backend.respondJson("POST", QStringLiteral("/api/zelto-sites/7/pages/reorder"), 200, R"({"status":true})");
    // The ids are deliberately unsorted, because their order is the message: it has to reach the
    // server as given.
    ASSERT_TRUE(run(api::reorderPages(7, {3, 1, 2})).ok());
    EXPECT_EQ(backend.lastRequest().body, R"({"ordered_ids":[3,1,2]})");

    backend.respondJson("POST", QStringLiteral("/api/zelto-sites/7/sections/reorder"), 200, R"({"status":true})");
    // The site's id goes into the path and the page's id into the body, although both are plain
    // numbers in the call.
    ASSERT_TRUE(run(api::reorderSections(7, 2, {5, 4})).ok());
    EXPECT_EQ(backend.lastRequest().body, R"({"page_id":2,"ordered_ids":[5,4]})");

    backend.respondJson("POST", QStringLiteral("/api/zelto-sites/7/publish"), 200, R"({"status":true})");
    ASSERT_TRUE(run(api::publish(7)).ok());
    EXPECT_EQ(backend.lastRequest().body, "{}") << "a POST without a body of its own sends an empty object";

    backend.respondJson("DELETE", QStringLiteral("/api/zelto-sites/7/domains/3"), 200, R"({"status":true})");
    ASSERT_TRUE(run(api::deleteDomain(7, 3)).ok());
    EXPECT_EQ(backend.lastRequest().method, "DELETE");

    // The route is registered without its query; what was sent as query is checked separately
    // through rawQuery.
    backend.respondJson("GET", QStringLiteral("/api/zelto-sites/slug-check"), 200, R"({"data":{"available":false}})");
    const auto slug = run(api::slugCheck(QStringLiteral("Al Waha")));
    ASSERT_TRUE(slug.ok());
    // The value is found directly in the result, so this call has already taken "data" out of the
    // answer.
    EXPECT_FALSE(slug.value->at("available").as_bool());
    EXPECT_EQ(backend.lastRequest().rawQuery, "slug=Al+Waha") << "encoded, upper case kept, not slugified";

    backend.respondJson("GET", QStringLiteral("/api/zelto-sites/leads"), 200,
                        R"({"data":{"items":[{"id":1,"name":"Omar"}],"current_page":1,"last_page":3}})");
    // A search of two blanks must leave no "search=" behind, while the status is still sent.
    const auto page = run(api::allLeads(1, QStringLiteral("  "), QStringLiteral("new")));
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&status=new");
    // The call gives back the plain map, and turning it into a page of leads is a step of its own.
    const ZeltoSiteLeadPage leads = ZeltoSiteLeadPage::fromJson(*page.value);
    EXPECT_EQ(leads.items.size(), 1);
    // The answer is page 1 of 3, so there is more to load even though this page holds a single
    // lead.
    EXPECT_TRUE(leads.hasMore());
}

// Sections whose content and settings come in unusual shapes (reals written as integers and past 15
// digits, integers past int64, a key given twice, escapes, the "_json" twins, white space) are written
// back on save exactly as the answer's tree holds them (each real correctly rounded).
TEST_F(ZeltoSitesApiTest, ASectionSavedAsReadGoesBackAsTheAnswersTreeHoldsIt) {
    // Section 4 has both values null and both twins filled, section 5 has a text and a list where
    // objects belong, and section 6 gives "content" twice with white space around its members.
    backend.respondJson("GET", QStringLiteral("/api/zelto-sites/7"), 200, R"({"status":true,"data":{"id":7,"language":"both","pages":[{"id":1,"sections":[
        {"id":3,"type":"hero","content":{"title":{"en":"Sea \u00e9 \"view\"","ar":"بحر"},"price":1.0,"big":18446744073709551615,
            "huge":123456789012345678901,"tiny":-0.0,"e":2.5E-3,"long":0.1234567890123456789,"list":[1,[2,{}],null,true],
            "dup":1,"dup":{"again":2},"esc":"a\/b\n\u0001\ud83c\udfd9"},"settings":{"align":"center","padding":48.50}},
        {"id":4,"type":"faq","content":null,"content_json":{"items":[]},"settings":null,"settings_json":{"x":1e2}},
        {"id":5,"type":"text","content":"{\"a\":1}","settings":[1],"is_visible":"0"},
        {"id":6, "type" : "stats" , "content" : { } , "content" : { "k" : [ ] , "n" : null }
        }]}]}})");
    const auto site = run(api::site(7));
    ASSERT_TRUE(site.ok());
    ASSERT_EQ(site.value->pages.size(), 1);
    // How the numbers travel: 18446744073709551615 still fits an unsigned 64-bit integer and goes
    // back unchanged, while 123456789012345678901 does not and goes back as the real
    // 123456789012345680000.0. 2.5E-3 is written as 0.0025, 48.50 as 48.5 and 1e2 as 100.0.
    // Section 5 goes back with two empty objects, and of the twice given "dup" only the second
    // value is left.
    const char* const sent[] = {
        R"({"type":"hero","content":{"title":{"en":"Sea é \"view\"","ar":"بحر"},"price":1.0,"big":18446744073709551615,"huge":123456789012345680000.0,"tiny":-0.0,"e":0.0025,"long":0.12345678901234568,"list":[1,[2,{}],null,true],"dup":{"again":2},"esc":"a/b\n\u0001🏙"},"settings":{"align":"center","padding":48.5},"is_visible":true})",
        R"({"type":"faq","content":{"items":[]},"settings":{"x":100.0},"is_visible":true})",
        R"({"type":"text","content":{},"settings":{},"is_visible":false})",
        R"({"type":"stats","content":{"k":[],"n":null},"settings":{},"is_visible":true})",
    };
    // A reference is enough here, because the outcome it points into lives until the end of the
    // test.
    const QList<ZeltoSiteSection>& sections = site.value->pages[0].sections;
    // The loop uses one index for the sections and the expected bodies, so the count must be right
    // before it starts.
    ASSERT_EQ(sections.size(), 4);
    for (int i = 0; i < sections.size(); ++i) {
        // The route is made from the section's own id, so a save that went to another section's
        // path would find no route for it.
        backend.respondJson("PUT", QStringLiteral("/api/zelto-sites/7/sections/%1").arg(sections[i].id), 200, R"({"status":true})");
        ASSERT_TRUE(run(api::updateSection(7, sections[i])).ok());
        // The raw bytes are compared and not parsed values, because 1.0 against 1 or a lost escape
        // is exactly what this test is about.
        EXPECT_EQ(backend.lastRequest().body, QByteArray(sent[i])) << i;
    }
}

TEST_F(ZeltoSitesApiTest, AnswersWithoutDataReadAsDefaultsOrFailAsTheirCallsSay) {
    // Earlier routes are cleared first, so that the previous body cannot go on answering. Both
    // methods are covered because the generation is a POST and the other calls here read with GET.
    // The handler keeps only the pointer, which holds because the bodies are string literals.
    const auto answerEverythingWith = [this](const char* body) {
        backend.clearRoutes();
        for (const char* method : {"GET", "POST"}) {
            backend.onPrefix(method, QStringLiteral("/api/zelto-sites"),
                             [body](const RecordedRequest&) { return ScriptedResponse::json(200, body); });
        }
    };
    // Tells an answer of the wrong form from any other failure by throwing the stored exception
    // again and looking at its type. A failure must be present: rethrowing a null exception_ptr is
    // undefined.
    const auto isTypeError = [](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const json_read::JsonReadError&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    // The calls fall into two groups. Records and lists such as the dashboard, the limits, the
    // sites and the revisions read a missing "data" as their defaults or as empty. Calls that need
    // a map, such as the leads, the slug check and the preview link, fail, and so does a
    // generation.
    answerEverythingWith(R"({"status":true})");
    EXPECT_EQ(run(api::dashboard()).value->totalSites, 0);
    EXPECT_FALSE(run(api::limits()).value->maxSites);
    EXPECT_TRUE(run(api::sites()).value->isEmpty());
    const auto site = run(api::site(1));
    EXPECT_EQ(site.value->id, 0);
    EXPECT_EQ(site.value->status, QStringLiteral("draft"));
    EXPECT_TRUE(run(api::revisions(1)).value->empty());
    EXPECT_TRUE(isTypeError(run(api::leads(1)).failure));
    EXPECT_TRUE(isTypeError(run(api::allLeads(1, {}, std::nullopt)).failure));
    EXPECT_TRUE(isTypeError(run(api::slugCheck(QStringLiteral("a"))).failure));
    EXPECT_TRUE(isTypeError(run(api::previewUrl(1)).failure));
    EXPECT_TRUE(isTypeError(run(api::generate(1, QStringLiteral("b"))).failure));

    answerEverythingWith(R"({"status":true,"data":{"items":[]}})");
    // A missing list is empty, but a "data" of another kind is a failure, so a changed answer is
    // not mistaken for a user without sites.
    EXPECT_TRUE(isTypeError(run(api::sites()).failure)) << "a map where a list is expected";
    // The same call failed above without "data"; with a map that merely lacks the link it
    // succeeds.
    EXPECT_EQ(run(api::previewUrl(1)).value, QString()) << "no \"url\": the empty text";
    answerEverythingWith(R"({"status":true,"data":{"url":"https://preview.example/s/1?token=abc"}})");
    EXPECT_EQ(run(api::previewUrl(1)).value, QStringLiteral("https://preview.example/s/1?token=abc"))
        << "the link read from the answer's own map, which outlives the read";

    answerEverythingWith(R"({"status":true,"data":[1,2]})");
    EXPECT_TRUE(isTypeError(run(api::slugCheck(QStringLiteral("a"))).failure)) << "a list where a map is expected";
    EXPECT_EQ(run(api::dashboard()).value->totalSites, 0) << "records never fail";

    // With no object around it there is nothing to unwrap, so the list itself is read as the
    // sites.
    answerEverythingWith(R"([{"id":4,"name":"Bare list"}])");
    const auto bare = run(api::sites());
    ASSERT_TRUE(bare.ok()) << "an answer that is not an object is the data itself";
    EXPECT_EQ(bare.value->front().name, QStringLiteral("Bare list"));
}

TEST_F(ZeltoSitesApiTest, PresetsAndStylesFallBackToTheBuiltInListsAndNeverFail) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        qsizetype presets;
        qsizetype styles;
    };
    // The second row shows what is not usable as a preset: "a" has an empty theme, the next entry
    // has no key and "b" has no theme. In the last row "x" is complete and "y" has a key alone,
    // which is not enough for a preset or a style. One usable entry is enough to keep the built-in
    // lists out: the counts are then 1 and 1, not 3 and 8.
    const Case cases[] = {
        {"empty lists", 200, R"({"data":[]})", 3, 8},
        {"nothing usable", 200, R"({"data":[{"key":"a","theme":{}},{"theme":{"mode":"dark"}},{"key":"b"}]})", 3, 8},
        {"a refusal", 500, R"({"message":"down"})", 3, 8},
        {"not a list", 200, R"({"data":{"key":"a"}})", 3, 8},
        {"one usable each", 200, R"({"data":[{"key":"x","title":"X","theme":{"mode":"dark"}},{"key":"y"}]})", 1, 1},
    };
    for (const Case& c : cases) {
        // Both routes give the same answer, so a single body has to suit or fail both readers.
        backend.respondJson("GET", QStringLiteral("/api/zelto-sites/theme-presets"), c.status, c.body);
        backend.respondJson("GET", QStringLiteral("/api/zelto-sites/ai-design-prompts"), c.status, c.body);
        const auto presets = run(api::getThemePresets());
        const auto styles = run(api::getAiDesignPrompts());
        // A 500 is no failure to the caller either: both calls have to succeed in every row.
        ASSERT_TRUE(presets.ok() && styles.ok()) << c.name;
        EXPECT_EQ(presets.value->size(), c.presets) << c.name;
        EXPECT_EQ(styles.value->size(), c.styles) << c.name;
        // A count of 3 means the built-in presets here, and the first key shows that it is really
        // that list.
        if (c.presets == 3) {
            EXPECT_EQ(presets.value->front().key, QStringLiteral("dubai_luxury_noir")) << c.name;
        }
    }
}

// Three generations run one after the other against a held route: one answered after 100 seconds,
// one that reaches its limit, and one that is cancelled. Between them the flag and the recorded
// requests are reset, so each part starts from a closed route and a count of zero.
TEST_F(ZeltoSitesApiTest, AGenerationIsBoundBy130SecondsAloneAndCanBeWithdrawn) {
    holdGeneration(7);
    const auto late = start(api::generate(7, QStringLiteral("Villas")));
    // The clock may move only once the request has reached the server; otherwise time could pass
    // before the call is really under way.
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.lastRequest().body, R"({"brief":"Villas","mode":"full"})");
    clock.advance(100s);
    // Moving the hand clock only makes timers due. These few milliseconds of real time let the
    // event loop act on them, without which the check below would prove nothing.
    QTest::qWait(5);
    EXPECT_FALSE(late->isSettled()) << "no 30 s cut on a generation";
    released = true;
    const auto answered = settled(late);
    ASSERT_TRUE(answered.ok());
    EXPECT_EQ(answered.value->id, 7);
    EXPECT_EQ(answered.value->pages.size(), 1);
    QTest::qWait(20);

    released = false;
    // The first request is still on record; without clearing it the next wait for one request
    // would end at once.
    backend.clearRequests();
    const auto never = start(api::generate(7, QStringLiteral("Villas")));
    ASSERT_TRUE(backend.waitForRequests(1));
    // One millisecond before the limit the call has to be still open, and the last millisecond has
    // to end it. Together the two steps fix the bound at exactly 130 seconds.
    clock.advance(130s - 1ms);
    QTest::qWait(5);
    EXPECT_FALSE(never->isSettled());
    clock.advance(1ms);
    EXPECT_EQ(settled(never).networkError().code(), QStringLiteral("request_timeout"));
    // The call has timed out, but its route is still holding the answer. It looks at the flag
    // every 2 ms, so the 20 ms that follow give it time to see the change before the flag is
    // lowered again.
    released = true;
    QTest::qWait(20);

    released = false;
    backend.clearRequests();
    const auto stop = CancelHandle::create();
    const auto withdrawn = start(api::generateAiDesignedSite(7, {QStringLiteral("Villas"), {}, QStringLiteral("Refined"), {}}, stop));
    // The cancel comes only after the request has arrived, so a call in flight is withdrawn and
    // not one that was never sent.
    ASSERT_TRUE(backend.waitForRequests(1));
    stop->cancel();
    const auto error = settled(withdrawn).networkError();
    EXPECT_TRUE(error.isCancellation());
    released = true;
    // A retry would be sent a little after the cancel, so the loop gets time to show one before
    // the requests are counted.
    QTest::qWait(20);
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("/api/zelto-sites/7/generate")).size(), 1) << "no retry after a cancel";
}

TEST_F(ZeltoSitesApiTest, ARefusedDesignModeIsRetriedOnceWithTheMergedBrief) {
    const QString path = QStringLiteral("/api/zelto-sites/7/generate");
    // The mixed case of the message is part of the test: it still has to be recognised as a
    // refused mode.
    const auto refused = ScriptedResponse::json(422, R"({"message":"The Selected MODE is invalid."})");
    struct Case {
        const char* name;
        bool themeOnly;
        api::DesignBrief input;
        QList<ScriptedResponse> answers;
        int requests;
        bool ok;
        const char* retryBody;
    };
    // The retry puts everything into one merged brief under an older sort of body: "full" for a
    // site and "theme" for a theme, with no key and no separate notes. A blank brief with only a
    // key merges to nothing, so no second request is sent. The last row has the same status 422
    // with another message, which shows that the message decides and not the status.
    const Case cases[] = {
        {"designed site", false, {QStringLiteral("Villas"), QStringLiteral("gold"), QStringLiteral("Refined"), QStringLiteral("lux")},
         {refused, ScriptedResponse::json(200, kSite)}, 2, true,
         R"({"mode":"full","brief":"Villas\n\nDesign direction: Refined\n\nCustom design notes: gold"})"},
        {"theme only", true, {{}, {}, QStringLiteral("Refined"), {}}, {refused, ScriptedResponse::json(200, kSite)}, 2, true,
         R"({"mode":"theme","brief":"Design direction: Refined"})"},
        {"nothing to merge", false, {QStringLiteral(" "), {}, {}, QStringLiteral("lux")}, {refused}, 1, false, nullptr},
        {"the retry fails too", false, {QStringLiteral("Villas"), {}, {}, {}}, {refused, refused}, 2, false, nullptr},
        {"another refusal", false, {QStringLiteral("Villas"), {}, {}, {}},
         {ScriptedResponse::json(422, R"({"message":"The brief is too short."})")}, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        // The count is per row, so the requests of the row before have to go first.
        backend.clearRequests();
        // The answers are given in turn, so the second one is what the retry meets. Two refusals
        // in a row must end the call after two requests.
        backend.respondSequence("POST", path, c.answers);
        const auto outcome = run(c.themeOnly ? api::generateAiThemeOnly(7, c.input) : api::generateAiDesignedSite(7, c.input));
        const auto sent = backend.requestsTo("POST", path);
        EXPECT_EQ(sent.size(), c.requests) << c.name;
        EXPECT_EQ(outcome.ok(), c.ok) << c.name;
        // Only rows that name a retry body have it compared. The size is asked again because the
        // count above is no fatal check, and sent[1] must exist.
        if (c.retryBody != nullptr && sent.size() == 2) {
            EXPECT_EQ(bodyOf(sent[1]), json_read::parse(c.retryBody)) << c.name;
        }
        if (!c.ok) {
            // The caller sees the same code whether the first request or the retry was refused for
            // good.
            EXPECT_EQ(outcome.networkError().code(), QStringLiteral("request_not_accepted")) << c.name;
        }
    }
}

TEST_F(ZeltoSitesApiTest, AnAssetGoesUpAsOneImagePartWithItsKindAndReportsProgress) {
    // The folder removes itself with its file when the test ends, also when a fatal check leaves
    // the test early.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("villa.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closing writes out what is still buffered. The upload gets only the path, so the 4096 bytes
    // have to be on disk by then.
    file.close();
    backend.respondJson("POST", QStringLiteral("/api/zelto-sites/7/assets"), 200, R"({"status":true,"data":{"url":"https://cdn/villa.png"}})");
    // The progress function writes to this variable by reference. That holds because run() returns
    // only when the upload is over.
    qint64 lastSent = 0;
    api::AssetUpload options;
    options.progress = [&lastSent](qint64 sent, qint64) { lastSent = sent; };
    const auto uploaded = run(api::uploadAsset(7, path, options));
    ASSERT_TRUE(uploaded.ok());
    EXPECT_EQ(api::uploadedAssetUrl(*uploaded.value), QStringLiteral("https://cdn/villa.png")) << "the answer is not unwrapped";
    const RecordedRequest sent = backend.lastRequest();
    QStringList names;
    // The parts are recognised by name, so their order in the body does not matter.
    for (const RecordedPart& part : sent.parts) {
        names << part.name;
        if (part.name == QLatin1String("kind")) {
            EXPECT_EQ(part.body, "image");
        } else if (part.name == QLatin1String("image")) {
            EXPECT_EQ(part.fileName, QStringLiteral("villa.png"));
            EXPECT_EQ(part.body.size(), 4096);
        }
    }
    // The checks in the loop run only for parts that are there, so a missing part would pass
    // unnoticed; these counts catch it, and a part sent twice as well.
    EXPECT_EQ(names.count(QStringLiteral("image")), 1) << names.join(u',').toStdString();
    EXPECT_EQ(names.count(QStringLiteral("kind")), 1);
    // Progress counts the whole request body, and the multipart headers and the "kind" part come
    // on top of the file's 4096 bytes, so the last report must be larger than the file.
    EXPECT_GT(lastSent, 4096);
}
