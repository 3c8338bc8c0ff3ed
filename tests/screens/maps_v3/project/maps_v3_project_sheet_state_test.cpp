// The project page's state without a window: six loads at once, each failing and retried on its own,
// the record in use after the overview answer (kept on the catalogue record when the answer blanks the
// name), an id that cannot be sent, the developer network's step, and closing while loads run.
#include "networks/maps_v3/maps_v3_api.h"
#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"
#include "support/maps_v3_fake_http.h"
#include "support/wait_until.h"

#include <boost/json/parse.hpp>

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace project_sheet_state_test {

using Reply = FakeMapsV3Http::Reply;

// The id is pasted into the JSON without escaping, so it must not hold quotes or backslashes.
// Name, developer and price are what the tests later look for when the catalogue record should
// survive.
MapsV3Project catalogueRecord(const char* id = "p1") {
    return MapsV3Project::fromJson(boost::json::parse(std::string(R"({"id":")") + id +
                                                      R"(","name":"Marina Vista","developer":"Emaar","startingPriceAed":1200000})")
                                       .as_object());
}

// The test keeps its own hold on the fake, to read the requests and release held ones after the
// state has been built. The state is declared after it and so is destroyed first. Locals that a
// handler captures by reference must be declared before the harness.
struct Harness {
    explicit Harness(FakeMapsV3Http::Handler handler, const char* id = "p1",
                     MapsV3ProjectSheetState::ContactsMerge contacts = {})
        : http(std::make_shared<FakeMapsV3Http>(std::move(handler))) {
        MapsV3ProjectSheetInputs inputs;
        inputs.project = catalogueRecord(id);
        inputs.api = std::make_shared<MapsV3Api>(http, QStringLiteral("http://127.0.0.1:9/api/maps/v2"));
        state = std::make_unique<MapsV3ProjectSheetState>(std::move(inputs), std::move(contacts));
    }
    // An answer can resume a load that posts further events, so the queue is worked off several
    // times. The fixed number of rounds also returns when a reply is held, where waiting for every
    // load to finish would never end.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    std::shared_ptr<FakeMapsV3Http> http;
    std::unique_ptr<MapsV3ProjectSheetState> state;
};

// Only the overview's path ends with the project id; the other loads go on after it and get an
// empty list. The photo and the seller appear in this answer alone, so finding them shows that it
// was used.
Reply answerFor(const QUrl& url) {
    const QString path = url.path();
    if (path.endsWith(QLatin1String("/projects/p1"))) {
        return FakeMapsV3Http::json(200, R"({"id":"p1","name":"Marina Vista Residences","photo":"/media/p1.png","seller":"Emaar Sales"})");
    }
    return FakeMapsV3Http::json(200, R"({"items":[]})");
}

// The step writes the developer it was given into the answer, so a test can tell which record was
// in use at that moment. The parameters are taken by value because a coroutine may outlive the
// caller's temporaries.
QCoro::Task<boost::json::object> networkNotice(boost::json::object answer, std::optional<QString> developer) {
    answer["qova_notice"] = "Contacts are assigned by the official ZELTO directory for this developer.";
    answer["developer_seen"] = developer.value_or(QStringLiteral("none")).toStdString();
    co_return answer;
}

}  // namespace project_sheet_state_test

using namespace project_sheet_state_test;

TEST(MapsV3ProjectSheetState, SixLoadsStartAtOnceAndTheOverviewEnrichesTheRecord) {
    // Holding the payment plans while the others are answered shows that a slow load does not keep
    // the rest from becoming ready.
    Harness harness([](const QUrl& url) -> Reply {
        if (url.path().endsWith(QLatin1String("/payment-plans"))) {
            return FakeMapsV3Http::Held{};
        }
        return answerFor(url);
    });
    // The spy is set up before start(), so a change signalled during that call would be counted
    // too.
    QSignalSpy project(harness.state.get(), &MapsV3ProjectSheetState::projectChanged);
    harness.state->start();
    harness.state->start();  // once
    // Twelve requests would mean that the second start() ran again. ASSERT stops the test here
    // because the list is indexed below.
    ASSERT_EQ(harness.http->requests.size(), 6U);
    QStringList paths;
    for (const QUrl& url : harness.http->requests) {
        // Cutting off the common path leaves the overview as an empty text, so the list below
        // reads as the order in which the loads start.
        paths << url.path().mid(QStringLiteral("/api/maps/v2/projects/p1").size());
    }
    EXPECT_EQ(paths, (QStringList{"", "/units", "/payment-plans", "/media", "/intelligence", "/contacts"}));
    EXPECT_EQ(QUrlQuery(harness.http->requests[1]).queryItemValue(QStringLiteral("limit")), QStringLiteral("100"));
    harness.settle();
    EXPECT_TRUE(harness.state->load(QStringLiteral("overview")).ready());
    EXPECT_TRUE(harness.state->load(QStringLiteral("payment")).waiting());
    EXPECT_TRUE(harness.state->load(QStringLiteral("contacts")).ready());
    EXPECT_EQ(project.count(), 1);
    const MapsV3Project& merged = harness.state->project();
    EXPECT_EQ(merged.name, QStringLiteral("Marina Vista Residences"));
    EXPECT_EQ(merged.developer, QStringLiteral("Emaar"));  // kept from the catalogue record
    // The overview answer names no price, so the value of the catalogue record stays and is not
    // reset.
    EXPECT_EQ(merged.startingPriceAed, 1200000);
    EXPECT_TRUE(merged.photo.has_value());
    // detail() keeps the answer as it came, so fields such as the seller can be read from it.
    EXPECT_EQ(harness.state->detail()->at("seller").as_string(), "Emaar Sales");
}

TEST(MapsV3ProjectSheetState, OneFailingLoadLeavesTheOthersAndRetriesAlone) {
    int intelligenceCalls = 0;
    Harness harness([&](const QUrl& url) -> Reply {
        // The counter goes up only for intelligence requests, since the path is tested first. The
        // first gets the 404; the later ones fall through to the held reply below, so the retry
        // can be seen waiting.
        if (url.path().endsWith(QLatin1String("/intelligence")) && ++intelligenceCalls == 1) {
            return FakeMapsV3Http::json(404, R"({"message":"nope"})");
        }
        if (url.path().endsWith(QLatin1String("/intelligence"))) {
            return FakeMapsV3Http::Held{};
        }
        return answerFor(url);
    });
    QSignalSpy changed(harness.state.get(), &MapsV3ProjectSheetState::loadChanged);
    harness.state->start();
    harness.settle();
    EXPECT_TRUE(harness.state->load(QStringLiteral("intelligence")).failed());
    for (const char* key : {"overview", "units", "payment", "media", "contacts"}) {
        EXPECT_TRUE(harness.state->load(QString::fromLatin1(key)).ready()) << key;
    }
    // Drops the signals of the first round, so the loop at the end sees only those of the retry.
    changed.clear();
    harness.state->retry(QStringLiteral("intelligence"));
    // Checked before any events are processed: retry() itself puts the load back to waiting, so
    // the page can leave the error state at once.
    EXPECT_TRUE(harness.state->load(QStringLiteral("intelligence")).waiting());
    harness.http->release({200, R"({"status":"available"})"});
    harness.settle();
    EXPECT_TRUE(harness.state->load(QStringLiteral("intelligence")).ready());
    // Six loads at the start and one retry make seven, so no other load was sent again.
    EXPECT_EQ(harness.http->requests.size(), 7U);
    EXPECT_EQ(harness.http->countPath(QStringLiteral("/intelligence")), 2);
    for (const QVariantList& args : changed) {
        EXPECT_EQ(args.at(0).toString(), QStringLiteral("intelligence"));
    }
}

TEST(MapsV3ProjectSheetState, AnOverviewThatBlanksTheNameKeepsTheCatalogueRecord) {
    Harness harness([](const QUrl& url) -> Reply {
        if (url.path().endsWith(QLatin1String("/projects/p1"))) {
            return FakeMapsV3Http::json(200, R"({"id":"p1","name":"  ","startingPriceAed":9})");
        }
        return answerFor(url);
    });
    harness.state->start();
    harness.settle();
    EXPECT_TRUE(harness.state->load(QStringLiteral("overview")).ready());
    EXPECT_TRUE(harness.state->detail().has_value());
    // The blank name makes the whole answer unfit as a record: the price of 9 is not taken either.
    // The load still counts as ready and its detail is kept.
    EXPECT_EQ(harness.state->project().name, QStringLiteral("Marina Vista"));
    EXPECT_EQ(harness.state->project().startingPriceAed, 1200000);
}

TEST(MapsV3ProjectSheetState, AFailedOverviewRetryKeepsTheEarlierDetail) {
    int overviewCalls = 0;
    Harness harness([&](const QUrl& url) -> Reply {
        // The first overview request is answered as usual and only those after it fail, so there
        // is an earlier detail to keep.
        if (url.path().endsWith(QLatin1String("/projects/p1")) && ++overviewCalls > 1) {
            return FakeMapsV3Http::json(404, "{}");
        }
        return answerFor(url);
    });
    harness.state->start();
    harness.settle();
    harness.state->retry(QStringLiteral("overview"));
    harness.settle();
    EXPECT_TRUE(harness.state->load(QStringLiteral("overview")).failed());
    // The name is the one from the first overview answer. Falling back to the catalogue record
    // would give "Marina Vista".
    EXPECT_EQ(harness.state->project().name, QStringLiteral("Marina Vista Residences"));
}

TEST(MapsV3ProjectSheetState, AnIdTheClientRefusesFailsEveryLoadAtOnce) {
    Harness harness(&answerFor, "bad id!");
    harness.state->start();
    // The handler would answer if asked, so the empty list shows that the id is refused before
    // anything is sent. The loads have failed by the time start() returns, without processing
    // events.
    EXPECT_TRUE(harness.http->requests.empty());
    for (const char* key : maps_v3_loads::kAll) {
        EXPECT_TRUE(harness.state->load(QString::fromLatin1(key)).failed()) << key;
    }
}

TEST(MapsV3ProjectSheetState, ContactsPassTheDeveloperNetworkStep) {
    // The pass-through by default.
    Harness plain([](const QUrl& url) -> Reply {
        if (url.path().endsWith(QLatin1String("/contacts"))) {
            return FakeMapsV3Http::json(200, R"({"items":[{"name":"A"}]})");
        }
        return answerFor(url);
    });
    plain.state->start();
    plain.settle();
    // Without a step the answer must come through unchanged, with nothing added or reordered, so
    // it is compared as serialized text.
    EXPECT_EQ(boost::json::serialize(plain.state->load(QStringLiteral("contacts")).value), R"({"items":[{"name":"A"}]})");

    // A network step: the first load with the catalogue's developer, a retry with the record in use.
    Harness network(
        [](const QUrl& url) -> Reply {
            // The overview gives a developer that differs from the catalogue's, so the two records
            // can be told apart by what the step was given.
            if (url.path().endsWith(QLatin1String("/projects/p1"))) {
                return FakeMapsV3Http::json(200, R"({"id":"p1","name":"Marina Vista","developer":"Emaar Properties"})");
            }
            return answerFor(url);
        },
        "p1", &networkNotice);
    network.state->start();
    network.settle();
    const MapsV3Load& contacts = network.state->load(QStringLiteral("contacts"));
    // The contacts load starts together with the overview, before its answer is there, so the step
    // gets the catalogue's developer.
    EXPECT_EQ(contacts.value.at("developer_seen").as_string(), "Emaar");
    EXPECT_TRUE(contacts.value.contains("qova_notice"));
    // A key that names no load still sends the contacts again. By now the overview has been
    // merged, so the step gets the newer developer.
    network.state->retry(QStringLiteral("anything else"));
    network.settle();
    EXPECT_EQ(network.state->load(QStringLiteral("contacts")).value.at("developer_seen").as_string(), "Emaar Properties");
}

TEST(MapsV3ProjectSheetState, ClosingWhileLoadsRunSignalsNothingMore) {
    Harness harness([](const QUrl&) -> Reply { return FakeMapsV3Http::Held{}; });
    harness.state->start();
    // Both spies are set up after start(), so they count only what is signalled from the closing
    // on.
    QSignalSpy changed(harness.state.get(), &MapsV3ProjectSheetState::loadChanged);
    QSignalSpy messages(harness.state.get(), &MapsV3ProjectSheetState::messageRequested);
    harness.state->dispose();
    EXPECT_TRUE(harness.state->cancelToken()->isCancelled());
    EXPECT_EQ(harness.state->cancelToken()->reason(), QStringLiteral("closed"));
    // Gives the cancelled loads the chance to resume, which is when a late signal would be sent.
    harness.settle();
    // After dispose() a retry and a message must both do nothing, since the page they would reach
    // is closing.
    harness.state->retry(QStringLiteral("units"));
    harness.state->message(QStringLiteral("late"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(messages.count(), 0);
    for (const char* key : maps_v3_loads::kAll) {
        // Cancelling is not recorded as a failure: the loads stay as they were, so no error would
        // flash up while the page closes.
        EXPECT_TRUE(harness.state->load(QString::fromLatin1(key)).waiting()) << key;
    }
}
