// The booking sheet of a media service.
#include "screens/media_shop/media_booking_sheet.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "networks/rest_apis_lookups.h"
#include "networks/social/yevo_api.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

namespace media_shop {

namespace {

// The function-local static is built on first use, so installing or reading the source works
// whatever order the program's other statics start in. An empty std::function means that no source
// was installed.
CardSheetSource& cardSheetSource() {
    static CardSheetSource source;
    return source;
}

QCoro::Task<std::vector<PaymentSetting>> bookingGateways() { return rest_apis::getPaymentGateways(); }

QCoro::Task<BaseResponseModelV2> bookingPrepare(boost::json::object request) {
    return rest_apis::zeltoMediaPrepareOrder(std::move(request));
}

QCoro::Task<BaseResponseModelV2> bookingConfirm(std::int64_t orderId, QString intentId) {
    return rest_apis::zeltoMediaConfirmPayment(orderId, std::move(intentId));
}

// The arguments are taken by value so they live in the coroutine frame until the payment ends.
// `sheet` is declared before `service` and so is destroyed after it, which keeps the owned card
// sheet alive while the service holds its raw pointer.
QCoro::Task<QVariantMap> bookingPay(QPointer<QWidget> over, ZeltoMediaPrepareResult prepared, StripePayOption option) {
    CardSheet sheet;
    // The source is asked anew for each payment. Without one, `sheet.sheet` stays null and is
    // passed on as it is.
    if (cardSheetSource()) {
        sheet = cardSheetSource()(over);
    }
    QVariantMap reported;
    // The callback writes into `reported` by reference, which holds because both sit in this
    // frame. If the service finishes without calling it, the returned map is empty, and the flow
    // has no success data to read.
    StripeServiceNew service(
        prepared.amountToPay, [&reported](const QVariantMap& result) { reported = result; }, prepared.publishableKey,
        prepared.paymentIntentId, prepared.clientSecret, sheet.sheet);
    QCoro::Task<void> paying = service.pay(option);
    co_await std::move(paying);
    co_return reported;
}

}  // namespace

void setCardSheetSource(CardSheetSource source) { cardSheetSource() = std::move(source); }

// Bundles the back-end calls, the shared journal and the card payment into the one object the flow
// works with. Using the shared journal instead of leaving it null keeps a charged payment known
// beyond this one flow.
MediaBookingFlow::Operations bookingOperations(QPointer<QWidget> over) {
    MediaBookingFlow::Operations operations;
    operations.gateways = &bookingGateways;
    operations.prepare = &bookingPrepare;
    operations.confirm = &bookingConfirm;
    operations.journal = &card_payments::CardPaymentJournal::shared();
    // This lambda is not a coroutine itself: it passes copies to bookingPay, whose frame owns
    // them. The running payment therefore doesn't depend on the lambda or its captures. `over`
    // becomes null when its widget is destroyed.
    operations.pay = [over](ZeltoMediaPrepareResult prepared, StripePayOption option) {
        return bookingPay(over, std::move(prepared), option);
    };
    return operations;
}

// Only the three contact fields come from the store. The date stays unset and time and notes stay
// empty, none of which the flow's form checks ask for.
MediaBookingForm prefilledForm() {
    const AppStore& store = main::appStore();
    MediaBookingForm form;
    form.name = store.userFullName();
    form.email = store.userEmail();
    form.phone = store.userContactNumber();
    return form;
}

QCoro::Task<std::optional<MediaBookedOrder>> openBookingSheet(QWidget* context, ZeltoMediaService service) {
    if (context == nullptr || context->window() == nullptr) {
        co_return std::nullopt;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = 560;
    // A charged order whose confirmation is still due, kept beyond the sheet's life.
    auto pending = std::make_shared<std::optional<MediaBookedOrder>>();
    // The builder captures the service and the shared `pending` slot by value, so it needs nothing
    // from the caller's stack. The slot is shared between the sheet's callback and this coroutine,
    // whichever ends last.
    const auto build = [service, pending](ZeltoBottomSheet* sheet) -> QWidget* {
        QPointer<ZeltoBottomSheet> owner(sheet);
        // The empty operations make the constructor choose bookingOperations() with the new sheet
        // as the widget to pay over.
        auto* content = new MediaBookingSheet(
            service, prefilledForm(), {},
            [owner](std::optional<MediaBookedOrder> order) {
                if (owner) {
                    // The order travels through the sheet's QVariant result as a shared pointer.
                    // With no order the result is an invalid QVariant, which the code after the
                    // await tells apart by canConvert.
                    owner->close(order ? QVariant::fromValue(std::make_shared<MediaBookedOrder>(*order)) : QVariant());
                }
            });
        // Each report overwrites the slot, an empty one too, so an order that is no longer held
        // doesn't linger there. The hook is set after the constructor's own refresh(), so reports
        // begin with the next redraw.
        content->onPendingChanged = [pending](const std::optional<MediaBookedOrder>& order) { *pending = order; };
        return content;
    };
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(context, build, options);
    const QVariant value = co_await std::move(closed);
    // An order handed over on closing goes first. `pending` is consulted only when the result
    // carries none, as when the sheet is dismissed without its close button.
    if (value.canConvert<std::shared_ptr<MediaBookedOrder>>()) {
        if (const auto order = value.value<std::shared_ptr<MediaBookedOrder>>()) {
            co_return *order;
        }
    }
    // Dismissed: a charged order whose confirmation is still due goes back to the shop all the same.
    co_return *pending;
}

}  // namespace media_shop

namespace {

GlassTextField* bookingField(const QString& label, const QString& text, QWidget* parent) {
    auto* field = new GlassTextField(label, {}, 1.0, parent);
    field->setText(text);
    field->lineEdit()->setAccessibleName(label);
    return field;
}

// A payment choice chip: the wallets are not available on this computer.
SelectChip* payChoice(const QString& label, bool available, bool chosen, QWidget* parent) {
    // An unavailable choice carries its state in the text as well, for example "Google Pay (N/A)",
    // and is both non-interactive and disabled.
    auto* chip = new SelectChip(available ? label : label + QStringLiteral(" (N/A)"), chosen, parent);
    chip->setInteractive(available);
    chip->setEnabled(available);
    return chip;
}

}  // namespace

// Builds the form around a flow that holds the state: the fields write into the flow's form, and
// the flow's callbacks drive refresh() and the closing.
MediaBookingSheet::MediaBookingSheet(ZeltoMediaService service, MediaBookingForm prefill,
                                     MediaBookingFlow::Operations operations,
                                     std::function<void(std::optional<MediaBookedOrder>)> close, QWidget* parent)
    : QWidget(parent), m_close(std::move(close)) {
    // `prepare` alone decides. When it is missing, the whole set is replaced; when it is given,
    // the set is used as it stands and other empty operations are not filled in.
    if (!operations.prepare) {
        operations = media_shop::bookingOperations(QPointer<QWidget>(this));
    }
    // The flow has to exist before the widgets below, which read the service, the form and the pay
    // label from it.
    m_flow = std::make_unique<MediaBookingFlow>(std::move(service), std::move(prefill), std::move(operations));
    setObjectName(QStringLiteral("mediaBookingSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    // The calendar icon before the title.
    auto* glyph = new QLabel(this);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(app_icons::icon(u"calendar_month", page_text::color(page_text::Role::accent), 24).pixmap(24, 24));
    glyph->setAccessibleName(QStringLiteral("Book Service"));
    header->addWidget(glyph, 0, Qt::AlignVCenter);
    header->addWidget(page_text::label(QStringLiteral("Book Service"), page_text::Role::title, this), 1);
    auto* closeButton = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close"), 40, 22, this);
    connect(closeButton, &TapControl::tapped, this, [this] {
        if (m_close) {
            // Closing after a charge hands back the order still waiting for confirmation, so the
            // payment isn't lost with the sheet. Before a charge this is none.
            m_close(m_flow->heldOrder());
        }
    });
    header->addWidget(closeButton);
    column->addLayout(header);

    const ZeltoMediaService& booked = m_flow->service();
    column->addWidget(page_text::label(booked.title, page_text::Role::heading, this, true));
    column->addWidget(page_text::label(zelto_media::formatAed(booked.priceAed), page_text::Role::accent, this));

    const MediaBookingForm& form = m_flow->form();
    m_name = bookingField(QStringLiteral("Name"), form.name, this);
    m_email = bookingField(QStringLiteral("Email"), form.email, this);
    // Input hints only advise an on-screen keyboard. They reject nothing typed, so the flow's own
    // check of the address still matters.
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_phone = bookingField(QStringLiteral("Phone"), form.phone, this);
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    for (GlassTextField* field : {m_name, m_email, m_phone}) {
        column->addWidget(field);
    }
    auto* when = new QHBoxLayout();
    when->setSpacing(10);
    m_date = page_buttons::secondary(QStringLiteral("Pick Date"), QStringLiteral("mediaBookingDate"), this, 48);
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    m_date->setSyncAction([this] { (void)pickDate(); });
    when->addWidget(m_date);
    m_time = bookingField(QStringLiteral("Time (optional)"), form.time, this);
    when->addWidget(m_time, 1);
    column->addLayout(when);
    m_notes = bookingField(QStringLiteral("Notes (optional)"), form.notes, this);
    column->addWidget(m_notes);

    // Copies every edit straight into one member of the flow's form, so submit() sees the current
    // text with no collecting step. The prefill was set before these connections, and the form
    // already holds the same values.
    const auto follow = [this](GlassTextField* field, QString MediaBookingForm::*member) {
        connect(field->lineEdit(), &QLineEdit::textChanged, this,
                [this, member](const QString& text) { m_flow->form().*member = text; });
    };
    follow(m_name, &MediaBookingForm::name);
    follow(m_email, &MediaBookingForm::email);
    follow(m_phone, &MediaBookingForm::phone);
    follow(m_time, &MediaBookingForm::time);
    follow(m_notes, &MediaBookingForm::notes);

    column->addWidget(page_text::label(QStringLiteral("Payment method"), page_text::Role::label, this));
    auto* choices = new QHBoxLayout();
    choices->setSpacing(8);
    choices->addWidget(payChoice(QStringLiteral("Card"), true, true, this));
    choices->addWidget(payChoice(QStringLiteral("Google Pay"), false, false, this));
    choices->addWidget(payChoice(QStringLiteral("Apple Pay"), false, false, this));
    choices->addStretch(1);
    column->addLayout(choices);

    m_error = page_text::label({}, page_text::Role::danger, this, true);
    m_error->setObjectName(QStringLiteral("mediaBookingError"));
    m_error->hide();
    column->addWidget(m_error);

    m_pay = page_buttons::primary(m_flow->payLabel(), QStringLiteral("mediaBookingPay"), this, 52);
    m_pay->setSyncAction([this] { (void)m_flow->submit(); });
    column->addWidget(m_pay);

    // Both callbacks are in place before loadGateway() starts, so a change it reports redraws the
    // sheet.
    m_flow->onChanged = [this] { refresh(); };
    m_flow->onPaid = [this](const MediaBookedOrder& order) {
        page_toast::show(QStringLiteral("Paid ✅"), AppToastType::success);
        if (m_close) {
            m_close(order);
        }
    };
    (void)m_flow->loadGateway();
    refresh();
}

MediaBookingSheet::~MediaBookingSheet() = default;

// Redraws everything that depends on the flow from its current state, so callers needn't say what
// changed.
void MediaBookingSheet::refresh() {
    const MediaBookingFlow& flow = *m_flow;
    // While paying, a small spinner stands in the label's place; the button keeps its name.
    m_pay->setLabel(flow.submitting() ? QString() : flow.payLabel());
    m_pay->setAccessibleName(flow.payLabel());
    m_pay->setBusyShown(flow.submitting());
    m_pay->setButtonEnabled(!flow.submitting());
    const QString error = flow.error().value_or(QString());
    page_text::setText(m_error, error);
    m_error->setVisible(!error.isEmpty());
    // A chosen date replaces the "Pick Date" text, for example with "2025-03-07". Without one the
    // button keeps its label.
    if (flow.form().preferredDate) {
        m_date->setLabel(MediaBookingFlow::dateText(*flow.form().preferredDate));
    }
    if (onPendingChanged) {
        onPendingChanged(flow.heldOrder());
    }
}

QCoro::Task<void> MediaBookingSheet::pickDate() {
    // Taken before the await, because the sheet may be closed and destroyed while the calendar is
    // open.
    const QPointer<MediaBookingSheet> self(this);
    auto* calendar = new QCalendarWidget;
    calendar->setMinimumDate(MediaBookingFlow::earliestDate());
    calendar->setMaximumDate(MediaBookingFlow::latestDate());
    // Opens on the date picked earlier, or on today at the first opening.
    calendar->setSelectedDate(m_flow->form().preferredDate.value_or(MediaBookingFlow::earliestDate()));
    calendar->setAccessibleName(QStringLiteral("Preferred date"));
    QPointer<QCalendarWidget> guard(calendar);
    auto choosing = editor_form::chooseInAlert(this, QStringLiteral("Pick Date"), calendar, [guard] {
        // The calendar may be gone when the value is asked for. An invalid QVariant then counts as
        // no choice.
        return guard ? QVariant(guard->selectedDate()) : QVariant();
    });
    const QVariant chosen = co_await std::move(choosing);
    // `self` is tested before any member is touched. An invalid answer leaves the earlier date as
    // it was.
    if (!self || !chosen.isValid()) {
        co_return;
    }
    m_flow->form().preferredDate = chosen.toDate();
    refresh();
}
