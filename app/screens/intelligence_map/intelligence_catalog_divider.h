// The divider between an intelligence workspace's map and its side catalogue: 8 px wide with a 2 × 64
// grip in the outline colour, the column-resize cursor, and horizontal drags reported as the distance the
// pointer moved since the last report (the workspace turns it into the catalogue's width).
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class IntelligenceCatalogDivider final : public QWidget {
public:
    IntelligenceCatalogDivider(const QString& objectName, std::function<void(double dx)> dragged, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(double)> m_dragged;
    std::optional<double> m_dragX;
};
