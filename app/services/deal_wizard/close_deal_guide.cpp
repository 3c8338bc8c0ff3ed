// The close-deal guide's texts and first-visit rule.
#include "services/deal_wizard/close_deal_guide.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "utils/clock.h"

#include <QLoggingCategory>

#include <chrono>

Q_LOGGING_CATEGORY(lcCloseDealGuide, "zelto.deal_wizard.guide")

namespace close_deal_guide {
namespace {

bool& attemptPending() {
    static bool pending = false;
    return pending;
}

bool& sheetFlag() {
    static bool open = false;
    return open;
}

platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

}  // namespace

const Guide& guide() {
    static const Guide value{
        QStringLiteral("Close a Deal"),
        QStringLiteral("Create a complete deal record and send it for review."),
        QStringLiteral("handshake"),
        {{QStringLiteral("Add buyer and property details"),
          QStringLiteral("Enter the buyer, residency, emirate, area, developer, project, property type, price, and "
                         "commission information."),
          QStringLiteral("home_work")},
         {QStringLiteral("Attach supporting files"),
          QStringLiteral("Add the required Emirates ID, passport, payment, and other deal documents in the requested "
                         "sections."),
          QStringLiteral("image")},
         {QStringLiteral("Review and submit"),
          QStringLiteral("Check the summary carefully before submission. Submitted deals move into the existing "
                         "approval workflow."),
          QStringLiteral("playlist_add_check_circle")}}};
    return value;
}

QString seenPreferenceKey() {
    return QStringLiteral("zelto_guide_seen_v1_") + QLatin1String(kGuideKey);
}

bool seen() {
    const platform::PreferenceStore* store = preferences();
    return store != nullptr && store->getBool(seenPreferenceKey()).value_or(false);
}

void markSeen() {
    if (platform::PreferenceStore* store = preferences()) {
        if (!store->setBool(seenPreferenceKey(), true)) {
            qCWarning(lcCloseDealGuide) << "the guide's seen flag could not be written";
        }
    }
}

bool sheetOpen() {
    return sheetFlag();
}

void setSheetOpen(bool open) {
    sheetFlag() = open;
}

QCoro::Task<bool> waitForFirstShowing(std::function<bool()> canShow) {
    using namespace std::chrono_literals;
    // Nothing to wait for once it has been seen (or while another attempt runs).
    if (attemptPending() || seen()) {
        co_return false;
    }
    attemptPending() = true;
    bool ready = false;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0) {
            clock_utils::DelayAwaiter pause = clock_utils::delay(500ms);
            co_await pause;
        }
        if (!canShow || canShow()) {
            ready = true;
            break;
        }
    }
    attemptPending() = false;
    co_return ready && !sheetOpen() && !seen() && (!canShow || canShow());
}

}  // namespace close_deal_guide
