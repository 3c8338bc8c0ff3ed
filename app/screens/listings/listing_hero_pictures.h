// The command center's picture area: one page per picture of the listing, the image covering the area (a
// broken-image mark when it cannot be loaded); without pictures a tinted tile with an apartment mark. A
// horizontal drag turns the pages (towards the reading end for the next one), and so do the arrow keys,
// Home and End while it has the focus.
#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>


class ZeltoListingHeroPictures final : public QWidget {
    Q_OBJECT
public:
    // A drag at least this long turns a page.
    static constexpr int kSwipeDistance = 40;

    ZeltoListingHeroPictures(const QStringList& addresses, int height, QWidget* parent = nullptr);

    [[nodiscard]] int count() const { return static_cast<int>(m_addresses.size()); }
    [[nodiscard]] int current() const { return m_current; }
    // Shows page `index` (kept within the pages).
    void showPage(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void announce();

    QStringList m_addresses;
    std::vector<QWidget*> m_pages;
    int m_current = 0;
    int m_pressX = 0;
    bool m_pressed = false;
};
