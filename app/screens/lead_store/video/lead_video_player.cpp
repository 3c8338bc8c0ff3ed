// Loading the video module from the data folder on the first video page.
#include "screens/lead_store/video/lead_video_player.h"

#include "ui/presentation/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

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

QStringList searchFolders() {
    QStringList folders;
    if (const QString data = app_assets::dataDir(); !data.isEmpty()) {
        folders.append(data);
    }
    if (QCoreApplication::instance() != nullptr) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data"));
        if (!folders.contains(beside)) {
            folders.append(beside);
        }
    }
    return folders;
}

Factory loadFactory(QString* error) {
    Factory& factory = loadedFactory();
    if (factory != nullptr) {
        return factory;
    }
    QStringList reasons;
    for (const QString& folder : searchFolders()) {
        auto library = std::make_unique<QLibrary>(QDir(folder).absoluteFilePath(QString::fromLatin1(kModuleName)));
        if (!library->load()) {
            reasons.append(library->errorString());
            continue;
        }
        factory = reinterpret_cast<Factory>(library->resolve(kFactorySymbol));
        if (factory == nullptr) {
            reasons.append(QStringLiteral("%1 has no %2").arg(library->fileName(), QString::fromLatin1(kFactorySymbol)));
            library->unload();
            continue;
        }
        (void)library.release();  // never unloaded: players and their widgets run code from it
        return factory;
    }
    if (error != nullptr) {
        *error = reasons.isEmpty() ? QStringLiteral("no data folder to load the video module from")
                                   : reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}

}  // namespace

void setPlayerMakerForTests(PlayerMaker maker) {
    testMaker() = std::move(maker);
}

std::unique_ptr<LeadVideoPlayer> createPlayer(QString* error) {
    if (testMaker()) {
        return testMaker()(error);
    }
    QString reason;
    const Factory factory = loadFactory(&reason);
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
