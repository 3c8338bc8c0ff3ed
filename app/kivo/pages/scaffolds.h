// Page frames: the glass scaffold with the standard header, the classic app scaffold, and its back control.
#pragma once

#include "ui/glass/liquid_surface.h"

#include <QList>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <optional>

class GlassButton;
class GlobalGlassAppBar;
class QHBoxLayout;
class QVBoxLayout;
class ZeltoBackButton;
class ZeltoLiquidAppBar;

// The round back button of classic pages; nothing (no space) inside a desktop section root. A tap
// takes the safe back step.
class BackWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BackWidget(std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    // Null while hidden at a section root.
    [[nodiscard]] ZeltoBackButton* button() const { return m_button; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    std::optional<QColor> m_color;
    ZeltoBackButton* m_button = nullptr;
};

namespace app_scaffold {
struct Layout {
    double maxWidth = 0;  // the window width itself below 600
    double sidePadding = 0;
    double verticalPadding = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
};
[[nodiscard]] Layout layout(double windowWidth);
}  // namespace app_scaffold

// The classic page frame: an app bar only with a title (a back control only when the page can go
// back), the body at the top centre within the width cap and paddings, on the app canvas.
class AppScaffold final : public ZeltoAppCanvas {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> title;
        QList<QWidget*> actions;
        QWidget* body = nullptr;
        std::optional<QColor> backgroundColor;
    };
    explicit AppScaffold(Options options, QWidget* parent = nullptr);
    [[nodiscard]] ZeltoLiquidAppBar* appBar() const { return m_bar; }
    [[nodiscard]] QWidget* body() const { return m_options.body; }
    [[nodiscard]] app_scaffold::Layout currentLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildBar();
    void relayout();
    Options m_options;
    QWidget* m_fill;
    QVBoxLayout* m_column;
    QHBoxLayout* m_bodyRow;
    ZeltoLiquidAppBar* m_bar = nullptr;
    bool m_barHasBack = false;
};

namespace global_glass_scaffold {
// Side padding by window width: 8 below 600, 10 below 1100, 12 below 1600, 16 from there.
[[nodiscard]] double sidePadding(double windowWidth);
}  // namespace global_glass_scaffold

// The glass page frame: the standard header (Reload and Help as the page allows) over the body, both
// centred and capped at the maximum width, scaled by the window; an optional floating button.
class GlobalGlassScaffold final : public ZeltoAppCanvas {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString icon;
        std::function<void()> onBack;
        std::optional<bool> showBack;
        std::function<void()> onReload;
        QList<QWidget*> actions;
        QWidget* body = nullptr;
        GlassButton* floatingButton = nullptr;
        double maxWidth = 1120;
        // The header's own cap and side inset (unset: the body's cap and the side padding by width).
        std::optional<double> headerMaxWidth;
        std::optional<double> headerSideInset;
        // The body's side inset (unset: the side padding by width).
        std::optional<double> bodySideInset;
    };
    explicit GlobalGlassScaffold(Options options, QWidget* parent = nullptr);
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }
    [[nodiscard]] double scale() const { return m_scale; }
    // Space round the header set by a page that sizes it by a scale of its own: the left, top, right and
    // bottom insets replace the side inset and the 10 and 8 × scale above and below.
    void setHeaderInsets(const QMargins& insets);
    [[nodiscard]] QMargins headerInsets() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildHeader();
    void relayout();
    Options m_options;
    QVBoxLayout* m_column;
    QWidget* m_headerBox;
    QHBoxLayout* m_headerRow;
    QHBoxLayout* m_bodyRow;
    GlobalGlassAppBar* m_header = nullptr;
    double m_scale = 0;
    std::optional<QMargins> m_headerInsets;
};
