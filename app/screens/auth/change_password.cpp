// The password change page.
#include "screens/auth/change_password.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "screens/auth/access_task_future.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// Builds the password change form and hands what is typed to ChangePasswordState, which holds the
// rules and sends the request. Each edit runs showErrors(), which copies the three texts into the
// state and shows each field's error; confirming runs it again and then starts submit() as a
// future the button can wait on. The app store's loading flag shows the loader and disables the
// form. withClose() supplies a way to close the page when the caller gave none.
ChangePasswordState::Collaborators withClose(ChangePasswordState::Collaborators collaborators,
                                             QWidget* page) {
    if (!collaborators.closePage) {
        QPointer<QWidget> context(page);
        collaborators.closePage = [context] {
            if (context) {
                desktop_navigation::desktopSafePop(context);
            }
        };
    }
    return collaborators;
}

ZeltoSurface* panel(QWidget* parent) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::input, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(22);
    surface->setSurfaceRole(ZeltoSurfaceRole::input);
    return surface;
}

GlassTextField* passwordField(const QString& hint, const QString& objectName, QWidget* parent) {
    // The hint names the field; the accessible name carries it for screen readers.
    auto* field = new GlassTextField(QString(), hint, 1.0, parent);
    field->setObjectName(objectName);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    field->setRevealToggle(true);
    field->lineEdit()->setAccessibleName(hint);
    // The inner edit gets a name of its own, such as change_password_new_edit, so that a search by
    // object name can tell it from the field around it.
    field->lineEdit()->setObjectName(objectName + QStringLiteral("_edit"));
    return field;
}

// toFuture() takes a task without a result, so this awaits submit() and drops its outcome. An
// exception is not caught here and reaches the button's future.
QCoro::Task<void> submitForm(ChangePasswordState* state) {
    [[maybe_unused]] const ChangePasswordState::Outcome outcome = co_await state->submit();
}

}  // namespace

// withClose() gets the page while its members are still being set up. That works because the
// QWidget base already exists and the pointer is only stored until the page is to be closed.
ChangePasswordScreen::ChangePasswordScreen(ChangePasswordState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(withClose(std::move(collaborators), this)) {
    setObjectName(QStringLiteral("change_password_screen"));
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    setLayoutDirection(context.layoutDirection());
    const auto copy = [&](const char* english) { return context.copy(QString::fromUtf8(english)); };
    setAccessibleName(copy("Change Password"));

    m_form = new QWidget();
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);

    auto* notePanel = panel(m_form);
    auto* noteLayout = new QVBoxLayout(notePanel);
    noteLayout->setContentsMargins(16, 16, 16, 16);
    auto* note =
        new QLabel(copy("Your new password must be different from previous used password"), notePanel);
    // Keeps the label from guessing the format, so a translation with markup characters is shown
    // as written.
    note->setTextFormat(Qt::PlainText);
    note->setObjectName(QStringLiteral("change_password_note"));
    note->setWordWrap(true);
    // The secondary text style: size 12, normal weight.
    note->setFont(design::font(theme.text.bodySmall.withSize(12).withWeight(400)));
    // A copy of the label's palette is changed and set back, so only the text colour differs: the
    // surface's text colour at 75 percent opacity.
    QPalette colours = note->palette();
    QColor noteColour = theme.scheme.onSurface;
    noteColour.setAlphaF(0.75F);
    colours.setColor(QPalette::WindowText, noteColour);
    note->setPalette(colours);
    note->setAccessibleName(note->text());
    noteLayout->addWidget(note);
    column->addWidget(notePanel);

    auto* fieldsPanel = panel(m_form);
    auto* fields = new QVBoxLayout(fieldsPanel);
    fields->setContentsMargins(16, 16, 16, 16);
    fields->setSpacing(12);
    m_current = passwordField(copy("Old Password"), QStringLiteral("change_password_current"), fieldsPanel);
    m_new = passwordField(copy("New Password"), QStringLiteral("change_password_new"), fieldsPanel);
    m_repeat =
        passwordField(copy("Re-enter Password"), QStringLiteral("change_password_repeat"), fieldsPanel);
    for (GlassTextField* field : {m_current, m_new, m_repeat}) {
        fields->addWidget(field);
        // Any edit checks all three fields, because the repeated password is judged against the
        // new one: changing the new password can make an untouched repeat wrong. The handler reads
        // all three members, so they are assigned before the first connection.
        connect(field->lineEdit(), &QLineEdit::textChanged, this, [this] { showErrors(); });
    }
    // Enter leads from the old password to the new one, then to the repeat, and from there to the
    // button. qOverload picks the setFocus() without arguments, as the signal carries none.
    connect(m_current->lineEdit(), &QLineEdit::returnPressed, m_new->lineEdit(),
            qOverload<>(&QWidget::setFocus));
    connect(m_new->lineEdit(), &QLineEdit::returnPressed, m_repeat->lineEdit(),
            qOverload<>(&QWidget::setFocus));
    column->addWidget(fieldsPanel);

    auto* buttonPanel = panel(m_form);
    auto* buttonLayout = new QVBoxLayout(buttonPanel);
    buttonLayout->setContentsMargins(10, 10, 10, 10);
    m_confirm = new ZeltoLiquidButton(copy("Confirm"), buttonPanel);
    m_confirm->setObjectName(QStringLiteral("change_password_confirm"));
    m_confirm->setFill(QColor(0xFFFF5A1F));
    m_confirm->setRequestedHeight(44);
    m_confirm->setAction([this] {
        // Copies the fields into the state before submit() reads it. The order matters because the
        // coroutine starts running as soon as it is called.
        showErrors();
        m_confirm->setFocus();
        return access_tasks::toFuture(submitForm(&m_state));
    });
    buttonLayout->addWidget(m_confirm);
    column->addWidget(buttonPanel);
    column->addStretch(1);
    // Enter in the last field goes through the button, so it takes the same path as a tap.
    connect(m_repeat->lineEdit(), &QLineEdit::returnPressed, m_confirm, &TapControl::activate);

    GlobalGlassScaffold::Options options;
    options.title = copy("Change Password");
    // The scaffold keeps these callbacks, so they hold the page by QPointer and do nothing once it
    // is gone.
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    // Reload only redraws: the page holds nothing loaded.
    options.onReload = [self = QPointer<QWidget>(this)] {
        if (self) {
            self->update();
        }
    };
    options.body = m_form;
    options.maxWidth = 760;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));

    // The loader is a child of the page, not of the form, so it stays enabled while the form is
    // disabled. It is in no layout; resizeEvent() gives it its size.
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("change_password_loader"));
    // Reading isLoading() inside the observer is what ties it to the flag. The flag belongs to the
    // app store, not to this page's state, so loading started elsewhere can lock the form too.
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        m_form->setEnabled(!busy);
        if (busy) {
            // Lifts the loader above its siblings, so the scaffold does not cover it.
            m_loader->raise();
        }
    });
    // The form holds every field to its rule at all times, from the first frame on.
    showErrors();
    AppNavigator::logScreenTexts(this, QStringLiteral("Change Password"));
}

void ChangePasswordScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without this the loader would keep its old size and leave part of the page uncovered after a
    // resize.
    m_loader->setGeometry(rect());
}

// Brings state and fields in line: the setters pass on what submit() will use, and the static
// checks judge the same texts. The language is read on each call, so the errors come in the one
// set at that moment.
void ChangePasswordScreen::showErrors() {
    const QString language = DesignContext::instance().languageCode();
    m_state.setCurrentPassword(m_current->text());
    m_state.setNewPassword(m_new->text());
    m_state.setRepeatedPassword(m_repeat->text());
    m_current->setError(ChangePasswordState::currentPasswordError(m_current->text(), language));
    m_new->setError(ChangePasswordState::newPasswordError(m_new->text(), language));
    m_repeat->setError(ChangePasswordState::repeatedPasswordError(m_repeat->text(), m_new->text(), language));
}
