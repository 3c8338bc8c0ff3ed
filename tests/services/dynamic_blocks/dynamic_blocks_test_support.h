// The blocks provider on the loopback back end, with fresh process-wide state for every test.
#pragma once

#include "networks/network_test_support.h"
#include "platform/platform_services.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "support/fakes/scripted_services.h"

#include <string>

namespace dynamic_blocks_test {

using namespace std::chrono_literals;

inline constexpr char kPath[] = "/api/app-blocks";
// Anchored at both ends and limited to numeric ids, so it matches the event route of a single
// block and not the list path above.
inline constexpr char kEventPattern[] = "^/api/app-blocks/\\d+/event$";

// {"status":true,"data":{"placements":{…}}} around the placements object given as JSON text.
inline std::string answerWith(std::string_view placementsJson) {
    // The text is pasted in unchecked, so it has to be a complete JSON object, braces included.
    return R"({"status":true,"data":{"placements":)" + std::string(placementsJson) + "}}";
}

class BlocksFixture : public network_tests::NetworkFixture {
protected:
    // The members at the end of the class are initialised before this body runs, so the services
    // and the back end already exist here. Signing in comes last, once everything it may use is in
    // place.
    BlocksFixture() {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        main::setServices(services);
        provider().resetForTests();
        platform.appInfo().description().version = QStringLiteral(" 2.4.1 ");
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        // A default success for events, so tests that aren't about them needn't script one.
        backend.onRegex("POST", QString::fromLatin1(kEventPattern), [](const RecordedRequest&) {
            return ScriptedResponse::json(200, R"({"status":true,"message":"Event recorded."})");
        });
        signInAs(7);
    }
    ~BlocksFixture() override {
        // Detached event sends finish before the transport goes.
        QTest::qWait(30);
        provider().resetForTests();
        backend.stop();
        main::resetForTests();
        // The registry pointer is process-wide and must not outlive the test that set it.
        platform_services::setRegistry(nullptr);
    }

    // One instance serves the whole process, so its state would leak between tests without the
    // resets above.
    [[nodiscard]] static AppDynamicBlocksProvider& provider() { return AppDynamicBlocksProvider::instance(); }

    void serve(std::string_view placementsJson) {
        backend.respondJson("GET", QString::fromLatin1(kPath), 200, answerWith(placementsJson));
    }
    // A failed ASSERT leaves just this helper and not the calling test, which records the failure
    // and runs on. The same holds for ensure. User 0 means signed out.
    void signInAs(qint64 userId) { ASSERT_TRUE(run(main::appStore().setUserId(userId)).ok()); }
    void ensure(QStringList ids, bool force = false) {
        ASSERT_TRUE(run(provider().ensurePlacements(std::move(ids), force)).ok());
    }
    [[nodiscard]] QList<RecordedRequest> loads() const {
        return backend.requestsTo("GET", QString::fromLatin1(kPath));
    }
    [[nodiscard]] QList<RecordedRequest> events() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : backend.requests()) {
            if (request.method == "POST" && request.path.startsWith(QLatin1String("/api/app-blocks/"))) {
                found.append(request);
            }
        }
        return found;
    }
    // Keeps the provider's order, so comparisons against a list check the order as well as the
    // ids.
    [[nodiscard]] QList<qint64> shownIds(const QString& placement) {
        QList<qint64> ids;
        for (const AppDynamicBlock& block : provider().blocksForPlacement(placement)) {
            ids.append(block.id);
        }
        return ids;
    }

    std::shared_ptr<store_test::RecordingServices> services =
        std::make_shared<store_test::RecordingServices>();
    LoopbackServer backend;
};

}  // namespace dynamic_blocks_test
