// The third-generation project map page: header with search, view tabs, Filters and Brochure tray;
// the status strip; the map (beside a resizable catalogue panel from 900 px, under a draggable results
// sheet below) with its two control columns and promotion shortcuts; the list, grid and saved views on
// the kit's virtual list; the empty and error views; Control+F to search. It draws MapsV3PageState.
#pragma once

#include "screens/maps_v3/maps_v3_page_state.h"

#include <QHash>
#include <QSet>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

struct MapMarker;

class MapView;
class MapsV3MarkerInk;
class MapsV3PromotionShortcuts;
class QLabel;
class QStackedWidget;
class QVariantAnimation;
class QVBoxLayout;
class VirtualList;
class ZeltoOverlayCircleButton;
class ZeltoOverlaySearchField;
class ZeltoOverlayTabBar;
class ZeltoSurface;
class KivoIconButton;
class MapTileProvider;
struct VirtualCard;

class MapsV3Page final : public QWidget {
    Q_OBJECT
public:
    // The desktop layout from this content width.
    static constexpr int kDesktopWidth = 900;

    MapsV3Page(MapsV3PageInputs inputs, MapsV3PageServices services, std::shared_ptr<MapTileProvider> tiles = {},
               QWidget* parent = nullptr);
    ~MapsV3Page() override;

    [[nodiscard]] MapsV3PageState& state() { return *m_state; }
    [[nodiscard]] MapView* mapView() const { return m_map; }
    [[nodiscard]] bool desktopLayout() const { return m_desktop; }
    [[nodiscard]] bool compactPhone() const;
    // The phone sheet's height as a fraction of the available height.
    [[nodiscard]] double sheetFraction() const { return m_sheetFraction; }
    // The panel's shown width on the desktop layout.
    [[nodiscard]] int shownPanelWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Parts;
    // One of the chrome's motions, its value from 0 (away) to 1 (in place).
    struct Motion {
        QVariantAnimation* animation = nullptr;
        double value = 1.0;
        double target = 1.0;
    };

    void build();
    void buildHeader();
    void buildStatusStrip();
    void buildMapPage();
    void buildResultsPage();
    void redraw();
    void redrawHeader();
    void redrawStatus();
    void redrawControls();
    void redrawLists();
    void rebuildMarkers();
    // Asks the shared image loader for the developer logos of `markers` (each once); the markers are
    // painted again when logos come in.
    void requestLogos(const std::vector<MapMarker>& markers);
    // Single projects whose price pill would cover another marker or the shortcuts lose the pill.
    // Where the overlays lie over the map, in the map view's coordinates.
    [[nodiscard]] std::vector<QRectF> markerCovers() const;
    void applyStyle();
    void layoutMap();
    void placeChrome();
    void onMarkerPressed(const QString& id);
    // A project's or group's marker at `index` of the view's markers and its box on the view now; none
    // for a station, a marker that lets taps through, or one off the view.
    [[nodiscard]] std::optional<QRectF> inkBox(int index) const;
    // The map's pointer as the marker ink sees it (the view handles it all the same).
    void watchMapPointer(QEvent* event);
    void openProject(const MapsV3Project& project);
    void openSortMenu(QWidget* anchor);
    void openStyleMenu();
    // `compact`: the list's rows, else the grid's tiles.
    void setListRows(VirtualList* list, const MapsV3ProjectList& projects, bool compact = true);
    [[nodiscard]] bool mapShowsContentAlone() const;
    void buildMotions();
    // Moves `motion` towards `target` (at once while the page is hidden).
    void follow(Motion& motion, double target);
    static void fadeOptional(QWidget* control, double opacity, bool present);

    std::unique_ptr<MapsV3PageState> m_state;
    std::shared_ptr<MapTileProvider> m_tiles;
    std::unique_ptr<Parts> m_parts;
    MapView* m_map = nullptr;
    MapsV3MarkerInk* m_ink = nullptr;
    // Where the press that started the ink came down.
    std::optional<QPointF> m_inkPress;
    bool m_desktop = true;
    // The phone sheet rests on one of its snap points (an index: the sizes follow the area); while
    // dragged it follows the pointer.
    std::size_t m_sheetSnap = 0;
    double m_sheetFraction = 0.15;
    std::optional<double> m_sheetDragStart;
    std::optional<double> m_panelDragX;
    // One list's cards as last handed to it: row by row, the record each was made from (in `held`, kept
    // alive with it) and its save state; `favourites` as they were.
    struct CachedCard {
        const MapsV3Project* record = nullptr;
        bool saved = false;
        std::shared_ptr<const VirtualCard> card;
    };
    struct ListCards {
        MapsV3ProjectList held;
        QSet<QString> favourites;
        std::vector<CachedCard> cards;
        // The form the cards were made in: rows or tiles, at a text scale.
        bool compact = true;
        double textScale = 1.0;
    };
    std::unordered_map<const VirtualList*, ListCards> m_listCards;
    QHash<QString, MapsV3Cluster> m_clusterByKey;
    // The top fade (200 ms), the header's collapse and the sheet's slide (240 ms, ease-out cubic).
    Motion m_fade;
    Motion m_collapse;
    Motion m_slide;
    bool m_laying = false;
    // The overlays the markers were last laid out around, and whether they are being laid out.
    std::vector<QRectF> m_markerCovers;
    bool m_layingMarkers = false;
    QSet<QString> m_logoRequests;
    bool m_logosDue = false;
};
