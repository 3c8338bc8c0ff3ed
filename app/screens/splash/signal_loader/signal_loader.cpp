// The start-up signal loader: an animated route network behind the logo, the status line, a meter, retry.
#include "screens/splash/signal_loader/signal_loader.h"

#include "locale/ui_copy.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

using colors::argb;
using colors::withOpacity;

namespace {

constexpr double kPi = std::numbers::pi;
const QColor kAccent = argb(0xFFFF5A1F);

// The loader speaks the language it was given, through the UI copy table.
QString copyIn(ZeltoSignalLanguage language, const QString& english) {
    return ui_copy::zeltoUiCopy(language == ZeltoSignalLanguage::arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                                english);
}

// The loader's own two texts whose Arabic differs from the app's shared copy of the same English.
QString ownText(ZeltoSignalLanguage language, const QString& english, const QString& arabic) {
    return language == ZeltoSignalLanguage::arabic ? arabic : english;
}

QColor background(bool dark) {
    return argb(dark ? 0xFF0B0B1D : 0xFFF8F8FB);
}

QPainterPath poly(std::initializer_list<QPointF> points, bool closed = false) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        first ? path.moveTo(p) : path.lineTo(p);
        first = false;
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

// The network's fixed drawing, built once: the roads, the blocks, the route and its branches, and the
// route flattened to a polyline with the length at each point, so that a frame finds the dashes and the
// travelling dot by a search instead of measuring the curve again (QPainterPath::percentAtLength).
struct NetworkGeometry {
    QList<QPainterPath> roads;
    QList<QPainterPath> blocks;
    QPainterPath route;
    QPainterPath branchA;
    QPainterPath branchB;
    QPolygonF routePoints;
    std::vector<double> lengthAt;  // lengthAt[i]: the route's length up to routePoints[i]

    [[nodiscard]] double length() const { return lengthAt.empty() ? 0 : lengthAt.back(); }

    // The point at `distance` along the route.
    [[nodiscard]] QPointF pointAt(double distance) const {
        if (routePoints.isEmpty()) {
            return {};
        }
        const auto after = std::upper_bound(lengthAt.begin(), lengthAt.end(), distance);
        if (after == lengthAt.begin()) {
            return routePoints.front();
        }
        if (after == lengthAt.end()) {
            return routePoints.back();
        }
        const auto i = static_cast<qsizetype>(after - lengthAt.begin());
        const double span = lengthAt[i] - lengthAt[i - 1];
        const double f = span > 0 ? (distance - lengthAt[i - 1]) / span : 0;
        return routePoints[i - 1] + f * (routePoints[i] - routePoints[i - 1]);
    }

    // Adds the piece of the route between two lengths to `piece`, as a polyline of its own.
    void appendSegment(QPainterPath& piece, double from, double to) const {
        piece.moveTo(pointAt(from));
        const auto first = std::upper_bound(lengthAt.begin(), lengthAt.end(), from);
        for (auto it = first; it != lengthAt.end() && *it < to; ++it) {
            piece.lineTo(routePoints[static_cast<qsizetype>(it - lengthAt.begin())]);
        }
        piece.lineTo(pointAt(to));
    }
};

const NetworkGeometry& networkGeometry() {
    static const NetworkGeometry geometry = [] {
        NetworkGeometry g;
        g.roads = {
            poly({{8, 124}, {94, 78}, {182, 113}, {252, 65}, {334, 106}, {440, 48}, {529, 88}}),
            poly({{-12, 206}, {90, 150}, {154, 178}, {251, 127}, {363, 170}, {473, 117}, {559, 144}}),
            poly({{-11, 291}, {98, 232}, {166, 270}, {280, 221}, {387, 257}, {503, 211}, {551, 235}}),
            poly({{42, 374}, {115, 326}, {194, 350}, {277, 308}, {362, 337}, {480, 290}, {541, 325}}),
            poly({{93, 77}, {90, 150}, {98, 232}, {115, 326}}),
            poly({{182, 113}, {154, 178}, {166, 270}, {194, 350}}),
            poly({{252, 65}, {251, 127}, {280, 221}, {277, 308}}),
            poly({{334, 106}, {363, 170}, {387, 257}, {362, 337}}),
            poly({{440, 48}, {473, 117}, {503, 211}, {480, 290}}),
            poly({{8, 124}, {45, 175}, {-12, 206}}),
            poly({{363, 170}, {421, 202}, {503, 211}}),
            poly({{98, 232}, {69, 296}, {115, 326}}),
        };
        g.blocks = {
            poly({{119, 133}, {153, 115}, {186, 128}, {176, 155}, {152, 167}, {123, 155}}, true),
            poly({{365, 91}, {392, 78}, {426, 91}, {436, 117}, {392, 137}, {362, 123}}, true),
            poly({{24, 232}, {71, 206}, {81, 232}, {36, 257}}, true),
            poly({{404, 278}, {451, 259}, {478, 277}, {435, 300}}, true),
            poly({{206, 313}, {238, 296}, {259, 309}, {228, 328}}, true),
            poly({{290, 51}, {315, 39}, {345, 53}, {325, 71}}, true),
            poly({{467, 159}, {492, 147}, {517, 156}, {496, 171}}, true),
            poly({{128, 290}, {158, 275}, {178, 289}, {153, 305}}, true),
        };
        g.route.moveTo(37, 273);
        g.route.cubicTo(88, 277, 92, 205, 142, 194);
        g.route.cubicTo(192, 183, 190, 242, 238, 208);
        g.route.cubicTo(286, 174, 295, 130, 350, 132);
        g.route.cubicTo(405, 134, 415, 177, 501, 112);
        g.branchA.moveTo(142, 194);
        g.branchA.cubicTo(177, 160, 195, 109, 243, 107);
        g.branchB.moveTo(350, 132);
        g.branchB.cubicTo(365, 187, 411, 217, 481, 252);
        // Flattened finer than the default (which would show corners on a large window).
        const QList<QPolygonF> flattened = g.route.toSubpathPolygons(QTransform::fromScale(4, 4));
        const QTransform back = QTransform::fromScale(0.25, 0.25);
        g.routePoints = flattened.isEmpty() ? QPolygonF() : back.map(flattened.front());
        double total = 0;
        for (qsizetype i = 0; i < g.routePoints.size(); ++i) {
            if (i > 0) {
                const QPointF step = g.routePoints[i] - g.routePoints[i - 1];
                total += std::hypot(step.x(), step.y());
            }
            g.lengthAt.push_back(total);
        }
        return g;
    }();
    return geometry;
}

// The backdrop's two glows: each a radial gradient from a faint colour (at most 7 % opaque) to nothing.
void paintGlows(QPainter& p, const QSizeF& size, bool dark) {
    const double w = size.width();
    const double h = size.height();
    const QRectF area(QPointF(0, 0), size);
    auto radial = [&](QPointF c, double r, const QColor& color) {
        QRadialGradient g(c, r);
        g.setColorAt(0, color);
        g.setColorAt(1, withOpacity(color, 0));
        // Beyond its radius the gradient pads with its transparent end: its square is the circle.
        p.fillRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r).intersected(area), g);
    };
    radial({0.88 * w, 0.14 * h}, std::max(0.52 * w, 280.0), argb(dark ? 0x10FF5200 : 0x0AFF5200));
    radial({0.06 * w, 0.95 * h}, std::max(0.48 * w, 300.0), argb(dark ? 0x123E4CA3 : 0x075C67E1));
}

// The ground and its glows change by at most a few dozen levels of each channel across the window (one
// level every forty pixels or so), so they are drawn at an eighth of its size and scaled up: within one
// level of the full-size gradients, for a sixtieth of their fills (most of the splash's first frame
// otherwise).
constexpr int kGroundScale = 8;

QImage backdropGround(const QSize& size, bool dark) {
    QImage ground(std::max(1, (size.width() + kGroundScale - 1) / kGroundScale),
                  std::max(1, (size.height() + kGroundScale - 1) / kGroundScale),
                  QImage::Format_ARGB32_Premultiplied);
    ground.fill(background(dark));
    QPainter p(&ground);
    p.scale(1.0 / kGroundScale, 1.0 / kGroundScale);
    paintGlows(p, QSizeF(size), dark);
    return ground;
}

// `ground` is backdropGround's picture for `size`.
void paintBackdrop(QPainter& p, const QSizeF& size, bool dark, const QImage& ground) {
    const double w = size.width();
    const double h = size.height();
    // Each of its pixels repeated over an eighth's square: still within one level of the full-size glows.
    p.drawImage(QRectF(QPointF(0, 0), size), ground, QRectF(0, 0, w / kGroundScale, h / kGroundScale));
    const double cell = std::clamp(w / 3, 112.0, 136.0);
    p.setPen(QPen(argb(dark ? 0x0CADAED6 : 0x0C373555), 0.5));
    for (double x = cell / 2; x < w; x += cell) {
        p.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    for (double y = cell / 2; y < h; y += cell) {
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }
}

void paintNetwork(QPainter& p, const QSizeF& size, double tickerValue, bool dark, bool failed, bool reduce) {
    const double s = std::min(size.width() / 540.0, size.height() / 386.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((size.width() - 540 * s) / 2, (size.height() - 386 * s) / 2);
    p.scale(s, s);
    const double t = signal_loader::phase(tickerValue, reduce);
    const double breathe = 0.5 * std::sin(2 * kPi * t) + 0.5;
    const QColor muted = argb(dark ? 0xFF9191AE : 0xFF9595A6);
    auto stroke = [&](const QColor& c, double width) {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    };
    const NetworkGeometry& geometry = networkGeometry();
    stroke(withOpacity(argb(dark ? 0xFF555777 : 0xFFC7C7D8), 0.18), 1.0);
    for (const QPainterPath& road : geometry.roads) {
        p.drawPath(road);
    }
    stroke(withOpacity(argb(dark ? 0xFF6A668E : 0xFFB3B5C9), 0.2), 1.1);
    for (const QPainterPath& block : geometry.blocks) {
        p.drawPath(block);
    }
    {
        QRadialGradient halo(QPointF(271, 187), 166);
        halo.setColorAt(0, withOpacity(kAccent, failed ? 0.035 : 0.11 + 0.055 * breathe));
        halo.setColorAt(0.6, withOpacity(kAccent, 0.02));
        halo.setColorAt(1, withOpacity(kAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(271, 187), 166, 166);
    }
    const QPainterPath& route = geometry.route;
    stroke(withOpacity(argb(dark ? 0xFF82809F : 0xFFA8ABC2), 0.18), 2.2);
    p.drawPath(route);
    p.drawPath(geometry.branchA);
    p.drawPath(geometry.branchB);
    // The route's glow: a wide faint stroke stands in for the blurred one.
    stroke(withOpacity(kAccent, failed ? 0.008 : 0.02 + 0.025 * breathe), 7);
    p.drawPath(route);
    stroke(withOpacity(kAccent, failed ? 0.08 : 0.28), 2.6);
    const double length = geometry.length();
    const double dashPhase = signal_loader::dashPhase(t, reduce);
    // Every dash in one path: one stroke for all of them.
    QPainterPath dashes;
    for (double d = -dashPhase; d < length; d += 45) {
        const double from = std::max(d, 0.0);
        const double to = std::min(d + 13, length);
        if (to > from) {
            geometry.appendSegment(dashes, from, to);
        }
    }
    p.drawPath(dashes);
    const QPointF nodes[] = {{37, 273}, {142, 194}, {243, 107}, {350, 132}, {481, 252}, {501, 112}};
    for (int i = 0; i < 6; ++i) {
        const bool mutedNode = i == 2 || i == 4;
        const QColor c = mutedNode ? muted : kAccent;
        const double pulse = 0.5 * std::sin(2 * kPi * (1.4 * t + 0.18 * i)) + 0.5;
        const double r = 21 * (0.7 + 0.42 * pulse);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(c, failed ? 0.01 : 0.015 + 0.028 * pulse));
        p.drawEllipse(nodes[i], r, r);
        stroke(withOpacity(c, failed ? 0.05 : 0.08 + 0.15 * pulse), 0.9);
        p.drawEllipse(nodes[i], r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(kAccent, failed ? 0.005 : 0.025));
        p.drawEllipse(nodes[i], 10, 10);
        stroke(withOpacity(c, mutedNode ? 0.32 : 0.66), 1.4);
        p.drawEllipse(nodes[i], 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(mutedNode ? muted : argb(0xFFFF7D3D));
        p.drawEllipse(nodes[i], 3.1, 3.1);
    }
    if (!reduce && !failed && length > 0) {
        const QPointF at = geometry.pointAt(t * length);
        p.setPen(Qt::NoPen);
        QRadialGradient glow(at, 12);
        glow.setColorAt(0, withOpacity(kAccent, 0.16));
        glow.setColorAt(1, withOpacity(kAccent, 0));
        p.setBrush(glow);
        p.drawEllipse(at, 12, 12);
        p.setBrush(withOpacity(argb(0xFFFF6A1D), 0.5));
        p.drawEllipse(at, 4.1, 4.1);
        stroke(withOpacity(argb(0xFFFFE3D2), 0.35), 1.5);
        p.drawEllipse(at, 4.1, 4.1);
    }
    stroke(withOpacity(muted, 0.4), 1.2);
    for (double y : {31.5, 352.0}) {
        p.drawLine(QPointF(270, y - 8), QPointF(270, y + 8));
        p.drawLine(QPointF(261, y), QPointF(279, y));
    }
    p.restore();
}

// The logo's tile in the network's view of `size`: its size, its centre and the boxes around it.
struct LogoTile {
    double width = 0;
    double height = 0;
    QPointF centre;
    [[nodiscard]] QRectF box(double w, double h) const {
        return {centre.x() - w / 2, centre.y() - h / 2, w, h};
    }
};

LogoTile logoTileIn(const QSizeF& size) {
    const double width = std::clamp(0.215 * size.width(), 32.0, 120.0);
    const double height = width * 148.0 / 130.0;
    // The (w + 22) × (h + 22) badge sits a fiftieth of the free height's half above the middle.
    const double freeHeight = std::max(0.0, size.height() - (height + 22));
    return {width, height, QPointF(size.width() / 2.0, size.height() / 2.0 - 0.02 * freeHeight / 2.0)};
}

// The glow and the tilted frame around the logo's tile, and in the light look the tile's own dark ground
// with its shadow, in a view of `size`.
void paintTileFrames(QPainter& p, const QSizeF& size, bool dark) {
    const LogoTile tile = logoTileIn(size);
    const double L = tile.width;
    const double H = tile.height;
    const QPointF centre = tile.centre;
    const auto box = [&tile](double w, double h) { return tile.box(w, h); };
    p.setPen(Qt::NoPen);
    p.setBrush(argb(0x18FF5200));
    p.drawRoundedRect(box(L + 18, 9 + H), 30, 30);
    p.save();
    p.translate(centre);
    p.rotate(0.115 * 180 / kPi);
    p.translate(-centre);
    p.setPen(QPen(argb(0x2BFF5200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box(L + 12, 10 + H), 19, 19);
    p.restore();
    if (!dark) {
        QPainterPath clip;
        clip.addRoundedRect(box(L, H), 14, 14);
        p.fillPath(clip.translated(0, 4), argb(0x25151434));
        p.fillPath(clip, argb(0xFF0B0B1D));
    }
}

}  // namespace

// The network with the logo badge over it, at the aspect ratio 540 : 386.
// The loader's state as both painted parts draw it: progress, theme, failure and reduced motion.
class SignalStateView : public QWidget {
public:
    using QWidget::QWidget;
    void setState(double value, bool dark, bool failed, bool reduce) {
        m_value = value;
        m_dark = dark;
        m_failed = failed;
        m_reduce = reduce;
        stateChanged();
        update();
    }

protected:
    // After every setState, before the repaint it asks for.
    virtual void stateChanged() {}

    double m_value = 0;
    bool m_dark = true;
    bool m_failed = false;
    bool m_reduce = false;
};

class SignalNetworkView final : public SignalStateView {
public:
    SignalNetworkView(const QString& logoAsset, QWidget* parent) : SignalStateView(parent), m_logo(app_assets::pixmap(logoAsset)) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Starts drawing the picture the next paint needs, on one of the pool's threads (see prepareLayer).
    void prepareFrame() { prepareLayer(); }
    // Whether frames follow one another (the loader ticks): only then does a painted frame keep its
    // picture's memory for the next one; at rest (behind the release welcome, say) none is kept.
    void setFramesFollow(bool follow) {
        m_framesFollow = follow;
        if (!follow) {
            m_spare = QImage();
        }
    }

protected:
    void stateChanged() override { prepareLayer(); }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        prepareLayer();
    }

    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        m_spare = QImage();
    }

    void paintEvent(QPaintEvent*) override {
        QImage network = takeLayer();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(QPointF(0, 0), network);
        if (m_framesFollow) {
            m_spare = std::move(network);
        }
        const LogoTile logo = logoTileIn(QSizeF(size()));
        const double L = logo.width;
        const double H = logo.height;
        const auto box = [&logo](double w, double h) { return logo.box(w, h); };
        const QRectF tile = box(L, H);
        if (!m_logo.isNull()) {
            QPainterPath clip;
            clip.addRoundedRect(tile, 14, 14);
            p.save();
            p.setClipPath(clip);
            const QSizeF scaled = QSizeF(m_logo.size()).scaled(tile.size(), Qt::KeepAspectRatio);
            p.drawPixmap(QRectF(tile.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_logo,
                         QRectF(m_logo.rect()));
            p.restore();
        }
        const QRectF badge = box(L + 22, 22 + H);
        const QPointF dot(badge.right() - 7 - 5, badge.bottom() - 9 - 5);
        p.setBrush(argb(0x55FF5200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(dot, 8, 8);
        p.setBrush(kAccent);
        p.setPen(QPen(background(m_dark), 2.5));
        p.drawEllipse(dot, 5, 5);
    }

private:
    // What the network's picture shows.
    struct LayerKey {
        QSize size;
        qreal ratio = 1;
        double value = 0;
        bool dark = true;
        bool failed = false;
        bool reduce = false;
        // Without the logo's picture the tile shows the account icon, drawn with the network.
        bool icon = false;
        bool operator==(const LayerKey&) const = default;
    };
    // A picture being drawn on the pool; the job keeps it alive if the view goes first.
    struct PendingLayer {
        LayerKey key;
        QImage image;
        QSemaphore done;
    };

    [[nodiscard]] LayerKey currentKey() const {
        return {size(), devicePixelRatioF(), m_value, m_dark, m_failed, m_reduce, m_logo.isNull()};
    }

    // Starts drawing the picture the next paint needs, on one of the pool's threads (here, where none is
    // free), so that it is drawn beside whatever this thread does until that paint: the first frame's
    // layout and backdrop, an animation frame's event handling. Large antialiased fills (the network's
    // long thin strokes, the tile's frames) are filled a few hundred spans at a time, and the raster
    // engine hands every such fill to the pool's threads when it is asked from outside the pool: each
    // fill then waits for threads to be made and woken. Asked from inside the pool it fills them itself.
    void prepareLayer() {
        const LayerKey key = currentKey();
        // Not before the loader's layout has given it its size: a picture of a widget's first, arbitrary
        // size (a hundred pixels wide) shrinks the network's dashes to nothing, which the raster engine
        // takes seconds to stroke.
        if (!testAttribute(Qt::WA_Resized) || key.size.isEmpty() || (m_pending && m_pending->key == key)) {
            return;
        }
        auto pending = std::make_shared<PendingLayer>();
        pending->key = key;
        const QSize pixels = (QSizeF(key.size) * key.ratio).toSize();
        if (m_spare.size() == pixels) {
            pending->image = std::exchange(m_spare, QImage());
        }
        m_spare = QImage();
        // Made and cleared on the pool too: a new picture's pages are faulted in there.
        const auto job = [pending, pixels] {
            if (pending->image.isNull()) {
                pending->image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            }
            pending->image.setDevicePixelRatio(pending->key.ratio);
            pending->image.fill(Qt::transparent);
            {
                QPainter painter(&pending->image);
                painter.setRenderHint(QPainter::Antialiasing);
                const QSizeF area(pending->key.size);
                paintNetwork(painter, area, pending->key.value, pending->key.dark, pending->key.failed,
                             pending->key.reduce);
                paintTileFrames(painter, area, pending->key.dark);
                if (pending->key.icon) {
                    const LogoTile logo = logoTileIn(area);
                    const double icon = 0.7 * logo.width;
                    app_icons::paint(painter,
                                     QRectF(logo.centre - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                                     u"account_circle", kAccent);
                }
            }
            pending->done.release();
        };
        m_pending = pending;
        // Qt's pool, not the program's (utils/worker_pool.h), on purpose: a painting job that the raster
        // engine sees outside Qt's pool would have it hand each fill to Qt's threads and wait for them.
        if (!QThreadPool::globalInstance()->tryStart(job)) {
            job();
        }
    }

    // The picture for the view as it is now, once drawn.
    [[nodiscard]] QImage takeLayer() {
        prepareLayer();
        if (!m_pending) {
            return {};
        }
        const std::shared_ptr<PendingLayer> pending = std::exchange(m_pending, nullptr);
        pending->done.acquire();
        return std::move(pending->image);
    }

    std::shared_ptr<PendingLayer> m_pending;
    // The last frame's picture, whose memory the next one is drawn into (none at rest).
    QImage m_spare;
    bool m_framesFollow = false;
    QPixmap m_logo;
};

// The meter: a track with seven ticks and, while running, a sweeping indicator. One accessible element.
class SignalMeter final : public SignalStateView {
public:
    explicit SignalMeter(QWidget* parent) : SignalStateView(parent) {
        setFixedHeight(18);
        accessibility::setRole(this, QAccessible::ProgressBar);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const QRectF strip(0, 1, w, 16);
        const double y = strip.center().y();
        p.setPen(QPen(argb(m_dark ? 0x30ADAED6 : 0x30201F4B), 1.0));
        p.drawLine(QPointF(5, y), QPointF(w - 5, y));
        p.setPen(Qt::NoPen);
        p.setBrush(argb(m_dark ? 0xFF60627F : 0xFF9595A6));
        for (int i = 0; i <= 6; ++i) {
            p.drawEllipse(QPointF(5 + i * (w - 10) / 6, y), 2.2, 2.2);
        }
        if (m_failed) {
            return;
        }
        const double x =
            5 + signal_loader::meterPosition(m_value, m_reduce, layoutDirection() == Qt::RightToLeft) * (w - 10);
        QRadialGradient glow(QPointF(x, y), 7);
        glow.setColorAt(0, withOpacity(kAccent, 0.37));
        glow.setColorAt(1, withOpacity(kAccent, 0));
        p.setBrush(glow);
        p.drawEllipse(QPointF(x, y), 7, 7);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(x, y), 3.5, 3.5);
    }
};

// "Try again": the loader's own text button, a rounded refresh icon of 18 before its label in the
// accent, 18 by 10 inside, on a rounded rectangle of radius 12 with a 1 px border drawn inside its edge.
// On the light ground the accent is taken darker for its label, as far as a text needs to be read.
class SignalRetryButton final : public TapControl {
public:
    SignalRetryButton(const QString& label, QWidget* parent) : TapControl(parent, 0.96), m_label(label) {
        setObjectName(QStringLiteral("signal_retry"));
        setFocusRingRadius(12);
        setAccessibleName(label);
    }

    void setDark(bool dark) {
        m_dark = dark;
        update();
    }

    [[nodiscard]] QColor foreground() const {
        return m_dark ? kAccent : text_contrast::atLeast(kAccent, {background(false)}, text_contrast::kNormalText);
    }

    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(labelFont());
        return {kPadX + kIcon + kGap + metrics.horizontalAdvance(m_label) + kPadX,
                kPadY + std::max(kIcon, metrics.height()) + kPadY};
    }

protected:
    void paintContent(QPainter& p) override {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(argb(0x55FF5200), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QFont font = labelFont();
        p.setFont(font);
        const QColor color = foreground();
        p.setPen(color);
        // The icon and the label centred together, the icon at the start edge.
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        const int textWidth = QFontMetrics(font).horizontalAdvance(m_label);
        const int total = kIcon + kGap + textWidth;
        const int left = (width() - total) / 2;
        const int iconX = rightToLeft ? left + textWidth + kGap : left;
        const int textX = rightToLeft ? left : left + kIcon + kGap;
        app_icons::paint(p, QRectF(iconX, (height() - kIcon) / 2.0, kIcon, kIcon), u"refresh", color);
        p.drawText(QRect(textX, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    static constexpr int kIcon = 18;
    static constexpr int kGap = 8;
    static constexpr int kPadX = 18;
    static constexpr int kPadY = 10;

    static QFont labelFont() { return design::font(design::theme().text.labelLarge); }

    QString m_label;
    bool m_dark = true;
};

// The status line: a new text cross-fades in over the old one in 220 ms (at once while motion is
// reduced or the line is not on screen).
class SignalStatusLine final : public QLabel {
public:
    explicit SignalStatusLine(QWidget* parent) : QLabel(parent), m_fade(new FrameAnimation(kFade, this)) {
        m_fade->setValue(1.0);
        connect(m_fade, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        connect(m_fade, &FrameAnimation::completed, this, [this] {
            m_previous.clear();
            update();
        });
    }

    void showText(const QString& next, bool animate) {
        if (next == text()) {
            return;
        }
        if (animate && isVisible() && !text().isEmpty()) {
            m_previous = text();
            m_fade->setValue(0.0);
            m_fade->forward();
        } else {
            m_previous.clear();
            m_fade->setValue(1.0);
        }
        setText(next);
    }

    [[nodiscard]] bool isFading() const { return m_fade->isRunning(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const QRect box = contentsRect();
        const int flags = int(alignment()) | Qt::TextWordWrap;
        const double shown = m_fade->value();
        if (!m_previous.isEmpty() && shown < 1.0) {
            p.setOpacity(1.0 - shown);
            p.drawText(box, flags, m_previous);
        }
        p.setOpacity(shown);
        p.drawText(box, flags, text());
    }

private:
    static constexpr std::chrono::milliseconds kFade{220};
    FrameAnimation* m_fade;
    QString m_previous;
};

ZeltoSignalLoader::ZeltoSignalLoader(const ZeltoSignalController* state, ZeltoSignalTheme theme,
                                     ZeltoSignalLanguage language, std::function<void()> onRetry,
                                     QWidget* secondaryAction, const QString& logoAsset, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_language(language), m_onRetry(std::move(onRetry)),
      m_secondary(secondaryAction), m_ticker(new FrameAnimation(std::chrono::milliseconds(4900), this)) {
    const bool arabic = language == ZeltoSignalLanguage::arabic;
    setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // The backdrop covers every pixel: nothing beneath is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 16, 0, 16);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_network = new SignalNetworkView(logoAsset, this);
    m_column->addWidget(m_network, 0, Qt::AlignHCenter);
    m_column->addSpacing(22);
    m_status = new SignalStatusLine(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setContentsMargins(20, 0, 20, 0);
    m_column->addWidget(m_status);
    m_column->addSpacing(18);
    m_meter = new SignalMeter(this);
    m_meter->setAccessibleName(copyIn(language, QStringLiteral("ZELTO loading")));
    m_column->addWidget(m_meter, 0, Qt::AlignHCenter);
    m_column->addSpacing(18);
    // "Try again", and below it the secondary action handed in, each at its own size.
    auto* retry = new SignalRetryButton(
        ownText(language, QStringLiteral("Try again"), QStringLiteral("إعادة المحاولة")), this);
    retry->setDark(theme == ZeltoSignalTheme::dark);
    connect(retry, &TapControl::tapped, this, [this] {
        if (m_onRetry) {
            m_onRetry();
        }
    });
    m_retry = retry;
    m_actions = new QVBoxLayout();
    m_actions->setSpacing(0);
    m_actions->addWidget(retry, 0, Qt::AlignHCenter);
    if (m_secondary != nullptr) {
        m_secondary->setParent(this);
        m_actions->addWidget(m_secondary, 0, Qt::AlignHCenter);
    }
    m_column->addLayout(m_actions);
    m_column->setAlignment(m_actions, Qt::AlignHCenter);
    // The actions are measured when they first show (after a failure): their labels are no part of
    // the first frame.
    m_column->addStretch(1);
    connect(m_ticker, &FrameAnimation::valueChanged, this, [this](double value) {
        const bool failed = hasFailed();
        const bool dark = m_theme == ZeltoSignalTheme::dark;
        m_network->setState(value, dark, failed, reduceMotion());
        m_meter->setState(value, dark, failed, reduceMotion());
    });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { onStateChanged(); });
    setState(state);
}

void ZeltoSignalLoader::prepareFirstFrame(QSize size) {
    resize(size);
    relayout();
    m_network->prepareFrame();
}

void ZeltoSignalLoader::setState(const ZeltoSignalController* state) {
    if (m_state == state) {
        return;
    }
    m_stateSubscription.reset();
    m_state = state;
    if (m_state) {
        m_stateSubscription = m_state->onChanged([this] { onStateChanged(); });
    }
    onStateChanged();
}

void ZeltoSignalLoader::setRetry(std::function<void()> onRetry) {
    m_onRetry = std::move(onRetry);
}

void ZeltoSignalLoader::setSecondaryAction(QWidget* action) {
    if (action == m_secondary) {
        return;
    }
    delete m_secondary;
    m_secondary = action;
    if (m_secondary != nullptr) {
        m_secondary->setParent(this);
        m_actions->addWidget(m_secondary, 0, Qt::AlignHCenter);
    }
    onStateChanged();
}

void ZeltoSignalLoader::setTheme(ZeltoSignalTheme theme) {
    if (m_theme == theme) {
        return;
    }
    m_theme = theme;
    onStateChanged();
    update();
}

bool ZeltoSignalLoader::hasFailed() const {
    return m_state && m_state->hasError();
}

bool ZeltoSignalLoader::reduceMotion() const {
    return DesignContext::instance().animationsDisabled();
}

QString ZeltoSignalLoader::statusText() const {
    if (!m_state) {
        return {};
    }
    return signal_loader::statusText(m_state->stage(), m_state->message(), m_state->hasError(),
                                     m_language == ZeltoSignalLanguage::arabic);
}

bool ZeltoSignalLoader::isTicking() const {
    return m_ticker->isRunning();
}

double ZeltoSignalLoader::phase() const {
    return signal_loader::phase(m_ticker->value(), reduceMotion());
}

bool ZeltoSignalLoader::showsRetry() const {
    return m_retry->isVisibleTo(this);
}

bool ZeltoSignalLoader::statusFading() const {
    return m_status->isFading();
}

signal_loader::Layout ZeltoSignalLoader::currentLayout() const {
    return signal_loader::layout(width(), height(), hasFailed());
}

void ZeltoSignalLoader::onStateChanged() {
    const bool failed = hasFailed();
    const QString text = statusText();
    m_status->showText(text, !reduceMotion());
    accessibility::announce(m_status, text);
    accessibility::setValue(m_meter, failed ? text : ownText(m_language, QStringLiteral("In progress"), QStringLiteral("جارٍ التحميل")));
    m_retry->setDark(m_theme == ZeltoSignalTheme::dark);
    m_retry->setVisible(failed);
    if (m_secondary != nullptr) {
        m_secondary->setVisible(failed);
    }
    const bool dark = m_theme == ZeltoSignalTheme::dark;
    m_network->setState(m_ticker->value(), dark, failed, reduceMotion());
    m_meter->setState(m_ticker->value(), dark, failed, reduceMotion());
    relayout();
    syncTicker();
}

void ZeltoSignalLoader::syncTicker() {
    const bool failed = hasFailed();
    // Nothing to show without a state (its owner has let it go): the ticker rests.
    const bool runs = m_state != nullptr && !m_state->awaitsUser() &&
                      signal_loader::tickerRuns(failed, reduceMotion(), DesignContext::instance().environment().appResumed,
                                                isVisible());
    m_network->setFramesFollow(runs);
    if (runs) {
        m_ticker->repeat();
    } else if (m_ticker->isRunning()) {
        m_ticker->stop();
    }
}

void ZeltoSignalLoader::relayout() {
    const signal_loader::Layout l = currentLayout();
    const int networkWidth = int(l.networkWidth);
    m_network->setFixedSize(networkWidth, int(networkWidth * 386.0 / 540.0));
    QFont font = m_status->font();
    font.setPixelSize(int(std::lround(l.statusSize)));
    font.setWeight(QFont::Normal);
    m_status->setFont(font);
    QPalette pal = m_status->palette();
    pal.setColor(QPalette::WindowText, argb(m_theme == ZeltoSignalTheme::dark ? 0xFF9A99B7 : 0xFF66647D));
    m_status->setPalette(pal);
    m_meter->setFixedWidth(int(l.meterWidth));
    if (auto* gap = m_column->itemAt(m_column->indexOf(m_network) + 1); gap && gap->spacerItem()) {
        gap->spacerItem()->changeSize(1, int(l.gapAfterNetwork));
    }
    if (auto* gap = m_column->itemAt(m_column->indexOf(m_status) + 1); gap && gap->spacerItem()) {
        gap->spacerItem()->changeSize(1, int(l.gapAfterStatus));
    }
    m_column->invalidate();
}

void ZeltoSignalLoader::ensureGround() {
    const bool dark = m_theme == ZeltoSignalTheme::dark;
    if (m_ground.isNull() || m_groundSize != size() || m_groundDark != dark) {
        m_ground = backdropGround(size(), dark);
        m_groundSize = size();
        m_groundDark = dark;
    }
}

void ZeltoSignalLoader::paintEvent(QPaintEvent* event) {
    // Painted straight into the window, clipped to what needs it: no full-window image is kept (it
    // cost a second copy of the window in memory and a pass of its own before the first frame).
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    ensureGround();
    paintBackdrop(painter, QSizeF(size()), m_theme == ZeltoSignalTheme::dark, m_ground);
}

void ZeltoSignalLoader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ZeltoSignalLoader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncTicker();
}

void ZeltoSignalLoader::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    syncTicker();
}
