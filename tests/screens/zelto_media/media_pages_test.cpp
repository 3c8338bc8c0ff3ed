// The media hub and the brand studio offscreen: the hero while loading and after (brand name, status,
// five colour dots, the set-up button), the YEVO card hidden or blocked by its control and rebuilt when
// the control changes, the compact cards, and the studio's tools and panels (badge fields, the logo
// switch's hint, the AI panel's hint and button, the busy label on the canvas).
#include "services/module_controls_test_support.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "screens/zelto_media/brand_canvas_view.h"
#include "screens/zelto_media/brand_studio_page.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/zelto_media_hub_page.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QBuffer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QThread>

#include <gtest/gtest.h>

using namespace module_controls_test;

namespace {

// Finished as soon as it is called, so a page built on it never waits for its data. Tests that
// need to see the loading state use `pagesLater` instead.
template <typename T>
QCoro::Task<T> pagesReady(T value) {
    co_return value;
}

// The overview once the test opens the gate.
QCoro::Task<YevoOverviewData> pagesLater(std::shared_ptr<QPromise<void>> gate, YevoOverviewData data) {
    // The coroutine's frame owns a share of the gate and its own copy of the data, so both survive
    // the suspension. It goes on only after the test calls `finish` and the event loop has turned.
    QFuture<void> opened = gate->future();
    co_await opened;
    co_return data;
}

// Runs a fixed number of turns and checks no condition. Callers pass more turns where a load has
// to finish and the page has to be rebuilt after it.
void pagesSettle(int turns = 30) {
    for (int turn = 0; turn < turns; ++turn) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // `processEvents` alone does not deliver deferred deletions outside a running event loop.
        // Without this line, widgets replaced through `deleteLater` would stay children of the
        // page and be found by the searches below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// Matches the whole text, in plain labels and in clamped ones. `isVisibleTo` asks whether anything
// between the widget and the root is hidden, so text on a hidden panel does not count.
bool showsText(const QWidget* root, const QString& text) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root)) {
            return true;
        }
    }
    for (const ClampedText* clamped : root->findChildren<ClampedText*>()) {
        if (clamped->text() == text && clamped->isVisibleTo(root)) {
            return true;
        }
    }
    return false;
}

YevoOverviewData alWahaOverview(int colours) {
    YevoOverviewData data;
    data.profile.accountType = QStringLiteral("company");
    data.profile.companyName = QStringLiteral(" Al Waha Properties ");
    data.profile.onboardingCompleted = true;
    for (int i = 0; i < colours; ++i) {
        // `arg` replaces all three places at once: i = 0 gives "#101010" and i = 6 gives
        // "#707070". The number keeps two digits up to i = 8, so use at most nine colours.
        data.profile.brandColors.append(QStringLiteral("#%1%1%1").arg(10 + i * 10));
    }
    return data;
}

class MediaPagesTest : public ModuleControlsFixture {
protected:
    // The tests compare English texts, so the language is set before any page is built.
    MediaPagesTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    std::unique_ptr<ZeltoMediaHubLandingPage> hub(MediaHubSources sources) {
        auto page = std::make_unique<ZeltoMediaHubLandingPage>(nullptr, std::move(sources));
        page->resize(900, 1400);
        page->show();
        return page;
    }
    // Answers at once with a copy of the data and has no bytes for any address, so no logo ever
    // loads. Tests replace single members when they need another answer.
    static MediaHubSources loaded(YevoOverviewData data) {
        MediaHubSources s;
        s.overview = [data] { return pagesReady(data); };
        s.fetchBytes = [](QString) { return pagesReady(std::optional<QByteArray>()); };
        return s;
    }
};

TEST_F(MediaPagesTest, HeroShowsLoadingThenTheBrandWithFiveColours) {
    auto gate = std::make_shared<QPromise<void>>();
    // Started but not finished, the promise holds the overview back so that the loading hero can
    // be inspected.
    gate->start();
    MediaHubSources sources = loaded({});
    const YevoOverviewData data = alWahaOverview(7);
    sources.overview = [gate, data] { return pagesLater(gate, data); };
    auto page = hub(sources);
    pagesSettle();
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Loading your brand…")));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("ZELTO Media Studio")));
    // The button must not appear while the profile is still unknown, only once a load has shown
    // that it is needed.
    EXPECT_EQ(page->findChild<ZeltoLiquidButton*>(QStringLiteral("media-hub-set-up")), nullptr);
    gate->finish();
    pagesSettle(80);
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Al Waha Properties")));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Brand profile ready")));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Brand colors")));
    // Seven colours were sent and five are kept.
    EXPECT_EQ(page->state().brandColors().size(), 5);
    // Still no button, this time because the profile says that onboarding is completed.
    EXPECT_EQ(page->findChild<ZeltoLiquidButton*>(QStringLiteral("media-hub-set-up")), nullptr);
}

TEST_F(MediaPagesTest, AFailedLoadFallsBackSilentlyWithTheSetUpButton) {
    MediaHubSources sources = loaded({});
    sources.overview = [] {
        // The inner lambda is called on the spot and captures nothing, so its coroutine does not
        // depend on a closure that is already gone. Its unreachable `co_return` makes it a
        // coroutine and keeps the exception in the task.
        return []() -> QCoro::Task<YevoOverviewData> {
            throw std::runtime_error("offline");
            co_return YevoOverviewData{};
        }();
    };
    auto page = hub(sources);
    pagesSettle(60);
    // The failure must end the loading state as well; otherwise the hero would go on showing its
    // loading text.
    EXPECT_FALSE(page->state().loading());
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("ZELTO Media Studio")));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Finish your brand brief to personalize everything")));
    EXPECT_FALSE(showsText(page.get(), QStringLiteral("Brand colors")));
    EXPECT_NE(page->findChild<ZeltoLiquidButton*>(QStringLiteral("media-hub-set-up")), nullptr);
}

TEST_F(MediaPagesTest, TheYevoCardFollowsItsControlWhileTheHubIsOpen) {
    auto page = hub(loaded(alWahaOverview(2)));
    pagesSettle(40);
    // Searches anew on every call, because a change of the control rebuilds the cards and pointers
    // from an earlier search may no longer be valid. The titles come in child order, so the
    // comparisons also check the cards' order.
    const auto cardTitles = [&] {
        QStringList titles;
        for (const HubOptionCard* card : page->findChildren<HubOptionCard*>()) {
            if (card->isVisibleTo(page.get())) {
                titles.append(card->accessibleName());
            }
        }
        return titles;
    };
    EXPECT_EQ(cardTitles(), (QStringList{QStringLiteral("YEVO — Social Autopilot"), QStringLiteral("Brand Studio"),
                                         QStringLiteral("ZELTO Media by Tamso")}));
    // A served answer takes effect only after `refreshNow`, and the hub needs turns of the event
    // loop to rebuild. Hidden removes the card and leaves the other two in their order.
    serve(R"([{"module_key":"zelto_media.yevo.card","status":"hidden"}])");
    refreshNow();
    pagesSettle();
    EXPECT_EQ(cardTitles(), (QStringList{QStringLiteral("Brand Studio"), QStringLiteral("ZELTO Media by Tamso")}));
    serve(R"([{"module_key":"zelto_media.yevo.card","status":"maintenance"}])");
    refreshNow();
    pagesSettle();
    // Maintenance differs from hidden: the card keeps its place among the three, but its gate
    // reports it as blocked.
    EXPECT_EQ(cardTitles().size(), 3);
    ZeltoModuleGate* gate = page->findChild<ZeltoModuleGate*>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->outcome(), GateOutcome::blocked);
}

TEST_F(MediaPagesTest, OptionCardsAreCompactBelow360) {
    HubOptionCard::Content content{QStringLiteral("Brand Studio"), QStringLiteral("Edit · Brand · Export"),
                                   QStringLiteral("Turn any photo into a branded post."),
                                   {QStringLiteral("Logo")}, QStringLiteral("Open Brand Studio"), QColor(0xFF5A1F)};
    HubOptionCard card(content);
    // Shown before it is resized, because Qt holds back a hidden widget's resize event until it is
    // shown, and the layout choice would not follow the new width.
    card.show();
    card.resize(359, 400);
    EXPECT_TRUE(card.compact());
    // The limit itself belongs to the full layout: 359 is compact and 360 is not.
    card.resize(360, 400);
    EXPECT_FALSE(card.compact());
}

TEST_F(MediaPagesTest, TheLoaderOffersCancelOnlyWhenCancellable) {
    int cancelled = 0;
    YevoFullscreenLoader cancellable(QStringLiteral("Generating"), QStringLiteral("One moment"),
                                     {QStringLiteral("Caption"), QStringLiteral("Image")}, true, [&] { ++cancelled; });
    cancellable.show();
    // The return type is spelled out because the two returns differ, a button pointer and
    // `nullptr`, and could not be deduced together.
    const auto cancelButton = [](QWidget* root) -> GlassButton* {
        for (GlassButton* button : root->findChildren<GlassButton*>()) {
            if (button->label() == QStringLiteral("Cancel")) {
                return button;
            }
        }
        return nullptr;
    };
    GlassButton* cancel = cancelButton(&cancellable);
    ASSERT_NE(cancel, nullptr);
    cancel->activate();
    EXPECT_EQ(cancelled, 1);
    // One pill for each step passed in: Caption and Image.
    EXPECT_EQ(cancellable.findChildren<InfoPill*>().size(), 2);
    // No cancel callback is given here, so the loader must not offer a button that would have
    // nothing to call.
    YevoFullscreenLoader fixed(QStringLiteral("Generating"), {}, {}, false, {});
    EXPECT_EQ(cancelButton(&fixed), nullptr);
}

class BrandStudioPageTest : public MediaPagesTest {
protected:
    std::unique_ptr<BrandStudioPage> studio(std::optional<YevoBrandProfile> profile) {
        // Only the sources these tests reach are filled in. Editing, saving and sharing have none,
        // so a test that presses Run AI edit or exports has to add them first.
        BrandStudioSources s;
        s.overview = [] { return pagesReady(YevoOverviewData{}); };
        s.fetchBytes = [](QString) { return pagesReady(std::optional<QByteArray>()); };
        s.pickImage = [] { return pagesReady(std::optional<QByteArray>()); };
        s.nowMs = [] { return qint64{1}; };
        auto page = std::make_unique<BrandStudioPage>(std::move(profile), std::nullopt, nullptr, s);
        page->resize(1200, 900);
        page->show();
        pagesSettle();
        return page;
    }
    // Looks among the select chips first and then among the choice tiles, so one helper serves the
    // tools and the options inside a panel.
    static void chip(QWidget* root, const QString& label) {
        for (SelectChip* chip : root->findChildren<SelectChip*>()) {
            if (chip->label() == label && chip->isVisibleTo(root)) {
                chip->activate();
                pagesSettle(4);
                // Leaves straight after the activation: settling may delete the widgets of a
                // replaced panel, and the rest of this list could then point at them.
                return;
            }
        }
        for (YevoChoiceTile* tile : root->findChildren<YevoChoiceTile*>()) {
            if (tile->title() == label && tile->isVisibleTo(root)) {
                tile->activate();
                pagesSettle(4);
                return;
            }
        }
        // Records a failure without stopping the test, so the expectations that follow still run
        // and may fail as a consequence.
        ADD_FAILURE() << "no chip " << label.toStdString();
    }
};

TEST_F(BrandStudioPageTest, ToolsSwitchPanelsAndTheBadgeFieldsFollowTheBadge) {
    auto page = studio(std::nullopt);
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Add a photo to start")));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Source image")));
    // Seven tool tiles, each its icon over its label; only the active tool's is selected.
    const auto tools = [&] {
        QWidget* row = page->findChild<QWidget*>(QStringLiteral("brand-studio-tools"));
        return row == nullptr ? QList<YevoChoiceTile*>() : row->findChildren<YevoChoiceTile*>();
    };
    ASSERT_EQ(tools().size(), 7);
    QStringList icons;
    for (const YevoChoiceTile* tile : tools()) {
        icons.append(tile->icon());
        // Source is the tool the studio opens with, so every other tile has to be unselected.
        EXPECT_EQ(tile->isSelected(), tile->title() == QStringLiteral("Source"));
    }
    EXPECT_EQ(icons, (QStringList{QStringLiteral("image"), QStringLiteral("aspect_ratio"), QStringLiteral("palette"),
                                  QStringLiteral("sell"), QStringLiteral("title"), QStringLiteral("tune"),
                                  QStringLiteral("auto_fix_high")}));
    chip(page.get(), QStringLiteral("Badge"));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("Listing badge")));
    // Counts the text fields that can be seen, not those that exist, so it holds whether a panel
    // hides its fields or removes them.
    const auto fields = [&] {
        int shown = 0;
        for (const GlassTextField* field : page->findChildren<GlassTextField*>()) {
            shown += field->isVisibleTo(page.get()) ? 1 : 0;
        }
        return shown;
    };
    // The studio opens without a post and so starts with the just listed badge, which has details
    // to fill in; None has no use for the three fields.
    EXPECT_EQ(fields(), 3);
    chip(page.get(), QStringLiteral("None"));
    EXPECT_EQ(fields(), 0);
    chip(page.get(), QStringLiteral("Sold"));
    EXPECT_EQ(fields(), 3);

    chip(page.get(), QStringLiteral("Brand"));
    bool hinted = false;
    for (const KivoSwitchRow* row : page->findChildren<KivoSwitchRow*>()) {
        // Looks for a row that is both disabled and off. The stored setting may still be on, so
        // the row has to show whether a logo is really drawn.
        hinted = hinted || (!row->isEnabled() && !row->value());
    }
    EXPECT_TRUE(hinted);  // no logo: the watermark switch is off and disabled with its hint

    chip(page.get(), QStringLiteral("AI Edit"));
    EXPECT_TRUE(showsText(page.get(), QStringLiteral("AI edit")));
    auto* instructions = page->findChild<QPlainTextEdit*>(QStringLiteral("brand-studio-ai-instructions"));
    ASSERT_NE(instructions, nullptr);
    EXPECT_EQ(instructions->placeholderText(), QStringLiteral("Optional instructions for the AI"));
    chip(page.get(), QStringLiteral("Background · Replace the backdrop"));
    // Searched again because choosing an operation may rebuild the panel, and `chip` has already
    // let deferred deletions run. The pointer from before must not be used here.
    instructions = page->findChild<QPlainTextEdit*>(QStringLiteral("brand-studio-ai-instructions"));
    EXPECT_TRUE(instructions->placeholderText().startsWith(QStringLiteral("Describe the new background")));
    auto* run = page->findChild<ZeltoLiquidButton*>(QStringLiteral("brand-studio-run-ai"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->accessibleName(), QStringLiteral("Run AI edit"));
}

TEST_F(BrandStudioPageTest, TheCanvasIsAtMost460WideAtTheFormatsAspect) {
    auto page = studio(std::nullopt);
    BrandCanvasView* canvas = page->canvas();
    // The page is 1200 wide, yet the canvas stops at 460; at 4:5 its height is 460 × 5 / 4 = 575.
    EXPECT_EQ(canvas->canvasRect().width(), 460);
    EXPECT_EQ(canvas->canvasRect().height(), 575);
    // The state has to know the width the view laid out, because it sizes the preview from it and
    // cannot capture an export while the width is 0.
    EXPECT_DOUBLE_EQ(page->state().canvasWidth(), 460);
    page->state().setFormat(QStringLiteral("16:9"));
    pagesSettle();
    // 460 × 9 / 16 is 258.75, rounded to 259. The format was changed on the state, so this also
    // shows that the view follows it.
    EXPECT_EQ(canvas->canvasRect().height(), 259);
}

TEST_F(BrandStudioPageTest, TheWholePageStandsBehindItsControl) {
    // Served before the page is built, so the gate is closed from its first moment and not only
    // after a change.
    serve(R"([{"module_key":"zelto_media.yevo.brand_studio","status":"maintenance"}])");
    refreshNow();
    std::unique_ptr<QWidget> gated(BrandStudioPage::gated(std::nullopt, std::nullopt, nullptr));
    auto* gate = qobject_cast<ZeltoModuleScreenGate*>(gated.get());
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->showsChild());
    serve(R"([])");
    refreshNow();
    pagesSettle();
    // An empty list lifts the restriction. The same gate object is asked again, so it has to let
    // its child appear in place, without the screen being opened anew.
    EXPECT_TRUE(gate->showsChild());
}

}  // namespace
