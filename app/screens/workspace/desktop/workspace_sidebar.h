// The workspace sidebar: brand header with the mode controls, search, module filter, the grouped
// section tiles (expanded or as a rail), and the resize handle beside it.
#pragma once

#include "screens/workspace/desktop/section_access.h"
#include "screens/workspace/desktop/section_catalogue.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"

#include <QPointer>

#include <functional>
#include <map>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class ZeltoOverlaySearchField;

// What the sidebar draws; rebuilt from the shell's state on every change.
struct ProviderSidebarModel {
    QList<ProviderNavGroupId> groups;
    std::map<ProviderNavGroupId, QList<ProviderNavItem>> groupedItems;
    ProviderSectionId currentSection = ProviderSectionId::home;
    ProviderSidebarMode mode = ProviderSidebarMode::expanded;
    bool canExpand = true;
    // Groups drawn collapsed (already worked out: expanded form, no search).
    QSet<ProviderNavGroupId> collapsedGroups;
    QString searchQuery;
    bool moduleFilterOn = false;
    int availableModuleCount = 0;
    int lockedModuleCount = 0;
    bool arabic = false;
    std::function<ProviderDesktopSectionEntitlement(const ProviderNavItem&)> entitlementFor;
    // Offered only while the current section is at its root page and allows full screen.
    bool fullscreenOffered = false;
};

struct ProviderSidebarActions {
    std::function<void(const ProviderNavItem&)> onSelect;
    std::function<void(ProviderNavGroupId)> onToggleGroup;
    std::function<void(ProviderSidebarMode)> onModeChanged;
    std::function<void(const QString&)> onSearchChanged;
    std::function<void(bool)> onModuleFilterChanged;
    std::function<void()> onOpenFullscreen;
};

// One section tile: a button named by the section's title, selected while its section is shown.
class ProviderNavTile final : public TapControl {
    Q_OBJECT
public:
    ProviderNavTile(const ProviderNavItem& item, const ProviderDesktopSectionEntitlement& entitlement, bool selected,
                    bool compact, QWidget* parent = nullptr);
    [[nodiscard]] ProviderSectionId section() const { return m_section; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Shows the item's title, icon, status and lock, and the selection.
    void show(const ProviderNavItem& item, const ProviderDesktopSectionEntitlement& entitlement,
              bool selected);
    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] QString statusText() const { return m_status; }
    [[nodiscard]] QSize sizeHint() const override;
    // In the rail the tile is as tall as its glyph and the lines its title takes (two at most).
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

    // The tile's glyph, named "sidebar-icon-" and the section's name.
    [[nodiscard]] QWidget* glyph() const { return m_glyph; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeGlyph();
    [[nodiscard]] QFont titleFont() const;
    ProviderSectionId m_section;
    QWidget* m_glyph;
    QString m_title;
    QString m_icon;
    QString m_status;
    bool m_locked = false;
    bool m_selected = false;
    bool m_compact;
};

class ProviderDesktopSidebar final : public ZeltoSurface {
    Q_OBJECT
public:
    explicit ProviderDesktopSidebar(ProviderSidebarActions actions, QWidget* parent = nullptr);

    void setModel(const ProviderSidebarModel& model);
    [[nodiscard]] const ProviderSidebarModel& model() const { return m_model; }
    // The search field's line edit (null in the rail).
    [[nodiscard]] QLineEdit* searchEdit() const;
    void focusSearch();
    // The tiles on show (those of a collapsed group left out).
    [[nodiscard]] QList<ProviderNavTile*> tiles() const;
    [[nodiscard]] ProviderNavTile* tileFor(ProviderSectionId section) const;

private:
    void rebuildChrome();
    void buildChrome();
    void rebuildGroups();
    // The sections the groups show, in order: the tiles are built again only when they change.
    [[nodiscard]] QStringList groupsShape() const;
    void refreshFilter();
    // Shows or hides each group's tiles as the model asks, cross-fading where it changes.
    void applyCollapse(bool animate);
    ProviderSidebarActions m_actions;
    ProviderSidebarModel m_model;
    QScrollArea* m_scroll;
    QVBoxLayout* m_column;
    QWidget* m_chrome;
    ZeltoOverlaySearchField* m_search;
    TapControl* m_filter;
    QWidget* m_groups;
    QString m_chromeShape;
    // The chrome's "Open Full Screen" (the rail's or the expanded form's).
    QWidget* m_fullscreen = nullptr;
    QStringList m_groupsShape;
    // Each group's heading (expanded form) and the box holding its tiles.
    std::map<ProviderNavGroupId, QPointer<QWidget>> m_headings;
    std::map<ProviderNavGroupId, QPointer<QWidget>> m_tileLists;
};

// The thin drag handle beside the expanded sidebar: reports each horizontal movement (away from the
// sidebar widens it, in either direction of the layout).
class ProviderSidebarResizeHandle final : public QWidget {
    Q_OBJECT
public:
    explicit ProviderSidebarResizeHandle(std::function<void(double delta)> onDrag, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(double)> m_onDrag;
    std::optional<double> m_lastX;
};
