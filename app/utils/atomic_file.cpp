// Replacing a file whole through a ".part" file.
#include "utils/atomic_file.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace atomic_file {

bool replace(const QString& path, const QByteArray& content) {
    const QString partPath = path + QStringLiteral(".part");
    {
        QFile part(partPath);
        if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(content) != content.size() ||
            !part.flush()) {
            part.remove();
            return false;
        }
#ifdef Q_OS_UNIX
        if (::fsync(part.handle()) != 0) {
            part.close();
            part.remove();
            return false;
        }
#endif
    }
    // Renamed over the old file, never deleting it first.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partPath).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (error) {
        QFile::remove(partPath);
        return false;
    }
    return true;
}

}  // namespace atomic_file
