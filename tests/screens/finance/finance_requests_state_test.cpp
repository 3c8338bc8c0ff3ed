// The finance requests list and details without a window: labels in both languages, the footer, pages of
// 25 until a short one, the filter and reload starting a new generation, failures keeping the rows, and
// the details request with its refresh.
#include "finance_test_support.h"

#include <gtest/gtest.h>

using namespace finance_tests;

TEST(FinanceLabels, StatusesInBothLanguagesAndTheRestAsTheyAre) {
    struct Case {
        const char* status;
        const char* english;
        const char* arabic;
    };
    // The first eight cases are translated; the last two show the fallback, where an unrecognised
    // status comes back unchanged in both languages. Matching respects case, so "Pending" with a
    // capital falls through and stays English even when Arabic is asked for.
    for (const Case& c : {Case{"pending", "Pending", "قيد الانتظار"}, Case{"in_review", "In Review", "قيد المراجعة"},
                          Case{"needs_docs", "Needs Docs", "يحتاج لوثائق"}, Case{"approved", "Approved", "معتمد"},
                          Case{"pending_payment", "Pending Payment", "دفع معلق"}, Case{"paid", "Paid", "تم الدفع"},
                          Case{"rejected", "Rejected", "مرفوض"}, Case{"cancelled", "Cancel", "إلغاء"},
                          Case{"on_hold", "on_hold", "on_hold"}, Case{"Pending", "Pending", "Pending"}}) {
        EXPECT_EQ(finance_labels::statusLabel(QString::fromUtf8(c.status), false), QString::fromUtf8(c.english));
        EXPECT_EQ(finance_labels::statusLabel(QString::fromUtf8(c.status), true), QString::fromUtf8(c.arabic));
    }
    EXPECT_EQ(finance_labels::filters().size(), 9);
    // An empty filter stands for no status restriction, and it needs a label of its own because no
    // status text exists to derive one from.
    EXPECT_EQ(finance_labels::filterLabel({}, false), QStringLiteral("All"));
    EXPECT_EQ(finance_labels::filterLabel({}, true), QStringLiteral("الكل"));
    EXPECT_FALSE(FinancingState::statusLabel(QStringLiteral("cancelled")).isEmpty());
    // FinancingState has its own label function, and the two differ for this status: "Cancelled"
    // here, "Cancel" from finance_labels above. Replacing one function with the other would change
    // a visible text.
    EXPECT_EQ(FinancingState::statusLabel(QStringLiteral("cancelled")), QStringLiteral("Cancelled"));
}

TEST(FinanceLabels, DashesForMissingDatesNamesAndNotes) {
    // With both names missing the separator stays and each side gets its own dash.
    EXPECT_EQ(finance_labels::developerAndProject(request("{}")), QStringLiteral("- \u2022 -"));
    EXPECT_EQ(finance_labels::developerAndProject(request(R"({"developer_name":"Emaar","project_name":"Creek"})")),
              QStringLiteral("Emaar \u2022 Creek"));
    // A date can be missing in four ways: no key, an empty string, the text "null" and a JSON
    // null. All four must end as the same dash, so a new way of reading dates has to keep treating
    // the quoted "null" as no date.
    for (const char* missing : {R"({})", R"({"approved_at":""})", R"({"approved_at":"null"})", R"({"approved_at":null})"}) {
        EXPECT_EQ(finance_labels::timelineText(request(missing).approvedAt), QStringLiteral("-")) << missing;
    }
    // Notes follow the same rule as dates, but a missing note gives no value at all instead of a
    // dash, so the caller can leave the whole block out.
    EXPECT_FALSE(finance_labels::shownNotes(request(R"({"notes":"null"})").notes));
    EXPECT_FALSE(finance_labels::shownNotes(request(R"({"notes":""})").notes));
    EXPECT_EQ(finance_labels::shownNotes(request(R"({"notes":"Call me"})").notes), std::optional<QString>("Call me"));
}

TEST(FinanceRequestsState, PagesOf25UntilAShortOneAndTheFooterThatGoesWithThem) {
    FakePages fake;
    FinanceRequestsState state(fake.loader(), &errorText);
    state.loadFirst();
    // The checks follow each call directly, with no event loop in between, so the state has to
    // start its request inside loadFirst() and take the answer inside the fake's resolve.
    EXPECT_EQ(state.footer(), FinanceRequestsState::Footer::spinner);
    state.loadFirst();
    EXPECT_EQ(fake.calls.size(), 1U) << "nothing while a page loads";
    // A page of exactly 25 is reported as not the last, so the state moves on to page 2 and keeps
    // the footer clear for the next load.
    fake.answer(0, 25);
    EXPECT_EQ(state.items().size(), 25U);
    EXPECT_EQ(state.page(), 2);
    EXPECT_FALSE(state.isLastPage());
    EXPECT_EQ(state.footer(), FinanceRequestsState::Footer::none);

    // The first argument is how far the list has been scrolled and the second how much is left
    // below. An offset of 0 loads nothing even with only 100 left, which keeps a list that was
    // just laid out from fetching by itself.
    state.scrolled(0, 100);
    EXPECT_EQ(fake.calls.size(), 1U) << "not at the top";
    state.scrolled(400, 250);
    EXPECT_EQ(fake.calls.size(), 1U) << "not near the end";
    // With 250 left nothing happened; with 150 left the next page is requested.
    state.scrolled(400, 150);
    ASSERT_EQ(fake.calls.size(), 2U);
    EXPECT_EQ(fake.calls[1].page, 2);
    fake.fail(1, QStringLiteral("Network down"));
    EXPECT_EQ(state.footer(), FinanceRequestsState::Footer::error);
    EXPECT_EQ(state.loadError(), std::optional<QString>(QStringLiteral("Network down")));
    EXPECT_EQ(state.items().size(), 25U) << "the rows shown stay";
    // Only 10 is left here, well within the range that loaded page 2 before, so it is the pending
    // error alone that holds the scroll back. Otherwise each small movement at the end would
    // repeat the failing request.
    state.scrolled(400, 10);
    EXPECT_EQ(fake.calls.size(), 2U) << "no loading by scroll after a failure";
    state.load();
    ASSERT_EQ(fake.calls.size(), 3U);
    EXPECT_EQ(fake.calls[2].page, 2) << "Reload asks for the failed page again";
    // Seven rows numbered from 26 follow the ids 1 to 25 of the first page, giving 25 + 7 = 32
    // rows, and a count under 25 marks the last page.
    fake.answer(2, 7, 26);
    EXPECT_EQ(state.items().size(), 32U);
    EXPECT_TRUE(state.isLastPage());
    state.scrolled(400, 10);
    EXPECT_EQ(fake.calls.size(), 3U) << "nothing after the last page";
}

TEST(FinanceRequestsState, AFilterStartsAgainAndAnEmptyAnswerSaysSo) {
    FakePages fake;
    FinanceRequestsState state(fake.loader(), &errorText);
    state.loadFirst();
    // This choice is dropped, not queued: after the answer below there is still one call, and the
    // filter has to be set again to take effect.
    state.setFilter(QStringLiteral("paid"));
    EXPECT_EQ(fake.calls.size(), 1U) << "the filter waits while a page loads";
    fake.answer(0, 7);
    state.setFilter(QString());
    EXPECT_EQ(fake.calls.size(), 1U) << "the current filter does nothing";
    state.setFilter(QStringLiteral("paid"));
    ASSERT_EQ(fake.calls.size(), 2U);
    EXPECT_EQ(fake.calls[1].status, QStringLiteral("paid"));
    EXPECT_EQ(fake.calls[1].page, 1);
    // The old rows go when the filter changes, not when its answer comes, so rows of another
    // status are never shown under the new filter.
    EXPECT_TRUE(state.items().empty()) << "the list starts empty";
    fake.answer(1, 0);
    EXPECT_EQ(state.footer(), FinanceRequestsState::Footer::empty);
}

TEST(FinanceRequestsState, APageOfAnEarlierGenerationNeverLands) {
    FakePages fake;
    // Held by pointer so that the test can destroy the state while a request is still open.
    auto state = std::make_unique<FinanceRequestsState>(fake.loader(), &errorText);
    state->loadFirst();
    fake.answer(0, 25);
    // Starts page 2 as call 1; its ticket belongs to the generation that the reset below ends.
    state->load();
    // The reload starts a new generation: the list is reset while page 2 is still under way.
    fake.calls[1].list->reset();
    // The ids start at 100 and a full page is sent, so a wrongly accepted answer would show up as
    // 25 rows.
    fake.answer(1, 25, 100);
    EXPECT_TRUE(state->items().empty()) << "page 2 of the earlier generation is dropped";
    state->loadFirst();
    fake.answer(2, 3, 200);
    EXPECT_EQ(state->items().size(), 3U);
    state->setFilter(QStringLiteral("pending"));
    // The copy shares ownership of the page list and of the outcome, so both are still there to be
    // answered once the state has been destroyed.
    const auto last = fake.calls.back();
    // This destroys the state itself, unlike the reset() of the page list further up, which only
    // starts a new generation.
    state.reset();
    auto list = last.list;
    std::vector<FinanceRequestModel> none;
    list->deliver(last.ticket, none);
    last.outcome->resolve(none);  // a late answer after the page has gone touches nothing
}

TEST(FinanceRequestDetailsState, ShowsTheLatestAnswerAndKeepsItDuringARefresh) {
    // One entry for each refresh, in order of asking, so the test can answer them in any order.
    std::vector<Outcome<FinanceRequestModel>> asked;
    FinanceRequestDetailsState state(
        17,
        [&asked](std::int64_t) {
            // The outcome is stored before it is waited for, which gives the test a handle on the
            // same object the state is waiting on.
            asked.push_back(pending<FinanceRequestModel>());
            return SharedOutcome<FinanceRequestModel>::wait(asked.back());
        },
        &errorText);
    state.refresh();
    EXPECT_EQ(state.phase(), FinanceRequestDetailsState::Phase::waiting);
    // This error is not a network exception, so errorText falls back to what() and the state shows
    // that text.
    asked[0]->fail(std::make_exception_ptr(rest_apis::FinanceResponseError("Invalid response")));
    EXPECT_EQ(state.phase(), FinanceRequestDetailsState::Phase::failed);
    EXPECT_EQ(state.failure(), QStringLiteral("Invalid response"));
    state.refresh();
    state.refresh();
    // Two refreshes are open, and the newer one, index 2, is answered first. The older answer
    // arrives afterwards with "pending" and must not replace "paid", although it is the last to
    // come in.
    asked[2]->resolve(request(R"({"id":17,"status":"paid"})"));
    asked[1]->resolve(request(R"({"id":17,"status":"pending"})"));
    ASSERT_EQ(state.phase(), FinanceRequestDetailsState::Phase::answered);
    EXPECT_EQ(state.request()->status, QStringLiteral("paid")) << "only the latest request counts";
}
