// The "Session expired" dialog: opened after the frame over the root navigator's window, in the
// session's language, closed by its button (which opens the sign-in) or by Escape, and the transport
// told once however it ends; without a navigator a short toast instead.
#include "main/session_expired_dialog.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "networks/network_task_driver.h"
#include "networks/rest_apis.h"
#include "shell/app_navigator.h"
#include "ui/controls/liquid_button.h"
#include "utils/toast_rules.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opens the dialog over a real navigator with a fake session and counts what comes out of it:
// closedCalls for the callback given to show, signIns for the hook that opens the sign-in. The
// session, the hooks and the root navigator are program-wide state, so SetUp installs them and
// TearDown puts them back. The tests then end the dialog by key, by button, or by taking the
// navigator away.
class SessionExpiredDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        network_session::setCurrent(&session);
        savedHooks = rest_apis::sessionHooks();
        // The hooks are copied and one entry is replaced, so the others keep working as they were.
        rest_apis::SessionHooks hooks = savedHooks;
        hooks.goToSignInFullScreen = [this] { ++signIns; };
        rest_apis::setSessionHooks(std::move(hooks));
        window.resize(1280, 720);
        navigator = new AppNavigator(&window);
        navigator->resize(window.size());
        AppNavigator::setRoot(navigator);
        window.show();
    }
    // Runs before the fixture's members are destroyed, so the global root and session never point
    // at a dead navigator or session.
    void TearDown() override {
        AppNavigator::setRoot(nullptr);
        rest_apis::setSessionHooks(savedHooks);
        network_session::setCurrent(nullptr);
        toasts::center().clear();
    }

    // Returns null if no dialog came up, so callers must check it first. The search before
    // processEvents proves that show merely queues the opening.
    [[nodiscard]] ZeltoLiquidDialog* openDialog() {
        session_expired_dialog::show([this] { ++closedCalls; });
        EXPECT_EQ(window.findChild<ZeltoLiquidDialog*>(), nullptr) << "not before the next frame";
        QApplication::processEvents();
        return window.findChild<ZeltoLiquidDialog*>(QStringLiteral("session_expired_dialog"));
    }

    [[nodiscard]] QString labelText(const char* name) const {
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label gives an empty string, which fails the caller's comparison instead of
        // crashing the test.
        return label != nullptr ? label->text() : QString();
    }

    network_tests::FakeSession session;
    rest_apis::SessionHooks savedHooks;
    QWidget window;
    // Owned by the window as its child; a test may delete it earlier, and the window then forgets
    // it.
    AppNavigator* navigator = nullptr;
    int closedCalls = 0;
    int signIns = 0;
};

TEST_F(SessionExpiredDialogTest, OpensInTheSessionsLanguageWithOneFullWidthButton) {
    struct Case {
        const char* language;
        QString title, text, button;
        Qt::LayoutDirection direction;
    };
    // The second language code is in capitals, so the match must not depend on case.
    const Case cases[] = {
        {"en", QStringLiteral("Session expired"),
         QStringLiteral("Your secure session ended, so we need you to sign in again before continuing."),
         QStringLiteral("Go to sign in"), Qt::LeftToRight},
        {"AR", QStringLiteral("انتهت الجلسة"), QStringLiteral("انتهت جلستك الآمنة. يرجى تسجيل الدخول مرة أخرى للمتابعة."),
         QStringLiteral("الانتقال إلى تسجيل الدخول"), Qt::RightToLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        session.language = QString::fromLatin1(c.language);
        // One fixture serves both rounds, so this count starts again; signIns is left alone
        // because Escape must not raise it in either.
        closedCalls = 0;
        ZeltoLiquidDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->accessibleName(), c.title);
        EXPECT_EQ(labelText("session_expired_title"), c.title);
        EXPECT_EQ(labelText("session_expired_text"), c.text);
        auto* button = dialog->findChild<ZeltoLiquidButton*>(QStringLiteral("session_expired_sign_in"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibleName(), c.button);
        const QWidget* card = button->parentWidget();
        EXPECT_EQ(card->layoutDirection(), c.direction);
        EXPECT_GE(button->width(), card->width() - 48 - 1) << "full width";

        // A tap beside it keeps it; Escape closes it and the transport hears it once.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(dialog->isVisible());
        // Closing may delete the dialog. The guarded pointer turns null in that case, so the check
        // below never touches a dead object.
        QPointer<ZeltoLiquidDialog> guard(dialog);
        QTest::keyClick(button, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
        EXPECT_EQ(closedCalls, 1);
        EXPECT_EQ(signIns, 0);
        // The closed dialog must be gone before the next round, or openDialog would find it where
        // it expects none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Presses the button with the Space key and expects one sign-in and one callback, where Escape
// gives the callback alone.
TEST_F(SessionExpiredDialogTest, ItsButtonClosesItAndOpensTheSignIn) {
    ZeltoLiquidDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QPointer<ZeltoLiquidDialog> guard(dialog);
    auto* button = dialog->findChild<ZeltoLiquidButton*>(QStringLiteral("session_expired_sign_in"));
    ASSERT_NE(button, nullptr);
    QTest::keyClick(button, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

// Covers both ways of having no navigator: lost between show and the next frame, and absent when
// show is called.
TEST_F(SessionExpiredDialogTest, NoDialogWhenTheNavigatorIsGoneOrAbsent) {
    // Gone by the time it would open: nothing shows, the transport is told.
    session_expired_dialog::show([this] { ++closedCalls; });
    // The opening is already queued at this point, so it has to notice by itself that its
    // navigator has died.
    delete navigator;
    QApplication::processEvents();
    EXPECT_EQ(window.findChild<ZeltoLiquidDialog*>(), nullptr);
    EXPECT_EQ(closedCalls, 1);

    // No navigator at all: the short toast, and the transport told at once.
    AppNavigator::setRoot(nullptr);
    session_expired_dialog::show([this] { ++closedCalls; });
    // No events were processed since show, so the callback ran inside the call; 2 is one for each
    // show.
    EXPECT_EQ(closedCalls, 2);
    const auto& toast = toasts::center().plainToast();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->message, QStringLiteral("Please Login Again"));
    // A further turn proves that nothing was queued behind the toast.
    QApplication::processEvents();
    EXPECT_EQ(window.findChild<ZeltoLiquidDialog*>(), nullptr);
}

}  // namespace
