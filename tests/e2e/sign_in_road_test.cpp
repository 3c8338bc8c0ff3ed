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
        backend = std::make_unique<DemoBackendProcess>(record.backendArguments());
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend->baseUrl()));
    }

    const e2e::BackendRecord record;
    std::unique_ptr<DemoBackendProcess> backend;
    QTemporaryDir dir;
};

TEST_F(SignInRoad, FirstStartSignsInByEmailAndPasswordReachesTheWorkspaceAndSignsOut) {
    QStringList steps = openSignIn();
    steps << QStringLiteral("click Password") << QStringLiteral("type Email Address = layla@alwaha.example")
          << QStringLiteral("type Password = Zelto@2025") << QStringLiteral("key Password Return") << kWorkspaceRoute
          << QStringLiteral("click Profile") << QStringLiteral("click Logout") << QStringLiteral("wait Do you want to logout?")
          << QStringLiteral("click Yes") << QStringLiteral("route Sign in")
          // Signed out: a moment for any request that would still go out with the session's token (none does).
          << QStringLiteral("backend /api/logout ") << QStringLiteral("pause 500")
          << QStringLiteral("quit");
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen, {record.scriptEnvironment()});
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("route: Access"))) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("route: Provider dashboard"))) << run.log.toStdString();
    EXPECT_GT(run.log.lastIndexOf(QStringLiteral("route: Sign in")), run.log.indexOf(QStringLiteral("route: Provider dashboard")));
    // "Remember Me" was off: the password is nowhere in the profile, and neither is the bearer token.
    const QByteArray kept = profileFiles(dir.path());
    EXPECT_FALSE(kept.contains("Zelto@2025"));
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d+\\|[0-9a-f]{40}")).match(QString::fromUtf8(kept)).hasMatch());
    // After the logout nothing reaches the back end with the session's token.
    const QStringList taken = record.requests();
    const auto logout = std::find_if(taken.cbegin(), taken.cend(), [](const QString& line) {
        return line.section(u' ', 1, 1) == QLatin1String("/api/logout");
    });
    ASSERT_NE(logout, taken.cend()) << record.text();
    EXPECT_TRUE(logout->contains(QStringLiteral(" [bearer]"))) << record.text();
    for (auto line = logout + 1; line != taken.cend(); ++line) {
        EXPECT_FALSE(line->contains(QStringLiteral(" [bearer]"))) << line->toStdString();
    }
}

// In a 1280 × 720 window, in English (light) and Arabic (dark, whose text is taller and wider): the
// password form with its focused field and "Sign In" in view, then with both field errors; the sign-up
// access form with its field and "Send code"; and, signed in, the agent's dock over the CRM with its
// composer and send button in view and room for an answer (the pulse, the first item of an empty
// conversation, gives way to the conversation).
TEST_F(SignInRoad, FormsAndTheDockFitA1280By720WindowInBothLanguages) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        // A stand-in of its own: the first language's sign-in leaves the shared one's session behind.
        DemoBackendProcess own;
        ASSERT_TRUE(own.started()) << own.output().toStdString();
        QTemporaryDir profile;
        ASSERT_TRUE(profile.isValid());
        ASSERT_TRUE(e2e::installCopy(profile.path(), own.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(profile.path(), e2e::languageAndTheme(english, !english)));
        const auto name = [english](const char* text) { return e2e::inLanguage(english, text); };
        const auto pick = [english](const char* en, const char* ar) { return QString::fromUtf8(english ? en : ar); };
        const QString suffix = english ? QStringLiteral("-1280-en-light.png") : QStringLiteral("-1280-ar-dark.png");
        const auto shot = [&](const char* picture) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(picture) + suffix);
        };
        const QString email = name("Email Address");
        const QString message = name("Message");
        const QStringList steps = {
            QStringLiteral("window 1280x720"),
            QStringLiteral("wait ") + name("Already using ZELTO? Sign in"),
            QStringLiteral("click ") + name("Already using ZELTO? Sign in"),
            QStringLiteral("route Sign in"),
            QStringLiteral("click ") + name("Password"),
            // Every tab's label is whole (the Arabic "Email OTP" is long).
            QStringLiteral("wait ") + name("Email OTP"),
            QStringLiteral("type ") + email + QStringLiteral(" = layla@alwaha.example"),
            QStringLiteral("focused ") + email,
            QStringLiteral("whole ") + name("Password"),
            QStringLiteral("whole ") + name("Sign In"),
            shot("sign-in"),
            QStringLiteral("type ") + email + QStringLiteral(" ="),
            QStringLiteral("key ") + name("Password") + QStringLiteral(" Return"),
            shot("sign-in-errors"),
            QStringLiteral("whole ") + email,
            QStringLiteral("whole ") + name("This field is required"),
            QStringLiteral("whole ") + name("Password"),
            QStringLiteral("whole ") + name("Sign In"),
            // The sign-up line scrolls under the form when the whole does not fit.
            QStringLiteral("reveal ") + name("Sign Up"),
            QStringLiteral("click ") + name("Sign Up"),
            QStringLiteral("route Sign up access"),
            QStringLiteral("type ") + name("Phone") + QStringLiteral(" +971 = 501234567"),
            QStringLiteral("focused ") + name("Phone") + QStringLiteral(" +971"),
            QStringLiteral("whole ") + name("Send code"),
            shot("sign-up"),
            QStringLiteral("click ") + name("Back"),
            QStringLiteral("route Sign in"),
            QStringLiteral("type ") + email + QStringLiteral(" = layla@alwaha.example"),
            QStringLiteral("type ") + name("Password") + QStringLiteral(" = Zelto@2025"),
            QStringLiteral("key ") + name("Password") + QStringLiteral(" Return"),
            QStringLiteral("route Provider dashboard"),
            QStringLiteral("click CRM"),
            QStringLiteral("wait ") + pick("Total Leads", "إجمالي العملاء المحتملين"),
            QStringLiteral("click ") + pick("Ask Zelto", "اسأل زيلتو"),
            QStringLiteral("wait ") + pick("Zelto assistant shortcut", "اختصار مساعد زيلتو"),
            QStringLiteral("key ") + pick("Zelto assistant shortcut", "اختصار مساعد زيلتو") + QStringLiteral(" Return"),
            QStringLiteral("wait ") + name("Workspace pulse"),
            QStringLiteral("type ") + message + QStringLiteral(" = What should I focus on today?"),
            QStringLiteral("click ") + name("Send message"),
            // The answer, with its suggestions.
            QStringLiteral("wait Show overdue leads"),
            QStringLiteral("type ") + message + QStringLiteral(" = Thanks"),
            shot("agent-dock"),
            QStringLiteral("focused ") + message,
            QStringLiteral("whole ") + name("Send message"),
            QStringLiteral("gone ") + name("Workspace pulse"),
            // The logout question over the profile, and "No" leaves everything as it was.
            QStringLiteral("click ") + name("Profile"),
            QStringLiteral("click ") + name("Logout"),
            QStringLiteral("wait ") + name("Do you want to logout?"),
            shot("logout"),
            QStringLiteral("click ") + name("No"),
            QStringLiteral("gone ") + name("Do you want to logout?"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(profile.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        for (const char* picture : {"sign-in", "sign-up", "agent-dock", "logout"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(picture) + suffix));
        }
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
