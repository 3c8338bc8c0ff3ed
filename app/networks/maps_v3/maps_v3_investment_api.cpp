// The investment evidence and analysis requests of the third-generation map's client.
#include "networks/maps_v3/maps_v3_investment_api.h"

#include "networks/maps_v3/maps_v3_api.h"
#include "utils/json_read.h"

#include <QUrl>

#include <algorithm>

#include <boost/json/value.hpp>

namespace msg = maps_v3_messages;

namespace maps_v3_api {

// Takes a pointer so that the result of if_contains can be passed straight in: a missing key
// (null) and a value of another type both give an empty list. Elements that are not strings are
// skipped without rejecting the rest.
QStringList mapsV3AnalysisParagraphs(const boost::json::value* value) {
    QStringList paragraphs;
    if (value == nullptr || !value->is_array()) {
        return paragraphs;
    }
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_string()) {
            const QString text = QString::fromUtf8(element.get_string().data(),
                                                   static_cast<qsizetype>(element.get_string().size()));
            // Trimming serves the test alone; the text is kept with its own spaces, so " a " stays
            // " a " while "  " is dropped.
            if (!text.trimmed().isEmpty()) {
                paragraphs.append(text);
            }
        }
    }
    return paragraphs;
}

namespace {

// True as soon as one object element of the list passes the test. A missing key, a value that is
// not an array and an empty array all give false, and elements that are not objects are passed
// over.
bool someObject(const boost::json::value* list, const auto& test) {
    if (list == nullptr || !list->is_array()) {
        return false;
    }
    for (const boost::json::value& element : list->get_array()) {
        if (const boost::json::object* object = element.if_object(); object != nullptr && test(*object)) {
            return true;
        }
    }
    return false;
}

// Goes through the same reader that extracts the paragraphs, so a list of blank texts such as ["",
// " "] counts as having none.
bool hasParagraphs(const boost::json::object& object) {
    return !mapsV3AnalysisParagraphs(object.if_contains("paragraphs")).isEmpty();
}

// The comparison is exact and case-sensitive: "Pending" does not equal "pending", and a missing or
// non-string value is false rather than an error.
bool textIs(const boost::json::object& object, std::string_view key, std::string_view expected) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_string() && value->get_string() == expected;
}

}  // namespace

// One of the four forms is enough. A form that is missing, blank or of the wrong type does not
// reject the answer; the check moves on to the next. requestInvestment uses this to tell a usable
// 200 analysis from a malformed one.
bool mapsV3HasInvestmentAnalysisContent(const boost::json::object& answer) {
    if (const boost::json::value* text = answer.if_contains("investmentBriefText"); text != nullptr && text->is_string()) {
        if (!QString::fromUtf8(text->get_string().data(), static_cast<qsizetype>(text->get_string().size()))
                 .trimmed()
                 .isEmpty()) {
            return true;
        }
    }
    // Having a key is what counts, not its value: {"title": null} is content, {} is not.
    if (const boost::json::value* brief = answer.if_contains("brief");
        brief != nullptr && brief->is_object() && !brief->get_object().empty()) {
        return true;
    }
    if (someObject(answer.if_contains("sections"), hasParagraphs)) {
        return true;
    }
    // Looks two lists deep: the objects of "assessments", then the objects of each one's "plans",
    // until a plan with a non-blank paragraph is found.
    return someObject(answer.if_contains("assessments"), [](const boost::json::object& assessment) {
        return someObject(assessment.if_contains("plans"), hasParagraphs);
    });
}

// requestInvestment asks this for a 404 as well as a 200, so an analysis still being prepared
// reaches the caller as an answer and not as a failure.
bool mapsV3AnalysisPending(const boost::json::object& answer) {
    return textIs(answer, "status", "pending") || textIs(answer, "status", "refreshing");
}

QString investmentBase(const QString& publicBase) {
    QString base = publicBase;
    // The slashes have to go first, or the suffix test below would miss a base that ends in one:
    // "/api/maps/v2//" becomes "/api/maps/v2" and then "/api".
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    if (base.endsWith(QLatin1String("/maps/v2"))) {
        // 8 is the length of "/maps/v2"; the two must change together. A base without that ending
        // loses only its trailing slashes.
        base.chop(8);
    }
    return base;
}

}  // namespace maps_v3_api

namespace {

// The status stays empty when there is no usable HTTP status to report, and `retryable` tells the
// caller whether the same request may succeed later.
MapsV3ApiException investmentFailure(const char* message, std::optional<int> status, bool retryable) {
    return MapsV3ApiException(QString::fromUtf8(message), status, retryable);
}

// 1 to 200 characters without a control character; not trimmed.
bool validInvestmentId(const QString& id) {
    if (id.isEmpty() || id.size() > 200) {
        return false;
    }
    return std::none_of(id.begin(), id.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The parameters are taken by value because the coroutine goes on using them after it has been
// suspended, when a caller's references could be gone. It checks the id, sends the GET, parses the
// body and then judges status and shape together; each HTTP failure leaves as a
// MapsV3ApiException.
QCoro::Task<boost::json::object> requestInvestment(std::shared_ptr<MapsV3Http> http, QString base, QString projectId,
                                                   bool analysis, std::shared_ptr<MapsV3CancelToken> cancel) {
    // Nothing is sent for a bad id; the 400 is set here, not by the service.
    if (!validInvestmentId(projectId)) {
        throw investmentFailure(msg::kInvalidId, 400, false);
    }
    MapsV3HttpRequest request;
    request.url = QUrl(base + (analysis ? QStringLiteral("/investment-analysis") : QStringLiteral("/investment-evidence")));
    // The id is percent-encoded first, so "a&b" travels as "a%26b" and cannot start a second
    // parameter. StrictMode makes QUrl take the text as already encoded instead of trying to
    // repair it.
    request.url.setQuery(QStringLiteral("projectId=") + QString::fromLatin1(QUrl::toPercentEncoding(projectId)),
                         QUrl::StrictMode);
    request.connectTimeout = std::chrono::milliseconds(10'000);
    request.receiveTimeout = std::chrono::milliseconds(30'000);
    request.cancel = cancel;
    MapsV3HttpAnswer answer;
    try {
        QCoro::Task<MapsV3HttpAnswer> sending = http->get(request);
        answer = co_await std::move(sending);
    } catch (const MapsV3HttpFailure&) {
        // No status came back, so none is reported, and the failure is marked as worth retrying.
        // Exceptions of other types are not translated and pass through to the awaiting caller.
        throw investmentFailure(msg::kInvestmentUnavailable, std::nullopt, true);
    }
    // A number outside 100 to 599 is no HTTP status, so it is handled like a request without an
    // answer.
    if (answer.status < 100 || answer.status > 599) {
        throw investmentFailure(msg::kInvestmentUnavailable, std::nullopt, true);
    }
    // An error page that is not JSON is still an error of its status, not a malformed answer.
    std::optional<boost::json::object> object;
    bool unreadable = false;
    try {
        boost::json::value value = json_read::parse(answer.body);
        // Valid JSON that is not an object, such as [1], leaves `object` empty without setting
        // `unreadable`; the 200 branch therefore tests both.
        if (value.is_object()) {
            object = std::move(value.get_object());
        }
    } catch (const json_read::JsonReadError&) {
        unreadable = true;
    }
    // Only the analysis request reads a 404 this way, and only with a pending status in the body.
    // It has to come before the final throw, which would turn the 404 into a failure.
    if (analysis && answer.status == 404 && object && maps_v3_api::mapsV3AnalysisPending(*object)) {
        co_return std::move(*object);
    }
    if (answer.status == 200) {
        if (!object || unreadable) {
            throw investmentFailure(msg::kInvestmentMalformed, std::nullopt, false);
        }
        // The id in the answer must be a string equal to the one asked for; a numeric projectId
        // counts as different.
        const boost::json::value* id = object->if_contains("projectId");
        const bool sameId = id != nullptr && id->is_string() && QString::fromUtf8(id->get_string().data(),
                                                                                    static_cast<qsizetype>(id->get_string().size())) == projectId;
        if (id != nullptr && !sameId) {
            throw investmentFailure(msg::kInvestmentMalformed, std::nullopt, false);
        }
        // Starting from sameId means that an answer without any projectId is refused too.
        bool wellFormed = sameId;
        // A 200 analysis needs something to show or a pending status: {"projectId": "p1",
        // "status": "ready"} alone is malformed.
        if (analysis) {
            wellFormed = wellFormed && (maps_v3_api::mapsV3HasInvestmentAnalysisContent(*object) ||
                                        maps_v3_api::mapsV3AnalysisPending(*object));
        } else {
            const boost::json::value* subject = object->if_contains("subject");
            const boost::json::value* comparisons = object->if_contains("comparisons");
            // Only the outer shape is checked: "subject" must be an object and "comparisons" an
            // array, which may be empty.
            wellFormed = wellFormed && subject != nullptr && subject->is_object() && comparisons != nullptr &&
                         comparisons->is_array();
        }
        if (!wellFormed) {
            throw investmentFailure(msg::kInvestmentMalformed, std::nullopt, false);
        }
        co_return std::move(*object);
    }
    // Reached by each status other than 200, apart from the pending 404. The status is passed on,
    // and only server errors are retryable: 503 is, 404 is not.
    throw investmentFailure(msg::kInvestmentUnavailable, answer.status, answer.status >= 500);
}

}  // namespace

// Not a coroutine itself: it reads http() and the public base now and hands them over by value, so
// the running request does not refer back to this object.
QCoro::Task<boost::json::object> MapsV3Api::investment(QString projectId, bool analysis,
                                                       std::shared_ptr<MapsV3CancelToken> cancel) {
    return requestInvestment(http(), maps_v3_api::investmentBase(publicBase()), std::move(projectId), analysis,
                             std::move(cancel));
}

// The `analysis` flag is the only difference between the two public requests; it picks the path
// and the checks made on the answer.
QCoro::Task<boost::json::object> MapsV3Api::investmentEvidence(QString projectId,
                                                               std::shared_ptr<MapsV3CancelToken> cancel) {
    return investment(std::move(projectId), false, std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::investmentAnalysis(QString projectId,
                                                               std::shared_ptr<MapsV3CancelToken> cancel) {
    return investment(std::move(projectId), true, std::move(cancel));
}
