// A visible marker or cluster of a map view as a control of its own: what screen readers read, Tab
// walks and Enter (or a script's click) presses. It paints nothing and lets the pointer through to
// the map, which draws and hit-tests the markers itself.
#pragma once

#include <QWidget>

#include <cstdint>

class MapView;

class MapMarkerProxy final : public QWidget {
    Q_OBJECT

public:
    explicit MapMarkerProxy(MapView* map);

    void bindMarker(int markerIndex, const QString& name, const QString& tooltip);
    void bindCluster(std::int64_t clusterId, const QString& name);
    // Speaks for no marker: a proxy put aside presses nothing when a client that kept it presses it.
    void unbind();
    [[nodiscard]] int markerIndex() const { return m_markerIndex; }
    [[nodiscard]] std::int64_t clusterId() const { return m_clusterId; }

    Q_INVOKABLE void activate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    MapView* m_map;
    int m_markerIndex = -1;
    std::int64_t m_clusterId = -1;
};
