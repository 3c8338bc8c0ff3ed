// The close-deal guide's texts and first-visit rule.
#include "services/deal_wizard/close_deal_guide.h"

#include "models/guide/zelto_guide_registry.h"
#include "services/guide/guide_launch_rules.h"
#include "utils/clock.h"

#include <chrono>

namespace close_deal_guide {
namespace {

// One flag for the whole process, so attempts started from different wizards exclude each other.
bool& attemptPending() {
    static bool pending = false;
    return pending;
}

}  // namespace

// Built on the first call and kept for the process. If the registry has no entry for the key, the
// result stays empty, without title or steps, on later calls too.
const Guide& guide() {
    // The registry's "agent_close_deal", the one definition of its texts.
    static const Guide value = [] {
        Guide result;
        if (const ZeltoGuide* entry = ZeltoGuideRegistry::getGuide(QLatin1String(kGuideKey))) {
            result.title = entry->title;
            result.subtitle = entry->subtitle;
            result.icon = QStringLiteral("handshake");
            for (const ZeltoGuideStep& step : entry->steps) {
                result.steps.append({step.title, step.text, step.icon});
            }
        }
        return result;
    }();
    return value;
}

QString seenPreferenceKey() {
    return guide_launch_rules::seenKey(QLatin1String(kGuideKey));
}

bool seen() {
    return guide_launch_rules::seen(QLatin1String(kGuideKey));
}

void markSeen() {
    guide_launch_rules::markSeen(QLatin1String(kGuideKey));
}

bool sheetOpen() {
    return guide_launch_rules::onScreen();
}

void setSheetOpen(bool open) {
    guide_launch_rules::setOnScreen(open);
}

QCoro::Task<bool> waitForFirstShowing(std::function<bool()> canShow) {
    using namespace std::chrono_literals;
    // Nothing to wait for once it has been seen (or while another attempt runs).
    if (attemptPending() || seen()) {
        co_return false;
    }
    attemptPending() = true;
    bool ready = false;
    // With 12 tries and no pause before the first, the pauses add up to at most 11 x 500 ms = 5.5
    // s.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) {
            clock_utils::DelayAwaiter pause = clock_utils::delay(500ms);
            co_await pause;
        }
        // An empty `canShow` sets no condition and counts as ready at once.
        if (!canShow || canShow()) {
            ready = true;
            break;
        }
    }
    attemptPending() = false;
    // Checked afresh because a sheet may have opened, or the guide been marked seen, during the
    // pauses. Running out of tries leaves `ready` false.
    co_return ready && !sheetOpen() && !seen() && (!canShow || canShow());
}

}  // namespace close_deal_guide
