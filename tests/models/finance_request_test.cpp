// The finance request record: its tolerant readers, the open statuses and the net to the agent.
#include "models/finance/finance_request.h"
#include "utils/json_read.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// Takes the text through the parser as well as fromJson, so how a number is spelled matters: 17
// and 17.0 arrive as different JSON kinds, and the id reader tells them apart.
FinanceRequestModel read(std::string_view json) {
    return FinanceRequestModel::fromJson(json_read::asObject(json_read::parse(json)));
}

}  // namespace

TEST(FinanceRequestModel, IdsAreReadOnlyFromPlainDigits) {
    struct Case {
        const char* json;
        std::int64_t id;
    };
    // An id is either a JSON integer or a text made of digits alone. A sign, a decimal point, a
    // leading space or a digit run beyond 64 bits gives 0, the same as null or a missing key, so 0
    // means no usable id and a bad id raises no error.
    for (const Case& c : {Case{R"({"id":"17"})", 17}, Case{R"({"id":17})", 17}, Case{R"({"id":17.0})", 0},
                          Case{R"({"id":"17.0"})", 0}, Case{R"({"id":"-3"})", 0}, Case{R"({"id":-3})", 0},
                          Case{R"({"id":""})", 0}, Case{R"({"id":null})", 0}, Case{R"({})", 0},
                          Case{R"({"id":" 17"})", 0}, Case{R"({"id":"99999999999999999999999"})", 0}}) {
        EXPECT_EQ(read(c.json).id, c.id) << c.json;
    }
}

TEST(FinanceRequestModel, ReadsEveryFieldByItsRule) {
    // The amounts are read more loosely than the ids: " 7000.50 " is trimmed and becomes 7000.5,
    // while an id with a leading space is refused. The unknown key at the end must not disturb the
    // rest.
    const FinanceRequestModel request = read(
        R"({"id":"17","booking_id":42,"status":"pending","finance_percent":"70","interest_percent":2.5,)"
        R"("requested_amount":" 7000.50 ","commission_amount":10000,"eligible_commission_amount":"n/a",)"
        R"("developer_name":"Emaar","project_name":12,"notes":"null","submitted_at":"2026-12-01 10:00:00",)"
        R"("approved_at":null,"unknown":1})");
    EXPECT_EQ(request.id, 17);
    EXPECT_EQ(request.bookingId, 42);
    EXPECT_EQ(request.status, QStringLiteral("pending"));
    EXPECT_DOUBLE_EQ(request.financePercent, 70.0);
    EXPECT_DOUBLE_EQ(request.interestPercent, 2.5);
    EXPECT_DOUBLE_EQ(request.requestedAmount, 7000.5);
    EXPECT_DOUBLE_EQ(request.commissionAmount, 10000.0);
    EXPECT_DOUBLE_EQ(request.eligibleCommissionAmount, 0.0) << "a text that is no number reads 0";
    EXPECT_EQ(request.developerName, std::optional<QString>(QStringLiteral("Emaar")));
    EXPECT_EQ(request.projectName, std::optional<QString>(QStringLiteral("12"))) << "a number keeps its text form";
    EXPECT_EQ(request.notes, std::optional<QString>(QStringLiteral("null"))) << "the text \"null\" is kept";
    EXPECT_EQ(request.submittedAt, std::optional<QString>(QStringLiteral("2026-12-01 10:00:00")));
    // A null (approved_at) and an absent key (paid_at) both leave the optional empty.
    EXPECT_FALSE(request.approvedAt);
    EXPECT_FALSE(request.paidAt);

    const FinanceRequestModel empty = read("{}");
    EXPECT_TRUE(empty.status.isEmpty());
    EXPECT_FALSE(empty.isOpen());
    EXPECT_DOUBLE_EQ(empty.requestedAmount, 0.0);
    // The word must not become a floating-point infinity, which would carry on into netToAgent.
    EXPECT_DOUBLE_EQ(read(R"({"requested_amount":"Infinity"})").requestedAmount, 0.0);
    EXPECT_EQ(read(R"({"status":3})").status, QStringLiteral("3"));
}

TEST(FinanceRequestModel, OpenStatusesAreComparedExactly) {
    for (const char* open : {"pending", "in_review", "needs_docs", "approved", "pending_payment"}) {
        EXPECT_TRUE(read(std::string(R"({"status":")") + open + "\"}").isOpen()) << open;
    }
    // Neither case nor surrounding space is normalised, so "Pending" and " pending" count as
    // closed. So does a status the record doesn't know, such as "on_hold".
    for (const char* closed : {"paid", "rejected", "cancelled", "Pending", " pending", "on_hold", ""}) {
        EXPECT_FALSE(read(std::string(R"({"status":")") + closed + "\"}").isOpen()) << closed;
    }
}

TEST(FinanceRequestModel, NetToAgentIsTheRequestedAmountLessTheFee) {
    // The fee is a percentage of the requested amount: 10000 * 2.5 / 100 = 250, which leaves 9750.
    // Without a percentage the fee is 0 and the whole amount remains.
    EXPECT_DOUBLE_EQ(read(R"({"requested_amount":10000,"interest_percent":2.5})").netToAgent(), 9750.0);
    EXPECT_DOUBLE_EQ(read(R"({"requested_amount":10000})").netToAgent(), 10000.0);
}
