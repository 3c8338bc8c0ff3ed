#include "screens/deal_case/uploads/case_ui.h"

#include "kivo/controls/icon_button.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QLabel>

namespace case_ui {

QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

bool isEnglish() {
    return !DesignContext::instance().isArabic();
}

void setColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* label(const QString& text, Role role, QWidget* parent) {
    const AppTheme& theme = DesignContext::instance().theme();
    auto* view = new QLabel(text, parent);
    view->setAccessibleName(text);
    view->setTextFormat(Qt::PlainText);
    view->setWordWrap(true);
    QFont font;
    QColor colour = theme.scheme.onSurface;
    switch (role) {
    case Role::title:
        font = design::font(theme.text.titleMedium);
        font.setBold(true);
        break;
    case Role::heading:
        font = design::font(theme.text.titleSmall);
        font.setWeight(QFont::DemiBold);
        break;
    case Role::body:
        font = design::font(theme.text.bodyMedium);
        break;
    case Role::muted:
        font = design::font(theme.text.bodyMedium);
        colour = theme.palette.textSecondary;
        break;
    case Role::small:
        font = design::font(theme.text.bodySmall);
        colour = theme.palette.textSecondary;
        break;
    case Role::error:
        font = design::font(theme.text.bodySmall);
        colour = text_contrast::readableOn(theme.palette.surfaceCard, {theme.scheme.error, theme.scheme.onSurface});
        break;
    case Role::primary:
        font = design::font(theme.text.bodySmall);
        colour = theme.palette.primaryText;
        break;
    }
    view->setFont(font);
    setColour(view, colour);
    return view;
}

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
