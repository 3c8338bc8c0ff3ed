// The glass page frame of the CRM-style workspaces: canvas, floating header and bottom bar, measured insets.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GlobalGlassAppBar;
class MeasureSize;

namespace glass_scaffold {

struct Layout {
    bool wide = false;
    double scale = 1.0;
    double sideInset = 0;
    double headerTop = 0;
    double contentTop = 0;
    double contentBottom = 0;
    std::optional<double> headerMaxWidth;
    double bottomPadding = 0;
};
// For a window `width` wide with a top safe inset `topInset`.
[[nodiscard]] Layout layout(double width, double topInset, bool showHeader, double headerHeight, bool hasBottomBar,
                            double bottomHeight);
// A measured height replaces the stored one only when they differ by more than 0.5.
[[nodiscard]] std::optional<double> accept(double stored, double measured);

}  // namespace glass_scaffold

// The content's insets when the page lets its own lists pad themselves (CRM pages read them).
struct ViewportInsets {
    double top = 0;
    double bottom = 0;
};

class GlassScaffold final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        // The header's icon before the title (none when empty).
        QString icon = QStringLiteral("dashboard_customize");
        bool showHeader = true;
        QList<QWidget*> actions;
        QWidget* body = nullptr;
        QWidget* bottomBar = nullptr;
        bool useViewportInsets = false;
        std::function<void()> onReload;
        // What back does when the page can go back (unset: the safe back step); on the first page of its
        // stack the header has no back action whatever this says.
        std::function<void()> onBack;
    };
    explicit GlassScaffold(Options options, QWidget* parent = nullptr);

    [[nodiscard]] double headerHeight() const { return m_headerHeight; }
    [[nodiscard]] double bottomHeight() const { return m_bottomHeight; }
    [[nodiscard]] ViewportInsets viewportInsets() const { return m_insets; }
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }
    // The scale the header was last built at (the window width / 390, within 0.88 … 1.08).
    [[nodiscard]] double headerScale() const { return m_headerScale; }
    // Takes a measured height of the header or the bottom bar.
    void acceptHeaderHeight(double height);
    void acceptBottomHeight(double height);

Q_SIGNALS:
    void viewportInsetsChanged(ViewportInsets insets);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The header rebuilt where its scale or back action changed, then everything placed.
    void relayout();
    void place();
    // The header again at `scale`, with a back action only where the page can go back.
    void buildHeader(double scale, bool canGoBack);
    Options m_options;
    QWidget* m_canvas;
    GlobalGlassAppBar* m_header = nullptr;
    QWidget* m_bottomWrap = nullptr;
    double m_headerHeight = 70;
    double m_bottomHeight = 0;
    double m_headerScale = 0;
    bool m_headerCanGoBack = false;
    ViewportInsets m_insets;
};
