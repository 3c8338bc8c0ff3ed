// The third-generation map's project page: an app bar (back, "Project details", the brochure shortcut,
// the tab menu and the save toggle), a header that scrolls away (the hero: photo, availability, name,
// place and price, sized by width and text scale) above a pinned bar of ten tabs, the current tab's view
// (each tab follows only its own load), the brochure bar at the bottom and a message strip. It draws
// MapsV3ProjectSheetState and forwards input.
#pragma once

#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class KivoIconButton;
class MapTileProvider;
class MapsV3LoadView;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TapControl;
class ZeltoLiquidTabBar;

class MapsV3ProjectSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 10;

    // `contacts`: the developer network's step (pass-through when none); `tiles`: the location map's
    // tile source (the network's when none).
    explicit MapsV3ProjectSheet(MapsV3ProjectSheetInputs inputs, MapsV3ProjectSheetState::ContactsMerge contacts = {},
                                std::shared_ptr<MapTileProvider> tiles = {}, QWidget* parent = nullptr);
    ~MapsV3ProjectSheet() override;

    // The ten labels in tab order (English).
    [[nodiscard]] static const QStringList& tabLabels();

    [[nodiscard]] MapsV3ProjectSheetState& state() { return *m_state; }
    [[nodiscard]] int currentTab() const { return m_current; }
    void setCurrentTab(int index);
    [[nodiscard]] ZeltoLiquidTabBar* tabBar() const { return m_tabs; }
    [[nodiscard]] QWidget* tabView(int index) const { return m_views[static_cast<std::size_t>(index)]; }
    [[nodiscard]] QWidget* hero() const;
    [[nodiscard]] KivoIconButton* saveButton() const { return m_save; }
    [[nodiscard]] KivoIconButton* menuButton() const { return m_menu; }
    [[nodiscard]] TapControl* backButton() const { return m_back; }
    [[nodiscard]] QWidget* messageStrip() const;
    // The strip's text ("" while none is shown).
    [[nodiscard]] QString messageText() const;
    // The tab menu's popup (built on demand; for tests and the menu button).
    void openTabMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Hero;
    class MessageStrip;

    void buildAppBar(QVBoxLayout* column);
    void buildBody(QVBoxLayout* column);
    void buildTabs();
    void redrawHeader();
    void redrawSave();
    void redrawBrochureBar();
    void layoutSizes();
    void goBack();

    std::unique_ptr<MapsV3ProjectSheetState> m_state;
    std::shared_ptr<MapTileProvider> m_tiles;
    TapControl* m_back = nullptr;
    KivoIconButton* m_menu = nullptr;
    KivoIconButton* m_save = nullptr;
    QScrollArea* m_scroll = nullptr;
    Hero* m_hero = nullptr;
    QWidget* m_tabHolder = nullptr;
    ZeltoLiquidTabBar* m_tabs = nullptr;
    QWidget* m_pageArea = nullptr;
    std::array<QWidget*, kTabCount> m_views{};
    QWidget* m_barHolder = nullptr;
    QWidget* m_bar = nullptr;
    MessageStrip* m_strip = nullptr;
    int m_current = 0;
};
