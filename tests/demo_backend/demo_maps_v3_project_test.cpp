// zelto_demo_backend's per-project resources of the public maps service read by the app's own client:
// the detail, payment plans, intelligence and contacts of a catalogue project, 404 for an unknown one,
// and ZELTO_DEMO_MAPS_V3_FAIL failing one resource for its first three requests.
#include "demo_backend_process.h"

#include "networks/maps_v3/maps_v3_api.h"
#include "networks/network_test_support.h"

#include <boost/json.hpp>

using demo_backend_tests::DemoBackendProcess;

namespace {

// Drives the task on a hand-driven clock (the client's backoff runs at once) and returns its value or
// rethrows its failure.
template <class T>
T run(QCoro::Task<T> task) {
    // The clock comes before the override that refers to it, so the override is gone before the
    // clock is destroyed.
    ManualClock clock;
    ScopedClockOverride override(clock);
    auto outcome = network_tests::drive(std::move(task), clock);
    // Rethrowing the stored exception keeps its type, which lets the tests below catch
    // MapsV3ApiException and read its status code. Past this point the outcome holds a value.
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    return std::move(*outcome.value);
}

std::shared_ptr<MapsV3Api> api(const DemoBackendProcess& backend) {
    return std::make_shared<MapsV3Api>(MapsV3Http::network(), backend.baseUrl() + "/api/maps/v2");
}

// The id is taken from a list of one marker, so the tests depend on no fixed id from the
// catalogue. An empty list makes at(0) throw, which fails the test here and not later with an
// empty id.
QString firstProjectId(MapsV3Api& client) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("view"), QStringLiteral("markers"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    const boost::json::object page = run(client.getMap(QStringLiteral("/projects"), query));
    return QString::fromUtf8(page.at("items").as_array().at(0).at("id").as_string());
}

}  // namespace

TEST(DemoMapsV3Project, DetailPaymentIntelligenceAndContactsOfAProject) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    auto client = api(backend);
    const QString id = firstProjectId(*client);
    const auto cancel = MapsV3CancelToken::create();

    const boost::json::object detail = run(client->project(id, cancel));
    // The id must come back unchanged, which ties the detail to the project taken from the map
    // list.
    EXPECT_EQ(QString::fromUtf8(detail.at("id").as_string()), id);
    EXPECT_TRUE(detail.at("description").is_string());
    EXPECT_GE(detail.at("amenities").as_array().size(), 1U);

    const boost::json::object payment = run(client->paymentPlans(id, cancel));
    EXPECT_TRUE(payment.at("summary").is_string());
    EXPECT_GE(payment.at("plans").as_array().size(), 1U);

    const boost::json::object intelligence = run(client->intelligence(id, cancel));
    EXPECT_EQ(intelligence.at("availability").as_string(), "available");

    const boost::json::object contacts = run(client->contacts(id, cancel));
    const boost::json::array& items = contacts.at("items").as_array();
    ASSERT_GE(items.size(), 3U);
    bool spacedWhatsApp = false;
    bool blankWhatsApp = false;
    for (const boost::json::value& item : items) {
        // A contact may lack the whatsapp field and is then skipped. If the field is there it must
        // be a string, since as_string throws on null.
        if (const auto* whatsapp = item.as_object().if_contains("whatsapp")) {
            const std::string text(whatsapp->as_string());
            // A number such as "+971 50 1" counts as spaced because it starts with a plus sign and
            // holds a space. Both flags gather over all contacts, so it does not matter which
            // contact carries which form.
            spacedWhatsApp = spacedWhatsApp || (text.starts_with('+') && text.find(' ') != std::string::npos);
            // find_first_not_of gives npos for a string of spaces and for an empty one, so both
            // count as blank.
            blankWhatsApp = blankWhatsApp || text.find_first_not_of(' ') == std::string::npos;
        }
    }
    EXPECT_TRUE(spacedWhatsApp);
    EXPECT_TRUE(blankWhatsApp);

    try {
        (void)run(client->project(QStringLiteral("no-such-project"), cancel));
        // This line is reached if the call returns normally, which would otherwise pass unnoticed.
        // An exception of another type is not caught below and fails the test as well.
        ADD_FAILURE() << "an unknown project answered";
    } catch (const MapsV3ApiException& failure) {
        EXPECT_EQ(failure.statusCode(), 404);
    }
}

TEST(DemoMapsV3Project, AScriptedFailureEndsAfterTheFirstThreeRequests) {
    // The variable covers just the construction of this backend, so other tests' backends start
    // without the scripted failure.
    qputenv("ZELTO_DEMO_MAPS_V3_FAIL", "intelligence");
    DemoBackendProcess backend;
    qunsetenv("ZELTO_DEMO_MAPS_V3_FAIL");
    ASSERT_TRUE(backend.started());
    auto client = api(backend);
    const QString id = firstProjectId(*client);
    const auto cancel = MapsV3CancelToken::create();
    // Three requests are scripted to fail, yet one load throws and the next one answers. The
    // client must therefore have sent all three within this call, the first try and two retries,
    // before it gave up with 503.
    try {
        (void)run(client->intelligence(id, cancel));
        ADD_FAILURE() << "the first load answered";
    } catch (const MapsV3ApiException& failure) {
        EXPECT_EQ(failure.statusCode(), 503);
    }
    EXPECT_EQ(run(client->intelligence(id, cancel)).at("availability").as_string(), "available");
    // Contacts of the same project answer too, since the script names intelligence alone.
    EXPECT_TRUE(run(client->contacts(id, cancel)).contains("items"));
}
