/*
 * Plays a one-time entrance by putting a graphics effect on the item and running an animation from
 * 0 to 1 that drives it. The effect paints the item shifted down and faded by the progress still
 * missing, so its geometry is untouched. When the animation finishes, the effect is removed. A
 * property on the item remembers that it has had its turn.
 */
#include "kivo/pages/slide_in.h"

#include "kivo/foundation/motion_effect.h"
#include "ui/glass/liquid_surface.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace {

// Draws its widget lifted by the remaining offset and at the reached opacity.
class SlideEffect final : public KivoMotionEffect {
public:
    explicit SlideEffect(QObject* parent) : KivoMotionEffect(parent) {}
    void setProgress(double t) {
        m_t = t;
        update();
    }

protected:
    void draw(QPainter* painter) override {
        // At progress 0.25 the item is drawn 18 pixels below its place, at 1 exactly on it.
        drawMoved(painter, m_t, QTransform::fromTranslate(0, slide_in::kOffset * (1.0 - m_t)));
    }
    // Reaches 24 pixels further down, the farthest the item is drawn from its place; without that
    // its lower edge would be cut off.
    QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(0, 0, 0, slide_in::kOffset); }

private:
    double m_t = 0;
};

}  // namespace

namespace slide_in {

void play(QWidget* item, int index) {
    if (item == nullptr || item->property("zelto_slid_in").toBool()) {
        return;
    }
    // Marked before the checks below, so an item skipped there does not slide in later either.
    item->setProperty("zelto_slid_in", true);
    const int duration = kivo_motion::duration(item, kDurationMs);
    // A widget holds one graphics effect, and setting another would delete the one it has.
    if (duration <= 0 || item->graphicsEffect() != nullptr) {
        return;
    }
    auto* effect = new SlideEffect(item);
    // Named: a picture of the page waits until no entrance is left (the effect goes when it ends).
    effect->setObjectName(QStringLiteral("slide_in"));
    item->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(item);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant& value) { effect->setProgress(value.toDouble()); });
    QPointer<QWidget> target(item);
    QObject::connect(animation, &QVariantAnimation::finished, item, [target] {
        if (target) {
            target->setGraphicsEffect(nullptr);  // drawn directly again, glass and all
        }
    });
    // Index 3 waits 135 ms; index 8 and beyond wait 360 ms.
    const int delay = std::clamp(index, 0, kMaxStaggered) * kStaggerMs;
    animation->setCurrentTime(0);
    // Holds the item at its starting look during the delay, so it does not flash in place first.
    effect->setProgress(0);
    if (delay == 0) {
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    QPointer<QVariantAnimation> later(animation);
    QTimer::singleShot(delay, item, [later] {
        if (later) {
            later->start(QAbstractAnimation::DeleteWhenStopped);
        }
    });
}

}  // namespace slide_in
