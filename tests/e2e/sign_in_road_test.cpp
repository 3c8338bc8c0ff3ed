// The real zelto_app against the stand-in back end, driven by a UI script the way a user signs in: a
// first start reaches the access screen, signs in by e-mail and password or by an e-mailed code (the
// resend countdown moved by the script's clock), lands on the workspace, and signs out again without
// leaving a token or a password in the profile folder.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

const QString kWorkspaceRoute = QStringLiteral("route Provider dashboard");

QStringList openSignIn() {
    return {QStringLiteral("wait Already using ZELTO? Sign in"), QStringLiteral("click Already using ZELTO? Sign in"),
            QStringLiteral("route Sign in")};
}

// Every file the program keeps in its profile (preferences and whatever else it wrote there).
QByteArray profileFiles(const QString& dir) {
    QByteArray all;
    QDirIterator it(dir + QStringLiteral("/home-data"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            all += file.readAll();
        }
    }
    QDirIterator config(dir + QStringLiteral("/home-config"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (config.hasNext()) {
        QFile file(config.next());
        if (file.open(QIODevice::ReadOnly)) {
            all += file.readAll();
        }
    }
    return all;
}

class SignInRoad : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<DemoBackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend->baseUrl()));
    }

    std::unique_ptr<DemoBackendProcess> backend;
    QTemporaryDir dir;
};

TEST_F(SignInRoad, FirstStartSignsInByEmailAndPasswordReachesTheWorkspaceAndSignsOut) {
    QStringList steps = openSignIn();
    steps << QStringLiteral("click Password") << QStringLiteral("type Email Address = layla@alwaha.example")
          << QStringLiteral("type Password = Zelto@2025") << QStringLiteral("key Password Return") << kWorkspaceRoute
          << QStringLiteral("click Profile") << QStringLiteral("click Logout") << QStringLiteral("wait Do you want to logout?")
          << QStringLiteral("click Yes") << QStringLiteral("route Sign in") << QStringLiteral("pause 1500")
          << QStringLiteral("quit");
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen, {e2e::requestLogEnvironment()});
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("route: Access"))) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("route: Provider dashboard"))) << run.log.toStdString();
    EXPECT_GT(run.log.lastIndexOf(QStringLiteral("route: Sign in")), run.log.indexOf(QStringLiteral("route: Provider dashboard")));
    // "Remember Me" was off: the password is nowhere in the profile, and neither is the bearer token.
    const QByteArray kept = profileFiles(dir.path());
    EXPECT_FALSE(kept.contains("Zelto@2025"));
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d+\\|[0-9a-f]{40}")).match(QString::fromUtf8(kept)).hasMatch());
    // After the logout nothing goes out with the session's token.
    const QStringList sent = e2e::sentRequests(run.log);
    const auto logout = std::find_if(sent.cbegin(), sent.cend(),
                                     [](const QString& line) { return line.contains(QStringLiteral("/api/logout ")); });
    ASSERT_NE(logout, sent.cend()) << run.log.toStdString();
    for (auto line = logout + 1; line != sent.cend(); ++line) {
        EXPECT_FALSE(line->contains(QStringLiteral("Bearer"))) << line->toStdString();
    }
}

// The password form in a 1280 × 720 window: with both field errors shown, the fields, their errors and
// the "Sign In" button are whole without scrolling, in English (light) and Arabic (dark).
TEST_F(SignInRoad, ThePasswordFormFitsA1280By720WindowWithItsErrors) {
    for (const bool english : {true, false}) {
        QTemporaryDir profile;
        ASSERT_TRUE(profile.isValid());
        ASSERT_TRUE(e2e::installCopy(profile.path(), backend->baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(profile.path(), e2e::languageAndTheme(english, !english)));
        const auto name = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QStringList steps = {
            QStringLiteral("window 1280x720"),
            QStringLiteral("wait ") + name("Already using ZELTO? Sign in"),
            QStringLiteral("click ") + name("Already using ZELTO? Sign in"),
            QStringLiteral("route Sign in"),
            QStringLiteral("click ") + name("Password"),
            QStringLiteral("type ") + name("Email Address") + QStringLiteral(" ="),
            QStringLiteral("key ") + name("Password") + QStringLiteral(" Return"),
            QStringLiteral("pause 600"),
            QStringLiteral("shot ") + QDir(e2e::picturesDir()).filePath(english ? QStringLiteral("sign-in-1280-en-light.png")
                                                                                 : QStringLiteral("sign-in-1280-ar-dark.png")),
            QStringLiteral("whole ") + name("Email Address"),
            QStringLiteral("whole ") + name("Password"),
            QStringLiteral("whole ") + name("This field is required"),
            QStringLiteral("whole ") + name("Sign In"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(profile.path(), steps, 60000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

TEST_F(SignInRoad, SignsInByAnEmailedCodeAfterTheCountdownRunsOut) {
    QStringList steps{QStringLiteral("clock manual")};
    steps << openSignIn() << QStringLiteral("click Email OTP") << QStringLiteral("type Email Address = layla@alwaha.example")
          << QStringLiteral("click Next") << QStringLiteral("wait Resend in 01:00") << QStringLiteral("clock +30")
          << QStringLiteral("wait Resend in 00:30") << QStringLiteral("clock +30") << QStringLiteral("wait Resend code")
          << QStringLiteral("type Enter The Code = 246810") << QStringLiteral("click Verify") << kWorkspaceRoute
          << QStringLiteral("quit");
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps);
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("route: Provider dashboard"))) << run.log.toStdString();
}

}  // namespace
