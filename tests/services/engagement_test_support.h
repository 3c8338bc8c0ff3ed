// The engagement service on the loopback back end, with fresh process-wide state for every test.
#pragma once

#include "networks/network_test_support.h"
#include "platform/platform_services.h"
#include "services/engagement/engagement_service.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <boost/json.hpp>

namespace engagement_test {

using namespace std::chrono_literals;

// As inline variables, these paths are one shared definition for the test files that include this
// header.
inline const QString kEvents = QStringLiteral("/api/zelto-engagement/events");
inline const QString kBatch = QStringLiteral("/api/zelto-engagement/events/batch");
inline const QString kSessionStart = QStringLiteral("/api/zelto-engagement/session/start");
inline const QString kSessionEnd = QStringLiteral("/api/zelto-engagement/session/end");
inline const QString kPolicy = QStringLiteral("/api/zelto-engagement/policy");
inline constexpr char kOk[] = R"({"status":true,"message":"ok"})";

// The length is passed explicitly, so no terminating zero is needed. The parsed value owns its
// data and may outlive the bytes.
inline boost::json::value parse(const QByteArray& bytes) {
    return boost::json::parse(std::string_view(bytes.constData(), bytes.size()));
}

class EngagementFixture : public network_tests::NetworkFixture {
protected:
    EngagementFixture() {
        // The platform registry goes in first and is taken out last, so the resets of the store
        // and the service run with it in place both here and in the destructor.
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        service().resetForTests();
        backend.start();
        // Default answers, which a test may replace later. The policy names a state but no limits,
        // so the default batch size of 50 and interval of 15 s hold unless a test caches others.
        backend.respondJson("POST", kEvents, 200, kOk);
        backend.respondJson("POST", kBatch, 200, kOk);
        backend.respondJson("POST", kSessionStart, 200, kOk);
        backend.respondJson("POST", kSessionEnd, 200, kOk);
        backend.respondJson("GET", kPolicy, 200, R"({"status":true,"data":{"state":"subscriber"}})");
        // The address is read once the server has been started, so requests go to the running
        // loopback server.
        configure(backend.baseUrl());
        (void)transport();
    }
    ~EngagementFixture() override {
        // The service is one instance for the whole process, so a flush still running would carry
        // over into the next test. The wait ends after 2 s and its result is ignored: a stuck
        // flush delays the teardown but does not fail it.
        network_tests::pumpUntil([] { return !service().isFlushing(); }, 2s);
        service().resetForTests();
        backend.stop();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    [[nodiscard]] static ZeltoEngagementService& service() { return ZeltoEngagementService::instance(); }
    [[nodiscard]] static AppStore& store() { return main::appStore(); }

    // The id and type are stored before the logged-in flag, so the store is never logged in
    // without them. The assertions return from this helper alone; a failure is reported, but the
    // calling test goes on.
    void signIn(qint64 userId, const QString& userType = QStringLiteral("provider")) {
        ASSERT_TRUE(run(store().setUserId(userId)).ok());
        ASSERT_TRUE(run(store().setUserType(userType)).ok());
        ASSERT_TRUE(run(store().setLoggedIn(true)).ok());
        session.signIn(QStringLiteral("token"));
    }
    // Changes the store and the session but not the service; a test of a full logout calls
    // resetForLogout() first.
    void signOut() {
        ASSERT_TRUE(run(store().setLoggedIn(false)).ok());
        ASSERT_TRUE(run(store().setUserId(0)).ok());
        session.loggedIn = false;
    }
    // Lets requests started without waiting (policy refresh) reach their end.
    void settle() {
        // Gives requests just started a turn of the event loop. The wait below watches the flush
        // alone, so a test that depends on the policy must wait for it separately.
        QTest::qWait(20);
        ASSERT_TRUE(network_tests::pumpUntil([] { return !service().isFlushing(); }));
    }

    // Stores `count` events under the prefix in force, keys "k0", "k1", …
    void seedQueue(int count) {
        boost::json::array events;
        for (int index = 0; index < count; ++index) {
            events.push_back(
                boost::json::object{{"event", "seed"}, {"idempotency_key", "k" + std::to_string(index)}});
        }
        // Replaces the whole stored queue and bypasses the service, so the cap of 100 is not
        // applied here. The prefix depends on the user, so sign in first.
        ASSERT_TRUE(platform.preferences().setText(service()._prefix() + QStringLiteral("event_queue_v1"),
                                                   QString::fromStdString(boost::json::serialize(events))));
    }
    [[nodiscard]] boost::json::array storedQueue() {
        // A missing queue reads as an empty array, so tests need not tell a removed key from an
        // empty list.
        const QString text = platform.preferences()
                                 .getText(service()._prefix() + QStringLiteral("event_queue_v1"))
                                 .value_or(QString());
        return text.isEmpty() ? boost::json::array() : parse(text.toUtf8()).as_array();
    }
    // Every event that reached the back end, singly or in batches, in order.
    [[nodiscard]] QList<boost::json::object> sentEvents() const {
        // Requests the server answered with an error are included, so an event that was refused
        // and sent again appears twice.
        QList<boost::json::object> events;
        for (const RecordedRequest& request : backend.requests()) {
            if (request.path == kEvents) {
                events.append(parse(request.body).as_object());
            } else if (request.path == kBatch) {
                for (const auto& event : parse(request.body).at("events").as_array()) {
                    events.append(event.as_object());
                }
            }
        }
        return events;
    }
    [[nodiscard]] int countSent(std::string_view name) const {
        int count = 0;
        for (const auto& event : sentEvents()) {
            count += event.at("event").as_string() == name ? 1 : 0;
        }
        return count;
    }
    // One number per request in order of arrival, refused requests included; a post of a lone
    // event counts as 1. Session and policy requests are skipped.
    [[nodiscard]] QList<std::size_t> batchSizes() const {
        QList<std::size_t> sizes;
        for (const RecordedRequest& request : backend.requests()) {
            if (request.path == kBatch) {
                sizes.append(parse(request.body).at("events").as_array().size());
            } else if (request.path == kEvents) {
                sizes.append(1);
            }
        }
        return sizes;
    }

    LoopbackServer backend;
};

}  // namespace engagement_test
