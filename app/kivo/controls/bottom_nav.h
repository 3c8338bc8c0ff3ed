// The floating pill navigation bar with a sliding selection pill, and the rules it is laid out by.
#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class FrameAnimation;
class KivoLiquidSurface;
class QScrollArea;
class TapControl;

struct KivoNavItem {
    QString label;
    QString icon;
    QString selectedIcon;  // empty: the icon also when selected
};

namespace kivo_bottom_nav {
// −1 stays −1 (no selection); anything else is clamped into the items (none without items).
[[nodiscard]] int clampSelection(int index, int count);
// Slots are at least 64 wide; wider content than the bar scrolls.
[[nodiscard]] double contentWidth(double available, int count);
// The selection pill for the slot at `index`, in content coordinates: 4 inside the slot's start and
// end and 4 from the top and bottom, mirrored in right-to-left text.
[[nodiscard]] QRectF pillRect(double contentWidth, int count, int index, double barHeight, bool rightToLeft);
// No items, not wanted, or an on-screen keyboard is up.
[[nodiscard]] bool hidden(int count, bool visible, double keyboardInset);
}  // namespace kivo_bottom_nav

class KivoBottomNav final : public QWidget {
    Q_OBJECT
public:
    explicit KivoBottomNav(QList<KivoNavItem> items, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    [[nodiscard]] int selectedIndex() const;
    // Called with the index of a tapped slot that is not the selected one.
    void setOnSelect(std::function<void(int)> onSelect) { m_onSelect = std::move(onSelect); }
    // Called with the index of the selected slot when it is tapped again; without it that tap does nothing.
    void setOnReselect(std::function<void(int)> onReselect) { m_onReselect = std::move(onReselect); }
    void setMinimumBarHeight(double height);
    void setOuterMargin(const QMargins& margin);
    void setBarVisible(bool visible);
    void setMaximumBarWidth(int width);
    // Shown after the bar with an 8 gap (the bar takes the remaining width).
    void setTrailing(QWidget* trailing);
    // The selection pill in this colour and opacity, read again on every theme change (none: the card
    // surface, nearly opaque).
    void setSelectionTint(std::function<QColor()> tint);

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] double barHeight() const;
    [[nodiscard]] bool contentScrolls() const;
    [[nodiscard]] QList<TapControl*> slotControls() const { return m_slots; }
    // Where the selection pill is drawn now (content coordinates); empty without a selection.
    [[nodiscard]] QRectF pillGeometry() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void layoutContent();
    void movePill(bool animate);
    void tapped(int index);

    QList<KivoNavItem> m_items;
    int m_selected = -1;
    double m_minHeight = 56;
    bool m_visible = true;
    std::function<void(int)> m_onSelect;
    std::function<void(int)> m_onReselect;
    std::function<QColor()> m_selectionTint;
    QWidget* m_row;
    KivoLiquidSurface* m_bar;
    QScrollArea* m_scroll;
    QWidget* m_content;
    KivoLiquidSurface* m_pill;
    QWidget* m_trailing = nullptr;
    QList<TapControl*> m_slots;
    FrameAnimation* m_pillAnimation;
    double m_pillFrom = 0;
    double m_pillTo = 0;
};
