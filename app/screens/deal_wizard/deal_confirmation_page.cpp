// The deal confirmation page and the two dialogs of the deal case save.
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "ui/app_theme/kivo_palette.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/page_metrics.h"

#include "screens/deal_wizard/deal_wizard_controls.h"
#include "networks/rest_apis_wallet.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_configuration_store.h"
#include "store/reactive.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "components/price_widget.h"
#include "kivo/controls/icon_button.h"
#include "locale/formats.h"
#include "locale/launchers.h"
#include "kivo/content/document_pages.h"
#include "kivo/indicators/loaders.h"
#include "screens/navigation/desktop_navigation.h"
#include "locale/text_direction.h"
#include "ui/glass/liquid_surface.h"
#include "kivo/forms/glass_form_kit.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QPainter>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QScrollArea>
#include <QEvent>
#include <QPointer>

using deal_wizard_ui::copy;

namespace {

// Resolves the language when it is called, so a text built with it in a constructor keeps the
// language that was current then. Both literals are UTF-8. Unlike copy(), the caller passes the
// Arabic text beside the English one.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Serves the accessible names of the price rows, where a price has to be plain text. The number of
// decimals comes from the page's options, so spoken and saved amounts follow the same setting.
QString money(double amount, int decimals) {
    return deal_numbers::fixed(amount, decimals) + QStringLiteral(" AED");
}

// Takes the promise by shared pointer so that the coroutine's own copy keeps it alive across the
// co_await, after balanceOverNetwork() has returned. Its outcome leaves only through the promise:
// a value on success, an exception on failure.
QCoro::Task<void> fetchBalance(std::shared_ptr<QPromise<double>> promise) {
    try {
        auto loading = rest_apis::getUserWalletBalance();
        const json_read::JsonNumber balance = co_await std::move(loading);
        promise->addResult(balance.toDouble());
    } catch (...) {
        // Hands the failure to whoever reads the future. Nothing may escape from here, because the
        // callback connected to this task is empty and takes no error.
        promise->setException(std::current_exception());
    }
    // Runs after success and failure alike. Without it the future would never count as finished
    // and a watcher would wait forever.
    promise->finish();
}

// GET "user-wallet-balance" as the balance line's future.
QFuture<double> balanceOverNetwork() {
    auto promise = std::make_shared<QPromise<double>>();
    // The promise has to be started before its future is handed out, so that the future counts as
    // running while the request is still under way.
    promise->start();
    QFuture<double> future = promise->future();
    QCoro::Task<void> fetching = fetchBalance(promise);
    // The callback is empty because the result travels through the promise. The application object
    // is the context, so the request is not tied to the life of the widget that asked for the
    // balance.
    QCoro::connect(std::move(fetching), qApp, [] {});
    return future;
}

// A press on the agreement's text ticks its check box, as a press on a check box's own text would.
class ToggleOnPress final : public QObject {
public:
    // Becomes a child of the label and is destroyed with it. The constructor does not install the
    // filter: the caller still has to pass the object to installEventFilter() on the label.
    ToggleOnPress(QCheckBox* box, QLabel* parent) : QObject(parent), m_box(box) {
        // A press on one of the caption's links opens it instead.
        connect(parent, &QLabel::linkHovered, this, [this](const QString& link) { m_link = link; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Reacts to the release and not to the press, as a check box does. With the pointer on a
        // link, m_link is set and the event goes on to the label, which then reports the activated
        // link; otherwise one click would both open the page and tick the box.
        if (event->type() == QEvent::MouseButtonRelease && m_box && m_box->isEnabled() && m_link.isEmpty()) {
            m_box->toggle();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Guarded because the check box and the label are separate widgets, and the box may be
    // destroyed while the label can still receive events.
    QPointer<QCheckBox> m_box;
    QString m_link;
};

// A scroll area as tall as its content wants, shrinking (and then scrolling) where there is less room.
class FittingScroll final : public QScrollArea {
public:
    explicit FittingScroll(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }
    // A plain scroll area suggests a size of its own choosing. Returning the content's hint lets
    // the dialog open at full height, with no scrolling while there is room.
    [[nodiscard]] QSize sizeHint() const override {
        return widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        const QSize content = widget() != nullptr ? widget()->minimumSizeHint() : QSize();
        // Caps the height that the layout must grant. Content that needs at least 400 pixels
        // reports 120 and scrolls below its full height, while content that needs 80 reports 80.
        // With no content the size is invalid, which Qt takes as no recommendation.
        return {content.width(), std::min(content.height(), 120)};
    }
    // Hides QScrollArea::setWidget(), which is not virtual, so it has to be called through a
    // FittingScroll pointer to take effect. The background is switched off after the base call
    // because that call switches it on.
    void setWidget(QWidget* content) {
        QScrollArea::setWidget(content);
        content->setAutoFillBackground(false);
    }
};

// The dialog's framed section: a full-width box tinted with the on-surface colour, read when painting.
class GlassSection final : public QWidget {
public:
    explicit GlassSection(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor onSurface = DesignContext::instance().theme().scheme.onSurface;
        painter.setPen(QPen(colors::withOpacity(onSurface, 0.10), 1));
        painter.setBrush(colors::withOpacity(onSurface, 0.04));
        // Moved inwards by half a pixel because a one-pixel pen is centred on its path: without
        // this, half of the outline would fall outside the widget and be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// Opens a configuration page (terms, privacy) by its kind through the shared link opener.
void openConfiguredLink(QWidget* context, const QString& value, const QString& title) {
    // The opener may answer after the context widget has been closed. The callback therefore holds
    // a guarded pointer and drops the page when the widget is gone.
    QPointer<QWidget> guard(context);
    common::checkIfLink(value, title, [guard](const QString& html, const QString& pageTitle) {
        if (guard) {
            desktop_navigation::desktopPush(
                guard, [html, pageTitle](QWidget* parent) { return new HtmlWidget(html, pageTitle, parent); }, pageTitle);
        }
    });
}

}  // namespace

// ---- Confirmation page ------------------------------------------------------------------------------

DealConfirmationPage::DealConfirmationPage(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("deal_confirmation_page"));
    // Guarantees that the record exists, creating an empty one when the caller gave none.
    // refreshConfiguration() and confirm() dereference it without a check, so it must never be
    // reset while the page lives. The reference points into m_options, so edits through it change
    // the page's own data.
    ServiceData& record = m_options.data.serviceDetail ? *m_options.data.serviceDetail
                                                       : m_options.data.serviceDetail.emplace();
    record.id = m_options.serviceId;
    // Computed once, from the record as it arrived; a missing discount or price counts as 0.
    // confirm() sends these figures and the thank-you dialog shows the same grand total, so a
    // later change to the record's price would need a new calculation.
    m_amounts = deal_confirmation::finalCalculations(record.discount ? record.discount->toDouble() : 0.0,
                                                     record.price ? record.price->toDouble() : 0.0,
                                                     m_options.data.taxes, m_options.priceDecimals);
    // Only a starting value: confirm() replaces it with the moment of the press.
    m_dateTime = record.dateTimeVal.value_or(QString());

    // The page's scale (the glass chrome's UI scale) and its padding: 12 × scale at the sides, 10 above
    // and below.
    const QWidget* window = parent != nullptr ? parent->window() : nullptr;
    // A page without a parent, or one whose window has no size yet, is scaled as if for a 390 by
    // 390 window. The scale is taken once here and is not recomputed when the window is resized.
    const double s = page_metrics::uiScale(window != nullptr && !window->size().isEmpty() ? QSizeF(window->size())
                                                                                          : QSizeF(390, 390));
    // Turns a design length into whole pixels, rounding halves away from zero: at a scale of 1.25,
    // 12 becomes 15 and 10 becomes 13 (from 12.5).
    const auto px = [s](double logical) { return static_cast<int>(std::lround(logical * s)); };
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(px(12), px(10), px(12), px(10));
    root->setSpacing(px(10));
    GlobalGlassAppBar::Options headerOptions;
    headerOptions.title = pick("Confirmation", "التأكيد");
    headerOptions.scale = s;
    headerOptions.showBack = true;
    headerOptions.canGoBack = true;
    headerOptions.guideless = true;
    // Looks the callback up at the press and not when the header is built. A page without one
    // keeps its back button, which then does nothing.
    headerOptions.onBack = [this] {
        if (m_options.onBack) {
            m_options.onBack();
        }
    };
    auto* header = new GlobalGlassAppBar(headerOptions, this);
    header->setObjectName(QStringLiteral("deal_confirmation_header"));
    if (auto* back = header->findChild<ZeltoBackButton*>()) {
        back->setObjectName(QStringLiteral("deal_confirmation_back"));
    }
    root->addWidget(header);

    // The content: one glass panel that scrolls.
    auto* panel = deal_wizard_ui::panel(this);
    panel->setObjectName(QStringLiteral("deal_confirmation_panel"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(px(4), px(4), px(4), px(4));
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Has no parent yet, since scroll->setWidget(body) further down takes ownership once the
    // column is filled.
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(px(12), px(12), px(12), px(12));
    column->setSpacing(px(10));
    auto* notesHeader = new QHBoxLayout();
    notesHeader->addWidget(deal_wizard_ui::label(pick("Notes", "ملاحظات"), body, true), 1);
    auto* assistant = deal_wizard_ui::glassButton(copy("Write with AI"), body);
    assistant->setObjectName(QStringLiteral("deal_notes_assistant"));
    assistant->setSyncAction([this] { openNotesAssistant(); });
    // Stays hidden until refreshConfiguration() has read from the configuration store whether
    // writing help is switched on.
    assistant->hide();
    m_assistantButton = assistant;
    notesHeader->addWidget(assistant);
    column->addLayout(notesHeader);
    m_notes = new QPlainTextEdit(body);
    m_notes->setPlaceholderText(pick("Enter notes / description", "أدخل ملاحظات / الوصف"));
    m_notes->setAccessibleName(pick("Notes", "ملاحظات"));
    // Filled before textChanged is connected below, so loading the stored notes does not write
    // them straight back into the record.
    m_notes->setPlainText(record.bookingDescription.value_or(QString()));
    // Tab moves on to the next control; by default the editor would insert a tab character and
    // hold keyboard focus.
    m_notes->setTabChangesFocus(true);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setFrameShape(QFrame::NoFrame);
    // Three lines high, growing to ten as the text needs them.
    editor_form::growWithText(m_notes, 3, 10);
    // The field fill: the on-surface colour at 8 % in the dark theme, 10 % in the light one, taken again
    // when the theme changes.
    const auto fill = [notes = m_notes] {
        const KivoPalette& palette = design::palette();
        QPalette colours = notes->palette();
        colours.setColor(QPalette::Base, colors::withOpacity(palette.textPrimary, palette.dark ? 0.08 : 0.10));
        colours.setColor(QPalette::Text, palette.textPrimary);
        colours.setColor(QPalette::PlaceholderText, palette.textTertiary);
        notes->setPalette(colours);
    };
    fill();
    // The editor is the connection's context, so the repainting stops when the editor is destroyed
    // and the pointer held by the lambda is never used after that.
    connect(&DesignContext::instance(), &DesignContext::changed, m_notes, fill);
    // Every edit is the record's notes at once.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_options.data.serviceDetail) {
            // Stored as typed, spaces included, and also when the writing assistant replaces the
            // text, since setPlainText() emits the same signal. Trimming waits for confirm(),
            // because trimming here would fight with typing.
            m_options.data.serviceDetail->bookingDescription = m_notes->toPlainText();
        }
    });
    column->addWidget(m_notes);

    // The commission overview card: a glass panel with its title, its line and the label and value rows.
    const deal_confirmation::CommissionOverview overview = deal_confirmation::commissionOverview(record);
    const QString notAvailable = pick("Not available", "غير متاح");
    auto* overviewCard = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::standard, body);
    overviewCard->setObjectName(QStringLiteral("deal_commission_overview"));
    overviewCard->setRadius(18);
    auto* card = new QVBoxLayout(overviewCard);
    card->setContentsMargins(px(14), px(12), px(14), px(12));
    card->setSpacing(px(8));
    card->addWidget(deal_wizard_ui::label(pick("Commission Overview", "نظرة عامة على العمولة"), overviewCard, true));
    card->addWidget(deal_wizard_ui::label(pick("Based on the property price and the commission details you entered.",
                                               "بناءً على سعر العقار وتفاصيل العمولة التي أدخلتها."),
                                          overviewCard, false, true));
    // Adds one line to the card: the name takes the spare width, the value keeps its own. The
    // value widget must already exist, because prices and plain texts need different widgets. The
    // lambda captures local variables by reference, so it may be used only within this
    // constructor.
    const auto row = [&](const QString& name, QWidget* value) {
        auto* line = new QHBoxLayout();
        line->setSpacing(px(8));
        auto* label = deal_wizard_ui::label(name, overviewCard, false, true);
        line->addWidget(label, 1);
        line->addWidget(value, 0, Qt::AlignVCenter);
        card->addLayout(line);
    };
    const auto valueText = [&](const QString& name, const QString& value) {
        auto* text = deal_wizard_ui::label(value, overviewCard, true);
        text->setObjectName(QStringLiteral("deal_overview_row"));
        // Joins name and value, as in "Who pays the commission: Buyer", because the two are
        // separate labels and a screen reader landing on the value would otherwise read it without
        // its meaning.
        text->setAccessibleName(name + QStringLiteral(": ") + value);
        text->setWordWrap(false);
        return text;
    };
    const QString priceName = pick("Property price", "العقار السعر");
    auto* price = new PriceWidget(overview.price, overviewCard);
    // Repeats the amount as text with the page's number of decimals, so that the row's name and
    // its price are read out together.
    price->setAccessibleName(priceName + QStringLiteral(": ") + money(overview.price, m_options.priceDecimals));
    row(priceName, price);
    const QString percentName = pick("Entered commission %", "نسبة العمولة المدخلة %");
    row(percentName, valueText(percentName, overview.percent ? deal_numbers::fixed(*overview.percent, 2) + QLatin1Char('%')
                                                             : notAvailable));
    const QString amountName = pick("Entered commission amount", "مبلغ العمولة المدخل");
    if (overview.amount) {
        auto* amount = new PriceWidget(*overview.amount, overviewCard);
        amount->setAccessibleName(amountName + QStringLiteral(": ") + money(*overview.amount, m_options.priceDecimals));
        row(amountName, amount);
    } else {
        row(amountName, valueText(amountName, notAvailable));
    }
    // This row is left out when nobody is named, unlike the percentage and the amount, whose rows
    // stay with "Not available".
    if (!overview.whoPays.isEmpty()) {
        const QString whoName = pick("Who pays the commission", "من يدفع العمولة");
        row(whoName, valueText(whoName, overview.whoPays));
    }
    column->addWidget(overviewCard);
    // The wallet balance line, while the configuration's wallet is on (fixed-price records only).
    m_walletHost = new QWidget(body);
    m_walletHost->setObjectName(QStringLiteral("deal_confirmation_wallet"));
    new QVBoxLayout(m_walletHost);
    m_walletHost->layout()->setContentsMargins(0, 0, 0, 0);
    m_walletHost->hide();
    column->addWidget(m_walletHost);
    column->addWidget(deal_wizard_ui::label(pick("Disclaimer", "إخلاء مسؤولية"), body, true));
    column->addWidget(deal_wizard_ui::label(
        copy("The platform is not responsible for any direct agreement between client and provider. Please review all "
             "details carefully before proceeding."),
        body, false, true));
    column->addStretch(1);
    scroll->setWidget(body);
    // The panel's glass shows through (a scroll area fills the widget it is given).
    body->setAutoFillBackground(false);
    panelColumn->addWidget(scroll);
    root->addWidget(panel, 1);

    // Changes only the button's label; the press runs confirm() either way. The three conditions
    // must hold together: a free record marked for advance payment still reads "Confirm", and so
    // does one that is not of the fixed kind.
    const bool advance = record.isAdvancePayment() && !record.isFreeService() && record.isFixedService();
    auto* confirmButton = new ZeltoLiquidButton(advance ? pick("Advance Payment", "دفعة مقدّمة") : pick("Confirm", "تأكيد"), this);
    confirmButton->setObjectName(QStringLiteral("deal_confirmation_confirm"));
    confirmButton->setRequestedHeight(46 * s);
    confirmButton->setSyncAction([this] { confirm(); });
    root->addWidget(confirmButton);
    m_confirmButton = confirmButton;
    // The defaults must be in place before the observer below is registered, since
    // refreshConfiguration() passes walletBalance on to the balance component. A caller that
    // supplies its own source or policy keeps it.
    if (!m_options.walletBalance) {
        m_options.walletBalance = &balanceOverNetwork;
    }
    if (!m_options.cancellation) {
        m_options.cancellation = deal_confirmation::configuredCancellationPolicy();
    }
    // Both follow the configuration store while the page is shown.
    reactive::observe(this, [this] { refreshConfiguration(); }, QStringLiteral("DealConfirmationPage.configuration"));
}

// May run many times while the page is open, so each step has to be repeatable. It needs the
// wallet host and the assistant button, which is why it is registered at the very end of the
// constructor.
void DealConfirmationPage::refreshConfiguration() {
    const AppConfigurationStore& configuration = main::appConfigurationStore();
    const bool wallet = deal_confirmation::showsWalletBalance(configuration.isEnableUserWallet(),
                                                              *m_options.data.serviceDetail);
    // The component is created the first time the wallet is on and then kept. Switching the
    // setting off and on again only hides and shows it; with the wallet off from the start, it is
    // never built.
    if (wallet && m_wallet == nullptr) {
        m_wallet = new WalletBalanceComponent(m_options.walletBalance, m_walletHost);
        m_walletHost->layout()->addWidget(m_wallet);
    }
    m_walletHost->setVisible(wallet);
    m_assistantButton->setVisible(configuration.chatGPTStatus());
}

void DealConfirmationPage::openNotesAssistant() {
    // Keeps a second press from stacking another panel, and another request state, on the one that
    // is still open.
    if (findChild<AiWritingPanel*>() != nullptr) {
        return;
    }
    // The panel can hold its callbacks longer than the editor lives, so both go through this
    // guarded pointer: reading then gives an empty text and writing does nothing.
    QPointer<QPlainTextEdit> notes(m_notes);
    auto* panel = AiWritingPanel::forText(
        QStringLiteral("Write short, factual notes for a real-estate deal record."),
        [notes] { return notes ? notes->toPlainText() : QString(); },
        [notes](const QString& text) {
            if (notes) {
                // Replaces the notes; the agent can still edit them before confirming.
                notes->setPlainText(text);
            }
        },
        m_options.notesAssistant);
    deal_wizard_ui::showOverlay(this, panel, copy("Write with AI"));
}

// Builds the panel together with the state object that runs its requests. The panel does no
// writing itself: it forwards prompt, generate and cancel to the state and redraws on its changed
// signal. Both texts travel through callbacks, so the panel knows nothing of the editor it serves.
AiWritingPanel* AiWritingPanel::forText(QString task, std::function<QString()> currentText,
                                        std::function<void(const QString&)> useText,
                                        std::function<QCoro::Task<QString>(QString)> request, QWidget* parent) {
    // Created before the panel because the panel's constructor already connects to it and reads
    // its phase; it must not be null.
    auto* state =
        new AiWritingState(std::move(task), main::appConfigurationStore().testWithoutKey(), std::move(request));
    auto* panel = new AiWritingPanel(state, std::move(currentText), std::move(useText), parent);
    // Ownership passes to the panel only now, when the panel exists. The two are destroyed
    // together, and the caller must not delete the state.
    state->setParent(panel);
    return panel;
}

// ---- AI writing help -----------------------------------------------------------------------------

AiWritingPanel::AiWritingPanel(AiWritingState* state, std::function<QString()> currentNotes,
                                                 std::function<void(const QString&)> useText, QWidget* parent)
    : QWidget(parent), m_state(state), m_currentNotes(std::move(currentNotes)), m_useText(std::move(useText)) {
    setObjectName(QStringLiteral("deal_notes_assistant_panel"));
    setMinimumWidth(440);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* surface = deal_wizard_ui::panel(this);
    outer->addWidget(surface);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->addWidget(deal_wizard_ui::label(copy("Write with AI"), surface, true), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), copy("Close"), 40, 22, surface);
    close->setAccessibleName(copy("Close"));
    connect(close, &TapControl::tapped, this, [this] {
        // Cancels a running request before the panel goes. Deletion is deferred because this code
        // runs inside a signal of the panel's own child button.
        m_state->cancel();
        deleteLater();
    });
    header->addWidget(close);
    column->addLayout(header);
    m_prompt = new GlassTextField(QString(), pick("Write Here", "اكتب هنا"), 1.0, surface);
    m_prompt->setAccessibleName(pick("Write Here", "اكتب هنا"));
    m_prompt->lineEdit()->setAccessibleName(pick("Write Here", "اكتب هنا"));
    // textEdited fires for the user's typing only, not for text set by code, so the state's prompt
    // follows what was typed.
    connect(m_prompt->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { m_state->setPrompt(text); });
    column->addWidget(m_prompt);
    m_status = deal_wizard_ui::label(QString(), surface, false, true);
    m_status->setObjectName(QStringLiteral("deal_notes_assistant_status"));
    column->addWidget(m_status);
    // The suggestion, read-only and scrollable: it may run longer than the panel.
    m_suggestion = new QPlainTextEdit(surface);
    m_suggestion->setObjectName(QStringLiteral("deal_notes_assistant_suggestion"));
    m_suggestion->setReadOnly(true);
    m_suggestion->setFrameShape(QFrame::NoFrame);
    m_suggestion->setMinimumHeight(140);
    m_suggestion->setFont(design::font(DesignContext::instance().theme().text.bodyMedium));
    column->addWidget(m_suggestion);
    auto* buttons = new QHBoxLayout();
    m_cancel = deal_wizard_ui::glassButton(copy("Cancel"), surface);
    m_cancel->setObjectName(QStringLiteral("deal_notes_assistant_cancel"));
    m_cancel->setSyncAction([this] { m_state->cancel(); });
    m_generate = new ZeltoLiquidButton(copy("Generate"), surface);
    m_generate->setObjectName(QStringLiteral("deal_notes_assistant_generate"));
    // The current notes are fetched at each press, so a second attempt sees edits made since the
    // panel was opened. Without a callback the request carries an empty text.
    m_generate->setSyncAction([this] { m_state->generate(m_currentNotes ? m_currentNotes() : QString()); });
    m_use = new ZeltoLiquidButton(copy("Use this text"), surface);
    m_use->setObjectName(QStringLiteral("deal_notes_assistant_use"));
    m_use->setSyncAction([this] {
        if (m_useText) {
            // Read from the state and not from the text box, and before the panel is scheduled for
            // deletion, because the state is destroyed with it.
            m_useText(m_state->suggestion());
        }
        deleteLater();
    });
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_generate, 1);
    buttons->addWidget(m_use, 1);
    column->addLayout(buttons);
    connect(m_state, &AiWritingState::changed, this, &AiWritingPanel::refresh);
    // The first refresh has to come last, since it touches the status, the suggestion and all
    // three buttons. Without it they would stay in their default look until the state first
    // changes.
    refresh();
}

// Derives the whole panel from the state's phase, so it can run at any time and in any order of
// phases. While working, Cancel replaces Generate and the prompt is locked. After a failure the
// error text shows and Generate reads "Try again". With a suggestion, Generate stays next to "Use
// this text", so another one can be requested.
void AiWritingPanel::refresh() {
    using Phase = AiWritingState::Phase;
    const Phase phase = m_state->phase();
    QString status;
    if (phase == Phase::working) {
        status = copy("Writing…");
    } else if (phase == Phase::failed) {
        status = copy(m_state->error());
    }
    m_status->setText(status);
    m_status->setAccessibleName(status);
    m_status->setVisible(!status.isEmpty());
    const bool suggested = phase == Phase::suggested;
    // Cleared outside the suggested phase, so an earlier suggestion does not linger in the hidden
    // box while a new one is being written.
    m_suggestion->setPlainText(suggested ? m_state->suggestion() : QString());
    m_suggestion->setAccessibleName(suggested ? m_state->suggestion() : QString());
    m_suggestion->setVisible(suggested);
    m_cancel->setVisible(phase == Phase::working);
    m_generate->setVisible(phase != Phase::working);
    m_generate->setLabel(phase == Phase::failed ? copy("Try again") : copy("Generate"));
    m_generate->setAccessibleName(phase == Phase::failed ? copy("Try again") : copy("Generate"));
    m_generate->setButtonEnabled(m_state->canGenerate());
    m_use->setVisible(suggested);
    m_prompt->lineEdit()->setReadOnly(phase == Phase::working);
}

// Freezes the page's data into one save request and opens the final dialog with it. Nothing is
// saved here: the dialog does that after the terms are accepted, then calls back with the
// booking's id, and the page answers with the thank-you dialog.
void DealConfirmationPage::confirm() {
    // One final dialog at a time: a second press while it is open does nothing.
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    ServiceData& record = *m_options.data.serviceDetail;
    // Only the record's copy is trimmed; the editor keeps the text as typed.
    record.bookingDescription = m_notes->toPlainText().trimmed();
    // The deal is dated by the press that opens the dialog, not by the later moment of saving. The
    // text also goes into the record, where the thank-you dialog reads it. It comes from the
    // application clock in local time.
    m_dateTime = deal_confirmation::localDateTimeText(appClock().now().toLocalTime());
    record.dateTimeVal = m_dateTime;
    deal_confirmation::BookingSaveInput input;
    // A pointer into the page's options, not a copy. The data belongs to the page and has to stay
    // in place for as long as the dialog may build a request from it.
    input.data = &m_options.data;
    input.notes = record.bookingDescription.value_or(QString());
    input.address = m_address.trimmed();
    input.dateTime = m_dateTime;
    input.totalAmount = m_amounts.finalGrandTotalAmount;
    input.amounts.finalTotalServicePrice = m_amounts.finalTotalServicePrice;
    // A free record is sent with no tax even if taxes are configured: a calculated tax of 50 goes
    // out as 0. The other amounts are passed on unchanged.
    input.amounts.finalTotalTax = record.isFreeService() ? 0.0 : m_amounts.finalTotalTax;
    input.amounts.finalSubTotal = m_amounts.finalSubTotal;
    input.amounts.finalDiscountAmount = m_amounts.finalDiscountAmount;
    input.dealContext = m_options.dealContext;
    input.selectedShop = m_options.selectedShop;
    input.userId = m_options.userId;
    input.priceDecimals = m_options.priceDecimals;
    QPointer<DealConfirmationPage> self(this);
    // Without a configured policy a default one is used. When there is no notice, the dialog
    // leaves its cancellation box out altogether.
    const std::optional<QString> notice = deal_confirmation::cancellationNotice(
        m_options.cancellation.value_or(deal_confirmation::CancellationPolicy{}), record,
        DesignContext::instance().languageCode());
    // The page's own saver is passed to every dialog it opens, so closing the dialog after a
    // failed save and confirming again continues with the same saver and what it already knows of
    // the deal case.
    auto* dialog = new ConfirmBookingDialog(std::move(input), m_options.saver, [self](qint64 bookingId) {
        // The save may end after the page was closed. There is then no page to take the data from,
        // and no thank-you dialog is shown.
        if (!self) {
            return;
        }
        auto* thanks = new BookingConfirmationDialog(self->m_options.data, bookingId, self->m_amounts.finalGrandTotalAmount,
                                                     self->m_options.goHome, self->m_options.openDealCase);
        deal_wizard_ui::showOverlay(self->window(), thanks, pick("Thank you!", "شكرًا لك!"));
    }, notice);
    m_dialog = dialog;
    // The page's own confirm stays disabled while its dialog is open.
    m_confirmButton->setButtonEnabled(false);
    // Listening for the dialog's destruction covers every way it can end (the close button, Cancel
    // or a finished save), so no path has to enable the button itself.
    connect(dialog, &QObject::destroyed, this, [button = QPointer<ZeltoLiquidButton>(m_confirmButton)] {
        // The page may be going away with its dialog.
        if (button) {
            button->setButtonEnabled(true);
        }
    });
    deal_wizard_ui::showOverlay(window(), dialog, pick("Confirm Deal", "تأكيد صفقة عقارية"));
}

// ---- Final confirmation dialog ----------------------------------------------------------------------

ConfirmBookingDialog::ConfirmBookingDialog(deal_confirmation::BookingSaveInput input,
                                           std::shared_ptr<deal_confirmation::DealCaseSaver> saver,
                                           std::function<void(qint64)> onSaved,
                                           std::optional<QString> cancellationNotice, QWidget* parent)
    : QWidget(parent), m_input(std::move(input)), m_saver(std::move(saver)), m_onSaved(std::move(onSaved)) {
    setObjectName(QStringLiteral("confirm_booking_dialog"));
    setMinimumWidth(320);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* surface = deal_wizard_ui::panel(this);
    outer->addWidget(surface);
    auto* root = new QVBoxLayout(surface);
    root->setContentsMargins(16, 16, 16, 16);
    // Everything the user can act on goes into this one widget, so that refresh() can swap it for
    // the loader in a single step.
    m_content = new QWidget(surface);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    header->addWidget(deal_wizard_ui::label(pick("Confirm Deal", "تأكيد صفقة عقارية"), m_content, true), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), copy("Close"), 40, 22, m_content);
    connect(close, &TapControl::tapped, this, &QObject::deleteLater);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new PageDivider(m_content));
    column->addWidget(deal_wizard_ui::label(
        pick("Would you like to confirm this Deal?", "هل ترغب في تأكيد هذه الصفقة العقارية؟"), m_content));
    // The KYC hint is for capable deal contexts; the choice of party is added only if the context
    // also needs a secondary one. In other cases m_party and m_sellerName stay unset, which is why
    // the methods below test them for null.
    if (deal_confirmation::kycCapable(m_input.dealContext)) {
        column->addWidget(deal_wizard_ui::label(copy("Client KYC will be shown in your deal."), m_content, false, true));
        if (deal_confirmation::secondaryKyc(m_input.dealContext)) {
            column->addWidget(deal_wizard_ui::label(copy("KYC represented party"), m_content, false, true));
            m_party = new GlassComboBox(1.0, m_content);
            m_party->setAccessibleName(copy("KYC represented party"));
            // The second argument is the value used in the save and in comparisons; the first is a
            // translated label. Code must compare the data, never the visible text. The first item
            // becomes current as it is added, before the signal is connected, so that selection
            // does not call setKycRepresents().
            m_party->addItem(copy("Buyer"), QStringLiteral("buyer"));
            m_party->addItem(copy("Seller"), QStringLiteral("seller"));
            m_party->addItem(copy("Buyer and seller"), QStringLiteral("both"));
            column->addWidget(m_party);
            m_sellerNameField = new GlassTextField(QString(), copy("Seller legal name"), 1.0, m_content);
            m_sellerNameField->setAccessibleName(copy("Seller legal name"));
            m_sellerName = m_sellerNameField->lineEdit();
            m_sellerName->setAccessibleName(copy("Seller legal name"));
            column->addWidget(m_sellerNameField);
            connect(m_party, &QComboBox::currentIndexChanged, this,
                    [this] { setKycRepresents(m_party->currentData().toString()); });
            // Kept as typed. Blank input is caught in bookServices(), not here.
            connect(m_sellerName, &QLineEdit::textEdited, this, [this](const QString& text) { m_input.sellerLegalName = text; });
        }
    }
    if (cancellationNotice) {
        auto* box = new GlassSection(m_content);
        box->setObjectName(QStringLiteral("confirm_booking_cancellation"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 8, 10, 8);
        auto* icon = new QLabel(box);
        icon->setTextFormat(Qt::PlainText);
        const QColor error = DesignContext::instance().theme().scheme.error;
        icon->setPixmap(app_icons::icon(u"info_outline", error, 18).pixmap(18, 18));
        row->addWidget(icon, 0, Qt::AlignTop);
        QLabel* notice = deal_wizard_ui::label(*cancellationNotice, box);
        QFont italic = notice->font();
        italic.setItalic(true);
        notice->setFont(italic);
        QPalette colours = notice->palette();
        colours.setColor(QPalette::WindowText, error);
        notice->setPalette(colours);
        row->addWidget(notice, 1);
        column->addWidget(box);
    }
    // The agreement wraps within the dialog: a check box's own text never wraps and was cut.
    const QString terms = pick("By confirming you agree to our", "بالتأكيد، أنت توافق على") + QLatin1Char(' ') +
                          pick("Terms of Service", "شروط الخدمة") + QLatin1Char(' ') + pick("and", "و") +
                          QLatin1Char(' ') + pick("Privacy Policy", "سياسة الخصوصية");
    auto* termsBox = new GlassSection(m_content);
    termsBox->setObjectName(QStringLiteral("confirm_booking_terms_box"));
    auto* termsRow = new QHBoxLayout(termsBox);
    termsRow->setContentsMargins(10, 8, 10, 8);
    termsRow->setSpacing(8);
    m_terms = new QCheckBox(termsBox);
    // The box has no caption of its own, as the sentence sits in a label beside it. This name
    // tells a screen reader what is being accepted.
    m_terms->setAccessibleName(terms);
    termsRow->addWidget(m_terms, 0, Qt::AlignTop);
    // The two links in the primary colour, underlined; our own texts, escaped.
    const QString linkStyle = QStringLiteral("color:%1; text-decoration:underline;").arg(design::palette().primaryText.name());
    // The targets "terms" and "privacy" are not addresses but keys that the linkActivated handler
    // compares. The translated parts are escaped because the label reads the whole string as HTML,
    // where a bare & or < would be taken as markup.
    const QString rich =
        pick("By confirming you agree to our", "بالتأكيد، أنت توافق على").toHtmlEscaped() + QLatin1Char(' ') +
        QStringLiteral("<a href=\"terms\" style=\"%1\">%2</a>").arg(linkStyle, pick("Terms of Service", "شروط الخدمة").toHtmlEscaped()) +
        QLatin1Char(' ') + pick("and", "و").toHtmlEscaped() + QLatin1Char(' ') +
        QStringLiteral("<a href=\"privacy\" style=\"%1\">%2</a>").arg(linkStyle, pick("Privacy Policy", "سياسة الخصوصية").toHtmlEscaped());
    QLabel* termsText = deal_wizard_ui::label(QString(), termsBox);
    termsText->setTextFormat(Qt::RichText);
    termsText->setText(rich);
    termsText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, Qt would open the target itself and not emit linkActivated, and the
    // keys above would lead nowhere.
    termsText->setOpenExternalLinks(false);
    termsText->setAccessibleName(QString());
    termsText->setAccessibleDescription(terms);
    termsText->installEventFilter(new ToggleOnPress(m_terms, termsText));
    termsText->setObjectName(QStringLiteral("confirm_booking_terms"));
    connect(termsText, &QLabel::linkActivated, this, [this](const QString& link) {
        // The configured pages are looked up at the click, so a configuration loaded after the
        // dialog opened is still used.
        const AppConfigurationStore& configuration = main::appConfigurationStore();
        if (link == QLatin1String("terms")) {
            openConfiguredLink(this, configuration.termConditions(), pick("Terms & Conditions", "الشروط والأحكام"));
        } else {
            openConfiguredLink(this, configuration.privacyPolicy(), pick("Privacy Policy", "سياسة الخصوصية"));
        }
    });
    termsRow->addWidget(termsText, 1);
    column->addWidget(termsBox);
    m_confirmButton = new ZeltoLiquidButton(pick("Confirm", "تأكيد"), m_content);
    m_confirmButton->setObjectName(QStringLiteral("confirm_booking_confirm"));
    m_confirmButton->setRequestedHeight(44);
    // The button is not disabled while the terms are open; it only looks faint. A press then
    // reaches bookServices(), which explains what is missing.
    m_confirmButton->setSyncAction([this] { bookServices(); });
    column->addWidget(m_confirmButton);
    // In the primary colour once the terms are accepted, faint before.
    connect(m_terms, &QCheckBox::toggled, this, [this] { refreshConfirmLook(); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refreshConfirmLook(); });
    refreshConfirmLook();
    auto* cancel = new KivoTextButton(pick("Cancel", "إلغاء"), m_content);
    cancel->setUnderlined(true);
    connect(cancel, &TapControl::tapped, this, &QObject::deleteLater);
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    if (deal_confirmation::kycCapable(m_input.dealContext)) {
        // The KYC choices make the content taller: it scrolls where the window is too low for it.
        auto* scroll = new FittingScroll(surface);
        scroll->setObjectName(QStringLiteral("confirm_booking_scroll"));
        scroll->setWidget(m_content);
        root->addWidget(scroll);
        // Remembers the outermost widget around the content, since that is what has to be hidden
        // during a save. Hiding only the inner content would leave an empty scroll area next to
        // the loader.
        m_contentHost = scroll;
    } else {
        root->addWidget(m_content);
        m_contentHost = m_content;
    }
    m_loader = new QWidget(surface);
    m_loader->setObjectName(QStringLiteral("confirm_booking_loader"));
    auto* loaderBox = new QVBoxLayout(m_loader);
    loaderBox->setContentsMargins(0, 0, 0, 0);
    loaderBox->addWidget(new LoaderWidget(m_loader), 0, Qt::AlignCenter);
    // A fixed size keeps the panel from collapsing to the size of the spinner when the content is
    // hidden.
    m_loader->setFixedSize(280, 250);
    m_loader->hide();
    root->addWidget(m_loader);
    // Needs the confirm button, the content host and the loader, so it comes after all of them. It
    // also gives the seller's name field its first visibility.
    refresh();
}

// Reads the palette afresh each time, as it serves both the check box and a change of theme. It
// sets colours only; whether the button can be pressed is decided in refresh().
void ConfirmBookingDialog::refreshConfirmLook() {
    const KivoPalette& palette = design::palette();
    if (m_terms->isChecked()) {
        m_confirmButton->setFill(palette.primary);
        m_confirmButton->setTextColor(palette.onPrimary);
    } else {
        m_confirmButton->setFill(colors::withOpacity(palette.primary, 0.22));
        m_confirmButton->setTextColor(palette.textPrimary);
    }
}

void ConfirmBookingDialog::setTermsAccepted(bool accepted) {
    m_terms->setChecked(accepted);
}

// Serves both the combo box and calls from code. An empty party counts as "buyer".
void ConfirmBookingDialog::setKycRepresents(const QString& party) {
    m_input.kycRepresents = party.isEmpty() ? QStringLiteral("buyer") : party;
    if (m_party != nullptr) {
        const int index = m_party->findData(m_input.kycRepresents);
        // The comparison ends the loop between combo box and method. Setting "seller" while
        // "buyer" is shown moves the index from 0 to 1, and the signal calls this method again
        // with "seller"; the index is then already 1, so the inner call only refreshes.
        if (index >= 0 && index != m_party->currentIndex()) {
            m_party->setCurrentIndex(index);
        }
    }
    refresh();
}

void ConfirmBookingDialog::setSellerLegalName(const QString& name) {
    // Stored directly because setText() below does not emit textEdited, the signal through which
    // typed names arrive.
    m_input.sellerLegalName = name;
    if (m_sellerName != nullptr) {
        m_sellerName->setText(name);
    }
}

void ConfirmBookingDialog::refresh() {
    if (m_sellerName != nullptr) {
        // The seller's name is asked for when the seller is represented, so for "seller" and
        // "both", but not for "buyer".
        m_sellerNameField->setVisible(m_input.kycRepresents != QLatin1String("buyer"));
    }
    // While the deal case is being saved the confirm button cannot be pressed again.
    m_confirmButton->setButtonEnabled(!m_saving);
    // Hiding the content also removes the close and Cancel buttons, so they cannot end the dialog
    // in the middle of a save.
    m_contentHost->setVisible(!m_saving);
    m_loader->setVisible(m_saving);
}

// The checks run from the cheapest to the most specific, and each failure reports one problem and
// stops. A running save is ignored silently, as it is no mistake of the user.
void ConfirmBookingDialog::bookServices() {
    if (m_saving) {
        return;
    }
    if (!m_terms->isChecked()) {
        common::showAppToast(pick("Please accept the terms & conditions to continue.", "يرجى قبول الشروط & الأحكام إلى متابعة."),
                             AppToastType::error);
        return;
    }
    // Matches the rule by which refresh() shows the name field, so a name is not demanded while
    // its field is hidden. A name of spaces only counts as missing.
    if (deal_confirmation::secondaryKyc(m_input.dealContext) && m_input.kycRepresents != QLatin1String("buyer") &&
        m_input.sellerLegalName.trimmed().isEmpty()) {
        common::showAppToast(copy("Enter the seller legal name for KYC."), AppToastType::error);
        return;
    }
    QCoro::connect(save(this), this, [] {});
}

// The dialog may be destroyed while the request runs, so it is held by a guarded pointer. Up to
// the co_await it is certain to exist; after it, self must be tested before each use of the
// dialog.
QCoro::Task<void> ConfirmBookingDialog::save(QPointer<ConfirmBookingDialog> self) {
    self->m_saving = true;
    self->refresh();
    main::appStore().setLoading(true);
    // The body and the values below are taken out of the dialog before the wait. The local shared
    // pointer also keeps the saver alive until the request ends, even if the dialog is gone by
    // then.
    const boost::json::object body = deal_confirmation::buildBookingSaveBody(self->m_input);
    const bool kyc = deal_confirmation::kycCapable(self->m_input.dealContext);
    std::shared_ptr<deal_confirmation::DealCaseSaver> saver = self->m_saver;
    const qint64 userId = self->m_input.userId;
    // Doubles as the success flag: it stays empty if the save throws, and the code below then
    // shows the failure text.
    std::optional<BookingDetailResponse> detail;
    QString failure;
    try {
        auto saving = saver->save(body, kyc, userId);
        detail = co_await std::move(saving);
    } catch (const std::exception& error) {
        failure = main::services()->errorText(error);
    }
    // Comes before the test of self on purpose. The loading flag belongs to the whole application,
    // so it has to be cleared even when the dialog no longer exists.
    main::appStore().setLoading(false);
    if (!self) {
        co_return;
    }
    self->m_saving = false;
    self->refresh();
    if (!detail) {
        // The dialog stays with its choices; a retry reuses the same deal case.
        common::showAppToast(failure, AppToastType::error);
        co_return;
    }
    // Prefers the id in the response, then the one the saver holds, and passes 0 when neither has
    // one.
    const qint64 bookingId = detail->bookingId().value_or(saver->bookingId().value_or(0));
    // Copied out so that the callback does not depend on the dialog, which is scheduled for
    // deletion before it is called. The deletion itself waits for the event loop, so the thank-you
    // dialog is opened first.
    std::function<void(qint64)> onSaved = self->m_onSaved;
    self->deleteLater();
    if (onSaved) {
        onSaved(bookingId);
    }
}

// ---- Thank-you dialog -------------------------------------------------------------------------------

namespace {

// "d MMM, yyyy" of a date-time text through the shared booking-date format; the text itself when it
// is no date-time.
QString bookingDay(const QString& text) {
    try {
        return common::formatBookingDate(text, QStringLiteral("d MMM, yyyy"));
    } catch (const common::FormatError&) {
        return text;
    }
}

// The round badge of the thank-you dialog: a white check mark on the primary colour, ringed in light
// and lifted by a soft shadow.
class CheckBadge final : public QWidget {
public:
    static constexpr int kDiameter = 60;
    static constexpr int kShadow = 8;
    explicit CheckBadge(QWidget* parent) : QWidget(parent) {
        // The badge lies on top of the panel without being part of its layout, so mouse events
        // have to pass through to what is below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Room for the shadow on every side: 60 + 2 × 8 makes a square of 76 pixels.
        setFixedSize(kDiameter + 2 * kShadow, kDiameter + 2 * kShadow);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = DesignContext::instance().theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        painter.setPen(Qt::NoPen);
        // The soft edge comes from four stacked discs with radii 38, 36, 34 and 32, each almost
        // transparent and moved down by 2. They overlap towards the middle, so the shadow darkens
        // inwards.
        for (int step = kShadow; step > 0; step -= 2) {
            painter.setBrush(QColor(0, 0, 0, 10));
            painter.drawEllipse(centre + QPointF(0, 2), kDiameter / 2.0 + step, kDiameter / 2.0 + step);
        }
        painter.setBrush(theme.palette.primary);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        // The radius is one less than half the diameter because the ring's pen is 2 wide and
        // centred on the path: 29 + 1 gives the full 30.
        painter.drawEllipse(centre, kDiameter / 2.0 - 1, kDiameter / 2.0 - 1);
        app_icons::paintFace(painter, QRectF(centre - QPointF(16, 16), QSizeF(32, 32)), u"check", Qt::white);
    }
};

// The box of the date and time, bordered with a dashed line of the accent orange at 60 %.
class DashedBox final : public QWidget {
public:
    explicit DashedBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border(0xFF, 0x5A, 0x1F);
        border.setAlphaF(0.6F);
        QPen pen(border, 1.5, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 so that the 1.5-wide pen, which reaches 0.75 beyond its path, stays inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
};

}  // namespace

QString BookingConfirmationDialog::dateText(const ServiceData& record) {
    // A record with slots carries its day in bookingDate. Any other record uses dateTimeVal, which
    // the page's confirm() set when the final dialog was opened.
    return bookingDay(record.isSlotAvailable() ? record.bookingDate.value_or(QString()) : record.dateTimeVal.value_or(QString()));
}

QString BookingConfirmationDialog::timeText(const ServiceData& record) {
    const QString slot = record.bookingSlot.value_or(QString());
    if (!slot.isEmpty()) {
        // Drops the last part of the slot and reads hour and minute from the rest: "14:30:00" is
        // cut to "14:30", giving 14 and 30, which the default locale then formats in its short
        // style.
        const qsizetype last = slot.lastIndexOf(QLatin1Char(':'));
        // Splitting an empty string still yields one empty part, so constFirst() and constLast()
        // always have an element to return.
        const QStringList parts = (last < 0 ? QString() : slot.left(last)).split(QLatin1Char(':'));
        bool hourOk = false;
        bool minuteOk = false;
        const int hour = parts.constFirst().toInt(&hourOk);
        const int minute = parts.constLast().toInt(&minuteOk);
        // A part that is not a number counts as 0, so an unreadable slot shows as midnight and not
        // as an invalid time.
        return QLocale().toString(QTime(hourOk ? hour : 0, minuteOk ? minute : 0), QLocale::ShortFormat);
    }
    return bookingDay(record.dateTimeVal.value_or(QString()));
}

BookingConfirmationDialog::BookingConfirmationDialog(const ServiceDetailResponse& data, qint64 bookingId,
                                                     std::optional<double> totalAmount, std::function<void()> goHome,
                                                     std::function<void(qint64)> openDealCase, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("booking_confirmation_dialog"));
    setMinimumWidth(320);
    // Stands in when the response has no record. It is static because a reference is bound to it,
    // and it saves the code below from testing for a missing record at each use.
    static const ServiceData empty;
    const ServiceData& record = data.serviceDetail ? *data.serviceDetail : empty;
    const Qt::Alignment start = text_direction::startEdge(DesignContext::instance().layoutDirection());
    // The edge opposite to the start edge. AlignAbsolute stops Qt from mirroring it again in a
    // right-to-left layout: if the start is on the right, the end is really the left side.
    const Qt::Alignment end = (start & Qt::AlignLeft) ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
    auto* outer = new QVBoxLayout(this);
    // The raised panel starts half the badge below the dialog's top edge; the badge straddles that edge.
    outer->setContentsMargins(0, CheckBadge::kShadow + CheckBadge::kDiameter / 2, 0, 0);
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::raised, this);
    surface->setRadius(22);
    outer->addWidget(surface);
    auto* column = new QVBoxLayout(surface);
    // The badge's disc reaches 30 pixels into the panel, so the text starts 16 + 30 = 46 below the
    // panel's edge and keeps the usual 16 clear of the badge.
    column->setContentsMargins(16, 16 + CheckBadge::kDiameter / 2, 16, 16);
    column->setSpacing(10);
    // Not added to any layout; resizeEvent() places it by hand. A layout would reserve space for
    // it and could not let it straddle the panel's edge.
    auto* badge = new CheckBadge(this);
    badge->setObjectName(QStringLiteral("booking_check_badge"));
    m_badge = badge;

    auto* title = deal_wizard_ui::label(pick("Thank you!", "شكرًا لك!"), this, true);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(title);
    auto* subtitle = deal_wizard_ui::label(pick("Your Deal has been confirmed.", "تم تأكيد صفقتك العقارية."), this);
    subtitle->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(subtitle);

    auto* box = new DashedBox(this);
    box->setObjectName(QStringLiteral("booking_date_box"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    auto* dateLabel = deal_wizard_ui::label(pick("Date", "التاريخ"), box, false, true);
    auto* timeLabel = deal_wizard_ui::label(pick("Time", "الوقت"), box, false, true);
    timeLabel->setAlignment(end | Qt::AlignVCenter);
    auto* date = deal_wizard_ui::label(dateText(record), box, true);
    date->setObjectName(QStringLiteral("booking_date_text"));
    auto* time = deal_wizard_ui::label(timeText(record), box, true);
    time->setObjectName(QStringLiteral("booking_time_text"));
    time->setAlignment(end | Qt::AlignVCenter);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(timeLabel, 0, 1);
    grid->addWidget(date, 1, 0);
    grid->addWidget(time, 1, 1);
    // The date is usually longer than the time, so it gets two thirds of the spare width.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    column->addWidget(box);

    // A free record shows no amount at all; for other records a missing total is shown as 0.
    if (!record.isFreeService()) {
        column->addWidget(deal_wizard_ui::label(pick("Total Amount:", "المبلغ الإجمالي:"), this, false, true));
        auto* total = new PriceWidget(totalAmount.value_or(0.0), this);
        total->setObjectName(QStringLiteral("booking_total"));
        column->addWidget(total, 0, start);
    }
    auto* row = new QHBoxLayout();
    auto* home = new ZeltoLiquidButton(pick("Go to Home", "الانتقال إلى الرئيسية"), this);
    home->setObjectName(QStringLiteral("booking_go_home"));
    home->setSyncAction([goHome = std::move(goHome)] {
        if (goHome) {
            goHome();
        }
    });
    auto* qr = new ZeltoLiquidButton(pick("Generate QR Code", "إنشاء رمز QR"), this);
    qr->setObjectName(QStringLiteral("booking_generate_qr"));
    qr->setGlass(true);
    // The id is captured by value because the button may be pressed long after the constructor has
    // returned. Without a callback the press does nothing.
    qr->setSyncAction([openDealCase = std::move(openDealCase), bookingId] {
        if (openDealCase) {
            openDealCase(bookingId);
        }
    });
    row->addWidget(home, 1);
    row->addWidget(qr, 1);
    column->addLayout(row);
    // Raised last, so that it is painted above the panel it overlaps.
    badge->raise();
}

void BookingConfirmationDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Centres the badge at the top edge: in a dialog 320 wide it starts at (320 - 76) / 2 = 122.
    // Its middle is then 38 pixels down, exactly where the outer layout's top margin (8 + 30) lets
    // the panel begin.
    m_badge->move((width() - m_badge->width()) / 2, 0);
}
