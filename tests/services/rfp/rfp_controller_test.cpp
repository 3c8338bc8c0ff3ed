// The RFP controller on a scripted service and a memory store: start with the stored draft, pending
// publication and session; one action at a time; the pending publication stored before sending and
// retried identically (also after a restart); the identity rule; sign-out on 401 and 403; storage
// failures; and nothing applied after disposal.
#include "networks/network_task_driver.h"

#include "services/rfp/rfp_controller.h"
#include "support/rfp_fake_repository.h"
#include "support/rfp_memory_store.h"

#include <QTimer>

#include <boost/json.hpp>

using namespace network_tests;
using rfp_tests::rfpObject;

namespace {

// Drives the RFP controller through its coroutines and checks its visible state, the calls the
// scripted service received and the entries left in the store. Tests usually begin with signedIn,
// which places a session in the service and runs start; run then carries each further action to
// its end on the manual clock. Service and store belong to the fixture and not to a controller, so
// a second controller made in the same test meets what the first one left, as after an app
// restart. Failures are scripted for the next service call, and a gate holds a call open where a
// test must act in between.
QString inADay() {
    return QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate);
}

// The expiry is taken from the system clock and lies a day ahead, so the brief is unexpired
// whenever the test runs.
RfpBrief brief(const QString& id) {
    return RfpBrief(rfpObject(QStringLiteral(R"({"id":"%1","status":"open","expiresAt":"%2"})").arg(id, inADay()).toStdString()));
}

class RfpControllerTest : public ::testing::Test {
protected:
    RfpControllerTest() : m_clockOverride(clock) { api->briefs = {brief(QStringLiteral("b1")), brief(QStringLiteral("b2"))}; }

    // Builds a controller for account 17, the suffix of its storage keys. The id source raises
    // generation with each id, not with each controller: the first controller yields uuid-1-1,
    // then uuid-2-2, and the next one starts with uuid-3-1. Ids therefore stay distinct across
    // controllers, and a repeated id can only be a stored one.
    std::unique_ptr<RfpController> make() {
        int next = 0;
        return std::make_unique<RfpController>(QStringLiteral("17"), api, store, [this, next]() mutable {
            return QStringLiteral("uuid-%1-%2").arg(++generation).arg(++next);
        });
    }

    template <class T>
    network_tests::Outcome<T> run(QCoro::Task<T> task) {
        return network_tests::drive(std::move(task), clock);
    }

    // A started controller signed in as `email`.
    std::unique_ptr<RfpController> signedIn(const QString& email = QStringLiteral("agent@alwaha.example")) {
        // The session must be in place before start, because start is what restores it.
        api->session = RfpSession{email, QString(64, u'e'), QDateTime::currentDateTimeUtc().addSecs(3600)};
        auto controller = make();
        // Checked with EXPECT because the ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(run(controller->start()).ok());
        EXPECT_TRUE(controller->signedIn());
        return controller;
    }

    static boost::json::object payload() { return rfpObject(R"({"area":"Dubai Marina","budgetMax":2500000})"); }

    ManualClock clock;
    std::shared_ptr<rfp_tests::FakeRfpRepository> api = std::make_shared<rfp_tests::FakeRfpRepository>();
    std::shared_ptr<rfp_tests::MemoryRfpStore> store = std::make_shared<rfp_tests::MemoryRfpStore>();
    int generation = 0;

private:
    // Declared after clock, which it refers to: it is set up later and removed earlier.
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(RfpControllerTest, StartReadsTheStoreRestoresTheSessionAndLoadsTheList) {
    store->values.insert(QStringLiteral("zelto_rfp_draft_v1_17"), QStringLiteral(R"({"area":"Marina"})"));
    auto controller = signedIn();
    EXPECT_FALSE(controller->starting());
    EXPECT_TRUE(controller->storageReady());
    EXPECT_TRUE(controller->loaded());
    EXPECT_EQ(controller->email(), std::optional<QString>(QStringLiteral("agent@alwaha.example")));
    EXPECT_EQ(controller->briefs().size(), 2U);
    EXPECT_EQ(rfp_values::text(controller->draft(), "area"), QStringLiteral("Marina"));
    EXPECT_FALSE(controller->error());

    // With no session to restore, start still has to finish: the controller is signed out but no
    // longer starting.
    api->session.reset();
    auto signedOut = make();
    ASSERT_TRUE(run(signedOut->start()).ok());
    EXPECT_FALSE(signedOut->signedIn());
    EXPECT_FALSE(signedOut->starting());
}

TEST_F(RfpControllerTest, UnreadableStoredValuesPutTheControllerInStorageForItsLife) {
    // In order: text that is not JSON, an email that is not text, a payload that is not an object,
    // and a store whose reads fail. A null string means that the key is absent.
    const struct {
        QString draft;
        QString pending;
        bool failReads;
    } cases[] = {
        {QStringLiteral("{broken"), QString(), false},
        {QString(), QStringLiteral(R"({"email":7,"payload":{}})"), false},
        {QString(), QStringLiteral(R"({"email":"a@b.co","payload":[]})"), false},
        {QString(), QString(), true},
    };
    for (const auto& c : cases) {
        store->values.clear();
        store->failReads = c.failReads;
        if (!c.draft.isNull()) {
            store->values.insert(QStringLiteral("zelto_rfp_draft_v1_17"), c.draft);
        }
        if (!c.pending.isNull()) {
            store->values.insert(QStringLiteral("zelto_rfp_pending_v1_17"), c.pending);
        }
        // A valid session is on offer each time, so staying signed out can only come from the
        // storage error.
        api->session = RfpSession{QStringLiteral("a@b.co"), QString(64, u'e'), QDateTime::currentDateTimeUtc().addSecs(3600)};
        auto controller = make();
        ASSERT_TRUE(run(controller->start()).ok());
        EXPECT_EQ(controller->error(), std::optional<QString>(QStringLiteral("storage"))) << qPrintable(c.draft) << qPrintable(c.pending);
        EXPECT_FALSE(controller->storageReady());
        EXPECT_FALSE(controller->signedIn()) << "the session is then not restored";
        // The two actions report the same trouble differently: saveDraft throws an RfpFailure to
        // its caller, while publish returns false and leaves the reason in error.
        const auto saved = run(controller->saveDraft(payload()));
        ASSERT_FALSE(saved.ok());
        EXPECT_THROW(std::rethrow_exception(saved.failure), RfpFailure);
        EXPECT_FALSE(*run(controller->publish(payload())).value);
        EXPECT_EQ(controller->error(), std::optional<QString>(QStringLiteral("storage")));
        // Publishing needs the pending entry stored first, so without storage nothing may reach
        // the service.
        EXPECT_TRUE(api->published.empty());
    }
}

TEST_F(RfpControllerTest, APublicationIsStoredFirstAndRetriedIdenticallyAfterARestart) {
    auto first = signedIn();
    // The failed attempt is still listed in the service's published payloads, which is why two are
    // expected after the retry.
    api->failNext(QStringLiteral("connection"));
    EXPECT_FALSE(*run(first->publish(payload())).value);
    EXPECT_EQ(first->error(), std::optional<QString>(QStringLiteral("connection")));
    ASSERT_TRUE(first->pending());
    const QString stored = store->values.value(QStringLiteral("zelto_rfp_pending_v1_17"));
    const boost::json::object entry = rfpObject(stored.toStdString());
    EXPECT_EQ(entry.at("email"), boost::json::value("agent@alwaha.example"));
    // The request id is stored inside the payload, so a retry after a restart repeats it instead
    // of drawing a new one.
    EXPECT_EQ(entry.at("payload").as_object().at("clientRequestId"), boost::json::value("uuid-1-1"));
    // Ends the first controller; its successor knows of the publication only through the store.
    first->dispose();

    auto second = signedIn();
    ASSERT_TRUE(second->pending());
    // The argument is ignored while a publication is pending: the stored payload is sent, not this
    // one.
    EXPECT_TRUE(*run(second->publish(rfpObject(R"({"area":"ignored"})"))).value);
    ASSERT_EQ(api->published.size(), 2U);
    EXPECT_EQ(api->published[1], api->published[0]) << "the identical payload and request id";
    EXPECT_FALSE(second->pending());
    // Success clears both the pending entry and the draft; a pending entry left behind would be
    // sent again by the next publish.
    EXPECT_FALSE(store->values.contains(QStringLiteral("zelto_rfp_pending_v1_17")));
    EXPECT_FALSE(store->values.contains(QStringLiteral("zelto_rfp_draft_v1_17")));
    EXPECT_EQ(second->briefs().front().id(), QStringLiteral("rfp-new"));
    ASSERT_TRUE(second->detail());
    EXPECT_EQ(second->detail()->brief.id(), QStringLiteral("rfp-new"));
    EXPECT_TRUE(second->loaded());
}

TEST_F(RfpControllerTest, DiscardingThePendingPublicationGivesTheNextOneANewId) {
    auto controller = signedIn();
    // Even a validation refusal leaves the publication pending, so changed content cannot go out
    // until the old entry is discarded.
    api->failNext(QStringLiteral("validation"), 422);
    EXPECT_FALSE(*run(controller->publish(payload())).value);
    ASSERT_TRUE(run(controller->discardPending()).ok());
    EXPECT_FALSE(controller->pending());
    EXPECT_FALSE(store->values.contains(QStringLiteral("zelto_rfp_pending_v1_17")));
    EXPECT_TRUE(*run(controller->publish(payload())).value);
    ASSERT_EQ(api->published.size(), 2U);
    // The discarded attempt carried uuid-1-1; the new one draws uuid-2-2.
    EXPECT_NE(api->published[0].at("clientRequestId"), api->published[1].at("clientRequestId"));
}

TEST_F(RfpControllerTest, APendingPublicationIsRetriedOnlyUnderItsEmail) {
    auto controller = signedIn();
    api->failNext(QStringLiteral("connection"));
    EXPECT_FALSE(*run(controller->publish(payload())).value);
    ASSERT_TRUE(run(controller->signOut()).ok());
    EXPECT_TRUE(controller->pending()) << "the pending publication belongs to the app account";
    // The address the service will confirm at the next verification, so the controller is then
    // signed in as someone else.
    api->nextEmail = QStringLiteral("other@alwaha.example");
    ASSERT_TRUE(run(controller->sendCode(QStringLiteral("other@alwaha.example"))).ok());
    ASSERT_TRUE(run(controller->verifyCode(QStringLiteral("246810"))).ok());
    EXPECT_FALSE(*run(controller->publish(payload())).value);
    EXPECT_EQ(controller->error(), std::optional<QString>(QStringLiteral("identity")));
    // Still the one attempt from before: the mismatch is found without asking the service, and the
    // entry is kept for its own address.
    EXPECT_EQ(api->published.size(), 1U);

    ASSERT_TRUE(run(controller->signOut()).ok());
    api->nextEmail = QStringLiteral("agent@alwaha.example");
    ASSERT_TRUE(run(controller->sendCode(QStringLiteral("agent@alwaha.example"))).ok());
    ASSERT_TRUE(run(controller->verifyCode(QStringLiteral("246810"))).ok());
    // Back under the original email, the same entry goes through.
    EXPECT_TRUE(*run(controller->publish(payload())).value);
}

TEST_F(RfpControllerTest, OneActionAtATime) {
    auto controller = signedIn();
    rfp_tests::RfpGate gate;
    api->gate = &gate;
    // The task starts running when it is called, so the controller is already busy and held at the
    // gate before anything awaits it.
    auto publishing = controller->publish(payload());
    EXPECT_TRUE(controller->busy());
    // Forgets the calls made so far, so whatever appears now would come from the refresh.
    api->calls.clear();
    // A refused refresh is no failure: it completes normally and does nothing.
    EXPECT_TRUE(run(controller->refresh()).ok());
    EXPECT_TRUE(api->calls.isEmpty()) << "a refresh during a publication is refused";
    // The gate opens from the event loop, once run is already driving the publication; without it
    // the wait would not end.
    QTimer::singleShot(0, [&gate] { gate.open(); });
    EXPECT_TRUE(*run(std::move(publishing)).value);
    EXPECT_FALSE(controller->busy());
}

TEST_F(RfpControllerTest, PublishingReplacesABriefWithTheSameId) {
    api->publishedId = QStringLiteral("b2");
    auto controller = signedIn();
    EXPECT_TRUE(*run(controller->publish(payload())).value);
    ASSERT_EQ(controller->briefs().size(), 2U);
    // The list was b1, b2. The published brief goes to the front and its old entry is dropped,
    // giving b2, b1 and not three briefs.
    EXPECT_EQ(controller->briefs()[0].id(), QStringLiteral("b2"));
    EXPECT_EQ(controller->briefs()[1].id(), QStringLiteral("b1"));
}

TEST_F(RfpControllerTest, A403SignsOutLocallyAndEmptiesTheList) {
    auto controller = signedIn();
    ASSERT_TRUE(run(controller->open(QStringLiteral("b1"))).ok());
    ASSERT_TRUE(controller->detail());
    // The code is the ordinary connection one; the status 403 is what causes the sign-out, and the
    // code is still what error shows.
    api->failNext(QStringLiteral("connection"), 403);
    ASSERT_TRUE(run(controller->refresh()).ok());
    EXPECT_FALSE(controller->signedIn());
    EXPECT_TRUE(controller->briefs().empty());
    EXPECT_FALSE(controller->detail());
    EXPECT_EQ(controller->error(), std::optional<QString>(QStringLiteral("connection")));
    EXPECT_FALSE(api->calls.contains(QStringLiteral("logout"))) << "the stored session stays";

    // Any other failure keeps the last data, not loaded.
    auto kept = signedIn();
    api->failNext(QStringLiteral("limited"), 429);
    ASSERT_TRUE(run(kept->refresh()).ok());
    EXPECT_TRUE(kept->signedIn());
    EXPECT_EQ(kept->briefs().size(), 2U);
    EXPECT_FALSE(kept->loaded());
    // An exception that carries no code of its own, here an unreadable answer, is reported as
    // connection.
    api->failNext(std::make_exception_ptr(RfpFormatError("Invalid RFP")));
    ASSERT_TRUE(run(kept->refresh()).ok());
    EXPECT_EQ(kept->error(), std::optional<QString>(QStringLiteral("connection")));
}

TEST_F(RfpControllerTest, MutateNeedsAnOpenLoadedRequestAndReloadsIt) {
    auto controller = signedIn();
    // A change receives the repository and the id of the open request from the controller, so the
    // caller never passes an id.
    const RfpController::Change extend = [](RfpRepository& repository, QString id) { return repository.extend(id); };
    api->calls.clear();
    ASSERT_TRUE(run(controller->mutate(extend)).ok());
    EXPECT_TRUE(api->calls.isEmpty()) << "no open request";
    ASSERT_TRUE(run(controller->open(QStringLiteral("b1"))).ok());
    // Marks the data as out of date while the request stays open, which separates this condition
    // from the one before.
    controller->invalidate();
    api->calls.clear();
    ASSERT_TRUE(run(controller->mutate(extend)).ok());
    EXPECT_TRUE(api->calls.isEmpty()) << "not loaded";
    ASSERT_TRUE(run(controller->refresh()).ok());
    api->calls.clear();
    ASSERT_TRUE(run(controller->mutate(extend)).ok());
    // The order matters: the change goes first, then the open request and the list are read again,
    // so both show its result.
    EXPECT_EQ(api->calls, QStringList({QStringLiteral("extend b1"), QStringLiteral("detail b1"), QStringLiteral("list")}));
    EXPECT_TRUE(controller->loaded());

    api->failNext(QStringLiteral("conflict"), 409);
    api->calls.clear();
    ASSERT_TRUE(run(controller->mutate(extend)).ok());
    // After a failed change nothing is read again and the data no longer counts as loaded, so
    // another mutate does nothing until a refresh succeeds.
    EXPECT_EQ(api->calls, QStringList({QStringLiteral("extend b1")}));
    EXPECT_EQ(controller->error(), std::optional<QString>(QStringLiteral("conflict")));
    EXPECT_FALSE(controller->loaded());
}

TEST_F(RfpControllerTest, DraftsAreStoredOnlyWithoutAPendingPublication) {
    auto controller = signedIn();
    ASSERT_TRUE(run(controller->saveDraft(rfpObject(R"({"budgetMax":"٢٬٥٠٠٬٠٠٠"})"))).ok());
    // The draft keeps the Arabic digits and separators as typed; they are not turned into a number
    // on the way to the store.
    EXPECT_TRUE(store->values.value(QStringLiteral("zelto_rfp_draft_v1_17")).contains(QStringLiteral("٢٬٥٠٠٬٠٠٠")));
    store->failWrites = true;
    EXPECT_FALSE(run(controller->saveDraft(payload())).ok()) << "a refused write goes to the caller";
    // The pending entry is written before anything is sent, so a refused write stops the
    // publication before it reaches the service.
    EXPECT_FALSE(*run(controller->publish(payload())).value);
    EXPECT_FALSE(controller->pending()) << "a failed write of the pending entry leaves none";
    EXPECT_TRUE(api->published.empty());
    store->failWrites = false;

    api->failNext(QStringLiteral("connection"));
    EXPECT_FALSE(*run(controller->publish(payload())).value);
    // The draft as it was before the publication became pending, for comparison below.
    const QString before = store->values.value(QStringLiteral("zelto_rfp_draft_v1_17"));
    // Succeeds without writing: while a publication is pending, the draft offered here is dropped
    // and the stored text stays.
    ASSERT_TRUE(run(controller->saveDraft(rfpObject(R"({"area":"new"})"))).ok());
    EXPECT_EQ(store->values.value(QStringLiteral("zelto_rfp_draft_v1_17")), before);
}

TEST_F(RfpControllerTest, AfterDisposalNothingIsAppliedOrNotified) {
    auto controller = signedIn();
    rfp_tests::RfpGate gate;
    api->gate = &gate;
    int notified = 0;
    QObject::connect(controller.get(), &RfpController::changed, [&notified] { ++notified; });
    auto publishing = controller->publish(payload());
    // Starting the publication may have notified already; counting begins anew just before the
    // disposal.
    notified = 0;
    // Disposed but not destroyed: the held publication resumes on this object later, so it must
    // stay alive until that task has ended.
    controller->dispose();
    EXPECT_TRUE(api->closed);
    QTimer::singleShot(0, [&gate] { gate.open(); });
    // The service does answer once the gate opens, but the result comes too late: the publication
    // reports false and the list keeps its two briefs.
    EXPECT_FALSE(*run(std::move(publishing)).value);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(controller->briefs().size(), 2U);
    // A new action after disposal is turned down as well.
    EXPECT_FALSE(*run(controller->publish(payload())).value);
}
