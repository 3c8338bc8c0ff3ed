// The module controls service on the loopback back end, with fresh process-wide state for every test.
#pragma once

#include "networks/network_test_support.h"
#include "platform/platform_services.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "support/fakes/scripted_services.h"

#include <boost/json.hpp>

#include <string>
#include <string_view>

namespace module_controls_test {

using namespace std::chrono_literals;

inline constexpr char kPath[] = "/api/zelto/module-controls";

// The back end's answer around a "controls" list given as JSON text.
inline std::string answerWith(std::string_view controlsJson) {
    return R"({"status":true,"message":"ok","data":{"controls":)" + std::string(controlsJson) + "}}";
}

class ModuleControlsFixture : public network_tests::NetworkFixture {
protected:
    ModuleControlsFixture() {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        service().resetForTests();
        platform.appInfo().description().version = QStringLiteral("2.4.1");
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    ~ModuleControlsFixture() override {
        network_tests::pumpUntil([] { return !service().isRefreshing(); }, 2s);
        service().resetForTests();
        backend.stop();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    [[nodiscard]] static ZeltoModuleGateService& service() { return ZeltoModuleGateService::instance(); }

    void serve(std::string_view controlsJson) {
        backend.respondJson("GET", kPath, 200, answerWith(controlsJson));
    }
    // One refresh, driven to its end.
    void refreshNow() { ASSERT_TRUE(run(service().refresh()).ok()); }
    [[nodiscard]] qsizetype requestCount() const {
        return backend.requestsTo("GET", QString::fromLatin1(kPath)).size();
    }
    [[nodiscard]] std::optional<QString> cachedText() {
        return platform.preferences().getText(ZeltoModuleGateService::kCacheKey);
    }
    // Lets the event loop finish a refresh that something else started (a tick, a resume).
    void settleRefresh() {
        ASSERT_TRUE(network_tests::pumpUntil([] { return !service().isRefreshing(); }));
    }

    LoopbackServer backend;
};

}  // namespace module_controls_test
