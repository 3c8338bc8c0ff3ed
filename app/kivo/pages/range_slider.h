// A range slider with a thumb for each end, from 0 to its bound in equal steps.
#pragma once

#include <QWidget>

class QPainter;

// What moves and how: the pointer drags the nearer thumb (two on one place: the side the pointer is on,
// when the start has room), the keyboard moves the current one (Left and Right as the language reads,
// Up and Down, Page Up and Page Down by ten steps; Tab goes from the start thumb to the end thumb before
// it leaves, Shift+Tab the other way). Each thumb stays on a step and on its side of the other. The track,
// the range between the thumbs and the thumbs are in the primary colour on the divider, read at every
// paint; a ring marks the current thumb while the slider has the focus. What a move reports, and what
// else is drawn, is the owner's (`moved`, `paintEvent`).
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    struct Geometry {
        double trackCentreY = 18;  // the track's middle, from the top
        double inset = 14;         // space at either end of the track
        double ringRadius = 14;    // the current thumb's focus ring
    };
    RangeSlider(const QString& name, double bound, int divisions, Geometry geometry, QWidget* parent = nullptr);

    [[nodiscard]] double start() const { return m_start; }
    [[nodiscard]] double end() const { return m_end; }
    [[nodiscard]] double bound() const { return m_bound; }
    [[nodiscard]] bool dragging() const { return m_dragging; }
    // Moves one thumb to `value` (on a step, on its side of the other) and, when it moved, reports.
    void moveThumb(bool startThumb, double value);

protected:
    // Both ends shown without a report, each clamped into 0..bound.
    void setEnds(double start, double end);
    // A thumb moved (by the pointer, the keyboard or moveThumb).
    virtual void moved() = 0;
    [[nodiscard]] bool startActive() const { return m_startActive; }
    // Whether the keyboard moved the current thumb since the focus came or Tab switched thumbs.
    [[nodiscard]] bool keyed() const { return m_keyed; }
    [[nodiscard]] QRectF track() const;
    [[nodiscard]] double xOf(double value) const;
    // The track, the range and the thumbs.
    void paintSlider(QPainter& painter) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    [[nodiscard]] double valueAt(double x) const;
    double m_bound;
    int m_divisions;
    Geometry m_geometry;
    double m_start = 0;
    double m_end = 0;
    bool m_dragging = false;
    bool m_keyed = false;
    bool m_startActive = true;
};
