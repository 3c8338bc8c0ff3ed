// The intelligence workspace's frame: the map (with the header and the status strip over it) beside the
// catalogue as a resizable side panel from 900 px (mirrored in Arabic), the full-screen catalogue of the
// grid and saved views, the floating bottom navigation (Map, Grid, Saved), the keys (Control+F or
// Meta+F to search, Escape), and the sheets its state asks for: filters, a group of records, a record,
// the tools, the comparison, the transit controls, the market layers and "About the data". Every sheet
// it builds itself goes through the access guard. It draws IntelligenceV3WorkspaceState, which holds
// every rule; the controller belongs to the page.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "services/intelligence/intelligence_v3_workspace_list.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "ui/controls/bottom_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class IntelligenceV3Catalog;
class IntelligenceV3Controller;
class IntelligenceV3Header;
class IntelligenceV3WorkspaceMap;
class IntelligenceV3StatusStrip;
class IntelligenceV3WorkspaceState;
class KivoBottomNav;
class MapTileProvider;
class ZeltoAppCanvas;

struct IntelligenceV3WorkspaceInputs {
    IntelligenceV3Controller* controller = nullptr;
    std::function<bool()> canRead;
    std::function<void()> onBack;
    bool showBack = false;
    double bottomInset = 0.0;
    // The basemap's tiles (the network's when none; tests give the shared map's test source).
    std::shared_ptr<MapTileProvider> tiles;
};

class IntelligenceV3Workspace final : public QWidget {
    Q_OBJECT
public:
    explicit IntelligenceV3Workspace(IntelligenceV3WorkspaceInputs inputs, QWidget* parent = nullptr);
    ~IntelligenceV3Workspace() override;

    void setShowBack(bool showBack);

    // The navigation's choice (through the state: closes the search, then switches).
    void selectView(IntelligenceV3View view);
    // The sheets (each does nothing while reading is not allowed).
    void filters();
    void openCluster(const QStringList& keys);
    void open(const IntelligenceV3EntityPtr& entity);
    void tools(std::optional<V3Tool> tool);
    void compare();
    void transportControls();
    void marketLayers();
    void aboutData();

    [[nodiscard]] IntelligenceV3WorkspaceState& state() const { return *m_state; }
    [[nodiscard]] IntelligenceV3Controller* controller() const { return m_inputs.controller; }
    [[nodiscard]] IntelligenceV3Header* header() const { return m_header; }
    [[nodiscard]] IntelligenceV3StatusStrip* statusStrip() const { return m_strip; }
    [[nodiscard]] IntelligenceV3Catalog* sideCatalog() const { return m_side; }
    [[nodiscard]] IntelligenceV3Catalog* fullCatalog() const { return m_full; }
    [[nodiscard]] QWidget* mapArea() const { return m_mapArea; }
    // The map while the map view shows (none otherwise: leaving the map view drops it).
    [[nodiscard]] IntelligenceV3WorkspaceMap* map() const { return m_map; }
    [[nodiscard]] KivoBottomNav* bottomNavigation() const { return m_nav; }
    [[nodiscard]] QWidget* divider() const { return m_divider; }
    // The side panel's shown width (0 when there is none).
    [[nodiscard]] int shownPanelWidth() const { return m_shownPanel; }
    // The sheet opened last, while it is open.
    [[nodiscard]] ZeltoBottomSheet* openSheet() const { return m_sheet; }
    // The space the floating navigation needs (0 while an on-screen keyboard is up).
    [[nodiscard]] double navigationClearance() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void redraw();
    void layoutFrame();
    void ensureMap();
    void dropMap();
    void placeChromeOnCatalogue();
    void back();
    void openRecordSheet(const IntelligenceV3EntityPtr& entity);
    void openToolsSheet(std::optional<V3Tool> tool);
    void openCompareSheet();
    void openTransportSheet();
    void openMarketSheet();
    [[nodiscard]] bool allowed() const;
    ZeltoBottomSheet* remember(ZeltoBottomSheet* sheet);

    IntelligenceV3WorkspaceInputs m_inputs;
    std::unique_ptr<IntelligenceV3WorkspaceState> m_state;
    ZeltoAppCanvas* m_canvas = nullptr;
    QWidget* m_mapArea = nullptr;
    IntelligenceV3WorkspaceMap* m_map = nullptr;
    QWidget* m_catalogTop = nullptr;
    IntelligenceV3Header* m_header = nullptr;
    IntelligenceV3StatusStrip* m_strip = nullptr;
    QWidget* m_divider = nullptr;
    IntelligenceV3Catalog* m_side = nullptr;
    IntelligenceV3Catalog* m_full = nullptr;
    KivoBottomNav* m_nav = nullptr;
    QPointer<ZeltoBottomSheet> m_sheet;
    int m_shownPanel = 0;
    bool m_showBack = false;
    // What the shown catalogue was last drawn from: it is rebuilt only when this changes, not when the
    // header hides, an insight arrives or the camera moves.
    struct ListDrawn {
        int revision = -1;
        bool onMap = false;
        bool allowed = false;
        double clearance = 0;
        QString language;
        bool operator==(const ListDrawn&) const = default;
    };
    ListDrawn m_listDrawn;
};
