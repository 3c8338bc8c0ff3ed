// The financing page's rules without a window: the developer tiers, the slider's options, the commission
// preview in decimal, the client-KYC gate and Apply Now's checks, application and refusal.
#include "finance_test_support.h"

#include <gtest/gtest.h>

using namespace finance_tests;
using finance_amounts::aed;

namespace {

// Blanks and capitals are deliberate: eligibility has to see through them while the page shows the
// tier as written. There is no leading comma because financeDeal adds it.
constexpr char kGreenCommission[] = R"("developer_tier":" Green_List ","agent_commission_amount":10000)";

}  // namespace

TEST(FinancingRules, DeveloperTiersGiveEligibilityAndFee) {
    struct Case {
        const char* tier;
        bool eligible;
        double fee;
        const char* subtitle;
    };
    // Outer blanks and letter case are ignored, but the name itself must match: "green list" with
    // a blank in place of the underscore is as unknown as an empty tier. Every tier that is not
    // eligible has a fee of 0 and a dash as its subtitle, so no misleading percentage is shown.
    for (const Case& c : {Case{" Green_List ", true, 2.5, "2.5% per every 30 days"}, Case{"green_list", true, 2.5, "2.5% per every 30 days"},
                          Case{"NORMAL_LIST", true, 5, "5%"}, Case{"black_list", false, 0, "-"},
                          Case{"unknown", false, 0, "-"}, Case{"", false, 0, "-"}, Case{"green list", false, 0, "-"}}) {
        EXPECT_EQ(FinancingState::isEligible(QString::fromLatin1(c.tier)), c.eligible) << c.tier;
        EXPECT_DOUBLE_EQ(FinancingState::fixedFeePercentByTier(QString::fromLatin1(c.tier)), c.fee) << c.tier;
        EXPECT_EQ(FinancingState::feeSubtitleByTier(QString::fromLatin1(c.tier)), QString::fromLatin1(c.subtitle)) << c.tier;
    }
}

TEST(FinancingRules, PercentSnapsToTheNearestOptionAndATieKeepsTheLowerOne) {
    struct Case {
        double percent;
        int option;
    };
    for (const Case& c : {Case{72.5, 75}, Case{27.5, 30}, Case{67.5, 70}, Case{10, 25}, Case{70, 70}, Case{72, 70},
                          Case{73, 75}, Case{1000, 100}, Case{-5, 25}}) {
        // The function returns an index, which is looked up in kOptions to compare percentages.
        // Values outside the range end on the nearest end: 10 and -5 give 25, and 1000 gives 100.
        // In between the closer option wins, so 72 gives 70 and 73 gives 75.
        EXPECT_EQ(FinancingState::kOptions[static_cast<std::size_t>(FinancingState::nearestFinanceIndex(c.percent))],
                  c.option)
            << c.percent;
    }
    // The options rise in steps of 5 from 25, so 70 is at index (70 - 25) / 5 = 9.
    EXPECT_EQ(FinancingState::nearestFinanceIndex(70), 9);
}

TEST(FinancingRules, AmountsAreWrittenInDecimalRoundedHalfAwayFromZero) {
    using finance_amounts::fixed;
    using finance_amounts::of;
    // 4.02 x 25 / 100 is exactly 1.005 in decimal and rounds up to 1.01. The numbers must
    // therefore become decimals before the multiplication, not after it.
    EXPECT_EQ(aed(of(4.02) * of(25) / 100), QStringLiteral("AED 1.01")) << "binary doubles give 1.00";
    // 0.025 x 100.2 = 2.505, another exact half that has to go up.
    EXPECT_EQ(aed(of(2.5) / 100 * of(100.2)), QStringLiteral("AED 2.51"));
    // A small negative amount rounds to zero and must lose its sign, so that no "-0.00" is shown.
    EXPECT_EQ(aed(of(-0.004)), QStringLiteral("AED 0.00"));
    // Away from zero means downwards for a negative amount: -1.005 becomes -1.01, not -1.00.
    EXPECT_EQ(aed(of(-1.005)), QStringLiteral("AED -1.01"));
    // A value that is not finite is shown as zero instead of reaching the page as text.
    EXPECT_EQ(aed(of(std::numeric_limits<double>::infinity())), QStringLiteral("AED 0.00"));
    EXPECT_EQ(aed(of(123456789012.345)), QStringLiteral("AED 123456789012.35"));
    EXPECT_EQ(fixed(of(2.5), 1), QStringLiteral("2.5"));
    EXPECT_EQ(fixed(of(5), 1), QStringLiteral("5.0"));
    // With no decimals there is no point either, and the half still rounds up.
    EXPECT_EQ(fixed(of(69.5), 0), QStringLiteral("70"));
}

TEST(FinancingState, CommissionPreviewFollowsTierAndSlider) {
    FakeFinancing fake;
    // The state is declared after the fake and so destroyed before it, which keeps the captured
    // address valid for the state's whole life.
    FinancingState state(42, fake.collaborators());
    state.init();
    EXPECT_EQ(state.phase(), FinancingState::Phase::waiting);
    fake.answer(financeDeal(kGreenCommission));
    ASSERT_EQ(state.phase(), FinancingState::Phase::answered);
    EXPECT_EQ(state.developerTier(), QStringLiteral(" Green_List ")) << "shown as written, blanks included";
    EXPECT_TRUE(state.eligible());
    EXPECT_EQ(aed(state.commission()), QStringLiteral("AED 10000.00"));
    // 70 % is the starting choice: 10000 x 0.70 = 7000 financed. The fee is 2.5 % of the financed
    // part, not of the commission, so 7000 x 0.025 = 175, and 7000 - 175 = 6825 is left.
    EXPECT_EQ(aed(state.financed()), QStringLiteral("AED 7000.00"));
    EXPECT_EQ(aed(state.fee()), QStringLiteral("AED 175.00"));
    EXPECT_EQ(aed(state.net()), QStringLiteral("AED 6825.00"));
    EXPECT_EQ(state.sliderIndex(), 9);

    state.moveSlider(0);
    EXPECT_DOUBLE_EQ(state.financePercent(), 25);
    // The slider may hand over a position between two steps; 15.4 goes to index 15, the last
    // option, 100 %.
    state.moveSlider(15.4);
    EXPECT_DOUBLE_EQ(state.financePercent(), 100);
    EXPECT_EQ(aed(state.financed()), QStringLiteral("AED 10000.00")) << "100 % finances the whole commission";

    FakeFinancing normal;
    FinancingState other(42, normal.collaborators());
    other.init();
    normal.answer(financeDeal(R"("developer_tier":"normal_list","agent_commission_amount":10000)"));
    // The same 7000 at the normal tier's 5 % costs 350, leaving 6650.
    EXPECT_EQ(aed(other.fee()), QStringLiteral("AED 350.00"));
    EXPECT_EQ(aed(other.net()), QStringLiteral("AED 6650.00"));
}

TEST(FinancingState, AMissingTierIsInertButApplyNowSaysWhy) {
    FakeFinancing fake;
    FinancingState state(42, fake.collaborators());
    state.init();
    fake.answer(financeDeal(R"("agent_commission_amount":10000)"));
    // A tier missing from the answer reads as "unknown", which is also the word the toast below
    // shows.
    EXPECT_EQ(state.developerTier(), QStringLiteral("unknown"));
    EXPECT_FALSE(state.eligible());
    EXPECT_DOUBLE_EQ(state.feePercent(), 0);
    EXPECT_FALSE(state.sliderEnabled());
    EXPECT_FALSE(state.termsEnabled());
    // Apply Now stays pressable though not highlighted, because pressing it is how the user learns
    // the reason. Disabling it would make the toast unreachable.
    EXPECT_TRUE(state.applyActive());
    EXPECT_FALSE(state.applyHighlighted());
    state.moveSlider(0);
    EXPECT_DOUBLE_EQ(state.financePercent(), 70) << "the slider is inert";
    (void)state.applyNow();
    EXPECT_EQ(fake.toasts, QStringList{QStringLiteral("Not eligible (tier: unknown)")});
    EXPECT_TRUE(fake.applications.empty());
}

TEST(FinancingState, ApplyNowChecksCommissionAndTermsBeforeSending) {
    FakeFinancing fake;
    FinancingState state(42, fake.collaborators());
    state.init();
    fake.answer(financeDeal(R"("developer_tier":"green_list")"));
    EXPECT_EQ(aed(state.financed()), QStringLiteral("AED 0.00"));
    EXPECT_EQ(aed(state.fee()), QStringLiteral("AED 0.00"));
    (void)state.applyNow();
    // The terms have not been accepted here either, so this text also shows that the commission is
    // checked before the terms. value(0) gives an empty string when there was no toast, so the
    // check fails without reading past the end.
    EXPECT_EQ(fake.toasts.value(0), QStringLiteral("Commission amount is missing. Please update booking commission first."));

    FakeFinancing terms;
    FinancingState other(42, terms.collaborators());
    other.init();
    terms.answer(financeDeal(kGreenCommission));
    (void)other.applyNow();
    // With tier and commission in order, the terms are the next check to stop the application.
    EXPECT_EQ(terms.toasts, QStringList{QStringLiteral("Please accept terms")});
    EXPECT_TRUE(terms.applications.empty()) << "nothing is sent";
}

TEST(FinancingState, AnIncompleteClientKycLocksTermsAndApplyButNotTheSlider) {
    FakeFinancing fake;
    FinancingState state(42, fake.collaborators());
    state.init();
    fake.answer(financeDeal(kGreenCommission, kKycPending));
    EXPECT_TRUE(state.kycBlocks());
    EXPECT_FALSE(state.termsEnabled());
    EXPECT_FALSE(state.applyActive());
    // The slider only changes the preview, so it stays usable: index 1 is 30 %.
    state.moveSlider(1);
    EXPECT_DOUBLE_EQ(state.financePercent(), 30);
    // The terms are set directly, past the locked control, to show that Apply Now checks the KYC
    // itself and does not rely on the checkbox being disabled.
    state.setAcceptedTerms(true);
    (void)state.applyNow();
    EXPECT_TRUE(fake.applications.empty());

    FakeFinancing ready;
    FinancingState unlocked(42, ready.collaborators());
    unlocked.init();
    ready.answer(financeDeal(kGreenCommission, kKycReady));
    EXPECT_FALSE(unlocked.kycBlocks());
    FakeFinancing none;
    FinancingState withoutKyc(42, none.collaborators());
    withoutKyc.init();
    none.answer(financeDeal(kGreenCommission));
    // Only a KYC that is present and not ready blocks; none at all must not, or deals without one
    // could never be financed.
    EXPECT_FALSE(withoutKyc.kycBlocks()) << "a deal case without a KYC state is not held back";
}

TEST(FinancingState, ApplicationFilesTheRequestOrToastsTheRefusalAndKeepsTheChoices) {
    FakeFinancing fake;
    FinancingState state(42, fake.collaborators());
    state.init();
    fake.answer(financeDeal(kGreenCommission));
    // Index 10 is 25 + 10 x 5 = 75 %, a choice other than the starting 70 %, so the later check
    // proves it was kept and not reset.
    state.moveSlider(10);
    state.setAcceptedTerms(true);
    (void)state.applyNow();
    ASSERT_EQ(fake.applications.size(), 1U);
    EXPECT_TRUE(fake.applications[0].accepted);
    EXPECT_EQ(fake.applications[0].bookingId, 42);
    // The percentage and the fee of the tier are sent, not the computed amounts.
    EXPECT_DOUBLE_EQ(fake.applications[0].percent, 75);
    EXPECT_DOUBLE_EQ(fake.applications[0].fee, 2.5);
    EXPECT_TRUE(state.applying());
    (void)state.applyNow();
    // The first application is still unanswered, so a second press is swallowed without a toast or
    // another busy call.
    EXPECT_EQ(fake.applications.size(), 1U) << "one application at a time";
    fake.applications[0].outcome->fail(refusal(QStringLiteral("You already applied.")));
    EXPECT_EQ(fake.toasts, QStringList{QStringLiteral("You already applied.")});
    EXPECT_FALSE(state.existingRequest());
    EXPECT_DOUBLE_EQ(state.financePercent(), 75);
    EXPECT_TRUE(state.acceptedTerms());
    // Exactly one pair: the first load of the page does not touch the busy flag, the application
    // sets it, and the refusal clears it.
    EXPECT_EQ(fake.busy, (QList<bool>{true, false}));

    (void)state.applyNow();
    ASSERT_EQ(fake.applications.size(), 2U);
    // After a refusal the same choices can be sent again; the filed request then becomes the
    // existing one without a new lookup.
    fake.applications[1].outcome->resolve(request(R"({"id":900,"booking_id":42,"status":"pending"})"));
    EXPECT_EQ(fake.toasts.last(), QStringLiteral("Finance request submitted"));
    ASSERT_TRUE(state.existingRequest());
    EXPECT_EQ(state.existingRequest()->id, 900);
}

TEST(FinancingState, LoadsFailRetryAndFollowOnlyTheLatestAnswer) {
    FakeFinancing fake;
    auto state = std::make_unique<FinancingState>(42, fake.collaborators());
    state->init();
    fake.deals.back()->fail(refusal(QStringLiteral("Deal case not found.")));
    fake.lookups.back()->fail(refusal(QStringLiteral("down")));
    EXPECT_EQ(state->phase(), FinancingState::Phase::failed);
    // Both requests failed, but the page reports the deal's error. The lookup's "down" is not
    // shown, since the page can do without a lookup result.
    EXPECT_EQ(state->failure(), QStringLiteral("Deal case not found."));

    state->retry();
    // A retry sets the busy flag, while the first load left the list empty.
    EXPECT_EQ(fake.busy, QList<bool>{true});
    // Keeps the outcome of the retry, because the refresh below adds a newer one and back() then
    // means that one.
    const auto earlier = fake.deals.back();
    (void)state->refresh();
    earlier->resolve(financeDeal(R"("developer_tier":"black_list")"));
    // The replaced load answers with a tier that is not eligible; had it landed, the phase would
    // already be answered here.
    EXPECT_EQ(state->phase(), FinancingState::Phase::failed) << "an answer of a replaced load is dropped";
    fake.deals.back()->resolve(financeDeal(kGreenCommission));
    EXPECT_EQ(state->phase(), FinancingState::Phase::answered);
    EXPECT_TRUE(state->eligible());

    fake.lookups.back()->resolve(request(R"({"id":5,"booking_id":42,"status":"in_review"})"));
    ASSERT_TRUE(state->existingRequest());
    // The lookup before the latest one fails only now, after the newer lookup has found a request,
    // and must not wipe it out.
    fake.lookups[fake.lookups.size() - 2]->fail(refusal(QStringLiteral("down")));
    EXPECT_TRUE(state->existingRequest()) << "a failed lookup keeps what is known";

    (void)state->refresh();
    const auto lastDeal = fake.deals.back();
    const auto lastLookup = fake.lookups.back();
    // Destroys the page's state with a deal and a lookup still open; the answers that follow must
    // not reach into it.
    state.reset();
    lastDeal->resolve(financeDeal(kGreenCommission));
    lastLookup->resolve(std::nullopt);
    // The busy flag belongs to the fake and not to the state, so it would stay on for everyone if
    // the abandoned refresh did not clear it.
    EXPECT_EQ(fake.busy.last(), false) << "the shared busy flag is cleared after the page has gone";
}
