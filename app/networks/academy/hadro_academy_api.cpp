// The academy catalogue's records and client.
#include "networks/academy/hadro_academy_api.h"

#include "networks/academy/academy_http.h"
#include "networks/academy/academy_values.h"
#include "networks/failure_text.h"
#include "utils/clock.h"

#include <boost/json.hpp>

#include <QUrl>

namespace {

using academy_values::firstPresent;

// Fetches the course and program lists over HTTP and turns the answers into records. A fetch
// builds its address with catalogueUri, sends it through safeRequest, lets ensureSuccess reject a
// bad status, takes the list out with extractEntries and hands each entry to the record's
// fromJson. The record readers accept several key spellings per field and leave a default where
// none is present, so one odd entry does not fail the list. Failures to get an answer and rejected
// answers both end as HadroApiException, with or without a status. The client holds only its
// configuration.
QString firstNonEmpty(const QString& english, const QString& arabic) {
    const QString trimmed = english.trimmed();
    return trimmed.isEmpty() ? arabic.trimmed() : trimmed;
}

// Blank parts are dropped before joining, so no separator is left hanging: "Dubai" with a blank
// venue gives "Dubai".
QString joinedPlace(const std::optional<QString>& city, const std::optional<QString>& venue) {
    QStringList parts;
    for (const auto& part : {city, venue}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(QStringLiteral(" - "));
}

// The address of a path on the base: the two joined as text; one that does not parse fails before any
// request.
QUrl catalogueUri(const QString& base, const QString& path) {
    // The path is appended, not resolved against the base, so a path already in the base is kept.
    // Strict mode refuses malformed characters instead of repairing them.
    const QUrl url(base + path, QUrl::StrictMode);
    // QUrl accepts a relative address as valid. An empty base would leave just
    // "/api/zelto-academy/courses", which only the scheme and host tests catch.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        throw std::invalid_argument("The Academy address is not a valid address: " + QString(base + path).toStdString());
    }
    return url;
}

// The parameters are taken by value because the coroutine still needs `failure` after it has been
// suspended. Only NoAnswer is translated; an answer with an error status comes back normally and
// is left to ensureSuccess.
QCoro::Task<academy_http::Answer> safeRequest(QUrl url, std::chrono::milliseconds timeout, QString failure) {
    try {
        auto sending = academy_http::get(std::move(url), timeout);
        // The await has to stay inside the try block, since the request's exception is rethrown at
        // this point.
        co_return co_await std::move(sending);
    } catch (const academy_http::NoAnswer& refused) {
        // The session is withheld from plain http to another computer: say why, not only what failed.
        throw HadroApiException(std::nullopt, refused.cause() == academy_http::NoAnswer::Cause::insecure
                                                  ? network_failure::httpsRequired()
                                                  : failure);
    }
}

// Call this before reading the list: an error body holds no entries and would otherwise pass for
// an empty list.
void ensureSuccess(const academy_http::Answer& answer, const QString& fallback) {
    if (answer.status >= 200 && answer.status <= 299) {
        return;
    }
    // The provider's own words win over the fallback. With status 422 and {"message": "Course is
    // full"} the user sees "Course is full"; an HTML error page decodes to "raw" alone, yields no
    // message and gives the fallback.
    const QString message = HadroAcademyApi::providerMessage(HadroAcademyApi::decodeObject(answer.body)).trimmed();
    throw HadroApiException(answer.status, message.isEmpty() ? fallback : message);
}

// Entries that are not objects are skipped: [{...}, null, 5] gives one entry. The objects are
// copied, so the result does not depend on the parsed document, which the caller drops.
std::vector<boost::json::object> objectsIn(const boost::json::array& list) {
    std::vector<boost::json::object> entries;
    for (const auto& entry : list) {
        if (entry.is_object()) {
            entries.push_back(entry.get_object());
        }
    }
    return entries;
}

}  // namespace

// ---- Records -------------------------------------------------------------------------------------

HadroCourse HadroCourse::fromJson(const boost::json::object& json) {
    HadroCourse course;
    // The more specific keys come first: with both "courseID": 12 and "id": 3 the id is 12. With
    // no key at all it is 0.
    course.id = AcademyCast::intValue(firstPresent(json, {"courseID", "courseId", "CourseID", "ID", "id"}));
    course.code = AcademyCast::string(firstPresent(json, {"courseCode", "course_code", "code"}));
    // Keys without a language, such as "name" and "title", come last and fill the English field.
    course.nameEn = AcademyCast::string(
        firstPresent(json, {"courseName_en", "course_name_en", "courseNameEn", "name_en", "name", "title"}));
    course.nameAr =
        AcademyCast::string(firstPresent(json, {"courseName_ar", "course_name_ar", "courseNameAr", "name_ar"}));
    course.imageUrl = AcademyCast::string(firstPresent(json, {"imageURL", "image_url", "image", "thumbnail"}));
    course.categoryEn =
        AcademyCast::string(firstPresent(json, {"categoryTitle_en", "category_en", "category", "categoryName"}));
    course.categoryAr = AcademyCast::string(firstPresent(json, {"categoryTitle_ar", "category_ar"}));
    course.price = AcademyCast::numValue(firstPresent(json, {"price", "Price"}));
    // Reads as 0 when absent, which hasDiscount takes as no discount.
    course.oldPrice = AcademyCast::numValue(firstPresent(json, {"oldPrice", "old_price", "compare_at_price"}));
    course.hasExam = AcademyCast::boolValue(firstPresent(json, {"hasExam", "has_exam", "with_exam"}));
    course.examPrice = AcademyCast::numValue(firstPresent(json, {"examPrice", "exam_price"}));
    course.upcomingPrograms =
        AcademyCast::intValue(firstPresent(json, {"upcomingPrograms", "upcoming_programs", "program_count"}));
    course.creditHours = AcademyCast::numValue(firstPresent(json, {"creditHours", "credit_hours"}));
    course.descriptionEn = AcademyCast::string(
        firstPresent(json, {"description_en", "descriptionEn", "description", "courseDescription_en"}));
    course.descriptionAr =
        AcademyCast::string(firstPresent(json, {"description_ar", "descriptionAr", "courseDescription_ar"}));
    return course;
}

// The choice is made field by field, so a course can show an English name beside an Arabic
// category.
QString HadroCourse::displayName() const { return firstNonEmpty(nameEn, nameAr); }
QString HadroCourse::displayCategory() const { return firstNonEmpty(categoryEn, categoryAr); }
QString HadroCourse::description() const { return firstNonEmpty(descriptionEn, descriptionAr); }
// Both prices are compared as doubles because either may be an integer or a real. 500 before and
// 400 now is a discount; equal prices are not.
bool HadroCourse::hasDiscount() const {
    return oldPrice.toDouble() > 0 && oldPrice.toDouble() > price.toDouble();
}

HadroProgram HadroProgram::fromJson(const boost::json::object& json) {
    HadroProgram program;
    program.id = AcademyCast::intValue(firstPresent(json, {"programID", "programId", "program_id", "ID", "id"}));
    program.instructorEn =
        AcademyCast::string(firstPresent(json, {"instructors_en", "instructor_en", "instructor", "teacher"}));
    program.instructorAr = AcademyCast::string(firstPresent(json, {"instructors_ar", "instructor_ar"}));
    program.typeEn = AcademyCast::string(firstPresent(json, {"courseType_en", "course_type_en", "type_en"}));
    program.typeAr = AcademyCast::string(firstPresent(json, {"courseType_ar", "course_type_ar", "type_ar"}));
    program.price = AcademyCast::numValue(firstPresent(json, {"price", "Price"}));
    // These spellings are matched exactly against the payload, so keep each as it stands. Without
    // any of them the count is 0 and canEnroll is false.
    program.availableSeats =
        AcademyCast::intValue(firstPresent(json, {"avaiableSeats", "availableSeats", "available_seats", "seats"}));
    program.startDate = AcademyCast::dateValue(firstPresent(json, {"startDate", "start_date"}));
    program.endDate = AcademyCast::dateValue(firstPresent(json, {"endDate", "end_date"}));
    // An unreadable date becomes none, just like an absent one, and isRegistrationClosed then
    // reports the registration as open.
    program.lastDateToRegister = AcademyCast::dateValue(
        firstPresent(json, {"lastDateToRegister", "last_date_to_register", "registration_deadline"}));
    // The text is trimmed before its tags are replaced, so a trailing <br> leaves a line feed in
    // the field; displayTiming trims it away.
    program.timingEn = AcademyCast::cleanHtmlBreaks(
        AcademyCast::string(firstPresent(json, {"courseTiming_en", "course_timing_en", "timing_en", "timing"})));
    program.timingAr = AcademyCast::cleanHtmlBreaks(
        AcademyCast::string(firstPresent(json, {"courseTiming_ar", "course_timing_ar", "timing_ar"})));
    program.languageEn = AcademyCast::string(
        firstPresent(json, {"courseLanguages_en", "course_languages_en", "language_en", "language"}));
    program.languageAr =
        AcademyCast::string(firstPresent(json, {"courseLanguages_ar", "course_languages_ar", "language_ar"}));
    // Place texts are optional: a blank one becomes none, and joinedPlace leaves it out.
    program.cityEn = AcademyCast::nullableString(firstPresent(json, {"courseCity_en", "course_city_en", "city_en"}));
    program.cityAr = AcademyCast::nullableString(firstPresent(json, {"courseCity_ar", "course_city_ar", "city_ar"}));
    program.locationEn = AcademyCast::nullableString(
        firstPresent(json, {"courseLocation_en", "course_location_en", "location_en", "location"}));
    program.locationAr =
        AcademyCast::nullableString(firstPresent(json, {"courseLocation_ar", "course_location_ar", "location_ar"}));
    program.hasExam = AcademyCast::boolValue(firstPresent(json, {"hasExam", "has_exam"}));
    program.examPrice = AcademyCast::numValue(firstPresent(json, {"examPrice", "exam_price"}));
    return program;
}

QString HadroProgram::displayInstructor() const { return firstNonEmpty(instructorEn, instructorAr); }
QString HadroProgram::displayType() const { return firstNonEmpty(typeEn, typeAr); }
QString HadroProgram::displayTiming() const { return firstNonEmpty(timingEn, timingAr); }
QString HadroProgram::displayLanguage() const { return firstNonEmpty(languageEn, languageAr); }

// The two languages are never mixed. An English city alone is shown without the Arabic venue; the
// Arabic pair is used only when both English parts are missing or blank.
QString HadroProgram::displayLocation() const {
    const QString english = joinedPlace(cityEn, locationEn);
    return english.isEmpty() ? joinedPlace(cityAr, locationAr) : english;
}

QString HadroProgram::titleEn() const { return QStringLiteral("Program #") + QString::number(id); }

bool HadroProgram::isRegistrationClosed() const { return isRegistrationClosed(dart::DartDateTime::now()); }

// The comparison is strict: at the exact moment of the deadline the registration is still open.
bool HadroProgram::isRegistrationClosed(const dart::DartDateTime& now) const {
    return lastDateToRegister.has_value() && now.isAfter(*lastDateToRegister);
}

bool HadroProgram::canEnroll() const { return canEnroll(dart::DartDateTime::now()); }

// Takes the time from the caller, so that several programs can be judged against the same moment.
bool HadroProgram::canEnroll(const dart::DartDateTime& now) const {
    return availableSeats >= 1 && !isRegistrationClosed(now);
}

// ---- Errors --------------------------------------------------------------------------------------

HadroApiException::HadroApiException(std::optional<int> statusCode, QString message)
    : std::runtime_error(QString(QStringLiteral("HadroApiException(") +
                                 (statusCode ? QString::number(*statusCode) : QStringLiteral("null")) +
                                 QStringLiteral("): ") + message)
                             .toStdString()),
      m_statusCode(statusCode),
      m_message(std::move(message)) {}

// The constructor stored the text as UTF-8, so Arabic messages come back unchanged.
QString HadroApiException::toString() const { return QString::fromUtf8(what()); }

// ---- Client --------------------------------------------------------------------------------------

boost::json::object HadroAcademyApi::decodeObject(const QByteArray& body) {
    // A body of white space alone counts as empty and gives an empty object, not a parse failure.
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    try {
        boost::json::value decoded = json_read::parse(trimmed);
        if (decoded.is_object()) {
            return std::move(decoded.get_object());
        }
        // A bare array becomes {"data": [...]}, so extractEntries finds it in the same place as a
        // wrapped list.
        boost::json::object wrapped;
        wrapped["data"] = std::move(decoded);
        return wrapped;
    } catch (const json_read::JsonReadError&) {
        // Neither extractEntries nor providerMessage looks for "raw", so a body that is not JSON
        // gives no entries and no message. The text is copied into the object and outlives
        // `trimmed`.
        boost::json::object raw;
        raw["raw"] = boost::json::string_view(trimmed.constData(), static_cast<std::size_t>(trimmed.size()));
        return raw;
    }
}

QString HadroAcademyApi::providerMessage(const boost::json::object& decoded) {
    // A present but blank "message" ends the search, so "error" is not consulted and the result is
    // empty.
    const boost::json::value* message = academy_values::firstPresent(decoded, {"message", "Message"});
    if (message == nullptr) {
        // The nested form is tried before "error" itself: {"error": {"message": "Bad id"}} gives
        // "Bad id", and {"error": "Not found"} falls through to the last lookup and gives "Not
        // found".
        const boost::json::value* error = decoded.if_contains("error");
        if (error != nullptr && error->is_object()) {
            message = academy_values::firstPresent(error->get_object(), {"message"});
        }
    }
    if (message == nullptr) {
        message = academy_values::firstPresent(decoded, {"error"});
    }
    return AcademyCast::string(message);
}

std::vector<boost::json::object> HadroAcademyApi::extractEntries(const QByteArray& body, std::string_view plural) {
    const boost::json::object decoded = decodeObject(body);
    // "courses" also gives "Courses". The cast to unsigned char is needed because std::toupper is
    // undefined for negative values, and the string must live until the lookup below has used its
    // view.
    std::string capital(plural);
    if (!capital.empty()) {
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    }
    // The first key that is not null decides alone. If it holds neither an array nor an object,
    // the result is empty, even when a later key has a list.
    const boost::json::value* payload =
        academy_values::firstPresent(decoded, {"data", "Data", plural, capital, "result", "Result"});
    if (payload == nullptr) {
        if (decoded.empty()) {
            return {};
        }
        // Without a payload key the list may lie at the top level, as in {"rows": [...]}. A key
        // whose value is not an array is passed over for the next.
        for (const std::string_view key : {"items", "rows", "results", "list"}) {
            const boost::json::value* list = decoded.if_contains(key);
            if (list != nullptr && list->is_array()) {
                return objectsIn(list->get_array());
            }
        }
        return {};
    }
    if (payload->is_array()) {
        return objectsIn(payload->get_array());
    }
    // A wrapped list is looked for one level down, as in {"data": {"items": [...]}}.
    if (payload->is_object()) {
        for (const std::string_view key : {"items", "rows", "results", "list"}) {
            const boost::json::value* list = payload->get_object().if_contains(key);
            if (list != nullptr && list->is_array()) {
                return objectsIn(list->get_array());
            }
        }
    }
    // An unknown shape is not an error; the caller gets an empty list.
    return {};
}

QUrl HadroAcademyApi::uri(const QString& path) const { return catalogueUri(m_config.baseUrl, path); }

QCoro::Task<std::vector<HadroCourse>> HadroAcademyApi::getCourses() const {
    // Built outside safeRequest, so a bad base surfaces as std::invalid_argument and not as a
    // HadroApiException.
    const QUrl url = catalogueUri(m_config.baseUrl, QStringLiteral("/api/zelto-academy/courses"));
    auto sending = safeRequest(url, m_config.timeout, QString::fromLatin1(kCoursesUnreachable));
    const academy_http::Answer answer = co_await std::move(sending);
    // From here on the status is between 200 and 299.
    ensureSuccess(answer, QString::fromLatin1(kCoursesFailed));
    std::vector<HadroCourse> courses;
    for (const auto& entry : extractEntries(answer.body, "courses")) {
        courses.push_back(HadroCourse::fromJson(entry));
    }
    co_return courses;
}

QCoro::Task<std::vector<HadroProgram>> HadroAcademyApi::getPrograms(std::int64_t courseId) const {
    const QUrl url =
        catalogueUri(m_config.baseUrl, QStringLiteral("/api/zelto-academy/programs/") + QString::number(courseId));
    auto sending = safeRequest(url, m_config.timeout, QString::fromLatin1(kProgramsUnreachable));
    const academy_http::Answer answer = co_await std::move(sending);
    ensureSuccess(answer, QString::fromLatin1(kProgramsFailed));
    const boost::json::object decoded = decodeObject(answer.body);
    // The provider can refuse with a success status, as in 200 with {"success": false}. Only the
    // boolean false counts; an absent flag or one sent as text lets the answer through.
    if (const auto* success = decoded.if_contains("success"); success != nullptr && success->is_bool() &&
                                                              !success->get_bool()) {
        const QString message = AcademyCast::string(decoded.if_contains("message")).trimmed();
        // The exception then carries the success status of the answer, so callers cannot take a
        // 2xx code in it as a sign that the request worked.
        throw HadroApiException(answer.status, message.isEmpty() ? QString::fromLatin1(kProgramsRejected) : message);
    }
    std::vector<HadroProgram> programs;
    // The entries keep the order of the answer, and repeated ones are not merged.
    for (const auto& entry : extractEntries(answer.body, "programs")) {
        programs.push_back(HadroProgram::fromJson(entry));
    }
    co_return programs;
}
