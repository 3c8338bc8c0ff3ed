// The file screens offscreen: the in-app PDF viewer's states, the download progress dialog, the
// developer-network tab and the media tab's actions.
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/foundation/page_transition.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/page_states.h"
#include "networks/files/proxy_file_client.h"
#include "networks/single_flight.h"
#include "screens/maps/documents/download_progress_dialog.h"
#include "screens/maps/documents/explorer_files.h"
#include "screens/maps/documents/explorer_media_tab.h"
#include "screens/maps/documents/in_app_pdf_viewer_page.h"
#include "screens/maps/documents/qova_tab.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "services/maps/brochure_downloader.h"
#include "services/maps/explorer_file_actions.h"
#include "shell/app_navigator.h"
#include "support/test_paths.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/app_assets.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "ui/presentation/design_context.h"
#include <gtest/gtest.h>

namespace {

// The inner block ends the painter and then the writer before the bytes are returned. The writer
// completes the document as it goes, so returning from inside the block would hand out an
// unfinished PDF.
QByteArray onePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Price list"));
    }
    return bytes;
}

// Collects the labels of the whole tree, hidden ones too, so a text found here exists but need not
// be on view, and a text not found is in no label at all.
QStringList labelTexts(const QWidget& root) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

// A loader the test settles by hand.
struct HandLoader {
    // Belongs to the latest load: the loader replaces it on each call, so a test settles the retry
    // and not the load that already failed.
    std::shared_ptr<SharedOutcome<QByteArray>> pending = std::make_shared<SharedOutcome<QByteArray>>();
    // The page's own progress callback, kept so that a test can report bytes by hand. It is empty
    // until the loader has been called.
    PdfProgress report;
    int calls = 0;

    PdfLoader loader() {
        // The function keeps a pointer to this object, so the HandLoader must outlive the page and
        // must not be moved while the page can still load.
        return [this](PdfProgress progress) {
            ++calls;
            report = std::move(progress);
            pending = std::make_shared<SharedOutcome<QByteArray>>();
            return SharedOutcome<QByteArray>::wait(pending);
        };
    }
};

}  // namespace

TEST(InAppPdfViewerPage, ShowsProgressFailureWithRetryEmptyAndTheDocument) {
    const QString previous = app_assets::dataDir();
    // The data directory is shared by the whole process. The guard puts the old one back even when
    // an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&previous] { app_assets::setDataDir(previous); });
    app_assets::setDataDir(QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));

    HandLoader hand;
    InAppPdfViewerPage page(QStringLiteral("Brochure"), hand.loader());
    page.resize(600, 800);
    page.show();
    EXPECT_EQ(page.currentBody(), page.progressBar()->parentWidget());
    // 500,000 of 2,000,000 is 25%. The sizes divide by 1024: 500,000 / 1024 gives 488.3 KB with
    // one decimal, and 2,000,000 / 1,048,576 gives 1.91 MB with two.
    hand.report(500'000, 2'000'000);
    EXPECT_EQ(page.progressLabel()->text(), QStringLiteral("Downloading\u2026 25% \u2022 488.3 KB / 1.91 MB"));
    EXPECT_EQ(page.progressBar()->value(), page.progressBar()->maximum() / 4);
    // Without a total there is no percentage and no second size, and the bar goes back to 0
    // instead of keeping its quarter.
    hand.report(3'000, std::nullopt);
    EXPECT_EQ(page.progressLabel()->text(), QStringLiteral("Downloading\u2026 2.9 KB"));
    EXPECT_EQ(page.progressBar()->value(), 0);

    // The message carries an address on purpose: the page must show its fixed text and let nothing
    // of the exception through to a label.
    hand.pending->fail(std::make_exception_ptr(std::runtime_error("HTTP 500 at https://secret.example/file.pdf")));
    EXPECT_EQ(page.currentBody(), page.errorState());
    EXPECT_EQ(page.errorLabel()->text(), QStringLiteral("Failed to load PDF"));
    EXPECT_FALSE(labelTexts(page).join(u' ').contains(QStringLiteral("secret")));
    ASSERT_NE(page.retryButton(), nullptr);
    EXPECT_TRUE(page.retryButton()->isFilled());
    QTest::mouseClick(page.retryButton(), Qt::LeftButton);
    EXPECT_EQ(hand.calls, 2);
    // The retry starts from nothing: the 2.9 KB of the failed load are gone before the new one has
    // reported.
    EXPECT_EQ(page.progressLabel()->text(), QStringLiteral("Downloading\u2026 0 B"));

    // Settles the second load, whose outcome replaced the failed one. Zero bytes count as a
    // success with its own page state, not as an error. The state changes within this call, with
    // no turn of the event loop.
    hand.pending->resolve(QByteArray());
    EXPECT_EQ(page.currentBody(), page.emptyLabel());
    EXPECT_EQ(page.emptyLabel()->text(), QStringLiteral("Empty PDF"));

    HandLoader second;
    InAppPdfViewerPage shown(QStringLiteral("Price list"), second.loader());
    second.pending->resolve(onePagePdf());
    // The view is checked for null first, since it is the document's arrival that has to bring it.
    ASSERT_NE(shown.documentView(), nullptr);
    EXPECT_EQ(shown.currentBody(), shown.documentView());
    EXPECT_EQ(shown.documentView()->accessibleName(), QStringLiteral("Price list"));
}

TEST(InAppPdfViewerPage, ItsTextsStayEnglishInArabic) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    // The language is shared by the whole process, so the guard returns it to English however the
    // test ends.
    const auto restore = qScopeGuard([] { DesignContext::instance().setLanguageCode(QStringLiteral("en")); });
    HandLoader hand;
    InAppPdfViewerPage page(QStringLiteral("Brochure"), hand.loader());
    hand.report(3'000, std::nullopt);
    EXPECT_EQ(page.progressLabel()->text(), QStringLiteral("Downloading\u2026 2.9 KB"));
    hand.pending->fail(std::make_exception_ptr(std::runtime_error("down")));
    EXPECT_EQ(page.errorLabel()->text(), QStringLiteral("Failed to load PDF"));
    EXPECT_EQ(page.retryButton()->label(), QStringLiteral("Retry"));
    // Activating the button calls the loader again, and that call makes the new pending outcome
    // which the next line resolves.
    page.retryButton()->activate();
    hand.pending->resolve(QByteArray());
    EXPECT_EQ(page.emptyLabel()->text(), QStringLiteral("Empty PDF"));
}

TEST(InAppPdfViewerPage, ItsBackReturnsToThePageThatOpenedIt) {
    // The opener's navigator lies inside a page of the kit's own stack: Back pops the nearer navigator,
    // then, with the opener on the navigator's first page, the kit's stack.
    KivoPageStack outer;
    outer.resize(600, 800);
    // A page below the section gives the outer stack something to go back to at the end.
    outer.push(new QWidget);
    auto* section = new QWidget;
    auto* navigator = new AppNavigator(section);
    navigator->resize(600, 800);
    outer.push(section);
    auto* opener = new QWidget;
    navigator->push(opener, QStringLiteral("explorer"));
    outer.show();

    HandLoader hand;
    // Starts from the opener and must find the navigator around it, not the outer stack: the
    // navigator goes to two pages while the outer stack keeps its two.
    pdf_viewer_pages::openPdf(opener, QStringLiteral("Brochure"), hand.loader());
    ASSERT_EQ(navigator->depth(), 2);
    QWidget* viewer = navigator->currentPage();
    ASSERT_NE(qobject_cast<InAppPdfViewerPage*>(viewer), nullptr);
    auto* back = viewer->findChild<ZeltoBackButton*>();
    ASSERT_NE(back, nullptr) << "a pushed viewer shows its back control";
    QTest::mouseClick(back, Qt::LeftButton);
    // From here the viewer pointer is not used again, since the page has left the navigator.
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(navigator->currentPage(), opener);
    EXPECT_EQ(outer.count(), 2) << "the outer stack stays";

    page_navigation::safePop(opener);
    EXPECT_EQ(outer.count(), 1) << "from the navigator's first page the outer stack goes back";
}

TEST(DownloadProgressDialog, LineBarAndCancel) {
    QWidget host;
    host.resize(800, 600);
    host.show();
    // 0.456 rounds to 46%, 1.2 is held at 100%, and a missing share leaves the percentage out.
    const struct {
        std::optional<double> progress;
        const char* line;
        bool indeterminate;
    } rows[] = {
        {0.456, "46% \u2022 1.2 KB / 2.5 KB", false},
        {1.2, "100% \u2022 1.2 KB / 2.5 KB", false},
        {std::nullopt, "1.2 KB / 2.5 KB", true},
    };
    for (const auto& row : rows) {
        DownloadProgressDialog dialog(QStringLiteral("Preparing download"), row.progress, QStringLiteral("1.2 KB / 2.5 KB"),
                                      {}, &host);
        EXPECT_EQ(dialog.line()->text(), QString::fromUtf8(row.line));
        // A maximum of 0 is how a QProgressBar shows that it is busy without a known end.
        EXPECT_EQ(dialog.bar()->maximum() == 0, row.indeterminate);
        // An empty callback gives a dialog without a cancel button, so callers must allow for the
        // null pointer.
        EXPECT_EQ(dialog.cancelButton(), nullptr);
    }
    int cancelled = 0;
    DownloadProgressDialog dialog(QStringLiteral("Preparing download"), std::nullopt, QStringLiteral("Starting..."),
                                  [&cancelled] { ++cancelled; }, &host);
    dialog.show();
    ASSERT_NE(dialog.cancelButton(), nullptr);
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    // The callback runs once and the dialog stays open; the Escape check below depends on that.
    EXPECT_EQ(cancelled, 1);
    // Escape does not close it: the caller does when the download ends.
    QTest::keyClick(dialog.dialog(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.dialog()->isVisible());
    // Moves from an unknown share to a known one: 0.5 brings the percentage back into the line.
    dialog.setValues(0.5, QStringLiteral("1 B / 2 B"));
    EXPECT_EQ(dialog.line()->text(), QStringLiteral("50% \u2022 1 B / 2 B"));
    dialog.close();
    // After closing, the inner dialog is gone and the accessor gives null instead of a stale
    // pointer.
    EXPECT_EQ(dialog.dialog(), nullptr);
    // "Cancel" stays English in an Arabic dialog.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    DownloadProgressDialog arabic(QStringLiteral("Preparing download"), std::nullopt, QStringLiteral("1 B"), [] {}, &host);
    ASSERT_NE(arabic.cancelButton(), nullptr);
    EXPECT_EQ(arabic.cancelButton()->text(), QStringLiteral("Cancel"));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST(QovaTab, EmptyBundleLinesAndManagerCards) {
    QovaTab tab;
    const QString empty = labelTexts(tab).join(u'|');
    for (const char* line : {"No QOVA manager attached to this project yet.", "No QOVA brochure record matched this project.",
                             "No manager documents linked yet."}) {
        EXPECT_TRUE(empty.contains(QString::fromUtf8(line))) << line;
    }
    QovaProjectBundle bundle;
    // This manager has a name and nothing else, so it must add no chip and no tag. The lists below
    // hold the other manager's values alone.
    QovaManagerLite quiet;
    quiet.name = QStringLiteral("Omar");
    QovaManagerLite reachable;
    reachable.name = QStringLiteral("Mona");
    reachable.mobile = QStringLiteral("+971 50 123 4567");
    reachable.whatsapp = QStringLiteral("+971 50 123 4567");
    reachable.instagram = QStringLiteral("@mona");
    reachable.promoCode = QStringLiteral("MONA10");
    reachable.languages = {QStringLiteral("English"), QStringLiteral("Arabic")};
    reachable.qovaUniqueNumber = QStringLiteral("Q-2231");
    bundle.managers = {quiet, reachable};
    QovaBrochureLite brochure;
    brochure.label = QStringLiteral("Tower A brochure");
    // 1536 bytes are 1.5 KB, which this line shows as a whole number, "2 KB".
    brochure.fileSize = 1536;
    // A text that cannot be read as a date is shown as it was written, after "Uploaded".
    brochure.uploadedAt = QStringLiteral("not a date");
    bundle.brochures = {brochure};
    tab.setBundle(bundle);
    const QString texts = labelTexts(tab).join(u'|');
    EXPECT_TRUE(texts.contains(QStringLiteral("Managed in QOVA \u2022 2 KB")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Uploaded not a date")));
    QStringList chips;
    for (const QWidget* widget : tab.findChildren<QWidget*>()) {
        // inherits compares class names, so this finds each tappable control that has an
        // accessible name, of whatever subclass, in the order of the tree.
        if (!widget->accessibleName().isEmpty() && widget->inherits("TapControl")) {
            chips.append(widget->accessibleName());
        }
    }
    // The phone chip is named by the number itself, the other two by their service.
    EXPECT_EQ(chips, (QStringList{QStringLiteral("+971 50 123 4567"), QStringLiteral("WhatsApp"), QStringLiteral("Instagram")}));
    // The contact actions are the explorer's glass action chips; the promotion code, the languages and the
    // unique number are its glass tags.
    EXPECT_EQ(tab.findChildren<project_explorer_page::ActionChip*>().size(), 3);
    QStringList tags;
    for (const auto* tag : tab.findChildren<project_explorer_page::MiniGlassTag*>()) {
        // An action chip holds a glass tag of its own, so tags whose parent is a chip are left out
        // and the three contact actions do not mix with the plain tags.
        if (qobject_cast<const project_explorer_page::ActionChip*>(tag->parentWidget()) == nullptr) {
            tags.append(tag->accessibleName());
        }
    }
    EXPECT_EQ(tags, (QStringList{QStringLiteral("MONA10"), QStringLiteral("English"), QStringLiteral("Arabic"),
                                 QStringLiteral("Q-2231")}));
}

TEST(ExplorerMediaTab, ViewOnlyForPdfsAndLinksNeverShown) {
    // Does nothing except keep the title of the PDF it was asked to open, which is how the test
    // sees that the tap reached the host.
    struct NullHost final : ExplorerFileHost {
        void openPdfViewer(const QString& title, PdfLoader) override { opened = title; }
        void showProgressDialog(const QString&, std::function<void()>) override {}
        void closeProgressDialog() override {}
        void showSaved(const QString&, const QString&) override {}
        void showFailure(const QString&) override {}
        QString opened;
    } host;
    ProxyFileClient proxy;
    // Refers to the host and the client declared before it. The tab comes after it, so destruction
    // runs in the right order: tab, actions, client, host.
    ExplorerFileActions actions(host, proxy, BrochureDownloader::instance());
    ExplorerMediaTab tab(actions);
    // The last value of each file says whether it is a PDF. Both files can be downloaded, but the
    // first alone gets a "View" button.
    tab.setContent({}, {{QStringLiteral("Floor plans"), QStringLiteral("https://files.example.com/secret-a.pdf"), true},
                        {QStringLiteral("Price sheet"), QStringLiteral("https://files.example.com/secret-b.xlsx"), false}});
    QStringList names;
    KivoIconButton* view = nullptr;
    for (KivoIconButton* button : tab.findChildren<KivoIconButton*>()) {
        names.append(button->accessibleName());
        if (button->accessibleName() == QStringLiteral("View Floor plans")) {
            view = button;
        }
    }
    EXPECT_EQ(names.filter(QStringLiteral("View ")).size(), 1);
    EXPECT_EQ(names.filter(QStringLiteral("Download ")).size(), 2);
    const QString texts = labelTexts(tab).join(u'|');
    EXPECT_TRUE(texts.contains(QStringLiteral("Secured PDF asset")));
    EXPECT_TRUE(texts.contains(QStringLiteral("No images available.")));
    // Both addresses contain "secret", so a single search covers the two of them in every label of
    // the tab.
    EXPECT_FALSE(texts.contains(QStringLiteral("secret")));
    ASSERT_NE(view, nullptr);
    // Raises the signal directly, so the tab needs neither to be shown nor laid out.
    Q_EMIT view->tapped();
    EXPECT_EQ(host.opened, QStringLiteral("Floor plans"));
}

TEST(ExplorerFiles, OnePerPageFoundFromItsChildren) {
    QWidget page;
    auto* tab = new QWidget(&page);
    ExplorerFiles& made = ExplorerFiles::of(&page);
    // Asking from a child must give the object made for its page, not a second one: the comparison
    // is of addresses.
    EXPECT_EQ(&ExplorerFiles::of(tab), &made);
    EXPECT_EQ(&ExplorerFiles::of(&page), &made);
    EXPECT_EQ(made.progressDialog(), nullptr);
}

