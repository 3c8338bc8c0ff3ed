// The deal card's rules and the deals list's filters and query, by the tables of their behaviour.
#include "deals_list_support.h"

#include "screens/deals_list/booking_fragment_state.h"
#include "screens/deals_list/deal_rules.h"
#include "store/filter_store.h"

#include <gtest/gtest.h>

namespace {

// Builds the booking each rule table feeds to the code under test, filling only the four fields
// these tests vary. An absent argument stays an empty optional, which is a different input from an
// empty string: a null kind sends the kind rule on to the name, and a missing token means the deal
// has no QR yet.
BookingData deal(std::optional<QString> kind, std::optional<QString> serviceName, std::optional<QString> status,
                 std::optional<QString> qrToken = std::nullopt) {
    BookingData data;
    data.dealKind = std::move(kind);
    data.serviceName = std::move(serviceName);
    data.status = std::move(status);
    data.qrToken = std::move(qrToken);
    return data;
}

// Pins an order of precedence: a recognised deal kind wins, the service name is read only when the
// kind is missing or unknown, and off plan is the answer when neither helps.
TEST(DealRules, KindFromDealKindThenServiceName) {
    struct Case {
        std::optional<QString> kind;
        std::optional<QString> name;
        DealKind expected;
    };
    // "  Secondary " shows that blanks and letter case in the kind are ignored. "offplan_deal"
    // beside "Secondary villa" shows the kind beating the name. A name that mentions both flows
    // counts as off plan, and so does "Palm Villa", which mentions neither.
    const Case cases[] = {
        {QStringLiteral("  Secondary "), std::nullopt, DealKind::secondary},
        {QStringLiteral("off_plan"), std::nullopt, DealKind::offPlan},
        {QStringLiteral("offplan_deal"), QStringLiteral("Secondary villa"), DealKind::offPlan},
        // An unknown kind falls back on the name.
        {QStringLiteral("resale"), QStringLiteral("Secondary villa"), DealKind::secondary},
        {std::nullopt, QStringLiteral("Secondary or Off Plan"), DealKind::offPlan},
        {std::nullopt, QStringLiteral("Marina off-plan tower"), DealKind::offPlan},
        {std::nullopt, QStringLiteral("Palm Villa"), DealKind::offPlan},
        {std::nullopt, std::nullopt, DealKind::offPlan},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dealKindOf(deal(c.kind, c.name, QString())), c.expected)
            << c.kind.value_or(QStringLiteral("<none>")).toStdString() << " / "
            << c.name.value_or(QStringLiteral("<none>")).toStdString();
    }
}

// Runs three rules over one table because they can disagree on the same deal: the step used for
// filtering, whether the deal is closed, and the stage drawn on the card.
TEST(DealRules, StepClosedAndCardStageByKindAndStatus) {
    using Tone = DealStageInfo::Tone;
    struct Case {
        const char* kind;
        const char* status;
        // Whether the deal carries a QR token. It changes the card only when an off-plan deal has
        // an empty status.
        bool qr;
        int filterStep;
        bool closed;
        DealStageInfo card;
    };
    // The first two rows differ only in the token: both filter as step 2, but the card shows step
    // 1 "Generate QR" without it and step 2 "Reservation" with it. An unknown status falls back to
    // the flow's early step, 2 for off plan and 1 for secondary. Step 4 alone does not mean
    // closed: a rejected SPA is at step 4 and still open, while financing done is at step 4 and
    // closed.
    const Case cases[] = {
        {"off_plan", "", false, 2, false, {Tone::notStarted, "Generate QR", "Pending", 1}},
        {"off_plan", "", true, 2, false, {Tone::inProgress, "Reservation", "In progress", 2}},
        {"off_plan", "offplan_pending_reservation", false, 2, false, {Tone::inProgress, "Reservation", "In progress", 2}},
        {"off_plan", "offplan_pending_zelto_approval_reservation", false, 2, false,
         {Tone::awaitingApproval, "Reservation", "Pending", 2}},
        {"off_plan", "offplan_reservation_rejected", false, 2, false, {Tone::rejected, "Reservation", "Rejected", 2}},
        {"off_plan", "offplan_pending_payments", false, 3, false, {Tone::inProgress, "Downpayment", "In progress", 3}},
        {"off_plan", "offplan_downpayment_rejected", false, 3, false, {Tone::rejected, "Downpayment", "Rejected", 3}},
        {"off_plan", "offplan_pending_zelto_approval_spa", false, 4, false, {Tone::awaitingApproval, "SPA", "Pending", 4}},
        {"off_plan", "offplan_spa_rejected", false, 4, false, {Tone::rejected, "SPA", "Rejected", 4}},
        {"off_plan", "offplan_financing_done", false, 4, true, {Tone::complete, "SPA", "Complete", 4}},
        {"off_plan", "something_new", false, 2, false, {Tone::inProgress, "Reservation", "In progress", 2}},
        {"secondary", "secondary_trustee_appointment", false, 4, true,
         {Tone::complete, "Trustee office appointment", "Complete", 4}},
        {"secondary", "secondary_contract_f", false, 3, false, {Tone::inProgress, "Contract F", "In progress", 3}},
        {"secondary", "secondary_contract_b", false, 2, false, {Tone::inProgress, "Contract B", "In progress", 2}},
        // Letter case matters: not recognised.
        {"secondary", "Secondary_Contract_B", false, 1, false, {Tone::notStarted, "Contract A", "Pending", 1}},
        {"secondary", "", false, 1, false, {Tone::notStarted, "Contract A", "Pending", 1}},
    };
    for (const Case& c : cases) {
        // The empty statuses of the table arrive as present but empty strings, not as absent ones.
        const BookingData data = deal(QString::fromLatin1(c.kind), std::nullopt, QString::fromLatin1(c.status),
                                      c.qr ? std::optional<QString>(QStringLiteral("qr-1")) : std::nullopt);
        SCOPED_TRACE(std::string(c.kind) + " " + c.status);
        EXPECT_EQ(dealStepOf(data), c.filterStep);
        EXPECT_EQ(dealIsClosedOf(data), c.closed);
        EXPECT_EQ(dealStageInfo(data), c.card);
    }
}

// Tries each deal against the whole list of stage filters, so a deal that leaks into a second chip
// fails as surely as one missing from its own.
TEST(DealRules, StageAndTypeFiltersKeepWhatTheirChipsName) {
    struct Case {
        const char* kind;
        const char* status;
        DealStageFilter keptBy;
    };
    // Secondary deals have no chips of their own and match by step: Contract B is step 2 and falls
    // under reservation, Contract F is step 3 and falls under downpayment. The trustee appointment
    // is step 4 but closed, so the closed chip keeps it and the SPA chip must not.
    const Case cases[] = {
        {"off_plan", "", DealStageFilter::reservation},
        {"off_plan", "offplan_reservation_rejected", DealStageFilter::reservation},
        {"off_plan", "unknown_status", DealStageFilter::reservation},
        {"off_plan", "offplan_pending_payments", DealStageFilter::downpayment},
        {"off_plan", "offplan_pending_zelto_approval_downpayment", DealStageFilter::downpayment},
        {"off_plan", "offplan_pending_spa_upload", DealStageFilter::spa},
        {"off_plan", "offplan_closed", DealStageFilter::closed},
        {"secondary", "secondary_contract_b", DealStageFilter::reservation},
        {"secondary", "secondary_contract_f", DealStageFilter::downpayment},
        {"secondary", "secondary_trustee_appointment", DealStageFilter::closed},
        // Step 1 of the secondary flow: only under "All".
        {"secondary", "secondary_contract_a", DealStageFilter::all},
    };
    for (const Case& c : cases) {
        const BookingData data = deal(QString::fromLatin1(c.kind), std::nullopt, QString::fromLatin1(c.status));
        for (DealStageFilter stage : dealStageFilters()) {
            // A row whose keptBy is "all" expects a match under that filter and under no other.
            const bool expected = stage == DealStageFilter::all || stage == c.keptBy;
            EXPECT_EQ(passesDealFilters(data, stage, DealTypeFilter::all), expected)
                << c.kind << " " << c.status << " under " << stageFilterLabel(stage).toStdString();
        }
        // Compared through a string_view, since == on two char pointers would compare addresses.
        // The stage is held at "all" so that only the type filter decides.
        const bool secondary = std::string_view(c.kind) == "secondary";
        EXPECT_EQ(passesDealFilters(data, DealStageFilter::all, DealTypeFilter::secondary), secondary);
        EXPECT_EQ(passesDealFilters(data, DealStageFilter::all, DealTypeFilter::offPlan), !secondary);
    }
}

// The flag outranks the width: at 300 the scale is 1.0 with it and 0.9 without. The other widths
// are samples and do not fix where the scale changes.
TEST(DealRules, ScaleAndColumnsFollowTheirBreakpoints) {
    EXPECT_DOUBLE_EQ(BookingFragmentState::scaleFor(true, 300), 1.0);
    EXPECT_DOUBLE_EQ(BookingFragmentState::scaleFor(false, 300), 0.9);
    EXPECT_DOUBLE_EQ(BookingFragmentState::scaleFor(false, 500), 1.1);
    EXPECT_DOUBLE_EQ(BookingFragmentState::scaleFor(false, 1080), 1.25);
    // Each column limit is tested on both sides, so the limit itself belongs to the wider layout:
    // 720 already gives two columns and 1100 three.
    EXPECT_EQ(BookingFragmentState::columnsFor(719), 1);
    EXPECT_EQ(BookingFragmentState::columnsFor(720), 2);
    EXPECT_EQ(BookingFragmentState::columnsFor(1099), 2);
    EXPECT_EQ(BookingFragmentState::columnsFor(1100), 3);
}

using DealsQuery = deals_tests::ProfileAreaFixture;

// Compares whole query strings, so the order of the pairs and their encoding are part of what is
// checked.
TEST_F(DealsQuery, PairsInOrderWithTheEmployeesOwnIdAndBlankSearchAsTyped) {
    FilterStore& filters = main::filterStore();
    filters.serviceId().append(3);
    filters.serviceId().append(4);
    filters.setStartDate(QStringLiteral("2025-03-01"));
    filters.setEndDate(QStringLiteral("2025-03-31"));
    filters.bookingStatus().append(QStringLiteral("offplan_closed"));
    BookingFragmentState state;
    state.setSearchText(QStringLiteral("a b"));
    // Both service ids travel in one pair joined by an encoded comma, and paging comes last. The
    // filters come from the shared store; only the search text is set on the state.
    EXPECT_EQ(rest_apis::bookingListQuery(state.query()),
              QStringLiteral("service_id=3%2C4&date_from=2025-03-01&date_to=2025-03-31&status=offplan_closed&"
                             "search=a%20b&per_page=25&page=1"));
    // Lists and dates count one each; the search counts when it is not blank.
    EXPECT_EQ(state.activeFilterCount(), 6);
    // A search of three blanks is sent untrimmed but not counted, which takes the count from 6 to
    // 5.
    state.setSearchText(QStringLiteral("   "));
    EXPECT_TRUE(rest_apis::bookingListQuery(state.query()).contains(QStringLiteral("search=%20%20%20")));
    EXPECT_EQ(state.activeFilterCount(), 5);
    // Stage and type add one each to the count, 5 + 2 = 7.
    state.setStageFilter(DealStageFilter::spa);
    state.setTypeFilter(DealTypeFilter::offPlan);
    EXPECT_EQ(state.activeFilterCount(), 7);
    // The store outlives the first state, so its filters must go before the employee's query is
    // compared, which has no filter pairs.
    run(filters.clearFilters());

    // The id 41 comes from the signed-in account and leads the query, with no filter set by the
    // test.
    signIn(deals_tests::kEmployee);
    BookingFragmentState employee;
    EXPECT_EQ(rest_apis::bookingListQuery(employee.query()), QStringLiteral("handyman_id=41&per_page=25&page=1"));
}

}  // namespace
