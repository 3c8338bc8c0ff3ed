// Opens links with the desktop's default handler.
#include "platform/desktop/desktop_url_launcher.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace platform::desktop {

namespace {

// For end-to-end tests that stand in for the browser: with ZELTO_URL_LAUNCHER_RECORD naming a file, links
// are appended to it, one a line, instead of being opened.
bool recordInstead(const QUrl& url) {
    const QString path = qEnvironmentVariable("ZELTO_URL_LAUNCHER_RECORD");
    if (path.isEmpty()) {
        return false;
    }
    QFile record(path);
    if (record.open(QIODevice::WriteOnly | QIODevice::Append)) {
        record.write(url.toEncoded() + '\n');
    }
    return true;
}

}  // namespace

bool DesktopUrlLauncher::canLaunch(const QUrl& url) const {
    // A local file is one the application chose itself (a saved download); every other address follows
    // the launchers' one policy, whatever road it came by.
    return url.isValid() && (url.isLocalFile() || platform::isOpenableAddress(url));
}

bool DesktopUrlLauncher::launch(const QUrl& url) {
    if (!canLaunch(url)) {
        return false;
    }
    if (recordInstead(url)) {
        return true;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace platform::desktop
