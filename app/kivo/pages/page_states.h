// What a page shows besides its content: loading (a line or a skeleton), empty with its call to action,
// an error with "Retry", a warning; and the toast by its kind.
#pragma once

#include "utils/toast_rules.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class ZeltoLiquidButton;

// A spinner beside a one-line message ("Loading…" unless given), or `rows` skeleton blocks.
class LoadingState final : public QWidget {
    Q_OBJECT
public:
    enum class Style { line, skeleton };
    explicit LoadingState(Style style = Style::line, const QString& message = {}, int rows = 3,
                          QWidget* parent = nullptr);
    [[nodiscard]] Style style() const { return m_style; }
    // The line's label (null for a skeleton).
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }

private:
    Style m_style;
    QLabel* m_message = nullptr;
};

// Centred: an icon badge (when given), the title (heading role), the message (secondary, wrapping) and
// the call to action when there is one.
class EmptyState final : public QWidget {
    Q_OBJECT
public:
    EmptyState(const QString& title, const QString& message, const QString& icon = {},
               const QString& actionLabel = {}, std::function<void()> action = {}, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    // The call to action (null without one).
    [[nodiscard]] ZeltoLiquidButton* actionButton() const { return m_action; }

private:
    QLabel* m_title;
    QLabel* m_message;
    ZeltoLiquidButton* m_action = nullptr;
};

// An error icon, the message (danger role, wrapping) and a "Retry" button when there is a retry.
class ErrorState final : public QWidget {
    Q_OBJECT
public:
    ErrorState(const QString& message, std::function<void()> retry = {}, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] ZeltoLiquidButton* retryButton() const { return m_retry; }
    // Another icon of the app's set in the badge above the message (a page's own, e.g. no network).
    void setIcon(const QString& icon);
    [[nodiscard]] QString icon() const;

private:
    QWidget* m_badge;
    QLabel* m_message;
    ZeltoLiquidButton* m_retry = nullptr;
};

// A full-width band tinted with the warning colour: a warning icon and the message (wrapping).
class WarningBanner final : public QWidget {
    Q_OBJECT
public:
    explicit WarningBanner(const QString& message, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    // Another icon of the app's set at the start (an information mark); the warning mark by default.
    void setIcon(const QString& icon);
    [[nodiscard]] const QString& icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_message;
    QString m_icon = QStringLiteral("priority_high");
};

namespace page_toast {
// The application toast of `kind` with an already translated message.
void show(const QString& message, AppToastType kind = AppToastType::info);
// The same toast for `life` instead of its usual time (a screen that names its own).
void showFor(const QString& message, std::chrono::milliseconds life, AppToastType kind = AppToastType::info);
// The notice for a part this version does not have yet, "<what> is not available in this version yet."
// in the current language (`what` in English); showUnavailable shows it as a toast.
[[nodiscard]] QString unavailableText(const QString& what);
void showUnavailable(const QString& what);
}  // namespace page_toast
