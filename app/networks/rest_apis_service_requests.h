// The service requests' client: the user's referral and concierge requests page by page, one request,
// attachments to a request, and new referral and concierge requests.
#pragma once

#include "models/service_requests/service_request.h"
#include "networks/multipart_request.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct ReferApplication {
    QString customerName;
    QString customerPhone;
    QString notes;
    std::optional<double> priceMinAed;
    std::optional<double> priceMaxAed;
    // "goldenVisa", "businessSetup", "propertyResale", "leasing", "snagging" or "other".
    QString referralService;
};

struct ConciergeApplication {
    // The title of the chosen role ("Live Videographer"), not its key.
    QString role;
    QString fullName;
    QString phone;
    QString email;
    QString location;
    QString availability;
    QString portfolioUrl;
    QString notes;
};

// Holds no state; every screen keeps its own. Texts are sent exactly as given. Failures: the transport's
// ZeltoNetworkException; "Invalid response" (std::runtime_error) for an answer without a "data" object;
// json_read::JsonReadError for a malformed one.
class ZeltoRemoteApi {
public:
    static constexpr int kPageSize = 25;
    static constexpr int kMaxPages = 30;

    // GET "zelto/my-requests?per_page=25&page=N[&q=…]" ("q" only when the trimmed search is not blank).
    // "data" may be the list or an object holding it as its own "data"; any other answer is an empty
    // page. An element that is not an object fails the page.
    [[nodiscard]] QCoro::Task<std::vector<ZeltoServiceRequest>> myRequests(int page, QString search = {}) const;
    // Pages one after another until one holds fewer than 25 or page 30 was read; any failure fails all.
    [[nodiscard]] QCoro::Task<std::vector<ZeltoServiceRequest>> listRequests() const;
    // GET "zelto/requests/<id>".
    [[nodiscard]] QCoro::Task<ZeltoServiceRequest> getById(std::int64_t id) const;
    // One multipart POST "zelto/requests/<id>/upload", parts "file_0", "file_1", … streamed from disk;
    // nothing is sent for an empty list. `options` carries progress and cancelling.
    [[nodiscard]] QCoro::Task<void> uploadFiles(std::int64_t id, QStringList files,
                                                network_utils::UploadOptions options = {}) const;
    // POST "zelto/refer/apply" / "zelto/concierge/apply"; the created request.
    [[nodiscard]] QCoro::Task<ZeltoServiceRequest> applyRefer(ReferApplication application) const;
    [[nodiscard]] QCoro::Task<ZeltoServiceRequest> applyConcierge(ConciergeApplication application) const;

    // The JSON bodies, keys in the order sent.
    [[nodiscard]] static boost::json::object referBody(const ReferApplication& application);
    [[nodiscard]] static boost::json::object conciergeBody(const ConciergeApplication& application);
};
