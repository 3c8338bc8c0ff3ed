// The wire under the REST transport: request checks and headers, answer intake, multipart encoding.
#include "networks/transport_wire.h"

#include "networks/multipart_request.h"
#include "networks/request_log.h"
#include "networks/rest_transport.h"
#include "networks/transport_failure.h"

#include <QFile>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

#include <boost/json.hpp>

namespace transport_wire {

bool containsPasswordField(const boost::json::value& value) {
    if (value.is_object()) {
        for (const auto& entry : value.as_object()) {
            const QString key =
                QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())).toLower();
            if (key.contains(QLatin1String("password")) || containsPasswordField(entry.value())) {
                return true;
            }
        }
    } else if (value.is_array()) {
        for (const auto& element : value.as_array()) {
            if (containsPasswordField(element)) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// Names under "invalid" never resolve (RFC 6761); the built-in placeholder back end is one of them.
bool isPlaceholderHost(QString host) {
    if (host.endsWith(u'.')) {
        host.chop(1);
    }
    return host.compare(u"invalid", Qt::CaseInsensitive) == 0 || host.endsWith(u".invalid", Qt::CaseInsensitive);
}

}  // namespace

// Refuses what cannot be reached before anything is sent: no DNS lookup, no thread, no TLS set-up.
void checkAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty() || (scheme != u"http" && scheme != u"https")) {
        throw TransportFailure(TransportFailure::Kind::InvalidAddress,
                               QStringLiteral("No host specified in URI %1").arg(url.toString()));
    }
    if (isPlaceholderHost(host)) {
        throw TransportFailure(TransportFailure::Kind::InvalidAddress,
                               QStringLiteral("The placeholder address %1 never resolves").arg(url.toString()));
    }
}

namespace {

// The last header set put on a request, as a request carrying it: the transport hands the same shared
// set to request after request until the session or the language changes, so the names are lower-cased,
// the values encoded and set on a request once per set, and each request is a copy of that one with its
// own address (one allocation where setting each header is several). (The cache holds a reference to
// the set, so another set can never be taken for it.)
struct PreparedHeaders {
    HeaderMap source;
    bool secure = false;
    bool skipContentType = false;
    QNetworkRequest request;
    HeaderMap sent;
};

const PreparedHeaders& preparedHeadersFor(const HeaderMap& headers, bool secure, bool skipContentType) {
    thread_local PreparedHeaders cache;
    if (!headers.isEmpty() && headers.isSharedWith(cache.source) && cache.secure == secure &&
        cache.skipContentType == skipContentType) {
        return cache;
    }
    PreparedHeaders next;
    next.source = headers;
    next.secure = secure;
    next.skipContentType = skipContentType;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QString name = it.key().toLower();
        if ((!secure && name == u"authorization") || (skipContentType && name == u"content-type")) {
            continue;
        }
        next.request.setRawHeader(name.toLatin1(), it.value().toUtf8());
        next.sent.insert(name, it.value());
    }
    next.request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect to another origin would carry the bearer token along.
    next.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    cache = std::move(next);
    return cache;
}

}  // namespace

QNetworkRequest requestWithHeaders(const QUrl& url, const HeaderMap& headers, bool secure, bool skipContentType,
                                   HeaderMap* sent) {
    const PreparedHeaders& prepared = preparedHeadersFor(headers, secure, skipContentType);
    QNetworkRequest request = prepared.request;
    request.setUrl(url);
    if (sent != nullptr) {
        *sent = prepared.sent;
    }
    return request;
}

namespace {

HttpResponse responseOf(QNetworkReply& reply, const QUrl& url, QByteArray taken) {
    HttpResponse response;
    response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto& pairs = reply.rawHeaderPairs();
    response.headers.reserve(pairs.size());
    for (const auto& [name, value] : pairs) {
        response.headers.append({name.toLower(), value});
    }
    taken += reply.readAll();
    response.body = std::move(taken);
    response.url = url;
    return response;
}

}  // namespace

// Takes `reply`'s body as it arrives and aborts it once the answer is longer than `maxBytes`: by the
// announced Content-Length as soon as the head arrives, else by what has arrived (a chunked or endless
// body). Without a read-buffer limit Qt's HTTP thread keeps reading a fast body into memory of its own
// without handing any of it over; with one it hands over each read, and taking it at once lets it read
// on. What is held stays within the cap plus one read. The limit must be there before the body
// arrives: set from its head, it may land after the HTTP thread has read hundreds of megabytes.
// Taking a read tells that thread the buffer is free again (a hop to it): an answer whose head
// announces a length within the buffer is left in the reply until it has finished, which costs none.
std::shared_ptr<const BodyIntake> takeBody(QNetworkReply* reply, qint64 maxBytes, BodyStart start) {
    constexpr qint64 kHandOverBytes = 1 << 20;
    const qint64 readBuffer = std::min(maxBytes + 1, kHandOverBytes);
    // A request without a body is on its way to Qt's HTTP thread already: the limit reaches it behind
    // the request, once (each setting is a hop to that thread).
    reply->setReadBufferSize(readBuffer);
    auto intake = std::make_shared<BodyIntake>();
    const QPointer<QNetworkReply> guarded(reply);
    const bool startsLater = start == BodyStart::fromEventLoop;
    if (startsLater) {
        // A request with a body starts on Qt's HTTP thread only from the event loop, after the call
        // above, which then does not reach it: said again once it has started, before any answer can
        // arrive.
        QMetaObject::invokeMethod(
            reply,
            [guarded, readBuffer] {
                if (guarded) {
                    guarded->setReadBufferSize(readBuffer);
                }
            },
            Qt::QueuedConnection);
    }
    const auto cut = [guarded, intake] {
        if (guarded && !guarded->isFinished() && !intake->tooLarge) {
            intake->tooLarge = true;
            intake->body.clear();
            guarded->abort();
        }
    };
    // One connection until the head has arrived: an answer held until it has finished (the usual one)
    // is read once, whole, and needs no other. The reads are followed only for the others.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [guarded, intake, maxBytes, readBuffer, cut, startsLater, following = false]() mutable {
                         // And once more with the head, should the HTTP thread have started later still.
                         if (guarded && startsLater) {
                             guarded->setReadBufferSize(readBuffer);
                         }
                         bool known = false;
                         const qint64 announced =
                             guarded ? guarded->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
                         if (known && announced > maxBytes) {
                             cut();
                             return;
                         }
                         // Decoded answers may grow past what their head announces.
                         intake->heldUntilFinished = guarded && known && announced < readBuffer &&
                                                     guarded->rawHeader(QByteArrayLiteral("content-encoding")).isEmpty();
                         if (intake->heldUntilFinished || following || !guarded) {
                             return;
                         }
                         following = true;
                         QObject::connect(guarded.data(), &QNetworkReply::readyRead, guarded.data(),
                                          [guarded, intake, maxBytes, cut] {
                                              if (!guarded || intake->tooLarge || intake->heldUntilFinished) {
                                                  return;
                                              }
                                              // The first read is taken as it is (no copy); later ones
                                              // are appended to it.
                                              intake->body += guarded->readAll();
                                              if (intake->body.size() > maxBytes) {
                                                  cut();
                                              }
                                          });
                     });
    return intake;
}

// What a finished reply gave: an answer, or the transport failure it ended with.
HttpResponse finishReply(QNetworkReply* reply, bool timedOut, const BodyIntake& intake, qint64 maxBytes,
                         const QString& method, const QUrl& url) {
    if (intake.tooLarge) {
        throw TransportFailure(TransportFailure::Kind::ResponseTooLarge,
                               QStringLiteral("The answer from %1 is longer than %2 bytes")
                                   .arg(url.host())
                                   .arg(maxBytes));
    }
    if (reply == nullptr) {
        throw TransportFailure(TransportFailure::Kind::Interrupted, QStringLiteral("Request aborted"));
    }
    if (timedOut) {
        throw TransportFailure(TransportFailure::Kind::Timeout,
                               QStringLiteral("No complete response within %1 s")
                                   .arg(RestTransport::kRequestTimeout.count() / 1000));
    }
    if (TransportFailure::isTransportError(*reply)) {
        throw TransportFailure::fromReply(*reply);
    }
    HttpResponse response = responseOf(*reply, url, intake.body);
    request_log::logResponse(method, url, response.statusCode, response.body);
    return response;
}

namespace {

QString escapeDispositionValue(QString value) {
    return value.replace(u'"', QLatin1String("%22"))
        .replace(u'\r', QLatin1String("%0D"))
        .replace(u'\n', QLatin1String("%0A"));
}

}  // namespace

QByteArray newMultipartBoundary() {
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return "zelto-" + random.toHex();
}

MultipartBody::MultipartBody(const MultipartRequest& multipart, const QByteArray& boundary) {
    const QByteArray delimiter = "--" + boundary + "\r\n";
    QByteArray head;
    for (const auto& [fieldName, value] : multipart.fields) {
        head += delimiter;
        head += "Content-Disposition: form-data; name=\"" + escapeDispositionValue(fieldName).toUtf8() +
                "\"\r\n\r\n";
        head += value.toUtf8();
        head += "\r\n";
    }
    const auto addBytes = [this](QByteArray bytes) {
        m_total += bytes.size();
        m_segments.push_back(Segment{std::move(bytes), {}, 0});
    };
    for (const MultipartFile& file : multipart.files) {
        head += delimiter;
        head += "Content-Disposition: form-data; name=\"" + escapeDispositionValue(file.field).toUtf8() +
                "\"; filename=\"" + escapeDispositionValue(file.fileName).toUtf8() + "\"\r\n";
        head += "Content-Type: " + file.contentType + "\r\n\r\n";
        if (file.path.isEmpty()) {
            head += file.bytes;
        } else {
            addBytes(std::exchange(head, {}));
            m_total += file.size;
            m_segments.push_back(Segment{{}, file.path, file.size});
        }
        head += "\r\n";
    }
    head += "--" + boundary + "--\r\n";
    addBytes(std::move(head));
    open(QIODevice::ReadOnly);
}

MultipartBody::~MultipartBody() = default;

qint64 MultipartBody::fail() {
    if (!m_fileChanged) {
        m_fileChanged = true;
        m_file.reset();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_onFileChanged) {
                    m_onFileChanged();
                }
            },
            Qt::QueuedConnection);
    }
    return -1;
}

qint64 MultipartBody::readData(char* data, qint64 maxSize) {
    if (m_fileChanged) {
        return -1;
    }
    qint64 filled = 0;
    while (filled < maxSize && m_index < m_segments.size()) {
        const Segment& segment = m_segments[m_index];
        qint64 count = 0;
        if (segment.path.isEmpty()) {
            count = std::min(maxSize - filled, static_cast<qint64>(segment.bytes.size()) - m_offset);
            std::memcpy(data + filled, segment.bytes.constData() + m_offset, static_cast<std::size_t>(count));
        } else {
            if (!m_file) {
                m_file = std::make_unique<QFile>(segment.path);
                if (!m_file->open(QIODevice::ReadOnly) || m_file->size() != segment.size) {
                    return fail();
                }
            }
            const qint64 wanted = std::min(maxSize - filled, segment.size - m_offset);
            count = wanted > 0 ? m_file->read(data + filled, wanted) : 0;
            if (count < wanted || count < 0) {
                return fail();  // shrank while it was read
            }
        }
        filled += count;
        m_offset += count;
        const qint64 length = segment.path.isEmpty() ? segment.bytes.size() : segment.size;
        if (m_offset >= length) {
            if (m_file && m_file->size() != segment.size) {
                return fail();  // grew while it was read: what went out is not the file
            }
            m_file.reset();
            ++m_index;
            m_offset = 0;
        }
    }
    m_position += filled;
    return filled;
}

}  // namespace transport_wire
