// Tests for the deal record, the deal case with its commission values, the deal case and deal record
// details, shops and the paging helper of the paged lists.
#include "models/deals/booking_data.h"
#include "models/deals/booking_detail.h"
#include "models/deals/service_data.h"
#include "models/deals/service_detail.h"
#include "models/deals/shop_model.h"
#include "models/paged_list.h"
#include "utils/json_read.h"

#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Turns literal text into the object that the records take. Tests that go on to check a written
// record use the same object type, so both directions work on Boost.JSON values.
boost::json::object obj(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

// Works for each type that has a static fromJson taking a JSON object, so a test names the record
// type and passes text.
template <class T>
T read(std::string_view json) {
    return T::fromJson(obj(json));
}

// A deal record with every key of its table.
constexpr char kService[] = R"({
  "id": 12, "name": "Marina Gate 2BR", "provider_image": "https://x/p.png", "category_id": 3, "subcategory_id": 8,
  "provider_id": 4, "price": 1850000, "price_format": "AED 1,850,000", "type": "fixed", "discount": 2.5,
  "duration": "01:30", "status": 1, "is_slot": 0, "visit_type": "online", "description": "Sea view",
  "is_featured": 0, "provider_name": "Layla", "city_id": 2, "category_name": "Emaar",
  "attchments": ["https://x/a.pdf"], "attchments_array": [{"id": 5, "url": "https://x/a.pdf", "name": "a.pdf"}],
  "slots": [{"day": "mon", "slot": ["09:00", "10:00", "09:00"]}], "subcategory_name": "Marina Gate",
  "translations": "{\"en\":{\"name\":\"Marina\",\"description\":\"\"},\"ar\":7}",
  "total_review": 3, "total_rating": 4.5, "is_favourite": 0, "reason": null, "reject_reason": 5,
  "service_request_status": "approved",
  "service_address_mapping": [{"id": 1, "provider_address_id": 2, "service_id": 12,
      "provider_address_mapping": {"address": "JLT", "id": 2, "latitude": "25.07", "longitude": "55.14",
                                   "provider_id": 4, "status": 1}}],
  "servicePackage": [{"id": 9, "name": "Pack", "price": 10, "is_featured": "1", "services": [{"id": 13}]}],
  "advance_payment_setting": 1, "is_enable_advance_payment": 1.0, "advance_payment_amount": 5000,
  "zones": [{"id": 4, "name": "Dubai Marina"}], "booking_slot": "09:00", "booking_date": "2026-01-02",
  "booking_day": "fri"})";

}  // namespace

// ---- Deal record ---------------------------------------------------------------------------------

TEST(DealRecord, ReadsEveryKeyOfItsTable) {
    const ServiceData service = read<ServiceData>(kService);
    EXPECT_EQ(service.id, 12);
    // JsonNumber is built here from an integer and below from a real, so the price is checked as a
    // 64-bit integer and the discount as 2.5.
    EXPECT_EQ(service.price, json_read::JsonNumber(std::int64_t{1850000}));
    EXPECT_EQ(service.discount, json_read::JsonNumber(2.5));
    // This field holds the JSON value as it came. The package's is_featured further down does the
    // same and keeps the text "1" without turning it into a number.
    EXPECT_EQ(service.priceFormat, boost::json::value("AED 1,850,000"));
    EXPECT_EQ(service.rejectReason, QString()) << "text or empty never fails";
    EXPECT_EQ(service.serviceRequestStatus, QStringLiteral("approved"));
    // The ASSERT lines guard the accesses that follow; going on after an absent list would
    // dereference an empty optional.
    ASSERT_TRUE(service.serviceAddressMapping);
    EXPECT_EQ(service.serviceAddressMapping->at(0).providerAddressMapping->latitude, QStringLiteral("25.07"));
    ASSERT_TRUE(service.servicePackage);
    EXPECT_EQ(service.servicePackage->at(0).services->at(0).id, 13);
    EXPECT_EQ(service.servicePackage->at(0).isFeatured, boost::json::value("1"));
    // The translations arrive as a text that itself holds JSON, so they are decoded a second time.
    // The result is a list of pairs in the order of the text: "en" first, then "ar".
    ASSERT_TRUE(service.translations);
    ASSERT_EQ(service.translations->size(), 2u);
    EXPECT_EQ(service.translations->at(0).second.name, QStringLiteral("Marina"));
    EXPECT_EQ(service.translations->at(1).first, QStringLiteral("ar"));
    EXPECT_FALSE(service.translations->at(1).second.name)
        << "a member that is not an object is an empty pair";
    EXPECT_EQ(service.zones->at(0).name, QStringLiteral("Dubai Marina"));
    EXPECT_TRUE(service.isAdvancePayment()) << "1.0 equals 1";
    EXPECT_TRUE(service.isOnlineService());
}

TEST(DealRecord, WritesTheKeysItsTableNames) {
    const boost::json::object written = read<ServiceData>(kService).toJson();
    // The input lists 09:00, 10:00 and 09:00 again. Removing the repeat must not sort the times or
    // keep the last one.
    EXPECT_EQ(written.at("slots").at(0).at("slot"), (boost::json::array{"09:00", "10:00"}))
        << "a repeated time is written once, first kept";
    // Writing is not the mirror of reading: the translations come in as text but go out as an
    // object, and a reader that expects the text form would refuse them.
    EXPECT_EQ(written.at("translations"),
              (boost::json::object{{"en", {{"name", "Marina"}}}, {"ar", boost::json::object{}}}))
        << "an empty description is left out";
    EXPECT_EQ(written.at("reject_reason"), boost::json::value(""));
    // Boost.JSON does not treat an integer and a double as equal, so this also proves that the
    // price is not written as 1850000.0.
    EXPECT_EQ(written.at("price"), boost::json::value(1850000));

    // A record with nothing set shows which keys are written as null and which are left out. A
    // receiver can therefore tell an absent list, which has no key, from an empty id or zones,
    // which are null.
    const boost::json::object empty = ServiceData{}.toJson();
    EXPECT_TRUE(empty.at("zones").is_null()) << "zones always written";
    EXPECT_TRUE(empty.at("id").is_null());
    for (const char* key : {"slots", "attchments", "attchments_array", "translations", "servicePackage",
                            "service_address_mapping"}) {
        EXPECT_FALSE(empty.contains(key)) << key;
    }
}

TEST(DealRecord, AWronglyTypedStrictFieldFailsTheWholeRecord) {
    // The rows cover each level at which a type can be wrong: the field itself, a list entry, the
    // text inside translations and a service nested in a package. Translations sent as an object
    // fail, because text is expected, and so does a text that decodes to a list. A single bad
    // entry rejects the whole record instead of being skipped.
    for (const char* json :
         {R"({"id":"12"})", R"({"id":1.5})", R"({"price":"10"})", R"({"is_enable_advance_payment":"1"})",
          R"({"name":3})", R"({"attchments":[1]})", R"({"slots":[1]})", R"({"slots":{}})",
          R"({"translations":{"en":{"name":"x"}}})", R"({"translations":"[1]"})",
          R"({"translations":"{bad"})", R"({"servicePackage":[{"services":[{"id":"x"}]}]})",
          R"({"zones":[{"id":"4"}]})"}) {
        EXPECT_THROW((void)read<ServiceData>(json), json_read::JsonReadError) << json;
    }
}

TEST(DealRecord, RuleGettersCompareNumbersByValue) {
    struct Case {
        const char* json;
        // The cases are filled by position in exactly this order. Swapping two of these members
        // would still compile and would silently check the wrong getter.
        bool free, fixed, hourly, advance, slot, online;
    };
    // A missing price counts as free, as 0 and 0.0 do, while 0.5 is not free, so the price must
    // not be cut to an integer first. The flags accept 1.0 as 1. Type and visit type are compared
    // exactly: "Online" with a capital is not online.
    for (const Case& c : {
             Case{R"({})", true, false, false, false, false, false},
             Case{R"({"price":0.0,"type":"fixed"})", true, true, false, false, false, false},
             Case{R"({"price":0.5,"type":"hourly","is_slot":1.0})", false, false, true, false, true, false},
             Case{R"({"price":0,"type":"null","is_enable_advance_payment":1})", true, false, false, true,
                  false, false},
             Case{R"({"visit_type":"Online"})", true, false, false, false, false, false},
         }) {
        const ServiceData s = read<ServiceData>(c.json);
        EXPECT_EQ(s.isFreeService(), c.free) << c.json;
        EXPECT_EQ(s.isFixedService(), c.fixed) << c.json;
        EXPECT_EQ(s.isHourlyService(), c.hourly) << c.json;
        EXPECT_EQ(s.isAdvancePayment(), c.advance) << c.json;
        EXPECT_EQ(s.isSlotAvailable(), c.slot) << c.json;
        EXPECT_EQ(s.isOnlineService(), c.online) << c.json;
    }
}

TEST(DealRecord, CopyWithKeepsExactlyTheGivenValues) {
    const MultiLanguageRequest pair{QStringLiteral("n"), QStringLiteral("d")};
    // An argument that is not passed becomes none: from the pair "n" and "d", a copy with "m" has
    // the name "m" and no description. A caller who wants to keep a value must pass it again.
    const MultiLanguageRequest copy = pair.copyWith(QStringLiteral("m"));
    EXPECT_EQ(copy.name, QStringLiteral("m"));
    EXPECT_FALSE(copy.description) << "the old pair is not consulted";
}

// ---- Deal case -----------------------------------------------------------------------------------

TEST(DealCase, ReadsClassicKeysStrictlyAndDealKeysTolerantly) {
    // One record mixes both styles on purpose. The shop data has an unreadable id and latitude and
    // still does not fail, because a shop reads its single fields tolerantly; a classic key with
    // such a value would reject the record.
    const BookingData b = read<BookingData>(
        R"({"id":7,"customer_id":3,"status":"pending","amount":1200.5,"total_review":2,"visit_type":"online",)"
        R"("shop_data":{"id":"x","latitude":"bad"},"coupon_data":{"code":"X","discount":10},)"
        R"("taxes":[{"id":1,"value":5}],"BookingAddonService":[{"id":3.0,"price":"9","service_id":4}],)"
        R"("extra_charges":[{"id":1,"title":"Fee","price":2,"qty":1,"created_at":5}],)"
        R"("bedrooms":3,"buyer_full_name":"  Omar  ","emirate":"   ","property_price":"1850000",)"
        R"("booking_amount":"1,850","commission_pct":2.0,"show_name_on_deal_page":true,"developer_tier":1.5})");
    EXPECT_EQ(b.customerId, 3);
    EXPECT_EQ(b.amount, json_read::JsonNumber(1200.5));
    // Text fields of the deal accept numbers and store them as text, so 3 becomes "3" and is also
    // written back as text, as the check on the written record shows.
    EXPECT_EQ(b.bedrooms, QStringLiteral("3"));
    EXPECT_EQ(b.buyerFullName, QStringLiteral("  Omar  ")) << "surrounding blanks are kept";
    EXPECT_FALSE(b.emirate) << "blank text is none";
    // A number sent as text is parsed to an integer here, but "1,850" just below gives none
    // instead of 1 or 1850.
    EXPECT_EQ(b.propertyPrice, json_read::JsonNumber(std::int64_t{1850000}));
    EXPECT_FALSE(b.bookingAmount) << "thousands separators do not parse";
    EXPECT_EQ(b.commissionPct, json_read::JsonNumber(2.0));
    // JSON true is stored as the integer 1, since this field is a number and not a flag.
    EXPECT_EQ(b.showNameOnDealPage, 1);
    EXPECT_EQ(b.developerTier, QStringLiteral("1.5"));
    // The id 3.0 is a real number, so it becomes -1, and the price "9" is text, so it becomes 0.
    // An add-on with bad values stays in the list with these markers.
    EXPECT_EQ(b.bookingAddonService->at(0).id, -1) << "an add-on id must be a JSON integer";
    EXPECT_EQ(b.bookingAddonService->at(0).price, json_read::JsonNumber(std::int64_t{0}));
    ASSERT_TRUE(b.handyman);
    EXPECT_TRUE(b.handyman->empty()) << "absent employees are an empty list";

    const boost::json::object written = b.toJson();
    // The handyman list is present even when the input had none, so a record that is read and
    // written again gains an empty list.
    EXPECT_EQ(written.at("handyman"), boost::json::array{});
    EXPECT_EQ(written.at("bedrooms"), boost::json::value("3"));
    EXPECT_FALSE(written.contains("visit_type")) << "validated only";
    EXPECT_FALSE(written.contains("shop_data")) << "validated only";
    // The creation value of a charge is not interpreted: the number 5 comes back as the number 5.
    EXPECT_EQ(written.at("extra_charges").at(0).at("created_at"), boost::json::value(5));
    // An add-on key that was not in the input is left out here, while the service detail's add-ons
    // write all of their keys.
    EXPECT_FALSE(written.at("BookingAddonService").at(0).as_object().contains("service_addon_id"));
    EXPECT_EQ(written.at("BookingAddonService").at(0).at("service_id"), boost::json::value(4));
}

TEST(DealCase, TolerantIntegersAndTheTwoFlags) {
    // Each value is put through three readers with different rules, so one row shows where they
    // disagree.
    struct Case {
        const char* value;
        std::optional<std::int64_t> showName;
        bool verified;
        bool finalized;
    };
    // The integer reader takes booleans, integers and whole-number texts, trimming blanks: " -4 "
    // gives -4, but 1.0 and "true" give none. The verified flag accepts JSON true alone. The
    // finalized flag accepts true and numbers equal to 1, so 1.0 passes while the text "1" does
    // not.
    for (const Case& c :
         {Case{"true", 1, true, true}, Case{"false", 0, false, false}, Case{"1", 1, false, true},
          Case{"1.0", std::nullopt, false, true}, Case{R"("0")", 0, false, false},
          Case{R"(" -4 ")", -4, false, false}, Case{R"("1")", 1, false, false},
          Case{R"("true")", std::nullopt, false, false}, Case{R"("yes")", std::nullopt, false, false},
          Case{"null", std::nullopt, false, false}}) {
        // The value is pasted in as raw JSON, so quotes inside a case make it a text. The sum has
        // to begin with a std::string, because two character pointers cannot be added.
        const std::string json = std::string(R"({"show_name_on_deal_page":)") + c.value +
                                 R"(,"provider_is_verified":)" + c.value +
                                 R"(,"commission_snapshot_finalized":)" + c.value + "}";
        const BookingData b = read<BookingData>(json);
        EXPECT_EQ(b.showNameOnDealPage, c.showName) << c.value;
        EXPECT_EQ(b.providerIsVerified, c.verified) << c.value;
        EXPECT_EQ(b.commissionSnapshotFinalized, c.finalized) << c.value;
    }
}

TEST(DealCase, AWronglyTypedClassicKeyFailsTheRecord) {
    // The tolerance of the deal keys does not extend to these: an id of 7.0 fails here, while the
    // add-on id 3.0 became -1. Nested records are read strictly as well, so shop data that is a
    // list or an image list holding a number rejects the whole case.
    for (const char* json :
         {R"({"customer_id":"3"})", R"({"id":7.0})", R"({"status":1})", R"({"handyman":{}})",
          R"({"handyman":[1]})", R"({"shop_data":[]})", R"({"shop_data":{"shop_image":[1]}})",
          R"({"coupon_data":{"code":1}})", R"({"booking_package":{"price":"1"}})",
          R"({"BookingAddonService":[{"translations":{}}]})"}) {
        EXPECT_THROW((void)read<BookingData>(json), json_read::JsonReadError) << json;
    }
}

TEST(DealCase, CommissionArithmetic) {
    // Expected amounts are plain doubles, so the table does not depend on whether a result is held
    // as an integer or a real; a later check covers that.
    struct Case {
        const char* json;
        double agent;
        double platform;
    };
    // A stated agent amount wins, and the user amount fills in when it is null or absent. A
    // percentage applies to the gross amount: 30 percent of 200 is 60, which leaves 140. If gross
    // is missing, the commission amount of 200 serves as the base and gives the same split. A
    // percentage without a base gives 0.
    for (const Case& c : {
             Case{R"({})", 0, 0},
             Case{R"({"agent_commission_amount":90,"zelto_commission_amount":"10"})", 90, 10},
             Case{R"({"user_commission_amount":"150","gross_commission_amount":200})", 150, 50},
             Case{R"({"agent_commission_amount":null,"user_commission_amount":"150"})", 150, 0},
             Case{R"({"commission_amount":120})", 120, 0},
             Case{R"({"agent_commission_percent":30,"gross_commission_amount":200,"commission_amount":50})",
                  60, 140},
             Case{R"({"agent_commission_percent":"30","commission_amount":"200"})", 60, 140},
             Case{R"({"agent_commission_amount":240,"gross_commission_amount":200})", 240, 0},
             Case{R"({"agent_commission_amount":50,"gross_commission_amount":200})", 50, 150},
             Case{R"({"agent_commission_percent":30})", 0, 0},
             Case{R"({"agent_commission_amount":10,"gross_commission_amount":-100})", 10, 0},
         }) {
        const BookingData b = read<BookingData>(c.json);
        EXPECT_DOUBLE_EQ(b.agentPayableCommission().toDouble(), c.agent) << c.json;
        // The platform share is the stated amount if there is one, otherwise the total less the
        // agent's part and not below zero: 200 less 50 is 150, while 200 less 240 gives 0, not
        // -40. A gross of -100 also ends at 0.
        EXPECT_DOUBLE_EQ(b.zeltoCommissionShare().toDouble(), c.platform) << c.json;
    }
    // Both inputs are integers, but the percentage still yields a real. This matters when the
    // value is written or compared by kind, as 60 and 60.0 are different JSON values.
    const BookingData percent =
        read<BookingData>(R"({"agent_commission_percent":30,"gross_commission_amount":200})");
    EXPECT_TRUE(percent.agentPayableCommission().isReal()) << "real arithmetic: 60.0";
    const BookingData fallback = read<BookingData>(R"({"user_commission_amount":"150"})");
    // The fallback is settled before writing: the user amount leaves under the agent key, parsed
    // from text to the integer 150, and its own key is gone. Reading the written record back gives
    // the same agent amount without the user key.
    EXPECT_EQ(fallback.toJson().at("agent_commission_amount"), boost::json::value(150));
    EXPECT_FALSE(fallback.toJson().contains("user_commission_amount"));
}

TEST(DealCase, ListAnswerAndBreakdown) {
    // The paging numbers are read tolerantly: the text "3" becomes 3, a total of -1 is raised to
    // 0, and null stays none so that callers can tell it from page 0. The breakdown is strict the
    // other way round: its amounts must be text, so a tax of 0 as a number fails.
    const BookingListResponse answer = read<BookingListResponse>(
        R"({"data":[{"id":1},{"id":2}],"pagination":{"totalPages":"3","total_items":-1,"currentPage":null},)"
        R"("total_earning":"1200.00","payment_breakdown":{"admin_earned":"1","handyman_earned":"2",)"
        R"("provider_earned":"3","tax":"0","discount":"0"}})");
    ASSERT_EQ(answer.data->size(), 2u);
    EXPECT_EQ(answer.pagination->totalPages, 3);
    EXPECT_EQ(answer.pagination->totalItems, 0);
    EXPECT_FALSE(answer.pagination->currentPage);
    EXPECT_EQ(answer.paymentBreakdown->providerEarned, QStringLiteral("3"));
    EXPECT_THROW((void)read<BookingListResponse>(R"({"payment_breakdown":{"tax":0}})"),
                 json_read::JsonReadError);
    // One entry that is not an object fails the whole answer, so a list cannot come out shorter
    // than the back end sent it.
    EXPECT_THROW((void)read<BookingListResponse>(R"({"data":[{"id":1},"x"]})"), json_read::JsonReadError);

    // The values are given by position, so their order must follow the member order. Seven go in
    // and five keys come out, so not every member has a key of its own in the written form.
    const BookingAmountModel amounts{100.0, 5.0, 105.0, 7.0, 1.0, 3, 111.0};
    const boost::json::object written = amounts.toJson();
    EXPECT_EQ(written.size(), 5u);
    EXPECT_EQ(written.at("final_coupon_discount_amount"), boost::json::value(0));
}

// ---- Details -------------------------------------------------------------------------------------

TEST(DealCaseDetail, ReadsTheEnvelopeAndItsMembers) {
    // The members are optional and of mixed kinds, so one envelope checks them side by side. The
    // case id is not a field of the envelope; it comes from the nested booking detail.
    const BookingDetailResponse detail = read<BookingDetailResponse>(
        R"({"kyc":{"status":"pending"},"booking_detail":{"id":7},"service":{"id":12},"customer":{"id":3},)"
        R"("booking_activity":[],"rating_data":[{"id":1,"rating":4.5,"attchments_array":[{"id":2}]}],)"
        R"("handyman_data":[{"id":9}],"service_proof":[{"id":1,"stage":"spa"}],)"
        R"("post_request_detail":{"id":1,"can_bid":null,"service":[{"id":12}]},"shop_data":{"id":5}})");
    EXPECT_EQ(detail.bookingId(), 7);
    EXPECT_EQ(detail.kyc->at("status"), boost::json::value("pending"));
    ASSERT_TRUE(detail.bookingActivity);
    EXPECT_TRUE(detail.bookingActivity->empty()) << "a present empty list is not none";
    EXPECT_FALSE(detail.couponData);
    // Attachments that were not sent stay none and are not turned into an empty list. The written
    // proof then has just the two keys it was given, id and stage.
    EXPECT_FALSE(detail.serviceProof->at(0).attachments);
    EXPECT_EQ(detail.serviceProof->at(0).toJson().size(), 2u) << "proofs write no nulls";
    EXPECT_EQ(detail.shopData->id, 5);

    // The KYC state is written back through its own record, not as the back end sent it.
    const boost::json::object written =
        read<BookingDetailResponse>(R"({"kyc":{"gate":"spa","ready":"yes","extra":1}})").toJson().at("kyc").as_object();
    EXPECT_EQ(written.at("gate"), boost::json::value("spa"));
    // The text "yes" is not a boolean and reads as false instead of failing, and the unknown key
    // is lost when the state is written. Code that needs the original content has to take it
    // before this round trip.
    EXPECT_EQ(written.at("ready"), boost::json::value(false));
    EXPECT_FALSE(written.contains("extra"));
    // A state that is a list, a text or null counts as absent, so a malformed one does not block
    // the rest of the detail.
    for (const char* kyc : {R"({"kyc":[1]})", R"({"kyc":"x"})", R"({"kyc":null})"}) {
        EXPECT_FALSE(read<BookingDetailResponse>(kyc).kyc) << kyc;
    }
    // The other members stay strict: can_bid accepted null above but refuses the number 1, and one
    // bad proof or rating rejects the whole detail.
    for (const char* bad :
         {R"({"post_request_detail":{"can_bid":1}})", R"({"booking_detail":{"id":"7"}})",
          R"({"service_proof":[{"attachments":"a"}]})", R"({"rating_data":[{"rating":"5"}]})"}) {
        EXPECT_THROW((void)read<BookingDetailResponse>(bad), json_read::JsonReadError) << bad;
    }
}

TEST(ServiceDetail, ShopsAreNeverNoneAndAddonsReadWithDefaults) {
    const ServiceDetailResponse detail = read<ServiceDetailResponse>(
        R"({"provider":{"id":4,"first_name":"Layla","uid":7},"service_detail":{"id":12},)"
        R"("serviceaddon":[{"id":3.0,"price":"9","name":"Parking"},{"id":4,"price":9.5}],)"
        R"("service_faq":[{"id":1,"title":"Q","description":"A"}]})");
    // A missing shop list reads as empty and is written as an empty list, so callers can loop over
    // it without a check for none.
    EXPECT_TRUE(detail.shop.empty());
    EXPECT_EQ(detail.toJson().at("shop"), boost::json::array{});
    // The first add-on has a real id and a text price, so both fall to their defaults of -1 and 0.
    // The second shows that a price of 9.5 is kept.
    EXPECT_EQ(detail.serviceaddon->at(0).id, -1);
    EXPECT_EQ(detail.serviceaddon->at(0).price, json_read::JsonNumber(std::int64_t{0}));
    EXPECT_EQ(detail.serviceaddon->at(1).price, json_read::JsonNumber(9.5));
    EXPECT_EQ(detail.serviceaddon->at(0).toJson().size(), 9u) << "every add-on key is written";

    const boost::json::object provider = detail.provider->toJson();
    EXPECT_EQ(provider.at("uid"), boost::json::value(7));
    // A provider treats absent values in two ways: these four keys are left out, while the last
    // name and provider type checked below are written as null. The uid was sent as a number and
    // keeps that kind.
    for (const char* key : {"description", "login_type", "provider_id", "service_address_id"}) {
        EXPECT_FALSE(provider.contains(key)) << key;
    }
    EXPECT_TRUE(provider.at("last_name").is_null());
    EXPECT_TRUE(provider.at("providertype_id").is_null());
    // A missing list is fine, but a present one must hold objects throughout: the entry 2 fails
    // the read although the first shop is valid.
    EXPECT_THROW((void)read<ServiceDetailResponse>(R"({"shop":[{"id":1},2]})"), json_read::JsonReadError);
}

// ---- Shops ---------------------------------------------------------------------------------------

TEST(Shop, ReadsTolerantlyExceptItsLists) {
    struct Case {
        const char* latitude;
        double expected;
    };
    // The latitude must be a JSON number: the integer 25 is widened to 25.0, while the text "25.2"
    // is not parsed and gives 0.0. An unreadable position therefore looks the same as a true
    // latitude of zero.
    for (const Case& c : {Case{"25.2", 25.2}, Case{"25", 25.0}, Case{R"("25.2")", 0.0}, Case{"null", 0.0}}) {
        const ShopModel shop = read<ShopModel>(std::string(R"({"latitude":)") + c.latitude + "}");
        EXPECT_DOUBLE_EQ(shop.latitude, c.expected) << c.latitude;
    }
    // Every field but the last has a wrong type, and the read still succeeds with defaults: the id
    // becomes -1, the name and both lists are empty. Even true is not taken as a favourite, since
    // a number is expected there.
    const ShopModel shop = read<ShopModel>(
        R"({"id":"5","name":7,"shop_image":"a.png","services":{"id":1},"is_favourite":true,"services_count":3})");
    EXPECT_EQ(shop.id, -1);
    EXPECT_EQ(shop.name, QString());
    EXPECT_TRUE(shop.shopImage.isEmpty());
    EXPECT_TRUE(shop.services.empty());
    EXPECT_EQ(shop.isFavourite, 0);
    EXPECT_FALSE(shop.isSelected);
    const boost::json::object written = shop.toJson();
    EXPECT_FALSE(written.contains("services_count"));
    // The default latitude is written as 0.0 and not as the integer 0, so the receiver meets one
    // number kind.
    EXPECT_TRUE(written.at("latitude").is_double());
    // A value that is not a list counts as an empty one, but a real list with a bad entry throws,
    // whether the entry is a number among the images or a service whose id is text.
    EXPECT_THROW((void)read<ShopModel>(R"({"shop_image":["a",1]})"), json_read::JsonReadError);
    EXPECT_THROW((void)read<ShopModel>(R"({"services":[{"id":"1"}]})"), json_read::JsonReadError);
    EXPECT_TRUE(read<ShopListResponse>(R"({"data":{"id":1}})").data.empty());
}

// ---- Paged lists ---------------------------------------------------------------------------------

TEST(PagedList, PagesApplyInRequestOrderAndStaleAnswersAreDropped) {
    PagedList<int> list;
    // A page has to be announced with begin before its answer is delivered. The returned ticket
    // ties the answer to its place in the order and to the current generation of the list.
    const auto first = list.begin(1);
    const auto second = list.begin(2);
    const auto third = list.begin(3);
    // Records when each callback runs. The final order shows that a callback runs with its rows
    // and not at the moment of delivery.
    std::vector<int> applied;
    // The result is true although nothing is appended yet: the answer is accepted and held. Its
    // callback waits as well, since page 1 is the first entry in the record at the end.
    EXPECT_TRUE(list.deliver(third, {5}, [&] { applied.push_back(3); }));
    EXPECT_TRUE(list.rows().empty()) << "page 3 waits for pages 1 and 2";
    list.deliver(first, {1, 2}, [&] { applied.push_back(1); });
    EXPECT_EQ(list.rows(), (std::vector<int>{1, 2}));
    // Page 2 fails, which leaves nothing ahead of the held page 3, so its row 5 is appended at
    // this point. Without this call, later pages would stay held behind a request that gets no
    // answer.
    list.abandon(second);
    EXPECT_EQ(list.rows(), (std::vector<int>{1, 2, 5})) << "a failed page no longer holds back the next";
    EXPECT_EQ(applied, (std::vector<int>{1, 3}));

    const auto repeated = list.begin(3);
    list.deliver(repeated, {5});
    EXPECT_EQ(list.rows(), (std::vector<int>{1, 2, 5})) << "a page applied once is never appended again";

    // This ticket is taken before page 1 is begun again. The restart opens a new generation, so
    // the rows for page 2 belong to a list that is being replaced, and their delivery returns
    // false.
    const auto lateSecond = list.begin(2);
    const auto restart = list.begin(1);
    EXPECT_FALSE(list.deliver(lateSecond, {9})) << "an answer of an older generation is dropped";
    // The earlier rows 1, 2 and 5 are replaced by 7 in a single step. The dropped 9 must not turn
    // up here.
    list.deliver(restart, {7});
    EXPECT_EQ(list.rows(), (std::vector<int>{7})) << "page 1 empties the list when its answer is applied";
}
