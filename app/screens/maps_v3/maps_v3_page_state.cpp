// The third-generation map page's state.
#include "screens/maps_v3/maps_v3_page_state.h"
#include "ui/presentation/design_context.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "platform/geolocation.h"
#include "platform/preference_store.h"
#include "screens/maps_v3/maps_v3_promotions.h"
#include "services/maps/maps_v3_basemap_config.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "services/promotions/home_promotion_controller.h"
#include "utils/geo/map_camera.h"

#include <QCoro/QCoroSignal>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace maps_v3_map;

namespace {

// Ends the wait for an initial project: the catalogue holds it or settled, the time ran out, or the
// page went away.
class InitialProjectWait final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Nothing in this type emits the signal by itself. It exists so that a coroutine can co_await
    // one signal which several sources trigger.
    void done();
};

// Reads the language on each call, so the text follows a switch made while the page is open.
QString projectFailure() {
    return main::languages().isArabic()
               ? QStringLiteral("تعذر تحميل تفاصيل المشروع. يرجى المحاولة مرة أخرى.")
               : QStringLiteral("Project details could not be loaded. Please try again.");
}

}  // namespace

// The order of construction matters: the connected slots and the scheduler's callbacks reach into
// the other members, so the controller comes first, then the promotion session and the scheduler,
// and only then is a filter applied. Both arguments are moved into members, so the body reads
// `m_inputs` and `m_services`.
MapsV3PageState::MapsV3PageState(MapsV3PageInputs inputs, MapsV3PageServices services, QObject* parent)
    : QObject(parent),
      m_inputs(std::move(inputs)),
      m_services(std::move(services)),
      m_chrome([this] { Q_EMIT changed(); }) {
    m_controller = std::make_unique<MapsV3CatalogController>(m_services.repository);
    connect(m_controller.get(), &MapsV3CatalogController::changed, this, &MapsV3PageState::onController);

    // A missing identity callback is replaced by one returning an empty string, so the session can
    // be handed a callable either way.
    std::function<QString()> identity = m_services.identity ? m_services.identity : [] { return QString(); };
    // The repository's ownership passes to the session here, so `m_services.promotionRepository`
    // is null from this point on.
    m_promotions = std::make_unique<MapsV3PromotionSession>(std::move(identity), m_services.foreground,
                                                            std::move(m_services.promotionRepository));
    m_promotions->setCatalog(m_controller->projects());
    connect(m_promotions.get(), &MapsV3PromotionSession::changed, this, &MapsV3PageState::onPromotionsChanged);
    // The markers are laid out once the promoted members of the clusters they show are counted.
    connect(m_promotions.get(), &MapsV3PromotionSession::promotedCounted, this, [this](quint64 clustersVersion) {
        // Counts for an older set of clusters are dropped. If counts for version 7 arrive when the
        // page is already at 8, they would not match the clusters on show; the count requested for
        // 8 brings its own signal.
        if (clustersVersion == m_clustersVersion) {
            Q_EMIT markersChanged();
        }
    });

    // The scheduler pulls its input through these callbacks instead of being handed copies, so a
    // pass reads the page's state as it is at the moment of the call. The callbacks capture
    // `this`, which is why dispose() invalidates the scheduler.
    MapsV3ClusterScheduler::Inputs cluster;
    cluster.mapReady = [this] { return m_mapReady; };
    cluster.showsMap = [this] { return m_controller->viewMode() == MapsV3ViewMode::map; };
    // No camera is reported until the map has lent one that has a position and visible bounds.
    cluster.camera = [this]() -> std::optional<MapsV3ClusterScheduler::Camera> {
        if (m_map.camera == nullptr || !m_map.camera->hasCamera()) {
            return std::nullopt;
        }
        const std::optional<LatLngBounds> bounds = m_map.camera->visibleBounds();
        if (!bounds) {
            return std::nullopt;
        }
        return MapsV3ClusterScheduler::Camera{*bounds, m_map.camera->position().zoom, m_map.camera->position().center};
    };
    cluster.visibleProjects = [this] { return m_controller->visibleProjects(); };
    cluster.radiusKm = [this] { return m_radiusKm; };
    cluster.transitVisible = [this] { return m_transitVisible; };
    cluster.transitPoints = [this] {
        std::vector<LatLng> points;
        points.reserve(m_transitStations.size());
        for (const TransitStation& station : m_transitStations) {
            points.push_back(station.point);
        }
        return points;
    };
    cluster.clustersChanged = [this](bool radiusSet) {
        // The version goes up before countPromoted(), which passes it along; in the other order
        // the new clusters would be counted under the old number.
        ++m_clustersVersion;
        countPromoted();
        // With a radius set, the lists from shownProjects() depend on the scheduler too, so the
        // whole page is redrawn and not just the markers.
        if (radiusSet) {
            Q_EMIT changed();
        }
    };
    cluster.transitClustersChanged = [this] { Q_EMIT transitChanged(); };
    m_scheduler = std::make_unique<MapsV3ClusterScheduler>(std::move(cluster));

    // A blank developer name counts as none. The filter is set after the session and the scheduler
    // exist, because a change announced by the controller runs onController(), which uses both.
    if (m_inputs.initialDeveloper && !m_inputs.initialDeveloper->trimmed().isEmpty()) {
        MapsV3Filters filters;
        filters.developers.insert(maps_v3_filters::normalizeMapsV3Facet(*m_inputs.initialDeveloper));
        m_controller->setFilters(filters);
    }
    m_selection = std::make_unique<MapsV3SelectionStore>(*m_services.preferences, m_services.userId);
    connect(m_selection.get(), &MapsV3SelectionStore::changed, this, &MapsV3PageState::changed);
}

// dispose() returns at once if the page has already called it, so calling it earlier and
// destroying the object later is fine.
MapsV3PageState::~MapsV3PageState() {
    dispose();
}

void MapsV3PageState::start() {
    m_selection->load();
    // A stored name that styleFromName() does not recognise leaves the default, Street, in place.
    if (const std::optional<QString> stored = m_services.preferences->getText(QString::fromLatin1(kStyleKey))) {
        if (const std::optional<MapsV3Style> style = styleFromName(*stored)) {
            m_style = *style;
            Q_EMIT changed();
        }
    }
    // The task handle is dropped on purpose: a QCoro task starts when called and runs on without
    // its handle.
    [[maybe_unused]] QCoro::Task<void> load = m_controller->ensureLoaded();
    if (m_inputs.initialProjectId) {
        afterNextFrame([this] { [[maybe_unused]] QCoro::Task<void> opening = openInitialProject(); });
    }
}

void MapsV3PageState::dispose() {
    if (m_disposed) {
        return;
    }
    // Two flags serve two cases. `m_disposed` stops slots while the object still exists; the
    // shared `m_alive` is what suspended coroutines and queued actions test, since they can resume
    // after the object is gone and must not touch a member first.
    m_disposed = true;
    *m_alive = false;
    m_chrome.dispose();
    m_cameraRest.cancel();
    if (m_transitCancel) {
        m_transitCancel->cancel(QStringLiteral("Map disposed."));
    }
    m_scheduler->invalidate();
    m_promotions->dispose();
    // Disconnected before the controller is disposed, so nothing it emits while shutting down
    // reaches this object.
    disconnect(m_controller.get(), nullptr, this, nullptr);
    disconnect(m_selection.get(), nullptr, this, nullptr);
    m_controller->dispose();
}

// Queues the action for a later pass of the event loop. The timer's context drops it if this
// object is destroyed, and the flag covers the time between dispose() and destruction.
void MapsV3PageState::afterNextFrame(std::function<void()> action) {
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [alive, action = std::move(action)] {
        if (const auto flag = alive.lock(); flag && *flag) {
            action();
        }
    });
}

void MapsV3PageState::attachMap(MapHooks hooks) {
    m_map = std::move(hooks);
}

// The fit and the clustering both depend on the map being ready, so both are tried again here in
// case the catalogue arrived first.
void MapsV3PageState::onMapReady() {
    m_mapReady = true;
    fitPromotionResults();
    m_scheduler->scheduleClusters();
}

// The promotion session is held from the moment the rest tracker reports a gesture; cameraRested()
// is the counterpart that releases it. Clustering and the chrome get the event in either case.
void MapsV3PageState::onMapEvent(const MapEvent& event) {
    if (!m_disposed && m_cameraRest.onCameraEvent(event)) {
        m_promotions->hold(true);
    }
    m_scheduler->scheduleClusters();
    m_chrome.onMapEvent(event);
}

// Runs when the camera has been still for the delay given to `m_cameraRest`. The hold is released
// first, then the work put off during the gesture is done.
void MapsV3PageState::cameraRested() {
    if (m_disposed) {
        return;
    }
    m_promotions->hold(false);  // a changed index announces itself and lays the markers out
    // std::exchange clears the flag before the signal goes out, so a slot that sets it again
    // during the signal is not overwritten.
    if (std::exchange(m_markersDue, false)) {
        Q_EMIT markersChanged();
    }
    if (std::exchange(m_redrawDue, false)) {
        Q_EMIT changed();
    }
}

// During a gesture only a flag is set, and cameraRested() turns any number of such changes into
// one markersChanged().
void MapsV3PageState::onPromotionsChanged() {
    if (m_cameraRest.moving()) {
        m_markersDue = true;
        return;
    }
    countPromoted();
}

void MapsV3PageState::onController() {
    if (m_disposed) {
        return;
    }
    // The session gets the new catalogue before changed() is emitted, so a redraw in response
    // already finds promotions working from it.
    m_promotions->setCatalog(m_controller->projects());
    fitPromotionResults();
    if (m_controller->viewMode() != MapsV3ViewMode::map) {
        m_scheduler->invalidate();
    }
    Q_EMIT changed();
    // The controller also announces changes that leave the visible projects alone, such as a load
    // state. Comparing with the last list keeps those from starting a clustering pass.
    if (m_controller->visibleProjects() != m_lastVisible) {
        m_lastVisible = m_controller->visibleProjects();
        m_scheduler->scheduleClusters();
    }
}

void MapsV3PageState::zoomBy(double delta) {
    if (!m_mapReady || m_map.camera == nullptr || !m_map.move) {
        return;
    }
    // Starts from the camera's current position and replaces only the zoom, so centre and bearing
    // stay as they are.
    CameraPosition target = m_map.camera->position();
    target.zoom = zoomStep(target.zoom, delta);
    m_map.move(target);
}

// The first changed() shows the new radius on the control at once; the scheduled pass then
// announces its own result through clustersChanged.
void MapsV3PageState::cycleRadius() {
    m_radiusKm = nextRadius(m_radiusKm);
    Q_EMIT changed();
    m_scheduler->scheduleClusters();
}

// Grows a box around the located projects that are shown. Points at (24.7, 46.6) and (24.9, 46.5)
// give south 24.7, north 24.9, west 46.5 and east 46.6. With no located project the camera stays
// where it is.
void MapsV3PageState::fitResults() {
    if (!m_mapReady || !m_map.fit) {
        return;
    }
    std::optional<LatLngBounds> bounds;
    for (const MapsV3Project& project : *shownProjects()) {
        const std::optional<LatLng> point = project.location();
        if (!point) {
            continue;
        }
        if (!bounds) {
            // The first point starts a box of zero size. If it remains the only one, the maximum
            // zoom passed to `fit` is what bounds how close the camera goes.
            bounds = LatLngBounds{point->lat, point->lng, point->lat, point->lng};
        } else {
            bounds->south = std::min(bounds->south, point->lat);
            bounds->north = std::max(bounds->north, point->lat);
            bounds->west = std::min(bounds->west, point->lng);
            bounds->east = std::max(bounds->east, point->lng);
        }
    }
    if (bounds) {
        m_map.fit(*bounds, kFitPadding, kFitMaxZoom);
    }
}

void MapsV3PageState::fitPromotionResults() {
    // Called from both onMapReady() and onController(), because either the map or the catalogue
    // can be the last to become ready. It applies only to a page opened with a developer.
    if (m_promotionFitDone || !m_inputs.initialDeveloper || m_inputs.initialDeveloper->trimmed().isEmpty() ||
        !m_mapReady || m_controller->state() != MapsV3LoadState::ready) {
        return;
    }
    // Set before the fit is queued, so further controller changes cannot queue a second one and
    // pull the camera away from where the user has moved it.
    m_promotionFitDone = true;
    afterNextFrame([this] {
        if (m_mapReady) {
            fitResults();
        }
    });
}

QCoro::Task<void> MapsV3PageState::recenter() {
    // The flag is copied into the coroutine's frame before the wait; after it, `m_alive` itself
    // may no longer exist.
    const std::weak_ptr<bool> alive = m_alive;
    platform::Geolocation* geolocation = m_services.geolocation;
    std::optional<platform::GeoPosition> position;
    if (geolocation != nullptr && geolocation->isAvailable()) {
        QCoro::Task<std::optional<platform::GeoPosition>> asking = geolocation->currentPosition();
        position = co_await std::move(asking);
    }
    const auto flag = alive.lock();
    if (!flag || !*flag) {
        co_return;
    }
    // A missing service, an unavailable one and an answer without a position all end in this same
    // message.
    if (!position) {
        Q_EMIT message(DesignContext::instance().copy(QStringLiteral("Location permission is unavailable.")));
        co_return;
    }
    // The view mode is tested after the wait: if the user switched to a list meanwhile, the
    // position is dropped without a message.
    if (m_mapReady && m_controller->viewMode() == MapsV3ViewMode::map && m_map.move) {
        m_map.move(CameraPosition{{position->latitude, position->longitude}, kRecenterZoom, 0});
    }
}

void MapsV3PageState::setStyle(MapsV3Style style) {
    m_style = style;
    Q_EMIT changed();
    // A failed write is not reported: the style stays in effect for the page.
    (void)m_services.preferences->setText(QString::fromLatin1(kStyleKey), styleName(style));
}

// Street shares the final return with any value outside the enum, so there is always a template.
// attribution() follows the same pattern, and a new style needs a case in both.
QString MapsV3PageState::tileTemplate() const {
    const QString language = app_language::currentCode();
    switch (m_style) {
    case MapsV3Style::Dark:
        return MapsV3BasemapConfig::darkTilesFor(language);
    case MapsV3Style::Satellite:
        return MapsV3BasemapConfig::satelliteTilesFor(language);
    case MapsV3Style::Street:
        break;
    }
    return MapsV3BasemapConfig::streetTilesFor(language);
}

QString MapsV3PageState::attribution() const {
    const QString language = app_language::currentCode();
    switch (m_style) {
    case MapsV3Style::Dark:
        return MapsV3BasemapConfig::darkAttributionFor(language);
    case MapsV3Style::Satellite:
        return MapsV3BasemapConfig::satelliteAttributionFor(language);
    case MapsV3Style::Street:
        break;
    }
    return MapsV3BasemapConfig::streetAttributionFor(language);
}

QCoro::Task<void> MapsV3PageState::toggleTransit() {
    // A press during a load is ignored, so only one request runs at a time.
    if (m_transitLoading) {
        co_return;
    }
    if (m_transitVisible) {
        m_transitVisible = false;
        Q_EMIT changed();
        m_scheduler->scheduleClusters();
        co_return;
    }
    // Stations fetched once are kept when the layer is hidden, and showing it again needs no
    // request. An empty answer is not remembered as loaded, so the next showing asks again.
    if (!m_transitStations.empty()) {
        m_transitVisible = true;
        Q_EMIT changed();
        m_scheduler->scheduleClusters();
        co_return;
    }
    QCoro::Task<void> loading = loadTransit();
    co_await std::move(loading);
}

QCoro::Task<void> MapsV3PageState::loadTransit() {
    const std::weak_ptr<bool> alive = m_alive;
    m_transitLoading = true;
    Q_EMIT changed();
    // The token is held both here and in the member: dispose() cancels through the member, while
    // this coroutine goes on reading its own copy after the wait.
    std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_transitCancel = token;
    std::optional<std::vector<TransitStation>> stations;
    bool failed = false;
    try {
        QCoro::Task<std::vector<TransitStation>> request =
            maps_v3_transit::loadStations(m_controller->api(), token, DesignContext::instance().copy(QStringLiteral("Station")));
        stations = co_await std::move(request);
    } catch (const std::exception&) {
        // Only noted here; the message waits until the page is known to be alive.
        failed = true;
    }
    const auto flag = alive.lock();
    if (!flag || !*flag) {
        co_return;
    }
    // A cancelled load ends without a message, even when the cancellation surfaced as an
    // exception.
    if (failed && !token->isCancelled()) {
        Q_EMIT message(DesignContext::instance().copy(QString::fromLatin1(maps_v3_transit::kUnavailable)));
    }
    if (stations && !token->isCancelled()) {
        m_transitStations = std::move(*stations);
        m_transitVisible = true;
    }
    // Clears the member only if it still holds this load's token.
    if (m_transitCancel == token) {
        m_transitCancel.reset();
    }
    m_transitLoading = false;
    Q_EMIT changed();
    m_scheduler->scheduleClusters();
}

// A target type other than "project" is treated as a developer. The name is normalised just as it
// is when inserted into the filter; otherwise differently written names would not match.
bool MapsV3PageState::isPromotionSelected(const HomePromotion& campaign) const {
    const MapsV3Filters& filters = m_controller->filters();
    if (campaign.targetType() == u"project") {
        return filters.projectIds.contains(campaign.targetId());
    }
    return filters.developers.contains(maps_v3_filters::normalizeMapsV3Facet(campaign.targetId()));
}

void MapsV3PageState::selectMapPromotion(const HomePromotion& chosen) {
    if (m_disposed) {
        return;
    }
    // The campaign is looked up again by id, since the one drawn may have left the feed or lost
    // its map shortcut since then.
    const std::optional<HomePromotion> campaign = m_promotions->current(chosen.id());
    if (!campaign || !campaign->mapShowShortcut()) {
        return;
    }
    // Read before the filters are replaced below; afterwards the answer would describe the new
    // selection.
    const bool wasSelected = isPromotionSelected(*campaign);
    m_searchText.clear();
    Q_EMIT searchTextReset();
    m_radiusKm.reset();
    m_controller->setSearch(QString());
    // Starts from blank filters, so the shortcut replaces whatever was chosen. Pressing a selected
    // campaign adds nothing and thereby clears the filters, and the camera is then fitted to the
    // wider results.
    MapsV3Filters filters;
    if (!wasSelected) {
        if (campaign->targetType() == u"project") {
            filters.projectIds.insert(campaign->targetId());
        } else {
            filters.developers.insert(maps_v3_filters::normalizeMapsV3Facet(campaign->targetId()));
        }
    }
    m_controller->setFilters(filters);
    afterNextFrame([this] {
        if (m_mapReady) {
            fitResults();
        }
    });
}

// With no promoted ids there is nothing to count, so that case is true without waiting for a
// count.
bool MapsV3PageState::promotedCounted() const {
    return m_promotions->index().counted(m_clustersVersion) != nullptr || m_promotions->index().promotedIds().isEmpty();
}

void MapsV3PageState::countPromoted() {
    m_promotions->countPromoted(m_scheduler->clusters(), m_clustersVersion);
}

int MapsV3PageState::promotedCount(const MapsV3Cluster& cluster) {
    const auto& counts = m_promotions->index().countsFor(m_scheduler->clusters(), m_clustersVersion);
    const auto found = counts.find(cluster.key);
    // A cluster without an entry has no promoted members to show, hence 0.
    return found != counts.end() ? found->second : 0;
}

void MapsV3PageState::setSearch(const QString& text) {
    m_searchText = text;
    m_controller->setSearch(text);
}

// The radius is left alone here, unlike in selectMapPromotion(), which resets it too.
void MapsV3PageState::clearAll() {
    m_searchText.clear();
    Q_EMIT searchTextReset();
    m_controller->setSearch(QString());
    m_controller->setFilters(MapsV3Filters::empty());
}

void MapsV3PageState::setViewMode(MapsV3ViewMode mode) {
    m_controller->setViewMode(mode);
}

// Sorting affects only the order that ordered() returns, so a redraw is enough and no clustering
// is scheduled.
void MapsV3PageState::setSort(MapsV3Sort sort) {
    m_sort = sort;
    Q_EMIT changed();
}

MapsV3ProjectList MapsV3PageState::shownProjects() const {
    return m_scheduler->withinRadius(m_controller->visibleProjects());
}

// Saved projects are taken from the shown ones, so a favourite outside the search, filters or
// radius is left out.
MapsV3ProjectList MapsV3PageState::savedProjects() const {
    const QStringList favourites = m_selection->favorites();
    const MapsV3ProjectList shown = shownProjects();
    // These pointers lead into `shown`, which is why that list is passed to shareProjectList()
    // along with them.
    std::vector<const MapsV3Project*> saved;
    for (const MapsV3Project& project : *shown) {
        if (favourites.contains(project.id)) {
            saved.push_back(&project);
        }
    }
    return ordered(shareProjectList(shown, std::move(saved)));
}

MapsV3ProjectList MapsV3PageState::ordered(const MapsV3ProjectList& projects) const {
    return maps_v3_sort::ordered(projects, m_sort);
}

int MapsV3PageState::onMapCount(const MapsV3ProjectList& projects) const {
    int count = 0;
    for (const MapsV3Project& project : *projects) {
        count += hasMapLocation(project.latitude, project.longitude) ? 1 : 0;
    }
    return count;
}

QCoro::Task<void> MapsV3PageState::refreshMapCatalog() {
    // Both tasks are started before either is awaited, so the two requests overlap and the refresh
    // ends when the slower one does.
    QCoro::Task<void> catalogue = m_controller->load();
    QCoro::Task<void> promotions = m_promotions->refresh();
    co_await std::move(catalogue);
    co_await std::move(promotions);
}

bool MapsV3PageState::refreshEnabled() const {
    return m_controller->state() != MapsV3LoadState::loading && !m_controller->paymentMetadataLoading();
}

void MapsV3PageState::dragPanel(double dx) {
    m_panelWidth = panelDragged(m_panelWidth, dx);
    Q_EMIT changed();
}

// Searches the whole catalogue, not just the visible projects, and returns a copy that stays valid
// when a later load replaces the list.
std::optional<MapsV3Project> MapsV3PageState::findProject(const QString& id) const {
    for (const MapsV3Project& project : *m_controller->projects()) {
        if (project.id == id) {
            return project;
        }
    }
    return std::nullopt;
}

QCoro::Task<void> MapsV3PageState::openInitialProject() {
    const std::weak_ptr<bool> alive = m_alive;
    const QString id = m_inputs.initialProjectId.value_or(QString());
    std::optional<MapsV3Project> project = findProject(id);
    static const QRegularExpression wellFormed(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    if (!project && !wellFormed.match(id).hasMatch()) {
        // Wait for the catalogue to hold it or to settle, at most 35 s on the app's clock.
        InitialProjectWait wait;
        bool timedOut = false;
        // "Settled" means the project is there or the load has reached an end: ready, stale or
        // error. In any other state the wait goes on.
        const auto settled = [this, &id] {
            const MapsV3LoadState state = m_controller->state();
            return findProject(id).has_value() || state == MapsV3LoadState::ready ||
                   state == MapsV3LoadState::stale || state == MapsV3LoadState::error;
        };
        // Tested before waiting, because a catalogue that has already settled may not emit
        // changed() again.
        if (!settled()) {
            QObject::connect(m_controller.get(), &MapsV3CatalogController::changed, &wait, [&wait, settled] {
                if (settled()) {
                    Q_EMIT wait.done();
                }
            });
            // Destroying the page also ends the wait, so the coroutine resumes, sees the cleared
            // flag and returns without touching members.
            QObject::connect(this, &QObject::destroyed, &wait, &InitialProjectWait::done);
            TimerHandle limit = appClock().singleShot(kInitialProjectWait, [&wait, &timedOut] {
                timedOut = true;
                Q_EMIT wait.done();
            });
            co_await qCoro(&wait, &InitialProjectWait::done);
        }
        const auto flag = alive.lock();
        if (!flag || !*flag) {
            co_return;
        }
        // Looked up again, since the catalogue may have received the project during the wait.
        project = findProject(id);
        if (!project && timedOut) {
            // The wait's limit is a failure of its own: nothing is fetched after it.
            Q_EMIT message(projectFailure());
            co_return;
        }
    }
    // For a project the catalogue does not hold, the server is asked directly. A failed request
    // and an answer that fromJson() rejects with an exception both leave `project` empty and lead
    // to the same message.
    if (!project) {
        try {
            QCoro::Task<boost::json::object> request = m_controller->api().project(id, nullptr);
            const boost::json::object answer = co_await std::move(request);
            project = MapsV3Project::fromJson(answer);
        } catch (const std::exception&) {
            project.reset();
        }
    }
    // Checked again because the request is a second suspension, during which the page may have
    // been closed.
    const auto flag = alive.lock();
    if (!flag || !*flag) {
        co_return;
    }
    if (!project) {
        Q_EMIT message(projectFailure());
        co_return;
    }
    Q_EMIT projectOpened(*project);
}

#include "maps_v3_page_state.moc"
