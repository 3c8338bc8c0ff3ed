// The root presentation layer: applies text scale, palette, fonts, direction and the keyboard host to the app.
#include "ui/presentation/presentation_host.h"

#include "ui/controls/keyboard_host.h"
#include "ui/controls/plain_tooltips.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QVBoxLayout>

namespace presentation {

void applyThemeWithoutControlStyles(QWidget* root) {
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    const QPalette palette = theme.qPalette();
    // Under a style sheet Qt stops handing a parent's palette down to its children: they fall back to
    // the application's palette. That one therefore carries the theme too, or plain labels would draw
    // in Qt's default (black) text whatever the theme.
    if (QApplication::palette() != palette || QApplication::palette().resolveMask() != palette.resolveMask()) {
        QApplication::setPalette(palette);
    }
    root->setLayoutDirection(context.layoutDirection());
    root->setPalette(palette);
    root->setFont(design::font(theme.text.bodyMedium));
}

void applyTheme(QWidget* root) {
    applyThemeWithoutControlStyles(root);
    const DesignContext& context = DesignContext::instance();
    root->setStyleSheet(context.theme().styleSheet(context.textScale()));
}

}  // namespace presentation

ZeltoPresentationHost::ZeltoPresentationHost(QWidget* canvas, QWidget* parent, ControlStyles controlStyles)
    : QWidget(parent), m_controlStyles(controlStyles == ControlStyles::now) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plain_tooltips::install();
    m_keyboardHost = new ZeltoKeyboardHost(canvas, this);
    layout->addWidget(m_keyboardHost);
    apply();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoPresentationHost::apply);
}

void ZeltoPresentationHost::apply() {
    if (m_controlStyles) {
        presentation::applyTheme(this);
    } else {
        presentation::applyThemeWithoutControlStyles(this);
    }
}

void ZeltoPresentationHost::applyControlStyles() {
    if (m_controlStyles) {
        return;
    }
    m_controlStyles = true;
    apply();
}
