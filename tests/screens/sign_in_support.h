// The sign-in tests' fixture: the account fixture's stores and loopback back end, a SignInState whose
// collaborators are recorded, and every application toast collected.
#pragma once

#include "locale/app_language.h"
#include "networks/account_test_support.h"
#include "screens/auth/sign_in_state.h"
#include "screens/route_table.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QApplication>
#include <QDir>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace sign_in_tests {

using namespace std::chrono_literals;

// Text and type are held by value, so a test can still read a toast after the centre has replaced
// or cleared it.
struct ShownToast {
    QString text;
    AppToastType type;
};

// Runs `shoot` with a picture's file stem "<folder>/<page>_<language>_<theme>_<width>" in English and
// Arabic (with its direction), light and dark, 1280 and 520 wide.
inline void forEachPictureLook(const QString& folder, const QString& page,
                               const std::function<void(int width, const QString& stem)>& shoot) {
    // Saving a picture does not create directories, so the folder and its missing parents are made
    // before the first one.
    QDir().mkpath(folder);
    for (const char* code : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            // The language goes to two places, and the layout direction is set apart from both.
            // Nothing is put back: after the last round the application is left in Arabic, dark
            // and right to left, so the caller must restore what later tests rely on.
            app_language::set(QString::fromLatin1(code));
            DesignContext::instance().setLanguageCode(QString::fromLatin1(code));
            DesignContext::instance().setDarkMode(dark);
            QApplication::setLayoutDirection(
                QString::fromLatin1(code) == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
            for (const int width : {1280, 520}) {
                // With folder "out" and page "sign_up" the first stem is
                // "out/sign_up_en_light_1280". The extension is left to `shoot`, which may add a
                // suffix and write several pictures per look.
                shoot(width, QStringLiteral("%1/%2_%3_%4_%5")
                                 .arg(folder, page, QString::fromLatin1(code),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                 .arg(width));
            }
        }
    }
}

// A verify answer for a known account (status and user type substituted).
inline std::string accountAnswer(int status = 1, std::string_view userType = "provider",
                                 std::string_view email = "sara@zelto.test") {
    // The answer has two statuses: the outer boolean is the request's, the number inside "data" is
    // the account's. accountAnswer(0) is therefore a successful request for an account with status
    // 0. Arguments are pasted in unescaped and must not contain quotes.
    return std::string(R"({"status":true,"message":"Signed in successfully.","data":{"id":7,"status":)") +
           std::to_string(status) + R"(,"api_token":"tok-7","first_name":"Sara","email":")" +
           std::string(email) + R"(","user_type":")" + std::string(userType) + R"("}})";
}

// Base for tests of the sign-in and sign-up states. The state's way out to dialogs, forms and
// routes is replaced by callbacks that write to the members below, so a test acts on the state and
// then reads what was recorded.
class SignInFixture : public account_tests::AccountFixture {
protected:
    // Types a UAE number into `state` and opens its code step (for pictures).
    template <class State>
    void openPhoneCodeStep(State& state) {
        // A template, so that any state with setPhoneText and startOtp fits. The answer is queued
        // before the start runs, and the events are processed afterwards so that an open page has
        // caught up before it is grabbed.
        state.setPhoneText(QStringLiteral("501234567"));
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                            R"({"status":true,"challenge_id":"s","masked_target":"+971 50 *** **67"})");
        run(state.startOtp());
        QApplication::processEvents();
    }
    SignInFixture() {
        // The toast centre outlives a single test, so leftovers are cleared before the observer is
        // attached and cannot be recorded as this test's own.
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
        m_toastSubscription = toasts::center().onChanged([this] {
            const auto& current = toasts::center().appToast();
            // A change can also be a toast going away, or one already recorded; comparing ids
            // keeps each toast in the list once.
            if (current && current->id != m_lastToastId) {
                m_lastToastId = current->id;
                shown.push_back({current->message, current->type});
            }
        });
        makeState();
    }
    ~SignInFixture() override {
        // The QPointer does not own the state. It is deleted here, while the members its callbacks
        // write to still exist.
        delete state.data();
        toasts::center().clear();
        toasts::center().setToastContext(nullptr);
    }

    void makeState() {
        // May be called again in a test for a fresh state. The recorded toasts, routes, hand-offs
        // and counters are not reset with it.
        delete state.data();
        SignInState::Collaborators c;
        // `confirmAnswer` is read when the question is asked, so a test can change it after the
        // state is built.
        c.confirmLeaveVerification = [this]() -> QCoro::Task<bool> {
            return answerConfirm(confirmAnswer, &confirmations);
        };
        c.leaveScreen = [this] { ++leaves; };
        c.openSignUp = [this](SignUpHandOff handOff) -> QCoro::Task<void> {
            handOffs.push_back(std::move(handOff));
            return closeForm();
        };
        c.openRoot = [this](AppRoute route) { routes.push_back(route); };
        c.startHostedUserCheck = [this] { ++hostedChecks; };
        c.demoAccountEmails = [] { return QStringList{QStringLiteral("Demo@Zelto.Test")}; };
        state = new SignInState(std::move(c));
    }

    // A static coroutine keeps its parameters in its own frame, whereas a capturing lambda that is
    // itself a coroutine would depend on the lambda object staying alive.
    static QCoro::Task<bool> answerConfirm(bool answer, int* count) {
        ++*count;
        co_return answer;
    }
    static QCoro::Task<void> closeForm() { co_return; }

    // The base's run is named in full because this one hides it. A failed ASSERT_TRUE only leaves
    // this function; the calling test carries on.
    void run(QCoro::Task<void> task) { ASSERT_TRUE(AccountFixture::run(std::move(task)).ok()); }
    // Starts a code for the current input against an answer that sends one.
    void startWithChallenge(const char* challenge = "ch-1") {
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                            std::string(R"({"status":true,"challenge_id":")") + challenge +
                                R"(","masked_target":"+971 50 *** **67"})");
        run(state->startOtp());
    }
    [[nodiscard]] boost::json::object lastBody(const char* path) {
        // Gives the newest body sent to `path`. With none, the test is marked failed and an empty
        // object returned, so later lookups read "<absent>" instead of touching a missing element.
        const auto sent = backend.requestsTo("POST", QString::fromLatin1(path));
        if (sent.isEmpty()) {
            ADD_FAILURE() << "nothing sent to " << path;
            return {};
        }
        return json_read::asObject(json_read::parse(sent.back().body.toStdString()));
    }
    [[nodiscard]] qsizetype sentTo(const char* path) const {
        return backend.requestsTo("POST", QString::fromLatin1(path)).size();
    }
    [[nodiscard]] QString lastToast() const { return shown.empty() ? QString() : shown.back().text; }

    QPointer<SignInState> state;
    std::vector<ShownToast> shown;
    std::vector<AppRoute> routes;
    std::vector<SignUpHandOff> handOffs;
    bool confirmAnswer = true;
    int confirmations = 0;
    int leaves = 0;
    int hostedChecks = 0;

private:
    // Declared after `shown`, so it is destroyed before the list its callback appends to.
    platform::Subscription m_toastSubscription;
    std::uint64_t m_lastToastId = 0;
};

// A value that is present but not a string, such as a number, also reads as "<absent>".
inline std::string text(const boost::json::object& body, const char* key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string())
                                                  : std::string("<absent>");
}

}  // namespace sign_in_tests
