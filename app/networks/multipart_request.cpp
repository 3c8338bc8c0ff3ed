// Multipart uploads: building the request, the two-callback send and the one-call upload.
#include "networks/multipart_request.h"

#include "networks/failure_recorder.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/transport_failure.h"
#include "networks/zelto_network_exception.h"
#include "utils/json_read.h"

#include <QFileInfo>

#include <boost/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace {

// The text the user sees for an upload failure; the transport failures are recorded first.
// Programming errors are rethrown.
ZeltoNetworkException uploadFailure(const std::exception_ptr& failure) {
    const bool arabic = network_utils::usesArabicMessages();
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        // Already carries a text for the user, so it is passed on as it is and not recorded.
        return error;
    } catch (const std::logic_error&) {
        // This handler has to stand before the one for std::exception, the base of
        // std::logic_error, or programming errors would be shown as failed uploads.
        throw;
    } catch (const TransportFailure& transport) {
        network_failures::record(failure);
        switch (transport.kind()) {
            case TransportFailure::Kind::Timeout:
                return ZeltoNetworkException::fromCode(network_codes::kUploadTimeout, arabic);
            case TransportFailure::Kind::Socket:
                return ZeltoNetworkException::fromCode(network_codes::kOffline, arabic);
            case TransportFailure::Kind::ResponseTooLarge:
                return ZeltoNetworkException::fromCode(network_codes::kResponseTooLarge, arabic);
            default:
                return ZeltoNetworkException::fromCode(network_codes::kUploadFailed, arabic);
        }
    } catch (const std::exception&) {
        // The remaining standard exceptions end here, among them the std::runtime_error that
        // MultipartFile::fromPath throws for an unreadable file; the user sees the general upload
        // text and the detail goes to the record.
        network_failures::record(failure);
        return ZeltoNetworkException::fromCode(network_codes::kUploadFailed, arabic);
    }
}

QString lastPathSegment(const QString& path) {
    // Both searches give -1 when nothing is found, so the larger one is the last separator of
    // either kind, or -1 for a bare name. "C:\a/b.png" gives "b.png".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Takes copies of all its arguments, since the caller's may be gone while the upload is suspended.
// Expects a list already cleared of empty paths, which buildMultiPartResponse sees to.
QCoro::Task<std::optional<boost::json::value>> uploadFiles(QString endpoint, QString fileField,
                                                           QStringList files,
                                                           QList<QPair<QString, QString>> fields,
                                                           network_utils::UploadOptions options) {
    std::exception_ptr failure;
    try {
        MultipartRequest request = network_utils::getMultiPartRequest(endpoint);
        request.addHeaders(network_utils::buildHeaderTokens());
        request.setFields(fields);
        // One file is sent as "photo", two as "photo_0" and "photo_1"; with isKeyRequireIndexing a
        // single file becomes "photo_0".
        const bool indexed = files.size() > 1 || options.isKeyRequireIndexing;
        for (qsizetype index = 0; index < files.size(); ++index) {
            const QString name = indexed ? fileField + u'_' + QString::number(index) : fileField;
            // Each file is checked while the request is put together, so one unreadable path fails
            // the whole upload before anything is sent.
            request.files.append(MultipartFile::fromPath(name, files.at(index)));
        }
        // Runs after setFields so that a "0" supplied by the caller is seen and kept. Without
        // files no count is added.
        if (!files.isEmpty() && !request.hasField(QStringLiteral("0"))) {
            request.setField(QStringLiteral("0"), QString::number(files.size()));
        }
        request.progress = std::move(options.progress);
        request.cancel = std::move(options.cancel);
        const HttpResponse response = co_await network_utils::transport().sendMultipart(std::move(request));
        // Judged inside the try, so a ZeltoNetworkException raised for the answer goes through
        // uploadFailure as well and comes out unchanged.
        co_return network_utils::handleResponse(response);
    } catch (...) {
        failure = std::current_exception();
    }
    // For a programming error uploadFailure does not return, and the original exception leaves
    // from inside it instead.
    throw uploadFailure(failure);
}

}  // namespace

MultipartFile MultipartFile::fromPath(const QString& field, const QString& path) {
    const QFileInfo info(path);
    // Directories are refused along with missing files, since isFile is false for both.
    if (!info.isFile() || !info.isReadable()) {
        throw std::runtime_error(QStringLiteral("cannot read %1: not a readable file").arg(path).toStdString());
    }
    MultipartFile part;
    part.field = field;
    part.fileName = lastPathSegment(path);
    part.path = path;
    // The size is read now, while the content is read only during sending, so the file has to stay
    // as it is until the upload ends.
    part.size = info.size();
    return part;
}

void MultipartRequest::setField(const QString& name, const QString& value) {
    // Names are compared exactly, and a match keeps its position in the form: setting "a" again in
    // a=1, b=2 gives a=3, b=2.
    for (auto& field : fields) {
        if (field.first == name) {
            field.second = value;
            return;
        }
    }
    fields.append({name, value});
}

// Merges into the fields already present instead of clearing them; when a name occurs twice in
// `values`, the later value wins at the earlier position.
void MultipartRequest::setFields(const QList<QPair<QString, QString>>& values) {
    for (const auto& [name, value] : values) {
        setField(name, value);
    }
}

// Looks at the name alone: a field with an empty value still counts as present.
bool MultipartRequest::hasField(const QString& name) const {
    for (const auto& field : fields) {
        if (field.first == name) {
            return true;
        }
    }
    return false;
}

void MultipartRequest::addHeaders(const HeaderMap& extra) {
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        // Lower-casing brings "Content-Type" and "content-type" to the same key, so code that
        // looks up a header should use the lower-case name.
        headers.insert(it.key().toLower(), it.value());
    }
}

namespace network_utils {

MultipartRequest getMultiPartRequest(const QString& endpoint) {
    MultipartRequest request;
    request.url = buildBaseUrl(endpoint);
    return request;
}

// Reports through the callbacks instead of the task's result; either callback may be empty, and
// its report is then dropped without an error.
QCoro::Task<void> sendMultiPartRequest(MultipartRequest request, std::function<void(const QString&)> onError,
                                       std::function<void(const QString&)> onSuccess) {
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await transport().sendMultipart(std::move(request));
        // Only the status decides: a 200 whose body says "status": false is still a success here.
        const QString body = responseBodyText(checkResponse(response));
        if (onSuccess) {
            // Called inside the try, which is how an exception from the callback reaches the
            // translation below.
            onSuccess(body);
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Stands outside the try, so a programming error rethrown here fails the task without either
    // callback for the failure being run, and so does an exception thrown by onError.
    const ZeltoNetworkException shown = uploadFailure(failure);
    if (onError) {
        onError(shown.message());
    }
}

// Shorthand for callers that need neither progress nor cancelling; it leaves both unset and
// forwards to the overload with options.
QCoro::Task<std::optional<boost::json::value>> buildMultiPartResponse(const QString& endpoint,
                                                                      const QString& fileField,
                                                                      QStringList& files,
                                                                      const boost::json::object& fields,
                                                                      bool isKeyRequireIndexing) {
    UploadOptions options;
    options.isKeyRequireIndexing = isKeyRequireIndexing;
    return buildMultiPartResponse(endpoint, fileField, files, fields, std::move(options));
}

// An ordinary function, not a coroutine: the reference parameters are used up before it returns,
// and uploadFiles works on its own copies. The caller's list and fields therefore need not outlive
// the call.
QCoro::Task<std::optional<boost::json::value>> buildMultiPartResponse(const QString& endpoint,
                                                                      const QString& fileField,
                                                                      QStringList& files,
                                                                      const boost::json::object& fields,
                                                                      UploadOptions options) {
    // Done before the upload starts, on the caller's own list: callers rely on it being pruned.
    files.removeIf([](const QString& path) { return path.isEmpty(); });
    return uploadFiles(endpoint, fileField, files, getMultipartFields(fields), std::move(options));
}

QList<QPair<QString, QString>> getMultipartFields(const boost::json::object& values) {
    QList<QPair<QString, QString>> fields;
    fields.reserve(static_cast<qsizetype>(values.size()));
    // Boost.JSON objects have unique keys and are walked in insertion order, so the form fields
    // keep the order in which the caller added them.
    for (const auto& entry : values) {
        fields.append({QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())),
                       json_read::textForm(entry.value())});
    }
    return fields;
}

}  // namespace network_utils
