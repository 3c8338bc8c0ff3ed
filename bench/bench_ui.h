// What the benchmarks that drive a whole screen share: a preference store that keeps nothing, the event
// loop run for a while, and the figures of a run of frames.
#pragma once

#include "bare_window/bare_pan.h"
#include "platform/preference_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace bench_ui {

class NullPreferences final : public platform::PreferenceStore {
public:
    [[nodiscard]] std::optional<platform::PreferenceValue> value(const QString&) const override { return std::nullopt; }
    [[nodiscard]] QStringList keys() const override { return {}; }
    [[nodiscard]] bool setValue(const QString&, const platform::PreferenceValue&) override { return true; }
    [[nodiscard]] bool remove(const QString&) override { return true; }
    [[nodiscard]] bool clear() override { return true; }
    [[nodiscard]] QString lastError() const override { return {}; }
    void reload() override {}
};

// Runs the event loop for `ms` (timers, posted answers and paints); the longest of its turns in ms (the
// longest the UI thread was held meanwhile).
inline double spin(int ms) {
    QElapsedTimer spun;
    spun.start();
    double longestTurn = 0;
    while (spun.elapsed() < ms) {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longestTurn = std::max(longestTurn, double(turn.nsecsElapsed()) / 1e6);
    }
    return longestTurn;
}

// The longest of the frames (0 for none) and how many took longer than `ms`.
inline double longest(const std::vector<double>& frames) {
    return frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
}
inline double countOver(const std::vector<double>& frames, double ms) {
    return double(std::count_if(frames.begin(), frames.end(), [ms](double frame) { return frame > ms; }));
}

// How long the UI thread went without turning its event loop: a timer on it stamps the time every
// millisecond, and a thread of its own keeps the longest gap between stamps (a frame, a settle's work, an
// answer resumed: whatever held the loop).
class HoldWatch {
public:
    HoldWatch() {
        stamp();
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(1);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { stamp(); });
        m_beat.start();
        m_watcher = std::thread([this] {
            while (!m_stop.load()) {
                std::this_thread::sleep_for(std::chrono::microseconds(250));
                const std::int64_t gap = now() - m_last.load();
                std::int64_t longest = m_longest.load();
                while (gap > longest && !m_longest.compare_exchange_weak(longest, gap)) {
                }
            }
        });
    }
    ~HoldWatch() {
        m_stop = true;
        m_watcher.join();
    }
    HoldWatch(const HoldWatch&) = delete;
    HoldWatch& operator=(const HoldWatch&) = delete;

    // The longest hold in ms since the last call (or the start), the one running now included.
    double takeLongestMs() {
        stamp();
        return static_cast<double>(m_longest.exchange(0)) / 1e6;
    }

private:
    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void stamp() { m_last = now(); }

    QTimer m_beat;
    std::atomic<std::int64_t> m_last{0};
    std::atomic<std::int64_t> m_longest{0};
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};

// Sends a left-button press, move or release at `at` to `widget`, as the window system would.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace bench_ui
