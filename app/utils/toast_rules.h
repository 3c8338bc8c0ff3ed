// The application's toasts without their widget: kinds, colours, sizes by window width, life and queueing.
#pragma once

#include "platform/subscription.h"
#include "utils/clock.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

enum class AppToastType { info, success, error };
enum class ToastPosition { top, bottom };
enum class ToastLength { shortLength, longLength };
// Rounded symbols: info, check circle, error.
enum class ToastSymbol { info, checkCircle, error };

namespace common {
// Gives the toasts the theme of the session's colour mode (main/store_bindings.h).
void syncToastTheme();
}  // namespace common

namespace toast_rules {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kAppToastLife = 7s;
inline constexpr std::chrono::milliseconds kFadeDuration = 350ms;
inline constexpr std::chrono::milliseconds kPlainShortLife = 2s;
inline constexpr std::chrono::milliseconds kPlainLongLife = 3500ms;

// Colours are 0xAARRGGBB.
[[nodiscard]] std::uint32_t accentColor(AppToastType type, bool darkTheme);
[[nodiscard]] ToastSymbol symbol(AppToastType type);

// The colours and position of the plain toasts and the position of the application toast.
struct ToastTheme {
    std::uint32_t background = 0;
    std::uint32_t text = 0;
    ToastPosition position = ToastPosition::top;
};
[[nodiscard]] ToastTheme themeFor(bool darkTheme);

// Width of the application toast in a window this wide: 280 … 560.
[[nodiscard]] double width(double windowWidth);

// The top of a toast of `toast` size at the top of a window of `window` size, clear of the page
// headers at `headers` (window coordinates): `gap` below the lowest one that reaches into the toast's
// column from the upper half of the window, `margin` from the top when none does; none when that
// leaves no room above the window's middle (the toast then stands at the bottom).
[[nodiscard]] std::optional<int> topClearOf(QSize window, QSize toast, const QList<QRect>& headers,
                                            int margin = 18, int gap = 12);

// Sizes of the application toast; compact below a window width of 420.
struct ToastMetrics {
    bool compact = false;
    int symbolBox = 46;
    int symbolSize = 22;
    int textSize = 22;
    int horizontalPadding = 20;
    int verticalPadding = 17;
    int bottomMargin = 18;
    int sideMargin = 12;
};
[[nodiscard]] ToastMetrics metrics(double windowWidth);

// The panel's fixed look, dark / light where they differ (opacities 0 … 1).
struct ToastPanelStyle {
    int cornerRadius = 24;
    int symbolCornerRadius = 14;
    int symbolGap = 14;
    int maxLines = 4;
    int textWeight = 600;
    double letterSpacing = -0.1;
    double lineHeight = 1.35;
    double borderOpacity = 0.22;
    double shadowOpacity = 0.10;
    int shadowOffsetY = 14;
    int shadowBlur = 28;
    double glowOpacity = 0.08;
    int glowOffsetY = 2;
    int glowBlur = 18;
    double symbolFillOpacity = 0.10;
    double symbolBorderOpacity = 0.18;
};
[[nodiscard]] ToastPanelStyle panelStyle(bool darkTheme);

}  // namespace toast_rules

// What is on screen. The application toast (one at a time, the newest replaces it) and the plain toast
// (one at a time, later ones wait their turn) are independent. The widget layer draws what this holds
// and redraws on onChanged(); every life is timed on the injectable clock.
class ToastCenter {
public:
    struct Toast {
        std::uint64_t id = 0;
        QString message;
        AppToastType type = AppToastType::info;
        ToastPosition position = ToastPosition::bottom;
        std::chrono::milliseconds life{0};
    };

    // Times the toasts on `clock`, or on appClock() when none is given.
    explicit ToastCenter(Clock* clock = nullptr);
    ~ToastCenter();
    ToastCenter(const ToastCenter&) = delete;
    ToastCenter& operator=(const ToastCenter&) = delete;

    // The root view's toast host, the context of in-app toasts, set when the root view builds it; empty
    // until then (and once it goes), when the application toast falls back to a plain toast at the top,
    // shown long.
    void setToastContext(QObject* context);
    [[nodiscard]] QObject* toastContext() const { return m_toastContext.data(); }
    // Set by common::syncToastTheme alone, from the session's colour mode.
    [[nodiscard]] const toast_rules::ToastTheme& theme() const { return m_theme; }

    // Shows the trimmed message for `life` (a screen that names its own, such as a 4 s confirmation);
    // a blank message shows nothing (false).
    bool showAppToast(const QString& message, AppToastType type = AppToastType::info,
                      std::chrono::milliseconds life = toast_rules::kAppToastLife);
    void showPlainToast(const QString& message, ToastPosition position = ToastPosition::bottom,
                        ToastLength length = ToastLength::shortLength);

    // Takes every toast off the screen and drops the waiting ones.
    void clear();

    [[nodiscard]] const std::optional<Toast>& appToast() const { return m_appToast; }
    [[nodiscard]] const std::optional<Toast>& plainToast() const { return m_plainToast; }
    [[nodiscard]] std::size_t waitingPlainToasts() const { return m_plainQueue.size(); }

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    friend void common::syncToastTheme();
    [[nodiscard]] Clock& clock() const;
    void showNextPlainToast();

    Clock* m_clock;
    QPointer<QObject> m_toastContext;
    toast_rules::ToastTheme m_theme;
    std::uint64_t m_nextId = 1;
    std::optional<Toast> m_appToast;
    std::optional<Toast> m_plainToast;
    std::deque<Toast> m_plainQueue;
    TimerHandle m_appTimer;
    TimerHandle m_plainTimer;
    platform::Listeners<> m_listeners;
};

namespace toasts {

// The process-wide toast center, created at first use and timed on appClock().
[[nodiscard]] ToastCenter& center();

// A plain toast on the process-wide center.
void showPlainToast(const QString& message);

}  // namespace toasts

namespace common {

// The application toast on the process-wide center. `print` is taken for callers that pass it and
// changes nothing on screen.
bool showAppToast(const QString& message, AppToastType type = AppToastType::info, bool print = false);

}  // namespace common
