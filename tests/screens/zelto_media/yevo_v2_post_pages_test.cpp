// The post studio, the carousel builder and the queue offscreen: the studio's form turning into the post
// ("Rendering your image…", "Waiting for image…"), the target chips, the carousel's waits (a centred
// indicator for the trends, "Writing your slides…", a sweeping bar for a carousel without slides yet, no
// Reload once it exists), "Cancel" beside both busy buttons and the notice with "Check again" after ten
// minutes of rendering, its slide cards with "Retry" on a failed one, pictures of both pages, the queue's
// cards (slide thumbnails at 84 px, no "Publish" on a published post or with the publish control hidden) and
// its failure panel with "Try again".
#include "services/module_controls_test_support.h"

#include "../screen_pictures.h"
#include "support/manual_clock.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "screens/zelto_media/v2/yevo_v2_carousel_builder_page.h"
#include "screens/zelto_media/v2/yevo_v2_queue_page.h"
#include "screens/zelto_media/v2/yevo_v2_studio_page.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "screens/zelto_media/v2/yevo_v2_widgets.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/cancel_handle.h"
#include "utils/clock.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace module_controls_test;

namespace {

// Completes during the call itself, for answers whose timing does not matter to the test.
template <typename T>
QCoro::Task<T> v2ppReady(T value) {
    co_return value;
}

// Answers once the test fulfils the promise behind `future`.
template <typename T>
QCoro::Task<T> v2ppHeld(QFuture<T> future) {
    // Awaiting the future needs the event loop to resume, so a test has to settle after finishing
    // the promise before it looks at the result.
    const T value = co_await future;
    co_return value;
}

// The error reaches whoever awaits the task. The unreachable co_return keeps this a coroutine, and
// is why T needs a default constructor.
template <typename T>
QCoro::Task<T> v2ppFailing(QString message) {
    throw std::runtime_error(message.toStdString());
    co_return T{};
}

// Fewer turns are enough where a test settles after every step of the clock; a long loop at the
// default 40 would be slow.
void v2ppSettle(int turns = 40) {
    for (int turn = 0; turn < turns; ++turn) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Pages swap one set of widgets for another, and tests then check that the old ones are
        // gone. Deletions asked for with deleteLater need this push, as no event loop is running
        // around the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// The text must match in full. Comparing the accessible name as well finds widgets that are not
// labels, and hidden widgets are passed over so that a leftover one does not count.
bool v2ppShows(const QWidget* root, const QString& text) {
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root)) {
            continue;
        }
        const auto* label = qobject_cast<const QLabel*>(widget);
        if ((label != nullptr && label->text() == text) || widget->accessibleName() == text) {
            return true;
        }
    }
    return false;
}

// Null means that no visible button has this name; a hidden one gives the same answer. Tests use
// it to tell which form or result the page is showing.
TapControl* v2ppButton(const QWidget* root, const char* objectName) {
    for (TapControl* button : root->findChildren<TapControl*>(QString::fromLatin1(objectName))) {
        if (button->isVisibleTo(root)) {
            return button;
        }
    }
    return nullptr;
}

YevoPostSlide v2ppSlide(std::int64_t id, int position, const char* status) {
    YevoPostSlide slide;
    slide.id = id;
    slide.position = position;
    slide.imageGenerationStatus = QString::fromLatin1(status);
    // Only a finished slide gets a picture address, made from its id: slide 1 has s1.png. The
    // other states leave it empty.
    if (slide.imageGenerationStatus == QLatin1String("done")) {
        slide.imageUrl = QStringLiteral("https://cdn.example/s%1.png").arg(id);
    }
    return slide;
}

// As screen_pictures::save, with every scroll area moved to its end first; `widget` is taken back.
void v2ppSaveScrolledDown(QWidget* widget, const QString& name) {
    ZeltoAppCanvas canvas;
    presentation::applyTheme(&canvas);
    canvas.setLayoutDirection(DesignContext::instance().layoutDirection());
    auto* column = new QVBoxLayout(&canvas);
    column->setContentsMargins(0, 0, 0, 0);
    widget->setParent(&canvas);
    column->addWidget(widget);
    canvas.resize(1280, 720);
    canvas.show();
    // Showing and laying out take some turns of the event loop. Before that the scroll bars do not
    // have their final maximum, and the move below would stop short.
    QTest::qWait(120);
    for (QScrollArea* area : widget->findChildren<QScrollArea*>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    QTest::qWait(60);
    canvas.grab().save(screen_pictures::requestedFolder() + u'/' + name + QStringLiteral(".png"));
    // The canvas is a local and deletes its children when it goes. Taking the widget back keeps it
    // alive for the caller, which goes on to change it and take more pictures.
    widget->setParent(nullptr);
}

class YevoV2PostPagesTest : public ModuleControlsFixture {
protected:
    // The language belongs to one shared context, so it is set for each test instead of relying on
    // what an earlier one left behind.
    YevoV2PostPagesTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
};

}  // namespace

TEST_F(YevoV2PostPagesTest, StudioFormTurnsIntoThePost) {
    YevoV2Post made;
    made.id = 5;
    // The tags are there on purpose: a label that guessed the format would draw bold text instead
    // of the characters.
    made.headline = QStringLiteral("<b>Marina Gate</b>");
    made.imageGenerationStatus = QStringLiteral("pending");
    YevoV2PostSources s;
    s.generate = [made](boost::json::object, std::shared_ptr<CancelHandle>) { return v2ppReady(made); };
    // The detail gives the same pending post, so reading it again cannot move the page on from its
    // waiting state.
    s.postDetail = [made](std::int64_t) { return v2ppReady(made); };
    YevoV2StudioPage page(YevoBrandProfile{}, {QStringLiteral("facebook")}, nullptr, s);
    page.resize(900, 1600);
    page.show();
    v2ppSettle();
    auto* picker = page.findChild<YevoV2TargetPicker*>();
    ASSERT_NE(picker, nullptr);
    // The one connected platform is selected from the start. LinkedIn is not in the list passed
    // in, yet it still has a chip, marked as not connected.
    EXPECT_TRUE(picker->chip(QStringLiteral("facebook"))->isSelected());
    EXPECT_EQ(picker->chip(QStringLiteral("linkedin"))->label(), QStringLiteral("LinkedIn"));
    EXPECT_FALSE(picker->chip(QStringLiteral("linkedin"))->isConnected()) << "drawn with the broken link";
    TapControl* create = v2ppButton(&page, "yevo-v2-create-post");
    ASSERT_NE(create, nullptr);
    create->activate();
    v2ppSettle();
    EXPECT_TRUE(page.state().post().has_value());
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("Rendering your image…")));
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("<b>Marina Gate</b>")));  // as plain text
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text() == made.headline) {
            // Checked on hidden labels too, since a headline is outside text wherever it is
            // placed.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    TapControl* publish = v2ppButton(&page, "yevo-v2-publish");
    ASSERT_NE(publish, nullptr);
    // While the image is pending, the publish button's name says what it waits for.
    EXPECT_EQ(publish->accessibleName(), QStringLiteral("Waiting for image…"));
    ASSERT_NE(v2ppButton(&page, "yevo-v2-create-another"), nullptr);
    v2ppButton(&page, "yevo-v2-create-another")->activate();
    v2ppSettle();
    // Creating another post brings the form back, with its create button.
    EXPECT_NE(v2ppButton(&page, "yevo-v2-create-post"), nullptr);
}

// The studio's own labels read as written in Arabic too, while what it hands the kit (buttons) follows
// the language; the picture's source and the photo's use are tiles with their line, the latter with radio
// marks; a published post lists each result on its own line.
TEST_F(YevoV2PostPagesTest, StudioTilesAndItsOwnLabelsAsWritten) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    YevoV2PostSources s;
    YevoV2Post published;
    // One post covers two results: its image failed, so the failure picture is shown, and it is
    // published with one target that worked and one that did not.
    published.id = 8;
    published.imageGenerationStatus = QStringLiteral("failed");
    published.publishStatus = QStringLiteral("published");
    published.publishResults = {{QStringLiteral("facebook"), true, {}}, {QStringLiteral("linkedin"), false, QStringLiteral("Expired")}};
    s.generate = [published](boost::json::object, std::shared_ptr<CancelHandle>) {
        return v2ppReady(published);
    };
    YevoV2StudioPage page(YevoBrandProfile{}, {QStringLiteral("facebook")}, nullptr, s);
    page.resize(900, 1600);
    page.show();
    v2ppSettle();
    // The page is in Arabic here, so finding these English texts shows that they are not
    // translated.
    for (const char* text : {"Where does the picture come from?", "What is this post about?", "Generate an AI image", "Publish to", "Goal"}) {
        EXPECT_TRUE(v2ppShows(&page, QString::fromUtf8(text))) << text;
    }
    EXPECT_NE(v2ppButton(&page, "yevo-v2-create-post")->accessibleName(), QStringLiteral("Create post")) << "a kit button: in Arabic";
    QList<YevoV2ChoiceTile*> tiles = page.findChildren<YevoV2ChoiceTile*>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_TRUE(tiles[0]->isSelected());
    EXPECT_EQ(tiles[1]->accessibleDescription(), QStringLiteral("Use a shot you took"));
    tiles[1]->activate();
    v2ppSettle();
    // Fetched again because the tap changes which tiles the form holds; the earlier list describes
    // the form before it.
    tiles = page.findChildren<YevoV2ChoiceTile*>();
    int radios = 0;
    for (const YevoV2ChoiceTile* tile : tiles) {
        // The source tiles stay out of the count, which takes visible tiles with a radio mark.
        radios += tile->hasRadio() && tile->isVisibleTo(&page) ? 1 : 0;
    }
    EXPECT_EQ(radios, 2) << "as it is, or enhanced";
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("Tap to add your photo")));

    // No photo has been added, so the test goes back to the AI image before it creates the post.
    page.state().setSource(yevo_v2_posts::Source::ai);
    v2ppSettle();
    ASSERT_NE(v2ppButton(&page, "yevo-v2-create-post"), nullptr);
    v2ppButton(&page, "yevo-v2-create-post")->activate();
    v2ppSettle();
    const auto* picture = page.findChild<YevoV2PostPicture*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->shows(), YevoV2PostPicture::Shows::failed);
    EXPECT_EQ(picture->height(), 260);
    EXPECT_EQ(picture->messageLabel()->text(), QStringLiteral("Image failed"));
    QStringList results;
    for (const QWidget* line : page.findChildren<QWidget*>(QStringLiteral("yevo-v2-publish-result"))) {
        results << line->findChild<QLabel*>()->text();
    }
    ASSERT_EQ(results.size(), 2);
    // Just the ending is compared, which leaves out how the platform is named. A failed target
    // shows its own error text, here Expired, in place of the word published.
    EXPECT_TRUE(results[0].endsWith(QStringLiteral(" — published")));
    EXPECT_TRUE(results[1].endsWith(QStringLiteral(" — Expired")));
    // The context is shared by the whole program, so Arabic would otherwise carry over into tests
    // that do not set a language.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST_F(YevoV2PostPagesTest, CarouselSlidesWithRetryOnAFailedOne) {
    YevoTrendTopic topic;
    topic.id = 301;
    topic.topic = QStringLiteral("Dubai rents");
    // Larger than the count the builder ends up with: the topic's card shows the 12 as suggested,
    // but tapping it leaves the slide count at 7.
    topic.suggestedSlideCount = 12;
    YevoV2Post made;
    made.id = 9;
    made.format = YevoPostFormat::carousel;
    // Ids run from 1 to 4 and positions from 0 to 3. Keeping them apart lets the test tell which
    // of the two is used for the tile's number and for the retry.
    made.slides = {v2ppSlide(1, 0, "done"), v2ppSlide(2, 1, "done"), v2ppSlide(3, 2, "pending"), v2ppSlide(4, 3, "failed")};
    YevoV2PostSources s;
    s.trends = [topic] { return v2ppReady(QList<YevoTrendTopic>{topic}); };
    s.generateCarousel = [made](boost::json::object, std::shared_ptr<CancelHandle>) {
        return v2ppReady(made);
    };
    s.postDetail = [made](std::int64_t) { return v2ppReady(made); };
    // Declared before the page because the retry source writes to it by reference.
    std::vector<std::int64_t> retried;
    s.retrySlide = [made, &retried](std::int64_t, std::int64_t slide) {
        retried.push_back(slide);
        return v2ppReady(made);
    };
    YevoV2CarouselBuilderPage page(YevoBrandProfile{}, {}, nullptr, s);
    page.resize(1100, 1600);
    page.show();
    v2ppSettle();
    ASSERT_EQ(page.topicList()->cards()->rowCount(), 1);
    EXPECT_EQ(page.topicList()->cards()->card(0).chips.front().text, QStringLiteral("12 slides suggested"));
    page.state().tapTopic(301);
    v2ppSettle();
    EXPECT_EQ(page.state().slideCount(), 7);
    v2ppButton(&page, "yevo-v2-generate-carousel")->activate();
    v2ppSettle();
    // The slides side by side in the pager, each 72 % of its width and 260 high, numbered from 1.
    const QList<YevoV2SlideTile*> tiles = page.slidePager()->tiles();
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_FALSE(page.topicList()->isVisibleTo(&page));
    EXPECT_EQ(tiles[0]->height(), 260);
    // The pixel of tolerance allows for rounding: a viewport 1001 wide gives 720.72, which no
    // whole width can match.
    EXPECT_NEAR(tiles[0]->width(), page.slidePager()->viewport()->width() * 0.72, 1.0);
    EXPECT_EQ(tiles[0]->address(), QStringLiteral("https://cdn.example/s1.png"));
    // A pending slide is shown as being worked on and has no retry button; that belongs to the
    // failed one.
    EXPECT_EQ(tiles[2]->shows(), YevoV2SlideTile::Shows::working);
    EXPECT_EQ(tiles[2]->retryButton(), nullptr);
    // Position 3, counted from zero, is shown as 4.
    EXPECT_EQ(tiles[3]->number(), QStringLiteral("4"));
    ASSERT_EQ(tiles[3]->shows(), YevoV2SlideTile::Shows::failed);
    ASSERT_NE(tiles[3]->retryButton(), nullptr);
    EXPECT_EQ(tiles[3]->retryButton()->accessibleName(), QStringLiteral("Retry"));
    // The slide carries no error text, so the tile falls back on a general one.
    EXPECT_EQ(tiles[3]->messageLabel()->text(), QStringLiteral("Render failed")) << "no error of its own";
    tiles[3]->retryButton()->activate();
    v2ppSettle();
    // The position would have been 3, so a 4 here proves that the id was sent.
    EXPECT_EQ(retried, std::vector<std::int64_t>{4}) << "the failed slide's own id";
    // Counts the two finished slides out of four; the pending and the failed one are both left
    // out.
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("2/4 ready")));
    EXPECT_EQ(v2ppButton(&page, "yevo-v2-publish-carousel")->accessibleName(), QStringLiteral("Publish carousel"));
}

TEST_F(YevoV2PostPagesTest, CarouselWaitsAndDropsReloadOnceItExists) {
    // Holding both answers in promises lets the test look at the page during each wait. They are
    // declared before the page, so they outlast it.
    QPromise<QList<YevoTrendTopic>> trends;
    trends.start();
    QPromise<YevoV2Post> generated;
    generated.start();
    YevoV2Post made;
    made.id = 12;
    made.format = YevoPostFormat::carousel;
    made.imageGenerationStatus = QStringLiteral("pending");  // no slides yet
    YevoV2PostSources s;
    s.trends = [future = trends.future()] { return v2ppHeld(future); };
    s.generateCarousel = [future = generated.future()](boost::json::object, std::shared_ptr<CancelHandle>) {
        return v2ppHeld(future);
    };
    s.postDetail = [made](std::int64_t) { return v2ppReady(made); };
    YevoV2CarouselBuilderPage page(YevoBrandProfile{}, {}, nullptr, s);
    page.resize(1100, 1600);
    page.show();
    v2ppSettle();
    // The trends load under a centred indicator of its own, not a line of text.
    auto* loading = page.findChild<ZeltoActivityIndicator*>(QStringLiteral("yevo-v2-trends-loading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isVisibleTo(&page));
    // Compared within the indicator's parent, with two pixels allowed for whole-number geometry.
    EXPECT_NEAR(loading->geometry().center().x(), loading->parentWidget()->width() / 2.0, 2.0);
    EXPECT_TRUE(page.findChildren<LoadingState*>().isEmpty());
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("Reload")));
    trends.addResult(QList<YevoTrendTopic>{});
    trends.finish();
    v2ppSettle();
    // This search also finds hidden children, so null means that the indicator has been removed
    // and not merely hidden.
    EXPECT_EQ(page.findChild<ZeltoActivityIndicator*>(QStringLiteral("yevo-v2-trends-loading")), nullptr);

    // The count follows the slider while it moves.
    auto* slider = page.findChild<KivoSliderRow*>();
    ASSERT_NE(slider, nullptr);
    // Emitted by hand in place of a mouse drag. The value 6.2 lies between two steps and has to
    // become the whole count 6.
    Q_EMIT slider->dragged(6.2);
    EXPECT_EQ(page.state().slideCount(), 6);
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("Slides: 6")));

    // While the carousel is written: the busy button with "Cancel" beside it, the line centred under the
    // busy button.
    page.state().setOwnTopic(QStringLiteral("First-time investors"));
    v2ppButton(&page, "yevo-v2-generate-carousel")->activate();
    v2ppSettle();
    EXPECT_TRUE(page.state().generating());
    // The search covers hidden buttons too, so the page holds exactly the busy button and Cancel
    // at this point.
    EXPECT_EQ(page.findChildren<YevoV2Button*>().size(), 2);
    TapControl* busy = v2ppButton(&page, "yevo-v2-generate-carousel");
    ASSERT_NE(busy, nullptr);
    ASSERT_NE(v2ppButton(&page, "yevo-v2-generate-carousel-cancel"), nullptr);
    const QLabel* writing = nullptr;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Writing your slides…") && label->isVisibleTo(&page)) {
            writing = label;
        }
    }
    ASSERT_NE(writing, nullptr);
    EXPECT_TRUE(writing->alignment() & Qt::AlignHCenter);
    // The label and the button may have different parents, so both boxes are moved into the page's
    // coordinates before they are compared.
    const QRect busyBox(busy->mapTo(&page, QPoint(0, 0)), busy->size());
    const QRect writingBox(writing->mapTo(&page, QPoint(0, 0)), writing->size());
    EXPECT_EQ(writingBox.left(), busyBox.left()) << "under the busy button, not under Cancel";
    EXPECT_EQ(writingBox.width(), busyBox.width());
    // QRect's bottom is the last row inside the box, so a label that starts directly below the
    // button passes as well.
    EXPECT_GE(writingBox.top(), busyBox.bottom());

    generated.addResult(made);
    generated.finish();
    v2ppSettle();
    ASSERT_TRUE(page.state().post());
    auto* bar = page.findChild<YevoProgressBar*>(QStringLiteral("yevo-v2-slides-progress"));
    ASSERT_NE(bar, nullptr);
    // With 0 of 0 slides there is no share to draw, so the bar sweeps instead of standing at a
    // value.
    EXPECT_TRUE(bar->indeterminate()) << "no slides to count yet";
    EXPECT_TRUE(bar->sweeping());
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("0/0 ready")));
    EXPECT_FALSE(v2ppShows(&page, QStringLiteral("Reload"))) << "the result has no refresh";
    v2ppButton(&page, "yevo-v2-build-another")->activate();
    v2ppSettle();
    // Reload belongs to the picker, so it returns along with it.
    EXPECT_TRUE(v2ppShows(&page, QStringLiteral("Reload")));
}

TEST_F(YevoV2PostPagesTest, CancelBesideTheBusyButtonAndStillRenderingAfterTenMinutes) {
    ManualClock clock;
    // In place before the pages are built, so that the waits they start run on the manual clock.
    ScopedClockOverride useClock(clock);
    // Moves time in steps of 4 seconds and settles after each, so the answer to one read arrives
    // before time moves on. One long jump would not give the page's reads their turn one by one.
    // Ten minutes are 150 steps.
    const auto tick = [&clock](int times) {
        for (int i = 0; i < times; ++i) {
            clock.advance(std::chrono::milliseconds(4000));
            v2ppSettle(2);
        }
    };
    YevoV2Post rendering;
    rendering.id = 31;
    rendering.headline = QStringLiteral("Marina Gate");
    rendering.imageGenerationStatus = QStringLiteral("processing");
    YevoV2Post carousel;
    carousel.id = 32;
    carousel.format = YevoPostFormat::carousel;
    carousel.slides = {v2ppSlide(1, 0, "pending"), v2ppSlide(2, 1, "pending")};
    // Every first call is held until the test answers it (after its cancel); the second answers at once.
    QPromise<YevoV2Post> lateStudio;
    lateStudio.start();
    QPromise<YevoV2Post> lateCarousel;
    lateCarousel.start();
    // Points at the promise that holds the first call. It is switched to the other one before the
    // carousel builder is tried, so one helper serves both pages.
    QPromise<YevoV2Post>* late = &lateStudio;
    int calls = 0;
    std::shared_ptr<CancelHandle> sent;
    const auto generation = [&](const YevoV2Post& made, std::shared_ptr<CancelHandle> cancel) {
        // Keeps the handle of the latest call, which lets the test check that Cancel reached the
        // request itself and not just the page.
        sent = std::move(cancel);
        return ++calls == 1 ? v2ppHeld(late->future()) : v2ppReady(made);
    };
    YevoV2PostSources s;
    s.trends = [] { return v2ppReady(QList<YevoTrendTopic>{}); };
    s.generate = [&, rendering](boost::json::object, std::shared_ptr<CancelHandle> cancel) {
        return generation(rendering, std::move(cancel));
    };
    s.generateCarousel = [&, carousel](boost::json::object, std::shared_ptr<CancelHandle> cancel) {
        return generation(carousel, std::move(cancel));
    };
    int reads = 0;
    int carouselReads = 0;
    s.postDetail = [&, rendering, carousel](std::int64_t id) {
        // Two counters, because the studio stays alive while the builder is tested and its reads
        // must not mix with the builder's.
        ++(id == carousel.id ? carouselReads : reads);
        return v2ppReady(id == carousel.id ? carousel : rendering);
    };

    YevoV2StudioPage studio(YevoBrandProfile{}, {QStringLiteral("facebook")}, nullptr, s);
    studio.resize(900, 1600);
    studio.show();
    v2ppSettle();
    v2ppButton(&studio, "yevo-v2-create-post")->activate();
    v2ppSettle();
    ASSERT_TRUE(studio.state().busy());
    // The busy button keeps its name; what is happening is told by its state and by Cancel beside
    // it.
    EXPECT_EQ(v2ppButton(&studio, "yevo-v2-create-post")->accessibleName(), QStringLiteral("Create post"));
    TapControl* cancel = v2ppButton(&studio, "yevo-v2-create-post-cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->accessibleName(), QStringLiteral("Cancel"));
    cancel->activate();
    v2ppSettle();
    // The request has not been answered yet, so the page stops being busy because of the cancel
    // and not because of a result.
    EXPECT_FALSE(studio.state().busy());
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->isCancelled());
    EXPECT_EQ(v2ppButton(&studio, "yevo-v2-create-post-cancel"), nullptr);

    // The next post renders on past ten minutes: the page says so and offers one more look.
    v2ppButton(&studio, "yevo-v2-create-post")->activate();
    v2ppSettle();
    ASSERT_TRUE(studio.state().post());
    // 140 steps of 4 seconds are 560 seconds, still below the ten minutes. The 20 that follow
    // bring it to 640, past the limit.
    tick(140);
    EXPECT_FALSE(v2ppShows(&studio, QStringLiteral("Still rendering. Check the content queue later.")));
    tick(20);
    EXPECT_TRUE(v2ppShows(&studio, QStringLiteral("Still rendering. Check the content queue later.")));
    // From here on the count must stand still: the next 10 steps are 40 seconds in which the page
    // would have read again had it not given up.
    const int stalledAt = reads;
    tick(10);
    EXPECT_EQ(reads, stalledAt);
    v2ppButton(&studio, "yevo-v2-check-again")->activate();
    // The clock is not moved forward here, so the one extra read comes from the press and not from
    // a wait running out.
    clock.runDue();
    v2ppSettle();
    EXPECT_EQ(reads, stalledAt + 1);
    // The post is still rendering after this read, yet the notice goes, as the page has started to
    // look again.
    EXPECT_FALSE(v2ppShows(&studio, QStringLiteral("Still rendering. Check the content queue later.")));
    EXPECT_EQ(v2ppButton(&studio, "yevo-v2-check-again"), nullptr);
    YevoV2Post withdrawn = rendering;
    // An id unlike the current post's, so that the late answer would show if it replaced the post.
    withdrawn.id = 99;
    lateStudio.addResult(withdrawn);
    lateStudio.finish();
    v2ppSettle();
    EXPECT_EQ(studio.state().post()->id, rendering.id) << "the withdrawn request's late answer is dropped";

    // The carousel builder the same: "Cancel" withdraws, and a carousel rendering on past the limit is
    // said to be.
    late = &lateCarousel;
    // Starts the count again so that the builder's first call is held like the studio's was.
    calls = 0;
    YevoV2CarouselBuilderPage builder(YevoBrandProfile{}, {}, nullptr, s);
    builder.resize(1100, 1600);
    builder.show();
    v2ppSettle();
    // The trends answer is an empty list, so the topic has to be typed in.
    builder.state().setOwnTopic(QStringLiteral("First-time investors"));
    v2ppButton(&builder, "yevo-v2-generate-carousel")->activate();
    v2ppSettle();
    ASSERT_TRUE(builder.state().generating());
    v2ppButton(&builder, "yevo-v2-generate-carousel-cancel")->activate();
    v2ppSettle();
    EXPECT_FALSE(builder.state().generating());
    // The handle is the builder's by now, since its call replaced the one kept from the studio.
    EXPECT_TRUE(sent->isCancelled());
    EXPECT_FALSE(v2ppShows(&builder, QStringLiteral("Writing your slides…")));
    v2ppButton(&builder, "yevo-v2-generate-carousel")->activate();
    v2ppSettle();
    ASSERT_TRUE(builder.state().post());
    // 640 seconds again, this time in one go.
    tick(160);
    EXPECT_TRUE(v2ppShows(&builder, QStringLiteral("Still rendering. Check the content queue later.")));
    const int carouselStalledAt = carouselReads;
    // Ten minutes at one read every 4 seconds make at most 150. The reads must stop there instead
    // of going on through all 160 steps.
    EXPECT_LE(carouselStalledAt, 150);
    v2ppButton(&builder, "yevo-v2-carousel-check-again")->activate();
    clock.runDue();
    v2ppSettle();
    EXPECT_EQ(carouselReads, carouselStalledAt + 1);
    EXPECT_FALSE(v2ppShows(&builder, QStringLiteral("Still rendering. Check the content queue later.")));
    lateCarousel.addResult(carousel);
    lateCarousel.finish();
}

// Pictures of the studio's form and post and of the carousel's picker and result, in both languages and
// themes, where ZELTO_TEST_PICTURES names a folder.
TEST_F(YevoV2PostPagesTest, WritesTheStudioAndCarouselWhenAsked) {
    if (screen_pictures::requestedFolder().isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    YevoTrendTopic topic;
    topic.id = 301;
    topic.topic = QStringLiteral("Dubai rents climb for the sixth quarter");
    topic.angle = QStringLiteral("What tenants renewing this spring should ask for");
    topic.hook = QStringLiteral("Your landlord may not tell you this.");
    topic.suggestedSlideCount = 5;
    YevoV2Post carousel;
    carousel.id = 9;
    carousel.format = YevoPostFormat::carousel;
    carousel.headline = QStringLiteral("Dubai rents: what to ask for");
    carousel.caption = QStringLiteral("Five questions before you renew.");
    carousel.hashtags = {QStringLiteral("#Dubai"), QStringLiteral("#RealEstate")};
    carousel.slides = {v2ppSlide(1, 0, "pending"), v2ppSlide(2, 1, "pending"), v2ppSlide(3, 2, "failed")};
    carousel.slides[0].slideText = QStringLiteral("Rents rose 14 % this year");
    YevoV2Post post;
    post.id = 5;
    post.headline = QStringLiteral("Just listed in Marina Gate");
    post.caption = QStringLiteral("Two bedrooms, sea view, 2.4M.");
    post.callToAction = QStringLiteral("Message us to view it today.");
    post.imageGenerationStatus = QStringLiteral("processing");
    YevoV2PostSources s;
    s.trends = [topic] { return v2ppReady(QList<YevoTrendTopic>{topic}); };
    // The generations are held while the busy pages are shot.
    QPromise<YevoV2Post>* held = nullptr;
    // Takes the pointer by reference, so each round can aim it at a new promise without building
    // the sources again.
    s.generate = [&held](boost::json::object, std::shared_ptr<CancelHandle>) {
        return v2ppHeld(held->future());
    };
    s.generateCarousel = [&held](boost::json::object, std::shared_ptr<CancelHandle>) {
        return v2ppHeld(held->future());
    };
    // The detail cannot be read, so a post or carousel stays as it was generated while its picture
    // is taken.
    s.postDetail = [](std::int64_t) { return v2ppFailing<YevoV2Post>(QStringLiteral("later")); };
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        const QString variant = screen_pictures::variant(std::string_view(language) == "ar", dark);
        auto* studio = new YevoV2StudioPage(YevoBrandProfile{}, {QStringLiteral("facebook")}, nullptr, s);
        screen_pictures::save(studio, {1280, 720}, QStringLiteral("yevo-v2-studio-form-") + variant, true);
        // The same page goes through its states one after another: form, own photo, busy and
        // finished post. Each picture depends on the changes made before it.
        studio->state().setSource(yevo_v2_posts::Source::myPhoto);
        studio->state().setPhotoMode(QStringLiteral("enhance"));
        screen_pictures::save(studio, {1280, 720}, QStringLiteral("yevo-v2-studio-photo-") + variant, true);
        studio->state().setSource(yevo_v2_posts::Source::ai);
        QPromise<YevoV2Post> studioAnswer;
        studioAnswer.start();
        // Has to be set before the generation starts, because the source follows the pointer as
        // soon as it is called.
        held = &studioAnswer;
        (void)studio->state().generate();
        v2ppSettle();
        // Taken while the answer is still held, and scrolled to the end to show the lower part of
        // the page.
        v2ppSaveScrolledDown(studio, QStringLiteral("yevo-v2-studio-busy-") + variant);
        studioAnswer.addResult(post);
        studioAnswer.finish();
        // Lets the page take in the post; without it the next picture could still show the busy
        // form.
        v2ppSettle();
        screen_pictures::save(studio, {1280, 720}, QStringLiteral("yevo-v2-studio-post-") + variant);
        auto* builder = new YevoV2CarouselBuilderPage(YevoBrandProfile{}, {}, nullptr, s);
        // The topics have to arrive first, so that the tap on 301 finds one.
        v2ppSettle();
        builder->state().tapTopic(301);
        screen_pictures::save(builder, {1280, 720}, QStringLiteral("yevo-v2-carousel-picker-") + variant,
                              true);
        QPromise<YevoV2Post> carouselAnswer;
        carouselAnswer.start();
        // Aimed at the builder's own promise, since the studio's has already been finished and
        // cannot hold another call.
        held = &carouselAnswer;
        (void)builder->state().generate();
        v2ppSettle();
        v2ppSaveScrolledDown(builder, QStringLiteral("yevo-v2-carousel-busy-") + variant);
        carouselAnswer.addResult(carousel);
        carouselAnswer.finish();
        v2ppSettle();
        screen_pictures::save(builder, {1280, 720}, QStringLiteral("yevo-v2-carousel-result-") + variant);
    });
    // The rounds have changed the shared theme and language, so both are put back for the tests
    // that follow.
    DesignContext::instance().setDarkMode(false);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

TEST_F(YevoV2PostPagesTest, QueueCardsAndFailurePanel) {
    YevoV2Post carousel;
    carousel.id = 1;
    carousel.format = YevoPostFormat::carousel;
    carousel.headline = QStringLiteral("Seven slides");
    for (int i = 0; i < 7; ++i) {
        // Slides 0 and 1 are done, 2 has failed and 3 to 6 are pending. These places are the ones
        // the strip's icons are checked at below.
        carousel.slides.append(v2ppSlide(10 + i, i, i < 2 ? "done" : i == 2 ? "failed" : "pending"));
    }
    YevoV2Post published;
    published.id = 2;
    published.headline = QStringLiteral("Out already");
    published.imageGenerationStatus = QStringLiteral("completed");
    published.imageUrl = QStringLiteral("https://cdn.example/p.png");
    published.publishStatus = QStringLiteral("published");
    published.publishResults = {{QStringLiteral("facebook"), true, {}}, {QStringLiteral("linkedin"), false, QStringLiteral("Expired")}};

    // The second argument marks the post as being published and the third hides the publish
    // control, as the calls further down show.
    const VirtualCard strip = yevo_v2_queue::cardOf(carousel, false, false, QUrl());
    ASSERT_EQ(strip.strip.size(), 7U);
    EXPECT_EQ(strip.strip.front().size, QSize(84, 84));
    EXPECT_EQ(strip.strip[2].icon, QStringLiteral("priority_high"));
    EXPECT_EQ(strip.strip[3].icon, QStringLiteral("hourglass_empty"));
    EXPECT_TRUE(strip.stripScrolls) << "one row that scrolls sideways";
    // A carousel shows its strip in place of a single large picture.
    EXPECT_FALSE(strip.banner.has_value());
    // The two finished slides out of seven; the failed one is not counted as ready.
    EXPECT_EQ(strip.pills[1].text, QStringLiteral("2/7 rendering"));
    ASSERT_EQ(strip.actions.size(), 1U);
    // Publishing is offered even though two slides of seven are ready.
    EXPECT_TRUE(strip.actions.front().enabled);
    // While it publishes: the disabled button with only its spinner, its name kept.
    const VirtualCardAction publishing = yevo_v2_queue::cardOf(carousel, true, false, QUrl()).actions.front();
    EXPECT_TRUE(publishing.busy);
    EXPECT_FALSE(publishing.enabled);
    EXPECT_EQ(publishing.label, QStringLiteral("Publish"));
    EXPECT_FALSE(strip.actions.front().busy);
    // With the control hidden the action is left out altogether, not just disabled.
    EXPECT_TRUE(yevo_v2_queue::cardOf(carousel, false, true, QUrl()).actions.empty());

    const VirtualCard done = yevo_v2_queue::cardOf(published, false, false, QUrl());
    EXPECT_TRUE(done.actions.empty());
    ASSERT_TRUE(done.banner.has_value());
    EXPECT_EQ(done.banner->size.height(), 150);
    EXPECT_TRUE(done.banner->bare) << "a picture that fails to load shows nothing";
    // The results come after the caption (the pills ahead of the title are the format and the state).
    EXPECT_EQ(done.pills.size(), 2U);
    ASSERT_EQ(done.chips.size(), 2U);
    EXPECT_EQ(done.chips[0].text, QStringLiteral("Facebook"));
    // The card says that the target failed but leaves out the reason, Expired, which the studio's
    // result line does show.
    EXPECT_EQ(done.chips[1].text, QStringLiteral("LinkedIn failed"));

    int loads = 0;
    YevoV2PostSources s;
    s.posts = [&](QString) {
        ++loads;
        // The first load fails and later ones succeed, so one press of the panel's button takes
        // the page from failure to list.
        return loads == 1 ? v2ppFailing<QList<YevoV2Post>>(QStringLiteral("\"id\" must be a number"))
                          : v2ppReady(QList<YevoV2Post>{carousel, published});
    };
    YevoV2QueuePage page({QStringLiteral("facebook")}, nullptr, s);
    page.resize(900, 1400);
    page.show();
    v2ppSettle();
    YevoV2EmptyState* panel = page.findChild<YevoV2EmptyState*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleLabel()->text(), QStringLiteral("Could not load your content"));
    // The message comes from an error, so it must be shown as it stands and not read as markup.
    EXPECT_EQ(panel->messageLabel()->textFormat(), Qt::PlainText);
    panel->actionButton()->activate();
    v2ppSettle();
    // Exactly one more load: the button starts one, and the page adds none of its own.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(page.list()->cards()->rowCount(), 2);
    EXPECT_TRUE(page.list()->isVisibleTo(&page));
    page.grab();  // paints the strip and the banner without a fault
    // Too narrow for the four format chips: their row scrolls sideways instead of squeezing them.
    auto* chipRow = page.findChild<QScrollArea*>(QStringLiteral("yevo-v2-format-row"));
    ASSERT_NE(chipRow, nullptr);
    // Far too narrow for the chips. A scroll range above zero shows that they kept their width and
    // run past the edge.
    chipRow->setFixedWidth(120);
    v2ppSettle();
    EXPECT_GT(chipRow->horizontalScrollBar()->maximum(), 0);
}
