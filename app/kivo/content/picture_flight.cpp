// A picture that flies from one page into the next.
#include "kivo/content/picture_flight.h"

#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/design_context.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace picture_flight {
namespace {

std::optional<Departure>& waiting() {
    static std::optional<Departure> departure;
    return departure;
}

// Bumped by every departure: the drop queued for an older one leaves a newer one alone.
int& departures() {
    static int count = 0;
    return count;
}

// The flying picture: the image cropped to fill its own box, its corners rounded by `radius`.
class FlyingPicture final : public QWidget {
public:
    FlyingPicture(Departure departure, QWidget* parent) : QWidget(parent), m_departure(std::move(departure)) {
        setObjectName(QStringLiteral("picture_flight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setRadius(double radius) {
        m_radius = radius;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_radius > 0.5) {
            QPainterPath outline;
            outline.addRoundedRect(QRectF(rect()), m_radius, m_radius);
            painter.setClipPath(outline);
        }
        if (width() <= 0 || height() <= 0) {
            return;
        }
        const QImage& image = m_departure.image;
        if (image.isNull()) {
            painter.fillRect(rect(), m_departure.fill);
            app_icons::paint(painter, QRectF(QPointF(rect().center()) - QPointF(19, 19), QSizeF(38, 38)), m_departure.icon,
                             m_departure.ink);
            return;
        }
        const QSizeF source = image.deviceIndependentSize();
        const double scale = std::max(width() / source.width(), height() / source.height());
        const QSizeF shown(width() / scale, height() / scale);
        const QRectF crop(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
        const qreal ratio = image.devicePixelRatio();
        painter.drawImage(QRectF(rect()), image, QRectF(crop.topLeft() * ratio, crop.size() * ratio));
    }

private:
    Departure m_departure;
    double m_radius = 0;
};

}  // namespace

void depart(Departure departure) {
    waiting() = std::move(departure);
    const int mine = ++departures();
    if (QCoreApplication::instance() != nullptr) {
        QTimer::singleShot(0, QCoreApplication::instance(), [mine] {
            if (departures() == mine) {
                waiting().reset();
            }
        });
    }
}

std::optional<Departure> take(const QString& tag) {
    std::optional<Departure>& departure = waiting();
    if (!departure || departure->tag != tag) {
        return std::nullopt;
    }
    return std::exchange(departure, std::nullopt);
}

Frame frameAt(const QRectF& from, double fromRadius, const QRectF& to, double t) {
    static const QEasingCurve curve = [] {
        QEasingCurve eased(QEasingCurve::BezierSpline);
        eased.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
        return eased;
    }();
    const double e = curve.valueForProgress(std::clamp(t, 0.0, 1.0));
    const auto mix = [e](double a, double b) { return a + (b - a) * e; };
    return Frame{QRectF(QPointF(mix(from.left(), to.left()), mix(from.top(), to.top())),
                        QSizeF(mix(from.width(), to.width()), mix(from.height(), to.height()))),
                 mix(fromRadius, 0.0)};
}

QWidget* fly(const Departure& departure, QWidget* target, std::chrono::milliseconds duration) {
    // A target that paints through an effect of its own is left as it is.
    if (target == nullptr || target->graphicsEffect() != nullptr ||
        (departure.image.isNull() && departure.icon.isEmpty()) || departure.from.isEmpty() ||
        duration.count() <= 0 || DesignContext::instance().animationsDisabled()) {
        return nullptr;
    }
    // The target may not be laid out yet (its page was just built): each frame finds where it stands.
    QWidget* window = target->window();
    auto* picture = new FlyingPicture(departure, window);
    // The target draws nothing under the flight, but stays shown: it is laid out and sized, and loads
    // what it shows (a picture that loads when it is given its size would start only at the landing).
    QPointer<QWidget> hidden(target);
    auto* unseen = new QGraphicsOpacityEffect(target);
    unseen->setOpacity(0.0);
    target->setGraphicsEffect(unseen);
    const QRectF from(window->mapFromGlobal(departure.from.topLeft()), QSizeF(departure.from.size()));
    const double radius = departure.radius;
    const auto place = [picture, hidden, window, from, radius](double t) {
        if (!hidden) {
            return;
        }
        const QRectF to(hidden->mapTo(window, QPoint(0, 0)), QSizeF(hidden->size()));
        const Frame frame = frameAt(from, radius, to, t);
        picture->setGeometry(frame.box.toAlignedRect());
        picture->setRadius(frame.radius);
    };
    place(0);
    picture->show();
    picture->raise();
    auto* motion = new FrameAnimation(duration, picture);
    QObject::connect(motion, &FrameAnimation::valueChanged, picture, place);
    const auto land = [picture, hidden] {
        if (hidden) {
            hidden->setGraphicsEffect(nullptr);
        }
        picture->hide();
        picture->deleteLater();
    };
    QObject::connect(motion, &FrameAnimation::completed, picture, land);
    // A target that goes (its page rebuilt it) ends the flight where it is.
    QObject::connect(target, &QObject::destroyed, picture, [picture] {
        picture->hide();
        picture->deleteLater();
    });
    motion->forward();
    return picture;
}

}  // namespace picture_flight
