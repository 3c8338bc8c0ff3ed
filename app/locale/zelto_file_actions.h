// Local files handed to other applications, and images chosen by the user.
#pragma once

#include "platform/share_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelto_file_actions {

// The last segment of a path, split at "/" or "\" (Windows paths arrive with either).
[[nodiscard]] QString fileNameOfPath(const QString& path);

// The system share of a local file; unavailable when no share service exists.
platform::ShareResult shareZeltoFile(const QString& path);

// Opens a local file in the system's default application for its type. Throws common::FormatError
// "No application is available to open this file." (in the current language) when none opened it.
void openZeltoFile(const QString& path);

}  // namespace zelto_file_actions

namespace common {

// Several images from the system picker, in the picker's order; empty when the user cancelled.
QCoro::Task<QStringList> getMultipleImageSource();
// One image: from the camera when asked and the machine has one, else from the picker; none when the
// user cancelled.
QCoro::Task<std::optional<QString>> getCameraImage(bool isCamera = true);

}  // namespace common
