// The security-code sheet that guards changes of payout accounts.
#include "screens/wallet/bank_security_otp_sheet.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/auth/access_task_future.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/tap_control.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QPainter>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace {

// Shows the bottom sheet in which a user requests a one-time code, types it and so approves a
// payout account change. The chips, buttons and code field only call into BankSecurityOtpState; it
// reports changes through one callback, and refresh() then copies its values back into the
// widgets. An accepted code or the close button runs the finish callback, through which the static
// verify() closes the sheet and turns the close value into an approval or none. The callback into
// refresh() is attached after the widgets exist, since refresh() touches them without null checks.
QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setAccessibleName(text);
    return label;
}

QString channelIcon(OtpChannel channel) {
    switch (channel) {
    case OtpChannel::email:
        return QStringLiteral("mail_outline");
    case OtpChannel::sms:
        return QStringLiteral("sms");
    case OtpChannel::whatsapp:
        return QStringLiteral("chat_bubble_outline");
    }
    // Reached only by a value outside the enumeration. With no default branch above, the compiler
    // can still warn when a new channel has no case.
    return QStringLiteral("sms");
}

// The code field's hint, centred like the digits in their font and shown while nothing is typed, with
// the focus too (a centred line edit hides its own placeholder under the cursor); the text colour at 40 %.
class CentredHint final : public QWidget {
public:
    // Lives as a child of the line edit, so Qt deletes it with the field and m_edit stays valid
    // for the hint's whole life.
    explicit CentredHint(QLineEdit* edit) : QWidget(edit), m_edit(edit) {
        setObjectName(QStringLiteral("otp_code_hint"));
        // The hint covers the whole field; without this, clicks on it would not reach the line
        // edit to place the cursor or give it focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        edit->installEventFilter(this);
        // textChanged also fires for setText(), so the hint comes back when refresh() empties the
        // field, not only when the user deletes the digits.
        connect(edit, &QLineEdit::textChanged, this, [this] { setVisible(m_edit->text().isEmpty()); });
        // A design change can bring new colours, so the field's own placeholder is made
        // transparent again and the hint is repainted.
        connect(&DesignContext::instance(), &DesignContext::changed, this, &CentredHint::hideOwnPlaceholder);
        hideOwnPlaceholder();
        setGeometry(edit->rect());
        setVisible(edit->text().isEmpty());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // No layout manages the hint, so it follows the size of the field from here. The event is
        // only observed and goes on to the line edit.
        if (watched == m_edit && event->type() == QEvent::Resize) {
            setGeometry(m_edit->rect());
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(m_edit->font());
        // Held at 4.5:1 on the field where the faint text would not read.
        const QColor behind = design::palette().surfaceCard;
        // The faint colour is laid over the card colour first, so that the contrast step below
        // works with the colour as seen on the field.
        const QColor faint = text_contrast::over(colors::withOpacity(design::palette().textPrimary, 0.40), behind);
        painter.setPen(text_contrast::atLeast(faint, {behind}, text_contrast::kNormalText));
        // The text is read from the field at each paint, so the placeholder string is kept in one
        // place.
        painter.drawText(rect(), Qt::AlignCenter, m_edit->placeholderText());
    }

private:
    // The placeholder stays the field's accessible hint; this draws it in its place.
    void hideOwnPlaceholder() {
        QPalette colours = m_edit->palette();
        colours.setColor(QPalette::PlaceholderText, Qt::transparent);
        m_edit->setPalette(colours);
        update();
    }
    QLineEdit* m_edit;
};

}  // namespace

// A channel chip: an icon and a bold label; the selected one filled at 16 % of the text colour with a
// border at 50 %, the others clear with a border at 18 %; the change eases over 160 ms.
class OtpChannelChip final : public TapControl {
public:
    OtpChannelChip(OtpChannel channel, QWidget* parent)
        : TapControl(parent, 0.97), m_channel(channel), m_label(BankSecurityOtpState::channelLabel(channel)),
          m_icon(channelIcon(channel)), m_fade(new FrameAnimation(std::chrono::milliseconds(160), this)) {
        setAccessibleName(m_label);
        setFocusRingRadius(18);
        setFixedHeight(38);
        accessibility::setRole(this, QAccessible::RadioButton);
        // The animation's value runs along the way from m_from to m_to, not directly along the
        // selection. With m_from 0.4 and m_to 0, a value of 0.5 gives m_shown 0.2.
        connect(m_fade, &FrameAnimation::valueChanged, this, [this](double value) {
            m_shown = m_from + (m_to - m_from) * value;
            update();
        });
    }
    [[nodiscard]] OtpChannel channel() const { return m_channel; }
    // refresh() calls this for each chip on every state change, so a call that keeps the selection
    // must not restart the fade.
    void setSelected(bool selected) {
        // Set before the early return, so that a chip that starts unselected also reports itself
        // as an unchecked option to assistive tools.
        accessibility::setChecked(this, true, selected);
        const double target = selected ? 1.0 : 0.0;
        if (target == m_to) {
            return;
        }
        // The fade starts from what is drawn now, not from the opposite end, so a selection
        // reversed halfway does not jump.
        m_from = m_shown;
        m_to = target;
        // A chip that is not on screen takes its end look at once. The first refresh() runs in the
        // sheet's constructor, so the preselected chip is already filled when the sheet appears.
        if (!isVisible() || DesignContext::instance().animationsDisabled()) {
            m_fade->stop();
            m_shown = target;
            update();
            return;
        }
        // m_from and m_to have to be set before this, because the value handler computes m_shown
        // from them.
        m_fade->setValue(0.0);
        m_fade->forward();
    }
    [[nodiscard]] QSize sizeHint() const override {
        // The parts painted in paintContent() take 14 + 18 + 8 + 14 = 54 beside the label; the 58
        // added here leaves the text 4 pixels of slack. A label 40 wide gives a chip of 98 and a
        // text box of 44. A change of the paddings has to be made in both places.
        return {static_cast<int>(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(m_label))) + 18 + 18 + 8 + 14, 38};
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = p.textPrimary;
        // Fill and border share m_shown, so they ease together: at 0.5 the fill is at 8 % and the
        // border at 34 %.
        fill.setAlphaF(0.16 * m_shown);
        QColor border = p.textPrimary;
        border.setAlphaF(0.18 + (0.50 - 0.18) * m_shown);
        // Half a pixel inwards on each side, so the 1 pixel border lies within the widget instead
        // of being cut at its edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Mirrored by hand, as the painter does not follow the layout direction. In a chip 98 wide
        // the icon starts at 14 from left to right, and at 66 from right to left.
        const QRectF icon(rtl ? width() - 14 - 18 : 14, (height() - 18) / 2.0, 18, 18);
        app_icons::paint(painter, icon, m_icon, p.textPrimary);
        painter.setFont(labelFont());
        painter.setPen(p.textPrimary);
        // Starts 8 after the icon, or at 14 when the icon is on the right. At a width of 98 the
        // mirrored text ends at 58, again 8 from the icon.
        const QRectF text(rtl ? 14 : 14 + 18 + 8, 0, width() - 28 - 18 - 8, height());
        painted_text::drawAtStart(painter, text, Qt::AlignVCenter, m_label, layoutDirection());
    }

private:
    // Used for both measuring and painting; a different font in one of them would make the width
    // in sizeHint() wrong for the drawn label.
    [[nodiscard]] static QFont labelFont() {
        QFont font = design::font(design::theme().text.labelLarge);
        font.setWeight(QFont::Bold);
        return font;
    }
    OtpChannel m_channel;
    QString m_label;
    QString m_icon;
    FrameAnimation* m_fade;
    // How far the chip is drawn as selected, from 0 to 1. m_from and m_to are the ends of the
    // current fade; with all three at 0 a new chip counts as unselected.
    double m_shown = 0.0;
    double m_from = 0.0;
    double m_to = 0.0;
};

// Builds the widgets once and leaves their changing texts, visibility and enabled states to
// refresh(). The optional collaborators are for the state; an empty set gets working defaults.
BankSecurityOtpSheet::BankSecurityOtpSheet(QString actionText, QString email, QString contactNumber,
                                           std::function<void(std::optional<payout_requests::PayoutApproval>)> finish,
                                           BankSecurityOtpState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent),
      m_state(std::move(actionText), std::move(email), std::move(contactNumber),
              [&collaborators, this] {
                  BankSecurityOtpState::Collaborators c = std::move(collaborators);
                  if (!c.confirmed) {
                      // m_state is declared before m_finish, so m_finish does not exist yet while
                      // this runs. The handler therefore captures `this` and reads m_finish only
                      // when a code has been accepted. A `confirmed` given by the caller is kept,
                      // and then an approval does not reach m_finish from here.
                      c.confirmed = [this](const payout_requests::PayoutApproval& approval) {
                          if (m_finish) {
                              m_finish(approval);
                          }
                      };
                  }
                  return c;
              }()),
      m_finish(std::move(finish)) {
    setObjectName(QStringLiteral("bank_security_otp_sheet"));
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    setLayoutDirection(context.layoutDirection());
    // The sheet's texts read the same in both languages.
    setAccessibleName(QStringLiteral("Security verification"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 22);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    header->addWidget(new RoundTintBadge(QStringLiteral("shield"), [] { return design::palette().primary; }, 42, 22, 0.16,
                                         3.2, this),
                      0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    QLabel* title = page_text::label(QStringLiteral("Security verification"),
                                     theme.text.titleMedium.withSize(17).withWeight(700), this, true);
    title->setObjectName(QStringLiteral("otp_title"));
    titles->addWidget(title);
    auto* subtitle = page_text::label(m_state.subtitle(), page_text::Role::secondary, this, true);
    subtitle->setObjectName(QStringLiteral("otp_subtitle"));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new ZeltoLiquidButton(QString(), this);
    close->setObjectName(QStringLiteral("otp_close"));
    close->setGlass(true);
    close->setIcon(QStringLiteral("close"));
    close->setRequestedHeight(40);
    close->setFixedWidth(40);
    close->setAccessibleName(context.copy(QStringLiteral("Close")));
    // Closing by the button reports none, which the waiting caller must treat as no permission for
    // the change.
    close->setSyncAction([this] {
        if (m_finish) {
            m_finish(std::nullopt);
        }
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_chipRow = new QWidget(this);
    auto* chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(10);
    // One chip per channel the account can use: three with both an e-mail and a phone number, two
    // with a phone number only, one with an e-mail only.
    for (const OtpChannel channel : m_state.channels()) {
        auto* chip = new OtpChannelChip(channel, m_chipRow);
        chip->setObjectName(QStringLiteral("otp_chip_") + BankSecurityOtpState::channelLabel(channel).toLower());
        connect(chip, &TapControl::tapped, this, [this, channel] {
            // A tap on the selected chip does nothing, so it cannot discard a code that was
            // already sent.
            if (channel != m_state.channel()) {
                m_state.selectChannel(channel);
            }
        });
        chips->addWidget(chip);
        m_chips.push_back(chip);
    }
    chips->addStretch(1);
    column->addWidget(m_chipRow);

    // Everything that needs a sent code sits in this one container, so refresh() shows or hides
    // sentence, field, resend and change buttons together.
    m_codeStep = new QWidget(this);
    auto* step = new QVBoxLayout(m_codeStep);
    step->setContentsMargins(0, 0, 0, 0);
    step->setSpacing(10);
    m_sent = textLabel(QString(), design::font(theme.text.bodyMedium), m_codeStep);
    m_sent->setObjectName(QStringLiteral("otp_sent_sentence"));
    page_text::setColor(m_sent, page_text::color(page_text::Role::body));
    step->addWidget(m_sent);
    m_codeField = new GlassTextField(QString(), QStringLiteral("000000"), 1.0, m_codeStep);
    m_codeField->setObjectName(QStringLiteral("otp_code"));
    m_codeField->lineEdit()->setAccessibleName(QStringLiteral("Security verification"));
    m_codeField->lineEdit()->setAlignment(Qt::AlignCenter);
    m_codeField->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont digits = design::font(theme.text.titleLarge.withSize(22).withWeight(700));
    digits.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    m_codeField->lineEdit()->setFont(digits);
    new CentredHint(m_codeField->lineEdit());
    // textEdited fires for the user's input but not for setText(), so writing the filtered text
    // back does not come round to this handler again.
    connect(m_codeField->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString kept = m_state.setCode(typed);
        // The state keeps at most six digits: pasted "12-34 567" is kept as "123456", and the
        // field must show what will be sent.
        if (kept != typed) {
            m_codeField->lineEdit()->setText(kept);
        }
    });
    // The main button is created further down; the handler reads m_main only on a key press, when
    // it is set.
    connect(m_codeField->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_main->activate(); });
    step->addWidget(m_codeField);
    auto* row = new QHBoxLayout();
    m_resend = new ZeltoLiquidButton(QString(), m_codeStep);
    m_resend->setObjectName(QStringLiteral("otp_resend"));
    m_resend->setGlass(false);
    m_resend->setFill(QColor(Qt::transparent));
    m_resend->setTextColor(page_text::color(page_text::Role::strong));
    m_resend->setUnusableOpacity(0.42);
    // send() is a coroutine, and the button takes a future for its action, hence the conversion.
    // Changing the method ends at once and uses setSyncAction() instead.
    m_resend->setAction([this] { return access_tasks::toFuture(m_state.send()); });
    m_change = new ZeltoLiquidButton(QStringLiteral("Change method"), m_codeStep);
    m_change->setObjectName(QStringLiteral("otp_change_method"));
    m_change->setAccessibleName(QStringLiteral("Change method"));
    m_change->setGlass(false);
    m_change->setFill(QColor(Qt::transparent));
    m_change->setTextColor(page_text::color(page_text::Role::accent));
    m_change->setSyncAction([this] { m_state.changeMethod(); });
    row->addWidget(m_resend);
    row->addStretch(1);
    row->addWidget(m_change);
    step->addLayout(row);
    column->addWidget(m_codeStep);

    m_main = new ZeltoLiquidButton(QString(), this);
    m_main->setObjectName(QStringLiteral("otp_main"));
    m_main->setFill(design::palette().primary);
    m_main->setTextColor(design::palette().onPrimary);
    m_main->setUnusableOpacity(0.5);
    m_main->setRequestedHeight(52);
    // The step is chosen at the moment of the press, so the same button first sends the code and
    // later verifies it.
    m_main->setAction([this] {
        return access_tasks::toFuture(m_state.codeSent() ? m_state.verify() : m_state.send());
    });
    column->addWidget(m_main);

    // While a code is sent or checked the whole sheet ignores taps.
    m_blocker = new QWidget(this);
    m_blocker->setObjectName(QStringLiteral("otp_busy_blocker"));
    m_blocker->hide();

    // The first refresh() has to be called by hand, because the state reports changes only and its
    // starting values would otherwise not be shown.
    m_state.setOnChanged([this] { refresh(); });
    refresh();
}

void BankSecurityOtpSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The blocker is in no layout, so it is stretched over the sheet here; otherwise it would not
    // cover the controls it must shield.
    m_blocker->setGeometry(rect());
}

// Copies the whole state into the widgets each time, without tracking what changed. It also runs
// on countdown reports, so each step must be harmless when repeated.
void BankSecurityOtpSheet::refresh() {
    for (OtpChannelChip* chip : m_chips) {
        chip->setSelected(chip->channel() == m_state.channel());
    }
    m_codeStep->setVisible(m_state.codeSent());
    m_sent->setText(m_state.sentSentence());
    // textLabel() fixed the accessible name when the label was still empty, so it has to follow
    // each new text.
    m_sent->setAccessibleName(m_sent->text());
    // Written only when different, since setText() moves the cursor to the end and would disturb
    // someone correcting a digit. This is also how the field empties after a new code or a change
    // of method.
    if (m_codeField->lineEdit()->text() != m_state.code()) {
        m_codeField->lineEdit()->setText(m_state.code());
    }
    m_resend->setLabel(m_state.resendLabel());
    m_resend->setAccessibleName(m_state.resendLabel());
    m_resend->setButtonEnabled(m_state.canResend());
    m_main->setLabel(m_state.mainButtonLabel());
    m_main->setAccessibleName(m_state.mainButtonLabel());
    m_main->setButtonEnabled(!m_state.busy());
    m_chipRow->setEnabled(!m_state.busy());
    m_blocker->setVisible(m_state.busy());
    // Raised above its siblings, as a widget below the buttons would not receive the clicks in
    // their place.
    if (m_state.busy()) {
        m_blocker->raise();
    }
    // Once a code has been sent the digits can be typed without first tapping the field. This must
    // follow setVisible(), because a hidden field cannot take the focus.
    if (m_state.codeSent() && !m_codeField->lineEdit()->hasFocus()) {
        m_codeField->lineEdit()->setFocus();
    }
}

// Suspends until the sheet is closed. The caller gets an approval only from an accepted code; a
// missing contact, the close button or a dismissal gives none.
QCoro::Task<std::optional<payout_requests::PayoutApproval>> BankSecurityOtpSheet::verify(QWidget* context,
                                                                                       QString actionText) {
    const AppStore& store = main::appStore();
    const QString email = store.userEmail().trimmed();
    const QString phone = store.userContactNumber().trimmed();
    // One contact is enough. With neither there would be no channel to choose, so the sheet is not
    // opened at all.
    if (email.isEmpty() && phone.isEmpty()) {
        common::showAppToast(QStringLiteral(
            "No verified email or phone is attached to your account. Please update your profile first."));
        co_return std::nullopt;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.barrierColor = QColor(0, 0, 0, 140);
    options.maxWidth = 520;
    options.showDragHandle = true;
    // A raised panel of radius 28, 14 from the sides and the bottom.
    SheetShape shape;
    shape.radius = BorderRadiusSpec{CornerRadii{28, 28, 28, 28}, false};
    options.shape = shape;
    options.edgeGap = QMargins(14, 0, 14, 14);
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [actionText, email, phone](ZeltoBottomSheet* sheet) -> QWidget* {
            // The finish callback is stored in the sheet's content and may run when the sheet is
            // already gone; the guarded pointer then reads null and the close is skipped.
            QPointer<ZeltoBottomSheet> guard(sheet);
            return new BankSecurityOtpSheet(
                actionText, email, phone, [guard](std::optional<payout_requests::PayoutApproval> approval) {
                    // A QString value (empty without a proof) is an approval; false is a close.
                    if (guard) {
                        guard->close(approval ? QVariant(approval->proof) : QVariant(false));
                    }
                });
        },
        options);
    const QVariant value = co_await closed;
    // The type decides, not the content: an approval with an empty proof is still a QString, while
    // testing for an empty string would turn it into a refusal.
    if (value.typeId() == QMetaType::QString) {
        co_return payout_requests::PayoutApproval{value.toString()};
    }
    co_return std::nullopt;
}
