// The map view of the intelligence workspace: the shared map view with the Maps v3 basemap, the
// transport lines and stations, the record pins (one per cluster row), the insight circles and badges;
// a top fade; the chrome column (the header the page gives, collapsing while the user moves the map,
// the status strip the page gives, then the map controls: fit results or show search and filters,
// recenter, map style and map key) and the collapsible attribution at the bottom start corner.
// It holds no rule: camera events, taps and buttons go to the hooks; the workspace tells it what to draw.
#pragma once

#include "screens/intelligence_map/canvas/v3_marker_faces.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "utils/geo/map_camera.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MapView;
class MapTileProvider;
class QScrollArea;
class QVariantAnimation;
class ZeltoOverlayCircleButton;
class ZeltoSurface;
class QLabel;
class KivoIconButton;
class V3TopFade;

class IntelligenceV3MapCanvas final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeHeight = 160;
    // From this height the header shows whole; below it scrolls within 0.45 of the height.
    static constexpr int kFullHeaderHeight = 500;
    // Faces kept for the view's look before the table starts again.
    static constexpr qsizetype kMaxFaces = 4096;

    struct Hooks {
        std::function<void(const MapEvent&)> cameraChanged;  // every camera event (the workspace's _event)
        std::function<void()> mapReady;
        std::function<void(const QString& key)> markerTapped;  // a record pin: the row's first key
        std::function<void(const QString& id)> badgeTapped;   // an insight badge or area label (its marker id)
        std::function<void()> fitResults;
        std::function<void()> showChrome;
        std::function<void()> recenter;
        std::function<void()> mapStyle;
        std::function<void()> mapKey;
    };

    // `tiles`: the basemap's tile provider (none: the network's, through the bounded tile client).
    // The camera starts at `center` and `zoom` (the workspace's last camera).
    IntelligenceV3MapCanvas(Hooks hooks, LatLng center, double zoom, std::shared_ptr<MapTileProvider> tiles = {},
                            QWidget* parent = nullptr);
    ~IntelligenceV3MapCanvas() override;

    [[nodiscard]] MapView* mapView() const { return m_map; }

    // The page's header and status strip, placed in the chrome column (the canvas becomes their parent).
    void setHeader(QWidget* header);
    void setStatusStrip(QWidget* strip);
    // Hides the header while the map moves (animated over 240 ms unless animations are off) and turns
    // "Fit results" into "Show search and filters".
    void setChromeHidden(bool hidden);
    [[nodiscard]] bool chromeHidden() const { return m_chromeHidden; }
    void setBasemap(V3Basemap style);
    [[nodiscard]] V3Basemap basemap() const { return m_basemap; }
    // The space kept free above the bottom navigation.
    void setNavigationClearance(double clearance);

    // What the map draws: the pins of the cluster rows, the transport layer, the insight overlay.
    void setPins(V3MapDrawing pins);
    void setTransit(V3MapDrawing transit);
    void setInsights(V3MapDrawing insights);
    // Every face the map has shown (by key) since the look was last made.
    [[nodiscard]] const V3MarkerFaces& faces() const { return *m_faces; }
    // Drops every kept face and picture (after a loss of access: they hold titles and logos).
    void forgetFaces();

    // Camera moves made by the program (a controller or fit event, which hides nothing).
    void moveCamera(const LatLng& center, double zoom);
    // Fits `bounds` inside the view minus `padding`, zooming in no further than 17.
    void fitCamera(const LatLngBounds& bounds, const QMarginsF& padding);
    [[nodiscard]] std::optional<LatLngBounds> visibleBounds() const;
    [[nodiscard]] CameraPosition camera() const;
    // The measured heights of the header and the status strip, none while they are not laid out.
    [[nodiscard]] std::optional<double> headerHeight() const;
    [[nodiscard]] std::optional<double> statusHeight() const;

    // The tile address and attribution of a basemap in a language.
    [[nodiscard]] static QString tilesFor(V3Basemap style, const QString& language);
    [[nodiscard]] static QString attributionFor(V3Basemap style, const QString& language);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A child whose size hint changed (the status strip taking its summary) asks for a new layout.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildAttribution();
    void applyBasemap();
    void applyLook();
    void redrawMarkers();
    // Where the chrome stands with the header shown by `headerShown` (0 folded away, 1 in full).
    struct ChromeRects {
        QRect header;
        int headerShown = 0;
        bool fullHeader = true;
        QRect status;
        QRect startColumn;
        QRect endColumn;
    };
    [[nodiscard]] ChromeRects chromeRects(double headerShown) const;
    void layoutChrome();
    void foldChrome();
    void retranslate();
    void onMarkerPressed(const QString& id);
    void setAttributionOpen(bool open);

    Hooks m_hooks;
    std::shared_ptr<MapTileProvider> m_tiles;
    MapView* m_map = nullptr;
    V3TopFade* m_fade = nullptr;
    QScrollArea* m_headerArea = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_status = nullptr;
    QWidget* m_startColumn = nullptr;
    QWidget* m_endColumn = nullptr;
    ZeltoOverlayCircleButton* m_fit = nullptr;
    ZeltoOverlayCircleButton* m_show = nullptr;
    ZeltoOverlayCircleButton* m_recenter = nullptr;
    ZeltoOverlayCircleButton* m_style = nullptr;
    ZeltoOverlayCircleButton* m_key = nullptr;
    ZeltoOverlayCircleButton* m_attributionOpen = nullptr;
    ZeltoSurface* m_attributionPanel = nullptr;
    QLabel* m_attributionText = nullptr;
    KivoIconButton* m_attributionClose = nullptr;
    QVariantAnimation* m_collapse = nullptr;
    double m_headerShown = 1.0;  // 1 shown, 0 collapsed
    int m_headerLaid = 0;        // the header's rows shown now
    bool m_chromeHidden = false;  // asked for
    bool m_chromeFolded = false;  // laid out (a fold asked for waits for the gesture's first frame)
    bool m_foldAfterPaint = false;
    V3Basemap m_basemap = V3Basemap::street;
    double m_clearance = 0;
    V3MapDrawing m_pins;
    V3MapDrawing m_transit;
    V3MapDrawing m_insights;
    std::shared_ptr<V3MarkerFaces> m_faces;  // shared with the view's look
};
