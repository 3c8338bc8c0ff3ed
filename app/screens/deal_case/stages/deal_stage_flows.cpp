/*
 * Builds the off-plan and the secondary stage section as fresh widget trees from the page's
 * current detail and connects their buttons to the stage actions. The widgets are not where
 * anything is remembered: the open panel, a failed status change, the QR flag and the registered
 * actions live in DealStageState, so a header tap changes that state and then rebuilds the page.
 * Callbacks that need the context hold it as a raw pointer beside a weak reference to the state's
 * lifetime, and the reference is tested before the pointer is used. An upload button hands the
 * upload a completion that runs the status change afterwards. install() gives both builders and
 * the shown hook to the deal case page.
 */
#include "screens/deal_case/stages/deal_stage_flows.h"

#include "locale/ui_copy.h"
#include "models/deals/deal_case_commission.h"
#include "models/deals/deal_case_status.h"
#include "networks/rest_apis.h"
#include "screens/deal_case/deal_case_cards.h"
#include "screens/deal_case/deal_case_sections.h"
#include "screens/deal_case/show_name_switch.h"
#include "screens/deal_case/stages/deal_qr_link.h"
#include "screens/deal_case/stages/deal_stage_actions.h"
#include "screens/deal_case/stages/deal_stage_state.h"
#include "screens/deal_case/stages/offplan_workflow.h"
#include "screens/deal_case/stages/secondary_workflow.h"
#include "screens/deal_case/stages/stage_sheets.h"
#include "screens/deal_case/stages/stage_view_kit.h"
#include "screens/deal_case/uploads/service_proof_list.h"
#include "screens/deal_case/uploads/service_proof_page.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/app_theme/app_theme.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using colors::withOpacity;

namespace deal_stage_flows {
namespace {

// One opener for the whole process, created empty on first use. The reference lets
// setFinancingOpener() replace it in place and lets a button look it up at the moment of the tap.
std::function<void(QWidget*, std::int64_t)>& financingOpener() {
    static std::function<void(QWidget*, std::int64_t)> opener;
    return opener;
}

QString copy(const QString& english) { return design::context().copy(english); }
// For texts that bring their own Arabic; copy() takes the English alone. Both literals are decoded
// as UTF-8, which the Arabic letters need.
QString pick(const char* english, const char* arabic) {
    return design::context().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Stands in for a section that has nothing to show, so that the builders return a real widget in
// every case and not null. Hidden and of zero height, it takes up no room.
QWidget* emptySection(QWidget* parent) {
    auto* empty = new QWidget(parent);
    empty->setFixedHeight(0);
    empty->hide();
    return empty;
}

// Runs a coroutine of the page without anyone waiting, unless the page's stage state is gone.
void detach(QCoro::Task<void> task, const char* what) { rest_apis::startDetached(std::move(task), what); }

// Bridges a callback to the action: `context` is a raw pointer and may dangle once the page is
// gone, so it is dereferenced only after the lifetime test. The arguments are taken by value
// because the coroutine can outlive the callback that started it. Nothing here touches the context
// after the wait.
QCoro::Task<void> completeOffPlanUpload(std::weak_ptr<void> alive, DealCaseContext* context, QString stageKey) {
    if (alive.expired()) {
        co_return;
    }
    auto completing = deal_stage_actions::offPlanUploadCompleted(*context, stageKey);
    co_await std::move(completing);
}

// Guarded like completeOffPlanUpload(), but hands on the step number, because the secondary status
// change is chosen by step and not by stage key.
QCoro::Task<void> completeSecondaryUpload(std::weak_ptr<void> alive, DealCaseContext* context, int step) {
    if (alive.expired()) {
        co_return;
    }
    auto completing = deal_stage_actions::secondaryUploadCompleted(*context, step);
    co_await std::move(completing);
}

// Runs for both labels of the QR button: the action itself decides between showing an existing QR
// and generating one.
QCoro::Task<void> generateQr(std::weak_ptr<void> alive, DealCaseContext* context) {
    if (alive.expired()) {
        co_return;
    }
    auto generating = deal_stage_actions::handleGenerateQr(*context);
    co_await std::move(generating);
}

// Takes no status or stage key: what has to be sent again is left to the action, so the retry
// button need not carry a copy that could go stale.
QCoro::Task<void> retry(std::weak_ptr<void> alive, DealCaseContext* context) {
    if (alive.expired()) {
        co_return;
    }
    auto retrying = deal_stage_actions::retryFailedStatusUpdate(*context);
    co_await std::move(retrying);
}

// Scrolling may wait, so this is a coroutine with the same lifetime test as the others, made
// before the context is used.
QCoro::Task<void> jump(std::weak_ptr<void> alive, DealCaseContext* context, int stage) {
    if (alive.expired()) {
        co_return;
    }
    auto jumping = deal_stage_sheets::scrollToStage(*context, stage);
    co_await std::move(jumping);
}

// The chip beside a step.
QWidget* chipFor(StageChipKind kind, bool active, bool done, QWidget* parent) {
    // Two kinds override the chip's text and colour. The remaining kinds share the default branch,
    // where `active` and `done` alone determine what the chip shows.
    switch (kind) {
    case StageChipKind::pendingApproval:
        return deal_case_cards::statusChip(active, done, parent, copy(QStringLiteral("Pending Zelto approval")),
                                           stage_view::orange());
    case StageChipKind::rejected:
        return deal_case_cards::statusChip(active, done, parent, copy(QStringLiteral("Rejected - upload again")),
                                           stage_view::red());
    default:
        return deal_case_cards::statusChip(active, done, parent);
    }
}

// The failed status change with its retry.
QWidget* retryBox(DealCaseContext& context, const DealStageState::FailedStatusUpdate& failed, QWidget* parent) {
    auto* box = new stage_view::StageBox(withOpacity(stage_view::red(), 0.08), withOpacity(stage_view::red(), 0.35),
                                         14, parent);
    box->setObjectName(QStringLiteral("deal_status_retry"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new stage_view::IconView(QStringLiteral("priority_high"), 18, stage_view::red(), box), 0,
                   Qt::AlignTop);
    row->addWidget(stage_view::label(failed.message, stage_view::style(12), box), 1);
    column->addLayout(row);
    auto* again = new stage_view::StageButton(copy(QStringLiteral("Retry")), box);
    again->setColors(design::palette().primary, design::palette().onPrimary);
    // `failed` is deliberately not captured: it refers into the state's optional, which may be
    // reset or replaced before the tap. The context pointer with the lifetime reference is enough.
    DealCaseContext* page = &context;
    const std::weak_ptr<void> alive = context.state<DealStageState>().lifetime();
    again->setAction([page, alive] { detach(retry(alive, page), "Deal status retry"); });
    column->addWidget(again);
    return box;
}

// A stage panel: the box with its tappable header, and the body when open.
class StagePanelHeader final : public TapControl {
public:
    // `header` arrives without a parent. Adding it to this control's layout makes it a child, so
    // from then on it is deleted together with the control.
    StagePanelHeader(QWidget* header, bool open, QWidget* parent) : TapControl(parent, 0.99) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(8);
        row->addWidget(header, 1);
        row->addWidget(new stage_view::IconView(open ? QStringLiteral("keyboard_arrow_up")
                                                     : QStringLiteral("keyboard_arrow_down"),
                                                22, design::palette().textPrimary, this),
                       0, Qt::AlignVCenter);
        setFocusRingRadius(24);
    }

protected:
    // Nothing to paint: the title, the chip and the arrow are child widgets, and the StageBox
    // around the header supplies the surface.
    void paintContent(QPainter&) override {}
};

// Takes over `body`, which must have no parent yet: an open panel adopts it through the layout, a
// closed one deletes it. Callers must not use `body` afterwards. `step` must be 1 to 4, since it
// also indexes the panel array.
QWidget* stagePanel(DealCaseContext& context, const OffPlanWorkflow& flow, int step, QWidget* body, QWidget* parent) {
    DealStageState& state = context.state<DealStageState>();
    const bool open = flow.panelOpen(step, state.expandedStage);
    const ColorScheme& scheme = design::theme().scheme;
    auto* panel = new stage_view::StageBox(scheme.surfaceContainerLow,
                                           open ? withOpacity(design::palette().primary, 0.55) : scheme.outlineVariant,
                                           24, parent);
    panel->setObjectName(QStringLiteral("deal-stage-panel-") + QString::number(step));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Created without a parent on purpose; StagePanelHeader's layout adopts it below.
    auto* headerContent = new QWidget;
    auto* headerColumn = new QVBoxLayout(headerContent);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(6);
    const OffPlanStage& info = OffPlanWorkflow::stage(step);
    headerColumn->addWidget(stage_view::stepHeader(step, copy(info.title), headerContent));
    auto* chipRow = new QHBoxLayout;
    chipRow->addWidget(chipFor(flow.chip(step), flow.active(step), flow.done(step), headerContent));
    chipRow->addStretch(1);
    headerColumn->addLayout(chipRow);
    auto* header = new StagePanelHeader(headerContent, open, panel);
    header->setObjectName(QStringLiteral("deal-stage-") + QString::number(step));
    header->setAccessibleName(copy(info.title));
    header->setAccessibleDescription(open ? copy(QStringLiteral("Expanded")) : copy(QStringLiteral("Collapsed")));
    DealCaseContext* page = &context;
    const std::weak_ptr<void> alive = state.lifetime();
    // `open` is the value from this layout, which stays right because every toggle rebuilds the
    // panels with new headers.
    QObject::connect(header, &TapControl::tapped, header, [page, alive, step, open] {
        if (alive.expired()) {
            return;
        }
        // Closing stores 0 and does not reset the optional, because an unset value means the
        // current step's panel and would open it again. Tapping the closed panel 3 stores 3;
        // tapping it again, now laid out as open, stores 0 and leaves none open. The state has to
        // be written before the rebuild, which reads it.
        page->state<DealStageState>().expandedStage = open ? 0 : step;
        page->rebuild();
    });
    column->addWidget(header);
    if (open) {
        auto* bodyHolder = new QWidget(panel);
        auto* bodyLayout = new QVBoxLayout(bodyHolder);
        bodyLayout->setContentsMargins(14, 0, 14, 14);
        bodyLayout->addWidget(body);
        column->addWidget(bodyHolder);
    } else {
        // A closed panel's body was never given a parent, so it would leak if it were not deleted
        // here. It is built all the same because building it registers the step's primary action;
        // that action captures no widget of the body and stays usable after the delete.
        delete body;
    }
    // Steps count from 1 and the array from 0, so step 3 goes to index 2. The entries are
    // QPointers and turn null by themselves when a later layout destroys the panel.
    state.stagePanels[static_cast<std::size_t>(step - 1)] = panel;
    return panel;
}

// Body of step 1, returned without a parent for stagePanel() to adopt or delete. `open` affects
// only the name switch; the button's action is registered either way.
QWidget* qrPanelBody(DealCaseContext& context, const BookingDetailResponse& detail, const OffPlanWorkflow& flow,
                     bool open) {
    DealStageState& state = context.state<DealStageState>();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(stage_view::label(
        copy(QStringLiteral("Generate a QR for this deal and choose if your name appears on the deal page.")),
        deal_case_cards::secondaryTextStyle(12), body));

    auto* client = new stage_view::StageBox(withOpacity(design::palette().surfaceCard, 0.60), QColor(), 14, body);
    auto* clientColumn = new QVBoxLayout(client);
    clientColumn->setContentsMargins(10, 10, 10, 10);
    clientColumn->setSpacing(6);
    clientColumn->addWidget(stage_view::label(pick("Client details", "تفاصيل العميل"), stage_view::style(13, 700), client));
    // Without a customer the box keeps its heading and the QR question but has no detail lines. A
    // missing field is turned into an empty string first, so missing and empty both drop their
    // line.
    if (detail.customer) {
        const auto line = [&](const QString& text) {
            clientColumn->addWidget(stage_view::label(text, deal_case_cards::secondaryTextStyle(12), client));
        };
        const QString name = detail.customer->displayName.value_or(QString());
        const QString email = detail.customer->email.value_or(QString());
        const QString mobile = detail.customer->contactNumber.value_or(QString());
        if (!name.isEmpty()) {
            line(pick("Name", "الاسم") + QStringLiteral(": ") + name);
        }
        if (!email.isEmpty()) {
            // This label already ends in a colon in both languages, so only a space is added,
            // unlike the name and the mobile number.
            line(pick("Email:", "البريد الإلكتروني:") + u' ' + email);
        }
        if (!mobile.isEmpty()) {
            line(pick("Mobile", "المتحرك") + QStringLiteral(": ") + mobile);
        }
    }
    clientColumn->addWidget(stage_view::label(
        flow.qrDone() ? copy(QStringLiteral("QR ready for this deal."))
                      : pick("Do you want to generate a QR/link for this deal now?", "هل تريد إنشاء QR/رابط لهذه الصفقة الآن؟"),
        stage_view::style(12, 600), client));
    auto* qrButton = new stage_view::StageButton(flow.qrDone() ? pick("View QR", "عرض QR")
                                                               : pick("Generate QR & Link", "إنشاء QR ورابط"),
                                                 client);
    qrButton->setObjectName(QStringLiteral("deal_qr_button"));
    qrButton->setIcon(QStringLiteral("qr_code"));
    qrButton->setColors(design::palette().primary, design::palette().onPrimary);
    qrButton->setBusy(state.generatingQr);
    if (state.generatingQr) {
        // Replaces the action of step 1 by an empty one, so that code starting it through
        // `stageActions` cannot begin a second generation while one runs. Such code must test the
        // function before calling it: invoking an empty std::function throws.
        state.registerStageAction(1, {});
        qrButton->setAction({});
        // Busy, not disabled: keep the primary look while the generation runs.
        qrButton->setInteractive(false);
    } else {
        DealCaseContext* page = &context;
        const std::weak_ptr<void> alive = state.lifetime();
        // registerStageAction() returns the function it stored, so the button and the
        // `stageActions` entry run the same code.
        qrButton->setAction(state.registerStageAction(1, [page, alive] { detach(generateQr(alive, page), "Deal QR"); }));
    }
    clientColumn->addWidget(qrButton);
    column->addWidget(client);
    if (open) {
        // Only a shown switch: it reads and saves the page's flag.
        column->addWidget(new ShowNameOnDealSwitch(context, body));
    }
    return body;
}

// Body of steps 2 to 4, returned without a parent like the QR body. Every path registers an action
// for `step`, an empty one when the upload is not enabled.
QWidget* uploadPanelBody(DealCaseContext& context, const BookingDetailResponse& detail, const OffPlanWorkflow& flow,
                         int step) {
    DealStageState& state = context.state<DealStageState>();
    const OffPlanStage& info = OffPlanWorkflow::stage(step);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(stage_view::label(copy(info.description), deal_case_cards::secondaryTextStyle(12), body));
    if (step == 2 && !flow.qrDone()) {
        column->addWidget(stage_view::miniInfoBox(stage_view::grey(), QStringLiteral("qr_code"),
                                                  copy(QStringLiteral("Generate QR first to unlock reservation upload.")),
                                                  body));
    }
    // Picks the proofs that belong to this stage. A proof without a stage is compared as an empty
    // string and so does not show under a named stage. The matches are copied, which leaves the
    // page's detail untouched when the vector is moved into the list widget.
    std::vector<ServiceProof> proofs;
    if (detail.serviceProof) {
        for (const ServiceProof& proof : *detail.serviceProof) {
            if (proof.stage.value_or(QString()) == info.stageKey) {
                proofs.push_back(proof);
            }
        }
    }
    if (!proofs.empty()) {
        column->addWidget(new ServiceProofListWidget(std::move(proofs), body));
    }
    auto* upload = new stage_view::StageButton(copy(flow.uploadLabel(step)), body);
    upload->setObjectName(QStringLiteral("deal_upload_") + info.stageKey);
    upload->setIcon(QStringLiteral("upload_file"));
    upload->setColors(design::palette().primary, design::palette().onPrimary);
    if (flow.uploadEnabled(step)) {
        DealCaseContext* page = &context;
        const std::weak_ptr<void> alive = state.lifetime();
        const QString stageKey = info.stageKey;
        upload->setAction(state.registerStageAction(step, [page, alive, stageKey] {
            // The lifetime comes first because `page` may dangle, and only then may it be asked
            // for its widget and detail. The detail is fetched again at the tap, not captured,
            // since the one used for this layout may have been replaced by a reload.
            if (alive.expired() || page->page() == nullptr || page->detail() == nullptr) {
                return;
            }
            // The completion hands back the task, so the upload can wait for the status change. It
            // tests the lifetime once more, because the page may close while the upload is open.
            stage_upload::open(page->page(), *page->detail(), stageKey,
                               [page, alive, stageKey] { return completeOffPlanUpload(alive, page, stageKey); });
        }));
    } else {
        upload->setAction(state.registerStageAction(step, {}));
    }
    column->addWidget(upload);
    // An empty text means that nothing is pending for this step, and the box is left out.
    if (const QString pending = flow.pendingBox(step); !pending.isEmpty()) {
        column->addWidget(stage_view::miniInfoBox(stage_view::orange(), QStringLiteral("hourglass_empty"), copy(pending),
                                                  body));
    }
    if (step == 4 && flow.spaDone()) {
        column->addWidget(stage_view::miniInfoBox(stage_view::green(), QStringLiteral("verified"),
                                                  copy(QStringLiteral("Congrats, Deal closed")), body));
        // The developer's tier decides whether financing is offered. If it is not, the button
        // still appears with the reason as its label, but gets no action.
        const bool offered = OffPlanWorkflow::shouldSuggestFinancing(deal_case_commission::developerTier(detail));
        auto* financing = new stage_view::StageButton(
            offered ? copy(QStringLiteral("Open Financing"))
                    : copy(QStringLiteral("Financing not available, Developer Black Listed")),
            body);
        financing->setObjectName(QStringLiteral("deal_financing"));
        if (offered) {
            financing->setColors(stage_view::teal(), colors::contrastOn(stage_view::teal()));
            QWidget* pageWidget = context.page();
            const std::int64_t bookingId = context.bookingId();
            // This action needs just the page widget and the booking id, so it captures a QPointer
            // and a plain number in place of the context; the QPointer is null once the page
            // widget is destroyed.
            QPointer<QWidget> from(pageWidget);
            financing->setAction([from, bookingId] {
                if (!from) {
                    return;
                }
                // Looked up at the tap and not at layout, so an opener set after the section was
                // built still takes effect. Without one the agent gets a toast.
                if (const auto& opener = financingOpener()) {
                    opener(from, bookingId);
                } else {
                    main::services()->showToast(
                        copy(QStringLiteral("Financing is not available in this version yet.")));
                }
            });
        }
        column->addWidget(financing);
    }
    return body;
}

}  // namespace

// Order matters here: the workflow is worked out first from status, QR and gate, and the header,
// quick navigation and panels then all read that one object, so they agree with each other.
QWidget* buildOffPlanFlow(DealCaseContext& context, QWidget* parent) {
    const BookingDetailResponse* detail = context.detail();
    if (detail == nullptr || !detail->bookingDetail) {
        return emptySection(parent);
    }
    DealStageState& state = context.state<DealStageState>();
    // The raw status is normalized before the workflow sees it, so the step logic works on the
    // normalized form. The secondary section passes its raw status on unchanged.
    const QString status = deal_case_status::normalizeOffplanStatusForUI(deal_case_status::rawStatus(*detail));
    const StageGate gate = StageGate::of(*detail);
    const OffPlanWorkflow flow(status, deal_qr_link::hasQr(*detail->bookingDetail), gate);

    QVBoxLayout* column = nullptr;
    QWidget* card = deal_case_cards::sectionCard(&column, parent);
    card->setObjectName(QStringLiteral("deal_offplan_flow"));
    // sectionCard() returns the card and hands out its column through the pointer. The contents
    // are parented to the widget that carries the column, without assuming that this is the card
    // itself.
    QWidget* inside = column->parentWidget();
    column->setSpacing(0);
    column->addWidget(stage_view::label(pick("Off-plan workflow", "مسار صفقات على المخطط"), stage_view::style(16, 700),
                                        inside));
    column->addSpacing(4);
    column->addWidget(stage_view::label(
        copy(QStringLiteral("Generate QR → Upload documents → wait for Zelto approval at each step.")),
        deal_case_cards::secondaryTextStyle(11), inside));
    column->addSpacing(12);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(stage_view::label(copy(QStringLiteral("Steps complete")), deal_case_cards::secondaryTextStyle(12),
                                          inside, false),
                        1);
    auto* count = stage_view::label(QString::number(flow.completedCount()) + QStringLiteral("/4"),
                                    stage_view::style(13, 700), inside, false);
    count->setObjectName(QStringLiteral("deal_steps_complete"));
    countRow->addWidget(count);
    column->addLayout(countRow);
    column->addSpacing(6);
    // Dividing by 4.0 keeps the fraction: 3 completed steps give 0.75, next to the label "3/4".
    // With an integer 4 the track would stay at 0 until the last step was done.
    auto* progress = new stage_view::ProgressTrack(flow.completedCount() / 4.0, 6, 8, inside);
    progress->setObjectName(QStringLiteral("deal_steps_progress"));
    column->addWidget(progress);
    column->addSpacing(12);

    auto* nav = new stage_view::WrapRow(inside);
    nav->setObjectName(QStringLiteral("deal_stage_quick_nav"));
    DealCaseContext* page = &context;
    const std::weak_ptr<void> alive = state.lifetime();
    // The stage number is copied for each chip, because the action runs long after the loop
    // variable is gone.
    for (const StageJumpChip& chip : flow.quickNav()) {
        const int stage = chip.stage;
        nav->add(new stage_view::StageJumpButton(
            stage_view::dynamicText(chip.label), chip.highlighted, chip.enabled,
            [page, alive, stage] { detach(jump(alive, page, stage), "Deal stage jump"); }, nav));
    }
    column->addWidget(nav);
    column->addSpacing(14);

    // Placed above the panels and outside them, so the failure and its retry stay visible
    // whichever panel is open, or when none is.
    if (state.failedStatusUpdate) {
        column->addWidget(retryBox(context, *state.failedStatusUpdate, inside));
        column->addSpacing(12);
    }

    // Must come before the panels are built, since their bodies register the actions. No action of
    // the previous layout survives, and after the loop the map holds one entry for each of the
    // steps 1 to 4.
    state.stageActions.clear();
    for (int step = 1; step <= 4; ++step) {
        // Step 1 has to know in advance whether it will be open, because its name switch may exist
        // only while shown. stagePanel() asks panelOpen() again with the same values, as
        // `expandedStage` does not change during the loop, so both get the same answer.
        QWidget* body = step == 1 ? qrPanelBody(context, *detail, flow, flow.panelOpen(1, state.expandedStage))
                                  : uploadPanelBody(context, *detail, flow, step);
        column->addWidget(stagePanel(context, flow, step, body, inside));
        column->addSpacing(12);
    }
    return card;
}

// Simpler than the off-plan section: the steps are always laid out in full, with no panels to open
// and no registered actions. The stage state is used here only for its lifetime reference.
QWidget* buildSecondaryFlow(DealCaseContext& context, QWidget* parent) {
    const BookingDetailResponse* detail = context.detail();
    if (detail == nullptr || !detail->bookingDetail) {
        return emptySection(parent);
    }
    DealStageState& state = context.state<DealStageState>();
    const StageGate gate = StageGate::of(*detail);
    const SecondaryWorkflow flow(deal_case_status::rawStatus(*detail), gate);

    QVBoxLayout* column = nullptr;
    QWidget* card = deal_case_cards::sectionCard(&column, parent);
    card->setObjectName(QStringLiteral("deal_secondary_flow"));
    QWidget* inside = column->parentWidget();
    column->setSpacing(0);
    column->addWidget(stage_view::label(pick("Secondary workflow", "مسار إعادة البيع"), stage_view::style(16, 700), inside));
    column->addSpacing(4);
    column->addWidget(stage_view::label(pick("Upload contracts and trustee office documents step by step.",
                                             "ارفع العقود ومستندات مكتب أمين التسجيل خطوة بخطوة."),
                                        deal_case_cards::secondaryTextStyle(11), inside));
    column->addSpacing(16);
    const bool english = deal_case_cards::english();
    DealCaseContext* page = &context;
    const std::weak_ptr<void> alive = state.lifetime();
    for (const SecondaryStep& step : SecondaryWorkflow::steps()) {
        auto* row = new QHBoxLayout;
        const QString title = english ? step.title : step.titleArabic;
        row->addWidget(stage_view::stepHeader(step.step, title, inside), 1);
        row->addWidget(deal_case_cards::statusChip(flow.active(step.step), flow.done(step.step), inside), 0,
                       Qt::AlignVCenter);
        column->addLayout(row);
        column->addSpacing(4);
        if (step.step == 4) {
            column->addWidget(stage_view::label(
                pick("After trustee appointment and documents are uploaded, commission can be released to your wallet.",
                     "بعد رفع موعد أمين التسجيل والمستندات، يمكن تحرير العمولة إلى محفظتك."),
                deal_case_cards::secondaryTextStyle(11), inside));
            column->addSpacing(4);
        }
        // Not every step need have an upload; one without it shows just its header, its chip and
        // any note.
        if (flow.hasUploadRow(step.step)) {
            auto* uploadRow = new stage_view::StageBox(withOpacity(design::palette().surfaceCard, 0.70), QColor(), 14,
                                                       inside);
            uploadRow->setObjectName(QStringLiteral("deal_secondary_upload_") + step.stageKey);
            auto* rowLayout = new QHBoxLayout(uploadRow);
            rowLayout->setContentsMargins(10, 8, 10, 8);
            rowLayout->setSpacing(8);
            const QString label = english ? step.uploadLabel : ui_copy::zeltoArabicDynamicCopy(step.uploadLabelArabic);
            rowLayout->addWidget(stage_view::label(label, stage_view::style(13), uploadRow), 1);
            auto* button = new stage_view::StageButton(pick("Upload / View", "رفع / عرض"), uploadRow);
            button->setObjectName(QStringLiteral("deal_secondary_upload_button_") + step.stageKey);
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            button->setCompact(true);
            button->setColors(design::palette().primary, design::palette().onPrimary);
            // A step whose upload is not enabled keeps its button, but without an action.
            if (flow.uploadEnabled(step.step)) {
                const QString stageKey = step.stageKey;
                const int number = step.step;
                // Same order of tests as in the off-plan upload: lifetime, then page widget, then
                // the detail as it is at the tap.
                button->setAction([page, alive, stageKey, number] {
                    if (alive.expired() || page->page() == nullptr || page->detail() == nullptr) {
                        return;
                    }
                    const BookingDetailResponse& shown = *page->detail();
                    // The stage key is passed only when the detail carries a KYC record; otherwise
                    // the upload is opened with no key. Because the current detail is asked, a
                    // record that arrived after this layout counts.
                    std::optional<QString> key;
                    if (shown.kyc) {
                        key = stageKey;
                    }
                    // Carries the step number, from which the next status is chosen, even when no
                    // stage key was passed to the upload.
                    stage_upload::open(page->page(), shown, key, [page, alive, number]() -> QCoro::Task<void> {
                        return completeSecondaryUpload(alive, page, number);
                    });
                });
            }
            column->addSpacing(4);
            rowLayout->addWidget(button);
            column->addWidget(uploadRow);
            column->addSpacing(4);
        }
        // The gap is 12 between steps and 8 after step 4, where the commission note follows.
        column->addSpacing(step.step < 4 ? 12 : 8);
    }
    auto* note = new stage_view::StageBox(withOpacity(design::palette().surfaceCard, 0.70), QColor(), 14, inside);
    note->setObjectName(QStringLiteral("deal_commission_note"));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(10, 10, 10, 10);
    noteRow->setSpacing(8);
    // The icon's colour and the text below depend on the same eligibility test, so they cannot
    // contradict each other. The note only reports; nothing is released from here.
    noteRow->addWidget(new stage_view::IconView(QStringLiteral("account_balance_wallet"), 20,
                                                flow.commissionEligible() ? stage_view::green() : design::palette().primary,
                                                note),
                       0, Qt::AlignTop);
    noteRow->addWidget(
        stage_view::label(flow.commissionEligible()
                              ? pick("Commission for this deal is now eligible to withdraw from your wallet (handled by "
                                     "backend).",
                                     "أصبحت عمولة هذه الصفقة مؤهلة للسحب من محفظتك (تتم معالجتها عبر الواجهة الخلفية).")
                              : pick("Commission for this deal is pending and not yet eligible for withdrawal.",
                                     "عمولة هذه الصفقة قيد الانتظار وليست مؤهلة للسحب بعد."),
                          deal_case_cards::secondaryTextStyle(11), note),
        1);
    column->addWidget(note);
    return card;
}

void offPlanDetailShown(DealCaseContext& context) { deal_stage_sheets::maybeShowStageSheetOnOpen(context); }

// Also reaches "Open Financing" buttons that are already on screen, since they look the opener up
// when tapped. Passing an empty function brings the toast back.
void setFinancingOpener(std::function<void(QWidget*, std::int64_t)> opener) { financingOpener() = std::move(opener); }

// Has to run before a page can show these sections. The builders and the hook are plain functions
// that get the context with each call, so the registration holds on to no page.
void install() {
    deal_case_sections::setBuilder(deal_case_sections::Section::offPlanFlow, &buildOffPlanFlow);
    deal_case_sections::setBuilder(deal_case_sections::Section::secondaryFlow, &buildSecondaryFlow);
    deal_case_sections::setOffPlanDetailShown(&offPlanDetailShown);
}

}  // namespace deal_stage_flows
