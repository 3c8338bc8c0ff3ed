// The page side of the shared contact-and-code step: built once, named and worded by the page.
#include "screens/auth/contact_code_step_view.h"

#include "kivo/controls/icon_button.h"
#include "locale/app_language.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/sign_up_widgets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QFontMetrics>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using sign_up_widgets::onSurface;
using sign_up_widgets::setLabelText;

// ---- Country button ---------------------------------------------------------------------------------------

namespace {
// Draws the country button, and builds and refreshes the widgets of the contact-and-code step for
// a page. The build methods create the widgets, connect their signals to the callbacks in
// `m_actions` and keep pointers to them. `showContact` and `showCode` then write the page's state
// through those pointers without testing them, so the phone field, the e-mail field and the code
// step must all be built before the first `show`. Typing travels the other way, from the line
// edits through the callbacks to the state, which comes back with the next `show`.
constexpr int kMarkGap = 8;
constexpr double kArrowSize = 20;
constexpr double kArrowOpacity = 0.72;
}  // namespace

CountryCodeButton::CountryCodeButton(Look look, QWidget* parent) : TapControl(parent, 0.96), m_look(look) {
    setFocusRingRadius(20);
    setLayoutDirection(Qt::LeftToRight);  // "+971" reads left to right in both languages
}

// The early return spares a relayout and a repaint when a refresh brings the same country.
// `updateGeometry` is needed beside `update` because the size hint depends on both strings. This
// overload hides the inherited `QWidget::show()`, so code holding a `CountryCodeButton` uses
// `setVisible(true)` instead.
void CountryCodeButton::show(const QString& mark, const QString& callingCode) {
    if (mark == m_mark && callingCode == m_code) {
        return;
    }
    m_mark = mark;
    m_code = callingCode;
    updateGeometry();
    update();
}

// Built on each call rather than cached, so that measuring and painting go by the theme as it
// stands at that moment.
QFont CountryCodeButton::markFont() const {
    return design::font(design::theme().text.bodyMedium.withSize(m_look.markSize));
}

QFont CountryCodeButton::codeFont() const {
    return design::font(design::theme().text.bodyMedium.withSize(m_look.codeSize).withWeight(700));
}

// Must add up the same pieces as `paintContent` draws, the invisible direction marks included, or
// the content sits off centre. With a mark 24 wide, a code 50 wide and the default arrow gap: 24 +
// 8 + 50 + 4 + 20 = 106.
double CountryCodeButton::naturalWidth() const {
    return QFontMetricsF(markFont()).horizontalAdvance(m_mark) + kMarkGap +
           QFontMetricsF(codeFont()).horizontalAdvance(QChar(0x2066) + QStringLiteral("+") + m_code + QChar(0x2069)) +
           m_look.arrowGap + kArrowSize;
}

QSize CountryCodeButton::sizeHint() const {
    // Rounded up, so a fraction of a pixel doesn't trigger the scaling. The 8 is the same margin
    // that `paintContent` takes off the width: a natural width of 106 hints 114, which leaves 106
    // of room and a scale of 1.
    return {static_cast<int>(std::ceil(naturalWidth())) + 8, 40};
}

void CountryCodeButton::paintContent(QPainter& painter) {
    const QColor colour = onSurface();
    // Isolated left to right: in an Arabic window "+971" would otherwise read "971+".
    const QString code = QChar(0x2066) + QStringLiteral("+") + m_code + QChar(0x2069);
    const double natural = naturalWidth();
    // The floor of 1 keeps the scale above zero in a button 8 or less wide; `tall` below divides
    // by it.
    const double room = std::max(1.0, width() - 8.0);
    // Scaled down to fit, never up; centred in the button.
    const double scale = natural > room ? room / natural : 1.0;
    painter.save();
    painter.setLayoutDirection(Qt::LeftToRight);
    // With the origin at the centre, the scale shrinks the content about the middle. The shift
    // comes before the scale so that it is not itself scaled.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale, scale);
    double x = -natural / 2;
    // Undoes the scale for the height. At the full 140 the room is 132, so a natural width of 165
    // gives a scale of 0.8; a height of 40 then becomes 50, which is drawn as 40 again and keeps
    // the text centred over the whole button.
    const double tall = height() / scale;
    painter.setPen(colour);
    painter.setFont(markFont());
    const double markWidth = QFontMetricsF(markFont()).horizontalAdvance(m_mark);
    // The extra unit of width keeps rounding from clipping the last glyph; `x` advances by the
    // measured width alone.
    painter.drawText(QRectF(x, -tall / 2, markWidth + 1, tall), Qt::AlignLeft | Qt::AlignVCenter, m_mark);
    x += markWidth + kMarkGap;
    painter.setFont(codeFont());
    const double codeWidth = QFontMetricsF(codeFont()).horizontalAdvance(code);
    painter.drawText(QRectF(x, -tall / 2, codeWidth + 1, tall), Qt::AlignLeft | Qt::AlignVCenter, code);
    x += codeWidth + m_look.arrowGap;
    QColor arrow = colour;
    // Multiplied into the text colour's own alpha, so the arrow stays fainter than the text even
    // if that colour is translucent.
    arrow.setAlphaF(static_cast<float>(colour.alphaF() * kArrowOpacity));
    app_icons::paint(painter, QRectF(x, -kArrowSize / 2, kArrowSize, kArrowSize), u"keyboard_arrow_down", arrow);
    painter.restore();
}

// ---- Contact and code step --------------------------------------------------------------------------------

ContactCodeStepView::ContactCodeStepView(Look look, Actions actions)
    : m_look(std::move(look)), m_actions(std::move(actions)) {}

// The connections copy the callbacks here, so each one must be set before the view is constructed.
// `actionsOf` leaves `pickCountry` empty, and the page has to supply it: calling an empty
// `std::function` throws.
QWidget* ContactCodeStepView::buildPhoneField() {
    auto* fieldRow = new QWidget;
    fieldRow->setFixedHeight(m_look.phoneRowHeight);
    auto* row = new QHBoxLayout(fieldRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(m_look.phoneRowSpacing);
    m_countryButton = new CountryCodeButton(m_look.country, fieldRow);
    m_countryButton->setObjectName(m_look.names + QStringLiteral("_country"));
    // Caps the button so that the number keeps its share of the row; longer content is shrunk by
    // `paintContent` instead of widening the button.
    m_countryButton->setMaximumWidth(140);
    QObject::connect(m_countryButton, &TapControl::tapped, fieldRow, m_actions.pickCountry);
    row->addWidget(m_countryButton);
    m_phoneEdit = new QLineEdit(fieldRow);
    m_phoneEdit->setObjectName(m_look.names + QStringLiteral("_phone"));
    m_phoneEdit->setFrame(false);
    // The limit holds for `setText` too, which cuts a longer value. The state's number has to fit
    // in 14 characters for the comparison in `showContact` to find both texts equal.
    m_phoneEdit->setMaxLength(14);
    // Only a hint to on-screen keyboards. A hardware keyboard can still enter letters, and they
    // reach `phoneEdited`.
    m_phoneEdit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phoneEdit->setLayoutDirection(Qt::LeftToRight);
    m_phoneEdit->setFont(m_look.phoneFont);
    m_phoneEdit->setStyleSheet(QStringLiteral("background: transparent;"));
    // `textEdited` fires for the user's typing but not for `setText`, so a refresh from
    // `showContact` doesn't call back into the state.
    QObject::connect(m_phoneEdit, &QLineEdit::textEdited, fieldRow, m_actions.phoneEdited);
    QObject::connect(m_phoneEdit, &QLineEdit::returnPressed, fieldRow, m_actions.submitContact);
    row->addWidget(m_phoneEdit, 1);
    glass_panel::Options panel;
    panel.padding = QMargins(m_look.phonePadding, 0, m_look.phonePadding, 0);
    return glass_panel::glassPanel(fieldRow, panel);
}

GlassTextField* ContactCodeStepView::buildEmailField(QWidget* parent) {
    m_emailField = new GlassTextField(m_look.text(QStringLiteral("Email Address")),
                                      QStringLiteral("name@agency.ae"), 1.0, parent);
    m_emailField->setObjectName(m_look.emailName);
    m_emailField->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QObject::connect(m_emailField->lineEdit(), &QLineEdit::textEdited, m_emailField, m_actions.emailEdited);
    QObject::connect(m_emailField->lineEdit(), &QLineEdit::returnPressed, m_emailField,
                     m_actions.submitContact);
    return m_emailField;
}

QWidget* ContactCodeStepView::buildCodeStep() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title block has to store its subtitle label through the pointer before it returns,
    // because the next line already uses it.
    column->addWidget(m_look.titleBlock(m_look.text(QStringLiteral("Enter The Code")), &m_codeSubtitle));
    m_codeSubtitle->setObjectName(m_look.names + QStringLiteral("_code_subtitle"));
    column->addSpacing(m_look.gapAfterTitle);
    // The hint alone shows; the field is named by the step's title.
    m_codeField = new GlassTextField(QString(), QStringLiteral("000000"), 1.0, body);
    m_codeField->lineEdit()->setAccessibleName(m_look.text(QStringLiteral("Enter The Code")));
    m_codeField->setLeadingIcon(m_look.codeIcon);
    m_codeField->setObjectName(m_look.names + QStringLiteral("_code"));
    m_codeField->lineEdit()->setMaxLength(6);
    m_codeField->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_codeField->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    QObject::connect(m_codeField->lineEdit(), &QLineEdit::textEdited, body, m_actions.codeEdited);
    QObject::connect(m_codeField->lineEdit(), &QLineEdit::returnPressed, body, m_actions.submitCode);
    column->addWidget(m_codeField);
    column->addSpacing(m_look.gapAfterCode);
    auto* row = new QHBoxLayout;
    // Starts without a label; `showCode` supplies the text with each refresh.
    m_resendButton = new KivoTextButton(QString(), body);
    m_resendButton->setObjectName(m_look.names + QStringLiteral("_resend"));
    QObject::connect(m_resendButton, &TapControl::tapped, body, m_actions.resend);
    row->addWidget(m_resendButton);
    row->addStretch(1);
    auto* change = new KivoTextButton(m_look.text(QStringLiteral("Change")), body);
    change->setObjectName(m_look.names + QStringLiteral("_change"));
    change->setColor(design::palette().primaryText);
    QObject::connect(change, &TapControl::tapped, body, m_actions.change);
    row->addWidget(change);
    column->addLayout(row);
    column->addSpacing(8);
    m_codeNote = sign_up_widgets::label(QString(), m_look.noteSize, 400, onSurface(m_look.noteOpacity), body);
    m_codeNote->setObjectName(m_look.names + QStringLiteral("_code_note"));
    column->addWidget(m_codeNote);
    // The support line is optional, and its spacing is added only with it, so a page without one
    // gets no gap. `text` and `titleBlock` are called untested and must be set.
    if (m_look.supportLine) {
        column->addSpacing(24);
        column->addWidget(m_look.supportLine());
        column->addSpacing(32);
    }
    column->addStretch(1);

    // Kept out of the body's column and handed to the step separately. It has no action until
    // `showCode` gives it one.
    m_verifyButton = new AuthPrimaryButton(m_look.verifyText);
    m_verifyButton->setObjectName(m_look.names + QStringLiteral("_verify"));
    return new AuthFormStep(m_look.codeStepKey, body, m_verifyButton);
}

void ContactCodeStepView::focusCode() {
    m_codeField->lineEdit()->setFocus();
}

void ContactCodeStepView::showContact(const QString& phone, const phone_countries::Country& country,
                                      const QString& email) {
    // Written only when different, because `setText` moves the cursor to the end. After typing 5
    // into the middle of 1234 the state holds the same 12534, so the cursor stays behind the 5.
    if (m_phoneEdit->text() != phone) {
        m_phoneEdit->setText(phone);
    }
    m_phoneEdit->setAccessibleName(m_look.phoneName + QStringLiteral(" +") + country.callingCode);
    m_phoneEdit->setPlaceholderText(country.example);
    // Without a colour-emoji font the flag's symbols draw as boxes: the two-letter code reads better.
    QString mark = country.isoCode;
    const QString flag = phone_countries::flag(country.isoCode);
    // Tests the first code point alone; `value(0)` yields 0 for an empty flag instead of reading
    // past the end.
    if (QFontMetrics(m_countryButton->font()).inFontUcs4(flag.toUcs4().value(0))) {
        mark = flag;
    }
    m_countryButton->show(mark, country.callingCode);
    m_countryButton->setAccessibleName(phone_countries::displayName(country, app_language::currentCode()) +
                                       QStringLiteral(" +") + country.callingCode);
    if (m_emailField->text() != email) {
        m_emailField->setText(email);
    }
}

void ContactCodeStepView::showCode(const QString& subtitle, const QString& code, const QString& resend,
                                   bool canResend, bool busy, const QString& note, bool verifyEnabled) {
    setLabelText(m_codeSubtitle, subtitle);
    if (m_codeField->text() != code) {
        m_codeField->setText(code);
    }
    m_resendButton->setLabel(resend);
    m_resendButton->setColor(onSurface(canResend ? 0.9 : 0.42));
    // Colour and response differ on purpose: while a request runs with `canResend` true, the label
    // keeps its 0.9 opacity but takes no taps.
    m_resendButton->setInteractive(canResend && !busy);
    setLabelText(m_codeNote, note);
    // An empty function takes the action away while the state doesn't allow verifying. Enter in
    // the code field is connected to `submitCode` and doesn't pass through this condition.
    m_verifyButton->setAction(verifyEnabled ? m_actions.verify : std::function<void()>());
}
