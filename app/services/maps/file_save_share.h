// Files the user keeps or hands on: bytes saved in a private temporary folder for sharing or in the
// downloads folder (never over an existing file), and a file given to the desktop's share stand-in.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace file_save_share {

// A write, folder creation or temporary-folder failure; the message is the file system's.
class FileSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` under safeFilename(`name`) inside this run's private temporary folder (a QTemporaryDir,
// removed when the program ends), replacing an earlier file of that name there, flushed. The path.
[[nodiscard]] QString saveToTemp(const QByteArray& bytes, const QString& name);

// The downloads folder: the resolver's when one is set, else the setting "ZELTO_DOWNLOAD_DIR" when not blank,
// else the platform's; none when the platform has none.
[[nodiscard]] std::optional<QString> downloadDirectory();
// The downloads folder, else the temporary folder.
[[nodiscard]] QString resolveDownloadDirectory();
// Tests and the stand-in set where downloads go (an empty function restores the platform's folder).
void setDownloadDirectoryResolver(std::function<std::optional<QString>()> resolver);

// `name` in `directory` when free, else "<stem> (n)<ext>" for the first free n (1, 2, …); the extension
// is the part from the last "." when that is not the first character.
[[nodiscard]] QString numberedName(const QString& directory, const QString& name);

// Writes `bytes` into the downloads folder (created when missing) under safeFilename(`name`) trimmed
// ("download.bin" when blank), numbered when the name is taken; written to a ".part" file first and
// renamed, so an existing file is never replaced and a failed write leaves nothing. The path.
[[nodiscard]] QString saveDownload(const QByteArray& bytes, const QString& name);

// Hands the file to the desktop's share stand-in (shown in its folder). Throws FileSaveError when no
// share service exists.
void shareFile(const QString& path);

}  // namespace file_save_share
