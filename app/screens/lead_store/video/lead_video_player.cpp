// Loading the video module from the data folder on the first video page.
#include "screens/lead_store/video/lead_video_player.h"

#include "ui/presentation/data_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcVideoModule, "zelto.video")

namespace video_module {
namespace {

PlayerMaker& testMaker() {
    static PlayerMaker maker;
    return maker;
}

Factory& loadedFactory() {
    static Factory factory = nullptr;
    return factory;
}

Factory loadFactory(QString* error) {
    Factory& factory = loadedFactory();
    if (factory == nullptr) {
        factory = reinterpret_cast<Factory>(data_module::loadFactory(kModuleName, kFactorySymbol, error));
    }
    return factory;
}

// Qt Multimedia's GStreamer back end cannot even make a player without GStreamer's playback elements
// (it crashes), so their plugin must be installed before a player is made.
QString lookUpPlayback() {
#ifdef Q_OS_LINUX
    QStringList folders;
    for (const char* variable : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH"}) {
        folders += qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    folders << QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0") << QStringLiteral("/usr/lib/aarch64-linux-gnu/gstreamer-1.0")
            << QStringLiteral("/usr/lib/gstreamer-1.0") << QStringLiteral("/usr/lib64/gstreamer-1.0");
    for (const QString& folder : folders) {
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("libgstplayback.so")))) {
            return QString();
        }
    }
    return QStringLiteral("Video playback is not available on this computer.");
#else
    return QString();
#endif
}

}  // namespace

QString playbackUnavailableReason() {
    // Looked up once a run: plugins are not installed under a running program.
    static const QString reason = lookUpPlayback();
    return reason;
}

void setPlayerMakerForTests(PlayerMaker maker) {
    testMaker() = std::move(maker);
}

std::unique_ptr<LeadVideoPlayer> createPlayer(QString* error) {
    if (testMaker()) {
        return testMaker()(error);
    }
    QString reason = playbackUnavailableReason();
    const Factory factory = reason.isEmpty() ? loadFactory(&reason) : nullptr;
    if (factory == nullptr) {
        qCWarning(lcVideoModule).noquote() << "the video player is unavailable:" << reason;
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    }
    return std::unique_ptr<LeadVideoPlayer>(factory());
}

}  // namespace video_module
