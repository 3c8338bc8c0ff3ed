// The intelligence workspaces' catalogue divider.
#include "screens/intelligence_map/intelligence_catalog_divider.h"

#include "screens/intelligence_map/intelligence_text.h"
#include "ui/app_theme/kivo_palette.h"

#include <QMouseEvent>
#include <QPainter>

// Turns a mouse drag into a run of horizontal steps. A press stores the pointer's global x in
// `m_dragX`, a move reports the difference from it, and a release empties it, so a value there
// means a drag is running.
IntelligenceCatalogDivider::IntelligenceCatalogDivider(const QString& objectName, std::function<void(double)> dragged,
                                                       QWidget* parent)
    : QWidget(parent), m_dragged(std::move(dragged)) {
    setObjectName(objectName);
    setCursor(Qt::SplitHCursor);
    setAccessibleName(v3_text::pick(u"Resize the catalogue", u"تغيير حجم الدليل"));
}

void IntelligenceCatalogDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::palette().outlineStrong);
    painter.drawRoundedRect(QRectF((width() - 2) / 2.0, (height() - 64) / 2.0, 2, 64), 1, 1);
}

void IntelligenceCatalogDivider::mousePressEvent(QMouseEvent* event) {
    // Global, because the divider itself shifts as the catalogue's width changes, which would skew
    // a widget-relative x.
    m_dragX = event->globalPosition().x();
    event->accept();
}

void IntelligenceCatalogDivider::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragX) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const double x = event->globalPosition().x();
    const double dx = x - *m_dragX;
    // Moving the start along makes each report a step, not a total: 100, 104, 110 reports 4, then
    // 6.
    m_dragX = x;
    if (m_dragged) {
        m_dragged(dx);
    }
    event->accept();
}

void IntelligenceCatalogDivider::mouseReleaseEvent(QMouseEvent* event) {
    m_dragX.reset();
    event->accept();
}
