// The employee pages' row entrances.
#include "screens/employee/entrance_motion.h"

#include "ui/glass/liquid_surface.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>

namespace entrance_motion {

// Depends on its arguments alone, so play can ask for any moment. With a fade of 200, a delay of
// 100 and a slide of 200 from 12: at 100 the look is 0 and 12; at 200 the linear fade is 0.5 and
// the curve 0.875, leaving an offset of 1.5; at 300 it is 1 and 0.
Look at(const Timing& timing, int elapsedMs) {
    const int since = elapsedMs - timing.delayMs;
    if (since <= 0) {
        // A part without a duration is already at its end while the delay runs.
        return Look{timing.fadeMs > 0 ? 0.0 : 1.0, timing.slideMs > 0 ? timing.slideFrom : 0.0};
    }
    Look look;
    if (timing.fadeMs > 0) {
        const double share = std::clamp(static_cast<double>(since) / timing.fadeMs, 0.0, 1.0);
        look.opacity = timing.fadeEasesOut ? QEasingCurve(QEasingCurve::OutCubic).valueForProgress(share) : share;
    }
    // Once the slide's time is up the offset keeps its default of exactly 0.
    if (timing.slideMs > 0 && since < timing.slideMs) {
        const double share = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(static_cast<double>(since) / timing.slideMs);
        look.offset = timing.slideFrom * (1.0 - share);
    }
    return look;
}

// Fade and slide start together, so they overlap: delay 100, fade 200 and slide 300 make 400.
int totalMs(const Timing& timing) { return timing.delayMs + std::max(timing.fadeMs, timing.slideMs); }

namespace {

// Draws its widget at the entrance's opacity and offset.
class EntranceEffect final : public QGraphicsEffect {
public:
    explicit EntranceEffect(QObject* parent) : QGraphicsEffect(parent) {}
    void setLook(const Look& look) {
        if (look == m_look) {
            return;
        }
        m_look = look;
        // The offset changes the area drawn, so the new bounds are announced along with the
        // repaint.
        updateBoundingRect();
        update();
    }
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override {
        // Grows only towards the offset: 12 adds 12 at the bottom, -12 adds 12 at the top. Without
        // it the shifted picture would be cut off.
        return rect.adjusted(0, std::min(0.0, m_look.offset), 0, std::max(0.0, m_look.offset));
    }

protected:
    void draw(QPainter* painter) override {
        if (m_look.opacity <= 0.0) {
            return;
        }
        QPoint origin;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
        painter->save();
        painter->setOpacity(painter->opacity() * m_look.opacity);
        // Only the picture moves; the row's geometry and its layout stay as they are.
        painter->drawPixmap(QPointF(origin) + QPointF(0, m_look.offset), pixmap);
        painter->restore();
    }

private:
    Look m_look{0, 0};
};

}  // namespace

void play(QWidget* row, const Timing& timing) {
    if (!row || totalMs(timing) <= 0 || kivo_motion::reduceMotion(row)) {
        return;
    }
    auto* effect = new EntranceEffect(row);
    // Set before the first tick, since the effect starts transparent and a row that only slides
    // must be visible at once.
    effect->setLook(at(timing, 0));
    // The row takes ownership and deletes any effect it had, so an earlier entrance can lose its
    // effect while its animation still runs; hence the guarded pointers below.
    row->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(row);
    animation->setStartValue(0);
    // The value runs evenly from 0 to the duration, so it is the elapsed milliseconds; all easing
    // happens in at().
    animation->setEndValue(totalMs(timing));
    animation->setDuration(totalMs(timing));
    QPointer<EntranceEffect> drawn(effect);
    QObject::connect(animation, &QVariantAnimation::valueChanged, row, [drawn, timing](const QVariant& value) {
        if (drawn) {
            drawn->setLook(at(timing, value.toInt()));
        }
    });
    QPointer<QWidget> target(row);
    QObject::connect(animation, &QVariantAnimation::finished, row, [target, drawn] {
        // Removes only its own effect, as a later play may have put another on the row.
        if (target && drawn && target->graphicsEffect() == drawn.data()) {
            target->setGraphicsEffect(nullptr);
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace entrance_motion
