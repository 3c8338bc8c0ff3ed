/*
 * Builds the panels, buttons and icons that the upload widgets place in their layouts. The
 * factories hold no state: each creates one widget, sets it up and hands it to the given parent,
 * which then owns it as a Qt child. An icon is a small widget that asks its colour function again
 * whenever it paints.
 */
#include "screens/deal_case/uploads/case_ui.h"

#include "kivo/controls/icon_button.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>

namespace case_ui {

namespace {

class Glyph final : public QWidget {
public:
    Glyph(QString icon, std::function<QColor()> colour, int size, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_colour(std::move(colour)) {
        setFixedSize(size, size);
        // A click on the icon goes to the widget beneath it, so a row that holds a glyph still
        // gets the tap.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        accessibility::setRole(this, QAccessible::Graphic);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(rect()), m_icon, m_colour());
    }

private:
    QString m_icon;
    std::function<QColor()> m_colour;
};

}  // namespace

QWidget* glyph(const QString& icon, std::function<QColor()> colour, int size, QWidget* parent) {
    return new Glyph(icon, std::move(colour), size, parent);
}

ZeltoSurface* panel(QWidget* parent, double radius) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(radius);
    return surface;
}

ZeltoLiquidButton* button(const QString& text, const QString& objectName, QWidget* parent, bool filled) {
    auto* view = new ZeltoLiquidButton(text, parent);
    // Glass and filled exclude each other: asking for a filled button turns the glass look off.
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
