// The CRM's page frames: scrolling pages and lists inside the viewport insets, the folding action bar,
// the adaptive grid and the responsive section.
#pragma once

#include <QList>
#include <QMargins>
#include <QScrollArea>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// ---- Page frames -----------------------------------------------------------------------------------

// A vertically scrolling page: the children in one column aligned to the start, padded by `padding`
// (CrmResponsive::pagePadding when none) plus the viewport insets.
class CrmPage final : public QScrollArea {
    Q_OBJECT
public:
    explicit CrmPage(const QList<QWidget*>& children = {}, std::optional<QMargins> padding = std::nullopt,
                     QWidget* parent = nullptr);
    void addChild(QWidget* child);
    void setPadding(std::optional<QMargins> padding);
    // The padding now in use (given or responsive, plus the insets).
    [[nodiscard]] QMargins effectivePadding() const;
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyPadding();
    QWidget* m_body;
    QVBoxLayout* m_column;
    std::optional<QMargins> m_padding;
};

// A list page that can always scroll: top-inset spacer (only under a CrmViewportInsets), the header
// section, a 10 gap, then the items 10 apart (or the empty state filling the rest), then a spacer of
// the bottom inset plus 16.
class CrmScrollableListPage final : public QScrollArea {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget*(int index)>;
    CrmScrollableListPage(QWidget* header, int itemCount, ItemBuilder itemBuilder, QWidget* emptyState,
                          QWidget* parent = nullptr);
    [[nodiscard]] int itemCount() const { return m_count; }
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }

private:
    void applyInsets();
    QVBoxLayout* m_column;
    QWidget* m_topSpacer;
    QWidget* m_bottomSpacer;
    int m_count;
};

// The items 10 apart, or only the empty view; bottom padding 16 plus the viewport's bottom inset.
class CrmAdaptiveList final : public QScrollArea {
    Q_OBJECT
public:
    CrmAdaptiveList(int itemCount, const std::function<QWidget*(int index)>& itemBuilder, QWidget* emptyView,
                    QWidget* parent = nullptr);

private:
    void applyInsets();
    QVBoxLayout* m_column;
};

// A view that places its children by hand: its height for a width is a dry run of the placing, and a
// resize places them for real.
class CrmPlacedView : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }

protected:
    explicit CrmPlacedView(QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    // Places the children at `width` (only when `apply`, which alone may change what the view reports)
    // and returns the height they take.
    virtual int place(int width, bool apply) const = 0;
};

namespace crm_list_view {
// The height of a list or board that scrolls by itself inside a page: 68 % of the window's height, at
// least 520 (a page is built before it is placed: the active window's then).
[[nodiscard]] int height(const QWidget* page);
// Keeps `list` that tall while `page` is shown and resized.
void keepFitted(QWidget* list, QWidget* page);
}  // namespace crm_list_view

namespace crm_action_bar {
// Below 600 of its own width the bar stacks the leading view above the actions.
[[nodiscard]] inline bool stacks(int width) {
    return width < 600;
}
}  // namespace crm_action_bar

// The leading view (a Header or a CrmSearchField) and the actions, wrapped in runs 8 apart and aligned to
// the end: one row from 600 of its own width, stacked below it; no gap when there are no actions.
class CrmActionBar final : public CrmPlacedView {
    Q_OBJECT
public:
    CrmActionBar(QWidget* leading, const QList<QWidget*>& actions, QWidget* parent = nullptr);
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    int place(int width, bool apply) const override;

private:
    QWidget* m_leading;
    QList<QWidget*> m_actions;
    mutable bool m_stacked = false;
};

namespace crm_grid {
// Columns for a grid W wide: the wanted count by W (desktop ≥ 1100, tablet ≥ 600, else mobile) clamped to
// 1..6, and no more than fit at 150 × textScale per item (clamped to 1..6).
[[nodiscard]] int columns(double width, int desktop, int tablet, int mobile, double spacing,
                          double textScale);
[[nodiscard]] double itemWidth(double width, int columns, double spacing);
}  // namespace crm_grid

// The children in wrapped rows of crm_grid::columns, each exactly the item width and at least the
// minimum height, `spacing` apart both ways. Breakpoints use the grid's own width.
class CrmAdaptiveGrid final : public CrmPlacedView {
    Q_OBJECT
public:
    struct Columns {
        int desktop = 4;
        int tablet = 2;
        int mobile = 1;
    };
    CrmAdaptiveGrid(const QList<QWidget*>& children, Columns columns, double spacing = 12,
                    int minItemHeight = 0, QWidget* parent = nullptr);
    [[nodiscard]] int columnCount() const { return m_lastColumns; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    int place(int width, bool apply) const override;

private:
    QList<QWidget*> m_children;
    Columns m_columns;
    double m_spacing;
    int m_minItemHeight;
    mutable int m_lastColumns = 1;
};

// Two views side by side (top-aligned, by their flex weights, 14 apart) from `breakpoint` of its own width,
// stacked below it.
class CrmResponsiveSection final : public CrmPlacedView {
    Q_OBJECT
public:
    CrmResponsiveSection(QWidget* primary, QWidget* secondary, int primaryFlex = 2, int secondaryFlex = 1,
                         int breakpoint = 900, int spacing = 14, QWidget* parent = nullptr);
    [[nodiscard]] bool isSideBySide() const { return m_sideBySide; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    int place(int width, bool apply) const override;

private:
    QWidget* m_primary;
    QWidget* m_secondary;
    int m_primaryFlex;
    int m_secondaryFlex;
    int m_breakpoint;
    int m_spacing;
    mutable bool m_sideBySide = false;
};
