// The academy checkout page.
#include "screens/academy/payment_screen.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "platform/card_payment_sheet.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/academy_widgets.h"
#include "screens/navigation/pushed_pages.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/tap_control.h"
#include "ui/controls/liquid_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace academy_payment {

namespace {

// Builds the checkout page around an AcademyPaymentFlow: the flow holds the state and talks to the
// back end, the page draws it. The cards are made once, then refresh() replaces the notices, the
// summary and the payment options on each change the flow announces, while the promo field stays
// as it is. Pay, Apply and the Enter key call back into the flow. When the flow completes, a
// dialog opens, and closing it hands true to whoever pushed the page. The source kept here, empty
// until it is set, supplies the card sheet for each payment.
CardSheetSource& cardSheetSource() {
    static CardSheetSource source;
    return source;
}

// The answer is awaited here instead of handing on the task, so `api` lives in this coroutine's
// frame until the request is done; returning the inner task would destroy it first. paymentPrepare
// and paymentConfirm keep theirs the same way.
QCoro::Task<AcademyQuoteResponse> paymentQuote(AcademyQuoteRequest request) {
    const AcademyOrdersApi api;
    co_return co_await api.quote(std::move(request));
}

QCoro::Task<AcademyPrepareOrderResponse> paymentPrepare(AcademyPrepareOrderRequest request) {
    const AcademyOrdersApi api;
    co_return co_await api.prepareOrder(std::move(request));
}

QCoro::Task<AcademyConfirmPaymentResponse> paymentConfirm(AcademyConfirmPaymentRequest request) {
    const AcademyOrdersApi api;
    co_return co_await api.confirmPayment(std::move(request));
}

QCoro::Task<void> paymentOnSheet(QPointer<QWidget> over, AcademyPreparedPayment payment, StripePayOption option) {
    CardSheet sheet;
    // Without a source the sheet stays as constructed. `over` is a QPointer, so a page closed in
    // the meantime arrives as null and not as a dangling pointer.
    if (cardSheetSource()) {
        sheet = cardSheetSource()(over);
    }
    // The service is a local of this coroutine and therefore stays alive until pay() has finished.
    // Its callback ignores the data it is given; the outcome is known by pay() returning or
    // throwing.
    StripeServiceNew service(payment.amountToPay, [](const QVariantMap&) {}, payment.publishableKey,
                             payment.paymentIntentId, payment.clientSecret, sheet.sheet);
    QCoro::Task<void> paying = service.pay(option);
    co_await std::move(paying);
}

}  // namespace

void setCardSheetSource(CardSheetSource source) { cardSheetSource() = std::move(source); }

AcademyPaymentFlow::Operations backEndOperations(QPointer<QWidget> over) {
    AcademyPaymentFlow::Operations operations;
    operations.quote = &paymentQuote;
    operations.prepare = &paymentPrepare;
    operations.confirm = &paymentConfirm;
    // One journal serves every checkout made this way, so a payment left due by one page can be
    // found and confirmed by the next.
    operations.journal = &card_payments::CardPaymentJournal::shared();
    operations.pay = [over](AcademyPreparedPayment payment, StripePayOption option) {
        return paymentOnSheet(over, std::move(payment), option);
    };
    return operations;
}

}  // namespace academy_payment

namespace {

QString paymentField(const QString& value) { return value; }

// One way to pay: icon, title and line, a radio mark at the end; the chosen one tinted in the brand
// orange, one that cannot be chosen drawn disabled.
class PayOptionRow final : public KivoListRow {
public:
    // The choice is fixed for the life of the row: picking another option makes the flow announce
    // a change, and refresh() builds new rows.
    PayOptionRow(const QString& title, const QString& line, const QString& icon, bool selected, QWidget* parent)
        : KivoListRow(title, line, icon, parent), m_chosen(selected) {
        setChoice(true, selected);
    }

protected:
    void paintContent(QPainter& painter) override {
        // The tint goes down before the base class paints, so that it lies under the row's
        // content; save and restore keep its pen and brush from reaching that painting.
        if (m_chosen) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colors::withOpacity(academy_widgets::brandOrange(), 0.55), 1));
            painter.setBrush(colors::withOpacity(academy_widgets::brandOrange(), 0.12));
            // A pen 1 wide is centred on the path, so half a unit of inset keeps the border inside
            // the widget: a row 300 wide is outlined from 0.5 to 299.5.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
            painter.restore();
        }
        KivoListRow::paintContent(painter);
    }
    void paintTrailing(QPainter& painter, const QRectF& box) override {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = box.center();
        const QColor ring = m_chosen ? academy_widgets::brandOrange()
                                     : (isEnabled() ? design::palette().outlineStrong : design::palette().textDisabled);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // With a radius of 9 and a pen of 2 the ring covers 8 to 10 from the centre; the dot of
        // radius 5 leaves a gap of 3.
        painter.drawEllipse(centre, 9, 9);
        if (m_chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(academy_widgets::brandOrange());
            painter.drawEllipse(centre, 5, 5);
        }
        painter.restore();
    }

private:
    bool m_chosen;
};

QWidget* readOnlyField(const QString& label, const QString& value, QWidget* parent) {
    auto* field = new GlassTextField(label, {}, 1.0, parent);
    field->setText(paymentField(value));
    field->lineEdit()->setReadOnly(true);
    field->lineEdit()->setAccessibleName(label);
    return field;
}

}  // namespace

StripeWaitingAcademyPaymentScreen::StripeWaitingAcademyPaymentScreen(AcademyCheckoutInput input,
                                                                     std::function<void(QVariant)> done, QWidget* parent)
    : StripeWaitingAcademyPaymentScreen(std::move(input), {}, std::move(done), parent) {}

StripeWaitingAcademyPaymentScreen::StripeWaitingAcademyPaymentScreen(AcademyCheckoutInput input,
                                                                     AcademyPaymentFlow::Operations operations,
                                                                     std::function<void(QVariant)> done, QWidget* parent)
    : QWidget(parent), m_done(std::move(done)) {
    // Only `quote` is tested. Operations with a quote are taken exactly as given, so a caller that
    // supplies its own has to fill the rest it relies on; without one the whole set is replaced.
    if (!operations.quote) {
        operations = academy_payment::backEndOperations(QPointer<QWidget>(this));
    }
    // The flow has to exist before the details column is built, as that and refresh() read it.
    // `input` is moved away here, which is why the texts below come from m_flow->input().
    m_flow = std::make_unique<AcademyPaymentFlow>(std::move(input), std::move(operations));
    setObjectName(QStringLiteral("academyCheckout"));
    auto* shell = new AcademyShell(QStringLiteral("Academy Checkout"), QStringLiteral("credit_card"), 1120, this);
    academy_widgets::column(this)->addWidget(shell);
    m_shell = shell;
    PageFrame* frame = shell->frame();
    const AcademyCheckoutInput& checkout = m_flow->input();

    auto* hero = new SectionCard();
    hero->setObjectName(QStringLiteral("checkoutHero"));
    auto* heroRow = new QHBoxLayout();
    auto* picture = new AcademyPicture(checkout.course.imageUrl, 0, 18, hero);
    picture->setObjectName(QStringLiteral("checkoutPicture"));
    picture->setFixedSize(96, 96);
    heroRow->addWidget(picture, 0, Qt::AlignTop);
    auto* heroTexts = new QVBoxLayout();
    heroTexts->addWidget(new StatusPill(QStringLiteral("Zelto Academy Checkout"), PillTone::primary, {}, hero), 0, Qt::AlignLeft);
    const QString name = checkout.course.displayName().isEmpty() ? QStringLiteral("Zelto Academy course") : checkout.course.displayName();
    heroTexts->addWidget(page_text::clamped(name, page_text::Role::title, 2, hero));
    heroTexts->addWidget(page_text::label(
        QStringLiteral("Learn, enroll, and track your real estate certifications with secure ZELTO payment verification."),
        page_text::Role::secondary, hero, true));
    heroRow->addLayout(heroTexts, 1);
    hero->body()->addLayout(heroRow);
    frame->addWidget(hero);

    m_notices = new QWidget(frame);
    academy_widgets::column(m_notices);
    frame->addWidget(m_notices);

    // From 700 of available width the payment column stands 360 wide beside the details; narrower,
    // the details come first and the payment follows.
    m_columns = new QWidget(frame);
    m_columns->setObjectName(QStringLiteral("checkoutColumns"));
    m_columnsBox = new QBoxLayout(QBoxLayout::LeftToRight, m_columns);
    m_columnsBox->setContentsMargins(0, 0, 0, 0);
    m_columnsBox->setSpacing(16);
    m_columnsBox->addWidget(detailsColumn(), 1, Qt::AlignTop);
    m_paymentColumn = paymentColumn();
    m_columnsBox->addWidget(m_paymentColumn, 0, Qt::AlignTop);
    frame->addWidget(m_columns);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto* barTexts = new QVBoxLayout();
    // The total, its note and the button's label are only placeholders here; refresh() writes the
    // real ones before the constructor ends.
    m_total = page_text::label(QString(), page_text::Role::heading, bar);
    m_total->setObjectName(QStringLiteral("checkoutTotal"));
    barTexts->addWidget(m_total);
    m_totalNote = page_text::label(QString(), page_text::Role::caption, bar, true);
    barTexts->addWidget(m_totalNote);
    barRow->addLayout(barTexts, 1);
    m_pay = page_buttons::primary(QStringLiteral("Continue to Payment"), QStringLiteral("academyPay"), bar, 52);
    m_pay->setFill(academy_widgets::brandOrange());
    m_pay->setFixedWidth(180);
    AcademyPaymentFlow* flow = m_flow.get();
    // payNow reports its failures through the flow's error, so the task is dropped; a QCoro task
    // goes on running without its handle.
    m_pay->setSyncAction([flow] { (void)flow->payNow(); });
    barRow->addWidget(m_pay);
    shell->setBottomBar(bar);

    QPointer<StripeWaitingAcademyPaymentScreen> self(this);
    // Both callbacks are in place before the loads start, because loadQuote announces a change
    // before its first wait.
    m_flow->onChanged = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_flow->onCompleted = [self](const AcademyPaymentFlow::Completion& completion) {
        if (self) {
            self->showCompletion(completion);
        }
    };
    // Draws the page once without a quote. The two calls after it overlap: loadQuote brings the
    // amount, and resumeDue may find an earlier payment for this course and program and turn the
    // button into "Retry confirmation".
    refresh();
    (void)m_flow->loadQuote(false);
    (void)m_flow->resumeDue();
}

void StripeWaitingAcademyPaymentScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= 700;
    // At 800 the page may grow to 1120 and the columns stand side by side; at 699 they are stacked
    // and the page is held to 560.
    m_shell->frame()->setMaxWidth(wide ? 1120 : 560);
    m_columnsBox->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        m_paymentColumn->setFixedWidth(360);
    } else {
        // setFixedWidth sets both the minimum and the maximum, so both have to be released, or the
        // column would stay 360 wide after the window was narrowed.
        m_paymentColumn->setMinimumWidth(0);
        m_paymentColumn->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

StripeWaitingAcademyPaymentScreen::~StripeWaitingAcademyPaymentScreen() {
    // A QPointer to this page turns null only in the base class's destructor, so `self` would
    // still pass its test while the members here are being destroyed. Without callbacks the flow
    // cannot call into a half-destroyed page.
    m_flow->onChanged = {};
    m_flow->onCompleted = {};
}

// Built once, unlike the contents refresh() replaces, so the text and cursor of the promo field
// survive each redraw. It also sets m_apply, which refresh() relies on.
QWidget* StripeWaitingAcademyPaymentScreen::detailsColumn() {
    const AcademyCheckoutInput& checkout = m_flow->input();
    auto* holder = new QWidget();
    auto* column = academy_widgets::column(holder, 16);
    auto* student = new SectionCard(QStringLiteral("Step 1 - Student details"),
                                    QStringLiteral("Review who will be enrolled before payment starts."), holder);
    student->addWidget(readOnlyField(QStringLiteral("First name"), checkout.firstName, student));
    student->addWidget(readOnlyField(QStringLiteral("Last name"), checkout.lastName, student));
    student->addWidget(readOnlyField(QStringLiteral("Email"), checkout.email, student));
    student->addWidget(readOnlyField(QStringLiteral("Mobile"), checkout.mobile, student));
    column->addWidget(student);

    auto* options = new SectionCard(QStringLiteral("Step 2 - Enrollment options"),
                                    QStringLiteral("Program selection is already locked in. You can still adjust a promo code here."),
                                    holder);
    const auto orConfirm = [](const QString& text) { return text.isEmpty() ? QStringLiteral("To be confirmed") : text; };
    options->addWidget(academy_widgets::metaRow(QStringLiteral("Program"), checkout.program.titleEn(), options));
    options->addWidget(academy_widgets::metaRow(QStringLiteral("Exam option"),
                                                checkout.withExam ? QStringLiteral("Included") : QStringLiteral("Not included"), options));
    options->addWidget(academy_widgets::metaRow(QStringLiteral("Language"), orConfirm(checkout.program.displayLanguage()), options));
    options->addWidget(academy_widgets::metaRow(QStringLiteral("Location"), orConfirm(checkout.program.displayLocation()), options));
    auto* promoRow = new QWidget(options);
    auto* promoLine = new QHBoxLayout(promoRow);
    promoLine->setContentsMargins(0, 0, 0, 0);
    m_promo = new GlassTextField(QStringLiteral("Promo code"), QStringLiteral("Add a promo code if you have one"), 1.0, promoRow);
    m_promo->lineEdit()->setAccessibleName(QStringLiteral("Promo code"));
    // Set before textChanged is connected, so filling the field does not write back into the flow.
    m_promo->setText(m_flow->promo());
    AcademyPaymentFlow* flow = m_flow.get();
    // Each keystroke is stored in the flow, yet a new quote is asked for only by Enter or Apply.
    // Both pass true, since false would return early once a quote is there.
    connect(m_promo->lineEdit(), &QLineEdit::textChanged, this, [flow](const QString& text) { flow->setPromo(text); });
    connect(m_promo->lineEdit(), &QLineEdit::returnPressed, this, [flow] { (void)flow->loadQuote(true); });
    promoLine->addWidget(m_promo, 1);
    m_apply = page_buttons::secondary(QStringLiteral("Apply"), QStringLiteral("applyPromo"), promoRow);
    m_apply->setSyncAction([flow] { (void)flow->loadQuote(true); });
    promoLine->addWidget(m_apply, 0, Qt::AlignBottom);
    options->addWidget(promoRow);
    column->addWidget(options);
    return holder;
}

// Leaves m_summary and m_options empty. They are lasting holders for refresh(), which therefore
// must not run before this method has.
QWidget* StripeWaitingAcademyPaymentScreen::paymentColumn() {
    auto* holder = new QWidget();
    holder->setObjectName(QStringLiteral("checkoutPaymentColumn"));
    auto* column = academy_widgets::column(holder, 16);
    auto* summary = new SectionCard(QStringLiteral("Step 3 - Payment summary"),
                                    QStringLiteral("The final amount comes from ZELTO before you are sent to Stripe."), holder);
    m_summary = new QWidget(summary);
    academy_widgets::column(m_summary, 4);
    summary->addWidget(m_summary);
    column->addWidget(summary);
    auto* pay = new SectionCard(QStringLiteral("Step 4 - Pay with Stripe"),
                                QStringLiteral("We verify Stripe on the backend before the Academy provider is confirmed."), holder);
    m_options = new QWidget(pay);
    academy_widgets::column(m_options, 8);
    pay->addWidget(m_options);
    column->addWidget(pay);
    return holder;
}

// Redraws from the flow's present state alone, so it can run any number of times once the
// constructor has made the holders. The lists are rebuilt; the total, the note and the buttons are
// updated in place.
void StripeWaitingAcademyPaymentScreen::refresh() {
    const AcademyPaymentFlow& flow = *m_flow;
    const AcademyCheckoutInput& checkout = flow.input();
    auto* notices = new QWidget();
    auto* noticeColumn = academy_widgets::column(notices, 8);
    if (flow.error()) {
        auto* card = new SectionCard({}, {}, notices);
        card->setObjectName(QStringLiteral("checkoutError"));
        card->addWidget(page_text::label(QStringLiteral("Checkout needs attention"), page_text::Role::danger, card));
        card->addWidget(page_text::label(*flow.error(), page_text::Role::danger, card, true));
        noticeColumn->addWidget(card);
    }
    if (flow.success()) {
        auto* card = new SectionCard({}, {}, notices);
        card->setObjectName(QStringLiteral("checkoutSuccess"));
        card->addWidget(page_text::label(QStringLiteral("Almost done"), page_text::Role::success, card));
        card->addWidget(page_text::label(*flow.success(), page_text::Role::success, card, true));
        noticeColumn->addWidget(card);
    }
    academy_widgets::replaceContent(m_notices, notices);

    auto* summary = new QWidget();
    auto* rows = academy_widgets::column(summary, 4);
    // The bars stand whenever there is no quote, also after a failed request. During a renewed
    // request the former quote is still set, so its amounts stay visible.
    if (!flow.quote()) {
        // Four placeholder bars while the amount comes.
        summary->setAccessibleName(design::context().copy(QStringLiteral("Loading…")));
        for (int index = 0; index < 4; ++index) {
            auto* bar = new LoadingBlock(18, summary);
            bar->setObjectName(QStringLiteral("summaryPlaceholder"));
            rows->addWidget(bar);
        }
    } else {
        const AcademyQuoteResponse& quote = *flow.quote();
        // Fees come from the checkout input and the other amounts from the quote, all written in
        // the quote's currency.
        const auto amount = [&quote](double value) { return academy_texts::money(value, quote.currency); };
        rows->addWidget(academy_widgets::metaRow(QStringLiteral("Program fee"), amount(checkout.programPrice), summary));
        if (checkout.withExam) {
            rows->addWidget(academy_widgets::metaRow(QStringLiteral("Exam fee"), amount(checkout.examPrice), summary));
        }
        if (quote.subTotal) {
            rows->addWidget(academy_widgets::metaRow(QStringLiteral("Subtotal"), amount(*quote.subTotal), summary));
        }
        if (quote.vat) {
            rows->addWidget(academy_widgets::metaRow(QStringLiteral("VAT"), amount(*quote.vat), summary));
        }
        auto* line = new QFrame(summary);
        line->setFrameShape(QFrame::HLine);
        rows->addWidget(line);
        // "Amount to pay" and its amount, both in bold.
        QWidget* total = academy_widgets::metaRow(QStringLiteral("Amount to pay"), amount(quote.amountToPay), summary, {},
                                                  page_text::Role::strong);
        total->setObjectName(QStringLiteral("checkoutAmountToPay"));
        rows->addWidget(total);
    }
    academy_widgets::replaceContent(m_summary, summary);

    auto* options = new QWidget();
    auto* optionRows = academy_widgets::column(options, 8);
    const struct {
        StripePayOption option;
        const char* title;
        const char* line;
        const char* icon;
        bool enabled;
    } choices[] = {
        {StripePayOption::card, "Card payment", "Pay securely with your saved or new card.", "credit_card", true},
        {StripePayOption::googlePay, "Google Pay", "Availability is checked on supported Android devices.", "account_balance_wallet", false},
        {StripePayOption::applePay, "Apple Pay", "Availability is checked on supported iPhones.", "phone_iphone", false},
    };
    AcademyPaymentFlow* flowPointer = m_flow.get();
    for (const auto& choice : choices) {
        const bool selected = flow.option() == choice.option;
        // Copied because the lambda outlives `choices`, which is gone when refresh() returns;
        // capturing `choice` by reference would dangle.
        const StripePayOption option = choice.option;
        auto* row = new PayOptionRow(QString::fromLatin1(choice.title), QString::fromLatin1(choice.line),
                                     QString::fromLatin1(choice.icon), selected, options);
        row->setEnabled(choice.enabled);
        if (choice.enabled) {
            // The row itself is the connection's context, so the connection ends with the row when
            // it is replaced.
            connect(row, &TapControl::tapped, row, [flowPointer, option] { flowPointer->setOption(option); });
        }
        optionRows->addWidget(row);
    }
    academy_widgets::replaceContent(m_options, options);

    page_text::setText(m_total, flow.totalText());
    page_text::setText(m_totalNote, flow.paying() ? QStringLiteral("Verifying secure payment...")
                                                  : QStringLiteral("Your payment is confirmed by ZELTO before enrollment is finalized."));
    // A small spinner in place of the label while paying.
    m_pay->setLabel(flow.payLabel());
    m_pay->setBusyShown(flow.paying());
    // A missing quote does not block the button: after a failed one it reads "Continue to
    // Payment", and payNow asks for a quote itself.
    m_pay->setButtonEnabled(!flow.paying() && !flow.quoting());
    m_apply->setLabel(flow.quoting() ? QStringLiteral("...") : QStringLiteral("Apply"));
    m_apply->setButtonEnabled(!flow.quoting());
}

void StripeWaitingAcademyPaymentScreen::showCompletion(const AcademyPaymentFlow::Completion& completion) {
    auto* view = page_buttons::primary(QStringLiteral("View My Orders"), QStringLiteral("viewMyOrders"), nullptr);
    ZeltoLiquidAlertDialog::Content content;
    content.title = completion.title;
    content.message = completion.text;
    content.actions = {view};
    auto* dialog = new ZeltoLiquidAlertDialog(content, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    view->setSyncAction([dialog] { dialog->close(); });
    QPointer<StripeWaitingAcademyPaymentScreen> self(this);
    // Bound to `finished` and not to the button, so each way of closing the dialog ends the
    // checkout with true. The flow is already completed at this point.
    connect(dialog, &QDialog::finished, this, [self] {
        if (self && self->m_done) {
            self->m_done(true);
        }
    });
    // open() returns at once, so the flow's coroutine goes on behind the dialog and clears its
    // paying state; WA_DeleteOnClose frees the dialog afterwards.
    dialog->open();
}

namespace academy_screens {

QCoro::Task<bool> openPayment(QWidget* context, AcademyCheckoutInput input) {
    QCoro::Task<QVariant> pushing = desktop_navigation::pushForResult(
        context,
        [input = std::move(input)](QWidget* parent, std::function<void(QVariant)> done) {
            return new StripeWaitingAcademyPaymentScreen(input, std::move(done), parent);
        },
        QStringLiteral("/academy-checkout"));
    const QVariant result = co_await std::move(pushing);
    // The page hands over a value only after a completed flow, and then it is true; an invalid
    // result counts as not paid.
    co_return result.isValid() && result.toBool();
}

}  // namespace academy_screens
