// The state of the second-generation intelligence workspace screen (IntelligenceV2WorkspaceState),
// without a widget: the search field and its 180 ms delay, the layer the automatic-fit bookkeeping
// belongs to, the lock that keeps a refresh after an automatic fit from moving the camera, the marker
// rows and the generation that drops a stale cluster pass, the side catalogue's width, the hidden
// header, the Escape order and the view tabs. It reacts to every change of the controller; when the
// page's read check fails it empties the markers and stops cluster work. It owns no records: the
// controller (the page's) holds them, and the state never disposes of it.
#pragma once

#include "models/intelligence/intelligence_v2_clusters.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/intelligence/intelligence_v2_workspace_rules.h"
#include "utils/clock.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class IntelligenceV2WorkspaceState : public QObject {
    Q_OBJECT
public:
    IntelligenceV2WorkspaceState(IntelligenceV2Controller& controller, std::function<bool()> canRead,
                                 QObject* parent = nullptr);
    ~IntelligenceV2WorkspaceState() override;

    // The screen is first shown: follows the controller's layer and search text, indexes the visible
    // records, listens, and loads the layer when it may read and has no batch for it yet.
    void start();
    // Listener dropped, timers cancelled, a running cluster pass dropped. Called by the destructor too.
    void dispose();
    [[nodiscard]] bool mounted() const { return m_mounted; }
    // Every notification of the controller (connected by start()).
    void onControllerChanged();

    [[nodiscard]] bool allowed() const;

    // ---- Header, search and keys ----
    // Every edit of the search field: applied 180 ms after the last one, as typed.
    void searchEdited(const QString& text);
    // The clear button: the empty search at once, dropping a pending typed one.
    void clearSearch();
    // Ctrl+F / Meta+F: the header shows and the search field takes the focus.
    void focusSearch();
    // Escape with the search field's focus state: blur it, else show the header, else close the route.
    void escape(bool searchFocused);
    void showChrome();
    void hideChrome();
    // A view tab: nothing for the current view; else the map is no longer ready and the markers go.
    void selectView(IntelligenceV2View view);
    // "Check for updates".
    void checkForUpdates();

    // ---- Layout ----
    [[nodiscard]] V2Layout layout(double width) const;
    // The side catalogue's width in a row `width` wide (none below 900).
    [[nodiscard]] std::optional<double> sidePanelWidth(double width) const;
    // The divider dragged by `dx` from the catalogue's shown width.
    void dragDivider(double shownWidth, double dx, bool rightToLeft);

    // ---- Map bookkeeping (the canvas reports into it) ----
    void setMapReady(bool ready);
    // The markers of a finished cluster pass of `generation` (dropped when stale or not allowed).
    void setClusters(int generation, std::vector<V2ClusterMarker> clusters);
    void noteAutoFit(std::size_t batchCount);
    void noteUserMovedCamera() { m_userMovedCamera = true; }

    // ---- Fields ----
    [[nodiscard]] IntelligenceV2Controller& controller() const { return m_controller; }
    [[nodiscard]] const QString& searchFieldText() const { return m_search; }
    [[nodiscard]] bool searchTimerPending() const { return m_searchDebounce.isPending(); }
    [[nodiscard]] bool clusterTimerPending() const { return m_clusterTimer.isPending(); }
    [[nodiscard]] bool chromeHidden() const { return m_chromeHidden; }
    [[nodiscard]] bool mapIsReady() const { return m_mapReady; }
    [[nodiscard]] int clusterGeneration() const { return m_clusterGeneration; }
    [[nodiscard]] double catalogWidth() const { return m_catalogWidth; }
    [[nodiscard]] std::optional<IntelligenceV2Layer> fittedLayer() const { return m_fittedLayer; }
    [[nodiscard]] bool autoFitDone() const { return m_autoFitDone; }
    [[nodiscard]] bool userMovedCamera() const { return m_userMovedCamera; }
    [[nodiscard]] bool autoFitLocked() const { return m_autoFitLocked; }
    [[nodiscard]] std::size_t fittedCount() const { return m_fittedCount; }
    [[nodiscard]] const std::vector<V2ClusterMarker>& clusters() const { return m_clusters; }
    [[nodiscard]] const QHash<QString, IntelligenceV2EntityPtr>& byKey() const { return m_byKey; }

Q_SIGNALS:
    // Redraw the screen.
    void changed();
    // The visible records were indexed again: the markers should be recomputed.
    void clustersScheduled();
    void clustersChanged();
    void searchFocusRequested();
    void searchBlurRequested();
    // Escape with nothing else to undo, or the back button: the route may close.
    void closeRequested();

private:
    void rebuildByKey();
    void dropClusterWork();

    IntelligenceV2Controller& m_controller;
    std::function<bool()> m_canRead;
    bool m_mounted = false;
    QMetaObject::Connection m_connection;

    QString m_search;
    TimerHandle m_searchDebounce;
    TimerHandle m_clusterTimer;
    TimerHandle m_chromeTimer;
    bool m_mapReady = false;
    bool m_chromeHidden = false;
    int m_clusterGeneration = 0;
    double m_catalogWidth = v3_workspace::kPanelInitial;
    std::optional<IntelligenceV2Layer> m_fittedLayer;
    bool m_autoFitDone = false;
    bool m_userMovedCamera = false;
    bool m_wasLoading = false;
    bool m_autoFitLocked = false;
    std::size_t m_fittedCount = 0;
    std::vector<V2ClusterMarker> m_clusters;
    QHash<QString, IntelligenceV2EntityPtr> m_byKey;
    std::shared_ptr<const IntelligenceV2Entities> m_indexedItems;
};
