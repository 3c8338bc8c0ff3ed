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
        std::function<void()> onBack;  // when the page can go back
    };
    explicit GlassScaffold(Options options, QWidget* parent = nullptr);

    [[nodiscard]] double headerHeight() const { return m_headerHeight; }
    [[nodiscard]] double bottomHeight() const { return m_bottomHeight; }
    [[nodiscard]] ViewportInsets viewportInsets() const { return m_insets; }
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }
    // Takes a measured height of the header or the bottom bar.
    void acceptHeaderHeight(double height);
    void acceptBottomHeight(double height);

Q_SIGNALS:
    void viewportInsetsChanged(ViewportInsets insets);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    Options m_options;
    QWidget* m_canvas;
    GlobalGlassAppBar* m_header = nullptr;
    QWidget* m_bottomWrap = nullptr;
    double m_headerHeight = 70;
    double m_bottomHeight = 0;
    ViewportInsets m_insets;
};
