// The referral and concierge wizards in their sheets.
#include "screens/service_requests/apply_wizards.h"

#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "screens/service_requests/request_frame.h"
#include "screens/service_requests/wizard_kit.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/checked_integer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QVariantAnimation>

namespace {

// Without a file picker on the platform the result is an empty list, which addPicked treats like a
// cancelled dialog: no toast and no change.
QCoro::Task<QStringList> pickAnyFiles() {
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        co_return QStringList{};
    }
    platform::FilePickOptions options;
    options.allowMultiple = true;
    QCoro::Task<QStringList> picking = picker->pickFiles(std::move(options));
    co_return co_await std::move(picking);
}

// The application is taken by value and the api object is a local, so both live in the coroutine
// frame until the reply arrives, whatever happens to the wizard meanwhile. The other two senders
// follow the same pattern.
QCoro::Task<ZeltoServiceRequest> sendReferral(ReferApplication application) {
    const ZeltoRemoteApi api;
    co_return co_await api.applyRefer(std::move(application));
}

QCoro::Task<ZeltoServiceRequest> sendConcierge(ConciergeApplication application) {
    const ZeltoRemoteApi api;
    co_return co_await api.applyConcierge(std::move(application));
}

QCoro::Task<void> sendFiles(std::int64_t id, QStringList files, network_utils::UploadOptions options) {
    const ZeltoRemoteApi api;
    co_await api.uploadFiles(id, std::move(files), std::move(options));
}

// The referral wizard's amber, the concierge wizard's theme secondary and the neutral tone, each read
// when painting.
QColor referAccent() {
    return request_frame::typeAccent(RequestType::refer);
}

QColor conciergeAccent() {
    return design::theme().scheme.secondary;
}

QColor neutralAccent() {
    return design::palette().textSecondary;
}

QString wizardCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// For the review card alone: the fallback text is shown there, while application() reads the
// fields itself, so "Not added" is never sent as a value.
QString trimmedOr(const WizardTextField* field, const QString& fallback) {
    const QString text = field->text().trimmed();
    return text.isEmpty() ? fallback : text;
}

QVBoxLayout* pageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    return column;
}

// The step pages move as one horizontal strip, over 260 ms, easing out: the page left goes out by a full
// width (drawn from its picture) while the page coming in takes its place from the side it comes from.
void movePages(QWidget* leaving, const QPixmap& leftPicture, QWidget* coming, bool forward) {
    // The stack has already switched pages when this runs, so returning early still leaves the
    // right page showing, just without the movement.
    if (coming == nullptr || kivo_motion::reduceMotion(coming)) {
        return;
    }
    const bool rtl = coming->layoutDirection() == Qt::RightToLeft;
    const int width = std::max(1, coming->width());
    // 1 brings the new page in from the right, -1 from the left. Forward gives 1 in a
    // left-to-right layout and -1 in a right-to-left one; going back is the opposite in each.
    const int sign = (forward != rtl) ? 1 : -1;
    // Read before the page is shifted, because both the movement and the final position are
    // measured from it.
    const QPoint home = coming->pos();
    QLabel* left = nullptr;
    // The stack hides the page being left, so a picture of it moves instead. The label belongs to
    // the stack, beside the pages, and lets mouse events through. Without a picture just the new
    // page moves.
    if (leaving != nullptr && !leftPicture.isNull()) {
        left = new QLabel(coming->parentWidget());
        left->setObjectName(QStringLiteral("wizard-page-leaving"));
        left->setTextFormat(Qt::PlainText);
        left->setAttribute(Qt::WA_TransparentForMouseEvents);
        left->setPixmap(leftPicture);
        // The grabbed picture can hold more pixels than the page has layout units: at a ratio of
        // 2, a 600-wide page gives 1200 pixels. The label needs the 600, or it would be twice the
        // page's size.
        left->setGeometry(QRect(home, leftPicture.deviceIndependentSize().toSize()));
        left->show();
    }
    auto* move = new QVariantAnimation(coming);
    move->setDuration(260);
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->setStartValue(0.0);
    move->setEndValue(1.0);
    // Either widget can be deleted while the animation runs, so the handlers hold guarded pointers
    // and test them before each move.
    QPointer<QWidget> page(coming);
    QPointer<QLabel> picture(left);
    // Both move by the same rounded distance, so they stay exactly one width apart. With a width
    // of 600 and a value of 0.25, travelled is 150: going forward, the new page stands at home +
    // 450 and the picture at home - 150.
    QObject::connect(move, &QVariantAnimation::valueChanged, coming, [page, picture, home, width, sign](const QVariant& value) {
        const int travelled = checked_integer::clamped<int>(value.toDouble() * width, checked_integer::Rounding::nearest);
        if (page) {
            page->move(home + QPoint(sign * (width - travelled), 0));
        }
        if (picture) {
            picture->move(home - QPoint(sign * travelled, 0));
        }
    });
    // Puts the page exactly at home and removes the picture, which would otherwise stay in the
    // stack as a stray child.
    QObject::connect(move, &QVariantAnimation::finished, coming, [page, picture, home] {
        if (page) {
            page->move(home);
        }
        if (picture) {
            picture->deleteLater();
        }
    });
    // The same place the value 0.0 gives, set before the start so that the page does not first
    // appear at home and then jump aside.
    coming->move(home + QPoint(sign * width, 0));
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

// Plain functions that hold no state between calls: the three senders create their own api object
// each time. Another client can be passed to open to replace any of them.
ApplyWizardClient ApplyWizardClient::backEnd() {
    return {&sendReferral, &sendConcierge, &sendFiles, &pickAnyFiles};
}

// ---- The shared frame -------------------------------------------------------------------------------

ApplyWizard::ApplyWizard(ApplyWizardClient client, ZeltoBottomSheet* sheet)
    : m_client(std::move(client)), m_sheet(sheet) {
    ApplyWizardFlow::Hooks hooks;
    hooks.upload = m_client.upload;
    hooks.toast = [](const QString& text) { page_toast::show(text, AppToastType::info); };
    // The hooks and button callbacks below capture this guarded pointer instead of the raw this,
    // because a coroutine or a widget waiting to be deleted may still call them after the wizard
    // is gone.
    QPointer<ApplyWizard> self(this);
    hooks.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    // Closing needs both the wizard and its sheet to exist still. The id travels as a qlonglong in
    // the QVariant; a request without an id closes with an invalid QVariant.
    hooks.close = [self](std::optional<std::int64_t> id) {
        if (self && self->m_sheet) {
            self->m_sheet->close(id ? QVariant::fromValue<qlonglong>(*id) : QVariant());
        }
    };
    hooks.errorText = [](const std::exception& error) { return main::services()->errorText(error); };
    hooks.sizeOf = [](const QString& path) { return QFileInfo(path).size(); };
    m_flow = std::make_unique<ApplyWizardFlow>(std::move(hooks));
}

ApplyWizard::~ApplyWizard() = default;

// Must be the last call in a derived constructor. refresh calls the virtual stepLabels and
// refreshParts, which reach the derived versions from there but not from the base constructor, and
// refreshParts reads the fields and slots made before it.
void ApplyWizard::build(const QString& title, const QString& subtitle, const QString& icon,
                        WizardAccent accent, const QList<QWidget*>& pages) {
    m_scaffold = new LuxuryWizardScaffold(title, subtitle, icon, std::move(accent), pages);
    // Hands the wizard to the scaffold, which deletes it along with itself. That is why open can
    // create the wizard with new and keep no pointer to it.
    setParent(m_scaffold);
    refresh();
}

// Typing calls refreshParts, not refresh, so a keystroke updates the previews and the summary
// without rebuilding the header or the attachments. The label is also the key in m_fields, so
// labels must differ within one wizard.
WizardTextField* ApplyWizard::newField(const QString& label, const QString& hint, const QString& icon,
                                       int lines, WizardTextField::Keyboard keyboard, QWidget* parent) {
    QPointer<ApplyWizard> self(this);
    auto* field = new WizardTextField(
        label, hint, icon, lines, keyboard,
        [self](const QString&) {
            if (self) {
                self->refreshParts();
            }
        },
        parent);
    m_fields.insert(label, field);
    return field;
}

// A new choice needs the full refresh, since the choice tiles get their selected key there and not
// in refreshParts.
void ApplyWizard::select(const QString& key) {
    m_selected = key;
    refresh();
}

bool ApplyWizard::validateFirstStep() {
    if (const auto problem = firstStepProblem()) {
        page_toast::show(*problem, AppToastType::error);
        return false;
    }
    return true;
}

// Focus is taken from a field inside this wizard so that the page being left does not keep the
// keyboard; focus elsewhere in the application is not touched. The Back button comes here
// directly, so going back checks nothing.
void ApplyWizard::goTo(int step) {
    if (QWidget* focused = QApplication::focusWidget(); focused && m_scaffold && m_scaffold->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    m_flow->goTo(step);
}

// Step 0 must pass its check before moving on, step 1 moves on unchecked, and step 2 submits. The
// dropped task keeps running, and its outcome comes back through the flow's hooks.
void ApplyWizard::primary() {
    const int step = m_flow->step();
    if (step == 0 && !validateFirstStep()) {
        return;
    }
    if (step < 2) {
        goTo(step + 1);
        return;
    }
    (void)m_flow->submit(application());
}

void ApplyWizard::pickFiles() {
    (void)runPick(QPointer<ApplyWizard>(this));
}

// Static and given a guarded pointer by value, because the wizard may be closed while the file
// dialog is open. self is used freely before the await, as pickFiles has just passed a living
// wizard, and tested again after it. A client without pickFiles falls back to the platform picker.
QCoro::Task<void> ApplyWizard::runPick(QPointer<ApplyWizard> self) {
    QCoro::Task<QStringList> picking = self->m_client.pickFiles ? self->m_client.pickFiles() : pickAnyFiles();
    const QStringList picked = co_await std::move(picking);
    if (self) {
        self->m_flow->addPicked(picked);
    }
}

// Makes an empty place on a page whose content is replaced later. fill casts the layout to
// QVBoxLayout without a check, so pass it holders made here.
QWidget* ApplyWizard::slot(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    return holder;
}

// Replaces whatever the slot holds and takes over the new child through its parent.
void ApplyWizard::fill(QWidget* holder, QWidget* child) {
    auto* column = static_cast<QVBoxLayout*>(holder->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Hidden at once so that old and new do not show together, but deleted later: the
            // rebuild can start inside a handler of the old widget itself, as when the attachments
            // card removes a file, and deleting it there would destroy the running caller.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the widget it wraps and has to
        // be deleted on its own.
        delete item;
    }
    child->setParent(holder);
    column->addWidget(child);
}

// Returns the column so that the caller can add its contact fields below the choices. m_selected
// must be set before this, because the choices start from it.
QVBoxLayout* ApplyWizard::choicePage(QWidget* page, const QString& label,
                                     const std::vector<ServiceOption>& options) {
    auto* column = pageColumn(page);
    column->addWidget(page_text::label(wizardCopy(label), page_text::Role::strong, page));
    QPointer<ApplyWizard> self(this);
    m_choices = new ServiceChoiceWrap(options, m_selected, [self](const QString& key) {
        if (self) {
            self->select(key);
        }
    }, page);
    column->addWidget(m_choices);
    return column;
}

// Just reserves the place and keeps the subtitle; refresh builds the card. There is one slot per
// wizard, so a second call would leave the first one unfilled.
QWidget* ApplyWizard::attachments(const QString& subtitle, QWidget* parent) {
    m_attachmentSubtitle = subtitle;
    m_attachmentSlot = slot(parent);
    return m_attachmentSlot;
}

// The flow's changed hook and select both come here. It brings the widgets in line with the flow's
// state, so it can be called repeatedly; nothing here changes that state.
void ApplyWizard::refresh() {
    if (!m_scaffold) {
        return;
    }
    const int step = m_flow->step();
    m_scaffold->setProgress(new WizardProgressHeader(step, stepLabels()));
    QPointer<ApplyWizard> self(this);
    // Left empty on step 0, where there is nothing to go back to. On later steps it captures the
    // step of this refresh, and the next refresh replaces it.
    std::function<void()> back;
    if (step > 0) {
        back = [self, step] {
            if (self) {
                self->goTo(step - 1);
            }
        };
    }
    // The footer stays and changes in place, so its buttons' change of look animates.
    m_scaffold->footer()->update(
        step < 2 ? QStringLiteral("Continue") : QStringLiteral("Submit Request"), back,
        [self] {
            if (self) {
                self->primary();
            }
        },
        m_flow->submitting());
    // Pages switch and move just when the flow's step differs from the page shown, so a refresh
    // for a file or for upload progress does not start the animation again.
    if (m_scaffold->currentPage() != step) {
        const int from = m_scaffold->currentPage();
        QWidget* leaving = m_scaffold->pages()->currentWidget();
        // Taken before setCurrentPage, while the page is still visible. A page not on screen yet
        // gives an empty picture, and movePages then makes no label.
        const QPixmap leftPicture = leaving != nullptr && leaving->isVisible() ? leaving->grab() : QPixmap();
        m_scaffold->setCurrentPage(step);
        movePages(leaving, leftPicture, m_scaffold->pages()->currentWidget(), step > from);
    }
    if (m_choices != nullptr) {
        m_choices->setSelectedKey(m_selected);
    }
    // The card and the progress row are built anew from the flow's current files and progress and
    // swapped in at the end, so there is no older content to bring up to date.
    if (m_attachmentSlot) {
        auto* box = new QWidget();
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(new AttachmentsCard(
            m_attachmentSubtitle, m_flow->files(),
            [self] {
                if (self) {
                    self->pickFiles();
                }
            },
            [self](const QString& path) {
                if (self) {
                    self->m_flow->removeFile(path);
                }
            },
            box));
        // Progress holds a value just while an upload runs, so the row and its cancel button come
        // and go with it. 0.256 is shown as 26%.
        if (const auto progress = m_flow->uploadProgress()) {
            auto* row = new QHBoxLayout();
            auto* line = page_text::label(QStringLiteral("Uploading files… %1%").arg(qRound(*progress * 100)),
                                          page_text::Role::secondary, box);
            line->setObjectName(QStringLiteral("wizardUploadProgress"));
            row->addWidget(line, 1);
            auto* cancel = new ZeltoLiquidButton(QStringLiteral("Cancel upload"), box);
            cancel->setGlass(true);
            cancel->setSyncAction([self] {
                if (self) {
                    self->m_flow->cancelUpload();
                }
            });
            row->addWidget(cancel);
            column->addLayout(row);
        }
        fill(m_attachmentSlot, box);
    }
    // Comes last and on each refresh, because the summary counts the attached files and names the
    // chosen service.
    refreshParts();
}

// ---- Referral -----------------------------------------------------------------------------------------

ZeltoReferApplyWizard::ZeltoReferApplyWizard(ApplyWizardClient client, ZeltoBottomSheet* sheet)
    : ApplyWizard(std::move(client), sheet) {
    // Set before choicePage, which hands it to the choices as the starting selection. It is also
    // the first entry in the list and so the fallback of optionFor.
    m_selected = QStringLiteral("goldenVisa");
    using KB = WizardTextField::Keyboard;

    auto* first = new QWidget();
    auto* firstColumn =
        choicePage(first, QStringLiteral("Choose the referral service"), refer_wizard::options());
    m_name = newField(QStringLiteral("Client name"), QStringLiteral("Full name"), QStringLiteral("person"), 1,
                      KB::text, first);
    m_phone = newField(QStringLiteral("Client phone"), QStringLiteral("+971..."),
                       QStringLiteral("phone_in_talk"), 1, KB::phone, first);
    firstColumn->addWidget(m_name);
    firstColumn->addWidget(m_phone);

    auto* second = new QWidget();
    auto* secondColumn = pageColumn(second);
    // The slots on this page and the review slot stay empty until build calls refreshParts, which
    // fills them from the fields.
    m_previewSlot = slot(second);
    secondColumn->addWidget(m_previewSlot);
    auto* amounts = new WidthSwitch(620, 12, 12, second);
    m_from = newField(QStringLiteral("Deal value from (AED)"), QStringLiteral("800,000"),
                      QStringLiteral("payments"), 1, KB::number, amounts);
    m_to = newField(QStringLiteral("Deal value to (AED)"), QStringLiteral("1,200,000"),
                    QStringLiteral("payments"), 1, KB::number, amounts);
    amounts->addWidget(m_from, 1);
    amounts->addWidget(m_to, 1);
    // Kept so that refreshParts can hide both amount fields together; m_otherSlot below takes
    // their place for services without amounts.
    m_amounts = amounts;
    secondColumn->addWidget(amounts);
    m_otherSlot = slot(second);
    secondColumn->addWidget(m_otherSlot);
    m_notes = newField(QStringLiteral("Notes"),
                       QStringLiteral("Client context, timeline, or anything useful for review"),
                       QStringLiteral("edit_note"), 5, KB::multiline, second);
    secondColumn->addWidget(m_notes);
    secondColumn->addWidget(attachments(QStringLiteral("Add files if they are already available."), second));

    auto* third = new QWidget();
    auto* thirdColumn = pageColumn(third);
    m_reviewSlot = slot(third);
    thirdColumn->addWidget(m_reviewSlot);
    thirdColumn->addWidget(new InfoBanner(
        QStringLiteral("lock_clock"), QStringLiteral("What happens next"),
        QStringLiteral(
            "The referral will appear in My Requests with pending, approved, paid, or rejected updates."),
        WizardAccent(&neutralAccent), third));

    const QList<QWidget*> pages{
        new WizardPageSection(QStringLiteral("Service & Client"),
                              QStringLiteral("Choose the referral service and add the client contact."),
                              first),
        new WizardPageSection(QStringLiteral("Deal / Value / Notes"),
                              QStringLiteral("Add deal value context and preview the referral commission."),
                              second),
        new WizardPageSection(QStringLiteral("Review & Submit"),
                              QStringLiteral("Review the referral details before sending."), third),
    };
    build(QStringLiteral("Zelto Refer"),
          QStringLiteral("Refer a qualified client. Track approval and payout clearly."),
          QStringLiteral("currency_exchange"), &referAccent, pages);
}

// client is captured by value, so the builder does not depend on the caller's object still
// existing when the sheet asks for its content.
QFuture<QVariant> ZeltoReferApplyWizard::open(QWidget* context, ApplyWizardClient client) {
    return LuxuryWizardScaffold::open(context, [client](ZeltoBottomSheet* sheet) {
        return (new ZeltoReferApplyWizard(client, sheet))->scaffold();
    });
}

// Uses the rounded amounts, lower one first. Leasing with just "250,000" typed gives "2500 AED
// estimated".
QString ZeltoReferApplyWizard::preview() const {
    return refer_wizard::commissionPreviewText(m_selected, refer_wizard::parseAedInt(m_from->text()),
                                               refer_wizard::parseAedInt(m_to->text()));
}

QStringList ZeltoReferApplyWizard::stepLabels() const {
    return refer_wizard::stepLabels();
}

bool ZeltoReferApplyWizard::validateStepZero() {
    return validateFirstStep();
}

std::optional<QString> ZeltoReferApplyWizard::firstStepProblem() const {
    return refer_wizard::stepZeroProblem(m_name->text(), m_phone->text());
}

// Copies the fields when the submit is pressed. The returned function holds its own copy of the
// values and of the sender and no pointer to the wizard, so later typing does not change what is
// sent.
ApplyWizardFlow::Apply ZeltoReferApplyWizard::application() const {
    ReferApplication application;
    application.customerName = m_name->text().trimmed();
    application.customerPhone = m_phone->text().trimmed();
    application.notes = m_notes->text().trimmed();
    // A blank, zero or unreadable amount goes as no value, not as 0.
    application.priceMinAed = refer_wizard::sentPrice(m_from->text());
    application.priceMaxAed = refer_wizard::sentPrice(m_to->text());
    application.referralService = m_selected;
    return [send = m_client.applyRefer, application] { return send(application); };
}

// Runs on each keystroke and at the end of each refresh. It replaces just the slot contents and
// leaves the text fields alone, so typing keeps its focus and cursor.
void ZeltoReferApplyWizard::refreshParts() {
    if (!m_previewSlot) {
        return;
    }
    const ServiceOption& option = refer_wizard::optionFor(m_selected);
    auto* banner = new InfoBanner(QStringLiteral("workspace_premium"),
                                  QStringLiteral("Estimated referral reward"), preview(), WizardAccent(&referAccent));
    banner->setObjectName(QStringLiteral("referralPreview"));
    banner->setAccessibleName(QStringLiteral("Estimated referral reward: ") + preview());
    fill(m_previewSlot, banner);
    // Either the amount fields or the service banner is visible. The banner is not rebuilt while
    // hidden; it is filled again as soon as a service without amounts is chosen.
    const bool amounts = refer_wizard::takesAmounts(m_selected);
    m_amounts->setVisible(amounts);
    m_otherSlot->setVisible(!amounts);
    if (!amounts) {
        fill(m_otherSlot, new InfoBanner(option.icon, option.title, option.hint, WizardAccent(&referAccent)));
    }
    // Shows the deal value as typed, but the commission from the parsed amounts, so text that is
    // no number still appears as the value while the commission falls back to its percentage.
    const std::vector<SummaryEntry> entries{
        {QStringLiteral("Service"), option.title, option.icon},
        {QStringLiteral("Client"), trimmedOr(m_name, QStringLiteral("Not added")), QStringLiteral("person")},
        {QStringLiteral("Phone"), trimmedOr(m_phone, QStringLiteral("Not added")),
         QStringLiteral("phone_in_talk")},
        {QStringLiteral("Deal value"), refer_wizard::dealValueReviewText(m_to->text(), m_from->text()),
         QStringLiteral("payments")},
        {QStringLiteral("Commission"), preview(), QStringLiteral("attach_money")},
        {QStringLiteral("Files"), wizard_files::filesLine(static_cast<int>(flow().files().size())),
         QStringLiteral("upload_file")},
        {QStringLiteral("Notes"), trimmedOr(m_notes, QStringLiteral("No notes added")),
         QStringLiteral("description")},
    };
    fill(m_reviewSlot, new ReviewSummaryCard(QStringLiteral("Referral summary"), entries));
}

// ---- Concierge ----------------------------------------------------------------------------------------

ConciergeApplyWizard::ConciergeApplyWizard(ApplyWizardClient client, ZeltoBottomSheet* sheet)
    : ApplyWizard(std::move(client), sheet) {
    // Must be a key of the concierge list, and set before choicePage reads it; it is the first
    // entry and the fallback there.
    m_selected = QStringLiteral("live_videographer");
    using KB = WizardTextField::Keyboard;

    auto* first = new QWidget();
    auto* firstColumn =
        choicePage(first, QStringLiteral("Choose the service you need"), concierge_wizard::options());
    m_name = newField(QStringLiteral("Full name"), QStringLiteral("Your name"), QStringLiteral("person"), 1,
                      KB::text, first);
    m_phone = newField(QStringLiteral("Phone"), QStringLiteral("+971..."), QStringLiteral("phone_in_talk"), 1,
                       KB::phone, first);
    m_email = newField(QStringLiteral("Email (optional)"), QStringLiteral("name@example.com"),
                       QStringLiteral("mail_outline"), 1, KB::email, first);
    firstColumn->addWidget(m_name);
    firstColumn->addWidget(m_phone);
    firstColumn->addWidget(m_email);

    auto* second = new QWidget();
    auto* secondColumn = pageColumn(second);
    m_location = newField(QStringLiteral("Location"), QStringLiteral("Dubai, UAE"), QStringLiteral("map"), 1,
                          KB::text, second);
    m_availability =
        newField(QStringLiteral("Availability"), QStringLiteral("Preferred dates, timings, or urgency"),
                 QStringLiteral("schedule"), 3, KB::multiline, second);
    secondColumn->addWidget(m_location);
    secondColumn->addWidget(m_availability);
    // refreshParts takes this slot as the sign that the pages exist and does nothing while it is
    // null.
    m_roleSlot = slot(second);
    secondColumn->addWidget(m_roleSlot);

    auto* third = new QWidget();
    auto* thirdColumn = pageColumn(third);
    m_portfolio = newField(QStringLiteral("Portfolio or supporting link"), QStringLiteral("https://..."),
                           QStringLiteral("public"), 1, KB::url, third);
    m_notes = newField(QStringLiteral("Notes"),
                       QStringLiteral("Describe the request, brief, or special requirements"),
                       QStringLiteral("edit_note"), 5, KB::multiline, third);
    thirdColumn->addWidget(m_portfolio);
    thirdColumn->addWidget(m_notes);
    // The files sit on the last page here, not on the second as in the referral wizard; refresh
    // fills the slot in the same way wherever it stands.
    thirdColumn->addWidget(
        attachments(QStringLiteral("Attach a brief, examples, or other relevant files."), third));
    m_reviewSlot = slot(third);
    thirdColumn->addWidget(m_reviewSlot);

    const QList<QWidget*> pages{
        new WizardPageSection(QStringLiteral("Service & Contact"),
                              QStringLiteral("Choose the service you need and add a contact person."), first),
        new WizardPageSection(QStringLiteral("Location & Availability"),
                              QStringLiteral("Add where you need support and when you are available."),
                              second),
        new WizardPageSection(QStringLiteral("Portfolio / Notes / Review"),
                              QStringLiteral("Add supporting links or files, then review before submitting."),
                              third),
    };
    build(QStringLiteral("Zelto Concierge"),
          QStringLiteral("Request trusted support for media, operations, and premium services."),
          QStringLiteral("room_service"), &conciergeAccent, pages);
}

QFuture<QVariant> ConciergeApplyWizard::open(QWidget* context, ApplyWizardClient client) {
    return LuxuryWizardScaffold::open(context, [client](ZeltoBottomSheet* sheet) {
        return (new ConciergeApplyWizard(client, sheet))->scaffold();
    });
}

QStringList ConciergeApplyWizard::stepLabels() const {
    return concierge_wizard::stepLabels();
}

std::optional<QString> ConciergeApplyWizard::firstStepProblem() const {
    // The selected key goes third, before the email; all four arguments are strings, so the
    // compiler would not notice a changed order.
    return concierge_wizard::firstStepProblem(m_name->text(), m_phone->text(), m_selected, m_email->text());
}

ApplyWizardFlow::Apply ConciergeApplyWizard::application() const {
    ConciergeApplication application;
    // Sends the title, such as "Driver / Chauffeur" for the key "driver", where the referral
    // wizard sends the key. An unknown key would send the first service's title.
    application.role = concierge_wizard::optionFor(m_selected).title;
    application.fullName = m_name->text().trimmed();
    application.phone = m_phone->text().trimmed();
    application.email = m_email->text().trimmed();
    application.location = m_location->text().trimmed();
    application.availability = m_availability->text().trimmed();
    application.portfolioUrl = m_portfolio->text().trimmed();
    application.notes = m_notes->text().trimmed();
    return [send = m_client.applyConcierge, application] { return send(application); };
}

// The counterpart of the referral version: it swaps in the role banner and the summary as the user
// types, and leaves the fields themselves in place.
void ConciergeApplyWizard::refreshParts() {
    if (!m_roleSlot) {
        return;
    }
    const ServiceOption& option = concierge_wizard::optionFor(m_selected);
    fill(m_roleSlot, new InfoBanner(QStringLiteral("support_agent"), option.title, option.hint,
                                    WizardAccent(&conciergeAccent)));
    const QString none = QStringLiteral("Not added");
    const std::vector<SummaryEntry> entries{
        {QStringLiteral("Service"), option.title, option.icon},
        {QStringLiteral("Contact"), trimmedOr(m_name, none), QStringLiteral("person")},
        {QStringLiteral("Phone"), trimmedOr(m_phone, none), QStringLiteral("phone_in_talk")},
        {QStringLiteral("Email"), trimmedOr(m_email, none), QStringLiteral("mail_outline")},
        {QStringLiteral("Location"), trimmedOr(m_location, none), QStringLiteral("map")},
        {QStringLiteral("Availability"), trimmedOr(m_availability, none), QStringLiteral("schedule")},
        {QStringLiteral("Portfolio"), trimmedOr(m_portfolio, none), QStringLiteral("public")},
        {QStringLiteral("Files"), wizard_files::filesLine(static_cast<int>(flow().files().size())),
         QStringLiteral("upload_file")},
        {QStringLiteral("Notes"), trimmedOr(m_notes, QStringLiteral("No notes added")),
         QStringLiteral("description")},
    };
    fill(m_reviewSlot, new ReviewSummaryCard(QStringLiteral("Concierge summary"), entries));
}
