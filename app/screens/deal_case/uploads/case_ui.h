// Small drawing helpers the deal case's KYC and upload pieces share (texts are the page kit's): panels
// and buttons.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;
class ZeltoSurface;
class KivoIconButton;
class ZeltoLiquidButton;

namespace case_ui {

[[nodiscard]] ZeltoSurface* panel(QWidget* parent, double radius = 20);
// A glass button with its accessible name.
[[nodiscard]] ZeltoLiquidButton* button(const QString& text, const QString& objectName, QWidget* parent,
                                        bool filled = false);
[[nodiscard]] KivoIconButton* iconButton(const QString& icon, const QString& tooltip, const QString& objectName,
                                         QWidget* parent, int size = 36);

// One icon of the app's set, `size` square, in a colour `colour` gives at every paint (a live theme
// switch shows at once); a picture to assistive technology, no tap.
[[nodiscard]] QWidget* glyph(const QString& icon, std::function<QColor()> colour, int size, QWidget* parent);

}  // namespace case_ui
