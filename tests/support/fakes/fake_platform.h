// A platform registry filled with in-memory fakes of every service, for tests of the application.
#pragma once

#include "platform/registry.h"
#include "support/fakes/fake_connectivity.h"
#include "support/fakes/memory_preference_store.h"
#include "support/fakes/memory_secure_store.h"

#include <memory>

// The fakes most tests never touch are declared here only: a test that scripts or inspects one includes
// its header (recording_services.h, scripted_services.h, fake_hosted_services.h).
namespace platform {
class PdfViewer;
class VideoPlayback;
}  // namespace platform

namespace fakes {

class RecordingUrlLauncher;
class RecordingShareService;
class RecordingClipboard;
class RecordingLocalNotifications;
class ScriptedFilePicker;
class FakeImagePicker;
class ScriptedBiometrics;
class FakePermissions;
class FakeDeepLinks;
class FakeGeolocation;
template <class Contract>
class FakeCapability;
class FakeVoiceTransportHost;
using FakeVideoPlayback = FakeCapability<platform::VideoPlayback>;
using FakePdfViewer = FakeCapability<platform::PdfViewer>;
class FakeDeviceInfo;
class FakeAppInfo;
class FakeHostedCore;
class FakeHostedAuth;
class FakeHostedDocumentDatabase;
class FakeHostedRealtimeDatabase;
class FakeHostedStorage;
class FakeHostedRemoteConfig;
class FakePushMessaging;

// Hand registry() to the code under test and script or inspect the fakes through the accessors:
//   fakes::FakePlatform platform;
//   platform.connectivity().goOffline();
//   platform.initialiseHostedServices();
//   platform.remoteConfig().setRemoteValues({{"maintenance", true}});
//   Screen screen(platform.registry());
//   EXPECT_EQ(platform.urlLauncher().launched().size(), 1);
// Out of the box it looks like the desktop: online, secrets persistent, hosted services and
// push not set up, no biometrics, video, PDF or location, no notification reaches the system; voice
// transports are available and scripted (fake_voice_transport.h).
class FakePlatform {
public:
    FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    [[nodiscard]] platform::Registry& registry() { return m_registry; }

    // Switches the hosted services on: core, auth, document and realtime databases, storage, remote
    // configuration and push messaging.
    void initialiseHostedServices();

    MemoryPreferenceStore& preferences() { return *m_preferences; }
    MemorySecureStore& secureStore() { return *m_secureStore; }
    FakeConnectivity& connectivity() { return *m_connectivity; }
    RecordingUrlLauncher& urlLauncher() { return *m_urlLauncher; }
    RecordingShareService& share() { return *m_share; }
    RecordingClipboard& clipboard() { return *m_clipboard; }
    RecordingLocalNotifications& notifications() { return *m_notifications; }
    ScriptedFilePicker& filePicker() { return *m_filePicker; }
    FakeImagePicker& imagePicker() { return *m_imagePicker; }
    ScriptedBiometrics& biometrics() { return *m_biometrics; }
    FakePermissions& permissions() { return *m_permissions; }
    FakeDeepLinks& deepLinks() { return *m_deepLinks; }
    FakeGeolocation& geolocation() { return *m_geolocation; }
    // Voice transports: available, scripted per peer (fake_voice_transport.h).
    FakeVoiceTransportHost& voiceTransports() { return *m_voiceTransports; }
    FakeVideoPlayback& videoPlayback() { return *m_videoPlayback; }
    FakePdfViewer& pdfViewer() { return *m_pdfViewer; }
    FakeDeviceInfo& deviceInfo() { return *m_deviceInfo; }
    FakeAppInfo& appInfo() { return *m_appInfo; }
    FakeHostedCore& hostedCore() { return *m_hostedCore; }
    FakeHostedAuth& hostedAuth() { return *m_hostedAuth; }
    FakeHostedDocumentDatabase& documentDatabase() { return *m_documentDatabase; }
    FakeHostedRealtimeDatabase& realtimeDatabase() { return *m_realtimeDatabase; }
    FakeHostedStorage& hostedStorage() { return *m_hostedStorage; }
    FakeHostedRemoteConfig& remoteConfig() { return *m_remoteConfig; }
    FakePushMessaging& pushMessaging() { return *m_pushMessaging; }

private:
    // Creates the fake, registers it under its contract and keeps a typed handle to it (fake_platform.cpp).
    template <class Contract, class Fake>
    std::shared_ptr<Fake> add();

    platform::Registry m_registry;
    std::shared_ptr<MemoryPreferenceStore> m_preferences;
    std::shared_ptr<MemorySecureStore> m_secureStore;
    std::shared_ptr<FakeConnectivity> m_connectivity;
    std::shared_ptr<RecordingUrlLauncher> m_urlLauncher;
    std::shared_ptr<RecordingShareService> m_share;
    std::shared_ptr<RecordingClipboard> m_clipboard;
    std::shared_ptr<RecordingLocalNotifications> m_notifications;
    std::shared_ptr<ScriptedFilePicker> m_filePicker;
    std::shared_ptr<FakeImagePicker> m_imagePicker;
    std::shared_ptr<ScriptedBiometrics> m_biometrics;
    std::shared_ptr<FakePermissions> m_permissions;
    std::shared_ptr<FakeDeepLinks> m_deepLinks;
    std::shared_ptr<FakeGeolocation> m_geolocation;
    std::shared_ptr<FakeVoiceTransportHost> m_voiceTransports;
    std::shared_ptr<FakeVideoPlayback> m_videoPlayback;
    std::shared_ptr<FakePdfViewer> m_pdfViewer;
    std::shared_ptr<FakeDeviceInfo> m_deviceInfo;
    std::shared_ptr<FakeAppInfo> m_appInfo;
    std::shared_ptr<FakeHostedCore> m_hostedCore;
    std::shared_ptr<FakeHostedAuth> m_hostedAuth;
    std::shared_ptr<FakeHostedDocumentDatabase> m_documentDatabase;
    std::shared_ptr<FakeHostedRealtimeDatabase> m_realtimeDatabase;
    std::shared_ptr<FakeHostedStorage> m_hostedStorage;
    std::shared_ptr<FakeHostedRemoteConfig> m_remoteConfig;
    std::shared_ptr<FakePushMessaging> m_pushMessaging;
};

}  // namespace fakes
