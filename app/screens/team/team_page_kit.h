// Small building blocks the team and employee pages share (texts, toasts and page states are the page
// kit's, and so is the page frame): panels, buttons, switch rows and the confirmation dialog.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoSurface;
class KivoSwitchRow;

namespace team_kit {

// A rounded content panel with a vertical layout of the given spacing.
[[nodiscard]] ZeltoSurface* panel(QWidget* parent, QVBoxLayout** layout, int spacing = 8);
// The brand button (filled unless `outlined`).
[[nodiscard]] ZeltoLiquidButton* button(const QString& text, const QString& objectName, QWidget* parent,
                                        bool outlined = false);
// A switch row; `icon` may be empty.
[[nodiscard]] KivoSwitchRow* switchRow(const QString& title, const QString& subtitle, const QString& objectName,
                                       QWidget* parent);
// Removes and deletes every item of a layout.
void clearLayout(QVBoxLayout* layout);

// The confirmation dialog over `context`'s window: true only for the confirm button.
[[nodiscard]] QCoro::Task<bool> confirm(QWidget* context, QString title, QString message, QString confirmLabel);
// The text form of a failure for the user: the shared network error's message, else what() .
[[nodiscard]] QString errorText(std::exception_ptr failure);

}  // namespace team_kit

namespace team_kit {
// Pushes the page the builder makes (desktop navigation) and completes when that page is destroyed.
[[nodiscard]] QCoro::Task<void> pushAndWait(QWidget* context, std::function<QWidget*(QWidget*)> builder,
                                            QString routeName);
// A centred notice for a page this version does not have yet.
[[nodiscard]] QWidget* notAvailable(QWidget* parent);
// The notice's text, in the current language.
[[nodiscard]] QString notAvailableText();
}  // namespace team_kit
