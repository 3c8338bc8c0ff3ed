// The platform connections page offscreen: a centred activity indicator while the first load runs, then
// the three cards in their order (state pill, page name, expiry notice, button), LinkedIn without its
// server set-up dimmed even when connected, the header's Reload as the pull-down's silent reload that
// leaves a connection under way, and pictures in both languages and themes when asked.
#include "services/module_controls_test_support.h"

#include "kivo/indicators/loaders.h"
#include "screens/screen_pictures.h"
#include "screens/zelto_media/v2/yevo_v2_platforms_page.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "support/test_gate.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

using namespace module_controls_test;

namespace {

// A QCoro task starts running as soon as it is called, so this one has its answer before the
// caller awaits it.
template <typename T>
QCoro::Task<T> platformsPageReady(T value) {
    co_return value;
}

// Suspends at the gate, so a load stays under way until the test opens it. The coroutine keeps the
// bare pointer across that wait, so the gate must outlive the task.
template <typename T>
QCoro::Task<T> platformsPageHeld(const TestGate* gate, T value) {
    co_await gate->opened();
    co_return value;
}

// Lets queued work, deferred deletions and short real timers run: 40 turns with a millisecond's
// sleep in each take at least 40 ms.
void platformsPageSettle(int turns = 40) {
    for (int turn = 0; turn < turns; ++turn) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Outside a running event loop, processEvents leaves deleteLater requests waiting. Without
        // this line a widget the page has dropped could still be found by findChildren.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// The expiry date counts from the real clock, while the expired flag is set on its own, so a
// connection can be expired with its date still ahead.
YevoV2Connection platformsPageConnection(const char* platform, const char* status, qint64 secondsAhead,
                                         bool expired = false) {
    YevoV2Connection c;
    c.platform = QString::fromLatin1(platform);
    c.pageName = QStringLiteral("Layla Haddad Properties");
    c.status = QString::fromLatin1(status);
    c.isExpired = expired;
    c.tokenExpiresAt = QDateTime::currentDateTimeUtc().addSecs(secondsAhead).toString(Qt::ISODate);
    return c;
}

// Facebook active with 3 days left, Instagram expired, LinkedIn connected but not set up on the server.
YevoV2PlatformsData platformsPageData() {
    YevoV2PlatformsData data;
    // The extra 600 seconds keep more than 3 days on Facebook when its card is drawn a moment
    // later; with exactly 3 × 86400 the count could fall below 3. Instagram's date is 30 days
    // ahead, so its expired look has to come from the flag.
    data.connections = {platformsPageConnection("facebook", "active", 3 * 86400 + 600),
                        platformsPageConnection("instagram", "active", 30 * 86400, true),
                        platformsPageConnection("linkedin", "active", 40 * 86400)};
    data.linkedinConfigured = false;
    return data;
}

// Label texts come first and pill texts after them, so the list tells what is shown and how often,
// but not the order on the screen.
QStringList platformsPageTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    for (const YevoV2Pill* pill : root->findChildren<YevoV2Pill*>()) {
        if (pill->isVisibleTo(root)) {
            texts.append(pill->text());
        }
    }
    return texts;
}

// The accessible name is part of the condition, so an indicator with another name does not count
// as the page loading.
bool platformsPageSpins(const QWidget* root) {
    for (const ZeltoActivityIndicator* indicator : root->findChildren<ZeltoActivityIndicator*>()) {
        if (indicator->isVisibleTo(root) && indicator->accessibleName() == QStringLiteral("Loading")) {
            return true;
        }
    }
    return false;
}

// Null means the button does not exist, which the tests read as the cards not being built. A
// hidden button would still be returned.
YevoV2Button* platformsPageButton(const QWidget* root, const char* platform) {
    return root->findChild<YevoV2Button*>(QStringLiteral("yevo-v2-connect-") + QString::fromLatin1(platform));
}

class YevoV2PlatformsPageTest : public ModuleControlsFixture {
protected:
    YevoV2PlatformsPageTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }

    // Held tasks keep this member's address. A page that is a local of the test body is destroyed
    // before the fixture, so the gate outlasts it.
    TestGate gate;
    // Read when a load starts, so changing it affects the next load and not one already waiting at
    // the gate.
    bool hold = true;
    int loads = 0;
    QList<QUrl> opened;

    YevoV2PlatformsSources sources() {
        YevoV2PlatformsSources s;
        s.platforms = [this] {
            // Counted before the task is made, so a load still held at the gate is included.
            ++loads;
            return hold ? platformsPageHeld(&gate, platformsPageData())
                        : platformsPageReady(platformsPageData());
        };
        // The platform is ignored and the same address comes back for all of them. It is https
        // with a host, so it passes the address check and reaches openUrl.
        s.connectStart = [](QString) {
            YevoConnectStartData data;
            data.authorizationUrl = QStringLiteral("https://www.facebook.example/dialog/oauth?state=s1");
            return platformsPageReady(data);
        };
        s.canOpen = [](QString) { return platformsPageReady(true); };
        s.openUrl = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        return s;
    }
};

}  // namespace

TEST_F(YevoV2PlatformsPageTest, SpinsWhileLoadingThenShowsTheThreeCards) {
    YevoV2PlatformsPage page(nullptr, sources());
    page.resize(1280, 1400);
    page.show();
    platformsPageSettle();
    EXPECT_TRUE(platformsPageSpins(&page)) << "the first load shows a centred activity indicator";
    EXPECT_EQ(platformsPageButton(&page, "facebook"), nullptr);
    EXPECT_TRUE(platformsPageTexts(&page).contains(QStringLiteral("Connected accounts")));

    // The load was held until here, so the checks above saw the waiting page and those below see
    // the same load finished.
    gate.open();
    platformsPageSettle();
    EXPECT_FALSE(platformsPageSpins(&page));
    const QStringList texts = platformsPageTexts(&page);
    for (const char* shown :
         {"Publish to your Facebook Page feed.",
          "Publish posts and carousels to your Instagram Professional account.",
          "LinkedIn is not set up on the server yet — ask your admin to add the LinkedIn app credentials.",
          "Expires in 3 days — reconnect soon to avoid failed posts.", "Connected", "Expired"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    }
    // The set-up notice takes the place of LinkedIn's usual description, so the two must not
    // appear together.
    EXPECT_FALSE(texts.contains(QStringLiteral("Publish to your personal LinkedIn feed.")));
    // The three connections carry the same page name. Instagram's is left out because it is
    // expired, which leaves two.
    EXPECT_EQ(texts.count(QStringLiteral("Layla Haddad Properties")), 2)
        << "active Facebook and LinkedIn only";

    YevoV2Button* facebook = platformsPageButton(&page, "facebook");
    YevoV2Button* instagram = platformsPageButton(&page, "instagram");
    YevoV2Button* linkedin = platformsPageButton(&page, "linkedin");
    ASSERT_TRUE(facebook && instagram && linkedin);
    EXPECT_EQ(facebook->label(), QStringLiteral("Reconnect"));
    EXPECT_TRUE(facebook->isOutlined());
    EXPECT_EQ(instagram->label(), QStringLiteral("Connect Instagram"));
    EXPECT_FALSE(instagram->isOutlined());
    EXPECT_FALSE(linkedin->enabledForTaps()) << "LinkedIn without its server set-up does nothing";
    // A widget's own position is relative to its parent, so both buttons are mapped to the page
    // before their heights are compared.
    EXPECT_LT(facebook->mapTo(&page, QPoint()).y(), instagram->mapTo(&page, QPoint()).y());
    EXPECT_LT(instagram->mapTo(&page, QPoint()).y(), linkedin->mapTo(&page, QPoint()).y());
}

TEST_F(YevoV2PlatformsPageTest, TheHeadersReloadIsASilentLoadThatLeavesAConnectionUnderWay) {
    hold = false;
    YevoV2PlatformsPage page(nullptr, sources());
    page.resize(1280, 1400);
    page.show();
    platformsPageSettle();
    ASSERT_EQ(loads, 1);
    ASSERT_NE(platformsPageButton(&page, "instagram"), nullptr);
    platformsPageButton(&page, "instagram")->activate();
    platformsPageSettle();
    // One opened address shows that the connection got as far as the browser. It is still under
    // way afterwards, hence the busy button.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(platformsPageButton(&page, "instagram")->isBusy());

    auto* scaffold = page.findChild<YevoV2Scaffold*>();
    ASSERT_NE(scaffold, nullptr);
    // The first load has already finished, so this holds the second one alone and leaves time to
    // look at the page in the middle of a reload.
    hold = true;
    scaffold->refresh();
    platformsPageSettle();
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(page.state().loading()) << "silent: the cards stay while it loads";
    EXPECT_NE(platformsPageButton(&page, "facebook"), nullptr);
    gate.open();
    platformsPageSettle();
    EXPECT_FALSE(scaffold->refreshing());
    // New data has arrived by now. Replacing the cards must not clear the connection under way, or
    // the button would stop being busy before the user returns.
    EXPECT_EQ(page.state().connecting(), QStringLiteral("instagram"));
    EXPECT_TRUE(platformsPageButton(&page, "instagram")->isBusy());
}

// Pictures of the loaded page, in both languages and themes, where ZELTO_TEST_PICTURES names a folder.
TEST_F(YevoV2PlatformsPageTest, WritesThePageWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    hold = false;
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        // Wrapping the pointer in a QByteArray compares the characters; comparing two plain char
        // pointers would compare addresses.
        const bool arabic = QByteArray(language) == "ar";
        auto* page = new YevoV2PlatformsPage(nullptr, sources());
        // The load has to finish before the picture is taken, or the picture could show the
        // activity indicator instead of the cards.
        platformsPageSettle();
        screen_pictures::save(page, {1280, 720},
                              QStringLiteral("yevo-v2-platforms-") + screen_pictures::variant(arabic, dark));
    });
}
