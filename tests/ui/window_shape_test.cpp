// Rounded dialogs where no compositor runs: the window is cut to its surface's rounded shape, and only then.
#include "ui/glass/window_shape.h"

#include "ui/glass/liquid_surface.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Dialog {
    QWidget window;
    KivoLiquidSurface* surface = nullptr;
    Dialog() {
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        surface = new KivoLiquidSurface(KivoGlassRole::overlay, &window);
        surface->setRadii(CornerRadii::all(32));
        surface->setElevated(true);
        layout->addWidget(surface);
        window.show();
    }
};

}  // namespace

TEST(WindowShape, WithoutACompositorTheWindowIsCutToTheSurfaceAndFollowsItsSize) {
    Dialog dialog;
    bool composited = false;
    window_shape::followSurface(&dialog.window, dialog.surface, [&composited] { return composited; });
    constexpr int edge = 16 + KivoLiquidSurface::kShadowMargin;  // the layout's margin, then the shadow's
    auto cutAt = [&dialog] {
        const QRegion mask = dialog.window.mask();
        const QRect inside = dialog.window.rect().adjusted(edge, edge, -edge, -edge);
        return std::make_tuple(mask.contains(inside.center()), mask.contains(inside.topLeft() + QPoint(1, 1)),
                               mask.contains(inside.bottomRight() - QPoint(1, 1)),
                               mask.contains(QPoint(edge - 2, dialog.window.height() / 2)));
    };
    // The middle is kept; the rounded corners and the shadow's margin around the shape are cut away.
    EXPECT_EQ(cutAt(), std::make_tuple(true, false, false, false));
    dialog.window.resize(600, 500);
    EXPECT_EQ(cutAt(), std::make_tuple(true, false, false, false)) << "cut again at the new size";
    EXPECT_TRUE(dialog.window.mask().contains(QPoint(300, 250)));

    composited = true;
    dialog.window.resize(500, 400);
    EXPECT_TRUE(dialog.window.mask().isEmpty()) << "where translucency shows, nothing is cut";
}
