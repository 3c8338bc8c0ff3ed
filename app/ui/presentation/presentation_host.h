// The root presentation layer: applies text scale, palette, fonts, direction and the keyboard host to the app.
#pragma once

#include <QWidget>

class ZeltoKeyboardHost;

// Placed once under the root view around the app canvas. Every change of the appearance, the theme
// or the language reaches the whole tree at once through it: the base font at the app's text scale,
// the palette and control styles of the theme, the layout direction of the language.
class ZeltoPresentationHost final : public QWidget {
    Q_OBJECT
public:
    // With ControlStyles::later the control styles (the style sheet of scroll bars, fields, menus and
    // tooltips) wait for applyControlStyles(): a first screen that draws none of those controls is shown
    // without polishing its widgets under a style sheet first.
    enum class ControlStyles { now, later };
    explicit ZeltoPresentationHost(QWidget* canvas, QWidget* parent = nullptr,
                                   ControlStyles controlStyles = ControlStyles::now);
    [[nodiscard]] ZeltoKeyboardHost* keyboardHost() const { return m_keyboardHost; }
    void applyControlStyles();

private:
    void apply();
    ZeltoKeyboardHost* m_keyboardHost;
    bool m_controlStyles;
};

namespace presentation {
// Applies the current theme's palette, base font, control styles and direction to one top-level
// widget tree (dialogs, sheets and tools that live outside the presentation host). The palette also
// becomes the application's: it is what every widget under the control styles inherits.
void applyTheme(QWidget* root);
// The same without the control styles (the style sheet).
void applyThemeWithoutControlStyles(QWidget* root);
}  // namespace presentation
