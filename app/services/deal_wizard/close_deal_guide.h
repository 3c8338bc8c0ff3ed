// The deal wizard's first-time guide "agent_close_deal" (the guide registry's entry): its steps, the shown-once preference, and the
// wait for a moment when it may show (the wizard on top, nothing loading). No widgets: the wizard
// draws the guide sheet.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace close_deal_guide {

inline constexpr char kGuideKey[] = "agent_close_deal";
inline constexpr int kTries = 12;

struct Step {
    QString title;
    QString text;
    QString icon;
};

struct Guide {
    QString title;
    QString subtitle;
    QString icon;
    QList<Step> steps;
};

// The English source texts; the sheet shows them through the copy table.
[[nodiscard]] const Guide& guide();
// "zelto_guide_seen_v1_agent_close_deal".
[[nodiscard]] QString seenPreferenceKey();
// The preference; false without a preference store.
[[nodiscard]] bool seen();
void markSeen();

// Whether a guide sheet is on screen (one at a time).
[[nodiscard]] bool sheetOpen();
void setSheetOpen(bool open);

// The first-visit attempt: at once, then up to 11 more times 500 ms apart (on the app clock), until
// `canShow` holds; then true when no guide sheet is open and the guide was never seen. One attempt at a
// time: a call while one runs answers false at once.
[[nodiscard]] QCoro::Task<bool> waitForFirstShowing(std::function<bool()> canShow);

}  // namespace close_deal_guide
