// The classic map's project cards: the preview card of the rail (narrow windows) and the project
// sidebar of wide windows (every project of the view, built only where visible).
#pragma once

#include "services/maps/map_project_records.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FrameAnimation;
class QLabel;
class VirtualList;
struct VirtualCard;
struct VirtualCardFrame;

namespace project_cards {
// How long a sidebar row takes to change between its plain and its chosen look, linearly.
inline constexpr int kSelectMs = 180;
// A sidebar row's frame `t` (0 to 1) of the way through its change: from plain to chosen when it is being
// chosen, back when it is being left; a row doing neither keeps its look.
[[nodiscard]] VirtualCardFrame sidebarFrame(bool chosen, bool left, double t);
}  // namespace project_cards

// 306 wide: the first image, the name with a "Focused" tag and the status dot, the price range, the
// district and developer, the compact price and the info pills (handover, unit types, ownership).
class ProjectPreviewCard final : public TapControl {
    Q_OBJECT
public:
    ProjectPreviewCard(maps::ProjectRef project, bool focused, QWidget* parent = nullptr);
    [[nodiscard]] const maps::ProjectRef& project() const { return m_project; }
    [[nodiscard]] bool focused() const { return m_focused; }

protected:
    void paintContent(QPainter& painter) override;

private:
    maps::ProjectRef m_project;
    bool m_focused;
};

// A glass panel: "N projects" with a close button ("Close panel"), then one row per project (its
// picture, its name over its compact price, its status dot at the end), the selected one on a tint of
// the primary colour with a primary outline and a primary name. A row's activation selects its project.
class DesktopProjectSidebar final : public QWidget {
    Q_OBJECT
public:
    DesktopProjectSidebar(std::function<void(const maps::ProjectRef&)> onSelect, std::function<void()> onClose,
                          QWidget* parent = nullptr);
    // Updates the rows that changed only.
    void setProjects(const maps::ProjectList& projects, const std::optional<QString>& selectedId);
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QString headerText() const;

private:
    // Writes every row again (a new selection, a new theme's status colours).
    void writeRows();
    // Writes again only the rows of the selection's change, while it runs.
    void writeChangingRows();
    [[nodiscard]] VirtualCard rowOf(const maps::ProjectRef& project) const;
    std::function<void(const maps::ProjectRef&)> m_onSelect;
    QLabel* m_header;
    VirtualList* m_list;
    maps::ProjectList m_projects;
    std::optional<QString> m_selectedId;
    // The row the selection moved from, while the change runs.
    std::optional<QString> m_leftId;
    FrameAnimation* m_selectMotion;
    QHash<QString, maps::ProjectRef> m_byId;
    std::vector<std::shared_ptr<const VirtualCard>> m_rows;
};
