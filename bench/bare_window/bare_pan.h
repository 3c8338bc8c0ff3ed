// The yardstick of a map's drag: a bare Qt window that pans one picture under the pointer, nothing else.
// The in-process drag benchmark shows it beside the workspace; zelto_bare_pan shows it in a process of
// its own for the drag measured from outside.
#pragma once

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace bench_ui {

class BarePan final : public QWidget {
public:
    explicit BarePan(QSize size) : m_picture(size * 2) {
        QPainter painter(&m_picture);
        QLinearGradient gradient(0, 0, m_picture.width(), m_picture.height());
        gradient.setColorAt(0, QColor(40, 70, 110));
        gradient.setColorAt(1, QColor(200, 210, 190));
        painter.fillRect(m_picture.rect(), gradient);
        painter.setPen(QColor(255, 255, 255, 120));
        for (int x = 0; x < m_picture.width(); x += 64) {
            painter.drawLine(x, 0, x, m_picture.height());
        }
        for (int y = 0; y < m_picture.height(); y += 64) {
            painter.drawLine(0, y, m_picture.width(), y);
        }
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const auto wrap = [](int value, int size) { return ((value % size) + size) % size; };
        painter.drawPixmap(QPoint(wrap(m_offset.x(), width()) - width(), wrap(m_offset.y(), height()) - height()),
                           m_picture);
    }
    void mousePressEvent(QMouseEvent* event) override { m_last = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_offset += event->position().toPoint() - m_last;
        m_last = event->position().toPoint();
        update();
    }

private:
    QPixmap m_picture;
    QPoint m_offset;
    QPoint m_last;
};

}  // namespace bench_ui
