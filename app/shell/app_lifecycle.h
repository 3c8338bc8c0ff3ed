// The application's lifecycle as the views see it: foreground, inactive, hidden or paused.
#pragma once

#include "services/lifecycle/resume_recovery.h"

#include <QObject>

#include <optional>

// Follows the Qt application state (active → resumed, inactive → inactive, hidden → hidden,
// suspended → paused) once a QGuiApplication exists. Tests report states by hand.
class AppLifecycle final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static AppLifecycle& instance();

    // None until the first change was reported.
    [[nodiscard]] std::optional<AppLifecycleState> current() const { return m_current; }
    // True when no state was reported yet or the app is resumed.
    [[nodiscard]] bool isForeground() const {
        return !m_current || *m_current == AppLifecycleState::resumed;
    }
    void report(AppLifecycleState state);
    // Back to "nothing reported" (tests).
    void resetForTests() { m_current.reset(); }

Q_SIGNALS:
    void changed(AppLifecycleState state);

private:
    AppLifecycle();
    std::optional<AppLifecycleState> m_current;
};
