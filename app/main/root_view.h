// The root view: the restart boundary with the app's view chain, the toast host, the theme mode and the
// away clock.
#pragma once

#include "main/toast_overlay.h"
#include "services/lifecycle/resume_recovery.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class RestartBoundary;

// Lives for the whole run; a restart rebuilds everything below its boundary (the pages and their
// state) while this view, the stores and the services keep theirs. Inside the boundary, from the
// outside in: presentation host, page canvas, biometric lock, root navigator whose home is the splash.
class MyApp final : public QWidget {
    Q_OBJECT
public:
    // Without `actions` the recovery is bound to the live transport, stores, connectivity and routing.
    explicit MyApp(QWidget* parent = nullptr);
    MyApp(ResumeRecoveryActions actions, QWidget* parent);
    ~MyApp() override;

    [[nodiscard]] RestartBoundary* boundary() const { return m_boundary; }
    [[nodiscard]] MyAppState& resumeRecovery() { return *m_recovery; }
    [[nodiscard]] ToastOverlay* toastOverlay() const { return m_toasts; }

    // "theme_mode_index": 0 light, 1 dark (also when missing), anything else the platform's look.
    void applyThemeMode();

    // The recovery bound to the live services, restarting `root`'s boundary.
    [[nodiscard]] static ResumeRecoveryActions liveRecoveryActions(MyApp* root);

private:
    [[nodiscard]] static QWidget* buildChain(QWidget* parent);

    RestartBoundary* m_boundary;
    QPointer<ToastOverlay> m_toasts;
    std::unique_ptr<MyAppState> m_recovery;
    bool m_platformDark = false;
    // Set once the colour mode of the start is in place: later changes fade.
    bool m_themeModeApplied = false;
};
