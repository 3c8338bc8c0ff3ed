// The second-generation intelligence workspace's frame (IntelligenceV2Workspace): the full-page catalogue
// in the list, grid and saved views (the header and the status strip on top of it); below 900 px the
// compact map with the catalogue in its bottom sheet; from 900 px the map beside the side catalogue with
// the divider between them (mirrored in Arabic). It holds the keys (Control+F or Meta+F, Escape) and
// opens the sheets its state asks for: filters, map style, the records at one place and a record's sheet.
// It draws IntelligenceV2WorkspaceState, which holds every rule; the controller belongs to the page.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class IntelligenceV2Catalog;
class IntelligenceV2Controller;
class IntelligenceV2Header;
class IntelligenceV2MapCanvas;
class IntelligenceV2StatusStrip;
class IntelligenceV2WorkspaceState;
class MapTileProvider;
class ZeltoAppCanvas;
class ZeltoBottomSheet;

struct IntelligenceV2WorkspaceInputs {
    IntelligenceV2Controller* controller = nullptr;
    std::function<bool()> canRead;
    // The window is narrower than 1100 px: the header starts with a back button.
    bool compact = false;
    // What the back button and a last Escape do (the route's pop when empty).
    std::function<void()> onBack;
    // Opens a record's detail sheet over `host` (the page's); without one the record's sheet is
    // reported unavailable.
    std::function<void(const IntelligenceV2EntityPtr& record, QWidget* host)> openRecord;
    // The basemap's tiles (the network's when none; tests give a test source).
    std::shared_ptr<MapTileProvider> tiles;
};

class IntelligenceV2Workspace final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideMap = 900;

    explicit IntelligenceV2Workspace(IntelligenceV2WorkspaceInputs inputs, QWidget* parent = nullptr);
    ~IntelligenceV2Workspace() override;

    void setCompact(bool compact);
    // The sheets (each does nothing while reading is not allowed).
    void filters();
    void styles();

    [[nodiscard]] IntelligenceV2WorkspaceState& state() const { return *m_state; }
    [[nodiscard]] IntelligenceV2Controller* controller() const { return m_inputs.controller; }
    [[nodiscard]] IntelligenceV2Header* header() const { return m_header; }
    [[nodiscard]] IntelligenceV2StatusStrip* statusStrip() const { return m_strip; }
    [[nodiscard]] IntelligenceV2Catalog* sideCatalog() const { return m_side; }
    [[nodiscard]] IntelligenceV2Catalog* sheetCatalog() const { return m_sheetCatalog; }
    [[nodiscard]] IntelligenceV2Catalog* fullCatalog() const { return m_full; }
    // The map while the map view shows (none otherwise: leaving the map view drops it).
    [[nodiscard]] IntelligenceV2MapCanvas* map() const { return m_map; }
    [[nodiscard]] QWidget* divider() const { return m_divider; }
    [[nodiscard]] int shownPanelWidth() const { return m_shownPanel; }
    [[nodiscard]] ZeltoBottomSheet* openSheet() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void redraw();
    // Draws the catalogue in view again when the list revision, the read right or the language changed.
    void refreshShownCatalog();
    void layoutFrame();
    void ensureMap(bool compact);
    void dropMap();
    void placeChromeOnCatalogue();
    void back();
    void openRecord(const IntelligenceV2EntityPtr& record);
    [[nodiscard]] bool allowed() const;
    ZeltoBottomSheet* remember(ZeltoBottomSheet* sheet);

    IntelligenceV2WorkspaceInputs m_inputs;
    std::unique_ptr<IntelligenceV2WorkspaceState> m_state;
    ZeltoAppCanvas* m_canvas = nullptr;
    QWidget* m_mapArea = nullptr;
    IntelligenceV2MapCanvas* m_map = nullptr;
    QWidget* m_catalogTop = nullptr;
    IntelligenceV2Header* m_header = nullptr;
    IntelligenceV2StatusStrip* m_strip = nullptr;
    QWidget* m_divider = nullptr;
    IntelligenceV2Catalog* m_side = nullptr;
    IntelligenceV2Catalog* m_sheetCatalog = nullptr;
    IntelligenceV2Catalog* m_full = nullptr;
    IntelligenceV2Catalog* m_shownCatalog = nullptr;
    QPointer<ZeltoBottomSheet> m_sheet;
    int m_shownPanel = 0;
    // What the shown catalogue was last drawn from: it is drawn again only when this changes, not when the
    // header hides, the divider moves or the camera moves.
    struct ListDrawn {
        int revision = -1;
        const IntelligenceV2Catalog* catalog = nullptr;
        bool allowed = false;
        QString language;
        bool operator==(const ListDrawn&) const = default;
    };
    ListDrawn m_listDrawn;
};
