// The small layout views desktop section pages are built from: content width limits, the standalone
// and the scrolling page scaffold, the content frame, the section card and the adaptive grid. Every
// width they read is the page's media size (the section pane's), never the window's.
#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZeltoAppCanvas;

namespace adaptive_grid {
// desktopColumns from 1100, tabletColumns from 600, else mobileColumns; then held within 1..min(6, count)
// (at least 1).
[[nodiscard]] int columns(double width, int desktopColumns, int tabletColumns, int mobileColumns, int count);
// (width − (columns − 1) × spacing) ÷ columns.
[[nodiscard]] double itemWidth(double width, int columns, double spacing);
}  // namespace adaptive_grid

// Holds its child at the smaller of the content limit and its own width, top centre.
class ProviderContentWidth final : public QWidget {
    Q_OBJECT
public:
    explicit ProviderContentWidth(QWidget* child, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_child;
};

// The app canvas over the whole space, the padding, and a ProviderContentWidth around the child.
class ProviderStandalonePageScaffold final : public QWidget {
    Q_OBJECT
public:
    ProviderStandalonePageScaffold(QWidget* child, QMargins padding, QWidget* parent = nullptr);
};

// A scrolling page: 16 above and below (and at the sides outside a section root, by width), the child
// start-aligned; clears any header configuration its section had (the header shows the default).
class ProviderPageScaffold final : public QWidget {
    Q_OBJECT
public:
    explicit ProviderPageScaffold(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QMargins currentPadding() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshPadding();
    QVBoxLayout* m_column;
};

// The child inside `padding`, top centre, no wider than `maxWidth`.
class DesktopSectionContentFrame final : public QWidget {
    Q_OBJECT
public:
    DesktopSectionContentFrame(QWidget* child, double maxWidth, QMargins padding, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_child;
    double m_maxWidth;
    QMargins m_padding;
};

// A glass panel (padding 16) with an optional bold title, an optional subtitle and the child; with an
// action it is one tappable control named by its title.
class ProviderSectionCard final : public QWidget {
    Q_OBJECT
public:
    ProviderSectionCard(QWidget* child, std::optional<QString> title, std::optional<QString> subtitle,
                        std::function<void()> onTap = {}, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// Children in rows of equal width (columns by the grid's own width), `spacing` apart, each at least
// `minItemHeight` tall.
class ProviderAdaptiveGrid final : public QWidget {
    Q_OBJECT
public:
    ProviderAdaptiveGrid(QList<QWidget*> children, int desktopColumns, int tabletColumns, int mobileColumns,
                         double spacing, double minItemHeight, QWidget* parent = nullptr);
    [[nodiscard]] int currentColumns() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int layoutFor(int width, bool apply) const;
    QList<QPointer<QWidget>> m_children;
    int m_desktop;
    int m_tablet;
    int m_mobile;
    double m_spacing;
    double m_minHeight;
};
