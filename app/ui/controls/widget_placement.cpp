// Placing and stacking widgets only when they are out of place.
#include "ui/controls/widget_placement.h"

#include <QWidget>

#include <vector>

namespace widget_placement {

void place(QWidget* widget, const QRect& geometry) {
    // A widget never placed is placed even where it already is: Qt sizes one never resized itself when
    // it shows.
    if (widget->geometry() != geometry || !widget->testAttribute(Qt::WA_Resized) ||
        !widget->testAttribute(Qt::WA_Moved)) {
        widget->setGeometry(geometry);
    }
}

void keepOnTop(std::initializer_list<QWidget*> widgets) {
    std::vector<QWidget*> wanted;
    for (QWidget* widget : widgets) {
        if (widget != nullptr) {
            wanted.push_back(widget);
        }
    }
    if (wanted.empty() || wanted.front()->parentWidget() == nullptr) {
        return;
    }
    // The parent's widgets from the top down: the wanted ones, last first.
    const QObjectList& children = wanted.front()->parentWidget()->children();
    std::size_t left = wanted.size();
    for (auto it = children.rbegin(); it != children.rend() && left > 0; ++it) {
        if (auto* widget = qobject_cast<QWidget*>(*it); widget != nullptr && !widget->isWindow()) {
            if (widget != wanted[left - 1]) {
                break;
            }
            --left;
        }
    }
    if (left == 0) {
        return;
    }
    for (QWidget* widget : wanted) {
        widget->raise();
    }
}

}  // namespace widget_placement
