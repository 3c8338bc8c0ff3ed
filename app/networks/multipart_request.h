// File uploads to the main back end as multipart form POSTs: the two-step request and the one-call upload.
#pragma once

#include "networks/http_types.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;

// One file part: either bytes in memory, or a file on disk (`path`, `size`) that is read a piece at a
// time while it is sent.
struct MultipartFile {
    QString field;
    QString fileName;
    QByteArray bytes;
    QByteArray contentType = "application/octet-stream";
    QString path;
    qint64 size = 0;

    // The file at `path`, streamed from disk when sent; the file name is the path's last segment (split
    // at "/" and "\"). Throws std::runtime_error when it is not a readable file.
    [[nodiscard]] static MultipartFile fromPath(const QString& field, const QString& path);
};

// A multipart POST being put together. Sending it sets "content-type" to multipart/form-data with a
// fresh boundary, whatever the headers say.
struct MultipartRequest {
    QUrl url;
    HeaderMap headers;
    // Text fields in the order added; setting a name again replaces its value in place.
    QList<QPair<QString, QString>> fields;
    QList<MultipartFile> files;
    // Told the bytes sent of the whole body as they go out, never backwards, ending at the total.
    std::function<void(qint64 sent, qint64 total)> progress;
    // Cancelling aborts the upload; it then fails with "request_cancelled".
    std::shared_ptr<CancelHandle> cancel;
    // When set, bounds the reading of the answer once its head has come (none: only the whole
    // exchange's limit does).
    std::optional<std::chrono::milliseconds> answerBound;

    void setField(const QString& name, const QString& value);
    void setFields(const QList<QPair<QString, QString>>& values);
    [[nodiscard]] bool hasField(const QString& name) const;
    // Header names are lower-cased.
    void addHeaders(const HeaderMap& extra);
};

namespace network_utils {

// A new POST to buildBaseUrl(endpoint), without headers, fields or files.
[[nodiscard]] MultipartRequest getMultiPartRequest(const QString& endpoint);

// Sends the request and judges only its status (200..206). Calls exactly one of the callbacks: success
// with the body text, or error with a text to show (the server's message or the code's text in the
// user's language). A failure thrown by the success callback ends in the error callback too.
// Programming errors are not caught and fail the returned task.
[[nodiscard]] QCoro::Task<void> sendMultiPartRequest(MultipartRequest request,
                                                     std::function<void(const QString& error)> onError,
                                                     std::function<void(const QString& body)> onSuccess);

// The one-call upload: default headers, the fields as text, each file as a part, then the answer
// judged as JSON. Files with an empty path are first removed from `files` (the caller's list changes).
// Parts are named `fileField` alone for one file (without `isKeyRequireIndexing`), else `fileField_0`,
// `fileField_1`, …, and the field "0" gets the file count unless `fields` already has one.
// Fails with ZeltoNetworkException ("upload_timeout" after 30 s without progress or 10 minutes in all,
// "offline", "upload_failed" (also for a file that vanished or changed size while it was sent),
// "request_cancelled", or the answer's).
struct UploadOptions {
    bool isKeyRequireIndexing = false;
    // As MultipartRequest's.
    std::function<void(qint64 sent, qint64 total)> progress;
    std::shared_ptr<CancelHandle> cancel;
};

// The files are read from disk as they are sent, never whole.
[[nodiscard]] QCoro::Task<std::optional<boost::json::value>> buildMultiPartResponse(
    const QString& endpoint, const QString& fileField, QStringList& files, const boost::json::object& fields,
    bool isKeyRequireIndexing = false);
[[nodiscard]] QCoro::Task<std::optional<boost::json::value>> buildMultiPartResponse(
    const QString& endpoint, const QString& fileField, QStringList& files, const boost::json::object& fields,
    UploadOptions options);

// Each value's text form: numbers in decimal (reals as "2.0"), true/false, null as "null", texts as they are.
[[nodiscard]] QList<QPair<QString, QString>> getMultipartFields(const boost::json::object& values);

}  // namespace network_utils

namespace rest_apis {
// The callers of the REST functions put their text fields through the same reader.
using network_utils::getMultipartFields;
}  // namespace rest_apis
