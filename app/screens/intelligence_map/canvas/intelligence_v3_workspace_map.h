// The map of the intelligence workspace as one widget the workspace frame places: the map canvas bound
// to the workspace state. Camera events, the map's readiness, marker and badge taps and the map
// controls go to the state; the state's cluster rows, header visibility and basemap, the insight
// overlay and the transport layer come back as drawings. The map style and map key sheets open here,
// through the frame's guarded sheet opener when it installs one.
#pragma once

#include "screens/intelligence_map/canvas/v3_map_canvas.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class IntelligenceV3WorkspaceState;
class MapTileProvider;

class IntelligenceV3WorkspaceMap final : public QWidget {
    Q_OBJECT
public:
    // Opens a sheet: `build` makes its content given the function that closes it; `maxWidth` bounds it.
    using SheetOpener = std::function<void(std::function<QWidget*(std::function<void()> close)> build, int maxWidth)>;

    IntelligenceV3WorkspaceMap(IntelligenceV3WorkspaceState& state, std::shared_ptr<MapTileProvider> tiles = {},
                               QWidget* parent = nullptr);
    ~IntelligenceV3WorkspaceMap() override;

    [[nodiscard]] IntelligenceV3MapCanvas* canvas() const { return m_canvas; }
    // The frame's header and status strip over the map.
    void setHeader(QWidget* header) { m_canvas->setHeader(header); }
    void setStatusStrip(QWidget* strip) { m_canvas->setStatusStrip(strip); }
    // The frame's guarded sheets (its `_guardModal`); without one the sheets open plainly, and only
    // while reading is allowed.
    void setSheetOpener(SheetOpener opener) { m_openSheet = std::move(opener); }
    void openStyles();
    void openPinLegend();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redrawPins();
    void redrawTransit();
    void redrawInsights();
    void followState();
    void measureChrome();
    void tapMarker(const QString& key);
    void tapBadge(const QString& id);
    [[nodiscard]] QImage logoFor(const QString& uri);
    void openSheet(std::function<QWidget*(std::function<void()> close)> build, int maxWidth);

    IntelligenceV3WorkspaceState& m_state;
    IntelligenceV3MapCanvas* m_canvas = nullptr;
    SheetOpener m_openSheet;
    QHash<QString, QImage> m_logos;        // loaded (or failed: null) logos by address
    QHash<QString, bool> m_logoRequested;
    QHash<QString, IntelligenceV3EntityPtr> m_insightEntities;  // badge and area marker ids
    // The list revision and read right the pins were last made for: the header hiding redraws none.
    std::pair<int, bool> m_pinsFrom{-1, false};
};
