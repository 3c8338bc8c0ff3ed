// The text recorder: a paint device that keeps every text item and app icon drawn on it.
#include "probes/text_recorder.h"

#include "ui/controls/app_icons.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <cmath>

namespace text_recorder {
namespace {

// Draws nothing; keeps every text item with the painter state it was drawn in.
class TextRecordingEngine final : public QPaintEngine {
public:
    // Claiming all features tells QPainter that the engine needs no emulation, so text arrives as
    // text items with its transform and clip still in the painter's state.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnText> texts;
    // Set before a widget paints and copied into each item it draws. As a QPointer it turns null
    // if the widget is destroyed, which is why fitFaults tests the owner before using it.
    QPointer<QWidget> painting;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        const QPainter* p = painter();
        if (p == nullptr || item.text().trimmed().isEmpty()) {
            return;
        }
        // Items arrive in the painting widget's own coordinates; this transform also holds the
        // widget's offset within the rendered root, so mapped boxes of different widgets can be
        // compared.
        const QTransform toDevice = p->deviceTransform();
        DrawnText drawn;
        drawn.owner = painting;
        drawn.text = item.text();
        drawn.font = item.font();
        drawn.brush = p->pen().brush();
        drawn.opacity = p->opacity();
        // The root of the determinant is the mean scale of both axes: doubling both gives 4 and so
        // 2, while a plain rotation gives 1.
        drawn.scale = std::sqrt(std::abs(toDevice.determinant()));
        // The origin lies on the baseline, not at the top. With y 20, ascent 12 and descent 3 the
        // box runs from 8 to 23. Under a rotation mapRect returns the upright rectangle around the
        // turned box.
        drawn.box = toDevice.mapRect(
            QRectF(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        drawn.baseline = toDevice.map(origin).y();
        drawn.visible = drawn.box;
        // The painter reports its clip in logical coordinates, hence the mapping. A clip that is
        // not a rectangle counts by its bounding rectangle.
        if (p->hasClipping()) {
            drawn.painterClip = toDevice.mapRect(p->clipBoundingRect());
            drawn.visible &= *drawn.painterClip;
        }
        // The system clip is already in device coordinates, so it is not mapped. It narrows the
        // visible part but stays out of painterClip, which roomOf reads as a limit set by the
        // drawing code itself.
        if (!systemClip().isEmpty()) {
            drawn.visible &= QRectF(systemClip().boundingRect());
        }
        texts.append(drawn);
    }
};

class TextRecorder final : public QPaintDevice {
public:
    // Taking the widget's resolution keeps fonts sized in points at the same pixel size as on the
    // widget, so the recorded boxes match its layout.
    explicit TextRecorder(const QWidget* like) : m_size(like->size()), m_dpi(like->logicalDpiY()) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void setPainting(QWidget* widget) { m_engine.painting = widget; }
    [[nodiscard]] const QList<DrawnText>& texts() const { return m_engine.texts; }
    // An icon painted through the app's icon set while the recorder renders.
    void recordIcon(const QPainter& painter, const QRectF& box, QStringView name, const QColor& color) {
        if (painter.paintEngine() != &m_engine) {
            return;  // a pixmap made while rendering, not drawn on the page
        }
        // Font, scale and baseline keep their defaults, as an icon has none; a reader has to test
        // the icon flag before using them.
        DrawnText drawn;
        drawn.owner = m_engine.painting;
        drawn.text = QStringLiteral("icon ") + name.toString();
        drawn.icon = true;
        drawn.brush = QBrush(color);
        drawn.opacity = painter.opacity();
        drawn.box = painter.deviceTransform().mapRect(box);
        drawn.visible = drawn.box;
        if (painter.hasClipping()) {
            drawn.painterClip = painter.deviceTransform().mapRect(painter.clipBoundingRect());
            drawn.visible &= *drawn.painterClip;
        }
        m_engine.texts.append(drawn);
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmWidthMM:
                // Millimetres follow from pixels and resolution: 960 pixels at 96 dpi make 254 mm.
                return qRound(m_size.width() * 25.4 / m_dpi);
            case PdmHeightMM:
                return qRound(m_size.height() * 25.4 / m_dpi);
            case PdmNumColors:
                return 0;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return m_dpi;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // The same ratio of 1 in Qt's fixed-point form; the two answers must agree, or
                // coordinates would be scaled.
                return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpi;
    // Mutable because paintEngine() is const yet has to hand out a pointer the painter can change.
    mutable TextRecordingEngine m_engine;
};

// Widgets paint one after the other during a render (a parent, then its children): the last widget
// sent a paint event is the one drawing.
class PaintTracker final : public QObject {
public:
    explicit PaintTracker(TextRecorder* recorder) : m_recorder(recorder) {
        // A filter on the application sees an event before its widget does, so the owner is
        // already set when the widget's first text is drawn.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintTracker() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_recorder->setPainting(static_cast<QWidget*>(watched));
        }
        // Returning false lets the paint event go on to the widget; swallowing it would leave
        // nothing to record.
        return false;
    }

private:
    TextRecorder* m_recorder;
};

}  // namespace

// Rendering is synchronous, so the recording is complete when the constructor returns. The
// recorder is declared first because both the tracker and the observer point to it, and the inner
// block ends their use of it before the texts are taken.
Recording::Recording(QWidget* root) {
    TextRecorder recorder(root);
    {
        const PaintTracker tracker(&recorder);
        app_icons::setPaintObserver(
            [&recorder](const QPainter& painter, const QRectF& box, QStringView name, const QColor& color) {
                recorder.recordIcon(painter, box, name, color);
            });
        root->render(&recorder);
        // The observer holds a reference to the local recorder, so it must be cleared before that
        // goes out of scope.
        app_icons::setPaintObserver({});
    }
    m_texts = recorder.texts();
}

// Intersects the owner's rectangle with each ancestor's below the root, then with the root's own.
// An owner spanning 50 to 250 in a viewport spanning 0 to 120 leaves 50 to 120; with no overlap
// the result is empty.
QRectF shownPart(const QWidget* root, const QWidget* owner) {
    QRectF shown(QPointF(owner->mapTo(root, QPoint(0, 0))), QSizeF(owner->size()));
    for (const QWidget* ancestor = owner->parentWidget(); ancestor != nullptr && ancestor != root;
         ancestor = ancestor->parentWidget()) {
        shown &= QRectF(QPointF(ancestor->mapTo(root, QPoint(0, 0))), QSizeF(ancestor->size()));
    }
    return shown & QRectF(root->rect());
}

// The point is in root's coordinates. childAt gives the innermost visible child there, or null
// where no child lies, which counts as not covered.
bool coveredAt(QWidget* root, const QWidget* owner, QPoint point) {
    const QWidget* top = root->childAt(point);
    if (owner == nullptr || top == nullptr || top == owner) {
        return false;
    }
    // A child of the owner or one of its ancestors belongs to the same branch and does not cover
    // it; a widget from another branch, such as a sheet beside the page, does.
    return !owner->isAncestorOf(top) && !top->isAncestorOf(owner);
}

}  // namespace text_recorder
