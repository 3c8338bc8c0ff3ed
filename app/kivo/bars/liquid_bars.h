// The navigation bar and the tab bar on liquid glass: the standard controls' behaviour with the liquid look.
#pragma once

#include "ui/app_theme/type_scale.h"
#include "ui/glass/liquid_surface.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QScrollArea;
class QVariantAnimation;
class TapControl;

struct NavigationDestination {
    QString label;
    QString icon;
    QString selectedIcon;
    // When not empty: the image at this address as a round picture (26 across) in place of the icon,
    // selected or not (a signed-in user's photo); the icons while it loads or when it cannot be had.
    QString picture;
};

// A navigation bar of destinations on a chrome-role pill surface with the floating shadow, inset 8
// left and right, 4 above and 6 below.
class ZeltoLiquidNavigationBar final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoLiquidNavigationBar(QList<NavigationDestination> destinations, QWidget* parent = nullptr);
    void setSelectedIndex(int index);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    void setOnDestinationSelected(std::function<void(int)> onSelected) {
        m_onSelected = std::move(onSelected);
    }
    [[nodiscard]] KivoLiquidSurface* surface() const { return m_surface; }
    [[nodiscard]] QList<TapControl*> destinationControls() const { return m_slots; }
    // The picture of destination `index` (see NavigationDestination::picture); empty: its icons again.
    void setDestinationPicture(int index, const QString& address);
    // Whether destination `index` draws its picture now (it has one and it has arrived).
    [[nodiscard]] bool showsPicture(int index) const;
    // The icons' colour, given whether the destination is selected, read at every paint, instead of the
    // theme's secondary-container ink (none, the default); and the labels' style likewise.
    void setIconColor(std::function<QColor(bool selected)> color);
    void setLabelStyle(std::function<TextStyle(bool selected)> style);

private:
    QList<TapControl*> m_slots;
    KivoLiquidSurface* m_surface;
    int m_selected = 0;
    std::function<void(int)> m_onSelected;
};

enum class TabAlignment { start, startOffset, fill, center };

namespace liquid_tab_bar {
// The given alignment, else start for a scrollable bar and fill for a fixed one.
[[nodiscard]] TabAlignment alignmentFor(std::optional<TabAlignment> given, bool scrollable);
}  // namespace liquid_tab_bar

// A tab bar on a control-role pill surface without blur: the selected tab sits on a soft primary pill
// with a faint primary outline; no divider line.
class ZeltoLiquidTabBar final : public KivoLiquidSurface {
    Q_OBJECT
public:
    explicit ZeltoLiquidTabBar(const QStringList& tabs, QWidget* parent = nullptr);

    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_current; }
    // An icon of the app's set over each tab's label (the bar grows to 64); none by default.
    void setIcons(const QStringList& icons);
    // The selected tab on a pill of the primary colour itself, its label in the colour on it, instead of
    // the soft primary pill (off by default).
    void setSolidSelection(bool solid);
    void setScrollable(bool scrollable);
    void setTabAlignment(std::optional<TabAlignment> alignment);
    // Space around each label; 16 left and right when not given.
    void setLabelPadding(std::optional<QMargins> padding);
    // The selected and the other labels' styles (their colours stay the bar's); the large label style
    // when not given.
    void setLabelStyle(std::optional<TextStyle> style);
    void setUnselectedLabelStyle(std::optional<TextStyle> style);
    // Space around the row of tabs; none when not given.
    void setPadding(std::optional<QMargins> padding);
    // The width of the selected tab's indicator (its pill's outline); the faint 1 px outline when not given.
    void setIndicatorWeight(std::optional<double> weight);
    [[nodiscard]] double indicatorWeight() const { return m_indicatorWeight.value_or(1.0); }
    // The selected tab marked by a bar under its label, as wide as the label (not its padding), 3 high
    // with its top corners rounded, in the primary colour, and the bar on no glass of its own, instead of
    // the pill (off by default). The mark slides to a newly selected tab over `indicatorMotionMs`, at
    // once when the platform asks for reduced motion.
    void setLabelIndicator(bool on);
    [[nodiscard]] bool labelIndicator() const { return m_labelIndicator; }
    // How long the label mark's slide to the next selection takes; 300 ms when not given, 0: at once.
    void setIndicatorMotionMs(std::optional<int> ms) { m_indicatorMotionMs = ms; }
    // Where the label mark stands now, in the bar's coordinates (empty without the label mark).
    [[nodiscard]] QRectF indicatorRect() const;
    // Space before the first tab inside the scrolling row, at the start edge in either text direction
    // (it scrolls with the tabs); none by default.
    void setStartInset(int inset);
    // Called with the tapped tab's index, after the selection moved to it.
    void setOnTap(std::function<void(int)> onTap) { m_onTap = std::move(onTap); }

    [[nodiscard]] TabAlignment effectiveAlignment() const;
    [[nodiscard]] QList<TapControl*> tabControls() const { return m_tabs; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A new reading direction lays the tabs out again from its start edge.
    void changeEvent(QEvent* event) override;

private:
    void place();
    // The label mark's place under tab `index`, in the content's coordinates.
    [[nodiscard]] QRectF markFor(int index) const;
    void moveMark(bool animate);
    // The label mark as painted now (mid-slide while it moves).
    [[nodiscard]] QRectF shownMark() const;
    [[nodiscard]] int naturalWidth(int index) const;
    [[nodiscard]] TextStyle styleFor(bool selected) const;
    QStringList m_labels;
    QList<TapControl*> m_tabs;
    QScrollArea* m_scroll;
    QWidget* m_content;
    int m_current = 0;
    bool m_scrollable = false;
    std::optional<TabAlignment> m_alignment;
    std::optional<QMargins> m_labelPadding;
    std::optional<TextStyle> m_labelStyle;
    std::optional<TextStyle> m_unselectedLabelStyle;
    std::optional<double> m_indicatorWeight;
    bool m_hasIcons = false;
    bool m_solidSelection = false;
    bool m_labelIndicator = false;
    std::optional<int> m_indicatorMotionMs;
    int m_startInset = 0;
    QWidget* m_mark = nullptr;
    QVariantAnimation* m_markMotion = nullptr;
    QRectF m_markFrom;
    QRectF m_markTo;
    std::function<void(int)> m_onTap;
};
