// The sign-in page as a widget: layouts by width, a phone sign-in driven through the controls, and what a
// screen reader finds. With ZELTO_SIGN_IN_SHOTS=DIR it also writes the page in both languages and themes.
#include "sign_in_support.h"

#include "locale/app_language.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/sign_in_screen.h"
#include "store/app_store.h"
#include "support/fakes/recording_services.h"
#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "networks/rest_apis.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace sign_in_tests;

namespace {

// Puts a real SignInScreen into a top-level window. The tests reach the controls by object name
// and the logic through screen->state().
class SignInScreenTest : public SignInFixture {
protected:
    // The program's own faces (Almarai's Arabic is taller than the system's fallback), whichever test of
    // this run loaded them first.
    static void SetUpTestSuite() {
        (void)app_fonts::loadBundledFonts(QFileInfo(test_paths::appBinary()).absolutePath() +
                                          QStringLiteral("/data"));
    }
    // Language, design context and layout direction are shared by the whole process. Resetting
    // them in the destructor also covers a test that stops early at a failed ASSERT, so Arabic or
    // right-to-left does not carry over into the next one.
    ~SignInScreenTest() override {
        app_language::set(u"en");
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
    // The returned window owns the screen, so the caller has to keep it for as long as the screen
    // is used. Events are processed once after show() so that sizes and visibility are settled
    // before the first check.
    std::unique_ptr<QWidget> open(int width, int height = 820) {
        auto window = std::make_unique<QWidget>();
        window->resize(width, height);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new SignInScreen(window.get());
        layout->addWidget(screen);
        window->show();
        QApplication::processEvents();
        return window;
    }
    // Turns null by itself when the window that owns the screen is destroyed.
    QPointer<SignInScreen> screen;
};

TEST_F(SignInScreenTest, TheLayoutFollowsTheWindowWidth) {
    // The wide layout begins at exactly 600 pixels, so 599 and 600 stand on either side of the
    // limit.
    for (const auto& [width, wide] : {std::pair{599, false}, std::pair{600, true}, std::pair{1280, true}}) {
        const auto window = open(width);
        EXPECT_EQ(screen->showsWideLayout(), wide) << width;
    }
    // A resize keeps what was typed.
    const auto window = open(1280);
    // This pointer is used again after the resize. The test therefore relies on the layouts
    // sharing one field; a field rebuilt for the narrow layout would lose the typed text.
    auto* phone = screen->findChild<QLineEdit*>(QStringLiteral("sign_in_phone"));
    QTest::keyClicks(phone, QStringLiteral("50123"));
    window->resize(500, 820);
    QApplication::processEvents();
    EXPECT_FALSE(screen->showsWideLayout());
    EXPECT_EQ(phone->text(), QStringLiteral("50123"));
    // The limit is six digits and "50123" has five. It is checked here to show that the rule holds
    // after the layout change as well.
    EXPECT_FALSE(screen->entryButton()->isUsable()) << "5 digits keep Next disabled";
}

TEST_F(SignInScreenTest, APhoneSignInThroughTheControls) {
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"challenge_id":"ui-1","masked_target":"+971 50 *** **67"})");
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, accountAnswer(1, "handyman"));
    std::vector<AppRoute> opened;
    // A plain widget stands in for the employee workspace, so signing in does not build the real
    // page. The builder refers to the local list opened, so it has to be removed again before this
    // test returns.
    app_routes::setBuilder(AppRoute::workspaceEmployee, [&opened](QWidget* parent) {
        opened.push_back(AppRoute::workspaceEmployee);
        return new QWidget(parent);
    });
    const auto window = open(1280);
    auto* phone = screen->findChild<QLineEdit*>(QStringLiteral("sign_in_phone"));
    // The keys go in one by one as a user would type them, and the "a" is dropped on the way:
    // "50a1234567" leaves "501234567".
    QTest::keyClicks(phone, QStringLiteral("50a1234567"));
    EXPECT_EQ(phone->text(), QStringLiteral("501234567")) << "digits only";
    ASSERT_TRUE(screen->entryButton()->isUsable());
    screen->entryButton()->button()->activate();
    // Pressing the button only begins the request, so events are pumped until the answer has
    // brought up the code step.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return screen->state().codeStepShown(); }));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("sign_in_step_number"))->text(),
              QStringLiteral("2/2"));
    // The subtitle shows the masked number from the server's answer, not the digits typed on the
    // entry step.
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("sign_in_code_subtitle"))
                    ->text()
                    .contains(QStringLiteral("+971 50 *** **67")));

    // The phone target sits in a first-strong isolate; the code field shows its hint and shield alone.
    const QString subtitle = screen->findChild<QLabel*>(QStringLiteral("sign_in_code_subtitle"))->text();
    // U+2068 opens the isolate and U+2069 closes it. Inside it the number sets its own direction,
    // so its plus sign, digits and stars keep their order in a right-to-left sentence.
    EXPECT_TRUE(subtitle.startsWith(QStringLiteral("Enter the OTP sent to you via SMS or WhatsApp\n") + QChar(0x2068)));
    EXPECT_TRUE(subtitle.endsWith(QStringLiteral("+971 50 *** **67") + QChar(0x2069)));
    auto* codeField = screen->findChild<GlassTextField*>(QStringLiteral("sign_in_code"));
    ASSERT_NE(codeField, nullptr);
    EXPECT_EQ(codeField->leadingIcon(), QStringLiteral("verified_user"));
    EXPECT_TRUE(codeField->decoration().label.isEmpty());
    auto* code = codeField->lineEdit();
    EXPECT_EQ(code->placeholderText(), QStringLiteral("000000"));
    // The hint "000000" tells a screen reader nothing, and the field has no label, so the
    // accessible name has to say what to enter.
    EXPECT_EQ(code->accessibleName(), QStringLiteral("Enter The Code"));
    // Five digits keep the verify button disabled. The sixth, typed separately, is what enables
    // it.
    QTest::keyClicks(code, QStringLiteral("24681"));
    EXPECT_FALSE(screen->verifyButton()->isUsable());
    QTest::keyClicks(code, QStringLiteral("0"));
    ASSERT_TRUE(screen->verifyButton()->isUsable());
    screen->verifyButton()->button()->activate();
    // Waits for both conditions, because the account can be stored while the sign-in is still
    // busy, and the toast is read straight afterwards.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return store().isLoggedIn() && !store().isLoading(); }));
    EXPECT_EQ(lastToast(), QStringLiteral("Your Account signed in successfully."));
    app_routes::setBuilder(AppRoute::workspaceEmployee, {});
}

// The entry step and the code step cross over in 220 ms: the step left fades out where it stood over the
// one coming in; nothing moves while motion is reduced.
TEST_F(SignInScreenTest, TheFormStepsCrossOverUnlessMotionIsReduced) {
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"challenge_id":"ui-2","masked_target":"+971 50 *** **67"})");
    for (const bool reduced : {false, true}) {
        // The current environment is copied and one field is changed, so the other settings stay
        // as they were. It is set before open() so that the screen starts out with it.
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = reduced;
        DesignContext::instance().setEnvironment(environment);
        const auto window = open(1280);
        // Looks the labels up anew at each call, because the ones found earlier are deleted when
        // the fade ends.
        const auto leaving = [this] { return screen->findChildren<QLabel*>(QStringLiteral("auth_leaving")); };
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("sign_in_phone")), QStringLiteral("501234567"));
        EXPECT_TRUE(leaving().isEmpty()) << "typing changes no step";
        screen->entryButton()->button()->activate();
        ASSERT_TRUE(network_tests::pumpUntil([this] { return screen->state().codeStepShown(); }));
        // Checked straight after the step changes, while the fade is still running. The step being
        // left is one label laid over the new step; with reduced motion it is not created at all.
        EXPECT_EQ(leaving().size(), reduced ? 0 : 1) << "reduced " << reduced;
        // Both the fading label and the effect on the incoming step must be gone in the end, or
        // they would stay over the form. With reduced motion there is nothing to wait for.
        EXPECT_TRUE(network_tests::pumpUntil([&] {
            return leaving().isEmpty() && screen->findChildren<QGraphicsEffect*>(QStringLiteral("auth_reveal")).isEmpty();
        }));
    }
    // The environment is shared by the process, so the defaults are put back for the tests that
    // follow.
    DesignContext::instance().setEnvironment({});
}

TEST_F(SignInScreenTest, EveryControlHasARoleAndANameInBothLanguages) {
    for (const char* code : {"en", "ar"}) {
        // The language is held in two places, the translations and the design context. Both are
        // set before open() so that the screen is built in the right one.
        app_language::set(QString::fromLatin1(code));
        DesignContext::instance().setLanguageCode(QString::fromLatin1(code));
        const auto window = open(1280);
        for (int mode = 0; mode < 3; ++mode) {
            screen->state().setModeIndex(mode);
            for (QWidget* widget : screen->findChildren<QWidget*>()) {
                // Only what a keyboard user can reach in this mode is checked. The controls of the
                // other modes are hidden, and widgets that take no focus are skipped.
                if (!widget->isVisibleTo(screen) || widget->focusPolicy() == Qt::NoFocus) {
                    continue;
                }
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
                ASSERT_NE(face, nullptr);
                const bool named = !face->text(QAccessible::Name).trimmed().isEmpty();
                // Scroll areas and scroll bars need no name of their own, but they are skipped
                // after the ASSERT above, so they still must have an accessible interface.
                if (qobject_cast<QAbstractScrollArea*>(widget) != nullptr || widget->inherits("QScrollBar")) {
                    continue;
                }
                EXPECT_TRUE(named) << code << " mode " << mode << ": " << widget->metaObject()->className()
                                   << " " << widget->objectName().toStdString();
            }
        }
        if (QString::fromLatin1(code) == QLatin1String("ar")) {
            // The loop ended in mode 2. The phone tab and its "Next" button belong to mode 0, so
            // that mode is chosen again before their Arabic texts are compared.
            screen->state().setModeIndex(0);
            EXPECT_EQ(screen->modeTabs()->tab(0)->accessibleName(), QStringLiteral("الهاتف"));
            EXPECT_EQ(screen->entryButton()->label(), QStringLiteral("التالي"));
        }
    }
}

// At the desktop's smallest and usual windows the password form shows whole, its field error included,
// in both languages: nothing of it hides under the card's edge or needs a scroll.
TEST_F(SignInScreenTest, ThePasswordFormShowsWholeWithItsErrorAtDesktopSizes) {
    for (const char* code : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(code));
        DesignContext::instance().setLanguageCode(QString::fromLatin1(code));
        // The direction is set here as well as the language, so that the Arabic form is measured
        // mirrored, as it is shown to the user.
        QApplication::setLayoutDirection(QString::fromLatin1(code) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                          : Qt::LeftToRight);
        for (const QSize size : {QSize(1280, 720), QSize(1440, 900)}) {
            const QString where = QStringLiteral("%1 %2x%3").arg(QLatin1String(code)).arg(size.width()).arg(size.height());
            const auto window = open(size.width(), size.height());
            screen->state().setModeIndex(2);
            // Values chosen to fail validation: "x" is far below eight characters, so the submit
            // brings up the password error without needing an answer from the back end.
            screen->state().setEmailText(QStringLiteral("abc"));
            screen->state().setPasswordText(QStringLiteral("x"));
            run(screen->state().submitPassword());
            // The error's row asks for a layout, which may then close the card's gaps: a few turns.
            for (int turn = 0; turn < 4; ++turn) {
                QApplication::processEvents();
            }
            // Without an error message the form would be shorter and the checks below would pass
            // without testing the tallest case.
            ASSERT_FALSE(screen->state().passwordError().isEmpty());
            // The casts are needed because the braces must hold one pointer type, and two of the
            // parts come back as more specific classes.
            for (QWidget* part : {static_cast<QWidget*>(screen->modeTabs()),
                                  screen->findChild<QWidget*>(QStringLiteral("sign_in_email")),
                                  screen->findChild<QWidget*>(QStringLiteral("sign_in_password")),
                                  screen->findChild<QWidget*>(QStringLiteral("sign_in_remember")),
                                  static_cast<QWidget*>(screen->entryButton())}) {
                ASSERT_NE(part, nullptr) << qPrintable(where);
                // visibleRegion() leaves out what the parents clip away. A field 40 pixels high
                // with its last 6 under the card's edge would give a height of 34 and differ from
                // rect().
                EXPECT_EQ(part->visibleRegion().boundingRect(), part->rect())
                    << qPrintable(where) << " " << qPrintable(part->objectName()) << " is cut";
            }
            auto* password = screen->findChild<QWidget*>(QStringLiteral("sign_in_password"));
            bool errorShown = false;
            // The error label is found by its text among the field's labels. errorShown starts as
            // false, so a missing or hidden label fails just as a cut one does.
            for (QLabel* label : password->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == screen->state().passwordError()) {
                    errorShown = label->visibleRegion().boundingRect() == label->rect();
                }
            }
            EXPECT_TRUE(errorShown) << qPrintable(where);
        }
    }
}

TEST_F(SignInScreenTest, TheSupportSheetKeepsWhatsAppAsWrittenAndOpensItsChatOnceClosed) {
    const QString folder = qEnvironmentVariable("ZELTO_SIGN_IN_SHOTS");
    app_language::set(u"ar");
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    const auto window = open(1280, 720);
    SignInScreen::showSupportSheet(screen);
    QApplication::processEvents();
    if (!folder.isEmpty()) {
        // The sheet needs time to finish opening before it is drawn. The wait is spent only when
        // pictures are asked for.
        QTest::qWait(400);
        window->grab().save(folder + QStringLiteral("/support_ar.png"));
    }
    // Searched from the window and not from the screen, so the options are found wherever in the
    // window the sheet is placed.
    auto* whatsapp = window->findChild<TapControl*>(QStringLiteral("sign_in_support_whatsapp"));
    auto* mail = window->findChild<TapControl*>(QStringLiteral("sign_in_support_email"));
    ASSERT_NE(whatsapp, nullptr);
    ASSERT_NE(mail, nullptr);
    // The product name stays in Latin letters at the start of the name even in Arabic, while the
    // e-mail option beside it is translated.
    EXPECT_TRUE(whatsapp->accessibleName().startsWith(QStringLiteral("WhatsApp")))
        << whatsapp->accessibleName().toStdString();
    EXPECT_TRUE(mail->accessibleName().startsWith(QStringLiteral("البريد الإلكتروني")))
        << mail->accessibleName().toStdString();
    EXPECT_NE(whatsapp->findChild<QLabel*>(QStringLiteral("support_option_icon")), nullptr);
    whatsapp->activate();
    // The link is opened once the sheet has closed, not during activate(), so the launcher's
    // record is polled for up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !platform.urlLauncher().launched().empty(); }, 2000));
    EXPECT_TRUE(platform.urlLauncher().launched().back().toString().startsWith(QStringLiteral("https://wa.me/")));
}

TEST_F(SignInScreenTest, LeavingTheCodeStepAsksInItsOwnWordsAndKeepsTheChallenge) {
    const auto window = open(1280);
    openPhoneCodeStep(screen->state());
    ASSERT_TRUE(screen->state().codeStepShown());
    const auto answer = [&](const char* button) {
        // back() does not finish until the dialog is answered, and the answer comes from this same
        // function. Running it to the end here would wait for a press that could never happen, so
        // it is started detached.
        rest_apis::startDetached(screen->state().back(), "back");
        ZeltoLiquidAlertDialog* dialog = nullptr;
        // Visibility is checked as well as existence, because the dialog of the first answer may
        // still exist, already hidden, when the second one is asked for.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            dialog = window->findChild<ZeltoLiquidAlertDialog*>(QStringLiteral("sign_in_leave_dialog"));
            return dialog != nullptr && dialog->isVisible();
        }, 2000));
        // The failed EXPECT above does not stop the lambda, so it returns here before the null
        // pointer is used.
        if (dialog == nullptr) {
            return;
        }
        EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Leave verification?"));
        // The title is 18 pixels at normal text size and grows with the text scale, so the
        // expected value is scaled and rounded in the same way.
        EXPECT_EQ(dialog->titleLabel()->font().pixelSize(), qRound(18 * DesignContext::instance().textScale()));
        EXPECT_EQ(dialog->titleLabel()->font().weight(), QFont::Bold);
        const auto* message = dialog->findChild<QLabel*>(QStringLiteral("zeltoAlertMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_NEAR(message->palette().color(QPalette::WindowText).alphaF(), 0.72, 0.01);
        dialog->findChild<TapControl*>(QString::fromLatin1(button))->activate();
        // The first turn handles the press, and the second handles work posted during it, such as
        // the rest of back() after the dialog has closed.
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // "No" has to come first: it leaves the code step open, which the second back() needs in order
    // to ask again. After "Yes" the entry step is back, with the challenge still held.
    answer("confirm_no");
    EXPECT_TRUE(screen->state().codeStepShown()) << "No stays";
    answer("confirm_yes");
    EXPECT_FALSE(screen->state().codeStepShown());
    EXPECT_TRUE(screen->state().hasChallenge());
    EXPECT_EQ(screen->state().entryPrimaryLabel(), QStringLiteral("Continue verification"));
}

TEST_F(SignInScreenTest, ThePasswordEntryShowsHintsWithIconsAndARememberBoxInTheThemesColours) {
    const auto window = open(1280);
    screen->state().setModeIndex(2);
    QApplication::processEvents();
    struct Field {
        const char* name;
        const char* hint;
        const char* icon;
    };
    for (const Field f : {Field{"sign_in_email", "Email Address", "alternate_email"},
                          Field{"sign_in_password", "Password", "lock"}}) {
        auto* field = screen->findChild<GlassTextField*>(QString::fromLatin1(f.name));
        ASSERT_NE(field, nullptr) << f.name;
        // With no label on the field, the hint is its visible name. It disappears once something
        // is typed, so the same text must also be the accessible name.
        EXPECT_TRUE(field->decoration().label.isEmpty()) << f.name << ": the hint names the field";
        EXPECT_EQ(field->lineEdit()->placeholderText(), QString::fromLatin1(f.hint));
        EXPECT_EQ(field->lineEdit()->accessibleName(), QString::fromLatin1(f.hint));
        EXPECT_EQ(field->leadingIcon(), QString::fromLatin1(f.icon));
    }
    auto* remember = screen->findChild<QWidget*>(QStringLiteral("sign_in_remember"));
    ASSERT_NE(remember, nullptr);
    DesignContext& context = DesignContext::instance();
    // The theme is shared by the process, so the mode found here is put back at the end of the
    // test.
    const bool wasDark = context.darkMode();
    for (const bool dark : {false, true}) {
        // The screen stays open while the theme changes, so the box has to recolour itself. The
        // expected colour is read after the switch and therefore belongs to the new theme.
        context.setDarkMode(dark);
        EXPECT_EQ(remember->palette().color(QPalette::WindowText), design::theme().scheme.onSurface) << dark;
    }
    context.setDarkMode(wasDark);
}

TEST_F(SignInScreenTest, WritesScreenshotsWhenAsked) {
    const QString folder = qEnvironmentVariable("ZELTO_SIGN_IN_SHOTS");
    if (folder.isEmpty()) {
        // Ends the test here and reports it as skipped, so an ordinary run writes no pictures.
        GTEST_SKIP() << "set ZELTO_SIGN_IN_SHOTS to a folder to write the pictures";
    }
    // The helper calls this with a width and a file name without its ending. One window supplies
    // three pictures for that look: the entry step, the code step and the password form.
    forEachPictureLook(folder, QStringLiteral("sign_in"), [this](int width, const QString& name) {
        const auto window = open(width, 800);
        window->grab().save(name + QStringLiteral(".png"));
        openPhoneCodeStep(screen->state());
        window->grab().save(name + QStringLiteral("_code.png"));
        // The code step has to be left before the mode changes, so that the last picture shows the
        // password form.
        screen->state().resetOtpFlow();
        screen->state().setModeIndex(2);
        // Submitting the empty form puts the required-field messages into the picture and sends no
        // request.
        run(screen->state().submitPassword());
        QApplication::processEvents();
        window->grab().save(name + QStringLiteral("_password.png"));
    });
    // Dark mode is shared by the process, so the value set here is the one that the tests running
    // afterwards start with.
    DesignContext::instance().setDarkMode(true);
}

}  // namespace
