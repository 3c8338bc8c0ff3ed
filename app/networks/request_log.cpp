// Request log lines, built only when someone reads them, never holding a token or a password.
#include "networks/request_log.h"

#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

// The category starts at info level and write() logs at debug level, so request lines stay off
// until the category is enabled for debug.
Q_LOGGING_CATEGORY(lcRequests, "zelto.network.requests", QtInfoMsg)

namespace request_log {

namespace {

const QString kMask = QStringLiteral("***");

// The static inside the function is built at the first call, so setSink() also works while other
// globals are still being initialised.
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> installed;
    return installed;
}

// An installed sink takes the line and the category gets nothing. noquote() keeps Qt from putting
// quotes around the line and escaping those within its JSON.
void write(const QString& line) {
    if (const auto& receiver = sink()) {
        receiver(line);
        return;
    }
    qCDebug(lcRequests).noquote() << line;
}

// isLetterOrNumber() alone accepts letters and digits of every script, hence the ASCII bound.
bool isAsciiLetterOrDigit(QChar c) {
    return c.unicode() < 128 && c.isLetterOrNumber();
}
bool isEmailLocalChar(QChar c) {
    return isAsciiLetterOrDigit(c) || QStringView(u"._%+-").contains(c);
}
bool isDomainChar(QChar c) {
    return isAsciiLetterOrDigit(c) || c == u'.' || c == u'-';
}

// Keeps the first character of each address's local part and its domain: "a***@example.com". One pass:
// the scans around each '@' stop at the next '@', so no character is looked at more than twice.
QString maskEmails(const QString& text) {
    if (!text.contains(u'@')) {
        return text;
    }
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', at + 1)) {
        qsizetype start = at;
        // The scan back stops at `copied`, so text already written out for the previous address is
        // not taken up again.
        while (start > copied && isEmailLocalChar(text[start - 1])) {
            --start;
        }
        qsizetype end = at + 1;
        while (end < text.size() && isDomainChar(text[end])) {
            ++end;
        }
        while (end > at + 1 && (text[end - 1] == u'.' || text[end - 1] == u'-')) {
            --end;  // a sentence's full stop is not part of the domain
        }
        const QStringView domain = QStringView(text).mid(at + 1, end - at - 1);
        // Not an address: nothing before the '@' ("@anna"), a domain starting with a dot, or one
        // without a dot ("anna@home"). `copied` stays put, so the text goes out unchanged with the
        // next piece.
        if (start == at || domain.startsWith(u'.') || !domain.contains(u'.')) {
            continue;
        }
        out += QStringView(text).mid(copied, start - copied);
        out += text[start];
        out += QLatin1String("***@");
        out += domain;
        copied = end;
        at = end - 1;
    }
    if (copied == 0) {
        return text;
    }
    out += QStringView(text).mid(copied);
    return out;
}

// "tel" counts only as the whole key or after an underscore, because a plain search would also
// find it in "hotel". The other words are distinct enough to match anywhere, as in
// "contact_phone_2".
bool namesAPhone(QStringView key) {
    const QString lowered = key.toString().toLower();
    for (const char* word : {"phone", "mobile", "whatsapp", "msisdn", "landline"}) {
        if (lowered.contains(QLatin1String(word))) {
            return true;
        }
    }
    return lowered == u"tel" || lowered.endsWith(QLatin1String("_tel"));
}

// A phone number keeps its country and operator digits and its last two: "+97150***67", "050***67".
std::optional<QString> maskedPhone(QStringView key, QStringView value) {
    const QStringView trimmed = value.trimmed();
    const bool plus = trimmed.startsWith(u'+');
    QString digits;
    for (QChar c : plus ? trimmed.mid(1) : trimmed) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (!QStringView(u" -()").contains(c)) {
            // Any other character means the value is not one phone number as a whole, and
            // redactedValueForLog() goes on to its other masks.
            return std::nullopt;
        }
    }
    // Shorter values are too short for a full number, and international numbers have at most 15
    // digits. Longer runs are left to maskDigitRuns().
    if (digits.size() < 7 || digits.size() > 15) {
        return std::nullopt;
    }
    // Plain digit strings are mostly ids and times; those that read as dialled numbers are masked.
    const bool dialled = plus || digits.startsWith(u'0');
    if (!dialled && !namesAPhone(key)) {
        return std::nullopt;
    }
    // At least three digits stay hidden. "+971501234567" has 12 digits, so it shows five and two:
    // "+97150***67". "0501234567" has 10 and gives "050***67". With seven digits, 3 + 2 shown
    // would hide only two, so the whole value becomes "***".
    const qsizetype head = digits.size() >= 11 ? 5 : 3;
    if (digits.size() < head + 2 + 3) {
        return kMask;
    }
    return (plus ? QStringLiteral("+") : QString()) + digits.left(head) + kMask + digits.right(2);
}

// Card numbers, IBAN digits and the like: a run of twelve or more digits (blanks or dashes between
// groups allowed) shows only its last four, "***1111".
QString maskDigitRuns(const QString& text) {
    // One digit and at least eleven more make twelve. "4111 1111 1111 1111" matches as one run
    // and, with its blanks removed, ends as "***1111".
    static const QRegularExpression run(QStringLiteral("\\d(?:[ \\-]?\\d){11,}"));
    if (!run.match(text).hasMatch()) {
        return text;
    }
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = run.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString digits = match.captured();
        digits.remove(u' ').remove(u'-');
        out += QStringView(text).mid(copied, match.capturedStart() - copied);
        out += kMask + digits.right(4);
        copied = match.capturedEnd();
    }
    out += QStringView(text).mid(copied);
    return out;
}

QString toQString(boost::json::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `key` is the member the value sits under (an array's elements count under the array's key).
void redactInPlace(boost::json::value& value, QStringView key) {
    switch (value.kind()) {
        case boost::json::kind::object:
            for (auto& entry : value.get_object()) {
                const QString member = toQString(entry.key());
                // The whole value goes, whatever its kind: an object or array under a secret key
                // is replaced by the mask without being entered.
                if (isSecretKey(member)) {
                    entry.value() = kMask.toStdString();
                } else {
                    redactInPlace(entry.value(), member);
                }
            }
            return;
        case boost::json::kind::array:
            for (auto& element : value.get_array()) {
                // Elements have no key of their own, so {"phones": ["0501234567"]} is judged under
                // "phones". Objects inside the array use their own member names again.
                redactInPlace(element, key);
            }
            return;
        case boost::json::kind::string: {
            const QString text = toQString(value.get_string());
            const QString shown = redactedValueForLog(key, text);
            if (shown != text) {
                value = shown.toStdString();
            }
            return;
        }
        case boost::json::kind::int64:
        case boost::json::kind::uint64: {
            const QString number = QString::fromStdString(boost::json::serialize(value));
            // A number becomes a string once masked. Under a phone key nothing is shown unless it
            // has a phone's shape: 971501234567 gives "97150***67", 12345 gives "***". Under other
            // keys only long runs change: 1234567890123 gives "***0123", while 42 stays a number.
            if (namesAPhone(key)) {
                value = maskedPhone(key, number).value_or(kMask).toStdString();
            } else if (const QString shown = maskDigitRuns(number); shown != number) {
                value = shown.toStdString();
            }
            return;
        }
        case boost::json::kind::double_:
        case boost::json::kind::bool_:
        case boost::json::kind::null:
            return;
    }
}

QString bodyForLog(const QByteArray& body) {
    constexpr qsizetype kMaximum = 4000;
    // Answers can echo credentials too (a sign-in returns the api_token): a JSON body is redacted, any
    // other body is shown only by its size.
    try {
        // The cut to 4000 characters comes last. A body cut first would no longer parse, and a
        // secret key could be separated from its value.
        boost::json::value decoded = json_read::parse(body);
        return redactedBodyForLog(decoded).left(kMaximum);
    } catch (const std::exception&) {
        return QStringLiteral("<%1 bytes>").arg(body.size());
    }
}

}  // namespace

// The words in the two lists match anywhere in the key, so "api_token_expiry" is masked as well;
// masking too much is the accepted side.
bool isSecretKey(QStringView key) {
    const QString lowered = key.toString().toLower();
    for (const char* word : {"token", "password", "passwd", "secret"}) {
        if (lowered.contains(QLatin1String(word))) {
            return true;
        }
    }
    // One-time codes and their challenges, account numbers and IBANs, card numbers and security codes.
    for (const char* word : {"challenge", "account_no", "account_number", "accountno", "iban", "card_number", "cvc", "cvv"}) {
        if (lowered.contains(QLatin1String(word))) {
            return true;
        }
    }
    // "code" must be the whole key, so "country_code" and "status_code" stay readable.
    if (lowered == u"code" || lowered == u"otp" || lowered.startsWith(QLatin1String("otp_")) ||
        lowered.endsWith(QLatin1String("_otp")) || lowered.startsWith(QLatin1String("otp-"))) {
        return true;
    }
    // "api_key", "X-API-Key", "mapsKey": a key of the configuration or a header carrying one.
    const bool camelCaseKey =
        key.endsWith(QLatin1String("Key")) && key.size() > 3 && key[key.size() - 4].isLower();
    return lowered.endsWith(QLatin1String("_key")) || lowered.endsWith(QLatin1String("-key")) ||
           camelCaseKey || lowered == u"apikey" || lowered == u"authorization" || lowered == u"cookie" ||
           lowered == u"set-cookie";
}

QString redactedValueForLog(QStringView key, const QString& value) {
    if (isSecretKey(key)) {
        return kMask;
    }
    if (std::optional<QString> phone = maskedPhone(key, value)) {
        return *std::move(phone);
    }
    return maskEmails(maskDigitRuns(value));
}

QString redactedHeadersForLog(const HeaderMap& headers) {
    QJsonObject copy;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        // Tested before isSecretKey(), which also matches this header and would show a bare "***".
        const bool isAuthorization =
            it.key().compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0;
        copy.insert(it.key(), isAuthorization         ? QStringLiteral("Bearer ***")
                              : isSecretKey(it.key()) ? kMask
                                                      : it.value());
    }
    return QString::fromUtf8(QJsonDocument(copy).toJson(QJsonDocument::Compact));
}

QString redactedBodyForLog(const boost::json::value& body) {
    // The caller's body is the one being sent or used, so only a copy is masked. The root has no
    // key, so a bare text body is judged by its value alone.
    boost::json::value copy = body;
    redactInPlace(copy, QStringView());
    try {
        return QString::fromStdString(json_write::serialize(copy));
    } catch (const json_write::JsonWriteError&) {
        // A body that cannot be written as JSON costs only its own text; the request being logged
        // goes on.
        return QStringLiteral("<unprintable body>");
    }
}

QString redactedUrlForLog(const QUrl& url) {
    if (!url.hasQuery()) {
        return url.toString();
    }
    QUrlQuery query(url);
    // Fully decoded, or the masks would miss encoded characters: "anna%40example.com" shows its
    // '@' only after decoding.
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    for (auto& [key, value] : items) {
        value = redactedValueForLog(key, value);
    }
    QUrlQuery redacted;
    redacted.setQueryItems(items);
    QUrl copy(url);
    copy.setQuery(redacted);
    return copy.toString();
}

bool isPersonalDataPath(const QString& endpointOrPath) {
    // Matches "booking-kyc/42/invitations" at the start or after a slash, and only at the end of
    // the path: "booking-kyc/42/invitations/7" does not match. A full address is therefore reduced
    // to its path first, as a query after it would defeat the "$".
    static const QRegularExpression kInvitations(QStringLiteral(R"((^|/)booking-kyc/\d+/invitations$)"));
    const QString path =
        endpointOrPath.startsWith(QLatin1String("http")) ? QUrl(endpointOrPath).path() : endpointOrPath;
    return kInvitations.match(path).hasMatch();
}

bool isActive() {
    // In a release build this is a constant false, so the log functions return before any
    // formatting and an installed sink receives nothing.
    if constexpr (!kCompiledIn) {
        return false;
    }
    return sink() != nullptr || lcRequests().isDebugEnabled();
}

void logRequest(const QString& method, const QUrl& url, const HeaderMap& headers,
                const boost::json::value* body) {
    if (!isActive()) {
        return;
    }
    QString line =
        method + u' ' + redactedUrlForLog(url) + QLatin1String(" headers=") + redactedHeadersForLog(headers);
    // For a personal-data path the line is still written with method, address and headers; only
    // the body is left out.
    if (body != nullptr && !isPersonalDataPath(url.path())) {
        line += QLatin1String(" body=") + redactedBodyForLog(*body);
    }
    write(line);
}

void logMultipart(const QUrl& url, const HeaderMap& headers, const QList<QPair<QString, QString>>& fields,
                  const QStringList& fileNames) {
    if (!isActive()) {
        return;
    }
    QJsonObject shownFields;
    // Each value is masked under its field name as a body member would be. A name sent twice
    // appears once, with its last value, since a JSON object holds one value per key.
    for (const auto& [name, value] : fields) {
        shownFields.insert(name, redactedValueForLog(name, value));
    }
    write(QLatin1String("POST multipart ") + redactedUrlForLog(url) + QLatin1String(" headers=") +
          redactedHeadersForLog(headers) + QLatin1String(" fields=") +
          QString::fromUtf8(QJsonDocument(shownFields).toJson(QJsonDocument::Compact)) +
          QLatin1String(" files=") + fileNames.join(u','));
}

void logResponse(const QString& method, const QUrl& url, int status, const QByteArray& body) {
    if (!isActive()) {
        return;
    }
    QString line = method + u' ' + redactedUrlForLog(url) + QLatin1String(" -> ") + QString::number(status);
    // The check comes before bodyForLog(), so such a body is not even parsed for the log.
    if (!isPersonalDataPath(url.path())) {
        line += QLatin1String(" body=") + bodyForLog(body);
    }
    write(line);
}

void setSink(std::function<void(const QString& line)> receiver) {
    // Replaces the previous sink. With an empty function, write() falls back to the category.
    sink() = std::move(receiver);
}

}  // namespace request_log
