// The restart boundary: the whole view tree below it is rebuilt while the stores keep their state.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class RestartBoundary final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    explicit RestartBoundary(Builder builder, QWidget* parent = nullptr);

    // Throws the current tree away and builds a new one. Safe to call from inside the tree (a button
    // of the old tree): the old tree is deleted once control has returned to the event loop.
    void restart();
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] int generation() const { return m_generation; }

    // The nearest boundary above a widget, or null.
    [[nodiscard]] static RestartBoundary* of(const QWidget* widget);
    // Restarts the nearest boundary above a widget; false when there is none.
    static bool restartFrom(const QWidget* widget);

Q_SIGNALS:
    void restarted(int generation);

private:
    void build();

    Builder m_builder;
    QPointer<QWidget> m_child;
    int m_generation = 0;
};
