// The request details page's rules and state.
#include "screens/service_requests/request_details_state.h"

#include "screens/service_requests/apply_wizard_flow.h"

namespace request_details {

namespace sr = service_requests;

// A referral gets its wizard name only when both lookups succeed: the `referral_service` field is
// found and the wizard knows the key. If either one gives nothing, control falls through to the
// same name that any other type of request gets.
QString shownServiceName(const ZeltoServiceRequest& request) {
    if (sr::requestTypeOf(request) == RequestType::refer) {
        if (const auto key = request.fieldString({"referral_service"})) {
            if (auto name = refer_wizard::serviceName(*key)) {
                return *name;
            }
        }
    }
    return sr::displayServiceName(request);
}

// The lower-cased status is sorted into classes once, and the steps are then built from those
// flags. A rejected status, for example, gives complete, complete, active ("Rejected"), upcoming;
// a completed one gives four complete steps.
std::array<TimelineStep, 4> timelineFor(const ZeltoServiceRequest& request) {
    const QString status = request.status.toLower();
    const bool rejected = sr::isRejectedStatus(status);
    const bool completed = sr::isCompletedStatus(status);
    const bool approved = sr::isApprovedStatus(status);
    const bool inReview = sr::isPendingStatus(status) || sr::isReviewStatus(status);
    // Completed counts as decided too, so the Approved step does not stay upcoming on a request
    // that has already passed it.
    const bool decided = approved || completed;
    const bool referral = sr::requestTypeOf(request) == RequestType::refer;
    using S = TimelineState;
    std::array<TimelineStep, 4> steps;
    steps[0] = {QStringLiteral("Submitted"), QStringLiteral("Application received"), S::complete};
    // `inReview` is tested first, so it wins over the rejected and decided flags for both the
    // subtitle and the state.
    steps[1] = {QStringLiteral("In Review"),
                inReview ? QStringLiteral("Pending review") : QStringLiteral("Review finished"),
                inReview                ? S::active
                : (rejected || decided) ? S::complete
                                        : S::upcoming};
    // Rejection replaces the whole step, title included, and is marked active rather than
    // complete, because the request stops there. It also takes precedence over `decided`.
    steps[2] = rejected ? TimelineStep{QStringLiteral("Rejected"), QStringLiteral("Not approved"), S::active}
                        : TimelineStep{QStringLiteral("Approved"), QStringLiteral("Ready for next stage"),
                                       decided ? S::complete : S::upcoming};
    steps[3] = referral ? TimelineStep{QStringLiteral("Paid"), QStringLiteral("Referral payout completed"),
                                       S::upcoming}
                        : TimelineStep{QStringLiteral("Completed"),
                                       QStringLiteral("Service request completed"), S::upcoming};
    // The branches above differ in their texts; the state follows the same rule for both kinds of
    // request, so it is set here once.
    steps[3].state = completed ? S::complete : S::upcoming;
    return steps;
}

QString commissionText(const ZeltoServiceRequest& request) {
    bool carried = false;
    for (const std::string_view key : {"commission_aed", "commissionAed", "commission", "amount_aed"}) {
        // `if_contains` gives a null pointer for an absent key, so the pointer has to be tested
        // before `is_null`. A key that is present with a JSON null counts as not carried.
        const auto* value = request.raw.if_contains(key);
        carried = carried || (value != nullptr && !value->is_null());
    }
    // `commissionValue` is asked only when one of the four keys holds something, so a request
    // without any commission shows the waiting text whatever that function would return for it.
    const auto value = carried ? sr::commissionValue(request) : std::nullopt;
    return value ? sr::formatAed(*value) : QStringLiteral("Pending review");
}

// The order of the pushes is the order of the entries. Request ID, type, status, date and notes
// are present for any request, with fallback texts for a missing id and missing notes; the
// commission depends on the type, and the rest on the value being found.
std::vector<SummaryEntry> detailsFor(const ZeltoServiceRequest& request) {
    const bool referral = sr::requestTypeOf(request) == RequestType::refer;
    std::vector<SummaryEntry> entries;
    // Tests only whether there is a value, not what it says: an optional holding an empty string
    // would still add an entry.
    const auto addFound = [&](const QString& label, const std::optional<QString>& value,
                              const QString& icon) {
        if (value) {
            entries.push_back({label, *value, icon});
        }
    };
    entries.push_back({QStringLiteral("Request ID"),
                       request.id ? QString::number(*request.id) : QStringLiteral("Unavailable"),
                       QStringLiteral("tag")});
    entries.push_back(
        {QStringLiteral("Service type"), shownServiceName(request), QStringLiteral("category")});
    entries.push_back(
        {QStringLiteral("Status"), sr::formatStatusLabel(request.status), QStringLiteral("flag")});
    entries.push_back({QStringLiteral("Created date"), sr::formatDateSafe(request.createdAt),
                       QStringLiteral("calendar_today")});
    if (referral) {
        entries.push_back(
            {QStringLiteral("Commission AED"), commissionText(request), QStringLiteral("paid")});
    }
    addFound(referral ? QStringLiteral("Client") : QStringLiteral("Contact"),
             request.fieldString({"customer_name", "client_name", "full_name", "name"}),
             QStringLiteral("person"));
    addFound(QStringLiteral("Phone"), request.fieldString({"customer_phone", "phone"}),
             QStringLiteral("phone_in_talk"));
    // For a referral the value found may be a service key, so it is passed through the wizard's
    // names; `value_or` keeps the raw text when the wizard has no name for it. Other types show
    // the value as it is.
    std::optional<QString> service = request.fieldString({"role", "referral_service"});
    if (service && referral) {
        service = refer_wizard::serviceName(*service).value_or(*service);
    }
    addFound(referral ? QStringLiteral("Referral service") : QStringLiteral("Role"), service,
             QStringLiteral("work"));
    addFound(QStringLiteral("Location"), request.fieldString({"location_text", "location"}),
             QStringLiteral("location_on"));
    addFound(QStringLiteral("Availability"), request.fieldString({"availability"}),
             QStringLiteral("schedule"));
    addFound(QStringLiteral("Portfolio"), request.fieldString({"portfolio_url"}), QStringLiteral("link"));
    addFound(QStringLiteral("Deal value"), sr::dealRangeText(request), QStringLiteral("payments"));
    // Trimming comes before the empty test, so notes made of spaces alone read "No notes added",
    // the same as absent ones.
    const QString notes = request.notes.value_or(QString()).trimmed();
    entries.push_back({QStringLiteral("Notes"), notes.isEmpty() ? QStringLiteral("No notes added") : notes,
                       QStringLiteral("notes")});
    return entries;
}

bool headerIsRow(int width) {
    return width >= 720;
}

bool timelineIsRow(int width) {
    return width >= 760;
}

int gridColumns(int width) {
    return width >= 1024 ? 3 : width >= 660 ? 2 : 1;
}

// The gaps between the columns come off first. At 1024 px there are 3 columns and 2 gaps, so (1024
// − 28) / 3 = 332; at 660 px it is (660 − 14) / 2 = 323. The division rounds down, so tiles may
// leave a pixel or two free but do not exceed the width.
int gridTileWidth(int width) {
    const int columns = gridColumns(width);
    return (width - (columns - 1) * 14) / columns;
}

}  // namespace request_details

// The three callbacks connect the ordered loads to this object: an applied answer replaces the
// stored request, a failure is passed on as text and leaves the request as it was, and a settled
// load notifies the listener. They capture `this`, which is one reason the class must not be
// copied.
RequestDetailsState::RequestDetailsState(std::int64_t id, Fetcher fetcher, ErrorText errorText)
    : m_id(id), m_fetcher(std::move(fetcher)), m_loads(std::move(errorText)) {
    m_loads.applied = [this](ZeltoServiceRequest request) { m_request = std::move(request); };
    m_loads.failed = [this](const QString& text) {
        if (onFailed) {
            onFailed(text);
        }
    };
    m_loads.settled = [this] { changed(); };
}

RequestDetailsState::~RequestDetailsState() = default;

// The fetcher and the id are copied into the closure, so it does not reach back into this object
// for them. The fetcher must be set, since calling an empty `std::function` throws. The
// notification follows `start`, so a listener that reads `loading()` sees the state after the load
// was begun.
QCoro::Task<void> RequestDetailsState::load() {
    QCoro::Task<void> loading = m_loads.start([fetch = m_fetcher, id = m_id] { return fetch(id); });
    changed();
    return loading;
}

// Both listeners are optional; an empty one is skipped instead of being called.
void RequestDetailsState::changed() const {
    if (onChanged) {
        onChanged();
    }
}
