// The deal wizard's rules without a window: automatic commission, step checks, the "service-save" map
// and its wire texts, the deal summary, the agent's draft, single submission, the confirmation amounts,
// the deal case save and the developer catalogue.
#include "locale/main.h"
#include "support/manual_clock.h"
#include "networks/multipart_request.h"
#include "services/deal_wizard/deal_confirmation.h"
#include "services/deal_wizard/deal_developer_catalog.h"
#include "services/deal_wizard/deal_numbers.h"
#include "services/deal_wizard/deal_wizard_state.h"
#include "services/deal_wizard/developer_picker_state.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroFuture>
#include <QPromise>

#include <stdexcept>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Builds the callbacks that tests share. Those for saving and for permission to proceed are left
// unset, so a test that submits must assign them before it constructs the state. `agentPercent` is
// captured by value because the lambda outlives this call, and `std::nullopt` stands for an agent
// without a commission share.
DealWizardState::Collaborators collaborators(std::optional<double> agentPercent = std::nullopt) {
    DealWizardState::Collaborators c;
    c.userId = [] { return qint64{7}; };
    c.agentCommissionPercent = [agentPercent] { return agentPercent; };
    c.digitalServiceStatus = [] { return true; };
    c.advancePaymentAllowed = [] { return true; };
    return c;
}

// Reads a request the way it is sent: the JSON object first goes through `getMultipartFields`, so
// tests compare the final text ("1500000.0", "[3, 7]") and not the JSON value. The first field
// with the name wins.
QString wire(const boost::json::object& request, const char* key) {
    for (const auto& [name, value] : network_utils::getMultipartFields(request)) {
        if (name == QLatin1String(key)) {
            return value;
        }
    }
    // The marker has to differ from an empty string, because a key sent with empty text and a key
    // not sent are separate outcomes, and tests check for both.
    return QStringLiteral("<absent>");
}

// Walks the object in its own order. `boost::json::object` keeps insertion order while nothing is
// erased, which is what lets a test compare the order of the keys as well as their names.
QStringList keysOf(const boost::json::object& object) {
    QStringList keys;
    for (const auto& entry : object) {
        // The key is a string view with its own length, so the size is passed instead of relying
        // on a terminating zero.
        keys << QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
    }
    return keys;
}

// Fills a deal far enough to be submitted in newDeal mode. Several tests depend on these exact
// values: 2% of 1,500,000 gives the commission of 30000.00, and "50 123-4567" becomes
// "+971501234567". Changing one here means changing the expected texts there.
void fillDeal(DealWizardState& state) {
    state.setText(DealField::buyerName, QStringLiteral("Omar Saleh"));
    state.setText(DealField::buyerNationality, QStringLiteral("Jordan"));
    state.setText(DealField::buyerMobile, QStringLiteral("50 123-4567"));
    state.setText(DealField::buyerEmail, QStringLiteral("omar@example.com"));
    state.pickDeveloper(12, QStringLiteral("Emaar"), QStringLiteral("green_list"));
    state.setText(DealField::projectName, QStringLiteral("Creek Vista"));
    state.setText(DealField::building, QStringLiteral("B2"));
    state.setText(DealField::price, QStringLiteral("1500000"));
    state.setText(DealField::bookingAmount, QStringLiteral("150000"));
    state.setText(DealField::commissionPercent, QStringLiteral("2"));
    state.pickOfferDate(QDate(2025, 3, 1), true);
    // One document is needed to get past `checkBeforeReview`; with the list empty and documents
    // not skipped, it blocks with a toast.
    state.setPassportFiles({QStringLiteral("/tmp/passport.png")});
}

// Turns a throwing save into `true`, so the test can state the failure as a plain expectation. The
// saver is held by pointer across the suspension and must outlive the task. Exceptions not derived
// from `std::exception` still pass through.
QCoro::Task<bool> saveFails(deal_confirmation::DealCaseSaver* saver) {
    try {
        auto saving = saver->save({}, true, 7);
        (void)co_await std::move(saving);
    } catch (const std::exception&) {
        co_return true;
    }
    co_return false;
}

// Runs an event loop until the task has finished and hands back its result, which lets an ordinary
// test body use the coroutine methods.
template <class T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

// The rows pick values that a double can't hold exactly. 1.005 is stored slightly below itself, so
// rounding the binary value would give "1.00"; rounding the decimal text gives "1.01". 9.995 is
// also stored low and has to carry through to "10.00". The row for -0.001 shows that a result of
// zero loses its minus sign.
TEST(DealWizardNumbers, RoundsTiesAwayFromZeroOnTheDecimalText) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } rows[] = {{1.005, 2, "1.01"}, {2.5, 0, "3"},     {-2.5, 0, "-3"},     {0.004, 2, "0.00"},
                {999.4, 0, "999"},  {30000, 2, "30000.00"}, {-0.001, 2, "0.00"}, {9.995, 2, "10.00"}};
    for (const auto& row : rows) {
        EXPECT_EQ(deal_numbers::fixed(row.value, row.decimals), QLatin1String(row.text)) << row.value;
    }
    // Currency letters, spaces and grouping commas are dropped while the decimal point stays, so
    // "2.5%" remains 2.5 and does not turn into 25.
    EXPECT_EQ(deal_numbers::onlyNumber(QStringLiteral("AED 1,250,000")), QStringLiteral("1250000"));
    EXPECT_EQ(deal_numbers::onlyNumber(QStringLiteral("2.5%")), QStringLiteral("2.5"));
    // A whole percentage is written without decimals and a fractional one with two. A missing
    // percentage is a dash, the same text the deal summary shows for an agent without a share.
    EXPECT_EQ(deal_numbers::percentText(50.0), QStringLiteral("50%"));
    EXPECT_EQ(deal_numbers::percentText(2.5), QStringLiteral("2.50%"));
    EXPECT_EQ(deal_numbers::percentText(std::nullopt), QStringLiteral("-"));
}

// The amount is price times percent over 100: 1,500,000 at 2.5 gives 37500.00. When the price is
// zero, negative or not a number, or the percent is empty, the amount is left empty; it is not
// written as "0.00".
TEST(DealWizardState, AutoCommissionFollowsPriceAndPercents) {
    const struct {
        const char* price;
        const char* percent;
        const char* amount;
    } rows[] = {{"1,500,000", "2", "30000.00"}, {"1,500,000", "2.5", "37500.00"}, {"0", "2", ""},
                {"-100", "2", ""},             {"abc", "2", ""},                {"AED 2,000,000", "1", "20000.00"},
                {"1000000", "", ""}};
    for (const auto& row : rows) {
        DealWizardState state(DealWizardMode::newDeal, collaborators());
        state.setText(DealField::price, QString::fromUtf8(row.price));
        state.setText(DealField::commissionPercent, QString::fromUtf8(row.percent));
        EXPECT_EQ(state.text(DealField::commissionAmount), QString::fromUtf8(row.amount)) << row.price;
    }
    // The second split is worked out from the same price but has its own percent, so 1% of
    // 2,000,000 fills `commissionAmount2` while the first split stays out of it.
    DealWizardState state(DealWizardMode::newDeal, collaborators());
    state.setText(DealField::price, QStringLiteral("2,000,000"));
    state.setText(DealField::commissionPercent2, QStringLiteral("1"));
    EXPECT_EQ(state.text(DealField::commissionAmount2), QStringLiteral("20000.00"));
    // A manual amount lasts only until an input of the calculation changes. The next price change
    // replaces "123" with 1% of 1,000,000.
    state.setText(DealField::commissionAmount2, QStringLiteral("123"));
    EXPECT_EQ(state.text(DealField::commissionAmount2), QStringLiteral("123")) << "typed by hand, kept";
    state.setText(DealField::price, QStringLiteral("1,000,000"));
    EXPECT_EQ(state.text(DealField::commissionAmount2), QStringLiteral("10000.00")) << "the price rewrites both";
    // Clearing the percent clears the amount with it, so a figure from an earlier percent can't be
    // sent along with an empty one.
    state.setText(DealField::commissionPercent2, QString());
    EXPECT_EQ(state.text(DealField::commissionAmount2), QString());
}

// Steps count from 0: the buyer, then the property, then the money. `validateStep` reads the
// current fields on each call and returns entries just for the fields that fail, so an empty
// result means the step may be left.
TEST(DealWizardState, StepChecksFollowTheFieldRules) {
    DealWizardState state(DealWizardMode::newDeal, collaborators());
    DealFieldErrors buyer = state.validateStep(0);
    // The size is checked before the map is indexed, because `operator[]` adds an entry for a
    // field that has none and would change the count.
    EXPECT_EQ(buyer.size(), 4u);
    EXPECT_EQ(buyer[DealField::buyerEmail], QStringLiteral("This field is required"));
    state.setText(DealField::buyerEmail, QStringLiteral("a@b"));
    EXPECT_EQ(state.validateStep(0)[DealField::buyerEmail], QStringLiteral("Email is invalid"));
    // Skipping lifts the checks of the step even though the invalid "a@b" is still in the field.
    state.skipBuyerDetails();
    EXPECT_TRUE(state.validateStep(0).empty());

    EXPECT_EQ(state.validateStep(1)[DealField::developer], QStringLiteral("This field is required"));
    // Choosing "other" replaces one requirement with another: the developer error disappears, but
    // `developerRequest` must now be filled. The return value tells the caller whether to show the
    // notice, hence true on the first call and false on the second.
    EXPECT_TRUE(state.selectOtherDeveloper()) << "the delay notice, once";
    EXPECT_FALSE(state.selectOtherDeveloper());
    EXPECT_EQ(state.validateStep(1).count(DealField::developer), 0u);
    EXPECT_EQ(state.validateStep(1)[DealField::developerRequest], QStringLiteral("This field is required"));
    // Bedrooms are optional and must be a whole number from 0 to 70: 70 passes, 71 is too large,
    // and 2.5 is refused as not valid. An empty `error` means that no entry is expected.
    const struct {
        const char* bedrooms;
        const char* error;
    } bedrooms[] = {{"", ""}, {"70", ""}, {"71", "Too large"}, {"-1", "Cannot be negative"}, {"2.5", "Enter a valid number"}};
    for (const auto& row : bedrooms) {
        state.setText(DealField::bedrooms, QString::fromUtf8(row.bedrooms));
        const DealFieldErrors errors = state.validateStep(1);
        // `find` is used so that a field without an error reads as an empty string, which then
        // compares equal to the row's empty text.
        const auto found = errors.find(DealField::bedrooms);
        EXPECT_EQ(found == errors.end() ? QString() : found->second, QString::fromUtf8(row.error)) << row.bedrooms;
    }

    // This check is stricter than the commission arithmetic: "1,250,000" is refused here, although
    // a price with commas does produce a commission. Arabic-Indic digits are accepted. Only a
    // truly empty text counts as missing; three spaces get the greater-than-0 message.
    const struct {
        const char* price;
        const char* error;
    } prices[] = {{"", "This field is required"},
                  {"1,250,000", "Price amount should be greater than 0"},
                  {"AED 1250000", "Price amount should be greater than 0"},
                  {"١٢٥٠٠٠٠", ""},
                  {"12,50", "Price amount should be greater than 0"},
                  {"0", "Price amount should be greater than 0"},
                  {"-5", "Price amount should be greater than 0"},
                  {"   ", "Price amount should be greater than 0"},
                  {"1250000", ""}};
    for (const auto& row : prices) {
        state.setText(DealField::price, QString::fromUtf8(row.price));
        const DealFieldErrors errors = state.validateStep(2);
        const auto found = errors.find(DealField::price);
        EXPECT_EQ(found == errors.end() ? QString() : found->second, QString::fromUtf8(row.error)) << row.price;
    }
    // A trailing percent sign is tolerated, while text without a number gets its own message.
    state.setText(DealField::commissionPercent, QStringLiteral("5%"));
    EXPECT_EQ(state.validateStep(2).count(DealField::commissionPercent), 0u);
    state.setText(DealField::commissionPercent, QStringLiteral("abc"));
    EXPECT_EQ(state.validateStep(2)[DealField::commissionPercent], QStringLiteral("Enter commission percentage"));
}

// Combines a loaded record, a filled form and a secondary deal so that the conditional keys appear
// too: `id` and `service_zones` come from the record, the `secondary_` group from the deal type,
// and `shop_ids` from an on_shop visit with shops selected.
TEST(DealWizardState, RequestCarriesTheSixtyTwoKeysInOrderAndTheirWireTexts) {
    // `translations` arrives as JSON text inside a JSON string, hence the doubled escaping; the
    // request sends it back as text in the same way.
    ServiceDetailResponse detail = ServiceDetailResponse::fromJson(json_read::asObject(json_read::parse(
        R"({"service_detail":{"id":41,"price":1500,"type":"fixed","status":1,"duration":"02:30","is_enable_advance_payment":1,
            "advance_payment_amount":500,
            "translations":"{\"en\":{\"name\":\"Creek Vista\",\"description\":\"x\"},\"ar\":{\"name\":\"كريك فيستا\"}}"},
            "zones":[{"id":3},{"id":7}]})")));
    DealWizardState state(DealWizardMode::newDeal, collaborators(50));
    state.loadRecord(detail);
    // The form is filled after the record is loaded, because the later write wins: the request
    // carries 1500000.0, not the record's 1500. With the order reversed, the loaded record could
    // replace the typed values.
    fillDeal(state);
    state.setDealType(QStringLiteral("secondary"));
    state.pickProject(5);
    state.setText(DealField::advancePaymentAmount, QStringLiteral("500"));
    state.setVisitType(QStringLiteral("on_shop"));
    state.setSelectedShops({3, 7});
    // Drops the English entry but leaves the other languages alone, so only the Arabic name is
    // left in the `translations` text checked below.
    state.removeEnTranslations();
    const boost::json::object request = state.buildServiceRequest();
    const QStringList expected = QStringLiteral(
        "name provider_id category_id type price discount description is_featured is_slot status duration visit_type "
        "is_service_request is_enable_advance_payment deal_type deal_stage deal_source buyer_full_name buyer_nationality "
        "buyer_mobile buyer_email buyer_id_type buyer_id_number buyer_residency_status buyer_address booking_amount "
        "commission_pct commission_amount provider_commission_pct provider_commission_amount gross_commission_amount "
        "emirate city_area project_name developer_request building_number community property_type bedrooms bathrooms "
        "unit_size_sqft parking_spaces view furnished_status date_of_offer expected_transfer_date currency "
        "secondary_contract_side secondary_a_title_deed secondary_a_phone secondary_a_email secondary_a_selling_price "
        "secondary_b_phone secondary_b_email secondary_commission_pct_2 secondary_commission_amount_2 subcategory_id "
        "translations id service_zones advance_payment_amount shop_ids").split(QLatin1Char(' '));
    // Guards the expected list itself: a lost space or a doubled word in the long string would
    // stop the test here, before the comparison gives a confusing result.
    ASSERT_EQ(expected.size(), 62);
    // Comparing two string lists depends on order, so moving a key in the request fails the test
    // just as removing one does.
    EXPECT_EQ(keysOf(request), expected);
    // Numbers travel in two styles. The price is a JSON number and is written as "1500000.0",
    // while commission figures are already text with two decimals.
    EXPECT_EQ(wire(request, "price"), QStringLiteral("1500000.0")) << "the property price";
    EXPECT_EQ(wire(request, "commission_amount"), QStringLiteral("30000.00"));
    EXPECT_EQ(wire(request, "provider_commission_pct"), QStringLiteral("50.00"));
    // The agent's 50% is taken from the commission and not from the price: half of 30000.00 is
    // 15000.00.
    EXPECT_EQ(wire(request, "provider_commission_amount"), QStringLiteral("15000.00"));
    EXPECT_EQ(wire(request, "buyer_mobile"), QStringLiteral("+971501234567"));
    EXPECT_EQ(wire(request, "service_zones"), QStringLiteral("[3, 7]"));
    EXPECT_EQ(wire(request, "shop_ids"), QStringLiteral("[3, 7]"));
    EXPECT_EQ(wire(request, "advance_payment_amount"), QStringLiteral("500.0"));
    EXPECT_EQ(wire(request, "is_enable_advance_payment"), QStringLiteral("true"));
    // The leading zero of the hours is dropped, so the stored "02:30" goes out as "2:30".
    EXPECT_EQ(wire(request, "duration"), QStringLiteral("2:30"));
    EXPECT_EQ(wire(request, "translations"), QStringLiteral(R"({"ar":{"name":"كريك فيستا"}})"));

    // An untouched wizard shows three ways for a value to be missing: `category_id` goes out as
    // the text "null", `buyer_address` is not among the fields, and `provider_commission_pct` is
    // present but empty. They are not interchangeable on the wire.
    DealWizardState fresh(DealWizardMode::newDeal, collaborators());
    const boost::json::object offPlan = fresh.buildServiceRequest();
    EXPECT_EQ(wire(offPlan, "category_id"), QStringLiteral("null"));
    EXPECT_EQ(wire(offPlan, "price"), QStringLiteral("0.0"));
    EXPECT_EQ(wire(offPlan, "buyer_address"), QStringLiteral("<absent>"));
    // The `secondary_` keys belong to secondary deals alone. Joining the names lets one search
    // cover the whole request.
    EXPECT_FALSE(keysOf(offPlan).join(u' ').contains(QLatin1String("secondary_")));
    EXPECT_EQ(wire(offPlan, "provider_commission_pct"), QString()) << "no agent percent";
}

TEST(DealWizardState, SummaryCarriesFiguresAndKeepsTheAgentsNotesWhenEdited) {
    DealWizardState state(DealWizardMode::newDeal, collaborators(50));
    state.setText(DealField::price, QStringLiteral("1,000,000"));
    state.setText(DealField::commissionPercent, QStringLiteral("2"));
    const QString summary = state.buildDealSummaryDescription();
    // The newlines on both sides pin the complete line, so a longer label that merely ends in
    // "Price:" can't satisfy the check. For the share below, 2% of 1,000,000 is 20,000, and half
    // of that is 10000.00.
    EXPECT_TRUE(summary.contains(QStringLiteral("\nPrice: 1000000.00 AED\n")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\nProvider Share: 50%\nProvider Receives: 10000.00 AED\n")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\nAddress: -\n")));
    // The notes close the summary. The loading check further down relies on this section when it
    // gets the agent's own words back out of a saved description.
    EXPECT_TRUE(summary.endsWith(QStringLiteral("\nNOTES\n-\n")));

    DealWizardState secondary(DealWizardMode::newDeal, collaborators());
    secondary.setDealType(QStringLiteral("secondary"));
    secondary.setText(DealField::price, QStringLiteral("2,000,000"));
    secondary.setText(DealField::commissionPercent2, QStringLiteral("1"));
    EXPECT_TRUE(secondary.buildDealSummaryDescription().contains(QStringLiteral("  Split 2: 1.00% / 20000.00 AED\n")));
    EXPECT_TRUE(secondary.buildDealSummaryDescription().contains(QStringLiteral("Provider Share: -\n")));

    // A saved record's description is its earlier summary: the agent's notes come back alone.
    const QString earlier = state.buildDealSummaryDescription().replace(QStringLiteral("NOTES\n-\n"),
                                                                          QStringLiteral("NOTES\nCall after 5pm\n"));
    boost::json::object record{{"id", 9}, {"price", 1000000}, {"status", 1}};
    const boost::json::object english{{"en", {{"name", "Creek Vista"}, {"description", earlier.toStdString()}}}};
    record["translations"] = boost::json::serialize(english);
    DealWizardState edit(DealWizardMode::newDeal, collaborators(50));
    edit.loadRecord(ServiceDetailResponse::fromJson({{"service_detail", record}}));
    EXPECT_EQ(edit.text(DealField::description), QStringLiteral("Call after 5pm"));
    const QString rebuilt = edit.buildDealSummaryDescription();
    // If loading kept the whole old summary as the notes, each rebuild would nest another copy and
    // "DEAL INFO" would appear twice.
    EXPECT_EQ(rebuilt.count(QStringLiteral("DEAL INFO")), 1);
    EXPECT_TRUE(rebuilt.endsWith(QStringLiteral("NOTES\nCall after 5pm\n")));
}

// Skipping changes what is demanded, not what was typed. The name and mobile are emptied first and
// travel as null, while the email left in the form is still sent, together with the flag for
// skipped buyer details.
TEST(DealWizardState, SkippedBuyerAndDocumentsTravelAsNotProvided) {
    DealWizardState state(DealWizardMode::newDeal, collaborators());
    fillDeal(state);
    state.setText(DealField::buyerName, QString());
    state.setText(DealField::buyerMobile, QString());
    state.skipBuyerDetails();
    state.setPassportFiles({});
    // The buyer step is already skipped at this point, so the missing documents are what blocks
    // the review.
    EXPECT_EQ(state.checkBeforeReview()->toast, QStringLiteral("Please Select images"));
    state.skipDocuments();
    EXPECT_FALSE(state.checkBeforeReview()) << "skipped documents need no file";
    const boost::json::object request = state.buildServiceRequest();
    EXPECT_TRUE(request.at("buyer_full_name").is_null());
    EXPECT_TRUE(request.at("buyer_mobile").is_null());
    EXPECT_EQ(wire(request, "buyer_email"), QStringLiteral("omar@example.com")) << "typed before skipping";
    EXPECT_EQ(wire(request, "buyer_details_skipped"), QStringLiteral("1"));
    EXPECT_EQ(wire(request, "kyc_documents_skipped"), QStringLiteral("1"));
    EXPECT_TRUE(state.imageFiles().isEmpty()) << "no generated stand-in image";
    // Undoing the skip takes the flag out of the request altogether; it is not sent as "0".
    state.undoSkipDocuments();
    EXPECT_EQ(wire(state.buildServiceRequest(), "kyc_documents_skipped"), QStringLiteral("<absent>"));
}

TEST(DealWizardState, DocumentListsCombineOncePerPath) {
    DealWizardState state(DealWizardMode::newDeal, collaborators());
    state.setEmiratesIdFiles({QStringLiteral("/a.png"), QStringLiteral("/b.png")});
    state.setPassportFiles({QStringLiteral("/b.png"), QStringLiteral("/c.pdf")});
    // The combined list has the Emirates ID files first and the passport files after them.
    // "/b.png" is in both lists and keeps its first position, so four entries become three.
    EXPECT_EQ(state.imageFiles(), (QStringList{QStringLiteral("/a.png"), QStringLiteral("/b.png"), QStringLiteral("/c.pdf")}));
    // Removal goes by path and reaches into each list that holds the file. Taking it from one list
    // alone would leave "/b.png" in the combined result through the other.
    state.removeFromAllListsByPath(QStringLiteral("/b.png"));
    EXPECT_EQ(state.imageFiles(), (QStringList{QStringLiteral("/a.png"), QStringLiteral("/c.pdf")}));
    EXPECT_EQ(state.passportFiles(), QStringList{QStringLiteral("/c.pdf")});
}

// The second argument of the normalisers is the fallback for input they don't recognise; "keep"
// makes that visible in the rows. Case, hyphens, underscores and Arabic spellings lead to the same
// stored value.
TEST(DealWizardState, AgentDraftNormalisersAndAmountRule) {
    const struct {
        const char* input;
        const char* kind;
    } kinds[] = {{"Off-Plan", "off_plan"}, {"offplan", "off_plan"}, {"على المخطط", "off_plan"},
                 {"Resale", "secondary"},  {"villa", "keep"}};
    for (const auto& row : kinds) {
        EXPECT_EQ(DealWizardState::normalizeDealKind(QString::fromUtf8(row.input), QStringLiteral("keep")),
                  QString::fromUtf8(row.kind))
            << row.input;
    }
    // The negative forms matter most here: "non-resident" contains "resident", and the Arabic
    // phrase for it contains the word for resident. A search for the plain word has to come after
    // the negative one, or these rows would turn into `uae_resident`.
    const struct {
        const char* input;
        const char* residency;
    } residencies[] = {{"Non-resident", "non_resident"}, {"non_resident", "non_resident"},
                       {"NON UAE RESIDENT", "non_resident"}, {"غير مقيم", "non_resident"},
                       {"UAE Resident", "uae_resident"}, {"resident", "uae_resident"},
                       {"مقيم", "uae_resident"},         {"citizen", "keep"}};
    for (const auto& row : residencies) {
        EXPECT_EQ(DealWizardState::normalizeResidency(QString::fromUtf8(row.input), QStringLiteral("keep")),
                  QString::fromUtf8(row.residency))
            << row.input;
    }
    const struct {
        const char* input;
        const char* emirate;
    } emirates[] = {{"abu_dhabi", "Abu Dhabi"}, {"Abu-Dhabi", "Abu Dhabi"}, {"أبو ظبي", "Abu Dhabi"},
                    {"RAK", "Ras Al Khaimah"}, {"Umm-Al-Quwain", "Umm Al Quwain"}, {"Al Ain", "keep"}};
    for (const auto& row : emirates) {
        EXPECT_EQ(DealWizardState::normalizeEmirate(QString::fromUtf8(row.input), QStringLiteral("keep")),
                  QString::fromUtf8(row.emirate))
            << row.input;
    }

    // A price text that isn't blank wins over the numeric price; three spaces count as blank. The
    // commission is calculated only when the draft gives no amount: 2% of 1,000,000 becomes
    // 20000.00, but a supplied "25,000" is kept as 25000.
    const struct {
        const char* draft;
        const char* price;
        const char* amount;
    } amounts[] = {
        {R"({"property_price_text":"AED 2.1M","property_price":2100000})", "2.1", ""},
        {R"({"property_price_text":"   ","property_price":1000000,"commission_pct":2})", "1000000", "20000.00"},
        {R"({"property_price":1000000,"commission_pct":2,"commission_amount":"25,000"})", "1000000", "25000"},
        {R"({"property_price":-5})", "5", ""},
        {R"({"property_price":3.5})", "3.5", ""},
    };
    for (const auto& row : amounts) {
        // A new state for each row keeps one draft's fields from affecting the next.
        DealWizardState state(DealWizardMode::agentDraft, collaborators());
        ASSERT_TRUE(state.applyAiDraft(json_read::asObject(json_read::parse(row.draft))));
        EXPECT_EQ(state.text(DealField::price), QString::fromUtf8(row.price)) << row.draft;
        EXPECT_EQ(state.text(DealField::commissionAmount), QString::fromUtf8(row.amount)) << row.draft;
        // A usable draft opens the wizard at the money step, index 2. An empty draft is reported
        // as false and leaves it at step 0.
        EXPECT_EQ(state.currentStep(), 2);
    }
    DealWizardState empty(DealWizardMode::agentDraft, collaborators());
    EXPECT_FALSE(empty.applyAiDraft({}));
    EXPECT_EQ(empty.currentStep(), 0);

    DealWizardState resale(DealWizardMode::agentDraft, collaborators());
    resale.setText(DealField::buyerName, QStringLiteral("typed"));
    // The draft has no buyer name, so the typed one is cleared: fields the draft leaves out are
    // emptied and not kept. The kind and the residency pass through the normalisers, which is how
    // "Resale" is stored as "secondary".
    resale.applyAiDraft({{"deal_kind", "Resale"}, {"buyer_residency_status", "non-resident"}});
    EXPECT_EQ(resale.dealType(), QStringLiteral("secondary"));
    EXPECT_EQ(resale.residency(), QStringLiteral("non_resident"));
    EXPECT_EQ(resale.text(DealField::buyerName), QString()) << "always written";
    // The agent-prefilled wizard checks every step before its review.
    const auto block = resale.checkBeforeReview();
    // The result is optional and is dereferenced on the next line, so the test must stop here if
    // nothing blocks. The block points to step 0, where the buyer's name has just been emptied.
    ASSERT_TRUE(block);
    EXPECT_EQ(block->step, 0);
    // "price" is the property price here too.
    resale.setText(DealField::price, QStringLiteral("1500"));
    EXPECT_EQ(wire(resale.buildServiceRequest(), "price"), QStringLiteral("1500.0"));
}

TEST(DealWizardState, ASaveThatEndsAfterTheWizardClosedStillTellsItsOutcome) {
    QPromise<boost::json::object> promise;
    // The promise has to be started before a result can be added. Holding the result back lets the
    // test decide when the save ends.
    promise.start();
    auto c = collaborators();
    // The captured reference is used to get the future before the coroutine first suspends. After
    // that nothing in the lambda is needed, which matters because the state holding its copy is
    // destroyed while the save is pending.
    c.saveRecord = [&promise](QStringList, QList<qint64>, boost::json::object) -> QCoro::Task<std::optional<boost::json::object>> {
        co_return co_await promise.future();
    };
    auto state = std::make_unique<DealWizardState>(DealWizardMode::newDeal, c);
    fillDeal(*state);
    // A QCoro task starts running at once, so by the time this call returns the save has been
    // requested and is waiting for the promise.
    QCoro::Task<DealSaveOutcome> saving = state->submitFromReview();
    // The wizard goes away in the middle of the save. From here on the submission may use only
    // what its own coroutine holds, not members of the state.
    state.reset();
    promise.addResult(boost::json::object{{"service_id", 77}});
    promise.finish();
    const DealSaveOutcome outcome = QCoro::waitFor(std::move(saving));
    // `closed` tells the caller that there is no wizard left to update, while the id still reports
    // that the record was saved.
    EXPECT_TRUE(outcome.closed);
    EXPECT_EQ(outcome.id, 77) << "the Save toast is still shown";
}

// In agentDraft mode, picking off-plan keeps a stage that suits it ("reservation", "lead") and
// replaces others with "lead". The stage must be set before the type is picked, because the pick
// is what triggers the reset.
TEST(DealWizardState, PickingOffPlanResetsTheDraftsStageUnlessItIsAnOffPlanStage) {
    const struct {
        const char* stage;
        const char* after;
    } rows[] = {{"reservation", "reservation"}, {"lead", "lead"}, {"spa", "lead"}, {"contract_b", "lead"}};
    for (const auto& row : rows) {
        DealWizardState draft(DealWizardMode::agentDraft, collaborators());
        draft.setDealStage(QString::fromLatin1(row.stage));
        draft.pickDealType(QStringLiteral("off_plan"));
        EXPECT_EQ(draft.dealStage(), QString::fromLatin1(row.after)) << row.stage;
        EXPECT_EQ(draft.dealType(), QStringLiteral("off_plan"));
    }
    DealWizardState draft(DealWizardMode::agentDraft, collaborators());
    draft.setDealStage(QStringLiteral("spa"));
    draft.pickDealType(QStringLiteral("secondary"));
    EXPECT_EQ(draft.dealStage(), QStringLiteral("spa")) << "only off-plan resets it";
    DealWizardState main(DealWizardMode::newDeal, collaborators());
    main.setDealStage(QStringLiteral("spa"));
    main.pickDealType(QStringLiteral("off_plan"));
    EXPECT_EQ(main.dealStage(), QStringLiteral("spa")) << "the main wizard always sends lead anyway";
}

TEST(DealWizardState, ConfirmTwiceSavesOnceAndAChangeUpdatesTheSameRecord) {
    std::vector<boost::json::object> sent;
    auto c = collaborators();
    // Captured by reference, so changing it between submissions changes the next answer without
    // replacing the callback.
    int answerId = 41;
    c.saveRecord = [&sent, &answerId](QStringList, QList<qint64>, boost::json::object fields)
        -> QCoro::Task<std::optional<boost::json::object>> {
        sent.push_back(fields);
        co_return boost::json::object{{"status", true}, {"data", {{"id", answerId}}}};
    };
    DealWizardState state(DealWizardMode::newDeal, c);
    fillDeal(state);
    // Runs before the submission so that a preview exists for the saved id to be written into; the
    // last check reads it from there.
    state.preparePreview();
    EXPECT_EQ(wait(state.submitFromReview()).id, 41) << "the id under data";
    // The deal is the same as the one last saved, so the remembered id is returned without calling
    // `saveRecord`.
    EXPECT_EQ(wait(state.submitFromReview()).id, 41);
    EXPECT_EQ(sent.size(), 1u) << "an unchanged deal is not sent again";
    // One changed field is enough for the deal to be sent again. The request then carries the
    // first id under both `id` and `service_id`, which makes it an update and not a second record.
    state.setText(DealField::bookingAmount, QStringLiteral("160000"));
    answerId = 99;
    EXPECT_EQ(wait(state.submitFromReview()).id, 99);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].at("id"), boost::json::value(41));
    EXPECT_EQ(sent[1].at("service_id"), boost::json::value(41));
    // Two ids are kept apart: the state goes on using 41 for updates, while the outcome and the
    // preview follow the latest answer, 99.
    EXPECT_EQ(state.savedServiceId(), 41) << "the first saved id stays";
    ASSERT_TRUE(state.previewDetail());
    EXPECT_EQ(state.previewDetail()->serviceDetail->id, 99);
}

TEST(DealWizardState, AFailedSaveGivesTheBackEndsMessageAndKeepsEverything) {
    auto c = collaborators();
    c.saveRecord = [](QStringList, QList<qint64>, boost::json::object) -> QCoro::Task<std::optional<boost::json::object>> {
        // A refused save comes back as an ordinary object marked with `__save_error`, not as an
        // exception. The outcome then has no id and passes the message on unchanged.
        co_return boost::json::object{{"__save_error", true}, {"message", "The name field is required."}};
    };
    DealWizardState state(DealWizardMode::newDeal, c);
    fillDeal(state);
    const DealSaveOutcome outcome = wait(state.submitFromReview());
    EXPECT_FALSE(outcome.id);
    EXPECT_EQ(outcome.message, QStringLiteral("The name field is required."));
    // The loading flag must fall on failure as well, or the wizard would stay busy, and the typed
    // values must survive so that the agent can correct them and try again.
    EXPECT_FALSE(state.dealLoading());
    EXPECT_EQ(state.text(DealField::buyerName), QStringLiteral("Omar Saleh"));

    auto refused = collaborators();
    // The permission callback is asked before saving. When it answers false, the submission ends
    // with the fixed message and the counter stays at 0.
    refused.mayProceed = []() -> QCoro::Task<bool> { co_return false; };
    int saves = 0;
    refused.saveRecord = [&saves](QStringList, QList<qint64>, boost::json::object) -> QCoro::Task<std::optional<boost::json::object>> {
        ++saves;
        co_return boost::json::object{{"service_id", 1}};
    };
    DealWizardState draft(DealWizardMode::agentDraft, refused);
    EXPECT_EQ(wait(draft.submitFromReview()).message, QString::fromLatin1(DealWizardState::kUnableToPrepare));
    EXPECT_EQ(saves, 0);
}

// One callback plays three answers in turn: an exception, a fractional id, and a success without
// an id. The exception's text becomes the outcome's message, so callers of `submitFromReview` need
// not catch it.
TEST(DealWizardState, AnErrorOnTheWayEndsTheLoadingAndASavedRecordKeepsItsId) {
    auto c = collaborators();
    int call = 0;
    c.saveRecord = [&call](QStringList, QList<qint64>, boost::json::object) -> QCoro::Task<std::optional<boost::json::object>> {
        ++call;
        if (call == 1) {
            throw std::runtime_error("Connection reset");
        }
        if (call == 2) {
            co_return boost::json::object{{"service_id", 57.8}};
        }
        co_return boost::json::object{{"status", true}, {"message", "Updated"}};
    };
    DealWizardState state(DealWizardMode::newDeal, c);
    fillDeal(state);
    const DealSaveOutcome raised = wait(state.submitFromReview());
    EXPECT_FALSE(raised.id);
    EXPECT_EQ(raised.message, QStringLiteral("Connection reset"));
    EXPECT_FALSE(state.dealLoading());
    EXPECT_EQ(wait(state.submitFromReview()).id, 57) << "a fraction is truncated";
    // The change is needed to reach the third answer. An unchanged deal would return the saved 57
    // without calling the callback, and the check would prove nothing.
    state.setText(DealField::bookingAmount, QStringLiteral("170000"));
    EXPECT_EQ(wait(state.submitFromReview()).id, 57) << "an answer without an id keeps the saved one";

    EXPECT_FALSE(state.selectedShop()) << "not an on_shop visit";
    // A selected shop needs both the on_shop visit type and a selection. With several shops
    // selected, the first one, 8, is returned.
    state.setVisitType(QStringLiteral("on_shop"));
    state.setSelectedShops({8, 9});
    ASSERT_TRUE(state.selectedShop());
    EXPECT_EQ(state.selectedShop()->id, 8);
}

TEST(DealConfirmation, FinalCalculationsRows) {
    const auto tax = [](const char* type, double value) {
        TaxData data;
        data.type = QString::fromLatin1(type);
        data.value = json_read::JsonNumber(value);
        return data;
    };
    // In the third row 1000 less 10% leaves 900. The percent tax is taken from that subtotal, 45,
    // and the fixed 50 is added, so the tax is 95 and the total 995. In the fifth row each tax of
    // 0.004 rounds to 0.00 before the sum; adding first would give 0.008 and a cent of tax.
    const struct {
        double price;
        double discount;
        std::optional<std::vector<TaxData>> taxes;
        int decimals;
        double service, discountAmount, sub, totalTax, total;
    } rows[] = {
        {1000, 10, std::nullopt, 2, 1000, 100, 900, 0, 900},
        {1000, 0, std::nullopt, 2, 1000, 0, 1000, 0, 1000},
        {1000, 10, std::vector<TaxData>{tax("percent", 5), tax("fixed", 50)}, 2, 1000, 100, 900, 95, 995},
        {999.4, 0, std::nullopt, 0, 999, 0, 999, 0, 999},
        {100, 0, std::vector<TaxData>{tax("fixed", 0.004), tax("fixed", 0.004)}, 2, 100, 0, 100, 0, 100},
        {100, 0, std::vector<TaxData>{TaxData{}}, 2, 100, 0, 100, 0, 100},
    };
    for (const auto& row : rows) {
        // The discount comes before the price. Both are doubles, so swapping them would still
        // compile and only the figures would show it.
        const BookingAmountModel model =
            deal_confirmation::finalCalculations(row.discount, row.price, row.taxes, row.decimals);
        EXPECT_DOUBLE_EQ(model.finalTotalServicePrice, row.service);
        EXPECT_DOUBLE_EQ(model.finalDiscountAmount, row.discountAmount);
        EXPECT_DOUBLE_EQ(model.finalSubTotal, row.sub);
        EXPECT_DOUBLE_EQ(model.finalTotalTax, row.totalTax);
        EXPECT_DOUBLE_EQ(model.finalGrandTotalAmount, row.total);
        EXPECT_EQ(model.finalCouponDiscountAmount, 0);
    }
}

// The figures are read from "label: value" lines in the description. The sample includes a line
// without a label and one without a value, neither of which may disturb the rest. With no amount
// line, it is calculated: 2% of 1,000,000 is 20000.
TEST(DealConfirmation, SummaryFieldsAndCommissionOverview) {
    ServiceData record;
    record.price = json_read::JsonNumber(std::int64_t{1000000});
    record.description = QStringLiteral("FINANCIAL\nPrice: -\n:skip\nCommission %: 2\nEmpty:\n");
    deal_confirmation::CommissionOverview overview = deal_confirmation::commissionOverview(record);
    EXPECT_DOUBLE_EQ(overview.price, 1000000) << "a dash falls back to the record's price";
    EXPECT_DOUBLE_EQ(*overview.percent, 2);
    EXPECT_DOUBLE_EQ(*overview.amount, 20000);
    // An amount stated in the text is taken as it is, and the percent stays unset; it is not
    // worked back from price and amount. Extra words and the currency around a number are ignored.
    record.description = QStringLiteral("Price: 5\nPrice: 1,000 (approx)\nCommission Amount: AED 25,000");
    overview = deal_confirmation::commissionOverview(record);
    EXPECT_DOUBLE_EQ(overview.price, 1000) << "the later line counts";
    EXPECT_FALSE(overview.percent);
    EXPECT_DOUBLE_EQ(*overview.amount, 25000);
}

TEST(DealConfirmation, BookingSaveBodyKeysAndKyc) {
    ServiceDetailResponse data;
    ServiceData record;
    record.id = 41;
    record.price = json_read::JsonNumber(std::int64_t{1500});
    record.type = QStringLiteral("fixed");
    data.serviceDetail = record;
    deal_confirmation::BookingSaveInput input;
    // The input holds only a pointer, so `data` has to stay alive until the last body is built.
    input.data = &data;
    input.notes = QStringLiteral("note");
    input.address = QStringLiteral("--");
    input.totalAmount = 1500;
    input.priceDecimals = 2;
    input.userId = 7;
    // The deal facts are merged into the body under rules: a blank buyer name is left out, and
    // `status` and `amount` can't replace the booking's own values, so `amount` is 1500 and not 3.
    input.dealContext = {{"deal_kind", "Secondary"}, {"status", "x"}, {"amount", 3}, {"buyer_full_name", "  "},
                         {"emirate", "Dubai"}};
    input.kycRepresents = QStringLiteral("both");
    input.sellerLegalName = QStringLiteral("  Seller LLC ");
    const boost::json::object body = deal_confirmation::buildBookingSaveBody(input);
    // The total is text with `priceDecimals` places, and the service id is also sent as text.
    EXPECT_EQ(body.at("total_amount"), boost::json::value("1500.00"));
    EXPECT_EQ(body.at("service_id"), boost::json::value("41"));
    EXPECT_EQ(body.at("kyc_represents"), boost::json::value("both"));
    EXPECT_EQ(body.at("kyc_seller_name"), boost::json::value("Seller LLC"));
    EXPECT_EQ(body.at("emirate"), boost::json::value("Dubai"));
    EXPECT_FALSE(body.contains("buyer_full_name"));
    EXPECT_FALSE(body.contains("status")) << "a reserved deal fact";
    EXPECT_EQ(body.at("amount"), boost::json::value(1500));
    // The input still says "both", but an off-plan deal is sent as "buyer"; the choice counts for
    // the secondary deal above. The kind is recognised without its separator and in capitals.
    input.dealContext = {{"deal_kind", "OFFPLAN"}};
    EXPECT_TRUE(deal_confirmation::kycCapable(input.dealContext));
    EXPECT_EQ(deal_confirmation::buildBookingSaveBody(input).at("kyc_represents"), boost::json::value("buyer"));
    // Without a deal kind there is nothing to verify, so the KYC key is absent and not empty.
    input.dealContext = {};
    EXPECT_FALSE(deal_confirmation::buildBookingSaveBody(input).contains("kyc_represents"));
}

TEST(DealConfirmation, ConfirmTwiceCreatesOneCaseAndAFailedReadIsRetriedAsARead) {
    int saves = 0;
    int reads = 0;
    bool failRead = true;
    QMap<QString, QString> headers;
    // The saver works in two stages, creating the case and then reading it back, and each has its
    // own counter. The idempotency key is given once and must appear both in the body and in a
    // header.
    deal_confirmation::DealCaseSaver saver(
        [&](QString endpoint, boost::json::object body, QMap<QString, QString> extra) -> QCoro::Task<boost::json::object> {
            // `EXPECT_` is needed inside these callbacks: an `ASSERT_` macro leaves with a plain
            // `return`, which a coroutine can't contain.
            EXPECT_EQ(endpoint, QStringLiteral("booking-save"));
            EXPECT_EQ(body.at("idempotency_key"), boost::json::value("key-1"));
            headers = extra;
            ++saves;
            co_return boost::json::object{{"booking_id", 5061}};
        },
        [&](boost::json::object body) -> QCoro::Task<BookingDetailResponse> {
            ++reads;
            EXPECT_EQ(body.at("booking_id"), boost::json::value(5061));
            if (failRead) {
                throw std::runtime_error("read failed");
            }
            co_return BookingDetailResponse::fromJson({{"booking_detail", {{"id", 5061}}}});
        },
        QStringLiteral("key-1"));
    // The cache is shared by the whole process and may hold entries from elsewhere, so the check
    // counts just the entries with the given id.
    const auto keptFor = [](qint64 id) {
        std::vector<BookingDetailResponse> kept;
        for (const auto& [bookingId, detail] : main::cachedBookingDetailListSave()) {
            if (bookingId == id) {
                kept.push_back(detail);
            }
        }
        return kept;
    };
    // In the first attempt the case is created and the read then fails. The saver has to remember
    // booking 5061 from here, or the next attempt would create a second case.
    EXPECT_TRUE(wait(saveFails(&saver)));
    EXPECT_EQ(headers.value(QStringLiteral("X-Zelto-Kyc-Version")), QStringLiteral("1"));
    EXPECT_EQ(headers.value(QStringLiteral("Idempotency-Key")), QStringLiteral("key-1"));
    EXPECT_TRUE(keptFor(5061).empty()) << "a failed read keeps nothing";
    failRead = false;
    // The same call now goes straight to the read, which leaves one save and two reads in total.
    const BookingDetailResponse detail = wait(saver.save({}, true, 7));
    EXPECT_EQ(detail.bookingId(), 5061);
    EXPECT_EQ(saves, 1) << "the retry only reads the case again";
    EXPECT_EQ(reads, 2);
    ASSERT_EQ(keptFor(5061).size(), 1U) << "the detail read back is kept in memory";
    EXPECT_EQ(keptFor(5061).front().bookingId(), 5061);
    (void)wait(saver.save({}, true, 7));
    EXPECT_EQ(keptFor(5061).size(), 1U) << "one pair per deal case, the latest read";
}

TEST(DealDeveloperCatalog, AcceptsWholeAnswersAndRefetchesWhenStale) {
    ManualClock clock;
    // Puts the manual clock in place for the length of the test. It is declared after the clock it
    // refers to, so it is destroyed first.
    ScopedClockOverride clockOverride(clock);
    int fetches = 0;
    // Captured by reference below, so assigning a new value changes what the next fetch returns.
    // The first two items share a name and a brand id, the last two share only the name; that
    // difference decides which names can be looked up.
    boost::json::value answer = json_read::parse(R"({"count":4,"items":[
        {"developer":"Emaar Properties","developerBrandId":"emaar","developerLogo":"/media/emaar.png"},
        {"developer":"Emaar Properties","developerBrandId":"emaar","developerLogo":"/media/emaar-2.png"},
        {"developer":"Shared Name","developerBrandId":"one","developerLogo":"https://maps.test/media/one.svg"},
        {"developer":"Shared Name","developerBrandId":"two","developerLogo":"http://maps.test/media/two.png"}]})");
    DealDeveloperCatalog catalog(QStringLiteral("maps.test"), [&]() -> QCoro::Task<boost::json::value> {
        ++fetches;
        co_return answer;
    });
    EXPECT_EQ(wait(catalog.logo(QStringLiteral("   "))), std::nullopt);
    EXPECT_EQ(fetches, 0) << "a blank name asks nothing";
    // Names are matched without regard to case, outer spaces or repeated inner spaces. The brand
    // is listed twice but counts as one developer, and its first logo is the one returned,
    // completed with the catalogue's host.
    EXPECT_EQ(wait(catalog.logo(QStringLiteral("  EMAAR   properties "))),
              QStringLiteral("https://maps.test/media/emaar.png"));
    EXPECT_EQ(wait(catalog.logo(QStringLiteral("Shared Name"))), std::nullopt) << "two developers share it";
    // A name shared by two developers gives no logo, but the brand id still identifies one of
    // them.
    EXPECT_EQ(wait(catalog.logo(QStringLiteral("one"))), QStringLiteral("https://maps.test/media/one.svg"));
    EXPECT_EQ(wait(catalog.logo(QStringLiteral("two"))), std::nullopt) << "an insecure logo is never kept";
    EXPECT_EQ(fetches, 1);

    // The steps fall on either side of the limit: 599 s after the fetch the maps are still used,
    // and 2 s more make 601 s, which triggers a new one.
    clock.advance(599s);
    (void)wait(catalog.logo(QStringLiteral("emaar")));
    EXPECT_EQ(fetches, 1) << "fresh for 600 s";
    clock.advance(2s);
    // This answer claims two items and carries none, so it is refused as incomplete.
    answer = json_read::parse(R"({"count":2,"items":[]})");
    EXPECT_EQ(wait(catalog.logo(QStringLiteral("emaar"))), QStringLiteral("https://maps.test/media/emaar.png"))
        << "a refused answer keeps the earlier maps";
    EXPECT_EQ(fetches, 2);
    clock.advance(59s);
    (void)wait(catalog.logo(QStringLiteral("emaar")));
    EXPECT_EQ(fetches, 2) << "no new fetch within 60 s of a refusal";
    // Now 61 s have passed since the refusal, so the catalogue asks again.
    clock.advance(2s);
    (void)wait(catalog.logo(QStringLiteral("emaar")));
    EXPECT_EQ(fetches, 3);

    // Resolves an address without waiting for a fetch. A path under /assets/ is completed with the
    // host and needs no lookup, while an address on another host asks for one.
    const auto view = catalog.resolveView(QStringLiteral("/assets/x.png"), QStringLiteral("Emaar"), true);
    EXPECT_EQ(view.address, QStringLiteral("https://maps.test/assets/x.png"));
    EXPECT_FALSE(view.needsLookup);
    EXPECT_TRUE(catalog.resolveView(QStringLiteral("https://other.test/x.png"), QStringLiteral("Emaar"), true).needsLookup);
    EXPECT_FALSE(catalog.resolveView(QStringLiteral("/media/x.png"), QStringLiteral("Emaar"), false).address);
}

TEST(DeveloperPicker, OrdersFiltersAndLeavesAnUnknownDeveloperEmpty) {
    const auto developer = [](std::int64_t id, const char* name, const char* color) {
        CategoryData data;
        data.id = id;
        data.name = QString::fromUtf8(name);
        data.color = QString::fromUtf8(color);
        return data;
    };
    std::vector<CategoryData> list{developer(1, "Other", "other"), developer(4, "Emaar", "green_list"),
                                   developer(6, "Nakheel", "black_list")};
    // Only the "other" entry moves; the remaining developers keep their order, so Emaar comes
    // first and id 1 last.
    const std::vector<CategoryData> ordered = DeveloperPickerState::moveOtherToEnd(list);
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered.back().id, 1);
    EXPECT_EQ(ordered.front().id, 4);
    // Tier codes are compared exactly. "Green_list" with a capital letter is not recognised as the
    // green tier, so it has no label and an amber dot.
    EXPECT_EQ(DeveloperPickerState::tierLabel(QStringLiteral("Green_list")), QString());
    EXPECT_EQ(DeveloperPickerState::tierDot(QStringLiteral("Green_list")), DeveloperPickerState::Dot::amber);
    EXPECT_EQ(DeveloperPickerState::tierDot(QStringLiteral("other")), DeveloperPickerState::Dot::neutral);
    EXPECT_EQ(DeveloperPickerState::tierLabel(QStringLiteral("black_list")), QStringLiteral("Not Eligible"));

    std::vector<std::optional<CategoryData>> picked;
    QStringList errors;
    // The callbacks write into `picked` and `errors`, which are declared before the picker and
    // therefore outlive it. The list is captured by value, so the loader can answer again with the
    // same data.
    DeveloperPickerState picker(
        {[&picked](const std::optional<CategoryData>& d) { picked.push_back(d); }, [](std::optional<std::int64_t>) {},
         [&errors](const QString& e) { errors << e; }, [](bool) {}},
        [list](QString) -> QCoro::Task<CategoryResponse> {
            CategoryResponse response;
            response.data = list;
            co_return response;
        },
        [](qint64, QString) -> QCoro::Task<CategoryResponse> { co_return CategoryResponse{}; });
    // Id 99 is not in the list. The picker reports an empty choice once, together with the
    // missing-developer error, so the caller drops the stale id. The filters below work on the
    // list loaded here and need this call first.
    QCoro::waitFor(picker.load(99, std::nullopt, QStringLiteral("en")));
    EXPECT_FALSE(picker.selected()) << "never the first developer in its place";
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_FALSE(picked.front());
    EXPECT_EQ(errors, QStringList{QString::fromLatin1(DeveloperPickerState::kMissingDeveloper)});
    // The search text is trimmed and compared without regard to case, so "  EMA " finds Emaar.
    // Blank text means no filter and returns all three, while text that matches nothing gives an
    // empty list.
    EXPECT_EQ(picker.filtered(QStringLiteral("  EMA ")).size(), 1u);
    EXPECT_EQ(picker.filtered(QStringLiteral("   ")).size(), 3u);
    EXPECT_TRUE(picker.filtered(QStringLiteral("zzz")).empty());
}
