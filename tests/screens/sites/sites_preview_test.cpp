// The site preview: which links open (https; http only to this computer), the one opening after the
// first frame, the notice when the browser does not open, and the copy.
#include "sites_screens_support.h"

#include "screens/sites/sites_preview_screen.h"
#include "screens/sites/sites_preview_state.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/liquid_button.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QUrl>

#include <gtest/gtest.h>

using namespace sites_screens_tests;

// Exercises the site preview at three levels: the link rule on its own, the state object with a
// lambda in place of the browser, and the whole page. Page tests call show() and then pump()
// before they look, since the opening follows the first frame. One page test lets the opening go
// through the fake platform's URL launcher, and the others pass their own opener as the last
// constructor argument. Openers that count use static locals, which each such test resets first.
TEST(SitesPreviewRules, OnlySecureLinksOrThisComputersOpen) {
    const struct {
        const char* text;
        const char* shown;  // nullptr: refused
    } cases[] = {
        {"  https://alwaha.zelto.site/sites/al-waha?token=1  ", "https://alwaha.zelto.site/sites/al-waha?token=1"},
        {"HTTPS://Preview.Example/p", "https://preview.example/p"},
        {"http://127.0.0.1:8787/preview/abc", "http://127.0.0.1:8787/preview/abc"},
        {"http://localhost:9/p", "http://localhost:9/p"},
        {"http://alwaha.example/p", nullptr},
        {"ftp://alwaha.example/p", nullptr},
        {"https:///no-host", nullptr},
        {"", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        const auto uri = sites_preview::previewUri(QString::fromLatin1(c.text));
        if (c.shown == nullptr) {
            EXPECT_FALSE(uri.has_value()) << c.text;
        } else {
            // Stops the test here when there is no value, because the next line dereferences the
            // optional.
            ASSERT_TRUE(uri.has_value()) << c.text;
            EXPECT_EQ(uri->toString(), QString::fromLatin1(c.shown)) << c.text;
        }
    }
}

TEST(SitesPreviewState, ARefusedOpeningLeavesTheNoticeUntilALaterOneOpens) {
    // Static locals can be used in the opener without a capture. They keep their values when the
    // test is repeated in one process, hence the assignments that follow.
    static bool answer = false;
    static int openings = 0;
    openings = 0;
    answer = false;
    SitesPreviewState state(QStringLiteral("https://p.example/x"), [](const QUrl&) {
        ++openings;
        return answer;
    });
    EXPECT_EQ(state.openLabel(), QStringLiteral("Open preview"));
    state.openExternal();
    EXPECT_EQ(state.title(), QStringLiteral("Open the website preview"));
    EXPECT_EQ(state.notice(), std::optional<QString>(QStringLiteral("The browser did not open. Copy the preview link and open it manually.")));
    EXPECT_EQ(state.openLabel(), QStringLiteral("Open again"));
    // The same state object is tried again, now with an opener that succeeds. The earlier refusal
    // must not block the retry, and success has to clear the notice.
    answer = true;
    state.openExternal();
    EXPECT_EQ(state.title(), QStringLiteral("Preview opened in your browser"));
    EXPECT_FALSE(state.notice().has_value());
    EXPECT_EQ(openings, 2);

    // An opener that throws counts as a refusal: openExternal() must swallow the exception, leave
    // opened() false and put up the notice.
    SitesPreviewState throwing(QStringLiteral("https://p.example/x"), [](const QUrl&) -> bool { throw std::runtime_error("no"); });
    throwing.openExternal();
    EXPECT_FALSE(throwing.opened());
    EXPECT_TRUE(throwing.notice().has_value());
}

TEST(SitesPreviewPage, OpensOnceAfterTheFirstFrameThroughTheBrowserAndCopiesTheTrimmedLink) {
    FakeSites fake;
    SitesPreviewScreen screen(QStringLiteral("Al Waha"), QStringLiteral(" https://p.example/x "));
    screen.show();
    pump();
    const QList<QUrl>& opened = fake.platform.urlLauncher().launched();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://p.example/x"));
    pump();
    EXPECT_EQ(opened.size(), 1) << "once, not on every frame";
    auto* open = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("zelto-sites-open-external-preview"));
    ASSERT_NE(open, nullptr);
    // The label changes after the first attempt, whether it succeeded as here or was refused as in
    // the state test.
    EXPECT_EQ(open->accessibleName(), QStringLiteral("Open again"));
    EXPECT_EQ(open->icon(), QStringLiteral("open_in_new"));
    // The confirmation is the application toast, shown for 4 s rather than its usual time.
    QObject toastHost;
    // Starts from an empty toast center, so the toast checked below comes from copyLink().
    toasts::center().clear();
    toasts::center().setToastContext(&toastHost);
    screen.copyLink();
    EXPECT_EQ(fake.platform.clipboard().text(), QStringLiteral("https://p.example/x"));
    ASSERT_TRUE(toasts::center().appToast().has_value());
    EXPECT_EQ(toasts::center().appToast()->message, QStringLiteral("Preview link copied"));
    EXPECT_EQ(toasts::center().appToast()->life, std::chrono::milliseconds(4000));
    // Drops the toast while toastHost, a local of this test, still exists.
    toasts::center().clear();
}

// A link longer than the box holds stays within two lines and is still there whole to select.
TEST(SitesPreviewPage, ALongLinkIsHeldToTwoLines) {
    FakeSites fake;
    // 418 characters in all, 18 for the start of the address and 400 for the run of letters, with
    // no space at which to wrap.
    const QString link = QStringLiteral("https://p.example/") + QString(400, u'a');
    SitesPreviewScreen screen(QStringLiteral("Al Waha"), link, nullptr, [](const QUrl&) { return true; });
    screen.resize(700, 700);
    screen.show();
    pump();
    auto* box = screen.findChild<QPlainTextEdit*>(QStringLiteral("sites_preview_link"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), link);
    EXPECT_TRUE(box->isReadOnly());
    // The height may exceed two text lines by at most 2 pixels: with a line spacing of 15 the box
    // must be 30 to 32 high.
    EXPECT_LE(box->height(), 2 * box->fontMetrics().lineSpacing() + 2);
    EXPECT_GE(box->height(), 2 * box->fontMetrics().lineSpacing());
}

TEST(SitesPreviewPage, AnInvalidLinkShowsTheNotYetStateAndOpensNothing) {
    static int openings = 0;
    openings = 0;
    SitesPreviewScreen screen(QStringLiteral("Al Waha"), QStringLiteral("ftp://p.example"), nullptr, [](const QUrl&) {
        ++openings;
        return true;
    });
    screen.show();
    pump();
    EXPECT_EQ(openings, 0);
    // For a refused link the button is left out of the page, not merely disabled.
    EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("sites_preview_open_in_browser")), nullptr);
    bool shown = false;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        shown = shown || label->text() == QStringLiteral("Preview link is not available yet. Save your site and try again.");
    }
    EXPECT_TRUE(shown);
    EXPECT_NE(screen.findChild<ZsErrorState*>(), nullptr) << "the builder's error view, its Retry closing the page";
}
