// Waits in real time for what workers and queued events deliver: runs the event loop until `done`
// holds or `limit` passes (a loaded machine may take a while), and no longer than needed. `eachTurn`
// runs after every turn (a test clock's due timers, say). Answers whether `done` came to hold.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <functional>

namespace test_wait {

inline bool until(const std::function<bool()>& done, const std::function<void()>& eachTurn = {},
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() >= limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (eachTurn) {
            eachTurn();
        }
        if (!done()) {
            QThread::msleep(1);
        }
    }
    return true;
}

}  // namespace test_wait
