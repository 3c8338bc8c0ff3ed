// Follows what the user does in a widget and everything below it, for the home views that hold
// themselves open while they are used: the pointer pressed and released (each counted once, however
// many widgets it passes through), the pointer over the widget, the keyboard focus inside it, and the
// keys pressed in the focused widget.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

class QKeyEvent;
class QWidget;

class HomeInteractionWatch final : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(bool down)> pointer;
        std::function<void(bool over)> hover;
        std::function<void(bool inside)> focus;
        // True when the key was used; it then goes no further.
        std::function<bool(QKeyEvent*)> key;
    };

    // Watches `root` and its children, present and to come. The owner destroys the watch before its
    // own state, so that nothing reaches a half-destroyed view.
    HomeInteractionWatch(QWidget* root, Handlers handlers);

    // Watches `widget` and its children too (a part put in place later).
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);

    QWidget* m_root;
    Handlers m_handlers;
    bool m_focusInside = false;
    int m_lastPointerType = 0;
    quint64 m_lastPointerTimestamp = 0;
};
