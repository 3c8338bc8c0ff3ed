// The small controls of the project-map screens: quick chips, tiny and side actions, stats, status dot
// and chip, info pills. Each draws what it is given and keeps no state of its own; texts arrive in the
// current language, icons by their names in the app's icon set.
#pragma once

#include "ui/controls/tap_control.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPainter;
class QRectF;
class StatusPill;

struct TileLayerOptions;

namespace map_controls {
// The basemap of the current map style (map_styles::mapStyleNotifier): its URL template, sub-domains,
// the street-map fallback, a light grey background and the attribution.
[[nodiscard]] TileLayerOptions tileOptions();
// The theme's status colour of a project status (green, red, blue, grey).
[[nodiscard]] QColor statusColor(const QString& status);
// A soft black shadow under `widget`, a rounded box of `radius`: black at `opacity`, `down` below it,
// blurred over `blur`. It is painted by a layer of its own just under the widget in its parent, following
// it (place, size, visibility, stacking), so the widget itself paints as it always does.
void castShadow(QWidget* widget, double radius, double opacity, double down, double blur);
// The standard glass panel (a standard overview surface, glass or solid as the appearance sets it) of
// `radius` over `box`, under a control's content.
void paintGlassPanel(QPainter& painter, const QWidget* control, const QRectF& box, double radius);
}  // namespace map_controls

// A fully rounded glass chip with an icon and a label; primary while selected.
class MapQuickChip final : public TapControl {
    Q_OBJECT
public:
    MapQuickChip(const QString& label, const QString& icon, bool selected, QWidget* parent = nullptr);
    void set(const QString& label, const QString& icon, bool selected);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    bool m_selected;
};

// A 38 square action with a corner radius of 14 on the surface colour (close the rail, show it again).
class MapTinyAction final : public TapControl {
    Q_OBJECT
public:
    MapTinyAction(const QString& icon, const QString& tooltip, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
};

// A 48 icon button on a round glass panel (the panel rule's 28 on its square): the side controls.
class MapSideFab final : public TapControl {
    Q_OBJECT
public:
    MapSideFab(const QString& icon, const QString& tooltip, QWidget* parent = nullptr);
    void setIcon(const QString& icon, std::optional<QColor> color = std::nullopt);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    std::optional<QColor> m_color;
};

// A transparent 36 square action of the compact control row.
class MiniMapAction final : public TapControl {
    Q_OBJECT
public:
    MiniMapAction(const QString& icon, const QString& tooltip, QWidget* parent = nullptr);
    void setIcon(const QString& icon, std::optional<QColor> color = std::nullopt);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    std::optional<QColor> m_color;
};

// An icon (15) and a bold text (12): one figure of the stats bar.
class MapTinyStat final : public QWidget {
    Q_OBJECT
public:
    MapTinyStat(const QString& icon, const QString& text, QWidget* parent = nullptr);
    void set(const QString& icon, const QString& text);
    [[nodiscard]] QString text() const;

private:
    QLabel* m_icon;
    QLabel* m_text;
    QString m_iconName;
};

// A 10 circle in the status colour; its tooltip is the status label.
class MapStatusDot final : public QWidget {
    Q_OBJECT
public:
    explicit MapStatusDot(const QString& status, QWidget* parent = nullptr);
    void setStatus(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_status;
};

// The status label on a rounded tint of the status colour (the kit's status pill).
[[nodiscard]] StatusPill* makeMapStatusChip(const QString& status, QWidget* parent = nullptr);

// A small rounded pill with an icon and a one-line text cut beyond 130, or with an ellipsis at whatever
// narrower width it is given (down to its minimum: the icon and a letter or two).
class MapInfoPill final : public QWidget {
    Q_OBJECT
public:
    MapInfoPill(const QString& icon, const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_text;
};

// A row of info pills, 6 apart from the start edge, each whole; the pills that do not fit lie past the
// row's end edge and scroll into view sideways: a wheel turned sideways, or turned with Shift, over the row.
class MapInfoPillRow final : public QWidget {
    Q_OBJECT
public:
    explicit MapInfoPillRow(QWidget* parent = nullptr);
    void addPill(MapInfoPill* pill);
    // Moves the pills by `pixels` towards the start edge (negative: back), kept between the first pill at
    // the start and the last at the end; true when they moved.
    bool scrollBy(int pixels);
    [[nodiscard]] int offset() const { return m_offset; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    [[nodiscard]] int room() const;
    std::vector<MapInfoPill*> m_pills;
    int m_offset = 0;
};

namespace map_controls {
// The pixels a wheel turn scrolls a sideways strip towards its end: a turn mostly sideways moves with the
// wheel (mirrored right to left), an upright one only with Shift; one notch of 120 moves 90. 0: not sideways.
[[nodiscard]] int sidewaysWheelPixels(QPoint angleDelta, bool shifted, bool rightToLeft);
}  // namespace map_controls
