// Horizontal scrollers that a mouse wheel moves sideways (kanban boards, chip bars, wide tables).
#pragma once

#include <QScrollArea>

#include <functional>
#include <optional>

class QScrollBar;
class QWheelEvent;

namespace crm_wheel {
// Where a vertical wheel delta `dy` (logical pixels, positive = towards the end) moves a scroller now at
// `offset` within [minimum, maximum]; none when the event is not claimed (dy is 0 or the scroller is
// already at that end), so an enclosing vertical scroller gets it.
[[nodiscard]] std::optional<int> target(int offset, int minimum, int maximum, double dy);
}  // namespace crm_wheel

// A scroll area with the platform's standard scrolling; the CRM's dialogs and sheets scroll in one.
class CrmScrollRegion : public QScrollArea {
    Q_OBJECT
public:
    explicit CrmScrollRegion(QWidget* child = nullptr, QWidget* parent = nullptr);
};

// The builder's child in a horizontal scroller: a wheel turned downwards jumps it towards its end by the
// wheel's vertical delta; at an end the event goes on to the enclosing scroller; a purely horizontal
// delta is left to the scroller itself.
class CrmHorizontalWheelScroll final : public QScrollArea {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QScrollBar* controller)>;
    explicit CrmHorizontalWheelScroll(const Builder& builder, QWidget* parent = nullptr);
    explicit CrmHorizontalWheelScroll(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QScrollBar* controller() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // Handles a wheel event over the scroller; true when it moved the list (the event is then accepted).
    bool onPointerSignal(QWheelEvent* event);

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The chips in one row, each followed by an 8 gap, inside a CrmHorizontalWheelScroll.
class CrmFilterChipBar final : public QWidget {
    Q_OBJECT
public:
    explicit CrmFilterChipBar(const QList<QWidget*>& chips, QWidget* parent = nullptr);
    [[nodiscard]] CrmHorizontalWheelScroll* scroller() const { return m_scroller; }

private:
    CrmHorizontalWheelScroll* m_scroller;
};
