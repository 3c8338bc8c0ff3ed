// The service centre's rules and state.
#include "screens/service_requests/service_centre_state.h"

#include <algorithm>

namespace service_centre {

namespace sr = service_requests;

// Ignores case and surrounding spaces, so " Refer " selects referrals. Anything else, including an
// empty string or "referral", falls back to concierge.
Mode modeOf(const QString& focus) {
    return focus.trimmed().compare(QLatin1String("refer"), Qt::CaseInsensitive) == 0 ? Mode::refer
                                                                                     : Mode::concierge;
}

// Both sets are built on first use and live until the program ends, so callers may keep the
// returned reference. The values are positional: a field added to or moved within ModeTexts must
// be matched in both lists.
const ModeTexts& textsOf(Mode mode) {
    static const ModeTexts refer{
        QStringLiteral("Zelto Refer"),
        QStringLiteral("referral_home"),
        QStringLiteral("Refer clients and track your referral earnings."),
        QStringLiteral("currency_exchange"),
        QStringLiteral("Start Referral"),
        QStringLiteral("Referral pipeline"),
        QStringLiteral("Estimated referral reward, client details, and payout visibility are handled in a "
                       "dedicated flow."),
        {QStringLiteral("Select the referral service with a clear commission rule"),
         QStringLiteral("Validate client details before continuing"),
         QStringLiteral("Review the full submission before sending")},
        QStringLiteral("payments"),
        QStringLiteral("No referrals yet. Start your first referral."),
        QStringLiteral("Refer a qualified client. Track approval and payout clearly."),
        QStringLiteral("currency_exchange"),
    };
    static const ModeTexts concierge{
        QStringLiteral("Zelto Concierge"),
        QStringLiteral("agent_concierge"),
        QStringLiteral("Request trusted services, media, support, and talent."),
        QStringLiteral("room_service"),
        QStringLiteral("Request Concierge"),
        QStringLiteral("Concierge intake"),
        QStringLiteral(
            "Service, availability, location, portfolio, and notes are captured in a cleaner concierge "
            "flow."),
        {QStringLiteral("Choose the service you need with premium selection cards"),
         QStringLiteral("Add contact, location, and availability in separate steps"),
         QStringLiteral("Attach files when they are already available")},
        QStringLiteral("support_agent"),
        QStringLiteral("No concierge requests yet. Request a service."),
        QStringLiteral("Request trusted support for media, operations, and premium services."),
        QStringLiteral("room_service"),
    };
    return mode == Mode::refer ? refer : concierge;
}

// This order decides the order of the chips and the meaning of each position in counts(). A sixth
// filter also needs the array sizes here and in counts() raised.
const std::array<Filter, 5>& filters() {
    static const std::array<Filter, 5> all{Filter::all, Filter::pending, Filter::approved, Filter::completed,
                                           Filter::rejected};
    return all;
}

QString filterKey(Filter filter) {
    switch (filter) {
        case Filter::pending:
            return QStringLiteral("pending");
        case Filter::approved:
            return QStringLiteral("approved");
        case Filter::completed:
            return QStringLiteral("completed");
        case Filter::rejected:
            return QStringLiteral("rejected");
        // Leaves the switch for the shared return below, which also answers a value outside the
        // enum. With no default label, compilers can warn when a new filter is not handled here.
        case Filter::all:
            break;
    }
    return QStringLiteral("all");
}

QString filterLabel(Filter filter) {
    switch (filter) {
        case Filter::pending:
            return QStringLiteral("Pending");
        case Filter::approved:
            return QStringLiteral("Approved");
        case Filter::completed:
            return QStringLiteral("Paid / Completed");
        case Filter::rejected:
            return QStringLiteral("Rejected");
        case Filter::all:
            break;
    }
    return QStringLiteral("All");
}

// The one test behind both the chip counts and the cards shown, so the two agree. Filter::all
// accepts every status, even one that none of the four predicates knows, so the other counts need
// not add up to it.
bool inFilter(const QString& status, Filter filter) {
    switch (filter) {
        case Filter::pending:
            return sr::isPendingStatus(status);
        case Filter::approved:
            return sr::isApprovedStatus(status);
        case Filter::completed:
            return sr::isCompletedStatus(status);
        case Filter::rejected:
            return sr::isRejectedStatus(status);
        case Filter::all:
            break;
    }
    return true;
}

// Returns copies in the order given. conciergeFigures depends on that order, as it takes the first
// entry for the last request date.
std::vector<ZeltoServiceRequest> scoped(const std::vector<ZeltoServiceRequest>& requests, Mode mode) {
    const RequestType wanted = mode == Mode::refer ? RequestType::refer : RequestType::concierge;
    std::vector<ZeltoServiceRequest> kept;
    for (const auto& request : requests) {
        if (sr::requestTypeOf(request) == wanted) {
            kept.push_back(request);
        }
    }
    return kept;
}

std::vector<ZeltoServiceRequest> filtered(const std::vector<ZeltoServiceRequest>& scopedRequests,
                                          Filter filter) {
    std::vector<ZeltoServiceRequest> kept;
    for (const auto& request : scopedRequests) {
        if (inFilter(request.status, filter)) {
            kept.push_back(request);
        }
    }
    return kept;
}

// Expects requests already narrowed to one mode. With three pending requests and one approved,
// each matching just its own predicate, the result is 4, 3, 1, 0, 0.
std::array<int, 5> counts(const std::vector<ZeltoServiceRequest>& scopedRequests) {
    std::array<int, 5> result{};
    for (std::size_t index = 0; index < filters().size(); ++index) {
        result[index] =
            static_cast<int>(std::count_if(scopedRequests.begin(), scopedRequests.end(),
                                           [filter = filters()[index]](const ZeltoServiceRequest& request) {
                                               return inFilter(request.status, filter);
                                           }));
    }
    return result;
}

// Gives, for example, "Pending (3)"; a count of zero is shown too, as "Rejected (0)".
QString chipText(Filter filter, int count) {
    return QStringLiteral("%1 (%2)").arg(filterLabel(filter)).arg(count);
}

// Sorts newest first, with requests lacking a readable date after the dated ones, ordered by
// falling id. For example, 3 May, undated id 9, 7 May and undated without id become 7 May, 3 May,
// id 9, no id. Dates are parsed once into Keyed, not at each comparison.
void sortRequests(std::vector<ZeltoServiceRequest>& requests) {
    struct Keyed {
        std::optional<QDateTime> date;
        std::int64_t id;
        ZeltoServiceRequest request;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(requests.size());
    for (auto& request : requests) {
        // Braced initialisers are evaluated left to right, so the date and id are read before the
        // request is moved away. The move must stay last.
        keyed.push_back({sr::tryParseDate(request.createdAt), request.id.value_or(0), std::move(request)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& left, const Keyed& right) {
        // Two equal dates compare as neither first, and the stable sort keeps them in the order
        // they arrived; the id is not consulted for them.
        if (left.date && right.date) {
            return *left.date > *right.date;
        }
        // Here at most one side has a date, and the dated one goes first. Testing this before the
        // ids keeps the ordering consistent, which std::stable_sort requires.
        if (left.date || right.date) {
            return left.date.has_value();
        }
        return left.id > right.id;
    });
    // The entries are moved-from by now, so they are dropped and the vector is refilled in sorted
    // order.
    requests.clear();
    for (auto& entry : keyed) {
        requests.push_back(std::move(entry.request));
    }
}

// A request without a commission value counts as zero, so it still adds to the totals of requests
// but not to the money.
double commissionOf(const ZeltoServiceRequest& request) {
    return sr::commissionValue(request).value_or(0.0);
}

// Every request adds to estimated and total, whatever its status. The status tests are
// independent, not a chain. With 100 pending and 50 approved, estimated is 150, pending 100,
// approved 50, paid 0, total 2 and pendingCount 1.
ReferFigures referFigures(const std::vector<ZeltoServiceRequest>& scopedRequests) {
    ReferFigures figures;
    for (const auto& request : scopedRequests) {
        const double value = commissionOf(request);
        figures.estimated += value;
        if (sr::isPendingStatus(request.status)) {
            figures.pending += value;
            ++figures.pendingCount;
        }
        if (sr::isApprovedStatus(request.status)) {
            figures.approved += value;
        }
        if (sr::isCompletedStatus(request.status)) {
            figures.paid += value;
        }
        ++figures.total;
    }
    return figures;
}

// The groups overlap: a pending request that is neither completed nor rejected counts as open and
// as in review, so the figures are not meant to add up to the number of requests.
ConciergeFigures conciergeFigures(const std::vector<ZeltoServiceRequest>& scopedRequests) {
    ConciergeFigures figures;
    for (const auto& request : scopedRequests) {
        const bool completed = sr::isCompletedStatus(request.status);
        if (!completed && !sr::isRejectedStatus(request.status)) {
            ++figures.open;
        }
        if (sr::isPendingStatus(request.status) || sr::isReviewStatus(request.status)) {
            ++figures.inReview;
        }
        if (completed) {
            ++figures.completed;
        }
    }
    // The front entry is the newest because the state sorts on load and scoped() keeps the order.
    // An unsorted list would give an arbitrary date here; an empty one has no front, hence the
    // test first.
    figures.lastDate = scopedRequests.empty() ? QStringLiteral("No requests yet")
                                              : sr::formatDateSafe(scopedRequests.front().createdAt);
    return figures;
}

QString cardIcon(RequestType type) {
    return type == RequestType::refer ? QStringLiteral("currency_exchange") : QStringLiteral("room_service");
}

QString subjectLine(const ZeltoServiceRequest& request) {
    if (sr::requestTypeOf(request) == RequestType::refer) {
        return request.fieldString({"customer_name", "client_name", "title"})
            .value_or(QStringLiteral("Referral request"));
    }
    return request.fieldString({"role", "service", "title"}).value_or(QStringLiteral("Concierge request"));
}

// A referral shows its commission. A concierge request shows its location, failing that its notes,
// and failing that a fixed text; notes made of blanks count as missing because they are trimmed
// first.
QString detailLine(const ZeltoServiceRequest& request) {
    if (sr::requestTypeOf(request) == RequestType::refer) {
        return QStringLiteral("Commission preview: ") + sr::requestCommissionLabel(request);
    }
    if (const auto location = request.fieldString({"location_text", "location"})) {
        return *location;
    }
    const QString notes = request.notes.value_or(QString()).trimmed();
    return notes.isEmpty() ? QStringLiteral("Service request in review") : notes;
}

// The limits are inclusive: 719 gives one column, 720 two, 1119 still two and 1120 three.
int gridColumns(int width) {
    return width >= 1120 ? 3 : width >= 720 ? 2 : 1;
}

// Takes off the gaps between columns, one fewer than the columns, before dividing. At a width of
// 800 that is two columns and one gap; integer division drops a remainder.
int gridCardWidth(int width) {
    const int columns = gridColumns(width);
    return (width - (columns - 1) * kGridGap) / columns;
}

bool heroSideBySide(int width) {
    return width >= 860;
}

bool chipsWrap(int width) {
    return width >= kChipsWrapWidth;
}

}  // namespace service_centre

// ---- State ----------------------------------------------------------------------------------------

ServiceCentreState::ServiceCentreState(service_centre::Mode mode, Loader loader, ErrorText errorText)
    : m_mode(mode), m_loader(std::move(loader)), m_loads(std::move(errorText)) {
    // These callbacks capture this, so the state must stay at one address while m_loads can call
    // them. The new list is sorted before it is stored, so readers of m_requests find it newest
    // first.
    m_loads.applied = [this](std::vector<ZeltoServiceRequest> requests) {
        service_centre::sortRequests(requests);
        m_requests = std::move(requests);
    };
    // Leaves m_requests alone, so a failed reload keeps the earlier list. The error is stored
    // before onFailed runs, so a handler can already read it.
    m_loads.failed = [this](const QString& text) {
        m_error = text;
        if (onFailed) {
            onFailed(text);
        }
    };
    m_loads.settled = [this] { changed(); };
}

ServiceCentreState::~ServiceCentreState() = default;

// Clears the old error first, so a retry does not show it while waiting. changed() comes after the
// start, so listeners see the load under way. The task is returned for callers that must wait for
// the end, as runWizard does.
QCoro::Task<void> ServiceCentreState::load() {
    m_error.reset();
    QCoro::Task<void> loading = m_loads.start(m_loader);
    changed();
    return loading;
}

// Setting the current tab again does nothing, which spares the screen a full rebuild. setFilter
// follows the same rule.
void ServiceCentreState::setTab(service_centre::Tab tab) {
    if (m_tab != tab) {
        m_tab = tab;
        changed();
    }
}

void ServiceCentreState::setFilter(service_centre::Filter filter) {
    if (m_filter != filter) {
        m_filter = filter;
        changed();
    }
}

// Filters and copies on each call, since m_requests may hold both types. Callers that need the
// list more than once should keep the result.
std::vector<ZeltoServiceRequest> ServiceCentreState::scopedRequests() const {
    return service_centre::scoped(m_requests, m_mode);
}

std::vector<ZeltoServiceRequest> ServiceCentreState::filteredRequests() const {
    return service_centre::filtered(scopedRequests(), m_filter);
}

// Requests already loaded win over loading and error, so a reload keeps the cards in place even if
// it fails. With nothing loaded, loading comes before an error. Area::empty covers both no
// requests and a filter that matches none of them.
ServiceCentreState::Area ServiceCentreState::area() const {
    const auto mine = scopedRequests();
    if (mine.empty() && loading()) {
        return Area::placeholders;
    }
    if (mine.empty() && m_error) {
        return Area::error;
    }
    return service_centre::filtered(mine, m_filter).empty() ? Area::empty : Area::grid;
}

// The test matters because onChanged is empty until the screen sets it and again once the screen's
// destructor has cleared it; calling an empty std::function throws.
void ServiceCentreState::changed() const {
    if (onChanged) {
        onChanged();
    }
}
