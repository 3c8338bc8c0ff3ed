// Fakes for the device services whose answers the test scripts: file and image pickers, biometrics,
// permissions, deep links, geolocation, the optional capabilities (video, PDF), device and app info.
#pragma once

#include "platform/app_info.h"
#include "platform/biometrics.h"
#include "platform/deep_links.h"
#include "platform/device_info.h"
#include "platform/file_picker.h"
#include "platform/geolocation.h"
#include "platform/image_picker.h"
#include "platform/pdf_viewer.h"
#include "platform/permissions.h"
#include "platform/video_playback.h"

#include <QList>
#include <QQueue>
#include <map>

namespace fakes {

// Answers from queues, first in first out; an empty queue answers "cancelled" (no files / none).
//   picker.queueFiles({"/tmp/a.pdf"});
//   ... the code under test calls pickFiles() and gets {"/tmp/a.pdf"}
class ScriptedFilePicker final : public platform::FilePicker {
public:
    enum class Kind { files, images, save, directory };
    struct Request {
        Kind kind = Kind::files;
        platform::FilePickOptions options;  // for files and images (images: allowMultiple only)
        QString title;                      // for save and directory
        QString suggestedName;              // for save
        QStringList nameFilters;            // for save
        QString startDir;                   // for directory
    };

    QCoro::Task<QStringList> pickFiles(platform::FilePickOptions options) override;
    QCoro::Task<QStringList> pickImages(bool allowMultiple) override;
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                                 QStringList nameFilters) override;
    QCoro::Task<std::optional<QString>> pickDirectory(QString title, QString startDir) override;

    // Answers for pickFiles and pickImages.
    void queueFiles(QStringList paths) { m_files.enqueue(std::move(paths)); }
    // Answers for saveFile and pickDirectory.
    void queuePath(std::optional<QString> path) { m_paths.enqueue(std::move(path)); }
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }

private:
    QStringList nextFiles();
    std::optional<QString> nextPath();

    QQueue<QStringList> m_files;
    QQueue<std::optional<QString>> m_paths;
    QList<Request> m_requests;
};

// The desktop's image picker in tests: no camera until setHasCamera(true) (a camera request then throws
// platform::UnavailableError, as on the desktop); answers from a queue, first in first out, an empty
// queue answering "cancelled" (no file / empty list).
//   picker.queueImages({"/tmp/a.png", "/tmp/b.png"});
class FakeImagePicker final : public platform::ImagePicker {
public:
    struct Request {
        bool multiple = false;
        platform::ImageSource source = platform::ImageSource::gallery;
        std::optional<platform::ImageShrink> shrink;
    };

    [[nodiscard]] bool hasCamera() const override { return m_hasCamera; }
    QCoro::Task<std::optional<QString>> pickImage(platform::ImageSource source) override;
    QCoro::Task<QStringList> pickImages() override;
    // The queued path's own bytes (no decoding here); the shrink asked for is in requests().
    QCoro::Task<std::optional<platform::PickedImage>> pickImageData(platform::ImageSource source,
                                                                    platform::ImageShrink shrink) override;

    void setHasCamera(bool has) { m_hasCamera = has; }
    void queueImages(QStringList paths) { m_answers.enqueue(std::move(paths)); }
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }

private:
    bool m_hasCamera = false;
    QQueue<QStringList> m_answers;
    QList<Request> m_requests;
};

// Unavailable until setCanAuthenticate(true); then answers queued results, success when none is queued.
class ScriptedBiometrics final : public platform::Biometrics {
public:
    [[nodiscard]] bool canAuthenticate() const override { return m_canAuthenticate; }
    QCoro::Task<platform::BiometricResult> authenticate(QString reason) override;

    void setCanAuthenticate(bool can) { m_canAuthenticate = can; }
    void queueResult(platform::BiometricResult result) { m_results.enqueue(result); }
    [[nodiscard]] const QStringList& reasons() const { return m_reasons; }

private:
    bool m_canAuthenticate = false;
    QQueue<platform::BiometricResult> m_results;
    QStringList m_reasons;
};

// Starts as the desktop does (notifications and storage granted, the rest unavailable). A request
// answers the scripted answer for the kind (and keeps it as the status), else the current status.
class FakePermissions final : public platform::Permissions {
public:
    FakePermissions();

    [[nodiscard]] platform::PermissionStatus status(platform::PermissionKind kind) const override;
    QCoro::Task<platform::PermissionStatus> request(platform::PermissionKind kind) override;

    void setStatus(platform::PermissionKind kind, platform::PermissionStatus status) {
        m_status[kind] = status;
    }
    void setRequestAnswer(platform::PermissionKind kind, platform::PermissionStatus answer) {
        m_answers[kind] = answer;
    }
    [[nodiscard]] const QList<platform::PermissionKind>& requests() const { return m_requests; }

private:
    std::map<platform::PermissionKind, platform::PermissionStatus> m_status;
    std::map<platform::PermissionKind, platform::PermissionStatus> m_answers;
    QList<platform::PermissionKind> m_requests;
};

// No link until the test sets the initial one or sends one.
class FakeDeepLinks final : public platform::DeepLinks {
public:
    [[nodiscard]] std::optional<QUrl> initialLink() const override { return m_initial; }
    platform::Subscription onLink(std::function<void(const QUrl&)> listener) override;

    void setInitialLink(std::optional<QUrl> link) { m_initial = std::move(link); }
    void sendLink(const QUrl& link) { m_listeners.notify(link); }

private:
    std::optional<QUrl> m_initial;
    platform::Listeners<QUrl> m_listeners;
};

// Unavailable with no position until the test sets one.
class FakeGeolocation final : public platform::Geolocation {
public:
    [[nodiscard]] bool isAvailable() const override { return m_available; }
    QCoro::Task<std::optional<platform::GeoPosition>> currentPosition() override;

    void setAvailable(bool available) { m_available = available; }
    // Also makes the service available.
    void setPosition(std::optional<platform::GeoPosition> position);
    [[nodiscard]] int requestCount() const { return m_requestCount; }

private:
    bool m_available = false;
    std::optional<platform::GeoPosition> m_position;
    int m_requestCount = 0;
};

// Any of the isAvailable()/unavailableReason() capabilities; unavailable by default.
template <class Contract>
class FakeCapability final : public Contract {
public:
    [[nodiscard]] bool isAvailable() const override { return m_available; }
    [[nodiscard]] QString unavailableReason() const override { return m_available ? QString() : m_reason; }
    void setAvailable(bool available, QString reason = QStringLiteral("not available in tests")) {
        m_available = available;
        m_reason = std::move(reason);
    }

private:
    bool m_available = false;
    QString m_reason = QStringLiteral("not available in tests");
};

using FakeVideoPlayback = FakeCapability<platform::VideoPlayback>;
using FakePdfViewer = FakeCapability<platform::PdfViewer>;

// A fixed, plausible machine; change description() to describe another.
class FakeDeviceInfo final : public platform::DeviceInfo {
public:
    FakeDeviceInfo();
    [[nodiscard]] platform::DeviceDescription describe() const override { return m_description; }
    platform::DeviceDescription& description() { return m_description; }

private:
    platform::DeviceDescription m_description;
};

// The release values of the real program unless changed.
class FakeAppInfo final : public platform::AppInfo {
public:
    FakeAppInfo();
    [[nodiscard]] platform::AppDescription describe() const override { return m_description; }
    platform::AppDescription& description() { return m_description; }

private:
    platform::AppDescription m_description;
};

}  // namespace fakes
