// The real zelto_app against the stand-in back end, light and dark: the contrast check of the design
// gallery run over the pages themselves (the sign-in form, the CRM's clients and tasks, the profile,
// the notifications panel, the employee home, and every section of the agent's sidebar after a live
// switch of the theme both ways, in English and Arabic), every text 4.5:1 (3:1 when large) and every
// icon 3:1 against the pixels behind it; no icon button may lack its glyph. After each measure every
// text must fit its box or end in an ellipsis (text_fit.h).
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "text_fit.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace {

using demo_backend_tests::DemoBackendProcess;

// What an icon button whose icon is not in the app's set logs: it draws nothing, which no contrast
// measure can see.
const QString kNoGlyph = QStringLiteral("icon button without a glyph");

// The log's "contrast: …" and "… without a glyph" lines, or the whole log when the road stopped for another reason.
std::string faultsIn(const e2e::ScriptRun& run) {
    QStringList found;
    for (const QString& line : run.log.split(u'\n')) {
        if (line.contains(QStringLiteral("contrast: ")) || line.contains(QStringLiteral(" failed: ")) ||
            line.contains(kNoGlyph) || e2e::isFitFault(line)) {
            found << line;
        }
    }
    return (found.isEmpty() ? run.log : found.join(u'\n')).toStdString();
}

// Runs `steps` once in light (theme mode 0) and once in dark (1), each from a fresh profile, and
// expects every contrast step to pass.
void walkInBothThemes(const QStringList& steps) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(std::string(mode) == "0" ? "light" : "dark");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), QByteArray("\"theme_mode_index\":") + mode));
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), e2e::withFitChecks(steps), 120000, e2e::Display::xvfbWhereInstalled);
        EXPECT_EQ(run.exitCode, 0) << faultsIn(run);
        EXPECT_FALSE(run.log.contains(kNoGlyph)) << faultsIn(run);
    }
}

QStringList passwordSignIn(const QString& email) {
    return {QStringLiteral("wait Already using ZELTO? Sign in"), QStringLiteral("click Already using ZELTO? Sign in"),
            QStringLiteral("route Sign in"), QStringLiteral("click Password"), QStringLiteral("contrast"), QStringLiteral("type Email Address = ") + email,
            QStringLiteral("type Password = Zelto@2025"), QStringLiteral("key Password Return")};
}

}  // namespace

TEST(ContrastRoad, EveryPageOnTheRoadIsReadableInLightAndDark) {
    QStringList steps = passwordSignIn(QStringLiteral("layla@alwaha.example"));
    steps << QStringLiteral("route Provider dashboard") << QStringLiteral("wait Find a page or tool")
          << QStringLiteral("click CRM") << QStringLiteral("wait Total Leads");
    // Each page measured once what it loads is in: a client, a task (which tasks are in view depends on
    // the hour, so any task titled "<what> — <lead>"), the wallet's balance.
    for (const auto& [page, loaded] : {std::pair{"Clients", "wait Rahul Mehta"}, std::pair{"Tasks", "first Tasks holds —"},
                                       std::pair{"Profile", "wait AED48,250.50"}}) {
        steps << QStringLiteral("click %1").arg(QLatin1String(page)) << QString::fromUtf8(loaded)
              << QStringLiteral("contrast");
    }
    steps << QStringLiteral("click Home") << QStringLiteral("next section: home") << QStringLiteral("click Notifications")
          << QStringLiteral("wait Mark all as Read") << QStringLiteral("wait Deal case approved")
          << QStringLiteral("contrast") << QStringLiteral("quit");
    walkInBothThemes(steps);
}

TEST(ContrastRoad, TheEmployeeHomeIsReadableInLightAndDark) {
    QStringList steps = passwordSignIn(QStringLiteral("omar@alwaha.example"));
    steps << QStringLiteral("wait Welcome back!") << QStringLiteral("wait Total Revenue: ") << QStringLiteral("contrast")
          << QStringLiteral("quit");
    walkInBothThemes(steps);
}

namespace {

// Every section of the demo agent's sidebar: the name its selection logs, its title in English and Arabic.
struct Section {
    const char* key;
    const char* english;
    const char* arabic;
};

constexpr Section kSections[] = {
    {"home", "Home", "الرئيسية"},
    {"profile", "Profile", "الملف الشخصي"},
    {"deals", "Deals", "الصفقات العقارية"},
    {"closeDeal", "Close Deal", "إغلاق صفقة عقارية"},
    {"zeltoLeads", "CRM", "CRM"},
    {"buyLeads", "Buy Leads", "شراء العملاء المحتملين"},
    {"zeltoListings", "Listings", "الإدراجات"},
    {"pemqaMarketplace", "PEMQA Marketplace", "سوق PEMQA"},
    {"zeltoRefer", "Zelto Refer", "Zelto Refer"},
    {"zeltoConcierge", "Zelto Concierge", "Zelto Concierge"},
    {"zeltoRfp", "ZELTO RFP", "طلبات مشاريع زيلتو"},
    {"zeltoCalling", "ZELTO CALLING", "اتصالات زيلتو"},
    {"financeRequests", "Requests", "الطلبات"},
    {"zeltoMaps", "Zelto Maps", "Zelto Maps"},
    {"intelligenceMap", "Intelligence Map", "خريطة الذكاء العقاري"},
    {"zeltoAcademy", "Zelto Academy", "أكاديمية Zelto"},
    {"zeltoMedia", "ZELTO Media", "Zelto ميديا"},
    {"weeklyBrief", "Weekly Briefings", "الإحاطات الأسبوعية"},
    {"zeltoAgent", "Zelto Agent", "وكيل زيلتو"},
    {"zeltoAi", "ZELTO AI", "ZELTO AI"},
    {"aiStudio", "Zelto AI Studio", "استوديو زيلتو للذكاء الاصطناعي"},
    {"zeltoMonitor", "Zelto Monitor", "مراقب Zelto"},
    {"zeltoZero", "ZELTO ZERO", "زيلتو زيرو"},
    {"propertyInsights", "Zelto Insights", "رؤى زيلتو"},
    {"wallet", "Wallet", "المحفظة"},
    {"walletHistory", "Wallet History", "سجل المحفظة"},
    {"bankDetails", "Bank Details", "تفاصيل البنك"},
    {"helpDesk", "Help Desk", "مركز المساعدة"},
};

// The header's Appearance dialog: the colour mode chosen while the window stays open (the dialog's
// picture taken in it), then closed.
QStringList switchThemeLive(bool english, bool dark) {
    const QString mode = e2e::inLanguage(english, dark ? "Dark Mode" : "Light Mode");
    const QString picture = QDir(e2e::picturesDir())
                                .filePath(QStringLiteral("appearance-dialog-%1-%2.png")
                                              .arg(english ? u"en" : u"ar", dark ? u"dark" : u"light"));
    return {QStringLiteral("click ") + e2e::inLanguage(english, "Home"), QStringLiteral("next section: home"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Appearance"), QStringLiteral("wait ") + mode,
            QStringLiteral("click ") + mode, QStringLiteral("shot ") + picture,
            QStringLiteral("key ") + mode + QStringLiteral(" Escape"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your workspace, your style")};
}

// One start in dark: the theme switched live to light, every section measured, switched back to dark,
// every section measured again.
void walkEverySectionLive(bool english) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // Every section's first-visit guide seen: a guide opens late, in a sheet over the next pages.
    QByteArray preferences = e2e::languageAndTheme(english, true);
    for (const char* guide : {"account_financing", "account_support", "account_wallet", "agent_academy", "agent_ai",
                              "agent_ai_studio", "agent_calculators", "agent_close_deal", "agent_concierge",
                              "agent_crm", "agent_home", "agent_leads", "agent_listings", "agent_maps",
                              "agent_media_hub", "agent_monitor", "agent_sites", "referral_home", "user_home",
                              "weekly_briefings"}) {
        preferences += ",\"zelto_guide_seen_v1_" + QByteArray(guide) + "\":true";
    }
    ASSERT_TRUE(e2e::storePreferences(dir.path(), preferences));
    QStringList steps = e2e::agentSignInSteps(english);
    steps << QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully.");
    for (const bool dark : {false, true}) {
        steps << QStringLiteral("log theme now %1").arg(dark ? u"dark" : u"light") << switchThemeLive(english, dark);
        for (const Section& section : kSections) {
            steps << QStringLiteral("click ") + QString::fromUtf8(english ? section.english : section.arabic)
                  << QStringLiteral("next section: ") + QLatin1String(section.key);
            if (QLatin1String(section.key) == QLatin1String("buyLeads")) {
                // The store's notice opens in a sheet over the page: read, then closed.
                steps << QStringLiteral("wait Leads bought this week arrive between 10:00 and 22:00.")
                      << QStringLiteral("contrast") << QStringLiteral("click ") + e2e::inLanguage(english, "Close");
            }
            steps << QStringLiteral("contrast");
            if (QLatin1String(section.key) == QLatin1String("zeltoAcademy")) {
                // The course cards below the fold.
                steps << QStringLiteral("reveal ") + e2e::inLanguage(english, "All Courses")
                      << QStringLiteral("contrast");
            }
            if (!dark && QLatin1String(section.key) == QLatin1String("zeltoRefer")) {
                // The referral sheet's first step without a client: its message shows above the sheet.
                steps << QStringLiteral("click ") + e2e::inLanguage(english, "Start Referral")
                      << QStringLiteral("click ") + e2e::inLanguage(english, "Continue")
                      << QStringLiteral("whole ") + e2e::inLanguage(english, "Enter client name")
                      << QStringLiteral("click ") + e2e::inLanguage(english, "Close")
                      << QStringLiteral("gone ") + e2e::inLanguage(english, "Enter client name");
            }
        }
    }
    steps << QStringLiteral("quit");
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), e2e::withFitChecks(steps), 240000, e2e::Display::xvfbWhereInstalled);
    EXPECT_EQ(run.exitCode, 0) << faultsIn(run);
    EXPECT_FALSE(run.log.contains(kNoGlyph)) << faultsIn(run);
}

}  // namespace

TEST(ContrastRoad, EverySectionIsReadableAfterALiveThemeSwitchInEnglish) { walkEverySectionLive(true); }

TEST(ContrastRoad, EverySectionIsReadableAfterALiveThemeSwitchInArabic) { walkEverySectionLive(false); }
