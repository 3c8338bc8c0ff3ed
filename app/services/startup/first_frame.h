// The start-up work that the window's first frame does not need waits here until that frame is shown.
#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QObject;

// One process-wide latch on the UI thread. It is open unless the app's start holds it (until its first
// frame is on screen and the saved session is read), so screens, services and tests that run without
// that start never wait. Network requests, the credential store and the start-up flow go behind it.
namespace first_frame {

// Holds later() work and opened() waiters until release().
void hold();
// Lets the held work run, each piece on a later turn of the event loop, in the order it came.
void release();
[[nodiscard]] bool isReleased();
// Runs `work` on a later turn of the event loop once the latch is released (queued at once when it is
// released already), unless `context` is gone by then.
void later(QObject* context, std::function<void()> work);
// Resumes once the latch is released.
[[nodiscard]] QCoro::Task<void> released();

}  // namespace first_frame
