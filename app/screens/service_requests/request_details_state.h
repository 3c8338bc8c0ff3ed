// The request details page's rules and state, without a window: the four-step timeline from the status
// classes, the labelled details, the width rules, and the load of one request, applied in the order the
// loads were started.
#pragma once

#include "models/service_requests/service_request.h"
#include "screens/service_requests/ordered_loads.h"
#include "screens/service_requests/wizard_entries.h"

#include <QCoro/QCoroTask>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class TimelineState { complete, active, upcoming };

struct TimelineStep {
    QString title;
    QString subtitle;
    TimelineState state = TimelineState::upcoming;
    bool operator==(const TimelineStep&) const = default;
};

namespace request_details {

// The service as a person reads it: a referral's service key ("goldenVisa") as the name the referral
// wizard gives it ("Golden Visa"); otherwise `displayServiceName`.
[[nodiscard]] QString shownServiceName(const ZeltoServiceRequest& request);

// Submitted, In Review, Approved or Rejected, then Paid (a referral) or Completed (any other type).
[[nodiscard]] std::array<TimelineStep, 4> timelineFor(const ZeltoServiceRequest& request);
// Request ID, Service type, Status, Created date, Commission AED (referrals), the contact, phone, role,
// location, availability, portfolio and deal value when found, and Notes.
[[nodiscard]] std::vector<SummaryEntry> detailsFor(const ZeltoServiceRequest& request);
// The commission line of a referral: "Pending review" when the answer carries no commission value at all
// or none that reads as a number, else the amount.
[[nodiscard]] QString commissionText(const ZeltoServiceRequest& request);

// The header card in one row from 720 px; the timeline in a row from 760 px; the details grid in 3
// columns from 1024 px, 2 from 660 px, else 1, each tile (width − gaps × 14) / columns.
[[nodiscard]] bool headerIsRow(int width);
[[nodiscard]] bool timelineIsRow(int width);
[[nodiscard]] int gridColumns(int width);
[[nodiscard]] int gridTileWidth(int width);

}  // namespace request_details

// One request on its page. A load started while another runs is not refused; an answer older than the
// one last applied is dropped, and the loading flag stays set while any load runs.
class RequestDetailsState {
public:
    using Fetcher = std::function<QCoro::Task<ZeltoServiceRequest>(std::int64_t id)>;
    using ErrorText = std::function<QString(const std::exception&)>;

    RequestDetailsState(std::int64_t id, Fetcher fetcher, ErrorText errorText);
    ~RequestDetailsState();
    RequestDetailsState(const RequestDetailsState&) = delete;
    RequestDetailsState& operator=(const RequestDetailsState&) = delete;

    QCoro::Task<void> load();

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] bool loading() const { return m_loads.running(); }
    [[nodiscard]] const std::optional<ZeltoServiceRequest>& request() const { return m_request; }

    std::function<void()> onChanged;
    std::function<void(const QString&)> onFailed;

private:
    void changed() const;

    std::int64_t m_id;
    Fetcher m_fetcher;
    OrderedLoads<ZeltoServiceRequest> m_loads;
    std::optional<ZeltoServiceRequest> m_request;
};
