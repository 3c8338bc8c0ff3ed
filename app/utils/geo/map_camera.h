// The camera of a tiled map: centre, fractional zoom and rotation over a view of a given size, with
// zoom limits, a constraint hook, fitting, the visible bounds and screen <-> geographic conversion.
#pragma once

#include "utils/geo/web_mercator.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

struct CameraPosition {
    LatLng center;
    double zoom = 0.0;
    // Degrees clockwise; only maps that enable rotation set it.
    double rotation = 0.0;

    [[nodiscard]] bool isFinite() const;
    friend bool operator==(const CameraPosition&, const CameraPosition&) = default;
};

enum class MapEventKind { MoveStart, Move, MoveEnd, Fling, DoubleTap, Wheel, Rotate };
enum class MapEventSource { Gesture, Controller, Fit, SizeChange };

struct MapEvent {
    MapEventKind kind = MapEventKind::Move;
    MapEventSource source = MapEventSource::Controller;
    CameraPosition camera;
};

class MapCamera {
public:
    // Given the proposed position and the view size, returns the position to use (e.g. keep the
    // centre inside a region). Its result passes the same checks as any other position.
    using Constraint = std::function<CameraPosition(const CameraPosition&, const QSizeF&)>;
    using Listener = std::function<void(const MapEvent&)>;

    explicit MapCamera(CameraPosition initial = {}, double minZoom = 0.0, double maxZoom = 21.0);

    // A view of zero width or height has no camera yet: hasCamera() is false, conversions return
    // nothing. The first real size makes the camera ready (the ready callbacks run once).
    void setViewSize(const QSizeF& size);
    [[nodiscard]] QSizeF viewSize() const { return m_size; }
    [[nodiscard]] bool hasCamera() const;
    // Runs `callback` when the camera becomes ready, at once when it is.
    void whenReady(std::function<void()> callback);

    [[nodiscard]] const CameraPosition& position() const { return m_position; }
    [[nodiscard]] double minZoom() const { return m_minZoom; }
    [[nodiscard]] double maxZoom() const { return m_maxZoom; }
    // Limits outside 0..24 or reversed are refused (false).
    bool setZoomLimits(double minZoom, double maxZoom);
    void setConstraint(Constraint constraint);
    void setRotationEnabled(bool enabled);
    [[nodiscard]] bool rotationEnabled() const { return m_rotationEnabled; }

    // Moves the camera; a non-finite position is refused (false) and nothing changes. The zoom is held
    // within the limits and the latitude within Web Mercator's; the rotation is dropped unless enabled.
    bool moveTo(const CameraPosition& position, MapEventSource source, MapEventKind kind = MapEventKind::Move);
    // Moves the centre by a screen distance (the content follows the pointer: a drag to the right
    // shows what lies west).
    bool panBy(const QPointF& screenDelta, MapEventSource source, MapEventKind kind = MapEventKind::Move);
    // Changes the zoom keeping the geographic point under `screenAnchor` in place.
    bool zoomAbout(const QPointF& screenAnchor, double zoom, MapEventSource source,
                   MapEventKind kind = MapEventKind::Move);
    // Tells listeners about a gesture's start, end, fling, double tap … without moving.
    void notify(MapEventKind kind, MapEventSource source);

    // The position that shows `bounds` inside the view less `padding`, zoomed as far in as fits but
    // within [minZoom, maxZoom] and the camera's limits; none for non-finite bounds or no camera.
    [[nodiscard]] std::optional<CameraPosition> fitPosition(const LatLngBounds& bounds, const QMarginsF& padding,
                                                            std::optional<double> maxZoom = std::nullopt) const;
    bool fit(const LatLngBounds& bounds, const QMarginsF& padding, std::optional<double> maxZoom = std::nullopt);

    // What the view shows (the box around the four corners when rotated); none without a camera.
    [[nodiscard]] std::optional<LatLngBounds> visibleBounds() const;
    // The screen point of a geographic point (the world copy nearest the centre); none without camera.
    [[nodiscard]] std::optional<QPointF> toScreen(const LatLng& point) const;
    [[nodiscard]] std::optional<LatLng> toLatLng(const QPointF& screenPoint) const;
    // World pixels at the current zoom of the view's centre.
    [[nodiscard]] QPointF centerWorldPixel() const;
    // Screen point <-> world pixel at the current zoom (rotation included).
    [[nodiscard]] QPointF worldToScreen(const QPointF& world) const;
    [[nodiscard]] QPointF screenToWorld(const QPointF& screen) const;

    int addListener(Listener listener);
    void removeListener(int id);

private:
    [[nodiscard]] CameraPosition normalised(CameraPosition position) const;
    void emitEvent(MapEventKind kind, MapEventSource source);

    CameraPosition m_position;
    double m_minZoom;
    double m_maxZoom;
    QSizeF m_size;
    bool m_rotationEnabled = false;
    Constraint m_constraint;
    std::vector<std::function<void()>> m_ready;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
};
