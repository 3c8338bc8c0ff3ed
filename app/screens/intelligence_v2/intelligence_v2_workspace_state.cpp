// The second-generation intelligence workspace's screen state.
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"

#include "models/intelligence/intelligence_v2_copy.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "utils/worker_task.h"

#include <QSet>

#include <algorithm>
#include <utility>

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace {

// A step of a user's gesture that moves the camera (the end of one is handled on its own).
bool movesCamera(MapEventKind kind) {
    switch (kind) {
    case MapEventKind::MoveStart:
    case MapEventKind::Move:
    case MapEventKind::Fling:
    case MapEventKind::DoubleTap:
    case MapEventKind::Wheel: return true;
    case MapEventKind::MoveEnd:
    case MapEventKind::Rotate: return false;
    }
    // Reached just for a value outside the listed kinds; the switch has no default, so a compiler
    // can warn when a new kind is not sorted into one of the two groups.
    return false;
}

// Reverses v2SignalName by trying the three known signals. Cluster rows carry the signal as text,
// put there by fillClusterPoints, and markers() needs the enum back. A name that matches none of
// the three, such as an empty one, becomes unavailable.
IntelligenceV2Signal signalFromName(const QString& name) {
    for (const IntelligenceV2Signal signal : {IntelligenceV2Signal::rising, IntelligenceV2Signal::falling,
                                              IntelligenceV2Signal::stable}) {
        if (v2SignalName(signal) == name) {
            return signal;
        }
    }
    return IntelligenceV2Signal::unavailable;
}

// The clustering pass's points, in the visible order.
void fillClusterPoints(V2ClusterInput& input, const std::vector<IntelligenceV2Point>& points) {
    input.points.reserve(points.size());
    for (const IntelligenceV2Point& point : points) {
        input.points.push_back({point.location.lat, point.location.lng, point.key, v2SignalName(point.signal),
                                v2LocationKindName(point.locationKind)});
    }
}

}  // namespace

IntelligenceV2WorkspaceState::IntelligenceV2WorkspaceState(IntelligenceV2Controller& controller,
                                                           std::function<bool()> canRead, QObject* parent)
    : QObject(parent), m_controller(controller), m_canRead(std::move(canRead)) {}

// The flag goes false before dispose() so that a cluster pass still suspended at its co_await
// finds it on resuming and leaves without touching a member. The pass holds its own shared copy of
// the flag, which therefore outlives this object.
IntelligenceV2WorkspaceState::~IntelligenceV2WorkspaceState() {
    *m_alive = false;
    dispose();
}

// An empty read check counts as permission; otherwise the check is asked again on every call, so
// the answer can change between two calls.
bool IntelligenceV2WorkspaceState::allowed() const { return !m_canRead || m_canRead(); }

void IntelligenceV2WorkspaceState::start() {
    if (m_mounted) {
        return;
    }
    m_mounted = true;
    // The layer is recorded before the connection is made, so the first notification is not taken
    // for a layer switch that would reset the fit bookkeeping.
    m_fittedLayer = m_controller.layer();
    m_search = m_controller.search();
    m_indexedItems = m_controller.visible();
    // Marks the index as out of date instead of building it here; byKey() pays for it on the first
    // read.
    m_byKeyStale = true;
    m_connection = connect(&m_controller, &IntelligenceV2Controller::changed, this,
                           &IntelligenceV2WorkspaceState::onControllerChanged);
    if (allowed() && m_controller.batch() == nullptr) {
        // Never fails; it runs on its own (the controller drops what arrives after its disposal).
        [[maybe_unused]] QCoro::Task<void> loading = m_controller.load();
    }
}

void IntelligenceV2WorkspaceState::dispose() {
    if (!m_mounted) {
        return;
    }
    // Cleared first, because every later callback (timers, camera rest, a resumed pass) tests it
    // before acting.
    m_mounted = false;
    // Must come before hold(false) below: releasing the held pages can change the controller, and
    // this state should no longer react to that.
    disconnect(m_connection);
    attachCamera(nullptr);
    m_fitFrame.cancel();
    m_searchDebounce.cancel();
    m_clusterTimer.cancel();
    m_chromeTimer.cancel();
    m_cameraRest.cancel();
    m_listDue = false;
    // The controller outlives this state, so a hold left over from an unfinished gesture would go
    // on keeping its pages back.
    m_controller.hold(false);
    // Makes the generation differ from the one a running pass remembered, so its answer is thrown
    // away.
    ++m_clusterGeneration;
    m_clusters.clear();
}

// Stops clustering until the map reports ready again, since both the fit and the passes test
// m_mapReady. A pass already running is not interrupted: it ends by itself, finds another
// generation and publishes nothing. m_clusterBusy is left for that pass to clear.
void IntelligenceV2WorkspaceState::dropClusterWork() {
    m_mapReady = false;
    ++m_clusterGeneration;
    m_clusterTimer.cancel();
}

void IntelligenceV2WorkspaceState::onControllerChanged() {
    if (!m_mounted) {
        return;
    }
    const bool mayRead = allowed();
    // Fit bookkeeping belongs to one layer. A switch starts it afresh, before autoFit() runs
    // further down, so the new layer can get its own automatic fit even if the user had moved the
    // camera on the old one.
    if (m_controller.layer() != m_fittedLayer) {
        m_fittedLayer = m_controller.layer();
        m_autoFitDone = false;
        m_userMovedCamera = false;
        m_autoFitLocked = false;
        m_fittedCount = 0;
        m_clusters.clear();
    }
    if (m_controller.visible()->empty() || !mayRead) {
        m_clusters.clear();
    }
    if (m_controller.view() != IntelligenceV2View::map || !mayRead) {
        dropClusterWork();
    }
    const IntelligenceV2Batch* batch = m_controller.batch();
    const bool batchHasRecords = batch != nullptr && batch->items && !batch->items->empty();
    // Catches the moment loading turns from false to true while fitted records are already on
    // screen, which is a refresh and not a first load. The lock then holds until the layer
    // changes.
    if (m_controller.loading() && !m_wasLoading && batchHasRecords && m_autoFitDone) {
        m_autoFitLocked = true;
    }
    // Updated after the test above, which compares the previous state with the current one.
    m_wasLoading = m_controller.loading();
    // Compares the shared pointers, not the contents: a different list object counts as a change
    // even if it holds the same records.
    const bool visibleChanged = m_controller.visible() != m_indexedItems;
    if (visibleChanged) {
        // A page merged in keeps every visible record: the key index and the markers' rows stay good for
        // them, and only the new records are keyed.
        const bool grew = m_indexedItems && m_controller.grewFrom() == m_indexedItems;
        // Old rows can name vanished records unless the list merely grew, so any other change
        // brings back the key check in markers().
        m_clustersVisible = m_clustersVisible && grew;
        // Adding to the index is correct only if it was complete for the old list. A stale index
        // stays stale, and the later rebuild covers the new records too.
        if (grew && !m_byKeyStale) {
            keyNewRecords(*m_indexedItems, *m_controller.visible());
        } else {
            m_byKeyStale = true;
        }
        // Replaced last, because keyNewRecords() above still reads the old list through this
        // pointer.
        m_indexedItems = m_controller.visible();
    }
    // Comes before the signal, so that a screen redrawing on changed() already sees the new list
    // revision.
    listChanged();
    Q_EMIT changed();
    autoFit();
    if (visibleChanged) {
        scheduleClusters();
    }
}

void IntelligenceV2WorkspaceState::listChanged() {
    if (m_controller.view() != IntelligenceV2View::map) {
        // No map, no camera to wait for (the pending rest still lets the held pages in).
        m_cameraRest.stopMoving();
        m_listDue = false;
    }
    if (m_cameraRest.moving()) {
        // Several changes during one gesture collapse into this one flag, so three pages' worth of
        // changes still cost one redraw from it.
        m_listDue = true;  // redrawn when the camera rests
    } else {
        ++m_listRevision;
    }
}

void IntelligenceV2WorkspaceState::cameraRested() {
    if (!m_mounted) {
        return;
    }
    m_controller.hold(false);  // the pages that came take their places (a change of the controller)
    // The flag is taken and cleared in one step before the signal goes out, so a handler that
    // leads back here does not count the same change twice.
    if (std::exchange(m_listDue, false)) {
        ++m_listRevision;
        Q_EMIT changed();
    }
}

// Const for callers, though it may rebuild the mutable index. The reference is to the member
// itself, so its contents change with the next rebuild or merged page; do not keep it across
// controller changes.
const QHash<QString, IntelligenceV2EntityPtr>& IntelligenceV2WorkspaceState::byKey() const {
    if (m_byKeyStale) {
        rebuildByKey();
    }
    return m_byKey;
}

// Walks both lists once, and relies on the old records keeping their order in the grown list. With
// before = [a, c] and grown = [a, b, c, d], a and c match and advance `kept` to 2, while b and d
// are inserted. Should an old record come back as another object, it and those after it are
// inserted again, which merely replaces the values under the same keys.
void IntelligenceV2WorkspaceState::keyNewRecords(const IntelligenceV2Entities& before,
                                                 const IntelligenceV2Entities& grown) {
    std::size_t kept = 0;
    for (const IntelligenceV2EntityPtr& entity : grown) {
        if (kept < before.size() && before[kept] == entity) {
            ++kept;
        } else {
            m_byKey.insert(entity->key(), entity);
        }
    }
}

// With no list yet the index is simply empty. If two records shared a key, the later one in the
// list would win.
void IntelligenceV2WorkspaceState::rebuildByKey() const {
    m_byKeyStale = false;
    m_byKey.clear();
    if (!m_indexedItems) {
        return;
    }
    m_byKey.reserve(static_cast<qsizetype>(m_indexedItems->size()));
    for (const auto& entity : *m_indexedItems) {
        m_byKey.insert(entity->key(), entity);
    }
}

void IntelligenceV2WorkspaceState::searchEdited(const QString& text) {
    // The field's text follows each keystroke at once; the controller hears of it when the delay
    // ends. Typing "a" and then "ab" within the delay searches for "ab" alone.
    m_search = text;
    m_searchDebounce = appClock().singleShot(v3_workspace::kSearchDelay, [this, text] {
        if (m_mounted) {
            m_controller.setSearch(text);
        }
    });
}

void IntelligenceV2WorkspaceState::clearSearch() {
    // Without the cancel, a pending edit would put the old text back into the controller shortly
    // after the clearing.
    m_searchDebounce.cancel();
    m_search.clear();
    m_controller.setSearch(QString());
}

void IntelligenceV2WorkspaceState::focusSearch() {
    showChrome();
    Q_EMIT searchFocusRequested();
}

// One press undoes one thing. With the search focused and the header hidden, the first press blurs
// the field, the second shows the header and the third asks to close the route.
void IntelligenceV2WorkspaceState::escape(bool searchFocused) {
    switch (v2EscapeAction(searchFocused, m_chromeHidden)) {
    case V2Escape::blurSearch:
        Q_EMIT searchBlurRequested();
        return;
    case V2Escape::showChrome:
        showChrome();
        return;
    case V2Escape::closeRoute:
        Q_EMIT closeRequested();
        return;
    }
}

void IntelligenceV2WorkspaceState::showChrome() {
    // Cancelled even when the header is already visible, so an old timer cannot cut short a later
    // hiding.
    m_chromeTimer.cancel();
    if (m_chromeHidden) {
        m_chromeHidden = false;
        Q_EMIT changed();
    }
}

void IntelligenceV2WorkspaceState::hideChrome() {
    if (!m_chromeHidden) {
        m_chromeHidden = true;
        Q_EMIT changed();
    }
}

void IntelligenceV2WorkspaceState::selectView(IntelligenceV2View view) {
    if (view == m_controller.view()) {
        return;
    }
    // The markers go, and listeners are told, before the controller changes view, so the new view
    // is not drawn with rows of the old one. The map has to call mapReady() again before fits and
    // passes resume.
    m_mapReady = false;
    m_clusters.clear();
    Q_EMIT clustersChanged();
    m_controller.setView(view);
}

void IntelligenceV2WorkspaceState::checkForUpdates() {
    // A load already under way is left to finish instead of being joined by a second one.
    if (!allowed() || m_controller.loading()) {
        return;
    }
    [[maybe_unused]] QCoro::Task<void> loading = m_controller.load(true);
}

V2Layout IntelligenceV2WorkspaceState::layout(double width) const { return v2Layout(m_controller.view(), width); }

std::optional<double> IntelligenceV2WorkspaceState::sidePanelWidth(double width) const {
    return v3SidePanelWidth(m_catalogWidth, width);
}

// Starts from the width on screen, not the stored one: sidePanelWidth() derives the shown width
// from the stored one and the row, and the two can differ.
void IntelligenceV2WorkspaceState::dragDivider(double shownWidth, double dx, bool rightToLeft) {
    m_catalogWidth = v3DraggedCatalogWidth(shownWidth, dx, rightToLeft);
    Q_EMIT changed();
}

// Sets the flag and nothing else; mapReady() is the call that also tries a fit and asks for
// markers.
void IntelligenceV2WorkspaceState::setMapReady(bool ready) { m_mapReady = ready; }

void IntelligenceV2WorkspaceState::noteAutoFit(std::size_t batchCount) {
    m_autoFitDone = true;
    m_fittedCount = batchCount;
}

// ---- Map and camera ----

void IntelligenceV2WorkspaceState::attachCamera(MapCamera* camera) {
    m_cameraListener.attach(camera, [this](const MapEvent& event) { onCameraEvent(event); });
}

void IntelligenceV2WorkspaceState::mapReady() {
    if (!m_mounted) {
        return;
    }
    // Set before the two calls below, because both do nothing while the map is not ready.
    m_mapReady = true;
    if (!m_fittedLayer) {
        m_fittedLayer = m_controller.layer();
    }
    autoFit();
    scheduleClusters();
}

void IntelligenceV2WorkspaceState::onCameraEvent(const MapEvent& event) {
    // Recorded for every event, also those of the program's own moves, so a map attached later can
    // start where the last one stood.
    m_center = event.camera.center;
    m_cameraZoom = event.camera.zoom;
    if (m_mounted && m_cameraRest.onCameraEvent(event)) {
        m_controller.hold(true);  // a page arriving under the moving camera waits for its rest
    }
    // Every event restarts the delay, so a steady drag runs no pass from the timer: events at 0,
    // 50 and 100 ms lead to one pass at about 220 ms.
    scheduleClusters();
    if (intelligenceGestureChrome(event, m_chromeTimer, movesCamera, [this] { showChrome(); })) {
        m_userMovedCamera = true;
        hideChrome();
    }
}

void IntelligenceV2WorkspaceState::zoom(double step) {
    if (!m_mapReady || camera() == nullptr || !camera()->hasCamera()) {
        return;
    }
    // Marked before the jump, so a fit already waiting for its frame sees the flag and does not
    // undo the zoom.
    m_userMovedCamera = true;
    const CameraPosition now = camera()->position();
    camera()->moveTo({now.center, v2ZoomStep(now.zoom, step)}, MapEventSource::Controller);
}

void IntelligenceV2WorkspaceState::fit(const std::optional<IntelligenceV2Entities>& records) {
    if (!m_mapReady || camera() == nullptr || !camera()->hasCamera()) {
        return;
    }
    // No argument means the visible records. A list that is given but empty does not fall back to
    // them: it has no points and leads to the default camera.
    const IntelligenceV2Entities& list = records ? *records : *m_controller.visible();
    std::vector<LatLng> points;
    for (const IntelligenceV2EntityPtr& entity : list) {
        if (entity) {
            if (const std::optional<LatLng> location = entity->location()) {
                points.push_back(*location);
            }
        }
    }
    if (points.empty()) {
        camera()->moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
        return;
    }
    // A single point has a box without extent, which says nothing about a useful zoom, so a fixed
    // one is used.
    if (points.size() == 1) {
        camera()->moveTo({points.front(), v3_workspace::kSinglePointZoom}, MapEventSource::Controller);
        return;
    }
    const auto bounds = LatLngBounds::around(points.data(), static_cast<qsizetype>(points.size()));
    if (!bounds) {
        return;
    }
    // The padding depends on the header, the map's compactness and the sheet at this moment; a
    // later change of these does not fit the camera again.
    const QMarginsF padding = v2FitPadding(camera()->viewSize(), m_chromeHidden, m_compactMap, sheetFraction());
    camera()->fit(*bounds, padding, v3_workspace::kFitMaxZoom);
}

std::size_t IntelligenceV2WorkspaceState::batchCount() const {
    const IntelligenceV2Batch* batch = m_controller.batch();
    return batch != nullptr && batch->items ? batch->items->size() : 0;
}

// Collects the facts and leaves the decision to v2AutoFitAllowed(). It is called freely, after
// every controller change and when the map gets ready, so repeated calls must cost little.
void IntelligenceV2WorkspaceState::autoFit() {
    V2AutoFitFacts facts;
    facts.mapReady = m_mapReady;
    facts.mapView = m_controller.view() == IntelligenceV2View::map;
    facts.allowed = allowed();
    facts.locked = m_autoFitLocked;
    facts.done = m_autoFitDone;
    facts.loading = m_controller.loading();
    // Without a batch the count stays at its default, instead of being set to the 0 that
    // batchCount() returns in that case.
    if (m_controller.batch() != nullptr) {
        facts.batchCount = batchCount();
    }
    facts.fittedCount = m_fittedCount;
    facts.userMoved = m_userMovedCamera;
    facts.located = m_controller.mappedCount();
    if (!v2AutoFitAllowed(facts)) {
        return;
    }
    // Noted when the fit is scheduled, not when it runs, so another call before the frame already
    // finds it done. A fit that the callback then declines still counts as done.
    noteAutoFit(batchCount());
    m_fitFrame = appClock().singleShot(std::chrono::milliseconds(0), [this] {
        // Checked again because the user may have moved the camera, the view may have changed or
        // the read right may have gone since the fit was scheduled.
        if (m_mounted && m_mapReady && allowed() && !m_userMovedCamera &&
            m_controller.view() == IntelligenceV2View::map) {
            fit();
        }
    });
}

void IntelligenceV2WorkspaceState::fitResults() {
    m_userMovedCamera = true;
    fit();
}

void IntelligenceV2WorkspaceState::recenter() {
    if (!m_mapReady || camera() == nullptr) {
        return;
    }
    // Keeps a waiting automatic fit from pulling the camera away again.
    m_userMovedCamera = true;
    camera()->moveTo({v3_workspace::kDefaultCenter, v3_workspace::kDefaultZoom}, MapEventSource::Controller);
}

void IntelligenceV2WorkspaceState::setSheetExtent(double extent) {
    // Before the first report the extent is empty, which differs from every number, so even a
    // first extent of 0 is stored and announced.
    if (m_sheetExtent == extent) {
        return;
    }
    m_sheetExtent = extent;
    Q_EMIT changed();
}

void IntelligenceV2WorkspaceState::chooseBasemap(V3Basemap basemap) {
    if (!m_mounted || !allowed() || basemap == m_basemap) {
        return;
    }
    m_basemap = basemap;
    Q_EMIT changed();
}

// ---- Clusters and markers ----

void IntelligenceV2WorkspaceState::scheduleClusters() {
    // Moves on even when no timer is started below, so any request makes the answer of a running
    // pass out of date.
    ++m_clusterGeneration;
    m_clusterTimer.cancel();
    if (m_mounted && m_mapReady && m_controller.view() == IntelligenceV2View::map) {
        m_clusterTimer = appClock().singleShot(v3_workspace::kClusterDelay, [this] {
            // The coroutine starts running at once and carries on after the task object is gone,
            // so nothing has to keep or await it.
            [[maybe_unused]] QCoro::Task<void> pass = refreshClusters();
        });
    }
}

// One clustering pass: it reads the camera box and the points, waits for the rows, and publishes
// them if nothing was requested meanwhile. Just one pass runs at a time. A call that finds
// m_clusterBusy set returns, and the end of the running pass makes up for it.
QCoro::Task<void> IntelligenceV2WorkspaceState::refreshClusters() {
    if (!m_mounted || !m_mapReady || !allowed() || m_clusterBusy || m_controller.view() != IntelligenceV2View::map) {
        co_return;
    }
    // Copied into the coroutine's own frame, since `this` may be destroyed while it waits.
    const std::shared_ptr<bool> alive = m_alive;
    const int generation = m_clusterGeneration;
    m_clusterBusy = true;
    std::optional<std::vector<V2ClusterMarker>> answer;
    try {
        const std::optional<LatLngBounds> bounds =
            camera() != nullptr && camera()->hasCamera() ? camera()->visibleBounds() : std::nullopt;
        // Throwing joins the path of a failed pass: the old markers stay, and the code at the end
        // still clears m_clusterBusy. Returning here would leave it set and block every later
        // pass.
        if (!bounds) {
            throw std::runtime_error("the map is not laid out");
        }
        V2ClusterInput input;
        input.mergeOverlaps = false;
        input.zoom = camera()->position().zoom;
        input.west = bounds->west;
        input.east = bounds->east;
        input.south = bounds->south;
        input.north = bounds->north;
        // The shared pointer keeps this list of points alive during the wait, even if the
        // controller replaces its own.
        std::shared_ptr<const std::vector<IntelligenceV2Point>> points = m_controller.sharedPoints();
        // A runner that was set gets the work whatever the count. Otherwise a list of exactly
        // kWorkerThreshold points still goes to the engine, and one more point sends it to the
        // worker.
        if (m_clusterRunner || points->size() <= IntelligenceV2ClusterEngine::kWorkerThreshold) {
            fillClusterPoints(input, *points);
            QCoro::Task<std::vector<V2ClusterMarker>> running =
                m_clusterRunner ? m_clusterRunner(std::move(input)) : m_clusterEngine.clusters(std::move(input));
            answer = co_await std::move(running);
        } else {
            // A pass over many points makes its input on the worker as well (the controller's points
            // are never changed, only replaced): the UI thread copies none of them.
            auto pass = [input = std::move(input), points = std::move(points)]() mutable {
                fillClusterPoints(input, *points);
                return clusterIntelligenceV2(std::move(input));
            };
            QCoro::Task<std::vector<V2ClusterMarker>> running = worker_task::run(std::move(pass));
            answer = co_await std::move(running);
        }
    } catch (const std::exception&) {
        answer.reset();  // a failed pass keeps the previous markers
    }
    // Has to be the first test after the wait: everything below reads members.
    if (!*alive) {
        co_return;
    }
    // An answer without rows is still an answer and empties the markers, while a failed pass has
    // none and leaves them alone.
    if (answer && m_mounted && allowed() && m_clusterGeneration == generation) {
        m_clusters = std::move(*answer);
        // The engine's rows name only the points it was given, the visible records'; a runner's are checked.
        m_clustersVisible = !m_clusterRunner;
        Q_EMIT clustersChanged();
    }
    // Cleared after the signal, so a handler of clustersChanged() that asks for a pass directly is
    // turned away instead of starting one inside this one.
    m_clusterBusy = false;
    // Catches a request whose timer fired during this pass. Say it began at generation 7, a camera
    // event made it 8, and the timer's call was turned away as busy: 8 differs from 7 and no timer
    // is pending, so one more pass runs. With the timer still pending, that timer will start it.
    if (m_mounted && allowed() && m_mapReady && m_clusterGeneration != generation && !m_clusterTimer.isPending()) {
        QCoro::Task<void> again = refreshClusters();
        co_await std::move(again);
    }
}

std::vector<V2MarkerSpec> IntelligenceV2WorkspaceState::markers() const {
    const QHash<QString, IntelligenceV2EntityPtr>& visible = byKey();
    std::vector<V2MarkerSpec> out;
    const QLocale locale = v3_text::uiLocale();
    for (const V2ClusterMarker& cluster : m_clusters) {
        // The empty test also protects the front() calls below. A row with a single vanished key
        // is left out whole, not shown with a smaller count: keys a, b and c with b gone give no
        // marker until the next pass.
        if (cluster.keys.isEmpty() ||
            (!m_clustersVisible && !std::all_of(cluster.keys.begin(), cluster.keys.end(),
                                                [&visible](const QString& key) { return visible.contains(key); }))) {
            continue;
        }
        V2MarkerSpec marker;
        // Built from the first key, so a marker keeps its id across passes as long as its row
        // begins with the same record.
        marker.id = QStringLiteral("v2-map-marker:") + cluster.keys.front();
        marker.position = {cluster.lat, cluster.lng};
        marker.keys = cluster.keys;
        marker.areaOnly = cluster.areaOnly;
        marker.signal = signalFromName(cluster.signal);
        if (cluster.keys.size() == 1) {
            marker.record = visible.value(cluster.keys.front());
        }
        V2MarkerFacts facts;
        facts.count = static_cast<std::size_t>(cluster.keys.size());
        facts.record = marker.record;
        facts.signal = cluster.signal;
        facts.mixed = cluster.mixed;
        facts.areaOnly = cluster.areaOnly;
        marker.tooltip = v2MarkerTooltip(locale, facts);
        out.push_back(std::move(marker));
    }
    return out;
}

IntelligenceV2Entities IntelligenceV2WorkspaceState::recordsOf(const QStringList& keys) const {
    IntelligenceV2Entities records;
    if (!allowed()) {
        return records;
    }
    // The set makes each lookup cheap and ignores repeated keys. The result follows the visible
    // order, not that of `keys`, and keys without a visible record are dropped silently.
    const QSet<QString> wanted(keys.begin(), keys.end());
    for (const IntelligenceV2EntityPtr& entity : *m_controller.visible()) {
        if (wanted.contains(entity->key())) {
            records.push_back(entity);
        }
    }
    return records;
}

void IntelligenceV2WorkspaceState::tapMarker(const QStringList& keys, bool areaOnly) {
    const bool mayRead = allowed();
    const IntelligenceV2Entities records = recordsOf(keys);
    // Falls back on the last zoom an event reported when no camera is attached.
    const double zoom = camera() != nullptr ? camera()->position().zoom : m_cameraZoom;
    switch (v2TapAction(mayRead, records, areaOnly, zoom)) {
    case V2TapAction::nothing: return;
    // Taking the first record relies on v2TapAction() choosing openRecord just when there is one.
    case V2TapAction::openRecord: open(records.front()); return;
    case V2TapAction::openList: openCluster(keys); return;
    case V2TapAction::fitRecords:
        // Set before fit(), as a tap counts as the user's own move and ends the automatic fit on
        // this layer.
        m_userMovedCamera = true;
        fit(records);
        return;
    }
}

void IntelligenceV2WorkspaceState::open(const IntelligenceV2EntityPtr& record) {
    if (!allowed() || !record) {
        return;
    }
    Q_EMIT searchBlurRequested();
    Q_EMIT recordSheetRequested(record);
}

void IntelligenceV2WorkspaceState::openCluster(const QStringList& keys) {
    if (!allowed()) {
        return;
    }
    Q_EMIT searchBlurRequested();
    // Passes the keys and not the records, so the list can be looked up through recordsOf()
    // against whatever is visible and allowed at that time.
    Q_EMIT clusterSheetRequested(keys);
}
