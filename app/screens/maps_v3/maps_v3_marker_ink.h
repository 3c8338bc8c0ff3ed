// The ink of a pressed map marker: a splash that spreads from where the press came down across the
// marker's box, clipped to corners of 28 px (a round marker's splash stays inside its circle), and
// fades once the press is let go or a drag of the map takes it. A tap from the keyboard spreads it from
// the marker's centre. It lies over the map view and follows the marker while the camera moves; it
// takes no pointer events, so the map under it keeps its gestures.
#pragma once

#include "utils/geo/web_mercator.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class FrameAnimation;
class MapView;

class MapsV3MarkerInk final : public QWidget {
public:
    static constexpr double kClipRadius = 28.0;
    static constexpr int kSpreadMs = 225;
    static constexpr int kFadeMs = 200;
    // A press that travels this far is a drag of the map (as the map view tells them apart).
    static constexpr double kDragPixels = 4.0;

    explicit MapsV3MarkerInk(MapView* map);
    ~MapsV3MarkerInk() override;

    // A press came down at `at` (view pixels) on the marker `id` drawn in `box` over `position`.
    void press(const QString& id, const LatLng& position, const QRectF& box, const QPointF& at);
    // The press was let go, or a drag of the map took it: the splash spreads to its end and fades.
    void release();
    // A tap without a press (the keyboard): the splash spreads from the centre and fades, unless the
    // press of this marker already shows one.
    void tap(const QString& id, const LatLng& position, const QRectF& box);
    [[nodiscard]] bool isSplashing() const { return isVisible(); }
    [[nodiscard]] const QString& markerId() const { return m_id; }
    // The splash's reach from its centre (0 … the farthest corner) and its opacity (0 … 1) now.
    [[nodiscard]] double reach() const;
    [[nodiscard]] double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start(const QString& id, const LatLng& position, const QRectF& box, const QPointF& at);
    void follow();
    void finish();

    QPointer<MapView> m_map;
    FrameAnimation* m_spread;
    FrameAnimation* m_fade;
    QString m_id;
    LatLng m_position;
    QPointF m_offset;  // the box's corner from the marker's point
    QPointF m_centre;  // in the box
    bool m_held = false;
};
