// One local file read whole for a multipart upload.
#include "locale/zelto_upload.h"

#include "locale/zelto_file_actions.h"

#include <QFile>

namespace zelto_upload {

MultipartFile zeltoMultipartFile(const QString& field, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileReadError(file.errorString().toStdString());
    }
    // readAll has no failure result of its own: an empty array may be an empty file or a failed
    // read, and a failure midway leaves partial bytes. Only the error state below tells them
    // apart.
    MultipartFile part{field, file.readAll(), zelto_file_actions::fileNameOfPath(path)};
    if (file.error() != QFileDevice::NoError) {
        throw FileReadError(file.errorString().toStdString());
    }
    return part;
}

}  // namespace zelto_upload
