// A vertical list of row widgets, 10 apart, that the agent reorders by their drag handles: a press on a
// row's handle lifts the row at once, moving the pointer slides it between the others, and letting go
// reports where it was and where it lands (the index once it is taken out). The rows then go back to
// their places until the owner sets the new order. A focused handle moves its row with the arrow keys.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

class QVBoxLayout;
class SiteReorderList;

// The drag handle of one row (the drag-handle icon).
class SiteDragHandle final : public QWidget {
    Q_OBJECT
public:
    SiteDragHandle(SiteReorderList* list, QString key, QWidget* parent = nullptr);
    [[nodiscard]] const QString& key() const { return m_key; }
    [[nodiscard]] QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<SiteReorderList> m_list;
    QString m_key;
};

class SiteReorderList final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kSpacing = 10;

    explicit SiteReorderList(QWidget* parent = nullptr);

    // A new handle for the row of `key`, to be placed inside that row.
    [[nodiscard]] SiteDragHandle* makeHandle(const QString& key);
    // The row shown for `key` (none when there is none).
    [[nodiscard]] QWidget* row(const QString& key) const { return m_rows.value(key); }
    // Shows `rows` in this order: rows already shown keep their widget, others are taken in, and rows
    // no longer listed are deleted.
    void setRows(const QList<QPair<QString, QWidget*>>& rows);
    [[nodiscard]] const QStringList& keys() const { return m_keys; }
    // The keys in the order shown now (during a drag, with the dragged row where it hovers).
    [[nodiscard]] QStringList shownKeys() const;
    [[nodiscard]] bool isDragging() const { return !m_dragged.isEmpty(); }

    // The drag, as the handle's pointer drives it (positions in global coordinates).
    void beginDrag(const QString& key);
    void dragTo(const QPoint& global);
    void endDrag();
    // Moves the row of `key` by `step` places (the arrow keys on its handle).
    void step(const QString& key, int step);

Q_SIGNALS:
    // The row at `from` was dropped at `to`, its index in the list once it is taken out.
    void moved(int from, int to);

private:
    void placeRows(const QStringList& order);
    QWidget* m_content;
    QVBoxLayout* m_column;
    QHash<QString, QWidget*> m_rows;
    QStringList m_keys;
    QString m_dragged;
    int m_dragFrom = -1;
    int m_dragAt = -1;
};
