// The application's lifecycle.
#include "shell/app_lifecycle.h"

#include <QGuiApplication>

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle lifecycle;
    return lifecycle;
}

AppLifecycle::AppLifecycle() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            switch (state) {
            case Qt::ApplicationActive:
                report(AppLifecycleState::resumed);
                break;
            case Qt::ApplicationInactive:
                report(AppLifecycleState::inactive);
                break;
            case Qt::ApplicationHidden:
                report(AppLifecycleState::hidden);
                break;
            case Qt::ApplicationSuspended:
                report(AppLifecycleState::paused);
                break;
            }
        });
    }
}

void AppLifecycle::report(AppLifecycleState state) {
    m_current = state;
    Q_EMIT changed(state);
}
