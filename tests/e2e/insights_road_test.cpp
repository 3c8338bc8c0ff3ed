// The real zelto_app against the stand-in back end: the desktop home shows "Zelto insights" while the
// feed is queued; "Refresh insights" shows the generating line and the next poll (on the script's
// manual clock) the ready cards; "Personalize insights" saves a brief typed with Arabic digits and the
// feed is generated again; the seeded insight notification opens its insight page from the
// notifications panel; a card opens its insight and "Ask Zelto about this property" opens the agent
// bound to it with the assessment prompt. In English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "models/insights/property_insight_models.h"

#include <boost/json/object.hpp>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString insightsPick(bool english, const char* en, const char* ar) {
    return QString::fromUtf8(english ? en : ar);
}

// The first ready card's spoken label: title, building, area, first figure, reason, footer.
QString firstCard(bool english) {
    const QLocale locale(english ? QLocale::English : QLocale::Arabic);
    const boost::json::object price{{"value", 1850}, {"unit", "AED"}};
    return QStringList{insightsPick(english, "Priced below similar towers", "سعر أقل من الأبراج المماثلة"), QStringLiteral("Marina Gate 2"),
                       QStringLiteral("Dubai Marina"), property_insight_models::insightValue(locale, price),
                       insightsPick(english, "Backed by recorded transactions and current listings.", "مدعوم بالصفقات المسجلة والإعلانات الحالية."),
                       insightsPick(english, "Supported snapshot · View evidence", "لقطة مدعومة · عرض الأدلة")}
        .join(QStringLiteral(", "));
}

TEST(InsightsRoad, GeneratingThenReadyCardsABriefTheNotificationAndTheAgentHandOff) {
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
        const QString busy = insightsPick(english, "Zelto is reviewing the available data…", "يراجع زيلتو البيانات المتاحة…");
        const QString card = firstCard(english);
        const QString brief = insightsPick(english, "Your property brief", "تفضيلاتك العقارية");
        const QString pageTitle = insightsPick(english, "Zelto property insight", "رؤية زيلتو العقارية");
        const QStringList steps = QStringList{QStringLiteral("clock manual")} + e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("wait ") + insightsPick(english, "Zelto insights", "رؤى زيلتو"),
            // The first feed is queued: the generating line, then a regeneration keeps it.
            QStringLiteral("wait ") + busy,
            QStringLiteral("click ") + insightsPick(english, "Refresh insights", "تحديث الرؤى"),
            QStringLiteral("backend next property-insights/refresh -> 200"),
            QStringLiteral("wait ") + busy,
            shot("insights-generating"),
            // The poll 20 s later finds the insights ready.
            QStringLiteral("clock +21"),
            QStringLiteral("wait ") + card,
            QStringLiteral("gone ") + busy,
            shot("insights-ready"),
            QStringLiteral("contrast"),
            // The brief, with an Arabic comma and Arabic-Indic digits.
            QStringLiteral("click ") + insightsPick(english, "Personalize insights", "تخصيص الرؤى"),
            QStringLiteral("wait ") + brief,
            QStringLiteral("type ") + insightsPick(english, "Preferred areas (comma separated)", "المناطق المفضلة (مفصولة بفاصلة)") +
                QStringLiteral(" = Dubai Marina، JVC"),
            QStringLiteral("type ") + insightsPick(english, "Maximum asking price · AED (optional)", "أقصى سعر طلب · درهم (اختياري)") +
                QStringLiteral(" = ١٬٥٠٠٬٠٠٠"),
            shot("insights-brief"),
            QStringLiteral("click ") + insightsPick(english, "Save brief", "حفظ التفضيلات"),
            QStringLiteral("gone ") + brief,
            QStringLiteral("wait ") + busy,
            QStringLiteral("clock +21"),
            QStringLiteral("wait ") + card,
            // A card opens its insight; the agent opens bound to it with the assessment prompt.
            QStringLiteral("click ") + card,
            QStringLiteral("wait ") + insightsPick(english, "What this means", "ماذا يعني ذلك"),
            QStringLiteral("wait Marina Gate 2 · Dubai Marina"),
            shot("insight-page"),
            QStringLiteral("contrast"),
            // Back to the home, and the card opens the page again.
            QStringLiteral("click ") + e2e::inLanguage(english, "Back"),
            QStringLiteral("gone ") + insightsPick(english, "Ask Zelto about this property", "اسأل زيلتو عن هذا العقار"),
            QStringLiteral("click ") + card,
            QStringLiteral("wait ") + insightsPick(english, "What this means", "ماذا يعني ذلك"),
            QStringLiteral("click ") + insightsPick(english, "Ask Zelto about this property", "اسأل زيلتو عن هذا العقار"),
            QStringLiteral("wait ") + insightsPick(english, "Help me assess this opportunity and its risks.", "ساعدني في تقييم هذه الفرصة ومخاطرها."),
            shot("insight-agent"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled,
                                                  {record.scriptEnvironment()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << record.text();
        // The brief went once, with the Arabic-Indic budget read as a number.
        const QStringList briefs = record.requests(QStringLiteral("property-insights/preferences"));
        ASSERT_EQ(briefs.size(), 1) << record.text();
        const boost::json::value sent = json_read::parse(briefs.front().mid(briefs.front().indexOf(u'{')).toUtf8());
        const boost::json::value* budget = sent.as_object().at("preferences").as_object().if_contains("max_budget_aed");
        ASSERT_TRUE(budget != nullptr && budget->is_number()) << briefs.front().toStdString();
        EXPECT_EQ(budget->to_number<double>(), 1500000.0);
        for (const char* picture : {"insights-ready", "insight-page", "insight-agent"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(picture) + suffix));
        }

        // The seeded insight notification opens its insight's page from the notifications panel.
        const QStringList fromPanel = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Notifications"),
            QStringLiteral("row first in ") + e2e::inLanguage(english, "Notifications") + QStringLiteral(" containing Dubai Marina rents up"),
            QStringLiteral("wait ") + pageTitle,
            QStringLiteral("wait Boulevard Point · Downtown Dubai"),
            QStringLiteral("wait ") + insightsPick(english, "Key figures", "الأرقام الرئيسية"),
            shot("insight-from-notification"),
            QStringLiteral("contrast"),
            QStringLiteral("quit"),
        };
        QTemporaryDir second;
        ASSERT_TRUE(second.isValid());
        ASSERT_TRUE(e2e::installCopy(second.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(second.path(), e2e::languageAndTheme(english, !english)));
        const e2e::ScriptRun panel = e2e::runScript(second.path(), fromPanel, 120000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(panel.finished) << panel.log.toStdString();
        ASSERT_EQ(panel.exitCode, 0) << panel.log.toStdString();
    }
}

}  // namespace
