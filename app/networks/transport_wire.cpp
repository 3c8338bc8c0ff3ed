// The wire under the REST transport: request checks and headers, answer intake, multipart encoding.
#include "networks/transport_wire.h"

#include "networks/multipart_request.h"
#include "networks/request_log.h"
#include "networks/rest_transport.h"
#include "networks/transport_failure.h"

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
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        throw TransportFailure(TransportFailure::Kind::InvalidAddress,
                               QStringLiteral("No host specified in URI %1").arg(url.toString()));
    }
    if (isPlaceholderHost(url.host())) {
        throw TransportFailure(TransportFailure::Kind::InvalidAddress,
                               QStringLiteral("The placeholder address %1 never resolves").arg(url.toString()));
    }
}

// Copies the headers onto the request in lower case, and into `sent` when someone looks at what went
// out. The bearer token stays home when the destination is not encrypted (plain http to another machine).
void applyHeaders(QNetworkRequest& request, const HeaderMap& headers, bool secure, bool skipContentType,
                  HeaderMap* sent) {
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QString name = it.key().toLower();
        if ((!secure && name == u"authorization") || (skipContentType && name == u"content-type")) {
            continue;
        }
        request.setRawHeader(name.toLatin1(), it.value().toUtf8());
        if (sent != nullptr) {
            sent->insert(name, it.value());
        }
    }
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect to another origin would carry the bearer token along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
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

// Takes `reply`'s body as it arrives and aborts it once the answer is known to be longer than
// `maxBytes`: by the announced Content-Length as soon as the head arrives, else by what has arrived
// (a chunked or endless body). Without a read-buffer limit Qt's HTTP thread keeps reading a fast body
// into memory of its own without handing any of it over; with one it hands over each read, and taking
// it at once lets it read on. What is held stays within the cap plus one read.
std::shared_ptr<const BodyIntake> takeBody(QNetworkReply* reply, qint64 maxBytes) {
    constexpr qint64 kHandOverBytes = 1 << 20;
    const qint64 readBuffer = std::min(maxBytes + 1, kHandOverBytes);
    reply->setReadBufferSize(readBuffer);
    auto intake = std::make_shared<BodyIntake>();
    const QPointer<QNetworkReply> guarded(reply);
    // A request with a body starts on Qt's HTTP thread only from the event loop, after the call above,
    // which then does not reach it: said again once it has started, before any answer can arrive.
    QMetaObject::invokeMethod(
        reply,
        [guarded, readBuffer] {
            if (guarded) {
                guarded->setReadBufferSize(readBuffer);
            }
        },
        Qt::QueuedConnection);
    const auto cut = [guarded, intake] {
        if (guarded && !guarded->isFinished() && !intake->tooLarge) {
            intake->tooLarge = true;
            intake->body.clear();
            guarded->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [guarded, maxBytes, readBuffer, cut] {
        // And once more with the head, should the HTTP thread have started later still.
        if (guarded) {
            guarded->setReadBufferSize(readBuffer);
        }
        bool known = false;
        const qint64 announced =
            guarded ? guarded->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
        if (known && announced > maxBytes) {
            cut();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [guarded, intake, maxBytes, cut] {
        if (!guarded || intake->tooLarge) {
            return;
        }
        intake->body += guarded->readAll();
        if (intake->body.size() > maxBytes) {
            cut();
        }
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

// multipart/form-data: the text fields, then the file parts, each under its own boundary line.
QByteArray encodeMultipart(const MultipartRequest& multipart, const QByteArray& boundary) {
    const QByteArray delimiter = "--" + boundary + "\r\n";
    QByteArray body;
    for (const auto& [fieldName, value] : multipart.fields) {
        body += delimiter;
        body += "Content-Disposition: form-data; name=\"" + escapeDispositionValue(fieldName).toUtf8() +
                "\"\r\n\r\n";
        body += value.toUtf8();
        body += "\r\n";
    }
    for (const MultipartFile& file : multipart.files) {
        body += delimiter;
        body += "Content-Disposition: form-data; name=\"" + escapeDispositionValue(file.field).toUtf8() +
                "\"; filename=\"" + escapeDispositionValue(file.fileName).toUtf8() + "\"\r\n";
        body += "Content-Type: " + file.contentType + "\r\n\r\n";
        body += file.bytes;
        body += "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

}  // namespace transport_wire
