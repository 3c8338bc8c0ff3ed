// The partner academy's catalogue: its courses and each course's scheduled programs, read from the back
// end's public base under "/api/zelto-academy/", with the records every academy screen shares.
#pragma once

#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// One course of the partner catalogue. Amounts in AED; a number keeps its kind (integer or real).
struct HadroCourse {
    std::int64_t id = 0;
    QString code;
    QString nameEn;
    QString nameAr;
    QString imageUrl;
    QString categoryEn;
    QString categoryAr;
    json_read::JsonNumber price{std::int64_t{0}};
    json_read::JsonNumber oldPrice{std::int64_t{0}};
    bool hasExam = false;
    json_read::JsonNumber examPrice{std::int64_t{0}};
    std::int64_t upcomingPrograms = 0;
    json_read::JsonNumber creditHours{std::int64_t{0}};
    QString descriptionEn;
    QString descriptionAr;

    [[nodiscard]] static HadroCourse fromJson(const boost::json::object& json);
    // The English value trimmed, else the Arabic one (whatever the user's language).
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString displayCategory() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool hasDiscount() const;
};

// One scheduled program (cohort) of a course.
struct HadroProgram {
    std::int64_t id = 0;
    QString instructorEn;
    QString instructorAr;
    QString typeEn;
    QString typeAr;
    json_read::JsonNumber price{std::int64_t{0}};
    std::int64_t availableSeats = 0;
    std::optional<dart::DartDateTime> startDate;
    std::optional<dart::DartDateTime> endDate;
    std::optional<dart::DartDateTime> lastDateToRegister;
    QString timingEn;
    QString timingAr;
    QString languageEn;
    QString languageAr;
    std::optional<QString> cityEn;
    std::optional<QString> cityAr;
    std::optional<QString> locationEn;
    std::optional<QString> locationAr;
    bool hasExam = false;
    json_read::JsonNumber examPrice{std::int64_t{0}};

    [[nodiscard]] static HadroProgram fromJson(const boost::json::object& json);
    [[nodiscard]] QString displayInstructor() const;
    [[nodiscard]] QString displayType() const;
    [[nodiscard]] QString displayTiming() const;
    [[nodiscard]] QString displayLanguage() const;
    // City and venue joined with " - " (English first, else Arabic); empty when none is given.
    [[nodiscard]] QString displayLocation() const;
    // "Program #" and the id.
    [[nodiscard]] QString titleEn() const;
    // After the last date to register (read now on the application clock); false without one.
    [[nodiscard]] bool isRegistrationClosed() const;
    [[nodiscard]] bool isRegistrationClosed(const dart::DartDateTime& now) const;
    // A seat left and the registration open.
    [[nodiscard]] bool canEnroll() const;
    [[nodiscard]] bool canEnroll(const dart::DartDateTime& now) const;
};

struct HadroAcademyConfig {
    static constexpr std::chrono::milliseconds kTimeout{25'000};
    // The back end's public base, used as given (a trailing slash stays).
    QString baseUrl;
    std::chrono::milliseconds timeout = kTimeout;
};

// A failed catalogue request: the status (none when there was no answer) and a message ready to show.
class HadroApiException : public std::runtime_error {
public:
    HadroApiException(std::optional<int> statusCode, QString message);
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }
    [[nodiscard]] const QString& message() const { return m_message; }
    // "HadroApiException(<status or null>): <message>" (also what()).
    [[nodiscard]] QString toString() const;

private:
    std::optional<int> m_statusCode;
    QString m_message;
};

class HadroAcademyApi {
public:
    static constexpr char kCoursesUnreachable[] = "Could not load Academy courses.";
    static constexpr char kCoursesFailed[] = "Failed to load Academy courses.";
    static constexpr char kProgramsUnreachable[] = "Could not load available programs.";
    static constexpr char kProgramsFailed[] = "Failed to load Academy programs.";
    static constexpr char kProgramsRejected[] = "The Academy provider rejected the program request.";

    explicit HadroAcademyApi(HadroAcademyConfig config) : m_config(std::move(config)) {}
    [[nodiscard]] const HadroAcademyConfig& config() const { return m_config; }

    // Throws HadroApiException; a base that is not an address throws std::invalid_argument first.
    [[nodiscard]] QCoro::Task<std::vector<HadroCourse>> getCourses() const;
    [[nodiscard]] QCoro::Task<std::vector<HadroProgram>> getPrograms(std::int64_t courseId) const;

    // The base and `path` joined as text and parsed (a trailing slash of the base stays); std::invalid_argument
    // when that is not an address.
    [[nodiscard]] QUrl uri(const QString& path) const;
    // The answer's list: the payload (first of "data", "Data", the plural in either case, "result",
    // "Result", else the object), then its entries (or those of "items", "rows", "results", "list").
    [[nodiscard]] static std::vector<boost::json::object> extractEntries(const QByteArray& body,
                                                                         std::string_view plural);
    // The body as an object: empty gives {}, a non-object JSON value {"data": v}, not JSON {"raw": body}.
    [[nodiscard]] static boost::json::object decodeObject(const QByteArray& body);
    // "message", "Message", "error"."message", then "error", read as text.
    [[nodiscard]] static QString providerMessage(const boost::json::object& decoded);

private:
    HadroAcademyConfig m_config;
};

class HadroAcademyRepository {
public:
    explicit HadroAcademyRepository(HadroAcademyApi api) : m_api(std::move(api)) {}
    [[nodiscard]] QCoro::Task<std::vector<HadroCourse>> courses() const { return m_api.getCourses(); }
    [[nodiscard]] QCoro::Task<std::vector<HadroProgram>> programs(std::int64_t courseId) const {
        return m_api.getPrograms(courseId);
    }
    [[nodiscard]] const HadroAcademyApi& api() const { return m_api; }

private:
    HadroAcademyApi m_api;
};
