// The restart boundary.
#include "shell/restart_boundary.h"

#include <QVBoxLayout>

// Holds one child tree and swaps it for a freshly built one on restart. The constructor builds
// generation 1, so the first restart emits restarted(2), after the new child is shown.
RestartBoundary::RestartBoundary(Builder builder, QWidget* parent) : QWidget(parent), m_builder(std::move(builder)) {
    setObjectName(QStringLiteral("restart_boundary"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    build();
}

void RestartBoundary::restart() {
    if (m_child) {
        QWidget* old = m_child;
        // The old tree lives until the event loop runs again, so it leaves the layout and is
        // hidden to keep it from sharing the space with the new one.
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    build();
    Q_EMIT restarted(m_generation);
}

void RestartBoundary::build() {
    ++m_generation;
    QWidget* child = m_builder ? m_builder(this) : nullptr;
    if (child == nullptr) {
        child = new QWidget(this);
    }
    child->setParent(this);
    layout()->addWidget(child);
    child->show();
    m_child = child;
}

RestartBoundary* RestartBoundary::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
        if (auto* boundary = qobject_cast<RestartBoundary*>(w)) {
            return boundary;
        }
    }
    return nullptr;
}

bool RestartBoundary::restartFrom(const QWidget* widget) {
    if (auto* boundary = of(widget)) {
        boundary->restart();
        return true;
    }
    return false;
}
