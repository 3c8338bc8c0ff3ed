// What's new once per version, the release welcome once per tag, its Arabic-Indic digits and the
// confetti's worked example.
#include "locale/qstring_printer.h"
#include "locale/ui_copy.h"
#include "models/whats_new/zelto_whats_new_model.h"
#include "platform/platform_services.h"
#include "services/guide/release_notes_rules.h"
#include "support/fakes/fake_platform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks which releases count as already announced, against preferences held in a fake platform,
// and pins the numbers and wording the announcements use. The fixture installs the fake registry
// globally for the life of one test, so the rules' free functions and the test's own reads meet in
// the same preference store. Seen state runs through a cycle: unseen, marked, then read back both
// through the rule and through the raw key. The confetti and wording tests need no fixture and
// compare returned values directly.
class ReleaseNotes : public ::testing::Test {
protected:
    ReleaseNotes() { platform_services::setRegistry(&platform.registry()); }
    // The member platform is destroyed after this body, so the global pointer is cleared while the
    // registry still exists.
    ~ReleaseNotes() override { platform_services::setRegistry(nullptr); }
    fakes::FakePlatform platform;
};

TEST_F(ReleaseNotes, WhatsNewIsSeenOncePerVersion) {
    EXPECT_EQ(zelto_whats_new::currentRelease().items.size(), 7);
    EXPECT_FALSE(whats_new_rules::seenCurrent());
    ASSERT_TRUE(platform.preferences().setText(QStringLiteral("zelto_whats_new_seen_version_v1"), QStringLiteral("2.6.21")));
    // The rule compares the stored text with the current version, 2.6.22; a mere presence check
    // would take 2.6.21 for seen.
    EXPECT_FALSE(whats_new_rules::seenCurrent()) << "another version";
    whats_new_rules::markSeen();
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("zelto_whats_new_seen_version_v1")), QStringLiteral("2.6.22"));
    EXPECT_TRUE(whats_new_rules::seenCurrent());
    EXPECT_EQ(zelto_whats_new::mediaPath(zelto_whats_new::currentRelease().items[0], true),
              QStringLiteral("assets/modules/how_to.png"));
}

TEST_F(ReleaseNotes, WelcomeOncePerTagAndItsDigits) {
    EXPECT_FALSE(release_welcome_rules::seen());
    EXPECT_TRUE(release_welcome_rules::markSeen());
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("zelto_release_celebration_seen_v1")),
              QStringLiteral("zelto-v2-26.10"));
    EXPECT_TRUE(release_welcome_rules::seen());
    EXPECT_EQ(release_welcome_rules::number(150, false), QStringLiteral("150"));
    // Digits are replaced one for one in the same order: 4, 2, 0 become ٤, ٢, ٠.
    EXPECT_EQ(release_welcome_rules::number(420, true), QStringLiteral("٤٢٠"));
    EXPECT_EQ(release_welcome_rules::number(120, true), QStringLiteral("١٢٠"));
}

TEST(ReleaseWelcomeConfetti, WorkedExample) {
    // Both ends of the progress range, 0 and 1, give no pieces.
    EXPECT_TRUE(release_welcome_rules::confetti(0, 400, 600).isEmpty());
    EXPECT_TRUE(release_welcome_rules::confetti(1, 400, 600).isEmpty());
    const auto pieces = release_welcome_rules::confetti(0.5, 400, 600);
    ASSERT_EQ(pieces.size(), 34);
    // Scales the sideways spread: sin(1.0996) is about 0.891, so piece 0 lands at 24 × 0.891 + 200
    // = 221.4 and piece 1 at 200 - 95.04 × 0.891 = 115.3, on the other side of the middle of a
    // 400-wide area.
    const double s = std::sin(0.5 * M_PI * 0.7);
    EXPECT_NEAR(pieces[0].centre.x(), 24 * s + 200, 1e-9);
    // At this progress the drop is a quarter of the piece's own travel: 97.5 + 18 = 115.5 here,
    // 103.5 + 18 = 121.5 for piece 1.
    EXPECT_NEAR(pieces[0].centre.y(), 390 * 0.25 + 18, 1e-9);
    EXPECT_NEAR(pieces[0].rotation, 2.5, 1e-9);
    EXPECT_EQ(pieces[0].colour, 0);
    EXPECT_NEAR(pieces[1].centre.x(), -(0.37 * 400 * 0.48 + 24) * s + 200, 1e-9);
    EXPECT_NEAR(pieces[1].centre.y(), 414 * 0.25 + 18, 1e-9);
    EXPECT_NEAR(pieces[1].rotation, -(0.37 * M_PI + 2.5), 1e-9);
    EXPECT_EQ(pieces[2].colour, 2);
    EXPECT_NEAR(release_welcome_rules::confettiOpacity(0.5), 0.4, 1e-12);
}

}  // namespace

// The Arabic of every item's title and description is the release's own wording.
TEST(WhatsNewCopy, EveryItemReadsInItsArabicWording) {
    const std::pair<const char*, const char*> cases[] = {
        {"A refreshed, cleaner interface across the whole app — faster to navigate, easier to read, and beautiful in both light and dark mode.",
         "واجهة متجددة وأنظف في جميع أنحاء التطبيق، أسرع في التنقل وأسهل في القراءة وجميلة في الوضعين الفاتح والداكن."},
        {"Describe your business and KOLVARIS builds you a complete, publish-ready website with AI — no design skills needed.",
         "صِف نشاطك وسيبني لك زيلتو موقعاً متكاملاً وجاهزاً للنشر بالذكاء الاصطناعي، من دون الحاجة إلى خبرة في التصميم."},
        {"A major leads update — you can now receive and manage leads across more than one project at the same time.",
         "تحديث كبير للعملاء المحتملين: يمكنك الآن استقبالهم وإدارتهم عبر أكثر من مشروع في الوقت نفسه."},
        {"Dozens of refinements, speed boosts, and fixes throughout the app to make your day-to-day work smoother.",
         "عشرات التحسينات وتسريعات الأداء والإصلاحات في جميع أنحاء التطبيق لتجعل عملك اليومي أكثر سلاسة."},
        {"KOLVARIS · AI Website Builder", "مواقع زيلتو · منشئ المواقع بالذكاء الاصطناعي"},
    };
    // The whole English sentence is the lookup argument, so rewording it means updating its Arabic
    // entry too.
    for (const auto& [english, arabic] : cases) {
        EXPECT_EQ(ui_copy::zeltoUiCopy(QStringLiteral("ar"), QString::fromUtf8(english)), QString::fromUtf8(arabic)) << english;
    }
    // Reaches items that have no pair above; a description that comes back unchanged has no
    // Arabic.
    for (const ZeltoWhatsNewItem& item : zelto_whats_new::currentRelease().items) {
        EXPECT_NE(ui_copy::zeltoUiCopy(QStringLiteral("ar"), item.description), item.description) << item.title.toStdString();
    }
}
