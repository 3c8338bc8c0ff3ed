// The small motions of the screens before the workspace.
#include "screens/auth/kit/auth_motion.h"

#include "ui/glass/liquid_surface.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// Draws its widget at the reached opacity and lowered by the rest of its shift.
class RevealEffect final : public QGraphicsEffect {
public:
    RevealEffect(double shift, QObject* parent) : QGraphicsEffect(parent), m_shift(shift) {}
    void setProgress(double t) {
        // Progress starts at 0, so the widget is invisible until the first call; at 1 it is opaque
        // and in place.
        m_t = t;
        update();
    }

protected:
    void draw(QPainter* painter) override {
        // From the source's picture: a widget drawn straight through would paint with a painter of its
        // own and lose this one's opacity.
        QPoint offset;
        const QPixmap picture =
            sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
        painter->save();
        // Multiplied, not replaced, so an opacity already set on the painter still counts: 0.5
        // there and 0.5 here give 0.25.
        painter->setOpacity(painter->opacity() * m_t);
        // With a shift of 20, progress 0.25 draws the picture 15 pixels low and progress 1 draws
        // it in place.
        painter->drawPixmap(QPointF(offset) + QPointF(0, m_shift * (1.0 - m_t)), picture);
        painter->restore();
    }
    // Room for the full shift at every progress, so the rectangle stays constant during the motion
    // and the lowered picture isn't cut off at the bottom.
    QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(0, 0, 0, m_shift); }

private:
    double m_shift;
    double m_t = 0;
};

}  // namespace

namespace auth_motion {

QVariantAnimation* animate(QWidget* owner, int ms, QEasingCurve curve, std::function<void(double)> step,
                           std::function<void()> done) {
    const int duration = kivo_motion::duration(owner, ms);
    // Here `done` has already run by the time the caller gets its null result.
    if (duration <= 0) {
        step(1.0);
        if (done) {
            done();
        }
        return nullptr;
    }
    auto* animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    animation->setEasingCurve(curve);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [step](const QVariant& value) { step(value.toDouble()); });
    if (done) {
        QObject::connect(animation, &QVariantAnimation::finished, owner, done);
    }
    // Sets the starting state before the first tick; fadeOut relies on it, as its effect would
    // otherwise begin invisible.
    step(0.0);
    // The animation deletes itself at its end, so a caller must not keep the returned pointer
    // beyond that.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void reveal(QWidget* widget, int ms, double shift) {
    // A widget holds one graphics effect at a time, so a reveal already playing, or another
    // effect, is left as it is.
    if (widget == nullptr || widget->graphicsEffect() != nullptr) {
        return;
    }
    auto* effect = new RevealEffect(shift, widget);
    effect->setObjectName(QStringLiteral("auth_reveal"));
    widget->setGraphicsEffect(effect);
    const QPointer<QWidget> target(widget);
    animate(
        widget, ms, QEasingCurve::Linear, [effect](double t) { effect->setProgress(t); },
        [target] {
            if (target) {
                // Clearing the effect also deletes it, since the widget owns it.
                target->setGraphicsEffect(nullptr);
            }
        });
}

void fadeOut(QWidget* pane, QWidget* screen, int ms) {
    if (pane == nullptr || screen == nullptr || !pane->isVisible() || pane->width() <= 0 || pane->height() <= 0 ||
        kivo_motion::duration(screen, ms) <= 0) {
        return;
    }
    auto* ghost = new QLabel(screen);
    ghost->setTextFormat(Qt::PlainText);  // it shows a picture, never text
    ghost->setObjectName(QStringLiteral("auth_leaving"));
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn on a clear picture without the pane's own background: what lies under it shows through.
    const qreal ratio = pane->devicePixelRatioF();
    // Sized in device pixels: a 200 × 100 pane at ratio 2 needs a 400 × 200 picture to stay sharp.
    QPixmap picture(pane->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    pane->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    ghost->setPixmap(picture);
    // mapTo needs `screen` to be an ancestor of `pane`.
    ghost->setGeometry(QRect(pane->mapTo(screen, QPoint(0, 0)), pane->size()));
    auto* effect = new RevealEffect(0, ghost);
    ghost->setGraphicsEffect(effect);
    ghost->show();
    ghost->raise();
    // The animation is the ghost's child and is still emitting when this runs, so the ghost goes
    // through deleteLater rather than a direct delete.
    animate(
        ghost, ms, QEasingCurve::Linear, [effect](double t) { effect->setProgress(1.0 - t); },
        [ghost] { ghost->deleteLater(); });
}

}  // namespace auth_motion
