// One server-driven block slot of a page: loads its placement through the blocks provider and shows
// its blocks as a column or as tiles; takes no room while it has nothing to show.
#pragma once

#include "store/reactive.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QGridLayout;
class DynamicBlockFrame;

// The placeholder of a placement's first load: two boxes for quick actions, else one; 118 high for a
// banner placement, else 88; corners of 22, a faint fill and border of the page's text colour.
class DynamicBlocksPlacementSkeleton final : public QWidget {
    Q_OBJECT
public:
    explicit DynamicBlocksPlacementSkeleton(const QString& placement, QWidget* parent = nullptr);
    [[nodiscard]] int boxCount() const { return m_boxes; }
    [[nodiscard]] int boxHeight() const { return m_boxHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_boxes;
    int m_boxHeight;
};

class DynamicBlocksPlacement : public QWidget {
    Q_OBJECT
public:
    // Tiles stand two a row above this width.
    static constexpr int kTwoTileWidth = 620;
    static constexpr int kSpacing = 12;

    // `maxItems`: most blocks shown (the first ones in the server's order, dismissed ones removed).
    // `showSkeleton`: a placeholder while the placement's first load runs.
    explicit DynamicBlocksPlacement(const QString& placement, QWidget* parent = nullptr, int maxItems = 3,
                                    bool showSkeleton = false);
    ~DynamicBlocksPlacement() override;

    [[nodiscard]] QString placement() const { return m_placement; }
    [[nodiscard]] int maxItems() const { return m_maxItems; }
    [[nodiscard]] bool showSkeleton() const { return m_showSkeleton; }
    // True while at least one block is shown (pages put a gap below a filled placement).
    [[nodiscard]] bool hasBlocks() const { return m_shownCount > 0; }
    [[nodiscard]] int shownCount() const { return m_shownCount; }
    // The cards shown now, in order.
    [[nodiscard]] std::vector<DynamicBlockFrame*> cards() const;
    [[nodiscard]] bool showsSkeletonNow() const { return m_skeleton != nullptr; }
    // Tiles (a grid of one or two columns) rather than one column of cards.
    [[nodiscard]] bool tileLayout() const { return m_tiles; }
    [[nodiscard]] int columnCount() const { return m_columns; }

    // Another placement id loads it; maxItems or showSkeleton alone only redraws.
    void setPlacement(const QString& placement);
    void setMaxItems(int maxItems);
    void setShowSkeleton(bool showSkeleton);

Q_SIGNALS:
    // The number of shown blocks changed (0 ↔ some): the page may add or drop its gap.
    void contentChanged(bool hasBlocks);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void queueLoad();
    void arrange();
    void applyVisibility();
    [[nodiscard]] int columnsFor(int width) const;

    QString m_placement;
    int m_maxItems;
    bool m_showSkeleton;
    int m_shownCount = 0;
    bool m_tiles = false;
    int m_columns = 1;
    bool m_wantVisible = false;
    QString m_signature;
    std::optional<std::uint64_t> m_loadedGeneration;
    QGridLayout* m_grid;
    std::vector<QPointer<DynamicBlockFrame>> m_cards;
    QPointer<DynamicBlocksPlacementSkeleton> m_skeleton;
    reactive::Disposer m_reaction;
};
