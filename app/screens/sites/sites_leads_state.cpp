// The website leads inbox's state and rules.
#include "screens/sites/sites_leads_state.h"

#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"

#include <iterator>

// Fetches website enquiries page by page, for one site or for all, into one growing list with an
// index from lead key to first place. A fresh load raises m_generation so that answers to older
// requests are dropped, while a load of more asks for the next page and appends. The all-sites
// request carries search and status to the backend; one site's pages are narrowed here by matches.
// m_epoch rises only when the list is replaced, which lets a view tell a refill from an append.
bool SitesLeadsState::matches(const ZeltoSiteLead& lead, const QString& filter, const QString& search) {
    if (filter != QLatin1String("all") && lead.status != filter) {
        return false;
    }
    // Blank search text matches every lead. Otherwise it is a case-insensitive part match, so "
    // Ann " finds "Joanna".
    const QString needle = search.trimmed().toLower();
    return needle.isEmpty() || lead.name.toLower().contains(needle) || lead.phone.toLower().contains(needle) ||
           lead.email.toLower().contains(needle);
}

// The order matters: it is the order of the chips, and the page uses a filter's place to recognise
// its message face.
const QStringList& SitesLeadsState::filters() {
    static const QStringList list{QStringLiteral("all"), QStringLiteral("new"), QStringLiteral("read")};
    return list;
}

QString SitesLeadsState::filterLabel(const QString& filter) {
    if (filter == QLatin1String("new")) {
        return QStringLiteral("New");
    }
    if (filter == QLatin1String("read")) {
        return QStringLiteral("Read");
    }
    return QStringLiteral("All");
}

QString SitesLeadsState::whatsAppText(const ZeltoSiteLead& lead) {
    return QStringLiteral("Hi ") + lead.name + QStringLiteral(", thanks for your enquiry on our website.");
}

SitesLeadsState::SitesLeadsState(std::optional<std::int64_t> siteId) : m_siteId(siteId) {}
SitesLeadsState::~SitesLeadsState() = default;

QString SitesLeadsState::title() const {
    return allSites() ? QStringLiteral("All website leads") : QStringLiteral("Website leads");
}

// Asks for page 1, or for the page after the last one received. It does not check whether such a
// page exists; that is left to the caller.
void SitesLeadsState::load(bool more) {
    if (!more) {
        // A new list: whatever an older one still brings is dropped.
        ++m_generation;
    }
    const int page = more ? static_cast<int>(m_currentPage) + 1 : 1;
    // A count and not a flag, because an outdated request can still be running beside a new one.
    ++m_running;
    changed();
    QCoro::Task<void> loading = runLoad(m_alive, this, more, page, m_generation);
    (void)loading;
}

QCoro::Task<void> SitesLeadsState::runLoad(std::weak_ptr<int> alive, SitesLeadsState* self, bool more, int page,
                                           std::uint64_t generation) {
    // Filter, search and site are copied before the wait, so an answer is matched against the
    // values its request began with even if the user has changed them since.
    const std::optional<QString> status =
        self->m_filter == QLatin1String("all") ? std::nullopt : std::optional<QString>(self->m_filter);
    const QString search = self->m_search;
    const QString filter = self->m_filter;
    const std::optional<std::int64_t> siteId = self->m_siteId;
    std::optional<ZeltoSiteLeadPage> answer;
    std::optional<QString> failure;
    try {
        if (siteId) {
            QCoro::Task<ZeltoSiteLeadPage> call = sites_backend::get().leads(*siteId, page);
            answer = co_await std::move(call);
        } else {
            QCoro::Task<ZeltoSiteLeadPage> call = sites_backend::get().allLeads(page, search, status);
            answer = co_await std::move(call);
        }
    } catch (const std::exception& error) {
        failure = sites_kit::errorText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    // Comes before the generation check because outdated loads were counted too; skipping them
    // would leave the count above zero for good.
    --self->m_running;
    if (generation != self->m_generation) {
        self->changed();
        co_return;
    }
    if (answer) {
        std::vector<ZeltoSiteLead> rows;
        for (const ZeltoSiteLead& lead : answer->items) {
            // One site's pages are filtered and searched here.
            if (!siteId || matches(lead, filter, search)) {
                rows.push_back(lead);
            }
        }
        // The page number in the answer is kept, not the one requested, and anything below 1
        // counts as 1.
        self->m_currentPage = answer->currentPage > 0 ? answer->currentPage : 1;
        self->m_lastPage = answer->lastPage > 0 ? answer->lastPage : 1;
        if (more) {
            const std::size_t from = self->m_leads.size();
            self->m_leads.insert(self->m_leads.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            // Only the new leads are indexed: 15 added to 20 start at place 20.
            self->indexFrom(from);
        } else {
            self->m_leads = std::move(rows);
            // indexFrom never overwrites a key, so places from the old list would survive without
            // this.
            self->m_firstOfKey.clear();
            self->indexFrom(0);
            ++self->m_epoch;
        }
        self->m_error.reset();
    } else {
        // The leads already loaded are kept, and body() goes on showing them despite the error.
        self->m_error = failure;
    }
    self->changed();
}

void SitesLeadsState::setSearch(const QString& search) {
    if (search == m_search) {
        return;
    }
    m_search = search;
    // The text is stored at once and only the load waits, so a filter chosen in the meantime
    // already searches for the new text.
    m_debounce = appClock().singleShot(kSearchDelay, [this] { load(); });
}

// Choosing the current filter again also reloads.
void SitesLeadsState::setFilter(const QString& filter) {
    m_filter = filter;
    load();
}

void SitesLeadsState::open(const ZeltoSiteLead& lead) {
    if (lead.isNew()) {
        markRead(lead);
    }
}

void SitesLeadsState::markRead(const ZeltoSiteLead& lead) {
    // The inbox's own site comes first, then the lead's. Without a positive id no request is made.
    const std::int64_t siteId = m_siteId.value_or(lead.siteId);
    if (siteId <= 0) {
        return;
    }
    QCoro::Task<void> marking = runMarkRead(m_alive, this, siteId, lead.id);
    (void)marking;
}

QCoro::Task<void> SitesLeadsState::runMarkRead(std::weak_ptr<int> alive, SitesLeadsState* self, std::int64_t siteId,
                                               std::int64_t leadId) {
    try {
        QCoro::Task<void> call = sites_backend::get().markLeadRead(siteId, leadId);
        co_await std::move(call);
    } catch (const std::exception& error) {
        if (!alive.expired()) {
            sites_kit::toast(sites_kit::errorText(error));
        }
        co_return;
    }
    // Success reloads from page 1, so the new status comes from the backend and further pages have
    // to be loaded again. A failure shows a toast and leaves the list unchanged.
    if (!alive.expired()) {
        self->load();
    }
}

SitesLeadsState::Body SitesLeadsState::body() const {
    // Rows are tested first so that they stay visible during a reload or after a failed one.
    if (!m_leads.empty()) {
        return Body::rows;
    }
    if (loading()) {
        return Body::loading;
    }
    return m_error ? Body::failed : Body::empty;
}

QString SitesLeadsState::emptyTitle() const {
    return m_filter == QLatin1String("all") ? QStringLiteral("No leads yet") : QStringLiteral("Nothing here");
}

QString SitesLeadsState::emptyText() const {
    if (m_filter == QLatin1String("all")) {
        return QStringLiteral("Leads arrive when visitors submit the contact form on your published website. Share your site link to "
                              "start collecting enquiries.");
    }
    // The filter key is used as a word: "read" gives "No read leads match your search."
    return QStringLiteral("No ") + m_filter + QStringLiteral(" leads match your search.");
}

// The pointer is valid only until the list next changes, so a caller that goes on to load must
// copy the lead. An unknown key gives null.
const ZeltoSiteLead* SitesLeadsState::leadOf(const QString& key) const {
    const std::optional<std::size_t> at = indexOf(key);
    return at ? &m_leads[*at] : nullptr;
}

std::optional<std::size_t> SitesLeadsState::indexOf(const QString& key) const {
    const auto found = m_firstOfKey.constFind(key);
    return found != m_firstOfKey.constEnd() ? std::optional<std::size_t>(found.value()) : std::nullopt;
}

void SitesLeadsState::indexFrom(std::size_t from) {
    for (std::size_t at = from; at < m_leads.size(); ++at) {
        QString key = sites_kit::leadKey(m_leads[at]);
        // The first lead with a key keeps its place, and later duplicates are not indexed.
        if (!m_firstOfKey.contains(key)) {
            m_firstOfKey.insert(std::move(key), at);
        }
    }
}


