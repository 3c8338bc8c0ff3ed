// The maps module: Map and Launches tabs, a side rail from 1100 px (72 wide, 180 while the pointer is
// over it) and a floating glass tab bar below, pages built on first selection and kept alive, and
// the "agent_maps" guide. With maps off it shows the launches list alone; with the third-generation
// map, the map host alone. It rebuilds whenever the module controls change.
#pragma once

#include "screens/maps/maps_shell_state.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class MapExperienceHost;
class QVariantAnimation;
class ZeltoAppCanvas;
class ZeltoGuideButton;
class ZeltoModuleGateService;
class ZeltoSurface;
class MapsNavEntry;

class MapsShell final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool showBackButton = false;
        bool allowBackButton = true;
    };

    explicit MapsShell(Options options, QWidget* parent = nullptr, ZeltoModuleGateService* gates = nullptr);
    explicit MapsShell(QWidget* parent = nullptr) : MapsShell(Options{}, parent) {}

    [[nodiscard]] const MapsShellState& state() const { return m_state; }
    [[nodiscard]] MapsShellLayout layoutMode() const { return m_layout; }
    // Selects a tab; after that frame a page that loads on selection is asked to.
    void select(int index);
    // The page of a tab (null until built).
    [[nodiscard]] QWidget* page(int index) const;
    [[nodiscard]] ZeltoGuideButton* guideButton() const { return m_guide; }
    // Resolves the generation again and lays out.
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensurePage(int index);
    void relayout();
    void syncEntries();

    Options m_options;
    ZeltoModuleGateService* m_gates;
    MapsShellState m_state;
    MapsShellLayout m_layout = MapsShellLayout::narrow;
    std::optional<MapExperienceMode> m_mode;
    ZeltoAppCanvas* m_canvas;
    ZeltoSurface* m_rail;
    ZeltoSurface* m_tabBar;
    QList<MapsNavEntry*> m_railEntries;
    QList<MapsNavEntry*> m_tabEntries;
    ZeltoGuideButton* m_guide;
    QVariantAnimation* m_railAnimation;
    double m_railShownWidth = MapsShellState::kRailWidth;
    QPointer<QWidget> m_pages[2];
    double m_hostPadding = -1;
};
