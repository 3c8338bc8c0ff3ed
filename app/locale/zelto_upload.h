// One local file read whole for a multipart upload.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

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
