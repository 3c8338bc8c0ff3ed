// File downloads of the project screens: the brochure downloader's transfer rules, saves that never
// replace a file, the explorer's masked documents and file actions, and the PDF viewer's state.
#include "networks/files/proxy_file_client.h"
#include "networks/network_task_driver.h"
#include "networks/resource_api/api_config.h"
#include "services/maps/brochure_downloader.h"
#include "services/maps/explorer_documents.h"
#include "services/maps/explorer_file_actions.h"
#include "services/maps/file_save_share.h"
#include "services/maps/pdf_viewer_state.h"
#include "support/loopback/loopback_server.h"
#include "support/loopback/streaming_server.h"
#include "locale/ui_copy.h"
#include "utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

using network_tests::drive;
using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

// Runs downloads against loopback servers into a temporary folder, then checks the outcome, the
// messages and the files left behind. BrochureDownloader is tested first by itself and then
// through ExplorerFileActions, whose calls to the page land in RecordingHost. The save helpers
// share the fixture's folder through a global resolver. The viewer tests use no network: they
// settle a SharedOutcome by hand and watch the state follow it.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n";

// Sends both ways of saving to one folder: file_save_share through its global resolver,
// BrochureDownloader through options(). One folder listing therefore shows whatever either of them
// left.
class FileDownloadsTest : public ::testing::Test {
protected:
    FileDownloadsTest() : m_clockOverride(clock) {
        backend.start();
        file_save_share::setDownloadDirectoryResolver([this] { return std::optional<QString>(folder.path()); });
    }
    // The resolver is global and its lambda holds this fixture, so it has to be cleared here.
    // Otherwise a later save in the same process would call into a destroyed object.
    ~FileDownloadsTest() override { file_save_share::setDownloadDirectoryResolver({}); }

    // The API base decides which links count as the resource API's own and so receive the key. The
    // base is copied into the lambda, which outlives this call, while targetFolder reads the
    // fixture's folder, so a downloader must not outlive the fixture.
    BrochureDownloader::Options options(const QString& apiBase) const {
        BrochureDownloader::Options options;
        options.resourceApiConfig = [apiBase] {
            ApiConfig config;
            config.baseUrl = apiBase;
            config.apiKey = QStringLiteral("resource-key");
            return config;
        };
        options.targetFolder = [this] { return folder.path(); };
        return options;
    }

    // Sorted by name, so that tests can compare whole lists whatever order the files were made in.
    [[nodiscard]] QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    // Has to stay above m_clockOverride, which is built from it. Members are built in the order
    // they are declared and destroyed in reverse, so the clock is there for as long as the
    // override.
    ManualClock clock;
    LoopbackServer backend;
    QTemporaryDir folder;

private:
    ScopedClockOverride m_clockOverride;
};

// Records what the explorer page would show.
struct RecordingHost final : ExplorerFileHost {
    void openPdfViewer(const QString& title, PdfLoader loader) override {
        viewerTitle = title;
        // The loader is stored and not run, so a test can tell that a viewer was asked for without
        // loading anything.
        viewerLoader = std::move(loader);
    }
    void showProgressDialog(const QString& title, std::function<void()> onCancel) override {
        dialogTitle = title;
        // Stays empty when the download offers no Cancel, and tests read that as false.
        cancel = std::move(onCancel);
        dialogOpen = true;
    }
    // Only the flag changes. The title and cancel callback of the last dialog remain, so a test
    // that expects no new dialog must clear the title first.
    void closeProgressDialog() override { dialogOpen = false; }
    void showSaved(const QString& shownName, const QString& path) override {
        saved.append(shownName);
        savedPath = path;
    }
    void showFailure(const QString& message) override { failures.append(message); }

    QString viewerTitle;
    PdfLoader viewerLoader;
    QString dialogTitle;
    std::function<void()> cancel;
    bool dialogOpen = false;
    QStringList saved;
    QString savedPath;
    QStringList failures;
};

}  // namespace

TEST_F(FileDownloadsTest, BrochureNameFromTheHeadThenPartFileRenamedAndNumbered) {
    // Two names are offered and the extended filename* wins over x.pdf. Its percent coding is
    // decoded, so Tower%20A.pdf becomes "Tower A.pdf".
    backend.respond("HEAD", QStringLiteral("/files/tower.pdf"),
                    ScriptedResponse::text(200, {}, "application/pdf")
                        .withHeader("Content-Disposition", "attachment; filename=\"x.pdf\"; filename*=UTF-8''Tower%20A.pdf"));
    // This answer carries no name, so the saved name can only have come from the HEAD.
    backend.respond("GET", QStringLiteral("/files/tower.pdf"), ScriptedResponse::text(200, kPdf, "application/pdf"));
    BrochureDownloader downloader(options(QStringLiteral("https://api.example.com")));
    QList<std::pair<std::int64_t, std::int64_t>> reports;
    const auto first = drive(downloader.download(backend.url(QStringLiteral("/files/tower.pdf")).toString(),
                                                 QStringLiteral("Fallback"), nullptr,
                                                 [&](std::int64_t r, std::int64_t t) { reports.append({r, t}); }),
                             clock);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value->fileName, QStringLiteral("Tower A.pdf"));
    // Only the last report is compared, as the number of reports depends on how the body is split
    // on its way. At the end received and total must both equal the body size.
    EXPECT_EQ(reports.last(), std::make_pair(std::int64_t(kPdf.size()), std::int64_t(kPdf.size())));
    // The same link again: the name is taken now, so a counter goes in before the extension and
    // the first file stays.
    const auto second = drive(downloader.download(backend.url(QStringLiteral("/files/tower.pdf")).toString(),
                                                  QStringLiteral("Fallback"), nullptr),
                              clock);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value->fileName, QStringLiteral("Tower A (1).pdf"));
    // The full list also shows that no .part file is left over. A space sorts before a dot, which
    // puts the numbered copy first.
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("Tower A (1).pdf"), QStringLiteral("Tower A.pdf")}));
    QFile saved(second.value->file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), kPdf);
}

TEST_F(FileDownloadsTest, AHeadOf404KeepsItsNameAndAFailedGetLeavesNoPartFile) {
    backend.respond("HEAD", QStringLiteral("/files/gone.pdf"),
                    ScriptedResponse::text(404, {}).withHeader("Content-Disposition", "attachment; filename=Gone.pdf"));
    backend.respond("GET", QStringLiteral("/files/gone.pdf"), ScriptedResponse::text(404, "<html>missing</html>", "text/html"));
    backend.respond("HEAD", QStringLiteral("/files/broken.pdf"),
                    ScriptedResponse::text(500, {}).withHeader("Content-Disposition", "attachment; filename=Ignored.pdf"));
    // The connection closes after a 200, so this download fails in mid-transfer and not through
    // its status.
    backend.respond("GET", QStringLiteral("/files/broken.pdf"), ScriptedResponse::closeAfterHeaders(200, kPdf));
    BrochureDownloader downloader(options(QStringLiteral("https://api.example.com")));
    const auto gone = drive(downloader.download(backend.url(QStringLiteral("/files/gone.pdf")).toString(),
                                                QStringLiteral("Fallback"), nullptr),
                            clock);
    // A 404 to the HEAD does not end the download. The GET is still sent, and its status is what
    // the caller gets.
    EXPECT_EQ(gone.networkError().statusCode(), 404);
    const auto broken = drive(downloader.download(backend.url(QStringLiteral("/files/broken.pdf")).toString(),
                                                  QStringLiteral("Sky / Gardens"), nullptr),
                              clock);
    EXPECT_FALSE(broken.ok());
    // Covers both failures at once: neither a finished file nor a part file may remain. The names
    // are joined into the message so that a failure shows what was left.
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(u',').toStdString();
    // The GET went for the name the 404 carried.
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/files/gone.pdf")).size(), 1);
}

TEST_F(FileDownloadsTest, CancellingRemovesThePartFileAndCredentialsStayWithTheirOrigin) {
    // This server never finishes its body, so only the cancel can end the transfer.
    StreamingServer endless({StreamingServer::Kind::Endless, QByteArray(1024, '%'), {}, 0});
    endless.start();
    // The stand-in resource API is this loopback server: its origin gets the key, another port does not.
    BrochureDownloader downloader(options(backend.baseUrl()));
    EXPECT_TRUE(downloader.usesResourceApiClient(backend.url(QStringLiteral("/files/a.pdf"))));
    EXPECT_FALSE(downloader.usesResourceApiClient(QUrl(endless.baseUrl() + QStringLiteral("/a.pdf"))));
    auto cancel = CancelHandle::create();
    // Shared, because the download settles it from the event loop after the call below has
    // returned.
    auto outcome = std::make_shared<SharedOutcome<BrochureDownloadResult>>();
    bool sawPart = false;
    SharedOutcome<BrochureDownloadResult>::settleFrom(
        outcome, downloader.download(endless.baseUrl() + QStringLiteral("/big.pdf"), QStringLiteral("Big"), cancel,
                                     [&](std::int64_t, std::int64_t total) {
                                         // The part file can only be seen while bytes arrive, as
                                         // cancelling removes it. Its name comes from the title:
                                         // "Big" gives Big.pdf.part. The flag is written on each
                                         // report, so one sent after the removal would set it back
                                         // to false and fail the test.
                                         sawPart = QFile::exists(folder.filePath(QStringLiteral("Big.pdf.part")));
                                         // -1 stands for an unknown total, as an endless body has
                                         // no length to announce.
                                         EXPECT_EQ(total, -1);
                                         // The cancel comes from inside the download's own
                                         // progress report, so the downloader must cope with being
                                         // stopped while it is calling out.
                                         cancel->cancel();
                                     }));
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    EXPECT_TRUE(sawPart);
    try {
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        // A cancel arrives as a network exception like other failures, and only this flag tells
        // them apart. An exception of another type would leave the try block and fail the test.
        EXPECT_TRUE(error.isCancellation());
    }
    EXPECT_TRUE(filesInFolder().isEmpty());
    // Looks at every request the foreign server received. The text is lowered first because HTTP
    // header names ignore case.
    for (const QByteArray& head : endless.heads()) {
        EXPECT_FALSE(head.toLower().contains("x-api-key"));
    }
    backend.respond("HEAD", QStringLiteral("/files/own.pdf"), ScriptedResponse::text(200, {}));
    backend.respond("GET", QStringLiteral("/files/own.pdf"), ScriptedResponse::text(200, kPdf, "application/pdf"));
    // The counterpart to the check above: the same downloader does send the key to its own origin.
    // Without this, the missing key there could simply mean that it is never sent.
    ASSERT_TRUE(drive(downloader.fetchBytes(backend.url(QStringLiteral("/files/own.pdf")).toString()), clock).ok());
    EXPECT_EQ(backend.lastRequest().header("x-api-key"), QByteArray("resource-key"));
}

TEST_F(FileDownloadsTest, FetchBytesFailsOnAnEmptyBody) {
    backend.respond("GET", QStringLiteral("/files/empty.pdf"), ScriptedResponse::text(200, {}, "application/pdf"));
    BrochureDownloader downloader(options(QStringLiteral("https://api.example.com")));
    const auto empty = drive(downloader.fetchBytes(backend.url(QStringLiteral("/files/empty.pdf")).toString()), clock);
    // Stops here if the fetch succeeded, since there would be no exception to rethrow below.
    ASSERT_FALSE(empty.ok());
    try {
        std::rethrow_exception(empty.failure);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Empty file received");
    }
}

TEST_F(FileDownloadsTest, SavesNeverReplaceAFile) {
    const QString first = file_save_share::saveDownload("one", QStringLiteral(" Floor plan: Tower A "));
    // Trimmed and with the colon replaced, this title gives the same name as the first, so the
    // save must pick a numbered one. With no extension, the counter goes at the very end.
    const QString second = file_save_share::saveDownload("two", QStringLiteral("Floor plan: Tower A"));
    // The fallback here is download.bin, not the downloaded_file that safeFilename gives.
    const QString blank = file_save_share::saveDownload("three", QStringLiteral("   "));
    const QString image = file_save_share::saveDownload("jpg", QStringLiteral("project-image-3.jpg"));
    const QString imageAgain = file_save_share::saveDownload("jpg", QStringLiteral("project-image-3.jpg"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Floor plan_ Tower A"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Floor plan_ Tower A (1)"));
    EXPECT_EQ(QFileInfo(blank).fileName(), QStringLiteral("download.bin"));
    EXPECT_EQ(QFileInfo(imageAgain).fileName(), QStringLiteral("project-image-3 (1).jpg"));
    QFile kept(first);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Reading the first file again shows that the second save did not write over it.
    EXPECT_EQ(kept.readAll(), QByteArray("one"));
    // Five saves give five files, so none of them took another's place.
    EXPECT_EQ(filesInFolder().size(), 5);
    (void)image;

    // Temporary files for sharing live in a private folder, under a safe name.
    const QString shared = file_save_share::saveToTemp("pdf", QStringLiteral("../Plan: A/B?"));
    // The slash becomes an underscore, so the leading dots are just part of the name and no longer
    // a step to the parent folder.
    EXPECT_EQ(QFileInfo(shared).fileName(), QStringLiteral(".._Plan_ A_B_"));
    EXPECT_NE(QFileInfo(shared).absolutePath(), QDir(folder.path()).absolutePath());
}

TEST(ExplorerDocuments, ListDedupeAndPdfTest) {
    const auto details = json_read::parse(R"({"documents":[
        "https://files.example.com/doc?format=pdf",
        {"link":"https://files.example.com/doc?format=pdf","title":"Spec","mimeType":"application/PDF"},
        {"url":"  ","title":"blank"},
        {"title":"nothing"},
        {"url":"https://files.example.com/plan.dwg","name":"Site BROCHURE"},
        {"url":"https://files.example.com/b.pdf"},
        {"url":"https://files.example.com/sheet.xlsx","title":"Prices"}
    ]})").as_object();
    // Entries with a blank link or none are dropped. Those with the same link become one row, and
    // the later title wins: the bare link takes the title "Spec", and "Prices" gives way to
    // "Brochure". The brochure link is trimmed before it is compared, or the spreadsheet would be
    // listed twice.
    const auto items = project_explorer_page::maskedDocuments(details, QStringLiteral(" https://files.example.com/sheet.xlsx "));
    // The last field marks a PDF, and several signs can set it. The .dwg entry has only its name
    // to go by, where "brochure" counts in any letter case. b.pdf has only its link, and with no
    // title it is shown as "Document".
    const QList<MaskedFileItem> expected{
        {QStringLiteral("Spec"), QStringLiteral("https://files.example.com/doc?format=pdf"), true},
        {QStringLiteral("Site BROCHURE"), QStringLiteral("https://files.example.com/plan.dwg"), true},
        {QStringLiteral("Document"), QStringLiteral("https://files.example.com/b.pdf"), true},
        {QStringLiteral("Brochure"), QStringLiteral("https://files.example.com/sheet.xlsx"), true},
    };
    EXPECT_EQ(items, expected);
    // Only the path of the link is looked at, so a .pdf inside the query does not count. Letter
    // case and a fragment make no difference, as the next check shows.
    EXPECT_FALSE(project_explorer_page::looksLikePdf(QStringLiteral("https://x.example/get?file=a.pdf")));
    EXPECT_TRUE(project_explorer_page::looksLikePdf(QStringLiteral("https://x.example/A.PDF#page=2")));
    // A documents value that is not a list is treated as no documents, not as an error.
    EXPECT_TRUE(project_explorer_page::maskedDocuments(json_read::parse(R"({"documents":"x"})").as_object(), std::nullopt).isEmpty());
    // The index counts from zero and the file name from one.
    EXPECT_EQ(project_explorer_page::imageFileName(2), QStringLiteral("project-image-3.jpg"));
}

TEST_F(FileDownloadsTest, ExplorerActionsSaveShareAndStaySilentOnCancel) {
    backend.respond("GET", QStringLiteral("/files/plan.dwg"), ScriptedResponse::text(200, "dwg", "application/octet-stream"));
    backend.respond("GET", QStringLiteral("/files/missing.xlsx"), ScriptedResponse::text(404, "no"));
    ProxyFileClient proxy;
    BrochureDownloader brochures(options(QStringLiteral("https://api.example.com")));
    RecordingHost host;
    // Held by pointer so that the end of the test can destroy it while a download is still
    // running.
    auto actions = std::make_unique<ExplorerFileActions>(host, proxy, brochures);
    int finishedCount = 0;
    int awaited = 0;
    QObject::connect(actions.get(), &ExplorerFileActions::finished, actions.get(), [&finishedCount] { ++finishedCount; });
    // Waits for a running count, not for the next signal, so a finish that came before the wait is
    // not lost. Call it exactly once for each action that finishes, or later waits fall out of
    // step.
    const auto waitFinished = [&] {
        ++awaited;
        return pumpUntil([&] { return finishedCount >= awaited; });
    };

    actions->downloadDocument({QStringLiteral("Floor plan: Tower A"), backend.url(QStringLiteral("/files/plan.dwg")).toString(), false});
    EXPECT_EQ(host.dialogTitle, QStringLiteral("Preparing download"));
    EXPECT_FALSE(host.cancel) << "a non-PDF download has no Cancel";
    ASSERT_TRUE(waitFinished());
    EXPECT_FALSE(host.dialogOpen);
    EXPECT_EQ(host.saved, QStringList{QStringLiteral("Floor plan_ Tower A")});
    // The label keeps its last value after the download ends. The body "dwg" is three bytes long.
    EXPECT_EQ(actions->downloadLabel(), QStringLiteral("3 B / 3 B"));

    actions->downloadImage(backend.url(QStringLiteral("/files/missing.xlsx")).toString(), 2);
    ASSERT_TRUE(waitFinished());
    // The page gets one fixed message, without the 404 behind it.
    EXPECT_EQ(host.failures, QStringList{QStringLiteral("Failed to download file")});

    // A PDF download offers Cancel; cancelling shows nothing and leaves no file.
    StreamingServer endless({StreamingServer::Kind::Endless, QByteArray(1024, '%'), {}, 0});
    endless.start();
    actions->downloadDocument({QStringLiteral("Big"), endless.baseUrl() + QStringLiteral("/big.pdf"), true});
    // Must be set before it is called below, so the test stops here if it is not.
    ASSERT_TRUE(host.cancel);
    // Waits for a sign that the transfer is under way. Without a known total the progress may stay
    // empty, so a label that no longer starts with S counts as well.
    ASSERT_TRUE(pumpUntil([&] { return actions->downloadProgress().has_value() || !actions->downloadLabel().startsWith(u'S'); }));
    host.cancel();
    ASSERT_TRUE(waitFinished());
    // Still only the failure from the missing image. The cancelled download did send finished, or
    // the wait above would have failed.
    EXPECT_EQ(host.failures.size(), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Big.pdf.part"))));

    // View hands the viewer a loader and opens no dialog.
    host.dialogTitle.clear();
    actions->viewDocument({QStringLiteral("Brochure"), backend.url(QStringLiteral("/files/plan.dwg")).toString(), true});
    EXPECT_EQ(host.viewerTitle, QStringLiteral("Brochure"));
    EXPECT_TRUE(host.viewerLoader);
    // The title was cleared beforehand because the host keeps old ones. Any dialog would have
    // filled it in again.
    EXPECT_TRUE(host.dialogTitle.isEmpty());

    // A share that cannot fetch says so.
    actions->shareDocument({QStringLiteral("Prices"), backend.url(QStringLiteral("/files/missing.xlsx")).toString(), false});
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(host.failures.last(), QStringLiteral("Failed to share file"));

    // The details sheet's media tab: download with "Downloading file" (no Cancel), then share.
    actions->downloadAndShare(backend.url(QStringLiteral("/files/missing.xlsx")).toString(), QStringLiteral("  "));
    EXPECT_EQ(host.dialogTitle, QStringLiteral("Downloading file"));
    EXPECT_FALSE(host.cancel);
    ASSERT_TRUE(waitFinished());
    EXPECT_FALSE(host.dialogOpen);
    // The fetch fails before there is anything to share, so the message speaks of the download and
    // not of sharing.
    EXPECT_EQ(host.failures.last(), QStringLiteral("Failed to download file"));
    // The loader is run with an empty progress callback, which it has to accept.
    const auto plain = drive(actions->plainViewerLoader(backend.url(QStringLiteral("/files/plan.dwg")).toString())({}), clock);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(*plain.value, QByteArray("dwg"));

    // Closing the page during a download: no message afterwards.
    backend.respond("GET", QStringLiteral("/files/slow.dwg"), ScriptedResponse::text(200, "slow").withDelay(200ms));
    actions->downloadDocument({QStringLiteral("Slow"), backend.url(QStringLiteral("/files/slow.dwg")).toString(), false});
    // The answer is still held back by its 200 ms delay, so the object goes away in the middle of
    // the transfer. The host lives on and would record a late message.
    actions.reset();
    // Twice the delay, so that a late answer has time to arrive and show itself.
    QTest::qWait(400);
    // The three are the missing image, the failed share and the failed download-and-share. The
    // slow file adds neither a failure nor a save.
    EXPECT_EQ(host.failures.size(), 3);
    EXPECT_EQ(host.saved.size(), 1);
}

TEST(InAppPdfViewer, ProgressTextsAndStates) {
    const struct {
        std::int64_t received;
        std::optional<std::int64_t> total;
        const char* text;
        std::optional<double> fraction;
    } rows[] = {
        {500'000, 2'000'000, "Downloading\u2026 25% \u2022 488.3 KB / 1.91 MB", 0.25},
        {3'000, std::nullopt, "Downloading\u2026 2.9 KB", std::nullopt},
        {3'000, 0, "Downloading\u2026 2.9 KB", std::nullopt},
        {2'500, 2'000, "Downloading\u2026 100% \u2022 2.4 KB / 2.0 KB", 1.0},
    };
    for (const auto& row : rows) {
        PdfProgress report;
        auto pending = std::make_shared<SharedOutcome<QByteArray>>();
        // The loader hands the state's progress callback out to the test and returns an outcome
        // that is never settled, so the state stays in loading. The state is declared last and so
        // is destroyed before the report it refers to.
        InAppPdfViewerState state([&report, pending](PdfProgress progress) {
            report = std::move(progress);
            return SharedOutcome<QByteArray>::wait(pending);
        });
        state.start();
        // In the last row more arrives than was announced: the percent and fraction stop at 100%
        // and 1.0, while the byte counts stay true. 2500 / 1024 = 2.44 reads 2.4 KB, and 2000 /
        // 1024 = 1.95 reads 2.0 KB.
        report(row.received, row.total);
        EXPECT_EQ(state.progressText(), QString::fromUtf8(row.text));
        EXPECT_EQ(state.fraction(), row.fraction);
        // Even a fraction of 1.0 does not end loading. Only the settled outcome does.
        EXPECT_EQ(state.phase(), InAppPdfViewerState::Phase::loading);
    }
}

TEST(InAppPdfViewer, FailureRetryEmptyAndLateResults) {
    int calls = 0;
    auto pending = std::make_shared<SharedOutcome<QByteArray>>();
    PdfProgress lastReport;
    // pending is captured by reference, so each start() waits on whichever outcome the test has
    // put there last.
    auto state = std::make_unique<InAppPdfViewerState>([&](PdfProgress progress) {
        ++calls;
        lastReport = progress;
        auto outcome = pending;
        return SharedOutcome<QByteArray>::wait(outcome);
    });
    state->start();
    lastReport(10, 100);
    pending->fail(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(state->phase(), InAppPdfViewerState::Phase::failed);
    // The user sees a fixed text. The exception's own "boom" is not shown.
    EXPECT_EQ(*state->error(), QStringLiteral("Failed to load PDF"));

    pending = std::make_shared<SharedOutcome<QByteArray>>();
    // Retry is just start() again. It calls the loader anew and clears the 10 bytes reported by
    // the failed attempt.
    state->start();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(state->received(), 0);
    EXPECT_EQ(state->phase(), InAppPdfViewerState::Phase::loading);
    pending->resolve(QByteArray());
    // A load that succeeds with no bytes has a phase of its own and is not counted as failed.
    EXPECT_EQ(state->phase(), InAppPdfViewerState::Phase::empty);

    pending = std::make_shared<SharedOutcome<QByteArray>>();
    state->start();
    // The callback and the pending outcome both outlive the state. Using them after the reset
    // checks that neither reaches into the destroyed object.
    const PdfProgress orphan = lastReport;
    state.reset();
    orphan(5, 10);
    pending->resolve(kPdf);  // the page has closed: nothing happens
    SUCCEED();
}

TEST(ExplorerDocuments, SavedToReadsInArabicWithTheFileNameIsolated) {
    // U+2068 and U+2069 open and close a direction isolate. Without them the brackets, digits and
    // Latin letters of the name could be reordered inside the right-to-left sentence.
    EXPECT_EQ(ui_copy::zeltoArabicDynamicCopy(QStringLiteral("Saved to Tower A (1).pdf")),
              QStringLiteral("تم الحفظ في ") + QChar(0x2068) + QStringLiteral("Tower A (1).pdf") + QChar(0x2069));
}
