// The REST layer's error type and the English and Arabic texts of its codes.
#include "networks/zelto_network_exception.h"

#include <string_view>

namespace network_messages {

namespace {

// Turns error codes into English or Arabic text and builds the exceptions that carry it. The table
// pairs each listed code with its two texts as views over string literals, so it owns nothing and
// needs no set-up at run time. ZeltoNetworkException::fromCode gets its text from textFor and
// hands it to the constructor, which keeps it both as a QString and as UTF-8 in what(). The
// session dialog texts stand outside the table and are picked by the same language flag.
struct CodeText {
    std::u16string_view code;
    std::u16string_view english;
    std::u16string_view arabic;
};

// clang-format off
constexpr CodeText kCodeTexts[] = {
    {u"request_not_accepted", u"Please check the information and try again.", u"يرجى التحقق من المعلومات والمحاولة مرة أخرى."},
    {u"session_expired", u"Your secure session has ended. Please sign in again.", u"انتهت جلستك الآمنة. يرجى تسجيل الدخول مرة أخرى."},
    {u"not_allowed", u"This action is not available for your account.", u"هذا الإجراء غير متاح لحسابك."},
    {u"not_found", u"The requested information is no longer available.", u"المعلومات المطلوبة لم تعد متاحة."},
    {u"too_many_requests", u"Too many requests were sent. Please wait a moment and try again.", u"تم إرسال طلبات كثيرة. انتظر قليلًا ثم حاول مرة أخرى."},
    {u"request_failed", u"The request could not be completed. Please try again.", u"تعذر إكمال الطلب. يرجى المحاولة مرة أخرى."},
    {u"service_temporarily_unavailable", u"ZELTO is temporarily unavailable. Please try again in a moment.", u"خدمة زيلتو غير متاحة مؤقتًا. يرجى المحاولة بعد قليل."},
    {u"operation_not_completed", u"The operation could not be completed. Please try again.", u"تعذر إكمال العملية. يرجى المحاولة مرة أخرى."},
    {u"invalid_response", u"ZELTO received an unexpected response. Please try again.", u"تلقى زيلتو استجابة غير متوقعة. يرجى المحاولة مرة أخرى."},
    {u"session_refreshed_resubmit", u"Your session was refreshed. Review your details and submit again.", u"تم تحديث جلستك. راجع بياناتك ثم أرسلها مرة أخرى."},
    {u"request_timeout", u"This is taking longer than expected. Please try again.", u"تستغرق العملية وقتًا أطول من المتوقع. يرجى المحاولة مرة أخرى."},
    {u"secure_connection_failed", u"A secure connection could not be established. Please try again.", u"تعذر إنشاء اتصال آمن. يرجى المحاولة مرة أخرى."},
    {u"offline", u"You appear to be offline. Check your connection and try again.", u"يبدو أنك غير متصل بالإنترنت. تحقق من الاتصال وحاول مرة أخرى."},
    {u"network_unavailable", u"ZELTO could not connect right now. Please try again shortly.", u"تعذر على زيلتو الاتصال الآن. يرجى المحاولة بعد قليل."},
    {u"connection_interrupted", u"The connection was interrupted. Please try again.", u"انقطع الاتصال. يرجى المحاولة مرة أخرى."},
    {u"upload_timeout", u"The upload is taking longer than expected. Please try again.", u"يستغرق الرفع وقتًا أطول من المتوقع. يرجى المحاولة مرة أخرى."},
    {u"upload_failed", u"The upload could not be completed. Please try again.", u"تعذر إكمال الرفع. يرجى المحاولة مرة أخرى."},
    {u"response_too_large", u"ZELTO received an answer that is too large to use. Please try again later.", u"تلقى زيلتو استجابة أكبر من أن تُستخدم. يرجى المحاولة لاحقًا."},
    {u"request_cancelled", u"The request was cancelled.", u"تم إلغاء الطلب."},
};
// clang-format on

QString fromView(std::u16string_view text) {
    // Copies the characters, so the result does not depend on the view. The length is passed
    // explicitly because a view does not promise a terminating zero.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Also the fallback of textFor, so a change of wording here shows for every code outside the table
// too.
QString unverifiedRequestText(bool arabic) {
    return arabic ? QStringLiteral("تعذر على هذه الخدمة التحقق من الطلب. يرجى المحاولة مرة أخرى.")
                  : QStringLiteral("This service could not verify the request. Please try again.");
}

// Scans the table from the top and returns the first row whose code matches exactly, case
// included: "offline" finds its row, "Offline" does not. A code constant added to the header
// without a row here raises no error; it quietly gets the fallback text, as does an empty code.
QString textFor(const QString& code, bool arabic) {
    for (const CodeText& entry : kCodeTexts) {
        // Wraps the row's characters in a view for the comparison, so no QString is allocated for
        // the rows passed over.
        if (QStringView(entry.code.data(), static_cast<qsizetype>(entry.code.size())) == code) {
            return fromView(arabic ? entry.arabic : entry.english);
        }
    }
    return unverifiedRequestText(arabic);
}

QString pleaseLoginAgain(bool arabic) {
    return arabic ? QStringLiteral("يرجى تسجيل الدخول مرة أخرى") : QStringLiteral("Please Login Again");
}

QString sessionExpiredTitle(bool arabic) {
    return arabic ? QStringLiteral("انتهت الجلسة") : QStringLiteral("Session expired");
}

// Worded separately from the table's "session_expired" row, so editing one leaves the other as it
// was.
QString sessionExpiredBody(bool arabic) {
    return arabic ? QStringLiteral("انتهت جلستك الآمنة. يرجى تسجيل الدخول مرة أخرى للمتابعة.")
                  : QStringLiteral(
                        "Your secure session ended, so we need you to sign in again before continuing.");
}

QString sessionExpiredButton(bool arabic) {
    return arabic ? QStringLiteral("الانتقال إلى تسجيل الدخول") : QStringLiteral("Go to sign in");
}

}  // namespace network_messages

// The base class is initialised before the members, so what() takes its UTF-8 copy of the message
// before the message is moved into m_message. The code is stored as given, without a check against
// the table.
ZeltoNetworkException::ZeltoNetworkException(QString code, QString message, std::optional<int> statusCode,
                                             std::optional<QString> requestId)
    : std::runtime_error(message.toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_statusCode(statusCode),
      m_requestId(std::move(requestId)) {}

// An unlisted code is kept even though its text is the fallback: fromCode("some_code", false, 401)
// has code() "some_code" and the "could not verify the request" message, so callers can still test
// for it.
ZeltoNetworkException ZeltoNetworkException::fromCode(const QString& code, bool arabic,
                                                      std::optional<int> statusCode,
                                                      std::optional<QString> requestId) {
    return ZeltoNetworkException(code, network_messages::textFor(code, arabic), statusCode,
                                 std::move(requestId));
}

QString ZeltoNetworkException::toString() const {
    const QString status = m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("no status");
    // The three texts are filled in by one arg() call, so a "%1" inside the code or message is not
    // replaced in turn. Without a status the result reads "ZeltoNetworkException(offline, no
    // status): ..."; the request id is not part of it.
    return QStringLiteral("ZeltoNetworkException(%1, %2): %3").arg(m_code, status, m_message);
}

// toStdString gives UTF-8, which message() decodes again, so Arabic text survives the round trip.
// This type does not derive from ZeltoNetworkException: a handler for that one lets it pass, while
// a std::runtime_error handler catches both.
SessionEndedError::SessionEndedError(const QString& message) : std::runtime_error(message.toStdString()) {}
