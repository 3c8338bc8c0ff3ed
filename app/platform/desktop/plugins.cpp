// The desktop implementations of the platform services, grouped as the host registers them.
#include "platform/desktop/plugins.h"

#include "platform/desktop/desktop_clipboard.h"
#include "platform/desktop/desktop_permissions.h"
#include "platform/desktop/desktop_share_service.h"
#include "platform/desktop/desktop_url_launcher.h"
#include "platform/desktop/dialog_file_picker.h"
#include "platform/desktop/gallery_image_picker.h"
#include "platform/desktop/gst_voice_host.h"
#include "platform/desktop/hosted_stand_ins.h"
#include "platform/desktop/json_preference_store.h"
#include "platform/desktop/keychain_secure_store.h"
#include "platform/desktop/module_geolocation.h"
#include "platform/desktop/network_connectivity.h"
#include "platform/desktop/system_info.h"
#include "platform/desktop/timer_local_notifications.h"
#include "platform/desktop/unavailable_services.h"
#include "platform/registry.h"

#include <QUrl>

namespace platform::desktop {
namespace {

template <class Contract, class Implementation, class... Args>
void put(Registry& registry, Args&&... args) {
    registry.set<Contract>(std::make_shared<Implementation>(std::forward<Args>(args)...));
}

void registerDeepLinks(Registry& registry, const DesktopEnvironment&) {
    put<DeepLinks, UnregisteredDeepLinks>(registry);
}

void registerHostedDocumentDatabase(Registry& registry, const DesktopEnvironment&) {
    put<HostedDocumentDatabase, StandInHostedDocumentDatabase>(registry);
}

void registerConnectivity(Registry& registry, const DesktopEnvironment&) {
    put<Connectivity, NetworkConnectivity>(registry);
}

void registerFileSelector(Registry& registry, const DesktopEnvironment&) {
    put<FilePicker, DialogFilePicker>(registry);
    put<ImagePicker, GalleryImagePicker>(registry, registry);
}

void registerHostedAuth(Registry& registry, const DesktopEnvironment&) {
    put<HostedAuth, StandInHostedAuth>(registry);
}

// Push messaging belongs to the hosted SDK and has no registration of its own.
void registerHostedCore(Registry& registry, const DesktopEnvironment&) {
    put<HostedServicesCore, StandInHostedCore>(registry);
    put<PushMessaging, StandInPushMessaging>(registry);
}

void registerHostedRealtimeDatabase(Registry& registry, const DesktopEnvironment&) {
    put<HostedRealtimeDatabase, StandInHostedRealtimeDatabase>(registry);
}

void registerHostedRemoteConfig(Registry& registry, const DesktopEnvironment&) {
    put<HostedRemoteConfig, StandInHostedRemoteConfig>(registry);
}

void registerHostedStorage(Registry& registry, const DesktopEnvironment&) {
    put<HostedStorage, StandInHostedStorage>(registry);
}

// The keys with a stored secret are listed in the preferences, which the foundation registered before
// the plugins: a key never stored is not asked of the credential store. QtKeychain comes from the
// keychain module in the data folder, loaded with the first secret asked of it.
void registerSecureStorage(Registry& registry, const DesktopEnvironment& environment) {
    std::shared_ptr<PreferenceStore> preferences = registry.share<PreferenceStore>();
    const auto* file = dynamic_cast<const JsonPreferenceStore*>(preferences.get());
    const bool firstRun = file != nullptr && !file->foundFile();
    put<SecureStore, KeychainSecureStore>(registry, nullptr, KeychainSecureStore::kDefaultAnswerTimeout,
                                          KeychainSecureStore::SavedKeys{std::move(preferences), firstRun},
                                          environment.dataDir);
}

// Voice over WebRTC: the transports come from the voice module, loaded from the data folder the first
// time voice is asked for.
void registerWebRtc(Registry& registry, const DesktopEnvironment& environment) {
    auto voice = std::make_shared<GstVoiceTransportHost>(environment.dataDir);
    registry.set<VoiceTransportHost>(voice);
    // Calls run on the same module: missing elements make them unavailable too.
    registry.set<CallPeerHost>(voice);
}

// The desktop's position service through Qt Positioning, in the location module loaded from the data
// folder the first time a position is asked for; ZELTO_NMEA_REPLAY_FILE replays a receiver's log.
void registerGeolocation(Registry& registry, const DesktopEnvironment& environment) {
    put<Geolocation, ModuleGeolocation>(registry, environment.dataDir, qEnvironmentVariable("ZELTO_NMEA_REPLAY_FILE"));
}

void registerLocalAuth(Registry& registry, const DesktopEnvironment&) {
    put<Biometrics, UnavailableBiometrics>(registry);
}

// Video playback is one service made of two registrations: the media side provides it, the output
// side only makes sure it is there.
void registerVideoMedia(Registry& registry, const DesktopEnvironment&) {
    put<VideoPlayback, UnavailableVideoPlayback>(registry);
}

void registerVideoOutput(Registry& registry, const DesktopEnvironment&) {
    if (registry.get<VideoPlayback>() == nullptr) {
        put<VideoPlayback, UnavailableVideoPlayback>(registry);
    }
}

// The device id is kept in the preferences, which the foundation registered before the plugins.
void registerUtilities(Registry& registry, const DesktopEnvironment&) {
    put<DeviceInfo, SystemDeviceInfo>(registry, registry.share<PreferenceStore>());
    put<AppInfo, ReleaseAppInfo>(registry);
}

void registerPermissions(Registry& registry, const DesktopEnvironment&) {
    put<Permissions, DesktopPermissions>(registry);
}

void registerShare(Registry& registry, const DesktopEnvironment&) {
    std::shared_ptr<Clipboard> clipboard = registry.share<Clipboard>();
    if (!clipboard) {
        clipboard = std::make_shared<DesktopClipboard>();
    }
    // Folders open as links do, so a test standing in for the browser sees what was shared.
    put<ShareService, DesktopShareService>(registry, std::move(clipboard),
                                           [](const QUrl& url) { return DesktopUrlLauncher().launch(url); });
}

void registerPdfViewer(Registry& registry, const DesktopEnvironment&) {
    put<PdfViewer, UnavailablePdfViewer>(registry);
}

void registerCardPayment(Registry& registry, const DesktopEnvironment&) {
    put<CardPaymentSheet, UnavailableCardPaymentSheet>(registry);
}

void registerUrlLauncher(Registry& registry, const DesktopEnvironment&) {
    put<UrlLauncher, DesktopUrlLauncher>(registry);
}

}  // namespace

const std::vector<PluginRegistration>& pluginRegistrations() {
    static const std::vector<PluginRegistration> registrations = {
        {"deep_links", &registerDeepLinks},
        {"hosted_document_database", &registerHostedDocumentDatabase},
        {"connectivity", &registerConnectivity},
        {"file_selector", &registerFileSelector},
        {"hosted_auth", &registerHostedAuth},
        {"hosted_core", &registerHostedCore},
        {"hosted_realtime_database", &registerHostedRealtimeDatabase},
        {"hosted_remote_config", &registerHostedRemoteConfig},
        {"hosted_storage", &registerHostedStorage},
        {"secure_storage", &registerSecureStorage},
        {"webrtc", &registerWebRtc},
        {"geolocation", &registerGeolocation},
        {"local_auth", &registerLocalAuth},
        {"video_media", &registerVideoMedia},
        {"video_output", &registerVideoOutput},
        {"utilities", &registerUtilities},
        {"permissions", &registerPermissions},
        {"share", &registerShare},
        {"pdf_viewer", &registerPdfViewer},
        {"url_launcher", &registerUrlLauncher},
        {"card_payment", &registerCardPayment},
    };
    return registrations;
}

void registerFoundationServices(Registry& registry, const DesktopEnvironment& environment) {
    put<PreferenceStore, JsonPreferenceStore>(registry, environment.appSupportDir);
    put<LocalNotifications, TimerLocalNotifications>(registry);
    put<Clipboard, DesktopClipboard>(registry);
}

}  // namespace platform::desktop
