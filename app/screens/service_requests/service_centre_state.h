// The service centre's rules and state, without a window: its two modes (referrals, concierge requests)
// with their texts, which requests a mode shows, the five filters with their counts, the figures, the
// sort, the card grid's columns, and the load of all the user's requests, applied in the order the loads
// were started.
#pragma once

#include "models/service_requests/service_request.h"
#include "screens/service_requests/ordered_loads.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace service_centre {

enum class Mode { refer, concierge };
enum class Filter { all, pending, approved, completed, rejected };
enum class Tab { apply = 0, myRequests = 1 };

// "refer" in any case is the referral mode; any other focus the concierge mode.
[[nodiscard]] Mode modeOf(const QString& focus);

// The mode's texts in English (the screen passes the translatable ones through the copy table).
struct ModeTexts {
    QString title;
    QString guideKey;
    QString heroSubtitle;
    QString heroIcon;
    QString mainAction;
    QString cardTitle;
    QString cardText;
    QStringList cardPoints;
    QString cardIcon;
    QString emptyTitle;
    QString emptyMessage;
    QString emptyIcon;
};
[[nodiscard]] const ModeTexts& textsOf(Mode mode);

[[nodiscard]] const std::array<Filter, 5>& filters();
// "all", "pending", … and "All", "Pending", "Approved", "Paid / Completed", "Rejected".
[[nodiscard]] QString filterKey(Filter filter);
[[nodiscard]] QString filterLabel(Filter filter);
// Whether the status falls into the filter's status class ("all" takes every status).
[[nodiscard]] bool inFilter(const QString& status, Filter filter);

// The requests of the mode's type, in the list's order (type `other` is in neither mode).
[[nodiscard]] std::vector<ZeltoServiceRequest> scoped(const std::vector<ZeltoServiceRequest>& requests,
                                                      Mode mode);
[[nodiscard]] std::vector<ZeltoServiceRequest> filtered(
    const std::vector<ZeltoServiceRequest>& scopedRequests, Filter filter);
// The chip counts in the order of filters(), whatever filter is selected.
[[nodiscard]] std::array<int, 5> counts(const std::vector<ZeltoServiceRequest>& scopedRequests);
// "All (12)".
[[nodiscard]] QString chipText(Filter filter, int count);

// Later date first; dated before undated; undated by falling id (none counts as 0). Stable.
void sortRequests(std::vector<ZeltoServiceRequest>& requests);

struct ReferFigures {
    double estimated = 0;
    double pending = 0;
    double approved = 0;
    double paid = 0;
    int total = 0;
    int pendingCount = 0;
};
struct ConciergeFigures {
    int open = 0;
    int inReview = 0;
    int completed = 0;
    // formatDateSafe of the first request's date in sort order; "No requests yet" without any.
    QString lastDate;
};
// The commission a referral counts with: the record's, else the first numeric alias, else 0.
[[nodiscard]] double commissionOf(const ZeltoServiceRequest& request);
[[nodiscard]] ReferFigures referFigures(const std::vector<ZeltoServiceRequest>& scopedRequests);
// `scopedRequests` in the screen's sort order.
[[nodiscard]] ConciergeFigures conciergeFigures(const std::vector<ZeltoServiceRequest>& scopedRequests);

// The request card's lines.
// The icon of a request card's square: currency exchange for a referral, room service otherwise.
[[nodiscard]] QString cardIcon(RequestType type);
[[nodiscard]] QString subjectLine(const ZeltoServiceRequest& request);
[[nodiscard]] QString detailLine(const ZeltoServiceRequest& request);

inline constexpr int kGridGap = 14;
inline constexpr int kContentMaxWidth = 1240;
inline constexpr int kChipsWrapWidth = 760;
// 3 columns from 1120 px, 2 from 720, else 1; each card (width − gaps × 14) / columns.
[[nodiscard]] int gridColumns(int width);
[[nodiscard]] int gridCardWidth(int width);
// Figures beside the hero's texts from 860 px; chips wrap from 760 px, else one scrolling row.
[[nodiscard]] bool heroSideBySide(int width);
[[nodiscard]] bool chipsWrap(int width);

}  // namespace service_centre

// What the centre shows; its owner draws it on every change. Loads may overlap: each is numbered when it
// starts and an answer older than the one last applied is dropped, so a slow earlier load never replaces
// a newer list; the loading flag stays set while any load runs.
class ServiceCentreState {
public:
    using Loader = std::function<QCoro::Task<std::vector<ZeltoServiceRequest>>()>;
    using ErrorText = std::function<QString(const std::exception&)>;

    ServiceCentreState(service_centre::Mode mode, Loader loader, ErrorText errorText);
    ~ServiceCentreState();
    ServiceCentreState(const ServiceCentreState&) = delete;
    ServiceCentreState& operator=(const ServiceCentreState&) = delete;

    // Starts a load; the returned task ends when it has been applied (or dropped).
    QCoro::Task<void> load();

    [[nodiscard]] service_centre::Mode mode() const { return m_mode; }
    [[nodiscard]] bool loading() const { return m_loads.running(); }
    [[nodiscard]] const std::vector<ZeltoServiceRequest>& requests() const { return m_requests; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_error; }
    [[nodiscard]] service_centre::Tab tab() const { return m_tab; }
    [[nodiscard]] service_centre::Filter filter() const { return m_filter; }
    void setTab(service_centre::Tab tab);
    void setFilter(service_centre::Filter filter);

    [[nodiscard]] std::vector<ZeltoServiceRequest> scopedRequests() const;
    [[nodiscard]] std::vector<ZeltoServiceRequest> filteredRequests() const;

    // What the My Requests tab shows under its chips.
    enum class Area { placeholders, error, grid, empty };
    [[nodiscard]] Area area() const;

    // Called after every change, and with the error's text when a load fails (for the toast).
    std::function<void()> onChanged;
    std::function<void(const QString&)> onFailed;

private:
    void changed() const;

    service_centre::Mode m_mode;
    Loader m_loader;
    OrderedLoads<std::vector<ZeltoServiceRequest>> m_loads;
    std::vector<ZeltoServiceRequest> m_requests;
    std::optional<QString> m_error;
    service_centre::Tab m_tab = service_centre::Tab::apply;
    service_centre::Filter m_filter = service_centre::Filter::all;
};
