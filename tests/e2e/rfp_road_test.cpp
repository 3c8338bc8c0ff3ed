// The real zelto_app against the stand-in back end on requests for proposals, in English in the light
// theme and in Arabic in the dark one: "ZELTO RFP", the e-mail and its code (Arabic-Indic digits in
// Arabic), the list; a new brief with its budget in Arabic-Indic digits is published and listed once;
// "Compare proposals" on a seeded brief, a reply shortlisted (its phone appears) and rated, its project
// opened on the map's project sheet and left with "Back to proposals"; "Close request" asks first. Then a
// publication whose connection the stand-in drops after storing it: the composer shows the pending state
// and "Retry publication" leaves exactly one brief.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <boost/json.hpp>

namespace {

using demo_backend_tests::DemoBackendProcess;

// Takes both wordings at the call, where e2e::inLanguage is given only the English one. Both are
// decoded as UTF-8, which the Arabic literals need to match the text on screen.
QString rfpPick(bool english, const char* en, const char* ar) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(ar);
}

// The briefs of `email` whose area is `area`, read through the service's own sign-in.
int briefsNamed(DemoBackendProcess& backend, const char* email, const char* area) {
    // Three calls in a row: the challenge from the first goes into the second, and the access
    // token from the second into the third. A sign-in that yields no challenge or no token gives
    // -1, so a failed check reads differently from an account with 0 matching briefs.
    const boost::json::object challenge = backend.post(QStringLiteral("/api/rfp/auth/request"), {{"email", email}}).object();
    const auto* value = challenge.if_contains("challenge");
    // if_contains gives a null pointer for a missing key, so the null test has to come before
    // is_string.
    if (value == nullptr || !value->is_string()) {
        return -1;
    }
    // The same code that openRfp types into the program; the two have to stay equal.
    const boost::json::object verified =
        backend.post(QStringLiteral("/api/rfp/auth/verify"), {{"challenge", *value}, {"code", "246810"}}).object();
    const auto* token = verified.if_contains("accessToken");
    if (token == nullptr || !token->is_string()) {
        return -1;
    }
    const boost::json::object listed =
        backend.call("GET", QStringLiteral("/api/rfp/me"), {}, QString::fromUtf8(token->get_string().c_str())).object();
    int count = 0;
    // at throws when a key is missing, so a listing without "briefs", or a brief without "area",
    // ends the test with an exception and is not counted as 0.
    for (const auto& brief : listed.at("briefs").as_array()) {
        // The area is compared whole and every match counts, so a brief stored twice gives 2.
        count += brief.as_object().at("area").as_string() == area ? 1 : 0;
    }
    return count;
}

// Signs the agent in, finds the section by typing its label into the navigation search, then
// passes the section's own e-mail check. The steps end on the list of requests, where composeBrief
// starts. The e-mail is the one the tests hand to briefsNamed, which would otherwise count another
// account's briefs. The Arabic run types the code as ٢٤٦٨١٠ and gets no further unless that is
// accepted as 246810.
QStringList openRfp(bool english) {
    const QString section = rfpPick(english, "ZELTO RFP", "طلبات مشاريع زيلتو");
    return e2e::agentSignInSteps(english) + QStringList{
        QStringLiteral("window 1440x900"),
        QStringLiteral("type ") + e2e::inLanguage(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
        QStringLiteral("click ") + section,
        QStringLiteral("wait ") + rfpPick(english, "One requirement. The right conversations.", "طلب واحد. خيارات تناسب عميلك."),
        QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
        QStringLiteral("type ") + rfpPick(english, "Email address to verify", "البريد الإلكتروني للتحقق") + QStringLiteral(" = layla@alwaha.example"),
        QStringLiteral("click ") + rfpPick(english, "Send verification code", "إرسال رمز التحقق"),
        QStringLiteral("wait ") + rfpPick(english, "Verify and continue", "تحقق وتابع"),
        QStringLiteral("type ") + rfpPick(english, "Verification code", "رمز التحقق") + QStringLiteral(" = ") + rfpPick(english, "246810", "٢٤٦٨١٠"),
        QStringLiteral("click ") + rfpPick(english, "Verify and continue", "تحقق وتابع"),
        QStringLiteral("wait ") + rfpPick(english, "Let the projects come to you.", "دع المشاريع المناسبة تصل إليك."),
    };
}

// Fills the form but leaves it unpublished, so that each test can add its own picture and its own
// way of publishing. The budget is ٢٬٥٠٠٬٠٠٠ (2,500,000, with Arabic thousands separators) in both
// languages, so the English form has to take those digits too. The area is what briefsNamed later
// counts by, so it should differ from the areas of the seeded briefs.
QStringList composeBrief(bool english, const char* area) {
    return {
        QStringLiteral("click ") + rfpPick(english, "New request", "طلب جديد"),
        QStringLiteral("wait ") + rfpPick(english, "Preferred area", "المنطقة المفضلة"),
        QStringLiteral("type ") + rfpPick(english, "Preferred area", "المنطقة المفضلة") + QStringLiteral(" = ") + QString::fromUtf8(area),
        QStringLiteral("type ") + rfpPick(english, "Maximum budget · AED", "الميزانية القصوى · درهم") + QStringLiteral(" = ٢٬٥٠٠٬٠٠٠"),
        QStringLiteral("type ") + rfpPick(english, "What makes the right match?", "ما مواصفات الخيار المناسب؟") +
            QStringLiteral(" = A sea view with a post-handover payment plan"),
    };
}

TEST(RfpRoad, VerifyPublishCompareShortlistAndOpenTheProject) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Arabic");
        // Set only while the back end is constructed, and removed before the first ASSERT: a
        // failed ASSERT returns from the test, and the variable would stay set for the tests that
        // run after it in this process.
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        // Each language gets its own back end and its own copy of the program, so the brief
        // published in the English pass does not add to the Arabic pass's count.
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        // The second argument is dark, so !english gives English in light and Arabic in dark, the
        // pairs that the picture suffix below names.
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QStringList environment{QStringLiteral("ZELTO_RFP_BASE_URL=") + backend.baseUrl(),
                                      QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority()};
        const QString proposals = rfpPick(english, "Project proposals", "مقترحات المشاريع");
        // Only the comma differs between the languages. Shortlisting changes the card's label from
        // the bare name to this one, so the steps after it must look for the card by this text.
        const QString shortlisted = rfpPick(english, "Omar Khalil, +971 50 1000000", "Omar Khalil، +971 50 1000000");
        // The new brief has no proposals yet, so the steps go back to the list and compare those
        // of the seeded Dubai Marina brief. The closing question is answered with Cancel, so that
        // request is not closed.
        const QStringList steps = openRfp(english) + QStringList{
            shot("rfp-list"),
            QStringLiteral("contrast"),
        } + composeBrief(english, "Al Barsha Heights") + QStringList{
            shot("rfp-composer"),
            // Pressed twice: one publication (the list holds the brief once, checked below).
            QStringLiteral("click ") + rfpPick(english, "Publish request", "نشر الطلب") + QStringLiteral(" twice"),
            QStringLiteral("wait ") + proposals,
            QStringLiteral("wait ") + rfpPick(english, "No proposals here yet. Refresh to check for responses.", "لا توجد مقترحات هنا بعد. حدّث الصفحة للتحقق من الردود."),
            QStringLiteral("click ") + rfpPick(english, "All requests", "كل الطلبات"),
            QStringLiteral("wait ") + rfpPick(english, "Let the projects come to you.", "دع المشاريع المناسبة تصل إليك."),
            QStringLiteral("press ") + rfpPick(english, "Compare proposals", "مقارنة المقترحات") + QStringLiteral(" on ") + rfpPick(english, "Dubai Marina", "Dubai Marina"),
            QStringLiteral("wait Omar Khalil"),
            QStringLiteral("press ") + rfpPick(english, "Shortlist", "اختيار المقترح") + QStringLiteral(" on Omar Khalil"),
            // The phone shows once shortlisted (the card reads as the name and the phone).
            QStringLiteral("wait ") + shortlisted,
            QStringLiteral("press ") + rfpPick(english, "Good fit", "مناسب") + QStringLiteral(" on ") + shortlisted,
            shot("rfp-detail"),
            QStringLiteral("contrast"),
            QStringLiteral("press ") + rfpPick(english, "View project", "عرض المشروع") + QStringLiteral(" on ") + shortlisted,
            QStringLiteral("wait ") + rfpPick(english, "Back to proposals", "العودة إلى المقترحات"),
            shot("rfp-project"),
            QStringLiteral("click ") + rfpPick(english, "Back to proposals", "العودة إلى المقترحات"),
            QStringLiteral("wait ") + proposals,
            QStringLiteral("click ") + rfpPick(english, "Close request", "إغلاق الطلب"),
            QStringLiteral("wait ") + rfpPick(english, "Close this request?", "إغلاق الطلب؟"),
            shot("rfp-close-asks"),
            QStringLiteral("click ") + rfpPick(english, "Cancel", "إلغاء"),
            QStringLiteral("gone ") + rfpPick(english, "Close this request?", "إغلاق الطلب؟"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled, environment);
        // Checked before the exit code, which says nothing about a run that did not end. Either
        // failure leaves the whole test, so a failed English pass means the Arabic one is not run.
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // Asked of the back end itself once the program has quit: 1 means the double press
        // published once, 2 that both presses got through, 0 that nothing was stored.
        EXPECT_EQ(briefsNamed(backend, "layla@alwaha.example", "Al Barsha Heights"), 1);
    }
}

TEST(RfpRoad, ADroppedPublicationIsRetriedIntoExactlyOneBrief) {
    const QDir pictures(e2e::picturesDir());
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // Set before the program starts, and its status asserted: without the scenario the publication
    // would simply succeed and the wait for "Retry publication" would fail for a misleading
    // reason.
    ASSERT_EQ(backend.call("POST", QStringLiteral("/demo/rfp/scenario"), R"({"scenario":"drop-publish"})").status, 200);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false)));
    // "Retry publication" has to appear before it is clicked, which proves that the first attempt
    // was left unconfirmed. "Project proposals" is the same page that an undisturbed publication
    // leads to.
    const QStringList steps = openRfp(true) + composeBrief(true, "Jumeirah Golf Estates") + QStringList{
        QStringLiteral("click Publish request"),
        QStringLiteral("wait Retry publication"),
        QStringLiteral("wait Publication is awaiting confirmation. Retry sends the same request safely, including after restarting the app."),
        QStringLiteral("shot ") + pictures.filePath(QStringLiteral("rfp-pending-en-light.png")),
        QStringLiteral("click Retry publication"),
        QStringLiteral("wait Project proposals"),
        QStringLiteral("quit"),
    };
    // No maps host is passed here, as these steps do not open a project.
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                                              {QStringLiteral("ZELTO_RFP_BASE_URL=") + backend.baseUrl()});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    // The dropped attempt was already stored, so a retry taken as a new request would give 2.
    EXPECT_EQ(briefsNamed(backend, "layla@alwaha.example", "Jumeirah Golf Estates"), 1);
}

}  // namespace
