// The placeholder the mobile home shows while its dashboard has not answered: a page of grey shapes
// with the moving shine, laid out like a dashboard (header card, heading, a card, four small tiles, a
// wide box, a card of four tiles, a list of three rows, four cards). No inputs, no actions.
#pragma once

#include <QScrollArea>

class ProviderDashboardShimmer final : public QScrollArea {
    Q_OBJECT
public:
    // The number of small tiles of the fourth group (one per entry of its fixed list).
    static constexpr int kSmallTiles = 4;
    static constexpr int kTopRoom = 116;
    static constexpr int kBottomRoom = 16;

    explicit ProviderDashboardShimmer(QWidget* parent = nullptr);
    // The shapes' rectangles in the content, for tests: top to bottom as built.
    [[nodiscard]] QList<QRect> shapeRects() const;
    [[nodiscard]] int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Canvas;
    Canvas* m_canvas;
};
