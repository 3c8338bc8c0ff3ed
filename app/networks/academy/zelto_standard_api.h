// The maker's free standard curriculum: one series with its trainer and ordered lessons, read in one
// request from "/api/zelto-standard" on the back end's public base, into immutable records.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

struct ZeltoStandardTrainer {
    QString name;
    QString title;
    QString bio;
    [[nodiscard]] static ZeltoStandardTrainer fromJson(const boost::json::object& json);
};

struct ZeltoStandardLesson {
    std::int64_t id = 0;
    std::int64_t partNumber = 0;
    QString title;
    QString subtitle;
    QString summary;
    QString body;
    QStringList learningOutcomes;
    QString videoUrl;
    QString thumbnailUrl;
    std::int64_t durationSeconds = 0;

    [[nodiscard]] static ZeltoStandardLesson fromJson(const boost::json::object& json);
    // Whole minutes rounded up and " min" ("61 s" gives "2 min"); empty for no duration.
    [[nodiscard]] QString durationLabel() const;
    // The minutes rounded up (0 without a duration).
    [[nodiscard]] std::int64_t durationMinutes() const;
    [[nodiscard]] QString displaySummary() const;
};

struct ZeltoStandardSeries {
    QString eyebrow;
    QString title;
    QString shortTitle;
    QString description;
    QString badgeText;
    std::int64_t estimatedHours = 0;
    QString heroImageUrl;
    QString trailerVideoUrl;
    QString publicUrl;
    ZeltoStandardTrainer trainer;
    std::vector<ZeltoStandardLesson> lessons;

    [[nodiscard]] static ZeltoStandardSeries fromJson(const boost::json::object& json);
};

// A failed load: its message is ready to show (what()).
class ZeltoStandardException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZeltoStandardApi {
public:
    static constexpr std::chrono::milliseconds kTimeout{20'000};
    static constexpr char kUnavailable[] = "The ZELTO Standard is temporarily unavailable.";
    static constexpr char kUnexpected[] = "The ZELTO Standard returned an unexpected response.";
    static constexpr char kTimedOut[] = "The ZELTO Standard took too long to answer. Please try again.";
    static constexpr char kUnreachable[] = "The ZELTO Standard could not be reached. Check your connection.";

    explicit ZeltoStandardApi(QString baseUrl, std::chrono::milliseconds timeout = kTimeout)
        : m_baseUrl(std::move(baseUrl)), m_timeout(timeout) {}

    // The series; throws ZeltoStandardException (a base that is not an address: std::invalid_argument).
    [[nodiscard]] QCoro::Task<ZeltoStandardSeries> load() const;
    // The base without one trailing "/" and "/api/zelto-standard".
    [[nodiscard]] QString address() const;
    // The series of an answer body, or ZeltoStandardException(kUnexpected); a body that is not JSON:
    // the decoder's json_read::JsonParseError.
    [[nodiscard]] static ZeltoStandardSeries seriesOf(const QByteArray& body);

private:
    QString m_baseUrl;
    std::chrono::milliseconds m_timeout;
};
