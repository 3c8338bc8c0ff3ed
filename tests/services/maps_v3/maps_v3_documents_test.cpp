// The project page's documents: the list from the record and the media answer, names and file names,
// the download address rule, the photo grid, and the downloader's checks before anything is saved.
#include "services/maps_v3/maps_v3_document_downloader.h"
#include "services/maps_v3/maps_v3_document_downloads.h"
#include "services/maps_v3/maps_v3_documents.h"

#include "locale/app_language.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/scripted_services.h"
#include "support/maps_v3_fake_http.h"

#include <boost/json.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Expected addresses are built on this origin. Addresses given with another host, or with http or
// ftp in place of https, are the ones the code under test must drop or refuse.
constexpr char kMediaHost[] = "https://maps.zelto.ae";

// Malformed text, or a top level that is not an object, raises an error here, so a broken fixture
// fails its test instead of passing as an empty record.
boost::json::object docJson(std::string_view text) {
    return boost::json::parse(text).as_object();
}

// The two parts are joined with no separator, so the path must start with a slash.
QString mediaAt(const char* path) {
    return QString::fromLatin1(kMediaHost) + QLatin1String(path);
}

}  // namespace

TEST(MapsV3Documents, ListsNamesAndKindsInOrder) {
    // Six entries under documents give four results: the address on another host is dropped and
    // the second price-list.pdf is a repeat. The last entry has a null path, so its url is used,
    // and its type "null" ends up as plain "document". The separate brochure points at an address
    // already listed, so it only changes that entry's kind.
    const auto documents = maps_v3_documents::mapsV3Documents(docJson(R"({
        "documents":[
            {"path":"/media/docs/price-list.pdf","name":"0123456789abcdef0123456789ABCDEF.pdf"},
            {"url":"/media/docs/brochure.pdf","title":"Sales kit","type":"document"},
            {"file":"/media/docs/a/b","label":"folder/name"},
            "https://elsewhere.example/media/x.pdf",
            "/media/docs/price-list.pdf",
            {"path":null,"url":"/assets/guide.pdf","type":"null"}],
        "floorPlans":["/media/plans/one",{"downloadUrl":"/media/plans/two"},{"path":"/media/plans/0123456789abcdef01234.pdf"}],
        "brochure":{"path":"/media/docs/brochure.pdf"}})"),
        QStringLiteral("Marina Heights"));
    // A name of 32 hex digits is passed over for the last part of the path, price-list.pdf. The
    // label "folder/name" contains a slash and the path ends in a bare "b", so the third entry
    // gets a numbered name built from the project. Floor plans count from 1 again, and the one
    // whose file name is 21 hex digits is numbered as well.
    const std::vector<MapsV3Document> expected{
        {mediaAt("/media/docs/price-list.pdf"), "price-list.pdf", "document"},
        {mediaAt("/media/docs/brochure.pdf"), "Sales kit", "brochure"},
        {mediaAt("/media/docs/a/b"), "Marina Heights · Document 3", "document"},
        {mediaAt("/assets/guide.pdf"), "guide.pdf", "document"},
        {mediaAt("/media/plans/one"), "Marina Heights · Floor plan 1", "floor_plan"},
        {mediaAt("/media/plans/two"), "Marina Heights · Floor plan 2", "floor_plan"},
        {mediaAt("/media/plans/0123456789abcdef01234.pdf"), "Marina Heights · Floor plan 3", "floor_plan"},
    };
    EXPECT_EQ(documents, expected);
    EXPECT_TRUE(documents[1].isBrochure()) << "the brochure keeps the document's name and place";
}

// The text "none" where a list is expected adds nothing. The brochure's path has no file
// extension, so its name comes from the project. The ftp address is on the right host and still
// gives no document, because the scheme counts too.
TEST(MapsV3Documents, ABrochureOfItsOwnIsAddedOnceAndNamedAfterTheProject) {
    const auto documents = maps_v3_documents::mapsV3Documents(
        docJson(R"({"brochure":"/media/brochures/marina","documents":"none"})"), QStringLiteral("Marina Heights"));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, QStringLiteral("Marina Heights · Brochure"));
    EXPECT_TRUE(documents[0].isBrochure());
    EXPECT_TRUE(maps_v3_documents::mapsV3Documents(docJson(R"({"brochure":"ftp://maps.zelto.ae/b.pdf"})"), "M").empty());
}

// The stored name stays in English and is translated only for display: the project name and the
// number are kept, and the words between them change.
TEST(MapsV3Documents, ShownNamesFollowTheLanguage) {
    const MapsV3Document plan{mediaAt("/media/p"), QStringLiteral("Marina Heights · Floor plan 1"), QStringLiteral("floor_plan")};
    EXPECT_EQ(maps_v3_documents::shownName(plan), plan.name);
    app_language::set(u"ar");
    EXPECT_EQ(maps_v3_documents::shownName(plan), QStringLiteral("Marina Heights · المخطط 1"));
    // The language is shared by the whole process, so it is put back for the tests that run after
    // this one.
    app_language::set(u"en");
}

TEST(MapsV3Documents, FileNames) {
    // Each forbidden character becomes one underscore, so neighbours are not merged: in the last
    // case the closing angle bracket and the quote after it give two, and so do the star and the
    // tab. The middle dot is kept. A blank name gets a fixed fallback, and an extension already
    // there in capitals is not doubled.
    const struct {
        const char* name;
        const char* filename;
    } cases[] = {
        {"Marina Heights · Brochure", "Marina Heights · Brochure.pdf"},
        {"Plan: A|B", "Plan_ A_B.pdf"},
        {"   ", "ZELTO document.pdf"},
        {"Plan.PDF", "Plan.PDF"},
        {"a<b>\"c\"/d\\e?f*\tg", "a_b__c__d_e_f__g.pdf"},
    };
    for (const auto& c : cases) {
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ((MapsV3Document{mediaAt("/media/x"), QString::fromUtf8(c.name), "document"}.filename()),
                  QString::fromUtf8(c.filename))
            << c.name;
    }
}

// This rule is narrower than the one for listing: a PDF under /assets/ appears in the list test
// above but is refused here. A path on its own counts as being on the media host, and an address
// without an extension is allowed. Percent escapes, a dot in a folder name, parent steps and an
// upper-case extension are all refused.
TEST(MapsV3Documents, OnlyPdfsUnderTheMediaPathMayBeDownloaded) {
    const struct {
        QString address;
        bool allowed;
    } cases[] = {
        {mediaAt("/media/brochures/marina.pdf"), true},
        {QStringLiteral("/media/brochures/marina.pdf"), true},
        {mediaAt("/media/plans/floor-plan_2"), true},
        {mediaAt("/assets/brochure.pdf"), false},
        {mediaAt("/media/brochures/marina.PDF"), false},
        {mediaAt("/media/my%20plan.pdf"), false},
        {mediaAt("/media/v1.2/plan.pdf"), false},
        {mediaAt("/media/../secret.pdf"), false},
        {mediaAt("/media/"), false},
        {QStringLiteral("https://elsewhere.example/media/a.pdf"), false},
        {QStringLiteral("http://maps.zelto.ae/media/a.pdf"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maps_v3_documents::downloadUri(c.address).has_value(), c.allowed) << c.address.toStdString();
    }
}

TEST(MapsV3Documents, PhotoLinksAndTheGrid) {
    // The cover's 1.png comes first and is not repeated when it turns up again under photos.
    // Photos may be objects, plain texts or nested lists. The address on another host is left out,
    // and so is anything under documents.
    const auto links = maps_v3_documents::photoLinks(docJson(R"({"photos":[{"url":"/media/p/2.png","alt":"x"},
        ["/media/p/1.png","/media/p/3.png"],"https://elsewhere.example/a.png"],"cover":{"large":"/media/p/1.png"},
        "documents":["/media/p/9.pdf"]})"));
    EXPECT_EQ(links, QStringList({mediaAt("/media/p/1.png"), mediaAt("/media/p/2.png"), mediaAt("/media/p/3.png")}));

    // The widths fit 42 taken off the window and 10 between tiles: 1000 - 42 - 30 = 928, and 928 /
    // 4 = 232. At 2000 the tiles stop growing at 262, so wide windows get margins rather than a
    // fifth column. A window of 0 gives one column of width 0, never a negative width.
    const struct {
        double window;
        int columns;
        double tileWidth;
    } cases[] = {{1000, 4, 232}, {2000, 4, 262}, {880, 3, 272.6667}, {602, 2, 275}, {342, 1, 300}, {0, 1, 0}};
    for (const auto& c : cases) {
        const auto grid = maps_v3_documents::photoGrid(c.window);
        EXPECT_EQ(grid.columns, c.columns) << c.window;
        EXPECT_NEAR(grid.tileWidth, c.tileWidth, 0.001) << c.window;
        EXPECT_NEAR(grid.tileHeight, c.tileWidth * 0.72, 0.001) << c.window;
    }
    // 232 * 0.72 = 167.04, checked more tightly than in the loop, where 272.6667 is itself a
    // rounded value.
    EXPECT_NEAR(maps_v3_documents::photoGrid(1000).tileHeight, 167.04, 1e-9);
}

namespace {

struct DownloaderFixture : ::testing::Test {
    DownloaderFixture() { platform_services::setRegistry(&platform.registry()); }
    // The registry is process-wide and belongs to a member of this fixture, so it is unset before
    // that member is destroyed.
    ~DownloaderFixture() override { platform_services::setRegistry(nullptr); }

    fakes::FakePlatform platform;
    int status = 200;
    // Thirteen bytes, a length the progress test divides by. The fake reads status and body again
    // for each request, so a test changes the next answer just by assigning them.
    QByteArray body = QByteArrayLiteral("%PDF-1.4 body");
    std::shared_ptr<FakeMapsV3Http> http =
        std::make_shared<FakeMapsV3Http>([this](const QUrl&) { return FakeMapsV3Http::Reply(MapsV3HttpAnswer{status, body}); });
    // Members are built in the order they are declared, so http has to stand above the downloader
    // that receives it.
    MapsV3DocumentDownloader downloader{http};
    std::shared_ptr<MapsV3CancelToken> cancel = MapsV3CancelToken::create();
    QTemporaryDir folder;
    MapsV3Document document{mediaAt("/media/docs/list.pdf"), QStringLiteral("Price: list"), QStringLiteral("document")};
};

}  // namespace

TEST_F(DownloaderFixture, SavesThePdfWhereTheAgentChooses) {
    const QString path = folder.filePath(QStringLiteral("chosen.pdf"));
    platform.filePicker().queuePath(path);
    std::vector<std::pair<qint64, qint64>> reports;
    const MapsV3SavedDocument saved = maps_v3_test::wait(
        downloader.save(document, cancel, [&](qint64 received, qint64 total) { reports.emplace_back(received, total); }));
    // The result carries the document's own cleaned name, with the colon replaced, and not the
    // chosen.pdf picked in the dialog.
    EXPECT_EQ(saved.filename, QStringLiteral("Price_ list.pdf"));
    EXPECT_EQ(saved.bytes, body);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->accepts.front(), QByteArrayLiteral("application/pdf"));
    // The size limit travels with the request: 64 * 1024 * 1024 = 67,108,864 bytes.
    EXPECT_EQ(http->maxBytes.front(), 64LL * 1024 * 1024);
    EXPECT_FALSE(reports.empty());
    const auto& request = platform.filePicker().requests().front();
    EXPECT_EQ(request.suggestedName, QStringLiteral("Price_ list.pdf"));
    EXPECT_EQ(request.nameFilters, QStringList({"PDF (*.pdf)"}));
}

TEST_F(DownloaderFixture, RefusesWhatIsNotAPdfAndSavesNothing) {
    // A good status does not make up for a wrong body, nor a PDF body for a 404. The four bytes
    // "%PDF" alone are not enough either. The refused address must stay last, because the check
    // after the loop looks at the requests of the final round only.
    const struct {
        int status;
        QByteArray body;
        QString uri;
    } cases[] = {
        {200, "<!doctype html><html>Temporarily unavailable</html>", document.uri},
        {200, "%PDF", document.uri},
        {200, "", document.uri},
        {404, "%PDF-1.4 missing", document.uri},
        {200, "%PDF-1.4", mediaAt("/assets/brochure.pdf")},
    };
    for (const auto& c : cases) {
        status = c.status;
        body = c.body;
        http->requests.clear();
        // A path is queued although no dialog should open: if one did, the file would be written
        // and the checks below would notice.
        platform.filePicker().queuePath(folder.filePath(QStringLiteral("x.pdf")));
        MapsV3Document asked = document;
        asked.uri = c.uri;
        EXPECT_THROW(maps_v3_test::wait(downloader.save(asked, cancel, {})), MapsV3DocumentFailure) << c.body.data();
        EXPECT_TRUE(platform.filePicker().requests().isEmpty()) << "no save dialog";
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.pdf"))));
    }
    EXPECT_TRUE(http->requests.empty()) << "a refused address is never asked";
}

TEST_F(DownloaderFixture, AClosedDialogOrSheetSavesNothing) {
    platform.filePicker().queuePath(std::nullopt);
    EXPECT_THROW(maps_v3_test::wait(downloader.save(document, cancel, {})), MapsV3DocumentSaveCancelled);
    // A path of nothing but spaces is treated like a closed dialog, with the same exception.
    platform.filePicker().queuePath(QStringLiteral("  "));
    EXPECT_THROW(maps_v3_test::wait(downloader.save(document, cancel, {})), MapsV3DocumentSaveCancelled);
    const qsizetype dialogs = platform.filePicker().requests().size();
    // The sheet closes while the bytes arrive.
    MapsV3DocumentDownloader::Progress closing = [this](qint64, qint64) { cancel->cancel(QStringLiteral("closed")); };
    // Cancelling from the progress callback ends in a different exception from a closed dialog, so
    // callers can tell the two apart. This step comes last because it cancels the token the whole
    // fixture shares.
    EXPECT_THROW(maps_v3_test::wait(downloader.save(document, cancel, closing)), MapsV3HttpCancelled);
    EXPECT_EQ(platform.filePicker().requests().size(), dialogs) << "no dialog opens after the sheet closed";
}

TEST_F(DownloaderFixture, OneDownloadAtATimeEndsWithItsMessage) {
    MapsV3DocumentDownloads downloads(cancel, http);
    std::vector<MapsV3DocumentDownloads::Message> messages;
    downloads.setMessageHandler([&](const MapsV3DocumentDownloads::Message& message) { messages.push_back(message); });
    std::vector<std::optional<double>> progress;
    QObject::connect(&downloads, &MapsV3DocumentDownloads::changed, [&] {
        // The signal also fires when a download ends, so only the values seen while one is running
        // are collected.
        if (downloads.busy()) {
            progress.push_back(downloads.progress());
        }
    });

    platform.filePicker().queuePath(folder.filePath(QStringLiteral("a.pdf")));
    maps_v3_test::wait(downloads.download(document));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromLatin1(MapsV3DocumentDownloads::kSaved));
    EXPECT_EQ(messages[0].actionLabel, QStringLiteral("Share"));
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FALSE(progress[0]) << "no size is known before the answer";
    // The 13 bytes are reported in two steps, 6 and then 13, giving 6/13 and 1.0. The fallback of
    // -1 makes a missing value fail the comparison.
    EXPECT_NEAR(progress[1].value_or(-1), 6.0 / 13, 1e-9);
    EXPECT_EQ(progress[2], 1.0);
    EXPECT_FALSE(downloads.busy());

    // No path is queued for this download, since a body that is not a PDF fails before any dialog
    // opens.
    body = "<html>error</html>";
    maps_v3_test::wait(downloads.download(document));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, QString::fromLatin1(MapsV3DocumentDownloads::kFailed));

    body = "%PDF-1.7";
    platform.filePicker().queuePath(std::nullopt);
    maps_v3_test::wait(downloads.download(document));
    EXPECT_EQ(messages.size(), 2u) << "a closed save dialog says nothing";
    EXPECT_FALSE(downloads.busy());

    // A second press while one runs does nothing; closing the page silences the running one.
    auto held = std::make_shared<FakeMapsV3Http>([](const QUrl&) { return FakeMapsV3Http::Reply(FakeMapsV3Http::Held{}); });
    MapsV3DocumentDownloads slow(cancel, held);
    slow.setMessageHandler([&](const MapsV3DocumentDownloads::Message& message) { messages.push_back(message); });
    // The task runs at once up to its first wait, so the address is already marked as downloading
    // when this call returns.
    QCoro::Task<void> first = slow.download(document);
    EXPECT_EQ(slow.downloading(), document.uri);
    maps_v3_test::wait(slow.download(document));
    EXPECT_EQ(held->requests.size(), 1u);
    // The held reply does not finish by itself, so the token must be cancelled before the first
    // task is waited for, or the wait would not end.
    cancel->cancel(QStringLiteral("closed"));
    maps_v3_test::wait(std::move(first));
    EXPECT_EQ(messages.size(), 2u) << "a closed page shows no message";
}
