// Tests for the resource-API client: settings, headers, query cleaning, paging, errors and the registry.
#include "networks/network_task_driver.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/resource_registry.h"
#include "support/fakes/memory_preference_store.h"
#include "support/fakes/memory_secure_store.h"
#include "support/loopback/loopback_server.h"
#include "support/loopback/streaming_server.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QNetworkProxy>

using network_tests::drive;

namespace {

// Expected values are written as JSON text and compared as parsed values, so the order of keys
// inside an object does not affect an EXPECT_EQ.
boost::json::value parse(std::string_view json) {
    return json_read::parse(json);
}

// Rethrows the stored failure to learn its type. An ApiException yields the text meant for the
// user. Another std::exception yields a prefixed text, so a comparison with an expected message
// fails and shows what was thrown instead. The pointer must not be null, because
// std::rethrow_exception is undefined for a null pointer.
QString failureText(const std::exception_ptr& failure) {
    try {
        // Handlers are tried in order, so the ApiException one has to stay ahead of the general
        // std::exception one.
        std::rethrow_exception(failure);
    } catch (const ApiException& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QStringLiteral("not an ApiException: ") + QString::fromUtf8(error.what());
    }
}

// Gives each test its own manual clock and a running loopback server. The clock is declared before
// m_clockOverride, which is built from it. Members are destroyed in reverse order, so the override
// is gone before the clock it was given.
class ResourceApiTest : public ::testing::Test {
protected:
    ResourceApiTest() : m_clockOverride(clock) { backend.start(); }

    // Points the client at the loopback server, which the constructor has already started. The
    // flags and the header name keep their initial values, and the list test below relies on those
    // to see the key arrive as x-api-key. Tests change the returned copy freely.
    ApiConfig config() const {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        return settings;
    }

    ManualClock clock;
    LoopbackServer backend;

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST(ResourceApiConfig, StoredSettingsFallBackQuietly) {
    fakes::MemoryPreferenceStore preferences;
    // The store is a single instance shared by the tests that use it, which is why they call
    // resetForTests() around their work.
    ApiConfigStore& store = ApiConfigStore::instance();
    int notified = 0;
    auto subscription = store.addListener([&notified] { ++notified; });

    // An empty but valid object is the baseline: each setting is absent, so each value checked
    // below is what load() fills in for a missing field.
    ASSERT_TRUE(preferences.setText(QString::fromLatin1(ApiConfigStore::kPreferenceKey), QStringLiteral("{}")));
    store.load(preferences);
    EXPECT_TRUE(store.config().apiKey.isEmpty());
    EXPECT_FALSE(store.config().useApiKey);
    EXPECT_EQ(store.config().apiKeyHeader, QStringLiteral("X-API-Key"));
    EXPECT_EQ(store.config().defaultPageSize, 20);
    EXPECT_EQ(store.config().baseUrl, ApiConfig::defaults().baseUrl);

    // Four ways an entry can be unusable: text that is not JSON, a string where a boolean belongs,
    // JSON that is not an object, and blanks. Each has to end in the defaults without an exception
    // reaching the caller.
    for (const char* stored : {"not json", R"({"useApiKey":"yes"})", "[1]", "  "}) {
        ASSERT_TRUE(preferences.setText(QString::fromLatin1(ApiConfigStore::kPreferenceKey), QString::fromLatin1(stored)));
        store.load(preferences);
        EXPECT_EQ(store.config(), ApiConfig::defaults()) << stored;
    }
    // One load of "{}" plus four in the loop makes 5. Listeners therefore hear of every load here,
    // even when the config comes out equal to the one before it.
    EXPECT_EQ(notified, 5);
    store.resetForTests();
}

TEST_F(ResourceApiTest, KeyAndBearerHeadersGoOutOnlyWhenSet) {
    ApiConfig settings = config();
    // A key made of blanks counts as no key, so the header is left out altogether and not sent
    // empty.
    settings.apiKey = QStringLiteral("   ");
    EXPECT_FALSE(ResourceHttpClient(settings).headers().contains(QStringLiteral("X-API-Key")));

    // The blanks around key, header name and bearer are trimmed before sending: " zelto_key "
    // arrives as "zelto_key" under x-custom-key, and " b1 " arrives as "Bearer b1". Without
    // trimming the name, the lookup of x-custom-key below would find nothing.
    settings.apiKey = QStringLiteral(" zelto_key ");
    settings.apiKeyHeader = QStringLiteral(" X-Custom-Key ");
    settings.useBearer = true;
    settings.bearerToken = QStringLiteral(" b1 ");
    ResourceHttpClient client(settings);
    backend.respondJson("GET", QStringLiteral("/api/v1/qova-contacts"), 200, "[]");
    ResourceRepository repository(client);
    // findResourceByPath() returns a pointer that is null for an unknown path, so this dereference
    // holds only while the path stays in the registry. The same goes for the other tests that
    // dereference it directly.
    ASSERT_TRUE(drive(repository.list(*resource_registry::findResourceByPath(QStringLiteral("/api/v1/qova-contacts"))),
                      clock)
                    .ok());
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.header("x-custom-key"), QByteArray("zelto_key"));
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer b1"));
    EXPECT_EQ(sent.header("accept"), QByteArray("application/json"));
}

TEST_F(ResourceApiTest, ListsSendTheCleanedQueryAndReadItemsAndPaging) {
    ResourceHttpClient client(config());
    ResourceRepository repository(client);
    const ApiResourceDefinition& areas = *resource_registry::findResourceByPath(QStringLiteral("/api/v1/fia/areas"));
    // The bare 2 among the items is not an object and is skipped without failing the list, which
    // is why two items are expected from three entries. There is no "meta" object here, so "total"
    // and "page" are picked up from the top level as paging data.
    backend.respondJson("GET", QStringLiteral("/api/v1/fia/areas"), 200,
                        R"({"items":[{"id":1},2,{"id":3}],"total":40,"page":2})");

    // Two of the four filters must vanish: "search" holds only blanks and "area" is null. The
    // others keep the order they were written in, and true is spelled out, giving
    // page=2&live=true.
    const auto page = drive(repository.list(areas, boost::json::object{{"search", "  "}, {"page", 2}, {"area", nullptr},
                                                                       {"live", true}}),
                            clock);
    // The text after << is evaluated only when the assertion fails, so failureText() is not handed
    // the empty failure of a successful outcome.
    ASSERT_TRUE(page.ok()) << failureText(page.failure).toStdString();
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.rawQuery, QByteArray("page=2&live=true"));
    EXPECT_EQ(sent.header("x-api-key"), QByteArray("zelto_key"));
    EXPECT_EQ(page.value->items.size(), 2);
    EXPECT_EQ(page.value->meta, parse(R"({"total":40,"page":2})").as_object());
}

TEST(ResourceParser, ShapesOfListAndObjectAnswers) {
    // A "data" that is itself an object is not searched for a list further down. With no list
    // found, the whole answer becomes the one item.
    const ParsedListResponse nested = ResponseParser::parseList(parse(R"({"data":{"rows":[]}})"));
    ASSERT_EQ(nested.items.size(), 1);
    EXPECT_EQ(nested.items.front(), parse(R"({"data":{"rows":[]}})").as_object());
    // When the answer has a "meta" object, that object is the paging data and the "total" beside
    // it is ignored.
    EXPECT_EQ(ResponseParser::parseList(parse(R"({"items":[],"total":4,"meta":{"page":2}})")).meta,
              parse(R"({"page":2})").as_object());
    // A null cursor is kept in the paging data, so a reader can tell a cursor sent as null from
    // one that was not sent.
    EXPECT_EQ(ResponseParser::parseList(parse(R"({"rows":[],"nextCursor":null})")).meta,
              parse(R"({"nextCursor":null})").as_object());
    // A bare string is neither a list nor an object, so it gives no items and no failure.
    EXPECT_TRUE(ResponseParser::parseList(parse(R"("text")")).items.isEmpty());

    // Callers get an object in either case: an answer that is not one is wrapped under "value".
    EXPECT_EQ(ResponseParser::parseObject(parse("[1]")), parse(R"({"value":[1]})").as_object());
    // "data" is passed over because it holds an array, and the search goes on to "result", which
    // holds an object.
    EXPECT_EQ(ResponseParser::parseObject(parse(R"({"data":[1],"result":{"a":1}})")), parse(R"({"a":1})").as_object());
}

TEST_F(ResourceApiTest, FailuresCarryTheTextToShow) {
    ResourceHttpClient client(config());
    ResourceRepository repository(client);
    const ApiResourceDefinition& contacts =
        *resource_registry::findResourceByPath(QStringLiteral("/api/v1/qova-contacts"));
    // Pairs one scripted answer with the text a user should read for it.
    struct Case {
        ScriptedResponse answer;
        const char* message;
    };
    // The cases walk down the fallbacks. A null "message" gives way to "error". A number in
    // "detail" is turned into text, so 7 reads "7". An object with none of the known keys gets the
    // general sentence. A body that is not JSON is shown as it came, and an empty 503 gets the
    // sentence for an unavailable service.
    for (const Case& c :
         {Case{ScriptedResponse::json(404, R"({"error":"missing","message":null})"), "missing"},
          Case{ScriptedResponse::json(400, R"({"detail":7})"), "7"},
          Case{ScriptedResponse::json(404, R"({"other":1})"), "The request could not be completed. Please try again."},
          Case{ScriptedResponse::text(502, "<html>bad gateway</html>", "text/html"), "<html>bad gateway</html>"},
          Case{ScriptedResponse::text(503, "", ""), "ZELTO is temporarily unavailable. Please try again in a moment."}}) {
        // The route is registered with a plain space, while the request travels percent-encoded.
        // The rawPath check after the loop shows that the id was encoded as a%20b.
        backend.respond("GET", QStringLiteral("/api/v1/qova-contacts/a b"), c.answer);
        const auto outcome = drive(repository.getById(contacts, QStringLiteral("a b")), clock);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(failureText(outcome.failure), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(backend.lastRequest().rawPath, QByteArray("/api/v1/qova-contacts/a%20b"));

    // With the server stopped, nothing answers at the base URL the client still holds. The
    // connection failure must surface as the offline text and not as a raw network error.
    backend.stop();
    const auto offline = drive(repository.list(contacts), clock);
    EXPECT_EQ(failureText(offline.failure),
              QStringLiteral("You appear to be offline. Check your connection and try again."));
    EXPECT_EQ(ApiException(QStringLiteral("x")).toString(), QStringLiteral("ApiException: x"));
}

TEST(ResourceRegistry, RowsFollowTheRegistryRules) {
    const auto& rows = resource_registry::all();
    // The row counts are pinned on purpose: adding, removing or reflagging a row means updating
    // the numbers here. Together with the 203 distinct paths below, this one proves that no path
    // occurs twice.
    EXPECT_EQ(rows.size(), 203);
    QSet<QString> paths;
    int admin = 0;
    int large = 0;
    for (const auto& row : rows) {
        paths.insert(row.path);
        admin += row.adminOnly ? 1 : 0;
        large += row.largeCollection ? 1 : 0;
    }
    EXPECT_EQ(paths.size(), 203);
    EXPECT_EQ(admin, 11);
    EXPECT_EQ(large, 11);

    const auto* senders = resource_registry::findResourceByPath(QStringLiteral("/api/v1/whatsapp-senders"));
    ASSERT_NE(senders, nullptr);
    EXPECT_EQ(senders->title, QStringLiteral("WhatsApp Senders"));
    // The order matters in this comparison: read comes before write. The scopes use underscores
    // where the path has hyphens.
    EXPECT_EQ(senders->permissionScopes,
              (QStringList{QStringLiteral("whatsapp_senders:read"), QStringLiteral("whatsapp_senders:write")}));
    const auto* launches = resource_registry::findResourceByPath(QStringLiteral("/api/v1/launch-intelligence"));
    ASSERT_NE(launches, nullptr);
    EXPECT_EQ(launches->methodActions.size(), 2);
    // The scope here is brand:read, which does not follow from the path, so scopes cannot be
    // derived from paths alone.
    EXPECT_EQ(launches->permissionScopes, QStringList{QStringLiteral("brand:read")});

    // Lookup is an exact match. A trailing slash or different letter case finds nothing, and the
    // caller gets a null pointer to check.
    EXPECT_EQ(resource_registry::findResourceByPath(QStringLiteral("/api/v1/whatsapp-senders/")), nullptr);
    EXPECT_EQ(resource_registry::findResourceByPath(QStringLiteral("/api/v1/WhatsApp-Senders")), nullptr);
}

namespace {

// Routes every request for another machine through `server` as an HTTP proxy while alive.
class ScopedProxy {
public:
    // The application proxy is one setting for the whole process, so it reaches the client without
    // being passed to it. The destructor sets NoProxy and does not restore an earlier proxy, so
    // these scopes are not meant to be nested. Copying is deleted because a destroyed copy would
    // end the routing early.
    explicit ScopedProxy(quint16 port) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    }
    ~ScopedProxy() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }
    ScopedProxy(const ScopedProxy&) = delete;
    ScopedProxy& operator=(const ScopedProxy&) = delete;
};

}  // namespace

TEST_F(ResourceApiTest, TheKeyAndBearerTravelOnlyOverHttpsOrToThisComputer) {
    StreamingServer proxy({StreamingServer::Kind::Announced, QByteArray("[]"), {}, 2});
    proxy.start();
    // The port is whatever follows the last colon of the base URL, so the server has to be started
    // first. This object is declared after the server and is therefore destroyed first, ending the
    // routing while the server still exists.
    const ScopedProxy route(quint16(proxy.baseUrl().section(u':', -1).toUInt()));
    ApiConfig settings = config();
    // The address belongs to a range reserved for documentation. No real machine should answer
    // there, so a reply can only come from the proxy.
    settings.baseUrl = QStringLiteral("http://192.0.2.10");
    settings.useApiKey = true;
    settings.useBearer = true;
    settings.bearerToken = QStringLiteral("b1");
    ResourceHttpClient client(settings);
    // Sent without its key the request could only be refused (a bare 401, "0 projects"): nothing goes
    // out, and the failure says why.
    const auto answer = drive(client.get(QStringLiteral("/api/v1/qova-contacts"), {}), clock);
    EXPECT_EQ(failureText(answer.failure), QStringLiteral("This service must be reached over https."));
    // An empty list shows that the refusal came before a request was sent. Checking the error text
    // alone would not prove that.
    EXPECT_TRUE(proxy.heads().isEmpty());
    // Without a key or bearer to withhold, plain http goes out as before.
    settings.useApiKey = false;
    settings.useBearer = false;
    ResourceHttpClient open(settings);
    ASSERT_TRUE(drive(open.get(QStringLiteral("/api/v1/qova-contacts"), {}), clock).ok());
    // Exactly one head has arrived, so the refused request was not sent late either.
    ASSERT_EQ(proxy.heads().size(), 1);
    // Header names are case-insensitive, so the whole head is lowered before searching for
    // "authorization".
    const QByteArray head = proxy.heads().front().toLower();
    EXPECT_TRUE(head.contains("192.0.2.10")) << head.toStdString();
    // The settings still hold the key and bearer texts at this point. Switching the flags off is
    // what keeps them out of the request.
    EXPECT_FALSE(head.contains("zelto_key")) << head.toStdString();
    EXPECT_FALSE(head.contains("authorization")) << head.toStdString();
    settings.useApiKey = true;
    settings.useBearer = true;

    // To this computer plain http carries both.
    settings.baseUrl = backend.baseUrl();
    ResourceHttpClient local(settings);
    backend.respondJson("GET", QStringLiteral("/api/v1/qova-contacts"), 200, "[]");
    ASSERT_TRUE(drive(local.get(QStringLiteral("/api/v1/qova-contacts"), {}), clock).ok());
    EXPECT_EQ(backend.lastRequest().header("x-api-key"), QByteArray("zelto_key"));
    EXPECT_EQ(backend.lastRequest().header("authorization"), QByteArray("Bearer b1"));
}

TEST_F(ResourceApiTest, TheWholeRequestIsBoundedByThirtySeconds) {
    // Bytes keep coming, so an idle time-out never fires.
    StreamingServer trickle({StreamingServer::Kind::Trickle, QByteArray(4000, ' '), std::chrono::milliseconds(20), 0});
    trickle.start();
    ApiConfig settings = config();
    settings.baseUrl = trickle.baseUrl();
    ResourceHttpClient client(settings);
    // The outcome is shared so that the request can run while the test steps the clock. drive()
    // would not leave room to look at the moment just before the limit.
    auto outcome = std::make_shared<SharedOutcome<boost::json::value>>();
    SharedOutcome<boost::json::value>::settleFrom(outcome, client.get(QStringLiteral("/slow"), {}));
    // Waits until the server has sent something, so the request is known to be under way before
    // the manual clock moves.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return trickle.bytesSent() > 0; }));
    // Stops one millisecond short of the limit. The short real wait that follows lets the event
    // loop run, so a time-out that fired too early would have the chance to settle the outcome and
    // be noticed.
    clock.advance(ResourceHttpClient::kRequestTimeout - std::chrono::milliseconds(1));
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    // This last millisecond brings the total to exactly kRequestTimeout, and reaching the limit is
    // enough to fail the request.
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }));
    EXPECT_EQ(failureText(outcome->settledFailure()),
              QStringLiteral("This is taking longer than expected. Please try again."));
}

TEST(ResourceApiConfig, TheKeyAndBearerLiveInTheSecureStoreNeverInThePreferences) {
    fakes::MemoryPreferenceStore preferences;
    fakes::MemorySecureStore secrets;
    ApiConfigStore& store = ApiConfigStore::instance();
    store.resetForTests();
    const QString entry = QString::fromLatin1(ApiConfigStore::kPreferenceKey);
    // An entry written by an older version, secrets included.
    ASSERT_TRUE(preferences.setText(
        entry, QStringLiteral(R"({"baseUrl":"https://r.test","apiKey":"old-key","bearerToken":"old-bearer","useApiKey":true,"useBearer":true})")));
    // Loading does three things with such an entry: it takes both secrets into the config, copies
    // them to the secure store, and rewrites the preference entry without them. The checks below
    // cover each part.
    QCoro::waitFor(store.loadSecrets(secrets, preferences));
    EXPECT_EQ(store.config().apiKey, QStringLiteral("old-key"));
    EXPECT_EQ(store.config().bearerToken, QStringLiteral("old-bearer"));
    EXPECT_EQ(store.config().baseUrl, QStringLiteral("https://r.test"));
    EXPECT_EQ(QCoro::waitFor(secrets.read(QString::fromLatin1(ApiConfigStore::kApiKeySecret))), QStringLiteral("old-key"));
    // A missing entry becomes an empty string, which would pass the two checks for absent secrets.
    // The check for the base URL catches that case.
    const QString migrated = preferences.getText(entry).value_or(QString());
    EXPECT_FALSE(migrated.contains(QStringLiteral("old-key"))) << migrated.toStdString();
    EXPECT_FALSE(migrated.contains(QStringLiteral("old-bearer"))) << migrated.toStdString();
    EXPECT_TRUE(migrated.contains(QStringLiteral("https://r.test"))) << "the other settings stay";

    // Saving keeps them out of the preference file too; loading again finds them in the secure store.
    ApiConfig next = store.config();
    next.apiKey = QStringLiteral("new-key");
    EXPECT_TRUE(QCoro::waitFor(store.save(next, secrets, preferences)));
    EXPECT_FALSE(preferences.getText(entry)->contains(QStringLiteral("new-key")));
    // Clears what the store holds in memory. Without this, the values read after the next load
    // could simply be left over from the save.
    store.resetForTests();
    QCoro::waitFor(store.loadSecrets(secrets, preferences));
    EXPECT_EQ(store.config().apiKey, QStringLiteral("new-key"));
    EXPECT_EQ(store.config().bearerToken, QStringLiteral("old-bearer"));
    store.resetForTests();
}
