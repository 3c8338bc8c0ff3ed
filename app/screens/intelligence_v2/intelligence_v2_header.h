// The second-generation intelligence workspace's header: at most 760 px wide, three rows 12 px apart.
// The first holds the back button (compact window only), the brand picture, the title block ("ZELTO"
// above "Intelligence V2"; left out when the header is narrow at a large text scale), the Filters button
// with its count badge and "Check for updates"; then the search field; then the view tabs (Map, List,
// Grid, Saved). Controls are 50 px from a 380 px block, else 48. It draws the state and forwards input.
#pragma once

#include <QWidget>

class IntelligenceV2WorkspaceState;
class QHBoxLayout;
class QLabel;
class ZeltoBackButton;
class ZeltoOverlayCircleButton;
class ZeltoOverlaySearchField;
class ZeltoOverlayTabBar;

class IntelligenceV2Header final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV2Header(IntelligenceV2WorkspaceState& state, bool compact, QWidget* parent = nullptr);

    // Draws the controller's view, filter count and loading flag.
    void refresh();
    void setCompact(bool compact);

    [[nodiscard]] ZeltoBackButton* backButton() const { return m_back; }
    [[nodiscard]] QWidget* titleBlock() const { return m_title; }
    [[nodiscard]] ZeltoOverlayCircleButton* filtersButton() const { return m_filters; }
    [[nodiscard]] ZeltoOverlayCircleButton* updatesButton() const { return m_updates; }
    [[nodiscard]] ZeltoOverlaySearchField* searchField() const { return m_search; }
    [[nodiscard]] ZeltoOverlayTabBar* viewTabs() const { return m_tabs; }
    [[nodiscard]] double controlSize() const { return m_controlSize; }

Q_SIGNALS:
    void filtersRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void place();

    IntelligenceV2WorkspaceState& m_state;
    bool m_compact;
    double m_controlSize = 48;
    QHBoxLayout* m_first = nullptr;
    ZeltoBackButton* m_back = nullptr;
    QWidget* m_brand = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_titleSpace = nullptr;
    ZeltoOverlayCircleButton* m_filters = nullptr;
    ZeltoOverlayCircleButton* m_updates = nullptr;
    ZeltoOverlaySearchField* m_search = nullptr;
    ZeltoOverlayTabBar* m_tabs = nullptr;
};
