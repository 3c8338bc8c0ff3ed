// Pages and content offscreen: page stack, back controls, scaffolds, images, HTML and PDF pages.
#include "kivo_fixture.h"

#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/content/document_pages.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/foundation/page_transition.h"
#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/scaffolds.h"
#include "support/loopback/loopback_server.h"
#include "store/reactive.h"
#include "support/manual_clock.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/presentation_host.h"
#include "support/test_paths.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace kivo_test;

namespace {

// The program's data folder in the build tree, where the PDF viewer's module is.
QString programDataDir() {
    // Built from the location of the app binary, not of the test; the folder's existence is not
    // checked.
    return QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data"));
}

// Without a running event loop, processEvents() leaves deleteLater() requests pending, so settle()
// is not enough to see an object go. This call runs them explicitly.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Polls in real time for up to five seconds, whatever a ManualClock says. The condition is asked
// once more at the end, so a result that arrives in the last pass still counts; a timeout returns
// false, which callers turn into a failure with ASSERT_TRUE.
template <class Done>
bool waitFor(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

}  // namespace

class KivoPagesTest : public KivoTest {
protected:
    // The hooks are global and the tests' lambdas capture local counters by reference. Those
    // locals are gone once the test body returns, so the hooks are cleared here before a later
    // test could call them. The base step comes last, as it takes the appearance and platform
    // setup apart.
    void TearDown() override {
        page_navigation::setFallback(nullptr);
        page_navigation::setImageViewer(nullptr);
        glass_guides::setHooks({});
        KivoTest::TearDown();
    }
};

TEST_F(KivoPagesTest, PushedPagesSlideInOnTheClockAndBackWidgetsPopThem) {
    ManualClock clock;
    // In place before the stack exists, so that its slides run on the manual clock. Being declared
    // earlier, the clock and the override also outlive the stack.
    ScopedClockOverride overrideClock(clock);
    KivoPageStack stack;
    stack.resize(400, 300);
    stack.show();
    auto* first = new QLabel(QStringLiteral("First"));
    stack.push(first);
    EXPECT_FALSE(stack.isAnimating()) << "the first page has nothing to slide over";
    auto* second = new QWidget();
    auto* back = new BackWidget(std::nullopt, second);
    stack.push(second);
    settle();
    EXPECT_TRUE(stack.canPop());
    EXPECT_EQ(second->x(), 400) << "enters from one full width on the trailing side";
    // With 100 ms gone, the new page must have covered more than half of its 400 px, while the old
    // one has moved left by less than 100 px. Ranges are used instead of exact positions, so the
    // test does not pin down the easing curve.
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_GT(second->x(), 0);
    EXPECT_LT(second->x(), 200);
    EXPECT_LT(first->x(), 0);
    EXPECT_GT(first->x(), -100);
    // Brings the total to 400 ms, by which the slide must be over: the new page rests at 0 and the
    // covered one is hidden, not just painted over.
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(second->x(), 0);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(page_navigation::canGoBack(second));
    ASSERT_NE(back->button(), nullptr);
    // The pop is expected to delete the page, so a guarded pointer watches it; the plain pointer
    // must not be used after that.
    QPointer<QWidget> leaving(second);
    back->button()->activate();
    // The count drops and the first page shows again as soon as Back is pressed, before the clock
    // moves. Only the slide and the deletion take longer.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(first->isVisible());
    // The order matters: the slide has to end before the page is given up for deletion, and the
    // flush then carries that deletion out.
    clock.advance(std::chrono::milliseconds(400));
    flushDeletes();
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(first->x(), 0);
}

TEST_F(KivoPagesTest, UnderReducedMotionPagesAppearAtOnceInEitherDirection) {
    // Set before the first push, so no slide can begin under the normal setting.
    reduceEffects();
    KivoPageStack stack;
    stack.setLayoutDirection(Qt::RightToLeft);
    stack.resize(400, 300);
    stack.show();
    stack.push(new QLabel(QStringLiteral("One")));
    auto* two = new QLabel(QStringLiteral("Two"));
    stack.push(two);
    EXPECT_FALSE(stack.isAnimating());
    // Checked without settling or moving a clock: the page must fill the stack as soon as push()
    // returns.
    EXPECT_EQ(two->geometry(), stack.rect());
    EXPECT_TRUE(stack.pop());
    EXPECT_FALSE(stack.pop()) << "the last page stays";
}

TEST_F(KivoPagesTest, SafeBackFallsBackWhenThereIsNothingToPopAndSectionRootsDropTheButton) {
    QWidget page;
    auto* back = new BackWidget(std::nullopt, &page);
    page.show();
    settle();
    int fallbacks = 0;
    // The page is in no stack, so there is nothing to pop and the press has to end up here. The
    // count shows that it does so exactly once.
    page_navigation::setFallback([&fallbacks](QWidget*) { ++fallbacks; });
    ASSERT_NE(back->button(), nullptr);
    EXPECT_EQ(accessibleOf(back->button()).name, QStringLiteral("Back"));
    back->button()->activate();
    EXPECT_EQ(fallbacks, 1);
    QWidget section;
    // The mark is set before the back widget is made and shown, so the widget can take it into
    // account from the start.
    page_navigation::markSectionRoot(&section);
    auto* hidden = new BackWidget(std::nullopt, &section);
    section.show();
    settle();
    EXPECT_EQ(hidden->button(), nullptr);
    // The size is checked as well as the missing button, since an empty widget that kept its size
    // would leave a gap in the layout.
    EXPECT_EQ(hidden->size(), QSize(0, 0));
}

TEST_F(KivoPagesTest, AppScaffoldShowsItsBarOnlyWithATitleAndBackOnlyWhenThePageCanGoBack) {
    // The leading nullopt is the title, the one difference from the titled scaffolds below that
    // decides whether there is a bar.
    AppScaffold plain({std::nullopt, {}, new QLabel(QStringLiteral("Body")), std::nullopt});
    EXPECT_EQ(plain.appBar(), nullptr);
    KivoPageStack stack;
    stack.resize(1200, 700);
    stack.show();
    auto* first =
        new AppScaffold({QStringLiteral("Documents"), {}, new QLabel(QStringLiteral("List")), std::nullopt});
    stack.push(first);
    settle();
    ASSERT_NE(first->appBar(), nullptr);
    EXPECT_EQ(first->appBar()->leading(), nullptr) << "the first page cannot go back";
    // From here on pages appear without a slide, so the second page is already in its final place
    // when its layout is measured.
    reduceEffects();
    auto* second = new AppScaffold({QStringLiteral("Upload"),
                                    {new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Reload"))},
                                    new QLabel(QStringLiteral("Form")),
                                    std::nullopt});
    stack.push(second);
    settle();
    ASSERT_NE(second->appBar(), nullptr);
    EXPECT_NE(second->appBar()->leading(), nullptr);
    // The stack is 1200 wide, so the body stays below the limit of 1480 and its left edge shows
    // the 12 px margin.
    EXPECT_EQ(second->currentLayout(), (app_scaffold::Layout{1480, 12, 24}));
    EXPECT_LE(second->body()->width(), 1480);
    EXPECT_EQ(second->body()->x(), 12);
}

TEST_F(KivoPagesTest, GlobalHeaderOffersReloadThenHelpAndBackOnlyWithABackAction) {
    int guides = 0;
    // The first hook answers which titles have a guide, here just "Deals"; the last stands in for
    // opening one and counts the calls.
    glass_guides::setHooks({[](const QString& title) { return title == QStringLiteral("Deals"); }, nullptr,
                            [&guides](QWidget*, const QString&) { ++guides; }});
    GlobalGlassScaffold::Options options;
    options.title = QStringLiteral("Deals");
    options.onReload = [] {};
    options.body = new QLabel(QStringLiteral("Deals body"));
    GlobalGlassScaffold scaffold(options);
    scaffold.resize(1000, 700);
    scaffold.show();
    settle();
    QStringList tiles;
    // findChildren() returns siblings in the order they were added, so the list checks the order
    // of the tiles as well as their names. It is also why last() below is Help.
    for (auto* tile : scaffold.header()->findChildren<GlassAppBarActionTile*>()) {
        tiles << accessibleOf(tile).name;
    }
    EXPECT_EQ(tiles, (QStringList{QStringLiteral("Reload"), QStringLiteral("Help")}));
    scaffold.header()->findChildren<GlassAppBarActionTile*>().last()->activate();
    EXPECT_EQ(guides, 1);
    EXPECT_FALSE(scaffold.header()->hasBackButton()) << "no back action, no back button";
    // No reload action, no guide key and a title the first hook answers with false, so no tile has
    // a reason to appear.
    GlobalGlassAppBar::Options bare;
    bare.title = QStringLiteral("Unknown page");
    GlobalGlassAppBar none(bare);
    EXPECT_TRUE(none.findChildren<GlassAppBarActionTile*>().isEmpty());
    // Copies the bare options and adds only the key, so the single tile found below can come from
    // nothing else.
    GlobalGlassAppBar::Options keyed = bare;
    keyed.guideKey = QStringLiteral("no.such.guide");
    GlobalGlassAppBar withKey(keyed);
    EXPECT_EQ(withKey.findChildren<GlassAppBarActionTile*>().size(), 1) << "an unknown key still offers Help";
}

TEST_F(KivoPagesTest, GlobalScaffoldScalesByTheWindowAndFloatsItsButton) {
    GlobalGlassScaffold::Options options;
    options.title = QStringLiteral("Team");
    options.body = new QLabel(QStringLiteral("Members"));
    auto* add = new GlassButton(QStringLiteral("Invite"), QStringLiteral("add"), true);
    add->setOnPressed([] {});
    options.floatingButton = add;
    GlobalGlassScaffold scaffold(options);
    scaffold.resize(500, 700);
    scaffold.show();
    settle();
    // 500 / 390 is about 1.28, so the expected 1.1 is the cap and not the plain ratio.
    EXPECT_NEAR(scaffold.scale(), 1.1, 1e-9) << "500 / 390 capped for a window under 600";
    // QRect::right() is the last pixel inside, one less than the edge, hence the + 1. The button's
    // edges must lie at 484 and 684, 16 px in from the window's.
    EXPECT_EQ(add->geometry().right() + 1, 500 - 16);
    EXPECT_EQ(add->geometry().bottom() + 1, 700 - 16);
    EXPECT_LE(scaffold.header()->width(), 1120);
    // The frames' style number: 3 all along; a change builds the header again.
    EXPECT_EQ(glass_panel::uiThemeNotifier().get(), 3);
    // Turns null when the old header is deleted. It is read with no settle() in between, so the
    // rebuild has to happen within set().
    const QPointer<GlobalGlassAppBar> before(scaffold.header());
    glass_panel::uiThemeNotifier().set(4);
    // Puts the shared number back to 3, the value the check above relies on, and causes a second
    // rebuild on the way.
    glass_panel::uiThemeNotifier().set(3);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(scaffold.header(), nullptr);
}

TEST_F(KivoPagesTest, CrmFrameHeaderFollowsTheWindowScaleAndGoesBackOnlyAboveTheFirstPage) {
    reduceEffects();
    KivoPageStack stack;
    stack.resize(320, 700);
    stack.show();
    // The body and the action are created afresh for each page; the caller keeps a pointer to the
    // action when it needs to follow it later.
    const auto frame = [](const QString& title, QWidget* action) {
        GlassScaffold::Options options;
        options.title = title;
        options.body = new QLabel(title);
        options.actions = {action};
        return new GlassScaffold(options);
    };
    auto* sync = new KivoIconButton(QStringLiteral("cloud_sync"), QStringLiteral("Sync"));
    auto* first = frame(QStringLiteral("Leads"), sync);
    stack.push(first);
    settle();
    ASSERT_NE(first->header(), nullptr);
    EXPECT_FALSE(first->header()->hasBackButton()) << "nothing to go back to";
    // 320 / 390 is about 0.82, so the expected 0.88 is a lower bound on the scale.
    EXPECT_DOUBLE_EQ(first->header()->config().scale, 0.88);
    auto* second = frame(QStringLiteral("Deals"), new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Reload")));
    stack.push(second);
    settle();
    ASSERT_NE(second->header(), nullptr);
    EXPECT_TRUE(second->header()->hasBackButton());
    // Scale by width: 390 gives 1, a wide window stops at 1.08; the header is built again at each.
    for (const auto& [width, scale] : {std::pair{390, 1.0}, std::pair{1400, 1.08}, std::pair{320, 0.88}}) {
        stack.resize(width, 700);
        settle();
        EXPECT_DOUBLE_EQ(second->header()->config().scale, scale) << width;
    }
    stack.pop();
    // The first page was last measured at 320, so this checks that it takes up the new width once
    // it is on top again.
    stack.resize(390, 700);
    settle();
    ASSERT_NE(first->header(), nullptr);
    EXPECT_DOUBLE_EQ(first->header()->config().scale, 1.0);
    // The button was created once by the test, so a rebuild has to take it out of the old header
    // before that goes; otherwise it would be deleted along with it.
    EXPECT_TRUE(first->header()->isAncestorOf(sync)) << "the page's own action moves to the new header";
    EXPECT_TRUE(sync->isVisible());
}

TEST_F(KivoPagesTest, ImagesShowPlaceholdersForEmptyOrMissingSourcesAndKeepLocalProportions) {
    CachedImageWidget empty(QString(), {80});
    EXPECT_EQ(empty.state(), CachedImageWidget::State::empty);
    EXPECT_TRUE(empty.showsPlaceholder());
    EXPECT_EQ(empty.size(), QSize(80, 80)) << "the height stands in for a missing width";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Twice as wide as high, so a shown height of 50 must give a width of 100.
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(file));
    CachedImageWidget::Options withOverlay{50};
    auto* badge = new QLabel(QStringLiteral("1/3"));
    withOverlay.overlay = badge;
    CachedImageWidget local(file, withOverlay);
    // Read right after construction with no wait: a local file has to be loaded, or known to have
    // failed, by the time the constructor returns.
    EXPECT_EQ(local.state(), CachedImageWidget::State::loaded);
    EXPECT_EQ(local.size(), QSize(100, 50)) << "a local file keeps its own width";
    EXPECT_FALSE(badge->isVisibleTo(&local)) << "the overlay belongs to the placeholder, not the image";
    CachedImageWidget::Options circle{60};
    circle.circle = true;
    auto* missingBadge = new QLabel(QStringLiteral("!"));
    circle.overlay = missingBadge;
    CachedImageWidget missing(dir.filePath(QStringLiteral("none.png")), circle);
    EXPECT_EQ(missing.state(), CachedImageWidget::State::failed);
    EXPECT_TRUE(missing.showsPlaceholder());
    EXPECT_TRUE(missingBadge->isVisibleTo(&missing));
    // Half of the height of 60, which makes the square clip a full circle.
    EXPECT_EQ(missing.clipRadius(), 30.0);
    // The file lies in logos/ directly under the data folder, while the widget asks for
    // assets/logos/. The leading assets/ therefore stands for the data folder and is not a folder
    // of its own.
    QDir(dir.path()).mkpath(QStringLiteral("logos"));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("logos/logo.png"))));
    const QString previous = app_assets::dataDir();
    app_assets::setDataDir(dir.path());
    CachedImageWidget::Options sized{40};
    sized.width = 120.0;
    CachedImageWidget asset(QStringLiteral("assets/logos/logo.png"), sized);
    // Restored before the checks, which works because the image has to be found during
    // construction.
    app_assets::setDataDir(previous);
    EXPECT_EQ(asset.state(), CachedImageWidget::State::loaded);
    // With both sides given, the box is 120 by 40, although the picture's own proportions would
    // make it 80 wide.
    EXPECT_EQ(asset.size(), QSize(120, 40));
}

TEST_F(KivoPagesTest, AFailedDownloadShowsThePlaceholder) {
    CachedImageWidget::Options options{40};
    options.width = 300.0;
    // Port 1 on the loopback address is expected to have no listener, so the download fails
    // without leaving the machine.
    CachedImageWidget remote(QStringLiteral("http://127.0.0.1:1/photo.png"), options);
    // Seen before any event is processed, so the failure cannot have arrived yet.
    EXPECT_EQ(remote.state(), CachedImageWidget::State::loading);
    EXPECT_EQ(remote.requestedDecodeWidth(), 300);
    ASSERT_TRUE(waitFor([&remote] { return remote.state() != CachedImageWidget::State::loading; }));
    EXPECT_EQ(remote.state(), CachedImageWidget::State::failed);
    EXPECT_TRUE(remote.showsPlaceholder());
}

TEST_F(KivoPagesTest, DownloadedImagesAreDecodedAtTheirShownWidthAndRemotePdfsOpen) {
    QImage wide(1000, 500, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfPath = dir.filePath(QStringLiteral("remote.pdf"));
    {
        QPdfWriter writer(pdfPath);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Remote"));
    }
    QFile pdfFile(pdfPath);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    LoopbackServer server;
    server.respond("GET", QStringLiteral("/wide.png"), 200, png);
    server.respond("GET", QStringLiteral("/doc.pdf"), 200, pdfFile.readAll());
    server.start();
    // The memory cache is shared between widgets. Emptying it makes the first view fetch from the
    // server, which the request count below depends on.
    CachedImageWidget::clearMemoryCache();
    CachedImageWidget::Options options{60};
    options.width = 120.0;
    CachedImageWidget image(server.url(QStringLiteral("/wide.png")).toString(), options);
    ASSERT_TRUE(waitFor([&image] { return image.state() != CachedImageWidget::State::loading; }));
    EXPECT_EQ(image.state(), CachedImageWidget::State::loaded);
    // 1000 by 500 brought down to a width of 120 gives a height of 60.
    EXPECT_EQ(image.loadedImageSize(), QSize(120, 60)) << "decoded at the shown width, not at 1000";
    // Must be loaded as soon as it is constructed, with no waiting, and the server must still have
    // seen a single request.
    CachedImageWidget again(server.url(QStringLiteral("/wide.png")).toString(), options);
    EXPECT_EQ(again.state(), CachedImageWidget::State::loaded) << "the second view comes from memory";
    EXPECT_EQ(server.requestsTo("GET", u"/wide.png").size(), 1);
    const QString previousDataDir = app_assets::dataDir();
    // A failing ASSERT returns from the test at once; the guard puts the folder back in that case
    // too.
    const auto restoreDataDir = qScopeGuard([&previousDataDir] { app_assets::setDataDir(previousDataDir); });
    app_assets::setDataDir(programDataDir());
    PdfViewerComponent remote(server.url(QStringLiteral("/doc.pdf")).toString());
    // Waits for either outcome, so a failure ends the wait at once and shows up in the page count
    // instead of as a timeout.
    ASSERT_TRUE(waitFor([&remote] { return remote.isReady() || remote.hasFailed(); }));
    EXPECT_EQ(remote.pageCount(), 1);
    server.stop();
}

TEST_F(KivoPagesTest, ImageTapsOpenTheViewerExceptForAnEmptyAddress) {
    QStringList opened;
    int openedAt = -1;
    page_navigation::setImageViewer([&](QWidget*, const QStringList& images, int index) {
        opened = images;
        openedAt = index;
    });
    ImageBorder avatar(QStringLiteral("/tmp/agent.png"), 40);
    // A picture of 40 with one pixel of border on each side.
    EXPECT_EQ(avatar.size(), QSize(42, 42));
    avatar.activate();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/agent.png")});
    EXPECT_EQ(openedAt, 0);
    // Cleared so that anything found in the list afterwards can only come from the widget with the
    // empty address.
    opened.clear();
    ImageBorder empty(QString(), 40);
    empty.activate();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(empty.isInteractive());
    const QStringList list{QStringLiteral("/tmp/a.png"), QStringLiteral("/tmp/b.png")};
    // Starts at index 1, so a tap has to hand over the whole list along with the second position,
    // not just the picture on show.
    GalleryComponent gallery(list, 1, std::nullopt, std::nullopt, 150.0);
    EXPECT_EQ(gallery.image()->size(), QSize(150, 100));
    EXPECT_EQ(gallery.image()->clipRadius(), 20.0);
    gallery.activate();
    EXPECT_EQ(opened, list);
    EXPECT_EQ(openedAt, 1);
}

TEST_F(KivoPagesTest, ViewAllAppearsFromFourEntries) {
    int views = 0;
    ViewAllLabel three(QStringLiteral("Projects"), 3, [&views] { ++views; });
    EXPECT_TRUE(three.link()->label().isEmpty());
    EXPECT_FALSE(three.link()->isEnabled());
    // Activated on purpose although it is disabled. Both labels share one counter, so the final
    // count of 1 proves that this press did nothing.
    three.link()->activate();
    ViewAllLabel four(QStringLiteral("Projects"), 4, [&views] { ++views; });
    four.link()->activate();
    EXPECT_EQ(views, 1);
}

TEST_F(KivoPagesTest, HtmlPageOpensALocalFileAndIgnoresLinks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("terms.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Terms of use</p><a href=\"https://example.com\">more</a></body></html>");
    // Closing writes out the buffered text, so the page reads the complete file.
    file.close();
    // The page has no parent here, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<HtmlWidget> page(HtmlWidget::fromFile(path, QStringLiteral("Terms")));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->plainText().contains(QStringLiteral("Terms of use")));
    // With this off, QTextBrowser does not load a clicked link's target by itself.
    EXPECT_FALSE(page->browser()->openLinks());
    EXPECT_EQ(accessibleOf(page->browser()).name, QStringLiteral("Terms"));
    // A missing file gives a null pointer and not an empty page, so callers have to check the
    // result.
    EXPECT_EQ(HtmlWidget::fromFile(dir.filePath(QStringLiteral("missing.html"))), nullptr);
}

TEST_F(KivoPagesTest, HtmlParagraphsReadInTheDirectionOfTheirFirstStrongCharacterUnderTheAppStyleSheet) {
    // Each paragraph as a browser reads dir="auto": an English sentence in an Arabic page keeps its
    // full stop at its end; a paragraph without letters follows the language.
    const QString html = QStringLiteral(
        "<html><body><h2>Terms</h2><p>Listings belong to developers.</p><p>الشروط والأحكام.</p>"
        "<p>«Dubai Marina» مرسى دبي</p><p>2026 – 250,000</p></body></html>");
    struct Case {
        QString language;
        QList<Qt::LayoutDirection> blocks;
    };
    // One entry for each block, the heading first. The fourth opens with a neutral quotation mark
    // and then a Latin D, so it reads left to right in spite of the Arabic after it. The fifth has
    // only digits and punctuation, so it alone changes with the language.
    const Case cases[] = {
        {QStringLiteral("ar"),
         {Qt::LeftToRight, Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight, Qt::RightToLeft}},
        {QStringLiteral("en"),
         {Qt::LeftToRight, Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight, Qt::LeftToRight}},
    };
    for (const Case& c : cases) {
        // Set before the page is built, so the text is laid out under this language from the
        // start.
        DesignContext::instance().setLanguageCode(c.language);
        ZeltoAppCanvas canvas;
        // The theme is applied before the page is added, so its text is built beneath the app's
        // style sheet, the condition this test is about.
        presentation::applyTheme(&canvas);
        auto* layout = new QVBoxLayout(&canvas);
        auto* page = new HtmlWidget(html, QStringLiteral("Terms"), &canvas);
        layout->addWidget(page);
        canvas.resize(500, 400);
        canvas.show();
        settle();
        QList<Qt::LayoutDirection> directions;
        // Walks the blocks in document order. The lists are compared whole, so a missing or extra
        // block fails as well as a wrong direction.
        for (QTextBlock block = page->browser()->document()->firstBlock(); block.isValid();
             block = block.next()) {
            directions.append(block.textDirection());
        }
        EXPECT_EQ(directions, c.blocks) << c.language.toStdString();
    }
}

// The viewer is a module in the program's data folder, loaded by the first PDF page and kept: a data
// folder without it shows no document even after another folder's module was loaded.
class KivoPdfPageTest : public KivoPagesTest {};

TEST_F(KivoPdfPageTest, PdfPageOpensALocalFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("contract.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Page one"));
        // The painter stays active across the page break and goes on drawing on the new page, so
        // one painter yields both pages.
        writer.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("Page two"));
    }
    const QString previousDataDir = app_assets::dataDir();
    // The folder changes three times below; the guard returns to the original wherever the test
    // ends.
    const auto restoreDataDir = qScopeGuard([&previousDataDir] { app_assets::setDataDir(previousDataDir); });
    app_assets::setDataDir(programDataDir());
    PdfViewerComponent viewer(path, true);
    ASSERT_TRUE(waitFor([&viewer] { return viewer.isReady() || viewer.hasFailed(); }));
    EXPECT_TRUE(viewer.isReady());
    EXPECT_EQ(viewer.pageCount(), 2);
    ASSERT_NE(viewer.scaffold()->appBar(), nullptr);
    EXPECT_EQ(accessibleOf(viewer.view()).name, QStringLiteral("View PDF"));
    // This folder holds the PDF itself but no viewer module, so the failure below is down to the
    // module and not the document.
    app_assets::setDataDir(dir.path());
    {
        PdfViewerComponent withoutModule(path, true);
        // Checked without waiting: the missing module has to be noticed during construction.
        EXPECT_TRUE(withoutModule.hasFailed()) << "a folder without the module opens no document";
        EXPECT_EQ(withoutModule.pageCount(), 0);
        // Even a failed page keeps a view with its accessible name, so a screen reader still has
        // something to announce.
        EXPECT_EQ(accessibleOf(withoutModule.view()).name, QStringLiteral("View PDF"));
    }
    // Brings the module back, so that the missing file is the only reason left for the next page
    // to fail.
    app_assets::setDataDir(programDataDir());
    PdfViewerComponent broken(dir.filePath(QStringLiteral("missing.pdf")), true);
    ASSERT_TRUE(waitFor([&broken] { return broken.isReady() || broken.hasFailed(); }));
    EXPECT_TRUE(broken.hasFailed());
}
