// Pointer, hover, focus and keys inside a home view.
#include "components/home/home_interaction_watch.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

HomeInteractionWatch::HomeInteractionWatch(QWidget* root, Handlers handlers)
    : m_root(root), m_handlers(std::move(handlers)) {
    // Covers the widgets already under the root; those added later come in through the ChildAdded
    // case of eventFilter.
    watch(root);
    // The application-wide signal also reports focus going to widgets outside the root, which the
    // event filter would not see.
    connect(qApp, &QApplication::focusChanged, this, &HomeInteractionWatch::onFocusChanged);
}

void HomeInteractionWatch::watch(QWidget* widget) {
    // Qt keeps one entry per filter object, so watching a widget a second time does not deliver
    // its events twice.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

bool HomeInteractionWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            auto* added = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (added != nullptr) {
                // A part may arrive with children of its own, so the whole subtree is taken, not
                // just the added widget.
                watch(added);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press or release reaches every widget it propagates to; it counts once.
            if (static_cast<int>(event->type()) == m_lastPointerType &&
                mouse->timestamp() == m_lastPointerTimestamp) {
                break;
            }
            m_lastPointerType = static_cast<int>(event->type());
            m_lastPointerTimestamp = mouse->timestamp();
            if (m_handlers.pointer) {
                m_handlers.pointer(event->type() == QEvent::MouseButtonPress);
            }
            break;
        }
        case QEvent::Enter:
        case QEvent::Leave:
            // Children get Enter and Leave as the pointer crosses between them; only the root's
            // own pair marks the edge of the view.
            if (watched == m_root && m_handlers.hover) {
                m_handlers.hover(event->type() == QEvent::Enter);
            }
            break;
        case QEvent::KeyPress:
            // An ignored key press climbs to the parents and passes this filter again there; the
            // focus test keeps the handler to one call per press.
            if (watched == QApplication::focusWidget() && m_handlers.key &&
                m_handlers.key(static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void HomeInteractionWatch::onFocusChanged(QWidget*, QWidget* now) {
    // isAncestorOf is false for the widget itself, hence the separate comparison with the root. A
    // null `now`, when no widget has the focus, counts as outside.
    const bool inside = now != nullptr && (now == m_root || m_root->isAncestorOf(now));
    if (inside != m_focusInside) {
        m_focusInside = inside;
        if (m_handlers.focus) {
            m_handlers.focus(inside);
        }
    }
}
