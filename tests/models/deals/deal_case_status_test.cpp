// The deal case vocabulary and the deal case amounts: kinds, status keys and labels, the status chip,
// the commission formulas and the developer tier.
#include "models/deals/deal_case_commission.h"
#include "models/deals/deal_case_status.h"
#include "locale/ui_copy.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Wraps the booking in the "booking_detail" envelope that BookingDetailResponse::fromJson reads. A
// detail built from {"id":1} therefore has a record with nearly all fields missing, while
// BookingDetailResponse{} has no record at all; the tests below use both, since each accessor has
// to cope with either.
BookingDetailResponse detailOf(std::string_view bookingJson) {
    const boost::json::object record = json_read::asObject(json_read::parse(bookingJson));
    return BookingDetailResponse::fromJson(boost::json::object{{"booking_detail", record}});
}

// The kind is trimmed and compared without regard to case, but the whole word must match: "
// SECONDARY " is secondary and "secondary_resale" is not. Everything else, including a missing
// kind, the text "null" and a missing record, falls to off-plan, so an unknown kind never raises
// an error.
TEST(DealCaseKind, ResolvesOnlyAnExactSecondaryAsSecondary) {
    EXPECT_EQ(deal_case_status::resolveDealKind(BookingDetailResponse{}), DealKind::offPlan);
    const struct {
        const char* json;
        DealKind kind;
    } cases[] = {
        {R"({"id":1,"deal_kind":"secondary"})", DealKind::secondary},
        {R"({"id":1,"deal_kind":"  SECONDARY "})", DealKind::secondary},
        {R"({"id":1,"deal_kind":"offplan"})", DealKind::offPlan},
        {R"({"id":1,"deal_kind":"off_plan"})", DealKind::offPlan},
        {R"({"id":1,"deal_kind":"secondary_resale"})", DealKind::offPlan},
        {R"({"id":1,"deal_kind":"null"})", DealKind::offPlan},
        {R"({"id":1})", DealKind::offPlan},
    };
    for (const auto& [json, kind] : cases) {
        EXPECT_EQ(deal_case_status::resolveDealKind(detailOf(json)), kind) << json;
    }
    // The name carries the type prefix, so it is not the same text as the deal_kind value in the
    // JSON and cannot be compared with it.
    EXPECT_EQ(deal_case_status::dealKindName(DealKind::offPlan), QStringLiteral("DealKind.offPlan"));
    EXPECT_EQ(deal_case_status::dealKindName(DealKind::secondary), QStringLiteral("DealKind.secondary"));
}

TEST(DealCaseStatus, RawStatusIsUntouchedAndOnlyTheOldDownpaymentKeyIsNormalised) {
    // A missing record and a record without a status both give empty text, so callers cannot tell
    // the two apart from this value.
    EXPECT_EQ(deal_case_status::rawStatus(BookingDetailResponse{}), QString());
    EXPECT_EQ(deal_case_status::rawStatus(detailOf(R"({"id":1})")), QString());
    // Spaces and capitals survive here. Because the status lookup needs an exact key, a status
    // sent in this form is not recognised as offplan_closed.
    EXPECT_EQ(deal_case_status::rawStatus(detailOf(R"({"id":1,"status":" Offplan_Closed "})")),
              QStringLiteral(" Offplan_Closed "));
    // One old key is rewritten to the key for the awaited downpayment upload. The match is exact,
    // which is why the upper-case spelling below passes through unchanged, as do empty text and
    // secondary keys.
    EXPECT_EQ(deal_case_status::normalizeOffplanStatusForUI(QStringLiteral("offplan_pending_payments")),
              QStringLiteral("offplan_pending_downpayment_upload"));
    for (const char* unchanged : {"", "offplan_closed", "OFFPLAN_PENDING_PAYMENTS", "secondary_contract_a"}) {
        EXPECT_EQ(deal_case_status::normalizeOffplanStatusForUI(QString::fromLatin1(unchanged)),
                  QString::fromLatin1(unchanged));
    }
}

TEST(DealCaseStatus, EveryKeyHasItsStepWhoSetsItAndItsLabelInBothLanguages) {
    using deal_case_status::SetBy;
    // The expected vocabulary, written out apart from the production table so that a change there
    // has to be repeated here. Several keys share a step: waiting, under review and rejected are
    // three states of one step, so the step alone does not identify a status. The old
    // offplan_pending_payments key has the same step and label as
    // offplan_pending_downpayment_upload.
    const struct {
        const char* key;
        int step;
        SetBy setBy;
        const char* english;
        const char* arabic;
    } table[] = {
        {"offplan_pending_reservation", 2, SetBy::thisSystem, "Awaiting reservation", "بانتظار الحجز"},
        {"offplan_pending_zelto_approval_reservation", 2, SetBy::thisSystem, "Reservation under review",
         "الحجز قيد المراجعة"},
        {"offplan_reservation_rejected", 2, SetBy::backEnd, "Reservation rejected", "الحجز مرفوض"},
        {"offplan_pending_downpayment_upload", 3, SetBy::backEnd, "Awaiting downpayment", "بانتظار الدفعة المقدمة"},
        {"offplan_pending_zelto_approval_downpayment", 3, SetBy::thisSystem, "Downpayment under review",
         "الدفعة المقدمة قيد المراجعة"},
        {"offplan_downpayment_rejected", 3, SetBy::backEnd, "Downpayment rejected", "الدفعة المقدمة مرفوضة"},
        {"offplan_pending_spa_upload", 4, SetBy::backEnd, "Awaiting SPA", "بانتظار اتفاقية البيع والشراء"},
        {"offplan_pending_zelto_approval_spa", 4, SetBy::thisSystem, "SPA under review", "الاتفاقية قيد المراجعة"},
        {"offplan_spa_rejected", 4, SetBy::backEnd, "SPA rejected", "الاتفاقية مرفوضة"},
        {"offplan_closed", 5, SetBy::backEnd, "Closed", "مغلقة"},
        {"offplan_financing_done", 5, SetBy::backEnd, "Financing complete", "اكتمل التمويل"},
        {"offplan_pending_payments", 3, SetBy::backEnd, "Awaiting downpayment", "بانتظار الدفعة المقدمة"},
        {"secondary_contract_a", 1, SetBy::backEnd, "Contract A", "العقد"},
        {"secondary_contract_b", 2, SetBy::thisSystem, "Contract B", "العقد B"},
        {"secondary_contract_f", 3, SetBy::thisSystem, "Contract F", "العقد F"},
        {"secondary_trustee_appointment", 4, SetBy::thisSystem, "Trustee office appointment", "موعد مكتب أمين التسجيل"},
    };
    // Each row below is looked up by key, which would not notice an additional status. The size
    // check does: a seventeenth entry in the production table fails here until it gets a row.
    ASSERT_EQ(deal_case_status::statusTable().size(), std::size(table));
    for (const auto& row : table) {
        const QString key = QString::fromLatin1(row.key);
        const deal_case_status::StatusRow* found = deal_case_status::findStatus(key);
        // Stops the test on an unknown key, since the following lines dereference the pointer.
        ASSERT_NE(found, nullptr) << row.key;
        EXPECT_EQ(found->step, row.step) << row.key;
        EXPECT_EQ(found->setBy, row.setBy) << row.key;
        EXPECT_EQ(deal_case_status::statusLabel(key, true), QString::fromUtf8(row.english)) << row.key;
        // Off-plan labels are the copy table's Arabic; secondary labels carry their own.
        const QString arabic = found->kind == DealKind::offPlan
                                   ? ui_copy::zeltoUiCopy(QStringLiteral("ar"), QString::fromUtf8(row.english))
                                   : QString::fromUtf8(row.arabic);
        EXPECT_EQ(deal_case_status::statusLabel(key, false), arabic) << row.key;
        // A text without a translation comes back as it went in, so Arabic equal to the English
        // would mean the lookup found nothing. Without this check, a missing entry would make the
        // comparison above pass with English on both sides.
        EXPECT_NE(arabic, QString::fromUtf8(row.english)) << row.key << " has an Arabic row";
    }
    // The old key keeps its label before and after normalisation.
    EXPECT_EQ(deal_case_status::statusLabel(
                  deal_case_status::normalizeOffplanStatusForUI(QStringLiteral("offplan_pending_payments")), true),
              QStringLiteral("Awaiting downpayment"));
}

TEST(DealCaseStatus, AnyOtherStatusIsItsOwnTextWithSpacesForUnderscores) {
    // An empty status gives an empty label in both languages, not a placeholder.
    EXPECT_EQ(deal_case_status::statusLabel(QString(), true), QString());
    EXPECT_EQ(deal_case_status::statusLabel(QString(), false), QString());
    EXPECT_EQ(deal_case_status::statusLabel(QStringLiteral("pending"), true), QStringLiteral("pending"));
    // Only an exact key is a key: letter case stays as sent.
    EXPECT_EQ(deal_case_status::findStatus(QStringLiteral("Offplan_Closed")), nullptr);
    // The capitals make this an unknown key, so the result is the sent text with its underscore
    // replaced, "Offplan Closed", and not the table's label "Closed".
    EXPECT_EQ(deal_case_status::statusLabel(QStringLiteral("Offplan_Closed"), true), QStringLiteral("Offplan Closed"));
    // Arabic: whatever the dynamic copy makes of the spaced text (unknown texts come back unchanged).
    EXPECT_EQ(deal_case_status::statusLabel(QStringLiteral("qq_unknown_zz"), false), QStringLiteral("qq unknown zz"));
}

// The override is tried first, then done, then active, and pending is what remains. An override
// needs both a usable text and a colour: the fourth row has the text without the colour and stays
// pending, while the fifth has the colour but the text "null", which counts as no text, so done
// decides. In the first row done beats active.
TEST(DealCaseStatus, ChipTakesTheFirstRuleThatApplies) {
    using Rule = deal_case_status::ChipSpec::Rule;
    const struct {
        bool active;
        bool done;
        std::optional<QString> overrideText;
        bool colour;
        Rule rule;
        const char* english;
        const char* arabic;
    } cases[] = {
        {true, true, std::nullopt, false, Rule::complete, "Complete", "مكتمل"},
        {true, false, std::nullopt, false, Rule::inProgress, "In progress", "قيد التنفيذ"},
        {false, false, std::nullopt, false, Rule::pending, "Pending", "قيد الانتظار"},
        {false, false, QStringLiteral("Under review"), false, Rule::pending, "Pending", "قيد الانتظار"},
        {false, true, QStringLiteral("null"), true, Rule::complete, "Complete", "مكتمل"},
        {false, true, QStringLiteral("Under review"), true, Rule::override, "Under review", nullptr},
    };
    for (const auto& c : cases) {
        const auto english = deal_case_status::statusChipSpec(c.active, c.done, c.overrideText, c.colour, true);
        EXPECT_EQ(english.rule, c.rule);
        EXPECT_EQ(english.text, QString::fromUtf8(c.english));
        // The override row has no Arabic text to compare, so a null pointer marks it as checked in
        // English only.
        if (c.arabic != nullptr) {
            EXPECT_EQ(deal_case_status::statusChipSpec(c.active, c.done, c.overrideText, c.colour, false).text,
                      QString::fromUtf8(c.arabic));
        }
    }
}

TEST(DealCaseAmounts, CommissionFormulasFollowTheRecordsOwnRules) {
    namespace c = deal_case_commission;
    // The columns are the expected results of the five accessors called below, in the same order.
    // In the first row the gross is 2,000,000 × 2 / 100 = 40,000. In the second the gross figures
    // win, so the agent gets 50 percent of 40,000, which is 20,000, and the remaining 20,000 is
    // the last column. In the third the given 0 is kept, although 50,000 − 35,000 would leave
    // 15,000: a zero that was sent is a value, not a gap.
    const struct {
        const char* json;
        double price, pct, gross, agent, zelto;
    } cases[] = {
        // Price and percent only: the gross is computed, the agent's commission is not.
        {R"({"id":1,"property_price":2000000,"commission_pct":2})", 2000000, 2, 40000, 0, 0},
        // The gross percent wins over the plain one; the gross amount over the plain amount.
        {R"({"id":1,"property_price":1000000,"commission_pct":3,"gross_commission_pct":4,"commission_amount":30000,
             "gross_commission_amount":40000,"agent_commission_percent":50})",
         1000000, 4, 40000, 20000, 20000},
        // Given amounts are taken as they are.
        {R"({"id":1,"property_price":1000000,"commission_pct":5,"commission_amount":50000,
             "agent_commission_amount":35000,"zelto_commission_amount":0})",
         1000000, 5, 50000, 35000, 0},
        // Without an agent percent the plain amount is the agent's.
        {R"({"id":1,"commission_amount":12000})", 0, 0, 12000, 12000, 0},
        {R"({"id":1})", 0, 0, 0, 0, 0},
    };
    // The loop variable is called row because c already names the commission namespace in this
    // scope. The agent's fallback uses only a plain amount that was sent: 12,000 in the fourth row
    // is passed on, while the 40,000 computed in the first row is not, so the agent stays at 0
    // there.
    for (const auto& row : cases) {
        const BookingDetailResponse detail = detailOf(row.json);
        // Amounts are floating-point results of a multiplication and a division, so they are
        // compared with GoogleTest's tolerance of a few units in the last place and not bit for
        // bit.
        EXPECT_DOUBLE_EQ(c::propertyPrice(detail), row.price) << row.json;
        EXPECT_DOUBLE_EQ(c::commissionPct(detail), row.pct) << row.json;
        EXPECT_DOUBLE_EQ(c::commissionAmountCalculated(detail), row.gross) << row.json;
        EXPECT_DOUBLE_EQ(c::agentCommissionAmount(detail), row.agent) << row.json;
        EXPECT_DOUBLE_EQ(c::zeltoCommissionAmount(detail), row.zelto) << row.json;
    }
    // No record: 0 everywhere.
    EXPECT_DOUBLE_EQ(c::agentCommissionAmount(BookingDetailResponse{}), 0);
    EXPECT_DOUBLE_EQ(c::zeltoCommissionAmount(BookingDetailResponse{}), 0);
}

TEST(DealCaseAmounts, DeveloperTierIsTestedGreenThenNormalThenBlack) {
    namespace c = deal_case_commission;
    // The tier is recognised by a word contained in the text, not by the whole text, so the order
    // of the tests decides: "black and green" holds both words and comes out as green_list.
    // "Blacklisted" matches on its first five letters. Text with none of the words is kept,
    // trimmed and in lower case, as "standard" shows. Missing text and the text "null" both give
    // an empty key.
    const struct {
        std::optional<QString> raw;
        const char* key;
        const char* label;
        c::TierTone tone;
        bool financing;
    } cases[] = {
        {QStringLiteral("  GREEN List  "), "green_list", "Green List", c::TierTone::green, true},
        {QStringLiteral("black and green"), "green_list", "Green List", c::TierTone::green, true},
        {QStringLiteral("normal_list"), "normal_list", "Normal List", c::TierTone::orange, true},
        {QStringLiteral("Blacklisted"), "black_list", "Black List", c::TierTone::red, false},
        {QStringLiteral(" Standard "), "standard", "standard", c::TierTone::primary, false},
        {QStringLiteral("null"), "", "-", c::TierTone::primary, false},
        {std::nullopt, "", "-", c::TierTone::primary, false},
    };
    for (const auto& row : cases) {
        // The raw text is normalised once, and label, tone and financing are all asked with that
        // key. Only the green and normal tiers offer financing; an unrecognised or empty tier is
        // treated like the black one in this respect, though its tone is primary and not red. The
        // empty key is shown as "-".
        const QString key = c::normalizeTier(row.raw);
        EXPECT_EQ(key, QString::fromLatin1(row.key));
        EXPECT_EQ(c::tierLabel(key), QString::fromLatin1(row.label));
        EXPECT_EQ(c::tierTone(key), row.tone);
        EXPECT_EQ(c::offersFinancing(key), row.financing);
    }
}

TEST(DealCaseAmounts, OptionLabelsNormaliseUnderscoresAndCase) {
    // Known options are matched after trimming, lower-casing and turning underscores into spaces,
    // so " NON_UAE_RESIDENT" finds its label, and the spaced and hyphenated forms of non-resident
    // share one. The whole option has to match: "semi_furnished" contains "furnished" but does not
    // get "Furnished property". An unlisted option such as "duplex_unit" gets spaces and a capital
    // first letter, and empty text stays empty.
    const struct {
        const char* stored;
        const char* label;
    } cases[] = {
        {"uae_resident", "UAE resident"}, {" NON_UAE_RESIDENT", "Non-UAE resident"}, {"non resident", "Non-resident"},
        {"Villa", "Villa"},               {"semi_furnished", "Semi-furnished"},     {"furnished", "Furnished property"},
        {"non-resident", "Non-resident"},  {"duplex_unit", "Duplex unit"},           {"", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(deal_case_commission::enumLabel(QString::fromLatin1(row.stored)), QString::fromLatin1(row.label))
            << row.stored;
    }
}

}  // namespace
