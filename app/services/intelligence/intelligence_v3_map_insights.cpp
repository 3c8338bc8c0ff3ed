// The intelligence map's market layers: the nearby buildings' metrics publications with their reuse and
// display windows, the offered layouts and their values, and the verified daily area activity.
#include "services/intelligence/intelligence_v3_map_insights.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_module_rules.h"
#include "utils/worker_task.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>

namespace insight_texts = v3_insight_texts;

namespace {

// Ages, reuse windows and expiry are all measured with appClock(), the clock that also runs the
// timers here, so both follow the same time.
std::int64_t nowMs() {
    return appClock().now().toMSecsSinceEpoch();
}

// Dereferences without a test, so the lists given to observe() must hold no null entity. A
// building without a location is refused because its value could not be placed on the map.
bool isBuildingPoint(const IntelligenceV3EntityPtr& entity) {
    return entity->layer() == IntelligenceV3Layer::buildings && entity->location().has_value();
}

QStringList idsOf(const IntelligenceV3Entities& entities) {
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(entities.size()));
    for (const IntelligenceV3EntityPtr& entity : entities) {
        ids.append(v3CanonicalId(*entity));
    }
    return ids;
}

// Separates a passing failure (429, or 500 and above) from a final answer. After a passing one the
// cached publication is kept and a failure is counted; after 404, for example, the cached one is
// dropped. No status gives false.
bool failedStatus(std::optional<double> status) {
    return status && (*status == 429 || *status >= 500);
}

}  // namespace

// Starts no load; work begins with observe(), setMode(), followLayer() or retry(). `canRead` must
// hold a callable, because allowed() and isCurrent() call it without testing it.
IntelligenceV3MapInsights::IntelligenceV3MapInsights(std::function<bool()> canRead, IntelligenceV3Insight mode,
                                                     std::shared_ptr<IntelligenceV3WorkspaceSource> source,
                                                     QObject* parent)
    : QObject(parent), m_canRead(std::move(canRead)), m_source(std::move(source)), m_mode(mode) {}

// Goes through dispose() so that the timers, whose callbacks capture `this`, are cancelled before
// the members go away.
IntelligenceV3MapInsights::~IntelligenceV3MapInsights() {
    dispose();
}

void IntelligenceV3MapInsights::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

bool IntelligenceV3MapInsights::allowed() const {
    return !m_disposed && m_canRead();
}

// Asked after an await, before the answer is used: the object may have been disposed, access
// withdrawn or the request replaced in the meantime. The token must not be null.
bool IntelligenceV3MapInsights::isCurrent(const std::shared_ptr<MapsV3CancelToken>& token) const {
    return !m_disposed && m_canRead() && !token->isCancelled();
}

// Yesterday's date in UTC+4. At 21:00 UTC on the 10th the shifted clock reads 01:00 on the 11th,
// so the 10th is returned; at 19:00 UTC it would be the 9th. The first ten characters of the ISO
// text are the date.
QString IntelligenceV3MapInsights::requestedDate() {
    return appClock().now().toUTC().addSecs(4 * 3600).addDays(-1).toString(Qt::ISODate).left(10);
}

// The token stays in m_token after cancelling. A running load holds its own shared copy and
// notices the cancel through isCurrent().
void IntelligenceV3MapInsights::cancelToken(const char* reason) {
    if (m_token) {
        m_token->cancel(QString::fromUtf8(reason));
    }
}

// Callers cancel a pending m_debounce first, so that one delayed load is waiting at most. The
// returned task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
void IntelligenceV3MapInsights::scheduleFinancial() {
    m_debounce = appClock().singleShot(kDebounce, [this] {
        [[maybe_unused]] QCoro::Task<void> started = loadFinancial(false);
    });
}

// ---- Viewport --------------------------------------------------------------------------------------------

void IntelligenceV3MapInsights::observe(const IntelligenceV3Entities& picks, const QString& snapshotVersion,
                                        const IntelligenceV3Entities& visible) {
    // Leaves the stored view untouched when nothing may be read or shown, so neither a request nor
    // a ranking follows.
    if (!allowed() || m_mode == IntelligenceV3Insight::off) {
        return;
    }
    if (m_mode == IntelligenceV3Insight::activity) {
        // Activity does not depend on the viewport, so it is loaded once. A recorded error also
        // blocks this path; otherwise each camera rest would repeat a failed request.
        if (!m_activity && !m_loading && !m_error) {
            [[maybe_unused]] QCoro::Task<void> started = loadActivity(false);
        }
        return;
    }
    IntelligenceV3Entities nearby;
    QSet<QString> taken;
    // Takes the first kMaxNearby distinct buildings in the order given, so the caller decides the
    // priority. Entities that share a canonical id would ask for the same publication, hence the
    // set.
    for (const IntelligenceV3EntityPtr& entity : picks) {
        if (nearby.size() >= kMaxNearby) {
            break;
        }
        if (!isBuildingPoint(entity)) {
            continue;
        }
        const QString id = v3CanonicalId(*entity);
        if (!taken.contains(id)) {
            taken.insert(id);
            nearby.push_back(entity);
        }
    }
    // Ids are sorted so that the key names a set: picks b2, b1 under snapshot s1 give "s1:b1|b2",
    // the same as b1, b2. A camera move that only reorders the picks starts no new request.
    QStringList sorted = idsOf(nearby);
    sorted.sort();
    const QString key = snapshotVersion + QLatin1Char(':') + sorted.join(QLatin1Char('|'));
    IntelligenceV3Entities located;
    std::copy_if(visible.begin(), visible.end(), std::back_inserter(located), isBuildingPoint);
    // The same buildings in another order (the camera rests a little aside) are the same view.
    const std::uint64_t print = v3ShownSetPrint(located);
    const bool visibleChanged = print != m_visiblePrint;
    // The list is replaced by a new shared object, not edited, because a ranking on the worker may
    // still be reading the old one. m_view then marks older rankings as belonging to another view.
    if (visibleChanged) {
        m_visibleBuildings = std::make_shared<const IntelligenceV3Entities>(std::move(located));
        m_visiblePrint = print;
        ++m_view;
    }
    m_nearby = std::move(nearby);
    // Figures of different catalogue snapshots must not be mixed, so everything cached goes, with
    // the layout choice. This has to come before needsFinancial() is asked below, or old entries
    // would still count as usable.
    if (snapshotVersion != m_snapshot) {
        forgetPublications();
        m_withheldSince.clear();
        m_layout.reset();
        m_layoutPinned = false;
        m_snapshot = snapshotVersion;
    }
    const auto needs = [this](const IntelligenceV3EntityPtr& entity) { return needsFinancial(*entity); };
    if (key == m_requestKey) {
        // On an unchanged key only buildings that once had an answer are asked for again, when
        // that answer has aged. One that was never answered does not trigger a request at every
        // camera rest.
        const auto staleKnown = [this](const IntelligenceV3EntityPtr& entity) {
            const QString id = v3CanonicalId(*entity);
            return (m_publications.contains(id) || m_withheldSince.contains(id)) && needsFinancial(*entity);
        };
        bool scheduled = false;
        if (!m_loading && !m_error && std::any_of(m_nearby.begin(), m_nearby.end(), staleKnown)) {
            // Set before the delay ends, so further calls with the same key find a load under way
            // and do not push the timer back.
            m_loading = true;
            m_debounce.cancel();
            scheduleFinancial();
            scheduled = true;
        }
        // Other buildings in view change what is drawn only when they change the figures shown.
        const bool reranked = visibleChanged && refreshLayouts();
        // Time alone may have made figures too old to show, so the ranking is renewed even though
        // the view is the same. The result can be ignored because `scheduled` already leads to
        // notify().
        if (scheduled && !visibleChanged) {
            refreshLayouts();
        }
        if (reranked || scheduled) {
            notify();
        }
        return;
    }
    // A new set of buildings replaces the running request and the waiting one. The key is stored
    // first, so the same view seen again takes the short path above.
    m_requestKey = key;
    cancelToken(insight_texts::kViewportChanged);
    m_debounce.cancel();
    m_error.reset();
    // Loading is reported from now on, through the delay as well, but only if some building really
    // lacks a usable answer. Otherwise the cached figures serve and no request is made.
    m_loading = std::any_of(m_nearby.begin(), m_nearby.end(), needs);
    refreshLayouts();
    notify();
    if (m_loading) {
        scheduleFinancial();
    }
}

void IntelligenceV3MapInsights::viewLeft() {
    // Affects only a load still waiting for its delay; a running one goes on. Without clearing the
    // key, a return to the same buildings would match it, find m_loading set and schedule nothing.
    if (m_debounce.isPending()) {
        m_debounce.cancel();
        m_requestKey.clear();
    }
}

// ---- Cache rules -------------------------------------------------------------------------------------

bool IntelligenceV3MapInsights::needsFinancial(const IntelligenceV3Entity& building) const {
    const QString id = v3CanonicalId(building);
    const std::int64_t now = nowMs();
    // A withheld answer is remembered like a publication, so a building known to have no figures
    // is not asked for again until kReuseMs has passed.
    if (const std::int64_t* since = m_withheldSince.find(id); since != nullptr && now - *since < kReuseMs) {
        return false;
    }
    const Cached* cached = m_publications.find(id);
    if (cached == nullptr) {
        return true;
    }
    // Within the reuse window a publication is asked for again only if it no longer validates.
    // With a window of 1000 ms, an entry 400 ms old that validates is reused and one 1000 ms old
    // is not. Whether it may still be shown is a separate question, decided by kShowMs.
    if (now - cached->at < kReuseMs) {
        return !cached->p->validated();
    }
    return true;
}

// With no snapshot known yet every publication is accepted; otherwise the versions must be equal
// as text.
bool IntelligenceV3MapInsights::sameSnapshot(const IntelligenceV3Publication& publication) const {
    return m_snapshot.isEmpty() || m_snapshot == v3Text(publication.metrics(), {"snapshotVersion"});
}

// Returns shared ownership, so the caller's copy stays valid if the cache drops the entry. Null
// stands for absent, too old, not validated and wrong snapshot alike.
std::shared_ptr<const IntelligenceV3Publication> IntelligenceV3MapInsights::freshPublication(
    const IntelligenceV3Entity& building) const {
    const Cached* cached = m_publications.find(v3CanonicalId(building));
    if (cached == nullptr || nowMs() - cached->at >= kShowMs || !cached->p->validated() || !sameSnapshot(*cached->p)) {
        return nullptr;
    }
    return cached->p;
}

void IntelligenceV3MapInsights::store(const QString& id, IntelligenceV3Publication publication) {
    auto kept = std::make_shared<const IntelligenceV3Publication>(std::move(publication));
    // The figures are worked out once here and shared, so a ranking need not read the JSON rows
    // again at each camera move. This must stay ahead of the line that moves `kept` away.
    auto figures = std::make_shared<const std::vector<IntelligenceV3LayoutFigure>>(v3LayoutFigures(*kept));
    ++m_figuresMade;
    m_publications.put(id, Cached{nowMs(), std::move(kept), std::move(figures)});
    // The revision is part of LayoutInputs, so raising it tells refreshLayouts() that the current
    // ranking is out of date. Every change to the cache needs this step.
    ++m_publicationRevision;
}

void IntelligenceV3MapInsights::forgetPublication(const QString& id) {
    // Raises the revision only when an entry really goes; otherwise forgetting an unknown id would
    // cause a needless ranking.
    if (m_publications.contains(id)) {
        m_publications.remove(id);
        ++m_publicationRevision;
    }
}

void IntelligenceV3MapInsights::forgetPublications() {
    m_publications.clear();
    ++m_publicationRevision;
}

void IntelligenceV3MapInsights::rememberUnavailable(const IntelligenceV3Publication& publication) {
    // Remembers only a clear statement about this very building: status 200, matching scope and
    // "withheld". Any other unusable answer leaves no mark, so needsFinancial() keeps asking for
    // the building.
    if (publication.httpStatus() != 200 || !publication.scopeMatches() ||
        publication.status() != QLatin1String("withheld")) {
        return;
    }
    m_withheldSince.put(publication.scopeId(), nowMs());
    m_withheldSince.trimTo(kMaxCached);
}

// ---- Financial loads ---------------------------------------------------------------------------------

QCoro::Task<void> IntelligenceV3MapInsights::loadFinancial(bool refresh) {
    // The mode and access are tested again because this can run from a timer, well after observe()
    // decided to load.
    if (m_disposed || !m_canRead() || m_mode == IntelligenceV3Insight::off ||
        m_mode == IntelligenceV3Insight::activity) {
        co_return;
    }
    cancelToken(insight_texts::kViewportChanged);
    std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_token = token;
    if (refresh) {
        // A refresh clears all visible buildings, not just the nearby ones requested below, so no
        // older figure stays beside the renewed ones.
        for (const IntelligenceV3EntityPtr& building : *m_visibleBuildings) {
            forgetPublication(v3CanonicalId(*building));
            m_withheldSince.remove(v3CanonicalId(*building));
        }
    }
    IntelligenceV3Entities targets;
    for (const IntelligenceV3EntityPtr& building : m_nearby) {
        if (refresh || needsFinancial(*building)) {
            targets.push_back(building);
        }
    }
    // Nothing to fetch is a normal end: the loading state set by observe() must be taken back
    // here, since no chunk will do it.
    if (targets.empty()) {
        m_loading = false;
        refreshLayouts();
        notify();
        co_return;
    }
    for (const IntelligenceV3EntityPtr& building : targets) {
        const QString id = v3CanonicalId(*building);
        // An ageing publication that may still be shown stays on the map while its replacement
        // loads. One past its display window, or any under `refresh`, goes now.
        if (refresh || !freshPublication(*building)) {
            forgetPublication(id);
        }
        m_withheldSince.remove(id);
    }
    m_loading = true;
    m_error.reset();
    refreshLayouts();
    notify();

    QPointer<IntelligenceV3MapInsights> self(this);
    // Shared by all chunks, so failures add up across them and the error is decided once at the
    // end.
    auto failures = std::make_shared<int>(0);
    std::vector<QCoro::Task<void>> chunks;
    // Tasks start when created, so all chunks run side by side; the loop below merely waits for
    // each. If kChunk were 10, 21 targets would give two calls of loadSeveral() with 10 each and
    // one of loadOne().
    for (std::size_t start = 0; start < targets.size(); start += kChunk) {
        const auto first = targets.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = targets.begin() + static_cast<std::ptrdiff_t>(std::min(targets.size(), start + kChunk));
        IntelligenceV3Entities chunk(first, last);
        chunks.push_back(chunk.size() > 1 ? loadSeveral(std::move(chunk), token, failures)
                                          : loadOne(chunk.front(), token, failures, refresh));
    }
    for (QCoro::Task<void>& chunk : chunks) {
        co_await std::move(chunk);
    }
    // The object may have been destroyed during the wait. Members may be touched only after this
    // test, which is why it comes before isCurrent().
    if (!self) {
        co_return;
    }
    // Trimming waits until all chunks are done, so that a chunk cannot push out what another has
    // just stored. It runs for a replaced load too, since its earlier chunks may have filled the
    // cache.
    if (m_publications.size() > kMaxCached) {
        m_publications.trimTo(kMaxCached);
        ++m_publicationRevision;
    }
    // A replaced load leaves error and loading state alone, because they now belong to its
    // successor. Partial success still sets the error, next to the figures that did arrive.
    if (isCurrent(token)) {
        m_error = *failures > 0 ? std::optional<QString>(QString::fromUtf8(insight_texts::kFinancialError)) : std::nullopt;
        refreshLayouts();
        m_loading = false;
        notify();
    }
}

// The parameters are taken by value because the coroutine outlives the caller's loop variables.
// One comparison request serves the whole chunk, and its rows are then judged one by one.
QCoro::Task<void> IntelligenceV3MapInsights::loadSeveral(IntelligenceV3Entities chunk,
                                                         std::shared_ptr<MapsV3CancelToken> token, Failures failures) {
    QPointer<IntelligenceV3MapInsights> self(this);
    // A local share keeps the source alive through the wait even if this object is destroyed.
    std::shared_ptr<IntelligenceV3WorkspaceSource> source = m_source;
    bool failed = false;
    V3Json answer;
    try {
        boost::json::object body = v3ModuleSelection(chunk);
        answer = co_await source->compare(std::move(body), token);
    } catch (...) {
        failed = true;
    }
    // Comes before the failure count, so a request that ended because it was cancelled is not
    // reported as an error.
    if (!self || !isCurrent(token)) {
        co_return;
    }
    const std::vector<boost::json::object> rows =
        failed || !answer ? std::vector<boost::json::object>{} : v3Rows(answer->if_contains("items"));
    if (rows.empty()) {
        // A failed request, or "Missing comparison results".
        ++*failures;
    }
    for (const boost::json::object& row : rows) {
        const QString id = v3Text(row, {"id"});
        // Rows are matched by id, not by position, so the answer may come in any order. A row for
        // a building that was not asked for is ignored.
        const auto found = std::find_if(chunk.begin(), chunk.end(),
                                        [&id](const IntelligenceV3EntityPtr& b) { return v3CanonicalId(*b) == id; });
        if (found == chunk.end()) {
            continue;
        }
        const boost::json::value* ok = row.if_contains("ok");
        // Only a boolean true counts as success. Status 503 keeps the cached entry and counts a
        // failure; 403 or no status drops it and counts one; 404 drops it without a failure, as
        // having no publication is a valid answer.
        if (ok == nullptr || !ok->is_bool() || !ok->get_bool()) {
            const std::optional<double> status = v3Number(row, {"httpStatus"});
            if (!failedStatus(status)) {
                forgetPublication(id);
            }
            if (!(status && *status == 404)) {
                ++*failures;
            }
            continue;
        }
        const boost::json::object data = v3Map(row.if_contains("data"));
        // The row carries no status of its own once `ok` is true, so 200 is passed in;
        // rememberUnavailable() relies on that value.
        IntelligenceV3Publication publication(v3Map(data.if_contains("metrics")), QStringLiteral("building"), id, 200);
        // An answer that arrived but cannot be used is not a failure. It clears the old figures
        // and the source's evidence, so that both agree on having nothing for this building.
        if (!publication.validated() || !sameSnapshot(publication)) {
            forgetPublication(id);
            rememberUnavailable(publication);
            source->forgetEvidence(**found);
        } else {
            store(id, std::move(publication));
            source->seedEvidence(**found, data);
        }
    }
    // Each chunk updates the ranking by itself, so figures appear as answers come in instead of
    // after the slowest chunk.
    refreshLayouts();
    notify();
}

QCoro::Task<void> IntelligenceV3MapInsights::loadOne(IntelligenceV3EntityPtr building,
                                                     std::shared_ptr<MapsV3CancelToken> token, Failures failures,
                                                     bool refresh) {
    QPointer<IntelligenceV3MapInsights> self(this);
    std::shared_ptr<IntelligenceV3WorkspaceSource> source = m_source;
    std::optional<IntelligenceV3Publication> publication;
    try {
        if (refresh) {
            // Must come before the category read, so that a refresh does not begin with evidence
            // the source already held.
            source->forgetEvidence(*building);
        }
        publication = co_await source->category(building, IntelligenceV3Category::metrics, token);
    } catch (...) {
        publication.reset();
    }
    if (!self || !isCurrent(token)) {
        co_return;
    }
    const QString id = v3CanonicalId(*building);
    // No publication here means the read threw; the cached entry is kept and a failure counted. An
    // answer with 429 or 5xx is treated the same way, and any other unusable answer clears the
    // entry.
    if (!publication) {
        ++*failures;
    } else if (publication->validated() && sameSnapshot(*publication)) {
        store(id, std::move(*publication));
    } else if (failedStatus(publication->httpStatus())) {
        ++*failures;
    } else {
        forgetPublication(id);
        rememberUnavailable(*publication);
    }
    refreshLayouts();
    notify();
}

// ---- Layouts and values ------------------------------------------------------------------------------

std::vector<IntelligenceV3LayoutFigure> v3LayoutFigures(const IntelligenceV3Publication& publication) {
    std::vector<IntelligenceV3LayoutFigure> figures;
    const std::optional<dart::DartDateTime> asOf = publication.asOf();
    const QString asOfText = asOf ? asOf->toIso8601String() : QString();
    for (boost::json::object& row : publication.layouts()) {
        IntelligenceV3LayoutFigure figure;
        figure.key = v3Text(row, {"key"});
        figure.yield = publication.grossYield(row);
        figure.growth =
            publication.metric(row, "returns.appreciationPct.1y", "returns.appreciationCounts.1y", 1);
        const QString start = v3Text(row, {"period.start"});
        const QString end = v3Text(row, {"period.endExclusive"});
        const std::optional<dart::DartDateTime> from = v3Date(start);
        const std::optional<dart::DartDateTime> to = v3Date(end);
        // Start must lie strictly before the exclusive end, so an unreadable date or an empty
        // period such as start equal to end makes the figure unfit for comparison.
        figure.periodValid = from && to && from->isBefore(*to);
        // Period and publication time together form the group, because only values over the same
        // span and of the same date are set against each other.
        figure.group = start + QLatin1Char('/') + end + QLatin1Char('/') + asOfText;
        // Moved last, after every value has been read from the row.
        figure.row = std::move(row);
        figures.push_back(std::move(figure));
    }
    return figures;
}

// Entities count by address, not by content, so the same records in newly made objects give
// another print. An empty list gives 0.
std::uint64_t v3ShownSetPrint(const IntelligenceV3Entities& entities) {
    // A sum of mixed addresses: the same entities in any order give the same print.
    std::uint64_t sum = entities.size();
    for (const IntelligenceV3EntityPtr& entity : entities) {
        std::uint64_t x = reinterpret_cast<std::uintptr_t>(entity.get());
        // Mixing comes before adding because plain sums collide easily: addresses 16 and 48 add up
        // to the same as 24 and 40. Unsigned overflow simply wraps, which is harmless for a print.
        x = (x ^ (x >> 30U)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27U)) * 0x94d049bb133111ebULL;
        sum += x ^ (x >> 31U);
    }
    return sum;
}

// Reads nothing but the snapshot, which is what lets it run on the worker as well as in place.
// Buildings without fresh figures are passed over, and a layout is offered only if some building
// has a value for it in a valid period.
IntelligenceV3LayoutRanking v3RankLayouts(const IntelligenceV3LayoutSnapshot& snapshot) {
    V3OrderedMap<boost::json::object> rows;
    std::map<QString, std::map<QString, std::vector<IntelligenceV3MapValue>>> groups;
    IntelligenceV3LayoutRanking out;
    for (const IntelligenceV3EntityPtr& building : *snapshot.visible) {
        QString id = v3CanonicalId(*building);
        const auto found = snapshot.fresh.constFind(id);
        if (found == snapshot.fresh.cend()) {
            continue;
        }
        out.shown.push_back(std::move(id));
        for (const IntelligenceV3LayoutFigure& figure : *found->figures) {
            // Any mode other than growth reads the yield.
            const std::optional<double> value =
                snapshot.mode == IntelligenceV3Insight::growth ? figure.growth : figure.yield;
            if (!value) {
                continue;
            }
            rows.put(figure.key, figure.row);
            if (figure.periodValid) {
                groups[figure.key][figure.group].push_back(
                    {building, found->publication, figure.row, *value});
            }
        }
    }
    std::vector<std::pair<std::size_t, const V3OrderedMap<boost::json::object>::Entry*>> counted;
    // For each layout one period group is kept, the one with the most buildings. With groups p1,
    // p2 and p3 holding 3, 3 and 2 values, p2 wins. `best` cannot be null afterwards, because an
    // inner map is created only together with its first value.
    for (auto& [key, byPeriod] : groups) {
        std::vector<IntelligenceV3MapValue>* best = nullptr;
        // Ascending group keys: a later group of equal size wins.
        for (auto& [group, values] : byPeriod) {
            if (best == nullptr || values.size() >= best->size()) {
                best = &values;
            }
        }
        out.values.emplace(key, std::move(*best));
    }
    for (const auto& entry : rows) {
        const auto values = out.values.find(entry.first);
        // Drops layouts whose values all lay in invalid periods: they have a row but no group.
        if (values != out.values.end() && !values->second.empty()) {
            counted.emplace_back(values->second.size(), &entry);
        }
    }
    // Layouts with more buildings come first, equal counts by key. Counts of 4 for "b", 6 for "c"
    // and 4 for "a" give c, a, b. The entries point into `rows`, which must not change until they
    // are copied below.
    std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->first < b.second->first;
    });
    out.rows.reserve(counted.size());
    for (const auto& entry : counted) {
        out.rows.push_back(entry.second->second);
    }
    // Sorted so that sameFigures() can compare two rankings whatever order the buildings were seen
    // in.
    std::sort(out.shown.begin(), out.shown.end());
    return out;
}

// Everything besides time that a ranking depends on. A new influence on the result must be added
// here, or refreshLayouts() will take an outdated ranking for current.
IntelligenceV3MapInsights::LayoutInputs IntelligenceV3MapInsights::layoutInputs() const {
    return {m_view, m_mode, m_publicationRevision, m_snapshot};
}

// Copies shared pointers, so the worker does not read members that change meanwhile. Also reports
// through `staleAt` when the first figure included stops being fit to show.
IntelligenceV3LayoutSnapshot IntelligenceV3MapInsights::layoutSnapshot(std::int64_t& staleAt) const {
    IntelligenceV3LayoutSnapshot snapshot;
    snapshot.mode = m_mode;
    snapshot.visible = m_visibleBuildings;
    staleAt = std::numeric_limits<std::int64_t>::max();
    const std::int64_t now = nowMs();
    for (const auto& [id, cached] : m_publications) {
        if (now - cached.at >= kShowMs || !cached.p->validated() || !sameSnapshot(*cached.p)) {
            continue;
        }
        snapshot.fresh.insert(id, {cached.p, cached.figures});
        // The earliest limit of any entry decides. Stored at 1000 with a display window of 500 and
        // an expiry at 1300, an entry gives 1300. If nothing is included the maximum stays,
        // meaning no end.
        staleAt = std::min(staleAt, cached.at + kShowMs);
        if (const auto expires = cached.p->expires()) {
            staleAt = std::min(staleAt, expires->millisecondsSinceEpoch());
        }
    }
    return snapshot;
}

const IntelligenceV3LayoutRanking& IntelligenceV3MapInsights::ranking() const {
    // What no refresh followed (a change read before its refresh), or figures past their display window,
    // are ranked here at once when that is quick; many buildings wait for the worker's answer.
    const bool outdated = (!m_rankPending && m_rankedInputs != layoutInputs()) || nowMs() >= m_rankedStaleAt;
    // For a large view the older ranking is returned as it is, so a read stays quick. The
    // reference points at m_ranked and shows new content after the next ranking.
    if (outdated && m_visibleBuildings->size() <= kWorkerThreshold) {
        std::int64_t staleAt = 0;
        const IntelligenceV3LayoutSnapshot snapshot = layoutSnapshot(staleAt);
        m_ranked = v3RankLayouts(snapshot);
        m_rankedInputs = layoutInputs();
        m_rankedStaleAt = staleAt;
        ++m_layoutPasses;
    }
    return m_ranked;
}

void IntelligenceV3MapInsights::adoptRanking(IntelligenceV3LayoutRanking ranked, const LayoutInputs& inputs,
                                             std::int64_t staleAt) {
    m_ranked = std::move(ranked);
    m_rankedInputs = inputs;
    m_rankedStaleAt = staleAt;
    // The timer belongs to the ranking just replaced; leaving it would trigger a refresh at the
    // wrong time.
    m_rankedExpiry.cancel();
    if (staleAt != std::numeric_limits<std::int64_t>::max()) {
        // Ranked again like any other change (on the worker for many buildings), not when next read.
        m_rankedExpiry = appClock().singleShot(std::chrono::milliseconds(staleAt - nowMs()), [this] {
            if (!m_disposed && refreshLayouts()) {
                notify();
            }
        });
    }
}

// Brings ranking and layout choice up to date and tells the caller whether to notify. False can
// also mean that the worker is still busy; rankOnWorker() then notifies by itself.
bool IntelligenceV3MapInsights::refreshLayouts() {
    const LayoutInputs wanted = layoutInputs();
    const std::optional<QString> before = m_layout;
    if (m_rankPending && wanted == m_pendingInputs) {
        return false;  // its answer chooses
    }
    // Reached, for example, when the mode goes from yield to growth and back before the growth
    // pass ends. The ranking still fits, but setMode() has cleared the layout, so it must be
    // chosen again.
    if (wanted == m_rankedInputs && nowMs() < m_rankedStaleAt) {
        ++m_rankGeneration;  // what is shown already: an older pass still running is dropped
        m_rankPending = false;
        chooseLayout();
        return before != m_layout;
    }
    std::int64_t staleAt = 0;
    IntelligenceV3LayoutSnapshot snapshot = layoutSnapshot(staleAt);
    // Raised before either path below, so a pass still on the worker can no longer replace the
    // newer result.
    ++m_rankGeneration;
    // Without fresh figures nothing is offered, whatever is shown.
    if (snapshot.visible->size() <= kWorkerThreshold || snapshot.fresh.isEmpty()) {
        m_rankPending = false;
        IntelligenceV3LayoutRanking ranked = v3RankLayouts(snapshot);
        // Must be compared before adoptRanking(), which overwrites the ranking and the inputs it
        // is compared with.
        const bool sameShown = sameFigures(ranked, wanted);
        adoptRanking(std::move(ranked), wanted, staleAt);
        ++m_layoutPasses;
        chooseLayout();
        return !sameShown || before != m_layout;
    }
    // Both are set before the task is created, because it starts at once and clears m_rankPending
    // itself when it ends.
    m_rankPending = true;
    m_pendingInputs = wanted;
    [[maybe_unused]] QCoro::Task<void> ranking =
        rankOnWorker(std::move(snapshot), wanted, staleAt, m_rankGeneration);
    return false;
}

// Leaves the view number out on purpose: panning to another set of buildings with the same fresh
// ones among them changes nothing drawn. An equal publication revision stands for equal figures,
// so they need no comparison one by one.
bool IntelligenceV3MapInsights::sameFigures(const IntelligenceV3LayoutRanking& ranked,
                                            const LayoutInputs& wanted) const {
    return ranked.shown == m_ranked.shown && wanted.mode == m_rankedInputs.mode &&
           wanted.publicationRevision == m_rankedInputs.publicationRevision &&
           wanted.snapshot == m_rankedInputs.snapshot;
}

QCoro::Task<void> IntelligenceV3MapInsights::rankOnWorker(IntelligenceV3LayoutSnapshot snapshot,
                                                          LayoutInputs wanted, std::int64_t staleAt,
                                                          std::uint64_t generation) {
    QPointer<IntelligenceV3MapInsights> self(this);
    std::optional<IntelligenceV3LayoutRanking> ranked;
    try {
        // The closure owns the snapshot, so the worker's data does not depend on this object
        // staying alive.
        auto rank = [snapshot = std::move(snapshot)] { return v3RankLayouts(snapshot); };
        QCoro::Task<IntelligenceV3LayoutRanking> running = worker_task::run(std::move(rank));
        ranked = co_await std::move(running);
    } catch (const std::exception&) {
        ranked.reset();
    }
    if (!self || m_disposed) {
        co_return;
    }
    // Returns without touching m_rankPending, since that flag now describes a newer pass or has
    // already been settled by one.
    if (generation != m_rankGeneration) {
        ++m_staleLayoutPasses;  // the view changed again meanwhile: a later pass answers
        co_return;
    }
    // Cleared before chooseLayout(), which reads through ranking() and would otherwise treat the
    // inputs as still awaiting an answer.
    m_rankPending = false;
    if (!ranked) {
        co_return;  // the figures shown stay; the next change asks again
    }
    ++m_layoutPasses;
    // The same buildings with figures as before (most rests of a pan): nothing to redraw.
    const bool sameShown = sameFigures(*ranked, wanted);
    const std::optional<QString> before = m_layout;
    adoptRanking(std::move(*ranked), wanted, staleAt);
    chooseLayout();
    if (!sameShown || before != m_layout) {
        notify();
    }
}

const std::vector<IntelligenceV3MapValue>& IntelligenceV3MapInsights::valuesForLayout(
    const QString& key) const {
    // A static empty list gives the returned reference something lasting to refer to when the
    // layout is unknown.
    static const std::vector<IntelligenceV3MapValue> kNone;
    const IntelligenceV3LayoutRanking& ranked = ranking();
    const auto found = ranked.values.find(key);
    return found != ranked.values.end() ? found->second : kNone;
}

const std::vector<boost::json::object>& IntelligenceV3MapInsights::layouts() const {
    return ranking().rows;
}

const std::vector<IntelligenceV3MapValue>& IntelligenceV3MapInsights::values() const {
    static const std::vector<IntelligenceV3MapValue> kNone;
    // Values exist for the two financial modes only. Access is asked at each read, so nothing is
    // handed out once reading is refused, even while figures are still held.
    if (!allowed() || (m_mode != IntelligenceV3Insight::rentalYield && m_mode != IntelligenceV3Insight::growth) ||
        !m_layout) {
        return kNone;
    }
    return valuesForLayout(*m_layout);
}

// Keeps the user's pick as long as it is offered, otherwise takes the top-ranked layout. Once a
// pinned layout disappears the pin is lifted for good: its later return does not bring it back.
void IntelligenceV3MapInsights::chooseLayout() {
    const std::vector<boost::json::object>& offered = layouts();
    if (m_layoutPinned && m_layout &&
        std::any_of(offered.begin(), offered.end(),
                    [this](const boost::json::object& row) { return v3Text(row, {"key"}) == *m_layout; })) {
        return;
    }
    m_layoutPinned = false;
    m_layout = offered.empty() ? std::nullopt : std::optional<QString>(v3Text(offered.front(), {"key"}));
}

// A key pins the layout without checking that it is offered; the next chooseLayout() does that. No
// key lifts the pin and lets the ranking choose, at once or when the worker answers.
void IntelligenceV3MapInsights::setLayout(std::optional<QString> key) {
    m_layoutPinned = key.has_value();
    m_layout = std::move(key);
    if (!m_layoutPinned) {
        refreshLayouts();
    }
    notify();
}

// ---- Activity ----------------------------------------------------------------------------------------

QCoro::Task<void> IntelligenceV3MapInsights::loadActivity(bool refresh) {
    // Unlike loadFinancial() this does not replace a running load but gives way to it, so no
    // earlier token needs cancelling.
    if (m_disposed || !m_canRead() || m_mode != IntelligenceV3Insight::activity || m_loading) {
        co_return;
    }
    std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_token = token;
    // Set before notify(), so a listener that calls observe() in response does not start a second
    // load.
    m_loading = true;
    m_error.reset();
    notify();
    QPointer<IntelligenceV3MapInsights> self(this);
    std::shared_ptr<IntelligenceV3WorkspaceSource> source = m_source;
    V3Json answer;
    try {
        QCoro::Task<V3Json> reading = source->areaActivity(requestedDate(), token, refresh);
        answer = co_await std::move(reading);
    } catch (...) {
        answer.reset();
    }
    // Leaves m_loading as it is: setMode() and revoke() reset it themselves when they cancel, and
    // a newer load may have set it again.
    if (!self || !isCurrent(token)) {
        co_return;
    }
    if (answer) {
        m_activity.emplace(*answer, requestedDate(), dart::DartDateTime::fromQDateTime(appClock().now()));
        // An unverified answer is kept together with the error. The error marks it as unfit and
        // stops observe() from asking again by itself.
        if (!m_activity->verified()) {
            m_error = QString::fromUtf8(insight_texts::kActivityError);
        }
    } else {
        m_activity.reset();
        m_error = QString::fromUtf8(insight_texts::kActivityError);
    }
    m_loading = false;
    notify();
}

// ---- Modes -------------------------------------------------------------------------------------------

void IntelligenceV3MapInsights::setMode(IntelligenceV3Insight mode, bool manual) {
    if (!allowed()) {
        return;
    }
    m_manual = manual;
    // Ends the old mode's work completely before the new one starts; loadActivity() would return
    // at once if m_loading were still set.
    cancelToken(insight_texts::kInsightChanged);
    m_debounce.cancel();
    m_loading = false;
    m_error.reset();
    // Without this, observe() below would meet the same buildings under the same key and take the
    // short path, which does not request buildings never answered.
    m_requestKey.clear();
    if (mode != m_mode) {
        m_layout.reset();
        m_layoutPinned = false;
    }
    m_mode = mode;
    notify();
    if (mode == IntelligenceV3Insight::activity) {
        [[maybe_unused]] QCoro::Task<void> started = loadActivity(false);
    } else if (mode != IntelligenceV3Insight::off) {
        // Copies are needed because observe() takes references and replaces these very members
        // while it works. Replaying the last view loads the new mode without waiting for the
        // camera to move.
        const IntelligenceV3Entities nearby = m_nearby;
        const IntelligenceV3Entities visible = *m_visibleBuildings;
        const QString snapshot = m_snapshot;
        observe(nearby, snapshot, visible);
    }
}

void IntelligenceV3MapInsights::followLayer(IntelligenceV3Layer layer) {
    // Projects switch the insight off even when the user chose it, and that call also clears
    // m_manual, so later layers set the mode again. If it was already off by hand, m_manual stays
    // and later layers leave it off.
    if (layer == IntelligenceV3Layer::projects) {
        if (m_mode != IntelligenceV3Insight::off) {
            setMode(IntelligenceV3Insight::off, false);
        }
        return;
    }
    if (m_manual) {
        return;
    }
    // Areas and the mixed layer show activity, buildings show rental yield, any other layer
    // nothing. An unchanged target makes no call, so loaded data is not disturbed.
    IntelligenceV3Insight target = IntelligenceV3Insight::off;
    if (layer == IntelligenceV3Layer::areas || layer == IntelligenceV3Layer::all) {
        target = IntelligenceV3Insight::activity;
    } else if (layer == IntelligenceV3Layer::buildings) {
        target = IntelligenceV3Insight::rentalYield;
    }
    if (target != m_mode) {
        setMode(target, false);
    }
}

// Drops a waiting load first, so it does not replace the refresh soon after. In the off mode
// loadFinancial() returns without doing anything.
void IntelligenceV3MapInsights::retry() {
    m_debounce.cancel();
    if (m_mode == IntelligenceV3Insight::activity) {
        [[maybe_unused]] QCoro::Task<void> started = loadActivity(true);
    } else {
        [[maybe_unused]] QCoro::Task<void> started = loadFinancial(true);
    }
}

// Removes held market data and stops whatever could bring it back: the request through its token,
// the delayed load and expiry through their timers, the worker pass through the generation. It
// does not notify; the caller has to.
void IntelligenceV3MapInsights::revoke() {
    cancelToken(insight_texts::kAccessChanged);
    m_debounce.cancel();
    forgetPublications();
    m_withheldSince.clear();
    m_activity.reset();
    m_nearby.clear();
    m_visibleBuildings = std::make_shared<const IntelligenceV3Entities>();
    // Must match the emptied list, or the next observe() with the former buildings would see no
    // change and keep the empty view.
    m_visiblePrint = v3ShownSetPrint(*m_visibleBuildings);
    ++m_view;
    m_ranked = {};
    m_rankedInputs = {};
    m_rankedExpiry.cancel();
    ++m_rankGeneration;
    m_rankPending = false;
    m_loading = false;
}

void IntelligenceV3MapInsights::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before revoke(), so that anything the cancel wakes finds the object disposed and neither
    // stores nor signals. It also makes a second call, such as the destructor's, do nothing.
    m_disposed = true;
    revoke();
    disconnect(this, &IntelligenceV3MapInsights::changed, nullptr, nullptr);
}
