// Plain tappable icons and text links: the small buttons inside fields, headings and bars.
#include "kivo/controls/icon_button.h"

#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QPainter>

KivoIconButton::KivoIconButton(const QString& icon, const QString& tooltip, int size, int iconSize,
                               QWidget* parent)
    : TapControl(parent, 0.96), m_icon(icon), m_iconSize(iconSize) {
    setFixedSize(size, size);
    setFocusRingRadius(size / 2.0);
    setAccessibleName(tooltip);
    setToolTip(tooltip);
}

void KivoIconButton::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

void KivoIconButton::setColor(std::optional<QColor> color) {
    m_color = std::move(color);
    update();
}

void KivoIconButton::paintContent(QPainter& painter) {
    const QRectF box(QRectF(rect()).center() - QPointF(m_iconSize / 2.0, m_iconSize / 2.0),
                     QSizeF(m_iconSize, m_iconSize));
    const ColorScheme& scheme = design::theme().scheme;
    app_icons::paint(painter, box, m_icon,
                     isEnabled() ? m_color.value_or(scheme.onSurface) : design::palette().textDisabled);
}

KivoTextButton::KivoTextButton(const QString& label, QWidget* parent) : TapControl(parent, 0.96) {
    setFocusRingRadius(12);
    setLabel(label);
}

void KivoTextButton::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    setInteractive(!label.isEmpty());
    updateGeometry();
    update();
}

void KivoTextButton::setColor(std::optional<QColor> color) {
    m_color = std::move(color);
    update();
}

QSize KivoTextButton::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge));
    return {m_label.isEmpty() ? 0 : metrics.horizontalAdvance(m_label) + 24, 40};
}

void KivoTextButton::paintContent(QPainter& painter) {
    painter.setFont(design::font(design::theme().text.labelLarge));
    painter.setPen(m_color.value_or(design::palette().primaryText));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}
