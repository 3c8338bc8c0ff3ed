// The second-generation intelligence map's process-wide ties: the "/api/v1/" repository's non-fatal
// failures go to the app's error reporter, the shared intelligence disk cache is emptied when the user
// signs out, and the page opens by the key "intelligence-map-v2" (the market monitor's chip of a later
// version; no entry of this version leads to it, so only the UI scripts' `open` step calls it).
#include "main/wiring/feature_wiring.h"

#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_map_repository.h"
#include "screens/intelligence_v2/intelligence_v2_page.h"
#include "shell/page_openers.h"
#include "services/error_reporting/error_reporting.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"

#include <QCoreApplication>

namespace {

QCoro::Task<void> emptyIntelligenceCache() {
    try {
        QCoro::Task<void> clearing = IntelligenceDiskCache::shared()->clear();
        co_await std::move(clearing);
    } catch (...) {
        // A locked file stays until the next sign-out; its entries are scoped by the user id anyway.
    }
}

}  // namespace

namespace feature_wiring {

void installIntelligenceV2() {
    page_openers::set(QStringLiteral("intelligence-map-v2"), [](QWidget* from) {
        [[maybe_unused]] QCoro::Task<void> opening = intelligence_v2_page::open(from);
    });
    intelligence_telemetry::setNonFatalSink([](std::exception_ptr failure, const QString& reason) {
        ZeltoAppErrorReporter::record(std::move(failure), std::nullopt, false, reason);
    });
    static bool signedIn = false;
    reactive::observe(
        QCoreApplication::instance(),
        [] {
            const bool now = main::appStore().isLoggedIn();
            if (signedIn && !now) {
                (void)emptyIntelligenceCache();
            }
            signedIn = now;
        },
        QStringLiteral("intelligence.v2.cacheAtSignOut"));
}

}  // namespace feature_wiring
