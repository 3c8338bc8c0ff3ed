// The exported entry of the application library.
#include "entry/host_context.h"
#include "main/app_main.h"
#include "platform/registry.h"
#include "platform/worker_threads.h"
#include "utils/worker_pool.h"

#include <QEvent>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

#include <memory>

namespace {

// The program's worker pool, from the start to the stop, and the host's registry through which the
// platform services find it meanwhile.
struct Workers {
    std::unique_ptr<WorkerPool> pool;
    platform::Registry* lentTo = nullptr;
};

Workers& workers() {
    static Workers held;
    return held;
}

void startWorkers(platform::Registry* registry) {
    Workers& held = workers();
    if (held.pool) {
        return;
    }
    held.pool = std::make_unique<WorkerPool>();
    held.lentTo = registry;
    if (registry != nullptr) {
        registry->set<platform::WorkerThreads>(
            std::make_shared<platform::WorkerThreads>(WorkerPool::current()));
    }
}

// Out of the registry before the pool goes.
void stopWorkers() {
    Workers& held = workers();
    if (held.lentTo != nullptr) {
        held.lentTo->set<platform::WorkerThreads>(nullptr);
        held.lentTo = nullptr;
    }
    held.pool.reset();
}

// Hears the host's notice that the window's first frame is on screen (a dynamic property of the
// content slot) and lets the application start what that frame did not need.
class FirstFrameListener final : public QObject {
public:
    explicit FirstFrameListener(QObject* slot) : QObject(slot) { slot->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == entry::kFirstFrameDrawnProperty &&
            watched->property(entry::kFirstFrameDrawnProperty).toBool()) {
            app_main::firstFrameDrawn();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT bool zelto_app_start(const entry::HostContext* context, std::string* error) {
    auto fail = [error](const QString& message) {
        if (error != nullptr) {
            *error = message.toStdString();
        }
        return false;
    };
    if (context == nullptr || context->version != entry::kHostContextVersion) {
        return fail(QStringLiteral("the host and the application library do not match (context version %1, expected %2)")
                        .arg(context ? context->version : -1)
                        .arg(entry::kHostContextVersion));
    }
    startWorkers(context->platform);
    app_main::StartOptions options;
    options.arguments = context->arguments;
    options.dataDir = QString::fromStdString(context->dataDir);
    options.platform = context->platform;
    options.contentSlot = context->contentSlot;
    options.driver = context->driver;
    QString message;
    if (!app_main::start(options, &message)) {
        stopWorkers();
        return fail(message);
    }
    if (options.contentSlot->property(entry::kFirstFrameDrawnProperty).toBool()) {
        app_main::firstFrameDrawn();
    } else {
        new FirstFrameListener(options.contentSlot);
    }
    return true;
}

extern "C" Q_DECL_EXPORT void zelto_app_stop() {
    app_main::stop();
    stopWorkers();
}
