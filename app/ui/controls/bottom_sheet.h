// The one way screens open a modal bottom sheet: a scrim over the window, content on an overlay glass
// surface.
#pragma once

#include "ui/controls/modal_layer.h"
#include "ui/glass/surface_rules.h"

#include <QFuture>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class FrameAnimation;
class KivoLiquidSurface;

// The shape a caller may give: a rounded rectangle keeps its radii; any other kind gives the default.
struct SheetShape {
    enum class Kind { roundedRectangle, stadium, other };
    Kind kind = Kind::roundedRectangle;
    BorderRadiusSpec radius;
};

struct BottomSheetOptions {
    // A palette role, read from the theme in force (a sheet open over a theme switch takes the new
    // theme's colour) and passed through the tint rule with `elevated`; none: the elevated surface.
    std::optional<KivoPaletteRole> background;
    std::optional<QColor> barrierColor;  // default: the palette's scrim
    std::optional<int> maxWidth;
    bool isScrollControlled = false;  // may take the full height
    std::optional<SheetShape> shape;
    bool showDragHandle = false;
    bool useSafeArea = false;
    // The gap kept to the window's sides and bottom (and top when full height) at any window width; the
    // sheet then keeps the corners of its shape, square bottom ones too. None: a sheet narrower than
    // its window floats 16 above the bottom edge with every corner rounded, one as wide sits on the edge.
    std::optional<QMargins> edgeGap;
    // A 1-pixel border in front of this palette role at this opacity, read from the theme in force.
    std::optional<KivoPaletteRole> border;
    double borderOpacity = 1.0;
    // A transparent sheet: no face of its own (no fill, rim or shadow), its content paints the sheet.
    bool transparent = false;
};

namespace bottom_sheet {
// Top corners 32 and square bottom corners unless a rounded-rectangle shape gives its own radii.
[[nodiscard]] CornerRadii sheetRadii(const std::optional<SheetShape>& shape, bool rightToLeft);
// The corners as shown: floating above the bottom edge, a square bottom corner takes the radius of the
// top corner above it.
[[nodiscard]] CornerRadii shownRadii(const std::optional<SheetShape>& shape, bool rightToLeft, bool floating);
}  // namespace bottom_sheet

// The open sheet: a child of the window's top widget covering it, a modal layer (the keyboard stays in
// it). A screen reader hears it as a dialog named by its title: the name its builder gave it, else its
// content's accessible name, else the heading its content shows (its top text); "Sheet" when it has none.
// close() ends it with a value; a tap on the barrier or Escape dismisses it without one. Narrower than its
// window (a desktop window), it floats above the bottom edge with every corner rounded; as wide as the
// window, it sits on the edge.
class ZeltoBottomSheet final : public modal_layer::Layer<QWidget> {
    Q_OBJECT
public:
    ZeltoBottomSheet(QWidget* window, const BottomSheetOptions& options);
    ~ZeltoBottomSheet() override;

    void setContent(QWidget* content);
    [[nodiscard]] KivoLiquidSurface* surface() const { return m_surface; }
    [[nodiscard]] QFuture<QVariant> result() const;
    [[nodiscard]] bool opensAnimated() const { return m_animated; }

public Q_SLOTS:
    void close(const QVariant& value = QVariant());
    void dismiss() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] static QString untitled();
    void takeTitle();
    void place();
    void paintTheme();
    void finish(const QVariant& value);
    struct State;
    std::unique_ptr<State> m_state;
    BottomSheetOptions m_options;
    KivoLiquidSurface* m_surface;
    QWidget* m_content = nullptr;
    FrameAnimation* m_animation;
    bool m_animated;
    QWidget* m_handle = nullptr;
    bool m_floating = false;
};

// The scrolling body of a sheet: it asks for its whole content, up to 84% of the sheet as it is now (not
// as it was when the sheet opened), and yields down to a few lines, so a window too low for the content
// scrolls it instead of squeezing its fields or pushing its last buttons past the window's edge. Nothing
// of it is filled: the sheet's surface shows behind the content.
class ZeltoSheetScroll final : public QScrollArea {
    Q_OBJECT
public:
    ZeltoSheetScroll(ZeltoBottomSheet* sheet, QWidget* content, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    QPointer<ZeltoBottomSheet> m_sheet;
};

// Opens a sheet over the window of `context` with the builder's content; the future finishes with the
// value the sheet was closed with, or an invalid QVariant when it was dismissed.
QFuture<QVariant> showZeltoLiquidBottomSheet(QWidget* context,
                                             const std::function<QWidget*(ZeltoBottomSheet*)>& builder,
                                             const BottomSheetOptions& options = {});
