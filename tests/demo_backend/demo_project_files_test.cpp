// zelto_demo_backend's project files and developer network read by the app's own clients: brochure names
// from both Content-Disposition forms, the spreadsheet and the error page, the bundle's road and fallback.
#include "demo_backend_process.h"

#include "networks/files/proxy_file_client.h"
#include "networks/network_test_support.h"
#include "networks/projects/qova_project_service.h"
#include "networks/resource_api/api_config.h"
#include "services/maps/brochure_downloader.h"

#include <QTemporaryDir>

using namespace demo_backend_tests;
using network_tests::drive;

namespace {

// Gives each test its own backend process, a manual clock and a temporary folder. The clients'
// coroutines are run to their end by drive(), which takes the same clock that the override has put
// in place.
class DemoProjectFiles : public ::testing::Test {
protected:
    DemoProjectFiles() : m_clockOverride(clock) {}

    QovaServiceSettings settings() const {
        // One backend plays both services, so its address appears twice, each time with its own
        // key.
        return {backend.baseUrl(), QStringLiteral("demo-key"), backend.baseUrl(), QStringLiteral("demo-project-data-key")};
    }

    // Sets just the two fields the bundle lookup is tested with: the id and, for the fallback, the
    // developer's name.
    static projects::Project project(const QString& id, const QString& developer) {
        projects::Project record;
        record.idText = id;
        record.developerName = developer;
        return record;
    }

    ManualClock clock;
    DemoBackendProcess backend;
    QTemporaryDir folder;

private:
    // Declared after clock, so it is built once the clock exists and is undone before the clock is
    // destroyed.
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(DemoProjectFiles, BrochuresSpreadsheetAndErrorPage) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    BrochureDownloader::Options options;
    // A default config is enough, since each file below is requested by its full address.
    options.resourceApiConfig = [] { return ApiConfig{}; };
    options.targetFolder = [this] { return folder.path(); };
    BrochureDownloader downloader(options);
    const QString files = backend.baseUrl() + QStringLiteral("/demo/project-files/1018/");
    // Neither the address, which ends in "brochure", nor the suggested name "x" contains the
    // expected file name, so it has to come from the response header.
    const auto brochure = drive(downloader.download(files + QStringLiteral("brochure"), QStringLiteral("x"), nullptr), clock);
    ASSERT_TRUE(brochure.ok());
    EXPECT_EQ(brochure.value->fileName, QStringLiteral("Project 1018 Brochure.pdf"));
    const auto prices = drive(downloader.download(files + QStringLiteral("price-list.pdf"), QStringLiteral("x"), nullptr), clock);
    ASSERT_TRUE(prices.ok());
    // The address ends in price-list.pdf, yet the header's name wins over it.
    EXPECT_EQ(prices.value->fileName, QStringLiteral("Price list 1018.pdf"));
    const auto bytes = drive(downloader.fetchBytes(files + QStringLiteral("brochure")), clock);
    ASSERT_TRUE(bytes.ok());
    // Checking both the opening and the closing marker shows that the whole body arrived, not just
    // its beginning.
    EXPECT_TRUE(bytes.value->startsWith("%PDF-1.4"));
    EXPECT_TRUE(bytes.value->endsWith("%%EOF\n"));

    ProxyFileClient proxy;
    const auto sheet = drive(proxy.downloadBytesWithProgress(files + QStringLiteral("payment-plan.csv")), clock);
    ASSERT_TRUE(sheet.ok());
    EXPECT_TRUE(sheet.value->startsWith("Milestone,Percent"));
    const auto broken = drive(
        proxy.downloadBytesWithProgress(backend.baseUrl() + QStringLiteral("/demo/project-files/error/floor-plans.pdf")), clock);
    // The address looks like a PDF, but the 502 must surface as an error with its code instead of
    // the error page being handed over as file bytes.
    EXPECT_EQ(broken.networkError().code(), QStringLiteral("service_unavailable"));
    EXPECT_EQ(broken.networkError().statusCode(), 502);
}

TEST_F(DemoProjectFiles, TheBundleByProjectDataIdAndByDeveloperName) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QovaProjectService service(settings());
    const auto mapped = drive(service.getBundleForProject(project(QStringLiteral("1018"), QStringLiteral("Nakheel"))), clock);
    ASSERT_TRUE(mapped.ok());
    EXPECT_EQ(mapped.value->brochures.size(), 3);
    EXPECT_EQ(mapped.value->managers.size(), 2);
    // Each manager has its permit and the shared agreement once.
    EXPECT_EQ(mapped.value->documents.size(), 3);

    const auto byName =
        drive(service.getBundleForProject(project(QStringLiteral("1017"), QStringLiteral("Emaar Properties"))), clock);
    ASSERT_TRUE(byName.ok());
    // Asserted, not just expected, because first() on the next line needs a non-empty list. This
    // project is found through the developer's name: a manager comes back, but no brochures.
    ASSERT_EQ(byName.value->managers.size(), 1);
    EXPECT_EQ(byName.value->managers.first().name, QStringLiteral("Mona Saeed"));
    EXPECT_TRUE(byName.value->brochures.isEmpty());
}
