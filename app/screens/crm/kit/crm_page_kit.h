// The CRM's page kit: page and list frames that respect the viewport insets, the folding action bar,
// the adaptive grid and responsive section, cards, buttons, chips and small labels. Fixed texts and
// texts handed in by callers go through the copy table (an already translated text comes back as is).
#pragma once

#include "models/crm/crm_records.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;
struct ColorScheme;
struct TextStyle;
struct ZeltoThemeTokens;

// ---- Colours ---------------------------------------------------------------------------------------

// The accent colours callers name for status chips and tints; each is taken to the theme's own colour.
enum class CrmAccent { green, red, amber, cyan, blue, purple, primary, secondary, tertiary };

namespace crm_home {
// green → the tokens' success, red → the scheme's error, amber → warning, cyan/blue → info, purple →
// the scheme's secondary; primary/secondary/tertiary are the scheme's (tertiary falls back to secondary).
[[nodiscard]] QColor accentColor(CrmAccent accent);
[[nodiscard]] QColor accentColor(CrmAccent accent, const ColorScheme& scheme, const ZeltoThemeTokens& tokens);
// low: primary at 60 %; medium: secondary at 70 %; high: tertiary (else secondary) at 85 %; urgent: red at 85
// %.
[[nodiscard]] QColor priorityColor(Priority priority);
[[nodiscard]] QColor priorityColor(Priority priority, const ColorScheme& scheme,
                                   const ZeltoThemeTokens& tokens);
// The text through the copy table in the current language.
[[nodiscard]] QString copy(const QString& english);
// A template with {value1}, {value2} … through the copy table, then filled (values are not translated).
[[nodiscard]] QString copyFormat(const QString& english, const QList<QPair<QString, QString>>& values);
// A plain-text label in `style` and `color` (the scheme's on-surface when invalid); its accessible name
// is the text.
[[nodiscard]] QLabel* label(const QString& text, const TextStyle& style, const QColor& color,
                            QWidget* parent);
void setLabelColor(QLabel* label, const QColor& color);
// The theme's secondary text colour, readable on cards in light and dark.
[[nodiscard]] QColor secondaryText();
}  // namespace crm_home

// ---- Cards -----------------------------------------------------------------------------------------

// The CRM's card: an overview-role standard surface of radius 28 with the given padding and optional
// fixed height. With a tap action it reacts to clicks, Enter and Space and is a button to assistive
// technology; otherwise it is inert.
class PremiumCrmCard : public ZeltoSurface {
    Q_OBJECT
public:
    explicit PremiumCrmCard(QWidget* child = nullptr, const QMargins& padding = QMargins(16, 16, 16, 16),
                            QWidget* parent = nullptr);
    void setChild(QWidget* child);
    [[nodiscard]] QWidget* child() const { return m_child; }
    void setOnTap(std::function<void()> onTap);
    void setCardHeight(std::optional<int> height);
    [[nodiscard]] bool isTappable() const { return static_cast<bool>(m_onTap); }
    // Runs the tap action (what a click does).
    Q_INVOKABLE void activate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    QWidget* m_child = nullptr;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// A PremiumCrmCard with padding 12 around one child (in practice a CrmActionBar).
class CrmSection final : public PremiumCrmCard {
    Q_OBJECT
public:
    explicit CrmSection(QWidget* child, QWidget* parent = nullptr);
};

// A figure card of the dashboards: icon and title, the value in the large headline, the caption.
class CrmMobileDashboardCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    CrmMobileDashboardCard(const QString& title, const QString& value, const QString& caption,
                           const QString& icon, std::optional<QColor> accent = std::nullopt,
                           std::function<void()> onTap = {}, QWidget* parent = nullptr);
    [[nodiscard]] QString valueText() const;

private:
    QLabel* m_value;
};

// Centred in a card: a 54-round badge with the icon, the title (bold) and the message (dimmed).
class CrmEmptyState final : public PremiumCrmCard {
    Q_OBJECT
public:
    CrmEmptyState(const QString& title, const QString& message, const QString& icon,
                  QWidget* parent = nullptr);
};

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

// ---- Fields and bars -------------------------------------------------------------------------------

// A single-line field in a rounded box with a search icon; every change calls `onChanged`.
class CrmSearchField final : public QWidget {
    Q_OBJECT
public:
    CrmSearchField(const QString& label, std::function<void(const QString&)> onChanged,
                   QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* edit() const { return m_edit; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_edit;
    std::function<void(const QString&)> m_onChanged;
};

// ---- Buttons ---------------------------------------------------------------------------------------

namespace crm_tap {
// Names `control` by `label`, through the copy table, for its tooltip and for screen readers.
void name(QWidget* control, const QString& label);
// Runs `action` on each tap of `control` (a copy of it, so the action may delete the control); false when
// there is no action.
bool onTap(TapControl* control, std::function<void()> action);
}  // namespace crm_tap

// A stadium button with an 18-point icon before the label: filled when primary, outlined otherwise; at
// least 44 high. Without an action it is disabled.
class CrmGlassButton : public TapControl {
    Q_OBJECT
public:
    CrmGlassButton(const QString& label, const QString& icon, std::function<void()> action,
                   bool primary = false, QWidget* parent = nullptr);
    void setAction(std::function<void()> action);
    void setLabel(const QString& label);
    // Disabled even with an action (while a sheet is busy, for example).
    void setButtonEnabled(bool enabled);
    [[nodiscard]] bool isUsable() const;
    [[nodiscard]] bool isPrimary() const { return m_primary; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    void refresh();
    QString m_label;
    QString m_icon;
    std::function<void()> m_action;
    bool m_primary;
    bool m_enabled = true;
};

class CrmPrimaryActionButton final : public CrmGlassButton {
    Q_OBJECT
public:
    CrmPrimaryActionButton(const QString& label, const QString& icon, std::function<void()> action,
                           QWidget* parent = nullptr)
        : CrmGlassButton(label, icon, std::move(action), true, parent) {}
};

// An outlined round icon button (icon 20); the label is its tooltip and accessible name.
class CrmIconAction final : public TapControl {
    Q_OBJECT
public:
    CrmIconAction(const QString& label, const QString& icon, std::function<void()> action,
                  QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
};

// ---- Chips and labels ------------------------------------------------------------------------------

// A pill tinted with a status colour: fill 12 %, border 27 %, a 13 icon and the label (11.5, weight 800).
// The label text itself is drawn in a colour that keeps 4.5:1 on the tinted fill.
class CrmStatusChip : public QWidget {
    Q_OBJECT
public:
    CrmStatusChip(const QString& label, const QString& icon, const QColor& color, QWidget* parent = nullptr);
    CrmStatusChip(const QString& label, const QString& icon, CrmAccent accent, QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_label;
    QString m_icon;
    std::optional<QColor> m_color;
    std::optional<CrmAccent> m_accent;
};

// The priority's label ("low" … "urgent") with its icon and colour.
class CrmPriorityChip final : public CrmStatusChip {
    Q_OBJECT
public:
    explicit CrmPriorityChip(Priority priority, QWidget* parent = nullptr);
    [[nodiscard]] static QString iconFor(Priority priority);
    [[nodiscard]] static CrmAccent accentFor(Priority priority);
};

// The text (12) on a fully rounded pill of the fill (default: on-surface at 8 %) with a faint outline.
class Pill final : public QWidget {
    Q_OBJECT
public:
    explicit Pill(const QString& text, std::optional<QColor> fill = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QColor> m_fill;
};

// The title in the large title style and, 4 below, the subtitle dimmed.
class Header final : public QWidget {
    Q_OBJECT
public:
    Header(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};

// A 42 × 42 rounded tile tinted with the primary colour, the icon in it (22) in the primary text colour.
class CrmIconTile final : public QWidget {
    Q_OBJECT
public:
    explicit CrmIconTile(QString icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

// A buyer (cart, "Buyer", primary) or seller (sell tag, "Seller", tertiary) badge.
class TypeBadge final : public QWidget {
    Q_OBJECT
public:
    explicit TypeBadge(LeadType type, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LeadType m_type;
};
