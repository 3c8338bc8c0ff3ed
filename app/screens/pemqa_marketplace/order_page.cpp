// One buyer order's page and its two dialogs.
#include "screens/pemqa_marketplace/order_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "networks/pemqa_marketplace_api.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"
#include "screens/pemqa_marketplace/pemqa_views.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace pemqa_order_page {

using pemqa::text;

// A value that reads left to right (a date-time) kept whole inside a right-to-left line.
QString leftToRightIsolated(const QString& value) {
    // An empty value gives a bare dash. Any other value is wrapped in U+2066 (left-to-right
    // isolate) and U+2069 (pop isolate), so in an Arabic line the digits and separators of a
    // date-time are not reordered by the text around them. The closing mark must stay, or the
    // isolation would run on into whatever is appended after the value.
    return value.isEmpty() ? QStringLiteral("—") : QChar(0x2066) + value + QChar(0x2069);
}

QString cancelText() {
    return text(QStringLiteral("Cancel"), QStringLiteral("إلغاء"));
}

// "Cancel" (outlined) and the send button (filled) sharing the row's width.
QHBoxLayout* buttonRow(QWidget* owner, GlassButton* cancel, GlassButton* send) {
    // The row is created without a parent, so the caller has to hand it to a layout with
    // addLayout, which takes ownership. Equal stretch factors of 1 divide the width between the
    // two buttons.
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    for (GlassButton* button : {cancel, send}) {
        pemqa_views::stretch(button);
        row->addWidget(button, 1);
    }
    (void)owner;
    return row;
}

// The minimum is capped by the maximum, so a form narrower than 440 would not get contradictory
// limits. The widths used here, 480 and 520, both give a minimum of 440.
QWidget* framed(QWidget* form, int maxWidth) {
    auto* card = pemqa_views::panel(nullptr, 12);
    card->setMaximumWidth(maxWidth);
    card->setMinimumWidth(std::min(maxWidth, 440));
    card->addWidget(form);
    return card;
}

// The dialog around a form: transparent, 20 from the window's edges.
ZeltoLiquidDialog* dialogFor(QWidget* form, int maxWidth, QWidget* context) {
    // The 40 added to the maximum width is the left and right inset of 20 each, so the card can
    // still reach its full width: a form of 480 asks for a dialog of 520. A null context gives a
    // dialog without a parent window.
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(20, 20, 20, 20);
    options.maxWidth = maxWidth + 40;
    auto* dialog = new ZeltoLiquidDialog(framed(form, maxWidth), options, context != nullptr ? context->window() : nullptr);
    // Closing must not delete the dialog by itself, because the coroutine that opened it is still
    // waiting for the close to be reported.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

// One offered step as its button shows it. The texts are plain UTF-8 literals so that the table
// can be constexpr; render() turns them into QStrings with fromUtf8, which the Arabic needs.
struct Step {
    const char* action;
    const char* english;
    const char* arabic;
    const char* icon;
    bool filled;
};

// The order of the rows is the order of the buttons. Each action must match a name that
// PemqaOrderState::steps() can return, since render() pairs them by string; an action offered
// without a row here would get no button.
constexpr std::array<Step, 4> kSteps{{
    {"accepted", "Accept order", "قبول الطلب", "check", true},
    {"in_progress", "Start work", "بدء العمل", "play_arrow", true},
    {"delivered", "Deliver to buyer", "التسليم للمشتري", "send", true},
    {"rejected_by_seller", "Decline", "رفض", "close", false},
}};

// The step buttons in a row that wraps onto further lines when they do not fit, 10 apart both ways.
class StepWrap final : public QWidget {
public:
    explicit StepWrap(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }
    // The explicit show() clears the child's hidden flag at once, even while the page itself is
    // not on screen; stepButton() relies on that flag. It also makes a child appear when it is
    // added to a row that is already visible. updateGeometry() then makes the parent layout ask
    // for the new height.
    void add(QWidget* child) {
        child->setParent(this);
        child->show();
        m_children.push_back(child);
        updateGeometry();
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Measures with the same routine that places the buttons, without moving them, so the height
    // reserved and the height used agree for a given width.
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    [[nodiscard]] QSize sizeHint() const override { return {400, place(400, false)}; }
    // A minimum width of 0 lets the row shrink and wrap instead of forcing the page wider. The
    // height is taken at the present width, or at 400 while the widget has none.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, place(width() > 0 ? width() : 400, false)}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        (void)place(width(), true);
    }

private:
    // Fills lines from the leading edge and returns the total height; children move only when
    // `move` is set. With a width of 300 and buttons 140, 120 and 150 wide, all 40 high, the first
    // two start at 0 and 150, the third would end at 430 and so drops to y = 50, and the result is
    // 90. In a right-to-left layout the first sits at 300 - 0 - 140 = 160.
    int place(int width, bool move) const {
        constexpr int kGap = 10;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = 0;
        int line = 0;
        for (QWidget* child : m_children) {
            const QSize size = child->sizeHint();
            // The test for x > 0 keeps the first button of a line where it is even when it is
            // wider than the row; without it such a button would leave an empty line above itself.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += line + kGap;
                line = 0;
            }
            if (move) {
                // A button wider than the row is cut to the row's width, which also keeps its left
                // edge from going negative in the right-to-left case.
                const int w = std::min(size.width(), width);
                child->setGeometry(rtl ? width - x - w : x, y, w, size.height());
            }
            x += size.width() + kGap;
            line = std::max(line, size.height());
        }
        // The gap is added only when a new line starts, so none trails after the last one, and a
        // row without children has height 0.
        return y + line;
    }
    QList<QWidget*> m_children;
};

}  // namespace pemqa_order_page

using namespace pemqa_order_page;

// The form only reports through `done` and does not close anything itself: nullopt stands for
// Cancel, a string for a reason to send. Closing the dialog is up to the callback, see
// askReason().
PemqaDeclineForm::PemqaDeclineForm(std::function<void(std::optional<QString>)> done, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pemqa_decline_form"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(page_text::label(text(QStringLiteral("Decline order"), QStringLiteral("رفض الطلب")), page_text::Role::title, this));
    m_reason = editor_form::notesEdit(text(QStringLiteral("Explain the reason"), QStringLiteral("اشرح السبب")), {}, 4, this);
    m_reason->setObjectName(QStringLiteral("pemqa_decline_reason"));
    editor_form::growWithText(m_reason, 3, 5);
    column->addWidget(m_reason);
    auto* cancel = new GlassButton(cancelText(), {}, false, this);
    m_send = new GlassButton(text(QStringLiteral("Decline"), QStringLiteral("رفض")), QStringLiteral("close"), true, this);
    m_send->setObjectName(QStringLiteral("pemqa_decline_send"));
    // The field starts empty and textChanged has not fired yet, so the button has to be disabled
    // by hand here.
    m_send->setEnabled(false);
    column->addLayout(buttonRow(this, cancel, m_send));
    cancel->setOnPressed([done] { done(std::nullopt); });
    QPlainTextEdit* reason = m_reason;
    // The text is checked again at the press, so `done` never gets a reason that isSendable()
    // refuses, whatever state the button is in. The captured edit is a child of the same form as
    // the button.
    m_send->setOnPressed([done, reason] {
        if (PemqaOrderState::isSendable(reason->toPlainText())) {
            done(reason->toPlainText().trimmed());
        }
    });
    GlassButton* send = m_send;
    connect(m_reason, &QPlainTextEdit::textChanged, this,
            [send, reason] { send->setEnabled(PemqaOrderState::isSendable(reason->toPlainText())); });
}

// Works like the decline form, but reports a note together with the links. Only the note decides
// whether it can be sent.
PemqaDeliveryForm::PemqaDeliveryForm(std::function<void(std::optional<Delivery>)> done, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pemqa_delivery_form"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(page_text::label(text(QStringLiteral("Deliver to buyer"), QStringLiteral("التسليم للمشتري")), page_text::Role::title, this));
    // The two fields under their labels: the note 5 to 8 lines, the links 2 to 4.
    const QString noteLabel = text(QStringLiteral("Delivery note and summary"), QStringLiteral("ملاحظات وملخص التسليم"));
    m_note = editor_form::notesEdit(noteLabel, {}, 5, this);
    m_note->setObjectName(QStringLiteral("pemqa_delivery_note"));
    editor_form::growWithText(m_note, 5, 8);
    column->addWidget(editor_form::labelled(noteLabel, m_note, this));
    const QString linksLabel = text(QStringLiteral("Secure file links — one per line"), QStringLiteral("روابط الملفات — رابط بكل سطر"));
    m_links = editor_form::notesEdit(linksLabel, {}, 2, this);
    m_links->setObjectName(QStringLiteral("pemqa_delivery_links"));
    // The links field stays left to right in the Arabic interface too, because URLs read that way.
    m_links->setLayoutDirection(Qt::LeftToRight);
    editor_form::growWithText(m_links, 2, 4);
    column->addWidget(editor_form::labelled(linksLabel, m_links, this));
    auto* cancel = new GlassButton(cancelText(), {}, false, this);
    m_send = new GlassButton(text(QStringLiteral("Send delivery"), QStringLiteral("إرسال التسليم")), QStringLiteral("send"), true, this);
    m_send->setObjectName(QStringLiteral("pemqa_delivery_send"));
    m_send->setEnabled(false);
    column->addLayout(buttonRow(this, cancel, m_send));
    cancel->setOnPressed([done] { done(std::nullopt); });
    QPlainTextEdit* note = m_note;
    QPlainTextEdit* links = m_links;
    m_send->setOnPressed([done, note, links] {
        if (PemqaOrderState::isSendable(note->toPlainText())) {
            // The note is trimmed and the links text is split into a list here, so the receiver
            // gets values ready to pass to PemqaOrderState::deliver().
            done(Delivery{note->toPlainText().trimmed(), PemqaOrderState::links(links->toPlainText())});
        }
    });
    GlassButton* send = m_send;
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [send, note] { send->setEnabled(PemqaOrderState::isSendable(note->toPlainText())); });
}

// Builds the fixed frame (back button, header and the three stacked faces) once; what depends on
// the order is filled in by render(). The state is created first from the id, so its title can be
// asked for before any answer and gives the general one.
PemqaOrderDetailScreen::PemqaOrderDetailScreen(QString orderPublicId, QWidget* parent)
    : QWidget(parent), m_state(std::move(orderPublicId)) {
    setObjectName(QStringLiteral("pemqa_order"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), text(QStringLiteral("Reload"), QStringLiteral("إعادة تحميل")), 40, 22, this);
    reload->setObjectName(QStringLiteral("pemqa_order_reload"));
    reload->setAccessibleName(text(QStringLiteral("Reload"), QStringLiteral("إعادة تحميل")));
    connect(reload, &TapControl::tapped, this, [this] { m_state.load(); });
    // "Back" points against the reading direction, so the arrow is mirrored for right to left. It
    // is chosen once, when the page is built.
    auto* back = new KivoIconButton(DesignContext::instance().rightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                                    text(QStringLiteral("Back"), QStringLiteral("رجوع")), 44, 22, this);
    back->setAccessibleName(text(QStringLiteral("Back"), QStringLiteral("رجوع")));
    connect(back, &TapControl::tapped, back, [back] { (void)desktop_navigation::desktopSafePop(back); });
    m_back = back;
    auto* top = new QHBoxLayout();
    top->setSpacing(10);
    top->addWidget(m_back, 0, Qt::AlignTop);
    m_header = new PageHeader(m_state.title(), {}, {reload}, this);
    m_header->setIcon(QStringLiteral("receipt"));
    top->addWidget(m_header, 1);
    column->addLayout(top);

    m_area = new QStackedWidget(this);
    // Before the first answer: the indeterminate indicator, centred.
    m_loading = new QWidget(m_area);
    m_loading->setObjectName(QStringLiteral("pemqa_order_loading"));
    auto* centre = new QVBoxLayout(m_loading);
    centre->addStretch();
    centre->addWidget(new ZeltoActivityIndicator(std::nullopt, m_loading), 0, Qt::AlignCenter);
    centre->addStretch();
    m_error = new pemqa_views::ErrorView([this] { m_state.load(); }, m_area);
    // The frame's column is the part that render() empties and refills; the frame itself stays in
    // the stack.
    auto* frame = new PageFrame(PageFrame::Options{1120, QMargins(0, 4, 0, 40), 14, false}, m_area);
    m_content = frame;
    m_column = frame->column();
    for (QWidget* face : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error), m_content}) {
        m_area->addWidget(face);
    }
    column->addWidget(m_area, 1);

    m_state.setToast([](const QString& message) { page_toast::show(message, AppToastType::error); });
    // The listener holds a guarded pointer, so a notification that comes after the page is gone
    // does nothing.
    QPointer<PemqaOrderDetailScreen> self(this);
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // The listener is in place before the load starts, so the answer cannot be missed, and this
    // first render puts up the loading face in the meantime.
    render();
    m_state.load();
}

PemqaOrderDetailScreen::~PemqaOrderDetailScreen() = default;

void PemqaOrderDetailScreen::showEvent(QShowEvent* event) {
    // Asked at every show rather than once in the constructor, so the button follows the
    // surroundings in which the page is being shown.
    m_back->setVisible(!page_navigation::hidesBackButton(this));
    QWidget::showEvent(event);
}

// Finds the button by the object name that render() gives it. isHidden() looks at the button's own
// flag, unlike isVisible(), so a button is found even when the page is not on screen.
GlassButton* PemqaOrderDetailScreen::stepButton(const QString& action) const {
    for (GlassButton* button : m_content->findChildren<GlassButton*>()) {
        if (button->objectName() == QStringLiteral("pemqa_step_") + action && !button->isHidden()) {
            return button;
        }
    }
    return nullptr;
}

// Brings the whole page in line with the state; it runs once from the constructor and then after
// each change. The rows are rebuilt rather than updated, so widgets inside the column must not be
// kept across calls.
void PemqaOrderDetailScreen::render() {
    m_header->setTitle(m_state.title());
    setAccessibleName(m_state.title());
    // The loading and error faces serve only a page that has no order yet. Once one has been
    // loaded, a failed reload leaves it on screen, because fetch() keeps the old order.
    if (!m_state.order()) {
        if (m_state.errorText().isEmpty()) {
            m_area->setCurrentWidget(m_loading);
        } else {
            m_error->setMessage(m_state.errorText());
            m_area->setCurrentWidget(m_error);
        }
        return;
    }
    editor_form::clearRows(m_column);
    QWidget* page = m_column->parentWidget();
    // The reference points into the state and holds for this call, since nothing below replaces
    // the order.
    const boost::json::object& order = *m_state.order();

    auto* summary = pemqa_views::panel(page, 10);
    summary->setObjectName(QStringLiteral("pemqa_order_summary"));
    summary->addWidget(page_text::label(pemqa::textOf(order, "title"), page_text::Role::title, summary, true));
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    // The readable status label is preferred, with the raw status as the fallback.
    chips->addWidget(pemqa_views::chip(pemqa::textOf(order, "status_label", pemqa::textOf(order, "status")),
                                       pemqa_views::Chip::orange, summary));
    chips->addWidget(pemqa_views::chip(pemqa::moneyOf(order, "seller_net"), pemqa_views::Chip::teal, summary));
    chips->addStretch();
    summary->body()->addLayout(chips);
    summary->addWidget(page_text::label(text(QStringLiteral("Buyer"), QStringLiteral("المشتري")) + QStringLiteral(": ") +
                                            pemqa::textOf(order, "customer_name", QStringLiteral("—")),
                                        page_text::Role::body, summary, true));
    summary->addWidget(page_text::label(text(QStringLiteral("Due"), QStringLiteral("الموعد")) + QStringLiteral(": ") +
                                            leftToRightIsolated(pemqa::textOf(order, "delivery_due_at")),
                                        page_text::Role::body, summary, true));
    m_column->addWidget(summary);

    auto* requirements = pemqa_views::panel(page, 8);
    requirements->addWidget(page_text::label(text(QStringLiteral("Buyer requirements"), QStringLiteral("متطلبات المشتري")),
                                             page_text::Role::heading, requirements));
    // This panel keeps its heading even when there are no requirements, while the deliveries panel
    // below is left out when empty.
    for (const auto& line : m_state.requirements()) {
        requirements->addWidget(page_text::label(line.title, page_text::Role::strong, requirements, true));
        requirements->addWidget(page_text::label(line.detail, page_text::Role::secondary, requirements, true));
    }
    m_column->addWidget(requirements);

    if (const auto deliveries = m_state.deliveries(); !deliveries.empty()) {
        auto* done = pemqa_views::panel(page, 8);
        done->setObjectName(QStringLiteral("pemqa_deliveries"));
        done->addWidget(page_text::label(text(QStringLiteral("Deliveries"), QStringLiteral("التسليمات")), page_text::Role::heading, done));
        for (const auto& line : deliveries) {
            auto* row = new QHBoxLayout();
            row->setSpacing(10);
            row->addWidget(pemqa_views::iconTile(QStringLiteral("done"), done, 32, PillTone::success), 0, Qt::AlignTop);
            auto* words = new QVBoxLayout();
            words->addWidget(page_text::label(line.title, page_text::Role::strong, done, true));
            // An empty submission time stays empty here; passing it through leftToRightIsolated()
            // would show a dash.
            words->addWidget(page_text::label(line.detail.isEmpty() ? QString() : leftToRightIsolated(line.detail),
                                              page_text::Role::secondary, done, true));
            row->addLayout(words, 1);
            done->body()->addLayout(row);
        }
        m_column->addWidget(done);
    }

    const QStringList offered = m_state.steps();
    if (!offered.isEmpty()) {
        auto* steps = new StepWrap(page);
        steps->setObjectName(QStringLiteral("pemqa_order_steps"));
        QPointer<PemqaOrderDetailScreen> self(this);
        // Walking the table instead of the offered list fixes the order and look of the buttons.
        // If "delivered" and "rejected_by_seller" are offered, the row holds a filled "Deliver to
        // buyer" followed by an outlined "Decline".
        for (const Step& step : kSteps) {
            const QString action = QLatin1String(step.action);
            if (!offered.contains(action)) {
                continue;
            }
            auto* button = new GlassButton(text(QString::fromUtf8(step.english), QString::fromUtf8(step.arabic)),
                                           QLatin1String(step.icon), step.filled, steps);
            button->setObjectName(QStringLiteral("pemqa_step_") + action);
            // runStep() and deliver() in the state notify as soon as they turn busy, so the row is
            // rebuilt with disabled buttons, and built again once the answer is in.
            button->setEnabled(!m_state.busy());
            // Busy is checked again at the press, as the state does not refuse a second step
            // itself. Declining and delivering need input and go through a dialog first; the other
            // steps are sent directly.
            button->setOnPressed([self, action] {
                if (!self || self->m_state.busy()) {
                    return;
                }
                if (action == QLatin1String(pemqa_api::kRejectedBySeller)) {
                    // Dropping the task does not cancel it: a QCoro coroutine starts at once and
                    // runs on to its end by itself.
                    QCoro::Task<void> asking = decline(self);
                    (void)asking;
                } else if (action == QLatin1String(pemqa_api::kDelivered)) {
                    QCoro::Task<void> asking = deliver(self);
                    (void)asking;
                } else {
                    self->m_state.runStep(action);
                }
            });
            steps->add(button);
        }
        m_column->addWidget(steps);
    }
    m_area->setCurrentWidget(m_content);
}

// Shows the decline form and returns the trimmed reason, or nullopt. The result and the dialog
// pointer are shared between the coroutine and the form's callback; the pointer is filled in after
// the dialog exists, because the form has to be built before the dialog around it.
QCoro::Task<std::optional<QString>> PemqaOrderDetailScreen::askReason(QWidget* context) {
    auto result = std::make_shared<std::optional<QString>>();
    auto dialogSlot = std::make_shared<QPointer<QDialog>>();
    auto* form = new PemqaDeclineForm([result, dialogSlot](std::optional<QString> reason) {
        *result = std::move(reason);
        if (*dialogSlot) {
            (*dialogSlot)->accept();
        }
    });
    ZeltoLiquidDialog* dialog = dialogFor(form, 480, context);
    *dialogSlot = dialog;
    QCoro::Task<int> closed = pemqa_views::runDialog(dialog);
    // The dialog's return code is ignored, since Cancel and send both end in accept(). What counts
    // is *result, which stays nullopt when the dialog is closed without either button.
    co_await std::move(closed);
    co_return *result;
}

// Follows the same path as askReason(), with a wider form of 520 and a note with links as its
// result.
QCoro::Task<std::optional<PemqaDeliveryForm::Delivery>> PemqaOrderDetailScreen::askDelivery(QWidget* context) {
    auto result = std::make_shared<std::optional<PemqaDeliveryForm::Delivery>>();
    auto dialogSlot = std::make_shared<QPointer<QDialog>>();
    auto* form = new PemqaDeliveryForm([result, dialogSlot](std::optional<PemqaDeliveryForm::Delivery> delivery) {
        *result = std::move(delivery);
        if (*dialogSlot) {
            (*dialogSlot)->accept();
        }
    });
    ZeltoLiquidDialog* dialog = dialogFor(form, 520, context);
    *dialogSlot = dialog;
    QCoro::Task<int> closed = pemqa_views::runDialog(dialog);
    co_await std::move(closed);
    co_return *result;
}

// Static and given a guarded pointer by value, so the coroutine's own copy shows after the wait
// whether the page was destroyed while the dialog was open.
QCoro::Task<void> PemqaOrderDetailScreen::decline(QPointer<PemqaOrderDetailScreen> self) {
    QCoro::Task<std::optional<QString>> asking = askReason(self);
    const std::optional<QString> reason = co_await std::move(asking);
    if (self && reason && PemqaOrderState::isSendable(*reason)) {
        self->m_state.runStep(QStringLiteral("rejected_by_seller"), reason);
    }
}

QCoro::Task<void> PemqaOrderDetailScreen::deliver(QPointer<PemqaOrderDetailScreen> self) {
    QCoro::Task<std::optional<PemqaDeliveryForm::Delivery>> asking = askDelivery(self);
    const std::optional<PemqaDeliveryForm::Delivery> delivery = co_await std::move(asking);
    // Having a delivery is enough here, because the form hands one over only after its note passed
    // isSendable().
    if (self && delivery) {
        self->m_state.deliver(delivery->links, delivery->note);
    }
}
