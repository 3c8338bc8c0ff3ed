// The start-up sequence behind the splash screen and the one decision of the first screen.
#pragma once

#include "services/startup/zelto_signal_controller.h"
#include "services/startup/startup_session.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The screens a start can land on.
enum class FirstScreen { maintenance, workspace, workspaceEmployee, signIn, access };

namespace first_screen {

inline constexpr char kFirstStartKey[] = "IsFirstTime3";
inline constexpr QLatin1String kAgentType{"provider"};
inline constexpr QLatin1String kEmployeeType{"handyman"};

// After the configuration checks: an agent and an employee land in the workspace (the employee in
// employee mode), any other signed-in type on sign-in; signed out, a first start sees the access
// screen and every later start the sign-in screen.
[[nodiscard]] FirstScreen forSession(bool loggedIn, const QString& userType, bool firstStart);
// "maintenance", "workspace", "workspace-employee", "sign-in", "access".
[[nodiscard]] QString name(FirstScreen screen);

}  // namespace first_screen

// The outside work the sequence calls; every member may be empty (an empty action does nothing).
// The functions return tasks: write them as plain functions or non-capturing lambdas around
// coroutine functions.
struct StartupBackend {
    // Loads and applies the back end's configuration (the throttled fetch; the sequence has reset
    // the sync time first).
    std::function<QCoro::Task<void>()> fetchConfiguration;
    // The signed-in user's profile image address (none or empty: no image).
    std::function<QCoro::Task<std::optional<QString>>(qint64 userId)> fetchProfileImage;
    // The local sign-out.
    std::function<QCoro::Task<void>()> clearSession;
    // Whether the hosted services are initialised in this process.
    std::function<bool()> hostedServicesAvailable;
    // The custom-token sign-in to the hosted authentication service.
    std::function<QCoro::Task<void>()> hostedSignIn;
    // The release welcome shown once before the first screen.
    std::function<QCoro::Task<void>()> offerReleaseWelcome;
    // Where failures go, with a reason ("Startup configuration", "Startup recovery").
    std::function<void(std::exception_ptr failure, const QString& reason)> record;
};

// Owned by the splash screen. Reads the process-wide stores and the registered preference store.
// `navigate` runs at most once, only while the app is in the foreground. UI thread only.
class StartupFlow {
public:
    using Navigate = std::function<void(FirstScreen screen)>;

    StartupFlow(StartupBackend backend, Navigate navigate);
    ~StartupFlow();
    StartupFlow(const StartupFlow&) = delete;
    StartupFlow& operator=(const StartupFlow&) = delete;

    // Starts an attempt (also the loader's "Try again"); nothing while one runs or after navigating.
    void start();
    // The recovery state's "Continue": on to the sign-in screen.
    void continueToSignIn();
    // The app's lifecycle: true for resumed, false for every other state.
    void setResumed(bool resumed);
    // Ends the flow: running work is abandoned, nothing navigates.
    void dispose();

    [[nodiscard]] const ZeltoSignalController& loader() const;
    [[nodiscard]] ZeltoSignalController& loader();
    [[nodiscard]] bool showsRecovery() const;
    [[nodiscard]] ZeltoStartupSession& session();

    // The recovery state's message in the language of `languageCode`.
    [[nodiscard]] static QString recoveryMessage(const QString& languageCode);

private:
    struct State;
    static QCoro::Task<void> initialize(std::shared_ptr<State> state);
    static QCoro::Task<void> navigateTo(std::shared_ptr<State> state, FirstScreen screen);
    static QCoro::Task<void> updateProfilePhoto(std::weak_ptr<State> state);
    static void onSessionChanged(State& state);

    std::shared_ptr<State> m_state;
};
