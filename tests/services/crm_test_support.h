// A CRM store over a repository that talks to the loopback back end; every list answers "[]" until
// a test scripts it.
#pragma once

#include "networks/network_test_support.h"
#include "services/crm/crm_state.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>

namespace crm_tests {

// Gives each test a fresh AppState on a running loopback server with a fixed clock; derived tests
// script answers, call load() and count notifications.
class CrmStoreFixture : public network_tests::NetworkFixture {
protected:
    CrmStoreFixture() {
        clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0), QTimeZone::utc()));
        // The server must be started before its base URL is passed to configure().
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        for (const char* kind :
             {"leads", "clients", "developers", "projects", "deals", "tasks", "activities"}) {
            backend.respondJson("GET", QStringLiteral("/api/crm/") + QString::fromLatin1(kind), 200, "[]");
        }
        backend.respondJson("POST", "/api/crm/activities", 200, R"({"data":{"id":500}})");
        // The role is asked through the callback, so a test may flip manager after the store
        // exists.
        state = std::make_unique<AppState>(std::make_unique<LaravelRepository>(), [this] { return manager; });
        state->addListener([this] { ++notifications; });
    }
    ~CrmStoreFixture() override {
        // The store goes first, while the server it talks to is still up.
        state.reset();
        backend.stop();
    }

    void load() {
        ASSERT_TRUE(run(state->init()).ok());
        // init() ends normally even when a list failed, so the kept error is rethrown here to show
        // its text.
        if (const std::exception_ptr error = state->loadError()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                FAIL() << "the CRM did not load: " << failure.what();
            }
        }
        ASSERT_TRUE(state->loaded());
    }

    LoopbackServer backend;
    bool manager = true;
    int notifications = 0;
    std::unique_ptr<AppState> state;
};

}  // namespace crm_tests
