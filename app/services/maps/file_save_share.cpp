// Saving and sharing downloaded files: private temporary files, numbered downloads, the share stand-in.
#include "services/maps/file_save_share.h"

#include "locale/zelto_file_actions.h"
#include "services/maps/download_texts.h"
#include "utils/dotenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace file_save_share {

namespace {

// Puts bytes on disk for sharing or keeping and reports failures as FileSaveError. Both savers
// write through writeNewFile; saveToTemp reuses one folder for the whole run, while saveDownload
// picks the folder, asks numberedName for a free name, writes a ".part" file and renames it. The
// resolver lives in a function-local static returned by reference, so setDownloadDirectoryResolver
// and downloadDirectory work on the same object.
std::function<std::optional<QString>()>& downloadResolver() {
    static std::function<std::optional<QString>()> resolver;
    return resolver;
}

// Writes and flushes `bytes` into a new file at `path`; throws FileSaveError with the file system's text.
void writeNewFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw FileSaveError(file.errorString().toStdString());
    }
    // QFile buffers writes, so a full disk may show only at the flush; testing both catches a
    // short file before it is reported as saved.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // The reason is copied first because closing the file can reset its error text. The close
        // then comes before the removal, since Windows does not delete a file that is still open.
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        throw FileSaveError(reason.toStdString());
    }
    file.close();
}

}  // namespace

QString saveToTemp(const QByteArray& bytes, const QString& name) {
    static std::unique_ptr<QTemporaryDir> folder;
    // The folder is made on first use and kept in the static pointer, so returned paths stay
    // usable after this call. A folder that could not be made is tried again next time.
    if (!folder || !folder->isValid()) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zelto_share-XXXXXX"));
        if (!folder->isValid()) {
            throw FileSaveError(folder->errorString().toStdString());
        }
    }
    const QString path = folder->filePath(project_explorer_page::safeFilename(name));
    QFile::remove(path);
    writeNewFile(path, bytes);
    return path;
}

void setDownloadDirectoryResolver(std::function<std::optional<QString>()> resolver) {
    downloadResolver() = std::move(resolver);
}

std::optional<QString> downloadDirectory() {
    std::optional<QString> folder;
    // A set resolver has the last word: when it answers none, the setting and the platform's
    // folder are not consulted.
    if (downloadResolver()) {
        folder = downloadResolver()();
    } else if (const auto configured = appEnv().value(QStringLiteral("ZELTO_DOWNLOAD_DIR"));
               configured && !configured->trimmed().isEmpty()) {
        folder = configured->trimmed();
    } else {
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    // An empty path counts as none; otherwise value_or in resolveDownloadDirectory would keep it
    // instead of falling back to the temporary folder.
    if (folder && folder->isEmpty()) {
        folder.reset();
    }
    return folder;
}

QString resolveDownloadDirectory() {
    return downloadDirectory().value_or(QDir::tempPath());
}

// "plan.pdf" becomes "plan (1).pdf", "a.tar.gz" becomes "a.tar (1).gz", and ".env", whose only dot
// is at 0, becomes ".env (1)". The answer reserves nothing; another program can take the name
// before it is used.
QString numberedName(const QString& directory, const QString& name) {
    const QDir dir(directory);
    if (!dir.exists(name)) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!dir.exists(candidate)) {
            return candidate;
        }
    }
}

QString saveDownload(const QByteArray& bytes, const QString& name) {
    const QString directory = resolveDownloadDirectory();
    if (!QDir().mkpath(directory)) {
        throw FileSaveError(QStringLiteral("The folder %1 could not be created").arg(directory).toStdString());
    }
    const QString trimmed = name.trimmed();
    const QString safe = trimmed.isEmpty() ? QStringLiteral("download.bin") : project_explorer_page::safeFilename(trimmed);
    const QDir dir(directory);
    // A name taken between the check and the rename is never replaced: the rename fails and the next
    // number is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString finalPath = dir.filePath(numberedName(directory, safe));
        const QString partPath = finalPath + QStringLiteral(".part");
        // A write failure throws out of the loop at once; only a failed rename leads to another
        // attempt, which looks for a free name again and writes the bytes anew.
        writeNewFile(partPath, bytes);
        if (QFile::rename(partPath, finalPath)) {
            return finalPath;
        }
        QFile::remove(partPath);
    }
    throw FileSaveError(QStringLiteral("No free file name for %1").arg(safe).toStdString());
}

void shareFile(const QString& path) {
    // Only `unavailable` becomes an error; with any other result the function returns normally.
    if (zelto_file_actions::shareZeltoFile(path) == platform::ShareResult::unavailable) {
        throw FileSaveError("No share service is available on this computer");
    }
}

}  // namespace file_save_share
