// The exported entry of the application library.
#include "entry/host_context.h"
#include "main/app_main.h"
#include "utils/worker_pool.h"

#include <QEvent>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

#include <memory>

namespace {

// The program's worker pool, from the start to the stop.
std::unique_ptr<WorkerPool>& workers() {
    static std::unique_ptr<WorkerPool> pool;
    return pool;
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
    if (!workers()) {
        workers() = std::make_unique<WorkerPool>();
    }
    app_main::StartOptions options;
    options.arguments = context->arguments;
    options.dataDir = QString::fromStdString(context->dataDir);
    options.platform = context->platform;
    options.contentSlot = context->contentSlot;
    options.driver = context->driver;
    QString message;
    if (!app_main::start(options, &message)) {
        workers().reset();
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
    workers().reset();
}
