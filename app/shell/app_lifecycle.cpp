// The application's lifecycle.
#include "shell/app_lifecycle.h"

#include "services/module_controls/module_gate_service.h"

#include <QGuiApplication>

namespace {

// The module controls refresh on every return to the foreground and poll only while in it: they follow
// the lifecycle once their start asks for it (one connection, however often it asks).
bool followLifecycle(ZeltoModuleGateService& service) {
    static QMetaObject::Connection connection;
    QObject::disconnect(connection);
    connection = QObject::connect(&AppLifecycle::instance(), &AppLifecycle::changed, &AppLifecycle::instance(),
                                  [&service](AppLifecycleState state) { service.didChangeAppLifecycleState(state); });
    return static_cast<bool>(connection);
}

}  // namespace

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle lifecycle;
    return lifecycle;
}

AppLifecycle::AppLifecycle() {
    ZeltoModuleGateService::setLifecycleRegistrar(followLifecycle);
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
