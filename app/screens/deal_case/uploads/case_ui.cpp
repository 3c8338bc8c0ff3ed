#include "screens/deal_case/uploads/case_ui.h"

#include "kivo/controls/icon_button.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QLabel>

namespace case_ui {

ZeltoSurface* panel(QWidget* parent, double radius) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(radius);
    return surface;
}

ZeltoLiquidButton* button(const QString& text, const QString& objectName, QWidget* parent, bool filled) {
    auto* view = new ZeltoLiquidButton(text, parent);
    view->setGlass(!filled);
    view->setObjectName(objectName);
    view->setAccessibleName(text);
    return view;
}

KivoIconButton* iconButton(const QString& icon, const QString& tooltip, const QString& objectName, QWidget* parent,
                           int size) {
    auto* view = new KivoIconButton(icon, tooltip, size, 20, parent);
    view->setObjectName(objectName);
    view->setToolTip(tooltip);
    view->setAccessibleName(tooltip);
    return view;
}

}  // namespace case_ui
