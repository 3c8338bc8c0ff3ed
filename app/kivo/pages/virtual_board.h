// A board of cards in columns (a kanban): each column a VirtualList of its own rows, side by side in a
// horizontal scroller, mirrored right to left. A card is dragged after a 500 ms press and dropped on
// another column; Left and Right move the focus between columns and, with Ctrl, move the focused card.
// The board only asks for a move (moveRequested): the rows change when the owner's store does.
#pragma once

#include "kivo/pages/virtual_list.h"

#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QVariantAnimation;

// One column: its title and count at the top, its list under them, outlined brighter while a card
// that it takes is dragged over it.
class VirtualBoardColumn final : public QWidget {
    Q_OBJECT
public:
    explicit VirtualBoardColumn(const QString& title, int width = 335, QWidget* parent = nullptr);
    // A downward arrow in the primary colour at the header's end while a card it takes is over it.
    void setDropArrow(bool on) { m_dropArrow = on; }
    [[nodiscard]] bool showsDropArrow() const { return m_dropArrow && m_list->isDropHighlighted(); }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] int count() const { return m_list->cards()->rowCount(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateNames();
    QString m_title;
    VirtualList* m_list;
    // The count the names and the header show.
    int m_namedCount = -1;
    int m_width;
    bool m_dropArrow = false;
    double m_glow = 0;
    QVariantAnimation* m_animation;
};

class VirtualBoard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 335;
    static constexpr int kColumnGap = 12;

    explicit VirtualBoard(QWidget* parent = nullptr);

    // The width of every column (kColumnWidth unless set before setColumns).
    void setColumnWidth(int width) { m_columnWidth = width; }
    // The columns' headers show a downward arrow while a card they take is over them (set before setColumns).
    void setDropArrows(bool on) { m_dropArrows = on; }
    // Builds the columns (once; titles may change later through setColumnTitle).
    void setColumns(const QStringList& titles);
    void setColumnTitle(int column, const QString& title);
    void setRows(int column, std::vector<VirtualCard> rows);
    void setRows(int column, std::vector<std::shared_ptr<const VirtualCard>> rows);
    // The text of an empty column ("Drop leads here").
    void setPlaceholder(const QString& text);
    // Whether `column` takes the card `key` (a drop or a keyboard move); none takes nothing.
    void setMoveFilter(std::function<bool(const QString& key, int column)> accepts);

    [[nodiscard]] int columnCount() const { return static_cast<int>(m_columns.size()); }
    [[nodiscard]] VirtualBoardColumn* column(int index) const { return m_columns[static_cast<std::size_t>(index)]; }
    [[nodiscard]] VirtualList* list(int index) const { return column(index)->list(); }
    // The column holding `key`, or -1.
    [[nodiscard]] int columnOf(const QString& key) const;
    // What a drop of `key` on `column` does: asks for the move when the column takes it.
    bool requestMove(const QString& key, int column);
    [[nodiscard]] QScrollArea* scroller() const { return m_scroller; }

Q_SIGNALS:
    void opened(const QString& key);
    void actionTriggered(const QString& key, const QString& actionId, const QRect& globalBox);
    void moveRequested(const QString& key, int column);

private:
    void sideKey(int from, QKeyEvent* event);
    QScrollArea* m_scroller;
    QHBoxLayout* m_row;
    std::vector<VirtualBoardColumn*> m_columns;
    std::function<bool(const QString&, int)> m_accepts;
    QString m_placeholder;
    int m_columnWidth = kColumnWidth;
    bool m_dropArrows = false;
};
