// The client of the back end's collection-brochure service (protocol "zelto-brochures-1"): capabilities,
// a job created under an idempotency key, its status and the finished PDF. Every answer is checked
// strictly; every failure of an exchange becomes a MapsV3BrochureException with a stable code and a
// message ready to show. A broken job answer is a MapsV3BrochureFormatError.
#pragma once

#include "networks/http_types.h"
#include "networks/maps_v3/maps_v3_http.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace maps_v3_brochure {
inline constexpr char kProtocol[] = "zelto-brochures-1";
inline constexpr int kMaxProjects = 10;
// 40 MiB: the largest PDF taken.
inline constexpr qint64 kMaxPdfBytes = 41'943'040;
inline constexpr qint64 kMinPdfBytes = 5;

inline constexpr char kNotAvailable[] = "Brochure generation is not available on this server yet.";
inline constexpr char kServiceMissing[] =
    "The brochure service or saved job is not available on this server.";
inline constexpr char kUnreadable[] = "The brochure service returned an unreadable response.";
inline constexpr char kInvalidJob[] = "Invalid brochure job response.";
inline constexpr char kInvalidId[] = "Invalid brochure id.";
inline constexpr char kSessionExpired[] = "Your session has expired. Sign in again to continue.";
inline constexpr char kAccessDenied[] =
    "Your account does not currently have permission to generate this brochure.";
inline constexpr char kRequestFailed[] = "The brochure request failed.";
inline constexpr char kRequestFailedRetry[] = "The brochure request failed. Please retry.";
inline constexpr char kReviewSelection[] = "Please review your brochure selection.";
inline constexpr char kInterrupted[] = "Connection interrupted. Your brochure is kept. Retry to continue.";
inline constexpr char kNotReady[] = "The PDF is not ready yet.";
inline constexpr char kPdfInvalid[] = "The document service did not return the expected PDF.";

// 8-4-4-4-12 hexadecimal digits, either case.
[[nodiscard]] bool isUuid(const QString& text);
}  // namespace maps_v3_brochure

class MapsV3BrochureException : public std::runtime_error {
public:
    MapsV3BrochureException(QString code, QString message, std::optional<int> statusCode = std::nullopt);

    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }

private:
    QString m_code;
    QString m_message;
    std::optional<int> m_statusCode;
};

// An answer or a stored value that breaks the service's format (an id, a job).
class MapsV3BrochureFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct MapsV3BrochureJob {
    QString id;
    // "queued", "generating", "ready" or "failed".
    QString state;
    // "ZELTO-collection-XXXXXXXX.pdf".
    QString filename;
    std::optional<qint64> byteSize;
    std::optional<QString> code;
    std::optional<QString> message;

    [[nodiscard]] bool pending() const;
    [[nodiscard]] bool ready() const { return state == QLatin1String("ready"); }
    [[nodiscard]] bool failed() const { return state == QLatin1String("failed"); }
    // Throws MapsV3BrochureFormatError ("Invalid brochure job response.") for any broken rule.
    [[nodiscard]] static MapsV3BrochureJob fromJson(const boost::json::object& json);
};

class MapsV3BrochureApi {
public:
    using Headers = std::function<HeaderMap()>;

    static constexpr std::chrono::seconds kConnectTimeout{15};
    static constexpr std::chrono::seconds kCapabilitiesTimeout{40};
    static constexpr std::chrono::seconds kJobTimeout{360};
    static constexpr std::chrono::seconds kDownloadTimeout{120};

    // `http` sends (Qt Network when none); `headers` gives each request's headers (the main API's
    // session headers when none); `base` gives the service address once, at the first request (the
    // main back end's "v2/brochures" on its current target when none).
    explicit MapsV3BrochureApi(std::shared_ptr<MapsV3Http> http = {}, Headers headers = {},
                               std::function<QString()> base = {});

    // GET base/capabilities; `available` is true only after it passed.
    [[nodiscard]] QCoro::Task<void> discover();
    [[nodiscard]] QCoro::Task<MapsV3BrochureJob> create(boost::json::object request, QString key);
    [[nodiscard]] QCoro::Task<MapsV3BrochureJob> status(QString jobId);
    // The PDF of a ready job: exactly its byte size, beginning "%PDF-", at most 40 MiB.
    [[nodiscard]] QCoro::Task<QByteArray> download(MapsV3BrochureJob job);

    [[nodiscard]] bool available() const;
    // The service address (fixed at its first use).
    [[nodiscard]] QString base() const;

    // The exception for a failed exchange: `status` none when no answer came.
    [[nodiscard]] static MapsV3BrochureException failureOf(std::optional<int> status, const QByteArray& body);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
