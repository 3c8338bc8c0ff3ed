// The administration tests' fixture: the AI client's token, and the transport routed to a loopback back
// end that records the calls (the hand-driven clock bounds each request).
#pragma once

#include "networks/network_test_support.h"
#include "services/ai/zelto_ai_config.h"

namespace admin_tests {

class AdminLoopbackFixture : public network_tests::NetworkFixture {
protected:
    void SetUp() override {
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok-admin"); });
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    void TearDown() override {
        backend.stop();
        ZeltoAiConfig::instance().setTokenGetter({});
    }

    LoopbackServer backend;
};

}  // namespace admin_tests
