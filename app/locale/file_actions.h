// Local files handed to other applications or read for upload, and images chosen by the user.
#pragma once

#include "platform/share_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace zelto_file_actions {

// The last segment of a path, split at "/" or "\" (Windows paths arrive with either).
[[nodiscard]] QString fileNameOfPath(const QString& path);

// The system share of a local file; unavailable when no share service exists.
platform::ShareResult shareZeltoFile(const QString& path);

// Opens a local file in the system's default application for its type. Throws common::FormatError
// "No application is available to open this file." (in the current language) when none opened it.
void openZeltoFile(const QString& path);

}  // namespace zelto_file_actions

namespace zelto_upload {

// A file that could not be read; the message is the file system's.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file of a multipart upload. No content type: the HTTP client's default applies.
struct MultipartFile {
    QString field;
    QByteArray bytes;
    QString fileName;
};
// Reads the whole file. Throws FileReadError when it cannot be read.
[[nodiscard]] MultipartFile zeltoMultipartFile(const QString& field, const QString& path);

}  // namespace zelto_upload

namespace common {

// Several images from the system picker, in the picker's order; empty when the user cancelled.
QCoro::Task<QStringList> getMultipleImageSource();
// One image: from the camera when asked and the machine has one, else from the picker; none when the
// user cancelled.
QCoro::Task<std::optional<QString>> getCameraImage(bool isCamera = true);

}  // namespace common

namespace Permissions {

// True when the microphone may be used, asking the user when the system asks.
QCoro::Task<bool> microphonePermissionGranted();

}  // namespace Permissions
