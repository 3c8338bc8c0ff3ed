// The small building blocks that give the intelligence map's screens one look: the panel surface, the
// information card, the thin progress bar, the loading block with placeholder cards and the section rail
// (tabs with a "More" menu of every section). They hold no data of their own.
#pragma once

#include "ui/appearance/appearance_settings.h"
#include "ui/glass/liquid_surface.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVariantAnimation;
class ZeltoLiquidTabBar;
class TapControl;

// A painted icon of a fixed size in the theme's primary text colour, hidden from assistive technology.
class V3Glyph final : public QWidget {
    Q_OBJECT
public:
    V3Glyph(const QString& icon, int size, QWidget* parent = nullptr);
    void setIcon(const QString& icon);
    [[nodiscard]] const QString& icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

// A standard-level ZeltoSurface of the given role and radius holding a solid sheet clipped to the same
// corners (the theme's surface colour unless given); the child sits inside `padding`.
class V3ContentSurface final : public ZeltoSurface {
    Q_OBJECT
public:
    V3ContentSurface(QWidget* child, double radius, const QMargins& padding,
                     ZeltoSurfaceRole role = ZeltoSurfaceRole::denseContent, std::optional<QColor> colour = {},
                     QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] QColor sheetColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child;
    double m_radius;
    std::optional<QColor> m_colour;
};

// An explanatory card: the icon (21, primary) beside the title (small title) over the body (muted,
// line height 1.5) and the extra view; 16 padding, corners 16, a faint fill and outline.
// Children at their natural widths in lines that wrap from the start edge, `gap` apart along a line and
// `lineGap` between lines.
class V3WrapRow final : public QWidget {
    Q_OBJECT
public:
    V3WrapRow(int gap, int lineGap, QWidget* parent = nullptr);
    void add(QWidget* child);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool move) const;
    int m_gap;
    int m_lineGap;
    std::vector<QWidget*> m_children;
};

class V3InfoCard final : public QWidget {
    Q_OBJECT
public:
    V3InfoCard(const QString& title, const QString& body, const QString& icon, QWidget* extra = nullptr,
               QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    // Null without body text.
    [[nodiscard]] QLabel* bodyLabel() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QLabel* m_title;
    QLabel* m_body = nullptr;
};

// A thin bar (3 high, corners 3): determinate at a value in 0..1, otherwise running indefinitely, or
// standing still and empty when the platform asks for reduced motion.
class V3ProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit V3ProgressBar(QWidget* parent = nullptr);
    void setValue(std::optional<double> value);
    [[nodiscard]] std::optional<double> value() const { return m_value; }
    // Whether the indeterminate sweep is moving now.
    [[nodiscard]] bool running() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    std::optional<double> m_value;
    QVariantAnimation* m_sweep;
};

// A loading block: a sync icon with the message (a live region for assistive technology), a running bar
// and `cards` outlined placeholder cards of three grey bars (45 %, 70 % and 90 % wide), hidden from
// assistive technology.
class V3LoadingState final : public QWidget {
    Q_OBJECT
public:
    V3LoadingState(const QString& message, int cards, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] V3ProgressBar* bar() const { return m_bar; }
    [[nodiscard]] int placeholderCount() const { return m_cards; }

private:
    QLabel* m_message;
    V3ProgressBar* m_bar;
    int m_cards;
};

// The section row of a detail sheet: a start-aligned scrollable tab bar and a "More" menu button
// (tooltip "All sections", key "v3-section-menu") whose menu lists every section with a check on the
// current one. Choosing a tab or an entry reports its index.
class V3SectionRail final : public QWidget {
    Q_OBJECT
public:
    // How long the switch to a section moves: the tab bar's own motion for a tapped tab, 220 ms for a
    // section chosen from the menu.
    static constexpr int kTabSwitchMs = 300;
    static constexpr int kMenuSwitchMs = 220;

    V3SectionRail(const QStringList& labels, int current, QWidget* parent = nullptr);
    // Moves the selection at once (the page asked for it).
    void setCurrent(int index);
    // How long the last switch's motion takes (0: at once, also when the platform asks for reduced motion).
    [[nodiscard]] int switchMs() const { return m_switchMs; }
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] ZeltoLiquidTabBar* tabs() const { return m_tabs; }
    [[nodiscard]] TapControl* moreButton() const { return m_more; }
    // The menu's entries as shown: the label and whether it carries the check.
    [[nodiscard]] QList<QPair<QString, bool>> menuEntries() const;
    // What the "More" menu does when an entry is chosen (tests choose without opening the menu).
    void chooseFromMenu(int index);

Q_SIGNALS:
    void currentChanged(int index);

private:
    void openMenu();
    void select(int index, int motionMs);
    QStringList m_labels;
    int m_current;
    int m_switchMs = 0;
    ZeltoLiquidTabBar* m_tabs;
    TapControl* m_more;
};
