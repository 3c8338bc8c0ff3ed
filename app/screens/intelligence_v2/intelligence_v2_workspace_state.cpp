// The second-generation intelligence workspace's screen state.
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"

#include <QCoro/QCoroTask>

IntelligenceV2WorkspaceState::IntelligenceV2WorkspaceState(IntelligenceV2Controller& controller,
                                                           std::function<bool()> canRead, QObject* parent)
    : QObject(parent), m_controller(controller), m_canRead(std::move(canRead)) {}

IntelligenceV2WorkspaceState::~IntelligenceV2WorkspaceState() { dispose(); }

bool IntelligenceV2WorkspaceState::allowed() const { return !m_canRead || m_canRead(); }

void IntelligenceV2WorkspaceState::start() {
    if (m_mounted) {
        return;
    }
    m_mounted = true;
    m_fittedLayer = m_controller.layer();
    m_search = m_controller.search();
    m_indexedItems = m_controller.visible();
    rebuildByKey();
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
    m_mounted = false;
    disconnect(m_connection);
    m_searchDebounce.cancel();
    m_clusterTimer.cancel();
    m_chromeTimer.cancel();
    ++m_clusterGeneration;
    m_clusters.clear();
}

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
    if (m_controller.loading() && !m_wasLoading && batchHasRecords && m_autoFitDone) {
        m_autoFitLocked = true;
    }
    m_wasLoading = m_controller.loading();
    Q_EMIT changed();
    if (m_controller.visible() != m_indexedItems) {
        m_indexedItems = m_controller.visible();
        rebuildByKey();
        if (mayRead && m_controller.view() == IntelligenceV2View::map) {
            Q_EMIT clustersScheduled();
        }
    }
}

void IntelligenceV2WorkspaceState::rebuildByKey() {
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
    m_search = text;
    m_searchDebounce = appClock().singleShot(v3_workspace::kSearchDelay, [this, text] {
        if (m_mounted) {
            m_controller.setSearch(text);
        }
    });
}

void IntelligenceV2WorkspaceState::clearSearch() {
    m_searchDebounce.cancel();
    m_search.clear();
    m_controller.setSearch(QString());
}

void IntelligenceV2WorkspaceState::focusSearch() {
    showChrome();
    Q_EMIT searchFocusRequested();
}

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
    m_mapReady = false;
    m_clusters.clear();
    Q_EMIT clustersChanged();
    m_controller.setView(view);
}

void IntelligenceV2WorkspaceState::checkForUpdates() {
    if (!allowed() || m_controller.loading()) {
        return;
    }
    [[maybe_unused]] QCoro::Task<void> loading = m_controller.load(true);
}

V2Layout IntelligenceV2WorkspaceState::layout(double width) const { return v2Layout(m_controller.view(), width); }

std::optional<double> IntelligenceV2WorkspaceState::sidePanelWidth(double width) const {
    return v3SidePanelWidth(m_catalogWidth, width);
}

void IntelligenceV2WorkspaceState::dragDivider(double shownWidth, double dx, bool rightToLeft) {
    m_catalogWidth = v3DraggedCatalogWidth(shownWidth, dx, rightToLeft);
    Q_EMIT changed();
}

void IntelligenceV2WorkspaceState::setMapReady(bool ready) { m_mapReady = ready; }

void IntelligenceV2WorkspaceState::setClusters(int generation, std::vector<V2ClusterMarker> clusters) {
    if (!m_mounted || generation != m_clusterGeneration || !allowed()) {
        return;
    }
    m_clusters = std::move(clusters);
    Q_EMIT clustersChanged();
}

void IntelligenceV2WorkspaceState::noteAutoFit(std::size_t batchCount) {
    m_autoFitDone = true;
    m_fittedCount = batchCount;
}
