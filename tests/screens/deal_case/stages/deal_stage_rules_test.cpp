// The stage workflows' rules without a window: the off-plan status table, the panels, the quick
// navigation and the automatic stage sheet; the secondary steps; the deal link and its QR code.
#include "screens/deal_case/stages/deal_qr_link.h"
#include "screens/deal_case/stages/deal_stage_state.h"
#include "screens/deal_case/stages/offplan_workflow.h"
#include "screens/deal_case/stages/secondary_workflow.h"
#include "models/deals/deal_case_status.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <zbar.h>

namespace {

// Builds the gate the way a booking response would: the text goes through
// BookingDetailResponse::fromJson before StageGate::of reads it. A test can thus vary the "kyc"
// member alone, and leaving it out gives the case of a deal without a record.
StageGate kycGate(std::string_view json) {
    return StageGate::of(BookingDetailResponse::fromJson(json_read::asObject(json_read::parse(json))));
}

// Turns a chip kind into the wording used in the status table, so a failed comparison prints
// readable text instead of a number. The switch has no default; the return after it covers a value
// outside the listed kinds and yields an empty string, which matches no row.
const char* chipName(StageChipKind kind) {
    switch (kind) {
    case StageChipKind::complete: return "Complete";
    case StageChipKind::inProgress: return "In progress";
    case StageChipKind::pendingApproval: return "Pending Zelto approval";
    case StageChipKind::rejected: return "Rejected - upload again";
    case StageChipKind::pending: return "Pending";
    }
    return "";
}

// One expected outcome for a status. The chips of steps 2 to 4 are stored as text for
// EXPECT_STREQ, and "no step" is stored as 0 so that it can be compared with
// currentStep().value_or(0).
struct StatusRow {
    const char* status;
    const char* step2;
    const char* step3;
    const char* step4;
    int current;  // 0: none
    // Completed steps, with the QR step counted in. For "offplan_pending_spa_upload" steps 1, 2
    // and 3 are complete, which gives 3 while the current step is 4.
    int count;
    const char* upload;  // the one enabled upload, "" for none
    int pendingBoxStep;  // 0: none
};

// The status table with the QR generated (step 1 "Complete").
const StatusRow kWithQr[] = {
    {"offplan_pending_reservation", "In progress", "Pending", "Pending", 2, 1, "Upload Reservation", 0},
    {"", "In progress", "Pending", "Pending", 2, 1, "Upload Reservation", 0},
    {"pending", "In progress", "Pending", "Pending", 2, 1, "Upload Reservation", 0},
    {"offplan_pending_zelto_approval_reservation", "Pending Zelto approval", "Pending", "Pending", 2, 1,
     "Upload Reservation", 2},
    {"offplan_reservation_rejected", "Rejected - upload again", "Pending", "Pending", 2, 1, "Re-Upload Reservation", 0},
    {"offplan_pending_downpayment_upload", "Complete", "In progress", "Pending", 3, 2, "Upload Downpayment", 0},
    {"offplan_pending_zelto_approval_downpayment", "Complete", "Pending Zelto approval", "Pending", 3, 2,
     "Upload Downpayment", 3},
    {"offplan_downpayment_rejected", "Complete", "Rejected - upload again", "Pending", 3, 2, "Re-Upload Downpayment",
     0},
    {"offplan_pending_spa_upload", "Complete", "Complete", "In progress", 4, 3, "Upload SPA", 0},
    {"offplan_pending_zelto_approval_spa", "Complete", "Complete", "Pending Zelto approval", 4, 3, "Upload SPA", 4},
    {"offplan_spa_rejected", "Complete", "Complete", "Rejected - upload again", 4, 3, "Re-Upload SPA", 0},
    {"offplan_closed", "Complete", "Complete", "Complete", 0, 4, "", 0},
    {"offplan_financing_done", "Complete", "Complete", "Complete", 0, 4, "", 0},
};

}  // namespace

// Runs each row with the QR present and an open gate, so the status text alone decides the result.
// An empty status and "pending" must behave exactly like "offplan_pending_reservation". A stage
// waiting for approval keeps its upload enabled and shows its pending box as well.
TEST(OffPlanWorkflowRules, StatusTableWithQr) {
    for (const StatusRow& row : kWithQr) {
        SCOPED_TRACE(row.status);
        const OffPlanWorkflow flow(QString::fromLatin1(row.status), true, StageGate::open());
        EXPECT_STREQ(chipName(flow.chip(1)), "Complete");
        EXPECT_STREQ(chipName(flow.chip(2)), row.step2);
        EXPECT_STREQ(chipName(flow.chip(3)), row.step3);
        EXPECT_STREQ(chipName(flow.chip(4)), row.step4);
        // A finished deal has no current step. The empty optional becomes 0 here and matches the 0
        // in the two closing rows.
        EXPECT_EQ(flow.currentStep().value_or(0), row.current);
        EXPECT_EQ(flow.completedCount(), row.count);
        // Collects the label of every enabled upload instead of checking just the expected one. If
        // a second stage were enabled by mistake, the joined text would read "Upload
        // Reservation,Upload SPA" and differ from the single label in the row.
        QStringList enabled;
        for (int step = 2; step <= 4; ++step) {
            if (flow.uploadEnabled(step)) {
                enabled << flow.uploadLabel(step);
            }
            // Compares two truth values: the box has text exactly when this step is the one named
            // in the row. With pendingBoxStep 0 no step from 2 to 4 matches, so all three boxes
            // must be empty.
            EXPECT_EQ(!flow.pendingBox(step).isEmpty(), step == row.pendingBoxStep) << step;
        }
        EXPECT_EQ(enabled.join(u','), QString::fromLatin1(row.upload));
    }
}

// Repeats the same table without a QR. Step 1 then becomes the current step for every status, even
// the closed ones, while steps 3 and 4 keep the chips that the status gives them.
TEST(OffPlanWorkflowRules, WithoutQrTheQrStepLeadsAndReservationWaits) {
    for (const StatusRow& row : kWithQr) {
        SCOPED_TRACE(row.status);
        const OffPlanWorkflow flow(QString::fromLatin1(row.status), false, StageGate::open());
        EXPECT_STREQ(chipName(flow.chip(1)), "In progress");
        EXPECT_EQ(flow.currentStep(), 1);
        // Only the QR step is lost from the count. "offplan_closed" drops from 4 to 3, and
        // "offplan_pending_reservation" from 1 to 0.
        EXPECT_EQ(flow.completedCount(), row.count - 1);
        // Where the table says "In progress" for step 2 the chip is "Pending" instead.
        EXPECT_STREQ(chipName(flow.chip(2)),
                     QByteArray(row.step2) == "In progress" ? "Pending" : row.step2);
        EXPECT_STREQ(chipName(flow.chip(3)), row.step3);
        EXPECT_STREQ(chipName(flow.chip(4)), row.step4);
        // The reservation upload needs the QR whatever the status says, so it is off even in the
        // rows where the table names it as the enabled one.
        EXPECT_FALSE(flow.uploadEnabled(2));
        // std::nullopt means that no panel has been chosen yet, so the panel of the current step,
        // here the QR step, is the open one.
        EXPECT_TRUE(flow.panelOpen(1, std::nullopt));
    }
    // A later stage still opens without the QR: the SPA upload with the reservation upload disabled.
    const OffPlanWorkflow spa(QStringLiteral("offplan_pending_spa_upload"), false, StageGate::open());
    EXPECT_TRUE(spa.uploadEnabled(4));
    EXPECT_FALSE(spa.uploadEnabled(2));
    // Steps 2 and 3 are complete from the status and step 1 is not, which gives 2 although the SPA
    // stage is already open.
    EXPECT_EQ(spa.completedCount(), 2);
    const OffPlanWorkflow closed(QStringLiteral("offplan_closed"), false, StageGate::open());
    EXPECT_EQ(closed.completedCount(), 3);
    // spaDone follows the status and does not wait for the QR, so a closed deal without one still
    // reports its SPA as done.
    EXPECT_TRUE(closed.spaDone());
}

// A gate named "spa" must stop the SPA upload and leave the reservation upload alone. A response
// without a "kyc" member must stop nothing, in the off-plan and in the secondary workflow.
TEST(OffPlanWorkflowRules, KycGateHoldsOnlyItsStagesAndNothingWithoutRecord) {
    const StageGate spaGate = kycGate(R"({"booking_detail":{"id":1},"kyc":{"gate":"spa","ready":false}})");
    const OffPlanWorkflow atSpa(QStringLiteral("offplan_pending_spa_upload"), true, spaGate);
    EXPECT_FALSE(atSpa.uploadEnabled(4));
    // A disabled upload can have other causes, such as a missing QR. This check ties the refusal
    // to the gate itself.
    EXPECT_TRUE(atSpa.blockedByGate(4));
    const OffPlanWorkflow atReservation(QStringLiteral("offplan_pending_reservation"), true, spaGate);
    EXPECT_TRUE(atReservation.uploadEnabled(2));

    const StageGate missing = kycGate(R"({"booking_detail":{"id":1}})");
    EXPECT_FALSE(missing.hasRecord());
    for (const char* status : {"offplan_pending_reservation", "offplan_pending_downpayment_upload", "offplan_pending_spa_upload"}) {
        const OffPlanWorkflow noRecord(QString::fromLatin1(status), true, missing);
        // The optional can be dereferenced because each of the three statuses has a current step
        // when the QR exists: 2, 3 and 4 in this order.
        const int step = *noRecord.currentStep();
        EXPECT_TRUE(noRecord.uploadEnabled(step)) << status;
        EXPECT_FALSE(noRecord.blockedByGate(step)) << status;
    }
    // contract_f is a stage the "spa" gate would hold, so a false result here comes from the
    // absent record and not from the choice of stage.
    EXPECT_FALSE(SecondaryWorkflow(QStringLiteral("secondary_contract_f"), missing).gate().blocks(QStringLiteral("contract_f")));
}

// Checks the four quick navigation chips, where highlighting and enabling are separate answers.
// Several chips can be enabled at once, because stages already reached stay open for a visit,
// while the highlight marks where work is waiting.
TEST(OffPlanWorkflowRules, QuickNavigationTargets) {
    struct Row {
        const char* status;
        bool qr;
        // Index i stands for stage i + 1. In the row for "offplan_spa_rejected" without a QR,
        // stages 1 and 4 are both highlighted, and stage 2 is disabled although the later stages 3
        // and 4 are enabled.
        std::array<bool, 4> highlighted;
        std::array<bool, 4> enabled;
    };
    const Row rows[] = {
        {"offplan_pending_reservation", false, {true, false, false, false}, {true, false, false, false}},
        {"offplan_pending_reservation", true, {false, true, false, false}, {true, true, false, false}},
        {"offplan_reservation_rejected", true, {false, true, false, false}, {true, true, false, false}},
        {"offplan_pending_downpayment_upload", true, {false, false, true, false}, {true, true, true, false}},
        {"offplan_downpayment_rejected", true, {false, false, true, false}, {true, true, true, false}},
        {"offplan_pending_spa_upload", true, {false, false, false, true}, {true, true, true, true}},
        {"offplan_spa_rejected", false, {true, false, false, true}, {true, false, true, true}},
        {"offplan_closed", true, {false, false, false, false}, {true, true, true, true}},
    };
    for (const Row& row : rows) {
        // The same status appears with and without a QR, so the trace has to name both values to
        // identify the failing row.
        SCOPED_TRACE(std::string(row.status) + (row.qr ? " qr" : " no qr"));
        const auto chips = OffPlanWorkflow(QString::fromLatin1(row.status), row.qr, StageGate::open()).quickNav();
        for (std::size_t i = 0; i < 4; ++i) {
            // The stage numbers are 1-based and must follow the array order, since the two checks
            // below rely on position alone.
            EXPECT_EQ(chips[i].stage, int(i) + 1);
            EXPECT_EQ(chips[i].highlighted, row.highlighted[i]) << i;
            EXPECT_EQ(chips[i].enabled, row.enabled[i]) << i;
        }
    }
    const auto labels = OffPlanWorkflow(QString(), true, StageGate::open()).quickNav();
    EXPECT_EQ(labels[0].label, QStringLiteral("Open QR"));
    EXPECT_EQ(labels[3].label, QStringLiteral("Open SPA"));
}

// The second argument of panelOpen is the user's choice and has three meanings: std::nullopt
// follows the current step, 0 keeps all panels closed, and a step number opens that panel alone,
// even if the deal stands elsewhere.
TEST(OffPlanWorkflowRules, OpenPanelFollowsCurrentStepUntilChosen) {
    const OffPlanWorkflow flow(QStringLiteral("offplan_pending_downpayment_upload"), true, StageGate::open());
    EXPECT_TRUE(flow.panelOpen(3, std::nullopt));
    EXPECT_FALSE(flow.panelOpen(2, std::nullopt));
    for (int step = 1; step <= 4; ++step) {
        EXPECT_FALSE(flow.panelOpen(step, 0));
        // The deal stands at step 3, yet choosing 2 must open panel 2 and close panel 3. The
        // comparison covers both directions in one line.
        EXPECT_EQ(flow.panelOpen(step, 2), step == 2);
    }
    // A closed deal with a QR has no current step to follow, so without a choice no panel opens.
    const OffPlanWorkflow closed(QStringLiteral("offplan_closed"), true, StageGate::open());
    for (int step = 1; step <= 4; ++step) {
        EXPECT_FALSE(closed.panelOpen(step, std::nullopt));
    }
}

// The suggestion is made for two exact list names. A null string and an unknown name such as
// "gold" give false, so a new list gets no suggestion until the rule names it.
TEST(OffPlanWorkflowRules, FinancingOnlyForGreenAndNormalLists) {
    EXPECT_TRUE(OffPlanWorkflow::shouldSuggestFinancing(QStringLiteral("green_list")));
    EXPECT_TRUE(OffPlanWorkflow::shouldSuggestFinancing(QStringLiteral("normal_list")));
    EXPECT_FALSE(OffPlanWorkflow::shouldSuggestFinancing(QStringLiteral("black_list")));
    EXPECT_FALSE(OffPlanWorkflow::shouldSuggestFinancing(QString()));
    EXPECT_FALSE(OffPlanWorkflow::shouldSuggestFinancing(QStringLiteral("gold")));
}

// The sheet that opens by itself is stricter than OffPlanWorkflow::currentStep. With a QR, an
// empty or "pending" status has current step 2 but opens no sheet, and a closed deal without a QR
// has current step 1 but opens none either.
TEST(OffPlanStageSheetRules, StepOnOpen) {
    const StageGate open = StageGate::open();
    struct Row {
        const char* status;
        bool qr;
        int step;  // 0: no sheet
    };
    const Row rows[] = {
        {"offplan_pending_reservation", true, 2},
        {"offplan_pending_zelto_approval_reservation", true, 2},
        {"offplan_reservation_rejected", true, 2},
        {"offplan_pending_downpayment_upload", true, 3},
        {"offplan_downpayment_rejected", true, 3},
        {"offplan_pending_zelto_approval_spa", true, 4},
        {"", true, 0},
        {"pending", true, 0},
        {"offplan_pending_spa_upload", false, 1},
        {"", false, 1},
        {"offplan_closed", false, 0},
        {"offplan_financing_done", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        // An empty optional means that no sheet opens; value_or(0) maps it to the 0 used in the
        // rows.
        EXPECT_EQ(offplan_stage_sheet::stepOnOpen(QString::fromLatin1(row.status), row.qr, open).value_or(0), row.step);
    }
    // This record has no "ready" member, and the checks below expect it to block the SPA stage
    // just as an explicit false does.
    const StageGate spaGate = kycGate(R"({"booking_detail":{"id":1},"kyc":{"gate":"spa"}})");
    // The optional itself is tested, so this asserts that no sheet opens at all for the held
    // stage, not that it falls back to an earlier step.
    EXPECT_FALSE(offplan_stage_sheet::stepOnOpen(QStringLiteral("offplan_pending_spa_upload"), true, spaGate));
    EXPECT_EQ(offplan_stage_sheet::stepOnOpen(QStringLiteral("offplan_pending_reservation"), true, spaGate), 2);
    // The key joins deal id, status and step. A change in any of them gives a different key, so
    // what is remembered for one stage does not apply to the next.
    EXPECT_EQ(offplan_stage_sheet::openKey(77, QStringLiteral("offplan_pending_reservation"), 2),
              QStringLiteral("open_stage_77_offplan_pending_reservation_step2"));
    // Both subtitle checks use step 2; only the status differs, so the text must come from the
    // status and not from the step alone.
    EXPECT_EQ(offplan_stage_sheet::onOpenContent(2, QStringLiteral("offplan_pending_zelto_approval_reservation")).subtitle,
              QStringLiteral("Your documents are under review. You can open this stage to view them."));
    EXPECT_EQ(offplan_stage_sheet::onOpenContent(2, QStringLiteral("offplan_pending_reservation")).subtitle,
              QStringLiteral("Upload reservation form to continue."));
}

// The secondary steps follow from an exact, case-sensitive status match. "Secondary_Contract_B",
// an empty status and an off-plan status all leave every step inactive and undone.
TEST(SecondaryWorkflowRules, StepsChipsAndUploads) {
    struct Row {
        const char* status;
        std::array<bool, 4> active;
        // Index 0 is step 1. At the trustee status step 4 is active and done at once, so done does
        // not simply mean "before the active step".
        std::array<bool, 4> done;
    };
    const Row rows[] = {
        {"secondary_contract_a", {true, false, false, false}, {false, false, false, false}},
        {"secondary_contract_b", {false, true, false, false}, {true, false, false, false}},
        {"secondary_contract_f", {false, false, true, false}, {true, true, false, false}},
        {"secondary_trustee_appointment", {false, false, false, true}, {true, true, true, true}},
        {"", {false, false, false, false}, {false, false, false, false}},
        {"offplan_pending_reservation", {false, false, false, false}, {false, false, false, false}},
        {"Secondary_Contract_B", {false, false, false, false}, {false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        const SecondaryWorkflow flow(QString::fromLatin1(row.status), StageGate::open());
        for (int step = 1; step <= 4; ++step) {
            EXPECT_EQ(flow.active(step), row.active[step - 1]) << step;
            EXPECT_EQ(flow.done(step), row.done[step - 1]) << step;
            // The upload row is compared with the active flags, not the done flags, so finished
            // steps lose their row and only the active step has one.
            EXPECT_EQ(flow.hasUploadRow(step), row.active[step - 1]) << step;
        }
        // Eligibility starts at the trustee status; the three contract statuses and the unknown
        // ones must all give false.
        EXPECT_EQ(flow.commissionEligible(), QByteArray(row.status) == "secondary_trustee_appointment");
    }
    // The next statuses form a chain that ends at step 4. Each value must equal the status that
    // makes the following step active in the rows above, otherwise an upload would leave the deal
    // with no active step.
    EXPECT_EQ(SecondaryWorkflow::step(1).nextStatus, QStringLiteral("secondary_contract_b"));
    EXPECT_EQ(SecondaryWorkflow::step(2).nextStatus, QStringLiteral("secondary_contract_f"));
    EXPECT_EQ(SecondaryWorkflow::step(3).nextStatus, QStringLiteral("secondary_trustee_appointment"));
    EXPECT_TRUE(SecondaryWorkflow::step(4).nextStatus.isEmpty());

    // The default gate ("spa") holds contract F and the trustee step, not contracts A and B.
    const StageGate spaGate = kycGate(R"({"booking_detail":{"id":1},"kyc":{"gate":"spa"}})");
    EXPECT_TRUE(SecondaryWorkflow(QStringLiteral("secondary_contract_a"), spaGate).uploadEnabled(1));
    EXPECT_TRUE(SecondaryWorkflow(QStringLiteral("secondary_contract_b"), spaGate).uploadEnabled(2));
    EXPECT_FALSE(SecondaryWorkflow(QStringLiteral("secondary_contract_f"), spaGate).uploadEnabled(3));
    EXPECT_FALSE(SecondaryWorkflow(QStringLiteral("secondary_trustee_appointment"), spaGate).uploadEnabled(4));
    // No record: nothing waits.
    const StageGate missing = kycGate(R"({"booking_detail":{"id":1}})");
    EXPECT_TRUE(SecondaryWorkflow(QStringLiteral("secondary_contract_a"), missing).uploadEnabled(1));
    EXPECT_TRUE(SecondaryWorkflow(QStringLiteral("secondary_contract_f"), missing).uploadEnabled(3));
}

// Follows one record through its states to fix the order of sources: a usable stored link comes
// first, then a link built from the token, then nothing.
TEST(DealQrLinkRules, LinkFromRecordOrToken) {
    BookingData record;
    EXPECT_FALSE(deal_qr_link::hasQr(record));
    EXPECT_EQ(deal_qr_link::dealLink(record, QStringLiteral("https://zelto.example")), QString());
    record.qrToken = QStringLiteral("tok123");
    EXPECT_TRUE(deal_qr_link::hasQr(record));
    EXPECT_EQ(deal_qr_link::dealLink(record, QStringLiteral("https://zelto.example")),
              QStringLiteral("https://zelto.example/deal/tok123"));
    // Without a base the result is the bare path, so a caller that needs an absolute address must
    // supply the base.
    EXPECT_EQ(deal_qr_link::dealLink(record, QString()), QStringLiteral("/deal/tok123"));
    // The literal text "null" counts as no link, and the token link is used instead. The same text
    // in qrToken counts as no token further down.
    record.qrLink = QStringLiteral("null");
    EXPECT_EQ(deal_qr_link::dealLink(record, QStringLiteral("https://z.example")), QStringLiteral("https://z.example/deal/tok123"));
    record.qrLink = QStringLiteral("https://z.example/deal/abc");
    // The stored link is returned unchanged; neither the token nor the other base affects it.
    EXPECT_EQ(deal_qr_link::dealLink(record, QStringLiteral("https://other.example")), QStringLiteral("https://z.example/deal/abc"));
    record.qrToken = QStringLiteral("null");
    record.qrLink.reset();
    EXPECT_FALSE(deal_qr_link::hasQr(record));
}

// Only localhost with port 3000 is rewritten, under http and https alike. Scheme, host and port
// come from the base, while path and query survive: "/deal/x?y=1" is carried over whole. Port 8080
// leaves the link as it is, and a null link stays empty.
TEST(DealQrLinkRules, DevelopmentLinksTakeThePublicBase) {
    const QString base = QStringLiteral("https://zelto.example");
    EXPECT_EQ(deal_qr_link::normalizeQrLink(QStringLiteral("http://localhost:3000/deal/x?y=1"), base),
              QStringLiteral("https://zelto.example/deal/x?y=1"));
    EXPECT_EQ(deal_qr_link::normalizeQrLink(QStringLiteral("https://localhost:3000/deal/x"), base),
              QStringLiteral("https://zelto.example/deal/x"));
    EXPECT_EQ(deal_qr_link::normalizeQrLink(QStringLiteral("http://localhost:8080/deal/x"), base),
              QStringLiteral("http://localhost:8080/deal/x"));
    EXPECT_EQ(deal_qr_link::normalizeQrLink(QString(), base), QString());
}

// Generating a QR may set the reservation status only on a deal that has not passed that point. An
// empty status, "null" and "pending" count as not started.
TEST(DealQrLinkRules, GenerationNeverMovesADealBack) {
    for (const char* status : {"", "null", "offplan_pending_reservation", "pending"}) {
        EXPECT_TRUE(deal_qr_link::generationSetsReservation(QString::fromLatin1(status))) << status;
    }
    // Every known status past the reservation step, off-plan or secondary, keeps its place.
    for (const deal_case_status::StatusRow& row : deal_case_status::statusTable()) {
        // This loop walks the program's own status table, so a status added there is checked
        // without a change here. Its StatusRow is the one from deal_case_status, not the struct at
        // the top of this file.
        const QString key = QString::fromLatin1(row.key);
        EXPECT_EQ(deal_qr_link::generationSetsReservation(key), key == QStringLiteral("offplan_pending_reservation"))
            << row.key;
    }
    EXPECT_FALSE(deal_qr_link::generationSetsReservation(QStringLiteral("offplan_pending_payments")));
    for (const char* status : {"offplan_pending_zelto_approval_reservation", "offplan_reservation_rejected",
                               "offplan_pending_downpayment_upload", "offplan_pending_spa_upload",
                               "offplan_spa_rejected", "offplan_closed", "offplan_financing_done"}) {
        EXPECT_FALSE(deal_qr_link::generationSetsReservation(QString::fromLatin1(status))) << status;
        // The second rule must agree with the first: each of these statuses both refuses the reset
        // and reports itself as already advanced.
        EXPECT_TRUE(deal_qr_link::isOffplanAlreadyAdvanced(QString::fromLatin1(status))) << status;
    }
}

// A link is accepted when its scheme, host and port match a listed origin. Letter case in the host
// does not matter, nor does the trailing slash of the second origin.
TEST(DealQrLinkRules, OnlyZeltoLinksAreTrusted) {
    const QStringList origins = {QStringLiteral("https://zelto.example"), QStringLiteral("http://127.0.0.1:8787/")};
    EXPECT_TRUE(deal_qr_link::isTrustedDealLink(QStringLiteral("https://zelto.example/deal/t"), origins));
    EXPECT_TRUE(deal_qr_link::isTrustedDealLink(QStringLiteral("https://ZELTO.example/deal/t"), origins));
    EXPECT_TRUE(deal_qr_link::isTrustedDealLink(QStringLiteral("http://127.0.0.1:8787/deal/t"), origins));
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("http://zelto.example/deal/t"), origins));
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("http://127.0.0.1:9999/deal/t"), origins));
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("https://evil.example/deal/t"), origins));
    // The host must match as a whole. This one merely begins with a listed host, so a plain prefix
    // comparison would accept it.
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("https://zelto.example.evil.example/d"), origins));
    // Host and scheme match here, but the user name before the host is enough to refuse the link.
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("https://user@zelto.example/d"), origins));
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("javascript:alert(1)"), origins));
    // A relative path has no origin to compare, so it is refused even though its path looks like a
    // deal link.
    EXPECT_FALSE(deal_qr_link::isTrustedDealLink(QStringLiteral("/deal/t"), origins));
}

// shownLink adds the origin check to the choice of link. A stored link outside the origins is
// replaced only when a token can supply another one.
TEST(DealQrLinkRules, AnUntrustedStoredLinkGivesWayToTheTokenLink) {
    const QStringList origins = {QStringLiteral("http://127.0.0.1:8787/")};
    const QString base = QStringLiteral("http://127.0.0.1:8787");
    BookingData record;
    record.qrLink = QStringLiteral("https://deals.elsewhere.example/deal/tok");
    EXPECT_EQ(deal_qr_link::shownLink(record, base, origins), record.qrLink);  // no token: shown as refused
    record.qrToken = QStringLiteral("tok");
    EXPECT_EQ(deal_qr_link::shownLink(record, base, origins), QStringLiteral("http://127.0.0.1:8787/deal/tok"));
    record.qrLink = QStringLiteral("http://localhost:3000/deal/tok");
    // The stored development address must not reach the screen; the result is the same link as
    // above, on the public base.
    EXPECT_EQ(deal_qr_link::shownLink(record, base, origins), QStringLiteral("http://127.0.0.1:8787/deal/tok"));
    EXPECT_EQ(deal_qr_link::shownLink(BookingData{}, base, origins), QString());
}

namespace {

// Reads a picture back with an independent decoder and returns the text of each QR symbol found.
// An empty list means that nothing could be read.
QStringList decodeQr(const QImage& picture) {
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    pixels.reserve(gray.width() * gray.height());
    // QImage pads each scan line to a multiple of four bytes, while the scanner expects width
    // times height bytes without gaps. A picture 441 pixels wide has lines of 444 bytes, so the
    // rows are copied one by one, without their padding.
    for (int y = 0; y < gray.height(); ++y) {
        pixels.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());
    }
    zbar::ImageScanner scanner;
    // ZBAR_NONE addresses all symbologies. Switching everything off has to come before switching
    // QR codes on, or it would disable them again.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // "Y800" is the 8-bit grey format, one byte per pixel. The image refers to the buffer without
    // copying it, so pixels must outlive the scan.
    zbar::Image image(static_cast<unsigned>(gray.width()), static_cast<unsigned>(gray.height()), "Y800",
                      pixels.constData(), static_cast<unsigned long>(pixels.size()));
    scanner.scan(image);
    QStringList found;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        found << QString::fromStdString(symbol->get_data());
    }
    // Detaches the image from the local buffer before either is destroyed. The texts were copied
    // into found by then.
    image.set_data(nullptr, 0);
    return found;
}

}  // namespace

// Renders a realistic long link with a logo in the middle and reads it back. At 112 of 440 pixels
// the logo takes about 6.5 percent of the area, and the code must stay readable with the modules
// beneath it hidden.
TEST(DealQrCode, DecodesToTheLinkWithTheCentredLogo) {
    const QString link = QStringLiteral("https://zelto.example/deal/9f1c2b7e-4a51-4c1e-9d1e-2f7a8b3c4d5e");
    QImage logo(112, 112, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn on it.
    logo.fill(QColor(0xFF, 0x5A, 0x1F));
    {
        // The inner block ends the painter before the logo is handed on; an image should not be
        // read while a painter is still active on it.
        QPainter painter(&logo);
        painter.setPen(QPen(Qt::black, 10));
        painter.drawLine(20, 20, 92, 92);
    }
    const QImage code = deal_qr_link::renderQr(link, 440, 20, logo, 112);
    // Stops the test on a null image, since the size and decoding checks would only add misleading
    // failures.
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.size(), QSize(440, 440));
    // Comparing with a one-element list demands exactly one symbol with exactly this text.
    EXPECT_EQ(decodeQr(code), QStringList{link});
    // Nothing to encode: no image.
    EXPECT_TRUE(deal_qr_link::renderQr(QString(), 440, 20, logo, 112).isNull());
}

// Registering stores the action under its step number and also returns it. The test runs the
// stored one, the entry a button would look up, and counts the call through the captured
// reference.
TEST(DealStageStateRules, RegisteredActionIsTheButtonsAction) {
    DealStageState state;
    int runs = 0;
    const auto action = state.registerStageAction(2, [&runs] { ++runs; });
    ASSERT_TRUE(action);
    state.stageActions.at(2)();
    EXPECT_EQ(runs, 1);
    // Registering an empty function replaces the earlier action. The entry for step 2 can still be
    // read with at(2), but it holds nothing to call, so it has to be tested before use.
    EXPECT_FALSE(state.registerStageAction(2, {}));
    EXPECT_FALSE(state.stageActions.at(2));
}
