// The open layers of each window, what they hold inert beneath them, their accessible face, the guard
// that holds the window's shortcuts back, and the focus moves.
#include "ui/controls/modal_layer.h"

#include "ui/controls/accessibility.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <mutex>
#include <utility>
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
    // Qt's own controls beneath that the layer switched off, to switch on again when it closes.
    std::vector<QPointer<QWidget>> held;
    // Once it closed: the layer under it that became the top (null for the window). The focus it gives
    // back waits only while that one stays the top.
    QPointer<QWidget> under;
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

void reportModal(QWidget* layer) {
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.modal = true;
        QAccessibleStateChangeEvent event(layer, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// The window's controls beneath changed from usable to not (or back): a screen reader reads the states
// anew from the window down.
void reportCovered(QWidget* window) {
    if (QAccessible::isActive() && window != nullptr) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(window, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// What a label reads: its text, without the markup of one of the few labels that show some.
QString shownText(const QLabel* label) {
    const bool marked = label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text());
    const QString text =
        marked ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    return text.simplified().left(kTitleLength);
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
        if (t == QAccessible::Name && text.isEmpty()) {
            text = titleShownIn(widget());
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

OpenLayer* entryOf(const QWidget* layer) {
    const auto found = std::find_if(openLayers().begin(), openLayers().end(),
                                    [layer](const OpenLayer& open) { return open.layer == layer; });
    return found != openLayers().end() ? &*found : nullptr;
}

OpenLayer* holderOf(const QWidget* control) {
    for (OpenLayer& open : openLayers()) {
        if (std::find(open.held.cbegin(), open.held.cend(), control) != open.held.cend()) {
            return &open;
        }
    }
    return nullptr;
}

// Qt's own controls (a search field, a plain button, a slider, a combo box) answer a screen reader
// through Qt's interfaces, which know nothing of layers and would go on offering their press, their
// text and their value. Beneath an open layer they are switched off, which those interfaces report and
// honour, and on again as it closes; one switched off on its own stays off. The kit's controls and the
// virtual lists answer for themselves (covered()) and stay as they are.
bool isQtControl(const QObject* object) {
    return qobject_cast<const QAbstractButton*>(object) != nullptr ||
           qobject_cast<const QAbstractSlider*>(object) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(object) != nullptr ||
           qobject_cast<const QComboBox*>(object) != nullptr ||
           qobject_cast<const QLineEdit*>(object) != nullptr ||
           qobject_cast<const QTextEdit*>(object) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(object) != nullptr;
}

// Switches `control` off while the top layer of its window covers it (again, when its owner switched it
// on meanwhile). It is switched off as a parent switches off its children, not as its owner would: so an
// owner that switches it off meanwhile (an answer that arrived while a sheet was open) is told apart by
// Qt's own mark of a control switched off on its own, which stays off when the layer lets go.
void hold(QWidget* control) {
    if (!control->isEnabled() || !covered(control)) {
        return;
    }
    OpenLayer* open = holderOf(control);
    if (open == nullptr && (open = entryOf(top(control->window()))) != nullptr) {
        open->held.emplace_back(control);
    }
    if (open != nullptr) {
        control->setEnabled(false);
        control->setAttribute(Qt::WA_ForceDisabled, false);
    }
}

// Gives a held control back as its owner left it: on, unless it was switched off on its own meanwhile.
void letGo(QWidget* control) {
    if (!control->testAttribute(Qt::WA_ForceDisabled)) {
        control->setEnabled(true);
    }
}

// Switches on again what a closed layer held, but for what another open layer still covers: that
// passes to it.
void release(std::vector<QPointer<QWidget>> held) {
    for (const QPointer<QWidget>& control : held) {
        if (!control) {
            continue;
        }
        OpenLayer* still = covered(control) ? entryOf(top(control->window())) : nullptr;
        if (still != nullptr) {
            still->held.push_back(control);
        } else {
            letGo(control);
        }
    }
}

// What a lower layer held inside `layer`, its content shown before the layer itself opened: usable in it.
void releaseInside(const QWidget* layer) {
    std::vector<QPointer<QWidget>> mine;
    for (OpenLayer& open : openLayers()) {
        std::erase_if(open.held, [layer, &mine](const QPointer<QWidget>& control) {
            if (control && inside(layer, control)) {
                mine.push_back(control);
                return true;
            }
            return control.isNull();
        });
    }
    for (const QPointer<QWidget>& control : mine) {
        if (control) {
            letGo(control);
        }
    }
}

// A Qt control shown, switched on or moved while a layer is open: held when it is beneath, given back
// when it went into the layer.
void recheck(QWidget* control) {
    if (covered(control)) {
        hold(control);
    } else if (OpenLayer* open = holderOf(control)) {
        std::erase(open->held, control);
        letGo(control);
    }
}

// Inert beneath: while a layer is open, what lies under it in its window takes no key, no shortcut,
// no focus and no accessible action. Qt 6.4 has no inert widget; switching the whole page off would also
// refuse what the program itself asks of it (a list loading its next page, a control's action called by
// its owner) and change how the kit's controls draw, so the user's ways in are closed instead, each where
// Qt delivers it: the keys go to the focus, and a focus given to a widget beneath (an accessible
// SetFocus, a page focusing its own field; a click cannot reach it through the scrim) is taken back into
// the layer; a shortcut of a QShortcut or a QAction beneath is held back here; an accessible action on a
// kit control beneath is refused by its interface, which reports it disabled (covered()), and Qt's own
// controls beneath are switched off (hold()). The rest of the page is never changed, so it is the same
// when the layer closes.
class InertGuard final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Shortcut:
                return covered(ownerOf(watched));
            case QEvent::FocusIn:
                if (watched->isWidgetType() && covered(static_cast<QWidget*>(watched))) {
                    // Back into the layer once Qt has finished giving it away.
                    QPointer<QWidget> layer = top(static_cast<QWidget*>(watched)->window());
                    QTimer::singleShot(0, layer, [layer] {
                        if (layer && covered(layer->window()->focusWidget())) {
                            QWidget* first = firstStop(layer);
                            (first != nullptr ? first : layer.data())->setFocus(Qt::ActiveWindowFocusReason);
                        }
                    });
                }
                return false;
            case QEvent::Show:
            case QEvent::EnabledChange:
            case QEvent::ParentChange:
                if (watched->isWidgetType() && isQtControl(watched)) {
                    recheck(static_cast<QWidget*>(watched));
                }
                return false;
            default:
                return false;
        }
    }

private:
    static const QWidget* ownerOf(QObject* watched) {
        if (const auto* shortcut = qobject_cast<QShortcut*>(watched)) {
            return qobject_cast<const QWidget*>(shortcut->parent());
        }
        if (const auto* action = qobject_cast<QAction*>(watched)) {
            const QObjectList objects = action->associatedObjects();
            return objects.isEmpty() ? qobject_cast<const QWidget*>(action->parent())
                                     : qobject_cast<const QWidget*>(objects.constFirst());
        }
        return nullptr;
    }
};

void guard(bool on) {
    static QPointer<InertGuard> installed;
    if (on && !installed && qApp != nullptr) {
        installed = new InertGuard(qApp);
        qApp->installEventFilter(installed);
    } else if (!on && installed) {
        delete installed.data();
    }
}

void forget(const QWidget* layer) {
    std::vector<QPointer<QWidget>> held;
    for (OpenLayer& open : openLayers()) {
        if (open.layer.isNull() || open.layer == layer) {
            held.insert(held.end(), open.held.cbegin(), open.held.cend());
            open.held.clear();
        }
    }
    std::erase_if(openLayers(),
                  [layer](const OpenLayer& open) { return open.layer.isNull() || open.layer == layer; });
    release(std::move(held));
    guard(!openLayers().empty());
}

// Whether the focus can go back to `widget`: shown, usable and not under a layer still open.
bool reachable(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !covered(widget);
}

// Where the focus goes back to: the opener while it is shown; else the control that replaced it (its
// object name or accessible name, nearest to where it was); else the first named control of the nearest
// part of the page that is still there; else the first of the layer now on top, or of the window.
QWidget* successor(const OpenLayer& open, QWidget* window) {
    if (reachable(open.opener)) {
        return open.opener;
    }
    for (const QPointer<QWidget>& ancestor : open.openerAncestors) {
        if (!ancestor || !ancestor->isVisible()) {
            continue;
        }
        for (QWidget* candidate : ancestor->findChildren<QWidget*>()) {
            if (candidate->window() != window || !reachable(candidate)) {
                continue;
            }
            if ((!open.openerObjectName.isEmpty() && candidate->objectName() == open.openerObjectName) ||
                (!open.openerName.isEmpty() && accessibleNameOf(candidate) == open.openerName)) {
                return candidate;
            }
        }
    }
    for (const QPointer<QWidget>& ancestor : open.openerAncestors) {
        if (ancestor && ancestor->isVisible() && !covered(ancestor)) {
            if (QWidget* first = firstStop(ancestor)) {
                return first;
            }
        }
    }
    QWidget* layer = top(window);
    return firstStop(layer != nullptr ? layer : window);
}

// Whether the focus `open` gives back still may go: no other layer came or went on top since it closed.
bool stillOnTop(const OpenLayer& open, const QWidget* window) {
    return top(window) == open.under.data();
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

// While the control given the focus back keeps it: a page that rebuilds itself as the layer's answer
// comes in (a list filtered anew) replaces that control, and the focus goes on to its successor then
// rather than to nothing.
class FocusFollower final : public QObject {
public:
    FocusFollower(OpenLayer open, QWidget* window, QWidget* target)
        : QObject(window), m_open(std::move(open)), m_window(window) {
        target->installEventFilter(this);
        connect(target, &QObject::destroyed, this, [this] {
            // Where Qt put the focus as the control went (the next in its chain, or none): a stranger.
            passOn(m_open, m_window, m_window ? m_window->focusWidget() : nullptr, 2);
            deleteLater();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            deleteLater();  // moved on: no longer the layer's to give
        }
        return false;
    }

private:
    // After `turns` turns (the replacement is shown on the next one), unless the focus moved meanwhile.
    static void passOn(OpenLayer open, QPointer<QWidget> window, QPointer<QWidget> passed, int turns) {
        QTimer::singleShot(0, window, [open = std::move(open), window, passed, turns]() mutable {
            if (!window || window->focusWidget() != passed.data() || !stillOnTop(open, window)) {
                return;
            }
            if (turns > 1) {
                passOn(std::move(open), window, passed, turns - 1);
            } else if (QWidget* next = successor(open, window)) {
                next->setFocus(Qt::ActiveWindowFocusReason);
            }
        });
    }

    OpenLayer m_open;
    QPointer<QWidget> m_window;
};

void giveBack(const OpenLayer& open, QWidget* window, QWidget* target) {
    focusInView(target);
    new FocusFollower(open, window, target);
}

// The focus to the opener once it shows again, else after a few turns to its successor; unless the
// focus went elsewhere meanwhile (a click, another layer).
void restoreLater(OpenLayer open, QPointer<QWidget> window, int turns) {
    QTimer::singleShot(0, window, [open = std::move(open), window, turns]() mutable {
        if (!window || window->focusWidget() != nullptr || !stillOnTop(open, window)) {
            return;
        }
        if (turns > 1 && open.opener && !reachable(open.opener)) {
            restoreLater(std::move(open), window, turns - 1);
        } else if (QWidget* target = successor(open, window)) {
            giveBack(open, window, target);
        }
    });
}

}  // namespace

// The title `content` shows: its heading, else the largest of the first texts at its top (a step
// counter or a kicker above the title is smaller than it, and so is a field's label under it).
QString titleShownIn(QWidget* content) {
    struct Shown {
        QPoint at;
        int size;
        QString text;
    };
    std::vector<Shown> texts;
    for (const QLabel* label : content->findChildren<const QLabel*>()) {
        QString text = shownText(label);
        if (!label->isVisibleTo(content) || text.isEmpty()) {
            continue;
        }
        if (accessibility::isHeading(label)) {
            return text;
        }
        texts.push_back(
            {label->mapTo(content, QPoint()), QFontInfo(label->font()).pixelSize(), std::move(text)});
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const Shown& a, const Shown& b) { return a.at.y() < b.at.y(); });
    constexpr std::size_t kFirstTexts = 3;
    const auto first = texts.begin() + static_cast<std::ptrdiff_t>(std::min(texts.size(), kFirstTexts));
    const auto largest = std::max_element(texts.begin(), first,
                                          [](const Shown& a, const Shown& b) { return a.size < b.size; });
    return largest != first ? largest->text : QString();
}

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
    OpenLayer open{layer, {}, {}, {}, {}};
    if (focus != nullptr && !inside(layer, focus) && focus != window) {
        open.opener = focus;
        open.openerName = accessibleNameOf(focus);
        open.openerObjectName = focus->objectName();
        for (QWidget* at = focus->parentWidget(); at != nullptr && at != window; at = at->parentWidget()) {
            open.openerAncestors.emplace_back(at);
        }
    }
    openLayers().push_back(std::move(open));
    releaseInside(layer);
    guard(true);
    reportCovered(window);
    reportModal(layer);
    if (!inside(layer, window->focusWidget())) {
        // Straight to its first control: a screen reader announces the dialog with it.
        auto* preferred = layer->property(kFirstFocusProperty).value<QPointer<QWidget>>().data();
        QWidget* first = takesTab(layer, preferred) ? preferred : firstStop(layer);
        (first != nullptr ? first : layer)->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Once the focus is inside: switching off the control that had it sends it nowhere.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->isVisible() && isQtControl(widget)) {
            hold(widget);
        }
    }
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
    QWidget* window = layer->window();
    // A layer opened over it and still open keeps the focus; one beneath it takes its opener back.
    const bool wasTop = std::none_of(std::next(found), openLayers().end(), [window](const OpenLayer& open) {
        return open.layer && open.layer->isVisible() && open.layer->window() == window;
    });
    OpenLayer open = std::move(*found);
    release(std::exchange(open.held, {}));
    forget(layer);
    reportModal(layer);
    reportCovered(window);
    if (!wasTop) {
        return;
    }
    open.under = top(window);
    QWidget* focus = window->focusWidget();
    if (focus != nullptr && !inside(layer, focus)) {
        return;  // moved meanwhile (a click): left where it is
    }
    if (open.opener && !reachable(open.opener)) {
        // An opener hidden only while the layer was open (a tab that steps aside for it) comes back
        // within a few turns: the focus waits for it rather than visiting a stranger on the way.
        if (focus != nullptr) {
            focus->clearFocus();
        }
        restoreLater(std::move(open), window, 5);
        return;
    }
    // Before the window hands the focus to whatever follows the layer in its chain.
    if (QWidget* target = successor(open, window)) {
        giveBack(open, window, target);
    } else if (focus != nullptr) {
        focus->clearFocus();
    }
}

void shown(QWidget* layer, const QShowEvent* event) {
    if (!event->spontaneous()) {
        opened(layer);
    }
}

void hidden(QWidget* layer, const QHideEvent* event) {
    if (!event->spontaneous()) {
        closed(layer);
    }
}

bool isEscape(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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

bool covered(const QWidget* widget) {
    if (widget == nullptr || widget->isWindow()) {
        return false;
    }
    const QWidget* layer = top(widget->window());
    return layer != nullptr && !inside(layer, widget) && !widget->isAncestorOf(layer);
}

bool isOpen(const QWidget* layer) {
    return std::any_of(openLayers().cbegin(), openLayers().cend(),
                       [layer](const OpenLayer& open) { return open.layer == layer; });
}

}  // namespace modal_layer
