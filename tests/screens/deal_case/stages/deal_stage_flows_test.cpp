// The stage sections built offscreen from a deal case detail, their main actions driven against the
// loopback back end: the QR generation, the stage upload's status change (and its failure with a retry),
// the secondary status change, the client-KYC gate and the stage sheet on open.
#include "networks/account_test_support.h"
#include "screens/deal_case/deal_case_sections.h"
#include "screens/deal_case/stages/deal_qr_link.h"
#include "screens/deal_case/stages/deal_stage_actions.h"
#include "screens/deal_case/stages/deal_stage_flows.h"
#include "screens/deal_case/stages/deal_stage_state.h"
#include "screens/deal_case/stages/stage_view_kit.h"
#include "ui/controls/bottom_sheet.h"
#include "utils/event_bus.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace {

using namespace std::chrono_literals;

// A complete object with no comma after it, since it is spliced in as the value of a `"kyc":` key
// both by offPlan() and by the secondary upload test.
constexpr char kReadyKyc[] =
    R"({"gate":"spa","ready":true,"available":true,"customer_received":true,"customer_action_required":false})";

// offPlan() text is used on both sides: parsed here into the page's detail, and sent as it is in
// the scripted QR answers, so one builder describes the deal before and after a generation.
BookingDetailResponse detailOf(const std::string& json) {
    return BookingDetailResponse::fromJson(json_read::asObject(json_read::parse(json)));
}

// `qr`: 1 a stored link elsewhere, 2 only the token (the link is built on the public base).
std::string offPlan(std::string_view status, int qr, bool kyc = true) {
    // The `booking_detail` object stays open after the status so that a QR key can still be added
    // to it. With an empty status, `qr` 0 and `kyc` false the result is
    // `{"booking_detail":{"id":501,"deal_kind":"off_plan","status":""},"customer":{...}}`.
    std::string json = R"({"booking_detail":{"id":501,"deal_kind":"off_plan","status":")" + std::string(status) + "\"";
    // With `qr` 0 neither key is written, which is the deal before its QR exists.
    if (qr == 1) {
        json += R"(,"qr_link":"https://elsewhere.example/deal/tok501")";
    } else if (qr == 2) {
        json += R"(,"qr_token":"tok501")";
    }
    // The leading brace closes `booking_detail`, so the customer stands beside it at the top
    // level. The outermost object is closed only in the return.
    json += R"(},"customer":{"display_name":"Hind Saleh","email":"hind@buyer.example","contact_number":"+971501112233"})";
    // Without KYC the key is left out altogether rather than sent as null or as a record that is
    // not ready.
    if (kyc) {
        json += std::string(R"(,"kyc":)") + kReadyKyc;
    }
    return json + "}";
}

// A page that holds one detail and lays out one stage section in a scroll view.
class TestDealPage final : public QWidget, public DealCaseContext {
public:
    // The scroll area has to exist before rebuild(), which puts the section into it. The page is
    // really shown because named() accepts visible widgets only. After construction `builds` is 1
    // and `reloads` 0, the base the announcement test counts from.
    TestDealPage(BookingDetailResponse detail, deal_case_sections::Section section)
        : m_detail(std::move(detail)), m_section(section) {
        auto* layout = new QVBoxLayout(this);
        m_scroll = new QScrollArea(this);
        m_scroll->setWidgetResizable(true);
        layout->addWidget(m_scroll);
        resize(900, 1100);
        rebuild();
        show();
    }
    // Has to equal the `id` in the JSON the tests build, as the request bodies are checked against
    // 501.
    [[nodiscard]] std::int64_t bookingId() const override { return 501; }
    // Hands out the page's own copy, so a flow that writes through the pointer changes what the
    // next rebuild() shows.
    [[nodiscard]] BookingDetailResponse* detail() override { return &m_detail; }
    [[nodiscard]] QWidget* page() const override { return const_cast<TestDealPage*>(this); }
    // Asks the back end for nothing: it counts the call and builds again from the held detail. A
    // successful status change therefore does not by itself move the shown deal on, and tests
    // check the recorded request instead.
    void reload() override {
        ++reloads;
        rebuild();
    }
    // Swaps the whole section for a new one, so pointers to widgets of the old section must not be
    // kept across a rebuild. The page and its state stay, which is how an expanded panel or a
    // failed update carries over.
    void rebuild() override {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->addWidget(deal_case_sections::build(m_section, *this, body));
        column->addStretch(1);
        // Runs on each rebuild, not just the first, so it is up to the flow to remember which
        // status has already had its sheet. The once-per-status test depends on this repeated
        // call.
        if (m_section == deal_case_sections::Section::offPlanFlow) {
            deal_case_sections::offPlanDetailShown(*this);
        }
        // setWidget() would delete the previous body at once. Taking it out first and deleting it
        // later lets a handler of a button inside that body finish when it is what set off the
        // rebuild. On the first build there is nothing to take.
        if (QWidget* old = m_scroll->takeWidget()) {
            old->deleteLater();
        }
        m_scroll->setWidget(body);
        ++builds;
    }
    void setDetail(BookingDetailResponse detail) { m_detail = std::move(detail); }

    int reloads = 0;
    int builds = 0;

private:
    BookingDetailResponse m_detail;
    deal_case_sections::Section m_section;
    QScrollArea* m_scroll;
};

class DealStageFlowsTest : public account_tests::AccountFixture {
protected:
    // The flows are installed and the account signed in before a page is built. The accepting
    // answer for status changes is a default: a test that needs a refusal scripts the same path
    // again, and the later answer then applies.
    DealStageFlowsTest() {
        deal_stage_flows::install();
        signIn();
        backend.respondJson("POST", QStringLiteral("/api/booking-update"), 200,
                            R"({"status":true,"message":"Updated"})");
    }
    // Closes the page first and gives the event loop 20 ms for deferred deletions and late
    // callbacks, while the base fixture's back end and clock still exist.
    ~DealStageFlowsTest() override {
        m_page.reset();
        QTest::qWait(20);
    }

    // The returned reference is valid until `m_page` is reset or opened again. The short wait
    // gives work queued during construction a turn before the test looks at the page.
    TestDealPage& open(const std::string& json,
                       deal_case_sections::Section section = deal_case_sections::Section::offPlanFlow) {
        m_page = std::make_unique<TestDealPage>(detailOf(json), section);
        QTest::qWait(5);
        return *m_page;
    }

    // Runs the event loop (and the hand-driven clock's short waits) until `done`.
    bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        // The limit is measured in real time, while the flows' waits run on the hand-driven clock,
        // so advancing that clock does not use up the limit.
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done()) {
            // Callers that ignore this result simply go on, and a wait that ran out shows up in
            // their next check.
            if (elapsed.elapsed() > limit.count()) {
                return false;
            }
            QTest::qWait(1);
            // A negative value means there is nothing to advance to. A wait due in 300 ms is
            // jumped over at once, while one due in 5 s is left pending, so polling for an answer
            // does not set off long timers.
            const auto due = clock.nextDueIn();
            if (due.count() >= 0 && due <= 1s) {
                clock.advance(due);
            }
        }
        return true;
    }

    // Takes the first visible match among all descendants, the page's sheets included, so a name
    // present both in a sheet and in the section is ambiguous until closeSheets() has run. Visible
    // means shown, even if scrolled out of view. Needs an open page.
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* widget : m_page->findChildren<W*>()) {
            if (widget->accessibleName() == name && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    bool shows(const QString& text) { return named(text) != nullptr; }
    bool toasted(const QString& text) const {
        return std::find(services->toasts.begin(), services->toasts.end(), text) != services->toasts.end();
    }
    // Lists the bodies in the order received, whatever the answer was: a change refused with 500
    // or 422 counts, and so does one whose answer is still held back.
    [[nodiscard]] QList<boost::json::object> statusUpdates() const {
        QList<boost::json::object> bodies;
        for (const RecordedRequest& request : backend.requestsTo("POST", u"/api/booking-update")) {
            bodies << request.jsonBody().as_object();
        }
        return bodies;
    }
    // Belongs to the page, not to the built section, so it survives rebuild() but ends with
    // `m_page`.
    [[nodiscard]] DealStageState& stageState() { return m_page->state<DealStageState>(); }
    // Dismissing does not clear the flag at once, so this waits for it. Tests call it before
    // pressing a section button, so that named() does not pick a widget of the opening sheet.
    void closeSheets() {
        for (ZeltoBottomSheet* sheet : m_page->findChildren<ZeltoBottomSheet*>()) {
            sheet->dismiss();
        }
        until([this] { return !stageState().stageSheetOpen; });
    }

    // Null once a test has closed the page. The announcement test's callback checks for that,
    // while named(), stageState() and closeSheets() do not.
    std::unique_ptr<TestDealPage> m_page;
};

TEST_F(DealStageFlowsTest, GeneratingTheQrSetsTheReservationStepAndConfirmsOnce) {
    // The answer is the same deal with its token and a still empty status, so the status checked
    // below can only come from the separate update request.
    backend.respondJson("POST", QStringLiteral("/api/booking-generate-qr"), 200,
                        offPlan("", 2).c_str());
    TestDealPage& page = open(offPlan("", 0));
    // No QR: the stage sheet on open names step 1.
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("Step 1: Generate QR")); }));
    closeSheets();

    auto* generate = named<stage_view::StageButton>(QStringLiteral("Generate QR & Link"));
    ASSERT_NE(generate, nullptr);
    generate->activate();
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("QR Generated 🎉")); }));

    const auto generation = backend.requestsTo("POST", u"/api/booking-generate-qr");
    ASSERT_EQ(generation.size(), 1);
    EXPECT_EQ(generation[0].jsonBody().as_object().at("booking_id").to_number<std::int64_t>(), 501);
    // The 7 does not occur in the page's JSON, whose customer has just a name, an email and a
    // number.
    EXPECT_EQ(generation[0].jsonBody().as_object().at("customer_id").to_number<std::int64_t>(), 7);
    const auto bodies = statusUpdates();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0].at("id").to_number<std::int64_t>(), 501);
    EXPECT_EQ(bodies[0].at("status").as_string(), "offplan_pending_reservation");
    EXPECT_GE(page.reloads, 1);
    EXPECT_FALSE(stageState().generatingQr);
    EXPECT_FALSE(store().isLoading());
    // The answer is shown: the QR button now views the QR.
    EXPECT_TRUE(until([this] { return shows(QStringLiteral("View QR")); }));

    // "View QR" on the pop-up replaces it by the QR sheet with the deal link.
    stage_view::StageButton* view = nullptr;
    // The section may have its own "View QR" button by now, so named() could return that one.
    // Climbing the parents until a sheet is met, or until none are left, picks the button on the
    // pop-up.
    for (auto* button : m_page->findChildren<stage_view::StageButton*>()) {
        QWidget* ancestor = button;
        while (ancestor != nullptr && qobject_cast<ZeltoBottomSheet*>(ancestor) == nullptr) {
            ancestor = ancestor->parentWidget();
        }
        if (ancestor != nullptr && button->accessibleName() == QStringLiteral("View QR")) {
            view = button;
        }
    }
    ASSERT_NE(view, nullptr);
    view->activate();
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("qr code")); }));
    // The answer carried only the token, so the link is put together as the public base, `/deal/`
    // and `tok501`.
    EXPECT_EQ(named(QStringLiteral("qr code"))->property("dealLink").toString(),
              deal_qr_link::currentPublicBase() + QStringLiteral("/deal/tok501"));
}

// A missing QR brings up the step 1 sheet even for a deal already at the SPA upload. Generating
// must then send no status, because `offplan_pending_reservation` would set the deal back.
TEST_F(DealStageFlowsTest, GeneratingForAnAdvancedDealKeepsItsStatus) {
    backend.respondJson("POST", QStringLiteral("/api/booking-generate-qr"), 200,
                        offPlan("offplan_pending_spa_upload", 2).c_str());
    open(offPlan("offplan_pending_spa_upload", 0));
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("Step 1: Generate QR")); }));
    closeSheets();
    named<stage_view::StageButton>(QStringLiteral("Generate QR & Link"))->activate();
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("QR Generated 🎉")); }));
    EXPECT_TRUE(statusUpdates().isEmpty());
}

TEST_F(DealStageFlowsTest, FailedGenerationToastsAndFreesTheButton) {
    backend.respondJson("POST", QStringLiteral("/api/booking-generate-qr"), 500, R"({"message":"Server down"})");
    open(offPlan("", 0));
    // Waits for the sheet to open first; closing too early would find nothing to dismiss, and the
    // sheet could still appear over the section afterwards.
    until([this] { return stageState().stageSheetOpen; });
    closeSheets();
    named<stage_view::StageButton>(QStringLiteral("Generate QR & Link"))->activate();
    // Waits for both the toast and the cleared flag, so the test does not depend on which comes
    // first.
    ASSERT_TRUE(until([this] { return !services->toasts.empty() && !stageState().generatingQr; }));
    EXPECT_TRUE(statusUpdates().isEmpty());
    EXPECT_FALSE(store().isLoading());
    // Looked up afresh, since a rebuild during the attempt would have replaced the button pressed
    // before.
    auto* again = named<stage_view::StageButton>(QStringLiteral("Generate QR & Link"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->hasAction());
}

TEST_F(DealStageFlowsTest, UploadCompletionSetsThePendingStatusAndConfirms) {
    open(offPlan("offplan_pending_reservation", 2));
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("Step 2: Reservation Form")); }));
    closeSheets();
    auto* upload = named<stage_view::StageButton>(QStringLiteral("Upload Reservation"));
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(upload->hasAction());

    // Enters the flow at the point where the files are already uploaded, so the status request is
    // the one under test. The stage key selects the status: `reservation` gives
    // `offplan_pending_zelto_approval_reservation`.
    network_tests::drive(deal_stage_actions::offPlanUploadCompleted(*m_page, QStringLiteral("reservation")), clock);
    const auto bodies = statusUpdates();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0].at("status").as_string(), "offplan_pending_zelto_approval_reservation");
    EXPECT_TRUE(toasted(QStringLiteral("Reservation uploaded. Waiting for Zelto approval.")));
    EXPECT_TRUE(until([this] { return shows(QStringLiteral("Reservation Uploaded ✅")); }));
    EXPECT_FALSE(stageState().failedStatusUpdate.has_value());
}

TEST_F(DealStageFlowsTest, FailedStatusChangeAfterUploadIsAFailureWithRetry) {
    backend.respondJson("POST", QStringLiteral("/api/booking-update"), 500, R"({"message":"Try later"})");
    open(offPlan("offplan_pending_downpayment_upload", 2));
    until([this] { return stageState().stageSheetOpen; });
    closeSheets();

    network_tests::drive(deal_stage_actions::offPlanUploadCompleted(*m_page, QStringLiteral("downpayment")), clock);
    EXPECT_EQ(statusUpdates().size(), 1);
    EXPECT_FALSE(toasted(QStringLiteral("Downpayment uploaded. Waiting for Zelto approval.")));
    EXPECT_FALSE(shows(QStringLiteral("Downpayment Uploaded ✅")));
    // The status that could not be set is kept in the page's state, and Retry needs nothing else
    // to send it again without a second upload.
    ASSERT_TRUE(stageState().failedStatusUpdate.has_value());
    EXPECT_EQ(stageState().failedStatusUpdate->status, QStringLiteral("offplan_pending_zelto_approval_downpayment"));
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("Retry")); }));

    // Scripted before the press, so that the retry meets an accepting back end. The total of two
    // below is the refused request plus the repeated one, both with the same status.
    backend.respondJson("POST", QStringLiteral("/api/booking-update"), 200, R"({"status":true,"message":"Updated"})");
    named<stage_view::StageButton>(QStringLiteral("Retry"))->activate();
    ASSERT_TRUE(until([this] { return !stageState().failedStatusUpdate.has_value(); }));
    EXPECT_EQ(statusUpdates().size(), 2);
    EXPECT_EQ(statusUpdates()[1].at("status").as_string(), "offplan_pending_zelto_approval_downpayment");
    EXPECT_TRUE(until([this] { return !shows(QStringLiteral("Retry")); }));
}

TEST_F(DealStageFlowsTest, WithoutKycRecordNothingIsGated) {
    open(offPlan("offplan_pending_reservation", 2, false));
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("Current step 2/4")); }));
    closeSheets();
    auto* upload = named<stage_view::StageButton>(QStringLiteral("Upload Reservation"));
    ASSERT_NE(upload, nullptr);
    EXPECT_TRUE(upload->hasAction());
    EXPECT_TRUE(stageState().stageActions.at(2));
    EXPECT_FALSE(shows(QStringLiteral("Client KYC status is not available yet. Uploads wait until it loads; pull to refresh or reload.")));

    backend.respondJson("POST", QStringLiteral("/api/booking-update"), 200, R"({"status":true,"message":"Updated"})");
    // Calls the status change directly, past the buttons, to show that the action itself does not
    // hold back a deal without a KYC record either.
    const auto changed = network_tests::drive(
        deal_stage_actions::updateDealStatus(*m_page, QStringLiteral("offplan_pending_zelto_approval_reservation"),
                                             QStringLiteral("reservation")),
        clock);
    ASSERT_TRUE(changed.ok());
    EXPECT_TRUE(*changed.value);
    ASSERT_EQ(statusUpdates().size(), 1);
}

TEST_F(DealStageFlowsTest, StageSheetOnOpenShowsOncePerStatus) {
    TestDealPage& page = open(offPlan("offplan_pending_reservation", 2));
    // The sheet takes the title's name at once, its content shows a turn later.
    ASSERT_TRUE(until([this] { return shows(QStringLiteral("Current step 2/4")); }));
    EXPECT_TRUE(shows(QStringLiteral("Step 2: Reservation Form")));
    closeSheets();
    // Same page, same status: the flow is told again that the detail is shown and must not open
    // the sheet a second time.
    page.rebuild();
    QTest::qWait(10);
    EXPECT_FALSE(stageState().stageSheetOpen);

    // The jump chip opens panel 3 only once the reservation is done; the QR chip opens panel 1.
    named<stage_view::StageJumpButton>(QStringLiteral("Open QR"))->activate();
    // Expanding the panel and scrolling to it end separately, so both are awaited before the
    // panel's content is checked.
    ASSERT_TRUE(until([this] { return stageState().expandedStage == 1 && !stageState().scrollingToStage; }));
    EXPECT_TRUE(shows(QStringLiteral("View QR")));
    auto* downpayment = named<stage_view::StageJumpButton>(QStringLiteral("Open Downpayment"));
    ASSERT_NE(downpayment, nullptr);
    EXPECT_FALSE(downpayment->enabledChip());
}

TEST_F(DealStageFlowsTest, AStoredLinkOutsideTheConfiguredHostsIsNotShown) {
    open(offPlan("offplan_pending_reservation", 1));
    until([this] { return stageState().stageSheetOpen; });
    closeSheets();
    // Sets the open panel directly and rebuilds, which puts the "View QR" button of panel 1 on the
    // page without going through the jump chip.
    stageState().expandedStage = 1;
    m_page->rebuild();
    named<stage_view::StageButton>(QStringLiteral("View QR"))->activate();
    ASSERT_TRUE(until([this] {
        return shows(QStringLiteral("This deal link is not a ZELTO address, so it is not shown."));
    }));
    // The refusal covers the code and the copy button alike, so the stored link is not offered in
    // another form.
    EXPECT_FALSE(shows(QStringLiteral("qr code")));
    EXPECT_FALSE(shows(QStringLiteral("Copy link")));
}

TEST_F(DealStageFlowsTest, SecondaryUploadMovesToTheNextContract) {
    const std::string json = std::string(R"({"booking_detail":{"id":501,"deal_kind":"secondary",)") +
                             R"("status":"secondary_contract_b"},"kyc":)" + kReadyKyc + "}";
    open(json, deal_case_sections::Section::secondaryFlow);
    EXPECT_TRUE(shows(QStringLiteral("Upload Contract B")));
    EXPECT_FALSE(shows(QStringLiteral("Upload Contract A")));
    EXPECT_TRUE(shows(QStringLiteral("Commission for this deal is pending and not yet eligible for withdrawal.")));
    // Step 2 is contract B, and completing it sends the status of the following step,
    // `secondary_contract_f`.
    network_tests::drive(deal_stage_actions::secondaryUploadCompleted(*m_page, 2), clock);
    const auto bodies = statusUpdates();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0].at("status").as_string(), "secondary_contract_f");
    EXPECT_EQ(bodies[0].at("id").to_number<std::int64_t>(), 501);

    // The last step's uploads leave the status alone.
    network_tests::drive(deal_stage_actions::secondaryUploadCompleted(*m_page, 4), clock);
    EXPECT_EQ(statusUpdates().size(), 1);

    // A refused change is toasted and nothing else: the step stays active with its upload row, and its
    // next completed upload sends the change again.
    backend.respondJson("POST", QStringLiteral("/api/booking-update"), 422,
                        R"({"status":false,"message":"The deal is locked."})");
    const int reloads = m_page->reloads;
    network_tests::drive(deal_stage_actions::secondaryUploadCompleted(*m_page, 2), clock);
    EXPECT_EQ(statusUpdates().size(), 2);
    EXPECT_TRUE(toasted(QStringLiteral("The deal is locked.")));
    EXPECT_EQ(m_page->reloads, reloads) << "the shown deal case is not reloaded";
    // Unlike the off-plan flow, nothing is stored for a Retry button here; completing the upload
    // again is the way to repeat the change.
    EXPECT_FALSE(stageState().failedStatusUpdate);
    m_page->rebuild();
    EXPECT_TRUE(shows(QStringLiteral("Upload Contract B")));
    // The third request shows that an earlier refusal does not block a later attempt: one
    // accepted, then two refused.
    network_tests::drive(deal_stage_actions::secondaryUploadCompleted(*m_page, 2), clock);
    EXPECT_EQ(statusUpdates().size(), 3);
}

// A status change is announced by the request itself and once more after the page's reload has been
// started; the second announcement also comes when the page closed while the change was on its way.
TEST_F(DealStageFlowsTest, AStatusChangeIsAnnouncedAgainAfterTheReloadStartsOpenOrClosed) {
    const std::string json = std::string(R"({"booking_detail":{"id":501,"deal_kind":"secondary",)") +
                             R"("status":"secondary_contract_a"}})";
    TestDealPage& page = open(json, deal_case_sections::Section::secondaryFlow);
    // Holds the page's reload count at the moment of each announcement, or -1 if the page was
    // gone. Declared before the subscription, whose callback refers to it, so it outlives it.
    QList<int> reloadsAtEvent;
    auto subscription = appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateBookings),
                                                [&](const QVariant&) {
                                                    reloadsAtEvent << (m_page ? m_page->reloads : -1);
                                                });
    auto changed = network_tests::drive(
        deal_stage_actions::updateDealStatus(page, QStringLiteral("secondary_contract_b")), clock);
    ASSERT_TRUE(changed.ok());
    // 0 is the announcement made before the reload, 1 the one made after it had started.
    EXPECT_EQ(reloadsAtEvent, (QList<int>{0, 1}));

    // The answer is held until the page has closed.
    reloadsAtEvent.clear();
    // Shared between the test and the scripted answer, which is held as long as the flag is true.
    auto held = std::make_shared<std::atomic<bool>>(true);
    ScriptedResponse answer = ScriptedResponse::json(200, R"({"status":true,"message":"Updated"})");
    answer.heldWhile = held;
    backend.respond("POST", QStringLiteral("/api/booking-update"), answer);
    // Collects the result without blocking, because the test has to close the page while the
    // change is still running; drive() would wait for the end.
    auto outcome = std::make_shared<SharedOutcome<bool>>();
    SharedOutcome<bool>::settleFrom(
        outcome, deal_stage_actions::updateDealStatus(*m_page, QStringLiteral("secondary_contract_f")));
    // The second recorded request proves that the change has reached the back end, so the page
    // closes while the answer is outstanding and not before the request was sent.
    ASSERT_TRUE(until([&] { return statusUpdates().size() == 2; }));
    m_page.reset();
    held->store(false);
    ASSERT_TRUE(until([&] { return outcome->isSettled(); }));
    EXPECT_EQ(outcome->settledValue(), std::optional<bool>(true));
    // Both announcements arrive although there is no page left to reload, and the change still
    // reports success.
    EXPECT_EQ(reloadsAtEvent, (QList<int>{-1, -1}));
    EXPECT_TRUE(services->toasts.empty());
}

}  // namespace
