// What the benchmarks that drive a whole screen share: a preference store that keeps nothing, the event
// loop run for a while, and the figures of a run of frames.
#pragma once

#include "platform/preference_store.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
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

}  // namespace bench_ui
