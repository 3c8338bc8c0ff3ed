// The splash screen: runs the start-up sequence under the signal loader and opens the first screen.
#pragma once

#include "platform/subscription.h"
#include "services/startup/startup_flow.h"

#include <QWidget>

#include <memory>

class ZeltoSignalLoader;
class KivoTextButton;

// The only place that decides the first screen. It replaces the whole stack of its navigator (the
// root navigator when it has none) once, and only while the app is in the foreground. In its recovery
// state the loader offers "Try again" and "Continue" (to the sign-in screen).
class SplashScreen final : public QWidget {
    Q_OBJECT
public:
    // With the live REST functions.
    explicit SplashScreen(QWidget* parent = nullptr);
    SplashScreen(StartupBackend backend, QWidget* parent = nullptr);
    ~SplashScreen() override;

    [[nodiscard]] StartupFlow& flow() { return *m_flow; }
    [[nodiscard]] ZeltoSignalLoader* loader() const { return m_loader; }
    [[nodiscard]] KivoTextButton* continueButton() const { return m_continue; }

private:
    void open(FirstScreen screen);

    std::unique_ptr<StartupFlow> m_flow;
    KivoTextButton* m_continue;
    ZeltoSignalLoader* m_loader;
    platform::Subscription m_errorSubscription;
};
