// The home cards' shared look.
#include "components/home/home_card_look.h"

#include "kivo/foundation/kivo_style.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"

#include <QPainter>
#include <QStringList>

namespace home_card_look {

using home_text::Spec;

QColor secondaryColor() {
    const ColorScheme& scheme = design::theme().scheme;
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

QColor onSurface() {
    return design::theme().scheme.onSurface;
}

// The brand colour as text and icons on the card.
QColor primaryInk() {
    return design::palette().primaryText;
}

Spec text(double size, int weight, const QColor& color, int maxLines, double lineHeight) {
    Spec spec;
    spec.size = size;
    spec.weight = weight;
    spec.color = color;
    spec.maxLines = maxLines;
    spec.lineHeight = lineHeight;
    return spec;
}

void paintSurface(QPainter& painter, const QWidget* widget) {
    const DesignContext& context = DesignContext::instance();
    liquid_paint::paint(
        painter, widget, QRectF(widget->rect()),
        {surface_rules::glassRoleFor(ZeltoSurfaceRole::overview), CornerRadii::all(kRadius),
         context.theme().tokens.surface, context.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
}

// An icon that points along the reading direction, mirrored right to left.
void paintDirectional(QPainter& painter, const QRectF& box, const QString& forward, const QString& backward,
                      const QColor& color, Qt::LayoutDirection direction) {
    app_icons::paint(painter, box, direction == Qt::RightToLeft ? backward : forward, color);
}

QString joinNonEmpty(std::initializer_list<QString> parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(QStringLiteral(", "));
}

// Logical box from the start edge, placed for the widget's direction.
QRectF at(const QWidget* widget, double x, double y, double w, double h) {
    return kivo_style::visual(widget, QRectF(x, y, w, h));
}

}  // namespace home_card_look
