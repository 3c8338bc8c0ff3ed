// The CRM's dialog and bottom-sheet frames, the yes/no confirmation, and how a sheet is opened.
#pragma once

#include "kivo/dialogs/liquid_dialog.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;
class ZeltoBottomSheet;
class PremiumCrmCard;

namespace crm_sheet {
// Compact below 600 of window width: side margins 8 (else 14), width up to the window (else 820), height up
// to 94 % (else 88 %) of the window.
[[nodiscard]] inline bool compact(int windowWidth) {
    return windowWidth < 600;
}
[[nodiscard]] int sideMargin(int windowWidth);
[[nodiscard]] int maxWidth(int windowWidth);
[[nodiscard]] int maxHeight(int windowWidth, int windowHeight);
}  // namespace crm_sheet

// A modal glass dialog (14 from the window's edges, at most 760 wide) on a CrmCard: a header row (edit-note
// tile, title, "Close"), a divider, and the content with padding 16, scrolling when `scrollable`. A tap
// outside does not close it unless closeOnOutsideTap is set.
class GlassDialog final : public ZeltoLiquidDialog {
    Q_OBJECT
public:
    GlassDialog(const QString& title, QWidget* content, bool scrollable = true, QWidget* parent = nullptr);
    // Ends the dialog with `value` (the close button and Escape end it with an invalid value).
    void closeWith(const QVariant& value);
    [[nodiscard]] QVariant value() const { return m_value; }
    void setCloseOnOutsideTap(bool close) { m_closeOnOutsideTap = close; }
    [[nodiscard]] QString title() const { return m_title; }
    // The dialog `widget` is shown in, or null.
    [[nodiscard]] static GlassDialog* around(const QWidget* widget);

    // Shows the dialog window-modal over `context`'s window and waits for it to close; the value it was
    // closed with (invalid when dismissed). The dialog deletes itself afterwards.
    static QCoro::Task<QVariant> open(QWidget* context, GlassDialog* dialog);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_title;
    QVariant m_value;
    bool m_closeOnOutsideTap = false;
};

// The sheet frame: drag handle, header row (tune tile, title, optional subtitle, close), a divider and the
// content column in a scroll region (padding 16, 14 at the top). Lives inside a ZeltoBottomSheet.
class GlassBottomSheet : public QWidget {
    Q_OBJECT
public:
    GlassBottomSheet(const QString& title, const QString& subtitle, QWidget* content,
                     QWidget* parent = nullptr);
    [[nodiscard]] QVBoxLayout* contentColumn() const { return m_column; }
    // Closes the enclosing sheet with `value` (dismisses it without one when the value is invalid).
    void closeSheet(const QVariant& value = {});
    [[nodiscard]] QSize sizeHint() const override;

private:
    QWidget* m_content;
    QVBoxLayout* m_column;
};

// The public form of the same frame.
class CrmAdvancedBottomSheet final : public GlassBottomSheet {
    Q_OBJECT
public:
    using GlassBottomSheet::GlassBottomSheet;
};

namespace crm_home {

// Opens the builder's view as a modal, full-height-capable sheet over `context`'s window; the value it
// was closed with, invalid when dismissed.
QCoro::Task<QVariant> showCrmBottomSheet(QWidget* context,
                                         std::function<QWidget*(ZeltoBottomSheet* sheet)> builder);
// The sheet's ZeltoBottomSheet around `inside` (null when it is not in one).
[[nodiscard]] ZeltoBottomSheet* enclosingSheet(const QWidget* inside);

// A GlassDialog with the message, "Cancel" (false) and "Confirm" (true); any other dismissal is false.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString message);

}  // namespace crm_home
