// Connects usage tracking, push topics and notification taps to the running program: the session's
// hooks (sign-in, sign-up, sign-out), the root navigator for taps, and the engagement service's start
// after the first frame.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace engagement_wiring {

// Installs the session hooks and the tap navigator, and starts the engagement service once the
// first-frame latch opens. Call once the transport and the stores exist; calling again re-installs.
void install();
// The engagement service's start: waits for the first frame, then initialises it (time zone, local
// notifications, cached policy, the launch opening). Never fails.
QCoro::Task<void> startAfterFirstFrame();
// Lifecycle: a return to the foreground and a pause (not awaited; nothing before the first frame).
void trackOpened(const QString& source);
void trackBackgrounded();

}  // namespace engagement_wiring
