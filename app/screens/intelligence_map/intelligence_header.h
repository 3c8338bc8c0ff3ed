// The floating header of the intelligence workspace: back control, the title or the search field, the
// Search, Filters and "Check for updates" buttons, and a sideways-scrolling row of chips (Tools, All
// layers, Off-plan, Market, Opportunities, Transit). Compact (the buttons move to the second line)
// while the search is closed and the header is narrower than 330.
#pragma once

#include <QWidget>

#include <functional>

class IntelligenceV3Controller;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SelectChip;
class ZeltoBackButton;
class ZeltoOverlayCircleButton;
class ZeltoOverlaySearchField;

// What the header asks of its workspace.
struct IntelligenceV3HeaderHooks {
    std::function<void()> back;
    std::function<void()> openSearch;
    std::function<void()> closeSearch;
    // Every edit of the field (the workspace debounces it).
    std::function<void(const QString&)> typed;
    // The clear button: empties the search at once.
    std::function<void()> cleared;
    std::function<void()> filters;
    std::function<void()> checkForUpdates;
    std::function<void()> tools;
    std::function<void()> allLayers;
    std::function<void()> offPlan;
    std::function<void()> market;
    std::function<void()> opportunities;
    std::function<void()> transit;
};

class IntelligenceV3Header final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactWidth = 330;
    static constexpr int kMaximumWidth = 560;

    IntelligenceV3Header(IntelligenceV3Controller* controller, IntelligenceV3HeaderHooks hooks, QWidget* parent = nullptr);
    // Draws the controller and the workspace's header state.
    void refresh(bool searchOpen, bool showBack);
    [[nodiscard]] bool compact() const { return m_compact; }
    [[nodiscard]] ZeltoOverlaySearchField* searchField() const { return m_search; }
    [[nodiscard]] ZeltoOverlayCircleButton* filtersButton() const { return m_filters; }
    [[nodiscard]] ZeltoOverlayCircleButton* updatesButton() const { return m_updates; }
    [[nodiscard]] ZeltoOverlayCircleButton* searchButton() const { return m_searchButton; }
    // Puts the text in the field without reporting an edit.
    void setSearchText(const QString& text);
    void focusSearch();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void place();

    IntelligenceV3Controller* m_controller;
    IntelligenceV3HeaderHooks m_hooks;
    bool m_searchOpen = false;
    bool m_showBack = false;
    bool m_compact = false;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_first = nullptr;
    QHBoxLayout* m_second = nullptr;
    ZeltoBackButton* m_back = nullptr;
    QWidget* m_title = nullptr;
    ZeltoOverlaySearchField* m_search = nullptr;
    QWidget* m_buttons = nullptr;
    ZeltoOverlayCircleButton* m_searchButton = nullptr;
    ZeltoOverlayCircleButton* m_filters = nullptr;
    ZeltoOverlayCircleButton* m_updates = nullptr;
    QScrollArea* m_chips = nullptr;
    SelectChip* m_allLayers = nullptr;
    SelectChip* m_offPlan = nullptr;
};
