// The open layers of each window, the guard that holds the window's shortcuts back, and the focus moves.
#include "ui/controls/modal_layer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace modal_layer {

namespace {

struct OpenLayer {
    QPointer<QWidget> layer;
    QPointer<QWidget> focusBefore;
};

std::vector<OpenLayer>& openLayers() {
    static std::vector<OpenLayer> layers;
    return layers;
}

bool inside(const QWidget* layer, const QWidget* widget) {
    return widget != nullptr && (widget == layer || layer->isAncestorOf(widget));
}

// What Tab may stop at inside `layer`, as the window's own Tab would choose.
bool takesTab(const QWidget* layer, const QWidget* widget) {
    return inside(layer, widget) && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->focusProxy() == nullptr && widget->isEnabled() && widget->isVisibleTo(layer);
}

// The control Tab reaches from `start` inside `layer`, going round; null when there is none.
QWidget* nextStop(QWidget* layer, QWidget* start, bool next) {
    QWidget* at = start;
    do {
        at = next ? at->nextInFocusChain() : at->previousInFocusChain();
        if (takesTab(layer, at)) {
            return at;
        }
    } while (at != nullptr && at != start);
    return nullptr;
}

// A shortcut of a page under an open layer (a map's Ctrl+F, a list's F5) waits as it did under a
// window-modal dialog; the layer's own shortcuts, and those of a window without one, go on.
class ShortcutGuard final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        const auto* shortcut = qobject_cast<QShortcut*>(watched);
        const auto* owner = shortcut != nullptr ? qobject_cast<const QWidget*>(shortcut->parent()) : nullptr;
        const QWidget* layer = owner != nullptr ? top(owner->window()) : nullptr;
        return layer != nullptr && !inside(layer, owner);
    }
};

void guardShortcuts(bool on) {
    static QPointer<ShortcutGuard> guard;
    if (on && !guard && qApp != nullptr) {
        guard = new ShortcutGuard(qApp);
        qApp->installEventFilter(guard);
    } else if (!on && guard) {
        delete guard.data();
    }
}

void forget(const QWidget* layer) {
    std::erase_if(openLayers(),
                  [layer](const OpenLayer& open) { return open.layer.isNull() || open.layer == layer; });
    guardShortcuts(!openLayers().empty());
}

}  // namespace

void opened(QWidget* layer, bool focusFirst) {
    forget(layer);
    QWidget* focus = layer->window()->focusWidget();
    openLayers().push_back({layer, inside(layer, focus) ? nullptr : focus});
    guardShortcuts(true);
    if (inside(layer, focus)) {
        return;
    }
    QWidget* first = focusFirst ? nextStop(layer, layer, true) : nullptr;
    (first != nullptr ? first : layer)->setFocus(Qt::ActiveWindowFocusReason);
}

void closed(QWidget* layer) {
    const auto found = std::find_if(openLayers().begin(), openLayers().end(),
                                    [layer](const OpenLayer& open) { return open.layer == layer; });
    const QPointer<QWidget> before = found != openLayers().end() ? found->focusBefore : nullptr;
    forget(layer);
    QWidget* focus = layer->window()->focusWidget();
    if (focus != nullptr && !inside(layer, focus)) {
        return;  // moved meanwhile (another layer, a click): left where it is
    }
    // Back to the control that had the focus while it is shown whole (a field scrolled partly away would
    // pull its page to it), else to none; either way before the window hands the focus to whatever
    // follows the layer in its chain.
    if (before && before->isVisible() && before->isEnabled() &&
        before->visibleRegion() == QRegion(before->rect())) {
        before->setFocus(Qt::ActiveWindowFocusReason);
    } else if (focus != nullptr) {
        focus->clearFocus();
    }
}

bool moveFocus(QWidget* layer, bool next) {
    if (!layer->isVisible()) {
        return false;  // closing: the window moves the focus on
    }
    QWidget* focus = layer->window()->focusWidget();
    if (QWidget* stop = nextStop(layer, inside(layer, focus) ? focus : layer, next)) {
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

QWidget* top(const QWidget* window) {
    for (auto open = openLayers().rbegin(); open != openLayers().rend(); ++open) {
        if (open->layer && open->layer->isVisible() && open->layer->window() == window) {
            return open->layer;
        }
    }
    return nullptr;
}

}  // namespace modal_layer
