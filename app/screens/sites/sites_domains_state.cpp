// The custom domains' state and record rows.
#include "screens/sites/sites_domains_state.h"

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"

namespace {

// Loads and changes one site's custom domains through the calls in sites_backend, signalling
// listeners as the state moves. Public actions start a static coroutine that carries a weak
// pointer beside the raw state pointer and checks it after awaiting, before touching the state
// again. Adding, verifying and removing go through sites_kit::changeThenReload with a reloader, so
// the shown list comes from a fresh load and is not edited in place.
QString textAt(const boost::json::object& object, std::string_view key, const QString& fallback = {}) {
    const QString value = zelto_sites_read::toStr(zelto_sites_read::at(object, key));
    return value.isEmpty() ? fallback : value;
}

}  // namespace

std::vector<SitesDomainsState::DnsRecord> SitesDomainsState::records(const ZeltoSiteDomain& domain) {
    const boost::json::value* txtValue = zelto_sites_read::at(domain.instructions, "txt");
    const boost::json::value* routingValue = zelto_sites_read::at(domain.instructions, "routing");
    // A missing part becomes an empty object, so both rows are still returned: with no
    // instructions at all they are "TXT", "@" and "A", "@", each with an empty value.
    const boost::json::object txt = txtValue ? zelto_sites_read::map(*txtValue) : boost::json::object();
    const boost::json::object routing = routingValue ? zelto_sites_read::map(*routingValue) : boost::json::object();
    const QString at = QStringLiteral("@");
    return {
        {QStringLiteral("TXT"), textAt(txt, "host", at), textAt(txt, "value")},
        {textAt(routing, "type", QStringLiteral("A")), textAt(routing, "host", at), textAt(routing, "value")},
    };
}

SitesDomainsState::SitesDomainsState(ZeltoSiteDetail site) : m_site(std::move(site)) {}
SitesDomainsState::~SitesDomainsState() = default;

QString SitesDomainsState::pathText() const {
    return QStringLiteral("/sites/") + m_site.slug;
}

SitesDomainsState::Face SitesDomainsState::face() const {
    // Loading is tested first, so an error shows only once no load is hiding the page.
    if (m_loading) {
        return Face::loading;
    }
    return m_loadError ? Face::failed : Face::content;
}

void SitesDomainsState::load() {
    startLoad();
    // A QCoro task starts running when called, and dropping the returned object does not stop it.
    QCoro::Task<void> loading = runLoad(m_alive, this);
    (void)loading;
}

void SitesDomainsState::startLoad() {
    // A reload of a page that already shows domains keeps them on screen.
    m_loading = m_domains.isEmpty();
    // Clearing the error takes a retry off the failed face: to loading when there are no domains
    // yet, otherwise to the content.
    m_loadError.reset();
    changed();
}

QCoro::Task<void> SitesDomainsState::runLoad(std::weak_ptr<int> alive, SitesDomainsState* self) {
    const std::int64_t siteId = self->m_site.id;
    std::optional<QString> failure;
    QList<ZeltoSiteDomain> domains;
    ZeltoSitesLimits limits;
    try {
        // Both requests go out at once.
        QCoro::Task<QList<ZeltoSiteDomain>> domainsCall = sites_backend::get().domains(siteId);
        // Started before the first await, so the two requests overlap. If either fails, neither
        // result is stored.
        QCoro::Task<ZeltoSitesLimits> limitsCall = sites_backend::get().limits();
        domains = co_await std::move(domainsCall);
        limits = co_await std::move(limitsCall);
    } catch (const std::exception& error) {
        failure = sites_kit::errorText(error);
    }
    // The state may have been destroyed during the awaits; up to here only locals were written.
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        // The earlier domains are kept, so the next reload can show them again.
        self->m_loadError = failure;
    } else {
        self->m_domains = std::move(domains);
        self->m_limits = limits;
    }
    // Reset after success and failure alike, or the page would stay on the loading face.
    self->m_loading = false;
    self->changed();
}

void SitesDomainsState::add(const QString& domain) {
    const QString trimmed = domain.trimmed();
    // Blank text such as "  " or an add already running changes nothing and sends no signal.
    if (trimmed.isEmpty() || m_adding) {
        return;
    }
    m_adding = true;
    changed();
    QCoro::Task<void> adding = runAdd(m_alive, this, trimmed);
    (void)adding;
}

QCoro::Task<void> SitesDomainsState::runAdd(std::weak_ptr<int> alive, SitesDomainsState* self, QString domain) {
    QCoro::Task<bool> adding = sites_kit::changeThenReload(
        alive, sites_kit::ignoringAnswer(sites_backend::get().addDomain(self->m_site.id, domain)), self->reloader(alive),
        [self] {
            ++self->m_added;
            sites_kit::toast(QStringLiteral("Domain added — follow the DNS steps below"));
        });
    co_await std::move(adding);
    if (alive.expired()) {
        co_return;
    }
    // Cleared whatever the outcome, so the button becomes usable again after a failed add.
    self->m_adding = false;
    self->changed();
}

void SitesDomainsState::verify(std::int64_t domainId) {
    // A second call moves the mark: verifying 3 and then 5 marks 5, while both requests continue.
    m_verifyingId = domainId;
    changed();
    QCoro::Task<void> verifying = runVerify(m_alive, this, domainId);
    (void)verifying;
}

QCoro::Task<void> SitesDomainsState::verifyAndTell(std::int64_t siteId, std::int64_t domainId) {
    QCoro::Task<ZeltoSiteDomain> call = sites_backend::get().verifyDomain(siteId, domainId);
    const ZeltoSiteDomain answer = co_await std::move(call);
    // Works from ids and the answer alone, without the state. A domain that is still pending is a
    // normal answer here, not a failure.
    sites_kit::toast(verified(answer) ? QStringLiteral("Domain verified!")
                                      : QStringLiteral("Not verified yet — DNS can take up to a few hours to spread."));
}

QCoro::Task<void> SitesDomainsState::runVerify(std::weak_ptr<int> alive, SitesDomainsState* self, std::int64_t domainId) {
    QCoro::Task<bool> verifying = sites_kit::changeThenReload(alive, verifyAndTell(self->m_site.id, domainId), self->reloader(alive));
    co_await std::move(verifying);
    if (alive.expired()) {
        co_return;
    }
    // The first verification to end clears the mark.
    self->m_verifyingId.reset();
    self->changed();
}

void SitesDomainsState::remove(std::int64_t domainId) {
    QCoro::Task<void> removing = runRemove(m_alive, this, domainId);
    (void)removing;
}

QCoro::Task<void> SitesDomainsState::runRemove(std::weak_ptr<int> alive, SitesDomainsState* self, std::int64_t domainId) {
    // Removal sets no mark of its own; the card stays until the reload brings the new list.
    QCoro::Task<bool> removing =
        sites_kit::changeThenReload(alive, sites_backend::get().deleteDomain(self->m_site.id, domainId), self->reloader(alive));
    co_await std::move(removing);
}

std::function<QCoro::Task<void>()> SitesDomainsState::reloader(std::weak_ptr<int> alive) {
    // The returned function uses the state at once, before runLoad makes its own check, so it may
    // be called only while `alive` holds. Unlike load, it returns the task, which lets the caller
    // await the reload.
    return [alive, this] {
        startLoad();
        return runLoad(alive, this);
    };
}


