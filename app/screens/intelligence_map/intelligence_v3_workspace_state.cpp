// The intelligence workspace's screen state: lifecycle, camera events, clustering and insight sampling,
// the automatic fit, markers, views, search and the entry points of its sheets.
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"

#include "screens/intelligence_map/intelligence_camera_chrome.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "utils/worker_task.h"

#include <QSet>

#include <boost/json/value.hpp>

#include <algorithm>
#include <utility>

namespace {

// Holds the state behind the map workspace and turns controller changes, camera events and user
// requests into cluster rows, insight samples, camera fits and sheet signals. start() connects the
// controller and the insights, and mapReady() opens the gate that clustering, sampling and fitting
// check. Camera events and changed points restart short timers, so the heavy passes run after a
// quiet moment. A generation counter drops cluster answers that a later event overtook, and a
// shared alive flag tells a resumed coroutine whether the object still exists. Sheet requests ask
// allowed() at the moment they are made, because access can end between two events. dispose()
// stops the timers and connections, and the destructor runs it too.
bool isGestureStepEvent(MapEventKind kind) {
    switch (kind) {
    case MapEventKind::MoveStart:
    case MapEventKind::Move:
    case MapEventKind::DoubleTap:
    case MapEventKind::Wheel:
    case MapEventKind::Rotate: return true;
    case MapEventKind::MoveEnd:
    case MapEventKind::Fling: return false;
    }
    return false;
}

bool announcesFigure(const IntelligenceV3Entity& entity, std::string_view key) {
    return entity.flag(key);
}

}  // namespace

IntelligenceV3WorkspaceState::IntelligenceV3WorkspaceState(IntelligenceV3Controller& controller,
                                                           std::function<bool()> canRead, Options options,
                                                           QObject* parent)
    : QObject(parent), m_controller(controller), m_canRead(std::move(canRead)), m_options(std::move(options)) {}

IntelligenceV3WorkspaceState::~IntelligenceV3WorkspaceState() {
    // dispose() touches members, so it runs while they are all still alive. The flag below is
    // shared with suspended coroutines, which read their own copy of the pointer after waking and
    // leave without touching this object.
    dispose();
    *m_alive = false;
}

QLocale IntelligenceV3WorkspaceState::locale() const {
    return m_options.locale.value_or(QLocale());
}

// An empty callback counts as no access. The answer is asked for afresh on each call and not
// cached, so a lost permission takes effect at the next check.
bool IntelligenceV3WorkspaceState::allowed() const {
    return m_canRead && m_canRead();
}

// Built on first use with the same access callback and the controller's shared source. Code that
// must not create it, such as dispose() and the revoke path, tests m_insights directly.
IntelligenceV3MapInsights& IntelligenceV3WorkspaceState::insights() {
    if (!m_insights) {
        m_insights = std::make_unique<IntelligenceV3MapInsights>(m_canRead, IntelligenceV3Insight::rentalYield,
                                                                 m_controller.sharedSource());
    }
    return *m_insights;
}

IntelligenceV3Transit& IntelligenceV3WorkspaceState::transit() {
    if (!m_transit) {
        m_transit = std::make_unique<IntelligenceV3Transit>(m_options.transitApi);
    }
    return *m_transit;
}

// Counts the records of the loaded batch, not the filtered visible list. A missing batch or a
// batch without items counts as 0. autoFit() uses this number to notice that a layer has grown.
std::size_t IntelligenceV3WorkspaceState::layerBatchCount() const {
    const IntelligenceV3Batch* batch = m_controller.batch();
    return batch != nullptr && batch->items ? batch->items->size() : 0;
}

// ---- Lifecycle ----

void IntelligenceV3WorkspaceState::start() {
    // A second call would connect the signals twice and run each handler twice per change.
    if (m_started) {
        return;
    }
    m_started = true;
    m_mounted = true;
    // The layer, search text and points are taken over before the signals are connected, so the
    // first change is compared with the real starting state and not mistaken for a layer switch or
    // for new points.
    m_fittedLayer = m_controller.layer();
    m_search = m_controller.searchText();
    rebuildByKey();
    m_lastPoints = m_controller.points();
    m_controllerConnection =
        connect(&m_controller, &IntelligenceV3Controller::changed, this, &IntelligenceV3WorkspaceState::onControllerChanged);
    m_insightsConnection =
        connect(&insights(), &IntelligenceV3MapInsights::changed, this, &IntelligenceV3WorkspaceState::onInsightsChanged);
    insights().followLayer(m_controller.layer());
    if (allowed() && m_controller.batch() == nullptr) {
        // A QCoro task starts running at once and goes on after its handle is dropped, so the load
        // needs no owner here. The result comes back through the controller's changed signal.
        [[maybe_unused]] QCoro::Task<void> loading = m_controller.load(false);
    }
}

// Can be called more than once: after the first run both flags are false and it returns early. The
// insights are disconnected before their own dispose(), so a signal sent while they shut down does
// not come back here.
void IntelligenceV3WorkspaceState::dispose() {
    if (!m_mounted && !m_started) {
        return;
    }
    m_mounted = false;
    m_started = false;
    m_insightTimer.cancel();
    m_cameraRest.cancel();
    m_listDue = false;
    m_sampleDue = false;
    disconnect(m_insightsConnection);
    if (m_insights) {
        m_insights->dispose();
    }
    if (m_transit) {
        m_transit->dispose();
    }
    disconnect(m_controllerConnection);
    m_searchDebounce.cancel();
    m_clusterTimer.cancel();
    m_chromeTimer.cancel();
    m_fitFrame.cancel();
    ++m_clusterGeneration;  // a running pass is dropped
    m_clusters.clear();
    attachCamera(nullptr);
}

void IntelligenceV3WorkspaceState::onControllerChanged() {
    const bool may = allowed();
    // Losing access is passed on even when the workspace is not mounted, which is why this stands
    // before the mounted check. The pointers are tested so that nothing is built just to be
    // revoked.
    if (!may) {
        if (m_transit) {
            m_transit->revoke();
        }
        if (m_insights) {
            m_insights->revoke();
        }
    }
    if (!m_mounted) {
        return;
    }
    bool clustersEmptied = false;
    // A new layer starts with a clean fit: the user's earlier panning, the lock and the fitted
    // count belonged to the layer before. Its cluster rows go as well, since their keys name
    // records of that layer.
    if (m_fittedLayer != m_controller.layer()) {
        insights().followLayer(m_controller.layer());
        m_fittedLayer = m_controller.layer();
        m_autoFitDone = false;
        m_userMovedCamera = false;
        m_autoFitLocked = false;
        m_fittedCount = 0;
        clustersEmptied = !m_clusters.empty();
        m_clusters.clear();
    }
    if (m_controller.visible().empty() || !may) {
        clustersEmptied = clustersEmptied || !m_clusters.empty();
        m_clusters.clear();
    }
    // Leaving the map closes the gate until mapReady() is called again. Raising the generation
    // also makes a pass that is already running throw its answer away.
    if (m_controller.view() != IntelligenceV3View::map || !may) {
        m_mapReady = false;
        ++m_clusterGeneration;
        m_clusterTimer.cancel();
    }
    const bool loading = m_controller.loading();
    // Looks for the moment loading turns from false to true. With 500 records on screen and a fit
    // done, a reload sets the lock, and autoFit() then stays out until the layer changes.
    if (loading && !m_wasLoading && layerBatchCount() > 0 && m_autoFitDone) {
        m_autoFitLocked = true;  // a reload began behind a fit: the camera stays where it is
    }
    m_wasLoading = loading;
    if (clustersEmptied) {
        Q_EMIT clustersChanged();
    }
    listChanged();
    Q_EMIT changed();
    autoFit();
    rebuildByKey();
    // A change that leaves the points as they were, such as a new selection, does not start
    // another cluster pass.
    if (m_controller.points() != m_lastPoints) {
        m_lastPoints = m_controller.points();
        scheduleClusters();
    }
    scheduleInsights();
}

void IntelligenceV3WorkspaceState::onInsightsChanged() {
    if (!m_mounted) {
        return;
    }
    Q_EMIT changed();
    scheduleInsights();
}

void IntelligenceV3WorkspaceState::listChanged() {
    if (m_controller.view() != IntelligenceV3View::map) {
        m_cameraRest.cancel();  // no map, no camera to wait for
        m_listDue = false;
    }
    // The revision is held back while the camera moves, so a list that follows it is not rebuilt
    // in the middle of a drag. cameraRested() catches up with one step, however many changes came
    // in between.
    if (m_cameraRest.moving()) {
        m_listDue = true;  // rebuilt when the camera rests
    } else {
        ++m_listRevision;
    }
}

void IntelligenceV3WorkspaceState::cameraRested() {
    if (!m_mounted) {
        return;
    }
    // std::exchange clears the flag before the work starts. If sampleInsights() finds the camera
    // moving again it can set the flag anew, and that request is not wiped out afterwards.
    if (std::exchange(m_sampleDue, false)) {
        sampleInsights();  // its quiet had passed while the camera still moved
    }
    if (std::exchange(m_listDue, false)) {
        ++m_listRevision;
        Q_EMIT changed();
    }
}

// Only marked here: a large batch's visible list is keyed once, when the markers read it, not on every
// change the controller announces.
void IntelligenceV3WorkspaceState::rebuildByKey() {
    m_byKeyStale = true;
}

const QHash<QString, IntelligenceV3EntityPtr>& IntelligenceV3WorkspaceState::byKey() const {
    // The whole batch in name order: the worker keyed it already.
    if (const QHash<QString, IntelligenceV3EntityPtr>* whole = m_controller.visibleLocatedByKey()) {
        // The local map is handed to worker_task::release, not cleared here. m_byKeyStale stays
        // true, so the local map is built again if the controller later stops offering a whole
        // one.
        if (m_byKeyStale && !m_byKey.isEmpty()) {
            worker_task::release(std::exchange(m_byKey, {}));  // the entities of a list before
        }
        return *whole;
    }
    if (m_byKeyStale) {
        m_byKeyStale = false;
        const IntelligenceV3Entities& visible = m_controller.visible();
        m_byKey.clear();
        m_byKey.reserve(static_cast<qsizetype>(visible.size()));
        for (const IntelligenceV3EntityPtr& entity : visible) {
            // Records without a location are left out, so a key missing from this map can also
            // mean that its record cannot be placed.
            if (entity && entity->location()) {
                m_byKey.insert(entity->key(), entity);
            }
        }
    }
    return m_byKey;
}

// ---- Map ----

void IntelligenceV3WorkspaceState::attachCamera(MapCamera* camera) {
    // The listener's callback captures this object, so dispose() attaches a null camera to end the
    // link.
    m_cameraListener.attach(camera, [this](const MapEvent& event) { onCameraEvent(event); });
}

void IntelligenceV3WorkspaceState::mapReady() {
    if (!m_mounted) {
        return;
    }
    m_mapReady = true;
    if (!m_fittedLayer) {
        m_fittedLayer = m_controller.layer();
    }
    autoFit();
    scheduleClusters();
}

void IntelligenceV3WorkspaceState::onCameraEvent(const MapEvent& event) {
    m_center = event.camera.center;
    m_cameraZoom = event.camera.zoom;
    // m_insights is tested directly, so moving the map does not create the insights as a side
    // effect.
    if (m_cameraRest.onCameraEvent(event) && m_insights) {
        m_insights->viewLeft();  // a view the user drags away from asks for no figures
    }
    scheduleClusters();
    // A false answer means the event does not count as the user's own movement. The code below
    // then leaves the chrome alone and keeps automatic fitting possible.
    if (!intelligenceGestureChrome(event, m_chromeTimer, isGestureStepEvent, [this] { showChrome(); })) {
        return;
    }
    m_userMovedCamera = true;
    if (!m_chromeHidden) {
        m_chromeHidden = true;
        Q_EMIT changed();
    }
}

// Each call cancels the waiting timer, so a run of camera events leads to one pass after
// kClusterDelay without a new event. The generation rises even when no timer is set, which makes a
// running pass out of date.
void IntelligenceV3WorkspaceState::scheduleClusters() {
    ++m_clusterGeneration;
    m_clusterTimer.cancel();
    if (m_mapReady && m_controller.view() == IntelligenceV3View::map) {
        m_clusterTimer = appClock().singleShot(v3_workspace::kClusterDelay, [this] {
            [[maybe_unused]] QCoro::Task<void> pass = refreshClusters();
        });
        scheduleInsights();
    }
}

QCoro::Task<void> IntelligenceV3WorkspaceState::refreshClusters() {
    // One pass runs at a time. A timer that fires during a pass returns here, and the running pass
    // starts the next one when it ends.
    if (!m_mounted || !m_mapReady || !allowed() || m_clusterBusy || m_controller.view() != IntelligenceV3View::map) {
        co_return;
    }
    // The flag and the generation are copied into the coroutine before it can suspend. After the
    // co_await this object may be gone, so the alive copy is the first thing to be read.
    const std::shared_ptr<bool> alive = m_alive;
    const int generation = m_clusterGeneration;
    m_clusterBusy = true;
    std::optional<std::vector<V3ClusterMarker>> answer;
    try {
        // A map without a camera or bounds is treated like a failed pass: the throw is caught
        // below, the rows on screen stay, and the busy flag is still cleared.
        if (camera() == nullptr || !camera()->hasCamera()) {
            throw std::runtime_error("the map is not laid out");
        }
        const std::optional<LatLngBounds> bounds = camera()->visibleBounds();
        if (!bounds) {
            throw std::runtime_error("the map is not laid out");
        }
        V3ClusterInput input;
        input.zoom = camera()->position().zoom;
        input.west = bounds->west;
        input.east = bounds->east;
        input.south = bounds->south;
        input.north = bounds->north;
        const V3MapPoints points = m_controller.points();
        if (points) {
            input.points.reserve(points->size());
            // An entity's key starts with its layer's name: "areas:…" marks an area point.
            const QString areaPrefix = v3LayerName(IntelligenceV3Layer::areas) + u':';
            const QString signal = QStringLiteral("unavailable");
            const QString areaKind = QStringLiteral("area");
            const QString apiKind = QStringLiteral("api");
            for (const V3MapPoint& point : *points) {
                const bool area = point.key.startsWith(areaPrefix);
                input.points.push_back({point.lat, point.lng, point.key, signal, area ? areaKind : apiKind});
            }
        }
        QCoro::Task<std::vector<V3ClusterMarker>> running =
            m_clusterRunner ? m_clusterRunner(std::move(input)) : m_clusterEngine.clusters(std::move(input));
        answer = co_await std::move(running);
    } catch (const std::exception&) {
        answer.reset();  // a failed pass keeps the previous rows
    }
    if (!*alive) {
        co_return;
    }
    // An answer counts if nothing was scheduled since the pass began. For example, a pass started
    // at generation 7 is dropped when a drag has raised the counter to 8.
    if (answer && m_mounted && allowed() && m_clusterGeneration == generation) {
        m_clusters = std::move(*answer);
        Q_EMIT clustersChanged();
    }
    m_clusterBusy = false;
    // Runs again when the view changed during the pass and no timer is waiting. If a timer is
    // still pending, it will start the pass itself, and a second one here would be wasted.
    if (m_mounted && allowed() && m_mapReady && m_clusterGeneration != generation && !m_clusterTimer.isPending()) {
        [[maybe_unused]] QCoro::Task<void> again = refreshClusters();
    }
}

// Replaces a waiting sample with a new one, so the sample is taken kInsightDelay after the last
// request. When the map is not ready or access is gone, the old timer is still cancelled.
void IntelligenceV3WorkspaceState::scheduleInsights() {
    m_insightTimer.cancel();
    if (m_mapReady && allowed() && m_controller.view() == IntelligenceV3View::map) {
        m_insightTimer = appClock().singleShot(v3_workspace::kInsightDelay, [this] { sampleInsights(); });
    }
}

void IntelligenceV3WorkspaceState::sampleInsights() {
    if (!m_mounted || !m_mapReady || !allowed() || m_controller.view() != IntelligenceV3View::map) {
        return;
    }
    // While the camera moves, the request is only noted. cameraRested() takes the sample later,
    // when the bounds and screen positions have settled.
    if (m_cameraRest.moving()) {
        m_sampleDue = true;
        return;
    }
    if (camera() == nullptr || !camera()->hasCamera()) {
        return;
    }
    const std::optional<LatLngBounds> bounds = camera()->visibleBounds();
    if (!bounds) {
        return;
    }
    // The buildings in view, nearest the middle first (those announcing the mode's figure before the
    // rest); sorted as small records by index, a view holding the whole catalogue sorts quickly.
    struct Candidate {
        double distance = 0;
        QPointF screen;
        std::uint32_t index = 0;
        bool flag = false;
    };
    const std::string_view flagKey =
        insights().mode() == IntelligenceV3Insight::growth ? "mapGrowthAvailable" : "mapYieldAvailable";
    const QPointF middle(camera()->viewSize().width() / 2, camera()->viewSize().height() / 2);
    const IntelligenceV3Entities& visible = m_controller.visible();
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const IntelligenceV3EntityPtr& entity = visible[i];
        if (!entity || entity->layer() != IntelligenceV3Layer::buildings) {
            continue;
        }
        const auto location = entity->location();
        if (!location || !bounds->contains(*location)) {
            continue;
        }
        const auto screen = camera()->toScreen(*location);
        if (!screen) {
            continue;
        }
        const QPointF offset = *screen - middle;
        // The squared distance is enough for ordering and saves a square root. In a 400 by 800
        // view the middle is (200, 400), so a building at (230, 440) gets 30*30 + 40*40 = 2500.
        candidates.push_back({offset.x() * offset.x() + offset.y() * offset.y(), *screen,
                              static_cast<std::uint32_t>(i), announcesFigure(*entity, flagKey)});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.flag != b.flag) {
            return a.flag;
        }
        // The index breaks ties between equal distances, so buildings on the same spot keep one
        // order from sample to sample. Without it std::sort could place them either way.
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
    // One building per 90 px cell first, then the nearest of the rest.
    IntelligenceV3Entities picks;
    std::vector<bool> taken(candidates.size(), false);
    QSet<QString> cells;
    for (std::size_t i = 0; i < candidates.size() && picks.size() < v3_workspace::kMaxSamples; ++i) {
        // floor() keeps the cells equally wide across zero. With 90 px cells, (100, 200) falls in
        // "1:2" and x = -10 falls in column -1, where a plain integer cast would put it in column
        // 0.
        const QString cell = QString::number(static_cast<qint64>(std::floor(candidates[i].screen.x() / v3_workspace::kSampleCell))) +
                             u':' +
                             QString::number(static_cast<qint64>(std::floor(candidates[i].screen.y() / v3_workspace::kSampleCell)));
        if (!cells.contains(cell)) {
            cells.insert(cell);
            taken[i] = true;
            picks.push_back(visible[candidates[i].index]);
        }
    }
    // The second pass fills the places left when there were fewer occupied cells than kMaxSamples.
    // It follows the same sorted order and skips what the first pass took.
    for (std::size_t i = 0; i < candidates.size() && picks.size() < v3_workspace::kMaxSamples; ++i) {
        if (!taken[i]) {
            taken[i] = true;
            picks.push_back(visible[candidates[i].index]);
        }
    }
    IntelligenceV3Entities sorted;
    sorted.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        sorted.push_back(visible[candidate.index]);
    }
    m_lastSample = picks;
    const IntelligenceV3Batch* batch = m_controller.batch();
    // The insights get both lists: picks is capped at kMaxSamples and spread over the view, while
    // sorted holds every candidate in order. Without a batch the version is an empty string.
    insights().observe(picks, batch != nullptr ? batch->snapshotVersion : QString(), sorted);
}

void IntelligenceV3WorkspaceState::setChromeHeights(std::optional<double> header, std::optional<double> status) {
    m_headerHeight = header;
    m_statusHeight = status;
}

void IntelligenceV3WorkspaceState::setBottomClearance(double navigationClearance, double keyboardInset) {
    m_bottomNavClearance = navigationClearance;
    m_keyboardInset = keyboardInset;
}

// An open keyboard takes the place of the navigation bar's clearance. With a clearance of 80 and
// an inset of 300 the result is 0; with an inset of 0 it is 80.
double IntelligenceV3WorkspaceState::navigationClearance() const {
    return m_keyboardInset > 0 ? 0 : m_bottomNavClearance;
}

// ---- Markers ----

std::vector<V3MarkerSpec> IntelligenceV3WorkspaceState::markers() const {
    const QLocale language = locale();
    std::vector<V3MarkerSpec> specs;
    specs.reserve(m_clusters.size());
    const std::optional<QString>& selectedKey = m_controller.selectedKey();
    for (const V3ClusterMarker& row : m_clusters) {
        if (row.keys.isEmpty()) {
            continue;
        }
        bool complete = true;
        bool allBuildings = true;
        bool allProjects = true;
        for (const QString& key : row.keys) {
            const IntelligenceV3EntityPtr entity = byKey().value(key);
            if (!entity) {
                // Cluster rows can be older than the record list. A row with even one unknown key
                // is skipped whole, since its count and badge would no longer be right.
                complete = false;
                break;
            }
            allBuildings = allBuildings && entity->layer() == IntelligenceV3Layer::buildings;
            allProjects = allProjects && entity->layer() == IntelligenceV3Layer::projects;
        }
        if (!complete) {
            continue;
        }
        V3MarkerSpec spec;
        spec.keys = row.keys;
        spec.areaOnly = row.areaOnly;
        spec.position = {row.lat, row.lng};
        spec.id = QStringLiteral("v3-map-marker:") + row.keys.first();
        spec.single = row.keys.size() == 1;
        // One record of another kind is enough to change the badge: three buildings and one
        // project give "PLACES".
        spec.kindBadge = allBuildings  ? v3Copy(language, u"BUILDINGS", u"مبانٍ")
                         : allProjects ? v3Copy(language, u"PROJECTS", u"مشاريع")
                                       : v3Copy(language, u"PLACES", u"مواقع");
        if (spec.single) {
            // Cannot be null here: the loop above already found this key in byKey().
            spec.entity = byKey().value(row.keys.first());
            spec.label = spec.entity->title() + QStringLiteral(" · ") + v3LocationLabel(language, *spec.entity);
            spec.selected = selectedKey && *selectedKey == spec.entity->key();
            spec.saved = m_controller.isSaved(*spec.entity);
            spec.compared = m_controller.isCompared(*spec.entity);
            if (spec.entity->layer() == IntelligenceV3Layer::projects) {
                spec.projectGlyph = true;
                spec.glyphUri = v3PublicProjectUri(spec.entity->record().if_contains("developerLogo"));
            }
        } else {
            const QString what = allProjects    ? v3Copy(language, u"projects · tap to explore", u"مشروع · اضغط للاستكشاف")
                                 : allBuildings ? v3Copy(language, u"buildings · tap to explore", u"مبنى · اضغط للاستكشاف")
                                                : v3Copy(language, u"locations · tap to explore", u"موقع · اضغط للاستكشاف");
            spec.label = v3Value(language, static_cast<double>(row.keys.size())) + u' ' + what;
        }
        specs.push_back(std::move(spec));
    }
    return specs;
}

// The keys are looked up again in the visible list, because the marker may have been drawn before
// a filter changed. One remaining record opens directly, and none does nothing.
void IntelligenceV3WorkspaceState::tapMarker(const QStringList& keys, bool areaOnly) {
    if (!allowed()) {
        return;
    }
    const QSet<QString> wanted(keys.begin(), keys.end());
    IntelligenceV3Entities records;
    for (const IntelligenceV3EntityPtr& entity : m_controller.visible()) {
        if (entity && wanted.contains(entity->key())) {
            records.push_back(entity);
        }
    }
    if (records.empty()) {
        return;
    }
    if (records.size() == 1) {
        open(records.front());
        return;
    }
    const double zoom = camera() != nullptr ? camera()->position().zoom : m_cameraZoom;
    const auto first = records.front()->location();
    // Records at exactly the same coordinates cannot be pulled apart by zooming in, so such a
    // group opens as a list. A first record without a location makes the test false.
    const bool onePoint = std::all_of(records.begin(), records.end(), [&first](const IntelligenceV3EntityPtr& entity) {
        const auto location = entity->location();
        return first && location && location->lat == first->lat && location->lng == first->lng;
    });
    if (areaOnly || zoom >= v3_workspace::kGroupListZoom || onePoint) {
        openCluster(keys);
        return;
    }
    // Marked before the fit, so a later automatic fit does not take the camera away from the group
    // the user chose.
    m_userMovedCamera = true;
    fit(records);
}

// ---- Camera fit ----

void IntelligenceV3WorkspaceState::fit(const std::optional<IntelligenceV3Entities>& entities) {
    if (!m_mapReady) {
        return;
    }
    runFit(entities ? *entities : m_controller.visible());
}

void IntelligenceV3WorkspaceState::runFit(const IntelligenceV3Entities& entities) {
    if (camera() == nullptr || !camera()->hasCamera()) {
        return;
    }
    std::vector<LatLng> points;
    for (const IntelligenceV3EntityPtr& entity : entities) {
        if (entity) {
            if (const auto location = entity->location()) {
                points.push_back(*location);
            }
        }
    }
    if (points.empty()) {
        camera()->moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
        return;
    }
    // A single point has bounds without any extent, so it gets a fixed zoom in place of a computed
    // one.
    if (points.size() == 1) {
        camera()->moveTo({points.front(), v3_workspace::kSinglePointZoom}, MapEventSource::Controller);
        return;
    }
    const auto bounds = LatLngBounds::around(points.data(), static_cast<qsizetype>(points.size()));
    if (!bounds) {
        return;
    }
    // The padding is worked out from the chrome, the status strip and the bottom clearance as they
    // stand now, so their heights must be set before the fit runs.
    const QMarginsF padding = v3FitPadding(
        {camera()->viewSize(), m_chromeHidden, m_headerHeight, m_statusHeight, navigationClearance()});
    camera()->fit(*bounds, padding, v3_workspace::kFitMaxZoom);
}

// Fits once as soon as a layer has points, then once more if the finished load holds a different
// number of records. For example, a fit at 500 records is left alone while loading goes on, and is
// repeated when loading ends with 900.
void IntelligenceV3WorkspaceState::autoFit() {
    if (!m_mapReady || m_controller.view() != IntelligenceV3View::map || !allowed() || m_autoFitLocked) {
        return;
    }
    if (m_autoFitDone && (m_controller.loading() || layerBatchCount() == m_fittedCount)) {
        return;
    }
    // Returning here leaves m_autoFitDone as it was. A layer that has no points yet therefore
    // still gets its first fit when they arrive.
    if (m_userMovedCamera || m_controller.pointCount() == 0) {
        return;
    }
    m_autoFitDone = true;
    m_fittedCount = layerBatchCount();
    // The fit waits for the next turn of the clock, and the conditions are asked again there: the
    // user may have moved the map or left the view in between.
    m_fitFrame = appClock().singleShot(std::chrono::milliseconds(0), [this] {
        if (m_mounted && m_mapReady && allowed() && !m_userMovedCamera &&
            m_controller.view() == IntelligenceV3View::map) {
            fit();
        }
    });
}

// An explicit request counts as the user's own camera choice, so it also ends automatic fitting
// for this layer.
void IntelligenceV3WorkspaceState::fitResults() {
    m_userMovedCamera = true;
    fit();
}

void IntelligenceV3WorkspaceState::recenter() {
    if (!m_mapReady || camera() == nullptr) {
        return;
    }
    m_userMovedCamera = true;
    camera()->moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
}

void IntelligenceV3WorkspaceState::chooseBasemap(V3Basemap basemap) {
    if (!m_mounted || !allowed() || basemap == m_basemap) {
        return;
    }
    m_basemap = basemap;
    Q_EMIT basemapChanged(basemap);
    Q_EMIT changed();
}

// ---- Views, header and search ----

void IntelligenceV3WorkspaceState::selectView(IntelligenceV3View view) {
    if (!allowed() || view == m_controller.view()) {
        return;
    }
    closeSearch();
    // Closed before the controller switches, so whatever the change triggers finds the map not
    // ready. Clustering and fitting wait for the next mapReady().
    m_mapReady = false;
    const bool hadClusters = !m_clusters.empty();
    m_clusters.clear();
    if (hadClusters) {
        Q_EMIT clustersChanged();
    }
    m_controller.setView(view);
}

void IntelligenceV3WorkspaceState::openSearch() {
    m_chromeTimer.cancel();
    m_chromeHidden = false;
    m_searchOpen = true;
    Q_EMIT changed();
    Q_EMIT searchFocusRequested();
}

void IntelligenceV3WorkspaceState::closeSearch() {
    if (!m_searchOpen) {
        return;
    }
    // Focus is requested while m_searchOpen is still true; the state change is announced after it.
    Q_EMIT workspaceFocusRequested();
    m_searchOpen = false;
    Q_EMIT changed();
}

void IntelligenceV3WorkspaceState::showChrome() {
    m_chromeTimer.cancel();
    if (!m_mounted) {
        return;
    }
    if (m_chromeHidden) {
        m_chromeHidden = false;
        Q_EMIT changed();
    }
}

// Undoes one layer at a time: the first press closes an open search, the next brings hidden chrome
// back, and after that the request to go back is sent.
void IntelligenceV3WorkspaceState::escape() {
    if (m_searchOpen) {
        closeSearch();
    } else if (m_chromeHidden) {
        showChrome();
    } else {
        Q_EMIT backRequested();
    }
}

// m_search follows the typing at once, while the controller hears the text after kSearchDelay
// without another edit. The lambda holds its own copy of the text.
void IntelligenceV3WorkspaceState::searchEdited(const QString& text) {
    m_search = text;
    m_searchDebounce.cancel();
    m_searchDebounce = appClock().singleShot(v3_workspace::kSearchDelay, [this, text] { m_controller.setSearch(text); });
}

void IntelligenceV3WorkspaceState::clearSearch() {
    // A waiting timer still holds the old text and would put it back into the controller after the
    // clearing.
    m_searchDebounce.cancel();
    m_search.clear();
    m_controller.setSearch(QString());
}

void IntelligenceV3WorkspaceState::setLayer(IntelligenceV3Layer layer) {
    if (!allowed()) {
        return;
    }
    [[maybe_unused]] QCoro::Task<void> switching = m_controller.setLayer(layer);
}

QCoro::Task<void> IntelligenceV3WorkspaceState::offPlan() {
    if (!allowed()) {
        co_return;
    }
    if (m_controller.layer() != IntelligenceV3Layer::projects) {
        // The alive flag and the controller pointer are kept in the coroutine, because this object
        // may be destroyed while the layer switch is awaited.
        const std::shared_ptr<bool> alive = m_alive;
        IntelligenceV3Controller* controller = &m_controller;
        QCoro::Task<void> switching = controller->setLayer(IntelligenceV3Layer::projects);
        co_await std::move(switching);
        // The flag is tested first, so allowed() is not called on a destroyed object. The layer is
        // tested again because another switch may have won meanwhile, and these filters are meant
        // for projects.
        if (!*alive || !allowed() || controller->layer() != IntelligenceV3Layer::projects) {
            co_return;
        }
    }
    m_controller.setFilters(v3OffPlanFilters());
}

void IntelligenceV3WorkspaceState::checkForUpdates() {
    // A load that is already running is left to finish. Unlike the first load in start(), this one
    // passes true.
    if (!allowed() || m_controller.loading()) {
        return;
    }
    [[maybe_unused]] QCoro::Task<void> loading = m_controller.load(true);
}

// The new width is worked out from the width on screen and not from the stored m_catalogWidth, so
// each drag step builds on what the user sees.
void IntelligenceV3WorkspaceState::dragDivider(double laidOutWidth, double dx, bool rightToLeft) {
    m_catalogWidth = v3DraggedCatalogWidth(laidOutWidth, dx, rightToLeft);
    Q_EMIT changed();
}

// ---- Opening things ----

void IntelligenceV3WorkspaceState::open(const IntelligenceV3EntityPtr& given) {
    // A copy: the caller's reference may be a slot of a list that selecting rebuilds.
    const IntelligenceV3EntityPtr entity = given;
    if (!entity || !allowed()) {
        return;
    }
    // The record is selected before the sheet is requested, so a handler of the signal already
    // finds the controller's selection in place.
    m_controller.select(entity);
    closeSearch();
    Q_EMIT recordSheetRequested(entity);
}

void IntelligenceV3WorkspaceState::openCluster(const QStringList& keys) {
    if (!allowed()) {
        return;
    }
    closeSearch();
    Q_EMIT clusterSheetRequested(keys);
}

void IntelligenceV3WorkspaceState::tools(std::optional<V3Tool> tool) {
    if (!allowed()) {
        return;
    }
    closeSearch();
    Q_EMIT toolsSheetRequested(tool);
}

void IntelligenceV3WorkspaceState::compare() {
    if (!allowed()) {
        return;
    }
    // The first compared record decides the route: projects go to the source comparison in the
    // tools sheet, and other lists, an empty one included, go to the compare sheet.
    const IntelligenceV3Entities compared = m_controller.comparisons();
    if (!compared.empty() && compared.front() && compared.front()->layer() == IntelligenceV3Layer::projects) {
        tools(V3Tool::sourceCompare);
        return;
    }
    Q_EMIT compareSheetRequested();
}

void IntelligenceV3WorkspaceState::transportControls() {
    if (!allowed()) {
        return;
    }
    Q_EMIT transportSheetRequested();
}

void IntelligenceV3WorkspaceState::marketLayers() {
    if (!allowed()) {
        return;
    }
    // Market figures are sampled from buildings on the map, so the view is switched first and the
    // projects or areas layer is replaced by buildings. Other layers stay as they are.
    if (m_controller.view() != IntelligenceV3View::map) {
        m_controller.setView(IntelligenceV3View::map);
    }
    if (m_controller.layer() == IntelligenceV3Layer::projects || m_controller.layer() == IntelligenceV3Layer::areas) {
        [[maybe_unused]] QCoro::Task<void> switching = m_controller.setLayer(IntelligenceV3Layer::buildings);
    }
    scheduleInsights();
    Q_EMIT marketLayersSheetRequested();
}

void IntelligenceV3WorkspaceState::layerFromTools(IntelligenceV3Layer layer) {
    if (!allowed()) {
        return;
    }
    // The saved view is left before the layer changes, so the chosen layer appears in the grid;
    // the map and the other views are kept.
    if (m_controller.view() == IntelligenceV3View::saved) {
        m_controller.setView(IntelligenceV3View::grid);
    }
    [[maybe_unused]] QCoro::Task<void> switching = m_controller.setLayer(layer);
}

void IntelligenceV3WorkspaceState::setTransitMode(const QString& mode, bool on) {
    // Checked before transit() is called, so a request without access does not even create the
    // transit object.
    if (allowed()) {
        transit().setMode(mode, on);
    }
}

void IntelligenceV3WorkspaceState::setTransitPlanned(bool on) {
    if (allowed()) {
        transit().setPlanned(on);
    }
}

void IntelligenceV3WorkspaceState::retryTransit() {
    if (allowed()) {
        [[maybe_unused]] QCoro::Task<void> loading = transit().load();
    }
}
