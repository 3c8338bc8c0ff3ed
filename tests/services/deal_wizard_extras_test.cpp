// The deal wizard's amounts as typed (grouped, Arabic-Indic), its start-up loads (time slots, an edited
// record's leads), the removal of stored documents ("remove-file"), the cancellation notice and wallet
// rule of the confirmation, the gallery's rules, the first-time guide's wait and the notes' AI help.
#include "networks/account_test_support.h"
#include "networks/multipart_request.h"
#include "networks/zelto_network_exception.h"
#include "services/deal_wizard/close_deal_guide.h"
#include "services/deal_wizard/deal_confirmation.h"
#include "services/deal_wizard/deal_gallery_state.h"
#include "services/ai/ai_writing.h"
#include "services/deal_wizard/deal_numbers.h"
#include "services/deal_wizard/deal_wizard_state.h"
#include "services/error_reporting/error_reporting.h"
#include "store/app_configuration_store.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Follows typed amounts from the wizard's fields through validation into the request, the summary,
// the preview and the AI context, and checks what asynchronous loads, removals and AI answers
// leave behind. Wizard tests start from these base callbacks and add ones that record what they
// are asked, so they need no server; the guide tests and one writing test use the account fixture
// instead. For an edited record, loadRecord() comes before init(), because init() fetches leads
// for a loaded record and none for a new deal.
DealWizardState::Collaborators collaborators() {
    DealWizardState::Collaborators c;
    c.userId = [] { return qint64{7}; };
    c.agentCommissionPercent = [] { return std::optional<double>(50); };
    c.digitalServiceStatus = [] { return false; };
    c.advancePaymentAllowed = [] { return false; };
    return c;
}

// Reads a field from the multipart form made from the request, so tests compare the text that is
// sent and not the JSON value. The marker for a missing field keeps it apart from one sent empty.
QString wire(const boost::json::object& request, const char* key) {
    for (const auto& [name, value] : network_utils::getMultipartFields(request)) {
        if (name == QLatin1String(key)) {
            return value;
        }
    }
    return QStringLiteral("<absent>");
}

// Runs the event loop until the task ends and returns its value. An exception inside the task is
// thrown again here, so a plain wait() also checks that nothing escaped.
template <class T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// A task that is finished at once, for loaders whose result does not matter.
QCoro::Task<void> done() {
    co_return;
}

// Record 41 with two stored documents, 901 and 902, and one Monday slot. The tests below rely on
// these ids and on the first document's address.
ServiceDetailResponse editedRecord() {
    return ServiceDetailResponse::fromJson(json_read::asObject(json_read::parse(
        R"({"service_detail":{"id":41,"price":1500,"type":"fixed","status":1,
            "attchments_array":[{"id":901,"url":"https://cdn.test/docs/id-front.png","name":"id-front.png"},
                                {"id":902,"url":"https://cdn.test/docs/passport.png","name":"passport.png"}],
            "slots":[{"day":"mon","slot":["10:00"]}]},
            "zones":[{"id":3}]})")));
}

// Keeps "no error" apart from an error with an empty text, which a plain string could not.
std::optional<QString> errorOf(const DealFieldErrors& errors, DealField field) {
    const auto found = errors.find(field);
    return found == errors.end() ? std::nullopt : std::optional<QString>(found->second);
}

}  // namespace

// ---- Amounts as typed --------------------------------------------------------------------------------

TEST(DealWizardAmounts, GroupedAndArabicIndicDigitsAreNumbersAndAnythingElseIsNot) {
    // Commas count only as separators between groups of three: "1,500,000" is a number, "12,34"
    // and "1,5000" are not. Arabic-Indic and Persian digits become Western ones, together with the
    // Arabic thousands and decimal marks. A leading plus is dropped and ".5" gains its zero, but a
    // trailing point, a currency or a unit makes the whole text no number.
    const struct {
        const char* typed;
        const char* canonical;  // nullptr: not a number
    } rows[] = {
        {"1500000", "1500000"},
        {"1,500,000", "1500000"},
        {"1,500,000.50", "1500000.50"},
        {" 250000.75 ", "250000.75"},
        {"١٬٥٠٠٬٠٠٠", "1500000"},
        {"١٥٠٠٠٠٠٫٥", "1500000.5"},
        {"۲۵۰۰", "2500"},
        {"+12", "12"},
        {".5", "0.5"},
        {".5", "0.5"},
        {"12,34", nullptr},
        {"1,5000", nullptr},
        {"1,500,00", nullptr},
        {"AED 1,000", nullptr},
        {"1.2M", nullptr},
        {"abc", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"1.", nullptr},
    };
    for (const auto& row : rows) {
        const std::optional<QString> canonical = deal_numbers::canonicalAmount(QString::fromUtf8(row.typed));
        if (row.canonical == nullptr) {
            EXPECT_FALSE(canonical.has_value()) << row.typed;
        } else {
            EXPECT_EQ(canonical.value_or(QStringLiteral("<none>")), QString::fromUtf8(row.canonical)) << row.typed;
        }
    }
    EXPECT_DOUBLE_EQ(deal_numbers::parseAmount(QStringLiteral("1,500,000.50")).value_or(0), 1500000.5);
    EXPECT_DOUBLE_EQ(deal_numbers::parsePercent(QStringLiteral("2.5%")).value_or(0), 2.5);
    // The Arabic percent sign is accepted like the Western one, but the word "percent" is not.
    EXPECT_DOUBLE_EQ(deal_numbers::parsePercent(QStringLiteral("٢٫٥٪")).value_or(0), 2.5);
    EXPECT_FALSE(deal_numbers::parsePercent(QStringLiteral("2.5 percent")).has_value());
}

TEST(DealWizardAmounts, FieldsRefuseWhatIsNotANumberAndSendTheNumberTyped) {
    DealWizardState state(DealWizardMode::newDeal, collaborators());
    // Setting the percentage fills in the commission amount: 2% of 1,500,000 is 30,000.00. A price
    // that was not understood would leave no such amount.
    state.setText(DealField::price, QStringLiteral("١٬٥٠٠٬٠٠٠"));
    state.setText(DealField::commissionPercent, QStringLiteral("2"));
    EXPECT_EQ(state.text(DealField::commissionAmount), QStringLiteral("30000.00")) << "Arabic-Indic digits count";

    const struct {
        DealField field;
        const char* typed;
        const char* error;  // nullptr: accepted
    } rows[] = {
        {DealField::price, "1500000.50", nullptr},
        {DealField::price, "1,500,000.50", "Price amount should be greater than 0"},
        {DealField::price, "one million", "Price amount should be greater than 0"},
        {DealField::bookingAmount, "150,000", nullptr},
        {DealField::bookingAmount, "about 10%", "Enter a valid number"},
        {DealField::bookingAmount, "-1", "Cannot be negative"},
        {DealField::commissionPercent, "2.5%", nullptr},
        {DealField::commissionPercent, "2.5abc", "Enter commission percentage"},
    };
    for (const auto& row : rows) {
        // All rows share one wizard, so a field keeps the value of its last row. That is why just
        // the error of the row's own field is looked at.
        state.setText(row.field, QString::fromUtf8(row.typed));
        const std::optional<QString> error = errorOf(state.validateStep(2), row.field);
        if (row.error == nullptr) {
            EXPECT_FALSE(error.has_value()) << row.typed << ": " << error.value_or(QString()).toStdString();
        } else {
            EXPECT_EQ(error.value_or(QString()), QString::fromUtf8(row.error)) << row.typed;
        }
    }

    // The table leaves a refused commission and a negative booking amount behind, so valid values
    // must go in before the request is built.
    state.setText(DealField::price, QStringLiteral("1500000.50"));
    state.setText(DealField::bookingAmount, QStringLiteral("١٥٠٬٠٠٠"));
    state.setText(DealField::commissionPercent, QStringLiteral("2.5%"));
    const boost::json::object request = state.buildServiceRequest();
    // The number is sent, not the text: "1500000.50" loses its last zero.
    EXPECT_EQ(wire(request, "price"), QStringLiteral("1500000.5")) << "the decimals are kept, never 0";
    EXPECT_EQ(wire(request, "booking_amount"), QStringLiteral("150000"));
    EXPECT_EQ(wire(request, "commission_pct"), QStringLiteral("2.5"));
    // The summary shows the Arabic-Indic entry in Western digits and without its separator.
    EXPECT_TRUE(state.buildDealSummaryDescription().contains(QStringLiteral("Booking / Deposit Amount: 150000\n")));
    const ServiceDetailResponse preview = state.buildLocalDetailPreview();
    // Both optionals are checked before the next line reads through them.
    ASSERT_TRUE(preview.serviceDetail && preview.serviceDetail->price);
    EXPECT_DOUBLE_EQ(preview.serviceDetail->price->toDouble(), 1500000.5);
    const boost::json::object context = state.dealContext();
    // to_number converts whichever numeric kind the JSON holds, so the check does not depend on
    // whether a whole amount is stored as an integer or a double.
    EXPECT_DOUBLE_EQ(context.at("property_price").to_number<double>(), 1500000.5);
    EXPECT_DOUBLE_EQ(context.at("booking_amount").to_number<double>(), 150000);

    // With this deal type step 2 also checks the seller's price and the second commission.
    state.setDealType(QStringLiteral("secondary"));
    state.setText(DealField::sellerSellingPrice, QStringLiteral("two million"));
    state.setText(DealField::commissionPercent2, QStringLiteral("1%"));
    const DealFieldErrors secondary = state.validateStep(2);
    EXPECT_EQ(errorOf(secondary, DealField::sellerSellingPrice).value_or(QString()), QStringLiteral("Enter a valid number"));
    EXPECT_FALSE(errorOf(secondary, DealField::commissionPercent2).has_value());
}

// A draft is read more loosely than a typed field: the currency word after the amount is dropped
// here, while "AED 1,000" is refused above. The commission follows as when typed, 2% of 1,250,000
// being 25,000.00.
TEST(DealWizardAmounts, TheAgentsDraftReadsArabicIndicAmounts) {
    DealWizardState state(DealWizardMode::agentDraft, collaborators());
    ASSERT_TRUE(state.applyAiDraft(boost::json::object{{"property_price_text", "١٬٢٥٠٬٠٠٠ درهم"}, {"commission_pct", "٢"}}));
    EXPECT_EQ(state.text(DealField::price), QStringLiteral("1250000"));
    EXPECT_EQ(state.text(DealField::commissionAmount), QStringLiteral("25000.00"));
}

// ---- Start-up loads ----------------------------------------------------------------------------------

TEST(DealWizardStartUp, LoadsTheTimeSlotsAndAnEditedRecordsLeadsAsSelected) {
    // The callbacks below write to these, and both wizards in this test share them, so the counts
    // run on from the first wizard to the second.
    int slotLoads = 0;
    std::vector<qint64> leadRequests;
    std::vector<std::vector<SlotData>> handedSlots;
    DealWizardState::Collaborators c = collaborators();
    c.loadTimeSlots = [&slotLoads] {
        ++slotLoads;
        return done();
    };
    c.takeRecordSlots = [&handedSlots](const std::vector<SlotData>& slots) { handedSlots.push_back(slots); };
    c.loadRecordLeads = [&leadRequests](qint64 id) -> QCoro::Task<std::vector<ShopModel>> {
        leadRequests.push_back(id);
        // Seven leads, more than the five the list shows, so that the selection and the shortened
        // list can be told apart.
        std::vector<ShopModel> leads(7);
        for (std::size_t i = 0; i < leads.size(); ++i) {
            leads[i].id = static_cast<std::int64_t>(40 + i);
        }
        // The coroutine has no captures and takes the leads as a parameter. A parameter is kept in
        // the coroutine's own frame, whereas a capture lives in the lambda object and may be gone
        // when the body resumes.
        return [](std::vector<ShopModel> value) -> QCoro::Task<std::vector<ShopModel>> { co_return value; }(leads);
    };

    DealWizardState fresh(DealWizardMode::newDeal, c);
    wait(fresh.init());
    EXPECT_EQ(slotLoads, 1);
    EXPECT_TRUE(leadRequests.empty()) << "a new deal has no leads to load";
    EXPECT_TRUE(fresh.initialised());

    DealWizardState edited(DealWizardMode::newDeal, c);
    // Must come before init(), which needs the record's id to ask for its leads.
    edited.loadRecord(editedRecord());
    wait(edited.init());
    EXPECT_EQ(slotLoads, 2);
    // One request, with the id of the record itself.
    ASSERT_EQ(leadRequests, std::vector<qint64>{41});
    ASSERT_EQ(handedSlots.size(), 1U);
    EXPECT_EQ(handedSlots.front().front().day, QStringLiteral("mon"));
    EXPECT_EQ(edited.selectedShops().size(), 7) << "every lead of the record is selected";
    EXPECT_EQ(edited.shops().size(), 5U) << "the list is cut to its first five";
    EXPECT_TRUE(edited.shops().front().isSelected);
}

TEST(DealWizardStartUp, AFailedLeadLoadLeavesNoneSelectedAndIsRecorded) {
    int recorded = 0;
    // The observer is global to the process and refers to a local counter, so it is taken off
    // again below, before the counter goes away.
    ZeltoAppErrorReporter::setObserverForTests(
        [&recorded](const std::exception_ptr&, bool, const std::optional<QString>&) { ++recorded; });
    DealWizardState::Collaborators c = collaborators();
    c.loadTimeSlots = [] { return done(); };
    c.takeRecordSlots = [](const std::vector<SlotData>&) {};
    c.loadRecordLeads = [](qint64) -> QCoro::Task<std::vector<ShopModel>> {
        return []() -> QCoro::Task<std::vector<ShopModel>> {
            // The co_return after the throw makes this lambda a coroutine. The exception is
            // therefore stored in the task and appears when the task is awaited, as with a real
            // failed request, and not at the call.
            throw ZeltoNetworkException(QStringLiteral("service_temporarily_unavailable"), QStringLiteral("Down"), 503);
            co_return {};
        }();
    };
    DealWizardState state(DealWizardMode::newDeal, c);
    state.loadRecord(editedRecord());
    // wait() would throw again whatever escaped init(), so reaching the next line already shows
    // that the failure was handled inside.
    wait(state.init());
    ZeltoAppErrorReporter::setObserverForTests({});
    EXPECT_TRUE(state.selectedShops().isEmpty());
    EXPECT_TRUE(state.initialised());
    EXPECT_GE(recorded, 1);
}

// ---- Removing stored documents -----------------------------------------------------------------------

TEST(DealWizardDocuments, AStoredDocumentLeavesOnlyAfterTheBackEndRemovedIt) {
    // Collects the body of each removal request. Together with the switch below it lets one
    // callback first refuse and then accept.
    std::vector<boost::json::object> bodies;
    bool fail = true;
    DealWizardState::Collaborators c = collaborators();
    c.removeFile = [&bodies, &fail](boost::json::object body) -> QCoro::Task<BaseResponseModel> {
        bodies.push_back(body);
        return [](bool failing) -> QCoro::Task<BaseResponseModel> {
            if (failing) {
                throw ZeltoNetworkException(QStringLiteral("service_temporarily_unavailable"),
                                            QStringLiteral("Try again later."), 500);
            }
            // The current value of the switch was passed in as an argument, so changing it later
            // does not affect a removal already under way.
            co_return BaseResponseModel{QStringLiteral("File removed."), true};
        }(fail);
    };
    DealWizardState state(DealWizardMode::newDeal, c);
    state.loadRecord(editedRecord());
    state.setPassportFiles({QStringLiteral("/tmp/new-passport.png")});
    const QString stored = QStringLiteral("https://cdn.test/docs/id-front.png");
    ASSERT_TRUE(state.imageFiles().contains(QStringLiteral("/tmp/new-passport.png")));

    // A local path has no stored copy, so it leaves the list at once.
    const DocumentRemoval local = wait(state.removeDocument(QStringLiteral("/tmp/new-passport.png")));
    EXPECT_TRUE(local.removed);
    EXPECT_TRUE(bodies.empty()) << "a local file needs no request";
    EXPECT_FALSE(state.imageFiles().contains(QStringLiteral("/tmp/new-passport.png")));

    // The stored address is now also held as an identity file, so a removal that succeeds has to
    // clear it from there too.
    state.setEmiratesIdFiles({stored});
    // The failure comes back as a result with a message for the user; removeDocument() does not
    // throw it.
    const DocumentRemoval failed = wait(state.removeDocument(stored));
    EXPECT_TRUE(failed.failed);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_TRUE(state.imageFiles().contains(stored)) << "kept: the record still has it";
    EXPECT_EQ(state.existingAttachments().size(), 2U);
    // The loading flag must drop on the failing path too, or the wizard would stay blocked.
    EXPECT_FALSE(state.dealLoading());

    fail = false;
    const DocumentRemoval removed = wait(state.removeDocument(stored));
    EXPECT_TRUE(removed.removed);
    EXPECT_EQ(removed.message, QStringLiteral("File removed."));
    // Two bodies: the refused attempt and the accepted one. The local file added none.
    ASSERT_EQ(bodies.size(), 2U);
    // The address is matched to its attachment, and the request names it by id, 901.
    EXPECT_EQ(bodies.back(), (boost::json::object{{"type", "service_attachment"}, {"id", 901}}));
    EXPECT_FALSE(state.imageFiles().contains(stored));
    ASSERT_EQ(state.existingAttachments().size(), 1U);
    EXPECT_EQ(state.existingAttachments().front().id, 902);
    EXPECT_FALSE(state.dealLoading());
}

// ---- Confirmation: cancellation notice and wallet line -----------------------------------------------

TEST(DealConfirmationNotices, CancellationNoticeFollowsTheSwitchTheRecordAndTheLanguage) {
    ServiceData paid;
    paid.price = json_read::JsonNumber(1000.0);
    paid.type = QStringLiteral("fixed");
    // Neither price nor type is set, and such a record counts as free.
    ServiceData free;
    // In order: the switch, the fee in percent and the number of hours before the appointment.
    const deal_confirmation::CancellationPolicy on{true, 5.0, 24};
    EXPECT_EQ(deal_confirmation::cancellationNotice(on, paid, QStringLiteral("en")).value_or(QString()),
              QStringLiteral("* A 5.0% fee applies for cancellations made within 24 hours of the scheduled time."));
    // The Arabic text keeps Western digits and puts the percentage in front.
    EXPECT_EQ(deal_confirmation::cancellationNotice(on, paid, QStringLiteral("ar")).value_or(QString()),
              QStringLiteral("*  5.0% تُطبق الرسوم على الإلغاءات التي تتم خلال 24 ساعات من الوقت المجدول."));
    EXPECT_FALSE(deal_confirmation::cancellationNotice(on, free, QStringLiteral("en")).has_value()) << "a free record";
    // The same paid record with the switch off: the switch alone is enough to hide the notice.
    EXPECT_FALSE(deal_confirmation::cancellationNotice({false, 5.0, 24}, paid, QStringLiteral("en")).has_value());

    EXPECT_TRUE(deal_confirmation::showsWalletBalance(true, paid));
    EXPECT_FALSE(deal_confirmation::showsWalletBalance(false, paid));
    // A copy of the paid record that differs in its type alone, so the hidden wallet line can come
    // from nothing else.
    ServiceData hourly = paid;
    hourly.type = QStringLiteral("hourly");
    EXPECT_FALSE(deal_confirmation::showsWalletBalance(true, hourly));
}

// ---- Gallery -----------------------------------------------------------------------------------------

TEST(DealGalleryState, ListsEveryStoredImageAndCountsTheOnesBeyondTwo) {
    ServiceData record;
    record.attchmentsArray = std::vector<Attachments>{{1, QStringLiteral("https://x/a.png"), std::nullopt},
                                                      {2, std::nullopt, std::nullopt},
                                                      {3, QStringLiteral("https://x/c.png"), std::nullopt}};
    const QStringList images = DealGalleryState::imagesOf(record);
    // An attachment without an address stays in the list as an empty string, so positions still
    // match the record: three attachments give three entries.
    EXPECT_EQ(images, (QStringList{QStringLiteral("https://x/a.png"), QString(), QStringLiteral("https://x/c.png")}));
    DealGalleryState gallery(images, QString());
    EXPECT_EQ(gallery.title(QStringLiteral("Gallery")), QStringLiteral("Gallery - ")) << "a record without a name";
    // No "+" tile up to two images; then the images beyond the first two.
    for (const auto& [count, more] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {7, 5}}) {
        EXPECT_EQ(DealGalleryState(QStringList(count, QStringLiteral("a")), QStringLiteral("x")).moreThanTwo(), more)
            << count;
    }
}

// ---- First-time guide --------------------------------------------------------------------------------

class CloseDealGuideTest : public account_tests::AccountFixture {};

TEST_F(CloseDealGuideTest, WaitsUntilItMayShowAndIsOfferedOnlyUntilSeen) {
    bool mayShow = false;
    auto attempt = std::make_shared<SharedOutcome<bool>>();
    // Starts the wait without blocking on it and lets the shared outcome take the result, so the
    // test can go on moving the clock while the attempt is open.
    SharedOutcome<bool>::settleFrom(attempt,
                                                   close_deal_guide::waitForFirstShowing([&mayShow] { return mayShow; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(attempt->isSettled());
    // The second attempt could show at once, as its own condition is true, but it is refused
    // because the first is still waiting. value_or(true) makes a missing result fail the check
    // instead of passing as false.
    EXPECT_FALSE(run(close_deal_guide::waitForFirstShowing([] { return true; })).value.value_or(true))
        << "one attempt at a time";
    // Two steps of 500 ms pass while the answer is still no. The flag is turned before the third,
    // which lets the attempt succeed.
    clock.advance(500ms);
    clock.advance(500ms);
    mayShow = true;
    clock.advance(500ms);
    ASSERT_TRUE(network_tests::pumpUntil([&attempt] { return attempt->isSettled(); }));
    EXPECT_TRUE(attempt->settledValue().value_or(false));

    // The mark is written to the stored preferences, so a later attempt gives false even though it
    // may show.
    close_deal_guide::markSeen();
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("zelto_guide_seen_v1_agent_close_deal")), true);
    EXPECT_FALSE(run(close_deal_guide::waitForFirstShowing([] { return true; })).value.value_or(true)) << "seen";
}

// With a condition that stays false the wait must end by itself: it asks exactly kTries times and
// then reports false.
TEST_F(CloseDealGuideTest, GivesUpAfterTwelveTries) {
    int asked = 0;
    const auto outcome = run(close_deal_guide::waitForFirstShowing([&asked] {
        ++asked;
        return false;
    }));
    EXPECT_FALSE(outcome.value.value_or(true));
    EXPECT_EQ(asked, close_deal_guide::kTries);
    EXPECT_EQ(close_deal_guide::guide().steps.size(), 3);
}

// ---- AI writing help --------------------------------------------------------------------------------

TEST(AiWriting, ReadsTheAnswersBlocks) {
    // Text is taken from "text" or "content", trimmed, and joined with a blank line between
    // blocks, so " First " and "Second" give "First", an empty line and "Second". An image, a bare
    // string in the list, a block of spaces and an answer without blocks add no text.
    const struct {
        const char* answer;
        const char* text;
    } rows[] = {
        {R"({"blocks":[{"type":"text","text":" First "},{"type":"list","content":"Second"}]})", "First\n\nSecond"},
        {R"({"data":{"blocks":[{"text":"Wrapped"}]}})", ""},
        {R"({"blocks":[{"type":"image"},"text",{"text":"  "}]})", ""},
        {R"({"session_id":"s"})", ""},
    };
    for (const auto& row : rows) {
        const QList<ChatBlock> blocks = chat_blocks::blocksOf(json_read::parse(row.answer).as_object());
        EXPECT_EQ(ai_writing::answerText(blocks), QString::fromUtf8(row.text)) << row.answer;
    }
    const boost::json::object body = ai_writing::chatBody(QStringLiteral("hi"));
    EXPECT_EQ(body.at("mode"), boost::json::value("chat"));
    EXPECT_EQ(body.at("model"), boost::json::value("auto"));
    // The key is present with a null value, so a first question carries no session.
    EXPECT_TRUE(body.at("session_id").is_null());
    EXPECT_TRUE(body.at("recent_messages").as_array().empty());
    // Outer spaces are trimmed from the request and from the existing text. When the existing text
    // is blank, as in the second call, its whole section is left out.
    EXPECT_EQ(ai_writing::composeMessage(QStringLiteral("Write notes."), QStringLiteral(" buyer pays 10% "),
                                         QStringLiteral(" Met on site ")),
              QStringLiteral("Write notes. Request: buyer pays 10%\nText so far:\nMet on site"));
    EXPECT_EQ(ai_writing::composeMessage(QStringLiteral("Write notes."), QStringLiteral("x"), QStringLiteral("  ")),
              QStringLiteral("Write notes. Request: x"));
}

class AiWritingNetworkTest : public account_tests::AccountFixture {};

TEST_F(AiWritingNetworkTest, AsksTheChatAndKeepsThePromptWhenItFails) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/zelto-chat/chat"), 200,
                        R"({"session_id":"s1","mode":"chat","blocks":[{"type":"text","text":"Buyer pays 10% now."}]})");
    AiWritingState state(QStringLiteral("Write notes."), false);
    state.setPrompt(QStringLiteral("down payment"));
    state.generate(QStringLiteral("Met on site"));
    // generate() returns before the answer is there. This is read before the event loop runs
    // again, so it shows the state during the request.
    EXPECT_EQ(state.phase(), AiWritingState::Phase::working);
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return state.phase() != AiWritingState::Phase::working; }));
    EXPECT_EQ(state.suggestion(), QStringLiteral("Buyer pays 10% now."));
    const auto sent = backend.requestsTo("POST", u"/api/zelto-chat/chat");
    // Must hold before front() is used on the list.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().header("authorization"), QByteArray("Bearer tok-7"));
    const boost::json::object body = json_read::asObject(json_read::parse(sent.front().body));
    EXPECT_TRUE(QString::fromUtf8(body.at("message").as_string().c_str()).contains(QStringLiteral("down payment")));

    // The same state object is used again, so this also checks that a failure replaces an earlier
    // success.
    backend.respondJson("POST", QStringLiteral("/api/zelto-chat/chat"), 503, R"({"message":"Busy"})");
    state.generate(QString());
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return state.phase() != AiWritingState::Phase::working; }));
    EXPECT_EQ(state.phase(), AiWritingState::Phase::failed);
    EXPECT_FALSE(state.error().isEmpty());
    EXPECT_FALSE(state.error().contains(QStringLiteral("Busy"))) << "never the service's raw answer";
    EXPECT_EQ(state.prompt(), QStringLiteral("down payment")) << "what the agent typed stays";
}

// The promise is an answer the test holds back. It is released after cancel(), which is the order
// in which a late answer could overwrite the idle state.
TEST(AiWriting, CancelDropsALateAnswerAndTestModeSendsNothing) {
    int requests = 0;
    auto gate = std::make_shared<QPromise<QString>>();
    gate->start();
    AiWritingState state(QStringLiteral("Write notes."), false, [&requests, gate](QString) -> QCoro::Task<QString> {
        ++requests;
        // The future is passed as a parameter so that it stays alive in the coroutine while the
        // answer is awaited.
        return [](QFuture<QString> answer) -> QCoro::Task<QString> { co_return co_await answer; }(gate->future());
    });
    state.setPrompt(QStringLiteral("summary"));
    state.generate(QString());
    state.cancel();
    EXPECT_EQ(state.phase(), AiWritingState::Phase::idle);
    gate->addResult(QStringLiteral("late"));
    gate->finish();
    // The waiting coroutine resumes through the event loop. Without running it, the checks below
    // would pass merely because the late answer had not arrived yet.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.phase(), AiWritingState::Phase::idle);
    EXPECT_TRUE(state.suggestion().isEmpty());

    // The sender counts its calls in the same counter as above, so a request in test mode would
    // raise it to 2.
    AiWritingState test(QStringLiteral("Write notes."), true, [&requests](QString) -> QCoro::Task<QString> {
        ++requests;
        return []() -> QCoro::Task<QString> { co_return QString(); }();
    });
    test.setPrompt(QStringLiteral("summary"));
    test.generate(QString());
    // There is no waiting in between: in test mode the suggestion is ready when generate()
    // returns.
    EXPECT_EQ(test.phase(), AiWritingState::Phase::suggested);
    EXPECT_TRUE(test.suggestion().endsWith(QStringLiteral("summary")));
    EXPECT_EQ(requests, 1) << "test mode asks nothing";
}

// The instruction given to the constructor opens the message, so the same class serves other texts
// than deal notes.
TEST(AiWriting, AnotherWritingTaskAsksInItsOwnWords) {
    QString asked;
    AiWritingState state(QStringLiteral("Write the about text of a profile."), false,
                         [&asked](QString message) -> QCoro::Task<QString> {
                             asked = message;
                             return []() -> QCoro::Task<QString> { co_return QStringLiteral("Ten years in the Marina."); }();
                         });
    state.setPrompt(QStringLiteral("about me"));
    state.generate(QStringLiteral("Agent"));
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return state.phase() != AiWritingState::Phase::working; }));
    // The whole message in its order: the instruction, then the typed request, then the text
    // already in the field.
    EXPECT_EQ(asked, QStringLiteral("Write the about text of a profile. Request: about me\nText so far:\nAgent"));
    EXPECT_EQ(state.suggestion(), QStringLiteral("Ten years in the Marina."));
    // Taken: idle again with the prompt kept, ready for another try.
    state.dismiss();
    EXPECT_EQ(state.phase(), AiWritingState::Phase::idle);
    EXPECT_TRUE(state.suggestion().isEmpty());
    EXPECT_EQ(state.prompt(), QStringLiteral("about me"));
}
