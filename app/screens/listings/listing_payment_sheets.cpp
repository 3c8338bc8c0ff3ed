/*
 * Asks how a listing payment is to be made and takes test card details, both in bottom sheets that
 * answer through the QVariant they close with. The picker closes with the chosen option's number,
 * which pickOption turns back into the option. A test payment needs initialise before present,
 * because present reads the secret, amount, currency and merchant from the stored setup. The
 * form's pay button posts the fields to the processor and closes the sheet with "paid" or a
 * refusal text, which present turns into a normal return or an exception. cardSheetOver picks this
 * sheet or the platform's by the processor's address.
 */
#include "screens/listings/listing_payment_sheets.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/formats.h"
#include "networks/network_utils.h"
#include "networks/routing/routing_urls.h"
#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "platform/platform_services.h"
#include "services/listings/listing_formatting.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPromise>
#include <QScrollArea>

#include <boost/json/object.hpp>

#include <algorithm>

namespace {

QString sheetCopy(const QString& english) { return design::context().copy(english); }

// Keeps a card field in its written form as the user types (a number in groups of four, an expiry as
// MM/YY), the caret after the same digits as before.
void keepWritten(QLineEdit* edit, QString (*write)(const QString&)) {
    // textEdited fires for the user's typing but not for setText, so rewriting the text below does
    // not start this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, write](const QString& typed) {
        const QString written = write(typed);
        // Text already in its written form is left alone, which also leaves the caret and any
        // selection where the user put them.
        if (written == typed) {
            return;
        }
        // The caret is remembered as a count of digits, not as a position, because the rewrite
        // adds or removes separators. The typed text is folded to ASCII digits first, so digits of
        // another script are counted in the same form.
        const QString before = common::foldToAsciiDigits(typed.left(edit->cursorPosition()));
        const auto digitsBefore =
            std::count_if(before.begin(), before.end(), [](QChar c) { return c.isDigit(); });
        edit->setText(written);
        // setText leaves the caret at the end, so it is walked forward from the start until the
        // same number of digits has passed. Typing a fifth digit gives "42424" with five digits
        // before the caret; in "4242 4" the walk passes the space as well and stops at 6. If the
        // rewrite dropped digits, the walk ends at the end of the text.
        qsizetype caret = 0;
        for (qsizetype seen = 0; caret < written.size() && seen < digitsBefore; ++caret) {
            seen += written.at(caret).isDigit() ? 1 : 0;
        }
        edit->setCursorPosition(static_cast<int>(caret));
    });
}

// The picker's texts are in English in both languages.
QWidget* pickerContent(ZeltoBottomSheet* sheet, double amount) {
    auto* content = new QWidget(sheet);
    content->setObjectName(QStringLiteral("listing_pay_picker"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    const QString heading = listing_checkout::pickerHeading(amount);
    // Large and heavy.
    column->addWidget(page_text::label(heading, design::theme().text.headlineMedium.withWeight(800), content));
    // Announced by what it asks, not as a bare "Sheet".
    sheet->setAccessibleName(heading);
    // The row callbacks hold a guarded pointer, so a tap that arrives after the sheet is gone does
    // nothing.
    QPointer<ZeltoBottomSheet> guard(sheet);
    struct Tile {
        ZeltoListingPayOption option;
        const char* icon;
        const char* title;
        const char* subtitle;
    };
    for (const Tile& tile : {Tile{ZeltoListingPayOption::card, "credit_card", "Card", "Visa / Mastercard through Stripe"},
                             Tile{ZeltoListingPayOption::googlePay, "account_balance_wallet", "Google Pay",
                                  "Available on Android devices"},
                             Tile{ZeltoListingPayOption::applePay, "phone_iphone", "Apple Pay", "Available on iOS devices"}}) {
        const ZeltoListingPayOption option = tile.option;
        auto* row = new ListRow(QString::fromLatin1(tile.title), QString::fromLatin1(tile.subtitle),
                                QString::fromLatin1(tile.icon),
                                [guard, option] {
                                    if (guard) {
                                        // The option travels as an int inside the sheet's QVariant
                                        // result; pickOption casts it back, so both ends must keep
                                        // using the same enum.
                                        guard->close(QVariant(static_cast<int>(option)));
                                    }
                                },
                                content);
        row->setObjectName(QStringLiteral("listing_pay_") + listing_checkout::optionName(option));
        row->addTrailing(
            (new GlyphView(
                 QStringLiteral("chevron_right"), 20, [] { return design::palette().textSecondary; }, row))
                ->inRightToLeft(QStringLiteral("chevron_left")));
        column->addWidget(row);
    }
    return content;
}

// The processor's answer to a confirm: nothing when it paid, else its error's text.
std::optional<QString> processorRefusal(const HttpResponse& response) {
    // Any 2xx status counts as paid and the body is not read.
    if (response.statusCode >= 200 && response.statusCode < 300) {
        return std::nullopt;
    }
    // The text is looked for under error.message: a 402 with {"error": {"message": " Card declined
    // "}} gives "Card declined". A body that does not parse, has no such object or has a blank
    // message falls through to the general sentence below, so a refusal is never reported with an
    // empty text.
    try {
        const auto json = json_read::parse(response.body);
        if (const auto* object = json.if_object()) {
            if (const auto* error = json_read::object(*object, "error")) {
                if (auto message = json_read::text(*error, "message"); message && !message->trimmed().isEmpty()) {
                    return message->trimmed();
                }
            }
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("The card payment could not be completed.");
}

// A card sheet drawn by the app itself over `m_over`. The settings and the setup are stored as
// they come, and nothing is shown or sent until present runs. It reports like a provider's sheet:
// present returns when the payment went through and throws otherwise.
class TestProcessorCardSheet final : public platform::CardPaymentSheet {
public:
    TestProcessorCardSheet(QPointer<QWidget> over, QUrl processor) : m_over(std::move(over)), m_processor(std::move(processor)) {}

    QCoro::Task<void> applySettings(platform::CardPaymentSettings settings) override {
        m_settings = std::move(settings);
        co_return;
    }

    QCoro::Task<void> initialise(platform::CardPaymentSheetSetup setup) override {
        m_setup = std::move(setup);
        co_return;
    }

    QCoro::Task<void> present() override {
        // The screen may have been closed since this object was made; without it there is nothing
        // to show the sheet over.
        if (!m_over) {
            throw platform::UnavailableError(QString(platform::kErrorUnavailable), platform::cardPaymentUnavailableText());
        }
        const QString intent = listing_checkout::intentOfSecret(m_setup.clientSecret);
        const QUrl confirmUrl = m_processor.resolved(QUrl(QStringLiteral("payment_intents/") + intent + QStringLiteral("/confirm")));
        const QString secret = m_setup.clientSecret;
        const double amount = m_setup.amount;
        const QString currency = m_setup.currency;
        // Trimmed here so that a name of spaces alone counts as no merchant in the form and leaves
        // no blank line there.
        const QString merchant = m_setup.merchantDisplayName.trimmed();
        BottomSheetOptions options;
        options.maxWidth = 520;
        options.isScrollControlled = true;
        QFuture<QVariant> shown = showZeltoLiquidBottomSheet(
            m_over,
            [confirmUrl, secret, amount, currency, merchant](ZeltoBottomSheet* sheet) -> QWidget* {
                return cardForm(sheet, {confirmUrl, secret, amount, currency, merchant});
            },
            options);
        const QVariant result = co_await shown;
        // An invalid result means that the sheet closed without an answer from the processor. It
        // is told apart from a refusal by the code "canceled", so a caller can treat the two
        // differently.
        if (!result.isValid()) {
            throw platform::CardPaymentError(QStringLiteral("canceled"), QStringLiteral("The payment was cancelled."));
        }
        // Whatever else the form closed with is text for the user, either the processor's refusal
        // or a network error's message, and it becomes the exception's text.
        if (result.toString() != QLatin1String("paid")) {
            throw platform::CardPaymentError(QStringLiteral("card_error"), result.toString());
        }
    }

private:
    // What the form needs, bundled so that it can be built without reaching into the sheet object.
    struct CardFormInputs {
        QUrl confirmUrl;
        QString secret;
        double amount = 0;
        QString currency;
        QString merchant;
    };

    // Builds the form inside the sheet. `inputs` is a temporary of the caller that ends when this
    // returns, so the pay action below captures its own copies of the address and the secret.
    static QWidget* cardForm(ZeltoBottomSheet* sheet, const CardFormInputs& inputs) {
        const QUrl& confirmUrl = inputs.confirmUrl;
        const QString& secret = inputs.secret;
        const double amount = inputs.amount;
        const QString& currency = inputs.currency;
        // The heading and the pay button stay in view; the fields between them scroll when the window
        // is too low for the whole sheet.
        auto* content = new QWidget(sheet);
        content->setObjectName(QStringLiteral("listing_card_sheet"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(20, 16, 20, 16);
        column->setSpacing(8);
        const QString title = sheetCopy(QStringLiteral("Test card payment"));
        column->addWidget(page_text::label(title, page_text::Role::title, content));
        // Who is paid: the merchant's name as the caller gave it (a brand, the same in both languages).
        if (!inputs.merchant.isEmpty()) {
            column->addWidget(page_text::label(inputs.merchant, page_text::Role::caption, content));
        }
        const QString shownAmount = ZeltoListingFormatting::money(amount, currency, 2);
        column->addWidget(page_text::label(shownAmount, page_text::Role::value, content));
        sheet->setAccessibleName(title);
        // The amount, with the merchant before it when there is one, is read out as the sheet's
        // description, for example "Name, amount".
        sheet->setAccessibleDescription(inputs.merchant.isEmpty() ? shownAmount : inputs.merchant + QStringLiteral(", ") + shownAmount);
        auto* scroller = new QScrollArea(content);
        scroller->setObjectName(QStringLiteral("listing_card_fields"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* fields = new QWidget(scroller);
        auto* fieldColumn = new QVBoxLayout(fields);
        fieldColumn->setContentsMargins(0, 0, 0, 0);
        fieldColumn->setSpacing(8);
        auto* number = new GlassTextField(sheetCopy(QStringLiteral("Card number")), QStringLiteral("4242 4242 4242 4242"), 1.0, fields);
        auto* expiry = new GlassTextField(sheetCopy(QStringLiteral("Expiry (MM/YY)")), QStringLiteral("12/30"), 1.0, fields);
        auto* cvc = new GlassTextField(sheetCopy(QStringLiteral("CVC")), QStringLiteral("123"), 1.0, fields);
        // The number and the expiry are regrouped while typing; the CVC has no separators and
        // stays as typed.
        keepWritten(number->lineEdit(), &common::cardNumber);
        keepWritten(expiry->lineEdit(), &common::cardExpiry);
        fieldColumn->addWidget(number);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(expiry, 1);
        row->addWidget(cvc, 1);
        fieldColumn->addLayout(row);
        fieldColumn->addStretch(1);
        scroller->setWidget(fields);
        // The sheet's own surface shows through: neither the viewport nor the fields paint a background.
        fields->setAutoFillBackground(false);
        scroller->viewport()->setAutoFillBackground(false);
        scroller->setAutoFillBackground(false);
        // As tall as the fields need, never taller: the sheet asks the layout for its height.
        scroller->setMinimumHeight(std::min(fields->sizeHint().height(), 64));
        scroller->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        column->addWidget(scroller, 1);
        auto* pay = page_buttons::primary(main::languages().uiFormat(QStringLiteral("Pay {amount}"), {{QStringLiteral("amount"), shownAmount}}),
                                          QStringLiteral("listing_card_pay"), content);
        QPointer<ZeltoBottomSheet> guard(sheet);
        QPointer<GlassTextField> numberField(number);
        QPointer<GlassTextField> expiryField(expiry);
        QPointer<GlassTextField> cvcField(cvc);
        // The returned future finishes when the processor has answered, which lets the button
        // follow the whole request and not just the click. If the sheet or a field is already
        // gone, a finished future is returned and nothing is sent.
        pay->setAction([guard, numberField, expiryField, cvcField, confirmUrl, secret]() -> QFuture<void> {
            if (!guard || !numberField || !expiryField || !cvcField) {
                return QtFuture::makeReadyFuture();
            }
            boost::json::object body;
            // The fields go out as they are shown, so the card number keeps its grouping spaces.
            // There is no check of them here: an empty or incomplete field is sent too, and the
            // processor's answer decides.
            body["client_secret"] = secret.toStdString();
            body["card_number"] = numberField->lineEdit()->text().toStdString();
            body["exp"] = expiryField->lineEdit()->text().toStdString();
            body["cvc"] = cvcField->lineEdit()->text().toStdString();
            // The promise is shared because the callback that finishes it runs after this action
            // has returned.
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            QFuture<void> done = promise->future();
            QCoro::connect(confirmCard(confirmUrl, std::move(body)), guard.data(), [guard, promise](const QVariant& outcome) {
                // Closing hands the outcome to present, which is waiting on the sheet's result. A
                // refusal closes the sheet as well, so another try means presenting it again.
                if (guard) {
                    guard->close(outcome);
                }
                promise->finish();
            });
            return done;
        });
        column->addWidget(pay);
        return content;
    }

    // "paid", or the processor's refusal as text.
    static QCoro::Task<QVariant> confirmCard(QUrl confirmUrl, boost::json::object body) {
        // The address and the body are taken by value because this coroutine goes on after its
        // caller has returned.
        RequestOptions options;
        options.header = HeaderMap{{QStringLiteral("accept"), QStringLiteral("application/json")},
                                   {QStringLiteral("content-type"), QStringLiteral("application/json")}};
        options.method = RequestMethod::Post;
        // A 401 from the card processor says nothing about the user's session with the app, so it
        // must not start a session recovery. It is handled like the other refusals.
        options.recoverSessionOnUnauthorized = false;
        options.request = network_utils::jsonBody(std::move(body));
        try {
            QCoro::Task<HttpResponse> sending = network_utils::buildHttpResponse(confirmUrl.toString(), std::move(options));
            const HttpResponse response = co_await std::move(sending);
            const auto refusal = processorRefusal(response);
            co_return refusal ? QVariant(*refusal) : QVariant(QStringLiteral("paid"));
        } catch (const ZeltoNetworkException& error) {
            // A request that got no usable answer ends as text too, so the form closes with a
            // message in the same way as after a refusal.
            co_return QVariant(error.message());
        }
    }

    QPointer<QWidget> m_over;
    QUrl m_processor;
    platform::CardPaymentSettings m_settings;
    platform::CardPaymentSheetSetup m_setup;
};

}  // namespace

namespace listing_payment_sheets {

QCoro::Task<std::optional<ZeltoListingPayOption>> pickOption(QPointer<QWidget> over, double amount) {
    // With no screen left there is nothing to ask over, which counts as no choice.
    if (!over) {
        co_return std::nullopt;
    }
    BottomSheetOptions options;
    options.maxWidth = 520;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    QFuture<QVariant> shown = showZeltoLiquidBottomSheet(
        over, [amount](ZeltoBottomSheet* sheet) -> QWidget* { return pickerContent(sheet, amount); }, options);
    const QVariant chosen = co_await shown;
    // The test is on validity and not on the number, since an option whose number is 0 is still a
    // choice.
    if (!chosen.isValid()) {
        co_return std::nullopt;
    }
    co_return static_cast<ZeltoListingPayOption>(chosen.toInt());
}

std::unique_ptr<platform::CardPaymentSheet> testProcessorSheet(QPointer<QWidget> over, QUrl processor) {
    // QUrl::resolved replaces whatever follows the last slash of the base path. Without this, a
    // base ending in /v1 would lose "v1" and the confirm would go to /payment_intents at the root.
    if (!processor.path().endsWith(u'/')) {
        processor.setPath(processor.path() + u'/');
    }
    return std::make_unique<TestProcessorCardSheet>(std::move(over), std::move(processor));
}

CardSheet cardSheetOver(QPointer<QWidget> over, const QString& processor) {
    const QUrl address(processor.trimmed());
    CardSheet card;
    const bool http = address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
    if (address.isValid() && http && zelto_routing_service::isLoopbackHost(address.host())) {
        // `owned` keeps the test sheet alive and `sheet` points into it, so the CardSheet has to
        // outlive the payment made with it.
        card.owned = testProcessorSheet(std::move(over), address);
        card.sheet = card.owned.get();
    } else {
        // `owned` stays null here: the sheet belongs to the platform services, and the caller must
        // not delete it.
        card.sheet = platform_services::get<platform::CardPaymentSheet>();
    }
    return card;
}

CardSheet cardSheetOver(QPointer<QWidget> over) {
    return cardSheetOver(std::move(over), appEnv().valueOr(QStringLiteral("ZELTO_CARD_TEST_PROCESSOR_URL"), QString()));
}

}  // namespace listing_payment_sheets
