// The modal dialog of a running download: a bar (indeterminate without a fraction), the line
// ("46% • 1.2 KB / 2.5 KB" or the byte text alone) and "Cancel" when the download can be stopped. It never
// closes itself: the caller closes it when the download ends.
#pragma once

#include "kivo/dialogs/liquid_dialog.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class DownloadProgressDialog {
public:
    // A dialog over `parent`'s window, not closed by a click outside or Escape. `onCancel` empty: no button.
    DownloadProgressDialog(const QString& title, std::optional<double> progress, const QString& label,
                           std::function<void()> onCancel, QWidget* parent);
    ~DownloadProgressDialog();
    DownloadProgressDialog(const DownloadProgressDialog&) = delete;
    DownloadProgressDialog& operator=(const DownloadProgressDialog&) = delete;

    void setValues(std::optional<double> progress, const QString& label);
    void show();
    void close();

    [[nodiscard]] ZeltoLiquidAlertDialog* dialog() const { return m_dialog.data(); }
    [[nodiscard]] QProgressBar* bar() const { return m_bar; }
    [[nodiscard]] QLabel* line() const { return m_line; }
    // Null without `onCancel`.
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    QPointer<ZeltoLiquidAlertDialog> m_dialog;
    QProgressBar* m_bar = nullptr;
    QLabel* m_line = nullptr;
    QPushButton* m_cancel = nullptr;
};
