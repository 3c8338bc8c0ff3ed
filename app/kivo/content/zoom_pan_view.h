// A pan-and-zoom view over one child (a photo): the child fills the view at scale 1 and grows with the
// zoom, its visible part moved by dragging. The wheel zooms around the pointer, a double click toggles
// between fitted and 2.5 × at the point clicked, and the keys do the same for keyboard users ("+" and
// "-" zoom around the centre, "0" fits again, the arrows pan). Its accessible value is the zoom in %.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <optional>

// The view's rules, kept apart from the widget: the scale (1 = fitted, at most 6) and the content's
// top-left corner in view coordinates, always such that the content covers the whole view.
struct ZoomPan {
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 6.0;
    static constexpr double kDoubleClickScale = 2.5;

    double scale = 1.0;
    QPointF offset;  // x and y ≤ 0
    // The largest scale (kMaxScale unless a view sets its own).
    double maxScale = kMaxScale;

    // Multiplies the scale by `factor` (kept within the bounds) so that the content point under
    // `anchor` stays under it.
    void zoomAt(double factor, QPointF anchor, QSizeF view);
    // Moves the content by `delta` as far as it can go.
    void panBy(QPointF delta, QSizeF view);
    // Fitted: scale 1 at the origin.
    void reset();
    // Keeps the offset within reach after the view changed size.
    void clamp(QSizeF view);
    [[nodiscard]] QSizeF contentSize(QSizeF view) const { return view * scale; }
    [[nodiscard]] bool zoomed() const { return scale > kMinScale + 1e-9; }
};

class ZoomPanView final : public QWidget {
    Q_OBJECT
public:
    // `content` becomes the view's child.
    explicit ZoomPanView(QWidget* content, QWidget* parent = nullptr);

    [[nodiscard]] const ZoomPan& view() const { return m_view; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    // As the controls do: zoom by a factor around the centre, fit again.
    void zoomBy(double factor);
    void fit();
    // The largest zoom (6 × unless set).
    void setMaxScale(double maxScale);

Q_SIGNALS:
    void zoomChanged(double scale);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();

    QWidget* m_content;
    ZoomPan m_view;
    std::optional<QPointF> m_dragFrom;
};
