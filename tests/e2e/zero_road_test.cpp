// The real zelto_app against the stand-in back end, in English in the light theme and in Arabic in the
// dark one: "ZELTO ZERO" shows its statistics and cards; "Off-Plan" filters them; a card is saved and
// unsaved (the section root has no app bar, so no saved toggle); another is dismissed and comes back with
// "Undo"; "Discover more" reports the
// cards it added (the window first, then the next page); a card opens its detail with the score parts
// and the evidence; its agent action opens the agent with the opportunity's prompt; its market brief
// copies its text.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "models/zero/zero_models.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString zeroPick(bool english, const char* en, const char* ar) { return QString::fromUtf8(english ? en : ar); }

// A card's accessible name: its title and its place.
QString zeroCard(bool english, const char* titleEn, const char* titleAr, const char* place) {
    return zeroPick(english, titleEn, titleAr) + QStringLiteral(" · ") + QString::fromUtf8(place);
}

TEST(ZeroRoad, StatisticsFiltersSavingDismissingDiscoveryDetailAgentAndBrief) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        const e2e::BackendRecord record;
        DemoBackendProcess backend(record.backendArguments());
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("ar");
        const QString section = zeroPick(english, "ZELTO ZERO", "زيلتو زيرو");
        // The first page's eight cards, all live: "08" opportunities.
        const QString opportunities = zeroPick(english, "Opportunities", "الفرص") + QStringLiteral(": ") + zeroCount(8, lang);
        const QString blocker = zeroCard(english, "A deal is waiting on documents", "صفقة بانتظار المستندات", "Marina Gate 2 · Dubai Marina");
        const QString launch = zeroCard(english, "Launch prices moved", "تغيّرت أسعار الإطلاق", "Jumeirah Village Circle");
        const QString milestone = zeroCard(english, "Construction milestone reached", "تم بلوغ مرحلة إنشاء", "Binghatti Crest · Jumeirah Village Circle");
        const QString follow = zeroCard(english, "A buyer matches new supply", "مشترٍ يطابق عرضاً جديداً", "Dubai Marina");
        const QString sales = zeroCard(english, "Sales are picking up", "المبيعات في ارتفاع", "Boulevard Point · Downtown Dubai");
        const QString saved = zeroPick(english, "Saved opportunities", "الفرص المحفوظة");
        const QString more = zeroPick(english, "Discover more", "اكتشاف المزيد");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + e2e::inLanguage(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
            QStringLiteral("click ") + section,
            QStringLiteral("wait ") + zeroPick(english, "Your next best move.", "خطوتك الأفضل التالية."),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
            QStringLiteral("wait ") + opportunities,
            QStringLiteral("wait ") + zeroPick(english, "START HERE", "ابدأ هنا"),
            QStringLiteral("wait ") + blocker,
            shot("zero-workspace"),
            QStringLiteral("contrast"),
            // "Off-Plan" leaves only the off-plan cards.
            QStringLiteral("click ") + zeroPick(english, "Off-Plan", "على المخطط"),
            QStringLiteral("wait ") + launch,
            QStringLiteral("wait ") + milestone,
            QStringLiteral("gone ") + blocker,
            shot("zero-off-plan"),
            // Saved and unsaved again; a section root draws no app bar, so no saved toggle shows.
            QStringLiteral("press ") + zeroPick(english, "Save opportunity", "حفظ الفرصة") + QStringLiteral(" on ") + launch,
            QStringLiteral("press ") + zeroPick(english, "Unsave", "إلغاء الحفظ") + QStringLiteral(" on ") + launch,
            QStringLiteral("press ") + zeroPick(english, "Save opportunity", "حفظ الفرصة") + QStringLiteral(" on ") + launch,
            shot("zero-saved"),
            QStringLiteral("click ") + zeroPick(english, "All", "الكل"),
            QStringLiteral("wait ") + blocker,
            QStringLiteral("gone ") + saved,
            // Dismissed, then back with "Undo".
            QStringLiteral("press ") + zeroPick(english, "Dismiss opportunity", "استبعاد الفرصة") + QStringLiteral(" on ") + follow,
            QStringLiteral("wait ") + zeroPick(english, "Opportunity dismissed", "تم استبعاد الفرصة"),
            QStringLiteral("gone ") + follow,
            shot("zero-dismissed"),
            QStringLiteral("click ") + zeroPick(english, "Undo", "تراجع"),
            QStringLiteral("wait ") + follow,
            // Discover more: the window shows the last two of the first page, then the next page adds its eight.
            QStringLiteral("reveal ") + more,
            QStringLiteral("click ") + more,
            QStringLiteral("wait ") + zeroPick(english, "2 opportunities added.", "تمت إضافة 2 من الفرص."),
            QStringLiteral("click ") + more,
            QStringLiteral("wait ") + zeroPick(english, "8 opportunities added.", "تمت إضافة 8 من الفرص."),
            shot("zero-discovered"),
            QStringLiteral("click ") + zeroPick(english, "View", "عرض"),
            // A card's detail: the score parts and the evidence.
            QStringLiteral("press ") + zeroPick(english, "Review evidence", "مراجعة الأدلة") + QStringLiteral(" on ") + sales,
            QStringLiteral("wait ") + zeroPick(english, "Explainable priority", "أولوية قابلة للتفسير"),
            QStringLiteral("wait ") + zeroPick(english, "Source freshness: +12.5", "حداثة المصدر: +12.5"),
            shot("zero-detail"),
            QStringLiteral("contrast"),
            // The evidence stands below the fold: a tall window shows it.
            QStringLiteral("window 1440x1900"),
            QStringLiteral("wait ") + zeroPick(english, "What is the evidence?", "ما الأدلة؟"),
            shot("zero-evidence"),
            QStringLiteral("window 1440x900"),
            // The market brief copies its text.
            QStringLiteral("click ") + zeroPick(english, "Market brief", "موجز السوق"),
            QStringLiteral("wait ") + zeroPick(english, "Copy brief", "نسخ الموجز"),
            QStringLiteral("click ") + zeroPick(english, "Copy brief", "نسخ الموجز"),
            QStringLiteral("wait ") + zeroPick(english, "Market brief copied", "تم نسخ موجز السوق"),
            // One step a line: the brief's heading, then its title and its caution.
            QStringLiteral("clipboard ZELTO ZERO — ") + zeroPick(english, "Market brief", "موجز السوق"),
            QStringLiteral("clipboard ") + zeroPick(english, "Sales are picking up", "المبيعات في ارتفاع"),
            QStringLiteral("clipboard ") + zeroPick(english, "Historical market evidence is not an active listing.", "أدلة سوق تاريخية وليست إعلاناً متاحاً."),
            shot("zero-brief"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Back"),
            QStringLiteral("wait ") + zeroPick(english, "Explainable priority", "أولوية قابلة للتفسير"),
            // The agent with the opportunity's prompt.
            QStringLiteral("click ") + zeroPick(english, "ZELTO Agent", "وكيل زيلتو"),
            QStringLiteral("wait Explain this opportunity, its priority and the next practical action"),
            shot("zero-agent"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 240000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // Dismiss then Undo: "dismissed", then "active", for the same card.
        const QStringList states = record.requests(QStringLiteral("zelto-zero/zo-2/state"));
        ASSERT_EQ(states.size(), 2) << record.text();
        EXPECT_TRUE(states.front().contains(QStringLiteral("\"dismissed\""))) << record.text();
        EXPECT_TRUE(states.back().contains(QStringLiteral("\"active\""))) << record.text();
        // "Discover more" asked the back end once: the first press only widened the window.
        EXPECT_EQ(record.requests(QStringLiteral("zelto-zero/discover")).size(), 2) << record.text();
        for (const char* picture : {"zero-workspace", "zero-saved", "zero-detail", "zero-agent"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(picture) + suffix));
        }
    }
}

}  // namespace
