// The forgotten-password form and its dialog.
#include "screens/auth/forgot_password.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/kit/auth_spaced_text.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace {

// Builds the forgotten-password form as a scrolling column and opens it in a dialog. Typing
// refreshes the error under the field; submitting copies the text into the form's
// `ForgotPasswordState` and starts its request, while the app store's loading flag swaps the
// button for the loader. The dialog ends in one of three ways: the state's `close` callback
// accepts it after an answer, and the close button or a press outside the card rejects it. The
// request can outlast the dialog, so that callback reaches it through a guarded pointer.
QLabel* paragraph(const QString& text, const TextStyle& style, double opacity, const QString& objectName,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setFont(design::font(style));
    QColor colour = DesignContext::instance().theme().scheme.onSurface;
    colour.setAlphaF(static_cast<float>(opacity));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    label->setAccessibleName(text);
    return label;
}

// The form's scroll pane: as wide as the form may be (420) and as tall as the column is at that width,
// so the dialog around it takes the whole column unless the window is shorter.
class ColumnScroll final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    [[nodiscard]] QSize sizeHint() const override {
        QWidget* column = widget();
        if (column == nullptr) {
            return QScrollArea::sizeHint();
        }
        // A column that needs more than 420 gets its minimum width, since the form turns the
        // horizontal scroll bar off and the overflow could not be reached.
        const int width = std::max(column->minimumSizeHint().width(), kWidth);
        if (!column->hasHeightForWidth()) {
            return {width, column->sizeHint().height()};
        }
        // Tall enough at the width a scroll bar would leave too: once shown while the dialog grows in,
        // a bar stays only while the column needs it.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Text wraps into more lines at the narrower width. If the column is 300 tall at 420 but
        // 318 at 406, beside a bar of 14, the hint is 318. With 300, a bar that had once appeared
        // would make the column 318 tall and so keep itself in place.
        return {width, std::max(column->heightForWidth(width), column->heightForWidth(width - bar))};
    }

private:
    static constexpr int kWidth = 420;
};

// Rejects `dialog` when it is pressed outside `card`.
class OutsidePressCloser final : public QObject {
public:
    // The dialog is the parent, so the filter lives no longer than the dialog and can hold it as a
    // plain pointer. The card may go earlier and is therefore guarded.
    OutsidePressCloser(QWidget* card, QDialog* dialog) : QObject(dialog), m_card(card), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_dialog && event->type() == QEvent::MouseButtonPress && m_card != nullptr) {
            const auto* press = static_cast<QMouseEvent*>(event);
            // Presses that the card's widgets ignore travel up to the dialog as well, so the
            // position has to be tested. `geometry()` is in the parent's coordinates and matches
            // the press only if the card is a direct child of the dialog. With a card 420 wide at
            // x = 100, a press at x = 90 closes and one at x = 110 doesn't.
            if (!m_card->geometry().contains(press->position().toPoint())) {
                m_dialog->reject();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_card;
    QDialog* m_dialog;
};

}  // namespace

ForgotPasswordForm::ForgotPasswordForm(ForgotPasswordState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(std::move(collaborators)) {
    setObjectName(QStringLiteral("forgot_password_form"));
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    setLayoutDirection(context.layoutDirection());
    // Captures by reference and serves only during construction. The texts made with it stay in
    // the language of that moment, whereas the handlers below ask for the language again each
    // time.
    const auto copy = [&](const char* english) { return context.copy(QString::fromUtf8(english)); };
    setAccessibleName(copy("Forgot Password?"));
    setMaximumWidth(420);

    // The column scrolls when the window is too short for it; else the pane is as tall as the column.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new ColumnScroll(this);
    scroll->setObjectName(QStringLiteral("forgot_password_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(auth_scroll::transparentStyle());
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("auth_scroll_holder"));
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    // Repeated because `QScrollArea::setWidget` turns the background fill on for the widget it
    // receives.
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);
    auto* header = new QHBoxLayout();
    TextStyle titleStyle = theme.text.titleMedium.withSize(18).withWeight(700);
    header->addWidget(
        paragraph(copy("Forgot Password?"), titleStyle, 1.0, QStringLiteral("forgot_password_title"), this),
        1);
    m_close = new KivoIconButton(QStringLiteral("close_rounded"), copy("Close"), 40, 24, this);
    m_close->setObjectName(QStringLiteral("forgot_password_close"));
    m_close->setColor(theme.scheme.onSurface);
    connect(m_close, &TapControl::tapped, this, &ForgotPasswordForm::closeRequested);
    header->addWidget(m_close);
    column->addLayout(header);
    TextStyle instruction = theme.text.bodyLarge.withColor(theme.scheme.onSurface);
    instruction.height = 1.5;
    column->addWidget(new AuthSpacedText(copy("Enter your email address"), instruction,
                                         QStringLiteral("forgot_password_instruction"), this));
    column->addWidget(paragraph(copy("A reset password link will be sent to the above entered email address"),
                                theme.text.bodySmall, 0.72, QStringLiteral("forgot_password_note"), this));

    // The hint inside the field, no label above it.
    m_email = new GlassTextField(QString(), copy("Email Address"), 1.0, this);
    m_email->setObjectName(QStringLiteral("forgot_password_email"));
    m_email->lineEdit()->setObjectName(QStringLiteral("forgot_password_email_edit"));
    m_email->lineEdit()->setAccessibleName(copy("Email Address"));
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Runs for typing only, so a freshly opened form shows no error. Deleting the last character
    // brings the message up, and the next character clears it.
    connect(m_email->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        m_edited = true;
        m_email->setError(ForgotPasswordState::emailError(text, DesignContext::instance().languageCode()));
    });
    // Enter still works while the loader stands in for the button; the state then answers `busy`
    // and sends nothing.
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &ForgotPasswordForm::submit);
    column->addWidget(m_email);

    m_reset = new AuthPrimaryButton(copy("Reset Password"), this);
    m_reset->setObjectName(QStringLiteral("forgot_password_reset"));
    m_reset->setAction([this] { submit(); });
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("forgot_password_loader"));
    column->addWidget(m_reset);
    column->addWidget(m_loader, 0, Qt::AlignHCenter);
    // The action area follows the busy flag: the loader in place of the button while it is set.
    reactive::observe(this, [this] {
        // The flag belongs to the whole app, so loading started elsewhere shows the loader here
        // too.
        const bool busy = main::appStore().isLoading();
        m_reset->setVisible(!busy);
        m_loader->setVisible(busy);
    });
}

// Checks again because an untouched field has had no edit to raise its error. An empty text isn't
// stopped here: the state makes the same test and returns `invalid`. `setEmail` must precede
// `m_state.submit()`, which reads the stored text.
void ForgotPasswordForm::submit() {
    const QString text = m_email->text();
    m_email->setError(ForgotPasswordState::emailError(text, DesignContext::instance().languageCode()));
    m_state.setEmail(text);
    // Dropping the task doesn't cancel the request: a QCoro task starts at once and runs on
    // without its handle. The outcome isn't needed, as the state reports through its callbacks.
    [[maybe_unused]] auto runner = m_state.submit();
}

namespace forgot_password {

void show(QWidget* context) {
    QWidget* window = context != nullptr ? context->window() : nullptr;
    QPointer<ZeltoLiquidDialog> dialog;
    ForgotPasswordState::Collaborators collaborators;
    // The callback is needed to build the form, and the form to build the dialog, so the callback
    // gets an empty holder that is filled once the dialog exists. It is shared because the
    // callback outlives this function, and the `QPointer` in it turns null when the dialog is
    // deleted.
    auto holder = std::make_shared<QPointer<ZeltoLiquidDialog>>();
    collaborators.close = [holder] {
        if (*holder) {
            (*holder)->accept();
        }
    };
    // Only `close` is set; the state puts its defaults in place of the other collaborators.
    auto* form = new ForgotPasswordForm(std::move(collaborators));
    dialog = AuthDialogScaffold::create(form, QMargins(0, 0, 0, 0), 420, window);
    *holder = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form, &ForgotPasswordForm::closeRequested, dialog, &QDialog::reject);
    // A press outside the card closes the dialog.
    QWidget* card = form;
    // Climbs from the form to the ancestor directly under the dialog, as `OutsidePressCloser`
    // needs. For a form inside a frame inside the dialog, the card is the frame.
    while (card->parentWidget() != nullptr && card->parentWidget() != dialog) {
        card = card->parentWidget();
    }
    dialog->installEventFilter(new OutsidePressCloser(card, dialog));
    // `open` returns at once, so the dialog must live on the heap and delete itself on closing.
    dialog->open();
}

}  // namespace forgot_password
