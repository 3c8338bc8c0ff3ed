// The detail sheet's, category panel's and research panel's states.
#include "screens/intelligence_map/sheets/v3_detail_states.h"

#include "networks/intelligence/intelligence_settings.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "services/intelligence/intelligence_v3_controller.h"

#include <QDateTime>
#include <QUrlQuery>

namespace {

// Holds what the sheet pages of one entity show, in three states over a shared base that checks
// read access and passes on controller notices. start() connects to the controller and begins a
// load as a coroutine; dispose() disconnects and cancels the running request. A load announces
// itself first, awaits the source, and takes the answer only if the object still lives, is not
// disposed, its own token is not cancelled and reading is still allowed. Expiry timers run on the
// application clock, and a time already past gives a wait of zero. The link helpers at the end
// pass https links to the platform launcher and repair claim text.
std::chrono::milliseconds untilNow(const dart::DartDateTime& at) {
    const qint64 now = appClock().now().toMSecsSinceEpoch();
    return std::chrono::milliseconds(std::max<qint64>(0, at.millisecondsSinceEpoch() - now));
}

}  // namespace

// ---- Shared ----

V3EntitySheetState::V3EntitySheetState(IntelligenceV3SheetInputs inputs, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)) {}

// An empty canRead counts as a refusal, so a state given no read check loads nothing.
bool V3EntitySheetState::allowed() const {
    return m_inputs.canRead && m_inputs.canRead();
}

void V3EntitySheetState::listen() {
    // Without a controller the state still loads, but it gets no notices; a loss of access is then
    // noticed only by the checks inside load().
    if (m_inputs.controller) {
        connect(m_inputs.controller, &IntelligenceV3Controller::changed, this, &V3EntitySheetState::controllerChanged);
    }
}

// Returns true once only, so an explicit dispose() followed by the one in the destructor does its
// cancelling a single time.
bool V3EntitySheetState::stop() {
    if (m_disposed) {
        return false;
    }
    m_disposed = true;
    if (m_inputs.controller) {
        disconnect(m_inputs.controller, nullptr, this, nullptr);
    }
    return true;
}

// accessLost() runs before the signal, so whoever redraws on changed() already finds the refused
// data gone.
void V3EntitySheetState::controllerChanged() {
    if (!allowed()) {
        accessLost();
    }
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

// ---- Detail sheet ----

IntelligenceV3DetailSheetState::IntelligenceV3DetailSheetState(IntelligenceV3SheetInputs inputs, QObject* parent)
    : V3EntitySheetState(std::move(inputs), parent) {}

// Disposal belongs in this destructor: m_cancel is a member of this class and no longer exists
// when the base destructor runs.
IntelligenceV3DetailSheetState::~IntelligenceV3DetailSheetState() {
    dispose();
}

void IntelligenceV3DetailSheetState::start() {
    listen();
    // A QCoro task starts at once and runs on after its Task object is dropped, which is why
    // load() guards itself against the state being deleted or disposed meanwhile.
    [[maybe_unused]] QCoro::Task<void> loading = load(false);
}

void IntelligenceV3DetailSheetState::dispose() {
    // stop() comes first so that m_disposed is set before the cancel; a load that resumes because
    // of it then leaves without emitting.
    if (stop() && m_cancel) {
        m_cancel->cancel(QStringLiteral("closed"));
    }
}

bool IntelligenceV3DetailSheetState::building() const {
    return m_inputs.entity->layer() == IntelligenceV3Layer::buildings;
}

void IntelligenceV3DetailSheetState::accessLost() {
    if (m_cancel) {
        m_cancel->cancel(QStringLiteral("access changed"));
    }
    m_detail.reset();
}

QCoro::Task<void> IntelligenceV3DetailSheetState::load(bool refresh) {
    // m_loading is not tested here, unlike in the other two states: a new load of the detail
    // replaces the running one instead of being turned away.
    if (!allowed() || m_disposed) {
        co_return;
    }
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    // The coroutine keeps its own token, because m_cancel may belong to a newer load by the time
    // the answer arrives.
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_cancel = token;
    m_loading = true;
    m_failed = false;
    m_detail.reset();
    Q_EMIT changed();
    // The state can be deleted during the await. After it, self has to be tested before
    // m_disposed, since reading any member of a deleted object is undefined.
    QPointer<IntelligenceV3DetailSheetState> self(this);
    try {
        QCoro::Task<IntelligenceV3Detail> reading = m_inputs.source->detail(m_inputs.entity, token, refresh);
        IntelligenceV3Detail detail = co_await std::move(reading);
        if (!self || m_disposed) {
            co_return;
        }
        // Access is asked for again because it can end while the request runs. The detail is
        // announced here with m_loading still true; the second notice below ends the loading.
        if (allowed() && !token->isCancelled()) {
            m_detail = std::move(detail);
            Q_EMIT changed();
        }
    } catch (...) {
        if (!self || m_disposed) {
            co_return;
        }
        if (allowed() && !token->isCancelled()) {
            m_failed = true;
            Q_EMIT changed();
        }
    }
    // A load that was replaced must leave m_loading alone, as the flag now speaks for its
    // successor.
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_loading = false;
    Q_EMIT changed();
}

bool IntelligenceV3DetailSheetState::showsIntroduction() const {
    if (!building()) {
        return true;
    }
    if (m_inputs.entity->location()) {
        return false;
    }
    // The approved point is known only once the detail is read. A building with no location of its
    // own therefore shows the introduction during the load and loses it when the answer says
    // "approved_building_point".
    if (m_detail && m_detail->data) {
        const boost::json::object approved = v3Map(m_detail->data->if_contains("approvedLocation"));
        if (v3IsText(approved.if_contains("locationStatus"), "approved_building_point")) {
            return false;
        }
    }
    return true;
}

std::optional<IntelligenceV3Publication> IntelligenceV3DetailSheetState::metrics() const {
    // Nothing is offered until loading has ended, so the first of the two notices of a successful
    // load still finds no metrics.
    if (m_loading || !m_detail || !m_detail->data) {
        return std::nullopt;
    }
    const boost::json::value* metrics = m_detail->data->if_contains("metrics");
    if (metrics == nullptr || !metrics->is_object()) {
        return std::nullopt;
    }
    const IntelligenceV3Layer layer = m_inputs.entity->layer();
    const QString scope = layer == IntelligenceV3Layer::areas      ? QStringLiteral("area")
                          : layer == IntelligenceV3Layer::projects ? QStringLiteral("project")
                                                                   : QStringLiteral("building");
    // Scope and id come from the entity that was opened, not from the answer. Only a building goes
    // by its canonical id here; areas and projects go by their server id.
    const QString id = building() ? v3CanonicalId(*m_inputs.entity) : m_inputs.entity->serverId();
    return IntelligenceV3Publication(metrics->get_object(), scope, id, 200);
}

QString IntelligenceV3DetailSheetState::reference() const {
    // A project gives its canonical id here, whereas metrics() uses its server id.
    return building() || m_inputs.entity->layer() != IntelligenceV3Layer::areas ? v3CanonicalId(*m_inputs.entity)
                                                                                 : m_inputs.entity->serverId();
}

bool IntelligenceV3DetailSheetState::linkedProfile() const {
    const boost::json::value* alias = m_inputs.entity->record().if_contains("aliasOf");
    // A JSON null under "aliasOf" counts the same as a missing key.
    return alias != nullptr && !alias->is_null();
}

bool IntelligenceV3DetailSheetState::toggleComparison() {
    // False means either that the controller is gone or that it refused the change.
    return m_inputs.controller && m_inputs.controller->toggleComparison(m_inputs.entity);
}

void IntelligenceV3DetailSheetState::toggleFavorite() {
    if (m_inputs.controller) {
        m_inputs.controller->toggleFavorite(m_inputs.entity);
    }
}

// ---- Category panel ----

IntelligenceV3CategoryPanelState::IntelligenceV3CategoryPanelState(IntelligenceV3SheetInputs inputs,
                                                                   IntelligenceV3Category category, QObject* parent)
    : V3EntitySheetState(std::move(inputs), parent), m_category(category) {}

IntelligenceV3CategoryPanelState::~IntelligenceV3CategoryPanelState() {
    dispose();
}

void IntelligenceV3CategoryPanelState::start() {
    listen();
    [[maybe_unused]] QCoro::Task<void> loading = load(false, false);
}

void IntelligenceV3CategoryPanelState::dispose() {
    if (!stop()) {
        return;
    }
    // The timer is cancelled along with the request, so no expiry notice is left waiting for a
    // closed panel.
    m_expiry.cancel();
    if (m_cancel) {
        m_cancel->cancel(QStringLiteral("closed"));
    }
}

void IntelligenceV3CategoryPanelState::accessLost() {
    if (m_cancel) {
        m_cancel->cancel(QStringLiteral("access changed"));
    }
    // With no publication left, offersMore() is false and load(true) returns at once, so reading
    // can resume only from the first page.
    m_publication.reset();
    m_records.clear();
}

bool IntelligenceV3CategoryPanelState::offersMore() const {
    // The generation is required because load() sends it along when it asks for the next page. A
    // failure withdraws the offer until another load clears m_failed.
    return !m_failed && m_publication && m_publication->validated() && m_publication->nextPage() &&
           !m_publication->generation().isEmpty();
}

QCoro::Task<void> IntelligenceV3CategoryPanelState::load(bool more, bool refresh) {
    // This has to be a copy: accessLost() can reset m_publication during the await, and the answer
    // is compared with the previous page afterwards.
    const std::optional<IntelligenceV3Publication> previous = m_publication;
    // A running load turns a second one away, so two quick requests for more cannot add the same
    // page twice.
    if (!allowed() || m_loading || m_disposed) {
        co_return;
    }
    if (more && (!previous || !previous->validated() || previous->generation().isEmpty() || !previous->nextPage())) {
        co_return;
    }
    // Dereferencing is allowed because the check above returned when there was no previous
    // publication or no next page. A first load asks for page 0.
    const std::int64_t page = more ? *previous->nextPage() : 0;
    // The category request carries no refresh flag, so a refresh is done by making the source
    // forget first; after the request it would come too late.
    if (refresh) {
        m_inputs.source->forgetEvidence(*m_inputs.entity);
    }
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_cancel = token;
    m_loading = true;
    m_failed = false;
    // Loading more keeps the shown records in place. A fresh start must also empty m_pages, or
    // page 0 would count as already shown and the load would fail.
    if (!more) {
        m_publication.reset();
        m_records.clear();
        m_pages.clear();
    }
    Q_EMIT changed();
    QPointer<IntelligenceV3CategoryPanelState> self(this);
    try {
        const std::optional<QString> generation = more ? std::optional<QString>(previous->generation()) : std::nullopt;
        QCoro::Task<IntelligenceV3Publication> reading =
            m_inputs.source->category(m_inputs.entity, m_category, token, generation, page);
        IntelligenceV3Publication answer = co_await std::move(reading);
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled() && allowed()) {
            // A further page belongs to the list only if generation, snapshot version and as-of
            // date all equal those of the page before. A first page has nothing to match and
            // passes.
            const bool sameList =
                !more || (answer.validated() && answer.generation() == previous->generation() &&
                          v3Text(answer.metrics(), {"snapshotVersion"}) == v3Text(previous->metrics(), {"snapshotVersion"}) &&
                          v3Date(answer.metrics().if_contains("asOfDate")) == v3Date(previous->metrics().if_contains("asOfDate")));
            // After pages 0 and 1, m_pages is {0, 1}. The answer for page 2 may then name 3 as
            // next, but 2 or 1 is refused; no next page simply ends the list.
            const std::optional<std::int64_t> next = answer.nextPage();
            if (!sameList) {
                // Rows of two snapshots must not be mixed, so the old records go and the new
                // answer is kept only as the publication, marked as failed.
                m_publication = std::move(answer);
                m_records.clear();
                m_failed = true;
                Q_EMIT changed();
            } else if (m_pages.contains(page) || (next && (*next <= page || m_pages.contains(*next)))) {
                // A page already shown, or one pointing back: the list would loop.
                m_failed = true;
                // The earlier publication and its records stay as they were; only the failure is
                // announced.
                Q_EMIT changed();
            } else {
                m_pages.insert(page);
                // The newest accepted page decides the expiry, so the timer of the page before
                // must not fire any more. An answer that has already expired gets no timer.
                m_expiry.cancel();
                if (const auto expires = answer.expires(); expires && !answer.expired()) {
                    m_expiry = appClock().singleShot(untilNow(*expires), [self] {
                        if (self && !self->m_disposed) {
                            // The timer drops nothing itself; it only makes listeners look at the
                            // publication again, now past its expiry.
                            Q_EMIT self->changed();
                        }
                    });
                }
                // The records are taken out before the move below, which leaves the answer without
                // dependable content.
                std::vector<boost::json::object> records = answer.records();
                m_publication = std::move(answer);
                m_records.insert(m_records.end(), std::make_move_iterator(records.begin()),
                                 std::make_move_iterator(records.end()));
                Q_EMIT changed();
            }
        }
    } catch (...) {
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled() && allowed()) {
            // When a further page fails, the records already shown stay. A cancelled request also
            // may end here by an exception, but it is not counted as a failure.
            m_failed = true;
            Q_EMIT changed();
        }
    }
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_loading = false;
    Q_EMIT changed();
}

// ---- Research panel ----

IntelligenceV3ResearchState::IntelligenceV3ResearchState(IntelligenceV3SheetInputs inputs, QObject* parent)
    : V3EntitySheetState(std::move(inputs), parent) {}

IntelligenceV3ResearchState::~IntelligenceV3ResearchState() {
    dispose();
}

void IntelligenceV3ResearchState::start() {
    listen();
    [[maybe_unused]] QCoro::Task<void> loading = load(false);
}

void IntelligenceV3ResearchState::dispose() {
    if (!stop()) {
        return;
    }
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    m_expiry.cancel();
}

void IntelligenceV3ResearchState::accessLost() {
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    m_research.reset();
}

QCoro::Task<void> IntelligenceV3ResearchState::load(bool refresh) {
    if (!allowed() || m_loading || m_disposed) {
        co_return;
    }
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_cancel = token;
    m_loading = true;
    m_failed = false;
    m_research.reset();
    Q_EMIT changed();
    QPointer<IntelligenceV3ResearchState> self(this);
    try {
        QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> reading =
            m_inputs.source->research(m_inputs.entity, token, refresh);
        std::optional<IntelligenceV3BuildingResearch> research = co_await std::move(reading);
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled() && allowed()) {
            // The old timer goes first; otherwise it could fire later and clear the research that
            // has just arrived.
            m_expiry.cancel();
            // An answer without research is a valid result, not a failure: it sets no timer and
            // leaves m_research empty.
            if (research) {
                m_expiry = appClock().singleShot(untilNow(research->expiresAt()), [self] {
                    if (self && !self->m_disposed) {
                        // Unlike the category panel's timer, this one removes the data itself.
                        // Research that arrives already expired is dropped as soon as the zero
                        // wait fires.
                        self->m_research.reset();
                        Q_EMIT self->changed();
                    }
                });
            }
            m_research = std::move(research);
            Q_EMIT changed();
        }
    } catch (...) {
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled() && allowed()) {
            m_failed = true;
            Q_EMIT changed();
        }
    }
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_loading = false;
    Q_EMIT changed();
}

QString IntelligenceV3ResearchState::address() const {
    return m_inputs.entity->title() + QStringLiteral(", ") + m_inputs.entity->area() + QStringLiteral(", Dubai");
}

QUrl IntelligenceV3ResearchState::mapsLink() const {
    const std::optional<QString> base = intelligence_settings::mapSearchBase();
    if (!base) {
        // An empty QUrl is invalid, and openOutside() turns it down.
        return {};
    }
    QUrl url(*base + QStringLiteral("/maps/search/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("query"), address());
    url.setQuery(query);
    return url;
}

QUrl IntelligenceV3ResearchState::webLink() const {
    const std::optional<QString> base = intelligence_settings::webSearchBase();
    if (!base) {
        return {};
    }
    QUrl url(*base + QStringLiteral("/search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), address());
    url.setQuery(query);
    return url;
}

std::vector<int> IntelligenceV3ResearchState::citations(const boost::json::object& claim) const {
    std::vector<int> out;
    if (!m_research) {
        return out;
    }
    const std::vector<boost::json::object> sources = m_research->sources();
    const boost::json::value* ids = claim.if_contains("sourceIds");
    if (ids == nullptr || !ids->is_array()) {
        return out;
    }
    // With sources a, b, c, a claim citing c, x, a gives 3, 1: the unknown id is skipped, the
    // order of the claim is kept, and a source id that occurs twice resolves to its first place.
    for (const boost::json::value& id : ids->get_array()) {
        const QString wanted = v3StringOf(&id);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (v3Text(sources[i], {"id"}) == wanted) {
                out.push_back(static_cast<int>(i) + 1);
                break;
            }
        }
    }
    return out;
}

QString IntelligenceV3ResearchState::sourceUrl(int position) const {
    if (!m_research) {
        return {};
    }
    const std::vector<boost::json::object> sources = m_research->sources();
    // Positions are those given out by citations(): 1 is the first source, while 0 or one past the
    // last gives an empty text.
    if (position < 1 || position > static_cast<int>(sources.size())) {
        return {};
    }
    return v3Text(sources[static_cast<std::size_t>(position - 1)], {"url"});
}

namespace v3_links {

bool openOutside(const QUrl& url) {
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        return false;
    }
    platform::UrlLauncher* launcher = platform_services::get<platform::UrlLauncher>();
    return launcher != nullptr && launcher->launch(url);
}

QString mendHyphen(QString text) {
    // The three characters are what the UTF-8 bytes E2 80 91 of U+2011 become when they are read
    // as Windows-1252.
    return text.replace(QString::fromUtf16(u"\u00E2\u20AC\u2018"), QString(QChar(0x2011)));
}

}  // namespace v3_links
