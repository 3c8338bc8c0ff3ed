// Replacing a file whole: the new content goes to a sibling ".part" file, is flushed to disk and renamed
// over the old file, so a crash at any point leaves either the old file or the new one, never a part.
#pragma once

#include <QByteArray>
#include <QString>

namespace atomic_file {

// False when any step failed; the old file is then untouched and the ".part" file removed.
[[nodiscard]] bool replace(const QString& path, const QByteArray& content);

}  // namespace atomic_file
