#include "screens/intelligence_map/canvas/map_header_chrome.h"

#include <QEasingCurve>
#include <QFrame>
#include <QScrollArea>
#include <QVariantAnimation>

namespace map_header_chrome {

QScrollArea* headerArea(QWidget* parent, const QString& objectName) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->viewport()->setAutoFillBackground(false);
    area->hide();
    return area;
}

QVariantAnimation* collapseAnimation(QObject* parent, std::function<void(double shown)> shown) {
    auto* animation = new QVariantAnimation(parent);
    animation->setDuration(240);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Only the values of a run: a stopped animation reports a new current value when its start or end value
    // is set (at the end of the run before, the new end value), which would fold the header for a frame.
    QObject::connect(animation, &QVariantAnimation::valueChanged, parent,
                     [animation, shown = std::move(shown)](const QVariant& value) {
                         if (animation->state() == QAbstractAnimation::Running) {
                             shown(value.toDouble());
                         }
                     });
    return animation;
}

}  // namespace map_header_chrome
