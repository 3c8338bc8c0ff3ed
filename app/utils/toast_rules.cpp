// Toast colours, sizes and the toast center's queueing and timing.
#include "utils/toast_rules.h"

#include "utils/clock.h"

#include <algorithm>

namespace toast_rules {

std::uint32_t accentColor(AppToastType type, bool darkTheme) {
    switch (type) {
        case AppToastType::success:
            return darkTheme ? 0xFF22C55E : 0xFF15803D;
        case AppToastType::error:
            return darkTheme ? 0xFFF87171 : 0xFFB91C1C;
        // Info leaves the switch and shares the final return, so a value outside the three
        // enumerators would also get the info colour.
        case AppToastType::info:
            break;
    }
    return darkTheme ? 0xFF60A5FA : 0xFF2563EB;
}

ToastSymbol symbol(AppToastType type) {
    switch (type) {
        case AppToastType::success:
            return ToastSymbol::checkCircle;
        case AppToastType::error:
            return ToastSymbol::error;
        case AppToastType::info:
            break;
    }
    return ToastSymbol::info;
}

ToastTheme themeFor(bool darkTheme) {
    return darkTheme ? ToastTheme{0xFF070714, 0xFFFFFFFF, ToastPosition::top}
                     : ToastTheme{0xFFFFFFFF, 0xFF1C1F34, ToastPosition::top};
}

// The clamp has the last word over each branch: a window of 360 gives 344, 500 gives 476, 720
// gives 547.2, and 1000 gives 760, cut to 560. Below 296 the result stays at 280.
double width(double windowWidth) {
    double preferred = 560;
    if (windowWidth < 380) {
        preferred = windowWidth - 16;
    } else if (windowWidth < 700) {
        preferred = windowWidth - 24;
    } else if (windowWidth < 1100) {
        preferred = 0.76 * windowWidth;
    }
    return std::clamp(preferred, 280.0, 560.0);
}

std::optional<int> topClearOf(QSize window, QSize toast, const QList<QRect>& headers, int margin, int gap) {
    const int left = (window.width() - toast.width()) / 2;
    const int right = left + toast.width();
    int top = margin;
    for (const QRect& header : headers) {
        // The two column tests differ because QRect::right() is the last column inside the header,
        // while `right` is one past the toast's last column.
        if (header.isEmpty() || header.top() >= window.height() / 2 || header.right() < left ||
            header.left() >= right) {
            continue;
        }
        // bottom() is the header's last row, hence the 1: a header at top 0 and 56 high has bottom
        // 55, so with a gap of 12 the toast starts at 68. Taking the maximum makes the order of
        // the headers irrelevant.
        top = std::max(top, header.bottom() + 1 + gap);
    }
    if (top + toast.height() > window.height() / 2) {
        return std::nullopt;
    }
    return top;
}

ToastMetrics metrics(double windowWidth) {
    if (windowWidth < 420) {
        // The values fill the fields by position, so reordering ToastMetrics changes their meaning
        // here without a compile error.
        return ToastMetrics{true, 40, 20, 19, 16, 14, 12, 12};
    }
    return ToastMetrics{};
}

ToastPanelStyle panelStyle(bool darkTheme) {
    // The struct's defaults are the light look; dark replaces five opacities and shares everything
    // else.
    ToastPanelStyle style;
    if (darkTheme) {
        style.borderOpacity = 0.32;
        style.shadowOpacity = 0.30;
        style.glowOpacity = 0.12;
        style.symbolFillOpacity = 0.20;
        style.symbolBorderOpacity = 0.28;
    }
    return style;
}

}  // namespace toast_rules

ToastCenter::ToastCenter(Clock* clock) : m_clock(clock), m_theme(toast_rules::themeFor(true)) {}

ToastCenter::~ToastCenter() = default;

Clock& ToastCenter::clock() const {
    return m_clock ? *m_clock : appClock();
}

void ToastCenter::setToastContext(QObject* context) {
    m_toastContext = context;
}

bool ToastCenter::showAppToast(const QString& message, AppToastType type, std::chrono::milliseconds life) {
    const QString text = message.trimmed();
    if (text.isEmpty()) {
        return false;
    }
    // The QPointer turns null by itself when the host is destroyed. The fallback keeps neither
    // `type` nor `life`, and true may mean that the toast is still waiting in the plain queue.
    if (m_toastContext.isNull()) {
        showPlainToast(text, m_theme.position, ToastLength::longLength);
        return true;
    }
    // Only one application toast at a time: the newest wins.
    m_appToast = Toast{m_nextId++, text, type, m_theme.position, life};
    const std::uint64_t id = m_appToast->id;
    // The id ties the callback to its own toast: if toast 2 has replaced toast 1, a late callback
    // for 1 finds id 2 and leaves it on screen.
    m_appTimer = clock().singleShot(life, [this, id] {
        if (m_appToast && m_appToast->id == id) {
            m_appToast.reset();
            m_listeners.notify();
        }
    });
    m_listeners.notify();
    return true;
}

void ToastCenter::showPlainToast(const QString& message, ToastPosition position, ToastLength length) {
    const auto life =
        length == ToastLength::longLength ? toast_rules::kPlainLongLife : toast_rules::kPlainShortLife;
    m_plainQueue.push_back(Toast{m_nextId++, message, AppToastType::info, position, life});
    // With a toast already showing, its timer will fetch this one: two short toasts posted
    // together show from 0 to 2 s and from 2 to 4 s.
    if (!m_plainToast) {
        showNextPlainToast();
    }
}

void ToastCenter::showNextPlainToast() {
    if (m_plainQueue.empty()) {
        m_plainToast.reset();
        m_plainTimer.cancel();
        m_listeners.notify();
        return;
    }
    m_plainToast = std::move(m_plainQueue.front());
    m_plainQueue.pop_front();
    // Each expiry calls this method again, so the chain runs until the queue is empty. The life is
    // read from m_plainToast because the queue's entry has been moved from and popped.
    m_plainTimer = clock().singleShot(m_plainToast->life, [this] { showNextPlainToast(); });
    m_listeners.notify();
}

// m_nextId keeps counting, so a later toast never reuses the id of a cleared one.
void ToastCenter::clear() {
    m_appTimer.cancel();
    m_plainTimer.cancel();
    m_appToast.reset();
    m_plainToast.reset();
    m_plainQueue.clear();
    m_listeners.notify();
}

platform::Subscription ToastCenter::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

namespace toasts {

ToastCenter& center() {
    static ToastCenter instance;
    return instance;
}

void showPlainToast(const QString& message) {
    center().showPlainToast(message);
}

}  // namespace toasts

namespace common {

bool showAppToast(const QString& message, AppToastType type, [[maybe_unused]] bool print) {
    return toasts::center().showAppToast(message, type);
}

}  // namespace common
