// The withdrawal request page and its success dialog.
#include "screens/wallet/withdraw_request.h"

#include "components/price_widget.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/slide_in.h"
#include "locale/ui_copy.h"
#include "screens/auth/access_task_future.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/wallet/add_bank_screen.h"
#include "screens/wallet/wallet_widgets.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/common_lookups.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/measure_size.h"
#include "ui/controls/modal_layer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>


namespace {

// Lets the user ask for a payout of the available balance to a saved bank account, and confirms it
// in a dialog. The page keeps little data itself: amount text and account choice go into m_state,
// and m_state's change callback rebuilds the account list. Pressing Withdraw writes the amount and
// account messages on the page and then hands over to m_state.submit(). The success callback opens
// a dialog whose acceptance closes the page with true, which open() returns to its awaiting
// caller. Header and busy overlay lie outside the column layout, so resizing and raising them is
// done by hand.
bool arabic() {
    return DesignContext::instance().isArabic();
}

// For texts that ui_copy holds in both languages, looked up by their English wording; pick() is
// for texts whose Arabic is written at the call.
QString copied(const QString& english) {
    return ui_copy::zeltoUiCopy(arabic() ? QStringLiteral("ar") : QStringLiteral("en"), english);
}

// A round badge with an icon in the primary colour on its tint.
class IconBadge final : public QWidget {
public:
    IconBadge(const QString& icon, double scale, QWidget* parent) : QWidget(parent), m_icon(icon) {
        // The side is cut to whole pixels, so a scale of 1.12 gives 49 (from 49.28). The drawing
        // below takes its measures from width(), not from the scale, and so follows the cut size.
        setFixedSize(static_cast<int>(44 * scale), static_cast<int>(44 * scale));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colors::withOpacity(palette.primary, 0.14));
        // A corner radius of 0.32 of the width gives a rounded square: about 14 on a badge of 44.
        // The icon takes 0.52 of the width, about 23, and is centred.
        p.drawRoundedRect(QRectF(rect()), width() * 0.32, width() * 0.32);
        const double side = width() * 0.52;
        app_icons::paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon, palette.primaryText);
    }

private:
    QString m_icon;
};

// A small, fully rounded pill with a text in the primary text colour on its tint: a label, not a button.
class TextPill final : public QLabel {
public:
    TextPill(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(10, 4, 10, 4);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        TextStyle style = design::theme().text.labelMedium;
        style.weight = 700;
        setFont(design::font(style));
        colour();
        // The label stores its text colour, so a theme change has to set it again. The tint needs
        // no such step, because paintEvent reads the palette each time.
        connect(&DesignContext::instance(), &DesignContext::changed, this, &TextPill::colour);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const KivoPalette& palette = design::palette();
        {
            // This painter lives in its own block so that it has ended before QLabel paints the
            // text: a widget can have only one active painter at a time. The tint also has to come
            // first to lie under the text.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colors::withOpacity(palette.primary, 0.14));
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        QLabel::paintEvent(event);
    }

private:
    void colour() { page_text::setColor(this, design::palette().primaryText); }
};

QWidget* pill(const QString& text, QWidget* parent) {
    return new TextPill(text, parent);
}

// The check in the success dialog's 100 × 100 orange circle, ringed by a dotted orange circle around it.
class SuccessBadge final : public QWidget {
public:
    static constexpr int kRingGap = 5;
    explicit SuccessBadge(QWidget* parent) : QWidget(parent) {
        // With a circle of 100 this makes 114: the ring's gap of 5 on both sides and 4 spare
        // pixels. The ring's path then runs 2 from the edge, and its pen, 2 wide, reaches to 1
        // from the edge without being cut off.
        setFixedSize(SuccessDialog::kCircle + 2 * kRingGap + 4, SuccessDialog::kCircle + 2 * kRingGap + 4);
        // The badge overlaps the card, so presses on it go on to what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor orange = colors::argb(0xFFFF5A1F);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle((width() - SuccessDialog::kCircle) / 2.0, (height() - SuccessDialog::kCircle) / 2.0,
                            SuccessDialog::kCircle, SuccessDialog::kCircle);
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawEllipse(circle);
        QPen ring(orange, 2);
        ring.setDashPattern({8.0 / 2, 9.0 / 2});  // in pen widths: dashes of 8, gaps of 9
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap));
        // The inset of 30 on each side leaves a 40 × 40 check in the middle of the 100 wide
        // circle.
        app_icons::paint(p, circle.adjusted(30, 30, -30, -30), u"check", design::theme().scheme.onPrimary);
    }
};

}  // namespace

// ---- Amount field ----------------------------------------------------------------------------------

WithdrawAmountField::WithdrawAmountField(const QString& hint, double scale, QWidget* parent)
    : QWidget(parent), m_scale(scale) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The box holds only the prefix and the edit. The error text sits below it in the outer
    // column, so the frame drawn around m_box does not enclose the message.
    m_box = new QWidget(this);
    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(0);
    QLabel* prefix = page_text::label(QStringLiteral("AED "), page_text::Role::body, m_box);
    prefix->setObjectName(QStringLiteral("withdraw_amount_prefix"));
    row->addWidget(prefix);
    m_edit = new QLineEdit(m_box);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The edit draws no frame or background of its own; the field paints both behind it in
    // paintEvent.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    m_edit->setPlaceholderText(hint);
    m_edit->setFont(design::font(design::theme().text.bodyLarge));
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);
    column->addWidget(m_box);
    m_errorView = page_text::label(QString(), page_text::Role::caption, this, true);
    page_text::setColor(m_errorView, design::theme().scheme.error);
    m_errorView->hide();
    column->addWidget(m_errorView);
    // Focus given to the field goes on to the edit, so callers need not know about the inner
    // widget.
    setFocusProxy(m_edit);
}

QString WithdrawAmountField::text() const {
    return m_edit->text();
}

// Shows `error` under the box and turns the edge red; an empty string hides the line and restores
// the normal edge. The message is also the edit's accessible description, so it is tied to the
// input and not only to the colour. Typing does not clear it here: withdraw() sets it anew at the
// next press.
void WithdrawAmountField::setError(const QString& error) {
    m_error = error;
    m_errorView->setText(error);
    m_errorView->setVisible(!error.isEmpty());
    m_edit->setAccessibleDescription(error);
    update();
}

// Shared with the account picker, so that both inputs have the same background. The dark theme
// uses a much thinner layer of the card colour (0.28) than the light one (0.82).
QColor WithdrawAmountField::fill() {
    const AppTheme& theme = design::theme();
    return colors::withOpacity(theme.palette.surfaceCard, theme.dark ? 0.28 : 0.82);
}

// Gives the edge's colour and pen width. An error outranks focus: a focused field with an error is
// red at 0.80 and 1.2 wide, not primary. Without an error, focus gives primary at 0.55, and
// otherwise a faint line of the text colour is drawn.
std::pair<QColor, double> WithdrawAmountField::edge() const {
    const AppTheme& theme = design::theme();
    const bool focused = m_edit->hasFocus();
    const QColor red = theme.scheme.error;
    if (!m_error.isEmpty()) {
        return focused ? std::pair{colors::withOpacity(red, 0.80), 1.2} : std::pair{colors::withOpacity(red, 0.65), 1.0};
    }
    if (focused) {
        return {colors::withOpacity(theme.scheme.primary, 0.55), 1.2};
    }
    return {colors::withOpacity(theme.scheme.onSurface, theme.dark ? 0.12 : 0.16), 1.0};
}

QRectF WithdrawAmountField::boxRect() const {
    // The inset is half of the widest pen (1.2), because a stroke is centred on its path; without
    // it the outer half of the line would fall outside the box.
    return QRectF(m_box->geometry()).adjusted(0.6, 0.6, -0.6, -0.6);
}

void WithdrawAmountField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [colour, width] = edge();
    p.setPen(QPen(colour, width));
    p.setBrush(fill());
    p.drawRoundedRect(boxRect(), 18, 18);
}

// The focus belongs to the edit, while the edge that shows it is painted by this widget, so the
// edit's focus changes have to trigger a repaint here. The event is only observed and goes on to
// the edit as usual.
bool WithdrawAmountField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Account picker --------------------------------------------------------------------------------

WithdrawAccountPicker::WithdrawAccountPicker(const QString& hint, double scale, QWidget* parent)
    : QComboBox(parent), m_scale(scale) {
    // paintEvent shows this text while the current index is -1, that is, while no account is
    // chosen.
    setPlaceholderText(hint);
    setFont(design::font(design::theme().text.bodyLarge));
}

QSize WithdrawAccountPicker::sizeHint() const {
    return {240, static_cast<int>(std::lround(52 * m_scale))};
}

void WithdrawAccountPicker::showPopup() {
    // The base call comes first, since it shows and sizes the popup; the height limit below is
    // applied to the result. The palette is set at each opening, so the list follows a theme
    // changed in between.
    QComboBox::showPopup();
    if (QWidget* popup = view()->window(); popup != nullptr) {
        QPalette palette = view()->palette();
        palette.setColor(QPalette::Base, design::palette().surfaceCard);
        palette.setColor(QPalette::Window, design::palette().surfaceCard);
        view()->setPalette(palette);
        popup->setMaximumHeight(kMenuHeight);
        // The maximum height also applies to later layouts; a popup that fits keeps its own
        // height.
        if (popup->height() > kMenuHeight) {
            popup->resize(popup->width(), kMenuHeight);
        }
        view()->setTextElideMode(Qt::ElideRight);
    }
}

// Draws the whole closed control and does not call QComboBox's painting, so the style's frame and
// arrow do not appear. Anything the closed box should show has to be drawn here.
void WithdrawAccountPicker::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    const QColor edge = hasFocus() ? colors::withOpacity(theme.scheme.primary, 0.55)
                                   : colors::withOpacity(theme.scheme.onSurface, theme.dark ? 0.12 : 0.16);
    p.setPen(QPen(edge, hasFocus() ? 1.2 : 1.0));
    p.setBrush(WithdrawAmountField::fill());
    p.drawRoundedRect(box, 16, 16);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double icon = 22;
    const double pad = 14;
    const QRectF chevron(rtl ? box.left() + pad : box.right() - pad - icon, box.center().y() - icon / 2, icon, icon);
    app_icons::paint(p, chevron, u"keyboard_arrow_down", theme.palette.textSecondary);
    // The text gets what the chevron leaves, with 14 at the outer end and 8 between them. At 240
    // wide, left to right, the box spans 0.6 to 239.4, the chevron starts at 203.4 and the text
    // runs from 14.6 to 195.4. Right to left mirrors this with the same width of 180.8.
    const QRectF textBox = rtl ? QRectF(chevron.right() + 8, box.top(), box.right() - pad - chevron.right() - 8, box.height())
                               : QRectF(box.left() + pad, box.top(), chevron.left() - 8 - box.left() - pad, box.height());
    const bool chosen = currentIndex() >= 0;
    const QString shown = chosen ? currentText() : placeholderText();
    p.setFont(font());
    p.setPen(chosen ? theme.palette.textPrimary : theme.palette.textSecondary);
    // Long bank names are shortened with an ellipsis to the text's room, so they do not run into
    // the chevron.
    p.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
               p.fontMetrics().elidedText(shown, Qt::ElideRight, static_cast<int>(textBox.width())));
}

// ---- Busy overlay ----------------------------------------------------------------------------------

WithdrawLoadingOverlay::WithdrawLoadingOverlay(double scale, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("withdraw_loader"));
    // The same text serves as the visible label and as the accessible name, which showEvent reads
    // out. It is picked once, when the overlay is made.
    const QString loading = WithdrawRequest::pick("Loading", u"جاري التحميل");
    accessibility::setRole(this, QAccessible::StatusBar);
    setAccessibleName(loading);
    auto* outer = new QVBoxLayout(this);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setSpacing(static_cast<int>(12 * scale));
    column->addWidget(new ZeltoActivityIndicator(std::nullopt, content), 0, Qt::AlignHCenter);
    m_label = page_text::label(loading, page_text::Role::heading, content);
    m_label->setAlignment(Qt::AlignCenter);
    column->addWidget(m_label);
    const int pad = static_cast<int>(22 * scale);
    glass_panel::Options options;
    options.borderRadius = 22 * scale;
    options.padding = QMargins(pad, pad, pad, pad);
    outer->addWidget(glass_panel::glassPanel(content, options, this), 0, Qt::AlignCenter);
}

QColor WithdrawLoadingOverlay::barrier() {
    QColor scrim = design::theme().scheme.scrim;
    if (!scrim.isValid()) {
        scrim = QColor(Qt::black);
    }
    // Only the hue of the theme's scrim is used: its own alpha is dropped, so that the 0.45 below
    // alone decides how dark the page gets. A theme without a valid scrim falls back to black.
    scrim.setAlpha(255);
    return colors::withOpacity(scrim, 0.45);
}

void WithdrawLoadingOverlay::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), barrier());
}

void WithdrawLoadingOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Appearing on screen does not move the focus, so the loading text is announced each time the
    // overlay is shown.
    accessibility::announce(this, accessibleName());
}

// An ignored mouse event would travel on to the parent page. Accepting it ends it here, as the
// release and wheel handlers below do too.
void WithdrawLoadingOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void WithdrawLoadingOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void WithdrawLoadingOverlay::wheelEvent(QWheelEvent* event) {
    event->accept();
}

// ---- Page ------------------------------------------------------------------------------------------

double WithdrawRequest::scaleFor(double shortestSide) {
    const double wide = shortestSide >= 600 ? 1.25 : 1.12;
    return std::clamp(shortestSide / 390.0, 0.9, wide);
}

// Chooses by the language at the time of the call. The page's texts are picked in its constructor,
// so they stay as they are until a new page is built. The Arabic text must be null-terminated, as
// no length is passed.
QString WithdrawRequest::pick(const char* english, const char16_t* arabicText) {
    return arabic() ? QString::fromUtf16(arabicText) : QString::fromUtf8(english);
}

WithdrawRequest::WithdrawRequest(double available, std::function<void(bool)> closePage,
                                 WithdrawState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_closePage(std::move(closePage)), m_state(available, [&collaborators, this] {
          // Fills in the real editor and dialog only where the caller gave none, so a caller can
          // supply its own. This runs while m_state is being built, before the page's widgets
          // exist, so the callbacks may only be stored here and not run.
          WithdrawState::Collaborators c = std::move(collaborators);
          // The callbacks are kept and run later, when the page may have been destroyed; the
          // guarded pointer then reads as null.
          QPointer<QWidget> self(this);
          if (!c.openEditor) {
              c.openEditor = [self](std::optional<BankHistory> account) { return AddBankScreen::open(self, std::move(account)); };
          }
          if (!c.showSuccess) {
              c.showSuccess = [self] {
                  if (!self) {
                      return;
                  }
                  auto* dialog = new SuccessDialog(pick("Successful", u"ناجح"),
                                                   pick("Your withdrawal request has been successfully submitted.", u"تم إرسال طلب السحب بنجاح."),
                                                   self->window());
                  // The dialog is shown with open(), which returns at once, so no scope here owns
                  // it; it deletes itself on closing.
                  dialog->setAttribute(Qt::WA_DeleteOnClose);
                  // Only acceptance closes the page, with true as the result. The page is the
                  // connection's context, so the connection ends if the page goes first.
                  QObject::connect(dialog, &QDialog::accepted, self, [self] {
                      if (self) {
                          auto* page = static_cast<WithdrawRequest*>(self.data());
                          if (page->m_closePage) {
                              page->m_closePage(true);
                          }
                      }
                  });
                  dialog->open();
              };
          }
          return c;
      }()),
      m_scale(scaleFor(wallet_ui::shortestSide(this))) {
    setObjectName(QStringLiteral("withdraw_request"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const double s = m_scale;
    setAccessibleName(pick("Withdraw Request", u"طلب سحب"));

    const wallet_ui::ScrollingPage page =
        wallet_ui::scrollingPage(this, QMargins(static_cast<int>(16 * s), 0, static_cast<int>(16 * s), static_cast<int>(14 * s)), 760);
    QWidget* frame = page.frame;
    QVBoxLayout* column = page.column;
    // The header floats over the page and takes no room in the column. This empty widget keeps the
    // content below it and grows or shrinks with contentTop().
    m_topSpace = new QWidget(frame);
    m_topSpace->setFixedHeight(contentTop());
    column->addWidget(m_topSpace);
    QList<QWidget*> items;

    auto* summary = SectionCard::panel(frame, 6, 22);
    summary->setPadding(QMargins(16, 16, 16, 16));
    auto* summaryLayout = new QHBoxLayout();
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->setSpacing(12);
    summary->body()->addLayout(summaryLayout);
    summaryLayout->addWidget(new IconBadge(QStringLiteral("account_balance_wallet"), s, summary));
    auto* summaryText = new QVBoxLayout();
    summaryText->addWidget(page_text::label(pick("Available Balance", u"الرصيد المتاح"), page_text::Role::caption, summary), 0,
                           Qt::AlignLeading);
    PriceWidget::Options priceOptions;
    priceOptions.size = 22 * s;
    priceOptions.scaleDownToFit = true;
    auto* availablePrice = new PriceWidget(available, priceOptions, summary);
    availablePrice->setObjectName(QStringLiteral("withdraw_available"));
    summaryText->addWidget(availablePrice, 0, Qt::AlignLeading);
    summaryLayout->addLayout(summaryText, 1);
    summaryLayout->addWidget(pill(pick("Withdraw", u"سحب"), summary), 0, Qt::AlignVCenter);
    items.append(summary);

    QLabel* amountTitle = page_text::label(pick("Enter Amount", u"أدخل المبلغ"), page_text::Role::heading, frame);
    items.append(amountTitle);
    const QString hint = arabic() ? QStringLiteral("مثال: \"3000\"") : QStringLiteral("eg\" 3000\"");
    m_amount = new WithdrawAmountField(hint, s, frame);
    m_amount->setObjectName(QStringLiteral("withdraw_amount"));
    m_amount->lineEdit()->setAccessibleName(amountTitle->text());
    m_amount->lineEdit()->setObjectName(QStringLiteral("withdraw_amount_edit"));
    // This only suggests a keyboard to the input method; a hardware keyboard can still type
    // letters, so the text has to be checked when it is submitted.
    m_amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_amount->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_state.setAmountText(text); });
    items.append(m_amount);

    auto* method = SectionCard::panel(frame, 6, 22);
    method->setPadding(QMargins(16, 12, 16, 12));
    auto* methodLayout = new QHBoxLayout();
    methodLayout->setContentsMargins(0, 0, 0, 0);
    methodLayout->setSpacing(12);
    method->body()->addLayout(methodLayout);
    methodLayout->addWidget(new IconBadge(QStringLiteral("account_balance"), s, method));
    auto* methodText = new QVBoxLayout();
    methodText->addWidget(page_text::label(intExt::toPaymentMethodText(QStringLiteral("bank")), page_text::Role::heading, method));
    methodText->addWidget(page_text::label(copied(QStringLiteral("IBAN payout")), page_text::Role::caption, method));
    methodLayout->addLayout(methodText, 1);
    methodLayout->addWidget(pill(copied(QStringLiteral("Default")), method), 0, Qt::AlignVCenter);
    items.append(method);

    auto* bankHead = new QWidget(frame);
    auto* bankHeadRow = new QHBoxLayout(bankHead);
    bankHeadRow->setContentsMargins(0, 0, 0, 0);
    bankHeadRow->addWidget(page_text::label(pick("Choose Bank", u"اختر البنك"), page_text::Role::heading, bankHead), 1);
    auto* addBank = new KivoTextButton(pick("Add bank", u"إضافة بنك"), bankHead);
    addBank->setObjectName(QStringLiteral("withdraw_add_bank"));
    addBank->setColor(design::palette().primaryText);
    connect(addBank, &TapControl::tapped, this, [this] { [[maybe_unused]] auto adding = m_state.addBank(); });
    bankHeadRow->addWidget(addBank);
    items.append(bankHead);
    m_picker = new WithdrawAccountPicker(arabic() ? QStringLiteral("مثال: \"البنك المركزي الوطني\"")
                                                  : QStringLiteral("eg\" central national bank\""),
                                         s, frame);
    m_picker->setObjectName(QStringLiteral("withdraw_bank_picker"));
    m_picker->setAccessibleName(pick("Choose Bank", u"اختر البنك"));
    // activated comes only from a choice by the user, not from setCurrentIndex. refreshAccounts
    // can therefore rebuild the list without reporting its own selection back to m_state.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) {
            // Accounts are identified by the id stored with the item, not by the row, which may
            // change when the list is rebuilt.
            m_state.select(m_picker->itemData(index).toLongLong());
        }
    });
    items.append(m_picker);
    m_accountError = page_text::label(QString(), page_text::Role::caption, frame);
    m_accountError->setObjectName(QStringLiteral("withdraw_bank_error"));
    page_text::setColor(m_accountError, design::theme().scheme.error);
    m_accountError->hide();
    items.append(m_accountError);

    m_withdraw = new ZeltoLiquidButton(pick("Withdraw", u"سحب"), frame);
    m_withdraw->setObjectName(QStringLiteral("withdraw_submit"));
    m_withdraw->setAccessibleName(pick("Withdraw", u"سحب"));
    m_withdraw->setGlass(true);
    m_withdraw->setRequestedHeight(48 * s);
    // The button receives a future that finishes with withdraw(), so it can tell when the whole
    // request is over and not just the press.
    m_withdraw->setAction([this] { return access_tasks::toFuture(withdraw()); });
    items.append(m_withdraw);
    QLabel* footer = page_text::label(pick("Available Balance", u"الرصيد المتاح") + QStringLiteral(": ") + wallet_ui::price(available),
                                      page_text::Role::caption, frame);
    footer->setAlignment(Qt::AlignCenter);
    items.append(footer);
    // The list's order is both the order in the column and the index given to the slide-in. The
    // hidden account error counts too: it has index 6, so the button gets 7 and the footer 8.
    for (qsizetype i = 0; i < items.size(); ++i) {
        column->addWidget(items[i]);
        slide_in::play(items[i], static_cast<int>(i));
    }
    // Takes up the spare height of a tall page, so the items stay together at the top.
    column->addStretch(1);

    GlobalGlassAppBar::Options bar;
    bar.title = pick("Withdraw Request", u"طلب سحب");
    bar.scale = s;
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self = QPointer<WithdrawRequest>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    // Reload only puts the keyboard away and draws the page again: nothing is fetched.
    bar.onReload = [self = QPointer<WithdrawRequest>(this)] {
        if (self) {
            // The focus is cleared only if it lies inside this page; a field elsewhere in the
            // application keeps it.
            if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && self->isAncestorOf(focused)) {
                focused->clearFocus();
            }
            self->update();
        }
    };
    m_header = new GlobalGlassAppBar(bar, this);
    m_header->setObjectName(QStringLiteral("withdraw_header"));
    new MeasureSize(m_header, [self = QPointer<WithdrawRequest>(this)](const QSizeF& size) {
        // A height of zero is ignored, so the estimate in contentTop() stays until there is a real
        // measure. Changes of half a pixel or less are ignored too, which avoids new layouts for
        // rounding differences.
        if (self && size.height() > 0 && std::abs(size.height() - self->m_headerHeight) > 0.5) {
            self->m_headerHeight = size.height();
            self->m_topSpace->setFixedHeight(self->contentTop());
        }
    });
    placeHeader();

    m_loader = new WithdrawLoadingOverlay(s, this);
    m_loader->hide();
    // The overlay follows the app store's loading flag, not this page's own request, so other work
    // that sets the flag covers the page as well. It is raised when shown because placeHeader()
    // lifts the header to the top.
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });

    // The callback is set before loading starts, so that no change from the load is missed. Both
    // come last because refreshAccounts() uses the picker and the error label, which must exist by
    // then.
    m_state.setOnChanged([this] { refreshAccounts(); });
    [[maybe_unused]] auto loading = m_state.loadAccounts();
}

// The header's measured height, or 72 × scale until there is one, plus a gap of 18 × scale. At
// scale 1 the content starts at 90 and moves to 82 once a header of 64 is measured.
int WithdrawRequest::contentTop() const {
    const double measured = m_headerHeight > 0 ? m_headerHeight : 72 * m_scale;
    return static_cast<int>(std::lround(measured + 18 * m_scale));
}

void WithdrawRequest::placeHeader() {
    const int side = static_cast<int>(std::lround(16 * m_scale));
    const int top = static_cast<int>(std::lround(8 * m_scale));
    // A page narrower than both side gaps gives 0 instead of a negative width. At scale 1 a page
    // of 400 leaves 368.
    const int width = std::max(0, this->width() - 2 * side);
    // The height follows from the width, as a title may need more room on a narrow page; a header
    // without a height for its width reports zero or less, and its size hint is used.
    m_header->setGeometry(side, top, width, m_header->heightForWidth(width) > 0 ? m_header->heightForWidth(width) : m_header->sizeHint().height());
    m_header->raise();
    // Raising the header would put it above a visible overlay, so the overlay is lifted again. The
    // constructor calls this before it makes the overlay, hence the test for null.
    if (m_loader != nullptr && m_loader->isVisible()) {
        m_loader->raise();
    }
}

void WithdrawRequest::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeHeader();
    // The overlay is in no layout, so it has to be fitted to the page at each resize.
    m_loader->setGeometry(rect());
}

// Rebuilds the picker from m_state and finds the selected account again by id: with ids 7 and 9
// and 9 selected, the index becomes 1. The choice lives in m_state, so clearing the picker does
// not lose it.
void WithdrawRequest::refreshAccounts() {
    m_picker->clear();
    int selectedIndex = -1;
    for (const BankHistory& account : m_state.accounts()) {
        m_picker->addItem(account.bankName, QVariant::fromValue<qlonglong>(account.id));
        if (m_state.selected() && m_state.selected()->id == account.id) {
            selectedIndex = m_picker->count() - 1;
        }
    }
    // Set even when it is -1, so that the placeholder shows if nothing is selected, whatever row
    // the refilling left current.
    m_picker->setCurrentIndex(selectedIndex);
    // A selection settles the account error, so it is hidden here. A missing selection does not
    // show it: that happens only in withdraw(), so a fresh page does not open with an error.
    if (m_state.selected()) {
        m_accountError->hide();
    }
}

QCoro::Task<void> WithdrawRequest::withdraw() {
    // Language and price format are read once, so the messages on the page and the call to
    // submit() use the same values.
    const bool isArabic = arabic();
    const NumExtension::PriceSettings price = price_display::settings();
    m_state.setAmountText(m_amount->text());
    // Both messages are renewed in one pass, so mistakes in amount and account show together, and
    // an empty result removes an old message. submit() is called afterwards in either case, with
    // the same settings.
    m_amount->setError(WithdrawState::amountError(m_amount->text(), m_state.available(), isArabic, price));
    const QString accountError = m_state.accountError(isArabic);
    m_accountError->setText(accountError);
    m_accountError->setAccessibleName(accountError);
    m_accountError->setVisible(!accountError.isEmpty());
    auto submitting = m_state.submit(isArabic, price);
    (void)co_await std::move(submitting);
}

QCoro::Task<bool> WithdrawRequest::open(QWidget* context, double available) {
    // The amount is captured by value because the builder may run after this call has gone on. The
    // empty collaborators make the page use its own editor and success dialog.
    desktop_navigation::ResultPageBuilder build = [available](QWidget* parent, std::function<void(QVariant)> done) -> QWidget* {
        return new WithdrawRequest(available, [done](bool submitted) { done(QVariant(submitted)); }, {}, parent);
    };
    auto pushed = desktop_navigation::pushForResult(context, std::move(build), QStringLiteral("Withdraw Request"));
    const QVariant value = co_await std::move(pushed);
    // Only a boolean true counts as submitted. A page that ends without a result, leaving an empty
    // QVariant, gives false.
    co_return value.typeId() == QMetaType::Bool && value.toBool();
}

namespace {

// Done is 40 % of the window wide: the card is as wide as it needs.
int doneWidth(const QWidget* parent) {
    const QWidget* host = parent != nullptr ? parent->window() : nullptr;
    return static_cast<int>(0.4 * (host != nullptr ? host->width() : 800));
}

ZeltoLiquidDialog::Options successOptions(const QWidget* parent) {
    ZeltoLiquidDialog::Options options;
    options.background = &KivoPalette::background;
    options.shape = BorderRadiusSpec{CornerRadii::all(8)};
    options.insetAnimationDuration = std::chrono::milliseconds(100);
    options.minWidth = 300;
    // The 48 are the column's side margins, 24 each, so that Done fits inside the card. A window
    // of 1280 gives a button of 512 and a limit of 560; one of 800 gives 320, and the limit stays
    // at 420.
    options.maxWidth = std::max(420, doneWidth(parent) + 48);
    return options;
}

}  // namespace

SuccessDialog::SuccessDialog(const QString& title, const QString& message, QWidget* parent)
    : ZeltoLiquidDialog(new QWidget(), successOptions(parent), parent) {
    setObjectName(QStringLiteral("success_dialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // The content widget is created in the initialiser list without a name, so it is fetched back
    // from the surface's layout. This relies on it being the first item there.
    QWidget* card = surface()->layout()->itemAt(0)->widget();
    auto* column = new QVBoxLayout(card);
    // The badge's centre lies on the card's top edge, so its lower half covers the card. The top
    // margin leaves room for half the circle (50) plus 16, and the title starts at 66.
    column->setContentsMargins(24, kCircle / 2 + 16, 24, 24);
    column->setSpacing(12);
    QLabel* heading = page_text::label(title, page_text::Role::heading, card, true);
    TextStyle titleStyle = design::theme().text.titleLarge;
    titleStyle.size = 18;
    titleStyle.weight = 700;
    heading->setFont(design::font(titleStyle));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel* text = page_text::label(message, page_text::Role::body, card, true);
    TextStyle messageStyle = design::theme().text.bodyMedium;
    messageStyle.size = 14;
    text->setFont(design::font(messageStyle));
    page_text::setColor(text, design::palette().textSecondary);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    m_done = new ZeltoLiquidButton(WithdrawRequest::pick("Done", u"تم"), card);
    m_done->setObjectName(QStringLiteral("success_done"));
    m_done->setAccessibleName(WithdrawRequest::pick("Done", u"تم"));
    m_done->setFill(colors::argb(0xFFFF5A1F));
    m_done->setRequestedHeight(40);
    m_done->setFixedWidth(doneWidth(parent));
    // accept() emits accepted, the signal on which the withdrawal page closes itself.
    m_done->setSyncAction([this] { accept(); });
    column->addWidget(m_done, 0, Qt::AlignHCenter);
    // Above the card's top edge: a child of the dialog, not of the card, so the card does not clip it.
    m_badge = new SuccessBadge(this);
    // The surface can move or change size without the dialog being resized, so its own events are
    // watched as well to keep the badge in place.
    surface()->installEventFilter(this);
    modal_layer::setFirstFocus(this, m_done);
}

void SuccessDialog::placeBadge() {
    // The surface's geometry includes a margin for its shadow. It is taken off first, since
    // otherwise the badge would be centred on the shadow's outer edge and sit too high above the
    // visible card.
    const QRect card = surface()->geometry().adjusted(KivoLiquidSurface::kShadowMargin, KivoLiquidSurface::kShadowMargin,
                                                     -KivoLiquidSurface::kShadowMargin, -KivoLiquidSurface::kShadowMargin);
    // Half the badge's height, 57 of 114, stands above the card's top edge.
    m_badge->move(card.center().x() - m_badge->width() / 2, card.top() - m_badge->height() / 2);
    m_badge->raise();
}

void SuccessDialog::resizeEvent(QResizeEvent* event) {
    ZeltoLiquidDialog::resizeEvent(event);
    placeBadge();
}

bool SuccessDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeBadge();
    }
    return ZeltoLiquidDialog::eventFilter(watched, event);
}

// Stays empty so that the dialog does not go away without accepted, which would leave the
// withdrawal page open behind it.
void SuccessDialog::dismiss() {
    // Only Done closes it: Escape leaves it open.
}
