// Small glass controls over maps and content: circle button, back icon, pill button, segmented tabs.
#pragma once

#include "ui/controls/tap_control.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class ZeltoSurface;

namespace overlay_controls {
// The badge text: none for no count or a count of 0 or less, the count below 100, else "99+".
[[nodiscard]] std::optional<QString> badgeText(std::optional<int> count);
// From a text scale of 1.7 on, overlay tabs show their icons only.
[[nodiscard]] bool iconsOnly(double textScale);
}  // namespace overlay_controls

// A round overlay-role glass button: an icon (or a child view) at 0.43 of its size, a primary
// border and icon while selected, and a count badge over its top end corner.
class ZeltoOverlayCircleButton final : public TapControl {
    Q_OBJECT
public:
    ZeltoOverlayCircleButton(const QString& icon, const QString& tooltip, double size = 48,
                             QWidget* parent = nullptr);
    // Custom content in place of the icon (centred; it does not take the pointer).
    void setChild(QWidget* child);
    void setBadgeCount(std::optional<int> count);
    void setSelected(bool selected);
    // Another icon of the app's set (a control that shows it is busy).
    void setIcon(const QString& icon);
    [[nodiscard]] const QString& icon() const { return m_icon; }
    // With it (the default) the button has its tooltip and is read out by it; without, neither.
    void setWithTooltip(bool withTooltip);
    [[nodiscard]] double buttonSize() const { return m_size; }
    // A new diameter (the icon and focus ring follow it).
    void setButtonSize(double size);
    [[nodiscard]] std::optional<QString> badgeText() const { return overlay_controls::badgeText(m_badge); }
    // Where the circle lies in the widget (the badge may reach 2 beyond its top and end).
    [[nodiscard]] QRectF circleRect() const;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void resize();
    QString m_icon;
    QString m_tooltip;
    double m_size;
    QWidget* m_child = nullptr;
    std::optional<int> m_badge;
    bool m_selected = false;
    bool m_withTooltip = true;
};

// The passive back glyph the theme shows in standard app bars: a 48-square overlay glass circle with
// the chevron (17.28) pointing to the start edge. It has no action of its own.
class ZeltoBackIcon final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoBackIcon(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// A glass pill with an icon and a label in primary, outlined in primary.
class ZeltoOverlayPillButton final : public TapControl {
    Q_OBJECT
public:
    ZeltoOverlayPillButton(const QString& icon, const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    QString m_label;
};

struct ZeltoOverlayTab {
    QVariant value;
    QString icon;
    QString label;
};

// Segmented glass tabs on a chrome panel: equal shares of the width, the selected one on a soft
// primary stadium; icons only at large text scales. Selecting any tab reports its value, also the
// current one.
class ZeltoOverlayTabBar final : public QWidget {
    Q_OBJECT
public:
    ZeltoOverlayTabBar(QList<ZeltoOverlayTab> tabs, QVariant value,
                       std::function<void(const QVariant&)> onChanged, QWidget* parent = nullptr);
    void setValue(const QVariant& value);
    [[nodiscard]] QVariant value() const { return m_value; }
    [[nodiscard]] bool showsLabels() const;
    [[nodiscard]] QList<TapControl*> tabControls() const { return m_controls; }

private:
    void refresh();
    QList<ZeltoOverlayTab> m_tabs;
    QVariant m_value;
    std::function<void(const QVariant&)> m_onChanged;
    ZeltoSurface* m_panel;
    QList<TapControl*> m_controls;
};
