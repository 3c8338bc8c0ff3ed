// Small drawing helpers the deal case's KYC and upload pieces share: copy, text roles, panels, pills.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;
class ZeltoSurface;
class KivoIconButton;
class ZeltoLiquidButton;

namespace case_ui {

enum class Role { title, heading, body, muted, small, error, primary };

// The text in the current language through the copy table.
[[nodiscard]] QString copy(const QString& english);
[[nodiscard]] bool isEnglish();
// A plain-text label with its accessible name, in the theme's colour for `role`.
[[nodiscard]] QLabel* label(const QString& text, Role role, QWidget* parent);
void setColour(QLabel* label, const QColor& colour);
[[nodiscard]] ZeltoSurface* panel(QWidget* parent, double radius = 20);
// A glass button with its accessible name.
[[nodiscard]] ZeltoLiquidButton* button(const QString& text, const QString& objectName, QWidget* parent,
                                        bool filled = false);
[[nodiscard]] KivoIconButton* iconButton(const QString& icon, const QString& tooltip, const QString& objectName,
                                         QWidget* parent, int size = 36);

}  // namespace case_ui
