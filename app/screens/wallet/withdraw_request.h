// The withdrawal request page (amount, payout account, Withdraw) and its success dialog.
#pragma once

#include "kivo/dialogs/liquid_dialog.h"
#include "screens/wallet/withdraw_state.h"

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class GlobalGlassAppBar;
class QLabel;
class QLineEdit;
class QSpacerItem;
class ZeltoLiquidButton;

// The amount field: the fixed prefix "AED " and the field on a rounded fill (the card colour at 28 %
// in dark, 82 % in light), its thin edge faint when idle, primary at 55 % when focused, red on error;
// the error under it.
class WithdrawAmountField final : public QWidget {
    Q_OBJECT
public:
    WithdrawAmountField(const QString& hint, double scale, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    [[nodiscard]] QString text() const;
    // An empty text clears the error.
    void setError(const QString& error);
    [[nodiscard]] QString error() const { return m_error; }
    // The edge drawn now: its colour and width.
    [[nodiscard]] std::pair<QColor, double> edge() const;
    // The fill for the theme in force.
    [[nodiscard]] static QColor fill();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QRectF boxRect() const;
    double m_scale;
    QString m_error;
    QWidget* m_box;
    QLineEdit* m_edit;
    QLabel* m_errorView;
};

// The account picker: the chosen account's name on one line (cut with an ellipsis), else the hint, a
// downward chevron, on the amount field's fill with a faint edge of radius 16; its menu at most 320
// high in the card colour.
class WithdrawAccountPicker final : public QComboBox {
    Q_OBJECT
public:
    WithdrawAccountPicker(const QString& hint, double scale, QWidget* parent = nullptr);
    void showPopup() override;
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr int kMenuHeight = 320;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_scale;
};

// The page's busy overlay: a barrier in the scrim colour at 45 % that takes every click, and a centred
// glass panel with an activity indicator and "Loading" in bold, a live region named "Loading".
class WithdrawLoadingOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit WithdrawLoadingOverlay(double scale, QWidget* parent = nullptr);
    [[nodiscard]] static QColor barrier();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QLabel* m_label;
};

class WithdrawRequest final : public QWidget {
    Q_OBJECT
public:
    // `closePage` closes the page with its result (true after a submitted withdrawal); collaborators
    // left empty get the page's own (pushed editor, success dialog).
    WithdrawRequest(double available, std::function<void(bool submitted)> closePage,
                    WithdrawState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    // The page's size factor: the shortest side / 390, within 0.9 … 1.12 (… 1.25 from 600 up).
    [[nodiscard]] static double scaleFor(double shortestSide);
    // A text of the page in the current language: its English or its Arabic.
    [[nodiscard]] static QString pick(const char* english, const char16_t* arabic);

    // Pushes the page and waits: true after a submitted withdrawal.
    [[nodiscard]] static QCoro::Task<bool> open(QWidget* context, double available);

    [[nodiscard]] WithdrawState& state() { return m_state; }
    [[nodiscard]] WithdrawAmountField* amountField() const { return m_amount; }
    [[nodiscard]] QComboBox* accountPicker() const { return m_picker; }
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }
    [[nodiscard]] WithdrawLoadingOverlay* loadingOverlay() const { return m_loader; }
    [[nodiscard]] double scale() const { return m_scale; }
    // The floating header's measured height; 0 until measured.
    [[nodiscard]] double headerHeight() const { return m_headerHeight; }
    // The space above the content: the measured height (72 × scale until then) + 18 × scale.
    [[nodiscard]] int contentTop() const;
    [[nodiscard]] QLabel* accountErrorLabel() const { return m_accountError; }
    [[nodiscard]] ZeltoLiquidButton* withdrawButton() const { return m_withdraw; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> withdraw();
    void refreshAccounts();
    void placeHeader();
    std::function<void(bool)> m_closePage;
    WithdrawState m_state;
    double m_scale;
    double m_headerHeight = 0;
    GlobalGlassAppBar* m_header = nullptr;
    QWidget* m_topSpace = nullptr;
    WithdrawAmountField* m_amount = nullptr;
    QComboBox* m_picker = nullptr;
    QLabel* m_accountError = nullptr;
    ZeltoLiquidButton* m_withdraw = nullptr;
    WithdrawLoadingOverlay* m_loader = nullptr;
};

// The success dialog: on the liquid dialog's frame, a card in the page colour with corners of 8; over
// its top edge a 100 × 100 orange circle with a check in the on-primary colour, ringed by a dotted
// orange circle; the title, the message and an orange "Done" 40 % of the window wide. Not closed by a
// click outside it or Escape; Done accepts.
class SuccessDialog final : public ZeltoLiquidDialog {
    Q_OBJECT
public:
    SuccessDialog(const QString& title, const QString& message, QWidget* parent = nullptr);
    static constexpr int kCircle = 100;
    void dismiss() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBadge();
    QWidget* m_badge;
    ZeltoLiquidButton* m_done;
};
