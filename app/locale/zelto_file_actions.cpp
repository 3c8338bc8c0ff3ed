// File sharing, opening and reading on the platform services; image picking; the microphone check.
#include "locale/zelto_file_actions.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "platform/file_picker.h"
#include "platform/url_launcher.h"
#include "platform/platform_services.h"
#include "locale/formats.h"

#include <QUrl>

namespace zelto_file_actions {

QString fileNameOfPath(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

platform::ShareResult shareZeltoFile(const QString& path) {
    auto* service = platform_services::get<platform::ShareService>();
    return service ? service->shareFiles({path}, QString()) : platform::ShareResult::unavailable;
}

void openZeltoFile(const QString& path) {
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    // A local file the application chose itself, so the file scheme is fine here.
    if (!launcher || !launcher->launch(QUrl::fromLocalFile(path))) {
        throw common::FormatError(main::languages().noApplicationToOpenFile().toStdString());
    }
}

}  // namespace zelto_file_actions

namespace common {

QCoro::Task<QStringList> getMultipleImageSource() {
    auto* picker = platform_services::get<platform::FilePicker>();
    if (!picker) {
        co_return QStringList();
    }
    co_return co_await picker->pickImages(true);
}

QCoro::Task<std::optional<QString>> getCameraImage(bool isCamera) {
    // No camera capture on the desktop: a camera request also goes to the picker.
    Q_UNUSED(isCamera);
    auto* picker = platform_services::get<platform::FilePicker>();
    if (!picker) {
        co_return std::nullopt;
    }
    const QStringList chosen = co_await picker->pickImages(false);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.first();
}

}  // namespace common
