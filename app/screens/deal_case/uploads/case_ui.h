// Small drawing helpers the deal case's KYC and upload pieces share (texts are the page kit's): panels
// and buttons.
#pragma once

#include <QString>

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

}  // namespace case_ui
