// Look-ups on recorded requests and the multipart/form-data reader behind RecordedRequest::parts.
#include "http_stub/recorded_request.h"

#include <boost/json.hpp>

#include <string_view>

namespace {

// Answers questions about a recorded request and splits multipart bodies into parts. Look-ups are
// linear scans that return the first match, and header names are compared without regard to case,
// while query and part names must match exactly. The multipart reader takes the boundary from the
// Content-Type value, cuts the body at each delimiter, and uses the same header look-up and
// parameter parser to fill in each part's name, file name and type. Nothing is cached, so each
// look-up reads the lists as they stand.
bool sameName(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray firstHeader(const RawHeaders& headers, QByteArrayView name) {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return {};
}

// The parameters after the first ';' of a header value (`form-data; name="a"; filename="b.txt"`), with
// names lower-cased and quoted values unescaped.
QList<QPair<QByteArray, QByteArray>> headerParameters(const QByteArray& value) {
    QList<QPair<QByteArray, QByteArray>> params;
    qsizetype pos = value.indexOf(';');
    if (pos < 0) {
        return params;
    }
    ++pos;
    const qsizetype size = value.size();
    while (pos < size) {
        // Skipping repeated semicolons along with blanks means that ";; a=1" yields one parameter.
        while (pos < size && (value[pos] == ' ' || value[pos] == '\t' || value[pos] == ';')) {
            ++pos;
        }
        const qsizetype nameStart = pos;
        while (pos < size && value[pos] != '=' && value[pos] != ';') {
            ++pos;
        }
        const QByteArray name = value.mid(nameStart, pos - nameStart).trimmed().toLower();
        QByteArray paramValue;
        if (pos < size && value[pos] == '=') {
            ++pos;
            if (pos < size && value[pos] == '"') {
                ++pos;
                while (pos < size && value[pos] != '"') {
                    // A backslash makes the next character literal, so "a\"b" in quotes reads as
                    // a"b. A backslash at the very end has nothing to escape and is kept.
                    if (value[pos] == '\\' && pos + 1 < size) {
                        ++pos;
                    }
                    paramValue.append(value[pos]);
                    ++pos;
                }
                // With an unclosed quote this moves pos one past size, which is harmless because
                // every later read first checks pos < size.
                ++pos;  // the closing quote
                // Text between the closing quote and the next semicolon is dropped.
                while (pos < size && value[pos] != ';') {
                    ++pos;
                }
            } else {
                const qsizetype valueStart = pos;
                while (pos < size && value[pos] != ';') {
                    ++pos;
                }
                paramValue = value.mid(valueStart, pos - valueStart).trimmed();
            }
        }
        if (!name.isEmpty()) {
            params.append({name, paramValue});
        }
    }
    return params;
}

// Parameter names were lower-cased while parsing and are compared exactly here, so name must be
// given in lower case. The first of several equal names wins.
QByteArray parameter(const QByteArray& headerValue, QByteArrayView name) {
    for (const auto& [key, value] : headerParameters(headerValue)) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

RawHeaders parsePartHeaders(QByteArrayView block) {
    RawHeaders headers;
    // Lines are split at the line feed alone; trimming removes the carriage return left at the end
    // of each value.
    for (const QByteArray& line : block.toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon or with nothing before it. Splitting at the first colon
        // keeps later ones in the value.
        if (colon <= 0) {
            continue;
        }
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

}  // namespace

QByteArray RecordedPart::header(QByteArrayView name) const {
    return firstHeader(headers, name);
}

QByteArray RecordedRequest::header(QByteArrayView name) const {
    return firstHeader(headers, name);
}

// Tells a header sent with an empty value from one that is absent, which header() cannot do.
bool RecordedRequest::hasHeader(QByteArrayView name) const {
    for (const auto& entry : headers) {
        if (sameName(entry.first, name)) {
            return true;
        }
    }
    return false;
}

QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            values.append(value);
        }
    }
    return values;
}

QString RecordedRequest::queryItem(QStringView name) const {
    for (const auto& [key, value] : queryItems) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool RecordedRequest::hasQueryItem(QStringView name) const {
    for (const auto& entry : queryItems) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

// The pointer leads into parts, so it is valid only while the request lives and that list is
// unchanged.
const RecordedPart* RecordedRequest::part(QStringView name) const {
    for (const auto& candidate : parts) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

boost::json::value RecordedRequest::jsonBody() const {
    return boost::json::parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

namespace loopback_detail {

QByteArray multipartBoundary(const QByteArray& contentType) {
    return parameter(contentType, "boundary");
}

QList<RecordedPart> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<RecordedPart> parts;
    if (boundary.isEmpty()) {
        return parts;
    }
    const QByteArray delimiter = QByteArray("--") + boundary;
    // The line break before a delimiter belongs to the delimiter, so it is not counted as content.
    // The first delimiter is searched for without it because it may open the body.
    const QByteArray nextDelimiter = QByteArray("\r\n") + delimiter;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0) {
        return parts;
    }
    pos += delimiter.size();
    // On each turn pos stands just after a delimiter. With boundary "b", the body
    // "--b\r\n\r\nhi\r\n--b--" starts at pos 3, has content from 7 to 9, and moves pos to 14,
    // where "--" ends the loop.
    for (;;) {
        // After a delimiter: "--" ends the body, otherwise the rest of the line is padding.
        if (body.mid(pos, 2) == "--") {
            break;
        }
        const qsizetype lineEnd = body.indexOf("\r\n", pos);
        if (lineEnd < 0) {
            break;
        }
        const qsizetype headersStart = lineEnd + 2;
        qsizetype contentStart = 0;
        RecordedPart part;
        // A part without headers has its blank line right here. Searching for a double line break
        // instead would run on into the content.
        if (body.mid(headersStart, 2) == "\r\n") {
            contentStart = headersStart + 2;
        } else {
            const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
            if (headersEnd < 0) {
                break;
            }
            part.headers =
                parsePartHeaders(QByteArrayView(body).sliced(headersStart, headersEnd - headersStart));
            contentStart = headersEnd + 4;
        }
        const qsizetype contentEnd = body.indexOf(nextDelimiter, contentStart);
        // A part counts only once the delimiter after it is found, so a cut-off last part is left
        // out.
        if (contentEnd < 0) {
            break;
        }
        const QByteArray disposition = part.header("Content-Disposition");
        part.name = QString::fromUtf8(parameter(disposition, "name"));
        part.fileName = QString::fromUtf8(parameter(disposition, "filename"));
        part.contentType = part.header("Content-Type");
        part.body = body.mid(contentStart, contentEnd - contentStart);
        parts.append(std::move(part));
        pos = contentEnd + nextDelimiter.size();
    }
    return parts;
}

}  // namespace loopback_detail
