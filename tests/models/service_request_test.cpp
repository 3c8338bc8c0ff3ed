// The service request record's tolerant reader and the display rules its screens share.
#include "models/service_requests/service_request.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Reads service requests from JSON literals and checks two layers: the record with its typed
// fields and raw keys, and the free functions in service_requests that turn a record, status,
// amount or date into what is displayed. Several rule tests start from JSON rather than from a
// filled record, so they also cover the aliases the rules depend on. An empty object is a valid
// request, and unusable values give defaults or empty optionals instead of errors.
ZeltoServiceRequest read(std::string_view json) {
    return ZeltoServiceRequest::fromJson(json_read::asObject(json_read::parse(json)));
}

using namespace service_requests;

}  // namespace

TEST(ServiceRequestRecord, ReadsAliasesTolerantly) {
    // A quoted whole number is accepted, but 42.0 is not: the parser stores it as a real, and a
    // real is no id even when it is whole.
    const struct {
        const char* json;
        std::optional<std::int64_t> id;
    } ids[] = {{R"({"id":42})", 42}, {R"({"id":"42"})", 42}, {R"({"id":42.0})", std::nullopt},
               {R"({"id":"x"})", std::nullopt}, {R"({"id":true})", std::nullopt}, {R"({})", std::nullopt}};
    for (const auto& row : ids) {
        EXPECT_EQ(read(row.json).id, row.id) << row.json;
    }

    const auto bare = read("{}");
    EXPECT_EQ(bare.status, QStringLiteral("pending"));
    EXPECT_EQ(formatStatusLabel(bare.status), QStringLiteral("Pending"));
    EXPECT_TRUE(isPendingStatus(bare.status));
    ASSERT_TRUE(bare.commissionAed);
    EXPECT_EQ(bare.commissionAed->toDouble(), 0.0) << "no commission key reads as 0";
    // The 0 that stands for a missing commission does not count as one, so the label is "Pending
    // review" and not "0 AED".
    EXPECT_FALSE(hasCommission(bare));
    EXPECT_EQ(requestCommissionLabel(bare), QStringLiteral("Pending review"));

    // The first present, non-null alias wins even when unusable; numbers become their text.
    const auto aliased = read(R"({"service_key":null,"request_type":"refer","serviceName":7,"created_at":"",)"
                              R"("note":"  spaced ","commission_aed":"n/a","commission":300,"status":null})");
    EXPECT_EQ(aliased.serviceKey, std::optional<QString>("refer"));
    EXPECT_EQ(aliased.serviceName, std::optional<QString>("7"));
    EXPECT_FALSE(aliased.createdAt) << "an empty date is no date";
    // The typed field keeps its spaces, whereas fieldString below trims.
    EXPECT_EQ(aliased.notes, std::optional<QString>("  spaced "));
    EXPECT_FALSE(aliased.commissionAed) << "n/a is not a number";
    // commission_aed comes first and is unusable, so the typed field stays empty. commissionValue
    // goes on to find the 300 under commission, and the label and hasCommission agree with it.
    EXPECT_EQ(commissionValue(aliased), std::optional<double>(300));
    EXPECT_EQ(requestCommissionLabel(aliased), QStringLiteral("300 AED"));
    EXPECT_TRUE(hasCommission(aliased));
    EXPECT_EQ(aliased.status, QStringLiteral("pending"));
    EXPECT_EQ(read(R"({"commission_aed":" 12.5 "})").commissionAed->toDouble(), 12.5);
    EXPECT_FALSE(read(R"({"commission_aed":"١٢٠٠"})").commissionAed) << "Arabic-Indic digits are no amount";

    // raw keeps every key; the accessors trim, skip blanks and read numbers from text.
    const auto raw = read(R"({"role":"  ","title":" Driver ","price":" 12 ","real":"1.5","word":"abc","n":3})");
    EXPECT_EQ(raw.fieldString({"role", "title"}), std::optional<QString>("Driver"));
    EXPECT_EQ(raw.fieldString({"missing", "role"}), std::nullopt);
    // Unlike the typed fields, fieldNum moves past an unusable value: "abc" is skipped and the
    // price gives 12.
    EXPECT_EQ(raw.fieldNum({"word", "price"}), std::optional<double>(12));
    EXPECT_EQ(raw.fieldNum({"real"}), std::optional<double>(1.5));
    // The order of the keys decides: n is usable and comes first, so the result is 3 and not the
    // price of 12.
    EXPECT_EQ(raw.fieldNum({"n", "price"}), std::optional<double>(3));
    EXPECT_EQ(raw.fieldNum({"word"}), std::nullopt);

    // Comparing the serialized text also fixes the key order. The unknown key extra is left out,
    // the text id "5" is written as a number, absent fields become null, and the missing
    // commission is written as 0.
    EXPECT_EQ(QString::fromStdString(boost::json::serialize(read(R"({"id":"5","status":"paid","extra":1})").toJson())),
              QStringLiteral(R"({"id":5,"service_key":null,"service_name":null,"status":"paid","created_at":null,)"
                             R"("notes":null,"commission_aed":0})"));
}

TEST(ServiceRequestRules, StatusClassesColoursAndLabels) {
    // The classes are not exclusive: "approved_pending_payment" is both pending and approved, and
    // "cancelled_done" both completed and rejected, where red wins over green. The colour does not
    // follow from the pending flag either, since "Submitted" is pending yet neutral. "PAID" shows
    // that case is ignored.
    const struct {
        const char* status;
        bool pending, review, approved, completed, rejected;
        StatusColor color;
        const char* label;
    } rows[] = {
        {"payment_declined", false, false, false, false, true, StatusColor::redAccent, "Payment Declined"},
        {"approved_pending_payment", true, false, true, false, false, StatusColor::amberAccent,
         "Approved Pending Payment"},
        {"in_review", false, true, false, false, false, StatusColor::neutral, "In Review"},
        {"PAID", false, false, false, true, false, StatusColor::greenAccent, "Paid"},
        {"Submitted", true, false, false, false, false, StatusColor::neutral, "Submitted"},
        {"cancelled_done", false, false, false, true, true, StatusColor::redAccent, "Cancelled Done"},
        {"on_hold", false, false, false, false, false, StatusColor::neutral, "On Hold"},
        {"  ", false, false, false, false, false, StatusColor::neutral, "Pending"},
        {"__waiting  documents_", false, false, false, false, false, StatusColor::neutral, "Waiting Documents"},
    };
    for (const auto& row : rows) {
        const QString status = QString::fromLatin1(row.status);
        EXPECT_EQ(isPendingStatus(status), row.pending) << row.status;
        EXPECT_EQ(isReviewStatus(status), row.review) << row.status;
        EXPECT_EQ(isApprovedStatus(status), row.approved) << row.status;
        EXPECT_EQ(isCompletedStatus(status), row.completed) << row.status;
        EXPECT_EQ(isRejectedStatus(status), row.rejected) << row.status;
        EXPECT_EQ(statusColor(status), row.color) << row.status;
        // A blank status is labelled "Pending" although isPendingStatus is false for it. Runs of
        // underscores and spaces become one space, and the outer ones vanish.
        EXPECT_EQ(formatStatusLabel(status), QString::fromLatin1(row.label)) << row.status;
    }
}

TEST(ServiceRequestRules, AmountsDatesAndDealRange) {
    EXPECT_EQ(formatAed(1500), QStringLiteral("1500 AED"));
    // Amounts are rounded to whole dirhams, and a half goes up here: 800.5 becomes 801.
    EXPECT_EQ(formatAed(800.5), QStringLiteral("801 AED"));
    // -0.4 rounds to zero and must not keep its minus sign as "-0 AED".
    EXPECT_EQ(formatAed(-0.4), QStringLiteral("0 AED"));
    EXPECT_EQ(formatAed(14000000), QStringLiteral("14000000 AED")) << "no grouping";

    EXPECT_EQ(formatDateSafe(std::nullopt), QStringLiteral("Unknown"));
    EXPECT_EQ(formatDateSafe(QString()), QStringLiteral("Unknown"));
    EXPECT_EQ(formatDateSafe(QStringLiteral("   ")), QStringLiteral("Unknown"));
    EXPECT_EQ(formatDateSafe(QStringLiteral("2025-03-05T10:00:00Z")), QStringLiteral("5 Mar 2025"));
    EXPECT_EQ(formatDateSafe(QStringLiteral("2025-12-31 23:30:00")), QStringLiteral("31 Dec 2025"));
    // Text that is no date is shown trimmed rather than as "Unknown", which is kept for missing or
    // blank values. tryParseDate is the call that tells the two apart.
    EXPECT_EQ(formatDateSafe(QStringLiteral(" last week ")), QStringLiteral("last week"));
    EXPECT_FALSE(tryParseDate(QStringLiteral("last week")));
    EXPECT_TRUE(tryParseDate(QStringLiteral("2025-03-05")));
    EXPECT_FALSE(tryParseDate(read(R"({"created_at":""})").createdAt));

    // Equal ends collapse to a single amount even when one is a number and the other a text. A
    // single end stands alone, and with no readable end there is no range at all.
    const struct {
        const char* json;
        std::optional<QString> range;
    } ranges[] = {
        {R"({"price_min_aed":500000,"price_max_aed":750000})", QStringLiteral("500000 AED - 750000 AED")},
        {R"({"price_min_aed":750000,"price_max_aed":"750000"})", QStringLiteral("750000 AED")},
        {R"({"priceMaxAed":900000})", QStringLiteral("900000 AED")},
        {R"({"price_min_aed":"650000"})", QStringLiteral("650000 AED")},
        {R"({"price_min_aed":"n/a"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& row : ranges) {
        EXPECT_EQ(dealRangeText(read(row.json)), row.range) << row.json;
    }
}

TEST(ServiceRequestRules, TypeAndServiceName) {
    // service_key alone does not settle the type: the concierge row that carries amount_aed comes
    // out as refer, and its role is not shown. In the other direction, the role "Event Crew" makes
    // a concierge request without that key.
    const struct {
        const char* json;
        RequestType type;
        const char* shown;
    } rows[] = {
        {R"({"service_key":"refer","referral_service":"propertyResale"})", RequestType::refer, "propertyResale"},
        {R"({"service_key":"refer"})", RequestType::refer, "Zelto Refer"},
        {R"({"service_name":"Golden Visa"})", RequestType::refer, "Golden Visa"},
        {R"({"service_key":"concierge","amount_aed":500,"role":"Photographer"})", RequestType::refer,
         "Zelto Refer"},
        {R"({"service_key":"concierge","role":"Driver / Chauffeur"})", RequestType::concierge, "Driver / Chauffeur"},
        {R"({"type":"x","role":"Event Crew"})", RequestType::concierge, "Event Crew"},
        {R"({"service_key":"concierge"})", RequestType::concierge, "Zelto Concierge"},
        {R"({"service_key":"maintenance","service_name":"Plumbing"})", RequestType::other, "Plumbing"},
        {R"({"service_key":"maintenance"})", RequestType::other, "Service Request"},
        {R"({"extra":1,"request_type":null,"service":"Valuation"})", RequestType::other, "Valuation"},
    };
    for (const auto& row : rows) {
        const auto request = read(row.json);
        EXPECT_EQ(requestTypeOf(request), row.type) << row.json;
        // The most specific name is shown when there is one. Otherwise each type has its own
        // fallback: "Zelto Refer", "Zelto Concierge" or "Service Request".
        EXPECT_EQ(displayServiceName(request), QString::fromUtf8(row.shown)) << row.json;
    }
}
