// Tests for the dynamic blocks provider: loading, marks, failures, dismissals, events and accounts.
#include "dynamic_blocks_test_support.h"

#include <boost/json.hpp>

using namespace dynamic_blocks_test;

namespace {

class BlocksProviderTest : public BlocksFixture {};

// Blocks 1, 3 and 4 share the key "promo", but 4 lacks is_dismissible. Dismissing block 1
// therefore has to hide 1 and 3 and leave 2 and 4, which is what the dismissal test counts on.
constexpr char kTwoPlacements[] =
    R"({"home_top_banner":[{"id":1,"title":"One","key":"promo","is_dismissible":true},{"id":2,"title":"Two"}],)"
    R"("profile_top_banner":[{"id":3,"title":"Three","key":"promo","is_dismissible":true},)"
    R"({"id":4,"title":"Four","key":"promo"}]})";

}  // namespace

TEST_F(BlocksProviderTest, OneRequestForTrimmedDistinctIdsAndNothingForBlankOnes) {
    serve(R"({"home_top_banner":[{"id":1,"title":"One"}]})");
    // Read before the blank calls, so the comparison below covers both the empty list and the list
    // of blank ids.
    const qint64 revision = provider().revision();
    ensure({});
    ensure({QStringLiteral("  "), QString()});
    EXPECT_EQ(loads().size(), 0);
    EXPECT_EQ(provider().revision(), revision) << "nothing to load notifies nobody";

    // Three entries come down to one: the padded id trims to the same text as the last one, and
    // the null string drops out.
    ensure({QStringLiteral(" home_top_banner "), QString(), QStringLiteral("home_top_banner")});
    ASSERT_EQ(loads().size(), 1);
    const RecordedRequest request = loads().front();
    // Compared byte for byte, so the parameter order and the unescaped brackets are part of the
    // expectation. The version arrives without the spaces the fixture puts around it.
    EXPECT_EQ(request.rawQuery,
              QByteArray("placements[]=home_top_banner&platform=desktop&language=en&app_version=2.4.1"))
        << request.rawQuery.constData();
    EXPECT_EQ(shownIds(QStringLiteral("home_top_banner")), QList<qint64>{1});
    EXPECT_TRUE(provider().isLoaded(QStringLiteral("home_top_banner")));
}

TEST_F(BlocksProviderTest, LoadedOrLoadingPlacementsAreNotAskedAgainUnlessForced) {
    // The delay holds the answer back long enough for the second ensure to meet a placement that
    // is still loading.
    backend.respond("GET", QString::fromLatin1(kPath),
                    ScriptedResponse::json(200, answerWith(R"({"a":[{"id":1}]})")).withDelay(150ms));
    // Two views appear in the same frame: the second finds the placement loading.
    auto first = provider().ensurePlacements({QStringLiteral("a")});
    // The mark has to be set by the time ensurePlacements returns, before run() is handed the
    // task. If it came later, two views asking in the same frame would send two requests.
    EXPECT_TRUE(provider().isLoadingPlacement(QStringLiteral("a")));
    ensure({QStringLiteral("a")});
    ASSERT_TRUE(run(std::move(first)).ok());
    ensure({QStringLiteral("a")});
    EXPECT_EQ(loads().size(), 1);
    // Force skips the loaded check, so the count goes from 1 to 2. The refresh below does the same
    // without a flag and makes it 3.
    ensure({QStringLiteral("a")}, true);
    EXPECT_EQ(loads().size(), 2);
    ASSERT_TRUE(run(provider().refreshPlacements({QStringLiteral("a")})).ok());
    EXPECT_EQ(loads().size(), 3);
}

TEST_F(BlocksProviderTest, AnUnnamedPlacementIsLoadedWithoutBlocks) {
    serve(R"({"a":[{"id":1}]})");
    // Both ids are requested but the answer names just "a". Being asked for is enough for "b" to
    // count as loaded and empty; otherwise each later ensure would request it again.
    ensure({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(provider().isLoaded(QStringLiteral("b")));
    EXPECT_TRUE(provider().blocksForPlacement(QStringLiteral("b")).empty());
    EXPECT_FALSE(provider().isLoadingPlacement(QStringLiteral("b")));
}

TEST_F(BlocksProviderTest, FailuresKeepTheLastBlocksAndNeverReachTheCaller) {
    serve(R"({"a":[{"id":1},{"id":2}]})");
    ensure({QStringLiteral("a")});
    // A dead back end, a malformed answer and a refusal: each refresh keeps what was shown.
    for (const ScriptedResponse& broken :
         {ScriptedResponse::json(500, R"({"message":"boom"})"), ScriptedResponse::json(200, R"({"data":[]})"),
          ScriptedResponse::text(200, "<html>oops</html>", "text/html"),
          ScriptedResponse::dropConnection()}) {
        backend.respond("GET", QString::fromLatin1(kPath), broken);
        // The result is ok even though the load failed, so a caller can't learn of the failure
        // from it. What changes is the loaded mark, which a failed refresh clears while the old
        // blocks stay on show.
        ASSERT_TRUE(run(provider().refreshPlacements({QStringLiteral("a")})).ok());
        EXPECT_EQ(shownIds(QStringLiteral("a")), (QList<qint64>{1, 2}));
        EXPECT_FALSE(provider().isLoaded(QStringLiteral("a"))) << "tried again at the next ensure";
    }
    // A first load that fails ends its loading mark and leaves nothing.
    backend.respondJson("GET", QString::fromLatin1(kPath), 503, R"({"message":"maintenance"})");
    ensure({QStringLiteral("never")});
    EXPECT_FALSE(provider().isLoadingPlacement(QStringLiteral("never")));
    EXPECT_FALSE(provider().isLoaded(QStringLiteral("never")));
    // Counted relative to the requests already sent in this test. One more request shows that a
    // failed first load isn't remembered as an empty but loaded placement.
    const auto before = loads().size();
    ensure({QStringLiteral("never")});
    EXPECT_EQ(loads().size(), before + 1);
}

TEST_F(BlocksProviderTest, DismissalKeysAreEncodedServerKeysOrIds) {
    struct Case {
        const char* json;
        QString suffix;
    };
    // The id stands in when the key is absent, and a numeric key is used as its text. Encoding
    // works on UTF-8 bytes: each of the three Arabic letters takes two bytes and gives two
    // escapes, while dots, dashes and underscores stay as they are. Stored dismissals are found
    // again by this exact text, so a change in the encoding would bring dismissed blocks back.
    const Case cases[] = {
        {R"({"id":9})", QStringLiteral("9")},
        {R"({"id":9,"key":""})", QString()},
        {R"({"id":9,"key":"spring-promo_2"})", QStringLiteral("spring-promo_2")},
        {R"({"id":9,"key":"../a b/c?d=1"})", QStringLiteral("..%2Fa%20b%2Fc%3Fd%3D1")},
        {R"({"id":9,"key":"عرض"})", QStringLiteral("%D8%B9%D8%B1%D8%B6")},
        {R"({"id":9,"key":7})", QStringLiteral("7")},
    };
    for (const Case& c : cases) {
        const AppDynamicBlock block =
            AppDynamicBlock::fromJson(json_read::asObject(json_read::parse(c.json)));
        EXPECT_EQ(AppDynamicBlocksProvider::dismissKey(block),
                  QStringLiteral("zelto_dynamic_block_dismissed_") + c.suffix)
            << c.json;
    }
}

TEST_F(BlocksProviderTest, ADismissalHidesTheKeyEverywhereAndOutlivesARestart) {
    serve(kTwoPlacements);
    ensure({QStringLiteral("home_top_banner"), QStringLiteral("profile_top_banner")});
    // A copy, not a reference, so it stays valid when the dismissal changes the lists it came
    // from. The front entry is block 1.
    const AppDynamicBlock promo = provider().blocksForPlacement(QStringLiteral("home_top_banner")).front();
    const qint64 revision = provider().revision();
    ASSERT_TRUE(run(provider().dismissBlock(promo, QStringLiteral("home_top_banner"))).ok());
    EXPECT_GT(provider().revision(), revision);
    // The stored flag carries the shared key and not the block id, which is why one dismissal
    // reaches the other placement too.
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("zelto_dynamic_block_dismissed_promo")),
              std::optional<bool>(true));
    EXPECT_EQ(shownIds(QStringLiteral("home_top_banner")), QList<qint64>{2});
    EXPECT_EQ(shownIds(QStringLiteral("profile_top_banner")), QList<qint64>{4})
        << "same key, not dismissible";
    // dismissBlock may finish before its event reaches the back end, so the test waits for the
    // event instead of checking at once.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !events().isEmpty(); }));
    EXPECT_EQ(events().front().path, QStringLiteral("/api/app-blocks/1/event"));
    EXPECT_EQ(events().front().jsonBody().as_object().at("event_type").as_string(), "dismiss");

    // A new run of the program for the same account.
    provider().resetForTests();
    // The back end still serves all four blocks and the reset has cleared the provider's own
    // state, so block 1 can stay hidden only through the stored flag.
    ensure({QStringLiteral("home_top_banner"), QStringLiteral("profile_top_banner")});
    EXPECT_EQ(shownIds(QStringLiteral("home_top_banner")), QList<qint64>{2});
}

TEST_F(BlocksProviderTest, AnotherAccountDropsTheBlocksAndThePreviousAccountsDismissals) {
    serve(kTwoPlacements);
    ensure({QStringLiteral("home_top_banner")});
    const AppDynamicBlock promo = provider().blocksForPlacement(QStringLiteral("home_top_banner")).front();
    ASSERT_TRUE(run(provider().dismissBlock(promo, QStringLiteral("home_top_banner"))).ok());
    // Compared with "greater than" further down, because the account passes through signed-out and
    // back and the number may grow by more than one.
    const std::uint64_t generation = provider().accountGeneration();

    // Sign-out and the same account again: its dismissals stay; the blocks are loaded afresh.
    signInAs(0);
    EXPECT_TRUE(provider().blocksForPlacement(QStringLiteral("home_top_banner")).empty());
    signInAs(7);
    EXPECT_GT(provider().accountGeneration(), generation);
    // Returning to the same account doesn't bring the loaded mark back. A view has to call ensure
    // again to get its blocks.
    EXPECT_FALSE(provider().isLoaded(QStringLiteral("home_top_banner")));
    ensure({QStringLiteral("home_top_banner")});
    EXPECT_EQ(shownIds(QStringLiteral("home_top_banner")), QList<qint64>{2});

    // Another account on the same device starts without them.
    signInAs(8);
    EXPECT_TRUE(provider().blocksForPlacement(QStringLiteral("home_top_banner")).empty());
    // The preference name holds no user id, so user 8 would inherit the dismissals of user 7 if
    // the switch didn't remove them.
    EXPECT_FALSE(platform.preferences().contains(QStringLiteral("zelto_dynamic_block_dismissed_promo")));
    ensure({QStringLiteral("home_top_banner")});
    EXPECT_EQ(shownIds(QStringLiteral("home_top_banner")), (QList<qint64>{1, 2}));
}

TEST_F(BlocksProviderTest, AnAnswerForThePreviousAccountIsIgnored) {
    backend.respond(
        "GET", QString::fromLatin1(kPath),
        ScriptedResponse::json(200, answerWith(R"({"a":[{"id":1,"title":"For 7"}]})")).withDelay(150ms));
    // The load starts for user 7, and the delayed answer comes in after user 8 has signed in.
    auto loading = provider().ensurePlacements({QStringLiteral("a")});
    signInAs(8);
    ASSERT_TRUE(run(std::move(loading)).ok());
    EXPECT_TRUE(provider().blocksForPlacement(QStringLiteral("a")).empty());
    EXPECT_FALSE(provider().isLoaded(QStringLiteral("a")));
    // A loading mark left behind by the dropped answer would make later ensure calls for "a" skip
    // the request, and user 8 would get no blocks there.
    EXPECT_FALSE(provider().isLoadingPlacement(QStringLiteral("a")));
}

TEST_F(BlocksProviderTest, ImpressionsOncePerPlacementAndBlockAndContextOnlyAfterTheFirstLoad) {
    const AppDynamicBlock block = AppDynamicBlock::fromJson(boost::json::object{{"id", 5}});
    ASSERT_TRUE(run(provider().trackImpressionOnce(block, QStringLiteral("a"))).ok());
    ASSERT_EQ(events().size(), 1);
    // The placement is sent in any case, while platform, language and app version are added once a
    // first load has happened.
    EXPECT_EQ(events().back().body, QByteArray(R"({"event_type":"impression","placement":"a"})"))
        << "no context before the first load";

    serve(R"({"a":[]})");
    ensure({QStringLiteral("a")});
    // Block 5 in "a" was already reported above, so this call sends nothing. The next one names
    // "b" and does, which makes two events and not three.
    ASSERT_TRUE(run(provider().trackImpressionOnce(block, QStringLiteral("a"))).ok());
    ASSERT_TRUE(run(provider().trackImpressionOnce(block, QStringLiteral("b"))).ok());
    ASSERT_EQ(events().size(), 2);
    EXPECT_EQ(events().back().body,
              QByteArray(R"({"event_type":"impression","placement":"b","platform":"desktop","language":"en",)"
                         R"("app_version":"2.4.1"})"));
}

TEST_F(BlocksProviderTest, RequestsKeepTheLanguageOfTheFirstLoad) {
    serve(R"({"a":[]})");
    ensure({QStringLiteral("a")});
    ASSERT_TRUE(run(main::appStore().setLanguage(QStringLiteral("ar"))).ok());
    // Forced because "a" is already loaded; without the flag there would be no second request to
    // read the language from.
    ensure({QStringLiteral("a")}, true);
    // The count and the language are copied out before they are checked. ASSERT_EQ leaves the test
    // at the first failure, and doing that before English is restored would carry Arabic into
    // later tests.
    const qsizetype loaded = loads().size();
    const QString language = loads().back().queryItem(u"language");
    // The store is one for the process: the tests after this one read English.
    ASSERT_TRUE(run(main::appStore().setLanguage(QStringLiteral("en"))).ok());
    ASSERT_EQ(loaded, 2);
    EXPECT_EQ(language, QStringLiteral("en"));
}

TEST_F(BlocksProviderTest, FailedEventsAreSwallowed) {
    backend.onRegex("POST", QString::fromLatin1(kEventPattern), [](const RecordedRequest&) {
        return ScriptedResponse::json(500, R"({"message":"no"})");
    });
    const AppDynamicBlock block = AppDynamicBlock::fromJson(boost::json::object{{"id", 5}});
    provider().trackClick(block, QStringLiteral("a"));
    ASSERT_TRUE(run(provider().trackImpressionOnce(block, QStringLiteral("a"))).ok());
    ASSERT_TRUE(run(provider().trackImpressionOnce(block, QStringLiteral("a"))).ok());
    // The click isn't awaited, so its event can arrive after both impression calls are done. Two
    // events are expected: one click and one impression.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return events().size() >= 2; }));
    // The pump stops as soon as two events are there. The extra wait gives a wrongly repeated
    // impression time to show up before the count.
    QTest::qWait(20);
    int impressions = 0;
    for (const RecordedRequest& event : events()) {
        impressions += event.body.contains("impression") ? 1 : 0;
    }
    EXPECT_EQ(impressions, 1) << "a failed impression is never retried";
}
