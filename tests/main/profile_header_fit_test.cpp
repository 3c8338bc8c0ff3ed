// The profile header keeps to the window at the desktop sizes: the line under the user's name shows
// whole, or cut with "…" with its full text as tooltip and accessible description, and never widens
// the page past the window's edge.
#include "screens/deals_list_support.h"

#include "kivo/pages/clamped_text.h"
#include "screens/profile/provider_profile_fragment.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace deals_tests;

// Builds the provider profile page for a signed-in account in a window of fixed size and measures
// the line that shows the account's email. Each case pairs a window size with an address, which is
// patched into the account's JSON before sign-in. After the layout has settled, the test checks
// the page's width, the line's place in the window and its text.
struct Case {
    QSize window;
    const char* email;
};

class ProfileHeaderFit : public ProfileAreaFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ProfileHeaderFit, SubtitleShowsWholeOrElidedWithItsText) {
    const QString email = QString::fromUtf8(GetParam().email);
    std::string json = account_tests::kAccount;
    json.replace(json.find("sara@zelto.test"), 15, GetParam().email);
    signIn(json);
    QWidget window;
    window.resize(GetParam().window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* profile = new ProviderProfileFragment(&window, true);
    layout->addWidget(profile);
    window.show();
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        // processEvents alone leaves deleteLater requests pending here, so they are delivered by
        // hand and replaced widgets do not linger in the measured page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto* scroller = profile->findChild<QScrollArea*>(QStringLiteral("profile_scroller"));
    ASSERT_NE(scroller, nullptr);
    EXPECT_LE(scroller->widget()->width(), scroller->viewport()->width());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());

    auto* subtitle = profile->findChild<ClampedText*>(QStringLiteral("profile_subtitle"));
    ASSERT_NE(subtitle, nullptr);
    // The line's rectangle is moved into window coordinates, since its own position is relative to
    // its parent.
    const QRect inWindow(subtitle->mapTo(&window, QPoint(0, 0)), subtitle->size());
    EXPECT_TRUE(window.rect().contains(inWindow));
    EXPECT_GE(subtitle->height(), QFontMetrics(subtitle->font()).height());
    const QStringList shown = subtitle->visibleLines();
    ASSERT_EQ(shown.size(), 1);
    // An address longer than the header is wide is cut with "…"; a short one shows whole.
    if (email.size() > 100) {
        EXPECT_TRUE(shown.front().endsWith(QChar(0x2026))) << shown.front().toStdString();
    } else {
        EXPECT_EQ(shown.front(), email);
    }
    // Tooltip and description must hold the full address in both cases, also when nothing was cut.
    EXPECT_EQ(subtitle->toolTip(), email);
    EXPECT_EQ(subtitle->accessibleDescription(), email);
}

// Both window sizes get the 15-character address and one far above 100 characters, so each size
// runs both branches; the wider window gets the longer address.
INSTANTIATE_TEST_SUITE_P(
    DesktopSizes, ProfileHeaderFit,
    ::testing::Values(Case{QSize(1280, 720), "sara@zelto.test"}, Case{QSize(1440, 900), "sara@zelto.test"},
                      Case{QSize(1280, 720), "sara.haddad.senior.property.consultant.downtown.dubai.marina.business.bay.jumeirah.lakes.towers@"
                                             "alwaha-real-estate-brokers-and-property-management-international-holdings-"
                                             "and-investments-group.example"},
                      Case{QSize(1440, 900), "sara.haddad.senior.property.consultant.downtown.dubai.marina.business.bay.jumeirah.lakes.towers."
                                             "palm.jumeirah.and.arabian.ranches.office@alwaha-real-estate-brokers-and-"
                                             "property-management-international-holdings-and-investments-group.example"}));

}  // namespace
