// The open layers of each window, what they hold inert beneath them, their accessible face, the guard
// that holds the window's shortcuts back, and the focus moves.
#include "ui/controls/modal_layer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <mutex>
#include <vector>

namespace modal_layer {

namespace {

constexpr char kLayerProperty[] = "zeltoModalLayer";
constexpr char kFirstFocusProperty[] = "zeltoModalFirstFocus";

struct OpenLayer {
    QPointer<QWidget> layer;
    // The control that had the focus when the layer opened, what it was called and where it was: its
    // successor is looked for there when it is gone by the time the layer closes.
    QPointer<QWidget> opener;
    QString openerName;
    QString openerObjectName;
    std::vector<QPointer<QWidget>> openerAncestors;
    // What the layer turned inert, to give back exactly that.
    std::vector<QPointer<QWidget>> covered;
};

std::vector<OpenLayer>& openLayers() {
    static std::vector<OpenLayer> layers;
    return layers;
}

bool inside(const QWidget* layer, const QWidget* widget) {
    return widget != nullptr && (widget == layer || layer->isAncestorOf(widget));
}

QString accessibleNameOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name).trimmed() : widget->accessibleName();
}

// What Tab may stop at inside `area`, as the window's own Tab would choose.
bool takesTab(const QWidget* area, const QWidget* widget) {
    return inside(area, widget) && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->focusProxy() == nullptr && widget->isEnabled() && widget->isVisibleTo(area);
}

// The control Tab reaches from `start` inside `area`, going round; null when there is none.
QWidget* nextStop(QWidget* area, QWidget* start, bool next) {
    QWidget* at = start;
    do {
        at = next ? at->nextInFocusChain() : at->previousInFocusChain();
        if (takesTab(area, at)) {
            return at;
        }
    } while (at != nullptr && at != start);
    return nullptr;
}

// The first control inside `area` a screen reader can name, else its first control at all.
QWidget* firstStop(QWidget* area) {
    QWidget* first = nextStop(area, area, true);
    for (QWidget* at = first; at != nullptr;) {
        if (!accessibleNameOf(at).isEmpty()) {
            return at;
        }
        at = nextStop(area, at, true);
        if (at == first) {
            break;
        }
    }
    return first;
}

// Inert beneath: every enabled sibling of the layer, and of each widget above it up to its window, is
// disabled while the layer is open. Qt 6.4 has no inert widget; a disabled one is the one state that
// holds everywhere at once: it takes no focus (Tab, a click, setFocus), no key and none of its
// shortcuts, Qt's accessible buttons and the kit's controls and cards refuse their actions on it, and the
// accessibility tree reports it insensitive. An event filter would stop the keyboard but not an action
// a screen reader asks of an interface. Only the topmost disabled widgets are kept: enabling them again
// gives back each child's own state (a child disabled on its own stays so). The scrim is drawn over
// the page, so the page's faded look under it stays out of sight.
void cover(OpenLayer& open) {
    QWidget* window = open.layer->window();
    for (QWidget* at = open.layer; at != window && at->parentWidget() != nullptr; at = at->parentWidget()) {
        for (QObject* child : at->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            if (sibling == nullptr || sibling == at || sibling->isWindow() || !sibling->isEnabled()) {
                continue;
            }
            sibling->setEnabled(false);
            open.covered.emplace_back(sibling);
        }
    }
}

void uncover(OpenLayer& open) {
    for (const QPointer<QWidget>& widget : open.covered) {
        if (widget) {
            widget->setEnabled(true);
        }
    }
    open.covered.clear();
}

void reportModal(QWidget* layer) {
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.modal = true;
        QAccessibleStateChangeEvent event(layer, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// The layer to assistive technology: a dialog, modal while open, named by its title.
class LayerAccessible final : public QAccessibleWidget {
public:
    explicit LayerAccessible(QWidget* layer) : QAccessibleWidget(layer, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            text = widget()->windowTitle();
        }
        return text;
    }

    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = isOpen(widget()) || (widget()->isWindow() && widget()->isModal() && widget()->isVisible());
        return s;
    }
};

QAccessibleInterface* layerFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(kLayerProperty).toBool()) {
        return nullptr;
    }
    return new LayerAccessible(widget);
}

// A shortcut of a page under an open layer (a map's Ctrl+F, a list's F5, a menu's action) waits as it
// did under a window-modal dialog; the layer's own shortcuts, and those of a window without one, go on.
class ShortcutGuard final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        const QWidget* owner = nullptr;
        if (const auto* shortcut = qobject_cast<QShortcut*>(watched)) {
            owner = qobject_cast<const QWidget*>(shortcut->parent());
        } else if (const auto* action = qobject_cast<QAction*>(watched)) {
            const QObjectList objects = action->associatedObjects();
            owner = objects.isEmpty() ? qobject_cast<const QWidget*>(action->parent())
                                      : qobject_cast<const QWidget*>(objects.constFirst());
        }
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

bool shown(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Where the focus goes back to: the opener while it is shown; else the control that replaced it (its
// object name or accessible name, nearest to where it was); else the first named control of the nearest
// part of the page that is still there; else the window's.
QWidget* successor(const OpenLayer& open, QWidget* window) {
    if (shown(open.opener)) {
        return open.opener;
    }
    for (const QPointer<QWidget>& ancestor : open.openerAncestors) {
        if (!ancestor || !ancestor->isVisible()) {
            continue;
        }
        for (QWidget* candidate : ancestor->findChildren<QWidget*>()) {
            if (candidate->window() != window || !shown(candidate)) {
                continue;
            }
            if ((!open.openerObjectName.isEmpty() && candidate->objectName() == open.openerObjectName) ||
                (!open.openerName.isEmpty() && accessibleNameOf(candidate) == open.openerName)) {
                return candidate;
            }
        }
    }
    for (const QPointer<QWidget>& ancestor : open.openerAncestors) {
        if (ancestor && ancestor->isVisible()) {
            if (QWidget* first = firstStop(ancestor)) {
                return first;
            }
        }
    }
    return firstStop(window);
}

void focusInView(QWidget* target) {
    target->setFocus(Qt::ActiveWindowFocusReason);
    // An opener half scrolled away is brought into view, as Tab would bring it.
    for (QWidget* at = target->parentWidget(); at != nullptr && !at->isWindow(); at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at);
            area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(target)) {
            area->ensureWidgetVisible(target, 0, 0);
        }
    }
}

}  // namespace

void declare(QWidget* layer) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(layerFactory); });
    layer->setProperty(kLayerProperty, true);
}

void setFirstFocus(QWidget* layer, QWidget* control) {
    layer->setProperty(kFirstFocusProperty, QVariant::fromValue(QPointer<QWidget>(control)));
}

void opened(QWidget* layer) {
    forget(layer);
    QWidget* window = layer->window();
    QWidget* focus = window->focusWidget();
    OpenLayer open{layer, {}, {}, {}, {}, {}};
    if (focus != nullptr && !inside(layer, focus) && focus != window) {
        open.opener = focus;
        open.openerName = accessibleNameOf(focus);
        open.openerObjectName = focus->objectName();
        for (QWidget* at = focus->parentWidget(); at != nullptr && at != window; at = at->parentWidget()) {
            open.openerAncestors.emplace_back(at);
        }
    }
    cover(open);
    openLayers().push_back(std::move(open));
    guardShortcuts(true);
    reportModal(layer);
    if (!inside(layer, window->focusWidget())) {
        layer->setFocus(Qt::ActiveWindowFocusReason);
    }
    focusFirst(layer);
}

void focusFirst(QWidget* layer) {
    if (!isOpen(layer) || layer->window()->focusWidget() != layer) {
        return;
    }
    auto* preferred = layer->property(kFirstFocusProperty).value<QPointer<QWidget>>().data();
    if (QWidget* first = takesTab(layer, preferred) ? preferred : firstStop(layer)) {
        first->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void closed(QWidget* layer) {
    const auto found = std::find_if(openLayers().begin(), openLayers().end(),
                                    [layer](const OpenLayer& open) { return open.layer == layer; });
    if (found == openLayers().end()) {
        return;
    }
    OpenLayer open = std::move(*found);
    forget(layer);
    uncover(open);
    reportModal(layer);
    QWidget* window = layer->window();
    // A layer still open in the window (this one closed under it) keeps what lies beneath it inert.
    if (QWidget* above = top(window)) {
        const auto stays = std::find_if(openLayers().begin(), openLayers().end(),
                                        [above](const OpenLayer& other) { return other.layer == above; });
        cover(*stays);
        return;
    }
    QWidget* focus = window->focusWidget();
    if (focus != nullptr && !inside(layer, focus)) {
        return;  // moved meanwhile (a click): left where it is
    }
    // Before the window hands the focus to whatever follows the layer in its chain.
    if (QWidget* target = successor(open, window)) {
        focusInView(target);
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

bool isOpen(const QWidget* layer) {
    return std::any_of(openLayers().cbegin(), openLayers().cend(),
                       [layer](const OpenLayer& open) { return open.layer == layer; });
}

}  // namespace modal_layer
