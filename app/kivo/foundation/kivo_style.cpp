// Helpers the Kivo views share: labels that follow the theme, boxes mirrored for right-to-left text.
#include "kivo/foundation/kivo_style.h"

#include "ui/presentation/design_context.h"

#include <QLabel>

namespace kivo_style {

void bindLabel(QLabel* label, std::function<TextStyle()> style, std::function<QColor()> color) {
    auto apply = [label, style = std::move(style), color = std::move(color)] {
        const TextStyle s = style();
        label->setFont(design::font(s));
        QPalette p = label->palette();
        const QColor c = color ? color() : s.color;
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        label->setPalette(p);
    };
    apply();
    // Queued, after the window's new style sheet has re-polished the label (which puts back the palette
    // it had at its last polish).
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply, Qt::QueuedConnection);
}

QRectF visual(const QWidget* widget, const QRectF& logical) {
    if (widget->layoutDirection() != Qt::RightToLeft) {
        return logical;
    }
    return {widget->width() - logical.right(), logical.top(), logical.width(), logical.height()};
}

}  // namespace kivo_style
