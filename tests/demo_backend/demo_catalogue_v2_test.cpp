// zelto_demo_backend's whole catalogue for the second-generation map, read as the app reads it: three pages
// of "data" with "pagination", a repeated id, projects without a location and an archived sync status;
// every brochure link is one of the stand-in's own files.
#include "demo_backend_process.h"

#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/network_task_driver.h"
#include "networks/resource_api/api_client.h"
#include "utils/json_read.h"

using namespace demo_backend_tests;

// Reads the catalogue twice: first through the app's client, comparing its streamed records with
// those of the tree reader, then page by page over plain requests to check the paging itself.
TEST(DemoBackendCatalogueV2, ServesTheWholeCatalogueInThreePages) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("/api/v1/launch-intelligence?limit=2000")).status, 401);  // no key

    ManualClock clock;
    // While this override lives, the code under test takes its time from the manual clock, and
    // drive below is given the same clock to work with.
    ScopedClockOverride clockOverride(clock);
    ApiConfig settings;
    settings.baseUrl = backend.baseUrl();
    settings.apiKey = QStringLiteral("key");
    MapsV2Api api(std::make_unique<ResourceHttpClient>(settings));
    // Filled by onPage: the size of each page after repeats are dropped, and the page's chunk,
    // kept so that its records can be examined after the fetch.
    std::vector<std::size_t> pages;
    std::vector<CatalogChunk> records;
    auto onPage = [&pages, &records](const CatalogChunk& added, bool) {
        pages.push_back(added->size());
        records.push_back(added);
    };
    const auto fetched = network_tests::drive(api.fetchAllRaw(onPage), clock, std::chrono::seconds(30));
    ASSERT_TRUE(fetched.ok());
    // The sizes must also come in this order. Together they make 2000 + 1999 + 2000 = 5999, the
    // number the fetched value must hold further down.
    EXPECT_EQ(pages, (std::vector<std::size_t>{2000, 1999, 2000})) << "the repeated id on page two is dropped";

    std::size_t shown = 0;
    std::size_t unlocated = 0;
    std::size_t archivedSync = 0;
    std::size_t brochures = 0;
    std::optional<QString> aBrochure;
    // The records read in one pass are the tree readers' records of the kept items, item for item.
    std::vector<projects::Project> fromTree;
    // Parses each kept item into a full JSON tree and reads it the slower way. Items that the
    // project reader refuses are left out, so the streamed records must leave out the same ones
    // for the counts to agree.
    fetched.value->forEachItem([&fromTree](std::string_view item) {
        try {
            fromTree.push_back(projects::Project::fromJson(json_read::asObject(json_read::parse(item))));
        } catch (const projects::ProjectReadError&) {
        }
    });
    std::vector<projects::Project> streamed;
    for (const CatalogChunk& page : records) {
        for (const CatalogProject& record : *page) {
            streamed.push_back(record.project());
        }
    }
    EXPECT_EQ(fetched.value->size(), 5999U);
    // Must stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(streamed.size(), fromTree.size());
    for (std::size_t i = 0; i < streamed.size(); ++i) {
        // Stops at the first difference, since one missing item would make thousands of later
        // pairs differ too.
        ASSERT_TRUE(streamed[i] == fromTree[i]) << "item " << i << " " << streamed[i].stableId().toStdString();
    }
    for (const CatalogChunk& page : records) {
        for (const CatalogProject& record : *page) {
            shown += record.shownOnMap() ? 1 : 0;
            unlocated += record.location ? 0 : 1;
            // A record without a sync status counts as empty text and so not as archived.
            archivedSync += record.project().syncStatus.value_or(QString()) == QStringLiteral("Archived") ? 1 : 0;
            if (const std::optional<QString>& brochure = record.project().brochureUrl; brochure && !brochure->isEmpty()) {
                ++brochures;
                EXPECT_TRUE(brochure->startsWith(backend.baseUrl() + QStringLiteral("/demo-files/projects/")))
                    << brochure->toStdString();
                // Keeps the first brochure link found: value_or returns the link already held, if
                // there is one. It is downloaded at the end of the test.
                aBrochure = aBrochure.value_or(*brochure);
            }
        }
    }
    EXPECT_GT(unlocated, 0U);
    EXPECT_EQ(archivedSync, 1U);
    EXPECT_GT(shown, 5000U);
    // The upper bound is strict, so at least one of the 5999 records must be kept off the map.
    EXPECT_LT(shown, 5999U);
    EXPECT_GT(brochures, 1000U);
    // Every page reads into records.
    std::optional<QString> cursor;
    int served = 0;
    // Leaves on the page marked last, before the increment, so three pages give served == 2. The
    // bound of 4 ends the loop if no page is marked last.
    for (; served < 4; ++served) {
        const Answer page = backend.call("GET",
                                         QStringLiteral("/api/v1/launch-intelligence?limit=2000") +
                                             (cursor ? QStringLiteral("&cursor=") + *cursor : QString()),
                                         {}, {}, QByteArrayLiteral("application/json; charset=utf-8"),
                                         {{QByteArrayLiteral("X-API-Key"), QByteArrayLiteral("key")}});
        ASSERT_EQ(page.status, 200);
        const CatalogPageRecords read = catalog_page_reader::read(page.body);
        // Every page must hold records, the last one included, so the catalogue may not end with
        // an empty page.
        ASSERT_FALSE(read.records.empty()) << "page " << served;
        if (read.last) {
            break;
        }
        cursor = read.nextCursor;
    }
    EXPECT_EQ(served, 2) << "three pages";
    ASSERT_TRUE(aBrochure);
    // The link is absolute while call is given a path here, so the base URL's length is cut off
    // the front, leaving "/demo-files/projects/...".
    const Answer pdf = backend.call("GET", aBrochure->mid(backend.baseUrl().size()));
    EXPECT_EQ(pdf.status, 200);
    EXPECT_EQ(pdf.contentType, "application/pdf");
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
}

// A test holds the refresh's answers ("POST /demo/catalogue/hold"): a page asked for meanwhile is answered
// once they are let go, and other answers go on.
TEST(DemoBackendCatalogueV2, AHeldCatalogueIsAnsweredOnceLetGo) {
    // The hold is a state of the server process, so this test starts its own and can't stall
    // another test's requests.
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    ASSERT_EQ(backend.post(QStringLiteral("/demo/catalogue/hold"), {{"held", true}}).status, 200);
    // Declared before the reply, so it is destroyed after it. The request goes out through this
    // manager because the test has to carry on while the answer is still pending.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/api/v1/launch-intelligence?limit=2000")));
    request.setRawHeader("X-API-Key", "key");
    const std::unique_ptr<QNetworkReply> page(network.get(request));
    // Runs the event loop while waiting, so an answer that was not held would have time to arrive
    // and make the next check fail.
    QTest::qWait(300);
    EXPECT_FALSE(page->isFinished()) << "held";
    EXPECT_EQ(backend.call("GET", QStringLiteral("/api/zelto/qova/experience")).status, 200) << "others answer";
    ASSERT_EQ(backend.post(QStringLiteral("/demo/catalogue/hold"), {{"held", false}}).status, 200);
    // The reply can only finish while events are processed, so the loop is pumped until it does.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->isFinished(); }));
    EXPECT_EQ(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // A held answer must be the whole first page, not a shortened or empty one.
    EXPECT_EQ(catalog_page_reader::read(page->readAll()).records.size(), 2000U);
}
