// The pieces of the CRM shell: sidebar with brand block, page tiles and insight card; the rail's compact
// buttons; the mobile bar's more button; the command bar above the open page.
#pragma once

#include "ui/controls/tap_control.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class FrameAnimation;
class AppState;
class QLabel;

// A page tile: icon, title (one line, elided), optional badge pill at the end; when selected tinted with
// the primary colour, bold, with a 4-wide accent bar at its start edge and a soft shadow.
class PremiumModuleTile final : public TapControl {
    Q_OBJECT
public:
    PremiumModuleTile(const QString& title, const QString& icon, bool selected, std::optional<QString> badge,
                      std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] std::optional<QString> badge() const { return m_badge; }
    void setBadge(std::optional<QString> badge);
    [[nodiscard]] QSize sizeHint() const override { return {240, 48}; }
    // The tile was selected before a page change (`wasSelected`): it turns to its state over 190 ms
    // (at once when motion is reduced).
    void animateSelectionFrom(bool wasSelected);
    [[nodiscard]] double shownSelection() const;
    static constexpr int kSelectionMs = 190;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_title;
    QString m_icon;
    bool m_selected;
    std::optional<QString> m_badge;
    FrameAnimation* m_motion = nullptr;
    bool m_from = false;
};

// The rail's button: only the icon, the title as tooltip and accessible name, tinted when selected.
class CompactNavButton final : public TapControl {
    Q_OBJECT
public:
    CompactNavButton(const QString& icon, const QString& tooltip, bool selected, std::function<void()> onTap,
                     QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override { return {58, 52}; }
    // As the sidebar's tile, over 180 ms.
    void animateSelectionFrom(bool wasSelected);
    [[nodiscard]] double shownSelection() const;
    static constexpr int kSelectionMs = 180;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    bool m_selected;
    FrameAnimation* m_motion = nullptr;
    bool m_from = false;
};

// The round more button at the end of the mobile bar ("More CRM modules"); selected when the open page is
// not one of the bar's entries. Shrinks to 96 % while pressed.
class CrmMoreAction final : public TapControl {
    Q_OBJECT
public:
    CrmMoreAction(int size, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }

protected:
    void paintContent(QPainter& painter) override;

private:
    bool m_selected;
};

// A rounded agent tile, "ZELTO CRM" and "{value1} leads • {value2} deals".
class PremiumBrandBlock final : public QWidget {
    Q_OBJECT
public:
    explicit PremiumBrandBlock(const AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] QString countsText() const;
    // The lead and deal counts again from the store.
    void refresh(const AppState& state);

private:
    QLabel* m_counts;
};

// A small, spaced group heading in capitals.
class SidebarGroupLabel final : public QWidget {
    Q_OBJECT
public:
    explicit SidebarGroupLabel(const QString& text, QWidget* parent = nullptr);
};

// The desktop sidebar (284 wide): brand block, "Main", the nine page tiles with badges, the insight card.
class CrmDesktopSidebar final : public QWidget {
    Q_OBJECT
public:
    // `previousIndex`: the page selected before a page change; its tile and the new one animate.
    CrmDesktopSidebar(const AppState& state, int selectedIndex, std::function<void(int)> onSelect,
                      QWidget* parent = nullptr, std::optional<int> previousIndex = std::nullopt);
    [[nodiscard]] const QList<PremiumModuleTile*>& tiles() const { return m_tiles; }
    [[nodiscard]] static std::optional<QString> badgeForIndex(const AppState& state, int index);
    [[nodiscard]] QString insightText() const;
    // The counts, the tiles' badges and the insight again from the store, in place.
    void refresh(const AppState& state);

private:
    PremiumBrandBlock* m_brand;
    QList<PremiumModuleTile*> m_tiles;
    QLabel* m_insight;
};

// The medium layout's rail (90 wide): one compact button per page.
class CrmNavRail final : public QWidget {
    Q_OBJECT
public:
    CrmNavRail(int selectedIndex, std::function<void(int)> onSelect, QWidget* parent = nullptr,
               std::optional<int> previousIndex = std::nullopt);
};

// The card above the open page in the desktop and medium layouts.
class CrmCommandBar final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onSearch;
        std::function<void()> onSync;
        std::function<void()> onImportExport;
        std::function<void()> onNewLead;
        std::function<void()> onNewDeal;
        std::function<void()> onNewTask;
    };
    // `sectionShowsUtilityBar` and `sectionRoot` decide what it holds (crm_shell::commandBarContent).
    CrmCommandBar(const QString& title, const QString& subtitle, const QString& icon, Actions actions,
                  bool sectionShowsUtilityBar, bool sectionRoot, QWidget* parent = nullptr);
    [[nodiscard]] bool hasTitleRow() const { return m_titleRow; }
    [[nodiscard]] bool hasSync() const { return m_sync; }
    [[nodiscard]] bool hasQuickCreate() const { return m_quickCreate; }
    // Runs the quick-create item of that value ("lead", "deal" or "task").
    void quickCreate(const QString& value);

private:
    QWidget* quickCreateButton(QWidget* parent);
    Actions m_actions;
    bool m_titleRow = false;
    bool m_sync = false;
    bool m_quickCreate = false;
};
