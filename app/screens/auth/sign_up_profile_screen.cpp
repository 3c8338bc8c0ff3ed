// The sign-up profile form page: names, e-mail, phone with its own code, account type, "Next".
#include "screens/auth/sign_up_profile_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/foundation/motion_effect.h"
#include "kivo/forms/glass_form_kit.h"
#include "locale/app_language.h"
#include "networks/rest_apis.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/auth/sign_in_state.h"
#include "screens/auth/sign_up_profile_state.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/navigation/desktop_navigation.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QComboBox>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using sign_up_widgets::copy;
using sign_up_widgets::label;
using sign_up_widgets::onSurface;
using sign_up_widgets::setLabelText;

namespace {

// Builds a form page over a SignUpProfileState: edits go from the fields to the state's setters,
// changed() calls refresh(), and refresh() writes values, locks, errors and button states back
// into the widgets. The form column and the back button exist once, and placeForm() moves them
// between a narrow and a wide layout. The constructor must create the state before the form, whose
// connections use it, and build both layouts before it first places and refreshes them. Network
// work runs as detached tasks, and the app store's loading flag shows a busy overlay.
QCoro::Task<void> nothingToOpen() {
    co_return;
}

// Starts hidden, since even an empty label would take a row and its spacing in the form;
// showError() brings it up once there is a text.
QLabel* errorLabel(QWidget* parent) {
    QLabel* view = label(QString(), 12, 500, design::theme().scheme.error, parent);
    view->hide();
    return view;
}

// An empty text clears and hides the label, so the same call sets an error and takes it away.
void showError(QLabel* view, const QString& text) {
    setLabelText(view, text);
    view->setVisible(!text.isEmpty());
}

// An icon of the app's set, its colour read from `colour` each time it paints (a live theme switch).
class Glyph final : public QWidget {
public:
    // `colour` is called at each paint without a test, so it must not be empty; `size` fixes both
    // sides of the square.
    Glyph(QString name, int size, std::function<QColor()> colour, QWidget* parent = nullptr)
        : QWidget(parent), m_name(std::move(name)), m_colour(std::move(colour)) {
        setFixedSize(size, size);
        // Presses pass through to the widget beneath, so an icon does not swallow a click meant
        // for what surrounds it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setIcon(const QString& name, std::function<QColor()> colour) {
        m_name = name;
        m_colour = std::move(colour);
        update();
    }
    [[nodiscard]] const QString& iconName() const { return m_name; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(rect()), m_name, m_colour());
    }

private:
    QString m_name;
    std::function<QColor()> m_colour;
};

// Captures the opacity rather than a finished colour, so onSurface() is asked again whenever the
// result is called.
std::function<QColor()> onSurfaceRole(double opacity = 1.0) {
    return [opacity] { return onSurface(opacity); };
}

QColor successColour() {
    return design::palette().successText;
}

QColor errorColour() {
    return design::theme().scheme.error;
}

// A one-line text cut with an ellipsis, its colour following the theme.
FittingLabel* oneLine(const QString& text, double size, int weight, std::function<QColor()> colour,
                      QWidget* parent) {
    auto* view = new FittingLabel(text, parent);
    // Plain text, so a contact holding a character such as "<" is not read as markup.
    view->setTextFormat(Qt::PlainText);
    view->setWordWrap(false);
    // A copy of the theme's style, so size and weight change for this label alone. The font is
    // fixed at creation, while the colour goes on following its function.
    TextStyle style = design::theme().text.bodyMedium;
    style.size = size;
    style.weight = weight;
    view->setFont(design::font(style));
    view->followColour(std::move(colour));
    view->setAccessibleName(text);
    // Ignoring the width hint keeps a long text from widening the form: the label takes the width
    // that is left and cuts the text to it.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return view;
}

// An icon at the start of a row beside `text`.
QWidget* iconRow(Glyph* icon, QWidget* text, int spacing, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Top alignment keeps the icon beside the first line when the text wraps.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return row;
}

// The page's entrance: the content fades in over 1500 ms (ease-out) and slides up into place from 30 %
// of its own height below over 1200 ms (ease-out with a slight overshoot). Named like a list's entrance,
// so a picture of the page waits until it has gone.
constexpr int kFadeInMs = 1500;
constexpr int kSlideInMs = 1200;
constexpr double kSlideShare = 0.3;

class EntranceEffect final : public KivoMotionEffect {
public:
    explicit EntranceEffect(QObject* parent) : KivoMotionEffect(parent) {
        setObjectName(QStringLiteral("slide_in"));
    }
    void setElapsed(int ms) {
        // Each progress is capped at 1 because the two curves end at different times. At 1200 ms
        // the slide is done and the lift stays 0, while the fade has reached 1 - 0.2 × 0.2 = 0.96.
        m_opacity = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(std::min(1.0, ms / double(kFadeInMs)));
        // OutBack runs past 1 before it settles, so the lift turns negative for a moment and the
        // content rises slightly above its place.
        m_lift = 1.0 - QEasingCurve(QEasingCurve::OutBack).valueForProgress(std::min(1.0, ms / double(kSlideInMs)));
        update();
    }

protected:
    void draw(QPainter* painter) override {
        // The offset is a share of the content's own height: at 800 pixels it starts 0.3 × 800 × 1
        // = 240 below and ends at 0.
        drawMoved(painter, m_opacity,
                  QTransform::fromTranslate(0, kSlideShare * sourceBoundingRect(Qt::LogicalCoordinates).height() * m_lift));
    }
    // Must cover each position that draw() can reach, or the moved picture would be clipped. A
    // rect 1000 high gains 30 above (0.1 × 0.3 × 1000) and 300 below.
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override {
        // Below by the whole slide, above by the overshoot.
        return rect.adjusted(0, -0.1 * kSlideShare * rect.height(), 0, kSlideShare * rect.height());
    }

private:
    // These start values describe the first frame: fully transparent and a full slide below the
    // final place.
    double m_opacity = 0;
    double m_lift = 1;
};

void playEntrance(QWidget* content) {
    // The result only decides whether to play at all; the animation below runs for kFadeInMs in
    // either case.
    const int duration = kivo_motion::duration(content, kFadeInMs);
    // A widget holds one graphics effect, and installing another deletes the first, so content
    // that already has one is left alone.
    if (duration <= 0 || content->graphicsEffect() != nullptr) {
        return;
    }
    auto* effect = new EntranceEffect(content);
    effect->setElapsed(0);
    content->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(content);
    // Running from 0 to 1500 over 1500 ms makes the value the elapsed time itself. The animation
    // keeps its default linear easing because setElapsed() applies the curves; easing here as well
    // would bend them twice.
    animation->setStartValue(0);
    animation->setEndValue(kFadeInMs);
    animation->setDuration(kFadeInMs);
    // The effect is the context object, so this connection ends with it when the effect is removed
    // or replaced.
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant& value) { effect->setElapsed(value.toInt()); });
    QPointer<QWidget> target(content);
    QObject::connect(animation, &QVariantAnimation::finished, content, [target] {
        if (target) {
            target->setGraphicsEffect(nullptr);  // drawn directly again, glass and all
        }
    });
    // Deletes itself at the end; if the page closes sooner, its parent `content` deletes it.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

SignUpProfileScreen::SignUpProfileScreen(const SignUpHandOff& handOff, DocumentsOpener openDocuments, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sign_up_profile_screen"));
    setAccessibleName(copy(QStringLiteral("Complete your info")));
    // The callbacks below may be called after the page is gone, so they hold this guarded pointer
    // and test it before they touch a widget.
    QPointer<SignUpProfileScreen> self(this);
    SignUpProfileState::Collaborators collaborators;
    collaborators.openDocuments = [self, openDocuments](boost::json::object fields) -> QCoro::Task<void> {
        // The opener's task is returned rather than awaited, so this lambda is no coroutine and
        // its captures need not outlive the call. Each path must still return a task, hence
        // nothingToOpen().
        if (self && openDocuments) {
            return openDocuments(self, std::move(fields));
        }
        return nothingToOpen();
    };
    collaborators.hideKeyboard = [self] {
        // focusWidget() is null when no child has had the focus, so it is tested before use.
        if (self && self->focusWidget() != nullptr) {
            self->focusWidget()->clearFocus();
        }
    };
    // Parented to the page, which deletes it. The collaborators are moved in, so callbacks have to
    // be filled in before this line.
    m_state = new SignUpProfileState(SignUpProfileState::Params::fromHandOff(handOff), std::move(collaborators), this);

    // The circular back button at the leading edge: above the column on a phone, above the rail when wide.
    auto* back = new ZeltoBackButton(48);
    // Made without a parent; placeForm() gives it one by putting it into a holder's layout. The
    // same goes for m_column below.
    m_back = back;
    back->setObjectName(QStringLiteral("sign_up_profile_back"));
    back->setAccessibleName(copy(QStringLiteral("Back")));
    connect(back, &TapControl::tapped, this, [this] { desktop_navigation::desktopSafePop(this); });

    m_column = new QWidget;
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    column->addWidget(buildForm());
    column->addWidget(buildFeatures());
    // Takes up spare height, so the panels stay together at the top when the page is taller than
    // they need.
    column->addStretch(1);

    m_layouts = new QStackedWidget;
    m_narrowHolder = new QWidget;
    auto* narrow = new QVBoxLayout(m_narrowHolder);
    narrow->setContentsMargins(20, 16, 20, 24);
    narrow->setSpacing(16);
    m_wideHolder = new QWidget;
    auto* wideColumn = new QVBoxLayout(m_wideHolder);
    wideColumn->setContentsMargins(0, 0, 0, 0);
    auto* wideRoot = new QWidget;
    auto* wideLayout = new QVBoxLayout(wideRoot);
    wideLayout->setContentsMargins(36, 24, 36, 28);
    AuthSplitLayout::Options split;
    split.leadingFlex = 1.02;
    split.trailingFlex = 0.98;
    // The rail and the form each get a scroll view of their own, so scrolling a long form leaves
    // the rail in place. buildRail() also sets m_railHolder, which placeForm() needs in the wide
    // layout.
    wideLayout->addWidget(new AuthSplitLayout(buildRail(), new AuthAdaptiveScrollView(m_wideHolder, QMargins(0, 12, 0, 12), true),
                                              split));
    // The order fixes the indices that placeForm() selects: 0 is narrow, 1 is wide.
    m_layouts->addWidget(new AuthAdaptiveScrollView(m_narrowHolder, QMargins(), true));
    m_layouts->addWidget(wideRoot);

    m_busyOverlay = sign_up_widgets::busyOverlay(QStringLiteral("sign_up_profile_busy"));
    AuthDesktopScaffold::Options frame;
    auto* scaffold = new AuthDesktopScaffold(m_layouts, m_busyOverlay, frame, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    connect(m_state, &SignUpProfileState::changed, this, &SignUpProfileScreen::refresh);
    // Besides the overlay this runs refresh(), because the send button and the mouse block on
    // m_layouts depend on busy() too.
    reactive::observe(this, [self] {
        const bool busy = main::appStore().isLoading();
        if (self) {
            self->m_busyOverlay->setVisible(busy);
            self->refresh();
        }
    });
    connectFocusChain();
    // Placing and refreshing come before the entrance, so what fades in is already in its final
    // layout with its texts filled.
    placeForm();
    refresh();
    // Plays on the stack of layouts and not on the whole page, which leaves the busy overlay
    // outside the fade.
    playEntrance(m_layouts);
    // Started last, when the widgets are connected and can show what arrives. Neither task is
    // awaited, so the constructor does not wait for the network.
    rest_apis::startDetached(m_state->loadZones(), "Sign-up zones");
    rest_apis::startDetached(m_state->loadAccountTypes(), "Sign-up account types");
}

SignUpProfileScreen::~SignUpProfileScreen() = default;

// ---- Building ------------------------------------------------------------------------------------------

QWidget* SignUpProfileScreen::buildHeader() {
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(10);
    // The wide logo in a small glass panel (the brand's mark when the image is not installed).
    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("sign_up_profile_logo"));
    logo->setTextFormat(Qt::PlainText);
    const QPixmap picture = app_assets::pixmap(QStringLiteral("assets/logo_wide_white.png"));
    if (picture.isNull()) {
        logo->setPixmap(app_icons::icon(u"home_work", design::palette().primaryText, 28).pixmap(28, 28));
    } else {
        // The height is fixed and the width follows the picture's proportions: 280 by 56 becomes
        // 140 by 28.
        logo->setPixmap(picture.scaledToHeight(28, Qt::SmoothTransformation));
    }
    glass_panel::Options logoPanel;
    logoPanel.padding = QMargins(12, 8, 12, 8);
    logoPanel.borderRadius = 20;
    logoPanel.role = ZeltoSurfaceRole::chrome;
    // Without an alignment the layout would stretch the small panel across the header. Leading
    // also moves it to the right side in a right-to-left language.
    headerColumn->addWidget(glass_panel::glassPanel(logo, logoPanel), 0, Qt::AlignLeading);
    headerColumn->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Complete your info")), 28, header));
    headerColumn->addWidget(
        label(copy(QStringLiteral("Your verified contact is locked for account safety.")), 14, 500, onSurface(0.7),
              header));
    glass_panel::Options headerPanel;
    headerPanel.padding = QMargins(20, 18, 20, 18);
    return glass_panel::glassPanel(header, headerPanel);
}

QWidget* SignUpProfileScreen::buildForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Makes a field and appends it at once, so the order of the calls is the order on the page.
    // The hint doubles as the accessible name.
    auto field = [&](const QString& hint, const char* name) {
        auto* view = new GlassTextField(hint, hint, 1.0, form);
        view->setObjectName(QString::fromLatin1(name));
        view->lineEdit()->setAccessibleName(hint);
        column->addWidget(view);
        return view;
    };
    m_firstName = field(copy(QStringLiteral("First Name")), "sign_up_first_name");
    m_firstName->setLeadingIcon(QStringLiteral("person_outline"));
    // textEdited fires for the user's typing but not for setText(), so refresh() can write values
    // back without calling the setter again. The other fields rely on the same difference.
    connect(m_firstName->lineEdit(), &QLineEdit::textEdited, m_state, &SignUpProfileState::setFirstName);
    m_lastName = field(copy(QStringLiteral("Last Name")), "sign_up_last_name");
    connect(m_lastName->lineEdit(), &QLineEdit::textEdited, m_state, &SignUpProfileState::setLastName);
    m_email = field(copy(QStringLiteral("Email Address")), "sign_up_profile_email");
    m_email->setLeadingIcon(QStringLiteral("mail_outline"));
    connect(m_email->lineEdit(), &QLineEdit::textEdited, m_state, &SignUpProfileState::setEmail);

    auto* phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(10);
    m_country = new KivoTextButton(QString(), form);
    m_country->setObjectName(QStringLiteral("sign_up_profile_country"));
    // Stays left to right in a mirrored layout too, so the plus sign, the code and the arrow keep
    // their order.
    m_country->setLayoutDirection(Qt::LeftToRight);
    m_country->setColor(onSurface());
    connect(m_country, &TapControl::tapped, this, [this] {
        // A second guard beside setInteractive() in refresh(): the calling code of a locked number
        // must not change.
        if (m_state->isPhoneLocked()) {
            return;
        }
        // The choice may come after this page has closed, so the callback checks a guarded pointer
        // instead of using `this`.
        QPointer<SignUpProfileScreen> self(this);
        SignInScreen::showCountrySheet(this, [self](const phone_countries::Country& country) {
            if (self) {
                self->m_state->setCountry(country);
            }
        });
    });
    phoneRow->addWidget(m_country);
    m_phone = new GlassTextField(copy(QStringLiteral("Contact Number")), QString(), 1.0, form);
    m_phone->setObjectName(QStringLiteral("sign_up_profile_phone"));
    m_phone->lineEdit()->setAccessibleName(copy(QStringLiteral("Contact Number")));
    m_phone->lineEdit()->setMaxLength(15);
    // Only a request to on-screen keyboards and other input methods, not a validator of what is
    // typed.
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phone->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    connect(m_phone->lineEdit(), &QLineEdit::textEdited, m_state, &SignUpProfileState::setPhone);
    phoneRow->addWidget(m_phone, 1);
    column->addLayout(phoneRow);

    m_verifiedContact = oneLine(QString(), 13, 600, onSurfaceRole(0.8), form);
    m_verifiedContact->setObjectName(QStringLiteral("sign_up_verified_contact"));
    // The row is kept as a member so that refresh() can hide the lock and the text together.
    m_verifiedContactRow = iconRow(new Glyph(QStringLiteral("lock_outline"), 16, onSurfaceRole(0.8)),
                                   m_verifiedContact, 6, form);
    column->addWidget(m_verifiedContactRow);
    column->addWidget(buildPhonePanel());

    m_accountType = new GlassComboBox(1.0, form);
    m_accountType->setObjectName(QStringLiteral("sign_up_account_type"));
    m_accountType->setAccessibleName(copy(QStringLiteral("Select Account Type")));
    m_accountType->setPlaceholderText(copy(QStringLiteral("Select Account Type")));
    // activated fires for a choice by the user, while currentIndexChanged would also fire for the
    // clear() and setCurrentIndex() calls in refresh() and feed them back into the state.
    connect(m_accountType, &QComboBox::activated, this, [this](int index) {
        m_state->selectAccountType(index);
        // The button is created further down; this works because the lambda reads the member when
        // it runs, not when it is connected.
        m_next->setFocus();
    });
    column->addWidget(m_accountType);
    m_accountTypeError = errorLabel(form);
    column->addWidget(m_accountTypeError);

    // Gets no action here: refresh() sets one while nextEnabled() holds and takes it away
    // otherwise.
    m_next = new AuthPrimaryButton(copy(QStringLiteral("Next")), form);
    m_next->setObjectName(QStringLiteral("sign_up_next"));
    column->addWidget(m_next);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(label(copy(QStringLiteral("Already have an Account")) + QStringLiteral("? "), 14, 400,
                            onSurface(0.7), form));
    auto* signIn = new KivoTextButton(copy(QStringLiteral("Sign In")), form);
    signIn->setObjectName(QStringLiteral("sign_up_profile_sign_in"));
    signIn->setColor(design::palette().primaryText);
    // Leaves by the same pop as the back button instead of opening a sign-in page itself.
    connect(signIn, &TapControl::tapped, this, [this] { desktop_navigation::desktopSafePop(this); });
    footer->addWidget(signIn);
    footer->addStretch(1);
    column->addLayout(footer);

    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    glass_panel::Options panel;
    panel.padding = QMargins(20, 20, 20, 20);
    auto* card = glass_panel::glassPanel(form, panel);
    // The limit sits on the card while the holder around it fills the column, so a wide column
    // does not stretch the fields past 550 pixels.
    card->setMaximumWidth(550);
    holderColumn->addWidget(card);
    return holder;
}

QWidget* SignUpProfileScreen::buildPhonePanel() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_phoneHeader = label(QString(), 14, 700, onSurface(), content);
    m_phoneHeader->setObjectName(QStringLiteral("sign_up_phone_header"));
    auto* headerIcon = new Glyph(QStringLiteral("shield"), 20, onSurfaceRole());
    headerIcon->setObjectName(QStringLiteral("sign_up_phone_header_icon"));
    // Glyph is local to this source, so the member keeps a more general pointer and refresh()
    // casts it back.
    m_phoneHeaderIcon = headerIcon;
    column->addWidget(iconRow(headerIcon, m_phoneHeader, 8, content));
    // The red-tinted box of a number that already has an account.
    auto* takenText = label(copy(QStringLiteral("This phone is already registered. Use another number.")), 13, 600,
                            errorColour(), content);
    auto* takenRow = iconRow(new Glyph(QStringLiteral("info_outline"), 18, errorColour), takenText, 8, content);
    m_takenBox = glass_panel::glassPanelColored(takenRow, errorColour(), QMargins(12, 10, 12, 10));
    m_takenBox->setObjectName(QStringLiteral("sign_up_phone_taken"));
    column->addWidget(m_takenBox);
    m_deliveryNote = label(QString(), 12, 400, design::theme().scheme.onSurfaceVariant, content);
    column->addWidget(m_deliveryNote);
    m_code = new GlassTextField(copy(QStringLiteral("Enter the 6-digit OTP")), QStringLiteral("000000"), 1.0, content);
    m_code->setObjectName(QStringLiteral("sign_up_phone_code"));
    m_code->lineEdit()->setAccessibleName(copy(QStringLiteral("Enter the 6-digit OTP")));
    m_code->lineEdit()->setMaxLength(6);
    m_code->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    connect(m_code->lineEdit(), &QLineEdit::textEdited, m_state, &SignUpProfileState::setCode);
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Enter starts the check only with six characters after trimming and nothing running, so
        // pressing it on a half-typed code has no effect.
        if (!m_state->busy() && m_state->code().trimmed().size() == 6) {
            rest_apis::startDetached(m_state->verifyPhoneOtp(), "Sign-up phone verification");
        }
    });
    column->addWidget(m_code);
    auto* row = new QHBoxLayout;
    m_sendCode = new KivoTextButton(QString(), content);
    m_sendCode->setObjectName(QStringLiteral("sign_up_send_otp"));
    connect(m_sendCode, &TapControl::tapped, this,
            [this] { rest_apis::startDetached(m_state->sendPhoneOtp(), "Sign-up phone code"); });
    row->addWidget(m_sendCode);
    // "Verify" in the accent colour: filled with it, its label black (6:1 on the accent; the accent as
    // text on a light surface would not reach 4.5:1).
    m_verifyCode = new ZeltoLiquidButton(copy(QStringLiteral("Verify")), content);
    m_verifyCode->setObjectName(QStringLiteral("sign_up_verify_otp"));
    m_verifyCode->setGlass(false);
    m_verifyCode->setFill(QColor(0xFF, 0x5A, 0x1F));
    m_verifyCode->setTextColor(QColor(Qt::black));
    m_verifyCode->setSyncAction(
        [this] { rest_apis::startDetached(m_state->verifyPhoneOtp(), "Sign-up phone verification"); });
    row->addWidget(m_verifyCode);
    row->addStretch(1);
    column->addLayout(row);
    m_codeNote = label(QString(), 12, 400, onSurface(0.7), content);
    column->addWidget(m_codeNote);
    glass_panel::Options panel;
    panel.padding = QMargins(14, 12, 14, 12);
    // Kept as a member because refresh() hides the panel as a whole while the phone is locked.
    m_phonePanel = glass_panel::glassPanel(content, panel);
    return m_phonePanel;
}

QWidget* SignUpProfileScreen::buildRail() {
    AuthFeatureRail::Content content;
    content.eyebrow = copy(QStringLiteral("COMPLETE SIGNUP"));
    content.title = copy(QStringLiteral("Finish your verified account profile."));
    content.description = copy(QStringLiteral("Your verified contact stays locked while you complete the rest of your "
                                              "account details and provider setup."));
    content.highlights = {
        new AuthHighlightChip(QStringLiteral("verified_user"), copy(QStringLiteral("Verification preserved"))),
        new AuthHighlightChip(QStringLiteral("description"), copy(QStringLiteral("Documents handoff ready"))),
        new AuthHighlightChip(QStringLiteral("monitor"), copy(QStringLiteral("Desktop-safe forms")))};
    auto* rail = new AuthFeatureRail(content);
    rail->setMaximumWidth(560);
    // A column around the rail, so that placeForm() can insert the back button above it at index
    // 0.
    m_railHolder = new QWidget;
    auto* railColumn = new QVBoxLayout(m_railHolder);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(16);
    railColumn->addWidget(rail);
    return new AuthAdaptiveScrollView(m_railHolder, QMargins(0, 12, 0, 12), true);
}

QWidget* SignUpProfileScreen::buildFeatures() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Why choose our platform?")), 16, content));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Plain literals that go through copy() inside the loop, so each text here must match the key
    // that copy() is given elsewhere for it.
    const std::pair<const char*, const char*> tiles[] = {
        {"verified_user", "Every off-plan project in one click"},
        {"payments", "AI platform like Nothing else"},
        {"support_agent", "Commission up to 100%"}};
    for (const auto& [icon, text] : tiles) {
        // Each tile: its icon over its short text.
        auto* tile = new QWidget(content);
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->setSpacing(8);
        tileColumn->addWidget(new Glyph(QString::fromLatin1(icon), 24, [] { return design::palette().primaryText; }),
                              0, Qt::AlignHCenter);
        QLabel* caption = label(copy(QString::fromLatin1(text)), 13, 600, onSurface(0.85), tile);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        tileColumn->addWidget(caption);
        // The stretch under the caption keeps the icons of all tiles level when their captions
        // wrap to different numbers of lines.
        tileColumn->addStretch(1);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
    glass_panel::Options panel;
    panel.padding = QMargins(16, 14, 16, 14);
    return glass_panel::glassPanel(content, panel);
}

// The keyboard's "next" of each field: first name, last name, then the e-mail, the phone and the account
// type, each skipped while it is locked; the account type moves on to "Next".
void SignUpProfileScreen::connectFocusChain() {
    // Evaluated when Enter is pressed, not when the chain is connected, so a lock that changes
    // later is respected. The cast gives both branches of the conditional one pointer type.
    auto afterLastName = [this]() -> QWidget* {
        if (!m_state->isEmailLocked()) {
            return m_email->lineEdit();
        }
        return m_state->isPhoneLocked() ? static_cast<QWidget*>(m_accountType) : m_phone->lineEdit();
    };
    auto afterEmail = [this]() -> QWidget* {
        return m_state->isPhoneLocked() ? static_cast<QWidget*>(m_accountType) : m_phone->lineEdit();
    };
    // With the e-mail locked and the phone open, Enter leads from the last name to the phone and
    // then to the account type.
    const std::pair<GlassTextField*, std::function<QWidget*()>> chain[] = {
        {m_firstName, [this]() -> QWidget* { return m_lastName->lineEdit(); }},
        {m_lastName, afterLastName},
        {m_email, afterEmail},
        {m_phone, [this]() -> QWidget* { return m_accountType; }},
    };
    for (const auto& [field, next] : chain) {
        // `next = next` copies the function into the connection, since the array is gone when this
        // method returns. The Tab reason makes a line edit select its text, as the Tab key would.
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [next = next] { next()->setFocus(Qt::TabFocusReason); });
    }
}

void SignUpProfileScreen::mousePressEvent(QMouseEvent* event) {
    // A press outside the fields takes the focus away.
    if (focusWidget() != nullptr) {
        focusWidget()->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// ---- Layout and refresh --------------------------------------------------------------------------------

void SignUpProfileScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Called on each resize, which costs little because placeForm() returns at once unless the
    // page changes between narrow and wide.
    placeForm();
}

void SignUpProfileScreen::placeForm() {
    const bool wide = AuthResponsive::isWide(this);
    // m_placed lets the first call through even when the width class equals the initial m_wide;
    // without it the column could stay outside both layouts.
    if (m_placed && wide == m_wide) {
        return;
    }
    m_placed = true;
    m_wide = wide;
    for (QWidget* moved : {static_cast<QWidget*>(m_back), m_column}) {
        // On the first call neither widget has a parent, hence the tests; later each one leaves
        // its old holder before it enters the new one.
        if (moved->parentWidget() != nullptr && moved->parentWidget()->layout() != nullptr) {
            moved->parentWidget()->layout()->removeWidget(moved);
        }
    }
    // Wide puts the back button over the rail, narrow over the form. The cast relies on both
    // holders having been given a QVBoxLayout when they were built.
    auto* holder = static_cast<QVBoxLayout*>((wide ? m_railHolder : m_narrowHolder)->layout());
    holder->insertWidget(0, m_back, 0, Qt::AlignLeading);
    // Changing a widget's parent hides it, so the button and, below, the column are shown again
    // explicitly.
    m_back->show();
    (wide ? m_wideHolder : m_narrowHolder)->layout()->addWidget(m_column);
    m_column->show();
    m_layouts->setCurrentIndex(wide ? 1 : 0);
}

// Brings the widgets in line with the state and calls no setter on it, so changed() can trigger
// this method without a loop.
void SignUpProfileScreen::refresh() {
    const SignUpProfileState& s = *m_state;
    const bool busy = s.busy();
    const SignUpProfileState::FieldErrors& errors = s.fieldErrors();
    // Written only on a difference, because setText() moves the cursor to the end: repeating the
    // same text after each keystroke would throw the user out of the middle of a word. The fields
    // below are treated alike.
    if (m_firstName->text() != s.firstName()) {
        m_firstName->setText(s.firstName());
    }
    if (m_lastName->text() != s.lastName()) {
        m_lastName->setText(s.lastName());
    }
    if (m_email->text() != s.email()) {
        m_email->setText(s.email());
    }
    if (m_phone->text() != s.phone()) {
        m_phone->setText(s.phone());
    }
    m_firstName->setError(errors.firstName);
    m_lastName->setError(errors.lastName);
    m_email->setError(errors.email);
    m_phone->setError(errors.phone);
    // Read-only stops typing, and NoFocus takes a locked field out of the Tab order. Both are set
    // on each refresh, so a lock can come or go.
    m_email->lineEdit()->setReadOnly(s.isEmailLocked());
    m_email->lineEdit()->setFocusPolicy(s.isEmailLocked() ? Qt::NoFocus : Qt::StrongFocus);
    m_phone->lineEdit()->setReadOnly(s.isPhoneLocked());
    m_phone->lineEdit()->setFocusPolicy(s.isPhoneLocked() ? Qt::NoFocus : Qt::StrongFocus);
    // Rebuilt each time because the example number belongs to the chosen country.
    m_phone->lineEdit()->setPlaceholderText(copy(QStringLiteral("Contact Number")) + QStringLiteral(" • ") +
                                            copy(QStringLiteral("Example")) + QStringLiteral(": ") +
                                            s.country().example);
    // The two marks isolate the label as left-to-right text. The accessible name leaves them and
    // the arrow out: for code 44 the button shows "+44 ▾" and is announced as "+44".
    m_country->setLabel(QChar(0x2066) + QStringLiteral("+") + s.country().callingCode + QStringLiteral(" ▾") +
                        QChar(0x2069));
    m_country->setAccessibleName(QStringLiteral("+") + s.country().callingCode);
    m_country->setInteractive(!s.isPhoneLocked());

    const QString contact = s.verifiedContactLabel();
    // The contact keeps its own left-to-right order inside an Arabic line (the plus sign before the code).
    const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
    const QString shownContact = rtl ? QChar(0x2066) + contact + QChar(0x2069) : contact;
    setLabelText(m_verifiedContact, copy(QStringLiteral("Verified contact")) + QStringLiteral(": ") + shownContact);
    // Set separately so that a screen reader gets the contact without the direction marks.
    m_verifiedContact->setAccessibleName(copy(QStringLiteral("Verified contact")) + QStringLiteral(": ") + contact);
    // Without a contact the row would show its caption with nothing after it, so it goes
    // completely.
    m_verifiedContactRow->setVisible(!contact.isEmpty());
    m_email->setLeadingIcon(s.isEmailLocked() ? QStringLiteral("verified") : QStringLiteral("mail_outline"));
    m_phone->setLeadingIcon(s.isPhoneLocked() ? QStringLiteral("verified") : QString());

    // With a locked phone the whole panel is hidden, so the settings below are seen only while the
    // number is open to editing.
    m_phonePanel->setVisible(!s.isPhoneLocked());
    // Being verified outranks the other states: it hides the taken box, the delivery note, the
    // code field and both buttons, even if a code was sent or the number is marked as taken.
    const bool verified = s.isCurrentPhoneVerified();
    setLabelText(m_phoneHeader, verified ? copy(QStringLiteral("Phone verified. You can continue signup."))
                                         : copy(QStringLiteral("Verify this phone number")));
    // Relies on buildPhonePanel() having stored a Glyph in this member.
    auto* headerIcon = static_cast<Glyph*>(m_phoneHeaderIcon);
    if (verified) {
        headerIcon->setIcon(QStringLiteral("verified"), successColour);
    } else {
        headerIcon->setIcon(QStringLiteral("shield"), onSurfaceRole());
    }
    m_takenBox->setVisible(!verified && s.isCurrentPhoneTaken());
    const bool sent = s.isPhoneOtpSent() && !verified;
    setLabelText(m_deliveryNote, sent ? copy(QStringLiteral("Enter the OTP sent to you via SMS or WhatsApp"))
                                      : copy(QStringLiteral("We’ll send the same verification code by SMS and WhatsApp.")));
    m_deliveryNote->setVisible(!verified);
    m_code->setVisible(sent);
    if (m_code->text() != s.code()) {
        m_code->setText(s.code());
    }
    m_sendCode->setVisible(!verified);
    m_sendCode->setLabel(s.phoneOtpActionLabel());
    m_sendCode->setAccessibleName(s.phoneOtpActionLabel());
    // Sending needs the countdown at 0 and nothing running. The colour below follows the countdown
    // alone: with 30 seconds left the opacity is 0.5, at 0 it is 0.9, also during a request.
    m_sendCode->setInteractive(s.phoneOtpSecondsLeft() == 0 && !busy);
    m_sendCode->setColor(onSurface(s.phoneOtpSecondsLeft() == 0 ? 0.9 : 0.5));
    m_verifyCode->setVisible(sent);
    setLabelText(m_codeNote, sent ? s.phoneOtpNote() : QString());
    m_codeNote->setVisible(sent);

    const QList<UserTypeData>& types = s.accountTypes();
    // The list is rebuilt only when it differs, so a refresh caused by typing elsewhere does not
    // clear the box. Comparing names is enough because the box stores no ids, and a missing name
    // counts as empty on both sides.
    bool same = m_accountType->count() == types.size();
    for (int i = 0; same && i < types.size(); ++i) {
        same = m_accountType->itemText(i) == types.at(i).name.value_or(QString());
    }
    if (!same) {
        m_accountType->clear();
        for (const UserTypeData& type : types) {
            m_accountType->addItem(type.name.value_or(QString()));
        }
    }
    // -1 means no selection and leaves the placeholder showing. The type is found by id because
    // names may be missing: with ids 4, 7 and 9 and 7 selected, the index is 1.
    int selected = -1;
    if (s.selectedAccountType()) {
        for (int i = 0; i < types.size(); ++i) {
            if (types.at(i).id == s.selectedAccountType()->id) {
                selected = i;
            }
        }
    }
    // Comes after a possible rebuild, since clear() drops the current index; it also removes a
    // choice that the state no longer holds.
    m_accountType->setCurrentIndex(selected);
    // The error text goes to the label under the box and to the box itself, and an empty one is
    // passed on too, so an old error does not linger.
    showError(m_accountTypeError, errors.accountType);
    static_cast<GlassComboBox*>(m_accountType)->setError(errors.accountType);

    // Decided anew on each refresh: while the form is not ready the button holds an empty action,
    // so a tap has no submitProfile() to start.
    if (s.nextEnabled()) {
        m_next->setAction([this] { rest_apis::startDetached(m_state->submitProfile(), "Sign-up profile"); });
    } else {
        m_next->setAction({});
    }
    // Keeps mouse events from the stack and its children while busy. The keyboard is not covered
    // by this attribute, so Enter in the code field tests busy() itself.
    m_layouts->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
}
