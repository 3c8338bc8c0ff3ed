// Loading the video module from the data folder on the first video page.
#include "screens/lead_store/video/lead_video_player.h"

#include "ui/presentation/data_module.h"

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

Factory loadFactory(QString* error) {
    Factory& factory = loadedFactory();
    if (factory == nullptr) {
        factory = reinterpret_cast<Factory>(data_module::loadFactory(kModuleName, kFactorySymbol, error));
    }
    return factory;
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
