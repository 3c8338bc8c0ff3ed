// The contrast check: every text and icon a page draws, against the pixels behind it.
#include "ui/controls/contrast_probe.h"

#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace contrast_probe {
namespace {

struct DrawnText {
    QPointer<QWidget> owner;  // the widget whose paint event drew it
    QString text;
    bool icon = false;  // an icon of the app's set: 3:1 against its background, like large text
    QFont font;
    QBrush brush;
    double opacity = 1.0;
    double scale = 1.0;
    QRectF box;      // device coordinates
    QRectF visible;  // the box within the clip
};

// Draws nothing; keeps every text item with the painter state it was drawn in.
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnText> texts;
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
        const QTransform toDevice = p->deviceTransform();
        DrawnText drawn;
        drawn.owner = painting;
        drawn.text = item.text();
        drawn.font = item.font();
        drawn.brush = p->pen().brush();
        drawn.opacity = p->opacity();
        drawn.scale = std::sqrt(std::abs(toDevice.determinant()));
        drawn.box = toDevice.mapRect(
            QRectF(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        drawn.visible = drawn.box;
        if (p->hasClipping()) {
            drawn.visible &= toDevice.mapRect(p->clipBoundingRect());
        }
        if (!systemClip().isEmpty()) {
            drawn.visible &= QRectF(systemClip().boundingRect());
        }
        texts.append(drawn);
    }
};

class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget* like) : m_size(like->size()), m_dpi(like->logicalDpiY()) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void setPainting(QWidget* widget) { m_engine.painting = widget; }
    [[nodiscard]] const QList<DrawnText>& texts() const { return m_engine.texts; }
    // An icon painted through the app's icon set while the recorder renders.
    void recordIcon(const QPainter& painter, const QRectF& box, QStringView name, const QColor& color) {
        if (painter.paintEngine() != &m_engine) {
            return;  // a pixmap made while rendering, not drawn on the page
        }
        DrawnText drawn;
        drawn.owner = m_engine.painting;
        drawn.text = QStringLiteral("icon ") + name.toString();
        drawn.icon = true;
        drawn.brush = QBrush(color);
        drawn.opacity = painter.opacity();
        drawn.box = painter.deviceTransform().mapRect(box);
        drawn.visible = drawn.box;
        if (painter.hasClipping()) {
            drawn.visible &= painter.deviceTransform().mapRect(painter.clipBoundingRect());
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
                return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpi;
    mutable TextRecordingEngine m_engine;
};

// Widgets paint one after the other during a render (a parent, then its children): the last widget
// sent a paint event is the one drawing.
class PaintTracker final : public QObject {
public:
    explicit PaintTracker(TextRecorder* recorder) : m_recorder(recorder) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintTracker() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_recorder->setPainting(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    TextRecorder* m_recorder;
};

// Another widget on top of the text at `point` (a sheet and its scrim over the page): the text is
// not part of what the user works with now.
// The part of `owner` its ancestors up to `root` let show, in root's coordinates: a scroll area's
// viewport cuts what lies past its edge even where the recorded painter had no clip.
QRectF shownPart(const QWidget* root, const QWidget* owner) {
    QRectF shown(QPointF(owner->mapTo(root, QPoint(0, 0))), QSizeF(owner->size()));
    for (const QWidget* ancestor = owner->parentWidget(); ancestor != nullptr && ancestor != root;
         ancestor = ancestor->parentWidget()) {
        shown &= QRectF(QPointF(ancestor->mapTo(root, QPoint(0, 0))), QSizeF(ancestor->size()));
    }
    return shown & QRectF(root->rect());
}

bool coveredAt(QWidget* root, const QWidget* owner, QPoint point) {
    const QWidget* top = root->childAt(point);
    if (owner == nullptr || top == nullptr || top == owner) {
        return false;
    }
    return !owner->isAncestorOf(top) && !top->isAncestorOf(owner);
}

int channelDistance(QRgb a, const QColor& b) {
    return std::max(
        {std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

// The most common colour among `pixels`, by buckets of 16 levels a channel; the bucket's mean.
QColor dominant(const QList<QRgb>& pixels) {
    struct Bucket {
        int count = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<int, Bucket> buckets;
    int bestKey = -1;
    int bestCount = 0;
    for (const QRgb px : pixels) {
        const int key = ((qRed(px) >> 4) << 8) | ((qGreen(px) >> 4) << 4) | (qBlue(px) >> 4);
        Bucket& bucket = buckets[key];
        ++bucket.count;
        bucket.r += qRed(px);
        bucket.g += qGreen(px);
        bucket.b += qBlue(px);
        if (bucket.count > bestCount) {
            bestCount = bucket.count;
            bestKey = key;
        }
    }
    const Bucket& best = buckets[bestKey];
    return QColor(int(best.r / best.count), int(best.g / best.count), int(best.b / best.count));
}

// How far a pixel may stray from the line between a background and an ink and still count as the ink
// blended into it (an antialiased edge, a faint gradient behind).
constexpr int kOffTheBlend = 24;

// The share of a text's or an icon's drawn pixels that must reach the colour it is judged in: its
// strokes' cores. Antialiased edges do not lower it (a stroke a pixel wide or more reaches the ink
// along its middle), but a stroke thinner than a pixel never does and is seen lighter than its ink (a
// thin face at a small size).
constexpr double kStrokeCore = 0.1;
// The icon that is all a control shows (an icon button) is what tells the user the control is there,
// and a text smaller than kSmallText is a shape more than letters: each is seen in the colour most of
// its drawn pixels show. Dots, hairlines and letters a pixel or two across are mostly edge, and read
// paler than their ink.
constexpr double kWholeShape = 0.5;
constexpr double kSmallText = 9.0;

struct Seen {
    QColor color;       // the ink as far as `core` of the drawn pixels reach it, over the background
    // Whether the strokes show at all: their strongest tenth reach half the ink. A text or icon under
    // another drawing (a toast over the header) leaves only a stray pixel or two on the blend.
    bool shown = false;
};

// How `ink` drawn over `background` shows in `samples` (a text's or an icon's box): of the pixels that
// blend the two, the blend reached by the strongest `core` share of them.
Seen seenInk(const QList<QRgb>& samples, const QColor& background, const QColor& ink, double core) {
    const int dr = ink.red() - background.red();
    const int dg = ink.green() - background.green();
    const int db = ink.blue() - background.blue();
    const double length2 = double(dr * dr + dg * dg + db * db);
    if (length2 < 1.0) {
        return {ink, true};
    }
    QList<double> blends;
    for (const QRgb px : samples) {
        const int pr = qRed(px) - background.red();
        const int pg = qGreen(px) - background.green();
        const int pb = qBlue(px) - background.blue();
        const double t = (pr * dr + pg * dg + pb * db) / length2;
        const double er = pr - t * dr;
        const double eg = pg - t * dg;
        const double eb = pb - t * db;
        if (t >= 0.1 && er * er + eg * eg + eb * eb <= kOffTheBlend * kOffTheBlend) {
            blends.append(std::min(t, 1.0));
        }
    }
    if (blends.isEmpty()) {
        return {background, false};
    }
    std::sort(blends.begin(), blends.end(), std::greater<>());
    const double t = blends[qsizetype(double(blends.size() - 1) * core)];
    const QColor seen(int(std::lround(background.red() + dr * t)),
                      int(std::lround(background.green() + dg * t)),
                      int(std::lround(background.blue() + db * t)));
    return {seen, blends[qsizetype(double(blends.size() - 1) * kStrokeCore)] >= 0.5};
}

// A text with no letter and no digit (a separator dot, a bracket cut off its words) is not read.
bool readable(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

double pixelSizeOf(const QFont& font, int dpi) {
    return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF() * dpi / 72.0;
}

}  // namespace

QList<ContrastFault> contrastFaults(QWidget* root, const QImage& shot) {
    TextRecorder recorder(root);
    {
        const PaintTracker tracker(&recorder);
        app_icons::setPaintObserver([&recorder](const QPainter& painter, const QRectF& box, QStringView name,
                                                const QColor& color) { recorder.recordIcon(painter, box, name, color); });
        root->render(&recorder);
        app_icons::setPaintObserver({});
    }
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const double dpr = shot.devicePixelRatio();
    // Controls whose only face is an icon: they take the keyboard focus, and neither they nor a child of
    // theirs (a row's label) draw a text.
    QSet<const QWidget*> labelled;
    for (const DrawnText& drawn : recorder.texts()) {
        if (!drawn.icon && readable(drawn.text)) {
            for (const QWidget* widget = drawn.owner; widget != nullptr; widget = widget->parentWidget()) {
                labelled.insert(widget);
                if (widget == root) {
                    break;
                }
            }
        }
    }
    const auto iconOnlyControl = [&labelled](const QWidget* owner) {
        return owner != nullptr && (owner->focusPolicy() & Qt::TabFocus) != 0 && !labelled.contains(owner);
    };
    QList<ContrastFault> faults;
    for (DrawnText drawn : recorder.texts()) {
        if (drawn.owner != nullptr && root->isAncestorOf(drawn.owner)) {
            drawn.visible &= shownPart(root, drawn.owner);
        }
        if (drawn.visible.isEmpty() ||
            drawn.visible.width() * drawn.visible.height() < 0.4 * drawn.box.width() * drawn.box.height()) {
            continue;  // clipped away (scrolled out, behind a viewport edge)
        }
        if (drawn.owner != nullptr && !drawn.owner->isEnabled()) {
            continue;  // inactive controls are exempt
        }
        if (!drawn.icon && !readable(drawn.text)) {
            continue;
        }
        if (coveredAt(root, drawn.owner, drawn.visible.center().toPoint())) {
            continue;
        }
        const QRect pixels =
            QRectF(drawn.visible.topLeft() * dpr, drawn.visible.size() * dpr).toAlignedRect() & image.rect();
        if (pixels.width() < 2 || pixels.height() < 4) {
            continue;
        }
        QList<QRgb> samples;
        samples.reserve(pixels.width() * pixels.height());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                samples.append(line[x]);
            }
        }
        if (drawn.icon && drawn.brush.style() == Qt::SolidPattern) {
            // A filled icon may cover most of its box: what is behind it is what is not its colour.
            const QColor pen = drawn.brush.color();
            QList<QRgb> behind;
            for (const QRgb px : samples) {
                if (channelDistance(px, pen) > 12) {
                    behind.append(px);
                }
            }
            if (behind.size() < samples.size() / 5) {
                continue;
            }
            const QColor background = dominant(behind);
            const QColor ink = text_contrast::over(
                QColor(pen.red(), pen.green(), pen.blue(), int(pen.alpha() * drawn.opacity)), background);
            const Seen seen =
                seenInk(samples, background, ink, iconOnlyControl(drawn.owner) ? kWholeShape : kStrokeCore);
            const QColor foreground = seen.color;
            const double ratio = text_contrast::ratio(foreground, background);
            const bool shown = seen.shown;
            if (shown && ratio + 1e-6 < text_contrast::kLargeText) {
                faults.append(
                    {drawn.text, foreground, background, ratio, text_contrast::kLargeText, drawn.box, ink});
            }
            continue;
        }
        const QColor background = dominant(samples);
        QColor foreground;
        QColor ink;
        if (drawn.brush.style() == Qt::SolidPattern) {
            QColor pen = drawn.brush.color();
            pen.setAlphaF(float(pen.alphaF() * drawn.opacity));
            if (pen.alphaF() < 0.05F) {
                continue;  // drawn to measure, not to be read
            }
            ink = text_contrast::over(pen, background);
            const double size = pixelSizeOf(drawn.font, root->logicalDpiY()) * drawn.scale;
            const Seen seen =
                seenInk(samples, background, ink, size < kSmallText ? kWholeShape : kStrokeCore);
            if (!seen.shown) {
                continue;  // painted over by something drawn later (a sheet, a scrim)
            }
            foreground = seen.color;
        } else {
            // A gradient or textured pen: the drawn pixel that stands out most from the background.
            double best = 0.0;
            for (const QRgb px : samples) {
                const double r = text_contrast::ratio(QColor(px), background);
                if (r > best) {
                    best = r;
                    foreground = QColor(px);
                }
            }
            ink = foreground;
        }
        const double ratio = text_contrast::ratio(foreground, background);
        const double required = text_contrast::required(
            pixelSizeOf(drawn.font, root->logicalDpiY()) * drawn.scale, drawn.font.weight());
        if (ratio + 1e-6 < required) {
            const bool known = std::any_of(faults.begin(), faults.end(), [&](const ContrastFault& f) {
                return f.text == drawn.text && f.box.intersects(drawn.box);
            });
            if (!known) {
                faults.append({drawn.text, foreground, background, ratio, required, drawn.box, ink});
            }
        }
    }
    return faults;
}

}  // namespace contrast_probe
